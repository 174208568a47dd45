#include "platform/rtl/FloatFormat.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(FloatFormat, FixedDecimalsRoundHalfAwayOnDecimalDigits)
{
    struct Case {
        double value;
        int precision, digits;
        const char* text;
    };
    const Case cases[] = {
        {12.5, 8, 2, "12.50"},
        {12.5, 8, 4, "12.5000"},
        {10.26, 4, 1, "10.3"},
        {10.25, 4, 1, "10.3"},
        {0.125, 15, 2, "0.13"},
        {2.5, 4, 0, "3"},
        {-2.5, 4, 0, "-3"},
        {1234.5, 5, 4, "1234.5000"},
        {1234.56, 5, 4, "1234.6000"},
        {0.05, 4, 2, "0.05"},
        {0.0012345, 2, 6, "0.001200"},
        {99.96, 4, 1, "100.0"},
        {0, 8, 2, "0.00"},
        {-0.001, 4, 2, "0.00"},
        {-0.005, 4, 2, "-0.01"},
        {1e-20, 4, 2, "0.00"},
        {7, 5, 1, "7.0"},
        {-3.75, 4, 1, "-3.8"},
        // More integer digits than the precision: exponent notation.
        {123456, 5, 2, "1.2346E5"},
        {9999.96, 4, 1, "1E4"},
        {-100000, 5, 2, "-1E5"},
        {12345, 5, 2, "12345.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStrFixed(c.value, c.precision, c.digits, TFormatSettings::Invariant()),
                  QString::fromLatin1(c.text))
            << c.value << " " << c.precision << " " << c.digits;
}

TEST(FloatFormat, UsesTheLocaleSeparatorAndNamesSpecialValues)
{
    TFormatSettings comma = TFormatSettings::Invariant();
    comma.DecimalSeparator = QLatin1Char(',');
    ScopedFormatSettings scoped(comma);
    EXPECT_EQ(FloatToStrFixed(12.5, 8, 2), QStringLiteral("12,50"));
    EXPECT_EQ(FloatToStrFixed(123456, 5, 2), QStringLiteral("1,2346E5"));
    EXPECT_EQ(FloatToStrFixed(std::nan(""), 5, 2), QStringLiteral("NAN"));
    EXPECT_EQ(FloatToStrFixed(std::numeric_limits<double>::infinity(), 5, 2), QStringLiteral("INF"));
    EXPECT_EQ(FloatToStrFixed(-std::numeric_limits<double>::infinity(), 5, 2), QStringLiteral("-INF"));
}
