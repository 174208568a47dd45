// The table-tennis result workbook: competition names, game points, walkover flags and the time order the
// export leaves in the model's row lists.
#include "tests/exchange/exports/ResultExportFixture.h"

namespace {

// Singles columns; the doubles sheet has eight more player columns before "mtBestOf".
enum { ttTime = 0, ttNr = 1, ttCompetition = 2, ttRound = 3, ttBestOf = 13, ttWonA = 28, ttWoA = 30, ttWoX = 31 };
// Four more columns for each side's partner. Add this to a singles column from ttBestOf on; the
// player columns before it move by different amounts.
constexpr int kDoublesShift = 8;

// One export writes both kinds of match, singles to sheet 0 and doubles to sheet 1, and the tests
// find singles rows through the IDs given in SetUp. The export also reorders the model's row
// lists, so after an export a test must not rely on the order it built.
class ITTFResultsTest : public ResultExportTest {
  protected:
    void SetUp() override
    {
        ResultExportTest::SetUp();
        BuildGraph();
        NamePlayers();
        int id = 1;
        // The numbers go to everything in the draw's list, lines included. They need only be
        // distinct, because the "mtNr" column is what RowWith searches.
        for (TMatch* m : *Draw->FMatches)
            m->FID = id++;
        // A doubles event with one match of two pairs.
        TDraw* doublesDraw = NewEventDraw("Doubles", gtDoubles);
        // The four singles players are used again as two pairs, P1 and P2 against P3 and P4, so
        // the partners' names can be told from the first players'.
        DoublesMatch =
            TwoLineMatch(doublesDraw, AddEntry(doublesDraw->FEvent, P1, P2), AddEntry(doublesDraw->FEvent, P3, P4), 0);
        DoublesMatch->FID = 50;
    }
    TMatch* DoublesMatch = nullptr;
};

TEST_F(ITTFResultsTest, HeadersOfBothSheets)
{
    const TWorkbook book = Export(&ExportITTFResults);
    ASSERT_EQ(book.SheetNames(), QStringList({"Singles", "Doubles"}));
    const QStringList singles = HeaderRow(book.Sheet(0));
    ASSERT_EQ(singles.size(), 32);
    EXPECT_EQ(singles.mid(0, 13),
              QStringList({"mtDateTime", "mtNr", "cpName", "mtRound", "mtMatch", "plAplExtID", "plApsLast",
                           "plApsFirst", "plAnaName", "plXplExtID", "plXpsLast", "plXpsFirst", "plXnaName"}));
    EXPECT_EQ(singles[13], "mtBestOf");
    // Sixteen columns in pairs, even ones for side A and odd ones for side X: seven games in 14 to
    // 27, then the games won in 28 and 29. The headers do not tell the two groups apart.
    for (int col = 14; col < 30; ++col)
        EXPECT_EQ(singles[col], col % 2 == 0 ? "mtResA" : "mtResX") << col;
    EXPECT_EQ(singles.mid(30), QStringList({"mtWalkOverA", "mtWalkOverX"}));
    const QStringList doubles = HeaderRow(book.Sheet(1));
    // The 32 singles columns and two partner blocks of 4, one directly behind each side's first
    // player.
    ASSERT_EQ(doubles.size(), 40);
    EXPECT_EQ(doubles.mid(9, 4), QStringList({"plBplExtID", "plBpsLast", "plBpsFirst", "plBnaName"}));
    EXPECT_EQ(doubles.mid(17, 4), QStringList({"plYplExtID", "plYpsLast", "plYpsFirst", "plYnaName"}));
    EXPECT_EQ(doubles[21], "mtBestOf");
}

TEST_F(ITTFResultsTest, AWalkoverMarksTheSideThatGaveItOnBothSheets)
{
    Decide(Semi1, wnSide1, ssWalkover);
    // The counter-example: a retirement also ends a match early but must set neither walkover
    // flag.
    Decide(Semi2, wnSide2, ssRetired);
    Decide(DoublesMatch, wnSide1, ssWalkover);
    const TWorkbook book = Export(&ExportITTFResults);
    const TSheet& singles = book.Sheet(0);
    const int walkover = RowWith(singles, ttNr, QString::number(Semi1->FID));
    const int retired = RowWith(singles, ttNr, QString::number(Semi2->FID));
    ASSERT_GT(walkover, 0);
    ASSERT_GT(retired, 0);
    EXPECT_EQ(singles.Cell(walkover, ttWoA).Kind, TSheetCellKind::Empty);
    // Side 1 won, so side 2 gave the walkover and the flag goes to X; A stays empty instead of
    // showing 0.
    EXPECT_EQ(Number(singles, walkover, ttWoX), 1);
    EXPECT_EQ(singles.Cell(retired, ttWoA).Kind, TSheetCellKind::Empty);
    EXPECT_EQ(singles.Cell(retired, ttWoX).Kind, TSheetCellKind::Empty);

    const TSheet& doubles = book.Sheet(1);
    ASSERT_EQ(doubles.RowCount(), 2);
    EXPECT_EQ(doubles.Cell(1, ttWoA + kDoublesShift).Kind, TSheetCellKind::Empty);
    EXPECT_EQ(Number(doubles, 1, ttWoX + kDoublesShift), 1);
    // Column 10 is the last name of side 1's partner here, while on the singles sheet the same
    // column belongs to side 2's player.
    EXPECT_EQ(doubles.Text(1, 10), "Baker") << "side 1's partner";
    EXPECT_EQ(doubles.Text(1, 18), "Dunn") << "side 2's partner";
}

TEST_F(ITTFResultsTest, GamePointsGamesWonAndTheQualifyingName)
{
    // The stage type alone adds "-Q" to the competition name; the draw keeps its own name.
    Stage->FStageType = stQualifying;
    Decide(Semi1, wnSide1);
    SetSets(Semi1, {{11, 7}, {9, 11}, {11, 5}});
    Semi1->FRoundNr = 2;
    const TSheet& singles = ExportSheet(&ExportITTFResults);
    const int row = RowWith(singles, ttNr, QString::number(Semi1->FID));
    ASSERT_GT(row, 0);
    EXPECT_EQ(singles.Text(row, ttCompetition), Draw->DrawName() + "-Q");
    EXPECT_EQ(Number(singles, row, ttRound), 2);
    EXPECT_EQ(Number(singles, row, ttBestOf), Semi1->GetMatchScoringFormat()->FNumSets);
    // The game points in column order, side A before side X for each game, starting right after
    // "mtBestOf".
    const int points[] = {11, 7, 9, 11, 11, 5};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Number(singles, row, ttBestOf + 1 + i), points[i]) << i;
    EXPECT_EQ(singles.Cell(row, ttBestOf + 7).Kind, TSheetCellKind::Empty) << "game 4 not played";
    // Side 1 took the first and third game (11:7, 11:5) and lost the second (9:11), which makes 2
    // to 1.
    EXPECT_EQ(Number(singles, row, ttWonA), 2);
    EXPECT_EQ(Number(singles, row, ttWonA + 1), 1);
    // The time cell holds a number even without a schedule, unlike the general workbook, which
    // leaves it empty.
    EXPECT_EQ(Number(singles, row, ttTime), 0) << "an unscheduled match's time is 0";
    EXPECT_EQ(singles.Text(row, 5), "101");
    EXPECT_EQ(singles.Text(row, 10), "Baker") << "side 2's player";
}

