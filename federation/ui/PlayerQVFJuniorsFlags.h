#pragma once
// The federation ID fee and the cleared findings of one player in the juniors, regional federation,
// wheelchair and beach editions (and a few organisations elsewhere). Preview and Print, where shown, store
// first and print the fees receipt.
#include "federation/ui/PlayerFeesDialog.h"

class TfrmPlayerQVFJuniorsFlags : public TPlayerFeesDialog {
  public:
    explicit TfrmPlayerQVFJuniorsFlags(QWidget* parent = nullptr);

    // The launcher: nothing without a player; else the dialog on him, modally.
    static void Execute(QWidget* parent, TPlayer* player);

    // Minimum and total are the fee in its box; there is no balance.
    void CalculateTotals() override;
    void CalculateBalance() override {}

    QLabel* lblQVFIDFeeCur;

  protected:
    void ShowAmounts() override {}
    void ShowFeeLocal() override;
    std::unique_ptr<TQuickRep> MakeReceipt() override;
};
