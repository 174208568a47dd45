// The label and picture cells, read from the recorded page of a one-band report.
#include "tests/reports/framework/PlayersReportFixture.h"

#include "platform/report/Canvas.h"
#include "platform/report/QuickRep.h"
#include "reports/framework/QROrvaneImage.h"
#include "reports/framework/QROrvaneLabel.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// One page-header band at the 10 mm margins; a cell 40 × 20 mm placed 10 mm into it.
class CellTest : public ::testing::Test {
  protected:
    // Report geometry is in tenths of a millimetre. The band is only 50 high while the cells start
    // at 100, so the expected positions rest on the cell's own Left and Top, not on the band's
    // height.
    CellTest()
    {
        Report.Font = QFont(QStringLiteral("DejaVu Sans"), 10);
        Band = Report.AddBand(rbPageHeader);
        Band->Height = 50;
    }

    // All cells get the same rectangle, so two cells in one test lie on top of each other. With
    // the 10 mm margin, Left 100 comes out at 20 mm on the page and Left + Width = 500 at 60 mm,
    // which are the values Left() and Right() convert.
    template <class T> T* AddCell()
    {
        T* cell = Band->Add<T>();
        cell->Left = 100;
        cell->Top = 100;
        cell->Width = 400;
        cell->Height = 200;
        return cell;
    }

    // Each call prepares the report again, so a property changed after one print shows up in the
    // next. The tests finish with the operations of one page before they print again, since the
    // reference points into the printer's own record.
    const TCanvasRecord& Print()
    {
        Report.Prepare();
        return Report.QRPrinter().Page(1);
    }
    // Prints anew and collects pointers into the page's own list. This relies on Print() returning
    // a reference: with a copy, the pointers would outlive the operations they point to.
    std::vector<const TCanvasOp*> Ops(TCanvasOpKind kind)
    {
        std::vector<const TCanvasOp*> ops;
        for (const TCanvasOp& op : Print().Ops)
            if (op.Kind == kind)
                ops.push_back(&op);
        return ops;
    }

    // The cell's page pixels: right and bottom are the first pixels outside.
    int X(double mm) const { return Report.QRPrinter().XSize(mm * 10); }
    // 20 mm is the 10 mm margin plus the cell's 10 mm offset. All four edges go through the same
    // XSize conversion, so the vertical expectations hold only while both directions have one
    // resolution.
    int Left() const { return X(20); }
    int Top() const { return X(20); }
    int Right() const { return X(60); }
    int Bottom() const { return X(40); }

    // The text's size as the page measures it at a point size.
    QSizeF Measured(const QString& text, int flags, double points = 10) const
    {
        // The scratch canvas has the printer's resolution and the report's font, and the text is
        // measured in a rectangle of the cell's size. Word wrap in the flags therefore breaks the
        // text at the cell's width, and the result can be compared with page pixels.
        TRecordingCanvas canvas(QSizeF(100, 100), Report.QRPrinter().Resolution());
        canvas.Font = Report.Font;
        canvas.Font.setPointSizeF(points);
        return canvas.TextExtent(QRectF(0, 0, Right() - Left(), Bottom() - Top()), text, flags).size();
    }

    TQuickRep Report;
    TQRBand* Band;
};

TEST_F(CellTest, CentredLabelIsPlacedByItsMeasuredWidth)
{
    auto* label = AddCell<TQROrvaneLabel>();
    label->Alignment = Qt::AlignHCenter;
    label->Caption = QStringLiteral("Ab");
    const auto texts = Print().Texts();
    ASSERT_EQ(texts.size(), 1u);
    // The width is rounded up to whole pixels before it is halved, as the expected left edge is an
    // integer. In a cell 400 wide a text of 30.2 counts as 31 and starts (400 - 31) / 2 = 184
    // pixels in.
    const int width = int(std::ceil(Measured(QStringLiteral("Ab"), label->TextFlags()).width()));
    EXPECT_EQ(texts[0]->Text, QStringLiteral("Ab")) << "no blank for a centred text";
    EXPECT_EQ(texts[0]->Rect.left(), Left() + (Right() - Left() - width) / 2);
    EXPECT_EQ(texts[0]->Rect.top(), Top());
    // The rectangle already stands at the centred place, so the text is drawn from its left edge.
    EXPECT_TRUE(texts[0]->Flags & Qt::AlignLeft);
    EXPECT_FALSE(texts[0]->Flags & Qt::AlignHCenter) << "not the system's centring";
}

