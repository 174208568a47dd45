#pragma once
// The live-score client of the main window: the court client of the desktop program, which also keeps a
// copy of each match that a court reported finished until its result has been taken into the tournament
// (by the finished-matches window or by result entry). The match is the live-score one, not the data
// model's, so it lives in its unit's namespace.
#include "network/ZJCBrackora.h"
#include "network/ZJCommon.h"

#include <QString>

namespace ZJLivescore {

// A finished match as the court reported it.
class TMatch : public TCollectionItem {
  public:
    // A copy of the other's fields and sets.
    void Assign(const TMatch& ASource);

    int FID = 0; // the tournament match's database ID
    int FCourtID = 0;
    QString FCourtCode;
    QString FRound;
    TDateTime FPlannedTime = 0;
    QString FEvent;
    int FEventGender = 0;
    bool FDoubleEvent = false;
    QString FOfficial1;
    QString FOfficial2;
    QString FTeam1;
    QString FTeam2;
    QString FTeam1Flag;
    QString FTeam2Flag;
    int FTeam1XZJID = 0;
    int FTeam2XZJID = 0;
    int FTeam1Points = 0;
    int FTeam2Points = 0;
    // Full display names of the players.
    QString FTeam1Player1;
    QString FTeam1Player2;
    QString FTeam2Player1;
    QString FTeam2Player2;
    int FTeam1Player1XZJID = 0;
    int FTeam1Player2XZJID = 0;
    int FTeam2Player1XZJID = 0;
    int FTeam2Player2XZJID = 0;
    QString FTeam1Player1MemberID;
    QString FTeam1Player2MemberID;
    QString FTeam2Player1MemberID;
    QString FTeam2Player2MemberID;
    QString FTeam1Player1Number;
    QString FTeam1Player2Number;
    QString FTeam2Player1Number;
    QString FTeam2Player2Number;
    int FWinner = 0; // 0 none, 1 team 1, 2 team 2
    int FWinnerScoreStatus = 0;
    int FDuration = 0;
    int FShuttlesUsed = 0;
    ZJCommon::TSets FSets;
};

class TMatches : public TOwnedCollection<TMatch> {
  public:
    TMatch* Add() { return Emplace(); }
    // Copies the match into the one at the index.
    void SetItem(int AIndex, const TMatch& AMatch) { GetItem(AIndex)->Assign(AMatch); }
};

} // namespace ZJLivescore

class TZJLivescore : public TZJCBrackora {
  public:
    explicit TZJLivescore(int ASportID);
    ~TZJLivescore() override;

    // In the order reported; freeing an item (Remove) takes it out of the list. Main thread only.
    ZJLivescore::TMatches& FinishedMatches() { return *FFinishedMatches; }
    const ZJLivescore::TMatches& FinishedMatches() const { return *FFinishedMatches; }

  protected:
    // Keeps a copy of the court's match, then raises the event.
    void DoMatchFinished(ZJCommon::TCourt& ACourt) override;

  private:
    std::unique_ptr<ZJLivescore::TMatches> FFinishedMatches;
};
