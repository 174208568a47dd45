#pragma once
// Why the planning engine gave a match no time: what blocked the times its search could take. A planner
// that leaves matches unplanned counts them here, so that its message names the limits that stopped them
// (the rest time, a player's maximum matches a day, no free court ...) with the values it planned with,
// instead of only the number of matches left.
#include "model/core/ModelTypes.h"

#include <QString>

#include <array>

class TPlanEngine;

// What blocked a time. The order is the order of the lines of the message on equal counts.
enum TPlanBlock {
    pbRestTime,
    pbMaxMatchesPerDay,
    pbMaxMatchesPerEvent,
    pbMaxSinglesPerDay,
    pbCourt,
    pbOtherMatch,
    pbPlayerAvailability,
    pbEventDates,
    pbSinglesBeforeDoubles,
    pbNoTimeLeft, // no time at all after the start, the draw's start, the earlier round and the present
    pbDrawEnd,    // the first free time lies after the draw's end
    pbNextMatch,  // the first free time is not before the match the participants go on to
    pbBlockCount
};

// A bit per TPlanBlock.
using TPlanBlocks = unsigned;
constexpr TPlanBlocks PlanBlockBit(TPlanBlock block)
{
    return 1u << unsigned(block);
}

// What kept the engine's match from a time, read from its rows after GotoFirstAvailableTime. found: the search
// found a time that PlanningValid refused; then what makes that time invalid. Where some times are blocked by
// one thing alone, only those things count: each of them alone stopped the match there; otherwise every
// thing that blocked a time.
TPlanBlocks PlanEngineBlocks(const TPlanEngine& engine, bool found);

// The matches of one run that got no time, counted per block, with the limits the run planned with.
class TPlanRefusals {
  public:
    // The engine has just failed to give its match a time.
    void Add(const TPlanEngine& engine, bool found);
    void Add(TPlanBlocks blocks);
    void Clear();
    int Count() const { return FCount; }
    int Matches(TPlanBlock block) const { return FMatches[size_t(block)]; }
    // The limits the texts name; Add takes them from the engine.
    int FRestTime = 0;
    int FMaxMatchesPerDay = 0;
    int FMaxMatchesPerEvent = 0;
    int FEventMaxMatchesPeriod = 0;
    int FMaxSinglesPerDay = 0;
    // One line per block met, most matches first, after a line that counts the matches; empty when none.
    QString Text() const;
    // The text of one block, naming the limit with its value.
    QString BlockText(TPlanBlock block) const;

  private:
    int FCount = 0;
    std::array<int, pbBlockCount> FMatches{};
};
