// The draw commands: a dialog command waits for its dialog's launcher, Delete Draw frees everything its
// draws held on screen, Clear Round Schedule leaves decided matches alone, the Swiss ladder round is
// refused while the draw is not ready for it, round planning checks the days on its own path, and the
// round-robin results give the view back.
#include "tests/views/DrawsViewFixture.h"

#include "dialogs/DialogLaunchers.h"
#include "model/schedule/Schedule.h"
#include "platform/ui/Launchers.h"
#include "views/draws/DrawCommandLaunchers.h"
#include "views/draws/DrawCommands.h"
#include "views/roster/RosterView.h"

#include <QHBoxLayout>

namespace {

// Runs the commands by name through the host's actions, as a menu would. Which draw a command
// works on comes either from the active draw view or from the rows selected in the roster, and
// there is a helper to set up each.
class DrawCommandsTest : public DrawsViewTest {
  protected:
    // True means that the action was found and executed, not that anything changed: a command that
    // was answered with No, or that refused with a message, also returns true. Tests therefore
    // check the effects separately.
    bool Run(const char* name)
    {
        TCommandAction* action = Host->Actions().Find(QLatin1String(name));
        EXPECT_NE(action, nullptr) << name;
        return action && action->Execute();
    }
    // A name without an action counts as disabled here and raises no failure of its own.
    bool Enabled(const char* name) const
    {
        TCommandAction* action = Host->Actions().Find(QLatin1String(name));
        return action && action->isEnabled();
    }
    // The event's draws on screen with the first tab active and the match selected in its view.
    void Select(TEvent* event, TDraw* draw, TMatch* match)
    {
        Views->ShowEvents();
        Choose(event);
        // The view's parent widget is its tab page, so comparing parents finds the tab of this
        // very draw, whatever its place in the row.
        for (int i = 0; i < Pages()->count(); ++i)
            if (ViewOf(draw)->parentWidget() == Pages()->widget(i))
                Pages()->setCurrentIndex(i);
        // A failed ASSERT leaves only this helper, not the test that called it; the failure is
        // still recorded.
        ASSERT_EQ(Draws().GetActiveDrawView(), ViewOf(draw));
        // Null leaves the view without a match chosen by this helper, for commands that work on
        // the draw alone.
        if (match) {
            ASSERT_TRUE(ViewOf(draw)->SelectMatch(match));
        }
    }
    // The roster's draw list of the event, with the rows of the draws selected.
    void SelectRosterDraws(TEvent* event, QList<TDraw*> draws)
    {
        Views->ShowEvents();
        Host->ShowView(viRoster);
        QTreeWidgetItem* node = TEventTrees::FindTreeNodeByData(RosterTree(), event);
        ASSERT_NE(node, nullptr);
        // The event has to be current in the tree before the roster is shown, so that the draw
        // list holds the draws of this event.
        RosterTree()->setCurrentItem(node);
        Views->ShowRoster();
        TOrvaneListview* list = Views->RosterView().lvRosterDraw();
        list->clearSelection();
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (draws.contains(TRosterView::ItemDraw(list->topLevelItem(row)))) {
                list->topLevelItem(row)->setSelected(true);
                // The explicit Select flag moves the current row without dropping the rows
                // selected before it. Without the flag, the selection mode of the list decides,
                // and with several draws only the last might remain. The last matching row ends up
                // as the current one.
                list->setCurrentItem(list->topLevelItem(row), 0, QItemSelectionModel::Select);
            }
    }
};

// Goes through three states: no launcher registered, registered but not yet attached, and
// attached. Only the last one lets the command run.
TEST_F(DrawCommandsTest, ADialogCommandStaysDisabledUntilItsLauncherIsRegistered)
{
    const char* const commands[] = {"DrawClear", "DrawLayout", "DrawCalculate", "DrawScheduleTournament",
                                    "DrawLinks", "DrawExcludePlayers", "actDrawLiveDraw", "DrawMatchNrs"};
    for (const char* name : commands)
        EXPECT_FALSE(Enabled(name)) << name;
    // Commands of the view itself need no dialog; those on the chosen match wait for a chosen cell.
    EXPECT_TRUE(Enabled("DrawDelete"));
    // These two are on before any event or draw exists.
    EXPECT_TRUE(Enabled("DrawRevisedDraw"));
    EXPECT_FALSE(Enabled("DrawClearRoundSchedule"));
    EXPECT_FALSE(Enabled("DrawHighLightMatch"));

    TEvent* event = AddEvent("Singles");
    TDraw* draw = AddDraw(event, "Main");
    Select(event, draw, nullptr);
    QList<TDraw*> cleared;
    // Records the draw it is given, so the test can tell that the command passed on the draw of
    // the active view.
    TScopedLauncher<TDrawClearLauncher> clear(DrawClearLauncherName(), [&](QWidget*, TDraw* d) {
        cleared << d;
        return true;
    });
    int planned = 0;
    // Counts the call and returns true in one expression, as the count is at least 1 after the
    // increment.
    TScopedLauncher<TTournamentDialogLauncher> plan(AutoPlanLauncherName(), [&](QWidget*) { return ++planned > 0; });
    // Registering alone doesn't enable the command; Attach has to look for the launchers again.
    EXPECT_FALSE(Enabled("DrawClear"));
    // A tournament opened later picks the dialogs up.
    Views->DrawCommands().Attach();
    EXPECT_TRUE(Run("DrawClear"));
    EXPECT_EQ(cleared, QList<TDraw*>({draw}));
    EXPECT_TRUE(Run("DrawScheduleTournament"));
    EXPECT_EQ(planned, 1);
    // Judo plans elsewhere.
    T->FSport = spJudo;
    // The command still counts as executed, but the count stays at 1: for this sport the planning
    // dialog isn't opened.
    EXPECT_TRUE(Run("DrawScheduleTournament"));
    EXPECT_EQ(planned, 1);
}

// Gives the draws to be deleted everything that can point at them (tabs, links placed in another
// event's draw, matches on courts) and sets a kept draw beside them with the same. After the
// deletion no pointer to a freed draw or match may remain, while what belongs to the kept draw
// must be untouched.
TEST_F(DrawCommandsTest, DeleteDrawFreesTheTabsLinksAndCourtsOfEverySelectedDraw)
{
    TEvent* event = AddEvent("Singles");
    QList<TDraw*> doomed;
    for (const char* name : {"A", "B", "C"})
        doomed << AddDraw(event, QLatin1String(name), dtElimination, 8, {odMain, vdPlayOff});
    TDraw* kept = AddDraw(event, "Kept");
    TEvent* other = AddEvent("Other");
    TDraw* target = AddDraw(other, "Main");
    // The numbering runs on across the four draws of the event, so no two of their matches share
    // an id.
    int id = 1;
    for (TDraw* draw : {doomed[0], doomed[1], doomed[2], kept})
        for (TMatch* match : *draw->FMatches)
            match->FID = id++;
    QList<TCourt*> courts;
    // The second doomed draw has no court, so courts[0] and courts[1] belong to the first and
    // third draw, and courts[2] to the kept one.
    for (TDraw* draw : {doomed[0], doomed[2], kept}) {
        TCourt* court = T->Courts->Add();
        court->FMatch = RowOfDraw(draw, 3001);
        courts << court;
    }
    for (int i = 0; i < 3; ++i) {
        TLink* link = T->Links->Add();
        link->SetSourceDraw(doomed[i]);
        link->FSourceRanking = 1;
        RowOfDraw(target, 4001 + i)->SetLink(link);
    }
    // Not placed in any line; it must survive because its source draw does.
    TLink* keptLink = T->Links->Add();
    keptLink->SetSourceDraw(kept);
    Views->ShowEvents();
    Choose(event);
    // Seven tabs for four draws: the kept draw has one, as the check after the deletion shows, so
    // the three play-off draws have the other six. Deleting a draw must therefore remove more than
    // one tab.
    ASSERT_EQ(Pages()->count(), 7);

    SelectRosterDraws(event, doomed);
    ScopedPrompter prompts;
    prompts->Answers = {mrYes};
    // Only an increase is checked later, as the setup has already moved the counter by an unknown
    // amount.
    const int before = Host->StatusBarUpdates;
    EXPECT_TRUE(Run("DrawDelete"));
    // A single question covers all the selected rows and names their number.
    EXPECT_EQ(prompts->Messages, QStringList({"Are you sure you want to delete 3 draws?"}));
    EXPECT_EQ(event->FDraws->Count(), 1);
    EXPECT_EQ(event->FDraws->Get(0), kept);
    // An ASSERT, because the next line takes page 0 and would otherwise work on a page that might
    // not exist.
    ASSERT_EQ(Pages()->count(), 1);
    EXPECT_EQ(ViewOf(kept)->parentWidget(), Pages()->widget(0));
    ASSERT_EQ(T->Links->Count(), 1);
    EXPECT_EQ((*T->Links)[0], keptLink);
    // The line itself is still there; only its link has been taken out.
    EXPECT_EQ(RowOfDraw(target, 4001)->FLink, nullptr);
    EXPECT_EQ(courts[0]->FMatch, nullptr);
    EXPECT_EQ(courts[1]->FMatch, nullptr);
    // The court of the kept draw still holds its match, so the courts are cleared by match and not
    // all at once.
    EXPECT_EQ(courts[2]->FMatch, RowOfDraw(kept, 3001));
    EXPECT_EQ(Views->RosterView().lvRosterDraw()->topLevelItemCount(), 1);
    EXPECT_GT(Host->StatusBarUpdates, before);

    // No keeps everything.
    SelectRosterDraws(event, {kept});
    // Replaces the queue of answers, so the Yes used above plays no part here.
    prompts->Answers = {mrNo};
    EXPECT_TRUE(Run("DrawDelete"));
    EXPECT_EQ(event->FDraws->Count(), 1);
}

// Four cells get the same time and court and differ only in what should decide about them: the
// chosen cell, its mirror in the same pairing, a match of the same round with a winner, and a
// match of another round.
TEST_F(DrawCommandsTest, ClearRoundScheduleKeepsDecidedMatchesAndClearsBothCellsOfAPair)
{
    TEvent* event = AddEvent("Singles");
    TDraw* group = AddDraw(event, "Group", dtRoundRobin, 4);
    TMatch* open = RowOfDraw(group, 1002);
    // In a round robin each pairing has two cells, and both carry a time and a court. Clearing
    // just the chosen one would leave the pair in two minds about its schedule.
    TMatch* openMirror = open->GetReverseMatch();
    TMatch* decided = RowOfDraw(group, 3004);
    TMatch* laterRound = RowOfDraw(group, 1003);
    ASSERT_TRUE(open && openMirror && decided && laterRound);
    // Cell 3004 must be a real match, or its untouched schedule would say nothing about decided
    // matches.
    ASSERT_TRUE(decided->IsMatch());
    TCourt* court = T->Courts->Add();
    const TDateTime time = 46000.5;
    for (TMatch* m : {open, openMirror, decided, laterRound}) {
        // Only laterRound gets round 2; the other three are in the round that will be cleared.
        m->FRoundNr = m == laterRound ? 2 : 1;
        m->SetPlayTime(time);
        m->SetCourt(court);
    }
    openMirror->FRoundNr = 1;
    // The winner is the only thing that keeps this match out of the clearing, as its round is the
    // same as that of the chosen match.
    decided->FWinner = wnSide1;
    Select(event, group, open);
    int commits = 0;
    TMatchListType committedAs = mltBatch;
    T->Transaction()->BeginTransaction(); // an outer level shows what the command commits as
    ScopedPrompter prompts;
    prompts->Answers = {mrNo};
    // Answered with No, so the time has to be unchanged and the same command can be run again on
    // the same data.
    EXPECT_TRUE(Run("DrawClearRoundSchedule"));
    EXPECT_EQ(open->FPlayTime, time);
    prompts->Answers = {mrYes};
    EXPECT_TRUE(Run("DrawClearRoundSchedule"));
    // Type and count are read before the outer Commit, while the outer level is still open. The
    // command's own begin and commit have cancelled out by then, which leaves a count of 1.
    committedAs = T->Transaction()->MatchListType;
    commits = T->Transaction()->FUpdateCount;
    T->Transaction()->Commit();
    // One question for each run, the declined one included.
    EXPECT_EQ(prompts->Messages.count("Are you sure you want to clear the schedule for this round?"), 2);
    EXPECT_EQ(committedAs, mltPlanningMakeDraw);
    EXPECT_EQ(commits, 1); // the command's own level is closed
    EXPECT_EQ(open->FPlayTime, 0);
    EXPECT_EQ(open->FCourt, nullptr);
    // The mirror was never selected, so it can only have been reached through its round or its
    // partner cell.
    EXPECT_EQ(openMirror->FPlayTime, 0);
    EXPECT_EQ(openMirror->FCourt, nullptr);
    EXPECT_EQ(decided->FPlayTime, time);
    EXPECT_EQ(decided->FCourt, court);
    EXPECT_EQ(laterRound->FPlayTime, time);
}

// Leads one draw through both refusals and both permitted cases by changing nothing but winners
// and the selected match. The launcher notes the round numbers, so a refusal shows as a message
// with no new number.
TEST_F(DrawCommandsTest, ASwissRoundIsRefusedWithAResultOrAnUnfinishedPreviousRound)
{
    TEvent* event = AddEvent("Singles");
    TDraw* swiss = AddDraw(event, "Swiss", dtRoundRobin, 4);
    // The draw is filled as a round robin and only then becomes a Swiss ladder, so the cells used
    // below are those of a round-robin grid.
    swiss->FDrawType = dtSwissLadder;
    TMatch* round1 = RowOfDraw(swiss, 1002);
    TMatch* round2 = RowOfDraw(swiss, 3004);
    TMatch* round3 = RowOfDraw(swiss, 1003);
    TMatch* round3b = RowOfDraw(swiss, 2004);
    round1->FRoundNr = 1;
    round2->FRoundNr = 2;
    // Round 3 gets two matches, so that a result in the one not selected can be tested.
    round3->FRoundNr = 3;
    round3b->FRoundNr = 3;
    QList<int> generated;
    TScopedLauncher<TSwissLadderRoundLauncher> launcher(SwissLadderRoundLauncherName(),
                                                        [&](QWidget*, TDraw*, int round) {
                                                            generated << round;
                                                            return true;
                                                        });
    Views->DrawCommands().Attach();
    ScopedPrompter prompts;
    const QString previous =
        "In the previous round one or more matches have no results. You cannot generate this round.";
    const QString withResult = "This round has 1 or more matches with a result. You cannot generate this round.";

    // Round 2 has no winner yet, so generating round 3 is refused.
    Select(event, swiss, round3);
    EXPECT_TRUE(Run("DrawGenerateSwissLadder"));
    EXPECT_EQ(prompts->Messages, QStringList({previous}));
    EXPECT_EQ(prompts->Types, std::vector<TMsgDlgType>({TMsgDlgType::mtError}));
    // Round 1 has no previous round, even with round 2 open.
    ASSERT_TRUE(ViewOf(swiss)->SelectMatch(round1));
    EXPECT_TRUE(Run("DrawGenerateSwissLadder"));
    EXPECT_EQ(generated, QList<int>({1}));
    // Round 2 is now complete, which removes the first reason to refuse; the winner in round3b
    // gives the second one.
    round2->FWinner = wnSide2;
    round3b->FWinner = wnSide1;
    ASSERT_TRUE(ViewOf(swiss)->SelectMatch(round3));
    EXPECT_TRUE(Run("DrawGenerateSwissLadder"));
    // The selected match has no result itself. The refusal comes from the other match of round 3,
    // so the whole round is looked at.
    EXPECT_EQ(prompts->Messages.last(), withResult);
    // With this winner gone, round 2 is decided and round 3 empty of results, so the same command
    // now gets through.
    round3b->FWinner = wnNone;
    EXPECT_TRUE(Run("DrawGenerateSwissLadder"));
    EXPECT_EQ(generated, QList<int>({1, 3}));
    // Still the two refusals only: the runs that reached the launcher showed no message.
    EXPECT_EQ(prompts->Messages.size(), 2);
}

// Runs the two planning commands on the same draw to show where they differ: one needs a
// tournament day and takes a single round, the other has no such check and takes the matches of
// all rounds.
TEST_F(DrawCommandsTest, ScheduleRoundChecksTheDaysAndRoundRobinPlansEveryRealMatch)
{
    TEvent* event = AddEvent("Singles");
    TDraw* group = AddDraw(event, "Group", dtRoundRobin, 4);
    TMatch* selected = RowOfDraw(group, 1002);
    // Puts exactly the cells 1002 and 3004 in round 1 and every other cell in round 2, provided
    // both are real matches. The round list must therefore hold 2 matches later on.
    for (TMatch* m : *group->FMatches)
        m->FRoundNr = m->IsMatch() && (m->FPlanning == 1002 || m->FPlanning == 3004) ? 1 : 2;
    // Keeps the count and not the list, so nothing depends on how long the list lives after the
    // launcher has returned.
    struct TCall {
        TMatch* Match;
        int Count;
        int PlanType;
    };
    QList<TCall> calls;
    TScopedLauncher<TPlanRoundLauncher> launcher(PlanRoundLauncherName(),
                                                 [&](QWidget*, TMatch* m, TMatchList* list, int planType) {
                                                     calls << TCall{m, list->Count(), planType};
                                                     return true;
                                                 });
    Views->DrawCommands().Attach();
    Select(event, group, selected);
    ScopedPrompter prompts;
    EXPECT_TRUE(Run("DrawScheduleRound"));
    EXPECT_EQ(prompts->Messages, QStringList({"This tournament does not have any days to schedule matches.\r\n"
                                              "Please check the tournament properties."}));
    // The refusal comes before the dialog, so the launcher hasn't been called.
    EXPECT_TRUE(calls.isEmpty());
    // The round robin's path has no check of the days.
    EXPECT_TRUE(Run("DrawScheduleRoundRobin"));
    // Counts over both rounds and leaves out the cells that aren't matches, as the round-robin
    // command is expected to do.
    int real = 0;
    for (TMatch* m : *group->FMatches)
        real += m->IsMatch() ? 1 : 0;
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].Count, real);
    // The plan type tells the two paths apart: 1 for the whole round robin, 0 for a single round.
    EXPECT_EQ(calls[0].PlanType, 1);
    // One day is enough to get past the check that refused the first run.
    T->TournamentDays->Add();
    EXPECT_TRUE(Run("DrawScheduleRound"));
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[1].Match, selected);
    // The two cells that were given round 1 above, and not the larger number of the round-robin
    // path.
    EXPECT_EQ(calls[1].Count, 2);
    EXPECT_EQ(calls[1].PlanType, 0);
}

