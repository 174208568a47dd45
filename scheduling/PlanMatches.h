#pragma once
// Automatic scheduling of many draws at once: collects the unplanned matches of the chosen draws, orders
// them so that matches with more rounds still to play come first, and gives each in turn the first free
// time from a start on the planning engine. No courts are assigned. The scheduling wizard drives it.
#include "model/core/ModelTypes.h"
#include "scheduling/PlanEngine.h"
#include "scheduling/PlanRefusal.h"

#include <functional>
#include <memory>
#include <unordered_map>

// Which matches the planner takes (the wizard's "Matches" choice, by position).
enum TPlanMatchesSelection {
    pmsFirstMatches = 0,     // "Only first matches, also for players with a bye"
    pmsBothPlayersKnown = 1, // "Only matches where both players are known"
    pmsAllMatches = 2        // "All matches"
};

struct TAutoPlanSettings {
    TDateTime StartFrom = 0;         // the start slot's day date plus its time; 0 for no lower bound
    int RestTime = 150;              // minutes
    int Selection = pmsFirstMatches; // TPlanMatchesSelection
    int MaxMatchesPerDay = 3;
    int MaxMatchesPerEvent = 2;
    int EventMaxMatchesPeriod = 0; // TEventMaxMatchesPeriodCode; -1 when none is chosen
    int MaxSinglesPerDay = 2;
    bool ForwardByes = true;
};

class TAutoPlan {
  public:
    TAutoPlan(TTournament* tournament, const TAutoPlanSettings& settings);
    ~TAutoPlan();
    TAutoPlan(const TAutoPlan&) = delete;
    TAutoPlan& operator=(const TAutoPlan&) = delete;

    // Fills PlanMatchList from the draws in their order (forwarding byes first when asked) and sorts it.
    void CollectPlanMatches(const TDrawList& draws);
    void SortPlanMatches();
    // Plans every collected match in order, each seeing the times given before it, saves them in one
    // batch and recomputes the statuses. Progress gets (matches done, matches collected). Returns the
    // number of matches that got a time.
    int PlanMatches(const std::function<void(int, int)>& progress = {});

    std::unique_ptr<TMatchList> PlanMatchList;
    // What kept the matches of the last PlanMatches that got no time from every time, with the limits used.
    const TPlanRefusals& Refusals() const { return FRefusals; }

  private:
    // Gives the match the first free valid time; false (match unchanged) when there is none.
    bool PlanMatch(TMatch* match);
    bool PassesSelection(const TMatch* match) const;
    // The running order of a match just given its time: after the last match at that time. The last match
    // of each time is kept over the run, so a placed match does not scan every match of the tournament.
    void SetMatchOrder(TMatch* match);
    // A match that came to its time without a running order of its own (a mirrored twin).
    void NoteMatchAtTime(const TMatch* match);
    // Of the match and the others at its time, the last by the running-order sort.
    const TMatch* LastAtTime(const TMatch* match);

    TTournament* FTournament = nullptr;
    TAutoPlanSettings FSettings;
    std::unique_ptr<TDrawList> FDraws; // the draws of the last collection (not owned)
    TSharedCourtCounts FCourtCounts;    // the slots' court counters over the run, kept up to date per match
    std::unordered_map<TDateTime, const TMatch*> FLastAtTime; // every play time with its last match, over a run
    TPlanRefusals FRefusals;
};
