// Month steps, ends of years and months, and year recoding, as the age limits of events count them.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

TEST(DateArithmetic, MonthStepsLimitTheDayAndKeepTheTime)
{
    // A TDateTime counts days and holds the time as the fraction, so 0.5 is noon.
    const TDateTime noon = 0.5;
    struct MonthStepCase {
        TDateTime from;
        int months;
        TDateTime expected;
    };
    // Whole months are counted first and the day is cut afterwards: 31 March 2024 less 25 months
    // lands in February 2022, where day 31 becomes 28.
    const MonthStepCase cases[] = {
        {EncodeDate(2024, 1, 31), 1, EncodeDate(2024, 2, 29)},      // leap February
        {EncodeDate(2023, 1, 31), 1, EncodeDate(2023, 2, 28)},
        {EncodeDate(2024, 2, 29), -12, EncodeDate(2023, 2, 28)},    // a year back from a leap day
        {EncodeDate(2024, 1, 15), -1, EncodeDate(2023, 12, 15)},    // across the year boundary
        {EncodeDate(2024, 12, 31), -156, EncodeDate(2011, 12, 31)}, // 13 years back
        {EncodeDate(2018, 12, 31), 12, EncodeDate(2019, 12, 31)},
        {EncodeDate(2024, 3, 31), -25, EncodeDate(2022, 2, 28)},
    };
    for (const MonthStepCase& c : cases) {
        // Whole days are exact in a double, so plain equality holds here; with a time fraction
        // added, the comparison allows for rounding.
        EXPECT_EQ(IncMonth(c.from, c.months), c.expected) << DateToStr(c.from).toStdString() << " " << c.months;
        EXPECT_DOUBLE_EQ(IncMonth(c.from + noon, c.months), c.expected + noon);
    }
}

TEST(DateArithmetic, EndsOfYearAndMonthAreTheirLastMillisecond)
{
    const TDateTime lastMs = EncodeTime(23, 59, 59, 999);
    // The 06:00 of the input (0.25) must not carry over into the result.
    EXPECT_DOUBLE_EQ(EndOfTheYear(EncodeDate(2024, 7, 15) + 0.25), EncodeDate(2024, 12, 31) + lastMs);
    EXPECT_DOUBLE_EQ(EndOfTheMonth(EncodeDate(2024, 2, 3)), EncodeDate(2024, 2, 29) + lastMs);
    EXPECT_DOUBLE_EQ(EndOfTheMonth(EncodeDate(2023, 2, 3)), EncodeDate(2023, 2, 28) + lastMs);
    EXPECT_DOUBLE_EQ(EndOfTheMonth(EncodeDate(2024, 12, 1)), EncodeDate(2024, 12, 31) + lastMs);
    // An end that rounded up to the next midnight would give 1 January 2025 here.
    EXPECT_EQ(DateOf(EndOfTheYear(EncodeDate(2024, 1, 1))), EncodeDate(2024, 12, 31));
}

TEST(DateArithmetic, RecodingTheYearKeepsMonthDayAndTimeOrRefusesAMissingLeapDay)
{
    EXPECT_DOUBLE_EQ(RecodeYear(EncodeDate(2024, 7, 15) + 0.75, 2014), EncodeDate(2014, 7, 15) + 0.75);
    EXPECT_EQ(RecodeYear(EncodeDate(2024, 2, 29), 2020), EncodeDate(2020, 2, 29));
    // 2014 has no 29 February, so recoding throws, whereas IncMonth moves the same day to the 28th
    // when stepping back 12 months.
    EXPECT_THROW(RecodeYear(EncodeDate(2024, 2, 29), 2014), EConvertError);
    // Century years are leap years only when divisible by 400.
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_EQ(DaysInAMonth(2023, 2), 28);
    EXPECT_EQ(DaysInAMonth(2024, 4), 30);
}
