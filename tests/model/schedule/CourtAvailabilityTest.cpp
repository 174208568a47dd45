// The tournament's time grid: the cells a time lies in or near, the slot of a time, the matches of a
// day, slot, event or location, the playing dates; and the courts each slot offers and the scheduled
// matches take, in each court availability mode.
#include "platform/system/Services.h"
#include "tests/model/ModelFixture.h"

#include <QPoint>
#include <vector>

namespace {

TDateTime GridTime(int day, int hour, int minute = 0, int second = 0)
{
    return EncodeDate(2026, 5, day) + EncodeTime(hour, minute, second, 0);
}

// Three days (1 to 3 May) with twelve hourly slots from 09:00 to 20:00.
class TimeGridTest : public ModelTest {
protected:
    // Slot j starts at hour 9 + j, so slot 1 is 10:00 and slot 11 is 20:00. The expected cells
    // below can be worked out from this.
    void SetUp() override
    {
        ModelTest::SetUp();
        T->TournamentDays->SetNrOfTimesPerDay(12);
        for (int d = 1; d <= 3; ++d) {
            TTournamentDay* day = T->TournamentDays->Add();
            day->FDate = EncodeDate(2026, 5, d);
            for (int j = 0; j < 12; ++j)
                day->FTournamentTimes->GetItem(j)->FTime = EncodeTime(9 + j, 0, 0, 0);
        }
    }
    TTournamentDay* Day(int index) const { return T->TournamentDays->GetItem(index); }
    TTournamenttime* Slot(int day, int index) const { return Day(day)->FTournamentTimes->GetItem(index); }
};

struct GridCase {
    const char* what;
    TDateTime value;
    // x is the slot's place in the day and y the place of the day, both from 0. {-1, -1} stands
    // for no cell.
    QPoint cell;
};

TEST_F(TimeGridTest, NotBeforeTakesTheLastSlotThatHasBegun)
{
    // At 10:30 the last slot begun is 10:00, slot 1. At 07:00 none has begun that day, so the
    // search falls back to the last slot of the day before, {11, 0}. On the first day there is
    // nothing to fall back to.
    const GridCase cases[] = {
        {"nothing", 0, {-1, -1}},
        {"a date that is no day", GridTime(9, 12), {-1, -1}},
        {"before the first slot of the second day", GridTime(2, 7), {11, 0}},
        {"before the first slot of the first day", GridTime(1, 7), {-1, -1}},
        {"exactly a slot", GridTime(2, 10), {1, 1}},
        {"between two slots", GridTime(2, 10, 30), {1, 1}},
        {"after the last slot", GridTime(3, 23), {11, 2}},
    };
    for (const GridCase& c : cases)
        EXPECT_EQ(T->DateTimeToNotBeforeXY(c.value), c.cell) << c.what;
}

TEST_F(TimeGridTest, NotAfterTakesTheNextSlotByHoursAndMinutes)
{
    // The mirror image of the search above: past 20:00 it goes on to the first slot of the next
    // day, {0, 2}, and after the last day it finds nothing. Seconds are dropped before comparing,
    // so 10:00:30 still fits the 10:00 slot, while 10:01 moves on to 11:00.
    const GridCase cases[] = {
        {"nothing", 0, {-1, -1}},
        {"a date that is no day", GridTime(9, 12), {-1, -1}},
        {"after the last slot of the second of three days", GridTime(2, 21), {0, 2}},
        {"after the last slot of the last day", GridTime(3, 21), {-1, -1}},
        {"before the first slot", GridTime(1, 8), {0, 0}},
        {"seconds past a slot's minute still fall into it", GridTime(1, 10, 0, 30), {1, 0}},
        {"between two slots", GridTime(1, 10, 1), {2, 0}},
    };
    for (const GridCase& c : cases)
        EXPECT_EQ(T->DateTimeToNotAfterXY(c.value), c.cell) << c.what;
}

TEST_F(TimeGridTest, SlotsWithoutATimeAreNeverTheCell)
{
    // The last two slots of the second day are not in use.
    Slot(1, 10)->FTime = 0;
    // An unused slot has the time 0, which is less than any time of day in use. A plain comparison
    // would take it for a slot that has long begun, so both searches must pass over it.
    Slot(1, 11)->FTime = 0;
    // Without slots 10 and 11 the day ends with slot 9 at 18:00. Looking back from 22:00 therefore
    // gives 9, and looking ahead from 19:00 gives the first slot of the third day.
    EXPECT_EQ(T->DateTimeToNotBeforeXY(GridTime(2, 22)), QPoint(9, 1));
    EXPECT_EQ(T->DateTimeToNotAfterXY(GridTime(2, 19)), QPoint(0, 2));
}

TEST_F(TimeGridTest, TheSlotOfATimeMatchesToTheMillisecond)
{
    EXPECT_EQ(T->DateTimeToTournamentTime(GridTime(2, 10)), Slot(1, 1));
    // One second off is no match, unlike the search for the next slot, which ignores seconds. A
    // time taken from elsewhere must equal the slot's time to be found.
    EXPECT_EQ(T->DateTimeToTournamentTime(GridTime(2, 10, 0, 1)), nullptr);
    EXPECT_EQ(T->DateTimeToTournamentTime(EncodeDate(2026, 5, 2)), nullptr) << "no slot at 00:00";
    EXPECT_EQ(T->DateTimeToTournamentTime(GridTime(9, 10)), nullptr);
    EXPECT_EQ(T->DateTimeToTournamentTime(0), nullptr);
}

TEST_F(TimeGridTest, PlayingDatesAndTodayFromTheClock)
{
    EXPECT_EQ(T->PlayingDates(), Day(0)->AsString() + " - " + Day(2)->AsString());
    struct Case {
        QDateTime now;
        bool playing;
        int daysPast;
    };
    // Whole calendar days count and not the hours of the slots: one minute past midnight on 1 May
    // is already playing, although the first slot is at 09:00. The days past are counted from 3
    // May and stay 0 before and during the tournament.
    const Case cases[] = {
        {QDateTime(QDate(2026, 4, 30), QTime(23, 59)), false, 0},
        {QDateTime(QDate(2026, 5, 1), QTime(0, 1)), true, 0},
        {QDateTime(QDate(2026, 5, 3), QTime(22, 0)), true, 0},
        {QDateTime(QDate(2026, 5, 4), QTime(8, 0)), false, 1},
        {QDateTime(QDate(2026, 5, 5), QTime(6, 0)), false, 2},
    };
    for (const Case& c : cases) {
        // The fixed clock lasts for one pass of the loop, so each row sees only its own moment.
        ScopedClock clock(c.now);
        EXPECT_EQ(T->IsPlaying(), c.playing) << c.now.toString().toStdString();
        EXPECT_EQ(T->DaysPastLastDay(), c.daysPast) << c.now.toString().toStdString();
    }

    // The days are removed from the back, so the indexes of those still to be removed do not
    // shift.
    T->TournamentDays->Remove(Day(2));
    T->TournamentDays->Remove(Day(1));
    EXPECT_EQ(T->PlayingDates(), Day(0)->AsString());
    EXPECT_FALSE(T->PlayingDates().contains(" - "));
    T->TournamentDays->Remove(Day(0));
    // The same date counted as playing above. With no days left it does not, and the days past
    // must be 0 without a last day to count from.
    ScopedClock clock(QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
    EXPECT_EQ(T->PlayingDates(), "");
    EXPECT_FALSE(T->IsPlaying());
    EXPECT_EQ(T->DaysPastLastDay(), 0);
}

// The four-line draw of the fixture at the location "Centre" with two courts; two days with slots at
// 09:00, 10:00, 11:00 and 12:00.
class SlotCourtsTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // The graph comes first: the loop below sets the times of its days, and the planning list
        // takes one of its courts.
        BuildGraph();
        for (TTournamentDay* day : *T->TournamentDays)
            for (int j = 0; j < 4; ++j)
                day->FTournamentTimes->GetItem(j)->FTime = EncodeTime(9 + j, 0, 0, 0);
        // Only court 1 is in the planning list. This difference lets the tests tell the total
        // counts of a slot, which cover both courts, from its planning counts.
        PlanCourts.Add(Court1);
    }

