#pragma once
// The views of the main window's pages, one class per page, and the operations of those views that other
// parts of the program call (showing a match in its draw, finding a player in the draws, ...). The window
// makes one TMainViews over itself (a TViewHost), places each view on the page of its view id and hands
// this object out: to the parts below the window through MainViews(), to the parts above through the
// window. A view that is not built yet has no member here; its operations come with it.
#include "controls/OrvaneDraw.h"
#include "views/ViewTVHooks.h"

#include <functional>
#include <memory>

class TDraw;
class TDrawCommands;
class TDrawsView;
class TEntry;
class TEvent;
class TEventTrees;
class TMatchesView;
// ==== The order-of-play view ====
class TOrderOfPlayView;
class TMatch;
class TModelItem;
class TPlayer;
class TPlayersView;
class TPrizeMoneyView;
class TResultEntry;
class TWithDrawal;
class TTournament;
// ==== Notes, messages and judo views ====
class TJudoViews;
class TMessagesView;
class TNotesView;
class TPlayerMessages;
// ==== The roster view ====
class TOrvaneListview;
class TRosterView;
class TStage;
class TStageEntry;
// ==== Roster entry commands ====
class TRosterEntryCommands;
class TRosterEntryLists;
// ==== end Roster entry commands ====
class TViewHost;

class TMainViews {
  public:
    explicit TMainViews(TViewHost& host);
    ~TMainViews();
    TMainViews(const TMainViews&) = delete;
    TMainViews& operator=(const TMainViews&) = delete;

    TEventTrees& EventTrees() const { return *FEventTrees; }
    TDrawsView& DrawsView() const { return *FDrawsView; }
    // ==== The roster view ====
    TRosterView& RosterView() const { return *FRosterView; }
    // ==== Roster entry commands ====
    TRosterEntryCommands& RosterEntryCommands() const { return *FRosterEntryCommands; }
    TRosterEntryLists& RosterEntryLists() const { return *FRosterEntryLists; }
    // ==== end Roster entry commands ====
    // ==== Players view ====
    TPlayersView& PlayersView() const { return *FPlayersView; }
    // Made the first time it is needed (its page shown, its command run, or asked for here).
    TPrizeMoneyView& PrizeMoneyView() const;
    // ==== end Players view ====

    // ==== The operations other parts reach ====

    // The event trees of the roster and draws views.
    void ShowEvents();
    void SelectEventInTrees(TModelItem* object);
    // Switches to the roster and shows the stage entry there: its event, its stage's tab and its row
    // (focused and scrolled into view). Nothing without a stage entry; the entry itself is not needed.
    void ShowPlayerInEntryList(TEntry* entry, TStageEntry* stageEntry);
    // The draws view.
    void ShowDraws();
    void ShowEventDraws(TEvent* event);
    TOrvaneDraw* GetActiveDrawView() const;
    void UpdateDrawActions(TMatch* match);
    void ShowMatchInDraw(TMatch* match);
    void FindPlayerInDraws(TPlayer* player);
    void InvalidateDrawViews(TDraw* draw);
    // ==== The roster view ====
    // Rebuilding the stage lists (after commands that change stages), refilling them (after commands that
    // change entries), the draws list, and the list and stage the entry commands work on.
    void ShowEntries();
    void RefreshStageEntryLists();
    void ShowRoster();
    TOrvaneListview* GetActiveEntryListview() const;
    TStage* GetSelectedStage() const;
    // ==== Entry summary ====
    void ShowEntrySummary();
    // ==== end Entry summary ====
    // ==== Players view ====
    // Re-sorts and refills the players list, keeping the selected player.
    void LoadPlayers();
    void DoPlayerProperties(TPlayer* player, TEvent* event);
    void ShowPlayerCodeViolations(TPlayer* player);
    void DeletePlayer(TPlayer* player);
    // ==== end Players view ====

    // ==== What the window does with its views ====

