/*
 * Lets the user plan a judo tournament on a tab widget: the first page holds the blocks, the
 * categories and the calculation settings, and a page with a schedule view follows for each
 * tournament day. Init rebuilds all of it from the global Tournament, with FFilling set so that
 * the controls' signals do not write settings back. Drops arrive in eventFilter, either categories
 * onto a block or schedule items onto a day view, and the commands take their categories from the
 * page that is showing. The planning itself is left to TJudoPlanning; the frame refills its lists
 * and repaints its views afterwards.
 */
#include "judo/ui/FrameJudoPlanning.h"

#include "controls/OrvaneDraw.h"
#include "controls/OrvaneEventSchedule.h"
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "foundation/OrvaneComboBoxEx.h"
#include "judo/JudoPlanning.h"
#include "judo/ui/JudoDrawPrinting.h"
#include "judo/ui/JudoPlanningDialogs.h"
#include "judo/ui/JudoPlanningLauncher.h"
#include "judo/ui/SelectJudoEvents.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Launchers.h"
#include "reports/draws/PrintDraws.h"
#include "views/EventTrees.h"
#include "views/MainViews.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {

constexpr int PlanningLeagueImage = 60;
constexpr int PlanningBlockImage = 272;
constexpr int PlanningObjectRole = Qt::UserRole + 1;
constexpr int DragDistance = 5;
// The selection colour of the day views, blue-green-red as the window's colours are kept.
constexpr TColor ScheduleSelectionColor = 0xC67200;
// The format only marks the drag and carries no data: the drop finds the item through the
// selection of the view the drag came from.
const char* const ScheduleItemMime = "application/x-zj-mat-schedule-item";

// The values are column numbers, so their order has to stay that of the header labels given to
// lvBlocks in the constructor.
enum TBlockColumn { bcBlock, bcDay, bcTotalDuration, bcDuration, bcStart, bcEnd, bcWeighIn };
// Tied in the same way to the header labels of lvEvent.
enum TEventColumn {
    ecEvent,
    ecBlock,
    ecStart,
    ecEnd,
    ecContestTime,
    ecPlayers,
    ecApproved,
    ecMatches,
    ecDuration,
    ecLocation
};

QString NoBlockChosenText()
{
    return QStringLiteral("Please select a block");
}

void TellNoEventChosen()
{
    MessageDlg(QStringLiteral("Please select an event"), TMsgDlgType::mtInformation, mbOK);
}

// True when the category has draws to print or delete; the user is told when it has none.
bool HasDrawsElseTell(const TEvent* event)
{
    if (event->FDraws->Count() > 0)
        return true;
    MessageDlg(QStringLiteral("Event %1 does not have any draws.").arg(event->FullName()), TMsgDlgType::mtInformation,
               mbOK);
    return false;
}

QString PlanningDurationText(int minutes)
{
    // 75 minutes give "1:15" and 5 minutes give "0:05"; the hours are not wrapped at 24, so 1500
    // minutes give "25:00".
    return QString::asprintf("%d:%.02d", minutes / 60, minutes % 60);
}

QString PlanningShortTime(TDateTime time)
{
    return FormatDateTime(QStringLiteral("t"), time);
}

// The time one mat needs for the block: its minutes spread over the mats, up to a whole quarter hour.
int PlanningMinutesPerMat(int total, int mats)
{
    // Both divisions round up. 500 minutes on 3 mats are 502 / 3 = 167, then 181 / 15 = 12
    // quarters, so 180 minutes. A total of 0 stays 0, and a mat count below 1 is taken as 1 to
    // keep the divisor positive.
    const int perMat = (total + std::max(mats, 1) - 1) / std::max(mats, 1);
    return (perMat + 14) / 15 * 15;
}

// The schedule item of the last of the event's parts that has one.
const TEventScheduleItem* PlanningLastScheduledItem(const TEvent* event)
{
    // The order of the parts decides which one is last, not the clock. Null when no part has been
    // scheduled, which leaves the start and end columns empty.
    const TEventScheduleItem* last = nullptr;
    for (const TEventPart* part : *event->FEventParts)
        if (part->FEventScheduleItem)
            last = part->FEventScheduleItem;
    return last;
}

template <class T> T* PlanningRowObject(const QTreeWidgetItem* row)
{
    // The pointer was stored as void*, so T has to be exactly the type the row was filled with:
    // TEvent in lvEvent, TEventScheduleBlock in lvBlocks. A null row gives null, so the result of
    // itemAt or currentItem can be passed in unchecked.
    return row ? static_cast<T*>(row->data(0, PlanningObjectRole).value<void*>()) : nullptr;
}

QIcon PlanningImageIcon(const TImageList* images, int index)
{
    return images ? QIcon(images->Picture(index)) : QIcon();
}

// The file's settings; the defaults while no file is open (the views of a window without a data module).
int PlanningSetting(const QString& name, int defaultValue)
{
    return DM ? ReadSettingInteger(name, defaultValue) : defaultValue;
}

void WritePlanningSetting(const QString& name, int value)
{
    if (DM)
        WriteSettingInteger(name, value);
}

// An arrow with a sign under it: the drag cursors of moving and merging an item.
QPixmap PlanningCursorPicture(bool merge)
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF arrow[] = {{1, 1}, {1, 17}, {5, 13}, {8, 20}, {10, 19}, {7, 12}, {12, 12}};
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPolygon(arrow, int(std::size(arrow)));
    // Merging gets a green sign with a plus, moving a blue one with an arrow to the right.
    painter.setBrush(merge ? QColor(40, 150, 60) : QColor(40, 90, 180));
    painter.drawRect(QRectF(14, 16, 15, 13));
    painter.setPen(QPen(Qt::white, 2));
    if (merge) {
        painter.drawLine(QPointF(21.5, 18.5), QPointF(21.5, 26.5));
        painter.drawLine(QPointF(17.5, 22.5), QPointF(25.5, 22.5));
    } else {
        painter.drawLine(QPointF(17.5, 22.5), QPointF(25.5, 22.5));
        painter.drawLine(QPointF(22.5, 19.5), QPointF(25.5, 22.5));
        painter.drawLine(QPointF(22.5, 25.5), QPointF(25.5, 22.5));
    }
    return picture;
}

} // namespace

