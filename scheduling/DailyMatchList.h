#pragma once
// Daily schedule generation: for one day, every open match of that day's tournament-schedule rows,
// ordered by the chosen match order and placed one after another on times (planning engine) or on the
// day's order of play (order-of-play engine). The generation dialog drives it.
#include "model/core/ModelTypes.h"

#include <QString>

#include <memory>
#include <unordered_set>
#include <vector>

// One match to place.
class TDailyMatch {
  public:
    TMatch* FMatch = nullptr;
    TTournamentSchedule* FTournamentSchedule = nullptr; // the row it came from
    int FScheduleRoundOrder = 0;                        // 1-based position of its row among the day's rows
    int FTotalPriority = 0;   // sum over its possible players of the day's matches each may play
    int FHighestPriority = 0; // the largest of those numbers
    int FRandomValue = 0;     // 1 to 10000, drawn when the daily match is made
};

class TDailyMatchList {
  public:
    int Count() const { return int(FItems.size()); }
    TDailyMatch* Get(int index) const { return FItems.at(size_t(index)).get(); }
    TDailyMatch* Add(std::unique_ptr<TDailyMatch> item);
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }
    // Orders the list by FMatchOrder (TMultiRoundMatchOrderCode); any other value leaves it as built.
    void SortSchedule();

    int FMatchOrder = 0;

  private:
    template <class Compare> void ExchangeSortDaily(Compare compare);
    std::vector<std::unique_ptr<TDailyMatch>> FItems;
};

class TPlayerMatchInfo {
  public:
    TPlayer* FPlayer = nullptr;
    int FNumMatches = 0;
};

class TPlayerMatchInfoList {
  public:
    // None for no player; else the player's entry, appended with count 0 when missing.
    TPlayerMatchInfo* FindPlayer(TPlayer* player);

  private:
    std::vector<std::unique_ptr<TPlayerMatchInfo>> FItems;
};

struct TDailyScheduleSettings {
    int MatchOrder = 1;            // TMultiRoundMatchOrderCode ("MultiRoundMatchOrder")
    int MaxMatchesPerTimeSlot = 0; // 0 = no limit
    int RestTime = 150;            // minutes
    bool AssignCourts = true;
    bool AssignLocation = true;
    int RoundsBetweenMatches = 1; // order-of-play lines
};

class TGenerateTournamentSchedule {
  public:
    // Takes the day's rows and counts their locations; with two or more the location is always assigned.
    TGenerateTournamentSchedule(TTournament* tournament, TTournamentDay* day, const TDailyScheduleSettings& settings);
    ~TGenerateTournamentSchedule();
    TGenerateTournamentSchedule(const TGenerateTournamentSchedule&) = delete;
    TGenerateTournamentSchedule& operator=(const TGenerateTournamentSchedule&) = delete;

    void BuildDailyMatchList();
    bool PlanDailyMatchOnTimes(const TDailyMatch* dailyMatch);
    bool PlanDailyMatchOnOOP(TOrderOfPlay* orderOfPlay, const TDailyMatch* dailyMatch);
    // Each places the day's matches in one batch and reports how many were placed; the return is that
    // number (-1 on the order of play when the day has no order of play or it has no view).
    int GenerateOnTimes();
    int GenerateOnOOP();

    const TDailyScheduleSettings& Settings() const { return FSettings; }

    TTournament* FTournament = nullptr;
    TTournamentDay* FTournamentDay = nullptr;
    std::unique_ptr<TTournamentScheduleList> TournamentScheduleList;
    int NumLocations = 0;
    std::unique_ptr<TDailyMatchList> DailyMatchList;
    std::unique_ptr<TMatchList> MatchList; // the matches taken, in the order they were built

  private:
    // Why no court is offered on the day at any location of its rows; empty when one is.
    QString DayCourtShortage() const;
    // The day's matches with a time (played ones too) and those of this run, each with its possible players,
    // for the rest time and the one-match-at-a-time rule.
    void CollectDayMatches();
    // Whether a possible player of the match has another match of the day at the time or within the rest
    // time of it (the match's twin aside).
    bool ClashesWithPlayers(const TMatch* match, const TMatch* twin, TDateTime time) const;

    struct TDayMatch {
        const TMatch* Match = nullptr;
        std::vector<const TPlayer*> Players;
    };
    std::vector<TDayMatch> FDayMatches;

    TDailyScheduleSettings FSettings;
    // The matches a run on times has planned, with their twins: each is planned once per run.
    std::unordered_set<const TMatch*> FPlannedOnTimes;
};

// Recomputes the status of the events of the matches' draws, each once, in order of first appearance.
void UpdateEventsStatus(const TMatchList* matchList);
