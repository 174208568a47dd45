#include "scheduling/PlanningBatch.h"

TMatch* MirroredTwin(const TMatch* match)
{
    if (!match || !match->FDraw || !match->FDraw->IsRoundRobin())
        return nullptr;
    TMatch* twin = match->GetReverseMatch();
    return twin != match ? twin : nullptr;
}
