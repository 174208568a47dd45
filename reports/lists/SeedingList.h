#pragma once
// The seeding list: every stage of the tournament under its event's name with its seeded entries, each
// stage kept on one page unless it is longer than a page. The report gathers its own records.
#include "reports/framework/ListReportBase.h"

#include <memory>

class TStageEntryList;
class TStageList;

class TqrSeedingList : public TListReportBase {
  public:
    TqrSeedingList();
    ~TqrSeedingList() override;

    // The key of the stages' group band: the current stage.
    QString GROUPSEEDINGLIST() const { return FGroupKey; }
    const TStageList& Stages() const { return *FStages; }

    TQRBand* GroupHeaderBand1 = nullptr;
    TQRCustomLabel* lblStage = nullptr;
    TQRBand* SubDetail1 = nullptr;
    TQRCustomLabel *lblSeed = nullptr, *lblName1 = nullptr, *lblName2 = nullptr, *lblCountry1 = nullptr,
                   *lblCountry2 = nullptr, *lblClub1 = nullptr, *lblClub2 = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;
    void StartRecords() override { FPrintedOnPage = 0; }

  private:
    void FillEntry(int index);
    void KeepStageTogether();

    std::unique_ptr<TStageList> FStages;
    std::unique_ptr<TStageEntryList> FStageEntries;
    QString FGroupKey;
    int FSubIndex = 0;
    bool FDoubles = false;
    // The page a band last printed on: a stage that starts a page stays there however long it is.
    int FPrintedOnPage = 0;
};
