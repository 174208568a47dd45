/*
 * Checks how one day's schedule is cut into page sections and how the matches of a slot are laid
 * over the court columns. Each test first sets up courts, slot times and matches on the fixture's
 * first day, then asks Row for the columns of one hour or Boxes for the section bounds. Both
 * classify the matches again before building, so matches added since the last call are counted. A
 * few tests call the section functions directly, to hand them a column list or limits the helpers
 * don't allow.
 */
#include "reports/matches/courtschedule/CourtScheduleSections.h"

#include "platform/rtl/SysUtils.h"
#include "tests/model/ModelFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Courts follows the column order of the schedule, so Courts[c] is the court expected to head
// column c. The two courts of the graph come first.
class CourtScheduleSectionsTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        Courts = {Court1, Court2};
    }

    // Courts up to count in all, named "Court n".
    void UseCourts(int count)
    {
        // The count includes the two courts of the graph: UseCourts(6) adds four, "Court 3" to
        // "Court 6". Courts already present are never removed.
        while (int(Courts.size()) < count) {
            TCourt* court = T->Courts->Add();
            court->FName = QStringLiteral("Court %1").arg(Courts.size() + 1);
            court->SetLocation(Location);
            Courts.push_back(court);
        }
    }

    // Gives the first day hourly slots from 09:00; its other slots lose their times.
    void SlotsFromNine(int count)
    {
        // A day keeps at least four slots, so SlotsFromNine(1) leaves one at 09:00 and the rest at
        // time 0, which the schedule treats as no slot. A count above 15 would ask for hour 24.
        T->TournamentDays->SetNrOfTimesPerDay(std::max(count, 4));
        for (int i = 0; i < Day1->FTournamentTimes->Count(); ++i)
            Day1->FTournamentTimes->GetItem(i)->FTime = i < count ? EncodeTime(9 + i, 0, 0, 0) : 0;
    }

    // A match of a new event on the first day at the hour, on the court (none: no court).
    TMatch* MatchAt(int hour, TCourt* court)
    {
        // An event of its own for each match lets the same player P1 stand in several matches at
        // one hour. The date is fixed at 1 May 2026.
        TMatch* m = MatchInNewEvent(QStringLiteral("Event %1").arg(++MatchCount), P1,
                                    EncodeDateTime(2026, 5, 1, hour, 0, 0, 0));
        if (court)
            m->SetCourt(court);
        return m;
    }

    // The matches of the hour by column, nullptr where a column stays empty. Limits of 20 by 20
    // keep the small test days in a single section, so section 0 has all the columns. The list and
    // store end with the call, but the returned matches belong to the tournament.
    std::vector<TMatch*> Row(int hour)
    {
        T->ClassifyAllMatches();
        TMatchList day;
        T->GetMatchesPerDay(Day1, &day);
        TMatchList slot;
        GetSlotMatches(day, EncodeTime(hour, 0, 0, 0), slot);
        TCourtScheduleSectionList list;
        TCourtScheduleSectionStore store;
        BuildCourtScheduleSections(list, store, *T, Day1, 20, 20);
        return AssignSlotMatchesToColumns(*list.OOPSections(0)->CourtList, slot);
    }

    // First and last column, then first and last slot, both counted from 1 and inclusive: {4, 6,
    // 1, 5} is columns 4 to 6 over slots 1 to 5.
    struct TBox {
        int X1, X2, Y1, Y2;
        bool operator==(const TBox&) const = default;
    };
    // The bounds of the sections in list order, which is also the order the tests expect the pages
    // in.
    std::vector<TBox> Boxes(int courtsPerPage, int roundsPerPage)
    {
        T->ClassifyAllMatches();
        TCourtScheduleSectionList list;
        TCourtScheduleSectionStore store;
        BuildCourtScheduleSections(list, store, *T, Day1, courtsPerPage, roundsPerPage);
        std::vector<TBox> boxes;
        for (int i = 0; i < list.Count(); ++i) {
            const TCourtScheduleSection* s = list.OOPSections(i);
            EXPECT_EQ(s->TournamentDay, Day1);
            boxes.push_back({s->X1, s->X2, s->Y1, s->Y2});
        }
        return boxes;
    }

    std::vector<TCourt*> Courts;
    int MatchCount = 0;
};

} // namespace

// Eight matches at 10:00 against six courts give eight columns: the fullest slot decides, and the
// single match at 09:00 doesn't add to it.
TEST_F(CourtScheduleSectionsTest, ASlotFullerThanTheCourtsAddsUnheadedColumnsForTheExtraMatches)
{
    UseCourts(6);
    SlotsFromNine(3);
    std::vector<TMatch*> onCourts;
    for (int c = 0; c < 6; ++c)
        onCourts.push_back(MatchAt(10, Courts[size_t(c)]));
    TMatch* loose1 = MatchAt(10, nullptr);
    TMatch* loose2 = MatchAt(10, nullptr);
    MatchAt(9, Courts[0]);
    T->ClassifyAllMatches();
    EXPECT_EQ(CourtScheduleColumnCount(*T, Day1), 8);

    TCourtScheduleSectionList list;
    TCourtScheduleSectionStore store;
    BuildCourtScheduleSections(list, store, *T, Day1, 20, 20);
    ASSERT_EQ(list.Count(), 1);
    const TCourtList& columns = *list.OOPSections(0)->CourtList;
    ASSERT_EQ(columns.Count(), 8);
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(columns.GetCourt(c), Courts[size_t(c)]);
    // A column beyond the real courts has a null court, so code that writes the headings must
    // allow for it.
    EXPECT_EQ(columns.GetCourt(6), nullptr);
    EXPECT_EQ(columns.GetCourt(7), nullptr);

    std::vector<TMatch*> expected = onCourts;
    expected.push_back(loose1);
    expected.push_back(loose2);
    std::vector<TMatch*> row = Row(10);
    ASSERT_EQ(row.size(), 8u);
    // The loose matches may come in either order from the day's sorted list; both take the last columns.
    EXPECT_EQ(std::vector<TMatch*>(row.begin(), row.begin() + 6), onCourts);
    EXPECT_TRUE((row[6] == loose1 && row[7] == loose2) || (row[6] == loose2 && row[7] == loose1));
}

