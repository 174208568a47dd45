// Schedule per day: rounds dropped on the day's schedule, the rows they make or move, the capacities, and
// Clear. Drops arrive as synthetic drop events on the lists.
#include "scheduling/ui/PlanMultiRound.h"
#include "tests/scheduling/ui/OOPDialogFixture.h"
#include "tests/support/DrawRows.h"

#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>

namespace {

// Drives the dialog the way a user does: put rows in the tournament, open the dialog, select
// lines, drop them, then look at both the tournament and the lists. A round is passed around as
// one of its matches, so Semi1 stands for both semi-finals.
class PlanMultiRoundTest : public OOPDialogTest {
  protected:
    void SetUp() override
    {
        OOPDialogTest::SetUp();
        // The dialog's round name filter lists these names, so the matches need them before it
        // opens.
        for (TMatch* m : {Semi1, Semi2})
            m->FRoundName = QStringLiteral("Semi-finals");
        Final->FRoundName = QStringLiteral("Final");
    }
    // A round of its own: the final of a new event's two-line draw.
    TMatch* NewRound(const QString& name)
    {
        TMatch* m = OtherMatch(name);
        m->FRoundName = QStringLiteral("Final");
        return m;
    }
    // Adds a row straight to the tournament, without the dialog. A dialog that is already open
    // does not show it until its lists are filled again. A filter of 0 takes the whole round, 3
    // its top half and 4 its bottom half.
    TTournamentSchedule* Row(TMatch* round, TTournamentDay* day, int sortOrder, int filter = 0)
    {
        TTournamentSchedule* row = T->TournamentSchedules->Add();
        row->SetMatch(round);
        row->FTournamentDay = day;
        row->FLocation = Location;
        row->FSortOrder = sortOrder;
        row->FMatchFilter = filter;
        return row;
    }
    // The dialog has to be shown, because Drop works from the lists' laid-out line positions.
    std::unique_ptr<TfrmPlanMultiRound> Open(bool useOOP = false)
    {
        auto dialog = std::make_unique<TfrmPlanMultiRound>(nullptr, useOOP);
        dialog->show();
        return dialog;
    }
    // The tree has two levels, groups with rounds below them, and the search compares the match
    // that stands for the round. The result is null when the round is not listed, for example when
    // its name is filtered out. Look the line up again after a drop, since the lists may have been
    // refilled.
    static QTreeWidgetItem* RoundLine(const TfrmPlanMultiRound& dialog, const TMatch* round)
    {
        for (int g = 0; g < dialog.lvRound->topLevelItemCount(); ++g)
            for (int i = 0; i < dialog.lvRound->topLevelItem(g)->childCount(); ++i)
                if (TfrmPlanMultiRound::RoundOf(dialog.lvRound->topLevelItem(g)->child(i)) == round)
                    return dialog.lvRound->topLevelItem(g)->child(i);
        return nullptr;
    }
    // The same search over the location groups of the schedule list. Null means the row has no
    // line there, which can be so even though the row exists in the tournament.
    static QTreeWidgetItem* ScheduleLine(const TfrmPlanMultiRound& dialog, const TTournamentSchedule* row)
    {
        for (int g = 0; g < dialog.lvTournamentSchedule->topLevelItemCount(); ++g)
            for (int i = 0; i < dialog.lvTournamentSchedule->topLevelItem(g)->childCount(); ++i)
                if (TfrmPlanMultiRound::RowOf(dialog.lvTournamentSchedule->topLevelItem(g)->child(i)) == row)
                    return dialog.lvTournamentSchedule->topLevelItem(g)->child(i);
        return nullptr;
    }
    static void SelectRounds(TfrmPlanMultiRound& dialog, std::initializer_list<const TMatch*> rounds)
    {
        // Starts from an empty selection, so rounds left selected by an earlier step are not
        // dropped again. The rounds named must be in the list, as their lines are used without a
        // null check.
        dialog.lvRound->clearSelection();
        for (const TMatch* round : rounds)
            RoundLine(dialog, round)->setSelected(true);
    }
    // Drops the type onto the list at the line (below every line when none), as a drag would.
    static void Drop(TMultiRoundList* list, const QString& type, QTreeWidgetItem* line)
    {
        QMimeData data;
        // The payload is empty: the type tells the list what kind of drag this is, and what gets
        // dropped comes from the selection. Select the lines before calling this.
        data.setData(type, QByteArray());
        // Without a line the point is two pixels above the viewport's bottom edge, which is below
        // the lines as long as they do not fill the list.
        const QPoint at = line ? list->visualItemRect(line).center()
                               : QPoint(5, list->viewport()->height() - 2);
        QDropEvent event(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Calls the handler directly, so the drop and the questions it asks are finished when this
        // returns.
        list->dropEvent(&event);
    }
    // Reads the dialog's own list of the selected day's rows, in schedule order, and not the lines
    // of the tree. The vector is a copy, so fetch it again after a drop.
    std::vector<TTournamentSchedule*> DayRows(const TfrmPlanMultiRound& dialog) const
    {
        return dialog.TournamentScheduleList->Items();
    }
};

TEST_F(PlanMultiRoundTest, ANewRoundDroppedOnALineGoesInFrontOfIt)
{
    TMatch* a = NewRound(QStringLiteral("A"));
    TMatch* b = NewRound(QStringLiteral("B"));
    TMatch* dropped = NewRound(QStringLiteral("C"));
    TTournamentSchedule* rowA = Row(a, Day1, 0);
    TTournamentSchedule* rowB = Row(b, Day1, 1);
    auto dialog = Open();
    ASSERT_EQ(DayRows(*dialog).size(), 2u);
    SelectRounds(*dialog, {dropped});
    // A has order 0 and B order 1. Dropping C on B's line must give A 0, C 1 and B 2, so B is
    // moved up by one.
    Drop(dialog->lvTournamentSchedule, RoundsMimeType, ScheduleLine(*dialog, rowB));
    const auto rows = DayRows(*dialog);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], rowA);
    EXPECT_EQ(rows[1]->FMatch, dropped);
    EXPECT_EQ(rows[2], rowB);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rows[size_t(i)]->FSortOrder, i);
    EXPECT_EQ(rows[1]->FLocation, Location);
    EXPECT_NE(ScheduleLine(*dialog, rows[1]), nullptr) << "the list is refilled";
    EXPECT_EQ(TfrmPlanMultiRound::RoundState(RoundLine(*dialog, dropped)), rsFull);
}