    // Opening a file gives the tournament's draw and event handlers to the views; they are taken back
    // when the views go.
    void AssignTournamentHandlers(TTournament& tournament);
    // After a tournament has been loaded: the event trees.
    void TournamentOpened();
    // After the tournament's set-up (events, days, locations, courts) may have changed in a dialog: the
    // event trees, the matches view's location and court lists and the order-of-play tabs show it again.
    void TournamentSetupChanged();
    // Before the tournament is emptied: no tree nodes or tabs keep its objects.
    void TournamentClosing();
    // The handlers every draw view gets when the data module makes it.
    TOrvaneDrawWindowParts DrawViewParts();
    // The television feeds the views send to.
    void SetTVHooks(TViewTVHooks hooks) { FTVHooks = std::move(hooks); }
    const TViewTVHooks& TVHooks() const { return FTVHooks; }
    // The roster's refresh after another event was selected; the roster view sets it when it is made.
    void SetOnShowRoster(std::function<void()> handler);

    // ==== Notes, messages and judo views ====
    TNotesView& NotesView() const { return *FNotesView; }
    TMessagesView& MessagesView() const { return *FMessagesView; }
    TPlayerMessages& PlayerMessages() const { return *FPlayerMessages; }
    // Made the first time they are needed (a judo page shown, a judo command run, or asked for here).
    TJudoViews& JudoViews() const;
    // Whether the views made on first use are there yet.
    bool PrizeMoneyViewMade() const { return FPrizeMoneyView != nullptr; }
    bool JudoViewsMade() const { return FJudoViews != nullptr; }
    void ShowNotes();
    void ShowMessages();
    void UpdateWeightScreen();
    // ==== end Notes, messages and judo views ====

    // ==== The matches view ====
    TMatchesView& MatchesView() const { return *FMatchesView; }
    void ShowMatch(TMatch* match);
    void MatchOffCourt(TMatch* match);

    // ==== Result entry and draw commands ====
    TResultEntry& ResultEntry() const { return *FResultEntry; }
    TDrawCommands& DrawCommands() const { return *FDrawCommands; }
    // The withdrawal dialog on a record (result entry and the roster's entry commands open it).
    void ShowWithdrawalProperties(TWithDrawal* withdrawal);
    // ==== end Result entry and draw commands ====
    // ==== The order-of-play view ====
    TOrderOfPlayView& OrderOfPlayView() const { return *FOrderOfPlayView; }
    void BuildOrderOfPlayTabs();
    void ShowMatchInOOP(TMatch* match);
    // ==== end order-of-play view ====

  private:
    // The views few windows show are made when first needed, not with the window: until then their pages
    // run a refresh that makes them and their commands a handler that makes them and runs the view's own.
    enum TDeferredView { dvPrizeMoney, dvJudo, dvCount };
    void DeferView(TDeferredView view, std::initializer_list<int> pages, const QStringList& commands);
    void MakeDeferredView(TDeferredView view) const;
    void RunDeferredCommand(TDeferredView view, QString command);
    void ShowDeferredPage(TDeferredView view, int page);

    TViewHost& FHost;
    QStringList FDeferredCommands[dvCount];
    TViewTVHooks FTVHooks;
    std::unique_ptr<TEventTrees> FEventTrees;
    std::unique_ptr<TDrawsView> FDrawsView;
    // ==== The roster view ====
    std::unique_ptr<TRosterView> FRosterView;
    // ==== Roster entry commands ====
    std::unique_ptr<TRosterEntryCommands> FRosterEntryCommands;
    std::unique_ptr<TRosterEntryLists> FRosterEntryLists;
    // ==== end Roster entry commands ====
    TTournament* FHandledTournament = nullptr;
    // ==== Players view ====
    std::unique_ptr<TPlayersView> FPlayersView;
    mutable std::unique_ptr<TPrizeMoneyView> FPrizeMoneyView;
    // ==== end Players view ====
    // ==== The matches view ====
    std::unique_ptr<TMatchesView> FMatchesView;
    // ==== Result entry and draw commands ====
    std::unique_ptr<TResultEntry> FResultEntry;
    std::unique_ptr<TDrawCommands> FDrawCommands;
    // ==== Notes, messages and judo views ====
    std::unique_ptr<TNotesView> FNotesView;
    std::unique_ptr<TMessagesView> FMessagesView;
    std::unique_ptr<TPlayerMessages> FPlayerMessages;
    mutable std::unique_ptr<TJudoViews> FJudoViews;
    // ==== end Notes, messages and judo views ====
    // ==== The order-of-play view ====
    std::unique_ptr<TOrderOfPlayView> FOrderOfPlayView;
};

// The views of the program's main window; none until the window makes them.
TMainViews* MainViews();
void SetMainViews(TMainViews* views);
