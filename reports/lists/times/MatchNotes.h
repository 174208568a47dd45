#pragma once
// Every match that carries a note, with its draw, number, round, time and sides, when the note last changed
// and the note's full text.
#include "reports/framework/ListReportBase.h"

#include "model/OrvaneTournament.h"

// The note without leading and trailing blanks and control characters: empty for a note of only those.
bool HasMatchNote(const TMatch* match);
// The tournament's matches with a note, by event, draw and time.
void GatherMatchNotes(const TTournament& tournament, TMatchList& matches);

class TqrMatchNotes : public TListReportBase {
  public:
    TqrMatchNotes();
    void Init(TMatchList* matchList);

    TMatchList* MatchList = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;

  private:
    TQRCustomLabel* lblDraw = nullptr;
    TQRCustomLabel* lblMatchNr = nullptr;
    TQRCustomLabel* lblRound = nullptr;
    TQRCustomLabel* lblTime = nullptr;
    TQRCustomLabel* lblTeam1 = nullptr;
    TQRCustomLabel* lblTeam2 = nullptr;
    TQRCustomLabel* lblModified = nullptr;
    TQRMemo* memNote = nullptr;
};
