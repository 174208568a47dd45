#pragma once
// The offences report: one line per code violation of the players, or "No offences recorded".
#include "reports/framework/ListReportBase.h"

class TCodeViolationList;
class TTournament;

// The players' violations, players in collection order; organisation 72 orders them by code, every other
// by player. An empty list gets one empty entry, which prints "No offences recorded".
void GatherPlayerOffences(const TTournament& tournament, TCodeViolationList& list);

class TqrCodeViolationList : public TListReportBase {
  public:
    TqrCodeViolationList();
    void Init(const TCodeViolationList* list) { CodeViolationList = list; }

    const TCodeViolationList* CodeViolationList = nullptr;
    TQRCustomLabel *lblMemberID = nullptr, *lblName = nullptr, *lblDate = nullptr, *lblCode = nullptr,
                   *lblStep = nullptr;
    TQRMemo* memNotes = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;
    void StartRecords() override;
};