TEST_F(PlanMultiRoundTest, ARoundWithOneTopHalfRowElsewhereGetsTheBottomHalfHere)
{
    // The top half is planned on the other day, which makes the round partly scheduled while the
    // first day's own list is still empty.
    Row(Semi1, Day2, 0, 3);
    auto dialog = Open();
    EXPECT_EQ(TfrmPlanMultiRound::RoundState(RoundLine(*dialog, Semi1)), rsPartial);
    // A location without rows still has one child, a hint line, which gives the user something to
    // drop on.
    const QTreeWidgetItem* empty = dialog->LocationGroup(Location)->child(0);
    EXPECT_EQ(empty->text(0), QStringLiteral("NO SCHEDULE (drag here to add)"));
    // The hint reads across the columns, so the first column's width does not cut it.
    EXPECT_TRUE(empty->isFirstColumnSpanned());
    SelectRounds(*dialog, {Semi1});
    Drop(dialog->lvTournamentSchedule, RoundsMimeType, dialog->LocationGroup(Location)->child(0));
    const auto rows = DayRows(*dialog);
    ASSERT_EQ(rows.size(), 1u);
    // The existing row has filter 3, so the new one takes the remaining half, filter 4, and lands
    // on the day shown in the dialog.
    EXPECT_EQ(rows[0]->FMatchFilter, 4);
    EXPECT_EQ(rows[0]->FTournamentDay, Day1);
}

