#pragma once
// Where a tournament's events come from in the editions whose users do not add them by hand: the QVF
// editions take them from the federation's tournament data, the wheelchair and beach editions also pick
// them from the federation's list on the Events page of the tournament properties, and the regional
// federation's edition takes them from that federation's tournament data. A message that finds no
// events says so there, since those editions offer no command to add an event.
#include "platform/system/Edition.h"

#include <QString>

// The message for a tournament without events, told before `doing` ("inserting entries"); empty in the
// editions whose users add their events themselves, where each message keeps its own words.
inline QString NoEventsFromTheFederationText(int edition, const QString& doing)
{
    switch (edition) {
    case 1:
    case 2:
    case 6:
        return QStringLiteral("The tournament has no events: they come with the federation's tournament data. "
                              "Import it with Tournament > Import QVF Data before %1.")
            .arg(doing);
    case 7:
    case 8:
        return QStringLiteral("The tournament has no events: they come with the federation's tournament data or "
                              "are picked on the Events page of Tournament > Properties. Import the data with "
                              "Tournament > Import QVF Data, or pick the events, before %1.")
            .arg(doing);
    case 5:
        // The regional federation's events come with its tournament data, which only an installation working
        // for it can download: without that organisation the command is not offered at all.
        return QStringLiteral("The tournament has no events: they come with the tournament data of Tennis Vendra. "
                              "Import it with Tournament > Import Tournament Data before %1; the command is "
                              "offered where the installation works for Tennis Vendra (Organization=41 in "
                              "section MAIN of zjsettings.ini).")
            .arg(doing);
    default:
        return QString();
    }
}
