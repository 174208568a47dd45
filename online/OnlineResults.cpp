/*
 * Fetches match results entered on the online service and writes them into the open tournament.
 * The request is filled by InitOnlineResultsRequest, and once it has been sent ReadOnlineResults
 * turns the reply into plain TOnlineResult values that touch no match. ApplyOnlineResults then
 * works on the global Tournament: it picks the matches still without a winner, checks each result
 * against the score the match would end up with, and lets ApplyResult write the match, its draw,
 * the courts and the players inside one transaction.
 */
#include "online/OnlineResults.h"

#include "database/DatamodSettings.h"
#include "foundation/DebugLog.h"
#include "model/OrvaneTournament.h"
#include "model/core/Transaction.h"
#include "model/matches/RefusedResults.h"
#include "online/SyncServices.h"
#include "online/XZJSync.h"
#include "online/ZoneTime.h"

#include <QDateTime>
#include <cmath>
#include <exception>

namespace {
// The service keeps results from this day on; asking from it fetches every result of the tournament.
constexpr int kReferenceYear = 2016;
// A time stamp further from the start than this says nothing about how long the match took.
constexpr int kMaxDerivedDuration = 300;

// Builds the item name of one value of a set: set 2 with "Tiebreak" gives "Set2Tiebreak". Sets
// count from 1.
QString SetItem(int set, const char* side)
{
    return QStringLiteral("Set%1%2").arg(set).arg(QLatin1String(side));
}

TOnlineResult ReadResult(const TXZJSync& reply, TXMLNode* node)
{
    TOnlineResult result;
    result.MatchID = reply.GetItemAsInteger(node, QStringLiteral("MatchID"));
    result.Winner = reply.GetItemAsInteger(node, QStringLiteral("Winner"));
    result.ScoreStatus = reply.GetItemAsInteger(node, QStringLiteral("ScoreStatus"));
    result.Duration = reply.GetItemAsInteger(node, QStringLiteral("Duration"));
    result.TimeStampUTC = reply.GetItemAsDateTime(node, QStringLiteral("TimeStampUTC"));
    // A reply claiming 9 sets is read as 7, and a count of zero or less leaves Sets empty.
    const int count = std::min(reply.GetItemAsInteger(node, QStringLiteral("SetCount")), OnlineResultMaxSets);
    for (int set = 1; set <= count; ++set) {
        TOnlineResultSet games;
        games.Team1 = reply.GetItemAsInteger(node, SetItem(set, "Team1"));
        games.Team2 = reply.GetItemAsInteger(node, SetItem(set, "Team2"));
        // The value stays unset when the item is absent, so that a tiebreak of 0 can be told from
        // no tiebreak; ApplyResult writes the third score only in the first case.
        if (reply.NodeExists(node, SetItem(set, "Tiebreak")))
            games.Tiebreak = reply.GetItemAsInteger(node, SetItem(set, "Tiebreak"));
        result.Sets.push_back(games);
    }
    return result;
}

// The games the match holds once the result is in: the sets the result leaves out keep their games.
TScore ScoreWith(const TMatch& match, const TOnlineResult& result)
{
    // Works on a copy, so the match itself is unchanged while the result may still be refused.
    TScore score = match.FScores;
    for (int set = 1; set <= std::min(int(result.Sets.size()), OnlineResultMaxSets); ++set) {
        score.Set(set, 1, result.Sets[set - 1].Team1);
        score.Set(set, 2, result.Sets[set - 1].Team2);
    }
    return score;
}

// Expects a result that has passed the refusal check. The match is saved and its winner processed
// first, and the links, courts and players follow; the caller's transaction covers all of it.
void ApplyResult(TTournament& t, TMatch& match, const TOnlineResult& result, const QString& zoneName)
{
    match.SetWinner(result.Winner);
    match.SetScoreStatus(result.ScoreStatus);
    match.SetDuration(result.Duration);
    const TDateTime local = OnlineUTCToZoneLocal(zoneName, result.TimeStampUTC);
    for (int set = 1; set <= int(result.Sets.size()); ++set) {
        const TOnlineResultSet& games = result.Sets[set - 1];
        match.SetScores(set, 1, games.Team1);
        match.SetScores(set, 2, games.Team2);
        if (games.Tiebreak)
            match.SetScores(set, 3, *games.Tiebreak);
    }
    // A result without a duration gets one from the start time and the time stamp, both in
    // tournament time. A start at 14:00 and a stamp at 15:35 give 95 minutes. The difference is in
    // days, hence the factor 24 * 60, and rounding takes away the fraction error. Below 1 or above
    // 300 minutes the duration stays 0.
    if (match.FDuration == 0 && match.FStartTime > 0 && result.TimeStampUTC > 0) {
        const double minutes = std::nearbyint((local - match.FStartTime) * 24 * 60);
        if (minutes >= 1 && minutes <= kMaxDerivedDuration)
            match.SetDuration(int(minutes));
    }
    match.Save();
    match.ProcessWinner();
    if (TDraw* draw = match.FDraw)
        if (draw->Ready() && match.MatchDrawType() != mdtConsolation && draw->IsRankingUnique() &&
            draw->FDrawType != dtSwissLadder)
            for (TLink* link : *draw->FLinks)
                link->AutoForward(true);
    // A court that still shows this match is released, and only such a court is saved.
    for (TCourt* court : *t.Courts)
        if (court->FMatch == &match) {
            court->FMatch = nullptr;
            court->Save();
        }
    // Singles leave some of the four places null. The last time on court only moves forward, so a
    // result with an older stamp does not overwrite a later one.
    for (TPlayer* player : {match.Player1(), match.Player2(), match.Player3(), match.Player4()})
        if (player && local > player->FLastTimeOnCourt) {
            player->FLastTimeOnCourt = local;
            player->Save();
        }
}
} // namespace