TFrame_JudoPlanning::TFrame_JudoPlanning(QWidget* AOwner) : QWidget(AOwner)
{
    setObjectName(QStringLiteral("Frame_JudoPlanning1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pgJudoPlanning = new QTabWidget(this);
    pgJudoPlanning->setObjectName(QStringLiteral("pgJudoPlanning"));
    layout->addWidget(pgJudoPlanning);

    auto* settings = new QWidget;
    settings->setObjectName(QStringLiteral("tsSettings"));
    pgJudoPlanning->addTab(settings, QStringLiteral("Settings"));
    auto* page = new QVBoxLayout(settings);

    // Two rows, so that the window may stay narrow.
    auto* header = new QHBoxLayout;
    auto* blocks = new QLabel(QStringLiteral("Blocks"), settings);
    QFont bold = blocks->font();
    bold.setBold(true);
    blocks->setFont(bold);
    header->addWidget(blocks);
    btnAddBlock = new QPushButton(QStringLiteral("Add"), settings);
    btnAddBlock->setObjectName(QStringLiteral("btnAddBlock"));
    btnDeleteBlock = new QPushButton(QStringLiteral("Delete"), settings);
    btnDeleteBlock->setObjectName(QStringLiteral("btnDeleteBlock"));
    header->addWidget(btnAddBlock);
    header->addWidget(btnDeleteBlock);
    header->addSpacing(16);
    header->addWidget(new QLabel(QStringLiteral("# Mats:"), settings));
    edtCalcMats = new QSpinBox(settings);
    edtCalcMats->setObjectName(QStringLiteral("edtCalcMats"));
    // FillBlockList spreads the minutes over this number, so the box does not go down to 0.
    edtCalcMats->setRange(1, 999);
    header->addWidget(edtCalcMats);
    header->addStretch(1);
    page->addLayout(header);
    auto* calculation = new QHBoxLayout;
    calculation->addWidget(new QLabel(QStringLiteral("Calculation:"), settings));
    cbJudoCalculationType = new QComboBox(settings);
    cbJudoCalculationType->setObjectName(QStringLiteral("cbJudoCalculationType"));
    // The data of each entry equals its index. Init selects by index while CalculationTypeChanged
    // stores the data, so a new entry has to keep the two the same.
    cbJudoCalculationType->addItem(QStringLiteral("Based on entered players"), 0);
    cbJudoCalculationType->addItem(QStringLiteral("Based on approved players"), 1);
    calculation->addWidget(cbJudoCalculationType);
    calculation->addSpacing(16);
    calculation->addWidget(new QLabel(QStringLiteral("Expected Withdrawals(%):"), settings));
    edtCalcWithdrawal = new QSpinBox(settings);
    edtCalcWithdrawal->setObjectName(QStringLiteral("edtCalcWithdrawal"));
    edtCalcWithdrawal->setRange(0, 100);
    calculation->addWidget(edtCalcWithdrawal);
    calculation->addStretch(1);
    page->addLayout(calculation);

    auto* splitter = new QSplitter(Qt::Vertical, settings);
    page->addWidget(splitter, 1);
    lvBlocks = new QTreeWidget(splitter);
    lvBlocks->setObjectName(QStringLiteral("lvBlocks"));
    lvBlocks->setHeaderLabels({QStringLiteral("Block"), QStringLiteral("Day"), QStringLiteral("Total Duration"),
                               QStringLiteral("Duration"), QStringLiteral("Start"), QStringLiteral("End"),
                               QStringLiteral("Weigh-In")});
    lvBlocks->setRootIsDecorated(false);
    lvBlocks->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvBlocks->setContextMenuPolicy(Qt::CustomContextMenu);
    lvBlocks->setAcceptDrops(true);
    lvBlocks->viewport()->setAcceptDrops(true);
    // Qt delivers the drag events of an item view to its viewport, so the filter has to sit there
    // and not on the list itself.
    lvBlocks->viewport()->installEventFilter(this);
    lvBlocks->setColumnWidth(bcDay, 140);

    auto* events = new QWidget(splitter);
    auto* eventsLayout = new QVBoxLayout(events);
    eventsLayout->setContentsMargins(0, 0, 0, 0);
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Category:"), events));
    cbCategoryFilter = new TOrvaneComboBoxEx(events);
    cbCategoryFilter->setObjectName(QStringLiteral("cbCategoryFilter"));
    // Unsorted, so that "All" stays in front of the leagues; Init selects it by index 0.
    cbCategoryFilter->SetSorted(false);
    cbCategoryFilter->setMinimumWidth(180);
    filter->addWidget(cbCategoryFilter);
    btnSetLocation = new QPushButton(QStringLiteral("Set location"), events);
    btnSetLocation->setObjectName(QStringLiteral("btnSetLocation"));
    filter->addWidget(btnSetLocation);
    filter->addStretch(1);
    eventsLayout->addLayout(filter);
    lvEvent = new QTreeWidget(events);
    lvEvent->setObjectName(QStringLiteral("lvEvent"));
    lvEvent->setHeaderLabels({QStringLiteral("Event"), QStringLiteral("Block"), QStringLiteral("Start"),
                              QStringLiteral("End"), QStringLiteral("Contest Time"), QStringLiteral("Players"),
                              QStringLiteral("Approved"), QStringLiteral("# Matches"), QStringLiteral("Duration"),
                              QStringLiteral("Location")});
    lvEvent->setRootIsDecorated(false);
    lvEvent->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvEvent->setDragEnabled(true);
    // The category list only gives rows away; without this a category could be dropped back into
    // the list.
    lvEvent->setDragDropMode(QAbstractItemView::DragOnly);
    lvEvent->setContextMenuPolicy(Qt::CustomContextMenu);
    lvEvent->setColumnWidth(ecEvent, 200);
    lvEvent->setColumnWidth(ecBlock, 150);
    eventsLayout->addWidget(lvEvent, 1);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);

    // Connected only after the controls are filled and have their ranges. Setting the range 1 to
    // 999 lifts the mats box from 0 to 1, and adding the first combo entry or tab also raises a
    // change signal; none of these may reach a handler yet.
    connect(btnAddBlock, &QPushButton::clicked, this, [this] { AddBlock(); });
    connect(btnDeleteBlock, &QPushButton::clicked, this, [this] { DeleteBlock(); });
    connect(btnSetLocation, &QPushButton::clicked, this, [this] { SetLocations(); });
    connect(edtCalcMats, &QSpinBox::valueChanged, this, [this] { CalcMatsChanged(); });
    connect(edtCalcWithdrawal, &QSpinBox::valueChanged, this, [this] { WithdrawalsChanged(); });
    connect(cbJudoCalculationType, &QComboBox::currentIndexChanged, this, [this] { CalculationTypeChanged(); });
    connect(cbCategoryFilter, &QComboBox::currentIndexChanged, this, [this] {
        if (!FFilling)
            FillEventList();
    });
    connect(lvBlocks, &QTreeWidget::itemDoubleClicked, this, [this] { lvBlockProperties(); });
    connect(lvBlocks, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        if (QMenu* menu = Popup("popupBlock"))
            menu->popup(lvBlocks->viewport()->mapToGlobal(point));
    });
    connect(lvEvent, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        if (QMenu* menu = Popup("popupJudoEvent"))
            menu->popup(lvEvent->viewport()->mapToGlobal(point));
    });
    connect(pgJudoPlanning, &QTabWidget::currentChanged, this, [this] { PageChanged(); });
}

