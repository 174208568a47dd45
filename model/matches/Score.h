#pragma once
// The score model: which set scores finish a set under a scoring format, when a match is decided,
// how a result that ended early is completed for standings and statistics, and who won by a score.
// Plain functions over a score array and a format, without state of their own. The sport, the
// points type, the tournament's number of sets and default set target come from the format's
// tournament (the program-wide one when no format is given).
#include "model/core/ModelTypes.h"

class TScoringFormat;
class TTournament;

// The target of a set of that set type: what a set is played to (the tournament's default score
// for the default set type and the types without a fixed target, customScore for Custom (999)). The
// point games named by their target (badminton's 11 and 15 points, pickleball's 11, 15 and 21) are
// played to it whatever the sport's default.
int SetTypeTarget(const TTournament* tournament, int setType, int customScore);

// The set types of a deciding (match) tie-break: 101, 102, 103, 110, 112 and 113. Such a set counts
// as one game and is written in brackets.
bool IsDecidingTieBreakType(int setType);

// The federation's format code 1 (best of three normal sets) or 2 (two normal sets and a match
// tie-break): the existing format of that shape, nil when there is none; any other code gives the
// default format.
TScoringFormat* QVFScoringFormat(int code);

// The two values form a finished set of that set number under the format; their order does not
// matter. Without a format the tournament's number of sets and the default set type apply. A game
// counted in points ends at its target with the lead its sport asks: two clear points in squash,
// table tennis, badminton and pickleball (up to the cap where the set type has one, badminton's 21
// at 30), the target alone in darts legs, in a custom tennis set and in sudden-death set types.
bool IsValidSetScore(const TScoringFormat* format, int setNr, int score1, int score2);

// The first set, up to the format's number of sets, with games entered that no set of the format
// ends with; 0 when there is none.
int FirstImpossibleSet(const TScoringFormat* format, const TScore& scores);

// The two values can stand in a set still in play, or stopped before its end: no set of the format ends at
// them or on the way to them (tennis 6-5 or 2-1, squash 10-10 or 11-10; not squash 13-10, which ended at
// 12-10). Judo's score says how a contest was won rather than counting up to it, so any score passes there.
bool IsUnfinishedSetScore(const TScoringFormat* format, int setNr, int score1, int score2);

// FirstImpossibleSet for a result as it is stored: where the result does not end by its score (no winner, or a
// status that ends the match early: a retirement, a walkover, a default, judo's statuses), the last set with
// games entered may be one still in play (IsUnfinishedSetScore).
int FirstImpossibleSetOfResult(const TScoringFormat* format, int winner, int scoreStatus, const TScore& scores);

// Either side has won, in sets that IsValidSetScore accepts, the sets the format needs to win.
bool MatchDecided(const TScoringFormat* format, const TScore& scores);

// Copies scores into calcScores and completes walkovers, retirements and defaults for the winner.
void CalculateScores(const TScoringFormat* format, int scoreStatus, int winner, const TScore& scores,
                     TScore& calcScores);

// 0 none, 1 side 1, 2 side 2, 3 drawn. ScoreWinner goes by points for the points type
// "KNLTB - spelen op tijd" (2), else by sets. A level score is drawn only where LevelScoreIsFinal holds;
// with sets still to play it is a match in progress (0).
int ScoreWinner(const TScore& scores, const TScoringFormat* format);
int SetsWinner(const TScore& scores, const TScoringFormat* format);
// A level score is where the match ends, a draw: a match on time (points type 2) stops level whenever
// time is up; any other match only once every set of the format has been played (best of four at 2-2,
// or level total games under set type 299 after the last set).
bool LevelScoreIsFinal(const TScore& scores, const TScoringFormat* format);
// Sums side 1's values into points1 and side 2's into points2 over the played sets; out1 and out2
// are set to 0.
int PointsWinner(const TScore& scores, int& out1, int& out2, int& points1, int& points2);
