/*
 * Carries a player's fees from the model into edit boxes and back, for dialogs that derive from
 * this class and add their own amounts. SetPlayer loads Fees from the player and fills the boxes;
 * typing or an Edit button then recalculates through the derived dialog's CalculateTotals and
 * CalculateBalance. OK, Preview and Print share Apply, which reads the boxes into Fees, lets
 * Fees.Check judge them and stores only on a favourable verdict. A derived dialog has to create
 * the head and the fee box before SetPlayer runs, and FinishLayout must come after the rows' grid
 * has been set up.
 */
#include "federation/ui/PlayerFeesDialog.h"

#include "model/OrvaneTournament.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/ExceptionText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/InputBox.h"
#include "reports/framework/QROrvanePreview.h"
#include "reports/framework/ReportCommandSteps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// These are grid column numbers, left to right, and the column spans count on their order: the
// player row spans 4 columns from fcUSD to fcNote, and a section title spans 3 from fcLabel to
// fcEdit.
enum TFeesColumn { fcLabel, fcUSD, fcEdit, fcLocal, fcNote };

const QString FeesSeeSuspensionList = QStringLiteral("See QVF Suspension List");

// A box the user cannot type in looks so: it takes the window's colour instead of an edit's white, as the
// amounts worked out by the program would otherwise seem to wait for typing that they ignore.
void LookReadOnly(QLineEdit* box)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
}

// The object name is what the box can be looked up by, so it matches the member's name.
QLineEdit* FeesReadOnlyBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    LookReadOnly(box);
    // Wide enough for the findings' texts ("See QVF Suspension List").
    box->setMinimumWidth(200);
    return box;
}

// Starts disabled; SetPlayer enables the box only where the player has the finding it clears.
QCheckBox* FeesClearedBox(QWidget* parent, const char* name, const QString& text)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEnabled(false);
    return box;
}

// Tests one bit of the handled mask. With a mask of 5, bit 4 gives 4 and so true, while bit 2
// gives 0 and so false.
bool FeesFlagHandled(const TPlayer& p, int bit)
{
    return (p.FQVFFlagsHandled & bit) != 0;
}

} // namespace

