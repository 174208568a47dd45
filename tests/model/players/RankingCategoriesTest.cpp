// Ranking categories: the lookups, the entries' finders and the default categories a tournament gets.
#include "model/core/Organizations.h"
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"

namespace {

// Tests how a tournament's ranking categories are looked up by gender, game type, ages, level and
// para class, how a player's entries are found per category, and which defaults an edition and
// organisation produce. A test usually sets the edition, calls UseOrganization, adjusts the
// switches on T and only then runs InitRankingCategories or a finder, because the results depend
// on the profile as well as on the tournament. Edition and profile live outside the category list,
// so a ScopedEdition holds the former and TearDown resets the latter. Comparisons of name lists
// also fix the order in which defaults are added.
class RankingCategories : public ModelTest {
protected:
    // Returns the profile to organisation 0 and sport 0, so that the organisation one test
    // selected is not still in force when the next one starts.
    void TearDown() override { SetOrganizationDefaults(0, 0); }

    // Writes the fields directly, without any check or folding, so a test can store a combination
    // no default would have. An age of 0 means no bound on that side: 0 and 12 is a junior
    // category, 35 and 0 a senior one.
    TRankingCategory* AddCategory(const QString& name, int gender, int gameType, int minAge = 0, int maxAge = 0,
                                  TPlayerLevel* level = nullptr, TParaClass* paraClass = nullptr)
    {
        TRankingCategory* rc = T->RankingCategories->Add();
        rc->FName = name;
        rc->FGender = gender;
        rc->FGameType = gameType;
        rc->FMinAge = minAge;
        rc->FMaxAge = maxAge;
        rc->FLevel = level;
        rc->FParaClass = paraClass;
        return rc;
    }

    // The profile and the tournament's organisation and sport.
    void UseOrganization(int organization, int sport = spTennis)
    {
        // The profile is set up here, so a test that changes profile values by hand, such as the
        // age steps or UseRankingCategories, does so after this call.
        SetOrganizationDefaults(organization, sport);
        T->FOrganization = organization;
        T->FSport = TSport(sport);
    }

    // A start index limits the result to what was appended later: after 64 known categories,
    // Names(64) lists just the new ones.
    QStringList Names(int fromIndex = 0) const
    {
        QStringList names;
        for (int i = fromIndex; i < T->RankingCategories->Count(); ++i)
            names << T->RankingCategories->GetItem(i)->FName;
        return names;
    }

    // Tells juniors by their upper age bound. Open and senior categories have FMaxAge 0 and drop
    // out, so the result does not depend on how a category is named.
    QStringList JuniorNames() const
    {
        QStringList names;
        for (TRankingCategory* rc : *T->RankingCategories)
            if (rc->FMaxAge > 0)
                names << rc->FName;
        return names;
    }

    // Looks up with ranking type 0, ranking edition 0 and no para class. Returning a name instead
    // of a pointer makes a failed row readable and keeps a missing category from being
    // dereferenced.
    QString Found(int gender, int gameType, int minAge, int maxAge, TPlayerLevel* level = nullptr)
    {
        TRankingCategory* rc = T->RankingCategories->FindCategory(gender, gameType, minAge, maxAge, 0, 0, level, nullptr);
        return rc ? rc->FName : QStringLiteral("<none>");
    }
};

} // namespace

