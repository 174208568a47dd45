#pragma once
// Whether a match will ever be played, for the planners and lists that place matches on courts.
#include "model/matches/Matches.h"

// The empty loser row of a result that held its loser back for the referee, while the match the row leads to
// is undecided: the referee places the loser (Forward Loser in that result, or Select Entry on the row), or
// gives the match the row leads to to the opponent by walkover, since the loser will not come. Such a row
// waits for its participant, but is no side that can win.
bool AwaitsHeldBackLoser(const TMatch& row);

// The same row once the referee gave the match it leads to to the opponent by walkover: the loser was given up.
// That match was decided by the referee, not by a bye: it counts as a match, with its walkover, wherever
// finished matches are listed, printed or exported, and it takes only that walkover or no result.
bool HeldBackLoserGivenUp(const TMatch& row);

// Both sides are byes: nobody will ever play the match.
inline bool IsByeAgainstBye(const TMatch& match)
{
    return match.FSource1 && match.FSource2 && match.FSource1->HasBye() && match.FSource2->HasBye();
}

// Nobody will ever play the match: a side holds nobody and can never get anyone (a bye, a row between two
// byes, a row fed by such rows), or the final made it needless. A row whose participant is still to come,
// or a loser held back for the referee, may still be played.
inline bool CanNeverBePlayed(const TMatch& match)
{
    return IsByeAgainstBye(match) || !match.IsPlayable();
}
