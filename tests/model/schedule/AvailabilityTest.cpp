// The availability bitmap, its conversion to the time slots of a day (the ten-percent rule and the
// match duration), and the texts of a record and of a list of records.
#include "foundation/Helpers.h"
#include "tests/model/ModelFixture.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace {

// The index splits into a byte number and a bit number, index / 8 and index % 8, with the lowest
// bit first. Slot 9 is therefore byte 1, bit 1, which gives the value 2, and the last slot, 95, is
// byte 11, bit 7, which gives 0x80.
TEST(AvailabilityBits, SlotsAreBitsOfTwelveBytesLeastSignificantFirst)
{
    TAvailabilityBits bits;
    SetAvailabilityBit(bits, 9);
    EXPECT_EQ(bits.Bytes[1], 2);
    EXPECT_EQ(CountAvailabilityBits(bits), 1);
    EXPECT_TRUE(AvailabilityBitSet(bits, 9));
    EXPECT_FALSE(AvailabilityBitSet(bits, 8));
    SetAvailabilityBit(bits, 95);
    EXPECT_EQ(bits.Bytes[11], 0x80);
    ClearAvailabilityBit(bits, 9);
    EXPECT_EQ(bits.Bytes[1], 0);
    // Byte 1 is zero again, but slot 95 is still set, so the emptiness check has to look at the
    // whole bitmap.
    EXPECT_FALSE(AvailabilityBitsEmpty(bits));

    FillAvailabilityBits(bits);
    EXPECT_EQ(CountAvailabilityBits(bits), 96);
    ClearAvailabilityBits(bits);
    EXPECT_EQ(CountAvailabilityBits(bits), 0);
    EXPECT_TRUE(AvailabilityBitsEmpty(bits));
}

TEST(AvailabilityBits, AddingMergesBothBitmaps)
{
    TAvailabilityBits a, b;
    SetAvailabilityBit(a, 0);
    SetAvailabilityBit(a, 40);
    SetAvailabilityBit(b, 40);
    SetAvailabilityBit(b, 95);
    // Slot 40 is set in both bitmaps and counts once, so the union is 0, 40 and 95. The result
    // goes into the first argument.
    AddAvailabilityBits(a, b);
    EXPECT_EQ(CountAvailabilityBits(a), 3);
    EXPECT_TRUE(AvailabilityBitSet(a, 95));
    EXPECT_EQ(CountAvailabilityBits(b), 2) << "the other bitmap is left as it was";
}

TEST(AvailabilityBits, AnIndexOutsideTheDayRaisesAndChangesNothing)
{
    // Each operation is wrapped in the same signature, so one loop can put reading and writing
    // through the same range check.
    const std::vector<std::pair<const char*, std::function<void(TAvailabilityBits&, int)>>> operations = {
        {"set", [](TAvailabilityBits& b, int i) { SetAvailabilityBit(b, i); }},
        {"clear", [](TAvailabilityBits& b, int i) { ClearAvailabilityBit(b, i); }},
        {"read", [](TAvailabilityBits& b, int i) { (void)AvailabilityBitSet(b, i); }},
    };
    // The valid indexes are 0 to 95; -1 and 96 are the nearest values outside at either end.
    for (const auto& [name, operation] : operations)
        for (int index : {-1, 96}) {
            TAvailabilityBits bits;
            // One bit is set beforehand, so the comparison with the copy would show a bitmap that
            // was wiped as well as one that gained a stray bit.
            SetAvailabilityBit(bits, 3);
            const TAvailabilityBits before = bits;
            EXPECT_THROW(operation(bits, index), ERangeError) << name << " " << index;
            EXPECT_EQ(bits, before) << name << " " << index;
        }
}

