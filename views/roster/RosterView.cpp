// The roster view: its page, the stage tabs and lists, their refill, caption, keys and entry properties,
// and the draws list of the selected event.
#include "views/roster/RosterView.h"

#include "foundation/FitColumns.h"
#include "foundation/OrvaneListview.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/ModelRoutines.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Graphics.h"
#include "views/EventTrees.h"
#include "views/ViewHost.h"
#include "views/ViewIds.h"
#include "views/roster/RosterColumns.h"
#include "views/roster/EntrySummaryPanel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace {
// Kept on the header cells, where ApplyColumns writes it and ColumnID reads it. A column's
// position differs from list to list, so rules ask for this ID and not the index.
constexpr int ColumnIDRole = Qt::UserRole;
// Holds the entry's address as an integer in column 0 of a row. The row does not own the entry,
// and ItemEntry is the way back to the pointer.
constexpr int EntryRole = Qt::UserRole + 1;
// The same arrangement for the rows of the draws list, read by ItemDraw.
constexpr int DrawRole = Qt::UserRole + 2;
constexpr int StageRole = Qt::UserRole + 3;
constexpr int RosterDrawHelpContext = 3200;
const QString CaptionIndent = QStringLiteral("     ");
constexpr int MinimumSectionWidth = 8;

// The rows of a stage list show the entry's value of their column, as the entry has it when painted.
class TStageEntryItem : public QTreeWidgetItem {
  public:
    // Stores the entry under its role and not in a field, so that the static ItemEntry can read it
    // from a plain QTreeWidgetItem.
    TStageEntryItem(TEntry* entry, const TStage* stage) : FStage(stage)
    {
        setData(0, EntryRole, QVariant::fromValue(reinterpret_cast<quintptr>(entry)));
    }
    QVariant data(int column, int role) const override
    {
        // Only the text is computed. The other roles, among them the one that holds the entry
        // itself, come from what was stored in the row.
        if (role != Qt::DisplayRole)
            return QTreeWidgetItem::data(column, role);
        // The item finds its list through treeWidget, which is null until the row has been added;
        // the text is empty until then.
        const auto* list = static_cast<const TOrvaneListview*>(treeWidget());
        const TEntry* entry = TRosterView::ItemEntry(this);
        if (!list || !entry)
            return QVariant();
        const int id = TRosterView::ColumnID(list, column);
        // Column ID 1 is the row number. It is taken from the row's present position, so sorting
        // renumbers the rows without writing to them: the item at index 0 shows 1.
        if (id == 1)
            return QString::number(list->indexOfTopLevelItem(const_cast<TStageEntryItem*>(this)) + 1);
        // A player column names the first player, in doubles the partner on a second line.
        const QString own = entry->GetStringValue(id, nullptr, FStage);
        const QString first = entry->FPlayer1 ? entry->GetStringValue(id, entry->FPlayer1, FStage) : own;
        if (!entry->FPlayer2)
            return first;
        const QString second = entry->GetStringValue(id, entry->FPlayer2, FStage);
        // A value that belongs to the entry as a whole comes out the same for the entry and both
        // players and is shown once. Otherwise there are two lines: "A" and "B" give "A" above
        // "B".
        return first == own && second == own ? own : first + QLatin1Char('\n') + second;
    }

  private:
    const TStage* FStage;
};

// The rows of a list all have the height the list's kind of entry needs.
class TRowHeightDelegate : public QStyledItemDelegate {
  public:
    // The height is fixed when the delegate is made. MakeStageList passes the singles or doubles
    // height, so a change of that height needs a new list.
    TRowHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), FHeight(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), FHeight);
    }

  private:
    int FHeight;
};

// Key presses and right clicks of a list, handed to the view before the list sees them.
class TListInputFilter : public QObject {
  public:
    using TKeyHandler = std::function<bool(int, Qt::KeyboardModifiers)>;
    using TRightClickHandler = std::function<void(const QPoint&)>;
    // The list is the filter's parent and deletes it, which is why callers keep no pointer to it.
    TListInputFilter(QTreeWidget* list, TKeyHandler keys, TRightClickHandler rightClick = nullptr)
        : QObject(list), FKeys(std::move(keys)), FRightClick(std::move(rightClick))
    {
        // Key presses arrive at the list and mouse presses at its viewport, so the filter has to
        // watch both.
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The handler's answer decides whether the list still sees the key: true ends its
            // handling here, and false lets ordinary keys such as the arrows through.
            return FKeys && FKeys(key->key(), key->modifiers());
        }
        if (event->type() == QEvent::MouseButtonPress && FRightClick) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                // The handler gets screen coordinates, as a popup menu needs them. Returning true
                // afterwards keeps the press from the list, so a right click leaves the selection
                // alone.
                FRightClick(mouse->globalPosition().toPoint());
                return true;
            }
        }
        return false;
    }

  private:
    TKeyHandler FKeys;
    TRightClickHandler FRightClick;
};

bool IsCtrlA(int key, Qt::KeyboardModifiers modifiers)
{
    // Tests only that Control is held, so further modifiers beside it do not matter.
    return key == Qt::Key_A && (modifiers & Qt::ControlModifier);
}

