// The printed standings: the standings columns laid out from the tournament's list, one block per group
// with its rows in ranking order, a group that no longer fits moved to the next page, and the report read
// back from its PDF.
#include "reports/draws/roundrobin/qrDrawStandings.h"
#include "reports/framework/QROrvanePrev.h"
#include "tests/reports/draws/roundrobin/RoundRobinFixture.h"
#include "tests/support/ListReport.h"
#include "tests/support/PdfTools.h"

namespace {

class DrawStandingsTest : public RoundRobinTest {
  protected:
    int Prepare(TqrDrawStandings& report)
    {
        report.AddColumns(FTournament.StatList.get());
        report.Init(&Draws);
        report.UseFontFamily(QStringLiteral("DejaVu Sans"));
        return report.Prepare();
    }
    // The page each text is printed on first; 0 when it is not printed.
    static int PageOf(TqrDrawStandings& report, const QString& text)
    {
        for (int p = 1; p <= report.QRPrinter().RecordedPages(); ++p)
            if (PageTexts(report.QRPrinter(), p).contains(text))
                return p;
        return 0;
    }
    TDrawList Draws;
};

TEST_F(DrawStandingsTest, StandingsColumnsStartAt280AndWidenAboveID50)
{
    TqrDrawStandings report;
    report.AddColumns(FTournament.StatList.get());
    ASSERT_EQ(report.StatLabels.size(), 4u);
    EXPECT_DOUBLE_EQ(report.StatLabels[0]->Left, StandingsTenths(20));
    EXPECT_DOUBLE_EQ(report.StatLabels[1]->Left, StandingsTenths(32));
    struct {
        int Left, Width, Tag;
    } const expected[] = {{280, 32, 3}, {312, 52, 51}};
    for (int i = 0; i < 2; ++i) {
        const TQRStatLabel* label = report.StatLabels[size_t(2 + i)];
        EXPECT_DOUBLE_EQ(label->Left, StandingsTenths(expected[i].Left)) << i;
        EXPECT_DOUBLE_EQ(label->Width, StandingsTenths(expected[i].Width)) << i;
        EXPECT_EQ(label->Tag, expected[i].Tag) << i;
        EXPECT_EQ(label->Alignment, Qt::AlignRight) << i;
    }
    // The headings over the rows: "Standings" and the captions, bold, at the same places.
    QStringList headings;
    for (const auto& printable : report.GroupHeaderBand2->Printables()) {
        const auto* label = dynamic_cast<const TQRCustomLabel*>(printable.get());
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->PrintFont().bold()) << label->Caption.toStdString();
        headings << label->Caption;
    }
    EXPECT_EQ(headings, (QStringList{QStringLiteral("Standings"), FTournament.Stats->ItemByID(3)->FCaption,
                                     FTournament.Stats->ItemByID(51)->FCaption}));
}

TEST_F(DrawStandingsTest, GroupsPrintInRankingOrderAndOneThatNoLongerFitsMovesToTheNextPage)
{
    for (int g = 0; g < 6; ++g)
        Draws.Add(Group(QStringLiteral("Group %1").arg(QChar('A' + g)), 8));
    TDraw* first = Draws.Get(0);
    Beat(first, 2, 1);
    Beat(first, 2, 3);
    Beat(first, 1, 3);
    first->CalculateRanking();
    TqrDrawStandings report;
    const int pages = Prepare(report);
    ASSERT_GE(pages, 2);

    const QStringList page1 = PageTexts(report.QRPrinter(), 1);
    EXPECT_TRUE(page1.contains(QStringLiteral("Draw Standings")));
    EXPECT_EQ(page1.count(Event->FullName()), 1) << "one event heading";
    // Group A's rows in ranking order: line 2 first with rank 1, then line 1.
    const int a2 = int(page1.indexOf(QStringLiteral("Group A Player 02")));
    const int a1 = int(page1.indexOf(QStringLiteral("Group A Player 01")));
    ASSERT_GE(a2, 0);
    EXPECT_LT(a2, a1);
    EXPECT_EQ(page1.value(a2 - 1), QStringLiteral("1"));
    EXPECT_EQ(page1.value(a1 - 1), QStringLiteral("2"));
    // Every group stands whole on the page of its name; some group had to move.
    bool moved = false;
    for (int g = 0; g < 6; ++g) {
        const QString name = QStringLiteral("Group %1").arg(QChar('A' + g));
        const int page = PageOf(report, name);
        ASSERT_GT(page, 0) << name.toStdString();
        EXPECT_EQ(PageOf(report, name + QStringLiteral(" Player 01")), page) << name.toStdString();
        EXPECT_EQ(PageOf(report, name + QStringLiteral(" Player 08")), page) << name.toStdString();
        moved = moved || page > 1;
    }
    EXPECT_TRUE(moved);

    // The PDF reads back with the texts.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("standings.pdf"));
    ASSERT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
    const PdfToolResult text = PdfText(file);
    ASSERT_TRUE(text.Ran) << "pdftotext (poppler-utils) must be installed";
    EXPECT_TRUE(text.Output.contains(QStringLiteral("Draw Standings")));
    EXPECT_TRUE(text.Output.contains(QStringLiteral("Standings")));
    EXPECT_TRUE(text.Output.contains(QStringLiteral("Group F Player 08")));
    EXPECT_EQ(PdfInfoField(PdfInfo(file), QStringLiteral("Pages")), QString::number(pages));
}

TEST_F(DrawStandingsTest, AGroupLongerThanAPageStartsOnTheFreshPageAndSplits)
{
    Draws.Add(Group(QStringLiteral("Big Group"), 64));
    Draws.Add(Group(QStringLiteral("Group A"), 4));
    TqrDrawStandings report;
    const int pages = Prepare(report);
    ASSERT_EQ(pages, 2);
    // On the fresh first page the long group asks for no other page: it starts there and runs on.
    EXPECT_EQ(PageOf(report, QStringLiteral("Big Group")), 1);
    EXPECT_EQ(PageOf(report, QStringLiteral("Big Group Player 01")), 1);
    EXPECT_EQ(PageOf(report, QStringLiteral("Big Group Player 64")), 2);
    EXPECT_EQ(PageOf(report, QStringLiteral("Group A Player 04")), 2);
}

} // namespace
