/*
 * Shows one row of the player database in a tabbed dialog and writes the edited values back. The
 * constructor lays out the controls by edition and tournament organization, SetPlayer loads the
 * row and remembers its id, and WritePlayer checks the controls, finds the row again by that id
 * and stores them. SetPlayer has to run before a write, because RecordID starts at 0. Apply writes
 * and leaves the dialog open, while OK closes it after a successful write. A check that fails goes
 * through Fail, which takes the user to the field.
 */
#include "players/database/PlayerDBProperties.h"

#include "database/Datamod.h"
#include "foundation/VersionInfo.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "model/players/Clubs.h"
#include "platform/db/DataSet.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "players/database/PlayerDatabase.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Decides the order of the address rows: city, state, postal code for these four organizations,
// and postal code, city, state for the others.
bool PostalCodeAfterState(int organization)
{
    return organization == 17 || organization == 31 || organization == 138 || organization == 145;
}
} // namespace

TfrmPlayerDBProperties::TfrmPlayerDBProperties(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPlayerDBProperties"));
    setWindowTitle(QStringLiteral("Player Properties"));
    setProperty("HelpContext", 2100);
    const bool federation = IsFederationEdition(Edition());
    const int organization = TournamentOrganization();

    pcProperties = new QTabWidget(this);
    pcProperties->setObjectName(QStringLiteral("pcProperties"));
    auto* general = new QWidget(pcProperties);
    auto* address = new QWidget(pcProperties);
    auto* generalRows = new QFormLayout(general);
    auto* addressRows = new QFormLayout(address);
    auto edit = [](QWidget* page, QLineEdit*& e, const char* name) {
        e = new QLineEdit(page);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    // A label and not an edit: the member number can be seen here but not changed, and the player
    // list uses it to find the row again after an edit.
    lblMemberID = new QLabel(general);
    lblMemberID->setObjectName(QStringLiteral("lblMemberID"));
    generalRows->addRow(lblMemberID);
    lblName = new QLabel(federation ? QStringLiteral("Family Name:") : QStringLiteral("Last Name:"), general);
    generalRows->addRow(lblName, edit(general, edtName, "edtName"));
    generalRows->addRow(QStringLiteral("First Name:"), edit(general, edtFirstName, "edtFirstName"));
    lblMiddlename = new QLabel(QStringLiteral("Middle Name:"), general);
    generalRows->addRow(lblMiddlename, edit(general, edtMiddlename, "edtMiddlename"));
    cbGender = new QComboBox(general);
    cbGender->setObjectName(QStringLiteral("cbGender"));
    // The item data is the value of the gender column. The blank item lets the dialog show a row
    // without a gender, but WritePlayer refuses to store it.
    cbGender->addItem(QString(), 0);
    cbGender->addItem(QStringLiteral("Male"), 1);
    cbGender->addItem(QStringLiteral("Female"), 2);
    generalRows->addRow(QStringLiteral("Gender:"), cbGender);
    generalRows->addRow(QStringLiteral("Date of Birth:"), edit(general, edtDOB, "edtDOB"));
    generalRows->addRow(QStringLiteral("Club:"), edit(general, edtClub, "edtClub"));
    cbCountry = new QComboBox(general);
    cbCountry->setObjectName(QStringLiteral("cbCountry"));
    // Created without a parent because its page depends on the edition: the General page in the
    // federation editions, the Address page in the others.
    lblCountry = new QLabel(federation ? QStringLiteral("Nationality:") : QStringLiteral("Country:"));
    if (federation)
        generalRows->addRow(lblCountry, cbCountry);
    generalRows->addRow(QStringLiteral("Phone Home:"), edit(general, edtPhoneHome, "edtPhoneHome"));
    generalRows->addRow(QStringLiteral("Phone Office:"), edit(general, edtPhoneOffice, "edtPhoneOffice"));
    generalRows->addRow(QStringLiteral("Mobile:"), edit(general, edtMobile, "edtMobile"));
    generalRows->addRow(QStringLiteral("Email:"), edit(general, edtEmail, "edtEmail"));

    addressRows->addRow(QStringLiteral("Address:"), edit(address, edtAddress, "edtAddress"));
    addressRows->addRow(QString(), edit(address, edtAddress2, "edtAddress2"));
    addressRows->addRow(QString(), edit(address, edtAddress3, "edtAddress3"));
    // These three are created ahead of their rows, since the order of the rows depends on the
    // organization.
    edit(address, edtPostalCode, "edtPostalCode");
    edit(address, edtCity, "edtCity");
    edit(address, edtState, "edtState");
    if (PostalCodeAfterState(organization)) {
        addressRows->addRow(QStringLiteral("City:"), edtCity);
        addressRows->addRow(QStringLiteral("State:"), edtState);
        addressRows->addRow(QStringLiteral("PostalCode:"), edtPostalCode);
    } else {
        addressRows->addRow(QStringLiteral("PostalCode:"), edtPostalCode);
        addressRows->addRow(QStringLiteral("City:"), edtCity);
        addressRows->addRow(QStringLiteral("State:"), edtState);
    }
    if (!federation) {
        // cbCountry began as a child of the General page; adding it to this layout moves it to the
        // Address page together with its label.
        lblCountry->setParent(address);
        addressRows->addRow(lblCountry, cbCountry);
    }
    pcProperties->addTab(general, QStringLiteral("General"));
    pcProperties->addTab(address, QStringLiteral("Address"));
    general->setProperty("HelpContext", 2100);
    address->setProperty("HelpContext", 2200);
    if (federation) {
        // Tab 1 is the Address page, by the order of the addTab calls above. The hidden address
        // and middle name edits are still filled by SetPlayer and written by WritePlayer, so a
        // save carries their stored values along.
        pcProperties->setTabVisible(1, false);
        lblMiddlename->hide();
        edtMiddlename->hide();
    }

    // Stays at index 0, ahead of the sorted names; SetPlayer and WritePlayer both take that index
    // as no country.
    cbCountry->addItem(QStringLiteral("<None>"), QVariant());
    if (const TTournament* t = ::Tournament) {
        // Sorting a list of pointers leaves the order of the tournament's own collection alone.
        // Without a tournament the box offers no country at all.
        QList<const TCountry*> countries;
        for (const TCountry* c : *t->Countries)
            countries << c;
        std::stable_sort(countries.begin(), countries.end(), [](const TCountry* a, const TCountry* b) {
            return QString::compare(a->FName, b->FName, Qt::CaseInsensitive) < 0;
        });
        for (const TCountry* c : countries)
            cbCountry->addItem(c->FName, c->FCode);
    }

    auto button = [this](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(button(btnApply, "btnApply", QStringLiteral("Apply")));
    buttons->addWidget(button(btnCancel, "btnCancel", QStringLiteral("Cancel")));
    buttons->addWidget(button(btnOK, "btnOK", QStringLiteral("OK")));
    // OK is the default and the three buttons have auto-default off, so Enter in an edit confirms
    // the dialog and does not press Apply or Cancel.
    btnOK->setDefault(true);
    auto* root = new QVBoxLayout(this);
    root->addWidget(pcProperties, 1);
    root->addLayout(buttons);
    connect(btnApply, &QPushButton::clicked, this, &TfrmPlayerDBProperties::WritePlayer);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, &TfrmPlayerDBProperties::OKClick);
}

void TfrmPlayerDBProperties::SetPlayer(int aRecordID)
{
    // Stored ahead of the early returns, so a later WritePlayer looks for this row even when it
    // could not be read here.
    RecordID = aRecordID;
    if (!DM || !DM->ADOConnection2.Connected())
        return;
    TDBQuery q(&DM->ADOConnection2);
    q.SetSQL(QStringLiteral("select * from players where id = :id"));
    q.Parameters().ParamByName(QStringLiteral("id")).SetAsInteger(aRecordID);
    q.Open();
    if (q.IsEmpty())
        return;
    q.First();
    auto text = [&q](const char* column) { return q.FieldByName(QLatin1String(column)).AsString(); };
    lblMemberID->setText(text("memberid"));
    edtName->setText(text("name"));
    edtMiddlename->setText(text("middlename"));
    edtFirstName->setText(text("firstname"));
    // A stored value that matches no item gives -1, which leaves the box without a choice;
    // WritePlayer refuses that just like the blank item.
    const int gender = cbGender->findData(q.FieldByName(QLatin1String("gender")).AsInteger());
    cbGender->setCurrentIndex(gender);
    // 0 stands for no date of birth. It shows as an empty edit, and WritePlayer turns an empty
    // edit back into 0.
    const TDateTime dob = q.FieldByName(QLatin1String("dob")).AsDateTime();
    edtDOB->setText(dob == 0 ? QString() : DateToStr(dob));
    edtClub->setText(text("club"));
    edtAddress->setText(text("address"));
    edtAddress2->setText(text("address2"));
    edtAddress3->setText(text("address3"));
    edtPostalCode->setText(text("postalcode"));
    edtCity->setText(text("city"));
    edtState->setText(text("state"));
    const QString country = text("country");
    // MatchFixedString compares the codes ignoring case. An empty code, or one that is not in the
    // list, falls back to index 0.
    const int countryIndex = country.isEmpty() ? -1 : cbCountry->findData(country, Qt::UserRole, Qt::MatchFixedString);
    cbCountry->setCurrentIndex(countryIndex < 0 ? 0 : countryIndex);
    edtPhoneHome->setText(text("phonehome"));
    // The office phone lives in the column phonework, both here and in WritePlayer.
    edtPhoneOffice->setText(text("phonework"));
    edtMobile->setText(text("mobile"));
    edtEmail->setText(text("email"));
}

// Returns false in every case, so that a check can report and leave WritePlayer in one statement.
bool TfrmPlayerDBProperties::Fail(QWidget* field, const QString& message)
{
    // The fields that are checked sit on the General page, which has to be in front before one of
    // them can take the focus.
    pcProperties->setCurrentIndex(0);
    field->setFocus();
    // In an edit the refused text is selected, so that typing replaces it; the gender box has no
    // such text and just gets the focus.
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
    ShowError(message);
    return false;
}

bool TfrmPlayerDBProperties::WritePlayer()
{
    // Every check comes first: a refused edit never reaches the row.
    bool ok = false;
    // An empty edit is a valid answer and becomes 0. ok stays false in that case, which is why the
    // test below asks for noDob first.
    const bool noDob = edtDOB->text().trimmed().isEmpty();
    const TDateTime dob = noDob ? 0 : PlayerDBDate(edtDOB->text(), &ok);
    // A typed text that is no date is refused, not stored as "no date of birth".
    if (!noDob && (!ok || dob < 0))
        return Fail(edtDOB, QStringLiteral("Please enter a valid date of birth."));
    const QString email = edtEmail->text();
    // The address is optional, so an empty edit passes unchecked.
    if (!email.isEmpty() && !IsValidEmailAddress(email))
        return Fail(edtEmail, QStringLiteral("%1 is not a valid email address.").arg(email));
    if (edtName->text().trimmed().isEmpty())
        return Fail(edtName, QStringLiteral("Please enter a name."));
    // Just this organization insists on a first name; elsewhere it may stay empty.
    if (TournamentOrganization() == 31 && edtFirstName->text().trimmed().isEmpty())
        return Fail(edtFirstName, QStringLiteral("Please enter a firstname."));
    // Covers index 0, the blank item, as well as -1, when the stored value matched no item.
    if (cbGender->currentIndex() <= 0)
        return Fail(cbGender, QStringLiteral("Please enter a gender."));

    if (!DM || !DM->ADOConnection2.Connected()) {
        ShowError(QStringLiteral("The player database is not open."));
        return false;
    }
    try {
        TDBQuery q(&DM->ADOConnection2);
        // The row is looked up anew by its id, since it can have been deleted while the dialog was
        // open.
        q.SetSQL(QStringLiteral("select * from players where id = :id"));
        q.Parameters().ParamByName(QStringLiteral("id")).SetAsInteger(RecordID);
        q.Open();
        if (q.IsEmpty()) {
            ShowError(QStringLiteral("This player no longer exists in the player database."));
            return false;
        }
        q.First();
        // Edit has to come before the fields are set, and Post after the last of them, as it is
        // Post that writes the changed row.
        q.Edit();
        auto set = [&q](const char* column, const QString& value) {
            q.FieldByName(QLatin1String(column)).SetAsString(value);
        };
        set("name", edtName->text());
        set("middlename", edtMiddlename->text());
        set("firstname", edtFirstName->text());
        // This is 1 or 2 here, because the gender check above has ruled out the blank item.
        q.FieldByName(QLatin1String("gender")).SetAsInteger(cbGender->currentData().toInt());
        q.FieldByName(QLatin1String("dob")).SetAsDateTime(dob);
        set("club", edtClub->text());
        set("phonehome", edtPhoneHome->text());
        set("phonework", edtPhoneOffice->text());
        set("mobile", edtMobile->text());
        set("email", email);
        set("address", edtAddress->text());
        set("address2", edtAddress2->text());
        set("address3", edtAddress3->text());
        set("postalcode", edtPostalCode->text());
        set("city", edtCity->text());
        set("state", edtState->text());
        // No country is stored as null and not as an empty text.
        if (cbCountry->currentIndex() <= 0)
            q.FieldByName(QLatin1String("country")).Clear();
        else
            set("country", cbCountry->currentData().toString());
        q.Post();
    } catch (const Exception& error) {
        // A database error becomes a message and a false result, so OK leaves the dialog open with
        // the typed values still in it.
        ShowError(error.Message());
        return false;
    }
    return true;
}

void TfrmPlayerDBProperties::OKClick()
{
    if (WritePlayer())
        accept();
}
