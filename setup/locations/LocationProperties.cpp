/*
 * Builds and runs the dialog that edits one location: its name and courts, its address, and a grid
 * of how many courts each tournament day offers at each playing time. The constructor lays out the
 * tabs and adapts them to edition, tournament and sport; SetLocation fills them from the model and
 * ApplyLocation checks and writes back. Text fields and grid cells wait for ApplyLocation, while
 * adding, deleting and moving courts change the model at once. Grid and model are tied by
 * position: row r is day r - 1, column s is playing time s - 1, and row 0 and column 0 hold
 * captions.
 */
#include "setup/locations/LocationProperties.h"

#include "database/Datamod.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/Organizations.h"
#include "model/core/SportTerminology.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "setup/locations/CourtDialogs.h"
#include "setup/times/MaakTijden.h"
#include "setup/times/StringGrid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Background of a capacity cell whose number is higher than the location's number of courts; a
// warning colour, as SaveCapacities stores such a number all the same.
const QColor KOverCapacity(0xFF, 0x80, 0x80);

QPushButton* NewButton(QWidget* parent, QBoxLayout* row, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Push buttons in a dialog are auto-default, so without this Enter in an edit could press one
    // of them.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

// Adds a caption and its edit on a new row below what the grid holds. An empty QGridLayout already
// reports one row, so the first edit lands on row 1 and the next on row 2.
QLineEdit* NewEdit(QWidget* parent, QGridLayout* grid, const char* name, const QString& caption)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(caption, parent), row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

// The court stored with a list line, or null for no line. LoadCourts stores the pointer as void*,
// so it has to be read back as void* before the cast; the line does not own the court.
TCourt* LineCourt(const QTreeWidgetItem* line)
{
    return line ? static_cast<TCourt*>(line->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

// The tournament's way of deciding court availability, 0 when no tournament is open. Capacities
// count only when it equals caByLocationCapacity.
int CourtAvailabilityMode()
{
    return ::Tournament ? ::Tournament->FCourtAvailability : 0;
}

// Two digits at most; the cell is painted from the dialog's rules.
class TCapacityDelegate : public QStyledItemDelegate {
  public:
    // The grid becomes the Qt parent and deletes the delegate; the dialog is only borrowed for its
    // colour and text rules.
    TCapacityDelegate(TfrmLocationProperties* dialog, TStringGrid* grid) : QStyledItemDelegate(grid), FDialog(dialog) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setMaxLength(2);
        editor->setValidator(new QIntValidator(0, 99, editor));
        return editor;
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The view counts its cells from 0 without the captions, while the grid's own numbering
        // keeps 0 for them: index (0, 0) is cell (1, 1), the first time of the first day.
        const int col = index.column() + 1;
        const int row = index.row() + 1;
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        // The whole cell is drawn here without the base class. Selection wins over the rules of
        // CellColor, so an over-capacity cell shows the highlight colour while it is selected.
        painter->fillRect(option.rect, selected ? palette.highlight().color() : FDialog->CellColor(col, row));
        painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          FDialog->CellText(col, row));
    }

  private:
    TfrmLocationProperties* FDialog;
};
} // namespace

