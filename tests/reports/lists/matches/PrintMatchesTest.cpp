// The match lists per day: which matches the days and the time window keep, the dialog's checks and stored
// choices, the winner first in the "Team 1" column, the second row of columns and the workbook.
#include "reports/lists/matches/PrintMatches.h"
#include "model/core/SportTerminology.h"
#include "platform/ui/Graphics.h"
#include "reports/framework/OrvaneQRTools.h"
#include "tests/reports/lists/entries/EntryListFixture.h"
#include "tests/support/PageTexts.h"
#include "tests/support/ScriptedPrompter.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <set>

namespace {

// Exposes the filling of one record.
class TRecordReport : public TqrMatchesPerDay {
  public:
    void Fill(int index) { FillRecord(index); }
    // Cells and CellTags run in parallel, so the index found in one is valid in the other. Gives
    // null for a column that was not built, hence the checks before the result is used.
    TQRCustomLabel* CellOf(int tag) const
    {
        for (size_t i = 0; i < Cells.size(); ++i)
            if (CellTags[i] == tag)
                return Cells[i];
        return nullptr;
    }
};

class PrintMatchesTest : public EntryListTest {
  protected:
    // The stored column choice lives in the shared configuration. It is emptied here so that each
    // test starts without one, and put back in TearDown so that no other test sees the change.
    void SetUp() override
    {
        EntryListTest::SetUp();
        SavedMatchFields = Configuration().MatchFields;
        Configuration().MatchFields.clear();
    }
    void TearDown() override
    {
        Configuration().MatchFields = SavedMatchFields;
        EntryListTest::TearDown();
    }
    TMatch* Scheduled(const QString& event, TPlayer* player, TDateTime at, TCourt* court)
    {
        TMatch* match = MatchInNewEvent(event, player, at);
        // The court also gives the match its location, which the selection by location relies on.
        match->SetCourt(court);
        match->FPlayTime = at;
        if (!T->ScheduledMatches->Contains(match))
            T->ScheduledMatches->Add(match);
        return match;
    }
    // Gives a match without a court and with play time 0, which counts as 00:00 when a time window
    // is applied.
    TMatch* Unscheduled(const QString& event, TPlayer* player)
    {
        TMatch* match = MatchInNewEvent(event, player, 0);
        match->FPlayTime = 0;
        if (!T->UnscheduledMatches->Contains(match))
            T->UnscheduledMatches->Add(match);
        return match;
    }
    static TDateTime At(int day, int hour, int minute = 0)
    {
        return EncodeDate(2026, 5, day) + EncodeTime(hour, minute, 0, 0);
    }
    // Copies the pointers in list order into a QList, for its contains; the matches stay with
    // their owner.
    static QList<TMatch*> Items(const TMatchList& list)
    {
        QList<TMatch*> items;
        for (TMatch* m : list)
            items << m;
        return items;
    }
    QString SavedMatchFields;
};

TEST_F(PrintMatchesTest, TheWindowIsInclusiveAndUnscheduledMatchesNeedAWindowFromMidnight)
{
    BuildGraph();
    TMatch* nine = Scheduled(QStringLiteral("A"), AddPlayer(QStringLiteral("Nine"), 1), At(1, 9), Court1);
    TMatch* noon = Scheduled(QStringLiteral("B"), AddPlayer(QStringLiteral("Noon"), 1), At(1, 12), Court1);
    // One minute past the end of the first window, to show that the bound includes 12:00 and
    // nothing later.
    TMatch* late = Scheduled(QStringLiteral("C"), AddPlayer(QStringLiteral("Late"), 1), At(1, 12, 1), Court2);
    TMatch* open = Unscheduled(QStringLiteral("D"), AddPlayer(QStringLiteral("Open"), 1));
    TMatch* other = Scheduled(QStringLiteral("E"), AddPlayer(QStringLiteral("Other"), 1), At(2, 10), Court1);
    TLocation* north = T->Locations->Add();
    north->FName = QStringLiteral("North");
    TCourt* far = T->Courts->Add();
    far->FName = QStringLiteral("Far");
    far->SetLocation(north);
    TMatch* away = Scheduled(QStringLiteral("F"), AddPlayer(QStringLiteral("Away"), 1), At(1, 10), far);

    double from = 0, to = 0;
    // The times come back as fractions of a day: 09:00 is 9 / 24 = 0.375 and 12:00 is 0.5.
    ASSERT_TRUE(ReadPrintTime(QStringLiteral("09:00"), from));
    ASSERT_TRUE(ReadPrintTime(QStringLiteral("12:00"), to));
    TMatchList matches;
    // The null in the day list stands for the unscheduled matches, while the null location means
    // every location.
    SelectPrintMatches(*T, {nullptr, Day1}, &from, &to, nullptr, matches);
    const QList<TMatch*> kept = Items(matches);
    EXPECT_TRUE(kept.contains(nine));
    EXPECT_TRUE(kept.contains(noon)) << "12:00 is inside the window";
    EXPECT_FALSE(kept.contains(late)) << "12:01 is outside";
    // The unscheduled group is selected, yet the match is dropped, because its time 0 lies before
    // 0.375.
    EXPECT_FALSE(kept.contains(open)) << "an unscheduled match is at 00:00";
    EXPECT_FALSE(kept.contains(other)) << "the second day is not ticked";
    EXPECT_TRUE(kept.contains(away));

    // From 0 to 23:59 (1439 / 1440 of a day) the window takes in time 0 as well, so the
    // unscheduled match is kept now.
    ASSERT_TRUE(ReadPrintTime(QStringLiteral("00:00"), from));
    ASSERT_TRUE(ReadPrintTime(QStringLiteral("23:59"), to));
    SelectPrintMatches(*T, {nullptr, Day1}, &from, &to, nullptr, matches);
    EXPECT_TRUE(Items(matches).contains(open));
    EXPECT_TRUE(Items(matches).contains(late));
    SelectPrintMatches(*T, {nullptr, Day1}, &from, &to, Location, matches);
    EXPECT_TRUE(Items(matches).contains(late));
    EXPECT_FALSE(Items(matches).contains(away)) << "another location";
    EXPECT_FALSE(Items(matches).contains(open)) << "without a court it has no location";

    // An hour past 23, a minute past 59, the colon without digits and an empty text are all
    // refused. On refusal the output keeps its old value, here -1.
    for (const char* bad : {"25:00", "12:60", "  :  ", ""}) {
        double time = -1;
        EXPECT_FALSE(ReadPrintTime(QLatin1String(bad), time)) << bad;
        EXPECT_EQ(time, -1);
    }
}

TEST_F(PrintMatchesTest, TheDialogChecksTimesReportsAnEmptyListAndStoresItsChoices)
{
    BuildGraph();
    Scheduled(QStringLiteral("A"), AddPlayer(QStringLiteral("Nine"), 1), At(1, 9), Court1);
    // Collects the dialog's messages in Messages, so the test can read them instead of a window
    // waiting for an answer. It is cleared between steps so that each check sees only its own
    // message.
    ScopedPrompter prompter;
    int shown = 0;
    {
        TfrmPrintMatches dialog;
        // Takes the place of showing the report and counts the calls. The counter is captured by
        // reference, so it is declared outside the block and outlives the dialog.
        dialog.Show = [&shown](TqrMatchesPerDay& report, bool) {
            ++shown;
            EXPECT_FALSE(report.Cells.empty());
        };
        // One entry for the unscheduled matches, followed by the two days; item 1 is therefore the
        // first day.
        ASSERT_EQ(dialog.lvDay->topLevelItemCount(), 3);
        EXPECT_EQ(dialog.lvDay->topLevelItem(0)->text(0), QStringLiteral("Not scheduled"));
        EXPECT_EQ(dialog.Time1->text(), QStringLiteral("00:00"));
        EXPECT_EQ(dialog.Time2->text(), QStringLiteral("23:59"));
        EXPECT_EQ(dialog.TickedFields().size(), dialog.lvFields->topLevelItemCount()) << "none stored: all ticked";
        EXPECT_EQ(dialog.cbSortering->itemText(1), CourtTerms[0]);

        dialog.Time1->setText(QStringLiteral("25:00"));
        // An unreadable time stops the print before any match is selected, and the focus goes to
        // the field that has to be corrected.
        EXPECT_FALSE(dialog.PrintMatchList(true));
        EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("Not a valid time")});
        EXPECT_EQ(dialog.focusWidget(), dialog.Time1);

