/*
 * Connects the draw commands of the window's action manager to the code that runs them. Attach
 * binds each name to a handler, leaving out those whose dialog has no registered launcher, and the
 * destructor unbinds what was bound. The handlers look up the active draw view, the roster
 * selection or the global tournament at the moment they run, since these change between calls.
 * They then open a dialog through the launcher registry or change the model directly, and finally
 * refresh the roster or repaint the view where the result shows.
 */
#include "views/draws/DrawCommands.h"

#include "controls/OrvaneDraw.h"
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "model/schedule/PlanningBatch.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "views/EventTrees.h"
#include "views/MainViews.h"
#include "views/ViewHost.h"
#include "views/ViewIds.h"
#include "views/draws/DrawCommandLaunchers.h"
#include "views/draws/DrawExport.h"
#include "views/draws/DrawsView.h"
#include "views/matches/MatchesView.h"
#include "views/results/ResultEntry.h"
#include "views/roster/RosterView.h"

#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QTabWidget>
#include <QTreeWidget>
#include <memory>

namespace {

// The hourglass for one draw's deletion or one schedule clear, restored also when the step throws.
class THourglass {
  public:
    THourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~THourglass() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, so each push needs exactly one pop; a copy would pop
    // twice.
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;
};

// Setup's stage dialog, registered by the window under this name.
using TStagePropertiesLauncher = bool(TStage*);
const QString StagePropertiesLauncherName = QStringLiteral("Stage Properties");

} // namespace

// The host must outlive this object, because the destructor still detaches the handlers through
// it.
TDrawCommands::TDrawCommands(TViewHost& host, TMainViews& views, TResultEntry& results)
    : FHost(host), FViews(views), FResults(results)
{
    Attach();
    // No cell is chosen yet: the commands on the chosen match start unavailable.
    FViews.DrawsView().UpdateDrawActions(nullptr);
}

TDrawCommands::~TDrawCommands()
{
    // The handlers capture this, so none may stay attached after the object is gone. Only names
    // that were attached here are detached.
    for (const QString& name : FAttached)
        FHost.Actions().Detach(name);
}

QWidget* TDrawCommands::Parent() const
{
    // Asked for at each launch rather than stored, so a dialog gets the main form of that moment.
    return MainForm();
}

TOrvaneDraw* TDrawCommands::ActiveView() const
{
    // Null when no draw view is active, so callers check before they use it.
    return FViews.GetActiveDrawView();
}

TDraw* TDrawCommands::ActiveDraw() const
{
    TOrvaneDraw* view = ActiveView();
    return view ? view->FDraw : nullptr;
}

// The event chosen in the roster's tree, which need not be the event of the draw on show.
TEvent* TDrawCommands::RosterEvent() const
{
    return TEventTrees::GetSelectedEvent(FViews.EventTrees().RosterTree());
}

void TDrawCommands::Repaint(TOrvaneDraw* view) const
{
    // The view paints in its viewport, so that is what must be updated. update() only queues the
    // repaint, and a null view is accepted so that callers can pass ActiveView() unchecked.
    if (view)
        view->viewport()->update();
}

// Binds one command at most once. An empty launcher name means that the command needs no dialog; a
// name that is not registered leaves the command unattached. Because names already attached are
// skipped, Attach can run again after more launchers have been registered and picks up just the
// new ones.
void TDrawCommands::AttachCommand(const char* name, const QString& launcher, std::function<void()> handler)
{
    const QString command = QLatin1String(name);
    if (FAttached.contains(command) || (!launcher.isEmpty() && !Launchers().Has(launcher)))
        return;
    TActionManager& actions = FHost.Actions();
    // The host may lack the command: the standalone host registers DrawSchedule, for one, but not
    // DrawExportExcel.
    if (!actions.Find(command))
        actions.Add(command, QStringLiteral("Draw"));
    // Recorded only when Attach succeeded, since this list decides what the destructor detaches.
    if (actions.Attach(command, std::move(handler)))
        FAttached << command;
}