TEST_F(PlanMultiRoundTest, NoToTheMoveStopsTheDropAndKeepsTheRoundsAddedBefore)
{
    TMatch* added = NewRound(QStringLiteral("Added"));
    TMatch* elsewhere = NewRound(QStringLiteral("Elsewhere"));
    TTournamentSchedule* onDay2 = Row(elsewhere, Day2, 0);
    auto dialog = Open();
    // Added is handled first: its row is already made when Elsewhere brings up the question about
    // the other day.
    SelectRounds(*dialog, {added, elsewhere});
    Prompts->Answers = {mrNo};
    Drop(dialog->lvTournamentSchedule, RoundsMimeType, nullptr);
    ASSERT_EQ(Prompts->Messages.size(), 1);
    // The first day named is where the round is now, the second is the day the dialog shows.
    EXPECT_EQ(Prompts->Messages[0], QStringLiteral("This round is already scheduled on %1. Do you want to schedule to "
                                                   "%2 instead?")
                                        .arg(Day2->AsString(), Day1->AsString()));
    EXPECT_EQ(onDay2->FTournamentDay, Day2);
    TTournamentScheduleList rows;
    // Looks in the tournament itself, because the dialog's lists are no proof here: the stopped
    // drop left them as they were.
    T->TournamentSchedules->Find(added, &rows);
    ASSERT_EQ(rows.Count(), 1) << "the round dropped before the question stays";
    EXPECT_EQ(rows.Get(0)->FTournamentDay, Day1);
    EXPECT_EQ(ScheduleLine(*dialog, rows.Get(0)), nullptr) << "nothing is refreshed";
    EXPECT_EQ(TfrmPlanMultiRound::RoundState(RoundLine(*dialog, added)), rsNotScheduled);

    // The same round again on its own day: told, and stopped.
    Prompts->Messages.clear();
    // The stopped drop refreshed nothing, so the lists are filled again to take in the row it left
    // behind.
    dialog->FillScheduleList();
    SelectRounds(*dialog, {added});
    Drop(dialog->lvTournamentSchedule, RoundsMimeType, nullptr);
    // This is a plain message with no choice to make, so no answer is scripted for it.
    EXPECT_EQ(Prompts->Messages, QStringList{"You have already schedule this round on this day."});
}

TEST_F(PlanMultiRoundTest, RowsMoveInsideTheListAndLeaveItByTheRoundList)
{
    TTournamentSchedule* first = Row(NewRound(QStringLiteral("A")), Day1, 0);
    TTournamentSchedule* second = Row(NewRound(QStringLiteral("B")), Day1, 1);
    auto dialog = Open();
    ScheduleLine(*dialog, second)->setSelected(true);
    // B is dropped on A's line and goes in front of it, so the two orders swap: B becomes 0 and A
    // becomes 1.
    Drop(dialog->lvTournamentSchedule, ScheduleRowsMimeType, ScheduleLine(*dialog, first));
    ASSERT_EQ(DayRows(*dialog).size(), 2u);
    EXPECT_EQ(DayRows(*dialog)[0], second);
    EXPECT_EQ(second->FSortOrder, 0);
    EXPECT_EQ(first->FSortOrder, 1);

    // The line is looked up afresh, since the move before it rebuilt the list.
    ScheduleLine(*dialog, first)->setSelected(true);
    Drop(dialog->lvRound, ScheduleRowsMimeType, nullptr);
    // Dropping a row on the round list takes it out of the tournament, not just out of the view:
    // two rows become one.
    EXPECT_EQ(T->TournamentSchedules->Count(), 1);
    EXPECT_EQ(DayRows(*dialog).size(), 1u);
}

TEST_F(PlanMultiRoundTest, MoreMatchesThanCapacityAskBeforeGenerating)
{
    // Thirty playable first-round matches (two of 32 lines are byes) on four courts of six slots.
    TDraw* big = MakeDrawOfRows(T.get(), dtElimination, 64, Generate([](TDrawGenerator& g) { g.MakeElimination(64); }));
    big->SetEvent(Event);
    big->SetStage(Stage);
    int line = 0;
    TMatch* round = nullptr;
    for (TMatch* m : *big->FMatches) {
        // A match without a source is an entry line of the draw, not a match to be played.
        if (!m->FSource1) {
            if (line != 0 && line != 2)
                m->SetEntry(AddEntry(Event, AddPlayer(QStringLiteral("L%1").arg(line), 1)));
            ++line;
        } else if (!m->FSource1->FSource1) {
            // A match fed directly by entry lines belongs to the first round.
            m->FRoundName = QStringLiteral("Round 1");
            // Keeps the first match found, which then stands for the whole round in the schedule
            // row.
            round = round ? round : m;
        }
    }
    ASSERT_NE(round, nullptr);
    Row(round, Day1, 0);
    T->TournamentDays->SetNrOfTimesPerDay(6);
    // A capacity counts at a slot with a time, as the daily planner counts it.
    for (TTournamenttime* slot : *Day1->FTournamentTimes) {
        // The six slots start on the hour from 09:00 to 14:00. With four courts at each, the
        // location has room for 6 x 4 = 24 matches.
        slot->FTime = EncodeTime(9 + slot->Index(), 0, 0, 0);
        slot->FindLocationCapacity(Location)->FNumCourts = 4;
    }
    auto dialog = Open(true);
    ASSERT_EQ(dialog->LocationInfoList->Count(), 1);
    EXPECT_EQ(dialog->LocationInfoList->Get(0)->FUsedCapacity, 30);
    EXPECT_EQ(dialog->LocationInfoList->Get(0)->FCapacity, 24);
    EXPECT_EQ(dialog->LocationGroup(Location)->text(0), QStringLiteral("Centre (30/24)"));
    Prompts->Answers = {mrNo};
    // Answering No must keep the generate window from opening. The last function closes that
    // window should it appear after all, so a failing test does not hang on it.
    const bool opened = WithModalDialog(
        "frmGenerateTournamentSchedule", [&] { dialog->btnScheduleClick(); }, [](QDialog* d) { d->reject(); });
    EXPECT_FALSE(opened);
    ASSERT_EQ(Prompts->Messages.size(), 1);
    EXPECT_EQ(Prompts->Messages[0], QStringLiteral("Location Centre has more matches(30) than capacity(24). Not all "
                                                   "matches will be scheduled.\r\n\r\nAre you sure you want to "
                                                   "continue?"));

    // On the order of play: the first day's has 6 lines on 3 courts, the second day has none.
    Oop->FNumRounds = 6;
    // The capacity now comes from the order of play: 6 lines x 3 courts = 18, while the 30 matches
    // stay the same.
    dialog->cbScheduleType->setCurrentIndex(1);
    EXPECT_EQ(dialog->LocationGroup(Location)->text(0), QStringLiteral("Centre (30/18)"));
    // The second day has no order of play, so there is no capacity entry and the caption falls
    // back to the bare name.
    dialog->cbDay->setCurrentIndex(1);
    EXPECT_EQ(dialog->LocationInfoList->Count(), 0);
    EXPECT_EQ(dialog->LocationGroup(Location)->text(0), QStringLiteral("Centre"));
}