// Columns 0 and 2 are taken by their own courts, so the match that loses court 3 goes to column 1,
// to the left of its court, and column 3 stays empty.
TEST_F(CourtScheduleSectionsTest, ASecondMatchOnATakenCourtTakesTheFirstEmptyColumn)
{
    UseCourts(4);
    SlotsFromNine(2);
    TMatch* first = MatchAt(9, Courts[2]);
    TMatch* second = MatchAt(9, Courts[2]);
    TMatch* onFirst = MatchAt(9, Courts[0]);
    std::vector<TMatch*> row = Row(9);
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[0], onFirst);
    // Which of the two on court 3 sorts first depends on the day's list order; the other moves left.
    TMatch* kept = row[2];
    EXPECT_TRUE(kept == first || kept == second);
    EXPECT_EQ(row[1], kept == first ? second : first);
    EXPECT_EQ(row[3], nullptr);
}

// The match on the unlisted court comes first in the slot, yet must not take column 0: matches
// whose court has a column are placed before the leftovers fill the gaps.
TEST_F(CourtScheduleSectionsTest, AMatchOnACourtNotListedTakesTheFirstEmptyColumn)
{
    TCourtList courts;
    courts.Add(Court1);
    courts.Add(nullptr);
    courts.Add(nullptr);
    TCourt* other = T->Courts->Add();
    TMatchList slot;
    // No play time is needed, since the function gets the slot's matches ready-made.
    TMatch* elsewhere = MatchInNewEvent("Elsewhere", P1, 0);
    elsewhere->SetCourt(other);
    TMatch* onCourt1 = MatchInNewEvent("Court 1", P2, 0);
    onCourt1->SetCourt(Court1);
    slot.Add(elsewhere);
    slot.Add(onCourt1);
    EXPECT_EQ(AssignSlotMatchesToColumns(courts, slot), (std::vector<TMatch*>{onCourt1, elsewhere, nullptr}));
}

TEST_F(CourtScheduleSectionsTest, AMatchAtATimeWithoutASlotDoesNotAppear)
{
    SlotsFromNine(1);
    MatchAt(9, Court1);
    TMatch* late = MatchAt(10, Court2);
    TMatch* lateToo = MatchAt(10, nullptr);
    TMatch* lateThree = MatchAt(10, nullptr);
    (void)late, (void)lateToo, (void)lateThree;
    // The only slot is 09:00, so the column count falls back to the two courts.
    T->ClassifyAllMatches();
    // Three matches at 10:00 would widen the grid to three columns if the hour counted.
    EXPECT_EQ(CourtScheduleColumnCount(*T, Day1), 2);
    std::vector<TMatch*> row = Row(9);
    EXPECT_EQ(std::count(row.begin(), row.end(), nullptr), 1);
    EXPECT_EQ(row[1], nullptr);
}

// The page count is rounded up first and the items are then shared out: 10 slots at 6 a page give
// 2 pages of 5, not 6 and 4. All column blocks of the first slots come before the next slots.
TEST_F(CourtScheduleSectionsTest, SlotsAndColumnsAreSpreadEvenlyOverThePages)
{
    UseCourts(6);
    SlotsFromNine(10);
    // 10 slots at 6 a page: two blocks of 5; 6 courts at 5 a page: two blocks of 3.
    EXPECT_EQ(Boxes(5, 6), (std::vector<TBox>{{1, 3, 1, 5}, {4, 6, 1, 5}, {1, 3, 6, 10}, {4, 6, 6, 10}}));
    EXPECT_EQ(Boxes(20, 6), (std::vector<TBox>{{1, 6, 1, 5}, {1, 6, 6, 10}}));
    // 7 slots at 3 a page: three blocks of 3, the last running past the day's slots.
    SlotsFromNine(7);
    EXPECT_EQ(Boxes(6, 3), (std::vector<TBox>{{1, 6, 1, 3}, {1, 6, 4, 6}, {1, 6, 7, 9}}));
}

// The empty row range is written as 1 to 0, so a loop from Y1 to Y2 does nothing. The two court
// columns remain.
TEST_F(CourtScheduleSectionsTest, ADayWithoutSlotsGivesOneSectionWithoutRows)
{
    SlotsFromNine(0);
    MatchAt(10, Court1);
    EXPECT_EQ(Boxes(5, 6), (std::vector<TBox>{{1, 2, 1, 0}}));
}

// The refusal must come before a section is added, so the list is still empty after both calls.
TEST_F(CourtScheduleSectionsTest, PageLimitsBelowOneAreRefused)
{
    TCourtScheduleSectionList list;
    TCourtScheduleSectionStore store;
    EXPECT_THROW(BuildCourtScheduleSections(list, store, *T, Day1, 0, 6), ERangeError);
    EXPECT_THROW(BuildCourtScheduleSections(list, store, *T, Day1, 5, 0), ERangeError);
    EXPECT_EQ(list.Count(), 0);
}
