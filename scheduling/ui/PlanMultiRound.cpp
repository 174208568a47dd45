/*
 * Runs the dialog in which whole rounds are dragged onto a day and a location, becoming schedule
 * rows that the generator dialog then turns into match times. BuildRounds collects the rounds,
 * FillRoundList shows the checked ones, and FillScheduleList shows the selected day's rows per
 * location and ends by recounting capacity. Drops carry only a type; their handlers read the
 * selection from the source tree, change and save the rows, and refill the lists. Tree lines hold
 * plain pointers to model objects, so lines and TournamentScheduleList must be refilled whenever
 * rows are added, moved or deleted.
 */
#include "scheduling/ui/PlanMultiRound.h"

#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/OrvaneViews.h"
#include "model/schedule/OfferedCourts.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "scheduling/DailyMatchList.h"
#include "scheduling/PlanningBatch.h"
#include "scheduling/ui/GenerateTournamentSchedule.h"
#include "reports/framework/DayChoice.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// ObjectRole stores an untyped pointer and KindRole says what it points to. Read the kind before
// casting: a group line holds a draw in the round tree but a location in the schedule tree.
constexpr int ObjectRole = Qt::UserRole;
constexpr int KindRole = Qt::UserRole + 1;
constexpr int StateRole = Qt::UserRole + 2;
// Starts at 1 so that 0, which KindOf returns for a null item or a line without a kind, matches
// none of them.
enum TLineKind { lkGroup = 1, lkRound, lkRow, lkEmpty };

// Constness is dropped so that each pointer is stored as the same void* type. ObjectOf asks for
// exactly that type, and a QVariant holding another one would give null.
QVariant Ptr(const void* object)
{
    return QVariant::fromValue(const_cast<void*>(object));
}

// The cast is unchecked, so T must be the type that was stored. A null item and a line without an
// object both give null.
template <class T> T* ObjectOf(const QTreeWidgetItem* item)
{
    return item ? static_cast<T*>(item->data(0, ObjectRole).value<void*>()) : nullptr;
}

int KindOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, KindRole).toInt() : 0;
}

// The round icons: none, partial, full and all scheduled, as small swatches.
QIcon StateIcon(TRoundState state)
{
    // Indexed by the state's value, so the order of the colours has to follow TRoundState. The
    // first entry only fills the place of rsNotScheduled, which returns before it is used.
    static const QColor colours[] = {QColor(), QColor(255, 200, 0), QColor(0, 160, 0), QColor(0, 90, 200)};
    if (state == rsNotScheduled)
        return QIcon();
    QPixmap picture(12, 12);
    picture.fill(colours[state]);
    return QIcon(picture);
}

// The filter that covers the rest of a round.
int ComplementaryFilter(int filter)
{
    // The filters form pairs, 1 with 2, 3 with 4 and 5 with 6, and each answers with its partner.
    // 0 means no filter and has no counterpart.
    switch (filter) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 4;
    case 4: return 3;
    case 5: return 6;
    case 6: return 5;
    default: return 0;
    }
}

// The matches of the round's name in its draw that are real matches of the same row kind.
void RoundMatches(const TMatch* round, TMatchList& matches)
{
    TMatchList all;
    round->MatchesInSameRoundName(&all, true);
    matches.Clear();
    // The round name alone is not enough: matches of another draw, entries that are not real
    // matches and those of another draw type are left out, so the counts fit the one line shown
    // for this round.
    for (TMatch* m : all)
        if (m->FDraw == round->FDraw && m->IsMatch() && m->MatchDrawType() == round->MatchDrawType())
            matches.Add(m);
}

} // namespace

// ---- the location infos ----------------------------------------------------------------------------

TLocationInfo* TLocationInfoList::Add()
{
    // Each info has its own allocation, so the returned pointer stays valid when the vector grows.
    // It ends with the next Clear.
    FItems.push_back(std::make_unique<TLocationInfo>());
    return FItems.back().get();
}

// Null is a normal answer: a location without a known capacity gets no info.
TLocationInfo* TLocationInfoList::Find(const TLocation* location) const
{
    for (const auto& info : FItems)
        if (info->FLocation == location)
            return info.get();
    return nullptr;
}

// ---- the lists ---------------------------------------------------------------------------------------

TMultiRoundList::TMultiRoundList(QWidget* parent, const QString& ownType, QStringList acceptedTypes)
    : QTreeWidget(parent), FOwnType(ownType), FAcceptedTypes(std::move(acceptedTypes))
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    // Qt's own indicator is off because paintEvent draws a line at DropLine instead.
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QStringList TMultiRoundList::mimeTypes() const
{
    return {FOwnType};
}

// The data is left empty on purpose, as the type alone tells the receiver which tree was dragged
// from. The receiver then takes that tree's selected lines, so the selection must still stand when
// the drop arrives.
QMimeData* TMultiRoundList::mimeData(const QList<QTreeWidgetItem*>&) const
{
    auto* data = new QMimeData;
    data->setData(FOwnType, QByteArray());
    return data;
}

