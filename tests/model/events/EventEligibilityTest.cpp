// Whether players fit an event by age, gender and level; the federation draw sizes and rosters.
#include "tests/model/ModelFixture.h"
#include "model/core/Organizations.h"
#include "platform/system/Edition.h"

namespace {

// One row of the two birth-date tables: the tournament and event settings, then the limit they
// must give. Rows are filled by position, so a new field belongs at the same place in every row.
// An invalid day adds no tournament day; with only lastDay given, that single day is both the
// first and the last.
struct BoundaryCase {
    const char* name;
    int edition;
    int organization;
    int sport;
    int minAge;
    int maxAge;
    int grading;
    QDate firstDay;
    QDate lastDay;
    QDate expected;  // invalid: no limit (0 for MaxDOB, 31 December 3000 for MinDOB)
};

}  // namespace

// Gives each test a tournament with one extra singles event, Ev, on which limits are set before
// its checks are asked. Days, players, organisation and sport are added by the test, since the age
// rules read them from the tournament.
class EventEligibilityTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        Ev = T->Events->Add();
        Ev->FEventType = gtSingles;
    }

    // A fresh tournament for the next case of a table.
    void Restart()
    {
        // The old tournament goes before SetUp builds the next. Pointers into it, Ev and players
        // included, are dead from here until they are fetched again; SetUp renews Ev.
        T.reset();
        SetUp();
    }

    void AddDay(const QDate& date)
    {
        if (date.isValid())
            T->TournamentDays->Add()->FDate = QDateToDateTime(date);
    }

    // Days are added, not replaced, so call this once per tournament, after Restart.
    void SetUpTournament(const BoundaryCase& c)
    {
        T->FOrganization = c.organization;
        T->FSport = TSport(c.sport);
        Ev->FMinAge = c.minAge;
        Ev->FMaxAge = c.maxAge;
        Ev->FGrading = c.grading;
        AddDay(c.firstDay);
        AddDay(c.lastDay);
    }

    TPlayer* Born(const QDate& date, int gender = gdMen)
    {
        TPlayer* p = AddPlayer("Young", gender);
        // Zero stands for an unknown birth date; the two age checks treat it differently.
        p->FDateOfBirth = date.isValid() ? QDateToDateTime(date) : 0;
        return p;
    }

    TEvent* Ev = nullptr;
};