TEST_F(CellTest, LeftAndRightAlignedTextsKeepABlankFromTheEdge)
{
    auto* left = AddCell<TQROrvaneLabel>();
    left->Caption = QStringLiteral("Ab");
    auto* right = AddCell<TQROrvaneLabel>();
    right->Caption = QStringLiteral("Cd");
    right->Alignment = Qt::AlignRight;
    const auto texts = Print().Texts();
    ASSERT_EQ(texts.size(), 2u);
    // The blank goes on the side the text is aligned to: before a left-aligned text, after a
    // right-aligned one. The rectangles themselves still touch the cell's edges.
    EXPECT_EQ(texts[0]->Text, QStringLiteral(" Ab"));
    EXPECT_EQ(texts[0]->Rect.left(), Left());
    EXPECT_EQ(texts[1]->Text, QStringLiteral("Cd "));
    EXPECT_EQ(texts[1]->Rect.right(), Right());
    EXPECT_TRUE(texts[1]->Flags & Qt::AlignRight);

    // On paper the blank keeps the right-aligned text off the cell's edge (a quarter of the page's pixels).
    right->Caption = QStringLiteral("ddd");
    // With the left label off, the dark pixels found below can only come from the right-aligned
    // text.
    left->Enabled = false;
    const TCanvasRecord& page = Print();
    QImage paper((page.Size / 4).toSize(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter painter(&paper);
        page.Replay(painter, QRectF(QPointF(0, 0), page.Size / 4));
    }
    // -1 stands for no ink at all. The assertion after the loop needs it, because a blank page
    // would otherwise pass the upper limit.
    int inkRight = -1;
    // The scan goes on to the paper's right edge, beyond the cell, so that text running out of the
    // cell is found too. Pixels of lightness 128 or more, such as the pale rim of a smoothed
    // letter, do not count as ink.
    for (int y = Top() / 4; y < Bottom() / 4; ++y)
        for (int x = Left() / 4; x < paper.width(); ++x)
            if (paper.pixelColor(x, y).lightness() < 128)
                inkRight = std::max(inkRight, x);
    ASSERT_GE(inkRight, 0);
    // The blank is measured in page pixels and divided by 4 to match the reduced paper. Half of it
    // is allowed for smoothing and rounding: with a blank of 8 paper pixels, the ink must end at
    // least 4 before the edge.
    const double blank = Measured(QStringLiteral(" "), Qt::TextSingleLine).width() / 4;
    EXPECT_LE(inkRight, Right() / 4.0 - blank / 2) << "blank " << blank;
}

TEST_F(CellTest, ShrinkToFitPrintsOneSmallerLineWhereWordWrapBreaksTheText)
{
    const QString caption = QStringLiteral("Brackton Open Championships for Seniors and Juniors");
    auto* label = AddCell<TQROrvaneLabel>();
    label->Caption = caption;
    // The caption with its leading blank must be too wide for one line at 10 points, or neither
    // wrapping nor shrinking would be put to the test.
    ASSERT_GT(Measured(QLatin1Char(' ') + caption, Qt::TextSingleLine).width(), Right() - Left());

    auto wrapped = Print().Texts();
    // Each wrapped line is recorded as a text operation of its own, still in the full font size.
    ASSERT_GE(wrapped.size(), 2u);
    for (const TCanvasOp* line : wrapped)
        EXPECT_EQ(line->Font.pointSize(), 10);

    label->ShrinkToFit = true;
    const auto shrunk = Print().Texts();
    ASSERT_EQ(shrunk.size(), 1u);
    EXPECT_EQ(shrunk[0]->Text, QLatin1Char(' ') + caption);
    EXPECT_TRUE(shrunk[0]->Flags & Qt::TextSingleLine);
    EXPECT_FALSE(shrunk[0]->Flags & Qt::TextWordWrap);
    const double size = shrunk[0]->Font.pointSizeF();
    EXPECT_LT(size, 10);
    // The chosen size fits, and one point more does not, so the text is not made smaller than
    // needed. If 8 points is too wide and 7 fits, 7 passes and 6 fails.
    EXPECT_LE(Measured(shrunk[0]->Text, Qt::TextSingleLine, size).width(), Right() - Left());
    EXPECT_GT(Measured(shrunk[0]->Text, Qt::TextSingleLine, size + 1).width(), Right() - Left());

    // A text that never fits stops at four points.
    label->Caption = QString(300, QLatin1Char('W'));
    // Even at the smallest size the text stays one operation and is not broken into lines.
    const auto floor = Print().Texts();
    ASSERT_EQ(floor.size(), 1u);
    EXPECT_EQ(floor[0]->Font.pointSizeF(), 4);
}

TEST_F(CellTest, VerticalLayoutMovesTheTextBlock)
{
    auto* label = AddCell<TQROrvaneLabel>();
    label->Caption = QStringLiteral("First line\nSecond line");
    // The label is left-aligned by default, so the block is measured with the blank that is
    // printed before its first line. The line break in the caption gives it the height of two
    // lines.
    const int height = int(std::ceil(Measured(QStringLiteral(" ") + label->Caption, label->TextFlags()).height()));
    struct Case {
        TTextLayout Layout;
        int FirstTop;
    };
    // In a cell 200 pixels high, a block of 70 starts 0, 65 or 130 pixels below the top for the
    // three layouts.
    const Case cases[] = {
        {tlTop, Top()}, {tlCenter, Top() + (Bottom() - Top() - height) / 2}, {tlBottom, Bottom() - height}};
    for (const Case& c : cases) {
        label->Layout = c.Layout;
        const auto texts = Print().Texts();
        ASSERT_EQ(texts.size(), 2u) << c.Layout;
        EXPECT_EQ(texts[0]->Text, QStringLiteral(" First line"));
        EXPECT_EQ(texts[1]->Text, QStringLiteral("Second line"));
        EXPECT_EQ(texts[0]->Rect.top(), c.FirstTop) << c.Layout;
        if (c.Layout == tlBottom) {
            // The block's height was rounded up, so its last line may end a fraction of a pixel
            // above the edge.
            EXPECT_NEAR(texts[1]->Rect.bottom(), Bottom(), 1) << "flush with the bottom";
        }
    }
}

TEST_F(CellTest, OrvaneFrameDrawsOnlyItsLinesWithAWidth)
{
    auto* label = AddCell<TQROrvaneLabel>();
    label->Caption = QStringLiteral("Ab");
    EXPECT_TRUE(Ops(TCanvasOpKind::Line).empty());

    // The width is in tenths of a millimetre too: 3 is 0.3 mm, which is why the pen is compared
    // with X(0.3).
    label->OrvaneFrame().Top().SetWidth(3);
    const auto lines = Ops(TCanvasOpKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // A line's rectangle holds its two end points. It ends at Right() - 1 because Right() is
    // already the first pixel outside the cell.
    EXPECT_EQ(lines[0]->Rect, QRectF(QPointF(Left(), Top()), QPointF(Right() - 1, Top())));
    EXPECT_EQ(lines[0]->Pen.width(), X(0.3));
}

TEST_F(CellTest, EngineFrameMovesTheTextOffItsLines)
{
    auto* label = AddCell<TQROrvaneLabel>();
    label->Caption = QStringLiteral("Ab");
    label->Frame.DrawLeft = true;
    label->Frame.DrawTop = true;
    const auto texts = Print().Texts();
    ASSERT_EQ(texts.size(), 1u);
    // Each drawn side pushes the text one pixel inwards, so left and top together move it by (1,
    // 1).
    EXPECT_EQ(texts[0]->Rect.topLeft(), QPointF(Left() + 1, Top() + 1));
    EXPECT_EQ(Ops(TCanvasOpKind::Line).size(), 2u);
}

TEST_F(CellTest, OpaqueLabelFillsItsCellFirst)
{
    auto* label = AddCell<TQROrvaneLabel>();
    label->Caption = QStringLiteral("Ab");
    label->Transparent = false;
    label->Color = Qt::yellow;
    const auto& ops = Print().Ops;
    // The order matters: a fill recorded after the text would paint over it. The fill covers the
    // whole cell, not just the text's measured area.
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].Kind, TCanvasOpKind::Fill);
    EXPECT_EQ(ops[0].Rect, QRectF(Left(), Top(), Right() - Left(), Bottom() - Top()));
    EXPECT_EQ(ops[0].Brush.color(), QColor(Qt::yellow));
    EXPECT_EQ(ops[1].Kind, TCanvasOpKind::Text);
}

