// One section of the printed grid on the recording canvas: frames and their pens, the number column and the
// heading row, rows capped at the column width, empty columns and rows past the end, the cell's lines and
// their fonts, and names cut at a cell's edges.
#include "tests/reports/matches/OOPReportFixture.h"

#include "reports/matches/QROOPPrintables.h"
#include "reports/matches/qrOOP.h"

namespace {

// PrintGrid sets the limits, cuts the sections and prepares Report; the other helpers read the
// recorded page and so need it to have run. They tell the parts of the grid apart by pen width and
// position.
class SectionDrawingTest : public OOPReportTest {
  protected:
    // Cuts the day with the limits, prints it without a header text and returns the page count.
    int PrintGrid(int courts, int courtsPerPage, int lines, int linesPerPage)
    {
        // The courts and limits must be in place before Cut, which counts the print courts and
        // reads the limits, and the sections must exist before Init hands them to the report.
        UsePrintCourts(courts);
        Oop->FMaxCourtsPerPage = courtsPerPage;
        Oop->FNumRounds = lines;
        Oop->FMaxRoundsPerPage = linesPerPage;
        Cut(Report);
        Report.Init(&Sections);
        return Prepare(Report);
    }

    // The section's rectangle on the page: the detail band under the page header.
    QRect SectionRect() const
    {
        // The section starts at the left margin, and below the top margin plus the header band;
        // both values are scaled by ten for PrintRect.
        return Report.QROOPSection1->PrintRect(Report.Page.LeftMargin * 10,
                                               (Report.Page.TopMargin + Report.PageHeaderBand1->Height) * 10);
    }

    // At 300 dpi the thin pen of 0.1 mm is 1 pixel wide and the 0.4 mm pen of the outer frame is 5
    // (1200 / 254 = 4.7, rounded), so the width alone separates the two.
    std::vector<const TCanvasOp*> Rectangles(int page, int penWidth) const
    {
        std::vector<const TCanvasOp*> found;
        for (const TCanvasOp* op : Ops(Report, page, TCanvasOpKind::Rectangle))
            if (op->Pen.width() == penWidth)
                found.push_back(op);
        return found;
    }

    // The cell frames of the grid's body (below the heading row, right of the number column).
    std::vector<QRectF> CellBoxes(int page) const
    {
        const QRect s = SectionRect();
        std::vector<QRectF> boxes;
        // The number column takes 150 tenths of a millimetre (177 pixels) and the heading row 60
        // (71 pixels), so a body cell starts past both. The extra pixel at the bottom is needed
        // because QRect::bottom() is top + height - 1, while QRectF::bottom() is top + height. The
        // boxes keep the order in which they were drawn.
        for (const TCanvasOp* op : Rectangles(page, Pixels(1)))
            if (op->Rect.left() >= s.left() + Pixels(150) && op->Rect.top() >= s.top() + Pixels(60) &&
                op->Rect.bottom() <= s.bottom() + 1)
                boxes.push_back(op->Rect);
        return boxes;
    }