TFrame_JudoPlanning::~TFrame_JudoPlanning()
{
    // The schedules belong to the tournament and can outlive the frame, so their pointers to the
    // views have to go before Qt deletes the child widgets.
    DetachViews();
}

void TFrame_JudoPlanning::DetachViews()
{
    // A schedule that is still there no longer points at its view; one that went is not looked at.
    const TTournament* t = ::Tournament;
    for (TOrvaneEventSchedule* view : FViews) {
        TEventSchedule* schedule = view->EventSchedule();
        // The order of the tests matters: IndexOf only looks the pointer up in the list, and the
        // schedule is read after that has shown it is still there. The last test leaves a schedule
        // alone that points at another view by now.
        if (t && schedule && t->EventSchedules->IndexOf(schedule) >= 0 && schedule->FOrvaneEventSchedule == view)
            schedule->FOrvaneEventSchedule = nullptr;
        view->SetEventSchedule(nullptr);
    }
}

QPixmap TFrame_JudoPlanning::MoveCursorPicture()
{
    return PlanningCursorPicture(false);
}

QPixmap TFrame_JudoPlanning::MergeCursorPicture()
{
    return PlanningCursorPicture(true);
}

// ---- building ----------------------------------------------------------------------------------------------

void TFrame_JudoPlanning::RemoveDayTabs()
{
    // Has to come first: the views are children of the tabs deleted below, and the schedules would
    // be left pointing at deleted widgets.
    DetachViews();
    FViews.clear();
    FDragView = nullptr;
    while (pgJudoPlanning->count() > 1) {
        // Page 0 is the settings tab and stays. The pages behind a removed one move up, so the
        // next day is again at 1; removeTab only takes the page out of the widget, hence the
        // delete.
        QWidget* tab = pgJudoPlanning->widget(1);
        pgJudoPlanning->removeTab(1);
        delete tab;
    }
}

void TFrame_JudoPlanning::Init()
{
    // From here to the reset below, the handlers of the settings controls return at once.
    // Otherwise setting the stored values would write them again and refill the lists once per
    // control.
    FFilling = true;
    pgJudoPlanning->hide();
    RemoveDayTabs();
    TTournament* t = ::Tournament;
    if (t) {
        for (TTournamentDay* day : *t->TournamentDays) {
            auto* tab = new QWidget;
            // The settings tab is already counted, so the first day becomes tsDay1.
            tab->setObjectName(QStringLiteral("tsDay%1").arg(pgJudoPlanning->count()));
            pgJudoPlanning->addTab(tab, DateToShortDayText(day->FDate));
            TEventSchedule* schedule = t->EventSchedules->ItemByDay(day);
            // A day that has no schedule yet gets one here, with all courts and one block:
            // weigh-in from 8:00 to 9:00, start at 9:30. Opening the page can therefore write to
            // the tournament. The schedule is saved before the block that refers to it.
            if (!schedule) {
                schedule = t->EventSchedules->Add();
                schedule->FTournamentDay = day;
                schedule->FNumCourts = t->Courts->Count();
                schedule->Save();
                TEventScheduleBlock* block = t->EventScheduleBlocks->Add();
                block->SetEventSchedule(schedule);
                block->FStartTime = EncodeTime(9, 30, 0, 0);
                block->FWeighStart = EncodeTime(8, 0, 0, 0);
                block->FWeighFinish = EncodeTime(9, 0, 0, 0);
                block->Save();
            }
            // The views are added in the order of their tabs, so the view of page n is FViews[n -
            // 1]; ActiveScheduleView relies on that.
            FViews.push_back(CreateScheduleView(tab, schedule));
        }
    }
    pgJudoPlanning->show();

    cbCategoryFilter->clear();
    // "All" carries a null pointer, which FillEventList takes as no league filter.
    cbCategoryFilter->addItem(QStringLiteral("All"), QVariant::fromValue(static_cast<void*>(nullptr)));
    if (t)
        for (TLeague* league : *t->Leagues)
            cbCategoryFilter->addItem(PlanningImageIcon(FImages, PlanningLeagueImage), league->FName,
                                      QVariant::fromValue(static_cast<void*>(league)));
    cbCategoryFilter->setCurrentIndex(0);

    // The hall's mats unless the user set another number for the file.
    edtCalcMats->setValue(PlanningSetting(QStringLiteral("JudoCalcMats"), TJudoPlanning::HallMats()));
    const int type = PlanningSetting(QStringLiteral("JudoCalculationType"), 0);
    // A stored value outside 0 and 1 is brought to the nearer one, since an index the box does not
    // have would leave nothing selected.
    cbJudoCalculationType->setCurrentIndex(std::clamp(type, 0, 1));
    edtCalcWithdrawal->setValue(t ? t->FJudoCalculationWithDrawals : 0);
    FFilling = false;
    // Comes last because the list's durations and end times are worked out with the number of mats
    // set above.
    FillBlockList();
}