// One day whose slots the test gives times, and one availability record on that day.
class AvailabilityConversion : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        Day = EncodeDate(2026, 6, 10);
        Record = T->Availabilities->Add();
        // The record carries a time of 08:00 while the tournament day holds the bare date. The
        // conversion must therefore pair the two by calendar date and not by the full value.
        Record->FDate = Day + EncodeTime(8, 0, 0, 0);
    }

    // The day's slots at these times ("" for a slot without a time).
    void DaySlots(std::initializer_list<const char*> times)
    {
        // The number of slots is set before the day is added, because the loop below indexes one
        // slot of the new day for each time given.
        T->TournamentDays->SetNrOfTimesPerDay(int(times.size()));
        TTournamentDay* day = T->TournamentDays->Add();
        day->FDate = Day;
        int i = 0;
        for (const char* text : times)
            day->FTournamentTimes->GetItem(i++)->FTime = At(text);
    }

    // Reads fixed positions of "hh:mm": two digits at 0 and two at 3. An empty text becomes 0, the
    // value of a slot that has no time.
    static TDateTime At(const QString& time)
    {
        if (time.isEmpty())
            return 0;
        return EncodeTime(time.left(2).toInt(), time.mid(3, 2).toInt(), 0, 0);
    }

    // Marks the quarter-hours from `from` up to, not including, `to` ("24:00" for the end of the day).
    void Mark(const QString& from, const QString& to)
    {
        // Minutes since midnight divided by 15: "10:15" is 615 / 15 = 41. "24:00" gives 96, so as
        // the excluded end it lets the loop reach quarter-hour 95.
        const auto quarter = [](const QString& t) { return (t.left(2).toInt() * 60 + t.mid(3, 2).toInt()) / 15; };
        for (int q = quarter(from); q < quarter(to); ++q)
            SetAvailabilityBit(Record->AvailabilityBits, q);
    }

    // Converts the record and returns the marked positions. AvailabilityBits is indexed by
    // quarter-hour, but ConvertedBits is indexed by the slot's place in the day, so a result of 2
    // means the third slot and not 00:30.
    std::vector<int> Converted(bool applyMatchDuration)
    {
        Record->SetConvertedBits(applyMatchDuration);
        std::vector<int> marked;
        for (int j = 0; j < 96; ++j)
            if (AvailabilityBitSet(Record->ConvertedBits, j))
                marked.push_back(j);
        return marked;
    }

    TDateTime Day = 0;
    TAvailability* Record = nullptr;
};

using Slots = std::vector<int>;

// The limit is inclusive. One quarter-hour of 6 is about 17 percent and one of 10 is exactly 10
// percent, so both mark the slot; one of 11 is about 9 percent and does not.
TEST_F(AvailabilityConversion, ASlotIsMarkedWhenATenthOfItsQuarterHoursIs)
{
    struct Case {
        const char* next;  // start of the slot after the 09:00 slot
        Slots expected;
    };
    // One marked quarter-hour (10:00) in a slot of 6, 10 and 11 quarter-hours.
    const Case cases[] = {{"10:30", {0}}, {"11:30", {0}}, {"11:45", {}}};
    for (const Case& c : cases) {
        // Emptying the tournament also drops the day and the record of the previous row, so both
        // are made again before anything is marked.
        T->Clear();
        Record = T->Availabilities->Add();
        Record->FDate = Day;
        DaySlots({"09:00", c.next});
        Mark("10:00", "10:15");
        EXPECT_EQ(Converted(false), c.expected) << c.next;
    }
}

TEST_F(AvailabilityConversion, SlotTimesRoundToTheNearestQuarterHour)
{
    // Only 10:00-10:15 is marked: a slot from 10:07 starts in it, one from 10:08 in the next one,
    // which leaves 10:00 to the slot before.
    struct Case {
        const char* start;
        Slots expected;
    };
    // In quarter-hours 10:07 is 40.47, rounded to 40, and 10:08 is 40.53, rounded to 41. In the
    // first row slot 1 covers 40 to 43 and owns the marked quarter-hour 40; in the second row slot
    // 0 covers 36 to 40 and owns it.
    const Case cases[] = {{"10:07", {1}}, {"10:08", {0}}};
    for (const Case& c : cases) {
        T->Clear();
        Record = T->Availabilities->Add();
        Record->FDate = Day;
        // The third time gives the middle slot an end: 11:07 rounds down to 11:00, quarter-hour
        // 44.
        DaySlots({"09:00", c.start, "11:07"});
        Mark("10:00", "10:15");
        EXPECT_EQ(Converted(false), c.expected) << c.start;
    }
}

