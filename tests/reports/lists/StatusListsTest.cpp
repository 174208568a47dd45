// The event statistics and the elimination status list, and the records the list commands gather.
#include "foundation/Helpers.h"
#include "platform/system/Services.h"
#include "reports/framework/QROrvanePrev.h"
#include "reports/lists/ListRecords.h"
#include "reports/lists/PlainLists.h"
#include "reports/lists/StatusLists.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/ListReport.h"
#include "tests/support/PdfTools.h"

#include <QTemporaryDir>

namespace {

// The clock stands still at one moment.
class TFixedClock : public IClock {
  public:
    explicit TFixedClock(QDateTime at) : At(std::move(at)) {}
    // Returns the same moment however often it is asked, so the date a report takes for today
    // cannot change during a test.
    QDateTime CurrentDateTime() override { return At; }
    QDateTime At;
};

// Swaps the program's clock for a fixed one as long as the object lives. SetClock returns the
// clock it replaces, and the destructor puts that one back, even when an ASSERT leaves the test
// early. Nested objects unwind in reverse order, so each restores the clock that was in force
// before it.
class ScopedClock {
  public:
    explicit ScopedClock(const QDateTime& at) : FPrevious(SetClock(std::make_shared<TFixedClock>(at))) {}
    ~ScopedClock() { SetClock(FPrevious); }