bool TMultiRoundList::Accepts(const QMimeData* data) const
{
    for (const QString& type : FAcceptedTypes)
        if (data && data->hasFormat(type))
            return true;
    return false;
}

// Qt sends move and drop events only after the enter event has been accepted, so a foreign drag is
// turned away here already.
void TMultiRoundList::dragEnterEvent(QDragEnterEvent* event)
{
    if (Accepts(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TMultiRoundList::dragMoveEvent(QDragMoveEvent* event)
{
    if (!Accepts(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The insertion line appears only when a list's own rows are being dragged, that is, for
    // reordering. The round list does not accept its own type and therefore never shows one.
    QTreeWidgetItem* line = event->mimeData()->hasFormat(FOwnType) ? itemAt(event->position().toPoint()) : nullptr;
    // Move events arrive in quick succession, so the viewport is redrawn only when the pointer
    // reaches another line.
    if (line != DropLine) {
        DropLine = line;
        viewport()->update();
    }
}

void TMultiRoundList::dragLeaveEvent(QDragLeaveEvent* event)
{
    DropLine = nullptr;
    viewport()->update();
    QTreeWidget::dragLeaveEvent(event);
}

void TMultiRoundList::dropEvent(QDropEvent* event)
{
    // Must be cleared before OnDrop runs: the handlers empty and refill the trees, and paintEvent
    // would otherwise ask for the rectangle of a deleted item.
    DropLine = nullptr;
    viewport()->update();
    if (!Accepts(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The base class is not called, so Qt moves no lines by itself; the handler changes the model
    // and the tree is rebuilt from it. Below the last line itemAt gives null, which the handlers
    // receive as "no target".
    if (OnDrop)
        OnDrop(event->mimeData(), itemAt(event->position().toPoint()));
}

void TMultiRoundList::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so the line lies on top of the rows.
    QTreeWidget::paintEvent(event);
    if (!DropLine)
        return;
    const QRect line = visualItemRect(DropLine);
    QPainter painter(viewport());
    painter.fillRect(QRect(0, line.top(), viewport()->width(), 2), palette().color(QPalette::Text));
}

// ---- creation ----------------------------------------------------------------------------------------

TfrmPlanMultiRound::TfrmPlanMultiRound(QWidget* AOwner, bool UseOrderOfPlay)
    : QDialog(AOwner), Rounds(std::make_unique<TMatchList>()),
      TournamentScheduleList(std::make_unique<TTournamentScheduleList>()),
      LocationInfoList(std::make_unique<TLocationInfoList>()), FTournament(::Tournament)
{
    setObjectName(QStringLiteral("frmPlanMultiRound"));
    setWindowTitle(QStringLiteral("Schedule Per Day"));
    // Holds back lvRoundNameChange while check boxes are set by code; it is released once the
    // round names are in place.
    FFilling = true;
    cbDay = new QComboBox(this);
    cbDay->setObjectName(QStringLiteral("cbDay"));
    lvRoundName = new QTreeWidget(this);
    lvRoundName->setObjectName(QStringLiteral("lvRoundName"));
    lvRoundName->setRootIsDecorated(false);
    lvRoundName->setHeaderLabels({QStringLiteral("Round")});
    lvRound = new TMultiRoundList(this, RoundsMimeType, {ScheduleRowsMimeType});
    lvRound->setObjectName(QStringLiteral("lvRound"));
    lvRound->setHeaderLabels({QStringLiteral("Round"), QStringLiteral("Size"), QStringLiteral("Matches")});
    lvRound->setColumnWidth(0, 180);
    lvTournamentSchedule = new TMultiRoundList(this, ScheduleRowsMimeType, {RoundsMimeType, ScheduleRowsMimeType});
    lvTournamentSchedule->setObjectName(QStringLiteral("lvTournamentSchedule"));
    lvTournamentSchedule->setHeaderLabels(
        {QStringLiteral("Draw"), QStringLiteral("Round"), QStringLiteral("Scheduled"), QStringLiteral("Filter")});
    lvTournamentSchedule->setColumnWidth(0, 220);
    cbScheduleType = new QComboBox(this);
    cbScheduleType->setObjectName(QStringLiteral("cbScheduleType"));
    // The item data, not the position, is the schedule type: 0 for times, 1 for the order of play.
    // SelectedScheduleType reads it back.
    cbScheduleType->addItem(QStringLiteral("Schedule on times"), 0);
    if (UseOrderOfPlay)
        cbScheduleType->addItem(QStringLiteral("Schedule using OOP"), 1);
    cbScheduleType->setCurrentIndex(0);
    btnSchedule = new QPushButton(QStringLiteral("Schedule"), this);
    btnSchedule->setObjectName(QStringLiteral("btnSchedule"));
    // In a QDialog a push button is auto-default unless told otherwise, and Enter could then start
    // scheduling or clearing.
    btnSchedule->setAutoDefault(false);
    btnClear = new QPushButton(QStringLiteral("Clear"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    btnClear->setAutoDefault(false);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);

    auto* dayRow = new QHBoxLayout;
    dayRow->addWidget(new QLabel(QStringLiteral("Day:"), this));
    dayRow->addWidget(cbDay, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(lvRoundName, 1);
    left->addWidget(lvRound, 3);
    auto* right = new QVBoxLayout;
    right->addLayout(dayRow);
    right->addWidget(lvTournamentSchedule, 1);
    auto* lists = new QHBoxLayout;
    lists->addLayout(left, 2);
    lists->addLayout(right, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("Schedule:"), this));
    buttons->addWidget(cbScheduleType);
    buttons->addWidget(btnSchedule);
    buttons->addWidget(btnClear);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(900, 640);
    // Only the height gives way to a small screen: with 600 available pixels the dialog becomes
    // 900 by 600.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        if (height() > screen->availableGeometry().height())
            resize(width(), screen->availableGeometry().height());

    // The days, the settings, the rounds and the day's schedule.
    if (FTournament)
        for (TTournamentDay* day : *FTournament->TournamentDays)
            cbDay->addItem(DateToShortDayText(day->FDate), Ptr(day));
    cbDay->setCurrentIndex(cbDay->count() > 0 ? 0 : -1);
    if (DM) {
        const int type = ReadSettingInteger(QStringLiteral("MultiRoundScheduleType"), 0);
        // The stored type may not be on offer now. A stored 1 is skipped when the dialog is opened
        // without the order of play, and "on times" stays selected.
        if (type >= 0 && type < cbScheduleType->count())
            cbScheduleType->setCurrentIndex(type);
        const int dayID = ReadSettingInteger(QStringLiteral("checkresttimeday"), -1);
        // Days are matched by ID and not by position. If none fits, the first day remains
        // selected.
        for (int i = 0; i < cbDay->count(); ++i)
            if (static_cast<TTournamentDay*>(cbDay->itemData(i).value<void*>())->ID() == dayID)
                cbDay->setCurrentIndex(i);
    }
    // The order matters: the names come from Rounds, and the round list reads the check boxes that
    // FillRoundNames creates.
    BuildRounds();
    FillRoundNames();
    FFilling = false;
    FillRoundList();
    FillScheduleList();

    // Connected only after the lists are filled, so restoring the day and the type above does not
    // run the handlers on half-built lists.
    connect(cbDay, &QComboBox::currentIndexChanged, this, [this] { cbDayChange(); });
    connect(cbScheduleType, &QComboBox::currentIndexChanged, this, [this] { cbScheduleTypeChange(); });
    connect(lvRoundName, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { lvRoundNameChange(item); });
    connect(lvTournamentSchedule, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { lvTournamentScheduleDblClick(item); });
    // Rounds may be dropped on empty space, where DropRoundsOnSchedule picks a location itself.
    // Moving rows needs a line to move to, so without a target that drop is ignored.
    lvTournamentSchedule->OnDrop = [this](const QMimeData* data, QTreeWidgetItem* target) {
        if (data->hasFormat(RoundsMimeType))
            DropRoundsOnSchedule(target);
        else if (data->hasFormat(ScheduleRowsMimeType) && target)
            MoveScheduleRows(target);
    };
    lvRound->OnDrop = [this](const QMimeData* data, QTreeWidgetItem*) {
        if (data->hasFormat(ScheduleRowsMimeType))
            DropRowsOnRounds();
    };
    connect(btnSchedule, &QPushButton::clicked, this, [this] { btnScheduleClick(); });
    connect(btnClear, &QPushButton::clicked, this, [this] { btnClearClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmPlanMultiRound::~TfrmPlanMultiRound() = default;

// Accepting, rejecting and closing the window all end in done, so the settings are kept whichever
// way the user leaves.
void TfrmPlanMultiRound::done(int r)
{
    StoreSettings();
    QDialog::done(r);
}

void TfrmPlanMultiRound::StoreSettings()
{
    if (!DM)
        return;
    WriteSettingInteger(QStringLiteral("MultiRoundScheduleType"), SelectedScheduleType());
    // Without a selected day the earlier stored day is left as it is.
    if (const TTournamentDay* day = SelectedDay())
        WriteSettingInteger(QStringLiteral("checkresttimeday"), day->ID());
}

// Null when the tournament has no days, since an empty combo box returns an invalid QVariant;
// callers have to check.
TTournamentDay* TfrmPlanMultiRound::SelectedDay() const
{
    return static_cast<TTournamentDay*>(cbDay->currentData().value<void*>());
}

int TfrmPlanMultiRound::SelectedScheduleType() const
{
    const QVariant data = cbScheduleType->currentData();
    return data.isValid() ? data.toInt() : 0;
}

TRoundState TfrmPlanMultiRound::RoundState(const QTreeWidgetItem* item)
{
    return item ? TRoundState(item->data(0, StateRole).toInt()) : rsNotScheduled;
}

// The kind test keeps group lines and the "NO SCHEDULE" hint out, so callers may pass whatever
// line was hit, including null.
TTournamentSchedule* TfrmPlanMultiRound::RowOf(const QTreeWidgetItem* item)
{
    return KindOf(item) == lkRow ? ObjectOf<TTournamentSchedule>(item) : nullptr;
}

TMatch* TfrmPlanMultiRound::RoundOf(const QTreeWidgetItem* item)
{
    return KindOf(item) == lkRound ? ObjectOf<TMatch>(item) : nullptr;
}

TLocation* TfrmPlanMultiRound::LocationOf(const QTreeWidgetItem* item)
{
    if (!item)
        return nullptr;
    // Rows and the hint line take the location of their parent group. This is how a drop on the
    // hint of an empty location still finds where to go.
    const QTreeWidgetItem* group = KindOf(item) == lkGroup ? item : item->parent();
    return ObjectOf<TLocation>(group);
}

QTreeWidgetItem* TfrmPlanMultiRound::LocationGroup(const TLocation* location) const
{
    for (int i = 0; i < lvTournamentSchedule->topLevelItemCount(); ++i)
        if (ObjectOf<TLocation>(lvTournamentSchedule->topLevelItem(i)) == location)
            return lvTournamentSchedule->topLevelItem(i);
    return nullptr;
}

// ---- the rounds ----------------------------------------------------------------------------------------

void TfrmPlanMultiRound::BuildRounds()
{
    Rounds->Clear();
    if (!FTournament)
        return;
    // Walking event by event and draw by draw keeps the rounds of one draw next to each other, and
    // FillRoundList relies on that to put them under a single group.
    for (TEvent* event : *FTournament->Events)
        for (TDraw* draw : *event->FDraws) {
            TMatchList rounds;
            draw->Rounds(&rounds);
            rounds.SortRoundNr();
            for (TMatch* m : rounds)
                Rounds->Add(m);
        }
}

void TfrmPlanMultiRound::FillRoundNames()
{
    lvRoundName->clear();
    // Has to stay the first line: lvRoundNameChange recognises it by index 0, and FillRoundList
    // starts looking for names at 1.
    auto* all = new QTreeWidgetItem(lvRoundName, {QStringLiteral("(Select all)")});
    all->setFlags(all->flags() | Qt::ItemIsUserCheckable);
    all->setCheckState(0, Qt::Checked);
    QStringList names;
    // A name shared by several draws gets one check box, which then shows or hides that round in
    // all of them. The names keep the order in which they first occur.
    for (const TMatch* m : *Rounds)
        if (!names.contains(m->FRoundName))
            names << m->FRoundName;
    for (const QString& name : names) {
        auto* item = new QTreeWidgetItem(lvRoundName, {name});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
    }
}

void TfrmPlanMultiRound::lvRoundNameChange(QTreeWidgetItem* item)
{
    if (FFilling)
        return;
    if (lvRoundName->indexOfTopLevelItem(item) == 0) {
        // Setting a check state emits itemChanged again. Without the flag, "(Select all)" over
        // eight names would refill the round list eight extra times.
        FFilling = true;
        for (int i = 1; i < lvRoundName->topLevelItemCount(); ++i)
            lvRoundName->topLevelItem(i)->setCheckState(0, item->checkState(0));
        FFilling = false;
    }
    FillRoundList();
}

void TfrmPlanMultiRound::FillRoundList()
{
    // A name without a check box counts as checked, so a round is hidden only by an explicit
    // choice.
    const auto checked = [this](const QString& name) {
        for (int i = 1; i < lvRoundName->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = lvRoundName->topLevelItem(i);
            if (item->text(0).compare(name, Qt::CaseInsensitive) == 0)
                return item->checkState(0) == Qt::Checked;
        }
        return true;
    };
    lvRound->clear();
    QTreeWidgetItem* group = nullptr;
    const TDraw* groupDraw = nullptr;
    for (TMatch* m : *Rounds) {
        if (!checked(m->FRoundName))
            continue;
        // Reached only for a checked round, so a draw whose rounds are all unchecked gets no group
        // line.
        if (!group || groupDraw != m->FDraw) {
            groupDraw = m->FDraw;
            group = new QTreeWidgetItem(lvRound, {m->FDraw ? m->FDraw->FullDrawName() : QString()});
            group->setData(0, KindRole, int(lkGroup));
            group->setData(0, ObjectRole, Ptr(m->FDraw));
            // Enabled but not selectable: a selection, and so a drag, can hold only rounds.
            group->setFlags(Qt::ItemIsEnabled);
            QFont bold = group->font(0);
            bold.setBold(true);
            group->setFont(0, bold);
            group->setFirstColumnSpanned(true);
        }
        auto* item = new QTreeWidgetItem(group, {m->FRoundName});
        item->setData(0, KindRole, int(lkRound));
        item->setData(0, ObjectRole, Ptr(m));
    }
    lvRound->expandAll();
    UpdateRoundStates();
}

// Updates the counts and icons of the existing lines without rebuilding them, so selection and
// scroll position survive. It has to run after each change to schedule rows or match times.
void TfrmPlanMultiRound::UpdateRoundStates()
{
    if (!FTournament)
        return;
    for (int g = 0; g < lvRound->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = lvRound->topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i) {
            QTreeWidgetItem* item = group->child(i);
            const TMatch* round = RoundOf(item);
            TMatchList matches;
            RoundMatches(round, matches);
            // Only playable matches that are not completed count as work left, and openTimed tells
            // how many of those already have a play time.
            int open = 0, openTimed = 0;
            for (const TMatch* m : matches)
                if (m->IsPlayable() && !m->Completed()) {
                    ++open;
                    openTimed += m->FPlayTime != 0;
                }
            item->setText(1, matches.Count() > 0 ? QString::number(matches.Count()) : QString());
            item->setText(2, open > 0 ? QString::number(open) : QString());
            TTournamentScheduleList rows;
            // Looks at the rows of the whole tournament and not just the selected day, so a round
            // split over two days is judged by both parts.
            FTournament->TournamentSchedules->Find(round, &rows);
            int covered = 0;
            for (TTournamentSchedule* row : rows) {
                // Calculate runs first because FNumMatches is read right after it.
                row->Calculate();
                covered += row->FNumMatches;
            }
            // With 8 open matches, two rows of 4 give full and one row of 4 gives partial. Once
            // all 8 have a time the state is all scheduled, whatever the rows cover; this also
            // holds when nothing is open. A round without rows stays not scheduled even if its
            // matches have times.
            TRoundState state = rsNotScheduled;
            if (rows.Count() > 0)
                state = covered == open ? rsFull : rsPartial;
            if (rows.Count() > 0 && openTimed == open)
                state = rsAllScheduled;
            item->setData(0, StateRole, int(state));
            item->setIcon(0, StateIcon(state));
        }
    }
}

// ---- the day's schedule --------------------------------------------------------------------------

void TfrmPlanMultiRound::cbDayChange()
{
    FillScheduleList();
}

void TfrmPlanMultiRound::cbScheduleTypeChange()
{
    UpdateLocationCapacity();
}

void TfrmPlanMultiRound::FillScheduleList()
{
    // Kept and put back at the end, because clearing the tree resets the scroll bar. It is
    // restored after expandAll, when the full height is known again.
    const int top = lvTournamentSchedule->verticalScrollBar()->value();
    TournamentScheduleList->Clear();
    lvTournamentSchedule->clear();
    const TTournamentDay* day = SelectedDay();
    if (!FTournament)
        return;
    // Without a selected day no row passes, but the locations below are still listed.
    for (TTournamentSchedule* row : *FTournament->TournamentSchedules)
        if (day && row->FTournamentDay == day) {
            row->Calculate();
            TournamentScheduleList->Add(row);
        }
    TournamentScheduleList->SortDisplayOrder();
    for (TLocation* location : *FTournament->Locations) {
        auto* group = new QTreeWidgetItem(lvTournamentSchedule, {location->FName});
        group->setData(0, KindRole, int(lkGroup));
        group->setData(0, ObjectRole, Ptr(location));
        group->setFlags(Qt::ItemIsEnabled | Qt::ItemIsDropEnabled);
        QFont bold = group->font(0);
        bold.setBold(true);
        group->setFont(0, bold);
        group->setFirstColumnSpanned(true);
        for (TTournamentSchedule* row : *TournamentScheduleList) {
            if (row->FLocation != location)
                continue;
            const TMatch* m = row->FMatch;
            auto* item = new QTreeWidgetItem(
                group, {m && m->FDraw ? m->FDraw->FullDrawName() : QString(), m ? m->FRoundName : QString(),
                        QStringLiteral("%1 of %2").arg(row->FNumScheduled).arg(row->FNumMatches),
                        MatchSelectionName(row->FMatchFilter)});
            item->setData(0, KindRole, int(lkRow));
            item->setData(0, ObjectRole, Ptr(row));
            // A row with a filter covers part of its round and shows as partial, one without shows
            // as full. If all its matches have been scheduled, that wins: "3 of 4" without a
            // filter is full, "4 of 4" is all scheduled.
            TRoundState state = row->FMatchFilter != 0 ? rsPartial : rsFull;
            if (row->FNumScheduled == row->FNumMatches)
                state = rsAllScheduled;
            item->setData(0, StateRole, int(state));
            item->setIcon(0, StateIcon(state));
        }
        // An empty location needs a line to drop on. Its own kind makes RowOf return null, so a
        // round dropped there is added at the end and not in front of a row.
        if (group->childCount() == 0) {
            auto* empty = new QTreeWidgetItem(group, {QStringLiteral("NO SCHEDULE (drag here to add)")});
            empty->setData(0, KindRole, int(lkEmpty));
            empty->setFlags(Qt::ItemIsEnabled | Qt::ItemIsDropEnabled);
            // The hint has no other columns: it reads across them rather than being cut at the first.
            empty->setFirstColumnSpanned(true);
        }
    }
    lvTournamentSchedule->expandAll();
    lvTournamentSchedule->verticalScrollBar()->setValue(top);
    UpdateLocationCapacity();
}

void TfrmPlanMultiRound::UpdateLocationCapacity()
{
    // Rebuilds what btnScheduleClick later compares, so it must run whenever the day, the schedule
    // type or the rows change.
    LocationInfoList->Clear();
    const TTournamentDay* day = SelectedDay();
    if (!FTournament || !day)
        return;
    const bool onOOP = SelectedScheduleType() == 1;
    const TOrderOfPlay* oop = onOOP ? FTournament->OrderOfPlays->ItemByDay(day) : nullptr;
    for (TLocation* location : *FTournament->Locations) {
        QTreeWidgetItem* group = LocationGroup(location);
        // The plain name is set first, so that a location skipped below does not keep the figures
        // of the previous day or type.
        if (group)
            group->setText(0, location->FName);
        int capacity = 0;
        if (onOOP) {
            // Without an order of play of the day the location has no known capacity.
            if (!oop)
                continue;
            int courts = 0;
            // The comparison adds 1 for each court at this location. Five rounds on three such
            // courts give a capacity of 15.
            for (const TCourt* court : *oop->FCourts)
                courts += court->FLocation == location;
            capacity = oop->FNumRounds * courts;
        } else {
            // What the daily planner will find: the courts counted under the tournament's court availability.
            capacity = OfferedCourtSlots(*FTournament, location, day);
        }
        TLocationInfo* info = LocationInfoList->Add();
        info->FLocation = location;
        info->FCapacity = capacity;
        // Counts all matches of the rows, those already scheduled included, because they take up
        // slots as well.
        for (const TTournamentSchedule* row : *TournamentScheduleList)
            if (row->FLocation == location)
                info->FUsedCapacity += row->FNumMatches;
        // A negative capacity means no limit. With 12 matches and 15 slots the title ends in
        // "(12/15)", without a limit in "(12/Unlimited)".
        if (group)
            group->setText(0, QStringLiteral("%1 (%2/%3)")
                                  .arg(location->FName)
                                  .arg(info->FUsedCapacity)
                                  .arg(capacity < 0 ? QStringLiteral("Unlimited") : QString::number(capacity)));
    }
}

// Makes the stored orders equal to the positions in the list and saves only rows that moved. A row
// inserted with order 1 into 0, 1, 2 gives 0, 1, 1, 2, so just the last two are changed and saved.
void TfrmPlanMultiRound::RenumberSortOrders()
{
    for (int i = 0; i < TournamentScheduleList->Count(); ++i) {
        TTournamentSchedule* row = TournamentScheduleList->Get(i);
        if (row->FSortOrder != i) {
            row->FSortOrder = i;
            row->Save();
        }
    }
}

// Needs a tournament and a selected day, which the caller has checked. insertAt is a position in
// TournamentScheduleList; -1 appends the row and lets SortDisplayOrder place it.
void TfrmPlanMultiRound::AddRow(TMatch* round, TLocation* location, int sortOrder, int insertAt, int filter)
{
    TTournamentSchedule* row = FTournament->TournamentSchedules->Add();
    row->SetMatch(round);
    row->FTournamentDay = SelectedDay();
    row->FLocation = location;
    row->FSortOrder = sortOrder;
    row->FMatchFilter = filter;
    row->Save();
    if (insertAt >= 0 && insertAt <= TournamentScheduleList->Count()) {
        // In front of the line it was dropped on.
        TournamentScheduleList->Insert(insertAt, row);
    } else {
        TournamentScheduleList->Add(row);
        TournamentScheduleList->SortDisplayOrder();
    }
    // Runs in both cases, as the new row may share its order number with an existing one.
    RenumberSortOrders();
}

// ---- drops ---------------------------------------------------------------------------------------------

void TfrmPlanMultiRound::DropRoundsOnSchedule(QTreeWidgetItem* target)
{
    TTournamentDay* day = SelectedDay();
    if (!FTournament || !day)
        return;
    TLocation* location = target ? LocationOf(target) : nullptr;
    // The empty space lies under the last group, so a drop there goes to the last location.
    if (!target && FTournament->Locations->Count() > 0)
        location = FTournament->Locations->GetItem(FTournament->Locations->Count() - 1);
    if (!location)
        return;
    // Null for a group line, the hint or empty space; the rounds are then appended instead of
    // inserted.
    TTournamentSchedule* targetRow = RowOf(target);

    // Gathered in the order of the tree, not in the order of clicking.
    std::vector<TMatch*> selected;
    for (int g = 0; g < lvRound->topLevelItemCount(); ++g)
        for (int i = 0; i < lvRound->topLevelItem(g)->childCount(); ++i) {
            const QTreeWidgetItem* item = lvRound->topLevelItem(g)->child(i);
            if (item->isSelected())
                selected.push_back(RoundOf(item));
        }
    for (TMatch* round : selected) {
        TTournamentScheduleList rows;
        FTournament->TournamentSchedules->Find(round, &rows);
        TTournamentSchedule* unfiltered = nullptr;
        TTournamentScheduleList filtered;
        // A row without a filter covers the whole round, one with a filter only a part. What the
        // drop does depends on which of these exist, on whatever day they are.
        for (TTournamentSchedule* row : rows) {
            if (row->FMatchFilter == 0)
                unfiltered = row;
            else
                filtered.Add(row);
        }
        if (rows.Count() == 0) {
            if (targetRow)
                AddRow(round, location, targetRow->FSortOrder, TournamentScheduleList->IndexOf(targetRow));
            else
                AddRow(round, location, TournamentScheduleList->Count() + 1, -1);
        } else if (!unfiltered) {
            // With one part on schedule, the new row takes the other part: an existing filter 3
            // leads to filter 4. With more parts it is unclear what remains, so the user is asked
            // to delete one.
            if (filtered.Count() == 1) {
                AddRow(round, location, TournamentScheduleList->Count(), -1,
                       ComplementaryFilter(filtered.Get(0)->FMatchFilter));
            } else {
                MessageDlg(QStringLiteral("This round is already on schedule more than once. Please delete one first."),
                           TMsgDlgType::mtInformation, mbOK);
            }
        } else if (unfiltered->FTournamentDay == day) {
            MessageDlg(QStringLiteral("You have already schedule this round on this day."), TMsgDlgType::mtInformation,
                       mbOK);
            return;
        } else {
            if (MessageDlg(QStringLiteral("This round is already scheduled on %1. Do you want to schedule to %2 instead?")
                               .arg(unfiltered->FTournamentDay ? unfiltered->FTournamentDay->AsString() : QString(),
                                    day->AsString()),
                           TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
                return;
            // The existing row is moved to the new day and location instead of adding a second
            // one, so the round is not planned twice.
            unfiltered->FTournamentDay = day;
            unfiltered->FLocation = location;
            unfiltered->FSortOrder = TournamentScheduleList->Count();
            unfiltered->Save();
            TournamentScheduleList->Add(unfiltered);
            TournamentScheduleList->SortDisplayOrder();
            RenumberSortOrders();
        }
    }
    FillScheduleList();
    UpdateRoundStates();
}

void TfrmPlanMultiRound::MoveScheduleRows(QTreeWidgetItem* target)
{
    TTournamentSchedule* targetRow = RowOf(target);
    std::vector<TTournamentSchedule*> selected;
    for (int g = 0; g < lvTournamentSchedule->topLevelItemCount(); ++g)
        for (int i = 0; i < lvTournamentSchedule->topLevelItem(g)->childCount(); ++i) {
            const QTreeWidgetItem* item = lvTournamentSchedule->topLevelItem(g)->child(i);
            if (item->isSelected() && RowOf(item))
                selected.push_back(RowOf(item));
        }
    // A drop on a group line or the hint has no target row and moves nothing. Both positions are
    // looked up anew for each row, since the previous move shifted them: C and D dropped on A in
    // A, B, C, D give C, D, A, B.
    for (TTournamentSchedule* row : selected) {
        if (!targetRow || row == targetRow)
            continue;
        const int from = TournamentScheduleList->IndexOf(row);
        const int to = TournamentScheduleList->IndexOf(targetRow);
        if (from < 0 || to < 0)
            continue;
        TournamentScheduleList->Delete(from);
        TournamentScheduleList->Insert(to, row);
        // The row also takes over the target's location, which makes it possible to drag between
        // locations.
        row->FLocation = targetRow->FLocation;
        row->Save();
        RenumberSortOrders();
    }
    FillScheduleList();
}

void TfrmPlanMultiRound::DropRowsOnRounds()
{
    std::vector<TTournamentSchedule*> selected;
    for (int g = 0; g < lvTournamentSchedule->topLevelItemCount(); ++g)
        for (int i = 0; i < lvTournamentSchedule->topLevelItem(g)->childCount(); ++i) {
            const QTreeWidgetItem* item = lvTournamentSchedule->topLevelItem(g)->child(i);
            if (item->isSelected() && RowOf(item))
                selected.push_back(RowOf(item));
        }
    // The pointers have been gathered, so the list and the tree are emptied before the rows are
    // deleted; neither then still refers to a deleted row.
    TournamentScheduleList->Clear();
    lvTournamentSchedule->clear();
    for (TTournamentSchedule* row : selected)
        row->Delete();
    FillScheduleList();
    UpdateRoundStates();
}

void TfrmPlanMultiRound::lvTournamentScheduleDblClick(QTreeWidgetItem* item)
{
    TTournamentSchedule* row = RowOf(item);
    if (!row)
        return;
    TfrmTournamentScheduleProperties dialog(this);
    dialog.SetTournamentSchedule(row);
    dialog.exec();
    // Refreshed however the dialog was closed, because it works on the row itself and may already
    // have changed it.
    UpdateRoundStates();
    FillScheduleList();
}

// ---- commands ------------------------------------------------------------------------------------------

void TfrmPlanMultiRound::btnScheduleClick()
{
    TTournamentDay* day = SelectedDay();
    if (!CheckDayChosen(day))
        return;
    // Asks once for each location that is over capacity, and any answer but yes cancels the run.
    // 18 matches on 15 slots ask, 15 on 15 do not, and a negative capacity is unlimited. Locations
    // without an info, as when the day has no order of play, raise no question.
    for (int i = 0; i < LocationInfoList->Count(); ++i) {
        const TLocationInfo* info = LocationInfoList->Get(i);
        if (info->FCapacity >= 0 && info->FCapacity < info->FUsedCapacity &&
            MessageDlg(QStringLiteral("Location %1 has more matches(%2) than capacity(%3). Not all matches will be "
                                      "scheduled.\r\n\r\nAre you sure you want to continue?")
                           .arg(info->FLocation->FName)
                           .arg(info->FUsedCapacity)
                           .arg(info->FCapacity),
                       TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes)
            return;
    }
    TfrmGenerateTournamentSchedule dialog(this);
    dialog.SetTournamentDay(day);
    dialog.SetScheduleType(SelectedScheduleType());
    dialog.exec();
    UpdateRoundStates();
    FillScheduleList();
}

void TfrmPlanMultiRound::btnClearClick()
{
    TTournamentDay* day = SelectedDay();
    if (!FTournament || !day)
        return;
    // A played match keeps when and where it was played.
    const auto collectOpen = [this, day](TMatchList& open) {
        TMatchList onDay;
        FTournament->GetMatchesPerDay(day, &onDay);
        for (TMatch* m : onDay)
            if (m->FWinner == wnNone)
                open.Add(m);
    };
    // This first collection only supplies the number for the question; the matches to clear are
    // collected again inside the batch.
    TMatchList open;
    collectOpen(open);
    // Asked before the transaction opens: nothing waits on the user with a half-made change open, and a
    // command started meanwhile finds none.
    if (MessageDlg(QStringLiteral("Are you sure you want to clear %1 matches on %2?").arg(open.Count()).arg(day->AsString()),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    RunInPlanningBatch(FTournament, [&] {
        // Taken again: the day may have changed while the question was open.
        open.Clear();
        collectOpen(open);
        for (TMatch* m : open) {
            m->SetPlayTime(0);
            m->SetCourt(nullptr);
            m->SetLocation(nullptr);
            m->Save();
            // The cells are held in a vector of their own, so the loop does not depend on the
            // match's list while SetMatch(nullptr) detaches the cells. The cells stay in the order
            // of play, only without a match.
            const std::vector<TOrderOfPlayItem*> cells = m->FOrderOfPlayItems->Items();
            for (TOrderOfPlayItem* cell : cells) {
                cell->SetMatch(nullptr);
                cell->Save();
            }
            // The twin has its own time, court and location, so it would keep the old slot if only
            // this match were cleared.
            if (TMatch* twin = MirroredTwin(m)) {
                twin->SetPlayTime(0);
                twin->SetCourt(nullptr);
                twin->SetLocation(nullptr);
                twin->Save();
            }
        }
        // Comes after the loop, when the matches and their twins have lost their slots, so
        // statuses, icons and counts are worked out from the cleared state.
        UpdateEventsStatus(&open);
        UpdateRoundStates();
        FillScheduleList();
        // Conflicts are checked last, once the cells have let go of their matches. A day without
        // an order of play, or one without this object, has nothing to check.
        if (const TOrderOfPlay* oop = FTournament->OrderOfPlays->ItemByDay(day))
            if (oop->FOrvaneOrderOfPlay)
                oop->FOrvaneOrderOfPlay->CheckConflicts();
    });
}
