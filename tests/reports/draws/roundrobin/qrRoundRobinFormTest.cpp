// The round-robin forms: the entry rows with a box per round and the result, the rounds two by two with a
// box per set, a page per group, the judo pool sheet's shrinking columns and shaded cells, and the overview
// with its day break.
#include "reports/draws/roundrobin/qrRoundRobinForm.h"
#include "reports/framework/QROrvanePrev.h"
#include "tests/reports/draws/roundrobin/RoundRobinFixture.h"
#include "tests/support/ListReport.h"
#include "tests/support/PdfTools.h"

#include <cmath>
#include <map>

namespace {

// Prepares the round-robin reports from groups built by the fixture and checks them through the
// printer's recorded operations: texts, their positions, fill colours and angles. The form and
// overview tests pass Draws to Init and then call Prepare; the judo sheet is a printable and not a
// report, so a small report class carries it on one band. Captions are grouped by their height on
// the page to find out which rounds stand side by side.
class RoundRobinFormTest : public RoundRobinTest {
  protected:
    static QStringList AllTexts(const TQRPrinter& printer)
    {
        QStringList texts;
        for (int p = 1; p <= printer.RecordedPages(); ++p)
            texts << PageTexts(printer, p);
        return texts;
    }
    // The "Round n" captions of a page grouped by the height they stand at.
    static std::vector<QStringList> RoundRows(const TQRPrinter& printer, int page)
    {
        std::map<int, QStringList> byTop;
        // The pattern is anchored at both ends, so the title "Round Robin Form" is not taken for a
        // caption.
        for (const TCanvasOp* op : printer.Page(page).Texts())
            if (QRegularExpression(QStringLiteral("^Round \\d+$")).match(op->Text).hasMatch())
                byTop[int(std::lround(op->Rect.top()))] << op->Text;
        std::vector<QStringList> rows;
        for (auto& [top, captions] : byTop)
            rows.push_back(captions);
        return rows;
    }
    static int CountMatching(const QStringList& texts, const QString& pattern)
    {
        // The filter accepts a match anywhere in a text, so callers anchor their pattern to match
        // whole texts.
        return int(texts.filter(QRegularExpression(pattern)).size());
    }
    TDrawList Draws;
};

TEST_F(RoundRobinFormTest, AGroupOfFourHasThreeRoundsAndTheThirdStandsAlone)
{
    // An even and an odd group: four players need three rounds, while five need five, because one
    // player sits out in each round.
    TDraw* four = Group(QStringLiteral("Group A"), 4);
    TDraw* five = Group(QStringLiteral("Group B"), 5);
    Draws.Add(four);
    Draws.Add(five);
    TqrRoundRobinForm report;
    report.Init(&Draws);
    report.UseFontFamily(QStringLiteral("DejaVu Sans"));
    ASSERT_EQ(report.Prepare(), 2) << "a page per group";
    const QStringList first = PageTexts(report.QRPrinter(), 1);
    for (const char* title : {"Nr", " Player", " Club", "R1", "R2", "R3", "Result", "Round Robin Form"})
        EXPECT_TRUE(first.contains(QString::fromLatin1(title))) << title;
    // The absence of R4 shows that the columns follow the group's size and are not a fixed set.
    EXPECT_FALSE(first.contains(QStringLiteral("R4")));
    EXPECT_TRUE(first.contains(QLatin1Char(' ') + four->EntryMatchByLineNr(4)->FEntry->FPlayer1->LFName()));
    // Each inner list is one height on the page, so Round 3 in a list of its own has no neighbour.
    EXPECT_EQ(RoundRows(report.QRPrinter(), 1), (std::vector<QStringList>{{"Round 1", "Round 2"}, {"Round 3"}}));
    // Two matches a round, each with the lines that meet.
    EXPECT_EQ(CountMatching(first, QStringLiteral("^\\d-\\d $")), 6);

    const QStringList second = PageTexts(report.QRPrinter(), 2);
    EXPECT_TRUE(second.contains(QStringLiteral("R5")));
    EXPECT_FALSE(second.contains(QStringLiteral("R6")));
    EXPECT_EQ(RoundRows(report.QRPrinter(), 2),
              (std::vector<QStringList>{{"Round 1", "Round 2"}, {"Round 3", "Round 4"}, {"Round 5"}}));
    // Five lines meet in 5 * 4 / 2 = 10 matches, two in each of the five rounds.
    EXPECT_EQ(CountMatching(second, QStringLiteral("^\\d-\\d $")), 10);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("form.pdf"));
    ASSERT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
    const PdfToolResult text = PdfText(file);
    ASSERT_TRUE(text.Ran) << "pdftotext (poppler-utils) must be installed";
    EXPECT_TRUE(text.Output.contains(QStringLiteral("Round 1")));
    // The last player of the second group stands on the second page, so finding him shows that the
    // PDF goes beyond the first.
    EXPECT_TRUE(text.Output.contains(five->EntryMatchByLineNr(5)->FEntry->FPlayer1->LFName()));
}

