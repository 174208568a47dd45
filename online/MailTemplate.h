#pragma once
// The mail template language: the tournament name tag, the page header, page footer and body tags, and with a
// player the variables %firstname%, %fullname%, %tournament% and the fragments %availability%, %matches%,
// %entered% and %excluded%. Names put into the HTML are escaped; the plain text keeps them as they are.
#include "platform/rtl/DateTime.h"

#include <QString>

class TStringList;
class TPlayer;
class TMatchList;

struct TMailMatchOptions {
    // Matches played on a later day are not listed; 0 lists none.
    TDateTime UntilDate = 0;
    bool ShowLocation = false;
    // 1 every match; 2 the first match of each event; 3 in elimination draws the first two of each event.
    int Selection = 1;
};

TMailMatchOptions InitMailMatchOptions(TDateTime untilDate);

// Expands the template lines in place for the open tournament. Header, body, footer, plain, player and
// matchesOut may be absent; without a player only the tags are expanded. A header or footer line gets "<BR>"
// appended; body lines are inserted as they are. matchesOut is cleared and receives every match a %matches%
// table lists.
void ExpandMailTemplate(TStringList& html, const TStringList* header, const TStringList* body,
                        const TStringList* footer, TStringList* plain, const TPlayer* player,
                        const TMailMatchOptions& options, TMatchList* matchesOut);

// The tags only, with the tournament name given.
void ExpandMailTemplate(TStringList& html, const QString& tournamentName, const TStringList* header,
                        const TStringList* body, const TStringList* footer, TStringList* plain);
