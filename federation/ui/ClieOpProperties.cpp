/*
 * Collects the entry fees still owed into a ClieOp file and hands the result over to be written
 * and recorded. Saving runs in a fixed order: CheckAccounts refuses incomplete input, the user
 * picks a file and says whether the fees are to be marked as paid, then header, collections and
 * footer are built and passed to WriteAndRecord. The player list, the batch fields and the writing
 * come from the base form. The company name and account are read from the settings on opening and
 * written back by the destructor.
 */
#include "federation/ui/ClieOpProperties.h"

#include "database/DatamodSettings.h"
#include "federation/OrvaneClieOp.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>

namespace {
constexpr int KPaymentIncassoClieop = 5; // "Incasso CLIEOP (oud)"

// Why the organiser's own account cannot go into the file's ten-digit account fields, checked as the
// players' accounts are; empty when it can. A sign would be written into the digits, and a longer number
// would be cut to another account.
QString OwnAccountFault(const QString& account)
{
    const QString text = account.trimmed();
    // The tests run from digits to length to checksum and the first fault is returned. 123.456.789
    // is refused here for its dots, although its nine digits would have the right length.
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QStringLiteral("een rekeningnummer bestaat alleen uit cijfers.");
    // Eight digits fit neither kind, being one too many for giro and one too few for a bank. An
    // empty text is not caught by this test; CheckAccounts refuses it beforehand.
    if (text.size() == 8 || text.size() > 10)
        return QStringLiteral("een rekeningnummer heeft 1 tot 7 cijfers (giro) of 9 of 10 cijfers (bank).");
    if (!IsValidBankAccount(text))
        return QStringLiteral("het rekeningnummer voldoet niet aan de elfproef.");
    return QString();
}
} // namespace

TfrmClieOpProperties::TfrmClieOpProperties(QWidget* parent) : TCollectionForm(parent, KPaymentIncassoClieop, 1)
{
    setObjectName(QStringLiteral("frmClieOpProperties"));
    setWindowTitle(QStringLiteral("ClieOp"));
    QWidget* page = PageControl1->widget(0);

    edtCompanyName = new QLineEdit(page);
    edtCompanyName->setObjectName(QStringLiteral("edtCompanyName"));
    AccountFields()->addRow(QStringLiteral("Bedrijfsnaam:"), edtCompanyName);
    edtAccount = new QLineEdit(page);
    edtAccount->setObjectName(QStringLiteral("edtAccount"));
    AccountFields()->addRow(QStringLiteral("Rekening nr.:"), edtAccount);

    edtCompanyName->setText(ReadSettingString(QStringLiteral("AccountName"), QString()));
    edtAccount->setText(ReadSettingString(QStringLiteral("Account"), QString()));
}

TfrmClieOpProperties::~TfrmClieOpProperties()
{
    // A destructor must not throw: a file closed meanwhile only loses these settings.
    try {
        WriteSettingString(QStringLiteral("AccountName"), edtCompanyName->text());
        WriteSettingString(QStringLiteral("Account"), edtAccount->text());
    } catch (const Exception&) {
    }
}

void TfrmClieOpProperties::Execute(QWidget* parent)
{
    // The dialog lives on the stack, so its destructor stores the settings as soon as Execute
    // returns, after Cancel as well.
    TfrmClieOpProperties dialog(parent);
    dialog.exec();
}

bool TfrmClieOpProperties::CheckAccounts()
{
    if (PlayerList.Count() == 0) {
        Refuse(QStringLiteral("Er zijn geen spelers met bankgegevens, of niemand hoeft nog te betalen."));
        return false;
    }
    bool anyDebit = false;
    for (const TPlayer* player : PlayerList) {
        int64_t account = 0;
        // These are the conditions under which btnSaveClick writes a collection, so the two must
        // be changed together; otherwise a file could be made without a single collection in it.
        anyDebit = anyDebit || (ClieOpAccountNumber(player->FBankAccount, account) &&
                                player->AmountDue() > Currency() && IsValidBankAccount(player->FBankAccount));
    }
    if (!anyDebit) {
        Refuse(QStringLiteral("Er zijn geen spelers met bankgegevens die een betaling moeten doen."));
        return false;
    }
    if (edtCompanyName->text().trimmed().isEmpty()) {
        Refuse(QStringLiteral("Er is geen bedrijfsnaam opgegeven."), edtCompanyName);
        return false;
    }
    // The number is needed here just as an output for the parse; btnSaveClick parses the text
    // again for the file.
    int64_t own = 0;
    if (edtAccount->text().trimmed().isEmpty()) {
        Refuse(QStringLiteral("Er is geen rekeningnummer opgegeven."), edtAccount);
        return false;
    }
    if (!ClieOpAccountNumber(edtAccount->text(), own)) {
        Refuse(QStringLiteral("Er is geen geldig rekeningnummer opgegeven."), edtAccount);
        return false;
    }
    // A text that parses as a number can still have the wrong length or checksum, so this second
    // check names the exact reason.
    if (const QString fault = OwnAccountFault(edtAccount->text()); !fault.isEmpty()) {
        Refuse(QStringLiteral("Er is geen geldig rekeningnummer opgegeven: ") + fault, edtAccount);
        return false;
    }
    return CheckBatch();
}

void TfrmClieOpProperties::btnSaveClick()
{
    if (!CheckAccounts())
        return;
    const QString fileName =
        SaveFileNameWithExtension(this, windowTitle(), QStringLiteral("Clieop03"),
                                  QStringLiteral("ClieOp bestanden (*.cli)"), QStringLiteral(".cli"));
    if (fileName.isEmpty())
        return;
    // The answer is obtained before the file is built, because WriteAndRecord takes the file and
    // the recording in one call.
    const bool record = AskMarkAsPaid();

    TClieOp clieop;
    clieop.ProcessingDate = QDateToDateTime(dtpProcessingDate->date());
    // The result can be ignored because CheckAccounts has already parsed this same text.
    ClieOpAccountNumber(edtAccount->text(), clieop.MyAccount);
    clieop.CompanyName = edtCompanyName->text();
    clieop.GeneralDescription = edtBatchName->text();
    clieop.MakeClieOpHeader();

    const QString tournament = TournamentName();
    TCollected collected;
    QStringList leftOut;
    for (TPlayer* player : PlayerList) {
        int64_t account = 0;
        const Currency due = player->AmountDue();
        // An account that is no number is no national account at all: such players are left out unlisted.
        if (!ClieOpAccountNumber(player->FBankAccount, account) || due <= Currency())
            continue;
        // The amount was tested above, so a player who owes nothing is not listed for a bad
        // account. Players who get here do owe money, and their names are reported as left out.
        if (!IsValidBankAccount(player->FBankAccount)) {
            leftOut << QStringLiteral("-") + player->FLName();
            continue;
        }
        // The third text joins the member ID, the letter P and the player's ID: member ID 123 and
        // ID 45 give 123P45.
        clieop.AddIncasso(player->FBankAccountName, due, account, player->FCity,
                          player->FMemberID + QStringLiteral("P") + QString::number(player->ID()),
                          player->InitialName() + QStringLiteral(" ") + tournament);
        // Holds exactly the players written to the file, with the amounts written, so that fees
        // recorded as paid match the file.
        collected.emplace_back(player, due);
    }
    clieop.MakeClieOpFooter();
    WriteAndRecord(fileName, clieop.AsBytes(), collected, record, leftOut);
}
