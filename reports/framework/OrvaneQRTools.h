#pragma once
// The drawing toolbox of the program's own report cells: converting between layout pixels (96 per inch),
// screen pixels and millimetres; pens whose width and dashes look the same on screen and on printers of any
// resolution; fitting text and pictures into a box; and four separately styled border lines.
#include "platform/ui/Graphics.h"

#include <QRect>
#include <QString>
#include <memory>

class QImage;
class TCanvas;
class TQRPrinter;
class TQRPrintable;
class TReportPicture;

// Layout pixels at 96 per inch to screen pixels and back, rounded half to even; ERangeError beyond 32 bits.
int ScaleToScreenDpi(int pixels);
int ScaleFromScreenDpi(int pixels);
// Layout pixels in millimetres, not rounded.
double PixelsToMM(int pixels);

// The smallest size DrawTextShrinkToFit lowers a font to: a text that is still too wide there runs on.
constexpr double ShrinkToFitMinimumPointSize = 4;
// Draws text into r with the text flags, lowering the canvas font a point at a time while the text is
// wider than r; the font is set back afterwards. An empty text draws nothing.
void DrawTextShrinkToFit(TCanvas& canvas, const QString& text, const QRect& r, int flags);

// Replaces the canvas pen, keeping its colour: style 0 solid (square ends, mitred joins), 1 dashed with
// 2-on/2-off dashes; other styles leave the pen. With a printer, width and dashes are tenths of a millimetre
// converted to printer pixels; without one, pixels. A negative width is always its absolute value in
// pixels. ERangeError when the pen has no RGB colour.
void SetReportPen(const TQRPrinter* printer, TCanvas& canvas, int style, int width);

// Stretches the source part of the bitmap onto dest.
void DrawBitmapScaled(TCanvas& canvas, const QRect& dest, const QImage& bitmap, const QRect& source);
// Draws the picture into the box (x, y, w, h) as large as fits, aspect ratio kept, centred; a picture
// without width or height draws nothing.
void DrawPictureProportional(TCanvas& canvas, const QImage& picture, int x, int y, int w, int h);
void DrawPictureProportional(TCanvas& canvas, const TReportPicture& picture, int x, int y, int w, int h);
// Draws one image of the list proportionally into r; nothing without a list.
void DrawImageListImage(TCanvas& canvas, const TImageList* images, int index, const QRect& r);
// Writes text running downward (turned by 270 degrees), its origin two text heights right of r's left edge
// and 2 pixels below its top; nothing is clipped.
void DrawRotatedText(TCanvas& canvas, const QString& text, const QRect& r);

// One border line: width in tenths of a millimetre on paper (pixels on screen), 0 draws nothing. The
// colour is kept with the line; the frame draws with the canvas's pen colour.
class TQROrvaneLine {
  public:
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }
    TPenStyle Style() const { return FPenStyle; }
    void SetStyle(TPenStyle style) { FPenStyle = style; }
    int Width() const { return FWidth; }
    void SetWidth(int width) { FWidth = width; }

  private:
    int FWidth = 0;
    TColor FColor = RGB(0, 0, 0);
    TPenStyle FPenStyle = psSolid;
};

// Four border lines around a printable.
class TQROrvaneFrame {
  public:
    explicit TQROrvaneFrame(TQRPrintable* parent = nullptr);
    ~TQROrvaneFrame();

    TQRPrintable* Parent() const { return FParent; }
    TQROrvaneLine& Left() { return *FLeft; }
    TQROrvaneLine& Right() { return *FRight; }
    TQROrvaneLine& Top() { return *FTop; }
    TQROrvaneLine& Bottom() { return *FBottom; }
    const TQROrvaneLine& Left() const { return *FLeft; }
    const TQROrvaneLine& Right() const { return *FRight; }
    const TQROrvaneLine& Top() const { return *FTop; }
    const TQROrvaneLine& Bottom() const { return *FBottom; }
    void SetLeft(const TQROrvaneLine& line) { *FLeft = line; }
    void SetRight(const TQROrvaneLine& line) { *FRight = line; }
    void SetTop(const TQROrvaneLine& line) { *FTop = line; }
    void SetBottom(const TQROrvaneLine& line) { *FBottom = line; }

    // Draws top, right, bottom and left line around r (right edge x + width, bottom edge y + height);
    // the pen position moves also for lines of width 0.
    void PaintToCanvas(const TQRPrinter* printer, TCanvas& canvas, const QRect& r) const;

  private:
    TQRPrintable* FParent;
    std::unique_ptr<TQROrvaneLine> FRight;
    std::unique_ptr<TQROrvaneLine> FBottom;
    std::unique_ptr<TQROrvaneLine> FTop;
    std::unique_ptr<TQROrvaneLine> FLeft;
};
