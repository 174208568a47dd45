#pragma once
// Whether a match will ever be played, for the planners and lists that place matches on courts.
#include "model/matches/Matches.h"

// Both sides are byes: nobody will ever play the match.
inline bool IsByeAgainstBye(const TMatch& match)
{
    return match.FSource1 && match.FSource2 && match.FSource1->HasBye() && match.FSource2->HasBye();
}