// A bound that the tournament does not rank is dropped before the comparison, so the lookup ends
// at the open category instead of finding nothing. That is why several rows ask for an age and
// still expect MS.
TEST_F(RankingCategories, FindCategoryFoldsGenderAndDropsBoundsTheTournamentDoesNotRank)
{
    AddCategory("MS", gdMen, gtSingles);
    AddCategory("WS", gdWomen, gtSingles);
    AddCategory("MD", gdMen, gtDoubles);
    AddCategory("BS 12", gdMen, gtSingles, 0, 12);
    AddCategory("MS 35", gdMen, gtSingles, 35, 0);
    AddCategory("BS JR", gdMen, gtSingles, 0, 99);
    AddCategory("MS SR", gdMen, gtSingles, 99, 0);

    // Each row gives the edition, organisation and switches, then the arguments of the lookup,
    // then the expected name. The first two rows differ only in the edition: in 6 boys are looked
    // up as men and find MS, in 7 they stay boys, for whom no category was added.
    const struct {
        int edition, organization;
        bool junior, senior;
        int gender, gameType, minAge, maxAge;
        const char* found;
    } cases[] = {
        {6, 0, true, true, gdBoys, gtSingles, 0, 0, "MS"},
        {7, 0, true, true, gdBoys, gtSingles, 0, 0, "<none>"},
        {6, 0, true, true, gdGirls, gtSingles, 0, 0, "WS"},
        {0, 0, true, true, gdMen, gtDoubles, 0, 0, "MD"},
        {0, 0, true, true, gdMixed, gtDoubles, 0, 0, "<none>"},
        // Junior bounds only while the tournament ranks juniors; 30 and above is no junior bound.
        {0, 0, false, true, gdMen, gtSingles, 0, 12, "MS"},
        {0, 0, true, true, gdMen, gtSingles, 0, 12, "BS 12"},
        {0, 0, true, true, gdMen, gtSingles, 0, 35, "MS"},
        // Senior bounds only from 22 and while the tournament ranks seniors.
        {0, 0, true, true, gdMen, gtSingles, 18, 0, "MS"},
        {0, 0, true, true, gdMen, gtSingles, 35, 0, "MS 35"},
        {0, 0, true, false, gdMen, gtSingles, 35, 0, "MS"},
        // Organisation 88 ranks all its juniors and seniors in one category each, whatever the switches.
        {0, 88, false, false, gdMen, gtSingles, 45, 0, "MS SR"},
        {0, 88, false, false, gdMen, gtSingles, 0, 12, "BS JR"},
        {0, 88, false, false, gdMen, gtSingles, 35, 0, "MS 35"},
        // So do organisations 57 and 59 with their age bounds.
        {0, 57, false, false, gdMen, gtSingles, 0, 12, "BS 12"},
    };
    for (const auto& c : cases) {
        // Lives for one row, so the edition of a row does not reach the next one.
        ScopedEdition edition(c.edition);
        UseOrganization(c.organization);
        // The switches are set after UseOrganization so that the values of the row are the ones in
        // force during the lookup.
        T->FUseJuniorRanking = c.junior;
        T->FUseSeniorRanking = c.senior;
        EXPECT_EQ(Found(c.gender, c.gameType, c.minAge, c.maxAge), QString::fromLatin1(c.found))
            << "edition " << c.edition << " org " << c.organization << " gender " << c.gender << " ages "
            << c.minAge << "-" << c.maxAge;
    }
}

// Four lookups share gender, game type and ages, so only ranking type, ranking edition and para
// class can tell the three categories apart.
TEST_F(RankingCategories, FindCategoryMatchesTypeEditionLevelAndParaClassExactly)
{
    UseOrganization(0);
    TRankingCategory* plain = AddCategory("MS", gdMen, gtSingles);
    TRankingCategory* typed = AddCategory("MS type 2", gdMen, gtSingles);
    typed->FRankingType = 2;
    typed->FRankingEdition = 2025;
    TParaClass* para = T->ParaClasses->Add();
    para->FID = 1;
    TRankingCategory* paraCategory = AddCategory("MS WH1", gdMen, gtSingles, 0, 0, nullptr, para);

    TRankingCategories& rcs = *T->RankingCategories;
    EXPECT_EQ(rcs.FindCategory(gdMen, gtSingles, 0, 0, 2, 2025, nullptr, nullptr), typed);
    // A matching type is not enough: with edition 0 instead of 2025 the result is null, with no
    // fallback to the plain category.
    EXPECT_EQ(rcs.FindCategory(gdMen, gtSingles, 0, 0, 2, 0, nullptr, nullptr), nullptr);
    EXPECT_EQ(rcs.FindCategory(gdMen, gtSingles, 0, 0, 0, 0, nullptr, para), paraCategory);
    // A null para class is itself a criterion. It matches the category without a class and does
    // not act as a wildcard that could also return MS WH1.
    EXPECT_EQ(rcs.FindCategory(gdMen, gtSingles, 0, 0, 0, 0, nullptr, nullptr), plain);
}