    // Init gives it the address of the base fixture's Sections. Members of the derived class are
    // destroyed first, so the list outlives the report.
    TqrOOP Report;
};

TEST_F(SectionDrawingTest, APageRecordsTheOuterFrameTheCellFramesTheNumberColumnAndTheHeadingRow)
{
    // Three courts fit the limit of four, so there is one section with three columns, not four.
    ASSERT_EQ(PrintGrid(3, 4, 6, 6), 1);
    const QRect s = SectionRect();

    const auto outer = Rectangles(1, Pixels(4));
    // QRectF(s) keeps the full width and height of s, so the frame can be compared exactly without
    // QRect's one-pixel difference at the right and bottom.
    const auto framed =
        std::find_if(outer.begin(), outer.end(), [&](const TCanvasOp* op) { return op->Rect == QRectF(s); });
    ASSERT_NE(framed, outer.end()) << "0.4 mm frame around the section";
    // A filled frame could paint over the cells inside it.
    EXPECT_EQ((*framed)->Brush.style(), Qt::NoBrush);

    int headings = 0, numbers = 0;
    // Headings, line numbers and cells share the thin pen, so they are sorted by place: headings
    // touch the section's top edge, numbers its left edge.
    for (const TCanvasOp* op : Rectangles(1, Pixels(1))) {
        if (op->Rect.top() == s.top() && op->Rect.height() == Pixels(60)) {
            ++headings;
            EXPECT_GE(op->Rect.left(), s.left() + Pixels(150));
        }
        if (op->Rect.left() == s.left() && op->Rect.width() == Pixels(150))
            ++numbers;
    }
    EXPECT_EQ(headings, 3);
    EXPECT_EQ(numbers, 6);
    // Six lines of three courts.
    EXPECT_EQ(CellBoxes(1).size(), 18u);

    for (int line = 1; line <= 6; ++line) {
        const TCanvasOp* number = FindText(Report, 1, QString::number(line));
        ASSERT_NE(number, nullptr) << line;
        EXPECT_TRUE(number->Font.bold());
        EXPECT_EQ(number->Rect.left(), s.left());
        EXPECT_EQ(number->Rect.width(), Pixels(150));
        EXPECT_TRUE(number->Flags & Qt::AlignHCenter);
    }
    for (const QString court : {"Court 1", "Court 2", "Court 3"}) {
        const TCanvasOp* heading = FindText(Report, 1, court);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->Font.pointSize(), 12);
        EXPECT_TRUE(heading->Font.bold());
        EXPECT_EQ(heading->Rect.top(), s.top());
        EXPECT_EQ(heading->Rect.height(), Pixels(60));
        EXPECT_TRUE((heading->Flags & Qt::AlignHCenter) && (heading->Flags & Qt::AlignVCenter));
    }
}

TEST_F(SectionDrawingTest, RowsAreNeverTallerThanTheColumnsAreWide)
{
    struct Case {
        int Courts, Lines;
        bool Landscape;
        bool Capped;
    };
    // Twelve narrow columns with only two lines would give rows far taller than wide, so the cap
    // applies. Three wide columns with eight lines in landscape give rows that are already flatter
    // than wide, so they fill the height.
    const Case cases[] = {{12, 2, false, true}, {3, 8, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Courts);
        TqrOOP report;
        UsePrintCourts(c.Courts);
        Oop->FLandscape = c.Landscape;
        // Both limits are 20, so either case fits on one page and the grid's shape depends only on
        // the courts and lines.
        Oop->FMaxCourtsPerPage = 20;
        Oop->FNumRounds = c.Lines;
        Oop->FMaxRoundsPerPage = 20;
        // BuildOOPSections appends to its list, so each case needs its own list and store.
        TOOPSectionList sections;
        TOOPSectionStore store;
        BuildOOPSections(sections, store, &View, report, c.Courts);
        report.Init(&sections);
        ASSERT_EQ(Prepare(report), 1);
        const QRect s = report.QROOPSection1->PrintRect(report.Page.LeftMargin * 10,
                                                        (report.Page.TopMargin + report.PageHeaderBand1->Height) * 10);
        double lowest = 0;
        double width = 0;
        double height = 0;
        for (const TCanvasOp* op : Ops(report, 1, TCanvasOpKind::Rectangle))
            if (op->Pen.width() == Pixels(1) && op->Rect.left() >= s.left() + Pixels(150) &&
                op->Rect.top() >= s.top() + Pixels(60) && op->Rect.bottom() <= s.top() + s.height()) {
                lowest = std::max(lowest, op->Rect.bottom());
                // The body cells of a page are the same size, so keeping the last one seen is
                // enough.
                width = op->Rect.width();
                height = op->Rect.height();
            }
        if (c.Capped) {
            EXPECT_NEAR(height, width, 1);
            // 100 pixels at 300 dpi are about 8.5 mm, far more than rounding could leave.
            EXPECT_LT(lowest, s.bottom() - 100) << "blank space under the grid";
        } else {
            EXPECT_GT(width, height);
            EXPECT_NEAR(lowest, s.top() + s.height(), 1) << "rows fill the height";
        }
    }
}

