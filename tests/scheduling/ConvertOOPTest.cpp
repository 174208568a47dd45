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

} // namespace
