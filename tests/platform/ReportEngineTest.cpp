// The band report engine: pagination, columns, group headers, page numbers, hooks, stretching and the
// export mode, read from the recorded pages.
#include "platform/report/QuickRep.h"
#include "tests/support/ListReport.h"
#include "tests/support/PdfPrinter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The recorded text ops of a page whose text is text.
std::vector<const TCanvasOp*> TextsNamed(const TQRPrinter& printer, int page, const QString& text)
{
    // The pointers refer to ops the printer has recorded, so use them before the report is
    // prepared again. The whole text must match, and no match gives an empty list; callers that
    // take [0] rely on one being there.
    std::vector<const TCanvasOp*> found;
    for (const TCanvasOp* op : printer.Page(page).Texts())
        if (op->Text == text)
            found.push_back(op);
    return found;
}

// Millimetres from the paper's top-left corner of a recorded position (600 dpi by default).
double RecordMM(const TQRPrinter& printer, double pixels)
{
    return pixels * 25.4 / printer.Resolution();
}

TEST(ReportEngineTest, ListOfThreePagesRepeatsHeadersAndNumbersPages)
{
    TTestListReport report(50);
    ASSERT_EQ(report.Prepare(), 3);
    const TQRPrinter& printer = report.QRPrinter();
    ASSERT_EQ(printer.RecordedPages(), 3);

    QStringList details;
    QStringList groups;
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const auto titles = TextsNamed(printer, page, QStringLiteral("Player List"));
        const auto headers = TextsNamed(printer, page, QStringLiteral("Name"));
        ASSERT_EQ(titles.size(), 1u);
        ASSERT_EQ(headers.size(), 1u);
        // page header at the top margin, the column header right below its 20 mm
        EXPECT_NEAR(RecordMM(printer, titles[0]->Rect.top()), 11, 0.1);
        EXPECT_NEAR(RecordMM(printer, headers[0]->Rect.top()), 31, 0.1);
        // The total is known on page 1 already, as a prepare pass counts the pages before the
        // final pass records them.
        EXPECT_EQ(TextsNamed(printer, page, QStringLiteral("Page %1 of 3").arg(page)).size(), 1u);
        for (const QString& text : PageTexts(printer, page)) {
            // The title Player List shares the prefix of the record names and would otherwise be
            // counted as a record.
            if (text.startsWith(QLatin1String("Player ")) && text != report.ReportTitle)
                details << text;
            if (text.startsWith(QLatin1String("Group ")))
                groups << text;
        }
    }
    EXPECT_EQ(details, report.Names);
    // Each group is named once, so its header is not repeated on a page where the group merely
    // carries on.
    EXPECT_EQ(groups, (QStringList{"Group 1", "Group 2", "Group 3"}));
    // 23 bands fit between header and footer: two group headers and 21 records on page 1
    EXPECT_TRUE(PageTexts(printer, 1).contains(QStringLiteral("Player 21")));
    // A4's 297 mm less two margins of 10, a 20 mm page header, a 10 mm column header and a 10 mm
    // footer leaves 237 mm: 23 bands of 10 mm fit, and the 24th moves on.
    EXPECT_FALSE(PageTexts(printer, 1).contains(QStringLiteral("Player 22")));
    const auto footer = TextsNamed(printer, 2, QStringLiteral("Page 2 of 3"));
    // 297 mm of paper less the 10 mm bottom margin and the 10 mm footer, plus the label's 1 mm
    // offset, is 278.
    EXPECT_NEAR(RecordMM(printer, footer[0]->Rect.top()), 297 - 10 - 10 + 1, 0.1);
}

