// Court signs: the rows the sides stand on in singles and doubles, the seed in brackets, the set boxes of
// the scoring format, the title as wide as a missing logo leaves it, and the page layouts of one and two
// signs a page.
#include "reports/matches/cards/MatchSigns.h"
#include "model/OrvaneTournament.h"
#include "reports/framework/QROrvanePrev.h"
#include "tests/support/DrawRows.h"
#include "tests/support/ListReport.h"
#include "tests/support/PdfTools.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Prepares court signs for one final and measures where the texts and boxes fall. A sign is
// divided into eighteen rows, and TextRows() turns the recorded positions back into those rows, so
// the tests can speak of row 5 instead of coordinates. Side() adds players, entry and seed; the
// matches go into a list whose address the report gets from Init(), and options follow before
// Prepare() draws. The last tests look at whole pages, also through an exported PDF.
class MatchSignsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Stops the test unless the global tournament is the fixture's own, since everything below
        // is added to T.
        ASSERT_EQ(::Tournament, &T);
        Event = T.Events->Add();
        Event->FName = QStringLiteral("Men's Singles");
        Event->FEventType = gtSingles;
        // The stage is needed for the seeds: a seed belongs to an entry within a stage, so the
        // draw and the stage entries must refer to the same one.
        Stage = T.Stages->Add();
        Stage->SetEvent(Event);
        Stage->FStageType = stMainDraw;
        // The smallest draw: rows 2001 and 2002 hold the two sides and feed the final 1001.
        Draw = MakeDrawOfRows(&T, dtElimination, 2,
                              {{2001, 0, 0, 1001, 0}, {2002, 0, 0, 1001, 0}, {1001, 2001, 2002, 0, 0}});
        Draw->FName = QStringLiteral("Main Draw");
        Draw->SetEvent(Event);
        Draw->SetStage(Stage);
        Final = RowOfDraw(Draw, 1001);
        Format = T.ScoringFormats->Add();
        Format->FNumSets = 3;
        Final->FScoringFormat = Format;
    }
    // Puts a side on row 2001 or 2002. An empty partner makes a singles entry, and a seed of 0
    // means unseeded, which shows no brackets.
    TEntry* Side(int planning, const QString& name, const QString& partner = QString(), int seed = 0)
    {
        TPlayer* p = T.Players->Add();
        p->FName = name;
        TEntry* entry = T.Entries->Add();
        entry->SetEvent(Event);
        entry->SetPlayer1(p);
        if (!partner.isEmpty()) {
            TPlayer* q = T.Players->Add();
            q->FName = partner;
            entry->SetPlayer2(q);
        }
        // The seed is stored here and not on the entry itself, so without this link between entry
        // and stage the sign could not show it.
        TStageEntry* stageEntry = T.StageEntries->Add();
        stageEntry->SetEntry(entry);
        stageEntry->SetStage(Stage);
        stageEntry->FSeed1 = seed;
        RowOfDraw(Draw, planning)->SetEntry(entry);
        return entry;
    }
    // The texts of the page with the row (in units of the sign's eighteenth) each starts in.
    static std::vector<std::pair<QString, int>> TextRows(TqrMatchSigns& report, int page = 1)
    {
        // The place of the first sign on the page. Rows are counted from its top, so on a page
        // with two signs the texts of the second get higher numbers.
        const QRect sign = report.QRMatchSign1->PrintRect(report.Page.LeftMargin * 10, report.Page.TopMargin * 10);
        // The height of one row, rounded to a whole unit.
        const double u = std::round(sign.height() / 18.0);
        std::vector<std::pair<QString, int>> rows;
        // The tiny addition before rounding down keeps a text that starts exactly on a row there:
        // 4.9999999 becomes row 5 and not row 4.
        for (const TCanvasOp* op : report.QRPrinter().Page(page).Texts())
            rows.emplace_back(op->Text, int(std::floor((op->Rect.top() - sign.top()) / u + 1e-6)));
        return rows;
    }
    // Row of the first text that is exactly equal. Absence gives -1, because 0 is a real row, the
    // one of the title.
    static int RowOf(const std::vector<std::pair<QString, int>>& rows, const QString& text)
    {
        for (const auto& [t, row] : rows)
            if (t == text)
                return row;
        return -1;
    }

    // The first member, so it is built before the others and outlives them; the pointers below
    // refer to what SetUp adds to it.
    TTournament T;
    TEvent* Event = nullptr;
    TStage* Stage = nullptr;
    TDraw* Draw = nullptr;
    TMatch* Final = nullptr;
    TScoringFormat* Format = nullptr;
    TMatchList Matches;
};

// In singles each side has one name, on row 5 and on row 12, the two inner name rows.
TEST_F(MatchSignsTest, ASinglesSignLeavesTheOuterRowsEmptyAndShowsTheSeed)
{
    TEntry* seeded = Side(2001, QStringLiteral("Ames"), QString(), 2);
    TEntry* unseeded = Side(2002, QStringLiteral("Baker"));
    Matches.Add(Final);
    TqrMatchSigns report;
    report.Init(&Matches);
    ASSERT_EQ(report.Prepare(), 1);
    const auto rows = TextRows(report);
    const QString first = seeded->FPlayer1->FLName() + QStringLiteral(" [2]");
    const QString second = unseeded->FPlayer1->FLName();
    EXPECT_EQ(RowOf(rows, first), 5);
    EXPECT_EQ(RowOf(rows, second), 12);
    // Rows 2 to 4 and everything from 15 down are where a doubles sign has its other names. The
    // loop goes over all texts, so a stray empty partner line would be noticed too.
    for (const auto& [text, row] : rows)
        EXPECT_FALSE((row >= 2 && row < 5) || row >= 15) << text.toStdString() << " on row " << row;
    ASSERT_FALSE(Final->DrawName().isEmpty());
    EXPECT_EQ(RowOf(rows, Final->DrawName()), 0);

    // Three sets: three boxes a side, 2u square, ending at the right edge.
    const QRect sign = report.QRMatchSign1->PrintRect(report.Page.LeftMargin * 10, report.Page.TopMargin * 10);
    // The boxes are drawn in whole units, so the row height is rounded before it is doubled and
    // compared.
    const int u = int(std::lround(sign.height() / 18.0));
    int boxes = 0;
    // The size alone identifies a set box: both width and height must be two rows.
    for (const TCanvasOp& op : report.QRPrinter().Page(1).Ops)
        if (op.Kind == TCanvasOpKind::Rectangle && std::lround(op.Rect.width()) == 2 * u &&
            std::lround(op.Rect.height()) == 2 * u)
            ++boxes;
    // Three sets for two sides make 2 x 3 = 6 boxes.
    EXPECT_EQ(boxes, 6);
}