// The cells draw their text 4 px in from each side; the row numbers' column grows with the largest
// number, so that no row from 10 on shows "…" in place of its number.
void FitRowNumberColumn(TOrvaneListview* list, int edition)
{
    constexpr int TextMargins = 8;
    // An empty list is measured as if it had one row. With 120 rows the text measured is "120",
    // and its width plus 8 for the margins and 1 spare is what the column needs.
    const QString largest = QString::number(std::max(list->topLevelItemCount(), 1));
    const int needed = TextMargins + list->fontMetrics().horizontalAdvance(largest) + 1;
    for (int c = 0; c < list->columnCount(); ++c)
        if (TRosterView::ColumnID(list, c) == 1)
            list->header()->resizeSection(
                c, std::max({RosterFixedColumnWidth(edition, 1), needed, list->HeaderCaptionWidth(c)}));
}

// A name longer than its column's design width ("PLAYER 451, First 451") was cut beside room to spare: a
// column grows to the widest text its rows draw, as far as the fitting of other lists goes. The headings'
// words are already fitted when the columns are made; the row numbers have their own fitting.
void FitTextColumns(TOrvaneListview* list)
{
    // Columns only grow here: a section of 100 stays 100 when its rows need 60 and becomes 130
    // when they need 130, up to KFitColumnMaxWidth. Hidden and fixed sections are left alone.
    QHeaderView* header = list->header();
    for (int c = 0; c < list->columnCount(); ++c) {
        if (header->isSectionHidden(c) || header->sectionResizeMode(c) == QHeaderView::Fixed ||
            TRosterView::ColumnID(list, c) == 1)
            continue;
        // The cast is needed because QTreeView declares its sizeHintForColumn as protected, while
        // the base class has it public.
        const int needed = std::min(static_cast<QAbstractItemView*>(list)->sizeHintForColumn(c), KFitColumnMaxWidth);
        if (needed > header->sectionSize(c))
            header->resizeSection(c, needed);
    }
}

TStage* TabStage(const QTabBar* tabs, int index)
{
    // A tab without data gives 0 and so a null pointer.
    return reinterpret_cast<TStage*>(tabs->tabData(index).value<quintptr>());
}

QString StageTabText(const TStage* stage)
{
    // A stage named "Main Draw" with 32 entries reads "Main Draw - 32".
    return QStringLiteral("%1 - %2").arg(stage->FName).arg(stage->FStageEntryList->Count());
}
} // namespace

// The page is built before any callback is registered, because the callbacks fill widgets that
// BuildPage makes. FCompareKeys is a list without entries of its own; the sort needs it as the
// object on which the model's list comparisons are called.
TRosterView::TRosterView(TViewHost& host, TEventTrees& trees)
    : FHost(host), FTrees(trees), FCompareKeys(std::make_unique<TEntryList>())
{
    BuildPage();
    // Both the trees and the host's refresh run the same pair: ShowEntries makes the stage lists
    // anew, ShowRoster fills the draws list.
    FTrees.SetOnShowRoster([this] {
        ShowEntries();
        ShowRoster();
    });
    FHost.SetViewRefresh(viRoster, [this] {
        ShowEntries();
        ShowRoster();
    });
    // The result is remembered so that the destructor detaches the action only if this view
    // attached it.
    FPropertiesAttached =
        FHost.Actions().Attach(QStringLiteral("EntryListProperties"), [this] { EntryListPropertiesExecute(); });
    // A change of the roster tree's selection also renews the status bar; the trees' own handler has
    // refreshed the lists by then.
    if (QTreeWidget* tree = FTrees.RosterTree())
        connect(tree, &QTreeWidget::currentItemChanged, this, [this] { FHost.UpdateStatusBar(); });
}

TRosterView::~TRosterView()
{
    // The registered callbacks capture this view, so they are taken back before its members go.
    FTrees.SetOnShowRoster(nullptr);
    FHost.SetViewRefresh(viRoster, nullptr);
    if (FPropertiesAttached)
        FHost.Actions().Detach(QStringLiteral("EntryListProperties"));
}

