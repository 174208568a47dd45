// The badminton result workbooks: BWF's rows per place of the draw, Badminton Finland's and Badminton USA's
// rows per match.
#include "tests/exchange/exports/ResultExportFixture.h"

namespace {

// Fills a draw of four places, two semi-finals and a final, exports it as a workbook and checks
// single cells. SetUp gives the named players and the event's gender; each test then sets winners
// and scores with Decide and SetSets before it exports, since a sheet shows the state at the time
// of the export. Row 0 of a sheet holds the headers, so data starts at row 1. The BWF sheets have
// a row for each place, the other two exports a row for each match.
class BadmintonResultsTest : public ResultExportTest {
  protected:
    void SetUp() override
    {
        ResultExportTest::SetUp();
        BuildGraph();
        NamePlayers();
        // The category code depends on the gender: with singles in a main draw this gives "MS",
        // where mixed would give an empty code.
        Event->FGender = gdMen;
    }
};

// BWF singles columns.
enum {
    // Zero-based columns of the singles sheet only. The ten columns from bwGames, two for each of
    // five games, fill 10 to 19, so the status comes at 20.
    bwCategory = 0,
    bwQualifying = 1,
    bwRound = 2,
    bwID = 3,
    bwLast = 4,
    bwOpponentID = 7,
    bwWinner = 8,
    bwMatchID = 9,
    bwGames = 10,
    bwStatus = 20,
    bwOLast = 21
};

TEST_F(BadmintonResultsTest, BwfHeadersOfBothSheets)
{
    const TWorkbook book = Export(&ExportIBFResults);
    ASSERT_EQ(book.SheetNames(), QStringList({"Singles", "Doubles"}));
    const QStringList singles = HeaderRow(book.Sheet(0));
    // 10 leading columns, 5 games of 2 columns and 4 closing ones make 24.
    ASSERT_EQ(singles.size(), 24);
    EXPECT_EQ(singles.mid(0, 10), QStringList({"CategoryCode", "QualifyingID", "RoundCode", "CompetitorID", "Lastname",
                                               "Firstname", "Nationcode", "OpponentIDcode", "Winner", "MatchID"}));
    EXPECT_EQ(singles.mid(10, 2), QStringList({"Game_1_1", "Game_1_2"}));
    EXPECT_EQ(singles.mid(20), QStringList({"Status", "Olastname", "Ofirstname", "Onationcode"}));
    const QStringList doubles = HeaderRow(book.Sheet(1));
    // The second player moves everything to the right: Game_5_2 at 24 means that the games fill 15
    // to 24, against 10 to 19 for singles.
    ASSERT_EQ(doubles.size(), 34);
    EXPECT_EQ(doubles[3], "PairID");
    EXPECT_EQ(doubles[8], "OpponentPairIDcode");
    EXPECT_EQ(doubles[13], "Winner");
    EXPECT_EQ(doubles[24], "Game_5_2");
    EXPECT_EQ(doubles[25], "Status");
    EXPECT_EQ(doubles[33], "ONationcode_2");
    // A sheet without events is still made, with its header row alone.
    EXPECT_EQ(book.Sheet(1).RowCount(), 1) << "no doubles event";
}

TEST_F(BadmintonResultsTest, BwfByeAndWalkoverPlaces)
{
    Lines[1]->SetEntry(nullptr); // an empty first-round place
    P3->FMemberID = "A12";
    {
        const TSheet& sheet = ExportSheet(&ExportIBFResults);
        // The header and 7 places: 4 first-round places, 2 semi-finals and the final.
        ASSERT_EQ(sheet.RowCount(), 8) << "one row per place of the draw";
        // Lines first, in list order: the empty place's row.
        EXPECT_EQ(sheet.Text(2, bwLast), "Bye");
        // An empty place leaves the ID cell empty, while a player whose ID is not a number gets 0,
        // as checked further down.
        EXPECT_EQ(sheet.Cell(2, bwID).Kind, TSheetCellKind::Empty);
        EXPECT_EQ(sheet.Text(2, bwCategory), "MS");
        EXPECT_EQ(sheet.Cell(2, bwQualifying).Kind, TSheetCellKind::Empty);
        // Rounds count down towards the champion's place, which is 1, so the first round of a draw
        // of four is 3.
        EXPECT_EQ(Number(sheet, 2, bwRound), 3);
        EXPECT_EQ(Number(sheet, 2, bwMatchID), 2);
        for (int g = 0; g < 10; ++g)
            EXPECT_EQ(Number(sheet, 2, bwGames + g), 0) << g;
        // The next match has no winner yet: no winner mark, no status.
        EXPECT_EQ(sheet.Cell(1, bwWinner).Kind, TSheetCellKind::Empty);
        EXPECT_EQ(sheet.Cell(1, bwStatus).Kind, TSheetCellKind::Empty);
    }
    Decide(Semi1, wnSide1);
    Decide(Semi2, wnSide2, ssWalkover);
    // Exported anew, because the winners were set after the first sheet was made. The block above
    // ends so that the name can be used again.
    const TSheet& sheet = ExportSheet(&ExportIBFResults);
    EXPECT_EQ(sheet.Text(1, bwWinner), "W");
    // A win over an empty place has its own status "B", unlike the "W" of a walkover.
    EXPECT_EQ(sheet.Text(1, bwStatus), "B");
    EXPECT_EQ(sheet.Text(2, bwWinner), "L");
    EXPECT_EQ(sheet.Text(2, bwStatus), "R");
    // The walkover: the winner's place "W"/"W", the loser's "L"/"R".
    EXPECT_EQ(sheet.Text(4, bwWinner), "W");
    EXPECT_EQ(sheet.Text(4, bwStatus), "W");
    EXPECT_EQ(sheet.Text(3, bwWinner), "L");
    EXPECT_EQ(sheet.Text(3, bwStatus), "R");
    // A member ID with letters is 0; the opponent's ID and name come from the other place.
    EXPECT_EQ(Number(sheet, 3, bwID), 0);
    EXPECT_EQ(Number(sheet, 3, bwOpponentID), 104);
    EXPECT_EQ(sheet.Text(3, bwOLast), "Dunn");
    // The same conversion seen from the other row: the opponent here is P3, whose ID "A12" gives
    // 0.
    EXPECT_EQ(Number(sheet, 4, bwOpponentID), 0);
}

TEST_F(BadmintonResultsTest, BwfGamesFromThePlacesSideAndTheChampionsPlace)
{
    Decide(Semi1, wnSide1, ssRetired);
    Decide(Semi2, wnSide2);
    Decide(Final, wnSide2);
    // Scores are given from side 1: 21-15, 10-21 and 12-21, so side 2 wins by two games to one.
    SetSets(Final, {{21, 15}, {10, 21}, {12, 21}});
    const TSheet& sheet = ExportSheet(&ExportIBFResults);
    EXPECT_EQ(sheet.Text(1, bwStatus), "T") << "won by the opponent's retirement";
    // Rows 5 and 6 are the semi-finals' places in the final, row 7 the champion's place.
    const int lostFinal = 5, wonFinal = 6, champion = 7;
    EXPECT_EQ(sheet.Text(lostFinal, bwWinner), "L");
    EXPECT_EQ(sheet.Text(wonFinal, bwWinner), "W");
    EXPECT_EQ(sheet.Text(wonFinal, bwStatus), "R");
    // Each row puts its own points first, so the second list is the first with every pair swapped.
    // Games 4 and 5 were not played and are written as 0.
    const int lost[] = {21, 15, 10, 21, 12, 21, 0, 0, 0, 0};
    const int won[] = {15, 21, 21, 10, 21, 12, 0, 0, 0, 0};
    for (int g = 0; g < 10; ++g) {
        EXPECT_EQ(Number(sheet, lostFinal, bwGames + g), lost[g]) << g;
        EXPECT_EQ(Number(sheet, wonFinal, bwGames + g), won[g]) << g;
        EXPECT_EQ(Number(sheet, champion, bwGames + g), 0) << g;
    }
    EXPECT_EQ(Number(sheet, champion, bwRound), 1);
    EXPECT_EQ(sheet.Text(champion, bwLast), "Dunn");
    // The champion's place leads to no further match, so it has neither a status nor an opponent.
    EXPECT_EQ(sheet.Cell(champion, bwStatus).Kind, TSheetCellKind::Empty);
    EXPECT_EQ(sheet.Cell(champion, bwOLast).Kind, TSheetCellKind::Empty);
}

TEST_F(BadmintonResultsTest, CategoryCodesByTypeGenderAndStage)
{
    // Boys count as men and girls as women. Mixed singles has no code, so in qualifying only the
    // added "Q" remains; men's doubles gives "MD" plus "Q".
    const struct {
        int EventType, Gender, StageType;
        const char* Code;
    } cases[] = {{gtSingles, gdMen, stMainDraw, "MS"},    {gtSingles, gdBoys, stMainDraw, "MS"},
                 {gtSingles, gdGirls, stMainDraw, "WS"},  {gtDoubles, gdWomen, stMainDraw, "WD"},
                 {gtDoubles, gdMixed, stMainDraw, "MX"},  {gtSingles, gdMixed, stMainDraw, ""},
                 {gtSingles, gdMixed, stQualifying, "Q"}, {gtDoubles, gdMen, stQualifying, "MDQ"}};
    // One draw is altered for each case, so the code has to be worked out from the event and the
    // stage at each call.
    for (const auto& c : cases) {
        Event->FEventType = c.EventType;
        Event->FGender = c.Gender;
        Stage->FStageType = c.StageType;
        EXPECT_EQ(BadmintonCategoryCode(Draw), c.Code) << c.EventType << "/" << c.Gender << "/" << c.StageType;
    }
}

TEST_F(BadmintonResultsTest, BwfDoublesAndQualifyingCounter)
{
    Event->FEventType = gtDoubles;
    Stage->FStageType = stQualifying;
    // P2 also keeps the second place, so Baker is expected both as partner in column 10 and as
    // opponent in column 27.
    EntryList[0]->SetPlayer2(P2);
    // Sheet 1 is "Doubles". The bw constants do not fit its columns, hence the plain numbers
    // below.
    const TSheet& sheet = ExportSheet(&ExportIBFResults, 1);
    ASSERT_EQ(sheet.RowCount(), 8);
    EXPECT_EQ(sheet.Text(1, 0), "MDQ");
    // The qualifying column is filled here, while it stays empty for a main draw.
    EXPECT_EQ(Number(sheet, 1, 1), 1);
    EXPECT_EQ(Number(sheet, 1, 4), 101);
    EXPECT_EQ(sheet.Text(1, 5), "Ames");
    EXPECT_EQ(Number(sheet, 1, 9), 102);
    EXPECT_EQ(sheet.Text(1, 10), "Baker");
    EXPECT_EQ(sheet.Cell(1, 3).Kind, TSheetCellKind::Empty) << "PairID carries its header only";
    // The opponent of the first place is the second place's pair.
    EXPECT_EQ(sheet.Text(1, 27), "Baker");
}

TEST_F(BadmintonResultsTest, FinlandRowsPerMatchWithTheScoreFromSideOne)
{
    Decide(Semi2, wnSide2);
    SetSets(Semi2, {{15, 21}, {18, 21}});
    const TSheet& sheet = ExportSheet(&ExportBadmintonFinlandResults);
    const QStringList headers = HeaderRow(sheet);
    ASSERT_EQ(headers.size(), 23);
    EXPECT_EQ(headers.mid(13, 6),
              QStringList({"OpponentID", "Olastname", "Ofirstname", "Opponent2ID", "Olastname2", "Ofirstname2"}));
    // The header and three matches: both semi-finals and the final, played or not.
    ASSERT_EQ(sheet.RowCount(), 4);
    EXPECT_EQ(sheet.Text(2, 1), "MS");
    EXPECT_EQ(Number(sheet, 2, 4), Stage->FID);
    // The member ID is a text cell here, not a number as in the BWF sheets.
    EXPECT_EQ(sheet.Text(2, 7), "103");
    EXPECT_EQ(sheet.Text(2, 14), "Dunn");
    EXPECT_EQ(sheet.Text(2, 20), Semi2->GetScore());
    // Guards the check above: if both forms were equal, it would pass for a score written from the
    // wrong side.
    EXPECT_NE(Semi2->GetScore(), Semi2->GetReverseScore());
}

TEST_F(BadmintonResultsTest, UsaGamesSideTwoFirstAndTimeAlwaysWritten)
{
    Event->FMinAge = 35;
    Decide(Semi1, wnSide1);
    SetSets(Semi1, {{21, 15}, {21, 19}});
    const TWorkbook book = Export(&ExportBadmintonUSAResults);
    ASSERT_EQ(book.SheetNames(), QStringList({"Results", "Events"}));
    const TSheet& results = book.Sheet(0);
    const QStringList headers = HeaderRow(results);
    ASSERT_EQ(headers.size(), 37);
    EXPECT_EQ(headers[24], "Game_1_1");
    EXPECT_EQ(headers[34], "Status");
    EXPECT_EQ(headers[36], "Team2 RRPos");
    // The sets were entered as 21-15 and 21-19 from side 1; with side 2 first they become 15, 21,
    // 19, 21.
    EXPECT_EQ(Number(results, 1, 24), 15);
    EXPECT_EQ(Number(results, 1, 25), 21);
    EXPECT_EQ(Number(results, 1, 26), 19);
    EXPECT_EQ(Number(results, 1, 27), 21);
    // Unplayed sets stay empty here, where the BWF sheets write 0.
    EXPECT_EQ(results.Cell(1, 28).Kind, TSheetCellKind::Empty) << "set 3 not played";
    EXPECT_EQ(Number(results, 1, 9), 0) << "an unscheduled match's time is 0";
    EXPECT_EQ(results.Cell(1, 34).Kind, TSheetCellKind::Empty);
    EXPECT_EQ(results.Text(1, 10), "101");

    const TSheet& events = book.Sheet(1);
    EXPECT_EQ(HeaderRow(events), QStringList({"Event ID", "Event Name", "Gender", "Type", "Min age", "Max age"}));
    ASSERT_EQ(events.RowCount(), 2);
    EXPECT_EQ(events.Text(1, 1), "Men's Singles");
    EXPECT_EQ(events.Text(1, 2), GenderName(gdMen));
    EXPECT_EQ(events.Text(1, 3), "Singles");
    EXPECT_EQ(Number(events, 1, 4), 35);
    // Only the minimum age was set; a missing maximum leaves its cell empty instead of showing 0.
    EXPECT_EQ(events.Cell(1, 5).Kind, TSheetCellKind::Empty);
}

} // namespace
