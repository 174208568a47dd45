// The seeding list: stages in order with their seeded entries, a stage kept on one page unless it is longer
// than a page, and the list read back from its PDF.
#include "reports/framework/QROrvanePrev.h"
#include "reports/lists/SeedingList.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/ListReport.h"
#include "tests/support/PdfTools.h"

#include <QTemporaryDir>

namespace {

// Fills stages of one singles event with numbered seeds, prepares the seeding list and looks at
// where its headings and rows fall on the pages. The event is created in SetUp and shared by all
// stages, so SeededStage depends on it. Unlike the plain lists, the report is not handed its
// records through an Init call here. Page breaks are judged by the recorded texts of each page,
// and the order of title, seeds and stages once more in the exported PDF.
class SeedingListTest : public ModelTest {
  protected:
    // A new stage of Event with that many seeded players (seeds 1, 2, ...).
    TStage* SeededStage(const QString& name, int seeds)
    {
        TStage* stage = T->Stages->Add();
        stage->SetEvent(Event);
        stage->FName = name;
        stage->FStageType = stMainDraw;
        // Counted after Add, so stages get 1, 2, 3 in the order they are made, which is the order
        // the tests expect in print.
        stage->FDisplayOrder = T->Stages->Count();
        for (int s = 1; s <= seeds; ++s) {
            // The number is padded to three digits, as in "Stage A Player 001", so no player's
            // name is the beginning of another's: an unpadded 1 would also match 10.
            TPlayer* player = AddPlayer(QStringLiteral("%1 Player %2").arg(name).arg(s, 3, 10, QLatin1Char('0')), 1);
            AddStageEntry(player, stage)->FSeed1 = s;
        }
        return stage;
    }
    static int Prepare(TqrSeedingList& report)
    {
        report.UseFontFamily(QStringLiteral("DejaVu Sans"));
        return report.Prepare();
    }
    // The stage headings printed on each page.
    static std::vector<QStringList> HeadingsPerPage(TqrSeedingList& report)
    {
        // Pages are numbered from 1 but the vector from 0, so element 0 holds the headings of page
        // 1. A page without a heading still gets an empty list, which keeps the two in step.
        std::vector<QStringList> pages;
        for (int p = 1; p <= report.QRPrinter().RecordedPages(); ++p) {
            QStringList headings;
            // A heading is recognised by " - Stage" between event and stage name, so stages in
            // these tests must have names beginning with "Stage".
            for (const QString& text : PageTexts(report.QRPrinter(), p))
                if (text.contains(QStringLiteral(" - Stage")))
                    headings << text;
            pages.push_back(headings);
        }
        return pages;
    }
    void SetUp() override
    {
        // The base class has to run first, since the lines below already use T.
        ModelTest::SetUp();
        Event = T->Events->Add();
        Event->FName = QStringLiteral("Men's Singles");
        Event->FEventType = gtSingles;
    }
};

TEST_F(SeedingListTest, StagesThatDoNotFitStartANewPageAndAnOverlongOneSplits)
{
    // Thirty rows of Stage B no longer fit below the thirty of Stage A, so B moves to page 2 as a
    // whole, and the five rows of C still fit beneath it: two pages in all.
    SeededStage(QStringLiteral("Stage A"), 30);
    SeededStage(QStringLiteral("Stage B"), 30);
    SeededStage(QStringLiteral("Stage C"), 5);
    TqrSeedingList report;
    ASSERT_EQ(Prepare(report), 2);
    const QString full = Event->FullName();
    const std::vector<QStringList> pages = HeadingsPerPage(report);
    EXPECT_EQ(pages[0], QStringList{full + QStringLiteral(" - Stage A")});
    EXPECT_EQ(pages[1], (QStringList{full + QStringLiteral(" - Stage B"), full + QStringLiteral(" - Stage C")}));
    // Stage B's rows all stand on the page of its heading.
    const QStringList second = PageTexts(report.QRPrinter(), 2);
    EXPECT_TRUE(second.contains(QStringLiteral("Stage B Player 001")));
    EXPECT_TRUE(second.contains(QStringLiteral("Stage B Player 030")));
}

TEST_F(SeedingListTest, AStageLongerThanAPageStartsOnTheFirstPageAndSplits)
{
    SeededStage(QStringLiteral("Stage A"), 150);
    TqrSeedingList report;
    const int count = Prepare(report);
    // The exact number of pages is left open; 150 rows only have to need three or more.
    ASSERT_GE(count, 3);
    const std::vector<QStringList> pages = HeadingsPerPage(report);
    // An overlong stage must begin on page 1 and not be pushed to a new page, where it would not
    // fit either.
    EXPECT_EQ(pages[0].size(), 1);
    for (int p = 1; p <= count; ++p)
        EXPECT_FALSE(PageTexts(report.QRPrinter(), p).filter(QStringLiteral("Stage A Player")).isEmpty()) << p;
}

TEST_F(SeedingListTest, SeedsPrintInOrderAndAStageWithoutSeedsKeepsItsHeadings)
{
    TStage* stage = SeededStage(QStringLiteral("Stage A"), 3);
    // An unseeded entry stays off the list.
    AddStageEntry(AddPlayer(QStringLiteral("Unseeded"), 1), stage);
    // With no seeds this stage has no rows, yet its name and column headings must still print.
    SeededStage(QStringLiteral("Stage Z"), 0);
    TqrSeedingList report;
    ASSERT_EQ(Prepare(report), 1);
    const QString rows = PageTexts(report.QRPrinter(), 1).join(QLatin1Char('|'));
    EXPECT_FALSE(rows.contains(QStringLiteral("Unseeded")));
    EXPECT_TRUE(rows.contains(QStringLiteral("|Seed|Name|Cntry|Club|1|Stage A Player 001|"))) << rows.toStdString();
    // The headings of Stage Z may be the last texts on the page or be followed by others. The
    // joined string has no closing bar in the first case, so both endings are accepted.
    EXPECT_TRUE(rows.endsWith(QStringLiteral("Stage Z|Seed|Name|Cntry|Club")) ||
                rows.contains(QStringLiteral("Stage Z|Seed|Name|Cntry|Club|")))
        << rows.toStdString();

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("seeding.pdf"));
    ASSERT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
    const PdfToolResult text = PdfText(file);
    ASSERT_TRUE(text.Ran) << "pdftotext (poppler-utils) must be installed";
    const QString page = text.Output;
    const qsizetype title = page.indexOf(QStringLiteral("Seeding List"));
    const qsizetype first = page.indexOf(QStringLiteral("Stage A Player 001"));
    const qsizetype third = page.indexOf(QStringLiteral("Stage A Player 003"));
    const qsizetype empty = page.indexOf(QStringLiteral("Stage Z"));
    // indexOf gives -1 for a missing text. As the title must be at 0 or later and each position
    // must exceed the one before, the chain also proves that all four were found.
    EXPECT_TRUE(title >= 0 && title < first && first < third && third < empty) << page.toStdString();
}

} // namespace
