#pragma once
// Results that players or referees entered on the online service, fetched with GETONLINEMATCHRESULTLIST and
// written into the open tournament as if they had been entered at the desk. The whole reply is read and
// checked before the first result is applied, so a reply that cannot be read changes nothing.
#include "platform/rtl/DateTime.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TMatch;
class TXZJSync;

// A match has at most this many sets; a reply that claims more has the rest passed over.
constexpr int OnlineResultMaxSets = 7;

struct TOnlineResultSet {
    int Team1 = 0;
    int Team2 = 0;
    std::optional<int> Tiebreak; // none when the reply carries no tiebreak for the set
};

struct TOnlineResult {
    int MatchID = 0;
    int Winner = 0;
    int ScoreStatus = 0; // 0 normal, 1 walkover, 2 retired, 3 disqualified
    int Duration = 0;
    TDateTime TimeStampUTC = 0;
    std::vector<TOnlineResultSet> Sets; // at most OnlineResultMaxSets
};

// Starts the request afresh as GETONLINEMATCHRESULTLIST for the published tournament (code from "SiteCode")
// with every result entered since the service began keeping them.
void InitOnlineResultsRequest(TXZJSync& ASync);

// Every child of the reply's result node, in reply order. False when a child could not be read; the results
// read before it are still given.
bool ReadOnlineResults(const TXZJSync& AReply, std::vector<TOnlineResult>& AResults);

// The score as the list shows it: "6-4 " per played set, then "w.o.", "Ret." or "Dis." by the score status.
QString OnlineScoreText(const TOnlineResult& AResult);

// The moment in the tournament's zone (an IANA or Windows zone name); the computer's zone when the name is
// empty or unknown.
TDateTime OnlineUTCToZoneLocal(const QString& AZoneName, TDateTime AUTC);

// Writes the results of the matches that exist and have no winner yet, in planning order, each match's
// results in reply order (a match listed twice ends with the later result), in one transaction of the
// tournament. The time stamps are taken into the zone named. A result the match may not take (a side still
// waits for its player, a bye would win or play, its players have played on) is left out and written to the
// daily log; its line, naming the match and why, goes into ARefused. The matches that were written.
std::vector<TMatch*> ApplyOnlineResults(const std::vector<TOnlineResult>& AResults, const QString& AZoneName,
                                        QStringList* ARefused = nullptr);
