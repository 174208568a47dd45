/*
 * Keeps the score of racket-sport matches on a court and derives from it who serves and receives,
 * who stands where, who has won, and the statistics. The data is a tree of court, sets, games and
 * scores, in which a child finds its parent through its collection. TScore::Process works out one
 * score from the one before it, so scores must be processed in order; the outcome then climbs to
 * game, set and court through CheckWinnerStatus. CalculateStats works from the top instead: it
 * recounts the games below and adds them up, and the reading methods return what was last
 * calculated.
 */
#include "network/ZJCommon.h"

#include "platform/system/Services.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace ZJCommon {

// Assigning a fresh object returns the counters to their defaults, so a counter added to the class
// later is reset without a change here. The CalculateStats methods call this first; otherwise a
// second run would add to the figures of the first.
void TStatistic::Init()
{
    *this = TStatistic();
}

// An empty total gives 0 instead of a division by zero. The operands become doubles first, as
// integer division would turn 1 of 3 into 0 and not 33.3.
double TStatistic::Percent(int Num, int Total)
{
    return Total == 0 ? 0.0 : double(Num) / double(Total) * 100.0;
}

// False for pcNone as well as for the other team, so callers that must rule out a missing player
// test both teams and not just the negation of one.
bool IsTeam1Player(int code)
{
    return code == pcTeam1Player1 || code == pcTeam1Player2 || code == pcTeam1Player3;
}

bool IsTeam2Player(int code)
{
    return code == pcTeam2Player1 || code == pcTeam2Player2 || code == pcTeam2Player3;
}

// Pairs the two doubles players of a team: 11 gives 12 and 22 gives 21. Third players and pcNone
// have no partner and give pcNone, unlike OtherOfTeam1 and OtherOfTeam2 below, which return a
// player for whatever they are given.
int PartnerOf(int code)
{
    switch (code) {
    case pcTeam1Player1:
        return pcTeam1Player2;
    case pcTeam1Player2:
        return pcTeam1Player1;
    case pcTeam2Player1:
        return pcTeam2Player2;
    case pcTeam2Player2:
        return pcTeam2Player1;
    default:
        return pcNone;
    }
}

namespace {

// Concerns a single game, while IsTieBreakSet below concerns the type of the set around it. A
// standard set can hold a tie-break game without being a tie-break set, and ApplyTieBreakService
// finds the order of service differently in the two cases.
bool IsTieBreak(int gameType)
{
    return gameType == lgtTieBreak7 || gameType == lgtTieBreak10;
}

bool IsTieBreakSet(int setType)
{
    return setType == lstTieBreakSet || setType == lstTieBreakSetAlt;
}

// Team 1's player of the other court half than the one given: 12 after 11, else 11; likewise for team 2.
int OtherOfTeam1(int code)
{
    return code == pcTeam1Player1 ? pcTeam1Player2 : pcTeam1Player1;
}

// A code other than pcTeam2Player1, pcNone included, gives pcTeam2Player1, so an unknown
// right-hand player still leads to a real player code.
int OtherOfTeam2(int code)
{
    return code == pcTeam2Player1 ? pcTeam2Player2 : pcTeam2Player1;
}

// The score that ends a game depends on its type. With advantage, 4-2 and 5-3 end it but 4-3 does
// not; with a deciding point 4-3 does. A tie-break to 7 ends at 7-5 or 8-6, not at 7-6. A type not
// listed never finishes, so it gets no winner.
bool GameFinished(int gameType, int team1, int team2)
{
    const int high = std::max(team1, team2);
    const int lead = std::abs(team1 - team2);
    switch (gameType) {
    case lgtAdvantage:
        return high > 3 && lead > 1;
    case lgtDecidingPoint:
        return high > 3;
    case lgtTieBreak7:
        return high > 6 && lead > 1;
    case lgtTieBreak10:
        return high > 9 && lead > 1;
    default:
        return false;
    }
}

// Tells whether the next rally could win the game for the side whose points come first. In an
// advantage game that holds at 3-2 and 4-3 but not at 3-3; with a deciding point 3-3 is a game
// point for both sides. The tests against team - 1 cover play past the normal length, such as 8-7
// in a tie-break to 7.
bool HasGamePoint(int gameType, int team, int other)
{
    switch (gameType) {
    case lgtAdvantage:
        return (team == 3 && other <= 2) || (team > 3 && other == team - 1);
    case lgtDecidingPoint:
        return team == 3 && other <= 3;
    case lgtTieBreak7:
        return (team == 6 && other <= 5) || (team > 6 && other == team - 1);
    case lgtTieBreak10:
        return (team == 9 && other <= 8) || (team > 9 && other == team - 1);
    default:
        return false;
    }
}

// Whether running games g of one team against the other's win a set of the type.
bool WinsSet(int setType, int g, int other)
{
    // A standard set is won at 6-4, 7-5 or 7-6 but not at 6-5, a short one at 4-2, 5-3 or 5-4. An
    // advantage set needs six games and a lead of two, so 8-6 wins and 7-6 does not. A tie-break
    // set is decided by its one game at 1-0.
    switch (setType) {
    case lstStandard:
        return (g == 6 && other < 5) || (g == 7 && other < 7);
    case lstShort:
        return (g == 4 && other < 3) || (g == 5 && other < 5);
    case lstAdvantage:
        return g > 5 && g - 2 >= other;
    case lstTieBreakSet:
    case lstTieBreakSetAlt:
        return g == 1 && other == 0;
    default:
        return false;
    }
}

// Points up to 3 have fixed texts; beyond them only the difference counts. At 4-3 the leader reads
// A and the other side 40, and at 4-4 both read 40.
QString AdvantagePointText(int points, int other)
{
    static const char* const texts[] = {"0", "15", "30", "40"};
    // A negative count would index before the start of the table, so it gives no text.
    if (points < 0)
        return QString();
    if (points < 4)
        return QString::fromLatin1(texts[points]);
    return points == other + 1 ? QStringLiteral("A") : QStringLiteral("40");
}

// The server of the first score of the set's game at the index; 0 when there is none.
int FirstServerOfGame(const TSet* set, int index)
{
    if (!set || index >= set->FGames.Count())
        return pcNone;
    const TGame* game = set->FGames.GetGame(index);
    return game->FScores.Count() > 0 ? game->FScores.GetScore(0)->FService : pcNone;
}

// The receiver of a game's first rally, which is played at an even point total.
// ApplyTieBreakService uses this to learn which player of a team receives on even totals.
int FirstReceiverOfGame(const TSet* set, int index)
{
    if (!set || index >= set->FGames.Count())
        return pcNone;
    const TGame* game = set->FGames.GetGame(index);
    return game->FScores.Count() > 0 ? game->FScores.GetScore(0)->FReceiver : pcNone;
}

} // namespace

// --- TScore ---------------------------------------------------------------------------------------------

TGame* TScore::ParentGame() const
{
    // The cast is unchecked, so a score may only belong to a TScores collection. A score in no
    // collection has no game, and the callers then fall back to neutral values.
    const auto* scores = static_cast<const TScores*>(Collection());
    return scores ? scores->ParentGame() : nullptr;
}

// Climbs from score to game, set and court and gives null as soon as one link is absent, so
// callers need a single check.
TCourt* TScore::ParentCourt() const
{
    const TGame* game = ParentGame();
    const TSet* set = game ? game->ParentSet() : nullptr;
    return set ? set->ParentCourt() : nullptr;
}

// Without a court this gives 0, the value that SetEventType ignores.
int TScore::EventType() const
{
    const TCourt* court = ParentCourt();
    return court ? court->FEventType : 0;
}

// Derives this score from the one before it in the same game; the first score of a game has none
// and keeps the values it was given. The order of the steps matters: ApplyService reads the new
// points and in a tie-break may flip the ends that ApplySwapTeams carried over, and the game
// points and the winner need the final points.
void TScore::Process()
{
    TGame* game = ParentGame();
    if (!game || game->FScores.Count() < 2 || Index() < 1)
        return;
    const TScore& previous = *game->FScores.GetScore(Index() - 1);
    PrepareFromPrevious(previous);
    ApplyPoint(previous);
    ApplySwapTeams(previous);
    ApplyService(previous);
    ApplyCourtSides(previous);
    ApplyGamePoints();
    // This judges the game by its last score, also when the score processed here is an earlier
    // one.
    game->CheckWinnerStatus();
}

// Does nothing here; Process calls it before the first derived value is set.
void TScore::PrepareFromPrevious(const TScore&) {}

