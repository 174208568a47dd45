#pragma once
// The live-score model of a match as the court devices record it: a list of sets, each a list of games,
// each a list of scores (one recorded rally or situation). These are the live-score classes, not the data
// model's: the data model has a TScore of its own, so they live in their unit's namespace.
//
// What is here is what the finished-match list and the result entry read: the records with their points
// and the short score text. The step engine that derives each score from the one before, the rally
// statistics and the court that owns the sets come with the court client.
#include "platform/rtl/Collection.h"
#include "platform/rtl/DateTime.h"

#include <QString>

#include <mutex>

namespace ZJCommon {

// A collection item that guards its own fields: the court network's connection threads fill a court while
// the main thread reads it. The lock is re-entrant, so a writer that holds it may call helpers that take
// it again.
class TThreadSafeCollectionItem : public TCollectionItem {
  public:
    void Lock() { CriticalSection.lock(); }
    void Unlock() { CriticalSection.unlock(); }
    // Takes the lock when no other thread holds it; true when taken.
    bool TryLock() { return CriticalSection.try_lock(); }

  private:
    std::recursive_mutex CriticalSection;
};

// The figures of one team in a game, a set or a whole match, all derived from the recorded scores.
class TStatistic {
  public:
    void Init();
    void Clear() { Init(); }
    // Num as a percentage of Total; 0 when there is no total.
    static double Percent(int Num, int Total);

    int NumServes = 0;
    int LongServes = 0;
    int ShortServes = 0;
    int ServiceErrors = 0;
    int NumRallies = 0;
    int RalliesWon = 0;
    int SmashWinners = 0;
    int NetWinners = 0;
    int ClearWinners = 0;
    int Other = 0;
    int ScoringRun = 0;
    int GamePoints = 0;
    int SecondsPlayed = 0;
    int ReceivingPointsWon = 0;
    int BreakPoints = 0;
    int BreakPointsWon = 0;
    int PointsWonOn1stService = 0;
    int PointsWonOn2ndService = 0;
    int Aces = 0;
    int DoubleFaults = 0;
    int FirstService = 0;
    int ChallengesUsed = 0;
    int ChallengesWon = 0;
    int ChallengesLost = 0;
    int ChallengesNoDecision = 0;
};

class TGame;
class TSet;

// One recorded event of a game.
class TScore : public TCollectionItem {
  public:
    TGame* ParentGame() const;

    int FTeam1Score = 0; // points of each team in the game after this event
    int FTeam2Score = 0;
    int FAction = 0; // 3 point won by team 1, 4 point won by team 2, 99 a situation
};

class TScores : public TOwnedCollection<TScore> {
  public:
    explicit TScores(TGame* game) : FParentGame(game) {}
    TGame* ParentGame() const { return FParentGame; }
    TScore* Add() { return Emplace(); }
    TScore* GetScore(int index) const { return GetItem(index); }

  private:
    TGame* FParentGame;
};

// A game; its points are the running games of the set up to and including this game.
class TGame : public TCollectionItem {
  public:
    TGame() : FScores(this) {}
    TSet* ParentSet() const;
    // The last score; none for a game without scores.
    TScore* LastScore() const;

    TScores FScores;
    int FGameType = 1;
    int FWinner = 0; // 0 none, 1 team 1, 2 team 2
    int FTeam2Points = 0;
    int FTeam1Points = 0;
};

class TGames : public TOwnedCollection<TGame> {
  public:
    explicit TGames(TSet* set) : FParentSet(set) {}
    TSet* ParentSet() const { return FParentSet; }
    TGame* Add() { return Emplace(); }
    TGame* GetGame(int index) const { return GetItem(index); }

  private:
    TSet* FParentSet;
};

// A set; its points are the running sets of the match up to and including this set.
class TSet : public TCollectionItem {
  public:
    TSet() : FGames(this) {}
    // The last game; none for a set without games.
    TGame* LastGame() const;
    // The choice to extend a game: 1 when asked and extended, else 0. Writing 1 marks it asked and
    // extended, anything else asked and not extended.
    int Verlengen() const { return FSettingID == 2 ? 1 : 0; }
    void SetVerlengen(int value) { FSettingID = value == 1 ? 2 : 1; }
    // 1 when the choice was asked, else 0; writing 0 clears it, any other value changes nothing.
    int AskedVerlengen() const { return FSettingID != 0 ? 1 : 0; }
    void SetAskedVerlengen(int value)
    {
        if (value == 0)
            FSettingID = 0;
    }

    int FTeam1Points = 0;
    int FTeam2Points = 0;
    int FWinner = 0;
    int FSettingID = 0; // 0 not asked, 1 asked and not extended, 2 asked and extended
    TDateTime FStartTime = 0;
    TGames FGames;
    int FSetType = 1;
};

class TSets : public TOwnedCollection<TSet> {
  public:
    TSet* Add() { return Emplace(); }
    TSet* GetSet(int index) const { return GetItem(index); }
    // The short score text of all sets. Tennis (sport 0): each set's points and a blank ("6-4 ");
    // other sports: per set the running games before its last game ("0-0" for a set of fewer than two
    // games) and a blank, then the last game's last score in brackets when it has one ("0-0 (15-12)").
    // The sets follow one another without a separator.
    QString AsString(int ASportID) const;
};

} // namespace ZJCommon
