/*
 * Checks colour lightening by exact channel values and pie slices by looking at single pixels.
 * Each slice is painted in black on a small white picture, and one point in each quarter tells
 * whether that quarter was filled.
 */
#include "platform/ui/Graphics.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

TEST(LightenColorTest, MovesEachChannelTowardsWhite)
{
    EXPECT_EQ(LightenColor(RGB(0, 0, 0), 100), RGB(255, 255, 255));
    // More than 100 percent counts as 100, so a channel cannot pass 255.
    EXPECT_EQ(LightenColor(RGB(0, 0, 0), 150), RGB(255, 255, 255));
    EXPECT_EQ(LightenColor(RGB(12, 200, 99), 0), RGB(12, 200, 99));
    // 0 + 0.5 x 255 = 127.5 and 100 + 0.5 x 155 = 177.5 round to the even 128 and 178.
    EXPECT_EQ(LightenColor(RGB(0, 1, 100), 50), RGB(128, 128, 178));
    // 100 + 0.7 x 155 = 208.5, which goes to the even 208.
    EXPECT_EQ(LightenColor(RGB(100, 100, 100), 70), RGB(208, 208, 208));
}

namespace {

// A white picture with one black slice around (50, 50) of radius 40.
QImage PieSlicePicture(double startAngle, double endAngle)
{
    QImage image(101, 101, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Without a pen no outline is drawn, so black pixels come from the filling alone.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    DrawPieSlice(painter, QPoint(50, 50), 40, startAngle, endAngle);
    return image;
}

} // namespace

TEST(DrawPieSliceTest, RunsClockwiseFromTwelveOClock)
{
    struct PieCase {
        double start, end;
        bool upperRight, lowerRight, lowerLeft, upperLeft;
    };
    // A start greater than the end runs on through twelve o'clock: 270 to 90 fills the two upper
    // quarters.
    const PieCase cases[] = {
        {0, 90, true, false, false, false},
        {90, 180, false, true, false, false},
        {270, 90, true, false, false, true},
        {0, 270, true, true, true, false},
        // Equal angles: the whole circle.
        {45, 45, true, true, true, true},
    };
    for (const PieCase& c : cases) {
        const QImage image = PieSlicePicture(c.start, c.end);
        auto black = [&](int x, int y) { return image.pixelColor(x, y) == QColor(Qt::black); };
        // The four points lie 20 pixels from the centre both ways, about 28 in all and so well
        // within the radius of 40.
        EXPECT_EQ(black(70, 30), c.upperRight) << c.start << "-" << c.end;
        EXPECT_EQ(black(70, 70), c.lowerRight) << c.start << "-" << c.end;
        EXPECT_EQ(black(30, 70), c.lowerLeft) << c.start << "-" << c.end;
        EXPECT_EQ(black(30, 30), c.upperLeft) << c.start << "-" << c.end;
        EXPECT_FALSE(black(95, 50)) << "outside the circle";
    }
}
