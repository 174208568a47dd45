// The statistics of a live-score match: the record of one team's figures, the figures a game, a set and
// the court derive from the scores, and the readers of single figures.
#include "network/ZJCommon.h"

#include <gtest/gtest.h>

#include <vector>

using ZJCommon::TStatistic;

namespace {
// Every counter of the record, so that a check covers each one.
std::vector<int TStatistic::*> Counters()
{
    // A counter added to TStatistic has to be added here by hand. The reset test cannot notice a
    // missing one; it would just go unchecked.
    return {&TStatistic::NumServes,
            &TStatistic::LongServes,
            &TStatistic::ShortServes,
            &TStatistic::ServiceErrors,
            &TStatistic::NumRallies,
            &TStatistic::RalliesWon,
            &TStatistic::SmashWinners,
            &TStatistic::NetWinners,
            &TStatistic::ClearWinners,
            &TStatistic::Other,
            &TStatistic::ScoringRun,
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
            &TStatistic::ChallengesNoDecision};
}
} // namespace

TEST(LiveScoreStatistic, InitAndClearZeroEveryCounter)
{
    // Runs the same check through a member function pointer for both resets, so Init and Clear are
    // held to the same result.
    for (void (TStatistic::*reset)() : {&TStatistic::Init, &TStatistic::Clear}) {
        TStatistic statistic;
        // Counting up from 1 gives the counters different values that are not zero, so one that a
        // reset skips shows up, and its value tells which one it was.
        int value = 1;
        for (int TStatistic::*counter : Counters())
            statistic.*counter = value++;
        (statistic.*reset)();
        for (int TStatistic::*counter : Counters())
            EXPECT_EQ(statistic.*counter, 0);
    }
}

// A total of 0 gives 0 percent even when the count is not 0, as with 3 of 0, so callers need no
// check of their own before dividing.
TEST(LiveScoreStatistic, APercentOfNoTotalIsNought)
{
    struct TCase {
        int Num;
        int Total;
        double Expected;
    };
    for (const TCase& c : {TCase{1, 4, 25.0}, TCase{3, 0, 0.0}, TCase{0, 0, 0.0}, TCase{5, 5, 100.0}})
        EXPECT_DOUBLE_EQ(TStatistic::Percent(c.Num, c.Total), c.Expected) << c.Num << " of " << c.Total;
}

namespace {

using namespace ZJCommon;

// One recorded score as the statistics read it.
struct TRecord {
    // The records below are written as short positional lists, so the order of these fields
    // matters: a new field belongs at the end, with a default, or existing cases change their
    // meaning.
    int Action;
    int Server = pcNone;
    bool SecondService = false;
    int RallyType = 0;
    bool Team1GamePoint = false;
    bool Team2GamePoint = false;
};

// Adds the records in the order given, which is the order of play that runs and break points
// depend on. The scores' point totals are left alone, since these tests work from actions, servers
// and flags.
TGame* AddGame(TSet* set, const std::vector<TRecord>& records, int gameType = lgtAdvantage)
{
    TGame* game = set->FGames.Add();
    game->FGameType = gameType;
    for (const TRecord& record : records) {
        TScore* score = game->FScores.Add();
        score->FAction = record.Action;
        score->FService = record.Server;
        score->FSecondService = record.SecondService;
        score->FRallyType = record.RallyType;
        score->FTeam1GamePoint = record.Team1GamePoint;
        score->FTeam2GamePoint = record.Team2GamePoint;
    }
    return game;
}

// Covers the cases where the action is all that counts; the other fields keep their defaults, so
// the scores have no server and no rally type.
std::vector<TRecord> Actions(std::initializer_list<int> actions)
{
    std::vector<TRecord> records;
    for (int action : actions)
        records.push_back({action});
    return records;
}

} // namespace

