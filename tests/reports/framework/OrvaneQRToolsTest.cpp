// The report drawing routines and frame lines, read from a recording canvas.
#include "reports/framework/OrvaneQRTools.h"

#include "platform/report/Canvas.h"
#include "platform/report/Picture.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/SysUtils.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Checks the drawing helpers by what they leave behind: a test sets up a recording canvas, calls a
// helper, then reads back the recorded operations with their rectangles, pens and fonts. Rotated
// text is also replayed into an image, to see where the ink falls. Scaling depends on a screen
// resolution shared by the whole process, so this class sets one for its lifetime and puts the
// former one back when it goes, even if a test ends early.
class ScopedScreenDpi {
  public:
    explicit ScopedScreenDpi(int dpi) : FPrevious(SetScreenPixelsPerInch(dpi)) {}
    ~ScopedScreenDpi() { SetScreenPixelsPerInch(FPrevious); }

  private:
    int FPrevious;
};

TEST(OrvaneQRToolsTest, ScreenScalingRoundsHalvesToEven)
{
    // At 120 dpi the factor to the screen is 120 / 96 = 1.25, and back it is 0.8. 10 gives 12.5
    // and 2 gives 2.5, which must go to the even 12 and 2; 12 * 0.8 = 9.6 goes to 10.
    ScopedScreenDpi dpi(120);
    struct Case {
        int Value;
        int To;
        int From;
    };
    const Case cases[] = {{10, 12, 8}, {12, 15, 10}, {2, 2, 2}, {-10, -12, -8}, {0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleToScreenDpi(c.Value), c.To) << c.Value;
        EXPECT_EQ(ScaleFromScreenDpi(c.Value), c.From) << c.Value;
    }
    EXPECT_THROW(ScaleToScreenDpi(std::numeric_limits<int>::max()), ERangeError);
}

TEST(OrvaneQRToolsTest, ScreenResolutionIsReadFromTheScreenUnlessSet)
{
    // Read before this test sets a resolution, so it holds only if earlier tests restored theirs.
    EXPECT_EQ(ScreenPixelsPerInch(), 96) << "the offscreen platform";
    EXPECT_EQ(ScaleToScreenDpi(10), 10);
    ScopedScreenDpi dpi(144);
    EXPECT_EQ(ScaleToScreenDpi(10), 15);
}

TEST(OrvaneQRToolsTest, PixelsToMillimetres)
{
    EXPECT_DOUBLE_EQ(PixelsToMM(96), 25.4);
    EXPECT_NEAR(PixelsToMM(76), 20.108333333, 1e-9);
}

TEST(OrvaneQRToolsTest, ReportPenWidthsFollowThePrinter)
{
    TQRPrinter printer; // 600 dpi
    TRecordingCanvas canvas(QSizeF(100, 100), 600);
    canvas.Pen = QPen(QColor(10, 20, 30));

    // Width 5 counts tenths of a millimetre: 0.5 / 25.4 * 600 = 11.8, rounded to 12.
    SetReportPen(&printer, canvas, psSolid, 5);
    EXPECT_EQ(canvas.Pen.width(), 12); // 0.5 mm
    EXPECT_EQ(canvas.Pen.style(), Qt::SolidLine);
    EXPECT_EQ(canvas.Pen.capStyle(), Qt::SquareCap);
    EXPECT_EQ(canvas.Pen.joinStyle(), Qt::MiterJoin);
    EXPECT_EQ(canvas.Pen.color(), QColor(10, 20, 30));

    // A negative width is taken as plain pixels even with a printer, so -5 gives 5 and not 12.
    SetReportPen(&printer, canvas, psSolid, -5);
    EXPECT_EQ(canvas.Pen.width(), 5);
    SetReportPen(nullptr, canvas, psSolid, 3);
    EXPECT_EQ(canvas.Pen.width(), 3);

    // dashes of 0.2 mm (5 printer pixels), counted by Qt in pen widths
    SetReportPen(&printer, canvas, psDash, 10);
    // 1 mm is 23.6 printer pixels, rounded to 24. Multiplying the pattern by this width turns Qt's
    // units back into pixels: 0.2 mm is 4.7, rounded to 5.
    EXPECT_EQ(canvas.Pen.width(), 24);
    EXPECT_EQ(canvas.Pen.capStyle(), Qt::FlatCap);
    ASSERT_EQ(canvas.Pen.dashPattern().size(), 2);
    EXPECT_NEAR(canvas.Pen.dashPattern()[0] * canvas.Pen.width(), 5, 1e-9);
    SetReportPen(nullptr, canvas, psDash, 1);
    EXPECT_NEAR(canvas.Pen.dashPattern()[1] * canvas.Pen.width(), 2, 1e-9);

    const QPen before = canvas.Pen;
    SetReportPen(&printer, canvas, 3, 5);
    EXPECT_EQ(canvas.Pen, before);

    canvas.Pen = QPen(QColor());
    EXPECT_THROW(SetReportPen(&printer, canvas, psSolid, 5), ERangeError);
}

