// Figures over the whole tournament: event summaries with matches per day, duration statistics per
// round, daily court data, the winners list and the played matches for the press.
#include "tests/model/ModelFixture.h"

#include <vector>

namespace {

// Scores, durations, times and winners are set by hand on a small draw of two semi-finals and a
// final, then one of the tournament's Make calls runs and the rows it leaves are checked. Event
// summaries, statistics and daily data are read from lists held by the tournament, while winners
// and press matches go into a list the test passes in. In the event lists the events come first
// and a total row last, and rows are read by position. All input must be in place before the Make
// call, since the rows hold the figures of that run.
class TournamentSummariesTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
    }

    // Days 1 and 2 are the tournament days Day1 and Day2 of the built graph, and day 9 serves as a
    // date outside them. Without an hour the result is midnight, which the daily data treats as a
    // day without a planned time.
    static TDateTime On(int day, int hour = 0, int minute = 0)
    {
        return EncodeDate(2026, 5, day) + EncodeTime(hour, minute, 0, 0);
    }

    // The rows are there only after MakeEventInfoList has run, so fetch them after the call and
    // assert the count first.
    TEventInfo* Info(int index) const { return T->EventInfoList->GetItem(index); }
};

TEST_F(TournamentSummariesTest, EventInfoCountsMatchesResultsAndDays)
{
    Semi1->FScores.Set(1, 1, 6);
    Semi1->FScores.Set(1, 2, 3);
    Semi1->FScores.Set(2, 1, 6);
    Semi1->FScores.Set(2, 2, 4);
    // Both score fields get the same sets, so the 2 sets and 6 + 3 + 6 + 4 = 19 games expected
    // below hold whichever field is read.
    Semi1->FCalcScores = Semi1->FScores;
    Semi1->FDuration = 60;
    Semi1->FPlayTime = On(1, 10);
    Decide(Semi1, wnSide1);
    // A walkover without a day: played, a walkover, its minutes count, but it is on no day.
    Semi2->FDuration = 5;
    Decide(Semi2, wnSide1, ssWalkover);
    // The final is neither played nor planned.
    AddEntry(Event, AddPlayer("Evans", 1));  // entered but in no draw
    TMatch* women = MatchInNewEvent("Women's Singles", AddPlayer("Fox", 2), On(2, 9));
    // An event with neither entries nor draws must still get its own row of zeros between the
    // others and the total.
    TEvent* empty = T->Events->Add();
    empty->FName = "Mixed Doubles";

    T->MakeEventInfoList();

    ASSERT_EQ(T->EventInfoList->Count(), 4);
    const TEventInfo* men = Info(0);
    EXPECT_EQ(men->FEvent, Event);
    EXPECT_EQ(men->FEventName, "Men's Singles");
    EXPECT_EQ(men->FNumEntries, 5);
    EXPECT_EQ(men->FEntered, 4);
    EXPECT_EQ(men->FNotInDraw, 1);
    EXPECT_EQ(men->FNumMatches, 3);
    EXPECT_EQ(men->FNumPlayed, 2);
    EXPECT_EQ(men->FWalkovers, 1);
    // Only the final counts as still to plan: it has no winner and no play time. Semi2 has no play
    // time either, but it is decided.
    EXPECT_EQ(men->FNumPlan, 1);
    EXPECT_EQ(men->FSets, 2);
    EXPECT_EQ(men->FGames, 19);
    EXPECT_EQ(men->FMinutes, 65);
    // All minutes go into the sum, but only the match really played into the divisor: (60 + 5) /
    // (2 - 1) = 65. Dividing by both matches would give 32.5.
    EXPECT_DOUBLE_EQ(men->FAvgMinutes, 65.0) << "the walkover is not in the divisor";
    // Day 1, day 2, no day (the final; not the decided walkover), total.
    EXPECT_EQ(men->MatchesPerDay, (std::vector<int>{1, 0, 1, 2}));

    const TEventInfo* womenRow = Info(1);
    EXPECT_EQ(womenRow->FEvent, women->FDraw->FEvent);
    EXPECT_EQ(womenRow->FNumPlan, 0) << "it has a play time";
    // Undecided but planned for day 2, so it counts on that day although it is not played. The
    // last column is the sum of the ones before it.
    EXPECT_EQ(womenRow->MatchesPerDay, (std::vector<int>{0, 1, 0, 1}));
    // With no match played the average stays 0 instead of dividing by zero.
    EXPECT_DOUBLE_EQ(womenRow->FAvgMinutes, 0.0);

    const TEventInfo* none = Info(2);
    EXPECT_EQ(none->FEventName, "Mixed Doubles");
    EXPECT_EQ(none->FNumEntries, 0);
    EXPECT_EQ(none->FNumMatches, 0);
    EXPECT_EQ(none->MatchesPerDay, (std::vector<int>{0, 0, 0, 0}));

    const TEventInfo* total = Info(3);
    EXPECT_EQ(total->FEventName, "Total");
    EXPECT_EQ(total->FEvent, nullptr);
    EXPECT_EQ(total->FNumEntries, 7);
    EXPECT_EQ(total->FNumMatches, 4);
    EXPECT_EQ(total->FNumPlayed, 2);
    EXPECT_EQ(total->FWalkovers, 1);
    EXPECT_EQ(total->FMinutes, 65);
    // Worked out from the summed minutes and matches, not as the mean of the rows' averages, which
    // would be (65 + 0 + 0) / 3.
    EXPECT_DOUBLE_EQ(total->FAvgMinutes, 65.0);
    EXPECT_EQ(total->MatchesPerDay, (std::vector<int>{1, 1, 1, 3}));

    T->MakeEventInfoList();
    EXPECT_EQ(T->EventInfoList->Count(), 4) << "a new run starts empty";
}