    TTournamenttime* Slot(int day, int index) const
    {
        return T->TournamentDays->GetItem(day)->FTournamentTimes->GetItem(index);
    }
    std::vector<TTournamenttime*> AllSlots() const
    {
        std::vector<TTournamenttime*> all;
        for (TTournamentDay* day : *T->TournamentDays)
            for (TTournamenttime* slot : *day->FTournamentTimes)
                all.push_back(slot);
        return all;
    }
    // A plain vector makes the comparison cover order and repeats, since a court may stand in a
    // list of used courts more than once.
    static std::vector<TCourt*> Courts(const TCourtList& list) { return {list.begin(), list.end()}; }

    TCourtList PlanCourts;
};

TEST_F(SlotCourtsTest, UnlimitedModeOffersEverySlotWithoutEnteringIt)
{
    TLocation* north = T->Locations->Add();
    Slot(0, 0)->SetLocationCapacity(Location, 3);
    T->FCourtAvailability = caUnlimited;
    T->CalculateCourtAvailability(&PlanCourts, nullptr);
    // Each slot is checked, and for both locations, although only one slot and one location had a
    // capacity entered. The calculation has to supply the missing capacity entries itself.
    for (TTournamenttime* slot : AllSlots()) {
        EXPECT_EQ(slot->TotalCourtsAvailable(), 999999);
        EXPECT_EQ(slot->PlanCourtsAvailable(), 999999);
        for (TLocation* location : {Location, north}) {
            TLocationCapacity* capacity = slot->FLocationCapacityList->ItemByLocation(location);
            ASSERT_TRUE(capacity);
            EXPECT_EQ(capacity->PlanCourtsAvailable(), 999999);
        }
    }
    EXPECT_EQ(Slot(0, 0)->GetLocationCapacity(Location), 3) << "the entered capacity stays for the file";
}

