// The Matches view: its page, the three lists over the filtered match lists, their tabs, the timer, the
// search and filter bar and the court overview strip.
#include "views/matches/MatchesView.h"

#include "controls/CourtOverview.h"
#include "foundation/Configuration.h"
#include "foundation/FitColumns.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "views/ViewHost.h"
#include "views/ViewIds.h"
#include "views/matches/MatchLaunchers.h"
#include "views/matches/MatchRowDelegate.h"
#include "views/matches/MatchRules.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Indexed by list number like ListNames. BuildPage adds one tab per caption but one page per index
// below ListCount, so all three must grow together for a tab to lead to its page. UpdateMatchList
// appends the row count, so 12 finished matches read "Finished - 12".
const char* const TabWords[] = {"Scheduled", "Not Scheduled", "Finished"};
const char* const ListNames[] = {"lvMatch1", "lvMatch2", "lvMatch3"};
// Milliseconds, so the Scheduled list is repainted every half minute.
constexpr int TimerInterval = 30000;
constexpr int RowHeight = 20;
// The first of the busy-court pictures of the large list, one per match type.
constexpr int CourtOverviewBusyImage = 72;

// Looks the list up afresh on each call instead of keeping a pointer, so the models built on it
// follow the tournament when it is replaced. Null without a tournament, which callers must allow
// for; numbers other than 0 and 1 give the finished matches.
TMatchList* FilteredList(int list)
{
    if (!::Tournament)
        return nullptr;
    switch (list) {
    case 0:
        return ::Tournament->FilteredScheduledMatches.get();
    case 1:
        return ::Tournament->FilteredUnscheduledMatches.get();
    default:
        return ::Tournament->FilteredFinishedMatches.get();
    }
}
} // namespace

TMatchesView::TMatchesView(TViewHost& host, const TViewTVHooks& tvHooks)
    : FHost(host), FTVHooks(tvHooks), FCourts(tvHooks)
{
    // The callbacks are set before BuildPage has made any widget, hence the null checks on
    // FOverview here and in OverviewLocation. RepaintScheduled has no such check and needs the
    // lists to exist.
    FCourts.OnOverviewChanged = [this] {
        if (FOverview)
            FOverview->update();
    };
    FCourts.OnScheduledChanged = [this] { RepaintScheduled(); };
    FCourts.OverviewLocation = [this] { return FOverview ? FOverview->Location() : nullptr; };
    BuildPage();
    AttachActions();
}

TMatchesView::~TMatchesView()
{
    // The page's widgets go with the view; while they are taken apart they report to no one.
    if (FRoot) {
        // FRoot is a QPointer and turns null when the page has already destroyed its children, in
        // which case there is nothing left to do here.
        for (QObject* watched : FRoot->findChildren<QObject*>())
            watched->removeEventFilter(this);
        // Takes the lists, their models and delegates, the tabs and the timer along, since all of
        // them descend from the root widget.
        delete FRoot.data();
    }
}

