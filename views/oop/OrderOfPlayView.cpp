// The order-of-play view's page: the filter bar, the match panel with its lists, the day tabs with their grids
// and the information panel; the tabs' build, the filters and the match list, and finding a match's cell.
#include "views/oop/OrderOfPlayView.h"

#include "views/ItemData.h"

#include "controls/OrvaneOrderOfPlay.h"
#include "database/Datamod.h"
#include "foundation/FitColumns.h"
#include "model/OrvaneTournament.h"
#include "model/matches/MatchByes.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Graphics.h"
#include "scheduling/ConvertOOP.h"
#include "views/ViewHost.h"
#include "views/ViewIds.h"
#include "views/oop/OfficialsView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Pictures of the window's small image list: a match not yet on any order of play, one that is, and the
// locations of the location filter (the chosen draw's own location marked).
constexpr int PictureMatch = 77;
constexpr int PictureOnCourt = 129;
constexpr int PictureLocation = 87;
constexpr int PictureMarkedLocation = 278;
// Officials whose FQVFfunction has this value fill the match panel's official list;
// cbOOPRoundChange passes over the others.
constexpr int ChairUmpireFunction = 10;

// A list whose rows carry the list itself as the source of their drag.
class TOOPSourceList : public QTreeWidget {
  public:
    using QTreeWidget::QTreeWidget;

  protected:
    QStringList mimeTypes() const override { return {TOOPDragData::Format()}; }
    // The dragged rows are not put in the data, so a drop target has to ask the source list for
    // its current row. The cast is needed because Qt declares this method const while the drag
    // data takes a plain QObject.
    QMimeData* mimeData(const QList<QTreeWidgetItem*>&) const override
    {
        return new TOOPDragData(const_cast<TOOPSourceList*>(this));
    }
};

QIcon PictureOf(const TImageList& images, int index)
{
    // An index without a picture gives an empty icon, so a row or entry is still shown, just
    // without an image.
    const QPixmap picture = images.Picture(index);
    return picture.isNull() ? QIcon() : QIcon(picture);
}

double Day(TDateTime value)
{
    // The whole part of a date-time is the day and the fraction the time: 45000.75 and 45000.25
    // both give 45000, so two moments of one day compare equal.
    return std::trunc(value);
}

// A match is scheduled by a cell of an order of play or, as the general edition plans, by a time on a court.
bool IsScheduled(const TMatch* match)
{
    // A time alone is not enough: a match with a play time but no court still counts as not
    // scheduled, although FillMatchRow shows its time.
    return match->FOrderOfPlayItems->Count() > 0 || (match->FCourt && match->FPlayTime != 0);
}
} // namespace

TOOPDragData::TOOPDragData(QObject* source) : Source(source)
{
    // The byte has no meaning of its own; it makes the format present in the data so that a drop
    // target can recognise it. What is dragged is reached through Source.
    setData(Format(), QByteArray("1"));
}

TOrderOfPlayView::TOrderOfPlayView(TViewHost& host, const TViewTVHooks& tvHooks) : FHost(host), FTVHooks(tvHooks)
{
    // DM is tested at the time of the call, not here, so the view can be built before there is a
    // data module and loading then does nothing.
    FLoadOrderOfPlay = [](TOrderOfPlay* orderOfPlay) {
        if (DM)
            DM->LoadOrderOfPlay(orderOfPlay);
    };
    // Kept as a replaceable function because exec runs its own event loop until the drop or the
    // cancel. The QDrag takes ownership of the data.
    StartDrag = [](QWidget* source, TOOPDragData* data) {
        auto* drag = new QDrag(source);
        drag->setMimeData(data);
        drag->exec(Qt::MoveAction);
    };
    // The page comes first: the steps below hand FPages to the host. The Officials button
    // connected in there uses FOfficials only when clicked, by which time it exists.
    BuildPage();
    FOfficials = std::make_unique<TOfficialsView>(
        FHost.OfficialsPage(),
        [] { return ::Tournament ? static_cast<const TMatchList*>(::Tournament->ScheduledMatches.get()) : nullptr; },
        &FHost.SmallImages());
    AttachActions();
    FHost.SetOrderOfPlayDayTabs(FPages);
    // The function holds a bare pointer to this view, which is why the destructor replaces it with
    // an empty one.
    FHost.SetActiveOrderOfPlayProvider([this] { return ActiveOrderOfPlay(); });
    // The order matters: timed matches take their cells first, so that the match rows filled next
    // already show the place and the picture of a scheduled match.
    FHost.SetViewRefresh(viOrderOfPlay, [this] {
        PlaceTimedMatches();
        FillOOPMatchFilters();
        UpdateActions();
    });
}

