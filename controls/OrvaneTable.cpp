/*
 * Scrolls, zooms, selects in and paints a table of cells held row by row. Keys, wheel and mouse
 * end in SetRow and SetCol, which clamp the current cell, move the scroll bars to show it, report
 * the change and ask for a repaint; paintEvent then runs PaintCells, DrawCell and DrawItem. Cell
 * sizes are kept at 100 percent, while the scroll bars count zoomed pixels, so code that mixes the
 * two must convert. FUpdateCount holds back the change reports inside an update bracket, and
 * IsPrinting switches the shared drawing code from screen to paper.
 */
#include "controls/OrvaneTable.h"

#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

namespace {

// Moves a bar so that a span of zoomed pixels shows in a page of the given size, the near edge winning
// when both cannot show. The near edge counts as hidden while it lies under `covered` pixels of fixed cells.
void ScrollSpanIntoView(QScrollBar* bar, int nearEdge, int farEdge, int page, int covered)
{
    // Positions are measured from the first cell that scrolls, so bar value 0 puts that cell right
    // after the fixed ones.
    if (bar->value() + page < farEdge)
        bar->setValue(farEdge - page);
    // This test must come second, as it lets the near edge win. With the bar at 0, a page of 100
    // and a span from 150 to 300, the first step scrolls to 200 and this one goes back to 150.
    if (covered + bar->value() > nearEdge)
        bar->setValue(nearEdge);
}

} // namespace

// Scales the source part of the picture to fill the target. Both rectangles come with exclusive
// right and bottom edges and are converted here, so callers must not subtract a pixel for Qt's
// sake.
void StretchDrawDIB(QPainter& Canvas, const TTableRect& DestRect, const QImage& Bitmap, const TTableRect& SourceRect)
{
    Canvas.drawImage(TableRectToQRect(DestRect), Bitmap, TableRectToQRect(SourceRect));
}

TCustomOrvaneTable::TCustomOrvaneTable(QWidget* AOwner)
    : TOrvaneScrollControl(AOwner, RGB(183, 211, 239)), FOrvaneTableRows(this)
{
    ApplyScrollStyle(this, FScrollBars);
    // The bars count screen pixels after zooming, so one step is 16 pixels on the screen at any
    // zoom.
    horizontalScrollBar()->setSingleStep(16);
    verticalScrollBar()->setSingleStep(16);
}

TCustomOrvaneTable::~TCustomOrvaneTable() = default;

// ---- properties ------------------------------------------------------------------------------------

void TCustomOrvaneTable::SetRows(int value)
{
    FOrvaneTableRows.SetCount(value);
    // The range is computed from the total row height, so it has to follow the new count.
    UpdateScrollRange();
    Repaint();
}

void TCustomOrvaneTable::SetFixedRows(int value)
{
    // A value out of range is ignored, not clamped. The loops over the fixed rows still test
    // Rows() as well, because the row count can change after this check.
    if (value == FFixedRows || value < 0 || value > Rows())
        return;
    FFixedRows = value;
    UpdateScrollRange();
    Repaint();
}

void TCustomOrvaneTable::SetZoom(int value)
{
    // The lower bound also keeps the divisions by FZoom in the scroll offsets, ItemAt and
    // paintEvent away from zero.
    FZoom = std::clamp(value, 10, 100);
    UpdateScrollRange();
    Repaint();
}

bool TCustomOrvaneTable::IsShown() const
{
    // Only a table that was hidden itself counts as not shown. One that is merely not on screen (on a tab
    // that is not the current one, off its window, never placed) still prints and exports its cells.
    const bool hiddenItself = testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden);
    // Qt marks a widget that was never shown as hidden too, so the hidden flag counts only
    // together with the one for an explicit show or hide.
    return width() > 0 && height() > 0 && !hiddenItself;
}

// Turns a length at 100 percent into screen pixels: 80 at a zoom of 50 gives 40.
int TCustomOrvaneTable::Zoomed(int value) const
{
    return int(Round(double(value) * FZoom / 100));
}

// The way back from Zoomed: a bar value of 120 at a zoom of 50 is an offset of 240 in the table's
// own pixels. Printing ignores the bars, so paper output does not depend on where the user has
// scrolled.
int TCustomOrvaneTable::HorizontalScrollOffset() const
{
    if (IsPrinting)
        return 0;
    return int(Round(double(horizontalScrollBar()->value()) * 100 / FZoom));
}

int TCustomOrvaneTable::VerticalScrollOffset() const
{
    if (IsPrinting)
        return 0;
    return int(Round(double(verticalScrollBar()->value()) * 100 / FZoom));
}

// ---- scrolling -------------------------------------------------------------------------------------

bool TCustomOrvaneTable::ScrollBarVisible(Qt::Orientation orientation) const
{
    const QScrollBar* bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    // Decided by the bar's range and not by the widget's visibility, so the answer follows a new
    // range at once.
    return bar->maximum() > bar->minimum();
}

// Works from the control's own width and the other bar's range, not from the viewport. The fixed
// columns are still included; callers subtract them to get the room left for scrolling cells.
int TCustomOrvaneTable::VisibleClientWidth() const
{
    int page = width() - 4;
    if (ScrollBarVisible(Qt::Vertical))
        page -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return page;
}

int TCustomOrvaneTable::VisibleClientHeight() const
{
    int page = height() - 4;
    if (ScrollBarVisible(Qt::Horizontal))
        page -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return page;
}

