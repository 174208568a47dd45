#pragma once
// The fines report of one gender: what each player owed and paid, the payments split over the debts, a
// group with sub-totals per payment-collected code, and the totals to transfer to the federation.
#include "federation/SupervisorAccountReport.h"

class TqrCashFinesCollection : public TSupervisorAccountReport {
  public:
    TqrCashFinesCollection();

    TQRCustomLabel *lblMemberID, *lblName, *lblNat, *lblTotalOwed, *lblExchangeRate;
    TMoneyColumn colOnSite, colFee, colHistoric, colCurrent, colRefund, colCash, colDeductions, colCollected,
        colCollectedCurrency;
    TQRCustomLabel* lblCurrencyHeading;

    static QString InstructionsText();

  protected:
    const TEvent* HeaderEvent() const override;
    void PrepareRow(const TPlayer* player) override;
    std::vector<TColumnTotal> Totals(const TCashSubTotal& values) const override;
    void StartRun() override;
};
