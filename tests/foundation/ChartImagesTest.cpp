/*
 * Checks the percentage donut and the statistic tile in two ways: by reading pixels from a QImage
 * for shapes and colours, and by painting on a recording device that keeps each text with its
 * font, colour and position. The donut helpers share one geometry, a 140 by 150 bitmap with ring
 * arguments 60 and 16, so the tests can sample fixed points around the centre (70, 60). The
 * arithmetic behind the donut is tested apart from its drawing.
 */
#include "foundation/ChartImages.h"
#include "tests/support/RecordingPaintDevice.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr TColor Red = RGB(200, 30, 30);
const QColor Grey233(233, 233, 233);

// A point in the middle of the ring at an angle (degrees, clockwise from +X as the charts count them).
QPoint RingPoint(int cx, int cy, double radius, double angle)
{
    // Y grows downwards in an image, so adding the sine turns clockwise on screen: with centre
    // (70, 60) and radius 52, angle 90 gives (70, 112), straight below the centre.
    const double rad = angle * std::numbers::pi / 180.0;
    return QPoint(cx + int(std::lround(radius * std::cos(rad))), cy + int(std::lround(radius * std::sin(rad))));
}

QImage Donut(int value, int total, const QString& caption = QStringLiteral("Matches"))
{
    QImage bitmap(140, 150, QImage::Format_ARGB32);
    bitmap.fill(Qt::white);
    MakePercentageDonut(bitmap, value, total, 60, 16, caption, Red);
    return bitmap;
}

std::vector<RecordedText> DonutTexts(int value, int total)
{
    // The device has the same size as the bitmap in Donut, so the text positions it records can be
    // compared with the geometry of the pixel tests.
    RecordingPaintDevice device(140, 150);
    QPainter p(&device);
    PaintPercentageDonut(p, 140, 150, value, total, 60, 16, QStringLiteral("Matches"), Red);
    // The painter is ended before the texts are read and well before the device goes; the vector
    // is returned by value because the device is local.
    p.end();
    return device.Texts();
}

} // namespace

TEST(ChartImages, DonutFiguresRoundAndNeverClaimCompleteEarly)
{
    struct Case {
        int value, total, angle, percentage;
    };
    // The angle is value * 360 / total rounded: 199 of 200 is 358.2, so 358. Percentages on a half
    // go to the even neighbour, 0.5 to 0 and 1.5 to 2, but 99.5 must give 99, since 100 is kept
    // for a complete ring. A total of 0 gives zeros even when the value is 5.
    const Case cases[] = {
        {0, 0, 0, 0},    {199, 200, 358, 99}, {200, 200, 360, 100}, {1, 3, 120, 33},
        {3, 4, 270, 75}, {1, 200, 2, 0},      {3, 200, 5, 2},       {5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const TDonutFigures f = PercentageDonutFigures(c.value, c.total);
        EXPECT_EQ(f.Angle, c.angle) << c.value << " of " << c.total;
        EXPECT_EQ(f.Percentage, c.percentage) << c.value << " of " << c.total;
    }
}

TEST(ChartImages, OneThirdFillsFromTheTopClockwise)
{
    // One third is 120 degrees, so the fill runs from 270 to 390, which is 30. The samples keep 15
    // degrees away from both ends, because the exact colour comparison would not hold on a blended
    // edge.
    const QImage img = Donut(1, 3);
    const int cx = 70, cy = 60;
    // Filled: from straight up (270) through 120 degrees clockwise, to 30.
    for (double a : {285.0, 330.0, 360.0, 15.0})
        EXPECT_EQ(img.pixelColor(RingPoint(cx, cy, 52, a)), ColorToQColor(Red)) << a;
    for (double a : {45.0, 90.0, 180.0, 255.0})
        EXPECT_EQ(img.pixelColor(RingPoint(cx, cy, 52, a)), Grey233) << a;
    // The white gap at the top edge of the filled part and nothing drawn in the hole.
    EXPECT_EQ(img.pixelColor(RingPoint(cx, cy, 52, 270)), QColor(Qt::white));
    // Radius 30 lies inside the ring's inner edge at 60 - 16 = 44.
    EXPECT_EQ(img.pixelColor(RingPoint(cx, cy, 30, 200)), QColor(Qt::white));
}

TEST(ChartImages, EmptyAndFullRings)
{
    const QImage empty = Donut(0, 0);
    const QImage full = Donut(200, 200);
    // The angles leave out 270, where a filled ring may show its white gap.
    for (double a : {0.0, 60.0, 135.0, 200.0, 300.0}) {
        EXPECT_EQ(empty.pixelColor(RingPoint(70, 60, 52, a)), Grey233) << a;
        EXPECT_EQ(full.pixelColor(RingPoint(70, 60, 52, a)), ColorToQColor(Red)) << a;
    }
}

TEST(ChartImages, DonutTextsArePercentageAndCaptionInDarkGrey)
{
    struct Case {
        int value, total;
        const char* text;
    };
    for (const Case& c : {Case{199, 200, "99%"}, Case{200, 200, "100%"}, Case{0, 0, "0%"}, Case{1, 3, "33%"}}) {
        const std::vector<RecordedText> texts = DonutTexts(c.value, c.total);
        // An assertion that ends the test, because the lines below index both texts. The order
        // matters too: the percentage is drawn before the caption.
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].Text, QString::fromLatin1(c.text));
        EXPECT_TRUE(texts[0].Font.bold());
        EXPECT_EQ(texts[0].Font.pointSize(), 18);
        EXPECT_EQ(texts[0].Font.family(), QStringLiteral("Helvetica"));
        EXPECT_EQ(texts[0].Colour, QColor(80, 80, 80));
        // Centred across the bitmap, within the ring's square.
        const double width = QFontMetricsF(texts[0].Font).horizontalAdvance(texts[0].Text);
        // The recorded X is the left end of the text, so half its advance width is added to find
        // the middle, which should be 140 / 2 = 70.
        EXPECT_NEAR(texts[0].Position.x() + width / 2, 70.0, 2.0);
        EXPECT_GT(texts[0].Position.y(), 40.0);
        EXPECT_LT(texts[0].Position.y(), 90.0);

        EXPECT_EQ(texts[1].Text, QStringLiteral("Matches"));
        EXPECT_FALSE(texts[1].Font.bold());
        EXPECT_EQ(texts[1].Font.pointSize(), 12);
        EXPECT_GT(texts[1].Position.y(), 120.0); // below the ring
    }
}

