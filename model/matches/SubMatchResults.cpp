// What a rubber of a team match says about its result and its players: the completed score and its
// counts, the points each side earns, the home and away view of the players, the texts of the score,
// the press, the log and the television feed, and the change notice of Save.
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/ModelRoutines.h"
#include "model/matches/Score.h"
#include "model/matches/StatusWins.h"
#include "model/players/PlayerTexts.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <array>

using namespace model;

namespace {

// The gender a rubber of that match type is closed to; gdNone when it is open to everybody.
int ClosedGenderOfMatchType(int matchType)
{
    // Names the gender that is shut out, not the one that plays: a men's or boys' type gives
    // gdWomen. Mixed and generic types fall to gdNone.
    switch (matchType) {
    case mtcMenSingles:
    case mtcMenDoubles:
    case mtcBoysSingles:
    case mtcBoysDoubles:
        return gdWomen;
    case mtcWomenSingles:
    case mtcWomenDoubles:
    case mtcGirlsSingles:
    case mtcGirlsDoubles:
        return gdMen;
    default:
        return gdNone;
    }
}

// The points of a set by its margin, as the per-set settings give them.
int SetPointsByMargin(const TTournament* t, int margin)
{
    // Margins of three and more share one value, so 11-8 and 11-2 earn the winner the same. The
    // loser's call gets the negative margin, and the default below takes -3 and everything under
    // it.
    if (margin >= 3)
        return t->FPointsSetWon3;
    switch (margin) {
    case 2:
        return t->FPointsSetWon2;
    case 1:
        return t->FPointsSetWon1;
    case 0:
        return t->FPointsSetDraw;
    case -1:
        return t->FPointsSetLost1;
    case -2:
        return t->FPointsSetLost2;
    default:
        return t->FPointsSetLost3;
    }
}

// A set of the six-game scheme: a 6-5 set still gives the loser a point, a plain win gives one, a
// clean six gives two.
int SixGameSetPoints(int own, int other)
{
    if (own == 6 && other == 5)
        return 2;
    if (own == 5 && other == 6)
        return 1;
    if (own == 6 && other < 5)
        return 2;
    if (own < 5 && other == 6)
        return 0;
    // Reached by level sets and by sets that went past six. 6-6 gives both sides 1, while 7-5 and
    // 7-6 fall through to the last line and give 1 to the winner and 0 to the loser.
    if (own == other)
        return 1;
    return own > other ? 1 : 0;
}

// The result of the rubber for a side, in the three values the tournament sets for it.
int ResultPoints(int winner, int side, int won, int lost, int drawn)
{
    if (winner == side)
        return won;
    if (winner == wnDrawn)
        return drawn;
    // A rubber without a winner earns neither side anything, so the lost value is not handed out
    // before there is a result.
    if (winner != wnNone)
        return lost;
    return 0;
}

// The word ScoreText puts behind the sets. A status not listed here gives an empty text and leaves
// no trace in the written score.
QString StatusWordOfRubber(int scoreStatus)
{
    switch (scoreStatus) {
    case ssRetired:
        return QStringLiteral("Ret.");
    case ssAbandoned:
        return QStringLiteral("Abandoned");
    case ssWalkover:
        return QStringLiteral("w.o.");
    case ssNotPlayed:
        return QStringLiteral("Not Played");
    case ssDisqualified:
        return QStringLiteral("Dis.");
    case ssDefault:
        return QStringLiteral("Def.");
    case ssPenalties:
        return QStringLiteral("Penalties");
    case ssExtraTime:
        return QStringLiteral("Extra Time");
    // Judo's hansoku-make and withdrawal kinds.
    case ssResY: case ssResN: case ssDisY: case ssDisN:
        return ScoreStatusName(scoreStatus);
    default:
        return QString();
    }
}

// Compares both ends of the membership, the team and the player, because a player's FTeamPlayers
// is also read from the player's side (PlayerOrder).
bool IsMemberOf(const TPlayer* team, const TPlayer* player)
{
    for (const TTeamPlayer* tp : *team->FTeamPlayers)
        if (tp->FTeam == team && tp->FPlayer == player)
            return true;
    return false;
}

} // namespace

// --- players

