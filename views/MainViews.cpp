// The views of the main window's pages and the operations other parts reach through them.
#include "views/MainViews.h"

#include "model/OrvaneTournament.h"
#include "views/EventTrees.h"
#include "views/ViewHost.h"
#include "views/ViewIds.h"
#include "views/draws/DrawsView.h"
#include "views/matches/MatchesView.h"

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
      FDrawsView(std::make_unique<TDrawsView>(host, *FEventTrees, FTVHooks))
{
    PlaceRosterTree(host);
    // ==== The matches view ====
    FMatchesView = std::make_unique<TMatchesView>(host, FTVHooks);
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
    }
    FMatchesView.reset();
    FDrawsView.reset();
    FEventTrees.reset();
}

void TMainViews::PlaceRosterTree(TViewHost& host)
{
    // The roster view takes its event tree into its own layout when it lands; until then the roster page
    // shows the tree, kept as wide as the draws view's.
    QWidget* page = host.ViewPage(viRoster);
    if (!page)
        return;
    auto* splitter = new QSplitter(Qt::Horizontal, page);
    splitter->setObjectName(QStringLiteral("splRosterEvent"));
    splitter->addWidget(FEventTrees->RosterTree());
    auto* rest = new QWidget(splitter);
    rest->setObjectName(QStringLiteral("pnlRosterLists"));
    splitter->addWidget(rest);
    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    if (!page->layout())
        new QVBoxLayout(page);
    page->layout()->addWidget(splitter);
    host.WatchEventTreeSplitter(splitter, FEventTrees->RosterTree());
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
}

void TMainViews::TournamentOpened()
{
    ShowEvents();
    // ==== The matches view ====
    FMatchesView->FillLocations();
    FMatchesView->ShowCourts();
    FMatchesView->UpdateAllMatchLists();
}

void TMainViews::TournamentClosing()
{
    // ==== The matches view ====
    FMatchesView->Clear();
    FDrawsView->Clear();
    FEventTrees->Clear();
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

// ==== The matches view ====

void TMainViews::ShowMatch(TMatch* match)
{
    FMatchesView->ShowMatch(match);
}

void TMainViews::MatchOffCourt(TMatch* match)
{
    FMatchesView->Courts().MatchOffCourt(match);
}
