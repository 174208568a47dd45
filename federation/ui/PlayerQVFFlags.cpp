/*
 * Runs the modal window in which one player's professional fees and fines are shown and changed.
 * The constructor lays out the rows with the helpers of TPlayerFeesDialog; from then on the
 * amounts live in two places, the text boxes and the inherited Fees record. ShowAmounts copies
 * Fees into the boxes and ReadBoxes takes boxes back into Fees. The two Calculate methods read the
 * boxes first, let Fees do the arithmetic and write the derived boxes. Player has to be set before
 * ShowAmounts or MakeReceipt runs, which Execute ensures by calling SetPlayer before exec.
 */
#include "federation/ui/PlayerQVFFlags.h"

#include "federation/qrFinesFeesReceipt.h"
#include "model/OrvaneTournament.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The rows appear in the order of the Section and AddRow calls, so moving a call moves its row. No
// player is known yet, so nothing in here may use Player.
TfrmPlayerQVFFlags::TfrmPlayerQVFFlags(QWidget* parent)
    : TPlayerFeesDialog(TFeesForm::Professional, QStringLiteral("frmPlayerQVFFlags"), parent)
{
    setWindowTitle(QStringLiteral("Player Flags and Fines"));
    EditWarning = QStringLiteral(
        "You may edit this value only if:\r\n- cleared by the QVF, or\r\n- the Player shows a Receipt from the "
        "previous week, or\r\n- the Fines Report from the Supervisor of the previous week shows payments in the "
        "'Changed after Midweek' or 'Added after Midweek' areas of the Report.\r\nIn such case: fill in the NEW "
        "value.\r\n\r\nAre you sure you want to edit this value?");
    BuildHead(false);

    Section(QStringLiteral("IMPORTED AMOUNTS"));
    edtQVFIDFee = AmountBox("edtQVFIDFee", false);
    btnQVFIDFee = EditButton("btnQVFIDFee");
    // The professional fee is paid online only.
    btnQVFIDFee->setVisible(false);
    lblFeeNote = new QLabel(QStringLiteral("No on-site payment of QVFID fees"), this);
    lblFeeNote->setObjectName(QStringLiteral("lblFeeNote"));
    lblFeeNote->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    AddRow(QStringLiteral("QVFID Fee (for online payment):"), edtQVFIDFee, btnQVFIDFee, nullptr, lblFeeNote);
    edtHistoricFines = AmountBox("edtHistoricFines", false);
    Button6 = EditButton("Button6");
    // The row number is kept because lblNote is placed by it further down. With historic at 5 the
    // note covers rows 5 to 8: both fines, the total and the minimum payment. A row added to or
    // taken from this block needs another row span there.
    const int historic = AddRow(QStringLiteral("Historic Fines:"), edtHistoricFines, Button6);
    edtCurrentYearfines = AmountBox("edtCurrentYearfines", false);
    Button7 = EditButton("Button7");
    AddRow(QStringLiteral("Current Year Fines:"), edtCurrentYearfines, Button7);
    // The total has no Edit button, since CalculateTotals overwrites it from Fees on each run.
    edtTotal = AmountBox("edtTotal", false);
    edtTotalCur = LocalBox("edtTotalCur");
    lblNote =
        Note({QStringLiteral("Edit only if the player already paid "), QStringLiteral("to QVF or at the previous "),
              QStringLiteral("tournament."), QStringLiteral("For payments on-site: use the "),
              QStringLiteral("'Paid in Cash' or Deducted from "), QStringLiteral("Prize Money' boxes below.")});
    AddRow(QStringLiteral("Total for on-site payments:"), edtTotal, nullptr, edtTotalCur);
    edtMinPayment = AmountBox("edtMinPayment", false);
    edtMinPaymentCur = LocalBox("edtMinPaymentCur");
    AddRow(QStringLiteral("Min. On-site Payment:"), edtMinPayment, nullptr, edtMinPaymentCur);
    // Beside the imported amounts it speaks of.
    Grid->addWidget(lblNote, historic, Grid->columnCount() - 1, 4, 1);

    Section(QStringLiteral("ADDED BY SUPERVISOR"));
    edtOnsiteFines = AmountBox("edtOnsiteFines", false);
    AddRow(QStringLiteral("On-site Fines Issued:"), edtOnsiteFines);

    Section(QStringLiteral("FINE/REFUND PAYMENTS"));
    edtQVFRefund = AmountBox("edtQVFRefund", true);
    AddRow(QStringLiteral("Refund Issued by QVF:"), edtQVFRefund);
    edtQVFRefundPaid = AmountBox("edtQVFRefundPaid", true);
    edtQVFRefundPaidCUR = LocalBox("edtQVFRefundPaidCUR");
    AddRow(QStringLiteral("Refunded to player (cash):"), edtQVFRefundPaid, nullptr, edtQVFRefundPaidCUR);
    edtPaidInCash = AmountBox("edtPaidInCash", true);
    edtPaidInCashCur = LocalBox("edtPaidInCashCur");
    AddRow(QStringLiteral("Payment from player (cash):"), edtPaidInCash, nullptr, edtPaidInCashCur);
    edtPrizeMoneyDeduction = AmountBox("edtPrizeMoneyDeduction", true);
    edtPrizeMoneyDeductionCur = LocalBox("edtPrizeMoneyDeductionCur");
    AddRow(QStringLiteral("Deducted from Prize Money:"), edtPrizeMoneyDeduction, nullptr, edtPrizeMoneyDeductionCur);
    cbIssued = PaymentList();
    AddRow(QStringLiteral("Payment Collected:"), cbIssued);
    edtBalanceDue = AmountBox("edtBalanceDue", false);
    AddRow(QStringLiteral("BALANCE DUE/OWED [+/-]"), edtBalanceDue);

    // Each button is tied to a box and to the name of its amount; the two must stay paired, or the
    // user is asked about one fine while the other is changed.
    connect(Button6, &QPushButton::clicked, this,
            [this] { EditAmount(edtHistoricFines, QStringLiteral("Historic Fines")); });
    connect(Button7, &QPushButton::clicked, this,
            [this] { EditAmount(edtCurrentYearfines, QStringLiteral("Current Year Fines")); });
    FinishLayout();
}