TfrmLocationProperties::TfrmLocationProperties(QWidget* parent)
    : TSetupForm(parent, QStringLiteral("Location Properties"))
{
    setObjectName(QStringLiteral("frmLocationProperties"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    AddFullRow(PageControl1);

    tsGeneral = new QWidget(PageControl1);
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    auto* general = new QVBoxLayout(tsGeneral);
    auto* nameRow = new QGridLayout;
    edtName = NewEdit(tsGeneral, nameRow, "edtName", QStringLiteral("Name:"));
    general->addLayout(nameRow);
    auto* courts = new QHBoxLayout;
    lvCourts = new QTreeWidget(tsGeneral);
    lvCourts->setObjectName(QStringLiteral("lvCourts"));
    lvCourts->setRootIsDecorated(false);
    lvCourts->setSelectionMode(QAbstractItemView::SingleSelection);
    courts->addWidget(lvCourts, 1);
    auto* courtButtons = new QVBoxLayout;
    btnAdd = NewButton(tsGeneral, courtButtons, "btnAdd", QStringLiteral("Add"));
    btnEdit = NewButton(tsGeneral, courtButtons, "btnEdit", QStringLiteral("Edit"));
    btnDelete = NewButton(tsGeneral, courtButtons, "btnDelete", QStringLiteral("Delete"));
    btnMoveUp = NewButton(tsGeneral, courtButtons, "btnMoveUp", QStringLiteral("Move Up"));
    btnMoveDown = NewButton(tsGeneral, courtButtons, "btnMoveDown", QStringLiteral("Move Down"));
    btnCreate = NewButton(tsGeneral, courtButtons, "btnCreate", QStringLiteral("Create"));
    courtButtons->addStretch();
    courts->addLayout(courtButtons);
    general->addLayout(courts, 1);
    lblAvailableCourts = new QLabel(tsGeneral);
    lblAvailableCourts->setObjectName(QStringLiteral("lblAvailableCourts"));
    general->addWidget(lblAvailableCourts);
    PageControl1->addTab(tsGeneral, QStringLiteral("General"));

    tsAddress = new QWidget(PageControl1);
    tsAddress->setObjectName(QStringLiteral("tsAddress"));
    auto* address = new QGridLayout(tsAddress);
    edtAddress = NewEdit(tsAddress, address, "edtAddress", QStringLiteral("Address:"));
    edtPostalCode = NewEdit(tsAddress, address, "edtPostalCode", QStringLiteral("Postal Code:"));
    edtCity = NewEdit(tsAddress, address, "edtCity", QStringLiteral("City:"));
    edtState = NewEdit(tsAddress, address, "edtState", QStringLiteral("State:"));
    cbCountry = new QComboBox(tsAddress);
    cbCountry->setObjectName(QStringLiteral("cbCountry"));
    const int countryRow = address->rowCount();
    address->addWidget(new QLabel(QStringLiteral("Country:"), tsAddress), countryRow, 0);
    address->addWidget(cbCountry, countryRow, 1);
    edtPhone = NewEdit(tsAddress, address, "edtPhone", QStringLiteral("Phone:"));
    address->setRowStretch(address->rowCount(), 1);
    PageControl1->addTab(tsAddress, QStringLiteral("Address"));

    tsAvailableCourts = new QWidget(PageControl1);
    tsAvailableCourts->setObjectName(QStringLiteral("tsAvailableCourts"));
    auto* capacity = new QVBoxLayout(tsAvailableCourts);
    auto* capacityBar = new QHBoxLayout;
    QString nrCourts = QStringLiteral("Nr. Courts Available:");
    // Swaps the five letters of "Court" for the sport's word and leaves the plural s standing: a
    // term "Table" would give "Nr. Tables Available:".
    nrCourts.replace(nrCourts.indexOf(QStringLiteral("Court")), 5, CourtTerms[0]);
    lblNrCourts = new QLabel(nrCourts, tsAvailableCourts);
    lblNrCourts->setObjectName(QStringLiteral("lblNrCourts"));
    capacityBar->addWidget(lblNrCourts);
    capacityBar->addStretch();
    btnThisDay = NewButton(tsAvailableCourts, capacityBar, "btnThisDay", QStringLiteral("This Day"));
    btnAllDays = NewButton(tsAvailableCourts, capacityBar, "btnAllDays", QStringLiteral("All Days"));
    btnCopy = NewButton(tsAvailableCourts, capacityBar, "btnCopy", QStringLiteral("Copy"));
    capacity->addLayout(capacityBar);
    sgCapacity = new TStringGrid(tsAvailableCourts);
    sgCapacity->setObjectName(QStringLiteral("sgCapacity"));
    // The delegate calls back into this dialog on each paint, and CellColor and CellText read
    // sgCapacity, so the member has to be assigned before the grid is painted.
    sgCapacity->setItemDelegate(new TCapacityDelegate(this, sgCapacity));
    sgCapacity->verticalHeader()->setFixedWidth(100);
    sgCapacity->horizontalHeader()->setDefaultSectionSize(50);
    capacity->addWidget(sgCapacity, 1);
    const QString available = QStringLiteral("Available Courts");
    // Keeps "Available " with its space (the space is at index 9, so ten characters) and puts the
    // sport's term after it.
    PageControl1->addTab(tsAvailableCourts, available.left(available.indexOf(QLatin1Char(' ')) + 1) + CourtTerms[2]);
    AddFooter(true);

    // Set-up that follows the edition, the tournament and the sport.
    const int edition = Edition();
    // A hidden tab keeps its widgets: SetLocation still fills them and ApplyLocation still writes
    // them back, so an address survives in editions that do not show it. Edition 6 loses this tab
    // but keeps the capacity tab below.
    if (edition == 1 || edition == 2 || edition == 5 || edition == 6 || edition == 7 || edition == 8)
        PageControl1->setTabVisible(PageControl1->indexOf(tsAddress), false);
    if (edition == 1 || edition == 2 || edition == 5 || edition == 7 || edition == 8)
        PageControl1->setTabVisible(PageControl1->indexOf(tsAvailableCourts), false);
    // Has to be the first entry: SetLocation falls back to index 0, and the null pointer here is
    // what ApplyLocation stores for a location without a country.
    cbCountry->addItem(QStringLiteral("<None>"), QVariant::fromValue<void*>(nullptr));
    if (::Tournament) {
        // Sorts a copy of the pointers, so the tournament's own country list keeps its order.
        QList<TCountry*> countries;
        for (TCountry* country : *::Tournament->Countries)
            countries.append(country);
        std::stable_sort(countries.begin(), countries.end(),
                         [](TCountry* a, TCountry* b) { return AnsiCompareText(a->FName, b->FName) < 0; });
        for (TCountry* country : countries)
            cbCountry->addItem(country->FName, QVariant::fromValue<void*>(country));
    }
    // Decided once, when the dialog is made; a later change of mode or days does not change the
    // edit triggers or the buttons of this dialog.
    const bool editable = CapacitiesEditable();
    sgCapacity->setEditTriggers(editable ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    for (QPushButton* button : {btnThisDay, btnAllDays, btnCopy})
        button->setEnabled(CourtAvailabilityMode() == caByLocationCapacity);
    QStringList headings{CourtTerms[0]};
    if (UseCourtSurfaces)
        headings << QStringLiteral("Surface");
    lvCourts->setHeaderLabels(headings);
    if (UseCourtSurfaces)
        lvCourts->header()->resizeSection(1, 80);
    PageControl1->setCurrentIndex(0);
    // The column headings are the playing times of one day, and days may differ, so they are
    // renewed for the row being selected.
    sgCapacity->OnSelectCell = [this](int, int row) { ShowDayTimes(row); };

    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmLocationProperties::UpdateAvailableLabel);
    connect(btnAdd, &QPushButton::clicked, this, &TfrmLocationProperties::btnAddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TfrmLocationProperties::btnEditClick);
    connect(lvCourts, &QTreeWidget::itemDoubleClicked, this, &TfrmLocationProperties::btnEditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmLocationProperties::btnDeleteClick);
    connect(btnMoveUp, &QPushButton::clicked, this, &TfrmLocationProperties::btnMoveUpClick);
    connect(btnMoveDown, &QPushButton::clicked, this, &TfrmLocationProperties::btnMoveDownClick);
    connect(btnCreate, &QPushButton::clicked, this, &TfrmLocationProperties::btnCreateClick);
    connect(btnThisDay, &QPushButton::clicked, this, &TfrmLocationProperties::btnThisDayClick);
    connect(btnAllDays, &QPushButton::clicked, this, &TfrmLocationProperties::btnAllDaysClick);
    connect(btnCopy, &QPushButton::clicked, this, &TfrmLocationProperties::btnCopyClick);
    resize(620, 440);
}

// Typing needs both the capacity mode and at least one day. The day buttons check the mode alone,
// so Copy can still be pressed without days and then explains what is lacking.
bool TfrmLocationProperties::CapacitiesEditable() const
{
    return CourtAvailabilityMode() == caByLocationCapacity && ::Tournament && ::Tournament->TournamentDays->Count() > 0;
}

int TfrmLocationProperties::CourtCount() const
{
    return lvCourts->topLevelItemCount();
}

// Fills the dialog from the location and keeps the pointer for the other methods. Images and
// TimeGrid are read during this load, so a caller that uses them sets them first. With null the
// fields stay as they were.
void TfrmLocationProperties::SetLocation(TLocation* aLocation)
{
    Location = aLocation;
    if (!Location)
        return;
    edtName->setText(Location->FName);
    edtAddress->setText(Location->FAddress);
    edtPostalCode->setText(Location->FPostalCode);
    edtCity->setText(Location->FCity);
    edtState->setText(Location->FState);
    edtPhone->setText(Location->FPhone);
    SelectItemData(cbCountry, QVariant::fromValue<void*>(Location->FCountry));
    // When the lookup leaves no entry chosen, <None> is taken, and ApplyLocation will then store
    // no country.
    if (cbCountry->currentIndex() < 0)
        cbCountry->setCurrentIndex(0);
    LoadCourts();
    LoadCapacities();
}

// Rebuilds the list from the model in FSortOrder order; courts with equal numbers keep their order
// in the location. All lines are deleted, so the selection is lost, and callers that need it call
// SelectCourt afterwards.
void TfrmLocationProperties::LoadCourts()
{
    lvCourts->clear();
    if (!Location)
        return;
    QList<TCourt*> courts;
    for (int i = 0; i < Location->FCourts->Count(); ++i)
        courts.append(Location->FCourts->GetCourt(i));
    std::stable_sort(courts.begin(), courts.end(), [](TCourt* a, TCourt* b) { return a->FSortOrder < b->FSortOrder; });
    for (TCourt* court : courts) {
        QStringList texts{court->FName};
        if (UseCourtSurfaces)
            texts << SurfaceName(court->FCourtSurface);
        auto* line = new QTreeWidgetItem(lvCourts, texts);
        line->setIcon(0, CourtIcon(Images));
        // LineCourt relies on this data, and so does the court dialog when it walks this list.
        line->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(court)));
    }
    UpdateAvailableLabel();
}