TEST_F(SlotCourtsTest, LocationModeTakesTheEnteredCapacities)
{
    TLocation* north = T->Locations->Add();
    Slot(0, 1)->SetLocationCapacity(Location, 2);
    Slot(0, 1)->SetLocationCapacity(north, 3);
    T->FCourtAvailability = caByLocationCapacity;
    T->CalculateCourtAvailability(&PlanCourts, nullptr);
    // The capacities add up, 2 + 3 = 5. The planning list holds a single court, but in this mode
    // it does not limit the planning count.
    EXPECT_EQ(Slot(0, 1)->TotalCourtsAvailable(), 5);
    EXPECT_EQ(Slot(0, 1)->PlanCourtsAvailable(), 5);
    // A slot for which nothing was entered offers no courts; there is no fallback to the number of
    // courts that exist.
    EXPECT_EQ(Slot(0, 0)->TotalCourtsAvailable(), 0);
    // Given a location, the calculation counts that location alone, so the 2 entered for the other
    // one drop out and 3 remain.
    T->CalculateCourtAvailability(&PlanCourts, north);
    EXPECT_EQ(Slot(0, 1)->TotalCourtsAvailable(), 3);
    EXPECT_EQ(Slot(0, 1)->FLocationCapacityList->ItemByLocation(north)->PlanCourtsAvailable(), 3);
}

TEST_F(SlotCourtsTest, CourtModeCountsTheFreeCourtsAgainOnEveryPass)
{
    // Court 1 is not available from 10:00 to 11:00 on the second day.
    TAvailability* away = T->Availabilities->Add();
    away->FObjectType = 3;
    away->FDate = Day2->FDate;
    // Quarter-hours 40 to 43 are 10:00 to 11:00, which is slot 1 of the day. The test converts
    // nothing itself, so the calculation has to turn this record into blocked slots.
    for (int q = 40; q < 44; ++q)
        away->AvailabilityBits.Set(q);
    Court1->FAvailability->Add(away);
    Slot(0, 0)->SetLocationCapacity(Location, 5);  // entered for the mode by location
    T->FCourtAvailability = caByCourtAvailability;

    // The second pass must give the same figures. If the counts were added to those of the first
    // pass, a slot would offer 4 courts.
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        T->CalculateCourtAvailability(&PlanCourts, nullptr);
        for (int d = 0; d < 2; ++d)
            for (int x = 0; x < 4; ++x) {
                const bool blocked = d == 1 && x == 1;
                TTournamenttime* slot = Slot(d, x);
                EXPECT_EQ(slot->TotalCourtsAvailable(), blocked ? 1 : 2) << d << " " << x;
                // Only court 1 is planned on, so blocking it leaves 0 here, while the total falls
                // from 2 to 1.
                EXPECT_EQ(slot->PlanCourtsAvailable(), blocked ? 0 : 1) << d << " " << x;
                TLocationCapacity* capacity = slot->FLocationCapacityList->ItemByLocation(Location);
                ASSERT_TRUE(capacity);
                // The planning count of a location covers both its courts, including court 2,
                // which is not in the planning list. It therefore follows the slot's total and not
                // the slot's planning count.
                EXPECT_EQ(capacity->PlanCourtsAvailable(), blocked ? 1 : 2) << d << " " << x;
                EXPECT_EQ(slot->FLocationCapacityList->Count(), 1);
            }
        // The counted courts must not overwrite the entered capacity: 5 remains although 2 were
        // counted, and a slot without an entry still reads 0.
        EXPECT_EQ(Slot(0, 0)->GetLocationCapacity(Location), 5);
        EXPECT_EQ(Slot(0, 1)->GetLocationCapacity(Location), 0);
    }
}

