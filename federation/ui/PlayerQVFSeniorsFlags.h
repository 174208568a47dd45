#pragma once
// The seniors edition's fees of one player: the federation ID fee, the cash taken for it, the report the
// payment goes into, refunds and the balance, with the cleared findings. Preview and Print store first and
// print the fees receipt.
#include "federation/ui/PlayerFeesDialog.h"

class TfrmPlayerQVFSeniorsFlags : public TPlayerFeesDialog {
  public:
    explicit TfrmPlayerQVFSeniorsFlags(QWidget* parent = nullptr);

    // The launcher: nothing without a player; else the dialog on him, modally.
    static void Execute(QWidget* parent, TPlayer* player);

    void CalculateTotals() override;
    void CalculateBalance() override;

    QLabel* lblQVFIDFeeCur;
    QLineEdit* edtPaidInCashCur;
    QLineEdit* edtQVFRefundPaidCUR;
    QLineEdit* edtBalanceDue;

  protected:
    void ShowAmounts() override;
    void ShowFeeLocal() override;
    std::unique_ptr<TQuickRep> MakeReceipt() override;
};
