#pragma once
// How a result that a score status decided counts: the score that standings, statistics and match points read.
#include "model/core/ModelTypes.h"

class TScoringFormat;
class TTournament;

// A status that ends a contest with a winner before it was played out (walkovers, retirements, defaults,
// disqualifications, withdrawals, and judo's hansoku-make and withdrawal kinds); not the played-out ones
// (penalties, extra time) nor those that end a match without a winner.
bool IsStatusWin(int scoreStatus);

// The entered score as the result counts it: completed for walkovers, retirements and defaults where the
// sport completes them (CalculateScores), and in judo a contest won by a status counted as won by ippon, as
// judo scores it. Of a result without a status it is the entered score.
void CountedScores(const TScoringFormat* format, const TTournament* tournament, int scoreStatus, int winner,
                   const TScore& scores, TScore& counted);
