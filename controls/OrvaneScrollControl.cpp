/*
 * Gives a scrollable, self-painted control its shared behaviour, and adds free helpers that place
 * and draw the contents of table cells. Changes to the look end in Repaint, which only schedules
 * painting of the viewport; a resize or show first refits the scroll bars. Arrow keys and wheel
 * steps are both turned into the four Move methods, so cursor rules belong there. The helpers keep
 * no state of their own: they work on the rectangle, painter or scroll area passed in, and some
 * change it for the caller.
 */
#include "controls/OrvaneScrollControl.h"

#include <QFocusEvent>
#include <QPolygon>
#include <QWheelEvent>

TOrvaneScrollControl::TOrvaneScrollControl(QWidget* AOwner, TColor selectionColor)
    : QAbstractScrollArea(AOwner), FSelectionColor(selectionColor)
{
    resize(100, 100);
    setFocusPolicy(Qt::StrongFocus);
    // The whole client area is painted from an off-screen picture, so nothing needs erasing first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

TOrvaneScrollControl::~TOrvaneScrollControl() = default;

void TOrvaneScrollControl::SetBorderWidth(int Value)
{
    FBorderWidth = Value;
    Repaint();
}

void TOrvaneScrollControl::SetScrollBars(TScrollStyle Value)
{
    if (Value == FScrollBars)
        return;
    FScrollBars = Value;
    ApplyScrollStyle(this, FScrollBars);
}

void TOrvaneScrollControl::SetBorderStyle(TTableBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    ApplyBorderStyle(this, Value);
}

void TOrvaneScrollControl::SetSelectionColor(TColor Value)
{
    FSelectionColor = Value;
    Repaint();
}

void TOrvaneScrollControl::SetImages(TImageList* Value)
{
    FImages = Value;
    Repaint();
}

// Calls the handler only outside an update. A change made while FUpdateCount is above zero is
// dropped here, not queued, so whoever ends the update has to report it.
void TOrvaneScrollControl::Change()
{
    if (OnChange && FUpdateCount <= 0)
        OnChange(this);
}

// The update must go to the viewport, because a scroll area's contents are painted there and not
// on the outer widget. Qt merges several requests into one paint event, so calling this repeatedly
// is cheap.
void TOrvaneScrollControl::Repaint()
{
    viewport()->update();
}

void TOrvaneScrollControl::TakeClickFocus()
{
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
}

void TOrvaneScrollControl::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    FitScrollBars();
    Repaint();
}

void TOrvaneScrollControl::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    FitScrollBars();
}

void TOrvaneScrollControl::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    Repaint();
}

void TOrvaneScrollControl::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    Repaint();
}

// Returns true only for the four arrow keys, so the caller can tell whether the key still needs
// handling.
bool TOrvaneScrollControl::MoveByArrowKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
        MoveLeft();
        return true;
    case Qt::Key_Right:
        MoveRight();
        return true;
    case Qt::Key_Up:
        MoveUp();
        return true;
    case Qt::Key_Down:
        MoveDown();
        return true;
    default:
        return false;
    }
}

// One wheel event moves one step whatever its size: a delta of 120 and one of 240 both move up
// once. Accepting the event keeps it from also scrolling a parent widget.
void TOrvaneScrollControl::MoveByWheel(QWheelEvent* event)
{
    if (event->angleDelta().y() <= 0)
        MoveDown();
    else
        MoveUp();
    event->accept();
}

// Returns the top left corner for a picture of w by h. The inset counts only at the right, top and
// bottom edges; centring ignores it, and other horizontal alignments start at R.Left. With Left 0,
// Right 100, w 16 and inset 2, right alignment gives x = 81.
QPoint PlaceCellImage(const TTableRect& R, THorizontalAlignment horizontal, TVerticalAlignment vertical, int w, int h,
                      int inset)
{
    int x = R.Left;
    if (horizontal == haRight)
        x = R.Right - w - 1 - inset;
    else if (horizontal == haCenter)
        x = R.Left + (R.Width() - w) / 2;
    int y = R.Top;
    if (vertical == vaTop)
        y = R.Top + inset;
    else if (vertical == vaBottom)
        y = R.Bottom - h - inset;
    else if (vertical == vaCenter)
        y = R.Top + (R.Height() - h) / 2;
    return QPoint(x, y);
}

