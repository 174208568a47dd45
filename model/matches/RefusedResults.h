#pragma once
// Results that come into the file from outside where nobody is there to be asked: a court device, another
// workstation, the federation's system. Such a result may not take away or turn a result whose participant
// has already played on: the draw could not follow it. The road that brings it leaves the match untouched,
// reports the refusal in its own summary or the daily log, and takes the rest.
#include <QString>

class TMatch;

// Empty when a result with `newWinner` may go into the match; otherwise one line that names the match and the
// later match whose result must be cleared first, for a summary or the log.
QString RefusedResultText(const TMatch& match, int newWinner);