// Builds the fixed part of the page once: the tree on the left, and on the right the Entries and
// Draws tabs. The stage lists and their tabs are not made here, since they depend on the selected
// event and come from ShowEntries.
void TRosterView::BuildPage()
{
    QWidget* page = FHost.ViewPage(viRoster);
    FSplitter = new QSplitter(Qt::Horizontal, page);
    FSplitter->setObjectName(QStringLiteral("splRosterEvent"));
    QTreeWidget* tree = FTrees.RosterTree();
    FSplitter->addWidget(tree);

    FPageControl = new QTabWidget(FSplitter);
    FPageControl->setObjectName(QStringLiteral("PageControl4"));
    auto* entriesSheet = new QWidget;
    entriesSheet->setObjectName(QStringLiteral("TabSheet15"));
    auto* entriesLayout = new QVBoxLayout(entriesSheet);
    entriesLayout->setContentsMargins(0, 0, 0, 0);
    entriesLayout->setSpacing(0);
    FEntryPages = new QStackedWidget(entriesSheet);
    FEntryPages->setObjectName(QStringLiteral("pgEntries"));
    entriesLayout->addWidget(FEntryPages, 1);
    // ==== Entry summary ====
    FSummary = MakeEntrySummaryPanel(entriesSheet, Edition());
    entriesLayout->addWidget(FSummary);
    // ==== end Entry summary ====
    FTabSet = new QTabBar(entriesSheet);
    FTabSet->setObjectName(QStringLiteral("TabSetEntries"));
    FTabSet->setShape(QTabBar::RoundedSouth);
    FTabSet->setExpanding(false);
    FTabSet->setDrawBase(false);
    entriesLayout->addWidget(FTabSet);
    FPageControl->addTab(entriesSheet, QStringLiteral("Entries"));

    auto* drawSheet = new QWidget;
    drawSheet->setObjectName(QStringLiteral("TabRosterDraw"));
    drawSheet->setProperty("HelpContext", RosterDrawHelpContext);
    auto* drawLayout = new QVBoxLayout(drawSheet);
    drawLayout->setContentsMargins(0, 0, 0, 0);
    FDrawList = new TOrvaneListview(drawSheet);
    FDrawList->setObjectName(QStringLiteral("lvRosterDraw"));
    FDrawList->setRootIsDecorated(false);
    FDrawList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FDrawList->setSelectionBehavior(QAbstractItemView::SelectRows);
    FDrawList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FDrawList->setIconSize(QSize(16, 16));
    // The order of these columns is fixed by ShowRoster, which writes its texts by index from 0 to
    // 9. A column added or moved here must be moved there as well.
    const struct {
        const char* Caption;
        int Width;
        Qt::Alignment Alignment;
    } drawColumns[] = {
        {"", 20, Qt::AlignLeft},
        {"Name", 150, Qt::AlignLeft},
        {"Type", 100, Qt::AlignLeft},
        {"Size", 55, Qt::AlignRight},
        {"Stage", 80, Qt::AlignLeft},
        {"Playoff", 0, Qt::AlignLeft},
        {"Consolation", 90, Qt::AlignLeft},
        {"Cons.Playoff", 80, Qt::AlignLeft},
        {"Position", 0, Qt::AlignLeft},
        {"Scoring Format", 120, Qt::AlignLeft},
    };
    FDrawList->setColumnCount(int(std::size(drawColumns)));
    for (int i = 0; i < int(std::size(drawColumns)); ++i) {
        FDrawList->headerItem()->setText(i, QLatin1String(drawColumns[i].Caption));
        FDrawList->headerItem()->setTextAlignment(i, drawColumns[i].Alignment | Qt::AlignVCenter);
        // A width of 0 means that the section keeps the header's default width.
        if (drawColumns[i].Width > 0)
            FDrawList->header()->resizeSection(i, drawColumns[i].Width);
    }
    FDrawList->header()->setMaximumSectionSize(std::max(FDrawList->header()->maximumSectionSize(), 150));
    drawLayout->addWidget(FDrawList);
    FPageControl->addTab(drawSheet, QStringLiteral("Draws"));

    FSplitter->addWidget(FPageControl);
    FSplitter->setChildrenCollapsible(false);
    // Room gained when the window grows goes to the pages; the tree keeps its width.
    FSplitter->setStretchFactor(0, 0);
    FSplitter->setStretchFactor(1, 1);
    // Without a host page the splitter is still built, but it is not placed in a layout or
    // watched.
    if (page) {
        if (!page->layout())
            new QVBoxLayout(page);
        page->layout()->addWidget(FSplitter);
        FHost.WatchEventTreeSplitter(FSplitter, tree);
    }

    connect(FTabSet, &QTabBar::currentChanged, this, [this](int index) {
        // Tabs added, removed or selected by the code also emit this signal. The counter is above
        // 0 during such changes, so that they do not overwrite the stage remembered in the event.
        if (FTabChangeDetached == 0)
            TabSetEntriesChange(index);
    });
    connect(FDrawList, &QTreeWidget::itemDoubleClicked, this, [this] { RunAction("DrawProperties"); });
    new TListInputFilter(
        FDrawList, [this](int key, Qt::KeyboardModifiers modifiers) { return lvRosterDrawKeyDown(key, modifiers); },
        [this](const QPoint& position) { lvRosterDrawMouseDown(position); });
}

// Unwraps the guarded pointers in stage order. A list deleted elsewhere comes out as null, so
// callers test each element.
QList<TOrvaneListview*> TRosterView::EntryListviews() const
{
    QList<TOrvaneListview*> lists;
    for (const QPointer<TOrvaneListview>& list : FEntryListviews)
        lists << list.data();
    return lists;
}

// ==== Draw commands ====
TDraw* TRosterView::ItemDraw(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<TDraw*>(item->data(0, DrawRole).value<quintptr>()) : nullptr;
}

TEvent* TRosterView::SelectedEvent() const
{
    return TEventTrees::GetSelectedEvent(FTrees.RosterTree());
}

int TRosterView::ColumnID(const TOrvaneListview* list, int column)
{
    // 0 stands for no column: a missing list, an index out of range, or a header cell that was
    // given no ID.
    if (!list || column < 0 || column >= list->columnCount())
        return 0;
    return list->headerItem()->data(column, ColumnIDRole).toInt();
}

TEntry* TRosterView::ItemEntry(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<TEntry*>(item->data(0, EntryRole).value<quintptr>()) : nullptr;
}

void TRosterView::RunAction(const char* name)
{
    // The action is looked up by name at each call, and an unknown name does nothing.
    if (TCommandAction* action = FHost.Actions().Find(QLatin1String(name)))
        action->Execute();
}

// Takes down pages, tabs and list pointers together, because the three are matched by index.
// Leaving one of them filled would pair a tab with the wrong list after the next ShowEntries.
void TRosterView::ClearStageLists()
{
    // Lists that go forget their selection; the stages keep theirs.
    ++FSelectDetached;
    // Removing the tabs one by one moves the current tab; without this, those moves would be
    // stored as the event's last visible stage.
    ++FTabChangeDetached;
    while (FEntryPages->count() > 0) {
        QWidget* sheet = FEntryPages->widget(0);
        // removeWidget only takes the sheet out of the stack and does not delete it. Deleting the
        // sheet then takes its list and the list's filter along as children.
        FEntryPages->removeWidget(sheet);
        delete sheet;
    }
    while (FTabSet->count() > 0)
        FTabSet->removeTab(FTabSet->count() - 1);
    FEntryListviews.clear();
    --FTabChangeDetached;
    --FSelectDetached;
}