// Widths are taken from the given row and rounded cell by cell, in the same way as the sums SetCol
// and ScrollTagIntoView compare them with.
int TCustomOrvaneTable::ZoomedFixedWidth(int ARow) const
{
    int fixed = 0;
    for (int c = 0; c < FFixedCols; ++c)
        if (const TOrvaneTableCell* cell = GetCell(c, ARow))
            fixed += Zoomed(cell->Width());
    return fixed;
}

int TCustomOrvaneTable::ZoomedFixedHeight() const
{
    int fixed = 0;
    // The second test matters when the table has fewer rows than FFixedRows.
    for (int r = 0; r < FFixedRows && r < Rows(); ++r)
        fixed += Zoomed(FOrvaneTableRows[r]->Height);
    return fixed;
}

void TCustomOrvaneTable::UpdateScrollRange()
{
    if (!MayMeasureScrollBars())
        return;
    // A bar that appears resizes the viewport, which comes back here.
    const TScrollBarWriting writing(*this);

    // Only the bars the scroll style allows are measured.
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) {
        int fixed = 0;
        if (Rows() > 0) {
            int sum = 0;
            // Row 0 stands for the whole table here: its fixed cells give the width that does not
            // scroll.
            for (int c = 0; c < FFixedCols; ++c)
                if (const TOrvaneTableCell* cell = GetCell(c, 0))
                    sum += cell->Width();
            fixed = Zoomed(sum);
        }
        const int page = std::max(0, VisibleClientWidth() - fixed);
        // Fixed cells are taken out of both page and range. With 1000 pixels of columns, 100 of
        // them fixed, and a zoom of 50, fixed is 50 and range is 450. If 300 pixels are visible,
        // page is 250 and the maximum 200, where the last column ends exactly at the edge.
        const int range = Zoomed(TotalColWidth()) - fixed;
        horizontalScrollBar()->setPageStep(page);
        // When everything fits, the maximum is held at 0 and ScrollBarVisible reports no bar.
        horizontalScrollBar()->setRange(0, std::max(0, range - page));
    }
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) {
        int sum = 0;
        for (int r = 0; r < FFixedRows && r < Rows(); ++r)
            sum += FOrvaneTableRows[r]->Height;
        const int fixed = Zoomed(sum);
        const int page = std::max(0, VisibleClientHeight() - fixed);
        const int range = Zoomed(TotalRowHeight()) - fixed;
        verticalScrollBar()->setPageStep(page);
        verticalScrollBar()->setRange(0, std::max(0, range - page));
    }
}

// Moves only the view; the current cell stays where it is and may leave the screen. A page is the
// height without the fixed rows, as UpdateScrollRange set it.
void TCustomOrvaneTable::ScrollPageUp()
{
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(std::max(bar->minimum(), bar->value() - bar->pageStep()));
}

void TCustomOrvaneTable::ScrollPageDown()
{
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(std::min(bar->maximum(), bar->value() + bar->pageStep()));
}

void TCustomOrvaneTable::scrollContentsBy(int, int)
{
    // Cells are placed from the bar positions at every repaint; nothing is moved on the screen.
    Repaint();
}

// ---- current cell ----------------------------------------------------------------------------------

void TCustomOrvaneTable::SetCol(int Value)
{
    const TOrvaneTableRow* row = FRow >= 0 && FRow < Rows() ? FOrvaneTableRows[FRow] : nullptr;
    // Without a valid row the last column is -1, and the clamp below falls back to FFixedCols.
    const int lastCol = row ? row->Cols() - 1 : -1;
    // The outer max lets the lower bound win, so in a row with no cell beyond the fixed ones FCol
    // still becomes FFixedCols and may name no cell. That is why the result of GetCell is checked
    // below.
    FCol = std::max(std::min(Value, lastCol), FFixedCols);

    const int visible = VisibleClientWidth() - ZoomedFixedWidth(FRow);
    // Sums the widths before the current cell from the first scrolling column on, to match the
    // bar's zero point. For a cell from 300 to 380 with 250 pixels visible, a bar at 0 moves to
    // 130.
    int left = 0;
    for (int c = FFixedCols; c < FCol; ++c)
        if (const TOrvaneTableCell* cell = GetCell(c, FRow))
            left += Zoomed(cell->Width());
    const TOrvaneTableCell* current = GetCell(FCol, FRow);
    const int right = left + (current ? Zoomed(current->Width()) : 0);
    ScrollSpanIntoView(horizontalScrollBar(), left, right, visible, 0);
    Change();
    Repaint();
    // Inside a bracket this is left to EndUpdate, so that a move of both row and column reports
    // once, with both values final.
    if (FUpdateCount == 0)
        CursorMoved();
}

void TCustomOrvaneTable::SetRow(int Value)
{
    // The column is not clamped again for the new row, so a caller that changes both sets the row
    // first, as SetColRow does.
    FRow = std::max(std::min(Value, Rows() - 1), FFixedRows);

    const int visible = VisibleClientHeight() - ZoomedFixedHeight();
    int top = 0;
    for (int r = FFixedRows; r < FRow && r < Rows(); ++r)
        top += Zoomed(FOrvaneTableRows[r]->Height);
    // FRow can equal Rows(), for example 0 in an empty table, so the height is read only for a row
    // that exists.
    const int bottom = top + (FRow < Rows() ? Zoomed(FOrvaneTableRows[FRow]->Height) : 0);
    ScrollSpanIntoView(verticalScrollBar(), top, bottom, visible, 0);
    Change();
    Repaint();
    if (FUpdateCount == 0)
        CursorMoved();
}