void TSubMatch::SetTeam1Players(TPlayer* player1, TPlayer* player2, TPlayer* player3)
{
    // The three setters run as one update of the players. Begin and End must stay paired, so a
    // return between them would leave the update open.
    BeginUpdatePlayers();
    SetTeam1Player1(player1);
    SetTeam1Player2(player2);
    SetTeam1Player3(player3);
    EndUpdatePlayers();
}

void TSubMatch::SetTeam2Players(TPlayer* player1, TPlayer* player2, TPlayer* player3)
{
    BeginUpdatePlayers();
    SetTeam2Player1(player1);
    SetTeam2Player2(player2);
    SetTeam2Player3(player3);
    EndUpdatePlayers();
}

bool TSubMatch::IsGenderAllowed(int gender) const
{
    const int closed = ClosedGenderOfMatchType(FMatchType);
    // Refuses just the gender the type is closed to. A player whose gender is not filled in
    // therefore passes for men's and women's rubbers alike.
    return closed == gdNone || gender != closed;
}

TPlayer* TSubMatch::HomeTeamPlayer1() const
{
    // Side 1 is the home side unless the team match reverses home and away. A rubber without a
    // team match counts as not reversed, and the other five home and away getters follow the same
    // rule.
    return FMatch && FMatch->FReverseHomeAway ? FTeam2Player1 : FTeam1Player1;
}

TPlayer* TSubMatch::HomeTeamPlayer2() const
{
    return FMatch && FMatch->FReverseHomeAway ? FTeam2Player2 : FTeam1Player2;
}

TPlayer* TSubMatch::HomeTeamPlayer3() const
{
    return FMatch && FMatch->FReverseHomeAway ? FTeam2Player3 : FTeam1Player3;
}

TPlayer* TSubMatch::AwayTeamPlayer1() const
{
    return FMatch && FMatch->FReverseHomeAway ? FTeam1Player1 : FTeam2Player1;
}

TPlayer* TSubMatch::AwayTeamPlayer2() const
{
    return FMatch && FMatch->FReverseHomeAway ? FTeam1Player2 : FTeam2Player2;
}

TPlayer* TSubMatch::AwayTeamPlayer3() const
{
    return FMatch && FMatch->FReverseHomeAway ? FTeam1Player3 : FTeam2Player3;
}

TPlayer* TSubMatch::GetPlayerOnLine(int lineNr) const
{
    // The cell lists the home side first: side 2 when the team match shows home and away reversed.
    const bool reversed = FMatch && FMatch->FReverseHomeAway;
    return PlayerOnCellLine(IsDoubles(), lineNr, reversed ? FTeam2Player1 : FTeam1Player1,
                            reversed ? FTeam2Player2 : FTeam1Player2, reversed ? FTeam1Player1 : FTeam2Player1,
                            reversed ? FTeam1Player2 : FTeam2Player2);
}

int TSubMatch::PlayerOrder(const TPlayer* player) const
{
    if (!player || player->FTeamPlayers->IsEmpty())
        return 0;
    // Takes the first membership in the player's list, whichever team it belongs to. An order of 0
    // means none, and PlayerOrderAsString then writes no prefix; order 3 gives "3: ".
    return player->FTeamPlayers->Get(0)->FPlayerOrder;
}

QString TSubMatch::PlayerOrderAsString(const TPlayer* player) const
{
    const int order = PlayerOrder(player);
    return order != 0 ? QStringLiteral("%1: ").arg(order) : QString();
}

int TSubMatch::NumSamePlayers(const TSubMatch* other) const
{
    const std::array<const TPlayer*, 6> mine = {FTeam1Player1, FTeam1Player2, FTeam1Player3,
                                                FTeam2Player1, FTeam2Player2, FTeam2Player3};
    const std::array<const TPlayer*, 6> theirs = {other->FTeam1Player1, other->FTeam1Player2, other->FTeam1Player3,
                                                  other->FTeam2Player1, other->FTeam2Player2, other->FTeam2Player3};
    // Counts the filled places of this rubber whose player stands anywhere in the other one, on
    // either side. A player who fills two places here counts twice, and empty places never match
    // each other.
    int n = 0;
    for (const TPlayer* p : mine)
        if (p && std::find(theirs.begin(), theirs.end(), p) != theirs.end())
            ++n;
    return n;
}