  private:
    std::shared_ptr<IClock> FPrevious;
};

// Covers two sides of the status lists: the records that the Gather functions pick out of a
// tournament, and the pages the reports make of such records. The tests take their players,
// matches and draws from the model fixture and change single fields before gathering or preparing.
// Texts and PdfPages read the report's printer, so they give results only after Prepare.
class StatusListsTest : public ModelTest {
  protected:
    static QStringList Texts(TListReportBase& report, int page = 1)
    {
        return PageTexts(report.QRPrinter(), page);
    }
    QStringList PdfPages(TListReportBase& report)
    {
        const QString file = Dir.filePath(QStringLiteral("list.pdf"));
        EXPECT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
        const PdfToolResult text = PdfText(file);
        EXPECT_TRUE(text.Ran) << "pdftotext (poppler-utils) must be installed";
        QString output = text.Output;
        // Splits the joined glyphs again, so that "Qualification" can be found in its plain
        // spelling.
        output.replace(QChar(0xFB01), QStringLiteral("fi")).replace(QChar(0xFB02), QStringLiteral("fl"));
        // The form feed after the last page would otherwise add an empty page to the list.
        return output.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    }
    static bool InOrder(const QString& text, const QStringList& items)
    {
        // Each search starts behind the previous match, so "4|4" for the matches must come after
        // "50|50" for the total time.
        qsizetype at = 0;
        for (const QString& item : items) {
            at = text.indexOf(item, at);
            if (at < 0)
                return false;
            at += item.size();
        }
        return true;
    }
    QTemporaryDir Dir;
};

TEST_F(StatusListsTest, EventStatisticsPutTheMainListOnItsOwnPageAndLeaveZeroAndUntouchedMinimaEmpty)
{
    TEventStatistic* qualifying = T->EventStatisticsQ->Add();
    qualifying->FCaption = QStringLiteral("Men's Singles - Qualification");
    // Only slot 1 gets values. The other slots stay untouched, which lets the test see that they
    // print empty.
    qualifying->TotalTime[1] = 50;
    qualifying->Matches[1] = 4;
    qualifying->Average[1] = 12.5;
    qualifying->Maximum[1] = 20;
    qualifying->Minimum[1] = 5;
    // Must follow the assignments, as it derives the total from them. With one filled slot the
    // total equals that slot, hence the pairs "50|50", "12.5|12.5" and "5|5".
    qualifying->Totalize();
    TEventStatistic* main = T->EventStatisticsM->Add();
    main->FCaption = QStringLiteral("Men's Singles");
    // Totalized without any match, so both the slots and the total of this row have nothing to
    // show.
    main->Totalize();

    TqrEventStatistics report;
    // The main list is passed first, but the qualifying list prints first, on page 1, and the main
    // list follows on page 2.
    report.Init(T->EventStatisticsM.get(), T->EventStatisticsQ.get());
    report.UseFontFamily(QStringLiteral("DejaVu Sans"));
    ASSERT_EQ(report.Prepare(), 2);
    const QString first = Texts(report, 1).join(QLatin1Char('|'));
    EXPECT_TRUE(InOrder(first, {QStringLiteral("Duration Statistics"), QStringLiteral("Men's Singles - Qualification"),
                                QStringLiteral("Total time"), QStringLiteral("50|50"), QStringLiteral("Matches"),
                                QStringLiteral("4|4"), QStringLiteral("Average"), QStringLiteral("12.5|12.5"),
                                QStringLiteral("Minimum"), QStringLiteral("5|5")}))
        << first.toStdString();
    // The unused slots of the qualifying row still hold the starting minimum, which must not reach
    // the page.
    EXPECT_FALSE(first.contains(QStringLiteral("9999")));
    const QString second = Texts(report, 2).join(QLatin1Char('|'));
    EXPECT_TRUE(second.contains(QStringLiteral("|Men's Singles|"))) << second.toStdString();
    // A row without finished matches prints no value at all, neither 0 nor the untouched minimum.
    for (const QString& text : Texts(report, 2))
        EXPECT_TRUE(text != QStringLiteral("0") && text != QStringLiteral("9999")) << text.toStdString();

    const QStringList pages = PdfPages(report);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(InOrder(pages[0], {QStringLiteral("Duration Statistics"), QStringLiteral("Qualification"),
                                   QStringLiteral("Final"), QStringLiteral("Total"), QStringLiteral("12.5")}));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Men's Singles")));

    // The shuttle command's words; with no qualifying rows the main list starts on the first page.
    T->EventStatisticsQ->Clear();
    TqrEventStatistics shuttles;
    shuttles.Init(T->EventStatisticsM.get(), T->EventStatisticsQ.get());
    // The captions are replaced before Prepare, which prints them. With an empty qualifying list
    // no page is given up to it, so one page is expected here instead of two.
    shuttles.UseShuttleCaptions();
    ASSERT_EQ(shuttles.Prepare(), 1);
    EXPECT_TRUE(InOrder(Texts(shuttles).join(QLatin1Char('|')),
                        {QStringLiteral("Shuttle Statistics"), QStringLiteral("Men's Singles"),
                         QStringLiteral("Total Shuttles")}));
}

TEST_F(StatusListsTest, EliminationStatusSaysWhoIsOutAndSinceWhenInBoldForToday)
{
    BuildGraph();
    const QDate today(2026, 5, 2);
    // Stops the clock at 18:00 on the day of the first semi-final, which is played at 10:00, so
    // the date of that match counts as today whenever the test runs.
    ScopedClock clock(QDateTime(today, QTime(18, 0)));
    // Ames beat Baker in the first semi-final today; the second semi-final is a walkover without winner yet.
    Semi1->FPlayTime = EncodeDateTime(2026, 5, 2, 10, 0, 0, 0);
    Decide(Semi1, wnSide1);
    Semi2->FScoreStatus = ssWalkover;
    TPlayerList players;
    GatherPlayingPlayers(*T, players);
    // All four players of the graph are gathered, including the loser of the decided match, so the
    // list can report who is out.
    ASSERT_EQ(players.Count(), 4);

    TqrPlayersEliminationStatus report;
    report.Init(&players);
    report.UseFontFamily(QStringLiteral("DejaVu Sans"));
    ASSERT_EQ(report.Prepare(), 1);
    const QString event = Event->FullName();
    const QString rows = Texts(report).join(QLatin1Char('|'));
    const QString date = DateToDisplayText(Semi1->FPlayTime);
    // P1 won and has an empty eliminated column and a dash. P2 lost, so the event shows in both
    // columns, followed by Yes and the date. P3 counts as out through the walkover alone, although
    // no winner is set.
    EXPECT_TRUE(InOrder(rows, {P1->LFName() + "|" + event + " ||-| ", P2->LFName() + "|" + event + " |" + event + " |Yes|" + date,
                               P3->LFName() + "|" + event + " |" + event + " |Yes|"}))
        << rows.toStdString();
    // Starts as false, so the check also fails if the date is not printed at all.
    bool bold = false;
    for (const TCanvasOp* op : report.QRPrinter().Page(1).Texts())
        if (op->Text == date)
            bold = op->Font.bold();
    EXPECT_TRUE(bold);

    // Another day the same date prints in normal style.
    ScopedClock later(QDateTime(today.addDays(1), QTime(9, 0)));
    // The same report is prepared again without a new Init and has to pick up the clock set just
    // above, now one day later.
    ASSERT_EQ(report.Prepare(), 1);
    for (const TCanvasOp* op : report.QRPrinter().Page(1).Texts())
        if (op->Text == date) {
            EXPECT_FALSE(op->Font.bold());
        }
    const QStringList pages = PdfPages(report);
    ASSERT_EQ(pages.size(), 1);
    // The search for the date in the PDF also confirms that it is still printed, which the loop
    // above does not check by itself.
    EXPECT_TRUE(InOrder(pages[0], {QStringLiteral("Players Elimination Status"), QStringLiteral("Tot. Eliminated"),
                                   P1->LFName(), P2->LFName(), QStringLiteral("Yes"), date}));
}

TEST_F(StatusListsTest, GatheredRecordsFollowTheCommandsRules)
{
    BuildGraph();
    // Draws: events in collection order, each event's draws in its list order.
    TDraw* second = AddDraw(dtRoundRobin, 4);
    TDraw* other = NewEventDraw(QStringLiteral("Women's Doubles"), gtDoubles);
    TDrawList draws;
    GatherDraws(*T, draws);
    ASSERT_EQ(draws.Count(), 3);
    EXPECT_EQ(draws.GetDraw(0), Draw);
    EXPECT_EQ(draws.GetDraw(1), second);
    EXPECT_EQ(draws.GetDraw(2), other);

    // Partner wanted: doubles without partner, not excluded; an entry without stage entries counts.
    TEvent* doubles = other->FEvent;
    TEntry* alone = AddEntry(doubles, P1);
    // This entry has a partner and is there to be left out. Of the three doubles entries only the
    // first may remain.
    TEntry* paired = AddEntry(doubles, P2, P3);
    TEntry* excluded = AddEntry(doubles, P4);
    PutOnStage(excluded, stExclude);
    TEntryList wanted;
    GatherPartnerWanted(*T, wanted);
    ASSERT_EQ(wanted.Count(), 1);
    EXPECT_EQ(wanted.GetEntry(0), alone);
    (void)paired;

    // Clubs: by name, those with players, then one empty entry for the players without club.
    TClub* zulu = T->Clubs->Add();
    zulu->FName = QStringLiteral("Zulu");
    TClub* alpha = T->Clubs->Add();
    alpha->FName = QStringLiteral("Alpha");
    TClub* empty = T->Clubs->Add();
    empty->FName = QStringLiteral("Empty");
    // P3 and P4 stay without a club for now, which accounts for the null entry at the end. Empty
    // has no players and is dropped, so the count is Alpha, Zulu and null: 3.
    P1->SetClub(zulu);
    P2->SetClub(alpha);
    TClubList clubs;
    GatherClubs(*T, clubs);
    ASSERT_EQ(clubs.Count(), 3);
    EXPECT_EQ(clubs.GetClub(0), alpha);
    EXPECT_EQ(clubs.GetClub(1), zulu);
    EXPECT_EQ(clubs.GetClub(2), nullptr);
    // Once these two have a club as well, nobody is left without one, the null entry disappears
    // and the count falls to 2.
    P3->SetClub(alpha);
    P4->SetClub(alpha);
    // Drops the three earlier entries, so the count below comes from the second gathering alone.
    clubs.Clear();
    GatherClubs(*T, clubs);
    EXPECT_EQ(clubs.Count(), 2);
}

} // namespace
