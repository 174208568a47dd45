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

} // namespace