TOrderOfPlayView::~TOrderOfPlayView()
{
    // The grids belong to their orders of play: they must not go with the tabs.
    DetachGrids();
    FHost.SetActiveOrderOfPlayProvider({});
}

void TOrderOfPlayView::BuildPage()
{
    FPage = FHost.ViewPage(viOrderOfPlay);
    if (!FPage) {
        // A host without the page still gets a working view, on a page of the view's own.
        FOwnPage = std::make_unique<QWidget>();
        FPage = FOwnPage.get();
    }
    // The view needs a box layout to stack its parts. An existing one is reused, a page without a
    // layout gets one, and a page with another kind of layout gets a holder widget inside it,
    // because a widget can have only one layout. From then on FPage is that holder.
    auto* layout = qobject_cast<QBoxLayout*>(FPage->layout());
    if (!layout) {
        QWidget* holder = FPage;
        if (FPage->layout()) {
            holder = new QWidget(FPage);
            FPage->layout()->addWidget(holder);
        }
        layout = new QVBoxLayout(holder);
        FPage = holder;
    }
    layout->setContentsMargins(0, 0, 0, 0);

    auto* filter = new QWidget(FPage);
    filter->setObjectName(QStringLiteral("pnlOOPFilter"));
    auto* filterRow = new QHBoxLayout(filter);
    filterRow->setContentsMargins(4, 2, 4, 2);
    filterRow->addWidget(new QLabel(QStringLiteral("Location:"), filter));
    FLocationBox = new QComboBox(filter);
    FLocationBox->setObjectName(QStringLiteral("cbOOPLocation"));
    FLocationBox->setMinimumWidth(150);
    filterRow->addWidget(FLocationBox);
    FShowMatchList = new QCheckBox(QStringLiteral("Show Match List"), filter);
    FShowMatchList->setObjectName(QStringLiteral("chkOOPMatchList"));
    FShowMatchList->setChecked(true);
    filterRow->addWidget(FShowMatchList);
    FShowInfoPanel = new QCheckBox(QStringLiteral("Show Info Panel"), filter);
    FShowInfoPanel->setObjectName(QStringLiteral("chkOOPInfoPanel"));
    FShowInfoPanel->setChecked(true);
    filterRow->addWidget(FShowInfoPanel);
    // The officials page has no navigation entry of its own: it is opened from here.
    auto* officials = new QPushButton(QStringLiteral("Officials"), filter);
    officials->setObjectName(QStringLiteral("btnOOPOfficials"));
    filterRow->addWidget(officials);
    filterRow->addStretch(1);
    layout->addWidget(filter);

    BuildMatchPanel(FPage);
    layout->addWidget(FMatchPanel);

    auto* split = new QSplitter(Qt::Horizontal, FPage);
    FPages = new QTabWidget(split);
    FPages->setObjectName(QStringLiteral("pgOOP"));
    // Dragging over the tabs reaches this view through its event filter, and Qt sends drag events
    // only to widgets that accept drops.
    FPages->tabBar()->setAcceptDrops(true);
    FPages->tabBar()->installEventFilter(this);
    FInfoPanel = new QWidget(split);
    FInfoPanel->setObjectName(QStringLiteral("pnlOOPMatchInfo"));
    auto* infoLayout = new QVBoxLayout(FInfoPanel);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    FMatchInfo = new QTextBrowser(FInfoPanel);
    FMatchInfo->setObjectName(QStringLiteral("htmlOOPMatchInfo"));
    FMatchInfo->setFont(QFont(QStringLiteral("Tahoma"), 8));
    FMatchInfo->setStyleSheet(QStringLiteral("background: white"));
    // A clicked link must not make the browser load another document in place of the match
    // information.
    FMatchInfo->setOpenLinks(false);
    infoLayout->addWidget(FMatchInfo);
    split->addWidget(FPages);
    split->addWidget(FInfoPanel);
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 1);
    // The grid takes the room; the panel a strip at the right.
    split->setSizes({1200, 250});
    layout->addWidget(split, 1);

    // The activated signal comes from the user's choice only, not from setCurrentIndex, so code
    // that changes a combo box here calls the matching change method itself.
    connect(FLocationBox, &QComboBox::activated, this, [this] { cbOOPLocationChange(); });
    connect(FShowMatchList, &QCheckBox::toggled, this, [this](bool on) { ShowOOPMatchList(on); });
    connect(FShowInfoPanel, &QCheckBox::toggled, this, [this](bool on) { ShowOOPMatchInfoPanel(on); });
    // Unlike activated, this signal also comes when code adds, removes or selects tabs, so
    // pgOOPChange has to cope with a tab that has no grid yet or no longer.
    connect(FPages, &QTabWidget::currentChanged, this, [this] { pgOOPChange(); });
    connect(officials, &QPushButton::clicked, this, [this] {
        FOfficials->FillOfficials();
        FHost.ShowOfficialsPage();
    });
}

