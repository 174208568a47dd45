#pragma once
// The live-score client's list of finished matches: each court device that reports a match as finished
// leaves a copy of it here until the result has been taken into the tournament (by the finished-matches
// window or by result entry). The match is the live-score one, not the data model's, so it lives in its
// unit's namespace.
//
// The court link that fills the list (registering with the live-score server and receiving its
// MATCHFINISHED actions) comes with the court client; until then the list is filled by whoever holds the
// client.
#include "network/ZJCommon.h"

#include <QString>

namespace ZJLivescore {

// A finished match as the court reported it.
class TMatch : public TCollectionItem {
  public:
    int FID = 0; // the tournament match's database ID
    int FCourtID = 0;
    QString FCourtCode;
    QString FEvent;
    bool FDoubleEvent = false;
    QString FTeam1;
    QString FTeam2;
    int FTeam1Points = 0;
    int FTeam2Points = 0;
    // Full display names of the players.
    QString FTeam1Player1;
    QString FTeam1Player2;
    QString FTeam2Player1;
    QString FTeam2Player2;
    int FWinner = 0; // 0 none, 1 team 1, 2 team 2
    int FWinnerScoreStatus = 0;
    int FDuration = 0;
    int FShuttlesUsed = 0;
    ZJCommon::TSets FSets;
};

class TMatches : public TOwnedCollection<TMatch> {
  public:
    TMatch* Add() { return Emplace(); }
};

} // namespace ZJLivescore

// The live-score client of one sport with the matches its courts reported finished.
class TZJLivescore {
  public:
    explicit TZJLivescore(int ASportID) : FSportID(ASportID) {}
    TZJLivescore(const TZJLivescore&) = delete;
    TZJLivescore& operator=(const TZJLivescore&) = delete;

    int SportID() const { return FSportID; }
    // In the order reported; freeing an item (Remove) takes it out of the list.
    ZJLivescore::TMatches& FinishedMatches() { return FFinishedMatches; }
    const ZJLivescore::TMatches& FinishedMatches() const { return FFinishedMatches; }

  private:
    int FSportID;
    ZJLivescore::TMatches FFinishedMatches;
};
