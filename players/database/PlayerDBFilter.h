#pragma once
// The filters of the player database lists (wizard, e-mail wizard): every value reaches SQLite as a bound
// parameter, so that quotes, brackets or the number of tournament member numbers cannot change the statement.
// Text columns compare ignoring case, as the player database always did.
#include "platform/rtl/DateTime.h"

#include <QString>
#include <QStringList>

class TDBQuery;
class TTournament;

struct TPlayerDBFilter {
    // 0 any, 1 men, 2 women.
    int Gender = 0;
    // Days as stored; 0 for no limit.
    TDateTime MinDob = 0;
    TDateTime MaxDob = 0;
    // 0 any, 1 with, 2 without (a stored value that is not empty, or none).
    int Email = 0;
    int Mobile = 0;
    // The last name, the member number or the club contains the text (trimmed; empty: no condition).
    QString NameContains;
    QString MemberContains;
    QString ClubContains;
    // Leave out the rows whose member number a tournament player has (ignoring case).
    bool NotEntered = false;
    QStringList TournamentMemberIDs;
};

// 1 when only the first box is ticked, 2 when only the second, else 0: a pair filters only one way.
int PairChoice(bool first, bool second);

// The non-blank member numbers of the tournament's players.
QStringList TournamentMemberIDs(const TTournament& tournament);

// The select of the columns from players with the filter's conditions, ordered by last, first and middle name,
// with its parameters bound; not opened.
void PreparePlayerDBQuery(TDBQuery& query, const QString& columns, const TPlayerDBFilter& filter);

// The text the user typed as a LIKE pattern that finds the text anywhere (escape character '\').
QString ContainsPattern(const QString& text);
