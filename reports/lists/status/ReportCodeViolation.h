#pragma once
// The code violation report: a block per violation with the match data, the violation as a one-row table
// and the legend of the code-of-conduct abbreviations. (The match dialogs' record form of a violation is
// another class in another unit.)
#include "reports/framework/ListReportBase.h"

class TCodeViolation;
class TCodeViolationList;
class TMatch;
class TSubMatch;

class TqrCodeViolation : public TListReportBase {
  public:
    TqrCodeViolation();
    void Init(const TCodeViolationList* list) { CodeViolationList = list; }

    const TCodeViolationList* CodeViolationList = nullptr;
    const TCodeViolation* CodeViolation = nullptr;
    const TMatch* Match = nullptr;
    const TSubMatch* SubMatch = nullptr;
    int SubIndex = 0;

    TQRCustomLabel* lblReferee = nullptr;
    TQRCustomLabel *lblEvent = nullptr, *lblRound = nullptr, *lblCourt = nullptr, *lblDate = nullptr,
                   *lblSide1 = nullptr, *lblSide2 = nullptr, *lblOfficial = nullptr;
    TQRBand *TableHeading = nullptr, *TableRow = nullptr, *Legend = nullptr;
    TQRCustomLabel *lblStep = nullptr, *lblSet = nullptr, *lblGame = nullptr, *lblPts = nullptr,
                   *lblPlayer = nullptr, *lblMemberID = nullptr, *lblCode = nullptr;
    TQRMemo* memDescription = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;
    void StartRecords() override;
};
