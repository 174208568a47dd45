#pragma once
// What the owner-drawn table and the owner-drawn grid have in common as scrolling controls: the scroll
// and border styles, the border width, the selection colour and picture list, the update bracket with
// its change event, the frame drawn round a cell and the text placed in one. How each scrolls (by pixels
// or by whole cells), moves its current cell and paints stays its own.
#include "controls/OrvaneTableCells.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <functional>

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
// Scoped, so that the window and printer enumerations of other units may use the same short names.
enum class TTableBorderStyle { None, Single };

// A plain rectangle with an exclusive right and bottom edge, as the table's arithmetic counts them.
struct TTableRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

using TTableNotifyEvent = std::function<void(QWidget* Sender)>;
using TTableMouseEvent =
    std::function<void(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;

// The scroll bars a scroll style allows (shown as needed) and the frame of a border style, on any of our
// scrolling controls.
void ApplyScrollStyle(QAbstractScrollArea* area, TScrollStyle style);
void ApplyBorderStyle(QAbstractScrollArea* area, TTableBorderStyle style);
// The same rectangle as Qt counts it.
QRect TableRectToQRect(const TTableRect& r);
// The pen of a cell's frame line. Lines end before their end point (flat caps), as the cell arithmetic
// counts them; the user style (a row of dots) is known to bottom frames only.
QPen TableFramePen(TPenStyle style, const QColor& colour, bool bottomFrame);

// The frame lines a cell asks for, each in its own style, in the given colour. On paper (printShift 1)
// the lines lie one pixel further up and left, as the printer's recording counts them. dottedBottom lets
// the bottom line take the user style's row of dots.
template <class Cell>
void DrawCellFrames(QPainter& Canvas, const TTableRect& R, const Cell& cell, const QColor& colour, bool dottedBottom,
                    int printShift = 0)
{
    const auto vertical = [&](int x) { Canvas.drawLine(x, R.Top - printShift, x, R.Bottom - printShift); };
    const auto horizontal = [&](int y) { Canvas.drawLine(R.Left - printShift, y, R.Right - printShift, y); };
    if (cell.FrameLeft) {
        Canvas.setPen(TableFramePen(cell.LeftPenStyle, colour, false));
        vertical(R.Left);
    }
    if (cell.FrameRight) {
        Canvas.setPen(TableFramePen(cell.RightPenStyle, colour, false));
        vertical(R.Right - 1);
    }
    if (cell.FrameTop) {
        Canvas.setPen(TableFramePen(cell.TopPenStyle, colour, false));
        horizontal(R.Top);
    }
    if (cell.FrameBottom) {
        Canvas.setPen(TableFramePen(cell.BottomPenStyle, colour, dottedBottom));
        horizontal(R.Bottom - 1);
    }
    Canvas.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
}

// Places a text of the given height in TR by the item's alignments (the half alignments centre it in
// that half of the cell); returns the Qt alignment to write it with.
int PlaceCellText(TTableRect& TR, THorizontalAlignment horizontal, TVerticalAlignment vertical, int textHeight);
// Writes a rotated text (tenths of a degree, counter-clockwise) with its top left corner at x, y.
void DrawRotatedCellText(QPainter& Canvas, int x, int y, const QFont& font, int rotation, const QString& text);
// Where a picture of w by h goes in R by the item's alignments; inset keeps it that far off the edges it
// leans on (the right edge one pixel further).
QPoint PlaceCellImage(const TTableRect& R, THorizontalAlignment horizontal, TVerticalAlignment vertical, int w, int h,
                      int inset);
// The red mark in a cell's upper-right corner.
void DrawCellIndicator(QPainter& Canvas, const TTableRect& R, const QColor& colour = Qt::red);
// A filled polygon with a one-pixel outline of the same colour.
void FillCellPolygon(QPainter& Canvas, const QColor& colour, const QPolygon& polygon);

class TOrvaneScrollControl : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit TOrvaneScrollControl(QWidget* AOwner, TColor selectionColor);
    ~TOrvaneScrollControl() override;

    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int Value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    TTableBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TTableBorderStyle Value);
    TColor SelectionColor() const { return FSelectionColor; }
    void SetSelectionColor(TColor Value);
    TImageList* Images() const { return FImages; }
    void SetImages(TImageList* Value);

    void BeginUpdate() { ++FUpdateCount; }
    int UpdateCount() const { return FUpdateCount; }
    // Fires OnChange outside an update.
    void Change();

    TTableNotifyEvent OnChange;
    TTableMouseEvent OnMouseDown;

  protected:
    // The current cell's steps, by the arrow keys and the wheel.
    virtual void MoveUp() = 0;
    virtual void MoveDown() = 0;
    virtual void MoveLeft() = 0;
    virtual void MoveRight() = 0;
    // Steps for an arrow key; false for any other key.
    bool MoveByArrowKey(int key);
    // A step down for a wheel turned towards the user, else up.
    void MoveByWheel(QWheelEvent* event);

    // True while the control writes its scroll bars, so that neither a bar appearing nor the bars' own
    // value signals come back into it.
    bool WritingScrollBars() const { return FWritingScrollBars; }
    // Holds WritingScrollBars for its lifetime, then gives back what it was; cleared on every way out.
    class TScrollBarWriting {
      public:
        explicit TScrollBarWriting(TOrvaneScrollControl& control)
            : FFlag(control.FWritingScrollBars), FSaved(control.FWritingScrollBars)
        {
            FFlag = true;
        }
        ~TScrollBarWriting() { FFlag = FSaved; }
        TScrollBarWriting(const TScrollBarWriting&) = delete;
        TScrollBarWriting& operator=(const TScrollBarWriting&) = delete;

      private:
        bool& FFlag;
        bool FSaved;
    };
    // Whether the scroll style lets the control measure its bars now: not while it writes them, nor
    // while it is hidden.
    bool MayMeasureScrollBars() const { return FScrollBars != ssNone && !FWritingScrollBars && isVisible(); }

    // Measures the scroll bars again: after a resize and when the control shows.
    virtual void FitScrollBars() = 0;
    // Views repaint after changing cells: nothing repaints by itself.
    void Repaint();
    // A press takes the focus where the control takes it by click.
    void TakeClickFocus();

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    int FBorderWidth = 5;
    TScrollStyle FScrollBars = ssBoth;
    TTableBorderStyle FBorderStyle = TTableBorderStyle::Single;
    TColor FSelectionColor;
    TImageList* FImages = nullptr; // not owned
    int FUpdateCount = 0;

  private:
    bool FWritingScrollBars = false;
};