TOrvaneEventSchedule* TFrame_JudoPlanning::CreateScheduleView(QWidget* tab, TEventSchedule* schedule)
{
    auto* view = new TOrvaneEventSchedule(tab);
    // The view joins FViews only after this method returns, so the size plus one is its own
    // number, starting at 1.
    view->setObjectName(QStringLiteral("EventSchedule%1").arg(FViews.size() + 1));
    view->SetSelectionColor(ScheduleSelectionColor);
    view->FitToPage = true;
    if (FImages) {
        view->SetImages(const_cast<TImageList*>(FImages));
        view->SetStateImages(const_cast<TImageList*>(FImages));
    }
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    // View and schedule point at each other from here on; DetachViews undoes both directions. Init
    // follows once the schedule and the images are in place, and the handlers are connected after
    // it, so that building the view calls none of them.
    view->SetEventSchedule(schedule);
    schedule->FOrvaneEventSchedule = view;
    view->Init();
    ConnectScheduleView(view);
    return view;
}

void TFrame_JudoPlanning::ConnectScheduleView(TOrvaneEventSchedule* view)
{
    view->OnChange = [this, view](QWidget*) { ShowItemInStatusBar(view); };
    view->OnMouseDown = [this, view](QWidget*, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
        ScheduleMouseDown(view, button, x, y);
    };
    view->OnMouseMove = [this, view](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        ScheduleMouseMove(view, x, y);
    };
    // Letting the button go before the drag distance is reached forgets the pressed view, so a
    // later move does not start a drag.
    view->OnMouseUp = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { FDragView = nullptr; };
    view->OnShowDraw = [this](TEvent* event) { ShowDraws(event); };
    view->setAcceptDrops(true);
    view->viewport()->setAcceptDrops(true);
    view->viewport()->installEventFilter(this);
}

// ---- the settings tab ------------------------------------------------------------------------------------------

void TFrame_JudoPlanning::FillEventList()
{
    // Selection, current row and top row are remembered as event pointers before the rows go.
    // Below they are only compared with the tournament's events and not read, so an event that is
    // no longer there simply finds no row.
    const std::vector<TEvent*> selected = SelectedEvents();
    const TEvent* current = PlanningRowObject<TEvent>(lvEvent->currentItem());
    const TEvent* top = PlanningRowObject<TEvent>(lvEvent->itemAt(0, 0));
    lvEvent->clear();
    TTournament* t = ::Tournament;
    if (!t)
        return;
    const auto* league = static_cast<const TLeague*>(cbCategoryFilter->currentData().value<void*>());
    QTreeWidgetItem* topRow = nullptr;
    for (TEvent* event : *t->Events) {
        // Done before the league filter, so the categories that are not listed are calculated too.
        // The matches and duration columns below read the event after this call.
        TJudoPlanning::CalculateEventDuration(event);
        if (league && event->FLeague != league)
            continue;
        const TEventScheduleItem* item = PlanningLastScheduledItem(event);
        auto* row = new QTreeWidgetItem(lvEvent);
        row->setData(0, PlanningObjectRole, QVariant::fromValue(static_cast<void*>(event)));
        row->setIcon(ecEvent, PlanningImageIcon(FImages, EventStatusImageIndex(event->FEventStatus)));
        row->setText(ecEvent, event->FullName());
        row->setText(ecBlock, event->FBlock ? event->FBlock->AsDateString() : QString());
        row->setText(ecStart, item ? TimeToDisplayText(item->FStartTime) : QString());
        row->setText(ecEnd, item ? TimeToDisplayText(item->FEndTime) : QString());
        row->setText(ecContestTime, QString::number(event->FContestTime));
        row->setText(ecPlayers, QString::number(event->NumCompleteTeams()));
        row->setText(ecApproved, QString::number(event->NumWeightChecked()));
        row->setText(ecMatches, QString::number(event->TotalMatches));
        row->setText(ecDuration, event->FDuration >= 1 ? PlanningDurationText(event->FDuration) : QString());
        row->setText(ecLocation, event->FLocation ? event->FLocation->FName : QString());
        if (event == top)
            topRow = row;
        // NoUpdate makes the row current without selecting it; the selection is put back
        // separately from the remembered events.
        if (event == current)
            lvEvent->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
        if (std::find(selected.begin(), selected.end(), event) != selected.end())
            row->setSelected(true);
    }
    // Scrolling waits until all rows are in, so that the row can really reach the top edge of the
    // list.
    if (topRow)
        lvEvent->scrollToItem(topRow, QAbstractItemView::PositionAtTop);
}

