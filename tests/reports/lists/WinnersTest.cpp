// The winners list's positions and extra column, and the active players list's next matches.
#include "model/OrvaneTournament.h"
#include "reports/lists/ActivePlayers.h"
#include "reports/lists/Winners.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/ListReport.h"

namespace {

// Checks how winners and active players turn into printed cells, partly through the finished page
// and partly by calling WinnerExtraText and ActiveEntryText for single entries. Rows prepares a
// report that already has its records and returns page 1 as one string with bars between the
// texts.
class WinnersTest : public ModelTest {
  protected:
    // Negative positions are allowed and print with a C in front, so -1 becomes "C-1". The entry
    // may be null for a place nobody holds.
    TEventWinner* AddRow(TEventWinnerList& list, int position, TEntry* entry, TEvent* event, TDraw* draw)
    {
        TEventWinner* row = list.Add();
        row->FPosition = position;
        row->FEntry = entry;
        row->FEvent = event;
        row->FDraw = draw;
        return row;
    }
    static QString Rows(TListReportBase& report)
    {
        report.UseFontFamily(QStringLiteral("DejaVu Sans"));
        // One page is expected, so reading page 1 alone covers the whole list.
        EXPECT_EQ(report.Prepare(), 1);
        return PageTexts(report.QRPrinter(), 1).join(QLatin1Char('|'));
    }
};

TEST_F(WinnersTest, PositionsAndTheExtraColumnOfDoublesPartners)
{
    BuildGraph();
    Event->FID = 1;
    Draw->FID = 7;
    TDraw* doublesDraw = NewEventDraw(QStringLiteral("Men's Doubles"), gtDoubles);
    TEvent* doubles = doublesDraw->FEvent;
    doubles->FID = 2;
    doublesDraw->FID = 8;
    TClub* alpha = T->Clubs->Add();
    alpha->FName = QStringLiteral("TC Alpha");
    TClub* beta = T->Clubs->Add();
    beta->FName = QStringLiteral("TC Beta");
    P1->SetClub(alpha);
    P2->SetClub(beta);
    P3->SetClub(alpha);
    P4->SetClub(alpha);
    // P1 and P2 have the same state in different case, P3 and P4 different states. With the clubs
    // it is the other way round: the first pair has two and the second shares one.
    P1->FState = QStringLiteral("nsw");
    P2->FState = QStringLiteral("NSW");
    P3->FState = QStringLiteral("VIC");
    P4->FState = QStringLiteral("QLD");
    TEntry* twoClubs = AddEntry(doubles, P1, P2);
    TEntry* oneClub = AddEntry(doubles, P3, P4);

    TEventWinnerList winners(T.get());
    AddRow(winners, 1, EntryList[0], Event, Draw);
    AddRow(winners, 2, EntryList[1], Event, Draw);
    AddRow(winners, 1, twoClubs, doubles, doublesDraw);
    AddRow(winners, 2, oneClub, doubles, doublesDraw);
    AddRow(winners, -1, oneClub, doubles, doublesDraw);
    AddRow(winners, -2, nullptr, doubles, doublesDraw);

    TqrWinners report;
    // Selects the club as extra column; the value has to be set before Rows prepares the report.
    report.ExtraInfo = 2;
    report.Init(&winners);
    const QString rows = Rows(report);
    EXPECT_TRUE(rows.contains(QStringLiteral("|Event|Pos.|Name|Club|"))) << rows.toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("|TC Alpha/TC Beta|"))) << rows.toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("|C-1|"))) << rows.toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("|C-2|"))) << rows.toStdString();
    // One heading per event draw.
    EXPECT_EQ(PageTexts(report.QRPrinter(), 1).count(doublesDraw->DrawName()), 1);

    // The partners' states that differ only in case print once; different ones both.
    EXPECT_EQ(WinnerExtraText(*winners.GetItem(2), 3), QStringLiteral("nsw"));
    // Items count from 0 in the order of the AddRow calls, so item 3 is the pair P3 and P4: two
    // states joined by a slash, but their common club just once.
    EXPECT_EQ(WinnerExtraText(*winners.GetItem(3), 3), QStringLiteral("VIC/QLD"));
    EXPECT_EQ(WinnerExtraText(*winners.GetItem(3), 2), QStringLiteral("TC Alpha"));
    // Item 5 has no entry, which must give an empty text.
    EXPECT_EQ(WinnerExtraText(*winners.GetItem(5), 2), QString());
    // "<None>": no heading and no values in the fourth column.
    report.ExtraInfo = 0;
    // The same report is prepared again with the changed setting, without another Init.
    const QString none = Rows(report);
    EXPECT_FALSE(none.contains(QStringLiteral("TC Alpha"))) << none.toStdString();
    EXPECT_FALSE(none.contains(QStringLiteral("|Club|"))) << none.toStdString();
}

TEST_F(WinnersTest, ActivePlayersShowTheNextKnockOutMatchButNotAWalkoverWithoutWinner)
{
    BuildGraph();
    Semi1->FRoundName = QStringLiteral("Semi final");
    Semi2->FRoundName = QStringLiteral("Semi final");
    // The second semi-final was given as a walkover but has no winner yet.
    Semi2->FScoreStatus = ssWalkover;
    // The expected text ends in two spaces after the round name, and the comparison below is
    // exact, so they matter.
    const QString awaiting = QStringLiteral("%1 (%2)  ").arg(Event->FullName(), QStringLiteral("Semi final"));
    EXPECT_EQ(ActiveEntryText(*EntryList[0]), awaiting);
    // This entry's semi-final counts as settled by the walkover, so no next match is shown even
    // though the winner is open.
    EXPECT_EQ(ActiveEntryText(*EntryList[2]), QString());

    TPlayerList players;
    GatherActivePlayers(*T, 1, players);
    // Only the two players of the first semi-final remain; those of the walkover are not active
    // any more.
    ASSERT_EQ(players.Count(), 2);
    TqrActivePlayers report;
    report.Init(&players);
    const QString rows = Rows(report);
    // The 1 between name and match text is the figure the players were gathered by; asking for 2
    // below finds nobody.
    EXPECT_TRUE(rows.contains(P1->LFName() + QStringLiteral("|1|") + awaiting)) << rows.toStdString();
    EXPECT_FALSE(rows.contains(P3->LFName())) << rows.toStdString();
    players.Clear();
    GatherActivePlayers(*T, 2, players);
    EXPECT_EQ(players.Count(), 0);
}

} // namespace