// The same three categories are searched under two profiles, so the difference in the results
// comes from the profile and not from the data.
TEST_F(RankingCategories, LevelCategoriesAreFoundOnlyWhileTheProfileUsesThem)
{
    TPlayerLevel* open = T->PlayerLevels->AddLevel(1, 1, "Open");
    TPlayerLevel* five = T->PlayerLevels->AddLevel(2, 1, "5.0");
    AddCategory("MS", gdMen, gtSingles);
    AddCategory("MS Level Open", gdMen, gtSingles, 0, 0, open);
    AddCategory("MS Level 5.0", gdMen, gtSingles, 0, 0, five);

    UseOrganization(0);
    // Guards the premise of the next checks: if organisation 0 used level categories, their
    // results would say nothing about the level being ignored.
    ASSERT_FALSE(UseLevelRankingCategories);
    EXPECT_EQ(Found(gdMen, gtSingles, 0, 0, five), QStringLiteral("MS"));
    EXPECT_EQ(Found(gdMen, gtSingles, 0, 0, open), QStringLiteral("MS"));
    // The exact lookup, too, ignores the level while the profile has level categories switched
    // off; its exactness does not override the profile.
    EXPECT_EQ(T->RankingCategories->FindCategoryExact(gdMen, gtSingles, 0, 0, 0, 0, five, nullptr)->FName,
              QStringLiteral("MS"));

    UseOrganization(72);
    ASSERT_TRUE(UseLevelRankingCategories);
    EXPECT_EQ(Found(gdMen, gtSingles, 0, 0, five), QStringLiteral("MS Level 5.0"));
    // Organisation 72's first level is ranked without a level; the exact lookup keeps it.
    EXPECT_EQ(Found(gdMen, gtSingles, 0, 0, open), QStringLiteral("MS"));
    EXPECT_EQ(T->RankingCategories->FindCategoryExact(gdMen, gtSingles, 0, 0, 0, 0, open, nullptr)->FName,
              QStringLiteral("MS Level Open"));
}

// With both age switches off, FindCategory would drop these bounds. The exact lookup must still
// tell 0-12, 18-0 and the open category apart.
TEST_F(RankingCategories, FindCategoryExactKeepsTheAges)
{
    UseOrganization(0);
    T->FUseJuniorRanking = false;
    T->FUseSeniorRanking = false;
    AddCategory("MS", gdMen, gtSingles);
    TRankingCategory* under12 = AddCategory("BS 12", gdMen, gtSingles, 0, 12);
    TRankingCategory* over18 = AddCategory("MS 18", gdMen, gtSingles, 18, 0);
    // Edition 6 is needed for the first lookup, which asks for gdBoys although the category is
    // stored with gdMen.
    ScopedEdition edition(6);
    EXPECT_EQ(T->RankingCategories->FindCategoryExact(gdBoys, gtSingles, 0, 12, 0, 0, nullptr, nullptr), under12);
    EXPECT_EQ(T->RankingCategories->FindCategoryExact(gdMen, gtSingles, 18, 0, 0, 0, nullptr, nullptr), over18);
    // No category ends at 14, and the exact lookup returns null here where a lookup that drops the
    // bound would answer MS.
    EXPECT_EQ(T->RankingCategories->FindCategoryExact(gdMen, gtSingles, 0, 14, 0, 0, nullptr, nullptr), nullptr);
}

TEST_F(RankingCategories, ItemByNameIgnoresCaseAndNeverFindsAnEmptyName)
{
    // Gives the empty search text something it could match, so that the null result below shows a
    // rule and not just a missing item.
    TRankingCategory* unnamed = AddCategory("", gdMen, gtSingles);
    TRankingCategory* ms = AddCategory("MS 35", gdMen, gtSingles, 35);
    AddCategory("ms 35", gdMen, gtDoubles);
    // Two categories match this text when case is ignored, at index 1 and index 2. The earlier one
    // in the list is returned.
    EXPECT_EQ(T->RankingCategories->ItemByName("Ms 35"), ms);
    // Only case is ignored; the space counts, so MS35 is a different name.
    EXPECT_EQ(T->RankingCategories->ItemByName("MS35"), nullptr);
    EXPECT_EQ(T->RankingCategories->ItemByName(""), nullptr);
    EXPECT_NE(unnamed, nullptr);
    EXPECT_FALSE(ms->IsDoubles());
    EXPECT_TRUE(T->RankingCategories->GetItem(2)->IsDoubles());
}