// Makes every player of the rubber a member of the team he plays for. Players who are members
// already are left alone, so calling it again adds nothing for them.
void TSubMatch::CheckTeamPlayers()
{
    TTournament* t = GetTournament();
    if (!t || !FMatch)
        return;
    const auto checkSide = [&](const TMatch* source, std::initializer_list<TPlayer*> players) {
        // The team of a side is the first player of the entry in that side's source match. While
        // that entry is not known the side is skipped and the other one is still handled.
        TPlayer* team = source && source->FEntry ? source->FEntry->FPlayer1 : nullptr;
        if (!team)
            return;
        for (TPlayer* p : players) {
            if (!p || IsMemberOf(team, p))
                continue;
            TTeamPlayer* membership = t->TeamPlayers->Add();
            membership->SetTeam(team);
            membership->SetPlayer(p);
            membership->Save();
        }
    };
    checkSide(FMatch->FSource1, {FTeam1Player1, FTeam1Player2, FTeam1Player3});
    checkSide(FMatch->FSource2, {FTeam2Player1, FTeam2Player2, FTeam2Player3});
}

// --- live state

void TSubMatch::SetLivescore(int value)
{
    // The value is stored before the notice goes out, so that whoever handles UpdateStatus with
    // this rubber reads the new state. SetVideoStreaming keeps the same order with its own pair of
    // codes.
    FLivescore = value;
    if (TTournament* t = GetTournament())
        t->UpdateStatus(value > 0 ? 90 : 91, this);
}

void TSubMatch::SetVideoStreaming(int value)
{
    FVideoStreaming = value;
    if (TTournament* t = GetTournament())
        t->UpdateStatus(value > 0 ? 92 : 93, this);
}

// --- scores

TScoringFormat* TSubMatch::GetMatchScoringFormat() const
{
    // The most specific format wins: the rubber's own, then the one the event's league format
    // gives for this match type (the default league format when the event has none), then the
    // tournament's default. Without a tournament and a format of its own the answer is nullptr, so
    // callers test for it.
    if (FScoringFormat)
        return FScoringFormat;
    TTournament* t = GetTournament();
    if (!t)
        return nullptr;
    const TEvent* event = FMatch && FMatch->FDraw ? FMatch->FDraw->FEvent : nullptr;
    TLeagueScoringFormat* league = event ? event->FLeagueScoringFormat : nullptr;
    if (!league)
        league = t->LeagueScoringFormats->DefaultScoring();
    if (TScoringFormat* format = league->MatchTypeScoringFormat(FMatchType))
        return format;
    return t->ScoringFormats->DefaultScoring();
}

// Fills FCalcScores from the entered score. SideGames, SetsFor and SetsAgainst read FCalcScores,
// so this has to run again after a change of score, winner, status or format, or they count the
// old result. A judo contest won by side 1 on a retirement, for example, is stored there as 10-0.
void TSubMatch::InitCalcScore()
{
    CountedScores(GetMatchScoringFormat(), GetTournament(), FScoreStatus, FWinner, FScores, FCalcScores);
}

bool TSubMatch::SetPlayed(int setNr) const
{
    // The score holds seven sets. A set entered as 0-0 cannot be told from one that was not
    // entered, and both count as not played.
    if (setNr > 7)
        return false;
    return FScores.Get(setNr, 1) != 0 || FScores.Get(setNr, 2) != 0;
}

bool TSubMatch::HasScore() const
{
    // Goes by the counted games, so a walkover that was completed for the winner has a score
    // although nobody entered a game.
    return GamesFor() != 0 || GamesAgainst() != 0;
}

int TSubMatch::GamesFor() const
{
    return SideGames(1);
}

int TSubMatch::GamesAgainst() const
{
    return SideGames(2);
}

