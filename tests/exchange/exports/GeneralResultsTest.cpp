// The general results workbook and the frame every result workbook shares: the header row, the walk over
// the matches, round-robin places, the score from the winner's side and the file written whole or not.
#include "tests/exchange/exports/ResultExportFixture.h"

#include <QFile>

namespace {

// Expected header texts in column order, and the key to the bare column numbers in the tests
// below: 6 is the match number, 7 to 9 and 13 to 15 are the two players, 19 to 21 winner, score
// and status, 22 and 23 the round-robin places, 24 the time. A column inserted here moves all
// later numbers, so those tests must change with it. The mixed spelling ("Lastname", "lastname")
// is compared exactly.
const QStringList kGeneralHeaders{"Event Name",
                                  "Category",
                                  "Draw Name",
                                  "Draw Kind",
                                  "Draw Stage",
                                  "Round",
                                  "Match",
                                  "Player1ID",
                                  "Player1Lastname",
                                  "Player1Firstname",
                                  "Partner1ID",
                                  "Partner1Lastname",
                                  "Partner1Firstname",
                                  "Player2ID",
                                  "Player2lastname",
                                  "Player2Firstname",
                                  "Partner2ID",
                                  "Partner2lastname",
                                  "Partner2firstname",
                                  "Winner",
                                  "Score",
                                  "ScoreStatus",
                                  "Player1 RRPos",
                                  "Player2 RRPos",
                                  "Time"};

// Each test builds a small tournament in the model, exports it to a workbook in the temporary
// folder and checks the cells read back, so writer and reader are exercised together. Rows are
// found by match number or draw name where the test sets one, and by position otherwise.
class GeneralResultsTest : public ResultExportTest {
  protected:
    // A round robin of the type in Event's stage: two lines (the first ranked 2, the second 1) and their match.
    TMatch* RoundRobinMatch(int drawType)
    {
        TDraw* draw = AddDraw(drawType, 2);
        draw->FName = "Group A";
        TMatch* line1 = NewRow(1000, draw);
        TMatch* line2 = NewRow(2000, draw);
        line1->SetEntry(EntryList[0]);
        line2->SetEntry(EntryList[1]);
        // The match takes its sides from the two lines through its sources, so the places expected
        // for it are those of line1 and line2, in that order.
        TMatch* match = NewRow(1002, draw);
        match->FSource1 = line1;
        match->FSource2 = line2;
        int rank = 2;
        for (TMatch* line : {line1, line2}) {
            line->AddRankingStats();
            // The ranks run against the line order: line1 gets 2, then line2 gets 1. With equal or
            // ascending ranks an export that mixed up the sides or wrote the position in the list
            // could still pass.
            line->FEntryStats->FCalcRanking = rank--;
            draw->FRankingList->Add(line);
        }
        return match;
    }
};

TEST_F(GeneralResultsTest, ATournamentWithoutEventsWritesTheStyledHeaderOnly)
{
    // BuildGraph is not called here, so the export has no matches to walk and the header must come
    // out on its own.
    const TWorkbook book = Export(&ExportResultsXLS);
    ASSERT_EQ(book.SheetNames(), QStringList{"Results"});
    const TSheet& sheet = book.Sheet(0);
    EXPECT_EQ(HeaderRow(sheet), kGeneralHeaders);
    EXPECT_EQ(sheet.RowCount(), 1);
    for (int col = 0; col < kGeneralHeaders.size(); ++col)
        EXPECT_TRUE(sheet.Cell(0, col).Bold) << col;
}

TEST_F(GeneralResultsTest, EveryMatchGivesARowAndPlacesGiveNone)
{
    BuildGraph();
    NamePlayers();
    Event->FGender = gdMen;
    Lines[1]->SetEntry(nullptr); // a bye against the first line
    // Distinct match numbers let the rows be found through column 6, whatever order the export
    // writes them in.
    Semi1->FMatchNr = 1;
    Semi2->FMatchNr = 2;
    Final->FMatchNr = 3;
    Semi2->FRoundName = "SF";
    // A third-place match fed by the semi-finals' losers.
    TMatch* third = AddRow(1002, Semi1, Semi2);
    // These links tell the two later matches apart: the semi-finals' winners go to the final and
    // their losers to the added match.
    Semi1->FWinnerTo = Final;
    Semi2->FWinnerTo = Final;
    Semi1->FLoserTo = third;
    Semi2->FLoserTo = third;
    Decide(Semi2, wnSide2);
    // Sets are stored as side 1 saw them: 3:6 and 2:6 are a win for side 2, whose own view is 6:3
    // and 6:2.
    SetSets(Semi2, {{3, 6}, {2, 6}});
    // A TDateTime counts days, with the time as a fraction of a day, so 10:30 adds 0.4375 to the
    // date.
    Semi2->FPlayTime = EncodeDate(2026, 5, 1) + EncodeTime(10, 30, 0, 0);

    // The sheet is a reference into the fixture's Book; another ExportSheet call would replace
    // what it refers to.
    const TSheet& sheet = ExportSheet(&ExportResultsXLS);
    // Four rows are the header and three matches, so the added third-place match must not get a
    // row of its own.
    ASSERT_EQ(sheet.RowCount(), 4) << "the two semi-finals and the final";
    const int semi1 = RowWith(sheet, 6, "1");
    const int semi2 = RowWith(sheet, 6, "2");
    const int final = RowWith(sheet, 6, "3");
    // RowWith gives -1 when no row fits. The test has to stop here, or the checks below would read
    // cells of a row that does not exist.
    ASSERT_GT(semi1, 0);
    ASSERT_GT(semi2, 0);
    ASSERT_GT(final, 0);

    // The bye side stays empty; the known side is filled.
    EXPECT_EQ(sheet.Text(semi1, 7), "101");
    EXPECT_EQ(sheet.Text(semi1, 8), "Ames");
    EXPECT_EQ(sheet.Text(semi1, 9), "Anna");
    for (int col = 13; col <= 15; ++col)
        EXPECT_EQ(sheet.Cell(semi1, col).Kind, TSheetCellKind::Empty) << col;
    // An undecided match has the number 0 as its winner, not an empty cell; Number also fails on a
    // cell of another kind.
    EXPECT_EQ(Number(sheet, semi1, 19), 0);
    EXPECT_EQ(sheet.Cell(semi1, 24).Kind, TSheetCellKind::Empty) << "no play time";

    // Side 2 won: the score as side 2 saw it.
    EXPECT_EQ(sheet.Text(semi2, 0), "Men's Singles");
    EXPECT_EQ(sheet.Text(semi2, 1), "MS");
    EXPECT_EQ(sheet.Text(semi2, 2), "Main Draw");
    EXPECT_EQ(sheet.Text(semi2, 3), "Elimination");
    EXPECT_EQ(sheet.Text(semi2, 5), "SF");
    EXPECT_EQ(sheet.Text(semi2, 14), "Dunn");
    EXPECT_EQ(Number(sheet, semi2, 19), 2);
    EXPECT_EQ(sheet.Text(semi2, 20), Semi2->GetReverseScore());
    // The comparison above would also hold if GetReverseScore itself did not turn the score. The
    // leading 6 proves the direction, as the unturned score would begin with 3.
    EXPECT_TRUE(sheet.Text(semi2, 20).startsWith("6")) << sheet.Text(semi2, 20).toStdString();
    EXPECT_EQ(sheet.Cell(semi2, 21).Kind, TSheetCellKind::Empty);
    EXPECT_DOUBLE_EQ(Number(sheet, semi2, 24), Semi2->FPlayTime);
    // No places outside the round robins.
    EXPECT_EQ(sheet.Cell(semi2, 22).Kind, TSheetCellKind::Empty);
}

TEST_F(GeneralResultsTest, ScoreStatusAndADrawnMatchShowSideOnesView)
{
    BuildGraph();
    Decide(Semi1, wnSide1, ssWalkover);
    // The winner is set directly, without Decide, because a drawn match has no winning side to
    // name.
    Semi2->FWinner = wnDrawn;
    SetSets(Semi2, {{3, 6}, {6, 3}});
    const TSheet& sheet = ExportSheet(&ExportResultsXLS);
    // No match numbers are set in this test, so rows are taken by position: the first semi-final
    // is row 1 and the second row 2.
    EXPECT_EQ(sheet.Text(1, 21), "w.o.");
    EXPECT_EQ(sheet.Text(2, 20), Semi2->GetScore());
    // Guards the check above: 3:6 6:3 turned round is 6:3 3:6. Were both views the same text, the
    // test could not tell which one was written.
    EXPECT_NE(Semi2->GetScore(), Semi2->GetReverseScore());
}

TEST_F(GeneralResultsTest, RoundRobinPlacesOnlyForThePlainRoundRobins)
{
    BuildGraph();
    // The boundary lies between four and five rounds: up to dtRoundRobin4Times the places are
    // shown, from dtRoundRobin5Times on they are not.
    const struct {
        int DrawType;
        bool Places;
    } cases[] = {{dtRoundRobin, true},       {dtRoundRobinHomeAndAway, true}, {dtRoundRobin3Times, true},
                 {dtRoundRobin4Times, true}, {dtRoundRobin5Times, false},     {dtRoundRobin6Times, false},
                 {dtSwissLadder, false}};
    for (const auto& c : cases) {
        // Each pass adds another draw to the same event, and the draws of earlier passes stay in
        // the export.
        TMatch* match = RoundRobinMatch(c.DrawType);
        const TSheet& sheet = ExportSheet(&ExportResultsXLS);
        const int row = RowWith(sheet, 2, "Group A");
        ASSERT_GT(row, 0) << c.DrawType;
        if (c.Places) {
            EXPECT_EQ(Number(sheet, row, 22), 2) << c.DrawType;
            EXPECT_EQ(Number(sheet, row, 23), 1) << c.DrawType;
        } else {
            // The ranking was filled in for these types too, so empty cells show that the draw
            // type decides, not a lack of places.
            EXPECT_EQ(sheet.Cell(row, 22).Kind, TSheetCellKind::Empty) << c.DrawType;
            EXPECT_EQ(sheet.Cell(row, 23).Kind, TSheetCellKind::Empty) << c.DrawType;
        }
        // RowWith returns the first row that fits. Without the new name the next pass would find
        // this draw's row again and check the wrong type.
        match->FDraw->FName = "done";
    }
}

TEST_F(GeneralResultsTest, AnExportStoppedHalfWayLeavesTheFormerFileAndNoOther)
{
    BuildGraph();
    const QString target = Path("results.xlsx");
    {
        // The inner block closes the file before the export runs, so the old text is on disk and
        // no open handle stands in the way of replacing it.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the former workbook");
    }
    // The second semi-final's player has a name longer than a cell can hold: the writer refuses it after
    // the first rows are written.
    P3->FName = QString(40000, QLatin1Char('x'));
    // A cell in an xlsx workbook holds at most 32767 characters, so the 40000 of the name make the
    // export fail.
    EXPECT_THROW(ExportResultsXLS(target), ESheetError);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("the former workbook"));
    // Hidden files are listed as well, so that a temporary file left behind under a dotted name
    // would be noticed.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"results.xlsx"});

    // Once the data can be written the file is replaced.
    P3->FName = "Clark";
    ExportResultsXLS(target);
    // Reading the workbook back shows that the old text was replaced as a whole; the header and
    // three matches make 4 rows.
    EXPECT_EQ(ReadXlsxWorkbook(target).Sheet(0).RowCount(), 4);
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"results.xlsx"});
}

TEST_F(GeneralResultsTest, AFolderThatCannotBeWrittenIsAnError)
{
    // The subfolder was not created, so the export has to report the failure rather than return as
    // if a file had been written.
    EXPECT_THROW(ExportResultsXLS(Path("missing/results.xlsx")), ESheetError);
}

} // namespace