TEST_F(SlotCourtsTest, MatchesWithoutACourtTakeTheLocationsCourtsInTurn)
{
    T->FCourtAvailability = caByCourtAvailability;
    // Three matches share one time and have a location but no court. With two courts the third
    // starts again at the first, so court 1 appears twice.
    for (TMatch* m : {Semi1, Semi2, Final}) {
        m->SetLocation(Location);
        m->FPlayTime = Day1->FDate + EncodeTime(10, 0, 0, 0);
    }
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        T->CalculateCourtAvailability(&PlanCourts, nullptr);
        TTournamenttime* slot = Slot(0, 1);
        EXPECT_EQ(Courts(*slot->FUsedCourts), (std::vector<TCourt*>{Court1, Court2, Court1}));
        EXPECT_EQ(slot->FTotalCourtsUsed, 3);
        // The two uses of court 1 count and the one of court 2 does not.
        EXPECT_EQ(slot->FPlanCourtsUsed, 2) << "court 1 is planned on, court 2 is not";
        // Two courts less three uses gives -1. The free count is not held at 0, so a negative
        // value means that the slot is overbooked.
        EXPECT_EQ(slot->TotalCourtsFree(), -1);
        TLocationCapacity* capacity = slot->FLocationCapacityList->ItemByLocation(Location);
        EXPECT_EQ(Courts(*capacity->FUsedCourts), (std::vector<TCourt*>{Court1, Court2, Court1}));
        // All three uses count for the location, whether or not the court is in the planning list.
        EXPECT_EQ(capacity->FPlanCourtsUsed, 3);
        EXPECT_EQ(Slot(0, 0)->FTotalCourtsUsed, 0);
    }
}

TEST_F(SlotCourtsTest, CourtsOfTheirOwnGoFirstAndFinishedOrOffGridMatchesDoNotCount)
{
    T->FCourtAvailability = caByCourtAvailability;
    const TDateTime ten = Day1->FDate + EncodeTime(10, 0, 0, 0);
    // The final has nowhere to go; the semi-final after it in the list holds court 1.
    Final->FPlayTime = ten;
    Semi2->FPlayTime = ten;
    // Matches with a court are placed before those without. Court 1 goes to this match, and the
    // final then takes court 2; handled in list order, the final would have taken court 1 first.
    Semi2->SetCourt(Court1);
    // Decided, or at a time that is no slot: not counted.
    Semi1->FPlayTime = ten;
    Semi1->SetCourt(Court2);
    Semi1->FWinner = wnSide1;
    // 10:30 lies between the slots at 10:00 and 11:00. Since a match counts only at the exact time
    // of a slot, court 2 is not taken by this one.
    TMatch* late = MatchInNewEvent("Women's Singles", AddPlayer("Fox", 2), Day1->FDate + EncodeTime(10, 30, 0, 0));
    late->SetCourt(Court2);
    T->CalculateCourtAvailability(&PlanCourts, nullptr);
    TTournamenttime* slot = Slot(0, 1);
    EXPECT_EQ(Courts(*slot->FUsedCourts), (std::vector<TCourt*>{Court1, Court2}));
    // Of four matches with a time only the final and the second semi-final count.
    EXPECT_EQ(slot->FTotalCourtsUsed, 2);
    EXPECT_EQ(slot->FPlanCourtsUsed, 1);
}

TEST_F(SlotCourtsTest, TheDrawsCourtHoldsItsMatches)
{
    T->FCourtAvailability = caByLocationCapacity;
    // The semi-final has no court of its own, so the court set on its draw is used for it.
    Draw->FCourt = Court2;
    Semi1->FPlayTime = Day2->FDate + EncodeTime(9, 0, 0, 0);
    T->CalculateCourtAvailability(&PlanCourts, nullptr);
    EXPECT_EQ(Courts(*Slot(1, 0)->FUsedCourts), std::vector<TCourt*>{Court2});
    // Court 2 is not in the planning list, so the slot's planning use is 0, while the use at the
    // court's location is 1.
    EXPECT_EQ(Slot(1, 0)->FPlanCourtsUsed, 0);
    EXPECT_EQ(Slot(1, 0)->FLocationCapacityList->ItemByLocation(Location)->FPlanCourtsUsed, 1);
}

