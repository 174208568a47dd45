// The ranking categories every tournament gets by default, per edition, organisation and sport.
#include "model/core/Organizations.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"

#include <QList>
#include <algorithm>
#include <iterator>

namespace {

// Gives a tournament its default ranking categories and lets other code add or name a single one.
// InitRankingCategories decides by edition first: 6, 7 and 8 have fixed sets. Otherwise the
// organisation leads to a few categories of its own, a complete list of its own, or the general
// defaults steered by the tournament's ranking flags. Defaults pass through AddMissing, which
// hands only absent names to AddRankingCategory, so a second run fills gaps without doubling
// anything. The work is done on the global ::Tournament, which must be set beforehand.
struct TCategoryKind {
    const char* Prefix;
    int Gender;
    int GameType;
};

// Singles of both genders, then doubles of both genders, then mixed doubles.
const TCategoryKind kAdultKinds[] = {{"MS", gdMen, gtSingles},
                                     {"WS", gdWomen, gtSingles},
                                     {"MD", gdMen, gtDoubles},
                                     {"WD", gdWomen, gtDoubles},
                                     {"XD", gdMixed, gtDoubles}};
// Keeps the same positions as the adult table, because AddKinds selects by index. Both tables end
// in "XD", so where both are used the suffix or age in the name must tell the two apart.
const TCategoryKind kJuniorKinds[] = {{"BS", gdMen, gtSingles},
                                      {"GS", gdWomen, gtSingles},
                                      {"BD", gdMen, gtDoubles},
                                      {"GD", gdWomen, gtDoubles},
                                      {"XD", gdMixed, gtDoubles}};

// A category carries one class even when its name spans several, and it is then the last one
// named: "MD WH1-WH2" has 2, "MD SL3-SL4" has 4 and "WD SL3-SU5" has 5.
struct TParaDefault {
    const char* Name;
    int Gender;
    int GameType;
    int ParaClass;  // looked up by number
};

// The names double as keys for AddMissing. Renaming an entry here gives a tournament that holds
// the old name a second category beside it.
const TParaDefault kParaDefaults121[] = {
    {"MS WH1", gdMen, gtSingles, 1},       {"WS WH1", gdWomen, gtSingles, 1},     {"MD WH1-WH2", gdMen, gtDoubles, 2},
    {"WD WH1-WH2", gdWomen, gtDoubles, 2}, {"XD WH1-WH2", gdMixed, gtDoubles, 2}, {"MS WH2", gdMen, gtSingles, 2},
    {"WS WH2", gdWomen, gtSingles, 2},     {"MS SL3", gdMen, gtSingles, 3},       {"WS SL3", gdWomen, gtSingles, 3},
    {"MD SL3-SL4", gdMen, gtDoubles, 4},   {"MS SL4", gdMen, gtSingles, 4},       {"WS SL4", gdWomen, gtSingles, 4},
    {"WD SL3-SU5", gdWomen, gtDoubles, 5}, {"XD SL3-SU5", gdMixed, gtDoubles, 5}, {"MS SU5", gdMen, gtSingles, 5},
    {"WS SU5", gdWomen, gtSingles, 5},     {"MD SU5", gdMen, gtDoubles, 5},       {"MS SH6", gdMen, gtSingles, 6},
    {"WS SH6", gdWomen, gtSingles, 6},     {"MD SH6", gdMen, gtDoubles, 6},       {"WD SH6", gdWomen, gtDoubles, 6},
    {"XD SH6", gdMixed, gtDoubles, 6},
};

// Organisation 71's list orders the classes 3 to 5 otherwise, and its women's singles of class 6 are
// "WSH6": existing tournaments carry that name.
const TParaDefault kParaDefaults71[] = {
    {"MS WH1", gdMen, gtSingles, 1},       {"WS WH1", gdWomen, gtSingles, 1},     {"MD WH1-WH2", gdMen, gtDoubles, 2},
    {"WD WH1-WH2", gdWomen, gtDoubles, 2}, {"XD WH1-WH2", gdMixed, gtDoubles, 2}, {"MS WH2", gdMen, gtSingles, 2},
    {"WS WH2", gdWomen, gtSingles, 2},     {"MS SL3", gdMen, gtSingles, 3},       {"WS SL3", gdWomen, gtSingles, 3},
    {"MD SL3-SL4", gdMen, gtDoubles, 4},   {"WD SL3-SU5", gdWomen, gtDoubles, 5}, {"XD SL3-SU5", gdMixed, gtDoubles, 5},
    {"MS SL4", gdMen, gtSingles, 4},       {"WS SL4", gdWomen, gtSingles, 4},     {"MS SU5", gdMen, gtSingles, 5},
    {"WS SU5", gdWomen, gtSingles, 5},     {"MD SU5", gdMen, gtDoubles, 5},       {"MS SH6", gdMen, gtSingles, 6},
    {"WSH6", gdWomen, gtSingles, 6},       {"MD SH6", gdMen, gtDoubles, 6},       {"WD SH6", gdWomen, gtDoubles, 6},
    {"XD SH6", gdMixed, gtDoubles, 6},
};

// Adds the category unless the tournament has one of that name (ignoring case): user changes stay, and a
// deleted default comes back.
void AddMissing(TTournament& t, const QString& name, int gender, int gameType, int minAge = 0, int maxAge = 0,
                TPlayerLevel* level = nullptr, TParaClass* paraClass = nullptr)
{
    // Only the name is compared: an existing category with another gender, age or level is left as
    // it is. AddRankingCategory adds to the global tournament, so t must be that same object or
    // the check and the addition would concern different collections.
    if (!t.RankingCategories->ItemByName(name))
        AddRankingCategory(name, gender, gameType, minAge, maxAge, 0, 0, level, paraClass);
}

// The singles kinds, the doubles kinds when asked, and the mixed kind when asked, each named from its prefix.
template <class Name>
void AddKinds(TTournament& t, const TCategoryKind (&kinds)[5], bool doubles, bool mixed, Name name, int minAge,
              int maxAge, TPlayerLevel* level = nullptr)
{
    for (int i = 0; i < 5; ++i) {
        // Position decides, not GameType, since the mixed kind at index 4 is also gtDoubles. The
        // two switches are independent: mixed may be added while men's and women's doubles are
        // left out.
        if ((i == 2 || i == 3) && !doubles)
            continue;
        if (i == 4 && !mixed)
            continue;
        const TCategoryKind& kind = kinds[i];
        AddMissing(t, name(QLatin1String(kind.Prefix)), kind.Gender, kind.GameType, minAge, maxAge, level);
    }
}

// Names a kind by its prefix followed by the suffix.
auto Suffixed(const QString& suffix)
{
    // The suffix is captured by copy, so the returned callable does not depend on the argument's
    // lifetime. Suffix " 35" turns "MS" into "MS 35"; an empty suffix leaves the bare prefix.
    return [suffix](const QString& prefix) { return prefix + suffix; };
}

void AddParaDefaults(TTournament& t, const TParaDefault* list, int count)
{
    // Each class is looked up while adding, so the tournament's para classes have to be in place
    // before this runs.
    for (int i = 0; i < count; ++i)
        AddMissing(t, QLatin1String(list[i].Name), list[i].Gender, list[i].GameType, 0, 0, nullptr,
                   t.ParaClasses->ItemByID(list[i].ParaClass));
}

// The ages from the first by the step while they do not exceed the last. A profile's step of 0 or less
// would never end the loop: it gives the first age only.
QList<int> AgeRange(int from, int to, int step)
{
    QList<int> ages;
    // From 10 to 18 by 4 gives 10, 14, 18; from 10 to 17 by 4 stops at 14. A first age above the
    // last gives an empty list.
    for (int age = from; age <= to; age += step) {
        ages.append(age);
        if (step <= 0)
            break;
    }
    return ages;
}

QList<int> JuniorAges(int organization)
{
    // The profile's range is the base for every organisation; the ages below are additions to it,
    // not replacements.
    QList<int> ages = AgeRange(JuniorAgeFrom, JuniorAgeTo, JuniorAgeStep);
    if (organization == 17)
        ages.append(11);
    if (organization == 5 || organization == 101)
        ages.append(22);
    if (organization == 108)
        ages << 7 << 9;
    // The extra ages were appended at the end, so sorting is what makes the categories come out
    // youngest first. An age that was already in the range stays in twice, but its second pass
    // yields the same names and AddMissing skips them.
    std::sort(ages.begin(), ages.end());
    return ages;
}

void AddJuniorDefaults(TTournament& t)
{
    const int organization = t.FOrganization;
    // These come on top of the age loop below and ignore the doubles flags. Doubles is one
    // category for any gender instead of a boys' and a girls' one.
    if (organization == 34) {
        AddMissing(t, JuniorCategoryName(QStringLiteral("BS"), 8), gdMen, gtSingles, 0, 8);
        AddMissing(t, JuniorCategoryName(QStringLiteral("GS"), 8), gdWomen, gtSingles, 0, 8);
        AddMissing(t, JuniorCategoryName(QStringLiteral("D"), 8), gdAnyGender, gtDoubles, 0, 8);
    }
    if (organization == 108) {
        AddMissing(t, JuniorCategoryName(QStringLiteral("S"), 6), gdAnyGender, gtSingles, 0, 6);
        AddMissing(t, JuniorCategoryName(QStringLiteral("D"), 6), gdAnyGender, gtDoubles, 0, 6);
    }
    // Junior mixed needs both the junior doubles flag and the general mixed flag. The age becomes
    // the maximum age, with the minimum left at 0.
    for (int age : JuniorAges(organization))
        AddKinds(t, kJuniorKinds, t.FUseJuniorDoublesRanking, t.FUseJuniorDoublesRanking && t.FUseMixedRanking,
                 [age](const QString& prefix) { return JuniorCategoryName(prefix, age); }, 0, age);
}

void AddLevelDefaults(TTournament& t, int firstLevel)
{
    // Starting at 1 passes over the first level; a start at or beyond the count adds nothing.
    for (int i = firstLevel; i < t.PlayerLevels->Count(); ++i) {
        TPlayerLevel* level = t.PlayerLevels->GetItem(i);
        // The level goes into the name as well as the category: a level named "3" gives "MS Level
        // 3". Without it in the name, the second level's categories would be taken for existing
        // ones.
        AddKinds(t, kAdultKinds, true, true, Suffixed(QStringLiteral(" Level %1").arg(level->FName)), 0, 0, level);
    }
}

// The general defaults of an organisation whose rankings are held in categories.
void AddCategoryDefaults(TTournament& t)
{
    const int organization = t.FOrganization;
    // Mixed follows its own flag alone here, unlike the junior and senior sets, which also require
    // their doubles flag.
    AddKinds(t, kAdultKinds, t.FUseDoublesRanking, t.FUseMixedRanking, Suffixed(QString()), 0, 0);
    if (organization == 3)
        AddMissing(t, QStringLiteral("Gemengd Enkel"), gdMixed, gtSingles);
    if (organization == 71)
        AddParaDefaults(t, kParaDefaults71, int(std::size(kParaDefaults71)));
    if (t.FUseJuniorRanking)
        AddJuniorDefaults(t);
    // The age is the minimum here and the maximum stays 0, the reverse of the juniors: age 35
    // gives "MS 35" with 35 and 0.
    if (t.FUseSeniorRanking)
        for (int age : AgeRange(SeniorAgeFrom, SeniorAgeTo, SeniorAgeStep))
            AddKinds(t, kAdultKinds, t.FUseSeniorDoublesRanking,
                     t.FUseSeniorDoublesRanking && t.FUseSeniorMixedRanking, Suffixed(QStringLiteral(" %1").arg(age)), age,
                     0);
    if (organization == 26) {
        AddMissing(t, QStringLiteral("MC"), gdMen, gtNone);
        AddMissing(t, QStringLiteral("WC"), gdWomen, gtNone);
    }
    // Organisation 72's first level is the open level, ranked in the categories without a level.
    if (organization == 72)
        AddLevelDefaults(t, 1);
    // Starts at level 0, so the first level gets its own categories next to those without a level.
    if (organization == 21)
        AddLevelDefaults(t, 0);
    if (organization == 88) {
        // All five kinds are added whatever the ranking flags say. The suffixes keep "XD JR" and
        // "XD SR" apart, which would otherwise share one name.
        AddKinds(t, kJuniorKinds, true, true, Suffixed(QStringLiteral(" JR")), 0, 99);
        AddKinds(t, kAdultKinds, true, true, Suffixed(QStringLiteral(" SR")), 99, 0);
    }
    // When the senior defaults above have already made "MS 35", that one stays and this adds only
    // the ages still absent.
    if (organization == 106)
        for (int age : {35, 45, 55})
            AddMissing(t, QStringLiteral("MS %1").arg(age), gdMen, gtSingles, age);
    if (organization == 72) {
        AddMissing(t, QStringLiteral("QUAD S"), gdQuad, gtSingles);
        AddMissing(t, QStringLiteral("QUAD D"), gdQuad, gtDoubles);
    }
}

} // namespace