// The dialog lives on the stack, so it is gone when exec returns. SetPlayer must come before exec,
// because the window would otherwise open without amounts.
void TfrmPlayerQVFFlags::Execute(QWidget* parent, TPlayer* player)
{
    if (!player)
        return;
    TfrmPlayerQVFFlags dialog(parent);
    dialog.SetPlayer(player);
    dialog.exec();
}

// Adds the two fines, which this form alone has, to what the base class reads. Without them a
// changed fine would stay in its box and never reach the totals or the balance.
void TfrmPlayerQVFFlags::ReadBoxes()
{
    TPlayerFeesDialog::ReadBoxes();
    Fees.HistoricFines = AmountFromText(edtHistoricFines->text());
    Fees.CurrentYearFines = AmountFromText(edtCurrentYearfines->text());
}

// Fills the boxes from Fees, the reverse of ReadBoxes, and puts the player's name in place of the
// general window title. The balance is not written here; CalculateBalance does that.
void TfrmPlayerQVFFlags::ShowAmounts()
{
    setWindowTitle(Player->LFName());
    edtHistoricFines->setText(AmountText(Fees.HistoricFines));
    edtCurrentYearfines->setText(AmountText(Fees.CurrentYearFines));
    edtTotal->setText(AmountText(Fees.TotalAmountDue));
    edtTotalCur->setText(Local(Fees.TotalAmountDue));
    edtMinPayment->setText(AmountText(Fees.MinimumPayment));
    edtMinPaymentCur->setText(Local(Fees.MinimumPayment));
    edtOnsiteFines->setText(AmountText(Fees.OnSiteFines));
    edtQVFRefund->setText(AmountText(Fees.RefundIssued));
    edtQVFRefundPaid->setText(AmountText(Fees.RefundedToPlayer));
    edtPaidInCash->setText(AmountText(Fees.PaidInCash));
    edtPrizeMoneyDeduction->setText(AmountText(Fees.PrizeMoneyDeduction));
}

// Reading the boxes first makes the total follow the text on screen and not an older state of
// Fees. Only the total and the minimum payment are written back, each as the amount itself and
// again through Local.
void TfrmPlayerQVFFlags::CalculateTotals()
{
    ReadBoxes();
    Fees.CalculateTotals();
    edtTotal->setText(AmountText(Fees.TotalAmountDue));
    edtTotalCur->setText(Local(Fees.TotalAmountDue));
    edtMinPayment->setText(AmountText(Fees.MinimumPayment));
    edtMinPaymentCur->setText(Local(Fees.MinimumPayment));
    // The note explains when an imported amount may be edited, so it is hidden as soon as the
    // total is zero.
    lblNote->setVisible(!Fees.TotalAmountDue.IsZero());
}

// The balance is worked out by Fees from the freshly read boxes. The three Local boxes are
// refreshed here as well, since they mirror the cash, deduction and refund that enter by hand.
void TfrmPlayerQVFFlags::CalculateBalance()
{
    ReadBoxes();
    edtBalanceDue->setText(PlainAmountText(Fees.Balance()));
    edtPaidInCashCur->setText(Local(Fees.PaidInCash));
    edtPrizeMoneyDeductionCur->setText(Local(Fees.PrizeMoneyDeduction));
    edtQVFRefundPaidCUR->setText(Local(Fees.RefundedToPlayer));
}

// The receipt is filled from Player, not from the boxes, so amounts still only on screen have to
// be stored before this is called. The caller owns the returned report.
std::unique_ptr<TQuickRep> TfrmPlayerQVFFlags::MakeReceipt()
{
    auto report = std::make_unique<TqrFinesFeesReceipt>();
    report->Init(Player);
    return report;
}
