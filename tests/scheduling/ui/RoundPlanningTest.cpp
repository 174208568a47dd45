// Round planning: the order it plans in, the courts it hands out, what OK saves and what every other close
// gives back, and its two pickers.
#include "scheduling/ui/RoundPlanning.h"
#include "controls/CourtUsage.h"
#include "foundation/Helpers.h"
#include "foundation/OrvaneComboBoxEx.h"
#include "tests/scheduling/ui/PlanDialogFixture.h"
#include "tests/support/DrawRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// Sets up a first round of four matches between eight different players, so no match blocks
// another through a player, and courts, slots and settings decide the plan. Planning writes
// straight into these matches, even before OK.
class RoundPlanningTest : public PlanWindowTest {
  protected:
    void SetUp() override
    {
        // The base set-up comes first, because the lines below already use its tournament, courts
        // and locations.
        PlanWindowTest::SetUp();
        Court4 = AddCourt("Court 4", South);
        // This draw is made for its event and stage; the eight-line draw below takes both over and
        // replaces it in RoundDraw.
        RoundDraw = NewEventDraw(QStringLiteral("Singles"), gtSingles);
        TEvent* event = RoundDraw->FEvent;
        TDraw* eight = MakeEliminationDraw8(T.get());
        eight->SetEvent(event);
        eight->SetStage(RoundDraw->FStage);
        eight->FName = QStringLiteral("Main");
        RoundDraw = eight;
        for (int line = 0; line < 8; ++line)
            RowOfDraw(eight, 4001 + line)
                ->SetEntry(AddEntry(event, AddPlayer(QStringLiteral("Player %1").arg(line + 1), 1)));
        for (int i = 0; i < 4; ++i) {
            TMatch* m = RowOfDraw(eight, 3001 + i);
            m->FRoundName = QStringLiteral("Round 1");
            Round.Add(m);
        }
    }
    // Opens the dialog as the openers do, on the first match of the round.
    std::unique_ptr<TfrmPlanRound> Open(int planType = 0, const TMatchList* matches = nullptr)
    {
        auto dialog = std::make_unique<TfrmPlanRound>();
        // Prepare plans at once: when it returns, play times and courts are already on the
        // matches, without the dialog being shown.
        dialog->Prepare(Round[0], matches ? *matches : Round, planType);
        return dialog;
    }
    static void ChooseStartCourt(TfrmPlanRound& dialog, const QString& name)
    {
        // The court is found by its full text, location included, and OrderChange then plans the
        // round again from it.
        dialog.cbCourt->setCurrentIndex(dialog.cbCourt->findText(name));
        dialog.OrderChange();
    }
    static QString TimeText(const TfrmPlanRound& dialog, int row) { return dialog.lvMatch->topLevelItem(row)->text(3); }

    TCourt* Court4 = nullptr;
    TDraw* RoundDraw = nullptr;
    TMatchList Round;
};

