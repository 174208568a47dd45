#pragma once
// When play started and finished on every court of every tournament day, with a total line per day and one
// for the whole tournament.
#include "reports/framework/ListReportBase.h"

#include "model/OrvaneTournament.h"

// The sums over every court of one day.
struct TDailyMatchTotal {
    TDateTime Start = 0;
    TDateTime End = 0;
    int Length = 0;  // whole minutes from the first start to the last finish
    int EmptyTime = 0;
    int Duration = 0;
    int Delay = 0;
    int NumMatches = 0;
    int NumDelay = 0;
    int NumEmpty = 0;

    // Summed totals over summed counts, rounded; 0 without a count.
    int AvgDuration() const;
    int AvgDelay() const;
    int AvgEmpty() const;
};

// The rows of the day summed; the start begins at the day's last second so any row's start is earlier.
TDailyMatchTotal DailyMatchDayTotal(const TDailyMatchDatas& rows, const TTournamentDay* day);
// Minutes as hours and minutes, two digits at least each ("100:05" past 99 hours).
QString HoursAndMinutes(int minutes);
// Whole minutes from start to end.
int WholeMinutesBetween(TDateTime start, TDateTime end);

class TqrDailyMatchData : public TListReportBase {
  public:
    TqrDailyMatchData();
    void Init(TDailyMatchDatas* dailyMatchDatas);

    TDailyMatchDatas* DailyMatchDatas = nullptr;
    int TournamentTotalMatches = 0;
    int TournamentLength = 0;

    TQRBand* GroupHeaderBand1 = nullptr;
    TQRBand* GroupFooterBand1 = nullptr;
    TQRBand* SummaryBand1 = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;
    void StartRecords() override;

  private:
    const TDailyMatchData* Row(int i) const { return DailyMatchDatas->GetItem(i); }
    void FillDayTotal();

    QString FGroupKey;
    TQRCustomLabel* lblDay = nullptr;
    TQRCustomLabel* lblCourt = nullptr;
    TQRCustomLabel* lblStart = nullptr;
    TQRCustomLabel* lblEnd = nullptr;
    TQRCustomLabel* lblLength = nullptr;
    TQRCustomLabel* lblDuration = nullptr;
    TQRCustomLabel* lblDelay = nullptr;
    TQRCustomLabel* lblEmpty = nullptr;
    TQRCustomLabel* lblMatches = nullptr;
    TQRCustomLabel* lblDayName = nullptr;
    TQRCustomLabel* lblDayStart = nullptr;
    TQRCustomLabel* lblDayEnd = nullptr;
    TQRCustomLabel* lblDayLength = nullptr;
    TQRCustomLabel* lblDayDuration = nullptr;
    TQRCustomLabel* lblDayDelay = nullptr;
    TQRCustomLabel* lblDayEmpty = nullptr;
    TQRCustomLabel* lblDayMatches = nullptr;
    TQRCustomLabel* lblTotalMatches = nullptr;
    TQRCustomLabel* lblTotalLength = nullptr;
};