TEST_F(TournamentSummariesTest, EventWithoutMatchesStillGetsTotalRow)
{
    // With the built event out of the list, one event without content remains, so every figure in
    // its row and in the total must be zero.
    T->Events->Remove(Event);
    T->Events->Add()->FName = "Boys' Singles";
    T->MakeEventInfoList();
    ASSERT_EQ(T->EventInfoList->Count(), 2);
    EXPECT_EQ(Info(0)->FNumEntries, 0);
    EXPECT_EQ(Info(0)->FNumMatches, 0);
    // The vector keeps its full length without matches: one column for each of the two days, one
    // for no day and one for the total.
    EXPECT_EQ(Info(0)->MatchesPerDay, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Info(1)->FEventName, "Total");
    EXPECT_EQ(Info(1)->MatchesPerDay, (std::vector<int>{0, 0, 0, 0}));
}

// Rounds are numbered back from the final: index 1 is the final, 2 the semi-finals, and index 0
// holds the figures over all rounds.
TEST_F(TournamentSummariesTest, StatisticsPerRoundFromTheFinal)
{
    Semi1->FDuration = 60;
    Semi1->FShuttles = 4;
    Decide(Semi1, wnSide1);
    Semi2->FDuration = 90;
    Semi2->FShuttles = 0;
    Decide(Semi2, wnSide2);
    Final->FDuration = 100;
    Final->FShuttles = 7;
    Decide(Final, wnSide1);

    // The argument picks what is measured: 1 takes the minutes and 2, further down, the shuttles.
    // Both go into the same fields, so TotalTime then holds a number of shuttles.
    T->MakeEventStatistics(1);
    EXPECT_EQ(T->EventStatisticsQ->Count(), 0) << "no qualifying draw, so no rows and no total";
    ASSERT_EQ(T->EventStatisticsM->Count(), 2);
    const TEventStatistic* men = T->EventStatisticsM->GetItem(0);
    EXPECT_EQ(men->FCaption, "Men's Singles");
    EXPECT_EQ(men->Matches[1], 1);
    EXPECT_EQ(men->TotalTime[1], 100);
    EXPECT_EQ(men->Matches[2], 2);
    EXPECT_EQ(men->TotalTime[2], 150);
    EXPECT_DOUBLE_EQ(men->Average[2], 75.0);
    EXPECT_EQ(men->Minimum[2], 60);
    EXPECT_EQ(men->Maximum[2], 90);
    EXPECT_EQ(men->Minimum[3], 9999) << "an empty round keeps its start";
    EXPECT_EQ(men->Matches[0], 3);
    EXPECT_EQ(men->TotalTime[0], 250);
    // Taken from the totals, 250 minutes over 3 matches. The mean of the two round averages would
    // be (100 + 75) / 2 = 87.5.
    EXPECT_NEAR(men->Average[0], 250.0 / 3, 1e-9);
    EXPECT_EQ(men->Minimum[0], 60);
    EXPECT_EQ(men->Maximum[0], 100);
    const TEventStatistic* total = T->EventStatisticsM->GetItem(1);
    EXPECT_EQ(total->FCaption, "Total");
    EXPECT_EQ(total->Matches, men->Matches);
    EXPECT_EQ(total->Minimum, men->Minimum);
    EXPECT_EQ(total->Maximum, men->Maximum);

    // Shuttles: a count of 0 never lowers the minimum.
    T->MakeEventStatistics(2);
    // The row is fetched again because the second run rebuilt the list. Round 2 has 4 and 0
    // shuttles, so its sum and its minimum are both 4.
    const TEventStatistic* shuttles = T->EventStatisticsM->GetItem(0);
    EXPECT_EQ(shuttles->TotalTime[2], 4);
    EXPECT_EQ(shuttles->Minimum[2], 4);
    EXPECT_EQ(shuttles->Maximum[0], 7);
}

