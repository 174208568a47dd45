// The Stages, Availability and Prize Money pages of the event dialog, and walking the caller's list.
#include "controls/AvailabilityGrid.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"
#include "setup/EventPrizeMoneyProperties.h"
#include "setup/SelectEvent.h"
#include "setup/StageProperties.h"
#include "setup/events/EventProperties.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Builds three pages of the event dialog, fills them from the current Event and writes edits back.
// The stage and prize money lists work alike: a load method clears the list, sorts the event's
// collection and stores each object's pointer in its row, and the handlers read that pointer back
// through the selected row to edit, move or delete the object. Adding creates the object before
// its dialog opens, so a cancelled dialog has to delete it. Availability edits stay in the grid,
// flagged by AvailabilityChanged, until SaveAvailability stores them. WalkList applies pending
// changes before it moves to another event.
constexpr int kPictureStage = 116;
constexpr int kPicturePrizeMoney = 54;

QTreeWidget* NewList(QWidget* parent, const char* name, const QStringList& columns)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setHeaderLabels(columns);
    // Single selection is what lets SelectedObject treat the current row as the one chosen row.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAllColumnsShowFocus(true);
    return list;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Push buttons inside a QDialog are auto-default unless told otherwise, so without this the
    // Enter key could trigger Add or Delete.
    button->setAutoDefault(false);
    return button;
}

// The pointer travels as void*, so nothing checks T: it must be the very type that was stored in
// the row. A null item, or a row without a stored pointer, gives nullptr.
template <class T> T* RowObject(const QTreeWidgetItem* item)
{
    return item ? static_cast<T*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

// Finds the row by object identity, because a reload replaces the row items while the objects stay
// the same. If no row holds the object, the selection is left as it was.
template <class T> void SelectRowOf(QTreeWidget* list, const T* object)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        if (RowObject<T>(item) == object) {
            list->setCurrentItem(item);
            item->setSelected(true);
            list->scrollToItem(item);
            return;
        }
    }
}

// Qt can keep a current item that is no longer selected, so both states are checked; otherwise
// Edit or Delete could act on a row the user does not see highlighted.
template <class T> T* SelectedObject(const QTreeWidget* list)
{
    QTreeWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? RowObject<T>(item) : nullptr;
}

} // namespace

// --- stages

QWidget* TfrmEventProperties::BuildStagesPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabStages"));
    auto* layout = new QVBoxLayout(page);
    auto* hint = new QLabel(
        QStringLiteral("Stages should be listed in the order in which they are played from bottom to top."), page);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto* row = new QHBoxLayout;
    lvStages =
        NewList(page, "lvStages",
                {QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Draws"), QStringLiteral("Entries")});
    row->addWidget(lvStages, 1);
    auto* buttons = new QVBoxLayout;
    btnAddStage = NewButton(page, "btnAddStage", QStringLiteral("Add"));
    btnEditStage = NewButton(page, "btnEditStage", QStringLiteral("Edit"));
    btnDeleteStage = NewButton(page, "btnDeleteStage", QStringLiteral("Delete"));
    btnStageUp = new QToolButton(page);
    btnStageUp->setObjectName(QStringLiteral("btnStageUp"));
    btnStageDown = new QToolButton(page);
    btnStageDown->setObjectName(QStringLiteral("btnStageDown"));
    // The list type is spelled out because the buttons are a mix of QPushButton and QToolButton
    // pointers, from which no common element type would be deduced.
    for (QWidget* w :
         std::initializer_list<QWidget*>{btnAddStage, btnEditStage, btnDeleteStage, btnStageUp, btnStageDown})
        buttons->addWidget(w);
    buttons->addStretch();
    row->addLayout(buttons);
    layout->addLayout(row);
    connect(btnAddStage, &QPushButton::clicked, this, &TfrmEventProperties::btnAddStageClick);
    connect(btnEditStage, &QPushButton::clicked, this, &TfrmEventProperties::btnEditStageClick);
    // The item and column of the signal are ignored: the double-click has already made that row
    // current, so the Edit handler finds it through the selection.
    connect(lvStages, &QTreeWidget::itemDoubleClicked, this, [this] { btnEditStageClick(); });
    connect(btnDeleteStage, &QPushButton::clicked, this, &TfrmEventProperties::btnDeleteStageClick);
    connect(btnStageUp, &QToolButton::clicked, this, &TfrmEventProperties::btnStageUpClick);
    connect(btnStageDown, &QToolButton::clicked, this, &TfrmEventProperties::btnStageDownClick);
    return page;
}

// Rebuilds all rows, which drops the selection, so callers that want to keep it call SelectStage
// afterwards. Without an event the list simply ends up empty.
void TfrmEventProperties::LoadStages()
{
    lvStages->clear();
    if (!Event)
        return;
    Event->FStages->Sort();
    for (TStage* stage : *Event->FStages) {
        auto* item = new QTreeWidgetItem(lvStages, {stage->FName, StageTypeName(stage->FStageType),
                                                    QString::number(stage->FDrawList->Count()),
                                                    QString::number(stage->FStageEntryList->Count())});
        // The row only borrows the stage. Whoever deletes a stage must remove or reload its row as
        // well, or the row keeps a dangling pointer.
        item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(stage)));
        if (FImages)
            item->setIcon(0, QIcon(FImages->Picture(kPictureStage)));
    }
}