TEST_F(RoundPlanningTest, MatchesAtOneTimeTakeTheCourtsFromTheStartCourtRound)
{
    WriteSettingBool(QStringLiteral("RoundPlanningAssignCourts"), true);
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Planning %1 - Round 1").arg(RoundDraw->DrawName()));
    ASSERT_EQ(dialog->CourtUsage1->TournamentDay(), T->TournamentDays->GetItem(0));
    ChooseStartCourt(*dialog, QStringLiteral("Court 3 - South"));
    std::vector<TCourt*> courts;
    for (TMatch* m : Round) {
        EXPECT_EQ(m->FPlayTime, At(1, 9)) << m->FPlanning;
        courts.push_back(m->FCourt);
    }
    // The order runs on from the start court and wraps round: 3 and 4, then 1 and 2. Four courts
    // for four matches keep the whole round at nine.
    EXPECT_EQ(courts, (std::vector<TCourt*>{Court3, Court4, Court1, Court2}));
    EXPECT_EQ(dialog->lblMatches->text(), QStringLiteral("Scheduled: 4 matches."));
    // Bold red is kept for a round with matches that could not be placed.
    EXPECT_FALSE(dialog->lblMatches->font().bold());
    EXPECT_EQ(dialog->lblMatches->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(TimeText(*dialog, 0), DateTimeToDisplayText(At(1, 9)));
    EXPECT_EQ(dialog->lvMatch->topLevelItem(0)->text(4), Court3->FullName());
}

TEST_F(RoundPlanningTest, TheDrawsCourtIsTheOnlyAllowedOneAndTurnsTheSlotLimitOff)
{
    // Set before the dialog opens, where it becomes the one allowed court and locks the assign box
    // in its ticked state, without a stored setting for it.
    RoundDraw->FCourt = Court2;
    WriteSettingInteger(QStringLiteral("MaxMatchesPerTimeSlot"), 1);
    auto dialog = Open();
    ASSERT_EQ(dialog->AllowedCourts->Count(), 1);
    EXPECT_EQ(dialog->BtnSelectCourts->text(), QStringLiteral("Court 2"));
    EXPECT_TRUE(dialog->chkAssignCourts->isChecked());
    EXPECT_FALSE(dialog->chkAssignCourts->isEnabled());
    EXPECT_EQ(dialog->cbCourtFilter->currentText(), QStringLiteral("Court 2 - North"));
    // With one court the matches follow one another, a half-hour slot each.
    const TDateTime expected[] = {At(1, 9), At(1, 9, 30), At(1, 10), At(1, 10, 30)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Round[i]->FPlayTime, expected[i]) << i;
        EXPECT_EQ(Round[i]->FCourt, Court2) << i;
    }
}

TEST_F(RoundPlanningTest, UnplannedMatchesAreCountedInRedAndGetTheirCourtBack)
{
    RoundDraw->FCourt = Court3;
    // Court 3 is away in the hours from nine to eleven on both days, which leaves the slot at
    // twelve on each: two places for three matches, so one match stays unplanned.
    for (int day = 1; day <= 2; ++day)
        for (int hour = 9; hour <= 11; ++hour)
            CourtAway(Court3, EncodeDate(2026, 5, day), hour);
    // Kept by pointer, because removing Round[2] below shifts this match from index 3 to index 2.
    TMatch* last = Round[3];
    last->SetCourt(Court1);
    last->SetLocation(North);
    Round.Remove(Round[2]);
    auto dialog = Open();
    EXPECT_EQ(Round[0]->FPlayTime, At(1, 12));
    EXPECT_EQ(Round[1]->FPlayTime, At(2, 12));
    EXPECT_EQ(last->FPlayTime, 0);
    EXPECT_EQ(last->FCourt, Court1) << "an unplanned match keeps the court it had";
    EXPECT_EQ(last->FLocation, North);
    EXPECT_EQ(dialog->lblMatches->text(),
              QStringLiteral("Scheduled: 2 matches. 1 matches could not be scheduled with the current settings."));
    EXPECT_TRUE(dialog->lblMatches->font().bold());
    EXPECT_EQ(dialog->lblMatches->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(TimeText(*dialog, 2), QStringLiteral("Not Scheduled"));
    EXPECT_EQ(dialog->lvMatch->topLevelItem(2)->foreground(3).color(), QColor(Qt::red));

    RecordEvents();
    // OK is accepted with a match left over, and what that match had before the dialog must come
    // through the save.
    dialog->Button1Click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(last->FCourt, Court1) << "OK saves no loss for a match it could not place";
    EXPECT_EQ(last->FLocation, North);
    EXPECT_EQ(Round[0]->FCourt, Court3);
    // The draw's court ticked the box here, not a setting, and OK stores the tick all the same.
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("RoundPlanningAssignCourts"), false));
}