TEST_F(CellTest, ExportTakesThePrintedTextAtItsPlace)
{
    auto* label = AddCell<TQROrvaneLabel>();
    label->Caption = QStringLiteral("design");
    label->Alignment = Qt::AlignHCenter;
    // The handler replaces the caption while the label prints, so an export that read Caption
    // would hand over "design".
    label->OnPrint = [](TQRCustomLabel*, QString& text) { text = QStringLiteral("Ab"); };
    TRecordingExport filter;
    // The export prepares the pages itself, so page 1 can be read afterwards without a call to
    // Print().
    Report.ExportToFilter(filter);
    ASSERT_EQ(filter.Items.size(), 1u);
    EXPECT_EQ(filter.Items[0].Text, QStringLiteral("Ab"));
    const auto texts = Report.QRPrinter().Page(1).Texts();
    ASSERT_EQ(texts.size(), 1u);
    // The exported place is that of the centred text, not the cell's left edge. XUnits turns page
    // pixels back into report units, for the vertical position as well.
    EXPECT_NEAR(filter.Items[0].X, Report.QRPrinter().XUnits(texts[0]->Rect.left()), 1e-9);
    EXPECT_NEAR(filter.Items[0].Y, Report.QRPrinter().XUnits(texts[0]->Rect.top()), 1e-9);
}