TEST_F(PlanMultiRoundTest, ClearTakesOnlyTheDaysOpenMatches)
{
    Semi1->FPlayTime = Day1->FDate + EncodeTime(10, 0, 0, 0);
    Semi1->SetCourt(Court1);
    Semi1->SetLocation(Location);
    // Semi1 also gets a cell on the order of play, to see that clearing empties that too.
    TOrderOfPlayItem* cell = Place(1, Court1, Semi1);
    Semi2->FPlayTime = Day1->FDate + EncodeTime(11, 0, 0, 0);
    Semi2->SetCourt(Court2);
    Semi2->SetLocation(Location);
    // Semi2 has the same kind of planning but also a result, which is what must protect it.
    Decide(Semi2, wnSide1);
    // The matches were changed directly, so they are classified again before the dialog counts the
    // open ones.
    T->ClassifyAllMatches();
    auto dialog = Open();
    // No answer is scripted, and the clearing goes ahead all the same: an unscripted question
    // counts as agreed to here.
    dialog->btnClearClick();
    EXPECT_EQ(Prompts->Messages,
              QStringList{QStringLiteral("Are you sure you want to clear 1 matches on %1?").arg(Day1->AsString())});
    EXPECT_EQ(Semi1->FPlayTime, 0);
    EXPECT_EQ(Semi1->FCourt, nullptr);
    // The cell itself stays on the order of play and just loses its match.
    EXPECT_EQ(cell->FMatch, nullptr);
    EXPECT_EQ(Semi2->FPlayTime, Day1->FDate + EncodeTime(11, 0, 0, 0)) << "a played match keeps when it was played";
    EXPECT_EQ(Semi2->FCourt, Court2);
    EXPECT_EQ(Semi2->FLocation, Location);
}

// The question comes before the transaction opens: a user who answers late, or not at all before another
// command, leaves no half-made clearing open. No clears nothing; Yes clears.
TEST_F(PlanMultiRoundTest, ClearAsksBeforeItsTransactionOpens)
{
    const TDateTime ten = Day1->FDate + EncodeTime(10, 0, 0, 0);
    Semi1->FPlayTime = ten;
    Semi1->SetCourt(Court1);
    T->ClassifyAllMatches();
    auto dialog = Open();
    // Gets one entry for each question, so its length also tells how often the user was asked.
    std::vector<bool> askedInTransaction;
    // Runs at the moment the question is put. It looks at the tournament's transaction and at the
    // classify batch, as either one being open would count as a clearing already begun.
    Prompts->OnMessage = [&](const QString&) {
        askedInTransaction.push_back(T->Transaction()->InTransaction() || T->ClassifyBatch->InTransaction());
    };
    Prompts->Answers = {mrNo};
    dialog->btnClearClick();
    EXPECT_EQ(askedInTransaction, std::vector<bool>{false});
    EXPECT_EQ(Semi1->FPlayTime, ten);
    EXPECT_EQ(Semi1->FCourt, Court1);
    Prompts->Answers = {mrYes};
    dialog->btnClearClick();
    // The second click asked once more, again with nothing open, so there are two entries and both
    // are false.
    EXPECT_EQ(askedInTransaction, (std::vector<bool>{false, false}));
    EXPECT_EQ(Semi1->FPlayTime, 0);
    EXPECT_EQ(Semi1->FCourt, nullptr);
    // The clearing after Yes must also have closed its transaction by the time the click returns.
    EXPECT_FALSE(T->Transaction()->InTransaction());
}

