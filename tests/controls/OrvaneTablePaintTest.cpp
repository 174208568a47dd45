// What the table paints on the screen and records for the printer.
#include "TableFixture.h"
#include "tests/support/RecordingPaintDevice.h"

#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace {

// The colour tests use loose channel limits so that a pixel slightly off the pure colour still
// counts. They still keep the table's own colours apart: silver (192, 192, 192) is not black, and
// the selection colour (183, 211, 239) is not blue because its red is too high.
bool IsRed(const QColor& c)
{
    return c.red() > 200 && c.green() < 80 && c.blue() < 80;
}
bool IsBlue(const QColor& c)
{
    return c.blue() > 200 && c.red() < 80 && c.green() < 80;
}
bool IsBlack(const QColor& c)
{
    return c.red() < 60 && c.green() < 60 && c.blue() < 60;
}
// QRect's bottom() and right() are the last pixels inside the area, hence the <= in both loops; a
// rect at 61 with width 4 covers x 61 to 64. The area must lie inside the image.
int CountPixels(const QImage& image, const QRect& area, bool (*test)(const QColor&))
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

// Replays the recording on a device that notes each text with its font, colour and position, so
// tests can check the text itself instead of pixels. The list is returned by value because the
// device ends with this function.
std::vector<RecordedText> RecordedTexts(const QPicture& picture)
{
    RecordingPaintDevice device(1000, 1000);
    QPainter p(&device);
    p.drawPicture(0, 0, picture);
    p.end();
    return device.Texts();
}

} // namespace

using TablePaintTest = TableTest;

TEST_F(TablePaintTest, HeaderRecordingIsOnlyItsFrameAndTheFooterIsEmpty)
{
    Grid(2, 2, 30, 20);
    const std::unique_ptr<QPicture> header = Table.PaintHeaderToMetaFile();
    ASSERT_EQ(header->boundingRect(), QRect(0, 0, 690, 100));
    const QImage paper = Replay(*header);
    // Checks every pixel: the outermost ones are black and all others white. ASSERT stops at the
    // first wrong pixel, as there are 69,000 of them.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 690; ++x) {
            const bool edge = x == 0 || y == 0 || x == 689 || y == 99;
            ASSERT_EQ(paper.pixelColor(x, y), edge ? QColor(Qt::black) : QColor(Qt::white)) << x << "," << y;
        }

    const std::unique_ptr<QPicture> footer = Table.PaintFooterToMetaFile();
    EXPECT_EQ(footer->boundingRect(), QRect(0, 0, 690, 1));
    // QPicture's size() is the number of recorded bytes. The footer has a rectangle one pixel high
    // but holds no drawing at all.
    EXPECT_EQ(footer->size(), 0u);

    // A table that is not shown gives empty recordings.
    Table.hide();
    EXPECT_TRUE(Table.PaintHeaderToMetaFile()->boundingRect().isEmpty());
    EXPECT_TRUE(Table.PaintToMetaFile()->boundingRect().isEmpty());
}

class TablePrintTest : public TableTest {
  protected:
    // Builds four cells of 60 x 30, 120 x 60 in all. Cell (0, 0) is red with four frames and a
    // blue X, (1, 0) is red and crossed on paper, (0, 1) is plain red, and (1, 1) is left as it is
    // and is the current cell.
    void SetUp() override
    {
        TableTest::SetUp();
        AddRow({60, 60}, 30);
        AddRow({60, 60}, 30);
        TOrvaneTableCell* framed = Table.GetCell(0, 0);
        framed->FrameLeft = framed->FrameTop = framed->FrameRight = framed->FrameBottom = true;
        framed->Color = RGB(255, 0, 0);
        TOrvaneTableCellItem* item = AddItem(0, 0, QStringLiteral("X"));
        item->FontColor = RGB(0, 0, 255);
        item->FontSize = 14;
        TOrvaneTableCell* crossed = Table.GetCell(1, 0);
        // The cell is coloured so that a fill wrongly drawn under the cross would show up in the
        // pixel counts.
        crossed->Color = RGB(255, 0, 0);
        crossed->ReplaceColorWhenPrinting = true;
        Table.GetCell(0, 1)->Color = RGB(255, 0, 0);
    }
};