// ScoringRun is the longest run in the game and not the one at its end. With 3, 3, 4, 3 team 1
// reaches 2, drops back at team 2's point and ends on 1, so 2 is kept.
TEST(LiveScoreStatistics, ARunOfPointsEndsOnlyWithTheOtherTeamsPoint)
{
    struct TCase {
        std::initializer_list<int> Actions;
        int Team1Run;
        int Team2Run;
        int Rallies;
    };
    // In these lists 3 scores for team 1 and 4 for team 2. The values 99 and 7 score nothing, so
    // they are missing from the rally count as well: 3, 99, 3, 3, 4 has a run of 3 and 4 rallies.
    const TCase cases[] = {
        {{3, 4, 3, 4, 3, 4}, 1, 1, 6},
        {{99, 3, 3, 3}, 3, 0, 3},
        {{3, 99, 3, 3, 4}, 3, 1, 4},
        {{3, 3, 4, 3}, 2, 1, 4},
        // An action that scores nothing neither ends nor extends a run.
        {{4, 4, 7, 4, 3}, 1, 3, 4},
        {{}, 0, 0, 0},
    };
    for (const TCase& c : cases) {
        TCourt court;
        TGame* game = AddGame(court.FSets.Add(), Actions(c.Actions));
        game->CalculateStats();
        SCOPED_TRACE(testing::Message() << "case with " << c.Actions.size() << " actions, runs " << c.Team1Run << "/"
                                        << c.Team2Run);
        EXPECT_EQ(game->Team1Stats.ScoringRun, c.Team1Run);
        EXPECT_EQ(game->Team2Stats.ScoringRun, c.Team2Run);
        // Rallies are counted for the game, so both teams get the same number whoever won them.
        EXPECT_EQ(game->Team1Stats.NumRallies, c.Rallies);
        EXPECT_EQ(game->Team2Stats.NumRallies, c.Rallies);
    }
}

TEST(LiveScoreStatistics, ChallengeSituationsCountForTheirTeamOnceEachKind)
{
    struct TCase {
        const char* Team1[3];
        const char* Team2[3];
        int Used1, Won1, Lost1, NoDecision1;
        int Used2, Won2, Lost2, NoDecision2;
    };
    // The codes CW, CL and CN count as won, lost and no decision, and used is the sum of the kinds
    // found for the team. Two players with CW on one score are one challenge, so the third case
    // expects 1 used and 1 won; the T beside it counts for nothing.
    const TCase cases[] = {
        {{"CW", "CL", ""}, {"", "", ""}, 2, 1, 1, 0, 0, 0, 0, 0},
        {{"", "", ""}, {"", "", "CN"}, 0, 0, 0, 0, 1, 0, 0, 1},
        {{"CW", "CW", ""}, {"T", "", ""}, 1, 1, 0, 0, 0, 0, 0, 0},
        {{"CW", "CL", "CN"}, {"CL", "", "CW"}, 3, 1, 1, 1, 2, 1, 1, 0},
    };
    for (const TCase& c : cases) {
        TCourt court;
        // A situation is not a rally, which is why NumRallies has to stay 0 while the challenges
        // are counted.
        TGame* game = AddGame(court.FSets.Add(), {{actSituation}});
        TScore* score = game->LastScore();
        score->FTeam1Player1Situation = QString::fromLatin1(c.Team1[0]);
        score->FTeam1Player2Situation = QString::fromLatin1(c.Team1[1]);
        score->FTeam1Player3Situation = QString::fromLatin1(c.Team1[2]);
        score->FTeam2Player1Situation = QString::fromLatin1(c.Team2[0]);
        score->FTeam2Player2Situation = QString::fromLatin1(c.Team2[1]);
        score->FTeam2Player3Situation = QString::fromLatin1(c.Team2[2]);
        game->CalculateStats();
        SCOPED_TRACE(testing::Message() << c.Team1[0] << "," << c.Team1[1] << "," << c.Team1[2] << " / " << c.Team2[0]
                                        << "," << c.Team2[1] << "," << c.Team2[2]);
        EXPECT_EQ(game->Team1Stats.ChallengesUsed, c.Used1);
        EXPECT_EQ(game->Team1Stats.ChallengesWon, c.Won1);
        EXPECT_EQ(game->Team1Stats.ChallengesLost, c.Lost1);
        EXPECT_EQ(game->Team1Stats.ChallengesNoDecision, c.NoDecision1);
        EXPECT_EQ(game->Team2Stats.ChallengesUsed, c.Used2);
        EXPECT_EQ(game->Team2Stats.ChallengesWon, c.Won2);
        EXPECT_EQ(game->Team2Stats.ChallengesLost, c.Lost2);
        EXPECT_EQ(game->Team2Stats.ChallengesNoDecision, c.NoDecision2);
        EXPECT_EQ(game->Team1Stats.NumRallies, 0);
    }
}

