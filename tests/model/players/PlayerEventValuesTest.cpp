// The ranking, rating, points and UTR value of a player that counts for an event, and the values
// derived from them.
#include "model/core/Organizations.h"
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"

namespace {

// Tests put values straight into fields of the tournament T and its players, then ask the player
// for the value that counts for an event. The helpers add events, ranking categories, ranking
// entries and rating entries to T, where they stay for the rest of the test, so a later call in
// the same test sees what earlier ones added.
class PlayerEventValues : public ModelTest {
protected:
    // The organisation profile is program-wide: start from the general one.
    void SetUp() override
    {
        ModelTest::SetUp();
        SetOrganizationDefaults(0, 0);
    }
    void TearDown() override { SetOrganizationDefaults(0, 0); }

    // An age bound of 0 leaves that side open: (45, 0) is 45 and over, (0, 14) is under 14, and
    // (0, 0) has no age limit.
    TEvent* MakeValuesEvent(int gender, int eventType, int minAge = 0, int maxAge = 0)
    {
        TEvent* e = T->Events->Add();
        e->FGender = gender;
        e->FEventType = eventType;
        e->FMinAge = minAge;
        e->FMaxAge = maxAge;
        return e;
    }

    // The name is built from the four keys, so categories that differ in any key also differ in
    // name.
    TRankingCategory* AddValuesCategory(int gender, int gameType, int minAge, int maxAge)
    {
        TRankingCategory* rc = T->RankingCategories->Add();
        rc->FName = QStringLiteral("C%1-%2-%3-%4").arg(gender).arg(gameType).arg(minAge).arg(maxAge);
        rc->FGender = gender;
        rc->FGameType = gameType;
        rc->FMinAge = minAge;
        rc->FMaxAge = maxAge;
        return rc;
    }

    void GiveRankingEntry(TPlayer* p, TRankingCategory* rc, int rank, double points)
    {
        TRankingEntry* re = T->RankingEntries->Add();
        re->SetRankingCategory(rc);
        re->SetPlayer(p);
        re->FRank = rank;
        re->FPoints = points;
    }

    // One entry holds three values of one rating type, in the order singles, doubles, mixed. A
    // player can have entries of several types, and a value left at 0 stands for no rating.
    void GiveRating(TPlayer* p, int ratingType, double singles, double doubles = 0, double mixed = 0)
    {
        TRatingEntry* r = T->RatingEntries->Add();
        r->FRatingType = ratingType;
        r->SetPlayer(p);
        r->FRating1 = singles;
        r->FRating2 = doubles;
        r->FRating3 = mixed;
    }
};

// One row is a complete setting: organisation, edition, the two ranking switches and the event.
// Expected names the source of the rank through its number.
struct EventRankingCase {
    const char* Name;
    int Organization;
    int Edition;
    bool JuniorRankings;
    bool SeniorRankings;
    int Gender;
    int EventType;
    int MinAge;
    int MaxAge;
    int Expected;
};

} // namespace

TEST_F(PlayerEventValues, EventRankingFollowsOrganisationEditionAndSwitches)
{
    // Rows come in pairs that differ in little. The under-14 mixed event gives 140 from FRanking14
    // with junior rankings on and 3 from FRanking3 with them off. Minimum age 29 gives 11 and 30
    // gives 12, which fixes the border for organisation 52.
    const EventRankingCase cases[] = {
        {"org 52 under 30 uses youth list", 52, 0, false, false, gdMen, gtSingles, 29, 0, 11},
        {"org 52 from 30 uses seniors list", 52, 0, false, false, gdMen, gtSingles, 30, 0, 12},
        {"edition 5 under-18 has none", 0, 5, false, false, gdMen, gtSingles, 0, 18, 0},
        {"edition 5 under-14 doubles", 0, 5, false, false, gdMen, gtDoubles, 0, 14, 14},
        {"edition 5 under-16", 0, 5, false, false, gdMen, gtSingles, 0, 16, 16},
        {"edition 2 junior seed", 0, 2, false, false, gdMen, gtSingles, 0, 0, 20},
        {"junior mixed under-14 beats mixed list", 0, 0, true, false, gdMixed, gtDoubles, 0, 14, 140},
        {"mixed list without junior rankings", 0, 0, false, false, gdMixed, gtDoubles, 0, 14, 3},
        {"doubles list", 0, 0, false, false, gdMen, gtDoubles, 0, 0, 2},
        {"senior 45+", 0, 0, false, true, gdMen, gtSingles, 45, 0, 450},
        {"senior age without list falls back", 0, 0, true, true, gdMen, gtSingles, 30, 0, 1},
        {"singles list", 0, 0, false, false, gdMen, gtSingles, 0, 0, 1},
    };
    TPlayer* p = AddPlayer("Ames", gdMen);
    // Every source field gets its own number, so a wrong pick shows which field was read.
    // FRanking18 is 180, which no row expects: the under-18 event in edition 5 must give 0 even
    // though that field is filled.
    p->FDTBRGJUAK = 11;
    p->FDTBRGSEN = 12;
    p->FSeedRankingJunior14 = 14;
    p->FSeedRankingJunior16 = 16;
    p->FSeedRankingJunior = 20;
    p->FRanking1 = 1;
    p->FRanking2 = 2;
    p->FRanking3 = 3;
    p->FRanking14 = 140;
    p->FRanking18 = 180;
    p->FRanking45 = 450;
    // Both switches stay on for all rows, so the choice between the singles, doubles and mixed
    // lists depends on the event and on the junior and senior switches.
    T->FUseMixedRanking = true;
    T->FUseDoublesRanking = true;
    for (const EventRankingCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The edition object lives for one pass of the loop. The organisation and both switches
        // are written again in each pass, so no row depends on the one before.
        ScopedEdition edition(c.Edition);
        T->FOrganization = c.Organization;
        T->FUseJuniorRanking = c.JuniorRankings;
        T->FUseSeniorRanking = c.SeniorRankings;
        TEvent* e = MakeValuesEvent(c.Gender, c.EventType, c.MinAge, c.MaxAge);
        EXPECT_EQ(p->EventRanking(e), c.Expected);
    }
}