void TFrame_JudoPlanning::FillBlockList()
{
    RefreshEventList();
    // Read before the rows are cleared, and used below only to find the same block again.
    const TEventScheduleBlock* selected = SelectedBlock();
    lvBlocks->clear();
    FBlocks.clear();
    TTournament* t = ::Tournament;
    if (!t)
        return;
    // A list of its own is sorted, so that the tournament's list keeps its order.
    TEventScheduleBlockList blocks;
    for (TEventScheduleBlock* block : *t->EventScheduleBlocks)
        blocks.Add(block);
    blocks.Sort();
    const int mats = edtCalcMats->value();
    int number = 0;
    for (TEventScheduleBlock* block : blocks) {
        const TTournamentDay* day = block->FEventSchedule ? block->FEventSchedule->FTournamentDay : nullptr;
        const int total = block->TotalDuration();
        const int perMat = PlanningMinutesPerMat(total, mats);
        auto* row = new QTreeWidgetItem(lvBlocks);
        row->setData(0, PlanningObjectRole, QVariant::fromValue(static_cast<void*>(block)));
        row->setIcon(bcBlock, PlanningImageIcon(FImages, PlanningBlockImage));
        // The number is only the place in the sorted list: it can change when a block is added,
        // deleted or given another time.
        row->setText(bcBlock, QString::number(++number));
        row->setText(bcDay, day ? day->AsString() : QString());
        // A block without any work shows an empty total, while its duration per mat still shows
        // "0:00".
        row->setText(bcTotalDuration, total == 0 ? QString() : PlanningDurationText(total));
        row->setText(bcDuration, PlanningDurationText(perMat));
        row->setText(bcStart, PlanningShortTime(block->FStartTime));
        // A date-time counts in days, so minutes are divided by 1440. A block starting at 9:30
        // with 90 minutes per mat adds 0.0625 and ends at 11:00.
        row->setText(bcEnd, PlanningShortTime(block->FStartTime + perMat / (24.0 * 60)));
        row->setText(bcWeighIn, PlanningShortTime(block->FWeighStart) + QStringLiteral(" - ") +
                                    PlanningShortTime(block->FWeighFinish));
        // Unlike in the event list, making the row current also selects it, and SelectedBlock
        // needs both.
        if (block == selected)
            lvBlocks->setCurrentItem(row);
        FBlocks.push_back(block);
    }
}

std::vector<TEvent*> TFrame_JudoPlanning::SelectedEvents() const
{
    std::vector<TEvent*> events;
    // Walks the rows from the top, so the events come in the order of the list whatever order they
    // were clicked in. ShowEvent and DeleteEventDraws depend on that when they fall back on the
    // first one.
    for (int i = 0; i < lvEvent->topLevelItemCount(); ++i)
        if (const QTreeWidgetItem* row = lvEvent->topLevelItem(i); row->isSelected())
            events.push_back(PlanningRowObject<TEvent>(row));
    return events;
}

TEventScheduleBlock* TFrame_JudoPlanning::SelectedBlock() const
{
    const QTreeWidgetItem* row = lvBlocks->currentItem();
    // A row can stay current after it was deselected, for example with Ctrl and a click; it then
    // no longer counts as chosen. When several rows are selected, the current one is meant.
    return row && row->isSelected() ? PlanningRowObject<TEventScheduleBlock>(row) : nullptr;
}

void TFrame_JudoPlanning::AddBlock()
{
    TTournament* t = ::Tournament;
    if (!t)
        return;
    if (t->EventSchedules->Count() == 0) {
        MessageDlg(QStringLiteral("In Tournament Properties you first need to add 1 or more days."),
                   TMsgDlgType::mtError, mbOK);
        return;
    }
    // The new block goes to the schedule of the first day, or to the first schedule there is when
    // that day has none or there are no days.
    TEventSchedule* schedule =
        t->TournamentDays->Count() > 0 ? t->EventSchedules->ItemByDay(t->TournamentDays->GetItem(0)) : nullptr;
    if (!schedule)
        schedule = t->EventSchedules->GetItem(0);
    TEventScheduleBlock* block = t->EventScheduleBlocks->Add();
    block->SetEventSchedule(schedule);
    block->FWeighStart = EncodeTime(8, 0, 0, 0);
    block->FWeighFinish = EncodeTime(9, 0, 0, 0);
    // The block is already stored while its dialog is open, so anything but an accepted dialog has
    // to delete it again.
    block->Save();
    TfrmBlockProperties dialog(this, const_cast<TImageList*>(FImages));
    dialog.SetBlock(block);
    if (dialog.exec() != QDialog::Accepted)
        block->Delete();
    FillBlockList();
    RepaintViews();
}

