/*
 * Implements a grid control whose cells lie row by row in one flat collection, with fixed leading
 * columns and rows and a scrolling rest starting at FLeftCol and FTopRow. Setting the number of
 * columns or rows discards the cells, so sizes come first and contents after. Painting and hit
 * tests both take their limits from GetVisibleRange and their positions from CellRect. Moving the
 * cursor shrinks the selection to one cell, and a drag stretches it from there. The scroll bars
 * mirror the first scrolling cell, and a guard keeps the grid's own writes to them from counting
 * as user scrolling.
 */
#include "controls/OrvaneGrid.h"

#include "foundation/Helpers.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QPolygon>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

namespace {

constexpr TColor GridFrameGrey = RGB(224, 224, 224);
constexpr TColor GridIndicator2Orange = RGB(219, 135, 0);
constexpr TColor GridFuchsia = RGB(255, 0, 255);

// The selection shadow's 8 x 8 pattern: black, with white wherever x + y is odd. Drawn with "source AND
// destination", the white pixels keep the cell below and the black ones darken it.
QBrush CreateShadowBrush()
{
    QImage pattern(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern.setPixel(x, y, (x + y) % 2 == 1 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return QBrush(pattern);
}

} // namespace

TColor GridSelectionColor()
{
    // Read from the palette at each call, so a changed system highlight shows at the next paint.
    return LightenColor(QColorToColor(QGuiApplication::palette().color(QPalette::Highlight)), 70);
}

// ---- cells and items -------------------------------------------------------------------------------

void TOrvaneGridCellItem::Assign(const TOrvaneGridCellItem& source)
{
    ImageIndex = source.ImageIndex;
    Text = source.Text;
    Tag = source.Tag;
    HorizontalAlignment = source.HorizontalAlignment;
    VerticalAlignment = source.VerticalAlignment;
    FontRotation = source.FontRotation;
    FontBold = source.FontBold;
    FontSize = source.FontSize;
    FontColor = source.FontColor;
    MultiLine = source.MultiLine;
}

TOrvaneGridCell* TOrvaneGridCellItem::OrvaneGridCell() const
{
    // The cast also gives null for an item that is in no collection, so a free-standing item has
    // no cell.
    const auto* items = dynamic_cast<const TOrvaneGridCellItems*>(Collection());
    return items ? items->Owner() : nullptr;
}

void TOrvaneGridCell::Assign(const TOrvaneGridCell& source)
{
    // Assigning a cell to itself would otherwise lose its items, because Items.Clear below empties
    // the source too.
    if (&source == this)
        return;
    FrameTop = source.FrameTop;
    FrameBottom = source.FrameBottom;
    FrameRight = source.FrameRight;
    FrameLeft = source.FrameLeft;
    Color = source.Color;
    Data = source.Data;
    Tag = source.Tag;
    UserData1 = source.UserData1;
    UserData2 = source.UserData2;
    LeftPenStyle = source.LeftPenStyle;
    TopPenStyle = source.TopPenStyle;
    BottomPenStyle = source.BottomPenStyle;
    RightPenStyle = source.RightPenStyle;
    Indicator = source.Indicator;
    Indicator2 = source.Indicator2;
    Indicator3 = source.Indicator3;
    ShowBottomRightColor = source.ShowBottomRightColor;
    BottomRightColor = source.BottomRightColor;
    // The items are rebuilt as copies of their own, so later edits to one cell's texts leave the
    // other cell alone.
    Items.Clear();
    for (const TOrvaneGridCellItem* item : source.Items)
        Items.Add()->Assign(*item);
}

TCustomOrvaneGrid* TOrvaneGridCell::Grid() const
{
    const auto* cells = dynamic_cast<const TOrvaneGridCells*>(Collection());
    return cells ? cells->Owner() : nullptr;
}

int TOrvaneGridCell::Col() const
{
    const TCustomOrvaneGrid* grid = Grid();
    // Index 12 in a grid of 5 columns is column 2 here and row 2 in Row. Without a grid or without
    // columns the answer is -1, which also avoids a division by zero.
    return grid && grid->Columns() > 0 ? Index() % grid->Columns() : -1;
}

int TOrvaneGridCell::Row() const
{
    const TCustomOrvaneGrid* grid = Grid();
    return grid && grid->Columns() > 0 ? Index() / grid->Columns() : -1;
}

// ---- the grid --------------------------------------------------------------------------------------

TCustomOrvaneGrid::TCustomOrvaneGrid(QWidget* AOwner)
    : TOrvaneScrollControl(AOwner, GridSelectionColor()), FOrvaneGridCells(this), ShadowBrush(CreateShadowBrush())
{
    // Runs after the collection has been built with this grid as its owner, which is how a cell
    // finds its column and row later.
    RebuildCells();
    // No bar shows before the first UpdateScrollBars has measured the cells.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setRange(0, 0);
        bar->setSingleStep(1);
    }
    ApplyScrollStyle(this, FScrollBars);

    // The ToolTip flag makes the label a window of its own that may reach beyond the grid. As a
    // child object it is still deleted with the grid.
    HintWindow = new QLabel(this, Qt::ToolTip);
    HintWindow->setObjectName(QStringLiteral("HintWindow"));
    HintWindow->setAutoFillBackground(true);
    HintWindow->setBackgroundRole(QPalette::ToolTipBase);
    HintWindow->setForegroundRole(QPalette::ToolTipText);
    HintWindow->hide();
}

TCustomOrvaneGrid::~TCustomOrvaneGrid() = default;

void TCustomOrvaneGrid::RebuildCells()
{
    // Texts, colours and data of the old cells are lost here. A cell pointer taken before a size
    // change must not be used after it.
    FOrvaneGridCells.Clear();
    const int count = FRows * FColumns;
    for (int i = 0; i < count; ++i)
        FOrvaneGridCells.Add();
}

void TCustomOrvaneGrid::HideHint()
{
    if (HintWindow)
        HintWindow->hide();
}

// ---- properties ------------------------------------------------------------------------------------

void TCustomOrvaneGrid::SetColumns(int Value)
{
    FColumns = std::max(Value, 0);
    // The list of widths grows but never shrinks here. Going from 5 columns to 3 and back to 5
    // brings the old widths of the last two back.
    while (FColWidths.Count() < FColumns)
        FColWidths.Add(FDefaultColWidth);
    UpdateScrollBars();
    RebuildCells();
    // Keeps the first scrolling column inside a grid that has become narrower. With no columns
    // left the value is -1, which SetLeftCol ignores apart from its lower limit.
    if (FLeftCol > FColumns - 1)
        SetLeftCol(FColumns - 1);
    Repaint();
}

void TCustomOrvaneGrid::SetRows(int Value)
{
    FRows = std::max(Value, 0);
    // Heights follow the same rule as widths: the list only grows, so rows that return have their
    // former height.
    while (FRowHeights.Count() < FRows)
        FRowHeights.Add(FDefaultRowHeight);
    UpdateScrollBars();
    RebuildCells();
    if (FTopRow > FRows - 1)
        SetTopRow(FRows - 1);
    Repaint();
}

void TCustomOrvaneGrid::SetFixedCols(int Value)
{
    // A value beyond the present number of columns is dropped without notice, so Columns has to be
    // set before FixedCols.
    if (Value == FFixedCols || Value < 0 || Value > FColumns)
        return;
    FFixedCols = Value;
    UpdateScrollBars();
    Repaint();
}

void TCustomOrvaneGrid::SetFixedRows(int Value)
{
    // As with the columns, the rows must exist before they can be fixed.
    if (Value == FFixedRows || Value < 0 || Value > FRows)
        return;
    FFixedRows = Value;
    UpdateScrollBars();
    Repaint();
}

void TCustomOrvaneGrid::SetLeftCol(int Value)
{
    // A negative value is ignored, and the result is then raised to the fixed columns: with two of
    // them, 0 becomes 2. The upper end is left to the callers. The scroll bar is not written here,
    // so a caller that did not start from the bar follows up with UpdateScrollPos.
    if (Value >= 0)
        FLeftCol = Value;
    if (FLeftCol <= FFixedCols)
        FLeftCol = FFixedCols;
    Repaint();
}

void TCustomOrvaneGrid::SetTopRow(int Value)
{
    if (Value > 0)
        FTopRow = Value;
    if (FTopRow <= FFixedRows)
        FTopRow = FFixedRows;
    Repaint();
}

void TCustomOrvaneGrid::SetDrawSelection(bool Value)
{
    FDrawSelection = Value;
    Repaint();
}

void TCustomOrvaneGrid::SetDefaultColWidth(int Value)
{
    // Columns already in the list keep their width; the new default serves those added later.
    FDefaultColWidth = Value;
    Repaint();
}

void TCustomOrvaneGrid::SetScrollBars(TScrollStyle Value)
{
    if (Value == FScrollBars)
        return;
    TOrvaneScrollControl::SetScrollBars(Value);
    UpdateScrollBars();
}

// ---- cells and geometry ----------------------------------------------------------------------------

TOrvaneGridCell* TCustomOrvaneGrid::GetCell(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0 || ACol > FColumns - 1 || ARow > FRows - 1)
        return nullptr;
    // Cells are stored row by row: in a grid of 5 columns, column 2 of row 2 is index 12.
    const int index = ARow * FColumns + ACol;
    // SetColumns and SetRows update the scroll bars before they rebuild the cells, so for a moment
    // the new size can be larger than the collection.
    return index < FOrvaneGridCells.Count() ? FOrvaneGridCells[index] : nullptr;
}

