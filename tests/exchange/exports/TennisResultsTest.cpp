// The tennis, squash and officials result workbooks.
#include "tests/exchange/exports/ResultExportFixture.h"

namespace {

// Builds a small draw of two semi-finals and a final, enters results on its matches, runs an
// export and checks the cells of the sheet that comes back. SetUp makes the graph and names the
// players before each test. The tests then change the shared matches, event and tournament
// records, and must do so before ExportSheet, because the sheet is written from the model as it
// stands at that call. Rows and columns of the sheets are counted from 0.
class TennisResultsTest : public ResultExportTest {
  protected:
    void SetUp() override
    {
        ResultExportTest::SetUp();
        BuildGraph();
        NamePlayers();
        // The USTA test rests on this value: it fills only the men's record, and later changes the
        // gender to see that record's cells go empty.
        Event->FGender = gdMen;
    }
};

// Tennis Australia's columns; the data start in the fourth row.
enum {
    // Column indexes from 0. Ten columns lie between taSets and taTiebreaks, two side by side for
    // each set, so set 2 starts at taSets + 2.
    taWinner = 16,
    taScore = 17,
    taStatus = 18,
    taDate = 19,
    taTime = 20,
    taDuration = 21,
    taCourt = 22,
    taSets = 23,
    taTiebreaks = 33
};

TEST_F(TennisResultsTest, TennisAustraliaLayoutWinnersTiebreaksAndPlayTime)
{
    T->TournamentInformation = T->TournamentInformations->Add();
    T->TournamentInformation->FTournamentName = "Summer Cup";
    Semi1->FWinner = wnDrawn;
    SetSets(Semi1, {{6, 3}, {3, 6}});
    Decide(Semi2, wnSide2, ssRetired);
    // Each pair is side 1's games, then side 2's. Side 2 wins this match, so the export turns the
    // pairs round: 6-7 and 2-1 must come out as 7, 6 and 1, 2.
    SetSets(Semi2, {{6, 7}, {2, 1}});
    Semi2->FScores.Set(1, 3, 5); // side 1 lost the tie-break at 5
    // The day is the whole part and the time the fraction, so 14:30 adds 870/1440 of a day. The
    // export splits the sum over the date and time columns, which are checked apart below.
    Semi2->FPlayTime = EncodeDate(2026, 5, 2) + EncodeTime(14, 30, 0, 0);
    Semi2->FDuration = 95;
    Semi2->SetCourt(Court1);

    const TSheet& sheet = ExportSheet(&ExportTennisAustraliaResults);
    EXPECT_EQ(sheet.Text(0, 0), "Tournament");
    EXPECT_EQ(sheet.Text(0, 1), "Summer Cup");
    EXPECT_EQ(sheet.Text(1, 0), "Code");
    EXPECT_EQ(sheet.Cell(1, 1).Kind, TSheetCellKind::Empty) << "no file, no tournament number";
    // The headings are gathered by column index, blank ones included, so that a position in the
    // list is also the column in the sheet.
    const QStringList headers = [&] {
        QStringList h;
        for (int col = 0; col < sheet.ColCount(); ++col)
            h << sheet.Text(2, col);
        return h;
    }();
    ASSERT_EQ(headers.size(), 40);
    EXPECT_EQ(headers[4], " ");
    EXPECT_EQ(headers.mid(23, 4), QStringList({"Team1Set1", "Team1Set2", "Team2Set1", "Team2Set2"}));
    EXPECT_EQ(headers[33], "Tiebreak1");
    EXPECT_EQ(headers[39], "Player2 RRPos");
    EXPECT_TRUE(sheet.Cell(2, 39).Bold);
    // Three rows above the data and one for each of the three matches, decided or not.
    ASSERT_EQ(sheet.RowCount(), 6);

    // The drawn match: winner 1, its score from side 1, no play time but a duration of 0.
    const int drawn = 3, retired = 4, undecided = 5;
    EXPECT_EQ(Number(sheet, drawn, taWinner), 1);
    EXPECT_EQ(sheet.Text(drawn, taScore), Semi1->GetScore());
    EXPECT_EQ(sheet.Cell(drawn, taDate).Kind, TSheetCellKind::Empty);
    EXPECT_EQ(sheet.Cell(drawn, taTime).Kind, TSheetCellKind::Empty);
    EXPECT_EQ(Number(sheet, drawn, taDuration), 0);
    EXPECT_EQ(sheet.Text(drawn, 8), "Anna Ames");
    EXPECT_EQ(sheet.Text(drawn, 9), "101");

    // Side 2 won: its games first, the tie-break points of set 1 in "Tiebreak1", none for set 2.
    EXPECT_EQ(Number(sheet, retired, taWinner), 2);
    EXPECT_EQ(sheet.Text(retired, taStatus), "R");
    EXPECT_EQ(sheet.Text(retired, taScore), Semi2->GetReverseScore());
    EXPECT_EQ(Number(sheet, retired, taSets), 7);
    EXPECT_EQ(Number(sheet, retired, taSets + 1), 6);
    EXPECT_EQ(Number(sheet, retired, taSets + 2), 1);
    EXPECT_EQ(Number(sheet, retired, taSets + 3), 2);
    EXPECT_EQ(Number(sheet, retired, taTiebreaks), 5);
    EXPECT_EQ(sheet.Cell(retired, taTiebreaks + 1).Kind, TSheetCellKind::Empty);
    EXPECT_DOUBLE_EQ(Number(sheet, retired, taDate), EncodeDate(2026, 5, 2));
    // The time is what is left after the day is taken off a large number, so it is compared with a
    // tolerance; 1e-9 of a day is under a tenth of a millisecond.
    EXPECT_NEAR(Number(sheet, retired, taTime), EncodeTime(14, 30, 0, 0), 1e-9);
    EXPECT_EQ(Number(sheet, retired, taDuration), 95);
    EXPECT_EQ(sheet.Text(retired, taCourt), "Court 1");

    EXPECT_EQ(sheet.Cell(undecided, taWinner).Kind, TSheetCellKind::Empty);
}

TEST_F(TennisResultsTest, TennisFinlandWritesTheFirstThreeSetsOnly)
{
    Event->FForeignID = "E-7";
    Decide(Semi1, wnSide1);
    // Five sets are entered although three are expected. Three pairs from column 17 end at column
    // 22, the last of the 23, so a fourth set would widen the sheet.
    SetSets(Semi1, {{6, 4}, {4, 6}, {6, 7}, {6, 2}, {6, 0}});
    const TSheet& sheet = ExportSheet(&ExportTennisFinlandResults);
    ASSERT_EQ(HeaderRow(sheet).size(), 23);
    EXPECT_EQ(sheet.ColCount(), 23) << "no fourth or fifth set";
    EXPECT_EQ(sheet.Text(1, 1), "E-7");
    EXPECT_EQ(Number(sheet, 1, 3), Draw->FID);
    EXPECT_EQ(sheet.Text(1, 7), Draw->DrawSizeString());
    EXPECT_EQ(Number(sheet, 1, 10), 0) << "a main-draw match";
    EXPECT_EQ(sheet.Text(1, 11), "101");
    EXPECT_EQ(sheet.Text(1, 13), "102");
    const int sets[] = {6, 4, 4, 6, 6, 7};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Number(sheet, 1, 17 + i), sets[i]) << i;
}