void TMatchesView::BuildPage()
{
    QWidget* page = FHost.ViewPage(viMatches);
    auto* root = new QWidget(page);
    FRoot = root;
    root->setObjectName(QStringLiteral("pnlMatches"));
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    FOverview = new TCourtOverview(root);
    FOverview->setObjectName(QStringLiteral("CourtOverview1"));
    // Big pictures: a court's name is written over its picture and needs the room of a 32 pixel cell.
    QFont overviewFont(QStringLiteral("Tahoma"));
    overviewFont.setPixelSize(11);
    overviewFont.setBold(true);
    FOverview->setFont(overviewFont);
    // The host hands out its images as const while the overview's setter wants a non-const
    // pointer, hence the cast.
    FOverview->SetImageList(const_cast<TImageList*>(&FHost.LargeImages()));
    FOverview->SetCourtImageIndex(SportCourtImage);
    FOverview->SetCourtBusyImageIndex(CourtOverviewBusyImage);
    FOverview->OnGetHintText = [](QWidget*, TCourt* court, QString& hint) {
        hint = TCourtAssignment::CourtHint(court);
    };
    // The court is asked for at the moment of the event, from the mouse position, and is null when
    // the mouse is over none.
    FOverview->OnClick = [this](QWidget*) { OverviewClick(FOverview->MouseCourt()); };
    FOverview->OnDblClick = [this](QWidget*) { OverviewDblClick(FOverview->MouseCourt()); };
    FOverview->OnDragOver = [this](QWidget*, QObject* source, int, int, bool& accept) {
        accept = OverviewDragOver(source);
    };
    FOverview->OnDragDrop = [this](QWidget*, QObject* source, int x, int y) { OverviewDrop(source, x, y); };
    FOverview->OnMouseDown = [this](QWidget*, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
        if (button == Qt::RightButton)
            OverviewRightClick(QPoint(x, y));
    };
    FOverview->installEventFilter(this);
    layout->addWidget(FOverview);

    FSearchPanel = new QWidget(root);
    FSearchPanel->setObjectName(QStringLiteral("pnlSearchMatch"));
    auto* bar = new QHBoxLayout(FSearchPanel);
    bar->setContentsMargins(4, 2, 4, 2);
    FSearchBox = new QLineEdit(FSearchPanel);
    FSearchBox->setObjectName(QStringLiteral("edtMatchSearch"));
    FSearchBox->setPlaceholderText(QStringLiteral("Search"));
    FPrevious = new QPushButton(QStringLiteral("Previous"), FSearchPanel);
    FPrevious->setObjectName(QStringLiteral("btnMatchSearchPrevious"));
    FNext = new QPushButton(QStringLiteral("Next"), FSearchPanel);
    FNext->setObjectName(QStringLiteral("btnMatchSearchNext"));
    // A click on Previous or Next leaves the keys in the search box, so that the user types on; Tab still
    // reaches the buttons.
    FPrevious->setFocusPolicy(Qt::TabFocus);
    FNext->setFocusPolicy(Qt::TabFocus);
    auto* locationLabel = new QLabel(QStringLiteral("Location:"), FSearchPanel);
    locationLabel->setObjectName(QStringLiteral("lblMatchLocation"));
    // The frame's location box of this page, when it made one, is the filter; it fills it.
    FLocationBox = page ? page->findChild<QComboBox*>(QStringLiteral("cbMatchesLocation")) : nullptr;
    if (!FLocationBox)
        FLocationBox = new QComboBox(FSearchPanel);
    // Reparenting a widget hides it in Qt, so a box taken over from the frame would stay invisible
    // without the show() below. The new object name also keeps it apart from the name the frame
    // gave it.
    FLocationBox->setParent(FSearchPanel);
    FLocationBox->setObjectName(QStringLiteral("cbMatchLocation"));
    FLocationBox->show();
    FCourtLabel = new QLabel(CourtTerms[0] + QStringLiteral(":"), FSearchPanel);
    FCourtLabel->setObjectName(QStringLiteral("lblMatchCourt"));
    FCourtBox = new QComboBox(FSearchPanel);
    FCourtBox->setObjectName(QStringLiteral("cbMatchCourt"));
    bar->addWidget(FSearchBox, 1);
    bar->addWidget(FPrevious);
    bar->addWidget(FNext);
    bar->addSpacing(10);
    bar->addWidget(locationLabel);
    bar->addWidget(FLocationBox);
    bar->addWidget(FCourtLabel);
    bar->addWidget(FCourtBox);
    layout->addWidget(FSearchPanel);
    // The bar opens in the state that ShowSearch last wrote to the configuration.
    FSearchPanel->setVisible(Configuration().ShowMatchSearch);
    // Each change of the text searches again from the first row, while the two buttons go on from
    // the selected row.
    connect(FSearchBox, &QLineEdit::textChanged, this, [this](const QString& text) { SetSearchText(text); });
    connect(FNext, &QPushButton::clicked, this, [this] { SearchMatch(1); });
    connect(FPrevious, &QPushButton::clicked, this, [this] { SearchMatch(-1); });
    // Only a choice of the user filters: the frame refills the boxes, which must not clear the filters.
    connect(FLocationBox, &QComboBox::activated, this, [this](int index) { LocationFilterChange(index); });
    connect(FCourtBox, &QComboBox::activated, this, [this](int index) { CourtFilterChange(index); });

    FPages = new QStackedWidget(root);
    FPages->setObjectName(QStringLiteral("pgMatches"));
    for (int list = 0; list < ListCount; ++list) {
        auto* view = new QTableView(FPages);
        view->setObjectName(QLatin1String(ListNames[list]));
        // The lambda captures the list number by value, as the loop variable is gone when the
        // model calls it. Model and delegate are children of their table view and are deleted with
        // it.
        auto* model = new TMatchListModel([list] { return FilteredList(list); }, view);
        auto* delegate = new TMatchRowDelegate(*model, FHost.SmallImages(), view);
        // The delegate reads the search text through this callback, so after a change of the text
        // a repaint of the viewport is enough and no model has to be told.
        delegate->SearchText = [this] { return FMatchSearchText; };
        delegate->NoteImageIndex = NoteImageIndex;
        // An action that isn't registered leaves the delegate's image index at its default.
        if (TCommandAction* court = FHost.Actions().Find(QStringLiteral("MatchToCourt")))
            delegate->CourtImageIndex = court->ImageIndex();
        if (TCommandAction* print = FHost.Actions().Find(QStringLiteral("MatchPrint")))
            delegate->PrintedImageIndex = print->ImageIndex();
        view->setModel(model);
        view->setItemDelegate(delegate);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setShowGrid(true);
        view->setSortingEnabled(false);
        view->setWordWrap(false);
        view->verticalHeader()->hide();
        view->verticalHeader()->setDefaultSectionSize(RowHeight);
        view->horizontalHeader()->setHighlightSections(false);
        // Without tracking, Qt sends mouse moves only while a button is held down.
        view->setMouseTracking(true);
        // Only the scheduled matches are dragged, onto the court overview.
        view->setDragEnabled(list == 0);
        view->setDragDropMode(list == 0 ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        connect(view, &QTableView::doubleClicked, this, [model](const QModelIndex& index) {
            if (TMatch* match = model->MatchAt(index.row()))
                match->Properties();
        });
        // This must come after setModel, which gives the view a new selection model; a connection
        // made earlier would hang on the old one.
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateMatchActions(); });
        // A model reset drops the selection without emitting selectionChanged, so the commands
        // would otherwise stay enabled for a row that is no longer selected.
        connect(model, &QAbstractItemModel::modelReset, this, [this] { UpdateMatchActions(); });
        FPages->addWidget(view);
        FLists[list] = view;
        FViewports[list] = view->viewport();
        FModels[list] = model;
        FDelegates[list] = delegate;
    }
    layout->addWidget(FPages, 1);

    FTabs = new QTabBar(root);
    FTabs->setObjectName(QStringLiteral("TabSetMatches"));
    FTabs->setShape(QTabBar::RoundedSouth);
    for (const char* word : TabWords)
        FTabs->addTab(QLatin1String(word));
    // Connected only after the tabs are added: the first addTab makes tab 0 current and emits
    // currentChanged, which would run the handler while the page is still being built.
    connect(FTabs, &QTabBar::currentChanged, this, [this](int tab) { TabSetMatchesChange(tab); });
    layout->addWidget(FTabs);

    FTimer = new QTimer(root);
    FTimer->setObjectName(QStringLiteral("tmrMatches"));
    FTimer->setInterval(TimerInterval);
    connect(FTimer, &QTimer::timeout, this, [this] { MatchesTimer(); });
    FTimer->start();

    // Without a page the root widget has no parent, and only the destructor deletes it.
    if (page) {
        if (!page->layout())
            new QVBoxLayout(page);
        page->layout()->addWidget(root);
    }
}