TEST(ReportEngineTest, GroupHeaderFollowsEachKeyChangeAndOuterChangesRepeatInnerHeaders)
{
    TTestListReport report(6, 2); // groups 1,1,2,2,3,3
    // The key stays A across the outer change at record 3 and turns to B inside outer group 2 at
    // record 4, so each cause of an inner header also occurs without the other.
    QStringList keys = {"A", "A", "A", "B", "B", "B"};
    // Added after the list's own group header, this one is the inner group.
    TQRBand* inner = report.AddBand(rbGroupHeader);
    inner->OnGroupKey = [&] { return keys[report.Index]; };
    int innerPrints = 0;
    inner->BeforePrint = [&](TQRBand*, bool&) { ++innerPrints; };
    report.Prepare();
    // inner key changes at records 1, 3, 4 (outer change), 5
    EXPECT_EQ(innerPrints / 2, 4) << "both passes count";
    QStringList groups;
    for (const QString& text : PageTexts(report.QRPrinter(), 1))
        if (text.startsWith(QLatin1String("Group ")))
            groups << text;
    EXPECT_EQ(groups, (QStringList{"Group 1", "Group 2", "Group 3"}));
}

TEST(ReportEngineTest, GroupFootersCloseEachGroupInnerFirstAndBeforeTheSummary)
{
    TTestListReport report(4, 2); // outer groups 1,1,2,2
    // Key A ends after record 1. Records 2 to 4 share key B, yet the outer change after record 2
    // closes the inner group as well, so a pass has inner ends after records 1, 2 and 4 and outer
    // ends after 2 and 4.
    QStringList keys = {"A", "B", "B", "B"};
    TQRBand* inner = report.AddBand(rbGroupHeader);
    inner->OnGroupKey = [&] { return keys[report.Index]; };
    int outerEnds = 0, innerEnds = 0;
    // OnPrint also runs in the prepare pass, which is why the counters do not start from one on
    // the recorded page.
    report.Label(report.GroupHeader->FooterBand(), 0, QString())->OnPrint = [&](TQRCustomLabel*, QString& text) {
        text = QStringLiteral("End outer %1").arg(++outerEnds);
    };
    report.Label(inner->FooterBand(), 0, QString())->OnPrint = [&](TQRCustomLabel*, QString& text) {
        text = QStringLiteral("End inner %1").arg(++innerEnds);
    };
    report.Label(report.AddBand(rbSummary), 0, QStringLiteral("Total"));
    report.Prepare();
    QStringList texts = PageTexts(report.QRPrinter(), 1);
    texts.removeAll(QStringLiteral("Club"));
    // The footers count on in the final pass, after the prepare pass's three inner and two outer ones.
    EXPECT_EQ(texts, (QStringList{"Player List", "Name", "Group 1", "Player 01", "End inner 4", "Player 02",
                                  "End inner 5", "End outer 3", "Group 2", "Player 03", "Player 04", "End inner 6",
                                  "End outer 4", "Total", "Page 1 of 1"}));

    // A report without records closes no group.
    TTestListReport empty(0);
    int ends = 0;
    empty.GroupHeader->FooterBand()->BeforePrint = [&](TQRBand*, bool&) { ++ends; };
    empty.Prepare();
    EXPECT_EQ(ends, 0);
}

TEST(ReportEngineTest, EmptyReportHasOnePageUnlessItPrintsNothingWhenEmpty)
{
    TTestListReport report(0);
    EXPECT_EQ(report.Prepare(), 1);
    EXPECT_EQ(TextsNamed(report.QRPrinter(), 1, QStringLiteral("Player List")).size(), 1u);
    EXPECT_EQ(TextsNamed(report.QRPrinter(), 1, QStringLiteral("Page 1 of 1")).size(), 1u);
    // The same report is prepared again, so the page from the first run has to go: without records
    // no page may remain.
    report.PrintIfEmpty = false;
    EXPECT_EQ(report.Prepare(), 0);
    EXPECT_EQ(report.QRPrinter().RecordedPages(), 0);
}

