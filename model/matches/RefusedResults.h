#pragma once
// Results that come into the file from outside where nobody is there to be asked: a court device, another
// workstation, the federation's system, a tournament copy. Such a result may not take away or turn a result
// whose participant has already played on (the draw could not follow it), nor go into a match whose players
// are not both known yet or that a bye decides. The road that brings it leaves the match untouched, reports
// the refusal in its own summary or the daily log, and takes the rest.
#include <QString>

class TMatch;

// Empty when a result with `newWinner` may go into the match; otherwise one line that names the match and the
// later match whose result must be cleared first, for a summary or the log.
QString RefusedResultText(const TMatch& match, int newWinner);
// The same for a whole result: the winner, the score status and whether games were entered. Also refused: a
// result for a match a side of which still waits for its participant (the line names the matches to decide
// first), a bye that would win or play, a deciding match the final made needless.
QString RefusedResultText(const TMatch& match, int newWinner, int newScoreStatus, bool withScore);
