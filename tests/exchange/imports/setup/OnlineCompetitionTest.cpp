// The online competition export: players by member id, entries found again in either order, one match per
// qualifying row, and the refusal of a tournament without events or a sheet without rows.
#include "tests/exchange/imports/ImportFileFixture.h"

#include "exchange/imports/setup/OnlineCompetition.h"
#include "model/OrvaneTournament.h"
#include "platform/sheet/Workbook.h"
#include "tests/support/ScriptedPrompter.h"

namespace {

class OnlineCompetitionTest : public ImportFileTest {
  protected:
    // The competition is a badminton league: its games go to 21.
    void Reload()
    {
        FTournament.Clear();
        ASSERT_EQ(FModule.OpenTournament(1), 0);
        FTournament.FSport = TSport(spBadminton);
    }
    // A row of the export: kind, the four member ids, the winner and the six set scores.
    void Row(const QString& kind, const QStringList& members, const QString& winner, const QList<int>& scores = {})
    {
        const int r = ++FLastRow;
        FSheet.SetCell(r, 4, Text(kind));
        for (int i = 0; i < members.size(); ++i)
            if (!members[i].isEmpty())
                FSheet.SetCell(r, 6 + i, Text(members[i]));
        FSheet.SetCell(r, 10, Text(winner));
        for (int i = 0; i < scores.size(); ++i) {
            TSheetCell cell;
            cell.Kind = TSheetCellKind::Number;
            cell.Number = scores[i];
            FSheet.SetCell(r, 12 + i, cell);
        }
    }
    static TSheetCell Text(const QString& text)
    {
        TSheetCell cell;
        cell.Kind = TSheetCellKind::Text;
        cell.Text = text;
        return cell;
    }
    TSheet FSheet{QStringLiteral("Sheet1")};
    int FLastRow = 0;
    ScopedPrompter FPrompter;
};

TEST_F(OnlineCompetitionTest, RowsBecomeEntriesLinesAndMatches)
{
    Exec("insert into event (id, name, eventtype) values (1, 'HE', 1)");
    Exec("insert into event (id, name, eventtype) values (2, 'HD', 2)");
    Exec("insert into player (id, name, memberid) values (7, 'Known', 'K7')");
    Reload();
    FSheet.SetCell(0, 4, Text("Soort")); // the header row is not read
    Row("Enkel", {"A1", "", "k7", ""}, "1", {21, 15, 18, 21, 21, 19});
    Row("DUBBEL", {"A1", "A2", "B1", "B2"}, "2", {15, 21, 12, 21});
    Row("Dubbel", {"A2", "A1", "B2", "B1"}, "1"); // the same pairs the other way round
    Row("Enkel", {"A1", "", "B1", ""}, "3");      // no winner
    Row("Enkel", {"A1", "", "B1", ""}, "0");
    Row("Mixed", {"A1", "", "B1", ""}, "1");   // not a kind of match
    Row("Enkel", {"A1", "", "B1", ""}, "één"); // not a number

    TOnlineCompetitionImport import;
    QStringList log;
    import.OnLog = [&](const QString& line) { log << line;
};
ASSERT_TRUE(import.Import(FSheet));
EXPECT_EQ(import.MatchesAdded, 3);
EXPECT_EQ(log.last(), "FINISHED ! ****************************************************************");

EXPECT_EQ(FTournament.Players->Count(), 5) << "A1, A2, B1, B2 and the known K7";
const TEvent* singles = FTournament.Events->ItemByID(1);
const TEvent* doubles = FTournament.Events->ItemByID(2);
EXPECT_EQ(singles->FEntries->Count(), 2);
EXPECT_EQ(doubles->FEntries->Count(), 2) << "a pair in either order is one entry";
ASSERT_EQ(singles->FDraws->Count(), 1);
const TDraw* draw = singles->FDraws->Get(0);
EXPECT_EQ(int(draw->FDrawType), 16);
ASSERT_EQ(draw->FMatches->Count(), 3) << "two lines and one match";
const TMatch* match = draw->FMatches->Get(2);
EXPECT_EQ(match->FWinner, wnSide1);
EXPECT_EQ(match->GetScores(1, 1), 21);
EXPECT_EQ(match->GetScores(3, 2), 19);
EXPECT_EQ(match->FEntry, match->FSource1->FEntry);
EXPECT_EQ(match->FSource2->FEntry->FPlayer1, FTournament.Players->ItemByMemberID("K7"));
EXPECT_EQ(doubles->FDraws->Get(0)->FMatches->Count(), 4);
EXPECT_EQ(Count("playermatch"), 7);
EXPECT_EQ(Count("playermatch where van1 > 0 and van2 > 0 and winner > 0"), 3);
EXPECT_EQ(Count("draw where drawtype = 16 and drawsize = 1"), 2);
EXPECT_EQ(Count("entry"), 4);

// Again: every match once more, but no new player, entry or line.
ASSERT_TRUE(import.Import(FSheet));
EXPECT_EQ(Count("player"), 5);
EXPECT_EQ(Count("entry"), 4);
EXPECT_EQ(Count("playermatch"), 10);
} // namespace

TEST_F(OnlineCompetitionTest, WithoutADoublesEventTheDoublesRowsAreSkipped)
{
    Exec("insert into event (id, name, eventtype) values (1, 'HE', 1)");
    Reload();
    Row("Enkel", {"A1", "", "B1", ""}, "2");
    Row("Dubbel", {"A1", "A2", "B1", "B2"}, "1");
    TOnlineCompetitionImport import;
    ASSERT_TRUE(import.Import(FSheet));
    EXPECT_EQ(import.MatchesAdded, 1);
    EXPECT_EQ(Count("player"), 2);
}

TEST_F(OnlineCompetitionTest, NoEventsOrNoRowsIsReportedAndLeavesNothingOpen)
{
    Reload();
    Row("Enkel", {"A1", "", "B1", ""}, "1");
    TOnlineCompetitionImport import;
    ExpectWritesNothing([&] { EXPECT_FALSE(import.Import(FSheet)); });
    Exec("insert into event (id, name, eventtype) values (1, 'HE', 1)");
    Reload();
    ExpectWritesNothing([&] { EXPECT_FALSE(import.Import(TSheet(QStringLiteral("Empty")))); });
    EXPECT_EQ(FPrompter->Messages.size(), 2);
    EXPECT_FALSE(FTournament.Transaction()->InTransaction());
    EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);
}