TEST_F(AvailabilityConversion, TheMatchDurationMarksTheSlotsAMatchWouldRunInto)
{
    DaySlots({"09:00", "10:00", "11:00", "12:00"});
    Mark("12:00", "14:00");
    struct Case {
        bool apply;
        int duration;
        Slots expected;
    };
    // From 10:00 a match of 120 minutes ends exactly when the marked period begins, which is allowed.
    const Case cases[] = {{false, 90, {3}}, {true, 90, {2, 3}}, {true, 120, {2, 3}}, {true, 121, {1, 2, 3}}};
    for (const Case& c : cases) {
        T->FScheduleMatchDuration = c.duration;
        EXPECT_EQ(Converted(c.apply), c.expected) << c.apply << " " << c.duration;
    }
}

// The last slot has no successor to end it, so it gets a length of one hour, cut off at 23:59.
// From 23:30 that leaves only quarter-hour 94.
TEST_F(AvailabilityConversion, TheLastSlotRunsAnHourOrToTheEndOfTheDay)
{
    DaySlots({"23:00", "23:30"});
    Mark("23:30", "23:45");
    EXPECT_EQ(Converted(false), (Slots{1})) << "23:30 to 23:59 covers quarter-hour 94";
    // Without this, quarter-hour 94 would stay marked and slot 1 would be found again.
    ClearAvailabilityBits(Record->AvailabilityBits);
    Mark("23:45", "24:00");
    EXPECT_EQ(Converted(false), Slots{}) << "quarter-hour 95 belongs to no slot";

    T->Clear();
    Record = T->Availabilities->Add();
    Record->FDate = Day;
    DaySlots({"20:00"});
    // 20:45 is quarter-hour 83, the last of the four (80 to 83) that make up the hour from 20:00.
    Mark("20:45", "21:00");
    EXPECT_EQ(Converted(false), (Slots{0})) << "20:00 runs to 21:00";
}

TEST_F(AvailabilityConversion, ASlotWithoutATimeIsNeverMarked)
{
    // The middle slot has the time 0. Its place is kept in the numbering, so the slot at 10:00 is
    // still number 2, and it stays unmarked even though the whole day is marked and the match
    // duration applies.
    DaySlots({"09:00", "", "10:00"});
    FillAvailabilityBits(Record->AvailabilityBits);
    EXPECT_EQ(Converted(true), (Slots{0, 2}));
}

TEST_F(AvailabilityConversion, ADateThatIsNoTournamentDayIsAvailableThroughout)
{
    DaySlots({"09:00", "10:00"});
    FillAvailabilityBits(Record->AvailabilityBits);
    // A first conversion that marks both slots is needed, since otherwise the empty result below
    // could simply be the initial state.
    EXPECT_EQ(Converted(false), (Slots{0, 1}));
    // 11 June has no tournament day, so there are no slots to mark, although all 96 quarter-hours
    // of the record are still set.
    Record->FDate = Day + 1;
    EXPECT_EQ(Converted(false), Slots{}) << "the bits of an earlier conversion are cleared";
}

// Texts in the "hh:nn" time style and dd/mm/yyyy dates, whatever the machine's settings.
class AvailabilityTexts : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // The time style is a global that outlives the test, so it is kept here and put back in
        // TearDown.
        SavedTimeStyle = TimeDisplayStyle;
        TimeDisplayStyle = 1;
    }
    void TearDown() override { TimeDisplayStyle = SavedTimeStyle; }

    // The record goes into both the tournament and the list under test. The list keeps the order
    // of these calls until something sorts it.
    TAvailability* Record(TDateTime date)
    {
        TAvailability* a = T->Availabilities->Add();
        a->FDate = date;
        List.Add(a);
        return a;
    }

    ScopedFormatSettings Settings{TFormatSettings::Invariant()};
    uint8_t SavedTimeStyle = 0;
    TAvailabilityList List;
};

