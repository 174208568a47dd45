/*
 * Runs tables of numbers through FloatToStrFixed and FloatToStrF and compares the exact text that
 * comes out. In both, the precision limits the significant digits first, and the digits then shape
 * what is printed. Most tests pass their format settings explicitly, so the machine's locale has
 * no say; one installs settings for its scope and leaves the argument out.
 */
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
    // The value is rounded to the precision first, then padded: 1234.56 with 5 digits becomes
    // 1234.6 and prints as 1234.6000. A carry can push a value over the limit: 9999.96 with 4
    // digits rounds to 10000, which has five integer digits and so prints as 1E4. A value that
    // rounds to zero loses its minus sign.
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
    // Makes the comma settings current until the test ends, for the calls below that pass none.
    ScopedFormatSettings scoped(comma);
    EXPECT_EQ(FloatToStrFixed(12.5, 8, 2), QStringLiteral("12,50"));
    EXPECT_EQ(FloatToStrFixed(123456, 5, 2), QStringLiteral("1,2346E5"));
    EXPECT_EQ(FloatToStrFixed(std::nan(""), 5, 2), QStringLiteral("NAN"));
    EXPECT_EQ(FloatToStrFixed(std::numeric_limits<double>::infinity(), 5, 2), QStringLiteral("INF"));
    EXPECT_EQ(FloatToStrFixed(-std::numeric_limits<double>::infinity(), 5, 2), QStringLiteral("-INF"));
}

TEST(FloatFormat, FloatToStrFInEachFormat)
{
    // The meaning of digits depends on the format: decimals for ffFixed, ffNumber and ffCurrency,
    // but the least number of exponent digits for ffGeneral and ffExponent, so 2 turns 1.235E5
    // into 1.235E05.
    struct Case {
        double value;
        TFloatFormat format;
        int precision, digits;
        const char* text;
    };
    // ffGeneral turns to an exponent when the integer part outgrows the precision, or for small
    // values: 0.0001 stays plain and 0.00001 does not. Thousands are grouped after rounding, so
    // 999.5 becomes 1,000.
    const Case cases[] = {
        {12.5, ffGeneral, 15, 0, "12.5"},
        {1.0 / 3, ffGeneral, 4, 0, "0.3333"},
        {123456, ffGeneral, 4, 0, "1.235E5"},
        {123456, ffGeneral, 4, 2, "1.235E05"},
        {0.00001, ffGeneral, 15, 0, "1E-5"},
        {0.0001, ffGeneral, 15, 0, "0.0001"},
        {-2500, ffGeneral, 15, 0, "-2500"},
        {0, ffGeneral, 15, 0, "0"},
        {1234.5, ffExponent, 4, 2, "1.235E+03"},
        {-0.0125, ffExponent, 3, 0, "-1.25E-2"},
        {1, ffExponent, 4, 3, "1.000E+000"},
        {0, ffExponent, 2, 1, "0.0E+0"},
        {1234.5, ffFixed, 15, 2, "1234.50"},
        {1234567.891, ffNumber, 15, 2, "1,234,567.89"},
        {-1234.5, ffNumber, 15, 0, "-1,235"},
        {999.5, ffNumber, 15, 0, "1,000"},
        {123.4, ffNumber, 15, 1, "123.4"},
        {1234.5, ffCurrency, 15, 2, "$1,234.50"},
        {-1234.5, ffCurrency, 15, 2, "($1,234.50)"},
        {-0.001, ffCurrency, 15, 2, "$0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits, TFormatSettings::Invariant()),
                  QString::fromLatin1(c.text))
            << c.value << " format " << c.format << " " << c.precision << " " << c.digits;
}

TEST(FloatFormat, CurrencyFollowsTheLocaleCurrencyFormats)
{
    TFormatSettings fs = TFormatSettings::Invariant();
    fs.CurrencyString = QStringLiteral("EUR");
    fs.DecimalSeparator = QLatin1Char(',');
    fs.ThousandSeparator = QLatin1Char('.');
    fs.CurrencyFormat = 3;
    // Positive format 3 and negative format 8 both put the currency after the amount with a blank
    // between.
    fs.NegCurrFormat = 8;
    EXPECT_EQ(FloatToStrF(1234.5, ffCurrency, 15, 2, fs), QStringLiteral("1.234,50 EUR"));
    EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2, fs), QStringLiteral("-1.234,50 EUR"));
    // Format 12 puts the currency first and keeps the minus sign at the number.
    fs.NegCurrFormat = 12;
    EXPECT_EQ(FloatToStrF(-5, ffCurrency, 15, 0, fs), QStringLiteral("EUR -5"));
}
