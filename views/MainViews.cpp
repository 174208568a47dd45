// The views of the main window's pages and the operations other parts reach through them.
#include "views/MainViews.h"

#include "controls/FlagPictures.h"
#include "model/OrvaneTournament.h"
#include "views/EventTrees.h"
#include "views/ViewHost.h"
#include "views/ViewIds.h"
#include "platform/ui/ActionManager.h"
#include "views/draws/DrawsView.h"
#include "views/roster/RosterView.h"
#include "views/roster/RosterEntryCommands.h"
#include "views/roster/RosterEntryLists.h"
#include "views/players/PlayersView.h"
#include "views/prizemoney/PrizeMoneyView.h"
#include "views/matches/MatchesView.h"
// ==== Result entry and draw commands ====
#include "views/draws/DrawCommands.h"
#include "views/results/ResultEntry.h"
// ==== Notes, messages and judo views ====
#include "views/judo/JudoViews.h"
#include "views/messages/MessagesView.h"
#include "views/messages/PlayerMessages.h"
#include "views/notes/NotesView.h"
// ==== The order-of-play view ====
#include "views/oop/OrderOfPlayView.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPointer>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {
TMainViews* TheMainViews = nullptr;
} // namespace

TMainViews* MainViews()
{
    return TheMainViews;
}

void SetMainViews(TMainViews* views)
{
    TheMainViews = views;
}

TMainViews::TMainViews(TViewHost& host)
    : FHost(host), FEventTrees(std::make_unique<TEventTrees>(host)),
      FDrawsView(std::make_unique<TDrawsView>(host, *FEventTrees, FTVHooks)),
      FRosterView(std::make_unique<TRosterView>(host, *FEventTrees))
{
    // ==== Players view ====
    FPlayersView = std::make_unique<TPlayersView>(host, *FDrawsView);
    // "Find In Roster" and "Show In Roster" end in the roster.
    FPlayersView->SetOnShowPlayerInEntryList(
        [this](TStageEntry* stageEntry) { ShowPlayerInEntryList(stageEntry ? stageEntry->FEntry : nullptr, stageEntry); });
    if (TCommandAction* action = host.Actions().Find(QStringLiteral("actPlayerPrizeMoney")))
        action->SetAvailable(TPrizeMoneyView::PrizeMoneyCommandAvailable());
    DeferView(dvPrizeMoney, {viPrizeMoney}, {QStringLiteral("actPlayerPrizeMoney")});
    // ==== end Players view ====
    // ==== The matches view ====
    FMatchesView = std::make_unique<TMatchesView>(host, FTVHooks);
    // ==== Roster entry commands ====
    FRosterEntryCommands = std::make_unique<TRosterEntryCommands>(host, *this);
    FRosterEntryLists = std::make_unique<TRosterEntryLists>(host, *this);
    // Sign-in, status changes and deletes change the counts of the summary below the lists.
    FRosterEntryCommands->SetOnShowEntrySummary([this] { ShowEntrySummary(); });
    // ==== end Roster entry commands ====
    // ==== Result entry and draw commands ====
    FResultEntry = std::make_unique<TResultEntry>(host, *this, FTVHooks);
    FDrawCommands = std::make_unique<TDrawCommands>(host, *this, *FResultEntry);
    // ==== Notes, messages and judo views ====
    FNotesView = std::make_unique<TNotesView>(host, *FPlayersView);
    FMessagesView = std::make_unique<TMessagesView>(host, *FPlayersView);
    FPlayerMessages = std::make_unique<TPlayerMessages>(host, *FPlayersView, *FMessagesView);
    for (const QString& name : TJudoViews::DayPageCommandNames())
        if (TCommandAction* action = host.Actions().Find(name))
            action->SetAvailable(false);
    DeferView(dvJudo, {viMatSchedule, viWeighIn}, TJudoViews::CommandNames());
    // ==== The order-of-play view ====
    FOrderOfPlayView = std::make_unique<TOrderOfPlayView>(host, FTVHooks);
}

TPrizeMoneyView& TMainViews::PrizeMoneyView() const
{
    MakeDeferredView(dvPrizeMoney);
    return *FPrizeMoneyView;
}

TJudoViews& TMainViews::JudoViews() const
{
    MakeDeferredView(dvJudo);
    return *FJudoViews;
}

void TMainViews::DeferView(TDeferredView view, std::initializer_list<int> pages, const QStringList& commands)
{
    // The handlers copy what they need: making the view replaces them while they run.
    for (const QString& name : commands)
        if (FHost.Actions().Attach(name, [this, view, name] { RunDeferredCommand(view, name); }))
            FDeferredCommands[view] << name;
    for (int page : pages)
        FHost.SetViewRefresh(page, [this, view, page] { ShowDeferredPage(view, page); });
}