void TCustomOrvaneGrid::SetCell(int ACol, int ARow, const TOrvaneGridCell& Cell)
{
    // The content is copied into the existing cell, and a position outside the grid is ignored.
    if (TOrvaneGridCell* cell = GetCell(ACol, ARow))
        cell->Assign(Cell);
}

int TCustomOrvaneGrid::OneLineColumnWidth(const QStringList& texts, int minimum) const
{
    QFont itemFont = font();
    // Measures with the font size a new item starts with, in regular weight. Texts that are later
    // made larger or bold need more room than this gives.
    itemFont.setPointSize(TOrvaneGridCellItem().FontSize);
    const QFontMetrics metrics(itemFont);
    int width = minimum;
    for (const QString& text : texts)
        width = std::max(width, metrics.horizontalAdvance(text) + 4);
    return width;
}

QString TCustomOrvaneGrid::DayHeading(TDateTime date)
{
    return QLatin1Char(' ') + DateToShortDayText(date);
}

int TCustomOrvaneGrid::GetColWidth(int Index) const
{
    // An index without an entry gets the default, so the geometry code needs no range checks of
    // its own.
    return Index >= 0 && Index < FColWidths.Count() ? FColWidths[Index] : FDefaultColWidth;
}

int TCustomOrvaneGrid::GetRowHeight(int Index) const
{
    return Index >= 0 && Index < FRowHeights.Count() ? FRowHeights[Index] : FDefaultRowHeight;
}