void TCustomOrvaneTable::SetColRow(int ACol, int ARow)
{
    // Both setters run with the count above zero, so neither reports by itself. The bracket's
    // destructor calls EndUpdate on every way out, an exception included, and the count cannot
    // stay raised.
    BeginUpdate();
    struct UpdateBracket {
        TCustomOrvaneTable* table;
        ~UpdateBracket() { table->EndUpdate(); }
    } bracket{this};
    // The row first: the column is clamped to the cells of the row it lands in.
    SetRow(ARow);
    // This needs the new FRow, both for the clamp and for the cell widths of that row.
    SetCol(ACol);
}

// Writes the position straight to the fields: no clamping, no scrolling, no change event and no
// repaint.
void TCustomOrvaneTable::ResetRowCol()
{
    FCol = 0;
    FRow = 0;
}

void TCustomOrvaneTable::InitCursor()
{
    // The fields are filled by reference, again without the setters, so nothing scrolls and no
    // event fires.
    GetHomeCell(FCol, FRow);
}

void TCustomOrvaneTable::DoHome()
{
    int c = 0, r = 0;
    GetHomeCell(c, r);
    SetCol(c);
    SetRow(r);
}

void TCustomOrvaneTable::DoEnd()
{
    int c = 0, r = 0;
    GetEndCell(c, r);
    SetCol(c);
    SetRow(r);
}

// The position is not checked against the table's size. DoHome passes it through the clamping
// setters, while InitCursor stores it as it is.
void TCustomOrvaneTable::GetHomeCell(int& ACol, int& ARow)
{
    ACol = 1;
    ARow = 1;
}

void TCustomOrvaneTable::GetEndCell(int& ACol, int& ARow)
{
    ACol = Rows() - 1;
    ARow = 0;
}

void TCustomOrvaneTable::EndUpdate()
{
    // Each call must answer one BeginUpdate. One call too many leaves the count at -1, and SetRow
    // and SetCol then no longer call CursorMoved. In nested brackets only the outermost end
    // reports, and it does so even if the cell has not moved.
    --FUpdateCount;
    if (FUpdateCount == 0) {
        Change();
        CursorMoved();
    }
}

void TCustomOrvaneTable::MoveUp()
{
    // The first scrolling row is the upper limit; fixed rows never become current this way.
    if (FRow > FFixedRows)
        SetRow(FRow - 1);
}

void TCustomOrvaneTable::MoveDown()
{
    if (FRow < Rows() - 1)
        SetRow(FRow + 1);
}

// Goes down the current column to the next block of cells with another tag and stops on that
// block's last row. With tags 5, 5, 0, 7, 7 and the current cell in row 0, it passes the untagged
// cell and lands in row 4.
void TCustomOrvaneTable::MoveDownToNextTag()
{
    const TOrvaneTableCell* current = GetCell(Col(), Row());
    if (!current)
        return;
    int r = Row() + 1;
    for (;; ++r) {
        const TOrvaneTableCell* cell = r < Rows() ? GetCell(Col(), r) : nullptr;
        // Running off the end, or meeting a row without a cell in this column, leaves the current
        // cell alone.
        if (!cell)
            return;
        if (cell->Tag != current->Tag && cell->Tag > 0)
            break;
    }
    const int tag = GetCell(Col(), r)->Tag;
    // Follows the run of equal tags to its last row before moving, so SetRow scrolls and reports
    // once.
    while (r + 1 < Rows() && GetCell(Col(), r + 1) && GetCell(Col(), r + 1)->Tag == tag)
        ++r;
    SetRow(r);
}

// The counterpart going up: it stops on the first row of the block it finds and never enters the
// fixed rows. With no fixed rows, tags 3, 3, 0, 5 and the current cell in row 3, it lands in row
// 0.
void TCustomOrvaneTable::MoveUpToNextTag()
{
    const TOrvaneTableCell* current = GetCell(Col(), Row());
    if (!current)
        return;
    int r = Row() - 1;
    for (;; --r) {
        const TOrvaneTableCell* cell = r >= FixedRows() ? GetCell(Col(), r) : nullptr;
        if (!cell)
            return;
        if (cell->Tag != current->Tag && cell->Tag != 0)
            break;
    }
    const int tag = GetCell(Col(), r)->Tag;
    while (r - 1 >= FixedRows() && GetCell(Col(), r - 1) && GetCell(Col(), r - 1)->Tag == tag)
        --r;
    SetRow(r);
}

// Searches from the current column down to firstCol, that column included. A missing cell is
// passed over, and the move ends on the first cell met with another tag, which is the right end of
// its run. If there is none, nothing changes.
void TCustomOrvaneTable::MoveLeftToNextTag(int firstCol)
{
    const TOrvaneTableCell* current = GetCell(Col(), Row());
    if (!current)
        return;
    for (int c = Col() - 1; c >= firstCol; --c) {
        const TOrvaneTableCell* cell = GetCell(c, Row());
        if (cell && cell->Tag != current->Tag && cell->Tag != 0) {
            SetCol(c);
            return;
        }
    }
}

