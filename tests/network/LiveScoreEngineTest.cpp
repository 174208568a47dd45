// The live-score step engine: each rally a court device reports becomes a score derived from the one
// before it (points, server, receiver, court sides, game points), and games, sets and the match are decided
// upward from it. The tests play scripted rallies on a court and read what the engine made of them.
#include "network/ZJCommon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ZJCommon;

namespace {

// A court with one set; games are added as the script needs them.
struct TScript {
    // Sets the event type field directly and leaves the other court settings at their defaults. A
    // test that needs a match decision sets FBestOfSets itself before playing, since winners are
    // worked out while rallies are processed.
    explicit TScript(int eventType, int setType = lstStandard)
    {
        Court.FEventType = eventType;
        Set = Court.FSets.Add();
        Set->FSetType = setType;
    }
    // A new game whose first score, taken as recorded, names the server and the receiver.
    TGame* StartGame(int gameType, int server, int receiver)
    {
        // The opening score is not processed. It stands at 0-0 and is the base from which the next
        // score is derived; without it the first rally would have no predecessor. A set must exist
        // and Set must point to it.
        Game = Set->FGames.Add();
        Game->FGameType = gameType;
        TScore* first = Game->FScores.Add();
        first->FService = server;
        first->FReceiver = receiver;
        return Game;
    }
    // One reported event on the current game, derived by the engine.
    TScore* Play(int action, bool serviceOver = false)
    {
        // The score joins the game before Process runs, because the engine derives it from the
        // score ahead of it in the same game. Server and receiver are left unset here, so tests
        // that report them build the score by hand.
        TScore* score = Game->FScores.Add();
        score->FAction = action;
        score->FServiceOver = serviceOver;
        score->Process();
        return score;
    }
    // Rallies written as '1' (team 1's point) and '2' (team 2's); the last score made.
    TScore* Play(const std::string& rallies)
    {
        // With an empty string no rally is played and the score already there is returned; that is
        // how a test reads the opening 0-0. Any character other than '1' counts as a point for
        // team 2.
        TScore* last = Game->LastScore();
        for (char rally : rallies)
            last = Play(rally == '1' ? actTeam1Point : actTeam2Point);
        return last;
    }
    // Whole advantage games, written as the winner of each: four straight points.
    void PlayGames(const std::string& winners)
    {
        for (char winner : winners) {
            // Every game names the same server and receiver, which is enough here because these
            // scripts look at winners, not at service. For the winner '2' the rallies are
            // \"2222\", a game won 0-4.
            StartGame(lgtAdvantage, pcTeam1Player1, pcTeam2Player1);
            Play(std::string(4, winner));
        }
    }

    TCourt Court;
    // Set and Game point into Court and name the current set and game. After adding a set a test
    // must assign Set again, or further games would go into the earlier one.
    TSet* Set = nullptr;
    TGame* Game = nullptr;
};

} // namespace

TEST(LiveScoreEngine, AGameOfOneScoreIsTakenAsRecorded)
{
    TScript script(letSingles);
    TGame* game = script.StartGame(lgtAdvantage, pcTeam1Player1, pcTeam2Player1);
    TScore* only = game->LastScore();
    only->FAction = actTeam1Point;
    only->FTeam1Score = 2;
    // With no score ahead of it there is nothing to derive from. The recorded 2 stays 2 even
    // though the action is a point for team 1, and neither a game point nor a winner is worked
    // out.
    only->Process();
    EXPECT_EQ(only->FTeam1Score, 2);
    EXPECT_EQ(only->FTeam2Score, 0);
    EXPECT_FALSE(only->FTeam1GamePoint);
    EXPECT_EQ(game->FWinner, lwNone);
}

