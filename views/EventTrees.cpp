// The event trees of the roster and draws views.
#include "views/EventTrees.h"

#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/ui/Graphics.h"
#include "views/ViewHost.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace {
// Builds two parallel trees of leagues and events from the current tournament and keeps their
// selections equal. Fill makes the nodes, each carrying its kind and a bare pointer to its model
// object, which the lookups read back. A selection by the user goes through TreeChange to
// SelectEventInTrees, which moves both trees and then runs the owner's callbacks. Moves made by
// the program raise a shared counter first, so that TreeChange ignores the signals they cause.
// Nodes don't own their objects, so the trees must be emptied or rebuilt before those objects go.
constexpr int KindRole = Qt::UserRole;
// Holds the address of the TModelItem base as a quintptr; NodeData turns it back.
constexpr int DataRole = Qt::UserRole + 1;

// An event node tells its status in its hint, as the status is when the hint shows.
class TEventTreeItem : public QTreeWidgetItem {
  public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Builds the hint on each request, so a changed status needs no update of the node. NodeKind
    // and NodeData call back into this method, but with their own roles, which go straight to the
    // base class.
    QVariant data(int column, int role) const override
    {
        if (role == Qt::ToolTipRole && TEventTrees::NodeKind(this) == TEventTreeNode::Event) {
            const auto* event = static_cast<const TEvent*>(TEventTrees::NodeData(this));
            return event->FName + QStringLiteral(" [") + EventStatusText(event->FEventStatus) + QStringLiteral("]");
        }
        return QTreeWidgetItem::data(column, role);
    }
};

// Releases of the mouse on a tree's viewport.
class TTreeMouseUpFilter : public QObject {
  public:
    // The tree is the filter's parent, so the filter lives as long as the tree does.
    TTreeMouseUpFilter(QTreeWidget* tree, std::function<void(const QPoint&)> handler)
        : QObject(tree), FHandler(std::move(handler))
    {
        // Mouse events of a scroll area arrive at its viewport, not at the tree itself.
        tree->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            FHandler(static_cast<QMouseEvent*>(event)->position().toPoint());
        // Lets the release go on to the tree's own handling.
        return false;
    }

  private:
    std::function<void(const QPoint&)> FHandler;
};

// A missing picture gives a null icon, which TreeMouseUp takes as no room before the text.
QIcon SmallIcon(const TImageList& images, int index)
{
    const QPixmap picture = images.Picture(index);
    return picture.isNull() ? QIcon() : QIcon(picture);
}
} // namespace

// Counts instead of setting a flag, so that nested scopes work: the handlers react again only when
// the outermost one ends, also when it ends by an exception.
class TEventTrees::TDetachChange {
  public:
    explicit TDetachChange(TEventTrees& trees) : FTrees(trees) { ++FTrees.FChangeDetached; }
    ~TDetachChange() { --FTrees.FChangeDetached; }
    TDetachChange(const TDetachChange&) = delete;
    TDetachChange& operator=(const TDetachChange&) = delete;

  private:
    TEventTrees& FTrees;
};

TEventTrees::TEventTrees(TViewHost& host) : FHost(host)
{
    FRosterTree = MakeTree("tvRosterEvent");
    FDrawTree = MakeTree("tvEvent");
}

TEventTrees::~TEventTrees()
{
    // A tree no page took is ours to free; a placed one goes with its page.
    for (QTreeWidget* tree : {FRosterTree.data(), FDrawTree.data()})
        if (tree && !tree->parent())
            delete tree;
}

QTreeWidget* TEventTrees::MakeTree(const char* name)
{
    auto* tree = new QTreeWidget;
    tree->setObjectName(QLatin1String(name));
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // The league icon shows whether a league is open; a click left of a node's text opens or closes it.
    tree->setRootIsDecorated(false);
    tree->setIndentation(16);
    tree->setIconSize(QSize(16, 16));
    connect(tree, &QTreeWidget::currentItemChanged, this, [this, tree] { TreeChange(tree); });
    connect(tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) { SetLeagueIcon(node, false); });
    connect(tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) { SetLeagueIcon(node, true); });
    new TTreeMouseUpFilter(tree, [this, tree](const QPoint& position) { TreeMouseUp(tree, position); });
    return tree;
}

