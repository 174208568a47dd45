#pragma once
// The fees report: the federation ID fees collected at the tournament, per payment-collected code, with the
// instructions for paying them to the federation.
#include "federation/SupervisorAccountReport.h"

class TqrFeesJuniors : public TSupervisorAccountReport {
  public:
    TqrFeesJuniors();

    TQRCustomLabel *lblMemberID, *lblName, *lblNat, *lblFee, *lblRefunds;
    TMoneyColumn colRefund, colPaidFee, colCollected, colCollectedCurrency;

    // The instruction text for the edition and organisation, with the tournament key of the record filled in.
    static QString InstructionsText(int edition, int organization, const QString& tournamentID);

  protected:
    const TEvent* HeaderEvent() const override;
    void PrepareRow(const TPlayer* player) override;
    std::vector<TColumnTotal> Totals(const TCashSubTotal& values) const override;
    void StartRun() override;
};
