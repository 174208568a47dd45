/*
 * Turns players into display text for a chosen region or name format, or for a log line, and
 * answers an empty string for a missing player or an unknown choice.
 */
#include "model/players/PlayerTexts.h"

#include "model/players/Clubs.h"
#include "model/players/Players.h"

#include <QStringList>

QString PlayerRegionName(const TPlayer* player, int regionKind)
{
    if (!player)
        return QString();
    switch (regionKind) {
    case rkCountry:
        // A player without a country gets an empty text; county and club are guarded likewise.
        return player->FCountry ? player->FCountry->FCode : QString();
    case rkCounty:
        return player->FCounty ? player->FCounty->FName : QString();
    case rkState:
        return player->FState;
    case rkClub:
        return player->FClub ? player->FClub->DisplayName() : QString();
    default:
        return QString();
    }
}

QString PlayerPressName(const TPlayer* player, int nameFormat)
{
    if (!player)
        return QString();
    switch (nameFormat) {
    case 0:
        return player->FLName();
    case 1:
        return player->InitialName();
    case 2:
        return player->FName;
    default:
        return QString();
    }
}

QString PlayerNamesForLog(std::initializer_list<const TPlayer*> players)
{
    QStringList names;
    for (const TPlayer* p : players)
        if (p)
            names << p->FLName();
    return names.join(QLatin1Char('/'));
}
