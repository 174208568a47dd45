#include "model/matches/StatusWins.h"

#include "model/OrvaneTournament.h"
#include "model/matches/Score.h"

namespace {

// Ippon's points in judo's score: the contest's one set holds the winner's best score, the loser's 0.
constexpr int kIpponPoints = 10;

} // namespace

bool IsStatusWin(int scoreStatus)
{
    switch (scoreStatus) {
    case ssWalkover:
    case ssRetired:
    case ssDisqualified:
    case ssWalkoverUnacceptable:
    case ssDefault:
    case ssDefaultMisconduct:
    case ssDefaultOther:
    case ssWithdrawal:
    case ssNoShow:
    case ssWalkoverMedical:
    case ssResY:
    case ssResN:
    case ssDisY:
    case ssDisN:
        return true;
    default:
        return false;
    }
}

void CountedScores(const TScoringFormat* format, const TTournament* tournament, int scoreStatus, int winner,
                   const TScore& scores, TScore& counted)
{
    CalculateScores(format, scoreStatus, winner, scores, counted);
    if (!tournament || tournament->FSport != spJudo || !IsStatusWin(scoreStatus) ||
        (winner != wnSide1 && winner != wnSide2))
        return;
    // Judo counts a contest its opponent lost by hansoku-make, withdrawal or not coming as won by ippon,
    // whatever stood on the board: without it a status win would be worth less than a waza-ari.
    counted.Set(1, winner, kIpponPoints);
    counted.Set(1, 3 - winner, 0);
}