// Makes an empty list with its behaviour but no columns; ApplyColumns and RefreshStageEntryLists
// supply the rest. The sheet owns the list.
TOrvaneListview* TRosterView::MakeStageList(TStage* stage, QWidget* sheet)
{
    auto* list = new TOrvaneListview(sheet);
    list->setObjectName(QStringLiteral("lvEntries%1").arg(stage->ID()));
    // The stage's ID is the link from a list back to its stage: comparing, selecting and
    // OrderStageEntries all look the stage up by this number.
    list->setProperty("Tag", stage->ID());
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With uniform heights the tree measures one row and applies the result to the others, which
    // fits the delegate's constant height.
    list->setUniformRowHeights(true);
    list->setItemDelegate(new TRowHeightDelegate(FEntryRowHeight, list));
    // The header's own minimum follows its font, which the tall headers make large; the icon columns are
    // narrower than that.
    list->header()->setMinimumSectionSize(MinimumSectionWidth);
    // A new list starts with the order kept in the view, so changing to another event does not
    // lose the chosen column and direction.
    list->SetSortColumn(FEntrySortColumn);
    list->SetSortAscending(FEntrySortAscending);
    QFont headerFont = list->font();
    if (RosterTallHeaders(Edition())) {
        headerFont.setPointSize(7);
        list->SetHeaderMultiLine(true);
        list->SetHeaderHeight(35);
        list->SetHeaderOwnerDraw(true);
    } else {
        headerFont.setPointSize(8);
        list->SetHeaderMultiLine(false);
        list->SetHeaderHeight(13);
        list->SetHeaderOwnerDraw(false);
    }
    list->SetHeaderFont(headerFont);
    list->OnCompare = [this](TOrvaneListview* sender, QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return lvEntriesCompare(sender, a, b);
    };
    // The direction is kept with the column: the lists are made again whenever the roster is refreshed, and the
    // order the referee chose is the one the lucky losers come in.
    list->OnColumnClick = [this](TOrvaneListview* clicked, int column) {
        // The direction is copied from the clicked list before the column is handled, so both
        // remembered values belong to the same click.
        FEntrySortAscending = clicked->SortAscending();
        lvEntriesColumnClick(column);
    };
    // The connection has the view as its context and the list's own selection model as its sender,
    // so it ends with whichever goes first.
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, list] { lvEntriesSelectionChanged(list); });
    new TListInputFilter(list, [this, list](int key, Qt::KeyboardModifiers modifiers) {
        return lvEntriesKeyDown(list, key, modifiers);
    });
    // ==== Roster entry lists ====
    if (FOnEntryListMade)
        FOnEntryListMade(list);
    // ==== end Roster entry lists ====
    return list;
}

// Rebuilds the stage lists of the selected event. The order matters: old lists go, tabs and empty
// lists are made, columns are set, a tab is chosen, and the rows come last, because sorting and
// painting read the column IDs from the headers. With no event selected, the lists stay as they
// are.
void TRosterView::ShowEntries()
{
    TEvent* event = SelectedEvent();
    if (!event)
        return;
    // Must be set before the lists are made, as MakeStageList hands it to their delegates.
    FEntryRowHeight = event->IsDoubles() ? DoublesRowHeight : SinglesRowHeight;
    ClearStageLists();

    ++FTabChangeDetached;
    // The stages are sorted before the tabs are added, so that tab, page, list and stage share one
    // index. GetSelectedStage and UpdateRosterCaption rely on this.
    event->FStages->Sort();
    for (TStage* stage : *event->FStages) {
        const int tab = FTabSet->addTab(StageTabText(stage));
        FTabSet->setTabData(tab, QVariant::fromValue(reinterpret_cast<quintptr>(stage)));
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("tsStage%1").arg(stage->ID()));
        sheet->setProperty("Tag", stage->ID());
        sheet->setWindowTitle(stage->FName);
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        TOrvaneListview* list = MakeStageList(stage, sheet);
        layout->addWidget(list);
        FEntryPages->addWidget(sheet);
        FEntryListviews << list;
    }
    --FTabChangeDetached;

    ApplyColumns(event);

    const int tabs = FTabSet->count();
    int index = -1;
    // The event's remembered tab wins if it still exists. A remembered 3 with only 2 tabs falls
    // through to the main draw, and without a main draw to the first tab.
    if (event->LastVisibleRoster >= 0 && event->LastVisibleRoster < tabs) {
        index = event->LastVisibleRoster;
    } else if (TStage* main = event->FStages->ItemByStageType(stMainDraw);
               main && event->FStages->IndexOf(main) < tabs) {
        index = event->FStages->IndexOf(main);
    } else if (tabs > 0) {
        index = 0;
    }
    if (index >= 0) {
        // The first tab added is already current, so choosing index 0 would emit no signal. The
        // signal is therefore held back and the handler called directly, which runs it exactly
        // once in either case.
        ++FTabChangeDetached;
        FTabSet->setCurrentIndex(index);
        --FTabChangeDetached;
        TabSetEntriesChange(index);
    }
    RefreshStageEntryLists();
}

