// Tournament days and their time slots: orders, look-ups, texts, the check before deleting a day, and
// where a date-time lies in the grid of days and slots.
#include "foundation/Helpers.h"
#include "tests/model/ModelFixture.h"

#include <QPoint>

namespace {

// Two days (1 and 2 May) with slots at 09:00 and 10:00.
class TournamentDaysTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        AddTwoDaysAtNineAndTen();
        // The display styles are globals, so they are kept here and put back in TearDown;
        // otherwise the next tests in the process would run with the styles set below.
        SavedDateStyle = DateDisplayStyle;
        SavedTimeStyle = TimeDisplayStyle;
        // Styles 3 and 1 give the "02 May 2026" and "09:00" that the test of the texts expects.
        DateDisplayStyle = 3;
        TimeDisplayStyle = 1;
    }
    void TearDown() override
    {
        DateDisplayStyle = SavedDateStyle;
        TimeDisplayStyle = SavedTimeStyle;
    }

    TTournamentDay* Day(int index) const { return T->TournamentDays->GetItem(index); }
    TTournamenttime* Slot(int day, int index) const { return Day(day)->FTournamentTimes->GetItem(index); }
    // A TDateTime counts days, with the time of day as a fraction, so date and time can be added:
    // 09:00 adds 0.375. The day is one of May 2026.
    static TDateTime At(int day, int hour, int minute = 0, int second = 0)
    {
        return EncodeDate(2026, 5, day) + EncodeTime(hour, minute, second, 0);
    }

    // Keeps month names and separators independent of the machine's locale while a test runs.
    ScopedFormatSettings Settings{TFormatSettings::Invariant()};
    uint8_t SavedDateStyle = 0;
    uint8_t SavedTimeStyle = 0;
};

TEST_F(TournamentDaysTest, ADateTimeMapsToItsDayAndSlot)
{
    // In cell, x is the slot and y the day, each -1 when not found. A known day with an unknown
    // time still gives its row, as 2 May 09:30 gives {-1, 1}. Slot times must match to the second.
    struct Case {
        const char* what;
        TDateTime value;
        QPoint cell;
    };
    const Case cases[] = {
        {"nothing", 0, {-1, -1}},
        {"a slot of the first day", At(1, 9), {0, 0}},
        {"a slot of the second day", At(2, 10), {1, 1}},
        {"a date without a time", EncodeDate(2026, 5, 2), {-1, 1}},
        {"a time between slots", At(2, 9, 30), {-1, 1}},
        {"a second past a slot", At(1, 9, 0, 1), {-1, 0}},
        {"a date that is no day", At(3, 9), {-1, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(T->DateTimeToXY(c.value), c.cell) << c.what;
}

TEST_F(TournamentDaysTest, SlotsWithoutATimeSortLast)
{
    // Raising the number also gives the days already there a third slot, which GetItem(2) needs.
    T->TournamentDays->SetNrOfTimesPerDay(3);
    TTournamentTimes& times = *Day(0)->FTournamentTimes;
    TTournamenttime* ten = times.GetItem(0);
    TTournamenttime* none = times.GetItem(1);
    TTournamenttime* nine = times.GetItem(2);
    ten->FTime = EncodeTime(10, 0, 0, 0);
    // 0 stands for no time. As a plain number it would sort first, so Sort has to treat it apart.
    // Midnight is 0 as well and cannot be told from it.
    none->FTime = 0;
    nine->FTime = EncodeTime(9, 0, 0, 0);
    times.Sort();
    EXPECT_EQ(times.GetItem(0), nine);
    EXPECT_EQ(times.GetItem(1), ten);
    EXPECT_EQ(times.GetItem(2), none);
    // Index follows the sorted place, not the place the slot was made in.
    EXPECT_EQ(none->Index(), 2);
}

TEST_F(TournamentDaysTest, DaysSortByCalendarDateAndKnowTheirPlace)
{
    TTournamentDay* first = Day(0);
    TTournamentDay* second = Day(1);
    // The first day is eight hours later than the second on the same date. Comparing whole values
    // would swap them; comparing dates alone leaves a tie, which the sort must not reorder.
    first->FDate = EncodeDate(2026, 5, 3) + EncodeTime(8, 0, 0, 0);
    second->FDate = EncodeDate(2026, 5, 3);
    T->TournamentDays->Sort();
    EXPECT_EQ(Day(0), first) << "equal dates keep their order, whatever their times";
    first->FDate = EncodeDate(2026, 5, 4);
    T->TournamentDays->Sort();
    EXPECT_EQ(Day(0), second);
    EXPECT_EQ(T->TournamentDays->IndexOf(first), 1);
    EXPECT_EQ(T->TournamentDays->IndexOf(nullptr), -1);
    // A second list of the same tournament: a day in it is still not found in the tournament's own
    // list.
    TTournamentDays others(T.get());
    EXPECT_EQ(T->TournamentDays->IndexOf(others.Add()), -1);
}

TEST_F(TournamentDaysTest, ASlotIsFoundByIDAmongAllDays)
{
    // The IDs sit in different days, so the search has to go on past the first day.
    Slot(0, 1)->FID = 11;
    Slot(1, 0)->FID = 21;
    EXPECT_EQ(T->TournamentDays->TimeByID(21), Slot(1, 0));
    EXPECT_EQ(T->TournamentDays->TimeByID(11), Slot(0, 1));
    EXPECT_EQ(T->TournamentDays->TimeByID(0), nullptr);
    EXPECT_EQ(T->TournamentDays->TimeByID(99), nullptr);
}

TEST_F(TournamentDaysTest, ADayWithMatchesCannotBeDeleted)
{
    TMatch* match = T->Matches->Add();
    EXPECT_TRUE(Day(0)->CanDelete()) << "an unscheduled match is on no day";
    // 2 May is the day at index 1, so the day at index 0 stays free to delete.
    match->FPlayTime = At(2, 14, 30);
    EXPECT_TRUE(Day(0)->CanDelete());
    EXPECT_FALSE(Day(1)->CanDelete()) << "any time of the day counts, slot or not";
}

TEST_F(TournamentDaysTest, TextsFollowTheDisplayStyles)
{
    EXPECT_EQ(Day(1)->AsString(), QStringLiteral("02 May 2026"));
    EXPECT_EQ(Slot(0, 0)->AsString(), QStringLiteral("09:00"));
    // Without a time the text is empty, not "00:00".
    Slot(0, 0)->FTime = 0;
    EXPECT_EQ(Slot(0, 0)->AsString(), QString());
}

TEST_F(TournamentDaysTest, ASlotsDateTimeIsItsDaysDateWithItsTime)
{
    // The day's own 18:00 must be dropped before the slot's time is added. Otherwise 18:00 + 10:00
    // would land on 3 May at 04:00.
    Day(1)->FDate = EncodeDate(2026, 5, 2) + EncodeTime(18, 0, 0, 0);
    EXPECT_DOUBLE_EQ(Slot(1, 1)->DateTime(), At(2, 10));
    Slot(1, 1)->FTime = 0;
    EXPECT_DOUBLE_EQ(Slot(1, 1)->DateTime(), EncodeDate(2026, 5, 2));
}

} // namespace