// The games of one side as the set types count them, from the completed score. The format is asked
// for each of the seven sets because the last set may have another type than the others.
int TSubMatch::SideGames(int side) const
{
    const TScoringFormat* format = GetMatchScoringFormat();
    // Where the rubber stands in its team match, for the set types that count only some rubbers.
    const int position = FMatch ? FMatch->FSubMatches->IndexOf(this) + 1 : 0;
    const int count = FMatch ? FMatch->FSubMatches->Count() : 0;
    int games = 0;
    for (int s = 1; s <= 7; ++s) {
        const int own = FCalcScores.Get(s, side);
        const int other = FCalcScores.Get(s, 3 - side);
        const int setType = format ? format->SetTypeForSet(s) : 0;
        // Normally a set adds its own games. A match tie-break of 10-7 adds 1 for the winner and 0
        // for the loser, and the two rubber-bound types add games only in the last rubber, or in
        // the fifth, tenth and fifteenth. The test position > 0 matters without a team match,
        // where position and count are both 0 and would pass as the last rubber.
        int add = own;
        if (IsDecidingTieBreakType(setType))
            add = own > other ? 1 : 0;
        else if (setType == sttLastRubberOnly)
            add = position > 0 && position == count ? own : 0;
        else if (setType == sttEveryFifthRubber)
            add = position == 5 || position == 10 || position == 15 ? own : 0;
        games = CheckedAdd(games, add);
    }
    return games;
}

// Compares the completed sets, so sets given to the winner of a walkover count. A level set, and
// with it an unplayed 0-0, goes to neither side.
int TSubMatch::SetsFor() const
{
    int sets = 0;
    for (int s = 1; s <= 7; ++s)
        if (FCalcScores.Get(s, 1) > FCalcScores.Get(s, 2))
            ++sets;
    return sets;
}

int TSubMatch::SetsAgainst() const
{
    int sets = 0;
    for (int s = 1; s <= 7; ++s)
        if (FCalcScores.Get(s, 2) > FCalcScores.Get(s, 1))
            ++sets;
    return sets;
}

// Counts entered sets, unlike SetsFor and SetsAgainst. After a completed walkover those two can
// report sets while this stays 0.
int TSubMatch::SetsPlayed() const
{
    int sets = 0;
    for (int s = 1; s <= 7; ++s)
        if (SetPlayed(s))
            ++sets;
    return sets;
}

// Adds up the entered values of both sides without looking at the set type: a match tie-break of
// 10-7 adds 17 here, but 1 to GamesFor and GamesAgainst together.
int TSubMatch::GamesPlayed() const
{
    int games = 0;
    for (int s = 1; s <= 7; ++s)
        games = CheckedAdd(CheckedAdd(games, FScores.Get(s, 1)), FScores.Get(s, 2));
    return games;
}

int TSubMatch::TeamPoints1() const
{
    return SidePoints(1);
}

int TSubMatch::TeamPoints2() const
{
    return SidePoints(2);
}

// The points the rubber brings a side in the team match. Set and game points are taken from the
// entered FScores, so sets that were only completed for the winner earn nothing; the per-rubber
// points and the bonus depend on FWinner alone.
int TSubMatch::SidePoints(int side) const
{
    const TTournament* t = GetTournament();
    if (!t)
        return 0;
    int points = 0;
    switch (t->FSubPointsType) {
    case sptPerRubber:
        points = ResultPoints(FWinner, side, t->FPointsSubMatchWon, t->FPointsSubMatchLost, t->FPointsSubMatchDraw);
        break;
    case sptPerSet:
    case sptSixGameSets:
        for (int s = 1; s <= 7; ++s) {
            if (!SetPlayed(s))
                continue;
            const int own = FScores.Get(s, side);
            const int other = FScores.Get(s, 3 - side);
            // Both types see the set from the side asked for. In a 6-4 set side 1 gets the points
            // for margin 2 and side 2 those for margin -2, or 2 and 0 under the six-game scheme.
            const int add =
                t->FSubPointsType == sptPerSet ? SetPointsByMargin(t, own - other) : SixGameSetPoints(own, other);
            points = CheckedAdd(points, add);
        }
        break;
    case sptPerGame:
        for (int s = 1; s <= 7; ++s)
            points = CheckedAdd(points, FScores.Get(s, side));
        break;
    default:
        break;
    }
    // The bonus comes on top of the points of any type, also where the type itself gives none.
    // Each side chooses its own bonus rubber, so one rubber can be a bonus for one side and not
    // for the other.
    const bool bonusRubber = side == 1 ? FTeam1BonusMatch : FTeam2BonusMatch;
    if (t->FEnableBonusMatchSelection && bonusRubber)
        points = CheckedAdd(points, ResultPoints(FWinner, side, t->FPointsBonusSubMatchWon, t->FPointsBonusSubMatchLost,
                                                 t->FPointsBonusSubMatchDraw));
    return points;
}