TStage* TfrmEventProperties::SelectedStage() const
{
    return SelectedObject<TStage>(lvStages);
}

void TfrmEventProperties::SelectStage(const TStage* stage)
{
    SelectRowOf(lvStages, stage);
}

// The new stage is attached to the event and saved before the dialog opens, so every way out other
// than Accepted has to delete it again. On success the list is reloaded and the new stage
// selected.
void TfrmEventProperties::btnAddStageClick()
{
    if (!Event || !::Tournament)
        return;
    TStage* stage = ::Tournament->Stages->Add();
    stage->FName = QString();
    stage->SetEvent(Event);
    stage->Save();
    TfrmStageProperties dialog(this);
    dialog.SetStage(stage);
    if (dialog.exec() != QDialog::Accepted) {
        stage->Delete();
        return;
    }
    TStage* mainDraw = Event->FStages->ItemByStageType(stMainDraw);
    // Only a new qualifying stage is repositioned, and only if the event has a main draw to place
    // it against; other stage types keep the place they were given.
    if (stage->FStageType == stQualifying && mainDraw) {
        Event->FStages->Sort();
        // Played before the main draw, so listed right below it; a move that changes nothing ends the walk.
        while (stage->FDisplayOrder < mainDraw->FDisplayOrder) {
            // The index is compared before and after the move because the loop condition alone
            // could stay true forever once MoveDown has no effect, for example when the stage is
            // already last.
            const int before = Event->FStages->IndexOf(stage);
            Event->FStages->MoveDown(stage);
            if (Event->FStages->IndexOf(stage) == before)
                break;
        }
    }
    LoadStages();
    SelectStage(stage);
}

void TfrmEventProperties::btnEditStageClick()
{
    TStage* stage = SelectedStage();
    if (!stage)
        return;
    TfrmStageProperties dialog(this);
    dialog.SetStage(stage);
    if (dialog.exec() == QDialog::Accepted) {
        LoadStages();
        SelectStage(stage);
    }
}