TEST_F(RoundRobinFormTest, ADoublesRowHoldsTwoNamesAndTwoClubs)
{
    TEvent* doubles = AddEvent(QStringLiteral("Mixed Doubles"));
    doubles->FEventType = gtDoubles;
    doubles->Save();
    TDraw* group = Group(QStringLiteral("Pool"), 4, 1, doubles);
    TClub* club = FTournament.Clubs->Add();
    club->FName = QStringLiteral("TC Partner");
    TPlayer* partner = FTournament.Players->Add();
    partner->FName = QStringLiteral("Partner One");
    partner->SetClub(club);
    // The partner is set on the entry after the group is built and before the report is prepared,
    // so the row picks him up when it is printed.
    group->EntryMatchByLineNr(1)->FEntry->SetPlayer2(partner);
    Draws.Add(group);
    TqrRoundRobinForm report;
    report.Init(&Draws);
    report.Prepare();
    const QStringList texts = PageTexts(report.QRPrinter(), 1);
    const TEntry* entry = group->EntryMatchByLineNr(1)->FEntry;
    ASSERT_NE(entry->FPlayer2, nullptr);
    // These positions are used below as indexes into the page's text operations. That works as
    // long as PageTexts gives one string per operation in the same order.
    const int first = int(texts.indexOf(QLatin1Char(' ') + entry->FPlayer1->LFName()));
    const int second = int(texts.indexOf(QLatin1Char(' ') + entry->FPlayer2->LFName()));
    // A missing name gives -1, which would turn into a huge index when cast to size_t, so the test
    // has to stop here.
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_TRUE(texts.contains(QLatin1Char(' ') + club->DisplayName()));
    // The partner stands in the lower half of the same row.
    const auto& ops = report.QRPrinter().Page(1).Texts();
    EXPECT_GT(ops[size_t(second)]->Rect.top(), ops[size_t(first)]->Rect.top());
    // The distance is limited as well: a name printed below the first but in a row further down
    // must not pass.
    EXPECT_LT(ops[size_t(second)]->Rect.top() - ops[size_t(first)]->Rect.top(),
              report.QRPrinter().YSize(StandingsTenths(24)));
}

// The pool sheet on a report of one band.
class TJudoSheetReport : public TQuickRep {
  public:
    explicit TJudoSheetReport(TDraw* draw)
    {
        TQRBand* band = AddBand(rbDetail);
        band->Height = 150;
        // The band creates the sheet; this pointer is kept so that a test can read the sheet's
        // state after printing.
        Sheet = band->Add<TQrRoundRobinJudo>();
        Sheet->FDraw = draw;
        // The sheet measures in tenths of the page's unit, hence the factor of ten. By the same
        // factor the band's 150 holds 1500, enough for the sheet's 1400.
        Sheet->Width = (Page.Width() - Page.LeftMargin - Page.RightMargin) * 10;
        Sheet->Height = 1400;
        // The flag is reset at the start of a print, otherwise a repeated run would find it set
        // and print no band.
        BeforePrint = [this](TQuickRep*, bool&) { Done = false; };
        // The first call answers yes and the second no, which gives exactly one detail band.
        OnNeedData = [this](TQuickRep*, bool& more) {
            more = !Done;
            Done = true;
        };
    }
    TQrRoundRobinJudo* Sheet;
    bool Done = false;
};