// Vertical placement is done by moving TR.Top, which is why every returned flag set says AlignTop.
// A text of 20 centred in a height of 30 moves Top down by 5; a text taller than the cell moves it
// above the cell. TR is changed for the caller, so pass a copy if the full cell is needed later.
int PlaceCellText(TTableRect& TR, THorizontalAlignment horizontal, TVerticalAlignment vertical, int textHeight)
{
    if (vertical == vaBottom)
        TR.Top = TR.Bottom - textHeight;
    else if (vertical == vaCenter)
        TR.Top += (TR.Height() - textHeight) / 2;
    switch (horizontal) {
    case haRight:
        return Qt::AlignTop | Qt::AlignRight;
    case haCenter:
        return Qt::AlignTop | Qt::AlignHCenter;
    // The half alignments cut TR to one half and centre the text within it.
    case haLeftHalf:
        TR.Right = TR.Left + TR.Width() / 2;
        return Qt::AlignTop | Qt::AlignHCenter;
    case haRightHalf:
        TR.Left = TR.Right - TR.Width() / 2;
        return Qt::AlignTop | Qt::AlignHCenter;
    case haLeft:
        break;
    }
    return Qt::AlignTop | Qt::AlignLeft;
}

// The rotation is in tenths of a degree: 900 becomes -90 for Qt, whose positive angles turn
// clockwise, so the text reads upwards. Save and restore keep the shift and turn from reaching
// later drawing.
void DrawRotatedCellText(QPainter& Canvas, int x, int y, const QFont& font, int rotation, const QString& text)
{
    Canvas.save();
    Canvas.setFont(font);
    Canvas.translate(x, y);
    // The angle counts counter-clockwise; the start point is the top left corner of the text.
    Canvas.rotate(-rotation / 10.0);
    // drawText takes a baseline position, so the ascent moves the text down to make the origin its
    // top. The metrics are taken for the painter's device, since a printer's resolution differs
    // from the screen's.
    Canvas.drawText(QPoint(0, QFontMetrics(font, Canvas.device()).ascent()), text);
    Canvas.restore();
}

// Leaves its pen and brush set on the painter, so later drawing has to choose its own.
void FillCellPolygon(QPainter& Canvas, const QColor& colour, const QPolygon& polygon)
{
    Canvas.setPen(QPen(colour, 1, Qt::SolidLine, Qt::FlatCap));
    Canvas.setBrush(colour);
    Canvas.drawPolygon(polygon);
}

// Draws a small triangle in the top right corner: with Right 100 and Top 20 its points are
// (94,20), (98,20) and (98,24).
void DrawCellIndicator(QPainter& Canvas, const TTableRect& R, const QColor& colour)
{
    FillCellPolygon(Canvas, colour,
                    QPolygon({QPoint(R.Right - 6, R.Top), QPoint(R.Right - 2, R.Top), QPoint(R.Right - 2, R.Top + 4)}));
}
QRect TableRectToQRect(const TTableRect& r)
{
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

QPen TableFramePen(TPenStyle style, const QColor& colour, bool bottomFrame)
{
    // Dash patterns count in pen widths, here one pixel. The flat cap matters: Qt's default square
    // cap would lengthen each dash and close the one-pixel gaps of psAlternate.
    QPen pen(colour, 1, Qt::SolidLine, Qt::FlatCap);
    switch (style) {
    case psDash:
        pen.setStyle(Qt::DashLine);
        break;
    case psDot:
        pen.setStyle(Qt::DotLine);
        break;
    case psDashDot:
        pen.setStyle(Qt::DashDotLine);
        break;
    case psDashDotDot:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    case psClear:
        pen.setStyle(Qt::NoPen);
        break;
    case psAlternate:
        pen.setDashPattern({1, 1});
        break;
    case psUserStyle:
        // Only the bottom frame knows this style: a row of dots, three pen widths apart.
        if (bottomFrame) {
            // A dash of length zero is visible only through its round cap.
            pen.setCapStyle(Qt::RoundCap);
            pen.setDashPattern({0, 3});
        }
        break;
    case psSolid:
    case psInsideFrame:
        break;
    }
    return pen;
}

void ApplyScrollStyle(QAbstractScrollArea* area, TScrollStyle style)
{
    const bool horizontal = style == ssHorizontal || style == ssBoth;
    const bool vertical = style == ssVertical || style == ssBoth;
    area->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void ApplyBorderStyle(QAbstractScrollArea* area, TTableBorderStyle style)
{
    area->setFrameStyle(style == TTableBorderStyle::Single ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
}
