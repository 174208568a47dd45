// The entry cards: the hour bar of a day's availability, one card per page when asked, the sections' footers
// only under lines, and the same pages written to a PDF file.
#include "reports/lists/entries/InternetEntriesReport.h"

#include "tests/online/OnlineEntryFixture.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

// Both players have one singles entry and no availability or payments, so a section appears on a
// card just when a test adds lines for it.
class InternetEntriesReportTest : public OnlineEntryTest {
  protected:
    void SetUp() override
    {
        OnlineEntryTest::SetUp();
        StorePlayer(1, QStringLiteral("M-1"), QStringLiteral("Ames"), QStringLiteral("Al"), {MensSingles});
        StorePlayer(2, QStringLiteral("M-2"), QStringLiteral("Baker"), QStringLiteral("Bo"), {WomensSingles});
        Reload();
    }
    // The player unavailable in the quarter hours given (0 is 0:00, 32 is 8:00) on one day.
    TAvailability* Unavailable(TPlayer* player, std::initializer_list<int> quarters, int dayOfJune = 1)
    {
        TAvailability* day = FTournament.Availabilities->Add();
        day->FObjectType = 1;
        day->FObjectID = player->ID();
        day->FDate = EncodeDate(2026, 6, dayOfJune);
        for (int q : quarters)
            day->AvailabilityBits.Set(q);
        // Linking comes last because it finds the player by the object type and ID set above. The
        // report reads availability from the player, so an unlinked day would not reach the card.
        day->LinkToObject();
        return day;
    }
    // The list is a member of the fixture, so it outlives a report that is local to a test. Each
    // call refills that same list, so the pages of one report should be examined before the next
    // is printed. The result is the number of pages.
    int Print(TqrInternetEntries& report, std::initializer_list<TPlayer*> players)
    {
        FPlayers.Clear();
        for (TPlayer* p : players)
            FPlayers.Add(p);
        report.Init(&FPlayers);
        return report.Prepare();
    }
    TPlayerList FPlayers;
};

// The cell edges and crosses of the hour bar on the page: the cell size is the bar's height.
struct THourBar {
    QList<double> Edges;
    QList<QRectF> Crosses;
    double Cell = 0;
};

// Lines about as tall as the bar are sorted by width: a vertical one is a cell edge, a slanted one
// is half of a cross. Other lines on the card, such as horizontal rules, fail the height test and
// are left out.
THourBar HourBar(const TCanvasRecord& page, double barHeight)
{
    THourBar bar;
    bar.Cell = barHeight;
    for (const TCanvasOp& op : page.Ops) {
        if (op.Kind != TCanvasOpKind::Line)
            continue;
        // A diagonal drawn upwards or to the left has a negative height or width. Without
        // normalizing, it would fail the height test or have its left and right swapped.
        const QRectF r = op.Rect.normalized();
        if (std::abs(r.height() - barHeight) > 1)
            continue;
        if (r.width() == 0)
            bar.Edges << r.left();
        else
            bar.Crosses << r;
    }
    // Sorting makes Edges[0] the left side of the 8 o'clock cell whatever the drawing order, and
    // the tests measure from there.
    std::sort(bar.Edges.begin(), bar.Edges.end());
    return bar;
}