void TMainViews::MakeDeferredView(TDeferredView view) const
{
    if ((view == dvPrizeMoney && FPrizeMoneyView) || (view == dvJudo && FJudoViews))
        return;
    // The view attaches its own handlers; the menu rules have set the commands' availability since the
    // window was made, and the view's first settings must not undo that.
    TActionManager& actions = FHost.Actions();
    QList<std::pair<TCommandAction*, bool>> availability;
    for (const QString& name : FDeferredCommands[view]) {
        if (TCommandAction* action = actions.Find(name))
            availability.append({action, action->Available()});
        actions.Detach(name);
    }
    if (view == dvPrizeMoney)
        FPrizeMoneyView = std::make_unique<TPrizeMoneyView>(FHost);
    else
        FJudoViews = std::make_unique<TJudoViews>(FHost);
    for (const auto& [action, available] : availability)
        action->SetAvailable(available);
    // A view made on a page on screen shows at once, not after the next turn of the message loop, as it
    // would had it been there when the window was shown.
    const QList<int> pages = view == dvPrizeMoney ? QList<int>{viPrizeMoney} : QList<int>{viMatSchedule, viWeighIn};
    for (int id : pages) {
        QWidget* page = FHost.ViewPage(id);
        if (!page || !page->isVisible())
            continue;
        for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!(child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide)))
                child->setVisible(true);
    }
}

void TMainViews::RunDeferredCommand(TDeferredView view, QString command)
{
    MakeDeferredView(view);
    if (TCommandAction* action = FHost.Actions().Find(command))
        action->Run();
}

void TMainViews::ShowDeferredPage(TDeferredView view, int page)
{
    MakeDeferredView(view);
    // Shown again now that the view has put its refresh in place of this one.
    if (FHost.ActiveView() == page)
        FHost.ShowView(page);
}

TMainViews::~TMainViews()
{
    // The handlers and refreshes standing in for views never made must not call views that are gone.
    const auto dropStandIns = [this](bool made, TDeferredView view, std::initializer_list<int> pages) {
        if (made)
            return;
        for (const QString& name : FDeferredCommands[view])
            FHost.Actions().Detach(name);
        for (int page : pages)
            FHost.SetViewRefresh(page, nullptr);
    };
    dropStandIns(FPrizeMoneyView != nullptr, dvPrizeMoney, {viPrizeMoney});
    dropStandIns(FJudoViews != nullptr, dvJudo, {viMatSchedule, viWeighIn});
    // The tournament may outlive the window: it must not call views that are gone.
    if (FHandledTournament && ::Tournament == FHandledTournament) {
        TTournament& t = *FHandledTournament;
        t.FOnSelectEntry = nullptr;
        t.FOnSelectConsolationEntry = nullptr;
        t.FOnInvalidateDraw = nullptr;
        t.FOnOrderStageEntries = nullptr;
        t.FOnEventStatusChanged = nullptr;
        t.FOnReadDrawTemplate = nullptr;
        t.FOnShowMatchInDraw = nullptr;
        // ==== The matches view ====
        t.FShowMatchEvent = nullptr;
        t.FPlanEvent = nullptr;
        t.FOnUpdateMatchList = nullptr;
        // ==== Roster entry commands ====
        t.FOnEntryProperties = nullptr;
        t.FOnReplacePartner = nullptr;
        // ==== end Roster entry commands ====
        // ==== Result entry and draw commands ====
        t.FOnMatchProperties = nullptr;
        t.FOnOOPMatchProperties = nullptr;
        // ==== The order-of-play view ====
        t.FShowOOPMatchEvent = nullptr;
        t.FOnOOPCellProperties = nullptr;
    }
    // ==== Roster entry commands ====
    FRosterEntryLists.reset();
    FRosterEntryCommands.reset();
    // ==== end Roster entry commands ====
    // ==== Result entry and draw commands ====
    FDrawCommands.reset();
    FResultEntry.reset();
    // ==== Notes, messages and judo views ====
    FJudoViews.reset();
    FPlayerMessages.reset();
    FMessagesView.reset();
    FNotesView.reset();
    // ==== The order-of-play view ====
    FOrderOfPlayView.reset();
    FRosterView.reset();
    // ==== Players view ====
    FPrizeMoneyView.reset();
    FPlayersView.reset();
    // ==== end Players view ====
    FMatchesView.reset();
    FDrawsView.reset();
    FEventTrees.reset();
}

void TMainViews::ShowEvents()
{
    FEventTrees->ShowEvents();
}

void TMainViews::SelectEventInTrees(TModelItem* object)
{
    FEventTrees->SelectEventInTrees(object);
}