void TfrmLocationProperties::UpdateAvailableLabel()
{
    lblAvailableCourts->setText(QStringLiteral("Available %1: %2").arg(CourtTerms[3]).arg(CourtCount()));
}

// Copies the model's capacities into the grid, one row per day. A capacity of 0 shows as a blank
// cell, which SaveCapacities turns into 0 again.
void TfrmLocationProperties::LoadCapacities()
{
    if (!::Tournament || !Location)
        return;
    TTournamentDays& days = *::Tournament->TournamentDays;
    // Rows and days match by position, in date order.
    days.Sort();
    // The column count is the same for all rows: 10 times per day make 11 columns with the
    // caption. A day with fewer times gets blank cells at the end, which SaveCapacities passes
    // over.
    const int slotCount = days.FNrOfTimesPerDay;
    sgCapacity->SetColCount(slotCount + 1);
    sgCapacity->SetRowCount(days.Count() + 1);
    for (int r = 1; r <= days.Count(); ++r) {
        TTournamentDay* day = days.GetItem(r - 1);
        sgCapacity->SetCell(0, r, DateToShortDayText(day->FDate));
        // The date without its time identifies the row for btnCopyClick, which looks days up by
        // this number and not by the caption.
        sgCapacity->SetRowObject(r, DateOf(day->FDate));
        for (int s = 1; s <= slotCount; ++s) {
            TTournamenttime* slot =
                s - 1 < day->FTournamentTimes->Count() ? day->FTournamentTimes->GetItem(s - 1) : nullptr;
            const int courts = slot ? slot->GetLocationCapacity(Location) : 0;
            sgCapacity->SetCell(s, r, courts > 0 ? QString::number(courts) : QString());
        }
    }
    if (days.Count() > 0 && slotCount > 0)
        sgCapacity->SetCurrent(1, 1);
    // Row 0 stands for "no days" and makes ShowDayTimes return at once.
    ShowDayTimes(days.Count() > 0 ? 1 : 0);
}

