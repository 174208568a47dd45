#include "scheduling/SwapMatch.h"

#include "model/OrvaneTournament.h"
#include "scheduling/PlanEngine.h"

namespace {

void MoveSwappedMatch(TMatch* match, TDateTime playTime)
{
    match->SetPlayTime(playTime);
    match->SetCourt(nullptr);
    match->SetLocation(nullptr);
    match->CalculateMatchOrder();
    match->Save();
    // Only the mirrored cell of a round-robin grid is a twin; a knock-out match's loser row keeps its time.
    if (!match->FDraw || !match->FDraw->IsRoundRobin())
        return;
    if (TMatch* twin = match->GetReverseMatch(); twin && twin != match) {
        twin->SetPlayTime(playTime);
        twin->SetCourt(nullptr);
        twin->SetLocation(nullptr);
        twin->Save();
    }
}

}  // namespace

void ExecuteSwap(TMatch* match, const TSwapMatch* swapMatch)
{
    if (!match || !swapMatch || !swapMatch->FMatch)
        return;
    TMatch* other = swapMatch->FMatch;
    MoveSwappedMatch(match, other->FPlayTime);
    MoveSwappedMatch(other, swapMatch->FPlayTime);
}
