/*
 * Builds two dialogs that edit one TOfficial: a tabbed one for general contact data and a flat one
 * with functions, badges and remarks. Both follow the same path: the constructor creates the
 * widgets and fills the combo boxes, SetOfficial selects the rows matching the official, and
 * ApplyChanges validates, copies the widgets back and saves. Combo rows carry their value as item
 * data, either a record pointer or a number, so the shared helpers above the dialogs do the
 * selecting and reading. The combos must be filled before SetOfficial, because a value without a
 * row can't be selected. OK closes only after a successful ApplyChanges, while Apply leaves the
 * dialog open.
 */
#include "dialogs/officials/OfficialProperties.h"

#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/Organizations.h"
#include "model/players/Clubs.h"
#include "model/players/Officials.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Stores the new widget in the caller's member through the reference and also returns it, so
// creation fits inside an addRow call. The parent owns the widget.
QComboBox* NamedCombo(QWidget* parent, QComboBox*& combo, const char* name)
{
    combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    return combo;
}

QLineEdit* NamedEdit(QWidget* parent, QLineEdit*& edit, const char* name)
{
    edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// Works like the two helpers above, with a drop-down calendar added.
QDateEdit* NamedDate(QWidget* parent, QDateEdit*& edit, const char* name)
{
    edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    return edit;
}

// The row data is the certification number, and 0 stands for none. The numbers appear in the order
// given, so the caller decides the display order.
void AddCertifications(QComboBox* combo, std::initializer_list<int> numbers)
{
    combo->addItem(QStringLiteral("<None>"), 0);
    for (int n : numbers)
        combo->addItem(CertificationName(n), n);
}

// "<None>" first, then the records by name, each carrying its pointer.
template <class T> void FillByName(QComboBox* combo, const QList<T*>& items)
{
    // Sorts a copy, so the tournament's own order is untouched. The sort is stable, so records
    // whose names differ only in case keep their original relative order.
    QList<T*> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(), [](const T* a, const T* b) {
        return QString::compare(a->FName, b->FName, Qt::CaseInsensitive) < 0;
    });
    // The null pointer is stored as the same integer type as the real ones, so searching for a
    // null record finds this row.
    combo->addItem(QStringLiteral("<None>"), QVariant::fromValue(quintptr(0)));
    for (T* item : sorted)
        combo->addItem(item->FName, QVariant::fromValue(quintptr(item)));
}

// The cast is unchecked: T must be the type FillByName used for this combo. Both an empty
// selection and the "<None>" row give nullptr. The pointers are borrowed, so the records must
// outlive the dialog.
template <class T> T* Chosen(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? nullptr : reinterpret_cast<T*>(combo->currentData().value<quintptr>());
}

// A record that isn't in the list gives -1 from findData, which is raised to 0 and so selects
// "<None>".
void ChooseObject(QComboBox* combo, const void* object)
{
    combo->setCurrentIndex(std::max(0, combo->findData(QVariant::fromValue(quintptr(object)))));
}