TEST_F(ITTFResultsTest, TheExportedDrawsRowsStandInTimeOrderAfterwards)
{
    const TDateTime day = EncodeDate(2026, 5, 1);
    // The times run against the order in which the matches were numbered, so a sheet left unsorted
    // would fail.
    Final->FPlayTime = day + EncodeTime(12, 0, 0, 0);
    Semi1->FPlayTime = day + EncodeTime(11, 0, 0, 0);
    Semi2->FPlayTime = day + EncodeTime(10, 0, 0, 0);
    const TSheet& singles = ExportSheet(&ExportITTFResults);
    ASSERT_EQ(singles.RowCount(), 4);
    // Rows are read by position here, because the order itself is under test.
    EXPECT_EQ(Number(singles, 1, ttNr), Semi2->FID);
    EXPECT_EQ(Number(singles, 2, ttNr), Semi1->FID);
    EXPECT_EQ(Number(singles, 3, ttNr), Final->FID);
    EXPECT_DOUBLE_EQ(Number(singles, 1, ttTime), Semi2->FPlayTime);
    // The positions are looked up after the export, since the sorting is done in the draw's own
    // list and stays there.
    const int semi2 = Draw->FMatches->IndexOf(Semi2);
    const int semi1 = Draw->FMatches->IndexOf(Semi1);
    const int final = Draw->FMatches->IndexOf(Final);
    // Only the order is compared, not the exact index, as the list may hold other rows between the
    // matches.
    EXPECT_LT(semi2, semi1);
    EXPECT_LT(semi1, final);
}

} // namespace
