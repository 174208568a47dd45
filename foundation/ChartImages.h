#pragma once
// The small pictures of the overview page: ring charts with a percentage and tiles with a large value.
#include "platform/ui/Graphics.h"

#include <QString>

class QImage;
class QPainter;
class QRect;

// Fills the part of the ring between the radii from startAngle through sweepAngle and cuts white gaps
// along its straight edges. Angles in degrees, clockwise from the positive X axis (270 is up).
void DrawRingSegment(QPainter& canvas, int centreX, int centreY, int outerRadius, int innerRadius, int startAngle,
                     int sweepAngle, TColor colour);

// What a ring chart of value out of total shows: the filled angle and the percentage.
struct TDonutFigures {
    int Angle = 0;
    int Percentage = 0;
};
TDonutFigures PercentageDonutFigures(int value, int total);

// Draws the ring chart into the bitmap, whose size the caller has set.
void MakePercentageDonut(QImage& bitmap, int value, int total, int radius, int thickness, const QString& caption,
                         TColor colour);
// The same drawing on any canvas of the given size.
void PaintPercentageDonut(QPainter& canvas, int width, int height, int value, int total, int radius, int thickness,
                          const QString& caption, TColor colour);

// A tile with a coloured bar, the value large at the top and the caption small at the bottom. Only the
// rectangle's size counts: the tile is drawn from the canvas's origin.
void DrawStatisticTile(QPainter& canvas, const QRect& rect, const QString& caption, const QString& valueText,
                       TColor colour);