void TCustomOrvaneTable::MoveRightToNextTag()
{
    const TOrvaneTableCell* current = GetCell(Col(), Row());
    if (!current || Row() >= Rows())
        return;
    // Rows can differ in their number of cells, so the limit comes from the current row.
    const int cols = OrvaneTableRows()[Row()]->Cols();
    for (int c = Col() + 1; c < cols; ++c) {
        const TOrvaneTableCell* cell = GetCell(c, Row());
        if (cell && cell->Tag != current->Tag && cell->Tag != 0) {
            SetCol(c);
            return;
        }
    }
}

// The current cell itself belongs to the block whatever it holds. Another cell belongs only if it
// carries data and shares the current cell's tag, so empty cells with an equal tag stay out.
bool TCustomOrvaneTable::IsCellInCurrentBlock(const TOrvaneTableCell* OrvaneTableCell)
{
    if (!OrvaneTableCell)
        return false;
    if (OrvaneTableCell->Col() == Col() && OrvaneTableCell->Row() == Row())
        return true;
    const TOrvaneTableCell* current = GetCell(Col(), Row());
    return OrvaneTableCell->Data && current && OrvaneTableCell->Tag == current->Tag;
}

// Compares addresses, not contents, and takes the first match, going row by row.
bool TCustomOrvaneTable::SelectCellOfData(const void* data)
{
    if (!data)
        return false;
    const TOrvaneTableRows& rows = OrvaneTableRows();
    for (int r = 1; r < rows.Count(); ++r)
        for (const TOrvaneTableCell* cell : rows[r]->OrvaneTableCells)
            if (cell->Data == data) {
                BeginUpdate();
                // The row goes first, since SetCol clamps against the row that is current when it
                // runs.
                SetRow(r);
                SetCol(cell->Col());
                EndUpdate();
                return true;
            }
    return false;
}

void TCustomOrvaneTable::MoveLeft()
{
    if (FCol > FFixedCols)
        SetCol(FCol - 1);
}

void TCustomOrvaneTable::MoveRight()
{
    const TOrvaneTableRow* row = FRow >= 0 && FRow < Rows() ? FOrvaneTableRows[FRow] : nullptr;
    // Stops at the last cell of the current row, which may be shorter or longer than its
    // neighbours.
    if (row && FCol < row->Cols() - 1)
        SetCol(FCol + 1);
}

void TCustomOrvaneTable::ScrollTagIntoView()
{
    const TOrvaneTableCell* current = GetCell(FCol, FRow);
    // Tag 0 means no block, so there is nothing to bring into view.
    if (!current || current->Tag == 0)
        return;
    const int tag = current->Tag;
    // A missing cell counts as a different tag, which is what ends the four walks below.
    auto sameTag = [&](int c, int r) {
        const TOrvaneTableCell* cell = GetCell(c, r);
        return cell && cell->Tag == tag;
    };
    // The block's extent is found only along the current column and the current row. A block that
    // is not a plain rectangle is therefore measured by the arms that cross at the current cell.
    int r1 = FRow, r2 = FRow, c1 = FCol, c2 = FCol;
    while (sameTag(FCol, r1 - 1))
        --r1;
    while (sameTag(FCol, r2 + 1))
        ++r2;
    while (sameTag(c1 - 1, FRow))
        --c1;
    while (sameTag(c2 + 1, FRow))
        ++c2;

    auto zoomedWidth = [&](int c, int r) {
        const TOrvaneTableCell* cell = GetCell(c, r);
        return cell ? Zoomed(cell->Width()) : 0;
    };
    const int fixedWidth = ZoomedFixedWidth(r1);
    const int visibleWidth = VisibleClientWidth() - fixedWidth;
    int blockLeft = 0;
    for (int c = FFixedCols; c < c1; ++c)
        blockLeft += zoomedWidth(c, r1);
    // The right edge starts at the left edge and grows by each column of the block, with c2
    // included.
    int blockRight = blockLeft;
    for (int c = c1; c <= c2; ++c)
        blockRight += zoomedWidth(c, FRow);
    ScrollSpanIntoView(horizontalScrollBar(), blockLeft, blockRight, visibleWidth, fixedWidth);

    const int fixedHeight = ZoomedFixedHeight();
    const int visibleHeight = VisibleClientHeight() - fixedHeight;
    int blockTop = 0;
    for (int r = FFixedRows; r < r1 && r < Rows(); ++r)
        blockTop += Zoomed(FOrvaneTableRows[r]->Height);
    int blockBottom = blockTop;
    for (int r = r1; r <= r2 && r < Rows(); ++r)
        blockBottom += Zoomed(FOrvaneTableRows[r]->Height);
    ScrollSpanIntoView(verticalScrollBar(), blockTop, blockBottom, visibleHeight, fixedHeight);
    Repaint();
}

// ---- input -----------------------------------------------------------------------------------------

TOrvaneTableCell* TCustomOrvaneTable::ItemAt(int X, int Y) const
{
    // Mouse positions are zoomed pixels and the cells are looked up at 100 percent: x = 100 at a
    // zoom of 50 becomes 200.
    const int x = int(Round(double(X) * 100 / FZoom));
    const int y = int(Round(double(Y) * 100 / FZoom));
    return FOrvaneTableRows.CellAt(x, y);
}

bool TCustomOrvaneTable::SelectCellAt(int X, int Y)
{
    const TOrvaneTableCell* cell = ItemAt(X, Y);
    if (!cell)
        return false;
    SetColRow(cell->Col(), cell->Row());
    Repaint();
    return true;
}