void TMatchesView::SetColumns(int list, const TMatchColumns& columns)
{
    if (list < 0 || list >= ListCount)
        return;
    // The model gets its columns first, because the header has no sections to size or set a mode
    // for until the model reports them.
    FModels[list]->SetColumns(columns);
    QHeaderView* header = FLists[list]->horizontalHeader();
    for (int i = 0; i < columns.size(); ++i) {
        const TMatchColumn& column = columns[i];
        FLists[list]->setColumnWidth(i, column.Width);
        // A column whose minimum and maximum are the same positive width, say 20 and 20, can't be
        // dragged wider or narrower. With 0 and 0 no limit counts as set and the user may resize
        // it.
        if (column.MinWidth > 0 && column.MinWidth == column.MaxWidth)
            header->setSectionResizeMode(i, QHeaderView::Fixed);
        else
            header->setSectionResizeMode(i, QHeaderView::Interactive);
    }
}

// The tournament reports its unfiltered lists, and the argument serves only to tell which of the
// three has changed. The rows and the count shown come from the filtered list with the same
// number; a list that is none of the three is ignored.
void TMatchesView::UpdateMatchList(TMatchList* list)
{
    if (!::Tournament || !list)
        return;
    int index = -1;
    if (list == ::Tournament->ScheduledMatches.get())
        index = 0;
    else if (list == ::Tournament->UnscheduledMatches.get())
        index = 1;
    else if (list == ::Tournament->FinishedMatches.get())
        index = 2;
    if (index < 0)
        return;
    // Reloading comes before the fitting below, which measures the texts of the rows now in the
    // model.
    FModels[index]->Reload();
    // Measuring the rows' texts is most of a refill's cost, and an open refills every list more than once: a
    // list out of sight has its columns fitted when it is shown.
    if (FLists[index]->isVisible())
        FitColumnsToContents(FLists[index]);
    else
        FFitPending[index] = true;
    FLists[index]->viewport()->update();
    // The tab counts what the filters let through, not the whole list, and shows 0 when there is
    // no filtered list.
    const TMatchList* filtered = FilteredList(index);
    FTabs->setTabText(index, QLatin1String(TabWords[index]) + QStringLiteral(" - ") +
                                 QString::number(filtered ? filtered->Count() : 0));
}