// Starts from the previous points and adds at most one. A rally that only wins the serve leaves
// both sides at the previous points when ServiceOverScores is off, and so does an action that is
// no point, such as a situation.
void TScore::ApplyPoint(const TScore& previous)
{
    FTeam1Score = previous.FTeam1Score;
    FTeam2Score = previous.FTeam2Score;
    if (FServiceOver && !ServiceOverScores)
        return;
    if (FAction == actTeam1Point)
        ++FTeam1Score;
    else if (FAction == actTeam2Point)
        ++FTeam2Score;
}

// The ends stay as they were unless the tie-break service step flips them afterwards.
void TScore::ApplySwapTeams(const TScore& previous)
{
    FSwapTeams = previous.FSwapTeams;
}

// Passes the serve to the next player in the court's comma-separated order, of which the first
// items up to the given number are used. With four entries 11,21,12,22 the serve goes from 12 to
// 22, and from 22 back to 11. Only FService is set; the receiver is not touched.
void TScore::ApplyRotation(const TScore& previous, int entries)
{
    const TCourt* court = ParentCourt();
    if (!court)
        return;
    const QStringList texts = court->FTripleServiceOrder.split(QLatin1Char(','));
    // A service order too short for the rotation names no next server, so the server stays.
    if (texts.size() < entries)
        return;
    QList<int> order;
    for (int i = 0; i < entries; ++i)
        order << texts[i].trimmed().toInt();
    const int at = order.indexOf(previous.FService);
    // A previous server who is not in the order has no successor, so the server stays as it is.
    if (at < 0)
        return;
    FService = order[(at + 1) % entries];
}

// Sets server and receiver for the state after this score. A tie-break has its own order of turns
// whatever the event, so it is split off before the event type is looked at.
void TScore::ApplyService(const TScore& previous)
{
    const TGame* game = ParentGame();
    if (game && IsTieBreak(game->FGameType)) {
        ApplyTieBreakService(previous);
        return;
    }
    // For other actions the fields keep the values already in this score; they are not copied from
    // the previous one.
    if (FAction != actTeam1Point && FAction != actTeam2Point)
        return;
    const TCourt* court = ParentCourt();
    switch (EventType()) {
    case letSingles:
        FService = previous.FService;
        FReceiver = previous.FReceiver;
        break;
    case letDoubles:
        // Without a service over the server stays, and the receiver alternates within the team
        // that did not get the point: after a team 1 point with 21 receiving, it is the turn of
        // 22.
        if (!FServiceOver) {
            FService = previous.FService;
            if (FAction == actTeam1Point)
                FReceiver = previous.FReceiver == pcTeam2Player1 ? pcTeam2Player2 : pcTeam2Player1;
            else
                FReceiver = previous.FReceiver == pcTeam1Player1 ? pcTeam1Player2 : pcTeam1Player1;
        } else if (court && court->FGameFormat == FixedDoublesRotationFormat) {
            // The fixed rotation takes the four players in turn, whatever the points and the
            // positions.
            ApplyRotation(previous, 4);
        } else if (FAction == actTeam1Point) {
            // The new points of the side that won the serve decide who serves: on an even count
            // its player in the right half, on an odd count the partner. If team 1 reaches 5 with
            // 11 on the right, 12 serves, and the partner of team 2's right-hand player receives.
            // The previous score's positions are used because ApplyCourtSides has not run yet.
            if (FTeam1Score % 2 != 0) {
                FService = OtherOfTeam1(previous.FRightPlayerTeam1);
                FReceiver = OtherOfTeam2(previous.FRightPlayerTeam2);
            } else {
                FService = previous.FRightPlayerTeam1;
                FReceiver = previous.FRightPlayerTeam2;
            }
        } else {
            // The mirror case: team 2's own points choose the half, so at 4 its right-hand player
            // serves to team 1's right-hand player.
            if (FTeam2Score % 2 != 0) {
                FService = OtherOfTeam2(previous.FRightPlayerTeam2);
                FReceiver = OtherOfTeam1(previous.FRightPlayerTeam1);
            } else {
                FService = previous.FRightPlayerTeam2;
                FReceiver = previous.FRightPlayerTeam1;
            }
        }
        break;
    case letTriples:
        // Triples keep server and receiver until the serve changes hands; then the order of six
        // names the next server.
        if (!FServiceOver) {
            FService = previous.FService;
            FReceiver = previous.FReceiver;
        } else {
            ApplyRotation(previous, 6);
        }
        break;
    default:
        break;
    }
}

// Finds the server from the number of points played and not from the previous server, so a score
// that adds no point does not move the turn on. The serve changes after the first point and then
// after every two. The receiver, the players in the right halves and the change of ends are
// settled here too.
void TScore::ApplyTieBreakService(const TScore& previous)
{
    const TGame* game = ParentGame();
    const TSet* set = game ? game->ParentSet() : nullptr;
    const int eventType = EventType();
    const bool tieBreakSet = set && IsTieBreakSet(set->FSetType);

    // The servers in the order they take their turns.
    int f = pcNone, e = pcNone, a = pcNone, b = pcNone;
    // In a tie-break set no earlier games show the order of service, so it comes from the first
    // two scores of this game. Otherwise the servers of the set's first four games take their
    // turns again in the same order.
    if (tieBreakSet) {
        f = game->FScores.GetScore(0)->FService;
        // While the second score is processed, this reads that very score. In doubles its server
        // must therefore be set beforehand, because the first server does not tell which opponent
        // serves second.
        e = game->FScores.Count() > 1 ? game->FScores.GetScore(1)->FService : pcNone;
        if (eventType == letDoubles) {
            // The partners take the third and fourth turn: when 11 and 21 serve first, 12 and 22
            // follow.
            a = PartnerOf(f);
            b = PartnerOf(e);
        } else if (eventType == letSingles && (f == pcTeam1Player1 || f == pcTeam2Player1)) {
            // In singles the second server follows from the first, so nothing depends on a second
            // score being there.
            e = f == pcTeam1Player1 ? pcTeam2Player1 : pcTeam1Player1;
        }
    } else {
        f = FirstServerOfGame(set, 0);
        e = FirstServerOfGame(set, 1);
        a = FirstServerOfGame(set, 2);
        b = FirstServerOfGame(set, 3);
    }

    const int total = FTeam1Score + FTeam2Score;
    const bool odd = total % 2 != 0;
    if (eventType == letDoubles) {
        // Each team's player who receives on an even point total.
        int rt1 = pcNone, rt2 = pcNone;
        // The first score is at an even total, so its receiver is taken as it stands. The second
        // comes one point later, at an odd total, so the partner of its receiver is the one for
        // even totals. With 21 receiving first and 11 second, team 2's player is 21 and team 1's
        // is 12.
        if (tieBreakSet) {
            const int r1 = game->FScores.GetScore(0)->FReceiver;
            const int r2 = game->FScores.Count() > 1 ? game->FScores.GetScore(1)->FReceiver : pcNone;
            if (IsTeam1Player(r1)) {
                rt1 = r1;
                rt2 = IsTeam2Player(r2) ? PartnerOf(r2) : pcNone;
            } else if (IsTeam2Player(r1)) {
                rt2 = r1;
                rt1 = IsTeam1Player(r2) ? PartnerOf(r2) : pcNone;
            }
        } else {
            // A game's first rally is played at an even total, so its receiver can be taken
            // directly. The first player found for a team is kept.
            for (int receiver : {FirstReceiverOfGame(set, 0), FirstReceiverOfGame(set, 1)}) {
                if (IsTeam1Player(receiver) && rt1 == pcNone)
                    rt1 = receiver;
                if (IsTeam2Player(receiver) && rt2 == pcNone)
                    rt2 = receiver;
            }
        }
        // Adding one before taking the remainder fits the single first turn and the later double
        // turns into one pattern. Totals 0 to 8 give f, e, e, a, a, b, b, f, f, so the cycle takes
        // eight points.
        const int m = (total + 1) % 8;
        FService = m <= 1 ? f : m <= 3 ? e : m <= 5 ? a : b;
        // The server stands in the right half on an even total and in the left on an odd one, so
        // on odd totals the partner is the right-hand player. The receiving team keeps its halves,
        // and its two players receive in turn instead.
        if (IsTeam1Player(FService)) {
            FRightPlayerTeam1 = odd ? PartnerOf(FService) : FService;
            FRightPlayerTeam2 = rt2;
            FReceiver = odd ? OtherOfTeam2(rt2) : rt2;
        } else if (IsTeam2Player(FService)) {
            FRightPlayerTeam2 = odd ? PartnerOf(FService) : FService;
            FRightPlayerTeam1 = rt1;
            FReceiver = odd ? OtherOfTeam1(rt1) : rt1;
        }
    } else if (eventType == letSingles) {
        // Two servers make a cycle of four points: totals 0 to 4 give f, e, e, f, f.
        const int m = (total + 1) % 4;
        FService = m <= 1 ? f : e;
        FReceiver = m <= 1 ? e : f;
        // With one player a side, the code of player 2 means that nobody stands in the right half.
        // On odd totals the comparison with player 1 in PlayerPositionCamera then fails, which
        // puts the player in the left half.
        FRightPlayerTeam1 = odd ? pcTeam1Player2 : pcTeam1Player1;
        FRightPlayerTeam2 = odd ? pcTeam2Player2 : pcTeam2Player1;
    }
    // The ends change after every six points, for example at 4-2 and 6-6. A total of 0 also
    // divides by six and has to be excluded, or play would start with a change. The flip replaces
    // the value ApplySwapTeams carried over, which is why that step runs earlier.
    if (total > 0 && total % 6 == 0)
        FSwapTeams = !previous.FSwapTeams;
}

