#pragma once
// The one naming of a knock-out round, by the number of players who play it: the final by two, the
// semi-finals by four, the quarter-finals by eight, every earlier round as the round of its players. Lists
// (matches, order of play, planning) show the short name a match carries; a draw sheet heads the column of
// the players who play that round with the long one, so that the round a list names is the column a draw
// shows it under.
#include <QString>

// "Final", "SF", "QF", "R16", "R32", ...; empty for fewer than two players.
QString KnockOutRoundName(long long players);
// "Final", "Semifinals", "Quarterfinals", "Round of 16", "Round of 32", ...; empty for fewer than two.
QString KnockOutRoundTitle(long long players);