void TDrawCommands::Attach()
{
    // The commands on the active view's selected match.
    const auto forward = [this](const char* name, void (TOrvaneDraw::*command)()) {
        // The member pointer is captured by value, but the view is looked up when the command
        // runs, so the command follows the user from sheet to sheet. Without a view it does
        // nothing.
        AttachCommand(name, QString(), [this, command] {
            if (TOrvaneDraw* view = ActiveView())
                (view->*command)();
        });
    };
    forward("DrawSchedule", &TOrvaneDraw::PlanMatch);
    forward("DrawMatchProperties", &TOrvaneDraw::MatchProperties);
    forward("DrawChangePartner", &TOrvaneDraw::ReplacePartner);
    forward("DrawShowMatch", &TOrvaneDraw::ShowMatch);
    forward("DrawClearMatch", &TOrvaneDraw::ClearMatch);
    forward("DrawDeleteEntry", &TOrvaneDraw::DeleteEntry);
    forward("DrawEntryProperties", &TOrvaneDraw::EntryProperties);
    // A draw-wide command: without a draw sheet on show it says so rather than do nothing.
    AttachCommand("DrawForwardByes", QString(), [this] {
        TOrvaneDraw* view = ActiveView();
        if (!view || !view->FDraw) {
            ShowError(QStringLiteral("Please select a draw"));
            return;
        }
        TDraw* draw = view->FDraw;
        // A draw without a bye to forward would look the same afterwards: the user is told why.
        if (draw->IsRoundRobin()) {
            ShowInformation(QStringLiteral("%1 is a round robin: byes are forwarded in knock-out draws only.")
                                .arg(draw->FullDrawName()));
            return;
        }
        // Counts the matches that have a winner. ForwardByes reports nothing that is used here, so
        // an equal count before and after, say 4 and 4, is taken as nothing forwarded.
        const auto decided = [draw] {
            int count = 0;
            for (const TMatch* match : *draw->FMatches)
                count += match->FWinner != wnNone ? 1 : 0;
            return count;
        };
        const int before = decided();
        view->ForwardByes();
        if (decided() == before)
            ShowInformation(QStringLiteral("%1 has no byes to forward.").arg(draw->FullDrawName()));
    });
    AttachCommand("DrawSelectEntry", QString(), [this] {
        if (TOrvaneDraw* view = ActiveView()) {
            // A consolation view picks its entries through a selection of its own.
            if (view->FDrawSubType == vdConsolation)
                view->SelectConsolationEntry();
            else
                view->SelectEntry();
        }
    });

    // The dialogs over the whole tournament.
    const auto tournamentDialog = [this](const char* name, const QString& launcher, std::function<void()> after) {
        // launcher and after are copied into the handler because the parameters are gone by the
        // time the command runs. The dialog's result is not used: after runs following Cancel too,
        // and a nullptr passed for it becomes an empty function that is skipped.
        AttachCommand(name, launcher, [this, launcher, after] {
            Launch<TTournamentDialogLauncher>(launcher, Parent());
            if (after)
                after();
        });
    };
    tournamentDialog("DrawMatchNrs", MatchNumbersLauncherName(), nullptr);
    tournamentDialog("DrawSchedulePerDay", PlanMultiRoundLauncherName(), nullptr);
    tournamentDialog("DrawValidateSchedule", ScheduleValidationLauncherName(), nullptr);
    tournamentDialog("DrawCheckConflicts", ConflictsLauncherName(), nullptr);
    tournamentDialog("DrawCheckRestTime", PlayerRestTimeLauncherName(), nullptr);
    tournamentDialog("DrawConflictSingleDouble", ConflictSingleDoubleLauncherName(), nullptr);
    tournamentDialog("DrawUrgentMatches", MatchPrioritiesLauncherName(), nullptr);
    tournamentDialog("DrawLocation", DrawLocationLauncherName(), nullptr);
    tournamentDialog("DrawRatingSections", RatingSectionsLauncherName(), [this] { FViews.ShowEvents(); });
    // The view is looked up after the dialog has closed, not when the command was attached.
    tournamentDialog("DrawFixtures", FixturesLauncherName(), [this] { Repaint(ActiveView()); });
    AttachCommand("DrawScheduleTournament", AutoPlanLauncherName(), [this] {
        // Judo plans in its own frame.
        if (::Tournament && ::Tournament->FSport == spJudo)
            return;
        Launch<TTournamentDialogLauncher>(AutoPlanLauncherName(), Parent());
        // Repaints the draw views anywhere inside the current sheet, not just the active one, as
        // the planning may have touched matches in several of them.
        if (QTabWidget* pages = FViews.DrawsView().pgDraw(); pages && pages->currentWidget())
            for (TOrvaneDraw* view : pages->currentWidget()->findChildren<TOrvaneDraw*>())
                Repaint(view);
    });
    AttachCommand("actDrawMakeAllDraws", MakeAllDrawsLauncherName(), [this] {
        // Both views are shown again whatever the dialog returned, with the draws last.
        Launch<TMakeAllDrawsLauncher>(MakeAllDrawsLauncherName(), Parent());
        FViews.ShowRoster();
        FViews.ShowDraws();
    });
    AttachCommand("DrawCalculate", DrawCalculationLauncherName(), [this] {
        Launch<TDrawCalculationLauncher>(DrawCalculationLauncherName(), Parent());
        FViews.ShowRoster();
    });
    AttachCommand("DrawExcludePlayers", EntryExcludeLauncherName(), [this] {
        TEvent* event = RosterEvent();
        if (!event) {
            // No open tournament is treated like one without events; only when there are events is
            // the user asked to select one.
            ShowInformation(!::Tournament || ::Tournament->Events->Count() == 0
                                ? QStringLiteral("The tournament has no events, so there are no players to exclude.")
                                : QStringLiteral("Please select an event in the Roster view."));
            return;
        }
        Launch<TEntryExcludeLauncher>(EntryExcludeLauncherName(), Parent(), event);
        FViews.RefreshStageEntryLists();
    });
    AttachCommand("actDrawLiveDraw", LiveDrawLauncherName(),
                  [this] { Launch<TLiveDrawLauncher>(LiveDrawLauncherName(), Parent()); });

    // The dialogs on the active view's draw.
    const auto drawDialog = [this](const char* name, const QString& launcher) {
        // Serves two dialogs through one launcher type. This works because TDrawClearLauncher and
        // TDrawLayoutLauncher are the same signature; if either changes, the two commands need
        // separate handlers.
        AttachCommand(name, launcher, [this, launcher] {
            TOrvaneDraw* view = ActiveView();
            Launch<TDrawClearLauncher>(launcher, Parent(), view ? view->FDraw : nullptr);
            Repaint(view);
        });
    };
    drawDialog("DrawClear", DrawClearLauncherName());
    drawDialog("DrawLayout", DrawLayoutLauncherName());
    AttachCommand("DrawLinks", DrawLinksLauncherName(), [this] {
        TOrvaneDraw* view = ActiveView();
        // The draw only preselects, so the dialog opens without one as well.
        Launch<TDrawLinksLauncher>(DrawLinksLauncherName(), Parent(), view ? view->FDraw : nullptr);
        FViews.ShowEntries();
        Repaint(view);
    });
    AttachCommand("DrawLinksThis", DrawLinksLauncherName(),
                  [this] { Launch<TDrawLinksLauncher>(DrawLinksLauncherName(), Parent(), ActiveDraw()); });
    // Both commands open the standings of the active draw, or of none; ShowStandingsForDraw gets
    // null in that case.
    for (const char* name : {"DrawStandings", "DrawStandingsThis"})
        AttachCommand(name, StandingsLauncherName(), [this] { FResults.ShowStandingsForDraw(ActiveDraw()); });

    // The roster's draw list.
    AttachCommand("DrawAdd", DrawWizardLauncherName(), [this] { AddDraw(); });
    AttachCommand("DrawDelete", QString(), [this] { DeleteDraws(); });
    AttachCommand("DrawProperties", DrawPropertiesLauncherName(), [this] { DrawPropertiesExecute(); });
    AttachCommand("actDrawScoringFormat", StagePropertiesLauncherName, [this] {
        TDraw* draw = SelectedRosterDraw();
        if (!draw || !draw->FStage) {
            ShowError(QStringLiteral("Please select a draw"));
            return;
        }
        const auto* launcher = Launchers().Find<TStagePropertiesLauncher>(StagePropertiesLauncherName);
        // The roster is shown again only after OK, unlike in most handlers here that open a
        // dialog.
        if (launcher && (*launcher)(draw->FStage))
            FViews.ShowRoster();
    });

    // The active view's draw and match.
    AttachCommand("DrawRevisedDraw", QString(), [this] {
        TDraw* draw = ActiveDraw();
        if (!draw) {
            ShowError(QStringLiteral("Please select a draw"));
            return;
        }
        // A toggle: running the command twice restores the draw's earlier state. Each run is saved
        // at once.
        draw->FRevised = !draw->FRevised;
        draw->Save();
    });
    AttachCommand("DrawHighLightMatch", QString(), [this] {
        TOrvaneDraw* view = ActiveView();
        TMatch* match = view ? view->SelectedMatch() : nullptr;
        if (!match)
            return;
        // In a round robin the selected cell can be the mirror of the real match. The current
        // highlight is then read from the reverse match, so that the toggle starts from the stored
        // value.
        TMatch* stored = match;
        if (match->FDraw && match->FDraw->FDrawType == dtRoundRobin && !match->IsMatch())
            if (TMatch* reverse = match->GetReverseMatch())
                stored = reverse;
        // Any colour counts as highlighted: 0 becomes 1, while 1 or 4 becomes 0.
        FViews.DrawsView().SetDrawMatchHighlight(stored->FHighlight == 0 ? 1 : 0);
    });
    AttachCommand("DrawScheduleRound", PlanRoundLauncherName(), [this] { ScheduleRound(false); });
    AttachCommand("DrawScheduleRoundRobin", PlanRoundLauncherName(), [this] { ScheduleRound(true); });
    AttachCommand("DrawClearRoundSchedule", QString(), [this] { ClearRoundSchedule(); });
    AttachCommand("DrawGenerateSwissLadder", SwissLadderRoundLauncherName(), [this] { GenerateSwissLadder(); });
    AttachCommand("DrawExportExcel", QString(), [this] { ExportDrawsToExcel(Parent()); });
    AttachCommand("actDrawRoundRobinResults", RoundRobinResultsLauncherName(), [this] { RoundRobinResults(); });
}