// Does not look for an existing category of the same name; that check belongs to the caller, as in
// AddMissing. The result is the item held by the tournament's collection, or null when there is no
// tournament.
TRankingCategory* AddRankingCategory(const QString& name, int gender, int gameType, int minAge, int maxAge,
                                     int rankingType, int rankingEdition, TPlayerLevel* level, TParaClass* paraClass)
{
    if (!::Tournament)
        return nullptr;
    TRankingCategory* rc = ::Tournament->RankingCategories->Add();
    rc->FName = name;
    rc->FGender = gender;
    rc->FGameType = gameType;
    rc->FMinAge = minAge;
    rc->FMaxAge = maxAge;
    rc->FRankingType = rankingType;
    rc->FRankingEdition = rankingEdition;
    rc->FLevel = level;
    rc->FParaClass = paraClass;
    // Saving comes after every field is set, so that the category is not stored half filled.
    rc->Save();
    return rc;
}

// The name is also what AddMissing searches for, so a changed format would make present categories
// look absent. Age 8 gives "BS U09" in badminton and "BS 08" otherwise, also when no tournament is
// set; the padding keeps names two digits wide.
QString JuniorCategoryName(const QString& prefix, int age)
{
    // Badminton names its junior categories by the age the players stay under.
    if (::Tournament && ::Tournament->FSport == spBadminton)
        return prefix + QStringLiteral(" U") + QString::number(age + 1).rightJustified(2, QLatin1Char('0'));
    return prefix + QLatin1Char(' ') + QString::number(age).rightJustified(2, QLatin1Char('0'));
}

