#pragma once
// The tournament file that the tests playing draws through the window start from: one day, one court.
#include "model/core/ModelTypes.h"

#include <QString>
#include <QStringList>

// The statements that make it: the sport, the sport's default scoring (three sets to 6; five games to 11 in table
// tennis), the order of play in use, the location "Park" with "Court 1", and the day.
inline QStringList OneDayFileStatements(TSport sport, int day)
{
    const bool tableTennis = sport == spTableTennis;
    return {QStringLiteral("insert into Settings (name, Value) values ('Sport', '%1')").arg(int(sport)),
            QStringLiteral("insert into scoringformat (id, name, isdefault, numsets, score, settype, lastsettype) "
                           "values (1, 'Format', 1, %1, %2, 0, 0)")
                .arg(tableTennis ? 5 : 3)
                .arg(tableTennis ? 11 : 6),
            QStringLiteral("insert into Settings (name, Value) values ('UseOOP', '-1')"),
            QStringLiteral("insert into location (id, name) values (1, 'Park')"),
            QStringLiteral("insert into court (id, name, location, sortorder) values (1, 'Court 1', 1, 1)"),
            QStringLiteral("insert into tournamentday (id, tournamentday) values (1, %1)").arg(day)};
}