TEST(LiveScoreEngine, PointTextsGamePointsAndTheEndOfAGameFollowTheGameType)
{
    struct TCase {
        int GameType;
        std::string Rallies;
        const char* Team1Text;
        const char* Team2Text;
        bool Team1GamePoint;
        bool Team2GamePoint;
        int Winner;
    };
    // \"112\" makes 2-1 and reads 30-15. In an advantage game 5-4 reads A-40 and is game point,
    // while 6-4 is won and reads 40-40 with both flags down. With a deciding point 3-3 is game
    // point for both teams at once, and 4-3 ends it. A tie-break to 7 stays open at 7-6 and ends
    // at 8-6. Type 7 gives no text and decides nothing.
    const TCase cases[] = {
        {lgtAdvantage, "", "0", "0", false, false, lwNone},
        {lgtAdvantage, "112", "30", "15", false, false, lwNone},
        {lgtAdvantage, "1112", "40", "15", true, false, lwNone},
        {lgtAdvantage, "12121212", "40", "40", false, false, lwNone},
        {lgtAdvantage, "121212121", "A", "40", true, false, lwNone},
        {lgtAdvantage, "121212122", "40", "A", false, true, lwNone},
        {lgtAdvantage, "1212121211", "40", "40", false, false, lwTeam1},
        {lgtAdvantage, "1111", "40", "0", false, false, lwTeam1},
        {lgtDecidingPoint, "121212", "40", "40", true, true, lwNone},
        {lgtDecidingPoint, "1212121", "A", "40", false, false, lwTeam1},
        {lgtDecidingPoint, "2221", "15", "40", false, true, lwNone},
        {lgtTieBreak7, "121212121212", "6", "6", false, false, lwNone},
        {lgtTieBreak7, "1212121212121", "7", "6", true, false, lwNone},
        {lgtTieBreak7, "12121212121211", "8", "6", false, false, lwTeam1},
        {lgtTieBreak7, "1111112", "6", "1", true, false, lwNone},
        {lgtTieBreak10, "111111111", "9", "0", true, false, lwNone},
        {lgtTieBreak10, "11111111112", "10", "1", false, false, lwTeam1},
        {7, "11", "", "", false, false, lwNone},
    };
    for (const TCase& c : cases) {
        // A new court for each row keeps the rallies and the winner of one row out of the next.
        TScript script(letSingles);
        script.StartGame(c.GameType, pcTeam1Player1, pcTeam2Player1);
        const TScore* score = script.Play(c.Rallies);
        SCOPED_TRACE(testing::Message() << "game type " << c.GameType << ", rallies " << c.Rallies);
        EXPECT_EQ(score->Team1PointsAsString(), QString::fromLatin1(c.Team1Text));
        EXPECT_EQ(score->Team2PointsAsString(), QString::fromLatin1(c.Team2Text));
        EXPECT_EQ(score->FTeam1GamePoint, c.Team1GamePoint);
        EXPECT_EQ(score->FTeam2GamePoint, c.Team2GamePoint);
        EXPECT_EQ(script.Game->FWinner, c.Winner);
        // A game counts as finished exactly when it has a winner, in both directions.
        EXPECT_EQ(script.Game->Finished(), c.Winner != lwNone);
    }
}

TEST(LiveScoreEngine, ASituationOrAPassedServiceScoresNoPoint)
{
    TScript script(letSingles);
    script.StartGame(lgtAdvantage, pcTeam1Player1, pcTeam2Player1);
    script.Play("12");
    // The situation carries the 1-1 on without adding to it, so a later score can be derived from
    // it like from a rally.
    const TScore* situation = script.Play(actSituation);
    EXPECT_EQ(situation->FTeam1Score, 1);
    EXPECT_EQ(situation->FTeam2Score, 1);
    // The action names a point for team 1, but with service over set the service moves and the
    // score stays 1-1.
    const TScore* passed = script.Play(actTeam1Point, true);
    EXPECT_EQ(passed->FTeam1Score, 1);
    EXPECT_EQ(passed->FTeam2Score, 1);
    EXPECT_EQ(passed->ScoreForServer(), QStringLiteral("1-1"));
    // Two points for team 2 make 1-3 in team order. Team 2 now serves, and the server's points
    // come first, hence 3-1.
    EXPECT_EQ(script.Play("22")->ScoreForServer(), QStringLiteral("3-1"));
}