        dialog.Time1->setText(QStringLiteral("08:00"));
        prompter->Messages.clear();
        EXPECT_FALSE(dialog.PrintMatchList(true)) << "no day is ticked";
        EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("There are no matches to print.")});
        EXPECT_EQ(shown, 0);
        // The times are stored even though nothing was printed: 08:00 is 8 / 24, about 0.3333.
        EXPECT_NEAR(ReadSettingFloat(QStringLiteral("PrintMatchTime1"), 0), 8 / 24.0, 1e-9);

        // Ticks the first day, which has the 09:00 match inside the window from 08:00 to 23:59.
        dialog.lvDay->topLevelItem(1)->setCheckState(0, Qt::Checked);
        dialog.cbMatchExtra->setCurrentIndex(3);
        prompter->Messages.clear();
        EXPECT_TRUE(dialog.PrintMatchList(false));
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(prompter->Messages.isEmpty());
        EXPECT_EQ(ReadSettingInteger(QStringLiteral("MatchReportExtra"), 0), 3);

        // All fields were ticked until now. Only the two ticked next are stored in the end, so
        // this click has to clear the rest first.
        dialog.Button7->click();
        for (int i : {1, 2})
            dialog.lvFields->topLevelItem(i)->setCheckState(0, Qt::Checked);
        dialog.Button2->click();
    }
    EXPECT_EQ(Configuration().MatchFields, QStringLiteral("2,3")) << "Time, Event and Nr lead outside badminton";
    // A second dialog, built after the first is gone, can know these choices only from what was
    // stored.
    TfrmPrintMatches again;
    QList<int> ticked;
    for (const TMatchPrintColumn& c : again.TickedFields())
        ticked << c.ColumnID;
    EXPECT_EQ(ticked, QList<int>({2, 3}));
    EXPECT_EQ(again.Time1->text(), QStringLiteral("08:00"));
    EXPECT_EQ(again.cbMatchExtra->currentIndex(), 3);
}