TEST_F(AvailabilityTexts, BitStringHasOneDigitPerQuarterHour)
{
    TAvailability* a = Record(EncodeDate(2026, 6, 1));
    EXPECT_EQ(a->AsBitString(), QString(96, '0'));
    // Quarter-hours 32 to 39 are 08:00 to 10:00. The text reads in slot order from midnight: 32
    // zeros, 8 ones and 56 zeros make 96 digits.
    for (int q = 32; q < 40; ++q)
        SetAvailabilityBit(a->AvailabilityBits, q);
    EXPECT_EQ(a->AsBitString(), QString(32, '0') + QString(8, '1') + QString(56, '0'));
}

TEST_F(AvailabilityTexts, MarkedRunsAreWrittenAsTimeRanges)
{
    struct Case {
        std::vector<std::pair<int, int>> runs;  // quarter-hours from, up to
        const char* expected;
    };
    // A run's end is exclusive, so {32, 40} is written 08:00-10:00. An end of 96 would be 24:00
    // and is written as 23:59. Each range is followed by a space, including the last.
    const Case cases[] = {
        {{}, ""},
        {{{92, 96}}, "23:00-23:59 "},
        {{{32, 40}, {72, 96}}, "08:00-10:00 18:00-23:59 "},
        // 00:00 has no text in the time style, so a run from midnight starts with the dash.
        {{{0, 4}, {95, 96}}, "-01:00 23:45-23:59 "},
    };
    TAvailability* a = Record(EncodeDate(2026, 6, 1));
    for (const Case& c : cases) {
        // The same record serves each row, so the runs of the previous row have to go first.
        ClearAvailabilityBits(a->AvailabilityBits);
        for (const auto& [from, to] : c.runs)
            for (int q = from; q < to; ++q)
                SetAvailabilityBit(a->AvailabilityBits, q);
        EXPECT_EQ(a->AsString(), QString::fromLatin1(c.expected));
    }
}

TEST_F(AvailabilityTexts, DaysAreGroupedIntoRunsOfConsecutiveDates)
{
    EXPECT_EQ(List.DaysAsString(), QString());
    // The dates arrive unsorted and with a time of 09:00. Neither may break a run; only the
    // missing 4 June does, giving 1 to 3 and 5 to 6.
    for (int day : {5, 2, 6, 1, 3})
        Record(EncodeDate(2026, 6, day) + EncodeTime(9, 0, 0, 0));
    EXPECT_EQ(List.DaysAsString(), QStringLiteral("01/06/2026 - 03/06/2026\r05/06/2026 - 06/06/2026\r"));
    // Building the text reorders the list itself, so positions a caller noted before the call no
    // longer hold.
    EXPECT_EQ(DayOf(List.GetAvailability(0)->FDate), 1) << "the list is left sorted";
    EXPECT_EQ(DayOf(List.GetAvailability(4)->FDate), 6);

    Record(EncodeDate(2026, 6, 9));
    EXPECT_TRUE(List.DaysAsString().endsWith(QStringLiteral("\r09/06/2026 - 09/06/2026\r")))
        << "a day on its own is written from and to itself";
}

TEST_F(AvailabilityTexts, ListFindsARecordByItsCalendarDateAndSortsByDateAndTime)
{
    // The 10:00 record is added before the 09:00 one on purpose: the look-up below returns the
    // first record of that date in list order, whatever time is asked for, and sorting then has
    // something to exchange.
    TAvailability* later = Record(EncodeDate(2026, 6, 2) + EncodeTime(10, 0, 0, 0));
    TAvailability* earlier = Record(EncodeDate(2026, 6, 2) + EncodeTime(9, 0, 0, 0));
    TAvailability* first = Record(EncodeDate(2026, 6, 1));
    EXPECT_EQ(List.ItemByDate(EncodeDate(2026, 6, 2) + EncodeTime(18, 0, 0, 0)), later);
    EXPECT_EQ(List.ItemByDate(EncodeDate(2026, 6, 3)), nullptr);
    List.Sort();
    EXPECT_EQ(List.GetAvailability(0), first);
    EXPECT_EQ(List.GetAvailability(1), earlier);
    EXPECT_EQ(List.GetAvailability(2), later);
}

} // namespace