TEST(LiveScoreEngine, TheRunningGamesDecideTheSetByItsType)
{
    struct TCase {
        int SetType;
        std::string Games; // the winner of each game in order
        int Team1Games;
        int Team2Games;
        int Winner;
    };
    // A standard set is open at 6-5 and won at 6-4, 7-5 or 7-6. A short set is open at 4-3 and won
    // at 5-4. An advantage set is still open at 7-6 and needs the two-game lead of 8-6. The
    // tie-break sets are over after one game, and type 106 is undecided even at 7-0.
    const TCase cases[] = {
        {lstStandard, "11111222221", 6, 5, lwNone},    {lstStandard, "1111122221", 6, 4, lwTeam1},
        {lstStandard, "111112222211", 7, 5, lwTeam1},  {lstStandard, "1111122222122", 6, 7, lwTeam2},
        {lstShort, "1112221", 4, 3, lwNone},           {lstShort, "11122211", 5, 3, lwTeam1},
        {lstShort, "111122221", 5, 4, lwTeam1},        {lstShort, "1122222", 2, 5, lwTeam2},
        {lstAdvantage, "1111122222112", 7, 6, lwNone}, {lstAdvantage, "11111222221121", 8, 6, lwTeam1},
        {lstAdvantage, "111111", 6, 0, lwTeam1},       {lstTieBreakSet, "2", 0, 1, lwTeam2},
        {lstTieBreakSetAlt, "1", 1, 0, lwTeam1},       {106, "1111111", 7, 0, lwNone},
    };
    for (const TCase& c : cases) {
        TScript script(letSingles, c.SetType);
        script.PlayGames(c.Games);
        SCOPED_TRACE(testing::Message() << "set type " << c.SetType << ", games " << c.Games);
        // The last game carries the running count of games won up to and including itself, so it
        // must agree with the totals the set gives below.
        EXPECT_EQ(script.Game->FTeam1Points, c.Team1Games);
        EXPECT_EQ(script.Game->FTeam2Points, c.Team2Games);
        EXPECT_EQ(script.Set->Team1Games(), c.Team1Games);
        EXPECT_EQ(script.Set->Team2Games(), c.Team2Games);
        EXPECT_EQ(script.Set->FWinner, c.Winner);
        // The set's own points are the running count of sets won. With one set on the court that
        // is 1 for the winner and 0 otherwise, and an undecided set leaves both at 0.
        EXPECT_EQ(script.Set->FTeam1Points, c.Winner == lwTeam1 ? 1 : 0);
        EXPECT_EQ(script.Set->FTeam2Points, c.Winner == lwTeam2 ? 1 : 0);
    }
}

TEST(LiveScoreEngine, TheMatchIsDecidedByTheSetsWonAndNeverWithoutSetsToPlay)
{
    struct TCase {
        int BestOfSets;
        std::vector<std::string> Sets; // each set as the winners of its games
        int Winner;
    };
    const std::string won = "111111";
    const std::string lost = "222222";
    // Best of 3 needs two sets and best of 5 needs three, so two sets won decide the first but not
    // the second. With 0 or -1 there is no number of sets to reach, and even two won sets leave
    // the match open.
    const TCase cases[] = {
        {3, {won}, lwNone},
        {3, {won, won}, lwTeam1},
        {3, {won, lost}, lwNone},
        {3, {lost, won, lost}, lwTeam2},
        {1, {won}, lwTeam1},
        {5, {won, won}, lwNone},
        {5, {won, won, won}, lwTeam1},
        // A court read without its score settings: no sets to play, so nothing is decided.
        {0, {"1"}, lwNone},
        {0, {won, won}, lwNone},
        {-1, {lost}, lwNone},
    };
    for (const TCase& c : cases) {
        TScript script(letSingles);
        // Set before the games are played, because the match winner is decided while the rallies
        // are processed.
        script.Court.FBestOfSets = c.BestOfSets;
        for (size_t i = 0; i < c.Sets.size(); ++i) {
            // The script already owns its first set, so a new one is added from the second onward.
            // Adding one for the first too would leave an empty set at the front.
            if (i > 0)
                script.Set = script.Court.FSets.Add();
            script.PlayGames(c.Sets[i]);
        }
        SCOPED_TRACE(testing::Message() << "best of " << c.BestOfSets << ", sets " << c.Sets.size());
        EXPECT_EQ(script.Court.FWinner, c.Winner);
    }
}

TEST(LiveScoreEngine, AMatchOfNoSetsToPlayHasNoWinnerAtNoughtAll)
{
    TScript script(letSingles);
    script.Court.FBestOfSets = 0;
    script.StartGame(lgtAdvantage, pcTeam1Player1, pcTeam2Player1);
    // A situation makes the engine run without giving anyone a point. At nought sets all, a needed
    // count of zero would already be reached, so this is where a winner could appear by mistake.
    script.Play(actSituation);
    EXPECT_EQ(script.Court.Team1Sets(), 0);
    EXPECT_EQ(script.Court.Team2Sets(), 0);
    EXPECT_EQ(script.Court.FWinner, lwNone);
}