// Works out who stands in the right half after a point. Tie-breaks are skipped because
// ApplyTieBreakService has already set the positions, and actions that are no point leave the
// fields as they are.
void TScore::ApplyCourtSides(const TScore& previous)
{
    const TGame* game = ParentGame();
    if ((game && IsTieBreak(game->FGameType)) || (FAction != actTeam1Point && FAction != actTeam2Point))
        return;
    const bool odd = (FTeam1Score + FTeam2Score) % 2 != 0;
    switch (EventType()) {
    case letSingles:
        // Singles positions follow the points of both sides together: at 2-1 the total is odd, so
        // both players are in the left half, marked by the code of player 2.
        FRightPlayerTeam1 = odd ? pcTeam1Player2 : pcTeam1Player1;
        FRightPlayerTeam2 = odd ? pcTeam2Player2 : pcTeam2Player1;
        break;
    case letDoubles:
        // In doubles the team that served the rally swaps halves, whoever won it, and the other
        // team stays. The previous score is asked for the server because FService may already name
        // the next one.
        if (IsTeam1Player(previous.FService)) {
            FRightPlayerTeam1 = OtherOfTeam1(previous.FRightPlayerTeam1);
            FRightPlayerTeam2 = previous.FRightPlayerTeam2;
        } else if (IsTeam2Player(previous.FService)) {
            FRightPlayerTeam2 = OtherOfTeam2(previous.FRightPlayerTeam2);
            FRightPlayerTeam1 = previous.FRightPlayerTeam1;
        }
        break;
    default:
        break;
    }
}

// Must follow ApplyPoint, since it judges the new points. Both flags can be set at once, as at 3-3
// with a deciding point.
void TScore::ApplyGamePoints()
{
    const TGame* game = ParentGame();
    const int gameType = game ? game->FGameType : 0;
    FTeam1GamePoint = HasGamePoint(gameType, FTeam1Score, FTeam2Score);
    FTeam2GamePoint = HasGamePoint(gameType, FTeam2Score, FTeam1Score);
}

// Both texts are made together because an advantage text depends on the other side's points too.
// Tie-breaks count in plain numbers. A game type not listed clears both texts, so old content in
// the caller's strings does not survive.
void TScore::GetPointTexts(QString& team1, QString& team2) const
{
    const TGame* game = ParentGame();
    switch (game ? game->FGameType : 0) {
    case lgtAdvantage:
    case lgtDecidingPoint:
        team1 = AdvantagePointText(FTeam1Score, FTeam2Score);
        team2 = AdvantagePointText(FTeam2Score, FTeam1Score);
        break;
    case lgtTieBreak7:
    case lgtTieBreak10:
        team1 = QString::number(FTeam1Score);
        team2 = QString::number(FTeam2Score);
        break;
    default:
        team1.clear();
        team2.clear();
        break;
    }
}

QString TScore::Team1PointsAsString() const
{
    QString team1, team2;
    GetPointTexts(team1, team2);
    return team1;
}

QString TScore::Team2PointsAsString() const
{
    QString team1, team2;
    GetPointTexts(team1, team2);
    return team2;
}

// Puts the higher number first whichever team has it, so 15-21 and 21-15 both read 21-15. The text
// alone does not tell which team leads.
QString TScore::ScoreForServer() const
{
    return QStringLiteral("%1-%2").arg(std::max(FTeam1Score, FTeam2Score)).arg(std::min(FTeam1Score, FTeam2Score));
}

// True only on the first of a row of scores marked as second service. A marked score with no
// predecessor counts as the first.
bool TScore::IsFirstSecondService() const
{
    if (!FSecondService)
        return false;
    const auto* scores = static_cast<const TScores*>(Collection());
    if (!scores || Index() < 1)
        return true;
    return !scores->GetScore(Index() - 1)->FSecondService;
}

// CW, CL and CN are the outcomes that CountChallenges books as won, lost and without decision. One
// player carrying such a code is enough.
bool TScore::IsChallengeSituation() const
{
    for (const QString* situation : {&FTeam1Player1Situation, &FTeam1Player2Situation, &FTeam1Player3Situation,
                                     &FTeam2Player1Situation, &FTeam2Player2Situation, &FTeam2Player3Situation})
        if (*situation == QLatin1String("CW") || *situation == QLatin1String("CL") || *situation == QLatin1String("CN"))
            return true;
    return false;
}

// Broader than IsChallengeSituation: despite the name, any code that is not empty counts,
// challenge or not.
bool TScore::HasChallengeSituation() const
{
    for (const QString* situation : {&FTeam1Player1Situation, &FTeam1Player2Situation, &FTeam1Player3Situation,
                                     &FTeam2Player1Situation, &FTeam2Player2Situation, &FTeam2Player3Situation})
        if (!situation->isEmpty())
            return true;
    return false;
}

// Copies this score's remaining challenges to the court. A const method can do so because it
// changes the court, reached through the parent chain, and not the score. The court keeps the
// values of whichever score called last.
void TScore::UpdateCourtsChallenges() const
{
    if (TCourt* court = ParentCourt()) {
        court->FTeam1ChallengesRemaining = FTeam1ChallengesRemaining;
        court->FTeam2ChallengesRemaining = FTeam2ChallengesRemaining;
    }
}

// Team 1 is on the left until the ends are swapped. The half a player stands in plays no part, and
// a code that is no player gives an empty text.
QString TScore::PlayerPositionUmpire(int APlayer) const
{
    if (IsTeam1Player(APlayer))
        return FSwapTeams ? QStringLiteral("R") : QStringLiteral("L");
    if (IsTeam2Player(APlayer))
        return FSwapTeams ? QStringLiteral("L") : QStringLiteral("R");
    return QString();
}

// Starts from the camera's side and flips the answer for each condition that mirrors the picture.
// The teams face each other, so their right halves lie on opposite sides: with camera side 0 and
// no swap, team 1's right-hand player reads R and team 2's reads L. Swapped ends or camera side 1
// turn that round, and both together cancel out.
QString TScore::PlayerPositionCamera(int APlayer, int ACameraSide) const
{
    bool right = ACameraSide == 1;
    if (IsTeam1Player(APlayer)) {
        if (FSwapTeams)
            right = !right;
        if (APlayer == FRightPlayerTeam1)
            right = !right;
    } else if (IsTeam2Player(APlayer)) {
        if (FSwapTeams)
            right = !right;
        if (APlayer != FRightPlayerTeam2)
            right = !right;
    }
    return right ? QStringLiteral("R") : QStringLiteral("L");
}

// --- TGame ----------------------------------------------------------------------------------------------

namespace {
// A game carries the games its set has won up to and including it, and a set the sets of its match: what
// the one before carried, and one more for the side that won a finished one.
template <class TItem> void CarryWins(TItem& item, const TItem* before, bool finished, bool team1Won)
{
    // The counts start from the item before and not from this item's own values, so repeated calls
    // give the same result instead of counting a win twice. If the game before carried 3-2, a
    // finished game won by team 1 carries 4-2.
    int team1 = before ? before->FTeam1Points : 0;
    int team2 = before ? before->FTeam2Points : 0;
    // Until the item is finished a leading side is no winner, so team1Won is looked at only
    // afterwards.
    item.FWinner = !finished ? lwNone : team1Won ? lwTeam1 : lwTeam2;
    if (item.FWinner == lwTeam1)
        ++team1;
    else if (item.FWinner == lwTeam2)
        ++team2;
    item.FTeam1Points = team1;
    item.FTeam2Points = team2;
}
} // namespace

