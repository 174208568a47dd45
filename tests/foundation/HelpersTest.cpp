/*
 * Tests the small helpers for dates, amounts, names, numbers, bits, phone and bank numbers and
 * file names. Most tests are tables of input and expected text. Results that depend on the locale
 * use scoped format settings, so that the machine's own locale has no say in them. The date and
 * time styles are global variables, which the fixture sets back to 0 after each of its tests.
 */
#include "foundation/Helpers.h"

#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {
// Fixes the locale texts and restores the two display styles after each test.
class DisplayTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The formats contain slashes while the date separator is a hyphen, so the expected dates
        // also show that the slash is replaced. Currency format 2 puts the symbol and a blank
        // before the amount, and negative format 12 puts the minus sign after that blank.
        TFormatSettings fs = TFormatSettings::Invariant();
        fs.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
        fs.ShortTimeFormat = QStringLiteral("h:nn");
        fs.CurrencyString = QStringLiteral("€");
        fs.CurrencyFormat = 2;
        fs.NegCurrFormat = 12;
        fs.DecimalSeparator = QLatin1Char(',');
        fs.ThousandSeparator = QLatin1Char('.');
        fs.DateSeparator = QLatin1Char('-');
        FScoped = std::make_unique<ScopedFormatSettings>(fs);
    }
    void TearDown() override
    {
        DateDisplayStyle = 0;
        TimeDisplayStyle = 0;
    }
    std::unique_ptr<ScopedFormatSettings> FScoped;
};
}  // namespace

TEST_F(DisplayTexts, DateAndTimeStyles)
{
    const TDateTime day = EncodeDate(2026, 5, 3);  // a Sunday
    const TDateTime at = day + EncodeTime(14, 5, 0, 0);
    struct Case { int style; const char* date; };
    // Style 9 is not a known style and gives the same text as style 0.
    const Case dates[] = {{0, "Sun 03-05-2026"}, {1, "Sun"}, {2, "03-05-2026"}, {3, "03 May 2026"}, {9, "Sun 03-05-2026"}};
    for (const Case& c : dates) {
        DateDisplayStyle = uint8_t(c.style);
        EXPECT_EQ(DateToDisplayText(at), QString::fromUtf8(c.date)) << c.style;
        // A date of 0 stands for no date and gives an empty text in each style.
        EXPECT_EQ(DateToDisplayText(0), QString()) << c.style;
    }
    // The struct is used again for times, so its date field holds the expected time text here.
    const Case times[] = {{0, "14:05"}, {1, "14:05"}, {2, "02:05 PM"}, {3, "14:05"}};
    for (const Case& c : times) {
        TimeDisplayStyle = uint8_t(c.style);
        EXPECT_EQ(TimeToDisplayText(at), QString::fromUtf8(c.date)) << c.style;
        // A value without a fraction is midnight, which counts as no time given and shows nothing.
        EXPECT_EQ(TimeToDisplayText(day), QString()) << c.style;
    }
    DateDisplayStyle = 3;
    TimeDisplayStyle = 1;
    EXPECT_EQ(DateTimeToDisplayText(at), QStringLiteral("03 May 2026 14:05"));
    EXPECT_EQ(DateTimeToDisplayText(day), QStringLiteral("03 May 2026 "));  // trailing blank when no time
    EXPECT_EQ(DateToShortDayText(day), QStringLiteral("Sun 03-05-2026"));
    EXPECT_EQ(DateToLongDayText(day), QStringLiteral("Sunday 03-05-2026"));
    EXPECT_EQ(DateToShortDayText(0), QString());
    EXPECT_EQ(DayNameText(day), QStringLiteral("Sun"));
    // The hour is padded to two digits here, although the short time format has a single h.
    EXPECT_EQ(TimeToHHNN(EncodeTime(9, 7, 0, 0)), QStringLiteral("09:07"));
}