void TCustomOrvaneGrid::SetColWidth(int Index, int Value)
{
    if (Index < 0 || Index >= FColumns || Value == GetColWidth(Index))
        return;
    // Before Columns is first written the list is empty; the columns before the index keep the default.
    while (FColWidths.Count() <= Index)
        FColWidths.Add(FDefaultColWidth);
    FColWidths.SetInteger(Index, Value);
    Repaint();
}

void TCustomOrvaneGrid::SetRowHeight(int Index, int Value)
{
    if (Index < 0 || Index >= FRows || Value == GetRowHeight(Index))
        return;
    while (FRowHeights.Count() <= Index)
        FRowHeights.Add(FDefaultRowHeight);
    FRowHeights.SetInteger(Index, Value);
    Repaint();
}

int TCustomOrvaneGrid::TotalColWidth() const
{
    // Counts fixed and scrolling columns alike, whether or not they show at the moment.
    int total = 0;
    for (int c = 0; c < FColumns; ++c)
        total += GetColWidth(c);
    return total;
}

int TCustomOrvaneGrid::TotalRowHeight() const
{
    int total = 0;
    for (int r = 0; r < FRows; ++r)
        total += GetRowHeight(r);
    return total;
}

int TCustomOrvaneGrid::ColLeft(int ACol) const
{
    // The fixed columns come first, and the scrolling ones follow from FLeftCol on. With one fixed
    // column, widths of 100 and FLeftCol at 3, column 3 starts at 100 and column 4 at 200.
    int x = 0;
    for (int c = 0; c < FFixedCols && c < ACol; ++c)
        x += GetColWidth(c);
    if (ACol >= FLeftCol) {
        for (int c = FLeftCol; c < ACol; ++c)
            x += GetColWidth(c);
    } else if (ACol >= FFixedCols) {
        // A column scrolled out lies to the left of where FLeftCol starts, under the fixed ones or
        // at a negative position. In the example above, column 2 gets 0 and column 1 gets -100.
        for (int c = ACol; c < FLeftCol; ++c)
            x -= GetColWidth(c);
    }
    return x;
}

int TCustomOrvaneGrid::RowTop(int ARow) const
{
    // Works like ColLeft, turned to rows. With one fixed row, heights of 20 and FTopRow at 4, row
    // 4 starts at 20 and row 2 at -20.
    int y = 0;
    for (int r = 0; r < FFixedRows && r < ARow; ++r)
        y += GetRowHeight(r);
    if (ARow >= FTopRow) {
        for (int r = FTopRow; r < ARow; ++r)
            y += GetRowHeight(r);
    } else if (ARow >= FFixedRows) {
        for (int r = ARow; r < FTopRow; ++r)
            y -= GetRowHeight(r);
    }
    return y;
}

TTableRect TCustomOrvaneGrid::CellRect(int ACol, int ARow) const
{
    const int left = ColLeft(ACol);
    const int top = RowTop(ARow);
    // Right and bottom are the first pixels outside the cell, and ItemAt compares them that way.
    return TTableRect{left, top, left + GetColWidth(ACol), top + GetRowHeight(ARow)};
}

int TCustomOrvaneGrid::ScrollBarExtent() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

bool TCustomOrvaneGrid::ScrollBarActive(Qt::Orientation Orientation) const
{
    const bool horizontal = Orientation == Qt::Horizontal;
    // A bar takes room when the style allows it and there is something to scroll. A range with
    // equal ends counts as no bar.
    const bool styled = FScrollBars == ssBoth || FScrollBars == (horizontal ? ssHorizontal : ssVertical);
    const QScrollBar* bar = horizontal ? horizontalScrollBar() : verticalScrollBar();
    return styled && bar->maximum() > bar->minimum();
}

