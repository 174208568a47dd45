/*
 * Edits one payment: the constructor builds the fields, SetPayment copies a record into them, and
 * Store checks them and writes them back. The list of methods depends on the tournament's
 * organisation and is filled again for each payment, since a payment that can only be viewed adds
 * a method of its own. Each entry of the list carries the method's number as its data, and that
 * number, not the position, is what gets looked up and stored.
 */
#include "players/PaymentProperties.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/Organizations.h"
#include "model/finance/Finance.h"
#include "model/players/Clubs.h"
#include "model/players/Players.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

// The tests append in turn, so their order is the order on screen. They are independent of each
// other: an organisation that meets several gets the methods of each, and one that meets none gets
// 1, 6, 3, 4. pmOnline and pmIncassoClieop are never offered; SetPayment relies on that when it
// adds them itself.
std::vector<int> OfferedPaymentMethods(int organization)
{
    std::vector<int> methods{pmCash, pmPaypal};
    if (organization == KOrganizationTennisAustralia)
        methods.insert(methods.end(), {pmActive, pmStripe});
    if (organization == KOrganizationLTA)
        methods.insert(methods.end(), {pmStripe, pmAdmin});
    if (organization == 26)
        methods.push_back(pmNuPay);
    if (organization == 69)
        methods.push_back(pmGMO);
    if (organization == 84)
        methods.push_back(pmMTC);
    if (organization == 99)
        methods.push_back(pmPayEx);
    methods.push_back(pmCreditCard);
    if ((organization >= 1 && organization <= 4) || organization == KOrganizationKNLTB)
        methods.insert(methods.end(), {pmIDeal, pmIDeal2});
    methods.push_back(pmBank);
    if (organization == KOrganizationLTA)
        methods.push_back(pmCheque);
    return methods;
}

TfrmPaymentProperties::TfrmPaymentProperties(QWidget* parent)
    : TPlayersPropertiesForm(parent, QStringLiteral("Payment Properties"))
{
    setObjectName(QStringLiteral("frmPaymentProperties"));
    setProperty("HelpContext", 6006);
    lblPayer = new QLabel(tsGeneral);
    lblPayer->setObjectName(QStringLiteral("lblPayer"));
    QFont bold = lblPayer->font();
    bold.setBold(true);
    lblPayer->setFont(bold);
    AddRow(tsGeneral, QString(), lblPayer);

    edtAmount = new QLineEdit(tsGeneral);
    edtAmount->setObjectName(QStringLiteral("edtAmount"));
    edtAmount->setAlignment(Qt::AlignRight);
    AddRow(tsGeneral, QStringLiteral("Amount:"), edtAmount);

    cbPaymentType = new QComboBox(tsGeneral);
    cbPaymentType->setObjectName(QStringLiteral("cbPaymentType"));
    AddRow(tsGeneral, QStringLiteral("Type:"), cbPaymentType);

    auto* when = new QWidget(tsGeneral);
    auto* whenLayout = new QHBoxLayout(when);
    whenLayout->setContentsMargins(0, 0, 0, 0);
    dtPaymentDate = new QDateEdit(when);
    dtPaymentDate->setObjectName(QStringLiteral("dtPaymentDate"));
    dtPaymentDate->setCalendarPopup(true);
    dtPaymentTime = new QTimeEdit(when);
    dtPaymentTime->setObjectName(QStringLiteral("dtPaymentTime"));
    dtPaymentTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    btnNow = new QPushButton(QStringLiteral("Now"), when);
    btnNow->setObjectName(QStringLiteral("btnNow"));
    btnNow->setAutoDefault(false);
    whenLayout->addWidget(dtPaymentDate, 1);
    whenLayout->addWidget(dtPaymentTime, 1);
    whenLayout->addWidget(btnNow);
    AddRow(tsGeneral, QStringLiteral("Date:"), when);

    edtCode = new QLineEdit(tsGeneral);
    edtCode->setObjectName(QStringLiteral("edtCode"));
    AddRow(tsGeneral, QStringLiteral("Code:"), edtCode);
    edtAccount = new QLineEdit(tsGeneral);
    edtAccount->setObjectName(QStringLiteral("edtAccount"));
    AddRow(tsGeneral, QStringLiteral("Account:"), edtAccount);
    edtAccountName = new QLineEdit(tsGeneral);
    edtAccountName->setObjectName(QStringLiteral("edtAccountName"));
    AddRow(tsGeneral, QStringLiteral("Name:"), edtAccountName);

    // The clock is read once for both fields. Two readings around midnight could join the old date
    // to the new time.
    connect(btnNow, &QPushButton::clicked, this, [this] {
        const TDateTime now = Now();
        dtPaymentDate->setDate(DateTimeToQDate(now));
        dtPaymentTime->setTime(DateTimeToQTime(now));
    });
    FillMethods();
    resize(380, 300);
}