TEST_F(PlanMultiRoundTest, TheRoundNameFilterAndTheSettings)
{
    // The setting stores a day by its ID, so the days need distinct ones: 12 opens the dialog on
    // the second day.
    Day1->SetID(11);
    Day2->SetID(12);
    WriteSettingInteger(QStringLiteral("checkresttimeday"), 12);
    {
        auto dialog = Open();
        EXPECT_EQ(dialog->SelectedDay(), Day2);
        ASSERT_EQ(dialog->lvRoundName->topLevelItem(0)->text(0), QStringLiteral("(Select all)"));
        EXPECT_NE(RoundLine(*dialog, Final), nullptr);
        // Clearing "(Select all)" clears every round name with it, and the round list then loses
        // its groups as well as its rounds.
        dialog->lvRoundName->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        EXPECT_EQ(dialog->lvRound->topLevelItemCount(), 0);
        const QList<QTreeWidgetItem*> finals =
            dialog->lvRoundName->findItems(QStringLiteral("Final"), Qt::MatchExactly);
        ASSERT_EQ(finals.size(), 1);
        // Ticking one name brings back just the rounds with that name, so Final returns and the
        // semi-finals stay out.
        finals[0]->setCheckState(0, Qt::Checked);
        EXPECT_EQ(RoundLine(*dialog, Semi1), nullptr);
        EXPECT_NE(RoundLine(*dialog, Final), nullptr);
        // The first day has ID 11, and that is the value expected in the settings once the dialog
        // has closed.
        dialog->cbDay->setCurrentIndex(0);
        dialog->btnClose->click();
    }
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("checkresttimeday"), -1), 11);
    // The schedule type was never touched, yet it is written on closing too; the default of -1
    // would show that it was not.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("MultiRoundScheduleType"), -1), 0);
}

} // namespace

// The location's capacity beside its rows is what the daily planner will count under the tournament's court
// availability; only a capacity it will run out of asks before generating.
TEST_F(PlanMultiRoundTest, TheCapacityIsWhatTheDailyPlannerCounts)
{
    // The row has no filter, so it counts both semi-finals: the 2 in each caption below.
    Row(Semi1, Day1, 0);
    T->TournamentDays->SetNrOfTimesPerDay(2);
    for (TTournamenttime* slot : *Day1->FTournamentTimes)
        slot->FTime = EncodeTime(9 + slot->Index(), 0, 0, 0);
    // By court availability, three courts at two slots give 6, enough for the 2 matches. By
    // location capacity no number of courts was ever set, so the room is 0 and the dialog asks.
    // Unlimited courts have no number to run out of, so it does not ask.
    const struct {
        int Mode;
        const char* Caption;
        bool Asks;
    } cases[] = {{caByCourtAvailability, "Centre (2/6)", false},
                 {caByLocationCapacity, "Centre (2/0)", true},
                 {caUnlimited, "Centre (2/Unlimited)", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mode);
        T->FCourtAvailability = c.Mode;
        Prompts->Messages.clear();
        // A new dialog for each mode, so that its capacities are worked out under that mode.
        auto dialog = Open();
        EXPECT_EQ(dialog->LocationGroup(Location)->text(0), QLatin1String(c.Caption));
        Prompts->Answers = {mrNo};
        const bool opened = WithModalDialog(
            "frmGenerateTournamentSchedule", [&] { dialog->btnScheduleClick(); }, [](QDialog* d) { d->reject(); });
        // Without a question the generate window opens at once and is closed again by the last
        // function; with one, the No keeps it shut.
        EXPECT_EQ(opened, !c.Asks);
        EXPECT_EQ(Prompts->Messages.size(), c.Asks ? 1 : 0);
        // In the modes that do not ask, the No is still waiting and would otherwise be left for
        // the next question.
        Prompts->Answers.clear();
    }
}