TEST(LiveScoreEngine, SetsDecideTheRunningSetsOfTheMatch)
{
    TScript script(letSingles);
    // At one set all a best of 5 is still open, so the third set belongs to a match in progress.
    script.Court.FBestOfSets = 5;
    script.PlayGames("111111");
    script.Set = script.Court.FSets.Add();
    script.PlayGames("222222");
    script.Set = script.Court.FSets.Add();
    script.PlayGames("111");
    const TSets& sets = script.Court.FSets;
    // The counts run from set to set: 1-0 after the first and 1-1 after the second. The third,
    // three games old and undecided, carries the 1-1 on.
    EXPECT_EQ(sets.GetSet(0)->FTeam1Points, 1);
    EXPECT_EQ(sets.GetSet(1)->FTeam1Points, 1);
    EXPECT_EQ(sets.GetSet(1)->FTeam2Points, 1);
    EXPECT_EQ(sets.GetSet(2)->FTeam1Points, 1);
    EXPECT_EQ(sets.GetSet(2)->FTeam2Points, 1);
    EXPECT_EQ(sets.GetSet(2)->FWinner, lwNone);
    EXPECT_EQ(script.Court.Team1Sets(), 1);
    EXPECT_EQ(script.Court.Team2Sets(), 1);
    // The 4-0 are the points of the last game played, four straight rallies for team 1, not the
    // three games or the one set each.
    EXPECT_EQ(script.Court.Team1Score(), 4);
    EXPECT_EQ(script.Court.Team2Score(), 0);
}

// The server, receiver, right-court players and ends after each rally of a tie-break.
struct TTieBreakStep {
    int Total; // points of both teams after the rally
    int Server;
    int Receiver;
    int RightTeam1;
    int RightTeam2;
    bool Swapped;
};

TEST(LiveScoreEngine, DoublesTieBreakServersTakeTurnsAndEndsChangeEverySixPoints)
{
    TScript script(letDoubles);
    // The first four games of the set name the service order: 11, 21, 12, 22; the first two their
    // receivers (21 and 11 receive on even totals).
    const int servers[] = {pcTeam1Player1, pcTeam2Player1, pcTeam1Player2, pcTeam2Player2};
    const int receivers[] = {pcTeam2Player1, pcTeam1Player1, pcTeam2Player2, pcTeam1Player2};
    // These games get an opening score and no rallies. The tie-break needs just the server and
    // receiver named there; who won the games plays no part in the order of service.
    for (int g = 0; g < 4; ++g)
        script.StartGame(lgtAdvantage, servers[g], receivers[g]);
    // As the fifth game of the set it has the four games before it to take the order of service
    // from.
    script.StartGame(lgtTieBreak7, pcTeam1Player1, pcTeam2Player1);
    // A situation at 0-0 changes no ends.
    const TScore* start = script.Play(actSituation);
    EXPECT_EQ(start->FService, pcTeam1Player1);
    EXPECT_FALSE(start->FSwapTeams);

    // 11 serves at total 0, then each server in the order has two totals: 21 at 1 and 2, 12 at 3
    // and 4, 22 at 5 and 6, 11 again at 7 and 8. On even totals the server and receiver are the
    // right-court players, on odd totals their partners are. At total 3, 12 serves to 22, so 11
    // and 21 are on the right. The ends change at 6 and back at 12.
    const TTieBreakStep steps[] = {
        {1, pcTeam2Player1, pcTeam1Player2, pcTeam1Player1, pcTeam2Player2, false},
        {2, pcTeam2Player1, pcTeam1Player1, pcTeam1Player1, pcTeam2Player1, false},
        {3, pcTeam1Player2, pcTeam2Player2, pcTeam1Player1, pcTeam2Player1, false},
        {4, pcTeam1Player2, pcTeam2Player1, pcTeam1Player2, pcTeam2Player1, false},
        {5, pcTeam2Player2, pcTeam1Player2, pcTeam1Player1, pcTeam2Player1, false},
        {6, pcTeam2Player2, pcTeam1Player1, pcTeam1Player1, pcTeam2Player2, true},
        {7, pcTeam1Player1, pcTeam2Player2, pcTeam1Player2, pcTeam2Player1, true},
        {8, pcTeam1Player1, pcTeam2Player1, pcTeam1Player1, pcTeam2Player1, true},
        {9, pcTeam2Player1, pcTeam1Player2, pcTeam1Player1, pcTeam2Player2, true},
        {10, pcTeam2Player1, pcTeam1Player1, pcTeam1Player1, pcTeam2Player1, true},
        {11, pcTeam1Player2, pcTeam2Player2, pcTeam1Player1, pcTeam2Player1, true},
        {12, pcTeam1Player2, pcTeam2Player1, pcTeam1Player2, pcTeam2Player1, false},
    };
    // Alternating points keep the teams level, so the tie-break is still running at 6-6 and each
    // of the twelve rows describes a live rally.
    const std::string rallies = "121212121212";
    for (const TTieBreakStep& step : steps) {
        // Total 1 takes the rally at index 0. The one-character string goes to the overload for
        // rallies, so exactly one score is made for each row.
        const TScore* score = script.Play(rallies.substr(size_t(step.Total - 1), 1));
        SCOPED_TRACE(testing::Message() << "total " << step.Total);
        // A wrong total would put the following rows out of step with the rallies, so the test
        // stops here instead of reporting each of them.
        ASSERT_EQ(score->FTeam1Score + score->FTeam2Score, step.Total);
        EXPECT_EQ(score->FService, step.Server);
        EXPECT_EQ(score->FReceiver, step.Receiver);
        EXPECT_EQ(score->FRightPlayerTeam1, step.RightTeam1);
        EXPECT_EQ(score->FRightPlayerTeam2, step.RightTeam2);
        EXPECT_EQ(score->FSwapTeams, step.Swapped);
    }
}