// A node without a stored kind reads as 0, which is None, as does a null node.
TEventTreeNode TEventTrees::NodeKind(const QTreeWidgetItem* node)
{
    return node ? TEventTreeNode(node->data(0, KindRole).toInt()) : TEventTreeNode::None;
}

TModelItem* TEventTrees::NodeData(const QTreeWidgetItem* node)
{
    return node ? reinterpret_cast<TModelItem*>(node->data(0, DataRole).value<quintptr>()) : nullptr;
}

TEvent* TEventTrees::GetSelectedEvent(const QTreeWidget* tree)
{
    const QTreeWidgetItem* node = tree ? tree->currentItem() : nullptr;
    if (NodeKind(node) != TEventTreeNode::Event)
        return nullptr;
    return static_cast<TEvent*>(NodeData(node));
}

// Walks the tree from the top, parents before children, and compares addresses only. A null object
// is turned away first, since a node without data would otherwise match it.
QTreeWidgetItem* TEventTrees::FindTreeNodeByData(const QTreeWidget* tree, const TModelItem* object)
{
    if (!tree || !object)
        return nullptr;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
        if (NodeData(*it) == object)
            return *it;
    return nullptr;
}

void TEventTrees::SetLeagueIcon(QTreeWidgetItem* node, bool expanded)
{
    if (NodeKind(node) != TEventTreeNode::League)
        return;
    node->setIcon(0, SmallIcon(FHost.SmallImages(), expanded ? ExpandedLeagueImageIndex : LeagueImageIndex));
}

// Only the icon is stored in the nodes and needs this; the hint reads the status afresh.
void TEventTrees::UpdateEventIcon(TEvent* event)
{
    for (QTreeWidget* tree : {FRosterTree.data(), FDrawTree.data()})
        if (QTreeWidgetItem* node = FindTreeNodeByData(tree, event))
            node->setIcon(0, SmallIcon(FHost.SmallImages(), EventStatusImageIndex(event->FEventStatus)));
}

void TEventTrees::Fill(QTreeWidget* tree)
{
    TTournament* t = ::Tournament;
    if (!t)
        return;
    const TImageList& images = FHost.SmallImages();
    // Leagues go in first, because the events below look up their league's node.
    for (TLeague* league : *t->Leagues) {
        auto* node = new TEventTreeItem(tree, QStringList(league->FName));
        node->setData(0, KindRole, int(TEventTreeNode::League));
        // The cast to TModelItem comes before the cast to a number, so that NodeData gets back
        // exactly the base pointer it expects.
        node->setData(0, DataRole, QVariant::fromValue(reinterpret_cast<quintptr>(static_cast<TModelItem*>(league))));
        node->setIcon(0, SmallIcon(images, LeagueImageIndex));
    }
    for (TEvent* event : *t->Events) {
        QTreeWidgetItem* leagueNode = event->FLeague ? FindTreeNodeByData(tree, event->FLeague) : nullptr;
        TEventTreeItem* node = nullptr;
        if (leagueNode) {
            node = new TEventTreeItem(leagueNode, QStringList(event->FName));
            // Expanding fires itemExpanded, which sets the open icon; a league without events
            // keeps the collapsed one.
            leagueNode->setExpanded(true);
        } else {
            node = new TEventTreeItem(tree, QStringList(event->FName));
        }
        node->setData(0, KindRole, int(TEventTreeNode::Event));
        node->setData(0, DataRole, QVariant::fromValue(reinterpret_cast<quintptr>(static_cast<TModelItem*>(event))));
        node->setIcon(0, SmallIcon(images, EventStatusImageIndex(event->FEventStatus)));
    }
}