TEST_F(TournamentSummariesTest, StatisticsLeaveOutWalkoversAndRoundsBeyondTen)
{
    Semi1->FDuration = 60;
    Decide(Semi1, wnSide1, ssWalkover);
    // A qualifying round robin whose matches have no way to the final: their round numbers count.
    TStage* qualifying = T->Stages->Add();
    // The stage belongs to the same event, and its type alone sends the group's matches to the
    // qualifying list instead of the main draw's.
    qualifying->SetEvent(Event);
    qualifying->FStageType = stQualifying;
    TDraw* group = T->Draws->Add();
    group->FDrawType = dtRoundRobin;
    group->SetEvent(Event);
    group->SetStage(qualifying);
    TMatch* line1 = NewRow(1000, group);
    TMatch* line2 = NewRow(2000, group);
    line1->SetEntry(EntryList[0]);
    line2->SetEntry(EntryList[1]);
    // Both calls use the same row number, so the two matches differ only in their round and
    // minutes.
    const auto groupMatch = [&](int round, int minutes) {
        TMatch* m = NewRow(1002, group);
        m->FSource1 = line1;
        m->FSource2 = line2;
        m->FRoundNr = round;
        m->FDuration = minutes;
        m->FWinner = wnSide1;
    };
    // Round 10 is the last one counted and round 11 the first left out, also from index 0: the
    // total is 40 minutes, not 90.
    groupMatch(10, 40);
    groupMatch(11, 50);

    T->MakeEventStatistics(1);
    ASSERT_EQ(T->EventStatisticsQ->Count(), 2);
    const TEventStatistic* q = T->EventStatisticsQ->GetItem(0);
    EXPECT_EQ(q->FCaption, "Men's Singles - Qualification");
    EXPECT_EQ(q->Matches[10], 1);
    EXPECT_EQ(q->Matches[0], 1) << "round 11 is not counted";
    EXPECT_EQ(q->TotalTime[0], 40);
    EXPECT_EQ(T->EventStatisticsQ->GetItem(1)->FCaption, "Total");
    ASSERT_EQ(T->EventStatisticsM->Count(), 2);
    EXPECT_EQ(T->EventStatisticsM->GetItem(0)->Matches[0], 0) << "the walkover is not measured";
}

// Totalize sums the rounds into index 0 but takes the minimum only from rounds above zero. The 0
// in round 3 is passed over, so the total keeps its start of 9999, and a row without matches gets
// an average of 0.
TEST_F(TournamentSummariesTest, TotalizeKeepsTheMinimumWithoutPositiveRounds)
{
    TEventStatistic row;
    row.Matches[3] = 2;
    row.TotalTime[3] = 0;
    row.Minimum[3] = 0;
    row.Totalize();
    EXPECT_EQ(row.Matches[0], 2);
    EXPECT_EQ(row.Minimum[0], 9999);
    EXPECT_DOUBLE_EQ(row.Average[0], 0.0);
    TEventStatistic none;
    none.Totalize();
    EXPECT_DOUBLE_EQ(none.Average[0], 0.0);
}