// Writes one day's playing times into the heading row, blank where the day has fewer times than
// the grid has columns. If TimeGrid has that row, its texts replace all of these headings, blanks
// included, so its rows must be in the same day order.
void TfrmLocationProperties::ShowDayTimes(int row)
{
    if (!::Tournament || row < 1)
        return;
    TTournamentDays& days = *::Tournament->TournamentDays;
    if (row - 1 < days.Count()) {
        TTournamentDay* day = days.GetItem(row - 1);
        for (int s = 1; s < sgCapacity->ColCount(); ++s)
            sgCapacity->SetCell(
                s, 0,
                s - 1 < day->FTournamentTimes->Count() ? day->FTournamentTimes->GetItem(s - 1)->AsString() : QString());
    }
    // Times typed in the calling dialog show before they are stored.
    if (TimeGrid && row < TimeGrid->RowCount())
        for (int s = 1; s < sgCapacity->ColCount(); ++s)
            sgCapacity->SetCell(s, 0, s < TimeGrid->ColCount() ? TimeGrid->Cell(s, row) : QString());
}

// In other modes the cells look disabled. In capacity mode a number above the court count is
// marked: with 4 courts, 5 is marked and 4 is not. Blank or non-numeric text fails the conversion
// and keeps the normal background.
QColor TfrmLocationProperties::CellColor(int col, int row) const
{
    if (CourtAvailabilityMode() != caByLocationCapacity)
        return palette().color(QPalette::Button);
    bool ok = false;
    const int number = sgCapacity->Cell(col, row).trimmed().toInt(&ok);
    if (ok && number > CourtCount())
        return KOverCapacity;
    return palette().color(QPalette::Base);
}