TEST_F(CellTest, PictureIsPrintedProportionallyAndCentredWhateverItsFlags)
{
    auto* image = AddCell<TQROrvaneImage>();
    QImage square(50, 50, QImage::Format_RGB32);
    square.fill(Qt::green);
    image->SetPicture(square);
    // Both settings must give the same result: the square grows to the cell's height of 20 mm,
    // keeps its proportions and sits in the middle of the 40 mm width.
    for (const bool flags : {false, true}) {
        image->SetStretch(flags);
        image->SetCenter(flags);
        const auto images = Ops(TCanvasOpKind::Image);
        ASSERT_EQ(images.size(), 1u);
        const QRectF drawn = images[0]->Rect;
        EXPECT_EQ(drawn.height(), Bottom() - Top());
        EXPECT_EQ(drawn.width(), drawn.height()) << "20 x 20 mm";
        EXPECT_EQ(drawn.top(), Top());
        EXPECT_NEAR(drawn.center().x(), (Left() + Right()) / 2.0, 1);
    }
}

TEST_F(CellTest, EmptyPicturePrintsNothing)
{
    AddCell<TQROrvaneImage>();
    EXPECT_TRUE(Print().Ops.empty());
}

TEST(OrvaneImageTest, AutoSizeTakesThePicturesSize)
{
    TQROrvaneImage image;
    // Sizes in pixels become tenths of a millimetre at 96 pixels to the inch: 105 * 254 / 96 =
    // 277.8125, and a picture 96 wide gives 254.
    EXPECT_NEAR(image.Width, 277.8125, 1e-9) << "105 pixels";
    QImage picture(96, 48, QImage::Format_RGB32);
    image.SetPicture(picture);
    EXPECT_NEAR(image.Width, 277.8125, 1e-9) << "no auto size yet";
    // Switching auto size on resizes at once to the picture already set. From then on a new
    // picture resizes too: 192 pixels give 508.
    image.SetAutoSize(true);
    EXPECT_NEAR(image.Width, 254, 1e-9);
    EXPECT_NEAR(image.Height, 127, 1e-9);
    image.SetPicture(QImage());
    EXPECT_NEAR(image.Width, 254, 1e-9) << "an empty picture keeps the size";
    image.SetPicture(QImage(192, 192, QImage::Format_RGB32));
    EXPECT_NEAR(image.Height, 508, 1e-9);
}

} // namespace