TEST_F(TournamentSummariesTest, DailyDataPerDayAndCourt)
{
    // Sets the planned and the actual times separately, since the delay is the actual start minus
    // the planned one. All these matches share Court1, so only the day splits them into rows.
    const auto played = [&](TMatch* m, TDateTime playTime, TDateTime start, TDateTime end, int minutes) {
        m->FPlayTime = playTime;
        m->FStartTime = start;
        m->FEndTime = end;
        m->FDuration = minutes;
        m->SetCourt(Court1);
        Decide(m, wnSide1);
    };
    // Started 3 minutes early; the next match starts 12 minutes after it ended and 8 late.
    played(Semi1, On(1, 10), On(1, 9, 57), On(1, 10, 56), 59);
    played(Semi2, On(1, 11), On(1, 11, 8), On(1, 12), 52);
    // Planned for a day without a time: no delay; on another day: no gap.
    played(Final, On(2), On(2, 9), On(2, 10), 60);
    // Without a court it is not collected.
    TMatch* other = MatchInNewEvent("Women's Singles", AddPlayer("Fox", 2), On(1, 10));
    other->FStartTime = On(1, 10);
    other->FEndTime = On(1, 11);
    Decide(other, wnSide1);

    T->MakeDailyMatchDataList();
    ASSERT_EQ(T->DailyMatchDatas->Count(), 2);
    const TDailyMatchData* first = T->DailyMatchDatas->GetItem(0);
    EXPECT_EQ(first->FTournamentDay, Day1);
    EXPECT_EQ(first->FCourt, Court1);
    EXPECT_EQ(CompareDateTime(first->FStartTime, On(1, 9, 57)), 0);
    EXPECT_EQ(CompareDateTime(first->FEndTime, On(1, 12)), 0);
    EXPECT_EQ(first->FNumMatches, 2);
    EXPECT_EQ(first->FDuration, 111);
    // An early start counts as a negative delay and still as a match: -3 + 8 = 5 over 2 matches.
    EXPECT_EQ(first->FDelay, 5);
    EXPECT_EQ(first->FNumDelay, 2);
    // The gap runs from the end of one match to the start of the next, 10:56 to 11:08. Two matches
    // leave one gap.
    EXPECT_EQ(first->FEmptyTime, 12);
    EXPECT_EQ(first->FNumEmpty, 1);
    // 2.5 and 55.5 round to the even neighbour.
    EXPECT_EQ(first->AvgDelay(), 2);
    EXPECT_EQ(first->AvgDuration(), 56);
    EXPECT_EQ(first->AvgEmpty(), 12);
    const TDailyMatchData* second = T->DailyMatchDatas->GetItem(1);
    EXPECT_EQ(second->FTournamentDay, Day2);
    EXPECT_EQ(second->FNumMatches, 1);
    EXPECT_EQ(second->FNumDelay, 0);
    EXPECT_EQ(second->FNumEmpty, 0);
    // Averages over a count of zero give 0.
    EXPECT_EQ(second->AvgDelay(), 0);
    EXPECT_EQ(second->AvgEmpty(), 0);
}

TEST_F(TournamentSummariesTest, DailyDataSkipsMatchesOffTheDaysAndFindNeedsDayAndCourt)
{
    Semi1->FPlayTime = On(9, 10);
    Semi1->FStartTime = On(9, 10);
    Semi1->FEndTime = On(9, 11);
    Semi1->SetCourt(Court1);
    Decide(Semi1, wnSide1);
    T->MakeDailyMatchDataList();
    EXPECT_EQ(T->DailyMatchDatas->Count(), 0);
    EXPECT_EQ(T->DailyMatchDatas->Find(nullptr, Court1), nullptr);
    EXPECT_EQ(T->DailyMatchDatas->Find(Day1, nullptr), nullptr);
    // Find is more than a lookup: given both a day and a court it adds the row if there is none,
    // and returns the same row the next time. With either one null it returns null and adds
    // nothing.
    TDailyMatchData* row = T->DailyMatchDatas->Find(Day1, Court2);
    EXPECT_EQ(T->DailyMatchDatas->Find(Day1, Court2), row);
    EXPECT_EQ(T->DailyMatchDatas->Count(), 1);
}

