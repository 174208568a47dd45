/*
 * Builds the shared widgets of a list page and routes its input and commands. A page is set up in
 * order: the list goes into the splitter first, the caller's detail panel follows, and then the
 * height is shared by position. Key and press events pass through an event filter before the list
 * handles them, while commands go through the host's action manager behind a check for an active
 * tournament. The row helpers work on the list's own selection, so they keep no state between
 * calls.
 */
#include "views/ListPages.h"

#include "foundation/OrvaneListview.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/ActionManager.h"
#include "views/ViewHost.h"
#include "views/ViewIds.h"
#include "views/players/PlayersView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSplitter>
#include <QVBoxLayout>

TOrvaneListview* BuildListPage(QWidget* page, QSplitter*& splitter, const QString& name,
                               std::initializer_list<TListPageColumn> columns)
{
    splitter = new QSplitter(Qt::Vertical, page);
    auto* list = new TOrvaneListview(splitter);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setColumnCount(int(columns.size()));
    int i = 0;
    for (const TListPageColumn& column : columns) {
        list->headerItem()->setText(i, QLatin1String(column.Caption));
        list->header()->resizeSection(i, column.Width);
        ++i;
    }
    // Without a page the splitter has no parent and no layout, so the caller must place and own
    // it.
    if (page) {
        if (!page->layout())
            new QVBoxLayout(page);
        page->layout()->addWidget(splitter);
    }
    return list;
}

// Works by child index, so call it once the detail panel is in the splitter: a listShare of 3
// gives stretch factors 3 and 1.
void ShareListPage(QSplitter* splitter, int listShare)
{
    splitter->setStretchFactor(0, listShare);
    splitter->setStretchFactor(1, 1);
}

QWidget* ListPageWindow(const QWidget* list)
{
    return list ? list->window() : nullptr;
}

TListPageInput::TListPageInput(QTreeWidget* list, TKeyHandler key, TPressHandler press)
    : QObject(list), FKey(std::move(key)), FPress(std::move(press))
{
    list->installEventFilter(this);
    // Mouse presses on rows arrive at the viewport and keys at the list itself, so both need the
    // filter.
    list->viewport()->installEventFilter(this);
}

bool TListPageInput::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // True stops the event here; a false result or an empty handler leaves it to the list.
        return FKey && FKey(key->key(), key->modifiers());
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        return FPress && FPress(mouse->globalPosition().toPoint(), mouse->button());
    }
    return false;
}

bool ListPageTournamentOpen()
{
    return ::Tournament && ::Tournament->Active();
}

TListPageCommands::~TListPageCommands()
{
    // Only names whose attach succeeded are here, so handlers of other parts stay in place.
    for (const QString& name : FAttached)
        FHost.Actions().Detach(name);
}

void TListPageCommands::Attach(const char* name, std::function<void()> handler)
{
    const QString command = QLatin1String(name);
    if (FAttached.contains(command))
        return;
    // The check runs at each call, not at attach time, so commands may be attached before a
    // tournament is open.
    if (FHost.Actions().Attach(command, [handler = std::move(handler)] {
            if (ListPageTournamentOpen())
                handler();
        }))
        FAttached << command;
}

bool TListPageCommands::Attached(const char* name) const
{
    return FAttached.contains(QLatin1String(name));
}

void TListPageCommands::SetAvailable(std::initializer_list<const char*> names, bool available)
{
    for (const char* name : names)
        if (TCommandAction* action = FHost.Actions().Find(QLatin1String(name)))
            action->SetAvailable(available);
}

QTreeWidgetItem* SelectedListRow(const QTreeWidget& list)
{
    // With extended selection the current row can be unselected, for example after a Ctrl+click on
    // it.
    QTreeWidgetItem* item = list.currentItem();
    if (item && item->isSelected())
        return item;
    const QList<QTreeWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

bool DeleteSelectedListRows(TOrvaneListview& list, const std::function<void(QTreeWidgetItem*)>& removed)
{
    list.BeginUpdate();
    // Going upwards keeps the remaining indexes valid: with rows 1 and 3 selected, taking 3 leaves
    // 1 where it was.
    for (int row = list.topLevelItemCount() - 1; row >= 0; --row) {
        if (!list.topLevelItem(row)->isSelected())
            continue;
        // Out of the list before the object it shows goes, so that no repaint reads a freed object.
        std::unique_ptr<QTreeWidgetItem> item(list.takeTopLevelItem(row));
        // The item is freed at the end of this pass, so the callback must neither keep nor delete
        // it.
        removed(item.get());
    }
    list.EndUpdate();
    QTreeWidgetItem* current = list.currentItem();
    if (current)
        current->setSelected(true);
    return current;
}

void ShowPlayerInPlayersView(TViewHost& host, TPlayersView& players, TPlayer* player)
{
    if (!player)
        return;
    players.SelectPlayer(player);
    host.ShowView(viPlayers);
}