// No selection reads as 0, the same number that the "<None>" row of a certification combo carries.
int ChosenNumber(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

// Unlike ChooseObject, a number without a row leaves the combo with no selection at all. Function
// combos have no row for 0, so an official with function 0 shows a blank, which the federation
// dialog's ApplyChanges then refuses.
void ChooseNumber(QComboBox* combo, int number)
{
    combo->setCurrentIndex(combo->findData(number));
}

// A date picker always shows a day: an official without one shows today, which the setters store for 0.
QDate OfficialQDate(TDateTime value)
{
    return DateTimeToQDate(value == 0 ? Date() : value);
}

// The way back from the picker; an invalid date becomes 0, the value for no date.
TDateTime PickedDate(const QDateEdit* edit)
{
    return edit->date().isValid() ? QDateToDateTime(edit->date()) : 0;
}

// Appends without clearing and adds no "<None>" row. Callers may therefore build one list in
// several calls, as the general dialog does for some organizations.
void FillFunctions(QComboBox* combo, std::initializer_list<int> functions)
{
    for (int f : functions)
        combo->addItem(OfficialFunctionName(f), f);
}

// Copies the pointers into the list type FillByName expects. Without an open tournament the list
// is empty and the combo offers only "<None>".
QList<TCountry*> TournamentCountries()
{
    QList<TCountry*> items;
    if (::Tournament)
        for (TCountry* c : *::Tournament->Countries)
            items << c;
    return items;
}

// Creates the button row shared by both dialogs. Only Cancel is connected here; each dialog
// connects OK and Apply to its own ApplyChanges. Cancel doesn't undo what an earlier Apply has
// already saved.
QHBoxLayout* Buttons(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel, QPushButton*& apply)
{
    auto make = [dialog](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, dialog);
        b->setObjectName(QString::fromLatin1(name));
        // With auto-default off, a focused Cancel or Apply doesn't take over the Enter key from
        // OK, which is made the default below.
        b->setAutoDefault(false);
        return b;
    };
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(make(ok, "btnOK", QStringLiteral("OK")));
    row->addWidget(make(cancel, "btnCancel", QStringLiteral("Cancel")));
    row->addWidget(make(apply, "btnApply", QStringLiteral("Apply")));
    ok->setDefault(true);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
}

} // namespace

// The numbers are the stored values, so they must not be renumbered. The levels from 101 up are
// separate from the badges 1 to 7, and a Tennis Australia combo mixes both ranges.
QString CertificationName(int certification)
{
    switch (certification) {
    case 1:
        return QStringLiteral("Gold");
    case 2:
        return QStringLiteral("Silver");
    case 3:
        return QStringLiteral("Bronze");
    case 4:
        return QStringLiteral("White");
    case 5:
        return QStringLiteral("Green");
    case 6:
        return QStringLiteral("National");
    case 7:
        return QStringLiteral("International");
    case 101:
        return QStringLiteral("TA Level A");
    case 102:
        return QStringLiteral("TA Level B");
    case 103:
        return QStringLiteral("TA Level C");
    default:
        return QString();
    }
}