TSet* TGame::ParentSet() const
{
    const auto* games = static_cast<const TGames*>(Collection());
    return games ? games->ParentSet() : nullptr;
}

// The newest score holds the current points of the game; before the first one the result is null.
TScore* TGame::LastScore() const
{
    return FScores.Count() > 0 ? FScores.GetScore(FScores.Count() - 1) : nullptr;
}

bool TGame::Finished() const
{
    const TScore* last = LastScore();
    return last && GameFinished(FGameType, last->FTeam1Score, last->FTeam2Score);
}

// Records the game's winner and carried wins, then lets the set do the same; a game without scores
// changes nothing. Only this game is updated, so after a correction in an earlier game the later
// ones must be checked again in order, as each builds on the one before it.
void TGame::CheckWinnerStatus()
{
    const TScore* last = LastScore();
    if (!last)
        return;
    const auto* games = static_cast<const TGames*>(Collection());
    const TGame* before = games && Index() > 0 ? games->GetGame(Index() - 1) : nullptr;
    CarryWins(*this, before, Finished(), last->FTeam1Score > last->FTeam2Score);
    if (TSet* set = ParentSet())
        set->CheckWinnerStatus();
}

// --- TSet -----------------------------------------------------------------------------------------------

TCourt* TSet::ParentCourt() const
{
    const auto* sets = static_cast<const TSets*>(Collection());
    return sets ? sets->ParentCourt() : nullptr;
}

TGame* TSet::LastGame() const
{
    return FGames.Count() > 0 ? FGames.GetGame(FGames.Count() - 1) : nullptr;
}

// Counts the games by their winners, whereas FTeam1Points of a game holds the running number up to
// that game.
int TSet::Team1Games() const
{
    int won = 0;
    for (const TGame* game : FGames)
        if (game->FWinner == lwTeam1)
            ++won;
    return won;
}

int TSet::Team2Games() const
{
    int won = 0;
    for (const TGame* game : FGames)
        if (game->FWinner == lwTeam2)
            ++won;
    return won;
}

// The last game carries the games both teams have won so far, so it alone decides the set. WinsSet
// is asked once from each side because it judges only the side whose games come first. An empty
// set returns early and leaves the court's winner alone.
void TSet::CheckWinnerStatus()
{
    const TGame* last = LastGame();
    if (!last)
        return;
    const auto* sets = static_cast<const TSets*>(Collection());
    const TSet* before = sets && Index() > 0 ? sets->GetSet(Index() - 1) : nullptr;
    const int games1 = last->FTeam1Points;
    const int games2 = last->FTeam2Points;
    CarryWins(*this, before, WinsSet(FSetType, games1, games2) || WinsSet(FSetType, games2, games1), games1 > games2);
    if (TCourt* court = ParentCourt())
        court->CheckWinnerStatus();
}

// --- TSets ----------------------------------------------------------------------------------------------

QString TSets::AsString(int ASportID) const
{
    // Sport 0 shows the points carried by each set. For other sports the last game is kept apart:
    // the game before it carries the games won so far, and the last one's points follow in
    // brackets, as in 3-2 (2-1).
    QString text;
    for (const TSet* set : *this) {
        if (ASportID == 0) {
            text += QStringLiteral("%1-%2 ").arg(set->FTeam1Points).arg(set->FTeam2Points);
            continue;
        }
        const int games = set->FGames.Count();
        // With fewer than two games there is no earlier one to read a count from, so the set shows
        // 0-0.
        if (games < 2) {
            text += QStringLiteral("0-0 ");
        } else {
            const TGame* before = set->FGames.GetGame(games - 2);
            text += QStringLiteral("%1-%2 ").arg(before->FTeam1Points).arg(before->FTeam2Points);
        }
        if (const TGame* last = set->LastGame())
            if (const TScore* score = last->LastScore())
                text += QStringLiteral("(%1-%2)").arg(score->FTeam1Score).arg(score->FTeam2Score);
    }
    return text;
}

// --- TCourt: the record and its names -------------------------------------------------------------------

namespace {

// Joining names with a space leaves one over when a part is empty; trimming lets the formatters
// join without testing each part.
QString Trimmed(const QString& text)
{
    return text.trimmed();
}

// "Last, First Middle"; an Asian name "Last First". A player known by a first name only keeps it: lists
// and feeds would otherwise show a blank player.
QString FormatFullName(const QString& first, const QString& middle, const QString& last, bool asian)
{
    if (asian)
        return Trimmed(last + QLatin1Char(' ') + first);
    const QString given = Trimmed(first + QLatin1Char(' ') + middle);
    // Either part may be absent, and the comma belongs only between two that are present.
    if (last.isEmpty())
        return given;
    if (given.isEmpty())
        return last;
    return last + QStringLiteral(", ") + given;
}

// Gives the reading order, as in Anna Maria Jensen. In an Asian name the last name comes first and
// the middle name is left out.
QString FormatCasualName(const QString& first, const QString& middle, const QString& last, bool asian)
{
    if (asian)
        return Trimmed(last + QLatin1Char(' ') + first);
    // The inner trim removes the space of an absent middle name, which would otherwise leave two
    // spaces before the last name.
    return Trimmed(Trimmed(first + QLatin1Char(' ') + middle) + QLatin1Char(' ') + last);
}

// An empty name gives an empty initial, which FormatPlayerNameCasual tests for.
QString FirstInitial(const QString& first)
{
    return first.left(1);
}

} // namespace

// The sets get this court as their parent, which is what lets a score climb up to it through
// ParentCourt.
TCourt::TCourt() : FSets(this) {}

// Empties the court of its match. FBestOfSets, FGameFormat and FTripleServiceOrder are among the
// fields not reset here, so these scoring settings stay in force for whatever is loaded next.
void TCourt::Clear()
{
    FTeam1.clear();
    FTeam2.clear();
    FSets.Clear();
    for (int code : {pcTeam1Player1, pcTeam1Player2, pcTeam1Player3, pcTeam2Player1, pcTeam2Player2, pcTeam2Player3}) {
        // The members of a TCourtPlayer refer to the court's own fields, so clearing them clears
        // the court although the object is local.
        TCourtPlayer player = Player(code);
        player.FirstName.clear();
        player.MiddleName.clear();
        player.LastName.clear();
        player.NameTypeID = 0;
        player.Flag.clear();
        player.Country.clear();
        player.Club.clear();
        player.Number.clear();
        player.MemberID.clear();
        player.XZJID = 0;
        player.ForeignID.clear();
    }
    FEvent.clear();
    FDoubleEvent = false;
    // Has to agree with FDoubleEvent above, as it does after SetDoubleEvent.
    FEventType = letSingles;
    FPlannedTime = 0;
    FService = pcNone;
    FReceiver = pcNone;
    FSecondService = false;
    FTeam1Flag.clear();
    FTeam2Flag.clear();
    FTeam1Country.clear();
    FTeam2Country.clear();
    FTeam1Points = 0;
    FTeam2Points = 0;
    FMatchID = -1;
    FWinner = lwNone;
    FState = 0;
    FEventGender = 1;
    FTeam1XZJID = 0;
    FTeam2XZJID = 0;
    FShuttlesUsed = 0;
    FRound.clear();
    FEndTime = 0;
    FStartTime = 0;
    FWinnerScoreStatus = 0;
    FDuration = 0;
    FDraw.clear();
    FMatchNr = -1;
    FOfficial1Country.clear();
    FOfficial2FirstName.clear();
    FOfficial1FirstName.clear();
    FOfficial2Name.clear();
    FOfficial1Name.clear();
    FOfficial2Country.clear();
    FTenMinuteRuleActive = false;
    FPacketID = 0;
    FMatchState = 0;
    FTeamMatchID = -1;
    FTeam1InitScore = 0;
    FTeam2InitScore = 0;
    FBallInPlay = false;
    FDialogState = 0;
    FOfficial2MemberID.clear();
    FOfficial1MemberID.clear();
    FCameraPosition = 0;
    Team1Stats.Clear();
    Team2Stats.Clear();
}

// The flag and the event type both say whether doubles are played, so they are set together.
// Either value also takes a court out of triples.
void TCourt::SetDoubleEvent(bool value)
{
    FDoubleEvent = value;
    FEventType = value ? letDoubles : letSingles;
}

// A value of 0 is ignored, so the current type stays. For singles and doubles the flag follows,
// the reverse of what SetDoubleEvent does.
void TCourt::SetEventType(int value)
{
    if (value == 0)
        return;
    FEventType = value;
    if (value == letSingles)
        FDoubleEvent = false;
    else if (value == letDoubles)
        FDoubleEvent = true;
}