TEST(LiveScoreEngine, SinglesTieBreakServesOnceThenTwiceEach)
{
    TScript script(letSingles);
    // Two games are enough in singles: they name 11 and 21 as the servers who take turns.
    script.StartGame(lgtAdvantage, pcTeam1Player1, pcTeam2Player1);
    script.StartGame(lgtAdvantage, pcTeam2Player1, pcTeam1Player1);
    script.StartGame(lgtTieBreak7, pcTeam1Player1, pcTeam2Player1);
    // 11 serves once at 0-0, then 21 serves at totals 1 and 2 and 11 at 3 and 4. Odd totals are
    // played from the left court, and this is recorded by naming 12 and 22, who do not play in
    // singles, as the right-court players.
    const TTieBreakStep steps[] = {
        {1, pcTeam2Player1, pcTeam1Player1, pcTeam1Player2, pcTeam2Player2, false},
        {2, pcTeam2Player1, pcTeam1Player1, pcTeam1Player1, pcTeam2Player1, false},
        {3, pcTeam1Player1, pcTeam2Player1, pcTeam1Player2, pcTeam2Player2, false},
        {4, pcTeam1Player1, pcTeam2Player1, pcTeam1Player1, pcTeam2Player1, false},
        {5, pcTeam2Player1, pcTeam1Player1, pcTeam1Player2, pcTeam2Player2, false},
        {6, pcTeam2Player1, pcTeam1Player1, pcTeam1Player1, pcTeam2Player1, true},
        {7, pcTeam1Player1, pcTeam2Player1, pcTeam1Player2, pcTeam2Player2, true},
    };
    for (const TTieBreakStep& step : steps) {
        const TScore* score = script.Play(step.Total % 2 ? "1" : "2");
        SCOPED_TRACE(testing::Message() << "total " << step.Total);
        EXPECT_EQ(score->FService, step.Server);
        EXPECT_EQ(score->FReceiver, step.Receiver);
        EXPECT_EQ(score->FRightPlayerTeam1, step.RightTeam1);
        EXPECT_EQ(score->FRightPlayerTeam2, step.RightTeam2);
        EXPECT_EQ(score->FSwapTeams, step.Swapped);
    }
}

TEST(LiveScoreEngine, ATieBreakSetTakesItsServersAndReceiversFromItsFirstTwoScores)
{
    TScript script(letDoubles, lstTieBreakSet);
    // The set opens with its tie-break, so no earlier games name an order. A tie-break to 10 is
    // used because the rallies below all go to team 1, and a tie-break to 7 would be over at 7-0.
    script.StartGame(lgtTieBreak10, pcTeam1Player1, pcTeam2Player1);
    // The device reports the second rally's server and receiver; the engine keeps to them.
    TScore* second = script.Game->FScores.Add();
    // Server and receiver must be in place before Process, which reads them. With 11 opening and
    // 22 second, the partners follow as 12 and then 21, so the order becomes 11, 22, 12, 21.
    second->FService = pcTeam2Player2;
    second->FReceiver = pcTeam1Player2;
    second->FAction = actTeam1Point;
    second->Process();
    const TTieBreakStep steps[] = {
        {1, pcTeam2Player2, pcTeam1Player2, pcTeam1Player1, pcTeam2Player1, false},
        {2, pcTeam2Player2, pcTeam1Player1, pcTeam1Player1, pcTeam2Player2, false},
        {3, pcTeam1Player2, pcTeam2Player2, pcTeam1Player1, pcTeam2Player1, false},
        {4, pcTeam1Player2, pcTeam2Player1, pcTeam1Player2, pcTeam2Player1, false},
        {5, pcTeam2Player1, pcTeam1Player2, pcTeam1Player1, pcTeam2Player2, false},
        {6, pcTeam2Player1, pcTeam1Player1, pcTeam1Player1, pcTeam2Player1, true},
        {7, pcTeam1Player1, pcTeam2Player2, pcTeam1Player2, pcTeam2Player1, true},
    };
    const TScore* score = second;
    for (const TTieBreakStep& step : steps) {
        // The first rally was already made by hand above, so row 1 is checked against that score
        // and playing starts with row 2.
        if (step.Total > 1)
            score = script.Play("1");
        SCOPED_TRACE(testing::Message() << "total " << step.Total);
        EXPECT_EQ(score->FService, step.Server);
        EXPECT_EQ(score->FReceiver, step.Receiver);
        EXPECT_EQ(score->FRightPlayerTeam1, step.RightTeam1);
        EXPECT_EQ(score->FRightPlayerTeam2, step.RightTeam2);
        EXPECT_EQ(score->FSwapTeams, step.Swapped);
    }
}

