// The planners' questions to a match: unavailable share, earliest and latest times, possible players,
// link reach, exclusive matches and the plan request.
#include "tests/support/DrawRows.h"
#include "tests/model/ModelFixture.h"

#include "platform/system/Services.h"

#include <algorithm>

namespace {

class MatchSchedulingTest : public ModelTest {
protected:
    // The four slots of both fixture days at 09:00, 10:00, 11:00 and 12:00.
    void TimeTheDays()
    {
        for (TTournamentDay* day : {Day1, Day2})
            for (int j = 0; j < 4; ++j)
                day->FTournamentTimes->GetItem(j)->FTime = EncodeTime(9 + j, 0, 0, 0);
    }

    // Marks the player unavailable for the hour from `hour` on that day.
    void BlockHour(TPlayer* player, TTournamentDay* day, int hour) { MarkAway(player, day->FDate, hour); }

    static TDateTime At(int day, int hour) { return EncodeDate(2026, 5, day) + EncodeTime(hour, 0, 0, 0); }

    // An eight-line knock-out draw: first round 3001..3004, semi-finals 2001, 2002, final 1001.
    void BuildEightDraw()
    {
        BuildGraph();
        Draw8 = MakeEliminationDraw8(T.get());
    }

    TDraw* Draw8 = nullptr;
};

TEST_F(MatchSchedulingTest, NotAvailablePercentageRoundsHalvesToEven)
{
    BuildGraph();
    TimeTheDays();
    ScopedClock clock(QDateTime(QDate(2026, 5, 1), QTime(8, 0)));
    EXPECT_EQ(0, Semi1->NotAvailablePercentage());  // no player blocked

    BlockHour(P1, Day1, 9);
    EXPECT_EQ(12, Semi1->NotAvailablePercentage());  // 1 of 8 slots: 12.5
    BlockHour(P2, Day1, 9);  // the same slot again counts once
    EXPECT_EQ(12, Semi1->NotAvailablePercentage());
    BlockHour(P2, Day2, 11);
    BlockHour(P1, Day2, 12);
    EXPECT_EQ(38, Semi1->NotAvailablePercentage());  // 3 of 8 slots: 37.5

    // Days already past are not counted: 2 of the 4 slots of the second day.
    clock.Set(QDateTime(QDate(2026, 5, 2), QTime(8, 0)));
    EXPECT_EQ(50, Semi1->NotAvailablePercentage());
    // Another pair of players: nobody blocked.
    EXPECT_EQ(0, Semi2->NotAvailablePercentage());
    // No side known yet: 0 whatever the days.
    EXPECT_EQ(0, Final->NotAvailablePercentage());

    clock.Set(QDateTime(QDate(2026, 5, 3), QTime(8, 0)));
    EXPECT_EQ(100, Semi1->NotAvailablePercentage());
}

TEST_F(MatchSchedulingTest, FirstTimeReachesScheduledMatchesBehindUnscheduledFeeders)
{
    BuildEightDraw();
    const int hours[] = {9, 10, 12, 11};
    for (int i = 0; i < 4; ++i)
        RowOfDraw(Draw8, 3001 + i)->FPlayTime = At(1, hours[i]);
    TMatch* final8 = RowOfDraw(Draw8, 1001);

    TDateTime time = 0;
    final8->FindMatchFirstTime(time);
    EXPECT_EQ(At(1, 12), time);

    // A decided match no longer holds the final back; a later lower bound stays.
    RowOfDraw(Draw8, 3003)->FWinner = wnSide1;
    time = 0;
    final8->FindMatchFirstTime(time);
    EXPECT_EQ(At(1, 11), time);
    time = At(1, 14);
    final8->FindMatchFirstTime(time);
    EXPECT_EQ(At(1, 14), time);

    // A scheduled semi-final stops the walk on its branch.
    RowOfDraw(Draw8, 2002)->FPlayTime = At(1, 10);
    time = 0;
    final8->FindMatchFirstTime(time);
    EXPECT_EQ(At(1, 10), time);
}

TEST_F(MatchSchedulingTest, LastTimeIsTheScheduledFinal)
{
    BuildGraph();
    Final->FPlayTime = At(1, 15);
    TDateTime time = 0;
    Semi1->FindMatchLastTime(time, true);
    EXPECT_EQ(At(1, 15), time);

    time = At(1, 14);  // an earlier bound stays
    Semi1->FindMatchLastTime(time, true);
    EXPECT_EQ(At(1, 14), time);

    // Unscheduled final: no bound from a draw without links.
    Final->FPlayTime = 0;
    time = 0;
    Semi1->FindMatchLastTime(time, true);
    EXPECT_EQ(0, time);
}

TEST_F(MatchSchedulingTest, LastTimeFromAQuarterFinalPassesUnscheduledSemiFinal)
{
    BuildEightDraw();
    RowOfDraw(Draw8, 1001)->FPlayTime = At(2, 15);
    TDateTime time = 0;
    RowOfDraw(Draw8, 3001)->FindMatchLastTime(time, true);
    EXPECT_EQ(At(2, 15), time);
}

TEST_F(MatchSchedulingTest, ExclusiveOnlyForSeparateBranchesOfOneKnockOutDraw)
{
    BuildEightDraw();
    TMatch* qf1 = RowOfDraw(Draw8, 3001);
    TMatch* sf1 = RowOfDraw(Draw8, 2001);
    TMatch* sf2 = RowOfDraw(Draw8, 2002);
    EXPECT_TRUE(sf1->IsExclusiveWith(sf2));
    EXPECT_TRUE(sf2->IsExclusiveWith(sf1));
    EXPECT_FALSE(qf1->IsExclusiveWith(sf1));
    EXPECT_FALSE(sf1->IsExclusiveWith(qf1));
    EXPECT_FALSE(qf1->IsExclusiveWith(RowOfDraw(Draw8, 1001)));
    EXPECT_TRUE(qf1->IsExclusiveWith(sf2));
    EXPECT_TRUE(qf1->IsExclusiveWith(RowOfDraw(Draw8, 3002)));
    EXPECT_FALSE(qf1->IsExclusiveWith(qf1));
    EXPECT_FALSE(Semi1->IsExclusiveWith(sf2));  // another draw

    TDraw* group = MakeRoundRobinOfRows(T.get(), dtRoundRobin, 4, 1);
    std::vector<TMatch*> matches;
    for (TMatch* m : *group->FMatches)
        if (m->IsMatch())
            matches.push_back(m);
    ASSERT_GE(matches.size(), 2u);
    for (TMatch* m : matches)
        EXPECT_FALSE(matches.front()->IsExclusiveWith(m));
}

TEST_F(MatchSchedulingTest, CanReachLink)
{
    BuildGraph();
    TLink* link = T->Links->Add();
    link->SetSourceDraw(Draw);
    link->FSourceRanking = 1;

    TDraw* group = MakeRoundRobinOfRows(T.get(), dtRoundRobin, 4, 1);
    for (TMatch* m : *group->FMatches) {
        EXPECT_TRUE(m->CanReachLink(link));
        EXPECT_TRUE(m->CanReachLink(nullptr));
    }
    EXPECT_FALSE(Semi1->CanReachLink(nullptr));
    TLink* unplaced = T->Links->Add();
    EXPECT_FALSE(Semi1->CanReachLink(unplaced));
}

TEST_F(MatchSchedulingTest, FindMatchPlayersTracesUndecidedSides)
{
    BuildGraph();
    TPlayerList players;
    EXPECT_TRUE(Final->FindMatchPlayers(&players));
    EXPECT_EQ(4, players.Count());
    for (TPlayer* p : {P1, P2, P3, P4})
        EXPECT_TRUE(players.Contains(p));

    // A side without any feeding rows cannot be traced.
    TPlayerList partial;
    TMatch* open = NewRow(2003);
    TMatch* lone = NewRow(3005);
    open->FSource1 = Lines[0];
    open->FSource2 = NewRow(3006);
    open->FSource2->FSource1 = lone;
    EXPECT_FALSE(open->FindMatchPlayers(&partial));
    EXPECT_EQ(1, partial.Count());
}

TEST_F(MatchSchedulingTest, PlanNeedsTournamentDays)
{
    BuildGraph();
    int planned = 0;
    T->FPlanEvent = [&planned](TMatch*) { ++planned; };
    {
        ScopedPrompter prompter;
        Semi1->Plan();
        EXPECT_EQ(1, planned);
        EXPECT_TRUE(prompter->Messages.isEmpty());
    }
    T->TournamentDays->Clear();
    ScopedPrompter prompter;
    Semi1->Plan();
    EXPECT_EQ(1, planned);
    ASSERT_EQ(1, prompter->Messages.size());
    EXPECT_EQ("This tournament does not have any days to schedule matches.\r\nPlease check the tournament properties.",
              prompter->Messages.first());
}

TEST_F(MatchSchedulingTest, DebugInfoNamesTheRows)
{
    BuildGraph();
    ScopedPrompter prompter;
    Semi1->ShowDebugInfo();
    ASSERT_EQ(1, prompter->Messages.size());
    const QString text = prompter->Messages.first();
    for (const char* line : {"Planning: 2001\r\n", "Source1: 3001\r\n", "WinnerTo: 1001\r\n", "LoserTo: 0\r\n",
                             "MatchDrawType : MAIN\r\n", "Playable : True\r\n", "Entry : -\r\n", "Court : \r\n"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line;
}

TEST_F(MatchSchedulingTest, SchedulePrioritySeedsOnlySide1UnlessItIsEmpty)
{
    BuildGraph();
    TimeTheDays();
    ScopedClock clock(QDateTime(QDate(2026, 5, 1), QTime(8, 0)));
    TStageEntry* side1 = EntryList[0]->FStageEntries->FindStage(Stage);
    TStageEntry* side2 = EntryList[1]->FStageEntries->FindStage(Stage);
    // Nobody seeded or blocked: 4 for each match the busiest player may still play to the final.
    const int toFinal = std::max(P1->MaxMatchesToFinal(), P2->MaxMatchesToFinal());
    ASSERT_GT(toFinal, 0);
    EXPECT_EQ(Semi1->CalculateSchedulePriority(), 4 * toFinal);
    EXPECT_EQ(Semi1->SchedulePriority, 4 * toFinal);

    // An unseeded side 1 against a seeded side 2: no seed bonus.
    side2->FSeed1 = 1;
    EXPECT_EQ(Semi1->CalculateSchedulePriority(), 4 * toFinal);
    side1->FSeed1 = 2;
    EXPECT_EQ(Semi1->CalculateSchedulePriority(), 4 + 4 * toFinal);
    // A quarter of the unavailable share: 1 of 8 slots blocked is 12 %, which adds 3.
    BlockHour(P2, Day1, 9);
    EXPECT_EQ(Semi1->CalculateSchedulePriority(), 4 + 3 + 4 * toFinal);

    // Side 1 still empty: the seeded side 2 gives the bonus (and nothing is unavailable yet).
    Lines[0]->SetEntry(nullptr);
    EXPECT_EQ(Semi1->CalculateSchedulePriority(), 4 + 4 * P2->MaxMatchesToFinal());
    side2->FSeed1 = 0;
    EXPECT_EQ(Semi1->CalculateSchedulePriority(), 4 * P2->MaxMatchesToFinal());
}

}  // namespace
