// The views of the main window's pages and the operations other parts reach through them.
#include "views/MainViews.h"

#include "model/OrvaneTournament.h"
#include "views/EventTrees.h"
#include "views/ViewHost.h"
#include "views/ViewIds.h"
#include "views/draws/DrawsView.h"
#include "views/roster/RosterView.h"
#include "views/players/PlayersView.h"
#include "views/prizemoney/PrizeMoneyView.h"
#include "views/matches/MatchesView.h"
// ==== The order-of-play view ====
#include "views/oop/OrderOfPlayView.h"

#include <QLayout>
#include <QPointer>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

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
    : FEventTrees(std::make_unique<TEventTrees>(host)),
      FDrawsView(std::make_unique<TDrawsView>(host, *FEventTrees, FTVHooks)),
      FRosterView(std::make_unique<TRosterView>(host, *FEventTrees))
{
    // ==== Players view ====
    FPlayersView = std::make_unique<TPlayersView>(host, *FDrawsView);
    FPrizeMoneyView = std::make_unique<TPrizeMoneyView>(host);
    // ==== end Players view ====
    // ==== The matches view ====
    FMatchesView = std::make_unique<TMatchesView>(host, FTVHooks);
    // ==== The order-of-play view ====
    FOrderOfPlayView = std::make_unique<TOrderOfPlayView>(host, FTVHooks);
}

TMainViews::~TMainViews()
{
    // The tournament may outlive the window: it must not call views that are gone.
    if (FHandledTournament && ::Tournament == FHandledTournament) {
        TTournament& t = *FHandledTournament;
        t.FOnSelectEntry = nullptr;
        t.FOnSelectConsolationEntry = nullptr;
        t.FOnInvalidateDraw = nullptr;
        t.FOnEventStatusChanged = nullptr;
        t.FOnReadDrawTemplate = nullptr;
        t.FOnShowMatchInDraw = nullptr;
        // ==== The matches view ====
        t.FShowMatchEvent = nullptr;
        t.FPlanEvent = nullptr;
        t.FOnUpdateMatchList = nullptr;
        // ==== The order-of-play view ====
        t.FShowOOPMatchEvent = nullptr;
        t.FOnOOPCellProperties = nullptr;
    }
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
    tournament.FOnEventStatusChanged = [draws](TEvent* event) { draws->EventStatusChanged(event); };
    tournament.FOnReadDrawTemplate = [draws](TDraw* draw, TStringList* lines) { draws->ReadDrawTemplate(draw, lines); };
    tournament.FOnShowMatchInDraw = [draws](TMatch* match) { draws->ShowMatchInDraw(match); };
    // ==== The matches view ====
    TMatchesView* matches = FMatchesView.get();
    tournament.FShowMatchEvent = [matches](TMatch* match) { matches->ShowMatch(match); };
    tournament.FPlanEvent = [matches](TMatch* match) { matches->PlanMatch(match); };
    tournament.FOnUpdateMatchList = [matches](TMatchList* list) { matches->UpdateMatchList(list); };
    // ==== The order-of-play view ====
    TOrderOfPlayView* oop = FOrderOfPlayView.get();
    tournament.FShowOOPMatchEvent = [oop](TMatch* match) { oop->ShowOOPMatch(match); };
    tournament.FOnOOPCellProperties = [oop](TOrderOfPlayItem* item) { oop->DoOOPCellProperties(item); };
}

void TMainViews::TournamentOpened()
{
    ShowEvents();
    // ==== Players view ====
    FPlayersView->LoadPlayers();
    // ==== end Players view ====
    // ==== The matches view ====
    FMatchesView->FillLocations();
    FMatchesView->ShowCourts();
    FMatchesView->UpdateAllMatchLists();
    // ==== The order-of-play view ====
    FOrderOfPlayView->BuildOrderOfPlayTabs();
}

void TMainViews::TournamentClosing()
{
    // ==== The order-of-play view ====
    FOrderOfPlayView->Clear();
    // ==== The matches view ====
    FMatchesView->Clear();
    FDrawsView->Clear();
    FRosterView->Clear();
    FEventTrees->Clear();
    // ==== Players view ====
    FPlayersView->Clear();
    FPrizeMoneyView->lvPrizeMoney()->clear();
    // ==== end Players view ====
}

TOrvaneDrawWindowParts TMainViews::DrawViewParts()
{
    // A view may outlive the window with its draw; it then calls no one.
    QPointer<TDrawsView> draws(FDrawsView.get());
    TOrvaneDrawWindowParts parts;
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

// ==== The order-of-play view ====

void TMainViews::BuildOrderOfPlayTabs()
{
    FOrderOfPlayView->BuildOrderOfPlayTabs();
}

void TMainViews::ShowMatchInOOP(TMatch* match)
{
    FOrderOfPlayView->ShowMatchInOOP(match);
}