// Collects the organisation's complete list first and then adds what is absent. An organisation
// without a case here gets nothing.
void AddOrganizationRankingCategories()
{
    if (!::Tournament)
        return;
    TTournament& t = *::Tournament;
    TOrganizationRankingCategories list;
    auto add = [&](const QString& name, int gender, int gameType, int minAge, int maxAge,
                   TParaClass* paraClass = nullptr) {
        list.AddRC(name, gender, gameType, minAge, maxAge, 0, 0, nullptr, paraClass);
    };
    switch (t.FOrganization) {
    case 48: {
        // Stops before index 4, which leaves out mixed doubles; the age loop below does the same.
        for (int i = 0; i < 4; ++i)
            add(QLatin1String(kAdultKinds[i].Prefix), kAdultKinds[i].Gender, kAdultKinds[i].GameType, 0, 0);
        // Spelled out because the ages are uneven: singles skip 17, and doubles exist only for 14,
        // 16 and 19.
        const char* const juniors[] = {"BS12", "GS12", "BS13", "GS13", "BS14", "GS14", "BD14",
                                       "GD14", "BS15", "GS15", "BS16", "GS16", "BD16", "GD16",
                                       "BS18", "GS18", "BS19", "GS19", "BD19", "GD19"};
        for (const char* name : juniors) {
            const QString text = QLatin1String(name);
            // The text must be two letters followed by the age: "GD14" gives women, doubles and a
            // maximum age of 14.
            add(text, text[0] == QLatin1Char('B') ? gdMen : gdWomen, text[1] == QLatin1Char('S') ? gtSingles : gtDoubles,
                0, text.mid(2).toInt());
        }
        // Runs over 35, 40 and so on up to and including 85, with no space in the name: "MS35".
        for (int age = 35; age <= 85; age += 5)
            for (int i = 0; i < 4; ++i)
                add(QLatin1String(kAdultKinds[i].Prefix) + QString::number(age), kAdultKinds[i].Gender,
                    kAdultKinds[i].GameType, age, 0);
        break;
    }
    case 67:
        add(QStringLiteral("MS"), gdMen, gtSingles, 0, 0);
        add(QStringLiteral("WS"), gdWomen, gtSingles, 0, 0);
        for (int age : {8, 9, 10, 12, 14, 16, 18}) {
            add(QStringLiteral("BS%1").arg(age), gdMen, gtSingles, 0, age);
            add(QStringLiteral("GS%1").arg(age), gdWomen, gtSingles, 0, age);
        }
        break;
    case 99:
        add(QStringLiteral("SVTF Points"), gdMixed, gtSingles, 0, 0);
        break;
    case 121:
        for (const TParaDefault& d : kParaDefaults121)
            add(QLatin1String(d.Name), d.Gender, d.GameType, 0, 0, t.ParaClasses->ItemByID(d.ParaClass));
        break;
    // The cases above match the organisations that InitRankingCategories sends here; a new one has
    // to be entered in both switches.
    default:
        return;
    }
    for (TOrganizationRankingCategory* rc : list)
        AddMissing(t, rc->FName, rc->FGender, rc->FEventType, rc->FMinAge, rc->FMaxAge, rc->FLevel, rc->FParaClass);
}

