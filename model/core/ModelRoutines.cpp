/*
 * Turns ranks, codes, dates and numbers into sort keys, yes/no answers and display or feed text,
 * keeping no state between calls. The functions are independent, except that the integer feed
 * attribute goes through the text one, so both share one way of escaping. The edition is an
 * argument for the rules check, but the date text asks for the current one itself.
 */
#include "model/core/ModelRoutines.h"

#include "foundation/SimpleXML.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"

QString PlayOffPlacesText(int playOffSize)
{
    QString text;
    // Each size enters at its own case and falls through the smaller ones, which prepend: 16
    // builds ", 9-16", then ", 5-8, 9-16", and case 4 puts "3-4" in front.
    switch (playOffSize) {
    case 64:
        text = QStringLiteral(", 33-64");
        [[fallthrough]];
    case 32:
        text.prepend(QStringLiteral(", 17-32"));
        [[fallthrough]];
    case 16:
        text.prepend(QStringLiteral(", 9-16"));
        [[fallthrough]];
    case 8:
        text.prepend(QStringLiteral(", 5-8"));
        [[fallthrough]];
    case 4:
        return QStringLiteral("3-4") + text;
    default:
        return QString();
    }
}

int RankOrLast(int rank)
{
    return rank == 0 ? 999999 : rank;
}

QString AcceptCodeOrLast(const QString& code)
{
    return code.isEmpty() ? QStringLiteral("zzzz") : code;
}

int AdultGender(int gender)
{
    if (gender == gdBoys)
        return gdMen;
    if (gender == gdGirls)
        return gdWomen;
    return gender;
}

bool UsesFederationRules(int edition, int organization)
{
    return IsFederationEdition(edition) || organization == 83 || organization == 102 || organization == 126 ||
           organization == 141;
}

int AgeOnDate(TDateTime birthDate, TDateTime referenceDate)
{
    if (IsSameDay(birthDate, referenceDate))
        return 0;
    int birthYear, birthMonth, birthDay, year, month, day;
    DecodeDate(birthDate, birthYear, birthMonth, birthDay);
    DecodeDate(referenceDate, year, month, day);
    int age = year - birthYear;
    // Birthday still to come this year: born 15 June 2010, on 14 June 2024 gives 14 - 1 = 13.
    if (birthMonth > month || (birthMonth == month && birthDay > day))
        --age;
    return age;
}

bool ConsolationPlayOffAllowed(int consolationType, int playOffSize, int consolationPlayOffSize, int lastFeedInRound,
                               int mainDrawSize)
{
    // The consolation's own play-off and its last feed-in round fit any combination.
    (void)consolationPlayOffSize;
    (void)lastFeedInRound;
    if (consolationType != ctNone && playOffSize == mainDrawSize)
        return false;
    if (playOffSize == mainDrawSize / 2 && (consolationType == ctFirstMatch || consolationType == ctTriplePlate))
        return false;
    return true;
}

QString DateToEditionText(TDateTime value)
{
    if (value == 0)
        return QString();
    if (IsFederationEdition(Edition()))
        return FormatDateTime(QStringLiteral("dd mmm yyyy"), value);
    return DateToStr(value);
}

QString FloatToTextBlankZero(TFloatFormat format, int precision, int digits, double value)
{
    // The test is on the unrounded value, so a tiny nonzero one still gives text, even if it
    // rounds to zero.
    return value == 0 ? QString() : FloatToStrF(value, format, precision, digits);
}

int CheckedAdd(int a, int b)
{
    int sum = 0;
    // The check must be part of the addition, because signed overflow is undefined in C++:
    // 2147483647 + 1 throws.
    if (__builtin_add_overflow(a, b, &sum))
        throw EIntOverflow(QStringLiteral("Arithmetic overflow"));
    return sum;
}

void AppendFeedAttribute(QString& xml, QStringView name, const QString& value)
{
    xml += QLatin1Char(' ');
    xml += name;
    xml += QLatin1String("=\"");
    // Only the value is escaped; the name goes in as given.
    xml += XMLEncodeText(value);
    xml += QLatin1Char('"');
}

void AppendFeedAttribute(QString& xml, QStringView name, int value)
{
    AppendFeedAttribute(xml, name, QString::number(value));
}

TPlayer* PlayerOnCellLine(bool doubles, int lineNr, TPlayer* upper1, TPlayer* upper2, TPlayer* lower1, TPlayer* lower2)
{
    // In doubles the lines read 2, 1, 3, 4 from top to bottom. A null result can mean an unused
    // line or a null player passed in.
    switch (lineNr) {
    case 1:
        return doubles ? upper2 : upper1;
    case 2:
        return doubles ? upper1 : nullptr;
    case 3:
        return lower1;
    case 4:
        return doubles ? lower2 : nullptr;
    default:
        return nullptr;
    }
}
