/*
 * Turns model numbers into short texts, reads ratings back from text, and splits a field into
 * groups. A caller passes the organisation, or the shorter overloads ask TournamentOrganization
 * for it, and that number picks the decimals or the grade spelling. Ratings of organisation 17 are
 * compared as whole tenths in both tables, so their entries from 110 up must stay alike. QVRToText
 * depends on the global RatingDecimals, which gets its value when
 * SetOrganizationDefaults(organization, sport) runs.
 */
#include "model/core/NumberTexts.h"

#include "foundation/Helpers.h"
#include "model/core/Organizations.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Organisation 17 rates its players 1.1 to 10.2 and above that by grades; ratings are kept as tenths.
struct Grade {
    int tenths;
    const char* text;
};
const Grade kGrades[] = {{110, "G1*"}, {111, "G1"}, {112, "G2"}, {113, "G3"}, {114, "G4"}, {120, "O1*"}, {121, "O1"},
                         {122, "O2"},  {123, "O3"}, {124, "O4"}, {131, "R1"}, {132, "R2"}, {133, "R3"},  {134, "R4"}};

// The place in this list is the result of LTARatingIndex, so inserting a value renumbers those
// after it.
const int kLtaRatings[] = {11, 12,  21,  22,  31,  32,  41,  42,  51,  52,  61,  62,  71,  72,  81,  82,  91,
                           92, 101, 102, 110, 111, 112, 113, 114, 120, 121, 122, 123, 124, 131, 132, 133, 134};

// Whole tenths can be compared exactly, while a double such as 11.1 has no exact binary form.
int64_t Tenths(double rating)
{
    return Round(rating * 10);
}

int CeilDiv(int a, int b)
{
    return (a + b - 1) / b;
}

} // namespace

QString PointsToText(double points, int organization)
{
    if (points == 0)
        return QString();
    return FloatToStrFixed(points, 8, organization == 69 ? 4 : 2);
}

QString PointsToText(double points)
{
    return PointsToText(points, TournamentOrganization());
}

QString RankingToText(int ranking)
{
    return ranking > 999998 ? QString() : QString::number(ranking);
}

QString NonZeroText(int value)
{
    return value == 0 ? QString() : QString::number(value);
}

QString WeightToText(double weight)
{
    return weight == 0 ? QString() : FloatToStrFixed(weight, 5, 1);
}

QString QVRToText(double qvr)
{
    return qvr == 0 ? QString() : FloatToStrFixed(qvr, 4, RatingDecimals);
}

QString UTRToText(double utr)
{
    return utr == 0 ? QString() : FloatToStrFixed(utr, 4, 2);
}

QString RatingToText(double rating, int organization)
{
    if (rating == 0)
        return QString();
    if (organization != 17)
        return FloatToStrFixed(rating, 5, organization == 89 ? 2 : 4);
    if (rating < 11)
        return FloatToStrFixed(rating, 4, 1);
    const int64_t tenths = Tenths(rating);
    // A rating from 11 up that matches no grade, such as 11.7 (117 tenths), ends as an empty text.
    for (const Grade& grade : kGrades)
        if (grade.tenths == tenths)
            return QString::fromLatin1(grade.text);
    return QString();
}

double TextToRating(const QString& text, int organization)
{
    // Both "." and "," are taken as the decimal separator.
    const QString trimmed = Trim(text);
    const double value = TextToFloat(trimmed);
    // Grades are tried only when the text did not read as a nonzero number.
    if (organization != 17 || value != 0 || trimmed.size() <= 1)
        return value;

    // A grade: its letter, then a digit or "*" for 0.
    const QChar letter = trimmed.front().toUpper();
    // Only the first and last characters count: "G1*" gives G and 0, so 11.0; "O3" gives 12.3.
    const QChar last = trimmed.back();
    int digit;
    if (last >= QLatin1Char('0') && last <= QLatin1Char('9'))
        digit = last.unicode() - '0';
    else if (last == QLatin1Char('*'))
        digit = 0;
    else
        return 0;
    if (digit > 4)
        return 0;
    if (letter == QLatin1Char('G'))
        return 11 + digit / 10.0;
    if (letter == QLatin1Char('O'))
        return 12 + digit / 10.0;
    if (letter == QLatin1Char('R'))
        return 13 + digit / 10.0;
    return 0;
}

QString RatingToText(double rating)
{
    return RatingToText(rating, TournamentOrganization());
}

double TextToRating(const QString& text)
{
    return TextToRating(text, TournamentOrganization());
}

int LTARatingIndex(double rating)
{
    const int64_t tenths = Tenths(rating);
    for (int i = 0; i < int(std::size(kLtaRatings)); ++i)
        if (kLtaRatings[i] == tenths)
            return i + 1;
    return 0;
}

QString PadNumber(int value, int maximum)
{
    const int width = QString::number(maximum).size();
    // 64 bits hold the absolute value of the lowest int too. The sign does not count in the width:
    // -7 with maximum 120 gives "-007".
    const QString digits = QString::number(qAbs(qint64(value)));
    const QString padded = digits.size() < width ? QString(width - digits.size(), QLatin1Char('0')) + digits : digits;
    return value < 0 ? QLatin1Char('-') + padded : padded;
}

QString GroupLetters(int group, int groupCount)
{
    const int index = group - 1;
    // Past Z the letter is repeated: group 28 has index 27, so "BB". The group must be at least 1.
    QString name(index / 26 + 1, QChar('A' + index % 26));
    const int width = (groupCount - 1) / 26 + 1;
    while (name.size() < width)
        name.prepend(QLatin1Char(' '));
    return name;
}

int NextPowerOfTwo(int number)
{
    int power = 1;
    // Stops at 2 to the 30th, since one more doubling would overflow int. 5 gives 8, 8 stays 8,
    // and 1 or less gives 1.
    while (power < number && power <= (1 << 29))
        power *= 2;
    return power;
}

TGroupDivision DivideIntoGroups(int method, int entryCount, int maxGroupSize)
{
    // Neither can be negative in a draw format; such values are taken as 0 rather than divided by.
    TGroupDivision result;
    if (maxGroupSize <= 0 || entryCount <= 0)
        return result;
    if (entryCount == 1)
        entryCount = 2;
    // Five entries or fewer stay in one group even when maxGroupSize is smaller.
    if (entryCount <= 5 || entryCount <= maxGroupSize) {
        result.GroupSize = entryCount;
        result.FullGroups = 1;
        return result;
    }

    int groups = CeilDiv(entryCount, maxGroupSize);
    // The count is made even only if three entries per group remain: 12 entries with at most 4 go
    // from 3 groups to 4, while 10 entries stay at 3.
    if ((method == 2 || method == 3) && groups % 2 == 1 && entryCount / (groups + 1) >= 3)
        ++groups;
    // Replaces the count from above, without regard to maxGroupSize. Each threshold is the
    // smallest field with three entries per group, such as 24 for 8.
    if (method == 3) {
        if (entryCount < 6)
            groups = 1;
        else if (entryCount < 12)
            groups = 2;
        else if (entryCount < 24)
            groups = 4;
        else if (entryCount < 48)
            groups = 8;
        else if (entryCount < 96)
            groups = 16;
        else if (entryCount < 192)
            groups = 32;
        else
            groups = 64;
    }

    result.GroupSize = CeilDiv(entryCount, groups);
    // The remainder is the number of larger groups: 10 entries in 3 groups give one of 4 and two
    // of 3.
    int full = entryCount % groups;
    if (full == 0)
        full = groups;
    result.FullGroups = full;
    result.SmallerGroups = groups - full;
    return result;
}