// Binds the fields of one player under common names, so that code can handle the six players
// alike. Writing to the result changes the court, and the result must not outlive it. A code that
// is no player, pcNone included, throws, so a server or receiver code that may be unset has to be
// checked first.
TCourtPlayer TCourt::Player(int code)
{
    switch (code) {
    case pcTeam1Player1:
        return {FTeam1Player1FirstName, FTeam1Player1MiddleName, FTeam1Player1LastName, FTeam1Player1NameTypeID,
                FTeam1Player1Flag,      FTeam1Player1Country,    FTeam1Player1Club,     FTeam1Player1Number,
                FTeam1Player1MemberID,  FTeam1Player1XZJID,      FTeam1Player1ForeignID};
    case pcTeam1Player2:
        return {FTeam1Player2FirstName, FTeam1Player2MiddleName, FTeam1Player2LastName, FTeam1Player2NameTypeID,
                FTeam1Player2Flag,      FTeam1Player2Country,    FTeam1Player2Club,     FTeam1Player2Number,
                FTeam1Player2MemberID,  FTeam1Player2XZJID,      FTeam1Player2ForeignID};
    case pcTeam1Player3:
        return {FTeam1Player3FirstName, FTeam1Player3MiddleName, FTeam1Player3LastName, FTeam1Player3NameTypeID,
                FTeam1Player3Flag,      FTeam1Player3Country,    FTeam1Player3Club,     FTeam1Player3Number,
                FTeam1Player3MemberID,  FTeam1Player3XZJID,      FTeam1Player3ForeignID};
    case pcTeam2Player1:
        return {FTeam2Player1FirstName, FTeam2Player1MiddleName, FTeam2Player1LastName, FTeam2Player1NameTypeID,
                FTeam2Player1Flag,      FTeam2Player1Country,    FTeam2Player1Club,     FTeam2Player1Number,
                FTeam2Player1MemberID,  FTeam2Player1XZJID,      FTeam2Player1ForeignID};
    case pcTeam2Player2:
        return {FTeam2Player2FirstName, FTeam2Player2MiddleName, FTeam2Player2LastName, FTeam2Player2NameTypeID,
                FTeam2Player2Flag,      FTeam2Player2Country,    FTeam2Player2Club,     FTeam2Player2Number,
                FTeam2Player2MemberID,  FTeam2Player2XZJID,      FTeam2Player2ForeignID};
    case pcTeam2Player3:
        return {FTeam2Player3FirstName, FTeam2Player3MiddleName, FTeam2Player3LastName, FTeam2Player3NameTypeID,
                FTeam2Player3Flag,      FTeam2Player3Country,    FTeam2Player3Club,     FTeam2Player3Number,
                FTeam2Player3MemberID,  FTeam2Player3XZJID,      FTeam2Player3ForeignID};
    default:
        throw std::out_of_range("no player of a court");
    }
}

// Player hands out writable fields and is not const, hence the cast; the fields are only read
// here, as in the other const methods that use it.
QString TCourt::PlayerName(int code) const
{
    const TCourtPlayer player = const_cast<TCourt*>(this)->Player(code);
    return FormatFullName(player.FirstName, player.MiddleName, player.LastName, player.NameTypeID == 1);
}

QString TCourt::PlayerNameCasual(int code) const
{
    const TCourtPlayer player = const_cast<TCourt*>(this)->Player(code);
    return FormatCasualName(player.FirstName, player.MiddleName, player.LastName, player.NameTypeID == 1);
}

// The flag follows the name without a space, as in Anna Jensen(DEN); without a flag there are no
// brackets.
QString TCourt::PlayerNameCasualFlag(int code) const
{
    const TCourtPlayer player = const_cast<TCourt*>(this)->Player(code);
    QString name = PlayerNameCasual(code);
    if (!player.Flag.isEmpty())
        name += QStringLiteral("(%1)").arg(player.Flag);
    return name;
}

QString TCourt::PlayerInitial(int code) const
{
    return FirstInitial(const_cast<TCourt*>(this)->Player(code).FirstName);
}

// Type 1 marks an Asian name; the formatters treat any other value as first name before last name.
bool TCourt::PlayerAsianName(int code) const
{
    return const_cast<TCourt*>(this)->Player(code).NameTypeID == 1;
}

void TCourt::SetPlayerAsianName(int code, bool value)
{
    Player(code).NameTypeID = value ? 1 : 0;
}

// Shortens the name in steps and stops at the first form that fits: the full name, then the first
// name as an initial, then no first name. With a limit of 16, Anna Maria Jensen has 17 characters
// and becomes A. Maria Jensen with 15.
QString TCourt::FormatPlayerNameCasual(int code, int AMaxCharLength) const
{
    const TCourtPlayer player = const_cast<TCourt*>(this)->Player(code);
    const bool asian = player.NameTypeID == 1;
    QString name = FormatCasualName(player.FirstName, player.MiddleName, player.LastName, asian);
    if (name.size() <= AMaxCharLength)
        return name;
    const QString initial = FirstInitial(player.FirstName);
    // An absent first name must not leave a lone full stop in front, so the stop is added only to
    // a real initial.
    name = FormatCasualName(initial.isEmpty() ? QString() : initial + QLatin1Char('.'), player.MiddleName,
                            player.LastName, asian);
    if (name.size() <= AMaxCharLength)
        return name;
    name = FormatCasualName(QString(), player.MiddleName, player.LastName, asian);
    if (name.size() > AMaxCharLength && AMaxCharLength > 2)
        name = name.left(AMaxCharLength - 2) + QStringLiteral("...");
    return name;
}

// Joins the two last names with a slash; if the whole is too long, both are cut to the same number
// of characters, however short one of them is.
QString TCourt::FormatDoubles(int player1, int player2, int AMaxCharLength) const
{
    auto* self = const_cast<TCourt*>(this);
    const QString last1 = self->Player(player1).LastName;
    const QString last2 = self->Player(player2).LastName;
    const QString text = last1 + QLatin1Char('/') + last2;
    if (text.size() <= AMaxCharLength)
        return text;
    const int half = AMaxCharLength / 2;
    // A negative length would make left return the whole name, so it is raised to 0.
    return last1.left(std::max(half, 0)) + QLatin1Char('/') + last2.left(std::max(half, 0));
}

QString TCourt::FormatTeam1Doubles(int AMaxCharLength) const
{
    return FormatDoubles(pcTeam1Player1, pcTeam1Player2, AMaxCharLength);
}

QString TCourt::FormatTeam2Doubles(int AMaxCharLength) const
{
    return FormatDoubles(pcTeam2Player1, pcTeam2Player2, AMaxCharLength);
}

// A player's code is the team number times ten plus the player's number, so team 2 gives 21 to 23.
// When the text is too long, the limit is divided by the number of names shown and not by three.
QString TCourt::FormatTriples(int team, int AMaxCharLength) const
{
    auto* self = const_cast<TCourt*>(this);
    QStringList names;
    for (int player = 1; player <= 3; ++player) {
        const QString last = self->Player(team * 10 + player).LastName;
        // A team playing with two on a triples court shows the two.
        if (!last.isEmpty())
            names << last;
    }
    QString text = names.join(QLatin1Char('/'));
    // Past this point the limit is divided by the number of names, so an empty list has to leave
    // here.
    if (text.size() <= AMaxCharLength || names.isEmpty())
        return text;
    const int share = std::max(AMaxCharLength / int(names.size()), 0);
    for (QString& name : names)
        name = name.left(share);
    return names.join(QLatin1Char('/'));
}

QString TCourt::FormatTeam1Triples(int AMaxCharLength) const
{
    return FormatTriples(1, AMaxCharLength);
}

QString TCourt::FormatTeam2Triples(int AMaxCharLength) const
{
    return FormatTriples(2, AMaxCharLength);
}

// Uses the order of the casual player name: first name before last name, turned round for an Asian
// name. Trimming lets an official with just one of the two names show that one alone.
QString TCourt::FormatOfficial1Name() const
{
    return Official1AsianName() ? Trimmed(FOfficial1Name + QLatin1Char(' ') + FOfficial1FirstName)
                                : Trimmed(FOfficial1FirstName + QLatin1Char(' ') + FOfficial1Name);
}

QString TCourt::FormatOfficial2Name() const
{
    return Official2AsianName() ? Trimmed(FOfficial2Name + QLatin1Char(' ') + FOfficial2FirstName)
                                : Trimmed(FOfficial2FirstName + QLatin1Char(' ') + FOfficial2Name);
}