TEST(LiveScoreEngine, ASinglesTieBreakSetServesTheOpponentSecond)
{
    TScript script(letSingles, lstTieBreakSet);
    script.StartGame(lgtTieBreak7, pcTeam2Player1, pcTeam1Player1);
    // 21 opens at 0-0, so these are the servers after each rally: the opponent 11 for totals 1 and
    // 2, then 21 for 3 and 4, then 11 again. Unlike the doubles case, no second server is
    // reported; the engine finds the opponent itself.
    const int servers[] = {pcTeam1Player1, pcTeam1Player1, pcTeam2Player1, pcTeam2Player1, pcTeam1Player1};
    for (int total = 1; total <= 5; ++total) {
        const TScore* score = script.Play("2");
        EXPECT_EQ(score->FService, servers[total - 1]) << "total " << total;
        // Equal values would mean a player serving to himself, or both fields left unset.
        EXPECT_NE(score->FReceiver, score->FService) << "total " << total;
    }
}

TEST(LiveScoreEngine, OutsideTieBreaksTheServiceFollowsTheRallyAndTheCourtSides)
{
    struct TCase {
        int EventType;
        int Action;
        bool ServiceOver;
        int Team1Score; // points before the rally
        int Team2Score;
        int Server; // before the rally
        int Receiver;
        int RightTeam1;
        int RightTeam2;
        // after the rally
        int NewServer;
        int NewReceiver;
        int NewRightTeam1;
        int NewRightTeam2;
    };
    // When the service passes, the new serving team's points pick the server. At 0-1 team 2 has an
    // odd 1 and 22 stands on the right, so 21 serves. At 2-1 team 1 has an even 2, so 11, standing
    // on the right, serves. In the situation row the expected zeros are the unset fields of the
    // new score: outside a tie-break no server is filled in for it.
    const TCase cases[] = {
        // Singles: the same players; the right-court players follow the point total.
        {letSingles, actTeam1Point, false, 0, 0, 11, 21, 11, 21, 11, 21, 12, 22},
        {letSingles, actTeam2Point, false, 1, 0, 11, 21, 12, 22, 11, 21, 11, 21},
        // Doubles, the serving team scores: same server, the other opponent receives, the server's team
        // changes halves.
        {letDoubles, actTeam1Point, false, 0, 0, 11, 21, 11, 21, 11, 22, 12, 21},
        {letDoubles, actTeam2Point, false, 0, 0, 21, 11, 12, 21, 21, 12, 12, 22},
        // Doubles, the service passes: on an odd score the player out of the right court serves.
        {letDoubles, actTeam2Point, true, 0, 1, 11, 21, 11, 22, 21, 12, 12, 22},
        {letDoubles, actTeam1Point, true, 2, 1, 21, 12, 11, 22, 11, 22, 11, 21},
        {letDoubles, actTeam1Point, true, 1, 0, 22, 11, 12, 22, 11, 21, 12, 21},
        // Triples: the service stays while it does not pass; no right-court players.
        {letTriples, actTeam1Point, false, 0, 0, 13, 23, 0, 0, 13, 23, 0, 0},
        // A situation moves nothing.
        {letDoubles, actSituation, false, 0, 0, 11, 21, 11, 21, 0, 0, 0, 0},
    };
    for (const TCase& c : cases) {
        TScript script(c.EventType);
        TGame* game = script.StartGame(lgtAdvantage, c.Server, c.Receiver);
        // The state before the rally is written into the opening score instead of being played.
        // That score is taken as recorded, so any points and court sides can serve as the starting
        // point.
        TScore* before = game->LastScore();
        before->FTeam1Score = c.Team1Score;
        before->FTeam2Score = c.Team2Score;
        before->FRightPlayerTeam1 = c.RightTeam1;
        before->FRightPlayerTeam2 = c.RightTeam2;
        const TScore* after = script.Play(c.Action, c.ServiceOver);
        SCOPED_TRACE(testing::Message() << "event type " << c.EventType << ", action " << c.Action << ", server "
                                        << c.Server << (c.ServiceOver ? ", service over" : ""));
        EXPECT_EQ(after->FService, c.NewServer);
        EXPECT_EQ(after->FReceiver, c.NewReceiver);
        EXPECT_EQ(after->FRightPlayerTeam1, c.NewRightTeam1);
        EXPECT_EQ(after->FRightPlayerTeam2, c.NewRightTeam2);
    }
}