// In other modes the cell is painted empty, though the grid still holds the loaded numbers and
// SaveCapacities writes those back.
QString TfrmLocationProperties::CellText(int col, int row) const
{
    return CourtAvailabilityMode() == caByLocationCapacity ? sgCapacity->Cell(col, row) : QString();
}

// The name is checked before anything is written, so a false result leaves the location untouched.
// A name of spaces alone counts as empty. The error switches to the General tab first, because the
// field may be on a hidden page.
bool TfrmLocationProperties::ApplyLocation()
{
    if (!Location)
        return false;
    if (edtName->text().trimmed().isEmpty()) {
        PageControl1->setCurrentWidget(tsGeneral);
        ShowFieldError(QStringLiteral("Please enter a name for this location."), edtName);
        return false;
    }
    Location->FName = edtName->text();
    Location->FAddress = edtAddress->text();
    Location->FPostalCode = edtPostalCode->text();
    Location->FCity = edtCity->text();
    Location->FState = edtState->text();
    Location->FCountry = static_cast<TCountry*>(cbCountry->currentData().value<void*>());
    Location->FPhone = edtPhone->text();
    Location->Save();
    SaveCapacities();
    // Numbers the courts 1, 2, 3 in the order shown and saves those whose number changed. If the
    // second of three was deleted, 1 and 3 remain, and the last one becomes 2.
    for (int p = 1; p <= lvCourts->topLevelItemCount(); ++p) {
        TCourt* court = LineCourt(lvCourts->topLevelItem(p - 1));
        if (court && court->FSortOrder != p) {
            court->FSortOrder = p;
            court->Save();
        }
    }
    return true;
}

// Writes the cells back by position, relying on the date order LoadCapacities gave the days. The
// loops stop at the shorter of grid and model, so surplus rows, columns or times are left alone.
void TfrmLocationProperties::SaveCapacities()
{
    if (!::Tournament || !Location)
        return;
    TTournamentDays& days = *::Tournament->TournamentDays;
    for (int r = 1; r <= days.Count() && r < sgCapacity->RowCount(); ++r) {
        TTournamentDay* day = days.GetItem(r - 1);
        for (int s = 1; s < sgCapacity->ColCount() && s - 1 < day->FTournamentTimes->Count(); ++s) {
            bool ok = false;
            int number = sgCapacity->Cell(s, r).trimmed().toInt(&ok);
            day->FTournamentTimes->GetItem(s - 1)->SetLocationCapacity(Location, ok ? number : 0);
        }
        // Sorted after the inner loop, since that loop finds its times by position and a sort in
        // between would shift them under it.
        day->FTournamentTimes->Sort();
    }
    if (DM)
        DM->SaveTournamentTimes();
}