TEST_F(PlayerEventValues, EventRankingWithRankingCategoriesReadsTheCategoryRank)
{
    ScopedEdition edition(0);
    UseRankingCategories = true;
    TPlayer* p = AddPlayer("Ames", gdMen);
    // This rank must not show through once categories are in use: before the ranking entry exists
    // the answer is 0, not 5.
    p->FRanking1 = 5;
    TRankingCategory* singles = AddValuesCategory(gdMen, gtSingles, 0, 0);
    TEvent* e = MakeValuesEvent(gdMen, gtSingles);
    EXPECT_EQ(p->EventRankingCategory(e), singles);
    EXPECT_EQ(p->EventRanking(e), 0) << "no ranking entry in the category";
    GiveRankingEntry(p, singles, 17, 250);
    EXPECT_EQ(p->EventRanking(e), 17);
    EXPECT_EQ(p->EventRankingAsString(e), "17");
    EXPECT_DOUBLE_EQ(p->EventPoints(e), 250);
}

// The pro ranking is turned into a seed rank by bands that depend on the gender, and the smaller
// of that and the junior rank wins. For men, 250 gives 1 and 251 gives 2; junior 1 beats the 2
// from pro 300. For women, 400 still gives 35 and 401 gives nothing. A rank of 0 means none, and
// 999999 is the answer when neither ranking yields a value.
TEST_F(PlayerEventValues, VirtualSeedRankingMapsTheProRankingByGender)
{
    struct {
        int Gender, Pro, Junior, Expected;
    } const cases[] = {
        {gdMen, 300, 0, 2},           {gdMen, 300, 1, 1},          {gdMen, 0, 0, 999999},
        {gdWomen, 401, 0, 999999},    {gdWomen, 400, 0, 35},       {gdMen, 751, 5, 5},
        {gdMen, 250, 0, 1},           {gdMen, 251, 0, 2},          {gdNone, 100, 0, 999999},
        {gdWomen, 150, 40, 1},
    };
    TPlayer* p = AddPlayer("Ames", gdMen);
    // One player serves all rows, so each row has to write all three fields; a junior rank left
    // over from the row before would win over the pro value.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "gender " << c.Gender << " pro " << c.Pro << " junior " << c.Junior);
        p->FGender = c.Gender;
        p->FSeedRankingPro = c.Pro;
        p->FSeedRankingJunior = c.Junior;
        EXPECT_EQ(p->VirtualSeedRanking(), c.Expected);
    }
}

// A rank of 0 is left out of the comparison and does not win as the smallest: junior 0 with pro
// 300 gives 4, the group of the pro rank. Two zeros give 0, and so does a player without gender,
// even with both ranks at 1.
TEST_F(PlayerEventValues, RankingGroupTakesTheSmallerOfJuniorAndProGroup)
{
    struct {
        int Junior, Pro, Gender, Expected;
    } const cases[] = {
        {1, 0, gdMen, 1},   {0, 300, gdMen, 4},  {16, 300, gdMen, 4}, {7, 600, gdMen, 9},
        {0, 0, gdMen, 0},   {36, 0, gdWomen, 23}, {0, 390, gdWomen, 22}, {1, 1, gdNone, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Junior << "/" << c.Pro << " gender " << c.Gender);
        EXPECT_EQ(PlayerRankingGroup(c.Junior, c.Pro, c.Gender), c.Expected);
    }
}