// MaxDOB comes from the maximum age and is the earliest birth date admitted; MinDOB comes from the
// minimum age and is the latest. The names are easily read the other way round.
TEST_F(EventEligibilityTest, MaxDOBFollowsTheLastRuleThatApplies)
{
    const QDate jul13(2024, 7, 13), jul15(2024, 7, 15);
    // Worked for maximum age 12 and July 2024: organisation 104 gives 2024 - 12 - 1, so 31
    // December 2011; edition 5 gives 1 January of 2024 - 12; squash takes the last day, 15 July
    // 2024, back 13 years and on one day, to 16 July 2011. With grading 11 in October 2018 the
    // year counts as 2019, so 2006 instead of 2005. Where rules overlap, edition 5 beats
    // organisation 104 and squash beats both.
    const BoundaryCase cases[] = {
        {"KNLTB counts from the end of the year", 0, 104, spTennis, 0, 12, 0, jul13, jul15, {2011, 12, 31}},
        {"organisation 1 likewise", 0, 1, spTennis, 0, 12, 0, jul13, jul15, {2011, 12, 31}},
        {"season grading in October 2018 counts from 2019", 0, 104, spTennis, 0, 12, 11, {}, {2018, 10, 20}, {2006, 12, 31}},
        {"without the season grading", 0, 104, spTennis, 0, 12, 0, {}, {2018, 10, 20}, {2005, 12, 31}},
        {"season grading after 2018 does not move", 0, 104, spTennis, 0, 12, 11, {}, {2019, 10, 20}, {2006, 12, 31}},
        {"season grading before October does not move", 0, 1, spTennis, 0, 12, 11, {}, {2018, 9, 30}, {2005, 12, 31}},
        {"Tennis Australia: end of month plus a day", 0, KOrganizationTennisAustralia, spTennis, 0, 12, 0, jul13, jul15, {2011, 8, 1}},
        {"regional federation: 1 January, MaxAge back", 5, 0, spTennis, 0, 12, 0, jul13, jul15, {2012, 1, 1}},
        {"beach edition likewise", 8, 0, spTennis, 0, 12, 0, jul13, jul15, {2012, 1, 1}},
        {"organisation 83", 0, 83, spTennis, 0, 12, 0, jul13, jul15, {2012, 1, 1}},
        {"organisation 90", 0, 90, spTennis, 0, 12, 0, jul13, jul15, {2012, 1, 1}},
        {"organisation 91", 0, 91, spTennis, 0, 12, 0, jul13, jul15, {2012, 1, 1}},
        {"organisation 93", 0, 93, spTennis, 0, 12, 0, jul13, jul15, {2012, 1, 1}},
        {"organisation 102", 0, 102, spTennis, 0, 12, 0, jul13, jul15, {2012, 1, 1}},
        {"organisation 126", 0, 126, spTennis, 0, 12, 0, jul13, jul15, {2012, 1, 1}},
        {"organisation 141", 0, 141, spTennis, 0, 12, 0, jul13, jul15, {2012, 1, 1}},
        {"judo", 0, 0, spJudo, 0, 12, 0, jul13, jul15, {2012, 1, 1}},
        {"squash counts from the last day", 0, 0, spSquash, 0, 12, 0, jul13, jul15, {2011, 7, 16}},
        {"squash wins over KNLTB", 0, 104, spSquash, 0, 12, 0, jul13, jul15, {2011, 7, 16}},
        {"squash wins over the regional federation", 5, 0, spSquash, 0, 12, 0, jul13, jul15, {2011, 7, 16}},
        {"the regional federation wins over KNLTB", 5, 104, spTennis, 0, 12, 0, jul13, jul15, {2012, 1, 1}},
        {"badminton has no upper rule", 0, 0, spBadminton, 0, 12, 0, jul13, jul15, {}},
        {"no rule applies", 0, 0, spTennis, 10, 12, 0, jul13, jul15, {}},
        {"no maximum age", 0, 104, spTennis, 10, 0, 0, jul13, jul15, {}},
        {"no tournament days", 0, 104, spTennis, 0, 12, 0, {}, {}, {}},
    };
    for (const BoundaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Set after Restart and dropped at the end of the pass, so no case runs under the edition
        // of the one before.
        ScopedEdition edition(c.edition);
        SetUpTournament(c);
        // No limit is the value 0, which as a TDateTime is 30 December 1899.
        EXPECT_EQ(DateTimeToQDate(Ev->MaxDOB()), c.expected.isValid() ? c.expected : QDate(1899, 12, 30));
        // The limit must be a whole day; a time of day left in it would shift the comparison for
        // births on the boundary.
        EXPECT_EQ(Ev->MaxDOB(), DateOf(Ev->MaxDOB()));
    }
}