// The entries are read through the player's own FRankingEntries, so the test also relies on
// SetPlayer putting each entry into that list.
TEST_F(RankingCategories, EntryListFindsAPlayersRankingPerCategory)
{
    TRankingCategory* ms = AddCategory("MS", gdMen, gtSingles);
    TRankingCategory* bs = AddCategory("BS 12", gdBoys, gtSingles, 0, 12);
    TRankingCategory* md = AddCategory("MD", gdMen, gtDoubles);
    TPlayer* player = AddPlayer("Ames", gdMen);
    auto addEntry = [&](TRankingCategory* rc, int rank, double points) {
        TRankingEntry* e = T->RankingEntries->Add();
        e->SetPlayer(player);
        e->SetRankingCategory(rc);
        e->FRank = rank;
        e->FPoints = points;
        return e;
    };
    TRankingEntry* boys = addEntry(bs, 3, 120.5);
    TRankingEntry* men = addEntry(ms, 17, 0);
    // A second entry for the same category. The finders below must keep returning the first one,
    // with rank 17.
    TRankingEntry* menAgain = addEntry(ms, 18, 1);

    const TRankingEntryList& entries = *player->FRankingEntries;
    EXPECT_EQ(entries.FindCategory(ms), men);
    EXPECT_EQ(entries.FindCategory(nullptr), nullptr);
    EXPECT_EQ(entries.FindCategory(md), nullptr);
    // By gender and game type the genders are compared as they are.
    EXPECT_EQ(entries.FindCategory(gdBoys, gtSingles), boys);
    EXPECT_EQ(entries.FindCategory(gdMen, gtSingles), men);
    EXPECT_EQ(entries.FindCategory(gdMen, gtDoubles), nullptr);
    EXPECT_EQ(entries.RankingCategoryRank(bs), 3);
    EXPECT_DOUBLE_EQ(entries.RankingCategoryPoints(bs), 120.5);
    // A category without an entry gives rank 0 and points 0, so callers cannot tell it by these
    // values from an entry that holds zeros; FindCategory can, as it returns null.
    EXPECT_EQ(entries.RankingCategoryRank(md), 0);
    EXPECT_DOUBLE_EQ(entries.RankingCategoryPoints(md), 0);
    // Points are written with two decimals, 120.5 as 120.50, while 0 points become an empty string
    // and not 0.00.
    EXPECT_EQ(boys->PointsAsString(), QStringLiteral("120.50"));
    EXPECT_EQ(men->PointsAsString(), QString());
    EXPECT_NE(menAgain, men);
}

// The 65 defaults are 13 ages from 30 to 90 in steps of 5, with five events each: men's and
// women's singles, men's and women's doubles, and mixed.
TEST_F(RankingCategories, EditionSixAddsTheSeniorAgesOnceAndSavesThem)
{
    ScopedEdition edition(6);
    UseOrganization(0);
    int saved = 0;
    // Counts the save calls. One is expected for each category added, which makes the count a
    // check that nothing is saved twice.
    T->FOnSaveRankingCategory = [&](TRankingCategory*) { ++saved; };
    InitRankingCategories();
    const QStringList names = Names();
    ASSERT_EQ(names.size(), 65);
    EXPECT_EQ(saved, 65);
    EXPECT_EQ(names.mid(0, 6), (QStringList{"MS 30", "WS 30", "MD 30", "WD 30", "XD 30", "MS 35"}));
    EXPECT_EQ(names.last(), QStringLiteral("XD 90"));
    const TRankingCategory* xd90 = T->RankingCategories->GetItem(64);
    EXPECT_EQ(xd90->FGender, gdMixed);
    EXPECT_EQ(xd90->FGameType, gtDoubles);
    EXPECT_EQ(xd90->FMinAge, 90);
    EXPECT_EQ(xd90->FMaxAge, 0);

    // The second run finds every default by name, so it neither adds nor saves anything and both
    // counts stay at 65.
    InitRankingCategories();
    EXPECT_EQ(T->RankingCategories->Count(), 65);
    EXPECT_EQ(saved, 65);
}