// Gives each stage list its columns, pairing lists and column sets by index. The rows are cleared
// on the way, so RefreshStageEntryLists has to follow.
void TRosterView::ApplyColumns(TEvent* event)
{
    TTournament* t = ::Tournament;
    if (!t)
        return;
    const int edition = Edition();
    const QList<TRosterColumnSet> sets = EntryColumnSets(RosterColumnInputs(*t, *event, *event->FStages));
    for (int i = 0; i < FEntryListviews.size() && i < sets.size(); ++i) {
        TOrvaneListview* list = FEntryListviews[i];
        if (!list)
            continue;
        list->hide();
        list->BeginUpdate();
        list->clear();
        QList<const TReportColumn*> columns;
        QList<QString> headers;
        // An ID the tournament's columns do not know is left out and later columns move up.
        // OrderStageEntries repeats this test, since the remembered sort column is a position
        // among the columns that remain.
        for (const TRosterColumn& choice : sets[i])
            if (const TReportColumn* column = t->EntryColumns->ItemByID(choice.ID)) {
                columns << column;
                headers << (choice.Header.isEmpty() ? column->FCaption : choice.Header);
            }
        // At least one column stays even if none is known.
        list->setColumnCount(std::max<int>(int(columns.size()), 1));
        QTreeWidgetItem* header = list->headerItem();
        for (int c = 0; c < columns.size(); ++c) {
            const TReportColumn* column = columns[c];
            header->setText(c, headers[c]);
            header->setData(c, ColumnIDRole, column->FColumnID);
            Qt::Alignment alignment = Qt::AlignLeft;
            if (column->FAlignment == 'R')
                alignment = Qt::AlignRight;
            else if (column->FAlignment == 'C')
                alignment = Qt::AlignHCenter;
            header->setTextAlignment(c, alignment | Qt::AlignVCenter);
            // A width above 0 marks a column the user cannot drag; 0 leaves it adjustable and its
            // width comes from the report column.
            const int fixed = RosterFixedColumnWidth(edition, column->FColumnID);
            list->header()->setSectionResizeMode(c, fixed > 0 ? QHeaderView::Fixed : QHeaderView::Interactive);
            // A design width narrower than the heading's longest word would show "Ag…" or "Accept Meth…"; the
            // fixed picture columns too ("No" for "Note", "En" for "Entry Info").
            list->header()->resizeSection(c, std::max(fixed > 0 ? fixed : column->FWidth, list->HeaderCaptionWidth(c)));
        }
        list->EndUpdate();
        list->show();
        // A remembered column beyond this list's columns (another event's list had more) would make the
        // sort and the painting read past the list: the last column takes its place.
        if (list->SortColumn() >= int(columns.size()))
            list->SetSortColumn(std::max<int>(int(columns.size()) - 1, 0));
        list->ShowSortArrow();
    }
}

// Refills the lists without making them again, so columns, sort order and the current tab stay. It
// relies on the lists being in the order of the event's stages.
void TRosterView::RefreshStageEntryLists()
{
    TEvent* event = SelectedEvent();
    if (!event)
        return;
    for (int i = 0; i < event->FStages->Count() && i < FEntryListviews.size(); ++i) {
        TStage* stage = (*event->FStages)[i];
        TOrvaneListview* list = FEntryListviews[i];
        if (!list)
            continue;
        // Clearing a list drops its selection. Without this counter the selection handler would
        // set the stage's SelectedEntry to null just before it is needed below.
        ++FSelectDetached;
        // Its destructor runs at the end of each pass of the loop, or if the pass is left early,
        // so the update and the counter stay balanced.
        struct TEnd {
            TOrvaneListview* List;
            int& Detached;
            ~TEnd()
            {
                List->EndUpdate();
                --Detached;
            }
        } end{list, FSelectDetached};
        list->BeginUpdate();
        list->clear();
        QList<QTreeWidgetItem*> items;
        items.reserve(stage->FStageEntryList->Count());
        for (TStageEntry* stageEntry : *stage->FStageEntryList) {
            auto* item = new TStageEntryItem(stageEntry->FEntry, stage);
            item->setData(0, Qt::UserRole + 4, EntryImageIndex);
            items << item;
        }
        // The rows are handed over in one call, and only then sorted, because comparing needs the
        // list's header and tag.
        list->addTopLevelItems(items);
        list->AlphaSort();
        // Both fittings need the filled list: the first counts its rows, the second measures their
        // texts.
        FitRowNumberColumn(list, Edition());
        FitTextColumns(list);
        // The selection is restored after sorting, so that the scroll goes to the row's final
        // place. An entry that is no longer in the list leaves nothing selected, while the stage
        // keeps its reference.
        if (TEntry* selected = stage->SelectedEntry) {
            for (int row = 0; row < list->topLevelItemCount(); ++row) {
                QTreeWidgetItem* item = list->topLevelItem(row);
                if (ItemEntry(item) != selected)
                    continue;
                list->setCurrentItem(item);
                item->setSelected(true);
                list->scrollToItem(item);
                break;
            }
        }
    }
    UpdateStageTabCaptions();
    ShowEntrySummary(); // ==== Entry summary ====
}

void TRosterView::UpdateStageTabCaptions()
{
    TEvent* event = SelectedEvent();
    if (!event)
        return;
    // Matches by the stage stored in the tab and not by position, so a caption cannot land on
    // another stage's tab.
    for (TStage* stage : *event->FStages)
        for (int tab = 0; tab < FTabSet->count(); ++tab)
            if (TabStage(FTabSet, tab) == stage)
                FTabSet->setTabText(tab, StageTabText(stage));
}

// Shows the page that belongs to the tab, remembers the tab in the event for the next ShowEntries,
// and then renews the caption and summary, which both read the page now shown.
void TRosterView::TabSetEntriesChange(int index)
{
    if (index >= 0 && index < FEntryPages->count())
        FEntryPages->setCurrentIndex(index);
    if (TEvent* event = SelectedEvent())
        event->LastVisibleRoster = index;
    UpdateRosterCaption(index);
    ShowEntrySummary(); // ==== Entry summary ====
}