TEST(OrvaneQRToolsTest, PicturesAreDrawnProportionallyAndCentred)
{
    struct Case {
        int Width;
        int Height;
        QRect Drawn;
    };
    // The larger side fills the 50 pixels and the other is centred, with halves cut off: 200x100
    // becomes 50x25 and its top is 10 + 25 / 2 = 22. 300x20 gets a height of 3 and a top of 10 +
    // 47 / 2 = 33.
    const Case cases[] = {
        {200, 100, QRect(10, 22, 50, 25)},
        {100, 200, QRect(22, 10, 25, 50)},
        {80, 80, QRect(10, 10, 50, 50)},
        {300, 20, QRect(10, 33, 50, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Width);
        QImage picture(c.Width, c.Height, QImage::Format_RGB32);
        picture.fill(Qt::green);
        TRecordingCanvas canvas(QSizeF(100, 100), 96);
        DrawPictureProportional(canvas, picture, 10, 10, 50, 50);
        ASSERT_EQ(canvas.Record().Ops.size(), 1u);
        const TCanvasOp& op = canvas.Record().Ops[0];
        EXPECT_EQ(op.Kind, TCanvasOpKind::Image);
        EXPECT_EQ(op.Rect, QRectF(c.Drawn));
        EXPECT_EQ(op.Source, QRectF(0, 0, c.Width, c.Height));
    }
    TRecordingCanvas canvas(QSizeF(100, 100), 96);
    DrawPictureProportional(canvas, QImage(), 0, 0, 50, 50);
    DrawPictureProportional(canvas, TReportPicture(), 0, 0, 50, 50);
    EXPECT_TRUE(canvas.Record().Ops.empty());

    // A vector picture must stay a picture operation and not become an image. The canvas is still
    // empty after the two calls above, so one operation is expected.
    TReportPicture vector(200, 100);
    vector.Canvas().MoveTo(0, 0);
    vector.Canvas().LineTo(200, 100);
    DrawPictureProportional(canvas, vector, 0, 0, 50, 50);
    ASSERT_EQ(canvas.Record().Ops.size(), 1u);
    EXPECT_EQ(canvas.Record().Ops[0].Kind, TCanvasOpKind::Picture);
    EXPECT_EQ(canvas.Record().Ops[0].Rect, QRectF(0, 12, 50, 25));
}

TEST(OrvaneQRToolsTest, ImageListImageIsDrawnIntoTheRectangle)
{
    TRecordingCanvas canvas(QSizeF(100, 100), 96);
    DrawImageListImage(canvas, nullptr, 0, QRect(0, 0, 40, 20));
    EXPECT_TRUE(canvas.Record().Ops.empty());

    TImageList images(16, 16);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    images.Add(red);
    // The 16x16 image grows to the rectangle's height of 20 and is centred across: (40 - 20) / 2 =
    // 10.
    DrawImageListImage(canvas, &images, 0, QRect(0, 0, 40, 20));
    ASSERT_EQ(canvas.Record().Ops.size(), 1u);
    const TCanvasOp& op = canvas.Record().Ops[0];
    EXPECT_EQ(op.Rect, QRectF(10, 0, 20, 20));
    EXPECT_EQ(op.Image.pixelColor(8, 8), QColor(Qt::red));
}

TEST(OrvaneQRToolsTest, ShrinkToFitLowersTheFontOnlyWhenNeededAndNotBelowFourPoints)
{
    TRecordingCanvas canvas(QSizeF(1000, 1000), 96);
    canvas.Font = QFont(QStringLiteral("DejaVu Sans"), 12);
    const QString text = QStringLiteral("Championship");
    const double natural = canvas.TextWidth(text);

    // Cutting the natural width to an int can lose almost a pixel; the 2 extra keep the text
    // fitting at 12 points.
    DrawTextShrinkToFit(canvas, text, QRect(0, 0, int(natural) + 2, 20), Qt::AlignLeft);
    // 70 % of the width calls for about 12 * 0.7 = 8.4 points. The check below takes 7 up to 12,
    // as text widths need not follow the font size exactly.
    DrawTextShrinkToFit(canvas, text, QRect(0, 0, int(natural * 0.7), 20), Qt::AlignLeft);
    DrawTextShrinkToFit(canvas, text, QRect(0, 0, 3, 20), Qt::AlignLeft);
    DrawTextShrinkToFit(canvas, QString(), QRect(0, 0, 3, 20), Qt::AlignLeft);
    const auto texts = canvas.Record().Texts();
    // Four calls but three texts: the empty string records nothing.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->Font.pointSizeF(), 12);
    EXPECT_LT(texts[1]->Font.pointSizeF(), 12);
    EXPECT_GE(texts[1]->Font.pointSizeF(), 7);
    EXPECT_EQ(texts[2]->Font.pointSizeF(), ShrinkToFitMinimumPointSize) << "a text that never fits stops at 4 points";
    EXPECT_EQ(texts[2]->Rect, QRectF(0, 0, 3, 20));
    EXPECT_EQ(canvas.Font.pointSizeF(), 12) << "the font is set back";
}

TEST(OrvaneQRToolsTest, RotatedTextRunsDownFromTwoTextHeightsRight)
{
    TRecordingCanvas canvas(QSizeF(1000, 1000), 96);
    canvas.Font = QFont(QStringLiteral("DejaVu Sans"), 10);
    const double h = canvas.TextHeight(QStringLiteral("0"));
    DrawRotatedText(canvas, QStringLiteral("Court 1"), QRect(100, 50, 30, 200));
    const auto texts = canvas.Record().Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Angle, 90);
    EXPECT_NEAR(texts[0]->Rect.left(), 100 + 2 * h, 1e-9);
    EXPECT_EQ(texts[0]->Rect.top(), 52);

    // on paper the text occupies the strip left of its origin, running downward
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // The target has the page's own size, so one page unit is one image pixel; the smaller
        // image just cuts off the rest.
        canvas.Record().Replay(painter, QRectF(0, 0, 1000, 1000));
    }
    // The limits start inverted, so the first dark pixel sets all four, and inkRight still at -1
    // means there was no ink.
    int inkLeft = 300, inkRight = -1, inkTop = 300, inkBottom = -1;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            if (image.pixelColor(x, y).lightness() < 128) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
    ASSERT_GE(inkRight, 0);
    EXPECT_GE(inkLeft, 100 + h - 1);
    EXPECT_LE(inkRight, 100 + 2 * h);
    EXPECT_GE(inkTop, 52);
    EXPECT_GT(inkBottom - inkTop, 2 * (inkRight - inkLeft));
}