// A row whose game no badminton game ends with (21-20 goes on to a two-point lead) is left out, logged with its
// sheet row, member ids and game, and makes neither a match nor an entry; the valid rows go in.
TEST_F(OnlineCompetitionTest, ARowWithAGameNoGameEndsWithIsLeftOutAndLogged)
{
    Exec("insert into event (id, name, eventtype) values (1, 'HE', 1)");
    Exec("insert into event (id, name, eventtype) values (2, 'HD', 2)");
    Reload();
    Row("Enkel", {"A1", "", "B1", ""}, "1", {21, 20, 21, 15});
    Row("Enkel", {"A1", "", "C1", ""}, "2", {19, 21, 30, 29, 20, 22});
    Row("Dubbel", {"A1", "A2", "B1", "B2"}, "2", {15, 21, 21, 17, 33, 31});
    Row("Enkel", {"A1", "", "D1", ""}, "1", {21, 15, 21, 19});

    TOnlineCompetitionImport import;
    QStringList log;
    import.OnLog = [&](const QString& line) { log << line; };
    ASSERT_TRUE(import.Import(FSheet));
    EXPECT_EQ(import.MatchesAdded, 2);
    EXPECT_EQ(import.Refused,
              QStringList({"Row 2 (A1 - B1) not imported: Game 1 reads 21-20, which no game of the match's scoring "
                           "format ends with.",
                           "Row 4 (A1/A2 - B1/B2) not imported: Game 3 reads 33-31, which no game of the match's "
                           "scoring format ends with."}));
    for (const QString& line : import.Refused)
        EXPECT_TRUE(log.contains(line)) << line.toStdString();
    EXPECT_EQ(Count("playermatch where van1 > 0 and van2 > 0 and winner > 0"), 2);
    EXPECT_EQ(Count("playermatch where winner = 2 and team1set2 = 30 and team2set2 = 29"), 1);
    EXPECT_EQ(FTournament.Players->ItemByMemberID("B1"), nullptr) << "B1 plays only in the rows left out";
    EXPECT_EQ(FTournament.Events->ItemByID(2)->FEntries->Count(), 0);
}

} // namespace
