/*
 * Carries out a swap by moving each match, with its round-robin twin, to its new time.
 */
#include "scheduling/SwapMatch.h"

#include "model/OrvaneTournament.h"
#include "scheduling/PlanEngine.h"
#include "scheduling/PlanningBatch.h"

namespace {

void MoveSwappedMatch(TMatch* match, TDateTime playTime)
{
    match->SetPlayTime(playTime);
    match->SetCourt(nullptr);
    match->SetLocation(nullptr);
    match->CalculateMatchOrder();
    match->Save();
    MoveTwinWithMatch(match);
}

}  // namespace

void ExecuteSwap(TMatch* match, const TSwapMatch* swapMatch)
{
    if (!match || !swapMatch || !swapMatch->FMatch)
        return;
    TMatch* other = swapMatch->FMatch;
    // This move must come first, as the next one overwrites the other match's time.
    MoveSwappedMatch(match, other->FPlayTime);
    MoveSwappedMatch(other, swapMatch->FPlayTime);
}