TEST_F(RoundPlanningTest, CancelLeavesEveryMatchOfTheRoundAsItWas)
{
    // Having a time is what keeps this match out of the planning; no result is entered for it.
    TMatch* played = Round[0];
    played->FPlayTime = At(1, 11);
    played->SetCourt(Court2);
    Round[1]->SetCourt(Court4);
    Round[2]->SetLocation(South);
    WriteSettingBool(QStringLiteral("RoundPlanningAssignCourts"), true);
    // Recording starts after the set-up, so the empty log after reject shows that planning and
    // replanning saved nothing.
    RecordEvents();
    {
        // The dialog lives in a block of its own, because the checks on FUpdatePreviousPlayTime at
        // the end are made after its destruction, not just after its close.
        auto dialog = Open();
        EXPECT_EQ(dialog->AllowedMatches->Count(), 3) << "a match with a time is not planned";
        // A time that the dialog did not give is shown in brackets and in grey.
        EXPECT_EQ(TimeText(*dialog, 0), QStringLiteral("(%1)").arg(DateTimeToDisplayText(At(1, 11))));
        EXPECT_EQ(dialog->lvMatch->topLevelItem(0)->foreground(3).color(), QColor(Qt::gray));
        // The plan is already on the match while the dialog is open, so cancelling means undoing
        // it, not just leaving out a save.
        EXPECT_NE(Round[1]->FPlayTime, 0);
        // Switched off for as long as the dialog tries times on the match.
        EXPECT_FALSE(Round[1]->FUpdatePreviousPlayTime);
        dialog->chkReverseMatches->setChecked(true);
        dialog->OrderChange();
        dialog->reject();
        EXPECT_TRUE(Log.isEmpty()) << Log.join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_EQ(played->FPlayTime, At(1, 11));
    EXPECT_EQ(played->FCourt, Court2);
    // Entry i - 1 belongs to Round[i]: a court without a location, a location without a court, and
    // neither. Court and location are separate fields, and a restore that derived one from the
    // other would fail here.
    const struct {
        TCourt* court;
        TLocation* location;
    } before[] = {{Court4, nullptr}, {nullptr, South}, {nullptr, nullptr}};
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(Round[i]->FPlayTime, 0) << i;
        EXPECT_EQ(Round[i]->FCourt, before[i - 1].court) << i;
        EXPECT_EQ(Round[i]->FLocation, before[i - 1].location) << i;
        EXPECT_TRUE(Round[i]->FUpdatePreviousPlayTime) << "back on once the dialog is gone";
    }
}

TEST_F(RoundPlanningTest, ReverseSkipByesAndADayWithoutASlot)
{
    // Line 4008 is a bye: the fourth match is not playable.
    RowOfDraw(RoundDraw, 4008)->SetEntry(nullptr);
    auto dialog = Open();
    ASSERT_FALSE(Round[3]->IsPlayable());
    // Skipping byes is on by default, so the match with an empty line is left out of the plan,
    // without a time and with a grey text.
    EXPECT_EQ(dialog->ScheduledMatches->Count(), 3);
    EXPECT_EQ(Round[3]->FPlayTime, 0);
    EXPECT_EQ(dialog->lvMatch->topLevelItem(3)->foreground(3).color(), QColor(Qt::gray));

    dialog->chkReverseMatches->setChecked(true);
    dialog->OrderChange();
    // Round[3] is skipped, so the reversed order starts with Round[2].
    EXPECT_EQ(dialog->ScheduledMatches->Get(0), Round[2]);
    dialog->chkReverseMatches->setChecked(false);
    dialog->OrderChange();
    EXPECT_EQ(dialog->ScheduledMatches->Get(0), Round[0]);

    // The day's total column: the day's date without a time, and nothing counts as scheduled.
    dialog->CourtUsage1->SetRow(2);
    // Row 2 is the second day and column 1 its total. The matches get the bare date, so a play
    // time other than 0 does not by itself mean that a match is scheduled: the counts below are 0
    // planned and 3 unplanned.
    dialog->CourtUsage1->SetCol(1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Round[i]->FPlayTime, EncodeDate(2026, 5, 2)) << i;
    EXPECT_EQ(dialog->PlannedCount, 0);
    EXPECT_EQ(dialog->UnplannedCount, 3);
}