TEST(OrvaneQRToolsTest, FrameDrawsOnlyLinesWithAWidthButAlwaysMovesThePen)
{
    TQRPrinter printer;
    TRecordingCanvas canvas(QSizeF(1000, 1000), 600);
    TQROrvaneFrame frame;
    // No line has a width yet, so nothing is recorded, but the pen still ends on the last pixel
    // row: 20 + 50 - 1 = 69.
    frame.PaintToCanvas(&printer, canvas, QRect(10, 20, 100, 50));
    EXPECT_TRUE(canvas.Record().Ops.empty());
    EXPECT_EQ(canvas.PenPos(), QPointF(10, 69));

    frame.Top().SetWidth(3);
    frame.Left().SetWidth(1);
    frame.Left().SetStyle(psDash);
    frame.PaintToCanvas(&printer, canvas, QRect(10, 20, 100, 50));
    const auto& ops = canvas.Record().Ops;
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].Rect, QRectF(QPointF(10, 20), QPointF(109, 20)));
    EXPECT_EQ(ops[0].Pen.width(), 7); // 0.3 mm at 600 dpi
    // This rectangle runs from the bottom corner to the top one and has a negative height, so the
    // comparison also checks the direction of drawing.
    EXPECT_EQ(ops[1].Rect, QRectF(QPointF(10, 69), QPointF(10, 20)));
    EXPECT_EQ(ops[1].Pen.style(), Qt::CustomDashLine);

    // on screen no printer converts: widths are pixels
    TRecordingCanvas screen(QSizeF(200, 200), 96);
    frame.PaintToCanvas(nullptr, screen, QRect(10, 20, 100, 50));
    EXPECT_EQ(screen.Record().Ops[0].Pen.width(), 3);
}

TEST(OrvaneQRToolsTest, FrameLinesAreCopiedIntoTheFrame)
{
    TQROrvaneFrame frame;
    TQROrvaneLine line;
    line.SetWidth(4);
    line.SetColor(RGB(255, 0, 0));
    line.SetStyle(psDash);
    frame.SetBottom(line);
    // A change made to the line after SetBottom must not reach the frame, which keeps width 4.
    line.SetWidth(1);
    EXPECT_EQ(frame.Bottom().Width(), 4);
    EXPECT_EQ(frame.Bottom().Color(), RGB(255, 0, 0));
    EXPECT_EQ(frame.Bottom().Style(), psDash);
    EXPECT_EQ(frame.Top().Width(), 0);
    EXPECT_EQ(frame.Top().Style(), psSolid);
}

} // namespace