void TfrmPaymentProperties::FillMethods()
{
    cbPaymentType->clear();
    for (int method : OfferedPaymentMethods(TournamentOrganization()))
        cbPaymentType->addItem(PaymentMethodName(method), method);
    // A combo box selects the first item added to it when it was empty. Clearing that makes the
    // user choose a method, as Store refuses an index below 0.
    cbPaymentType->setCurrentIndex(-1);
}

void TfrmPaymentProperties::SetReadOnly(bool readOnly)
{
    // Disabling a field only stops the user: Store still reads all of them, so they must hold the
    // values of the payment even when it can only be viewed.
    FReadOnly = readOnly;
    // Only the time of day of a payment made elsewhere may be corrected; "Now" would change its date.
    for (QWidget* field : std::initializer_list<QWidget*>{cbPaymentType, dtPaymentDate, btnNow, edtAmount, edtCode,
                                                          edtAccount, edtAccountName})
        field->setEnabled(!readOnly);
}

void TfrmPaymentProperties::SetPayment(TPayment* aPayment)
{
    Payment = aPayment;
    // Refilling drops the extra method that an earlier payment may have added, and the next call
    // lifts the lock it may have left.
    FillMethods();
    SetReadOnly(false);
    if (!Payment)
        return;
    // The club is named only when no player is set; a payment with both shows the player.
    if (Payment->FClub && !Payment->FPlayer)
        lblPayer->setText(Payment->FClub->FName);
    else
        lblPayer->setText(Payment->FPlayer ? Payment->FPlayer->FormatName() : QString());
    edtAmount->setText(AmountToText(Payment->FAmount));
    edtCode->setText(Payment->FCode);
    // The offered list lacks these two methods. Without the added entry the search below would
    // find nothing, and Store would refuse the payment for want of a type.
    if (Payment->FPaymentType == pmOnline || Payment->FPaymentType == pmIncassoClieop) {
        cbPaymentType->addItem(PaymentMethodName(Payment->FPaymentType), Payment->FPaymentType);
        SetReadOnly(true);
    }
    // findData gives -1 for a method that is not in the list, which leaves the type empty until
    // the user picks one.
    cbPaymentType->setCurrentIndex(cbPaymentType->findData(Payment->FPaymentType));
    dtPaymentDate->setDate(DateTimeToQDate(Payment->FPaymentDate));
    dtPaymentTime->setTime(DateTimeToQTime(Payment->FPaymentDate));
    edtAccount->setText(Payment->FPayerID);
    edtAccountName->setText(Payment->FPayerName);
}

bool TfrmPaymentProperties::Store()
{
    if (!Payment)
        return false;
    // Both checks come before the first assignment, so a refusal leaves the record untouched; the
    // focus moves to the field at fault.
    if (cbPaymentType->currentIndex() < 0) {
        MessageDlg(QStringLiteral("Please select a payment type"), TMsgDlgType::mtError, mbOK);
        cbPaymentType->setFocus();
        return false;
    }
    Currency amount;
    // Zero is refused in the same way as text that is not an amount.
    if (!TryStrToCurr(edtAmount->text(), amount, FormatSettings()) || amount.IsZero()) {
        MessageDlg(QStringLiteral("Invalid amount entered"), TMsgDlgType::mtError, mbOK);
        edtAmount->setFocus();
        return false;
    }
    Payment->FAmount = amount;
    Payment->FPaymentType = cbPaymentType->currentData().toInt();
    // A TDateTime counts days, with the time of day as the fraction, so date and time can be
    // added: 18:00 adds 0.75 to the whole day.
    Payment->FPaymentDate = QDateToDateTime(dtPaymentDate->date()) + QTimeToDateTime(dtPaymentTime->time());
    Payment->FCode = edtCode->text();
    Payment->FPayerID = edtAccount->text();
    Payment->FPayerName = edtAccountName->text();
    Payment->Save();
    return true;
}