// Lays out every field first, then hides or fills some of them by the tournament's sport and
// organization. Those are read once, so the dialog reflects the tournament open at construction.
TfrmOfficialProperties::TfrmOfficialProperties(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOfficialProperties"));
    setWindowTitle(QStringLiteral("Official Properties"));
    pcOfficial = new QTabWidget(this);
    pcOfficial->setObjectName(QStringLiteral("pcOfficial"));
    auto* page = new QWidget(pcOfficial);
    auto* rows = new QFormLayout(page);
    rows->addRow(QStringLiteral("Name:"), NamedEdit(page, edtName, "edtName"));
    rows->addRow(QStringLiteral("First Name:"), NamedEdit(page, edtFirstName, "edtFirstName"));
    rows->addRow(QStringLiteral("Member-ID:"), NamedEdit(page, edtOfficialID, "edtOfficialID"));
    chkAsianName = new QCheckBox(QStringLiteral("Asian Name Formatting"), page);
    chkAsianName->setObjectName(QStringLiteral("chkAsianName"));
    rows->addRow(chkAsianName);
    rows->addRow(QStringLiteral("Country:"), NamedCombo(page, cbCountry, "cbCountry"));
    rows->addRow(QStringLiteral("Club:"), NamedCombo(page, cbClub, "cbClub"));
    rows->addRow(QStringLiteral("State:"), NamedEdit(page, edtState, "edtState"));
    rows->addRow(QStringLiteral("Start Date:"), NamedDate(page, dtStart, "dtStart"));
    rows->addRow(QStringLiteral("End Date:"), NamedDate(page, dtEnd, "dtEnd"));
    lblFunction = new QLabel(QStringLiteral("Function:"), page);
    rows->addRow(lblFunction, NamedCombo(page, cbFunction, "cbFunction"));
    lblChairUmpire = new QLabel(QStringLiteral("Chair Umpire:"), page);
    rows->addRow(lblChairUmpire, NamedCombo(page, cbChairUmpire, "cbChairUmpire"));
    lblChiefUmpire = new QLabel(QStringLiteral("Chief Umpire:"), page);
    rows->addRow(lblChiefUmpire, NamedCombo(page, cbChiefUmpire, "cbChiefUmpire"));
    lblReferee = new QLabel(QStringLiteral("Referee:"), page);
    rows->addRow(lblReferee, NamedCombo(page, cbReferee, "cbReferee"));
    pcOfficial->addTab(page, QStringLiteral("General"));
    auto* root = new QVBoxLayout(this);
    root->addWidget(pcOfficial, 1);
    root->addLayout(Buttons(this, btnOK, btnCancel, btnApply));
    // A refused ApplyChanges keeps the dialog open, so the user can correct the input.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (ApplyChanges())
            accept();
    });
    connect(btnApply, &QPushButton::clicked, this, &TfrmOfficialProperties::ApplyChanges);

    FillByName(cbCountry, TournamentCountries());
    QList<TClub*> clubs;
    if (::Tournament)
        for (TClub* c : *::Tournament->Clubs)
            clubs << c;
    FillByName(cbClub, clubs);
    const int organization = TournamentOrganization();
    const int sport = ::Tournament ? int(::Tournament->FSport) : 0;
    // Hiding the box doesn't disconnect it from the data: SetOfficial still loads the flag and
    // ApplyChanges still writes it back.
    chkAsianName->setVisible(sport == spBadminton || organization == 24 || organization == 69 || organization == 121);
    // Functions are offered for tennis only. Label and field are hidden together, since the form
    // layout would otherwise leave a lone caption.
    if (sport != spTennis) {
        lblFunction->hide();
        cbFunction->hide();
    } else {
        FillFunctions(cbFunction, {10, 1, 4});
    }
    // These functions are added behind the tennis ones, so a tennis tournament lists 10, 1, 4, 11,
    // 12, 13, 14. The certification combos are filled only in this branch.
    if (organization == KOrganizationTennisAustralia) {
        FillFunctions(cbFunction, {11, 12, 13, 14});
        lblChiefUmpire->hide();
        cbChiefUmpire->hide();
        AddCertifications(cbChairUmpire, {101, 102, 103, 4, 3, 2, 1});
        // The hidden chief umpire combo gets just its "<None>" row, so it reads as 0.
        AddCertifications(cbChiefUmpire, {});
        AddCertifications(cbReferee, {102, 101, 4, 2, 1});
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{lblChairUmpire, cbChairUmpire, lblChiefUmpire, cbChiefUmpire,
                                                          lblReferee, cbReferee})
            w->hide();
    }
    // Also appended: a tennis tournament of this organization lists 10, 1, 4, 11.
    if (organization == KOrganizationLTA)
        FillFunctions(cbFunction, {11});
}

// Keeps a borrowed pointer that ApplyChanges later writes to, so the official must stay alive
// while the dialog is used. Null only clears the pointer: the widgets keep their contents and
// ApplyChanges returns false.
void TfrmOfficialProperties::SetOfficial(TOfficial* official)
{
    Official = official;
    if (!official)
        return;
    edtName->setText(official->FName);
    edtFirstName->setText(official->FFirstName);
    edtOfficialID->setText(official->FOfficialID);
    chkAsianName->setChecked(official->FHasAsianName);
    ChooseObject(cbCountry, official->FCountry);
    ChooseObject(cbClub, official->FClub);
    edtState->setText(official->FState);
    // The pickers can't show an empty date, so OfficialQDate supplies a day for 0.
    dtStart->setDate(OfficialQDate(official->FStartDate));
    dtEnd->setDate(OfficialQDate(official->FEndDate));
    ChooseNumber(cbFunction, official->FQVFfunction);
    ChooseNumber(cbChairUmpire, official->FChairUmpireCertification);
    ChooseNumber(cbChiefUmpire, official->FChiefUmpireCertification);
    ChooseNumber(cbReferee, official->FRefereeCertification);
}