TOrvaneListview* TRosterView::GetActiveEntryListview() const
{
    // With no pages the index is -1, which gives null. Null also comes back for a list that has
    // been deleted, so callers test the result.
    const int index = FEntryPages->count() > 0 ? FEntryPages->currentIndex() : -1;
    if (index < 0 || index >= FEntryListviews.size())
        return nullptr;
    return FEntryListviews[index];
}

TStage* TRosterView::GetSelectedStage() const
{
    const int index = FTabSet->currentIndex();
    TEvent* event = SelectedEvent();
    // The index comes from the tabs and the stages from the tree's event, so it is checked against
    // the number of stages before use.
    if (index < 0 || !event || index >= event->FStages->Count())
        return nullptr;
    return (*event->FStages)[index];
}

// Brings an entry into view and tells whether it succeeded. A false result can still have changed
// the tab: that happens when the stage is found but the entry has no row in its list.
bool TRosterView::ShowStageEntry(const TStageEntry* stageEntry)
{
    if (!stageEntry || !stageEntry->FStage)
        return false;
    const quintptr stage = reinterpret_cast<quintptr>(stageEntry->FStage);
    int tab = -1;
    for (int i = 0; i < FTabSet->count() && tab < 0; ++i)
        if (FTabSet->tabData(i).value<quintptr>() == stage)
            tab = i;
    if (tab < 0)
        return false;
    // Changing the tab runs TabSetEntriesChange, which switches the page. That is why the active
    // list is asked for only after this line.
    FTabSet->setCurrentIndex(tab);
    TOrvaneListview* list = GetActiveEntryListview();
    if (!list)
        return false;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        if (ItemEntry(item) != stageEntry->FEntry)
            continue;
        // The list allows several selected rows, so the old selection is dropped first to leave
        // this entry as the only one.
        list->clearSelection();
        list->setCurrentItem(item);
        item->setSelected(true);
        list->scrollToItem(item);
        list->setFocus();
        return true;
    }
    return false;
}