void InitOnlineResultsRequest(TXZJSync& ASync)
{
    ASync.Init(QStringLiteral("GETONLINEMATCHRESULTLIST"));
    AddSyncHeader(ASync, true);
    ASync.AddActionData(QStringLiteral("Code"), ReadSettingString(QStringLiteral("SiteCode"), QString()));
    ASync.AddActionData(QStringLiteral("ReferenceDate"), EncodeDate(kReferenceYear, 1, 1));
}

bool ReadOnlineResults(const TXZJSync& AReply, std::vector<TOnlineResult>& AResults)
{
    // A reply without a result node counts as read, with nothing added.
    TXMLNode* node = AReply.ResultNode();
    if (!node)
        return true;
    try {
        for (TXMLNode* child : node->Nodes())
            AResults.push_back(ReadResult(AReply, child));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

QString OnlineScoreText(const TOnlineResult& AResult)
{
    QString text;
    // A set of 0-0 counts as not played and is left out. With 6-4, 3-6 and a retirement the text
    // is "6-4 3-6 Ret.".
    for (const TOnlineResultSet& games : AResult.Sets)
        if (games.Team1 != 0 || games.Team2 != 0)
            text += QStringLiteral("%1-%2 ").arg(games.Team1).arg(games.Team2);
    switch (AResult.ScoreStatus) {
    case ssWalkover:
        text += QStringLiteral("w.o.");
        break;
    case ssRetired:
        text += QStringLiteral("Ret.");
        break;
    case ssDisqualified:
        text += QStringLiteral("Dis.");
        break;
    default:
        break;
    }
    return text;
}

TDateTime OnlineUTCToZoneLocal(const QString& AZoneName, TDateTime AUTC)
{
    // When no valid zone comes back, the UTC value is returned unconverted. Otherwise the offset
    // is that of the date itself: 12:00 UTC in Europe/Amsterdam is 14:00 in July and 13:00 in
    // January.
    const QTimeZone zone = ZoneByName(AZoneName);
    if (!zone.isValid())
        return AUTC;
    const QDateTime utc(DateTimeToQDate(AUTC), DateTimeToQTime(AUTC), QTimeZone::utc());
    return QDateTimeToDateTime(utc.toTimeZone(zone));
}

std::vector<TMatch*> ApplyOnlineResults(const std::vector<TOnlineResult>& AResults, const QString& AZoneName,
                                        QStringList* ARefused)
{
    std::vector<TMatch*> applied;
    TTournament* t = ::Tournament;
    if (!t)
        return applied;
    TMatchList matches;
    for (const TOnlineResult& result : AResults) {
        // The winner is tested here, before anything is written, and not again below. That is why
        // a second result for the same match can still replace the first. Unknown match numbers
        // drop out, and a match listed twice is added once.
        TMatch* match = t->Matches->ItemByID(result.MatchID);
        if (match && match->FWinner == wnNone && matches.IndexOf(match) < 0)
            matches.Add(match);
    }
    // Each result is checked against the tournament as the earlier matches left it, so the order
    // decides what can be accepted.
    matches.SortPlanning();
    TTransactionGuard guard(t);
    for (TMatch* match : matches) {
        bool written = false;
        for (const TOnlineResult& result : AResults) {
            if (result.MatchID != match->ID())
                continue;
            // Players and referees enter results for matches the draw may not have reached yet, or for a
            // bye: such a result would put a winner into the draw that nobody can have played. A mistyped game
            // would be counted as the other side's, or as a game nobody can end with.
            if (const QString why =
                    RefusedResultText(*match, result.Winner, result.ScoreStatus, ScoreWith(*match, result));
                !why.isEmpty()) {
                WriteDebugLog(QStringLiteral("Online result not taken: ") + why);
                if (ARefused)
                    ARefused->append(why);
                // Only this result is passed over; a later one for the same match still gets its
                // turn.
                continue;
            }
            ApplyResult(*t, *match, result, AZoneName);
            written = true;
        }
        if (written)
            applied.push_back(match);
    }
    guard.Commit();
    return applied;
}