// The current line counts only when it is also selected; a view can have a current item that is
// not highlighted, and the buttons must not act on that one.
TCourt* TfrmLocationProperties::SelectedCourt() const
{
    QTreeWidgetItem* line = lvCourts->currentItem();
    return line && line->isSelected() ? LineCourt(line) : nullptr;
}

// Makes the court's line current and visible after a reload. A court that is not in the list
// leaves the selection as it is.
void TfrmLocationProperties::SelectCourt(TCourt* court)
{
    for (int i = 0; i < lvCourts->topLevelItemCount(); ++i) {
        QTreeWidgetItem* line = lvCourts->topLevelItem(i);
        if (LineCourt(line) == court) {
            lvCourts->setCurrentItem(line);
            line->setSelected(true);
            lvCourts->scrollToItem(line);
            return;
        }
    }
}

// The court is made in the model before the dialog opens, because the dialog edits an existing
// court; a cancel therefore has to delete it again.
void TfrmLocationProperties::btnAddClick()
{
    if (!::Tournament || !Location)
        return;
    TCourt* court = ::Tournament->Courts->Add();
    court->SetLocation(Location);
    court->FSortOrder = Location->FCourts->Count();
    // The inner block destroys the dialog before the court may be deleted, so the dialog never
    // holds a pointer to a deleted court.
    bool kept = false;
    {
        TfrmCourtProperties dialog(this);
        dialog.Images = Images;
        // The new court has no line in the list yet and LV is not handed over, so there is nothing
        // to step through.
        dialog.btnPrevious->setVisible(false);
        dialog.btnNext->setVisible(false);
        dialog.SetCourt(court);
        kept = dialog.exec() == QDialog::Accepted;
    }
    // A court whose dialog was cancelled goes, even when Apply stored it meanwhile.
    if (!kept) {
        court->Delete();
        court = nullptr;
    }
    LoadCourts();
    if (court)
        SelectCourt(court);
}

