/*
 * Builds one richly filled court and checks two courts against each other, so that a test can send
 * a court through a form, read it back and learn by name which field went astray. FillCourt sets
 * the match, official and team fields, hands the four doubles players to FillPlayer, then adds
 * sets, games and scores, with one running seed driving AddScore. ExpectSameCourt goes through the
 * same fields and passes on to ExpectSamePlayer and ExpectSameSets; the latter can also be called
 * alone for the scoreboard. FillCourt appends to FSets, so it needs a court without sets to end up
 * with three.
 */
#pragma once
// Courts filled for the live-score XML tests: a doubles court of three sets with every field the forms
// carry set to a value of its own, and a comparison of everything the envelope carries.
#include "network/ZJCommon.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

namespace LiveScoreFixture {

using namespace ZJCommon;

// Fixes year and month at May 2024, so callers give just the day and time: Time(17, 9, 1, 2, 3) is
// 17 May 2024, 09:01:02.003.
inline TDateTime Time(int day, int hour, int minute, int second = 0, int msec = 0)
{
    return EncodeDateTime(2024, 5, day, hour, minute, second, msec);
}

// Takes the player by value, yet the assignments land in the court: TCourtPlayer acts as a handle
// on the fields of one player. The tag goes into the texts and the id into the numbers, so a value
// that ends up with the wrong player can be traced to its source.
inline void FillPlayer(TCourtPlayer player, const QString& tag, int id)
{
    player.FirstName = tag + QStringLiteral("First");
    player.MiddleName = tag + QStringLiteral("Middle");
    player.LastName = tag + QStringLiteral("Last");
    // Odd ids get 1, the Asian name order, and even ids 0. With ids 11, 12, 21 and 22 both teams
    // have one player of either kind.
    player.NameTypeID = id % 2;
    // The tag "Anna" gives the flag "ANN", which differs from the country "AnnaLand", so the two
    // cannot be swapped unnoticed.
    player.Flag = tag.left(3).toUpper();
    player.Country = tag + QStringLiteral("Land");
    player.Club = tag + QStringLiteral(" Club");
    player.Number = QString::number(id);
    player.MemberID = QStringLiteral("M") + QString::number(id);
    player.XZJID = id;
    player.ForeignID = QStringLiteral("F") + QString::number(id);
}

// A score with every recorded field its own value.
inline TScore* AddScore(TGame* game, int action, int t1, int t2, int seed)
{
    // The new score sits in the game's own list; the returned pointer is for filling in more
    // fields, not for deleting.
    TScore* score = game->FScores.Add();
    score->FAction = action;
    score->FTeam1Score = t1;
    score->FTeam2Score = t2;
    // Server and receiver come from opposite teams: an odd seed has team 1 player 1 serving to
    // team 2 player 1, an even seed team 2 player 2 serving to team 1 player 2.
    score->FService = seed % 2 ? pcTeam1Player1 : pcTeam2Player2;
    score->FReceiver = seed % 2 ? pcTeam2Player1 : pcTeam1Player2;
    score->FSecondService = seed % 3 == 0;
    // The seed is not reused within a court, so this number alone tells which score was read back.
    score->FRallyType = 100 + seed;
    // The two flags exclude each other: seeds 1, 5, 9 and 13 give team 1 the game point, seeds 2,
    // 6, 10 and 14 team 2, and the other seeds neither.
    score->FTeam1GamePoint = seed % 4 == 1;
    score->FTeam2GamePoint = seed % 4 == 2;
    // Rallies last 7 seconds with 3 seconds between them: seed 3 runs from 30 to 37 and seed 4
    // starts at 40.
    score->FStartSeconds = seed * 10;
    score->FEndSeconds = seed * 10 + 7;
    score->FRightPlayerTeam1 = seed % 2 ? pcTeam1Player1 : pcTeam1Player2;
    score->FRightPlayerTeam2 = seed % 2 ? pcTeam2Player2 : pcTeam2Player1;
    score->FSwapTeams = seed % 5 == 0;
    score->FServiceOver = seed % 2 == 0;
    // The two counts add up to 2 but move in opposite directions: seed 3 gives 0 and 2, seed 4
    // gives 1 and 1, seed 5 gives 2 and 0.
    score->FTeam1ChallengesRemaining = seed % 3;
    score->FTeam2ChallengesRemaining = 2 - seed % 3;
    // Only some scores get a situation text, here seeds 4, 8 and 12 and below seeds 3, 7, 11 and
    // 15. The rest keep what a new score holds, so a form has to cope with both.
    if (seed % 4 == 0)
        score->FTeam1Player1Situation = QStringLiteral("CW");
    if (seed % 4 == 3)
        score->FTeam2Player2Situation = QStringLiteral("T");
    return score;
}

// A doubles court of three sets (two games each, two or three scores per game) with every field set.
inline void FillCourt(TCourt& court)
{
    court.FID = 7;
    court.FCode = QStringLiteral("C7");
    court.FMatchID = 412;
    court.FTeamMatchID = 33;
    // The 3 milliseconds are there on purpose for the comparison: a form that rounds to whole
    // seconds fails on this field.
    court.FTimeStamp = Time(17, 9, 1, 2, 3);
    court.FMatchNr = 21;
    court.FSportID = 2;
    court.FState = 4;
    court.FViewState = 5;
    court.FDeviceCode = QStringLiteral("DEV9");
    // Neighbouring flags get opposite values, so reading one in place of the other shows up.
    court.FPrinted = true;
    court.FUploaded = false;
    court.FMatchState = 3;
    court.FPacketID = 17;
    court.FTournamentName = QStringLiteral("Spring Open");
    court.FTournamentCode = QStringLiteral("T-CODE");
    court.FTournamentLink = QStringLiteral("LINK1");
    court.FName = QStringLiteral("Centre Court");
    court.FPlannedTime = Time(17, 10, 0);
    court.FStartTime = Time(17, 10, 5, 30);
    court.FEndTime = Time(17, 11, 15, 10);
    court.FEvent = QStringLiteral("Mixed Doubles");
    // Goes through the setter because it sets FEventType along with FDoubleEvent; ExpectSameCourt
    // compares both.
    court.SetDoubleEvent(true);
    court.FEventGender = 3;
    court.FDraw = QStringLiteral("Main Draw");
    court.FRound = QStringLiteral("Final");
    court.FService = pcTeam1Player2;
    court.FReceiver = pcTeam2Player1;
    court.FSecondService = true;
    court.FTeam1ChallengesRemaining = 2;
    court.FTeam2ChallengesRemaining = 1;
    court.FBestOfSets = 5;
    court.FSetFormat = 2;
    court.FLastSetFormat = 3;
    court.FWinner = lwTeam1;
    court.FWinnerScoreStatus = 6;
    // Written directly, not calculated. From 10:05:30 to 11:15:10 is 69 minutes 40 seconds, for
    // which CalculateDuration would give 69, so a 70 read back must have come from the stored
    // value.
    court.FDuration = 70;
    court.FShuttlesUsed = 12;
    court.FUseBallInPlay = true;
    court.FBallInPlay = true;
    court.FCameraPosition = 1;
    court.FOfficial1MemberID = QStringLiteral("U1");
    court.FOfficial1FirstName = QStringLiteral("Una");
    court.FOfficial1Name = QStringLiteral("Umpire");
    court.FOfficial1Country = QStringLiteral("NED");
    court.FOfficial1NameTypeID = 1;
    court.FOfficial2MemberID = QStringLiteral("S2");
    court.FOfficial2FirstName = QStringLiteral("Sam");
    court.FOfficial2Name = QStringLiteral("Service");
    court.FOfficial2Country = QStringLiteral("BEL");
    court.FOfficial2NameTypeID = 0;
    court.FTeam1InitScore = 1;
    court.FTeam2InitScore = 2;
    court.FTeam1XZJID = 501;
    court.FTeam1 = QStringLiteral("Team One");
    court.FTeam1Country = QStringLiteral("Netherlands");
    court.FTeam1Flag = QStringLiteral("NED");
    // Two sets to one, in line with the set winners filled in below.
    court.FTeam1Points = 2;
    court.FTeam1Seed1 = 1;
    court.FTeam1Seed2 = 2;
    court.FTeam2XZJID = 502;
    court.FTeam2 = QStringLiteral("Team Two");
    court.FTeam2Country = QStringLiteral("Belgium");
    court.FTeam2Flag = QStringLiteral("BEL");
    court.FTeam2Points = 1;
    court.FTeam2Seed1 = 3;
    court.FTeam2Seed2 = 4;
    // Only the first two players of a team are filled, as in doubles. The third ones stay as the
    // court was built, and ExpectSameCourt still compares them.
    FillPlayer(court.Player(pcTeam1Player1), QStringLiteral("Anna"), 11);
    FillPlayer(court.Player(pcTeam1Player2), QStringLiteral("Bert"), 12);
    FillPlayer(court.Player(pcTeam2Player1), QStringLiteral("Cees"), 21);
    FillPlayer(court.Player(pcTeam2Player2), QStringLiteral("Dora"), 22);

    // Runs on across all sets and games and ends at 15, so scores at the same place in different
    // games still differ.
    int seed = 0;
    for (int s = 0; s < 3; ++s) {
        TSet* set = court.FSets.Add();
        // The points are the running set tally, 1-0, 1-1 and 2-1. For s = 2 the first expression
        // gives 2 / 2 + 1 = 2, which matches the totals on the court.
        set->FTeam1Points = s == 1 ? 1 : s / 2 + 1;
        set->FTeam2Points = s == 0 ? 0 : 1;
        set->FWinner = s == 1 ? lwTeam2 : lwTeam1;
        set->FSettingID = s;
        // The sets start at 10:10, 10:30 and 10:50, between the start and end time of the match.
        set->FStartTime = Time(17, 10, 10 + 20 * s);
        set->FSetType = s == 2 ? lstShort : lstStandard;
        for (int g = 0; g < 2; ++g) {
            TGame* game = set->FGames.Add();
            // Each set has one game of either type, so a form that writes a fixed game type fails.
            game->FGameType = g == 1 ? lgtTieBreak7 : lgtAdvantage;
            game->FTeam1Points = g + 1;
            game->FTeam2Points = g;
            game->FWinner = lwTeam1;
            // The number of scores per game is 2, 3, then 3, 2, then 2, 3. The uneven counts
            // reveal scores that were put in the wrong game.
            for (int k = 0; k < 2 + (g + s) % 2; ++k) {
                ++seed;
                // The score goes 1-0, 2-1, 3-2 while the action alternates between the teams,
                // starting with team 1.
                AddScore(game, k % 2 ? actTeam2Point : actTeam1Point, k + 1, k, seed);
            }
        }
    }
}

// Both macros expect the courts to be called a and b where they are used, and print the field name
// on failure.
#define EXPECT_FIELD(field) EXPECT_EQ(a.field, b.field) << #field
// TDateTime is a floating-point count of days, so this allows the few last-digit units that a
// conversion to text and back may cost.
#define EXPECT_TIME(field) EXPECT_DOUBLE_EQ(a.field, b.field) << #field

// The courts are not const because Player hands out a writable handle. The player code is added to
// the message, since the six calls from ExpectSameCourt fail on the same lines.
inline void ExpectSamePlayer(TCourt& a, TCourt& b, int code)
{
    const TCourtPlayer p = a.Player(code), q = b.Player(code);
    EXPECT_EQ(p.FirstName, q.FirstName) << code;
    EXPECT_EQ(p.MiddleName, q.MiddleName) << code;
    EXPECT_EQ(p.LastName, q.LastName) << code;
    EXPECT_EQ(p.NameTypeID, q.NameTypeID) << code;
    EXPECT_EQ(p.Flag, q.Flag) << code;
    EXPECT_EQ(p.Country, q.Country) << code;
    EXPECT_EQ(p.Club, q.Club) << code;
    EXPECT_EQ(p.Number, q.Number) << code;
    EXPECT_EQ(p.MemberID, q.MemberID) << code;
    EXPECT_EQ(p.XZJID, q.XZJID) << code;
    EXPECT_EQ(p.ForeignID, q.ForeignID) << code;
}

// The sets, games and scores field by field; AScoreboard compares only what the scoreboard form keeps.
inline void ExpectSameSets(const TSets& a, const TSets& b, bool AScoreboard = false)
{
    // Has to be an ASSERT: it leaves this function when the counts differ, before GetSet is asked
    // for a set that b does not have. The caller carries on.
    ASSERT_EQ(a.Count(), b.Count());
    for (int s = 0; s < a.Count(); ++s) {
        const TSet* x = a.GetSet(s);
        const TSet* y = b.GetSet(s);
        EXPECT_EQ(x->FTeam1Points, y->FTeam1Points) << s;
        EXPECT_EQ(x->FTeam2Points, y->FTeam2Points) << s;
        EXPECT_EQ(x->FWinner, y->FWinner) << s;
        EXPECT_EQ(x->FSettingID, y->FSettingID) << s;
        EXPECT_DOUBLE_EQ(x->FStartTime, y->FStartTime) << s;
        EXPECT_EQ(x->FSetType, y->FSetType) << s;
        // The same guard one level down; a mismatch here also ends the comparison of the later
        // sets.
        ASSERT_EQ(x->FGames.Count(), y->FGames.Count()) << s;
        for (int g = 0; g < x->FGames.Count(); ++g) {
            const TGame* gx = x->FGames.GetGame(g);
            const TGame* gy = y->FGames.GetGame(g);
            EXPECT_EQ(gx->FGameType, gy->FGameType);
            EXPECT_EQ(gx->FTeam1Points, gy->FTeam1Points);
            EXPECT_EQ(gx->FTeam2Points, gy->FTeam2Points);
            EXPECT_EQ(gx->FWinner, gy->FWinner);
            // Skips the scores before their count is compared, so a scoreboard court may have none
            // at all and still match on sets and games.
            if (AScoreboard)
                continue;
            ASSERT_EQ(gx->FScores.Count(), gy->FScores.Count());
            for (int k = 0; k < gx->FScores.Count(); ++k) {
                const TScore& p = *gx->FScores.GetScore(k);
                const TScore& q = *gy->FScores.GetScore(k);
                // Indexes count from zero: "set 1 game 0 score 2" is the third score in the first
                // game of the second set.
                const QString where = QStringLiteral("set %1 game %2 score %3").arg(s).arg(g).arg(k);
                EXPECT_EQ(p.FAction, q.FAction) << where.toStdString();
                EXPECT_EQ(p.FTeam1Score, q.FTeam1Score) << where.toStdString();
                EXPECT_EQ(p.FTeam2Score, q.FTeam2Score) << where.toStdString();
                EXPECT_EQ(p.FService, q.FService) << where.toStdString();
                EXPECT_EQ(p.FReceiver, q.FReceiver) << where.toStdString();
                EXPECT_EQ(p.FSecondService, q.FSecondService) << where.toStdString();
                EXPECT_EQ(p.FRallyType, q.FRallyType) << where.toStdString();
                EXPECT_EQ(p.FTeam1GamePoint, q.FTeam1GamePoint) << where.toStdString();
                EXPECT_EQ(p.FTeam2GamePoint, q.FTeam2GamePoint) << where.toStdString();
                EXPECT_EQ(p.FStartSeconds, q.FStartSeconds) << where.toStdString();
                EXPECT_EQ(p.FEndSeconds, q.FEndSeconds) << where.toStdString();
                EXPECT_EQ(p.FRightPlayerTeam1, q.FRightPlayerTeam1) << where.toStdString();
                EXPECT_EQ(p.FRightPlayerTeam2, q.FRightPlayerTeam2) << where.toStdString();
                EXPECT_EQ(p.FSwapTeams, q.FSwapTeams) << where.toStdString();
                EXPECT_EQ(p.FServiceOver, q.FServiceOver) << where.toStdString();
                EXPECT_EQ(p.FTeam1ChallengesRemaining, q.FTeam1ChallengesRemaining) << where.toStdString();
                EXPECT_EQ(p.FTeam2ChallengesRemaining, q.FTeam2ChallengesRemaining) << where.toStdString();
                // All six situations are compared, including the four that AddScore leaves alone,
                // so a text put with the wrong player is noticed twice: missing in one field and
                // extra in another.
                EXPECT_EQ(p.FTeam1Player1Situation, q.FTeam1Player1Situation) << where.toStdString();
                EXPECT_EQ(p.FTeam1Player2Situation, q.FTeam1Player2Situation) << where.toStdString();
                EXPECT_EQ(p.FTeam1Player3Situation, q.FTeam1Player3Situation) << where.toStdString();
                EXPECT_EQ(p.FTeam2Player1Situation, q.FTeam2Player1Situation) << where.toStdString();
                EXPECT_EQ(p.FTeam2Player2Situation, q.FTeam2Player2Situation) << where.toStdString();
                EXPECT_EQ(p.FTeam2Player3Situation, q.FTeam2Player3Situation) << where.toStdString();
            }
        }
    }
}

// Every field the court-network group carries.
inline void ExpectSameCourt(TCourt& a, TCourt& b)
{
    // These are EXPECT checks, so one run lists all differing fields instead of stopping at the
    // first. A field added to FillCourt needs a line here too, or its loss goes unseen.
    EXPECT_FIELD(FID);
    EXPECT_FIELD(FCode);
    EXPECT_FIELD(FMatchID);
    EXPECT_FIELD(FTeamMatchID);
    EXPECT_TIME(FTimeStamp);
    EXPECT_FIELD(FMatchNr);
    EXPECT_FIELD(FSportID);
    EXPECT_FIELD(FState);
    EXPECT_FIELD(FViewState);
    EXPECT_FIELD(FDeviceCode);
    EXPECT_FIELD(FPrinted);
    EXPECT_FIELD(FUploaded);
    EXPECT_FIELD(FMatchState);
    EXPECT_FIELD(FPacketID);
    EXPECT_FIELD(FTournamentName);
    EXPECT_FIELD(FTournamentCode);
    EXPECT_FIELD(FTournamentLink);
    EXPECT_FIELD(FName);
    EXPECT_TIME(FPlannedTime);
    EXPECT_TIME(FStartTime);
    EXPECT_TIME(FEndTime);
    EXPECT_FIELD(FEvent);
    EXPECT_FIELD(FDoubleEvent);
    EXPECT_FIELD(FEventGender);
    EXPECT_FIELD(FEventType);
    EXPECT_FIELD(FDraw);
    EXPECT_FIELD(FRound);
    EXPECT_FIELD(FService);
    EXPECT_FIELD(FReceiver);
    EXPECT_FIELD(FSecondService);
    EXPECT_FIELD(FTeam1ChallengesRemaining);
    EXPECT_FIELD(FTeam2ChallengesRemaining);
    EXPECT_FIELD(FBestOfSets);
    EXPECT_FIELD(FSetFormat);
    EXPECT_FIELD(FLastSetFormat);
    EXPECT_FIELD(FWinner);
    EXPECT_FIELD(FWinnerScoreStatus);
    EXPECT_FIELD(FDuration);
    EXPECT_FIELD(FShuttlesUsed);
    EXPECT_FIELD(FUseBallInPlay);
    EXPECT_FIELD(FBallInPlay);
    EXPECT_FIELD(FCameraPosition);
    EXPECT_FIELD(FOfficial1MemberID);
    EXPECT_FIELD(FOfficial1FirstName);
    EXPECT_FIELD(FOfficial1Name);
    EXPECT_FIELD(FOfficial1Country);
    EXPECT_FIELD(FOfficial1NameTypeID);
    EXPECT_FIELD(FOfficial2MemberID);
    EXPECT_FIELD(FOfficial2FirstName);
    EXPECT_FIELD(FOfficial2Name);
    EXPECT_FIELD(FOfficial2Country);
    EXPECT_FIELD(FOfficial2NameTypeID);
    EXPECT_FIELD(FTeam1InitScore);
    EXPECT_FIELD(FTeam2InitScore);
    EXPECT_FIELD(FTeam1XZJID);
    EXPECT_FIELD(FTeam1);
    EXPECT_FIELD(FTeam1Country);
    EXPECT_FIELD(FTeam1Flag);
    EXPECT_FIELD(FTeam1Points);
    EXPECT_FIELD(FTeam1Seed1);
    EXPECT_FIELD(FTeam1Seed2);
    EXPECT_FIELD(FTeam2XZJID);
    EXPECT_FIELD(FTeam2);
    EXPECT_FIELD(FTeam2Country);
    EXPECT_FIELD(FTeam2Flag);
    EXPECT_FIELD(FTeam2Points);
    EXPECT_FIELD(FTeam2Seed1);
    EXPECT_FIELD(FTeam2Seed2);
    // Includes the third players, whom FillCourt leaves untouched: a form that invents data for
    // them fails.
    for (int code : {pcTeam1Player1, pcTeam1Player2, pcTeam1Player3, pcTeam2Player1, pcTeam2Player2, pcTeam2Player3})
        ExpectSamePlayer(a, b, code);
    // Leaves AScoreboard at false, so the scores are compared as well.
    ExpectSameSets(a.FSets, b.FSets);
}

#undef EXPECT_FIELD
#undef EXPECT_TIME

} // namespace LiveScoreFixture