// InitRankingCategories adds a default only when no category carries its name; gender, game type
// and ages play no part in that decision.
TEST_F(RankingCategories, ADefaultIsRecognisedByItsNameOnly)
{
    ScopedEdition edition(6);
    UseOrganization(0);
    // A user's category under a default's name in other case keeps its place and values.
    TRankingCategory* own = AddCategory("ms 30", gdMixed, gtDoubles, 31);
    // The user's ms 30 stands in for MS 30, so only 64 defaults are added to reach 65, and its
    // minimum age stays 31 instead of becoming 30.
    InitRankingCategories();
    EXPECT_EQ(T->RankingCategories->Count(), 65);
    EXPECT_EQ(own->FMinAge, 31);

    // A renamed default comes back under its own name; a deleted one comes back too.
    T->RankingCategories->ItemByName("WS 30")->FName = "Ladies 30";
    T->RankingCategories->ItemByName("XD 90")->Delete();
    ASSERT_EQ(T->RankingCategories->Count(), 64);
    // Two names are now missing, WS 30 by renaming and XD 90 by deletion. Both are appended behind
    // the 64 remaining categories, which is why the check starts at index 64.
    InitRankingCategories();
    EXPECT_EQ(Names(64), (QStringList{"WS 30", "XD 90"}));
    EXPECT_NE(T->RankingCategories->ItemByName("Ladies 30"), nullptr);
}

// Each edition brings a fixed list. The inner block ends the first ScopedEdition before the second
// is created, so the two do not overlap.
TEST_F(RankingCategories, FederationEditionsHaveTheirOwnFixedDefaults)
{
    {
        ScopedEdition wheelchair(7);
        UseOrganization(17);
        InitRankingCategories();
        EXPECT_EQ(Names(), (QStringList{"MS", "WS", "MD", "WD", "QS", "QD", "BS", "GS"}));
        // In this edition BS is stored with gdBoys, unlike the junior defaults of edition 0, where
        // the girls' category GS 11 carries gdWomen.
        EXPECT_EQ(T->RankingCategories->ItemByName("BS")->FGender, gdBoys);
        EXPECT_EQ(T->RankingCategories->ItemByName("QD")->FGender, gdQuad);
    }
    // Defaults are only ever added to what is there, so the list has to be emptied or the first
    // edition's names would precede the new ones.
    T->RankingCategories->Clear();
    ScopedEdition beach(8);
    InitRankingCategories();
    EXPECT_EQ(Names(), (QStringList{"MS", "WS", "MD", "WD", "BS18", "GS18", "BD18", "GD18"}));
    const TRankingCategory* gd = T->RankingCategories->ItemByName("GD18");
    EXPECT_EQ(gd->FGender, gdGirls);
    EXPECT_EQ(gd->FGameType, gtDoubles);
    EXPECT_EQ(gd->FMaxAge, 18);
}

// The ages come from the organisation's profile and need not be evenly spaced: organisation 17 has
// 11, 12, 14, 16 and 18. With junior doubles off, each age gives just BS and GS.
TEST_F(RankingCategories, JuniorCategoriesFollowTheProfilesAges)
{
    ScopedEdition edition(0);
    UseOrganization(17);
    T->FUseJuniorRanking = true;
    T->FUseJuniorDoublesRanking = false;
    T->FUseSeniorRanking = false;
    InitRankingCategories();
    EXPECT_EQ(JuniorNames(), (QStringList{"BS 11", "GS 11", "BS 12", "GS 12", "BS 14", "GS 14", "BS 16", "GS 16",
                                          "BS 18", "GS 18"}));
    EXPECT_EQ(T->RankingCategories->ItemByName("GS 11")->FGender, gdWomen);

    T->RankingCategories->Clear();
    UseOrganization(5, spBadminton);
    T->FUseJuniorRanking = true;
    InitRankingCategories();
    const QStringList juniors = JuniorNames();
    ASSERT_FALSE(juniors.isEmpty());
    EXPECT_EQ(juniors.first(), QStringLiteral("BS U09"));
    // Badminton names say under an age, while the bound is the last age allowed: U09 is stored as
    // 8 and U23 as 22.
    EXPECT_EQ(T->RankingCategories->ItemByName("BS U09")->FMaxAge, 8);
    EXPECT_EQ(juniors.last(), QStringLiteral("GS U23"));
    EXPECT_EQ(T->RankingCategories->ItemByName("GS U23")->FMaxAge, 22);
}