bool TCustomOrvaneTable::CanSelectCell(TOrvaneTableCell*)
{
    return true;
}

// Cell must not be null, as the default CanSelectCell accepts whatever it is given. SetColRow
// opens its own bracket inside this one, so the count goes 1, 2, 1, 0 and only the last step
// reports.
void TCustomOrvaneTable::SelectCell(TOrvaneTableCell* Cell)
{
    if (!CanSelectCell(Cell))
        return;
    BeginUpdate();
    SetColRow(Cell->Col(), Cell->Row());
    EndUpdate();
}

void TCustomOrvaneTable::keyPressEvent(QKeyEvent* event)
{
    // The numeric pad sends the same key codes for its digits, and only this modifier tells them
    // apart.
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    const int key = event->key();
    if (MoveByArrowKey(key)) {
        event->accept();
        return;
    }
    bool handled = true;
    switch (key) {
    case Qt::Key_PageUp:
        ScrollPageUp();
        break;
    case Qt::Key_PageDown:
        ScrollPageDown();
        break;
    case Qt::Key_End:
        DoEnd();
        break;
    case Qt::Key_Home:
        DoHome();
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: // the key that carries the plus sign sends "=" without Shift
        ZoomIn();
        break;
    case Qt::Key_Minus:
        ZoomOut();
        break;
    default:
        // Only the digits of the top row zoom; the numeric pad's digits are left to the window.
        if (key >= Qt::Key_0 && key <= Qt::Key_9 && !keypad) {
            // Digits 1 to 9 stand for tens of percent, so 3 sets a zoom of 30.
            if (key == Qt::Key_0)
                ZoomReset();
            else
                SetZoom((key - Qt::Key_0) * 10);
        } else {
            handled = false;
        }
        break;
    }
    // An unhandled key goes to the base class, so that it can travel on to the parent widget.
    if (handled)
        event->accept();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void TCustomOrvaneTable::mousePressEvent(QMouseEvent* event)
{
    TakeClickFocus();
    const QPoint p = event->position().toPoint();
    TOrvaneTableCell* cell = ItemAt(p.x(), p.y());
    // A press beside the cells takes the focus but selects nothing and does not reach OnMouseDown.
    if (!cell)
        return;
    // The selection moves before the handler runs, so OnMouseDown already sees the new current
    // cell. It is also called when CanSelectCell refuses the cell, and gets the unscaled mouse
    // position.
    SelectCell(cell);
    Repaint();
    if (OnMouseDown)
        OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
}

void TCustomOrvaneTable::mouseDoubleClickEvent(QMouseEvent* event)
{
    QAbstractScrollArea::mouseDoubleClickEvent(event);
    // Qt sends a press ahead of a double-click, so mousePressEvent has already had its chance to
    // select the cell under the mouse.
    OpenCurrentCell();
}

void TCustomOrvaneTable::RunKeyCommands(QKeyEvent* event, std::initializer_list<TTableKeyCommand> commands)
{
    // The qualified call runs this class's key handling and not an override, which would otherwise
    // call back into here without end. The commands are tried afterwards even if the key was used
    // there.
    TCustomOrvaneTable::keyPressEvent(event);
    // The keypad flag is dropped and Enter is read as Return, so a command behaves alike on both
    // parts of the keyboard.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const Qt::KeyboardModifiers all = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    const int key = event->key() == Qt::Key_Enter ? int(Qt::Key_Return) : event->key();
    // Control and Shift ask only that their key is down and let others be down too, and Nothing
    // accepts any modifiers. As the loop below stops at the first match, a command with stricter
    // needs must stand before a looser one for the same key.
    const auto matches = [&](TKeyNeeds needs) {
        switch (needs) {
        case TKeyNeeds::Control:
            return bool(mods & Qt::ControlModifier);
        case TKeyNeeds::Shift:
            return bool(mods & Qt::ShiftModifier);
        case TKeyNeeds::ControlAltShift:
            return (mods & all) == all;
        case TKeyNeeds::Nothing:
            break;
        }
        return true;
    };
    for (const TTableKeyCommand& command : commands) {
        if (command.Key != key || !matches(command.Needs))
            continue;
        command.Run();
        if (command.Accepts)
            event->accept();
        break;
    }
    Repaint();
}

void TCustomOrvaneTable::wheelEvent(QWheelEvent* event)
{
    // Turning the wheel moves the current cell; the bars follow only as far as needed to show it.
    MoveByWheel(event);
}

// ---- painting --------------------------------------------------------------------------------------

void TCustomOrvaneTable::paintEvent(QPaintEvent*)
{
    const int clientWidth = viewport()->width();
    const int clientHeight = viewport()->height();
    if (clientWidth < 1 || clientHeight < 1 || !isVisible())
        return;
    QPainter screen(viewport());
    // The painter ends with this lambda, before the image is drawn on the screen, as Qt requires.
    // The font is set by hand because a painter on an image does not start with the control's
    // font.
    auto paintPicture = [&](QImage& offScreen, double scale, int pictureWidth, int pictureHeight) {
        QPainter canvas(&offScreen);
        canvas.scale(scale, scale);
        canvas.fillRect(0, 0, pictureWidth, pictureHeight, TableColor(clWindow));
        canvas.setFont(font());
        PaintCells(canvas, FBorderWidth, FBorderWidth, pictureWidth - 2 * FBorderWidth,
                   pictureHeight - 2 * FBorderWidth);
    };
    if (FZoom == 100) {
        // A new QImage holds undefined pixels. No extra fill is needed here, since paintPicture
        // fills the whole image first.
        QImage offScreen(clientWidth, clientHeight, QImage::Format_ARGB32_Premultiplied);
        paintPicture(offScreen, 1, clientWidth, clientHeight);
        screen.drawImage(0, 0, offScreen);
        return;
    }
    // The table is painted at 100 percent and shrunk in one step. Only the part that still lies inside the
    // client area after shrinking is painted; the rest would be cut off anyway.
    const int pictureWidth = std::min(TotalColWidth(), clientWidth * 100 / FZoom + 2);
    // The division drops the fraction, and the 2 extra pixels make up for it: 800 client pixels at
    // a zoom of 30 need 2666.67, the division gives 2666 and the result is 2668.
    const int pictureHeight = std::min(TotalRowHeight(), clientHeight * 100 / FZoom + 2);
    if (pictureWidth < 1 || pictureHeight < 1) {
        screen.fillRect(0, 0, clientWidth, clientHeight, Qt::white);
        return;
    }
    QImage offScreen;
    // A large sheet at a small zoom would need a huge picture; it is painted through a scale transform
    // into a client-sized one instead. The cells keep their places either way.
    if (qint64(pictureWidth) * pictureHeight > ShrinkPictureLimit) {
        // Here the scaled picture may be smaller than the image, so the rest must be made white
        // beforehand.
        offScreen = QImage(clientWidth, clientHeight, QImage::Format_ARGB32_Premultiplied);
        offScreen.fill(Qt::white);
        paintPicture(offScreen, FZoom / 100.0, pictureWidth, pictureHeight);
        screen.drawImage(0, 0, offScreen);
        return;
    }
    offScreen = QImage(pictureWidth, pictureHeight, QImage::Format_ARGB32_Premultiplied);
    paintPicture(offScreen, 1, pictureWidth, pictureHeight);
    // Clears the area beside a table that is smaller than the client area once shrunk.
    screen.fillRect(0, 0, clientWidth, clientHeight, Qt::white);
    screen.setRenderHint(QPainter::SmoothPixmapTransform);
    screen.drawImage(QRect(0, 0, Zoomed(pictureWidth), Zoomed(pictureHeight)), offScreen);
}

void TCustomOrvaneTable::PaintCells(QPainter& Canvas, int, int, int, int)
{
    Canvas.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
    // On screen, cells outside the picture are skipped: they cannot show and need no refresh.
    const QRect device = IsPrinting ? QRect()
                                    : Canvas.worldTransform().inverted().mapRect(
                                          QRect(0, 0, Canvas.device()->width(), Canvas.device()->height()));
    auto paintRow = [&](int r) {
        const TOrvaneTableRow* row = FOrvaneTableRows[r];
        const int top = RowTop(r);
        const int bottom = top + row->Height;
        // The device rectangle is in table pixels: a picture 800 high painted at a scale of 0.5
        // takes in rows down to 1599. When printing it is empty, so the test must be skipped or
        // rows would be lost.
        if (!IsPrinting && (bottom < 0 || top > device.bottom()))
            return;
        auto paintCell = [&](int c) {
            const int left = row->ColLeft(c);
            const int right = left + row->OrvaneTableCells[c]->Width();
            if (!IsPrinting && (right < 0 || left > device.right()))
                return;
            DrawCell(Canvas, TTableRect{left, top, right, bottom}, r, c);
        };
        // Scrolling cells come first and fixed ones after them, so that the fixed columns cover
        // what has scrolled beneath them.
        for (int c = FFixedCols; c < row->Cols(); ++c)
            paintCell(c);
        for (int c = 0; c < FFixedCols && c < row->Cols(); ++c)
            paintCell(c);
    };
    // The same order holds for rows. The fixed cells of the fixed rows are painted last of all and
    // stay on top in the corner.
    for (int r = FFixedRows; r < Rows(); ++r)
        paintRow(r);
    for (int r = 0; r < FFixedRows && r < Rows(); ++r)
        paintRow(r);
}

// Called by DrawCell for each cell about to be drawn, so an override can bring the cell's content
// up to date just in time.
void TCustomOrvaneTable::UpdateCellInformation(TOrvaneTableCell*, QPainter*) {}

bool TCustomOrvaneTable::IsCellSelected(TOrvaneTableCell* OrvaneTableCell)
{
    return OrvaneTableCell && OrvaneTableCell->Col() == FCol && OrvaneTableCell->Row() == FRow;
}

void TCustomOrvaneTable::PaintToMetaFileCanvas(QPainter&, int, int, int, int) {}

void TCustomOrvaneTable::PaintHeader(QPainter& Canvas, int, int, int AWidth, int AHeight)
{
    // The outline covers the pixels from 0 to width - 1, as a filled rectangle of that size would.
    Canvas.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
    Canvas.setBrush(Qt::NoBrush);
    Canvas.drawRect(QRect(0, 0, AWidth - 1, AHeight - 1));
}

void TCustomOrvaneTable::PaintFooter(QPainter&, int, int, int, int) {}

void TCustomOrvaneTable::DrawCell(QPainter& Canvas, const TTableRect& Rect, int ARow, int ACol)
{
    TOrvaneTableCell* cell = GetCell(ACol, ARow);
    if (!cell || cell->Width() == 0)
        return;
    const TTableRect& R = Rect;
    // This must run before the selection, colours and items are read, or the cell would be painted
    // with its former content.
    UpdateCellInformation(cell, &Canvas);
    const bool selected = IsCellSelected(cell);

    // The layers build up in order: background, items, frames, progress shade and header band. On
    // the screen the selection colour replaces the cell's own; on paper no selection is drawn.
    if (!IsPrinting) {
        Canvas.fillRect(TableRectToQRect(R), TableColor(selected ? FSelectionColor : cell->Color));
        if (cell->Indicator)
            DrawCellIndicator(Canvas, R);
    } else if (cell->ReplaceColorWhenPrinting) {
        // A cell marked this way is crossed out with two diagonals on paper instead of being
        // filled, whatever PrintColor says.
        Canvas.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
        Canvas.drawLine(R.Left, R.Top, R.Right - 1, R.Bottom - 1);
        Canvas.drawLine(R.Right, R.Top, R.Left - 1, R.Bottom - 1);
    } else if (PrintColor) {
        Canvas.fillRect(TableRectToQRect(R), TableColor(cell->Color));
    }

    Canvas.setBrush(Qt::NoBrush);
    for (TOrvaneTableCellItem* item : cell->Items)
        DrawItem(Canvas, R, cell, item);

    DrawFrames(Canvas, R, cell);

    // Progress is a percentage of the height, shaded from the top: 50 in a cell 40 high darkens
    // the upper 20 rows. The shade is translucent, so the text beneath stays readable.
    if (cell->Progress > 0) {
        const int bottom = R.Top + int(Round(double(R.Height()) * cell->Progress / 100));
        Canvas.fillRect(QRect(R.Left, R.Top, R.Width(), bottom - R.Top), QColor(0, 0, 0, 66));
    }
    if (cell->HeaderStatus == hsVisible) {
        // The band covers the pixels a filled rectangle to (Right - 1, Top + 4) covers: three rows high.
        Canvas.fillRect(QRect(QPoint(R.Left, R.Top + 1), QPoint(R.Right - 2, R.Top + 3)),
                        TableColor(cell->HeaderColor));
    }
}

void TCustomOrvaneTable::DrawItem(QPainter& Canvas, const TTableRect& R, TOrvaneTableCell* Cell,
                                  TOrvaneTableCellItem* Item)
{
    // Items aligned to a half are placed in that half as if it were a cell. Both halves round
    // down, so in a cell 21 high each gets 10 rows and the middle row belongs to neither.
    TTableRect IR = R;
    if (Item->ItemAlignment == iaTopHalf)
        IR.Bottom = IR.Top + IR.Height() / 2;
    else if (Item->ItemAlignment == iaBottomHalf)
        IR.Top = IR.Bottom - IR.Height() / 2;

    if (FImages && Item->ImageIndex != -1) {
        const int w = FImages->Width();
        const int h = FImages->Height();
        const QPoint at = PlaceCellImage(IR, Item->HorizontalImageAlignment, Item->VerticalAlignment, w, h, 1);
        FImages->Draw(Canvas, at.x(), at.y(), Item->ImageIndex);
    }
    // The state picture ignores the item's alignment and sits in the upper-right corner, one pixel
    // off both edges.
    if (FStateImages && Item->StateIndex != -1)
        FStateImages->Draw(Canvas, IR.Right - FStateImages->Width() - 1, IR.Top + 1, Item->StateIndex);
    if (Item->Picture && !Item->Picture->isNull())
        DrawItemPicture(Canvas, IR, Item);
    if (!Item->Text.isEmpty())
        DrawItemText(Canvas, IR, Cell, Item);
}

void TCustomOrvaneTable::DrawItemPicture(QPainter& Canvas, const TTableRect& IR, TOrvaneTableCellItem* Item)
{
    const bool topHalf = Item->VerticalAlignment == vaTopHalf;
    const bool bottomHalf = Item->VerticalAlignment == vaBottomHalf;
    // Pictures are drawn by halves only, so that two cells can show one picture between them. With
    // any other vertical alignment nothing is drawn.
    if (!topHalf && !bottomHalf)
        return;
    if (IsPrinting) {
        // On paper the picture keeps its own resolution; the printer scales the recording.
        const QImage& picture = *Item->Picture;
        const int h = picture.height();
        TTableRect dest = IR;
        dest.Right -= 1;
        if (bottomHalf)
            dest.Bottom -= 1;
        // Both halves split at h / 2, so no row is lost or doubled with an odd height: 41 rows
        // give 0 to 20 above and 20 to 41 below, the end not included.
        const TTableRect source =
            topHalf ? TTableRect{0, 0, picture.width(), h / 2} : TTableRect{0, h / 2, picture.width(), h};
        StretchDrawDIB(Canvas, dest, picture, source);
        return;
    }
    const int w = IR.Width() - 1;
    // In a cell 20 high the top half gives h = 40, and its source of 20 rows fills the cell
    // without stretching in height.
    const int h = IR.Height() + 20 - (bottomHalf ? 1 : 0);
    if (w < 1 || h < 1)
        return;
    const QImage bitmap = Item->Picture->scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const TTableRect source = topHalf ? TTableRect{0, 0, w, h / 2} : TTableRect{0, h / 2, w, h};
    StretchDrawDIB(Canvas, IR, bitmap, source);
}

void TCustomOrvaneTable::DrawItemText(QPainter& Canvas, const TTableRect& IR, TOrvaneTableCell* Cell,
                                      TOrvaneTableCellItem* Item)
{
    QFont font = Canvas.font();
    // The painter keeps its font from item to item, so size, bold and italic are all set anew.
    // That also undoes any shrinking done for the item before.
    font.setPointSize(Item->FontSize);
    font.setBold(Item->FontBold);
    font.setItalic(Item->FontItalic);
    Canvas.setFont(font);
    const QColor colour = IsPrinting && !PrintColor ? QColor(Qt::black) : TableColor(Item->FontColor);
    Canvas.setPen(colour);
    if (Item->BackColor == clNone) {
        Canvas.setBackgroundMode(Qt::TransparentMode);
    } else {
        Canvas.setBackgroundMode(Qt::OpaqueMode);
        Canvas.setBackground(TableColor(Item->BackColor));
    }
    // Qt breaks lines at "\n" alone; a stray carriage return would show as a glyph.
    QString text = Item->Text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));

    if (Item->FontRotation != 0) {
        // The rotated text uses the item's size but neither bold nor italic.
        QFont rotated = Canvas.font();
        rotated.setBold(false);
        rotated.setItalic(false);
        const int x = IR.Left + QFontMetrics(Canvas.font(), Canvas.device()).boundingRect(QStringLiteral("0")).height();
        DrawRotatedCellText(Canvas, x, IR.Top + 2, rotated, Item->FontRotation, text);
        // Each way out restores the transparent mode, or the next drawing on this painter would
        // inherit the filled background.
        Canvas.setBackgroundMode(Qt::TransparentMode);
        return;
    }

    // Text keeps one pixel off the left and right edges and one more on each side with a frame
    // line, so it does not touch the line.
    TTableRect TR = IR;
    TR.Left += 1;
    TR.Right -= 1;
    if (Cell->FrameLeft)
        TR.Left += 1;
    if (Cell->FrameRight)
        TR.Right -= 1;
    if (Cell->FrameTop)
        TR.Top += 1;
    if (Cell->FrameBottom)
        TR.Bottom -= 1;

    const int wrap = Item->MultiLine ? int(Qt::TextWordWrap) : 0;
    auto measureHeight = [&]() {
        const QFontMetrics fm(Canvas.font(), Canvas.device());
        // The rectangle is far taller than any cell, so the result is the height the text needs
        // and not the height the cell has.
        return fm.boundingRect(QRect(TR.Left, TR.Top, std::max(TR.Width(), 0), 100000), wrap | Qt::AlignLeft, text)
            .height();
    };
    auto shrinkFont = [&]() {
        QFont smaller = Canvas.font();
        smaller.setPointSize(smaller.pointSize() - 1);
        Canvas.setFont(smaller);
    };
    // Both loops stop at 4 points, so text in a cell without room still ends.
    constexpr int MinShrinkPointSize = 4;
    int h = measureHeight();
    if (Item->ShrinkToFit && Item->MultiLine) {
        // The text must come out lower than the cell, as an equal height still shrinks. It is
        // measured again each time because a smaller font can also change the line breaks.
        while (TR.Height() <= h && Canvas.font().pointSize() > MinShrinkPointSize) {
            shrinkFont();
            h = measureHeight();
        }
    }
    if (Item->ShrinkToFit && !Item->MultiLine) {
        // A single line is fitted by its width alone. Its height is measured once afterwards,
        // since the placement below needs that of the final font.
        while (QFontMetrics(Canvas.font(), Canvas.device()).horizontalAdvance(text) > TR.Width() &&
               Canvas.font().pointSize() > MinShrinkPointSize) {
            shrinkFont();
        }
        h = measureHeight();
    }

    // PlaceCellText changes TR, so it must run before the rectangle is converted for drawing.
    const int align = PlaceCellText(TR, Item->HorizontalAlignment, Item->VerticalAlignment, h);
    Canvas.drawText(TableRectToQRect(TR), align | wrap, text);
    Canvas.setBackgroundMode(Qt::TransparentMode);
}

void TCustomOrvaneTable::DrawFrames(QPainter& Canvas, const TTableRect& R, TOrvaneTableCell* Cell)
{
    const QColor colour = IsPrinting ? QColor(Qt::black) : QColor(192, 192, 192);
    // Only the bottom line may take the row of dots. Paper gets black lines moved one pixel up and
    // left, the screen light grey ones in place.
    DrawCellFrames(Canvas, R, *Cell, colour, true, IsPrinting ? 1 : 0);
}

void TCustomOrvaneTable::DrawPictureFitted(QPainter& Canvas, const QImage& Picture, int Left, int Top, int BoxWidth,
                                           int BoxHeight)
{
    const QRect fitted = ProportionalRect(Picture.width(), Picture.height(), Left, Top, BoxWidth, BoxHeight);
    if (Picture.isNull() || fitted.isEmpty())
        return;
    // The edges are built from position plus size because QRect's own right() and bottom() lie one
    // pixel short of the exclusive edges TTableRect needs.
    StretchDrawDIB(Canvas,
                   TTableRect{fitted.x(), fitted.y(), fitted.x() + fitted.width(), fitted.y() + fitted.height()},
                   Picture, TTableRect{0, 0, Picture.width(), Picture.height()});
}