namespace {
// A first seed of 0 means none, and then the second is not shown either. Equal seeds appear once:
// 3 and 3 give 3, while 3 and 5 give 3/5.
QString SeedText(int seed1, int seed2)
{
    if (seed1 == 0)
        return QString();
    QString text = QString::number(seed1);
    if (seed2 != 0 && seed2 != seed1)
        text += QLatin1Char('/') + QString::number(seed2);
    return text;
}
} // namespace

QString TCourt::Team1Seed() const
{
    return SeedText(FTeam1Seed1, FTeam1Seed2);
}

QString TCourt::Team2Seed() const
{
    return SeedText(FTeam2Seed1, FTeam2Seed2);
}

// Gives whole minutes, rounded down, so 59 minutes and 59 seconds count as 59. The times are in
// days, hence the factor. A court without sets, or with either time at 0, gets a duration of 0.
void TCourt::CalculateDuration()
{
    FDuration = 0;
    if (FSets.Count() < 1 || FStartTime == 0 || FEndTime == 0)
        return;
    // Whole milliseconds first, so that a span of exactly n minutes is not read as a hair less.
    const qint64 msecs = qRound64((FEndTime - FStartTime) * MSecsPerDay);
    FDuration = int(msecs / 60000);
}

// Takes only the span between the two stored times and counts it back from this computer's clock,
// so the stored times may come from a clock that is set differently. The result fits when FEndTime
// stands for the moment of the call.
void TCourt::CalculateLocalStartTime()
{
    FLocalStartTime = Now() - (FEndTime - FStartTime);
}

// --- TCourt: the score ----------------------------------------------------------------------------------

void TCourt::CheckWinnerStatus()
{
    // Without a number of sets to play (a court read without its score settings) nothing decides the
    // match: half of nothing would give it to a team at 0-0.
    if (FBestOfSets <= 0) {
        // The winner is reset and not just left alone, since an earlier call may have stored one.
        FWinner = lwNone;
        return;
    }
    const int team1 = Team1Sets();
    const int team2 = Team2Sets();
    // More than half of the sets decide the match: best of 3 needs 2 and best of 5 needs 3. Adding
    // one before halving keeps best of 1 at 1 instead of 0, which a team could reach without
    // playing.
    const int needed = (FBestOfSets + 1) / 2;
    // The winner is decided anew on each call, so a correction that takes back the deciding set
    // also takes back the winner.
    if (team1 >= needed || team2 >= needed)
        FWinner = team1 > team2 ? lwTeam1 : lwTeam2;
    else
        FWinner = lwNone;
}

// Counts the sets by their winners, so a set still in play does not count.
int TCourt::Team1Sets() const
{
    int won = 0;
    for (const TSet* set : FSets)
        if (set->FWinner == lwTeam1)
            ++won;
    return won;
}

int TCourt::Team2Sets() const
{
    int won = 0;
    for (const TSet* set : FSets)
        if (set->FWinner == lwTeam2)
            ++won;
    return won;
}

// Follows the last set to its last game and last score. Once an empty set or game has been added
// the result is null, and Team1Score and Team2Score read 0 until its first score arrives.
const TScore* TCourt::LastScore() const
{
    const TSet* set = FSets.Count() > 0 ? FSets.GetSet(FSets.Count() - 1) : nullptr;
    const TGame* game = set ? set->LastGame() : nullptr;
    return game ? game->LastScore() : nullptr;
}

int TCourt::Team1Score() const
{
    const TScore* score = LastScore();
    return score ? score->FTeam1Score : 0;
}

int TCourt::Team2Score() const
{
    const TScore* score = LastScore();
    return score ? score->FTeam2Score : 0;
}

// Tells whether the teams have swapped ends at the newest score; without a score they count as not
// swapped.
bool TCourt::Reverse() const
{
    const TScore* score = LastScore();
    return score && score->FSwapTeams;
}

// Counts the players marked T over the whole match, so two marked players of a team in one score
// count as two. The check of the team number is needed because the loop starts from team 1's
// fields and would count them for a wrong number.
int TCourt::TimeOutUsed(int ATeam) const
{
    if (ATeam != 1 && ATeam != 2)
        return 0;
    int used = 0;
    for (const TSet* set : FSets)
        for (const TGame* game : set->FGames)
            for (const TScore* score : game->FScores) {
                const QString* situations[3] = {&score->FTeam1Player1Situation, &score->FTeam1Player2Situation,
                                                &score->FTeam1Player3Situation};
                if (ATeam == 2) {
                    situations[0] = &score->FTeam2Player1Situation;
                    situations[1] = &score->FTeam2Player2Situation;
                    situations[2] = &score->FTeam2Player3Situation;
                }
                for (const QString* situation : situations)
                    if (*situation == QLatin1String("T"))
                        ++used;
            }
    return used;
}

// The action alone is enough here; the codes of the players are not looked at, unlike in
// HasScoreSheetSituation.
bool TCourt::HasSituation() const
{
    for (const TSet* set : FSets)
        for (const TGame* game : set->FGames)
            for (const TScore* score : game->FScores)
                if (score->FAction == actSituation)
                    return true;
    return false;
}

// Looks for a situation that is not a challenge. Of the codes in one score the last filled one in
// player order decides, so a score with no code, or with CW, CL or CN in that place, is passed
// over.
bool TCourt::HasScoreSheetSituation() const
{
    for (const TSet* set : FSets)
        for (const TGame* game : set->FGames)
            for (const TScore* score : game->FScores) {
                if (score->FAction != actSituation)
                    continue;
                QString last;
                for (const QString* situation :
                     {&score->FTeam1Player1Situation, &score->FTeam1Player2Situation, &score->FTeam1Player3Situation,
                      &score->FTeam2Player1Situation, &score->FTeam2Player2Situation, &score->FTeam2Player3Situation})
                    if (!situation->isEmpty())
                        last = *situation;
                if (!last.isEmpty() && last != QLatin1String("CW") && last != QLatin1String("CL") &&
                    last != QLatin1String("CN"))
                    return true;
            }
    return false;
}

// --- Statistics ---------------------------------------------------------------------------------------