TGridVisibleRange TCustomOrvaneGrid::GetVisibleRange() const
{
    TGridVisibleRange range;
    // A column shows when the columns before it leave some of the width; the last may show in part.
    int available = width() - 4;
    // The bar covers part of the control's width, so columns behind it do not count as shown.
    if (ScrollBarActive(Qt::Vertical))
        available -= ScrollBarExtent();
    int x = 0;
    for (int c = 0; c < FFixedCols && x < available; ++c) {
        range.LastFixedCol = c;
        x += GetColWidth(c);
    }
    // Starting one before the first scrolling column keeps the loops up to LastCol empty when the
    // fixed columns use up the width.
    range.LastCol = FLeftCol - 1;
    // With 250 pixels, one fixed column and widths of 100, the columns start at 0, 100 and 200.
    // The third still counts, with 50 pixels showing, and a fourth at 300 does not.
    for (int c = FLeftCol; c < FColumns && x < available; ++c) {
        range.LastCol = c;
        x += GetColWidth(c);
    }
    const int availableHeight = height();
    int y = 0;
    for (int r = 0; r < FFixedRows && y < availableHeight; ++r) {
        range.LastFixedRow = r;
        y += GetRowHeight(r);
    }
    range.LastRow = FTopRow - 1;
    for (int r = FTopRow; r < FRows && y < availableHeight; ++r) {
        range.LastRow = r;
        y += GetRowHeight(r);
    }
    return range;
}

// ---- hit tests -------------------------------------------------------------------------------------

TOrvaneGridCell* TCustomOrvaneGrid::ItemAt(int X, int Y) const
{
    const TGridVisibleRange range = GetVisibleRange();
    // The right and bottom edges are excluded, so a point on the border of two cells belongs to
    // just one of them.
    auto hit = [&](int c, int r) -> TOrvaneGridCell* {
        const TTableRect rect = CellRect(c, r);
        if (X >= rect.Left && X < rect.Right && Y >= rect.Top && Y < rect.Bottom)
            return GetCell(c, r);
        return nullptr;
    };
    // Searches the fixed rows, then the fixed columns, then the scrolling cells. The corner where
    // fixed rows and columns meet is not searched, so a point there gives null.
    for (int r = 0; r <= range.LastFixedRow; ++r)
        for (int c = FLeftCol; c <= range.LastCol; ++c)
            if (TOrvaneGridCell* cell = hit(c, r))
                return cell;
    for (int r = FTopRow; r <= range.LastRow; ++r)
        for (int c = 0; c <= range.LastFixedCol; ++c)
            if (TOrvaneGridCell* cell = hit(c, r))
                return cell;
    for (int c = FLeftCol; c <= range.LastCol; ++c)
        for (int r = FTopRow; r <= range.LastRow; ++r)
            if (TOrvaneGridCell* cell = hit(c, r))
                return cell;
    return nullptr;
}

int TCustomOrvaneGrid::RowAt(int Y) const
{
    const TGridVisibleRange range = GetVisibleRange();
    // Both ends count, so a point on the border of two rows fits both. The search runs downwards,
    // and the upper row wins.
    auto holds = [&](int r) { return RowTop(r) <= Y && Y <= RowTop(r) + GetRowHeight(r); };
    for (int r = 0; r <= range.LastFixedRow; ++r)
        if (holds(r))
            return r;
    for (int r = FTopRow; r <= range.LastRow; ++r)
        if (holds(r))
            return r;
    return -1;
}

// ---- current cell ----------------------------------------------------------------------------------

void TCustomOrvaneGrid::SetCol(int Value)
{
    // Only the upper end is held here. Keeping the value at or right of the fixed columns is up to
    // the caller, as MoveLeft does.
    FCol = std::min(Value, FColumns - 1);
    int available = width() - 2;
    if (ScrollBarActive(Qt::Vertical))
        available -= ScrollBarExtent();
    // Scrolls until the column fits. A fixed column never moves and a scrolling one cannot go left of
    // LeftCol, so a column wider than the control stops there, shown from its left edge.
    while (ColLeft(FCol) + GetColWidth(FCol) > available && FCol >= FFixedCols && FLeftCol < FCol)
        ++FLeftCol;
    // Moving to a column left of the first one shown scrolls back until it is the first.
    if (FCol < FLeftCol && FCol >= FFixedCols)
        FLeftCol = FCol;
    // Setting the cursor drops a stretched selection and makes the new cell the anchor of the next
    // drag.
    FSelection = TGridRect{FCol, FRow, FCol, FRow};
    Change();
    Repaint();
    // FLeftCol was written directly above, so the bar has to be brought into line.
    UpdateScrollPos();
}

