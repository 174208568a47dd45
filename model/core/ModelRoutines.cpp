#include "model/ModelRoutines.h"

#include "model/Clubs.h"
#include "model/Draws.h"
#include "model/Players.h"
#include "foundation/SimpleXML.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"

#include <QStringList>
#include <cstdint>
#include <limits>

QString PlayOffPlacesText(int playOffSize)
{
    QString text;
    switch (playOffSize) {
    case 64: text = QStringLiteral(", 33-64");
        [[fallthrough]];
    case 32: text.prepend(QStringLiteral(", 17-32"));
        [[fallthrough]];
    case 16: text.prepend(QStringLiteral(", 9-16"));
        [[fallthrough]];
    case 8: text.prepend(QStringLiteral(", 5-8"));
        [[fallthrough]];
    case 4: return QStringLiteral("3-4") + text;
    default: return QString();
    }
}

QString PlayerRegionName(const TPlayer* player, int regionKind)
{
    if (!player)
        return QString();
    switch (regionKind) {
    case rkCountry: return player->FCountry ? player->FCountry->FCode : QString();
    case rkCounty: return player->FCounty ? player->FCounty->FName : QString();
    case rkState: return player->FState;
    case rkClub: return player->FClub ? player->FClub->DisplayName() : QString();
    default: return QString();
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
    return IsFederationEdition(edition) || organization == 83 || organization == 102 || organization == 126
        || organization == 141;
}

int AgeOnDate(TDateTime birthDate, TDateTime referenceDate)
{
    if (IsSameDay(birthDate, referenceDate))
        return 0;
    int birthYear, birthMonth, birthDay, year, month, day;
    DecodeDate(birthDate, birthYear, birthMonth, birthDay);
    DecodeDate(referenceDate, year, month, day);
    int age = year - birthYear;
    if (birthMonth > month || (birthMonth == month && birthDay > day))
        --age;
    return age;
}

bool ConsolationPlayOffAllowed(int consolationType, int playOffSize, int consolationPlayOffSize,
                               int lastFeedInRound, int mainDrawSize)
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
    return value == 0 ? QString() : FloatToStrF(value, format, precision, digits);
}

namespace {

// The sort key of a final position must fit a 32-bit integer, as the stored orders assume.
int FinalPositionKey(const TDrawFinalPosition* position)
{
    const int64_t key = int64_t(position->Position1) * 100000 + position->Position2;
    if (key > std::numeric_limits<int32_t>::max() || key < std::numeric_limits<int32_t>::min())
        throw EIntOverflow(QStringLiteral("Arithmetic overflow"));
    return int(key);
}

} // namespace

int CompareFinalPositions(const TDrawFinalPosition* a, const TDrawFinalPosition* b)
{
    const int keyA = FinalPositionKey(a);
    const int keyB = FinalPositionKey(b);
    return keyA < keyB ? -1 : (keyA == keyB ? 0 : 1);
}

int CheckedAdd(int a, int b)
{
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        throw EIntOverflow(QStringLiteral("Arithmetic overflow"));
    return sum;
}

void AppendFeedAttribute(QString& xml, QStringView name, const QString& value)
{
    xml += QLatin1Char(' ');
    xml += name;
    xml += QLatin1String("=\"");
    xml += XMLEncodeText(value);
    xml += QLatin1Char('"');
}

void AppendFeedAttribute(QString& xml, QStringView name, int value)
{
    AppendFeedAttribute(xml, name, QString::number(value));
}

TPlayer* PlayerOnCellLine(bool doubles, int lineNr, TPlayer* upper1, TPlayer* upper2, TPlayer* lower1,
                          TPlayer* lower2)
{
    switch (lineNr) {
    case 1: return doubles ? upper2 : upper1;
    case 2: return doubles ? upper1 : nullptr;
    case 3: return lower1;
    case 4: return doubles ? lower2 : nullptr;
    default: return nullptr;
    }
}

QString PlayerPressName(const TPlayer* player, int nameFormat)
{
    if (!player)
        return QString();
    switch (nameFormat) {
    case 0:
        return player->FLName();
    case 1:
        return player->InitialName();
    case 2:
        return player->FName;
    default:
        return QString();
    }
}

QString PlayerNamesForLog(std::initializer_list<const TPlayer*> players)
{
    QStringList names;
    for (const TPlayer* p : players)
        if (p)
            names << p->FLName();
    return names.join(QLatin1Char('/'));
}