TEST_F(EventEligibilityTest, MinDOBFollowsTheLastRuleThatApplies)
{
    const QDate jul13(2024, 7, 13), jul15(2024, 7, 15);
    // For minimum age 10 in 2024 the year-end rules give 31 December 2014, without the extra year
    // of the upper limit. Squash counts from the first day here, not the last. The badminton days
    // lie across New Year: the first day's year gives 2024 - 11 = 2013, while the last day's would
    // give 2014. With grading 11, October 2019 counts as 2020 for organisation 1 but stays 2019
    // for organisation 104.
    const BoundaryCase cases[] = {
        {"KNLTB recodes the end of the year", 0, 104, spTennis, 10, 0, 0, jul13, jul15, {2014, 12, 31}},
        {"KNLTB season grading in October 2018", 0, 104, spTennis, 10, 0, 11, {}, {2018, 10, 20}, {2009, 12, 31}},
        {"KNLTB season grading after 2018 does not move", 0, 104, spTennis, 10, 0, 11, {}, {2019, 10, 20}, {2009, 12, 31}},
        {"organisation 1 moves after 2018 too", 0, 1, spTennis, 10, 0, 11, {}, {2019, 10, 20}, {2010, 12, 31}},
        {"Tennis Australia: end of the month", 0, KOrganizationTennisAustralia, spTennis, 10, 0, 0, jul13, jul15, {2014, 7, 31}},
        {"regional federation: end of the year", 5, 0, spTennis, 10, 16, 0, jul13, jul15, {2014, 12, 31}},
        {"organisation 141", 0, 141, spTennis, 10, 0, 0, jul13, jul15, {2014, 12, 31}},
        {"judo", 0, 0, spJudo, 10, 0, 0, jul13, jul15, {2014, 12, 31}},
        {"squash counts from the first day", 0, 0, spSquash, 10, 0, 0, jul13, jul15, {2014, 7, 13}},
        {"badminton: end of the first day's year, a year more", 0, 0, spBadminton, 10, 0, 0, {2024, 12, 30}, {2025, 1, 2}, {2013, 12, 31}},
        {"no rule applies", 0, 0, spTennis, 10, 12, 0, jul13, jul15, {}},
        {"no minimum age", 0, 104, spTennis, 0, 12, 0, jul13, jul15, {}},
        {"no tournament days", 0, 104, spTennis, 10, 12, 0, {}, {}, {}},
    };
    for (const BoundaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        ScopedEdition edition(c.edition);
        SetUpTournament(c);
        // Without a rule the latest birth date is put far into the future, so that nobody is too
        // young.
        EXPECT_EQ(DateTimeToQDate(Ev->MinDOB()), c.expected.isValid() ? c.expected : QDate(3000, 12, 31));
        EXPECT_EQ(Ev->MinDOB(), DateOf(Ev->MinDOB()));
    }
}

// In edition 5 the maximum ages 12 and 14 mark youth groups with a rule of their own for MinDOB.
// The table above uses 16 for this edition, which falls under the year-end rule.
TEST_F(EventEligibilityTest, RegionalFederationYouthGroupsCountFromTheWeekOf)
{
    ScopedEdition edition(5);
    // The tournament day lies a week after the FWeekOf date, so the 8th in the results shows which
    // of the two was counted from.
    AddDay({2024, 7, 15});
    T->FWeekOf = EncodeDate(2024, 7, 8);
    Ev->FMinAge = 10;
    Ev->FMaxAge = 12;
    EXPECT_EQ(DateTimeToQDate(Ev->MinDOB()), QDate(2014, 7, 8));
    Ev->FMinAge = 13;
    Ev->FMaxAge = 14;
    // The minimum age of 13 would give 2011; the group for 14 takes 2024 - 11 = 2013 instead.
    EXPECT_EQ(DateTimeToQDate(Ev->MinDOB()), QDate(2013, 7, 8));  // eleven years, whatever the minimum age
}

TEST_F(EventEligibilityTest, ALeapDayRecodedIntoAnOrdinaryYearBecomesThe28th)
{
    {
        // Squash counts from the first day, so 29 February is the date taken back ten years; 2
        // March plays no part in the lower age limit.
        T->FSport = spSquash;
        AddDay({2024, 2, 29});
        AddDay({2024, 3, 2});
        Ev->FMinAge = 10;
        TDateTime minDOB = 0;
        EXPECT_NO_THROW(minDOB = Ev->MinDOB());
        EXPECT_EQ(DateTimeToQDate(minDOB), QDate(2014, 2, 28));
        // The limit falls back to the 28th and does not roll on to 1 March, so a player born on 1
        // March 2014 is one day too young.
        EXPECT_EQ(Ev->CheckPlayerAge(Born({2014, 3, 1})), -1);
        EXPECT_EQ(Ev->CheckPlayerAge(Born({2014, 2, 28})), 0);
        Ev->FMinAge = 4;  // 2020 has a 29 February
        EXPECT_EQ(DateTimeToQDate(Ev->MinDOB()), QDate(2020, 2, 29));
    }
    {
        ScopedEdition edition(5);
        // Back to tennis, so that the squash rule of the first block no longer takes part; the
        // tournament and its days are still the same.
        T->FSport = spTennis;
        T->FWeekOf = EncodeDate(2024, 2, 29);
        Ev->FMinAge = 13;
        Ev->FMaxAge = 14;
        TDateTime minDOB = 0;
        EXPECT_NO_THROW(minDOB = Ev->MinDOB());
        // The group for 14 goes back eleven years from 29 February 2024, and 2013 has no such day.
        EXPECT_EQ(DateTimeToQDate(minDOB), QDate(2013, 2, 28));
        EXPECT_NO_THROW(Ev->CheckVendraAge(Born({2013, 3, 1})));
        EXPECT_EQ(Ev->CheckVendraAge(Born({2013, 3, 1})), -1);
    }
}