TEST(LiveScoreStatistics, ServesCountForTheServerAndPointsAgainstItForTheReceiver)
{
    TCourt court;
    // Team 1 serves four rallies and wins two of them, one on each service; team 2 serves two and
    // wins the one on its first service. The situation at the end has a server too but adds no
    // serve, so team 2 stays at 2.
    TGame* game = AddGame(court.FSets.Add(), {{actTeam1Point, pcTeam1Player1},
                                              {actTeam1Point, pcTeam1Player1, true},
                                              {actTeam2Point, pcTeam1Player1},
                                              {actTeam2Point, pcTeam1Player1, true},
                                              {actTeam2Point, pcTeam2Player2},
                                              {actTeam1Point, pcTeam2Player2, true},
                                              {actSituation, pcTeam2Player2}});
    game->CalculateStats();
    const TStatistic& t1 = game->Team1Stats;
    const TStatistic& t2 = game->Team2Stats;
    EXPECT_EQ(t1.NumServes, 4);
    // RalliesWon counts rallies won on the team's own serve. Team 1 scores three points in this
    // game, but the one against team 2's serve goes to ReceivingPointsWon instead.
    EXPECT_EQ(t1.RalliesWon, 2);
    EXPECT_EQ(t1.FirstService, 2);
    EXPECT_EQ(t1.PointsWonOn1stService, 1);
    EXPECT_EQ(t1.PointsWonOn2ndService, 1);
    EXPECT_EQ(t1.ReceivingPointsWon, 1);
    EXPECT_EQ(t2.NumServes, 2);
    EXPECT_EQ(t2.RalliesWon, 1);
    EXPECT_EQ(t2.FirstService, 1);
    EXPECT_EQ(t2.PointsWonOn1stService, 1);
    EXPECT_EQ(t2.PointsWonOn2ndService, 0);
    EXPECT_EQ(t2.ReceivingPointsWon, 2);

    // The shares read from those counters.
    struct TCase {
        int ID;
        const TStatistic* Team;
        int Num;
        int Total;
        double Percentage;
    };
    // Identifiers 164 and 165 divide the points won on a service by the rallies played on it: for
    // 165 the total is 4 serves less 2 first services, so 1 of 2. For 161 the total is the rallies
    // the team did not serve, 6 less 4. Plain counts such as 153 return the same number twice and
    // a percentage of 0.
    const TCase cases[] = {
        {164, &t1, 1, 2, 50.0}, {165, &t1, 1, 2, 50.0}, {166, &t1, 2, 4, 50.0},  {161, &t1, 1, 2, 50.0},
        {361, &t2, 2, 4, 50.0}, {366, &t2, 1, 2, 50.0}, {364, &t2, 1, 1, 100.0}, {365, &t2, 0, 1, 0.0},
        {153, &t1, 6, 6, 0.0},  {154, &t1, 2, 2, 0.0},  {354, &t2, 1, 1, 0.0},
    };
    for (const TCase& c : cases) {
        // Starting at -1 makes an output that the reader leaves untouched fail the comparison,
        // also where 0 is expected.
        int num = -1, total = -1;
        double percentage = -1;
        c.Team->ReadStatistic(c.ID, num, total, percentage);
        EXPECT_EQ(num, c.Num) << c.ID;
        EXPECT_EQ(total, c.Total) << c.ID;
        EXPECT_DOUBLE_EQ(percentage, c.Percentage) << c.ID;
    }
}

TEST(LiveScoreStatistics, AShareOfNothingIsNoughtPercent)
{
    // Team 1 served every rally: no receiving rallies to have won.
    TCourt court;
    TGame* game = AddGame(court.FSets.Add(), {{actTeam1Point, pcTeam1Player1}, {actTeam2Point, pcTeam1Player1}});
    game->CalculateStats();
    int num = -1, total = -1;
    double percentage = -1;
    // The receiving total is rallies less own serves, here 2 less 2, so the share has to cope with
    // a total of 0.
    game->Team1Stats.ReadStatistic(161, num, total, percentage);
    EXPECT_EQ(num, 0);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(percentage, 0.0);
    game->Team1Stats.ReadStatistic(162, num, total, percentage);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(percentage, 0.0);
    // Identifiers the reader does not know give three zeros.
    for (int id : {121, 163, 1103, 500, 0}) {
        // Set back to -1 for each identifier, or the zeros of the previous round would hide a
        // reader that writes nothing. Some of these numbers, such as 121 and 1103, do mean
        // something to SetRallyStat, so the readers cannot be swapped.
        num = total = -1;
        percentage = -1;
        game->Team1Stats.ReadStatistic(id, num, total, percentage);
        EXPECT_EQ(num, 0) << id;
        EXPECT_EQ(total, 0) << id;
        EXPECT_EQ(percentage, 0.0) << id;
    }
}