void TFrame_JudoPlanning::DeleteBlock()
{
    TEventScheduleBlock* block = SelectedBlock();
    if (!block) {
        MessageDlg(NoBlockChosenText(), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    if (MessageDlg(QStringLiteral("Are you sure you want to delete this block?"), TMsgDlgType::mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    block->Delete();
    // The row still carries the pointer of the deleted block; refilling the list replaces it
    // before the user can choose that row again.
    FillBlockList();
    RepaintViews();
}

void TFrame_JudoPlanning::SetLocations()
{
    TfrmLeagueLocation dialog(this, const_cast<TImageList*>(FImages));
    dialog.exec();
    // Refilled however the dialog was closed, since the location column shows what it may have
    // changed.
    FillEventList();
}

void TFrame_JudoPlanning::CalculationTypeChanged()
{
    if (FFilling)
        return;
    const int type = cbJudoCalculationType->currentData().toInt();
    if (::Tournament)
        ::Tournament->FJudoCalculationType = type;
    WritePlanningSetting(QStringLiteral("JudoCalculationType"), type);
    FillBlockList();
}

void TFrame_JudoPlanning::WithdrawalsChanged()
{
    if (FFilling || !::Tournament || !::Tournament->Active())
        return;
    WritePlanningSetting(QStringLiteral("JudoCalcWithdrawals"), edtCalcWithdrawal->value());
    ::Tournament->FJudoCalculationWithDrawals = edtCalcWithdrawal->value();
    FillBlockList();
}

void TFrame_JudoPlanning::CalcMatsChanged()
{
    if (FFilling)
        return;
    WritePlanningSetting(QStringLiteral("JudoCalcMats"), edtCalcMats->value());
    FillBlockList();
}

bool TFrame_JudoPlanning::BlockDragOver(const QObject* source) const
{
    // Qt names the widget a drag started from only within the same program, so a drag from
    // elsewhere has no source and is refused here.
    return source == lvEvent;
}

void TFrame_JudoPlanning::BlockDragDrop(const QObject* source, TEventScheduleBlock* block)
{
    // The block is null when the drop lands below the last row; the categories then keep the block
    // they have.
    if (!BlockDragOver(source) || !block)
        return;
    // The dragged rows are the selected ones, so the selection tells what to move. Each category
    // is saved on its own, and the lists are filled once at the end.
    for (TEvent* event : SelectedEvents()) {
        event->SetBlock(block);
        event->Save();
    }
    FillBlockList();
}

// ---- the day views -----------------------------------------------------------------------------------------------

int TFrame_JudoPlanning::ActivePage() const
{
    return pgJudoPlanning->currentIndex();
}

TOrvaneEventSchedule* TFrame_JudoPlanning::ActiveScheduleView() const
{
    const int page = pgJudoPlanning->currentIndex();
    // Page 0 is the settings tab and -1 means no page; both give null. The commands use that null
    // to tell the settings page from a day's page.
    return page >= 1 && page <= int(FViews.size()) ? FViews[size_t(page - 1)] : nullptr;
}

void TFrame_JudoPlanning::PageChanged()
{
    // Init adds and removes tabs, which raises this signal too; the list is not filled then, but
    // FOnPageChanged is still told.
    if (!FFilling)
        FillEventList();
    if (FOnPageChanged)
        FOnPageChanged();
}

void TFrame_JudoPlanning::RepaintViews()
{
    for (TOrvaneEventSchedule* view : FViews) {
        view->Init();
        view->viewport()->update();
    }
}

void TFrame_JudoPlanning::ShowItemInStatusBar(TOrvaneEventSchedule* view)
{
    QLabel* label = StatusLabel();
    if (!label || !view)
        return;
    const TEventScheduleItem* item = view->SelectedEventScheduleItem();
    if (!item) {
        label->clear();
        return;
    }
    QString text = PlanningShortTime(item->FStartTime) + QStringLiteral(" - ") + PlanningShortTime(item->FEndTime) +
                   QStringLiteral(": ");
    // Each part adds its category with the number approved, so a category with two parts in the
    // item is named twice.
    for (const TEventPart* part : *item->FEventParts)
        if (part->FEvent)
            text += part->FEvent->FullName() + QLatin1Char(' ') +
                    QStringLiteral("#Approved: %1").arg(part->FEvent->NumWeightChecked()) + QStringLiteral("   ");
    label->setText(text);
}

void TFrame_JudoPlanning::ScheduleMouseDown(TOrvaneEventSchedule* view, Qt::MouseButton button, int x, int y)
{
    const TEventScheduleItem* item = view->SelectedEventScheduleItem();
    if (button == Qt::RightButton) {
        // Splitting needs an item of at least two parts, so the command is switched just before
        // the menu opens, for the item selected at that moment.
        if (TActionManager* actions = MainActionManager())
            if (TCommandAction* split = actions->Find(QStringLiteral("actJudoSplitItem")))
                split->SetAvailable(item && item->FEventParts->Count() > 1);
        if (QMenu* menu = Popup("popupEventSchedule"))
            menu->popup(view->viewport()->mapToGlobal(QPoint(x, y)));
        return;
    }
    // Only remembers where the press was; the drag starts in ScheduleMouseMove. An item without a
    // block cannot be dragged.
    if (item && item->FBlock && !FDragging) {
        FDragView = view;
        FDragStart = QPoint(x, y);
    }
}

void TFrame_JudoPlanning::ScheduleMouseMove(TOrvaneEventSchedule* view, int x, int y)
{
    // The press must have been in this very view, on an item that can be dragged, and the left
    // button must still be down. FDragging keeps moves that arrive during a drag from starting a
    // second one.
    if (FDragging || FDragView != view || !(QApplication::mouseButtons() & Qt::LeftButton))
        return;
    // Counts the steps across plus the steps down: 3 right and 2 down make 5 and start the drag, 2
    // and 2 do not. A click with a small slip therefore stays a click.
    if ((QPoint(x, y) - FDragStart).manhattanLength() < DragDistance)
        return;
    FDragging = true;
    auto* drag = new QDrag(view);
    auto* data = new QMimeData;
    data->setData(QLatin1String(ScheduleItemMime), QByteArray());
    drag->setMimeData(data);
    // Qt shows the picture that belongs to the current drop action, which eventFilter sets while
    // the mouse moves.
    drag->setDragCursor(MoveCursorPicture(), Qt::MoveAction);
    drag->setDragCursor(MergeCursorPicture(), Qt::CopyAction);
    // Returns only when the drag has ended, with the drop already handled. The release of the
    // button may not reach the view as a mouse-up, so the drag state is cleared here.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    FDragging = false;
    FDragView = nullptr;
}

TScheduleDragOver TFrame_JudoPlanning::ScheduleDragOver(TOrvaneEventSchedule* receiver, const QPoint& point,
                                                        bool ctrl) const
{
    const TOrvaneTableCell* cell = receiver ? receiver->ItemAt(point.x(), point.y()) : nullptr;
    // Row 0 and column 0 take no items, and neither does a point outside the cells.
    if (!cell || cell->Row() == 0 || cell->Col() == 0)
        return TScheduleDragOver::Refused;
    // Ctrl merges only over an existing item; over a free cell it is still a move.
    return ctrl && receiver->EventScheduleItemAt(point.x(), point.y()) ? TScheduleDragOver::Merge
                                                                       : TScheduleDragOver::Move;
}

void TFrame_JudoPlanning::ScheduleDragDrop(TOrvaneEventSchedule* receiver, TOrvaneEventSchedule* source,
                                           const QPoint& point, bool ctrl)
{
    if (!receiver || !source)
        return;
    TEventScheduleItem* dragged = source->SelectedEventScheduleItem();
    if (!dragged)
        return;
    // The item is taken from the selection of the source view, while schedule, court and minutes
    // come from the point in the receiving one. DropScheduleItem decides what happens, and after
    // Nothing or Refused no view needs rebuilding.
    const TScheduleDrop done = TJudoPlanning::DropScheduleItem(
        dragged, receiver->EventSchedule(), receiver->EventScheduleItemAt(point.x(), point.y()),
        receiver->CourtAt(point.x(), point.y()), receiver->MinutesAt(point.x(), point.y()), ctrl);
    if (done == TScheduleDrop::Nothing || done == TScheduleDrop::Refused)
        return;
    // A merged item is gone: no cell may point at it any more.
    source->InitBlocks();
    if (receiver != source)
        receiver->InitBlocks();
    // Only after both views are rebuilt, so that the selection is made on cells that show the new
    // state.
    receiver->SelectCellAt(point.x(), point.y());
    source->viewport()->update();
    receiver->viewport()->update();
    ShowItemInStatusBar(receiver);
}

void TFrame_JudoPlanning::SplitESItem()
{
    TOrvaneEventSchedule* view = ActiveScheduleView();
    TEventScheduleItem* item = view ? view->SelectedEventScheduleItem() : nullptr;
    if (!item)
        return;
    TJudoPlanning::SplitItem(item);
    // The cells were laid out for the unsplit item and have to be built again before the repaint.
    view->InitBlocks();
    view->viewport()->update();
    ShowItemInStatusBar(view);
}

bool TFrame_JudoPlanning::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Drag enter and drag move events derive from QDropEvent, so the cast below holds for these
    // three types and for no others let through here.
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QWidget::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    const QPoint point = drop->position().toPoint();
    if (watched == lvBlocks->viewport()) {
        if (!BlockDragOver(drop->source())) {
            drop->ignore();
            return true;
        }
        // Entering and moving only answer whether a drop is possible; the blocks are set on the
        // drop itself. Returning true keeps the list's own drop handling out of it.
        if (type == QEvent::Drop)
            BlockDragDrop(drop->source(), PlanningRowObject<TEventScheduleBlock>(lvBlocks->itemAt(point)));
        drop->acceptProposedAction();
        return true;
    }
    for (TOrvaneEventSchedule* view : FViews) {
        if (watched != view->viewport())
            continue;
        auto* source = qobject_cast<TOrvaneEventSchedule*>(drop->source());
        const bool ctrl = drop->modifiers() & Qt::ControlModifier;
        // Only the day views of this frame may be a source. The cast gives null for the category
        // list, so a category cannot be dropped straight into a day.
        if (!source || std::find(FViews.begin(), FViews.end(), source) == FViews.end()) {
            drop->ignore();
            return true;
        }
        if (type == QEvent::Drop) {
            drop->setDropAction(ctrl ? Qt::CopyAction : Qt::MoveAction);
            drop->accept();
            ScheduleDragDrop(view, source, point, ctrl);
            return true;
        }
        const TScheduleDragOver over = ScheduleDragOver(view, point, ctrl);
        if (over == TScheduleDragOver::Refused) {
            drop->ignore();
            return true;
        }
        // The action is set by hand and confirmed with accept(), because acceptProposedAction()
        // would put back the action Qt proposed and with it the wrong cursor.
        drop->setDropAction(over == TScheduleDragOver::Merge ? Qt::CopyAction : Qt::MoveAction);
        drop->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the commands ----------------------------------------------------------------------------------------------

std::vector<TEvent*> TFrame_JudoPlanning::SelectedItemEvents() const
{
    std::vector<TEvent*> events;
    const TOrvaneEventSchedule* view = ActiveScheduleView();
    const TEventScheduleItem* item = view ? view->SelectedEventScheduleItem() : nullptr;
    if (item)
        for (const TEventPart* part : *item->FEventParts)
            if (part->FEvent && std::find(events.begin(), events.end(), part->FEvent) == events.end())
                events.push_back(part->FEvent);
    return events;
}

// Called for each new TJudoPlanning before it is used. The callbacks hold this frame, so the
// planning object must not outlive it; the commands keep it as a local variable.
void TFrame_JudoPlanning::AttachPlanning(TJudoPlanning& planning)
{
    AttachJudoPlanningDialogs(planning, this, const_cast<TImageList*>(FImages));
    // The event trees of the roster and draws show the category's new status, as after "Make Draws...".
    planning.OnEventChanged = [](TEvent* event) {
        if (TMainViews* views = MainViews())
            views->EventTrees().UpdateEventIcon(event);
    };
    planning.OnScheduleChanged = [this](TEventSchedule* schedule) {
        // Only views of the changed schedule are rebuilt; the other days keep their selection and
        // are not drawn again.
        for (TOrvaneEventSchedule* view : FViews)
            if (view->EventSchedule() == schedule) {
                view->Init();
                view->viewport()->update();
            }
    };
}

void TFrame_JudoPlanning::GenerateSchedule()
{
    TOrvaneEventSchedule* view = ActiveScheduleView();
    if (!view)
        return;
    TJudoPlanning planning;
    AttachPlanning(planning);
    planning.GenerateSchedule(view->EventSchedule());
    // The events' start and end times and the blocks' durations are shown on the settings tab,
    // which is not on screen now and has to be right when the user goes back to it.
    FillBlockList();
}

void TFrame_JudoPlanning::ClearSchedule()
{
    TOrvaneEventSchedule* view = ActiveScheduleView();
    if (!view)
        return;
    TJudoPlanning planning;
    AttachPlanning(planning);
    planning.ClearSchedule(view->EventSchedule());
    FillEventList();
}

void TFrame_JudoPlanning::ScheduleProperties()
{
    TOrvaneEventSchedule* view = ActiveScheduleView();
    if (!view)
        return;
    TfrmEventScheduleProperties dialog(this, const_cast<TImageList*>(FImages));
    dialog.SetEventSchedule(view->EventSchedule());
    // Lets the day views follow changes to the blocks while the dialog is still open. They are
    // rebuilt once more after it closes, whichever way that was.
    dialog.OnBlocksChanged = [this] { RepaintViews(); };
    dialog.exec();
    RepaintViews();
    FillBlockList();
}

void TFrame_JudoPlanning::lvBlockProperties()
{
    TEventScheduleBlock* block = SelectedBlock();
    // The block list's menu opens wherever the list is clicked, also below its rows.
    if (!block) {
        MessageDlg(NoBlockChosenText(), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    TfrmBlockProperties dialog(this, const_cast<TImageList*>(FImages));
    dialog.SetBlock(block);
    dialog.exec();
    // "Apply" may have changed the block also when the dialog was cancelled.
    RepaintViews();
    FillBlockList();
}

void TFrame_JudoPlanning::MakeEvent()
{
    // On a day's page the categories of the selected item are handed over, otherwise the selected
    // rows. The list may be empty; unlike the other commands, this one then gives no message and
    // passes it on.
    const std::vector<TEvent*> chosen = ActiveScheduleView() ? SelectedItemEvents() : SelectedEvents();
    TEventList preset;
    for (TEvent* event : chosen)
        preset.Add(event);
    TJudoPlanning planning;
    AttachPlanning(planning);
    planning.MultiMakeEvent(&preset);
    FillEventList();
    // A repaint is enough for the views here: OnScheduleChanged from AttachPlanning rebuilds a
    // view when its schedule itself is reported as changed.
    for (TOrvaneEventSchedule* view : FViews)
        view->viewport()->update();
}

void TFrame_JudoPlanning::ShowDraws(TEvent* event)
{
    if (!event)
        return;
    // A handler set on the frame goes before the main views; with neither of them nothing happens.
    if (OnShowEventDraws)
        OnShowEventDraws(event);
    else if (TMainViews* views = MainViews())
        views->ShowEventDraws(event);
}

// On a day's page the commands act on the categories of the chosen item of the schedule, on the settings page
// on the chosen rows of the category list; without either they ask for one.
void TFrame_JudoPlanning::ShowEvent()
{
    if (TOrvaneEventSchedule* view = ActiveScheduleView()) {
        if (SelectedItemEvents().empty())
            TellNoEventChosen();
        else
            view->ShowDraw();
        return;
    }
    const std::vector<TEvent*> events = SelectedEvents();
    if (events.empty()) {
        TellNoEventChosen();
        return;
    }
    TEvent* current = PlanningRowObject<TEvent>(lvEvent->currentItem());
    // Only one category can be shown. The current row wins if it is among the selected ones;
    // otherwise, as after deselecting it with Ctrl, it is the topmost selected row.
    ShowDraws(current && std::find(events.begin(), events.end(), current) != events.end() ? current : events[0]);
}

void TFrame_JudoPlanning::DeleteEventDraws()
{
    TJudoPlanning planning;
    AttachPlanning(planning);
    if (TOrvaneEventSchedule* view = ActiveScheduleView()) {
        const std::vector<TEvent*> events = SelectedItemEvents();
        if (events.empty())
            TellNoEventChosen();
        // On a day's page each category of the item is handled in turn; one without draws is
        // reported and skipped, and the next one still gets its question. With an empty list the
        // loop does nothing after the message.
        for (TEvent* event : events)
            if (HasDrawsElseTell(event))
                planning.ConfirmDeleteDraws(event);
        view->viewport()->update();
        return;
    }
    const std::vector<TEvent*> events = SelectedEvents();
    if (events.empty()) {
        TellNoEventChosen();
        return;
    }
    TEvent* current = PlanningRowObject<TEvent>(lvEvent->currentItem());
    // On the settings page one category is chosen by the same rule as in ShowEvent, even when
    // several rows are selected.
    TEvent* event = current && std::find(events.begin(), events.end(), current) != events.end() ? current : events[0];
    if (HasDrawsElseTell(event))
        planning.ConfirmDeleteDraws(event);
    FillEventList();
}

void TFrame_JudoPlanning::PrintEvent(bool preview)
{
    const std::vector<TEvent*> events = ActiveScheduleView() ? SelectedItemEvents() : SelectedEvents();
    if (events.empty()) {
        TellNoEventChosen();
        return;
    }
    // Unlike when deleting, all selected rows count here. A category without draws gives its
    // message and the others are still printed.
    for (TEvent* event : events)
        if (HasDrawsElseTell(event))
            PrintEventDraws(event, preview);
}

void TFrame_JudoPlanning::PrintEventDraws(TEvent* event, bool preview)
{
    PrintJudoEventDraws(event, preview, this);
}

// ---- helpers -------------------------------------------------------------------------------------------------------

QMenu* TFrame_JudoPlanning::Popup(const char* name) const
{
    // The menus belong to the window around the frame and are found by their object names, so
    // renaming one there makes it silently stop opening here. The callers skip the menu on null.
    return window() ? window()->findChild<QMenu*>(QLatin1String(name)) : nullptr;
}

QLabel* TFrame_JudoPlanning::StatusLabel() const
{
    // A label handed to the frame goes before the one searched by name in the window;
    // ShowItemInStatusBar does nothing when there is neither.
    if (StatusBar)
        return StatusBar;
    return window() ? window()->findChild<QLabel*>(QStringLiteral("lblStatusText")) : nullptr;
}

void RegisterJudoPlanningFrame()
{
    // Makes the frame available under its name, so code that wants one needs only the launchers
    // and not this class. It has to run before the first request for that name.
    Launchers().Register<TJudoPlanningFrameMaker>(JudoPlanningFrameName(), [](QWidget* page) -> TJudoPlanningFrame* {
        // The page owns the frame's widget.
        return new TFrame_JudoPlanning(page);
    });
}
