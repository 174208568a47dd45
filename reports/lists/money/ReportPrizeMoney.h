#pragma once
// The prize money list of all players: the sums of the players' items by singles, doubles and mixed
// (TqrPrizeMoney), or the calculated figures of the editions that calculate by round (TqrPrizeMoneyQVF); a
// row a player, then the totals under a line.
#include "reports/framework/ListReportBase.h"
#include "reports/lists/money/PrizeMoneyLists.h"

#include <vector>

class TPlayerList;

class TPrizeMoneyListReport : public TListReportBase {
  public:
    // The players to print, not owned.
    void Init(const TPlayerList* playerList) { PlayerList = playerList; }
    const std::vector<Currency>& Totals() const { return FTotals.Amounts(); }

    const TPlayerList* PlayerList = nullptr;
    TQRCustomLabel *lblName = nullptr, *lblNat = nullptr, *lblDOB = nullptr, *lblComment = nullptr;
    std::vector<TQRCustomLabel*> AmountLabels;

  protected:
    TPrizeMoneyListReport(bool calculated);
    int RecordCount() const override;
    void FillRecord(int index) override;
    void StartRecords() override;

  private:
    bool FCalculated;
    TPrizeMoneyTotals FTotals;
};

class TqrPrizeMoney : public TPrizeMoneyListReport {
  public:
    TqrPrizeMoney();
};

class TqrPrizeMoneyQVF : public TPrizeMoneyListReport {
  public:
    TqrPrizeMoneyQVF();
};

// The report of the edition.
std::unique_ptr<TPrizeMoneyListReport> CreatePrizeMoneyReport();
