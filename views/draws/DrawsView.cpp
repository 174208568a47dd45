// The draws view: its page, the draw tabs, the active draw view, and finding a match or a player in the
// draws.
#include "views/draws/DrawsView.h"

#include "database/DrawSheets.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "platform/ui/Launchers.h"
#include "views/EventTrees.h"
#include "views/ViewHost.h"
#include "views/ViewIds.h"
#include "views/draws/DrawLaunchers.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The view of a draw's list of views, when it is a widget of ours.
TOrvaneDraw* DrawViewOf(const std::unique_ptr<TDrawViewBase>& view)
{
    // Gives null for an empty pointer as well as for another kind of view, so callers need a
    // single test.
    return dynamic_cast<TOrvaneDraw*>(view.get());
}

// Releases of the mouse over the tabs of the page control.
class TTabMouseUpFilter : public QObject {
  public:
    // The tab widget becomes the filter's parent and deletes it, so the creator need not keep a
    // pointer.
    TTabMouseUpFilter(QTabWidget* tabs, std::function<void()> handler) : QObject(tabs), FHandler(std::move(handler))
    {
        // The tabs are drawn by the tab bar, a child widget of its own, and that is where their
        // mouse events arrive.
        tabs->tabBar()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            FHandler();
        // The event is passed on, so the tab bar still does its own work on the release.
        return false;
    }

  private:
    std::function<void()> FHandler;
};
} // namespace

// The host, the trees and the hooks are kept by reference and must outlive this object. The page
// is built first, because the callbacks registered after it work on FPages.
TDrawsView::TDrawsView(TViewHost& host, TEventTrees& trees, const TViewTVHooks& tvHooks)
    : FHost(host), FTrees(trees), FTVHooks(tvHooks)
{
    BuildPage();
    FTrees.SetOnShowDraws([this] { ShowDraws(); });
    FTrees.SetOnDetachDrawViews([this] { DetachDrawViews(); });
    // Showing the view rebuilds its tabs and, when no event is chosen yet, chooses the first node.
    FHost.SetViewRefresh(viDraws, [this] {
        ShowDraws();
        QTreeWidget* tree = FTrees.DrawTree();
        if (tree && tree->topLevelItemCount() > 0 && !tree->currentItem())
            tree->setCurrentItem(tree->topLevelItem(0));
    });
}

TDrawsView::~TDrawsView()
{
    // The views stay with their draws; the tabs go with the window.
    DetachDrawViews();
    // The refresh handler captures this, so it must not stay with the host after the view is gone.
    FHost.SetViewRefresh(viDraws, nullptr);
    FHost.SetDrawSheetTabs(nullptr);
}

void TDrawsView::BuildPage()
{
    QWidget* page = FHost.ViewPage(viDraws);
    FSplitter = new QSplitter(Qt::Horizontal, page);
    FSplitter->setObjectName(QStringLiteral("splDraws"));
    QTreeWidget* tree = FTrees.DrawTree();
    FSplitter->addWidget(tree);
    // The tabs hide while they are rebuilt and while no event is chosen; the panel around them keeps their
    // place in the splitter, so that the tree keeps its width.
    auto* panel = new QWidget(FSplitter);
    panel->setObjectName(QStringLiteral("pnlDraw"));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    FPages = new QTabWidget(panel);
    FPages->setObjectName(QStringLiteral("pgDraw"));
    panelLayout->addWidget(FPages);
    FSplitter->addWidget(panel);
    // Neither side can be dragged down to nothing; with the stretch factors 0 and 1 a wider window
    // gives its extra width to the draws, not to the tree.
    FSplitter->setChildrenCollapsible(false);
    FSplitter->setStretchFactor(0, 0);
    FSplitter->setStretchFactor(1, 1);
    if (page) {
        if (!page->layout())
            new QVBoxLayout(page);
        page->layout()->addWidget(FSplitter);
        FHost.WatchEventTreeSplitter(FSplitter, tree);
    }
    FPages->hide();
    connect(FPages, &QTabWidget::currentChanged, this, [this](int index) { PageChange(index); });
    new TTabMouseUpFilter(FPages, [this] { PageMouseUp(); });
    FHost.SetDrawSheetTabs(FPages);
}

void TDrawsView::PageChange(int index)
{
    // Rebuilding the tabs also changes the current index. Without this test a remembered tab 2
    // would be overwritten by 0 as soon as the first new tab was added.
    if (FChangeDetached > 0)
        return;
    if (TEvent* event = TEventTrees::GetSelectedEvent(FTrees.DrawTree()))
        event->LastVisibleDraw = index;
    UpdateActiveDrawActions();
}

void TDrawsView::UpdateActiveDrawActions()
{
    TOrvaneDraw* active = GetActiveDrawView();
    UpdateDrawActions(active ? active->SelectedMatch() : nullptr);
}