TEST_F(SlotCourtsTest, WithoutAnyCourtAMatchStillTakesAPlace)
{
    T->FCourtAvailability = caUnlimited;
    // The courts are detached from their location before they are removed, so the location's own
    // list does not keep them.
    Court1->SetLocation(nullptr);
    Court2->SetLocation(nullptr);
    T->Courts->Remove(Court1);
    T->Courts->Remove(Court2);
    Semi1->FPlayTime = Day1->FDate + EncodeTime(9, 0, 0, 0);
    // The planning list still names court 1, which has just left the tournament, so it is emptied
    // before the calculation uses it.
    PlanCourts.Clear();
    T->CalculateCourtAvailability(&PlanCourts, nullptr);
    EXPECT_EQ(Slot(0, 0)->FTotalCourtsUsed, 1);
    EXPECT_EQ(Slot(0, 0)->FPlanCourtsUsed, 1);
    // The match is counted but there is no court to enter, so the used count can be greater than
    // the length of this list.
    EXPECT_TRUE(Slot(0, 0)->FUsedCourts->IsEmpty());
}

// The matches of the fixture's draw, classified: semi-final 1 scheduled on court 1 at 10:00 on the
// first day, semi-final 2 won on court 2 at the same time, the final not scheduled; a match of
// another event won without a date.
class MatchesOfTheGridTest : public SlotCourtsTest {
protected:
    void SetUp() override
    {
        SlotCourtsTest::SetUp();
        Ten = Day1->FDate + EncodeTime(10, 0, 0, 0);
        Semi1->FPlayTime = Ten;
        Semi1->SetCourt(Court1);
        Semi2->FPlayTime = Ten;
        Semi2->SetCourt(Court2);
        Semi2->FWinner = wnSide1;
        Semi2->SetEntry(EntryList[2]);
        Other = MatchInNewEvent("Women's Singles", AddPlayer("Fox", 2), 0);
        Other->FWinner = wnSide1;
        // Classification comes last, once the times, courts, entry and winners it is to reflect
        // have been set.
        T->ClassifyAllMatches();
    }
    static std::vector<TMatch*> Of(const TMatchList& list) { return {list.begin(), list.end()}; }

    TDateTime Ten = 0;
    TMatch* Other = nullptr;
};

TEST_F(MatchesOfTheGridTest, ListsOfADayASlotAnEventALocation)
{
    TMatchList list;
    // One list serves all the calls. Each call replaces its contents, which the empty result for
    // the second day shows.
    T->GetMatchesPerDay(Day1, &list);
    // The semi-final already won is listed beside the one still to be played; the day's list goes
    // by the time and not by the result.
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.Contains(Semi1) && list.Contains(Semi2));
    T->GetMatchesPerDay(Day2, &list);
    EXPECT_TRUE(list.IsEmpty());

    T->GetMatchesPerTime(Slot(0, 1), &list);
    EXPECT_EQ(list.Count(), 2);
    T->GetMatchesPerTime(Slot(0, 0), &list);
    EXPECT_TRUE(list.IsEmpty());

    T->GetMatchesPerEvent(Event, &list);
    EXPECT_EQ(Of(list).size(), 3u);
    EXPECT_FALSE(list.Contains(Other));

    T->GetMatchesPerLocation(Location, &list);
    // The semi-finals are found through their courts, as no location was set on the matches. The
    // final has neither and is left out.
    EXPECT_EQ(list.Count(), 2);
    T->GetMatchesPerLocation(T->Locations->Add(), &list);
    EXPECT_TRUE(list.IsEmpty());

    T->GetNotScheduleMatches(&list);
    // Having no time is what counts here: the match of the other event is already won but is
    // listed with the final.
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.Contains(Final) && list.Contains(Other));
}

TEST_F(MatchesOfTheGridTest, NothingToListGivesAnEmptyList)
{
    TMatchList list;
    // The list starts with a match in it, so a call that returned early on null without clearing
    // would be noticed. The same is done before each of the other calls.
    list.Add(Final);
    T->GetMatchesPerDay(nullptr, &list);
    EXPECT_TRUE(list.IsEmpty());
    list.Add(Final);
    T->GetMatchesPerTime(nullptr, &list);
    EXPECT_TRUE(list.IsEmpty());
    list.Add(Final);
    T->GetMatchesPerEvent(nullptr, &list);
    EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
