/*
 * Lets the organiser enter the collecting account and writes a SEPA direct debit file for the
 * players who still owe. The account fields, bank and status are loaded from the settings when the
 * dialog is built and stored again when it is destroyed. Saving runs all checks first, then asks
 * for a file name and whether to mark the players as paid, adds one debit per player with a valid
 * IBAN, and leaves writing and recording to the base class.
 */
#include "federation/ui/SEPAProperties.h"

#include "database/DatamodSettings.h"
#include "federation/OrvaneSEPA.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <algorithm>

namespace {
// Given to the base class, which records payments under this number and finds them by it on a
// reset. With another value, payments already stored as 12 would no longer be removed.
constexpr int KPaymentIncassoSEPA = 12; // "Incasso SEPA"

// Account and bank codes are written in capitals whatever is typed.
QLineEdit* UpperCaseEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // setText emits textChanged again, but the second call finds the text already in capitals and
    // stops. It also moves the cursor to the end, hence the restored position: without it, typing
    // in the middle of a code would jump.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int cursor = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(cursor);
        }
    });
    return edit;
}

// A stored index outside the list leaves the box without a selection.
void SelectStored(QComboBox* box, int index)
{
    // With four items, 0 to 3 are selected as stored; 4 or -1 gives -1.
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

QString Stamp(TDateTime value)
{
    // Minutes are nn because mm is the month; a time of 14:30:05 ends the stamp with 143005.
    return FormatDateTime(QStringLiteral("yyyymmddhhnnss"), value);
}
} // namespace

TfrmSEPAProperties::TfrmSEPAProperties(QWidget* parent) : TCollectionForm(parent, KPaymentIncassoSEPA, 5)
{
    setObjectName(QStringLiteral("frmSEPAProperties"));
    setWindowTitle(QStringLiteral("SEPA Incasso"));
    QWidget* page = PageControl1->widget(0);

    cbBank = new QComboBox(page);
    cbBank->setObjectName(QStringLiteral("cbBank"));
    // The order matters: the index is stored as the setting "Bank" and cast to TBankType when
    // saving. An item put in between would shift both.
    cbBank->addItems({QStringLiteral("Overig"), QStringLiteral("ABN AMRO"), QStringLiteral("Van Lanschot"),
                      QStringLiteral("Regiobank")});
    AccountFields()->addRow(QStringLiteral("Bank:"), cbBank);
    edtAccountName = new QLineEdit(page);
    edtAccountName->setObjectName(QStringLiteral("edtAccountName"));
    AccountFields()->addRow(QStringLiteral("Rekeninghouder:"), edtAccountName);
    edtAccountIBAN = UpperCaseEdit(page, "edtAccountIBAN");
    AccountFields()->addRow(QStringLiteral("IBAN Rekening nr:"), edtAccountIBAN);
    edtAccountBIC = UpperCaseEdit(page, "edtAccountBIC");
    AccountFields()->addRow(QStringLiteral("BIC Rekening nr:"), edtAccountBIC);
    edtIncassantID = UpperCaseEdit(page, "edtIncassantID");
    AccountFields()->addRow(QStringLiteral("Incassant ID:"), edtIncassantID);

    cbStatus = new QComboBox(page);
    cbStatus->setObjectName(QStringLiteral("cbStatus"));
    // Here too the index is what counts: it is stored as "SepaType" and cast to TSEPASequenceType.
    cbStatus->addItems({QStringLiteral("Eenmalig (OOFF)"), QStringLiteral("Doorlopend (eerste - FRST)"),
                        QStringLiteral("Doorlopend (vervolg - RCUR)")});
    BatchFields()->addRow(QStringLiteral("Status:"), cbStatus);

    // Read only after the items are added, since SelectStored compares the index with the number
    // of items.
    SelectStored(cbBank, ReadSettingInteger(QStringLiteral("Bank"), 0));
    edtAccountName->setText(ReadSettingString(QStringLiteral("AccountName"), QString()));
    edtAccountIBAN->setText(ReadSettingString(QStringLiteral("AccountIBAN"), QString()));
    edtAccountBIC->setText(ReadSettingString(QStringLiteral("AccountBIC"), QString()));
    edtIncassantID->setText(ReadSettingString(QStringLiteral("IncassantID"), QString()));
    SelectStored(cbStatus, ReadSettingInteger(QStringLiteral("SepaType"), 0));
}

// The settings are stored however the dialog was closed, also without a file being made. The
// fields can still be read here, because Qt deletes child widgets later, in the base class
// destructor.
TfrmSEPAProperties::~TfrmSEPAProperties()
{
    // A destructor must not throw: a file closed meanwhile only loses these settings.
    try {
        // A box without a selection stores -1, which SelectStored turns into no selection again
        // next time. If one write throws, the ones after it are skipped.
        WriteSettingInteger(QStringLiteral("Bank"), cbBank->currentIndex());
        WriteSettingString(QStringLiteral("AccountName"), edtAccountName->text());
        WriteSettingString(QStringLiteral("AccountIBAN"), edtAccountIBAN->text());
        WriteSettingString(QStringLiteral("AccountBIC"), edtAccountBIC->text());
        WriteSettingString(QStringLiteral("IncassantID"), edtIncassantID->text());
        WriteSettingInteger(QStringLiteral("SepaType"), cbStatus->currentIndex());
    } catch (const Exception&) {
    }
}

