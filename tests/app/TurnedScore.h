#pragma once
// A result given to the other side is typed with its score turned round: the match dialog refuses a winner
// that the score he lost by contradicts.
#include "model/core/ModelTypes.h"

inline void TurnScoreRound(TScore& score)
{
    for (int set = 1; set <= 7; ++set) {
        const int side1 = score.Get(set, 1);
        score.Set(set, 1, score.Get(set, 2));
        score.Set(set, 2, side1);
    }
}
