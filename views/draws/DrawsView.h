#pragma once
// The draws view (page "TabDraws"): the event tree tvEvent on the left, and on the right the page control
// pgDraw with one tab per draw view of the selected event. The draw views belong to their draws: a tab
// only parents a view while it shows it, every rebuild detaches the views first, and a draw freed while
// its view is shown leaves an empty tab behind, nothing more. Besides, the handlers the window gives the
// tournament for choosing a draw position's entry, repainting a draw, an event's status change and the
// templates of progressive knock-outs.
#include "controls/OrvaneDraw.h"
#include "views/ViewTVHooks.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSplitter>
#include <QTabWidget>

class QMenu;
class QSplitter;
class QTabWidget;
class QTreeWidget;
class TEntry;
class TEvent;
class TEventTrees;
class TLinkList;
class TMatch;
class TPlayer;
class TStageEntryList;
class TStringList;
class TViewHost;

class TDrawsView : public QObject {
    Q_OBJECT
  public:
    TDrawsView(TViewHost& host, TEventTrees& trees, const TViewTVHooks& tvHooks);
    ~TDrawsView() override;

    QTabWidget* pgDraw() const { return FPages.data(); }

    // Rebuilds the tabs of the event selected in tvEvent.
    void ShowDraws();
    // Switches to the draws view and selects the event's node.
    void ShowEventDraws(TEvent* event);
    // The draw view that the active tab shows; none.
    TOrvaneDraw* GetActiveDrawView() const;
    // Enables the draw commands that depend on the selected match.
    void UpdateDrawActions(TMatch* match);
    // The match commands for the draw sheet now shown (none selected: unavailable).
    void UpdateActiveDrawActions();
    // Switches to the draws view and selects the match's cell.
    void ShowMatchInDraw(TMatch* match);
    // Shows the player's place in a draw, asking which draw when there are several.
    void FindPlayerInDraws(TPlayer* player);
    // For every draw view that shows a match of the player: the view and its match with the lowest
    // planning number.
    void CollectPlayerDrawPositions(TPlayer* player, QList<TOrvaneDraw*>& views, QList<TMatch*>& matches) const;
    // Sets the highlight (0 none, 1 to 6) of the active view's selected match; in a round robin the
    // mirror cell's highlight goes to the stored match.
    void SetDrawMatchHighlight(int highlight);
    // Sets every view of every draw free of its tab.
    void DetachDrawViews();
    // The tournament is closing: no tabs, no views.
    void Clear();

    // The handlers of every draw view the data module makes.
    void DrawMouseDown(QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void DrawChange(QWidget* sender);

    // The tournament's draw events.
    void SelectEntryForPosition(TMatch* match, TStageEntryList* stageEntries, TStageEntryList* allEntries,
                                TLinkList* links);
    void SelectConsolationEntryForPosition(TMatch* match, TStageEntryList* stageEntries, TLinkList* links);
    void InvalidateDrawViews(TDraw* draw);
    void EventStatusChanged(TEvent* event);
    void ReadDrawTemplate(TDraw* draw, TStringList* lines);

    // The status update of a match changed in a draw, counted in the professional edition.
    static constexpr int SelectEntryStatusUpdate = 31;
    // The draws icon of the "Select Draw" rows and the note icon of the popup's player buttons.
    static constexpr int DrawsImageIndex = 57;
    static constexpr int NoteImageIndex = 59;

  private:
    void BuildPage();
    void PageChange(int index);
    void PageMouseUp();
    // The popup's buttons of the players and the highlight submenu, made at each right click.
    void AddPopupPlayerButtons(QMenu* popup, TMatch* match, TOrvaneDraw* view, QList<QAction*>& made);
    void AddHighlightButtons(QMenu* submenu, TMatch* match, QList<QAction*>& made);
    // The tournament log of a position filled with an entry.
    void LogSelectedEntry(TMatch* match, TEntry* entry);
    void LogDrawLine(TMatch* match, const QString& what, const QString& detail);

    TViewHost& FHost;
    TEventTrees& FTrees;
    const TViewTVHooks& FTVHooks;
    QPointer<QSplitter> FSplitter;
    QPointer<QTabWidget> FPages;
    int FChangeDetached = 0;
};