void TMatchesView::UpdateAllMatchLists()
{
    if (!::Tournament)
        return;
    UpdateMatchList(::Tournament->ScheduledMatches.get());
    UpdateMatchList(::Tournament->UnscheduledMatches.get());
    UpdateMatchList(::Tournament->FinishedMatches.get());
}

// Reached both from the tab bar's signal and directly from ShowMatch, so it brings the stacked
// pages and the tab bar into step whichever of them moved first.
void TMatchesView::TabSetMatchesChange(int tab)
{
    if (tab < 0 || tab >= ListCount)
        return;
    FPages->setCurrentIndex(tab);
    // On a direct call the tab bar still has the old tab. Setting it emits currentChanged and
    // enters this method a second time; that nested call finds the indexes equal and goes no
    // deeper.
    if (FTabs->currentIndex() != tab)
        FTabs->setCurrentIndex(tab);
    UpdateMatchActions();
    // The window's header follows the tab on its own (it watches the tab bar).
    if (FHost.ActiveView() == viMatches)
        FHost.UpdateStatusBar();
}

int TMatchesView::ActiveList() const
{
    const int page = FPages->currentIndex();
    // An empty stack reports page -1, which counts as list 0, so the result can always index the
    // list arrays.
    return page == 1 || page == 2 ? page : 0;
}

QTableView* TMatchesView::GetActiveMatchListview() const
{
    return FLists[ActiveList()];
}

TMatch* TMatchesView::SelectedMatch(int list) const
{
    if (list < 0 || list >= ListCount)
        return nullptr;
    const QModelIndexList rows = FLists[list]->selectionModel()->selectedRows();
    // The lists allow a single selected row, so the first one is the selection.
    return rows.isEmpty() ? nullptr : FModels[list]->MatchAt(rows.first().row());
}

TMatch* TMatchesView::SelectedMatchOfActiveList() const
{
    return SelectedMatch(ActiveList());
}

