/*
 * Checks that numbers, currency amounts, dates and text survive the way between their stored and
 * their written form. The format settings go into each number call, so values are tried with a
 * point and with a comma as decimal separator, and a text with the wrong one must be refused. The
 * later tests pin the edge cases of date encoding and of choosing a text encoding from the leading
 * bytes.
 */
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
TFormatSettings Comma()
{
    TFormatSettings fs = TFormatSettings::Invariant();
    fs.DecimalSeparator = QLatin1Char(',');
    return fs;
}
} // namespace

TEST(FloatText, GeneralFormatSwitchesToScientificAtTheEdges)
{
    struct Case {
        double v;
        const char* text;
    };
    // At most fifteen significant digits are written, so 0.1 + 0.2 gives 0.3 and 123456789012345
    // still prints in full. 1e15 needs a sixteenth digit and turns to an exponent; at the small
    // end 0.0001 stays plain and 0.00001 does not.
    const Case cases[] = {
        {0, "0"},
        {1.5, "1.5"},
        {-2.25, "-2.25"},
        {100, "100"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1.5E20"},
        {-1.25e-7, "-1.25E-7"},
    };
    const TFormatSettings fs = TFormatSettings::Invariant();
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStr(c.v, fs), QString::fromLatin1(c.text)) << c.v;
    EXPECT_EQ(FloatToStr(1.5, Comma()), QStringLiteral("1,5"));
    EXPECT_EQ(FloatToStr(2.5e-6, Comma()), QStringLiteral("2,5E-6"));
}

TEST(FloatText, ParsingFollowsTheDecimalSeparator)
{
    const TFormatSettings dot = TFormatSettings::Invariant();
    struct Case {
        const char* text;
        bool ok;
        double v;
    };
    const Case cases[] = {{"1.5", true, 1.5},    {" -2.5 ", true, -2.5}, {"+3", true, 3},    {"1E-5", true, 1e-5},
                          {"2.5e3", true, 2500}, {".5", true, 0.5},      {"5.", true, 5},    {"1,5", false, 0},
                          {"", false, 0},        {"abc", false, 0},      {"1e", false, 0},   {"1.5x", false, 0},
                          {"1,234.5", false, 0}, {"-", false, 0},        {"1e999", false, 0}};
    for (const Case& c : cases) {
        // No row expects -99, so a call that reports success without storing a result fails the
        // comparison below.
        double v = -99;
        EXPECT_EQ(TryStrToFloat(QString::fromLatin1(c.text), v, dot), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.v) << c.text;
        }
    }
    double v = 0;
    EXPECT_TRUE(TryStrToFloat(QStringLiteral("1,5"), v, Comma()));
    EXPECT_DOUBLE_EQ(v, 1.5);
    EXPECT_FALSE(TryStrToFloat(QStringLiteral("1.5"), v, Comma()));
    // Every written value reads back exactly enough.
    for (double x : {1.0 / 7, -123.456, 9.87654321e-9, 4.2e33}) {
        ASSERT_TRUE(TryStrToFloat(FloatToStr(x, dot), v, dot)) << x;
        EXPECT_NEAR(v, x, std::fabs(x) * 1e-14);
    }
}

TEST(FloatText, CurrencyParsingKeepsFourDecimals)
{
    Currency c;
    ASSERT_TRUE(TryStrToCurr(QStringLiteral("12.3456"), c, TFormatSettings::Invariant()));
    // Raw() counts ten-thousandths: 12.3456 gives 123456 and -0,5 gives -5000.
    EXPECT_EQ(c.Raw(), 123456);
    ASSERT_TRUE(TryStrToCurr(QStringLiteral("-0,5"), c, Comma()));
    EXPECT_EQ(c.Raw(), -5000);
    ASSERT_TRUE(TryStrToCurr(QStringLiteral("1.5E2"), c, TFormatSettings::Invariant()));
    EXPECT_EQ(c.Raw(), 1500000);
    EXPECT_FALSE(TryStrToCurr(QStringLiteral("1.5"), c, Comma()));
    EXPECT_FALSE(TryStrToCurr(QStringLiteral("x"), c, TFormatSettings::Invariant()));
    // As ten-thousandths this would be 1E24, beyond what a 64-bit integer holds.
    EXPECT_FALSE(TryStrToCurr(QStringLiteral("1E20"), c, TFormatSettings::Invariant()));
}

TEST(DateEncoding, TryFormsRejectInvalidPartsAndKeepTheTimeOfDayBeforeTheEpoch)
{
    TDateTime v = -1;
    EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, v));
    EXPECT_FALSE(TryEncodeTime(0, 60, 0, 0, v));
    EXPECT_FALSE(TryEncodeDateTime(2024, 2, 30, 0, 0, 0, 0, v));
    EXPECT_FALSE(TryEncodeDateTime(2024, 1, 1, 0, 0, 0, 1000, v));
    ASSERT_TRUE(TryEncodeDateTime(2024, 2, 29, 6, 0, 0, 0, v));
    EXPECT_DOUBLE_EQ(v, EncodeDate(2024, 2, 29) + 0.25);
    // Before the epoch the time of day is written away from zero: day -1 at 06:00 is -1.25, not
    // -0.75. Decoding has to use the size of the fraction, or it would give 18 hours.
    ASSERT_TRUE(TryEncodeDateTime(1899, 12, 29, 6, 0, 0, 0, v));
    EXPECT_DOUBLE_EQ(v, -1.25);
    int h, m, s, ms;
    DecodeTime(v, h, m, s, ms);
    EXPECT_EQ(h, 6);
}

TEST(TextEncoding, ByteOrderMarksDecideAndAnsiIsTheFallback)
{
    const QString text = QStringLiteral("Caf\u00e9 \u20ac");
    for (TEncoding e : {TEncoding::UTF8(), TEncoding::Unicode(), TEncoding::BigEndianUnicode()}) {
        EXPECT_FALSE(e.GetPreamble().isEmpty());
        EXPECT_EQ(TEncoding::DecodeText(e.GetPreamble() + e.GetBytes(text)), text);
        // A mark that agrees with the given encoding is dropped too; left in, it would be an extra
        // first character.
        EXPECT_EQ(TEncoding::DecodeText(e.GetPreamble() + e.GetBytes(text), e), text);
        EXPECT_EQ(TEncoding::DecodeText(e.GetBytes(text), e), text);
    }
    EXPECT_TRUE(TEncoding::ANSI().GetPreamble().isEmpty());
    EXPECT_EQ(TEncoding::ANSI().GetBytes(text), QByteArray("Caf\xe9 \x80"));
    EXPECT_EQ(TEncoding::DecodeText(QByteArray("Caf\xe9 \x80")), text);
    // Without a mark the given encoding decides: as ANSI, C3 A9 would come out as two characters.
    EXPECT_EQ(TEncoding::DecodeText(QByteArray("Caf\xc3\xa9"), TEncoding::UTF8()), QStringLiteral("Caf\u00e9"));
}