void TOrderOfPlayView::BuildMatchPanel(QWidget* parent)
{
    FMatchPanel = new QWidget(parent);
    FMatchPanel->setObjectName(QStringLiteral("pnlOOPMatchList"));
    auto* row = new QHBoxLayout(FMatchPanel);
    row->setContentsMargins(4, 2, 4, 2);
    auto* left = new QVBoxLayout;
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Draw:"), FMatchPanel));
    FDrawBox = new QComboBox(FMatchPanel);
    FDrawBox->setObjectName(QStringLiteral("cbOOPDraw"));
    FDrawBox->setMaxVisibleItems(25);
    FDrawBox->setMinimumWidth(200);
    filters->addWidget(FDrawBox);
    filters->addWidget(new QLabel(QStringLiteral("Round:"), FMatchPanel));
    FRoundBox = new QComboBox(FMatchPanel);
    FRoundBox->setObjectName(QStringLiteral("cbOOPRound"));
    FRoundBox->setMaxVisibleItems(15);
    FRoundBox->setMinimumWidth(100);
    filters->addWidget(FRoundBox);
    FFillButton = new QPushButton(QStringLiteral("Auto Fill"), FMatchPanel);
    FFillButton->setObjectName(QStringLiteral("btnFillOOP"));
    filters->addWidget(FFillButton);
    filters->addStretch(1);
    left->addLayout(filters);

    FMatchList = new TOOPSourceList(FMatchPanel);
    FMatchList->setObjectName(QStringLiteral("lvOOPMatch"));
    FMatchList->setColumnCount(6);
    FMatchList->setHeaderLabels({QString(), QStringLiteral("Team 1"), QStringLiteral("Team 2"),
                                 QStringLiteral("Order of play"), QStringLiteral("Date"), QStringLiteral("Score")});
    // Starting widths only; cbOOPRoundChange fits the columns to their contents whenever it
    // refills the list.
    const int widths[] = {20, 280, 280, 120, 80, 80};
    for (int c = 0; c < 6; ++c)
        FMatchList->setColumnWidth(c, widths[c]);
    // The heading follows the cells of this column, which FillMatchRow aligns to the right so that
    // the two teams meet in the middle.
    FMatchList->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    FMatchList->setRootIsDecorated(false);
    FMatchList->setDragEnabled(true);
    FMatchList->setSelectionMode(QAbstractItemView::SingleSelection);
    FMatchList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FMatchList->setMaximumHeight(160);
    left->addWidget(FMatchList);
    FInfo = new QLabel(FMatchPanel);
    FInfo->setObjectName(QStringLiteral("lblInfo"));
    left->addWidget(FInfo);
    row->addLayout(left, 1);

    FOfficialList = new TOOPSourceList(FMatchPanel);
    FOfficialList->setObjectName(QStringLiteral("lvOOPOfficial"));
    FOfficialList->setHeaderLabels({QStringLiteral("Official")});
    FOfficialList->setColumnWidth(0, 160);
    FOfficialList->setRootIsDecorated(false);
    // With sorting on, rows take their place by name as they are added, so cbOOPRoundChange can
    // add the officials in any order.
    FOfficialList->setSortingEnabled(true);
    FOfficialList->sortByColumn(0, Qt::AscendingOrder);
    FOfficialList->setDragEnabled(true);
    FOfficialList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FOfficialList->setMaximumWidth(180);
    FOfficialList->setMaximumHeight(180);
    row->addWidget(FOfficialList);

    connect(FDrawBox, &QComboBox::activated, this, [this] { cbOOPDrawChange(); });
    connect(FRoundBox, &QComboBox::activated, this, [this] { cbOOPRoundChange(); });
    connect(FFillButton, &QPushButton::clicked, this, [this] { AutoFill(); });
    connect(FMatchList, &QTreeWidget::itemDoubleClicked, this, [this] { ShowMatchInOOP(SelectedListMatch()); });
}

