/*
 * Edits one club in a tabbed dialog: the constructor builds the pages, SetClub copies the record
 * into the fields, and Store checks the name, copies the fields back and saves. The payment
 * commands do not wait for Store: they create, change or delete payment records at once, then
 * bring the payment list and the fee totals in line. They share the Club pointer with Store and do
 * nothing useful until SetClub has set it. Payment rows and district entries carry pointers to
 * their records, and a selection is turned back into a record through them.
 */
#include "players/ClubProperties.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/Organizations.h"
#include "model/finance/Finance.h"
#include "model/players/Clubs.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "players/ListItems.h"
#include "players/PaymentProperties.h"
#include "players/PlayerImages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>

namespace {
// The page becomes the Qt parent and so deletes the edit; the form only keeps a pointer.
QLineEdit* AddEdit(QWidget* page, const QString& name)
{
    auto* edit = new QLineEdit(page);
    edit->setObjectName(name);
    return edit;
}

// Without a tournament the answer is no, so the Fee tab is left out then too.
bool IsJudoTournament()
{
    return ::Tournament && ::Tournament->FSport == spJudo;
}
} // namespace

// Builds the widgets without any values; even the district choices are missing until SetClub runs.
TfrmClubProperties::TfrmClubProperties(QWidget* parent)
    : TPlayersPropertiesForm(parent, QStringLiteral("Club Properties"))
{
    setObjectName(QStringLiteral("frmClubProperties"));
    setProperty("HelpContext", 6006);
    edtName = AddEdit(tsGeneral, QStringLiteral("edtName"));
    AddRow(tsGeneral, QStringLiteral("Name:"), edtName);
    edtAbbreviation = AddEdit(tsGeneral, QStringLiteral("edtAbbreviation"));
    AddRow(tsGeneral, QStringLiteral("Abbreviation:"), edtAbbreviation);
    edtClubID = AddEdit(tsGeneral, QStringLiteral("edtClubID"));
    AddRow(tsGeneral, QStringLiteral("Club ID:"), edtClubID);
    cbDistrict = new QComboBox(tsGeneral);
    cbDistrict->setObjectName(QStringLiteral("cbDistrict"));
    AddRow(tsGeneral, QStringLiteral("District:"), cbDistrict);

    tsContact = AddPage(QStringLiteral("Contact"), QStringLiteral("tsContact"));
    edtContact = AddEdit(tsContact, QStringLiteral("edtContact"));
    AddRow(tsContact, QStringLiteral("Contact:"), edtContact);
    edtAddress = AddEdit(tsContact, QStringLiteral("edtAddress"));
    AddRow(tsContact, QStringLiteral("Address:"), edtAddress);
    edtAddress2 = AddEdit(tsContact, QStringLiteral("edtAddress2"));
    AddRow(tsContact, QString(), edtAddress2);
    edtAddress3 = AddEdit(tsContact, QStringLiteral("edtAddress3"));
    AddRow(tsContact, QString(), edtAddress3);
    edtPostalCode = AddEdit(tsContact, QStringLiteral("edtPostalCode"));
    AddRow(tsContact, QStringLiteral("PostalCode:"), edtPostalCode);
    edtCity = AddEdit(tsContact, QStringLiteral("edtCity"));
    AddRow(tsContact, QStringLiteral("City:"), edtCity);
    edtState = AddEdit(tsContact, QStringLiteral("edtState"));
    // Built by hand instead of through AddRow, because the caption depends on the organization and
    // the label is kept in lblState.
    lblState = new QLabel(
        TournamentOrganization() == KOrganizationLTA ? QStringLiteral("County:") : QStringLiteral("State:"), tsContact);
    lblState->setObjectName(QStringLiteral("lblState"));
    PageLayout(tsContact)->addRow(lblState, edtState);
    edtPhone = AddEdit(tsContact, QStringLiteral("edtPhone"));
    AddRow(tsContact, QStringLiteral("Phone:"), edtPhone);
    edtFax = AddEdit(tsContact, QStringLiteral("edtFax"));
    AddRow(tsContact, QStringLiteral("Fax:"), edtFax);
    edtEmail = AddEdit(tsContact, QStringLiteral("edtEmail"));
    AddRow(tsContact, QStringLiteral("Email:"), edtEmail);
    edtWebsite = AddEdit(tsContact, QStringLiteral("edtWebsite"));
    AddRow(tsContact, QStringLiteral("Website:"), edtWebsite);

    // The page is built for every sport and its tab taken out below where it does not apply.
    // removeTab does not delete the page, so FillPayments and ShowFeeSummary can write to its
    // widgets in either case.
    tsFee = AddPage(QStringLiteral("Fee"), QStringLiteral("tsFee"));
    auto summaryLabel = [this](const QString& name) {
        auto* label = new QLabel(tsFee);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    lblEntryFee = summaryLabel(QStringLiteral("lblEntryFee"));
    AddRow(tsFee, QStringLiteral("Entry Fee:"), lblEntryFee);
    lblBalanceDue = summaryLabel(QStringLiteral("lblBalanceDue"));
    AddRow(tsFee, QStringLiteral("Balance Due:"), lblBalanceDue);
    lblPaid = summaryLabel(QStringLiteral("lblPaid"));
    AddRow(tsFee, QStringLiteral("Paid:"), lblPaid);
    lvPayments = new QTreeWidget(tsFee);
    lvPayments->setObjectName(QStringLiteral("lvPayments"));
    lvPayments->setRootIsDecorated(false);
    lvPayments->setSelectionMode(QAbstractItemView::SingleSelection);
    lvPayments->setHeaderLabels({QString(), QStringLiteral("Date"), QStringLiteral("Type"), QStringLiteral("Amount")});
    lvPayments->setColumnWidth(0, 24);
    lvPayments->setColumnWidth(1, 130);
    AddRow(tsFee, QStringLiteral("Payments"), lvPayments);
    auto* paymentButtons = new QWidget(tsFee);
    auto* buttonLayout = new QHBoxLayout(paymentButtons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    btnAddPayment = new QPushButton(QStringLiteral("Add"), paymentButtons);
    btnAddPayment->setObjectName(QStringLiteral("btnAddPayment"));
    btnDeletePayment = new QPushButton(QStringLiteral("Delete"), paymentButtons);
    btnDeletePayment->setObjectName(QStringLiteral("btnDeletePayment"));
    for (QPushButton* button : {btnAddPayment, btnDeletePayment}) {
        // With auto-default on, a focused Add or Delete button would become the dialog's default
        // and react to Enter.
        button->setAutoDefault(false);
        buttonLayout->addWidget(button);
    }
    buttonLayout->addStretch(1);
    AddRow(tsFee, QString(), paymentButtons);
    // The fee of a club is a judo matter: there clubs enter their players.
    if (!IsJudoTournament())
        PageControl1->removeTab(PageControl1->indexOf(tsFee));

    tsNote = AddPage(QStringLiteral("Note"), QStringLiteral("tsNote"));
    ClubMemo = new QPlainTextEdit(tsNote);
    ClubMemo->setObjectName(QStringLiteral("ClubMemo"));
    ClubMemo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #ffffe1; }"));
    AddRow(tsNote, QString(), ClubMemo);

    connect(btnAddPayment, &QPushButton::clicked, this, &TfrmClubProperties::AddPayment);
    connect(btnDeletePayment, &QPushButton::clicked, this, &TfrmClubProperties::DeletePayment);
    connect(lvPayments, &QTreeWidget::itemDoubleClicked, this, [this] { EditPayment(); });
    resize(420, 420);
}

// Rebuilds the choices from the tournament. Entry 0 is "<None>" with a null pointer as its data,
// so a club without a district needs no special case when the entry is looked up or stored.
void TfrmClubProperties::FillDistricts()
{
    cbDistrict->clear();
    cbDistrict->addItem(QStringLiteral("<None>"), QVariant::fromValue<void*>(nullptr));
    if (!::Tournament)
        return;
    std::vector<TDistrict*> districts;
    for (TDistrict* district : *::Tournament->Districts)
        districts.push_back(district);
    // Sorts by name without regard to case; names that differ only in case keep the order they
    // have in the tournament.
    std::stable_sort(districts.begin(), districts.end(), [](const TDistrict* a, const TDistrict* b) {
        return QString::compare(a->FName, b->FName, Qt::CaseInsensitive) < 0;
    });
    for (TDistrict* district : districts)
        cbDistrict->addItem(PlayersImage(KImageDistrict), district->FName, QVariant::fromValue<void*>(district));
}

// Makes club the one that all later commands work on. With a null club the districts are still
// filled, but the other fields keep their content and Store returns false.
void TfrmClubProperties::SetClub(TClub* club)
{
    Club = club;
    FillDistricts();
    if (!club)
        return;
    edtName->setText(club->FName);
    edtAbbreviation->setText(club->FAbbreviation);
    edtClubID->setText(club->FClubID);
    // The districts must be filled by now, as the entry is found by its pointer. A district that
    // is not in the list gives -1, and max(0, -1) = 0 selects "<None>".
    cbDistrict->setCurrentIndex(std::max(0, cbDistrict->findData(QVariant::fromValue<void*>(club->FDistrict))));
    edtContact->setText(club->FContact);
    edtAddress->setText(club->FAddress);
    edtAddress2->setText(club->FAddress2);
    edtAddress3->setText(club->FAddress3);
    edtPostalCode->setText(club->FPostalCode);
    edtCity->setText(club->FCity);
    edtState->setText(club->FState);
    edtPhone->setText(club->FPhone);
    edtFax->setText(club->FFax);
    edtEmail->setText(club->FEmail);
    edtWebsite->setText(club->FWebsite);
    ClubMemo->setPlainText(club->FMemo);
    FillPayments();
    ShowFeeSummary();
}

// Returns true only after the club has been saved. The name is tested before the first assignment,
// so a refused entry leaves the whole record as it was. A name of blanks counts as empty.
bool TfrmClubProperties::Store()
{
    if (!Club)
        return false;
    if (Trim(edtName->text()).isEmpty()) {
        MessageDlg(QStringLiteral("Please enter a name for this club."), TMsgDlgType::mtError, mbOK);
        // The General page comes to the front first, since an edit on a hidden page could not take
        // the focus.
        PageControl1->setCurrentWidget(tsGeneral);
        edtName->setFocus();
        return false;
    }
    // Name and abbreviation lose surrounding blanks; the other texts are stored exactly as typed.
    Club->FName = Trim(edtName->text());
    Club->FAbbreviation = Trim(edtAbbreviation->text());
    Club->FClubID = edtClubID->text();
    // The pointer was stored as void* from a TDistrict*, so the cast back must name that same
    // type. "<None>" yields null and takes the district away.
    Club->SetDistrict(static_cast<TDistrict*>(cbDistrict->currentData().value<void*>()));
    Club->FContact = edtContact->text();
    Club->FAddress = edtAddress->text();
    Club->FAddress2 = edtAddress2->text();
    Club->FAddress3 = edtAddress3->text();
    Club->FPostalCode = edtPostalCode->text();
    Club->FCity = edtCity->text();
    Club->FState = edtState->text();
    Club->FPhone = edtPhone->text();
    Club->FFax = edtFax->text();
    Club->FEmail = edtEmail->text();
    Club->FWebsite = edtWebsite->text();
    Club->FMemo = ClubMemo->toPlainText();
    Club->Save();
    return true;
}

// Rebuilds the rows from the club's payments. Existing rows are deleted, so callers must hold on
// to a payment, not to a row, if they want to select it again.
void TfrmClubProperties::FillPayments()
{
    lvPayments->clear();
    if (!Club)
        return;
    for (int i = 0; i < Club->FPayments->Count(); ++i) {
        TPayment* payment = Club->FPayments->GetPayment(i);
        auto* item = new TListItem(lvPayments);
        // Ties the row to its payment, which is how EditPayment and DeletePayment learn what is
        // selected.
        item->SetRecord(payment);
        item->setIcon(0, PlayersImage(KImagePayment));
        item->setText(1, DateTimeToDisplayText(payment->FPaymentDate));
        item->setText(2, PaymentMethodName(payment->FPaymentType));
        item->setText(3, CurrencyToText(payment->FAmount));
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Reads the three amounts afresh from the club, so it has to run after every change to a payment.
void TfrmClubProperties::ShowFeeSummary()
{
    if (!Club)
        return;
    lblEntryFee->setText(CurrencyToText(Club->TotalFee()));
    lblBalanceDue->setText(CurrencyToText(Club->AmountDue()));
    lblPaid->setText(CurrencyToText(Club->FPayments->Total()));
}

// The payment is a real record of the tournament before its dialog opens, because the dialog edits
// an existing record; a cancelled dialog therefore has to delete it again.
void TfrmClubProperties::AddPayment()
{
    if (!Club || !::Tournament)
        return;
    TPayment* payment = ::Tournament->Payments->Add();
    payment->SetClub(Club);
    payment->FPaymentDate = Now();
    // Proposes the club's outstanding amount, so that paying everything needs no typing.
    payment->FAmount = Club->AmountDue();
    payment->FPaymentType = pmCash;
    TfrmPaymentProperties form(this);
    form.SetPayment(payment);
    if (form.exec() != QDialog::Accepted) {
        payment->Delete();
        // Marks the record as gone, so that it is not selected after the refill.
        payment = nullptr;
    }
    FillPayments();
    if (payment)
        SelectRecord(lvPayments, payment);
    ShowFeeSummary();
}

// Refreshes the list and totals whatever the dialog returned. The refill loses the selection, so
// the payment is selected again by its record.
void TfrmClubProperties::EditPayment()
{
    TPayment* payment = SelectedRecord<TPayment>(lvPayments);
    if (!payment)
        return;
    TfrmPaymentProperties form(this);
    form.SetPayment(payment);
    form.exec();
    FillPayments();
    ShowFeeSummary();
    SelectRecord(lvPayments, payment);
}

// Does nothing without a selection, and any answer but Yes keeps the payment.
void TfrmClubProperties::DeletePayment()
{
    TPayment* payment = SelectedRecord<TPayment>(lvPayments);
    if (!payment)
        return;
    if (MessageDlg(QStringLiteral("Are you sure you want to delete this payment?"), TMsgDlgType::mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    // The row goes before the record, so no row is left pointing to a deleted payment.
    delete lvPayments->selectedItems().first();
    payment->Delete();
    // Once a row is deleted, the current row can be one that is not selected. Selecting it lets
    // the next Edit or Delete find a record; after the last payment there is no current row.
    if (QTreeWidgetItem* focused = lvPayments->currentItem())
        focused->setSelected(true);
    ShowFeeSummary();
}