// CheckPlayerAge returns 1 for too old, -1 for too young and 0 for a fit. Both limits are
// themselves admitted: here births from 31 December 2011 to 31 December 2014. A player without a
// birth date passes.
TEST_F(EventEligibilityTest, AgeCheckAdmitsBirthsOnTheBoundaries)
{
    ScopedEdition edition(0);
    T->FOrganization = 104;
    AddDay({2024, 7, 15});
    Ev->FMaxAge = 12;
    Ev->FMinAge = 10;
    EXPECT_EQ(DateTimeToQDate(Ev->MaxDOB()), QDate(2011, 12, 31));
    EXPECT_EQ(DateTimeToQDate(Ev->MinDOB()), QDate(2014, 12, 31));
    const struct {
        QDate born;
        int expected;
    } cases[] = {
        {{2011, 12, 30}, 1}, {{2011, 12, 31}, 0}, {{2014, 12, 31}, 0}, {{2015, 1, 1}, -1}, {{}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ev->CheckPlayerAge(Born(c.born)), c.expected) << c.born.toString().toStdString();
}

// Having no limit and having a limit that no rule turns into a date must come to the same result.
// The 1950 and 2024 births would fail almost any real limit.
TEST_F(EventEligibilityTest, AgeCheckPassesEverybodyWhenNothingLimits)
{
    ScopedEdition edition(0);
    AddDay({2024, 7, 15});
    TPlayer* old = Born({1950, 1, 1});
    TPlayer* baby = Born({2024, 1, 1});
    EXPECT_EQ(Ev->MaxDOB(), 0);
    EXPECT_EQ(DateTimeToQDate(Ev->MinDOB()), QDate(3000, 12, 31));
    EXPECT_EQ(Ev->CheckPlayerAge(old), 0);
    EXPECT_EQ(Ev->CheckPlayerAge(baby), 0);
    // Limits set, but the general edition, no organisation and tennis have no rule for them.
    Ev->FMaxAge = 12;
    Ev->FMinAge = 10;
    EXPECT_EQ(Ev->CheckPlayerAge(old), 0);
    EXPECT_EQ(Ev->CheckPlayerAge(baby), 0);
}

TEST_F(EventEligibilityTest, RegionalAgeCheckCountsAMissingBirthDateAsTooOld)
{
    ScopedEdition edition(5);
    TPlayer* unknown = Born({});
    Ev->FMaxAge = 12;
    // Asked before a day is added: without tournament days there is nothing to count from, so even
    // an unknown birth date passes.
    EXPECT_EQ(Ev->CheckVendraAge(unknown), 0) << "no tournament days";
    AddDay({2024, 7, 15});
    T->FWeekOf = EncodeDate(2024, 7, 8);
    for (int maxAge : {12, 14}) {
        Ev->FMaxAge = maxAge;
        // An unknown birth date is 0 and so lies before any limit. This check takes it as it
        // stands and reports too old, while CheckPlayerAge lets the same player pass.
        EXPECT_EQ(Ev->CheckVendraAge(unknown), 1) << maxAge;
        EXPECT_EQ(Ev->CheckPlayerAge(unknown), 0) << maxAge;
    }
    Ev->FMaxAge = 12;
    EXPECT_EQ(DateTimeToQDate(Ev->MaxDOB()), QDate(2012, 1, 1));
    EXPECT_EQ(Ev->CheckVendraAge(Born({2011, 12, 31})), 1);
    EXPECT_EQ(Ev->CheckVendraAge(Born({2012, 1, 1})), 0);
    Ev->FMinAge = 10;
    // The lower limit is 8 July 2014, ten years before the FWeekOf date, so this birth is one day
    // too late.
    EXPECT_EQ(Ev->CheckVendraAge(Born({2014, 7, 9})), -1);
    Ev->FMaxAge = 16;
    EXPECT_EQ(Ev->CheckVendraAge(unknown), 0) << "only the 12 and 14 groups";
}

// The result tells which way the mismatch goes: 1 for a man in a women's or girls' event, 2 for a
// woman in a men's or boys' event. Mixed, open and quad events take both, and a player without a
// gender is not refused.
TEST_F(EventEligibilityTest, GenderCheckKeepsMenAndWomenToTheirEvents)
{
    const struct {
        int playerGender;
        int eventGender;
        int expected;
    } cases[] = {
        {gdMen, gdGirls, 1}, {gdMen, gdWomen, 1},    {gdWomen, gdBoys, 2},     {gdWomen, gdMen, 2},
        {gdMen, gdMen, 0},   {gdWomen, gdGirls, 0},  {gdMen, gdMixed, 0},      {gdWomen, gdMixed, 0},
        {gdMen, gdAnyGender, 0}, {gdWomen, gdQuad, 0}, {gdNone, gdWomen, 0},
    };
    for (const auto& c : cases) {
        Ev->FGender = c.eventGender;
        EXPECT_EQ(Ev->CheckPlayerGender(AddPlayer("P", c.playerGender)), c.expected)
            << c.playerGender << " in " << c.eventGender;
    }
}

// Adds player levels to the eligibility fixture. Levels live in a tournament collection, and a
// player reaches them through level entries, one record for each level type.
class EventLevelTest : public EventEligibilityTest {
protected:
    // The order of these calls matters: a level's place in the collection is its rank, with the
    // highest first.
    TPlayerLevel* Level(int id, int levelType, const char* name)
    {
        return T->PlayerLevels->AddLevel(id, levelType, name);
    }

    // The three levels are for singles, doubles and mixed, in that order; null leaves one unset.
    // SetPlayer ties the record to the player, and without it the level would not be found.
    TPlayer* WithLevels(int levelType, TPlayerLevel* singles, TPlayerLevel* doubles = nullptr,
                        TPlayerLevel* mixed = nullptr)
    {
        TPlayer* p = AddPlayer("Levelled", gdMen);
        TPlayerLevelEntry* record = T->PlayerLevelEntries->Add();
        record->SetPlayer(p);
        record->FLevelType = levelType;
        record->FLevel1 = singles;
        record->FLevel2 = doubles;
        record->FLevel3 = mixed;
        return p;
    }
};

TEST_F(EventLevelTest, LevelCheckComparesPositionsInTheLevelCollection)
{
    TPlayerLevel* a = Level(1, 1, "A");
    TPlayerLevel* b = Level(2, 1, "B");
    TPlayerLevel* c = Level(3, 1, "C");
    TPlayerLevel* d = Level(4, 1, "D");
    EXPECT_EQ(Ev->CheckPlayerLevel(WithLevels(1, a)), 0) << "no limits";
    // Limits B to C admit places two and three. A stands above and D below, and both give the same
    // result 1, unlike the age check, which tells the directions apart.
    Ev->FMaxLevel = b;
    Ev->FMinLevel = c;
    const struct {
        TPlayerLevel* level;
        int expected;
    } cases[] = {{a, 1}, {b, 0}, {c, 0}, {d, 1}, {nullptr, 0}};
    for (const auto& k : cases)
        EXPECT_EQ(Ev->CheckPlayerLevel(WithLevels(1, k.level)), k.expected) << (k.level ? k.level->FName.toStdString() : "none");
    EXPECT_EQ(Ev->CheckPlayerLevel(AddPlayer("No record", gdMen)), 0);
    // A missing limit leaves that side open: D now passes while A is still too high.
    Ev->FMinLevel = nullptr;  // only an upper limit
    EXPECT_EQ(Ev->CheckPlayerLevel(WithLevels(1, d)), 0);
    EXPECT_EQ(Ev->CheckPlayerLevel(WithLevels(1, a)), 1);
}

// For type 3 a level has to lie within the limits twice, by its place in the collection and by its
// ID. The IDs run against the places here so that each comparison can fail alone.
TEST_F(EventLevelTest, KNLTBTypeThreeLevelsAreComparedByIDAsWell)
{
    // Collection order and IDs disagree: X (10), Y (30), Z (20).
    TPlayerLevel* x = Level(10, 3, "X");
    TPlayerLevel* y = Level(30, 3, "Y");
    TPlayerLevel* z = Level(20, 3, "Z");
    Ev->FEventType = gtDoubles;
    Ev->FGrading = 14;  // the KNLTB counts the doubles level of type 3 for this grading
    Ev->FMaxLevel = x;
    Ev->FMinLevel = z;
    TPlayer* p = WithLevels(3, nullptr, y);
    // The player has a type 3 record only. Under another organisation it is not looked at, so the
    // player counts as having no level and passes.
    EXPECT_EQ(Ev->CheckPlayerLevel(p), 0) << "other organisations: no type-3 record counts";
    T->FOrganization = 104;
    // By place Y lies between X and Z and would pass; only the ID comparison refuses it.
    EXPECT_EQ(Ev->CheckPlayerLevel(p), 1) << "Y's ID 30 is above the lower limit's 20";
    EXPECT_EQ(Ev->CheckPlayerLevel(WithLevels(3, nullptr, z)), 0);
    EXPECT_EQ(Ev->CheckPlayerLevel(WithLevels(3, nullptr, x)), 0);
    // Now the limits by place are Y to Z, which admits Z; its ID of 20 against the upper limit's
    // 30 makes it fail.
    Ev->FMaxLevel = y;  // Z stands after Y, but its ID 20 is below Y's 30
    EXPECT_EQ(Ev->CheckPlayerLevel(WithLevels(3, nullptr, z)), 1);
}

TEST_F(EventLevelTest, EventLevelPicksTheRecordAndMatchTypeOfTheEvent)
{
    TPlayerLevel* singles = Level(1, 1, "S");
    TPlayerLevel* doubles = Level(2, 1, "D");
    TPlayerLevel* mixed = Level(3, 1, "X");
    TPlayerLevel* kids = Level(4, 2, "Kids");
    TPlayer* p = WithLevels(1, singles, doubles, mixed);
    // A second record for the same player, so the level type has to pick the record before the
    // kind of event picks the level within it.
    TPlayerLevelEntry* kidsRecord = T->PlayerLevelEntries->Add();
    kidsRecord->SetPlayer(p);
    kidsRecord->FLevelType = 2;
    kidsRecord->FLevel1 = kids;

    EXPECT_EQ(p->EventLevel(Ev), singles);
    Ev->FEventType = gtDoubles;
    Ev->FGender = gdMixed;
    // Until FUseMixedLevel is set, a mixed event is judged by the doubles level.
    EXPECT_EQ(p->EventLevel(Ev), doubles);
    T->FUseMixedLevel = true;
    EXPECT_EQ(p->EventLevel(Ev), mixed);
    Ev->FGender = gdMen;
    // The mixed setting is still on, but a men's doubles event does not use it.
    EXPECT_EQ(p->EventLevel(Ev), doubles);
    Ev->FSubGrading = 1104;
    EXPECT_EQ(p->EventLevel(Ev), doubles) << "kids' sub-grades count only for the KNLTB";
    T->FOrganization = 104;
    // The event is still doubles, yet the answer is the first level of the type 2 record, the only
    // one filled there.
    EXPECT_EQ(p->EventLevel(Ev), kids);
    Ev->FSubGrading = 113;
    EXPECT_EQ(p->EventLevel(Ev), doubles);
    // The first argument is the level type: the type 1 record has no fourth level, and this player
    // has no type 3 record.
    EXPECT_EQ(p->FindPlayerLevel(1, 4), nullptr);
    EXPECT_EQ(p->FindPlayerLevel(3, 1), nullptr);
}

TEST(FederationDrawSizes, QualifyingSizesLeavePlacesForTheQualifiers)
{
    // Whether a size goes up depends on the qualifiers too: 24 becomes 32 with 2, 4 or 8 of them
    // but stays 24 with 6. When it goes up, the old size is kept as the most entries allowed; when
    // it stays, that number is 0.
    const struct {
        int drawSize, qualifiers, newSize, maxEntries;
    } cases[] = {
        {12, 2, 16, 12}, {16, 6, 24, 16}, {24, 2, 32, 24}, {24, 4, 32, 24}, {24, 8, 32, 24}, {24, 6, 24, 0},
        {32, 6, 48, 32}, {48, 8, 64, 48}, {48, 4, 64, 48}, {96, 8, 128, 96}, {16, 4, 16, 0}, {12, 4, 12, 0},
    };
    for (const auto& c : cases) {
        // The size and the maximum are changed in place. Starting at 99 shows that a 0 was really
        // written and not just left over.
        int size = c.drawSize, qualifiers = c.qualifiers, maxEntries = 99;
        NormalizeQualDrawSize(size, qualifiers, maxEntries);
        EXPECT_EQ(size, c.newSize) << c.drawSize << "/" << c.qualifiers;
        EXPECT_EQ(maxEntries, c.maxEntries) << c.drawSize << "/" << c.qualifiers;
        EXPECT_EQ(qualifiers, c.qualifiers);
    }
}

TEST(FederationDrawSizes, MainFieldsRoundUpToTheNextDraw)
{
    // Only 12, 24, 48 and 96 go up here, while 20 stays. Unlike in qualifying, an unchanged size
    // is also its own maximum, so 20 gives 20 and not 0.
    const struct {
        int drawSize, newSize, maxEntries;
    } cases[] = {{12, 16, 12}, {24, 32, 24}, {48, 64, 48}, {96, 128, 96}, {20, 20, 20}, {32, 32, 32}, {0, 0, 0}};
    for (const auto& c : cases) {
        int size = c.drawSize, maxEntries = -1;
        NormalizeMainDrawSize(size, maxEntries);
        EXPECT_EQ(size, c.newSize) << c.drawSize;
        EXPECT_EQ(maxEntries, c.maxEntries) << c.drawSize;
    }
}

// The defaults depend on edition, gender, event type and, for women's singles in edition 1, on
// prize money. There the limit is inclusive: 50000 gives 4 qualifiers, while 49999 leaves the 2
// that were set.
TEST_F(EventEligibilityTest, FederationDefaultsFollowEventKindAndEdition)
{
    TTournamentInformation* women = T->TournamentInformations->Add();
    // The prize money is read from this record, so it has to be linked to the tournament before
    // the cases change its amount.
    T->WomensInformation = women;
    struct DrawDefaultCase {
        int edition, gender, eventType, womensPrizeMoney;
        int mainSize, qualSize, qualEnd;
    };
    // An event starts with main 64, qualifying 8 and 2 qualifiers so that what stays can be told.
    const DrawDefaultCase cases[] = {
        {1, gdWomen, gtSingles, 50000, 64, 8, 4},
        {1, gdWomen, gtSingles, 49999, 64, 8, 2},
        {1, gdMen, gtSingles, 50000, 64, 8, 2},
        {1, gdMen, gtDoubles, 0, 16, 0, 0},
        {1, gdWomen, gtDoubles, 50000, 16, 4, 2},
        {6, gdWomen, gtSingles, 50000, 32, 0, 0},
        {6, gdMen, gtDoubles, 0, 16, 0, 0},
        {8, gdMixed, gtDoubles, 0, 16, 0, 0},
        {7, gdMen, gtSingles, 0, 16, 0, 0},
        {7, gdBoys, gtSingles, 0, 8, 0, 0},
        {7, gdAnyGender, gtDoubles, 0, 4, 0, 0},
        {7, gdWomen, gtDoubles, 0, 16, 0, 0},
    };
    for (const DrawDefaultCase& c : cases) {
        ScopedEdition edition(c.edition);
        women->FPrizeMoney = c.womensPrizeMoney;
        Ev->FGender = c.gender;
        Ev->FEventType = c.eventType;
        // The same event serves all the cases, so the three sizes are set anew each time;
        // otherwise one case's result would pass for a value left alone in the next.
        Ev->FMainDrawSize = 64;
        Ev->FQualDrawSize = 8;
        Ev->FQualEndSize = 2;
        Ev->InitQVFDrawSize();
        EXPECT_EQ(Ev->FMainDrawSize, c.mainSize) << c.edition << " " << c.gender << " " << c.eventType;
        EXPECT_EQ(Ev->FQualDrawSize, c.qualSize) << c.edition << " " << c.gender << " " << c.eventType;
        EXPECT_EQ(Ev->FQualEndSize, c.qualEnd) << c.edition << " " << c.gender << " " << c.eventType;
    }
}

// Both rules through the event itself: a main draw of 24 becomes 32 with 24 entries, and 24 with 4
// qualifiers does the same, as in the two tables above.
TEST_F(EventEligibilityTest, CheckQVFDrawSizeRoundsBothDrawsOfTheEvent)
{
    Ev->FMainDrawSize = 24;
    Ev->FQualDrawSize = 24;
    Ev->FQualEndSize = 4;
    Ev->CheckQVFDrawSize();
    EXPECT_EQ(Ev->FMainDrawSize, 32);
    EXPECT_EQ(Ev->FMainMaxEntries, 24);
    EXPECT_EQ(Ev->FQualDrawSize, 32);
    EXPECT_EQ(Ev->FQualEndSize, 4);
    EXPECT_EQ(Ev->FQualMaxEntries, 24);
}

TEST_F(EventEligibilityTest, RostersShowWhatTheEditionAndOrganisationUse)
{
    {
        ScopedEdition edition(6);
        EXPECT_FALSE(Ev->ShowConsolationRoster());
        Ev->FConsolationSize = 8;
        EXPECT_TRUE(Ev->ShowConsolationRoster());
    }
    {
        ScopedEdition edition(0);
        // The consolation size is still 8, but edition 0 does not go by it. It is set back to 0
        // next, so that only the draws decide in the rest of this block.
        EXPECT_FALSE(Ev->ShowConsolationRoster());
        Ev->FConsolationSize = 0;
        T->FOrganization = KOrganizationTennisAustralia;
        TStage* qualifying = T->Stages->Add();
        qualifying->SetEvent(Ev);
        qualifying->FStageType = stQualifying;
        TDraw* qualDraw = T->Draws->Add();
        qualDraw->SetEvent(Ev);
        qualDraw->SetStage(qualifying);
        qualDraw->FConsolation = ctCustom;
        // The draw's stage decides which roster its custom consolation opens; here it is
        // qualifying.
        EXPECT_TRUE(Ev->ShowQualConsolationRoster());
        EXPECT_FALSE(Ev->ShowConsolationRoster()) << "a qualifying draw's consolation is its own roster";

        TStage* main = T->Stages->Add();
        main->SetEvent(Ev);
        main->FStageType = stMainDraw;
        TDraw* mainDraw = T->Draws->Add();
        mainDraw->SetEvent(Ev);
        mainDraw->SetStage(main);
        mainDraw->FConsolation = ctFirstRound;
        // A first-round consolation does not open the roster, even in a main draw; only the custom
        // kind does.
        EXPECT_FALSE(Ev->ShowConsolationRoster());
        mainDraw->FConsolation = ctCustom;
        EXPECT_TRUE(Ev->ShowConsolationRoster());
        // The draws stay as they are, so the organisation alone hides both rosters.
        T->FOrganization = 0;
        EXPECT_FALSE(Ev->ShowConsolationRoster());
        EXPECT_FALSE(Ev->ShowQualConsolationRoster());
    }
    EXPECT_FALSE(Ev->ShowPreQualificationRoster());
    // The organisation switches this roster on by itself; no pre-qualifying stage exists in this
    // event.
    T->FOrganization = 69;
    EXPECT_TRUE(Ev->ShowPreQualificationRoster());
}