// The checks come before the first assignment, so a refused call leaves the official unchanged.
// Returns true only after Save.
bool TfrmOfficialProperties::ApplyChanges()
{
    if (!Official)
        return false;
    // Trimming serves the test only: a name of blanks is refused, but an accepted name is stored
    // exactly as typed.
    if (Trim(edtName->text()).isEmpty()) {
        ShowError(QStringLiteral("Please enter a name for this official."));
        // The name field is on the first tab, which must be in front before the field can take the
        // focus.
        pcOfficial->setCurrentIndex(0);
        edtName->setFocus();
        return false;
    }
    Official->FName = edtName->text();
    Official->FFirstName = edtFirstName->text();
    Official->FOfficialID = edtOfficialID->text();
    Official->FHasAsianName = chkAsianName->isChecked();
    Official->FCountry = Chosen<TCountry>(cbCountry);
    Official->FClub = Chosen<TClub>(cbClub);
    Official->FState = edtState->text();
    // The dates go through setters rather than straight into the fields, because the setters
    // handle the value 0.
    Official->SetStartDate(PickedDate(dtStart));
    Official->SetEndDate(PickedDate(dtEnd));
    Official->FQVFfunction = ChosenNumber(cbFunction);
    Official->FChairUmpireCertification = ChosenNumber(cbChairUmpire);
    Official->FChiefUmpireCertification = ChosenNumber(cbChiefUmpire);
    Official->FRefereeCertification = ChosenNumber(cbReferee);
    Official->Save();
    return true;
}

// Puts everything on one page without tabs. The edition decides the caption of the off-court box
// and which functions can be chosen; the certification lists are the same for each edition.
TfrmOfficialPropertiesQVF::TfrmOfficialPropertiesQVF(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOfficialPropertiesQVF"));
    setWindowTitle(QStringLiteral("Official Properties"));
    auto* rows = new QFormLayout;
    rows->addRow(QStringLiteral("Name:"), NamedEdit(this, edtName, "edtName"));
    rows->addRow(QStringLiteral("First Name:"), NamedEdit(this, edtFirstName, "edtFirstName"));
    rows->addRow(QStringLiteral("Country:"), NamedCombo(this, cbCountry, "cbCountry"));
    rows->addRow(QStringLiteral("Function:"), NamedCombo(this, cbFunction, "cbFunction"));
    rows->addRow(QStringLiteral("Chair Umpire:"), NamedCombo(this, cbChairUmpire, "cbChairUmpire"));
    rows->addRow(QStringLiteral("Chief Umpire:"), NamedCombo(this, cbChiefUmpire, "cbChiefUmpire"));
    rows->addRow(QStringLiteral("Referee:"), NamedCombo(this, cbReferee, "cbReferee"));
    auto* dates = new QHBoxLayout;
    dates->addWidget(NamedDate(this, dtStart, "dtStart"));
    dates->addWidget(NamedDate(this, dtEnd, "dtEnd"));
    dates->addWidget(new QLabel(QStringLiteral("(Not for Chair Umpires)"), this));
    rows->addRow(QStringLiteral("Dates:"), dates);
    memRemarks = new QPlainTextEdit(this);
    memRemarks->setObjectName(QStringLiteral("memRemarks"));
    rows->addRow(QStringLiteral("Remarks:"), memRemarks);
    const int edition = Edition();
    chkWorkedQualies = new QCheckBox(edition == 2 || edition == 5 || edition == 6 || edition == 7 || edition == 8
                                         ? QStringLiteral("Worked as Off-court Umpire")
                                         : QStringLiteral("Worked Qualifying as Off-court Umpire"),
                                     this);
    chkWorkedQualies->setObjectName(QStringLiteral("chkWorkedQualies"));
    rows->addRow(chkWorkedQualies);
    auto* root = new QVBoxLayout(this);
    root->addLayout(rows, 1);
    root->addLayout(Buttons(this, btnOK, btnCancel, btnApply));
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (ApplyChanges())
            accept();
    });
    connect(btnApply, &QPushButton::clicked, this, &TfrmOfficialPropertiesQVF::ApplyChanges);

    FillByName(cbCountry, TournamentCountries());
    AddCertifications(cbChairUmpire, {1, 2, 3, 4, 5, 6});
    // Only the chief umpire list offers 7, placed ahead of 6, so the rows don't follow numeric
    // order.
    AddCertifications(cbChiefUmpire, {1, 2, 3, 4, 5, 7, 6});
    AddCertifications(cbReferee, {1, 2, 3, 4, 5, 6});
    // The order of the numbers is the order of the rows. An official whose function is missing
    // from the edition's list opens with a blank function and can't be applied until one is
    // picked.
    switch (edition) {
    case 1:
        FillFunctions(cbFunction, {1, 2, 3, 4, 7, 10, 9, 8});
        break;
    case 2:
    case 8:
        FillFunctions(cbFunction, {2, 4, 7, 10, 9});
        break;
    case 5:
        FillFunctions(cbFunction, {10, 1, 4, 9});
        break;
    default:
        FillFunctions(cbFunction, {1, 4, 7, 10, 9});
        break;
    }
}