TEST_F(RoundPlanningTest, SettingsLoadWithoutPlanningAndOkStoresThem)
{
    T->FRememberMaxMatches = true;
    T->FMaxMatchesPerDay = 5;
    T->FMaxMatchesPerEventPerDay = 4;
    T->FMaxSinglesPerDay = 3;
    T->FEventMaxMatchesPeriod = empPerWeek;
    auto dialog = std::make_unique<TfrmPlanRound>();
    // Runs before Prepare has handed over a match, so it has to fill the boxes without planning.
    dialog->LoadSettings();
    EXPECT_EQ(dialog->udRestTime->value(), 150);
    EXPECT_TRUE(dialog->chkSkipByes->isChecked());
    EXPECT_TRUE(dialog->chkForwardByes->isChecked());
    EXPECT_FALSE(dialog->chkAssignCourts->isChecked());
    // The limits come from the tournament because it remembers them; otherwise defaults would
    // show.
    EXPECT_EQ(dialog->udMaxMatches->value(), 5);
    EXPECT_EQ(dialog->cbEventMaxMatchPeriod->currentText(), QStringLiteral("Per week"));
    dialog->Prepare(Round[0], Round, 0);
    const TDateTime first = Round[0]->FPlayTime;
    ASSERT_NE(first, 0);
    // Before the dialog shows, an edit plans nothing.
    dialog->udMaxMatchesPerTimeSlot->setValue(1);
    // A limit of one match a slot would push Round[1] to a later time, so an equal time proves
    // that the edit planned nothing.
    EXPECT_EQ(Round[1]->FPlayTime, first);
    dialog->show();
    // The value has to differ from the 1 already there, since a spin box reports no change
    // otherwise. At two a slot the first two matches share the first time and the third moves on.
    dialog->udMaxMatchesPerTimeSlot->setValue(2);
    EXPECT_NE(Round[2]->FPlayTime, first) << "two per slot in the same round once the edits plan";
    dialog->udRestTime->setValue(60);
    dialog->udMaxMatches->setValue(6);
    dialog->Button1Click();
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("RoundPlanningRestTime"), 0), 60);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("MaxMatchesPerTimeSlot"), 0), 2);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("MaxMatchesPerDay"), 0), 6);
    // The limit is stored twice: in the settings and, as the tournament remembers its limits, in
    // the tournament itself.
    EXPECT_EQ(T->FMaxMatchesPerDay, 6);
    EXPECT_EQ(T->FEventMaxMatchesPeriod, empPerWeek);
}

TEST_F(RoundPlanningTest, OkGivesEachRoundRobinTwinItsMatchsTimeCourtAndLocation)
{
    TDraw* group = MakeRoundRobinOfRows(T.get(), dtRoundRobin, 3, 1);
    group->SetEvent(RoundDraw->FEvent);
    group->SetStage(RoundDraw->FStage);
    TMatchList cells;
    // Collects one match of each pair: the first one met goes in, and its twin is passed over
    // because its reverse is already in the list.
    for (TMatch* m : *group->FMatches)
        if (m->IsMatch() && m->GetReverseMatch() && m->GetReverseMatch() != m && !cells.Contains(m->GetReverseMatch()))
            cells.Add(m);
    ASSERT_GE(cells.Count(), 2);
    WriteSettingBool(QStringLiteral("RoundPlanningAssignCourts"), true);
    WriteSettingBool(QStringLiteral("RoundPlanningSkipByes"), false);
    auto dialog = std::make_unique<TfrmPlanRound>();
    dialog->Prepare(cells[0], cells, 1);
    // The twins are not part of the plan; they get their time, court and location from OK.
    EXPECT_EQ(dialog->ScheduledMatches->Count(), cells.Count());
    dialog->Button1Click();
    for (TMatch* m : cells) {
        // Two twins without a time would also be equal, so the match must first be known to have
        // one.
        ASSERT_NE(m->FPlayTime, 0);
        TMatch* twin = m->GetReverseMatch();
        EXPECT_EQ(twin->FPlayTime, m->FPlayTime);
        EXPECT_EQ(twin->FCourt, m->FCourt);
        EXPECT_EQ(twin->FLocation, m->FLocation);
    }
}

