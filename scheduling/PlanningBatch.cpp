/*
 * Finds a round-robin match's mirrored cell and copies the match's schedule to it.
 */
#include "scheduling/PlanningBatch.h"

#include "model/OrvaneTournament.h"

TMatch* MirroredTwin(const TMatch* match)
{
    if (!match || !match->FDraw || !match->FDraw->IsRoundRobin())
        return nullptr;
    TMatch* twin = match->GetReverseMatch();
    // A match that is its own reverse has no twin.
    return twin != match ? twin : nullptr;
}

void MoveTwinWithMatch(const TMatch* match)
{
    if (TMatch* twin = MirroredTwin(match)) {
        twin->SetPlayTime(match->FPlayTime);
        twin->SetCourt(match->FCourt);
        twin->SetLocation(match->FLocation);
        twin->Save();
    }
}