// A loop that adds a step of 0 or -5 would never get past its upper age. Such a step must yield
// the starting age once and then stop.
TEST_F(RankingCategories, AgeLoopsWithoutAPositiveStepGiveTheFirstAgeOnly)
{
    ScopedEdition edition(0);
    UseOrganization(0);
    // Switched on by hand, because organisation 0 does not use ranking categories and would
    // otherwise get no defaults at all.
    UseRankingCategories = true;
    T->FUseJuniorRanking = true;
    T->FUseJuniorDoublesRanking = false;
    T->FUseSeniorRanking = true;
    T->FUseSeniorDoublesRanking = false;
    JuniorAgeFrom = 12;
    JuniorAgeTo = 18;
    JuniorAgeStep = 0;
    SeniorAgeFrom = 35;
    SeniorAgeTo = 85;
    SeniorAgeStep = -5;
    InitRankingCategories();
    EXPECT_EQ(Names(), (QStringList{"MS", "WS", "MD", "WD", "BS 12", "GS 12", "MS 35", "WS 35"}));

    // The profile before it is first computed: every value 0.
    T->RankingCategories->Clear();
    // A range from 0 to 0 still produces its first age. Junior names pad it to two digits, BS 00,
    // while senior names do not, MS 0.
    JuniorAgeFrom = JuniorAgeTo = JuniorAgeStep = SeniorAgeFrom = SeniorAgeTo = SeniorAgeStep = 0;
    InitRankingCategories();
    EXPECT_EQ(Names(), (QStringList{"MS", "WS", "MD", "WD", "BS 00", "GS 00", "MS 0", "WS 0"}));
}

// The stored age is the same in both sports and only the label differs: 12 gives BS 12 in tennis
// and 12 + 1, BS U13, in badminton. Numbers below 10 get a leading zero.
TEST_F(RankingCategories, JuniorCategoryNameCountsUpInBadminton)
{
    T->FSport = spTennis;
    EXPECT_EQ(JuniorCategoryName("BS", 12), QStringLiteral("BS 12"));
    EXPECT_EQ(JuniorCategoryName("GS", 8), QStringLiteral("GS 08"));
    T->FSport = spBadminton;
    EXPECT_EQ(JuniorCategoryName("BS", 12), QStringLiteral("BS U13"));
    EXPECT_EQ(JuniorCategoryName("D", 6), QStringLiteral("D U07"));
}

// Levels have to be added before InitRankingCategories, since the level defaults are built from
// the tournament's list. The first level gets none, in line with the lookup, which ranks its
// players without a level.
TEST_F(RankingCategories, LevelDefaultsOfOrganisation72SkipTheFirstLevel)
{
    ScopedEdition edition(0);
    UseOrganization(72);
    T->FUseJuniorRanking = false;
    T->FUseSeniorRanking = false;
    T->PlayerLevels->AddLevel(1, 1, "Open");
    TPlayerLevel* five = T->PlayerLevels->AddLevel(2, 1, "5.0");
    TPlayerLevel* fourFive = T->PlayerLevels->AddLevel(3, 1, "4.5");
    InitRankingCategories();
    EXPECT_EQ(T->RankingCategories->ItemByName("MS Level 5.0")->FLevel, five);
    EXPECT_EQ(T->RankingCategories->ItemByName("XD Level 4.5")->FLevel, fourFive);
    EXPECT_EQ(T->RankingCategories->ItemByName("XD Level 4.5")->FGender, gdMixed);
    for (const QString& name : Names())
        EXPECT_FALSE(name.contains("Open")) << name.toStdString();
    EXPECT_EQ(T->RankingCategories->ItemByName("QUAD D")->FGender, gdQuad);
}