void TCustomOrvaneGrid::SetRow(int Value)
{
    FRow = std::min(Value, FRows - 1);
    // Row 0 is treated as a title even when no row is fixed: neither the current row nor FTopRow
    // stays below 1. In an empty grid FRow is then 1, and GetCell answers null for it.
    if (FRow < 1)
        FRow = 1;
    int available = height() - 2;
    if (ScrollBarActive(Qt::Horizontal))
        available -= ScrollBarExtent();
    // Scrolls down row by row until the current row fits. It stops when that row is the first one
    // shown, so a row taller than the control cannot keep the loop running.
    while (RowTop(FRow) + GetRowHeight(FRow) > available && FRow >= FFixedRows && FTopRow < FRow)
        ++FTopRow;
    if (FRow < FTopRow && FRow >= FFixedRows)
        FTopRow = FRow;
    if (FTopRow < 1)
        FTopRow = 1;
    FSelection = TGridRect{FCol, FRow, FCol, FRow};
    Change();
    Repaint();
    UpdateScrollPos();
}

bool TCustomOrvaneGrid::CanSelectCell(TOrvaneGridCell*)
{
    return true;
}

void TCustomOrvaneGrid::SelectCell(TOrvaneGridCell* Cell)
{
    if (!Cell || !CanSelectCell(Cell))
        return;
    const int c = Cell->Col();
    const int r = Cell->Row();
    // Selecting the current cell again changes nothing and reports nothing.
    if (c == FCol && r == FRow)
        return;
    // Column and row change as one step, and the closing EndUpdate reports the move once both are
    // set.
    BeginUpdate();
    SetCol(c);
    SetRow(r);
    EndUpdate();
}

void TCustomOrvaneGrid::EndUpdate()
{
    // Calls may be nested, and the outermost one reports the change. Each needs its BeginUpdate,
    // or the count no longer comes back to 0 at the right time.
    --FUpdateCount;
    if (FUpdateCount == 0)
        Change();
}

bool TCustomOrvaneGrid::IsCellSelected(TOrvaneGridCell* Cell)
{
    // DrawCell asks this for each cell it paints, so an override can highlight more than the
    // current cell.
    return Cell && Cell->Row() == FRow && Cell->Col() == FCol;
}

// Left empty for derived grids. DrawCell calls it just before it reads a cell, so an override can
// fill in colours and texts at paint time.
void TCustomOrvaneGrid::UpdateCellInformation(TOrvaneGridCell*) {}

// ---- keys and mouse --------------------------------------------------------------------------------

void TCustomOrvaneGrid::MoveUp()
{
    // Holds the cursor at the first scrolling row, because SetRow by itself would let it enter the
    // fixed ones.
    if (FRow > FFixedRows)
        SetRow(FRow - 1);
}

void TCustomOrvaneGrid::MoveDown()
{
    if (FRow < FRows - 1)
        SetRow(FRow + 1);
}

void TCustomOrvaneGrid::MoveLeft()
{
    if (FCol > FFixedCols)
        SetCol(FCol - 1);
}

void TCustomOrvaneGrid::MoveRight()
{
    // On the last column the setter keeps it, and the change still fires.
    if (FCol < FColumns)
        SetCol(FCol + 1);
}

void TCustomOrvaneGrid::keyPressEvent(QKeyEvent* event)
{
    if (MoveByArrowKey(event->key())) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Home:
        // Home goes to column 1 of the current row, whatever the number of fixed columns.
        SetCol(1);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
        // These keys are accepted without any effect, so they do not travel on to the window.
        break;
    default:
        // Left to the window (Enter, Escape and the host's shortcuts).
        event->ignore();
        return;
    }
    event->accept();
}

void TCustomOrvaneGrid::mousePressEvent(QMouseEvent* event)
{
    TakeClickFocus();
    const QPoint p = event->position().toPoint();
    if (FRightClickSelect || event->button() == Qt::LeftButton) {
        TOrvaneGridCell* cell = ItemAt(p.x(), p.y());
        // A press beside the cells ends here, before OnMouseDown is called.
        if (!cell)
            return;
        SelectCell(cell);
        // From here on mouseMoveEvent stretches the selection, until the button is released.
        if (FMultiSelect)
            FMouseIsDown = true;
        // Also when the cell may not become current: the drag starts from where the user pressed.
        FSelection = TGridRect{cell->Col(), cell->Row(), cell->Col(), cell->Row()};
        Repaint();
    }
    // The host hears of the press last, when the current cell and the selection are already up to
    // date.
    if (OnMouseDown)
        OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
}

void TCustomOrvaneGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (!FMouseIsDown)
        return;
    const QPoint p = event->position().toPoint();
    const TOrvaneGridCell* cell = ItemAt(p.x(), p.y());
    if (!cell)
        return;
    const int c = cell->Col();
    const int r = cell->Row();
    // Over the fixed cells the selection keeps its last extent.
    if (c < FFixedCols || r < FFixedRows)
        return;
    // Reaching the last column or row that shows scrolls one further; heading left of or above the
    // anchor at the first one that shows scrolls back one.
    const TGridVisibleRange range = GetVisibleRange();
    // One move event scrolls by one column at most, so a longer scroll takes further mouse
    // movement at the edge.
    if (c >= range.LastCol && range.LastCol < FColumns - 1)
        SetLeftCol(FLeftCol + 1);
    else if (c <= FLeftCol && c < FCol && FLeftCol > FFixedCols)
        SetLeftCol(FLeftCol - 1);
    if (r >= range.LastRow && range.LastRow < FRows - 1)
        SetTopRow(FTopRow + 1);
    else if (r <= FTopRow && r < FRow && FTopRow > FFixedRows)
        SetTopRow(FTopRow - 1);
    // The anchor stays at the current cell while the other end follows the mouse. A drag to the
    // left or upwards leaves Left greater than Right or Top greater than Bottom, which PaintCells
    // sorts out.
    FSelection = TGridRect{FCol, FRow, c, r};
    // SetLeftCol and SetTopRow leave the bars as they are, so their new positions are written
    // here.
    UpdateScrollPos();
    Repaint();
}

void TCustomOrvaneGrid::mouseReleaseEvent(QMouseEvent*)
{
    // The selection stays as the drag left it; only the stretching ends.
    FMouseIsDown = false;
}

void TCustomOrvaneGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a press like the first.
    mousePressEvent(event);
    if (OnDblClick)
        OnDblClick(this);
}

void TCustomOrvaneGrid::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0 && event->angleDelta().x() != 0) {
        event->ignore(); // a sideways wheel says nothing about rows
        return;
    }
    MoveByWheel(event);
}

void TCustomOrvaneGrid::focusOutEvent(QFocusEvent* event)
{
    TOrvaneScrollControl::focusOutEvent(event);
    // The hint is a window of its own and would stay on the screen after the grid has lost the
    // focus.
    HideHint();
}

void TCustomOrvaneGrid::leaveEvent(QEvent* event)
{
    QAbstractScrollArea::leaveEvent(event);
    HideHint();
}

// ---- scroll bars -----------------------------------------------------------------------------------

void TCustomOrvaneGrid::UpdateScrollBars()
{
    if (!MayMeasureScrollBars())
        return;
    // A bar that appears resizes the client area, which comes back here.
    const TScrollBarWriting writing(*this);

    // The range runs over the scrolling columns; the page is the number of trailing columns that fit
    // beside the fixed ones, which is also how far the thumb can go.
    auto setBar = [](QScrollBar* bar, int first, int count, int page) {
        // With 10 columns, one of them fixed and the last four fitting, the page is 4 and the
        // range runs from 1 to 9 - 3 = 6. At 6 the columns 6 to 9 fill the view.
        const int last = count - 1;
        bar->setPageStep(page);
        // The inner max covers a last column too wide to fit, where the page is 0. The outer one
        // keeps the range from turning round when there is nothing to scroll.
        bar->setRange(first, std::max(first, last - std::max(page - 1, 0)));
    };
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) {
        int available = width() - 4;
        if (ScrollBarActive(Qt::Vertical))
            available -= ScrollBarExtent();
        // The fixed columns are on view at any scroll position, so their width is never free for
        // the others.
        for (int c = 0; c < FFixedCols; ++c)
            available -= GetColWidth(c);
        int sum = 0;
        // Stays in force when all scrolling columns fit. The page is then their full number, both
        // ends of the range are equal and the bar is not active.
        int firstNotFitting = FFixedCols - 1;
        // Counts from the end, because widths differ and the furthest scroll position depends on
        // what fits of the last columns.
        for (int c = FColumns - 1; c >= FFixedCols; --c) {
            if (sum + GetColWidth(c) > available) {
                firstNotFitting = c;
                break;
            }
            sum += GetColWidth(c);
        }
        setBar(horizontalScrollBar(), FFixedCols, FColumns, FColumns - firstNotFitting - 1);
    }
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) {
        // The rows are measured in the same way. With 80 pixels left beside the fixed rows and
        // heights of 20, the page is 4.
        int available = height() - 4;
        if (ScrollBarActive(Qt::Horizontal))
            available -= ScrollBarExtent();
        for (int r = 0; r < FFixedRows; ++r)
            available -= GetRowHeight(r);
        int sum = 0;
        int firstNotFitting = FFixedRows - 1;
        for (int r = FRows - 1; r >= FFixedRows; --r) {
            // A row that would fit only in part is not counted, so the last row can be scrolled
            // fully into view.
            if (sum + GetRowHeight(r) > available) {
                firstNotFitting = r;
                break;
            }
            sum += GetRowHeight(r);
        }
        setBar(verticalScrollBar(), FFixedRows, FRows, FRows - firstNotFitting - 1);
    }
    UpdateScrollPos();
}