// Needs two scores to see a break point won: the flag on one score marks the chance, and the next
// score tells who took it. The chance itself counts at once, so a flagged last score gives 1 break
// point and 0 won.
TEST(LiveScoreStatistics, ABreakPointIsAGamePointOnTheOtherTeamsServe)
{
    struct TCase {
        int GameType;
        std::vector<TRecord> Records;
        int BreakPoints1, Won1, BreakPoints2, Won2, GamePoints1, GamePoints2;
    };
    // The six numbers are break points and break points won for team 1, the same for team 2, and
    // then both teams' game points. In the deciding-point case both teams have game point while
    // team 1 serves, so both get a game point but the break point is team 2's alone, and it wins
    // it with the next score.
    const TCase cases[] = {
        // Team 1 has game point on team 2's serve and loses the next rally.
        {lgtAdvantage,
         {{actTeam1Point, pcTeam2Player1, false, 0, true}, {actTeam2Point, pcTeam2Player1}},
         1,
         0,
         0,
         0,
         1,
         0},
        {lgtAdvantage,
         {{actTeam1Point, pcTeam2Player1, false, 0, true}, {actTeam1Point, pcTeam2Player1}},
         1,
         1,
         0,
         0,
         1,
         0},
        // On the game's last score no break point can be won.
        {lgtAdvantage, {{actTeam1Point, pcTeam2Player1, false, 0, true}}, 1, 0, 0, 0, 1, 0},
        // Game point on the own serve is no break point.
        {lgtAdvantage,
         {{actTeam1Point, pcTeam1Player1, false, 0, true}, {actTeam1Point, pcTeam1Player1}},
         0,
         0,
         0,
         0,
         1,
         0},
        {lgtDecidingPoint,
         {{actTeam2Point, pcTeam1Player2, false, 0, true, true}, {actTeam2Point, pcTeam1Player2}},
         0,
         0,
         1,
         1,
         1,
         1},
        // Tie-breaks have game points but no break points.
        {lgtTieBreak7,
         {{actTeam1Point, pcTeam2Player1, false, 0, true}, {actTeam1Point, pcTeam2Player1}},
         0,
         0,
         0,
         0,
         1,
         0},
    };
    for (const TCase& c : cases) {
        TCourt court;
        TGame* game = AddGame(court.FSets.Add(), c.Records, c.GameType);
        game->CalculateStats();
        SCOPED_TRACE(testing::Message() << "game type " << c.GameType << ", " << c.Records.size() << " scores");
        EXPECT_EQ(game->Team1Stats.BreakPoints, c.BreakPoints1);
        EXPECT_EQ(game->Team1Stats.BreakPointsWon, c.Won1);
        EXPECT_EQ(game->Team2Stats.BreakPoints, c.BreakPoints2);
        EXPECT_EQ(game->Team2Stats.BreakPointsWon, c.Won2);
        EXPECT_EQ(game->Team1Stats.GamePoints, c.GamePoints1);
        EXPECT_EQ(game->Team2Stats.GamePoints, c.GamePoints2);
    }
}