// The defaults refer to para classes by FID. Where the tournament has no such class, the category
// is still added, with a null class.
TEST_F(RankingCategories, ParaDefaultsTakeTheirClassesByNumber)
{
    ScopedEdition edition(0);
    UseOrganization(121);
    InitRankingCategories();
    ASSERT_EQ(T->RankingCategories->Count(), 22);
    for (TRankingCategory* rc : *T->RankingCategories)
        EXPECT_EQ(rc->FParaClass, nullptr) << rc->FName.toStdString();

    T->RankingCategories->Clear();
    // The classes must exist before the defaults are created, because the reference is set while a
    // category is being added.
    for (int number = 1; number <= 6; ++number)
        T->ParaClasses->Add()->FID = number;
    UseOrganization(71);
    T->FUseJuniorRanking = false;
    T->FUseSeniorRanking = false;
    InitRankingCategories();
    const TRankingCategory* wsh6 = T->RankingCategories->ItemByName("WSH6");
    ASSERT_NE(wsh6, nullptr);
    EXPECT_EQ(wsh6->FGender, gdWomen);
    EXPECT_EQ(wsh6->FGameType, gtSingles);
    EXPECT_EQ(wsh6->FParaClass->FID, 6);
    EXPECT_EQ(T->RankingCategories->ItemByName("WS SH6"), nullptr);
    // A default covering two classes can hold only one reference; here it takes class 4.
    EXPECT_EQ(T->RankingCategories->ItemByName("MD SL3-SL4")->FParaClass->FID, 4);
}

TEST_F(RankingCategories, OrganisationListsAndOtherOrganisations)
{
    ScopedEdition edition(0);
    UseOrganization(48);
    InitRankingCategories();
    const QStringList list48 = Names();
    // The total is 68: four open categories, 20 junior ones and 11 groups of four senior ones.
    // This organisation writes its names without a space, as in BS12.
    ASSERT_EQ(list48.size(), 4 + 20 + 11 * 4);
    EXPECT_EQ(list48.mid(0, 6), (QStringList{"MS", "WS", "MD", "WD", "BS12", "GS12"}));
    EXPECT_EQ(list48.last(), QStringLiteral("WD85"));
    const TRankingCategory* gd19 = T->RankingCategories->ItemByName("GD19");
    EXPECT_EQ(gd19->FGender, gdWomen);
    EXPECT_EQ(gd19->FGameType, gtDoubles);
    EXPECT_EQ(gd19->FMaxAge, 19);
    EXPECT_EQ(T->RankingCategories->ItemByName("MD40")->FMinAge, 40);

    T->RankingCategories->Clear();
    UseOrganization(88);
    // These switches remove the open doubles, so only MS and WS remain in front. The joint junior
    // and senior categories still come with doubles and mixed, although all four switches are off.
    T->FUseDoublesRanking = false;
    T->FUseMixedRanking = false;
    T->FUseJuniorRanking = false;
    T->FUseSeniorRanking = false;
    InitRankingCategories();
    EXPECT_EQ(Names(), (QStringList{"MS", "WS", "BS JR", "GS JR", "BD JR", "GD JR", "XD JR", "MS SR", "WS SR",
                                    "MD SR", "WD SR", "XD SR"}));
    // The 99 marks the joint categories, as upper bound for juniors and lower bound for seniors;
    // the lookup for organisation 88 relies on the same values.
    EXPECT_EQ(T->RankingCategories->ItemByName("GD JR")->FMaxAge, 99);
    EXPECT_EQ(T->RankingCategories->ItemByName("XD SR")->FMinAge, 99);

    // Without categories in the profile an ordinary organisation gets nothing.
    T->RankingCategories->Clear();
    UseOrganization(0);
    ASSERT_FALSE(UseRankingCategories);
    InitRankingCategories();
    EXPECT_EQ(T->RankingCategories->Count(), 0);
}
