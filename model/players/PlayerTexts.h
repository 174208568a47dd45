#pragma once
// A player's texts that score sheets, press lines and the log share.
#include "model/core/ModelTypes.h"

#include <initializer_list>

// Kind 1 the code of the player's country, 2 the name of the county, 3 the state, 4 the club's display name;
// empty for other kinds, no player or nothing of that kind.
QString PlayerRegionName(const TPlayer* player, int regionKind);
// A player's name for the press lines: 0 first name first, 1 with initials, 2 the last name; empty for no
// player or another format.
QString PlayerPressName(const TPlayer* player, int nameFormat);
// The first-name-first names of the given players joined by "/", for the log lines of matches and rubbers.
QString PlayerNamesForLog(std::initializer_list<const TPlayer*> players);