TEST_F(RoundPlanningTest, TheMatchPickerHalvesAndFollowsItsDraws)
{
    // Seven matches from two draws, four and three: an odd count shows how the halves are split.
    TMatchList seven;
    TDraw* other = MakeEliminationDraw8(T.get());
    other->SetEvent(RoundDraw->FEvent);
    for (TMatch* m : Round)
        seven.Add(m);
    for (int i = 0; i < 3; ++i)
        seven.Add(RowOfDraw(other, 3001 + i));
    TfrmSelectRoundMatches picker;
    picker.SetMatches(seven, TMatchList());
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Select Matches (0 of 7)"));
    EXPECT_EQ(picker.DrawList->Count(), 2);
    // isHidden and not isVisible: the picker is not shown here, so isVisible would be false
    // whatever the picker did.
    EXPECT_FALSE(picker.lvDraws->isHidden());
    // Half of seven is rounded down, so the top half is three matches. The bottom half takes the
    // other four and replaces the first choice instead of adding to it.
    picker.btnTopHalfClick();
    EXPECT_EQ(picker.CheckedCount(), 3);
    EXPECT_EQ(picker.lvMatches->topLevelItem(0)->checkState(0), Qt::Checked);
    picker.btnBottomHalfClick();
    EXPECT_EQ(picker.CheckedCount(), 4);
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Select Matches (4 of 7)"));
    // Unchecking the second draw unchecks its three matches.
    picker.btnAllClick();
    picker.lvDraws->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    // Four again, but other matches than before: the whole first draw instead of the bottom half,
    // which is why the first selected match below is Round[0].
    EXPECT_EQ(picker.CheckedCount(), 4);
    picker.btnOKClick();
    ASSERT_EQ(picker.SelectedMatchList->Count(), 4);
    EXPECT_EQ(picker.SelectedMatchList->Get(0), Round[0]);

    TfrmSelectRoundMatches single;
    // The second list holds the matches that are checked from the start. With a single draw there
    // is nothing to choose between, so the list of draws is hidden.
    single.SetMatches(Round, Round);
    EXPECT_TRUE(single.lvDraws->isHidden());
    EXPECT_EQ(single.windowTitle(), QStringLiteral("Select Matches (4 of 4)"));
}

TEST_F(RoundPlanningTest, TheFilterAndCourtPickersReplanTheRound)
{
    auto dialog = Open();
    // btnMatchFilterClick returns after the picker has closed and the round is planned again, so
    // the checks can follow directly.
    const bool filtered = WithModalDialog(
        "frmSelectRoundMatches", [&] { dialog->btnMatchFilterClick(); },
        [](QDialog* d) {
            auto* picker = static_cast<TfrmSelectRoundMatches*>(d);
            // The bottom half of four is Round[2] and Round[3], the two matches looked at in the
            // rest of the test.
            picker->btnBottomHalfClick();
            picker->btnOKClick();
        });
    ASSERT_TRUE(filtered);
    EXPECT_EQ(dialog->btnMatchFilter->text(), QStringLiteral("Filter 2/4"));
    EXPECT_EQ(dialog->ScheduledMatches->Count(), 2);
    EXPECT_EQ(Round[0]->FPlayTime, 0) << "a match left out of the order has no time";

    const bool picked = WithModalDialog(
        "frmSelectCourts", [&] { dialog->BtnSelectCourtsClick(); },
        [&](QDialog* d) {
            auto* courts = static_cast<TfrmSelectCourts*>(d);
            EXPECT_EQ(courts->windowTitle(), QStringLiteral("Select Courts"));
            ASSERT_EQ(courts->lvCourts->topLevelItemCount(), 4);
            // Entry 3 is Court 4. Picking a single court locks the assign box, as a court set on
            // the draw does.
            courts->lvCourts->topLevelItem(3)->setCheckState(0, Qt::Checked);
            courts->btnOKClick();
        });
    ASSERT_TRUE(picked);
    EXPECT_EQ(dialog->BtnSelectCourts->text(), QStringLiteral("Court 4"));
    EXPECT_FALSE(dialog->chkAssignCourts->isEnabled());
    // Only Court 4 counts now: one match a slot, each on it.
    EXPECT_EQ(Round[2]->FCourt, Court4);
    EXPECT_EQ(Round[3]->FCourt, Court4);
    EXPECT_EQ(Round[2]->FPlayTime, At(1, 9));
    EXPECT_EQ(Round[3]->FPlayTime, At(1, 9, 30));
}

} // namespace
