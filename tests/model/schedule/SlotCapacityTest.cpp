// The courts a location offers in a time slot, the court counters of slots and days, and finding a
// tournament day by its date.
#include "tests/model/ModelFixture.h"

namespace {

// Checks how many courts each location gives a time slot, and how slots, days and capacity records
// turn their counters into free and used courts. The fixture makes one day with two slots and two
// locations; most tests write to slot 0 and fetch slot 1 where they need a second one. Slots start
// without a time, and a slot without a time offers no courts, so tests that need available courts
// set FTime first. Counter fields are written directly, and the methods are then checked against
// sums worked out by hand.
class SlotCapacityTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // Two slots per day: GetItem(0) below and GetItem(1) in the tests rely on them.
        T->TournamentDays->SetNrOfTimesPerDay(2);
        Day = T->TournamentDays->Add();
        Day->FDate = EncodeDate(2026, 5, 1);
        Slot = Day->FTournamentTimes->GetItem(0);
        North = T->Locations->Add();
        South = T->Locations->Add();
    }

    TTournamentDay* Day = nullptr;
    TTournamenttime* Slot = nullptr;
    TLocation* North = nullptr;
    TLocation* South = nullptr;
};

TEST_F(SlotCapacityTest, SettingACapacityMakesOrChangesItAndMarksRealChanges)
{
    struct Step {
        TLocation* location;
        int courts;
        bool updated;
        int records;
    };
    // A new capacity of 0 courts equals its start and is not marked; the same number again unmarks.
    const Step steps[] = {{North, 0, false, 1}, {North, 3, true, 1}, {North, 3, false, 1}, {South, 2, true, 2}};
    // The steps build on one another in the same slot: North goes 0, 3, 3 within a single record,
    // then South adds the second. Changing their order changes the expected flags and record
    // counts.
    for (const Step& s : steps) {
        Slot->SetLocationCapacity(s.location, s.courts);
        TLocationCapacity* c = Slot->FLocationCapacityList->ItemByLocation(s.location);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->FNumCourts, s.courts);
        EXPECT_EQ(c->FUpdated, s.updated);
        EXPECT_EQ(c->FTournamentTime, Slot);
        // One record is listed both in its slot and in its location, so either side can reach it.
        EXPECT_TRUE(s.location->FLocationCapacityList->Contains(c));
        EXPECT_EQ(Slot->FLocationCapacityList->Count(), s.records);
    }
    EXPECT_EQ(T->LocationCapacities->Count(), 2);
    // Setting a capacity for no location is ignored and makes no record, unlike
    // FindLocationCapacity(nullptr), which does make one.
    Slot->SetLocationCapacity(nullptr, 9);
    EXPECT_EQ(Slot->FLocationCapacityList->Count(), 2);
}

TEST_F(SlotCapacityTest, TheCapacityOfNoLocationIsTheSumOverTheSlot)
{
    Slot->SetLocationCapacity(North, 3);
    Slot->SetLocationCapacity(South, 4);
    EXPECT_EQ(Slot->GetLocationCapacity(North), 3);
    // 3 for North plus 4 for South.
    EXPECT_EQ(Slot->GetLocationCapacity(nullptr), 7);
    // The other slot has no record for North, which reads as 0 courts.
    EXPECT_EQ(Day->FTournamentTimes->GetItem(1)->GetLocationCapacity(North), 0);
}

TEST_F(SlotCapacityTest, ADayIsFoundByItsCalendarDate)
{
    // A second day on the same date but at 18:00. The look-up at 14:30 ignores both times of day
    // and returns the day that comes first in the list.
    TTournamentDay* same = T->TournamentDays->Add();
    same->FDate = EncodeDate(2026, 5, 1) + EncodeTime(18, 0, 0, 0);
    EXPECT_EQ(T->TournamentDays->ItemByDate(EncodeDate(2026, 5, 1) + EncodeTime(14, 30, 0, 0)), Day);
    EXPECT_EQ(T->TournamentDays->ItemByDate(EncodeDate(2026, 5, 2)), nullptr);
}