TEST_F(TablePrintTest, WithoutPrintColorNothingIsFilledAndTextAndFramesAreBlack)
{
    const std::unique_ptr<QPicture> recording = Table.PaintToMetaFile();
    // The flag must be on while the cells are drawn and off again afterwards, or later screen
    // painting would follow the rules for paper.
    EXPECT_TRUE(Table.PrintingSeen);
    EXPECT_FALSE(Table.IsPrinting);
    ASSERT_EQ(recording->boundingRect(), QRect(0, 0, 120, 60));
    const QImage paper = Replay(*recording);
    // Three of the four cells are red and the X is blue, so a count of zero over the whole paper
    // shows that neither fills nor text colours got through.
    EXPECT_EQ(CountPixels(paper, paper.rect(), IsRed), 0);
    EXPECT_EQ(CountPixels(paper, paper.rect(), IsBlue), 0);
    // The current cell (1, 1) gets no selection colour on paper.
    EXPECT_EQ(paper.pixelColor(90, 45), QColor(Qt::white));
    // Frames are black, drawn one pixel up and left of their screen place.
    EXPECT_TRUE(IsBlack(paper.pixelColor(0, 10)));
    EXPECT_TRUE(IsBlack(paper.pixelColor(30, 0)));
    // The cell spans x 0 to 60 and y 0 to 30. One pixel up and left puts its right line at x 59
    // and its bottom line at y 29, and leaves y 30 free.
    EXPECT_TRUE(IsBlack(paper.pixelColor(59, 10)));
    EXPECT_TRUE(IsBlack(paper.pixelColor(30, 29)));
    EXPECT_FALSE(IsBlack(paper.pixelColor(30, 30)));
    // The crossed cell: both diagonals meet in the middle.
    EXPECT_GT(CountPixels(paper, QRect(88, 12, 5, 6), IsBlack), 0);
    // The cell is about 60 pixels wide, so one diagonal alone gives about 60 black pixels and two
    // give about 120. The area starts at x 61 to keep the framed neighbour's right line at x 59
    // out of the count.
    EXPECT_GT(CountPixels(paper, QRect(61, 0, 59, 30), IsBlack), 100);
    // The two top corners belong to different diagonals, so both lines must run right to the edge
    // of the cell.
    EXPECT_GT(CountPixels(paper, QRect(61, 0, 4, 4), IsBlack), 0);
    EXPECT_GT(CountPixels(paper, QRect(115, 0, 5, 4), IsBlack), 0);

    const std::vector<RecordedText> texts = RecordedTexts(*recording);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, QStringLiteral("X"));
    // The item's own colour is blue; without PrintColor it is recorded as black.
    EXPECT_EQ(texts[0].Colour, QColor(Qt::black));
}

