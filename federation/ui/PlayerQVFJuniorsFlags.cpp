/*
 * Runs the small fee window for one player, where the only amount is the federation ID fee. The
 * constructor builds the window and hides what the running edition does not use; Execute then sets
 * the player and shows it modally. The fee is read from its box both for the converted label and
 * for the totals, and no totals or balance are displayed.
 */
#include "federation/ui/PlayerQVFJuniorsFlags.h"

#include "federation/qrReceiptJuniorsFees.h"
#include "platform/system/Edition.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmPlayerQVFJuniorsFlags::TfrmPlayerQVFJuniorsFlags(QWidget* parent)
    : TPlayerFeesDialog(TFeesForm::Juniors, QStringLiteral("frmPlayerQVFJuniorsFlags"), parent)
{
    setWindowTitle(QStringLiteral("Player Fees"));
    EditWarning = QStringLiteral("You may edit this value only if:\r\n- cleared by the QVF, or\r\n- the Player shows a "
                                 "Receipt from the previous week.\r\nIn such case: fill in the NEW value.\r\n\r\nAre "
                                 "you sure you want to edit this value?");
    BuildHead(true);
    Section(QStringLiteral("IMPORTED AMOUNTS"));
    edtQVFIDFee = AmountBox("edtQVFIDFee", false);
    btnQVFIDFee = EditButton("btnQVFIDFee");
    lblQVFIDFeeCur = new QLabel(this);
    lblQVFIDFeeCur->setObjectName(QStringLiteral("lblQVFIDFeeCur"));
    const int edition = Edition();
    // AddRow returns the row it used, which is needed to find the caption label again. Edition 6
    // gets the plain caption, the others the one that mentions online payment.
    const int fee =
        AddRow(edition == 6 ? QStringLiteral("QVFID Fee:") : QStringLiteral("QVFID Fee (for online payment):"),
               edtQVFIDFee, btnQVFIDFee, lblQVFIDFeeCur);
    // This relies on AddRow putting the caption in column 0 as a QLabel; an empty cell would make
    // itemAtPosition return null.
    lblQVFIDFee = qobject_cast<QLabel*>(Grid->itemAtPosition(fee, 0)->widget());
    connect(btnQVFIDFee, &QPushButton::clicked, this, [this] { EditAmount(edtQVFIDFee, QStringLiteral("QVFID Fee")); });

    // These editions take no fee at the desk.
    if (edition == 2 || edition == 5 || edition == 7 || edition == 8) {
        btnQVFIDFee->setVisible(false);
        btnPreview->setVisible(false);
        btnPrint->setVisible(false);
    }
    if (edition == 8) {
        lblAgeEligibility->setVisible(false);
        edtAgeEligibility->setVisible(false);
        chkAgeEligibility->setVisible(false);
    }
    FinishLayout();
}

void TfrmPlayerQVFJuniorsFlags::Execute(QWidget* parent, TPlayer* player)
{
    if (!player)
        return;
    TfrmPlayerQVFJuniorsFlags dialog(parent);
    dialog.SetPlayer(player);
    dialog.exec();
}

// Converts the text now in the box, not the value in Fees, so the label is right even before the
// boxes have been read.
void TfrmPlayerQVFJuniorsFlags::ShowFeeLocal()
{
    lblQVFIDFeeCur->setText(Local(AmountFromText(edtQVFIDFee->text())));
}

// Updates Fees only; this form has no boxes for the results.
void TfrmPlayerQVFJuniorsFlags::CalculateTotals()
{
    ReadBoxes();
    Fees.CalculateTotals();
}

std::unique_ptr<TQuickRep> TfrmPlayerQVFJuniorsFlags::MakeReceipt()
{
    auto report = std::make_unique<TqrReceiptJuniorsFees>();
    report->Init(Player);
    return report;
}