TPlayerFeesDialog::TPlayerFeesDialog(TFeesForm form, const QString& name, QWidget* parent) : QDialog(parent), Fees(form)
{
    setObjectName(name);
    // The grid has no parent yet; FinishLayout hands it to the dialog's layout. The widgets put
    // into it are children of the dialog from the start.
    Grid = new QGridLayout;
    Grid->setColumnStretch(fcNote, 1);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    btnPreview = new QPushButton(QStringLiteral("Preview"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPrint = new QPushButton(QStringLiteral("Print"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPreview, &QPushButton::clicked, this, [this] { PreviewClick(false); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { PreviewClick(true); });
    // PreviewClick picks one of these two by its argument. They are plain members, so a caller can
    // replace them after construction.
    OnPreview = [](TQuickRep& report) { TQRCustomPreviewInterface::ShowModal(report); };
    OnPrint = [](TQuickRep& report) {
        // A failed print is turned into an exception so that it reaches the user by the same path
        // as a failure while the receipt is made: the catch in PreviewClick.
        if (!report.Print())
            throw Exception(QStringLiteral("The receipt could not be printed."));
    };
}

// Creates the head rows from the top of the grid, so it has to run before any Section or AddRow of
// the derived dialog. Without suspensionRows the suspension and endorsement members stay null,
// which SetPlayer and Apply test for.
void TPlayerFeesDialog::BuildHead(bool suspensionRows)
{
    // The juniors and seniors dialogs name who clears the findings by edition.
    const int edition = Edition();
    QString cleared = QStringLiteral("Cleared by QVF");
    QString concurrencyCleared = QStringLiteral("Cleared by rules or QVF");
    // With the suspension rows, edition 5 changes both texts, edition 2 keeps both defaults, and
    // another edition, say 3, shows "Cleared by QVF" for concurrency too. Without the rows the
    // edition plays no part.
    if (suspensionRows) {
        if (edition == 5)
            cleared = QStringLiteral("Cleared by Tennis Vendra");
        if (edition != 2)
            concurrencyCleared = cleared;
    }

    edtPlayer = FeesReadOnlyBox(this, "edtPlayer");
    edtCountry = FeesReadOnlyBox(this, "edtCountry");
    // The minimum of 200 set by FeesReadOnlyBox has to go, as it contradicts the maximum of 60
    // that follows.
    edtCountry->setMinimumWidth(0);
    edtCountry->setMaximumWidth(60);
    auto* player = new QHBoxLayout;
    player->setContentsMargins(0, 0, 0, 0);
    player->addWidget(edtPlayer, 1);
    player->addWidget(edtCountry);
    auto* playerBox = new QWidget(this);
    playerBox->setLayout(player);
    Grid->addWidget(new QLabel(QStringLiteral("Player:"), this), 0, fcLabel);
    Grid->addWidget(playerBox, 0, fcUSD, 1, 4);

    edtQVFID = FeesReadOnlyBox(this, "edtQVFID");
    Button4 = new QPushButton(QStringLiteral("Unlock"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    AddRow(QStringLiteral("QVFID:"), edtQVFID, Button4);

    edtConcurrency = FeesReadOnlyBox(this, "edtConcurrency");
    chkConcurrency = FeesClearedBox(this, "chkConcurrency", concurrencyCleared);
    AddRow(QStringLiteral("Concurrency:"), edtConcurrency, nullptr, nullptr, chkConcurrency);

    if (suspensionRows) {
        edtSuspension = FeesReadOnlyBox(this, "edtSuspension");
        chkSuspension = FeesClearedBox(this, "chkSuspension", cleared);
        const int row = AddRow(QStringLiteral("Suspension:"), edtSuspension, nullptr, nullptr, chkSuspension);
        // AddRow creates the label itself and returns only the row, so the label is fetched back
        // from the grid by its position.
        lblSuspension = qobject_cast<QLabel*>(Grid->itemAtPosition(row, fcLabel)->widget());
        edtNotEndorsed = FeesReadOnlyBox(this, "edtNotEndorsed");
        chkNotEndorsed = FeesClearedBox(this, "chkNotEndorsed", cleared);
        const int endorsed = AddRow(QStringLiteral("Not endorsed:"), edtNotEndorsed, nullptr, nullptr, chkNotEndorsed);
        lblNotEndorsed = qobject_cast<QLabel*>(Grid->itemAtPosition(endorsed, fcLabel)->widget());
    }

    edtAgeEligibility = FeesReadOnlyBox(this, "edtAgeEligibility");
    chkAgeEligibility = FeesClearedBox(this, "chkAgeEligibility", cleared);
    const int age = AddRow(QStringLiteral("Age Eligibility:"), edtAgeEligibility, nullptr, nullptr, chkAgeEligibility);
    lblAgeEligibility = qobject_cast<QLabel*>(Grid->itemAtPosition(age, fcLabel)->widget());

    // Read once before the first heading is added: adding a widget to a new row raises rowCount(),
    // and the second heading would land one row lower.
    const int heads = Grid->rowCount();
    auto* usd = new QLabel(QStringLiteral("Amount USD"), this);
    usd->setObjectName(QStringLiteral("lblAmountUSD"));
    lblAmountCur = new QLabel(QStringLiteral("Amount"), this);
    lblAmountCur->setObjectName(QStringLiteral("lblAmountCur"));
    Grid->addWidget(usd, heads, fcUSD);
    Grid->addWidget(lblAmountCur, heads, fcLocal);
}

void TPlayerFeesDialog::Section(const QString& title)
{
    auto* label = new QLabel(title, this);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    Grid->addWidget(label, Grid->rowCount(), fcLabel, 1, 3);
}

// Appends below the last used row and returns that row's number, by which the caller can find the
// label again. The usd widget is required; the others may be null and leave their cell empty.
int TPlayerFeesDialog::AddRow(const QString& label, QWidget* usd, QWidget* edit, QWidget* local, QWidget* note)
{
    const int row = Grid->rowCount();
    Grid->addWidget(new QLabel(label, this), row, fcLabel);
    Grid->addWidget(usd, row, fcUSD);
    if (edit)
        Grid->addWidget(edit, row, fcEdit);
    if (local)
        Grid->addWidget(local, row, fcLocal);
    if (note)
        Grid->addWidget(note, row, fcNote);
    return row;
}

// Makes a right-aligned amount box. Only an editable box is connected to CalculateBalance, so
// writing a computed amount into a read-only one sets off no recalculation.
QLineEdit* TPlayerFeesDialog::AmountBox(const char* name, bool editable)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(110);
    box->setReadOnly(!editable);
    if (!editable)
        LookReadOnly(box);
    if (editable)
        connect(box, &QLineEdit::textChanged, this, [this] { // edtPaidInCashChange
            // While the player is loaded the boxes still to be filled would read as 0.
            if (!FLoading)
                CalculateBalance();
        });
    return box;
}

// Takes no focus, so the Tab key passes over the converted amounts.
QLineEdit* TPlayerFeesDialog::LocalBox(const char* name)
{
    QLineEdit* box = AmountBox(name, false);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QPushButton* TPlayerFeesDialog::EditButton(const char* name)
{
    auto* button = new QPushButton(QStringLiteral("Edit"), this);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// Each item carries its payment code as data. SetPlayer and ReadBoxes work with that code and not
// with the index, so the order of the items may change freely.
QComboBox* TPlayerFeesDialog::PaymentList()
{
    auto* list = new QComboBox(this);
    list->setObjectName(QStringLiteral("cbIssued"));
    for (const auto& [code, text] : PaymentCollectedItems(Fees.Form))
        list->addItem(text, code);
    return list;
}

QLabel* TPlayerFeesDialog::Note(const QStringList& lines)
{
    auto* note = new QLabel(lines.join(QLatin1Char('\n')), this);
    note->setObjectName(QStringLiteral("lblNote"));
    note->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    return note;
}

// Call it once, last in the derived constructor: it installs the dialog's only top-level layout,
// with the grid above and the buttons below.
void TPlayerFeesDialog::FinishLayout()
{
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnPreview);
    buttons->addWidget(btnPrint);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(Grid);
    layout->addStretch();
    layout->addLayout(buttons);
}

// Converts at the current ExchangeRate, which SetPlayer sets; before that call the result has no
// meaningful rate behind it.
QString TPlayerFeesDialog::Local(Currency usd) const
{
    return AmountText(LocalAmount(usd, ExchangeRate));
}

// Loads the player in a fixed order: tournament data and rate first, then the findings, then Fees,
// then the boxes that show Fees, and the derived values last. A null player leaves the boxes as
// they are, and Apply, Button4Click and PreviewClick then do nothing.
void TPlayerFeesDialog::SetPlayer(TPlayer* aPlayer)
{
    Player = aPlayer;
    if (!Player)
        return;
    const TPlayer& p = *Player;
    TournamentInformation = PlayerInformation(Player);
    ExchangeRate = InformationRate(TournamentInformation);
    // A player without a tournament of its own falls back on the open one; t may still be null,
    // and own then stays null as well.
    const TTournament* t = p.GetTournament() ? p.GetTournament() : ::Tournament;

    // Only a man's or a woman's concurrency can name another tournament than this one.
    const TTournamentInformation* own = nullptr;
    if (t && p.FGender == gdMen)
        own = t->MensInformation;
    else if (t && p.FGender == gdWomen)
        own = t->WomensInformation;
    const QString concurrency = p.FConcurrency.trimmed();
    chkConcurrency->setChecked(FeesFlagHandled(p, qfhConcurrency));
    // The box can be ticked only when the concurrency names a different tournament. With own ID
    // "A1", a concurrency of "A1" leaves it disabled and "B2" enables it; with no own record the
    // comparison is with an empty string, so whatever is entered enables it.
    chkConcurrency->setEnabled((p.FGender == gdMen || p.FGender == gdWomen) && !concurrency.isEmpty() &&
                               !SameText(concurrency, own ? own->FTournamentID : QString()));
    chkAgeEligibility->setEnabled(p.FAgeFlag);
    chkAgeEligibility->setChecked(FeesFlagHandled(p, qfhAgeEligibility));
    if (chkSuspension) {
        edtSuspension->setText(p.FSuspended ? FeesSeeSuspensionList : QString());
        chkSuspension->setEnabled(p.FSuspended);
        chkSuspension->setChecked(FeesFlagHandled(p, qfhSuspension));
        // Edition 5 never reports a missing endorsement, whatever the player's record says.
        const bool notEndorsed = !p.FSanctioned && Edition() != 5;
        edtNotEndorsed->setText(notEndorsed ? FeesSeeSuspensionList : QString());
        chkNotEndorsed->setEnabled(notEndorsed);
        chkNotEndorsed->setChecked(FeesFlagHandled(p, qfhEndorsement));
    }

    edtPlayer->setText(p.FormatName());
    edtCountry->setText(p.FCountry ? p.FCountry->FCode : QString());
    edtQVFID->setText(p.QVFIDDisplay());
    const QString ownID = TournamentInformation ? TournamentInformation->FTournamentID : QString();
    edtConcurrency->setText(p.FConcurrency != ownID ? p.FConcurrency : QString());
    edtAgeEligibility->setText(p.FAgeFlag ? QStringLiteral("Please contact the QVF ") : QString());
    lblAmountCur->setText(QStringLiteral("Amount ") +
                          (TournamentInformation ? TournamentInformation->FCurrency : QString()));

    Fees.Load(p);
    // From here to the reset below, setText on an editable box does not recalculate, as the
    // remaining boxes still hold old or empty text.
    FLoading = true;
    edtQVFIDFee->setText(AmountText(Fees.QVFIDFee));
    ShowFeeLocal();
    ShowAmounts();
    FLoading = false;
    // Index -1 selects nothing. It results both from a player without a code and from a code this
    // form's list does not offer, and ReadBoxes reads it back as no code.
    if (cbIssued)
        cbIssued->setCurrentIndex(Fees.SelectedPaymentCode ? cbIssued->findData(*Fees.SelectedPaymentCode) : -1);
    // Totals come before the balance here and in EditAmount, so that the balance is worked out
    // last, from up-to-date values.
    CalculateTotals();
    CalculateBalance();
}

// The box texts are the source: whatever they hold replaces the amounts in Fees. A box the dialog
// does not have counts as 0, but edtQVFIDFee is read without a test and must exist.
void TPlayerFeesDialog::ReadBoxes()
{
    Fees.QVFIDFee = AmountFromText(edtQVFIDFee->text());
    const auto read = [](const QLineEdit* box) { return box ? AmountFromText(box->text()) : Currency(); };
    Fees.OnSiteFines = read(edtOnsiteFines);
    Fees.RefundIssued = read(edtQVFRefund);
    Fees.RefundedToPlayer = read(edtQVFRefundPaid);
    Fees.PaidInCash = read(edtPaidInCash);
    Fees.PrizeMoneyDeduction = read(edtPrizeMoneyDeduction);
    if (cbIssued) {
        if (cbIssued->currentIndex() >= 0)
            Fees.SelectedPaymentCode = cbIssued->currentData().toInt();
        else
            Fees.SelectedPaymentCode.reset();
    }
}

// Leads from the box named by a failed check to its widget; null where this dialog has no such
// box, so callers test the result.
QLineEdit* TPlayerFeesDialog::BoxOf(TFeesBox box) const
{
    switch (box) {
    case TFeesBox::OnSiteFines:
        return edtOnsiteFines;
    case TFeesBox::RefundIssued:
        return edtQVFRefund;
    case TFeesBox::RefundedToPlayer:
        return edtQVFRefundPaid;
    case TFeesBox::PaidInCash:
        return edtPaidInCash;
    case TFeesBox::PrizeMoneyDeduction:
        return edtPrizeMoneyDeduction;
    }
    return nullptr;
}

// Returns true only after Store has run. On each refusal the user has been told or asked, the
// focus moves to the box concerned where there is one, and Store is not reached.
bool TPlayerFeesDialog::Apply()
{
    if (!Player)
        return false;
    ReadBoxes();
    switch (Fees.Check()) {
    case TPlayerFees::TVerdict::Store:
        break;
    case TPlayerFees::TVerdict::NegativeAmount:
        ShowError(NegativeAmountText(Fees.NegativeBox));
        if (QLineEdit* box = BoxOf(Fees.NegativeBox))
            box->setFocus();
        return false;
    case TPlayerFees::TVerdict::ConfirmPaymentCode:
        // Only an explicit Yes goes on to Store; another answer returns to the payment list.
        if (MessageDlg(QStringLiteral("Did you set the correct payment collected option?"), TMsgDlgType::mtConfirmation,
                       mbYes | mbNo) != mrYes) {
            cbIssued->setFocus();
            return false;
        }
        break;
    case TPlayerFees::TVerdict::SelectPaymentCode:
        ShowError(QStringLiteral("Please select the payment collected."));
        cbIssued->setFocus();
        return false;
    }
    // Check boxes that this dialog lacks are passed as not cleared.
    Fees.Store(*Player, chkConcurrency->isChecked(), chkSuspension && chkSuspension->isChecked(),
               chkNotEndorsed && chkNotEndorsed->isChecked(), chkAgeEligibility->isChecked());
    return true;
}

// The dialog stays open when Apply refuses, so the entries can be corrected.
void TPlayerFeesDialog::Button1Click()
{
    if (Apply())
        accept();
}

void TPlayerFeesDialog::EditAmount(QLineEdit* box, const QString& caption)
{
    if (MessageDlg(EditWarning, TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    const QString answer = InputBox(this, caption, QStringLiteral("New Value:"), box->text());
    // Going through Currency and back gives the typed value the same format as the loaded amounts.
    box->setText(AmountText(AmountFromText(answer)));
    ShowFeeLocal();
    CalculateTotals();
    CalculateBalance();
}

// Unlock is handed the player itself, so the ID and the fee are read back from the player
// afterwards and not from Fees.
void TPlayerFeesDialog::Button4Click()
{
    if (!Player)
        return;
    const QString typed = InputBox(this, Player->LFName(), QStringLiteral("Please enter the QVFID"), QString());
    const TTournament* t = Player->GetTournament() ? Player->GetTournament() : ::Tournament;
    const int organization = t ? t->FOrganization : 0;
    if (!TPlayerFees::Unlock(*Player, Fees.Form, typed, organization)) {
        ShowError(QStringLiteral("This QVFID does not match the player's QVFID."));
        return;
    }
    // The fee box follows only where the unlock set a fee; the totals wait for the next Edit or OK.
    if (TPlayerFees::UnlockFee(Fees.Form, organization)) {
        // ReadBoxes takes the fee from this box, so with its old text the next Apply would put the
        // former fee back into Fees.
        edtQVFIDFee->setText(AmountText(Player->FQVFIDFee));
        ShowFeeLocal();
    }
    edtQVFID->setText(Player->QVFIDDisplay());
    ShowInformation(QStringLiteral("The player's QVFID has been unlocked."));
}

// Applies first, so the receipt is made from the player as just stored, and no receipt appears
// while an entry is refused.
void TPlayerFeesDialog::PreviewClick(bool print)
{
    if (!Apply())
        return;
    // The failure is kept and shown after the try block, when the report and the export guard have
    // already been destroyed.
    std::exception_ptr error;
    try {
        // The receipt is drawn, not listed: its preview offers no data exports.
        TNoDataExports noExports;
        std::unique_ptr<TQuickRep> report = MakeReceipt();
        SetupReportPrinter(*report);
        const auto& show = print ? OnPrint : OnPreview;
        if (show)
            show(*report);
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        ShowError(ExceptionText(error));
}