namespace {

// The counters that add up from games to sets to the match: all but the scoring run.
constexpr int TStatistic::*AddedCounters[] = {
    &TStatistic::NumServes,
    &TStatistic::LongServes,
    &TStatistic::ShortServes,
    &TStatistic::ServiceErrors,
    &TStatistic::NumRallies,
    &TStatistic::RalliesWon,
    &TStatistic::SmashWinners,
    &TStatistic::NetWinners,
    &TStatistic::ClearWinners,
    &TStatistic::Other,
    &TStatistic::GamePoints,
    &TStatistic::SecondsPlayed,
    &TStatistic::ReceivingPointsWon,
    &TStatistic::BreakPoints,
    &TStatistic::BreakPointsWon,
    &TStatistic::PointsWonOn1stService,
    &TStatistic::PointsWonOn2ndService,
    &TStatistic::Aces,
    &TStatistic::DoubleFaults,
    &TStatistic::FirstService,
    &TStatistic::ChallengesUsed,
    &TStatistic::ChallengesWon,
    &TStatistic::ChallengesLost,
    &TStatistic::ChallengesNoDecision,
};

// For a figure that is a plain number and no share: the total repeats the value and the percentage
// stays 0.
void Count(int value, int& StatNum, int& StatTotal, double& StatPercentage)
{
    StatNum = value;
    StatTotal = value;
    StatPercentage = 0;
}

// For a part of a whole, such as 3 of 4 with 75 percent. A whole of 0 gives 0 percent through
// Percent.
void Share(int part, int whole, int& StatNum, int& StatTotal, double& StatPercentage)
{
    StatNum = part;
    StatTotal = whole;
    StatPercentage = TStatistic::Percent(part, whole);
}

// The statistic of the team an identifier names (1xx and 11xx team 1, 3xx and 13xx team 2) and the
// identifier in team 1's numbering; none for another identifier. The figure starts at zero, which is what
// an identifier no statistic knows reads.
const TStatistic* TeamOf(int AID, const TStatistic& team1, const TStatistic& team2, int& id, int& StatNum,
                         int& StatTotal, double& StatPercentage)
{
    StatNum = 0;
    StatTotal = 0;
    StatPercentage = 0;
    const int hundreds = AID / 100;
    if (hundreds == 1 || hundreds == 11) {
        id = AID;
        return &team1;
    }
    // Moving the identifier into team 1's numbering lets the callers compare with one set of
    // constants for both teams.
    if (hundreds == 3 || hundreds == 13) {
        id = AID - rtTeam2Offset;
        return &team2;
    }
    // The caller must stop on null, since id has not been set; the figure already reads 0.
    return nullptr;
}

void ServiceStat(int AID, const TStatistic& team1, const TStatistic& team2, int& StatNum, int& StatTotal,
                 double& StatPercentage)
{
    int id = 0;
    const TStatistic* team = TeamOf(AID, team1, team2, id, StatNum, StatTotal, StatPercentage);
    if (!team)
        return;
    // Among the service figures these two identifiers stand for short and long serves, as shares
    // of the team's serves, and not for the winners they name among the rally figures. Other
    // identifiers keep the zeros set by TeamOf.
    if (id == rtSmashWinner)
        Share(team->ShortServes, team->NumServes, StatNum, StatTotal, StatPercentage);
    else if (id == rtNetWinner)
        Share(team->LongServes, team->NumServes, StatNum, StatTotal, StatPercentage);
}

// The rally figures that read a counter as it stands, by identifier in team 1's numbering.
struct TCountedFigure {
    int Id;
    // A pointer to member names the counter without naming a statistic, so one table serves both
    // teams.
    int TStatistic::*Counter;
};
// A figure that is a plain count needs only an entry here; figures that are shares are worked out
// in RallyStat.
constexpr TCountedFigure CountedFigures[] = {
    {rtSmashWinner, &TStatistic::SmashWinners}, {rtNetWinner, &TStatistic::NetWinners},
    {rtClearWinner, &TStatistic::ClearWinners}, {siScoringRun, &TStatistic::ScoringRun},
    {siGamePoints, &TStatistic::GamePoints},    {siRallies, &TStatistic::NumRallies},
    {siRalliesWon, &TStatistic::RalliesWon},    {rtOther, &TStatistic::Other},
};

// The rally figures a set and the match share; a set adds its challenges.
void RallyStat(int AID, const TStatistic& team1, const TStatistic& team2, bool challenges, int& StatNum, int& StatTotal,
               double& StatPercentage)
{
    int id = 0;
    const TStatistic* team = TeamOf(AID, team1, team2, id, StatNum, StatTotal, StatPercentage);
    if (!team)
        return;
    // A match in the table returns at once, so the tests below only have to deal with the shares
    // and the challenges.
    for (const TCountedFigure& figure : CountedFigures)
        if (figure.Id == id) {
            Count(team->*figure.Counter, StatNum, StatTotal, StatPercentage);
            return;
        }
    // Errors are measured against the team's own serves: 2 errors in 40 serves read 5 percent.
    if (id == rtServiceError)
        Share(team->ServiceErrors, team->NumServes, StatNum, StatTotal, StatPercentage);
    else if (challenges && id == siChallengesUsed)
        Count(team->ChallengesUsed, StatNum, StatTotal, StatPercentage);
    else if (challenges && (id == siChallengesWon || id == siChallengesLost || id == siChallengesNoDecision))
        Share(id == siChallengesWon    ? team->ChallengesWon
              : id == siChallengesLost ? team->ChallengesLost
                                       : team->ChallengesNoDecision,
              team->ChallengesUsed, StatNum, StatTotal, StatPercentage);
}

bool AnyIs(const QString& a, const QString& b, const QString& c, const char* text)
{
    const QLatin1String wanted(text);
    return a == wanted || b == wanted || c == wanted;
}

// An outcome counts once per score for a team, even if two of its players carry the same code.
// ChallengesUsed rises with every outcome counted, so it stays the sum of won, lost and undecided
// ones.
void CountChallenges(TStatistic& team, const QString& player1, const QString& player2, const QString& player3)
{
    if (AnyIs(player1, player2, player3, "CW")) {
        ++team.ChallengesUsed;
        ++team.ChallengesWon;
    }
    if (AnyIs(player1, player2, player3, "CL")) {
        ++team.ChallengesUsed;
        ++team.ChallengesLost;
    }
    if (AnyIs(player1, player2, player3, "CN")) {
        ++team.ChallengesUsed;
        ++team.ChallengesNoDecision;
    }
}

// Books the way a rally ended to the team its number belongs to. Service errors are compared by
// their exact numbers first. After that, a type in the same hundred as team 2's smash winner is
// moved into team 1's numbering, so one switch serves both teams. A type that matches no case is
// not counted.
void CountRallyType(int rallyType, TStatistic& team1, TStatistic& team2)
{
    if (rallyType == rtServiceError) {
        ++team1.ServiceErrors;
        return;
    }
    if (rallyType == rtServiceError + rtTeam2Offset) {
        ++team2.ServiceErrors;
        return;
    }
    TStatistic* team = &team1;
    int type = rallyType;
    if (rallyType / 100 == (rtSmashWinner + rtTeam2Offset) / 100) {
        team = &team2;
        type -= rtTeam2Offset;
    }
    switch (type) {
    case rtSmashWinner:
        ++team->SmashWinners;
        break;
    case rtNetWinner:
        ++team->NetWinners;
        break;
    case rtClearWinner:
        ++team->ClearWinners;
        break;
    case rtAce:
        ++team->Aces;
        break;
    case rtDoubleFault:
        ++team->DoubleFaults;
        break;
    case rtOther:
        ++team->Other;
        break;
    default:
        break;
    }
}

// Whether nearly every rally the team ended was ended one way.
bool OneSided(const TStatistic& team)
{
    const int total = team.SmashWinners + team.NetWinners + team.ClearWinners + team.Other;
    // Without this test a team with no such rallies would pass, because 0 >= 0 holds in the
    // comparison below.
    if (total <= 0)
        return false;
    // One kind must make up nine tenths or more. Whole numbers avoid rounding: 9 of 10 passes with
    // 90 against 90, and 8 of 9 fails with 80 against 81.
    for (int count : {team.Other, team.ClearWinners, team.NetWinners, team.SmashWinners})
        if (count * 10 >= total * 9)
            return true;
    return false;
}

} // namespace

// ScoringRun has to stay out of the sum, as runs of 3 and 4 in two games do not make a run of 7. A
// new counter must be entered in AddedCounters, or it will stay 0 for the set and the match.
void TStatistic::AddCounts(const TStatistic& other)
{
    for (int TStatistic::*counter : AddedCounters)
        this->*counter += other.*counter;
}

// The caller picks the team by the statistic it asks, so the identifier only picks the figure. An
// identifier without a case leaves the zeros set at the start.
void TStatistic::ReadStatistic(int AID, int& StatNum, int& StatTotal, double& StatPercentage) const
{
    StatNum = 0;
    StatTotal = 0;
    StatPercentage = 0;
    // Team 2's identifiers read the same counters as team 1's.
    const int id = AID / 100 == 3 ? AID - rtTeam2Offset : AID;
    switch (id) {
    case rtSmashWinner:
        Count(SmashWinners, StatNum, StatTotal, StatPercentage);
        break;
    case rtNetWinner:
        Count(NetWinners, StatNum, StatTotal, StatPercentage);
        break;
    case rtClearWinner:
        Count(ClearWinners, StatNum, StatTotal, StatPercentage);
        break;
    case rtAce:
        Count(Aces, StatNum, StatTotal, StatPercentage);
        break;
    case rtDoubleFault:
        Count(DoubleFaults, StatNum, StatTotal, StatPercentage);
        break;
    case siScoringRun:
        Count(ScoringRun, StatNum, StatTotal, StatPercentage);
        break;
    case siGamePoints:
        Count(GamePoints, StatNum, StatTotal, StatPercentage);
        break;
    case siRallies:
        Count(NumRallies, StatNum, StatTotal, StatPercentage);
        break;
    case siRalliesWon:
        Count(RalliesWon, StatNum, StatTotal, StatPercentage);
        break;
    case siReceivingPointsWon:
        // The rallies a team did not serve are the ones it received: with 60 rallies and 32 serves
        // it received 28, and 7 of them won make 25 percent.
        Share(ReceivingPointsWon, NumRallies - NumServes, StatNum, StatTotal, StatPercentage);
        break;
    case siBreakPointsWon:
        Share(BreakPointsWon, BreakPoints, StatNum, StatTotal, StatPercentage);
        break;
    case siPointsWonOn1stService:
        Share(PointsWonOn1stService, FirstService, StatNum, StatTotal, StatPercentage);
        break;
    case siPointsWonOn2ndService:
        // Rallies not started with the first service were started with the second: 32 serves less
        // 20 first ones leave 12, and 6 of them won make 50 percent.
        Share(PointsWonOn2ndService, NumServes - FirstService, StatNum, StatTotal, StatPercentage);
        break;
    case siFirstService:
        Share(FirstService, NumServes, StatNum, StatTotal, StatPercentage);
        break;
    case rtOther:
        Count(Other, StatNum, StatTotal, StatPercentage);
        break;
    default:
        break;
    }
}