TEST_F(SlotCapacityTest, ASlotWithoutATimeOffersNoCourts)
{
    TTournamenttime* timed = Day->FTournamentTimes->GetItem(1);
    timed->FTime = EncodeTime(10, 0, 0, 0);
    // Both slots get the same counters, so every difference below comes from the missing time
    // alone.
    for (TTournamenttime* slot : {Slot, timed}) {
        slot->FPlanCourtsAvailable = 4;
        slot->FTotalCourtsAvailable = 6;
        slot->FPlanCourtsUsed = 3;
        slot->FTotalCourtsUsed = 5;
    }
    EXPECT_EQ(Slot->PlanCourtsAvailable(), 0);
    EXPECT_EQ(Slot->TotalCourtsAvailable(), 0);
    // Only the available courts drop to 0 without a time; the used ones are still subtracted: 0 -
    // 3 and 0 - 5. The result may therefore be negative.
    EXPECT_EQ(Slot->PlanCourtsFree(), -3);
    EXPECT_EQ(Slot->TotalCourtsFree(), -5);
    EXPECT_EQ(timed->PlanCourtsFree(), 1);
    EXPECT_EQ(timed->TotalCourtsFree(), 1);
    // The day sums the plan counters, not the totals: -3 + 1 = -2 free here, and 3 + 3 = 6 used
    // below.
    EXPECT_EQ(Day->FreeCourts(), -2);
    EXPECT_EQ(Day->UsedCourts(), 6);

    Slot->SetLocationCapacity(North, 3);
    timed->SetLocationCapacity(North, 4);
    // The 3 courts of the untimed slot are left out, so only the 4 of the timed one count.
    EXPECT_EQ(North->FLocationCapacityList->TotalCapacity(), 4);
    TLocationCapacity* untimed = Slot->FindLocationCapacity(North);
    untimed->FPlanCourtsAvailable = 3;
    untimed->FPlanCourtsUsed = 1;
    // The same rule holds for a single record: its 3 available courts count as 0, leaving 0 - 1.
    EXPECT_EQ(untimed->PlanCourtsFree(), -1);
}

TEST_F(SlotCapacityTest, ResettingGivesEveryCapacityItsCourtsAgain)
{
    Slot->FTime = EncodeTime(9, 0, 0, 0);
    Slot->SetLocationCapacity(North, 3);
    TLocationCapacity* north = Slot->FindLocationCapacity(North);
    TCourt* court = T->Courts->Add();
    // Leftovers of an earlier planning run, in the record and in the slot, that the reset has to
    // clear.
    north->FUsedCourts->Add(court);
    north->FPlanCourtsUsed = 2;
    north->FPlanCourtsAvailable = 1;
    Slot->FPlanCourtsAvailable = 7;
    Slot->FPlanCourtsUsed = 4;
    Slot->ResetPlanCourts();
    EXPECT_EQ(Slot->FPlanCourtsAvailable, 0);
    EXPECT_EQ(Slot->FPlanCourtsUsed, 0);
    // The record gets its 3 courts back from FNumCourts, while the slot's own available counter
    // goes to 0 and is not refilled with the sum.
    EXPECT_EQ(north->FPlanCourtsAvailable, 3);
    EXPECT_EQ(north->FPlanCourtsUsed, 0);
    EXPECT_TRUE(north->FUsedCourts->IsEmpty());
    EXPECT_EQ(Slot->LocationPlanCourtsFree(North), 3);
}

TEST_F(SlotCapacityTest, MatchesWithoutALocationShareOneCapacityPerSlot)
{
    Slot->FTime = EncodeTime(9, 0, 0, 0);
    EXPECT_EQ(Slot->LocationPlanCourtsFree(South), 0);
    EXPECT_EQ(Slot->FLocationCapacityList->Count(), 1) << "the location's capacity is made on first use";
    TLocationCapacity* none = Slot->FindLocationCapacity(nullptr);
    none->FPlanCourtsUsed = 2;
    // The record for no location has no courts, so each court used goes below zero: 0 - 2.
    EXPECT_EQ(Slot->LocationPlanCourtsFree(nullptr), -2);
    EXPECT_EQ(Slot->FindLocationCapacity(nullptr), none);
    // One record for South and one for no location; asking again for either made no further one.
    EXPECT_EQ(T->LocationCapacities->Count(), 2);
    EXPECT_EQ(Slot->GetLocationCapacity(nullptr), 0) << "the capacity of no location counts nowhere";
}

} // namespace