void TDrawCommands::AddDraw()
{
    // The roster and its last tab are brought up before the event is read, so when the error
    // appears the user is already where an event can be selected.
    FHost.ShowView(viRoster);
    if (QTabWidget* pages = FViews.RosterView().PageControl4())
        pages->setCurrentIndex(pages->count() - 1);
    TEvent* event = RosterEvent();
    if (!event) {
        // The command is enabled without a selection: it says what it needs.
        ShowError(QStringLiteral("Please select an event"));
        return;
    }
    // Such an event gets no draw here; the message sends the user to the menu option that splits
    // it. An event that has a parent event passes this check.
    if (::Tournament && ::Tournament->FOrganization == 104 && event->FSubGrading == 105 && !event->FParentEvent) {
        ShowInformation(QStringLiteral("Dit is een rating (inschrijf)onderdeel.\r\nGebruik menu optie [schema - rating "
                                       "secties] om dit onderdeel te splitsen."));
        return;
    }
    Launch<TDrawWizardLauncher>(DrawWizardLauncherName(), Parent(), event);
    // Sorting and refreshing follow also when the wizard was cancelled, because its result is not
    // looked at.
    event->FDraws->Sort();
    FViews.ShowEntries();
    FViews.ShowRoster();
}

// Deletes the selected draws of the roster's list after one question for the whole selection. For
// each draw, whatever refers to it goes first (sheets, links, courts), then the draw, then its
// row. Each way out updates the status bar.
void TDrawCommands::DeleteDraws()
{
    TOrvaneListview* list = FViews.RosterView().lvRosterDraw();
    if (QTabWidget* pages = FViews.RosterView().PageControl4())
        pages->setCurrentIndex(pages->count() - 1);
    if (!list) {
        FHost.UpdateStatusBar();
        return;
    }
    const int selected = int(list->selectedItems().size());
    // A question about deleting no draws would only puzzle: the user is told what to choose.
    if (selected == 0) {
        ShowInformation(list->topLevelItemCount() == 0
                            ? QStringLiteral("There are no draws to delete: the draw list of the Roster view is empty.")
                            : QStringLiteral("Please select the draws to delete in the draw list of the Roster view."));
        FHost.UpdateStatusBar();
        return;
    }
    if (MessageDlg(QStringLiteral("Are you sure you want to delete %1 draws?").arg(selected),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes) {
        TTournament* t = ::Tournament;
        QTabWidget* drawPages = FViews.DrawsView().pgDraw();
        // Runs from the bottom up because deleting an item removes its row: after row 3 of 5 is
        // gone, rows 0 to 2 still have their numbers.
        for (int row = list->topLevelItemCount() - 1; row >= 0; --row) {
            QTreeWidgetItem* item = list->topLevelItem(row);
            TDraw* draw = item->isSelected() ? TRosterView::ItemDraw(item) : nullptr;
            if (!draw)
                continue;
            THourglass hourglass;
            // The views are the draw's and go with it: their sheets must not keep them.
            for (int v = int(draw->FOrvaneDraws.size()) - 1; v >= 0; --v) {
                auto* view = static_cast<TOrvaneDraw*>(draw->FOrvaneDraws[size_t(v)].get());
                QWidget* sheet = view ? view->parentWidget() : nullptr;
                // A view that does not sit directly on a sheet of the draws view has no tab to
                // remove and is left to the draw.
                if (!sheet || !drawPages || drawPages->indexOf(sheet) < 0)
                    continue;
                // A Qt parent deletes its children, so the view must leave the sheet before the
                // sheet is deleted; otherwise it would be destroyed here and again by the draw
                // that owns it.
                view->setParent(nullptr);
                // removeTab only takes the sheet out of the tab widget without deleting it, hence
                // the delete that follows.
                drawPages->removeTab(drawPages->indexOf(sheet));
                delete sheet;
            }
            if (t)
                for (int l = t->Links->Count() - 1; l >= 0; --l)
                    if (TLink* link = (*t->Links)[l]; link->FSourceDraw == draw)
                        link->Delete();
            if (t && t->Courts)
                for (TMatch* match : *draw->FMatches)
                    if (TCourt* court = t->Courts->FindMatch(match->FID)) {
                        // The court must let go of the match before the draw is deleted, or it
                        // would point at a match that is gone. It is saved so that the stored
                        // court agrees.
                        court->FMatch = nullptr;
                        court->Save();
                        if (FViews.MatchesView().Courts().OnOverviewChanged)
                            FViews.MatchesView().Courts().OnOverviewChanged();
                    }
            // Comes after the steps above, which still read the draw's views and matches.
            draw->Delete();
            delete item;
        }
        // The tree may have moved its current item while rows were deleted; selecting it gives the
        // next command a row to work on.
        if (QTreeWidgetItem* focused = list->currentItem())
            focused->setSelected(true);
    }
    FHost.UpdateStatusBar();
}

// Prefers the current row, but only while it is selected: a row can stay current after the user
// has deselected it. Otherwise the first selected row counts.
TDraw* TDrawCommands::SelectedRosterDraw() const
{
    TOrvaneListview* list = FViews.RosterView().lvRosterDraw();
    QTreeWidgetItem* item = list ? list->currentItem() : nullptr;
    if (list && (!item || !item->isSelected())) {
        const QList<QTreeWidgetItem*> selected = list->selectedItems();
        item = selected.isEmpty() ? nullptr : selected.first();
    }
    return TRosterView::ItemDraw(item);
}

void TDrawCommands::DrawPropertiesExecute()
{
    TOrvaneListview* list = FViews.RosterView().lvRosterDraw();
    // On the Draws view the draw on show is the one meant, whatever the roster's list holds.
    TDraw* draw = FHost.ActiveView() == viDraws && ActiveDraw() ? ActiveDraw() : SelectedRosterDraw();
    if (!draw) {
        ShowError(QStringLiteral("Please select a draw"));
        return;
    }
    bool consolationChanged = false;
    // False when the dialog is not registered as well as when it was cancelled. The dialog reports
    // a changed consolation through the reference parameter.
    const bool ok = Launchers().Find<TDrawPropertiesLauncher>(DrawPropertiesLauncherName()) &&
                    (*Launchers().Find<TDrawPropertiesLauncher>(DrawPropertiesLauncherName()))(Parent(), draw,
                                                                                           consolationChanged);
    TTournament* t = draw->GetTournament();
    if (ok && t) {
        if (DM)
            DM->LoadDraw(draw);
        // Results that were already entered must send their losers into the new consolation. With
        // ctNone there is nowhere to send them.
        if (consolationChanged && draw->FConsolation > ctNone) {
            for (TMatch* match : *draw->FMatches)
                if (match->IsMatch() && match->FWinner > wnNone && match->FLoserTo && !match->IsConsolation())
                    match->ProcessWinner();
            // Second pass, for losers that feed in from a later match: it takes a decided match
            // whose first source still has an empty loser's place. It must follow the first pass,
            // which can fill such places.
            for (TMatch* match : *draw->FMatches)
                if (match->IsMatch() && match->FWinner > wnNone && match->FSource1 && match->FSource1->FLoserTo &&
                    !match->FSource1->FLoserTo->FEntry)
                    match->ProcessWinner();
        }
        // Runs after the winners have been processed, so that classification, ranking and
        // structure reflect the final results; it is done after each OK, also when the consolation
        // did not change.
        t->ClassifyMatches(draw->FMatches.get());
        draw->CalculateRanking();
        draw->UpdateDrawStructure();
    }
    // The draw is in two lists, its event's and its stage's, and both are sorted even after
    // Cancel.
    if (draw->FEvent)
        draw->FEvent->FDraws->Sort();
    if (draw->FStage)
        draw->FStage->FDrawList->Sort();
    FViews.ShowRoster();
    // The row is found again by its draw, so no item pointer from before ShowRoster is used; the
    // user's selection returns to the draw just edited.
    if (list)
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (QTreeWidgetItem* again = list->topLevelItem(row); TRosterView::ItemDraw(again) == draw) {
                list->setCurrentItem(again);
                again->setSelected(true);
                list->scrollToItem(again);
                break;
            }
}

// Gathers the matches to plan and hands them to the planning dialog: with roundRobin, the draw's
// real matches as plan type 1; otherwise the matches of the selected match's round as plan type 0.
void TDrawCommands::ScheduleRound(bool roundRobin)
{
    TTournament* t = ::Tournament;
    // Only round planning checks for tournament days here; the round robin path opens the dialog
    // without this check.
    if (!roundRobin && t && t->TournamentDays->Count() == 0) {
        ShowInformation(QStringLiteral("This tournament does not have any days to schedule matches.\r\n"
                                       "Please check the tournament properties."));
        return;
    }
    TOrvaneDraw* view = ActiveView();
    TMatch* match = view ? view->SelectedMatch() : nullptr;
    if (!match)
        return;
    // The list belongs to this function and is gone when it returns, so the launcher must not keep
    // the pointer.
    auto matches = std::make_unique<TMatchList>();
    if (roundRobin) {
        if (match->FDraw)
            for (TMatch* m : *match->FDraw->FMatches)
                if (m->IsMatch())
                    matches->Add(m);
        matches->SortEventRound();
    } else {
        match->MatchesInSameRound(matches.get(), false);
    }
    Launch<TPlanRoundLauncher>(PlanRoundLauncherName(), Parent(), match, matches.get(), roundRobin ? 1 : 0);
    Repaint(view);
}

// Takes the play time and court from the undecided matches of the selected match's round, after
// asking. Only the schedule is cleared; the matches stay.
void TDrawCommands::ClearRoundSchedule()
{
    TOrvaneDraw* view = ActiveView();
    TMatch* selected = view ? view->SelectedMatch() : nullptr;
    if (!selected)
        return;
    if (MessageDlg(QStringLiteral("Are you sure you want to clear the schedule for this round?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    TTournament* t = selected->GetTournament();
    {
        // The inner block ends the hourglass before the view is repainted.
        THourglass hourglass;
        RunInPlanningBatch(t, [selected] {
            auto matches = std::make_unique<TMatchList>();
            selected->MatchesInSameRound(matches.get(), false);
            for (TMatch* match : *matches) {
                // A match with a winner keeps its time and court.
                if (match->FWinner != wnNone)
                    continue;
                // A match may have a mirrored counterpart that carries its own time and court.
                // Both are cleared and saved, or the two would disagree; the null check covers a
                // match without one.
                for (TMatch* side : {match, match->GetReverseMatch()}) {
                    if (!side)
                        continue;
                    side->SetPlayTime(0);
                    side->SetCourt(nullptr);
                    side->Save();
                }
            }
            // One status update after the loop is enough, with the event taken from the first
            // match of the round.
            if (matches->Count() > 0 && (*matches)[0]->FDraw && (*matches)[0]->FDraw->FEvent)
                (*matches)[0]->FDraw->FEvent->UpdateStatus();
        });
    }
    Repaint(view);
}

// Generates the round of the selected match, but only when that round has no result yet and the
// round before it is complete.
void TDrawCommands::GenerateSwissLadder()
{
    TOrvaneDraw* view = ActiveView();
    TMatch* selected = view ? view->SelectedMatch() : nullptr;
    TDraw* draw = selected ? selected->FDraw : nullptr;
    if (!draw)
        return;
    const int round = selected->FRoundNr;
    // One decided match is enough to refuse, since a new pairing would no longer fit its result.
    for (TMatch* match : *draw->FMatches)
        if (match->FRoundNr == round && match->FWinner != wnNone) {
            ShowError(QStringLiteral("This round has 1 or more matches with a result. You cannot generate this round."));
            return;
        }
    // Round 1 has no predecessor to check; for round 3, round 2 must be completed.
    if (round > 1 && !draw->IsRoundCompleted(round - 1)) {
        ShowError(QStringLiteral(
            "In the previous round one or more matches have no results. You cannot generate this round."));
        return;
    }
    FResults.GenerateSwissLadderRound(draw, round);
    Repaint(view);
}

void TDrawCommands::RoundRobinResults()
{
    TOrvaneDraw* view = ActiveView();
    if (!view)
        return;
    // A QPointer turns null if the sheet is destroyed while the dialog is open, and the give-back
    // below then skips it.
    QPointer<QWidget> parent = view->parentWidget();
    // The dialog takes the view in; it goes back to its sheet with the window's mouse handler on every exit.
    struct TGiveBack {
        TOrvaneDraw* View;
        QPointer<QWidget> Parent;
        TMainViews& Views;
        // Runs when the function is left, also by an exception from the launcher. Without the
        // sheet the view is not moved, but its handler is still restored.
        ~TGiveBack()
        {
            if (Parent) {
                View->setParent(Parent);
                if (Parent->layout())
                    Parent->layout()->addWidget(View);
                // Qt hides a widget when its parent changes, so it has to be shown again.
                View->show();
            }
            // Puts the shared handler back in case the dialog installed its own.
            View->OnMouseDown = Views.DrawViewParts().OnMouseDown;
            View->viewport()->update();
        }
    } giveBack{view, parent, FViews};
    // giveBack is declared before this call, so the view returns to its sheet only after the
    // dialog has closed.
    Launch<TRoundRobinResultsLauncher>(RoundRobinResultsLauncherName(), Parent(), view);
}
