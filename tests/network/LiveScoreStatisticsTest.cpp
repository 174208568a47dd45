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
    for (void (TStatistic::*reset)() : {&TStatistic::Init, &TStatistic::Clear}) {
        TStatistic statistic;
        int value = 1;
        for (int TStatistic::*counter : Counters())
            statistic.*counter = value++;
        (statistic.*reset)();
        for (int TStatistic::*counter : Counters())
            EXPECT_EQ(statistic.*counter, 0);
    }
}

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