// --- the day tabs

TOrvaneOrderOfPlay* TOrderOfPlayView::GridOfTab(int tab) const
{
    // An index out of range, such as the -1 of an empty tab widget, gives no page and so no grid.
    QWidget* page = FPages ? FPages->widget(tab) : nullptr;
    // The grid is a direct child of its tab's page, put there by BuildOrderOfPlayTabs. After
    // DetachGrids the same tab gives null.
    return page ? page->findChild<TOrvaneOrderOfPlay*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

int TOrderOfPlayView::TabOfGrid(const TOrvaneOrderOfPlay* grid) const
{
    // The test for a null grid is needed: a tab without a grid also gives null and would otherwise
    // be taken as a match.
    for (int tab = 0; FPages && tab < FPages->count(); ++tab)
        if (grid && GridOfTab(tab) == grid)
            return tab;
    return -1;
}

TOrvaneOrderOfPlay* TOrderOfPlayView::GetActiveOrderOfPlayView() const
{
    return FPages ? GridOfTab(FPages->currentIndex()) : nullptr;
}

TOrderOfPlay* TOrderOfPlayView::ActiveOrderOfPlay() const
{
    TOrvaneOrderOfPlay* grid = GetActiveOrderOfPlayView();
    return grid ? grid->OrderOfPlay() : nullptr;
}

void TOrderOfPlayView::DetachGrids()
{
    // Has to run before any tab page is deleted, because a page takes its child widgets with it
    // and the orders of play would be left with pointers to deleted grids.
    for (int tab = 0; FPages && tab < FPages->count(); ++tab)
        if (TOrvaneOrderOfPlay* grid = GridOfTab(tab)) {
            // A widget without a parent is a window of its own, so the grid is hidden first;
            // BuildOrderOfPlayTabs shows it again once it sits on a page.
            grid->hide();
            grid->setParent(nullptr);
        }
}

// Rebuilds the tabs from the tournament: the old pages go, then each day gets a page, an order of
// play if it lacks one, and that order's grid. The grids themselves survive a rebuild and only
// change their parent.
void TOrderOfPlayView::BuildOrderOfPlayTabs()
{
    TTournament* t = ::Tournament;
    if (!t)
        return;
    // Sorting comes before the loop below, which adds the tabs in the order of the days. The
    // officials page gets its days even when the order of play is not in use and the method ends
    // early.
    t->OrderOfPlays->Sort();
    t->TournamentDays->Sort();
    FOfficials->FillDays();
    // An unset FUsesOOP counts as yes.
    if (!FPages || (FUsesOOP && !FUsesOOP()))
        return;
    FPages->hide();
    DetachGrids();
    while (FPages->count() > 0) {
        // removeTab only takes the page out of the tab widget and does not delete it, hence the
        // explicit delete. The page pointer must be fetched before the removal.
        QWidget* page = FPages->widget(0);
        FPages->removeTab(0);
        delete page;
    }
    FPages->show();
    const double today = Day(Date());
    int todayTab = -1;
    for (TTournamentDay* day : *t->TournamentDays) {
        auto* page = new QWidget;
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        // Adding the first tab makes it current and so calls pgOOPChange while the page is still
        // empty; the UpdateActions at the end covers the finished state.
        const int tab = FPages->addTab(page, day->AsString());
        if (Day(day->FDate) == today)
            todayTab = tab;
        TOrderOfPlay* orderOfPlay = t->OrderOfPlays->ItemByDay(day);
        if (!orderOfPlay) {
            // A day without an order of play gets one with all the tournament's courts, and it is
            // saved at once. Building the tabs can therefore change the tournament, not just show
            // it.
            orderOfPlay = t->OrderOfPlays->Add();
            orderOfPlay->FTournamentDay = day;
            for (TCourt* court : *t->Courts)
                orderOfPlay->FCourts->Add(court);
            orderOfPlay->Save();
            if (FLoadOrderOfPlay)
                FLoadOrderOfPlay(orderOfPlay);
        }
        // An order of play without a grid of this type keeps an empty tab, so tab numbers still
        // follow the days.
        auto* grid = dynamic_cast<TOrvaneOrderOfPlay*>(orderOfPlay->FOrvaneOrderOfPlay);
        if (!grid)
            continue;
        grid->setParent(page);
        pageLayout->addWidget(grid);
        grid->show();
        BindGrid(grid);
        // Matches planned by time (a file of the general edition, the match dialog) take their cells first; the
        // first day's call also frees the cells moved matches left on the later days, before those grids fill.
        ::PlaceTimedMatches(t, orderOfPlay);
        // The grid is set up after the timed matches have their cells, so it shows them from the
        // start.
        grid->InitOrderOfPlay();
        UpdateOOPMatchCount();
    }
    // With days 10, 11 and 12 and today the 11th, tab 1 is chosen. When today is not a tournament
    // day, the current tab stays as it is.
    if (todayTab >= 0)
        FPages->setCurrentIndex(todayTab);
    UpdateActions();
}

// Works in two passes: first the matches are placed for every tab's order of play, then, if
// anything changed, all grids are set up again. The global function of the same name does the
// placing; without the leading colons the call would look up this method instead.
void TOrderOfPlayView::PlaceTimedMatches()
{
    TTournament* t = ::Tournament;
    if (!t || (FUsesOOP && !FUsesOOP()))
        return;
    int changed = 0;
    for (int tab = 0; FPages && tab < FPages->count(); ++tab)
        if (TOrvaneOrderOfPlay* grid = GridOfTab(tab); grid && grid->OrderOfPlay())
            changed += ::PlaceTimedMatches(t, grid->OrderOfPlay());
    // A match moved to another day leaves a cell on a grid other than the one it takes a cell on.
    if (changed > 0)
        for (int tab = 0; tab < FPages->count(); ++tab)
            if (TOrvaneOrderOfPlay* grid = GridOfTab(tab))
                grid->InitOrderOfPlay();
}

void TOrderOfPlayView::BindGrid(TOrvaneOrderOfPlay* grid)
{
    // The grids belong to their orders of play and can outlive this view, so the callbacks hold a
    // guarded pointer and do nothing once the view is gone.
    QPointer<TOrderOfPlayView> self(this);
    grid->OnMouseDown = [self](QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        if (self)
            self->GridMouseDown(static_cast<TOrvaneOrderOfPlay*>(sender), button);
    };
    // An empty cell is passed on as null, the same as no cell, so ShowOOPMatchInfo gets either a
    // cell with a match or nothing.
    grid->OnSelectCell = [self](TOrderOfPlayItem* item) {
        if (self)
            self->ShowOOPMatchInfo(item && item->FMatch ? item : nullptr);
    };
    grid->OnClearMatch = [self](TOrderOfPlayItem* item) {
        if (self)
            self->GridClearMatch(item);
    };
    grid->viewport()->setAcceptDrops(true);
    // Grids are bound again at each rebuild of the tabs; taking the filter off first leaves it
    // installed once.
    grid->viewport()->removeEventFilter(this);
    grid->viewport()->installEventFilter(this);
}

void TOrderOfPlayView::pgOOPChange()
{
    FHost.UpdateStatusBar();
    // The location filter is applied to the active grid only, so a grid that becomes active has to
    // be given the current choice here.
    cbOOPLocationChange();
    UpdateActions();
}

void TOrderOfPlayView::Clear()
{
    // As in the rebuild, the grids leave their pages before the pages are deleted.
    DetachGrids();
    while (FPages && FPages->count() > 0) {
        QWidget* page = FPages->widget(0);
        FPages->removeTab(0);
        delete page;
    }
    // These are plain pointers into the tournament's data and its grids; they are dropped here so
    // that no later event uses them after the tournament has gone.
    FDragItem = nullptr;
    FDragGrid = nullptr;
    FShownItem = nullptr;
    FShownMatch = nullptr;
    FMatchList->clear();
    FOfficialList->clear();
    FDrawBox->clear();
    FRoundBox->clear();
    FLocationBox->clear();
    FMatchInfo->clear();
    FInfo->clear();
    FOfficials->Clear();
}

// --- finding a match's cell

void TOrderOfPlayView::ShowMatchInOOP(TMatch* match)
{
    if (!match)
        return;
    if (FHost.ActiveView() != viOrderOfPlay)
        FHost.ShowView(viOrderOfPlay);
    // The tabs are searched from the first on, and the first cell that the grid agrees to select
    // ends the search. A cell it refuses is passed over. If none is found, the view has been shown
    // but its tab and selection stay.
    for (int tab = 0; tab < FPages->count(); ++tab) {
        TOrvaneOrderOfPlay* grid = GridOfTab(tab);
        TOrderOfPlay* orderOfPlay = grid ? grid->OrderOfPlay() : nullptr;
        if (!orderOfPlay)
            continue;
        for (TOrderOfPlayItem* item : *orderOfPlay->FOrderOfPlayItems) {
            if (item->FMatch != match || !grid->SelectOOPItem(item))
                continue;
            FPages->setCurrentIndex(tab);
            if (grid->isVisible() && grid->isEnabled())
                grid->setFocus();
            return;
        }
    }
}

void TOrderOfPlayView::ShowOOPMatch(TMatch* match)
{
    if (!match || (FUsesOOP && !FUsesOOP()) || match->FOrderOfPlayItems->Count() == 0)
        return;
    // Sorted by date first, so that the last scheduled item is looked up in date order. Unlike
    // ShowMatchInOOP, this goes straight to that one cell, and it switches the view only when the
    // cell's grid is on a tab.
    match->FOrderOfPlayItems->SortDate();
    TOrderOfPlayItem* item = match->FOrderOfPlayItems->LastScheduledItem();
    auto* grid = item && item->FOrderOfPlay ? dynamic_cast<TOrvaneOrderOfPlay*>(item->FOrderOfPlay->FOrvaneOrderOfPlay)
                                            : nullptr;
    // A null grid gives -1, so past the check below both the grid and the item are known to exist.
    const int tab = TabOfGrid(grid);
    if (tab < 0)
        return;
    grid->SelectOOPItem(item);
    FPages->setCurrentIndex(tab);
    FHost.ShowView(viOrderOfPlay);
    if (grid->isVisible() && grid->isEnabled())
        grid->setFocus();
}

// --- the filters and the match list

void TOrderOfPlayView::FillOOPMatchFilters()
{
    TTournament* t = ::Tournament;
    if (!t)
        return;
    // The choices are remembered by their data, the match pointers, not by position, so they are
    // found again even when draws were added before them.
    const QVariant keptDraw = FDrawBox->currentData();
    const QVariant keptRound = FRoundBox->currentData();
    // While this is set, the draw and location change methods return at once and do not act on
    // half-filled boxes.
    FFilling = true;
    FDrawBox->clear();
    for (TEvent* event : *t->Events) {
        for (TDraw* draw : *event->FDraws) {
            // A draw is represented by its first ordinary match and its consolation by its first
            // consolation match. cbOOPDrawChange gets from that match both the draw and which of
            // the two parts is meant.
            TMatch* mainRow = nullptr;
            TMatch* consolationRow = nullptr;
            for (TMatch* row : *draw->FMatches) {
                if (TDraw::IsConsolationPlayoff(row->FPlanning))
                    continue;
                if (row->IsConsolation()) {
                    if (!consolationRow)
                        consolationRow = row;
                } else if (!mainRow) {
                    mainRow = row;
                }
            }
            if (mainRow)
                FDrawBox->addItem(draw->DrawName(), DataFor(mainRow));
            if (consolationRow)
                FDrawBox->addItem(draw->DrawName() + QStringLiteral(" Consolation"), DataFor(consolationRow));
        }
    }
    // The location filter lists every location after "All".
    const QVariant keptLocation = FLocationBox->currentData();
    FLocationBox->clear();
    FLocationBox->addItem(QStringLiteral("All"), DataFor<TLocation>(nullptr));
    for (TLocation* location : *t->Locations)
        FLocationBox->addItem(location->FName, DataFor(location));
    // A location that is no longer there gives -1, which becomes 0, the "All" entry.
    FLocationBox->setCurrentIndex(std::max(0, FLocationBox->findData(keptLocation)));
    // Must be reset before the calls below, which would otherwise return without filling the
    // rounds and matches.
    FFilling = false;
    const int drawIndex = keptDraw.isValid() ? FDrawBox->findData(keptDraw) : -1;
    if (drawIndex >= 0) {
        FDrawBox->setCurrentIndex(drawIndex);
        cbOOPDrawChange();
        // cbOOPDrawChange has already kept the round by its name; this finds the exact round
        // remembered above, which also tells apart rounds with equal names.
        const int roundIndex = keptRound.isValid() ? FRoundBox->findData(keptRound) : -1;
        if (roundIndex >= 0) {
            FRoundBox->setCurrentIndex(roundIndex);
            cbOOPRoundChange();
        }
    } else if (FDrawBox->count() > 0) {
        FDrawBox->setCurrentIndex(0);
        cbOOPDrawChange();
    } else {
        // Without any draw the round box is emptied, and the call still clears the match list and
        // updates the count.
        FRoundBox->clear();
        cbOOPRoundChange();
    }
    FHost.UpdateStatusBar();
}

void TOrderOfPlayView::cbOOPDrawChange()
{
    if (FFilling)
        return;
    // Another draw has rounds of its own, so the round is kept by its text: with "Round 2" chosen,
    // the new draw opens at its "Round 2" if it has one, else at its first round.
    const QString keptRound = FRoundBox->currentText();
    FRoundBox->clear();
    auto* entry = DataOf<TMatch>(FDrawBox->currentData());
    TDraw* draw = entry ? entry->FDraw : nullptr;
    if (draw) {
        const bool consolation = entry->IsConsolation();
        TMatchList rounds;
        // The list holds the rounds of the main draw and of the consolation together; only those
        // of the chosen part go into the box.
        draw->Rounds(&rounds);
        for (TMatch* round : rounds)
            if (round->IsConsolation() == consolation)
                FRoundBox->addItem(round->FRoundName, DataFor(round));
    }
    const int kept = FRoundBox->findText(keptRound);
    FRoundBox->setCurrentIndex(kept >= 0 ? kept : (FRoundBox->count() > 0 ? 0 : -1));
    cbOOPRoundChange();
    // The draw's own location is marked and, when it has one, chosen.
    TLocation* drawLocation = draw ? draw->FLocation : nullptr;
    const TImageList& images = FHost.SmallImages();
    // Starts at 1 because entry 0 is "All", which has no location to mark.
    for (int i = 1; i < FLocationBox->count(); ++i) {
        auto* location = DataOf<TLocation>(FLocationBox->itemData(i));
        FLocationBox->setItemIcon(
            i, PictureOf(images, location == drawLocation ? PictureMarkedLocation : PictureLocation));
    }
    if (drawLocation) {
        const int at = FLocationBox->findData(DataFor(drawLocation));
        if (at >= 0) {
            // Setting the index does not apply the filter, so the change method is called as well.
            // A draw without a location leaves the user's choice alone.
            FLocationBox->setCurrentIndex(at);
            cbOOPLocationChange();
        }
    }
}

void TOrderOfPlayView::cbOOPRoundChange()
{
    FMatchList->clear();
    FOfficialList->clear();
    auto* round = DataOf<TMatch>(FRoundBox->currentData());
    if (round) {
        TMatchList matches;
        round->MatchesInSameRound(&matches, false);
        for (TMatch* match : matches) {
            // A match nobody will ever play has no players to schedule: it would be a blank row, or "?? or ??".
            if (match->FDraw != round->FDraw || match->Completed() || CanNeverBePlayed(*match))
                continue;
            auto* row = new QTreeWidgetItem(FMatchList);
            // The match has to be stored before FillMatchRow, which reads it back from the row.
            row->setData(0, Qt::UserRole, DataFor(match));
            FillMatchRow(row);
        }
    }
    TTournament* t = ::Tournament;
    // The officials do not depend on the round; they are listed again here because the list was
    // cleared above, and only in the federation edition.
    if (t && IsFederationEdition(Edition()))
        for (TOfficial* official : *t->Officials)
            if (official->FQVFfunction == ChairUmpireFunction) {
                auto* row = new QTreeWidgetItem(FOfficialList, {official->LFName()});
                row->setData(0, Qt::UserRole, DataFor(official));
            }
    // A pair's names or a long order-of-play text would otherwise end in "…" with room to spare.
    FitColumnsToContents(FMatchList);
    UpdateOOPMatchCount();
}

void TOrderOfPlayView::cbOOPLocationChange()
{
    if (FFilling)
        return;
    if (TOrvaneOrderOfPlay* grid = GetActiveOrderOfPlayView()) {
        // Entry 0, "All", and an empty box both give null, meaning no filter by location. The grid
        // is touched only when its location really changes.
        auto* location = FLocationBox->currentIndex() > 0 ? DataOf<TLocation>(FLocationBox->currentData()) : nullptr;
        if (grid->Location() != location)
            grid->SetLocation(location);
    }
}

void TOrderOfPlayView::FillMatchRow(QTreeWidgetItem* row) const
{
    auto* match = DataOf<TMatch>(row->data(0, Qt::UserRole));
    if (!match)
        return;
    const bool planned = match->FOrderOfPlayItems->Count() > 0;
    row->setIcon(0, PictureOf(FHost.SmallImages(), IsScheduled(match) ? PictureOnCourt : PictureMatch));
    // Gives the text of one side. A known name is used as it is; names of the form "A or B" appear
    // only when the source match has no entry yet and is itself fed by at least one earlier match.
    const auto side = [](const TMatch* source, const QString& known, auto possible) {
        // A side whose entry is still to come from an earlier match shows both who can come.
        if (!known.isEmpty() || !source || source->FEntry || (!source->FSource1 && !source->FSource2))
            return known;
        QString a;
        QString b;
        possible(a, b);
        // Both names go in with one call, so a name that happens to contain "%2" is not taken for
        // a placeholder.
        return QStringLiteral("%1 or %2").arg(a, b);
    };
    row->setText(1, side(match->FSource1, match->Team1(false, false, false),
                         [match](QString& a, QString& b) { match->PossibleTeam1(a, b); }));
    row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    row->setText(2, side(match->FSource2, match->Team2(false, false, false),
                         [match](QString& a, QString& b) { match->PossibleTeam2(a, b); }));
    QString place;
    QString date;
    if (planned) {
        // Sorts the match's own list of cells, so filling a row changes their order even though
        // this method is const. The last one gives the place and the date.
        match->FOrderOfPlayItems->SortDate();
        if (const TOrderOfPlayItem* last = match->FOrderOfPlayItems->LastScheduledItem()) {
            place = last->Name();
            if (last->FOrderOfPlay && last->FOrderOfPlay->FTournamentDay)
                date = last->FOrderOfPlay->FTournamentDay->AsString();
        }
    } else if (match->FPlayTime != 0) {
        // For a match planned by time only: a time of 45000.5 on a court named "Court 1" reads
        // "12:00, Court 1". The day comes from the same value.
        place = FormatDateTime(QStringLiteral("hh:nn"), match->FPlayTime);
        if (match->FCourt)
            place += QStringLiteral(", ") + match->FCourt->FName;
        if (::Tournament)
            if (const TTournamentDay* day = ::Tournament->TournamentDays->ItemByDate(match->FPlayTime))
                date = day->AsString();
    }
    row->setText(3, place);
    row->setText(4, date);
    row->setText(5, match->GetScore());
}

void TOrderOfPlayView::RepaintMatchList()
{
    // Rewrites the rows in place, so the selection and scroll position stay. It adds and removes
    // none: a match completed meanwhile keeps its row until cbOOPRoundChange runs.
    for (int i = 0; i < FMatchList->topLevelItemCount(); ++i)
        FillMatchRow(FMatchList->topLevelItem(i));
}

TMatch* TOrderOfPlayView::SelectedListMatch() const
{
    QTreeWidgetItem* row = FMatchList->currentItem();
    return row ? DataOf<TMatch>(row->data(0, Qt::UserRole)) : nullptr;
}

void TOrderOfPlayView::UpdateOOPMatchCount()
{
    int notScheduled = 0;
    for (int i = 0; i < FMatchList->topLevelItemCount(); ++i) {
        auto* match = DataOf<TMatch>(FMatchList->topLevelItem(i)->data(0, Qt::UserRole));
        // Counts by the same rule as the row's picture: of five matches, two with cells and one
        // with a court and a time, the label says two are not scheduled.
        if (match && !IsScheduled(match))
            ++notScheduled;
    }
    FInfo->setText(
        QStringLiteral("Total matches: %1, Not scheduled: %2").arg(FMatchList->topLevelItemCount()).arg(notScheduled));
    FHost.UpdateStatusBar();
}

void TOrderOfPlayView::ShowOOPMatchList(bool shown)
{
    FMatchPanel->setVisible(shown);
    // When called from elsewhere, this makes the check box call the method once more with the same
    // value; the box then no longer changes, so it ends there.
    FShowMatchList->setChecked(shown);
    // The menu command is kept in step with the check box; a host without that command is allowed.
    if (TCommandAction* action = FHost.Actions().Find(QStringLiteral("OOPMatchList")))
        action->setChecked(shown);
}

void TOrderOfPlayView::ShowOOPMatchInfoPanel(bool shown)
{
    // Sets the panel and its check box together, so they agree whether the call comes from the box
    // or from code.
    FInfoPanel->setVisible(shown);
    FShowInfoPanel->setChecked(shown);
}