class EventWinnersTest : public TournamentSummariesTest {
protected:
    // Reduces the list to position and entry pairs in list order, so a whole result compares at
    // once. The checks are EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    std::vector<std::pair<int, TEntry*>> Rows(const TEventWinnerList& list) const
    {
        std::vector<std::pair<int, TEntry*>> rows;
        for (const TEventWinner* w : list) {
            EXPECT_EQ(w->FEvent, Event);
            EXPECT_EQ(w->FDraw, Draw);
            rows.emplace_back(w->FPosition, w->FEntry);
        }
        return rows;
    }
};

TEST_F(EventWinnersTest, WinnersFinalistsSemiFinalistsAndTheConsolation)
{
    Draw->SetPosition(1);
    Decide(Semi1, wnSide1);
    Decide(Semi2, wnSide1);
    // A consolation final between the losing semi-finalists.
    Draw->FConsolation = ctFirstRound;
    TMatch* consolation1 = NewRow(102001);
    TMatch* consolation2 = NewRow(102002);
    consolation1->SetEntry(EntryList[1]);
    consolation2->SetEntry(EntryList[3]);
    TMatch* consolationFinal = AddRow(101001, consolation1, consolation2);
    // Side 2 wins, so EntryList[3] is the consolation winner and EntryList[1] its runner-up.
    Decide(consolationFinal, wnSide2);

    TEventWinnerList list(T.get());
    T->MakeEventWinnerList(&list, true, true, true);
    EXPECT_EQ(list.Count(), 0) << "the final is still to be played";

    Decide(Final, wnSide2);
    // The last flag alone adds the consolation runner-up as -2. The first two together, used
    // further down, add both losing semi-finalists as 3 and the consolation winner as -1. Negative
    // positions mark the consolation.
    T->MakeEventWinnerList(&list, false, false, true);
    using Placed = std::vector<std::pair<int, TEntry*>>;
    EXPECT_EQ(Rows(list), (Placed{{1, EntryList[2]}, {2, EntryList[0]}, {-2, EntryList[1]}}));

    TEventWinnerList full(T.get());
    T->MakeEventWinnerList(&full, true, true, false);
    EXPECT_EQ(Rows(full), (Placed{{1, EntryList[2]},
                                      {2, EntryList[0]},
                                      {3, EntryList[1]},
                                      {3, EntryList[3]},
                                      {-1, EntryList[3]}}));
}

TEST_F(EventWinnersTest, OnlyTheDrawForFirstPlaceInTheFinalStage)
{
    Decide(Semi1, wnSide1);
    Decide(Semi2, wnSide1);
    Decide(Final, wnSide1);
    Draw->SetPosition(5);
    TEventWinnerList list(T.get());
    T->MakeEventWinnerList(&list, false, false, false);
    EXPECT_EQ(list.Count(), 0) << "a draw for fifth place names no winner";

    Draw->SetPosition(1);
    // A stage shown before the draw's own one ends the event only once it holds a draw.
    TStage* later = T->Stages->Add();
    later->SetEvent(Event);
    later->FStageType = stMainDraw;
    // Moves the new stage to the front of the event's own list, because that order decides which
    // stage ends the event.
    Event->FStages->Remove(later);
    Event->FStages->Insert(0, later);
    T->MakeEventWinnerList(&list, false, false, false);
    EXPECT_EQ(list.Count(), 2);
    list.Clear();
    // This draw has no matches, yet its presence makes the front stage the final one, so the
    // decided final in the other stage no longer names a winner.
    TDraw* laterDraw = T->Draws->Add();
    laterDraw->SetEvent(Event);
    laterDraw->SetStage(later);
    T->MakeEventWinnerList(&list, false, false, false);
    EXPECT_EQ(list.Count(), 0) << "the draw is no longer in the final stage";
}

TEST_F(TournamentSummariesTest, PressOverviewListsDecidedMatchesByEventAndDraw)
{
    // Matches are decided in the reverse of the expected order, so the result shows sorting and
    // not the order of the calls.
    TMatch* women = MatchInNewEvent("Women's Singles", AddPlayer("Fox", 2), 0);
    Decide(women, wnSide2);
    Decide(Semi2, wnSide1);
    Decide(Semi1, wnSide1);
    TMatchList list;
    // An undecided match already in the list must be gone afterwards, which shows that the call
    // refills the list instead of adding to it.
    list.Add(Final);
    T->MakePressOverview(&list);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0], Semi1);
    EXPECT_EQ(list[1], Semi2);
    EXPECT_EQ(list[2], women);
}

}  // namespace
