/*
 * Shows the tournament's entries in a sortable list, beside a list of events with their entry and
 * excluded counts, and toggles the exclusion of the selected entries. ShowEntries rebuilds the
 * entry rows from the chosen event and order, ShowEvents rebuilds the event rows and totals, and
 * ShowExclusion only repaints pictures and colours on rows that exist. Each row carries its entry
 * or event as a pointer in its item data, and the handlers work from that pointer, not from the
 * row's position.
 */
#include "draws/ui/EntryExcludeDialog.h"

#include "draws/EntryExclude.h"
#include "draws/ui/LotteryWizardParts.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/SportTerminology.h"
#include "platform/ui/Graphics.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using lottery_wizard::ItemObject;
using lottery_wizard::ObjectData;

namespace {

// The full names of the player's events in event order.
QString PlayerEvents(const TPlayer* player)
{
    // A null player or no open tournament gives an empty text. Walking the tournament's events,
    // not the player's entries, is what gives event order.
    QStringList names;
    if (player && ::Tournament)
        for (const TEvent* event : *::Tournament->Events)
            if (player->FEntries->FindEvent(event))
                names << event->FullName();
    return names.join(QStringLiteral("; "));
}

} // namespace

TfrmEntryExclude::TfrmEntryExclude(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEntryExclude"));
    setWindowTitle(QStringLiteral("Exclude Entries"));
    resize(980, 560);
    cbOrder = new QComboBox;
    cbOrder->setObjectName(QStringLiteral("cbOrder"));
    // The order travels as an int in the item data, and ShowEntries casts it back to
    // TExcludeOrder.
    cbOrder->addItem(QStringLiteral("Availability"), int(eoAvailability));
    cbOrder->addItem(QStringLiteral("Num Events"), int(eoNumEvents));
    cbEvent = new QComboBox;
    cbEvent->setObjectName(QStringLiteral("cbEvent"));
    // The null object stands for no filter: ShowEntries then takes the entries of every event.
    cbEvent->addItem(QStringLiteral("All events"), ObjectData(nullptr));
    if (::Tournament)
        for (TEvent* event : *::Tournament->Events)
            cbEvent->addItem(event->FullName(), ObjectData(event));
    lblTotals = new QLabel;
    lblTotals->setObjectName(QStringLiteral("lblTotals"));
    lvEntries = new QTreeWidget;
    lvEntries->setObjectName(QStringLiteral("lvEntries"));
    lvEntries->setRootIsDecorated(false);
    lvEntries->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const QString level = SportLevelCaption(QStringLiteral("Level"));
    // ShowEntries and ShowExclusion address these columns by number: 0 is the place, 1 the
    // picture, 2 and 3 belong to the entry, 4 to 7 to the first player and 8 to 11 to the partner.
    // Moving a column means changing the numbers 5, 9, 6 and 10 used there.
    lvEntries->setHeaderLabels({QString(), QString(), QStringLiteral("Event"), QStringLiteral("Not Available"),
                                QStringLiteral("Name"), level, QStringLiteral("Events"), QStringLiteral("Num Events"),
                                QStringLiteral("Name"), level, QStringLiteral("Events"), QStringLiteral("Num Events")});
    lvEntries->setColumnWidth(0, 28);
    lvEntries->setColumnWidth(1, 20);
    lvEvent = new QTreeWidget;
    lvEvent->setObjectName(QStringLiteral("lvEvent"));
    lvEvent->setRootIsDecorated(false);
    lvEvent->setHeaderLabels({QString(), QStringLiteral("Event"), QStringLiteral("Entries"), QStringLiteral("Excluded")});
    lvEvent->setColumnWidth(0, 24);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Order:")));
    top->addWidget(cbOrder);
    top->addWidget(new QLabel(QStringLiteral("Event:")));
    top->addWidget(cbEvent, 1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(lvEntries, 3);
    auto* side = new QVBoxLayout;
    side->addWidget(lvEvent, 1);
    side->addWidget(lblTotals);
    lists->addLayout(side, 1);
    auto* buttons = new QHBoxLayout;
    auto* btnExclude = new QPushButton(QStringLiteral("Exclude"));
    btnExclude->setObjectName(QStringLiteral("btnExclude"));
    auto* btnClose = new QPushButton(QStringLiteral("Close"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(btnExclude);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    connect(btnExclude, &QPushButton::clicked, this, &TfrmEntryExclude::Exclude);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Connected only now because adding the first item to an empty combo box makes it current and
    // emits this signal, which would run ShowEntries before lvEntries exists.
    connect(cbOrder, &QComboBox::currentIndexChanged, this, &TfrmEntryExclude::ShowEntries);
    connect(cbEvent, &QComboBox::currentIndexChanged, this, &TfrmEntryExclude::ShowEntries);
    connect(lvEvent, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { SelectEvent(ItemObject<TEvent>(item)); });
    connect(lvEntries, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        TEntry* entry = ItemObject<TEntry>(item);
        if (!entry)
            return;
        entry->Properties();
        // Rebuilding the list deletes the clicked item, so from here on only the entry pointer may
        // be used; the row is then found and selected again through it.
        ShowEntries();
        SelectEntries({entry});
    });
    ShowEvents();
    ShowEntries();
}

TfrmEntryExclude::~TfrmEntryExclude() = default;

void TfrmEntryExclude::SelectEvent(TEvent* event)
{
    // An event that is not in the list falls back to index 0, "All events". The entries are
    // reloaded through the combo's signal, so choosing the event already shown reloads nothing.
    const int index = cbEvent->findData(ObjectData(event));
    cbEvent->setCurrentIndex(index < 0 ? 0 : index);
}

void TfrmEntryExclude::SelectEntries(const std::vector<TEntry*>& entries)
{
    // Replaces the selection instead of adding to it. Entries without a row under the current
    // filter are passed over.
    lvEntries->clearSelection();
    for (int i = 0; i < lvEntries->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvEntries->topLevelItem(i);
        if (std::find(entries.begin(), entries.end(), ItemObject<TEntry>(item)) != entries.end())
            item->setSelected(true);
    }
}

void TfrmEntryExclude::ShowEntries()
{
    // EntryList is first gathered in event order, then overwritten below in the sorted order of
    // the rows.
    EntryList.clear();
    const TEvent* chosen = static_cast<TEvent*>(cbEvent->currentData().value<void*>());
    if (::Tournament)
        for (const TEvent* event : *::Tournament->Events)
            if (!chosen || event == chosen)
                for (TEntry* entry : *event->FEntries)
                    EntryList.push_back(entry);
    std::vector<TExcludeCandidate> candidates = ExcludeCandidates(EntryList);
    SortExcludeCandidates(candidates, TExcludeOrder(cbOrder->currentData().toInt()));
    lvEntries->clear();
    int place = 0;
    // A player of several events shows on a row per entry; his events are listed once.
    QHash<const TPlayer*, QString> playerEvents;
    // Returns the text by value, since a later insert can rehash the table and would invalidate a
    // reference into it.
    const auto eventsOf = [&playerEvents](const TPlayer* player) {
        auto known = playerEvents.constFind(player);
        if (known == playerEvents.constEnd())
            known = playerEvents.insert(player, PlayerEvents(player));
        return *known;
    };
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(candidates.size()));
    for (const TExcludeCandidate& candidate : candidates) {
        TEntry* entry = candidate.Entry;
        // Uses place before it is raised in the next statement: the first candidate goes to
        // EntryList[0] and its row shows 1. This needs ExcludeCandidates to return no more
        // candidates than it was given entries.
        EntryList[size_t(place)] = entry;
        QStringList texts{QString::number(++place), QString(), entry->FEvent ? entry->FEvent->FullName() : QString(),
                          QString::number(candidate.NotAvailable) + QLatin1Char('%')};
        for (const TPlayer* player : {entry->FPlayer1, entry->FPlayer2}) {
            if (!player) {
                // Four empty texts fill the absent player's columns; without them, a missing first
                // player would shift the partner's texts from columns 8 to 11 into 4 to 7.
                texts << QString() << QString() << QString() << QString();
                continue;
            }
            texts << player->FormatName() << player->EventLevelAsString(entry->FEvent) << eventsOf(player)
                  << QString::number(player->FEntries->Count());
        }
        auto* item = new QTreeWidgetItem(texts);
        item->setData(0, Qt::UserRole, ObjectData(entry));
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        // Columns 5 and 9 hold the levels of the first player and the partner. An event with no
        // FMaxLevel set colours neither.
        for (int c : {5, 9}) {
            const TPlayer* player = c == 5 ? entry->FPlayer1 : entry->FPlayer2;
            const TEvent* event = entry->FEvent;
            // A level outside the event's maximum stands out.
            if (player && event && event->FMaxLevel && player->EventLevel(event) != event->FMaxLevel) {
                item->setBackground(c, QColor(255, 228, 128));
                item->setForeground(c, Qt::black);
            }
        }
        items.append(item);
    }
    lvEntries->addTopLevelItems(items);
    // Must come after the rows are in the tree, because it walks the tree's items to set their
    // pictures and colours.
    ShowExclusion();
}

void TfrmEntryExclude::showEvent(QShowEvent* event)
{
    // Showing the dialog refreshes pictures and colours only; the rows and counts stay as
    // ShowEntries and ShowEvents last left them.
    QDialog::showEvent(event);
    ShowExclusion();
}

void TfrmEntryExclude::ShowExclusion()
{
    const QIcon entryIcon = Images ? QIcon(Images->Picture(EntryImageIndex)) : QIcon();
    const QIcon excludedIcon = Images ? QIcon(Images->Picture(ExcludedImageIndex)) : QIcon();
    for (int i = 0; i < lvEntries->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvEntries->topLevelItem(i);
        const bool excluded = IsExcluded(ItemObject<TEntry>(item));
        // Columns 6 and 10 are the two players' "Events" texts. The empty brush clears an earlier
        // red, so a row whose exclusion is lifted returns to the list's normal colour. This works
        // without Images too; only the pictures need it.
        for (int c : {6, 10})
            item->setForeground(c, excluded ? QBrush(Qt::red) : QBrush());
        if (Images)
            item->setIcon(1, excluded ? excludedIcon : entryIcon);
    }
    if (Images)
        for (int i = 0; i < lvEvent->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = lvEvent->topLevelItem(i);
            if (const TEvent* event = ItemObject<TEvent>(item))
                item->setIcon(0, QIcon(Images->Picture(EventStatusImageIndex(event->FEventStatus))));
        }
}

void TfrmEntryExclude::ShowEvents()
{
    // The current event and the scroll position are read before clear() deletes the items that
    // hold them.
    const TEvent* selected = ItemObject<TEvent>(lvEvent->currentItem());
    const int scroll = lvEvent->verticalScrollBar()->value();
    lvEvent->clear();
    int entries = 0;
    int excluded = 0;
    if (::Tournament)
        for (TEvent* event : *::Tournament->Events) {
            const TExcludeCounts counts = CountExclusion(event);
            // The totals cover all events, whatever cbEvent filters: events with 16 entries, 2
            // excluded, and 8 entries, 1 excluded, give "Entries: 24, Excluded : 3".
            entries += counts.Entries;
            excluded += counts.Excluded;
            auto* item = new QTreeWidgetItem(lvEvent, {QString(), event->FullName(), QString::number(counts.Entries),
                                                       QString::number(counts.Excluded)});
            item->setData(0, Qt::UserRole, ObjectData(event));
            if (Images)
                item->setIcon(0, QIcon(Images->Picture(EventStatusImageIndex(event->FEventStatus))));
            if (event == selected)
                lvEvent->setCurrentItem(item);
        }
    // Restored last, because making an item current can scroll the list to it.
    lvEvent->verticalScrollBar()->setValue(scroll);
    lblTotals->setText(QStringLiteral("Entries: %1, Excluded : %2").arg(entries).arg(excluded));
}

void TfrmEntryExclude::Exclude()
{
    std::vector<TEntry*> selected;
    for (QTreeWidgetItem* item : lvEntries->selectedItems())
        selected.push_back(ItemObject<TEntry>(item));
    ToggleExclusion(selected);
    // The counts need the rebuilt event list, but ShowEntries is not called: that would sort the
    // rows anew and lose the selection, which now stays for a second click.
    ShowEvents();
    // The rows stay where they are; their pictures and the events' colour follow the change.
    ShowExclusion();
}