TEST(LiveScoreStatistics, EachRallyTypeCountsForItsTeam)
{
    struct TCase {
        int RallyType;
        // Naming the counter by a member pointer lets one loop check every row for whichever team
        // it belongs to.
        int TStatistic::*Counter;
        bool Team2;
    };
    // Team 2's value is team 1's plus 200, for the service errors as well: 1103 and 1303.
    const TCase cases[] = {
        {101, &TStatistic::SmashWinners, false},
        {102, &TStatistic::NetWinners, false},
        {103, &TStatistic::ClearWinners, false},
        {111, &TStatistic::Aces, false},
        {112, &TStatistic::DoubleFaults, false},
        {199, &TStatistic::Other, false},
        {1103, &TStatistic::ServiceErrors, false},
        {301, &TStatistic::SmashWinners, true},
        {302, &TStatistic::NetWinners, true},
        {303, &TStatistic::ClearWinners, true},
        {311, &TStatistic::Aces, true},
        {312, &TStatistic::DoubleFaults, true},
        {399, &TStatistic::Other, true},
        {1303, &TStatistic::ServiceErrors, true},
    };
    for (const TCase& c : cases) {
        TCourt court;
        // Uses a situation without a server, which shows that a rally type is counted whether or
        // not the score is a point.
        TGame* game = AddGame(court.FSets.Add(), {{actSituation, pcNone, false, c.RallyType}});
        game->CalculateStats();
        const TStatistic& counted = c.Team2 ? game->Team2Stats : game->Team1Stats;
        const TStatistic& other = c.Team2 ? game->Team1Stats : game->Team2Stats;
        EXPECT_EQ(counted.*c.Counter, 1) << c.RallyType;
        // Looks at the same counter of the other team, so a value credited to both sides fails.
        EXPECT_EQ(other.*c.Counter, 0) << c.RallyType;
    }
    // Other values count nothing.
    for (int rallyType : {0, 104, 201, 304, 1203, 2103}) {
        TCourt court;
        TGame* game = AddGame(court.FSets.Add(), {{actTeam1Point, pcNone, false, rallyType}});
        game->CalculateStats();
        for (const TStatistic* team : {&game->Team1Stats, &game->Team2Stats})
            for (int TStatistic::*counter :
                 {&TStatistic::SmashWinners, &TStatistic::NetWinners, &TStatistic::ClearWinners, &TStatistic::Aces,
                  &TStatistic::DoubleFaults, &TStatistic::Other, &TStatistic::ServiceErrors})
                EXPECT_EQ(team->*counter, 0) << rallyType;
    }
}

TEST(LiveScoreStatistics, SetsAndTheMatchAddUpTheirGamesAndOnlyTheMatchHasARunAcrossThem)
{
    TCourt court;
    TSet* first = court.FSets.Add();
    // Team 2's point comes first, so team 1's run of 2 reaches the end of the game and can carry
    // on into the next one.
    AddGame(first, {{actTeam2Point, pcTeam1Player1}, {actTeam1Point, pcTeam1Player1}, {actTeam1Point, pcTeam1Player1}});
    AddGame(first, {{actTeam1Point, pcTeam2Player1}, {actSituation}, {actTeam1Point, pcTeam2Player1, false, 101}});
    TSet* second = court.FSets.Add();
    AddGame(second, {{actTeam1Point, pcTeam1Player1}, {actTeam2Point, pcTeam1Player1, false, 301}});
    // The one call on the court is enough: the figures of the games and sets read below are worked
    // out by it too.
    court.CalculateStats();

    EXPECT_EQ(first->FGames.GetGame(0)->Team1Stats.ScoringRun, 2);
    EXPECT_EQ(first->FGames.GetGame(1)->Team1Stats.ScoringRun, 2);
    // Sets leave ScoringRun at 0. Adding up the games' runs would give 4 here, which is a sum of
    // separate runs and not a run of the set.
    EXPECT_EQ(first->Team1Stats.ScoringRun, 0);
    EXPECT_EQ(second->Team1Stats.ScoringRun, 0);
    // Three rallies in the first game and two in the second; the situation between those two is
    // not one.
    EXPECT_EQ(first->Team1Stats.NumRallies, 5);
    EXPECT_EQ(first->Team1Stats.SmashWinners, 1);
    EXPECT_EQ(second->Team2Stats.SmashWinners, 1);
    // The run goes on over the game's and the set's end.
    EXPECT_EQ(court.Team1ScoringRun(), 5);
    EXPECT_EQ(court.Team2ScoringRun(), 1);
    EXPECT_EQ(court.Team1Stats.ScoringRun, 5);
    EXPECT_EQ(court.Team2Stats.ScoringRun, 1);
    EXPECT_EQ(court.Team1Stats.NumRallies, 7);
    EXPECT_EQ(court.Team1Stats.NumServes, 5);
    EXPECT_EQ(court.Team2Stats.NumServes, 2);
    EXPECT_EQ(court.Team1Stats.ReceivingPointsWon, 2);
    EXPECT_EQ(court.Team1Stats.SmashWinners, 1);
    EXPECT_EQ(court.Team2Stats.SmashWinners, 1);

    // Recounting starts afresh.
    court.CalculateStats();
    EXPECT_EQ(court.Team1Stats.NumRallies, 7);
    EXPECT_EQ(first->Team1Stats.NumRallies, 5);
}