TEST(ReportEngineTest, TwoColumnsFillTopToBottomThenAcross)
{
    TTestListReport report(10);
    // Without headers and footers, the records are the only thing that uses up the columns.
    report.PageHeader->Enabled = false;
    report.ColumnHeader->Enabled = false;
    report.GroupHeader->Enabled = false;
    report.PageFooter->Enabled = false;
    report.Page.Columns = 2;
    report.Page.LeftMargin = report.Page.RightMargin = report.Page.TopMargin = report.Page.BottomMargin = 12.7;
    // Between the 12.7 mm margins 271.6 mm remain; two bands of 134.9 take 269.8, so a column
    // holds two records, a page four, and ten records need three pages.
    report.Detail->Height = 134.9;
    ASSERT_EQ(report.Prepare(), 3);
    const TQRPrinter& printer = report.QRPrinter();
    const double column = (210 - 2 * 12.7) / 2;
    EXPECT_DOUBLE_EQ(report.Detail->Width(), column);
    struct Place {
        QString Name;
        int Page;
        double Left;
        double Top;
    };
    const Place places[] = {
        {"Player 01", 1, 12.7, 12.7 + 1},          {"Player 02", 1, 12.7, 12.7 + 134.9 + 1},
        {"Player 03", 1, 12.7 + column, 12.7 + 1}, {"Player 04", 1, 12.7 + column, 12.7 + 134.9 + 1},
        {"Player 05", 2, 12.7, 12.7 + 1},          {"Player 09", 3, 12.7, 12.7 + 1},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.Name.toStdString());
        const auto texts = TextsNamed(printer, place.Page, place.Name);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NEAR(RecordMM(printer, texts[0]->Rect.left()), place.Left, 0.1);
        EXPECT_NEAR(RecordMM(printer, texts[0]->Rect.top()), place.Top, 0.1);
    }
}

TEST(ReportEngineTest, ColumnHeaderRepeatsAtTheTopOfEachColumn)
{
    TTestListReport report(30);
    report.Page.Columns = 2;
    report.Page.ColumnSpace = 5;
    // A column holds 23 bands of 10 mm, so 30 records and their group headers need the second
    // column but not a second page.
    ASSERT_EQ(report.Prepare(), 1);
    const auto headers = TextsNamed(report.QRPrinter(), 1, QStringLiteral("Name"));
    ASSERT_EQ(headers.size(), 2u);
    // Column two starts one column width plus the gap further right: 92.5 + 5 = 97.5 mm, out of
    // the 190 mm between the margins.
    EXPECT_NEAR(RecordMM(report.QRPrinter(), headers[1]->Rect.left() - headers[0]->Rect.left()), (190 - 5) / 2.0 + 5,
                0.1);
    EXPECT_EQ(headers[0]->Rect.top(), headers[1]->Rect.top());
}

TEST(ReportEngineTest, LandscapePagesAreWide)
{
    TTestListReport report(3);
    report.Page.Orientation = QPageLayout::Landscape;
    report.Prepare();
    const QSizeF size = report.QRPrinter().Page(1).Size;
    EXPECT_NEAR(size.width() * 25.4 / 600, 297, 0.1);
    EXPECT_NEAR(size.height() * 25.4 / 600, 210, 0.1);
    EXPECT_NEAR(report.Detail->Width(), 277, 1e-9);
}

TEST(ReportEngineTest, FirstPageHeaderAndLastPageFooterFlags)
{
    TTestListReport report(50);
    // Only the two ends of the report are affected: page 1 loses its header and page 3 its footer,
    // while page 2 keeps both.
    report.FirstPageHeader = false;
    report.LastPageFooter = false;
    ASSERT_EQ(report.Prepare(), 3);
    const TQRPrinter& printer = report.QRPrinter();
    EXPECT_TRUE(TextsNamed(printer, 1, QStringLiteral("Player List")).empty());
    EXPECT_EQ(TextsNamed(printer, 2, QStringLiteral("Player List")).size(), 1u);
    EXPECT_EQ(TextsNamed(printer, 2, QStringLiteral("Page 2 of 3")).size(), 1u);
    EXPECT_TRUE(TextsNamed(printer, 3, QStringLiteral("Page 3 of 3")).empty());
}

