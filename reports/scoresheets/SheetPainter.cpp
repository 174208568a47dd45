/*
 * Draws sheet elements given in tenths of a millimetre on the report printer's canvas, shifted by
 * the band offset and the sheet's own position. Pen, brush and font are canvas state: a setter
 * holds for what is drawn after it until the next one, so callers set them first.
 */
#include "reports/scoresheets/SheetPainter.h"

#include "platform/rtl/SysUtils.h"
#include "platform/ui/Graphics.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/scoresheets/QRTelFormulier.h"

#include <QPen>

TSheetPainter::TSheetPainter(const TQRTelFormulier& sheet, double ofsX, double ofsY)
    : Printer(sheet.QRPrinter()), Canvas(sheet.QRPrinter().Canvas()), FSheet(sheet),
      FOrgX(ofsX + double(Round(sheet.Left))), FOrgY(ofsY + double(Round(sheet.Top)))
{
    // Starts each sheet from a known state, so no font, pen or brush of an earlier drawing shows
    // through. SetFont later changes only size and weight; the family stays the sheet's.
    Canvas.Font = FSheet.Font;
    Canvas.FontColor = Qt::black;
    Canvas.Pen = QPen(Qt::black);
    ClearBrush();
}

QRectF TSheetPainter::Box(double x1, double y1, double x2, double y2) const
{
    return QRectF(QPointF(X(x1), Y(y1)), QPointF(X(x2), Y(y2)));
}

void TSheetPainter::SetFont(double points, bool bold)
{
    Canvas.Font.setPointSizeF(points);
    Canvas.Font.setBold(bold);
}

void TSheetPainter::SetPen(int tenths)
{
    Canvas.Pen.setColor(Qt::black);
    SetReportPen(&Printer, Canvas, psSolid, tenths);
}

void TSheetPainter::SetDottedPen()
{
    // Changes only the style and keeps width and colour. SetPen asks for a solid line, so it has
    // to be called before this, not after.
    Canvas.Pen.setStyle(Qt::DotLine);
}

void TSheetPainter::ClearBrush()
{
    Canvas.Brush = QBrush(Qt::NoBrush);
}

void TSheetPainter::SetBrush(const QColor& color)
{
    Canvas.Brush = QBrush(color);
}

void TSheetPainter::Line(double x1, double y1, double x2, double y2)
{
    Canvas.MoveTo(X(x1), Y(y1));
    Canvas.LineTo(X(x2), Y(y2));
}

void TSheetPainter::Frame(double x1, double y1, double x2, double y2)
{
    Canvas.Rectangle(Box(x1, y1, x2, y2));
}

void TSheetPainter::Fill(double x1, double y1, double x2, double y2, const QColor& color)
{
    // The brush is put back so that a Frame drawn afterwards is not filled with this colour.
    const QBrush kept = Canvas.Brush;
    Canvas.Brush = QBrush(color);
    Canvas.FillRect(Box(x1, y1, x2, y2));
    Canvas.Brush = kept;
}

void TSheetPainter::Text(double x, double y, const QString& text)
{
    if (!text.isEmpty())
        Canvas.TextOut(X(x), Y(y), text);
}

double TSheetPainter::DigitHeight() const
{
    return Canvas.TextHeight(QStringLiteral("0"));
}

void TSheetPainter::TextOnLine(double x, double y, const QString& text)
{
    // Here y is the line the text stands on, so it starts one digit height above. The height is in
    // canvas units and is subtracted after the conversion.
    if (!text.isEmpty())
        Canvas.TextOut(X(x), Y(y) - DigitHeight(), text);
}

void TSheetPainter::TextIn(double x1, double y1, double x2, double y2, const QString& text, int flags)
{
    if (!text.isEmpty())
        Canvas.TextRect(Box(x1, y1, x2, y2), text, flags);
}

void TSheetPainter::TextShrunk(double x1, double y1, double x2, double y2, const QString& text, int flags)
{
    DrawTextShrinkToFit(Canvas, text, Box(x1, y1, x2, y2).toRect(), flags);
}

void TSheetPainter::Leader(double x, double xEnd, double y, const QString& text)
{
    // Both ends are converted first, because the dots are counted in measured text widths.
    TQRTelFormulier::DrawDottedLeader(Canvas, text, X(x), X(xEnd), Y(y));
}

void TSheetPainter::FrameWide(double x1, double y1, double x2, double y2)
{
    // The extra 1 is added after the conversion, so it is one device pixel, not a tenth of a
    // millimetre.
    Canvas.Rectangle(QRectF(QPointF(X(x1), Y(y1)), QPointF(X(x2) + 1, Y(y2))));
}

void TSheetPainter::Picture(const QImage& picture, double x1, double y1, double x2, double y2)
{
    // Without a picture its place stays empty.
    if (picture.isNull())
        return;
    const QRect box = Box(x1, y1, x2, y2).toRect();
    DrawPictureProportional(Canvas, picture, box.x(), box.y(), box.width(), box.height());
}