TEST_F(PlayerEventValues, SeniorSeedPointsWeighOlderCategories)
{
    ScopedEdition edition(0);
    T->FUseSeniorRanking = true;
    TPlayer* p = AddPlayer("Ames", gdMen);
    TRankingCategory* c45 = AddValuesCategory(gdMen, gtSingles, 45, 0);
    TRankingCategory* c50 = AddValuesCategory(gdMen, gtSingles, 50, 0);
    GiveRankingEntry(p, c45, 3, 100);
    GiveRankingEntry(p, c50, 1, 200);
    // The event for 45+ gives 140, which is neither the 100 points of its own category nor the 200
    // of 50+ nor their sum: the older category's points count in part. In the 50+ event its own
    // 200 count in full and the younger category adds nothing.
    EXPECT_DOUBLE_EQ(p->SeniorSeedPoints(MakeValuesEvent(gdMen, gtSingles, 45)), 140);
    EXPECT_DOUBLE_EQ(p->SeniorSeedPoints(MakeValuesEvent(gdMen, gtSingles, 50)), 200);
    // Rank 3 comes from the 45+ entry. The 50+ entry would give 1, so the next older category is
    // taken and not the best rank.
    EXPECT_EQ(p->SeniorSeedRank(MakeValuesEvent(gdMen, gtSingles, 40)), 3) << "40+ has no category: 45+ counts";
}

// Status 1 marks a firm value. In doubles a firm 10 in singles beats a doubles value of 12 with
// status 2. With equal status the larger value counts: 12 of 10 and 12, or 14 of 14 and 12. A
// singles event ignores the doubles value, and its status 0 comes back as 9999.
TEST_F(PlayerEventValues, EventUTRPrefersAFirmValueInDoubles)
{
    struct {
        int EventType;
        double Singles;
        int SinglesStatus;
        double Doubles;
        int DoublesStatus;
        double Expected;
        int ExpectedStatus;
    } const cases[] = {
        {gtDoubles, 10, 1, 12, 2, 10, 1},  {gtDoubles, 10, 2, 12, 1, 12, 1}, {gtDoubles, 10, 2, 12, 2, 12, 2},
        {gtDoubles, 12, 1, 12, 1, 12, 1},  {gtDoubles, 14, 1, 12, 1, 14, 1}, {gtSingles, 10, 0, 12, 1, 10, 9999},
    };
    TPlayer* p = AddPlayer("Ames", gdMen);
    // The loop writes through this pointer, so the player must own a UTR object before the first
    // row.
    p->FTPlayerUTR = std::make_unique<TPlayerUTR>();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Singles << "/" << c.SinglesStatus << " " << c.Doubles << "/"
                                        << c.DoublesStatus);
        p->FTPlayerUTR->FSinglesPoints = c.Singles;
        p->FTPlayerUTR->FSinglesStatus = c.SinglesStatus;
        p->FTPlayerUTR->FDoublesPoints = c.Doubles;
        p->FTPlayerUTR->FDoublesStatus = c.DoublesStatus;
        TEvent* e = MakeValuesEvent(gdMen, c.EventType);
        EXPECT_DOUBLE_EQ(p->EventUTR(e), c.Expected);
        EXPECT_EQ(p->EventUTRStatus(e), c.ExpectedStatus);
    }
}

TEST_F(PlayerEventValues, LTATeamRatingAveragesTheBestRatedMembers)
{
    TPlayer* team = AddPlayer("Team", gdNone);
    team->FPlayerType = 2;
    // Baker's 0 means that no rating entry is made at all, so the team has a member without a
    // rating.
    const double ratings[] = {2.1, 0, 1.1};
    const char* names[] = {"Ames", "Baker", "Clark"};
    for (int i = 0; i < 3; ++i) {
        TPlayer* member = AddPlayer(names[i], gdMen);
        if (ratings[i] != 0)
            GiveRating(member, 1, ratings[i]);
        TTeamPlayer* tp = T->TeamPlayers->Add();
        tp->SetTeam(team);
        tp->SetPlayer(member);
    }
    // FRatingLowToHigh decides which rating is best. When false that is the lowest, so limit 1
    // takes 1.1, worth 32; when true it takes 2.1, worth 30. Limit 2 averages them to 31. Limit 3
    // also gives 31, as the unrated member does not enter the divisor, and limit 0 gives 0.
    struct {
        bool LowToHigh;
        int Limit;
        double Expected;
    } const cases[] = {
        {false, 2, 31}, {true, 2, 31}, {false, 1, 32}, {true, 1, 30}, {false, 3, 31}, {false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "low to high " << c.LowToHigh << " limit " << c.Limit);
        T->FRatingLowToHigh = c.LowToHigh;
        EXPECT_DOUBLE_EQ(team->LTATeamRating(c.Limit), c.Expected);
    }
}