// A click on a tab leaves the keyboard focus on the tab bar; this moves it to the draw view. On
// the "No draws" sheet the only child is a label, the cast fails and nothing happens.
void TDrawsView::PageMouseUp()
{
    QWidget* sheet = FPages ? FPages->currentWidget() : nullptr;
    if (!sheet)
        return;
    const QList<QWidget*> controls = sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (!controls.isEmpty())
        if (auto* view = qobject_cast<TOrvaneDraw*>(controls.first()))
            view->setFocus();
}

// A draw holds its views by unique_ptr, while Qt deletes child widgets along with their parent. A
// view left on a sheet would be destroyed with it and then a second time by its draw.
void TDrawsView::DetachDrawViews()
{
    TTournament* t = ::Tournament;
    if (!t)
        return;
    for (TDraw* draw : *t->Draws)
        for (const auto& view : draw->FOrvaneDraws)
            if (TOrvaneDraw* v = DrawViewOf(view); v && v->parentWidget())
                v->setParent(nullptr);
}

void TDrawsView::ShowDraws()
{
    if (!FPages)
        return;
    // A counter instead of a flag, so that nested rebuilds keep PageChange quiet until the
    // outermost one ends. The two guards below also cover the early return without an event; they
    // run in reverse order, so the commands are updated while the counter is still raised.
    ++FChangeDetached;
    struct TReattach {
        int& Count;
        ~TReattach() { --Count; }
    } reattach{FChangeDetached};
    // The match commands follow the draw now shown, not the one of the event shown before.
    struct TUpdateCommands {
        TDrawsView* View;
        ~TUpdateCommands() { View->UpdateActiveDrawActions(); }
    } updateCommands{this};

    FPages->hide();
    while (FPages->count() > 0) {
        QWidget* sheet = FPages->widget(0);
        // The views are the draws'; only the sheet goes.
        for (TOrvaneDraw* view : sheet->findChildren<TOrvaneDraw*>(Qt::FindDirectChildrenOnly))
            view->setParent(nullptr);
        // Removing a tab does not delete its page widget, so the sheet is deleted separately,
        // after its views were taken off.
        FPages->removeTab(0);
        delete sheet;
    }
    TEvent* event = TEventTrees::GetSelectedEvent(FTrees.DrawTree());
    if (!event)
        return;
    // The tabs follow the order of the draws, and LastVisibleDraw is an index into these tabs, so
    // sorting has to come first.
    event->FDraws->Sort();
    for (TDraw* draw : *event->FDraws)
        for (const auto& view : DrawSheets(*draw)) {
            TOrvaneDraw* v = DrawViewOf(view);
            if (!v)
                continue;
            auto* sheet = new QWidget;
            auto* layout = new QVBoxLayout(sheet);
            layout->setContentsMargins(0, 0, 0, 0);
            // The layout makes the sheet the view's parent. GetActiveDrawView and ShowMatchInDraw
            // recognise the view of a tab by exactly this parent.
            layout->addWidget(v);
            // Qt hides a widget when its parent changes, so a view that was detached has to be
            // shown again.
            v->show();
            // A tab shows "&" as a mnemonic mark unless it is doubled.
            QString caption = v->TabName();
            caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
            FPages->addTab(sheet, caption);
        }
    // The remembered index may be older than the present draws: with 3 stored and only two tabs
    // left, the first tab stays current.
    if (event->LastVisibleDraw >= 0 && event->LastVisibleDraw < FPages->count())
        FPages->setCurrentIndex(event->LastVisibleDraw);
    if (FPages->count() == 0) {
        auto* sheet = new QWidget;
        auto* label = new QLabel(QStringLiteral("No draws"), sheet);
        label->setObjectName(QStringLiteral("lblNoDraws"));
        label->move(8, 16);
        FPages->addTab(sheet, QString());
    }
    FPages->show();
}

// DetachDrawViews does nothing once the global tournament is gone, so the loop detaches again
// whatever still sits on a sheet before deleting that sheet.
void TDrawsView::Clear()
{
    DetachDrawViews();
    if (!FPages)
        return;
    ++FChangeDetached;
    while (FPages->count() > 0) {
        QWidget* sheet = FPages->widget(0);
        for (TOrvaneDraw* view : sheet->findChildren<TOrvaneDraw*>(Qt::FindDirectChildrenOnly))
            view->setParent(nullptr);
        FPages->removeTab(0);
        delete sheet;
    }
    --FChangeDetached;
    FPages->hide();
}

// The view is switched even when the event has no node in the tree; the selection then stays as it
// was.
void TDrawsView::ShowEventDraws(TEvent* event)
{
    FHost.ShowView(viDraws);
    QTreeWidget* tree = FTrees.DrawTree();
    if (QTreeWidgetItem* node = TEventTrees::FindTreeNodeByData(tree, event)) {
        tree->setCurrentItem(node);
        tree->scrollToItem(node);
    }
}