// On a finer screen the points of the fonts are more pixels while the tile keeps its 150 by 70: the number's
// digits still end above the caption's letters, with a free row between them.
TEST(ChartImages, TheTilesNumberStaysAboveItsCaptionAtAnyResolution)
{
    // Returns the first and last row holding a dark pixel, or -1 and -1 when nothing was drawn.
    // Number and caption are drawn in separate calls with the other text empty, so the rows found
    // belong to one text alone.
    const auto inkRows = [](int dpi, const QString& caption, const QString& value) {
        QImage tile(150, 70, QImage::Format_RGB32);
        // Qt keeps the resolution in dots per metre and an inch is 0.0254 m, so 96 dpi becomes
        // 3780.
        tile.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        tile.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        tile.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter p(&tile);
            DrawStatisticTile(p, tile.rect(), caption, value, Red);
        }
        int first = -1;
        int last = -1;
        for (int y = 0; y < tile.height(); ++y)
            for (int x = 12; x < tile.width(); ++x) // right of the bar
                if (qGray(tile.pixel(x, y)) < 200) {
                    first = first < 0 ? y : first;
                    last = y;
                    break;
                }
        return std::pair{first, last};
    };
    for (const int dpi : {72, 96, 110, 120, 144}) {
        SCOPED_TRACE(dpi);
        const auto [numberTop, numberBottom] = inkRows(dpi, QString(), QStringLiteral("2940"));
        const auto [captionTop, captionBottom] = inkRows(dpi, QStringLiteral("Matches"), QString());
        // Without these two checks a text that left no ink would pass: a numberBottom of -1
        // satisfies the comparison below.
        ASSERT_GE(numberTop, 0);
        ASSERT_GE(captionTop, 0);
        // The added 1 demands the free row: with the number ending in row 40, the caption may
        // start in row 42 but not in row 41.
        EXPECT_LT(numberBottom + 1, captionTop);
        EXPECT_LT(captionBottom, 70);
    }
}

TEST(ChartImages, TileIsDrawnAtTheOriginWithTheRectanglesSize)
{
    QImage img(300, 200, QImage::Format_ARGB32);
    img.fill(Qt::white);
    RecordingPaintDevice device(300, 200);
    // The same tile goes to both targets, the image for the bar's pixels and the recorder for the
    // texts. The rectangle's offset of (50, 40) is there to show that it is ignored.
    for (QPaintDevice* target : {static_cast<QPaintDevice*>(&img), static_cast<QPaintDevice*>(&device)}) {
        QPainter p(target);
        DrawStatisticTile(p, QRect(50, 40, 200, 100), QStringLiteral("Players"), QStringLiteral("128"), Red);
    }
    // The bar runs at X = 5 over the tile's height, not at the rectangle's position.
    EXPECT_EQ(img.pixelColor(5, 50), ColorToQColor(Red));
    EXPECT_EQ(img.pixelColor(5, 99), ColorToQColor(Red));
    EXPECT_EQ(img.pixelColor(5, 120), QColor(Qt::white));
    // This is where the bar would be if the rectangle's left edge counted: 50 + 5 = 55.
    EXPECT_EQ(img.pixelColor(55, 90), QColor(Qt::white));

    const std::vector<RecordedText>& texts = device.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Text, QStringLiteral("128"));
    EXPECT_TRUE(texts[0].Font.bold());
    EXPECT_EQ(texts[0].Font.pointSize(), 32);
    EXPECT_NEAR(texts[0].Position.x(), 17.0, 3.0);
    // The recorded Y is the baseline, so the top of the text rectangle, 2, plus the font's ascent
    // gives the expected place.
    EXPECT_NEAR(texts[0].Position.y(), 2.0 + QFontMetricsF(texts[0].Font).ascent(), 1.0);
    EXPECT_EQ(texts[1].Text, QStringLiteral("Players"));
    EXPECT_EQ(texts[1].Font.pointSize(), 12);
    EXPECT_EQ(texts[1].Colour, QColor(80, 80, 80));
    // The caption sits on the bottom of the text rectangle (Y 2, height 91).
    EXPECT_NEAR(texts[1].Position.y(), 93.0 - QFontMetricsF(texts[1].Font).descent(), 1.0);
}