TEST_F(PlayerEventValues, SortRating1PutsUnratedPlayersLastInBothDirections)
{
    TPlayer* a = AddPlayer("Ames", gdMen);
    TPlayer* b = AddPlayer("Baker", gdMen);
    TPlayer* c = AddPlayer("Clark", gdMen);
    TPlayer* d = AddPlayer("Dunn", gdMen);
    GiveRating(a, 1, 3.0);
    GiveRating(c, 1, 1.0);
    GiveRating(d, 1, 3.0);
    for (bool lowToHigh : {false, true}) {
        T->FRatingLowToHigh = lowToHigh;
        // A new list for each direction starts from the same order. Dunn goes in before Ames and
        // both have 3.0, yet Ames comes out first both times, so ties do not keep the order of
        // adding.
        TPlayerList list;
        for (TPlayer* p : {b, d, c, a})
            list.Add(p);
        list.SortRating1();
        QStringList order;
        for (int i = 0; i < list.Count(); ++i)
            order << list.GetPlayer(i)->FName;
        EXPECT_EQ(order.join(','), lowToHigh ? "Ames,Dunn,Clark,Baker" : "Clark,Ames,Dunn,Baker");
    }
}

TEST_F(PlayerEventValues, EventRatingRoundsExceptTheGradedValue)
{
    ScopedEdition edition(0);
    TPlayer* p = AddPlayer("Ames", gdMen);
    GiveRating(p, 1, 1.234567, 2.5, 3.75);
    // The second entry, of type 3, has 4.123456 as its second value. That is the number the graded
    // event returns for organisation 104, with all its decimals, while 1.234567 from type 1 is
    // rounded to 1.2346.
    GiveRating(p, 3, 0, 4.123456);
    TEvent* singles = MakeValuesEvent(gdMen, gtSingles);
    TEvent* mixed = MakeValuesEvent(gdMixed, gtDoubles);
    TEvent* graded = MakeValuesEvent(gdMen, gtSingles);
    graded->FGrading = 14;
    EXPECT_DOUBLE_EQ(p->EventRating(singles), 1.2346);
    T->FUseMixedRating = true;
    EXPECT_DOUBLE_EQ(p->EventRating(mixed), 3.75);
    T->FUseMixedRating = false;
    T->FUseDoublesRating = false;
    EXPECT_DOUBLE_EQ(p->EventRating(mixed), 1.2346) << "no doubles ratings: the singles value";
    EXPECT_DOUBLE_EQ(p->EventRating(graded), 1.2346) << "grading 14 only counts for organisation 104";
    T->FOrganization = 104;
    EXPECT_DOUBLE_EQ(p->EventRating(graded), 4.123456);
}

TEST_F(PlayerEventValues, DoOAGPointsTakesTheBetterOfSinglesAndAgeGroupPoints)
{
    T->FUseSeniorRanking = true;
    T->FTournamentYear = 2026;
    TPlayer* p = AddPlayer("Ames", gdMen);
    // Born in 1978, the player turns 48 in tournament year 2026, which fits the 45+ categories.
    p->FDateOfBirth = EncodeDate(1978, 6, 1);
    // The singles points are the higher ones, so a result of 100 for the doubles event proves that
    // singles points took part and 80 that they did not.
    GiveRankingEntry(p, AddValuesCategory(gdMen, gtDoubles, 45, 0), 9, 80);
    GiveRankingEntry(p, AddValuesCategory(gdMen, gtSingles, 45, 0), 4, 100);
    TEvent* doubles = MakeValuesEvent(gdMen, gtDoubles, 45);
    {
        ScopedEdition edition(0);
        EXPECT_DOUBLE_EQ(p->OAGPoints(doubles), 80);
        EXPECT_DOUBLE_EQ(p->SiOAGPoints(doubles), 100);
        EXPECT_DOUBLE_EQ(p->DoOAGPoints(doubles), 100);
    }
    // The edition 0 object above ended with its block, so edition 6 is set from here to the end of
    // the test. The category text then decides whether the singles points join in.
    ScopedEdition seniors(6);
    T->FCategory = "22";
    EXPECT_DOUBLE_EQ(p->DoOAGPoints(doubles), 80) << "category 22 counts no singles points";
    T->FCategory = "105";
    EXPECT_DOUBLE_EQ(p->DoOAGPoints(doubles), 100) << "only seeding points drop the singles value for 105";
}