TEST_F(RoundRobinFormTest, TheJudoSheetShrinksItsColumnsAndShadesTheMatchesALineDoesNotPlay)
{
    TDraw* group = Group(QStringLiteral("Pool A"), 5);
    TJudoSheetReport report(group);
    ASSERT_EQ(report.Prepare(), 1);
    const TQRPrinter& printer = report.QRPrinter();
    // The width is taken in device units, the same units that XSize returns below.
    const int width = report.Sheet->PrintRect(0, 0).width();
    // Ten matches and eight more columns: the unit is the largest even tenths that fit 18 times.
    const int unit = report.Sheet->LastUnit;
    ASSERT_LT(unit, 120);
    // With a width of 1800 the limit is 100: the unit may measure at most 100, and the next even
    // unit, two tenths more, must exceed it. The const_cast is there to call XSize through the
    // const reference.
    EXPECT_LE(const_cast<TQRPrinter&>(printer).XSize(unit), int(std::lround(width / 18.0)));
    EXPECT_GT(const_cast<TQRPrinter&>(printer).XSize(unit + 2), int(std::lround(width / 18.0)));

    int silver = 0;
    QStringList rotated;
    for (const TCanvasOp& op : printer.Page(1).Ops) {
        // The brush style is tested too, because a brush that fills nothing still carries a
        // colour.
        if (op.Kind == TCanvasOpKind::Rectangle && op.Brush.style() != Qt::NoBrush &&
            op.Brush.color() == QColor(0xC0, 0xC0, 0xC0))
            ++silver;
        if (op.Kind == TCanvasOpKind::Text && op.Angle != 0)
            rotated << op.Text;
    }
    // Each match is played by two of the five lines: three shaded cells a match.
    EXPECT_EQ(silver, 10 * 3);
    // The list also fixes the order of drawing, and the trailing spaces are part of the texts.
    EXPECT_EQ(rotated, (QStringList{"Position ", "Points ", "Matches Won "}));
    const QStringList texts = PageTexts(printer, 1);
    EXPECT_TRUE(texts.contains(QStringLiteral("10")));
    EXPECT_TRUE(texts.contains(QStringLiteral("1-2")));
}

TEST_F(RoundRobinFormTest, TheOverviewListsPlayersAndDrawsOneDayBreakBetweenTwoDays)
{
    TDraw* group = Group(QStringLiteral("Group A"), 3);
    group->EntryMatchByLineNr(1)->FEntry->FPlayer1->FMobile = QStringLiteral("0612345678");
    TMatch* day1a = MatchOf(group, 1, 2);
    TMatch* day1b = MatchOf(group, 1, 3);
    TMatch* day2 = MatchOf(group, 2, 3);
    // Two matches fall on the first day and one on the second, so there is exactly one change of
    // day.
    day1a->FPlayTime = EncodeDate(2026, 6, 1) + EncodeTime(10, 0, 0, 0);
    day1b->FPlayTime = EncodeDate(2026, 6, 1) + EncodeTime(12, 0, 0, 0);
    day2->FPlayTime = EncodeDate(2026, 6, 2) + EncodeTime(9, 0, 0, 0);
    Draws.Add(group);
    TqrRoundRobinOverview report;
    report.Init(&Draws);
    QList<bool> breaks;
    // The frame is read right after each band is printed, because the same band object serves all
    // matches and its frame changes from one to the next.
    report.SubDetailMatches->AfterPrint = [&](TQRBand* band, bool printed) {
        // Bands that were held back and passes before the final one are skipped, otherwise a match
        // could be listed without being printed or be listed twice.
        if (printed && report.QRPrinter().FinalPass())
            breaks << band->Frame.DrawBottom;
    };
    ASSERT_EQ(report.Prepare(), 1);
    // The line stands under the 12:00 match, the last of its day. The final match has none, since
    // no other day follows.
    EXPECT_EQ(breaks, (QList<bool>{false, true, false}));
    const QStringList texts = PageTexts(report.QRPrinter(), 1);
    for (const QString& text :
         {QStringLiteral("Round Robin Overview"), QStringLiteral("Matches"), QStringLiteral("0612345678"),
          day2->PlayTimeAsString(), group->EntryMatchByLineNr(3)->FEntry->FPlayer1->FormatName()})
        EXPECT_TRUE(texts.contains(text)) << text.toStdString();
}

} // namespace