TEST_F(PrintMatchesTest, TheWinnerStandsFirstInBoldWithItsCodeAndTheScoreFromItsSide)
{
    BuildGraph();
    TCountry* netherlands = T->Countries->Add();
    netherlands->FCode = QStringLiteral("NED");
    TPlayer* home = AddPlayer(QStringLiteral("Home"), 1);
    TMatch* match = Scheduled(QStringLiteral("A"), home, At(1, 10), Court1);
    // Only side 2 gets a country, so the code shows in which column, and on which side of the
    // name, that side is printed.
    match->Entry2()->FPlayer1->FCountry = netherlands;
    // The arguments are set, side and games: side 1 has 3 and side 2 has 6 in the first set.
    match->SetScores(1, 1, 3);
    match->SetScores(1, 2, 6);
    Decide(match, wnSide2);
    // If both forms of the score were equal, the checks on column 10 would pass whichever side it
    // was read from.
    ASSERT_NE(match->GetScore(), match->GetReverseScore());

    TMatchList matches;
    matches.Add(match);
    QList<TMatchPrintColumn> fields;
    for (const TMatchPrintColumn& c : OfferedMatchColumns(*T))
        if (c.ColumnID == 4 || c.ColumnID == 5 || c.ColumnID == 10)
            fields << c;
    // The result decides which side stands first, so swapping home and away must not change any of
    // the texts.
    for (bool reversed : {false, true}) {
        match->FReverseHomeAway = reversed;
        TRecordReport report;
        report.ShowCountry = true;
        report.Init(&matches);
        report.BuildColumns(fields);
        // The order counts: Init supplies the matches and BuildColumns makes the cells that Fill
        // then writes for record 0.
        report.Fill(0);
        const QString winner = match->Entry2()->Caption(false);
        const QString loser = match->Entry1()->Caption(false);
        EXPECT_EQ(report.CellText(4), winner + QStringLiteral(" (NED)")) << reversed;
        EXPECT_EQ(report.CellText(5), loser) << reversed;
        // Side 2 stands first, so the score is read from its side: 6 to 3 instead of 3 to 6.
        EXPECT_EQ(report.CellText(10), match->GetReverseScore()) << reversed;
        ASSERT_NE(report.CellOf(4), nullptr);
        EXPECT_TRUE(report.CellOf(4)->Font.bold()) << reversed;
        EXPECT_FALSE(report.CellOf(5)->Font.bold());
    }
    // Won by side 1: side 1 first, the code of side 2 before its name in the second column.
    match->FReverseHomeAway = false;
    // The same match now goes to side 1, so the columns change places and the score is the plain
    // one again.
    Decide(match, wnSide1);
    TRecordReport report;
    report.ShowCountry = true;
    report.Init(&matches);
    report.BuildColumns(fields);
    report.Fill(0);
    EXPECT_EQ(report.CellText(4), match->Entry1()->Caption(false));
    EXPECT_EQ(report.CellText(5), QStringLiteral("(NED) ") + match->Entry2()->Caption(false));
    EXPECT_EQ(report.CellText(10), match->GetScore());
}