// Runs its checks from strict to mild: standard stages are refused outright, then stages that are
// in use, and only then is the user asked to confirm.
void TfrmEventProperties::btnDeleteStageClick()
{
    TStage* stage = SelectedStage();
    if (!stage || !Event)
        return;
    // The main draws are counted because only the last one is protected. With two of them either
    // may pass this test; after one is deleted the count is 1 and the other is refused.
    int mainDraws = 0;
    for (const TStage* s : *Event->FStages)
        if (s->FStageType == stMainDraw)
            ++mainDraws;
    if (stage->IsExclusive() || (stage->FStageType == stMainDraw && mainDraws == 1)) {
        MessageDlg(QStringLiteral("This is a standard stage and it cannot be deleted."), TMsgDlgType::mtError, mbOK);
        return;
    }
    if (!stage->CanDelete()) {
        MessageDlg(QStringLiteral("This stage has draws or entries, so it cannot be deleted."), TMsgDlgType::mtError,
                   mbOK);
        return;
    }
    if (MessageDlg(QStringLiteral("Are you sure you want to delete stage %1?").arg(stage->FName),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The row goes first, while its stage still exists, so the list never holds a pointer to a
    // deleted stage. Deleting a QTreeWidgetItem also takes it out of its tree, so no reload is
    // needed.
    delete lvStages->currentItem();
    stage->Delete();
}

void TfrmEventProperties::btnStageUpClick()
{
    TStage* stage = SelectedStage();
    // An index of 0 is the top row and -1 means the item is not a top-level row; neither can move
    // up.
    if (!stage || lvStages->indexOfTopLevelItem(lvStages->currentItem()) <= 0)
        return;
    Event->FStages->MoveUp(stage);
    LoadStages();
    SelectStage(stage);
}

void TfrmEventProperties::btnStageDownClick()
{
    TStage* stage = SelectedStage();
    // With 4 rows the last index is 3, so a selection at 3 stops here and one at 2 goes on.
    if (!stage || lvStages->indexOfTopLevelItem(lvStages->currentItem()) >= lvStages->topLevelItemCount() - 1)
        return;
    Event->FStages->MoveDown(stage);
    LoadStages();
    SelectStage(stage);
}

// --- prize money

QWidget* TfrmEventProperties::BuildPrizeMoneyPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabPrizeMoney"));
    auto* row = new QHBoxLayout(page);
    // The first column has no heading or text; LoadPrizeMoney only puts the icon there.
    lvPrizeMoney = NewList(page, "lvPrizeMoney", {QString(), QStringLiteral("Position"), QStringLiteral("Amount")});
    row->addWidget(lvPrizeMoney, 1);
    auto* buttons = new QVBoxLayout;
    btnAddPrizeMoney = NewButton(page, "btnAddPrizeMoney", QStringLiteral("Add"));
    btnEditPrizeMoney = NewButton(page, "btnEditPrizeMoney", QStringLiteral("Edit"));
    btnDeletePrizeMoney = NewButton(page, "btnDeletePrizeMoney", QStringLiteral("Delete"));
    for (QWidget* w : std::initializer_list<QWidget*>{btnAddPrizeMoney, btnEditPrizeMoney, btnDeletePrizeMoney})
        buttons->addWidget(w);
    buttons->addStretch();
    row->addLayout(buttons);
    connect(btnAddPrizeMoney, &QPushButton::clicked, this, &TfrmEventProperties::btnAddPrizeMoneyClick);
    connect(btnEditPrizeMoney, &QPushButton::clicked, this, &TfrmEventProperties::btnEditPrizeMoneyClick);
    connect(lvPrizeMoney, &QTreeWidget::itemDoubleClicked, this, [this] { btnEditPrizeMoneyClick(); });
    connect(btnDeletePrizeMoney, &QPushButton::clicked, this, &TfrmEventProperties::btnDeletePrizeMoneyClick);
    return page;
}

// Works like LoadStages: the rows are rebuilt in sorted order, the selection is lost and each row
// borrows its prize money line.
void TfrmEventProperties::LoadPrizeMoney()
{
    lvPrizeMoney->clear();
    if (!Event)
        return;
    Event->FEventPrizeMoneys->Sort();
    for (TEventPrizeMoney* line : *Event->FEventPrizeMoneys) {
        auto* item =
            new QTreeWidgetItem(lvPrizeMoney, {QString(), line->PositionAsString(), CurrencyToText(line->FAmount)});
        item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(line)));
        if (FImages)
            item->setIcon(0, QIcon(FImages->Picture(kPicturePrizeMoney)));
    }
}

TEventPrizeMoney* TfrmEventProperties::SelectedPrizeMoney() const
{
    return SelectedObject<TEventPrizeMoney>(lvPrizeMoney);
}

void TfrmEventProperties::SelectPrizeMoney(const TEventPrizeMoney* prizeMoney)
{
    SelectRowOf(lvPrizeMoney, prizeMoney);
}

// The line exists before the dialog opens so that the dialog has an object to edit.
void TfrmEventProperties::btnAddPrizeMoneyClick()
{
    if (!Event || !::Tournament)
        return;
    TEventPrizeMoney* line = ::Tournament->EventPrizeMoneys->Add();
    line->SetEvent(Event);
    TfrmEventPrizeMoneyProperties dialog(this);
    dialog.SetEventPrizeMoney(line);
    // Cancel drops the line even when Apply had stored it.
    const bool kept = dialog.exec() == QDialog::Accepted;
    if (!kept) {
        line->Delete();
        line = nullptr;
    }
    // Reloads after a cancel too, once the line has been deleted, so the list matches what the
    // event holds. The null set above then skips the selection.
    LoadPrizeMoney();
    if (line)
        SelectPrizeMoney(line);
}

void TfrmEventProperties::btnEditPrizeMoneyClick()
{
    TEventPrizeMoney* line = SelectedPrizeMoney();
    if (!line)
        return;
    TfrmEventPrizeMoneyProperties dialog(this);
    dialog.SetEventPrizeMoney(line);
    if (dialog.exec() == QDialog::Accepted) {
        LoadPrizeMoney();
        SelectPrizeMoney(line);
    }
}

// Unlike stages, a prize money line is deleted without a question. The row is removed before the
// line it points to.
void TfrmEventProperties::btnDeletePrizeMoneyClick()
{
    TEventPrizeMoney* line = SelectedPrizeMoney();
    if (!line)
        return;
    delete lvPrizeMoney->currentItem();
    line->Delete();
}