TEST_F(SectionDrawingTest, ColumnsAndRowsPastTheEndPrintEmptyWithNumberedRows)
{
    // Seven lines at four a page: the second page holds lines 5 to 8, line 8 only numbered.
    Place(7, Court2, Semi1);
    ASSERT_EQ(PrintGrid(3, 4, 7, 4), 2);
    const QRect s = SectionRect();
    for (int line = 5; line <= 8; ++line)
        EXPECT_NE(FindText(Report, 2, QString::number(line)), nullptr) << line;
    const std::vector<QRectF> cells = CellBoxes(2);
    // Three columns of four rows, with the empty row 8 included.
    ASSERT_EQ(cells.size(), 12u);
    double rowTop = 0;
    for (const QRectF& cell : cells)
        rowTop = std::max(rowTop, cell.top());
    // Starts to the right of the number column, so that the printed number 8 is not taken for cell
    // text.
    const QRectF lastRow(s.left() + Pixels(150), rowTop, s.width(), s.bottom() - rowTop);
    EXPECT_TRUE(TextsIn(Report, 2, lastRow).empty()) << "row 8 holds no cell text";
    EXPECT_NE(FindText(Report, 2, QStringLiteral("vs.")), nullptr) << "line 7 holds its match";

    // Ten courts at four a page: the third page heads courts 9 and 10 and two empty columns.
    TqrOOP wide;
    TOOPSectionList sections;
    TOOPSectionStore store;
    UsePrintCourts(10);
    // One block of lines again, so the page count depends on the courts alone: ten at four a page,
    // a limit still set from PrintGrid, give columns 1 to 4, 5 to 8 and 9 to 12.
    Oop->FNumRounds = 6;
    Oop->FMaxRoundsPerPage = 6;
    BuildOOPSections(sections, store, &View, wide, 10);
    wide.Init(&sections);
    ASSERT_EQ(Prepare(wide), 3);
    EXPECT_NE(FindText(wide, 3, QStringLiteral("Court 9")), nullptr);
    EXPECT_NE(FindText(wide, 3, QStringLiteral("Court 10")), nullptr);
    // The match is exact, so Court 10 on this page does not count as Court 1.
    EXPECT_EQ(FindText(wide, 3, QStringLiteral("Court 1")), nullptr);
    int headings = 0;
    for (const TCanvasOp* op : Ops(wide, 3, TCanvasOpKind::Rectangle))
        if (op->Pen.width() == Pixels(1) && op->Rect.height() == Pixels(60))
            ++headings;
    // All four columns get a heading frame, but only courts 9 and 10 have a name to put in it,
    // hence two heading texts below.
    EXPECT_EQ(headings, 4);
    int headingTexts = 0;
    for (const TCanvasOp* op : wide.QRPrinter().Page(3).Texts())
        if (op->Font.pointSize() <= 12 && op->Text.startsWith(QStringLiteral("Court")))
            ++headingTexts;
    EXPECT_EQ(headingTexts, 2);
}

TEST_F(SectionDrawingTest, ACellShowsItsEightLinesInAFontFittedToTheLineHeight)
{
    Semi1->FRoundName = QStringLiteral("SF");
    TOrderOfPlayItem* match = Place(2, Court1, Semi1);
    match->FOrderOfPlayType = oltStartingAt;
    match->FTime = EncodeTime(10, 0, 0, 0);
    TOrderOfPlayItem* note = Place(1, Court3);
    note->FText = QStringLiteral("Practice only");
    // Two lines on three courts: tall cells, so that the fitted size differs from the report's.
    ASSERT_EQ(PrintGrid(3, 4, 2, 6), 1);
    const std::vector<QRectF> cells = CellBoxes(1);
    ASSERT_EQ(cells.size(), 6u);
    const QRectF cell = cells[3]; // line 2, court 1
    // A cell is divided into eight lines in whole pixels, so a remainder of up to seven pixels is
    // left at its bottom.
    const int lineHeight = int(cell.height()) / 8;

    const std::vector<const TCanvasOp*> texts = TextsIn(Report, 1, cell);
    QStringList lines;
    for (const TCanvasOp* op : texts)
        lines << op->Text;
    EXPECT_EQ(lines, QStringList({"Starting at 10:00", "Men's Singles  SF ", "Anna Ames", "vs.", "Bea Baker"}));
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_TRUE(texts[0]->Font.bold());
    EXPECT_TRUE(texts[1]->Font.italic());
    EXPECT_FALSE(texts[2]->Font.bold() || texts[2]->Font.italic());
    const int lineOf[] = {1, 2, 4, 5, 6};
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i]->Rect.top(), cell.top() + lineHeight * (lineOf[i] - 1)) << lines[int(i)].toStdString();
        EXPECT_EQ(texts[i]->Rect.width(), cell.width());
        EXPECT_TRUE(texts[i]->Flags & Qt::AlignHCenter);
        EXPECT_FALSE(texts[i]->Flags & Qt::TextDontClip) << "cut at the cell's edges";
    }

    // The size is the largest whose "0" fits the line height.
    const int points = texts[3]->Font.pointSize();
    // Measured at the report's resolution, since heights in pixels depend on it.
    TRecordingCanvas measure(QSizeF(100, 100), TestDpi);
    measure.Font = texts[3]->Font;
    EXPECT_LE(measure.TextHeight(QStringLiteral("0")), lineHeight);
    // One point more must no longer fit; together with the check above this shows that the size is
    // the largest possible.
    measure.Font.setPointSize(points + 1);
    EXPECT_GT(measure.TextHeight(QStringLiteral("0")), lineHeight);
    // Above the report's own 10 point, so the size must come from the fitting.
    EXPECT_GT(points, 10);

    // Line numbers take the size a filled cell last set, the report's size before any.
    EXPECT_EQ(FindText(Report, 1, QStringLiteral("1"))->Font.pointSize(), points) << "row 1 holds the note";
    EXPECT_EQ(FindText(Report, 1, QStringLiteral("2"))->Font.pointSize(), points);

    // A cell with only a text shows it on line 2, italic, and nothing on line 1.
    const QRectF noteCell = cells[2];
    const auto noteTexts = TextsIn(Report, 1, noteCell);
    ASSERT_EQ(noteTexts.size(), 1u);
    EXPECT_EQ(noteTexts[0]->Text, QStringLiteral("Practice only"));
    EXPECT_TRUE(noteTexts[0]->Font.italic());
    EXPECT_EQ(noteTexts[0]->Rect.top(), noteCell.top() + int(noteCell.height()) / 8);
}