void TEventTrees::ShowEvents()
{
    // Taken before the trees are cleared. A selected league gives null here and is not selected
    // again.
    TEvent* rosterEvent = GetSelectedEvent(FRosterTree);
    TEvent* drawEvent = GetSelectedEvent(FDrawTree);
    // Declared before the updates guard and so destroyed after it: painting comes back first, then
    // the handlers.
    TDetachChange detached(*this);
    // The updates end and the handlers come back also when a step fails.
    struct TUpdates {
        QList<QTreeWidget*> Trees;
        ~TUpdates()
        {
            for (QTreeWidget* tree : Trees)
                tree->setUpdatesEnabled(true);
        }
    } updates;
    for (QTreeWidget* tree : {FRosterTree.data(), FDrawTree.data()}) {
        if (!tree)
            continue;
        tree->setUpdatesEnabled(false);
        updates.Trees << tree;
        tree->clear();
    }
    if (TTournament* t = ::Tournament) {
        t->Leagues->Sort();
        t->Events->Sort(false);
    }
    for (QTreeWidget* tree : updates.Trees)
        Fill(tree);
    // Each tree gets back its own former event; one that is no longer listed leaves the tree
    // without this step.
    const std::pair<QTreeWidget*, TEvent*> reselect[] = {{FRosterTree, rosterEvent}, {FDrawTree, drawEvent}};
    for (const auto& [tree, event] : reselect)
        if (tree && event)
            if (QTreeWidgetItem* node = FindTreeNodeByData(tree, event))
                tree->setCurrentItem(node);
    // Runs also without a tournament, when the trees are empty, and while painting is still off.
    if (FOnEventsShown)
        FOnEventsShown();
}

int TEventTrees::ContentWidth() const
{
    int widest = 0;
    for (const QTreeWidget* tree : {FRosterTree.data(), FDrawTree.data()}) {
        if (!tree)
            continue;
        const QFontMetrics metrics(tree->font());
        // The picture, the gap after it and the cell's margins, as the style draws a row.
        const int fixed = tree->iconSize().width() + 12;
        const int frame = 2 * tree->frameWidth() + 4;
        // Visits nodes of collapsed leagues too, so opening one needs no more width. With a 16
        // pixel icon and indentation, a frame of 1 and a text of 100, an event below a league
        // needs 16 + 28 + 100 + 6 = 150.
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
            int depth = tree->rootIsDecorated() ? 1 : 0;
            for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
                ++depth;
            widest = std::max(widest,
                              depth * tree->indentation() + fixed + metrics.horizontalAdvance((*it)->text(0)) + frame);
        }
    }
    return widest;
}

// An object without a node, or null, leaves the selection as it is, but the callbacks still run.
void TEventTrees::SelectEventInTrees(TModelItem* object)
{
    if (!::Tournament || !::Tournament->Active())
        return;
    {
        // The inner block ends the detachment before the callbacks, so selections they make are
        // handled normally.
        TDetachChange detached(*this);
        for (QTreeWidget* tree : {FRosterTree.data(), FDrawTree.data()}) {
            if (!tree)
                continue;
            if (QTreeWidgetItem* node = FindTreeNodeByData(tree, object)) {
                tree->setCurrentItem(node);
                tree->scrollToItem(node);
            }
        }
    }
    // The order matters: the draw views are detached before the draws are shown for the new
    // selection.
    if (FOnShowRoster)
        FOnShowRoster();
    if (FOnDetachDrawViews)
        FOnDetachDrawViews();
    if (FOnShowDraws)
        FOnShowDraws();
}

void TEventTrees::TreeChange(QTreeWidget* tree)
{
    // Without this, moving the other tree's selection would come back here and run the callbacks
    // again.
    if (FChangeDetached > 0)
        return;
    SelectEventInTrees(NodeData(tree->currentItem()));
    if (tree == FDrawTree)
        FHost.UpdateStatusBar();
}

void TEventTrees::TreeMouseUp(QTreeWidget* tree, const QPoint& position)
{
    QTreeWidgetItem* node = tree->currentItem();
    if (!node)
        return;
    // The text starts after the node's icon.
    const QRect row = tree->visualItemRect(node);
    // For a row starting at 16 with a 16 pixel icon the text starts at 36: a release at 35 toggles
    // the node, one at 36 doesn't.
    const int textLeft = row.left() + (node->icon(0).isNull() ? 0 : tree->iconSize().width() + 4);
    if (position.x() >= textLeft)
        return;
    tree->setUpdatesEnabled(false);
    node->setExpanded(!node->isExpanded());
    tree->setUpdatesEnabled(true);
}

void TEventTrees::Clear()
{
    // Emptying a tree can change its current item, which must not refresh the views.
    TDetachChange detached(*this);
    for (QTreeWidget* tree : {FRosterTree.data(), FDrawTree.data()})
        if (tree)
            tree->clear();
}