// The edition outranks the organisation: with edition 6, 7 or 8 the organisation is not looked at.
void InitRankingCategories()
{
    if (!::Tournament)
        return;
    TTournament& t = *::Tournament;
    switch (Edition()) {
    case 6:
        // Thirteen ages from 30 to 90 with five kinds each, so 65 categories in an empty
        // tournament.
        for (int age = 30; age <= 90; age += 5)
            AddKinds(t, kAdultKinds, true, true, Suffixed(QStringLiteral(" %1").arg(age)), age, 0);
        return;
    case 7:
        AddKinds(t, kAdultKinds, true, false, Suffixed(QString()), 0, 0);
        AddMissing(t, QStringLiteral("QS"), gdQuad, gtSingles);
        AddMissing(t, QStringLiteral("QD"), gdQuad, gtDoubles);
        // Juniors in editions 7 and 8 carry gdBoys and gdGirls, whereas the junior table used
        // elsewhere has gdMen and gdWomen.
        AddMissing(t, QStringLiteral("BS"), gdBoys, gtSingles);
        AddMissing(t, QStringLiteral("GS"), gdGirls, gtSingles);
        return;
    case 8:
        AddKinds(t, kAdultKinds, true, false, Suffixed(QString()), 0, 0);
        AddMissing(t, QStringLiteral("BS18"), gdBoys, gtSingles, 0, 18);
        AddMissing(t, QStringLiteral("GS18"), gdGirls, gtSingles, 0, 18);
        AddMissing(t, QStringLiteral("BD18"), gdBoys, gtDoubles, 0, 18);
        AddMissing(t, QStringLiteral("GD18"), gdGirls, gtDoubles, 0, 18);
        return;
    default:
        break;
    }
    // A case that ends in break still goes on to the general defaults below; one that returns has
    // its whole set already.
    switch (t.FOrganization) {
    case 89:
        AddMissing(t, QStringLiteral("Rating"), gdNone, gtSingles);
        break;
    case 128:
        AddMissing(t, QStringLiteral("Open Singles"), gdAnyGender, gtSingles);
        AddMissing(t, QStringLiteral("Open Doubles"), gdAnyGender, gtDoubles);
        break;
    case 42:
        AddMissing(t, QStringLiteral("OS"), gdAnyGender, gtSingles);
        AddMissing(t, QStringLiteral("OD"), gdAnyGender, gtDoubles);
        break;
    case 48:
    case 67:
    case 99:
    case 121:
        AddOrganizationRankingCategories();
        return;
    default:
        break;
    }
    if (UseRankingCategories)
        AddCategoryDefaults(t);
}