// Gives the words for the caption, not the order itself; that comes from RosterCompareChain. A
// column rule added there needs its ID here too if the caption is to name it. Column 25 gives
// "Seed Ranking Points" in edition 8 and "Seed Ranking" in the others.
QString TRosterView::SortName(int edition, int id)
{
    const auto in = [id](std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    const bool beach = edition == 8;
    if (in({1, 3, 4, 57, 70, 93}))
        return QStringLiteral("Name");
    if (in({11, 12, 25, 43, 62, 63, 73, 74, 75, 76, 77, 87, 88, 105, 109, 202}))
        return beach ? QStringLiteral("Seed Ranking Points") : QStringLiteral("Seed Ranking");
    if (id == 14)
        return QStringLiteral("Date of Birth");
    if (id == 19)
        return QStringLiteral("Nationality");
    if (in({22, 24, 26, 27, 28, 33, 34, 38, 39, 40, 42, 44,  45,  46,  47,
            60, 61, 64, 65, 66, 68, 69, 71, 72, 85, 86, 110, 111, 115, 210}))
        return beach ? QStringLiteral("Accept. Method and Ranking Points")
                     : QStringLiteral("Accept. Method and Ranking");
    if (id == 29)
        return edition == 5 ? QStringLiteral("Order") : QStringLiteral("QVF Order");
    if (id == 89)
        return QStringLiteral("Quad");
    if (id == 201)
        return QStringLiteral("Chip Number");
    if (in({203, 207, 208}))
        return QStringLiteral("Draw Status");
    if (id == 205 || id == 206)
        return QStringLiteral("Lucky Loser");
    return QString();
}

void TRosterView::UpdateRosterCaption(int tabIndex)
{
    TEvent* event = SelectedEvent();
    // The header is shared with the host's other views, so nothing is written while another view
    // is active.
    if (tabIndex == -1 || FHost.ActiveView() != viRoster || !event)
        return;
    QString caption = CaptionIndent + QStringLiteral("Roster");
    FHost.SetHeaderCaption(caption);
    // The caption grows in steps and is set after each one, so an early return leaves a complete
    // shorter text. The full form reads like "Roster - Main Draw - Sorted on Seed Ranking".
    if (tabIndex < event->FStages->Count()) {
        caption += QStringLiteral(" - ") + (*event->FStages)[tabIndex]->FName;
        FHost.SetHeaderCaption(caption);
    }
    const int edition = Edition();
    // Editions without tall headers stop here, with the stage as the last part.
    if (!RosterTallHeaders(edition))
        return;
    if (TOrvaneListview* list = GetActiveEntryListview()) {
        // Reads the sort column from the list itself and not from FEntrySortColumn, which may lie
        // beyond this list's columns.
        const int id = ColumnID(list, list->SortColumn());
        const TReportColumn* column = ::Tournament ? ::Tournament->EntryColumns->ItemByID(id) : nullptr;
        // A column without a sort name leaves the caption at the stage rather than end in "Sorted on".
        const QString sortName = column ? SortName(edition, column->FColumnID) : QString();
        if (!sortName.isEmpty())
            caption += QStringLiteral(" - Sorted on ") + sortName;
        FHost.SetHeaderCaption(caption);
    }
}

// Compares two rows for the list's sort. Rows are turned into entries, the list's tag into the
// stage and the sort column into a column ID; if one of these is missing, the pair counts as
// equal.
int TRosterView::lvEntriesCompare(TOrvaneListview* list, QTreeWidgetItem* item1, QTreeWidgetItem* item2)
{
    TEvent* event = SelectedEvent();
    const TEntry* entry1 = ItemEntry(item1);
    const TEntry* entry2 = ItemEntry(item2);
    if (!event || !entry1 || !entry2 || !::Tournament)
        return 0;
    TStage* stage = event->FStages->ItemByID(list->property("Tag").toInt());
    if (!stage)
        return 0;
    const TReportColumn* column = ::Tournament->EntryColumns->ItemByID(ColumnID(list, list->SortColumn()));
    if (!column)
        return 0;
    // A sort calls this for many pairs with the same four values, so the chain is built again only
    // when one of them changes. A new input to RosterCompareChain must become part of this key, or
    // an outdated chain would be used.
    const TChainKey key{Edition(), column->FColumnID, event->MatchType(), stage->FStageType};
    if (!(key == FChainKey)) {
        FChain = RosterCompareChain(key.Edition, key.ColumnID, key.MatchType, key.StageType);
        FChainKey = key;
    }
    // The direction is already applied in this result.
    return CompareRosterEntries(FChain, *FCompareKeys, *event, *stage, entry1, entry2, list->SortAscending());
}

// Puts a stage's entries in the order the roster shows, or would show if its list were open. The
// caller's list is rearranged in place; with fewer than two entries, or without an event or
// tournament, it is left untouched.
void TRosterView::OrderStageEntries(const TStage* stage, TStageEntryList& entries)
{
    TEvent* event = stage ? stage->FEvent : nullptr;
    TTournament* t = ::Tournament;
    if (!event || !t || entries.Count() < 2)
        return;
    std::vector<TStageEntry*> ordered;
    // The pointers are copied out first, because the list is emptied before it is filled again.
    for (TStageEntry* stageEntry : entries)
        ordered.push_back(stageEntry);
    // An entry that is not among the rows gets the number of rows as its rank: with 5 rows that is
    // 5, behind ranks 0 to 4.
    const auto rankOf = [](const std::vector<const TEntry*>& rows, const TEntry* entry) {
        const auto at = std::find(rows.begin(), rows.end(), entry);
        return at - rows.begin();
    };
    TOrvaneListview* shown = nullptr;
    // The lists on the page belong to the selected event, so a stage of another event takes the
    // second branch.
    if (SelectedEvent() == event)
        for (TOrvaneListview* list : EntryListviews())
            if (list && list->property("Tag").toInt() == stage->ID())
                shown = list;
    if (shown) {
        // Entries the list does not show yet follow its rows, as they stand.
        std::vector<const TEntry*> rows;
        for (int row = 0; row < shown->topLevelItemCount(); ++row)
            rows.push_back(ItemEntry(shown->topLevelItem(row)));
        // A stable sort is needed here: entries without a row share one rank and must keep the
        // order they came in.
        std::stable_sort(ordered.begin(), ordered.end(), [&](const TStageEntry* a, const TStageEntry* b) {
            return rankOf(rows, a->FEntry) < rankOf(rows, b->FEntry);
        });
    } else {
        const int index = event->FStages->IndexOf(stage);
        const QList<TRosterColumnSet> sets = EntryColumnSets(RosterColumnInputs(*t, *event, *event->FStages));
        if (index < 0 || index >= sets.size())
            return;
        // Repeats the choice ApplyColumns makes, so that the remembered position points to the
        // same column as it would in a real list.
        QList<int> ids;
        for (const TRosterColumn& choice : sets[index])
            if (t->EntryColumns->ItemByID(choice.ID))
                ids << choice.ID;
        // As a new list: a remembered column beyond its columns gives way to the last one.
        const int column = FEntrySortColumn < ids.size() ? FEntrySortColumn : std::max<int>(int(ids.size()) - 1, 0);
        // With no known columns, value returns 0, for which there is no rule; the chain is empty
        // and the stable sort leaves the order as it was.
        const TRosterKeyChain chain =
            RosterCompareChain(Edition(), ids.value(column), event->MatchType(), stage->FStageType);
        std::stable_sort(ordered.begin(), ordered.end(), [&](const TStageEntry* a, const TStageEntry* b) {
            return CompareRosterEntries(chain, *FCompareKeys, *event, *stage, a->FEntry, b->FEntry,
                                        FEntrySortAscending) < 0;
        });
    }
    entries.Clear();
    for (TStageEntry* stageEntry : ordered)
        entries.Add(stageEntry);
}

void TRosterView::lvEntriesColumnClick(int column)
{
    // The caption takes its sort column from the list, so it does not depend on the assignment
    // below. That value is for lists made later and for stages that are not shown.
    UpdateRosterCaption(FTabSet->currentIndex());
    FEntrySortColumn = column;
}

// Keeps the stage's SelectedEntry in step with the list, so that the next refill can select the
// same entry again.
void TRosterView::lvEntriesSelectionChanged(TOrvaneListview* list)
{
    // While the code clears or refills lists, the selection changes are not the user's and must
    // not reach the stage.
    if (FSelectDetached > 0 || !::Tournament)
        return;
    // The stage is looked up in the whole tournament, so the result does not depend on which event
    // the tree has selected.
    TStage* stage = ::Tournament->Stages->ItemByID(list->property("Tag").toInt());
    if (!stage)
        return;
    // The entry of the row that is selected and has the focus, else of any selected row; none when the
    // list has no selection left.
    QTreeWidgetItem* current = list->currentItem();
    if (current && current->isSelected()) {
        stage->SelectedEntry = ItemEntry(current);
        return;
    }
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // With several rows selected and the current one not among them, the last of the selected
    // items is taken.
    stage->SelectedEntry = selected.isEmpty() ? nullptr : ItemEntry(selected.last());
}

// True means the key has been used and the list does not see it. Keys not named here return false
// and keep their normal effect.
bool TRosterView::lvEntriesKeyDown(TOrvaneListview* list, int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        RunAction("EntryListProperties");
        return true;
    }
    if (key == Qt::Key_Delete) {
        RunAction("EntryDeleteEntry");
        return true;
    }
    if (IsCtrlA(key, modifiers)) {
        list->selectAll();
        return true;
    }
    return false;
}