void TCustomOrvaneGrid::UpdateScrollPos()
{
    // The bars clamp what they are given; the grid keeps its own LeftCol and TopRow.
    const TScrollBarWriting writing(*this);
    if ((FScrollBars == ssHorizontal || FScrollBars == ssBoth) && horizontalScrollBar()->value() != FLeftCol)
        horizontalScrollBar()->setValue(FLeftCol);
    if ((FScrollBars == ssVertical || FScrollBars == ssBoth) && verticalScrollBar()->value() != FTopRow)
        verticalScrollBar()->setValue(FTopRow);
}

void TCustomOrvaneGrid::scrollContentsBy(int dx, int dy)
{
    // The bars step by whole cells; where the user moved one, its value is the first scrolling cell.
    if (WritingScrollBars())
        return;
    // The distances only tell which bar has moved; the new position is read from the bar. Nothing
    // is shifted on the screen, since the setters repaint the grid.
    if (dx != 0)
        SetLeftCol(horizontalScrollBar()->value());
    if (dy != 0)
        SetTopRow(verticalScrollBar()->value());
}

// ---- painting --------------------------------------------------------------------------------------

void TCustomOrvaneGrid::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0 || !isVisible())
        return;
    // The whole view is drawn in memory and copied in one go, which keeps half-painted cells off
    // the screen.
    PaintOffScreen();
    QPainter screen(viewport());
    screen.drawImage(0, 0, BmpOffScreen);
}

const QImage& TCustomOrvaneGrid::PaintOffScreen()
{
    const QSize size = viewport()->size();
    // The image is kept between paints and made anew only when the size of the view changes.
    if (BmpOffScreen.size() != size)
        BmpOffScreen = QImage(size, QImage::Format_RGB32);
    BmpOffScreen.fill(TableColor(clWindow));
    // A painter cannot work on an image without pixels, so this comes before one is opened.
    if (size.isEmpty())
        return BmpOffScreen;
    QPainter canvas(&BmpOffScreen);
    canvas.setFont(font());
    canvas.setBrush(Qt::NoBrush);
    PaintCells(canvas, FBorderWidth, FBorderWidth, size.width() - 2 * FBorderWidth, size.height() - 2 * FBorderWidth);
    return BmpOffScreen;
}

void TCustomOrvaneGrid::PaintCells(QPainter& Canvas, int, int, int, int)
{
    // A drag to the left or upwards leaves the ends in reverse order, and the rectangle below
    // needs them ascending.
    const int selLeft = std::min(FSelection.Left, FSelection.Right);
    const int selRight = std::max(FSelection.Left, FSelection.Right);
    const int selTop = std::min(FSelection.Top, FSelection.Bottom);
    const int selBottom = std::max(FSelection.Top, FSelection.Bottom);
    const TGridVisibleRange range = GetVisibleRange();
    Canvas.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));

    // CellRect takes the column first, DrawCell the row first.
    auto paint = [&](int c, int r) { DrawCell(Canvas, CellRect(c, r), r, c); };
    for (int r = 0; r <= range.LastFixedRow; ++r) {
        for (int c = 0; c <= range.LastFixedCol; ++c)
            paint(c, r);
        for (int c = FLeftCol; c <= range.LastCol; ++c)
            paint(c, r);
    }
    for (int r = FTopRow; r <= range.LastRow; ++r)
        for (int c = 0; c <= range.LastFixedCol; ++c)
            paint(c, r);
    for (int r = FTopRow; r <= range.LastRow; ++r)
        for (int c = FLeftCol; c <= range.LastCol; ++c)
            paint(c, r);

    if (!FDrawSelection)
        return;
    // The shadow never covers the fixed cells: it starts at the first scrolling column and row shown.
    int left = ColLeft(selLeft);
    int top = RowTop(selTop);
    const int right = ColLeft(selRight) + GetColWidth(selRight);
    const int bottom = RowTop(selBottom) + GetRowHeight(selBottom);
    // A selection that begins in a scrolled-out column has its start under the fixed columns or
    // left of the view, and is cut to the visible part here.
    left = std::max(left, ColLeft(FLeftCol));
    top = std::max(top, RowTop(FTopRow));
    // True when the whole selection has been scrolled out, and then there is nothing to shade.
    if (right <= left || bottom <= top)
        return;
    // Only a raster device can combine the pattern with what is painted already; a printer gets none.
    if (!Canvas.paintEngine() || !Canvas.paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
        return;
    // Without the restore below, the combining mode would stay on the painter and spoil whatever
    // is drawn next.
    Canvas.save();
    Canvas.setPen(Qt::NoPen);
    Canvas.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    Canvas.fillRect(QRect(left, top, right - left, bottom - top), ShadowBrush);
    Canvas.restore();
}