TEST_F(DisplayTexts, AmountsFollowTheLocale)
{
    // Raw values count ten-thousandths: 12345678 is 1234.5678 and rounds to 1.234,57.
    EXPECT_EQ(CurrencyToText(Currency::FromRaw(12345678)), QStringLiteral("€ 1.234,57"));
    EXPECT_EQ(CurrencyToText(Currency::FromRaw(-50000)), QStringLiteral("€ -5,00"));
    // Amounts use the locale's decimal separator but no thousand separator and no symbol.
    EXPECT_EQ(AmountToText(Currency::FromRaw(12345678)), QStringLiteral("1234,57"));
    EXPECT_EQ(AmountToText(Currency::FromRaw(-125)), QStringLiteral("-0,01"));
    // -49 is -0.0049, which rounds to zero and must then lose its minus sign.
    EXPECT_EQ(AmountToText(Currency::FromRaw(-49)), QStringLiteral("0,00"));
    // Negative format 0 puts the amount in parentheses instead of using a minus sign, so -1.5
    // becomes ($1,50).
    FormatSettings().NegCurrFormat = 0;
    FormatSettings().CurrencyFormat = 0;
    FormatSettings().CurrencyString = QStringLiteral("$");
    EXPECT_EQ(CurrencyToText(Currency::FromRaw(-15000)), QStringLiteral("($1,50)"));
}

TEST(EnglishDateNames, ReplaceTheLocalesNamesOnly)
{
    ScopedFormatSettings german(TFormatSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany)));
    // Makes sure that German names are really in place, since otherwise the replacement below
    // would prove nothing. The lists count from 0, so 2 is March.
    ASSERT_EQ(FormatSettings().LongMonthNames.value(2), QStringLiteral("März"));
    const QChar separator = FormatSettings().DateSeparator;
    SetEnglishDateNames();
    EXPECT_EQ(FormatSettings().ShortMonthNames.value(0), "Jan");
    EXPECT_EQ(FormatSettings().LongMonthNames.value(2), "March");
    EXPECT_EQ(FormatSettings().ShortDayNames.value(0), "Sun");
    EXPECT_EQ(FormatSettings().LongDayNames.value(6), "Saturday");
    EXPECT_EQ(FormatSettings().DateSeparator, separator);
    EXPECT_EQ(FormatDateTime("dddd d mmmm", EncodeDate(2026, 3, 1)), "Sunday 1 March");
}

TEST(DateComparison, MidnightCountsAsTheEndOfTheDay)
{
    const TDateTime march1 = EncodeDate(2026, 3, 1);
    const TDateTime march2 = EncodeDate(2026, 3, 2);
    // March 1 at midnight is ranked as the end of March 1, so it comes after 18:00 of that day,
    // though its plain value is smaller.
    EXPECT_EQ(CompareDateTimeMidnightAsEnd(march1, march1 + EncodeTime(18, 0, 0, 0)), 1);
    EXPECT_EQ(CompareDateTimeMidnightAsEnd(march1 + EncodeTime(18, 0, 0, 0), march1), -1);
    // Both are midnights and both move to the end of their own day, so their order stays.
    EXPECT_EQ(CompareDateTimeMidnightAsEnd(march1, march2), -1);
    // Half a minute past midnight still equals 23:59:59. Five milliseconds more give 1 and not -1,
    // so that time too is ranked at the end of the day.
    EXPECT_EQ(CompareDateTimeMidnightAsEnd(march1 + EncodeTime(0, 0, 30, 0), march1 + EncodeTime(23, 59, 59, 0)), 0);
    EXPECT_EQ(CompareDateTimeMidnightAsEnd(march1 + EncodeTime(0, 0, 30, 5), march1 + EncodeTime(23, 59, 59, 0)), 1);
    EXPECT_EQ(CompareDateTimeMidnightAsEnd(march2 + EncodeTime(8, 0, 0, 0), march1), 1);
    EXPECT_EQ(CompareDateTimeMidnightAsEnd(march1, march1), 0);
}

TEST(RandomRange, BoundsAndErrors)
{
    ScopedRandomSeed seed(7);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(RandomBetween(5, 5), 5);
        const int r = RandomBetween(-3, 3);
        EXPECT_GE(r, -3);
        EXPECT_LE(r, 3);
    }
    // The distance between the bounds is 4000000000, more than a 32-bit int can hold, so it must
    // throw instead of wrapping round.
    EXPECT_THROW(RandomBetween(-2000000000, 2000000000), EIntOverflow);
    EXPECT_THROW(RandomBetween(3, 2), ERangeError);
}

