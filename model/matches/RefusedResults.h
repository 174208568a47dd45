#pragma once
// Results that come into the file from outside where nobody is there to be asked: a court device, another
// workstation, the federation's system, a tournament copy. Such a result may not take away or turn a result
// whose participant has already played on (the draw could not follow it), nor go into a match whose players
// are not both known yet or that a bye decides. A road whose results nobody in this program confirmed (a court
// device, the online service, the federation, a results sheet) also refuses a score that holds a game no game
// of the match's format ends with: the device or the sender got it wrong, and nobody is there to say which
// side won that game. The road that brings it leaves the match untouched, reports the refusal in its own
// summary or the daily log, and takes the rest.
#include <QString>

class TMatch;
class TScoringFormat;
struct TScore;

// Empty when a result with `newWinner` may go into the match; otherwise one line that names the match and the
// later match whose result must be cleared first, for a summary or the log.
QString RefusedResultText(const TMatch& match, int newWinner);
// The same for a whole result: the winner, the score status and whether games were entered. Also refused: a
// result for a match a side of which still waits for its participant (the line names the matches to decide
// first), a bye that would win or play, a deciding match the final made needless.
QString RefusedResultText(const TMatch& match, int newWinner, int newScoreStatus, bool withScore);
// The same for the whole score the match would hold once the result is in: also refused, a score with a set
// that no set of the format ends with (FirstImpossibleSetOfResult: the last set of a result that ends early may
// be unfinished); the line names the set and its score. The format is the one the match will be counted
// under; none: the match's own.
QString RefusedResultText(const TMatch& match, int newWinner, int newScoreStatus, const TScore& newScores,
                          const TScoringFormat* format = nullptr);
// Empty when the score can stand as a result with that winner and score status under the format; otherwise the
// sentence that names the first set no set of the format ends with, for a road that names the result itself.
QString ImpossibleScoreText(const TScoringFormat* format, int winner, int scoreStatus, const TScore& scores);
