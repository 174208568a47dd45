#pragma once
// The lists of how play went: per-round duration or shuttle statistics of the events, and which players
// are out of the tournament and since when.
#include "reports/framework/ListReportBase.h"

#include <array>

class TEventStatistics;
class TPlayerList;

class TqrEventStatistics : public TListReportBase {
  public:
    TqrEventStatistics();
    // Keeps both lists (not owned): the qualifying rows print first, the main-draw rows from a new page.
    void Init(const TEventStatistics* main, const TEventStatistics* qualifying);
    // The shuttle statistics' title and first row label.
    void UseShuttleCaptions();

    const TEventStatistics* EventStatisticsM = nullptr;
    const TEventStatistics* EventStatisticsQ = nullptr;
    const TEventStatistics* EventStatistics = nullptr;
    int ListNr = 0;

    TQRCustomLabel* lblCaption = nullptr;
    TQRCustomLabel* lblTotalTime = nullptr;
    // Per line (total, matches, average, maximum, minimum) the cells of rounds 128 to the final and the total.
    std::array<std::array<TQRCustomLabel*, 8>, 5> Values{};

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;
    void StartRecords() override;

  private:
    void NeedData(bool& moreData);
    bool FNewPage = false;
    bool FPrintedAny = false;
};

class TqrPlayersEliminationStatus : public TListReportBase {
  public:
    TqrPlayersEliminationStatus();
    void Init(const TPlayerList* players) { PlayerList = players; }

    const TPlayerList* PlayerList = nullptr;
    TQRCustomLabel *lblName = nullptr, *lblEventsPlayed = nullptr, *lblEventsLost = nullptr,
                   *lblEliminated = nullptr, *lblDateLost = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;
};