TEST_F(PrintMatchesTest, ColumnsPastThePageWidthStartASecondRowTwentyPixelsLower)
{
    BuildGraph();
    TMatch* match = Scheduled(QStringLiteral("A"), AddPlayer(QStringLiteral("Nine"), 1), At(1, 9), Court1);
    TMatchList matches;
    matches.Add(match);
    const QList<TMatchPrintColumn> all = OfferedMatchColumns(*T);

    TqrMatchesPerDay narrow;
    narrow.Init(&matches);
    // Taken before BuildColumns, which raises the band when a second row is needed; it serves as
    // the base for both reports.
    const double detailHeight = narrow.DetailBand1->Height;
    narrow.BuildColumns(all.mid(0, 3));
    // A set keeps each distinct top once, so its size is the number of rows of columns.
    std::set<double> narrowTops;
    for (const TQRCustomLabel* cell : narrow.Cells)
        narrowTops.insert(cell->Top);
    EXPECT_EQ(narrowTops.size(), 1u);
    EXPECT_DOUBLE_EQ(narrow.DetailBand1->Height, detailHeight);

    TqrMatchesPerDay wide;
    wide.ShowClub = true;
    wide.Init(&matches);
    wide.BuildColumns(all);
    std::set<double> tops;
    for (const TQRCustomLabel* cell : wide.Cells)
        tops.insert(cell->Top);
    ASSERT_EQ(tops.size(), 2u);
    // Labels are placed in tenths of a millimetre, 254 to the inch. With 20 pixels at 96 pixels
    // per inch the step is 20 * 254 / 96, about 52.9, or 5.3 mm.
    const double step = ScaleToScreenDpi(20) * 254.0 / ScreenPixelsPerInch();
    // The set is sorted, so its first and last values are the tops of the upper and the lower row.
    EXPECT_NEAR(*tops.rbegin() - *tops.begin(), step, 1e-6);
    // Band heights are in millimetres, hence the division by ten.
    EXPECT_NEAR(wide.DetailBand1->Height - detailHeight, step / 10, 1e-6);
    std::set<double> headingTops;
    for (const TQRCustomLabel* heading : wide.Headings)
        headingTops.insert(heading->Top);
    // The headings use exactly the same tops as the cells, so both break into two rows in the same
    // way.
    EXPECT_EQ(headingTops, tops);

    // Prints with the built columns: headings and cells reach the page.
    wide.UseFontFamily(QStringLiteral("DejaVu Sans"));
    ASSERT_EQ(wide.Prepare(), 1);
    const QString joined = PageTexts(wide.QRPrinter(), 1).join(QLatin1Char('|'));
    EXPECT_TRUE(InOrder(joined, {QStringLiteral("Matches of"), QStringLiteral("Event"), QStringLiteral("Dur."),
                                 QStringLiteral("Finish"), match->FDraw->DrawName()}))
        << joined.toStdString();
    // Every heading shows whole in its stored width, and no value is cut mid-letter.
    EXPECT_EQ(CutTexts(wide.QRPrinter().Page(1)), QStringList()) << joined.toStdString();
}