TEST(LiveScoreEngine, APassedServiceGoesRoundTheServiceOrder)
{
    struct TCase {
        int EventType;
        int GameFormat;
        const char* Order;
        int Server;
        int Expected;
    };
    // In the first order 11 hands over to 21, 12 to 22, and 22, the last of four, back to 11.
    // Player 13 stands fifth, outside the doubles rotation, so he stays. Triples go on from 22 to
    // 13 and wrap from 23 to 11. Server 0 is in no order and stays 0.
    const TCase cases[] = {
        // Format 308 rotates the first four players of the order.
        {letDoubles, FixedDoublesRotationFormat, "11,21,12,22,13,23", 11, 21},
        {letDoubles, FixedDoublesRotationFormat, "11,21,12,22,13,23", 12, 22},
        {letDoubles, FixedDoublesRotationFormat, "11,21,12,22,13,23", 22, 11},
        // A server the rotation does not hold keeps serving.
        {letDoubles, FixedDoublesRotationFormat, "11,21,12,22,13,23", 13, 13},
        // Triples rotate all six.
        {letTriples, 1, "11,21,12,22,13,23", 22, 13},
        {letTriples, 1, "11,21,12,22,13,23", 23, 11},
        {letTriples, 1, "11,22,13,21,12,23", 13, 21},
        {letTriples, 1, "11,21,12,22,13,23", 0, 0},
        // An order too short for the rotation leaves the server.
        {letTriples, 1, "11,21", 11, 11},
        {letDoubles, FixedDoublesRotationFormat, "11,21", 11, 11},
        {letTriples, 1, "", 11, 11},
    };
    for (const TCase& c : cases) {
        TScript script(c.EventType);
        script.Court.FGameFormat = c.GameFormat;
        script.Court.FTripleServiceOrder = QString::fromLatin1(c.Order);
        script.StartGame(lgtAdvantage, c.Server, pcNone);
        // Built by hand instead of through Play, which would process the score before a server
        // could be set on it.
        TScore* passed = script.Game->FScores.Add();
        // The device reports the server it knows; the engine replaces it only by the next in the order.
        passed->FService = c.Server;
        passed->FAction = actTeam2Point;
        passed->FServiceOver = true;
        passed->Process();
        EXPECT_EQ(passed->FService, c.Expected) << c.Order << " after " << c.Server;
    }
}

TEST(LiveScoreEngine, PlayersAreOnTheSideTheUmpireAndTheCameraSeeThem)
{
    struct TCase {
        int Player;
        bool Swapped;
        int RightTeam1;
        int RightTeam2;
        const char* Umpire;
        const char* LeftCamera;
        const char* RightCamera;
    };
    // Unswapped, the umpire has team 1 on the left, and swapping the ends turns that round. For
    // the cameras it also counts who is in the right court: 11 on the right is R for the left
    // camera, his partner 12 is L. In every row the right camera gives the opposite of the left.
    // Player 0 has no side for the umpire but still gets one from each camera.
    const TCase cases[] = {
        {11, false, 11, 21, "L", "R", "L"}, {12, false, 11, 21, "L", "L", "R"}, {11, true, 11, 21, "R", "L", "R"},
        {21, false, 11, 21, "R", "L", "R"}, {22, false, 11, 21, "R", "R", "L"}, {21, true, 11, 21, "L", "R", "L"},
        {0, false, 11, 21, "", "L", "R"},
    };
    for (const TCase& c : cases) {
        // A score on its own, outside a game, is enough, because the sides come from the three
        // fields set here.
        TScore score;
        score.FSwapTeams = c.Swapped;
        score.FRightPlayerTeam1 = c.RightTeam1;
        score.FRightPlayerTeam2 = c.RightTeam2;
        SCOPED_TRACE(testing::Message() << "player " << c.Player << (c.Swapped ? " swapped" : ""));
        EXPECT_EQ(score.PlayerPositionUmpire(c.Player), QString::fromLatin1(c.Umpire));
        EXPECT_EQ(score.PlayerPositionCamera(c.Player, 0), QString::fromLatin1(c.LeftCamera));
        EXPECT_EQ(score.PlayerPositionCamera(c.Player, 1), QString::fromLatin1(c.RightCamera));
    }
}

