// The rows of the multi-day plan (their matches, counts and order) and the orders of first-match records.
#include "tests/model/ModelFixture.h"

namespace {

// Checks how a plan row counts the matches of its part of a draw round, how the rows of one round
// are found, and how rows and first-match records are ordered. A row stands for a round through
// any one of its matches, so the tests hand in arbitrary matches of it. Each test builds the match
// graph first, directly or through BuildRoundOf16, and then makes its rows or records on top of
// it.
class TournamentScheduleTest : public ModelTest {
protected:
    // A round of 16 matches (5001..5016, round name "R32") between 32 filled draw lines.
    void BuildRoundOf16()
    {
        BuildGraph();
        // Each match takes two lines in turn: i = 0 joins 6001 and 6002 into 5001, i = 15 joins
        // 6031 and 6032 into 5016.
        for (int i = 0; i < 16; ++i) {
            TMatch* a = NewRow(6001 + 2 * i);
            TMatch* b = NewRow(6002 + 2 * i);
            a->SetEntry(EntryList[0]);
            b->SetEntry(EntryList[1]);
            TMatch* m = AddRow(5001 + i, a, b);
            m->FRoundName = "R32";
            Round.push_back(m);
        }
    }

    // Filter 0 takes the whole round and 3 its first half, matches 0 to 7 of 16. All rows share
    // one location.
    TTournamentSchedule* AddScheduleRow(TMatch* match, TTournamentDay* day, int sortOrder, int filter = 0)
    {
        TTournamentSchedule* row = T->TournamentSchedules->Add();
        row->SetMatch(match);
        row->FTournamentDay = day;
        row->FLocation = Location;
        row->FSortOrder = sortOrder;
        row->FMatchFilter = filter;
        return row;
    }

    std::vector<TMatch*> Round;
};

TEST_F(TournamentScheduleTest, CalculateCountsPlayableAndScheduledMatchesOfTheRowsPart)
{
    BuildRoundOf16();
    TTournamentSchedule* firstHalf = AddScheduleRow(Round[3], Day1, 1, 3);
    firstHalf->Calculate();
    EXPECT_EQ(8, firstHalf->FNumMatches);
    EXPECT_EQ(0, firstHalf->FNumScheduled);
    for (int i = 0; i < 5; ++i)
        Round[size_t(i)]->FPlayTime = Day1->FDate + EncodeTime(10, 0, 0, 0);
    Round[12]->FPlayTime = Day1->FDate;  // the other half does not count
    // Counts anew instead of adding to the last result: the matches stay at 8, not 16.
    firstHalf->Calculate();
    EXPECT_EQ(8, firstHalf->FNumMatches);
    EXPECT_EQ(5, firstHalf->FNumScheduled);

    TTournamentSchedule* whole = AddScheduleRow(Round[0], Day1, 2);
    whole->Calculate();
    EXPECT_EQ(16, whole->FNumMatches);
    // The five matches at 10:00 plus Round[12], whose play time is only a date: that already
    // counts as scheduled.
    EXPECT_EQ(6, whole->FNumScheduled);
}

TEST_F(TournamentScheduleTest, FindListsTheRowsOfTheSameDrawRound)
{
    BuildRoundOf16();
    Semi1->FRoundName = "SF";
    TTournamentSchedule* a = AddScheduleRow(Round[0], Day1, 1, 3);
    TTournamentSchedule* b = AddScheduleRow(Round[15], Day1, 2, 4);
    // A row of another round, which must not turn up in the result.
    AddScheduleRow(Semi1, Day2, 1);
    TTournamentScheduleList found;
    found.Add(a);  // emptied first
    // Round[7] has no row of its own. Both rows are found through the round they share with it,
    // whichever part their filter takes.
    T->TournamentSchedules->Find(Round[7], &found);
    ASSERT_EQ(2, found.Count());
    EXPECT_EQ(a, found[0]);
    EXPECT_EQ(b, found[1]);
    // No match finds no rows, but the list is still emptied.
    T->TournamentSchedules->Find(nullptr, &found);
    EXPECT_EQ(0, found.Count());
}

TEST_F(TournamentScheduleTest, SortByDayLocationAndSortOrder)
{
    BuildRoundOf16();
    // Added out of order on purpose: 3, 1, 2 on the later day, then 9 on the earlier one.
    TTournamentSchedule* third = AddScheduleRow(Round[2], Day2, 3);
    TTournamentSchedule* first = AddScheduleRow(Round[0], Day2, 1);
    TTournamentSchedule* second = AddScheduleRow(Round[1], Day2, 2);
    TTournamentSchedule* earlier = AddScheduleRow(Round[3], Day1, 9);
    // The day counts before the sort order, so the row with 9 on Day1 comes ahead of 1 on Day2.
    // The location is equal throughout and decides nothing here.
    T->TournamentSchedules->Sort();
    const std::vector<TTournamentSchedule*> expected{earlier, first, second, third};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(expected[size_t(i)], T->TournamentSchedules->GetItem(i)) << i;

    TTournamentScheduleList display;
    for (TTournamentSchedule* row : {third, earlier, first, second})
        display.Add(row);
    // Here the sort order counts before the day: 1, 2, 3, 9, which puts the Day1 row last.
    display.SortDisplayOrder();
    EXPECT_EQ(first, display[0]);
    EXPECT_EQ(earlier, display[3]);
}

TEST_F(TournamentScheduleTest, FirstMatchOrders)
{
    BuildGraph();
    // Owns the records, while the list gets plain pointers. Declared before the list, it is
    // destroyed after it.
    std::vector<std::unique_ptr<TFirstMatch>> records;
    TFirstMatchList list;
    for (TPlayer* p : {P1, P2, P1, P3, P1}) {
        records.push_back(std::make_unique<TFirstMatch>());
        records.back()->FPlayer = p;
        list.Add(records.back().get());
    }
    // Records 0 to 4 end up as 0, 4, 2, 1, 3. A player's later record goes right behind that
    // player's first one, pushing back those already there.
    list.GroupPlayers();
    const std::vector<TPlayer*> grouped{P1, P1, P1, P2, P3};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(grouped[size_t(i)], list[i]->FPlayer) << i;
    // The later records of A come in reverse order of finding.
    EXPECT_EQ(records[4].get(), list[1]);
    EXPECT_EQ(records[2].get(), list[2]);

    // By time: no match first, a day without a time after the timed matches of that day.
    Semi1->FPlayTime = Day1->FDate + EncodeTime(14, 0, 0, 0);
    // A bare date is the smallest number of the three play times, yet it has to sort behind 09:00
    // and 14:00.
    Semi2->FPlayTime = Day1->FDate;
    Final->FPlayTime = Day1->FDate + EncodeTime(9, 0, 0, 0);
    records[0]->FMatch = Semi2;
    records[1]->FMatch = Semi1;
    records[3]->FMatch = Final;
    records[4]->FMatch = Semi1;
    // Record 2 was given no match and therefore leads.
    list.SortTime();
    EXPECT_EQ(records[2].get(), list[0]);
    EXPECT_EQ(Final, list[1]->FMatch);
    // Two records share Semi1, so the match is compared and not which record comes first.
    EXPECT_EQ(Semi1, list[2]->FMatch);
    EXPECT_EQ(Semi1, list[3]->FMatch);
    EXPECT_EQ(Semi2, list[4]->FMatch);
}

}  // namespace
