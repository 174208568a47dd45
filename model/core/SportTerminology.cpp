#include "model/core/SportTerminology.h"

#include "model/core/Organizations.h"
#include "model/core/Tournament.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"

#include <QStringList>

std::array<QString, 4> CourtTerms;
QString LevelTerm;
QString ActiveSportName;
int SportMatchImage = 0;
int SportMatchLargeImage = 0;
int SportCourtImage = 0;
int SportCourtListImage = 0;
int SportToCourtImage = 0;
int SportMatchReportImage = 0;
int SportPlayerMatchesImage = 0;
int DefaultMaxMatchesPerDay = 0;
int DefaultMaxMatchesPerEventDay = 0;
int DefaultMaxSinglesPerDay = 0;
QString ProductTitle;

namespace {

QString LevelList(const QStringList& names)
{
    QString list;
    for (const QString& name : names)
        list += name + QLatin1Char('\r');
    return list;
}

struct TSportTermsRow {
    TSport Sport;
    const char* Name;
    int MatchImage;
    int CourtImage;
    int CourtListImage;
    int ToCourtImage;
    int MatchReportImage;
    int PlayerMatchesImage;
    int MaxMatchesPerDay;
    int MaxMatchesPerEventDay;
    int MaxSinglesPerDay;
    const char* Title;
};

const TSportTermsRow kSportTermsRows[] = {
    {spTennis, "Tennis", 16, 32, 32, 128, 240, 198, 3, 2, 2, "Tennis Brackora"},
    {spSquash, "Squash", 18, 36, 36, 132, 242, 200, 10, 5, 5, "Squash Brackora"},
    {spBadminton, "Badminton", 17, 34, 34, 130, 241, 199, 10, 5, 5, "Badminton Brackora"},
    {spTableTennis, "Table Tennis", 19, 38, 38, 134, 243, 201, 10, 5, 5, "Table Tennis Brackora"},
    {spDarts, "Darts", 23, 40, 40, 136, 222, 202, 8, 8, 8, "Darts Brackora"},
    {spJudo, "Judo", 26, 45, 46, 30, 64, 198, 12, 12, 12, "Judo Brackora"},
    {spPadel, "Padel", 16, 32, 32, 128, 240, 198, 3, 2, 2, "Padel Brackora"},
    {spPickleball, "Pickleball", 27, 46, 279, 281, 282, 198, 10, 5, 5, "Pickleball Brackora"},
};

const TSportTermsRow* SportTermsRow(TSport sport)
{
    for (const TSportTermsRow& row : kSportTermsRows)
        if (row.Sport == sport)
            return &row;
    return nullptr;
}

TSport OpenTournamentSport()
{
    return ::Tournament ? ::Tournament->FSport : TSport(spTennis);
}

} // namespace

std::vector<TSportChoice> SportsWithTerms()
{
    std::vector<TSportChoice> sports;
    for (const TSportTermsRow& row : kSportTermsRows)
        sports.push_back({row.Sport, QString::fromLatin1(row.Name)});
    return sports;
}

bool HasSportTerms(int sport)
{
    return sport >= 0 && sport <= 255 && SportTermsRow(TSport(sport)) != nullptr;
}

QString SportLevelCaption(const QString& caption)
{
    return ::Tournament && ::Tournament->FSport == spJudo && !LevelTerm.isEmpty() ? LevelTerm : caption;
}

void SetSportTerminology(TSport sport)
{
    CourtTerms = {QStringLiteral("Court"), QStringLiteral("court"), QStringLiteral("Courts"), QStringLiteral("courts")};
    LevelTerm = QStringLiteral("Level");
    switch (sport) {
    case spTennis:
    case spPadel:
        PlayerLevelNames = LevelList({"1", "2", "3", "4", "5", "6", "7", "8", "9"});
        break;
    case spSquash:
    case spBadminton:
        PlayerLevelNames = LevelList({"A", "B", "C", "D", "J"});
        break;
    case spTableTennis:
        CourtTerms = {QStringLiteral("Table"), QStringLiteral("table"), QStringLiteral("Tables"),
                      QStringLiteral("tables")};
        PlayerLevelNames = LevelList({"A", "B", "C", "D", "E", "F", "G", "H"});
        break;
    case spDarts:
        PlayerLevelNames.clear();
        break;
    case spJudo:
        CourtTerms = {QStringLiteral("Mat"), QStringLiteral("mat"), QStringLiteral("Mats"), QStringLiteral("mats")};
        LevelTerm = QStringLiteral("Grade");
        PlayerLevelNames =
            LevelList({"10th Dan", "9th Dan", "8th Dan", "7th Dan", "6th Dan", "5th Dan", "4th Dan", "3rd Dan",
                       "2nd Dan", "1st Dan", "1st Kyu", "2nd Kyu", "3rd Kyu", "4thd Kyu", "5th Kyu", "6th Kyu"});
        break;
    case spPickleball:
        PlayerLevelNames = LevelList({"7.0", "6.5", "6.0", "5.5", "5.0", "4.5", "4.0", "3.5", "3.0", "2.5", "2.0"});
        break;
    default:
        break;
    }
}

void SetSportTerminology()
{
    if (::Tournament)
        SetSportTerminology(::Tournament->FSport);
}

void InitProductTitle()
{
    ProductTitle = EditionTitle(Edition());
}

void InitSportTerms()
{
    const TSport sport = OpenTournamentSport();
    SetSportTerminology(sport);
    if (const TSportTermsRow* row = SportTermsRow(sport)) {
        ActiveSportName = QString::fromLatin1(row->Name);
        SportMatchImage = row->MatchImage;
        SportMatchLargeImage = row->MatchImage;
        SportCourtImage = row->CourtImage;
        SportCourtListImage = row->CourtListImage;
        SportToCourtImage = row->ToCourtImage;
        SportMatchReportImage = row->MatchReportImage;
        SportPlayerMatchesImage = row->PlayerMatchesImage;
        DefaultMaxMatchesPerDay = row->MaxMatchesPerDay;
        DefaultMaxMatchesPerEventDay = row->MaxMatchesPerEventDay;
        DefaultMaxSinglesPerDay = row->MaxSinglesPerDay;
        ProductTitle = QString::fromLatin1(row->Title);
    }
    if (Edition() != 0)
        ProductTitle = EditionTitle(Edition());
}

QString GetProductTitle()
{
    return ProductTitleOf(OpenTournamentSport());
}

QString ProductTitleOf(int sport)
{
    if (Edition() != 0)
        return EditionTitle(Edition());
    const TSportTermsRow* row = SportTermsRow(TSport(sport));
    return row ? QString::fromLatin1(row->Title) : QStringLiteral("Brackora");
}