void TCustomOrvaneGrid::DrawCell(QPainter& Canvas, const TTableRect& Rect, int ARow, int ACol)
{
    // Item texts leave the pen in their own colour, so each cell starts again with the black one.
    Canvas.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
    TOrvaneGridCell* cell = GetCell(ACol, ARow);
    if (!cell)
        return;
    // Has to come before the background is chosen, because an override may change the cell's
    // colour.
    UpdateCellInformation(cell);
    const TTableRect& R = Rect;
    // The selected cell takes the lightened highlight; the stored SelectionColor is the host's to read.
    const QColor background = IsCellSelected(cell) ? ColorToQColor(GridSelectionColor()) : TableColor(cell->Color);
    Canvas.fillRect(TableRectToQRect(R), background);

    // Fills the half below the diagonal from the top right to the bottom left corner. The corners
    // lie one pixel inside, since the right and bottom edges belong to the neighbours.
    if (cell->ShowBottomRightColor)
        FillCellPolygon(
            Canvas, TableColor(cell->BottomRightColor),
            QPolygon({QPoint(R.Right - 1, R.Top), QPoint(R.Left, R.Bottom - 1), QPoint(R.Right - 1, R.Bottom - 1)}));
    if (cell->Indicator)
        DrawCellIndicator(Canvas, R);
    if (cell->Indicator2)
        FillCellPolygon(Canvas, ColorToQColor(GridIndicator2Orange),
                        QPolygon({QPoint(R.Left, R.Top), QPoint(R.Left + 4, R.Top), QPoint(R.Left, R.Top + 4)}));
    if (cell->Indicator3)
        FillCellPolygon(Canvas, ColorToQColor(GridFuchsia),
                        QPolygon({QPoint(R.Right - 6, R.Bottom - 2), QPoint(R.Right - 2, R.Bottom - 2),
                                  QPoint(R.Right - 2, R.Bottom - 6)}));

    Canvas.setBrush(Qt::NoBrush);
    for (const TOrvaneGridCellItem* item : cell->Items)
        DrawItem(Canvas, R, item);
    // The frames come last, so that neither the background nor an image can cover them.
    DrawFrames(Canvas, R, cell, ColorToQColor(GridFrameGrey));
}

void TCustomOrvaneGrid::DrawItem(QPainter& Canvas, const TTableRect& R, const TOrvaneGridCellItem* Item)
{
    if (!Item->Text.isEmpty())
        DrawItemText(Canvas, R, Item);
    // An image is painted after the text and lies over it where the two meet. An index of -1
    // stands for no image.
    if (!FImages || Item->ImageIndex == -1)
        return;
    // Images sit on the unshrunk cell; the half alignments keep them at the left and top edges.
    const int w = FImages->Width();
    const int h = FImages->Height();
    const QPoint at = PlaceCellImage(R, Item->HorizontalAlignment, Item->VerticalAlignment, w, h, 0);
    FImages->Draw(Canvas, at.x(), at.y(), Item->ImageIndex);
}

void TCustomOrvaneGrid::DrawItemText(QPainter& Canvas, const TTableRect& R, const TOrvaneGridCellItem* Item)
{
    QFont font = Canvas.font();
    // The canvas still has the font of the item drawn before, so size and weight are set each
    // time.
    font.setPointSize(Item->FontSize);
    font.setBold(Item->FontBold);
    Canvas.setFont(font);
    Canvas.setPen(TableColor(Item->FontColor));
    // Qt breaks lines at "\n" alone; a stray carriage return would show as a glyph.
    QString text = Item->Text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));

    if (Item->FontRotation != 0) {
        // Rotated text is written in regular weight from near the cell's top left; at 2700 it runs top
        // to bottom with its glyphs left of x, so x leaves one text height of room.
        QFont rotated = font;
        rotated.setBold(false);
        rotated.setItalic(false);
        rotated.setUnderline(false);
        rotated.setStrikeOut(false);
        const int x = R.Left + QFontMetrics(font, Canvas.device()).height();
        DrawRotatedCellText(Canvas, x, R.Top + 2, rotated, Item->FontRotation, text);
        // Rotated text leaves here, so the item's alignment and word wrap have no effect on it.
        return;
    }

    // Without MultiLine, Qt takes line breaks as spaces and keeps the text on one line.
    const int wrap = Item->MultiLine ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine);
    // One pixel on each side stays free, so that text does not run into the frame.
    TTableRect TR{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
    const QFontMetrics fm(font, Canvas.device());
    // Measures the wrapped text at the cell's real width in a rectangle far taller than needed, so
    // the height is not limited by the cell. The max keeps the width from going negative in a cell
    // narrower than two pixels.
    const int h =
        fm.boundingRect(QRect(TR.Left, TR.Top, std::max(TR.Width(), 0), 100000), wrap | Qt::AlignLeft, text).height();
    const int align = PlaceCellText(TR, Item->HorizontalAlignment, Item->VerticalAlignment, h);
    Canvas.drawText(TableRectToQRect(TR), align | wrap, text);
}

void TCustomOrvaneGrid::DrawFrames(QPainter& Canvas, const TTableRect& R, const TOrvaneGridCell* Cell,
                                   const QColor& Colour)
{
    DrawCellFrames(Canvas, R, *Cell, Colour, false);
}
