#pragma once
// The court sign of one match, as the match list's and the order of play's "Match Sign" print it.
class TMatch;
class TMatchList;
class TqrMatchSigns;

// The sign report on the current printer for the matches, showing the round when the open file's
// "MatchSignRound" says so (off by default).
void SetupMatchSigns(TqrMatchSigns& report, TMatchList* matches);

// The sign of the match: previewed modally when preview is set, else sent straight to the current printer
// without a window (raises when the printer does not take it).
void PrintMatchSign(TMatch* match, bool preview);