// Mirrors the keys of the entry lists, with the draw actions in place of the entry ones.
bool TRosterView::lvRosterDrawKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        RunAction("DrawProperties");
        return true;
    }
    if (key == Qt::Key_Delete) {
        RunAction("DrawDelete");
        return true;
    }
    if (IsCtrlA(key, modifiers)) {
        FDrawList->selectAll();
        return true;
    }
    return false;
}

void TRosterView::lvRosterDrawMouseDown(const QPoint& globalPosition)
{
    // If the host has no popup of this name, the click does nothing more.
    if (QMenu* popup = FHost.Popup(QStringLiteral("PopupSchemas")))
        FHost.RunPopup(popup, globalPosition);
}

// Fills the draws list from the selected event, sorted first because rows are appended in the
// order of the draws. The indices below must match the columns made in BuildPage.
void TRosterView::ShowRoster()
{
    TEvent* event = SelectedEvent();
    if (!event)
        return;
    event->FDraws->Sort();
    FDrawList->BeginUpdate();
    FDrawList->clear();
    const QPixmap bracket = FHost.SmallImages().Picture(DrawImageIndex);
    const QPixmap table = FHost.SmallImages().Picture(RoundRobinImageIndex);
    for (TDraw* draw : *event->FDraws) {
        auto* row = new QTreeWidgetItem(FDrawList);
        row->setData(0, DrawRole, QVariant::fromValue(reinterpret_cast<quintptr>(draw)));
        // The round robin picture is used only if it could be loaded; otherwise the draw gets the
        // bracket picture.
        const QPixmap& picture = draw->IsRoundRobin() && !table.isNull() ? table : bracket;
        if (!picture.isNull())
            row->setIcon(0, QIcon(picture));
        // The name is written twice: column 0 is the narrow one with the icon, column 1 the
        // visible Name column.
        row->setText(0, draw->FName);
        row->setText(1, draw->FName);
        row->setText(2, DrawTypeName(draw->FDrawType));
        row->setText(3, draw->DrawSizeString());
        row->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        row->setText(4, draw->FStage ? draw->FStage->FName : QString());
        // A size of 0 leaves the cell empty.
        row->setText(5, draw->FPlayOffSize > 0 ? PlayOffPlacesText(draw->FPlayOffSize) : QString());
        row->setText(6, ConsolationTypeName(draw->FConsolation));
        // A size of 4 reads "Top 4".
        row->setText(7, draw->FConsolationPlayOffSize > 0 ? QStringLiteral("Top %1").arg(draw->FConsolationPlayOffSize)
                                                          : QString());
        row->setText(8, QString::number(draw->FPosition));
        // The scoring format is taken from the draw's first match, so a draw without matches
        // leaves the cell empty.
        if (draw->FMatches->Count() > 0)
            if (const TScoringFormat* format = (*draw->FMatches)[0]->GetMatchScoringFormat())
                row->setText(9, format->FName);
    }
    FDrawList->EndUpdate();
    FHost.UpdateStatusBar();
}

// Opens the properties of one entry in the active list, and explains itself with a message when
// there is no entry to open.
void TRosterView::EntryListPropertiesExecute()
{
    TOrvaneListview* list = GetActiveEntryListview();
    if (!list || list->topLevelItemCount() == 0) {
        // The two messages separate a tournament without events, or no tournament at all, from a
        // list that is merely empty.
        ShowInformation(!::Tournament || ::Tournament->Events->Count() == 0
                            ? QStringLiteral("The tournament has no events, so there are no entries.")
                            : QStringLiteral("There are no entries in the shown list."));
        return;
    }
    QTreeWidgetItem* item = list->currentItem();
    // The current row can have lost its selection, for instance through a Ctrl click. Then the
    // first selected row is used, so that the dialog opens for a row that is marked.
    if (!item || !item->isSelected()) {
        const QList<QTreeWidgetItem*> selected = list->selectedItems();
        item = selected.isEmpty() ? nullptr : selected.first();
    }
    if (!item) {
        ShowInformation(QStringLiteral("Please select an entry"));
        return;
    }
    if (TEntry* entry = ItemEntry(item))
        entry->Properties();
    // The dialog may have changed a value the list is sorted on, so the rows are put in order
    // again.
    list->AlphaSort();
    FHost.UpdateStatusBar();
}

// Empties the view and resets its sort order. The lists go before the summary is renewed, so the
// summary finds no active list.
void TRosterView::Clear()
{
    FDrawList->clear();
    ClearStageLists();
    ShowEntrySummary(); // ==== Entry summary ====
    FEntrySortAscending = true;
    // Editions with tall headers go back to their starting column; in the others the remembered
    // column stays and only the direction is reset.
    if (RosterTallHeaders(Edition()))
        FEntrySortColumn = ClosedSortColumn;
}

// ==== Entry summary ====
void TRosterView::ShowEntrySummary()
{
    ::ShowEntrySummary(FSummary, SelectedEvent(), GetActiveEntryListview());
}
// ==== end Entry summary ====