TEST_F(InternetEntriesReportTest, TheHourBarCrossesTheFullHourAndHalfPastOnly)
{
    // Quarter numbers are four times the hour plus the quarter, so 34 is 8:30. One cross is two
    // lines. When 8:00 and 8:30 are both blocked there is still a single cross, now over the whole
    // cell, so the count stays 2 and the range becomes 0 to 1. The last case lies outside the
    // hours on the bar.
    const struct {
        const char* name;
        std::initializer_list<int> quarters;
        int crosses;     // lines
        double from, to; // of the 8 o'clock cell, in cells
    } cases[] = {
        {"8:00 alone", {32}, 2, 0, 0.5},      {"8:15 alone", {33}, 0, 0, 0},         {"8:30 alone", {34}, 2, 0.5, 1},
        {"8:00 and 8:30", {32, 34}, 2, 0, 1}, {"7:45 and 23:00", {31, 92}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        TPlayer* ames = Player(QStringLiteral("M-1"));
        // The player is shared by the cases, so the availability of the previous one has to go or
        // its crosses would be counted again.
        model::TakeAndDeleteAll(*ames->FAvailability);
        Unavailable(ames, c.quarters);
        TqrInternetEntries report;
        ASSERT_EQ(Print(report, {ames}), 1) << c.name;
        // The band's height is in report units and the recorded lines are in printer units, so it
        // is converted before the two are compared.
        const double height = report.QRPrinter().YSize(report.QRAvailability->Height);
        const THourBar bar = HourBar(report.QRPrinter().Page(1), height);
        // Fifteen edges match the hours 8 to 22, the first and last labels checked below.
        ASSERT_EQ(bar.Edges.size(), 15) << c.name;
        EXPECT_EQ(bar.Crosses.size(), c.crosses) << c.name;
        // Cells are as wide as the bar is high, cut to whole units. With a cell of 40, the 8:30
        // case expects a cross from 20 to 40 past the first edge, within 1 unit.
        const double cell = int(height);
        for (const QRectF& cross : bar.Crosses) {
            EXPECT_NEAR(cross.left(), bar.Edges[0] + c.from * cell, 1) << c.name;
            EXPECT_NEAR(cross.right(), bar.Edges[0] + c.to * cell, 1) << c.name;
        }
        const QStringList texts = [&] {
            QStringList t;
            for (const TCanvasOp* op : report.QRPrinter().Page(1).Texts())
                t << op->Text;
            return t;
        }();
        EXPECT_TRUE(texts.contains("8")) << c.name;
        EXPECT_TRUE(texts.contains("22")) << c.name;
        EXPECT_FALSE(texts.contains("23")) << c.name;
    }
}

TEST_F(InternetEntriesReportTest, OnePagePerPlayerStartsTheNextCardOnANewPage)
{
    TPlayer* ames = Player(QStringLiteral("M-1"));
    TPlayer* baker = Player(QStringLiteral("M-2"));
    TqrInternetEntries together;
    EXPECT_EQ(Print(together, {ames, baker}), 1);
    TqrInternetEntries apart;
    apart.OnePerPage = true;
    EXPECT_EQ(Print(apart, {ames, baker}), 2);
    QStringList second;
    for (const TCanvasOp* op : apart.QRPrinter().Page(2).Texts())
        second << op->Text;
    EXPECT_TRUE(second.contains("Entry Card"));
    EXPECT_TRUE(second.contains("Baker"));
    EXPECT_FALSE(second.contains("Ames"));
    // With a section the page breaks after its footer; no empty page follows the last card.
    Unavailable(ames, {40});
    // Ames now has an availability section and Baker has none, so the page break is tried both
    // after a footer and after a bare card.
    TqrInternetEntries sections;
    sections.OnePerPage = true;
    EXPECT_EQ(Print(sections, {ames, baker}), 2);
}

TEST_F(InternetEntriesReportTest, ACardWhoseSectionsWouldNotFitStartsOnTheNextPage)
{
    // The first card fills most of the page; the second's card alone would fit below it, with its
    // availability it would not.
    TPlayer* ames = Player(QStringLiteral("M-1"));
    TPlayer* baker = Player(QStringLiteral("M-2"));
    for (int day = 1; day <= 20; ++day)
        Unavailable(ames, {40}, day);
    for (int day = 1; day <= 5; ++day)
        Unavailable(baker, {40}, day);
    TqrInternetEntries report;
    ASSERT_EQ(Print(report, {ames, baker}), 2);
    const auto texts = [&](int page) {
        QStringList t;
        for (const TCanvasOp* op : report.QRPrinter().Page(page).Texts())
            t << op->Text;
        return t;
    };
    EXPECT_EQ(texts(1).count("Entry Card"), 1);
    EXPECT_FALSE(texts(1).contains("Baker"));
    EXPECT_TRUE(texts(2).contains("Baker"));
    // The heading stands once on page 2, so Baker's card and his availability have moved together.
    EXPECT_EQ(texts(2).count("Availability"), 1);
}

TEST_F(InternetEntriesReportTest, ASectionPrintsItsFooterOnlyUnderLines)
{
    TPlayer* ames = Player(QStringLiteral("M-1"));
    TPayment* payment = FTournament.Payments->Add();
    payment->SetPlayer(ames);
    payment->FAmount = Currency(20);
    payment->FPaymentType = 1;
    TqrInternetEntries report;
    QStringList printed;
    for (TQRBand* band : {report.ExtraItemsFooter, report.PaymentsFooter, report.AvailabilityFooter}) {
        // The band may already have a handler. It is copied into the lambda, because this variable
        // ends with the loop pass, and is called afterwards so that the report still behaves as it
        // did.
        const auto before = band->AfterPrint;
        band->AfterPrint = [&, before](TQRBand* sender, bool done) {
            // A report can be laid out in more than one pass. Counting the final pass alone keeps
            // a footer from being listed twice.
            if (done && report.QRPrinter().FinalPass())
                printed << sender->Name;
            if (before)
                before(sender, done);
        };
    }
    // Ames has one payment and Baker nothing, so one footer in total is expected across both
    // cards.
    Print(report, {ames, Player(QStringLiteral("M-2"))});
    EXPECT_EQ(printed, QStringList{"PaymentsFooter"});
    QStringList texts;
    for (const TCanvasOp* op : report.QRPrinter().Page(1).Texts())
        texts << op->Text;
    EXPECT_EQ(texts.count("Payments"), 1);
    EXPECT_FALSE(texts.contains("Extra Items"));
}

TEST_F(InternetEntriesReportTest, TheCardsAreWrittenToAPdfFile)
{
    TPlayer* ames = Player(QStringLiteral("M-1"));
    Unavailable(ames, {32, 34});
    TqrInternetEntries report;
    report.OnePerPage = true;
    ASSERT_EQ(Print(report, {ames, Player(QStringLiteral("M-2"))}), 2);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cards.pdf"));
    {
        // The writer lives in its own block so that it is destroyed, and the file complete, before
        // the size is read.
        QPdfWriter pdf(file);
        // The layout has to be set before painting starts, or the first page would get the
        // writer's default size.
        pdf.setPageLayout(report.QRPrinter().PageLayout());
        EXPECT_TRUE(report.QRPrinter().RenderTo(pdf));
    }
    EXPECT_GT(QFileInfo(file).size(), 0);
}

} // namespace