TEST_F(SectionDrawingTest, NumbersBeforeAnyFilledCellTakeTheReportsSize)
{
    // The only filled cell is in row 2. Number 1 therefore keeps the report's 10 point, while
    // number 2 already has the larger fitted size, which means the cells of a row set the font
    // before its number is drawn.
    Place(2, Court1, Semi1);
    ASSERT_EQ(PrintGrid(3, 4, 2, 6), 1);
    EXPECT_EQ(FindText(Report, 1, QStringLiteral("1"))->Font.pointSize(), 10);
    EXPECT_GT(FindText(Report, 1, QStringLiteral("2"))->Font.pointSize(), 10);
}

TEST_F(SectionDrawingTest, NamesTooWideAtTheSmallestSizeAreCutAtTheCellsEdges)
{
    // The courts are chosen before the renaming; PrintGrid picks the same three again and leaves
    // their names alone.
    UsePrintCourts(3);
    Court2->FName = QStringLiteral(
        "Stadium court named after the founding members of the club in the year of its first championship");
    const QString longEvent = QStringLiteral(
        "An event name far too long to fit any cell of this grid at all, not even at the smallest size there is");
    Event->FName = longEvent;
    Place(1, Court2, Semi1);
    ASSERT_EQ(PrintGrid(3, 3, 6, 6), 1);

    const TCanvasOp* heading = FindText(Report, 1, Court2->FName);
    ASSERT_NE(heading, nullptr);
    // The fitting stops at 4 point, even when the text is still too wide.
    EXPECT_EQ(heading->Font.pointSize(), 4);
    // Without TextDontClip, Qt cuts the text at its rectangle, which keeps the long name out of
    // the neighbouring columns.
    EXPECT_FALSE(heading->Flags & Qt::TextDontClip);
    EXPECT_EQ(heading->Rect.top(), SectionRect().top());
    TRecordingCanvas measure(QSizeF(100, 100), TestDpi);
    measure.Font = heading->Font;
    // Proves that the name really overflows at the smallest size, so that the clipping is needed.
    EXPECT_GT(measure.TextWidth(heading->Text), heading->Rect.width());
    // The next heading is back at 12 point and regular cells are not bold.
    EXPECT_EQ(FindText(Report, 1, QStringLiteral("Court 3"))->Font.pointSize(), 12);
    const TCanvasOp* event = nullptr;
    for (const TCanvasOp* op : Report.QRPrinter().Page(1).Texts())
        if (op->Text.startsWith(longEvent))
            event = op;
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->Font.pointSize(), 4);
    // The cell's lines keep their own fitted size and do not take over the heading's 12 point.
    EXPECT_LT(FindText(Report, 1, QStringLiteral("vs."))->Font.pointSize(), 12);
}

} // namespace
