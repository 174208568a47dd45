/*
 * Builds three editable lists over the open tournament's locations, officials and entry form
 * items, on top of a shared list page that handles rows, selection, keys and column widths. The
 * model is the only store: a page's Load clears the rows and makes them again from the tournament,
 * and each row carries the address of its object. A command usually takes the object from the
 * selected row, changes the model or opens a dialog, calls Load and then Select, because the
 * rebuilt rows have lost the selection. New objects are put into the model before their dialog
 * opens, so a cancelled dialog has to be followed by a Delete.
 */
#include "setup/lists/SetupListPages.h"

#include "foundation/FitColumns.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/schedule/OfferedCourts.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Services.h"
#include "platform/ui/Launchers.h"
#include "setup/EntryFormItemProperties.h"
#include "setup/locations/LocationProperties.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Sorts a copy, so the order of the caller's list stays as it was. Items that compare equal keep
// their relative order, and an empty `order` returns the items as they came.
template <class T>
QList<T*> ListPageOrdered(const QList<T*>& items, const std::function<bool(const T*, const T*)>& order)
{
    QList<T*> sorted = items;
    if (order)
        std::stable_sort(sorted.begin(), sorted.end(), order);
    return sorted;
}

// Copies the collection's pointers into a QList that can be sorted without touching the model. The
// element type is taken from GetItem(0) inside decltype, which is never executed, so an empty
// collection gives an empty list.
template <class C> auto ListPageItems(const C& collection)
{
    QList<std::remove_pointer_t<decltype(collection.GetItem(0))>*> items;
    for (auto* item : collection)
        items.append(item);
    return items;
}

QString NoLocationsText()
{
    return QStringLiteral("There are no locations: add one with Add.");
}
QString ChooseLocationText()
{
    return QStringLiteral("Please select a location");
}
QString NoEntryFormItemsText()
{
    return QStringLiteral("There are no extra items: add one with Add.");
}
QString ChooseEntryFormItemText()
{
    return QStringLiteral("Please select an extra item");
}
} // namespace

// Builds the empty list with its captions and widths. The button bar is left empty for the derived
// constructors, which fill it from left to right through AddButton and then add the stretch.
TSetupListPage::TSetupListPage(QWidget* parent, const QString& listName, const QList<TSetupListColumn>& columns,
                               bool headers)
    : QWidget(parent), Columns(columns)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    List = new QTreeWidget(this);
    List->setObjectName(listName);
    List->setRootIsDecorated(false);
    List->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList captions;
    for (const TSetupListColumn& column : columns)
        captions << column.Caption;
    List->setColumnCount(int(columns.size()));
    List->setHeaderLabels(captions);
    List->setHeaderHidden(!headers);
    for (int i = 0; i < columns.size(); ++i)
        List->setColumnWidth(i, columns[i].Width);
    // Key presses for the list pass through eventFilter first, so that a page can react to them
    // before the tree widget does.
    List->installEventFilter(this);
    layout->addWidget(List, 1);
    ButtonBar = new QHBoxLayout;
    layout->addLayout(ButtonBar);
    // The design's widths stay the least; a text wider than its column ("Any Gender" in a column made for
    // "Women") widens it instead of being cut.
    FFitColumns = new QTimer(this);
    // Starting a timer that is already running restarts it. With single shot and interval 0, a
    // Load that inserts 50 rows starts it 50 times but fits the columns once, when control is back
    // in the event loop.
    FFitColumns->setSingleShot(true);
    FFitColumns->setInterval(0);
    connect(FFitColumns, &QTimer::timeout, this, [this] { FitColumnsToContents(List); });
    QAbstractItemModel* model = List->model();
    const auto fit = [this] { FFitColumns->start(); };
    connect(model, &QAbstractItemModel::rowsInserted, this, fit);
    connect(model, &QAbstractItemModel::dataChanged, this, fit);
    connect(model, &QAbstractItemModel::modelReset, this, fit);
}