// --- texts

QString TSubMatch::GetScore() const
{
    return ScoreText(false);
}

QString TSubMatch::GetReverseScore() const
{
    return ScoreText(true);
}

QString TSubMatch::ScoreText(bool reverse) const
{
    // The walkover flag replaces the whole text: entered sets and the status word are not shown.
    if (FWalkover)
        return QStringLiteral("w.o.");
    const int a = reverse ? 2 : 1;
    const int b = 3 - a;
    const TScoringFormat* format = GetMatchScoringFormat();
    QString text;
    for (int s = 1; s <= 7; ++s) {
        if (!SetPlayed(s))
            continue;
        const int own = FScores.Get(s, a);
        const int other = FScores.Get(s, b);
        // Only the format's last set can be bracketed. With two normal sets and a match tie-break
        // the text becomes "6-4 3-6 [10-7] ".
        const bool bracketed = format && s == format->FNumSets && IsDecidingTieBreakType(format->FLastSettype);
        text += bracketed ? QStringLiteral("[%1-%2]").arg(own).arg(other) : QStringLiteral("%1-%2").arg(own).arg(other);
        // The third value of a set is written behind it unless it is negative. Zero is a real
        // value: 7-6 with 0 gives "7-6(0)". It belongs to the set and not to a side, so reversing
        // the score leaves it as it is.
        if (FScores.Get(s, 3) >= 0)
            text += QStringLiteral("(%1)").arg(FScores.Get(s, 3));
        text += QLatin1Char(' ');
    }
    // Each set ends with a space, so the status word can follow directly, as in "6-4 2-1 Ret.". A
    // retirement before the first game gets "0-0 " in front for the same reason.
    if (FScoreStatus == ssRetired && text.isEmpty())
        text = QStringLiteral("0-0 ");
    text += StatusWordOfRubber(FScoreStatus);
    // A winner without entered sets or a status word still needs a visible result.
    if (text.isEmpty() && FWinner != wnNone)
        text = QStringLiteral("0-0");
    return text;
}

// Lists side 1 first with the score in that same order, whether or not the team match reverses
// home and away. Third players are not named.
QString TSubMatch::AsPress(int nameFormat) const
{
    QString text = GetMatchTypeName() + QStringLiteral(": ");
    if (IsDoubles())
        text += QStringLiteral("%1 / %2 - %3 / %4")
                    .arg(PlayerPressName(FTeam1Player1, nameFormat), PlayerPressName(FTeam1Player2, nameFormat),
                         PlayerPressName(FTeam2Player1, nameFormat), PlayerPressName(FTeam2Player2, nameFormat));
    else
        text += PlayerPressName(FTeam1Player1, nameFormat) + QStringLiteral(" - ") +
                PlayerPressName(FTeam2Player1, nameFormat);
    return text + QLatin1Char(' ') + GetScore();
}

QString TSubMatch::LogInfo() const
{
    const QString drawName = FMatch && FMatch->FDraw ? FMatch->FDraw->DrawName() : QString();
    const QString team1 = FMatch ? FMatch->Team1(false, false, false) : QString();
    const QString team2 = FMatch ? FMatch->Team2(false, false, false) : QString();
    // One arg call with all nine texts replaces the places in a single pass, so a "%1" inside a
    // team or player name is not filled in by a later value. That is why the numbers are turned
    // into text first.
    return QStringLiteral("Match[ID:%1] %2 %3-%4 - %5  %6-%7 [Score:%8][Winner:%9]")
        .arg(QString::number(FID), drawName, team1, team2, GetMatchTypeName(),
             PlayerNamesForLog({FTeam1Player1, FTeam1Player2, FTeam1Player3}),
             PlayerNamesForLog({FTeam2Player1, FTeam2Player2, FTeam2Player3}), GetScore(), QString::number(FWinner));
}