TEST(LiveScoreStatistics, SecondsPlayedAddUpTheRalliesOnly)
{
    TCourt court;
    TGame* game = AddGame(court.FSets.Add(), Actions({3, 99, 4}));
    // Start and end seconds for the three scores in order. The first and last are points and give
    // 15 and 4, together 19; the 60 seconds of the middle one are left out because 99 is not a
    // rally.
    const int times[][2] = {{10, 25}, {30, 90}, {100, 104}};
    for (int i = 0; i < 3; ++i) {
        game->FScores.GetScore(i)->FStartSeconds = times[i][0];
        game->FScores.GetScore(i)->FEndSeconds = times[i][1];
    }
    game->CalculateStats();
    EXPECT_EQ(game->Team1Stats.SecondsPlayed, 19);
    EXPECT_EQ(game->Team2Stats.SecondsPlayed, 19);
}

TEST(LiveScoreStatistics, BadmintonServesAreTheShortAndLongServesNothingRecordsYet)
{
    // The same two rallies are counted for badminton and for sport 0. With sport 0 each server
    // gets a serve, while for badminton the server of a rally leaves NumServes at 0.
    for (int sport : {BadmintonSportID, 0}) {
        TCourt court;
        court.FSportID = sport;
        TGame* game = AddGame(court.FSets.Add(), {{actTeam1Point, pcTeam1Player1}, {actTeam2Point, pcTeam2Player1}});
        game->CalculateStats();
        EXPECT_EQ(game->Team1Stats.NumServes, sport == BadmintonSportID ? 0 : 1) << sport;
        EXPECT_EQ(game->Team2Stats.NumServes, sport == BadmintonSportID ? 0 : 1) << sport;
    }
}

TEST(LiveScoreStatistics, TheSetsAndTheMatchReadTheirFiguresByIdentifier)
{
    TCourt court;
    TSet* set = court.FSets.Add();
    // The set and the match get the same figures for team 1, so where the tables below expect
    // different results, the difference lies in the readers.
    for (TStatistic* team : {&set->Team1Stats, &court.Team1Stats}) {
        team->SmashWinners = 1;
        team->NetWinners = 2;
        team->ClearWinners = 3;
        team->ScoringRun = 4;
        team->GamePoints = 5;
        team->NumRallies = 6;
        team->RalliesWon = 7;
        team->Other = 8;
        team->ServiceErrors = 2;
        team->NumServes = 8;
        team->ShortServes = 6;
        team->LongServes = 2;
        team->ChallengesUsed = 4;
        team->ChallengesWon = 1;
        team->ChallengesLost = 2;
        team->ChallengesNoDecision = 1;
        team->Aces = 9;
    }
    // Team 2's smashes differ between set and match, 11 and 12, so a reader that looks at the
    // wrong level is caught by identifier 301.
    set->Team2Stats.SmashWinners = 11;
    court.Team2Stats.SmashWinners = 12;
    court.Team2Stats.NumServes = 4;
    court.Team2Stats.ServiceErrors = 1;
    struct TCase {
        int ID;
        int SetNum, SetTotal;
        double SetPercentage;
        int MatchNum, MatchTotal;
        double MatchPercentage;
    };
    // Plain counts come back as number and total alike with 0 percent. Service errors are a share
    // of the serves: 1103 gives 2 of 8, 25 percent. The challenge identifiers 121 to 124 are read
    // for a set, with 123 as 2 lost of 4 used, but give zeros for the match. So does 111 in both,
    // although Aces is filled.
    const TCase rally[] = {
        {101, 1, 1, 0, 1, 1, 0},    {102, 2, 2, 0, 2, 2, 0},  {103, 3, 3, 0, 3, 3, 0},     {151, 4, 4, 0, 4, 4, 0},
        {152, 5, 5, 0, 5, 5, 0},    {153, 6, 6, 0, 6, 6, 0},  {154, 7, 7, 0, 7, 7, 0},     {199, 8, 8, 0, 8, 8, 0},
        {1103, 2, 8, 25, 2, 8, 25}, {121, 4, 4, 0, 0, 0, 0},  {122, 1, 4, 25, 0, 0, 0},    {123, 2, 4, 50, 0, 0, 0},
        {124, 1, 4, 25, 0, 0, 0},   {111, 0, 0, 0, 0, 0, 0},  {301, 11, 11, 0, 12, 12, 0}, {1303, 0, 0, 0, 1, 4, 25},
        {201, 0, 0, 0, 0, 0, 0},    {1203, 0, 0, 0, 0, 0, 0},
    };
    for (const TCase& c : rally) {
        int num = -1, total = -1;
        double percentage = -1;
        set->SetRallyStat(c.ID, num, total, percentage);
        EXPECT_EQ(num, c.SetNum) << "set " << c.ID;
        EXPECT_EQ(total, c.SetTotal) << "set " << c.ID;
        EXPECT_DOUBLE_EQ(percentage, c.SetPercentage) << "set " << c.ID;
        court.MatchRallyStat(c.ID, num, total, percentage);
        EXPECT_EQ(num, c.MatchNum) << "match " << c.ID;
        EXPECT_EQ(total, c.MatchTotal) << "match " << c.ID;
        EXPECT_DOUBLE_EQ(percentage, c.MatchPercentage) << "match " << c.ID;
    }
    // The service reader gives its own meaning to numbers the rally reader uses as well: 101 is
    // short serves here, 6 of 8 or 75 percent, and smash winners there. Team 2's 301 has 4 serves
    // in the match but no short ones, so its total is 4 while the number stays 0.
    const TCase service[] = {
        {101, 6, 8, 75, 6, 8, 75}, {102, 2, 8, 25, 2, 8, 25}, {301, 0, 0, 0, 0, 4, 0},
        {103, 0, 0, 0, 0, 0, 0},   {1103, 0, 0, 0, 0, 0, 0},
    };
    for (const TCase& c : service) {
        int num = -1, total = -1;
        double percentage = -1;
        set->SetServiceStat(c.ID, num, total, percentage);
        EXPECT_EQ(num, c.SetNum) << "set " << c.ID;
        EXPECT_EQ(total, c.SetTotal) << "set " << c.ID;
        EXPECT_DOUBLE_EQ(percentage, c.SetPercentage) << "set " << c.ID;
        court.MatchServiceStat(c.ID, num, total, percentage);
        EXPECT_EQ(num, c.MatchNum) << "match " << c.ID;
        EXPECT_EQ(total, c.MatchTotal) << "match " << c.ID;
        EXPECT_DOUBLE_EQ(percentage, c.MatchPercentage) << "match " << c.ID;
    }
}