void TfrmSEPAProperties::Execute(QWidget* parent)
{
    TfrmSEPAProperties dialog(parent);
    dialog.exec();
}

// Checks from the players down to the batch and stops at the first problem, so the user gets one
// message at a time, with the focus on the field concerned where there is one.
bool TfrmSEPAProperties::CheckAccounts()
{
    if (PlayerList.Count() == 0) {
        Refuse(QStringLiteral("Er zijn geen spelers met bankgegevens, of niemand hoeft nog te betalen."));
        return false;
    }
    // PlayerList may be older than the latest payments, and its accounts were only tested for
    // being filled in. This applies the same two tests as the loop in btnSaveClick, so a file
    // always gets at least one debit.
    bool anyDebit = false;
    for (const TPlayer* player : PlayerList)
        anyDebit = anyDebit || (player->AmountDue() > Currency() && IsValidIBAN(player->FBankAccount));
    if (!anyDebit) {
        Refuse(QStringLiteral("Er zijn geen spelers met bankgegevens die een betaling moeten doen."));
        return false;
    }
    if (edtAccountName->text().trimmed().isEmpty()) {
        Refuse(QStringLiteral("Er is geen bedrijfsnaam opgegeven."), edtAccountName);
        return false;
    }
    const QString iban = edtAccountIBAN->text().trimmed();
    if (iban.isEmpty() || !IsValidIBAN(iban)) {
        Refuse(QStringLiteral("Er is geen geldig IBAN rekeningnummer opgegeven."), edtAccountIBAN);
        return false;
    }
    if (edtAccountBIC->text().trimmed().isEmpty()) {
        Refuse(QStringLiteral("Er is geen BIC code opgegeven."), edtAccountBIC);
        return false;
    }
    if (!IsValidBIC(edtAccountBIC->text())) {
        Refuse(QStringLiteral("Er is geen geldige BIC code opgegeven."), edtAccountBIC);
        return false;
    }
    if (edtIncassantID->text().trimmed().isEmpty()) {
        Refuse(
            QStringLiteral("Er is geen incassant-ID opgegeven.\r\nUw incassant-ID staat vermeld in uw incasso-contract "
                           "met de bank "),
            edtIncassantID);
        return false;
    }
    if (!IsValidCreditorID(edtIncassantID->text())) {
        Refuse(QStringLiteral("Er is geen geldig incassant-ID opgegeven."), edtIncassantID);
        return false;
    }
    return CheckBatch();
}

void TfrmSEPAProperties::btnSaveClick()
{
    if (!CheckAccounts())
        return;
    const QString fileName = SaveFileNameWithExtension(
        this, windowTitle(), QStringLiteral("SEPA ") + FormatDateTime(QStringLiteral("yyyymmdd"), Now()),
        QStringLiteral("SEPA bestanden (*.XML)"), QStringLiteral(".XML"));
    // An empty name ends the command before anything is built or recorded.
    if (fileName.isEmpty())
        return;

    TOrvaneSepa sepa;
    // Without a selection the index is -1, which becomes 0, the first item.
    sepa.Bank = TBankType(std::max(0, cbBank->currentIndex()));
    // Here a missing selection falls back to seqtypeRecurring, not to the first item as for the
    // bank.
    sepa.SequenceType = TSEPASequenceType(cbStatus->currentIndex() < 0 ? seqtypeRecurring : cbStatus->currentIndex());
    sepa.MyAccountName = edtAccountName->text();
    sepa.MyIBAN = edtAccountIBAN->text().trimmed();
    sepa.MyBIC = edtAccountBIC->text().trimmed();
    sepa.IncassantID = edtIncassantID->text();
    sepa.ProcessingDate = QDateToDateTime(dtpProcessingDate->date());
    sepa.BatchName = edtBatchName->text();
    // The calls on sepa keep a fixed order: fields filled, start, header, debits, FinalizeIncasso,
    // and only then AsBytes.
    sepa.InitIncassoXML();
    sepa.AddIncassoHeader();

    // Only the answer is taken here; payments are made in WriteAndRecord after the file is
    // written. "No" still produces the file.
    const bool record = AskMarkAsPaid();
    const QString uniCode = ReadSettingString(QStringLiteral("UniCode"), QString());
    const QString tournament = TournamentName();
    TCollected collected;
    QStringList leftOut;
    for (TPlayer* player : PlayerList) {
        // Read once, so that the file and the recorded payment get the same amount.
        const Currency due = player->AmountDue();
        if (due <= Currency())
            continue;
        // Left out of the file and of the payments alike; the name is shown to the user at the
        // end.
        if (!IsValidIBAN(player->FBankAccount)) {
            leftOut << QStringLiteral("-") + player->FLName();
            continue;
        }
        const QString id = QString::number(player->ID());
        // For player 17 and a UniCode of AB the first reference is M17-AB, the same in every file
        // as long as that setting stays. The one starting with P17- ends in the current time, so
        // it differs between files made at different seconds.
        sepa.AddIncasso(player->FBankAccountName, player->FBankAccount, due,
                        QStringLiteral("M") + id + QStringLiteral("-") + uniCode,
                        id + player->InitialName() + QStringLiteral(" ") + tournament,
                        QStringLiteral("P") + id + QStringLiteral("-") + Stamp(Now()), player->FEntryDate);
        collected.emplace_back(player, due);
    }
    sepa.FinalizeIncasso();
    WriteAndRecord(fileName, sepa.AsBytes(), collected, record, leftOut);
}