// The results dialog borrows the draw view from its tab. The test lets the dialog do its worst,
// taking the view, removing its mouse handler and then throwing, and expects the command to put
// everything back even so.
TEST_F(DrawCommandsTest, RoundRobinResultsGiveTheViewBackToItsTabWithTheWindowsMouseHandler)
{
    TEvent* event = AddEvent("Singles");
    TDraw* group = AddDraw(event, "Group", dtRoundRobin, 4);
    Select(event, group, nullptr);
    // Noted before the command runs, as the page the view has to return to.
    QWidget* sheet = ViewOf(group)->parentWidget();
    QWidget dialog;
    new QHBoxLayout(&dialog);
    TScopedLauncher<TRoundRobinResultsLauncher> launcher(RoundRobinResultsLauncherName(),
                                                         [&dialog](QWidget*, TOrvaneDraw* view) -> bool {
                                                             // Adding the view to the layout of the dialog makes
                                                             // the dialog its parent. If it weren't given back,
                                                             // the view would be destroyed together with the
                                                             // dialog at the end of the test.
                                                             dialog.layout()->addWidget(view);
                                                             view->OnMouseDown = nullptr;
                                                             // Leaves by an exception, so the restoring can't
                                                             // depend on a normal return from the launcher.
                                                             throw std::runtime_error("failed");
                                                         });
    Views->DrawCommands().Attach();
    // Calls the method directly and not through the action, so the exception arrives here without
    // passing through the action's own handling.
    EXPECT_THROW(Views->DrawCommands().RoundRobinResults(), std::runtime_error);
    EXPECT_EQ(ViewOf(group)->parentWidget(), sheet);
    EXPECT_TRUE(bool(ViewOf(group)->OnMouseDown));
    EXPECT_EQ(Draws().GetActiveDrawView(), ViewOf(group));
    // A right click opens the draw popup again.
    const int popups = Host->PopupsShown;
    // Calls the restored handler by hand. A handler that is set but does something else would pass
    // the check above and fail here.
    ViewOf(group)->OnMouseDown(ViewOf(group), Qt::RightButton, {}, 0, 0);
    EXPECT_EQ(Host->PopupsShown, popups + 1);
}

} // namespace