// With partners each side takes two rows: 2 and 5 for the first, 12 and 15 for the second.
TEST_F(MatchSignsTest, ADoublesSignUsesTheOuterRowsAndTheTitleTakesRoundAndNumber)
{
    Event->FEventType = gtDoubles;
    TEntry* one = Side(2001, QStringLiteral("Ames"), QStringLiteral("Cole"));
    TEntry* two = Side(2002, QStringLiteral("Baker"), QStringLiteral("Dunn"));
    Final->FRoundName = QStringLiteral("Final");
    Final->FMatchNr = 7;
    Matches.Add(Final);
    TqrMatchSigns report;
    report.Init(&Matches);
    // The switches are set between Init and Prepare, because Prepare is what draws the title.
    report.ShowRound = true;
    report.ShowMatchNr = true;
    report.Prepare();
    const auto rows = TextRows(report);
    EXPECT_EQ(RowOf(rows, one->FPlayer1->FLName()), 2);
    EXPECT_EQ(RowOf(rows, one->FPlayer2->FLName()), 5);
    EXPECT_EQ(RowOf(rows, two->FPlayer1->FLName()), 12);
    EXPECT_EQ(RowOf(rows, two->FPlayer2->FLName()), 15);
    // Round and number are joined to the draw name in one text, so the whole line is found on row
    // 0 and not three separate ones.
    EXPECT_EQ(RowOf(rows, Final->DrawName() + QStringLiteral(" - Final - #7")), 0);
}

// Prepares the same report twice, first with the layout it starts with and then with two signs a
// page.
TEST_F(MatchSignsTest, OneSignFillsALandscapePageAndTwoShareAnUprightOne)
{
    Side(2001, QStringLiteral("Ames"));
    Side(2002, QStringLiteral("Baker"));
    Matches.Add(Final);
    // The same match a second time; the list keeps both, which gives two signs from one final.
    Matches.Add(Final);
    TqrMatchSigns report;
    report.Init(&Matches);
    EXPECT_EQ(report.Page.Orientation, QPageLayout::Landscape);
    EXPECT_DOUBLE_EQ(report.DetailBand1->Height, 185);
    EXPECT_EQ(report.Prepare(), 2);

    // Changes the orientation, the band and the sign at once. The same two signs then need one
    // page instead of two.
    report.SetSignsPerPage(2);
    EXPECT_EQ(report.Page.Orientation, QPageLayout::Portrait);
    EXPECT_DOUBLE_EQ(report.DetailBand1->Height, 136);
    // The sign is measured in tenths, so 1100 takes 110 of the 136 of its band and leaves 26
    // between the signs.
    EXPECT_DOUBLE_EQ(report.QRMatchSign1->Height, 1100);
    EXPECT_TRUE(report.DetailBand1->Frame.DrawTop);
    EXPECT_EQ(report.Prepare(), 1);

    // The directory and the file in it are removed when the test ends.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("signs.pdf"));
    ASSERT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
    const PdfToolResult text = PdfText(file);
    ASSERT_TRUE(text.Ran) << "pdftotext (poppler-utils) must be installed";
    // Counted in the text read back from the file: one title for each of the two signs on the
    // page.
    EXPECT_EQ(text.Output.count(Final->DrawName()), 2);
}

// The logo is named but cannot be loaded. The title must then be as wide as without a logo, and no
// image may be drawn.
TEST_F(MatchSignsTest, AMissingLogoLeavesTheTitleTheFullWidth)
{
    Side(2001, QStringLiteral("Ames"));
    Side(2002, QStringLiteral("Baker"));
    // Set before the report is prepared, as the width of the title is decided by whether the image
    // is there.
    T.FLogo = QStringLiteral("/nonexistent/logo.png");
    Matches.Add(Final);
    TqrMatchSigns report;
    report.Init(&Matches);
    report.Prepare();
    const QRect sign = report.QRMatchSign1->PrintRect(report.Page.LeftMargin * 10, report.Page.TopMargin * 10);
    int titles = 0;
    for (const TCanvasOp* op : report.QRPrinter().Page(1).Texts())
        if (op->Text == Final->DrawName()) {
            ++titles;
            // The right edge of the title's rectangle, not of its letters, has to reach the edge
            // of the sign, give or take 2 units.
            EXPECT_NEAR(op->Rect.right(), sign.right(), 2);
        }
    // The check of the width stands inside the loop and would not run if no title was found, so
    // the count makes sure of it.
    EXPECT_EQ(titles, 1);
    int images = 0;
    for (const TCanvasOp& op : report.QRPrinter().Page(1).Ops)
        images += op.Kind == TCanvasOpKind::Image ? 1 : 0;
    EXPECT_EQ(images, 0);
}

} // namespace
