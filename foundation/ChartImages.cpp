/*
 * Paints ring charts and statistic tiles with QPainter. For a ring, PaintPercentageDonut takes the
 * angle and percentage from PercentageDonutFigures, draws a coloured segment and a grey one that
 * completes the circle, then sets the texts over them. The drawing routines save the painter's
 * state and restore it, so pen, font and hints do not leak to the caller.
 */
#include "foundation/ChartImages.h"

#include "platform/rtl/SysUtils.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <cmath>
#include <numbers>

namespace {

const QColor TextGrey(80, 80, 80);
const QString ChartFontFamily = QStringLiteral("Helvetica");

// Screen y grows downwards, so adding the sine makes angles run clockwise: centre (50, 50), radius
// 40 and angle 270 give (50, 10), straight up. Both coordinates are rounded to whole pixels.
QPointF PointOnCircle(int cx, int cy, double radius, double angle)
{
    const double rad = angle * std::numbers::pi / 180.0;
    return QPointF(double(cx + Round(radius * std::cos(rad))), double(cy + Round(radius * std::sin(rad))));
}

QRectF CircleBounds(int cx, int cy, int radius)
{
    return QRectF(cx - radius, cy - radius, 2.0 * radius, 2.0 * radius);
}

QFont ChartFont(int pointSize, bool bold)
{
    QFont f(ChartFontFamily);
    f.setPointSize(pointSize);
    f.setBold(bold);
    // Crisp text fitted to the pixel grid, anti-aliased.
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

} // namespace

void DrawRingSegment(QPainter& canvas, int centreX, int centreY, int outerRadius, int innerRadius, int startAngle,
                     int sweepAngle, TColor colour)
{
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);

    const int endAngle = startAngle + sweepAngle;
    // Our angles run clockwise on screen; Qt's arcs run counter-clockwise, hence the negated angles.
    QPainterPath path;
    // The outline goes out along the start edge, round the outer arc, in along the end edge and
    // back round the inner arc. For start 270 and sweep 90 the outer arc gets -270 and -90, and
    // the inner one -360 and +90, which brings it back to the start edge.
    path.moveTo(PointOnCircle(centreX, centreY, innerRadius, startAngle));
    path.lineTo(PointOnCircle(centreX, centreY, outerRadius, startAngle));
    path.arcTo(CircleBounds(centreX, centreY, outerRadius), -startAngle, -sweepAngle);
    path.lineTo(PointOnCircle(centreX, centreY, innerRadius, endAngle));
    path.arcTo(CircleBounds(centreX, centreY, innerRadius), -endAngle, sweepAngle);
    path.closeSubpath();
    canvas.fillPath(path, ColorToQColor(colour));

    // White lines a little longer than the ring is wide cut a clean gap between neighbouring segments.
    canvas.setPen(QPen(Qt::white, 3));
    for (int angle : {startAngle, endAngle})
        canvas.drawLine(PointOnCircle(centreX, centreY, innerRadius - 2, angle),
                        PointOnCircle(centreX, centreY, outerRadius + 3, angle));
    canvas.restore();
}

TDonutFigures PercentageDonutFigures(int value, int total)
{
    TDonutFigures f;
    if (total == 0)
        return f;
    // 299 of 300 gives 358.8, so 359 degrees, and 99.67, so 100 percent, which the check below
    // lowers to 99.
    f.Angle = int(Round(double(value) * 360.0 / total));
    f.Percentage = int(Round(double(value) * 100.0 / total));
    // A chart that is not complete never claims to be.
    if (f.Percentage == 100 && value < total)
        f.Percentage = 99;
    return f;
}

void PaintPercentageDonut(QPainter& canvas, int width, int height, int value, int total, int radius, int thickness,
                          const QString& caption, TColor colour)
{
    const TDonutFigures f = PercentageDonutFigures(value, total);
    const int cx = width / 2;
    // The ring touches the top edge, so it takes the height from 0 to twice the radius, and the
    // caption gets what is left below.
    const int cy = radius;
    DrawRingSegment(canvas, cx, cy, radius, radius - thickness, 270, f.Angle, colour);
    // Starts where the coloured part ends: with 25 of 100 the first segment covers 270 to 360 and
    // this one the other 270 degrees.
    DrawRingSegment(canvas, cx, cy, radius, radius - thickness, f.Angle + 270, 360 - f.Angle, RGB(233, 233, 233));

    canvas.save();
    canvas.setRenderHint(QPainter::TextAntialiasing, true);
    canvas.setPen(TextGrey);
    canvas.setFont(ChartFont(18, true));
    canvas.drawText(QRect(0, 0, width, 2 * radius), Qt::AlignCenter, QString::asprintf("%d%%", f.Percentage));
    canvas.setFont(ChartFont(12, false));
    canvas.drawText(QRect(0, 2 * radius, width, height - 2 * radius), Qt::AlignCenter, caption);
    canvas.restore();
}

void MakePercentageDonut(QImage& bitmap, int value, int total, int radius, int thickness, const QString& caption,
                         TColor colour)
{
    // The painter finishes with the bitmap when it goes out of scope. The background stays as the
    // caller prepared it.
    QPainter canvas(&bitmap);
    PaintPercentageDonut(canvas, bitmap.width(), bitmap.height(), value, total, radius, thickness, caption, colour);
}

void DrawStatisticTile(QPainter& canvas, const QRect& rect, const QString& caption, const QString& valueText,
                       TColor colour)
{
    const int w = rect.width();
    const int h = rect.height();
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    canvas.setRenderHint(QPainter::TextAntialiasing, true);

    canvas.setPen(QPen(ColorToQColor(colour), 5, Qt::SolidLine, Qt::FlatCap));
    canvas.drawLine(5, 0, 5, h);

    const QRect textRect(17, 2, w - 10, h - 9);
    canvas.setPen(TextGrey);
    // Points become pixels by the screen's resolution while the tile keeps its pixels: on a screen finer
    // than 96 dpi the 32-point number reached into the caption. The number gets smaller until its digits
    // end above the caption's line.
    const QFont captionFont = ChartFont(12, false);
    // bottom() is the last row inside the rectangle, hence the + 1. With a tile height of 91 the
    // text area ends before row 84 and a caption 20 pixels high starts at 64, so the number
    // shrinks until its ascent is at most 61, or until it reaches 8 points.
    const int captionTop = textRect.bottom() + 1 - QFontMetrics(captionFont, canvas.device()).height();
    QFont valueFont = ChartFont(32, true);
    while (valueFont.pointSize() > 8 &&
           textRect.top() + QFontMetrics(valueFont, canvas.device()).ascent() + 1 > captionTop)
        valueFont.setPointSize(valueFont.pointSize() - 1);
    canvas.setFont(valueFont);
    canvas.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, valueText);
    canvas.setFont(captionFont);
    canvas.drawText(textRect, Qt::AlignLeft | Qt::AlignBottom, caption);
    canvas.restore();
}
