/*
 * Checks the short score text of a set list, the links between sets, games and scores, a set's
 * extension choice, removal from the finished matches and the nesting of TV updates. AddSet builds
 * sets from rows of numbers, which the tests then read back. The TV senders are installed through
 * free functions and capture local counters by reference, so the batch test has to replace them
 * with empty ones before it ends.
 */
#include "network/TVFeed.h"
#include "network/ZJCommon.h"
#include "network/ZJLivescore.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
using ZJCommon::TGame;
using ZJCommon::TSet;
using ZJCommon::TSets;

// A set of the games given: each game its running games and, when given, the points of its last score.
struct TGameDef {
    int Team1Points;
    int Team2Points;
    std::vector<std::pair<int, int>> Scores;
};
TSet* AddSet(TSets& sets, int team1Points, int team2Points, const std::vector<TGameDef>& games)
{
    TSet* set = sets.Add();
    set->FTeam1Points = team1Points;
    set->FTeam2Points = team2Points;
    for (const TGameDef& def : games) {
        TGame* game = set->FGames.Add();
        game->FTeam1Points = def.Team1Points;
        game->FTeam2Points = def.Team2Points;
        for (const auto& [t1, t2] : def.Scores) {
            ZJCommon::TScore* score = game->FScores.Add();
            score->FTeam1Score = t1;
            score->FTeam2Score = t2;
        }
    }
    return set;
}
} // namespace

TEST(LiveScoreSets, TheShortScoreTextFollowsTheSport)
{
    TSets sets;
    // One game whose last score is 15-12; a set of three games before the last of which the running games
    // were 1-1; a game without scores adds no brackets.
    AddSet(sets, 6, 4, {{0, 1, {{3, 5}, {15, 12}}}});
    AddSet(sets, 7, 6, {{1, 0, {{11, 9}}}, {1, 1, {{8, 11}}}, {2, 1, {{11, 4}}}});
    AddSet(sets, 0, 0, {{0, 0, {}}});
    EXPECT_EQ(sets.AsString(0), QStringLiteral("6-4 7-6 0-0 "));
    // Sport 3 shows the running games before the last game and then that game's last score in
    // brackets. The second set has 1-1 before its last game, hence 1-1 (11-4). The first set has a
    // single game, so it shows 0-0 and not that game's own 0-1.
    EXPECT_EQ(sets.AsString(3), QStringLiteral("0-0 (15-12)1-1 (11-4)0-0 "));
    EXPECT_EQ(TSets().AsString(3), QString());
}

TEST(LiveScoreSets, EachLevelFindsItsParentAndItsLastChild)
{
    TSets sets;
    TSet* set = AddSet(sets, 0, 0, {{0, 0, {{1, 0}, {2, 0}}}, {0, 0, {}}});
    TGame* first = set->FGames.GetGame(0);
    EXPECT_EQ(first->ParentSet(), set);
    EXPECT_EQ(first->LastScore(), first->FScores.GetScore(1));
    EXPECT_EQ(first->LastScore()->ParentGame(), first);
    EXPECT_EQ(set->LastGame(), set->FGames.GetGame(1));
    EXPECT_EQ(set->LastGame()->LastScore(), nullptr);
    EXPECT_EQ(sets.Add()->LastGame(), nullptr);
}

// FSettingID holds the answer and whether it was asked: 0 is not asked, 2 is asked and extended.
// Asking again with 5 keeps the 2, while 0 wipes the answer too.
TEST(LiveScoreSets, TheExtensionChoiceKeepsWhetherItWasAsked)
{
    TSet set;
    EXPECT_EQ(set.AskedVerlengen(), 0);
    set.SetVerlengen(0);
    EXPECT_EQ(set.AskedVerlengen(), 1);
    EXPECT_EQ(set.Verlengen(), 0);
    set.SetVerlengen(1);
    EXPECT_EQ(set.FSettingID, 2);
    EXPECT_EQ(set.Verlengen(), 1);
    set.SetAskedVerlengen(5);
    EXPECT_EQ(set.FSettingID, 2);
    set.SetAskedVerlengen(0);
    EXPECT_EQ(set.FSettingID, 0);
}

TEST(LiveScoreClient, FreeingAFinishedMatchTakesItOutOfTheList)
{
    TZJLivescore client(3);
    EXPECT_EQ(client.SportID(), 3);
    for (int id : {11, 12, 13})
        client.FinishedMatches().Add()->FID = id;
    // Removes the middle item by its pointer, so that a wrong choice or a changed order would show
    // in the IDs left, 11 and 13.
    ASSERT_TRUE(client.FinishedMatches().Remove(client.FinishedMatches()[1]));
    ASSERT_EQ(client.FinishedMatches().Count(), 2);
    EXPECT_EQ(client.FinishedMatches()[0]->FID, 11);
    EXPECT_EQ(client.FinishedMatches()[1]->FID, 13);
}

TEST(TVFeedBatch, OnlyTheOutermostCloseSendsAndAStrayCloseIsIgnored)
{
    int pending = 0;
    int tournament = 0;
    SetTVPendingSender([&pending] { ++pending; });
    SetTournamentTVSender([&tournament] { ++tournament; });
    // A close without an open must leave the count at 0; at -1 the next pair would be out of step.
    EndTVUpdate();
    EXPECT_EQ(TVUpdateCount(), 0);
    EXPECT_EQ(pending, 0);
    BeginTVUpdate();
    BeginTVUpdate();
    EndTVUpdate();
    EXPECT_EQ(pending, 0);
    EXPECT_EQ(TVUpdateCount(), 1);
    EndTVUpdate();
    EXPECT_EQ(pending, 1);
    EXPECT_EQ(TVUpdateCount(), 0);
    SendTournamentTV();
    EXPECT_EQ(tournament, 1);
    // Without senders nothing is sent, as when the feeds are off.
    SetTVPendingSender({});
    SetTournamentTVSender({});
    BeginTVUpdate();
    EndTVUpdate();
    SendTournamentTV();
    EXPECT_EQ(pending, 1);
    EXPECT_EQ(tournament, 1);
}