TEST_F(TennisResultsTest, LfsLeavesAnUnknownSideEmpty)
{
    // Only this semi-final is decided, so the final knows its first side, the winner Anna Ames,
    // and has nobody yet on the second.
    Decide(Semi1, wnSide1);
    const TSheet& sheet = ExportSheet(&ExportLFSResults);
    EXPECT_EQ(sheet.Cell(0, 0).Kind, TSheetCellKind::Empty) << "row 1 stays empty";
    EXPECT_EQ(sheet.Text(1, 0), "Tournament");
    EXPECT_EQ(sheet.Text(1, 10), "MatchID");
    ASSERT_EQ(sheet.RowCount(), 5);
    const int final = 4;
    EXPECT_EQ(sheet.Text(final, 4), "101");
    EXPECT_EQ(sheet.Text(final, 5), "Anna Ames");
    EXPECT_EQ(sheet.Cell(final, 6).Kind, TSheetCellKind::Empty);
    EXPECT_EQ(sheet.Cell(final, 7).Kind, TSheetCellKind::Empty);
    EXPECT_EQ(Number(sheet, final, 8), 0);
}

TEST_F(TennisResultsTest, SquashRowsOnlyForDecidedMatchesOfKnownSides)
{
    Decide(Semi1, wnSide1);
    SetSets(Semi1, {{11, 5}, {9, 11}, {11, 3}, {11, 8}});
    Semi1->InitCalcSore(); // as result entry keeps the counted score
    const TSheet& sheet = ExportSheet(&ExportSquashNLResults);
    EXPECT_EQ(HeaderRow(sheet),
              QStringList({"tijd", "match#", "speler A", "speler B", "categorie", "ronde", "SBN nr \"A\"",
                           "SBN nr \"B\"", "sets won by \"A\"", "sets won by \"B\""}));
    ASSERT_EQ(sheet.RowCount(), 2) << "the undecided semi-final and the final without side 2 give none";
    EXPECT_EQ(sheet.Text(1, 2), P1->LFName());
    EXPECT_EQ(sheet.Text(1, 3), P2->LFName());
    EXPECT_EQ(sheet.Text(1, 6), "101");
    // Side A took sets 1, 3 and 4 (11-5, 11-3, 11-8) and side B set 2 (9-11), hence 3 and 1.
    EXPECT_EQ(Number(sheet, 1, 8), 3);
    EXPECT_EQ(Number(sheet, 1, 9), 1);
    for (int col : {0, 1, 4, 5})
        EXPECT_EQ(sheet.Cell(1, col).Kind, TSheetCellKind::Empty) << col;
}

