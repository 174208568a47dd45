#pragma once
// The official statistics: per official the matches worked as umpire and as service judge by the kind of
// event, the rubbers in the totals, and the grand totals.
#include "reports/framework/ListReportBase.h"

#include <array>

class TOfficial;
class TOfficialList;

// The counts of one official: umpire and service judge per kind (MS, WS, MD, WD, XD) and in total.
struct TOfficialCounts {
    std::array<int, 5> Umpire{};
    std::array<int, 5> ServiceJudge{};
    int TotalUmpire = 0;
    int TotalSJ = 0;
};
TOfficialCounts CountOfficialMatches(const TOfficial& official);
// The kind column (0 to 4) of a match type; -1 for a type outside the five.
int OfficialKindOfMatchType(int matchType);

class TqrOfficialStatistics : public TListReportBase {
  public:
    TqrOfficialStatistics();
    void Init(const TOfficialList* list) { OfficialList = list; }

    const TOfficialList* OfficialList = nullptr;
    int TotalUmpire = 0;
    int TotalSJ = 0;

    TQRBand* SummaryBand = nullptr;
    TQRCustomLabel *lblName = nullptr, *lblCountry = nullptr, *lblUmpire = nullptr, *lblSJ = nullptr,
                   *lblSum = nullptr, *lblTotalUmpire = nullptr, *lblTotalSJ = nullptr;
    TQRCustomLabel *lblUmpireHeading = nullptr, *lblSJHeading = nullptr, *lblTotalHeading = nullptr;
    std::array<TQRCustomLabel*, 5> lblKindUmpire{}, lblKindSJ{}, lblKindSJHeading{};

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;
    void StartRecords() override;

  private:
    bool ServiceJudges() const;
};