void TfrmLocationProperties::btnEditClick()
{
    TCourt* court = SelectedCourt();
    if (!court) {
        MessageDlg(QStringLiteral("Please select a %1").arg(CourtTerms[1]), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    // Previous and Next can move the dialog to another court, so the court it ended on is read
    // before the dialog is destroyed, and that one is selected.
    TCourt* shown = court;
    {
        TfrmCourtProperties dialog(this);
        dialog.Images = Images;
        dialog.LV = lvCourts;
        dialog.SetCourt(court);
        dialog.exec();
        shown = dialog.Court;
    }
    // Runs after the dialog is gone, since it deletes the lines that the dialog reaches through
    // LV. It runs whatever the dialog returned.
    LoadCourts();
    SelectCourt(shown);
}

// Asks the model first whether the court can go, so the user is not asked to confirm a deletion
// that would be refused. The deletion takes effect at once and does not wait for ApplyLocation.
void TfrmLocationProperties::btnDeleteClick()
{
    TCourt* court = SelectedCourt();
    if (!court) {
        MessageDlg(QStringLiteral("Please select a %1").arg(CourtTerms[1]), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    if (!court->CanDelete()) {
        MessageDlg(
            QStringLiteral("This %1 cannot be deleted. It is assigned to one or more matches").arg(CourtTerms[1]),
            TMsgDlgType::mtError, mbOK);
        return;
    }
    if (MessageDlg(QStringLiteral("Are you sure you want to delete this %1?").arg(CourtTerms[1]),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The line goes before the court, so no line is left pointing to a deleted court. Deleting the
    // item also takes it out of the tree.
    delete lvCourts->currentItem();
    court->Delete();
    // The view may move the current item without selecting it; selecting it lets SelectedCourt
    // find it, so Delete can be pressed again.
    if (QTreeWidgetItem* focused = lvCourts->currentItem())
        focused->setSelected(true);
    UpdateAvailableLabel();
}

void TfrmLocationProperties::btnMoveUpClick()
{
    TCourt* court = SelectedCourt();
    if (!court || lvCourts->indexOfTopLevelItem(lvCourts->currentItem()) == 0)
        return;
    // The model moves within its list, which then has to be in the order shown.
    Location->FCourts->Sort();
    Location->FCourts->MoveUp(court);
    // LoadCourts orders by FSortOrder, so a move shows in the list through that number and not
    // through the position in FCourts.
    LoadCourts();
    SelectCourt(court);
}

// Counterpart of btnMoveUpClick with the same sort, move and reload; the last line stops here,
// index 3 of 4 courts.
void TfrmLocationProperties::btnMoveDownClick()
{
    TCourt* court = SelectedCourt();
    if (!court || lvCourts->indexOfTopLevelItem(lvCourts->currentItem()) == lvCourts->topLevelItemCount() - 1)
        return;
    Location->FCourts->Sort();
    Location->FCourts->MoveDown(court);
    LoadCourts();
    SelectCourt(court);
}

void TfrmLocationProperties::btnCreateClick()
{
    {
        TfrmCreateCourts dialog(this);
        dialog.Location = Location;
        dialog.exec();
    }
    // Reloads whatever the dialog returned, so the list matches the model either way; no court is
    // selected afterwards.
    LoadCourts();
}

// Fills all time columns of one row, also those beyond the day's own times, which SaveCapacities
// ignores. Zero is written as "0" here, not as the blank LoadCapacities uses; both are stored as
// 0.
void TfrmLocationProperties::SetDayCapacity(int row, int number)
{
    for (int s = 1; s < sgCapacity->ColCount(); ++s)
        sgCapacity->SetCell(s, row, QString::number(number));
}

// Offers the location's full number of courts for the selected day. Only the cells change; the
// model follows in ApplyLocation.
void TfrmLocationProperties::btnThisDayClick()
{
    const int row = sgCapacity->Row();
    if (row < 1 || !Location)
        return;
    const int courts = Location->FCourts->Count();
    if (MessageDlg(QStringLiteral("Do you want to set the number of %1 on %2 to %3?")
                       .arg(CourtTerms[3], sgCapacity->Cell(0, row))
                       .arg(courts),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes)
        SetDayCapacity(row, courts);
}

void TfrmLocationProperties::btnAllDaysClick()
{
    if (!Location)
        return;
    const int courts = Location->FCourts->Count();
    if (MessageDlg(
            QStringLiteral("Do you want to set the number of %1 to %2 on all days?").arg(CourtTerms[3]).arg(courts),
            TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes)
        for (int row = 1; row < sgCapacity->RowCount(); ++row)
            SetDayCapacity(row, courts);
}

void TfrmLocationProperties::btnCopyClick()
{
    if (!::Tournament || ::Tournament->TournamentDays->Count() == 0) {
        MessageDlg(QStringLiteral("Please add some days to your tournament before defining playing times."),
                   TMsgDlgType::mtError, mbOK);
        PageControl1->setCurrentWidget(tsAvailableCourts);
        return;
    }
    TfrmCopyDays dialog(this);
    const int current = sgCapacity->Row();
    // Offers the selected day as the day to copy from; row 0 is the heading and has no day.
    if (current >= 1)
        dialog.SetDay(sgCapacity->RowObject(current));
    if (dialog.exec() != QDialog::Accepted)
        return;
    double from = 0;
    if (!dialog.FromDay(from))
        return;
    // Finds a day's row by its date number, compared exactly: rows hold whole days, so 45000
    // matches and 45000.5 would not. 0 can mean "not found" because row 0 is never a day.
    auto rowOf = [this](double serial) {
        for (int row = 1; row < sgCapacity->RowCount(); ++row)
            if (sgCapacity->RowObject(row) == serial)
                return row;
        return 0;
    };
    const int source = rowOf(from);
    if (source == 0)
        return;
    for (double to : dialog.ToDays()) {
        const int target = rowOf(to);
        // Passes over days without a row and the source itself.
        if (target == 0 || target == source)
            continue;
        // Copies by column, not by clock time: the third time of the source goes to the third time
        // of the target, even if they start at different hours. Blank cells are copied too and
        // clear what the target had.
        for (int s = 1; s < sgCapacity->ColCount(); ++s)
            sgCapacity->SetCell(s, target, sgCapacity->Cell(s, source));
    }
}
