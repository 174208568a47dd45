#pragma once
// The professional edition's fees and fines of one player: the imported federation ID fee and fines, the
// fines issued on site, what the player paid in cash or had deducted from his prize money, refunds, the report
// the payment goes into, and the balance. Preview and Print store first and print the fines receipt.
#include "federation/ui/PlayerFeesDialog.h"

class TfrmPlayerQVFFlags : public TPlayerFeesDialog {
  public:
    explicit TfrmPlayerQVFFlags(QWidget* parent = nullptr);

    // The launcher: nothing without a player; else the dialog on him, modally.
    static void Execute(QWidget* parent, TPlayer* player);

    void CalculateTotals() override;
    void CalculateBalance() override;

    QLabel* lblFeeNote;
    QLineEdit* edtHistoricFines;
    QPushButton* Button6; // Edit historic fines
    QLineEdit* edtCurrentYearfines;
    QPushButton* Button7; // Edit current-year fines
    QLineEdit* edtTotal;
    QLineEdit* edtTotalCur;
    QLineEdit* edtMinPayment;
    QLineEdit* edtMinPaymentCur;
    QLineEdit* edtQVFRefundPaidCUR;
    QLineEdit* edtPaidInCashCur;
    QLineEdit* edtPrizeMoneyDeductionCur;
    QLineEdit* edtBalanceDue;

  protected:
    void ReadBoxes() override;
    void ShowAmounts() override;
    std::unique_ptr<TQuickRep> MakeReceipt() override;
};