namespace {

// Follows the row selected in the roster through the commands that open a dialog for it, and ends
// with the one case in which Add Draw refuses to open the wizard.
TEST_F(DrawCommandsTest, DrawPropertiesReopensTheRowOfItsDrawAndAddDrawOpensTheWizard)
{
    TEvent* event = AddEvent("Singles");
    TDraw* first = AddDraw(event, "A");
    TDraw* second = AddDraw(event, "B");
    QList<TDraw*> edited;
    // Renames whichever draw it gets, so after both runs the two draws have the same name. The row
    // must therefore be recognised by its draw; the text only shows that the list was filled
    // again.
    TScopedLauncher<TDrawPropertiesLauncher> properties(DrawPropertiesLauncherName(),
                                                        [&](QWidget*, TDraw* d, bool& consolationChanged) {
                                                            edited << d;
                                                            consolationChanged = false;
                                                            d->FName = "A renamed";
                                                            return true;
                                                        });
    QList<TEvent*> wizards;
    TScopedLauncher<TDrawWizardLauncher> wizard(DrawWizardLauncherName(), [&](QWidget*, TEvent* e) {
        wizards << e;
        return true;
    });
    Views->DrawCommands().Attach();
    // Starts with the second row, so a command that always took the first draw would fail.
    SelectRosterDraws(event, {second});
    TOrvaneListview* list = Views->RosterView().lvRosterDraw();
    EXPECT_TRUE(Run("DrawProperties"));
    EXPECT_EQ(edited, QList<TDraw*>({second}));
    SelectRosterDraws(event, {first});
    EXPECT_TRUE(Run("DrawProperties"));
    EXPECT_EQ(edited.last(), first);
    // The list is refilled, and the edited draw's row is current and selected again.
    ASSERT_NE(list->currentItem(), nullptr);
    // Compares the draw behind the row and not the row object, as refilling the list may replace
    // its items.
    EXPECT_EQ(TRosterView::ItemDraw(list->currentItem()), first);
    EXPECT_TRUE(list->currentItem()->isSelected());
    EXPECT_EQ(list->currentItem()->text(1), "A renamed");

    // Scoring Format edits the stage of the chosen draw.
    QList<TStage*> stages;
    // Returns false, as a cancelled dialog would; the stage it was given has been noted by then.
    TScopedLauncher<bool(TStage*)> stageDialog(QStringLiteral("Stage Properties"), [&stages](TStage* stage) {
        stages << stage;
        return false;
    });
    // This launcher was registered after the first Attach, so the commands have to look for their
    // dialogs once more.
    Views->DrawCommands().Attach();
    EXPECT_TRUE(Run("actDrawScoringFormat"));
    EXPECT_EQ(stages, QList<TStage*>({first->FStage}));

    EXPECT_TRUE(Run("DrawAdd"));
    EXPECT_EQ(wizards, QList<TEvent*>({event}));
    // Opening the wizard must not take the user away from the roster.
    EXPECT_EQ(Host->ActiveView(), viRoster);
    // A rating entry event of organisation 104 is split by its rating sections instead.
    T->FOrganization = 104;
    // Together with the organisation set just above, this value marks the event as one that has to
    // be split another way.
    event->FSubGrading = 105;
    ScopedPrompter prompts;
    EXPECT_TRUE(Run("DrawAdd"));
    // Still the one call from before, so the message came in place of the wizard.
    EXPECT_EQ(wizards.size(), 1);
    EXPECT_EQ(prompts->Messages, QStringList({"Dit is een rating (inschrijf)onderdeel.\r\nGebruik menu optie [schema - "
                                              "rating secties] om dit onderdeel te splitsen."}));
}

// Selects a match with both sides filled and checks that the command hands that match to the
// dialog registered for entering results.
TEST_F(DrawCommandsTest, MatchPropertiesOfTheDrawViewEndsInResultEntry)
{
    TEvent* event = AddEvent("Singles");
    TDraw* draw = AddDraw(event, "Main");
    RowOfDraw(draw, 4001)->SetEntry(AddEntry(event, AddPlayer("Adams", "Al")));
    RowOfDraw(draw, 4002)->SetEntry(AddEntry(event, AddPlayer("Brown", "Bo")));
    TMatch* match = RowOfDraw(draw, 3001);
    Select(event, draw, match);
    QList<TMatch*> opened;
    // Unlike the dialogs in the tests above, this one needs no Attach after it is registered: the
    // command runs at once.
    TScopedLauncher<bool(QWidget*, TMatch*, const TLiveScoreResult*)> dialog(
        QStringLiteral("MatchProperties"), [&opened](QWidget*, TMatch* m, const TLiveScoreResult*) {
            opened << m;
            return false;
        });
    EXPECT_TRUE(Run("DrawMatchProperties"));
    EXPECT_EQ(opened, QList<TMatch*>({match}));
}

} // namespace
