/*
 * Runs the fee window for one senior player: the federation ID fee, the cash taken for it, refunds
 * and the balance. Execute sets the player and opens the window; ShowAmounts then fills the boxes
 * from the inherited Fees, and the Calculate methods read the boxes back before Fees computes
 * anything. The running edition decides whether the fee row is visible. That choice is made in the
 * constructor for the row and again in CalculateTotals for the note beside it, so the two lists of
 * editions have to agree.
 */
#include "federation/ui/PlayerQVFSeniorsFlags.h"

#include "federation/qrReceiptJuniorsFees.h"
#include "platform/system/Edition.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmPlayerQVFSeniorsFlags::TfrmPlayerQVFSeniorsFlags(QWidget* parent)
    : TPlayerFeesDialog(TFeesForm::Seniors, QStringLiteral("frmPlayerQVFSeniorsFlags"), parent)
{
    setWindowTitle(QStringLiteral("Player Fees"));
    EditWarning = QStringLiteral("You may edit this value only if:\r\n- cleared by the QVF, or\r\n- the Player shows a "
                                 "Receipt from the previous week.\r\nIn such case: fill in the NEW value.\r\n\r\nAre "
                                 "you sure you want to edit this value?");
    BuildHead(true);
    const int edition = Edition();

    edtQVFIDFee = AmountBox("edtQVFIDFee", false);
    btnQVFIDFee = EditButton("btnQVFIDFee");
    lblQVFIDFeeCur = new QLabel(this);
    lblQVFIDFeeCur->setObjectName(QStringLiteral("lblQVFIDFeeCur"));
    lblNote = Note(edition == 5 ? QStringList{QStringLiteral(
                                      "Edit only if the player already paid to Tennis Vendra or at the previous "
                                      "tournament. For payments on-site: use the 'Paid in Cash'  box below.")}
                                : QStringList{QStringLiteral("Edit only if the player already paid to QVF or at the "
                                                             "previous tournament."),
                                              QStringLiteral("For payments on-site: use the 'Paid in Cash'  box "
                                                             "below.")});
    // The row number leads back to the caption label, which AddRow creates itself. It is needed as
    // a member so that it can be hidden together with its box.
    const int fee = AddRow(QStringLiteral("QVFID Fee:"), edtQVFIDFee, btnQVFIDFee, lblQVFIDFeeCur, lblNote);
    lblQVFIDFee = qobject_cast<QLabel*>(Grid->itemAtPosition(fee, 0)->widget());
    connect(btnQVFIDFee, &QPushButton::clicked, this, [this] { EditAmount(edtQVFIDFee, QStringLiteral("QVFID Fee")); });

    Section(QStringLiteral("QVFID FEE COLLECTED"));
    // The cash box is paired with a Local box that CalculateBalance keeps up to date.
    edtPaidInCash = AmountBox("edtPaidInCash", true);
    edtPaidInCashCur = LocalBox("edtPaidInCashCur");
    AddRow(QStringLiteral("Paid in Cash:"), edtPaidInCash, nullptr, edtPaidInCashCur);
    cbIssued = PaymentList();
    AddRow(QStringLiteral("Payment Collected:"), cbIssued);

    Section(QStringLiteral("ADDED BY SUPERVISOR"));
    edtQVFRefund = AmountBox("edtQVFRefund", true);
    AddRow(QStringLiteral("Refund Issued by QVF:"), edtQVFRefund);
    edtQVFRefundPaid = AmountBox("edtQVFRefundPaid", true);
    edtQVFRefundPaidCUR = LocalBox("edtQVFRefundPaidCUR");
    AddRow(QStringLiteral("Refunded to player (cash):"), edtQVFRefundPaid, nullptr, edtQVFRefundPaidCUR);

    Section(QStringLiteral("BALANCE DUE"));
    // The balance is output only: CalculateBalance writes it and nothing in this class reads it
    // back.
    edtBalanceDue = AmountBox("edtBalanceDue", false);
    AddRow(QString(), edtBalanceDue);

    // These editions take no fee at the desk.
    if (edition == 2 || edition == 5 || edition == 7 || edition == 8)
        for (QWidget* w : std::initializer_list<QWidget*>{lblQVFIDFee, edtQVFIDFee, btnQVFIDFee, lblQVFIDFeeCur})
            w->setVisible(false);
    FinishLayout();
}

void TfrmPlayerQVFSeniorsFlags::Execute(QWidget* parent, TPlayer* player)
{
    if (!player)
        return;
    TfrmPlayerQVFSeniorsFlags dialog(parent);
    dialog.SetPlayer(player);
    dialog.exec();
}

// Copies only the three amounts entered by hand; the balance and the converted amounts follow from
// CalculateBalance.
void TfrmPlayerQVFSeniorsFlags::ShowAmounts()
{
    edtPaidInCash->setText(AmountText(Fees.PaidInCash));
    edtQVFRefund->setText(AmountText(Fees.RefundIssued));
    edtQVFRefundPaid->setText(AmountText(Fees.RefundedToPlayer));
}

// Works from the box, so the label shows the fee as it stands on screen.
void TfrmPlayerQVFSeniorsFlags::ShowFeeLocal()
{
    lblQVFIDFeeCur->setText(Local(AmountFromText(edtQVFIDFee->text())));
}

void TfrmPlayerQVFSeniorsFlags::CalculateTotals()
{
    ReadBoxes();
    Fees.CalculateTotals();
    const int edition = Edition();
    // The same four editions as in the constructor. In edition 7, for instance, a total of 20
    // still leaves the note hidden, because the fee it speaks of is hidden too; in edition 6 the
    // same total shows it.
    const bool feeShown = !(edition == 2 || edition == 5 || edition == 7 || edition == 8);
    lblNote->setVisible(feeShown && !Fees.TotalAmountDue.IsZero());
}

// ReadBoxes has to run first, or the balance would be computed from the amounts before the last
// change. The balance is for display and is not put back into Fees.
void TfrmPlayerQVFSeniorsFlags::CalculateBalance()
{
    ReadBoxes();
    edtBalanceDue->setText(PlainAmountText(Fees.Balance()));
    edtPaidInCashCur->setText(Local(Fees.PaidInCash));
    edtQVFRefundPaidCUR->setText(Local(Fees.RefundedToPlayer));
}

// Uses the same fees receipt as the juniors form. It is filled from Player, so amounts must be
// stored before the call; the caller owns the report.
std::unique_ptr<TQuickRep> TfrmPlayerQVFSeniorsFlags::MakeReceipt()
{
    auto report = std::make_unique<TqrReceiptJuniorsFees>();
    report->Init(Player);
    return report;
}