TEST_F(TennisResultsTest, UstaTakesTheRecordByTheEventsGender)
{
    T->MensInformation = T->TournamentInformations->Add();
    T->MensInformation->FTournamentName = "Men's Open";
    T->MensInformation->FTournamentID = "M-1";
    T->MensInformation->FReferee = "Ref";
    TOfficial* umpire = T->Officials->Add();
    umpire->FName = "Umpire";
    umpire->FFirstName = "Una";
    Semi1->SetOfficial1(umpire);
    Semi1->FPlayTime = EncodeDate(2026, 5, 1) + EncodeTime(9, 0, 0, 0);
    {
        const TSheet& sheet = ExportSheet(&ExportUSTAResults);
        EXPECT_EQ(sheet.Text(1, 0), "Tournament");
        // Two rows stand above the data, so the first semi-final is in row 2, and the one without
        // official and play time in row 3.
        ASSERT_EQ(sheet.RowCount(), 5);
        EXPECT_EQ(sheet.Text(2, 0), "Men's Open");
        EXPECT_EQ(sheet.Text(2, 1), "M-1");
        EXPECT_EQ(sheet.Text(2, 3), "Ref");
        EXPECT_EQ(sheet.Cell(2, 2).Kind, TSheetCellKind::Number) << "the week of the tournament";
        EXPECT_DOUBLE_EQ(Number(sheet, 2, 4), EncodeDate(2026, 5, 1));
        EXPECT_EQ(sheet.Text(2, 5), umpire->FLName());
        EXPECT_EQ(sheet.Text(2, 8), Semi1->ShortEventName());
        // Without official: no umpire; without play time: day 0.
        EXPECT_EQ(sheet.Cell(3, 5).Kind, TSheetCellKind::Empty);
        EXPECT_EQ(sheet.Cell(3, 7).Kind, TSheetCellKind::Empty);
        EXPECT_EQ(Number(sheet, 3, 4), 0);
    }
    // No record was set for boys, so the four columns taken from it must be empty rather than fall
    // back to the men's record.
    Event->FGender = gdBoys;
    const TSheet& sheet = ExportSheet(&ExportUSTAResults);
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(sheet.Cell(2, col).Kind, TSheetCellKind::Empty) << col;
}

} // namespace