void TMainViews::ShowPlayerInEntryList(TEntry* /*entry*/, TStageEntry* stageEntry)
{
    if (!stageEntry || !stageEntry->FStage)
        return;
    FHost.ShowView(viRoster);
    TEvent* event = stageEntry->FStage->FEvent;
    SelectEventInTrees(event);
    if (!event || TEventTrees::GetSelectedEvent(FEventTrees->RosterTree()) != event)
        return;
    // The tree's change rebuilds the lists; let the rebuilt page settle before its row is chosen.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    FRosterView->ShowStageEntry(stageEntry);
}

void TMainViews::ShowDraws()
{
    FDrawsView->ShowDraws();
}

void TMainViews::ShowEventDraws(TEvent* event)
{
    FDrawsView->ShowEventDraws(event);
}

TOrvaneDraw* TMainViews::GetActiveDrawView() const
{
    return FDrawsView->GetActiveDrawView();
}

void TMainViews::UpdateDrawActions(TMatch* match)
{
    FDrawsView->UpdateDrawActions(match);
}

void TMainViews::ShowMatchInDraw(TMatch* match)
{
    FDrawsView->ShowMatchInDraw(match);
}

void TMainViews::FindPlayerInDraws(TPlayer* player)
{
    FDrawsView->FindPlayerInDraws(player);
}

void TMainViews::InvalidateDrawViews(TDraw* draw)
{
    FDrawsView->InvalidateDrawViews(draw);
}

// ==== The roster view ====

void TMainViews::ShowEntries()
{
    FRosterView->ShowEntries();
}

void TMainViews::RefreshStageEntryLists()
{
    FRosterView->RefreshStageEntryLists();
}

void TMainViews::ShowRoster()
{
    FRosterView->ShowRoster();
}

TOrvaneListview* TMainViews::GetActiveEntryListview() const
{
    return FRosterView->GetActiveEntryListview();
}

TStage* TMainViews::GetSelectedStage() const
{
    return FRosterView->GetSelectedStage();
}

// ==== Entry summary ====
void TMainViews::ShowEntrySummary()
{
    FRosterView->ShowEntrySummary();
}
// ==== end Entry summary ====

void TMainViews::AssignTournamentHandlers(TTournament& tournament)
{
    FHandledTournament = &tournament;
    TDrawsView* draws = FDrawsView.get();
    tournament.FOnSelectEntry = [draws](TMatch* match, TStageEntryList* stageEntries, TStageEntryList* allEntries,
                                        TLinkList* links) {
        draws->SelectEntryForPosition(match, stageEntries, allEntries, links);
    };
    // The consolation path offers no list of all entries.
    tournament.FOnSelectConsolationEntry = [draws](TMatch* match, TStageEntryList* stageEntries, TStageEntryList*,
                                                   TLinkList* links) {
        draws->SelectConsolationEntryForPosition(match, stageEntries, links);
    };
    tournament.FOnInvalidateDraw = [draws](TDraw* draw) { draws->InvalidateDrawViews(draw); };
    TRosterView* roster = FRosterView.get();
    tournament.FOnOrderStageEntries = [roster](const TStage* stage, TStageEntryList& entries) {
        roster->OrderStageEntries(stage, entries);
    };
    tournament.FOnEventStatusChanged = [draws](TEvent* event) { draws->EventStatusChanged(event); };
    tournament.FOnReadDrawTemplate = [draws](TDraw* draw, TStringList* lines) { draws->ReadDrawTemplate(draw, lines); };
    tournament.FOnShowMatchInDraw = [draws](TMatch* match) { draws->ShowMatchInDraw(match); };
    // ==== The matches view ====
    TMatchesView* matches = FMatchesView.get();
    tournament.FShowMatchEvent = [matches](TMatch* match) { matches->ShowMatch(match); };
    tournament.FPlanEvent = [matches](TMatch* match) { matches->PlanMatch(match); };
    tournament.FOnUpdateMatchList = [matches](TMatchList* list) { matches->UpdateMatchList(list); };
    // ==== Roster entry commands ====
    TRosterEntryCommands* entries = FRosterEntryCommands.get();
    tournament.FOnEntryProperties = [entries](TEntry* entry) { entries->EntryProperties(entry); };
    tournament.FOnReplacePartner = [entries](TMatch* match) { entries->DoReplacePartner(match); };
    // ==== end Roster entry commands ====
    // ==== Result entry and draw commands ====
    TResultEntry* results = FResultEntry.get();
    tournament.FOnMatchProperties = [results](TMatch* match) { results->DoMatchProperties(match); };
    tournament.FOnOOPMatchProperties = [results](TOrderOfPlayItem* item) { results->DoOOPMatchProperties(item); };
    // ==== The order-of-play view ====
    TOrderOfPlayView* oop = FOrderOfPlayView.get();
    tournament.FShowOOPMatchEvent = [oop](TMatch* match) { oop->ShowOOPMatch(match); };
    tournament.FOnOOPCellProperties = [oop](TOrderOfPlayItem* item) { oop->DoOOPCellProperties(item); };
}

