#pragma once
// The event trees of the roster view (tvRosterEvent) and of the draws view (tvEvent): the leagues as roots
// with their events below, an event without a league as a root of its own. Both trees are rebuilt and
// kept in step together: selecting an event in one selects it in the other.
#include <QObject>
#include <QPointer>
#include <QTreeWidget>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TEvent;
class TLeague;
class TModelItem;
class TViewHost;

// What a node of an event tree stands for.
enum class TEventTreeNode { None, League, Event };

class TEventTrees : public QObject {
    Q_OBJECT
  public:
    // The trees are made without a parent; the views place them on their pages.
    explicit TEventTrees(TViewHost& host);
    ~TEventTrees() override;

    QTreeWidget* RosterTree() const { return FRosterTree.data(); }
    QTreeWidget* DrawTree() const { return FDrawTree.data(); }

    // Rebuilds both trees from the tournament's leagues and events, selecting again the events that were
    // selected.
    void ShowEvents();
    // Selects the object's node (an event, a league or none) in both trees, then refreshes the roster and
    // the draw tabs. Nothing while no tournament is open.
    void SelectEventInTrees(TModelItem* object);
    // The event of the tree's selected node; none when a league or nothing is selected.
    static TEvent* GetSelectedEvent(const QTreeWidget* tree);
    static TEventTreeNode NodeKind(const QTreeWidgetItem* node);
    static TModelItem* NodeData(const QTreeWidgetItem* node);
    // The first node of the tree whose data is the object; none when there is none.
    static QTreeWidgetItem* FindTreeNodeByData(const QTreeWidget* tree, const TModelItem* object);
    // Sets the event's status icon on its node in both trees.
    void UpdateEventIcon(TEvent* event);
    // Empties both trees (the tournament is closing).
    void Clear();

    // Runs after the selection moved: the roster refresh (until the roster view lands, none) and the
    // draw tabs' rebuild.
    void SetOnShowRoster(std::function<void()> handler) { FOnShowRoster = std::move(handler); }
    void SetOnShowDraws(std::function<void()> handler) { FOnShowDraws = std::move(handler); }
    // Runs before the draw tabs are rebuilt for another selection.
    void SetOnDetachDrawViews(std::function<void()> handler) { FOnDetachDrawViews = std::move(handler); }
    // Runs after the trees were filled, so that their owner can make room for the names.
    void SetOnEventsShown(std::function<void()> handler) { FOnEventsShown = std::move(handler); }
    // The width a tree needs to show every name whole: indentation, picture, text and the frame.
    int ContentWidth() const;

    // The league icons, collapsed and expanded.
    static constexpr int LeagueImageIndex = 1;
    static constexpr int ExpandedLeagueImageIndex = 12;

  private:
    // The trees' change handlers are detached while the program itself moves their selection.
    class TDetachChange;
    void TreeChange(QTreeWidget* tree);
    void TreeMouseUp(QTreeWidget* tree, const QPoint& position);
    void SetLeagueIcon(QTreeWidgetItem* node, bool expanded);
    void Fill(QTreeWidget* tree);
    QTreeWidget* MakeTree(const char* name);

    TViewHost& FHost;
    QPointer<QTreeWidget> FRosterTree;
    QPointer<QTreeWidget> FDrawTree;
    int FChangeDetached = 0;
    std::function<void()> FOnShowRoster;
    std::function<void()> FOnShowDraws;
    std::function<void()> FOnDetachDrawViews;
    std::function<void()> FOnEventsShown;
};
