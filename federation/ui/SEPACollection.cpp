/*
 * Base of the collection dialogs: it builds the shared form, selects the players to collect from
 * and records the collected amounts as payments. A derived dialog adds its own fields and
 * implements btnSaveClick, which is expected to run its checks, build the bytes of the bank file
 * and pass them to WriteAndRecord together with the debits. The payment type given to the
 * constructor links recording and reset: payments are stored under it and later found by it. Each
 * rebuild of the player list also refreshes the information line.
 */
#include "federation/ui/SEPACollection.h"

#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QVBoxLayout>

TCollectionForm::TCollectionForm(QWidget* parent, int paymentType, int daysAhead)
    : QDialog(parent), FPaymentType(paymentType)
{
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);

    auto* page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("tsGeneral"));
    PageControl1->addTab(page, QStringLiteral("Algemeen"));
    auto* pageLayout = new QVBoxLayout(page);
    FAccountFields = new QFormLayout;
    pageLayout->addLayout(FAccountFields);

    auto* batch = new QGroupBox(QStringLiteral("Batch"), page);
    batch->setObjectName(QStringLiteral("gbBatch"));
    FBatchFields = new QFormLayout(batch);
    edtBatchName = new QLineEdit(batch);
    edtBatchName->setObjectName(QStringLiteral("edtBatchName"));
    // Set before the text, so that the proposed name is cut as well: a tournament name of 40
    // characters leaves its first 32 in the field.
    edtBatchName->setMaxLength(32);
    edtBatchName->setText(TournamentName());
    FBatchFields->addRow(QStringLiteral("Naam:"), edtBatchName);
    dtpProcessingDate = new QDateEdit(batch);
    dtpProcessingDate->setObjectName(QStringLiteral("dtpProcessingDate"));
    dtpProcessingDate->setCalendarPopup(true);
    // Only the day is kept. With daysAhead 5, a dialog opened on the 10th proposes the 15th,
    // whatever the hour.
    dtpProcessingDate->setDate(DateTimeToQDate(IncDay(Now(), daysAhead)));
    FBatchFields->addRow(QStringLiteral("Verwerkingsdatum:"), dtpProcessingDate);
    pageLayout->addWidget(batch);

    lblInfo = new QLabel(page);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    pageLayout->addWidget(lblInfo);
    pageLayout->addStretch();

    auto* buttons = new QHBoxLayout;
    btnReset = new QPushButton(QStringLiteral("Reset Betaling"), this);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    btnSave = new QPushButton(QStringLiteral("Opslaan"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnClose = new QPushButton(QStringLiteral("Sluiten"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Enter makes the file; the reset, which deletes payments, is never the default.
    btnReset->setAutoDefault(false);
    btnSave->setDefault(true);
    buttons->addWidget(btnReset);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);

    connect(btnReset, &QPushButton::clicked, this, [this] { btnResetClick(); });
    // btnSaveClick is pure virtual here; the lambda calls it at the click, when the derived dialog
    // is fully built.
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    PageControl1->setCurrentIndex(0);
    // Has to stay last: it writes to lblInfo through UpdateInfo, so the label must exist by now.
    BuildPlayerList();
}

// Empty when no tournament is open; the batch name then starts empty too, and CheckBatch refuses
// it until something is typed.
QString TCollectionForm::TournamentName()
{
    const TTournament* t = ::Tournament;
    return t && t->TournamentInformation ? t->TournamentInformation->FTournamentName : QString();
}

// Starts from an empty list, so a second call adds nobody twice. The account only has to be filled
// in here; whether it is a valid number is for the derived dialog to test.
void TCollectionForm::BuildPlayerList()
{
    PlayerList.Clear();
    if (const TTournament* t = ::Tournament)
        for (TPlayer* player : *t->Players)
            if (player->AmountDue() > Currency() && !player->FBankAccount.isEmpty() &&
                !player->FBankAccountName.isEmpty())
                PlayerList.Add(player);
    UpdateInfo();
}

void TCollectionForm::UpdateInfo()
{
    // Counted over all players, since PlayerList lacks those without bank details. If 12 players
    // owe and 9 of them gave both account and holder, the line shows 12 and 9.
    int owing = 0;
    if (const TTournament* t = ::Tournament)
        for (const TPlayer* player : *t->Players)
            if (player->AmountDue() > Currency())
                ++owing;
    lblInfo->setText(QStringLiteral("%1 spelers hebben nog niet betaald, daarvan hebben %2 spelers bankgegevens "
                                    "ingevuld.")
                         .arg(owing)
                         .arg(PlayerList.Count()));
}

void TCollectionForm::Refuse(const QString& message, QWidget* field)
{
    ShowError(message);
    if (field)
        field->setFocus();
}

// Stops at the first refusal. On the 15th at 14:00, picking the 15th means the 15th at 0:00, which
// is not later than now and is refused; the 16th passes.
bool TCollectionForm::CheckBatch()
{
    if (edtBatchName->text().trimmed().isEmpty()) {
        Refuse(QStringLiteral("Er is geen batch naam opgegeven."), edtBatchName);
        return false;
    }
    // The picker holds a whole day, so today is refused at any hour: the bank needs time to collect.
    if (QDateToDateTime(dtpProcessingDate->date()) <= Now()) {
        Refuse(QStringLiteral("De verwerkingsdatum moet in de toekomst liggen."), dtpProcessingDate);
        return false;
    }
    return true;
}

bool TCollectionForm::AskMarkAsPaid()
{
    return AskYesNo(QStringLiteral("Wilt u bij de spelers meteen het inschrijfgeld als betaald markeren?"));
}

void TCollectionForm::WriteAndRecord(const QString& fileName, const QByteArray& bytes, const TCollected& collected,
                                     bool record, const QStringList& leftOut)
{
    QSaveFile file(fileName);
    // The tests run in this order and stop at the first failure. Until commit succeeds nothing
    // stands under the chosen name, and a file that was already there keeps its content.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        ShowError(QStringLiteral("Het bestand kon niet worden opgeslagen: %1")
                      .arg(fileName + QStringLiteral(" (") + file.errorString() + QLatin1Char(')')));
        return;
    }
    if (record)
        if (TTournament* t = ::Tournament)
            for (const auto& [player, amount] : collected) {
                // The amount comes from the list made along with the file, not from a new
                // AmountDue, so payment and debit cannot differ.
                TPayment* payment = t->Payments->Add();
                payment->SetPlayer(player);
                payment->FPaymentDate = Now();
                payment->FAmount = amount;
                payment->FPaymentType = FPaymentType;
                payment->Save();
            }
    // Told whether or not payments were recorded, because these players are missing from the file
    // either way.
    if (!leftOut.isEmpty()) {
        QString list;
        for (const QString& name : leftOut)
            list += name + QStringLiteral("\r\n");
        ShowInformation(
            QStringLiteral(
                "De volgende spelers hebben geen geldig rekeningnummer en zijn niet opgenomen in het bestand:\r") +
            list);
    }
}

void TCollectionForm::btnResetClick()
{
    if (!AskYesNo(QStringLiteral("LET OP!\rU gaat nu bij alle spelers de incasso-betalingen verwijderen.\rWeet u zeker "
                                 "dat u dit wilt doen?")))
        return;
    if (TTournament* t = ::Tournament)
        for (TPlayer* player : *t->Players) {
            // The matching payments are gathered first and deleted afterwards, so that FPayments
            // is not changed while it is being walked.
            std::vector<TPayment*> collections;
            for (TPayment* payment : *player->FPayments)
                if (payment->FPaymentType == FPaymentType)
                    collections.push_back(payment);
            for (TPayment* payment : collections)
                payment->Delete();
        }
    // Players whose collection was removed may owe again, so the list and the counts are made
    // anew.
    BuildPlayerList();
}
