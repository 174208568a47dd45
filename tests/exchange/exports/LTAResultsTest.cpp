// The LTA results workbook: the checks, the results and offences sheets read back through FreeXL, and the
// names the workbook is saved and sent under.
#include "exchange/exports/LTAResults.h"
#include "platform/sheet/XlsReader.h"
#include "platform/sheet/XlsWriter.h"
#include "tests/exchange/exports/ResultExportFixture.h"

namespace {

// The builder fills a writer, which is saved as an .xls file and read back with the matching
// reader, so the xlsx helpers of the fixture are not used here. SetUp supplies the tournament
// information and finished events, and each test changes only what it checks.
class LTAResultsTest : public ResultExportTest {
  protected:
    void SetUp() override
    {
        ResultExportTest::SetUp();
        BuildGraph();
        NamePlayers();
        // The new record must also be made the current one, as the tests and their expected names
        // work through this pointer.
        T->TournamentInformation = T->TournamentInformations->Add();
        T->TournamentInformation->FTournamentName = "Spring Open";
        T->TournamentInformation->FTournamentID = "LTA-9";
        // Covers only the events that exist now; an event added by a test needs its status set
        // there.
        for (TEvent* e : *T->Events)
            e->FEventStatus = esFinished;
    }
    const TWorkbook& Built()
    {
        // The result refers to the fixture's Book and lasts until the next call, which also writes
        // over the same file.
        TXlsWriter book;
        BuildLTAWorkbook(book);
        book.SaveToFile(Path("lta.xls"));
        Book = ReadXlsWorkbook(Path("lta.xls"));
        return Book;
    }
};

TEST_F(LTAResultsTest, ChecksListMemberIDsOncePerPlayerAndUnfinishedEvents)
{
    // An ID made of blanks only must count as missing.
    P1->FMemberID = "   ";
    // A second entry of the same player with matches of its own: still one line.
    TDraw* other = NewEventDraw("Plate", gtSingles);
    TwoLineMatch(other, AddEntry(other->FEvent, P1), AddEntry(other->FEvent, AddPlayer("Extra", gdMen)), 0);
    // A player whose only entry is in no draw is not looked at.
    TPlayer* idle = AddPlayer("Idle", gdMen);
    AddEntry(Event, idle);
    Event->FEventStatus = esFinished; // the entries above count the event's status again
    // This event is left unfinished on purpose, so that one event warns and the other does not.
    other->FEvent->FEventStatus = esScheduled;
    const QStringList log = LTAResultsChecks();
    // The count has to be exactly 1: P1 has matches in two events and would be listed twice if the
    // check went by entries.
    EXPECT_EQ(log.count(QStringLiteral("ERROR: Player %1 has no member-ID").arg(P1->FormatName())), 1);
    EXPECT_EQ(log.filter(idle->FormatName()).size(), 0);
    EXPECT_TRUE(log.contains("WARNING: Event Plate is not finished"));
    EXPECT_FALSE(log.contains("WARNING: Event Men's Singles is not finished"));
}

TEST_F(LTAResultsTest, ResultsSheetLayoutAndASide2Win)
{
    Decide(Semi2, wnSide2, ssRetired);
    SetSets(Semi2, {{6, 7}, {4, 6}});
    // The set is given as 6:7, so the 4 belongs to side 1, the loser of the tie-break.
    Semi2->FScores.Set(1, 3, 4); // side 1 lost the first set's tie-break at 4
    Semi2->FDuration = 80;
    const TWorkbook& wb = Built();
    ASSERT_EQ(wb.SheetNames(), QStringList({"Results", "Offences"}));
    const TSheet& r = wb.Sheet(0);
    EXPECT_EQ(r.Text(0, 0), "Tournament");
    EXPECT_EQ(r.Text(0, 1), "Spring Open");
    EXPECT_EQ(r.Text(1, 0), "Code");
    QStringList headers;
    for (int col = 0; col < r.ColCount(); ++col)
        headers << r.Text(2, col);
    ASSERT_EQ(headers.size(), 49);
    EXPECT_EQ(headers[0], "Event Name");
    EXPECT_EQ(headers[28], "Team1Set1");
    EXPECT_EQ(headers[38], "Tiebreak1");
    EXPECT_EQ(headers[48], "LoserPartner LTA No");
    // Three rows come before the matches: tournament, code and headers. The matches thus take the
    // indexes 3 to 5, and the second semi-final is at 4.
    ASSERT_EQ(r.RowCount(), 6) << "three matches from row 4";
    const int row = 4; // the second semi-final
    EXPECT_EQ(r.Text(row, 4), "MD");
    EXPECT_DOUBLE_EQ(r.Cell(row, 10).Number, 2);
    // Names are written winner first. Side 2 won, so P4 comes before P3 although P3 is on side 1.
    EXPECT_EQ(r.Text(row, 11), P4->FLName());
    EXPECT_EQ(r.Text(row, 12), P3->FLName());
    EXPECT_EQ(r.Text(row, 13), "104");
    EXPECT_EQ(r.Text(row, 15), Semi2->GetReverseScore());
    EXPECT_EQ(r.Text(row, 17), "R");
    EXPECT_DOUBLE_EQ(r.Cell(row, 21).Number, 80);
    EXPECT_DOUBLE_EQ(r.Cell(row, 23).Number, 2002);
    EXPECT_DOUBLE_EQ(r.Cell(row, 24).Number, 3003);
    EXPECT_DOUBLE_EQ(r.Cell(row, 26).Number, 1001);
    // The stored 6:7 and 4:6 turned to the winner's side give 7, 6, 6, 4, two cells for each set.
    const double games[] = {7, 6, 6, 4};
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(r.Cell(row, 28 + i).Number, games[i]) << i;
    // Only the loser's tie-break points are written and they are not turned round; the second set
    // had no tie-break and leaves its cell empty.
    EXPECT_DOUBLE_EQ(r.Cell(row, 38).Number, 4);
    EXPECT_EQ(r.Cell(row, 39).Kind, TSheetCellKind::Empty);
    EXPECT_EQ(r.Cell(row, 45).Kind, TSheetCellKind::Empty) << "singles: no partners";
    // Row 3 is the first semi-final, whose winner cell is empty and not 0.
    EXPECT_EQ(r.Cell(3, 10).Kind, TSheetCellKind::Empty) << "undecided";
}

TEST_F(LTAResultsTest, OffencesSheetLeavesARowForAViolationWithoutPlayer)
{
    TCodeViolation* first = T->CodeViolations->Add();
    first->FID = 11;
    first->SetPlayer(P1);
    first->FOffenceType = otCodeViolation;
    first->FDescription = "Racket abuse";
    first->FDate = EncodeDate(2026, 5, 1);
    // A violation without a player sits between two complete ones, so the test can see whether the
    // rows after it move up.
    TCodeViolation* anonymous = T->CodeViolations->Add();
    anonymous->FID = 12;
    TCodeViolation* third = T->CodeViolations->Add();
    third->FID = 13;
    third->SetPlayer(P2);
    third->FOffenceType = otEntryOffence;
    // The sheet belongs to the stored Book, not to a temporary, so the reference stays valid for
    // the checks below.
    const TSheet& o = Built().Sheet(1);
    EXPECT_EQ(o.Text(0, 0), "ID");
    EXPECT_EQ(o.Text(0, 11), "Official");
    EXPECT_DOUBLE_EQ(o.Cell(1, 0).Number, 11);
    EXPECT_EQ(o.Text(1, 1), "101");
    EXPECT_EQ(o.Text(1, 3), "LTA-9");
    // This column takes the last tournament day, 2 May, while the violation's own date, 1 May, is
    // in column 9.
    EXPECT_DOUBLE_EQ(o.Cell(1, 4).Number, EncodeDate(2026, 5, 2)) << "the last tournament day";
    EXPECT_EQ(o.Text(1, 6), "CV");
    EXPECT_EQ(o.Text(1, 10), "Racket abuse");
    EXPECT_DOUBLE_EQ(o.Cell(1, 9).Number, EncodeDate(2026, 5, 1));
    // Even the ID 12 is left out: the whole row is blank across its 12 columns.
    for (int col = 0; col < 12; ++col)
        EXPECT_EQ(o.Cell(2, col).Kind, TSheetCellKind::Empty) << col;
    // The third violation is still in row 3, so the blank row keeps its place in the count.
    EXPECT_DOUBLE_EQ(o.Cell(3, 0).Number, 13);
    EXPECT_EQ(o.Text(3, 6), "WD");
}

TEST_F(LTAResultsTest, NamesKeepOnlyLettersDigitsAndBlanks)
{
    // Dots and slashes are dropped, so a tournament name cannot lead the file name into another
    // folder.
    EXPECT_EQ(LTACleanName("../x"), "x");
    // Signs are removed without a blank in their place: "2026/27" closes up to "202627", while
    // existing blanks stay.
    EXPECT_EQ(LTACleanName("St. Anne's Open: 2026/27"), "St Annes Open 202627");
    T->TournamentInformation->FTournamentName = "Spring Open!";
    EXPECT_EQ(LTASaveName(), "Spring Open");
    // The underscore separates the name from the tournament number and stays even when there is no
    // number to follow it.
    EXPECT_EQ(LTARemoteFileName(), "Spring Open_.XLS") << "no file, no tournament number";
}

} // namespace