// --- availability

QWidget* TfrmEventProperties::BuildAvailabilityPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabAvailability"));
    auto* layout = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    auto* zoom = new QButtonGroup(page);
    // Each entry holds a reference to the dialog's button member, so assigning z.Button below sets
    // that member even though the array is const. Caption times factor is 60 in each row, for
    // example 15 and 4.
    const struct {
        QToolButton*& Button;
        const char* Name;
        const char* Caption;
        int Factor;
    } zooms[] = {
        {btnZoom15, "btnZoom15", "15", 4}, {btnZoom30, "btnZoom30", "30", 2}, {btnZoom60, "btnZoom60", "60", 1}};
    for (const auto& z : zooms) {
        z.Button = new QToolButton(page);
        z.Button->setObjectName(QLatin1String(z.Name));
        z.Button->setText(QLatin1String(z.Caption));
        z.Button->setCheckable(true);
        zoom->addButton(z.Button);
        bar->addWidget(z.Button);
        // Copied into a local so the lambda owns its value; the table is gone once this method
        // returns, long before a click. AvailabilityGrid is read through this at click time, so
        // creating it further down is fine.
        const int factor = z.Factor;
        connect(z.Button, &QToolButton::clicked, this, [this, factor] { AvailabilityGrid->SetZoomFactor(factor); });
    }
    // The button group is exclusive, so a later click on another zoom unchecks this one.
    // setChecked does not emit clicked, so the handler does not run here, where the grid has yet
    // to be created.
    btnZoom60->setChecked(true);
    auto* legend = new QLabel(QStringLiteral("Not available"), page);
    legend->setObjectName(QStringLiteral("lblNotAvailable"));
    bar->addSpacing(12);
    bar->addWidget(legend);
    bar->addStretch();
    btnCopyFrom = NewButton(page, "btnCopyFrom", QStringLiteral("Copy from"));
    bar->addWidget(btnCopyFrom);
    layout->addLayout(bar);
    AvailabilityGrid = new TAvailabilityGrid(page);
    AvailabilityGrid->setObjectName(QStringLiteral("AvailabilityGrid"));
    AvailabilityGrid->SetStartHour(7);
    layout->addWidget(AvailabilityGrid, 1);

    AvailabilityGrid->AddAvailabilityCommands(QStringLiteral("Event"), actAvailable, actNotAvailable,
                                              [this](bool notAvailable) { MarkAvailability(notAvailable); });
    connect(btnCopyFrom, &QPushButton::clicked, this, &TfrmEventProperties::btnCopyFromClick);
    return page;
}

// Called by the two commands registered on the grid. It changes the grid's marks and raises the
// flag; the event's records wait for SaveAvailability.
void TfrmEventProperties::MarkAvailability(bool notAvailable)
{
    if (notAvailable)
        AvailabilityGrid->Availability_Off();
    else
        AvailabilityGrid->Availability_On();
    AvailabilityChanged = true;
}

void TfrmEventProperties::btnCopyFromClick()
{
    TfrmSelectEvent dialog(this);
    dialog.Images = FImages;
    // Choosing the event being edited counts as a cancel, so the flag is not raised for a copy
    // onto itself.
    if (dialog.exec() != QDialog::Accepted || !dialog.Event || dialog.Event == Event)
        return;
    // Only the grid receives the other event's list here; that event keeps ownership of it.
    AvailabilityGrid->SetAvailabilityList(dialog.Event->FAvailability.get());
    AvailabilityChanged = true;
}

// Passes the grid's edit list on to be stored under this event's ID, then lowers the flag. With no
// event or tournament it returns early and the flag keeps its value.
void TfrmEventProperties::SaveAvailability()
{
    if (!Event || !::Tournament)
        return;
    StoreEditedAvailability(*Event->FAvailability, AvailabilityGrid->EditList, 4 /* an event's records */, Event->ID());
    AvailabilityChanged = false;
}

// --- walking the caller's list

void TfrmEventProperties::WalkList(int step)
{
    // Changes are applied first, even when there is no list to walk, and a failure keeps the
    // dialog on the current event so its edits are not left behind.
    if (!ApplyChanges() || !LV)
        return;
    // When there is no row to step to, the dialog stays on the current event. Rows of LV must
    // carry a TEvent pointer in the same role as the lists here, because RowObject casts without
    // checking.
    if (QTreeWidgetItem* next = StepListRow(LV, step))
        SetEvent(RowObject<TEvent>(next));
}

void TfrmEventProperties::btnPreviousClick()
{
    WalkList(-1);
}

void TfrmEventProperties::btnNextClick()
{
    WalkList(1);
}