// A table that is not on screen (on a window that is not shown, taken off its window, on a window hidden
// again) still records its cells and header for the printer; only hiding the table itself leaves the
// recordings empty.
TEST_F(TablePrintTest, ATableThatIsNotOnScreenStillRecordsItsCells)
{
    QWidget window;
    window.resize(400, 300);
    // The fixture's table goes back to having no window before the window goes, whatever way the test ends.
    struct TUnparent {
        // A QWidget deletes its children when it is destroyed, and the table belongs to the
        // fixture. This guard is declared after the window, so it is destroyed before it and takes
        // the table off in time.
        QWidget& Table;
        ~TUnparent() { Table.setParent(nullptr); }
    } unparent{Table};
    // setParent hides a widget, so the second and third cases call show() after it. Otherwise they
    // would not test a table that had been shown on its window.
    const struct {
        const char* Name;
        std::function<void()> Place;
    } cases[] = {
        {"on a window not shown", [&] { Table.setParent(&window); }},
        {"taken off its window",
         [&] {
             Table.setParent(&window);
             Table.show();
             window.show();
             Table.setParent(nullptr);
         }},
        {"on a window hidden again",
         [&] {
             Table.setParent(&window);
             Table.show();
             window.show();
             window.hide();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Place();
        // Makes sure the case really leaves the table off the screen; the checks below would prove
        // nothing otherwise.
        EXPECT_FALSE(Table.isVisible());
        const std::unique_ptr<QPicture> recording = Table.PaintToMetaFile();
        EXPECT_EQ(recording->boundingRect(), QRect(0, 0, 120, 60));
        const std::vector<RecordedText> texts = RecordedTexts(*recording);
        // EXPECT with the guard below, not ASSERT, so that a missing text does not skip the header
        // check and the remaining cases.
        EXPECT_EQ(texts.size(), 1u);
        if (!texts.empty()) {
            EXPECT_EQ(texts[0].Text, QStringLiteral("X"));
        }
        EXPECT_EQ(Table.PaintHeaderToMetaFile()->boundingRect(), QRect(0, 0, 690, 100));
        // Every case starts from a table without a window, just as the first one does.
        Table.setParent(nullptr);
    }
}

TEST_F(TablePrintTest, PrintColorKeepsFillsAndTextColours)
{
    Table.PrintColor = true;
    const std::unique_ptr<QPicture> recording = Table.PaintToMetaFile();
    const QImage paper = Replay(*recording);
    // Both points lie in red cells: (40, 20) in the framed one, away from its lines, and (30, 45)
    // in the plain one below.
    EXPECT_TRUE(IsRed(paper.pixelColor(40, 20)));
    EXPECT_TRUE(IsRed(paper.pixelColor(30, 45)));
    // The crossed cell is still not filled.
    EXPECT_EQ(CountPixels(paper, QRect(61, 0, 59, 30), IsRed), 0);
    const std::vector<RecordedText> texts = RecordedTexts(*recording);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Colour, QColor(0, 0, 255));
}

TEST_F(TablePrintTest, ScreenShowsSelectionFillsAndSilverFrames)
{
    // SetUp frames just cell (0, 0). This cell covers y 30 to 59, so its bottom line is expected
    // at y 59.
    Table.GetCell(0, 1)->FrameBottom = true;
    const QImage screen = Screen();
    EXPECT_EQ(screen.pixelColor(90, 45), QColor(183, 211, 239));
    EXPECT_TRUE(IsRed(screen.pixelColor(40, 20)));
    EXPECT_TRUE(IsRed(screen.pixelColor(90, 20))) << "the cross is for paper only";
    EXPECT_EQ(screen.pixelColor(0, 10), QColor(192, 192, 192));
    // The bottom line ends with the cell's last pixel; the end point itself is not drawn.
    EXPECT_EQ(screen.pixelColor(59, 59), QColor(192, 192, 192));
    // x 60 is the first pixel of the current cell, which shows its selection colour; the line must
    // not run over into it.
    EXPECT_EQ(screen.pixelColor(60, 59), QColor(183, 211, 239));
}

TEST_F(TablePaintTest, ProgressHeaderBandAndIndicatorMarkTheScreen)
{
    AddRow({40, 40}, 20);
    AddRow({40, 40}, 20);
    TOrvaneTableCell* cell = Table.GetCell(0, 0);
    cell->Color = RGB(255, 255, 255);
    cell->Progress = 50;
    TOrvaneTableCell* banded = Table.GetCell(1, 0);
    banded->Color = RGB(255, 255, 255);
    banded->HeaderStatus = hsVisible;
    banded->HeaderColor = RGB(255, 0, 0);
    banded->Indicator = true;
    const QImage screen = Screen();
    // 66 of 255 black over white.
    EXPECT_NEAR(screen.pixelColor(5, 5).red(), 255 - 66, 2);
    EXPECT_EQ(screen.pixelColor(5, 15), QColor(Qt::white));
    // The band covers y 1 to 3. The checks on y 0 and y 4 fix its upper and lower limits.
    EXPECT_TRUE(IsRed(screen.pixelColor(50, 1)));
    EXPECT_TRUE(IsRed(screen.pixelColor(50, 3)));
    EXPECT_EQ(screen.pixelColor(50, 4), QColor(Qt::white));
    EXPECT_EQ(screen.pixelColor(50, 0), QColor(Qt::white));
    EXPECT_TRUE(IsRed(screen.pixelColor(77, 1))) << "the indicator in the top right corner";
    EXPECT_EQ(screen.pixelColor(77, 10), QColor(Qt::white));
}

TEST_F(TablePaintTest, HalfZoomShowsTheTableShrunk)
{
    Grid(8, 8, 45, 30);
    Table.GetCell(4, 2)->Color = RGB(0, 160, 0);
    auto green = [](const QColor& c) { return c.green() > 120 && c.red() < 60 && c.blue() < 60; };
    // At full size this point lies in the third column and second row, so it must not be green
    // yet. At half zoom it stands for (202, 74), inside cell (4, 2), which spans x 180 to 225 and
    // y 60 to 90.
    EXPECT_FALSE(green(Screen().pixelColor(101, 37)));
    Table.SetZoom(50);
    EXPECT_TRUE(green(Screen().pixelColor(101, 37)));
    // A picture over the limit is painted through a scale transform: the cell shows in the same place.
    Table.ShrinkPictureLimit = 0;
    const QImage scaled = Screen();
    EXPECT_TRUE(green(scaled.pixelColor(101, 37)));
    // The cell shows at x 90 to 112 on the screen. 88 stands for 176 and 115 for 230, just outside
    // it on either side.
    EXPECT_FALSE(green(scaled.pixelColor(88, 37)));
    EXPECT_FALSE(green(scaled.pixelColor(115, 37)));
    // Beyond the shrunk table the client area is white.
    EXPECT_EQ(scaled.pixelColor(Table.viewport()->width() - 2, 150), QColor(Qt::white));
}

TEST_F(TablePaintTest, PictureHalvesShowInStackedCellsOnScreenAndPaper)
{
    QImage picture(20, 40, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // The upper 20 rows stay red and the lower 20 become blue, so the colour tells which half a
    // cell shows.
    for (int y = 20; y < 40; ++y)
        for (int x = 0; x < 20; ++x)
            picture.setPixelColor(x, y, Qt::blue);
    AddRow({30}, 20);
    AddRow({30}, 20);
    TOrvaneTableCellItem* upper = Table.GetCell(0, 0)->Items.Add();
    // The item is given the address of the local image, which therefore has to live through all
    // the painting below.
    upper->Picture = &picture;
    upper->VerticalAlignment = vaTopHalf;
    TOrvaneTableCellItem* lower = Table.GetCell(0, 1)->Items.Add();
    lower->Picture = &picture;
    lower->VerticalAlignment = vaBottomHalf;

    const QImage screen = Screen();
    // Each cell is as high as half the picture. y 10 is the middle of the upper cell and y 30 the
    // middle of the lower one, and x 15 is the middle of both.
    EXPECT_TRUE(IsRed(screen.pixelColor(15, 10)));
    EXPECT_TRUE(IsBlue(screen.pixelColor(15, 30)));
    const QImage paper = Replay(*Table.PaintToMetaFile());
    EXPECT_TRUE(IsRed(paper.pixelColor(15, 10)));
    EXPECT_TRUE(IsBlue(paper.pixelColor(15, 30)));
}

TEST_F(TablePaintTest, ShrinkToFitStopsAtFourPoints)
{
    const QString longName = QStringLiteral("Alexandra Konstantinopoulou-Papadimitriou");
    struct ShrinkCase {
        const char* Name;
        bool MultiLine;
        int Width;
        int Height;
    };
    // None of these boxes can hold the name, so shrinking cannot end by the text fitting. It has
    // to end at the smallest size.
    for (const ShrinkCase& c :
         {ShrinkCase{"multi-line, no height", true, 60, 0}, ShrinkCase{"multi-line, too low", true, 60, 8},
          ShrinkCase{"single line, too narrow", false, 20, 20}}) {
        SCOPED_TRACE(c.Name);
        Table.SetRows(0);
        AddRow({c.Width}, c.Height);
        TOrvaneTableCellItem* item = AddItem(0, 0, longName);
        item->MultiLine = c.MultiLine;
        item->ShrinkToFit = true;
        item->FontSize = 9;

        // Painted away from the window so that a loop without end fails the test instead of hanging it.
        RecordingPaintDevice device(200, 200);
        std::promise<void> done;
        // The future becomes ready after the canvas has ended, so a successful wait means that the
        // whole cell was drawn.
        std::future<void> finished = done.get_future();
        std::thread painter([&] {
            QPainter canvas(&device);
            canvas.setFont(Table.font());
            Table.DrawCell(canvas, TTableRect{0, 0, c.Width, c.Height}, 0, 0);
            canvas.end();
            done.set_value();
        });
        if (finished.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            painter.detach();
            FAIL() << "shrinking never ended";
        }
        // Joined before the recorded texts are read and before the next case rebuilds the table
        // that the thread was drawing.
        painter.join();
        // For a height of 0 it is enough that the drawing ends; no text is asked for.
        if (c.Height > 0) {
            ASSERT_FALSE(device.Texts().empty());
            // The size starts at 9 and stops at 4, and the text is still drawn although it does
            // not fit. The last text is checked.
            EXPECT_EQ(device.Texts().back().Font.pointSize(), 4);
        }
    }
}

TEST_F(TablePaintTest, PictureFittedKeepsItsAspectAndIsCentred)
{
    QImage picture(200, 100, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QImage paper(100, 100, QImage::Format_ARGB32);
    paper.fill(Qt::white);
    QPainter canvas(&paper);
    TCustomOrvaneTable::DrawPictureFitted(canvas, picture, 0, 0, 100, 100);
    // The painter has to be finished before the pixels of the image are read.
    canvas.end();
    // 100 x 50, centred vertically in the box.
    EXPECT_EQ(CountPixels(paper, paper.rect(), IsRed), 100 * 50);
    EXPECT_TRUE(IsRed(paper.pixelColor(0, 25)));
    EXPECT_TRUE(IsRed(paper.pixelColor(99, 74)));
    EXPECT_EQ(paper.pixelColor(50, 24), QColor(Qt::white));
    EXPECT_EQ(paper.pixelColor(50, 75), QColor(Qt::white));
}

TEST_F(TablePaintTest, RotatedTextRunsDownInsideTheLeftEdge)
{
    AddRow({40}, 120);
    TOrvaneTableCellItem* item = AddItem(0, 0, QStringLiteral("Court 1"));
    item->FontRotation = 2700;
    // Bold is asked for on purpose, as the check on the recorded font would mean little without
    // it.
    item->FontBold = true;
    RecordingPaintDevice device(200, 200);
    QPainter canvas(&device);
    canvas.setFont(Table.font());
    Table.DrawCell(canvas, TTableRect{0, 0, 40, 120}, 0, 0);
    canvas.end();
    // The whole string must arrive as one text, not letter by letter; the position below is that
    // of its start.
    ASSERT_EQ(device.Texts().size(), 1u);
    const RecordedText& text = device.Texts()[0];
    EXPECT_FALSE(text.Font.bold()) << "rotated text is always of normal weight";
    // Turned to run downwards, the baseline lies left of the start point (the height of "0" in from the
    // edge) by the ascent, so the glyphs fill the strip along the cell's left edge.
    EXPECT_GT(text.Position.x(), -2);
    // The exact x depends on the font's digit height and ascent, so a narrow range is checked
    // instead of one value.
    EXPECT_LT(text.Position.x(), 4);
    EXPECT_NEAR(text.Position.y(), 2, 0.5);
}

TEST_F(TablePaintTest, UserStyleBottomFrameIsARowOfDots)
{
    AddRow({60, 60}, 20);
    TOrvaneTableCell* dotted = Table.GetCell(0, 0);
    dotted->Color = RGB(255, 255, 255);
    dotted->FrameBottom = true;
    dotted->BottomPenStyle = psUserStyle;
    // On the other sides the style draws the plain line.
    dotted->FrameLeft = true;
    dotted->LeftPenStyle = psUserStyle;
    const QImage screen = Screen();
    int dots = 0;
    for (int x = 0; x < 60; ++x)
        dots += screen.pixelColor(x, 19) == QColor(192, 192, 192) ? 1 : 0;
    // A dot every third pixel gives 20 over a width of 60, and every fourth gives 15. A solid line
    // would give 60 and every second pixel 30, both over the upper limit.
    EXPECT_GE(dots, 15);
    EXPECT_LE(dots, 22);
    // Pixel 0 belongs to the left frame too.
    for (int x = 1; x + 1 < 60; ++x)
        ASSERT_FALSE(screen.pixelColor(x, 19) == QColor(192, 192, 192) &&
                     screen.pixelColor(x + 1, 19) == QColor(192, 192, 192))
            << "dots are apart at " << x;
    // The left line must be solid. Row 19 is left out because the dotted bottom line runs there.
    for (int y = 0; y < 19; ++y)
        ASSERT_EQ(screen.pixelColor(0, y), QColor(192, 192, 192)) << y;
}
