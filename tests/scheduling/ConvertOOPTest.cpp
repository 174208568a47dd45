// Turning a day's timed schedule into its order of play: the lines of the window, the cells the matches
// take, and what is left alone.
#include "scheduling/ConvertOOP.h"
#include "tests/scheduling/BatchPlanFixture.h"

namespace {

class ConvertOOPTest : public BatchPlanTest {
  protected:
    void SetUp() override
    {
        BatchPlanTest::SetUp();
        const int times[][2] = {{9, 0}, {10, 30}, {12, 0}, {13, 30}};
        for (int i = 0; i < 4; ++i)
            Day1->FTournamentTimes->GetItem(i)->FTime = EncodeTime(times[i][0], times[i][1], 0, 0);
        for (TCourt* c : {Court1, Court2, Court3})
            Courts.Add(c);
    }
    TMatch* At(TMatch* m, int hour, int minute, TCourt* court)
    {
        m->FPlayTime = Day1->FDate + EncodeTime(hour, minute, 0, 0);
        m->SetCourt(court);
        return m;
    }
    int Convert(int fromHour, int toHour)
    {
        T->ClassifyAllMatches();
        return ConvertScheduleToOOP(T.get(), Day1, Courts, EncodeTime(fromHour, 0, 0, 0), EncodeTime(toHour, 0, 0, 0));
    }
    TCourtList Courts;
};

TEST_F(ConvertOOPTest, TheWindowsSlotsBecomeLinesAndTheMatchesTheirCells)
{
    TMatch* early = At(Semi1, 10, 30, Court2);
    TMatch* later = At(Semi2, 12, 0, Court1);
    TMatch* before = At(OtherMatch("Before"), 9, 0, Court1);
    EXPECT_EQ(Convert(10, 13), 2);
    EXPECT_EQ(Oop->FNumRounds, 2);
    const TOrderOfPlayItem* first = Oop->FOrderOfPlayItems->ItemByCourtRound(Court2, 1);
    ASSERT_NE(first, nullptr) << "cells of a day that no view shows are made";
    EXPECT_EQ(first->FMatch, early);
    EXPECT_EQ(first->FOrderOfPlayType, 1);
    EXPECT_DOUBLE_EQ(first->FTime, EncodeTime(10, 30, 0, 0));
    const TOrderOfPlayItem* second = Oop->FOrderOfPlayItems->ItemByCourtRound(Court1, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->FMatch, later);
    EXPECT_EQ(second->FOrderOfPlayType, 0);
    EXPECT_EQ(early->FPlayTime, Day1->FDate) << "the order of play's day without a time";
    EXPECT_EQ(early->FCourt, Court2);
    EXPECT_EQ(before->FPlayTime, Day1->FDate + EncodeTime(9, 0, 0, 0)) << "outside the window";
    EXPECT_EQ(before->FOrderOfPlayItems->Count(), 0);
}

TEST_F(ConvertOOPTest, OfTwoMatchesInOneCellTheSecondKeepsItsTime)
{
    TMatch* one = At(Semi1, 10, 30, Court1);
    TMatch* two = At(OtherMatch("Two"), 10, 30, Court1);
    TMatch* unchecked = At(Semi2, 10, 30, Court3);
    Courts.Remove(Court3);
    EXPECT_EQ(Convert(10, 13), 1);
    const TMatch* first = one->FOrderOfPlayItems->Count() > 0 ? one : two;
    const TMatch* second = first == one ? two : one;
    EXPECT_EQ(first->FOrderOfPlayItems->Count(), 1);
    EXPECT_EQ(second->FOrderOfPlayItems->Count(), 0);
    EXPECT_EQ(second->FPlayTime, Day1->FDate + EncodeTime(10, 30, 0, 0)) << "its time of day is not lost";
    EXPECT_EQ(unchecked->FPlayTime, Day1->FDate + EncodeTime(10, 30, 0, 0));
    EXPECT_EQ(unchecked->FOrderOfPlayItems->Count(), 0);
}

TEST_F(ConvertOOPTest, AWindowThatEndsBeforeItStartsChangesNothing)
{
    TMatch* m = At(Semi1, 10, 30, Court1);
    Oop->FNumRounds = 6;
    EXPECT_EQ(Convert(13, 10), -1);
    EXPECT_EQ(Oop->FNumRounds, 6);
    EXPECT_EQ(m->FPlayTime, Day1->FDate + EncodeTime(10, 30, 0, 0));
    EXPECT_EQ(Convert(14, 23), -1) << "no slot at or after the start";
    EXPECT_EQ(ConvertScheduleToOOP(T.get(), Day2, Courts, 0, EncodeTime(23, 0, 0, 0)), -1) << "no order of play";
}

// Matches planned by time on a court (the general edition's planning, the match dialog) take cells of their
// courts on the day's order of play, so that its grid and its counts show them.
class PlaceTimedMatchesTest : public ConvertOOPTest {
  protected:
    int PlaceTimed()
    {
        T->ClassifyAllMatches();
        return PlaceTimedMatches(T.get(), Oop);
    }
    const TOrderOfPlayItem* Cell(TCourt* court, int line) const
    {
        return Oop->FOrderOfPlayItems->ItemByCourtRound(court, line);
    }
};

TEST_F(PlaceTimedMatchesTest, EachCourtsMatchesTakeItsLinesInTheOrderOfTheirTimes)
{
    ShowView(Oop);
    Oop->FNumRounds = 1;
    TMatch* later = At(Semi2, 11, 30, Court1);
    TMatch* first = At(Semi1, 10, 0, Court1);
    TMatch* other = At(OtherMatch("Other"), 14, 0, Court2);
    TMatch* courtless = At(OtherMatch("Courtless"), 9, 0, nullptr);
    EXPECT_EQ(PlaceTimed(), 3);
    ASSERT_TRUE(Cell(Court1, 1) && Cell(Court1, 2) && Cell(Court2, 1));
    EXPECT_EQ(Cell(Court1, 1)->FMatch, first);
    EXPECT_EQ(Cell(Court1, 1)->FOrderOfPlayType, oltStartingAt);
    EXPECT_NEAR(Cell(Court1, 1)->FTime, EncodeTime(10, 0, 0, 0), 1e-9);
    EXPECT_EQ(Cell(Court1, 2)->FMatch, later);
    EXPECT_EQ(Cell(Court1, 2)->FOrderOfPlayType, oltNotBefore) << "a later line keeps the match's time";
    EXPECT_NEAR(Cell(Court1, 2)->FTime, EncodeTime(11, 30, 0, 0), 1e-9);
    EXPECT_EQ(Cell(Court2, 1)->FMatch, other);
    EXPECT_EQ(Oop->FNumRounds, 2) << "a line is added for the court's second match";
    EXPECT_EQ(courtless->FOrderOfPlayItems->Count(), 0) << "no court, no cell";
    EXPECT_EQ(later->FPlayTime, Day1->FDate + EncodeTime(11, 30, 0, 0)) << "the match keeps its time";
    EXPECT_EQ(later->FCourt, Court1);
    ASSERT_EQ(Commits.size(), 1u) << "one batch";
    EXPECT_EQ(Commits[0].Cells, 3);
    EXPECT_EQ(SavesOutsideABatch, 0);
    EXPECT_EQ(View.ConflictChecks, 1);

    EXPECT_EQ(PlaceTimed(), 0) << "placed once";
    EXPECT_EQ(FilledCells(Oop), 3);
}

// A day the order of play planned keeps its cells: a match already on it stays where it is, and a match given
// a time afterwards follows the court's last match.
TEST_F(PlaceTimedMatchesTest, APlannedDayKeepsItsCellsAndTheTimedMatchFollowsThem)
{
    TOrderOfPlayItem* planned = Place(2, Court1, Semi1);
    Semi1->SetPlayTimeFromOOP();
    TMatch* timed = At(Semi2, 9, 0, Court1);
    EXPECT_EQ(PlaceTimed(), 1);
    EXPECT_EQ(Semi1->FOrderOfPlayItems->Count(), 1);
    EXPECT_EQ(Semi1->FOrderOfPlayItems->First(), planned);
    ASSERT_NE(Cell(Court1, 3), nullptr);
    EXPECT_EQ(Cell(Court1, 3)->FMatch, timed);
    EXPECT_TRUE(!Cell(Court1, 1) || !Cell(Court1, 1)->FMatch) << "the lines before the court's last match stay free";
}

TEST_F(PlaceTimedMatchesTest, WhatTheDayCannotHoldIsLeftAlone)
{
    TCourt* elsewhere = T->Courts->Add();
    elsewhere->FID = 4;
    elsewhere->FName = QStringLiteral("Court 4");
    elsewhere->SetLocation(Location);
    TCourt* unnumbered = T->Courts->Add();
    unnumbered->FID = 1000;
    unnumbered->FName = QStringLiteral("Court 1000");
    TMatch* onNewCourt = At(Semi1, 10, 0, elsewhere);
    TMatch* tooHigh = At(Semi2, 10, 0, unnumbered);
    Oop->FLocked = true;
    EXPECT_EQ(PlaceTimed(), 0) << "a locked day";
    EXPECT_FALSE(Oop->FCourts->Contains(elsewhere));
    Oop->FLocked = false;
    EXPECT_EQ(PlaceTimed(), 1);
    EXPECT_TRUE(Oop->FCourts->Contains(elsewhere)) << "the match's court joins the day's courts";
    ASSERT_NE(Cell(elsewhere, 1), nullptr);
    EXPECT_EQ(Cell(elsewhere, 1)->FMatch, onNewCourt);
    EXPECT_EQ(tooHigh->FOrderOfPlayItems->Count(), 0) << "a court the cell code cannot name";
}

// A match placed by time and given another court or day afterwards (the match dialog, another edition's
// planning) leaves its old cell, which is freed, and takes a cell on its new court and day, whichever day's
// grid is filled first; it keeps its new time and court.
struct Replanned {
    const char* Name;
    int Day;            // the day the match is moved to
    int Court;          // the ID of the court it is moved to
    bool LaterDayFirst; // the second day's order of play is filled before the first day's
};

void PrintTo(const Replanned& moved, std::ostream* out)
{
    *out << moved.Name;
}

class ReplannedMatchTest : public PlaceTimedMatchesTest, public testing::WithParamInterface<Replanned> {};

TEST_P(ReplannedMatchTest, LeavesItsOldCellForOneOnItsNewCourtAndDay)
{
    const Replanned& moved = GetParam();
    TOrderOfPlay* secondDay = DayOrder(Day2);
    ShowView(Oop);
    TMatch* match = At(Semi1, 10, 0, Court1);
    TMatch* stays = At(Semi2, 11, 0, Court1);
    ASSERT_EQ(PlaceTimed(), 2);
    TOrderOfPlayItem* old = Oop->FOrderOfPlayItems->ItemByCourtRound(Court1, 1);
    ASSERT_TRUE(old && old->FMatch == match);
    old->FText = QStringLiteral("Centre court");
    Commits.clear();
    View.ConflictChecks = 0;

    TTournamentDay* day = moved.Day == 1 ? Day1 : Day2;
    TOrderOfPlay* dayOop = moved.Day == 1 ? Oop : secondDay;
    TCourt* court = T->Courts->ItemByID(moved.Court);
    match->FPlayTime = day->FDate + EncodeTime(12, 0, 0, 0);
    match->SetCourt(court);
    T->ClassifyAllMatches();
    int changed = 0;
    for (TOrderOfPlay* oop : moved.LaterDayFirst ? std::vector{secondDay, Oop} : std::vector{Oop, secondDay})
        changed += PlaceTimedMatches(T.get(), oop);
    EXPECT_EQ(changed, 2) << "one cell freed, one placed";
    EXPECT_EQ(old->FMatch, nullptr) << "the old cell is freed";
    EXPECT_TRUE(old->FText.isEmpty());
    EXPECT_TRUE(SavedCells.contains(old)) << "and saved";
    ASSERT_EQ(match->FOrderOfPlayItems->Count(), 1) << "on one day only";
    const TOrderOfPlayItem* now = match->FOrderOfPlayItems->First();
    EXPECT_EQ(now->FOrderOfPlay, dayOop);
    EXPECT_EQ(now->Court(), court);
    EXPECT_EQ(now->FOrderOfPlayType, oltStartingAt);
    EXPECT_NEAR(now->FTime, EncodeTime(12, 0, 0, 0), 1e-9);
    EXPECT_EQ(match->FPlayTime, day->FDate + EncodeTime(12, 0, 0, 0)) << "the match keeps its new time";
    EXPECT_EQ(match->FCourt, court);
    EXPECT_EQ(Oop->FOrderOfPlayItems->ItemByCourtRound(Court1, 2)->FMatch, stays);
    EXPECT_EQ(SavesOutsideABatch, 0);
    EXPECT_EQ(View.ConflictChecks, 1) << "the first day's grid checks its conflicts";

    for (TOrderOfPlay* oop : {Oop, secondDay})
        EXPECT_EQ(PlaceTimedMatches(T.get(), oop), 0) << "moved once";
}

INSTANTIATE_TEST_SUITE_P(MovedTo, ReplannedMatchTest,
                         testing::Values(Replanned{"AnotherCourt", 1, 2, false}, Replanned{"AnotherDay", 2, 1, false},
                                         Replanned{"AnotherDayAndCourtLaterDayFirst", 2, 3, true}),
                         [](const testing::TestParamInfo<Replanned>& info) { return info.param.Name; });

// Placing a match in a cell gives it the day and court of its latest day's cell: a match the order of play placed
// on two days, and one called to another court (the match on court keeps its planned cell), stay where they are.
TEST_F(PlaceTimedMatchesTest, MatchesTheOrderOfPlayPlacedKeepTheirCells)
{
    TOrderOfPlay* secondDay = DayOrder(Day2);
    TOrderOfPlayItem* firstDays = Place(2, Court1, Semi1);
    TOrderOfPlayItem* secondDays = Place(1, Court2, Semi1, secondDay);
    Semi1->SetPlayTimeFromOOP();
    ASSERT_EQ(Semi1->FCourt, Court2);
    TOrderOfPlayItem* called = Place(1, Court3, Semi2);
    Semi2->SetPlayTimeFromOOP();
    Semi2->SetCourt(Court1);
    Semi2->FStartTime = Day1->FDate + EncodeTime(10, 0, 0, 0);
    for (TOrderOfPlay* oop : {Oop, secondDay})
        EXPECT_EQ(PlaceTimedMatches(T.get(), oop), 0);
    EXPECT_EQ(firstDays->FMatch, Semi1);
    EXPECT_EQ(secondDays->FMatch, Semi1);
    EXPECT_EQ(Semi1->FOrderOfPlayItems->Count(), 2);
    EXPECT_EQ(called->FMatch, Semi2);
    EXPECT_EQ(Semi2->FOrderOfPlayItems->Count(), 1);
    EXPECT_TRUE(Commits.empty());
}

} // namespace