// Searches the draws of the whole tournament for the view whose parent is the current sheet. The
// "No draws" sheet has no such view and gives null.
TOrvaneDraw* TDrawsView::GetActiveDrawView() const
{
    TTournament* t = ::Tournament;
    QWidget* sheet = FPages ? FPages->currentWidget() : nullptr;
    if (!t || !sheet)
        return nullptr;
    for (TDraw* draw : *t->Draws)
        for (const auto& view : draw->FOrvaneDraws)
            if (TOrvaneDraw* v = DrawViewOf(view); v && v->parentWidget() == sheet)
                return v;
    return nullptr;
}

// Views on hidden tabs report changes too; only the active one may decide which match commands are
// available.
void TDrawsView::DrawChange(QWidget* sender)
{
    TOrvaneDraw* active = GetActiveDrawView();
    if (active && sender == active)
        UpdateDrawActions(active->SelectedMatch());
}

void TDrawsView::ShowMatchInDraw(TMatch* match)
{
    if (!match)
        return;
    FHost.ShowView(viDraws);
    TDraw* draw = match->FDraw;
    QTreeWidget* tree = FTrees.DrawTree();
    QTreeWidgetItem* node = draw ? TEventTrees::FindTreeNodeByData(tree, draw->FEvent) : nullptr;
    if (!node)
        return;
    // Selecting the node rebuilds the tabs.
    if (tree->currentItem() != node)
        tree->setCurrentItem(node);
    tree->scrollToItem(node);
    // Lets events still queued from switching the view and rebuilding the tabs run before the
    // sheets are searched and the focus conditions tested.
    QApplication::processEvents();
    for (int i = 0; i < FPages->count(); ++i) {
        QWidget* sheet = FPages->widget(i);
        for (const auto& view : DrawSheets(*draw)) {
            TOrvaneDraw* v = DrawViewOf(view);
            // The parent is compared first, so SelectMatch is tried only on the view in this tab.
            // When it fails, the search goes on, as the match may stand on another sheet of the
            // same draw.
            if (!v || v->parentWidget() != sheet || !v->SelectMatch(match))
                continue;
            FPages->setCurrentIndex(i);
            v->ShowOpponent(match);
            if (v->isVisible() && v->isEnabled() && v->focusPolicy() != Qt::NoFocus)
                v->setFocus();
            return;
        }
    }
}

// Appends to both lists in step: matches[i] belongs to views[i]. The lists are not cleared first,
// and a null player leaves them unchanged. A player with several entries gets results for each of
// them.
void TDrawsView::CollectPlayerDrawPositions(TPlayer* player, QList<TOrvaneDraw*>& views, QList<TMatch*>& matches) const
{
    if (!player)
        return;
    for (TEntry* entry : *player->FEntries) {
        QList<TDraw*> draws;
        for (TMatch* m : *entry->FMatches)
            if (m->FDraw && !draws.contains(m->FDraw))
                draws << m->FDraw;
        // Whether a row shows on a sheet is the sheet's to say: the draws of the player get theirs.
        for (TDraw* draw : draws)
            for (const auto& view : DrawSheets(*draw)) {
                TOrvaneDraw* v = DrawViewOf(view);
                if (!v)
                    continue;
                TMatch* first = nullptr;
                // Keeps the lowest planning number among the rows visible on this sheet: of 12, 7
                // and 9 it takes 7. On equal numbers the earlier match in the list stays.
                for (TMatch* m : *entry->FMatches)
                    if (m->FDraw == draw && v->IsMatchVisible(m) && (!first || m->FPlanning < first->FPlanning))
                        first = m;
                if (first) {
                    views << v;
                    matches << first;
                }
            }
    }
}

// No place gives a message, one place is shown directly, and only from two on is the user asked.
// When no "Select Draw" dialog is registered, several places lead to nothing being shown.
void TDrawsView::FindPlayerInDraws(TPlayer* player)
{
    QList<TOrvaneDraw*> views;
    QList<TMatch*> matches;
    CollectPlayerDrawPositions(player, views, matches);
    if (views.isEmpty()) {
        ShowInformation(QStringLiteral("This player is not found in any draw."));
        return;
    }
    if (views.size() == 1) {
        ShowMatchInDraw(matches.first());
        return;
    }
    const auto* choose = Launchers().Find<TSelectDrawLauncher>(SelectDrawLauncherName());
    if (!choose)
        return;
    QList<TSelectDrawRow> rows;
    for (int i = 0; i < views.size(); ++i)
        rows << TSelectDrawRow{views[i]->DrawName(), DrawsImageIndex, matches[i]};
    // The first row starts out selected; a cancelled dialog returns null and the current view
    // stays.
    if (TMatch* chosen = (*choose)(rows, 0))
        ShowMatchInDraw(chosen);
}

// Only marks the viewports for repainting; Qt paints them later, so several calls in a row can end
// in one repaint.
void TDrawsView::InvalidateDrawViews(TDraw* draw)
{
    if (!draw)
        return;
    for (const auto& view : draw->FOrvaneDraws)
        if (TOrvaneDraw* v = DrawViewOf(view))
            v->viewport()->update();
}