TEST(LiveScoreEngine, SituationsCountTimeOutsAndChallengesOnlyWhereTheyBelong)
{
    TScript script(letDoubles);
    script.StartGame(lgtAdvantage, pcTeam1Player1, pcTeam2Player1);
    // The opening score alone is no situation, even though it is a recorded score without a point.
    EXPECT_FALSE(script.Court.HasSituation());
    TScore* challenge = script.Play(actSituation);
    // The texts are written after Play has processed the score, so the checks below read them when
    // they are asked, not from something kept during processing.
    challenge->FTeam1Player2Situation = QStringLiteral("CL");
    challenge->FTeam1Player1Situation = QStringLiteral("T");
    EXPECT_TRUE(script.Court.HasSituation());
    EXPECT_TRUE(challenge->IsChallengeSituation());
    EXPECT_TRUE(challenge->HasChallengeSituation());
    // The last situation of the record is a challenge: nothing for the score sheet.
    EXPECT_FALSE(script.Court.HasScoreSheetSituation());
    TScore* timeOut = script.Play(actSituation);
    timeOut->FTeam2Player3Situation = QStringLiteral("T");
    // The two questions have different reach. This score holds a time-out, so it is no challenge
    // itself, but the earlier challenge in the same game still answers the second question with
    // yes.
    EXPECT_FALSE(timeOut->IsChallengeSituation());
    EXPECT_TRUE(timeOut->HasChallengeSituation());
    EXPECT_TRUE(script.Court.HasScoreSheetSituation());
    // A time-out written on a point is counted too; a point is no situation for the sheet.
    TScore* point = script.Play(actTeam1Point);
    point->FTeam2Player1Situation = QStringLiteral("T");
    // Team 1 has the one T written beside the challenge. Team 2 has two, one from its third player
    // and one on the point. There is no team 3, so asking for it gives 0.
    EXPECT_EQ(script.Court.TimeOutUsed(1), 1);
    EXPECT_EQ(script.Court.TimeOutUsed(2), 2);
    EXPECT_EQ(script.Court.TimeOutUsed(3), 0);
    // A score that belongs to no game has no earlier scores to search and must answer no.
    EXPECT_FALSE(TScore().HasChallengeSituation());
}

TEST(LiveScoreEngine, ASecondServiceAfterAFirstIsMarked)
{
    TScript script(letSingles);
    script.StartGame(lgtAdvantage, pcTeam1Player1, pcTeam2Player1);
    TScore* first = script.Game->LastScore();
    TScore* second = script.Play(actTeam1Point);
    TScore* third = script.Play(actTeam1Point);
    // The flags are set after all three scores exist, with an unmarked score between the two
    // marked ones, so both marked scores start a new second service.
    first->FSecondService = true;
    third->FSecondService = true;
    EXPECT_TRUE(first->IsFirstSecondService());
    EXPECT_FALSE(second->IsFirstSecondService());
    EXPECT_TRUE(third->IsFirstSecondService());
    // Now all three are marked. The second follows a marked score, and so does the third, which
    // changes from yes to no although its own flag was not touched.
    second->FSecondService = true;
    EXPECT_FALSE(second->IsFirstSecondService());
    EXPECT_FALSE(third->IsFirstSecondService());
}

TEST(LiveScoreEngine, TheCourtTakesTheChallengesLeftFromAScore)
{
    TScript script(letSingles);
    script.StartGame(lgtAdvantage, pcTeam1Player1, pcTeam2Player1);
    TScore* score = script.Play(actSituation);
    score->FTeam1ChallengesRemaining = 2;
    score->FTeam2ChallengesRemaining = 1;
    // The remaining challenges reach the court through this call. They were written on the score
    // after Play had processed it, so processing cannot have passed them on.
    score->UpdateCourtsChallenges();
    EXPECT_EQ(script.Court.FTeam1ChallengesRemaining, 2);
    EXPECT_EQ(script.Court.FTeam2ChallengesRemaining, 1);
    EXPECT_FALSE(script.Court.Reverse());
    // The links upward must lead to this very court object and not to an equal one, so the
    // addresses are compared.
    EXPECT_EQ(script.Court.FSets.ParentCourt(), &script.Court);
    EXPECT_EQ(script.Set->ParentCourt(), &script.Court);
}