// Returning true ends the handling of the key, so neither the tree nor the dialog around it sees
// it. A key without a command set falls through to the normal handling, as do events of other
// types.
bool TSetupListPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == List && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && OnEnterKey) {
            OnEnterKey();
            return true;
        }
        if (key == Qt::Key_Delete && OnDeleteKey) {
            OnDeleteKey();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QPushButton* TSetupListPage::AddButton(const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    // Without this a button inside a QDialog becomes the default button while it has the focus and
    // would take the Enter key from the dialog's own default.
    button->setAutoDefault(false);
    ButtonBar->addWidget(button);
    return button;
}

// A tree can have a current row that is not selected, for example after the selection was cleared,
// so both are required. A command therefore acts only on a row the user sees highlighted.
void* TSetupListPage::Selected() const
{
    QTreeWidgetItem* row = List->currentItem();
    return row && row->isSelected() ? row->data(0, Qt::UserRole).value<void*>() : nullptr;
}

// Returns null after showing the message, so callers only have to stop and need no message of
// their own.
void* TSetupListPage::SelectedOrSay(const QString& empty, const QString& choose) const
{
    void* object = Selected();
    if (!object)
        MessageDlg(List->topLevelItemCount() == 0 ? empty : choose, TMsgDlgType::mtInformation, mbOK);
    return object;
}

// Searches the rows from the top and compares addresses only; the object itself is not read.
// Callers use it after Load, when earlier row pointers are no longer valid.
bool TSetupListPage::Select(const void* object)
{
    for (int i = 0; i < List->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = List->topLevelItem(i);
        if (row->data(0, Qt::UserRole).value<void*>() == object) {
            List->setCurrentItem(row);
            row->setSelected(true);
            List->scrollToItem(row);
            return true;
        }
    }
    return false;
}

// Passing List as the parent appends the row at the end, so rows appear in the order of the calls.
// The address is stored as void* in column 0 under Qt::UserRole; Selected and Select read exactly
// that place and type, so the three must change together.
QTreeWidgetItem* TSetupListPage::AddRow(void* object, const QStringList& texts)
{
    auto* row = new QTreeWidgetItem(List, texts);
    row->setData(0, Qt::UserRole, QVariant::fromValue(object));
    // Runs over the column definitions and not over the texts, so the alignment holds for a cell
    // without text too.
    for (int i = 0; i < Columns.size(); ++i)
        if (Columns[i].RightAligned)
            row->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    return row;
}

// --- locations

TLocationListPage::TLocationListPage(QWidget* parent, const TTexts& texts,
                                     std::function<bool(const TLocation*, const TLocation*)> order)
    : TSetupListPage(parent, QStringLiteral("lvLocation"), texts.Columns), FTexts(texts), FOrder(std::move(order))
{
    btnAdd = AddButton(QStringLiteral("Button6"), QStringLiteral("Add"));
    btnEdit = AddButton(QStringLiteral("Button15"), QStringLiteral("Edit"));
    btnDelete = AddButton(QStringLiteral("Button13"), QStringLiteral("Delete"));
    ButtonBar->addStretch();
    // TimeGrid and Images are read when the dialog opens and not when this function is set up, so
    // the owner can assign them after constructing the page. The dialog lives on the stack and is
    // gone when the call returns.
    OpenLocation = [this](TLocation* location, TStringGrid* grid) {
        TfrmLocationProperties dialog(window());
        dialog.TimeGrid = grid;
        dialog.Images = Images;
        dialog.SetLocation(location);
        return dialog.exec() == QDialog::Accepted;
    };
    connect(btnAdd, &QPushButton::clicked, this, &TLocationListPage::AddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TLocationListPage::EditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TLocationListPage::DeleteClick);
    connect(List, &QTreeWidget::itemDoubleClicked, this, [this] { EditClick(); });
}

// Rebuilds all rows and so drops the selection; Reload or a following Select brings it back.
// Without a tournament the list stays empty.
void TLocationListPage::Load()
{
    List->clear();
    if (!::Tournament)
        return;
    const bool capacity = !ShowCapacity || ShowCapacity();
    // The index is fixed: the columns given in the texts must have the capacity third, matching
    // the order of the texts passed to AddRow below.
    List->setColumnHidden(2, !capacity);
    // A dialog that shows the column only for capacities entered per time shows those; otherwise the column
    // counts what the planners count under the tournament's court availability.
    const auto capacityText = [this](TLocation* location) {
        if (ShowCapacity)
            return QString::number(location->FLocationCapacityList->TotalCapacity());
        const int offered = OfferedCourtSlots(*::Tournament, location);
        // A negative count stands for no limit, so -1 shows as "Unlimited" while 0 shows as "0".
        return offered < 0 ? QStringLiteral("Unlimited") : QString::number(offered);
    };
    for (TLocation* location : ListPageOrdered(ListPageItems(*::Tournament->Locations), FOrder))
        AddRow(location, {location->FName, QString::number(location->FCourts->Count()),
                          capacity ? capacityText(location) : QString()});
}

void TLocationListPage::Reload()
{
    // The address has to be taken before Load, which deletes the row that carries it. If the
    // location has meanwhile left the list, Select finds no row and nothing is selected.
    const void* selected = Selected();
    Load();
    if (selected)
        Select(selected);
}

void TLocationListPage::showEvent(QShowEvent* event)
{
    TSetupListPage::showEvent(event);
    Reload();
}

// An unset OpenLocation counts as a cancelled dialog.
bool TLocationListPage::EditLocation(TLocation* location)
{
    return OpenLocation && OpenLocation(location, TimeGrid);
}

// Creates and saves the location first and lets the user edit it afterwards. BeforeAdd runs ahead
// of everything else, so what the dialog reads is already written when it opens.
void TLocationListPage::AddClick()
{
    if (!::Tournament)
        return;
    if (BeforeAdd)
        BeforeAdd();
    TLocations& locations = *::Tournament->Locations;
    TLocation* location = locations.Add();
    // The count is read after Add and so includes the new location: with two locations present and
    // the new name "Location", the third is called "Location 3".
    location->FName = FTexts.NewName + QLatin1Char(' ') + QString::number(locations.Count());
    location->Save();
    // A cancelled dialog removes the new location only while it has no courts. If the user created
    // two courts in the dialog and then cancelled, the location stays with them, and it is
    // selected below.
    if (!EditLocation(location) && location->FCourts->Count() == 0) {
        location->Delete();
        location = nullptr;
    }
    Load();
    if (location)
        Select(location);
}

// BeforeEdit runs before the selection is checked, so it takes place even when no row is selected.
void TLocationListPage::EditClick()
{
    if (BeforeEdit)
        BeforeEdit();
    auto* location = static_cast<TLocation*>(SelectedOrSay(NoLocationsText(), ChooseLocationText()));
    if (!location)
        return;
    // The location dialog changes courts and capacities at once, so a cancelled dialog may have changed
    // them too.
    EditLocation(location);
    Load();
    Select(location);
}

// The refusals come before the question, so the user is asked to confirm only a deletion that can
// go ahead. The last remaining location is refused first, whatever hangs on it.
void TLocationListPage::DeleteClick()
{
    auto* location = static_cast<TLocation*>(SelectedOrSay(NoLocationsText(), ChooseLocationText()));
    if (!location || !::Tournament)
        return;
    if (::Tournament->Locations->Count() <= 1) {
        MessageDlg(FTexts.KeepOne, TMsgDlgType::mtError, mbOK);
        return;
    }
    if (!location->CanDelete()) {
        MessageDlg(FTexts.InUse, TMsgDlgType::mtError, mbOK);
        return;
    }
    if (MessageDlg(FTexts.ConfirmDelete.arg(location->FName), TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // Removes just this row instead of loading again, which leaves the other rows as they are. The
    // question above does not change the current row, so it is still the one of `location`.
    delete List->currentItem();
    location->Delete();
}

// --- officials

TOfficialListPage::TOfficialListPage(QWidget* parent, const TTexts& texts,
                                     std::function<bool(const TOfficial*, const TOfficial*)> order)
    : TSetupListPage(parent, QStringLiteral("lvOfficial"), texts.Columns), FTexts(texts), FOrder(std::move(order))
{
    btnInsertOfficial = AddButton(QStringLiteral("btnInsertOfficial"), QStringLiteral("Add"));
    btnEdit = AddButton(QStringLiteral("Button23"), QStringLiteral("Edit"));
    btnDelete = AddButton(QStringLiteral("Button24"), QStringLiteral("Delete"));
    btnImport = AddButton(QStringLiteral("btnImportOfficials"), QStringLiteral("Import"));
    btnImport->hide();
    ButtonBar->addStretch();
    connect(btnImport, &QPushButton::clicked, this, &TOfficialListPage::ImportClick);
    connect(btnInsertOfficial, &QPushButton::clicked, this, &TOfficialListPage::AddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TOfficialListPage::EditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TOfficialListPage::DeleteClick);
    connect(List, &QTreeWidget::itemDoubleClicked, this, [this] { EditClick(); });
    // Sets the buttons for the default values of Direct, DialogLauncher and ImportLauncher. An
    // owner that changes these fields afterwards must call UpdateButtons again, because assigning
    // them does not touch the buttons.
    UpdateButtons();
}

// Adding ends in the official dialog on both paths, so Add needs that launcher and, unless Direct
// is set, the picker as well. With the dialog present and the picker missing, Edit is enabled and
// Add is not.
void TOfficialListPage::UpdateButtons()
{
    const bool dialog = Launchers().Has(DialogLauncher);
    btnInsertOfficial->setEnabled(dialog && (Direct || Launchers().Has(InsertOfficialLauncher)));
    btnEdit->setEnabled(dialog);
    btnImport->setVisible(!ImportLauncher.isEmpty());
    btnImport->setEnabled(!ImportLauncher.isEmpty() && Launchers().Has(ImportLauncher));
}

void TOfficialListPage::ImportClick()
{
    using TImportLaunch = void();
    // The launcher's type returns nothing, so it cannot be told whether anything was imported. The
    // list is read again after every launch that succeeded.
    if (ImportLauncher.isEmpty() || !Launch<TImportLaunch>(ImportLauncher))
        return;
    Load();
}

// Arrange wins over the comparison when both are set. It reorders the local copy in place, so the
// tournament's own order is unaffected.
void TOfficialListPage::Load()
{
    List->clear();
    if (!::Tournament)
        return;
    QList<TOfficial*> officials = ListPageItems(*::Tournament->Officials);
    if (Arrange)
        Arrange(officials);
    else
        officials = ListPageOrdered(officials, FOrder);
    for (TOfficial* official : officials)
        AddRow(official, FTexts.RowTexts ? FTexts.RowTexts(official)
                                         : QStringList{official->LFName(), OfficialFunctionName(official->FQVFfunction),
                                                       official->FOfficialID});
}

// Needs an open tournament; AddClick checks that before calling. The official is already saved on
// return, so a caller that gives up must delete it.
TOfficial* TOfficialListPage::NewOfficial()
{
    TOfficial* official = ::Tournament->Officials->Add();
    if (WeekOf) {
        // Asked once and used for both dates, so start and end are equal.
        const double week = WeekOf();
        official->SetStartDate(week);
        official->SetEndDate(week);
    }
    official->Save();
    return official;
}

// False means either a missing launcher or a cancelled dialog, and the rows are then left alone.
// After true the rows are new and the selection is gone, so callers select the official again.
bool TOfficialListPage::EditOfficial(TOfficial* official)
{
    const auto* launcher = Launchers().Find<TOfficialPropertiesLaunch>(DialogLauncher);
    if (!launcher || !(*launcher)(official))
        return false;
    Load();
    return true;
}

// Without Direct the picker has three outcomes: an official taken from the list, which is then
// edited; a wish for a new one, which goes on below; or neither, which ends the command. With
// Direct the picker is skipped and a new official is made at once.
void TOfficialListPage::AddClick()
{
    if (!::Tournament)
        return;
    TOfficial* official = nullptr;
    if (!Direct) {
        const auto* picker = Launchers().Find<TInsertOfficialLaunch>(InsertOfficialLauncher);
        if (!picker)
            return;
        bool createNew = false;
        TOfficial* added = nullptr;
        if ((*picker)(added, createNew) && added) {
            // Shows the picked official in the list before its dialog opens. If that dialog is not
            // confirmed, the official is taken out again and the list is read once more.
            Load();
            if (!EditOfficial(added)) {
                added->Delete();
                Load();
            }
            Select(added);
            return;
        }
        if (!createNew)
            return;
    }
    official = NewOfficial();
    // NewOfficial has already stored the official, so it has to be deleted when the dialog is not
    // confirmed.
    if (!EditOfficial(official)) {
        official->Delete();
        Load();
        return;
    }
    Select(official);
}

void TOfficialListPage::EditClick()
{
    auto* official = static_cast<TOfficial*>(Selected());
    if (!official) {
        MessageDlg(FTexts.SelectOne, TMsgDlgType::mtInformation, mbOK);
        return;
    }
    EditOfficial(official);
    // After OK the rows were rebuilt and this finds the new one; after a cancel it selects the row
    // that is already there.
    Select(official);
}

void TOfficialListPage::DeleteClick()
{
    auto* official = static_cast<TOfficial*>(Selected());
    if (!official) {
        MessageDlg(FTexts.SelectOne, TMsgDlgType::mtInformation, mbOK);
        return;
    }
    // An official with assigned matches is refused before any question is asked.
    if (official->FMatches->Count() > 0) {
        MessageDlg(FTexts.HasMatches, TMsgDlgType::mtError, mbOK);
        return;
    }
    if (MessageDlg(FTexts.ConfirmDelete.arg(official->FLName()), TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    official->Delete();
    delete List->currentItem();
    // Qt may make a neighbouring row current after the deletion without selecting it. Selected
    // needs both, so the row is selected here and the next command has something to act on.
    if (QTreeWidgetItem* row = List->currentItem())
        row->setSelected(true);
}

// --- extra items of the entry form

TEntryFormItemListPage::TEntryFormItemListPage(QWidget* parent, const TTexts& texts)
    : TSetupListPage(parent, QStringLiteral("lvEntryFormItems"), texts.Columns), FTexts(texts)
{
    btnAdd = AddButton(QStringLiteral("btnAddItem"), QStringLiteral("Add"));
    btnEdit = AddButton(QStringLiteral("btnEditItem"), QStringLiteral("Edit"));
    btnDelete = AddButton(QStringLiteral("btnDeleteItem"), QStringLiteral("Delete"));
    btnUp = AddButton(QStringLiteral("btnItemUp"), QStringLiteral("Move Up"));
    btnDown = AddButton(QStringLiteral("btnItemDown"), QStringLiteral("Move Down"));
    ButtonBar->addStretch();
    // The dialog is made anew for each call and takes the page's window as its parent, so it stays
    // in front of the dialog that holds the page.
    OpenItem = [this](TEntryFormItem* item) {
        TfrmEntryFormItemProperties dialog(window());
        dialog.SetEntryFormItem(item);
        return dialog.exec() == QDialog::Accepted;
    };
    connect(btnAdd, &QPushButton::clicked, this, &TEntryFormItemListPage::AddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TEntryFormItemListPage::EditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TEntryFormItemListPage::DeleteClick);
    connect(btnUp, &QPushButton::clicked, this, [this] { MoveClick(-1); });
    connect(btnDown, &QPushButton::clicked, this, [this] { MoveClick(1); });
    connect(List, &QTreeWidget::itemDoubleClicked, this, [this] { EditClick(); });
}

void TEntryFormItemListPage::Load()
{
    List->clear();
    if (!::Tournament)
        return;
    QList<TEntryFormItem*> items = ListPageItems(*::Tournament->EntryFormItems);
    // Items with the same display order keep the order of the collection, so repeated loads show
    // them alike.
    std::stable_sort(items.begin(), items.end(), [](const TEntryFormItem* a, const TEntryFormItem* b) {
        return a->FDisplayOrder < b->FDisplayOrder;
    });
    // The fee follows the default locale with two decimals: 12.5 becomes "12.50" or "12,50".
    for (TEntryFormItem* item : items)
        AddRow(item, {item->FFieldName, QLocale().toString(item->FFee.ToDouble(), 'f', 2)});
}

void TEntryFormItemListPage::AddClick()
{
    if (!::Tournament)
        return;
    TEntryFormItems& items = *::Tournament->EntryFormItems;
    if (items.Count() == 0 && !FTexts.FirstItemWarning.isEmpty())
        MessageDlg(FTexts.FirstItemWarning, TMsgDlgType::mtWarning, mbOK);
    TEntryFormItem* item = items.Add();
    item->FFieldType = 1;
    // The count already includes the new item, so numbering starts at 0: the third item gets 2 and
    // sorts behind 0 and 1.
    item->FDisplayOrder = items.Count() - 1;
    // The list was not loaded since Add and never showed the item, so deleting it from the model
    // is enough.
    if (!OpenItem || !OpenItem(item)) {
        item->Delete();
        return;
    }
    Load();
    Select(item);
}

void TEntryFormItemListPage::EditClick()
{
    auto* item = static_cast<TEntryFormItem*>(SelectedOrSay(NoEntryFormItemsText(), ChooseEntryFormItemText()));
    // Unlike for a location, a cancelled dialog leaves the rows untouched.
    if (!item || !OpenItem || !OpenItem(item))
        return;
    Load();
    Select(item);
}

void TEntryFormItemListPage::DeleteClick()
{
    auto* item = static_cast<TEntryFormItem*>(SelectedOrSay(NoEntryFormItemsText(), ChooseEntryFormItemText()));
    if (!item)
        return;
    if (MessageDlg(FTexts.ConfirmDelete.arg(item->FFieldName), TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    item->Delete();
    // The row still carries the address of the deleted item. It goes at once, so that Selected
    // cannot hand that address to another command.
    delete List->currentItem();
}

// Only the sign of `step` counts: each call moves the item by one place, up for a negative value
// and down otherwise.
void TEntryFormItemListPage::MoveClick(int step)
{
    auto* item = static_cast<TEntryFormItem*>(SelectedOrSay(NoEntryFormItemsText(), ChooseEntryFormItemText()));
    if (!item || !::Tournament)
        return;
    // The first row goes no higher and the last no lower.
    const int row = List->indexOfTopLevelItem(List->currentItem());
    // Rows stand in display order, so the row index tells whether there is a neighbour to change
    // places with. With three rows, row 2 and step 1, 2 >= 2 holds and nothing is moved.
    if ((step < 0 && row <= 0) || (step > 0 && row >= List->topLevelItemCount() - 1))
        return;
    if (step < 0)
        ::Tournament->EntryFormItems->MoveUp(item);
    else
        ::Tournament->EntryFormItems->MoveDown(item);
    // The rows are rebuilt from the changed display order, and selecting the item again lets the
    // user press the button repeatedly for the same item.
    Load();
    Select(item);
}
