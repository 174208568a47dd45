/*
 * Sets the words and level names that fit a sport: what a playing area is called, what a level is
 * called and which levels exist. The results are globals, so they hold for the whole program until
 * the next call. SetSportTerminology has to run again when the sport changes.
 */
#include "model/SportTerminology.h"

#include "model/Organizations.h"
#include "model/Tournament.h"

#include <QStringList>

// In this order: singular with a capital, singular in lower case, then the plural in the same two
// forms.
std::array<QString, 4> CourtTerms;
QString LevelTerm;

namespace {

// Each name is closed by a carriage return, the last one too: A and B give "A\rB\r".
QString LevelList(const QStringList& names)
{
    QString list;
    for (const QString& name : names)
        list += name + QLatin1Char('\r');
    return list;
}

} // namespace

void SetSportTerminology(TSport sport)
{
    // The general words come first, so that a change from judo to tennis does not leave "Mat" and
    // "Grade" behind.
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
        // The level names are not reset before the switch, so without this the previous sport's
        // list would stay.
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
    // With no tournament open the current terms are left as they are.
    if (::Tournament)
        SetSportTerminology(::Tournament->FSport);
}