TEST_F(PrintMatchesTest, ABestOfFiveSquashScorePrintsAllFiveGamesInsideThePage)
{
    BuildGraph();
    T->FSport = spSquash;
    TMatch* match = Scheduled(QStringLiteral("A"), AddPlayer(QStringLiteral("Nine"), 1), At(1, 9), Court1);
    // Each row is one game, side 1 first. Side 1 wins the first, third and fifth, so the match
    // runs the full five games and gives the longest kind of score.
    const int games[5][2] = {{11, 9}, {9, 11}, {11, 7}, {8, 11}, {12, 10}};
    for (int set = 1; set <= 5; ++set) {
        match->SetScores(set, 1, games[set - 1][0]);
        match->SetScores(set, 2, games[set - 1][1]);
    }
    Decide(match, wnSide1);
    const QString score = match->GetScore();
    // Makes sure the fifth game is part of the score text; without it the width checks below would
    // prove nothing about five games.
    ASSERT_TRUE(score.trimmed().endsWith(QStringLiteral("12-10"))) << score.toStdString();
    TMatchList matches;
    matches.Add(match);

    // Every column the dialog offers (its default), and the score alone at the end of a full first row.
    const QList<TMatchPrintColumn> all = OfferedMatchColumns(*T);
    QList<TMatchPrintColumn> firstRow;
    // Without these five columns the score is the last one in its row, where a cell that is too
    // wide would run off the page.
    for (const TMatchPrintColumn& c : all)
        if (c.ColumnID != 11 && c.ColumnID != 13 && c.ColumnID != 14 && c.ColumnID != 20 && c.ColumnID != 21)
            firstRow << c;
    for (const QList<TMatchPrintColumn>& fields : {all, firstRow}) {
        TRecordReport report;
        report.UseFontFamily(QStringLiteral("DejaVu Sans"));
        report.Init(&matches);
        report.BuildColumns(fields);
        const TQRCustomLabel* cell = report.CellOf(10);
        ASSERT_NE(cell, nullptr);
        // The cell is measured in tenths of a millimetre and the band in millimetres, so the band
        // is multiplied by ten; 1e-6 only absorbs rounding.
        EXPECT_LE(cell->Left + cell->Width, report.DetailBand1->Width() * 10 + 1e-6)
            << "the score column ends inside the page";
        ASSERT_EQ(report.Prepare(), 1);
        const QStringList texts = PageTexts(report.QRPrinter(), 1);
        // The score has to be there as one text of its own, neither split nor shortened.
        EXPECT_TRUE(texts.contains(score)) << texts.join(QLatin1Char('|')).toStdString();
        for (const QString& text : texts)
            EXPECT_FALSE(text.endsWith(QChar(0x2026))) << text.toStdString();
        EXPECT_EQ(CutTexts(report.QRPrinter().Page(1)), QStringList());
    }
}