int TMatchesView::ListOf(const QTableView* list) const
{
    for (int i = 0; i < ListCount; ++i)
        if (FLists[i] == list)
            return i;
    return -1;
}

// Both numbers must be valid, as neither is checked here. Setting the current index through the
// selection model moves no keyboard focus, which SearchMatch relies on while the user types;
// ShowMatch sets the focus itself.
void TMatchesView::SelectRow(int list, int row)
{
    QTableView* view = FLists[list];
    const QModelIndex index = FModels[list]->index(row, 0);
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
}

// Searches the filtered rows, so a match hidden by the location or court filter is found in no
// list, and then neither the view nor the tab changes.
void TMatchesView::ShowMatch(TMatch* match)
{
    if (!match)
        return;
    for (int list = 0; list < ListCount; ++list) {
        const int row = FModels[list]->RowOf(match);
        if (row < 0)
            continue;
        // The view and the tab are brought to the front before the row is selected and focused,
        // since a widget that isn't visible can't take the keyboard focus at once.
        FHost.ShowView(viMatches);
        TabSetMatchesChange(list);
        SelectRow(list, row);
        FLists[list]->setFocus();
        return;
    }
}

void TMatchesView::PlanMatch(TMatch* match)
{
    if (!match)
        return;
    // A playable match skips the question, and any answer other than Yes leaves the match
    // unplanned.
    if (!match->IsPlayable() &&
        MessageDlg(QStringLiteral("Not enough players are available for this match.\r\nDo you want to schedule this "
                                  "match anyway?"),
                   TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes)
        return;
    Launch<TPlanMatchLauncher>(PlanMatchLauncherName(), match);
}

void TMatchesView::MatchesTimer()
{
    RepaintScheduled();
}

// Only asks for a paint of the rows already in the model; nothing is reloaded, so selection and
// scroll position stay.
void TMatchesView::RepaintScheduled()
{
    FLists[0]->viewport()->update();
}

void TMatchesView::SetSearchText(const QString& text)
{
    // Trimming makes a text of blanks count as empty, and an empty text finds nothing.
    FMatchSearchText = text.trimmed();
    SearchMatch(0);
}

// Steps through the active list from the selected row and stops at the first or last row without
// wrapping round. Without a hit the selection stays where it was.
void TMatchesView::SearchMatch(int direction)
{
    QTableView* view = GetActiveMatchListview();
    TMatchListModel* model = FModels[ActiveList()];
    const int count = model->rowCount();
    const QModelIndexList selected = view->selectionModel()->selectedRows();
    const int current = selected.isEmpty() ? -1 : selected.first().row();
    // Compares with the names of both sides, so a hit on either one finds the row; a row without a
    // match is passed over.
    const auto found = [this, model](int row) {
        const TMatch* match = model->MatchAt(row);
        return match && MatchRules::MatchesSearch(FMatchSearchText, match->Team1(false, false, false),
                                                  match->Team2(false, false, false));
    };
    int hit = -1;
    if (!FMatchSearchText.isEmpty()) {
        if (direction >= 0) {
            // A changed text starts at row 0 even when a later row is selected. Next starts after
            // the selection: from row 4 at row 5, and with nothing selected at -1 + 1 = 0.
            const int start = direction == 0 ? 0 : current + 1;
            for (int row = std::max(0, start); row < count && hit < 0; ++row)
                if (found(row))
                    hit = row;
        } else {
            // Without a selection only the first row is looked at.
            const int start = current < 0 ? 0 : current - 1;
            // From row 4 the search runs over rows 3 down to 0. With row 0 selected it would start
            // at -1, so the loop doesn't run and the selection stays.
            for (int row = start; row >= 0 && hit < 0; --row)
                if (found(row))
                    hit = row;
        }
    }
    // The found row becomes the list's current row; the keyboard stays where the user types.
    if (hit >= 0)
        SelectRow(ActiveList(), hit);
    // Needed without a hit as well, because the delegate paints with the search text, which may
    // have changed for every visible row.
    view->viewport()->update();
}

void TMatchesView::ShowSearch(bool shown)
{
    FSearchPanel->setVisible(shown);
    Configuration().ShowMatchSearch = shown;
    if (shown) {
        FSearchBox->setFocus();
    } else {
        FMatchSearchText.clear();
        GetActiveMatchListview()->viewport()->update();
    }
}

void TMatchesView::FillLocations()
{
    if (!::Tournament)
        return;
    // While this flag is set, LocationFilterChange and CourtFilterChange return at once, so
    // refilling a box can't alter the tournament's filter.
    FFilling = true;
    FLocationBox->clear();
    // Carries no data, unlike the locations after it, and that is how LocationFilterChange tells
    // it apart.
    FLocationBox->addItem(QStringLiteral("All"));
    int selected = 0;
    for (TLocation* location : *::Tournament->Locations) {
        // The item holds a plain pointer to a location it doesn't own, so the box has to be filled
        // again when the tournament's locations change.
        FLocationBox->addItem(location->FName, QVariant::fromValue(static_cast<void*>(location)));
        // Keeps the active filter selected across a refill. The item was just added, so its index
        // is the count minus one; if no location is the filter, "All" at index 0 stays selected.
        if (location == ::Tournament->FLocationFilter)
            selected = FLocationBox->count() - 1;
    }
    FLocationBox->setCurrentIndex(selected);
    FFilling = false;
}

void TMatchesView::LocationFilterChange(int index)
{
    if (FFilling || !::Tournament || index < 0)
        return;
    // For "All" the item data is empty and converts to a null pointer, which stands for no filter
    // here and for no particular location in the overview.
    auto* location = static_cast<TLocation*>(FLocationBox->itemData(index).value<void*>());
    ::Tournament->SetLocationFilter(location);
    FOverview->SetLocation(location);
    FOverview->update();
}

// Works like the location filter, with null for "All", but leaves the overview's location alone
// and only repaints it.
void TMatchesView::CourtFilterChange(int index)
{
    if (FFilling || !::Tournament || index < 0)
        return;
    ::Tournament->SetCourtFilter(static_cast<TCourt*>(FCourtBox->itemData(index).value<void*>()));
    FOverview->update();
}

// Sorts the tournament's own court list in place, not a copy, before the box is filled, so the box
// lists the courts in that order.
void TMatchesView::ShowCourts()
{
    if (!::Tournament)
        return;
    ::Tournament->Courts->Sort();
    FFilling = true;
    FCourtBox->clear();
    FCourtBox->addItem(QStringLiteral("All"));
    int selected = 0;
    const TCommandAction* courtAction = FHost.Actions().Find(QStringLiteral("MatchToCourt"));
    // Without the action the picture is null, and the courts are listed without an icon.
    const QPixmap icon = courtAction ? FHost.SmallImages().Picture(courtAction->ImageIndex()) : QPixmap();
    for (TCourt* court : *::Tournament->Courts) {
        FCourtBox->addItem(icon.isNull() ? QIcon() : QIcon(icon), court->FName,
                           QVariant::fromValue(static_cast<void*>(court)));
        // The same bookkeeping as in FillLocations: the filtered court stays selected, or "All"
        // when there is none.
        if (court == ::Tournament->FCourtFilter)
            selected = FCourtBox->count() - 1;
    }
    FCourtBox->setCurrentIndex(selected);
    FFilling = false;
    FCourtLabel->setText(CourtTerms[0] + QStringLiteral(":"));
    // The sport, and with it the court's picture, may have changed since the page was built.
    FOverview->SetCourtImageIndex(SportCourtImage);
    FOverview->CalcSize();
    FOverview->update();
}

void TMatchesView::Clear()
{
    FMatchSearchText.clear();
    for (int list = 0; list < ListCount; ++list)
        FModels[list]->SetColumns(FModels[list]->Columns());
    // The court items hold plain pointers to the tournament's courts, so they are dropped when it
    // closes; the flag keeps the filter handlers quiet meanwhile.
    FFilling = true;
    FCourtBox->clear();
    FFilling = false;
    FOverview->SetLocation(nullptr);
}