void TMainViews::TournamentOpened()
{
    // The draw views' flag column shows the open tournament's countries.
    if (::Tournament)
        FillCountryFlagPictures(CountryFlagPictures(), *::Tournament->Countries);
    ShowEvents();
    // ==== Players view ====
    FPlayersView->LoadPlayers();
    // ==== end Players view ====
    // ==== The matches view ====
    FMatchesView->FillLocations();
    FMatchesView->ShowCourts();
    FMatchesView->UpdateAllMatchLists();
    // ==== Roster entry commands ====
    FRosterEntryCommands->UpdateEntryActions();
    // ==== end Roster entry commands ====
    // ==== Result entry and draw commands ====
    // Dialogs registered since the window was built become usable.
    FDrawCommands->Attach();
    // ==== Notes, messages and judo views ====
    FNotesView->ShowNotes();
    // ==== The order-of-play view ====
    FOrderOfPlayView->BuildOrderOfPlayTabs();
}

void TMainViews::TournamentSetupChanged()
{
    ShowEvents();
    FMatchesView->FillLocations();
    FMatchesView->ShowCourts();
    FRosterEntryCommands->UpdateEntryActions();
    // A day added in the dialog gets its order of play and its tab.
    FOrderOfPlayView->BuildOrderOfPlayTabs();
}

void TMainViews::TournamentClosing()
{
    // ==== The order-of-play view ====
    FOrderOfPlayView->Clear();
    // ==== The matches view ====
    FMatchesView->Clear();
    // ==== Notes, messages and judo views ====
    FNotesView->Clear();
    FMessagesView->Clear();
    FDrawsView->Clear();
    FRosterView->Clear();
    FEventTrees->Clear();
    // ==== Players view ====
    FPlayersView->Clear();
    if (FPrizeMoneyView)
        FPrizeMoneyView->lvPrizeMoney()->clear();
    // ==== end Players view ====
}

TOrvaneDrawWindowParts TMainViews::DrawViewParts()
{
    // A view may outlive the window with its draw; it then calls no one.
    QPointer<TDrawsView> draws(FDrawsView.get());
    TOrvaneDrawWindowParts parts;
    parts.Images = &CountryFlagPictures();
    parts.OnMouseDown = [draws](QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
        if (draws)
            draws->DrawMouseDown(sender, button, shift, x, y);
    };
    parts.OnChange = [draws](QWidget* sender) {
        if (draws)
            draws->DrawChange(sender);
    };
    return parts;
}

void TMainViews::SetOnShowRoster(std::function<void()> handler)
{
    FEventTrees->SetOnShowRoster(std::move(handler));
}

// ==== Players view ====
void TMainViews::LoadPlayers()
{
    FPlayersView->LoadPlayers();
}

void TMainViews::DoPlayerProperties(TPlayer* player, TEvent* event)
{
    FPlayersView->DoPlayerProperties(player, event);
}

void TMainViews::ShowPlayerCodeViolations(TPlayer* player)
{
    FPlayersView->ShowPlayerCodeViolations(player);
}

void TMainViews::DeletePlayer(TPlayer* player)
{
    FPlayersView->DeletePlayer(player);
}
// ==== end Players view ====
// ==== The matches view ====

void TMainViews::ShowMatch(TMatch* match)
{
    FMatchesView->ShowMatch(match);
}

void TMainViews::MatchOffCourt(TMatch* match)
{
    FMatchesView->Courts().MatchOffCourt(match);
}

// ==== Result entry and draw commands ====

void TMainViews::ShowWithdrawalProperties(TWithDrawal* withdrawal)
{
    FResultEntry->ShowWithdrawalProperties(withdrawal);
}
// ==== Notes, messages and judo views ====
void TMainViews::ShowNotes()
{
    FNotesView->ShowNotes();
}

void TMainViews::ShowMessages()
{
    FMessagesView->ShowMessages();
}

void TMainViews::UpdateWeightScreen()
{
    // Views not made yet show no weights.
    if (FJudoViews)
        FJudoViews->UpdateWeightScreen();
}
// ==== end Notes, messages and judo views ====
// ==== The order-of-play view ====

void TMainViews::BuildOrderOfPlayTabs()
{
    FOrderOfPlayView->BuildOrderOfPlayTabs();
}

void TMainViews::ShowMatchInOOP(TMatch* match)
{
    FOrderOfPlayView->ShowMatchInOOP(match);
}