TEST(ReportEngineTest, BeforePrintCanSkipABandOrChangeItsHeight)
{
    TTestListReport report(4);
    report.GroupHeader->Enabled = false;
    report.Detail->BeforePrint = [&](TQRBand* band, bool& print) {
        print = report.Index != 1; // leave out "Player 02"
        // A height set here stays on the band, so it is set anew for each record; otherwise Player
        // 04 would keep the 30 mm of Player 03.
        band->Height = report.Index == 2 ? 30 : 10;
    };
    std::vector<bool> printed;
    report.Detail->AfterPrint = [&](TQRBand*, bool wasPrinted) { printed.push_back(wasPrinted); };
    report.Prepare();
    const TQRPrinter& printer = report.QRPrinter();
    EXPECT_TRUE(TextsNamed(printer, 1, QStringLiteral("Player 02")).empty());
    const double third = TextsNamed(printer, 1, QStringLiteral("Player 03"))[0]->Rect.top();
    const double fourth = TextsNamed(printer, 1, QStringLiteral("Player 04"))[0]->Rect.top();
    EXPECT_NEAR(RecordMM(printer, fourth - third), 30, 0.1);
    // AfterPrint is called for a skipped band too, with false. The four results appear twice, once
    // per pass.
    EXPECT_EQ(printed, (std::vector<bool>{true, false, true, true, true, false, true, true}));
}

TEST(ReportEngineTest, ForcedNewPageAndColumn)
{
    TTestListReport report(4);
    report.GroupHeader->Enabled = false;
    // The flag takes effect after BeforePrint, so it can be chosen per record. It has to be
    // cleared for the others, or Player 04 would start a page as well.
    report.Detail->BeforePrint = [&](TQRBand* band, bool&) { band->ForceNewPage = report.Index == 2; };
    ASSERT_EQ(report.Prepare(), 2);
    EXPECT_EQ(TextsNamed(report.QRPrinter(), 2, QStringLiteral("Player 03")).size(), 1u);

    TTestListReport columns(4);
    columns.Page.Columns = 2;
    columns.GroupHeader->Enabled = false;
    columns.Detail->BeforePrint = [&](TQRBand* band, bool&) { band->ForceNewColumn = columns.Index == 1; };
    ASSERT_EQ(columns.Prepare(), 1);
    const TQRPrinter& printer = columns.QRPrinter();
    EXPECT_EQ(TextsNamed(printer, 1, QStringLiteral("Player 02"))[0]->Rect.top(),
              TextsNamed(printer, 1, QStringLiteral("Player 01"))[0]->Rect.top());
    EXPECT_GT(TextsNamed(printer, 1, QStringLiteral("Player 02"))[0]->Rect.left(),
              TextsNamed(printer, 1, QStringLiteral("Player 01"))[0]->Rect.left());
}

TEST(ReportEngineTest, ForcedNewPageAtTheTopOfAPageAddsNoBlankPage)
{
    TTestListReport report(2);
    // The first group header finds only the page and column headers above it, so the break it asks
    // for is already met.
    report.GroupHeader->ForceNewPage = true;
    EXPECT_EQ(report.Prepare(), 1);
}

TEST(ReportEngineTest, MemoStretchesItsBandAndSpaceLeftFollows)
{
    TTestListReport report(2);
    report.GroupHeader->Enabled = false;
    auto* memo = report.Detail->Add<TQRMemo>();
    // Printables and RunHeight are in tenths of a millimetre, while the band's Height and
    // SpaceLeft are in millimetres: 400 is 40 mm here, and the later / 10 and * 10 convert between
    // the two.
    memo->Left = 1000;
    memo->Width = 400;
    memo->Height = 50;
    // Eight lines need more than the memo's 5 mm and the band's 10 mm, so the band has to grow
    // with its memo.
    memo->SetLines({"one", "two", "three", "four", "five", "six", "seven", "eight"});
    std::vector<double> spaceLeft;
    report.Detail->AfterPrint = [&](TQRBand*, bool) { spaceLeft.push_back(report.SpaceLeft()); };
    report.Prepare();
    const double stretched = report.Detail->RunHeight();
    EXPECT_GT(stretched, 100 + 1);
    const TQRPrinter& printer = report.QRPrinter();
    const double first = TextsNamed(printer, 1, QStringLiteral("Player 01"))[0]->Rect.top();
    const double second = TextsNamed(printer, 1, QStringLiteral("Player 02"))[0]->Rect.top();
    EXPECT_NEAR(RecordMM(printer, second - first) * 10, stretched, 1);
    // Two records in each of two passes. The first two entries come from the prepare pass, which
    // must stretch the band too, or its page count could differ from that of the final pass.
    ASSERT_EQ(spaceLeft.size(), 4u);
    EXPECT_NEAR(spaceLeft[0] - spaceLeft[1], stretched / 10, 1e-9);
    EXPECT_NEAR(spaceLeft[1], 237 - 2 * stretched / 10, 1e-9);
}

