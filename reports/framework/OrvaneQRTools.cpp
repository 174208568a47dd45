/*
 * Converts layout measures and puts text, pictures and border lines on a report canvas. Pictures
 * from a QImage or an image list pass through ProportionalRect and are stretched by
 * DrawBitmapScaled, while a TReportPicture draws itself into the same kind of box. TQROrvaneFrame
 * prepares each visible line with SetReportPen, which replaces the canvas pen and leaves it
 * replaced, so a caller that needs its former pen has to keep a copy.
 */
#include "reports/framework/OrvaneQRTools.h"

#include "platform/report/Canvas.h"
#include "platform/report/Picture.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/SysUtils.h"

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <limits>

namespace {

int ScaledToInt32(double value)
{
    // The rounded value stays in 64 bits until the range test; narrowed first, an oversized value
    // would already have lost the bits the test looks at.
    const int64_t rounded = Round(value);
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max())
        throw ERangeError(QStringLiteral("Range check error"));
    return int(rounded);
}

} // namespace

int ScaleToScreenDpi(int pixels)
{
    // The product is formed in double, so a large pixel count cannot overflow an int on the way:
    // at 144 per inch, 10 becomes 15.
    return ScaledToInt32(double(pixels) * ScreenPixelsPerInch() / 96.0);
}

int ScaleFromScreenDpi(int pixels)
{
    return ScaledToInt32(double(pixels) * 96.0 / ScreenPixelsPerInch());
}

double PixelsToMM(int pixels)
{
    return pixels / 96.0 * 25.4;
}

void DrawTextShrinkToFit(TCanvas& canvas, const QString& text, const QRect& r, int flags)
{
    if (text.isEmpty())
        return;
    const QFont remembered = canvas.Font;
    bool lowered = false;
    // The condition looks at the size after the next step: 10 points can go down to 4, but 4.5
    // stays, because 3.5 would be under the minimum.
    while (canvas.TextWidth(text) > r.width() && canvas.Font.pointSizeF() - 1 >= ShrinkToFitMinimumPointSize) {
        canvas.Font.setPointSizeF(canvas.Font.pointSizeF() - 1);
        lowered = true;
    }
    canvas.TextRect(r, text, flags);
    if (lowered)
        canvas.Font = remembered;
}

void SetReportPen(const TQRPrinter* printer, TCanvas& canvas, int style, int width)
{
    // Read before the pen is replaced below, since both new pens take their colour from it.
    const QColor color = canvas.Pen.color();
    if (!color.isValid() || color.spec() != QColor::Rgb)
        throw ERangeError(QStringLiteral("Range check error"));
    int deviceWidth = width;
    if (width < 0)
        deviceWidth = -width;
    else if (printer)
        deviceWidth = printer->XSize(width);
    if (style == psSolid) {
        canvas.Pen = QPen(QBrush(color), deviceWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    } else if (style == psDash) {
        const int dash = printer ? printer->XSize(2) : 2;
        QPen pen(QBrush(color), deviceWidth, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
        // Qt counts dashes in pen widths; a zero-width pen counts them in pixels.
        const double unit = deviceWidth > 0 ? deviceWidth : 1;
        // With dashes of 6 pixels and a pen 4 wide the pattern is 1.5 on and 1.5 off, which Qt
        // multiplies back to 6 pixels; the flat caps keep the gaps from being filled.
        pen.setDashPattern({dash / unit, dash / unit});
        canvas.Pen = pen;
    }
}

void DrawBitmapScaled(TCanvas& canvas, const QRect& dest, const QImage& bitmap, const QRect& source)
{
    canvas.StretchImage(dest, bitmap, source);
}

void DrawPictureProportional(TCanvas& canvas, const QImage& picture, int x, int y, int w, int h)
{
    const QRect target = ProportionalRect(picture.width(), picture.height(), x, y, w, h);
    if (target.isEmpty())
        return;
    DrawBitmapScaled(canvas, target, picture, picture.rect());
}

void DrawPictureProportional(TCanvas& canvas, const TReportPicture& picture, int x, int y, int w, int h)
{
    const QRect target = picture.IsEmpty() ? QRect() : ProportionalRect(picture.Width(), picture.Height(), x, y, w, h);
    if (!target.isEmpty())
        picture.StretchDraw(canvas, target);
}

void DrawImageListImage(TCanvas& canvas, const TImageList* images, int index, const QRect& r)
{
    if (!images)
        return;
    QImage bitmap(images->Width(), images->Height(), QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the bitmap is read for drawing.
        QPainter painter(&bitmap);
        images->Draw(painter, 0, 0, index);
    }
    DrawPictureProportional(canvas, bitmap, r.x(), r.y(), r.width(), r.height());
}

void DrawRotatedText(TCanvas& canvas, const QString& text, const QRect& r)
{
    const double h = canvas.TextHeight(QStringLiteral("0"));
    // Turned clockwise by a quarter, the text's top faces right: its cell lies left of the origin.
    canvas.TextOutRotated(r.x() + 2 * h, r.y() + 2, text, 90);
}

TQROrvaneFrame::TQROrvaneFrame(TQRPrintable* parent)
    : FParent(parent), FRight(std::make_unique<TQROrvaneLine>()), FBottom(std::make_unique<TQROrvaneLine>()),
      FTop(std::make_unique<TQROrvaneLine>()), FLeft(std::make_unique<TQROrvaneLine>())
{
}

TQROrvaneFrame::~TQROrvaneFrame() = default;

void TQROrvaneFrame::PaintToCanvas(const TQRPrinter* printer, TCanvas& canvas, const QRect& r) const
{
    // For r at (10, 20), 100 wide and 50 high, right is 110 and bottom 70, one more than QRect's
    // own right() and bottom().
    const int left = r.x();
    const int top = r.y();
    const int right = r.x() + r.width();
    const int bottom = r.y() + r.height();
    canvas.MoveTo(left, top);
    if (FTop->Width() != 0) {
        SetReportPen(printer, canvas, FTop->Style(), FTop->Width());
        canvas.LineTo(right - 1, top);
    }
    canvas.MoveTo(right, top);
    if (FRight->Width() != 0) {
        SetReportPen(printer, canvas, FRight->Style(), FRight->Width());
        canvas.LineTo(right, bottom - 1);
    }
    canvas.MoveTo(right, bottom);
    if (FBottom->Width() != 0) {
        SetReportPen(printer, canvas, FBottom->Style(), FBottom->Width());
        canvas.LineTo(left, bottom);
    }
    canvas.MoveTo(left, bottom - 1);
    if (FLeft->Width() != 0) {
        SetReportPen(printer, canvas, FLeft->Style(), FLeft->Width());
        canvas.LineTo(left, top);
    }
}