TEST(LiveScoreStatistics, FiguresWhereNearlyEveryRallyEndsOneWayLookMadeUp)
{
    struct TCase {
        int Smash, Net, Clear, Other; // team 1's; team 2's are the other way round
        bool Team2;
        bool Funny;
    };
    // The largest of the four kinds is measured against their sum. 9 of 10 and 18 of 20 are 90
    // percent and count as made up; 8 of 10 and 17 of 20, which is 85 percent, do not. Four zeros
    // are no ground for suspicion, and either team's figures are enough.
    const TCase cases[] = {
        {9, 0, 0, 1, false, true},  {8, 1, 0, 1, false, false}, {0, 0, 0, 0, false, false}, {0, 0, 9, 1, true, true},
        {1, 1, 1, 1, false, false}, {0, 0, 0, 3, true, true},   {18, 1, 1, 0, false, true}, {17, 1, 1, 1, false, false},
    };
    for (const TCase& c : cases) {
        TCourt court;
        // The figures are written straight into the court and FunnyStats reads them as they stand.
        // Calling CalculateStats in between would replace them with a count of a court without
        // scores.
        TStatistic& team = c.Team2 ? court.Team2Stats : court.Team1Stats;
        team.SmashWinners = c.Smash;
        team.NetWinners = c.Net;
        team.ClearWinners = c.Clear;
        team.Other = c.Other;
        EXPECT_EQ(court.FunnyStats(), c.Funny) << c.Smash << "/" << c.Net << "/" << c.Clear << "/" << c.Other;
    }
    // A court whose scores carry no rally types.
    TCourt court;
    // Three of these four points go to team 1, but without rally types the four kinds stay at 0,
    // which is the all-zero case of the table again.
    AddGame(court.FSets.Add(), Actions({3, 4, 3, 3}));
    court.CalculateStats();
    EXPECT_FALSE(court.FunnyStats());
}