TEST(ReportEngineTest, SubDetailsPrintAfterEachRecordBehindTheirHeader)
{
    TTestListReport report(2);
    report.GroupHeader->Enabled = false;
    TQRBand* matches = report.AddBand(rbSubDetail);
    int match = 0;
    // Record 1 has two sub-records and record 2 has none, so the Matches header must stay away
    // from record 2.
    const int counts[] = {2, 0};
    // Called before each row until it says there are no more. The reset on that last call readies
    // the count for the next record and for the second pass: record 1 gives 1, 2, then stop.
    matches->OnNeedData = [&](bool& more) {
        more = match < counts[report.Index];
        if (more)
            ++match;
        else
            match = 0;
    };
    report.Label(matches, 0, QString())->OnPrint = [&](TQRCustomLabel*, QString& text) {
        text = QStringLiteral("Match %1").arg(match);
    };
    report.Label(matches->HeaderBand(), 0, QStringLiteral("Matches"));
    // The child band belongs to its detail and so comes before the sub-details and their header.
    TQRBand* child = report.Detail->ChildBand();
    report.Label(child, 0, QStringLiteral("Child"));
    report.Prepare();
    QStringList texts = PageTexts(report.QRPrinter(), 1);
    texts.removeAll(QStringLiteral("Club"));
    EXPECT_EQ(texts, (QStringList{"Player List", "Name", "Player 01", "Child", "Matches", "Match 1", "Match 2",
                                  "Player 02", "Child", "Page 1 of 1"}));
}

TEST(ReportEngineTest, SummaryFollowsTheLastRecordAlsoOfAnEmptyReport)
{
    for (int count : {30, 0}) {
        SCOPED_TRACE(count);
        TTestListReport report(count);
        report.Label(report.AddBand(rbSummary), 0, QStringLiteral("Total"));
        const int pages = report.Prepare();
        QStringList texts = PageTexts(report.QRPrinter(), pages);
        texts.removeAll(QStringLiteral("Club"));
        ASSERT_GE(texts.size(), 3);
        // The page footer is the last text of the page, so the summary is the one before it.
        EXPECT_EQ(texts[texts.size() - 2], QStringLiteral("Total"));
        if (count > 0) {
            EXPECT_EQ(texts[texts.size() - 3], QStringLiteral("Player 30"));
        }
    }
}

TEST(ReportEngineTest, ProgressRunsFromZeroToHundred)
{
    TTestListReport report(50);
    std::vector<int> progress;
    report.OnProgress = [&](int percent) { progress.push_back(percent); };
    report.Prepare();
    // Three pages give 100/3 and 200/3, cut to 33 and 66. The steps appear once although the
    // report runs through two passes.
    EXPECT_EQ(progress, (std::vector<int>{0, 33, 66, 100}));
}

TEST(ReportEngineTest, PrintablesDrawOnlyInTheFinalPassAndWhenEnabled)
{
    TTestListReport report(3);
    TQRCustomLabel* hidden = report.Label(report.Detail, 1200, QStringLiteral("Hidden"));
    hidden->Enabled = false;
    int passes = 0;
    report.BeforePrint = [&](TQuickRep*, bool&) {
        // Puts the list back before its first record, so that the final pass walks the same
        // records as the prepare pass.
        report.Index = -1;
        ++passes;
    };
    report.Prepare();
    EXPECT_EQ(passes, 2);
    EXPECT_TRUE(TextsNamed(report.QRPrinter(), 1, QStringLiteral("Hidden")).empty());
    EXPECT_EQ(TextsNamed(report.QRPrinter(), 1, QStringLiteral("Player 01")).size(), 1u);
}

TEST(ReportEngineTest, BeforePrintCanCancelTheReport)
{
    TTestListReport report(3);
    report.BeforePrint = [](TQuickRep*, bool& print) { print = false; };
    EXPECT_EQ(report.Prepare(), 0);
}