TEST_F(PrintMatchesTest, TheWorkbookHasASheetPerDayWithMatchesAndNoneWhenNothingIsThere)
{
    BuildGraph();
    T->TournamentInformation = T->TournamentInformations->Add();
    T->TournamentInformation->FTournamentName = QStringLiteral("Spring Open");
    T->FWebsite = QStringLiteral("www.example.org");
    TMatch* first = Scheduled(QStringLiteral("A"), AddPlayer(QStringLiteral("Nine"), 1), At(1, 9), Court1);
    // The start differs from the planned 09:00, so the "Start" column can't pass by showing the
    // play time.
    first->FStartTime = At(1, 9, 30);
    Scheduled(QStringLiteral("B"), AddPlayer(QStringLiteral("Ten"), 1), At(1, 10), Court2);
    TMatch* unscheduled = Unscheduled(QStringLiteral("C"), AddPlayer(QStringLiteral("Open"), 1));
    (void)unscheduled;

    QList<TMatchPrintColumn> fields;
    // These three become sheet columns 0, 1 and 2, under the headings "Event", "Team 1" and
    // "Start".
    for (const TMatchPrintColumn& c : OfferedMatchColumns(*T))
        if (c.ColumnID == 2 || c.ColumnID == 4 || c.ColumnID == 20)
            fields << c;
    const QString file = Dir.filePath(QStringLiteral("matches.xlsx"));
    // Three entries are asked for, but a sheet is made only for those with a match: the null entry
    // for unscheduled matches and the first day.
    ASSERT_TRUE(WriteMatchListWorkbook(file, *T, {nullptr, Day1, Day2}, nullptr, fields, false, 0));
    const TWorkbook book = ReadXlsxWorkbook(file);
    ASSERT_EQ(book.SheetCount(), 2) << "the second day has no match";
    EXPECT_EQ(book.Sheet(0).Name(), QStringLiteral("Not scheduled"));
    const TSheet& day = book.Sheet(1);
    EXPECT_EQ(day.Name(), QStringLiteral("Friday 01 May 2026"));
    // Rows 0 to 2 hold the tournament, the day and the line with the website, row 3 the headings;
    // matches start at row 4.
    EXPECT_EQ(day.Text(0, 0), QStringLiteral("Spring Open"));
    EXPECT_TRUE(day.Cell(0, 0).Bold);
    EXPECT_EQ(day.Text(1, 0), QStringLiteral("Friday 01 May 2026"));
    EXPECT_TRUE(day.Text(2, 0).endsWith(QStringLiteral(" - www.example.org")));
    EXPECT_EQ(day.Text(3, 0), QStringLiteral("Event"));
    EXPECT_EQ(day.Text(3, 1), QStringLiteral("Team 1"));
    EXPECT_EQ(day.Text(3, 2), QStringLiteral("Start"));
    EXPECT_EQ(day.Text(4, 0), first->FDraw->DrawName());
    // The time is written as a number without its date: 09:30 is 9.5 / 24, about 0.396. With the
    // day left in, it would be far above 1.
    ASSERT_EQ(day.Cell(4, 2).Kind, TSheetCellKind::Number);
    EXPECT_LT(day.Cell(4, 2).Number, 1);
    EXPECT_NEAR(day.Cell(4, 2).Number, 9.5 / 24, 1e-6);

    const QString none = Dir.filePath(QStringLiteral("none.xlsx"));
    // With no match on the only day asked for, the call returns false and leaves no file behind.
    EXPECT_FALSE(WriteMatchListWorkbook(none, *T, {Day2}, nullptr, fields, false, 0));
    EXPECT_FALSE(QFileInfo::exists(none));

    // Through the dialog: no ticked day with a match shows the message and writes nothing.
    ScopedPrompter prompter;
    TfrmPrintMatches dialog;
    // The answer is queued before the click, because the dialog asks for the file name during it.
    // The single request shows that it asks even though it then finds nothing to write.
    Chooser->Answers.push_back(none);
    dialog.Button4->click();
    ASSERT_EQ(Chooser->Requests.size(), 1);
    EXPECT_EQ(Chooser->Requests[0].Start, QStringLiteral("Matches of Spring Open"));
    EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("There are no matches to print.")});
    EXPECT_FALSE(QFileInfo::exists(none));
}

} // namespace