// Appends the rubber's element to the text it is given. With home and away reversed, the players,
// the score text and the sets all have to be turned together, or the feed would show a score
// beside the wrong side.
void TSubMatch::AsXML(QString& xml) const
{
    const bool reversed = FMatch && FMatch->FReverseHomeAway;
    const QString crlf = QStringLiteral("\r\n");
    xml += QStringLiteral("  <SUBMATCH");
    AppendFeedAttribute(xml, u"ID", QString::number(FID));
    AppendFeedAttribute(xml, u"E", GetMatchTypeName());
    AppendFeedAttribute(xml, u"D", IsDoubles() ? QStringLiteral("1") : QStringLiteral("0"));
    if (FCourt)
        AppendFeedAttribute(xml, u"CT", FCourt->FName);
    // Players 1 and 2 are the side shown first; a second player only counts beside a first one.
    const TPlayer* first1 = reversed ? FTeam2Player1 : FTeam1Player1;
    const TPlayer* first2 = reversed ? FTeam2Player2 : FTeam1Player2;
    const TPlayer* second1 = reversed ? FTeam1Player1 : FTeam2Player1;
    const TPlayer* second2 = reversed ? FTeam1Player2 : FTeam2Player2;
    const std::array<const TPlayer*, 4> players = {first1, first1 ? first2 : nullptr, second1,
                                                   second1 ? second2 : nullptr};
    // A missing player is passed on as empty texts and keeps his number, so the first player of
    // the second side is always 3, also in singles.
    for (int i = 0; i < 4; ++i) {
        const TPlayer* p = players[size_t(i)];
        const QString nr = QString::number(i + 1);
        AppendFeedAttribute(xml, QStringLiteral("N") + nr, p ? p->FName : QString());
        AppendFeedAttribute(xml, QStringLiteral("F") + nr, p ? p->FFirstName : QString());
        AppendFeedAttribute(xml, QStringLiteral("M") + nr, p ? p->FMiddleName : QString());
        AppendFeedAttribute(xml, QStringLiteral("ID") + nr, p ? p->FMemberID : QString());
    }
    // A loop of its own, so that the country codes follow after the names and member IDs of all
    // four places.
    for (int i = 0; i < 4; ++i) {
        const TPlayer* p = players[size_t(i)];
        AppendFeedAttribute(xml, QStringLiteral("C%1").arg(i + 1), p && p->FCountry ? p->FCountry->FCode : QString());
    }
    AppendFeedAttribute(xml, u"W", QString::number(FWinner));
    AppendFeedAttribute(xml, u"S", reversed ? GetReverseScore() : GetScore());
    if (FScoreStatus == ssWalkover || FScoreStatus == ssWalkoverUnacceptable || FScoreStatus == ssDefault ||
        FScoreStatus == ssWalkoverMedical)
        AppendFeedAttribute(xml, u"WO", QStringLiteral("1"));
    // A disqualification is reported like a retirement. Other statuses, such as a no-show or
    // judo's kinds, get neither WO nor RET and show only through the winner and the score text.
    if (FScoreStatus == ssRetired || FScoreStatus == ssDisqualified)
        AppendFeedAttribute(xml, u"RET", QStringLiteral("1"));
    // Ends the opening tag, so further attributes of the rubber have to be appended before this
    // line.
    xml += QLatin1Char('>') + crlf;
    xml += QStringLiteral("  <SETS>") + crlf;
    // The feed's rubbers carry five sets; a match's own element carries all seven.
    for (int s = 1; s <= 5; ++s) {
        // An unplayed set leaves no element, and SET carries no number: the place of an element
        // equals its set number only while no set before it was skipped.
        if (!SetPlayed(s))
            continue;
        xml += QStringLiteral("    <SET");
        AppendFeedAttribute(xml, u"S1", QString::number(FScores.Get(s, reversed ? 2 : 1)));
        AppendFeedAttribute(xml, u"S2", QString::number(FScores.Get(s, reversed ? 1 : 2)));
        xml += QStringLiteral("/>") + crlf;
    }
    xml += QStringLiteral("  </SETS>") + crlf;
    xml += QStringLiteral("  </SUBMATCH>") + crlf;
}

// --- the change notice of Save

QString TSubMatch::CacheText() const
{
    // The winner and status are included because the score text alone can hide a change: it stays
    // the same when only the winner is corrected, or when a status without a word of its own is
    // set.
    return QString::number(FWinner) + QString::number(FScoreStatus) + GetScore();
}

// Remembers the result as it stands now. A later CacheText that differs from FCacheString shows
// that the winner, the status or the written score has changed since this call.
void TSubMatch::CacheUpdate()
{
    FCacheString = CacheText();
}