TEST(ReportEngineTest, ExportModeHandsTheTextsToTheFilter)
{
    struct Collect : TQRExportFilter {
        std::vector<int> Pages;
        std::vector<TQRExportText> Texts;
        void StartPage(int page) override { Pages.push_back(page); }
        void AddText(const TQRExportText& text) override { Texts.push_back(text); }
    } filter;
    TTestListReport report(30);
    ASSERT_EQ(report.ExportToFilter(filter), 2);
    EXPECT_EQ(filter.Pages, (std::vector<int>{1, 2}));
    ASSERT_FALSE(filter.Texts.empty());
    EXPECT_EQ(filter.Texts.front().Text, QStringLiteral("Player List"));
    EXPECT_EQ(filter.Texts.front().Page, 1);
    // Positions arrive in tenths of a millimetre: 100 is the 10 mm left margin, and 110 the top
    // margin plus the label's 1 mm.
    EXPECT_NEAR(filter.Texts.front().X, 100, 0.5);
    EXPECT_NEAR(filter.Texts.front().Y, 110, 0.5);
    EXPECT_EQ(filter.Texts.back().Text, QStringLiteral("Page 2 of 2"));
    // a plain preparation hands nothing on
    const size_t count = filter.Texts.size();
    report.Prepare();
    EXPECT_EQ(filter.Texts.size(), count);
}

TEST(ReportEngineTest, FramesOfBandsAndPrintablesAreRecordedAsLines)
{
    TTestListReport report(1);
    report.Detail->Frame.DrawTop = true;
    report.Detail->Frame.DrawBottom = true;
    report.Detail->Frame.Width = 5;
    report.Prepare();
    int lines = 0;
    for (const TCanvasOp& op : report.QRPrinter().Page(1).Ops) {
        if (op.Kind != TCanvasOpKind::Line)
            continue;
        ++lines;
        EXPECT_EQ(op.Pen.width(), 12); // 0.5 mm at 600 dpi
        EXPECT_NEAR(RecordMM(report.QRPrinter(), op.Rect.width()), 190, 0.1);
    }
    EXPECT_EQ(lines, 2);
}

} // namespace

namespace {

// A printable that draws below its band's bottom and notes where each final pass went.
class TTallPrintable : public TQRPrintable {
  public:
    std::vector<bool> ToPrinter;
    void Print(double ofsX, double ofsY) override
    {
        // Print is called in both passes; leaving early in the prepare pass gives one entry per
        // run.
        if (!Drawing())
            return;
        ToPrinter.push_back(QRPrinter().ToPrinter());
        const QRect r = PrintRect(ofsX, ofsY);
        // Starts at the printable's own place in pixels but is 2500 tenths of a millimetre high,
        // far more than the 10 mm band.
        QRPrinter().Canvas().Rectangle(QRectF(r.left(), r.top(), r.width(), QRPrinter().YSize(2500)));
    }
};

} // namespace

TEST(ReportEngineTest, RunsToAPrinterSayWhereTheyGoAndPrintablesAreNotClippedToTheirBand)
{
    // Declared first and so destroyed last: the folder stays until the printer and the report are
    // gone.
    QTemporaryDir dir;
    TTestListReport report(1);
    auto* tall = report.Detail->Add<TTallPrintable>();
    auto printer = std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), dir.filePath(QStringLiteral("r.pdf")));
    report.AssignPrinter(printer);

    report.Prepare();
    EXPECT_FALSE(report.QRPrinter().ToPrinter());
    ASSERT_TRUE(report.Print());
    // One entry from Prepare, false, and one from Print, true: printing runs the report again
    // instead of replaying the recorded pages.
    EXPECT_EQ(tall->ToPrinter, (std::vector<bool>{false, true}));
    EXPECT_FALSE(report.QRPrinter().ToPrinter()) << "only while the run lasts";
    EXPECT_EQ(printer->Jobs, 1);

    // The 250 mm rectangle stays whole on the page: no clip was set around the band.
    for (const TCanvasOp& op : report.QRPrinter().Page(1).Ops)
        EXPECT_NE(op.Kind, TCanvasOpKind::Clip);
}
