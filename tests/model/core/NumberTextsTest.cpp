/*
 * Checks the functions that turn points, ratings, rankings and group numbers into text, the
 * reading of rating text, and the arithmetic that divides entries into groups. Expected results
 * are written out as literals, and the fixture puts invariant format settings in force so that the
 * decimal separator is known. Some results depend on the organisation number, which is either
 * passed in or taken from the open tournament. RatingDecimals is global, so the test that changes
 * it also puts it back.
 */
#include "model/core/NumberTexts.h"

#include "model/core/Organizations.h"
#include "model/core/Tournament.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

namespace {

class NumberTexts : public ::testing::Test {
  protected:
    NumberTexts() : FPoint(TFormatSettings::Invariant()) {}
    ScopedFormatSettings FPoint;
};

TEST_F(NumberTexts, FixedPointTextsAndEmptyForZero)
{
    EXPECT_EQ(PointsToText(12.5, 0), QStringLiteral("12.50"));
    EXPECT_EQ(PointsToText(12.5, 69), QStringLiteral("12.5000"));
    EXPECT_EQ(PointsToText(0, 0), QString());
    EXPECT_EQ(PointsToText(123456789, 0), QStringLiteral("1.2345679E8"));
    EXPECT_EQ(WeightToText(72.25), QStringLiteral("72.3"));
    EXPECT_EQ(WeightToText(0), QString());
    EXPECT_EQ(UTRToText(12.345), QStringLiteral("12.35"));
    EXPECT_EQ(UTRToText(0), QString());
    EXPECT_EQ(RatingToText(3.5, 0), QStringLiteral("3.5000"));
    EXPECT_EQ(RatingToText(3.5, 89), QStringLiteral("3.50"));
    EXPECT_EQ(RatingToText(0, 0), QString());

    // The fixture covers only the format settings, so this global is saved by hand. A failing
    // EXPECT does not leave the test, so the restoring line is still reached.
    const int saved = RatingDecimals;
    RatingDecimals = 2;
    EXPECT_EQ(QVRToText(7.456), QStringLiteral("7.46"));
    RatingDecimals = 1;
    EXPECT_EQ(QVRToText(7.456), QStringLiteral("7.5"));
    EXPECT_EQ(QVRToText(0), QString());
    RatingDecimals = saved;

    TFormatSettings comma = TFormatSettings::Invariant();
    comma.DecimalSeparator = QLatin1Char(',');
    ScopedFormatSettings scoped(comma);
    EXPECT_EQ(PointsToText(12.5, 0), QStringLiteral("12,50"));
}

TEST_F(NumberTexts, RankingsAboveTheLastRankAreEmpty)
{
    EXPECT_EQ(RankingToText(999999), QString());
    EXPECT_EQ(RankingToText(1000000), QString());
    EXPECT_EQ(RankingToText(999998), QStringLiteral("999998"));
    EXPECT_EQ(RankingToText(0), QStringLiteral("0"));
}

TEST_F(NumberTexts, GradesOfOrganisation17)
{
    // Grades are found from the rating rounded to tenths. The two ties pin the rounding: 11.25 is
    // 112.5 tenths and gives G2, 11.35 is 113.5 tenths and gives G4, so both go to the even tenth.
    const std::pair<double, const char*> cases[] = {
        {11.0, "G1*"},   {11.1, "G1"}, {11.25, "G2"}, {11.3, "G3"}, {11.4, "G4"}, {12.0, "O1*"}, {12.1, "O1"},
        {12.2, "O2"},    {12.3, "O3"}, {12.4, "O4"},  {13.1, "R1"}, {13.2, "R2"}, {13.3, "R3"},  {13.4, "R4"},
        {10.26, "10.3"}, {1.1, "1.1"}, {14.0, ""},    {11.5, ""},   {13.0, ""},   {12.5, ""},    {11.35, "G4"}};
    for (const auto& [rating, text] : cases)
        EXPECT_EQ(RatingToText(rating, 17), QString::fromLatin1(text)) << rating;
}

TEST_F(NumberTexts, TextToRatingReadsBothSeparatorsAndGrades)
{
    TFormatSettings comma = TFormatSettings::Invariant();
    comma.DecimalSeparator = QLatin1Char(',');
    for (const TFormatSettings& fs : {TFormatSettings::Invariant(), comma}) {
        ScopedFormatSettings scoped(fs);
        EXPECT_DOUBLE_EQ(TextToRating(QStringLiteral(" 3,5 "), 0), 3.5);
        EXPECT_DOUBLE_EQ(TextToRating(QStringLiteral("3.5"), 0), 3.5);
        EXPECT_DOUBLE_EQ(TextToRating(QStringLiteral("\t7\r\n"), 0), 7);
    }
    EXPECT_EQ(TextToRating(QStringLiteral("abc"), 0), 0);
    EXPECT_EQ(TextToRating(QStringLiteral("G1"), 0), 0);
    EXPECT_EQ(TextToRating(QString(), 17), 0);

    // The letter gives the whole part (G 11, O 12, R 13) and the digit the tenths, so "g4" is 11 +
    // 0.4. A star stands for the bare whole number, and a digit above 4 or an unknown letter gives
    // 0.
    const std::pair<const char*, double> grades[] = {{"G1*", 11.0}, {"g4", 11.4}, {"O3", 12.3},   {"R1", 13.1},
                                                     {"r0", 13.0},  {"G5", 0},    {"X1", 0},      {"G", 0},
                                                     {"Gx", 0},     {"6.2", 6.2}, {" o2 ", 12.2}, {"O*", 12.0}};
    for (const auto& [text, rating] : grades)
        EXPECT_DOUBLE_EQ(TextToRating(QString::fromLatin1(text), 17), rating) << text;

    // Every grade text reads back as the rating that writes it.
    for (const char* grade : {"G1*", "G1", "G2", "G3", "G4", "O1*", "O1", "O2", "O3", "O4", "R1", "R2", "R3", "R4"})
        EXPECT_EQ(RatingToText(TextToRating(QString::fromLatin1(grade), 17), 17), QString::fromLatin1(grade));
}

TEST_F(NumberTexts, LtaRatingIndexFollowsTheRatingList)
{
    const double list[] = {1.1,  1.2,  2.1,  2.2,  3.1,  3.2,  4.1,  4.2,  5.1,  5.2,  6.1,  6.2,
                           7.1,  7.2,  8.1,  8.2,  9.1,  9.2,  10.1, 10.2, 11.0, 11.1, 11.2, 11.3,
                           11.4, 12.0, 12.1, 12.2, 12.3, 12.4, 13.1, 13.2, 13.3, 13.4};
    for (int i = 0; i < 34; ++i)
        EXPECT_EQ(LTARatingIndex(list[i]), i + 1) << list[i];
    for (double other : {0.0, 1.0, 1.3, 10.3, 11.5, 13.0, 13.5, 20.0})
        EXPECT_EQ(LTARatingIndex(other), 0) << other;
}

TEST_F(NumberTexts, PadNumberAndNextPowerOfTwo)
{
    // The width is the digit count of the second argument: 128 has three digits, so 7 becomes
    // "007". A number that is already wider, such as 12 against 9, is not cut.
    EXPECT_EQ(PadNumber(7, 128), QStringLiteral("007"));
    EXPECT_EQ(PadNumber(7, 9), QStringLiteral("7"));
    EXPECT_EQ(PadNumber(12, 9), QStringLiteral("12"));
    EXPECT_EQ(PadNumber(5, 10), QStringLiteral("05"));

    const std::pair<int, int> powers[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {16, 16}, {17, 32}, {1000, 1024}};
    for (const auto& [n, power] : powers)
        EXPECT_EQ(NextPowerOfTwo(n), power) << n;
}

TEST_F(NumberTexts, GroupLettersArePaddedToTheLongestName)
{
    struct Case {
        int group, count;
        const char* name;
    };
    // Letters repeat after 26: group 28 is the second letter of the second round, hence "BB". The
    // name is padded on the left to the width of the last group's name, so group 3 of 30 becomes "
    // C".
    const Case cases[] = {{1, 4, "A"},   {26, 26, "Z"},  {27, 27, "AA"}, {28, 30, "BB"}, {53, 53, "AAA"},
                          {3, 30, " C"}, {29, 30, "CC"}, {27, 26, "AA"}, {1, 53, "  A"}, {26, 52, " Z"}};
    for (const Case& c : cases)
        EXPECT_EQ(GroupLetters(c.group, c.count), QString::fromLatin1(c.name)) << c.group << " of " << c.count;
}

TEST_F(NumberTexts, DivideIntoGroups)
{
    struct Case {
        int method, entries, maxSize;
        int size, full, smaller;
    };
    // Smaller groups hold one entry less than full ones: 10 entries with maximum 4 give 4 + 3 + 3.
    // The maximum can be exceeded, as when 11 entries by method 3 give 6 + 5. Methods 0 and 7 give
    // the results of method 1.
    const Case cases[] = {
        {1, 10, 4, 4, 1, 2},   {1, 25, 5, 5, 5, 0},   {2, 25, 5, 5, 1, 5},  {3, 25, 5, 4, 1, 7},  {1, 1, 4, 2, 1, 0},
        {1, 6, 6, 6, 1, 0},    {1, 5, 2, 5, 1, 0},    {1, 10, 0, 0, 0, 0},  {1, 0, 4, 0, 0, 0},   {2, 12, 4, 3, 4, 0},
        {2, 15, 5, 4, 3, 1},   {2, 9, 3, 3, 3, 0},    {7, 10, 4, 4, 1, 2},  {0, 25, 5, 5, 5, 0},  {3, 6, 3, 3, 2, 0},
        {3, 11, 3, 6, 1, 1},   {3, 12, 3, 3, 4, 0},   {3, 47, 4, 6, 7, 1},  {3, 95, 4, 6, 15, 1}, {3, 191, 4, 6, 31, 1},
        {3, 192, 4, 3, 64, 0}, {3, 200, 4, 4, 8, 56}, {1, 10, -3, 0, 0, 0}, {1, -4, 4, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const TGroupDivision d = DivideIntoGroups(c.method, c.entries, c.maxSize);
        EXPECT_EQ(d.GroupSize, c.size) << c.method << " " << c.entries << " " << c.maxSize;
        EXPECT_EQ(d.FullGroups, c.full) << c.method << " " << c.entries << " " << c.maxSize;
        EXPECT_EQ(d.SmallerGroups, c.smaller) << c.method << " " << c.entries << " " << c.maxSize;
    }
}

TEST_F(NumberTexts, OneArgumentFormsFollowTheOpenTournament)
{
    // The short forms read the global Tournament, so the first expectations hold only while none
    // is open.
    ASSERT_EQ(Tournament, nullptr);
    EXPECT_EQ(PointsToText(12.5), QStringLiteral("12.50"));
    EXPECT_EQ(RatingToText(11.25), QStringLiteral("11.2500"));
    EXPECT_DOUBLE_EQ(TextToRating(QStringLiteral("g4")), 0);

    auto tournament = std::make_unique<TTournament>();
    tournament->FOrganization = 17;
    EXPECT_EQ(RatingToText(11.25), QStringLiteral("G2"));
    EXPECT_DOUBLE_EQ(TextToRating(QStringLiteral("g4")), 11.4);
    tournament->FOrganization = 69;
    EXPECT_EQ(PointsToText(12.5), QStringLiteral("12.5000"));
    tournament->FOrganization = 89;
    EXPECT_EQ(RatingToText(3.5), QStringLiteral("3.50"));
}

} // namespace