// Follows the general dialog's SetOfficial, including null, and also locks the fields that come
// from the master list. A filled member ID is what marks such an official.
void TfrmOfficialPropertiesQVF::SetOfficial(TOfficial* official)
{
    Official = official;
    if (!official)
        return;
    edtName->setText(official->FName);
    edtFirstName->setText(official->FFirstName);
    ChooseObject(cbCountry, official->FCountry);
    ChooseNumber(cbChairUmpire, official->FChairUmpireCertification);
    ChooseNumber(cbChiefUmpire, official->FChiefUmpireCertification);
    ChooseNumber(cbReferee, official->FRefereeCertification);
    dtStart->setDate(OfficialQDate(official->FStartDate));
    dtEnd->setDate(OfficialQDate(official->FEndDate));
    ChooseNumber(cbFunction, official->FQVFfunction);
    memRemarks->setPlainText(official->FRemarks);
    chkWorkedQualies->setChecked(official->FWorkedQualies);
    // The master list's data stays as the federation gave it.
    const bool master = !official->FOfficialID.isEmpty();
    // Sets the state both ways, so reusing the dialog for an official without a member ID unlocks
    // the fields again. Disabling only stops editing: ApplyChanges still reads these widgets.
    for (QWidget* w :
         std::initializer_list<QWidget*>{edtName, edtFirstName, cbCountry, cbChairUmpire, cbChiefUmpire, cbReferee})
        w->setEnabled(!master);
}

// Both checks run before the first assignment, so a refusal leaves the official as it was.
bool TfrmOfficialPropertiesQVF::ApplyChanges()
{
    if (!Official)
        return false;
    // Function lists have no "<None>" row, so a missing selection has to be caught here, before
    // ChosenNumber would turn it into 0.
    if (cbFunction->currentIndex() < 0) {
        ShowError(QStringLiteral("Please select a function."));
        return false;
    }
    const int function = ChosenNumber(cbFunction);
    // One member ID may occur several times, once per function. If a record with this ID already
    // has function 4, a second one is refused with 4 but accepted with 10. The official itself is
    // skipped, so applying it again unchanged passes. Officials without an ID aren't compared.
    if (!Official->FOfficialID.isEmpty() && ::Tournament)
        for (const TOfficial* other : *::Tournament->Officials)
            if (other != Official && other->FOfficialID == Official->FOfficialID && other->FQVFfunction == function) {
                ShowError(QStringLiteral("This official already exists with this function."));
                return false;
            }
    Official->FName = edtName->text();
    Official->FFirstName = edtFirstName->text();
    Official->FCountry = Chosen<TCountry>(cbCountry);
    Official->FChairUmpireCertification = ChosenNumber(cbChairUmpire);
    Official->FChiefUmpireCertification = ChosenNumber(cbChiefUmpire);
    Official->FRefereeCertification = ChosenNumber(cbReferee);
    Official->SetStartDate(PickedDate(dtStart));
    Official->SetEndDate(PickedDate(dtEnd));
    Official->FQVFfunction = function;
    Official->FRemarks = memRemarks->toPlainText();
    Official->FWorkedQualies = chkWorkedQualies->isChecked();
    Official->Save();
    return true;
}
