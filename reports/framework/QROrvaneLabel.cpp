#include "reports/framework/QROrvaneLabel.h"

#include "platform/report/Canvas.h"

#include <cmath>

TQROrvaneLabel::TQROrvaneLabel() : FQROrvaneFrame(std::make_unique<TQROrvaneFrame>(this)) {}

TQROrvaneLabel::~TQROrvaneLabel() = default;

void TQROrvaneLabel::Print(double ofsX, double ofsY)
{
    if (!ParentReport())
        return;
    TQRPrinter& printer = QRPrinter();
    QRect full = PrintRect(ofsX, ofsY);
    if (AutoStretch)
        full.setHeight(printer.YSize(Top + ofsY + StretchedHeight()) - full.y());
    const QString printed = PrintText();
    const QFont font = PrintFont();
    // Right and bottom are the first pixels outside the cell.
    int left = full.left();
    int top = full.top();
    const int right = full.left() + full.width();
    const int bottom = full.top() + full.height();

    if (Drawing()) {
        TCanvas& canvas = printer.Canvas();
        canvas.Font = font;
        canvas.FontColor = FontColor;
        const Qt::Alignment horizontal = Alignment & Qt::AlignHorizontal_Mask;
        const bool centred = horizontal.testFlag(Qt::AlignHCenter);
        // A blank keeps the text off the cell's edge (and off its frame line).
        QString text = printed;
        if (horizontal.testFlag(Qt::AlignRight))
            text += QLatin1Char(' ');
        else if (!centred)
            text.prepend(QLatin1Char(' '));

        if (!Transparent) {
            canvas.Brush = QBrush(Color);
            canvas.FillRect(full);
        }
        canvas.Brush = Qt::NoBrush;

        // The blank added behind a right-aligned text must take its room on every device.
        int flags = TextFlags() | Qt::TextIncludeTrailingSpaces;
        if (ShrinkToFit) {
            flags = (flags & ~int(Qt::TextWordWrap)) | Qt::TextSingleLine;
            while (canvas.TextWidth(text) > full.width() && canvas.Font.pointSizeF() - 1 >= ShrinkToFitMinimumPointSize)
                canvas.Font.setPointSizeF(canvas.Font.pointSizeF() - 1);
        }
        const QRectF measured = canvas.TextExtent(QRectF(full), text, flags);
        const int measuredWidth = int(std::ceil(measured.width()));
        const int measuredHeight = int(std::ceil(measured.height()));
        if (Layout == tlBottom)
            top = bottom - measuredHeight;
        else if (Layout == tlCenter)
            top += (bottom - top - measuredHeight) / 2;
        if (Frame.DrawLeft)
            ++left;
        if (Frame.DrawTop)
            ++top;
        // Centred by the measured width: the system's own centring would place the text a little
        // differently on each device.
        if (centred) {
            flags = (flags & ~int(Qt::AlignHorizontal_Mask)) | Qt::AlignLeft;
            left += (right - left - measuredWidth) / 2;
        }
        canvas.TextRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), text, flags);

        Frame.Paint(printer, full);
        FQROrvaneFrame->PaintToCanvas(&printer, canvas, full);
    }
    // The exported cell carries the text as printed, so that what OnPrint filled in reaches the export too.
    ExportText(QPoint(left, top), printed, font, FontColor, Alignment);
}