// Starts from zero and recounts the whole game, so it may run again after a change. A situation
// score adds to the challenges but not to runs, rallies or playing time; the tests after that
// branch still apply to it.
void TGame::CalculateStats()
{
    Team1Stats.Init();
    Team2Stats.Init();
    int run1 = 0, run2 = 0;
    const bool tieBreak = IsTieBreak(FGameType);
    for (int i = 0; i < FScores.Count(); ++i) {
        const TScore& score = *FScores.GetScore(i);
        const TScore* next = i + 1 < FScores.Count() ? FScores.GetScore(i + 1) : nullptr;
        if (score.FAction == actSituation) {
            CountChallenges(Team1Stats, score.FTeam1Player1Situation, score.FTeam1Player2Situation,
                            score.FTeam1Player3Situation);
            CountChallenges(Team2Stats, score.FTeam2Player1Situation, score.FTeam2Player2Situation,
                            score.FTeam2Player3Situation);
        } else {
            // A team's point ends the other team's run and lengthens its own, and an action that
            // is neither leaves both runs alone. Points for teams 1, 1, 2, 1 give team 1 a longest
            // run of 2 and team 2 one of 1.
            if (score.FAction == actTeam2Point)
                run1 = 0;
            else if (score.FAction == actTeam1Point)
                Team1Stats.ScoringRun = std::max(Team1Stats.ScoringRun, ++run1);
            if (score.FAction == actTeam1Point)
                run2 = 0;
            else if (score.FAction == actTeam2Point)
                Team2Stats.ScoringRun = std::max(Team2Stats.ScoringRun, ++run2);
            // Both teams play the rally, so both count it; ReadStatistic relies on that when it
            // subtracts the serves to get the rallies received.
            if (score.FAction == actTeam1Point || score.FAction == actTeam2Point) {
                ++Team1Stats.NumRallies;
                ++Team2Stats.NumRallies;
            }
            const int seconds = score.FEndSeconds - score.FStartSeconds;
            Team1Stats.SecondsPlayed += seconds;
            Team2Stats.SecondsPlayed += seconds;
        }

        if (score.FTeam1GamePoint)
            ++Team1Stats.GamePoints;
        if (score.FTeam2GamePoint)
            ++Team2Stats.GamePoints;
        // In a tie-break the serve changes hands within the game, so its game points are not
        // counted as break points.
        if (!tieBreak) {
            // A game point on the other team's serve is a break point; the next rally converts it or not.
            if (score.FTeam1GamePoint && IsTeam2Player(score.FService)) {
                ++Team1Stats.BreakPoints;
                // The last score has no next one, so its break point counts as a chance but not as
                // won.
                if (next && next->FAction == actTeam1Point)
                    ++Team1Stats.BreakPointsWon;
            }
            if (score.FTeam2GamePoint && IsTeam1Player(score.FService)) {
                ++Team2Stats.BreakPoints;
                if (next && next->FAction == actTeam2Point)
                    ++Team2Stats.BreakPointsWon;
            }
        }

        const bool team1Serves = IsTeam1Player(score.FService);
        // Server and receiver are chosen once, so the counting below is written a single time for
        // both directions. A score whose server is no player of either team adds no service
        // figures.
        if (team1Serves || IsTeam2Player(score.FService)) {
            TStatistic& server = team1Serves ? Team1Stats : Team2Stats;
            TStatistic& receiver = team1Serves ? Team2Stats : Team1Stats;
            const int serverPoint = team1Serves ? actTeam1Point : actTeam2Point;
            const int receiverPoint = team1Serves ? actTeam2Point : actTeam1Point;
            // A point won on serve goes to RalliesWon and one won against the serve to
            // ReceivingPointsWon, so RalliesWon alone is not the number of points a team has won.
            // NumServes goes up by one per point, also when a second service was needed.
            if (score.FAction == serverPoint) {
                ++server.RalliesWon;
                ++server.NumServes;
                if (score.FSecondService) {
                    ++server.PointsWonOn2ndService;
                } else {
                    ++server.FirstService;
                    ++server.PointsWonOn1stService;
                }
            } else if (score.FAction == receiverPoint) {
                ++receiver.ReceivingPointsWon;
                ++server.NumServes;
                // A point the server lost still counts as started with the first service, so
                // FirstService is the whole of which PointsWonOn1stService is a part.
                if (!score.FSecondService)
                    ++server.FirstService;
            }
        }
        CountRallyType(score.FRallyType, Team1Stats, Team2Stats);
    }
    const TSet* set = ParentSet();
    const TCourt* court = set ? set->ParentCourt() : nullptr;
    // Badminton counts serves by their length; nothing records that yet, so both stay at 0.
    if (court && court->FSportID == BadmintonSportID) {
        // Replaces the number of serves counted in the loop. When the total is 0, a figure given
        // as a share of the serves reads 0 percent.
        Team1Stats.NumServes = Team1Stats.ShortServes + Team1Stats.LongServes;
        Team2Stats.NumServes = Team2Stats.ShortServes + Team2Stats.LongServes;
    }
}

// Has every game recount itself before its figures are added, so the sums do not rest on counts
// from before a change.
void TSet::CalculateStats()
{
    Team1Stats.Init();
    Team2Stats.Init();
    for (TGame* game : FGames) {
        game->CalculateStats();
        Team1Stats.AddCounts(game->Team1Stats);
        Team2Stats.AddCounts(game->Team2Stats);
    }
}

// The word Set in the name is the noun: nothing in the set is changed, only the three outputs are
// filled. The figures are those of the last CalculateStats, which has to run again after new
// scores.
void TSet::SetServiceStat(int AID, int& StatNum, int& StatTotal, double& StatPercentage) const
{
    ServiceStat(AID, Team1Stats, Team2Stats, StatNum, StatTotal, StatPercentage);
}

// Passing true lets RallyStat answer the challenge identifiers as well.
void TSet::SetRallyStat(int AID, int& StatNum, int& StatTotal, double& StatPercentage) const
{
    RallyStat(AID, Team1Stats, Team2Stats, true, StatNum, StatTotal, StatPercentage);
}

// One call brings the whole match up to date, as the sets recount their games in turn. Reading a
// figure of the match before this has run gives old values.
void TCourt::CalculateStats()
{
    Team1Stats.Init();
    Team2Stats.Init();
    for (TSet* set : FSets) {
        set->CalculateStats();
        Team1Stats.AddCounts(set->Team1Stats);
        Team2Stats.AddCounts(set->Team2Stats);
    }
    // Found from the scores themselves after the sums are made, because a run can go on past the
    // end of a game or a set and cannot be put together from their figures.
    Team1Stats.ScoringRun = Team1ScoringRun();
    Team2Stats.ScoringRun = Team2ScoringRun();
}

namespace {
// The longest run of the team's points over the whole match; the other team's point ends a run, a
// situation neither ends nor extends one.
int LongestRun(const TSets& sets, int point, int otherPoint)
{
    // The run is not reset between games: 3 points at the end of one and 2 at the start of the
    // next make a run of 5.
    int run = 0, longest = 0;
    for (const TSet* set : sets)
        for (const TGame* game : set->FGames)
            for (const TScore* score : game->FScores) {
                if (score->FAction == otherPoint)
                    run = 0;
                else if (score->FAction == point)
                    longest = std::max(longest, ++run);
            }
    return longest;
}
} // namespace

int TCourt::Team1ScoringRun() const
{
    return LongestRun(FSets, actTeam1Point, actTeam2Point);
}

int TCourt::Team2ScoringRun() const
{
    return LongestRun(FSets, actTeam2Point, actTeam1Point);
}

// Reads the sums of the match in the way SetServiceStat reads those of one set.
void TCourt::MatchServiceStat(int AID, int& StatNum, int& StatTotal, double& StatPercentage) const
{
    ServiceStat(AID, Team1Stats, Team2Stats, StatNum, StatTotal, StatPercentage);
}

// Passing false keeps RallyStat from answering the challenge identifiers, so they read 0 for the
// match.
void TCourt::MatchRallyStat(int AID, int& StatNum, int& StatTotal, double& StatPercentage) const
{
    RallyStat(AID, Team1Stats, Team2Stats, false, StatNum, StatTotal, StatPercentage);
}

// One team with one-sided figures is enough. CalculateStats must have run before, since a team
// without counted rallies does not pass.
bool TCourt::FunnyStats() const
{
    return OneSided(Team1Stats) || OneSided(Team2Stats);
}

} // namespace ZJCommon