TEST(NameTexts, CapitalizeAccentsAndTrimming)
{
    struct Case { const char* in; const char* out; };
    // A letter after an apostrophe, hyphen or blank starts a new word, and the other letters
    // become small.
    const Case caps[] = {{"o'brien-SMITH", "O'Brien-Smith"}, {"van der berg", "Van Der Berg"}, {"ÉLODIE", "Élodie"}, {"", ""}};
    for (const Case& c : caps)
        EXPECT_EQ(CapitalizeName(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;

    EXPECT_EQ(RemoveAccents(QStringLiteral("Crème brûlée")), QStringLiteral("Creme brulee"));
    // These letters do not decompose into a base letter and an accent, so they stay as they are.
    EXPECT_EQ(RemoveAccents(QStringLiteral("Æ ø")), QStringLiteral("Æ ø"));
    EXPECT_EQ(CompareTextIgnoreAccents(QStringLiteral("MÜLLER"), QStringLiteral("muller")), 0);
    // Without accents and case this is abel against abner, decided by e before n at the third
    // letter.
    EXPECT_LT(CompareTextIgnoreAccents(QStringLiteral("Ábel"), QStringLiteral("abner")), 0);

    EXPECT_EQ(TrimBlanks(QStringLiteral("   ")), QString());
    EXPECT_EQ(TrimBlanks(QStringLiteral(" a b ")), QStringLiteral("a b"));
    // Only blanks are trimmed: the tab in front stays and the blank at the end goes.
    EXPECT_EQ(TrimBlanks(QStringLiteral("\ta ")), QStringLiteral("\ta"));
    EXPECT_EQ(TrimLeftBlanks(QStringLiteral("  a ")), QStringLiteral("a "));
    EXPECT_EQ(TrimRightBlanks(QStringLiteral("  a ")), QStringLiteral("  a"));
    EXPECT_EQ(CleanSheetName(QStringLiteral("Men's 1st.[A]")), QStringLiteral("Men's 1stA"));
    EXPECT_EQ(CleanSheetName(QStringLiteral("a*b/c?d\\e")), QStringLiteral("abcde"));
}

TEST(NumberTexts, ParsingAndBlankZero)
{
    struct Case { const char* in; double out; };
    // Comma and point are both accepted as decimal separator, but a text with both, such as
    // 1,234.5, gives 0 like other unreadable text.
    const Case cases[] = {{"12,5", 12.5}, {"12.5", 12.5}, {"1,234.5", 0}, {"", 0}, {"abc", 0}, {"-3", -3}, {" 7 ", 7}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TextToFloat(QString::fromLatin1(c.in)), c.out) << c.in;
    EXPECT_EQ(IntToTextBlankZero(0), QString());
    EXPECT_EQ(IntToTextBlankZero(-12), QStringLiteral("-12"));
}

TEST(BitSets, SetClearCountModulo32)
{
    EXPECT_EQ(SetBit(0, 3), 8u);
    EXPECT_EQ(SetBit(0, 35), 8u);  // taken modulo 32
    EXPECT_EQ(SetBit(0, 31), 0x80000000u);
    EXPECT_TRUE(BitIsSet(0x80000000u, 31));
    EXPECT_FALSE(BitIsSet(8u, 2));
    EXPECT_EQ(ClearBit(0xFFFFFFFFu, 0), 0xFFFFFFFEu);
    // The second argument limits the count to that many of the lowest bits, so 3 of the 32 set
    // bits are counted.
    EXPECT_EQ(CountBits(0xFFFFFFFFu, 3), 3);
    EXPECT_EQ(CountBits(0xFFFFFFFFu, 0), 0);
    EXPECT_EQ(CountBits(0xFFFFFFFFu, 32), 32);
    EXPECT_EQ(CountBits(0b1010u, 4), 2);
    EXPECT_EQ(DrawPositionNumber(32, 2, 5), 0);
    EXPECT_FALSE(IsUnnumberedMatch(32, 2, 5));
}

TEST(PhoneNumberTest, NationalAndInternationalFormsGiveTheSameDigits)
{
    struct Case {
        const char* number;
        const char* countryCode;
        const char* expected;
    };
    // A leading 0, a leading +31 with (0), and a bare number all give 0031 and the same digits. A
    // number that starts with 00 keeps its own country code. A single digit, a lone plus or a
    // missing country code gives an empty text.
    const Case cases[] = {
        {"0612345678", "31", "0031612345678"},
        {"+31 (0)6 12345678", "31", "0031612345678"},
        {"612345678", "31", "0031612345678"},
        {" \t0612345678\r\n", "31", "0031612345678"},
        {"0044 20 7946 0000", "31", "00442079460000"},
        {"12345", "31", "003112345"},
        {"5", "31", ""},
        {"123", "", ""},
        {"", "31", ""},
        {"+", "31", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizePhoneNumber(QString::fromUtf8(c.number), QString::fromUtf8(c.countryCode)),
                  QString::fromUtf8(c.expected))
            << c.number;
}

TEST(BankAccountTest, GiroNumbersElevenTestAndInvalidLengths)
{
    // Seven digits are accepted as they are, with blanks around them allowed. Eight and eleven
    // digits are refused, and so is a short number with a blank inside.
    EXPECT_TRUE(IsValidBankAccount(QStringLiteral("1234567")));
    EXPECT_TRUE(IsValidBankAccount(QStringLiteral(" 1234567 ")));
    EXPECT_FALSE(IsValidBankAccount(QStringLiteral("12345678")));
    EXPECT_FALSE(IsValidBankAccount(QStringLiteral("12 34")));
    EXPECT_FALSE(IsValidBankAccount(QString()));
    EXPECT_FALSE(IsValidBankAccount(QStringLiteral("12345678901")));
    // 9 x 1 + 8 x 2 + ... + 1 x 9 = 165, a multiple of 11; changing the last digit breaks it.
    EXPECT_TRUE(IsValidBankAccount(QStringLiteral("123456789")));
    EXPECT_FALSE(IsValidBankAccount(QStringLiteral("123456788")));
    // Ten digits above the 32-bit range are weighed digit by digit like any other.
    // 4 x (10 + 9 + ... + 2) = 216 is no multiple of 11; 5 x 55 = 275 is.
    EXPECT_FALSE(IsValidBankAccount(QStringLiteral("4444444440")));
    EXPECT_TRUE(IsValidBankAccount(QStringLiteral("5555555555")));
}

TEST(DigitalRootTest, RepeatedDigitSums)
{
    EXPECT_EQ(DigitalRoot(63), 9);
    // 4 + 9 is 13 and 1 + 3 is 4, so the digits are summed until one is left.
    EXPECT_EQ(DigitalRoot(49), 4);
    EXPECT_EQ(DigitalRoot(0), 0);
    EXPECT_EQ(DigitalRoot(7), 7);
    // Twelve nines add up to 108, then to 9. The value needs 64 bits.
    EXPECT_EQ(DigitalRoot(999999999999LL), 9);
}

TEST(FileNameCharsTest, RemovesOnlyTheForbiddenCharacters)
{
    EXPECT_EQ(RemoveInvalidFileNameChars(QStringLiteral("A:B")), QStringLiteral("AB"));
    // Apostrophe, semicolon and equals sign are removed as well, while blanks and accented letters
    // stay. CleanSheetName differs here, as it keeps the apostrophe.
    EXPECT_EQ(RemoveInvalidFileNameChars(QStringLiteral("Caf\u00E9 \"O'Neil\" *1/2:3;4<5=6>7?8\\9|")),
              QStringLiteral("Caf\u00E9 ONeil 123456789"));
    EXPECT_EQ(RemoveInvalidFileNameChars(QStringLiteral("\u4E2D-\u00FF.zj")), QStringLiteral("\u4E2D-\u00FF.zj"));
}
