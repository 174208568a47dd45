// The seeding comparers and orders, the list orders of views and prints, national order numbers and the
// drawn seeding tie-breaks.
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "tests/model/entries/EntryOrderFixture.h"

#include <functional>

namespace {

// Builds small fields of entries, runs the sort and compare methods of an entry list on them, and
// checks the resulting name order or the sign of a comparison, where a negative sign puts the
// first argument ahead. Entries are appended through Enter, mostly in an order that differs from
// the expected one, so a sort that does nothing would be noticed. The outcome depends on state
// outside the entries: the program-wide edition, the age limits of the event, and List.FStage,
// which gives access to seeds and tie-break numbers. Tests therefore set these before they sort,
// and some change one of them halfway to show that the same entries then order differently.
class EntrySeedingOrders : public EntryOrderTest {
  protected:
    void SetUp() override
    {
        EntryOrderTest::SetUp();
        Singles = NewEvent(gdMen, gtSingles, "Singles");
        Doubles = NewEvent(gdMen, gtDoubles, "Doubles");
        // Singles keeps its default sort order, so Doubles comes after it in the orders that start
        // with the event. The club and combined-ranking tests count on this.
        Doubles->FSortOrder = 1;
    }

    // Adds a new record on each call, also for a code used before. Two players share a country
    // object only if the test passes the same pointer to both.
    TCountry* Country(const char* code)
    {
        TCountry* c = T->Countries->Add();
        c->FCode = code;
        return c;
    }

    // As a member this is set before SetUp runs and lasts until the fixture is destroyed. A test
    // that needs another edition declares its own ScopedEdition in its body, which then takes over
    // for that scope.
    ScopedEdition GeneralEdition{0};
    TEvent* Singles = nullptr;
    TEvent* Doubles = nullptr;
};

TEST_F(EntrySeedingOrders, SeedRankingPutsTheStageSeedsFirst)
{
    TStage* main = NewStage(Singles, stMainDraw);
    List.FStage = main;
    TEntry* unranked = Enter(Singles, "Unranked");
    TEntry* seed2 = Enter(Singles, "Seed2");
    TEntry* rank5 = Enter(Singles, "Rank5");
    TEntry* seed1 = Enter(Singles, "Seed1");
    TEntry* rank3 = Enter(Singles, "Rank3");
    // The seeds get the worst rankings, 90 and 80 against 5 and 3. Only their seed numbers can
    // bring them to the front.
    seed1->FPlayer1->FRanking1 = 90;
    seed2->FPlayer1->FRanking1 = 80;
    rank5->FPlayer1->FRanking1 = 5;
    rank3->FPlayer1->FRanking1 = 3;
    OnStage(seed1, main)->FSeed1 = 1;
    OnStage(seed2, main)->FSeed1 = 2;
    OnStage(rank5, main);
    OnStage(rank3, main);
    // This entry is on the stage but has neither seed nor ranking. It must end up last, so a
    // missing ranking may not sort as a 0 ahead of rank 3.
    OnStage(unranked, main);
    List.SortSeedRanking();
    EXPECT_EQ(Names(), QStringList({"Seed1", "Seed2", "Rank3", "Rank5", "Unranked"}));

    // Without the stage the seeds play no part.
    List.FStage = nullptr;
    // With rankings alone the order is 3, 5, 80, 90, which also swaps the two seeds: Seed2 with 80
    // now precedes Seed1 with 90.
    List.SortSeedRanking();
    EXPECT_EQ(Names(), QStringList({"Rank3", "Rank5", "Seed2", "Seed1", "Unranked"}));
}

TEST_F(EntrySeedingOrders, ProfessionalSeedSourcesAndPriorities)
{
    TEntry* pro = Enter(Singles, "Pro");
    TEntry* ranked = Enter(Singles, "Ranked");
    TEntry* none1 = Enter(Singles, "None1");
    TEntry* none2 = Enter(Singles, "None2");
    pro->FPlayer1->FProRanking1 = 900;
    ranked->FPlayer1->FRanking1 = 3;
    pro->FPlayer1->FRanking1 = 1; // the pro ranking decides the source
    EXPECT_LT(List.CompareSeedRankingPROQvf(pro, ranked), 0);
    EXPECT_GT(List.CompareSeedRankingPROQvf(none1, ranked), 0);
    EXPECT_EQ(List.CompareSeedRankingPROQvf(none1, none2), 0);
    // Neither none1 nor ranked has a pro ranking, so both now draw on the same source and 2 goes
    // before 3.
    none1->FPlayer1->FRanking1 = 2;
    EXPECT_LT(List.CompareSeedRankingBySource(none1, ranked), 0) << "same source: the ranking";

    TEntry* pairA = Enter(Doubles, "PairA", true);
    TEntry* pairB = Enter(Doubles, "PairB", true);
    TEntry* pairA2 = Enter(Doubles, "PairA2", true);
    // Both pairs start at 300 + 300 = 600. Lowering one partner of PairA2 to 250 below makes its
    // sum 550, which puts it ahead of PairA.
    for (TEntry* e : {pairA, pairA2}) {
        e->FPlayer1->FProRanking2 = 300;
        e->FPlayer2->FProRanking2 = 300;
    }
    pairA2->FPlayer2->FProRanking2 = 250;
    // One partner has a pro ranking and the other only a federation ranking, which gives priority
    // B. The sum of 10 is far better than PairA's 600, so the comparison with PairA shows that
    // priority is weighed before the sum.
    pairB->FPlayer1->FProRanking2 = 5;
    pairB->FPlayer2->FRanking2 = 5;
    ASSERT_EQ(pairB->QVFProDoublesSeedPrio(), "B");
    EXPECT_LT(List.CompareSeedRankingPROQvfDoubles(pairA, pairB), 0) << "priority A before B";
    EXPECT_GT(List.CompareSeedRankingPROQvfDoubles(pairA, pairA2), 0) << "600 after 550";
    // The sources are swapped between the partners compared with PairB. Each player counts with
    // whichever ranking he has, so this pair sums to 4 + 4 = 8 and goes before PairB's 5 + 5 = 10.
    TEntry* pairB2 = Enter(Doubles, "PairB2", true);
    pairB2->FPlayer1->FRanking2 = 4;
    pairB2->FPlayer2->FProRanking2 = 4;
    EXPECT_GT(List.CompareSeedRankingPROQvfDoubles(pairB, pairB2), 0) << "pro, else federation doubles ranking";
}

TEST_F(EntrySeedingOrders, JuniorSeedRankingByVirtualRankThenGroup)
{
    ScopedEdition juniors(2);
    TEntry* junior = Enter(Singles, "Junior2");
    TEntry* pro = Enter(Singles, "Pro200");
    junior->FPlayer1->FSeedRankingJunior = 2; // group 3
    pro->FPlayer1->FSeedRankingPro = 200;     // group 2
    ASSERT_EQ(junior->FPlayer1->RankingGroup(), 3);
    ASSERT_EQ(pro->FPlayer1->RankingGroup(), 2);
    EXPECT_GT(TEntryList::CompareSeedRankingJunior(junior, pro), 0);
    EXPECT_GT(TEntryList::CompareRankingGroup(junior, pro), 0);

    // Within an odd group the junior ranks decide, within an even group the pro ranks.
    junior->FPlayer1->FSeedRankingJunior = 9;
    junior->FPlayer1->FSeedRankingPro = 2000;
    pro->FPlayer1->FSeedRankingJunior = 7;
    pro->FPlayer1->FSeedRankingPro = 1000;
    EXPECT_GT(TEntryList::CompareRankingGroup(junior, pro), 0);
    // With the junior ranks at 0 only the pro ranks are left to decide, and 540 comes after 501.
    junior->FPlayer1->FSeedRankingJunior = 0;
    junior->FPlayer1->FSeedRankingPro = 540;
    pro->FPlayer1->FSeedRankingJunior = 0;
    pro->FPlayer1->FSeedRankingPro = 501;
    EXPECT_GT(TEntryList::CompareRankingGroup(junior, pro), 0);

    // The regional order: juniors by that rule, pairs by their combined junior rankings.
    TEntry* groupFirst = Enter(Doubles, "GroupFirst", true);
    TEntry* sumFirst = Enter(Doubles, "SumFirst", true);
    // The numbers are chosen so that the two rules disagree. By groups GroupFirst leads with 3 +
    // 11 = 14 against 9 + 9 = 18; by plain junior rankings SumFirst leads with 7 + 8 = 15 against
    // 2 + 20 = 22.
    groupFirst->FPlayer1->FSeedRankingJunior = 2; // groups 3 + 11
    groupFirst->FPlayer2->FSeedRankingJunior = 20;
    sumFirst->FPlayer1->FSeedRankingJunior = 7; // groups 9 + 9
    sumFirst->FPlayer2->FSeedRankingJunior = 8;
    EXPECT_LT(List.CompareJuniorDoublesSeedRanking(groupFirst, sumFirst), 0);
    {
        // The inner block limits the general edition to this one comparison. The entries are
        // unchanged, so the opposite sign comes from the edition alone.
        ScopedEdition general(0);
        EXPECT_GT(List.CompareJuniorDoublesSeedRanking(groupFirst, sumFirst), 0)
            << "the junior sums alone: 22 after 15";
    }
}

TEST_F(EntrySeedingOrders, SeniorDoublesPointsAndWheelAndBeachPairRanks)
{
    ScopedEdition seniors(6);
    T->FUseSeniorRanking = true;
    // The age limit matches the minimum age of the category below, which is how the points stored
    // there apply to this event.
    Doubles->FMinAge = 45;
    TRankingCategory* doubles45 = Category(gdMen, gtDoubles, 45);
    TEntry* oneHolder = Enter(Doubles, "OneHolder", true);
    TEntry* twoHolders = Enter(Doubles, "TwoHolders", true);
    // The single holder's 120.5 is just under the other pair's 60 + 61 = 121, and the higher sum
    // goes first. The next two steps raise it to 121, where the number of holders decides, and to
    // 121.5, where the sum wins again.
    Rank(oneHolder->FPlayer1, doubles45, 0, 120.5);
    Rank(twoHolders->FPlayer1, doubles45, 0, 60);
    Rank(twoHolders->FPlayer2, doubles45, 0, 61);
    EXPECT_GT(List.CompareSeedPointsSeniorDoubles(oneHolder, twoHolders), 0);
    oneHolder->FPlayer1->FRankingEntries->GetRankingEntry(0)->FPoints = 121;
    EXPECT_GT(List.CompareSeedPointsSeniorDoubles(oneHolder, twoHolders), 0) << "equal sums: two holders first";
    oneHolder->FPlayer1->FRankingEntries->GetRankingEntry(0)->FPoints = 121.5;
    EXPECT_LT(List.CompareSeedPointsSeniorDoubles(oneHolder, twoHolders), 0);

    // Wheelchair pair ranks: two ranked players first, then the sum, then the better rank.
    TEvent* wheelDoubles = NewEvent(gdMen, gtDoubles, "Wheel doubles");
    TRankingCategory* wheel = Category(gdMen, gtDoubles, 0);
    TEntry* both = Enter(wheelDoubles, "Both", true);
    TEntry* second = Enter(wheelDoubles, "Second", true);
    TEntry* first = Enter(wheelDoubles, "First", true);
    // The sum of 50 + 60 = 110 is much worse than the single rank 4 of the other pairs. Both still
    // goes first, because having two ranked players is weighed before the ranks themselves.
    Rank(both->FPlayer1, wheel, 50);
    Rank(both->FPlayer2, wheel, 60);
    // The rank is given to the partner here and to the first player in the next line. Equal ranks
    // in different places must compare as equal.
    Rank(second->FPlayer2, wheel, 4);
    Rank(first->FPlayer1, wheel, 4);
    EXPECT_LT(List.CompareSeedRankWheelDoubles(both, second), 0);
    EXPECT_EQ(List.CompareSeedRankWheelDoubles(second, first), 0) << "the partner's rank counts as well";
    first->FPlayer1->FRankingEntries->GetRankingEntry(0)->FRank = 3;
    EXPECT_GT(List.CompareSeedRankWheelDoubles(second, first), 0);

    // Beach pairs count a missing rank 999999 in the sum.
    ScopedEdition general(0);
    ASSERT_TRUE(T->FUseDoublesRanking);
    // One ranked player gives 1 + 999999 = 1000000, which loses to 400 + 500 = 900. Against the
    // pair First, with 2 + 999999 = 1000001, the same pair wins by one.
    both->FPlayer1->FRanking2 = 1;
    second->FPlayer1->FRanking2 = 400;
    second->FPlayer2->FRanking2 = 500;
    EXPECT_GT(List.CompareSeedRankBeachDoubles(both, second), 0) << "one ranked player after two";
    first->FPlayer1->FRanking2 = 2;
    EXPECT_LT(List.CompareSeedRankBeachDoubles(both, first), 0);
}

TEST_F(EntrySeedingOrders, SeniorSeedingOrders)
{
    ScopedEdition seniors(6);
    T->FUseSeniorRanking = true;
    Singles->FMinAge = 45;
    TRankingCategory* singles45 = Category(gdMen, gtSingles, 45);
    TStage* main = NewStage(Singles, stMainDraw);
    TEntry* zed = Enter(Singles, "Zed");
    TEntry* abe = Enter(Singles, "Abe");
    TEntry* points = Enter(Singles, "Points");
    TEntry* seeded = Enter(Singles, "Seeded");
    TEntry* ranked = Enter(Singles, "Ranked");
    Rank(points->FPlayer1, singles45, 9, 300);
    // Rank 1 comes with 0 points, so this entry gains nothing from the points key and shows only
    // the effect of the rank.
    Rank(ranked->FPlayer1, singles45, 1, 0);
    OnStage(seeded, main)->FSeed1 = 1;
    OnStage(points, main);
    OnStage(ranked, main);
    // The tie-break numbers run against the alphabet: Zed has 1 and Abe has 2. That tells the two
    // orders apart, as the first sort falls back on the name and the second on the tie-break.
    OnStage(zed, main)->FSeedTB = 1;
    OnStage(abe, main)->FSeedTB = 2;
    List.FStage = main;
    List.SortSeedSeniorPoints();
    // The unranked come before rank 1 under the senior rank, as that key has it.
    EXPECT_EQ(Names(), QStringList({"Seeded", "Points", "Abe", "Zed", "Ranked"}));
    // Here the points are weighed before the seed, so Points with 300 passes Seeded.
    List.SortSeniorSeedPoints();
    EXPECT_EQ(Names(), QStringList({"Points", "Seeded", "Zed", "Abe", "Ranked"}));
}

TEST_F(EntrySeedingOrders, ListOrdersChainTheirKeys)
{
    using TSort = void (TEntryList::*)();
    // One row of the table: a label for the failure message, a function that gives the two entries
    // their differing values, and the sort to run as a pointer to a member function.
    struct Case {
        const char* name;
        std::function<void(TEntry* a, TEntry* b)> setup;
        TSort sort;
    };
    // The stage has to exist before the table, because several of the lambdas capture it by
    // reference and put the entries on it.
    TStage* main = NewStage(Singles, stMainDraw);
    // Every case makes the second entry come first.
    const Case cases[] = {
        {"name: event order first", [&](TEntry* a, TEntry*) { a->SetEvent(Doubles); }, &TEntryList::SortName},
        {"name", [](TEntry* a, TEntry*) { a->FPlayer1->FName = "Zed"; }, &TEntryList::SortName},
        {"name, then the larger player ID",
         [](TEntry* a, TEntry* b) { a->FPlayer1->FName = "Beta", a->FPlayer1->FID = 9, b->FPlayer1->FID = 2; },
         &TEntryList::SortPlayerName},
        {"player name ignores the event",
         [&](TEntry* a, TEntry* b) { b->SetEvent(Doubles), a->FPlayer1->FName = "Zed"; }, &TEntryList::SortPlayerName},
        {"number", [](TEntry* a, TEntry* b) { a->FPlayer1->FID = 9, b->FPlayer1->FID = 2; }, &TEntryList::SortNr},
        {"state", [](TEntry* a, TEntry* b) { a->FPlayer1->FState = "WA", b->FPlayer1->FState = "NY"; },
         &TEntryList::SortState},
        {"entry date", [](TEntry* a, TEntry* b) { a->FPlayer1->FEntryDate = 2, b->FPlayer1->FEntryDate = 1; },
         &TEntryList::SortEntryDate},
        {"county, then ranking", [&](TEntry*, TEntry* b) { b->FPlayer1->FRanking1 = 7; }, &TEntryList::SortCounty},
        {"country",
         [&](TEntry* a, TEntry* b) { a->FPlayer1->FCountry = Country("NED"), b->FPlayer1->FCountry = Country("BEL"); },
         &TEntryList::SortCountry},
        {"district, then club",
         [&](TEntry* a, TEntry*) {
             // Only the first entry gets a club and neither has a district. The entry without a
             // club name sorts ahead of "Zulu".
             a->FPlayer1->FClub = T->Clubs->Add();
             a->FPlayer1->FClub->FName = "Zulu";
         },
         &TEntryList::SortDistrict},
        {"final position", [](TEntry* a, TEntry* b) { a->FPosition2 = 4, b->FPosition2 = 2; },
         &TEntryList::SortFinalPosition},
        {"ranking, then rating", [](TEntry* a, TEntry* b) { a->FPlayer1->FRanking1 = 9, b->FPlayer1->FRanking1 = 8; },
         &TEntryList::SortRanking},
        {"federation ranking of singles",
         [](TEntry* a, TEntry* b) { a->FPlayer1->FRanking1 = 9, b->FPlayer1->FRanking1 = 8; },
         &TEntryList::SortQVFRanking},
        {"points, most first", [](TEntry*, TEntry* b) { b->FPlayer1->FPoints1 = 8; }, &TEntryList::SortPoints},
        {"seed points: the seed first",
         [&](TEntry* a, TEntry* b) {
             // The first entry has the points and the second has the seed, so the seed must
             // outweigh 8 points against none.
             a->FPlayer1->FPoints1 = 8;
             OnStage(b, main)->FSeed1 = 1;
             OnStage(a, main);
         },
         &TEntryList::SortSeedPoints},
        {"seed points, then ranking",
         [](TEntry* a, TEntry* b) { a->FPlayer1->FRanking1 = 2, b->FPlayer1->FRanking1 = 1; },
         &TEntryList::SortSeedPoints},
        {"rating: lower first, before ranking",
         [&](TEntry* a, TEntry* b) {
             // The ranking favours the first entry, while its rating of 5 is higher than the
             // other's 3. The second can come first only if the rating is looked at before the
             // ranking.
             a->FPlayer1->FRanking1 = 1;
             RateSingles(a->FPlayer1, 5);
             RateSingles(b->FPlayer1, 3);
         },
         &TEntryList::SortRatingRanking},
        {"recent form after rating", [](TEntry*, TEntry* b) { b->FRecentForm = 3; }, &TEntryList::SortRatingRecentForm},
        {"seed rating: rating, then ranking",
         [&](TEntry* a, TEntry* b) {
             // Rankings 1 and 2 point one way and ratings 5 and 3 the other, so the rating must
             // decide here as well.
             a->FPlayer1->FRanking1 = 1;
             b->FPlayer1->FRanking1 = 2;
             RateSingles(a->FPlayer1, 5);
             RateSingles(b->FPlayer1, 3);
         },
         &TEntryList::SortSeedRating},
        {"average rating, then ranking", [](TEntry*, TEntry* b) { b->FPlayer1->FRanking1 = 2; },
         &TEntryList::SortAvgRating},
        {"federation rating number",
         [](TEntry* a, TEntry* b) {
             for (auto [p, points] : {std::pair{a->FPlayer1, 9.0}, std::pair{b->FPlayer1, 7.0}}) {
                 // The rating record is held by a unique_ptr and is created here before its points
                 // are written. The lower number, 7 against 9, comes first.
                 p->FTPlayerQVR = std::make_unique<TPlayerQVR>();
                 p->FTPlayerQVR->FQVRSinglesPoints = points;
             }
         },
         &TEntryList::SortQVR},
        {"level: seed first", [&](TEntry* a, TEntry* b) { OnStage(b, main)->FSeed1 = 2, OnStage(a, main)->FSeed1 = 3; },
         &TEntryList::SortLevel},
    };
    // The entries are appended as Alpha and then Beta, so both the list order and the names favour
    // the first one. A key that is ignored therefore leaves Alpha in front and fails the case.
    for (const Case& c : cases) {
        List.Clear();
        List.FStage = main;
        TEntry* a = Enter(Singles, "Alpha");
        TEntry* b = Enter(Singles, "Beta");
        c.setup(a, b);
        (List.*c.sort)();
        // The entry itself is compared and not its name, since some cases rename the players.
        EXPECT_EQ(List[0], b) << c.name;
    }
}

TEST_F(EntrySeedingOrders, RegionalSeedOrderAndJuniorPairGroups)
{
    ScopedEdition regional(5);
    // The age limit of 14 makes the sort read FSeedRankingJunior14. Zed's rank 1 for another age
    // then counts for nothing, and he and Abe are ordered by name.
    Singles->FMaxAge = 14;
    TEntry* zed = Enter(Singles, "Zed");
    Enter(Singles, "Abe");
    TEntry* ranked = Enter(Singles, "Ranked");
    ranked->FPlayer1->FSeedRankingJunior14 = 6;
    zed->FPlayer1->FSeedRankingJunior16 = 1; // another age
    List.SortVendraSeedOrder();
    EXPECT_EQ(Names(), QStringList({"Ranked", "Abe", "Zed"}));

    // Junior pairs: more singles main-draw places first, then more ranked players.
    TStage* main = NewStage(Singles, stMainDraw);
    TEntry* inMain = Enter(Doubles, "InMain", true);
    TEntry* ranks = Enter(Doubles, "Ranks", true);
    // AddEntry is called directly to keep this singles entry out of List. The pair is linked to it
    // only through the shared player, which is how its singles place is found.
    TStageEntry* singlesPlace = OnStage(AddEntry(Singles, inMain->FPlayer1), main, escDirectAcceptance);
    Doubles->FMaxAge = 14;
    // InMain has one main-draw place and no ranked players, Ranks has no place and two ranked
    // players. The place decides at first; once it becomes a wild card the places are 0 to 0 and
    // the ranked players decide, 2 against 0.
    ranks->FPlayer1->FSeedRankingJunior14 = 3;
    ranks->FPlayer2->FSeedRankingJunior14 = 4;
    EXPECT_LT(List.CompareJuniorDoublesGroupRanking(inMain, ranks), 0);
    EXPECT_GT(List.CompareJuniorDoublesGroupRanking(ranks, inMain), 0);
    singlesPlace->FStatus = escWildCard;
    EXPECT_GT(List.CompareJuniorDoublesGroupRanking(inMain, ranks), 0) << "a wild card is no main-draw place";
}

TEST_F(EntrySeedingOrders, WheelchairSinglesByRankThenGender)
{
    ScopedEdition wheelchair(7);
    TRankingCategory* men = Category(gdMen, gtSingles, 0);
    TEntry* unranked = Enter(Singles, "Unranked");
    TEntry* ranked = Enter(Singles, "Ranked");
    TEntry* woman = Enter(Singles, "Woman");
    Rank(ranked->FPlayer1, men, 12);
    EXPECT_GT(List.CompareSeedRankWheel(unranked, ranked), 0);
    // Enter creates its players as men, so the gender is changed afterwards. Neither of the two
    // has a rank, which leaves the gender to decide, men first.
    woman->FPlayer1->FGender = gdWomen;
    EXPECT_LT(List.CompareSeedRankWheel(unranked, woman), 0) << "equal ranks: by gender";
}

TEST_F(EntrySeedingOrders, ClubPlayerIgnoresTheEvent)
{
    TClub* alpha = T->Clubs->Add();
    alpha->FName = "Alpha Club";
    TClub* beta = T->Clubs->Add();
    beta->FName = "Beta Club";
    TEntry* betaSingles = Enter(Singles, "Ann");
    TEntry* alphaDoubles = Enter(Doubles, "Bob");
    // Cid shares a club with Bob but plays the other event. By club and player Bob and Cid stand
    // together, while SortClub puts the event first and moves Bob behind Ann.
    TEntry* alphaSingles = Enter(Singles, "Cid");
    betaSingles->FPlayer1->FClub = beta;
    alphaDoubles->FPlayer1->FClub = alpha;
    alphaSingles->FPlayer1->FClub = alpha;
    List.SortClubPlayer();
    EXPECT_EQ(Names(), QStringList({"Bob", "Cid", "Ann"}));
    List.SortClub();
    EXPECT_EQ(Names(), QStringList({"Cid", "Ann", "Bob"}));
}

TEST_F(EntrySeedingOrders, CombinedRankingCategoryOrderKeepsEvents)
{
    TRankingCategory* men = Category(gdMen, 0, 0);
    TEntry* laterEvent = Enter(Doubles, "LaterEvent");
    TEntry* unranked = Enter(Singles, "Unranked");
    TEntry* rank9 = Enter(Singles, "Rank9");
    TEntry* rank2 = Enter(Singles, "Rank2");
    // Rank 1 is the best in the category, yet this entry must stay last because its event comes
    // later.
    Rank(laterEvent->FPlayer1, men, 1);
    Rank(rank9->FPlayer1, men, 9);
    Rank(rank2->FPlayer1, men, 2);
    // The rank 1 in the singles category must not be read by this sort. If it were, Unranked would
    // come first instead of after Rank9.
    Rank(unranked->FPlayer1, Category(gdMen, gtSingles, 0), 1); // another category
    List.SortTSACombinedRanking();
    EXPECT_EQ(Names(), QStringList({"Rank2", "Rank9", "Unranked", "LaterEvent"}));
}

TEST_F(EntrySeedingOrders, DrawFinalPositionsAndRoundRobinRanks)
{
    BuildGraph();
    for (TEntry* e : EntryList)
        List.Add(e);
    // Ames has no record; Baker shares 3-4 with Dunn; Clark won.
    const auto record = [&](TEntry* e, int first, int last) {
        TDrawFinalPosition* r = Draw->DrawFinalPositionList->Add();
        r->Entry = e;
        r->Draw = Draw;
        r->Position1 = first;
        r->Position2 = last;
    };
    // Baker and Dunn have the same first position, so the last one decides: 3-3 goes before 3-4.
    // Ames, without a record, comes ahead of the winner.
    record(EntryList[1], 3, 4);
    record(EntryList[2], 1, 1);
    record(EntryList[3], 3, 3);
    List.SortDrawFinalPosition(Stage);
    EXPECT_EQ(Names(), QStringList({"Ames", "Clark", "Dunn", "Baker"}));

    Lines[0]->FEntryStats = std::make_unique<TEntryStats>();
    Lines[0]->FEntryStats->FCalcRanking = 2;
    Lines[3]->FEntryStats = std::make_unique<TEntryStats>();
    Lines[3]->FEntryStats->FCalcRanking = 1;
    List.SortRoundRobinRanking(Stage);
    // Only two lines were given statistics, so only two names are checked. Unlike in the previous
    // order, the entries that have a result come first here.
    EXPECT_EQ(Names().mid(0, 2), QStringList({"Dunn", "Ames"}));
}

TEST_F(EntrySeedingOrders, NationalOrderRunsOnAcrossEvents)
{
    TEvent* later = NewEvent(gdMen, gtSingles, "Later");
    // Sort order 5 places this event after Doubles, which has 1, so its Dutch entry is the last to
    // be numbered.
    later->FSortOrder = 5;
    TCountry* ned = Country("NED");
    TEntry* dutch1 = Enter(Doubles, "Dutch1");
    TEntry* pair = Enter(Doubles, "Pair", true);
    TEntry* dutch2 = Enter(Doubles, "Dutch2");
    TEntry* dutchLater = Enter(later, "DutchLater");
    pair->FPlayer1->FCountry = ned;
    // Partners from two countries do not join the Dutch group: the pair gets its own number 1 and
    // Dutch1 still starts at 1.
    pair->FPlayer2->FCountry = Country("BEL");
    dutch1->FPlayer1->FCountry = ned;
    dutch2->FPlayer1->FCountry = Country("ned"); // differs only in case: the same group
    dutchLater->FPlayer1->FCountry = ned;
    List.CalculateNationalOrder();
    EXPECT_EQ(Names(), QStringList({"Pair", "Dutch1", "Dutch2", "DutchLater"}));
    QList<int> numbers;
    for (const TEntry* e : List)
        numbers << e->FNationalOrder;
    // DutchLater gets 3 and not 1, because the count for a country is carried on into the next
    // event.
    EXPECT_EQ(numbers, QList<int>({1, 1, 2, 3}));
}

TEST_F(EntrySeedingOrders, SeedTieBreaksAreDrawnForEqualRankedEntries)
{
    QList<TStageEntry*> saved;
    // Records each stage entry the list asks to have saved, repeats included, so that both the
    // entries and the number of saves can be checked.
    T->FOnSaveEntryStage = [&](TStageEntry* se) { saved << se; };
    TStage* main = NewStage(Singles, stMainDraw);
    TStage* doublesMain = NewStage(Doubles, stMainDraw);
    TEntry* equal1 = Enter(Singles, "Equal1");
    TEntry* unranked1 = Enter(Singles, "Unranked1");
    TEntry* equal2 = Enter(Singles, "Equal2");
    TEntry* unranked2 = Enter(Singles, "Unranked2");
    TEntry* alone = Enter(Singles, "Alone");
    TEntry* lone1 = Enter(Doubles, "Lone1"); // pairs without a partner: group 0
    TEntry* lone2 = Enter(Doubles, "Lone2");
    // The same junior and pro rankings make these two a tied group. Alone differs by one junior
    // rank, 8 against 7, and so has nobody to be drawn against.
    for (TEntry* e : {equal1, equal2}) {
        e->FPlayer1->FSeedRankingJunior = 7;
        e->FPlayer1->FSeedRankingPro = 900;
    }
    alone->FPlayer1->FSeedRankingJunior = 8;
    ASSERT_EQ(equal1->RankingGroup(), 9);
    ASSERT_EQ(unranked1->RankingGroup(), 999);
    ASSERT_EQ(lone1->CombinedJuniorRankingGroup(), 0);
    QList<TStageEntry*> stageEntries;
    for (TEntry* e : {equal1, unranked1, equal2, unranked2, alone})
        stageEntries << OnStage(e, main);
    for (TEntry* e : {lone1, lone2})
        stageEntries << OnStage(e, doublesMain);
    // 77 is a marker that a draw among two entries cannot produce. A stage entry that still has it
    // afterwards was not touched.
    for (TStageEntry* se : stageEntries)
        se->FSeedTB = 77;

    // Without a stage only the random tags change.
    ScopedRandomSeed seed(7);
    List.CheckSeedTB();
    EXPECT_NE(equal1->FRandomTag, 0);
    EXPECT_EQ(unranked1->FRandomTag, 0);
    for (TStageEntry* se : stageEntries)
        EXPECT_EQ(se->FSeedTB, 77);
    EXPECT_TRUE(saved.isEmpty());

    List.FStage = main;
    List.CheckSeedTB();
    const int tb1 = stageEntries[0]->FSeedTB;
    const int tb2 = stageEntries[2]->FSeedTB;
    // Which of the two gets 1 is left to the draw, so the numbers are compared as a sorted pair.
    // The next check ties them to the random tags.
    EXPECT_EQ(QList<int>({std::min(tb1, tb2), std::max(tb1, tb2)}), QList<int>({1, 2}));
    EXPECT_EQ(tb1 == 1, equal1->FRandomTag < equal2->FRandomTag) << "the smaller tag gets 1";
    // Positions 1, 3 and 4 are the two unranked entries and Alone; 5 and 6 are the pairs without a
    // partner. Equal groups of 999 or 0 mean no ranking, so no tie is drawn for them.
    for (int untouched : {1, 3, 4, 5, 6})
        EXPECT_EQ(stageEntries[untouched]->FSeedTB, 77) << untouched;
    EXPECT_TRUE(saved.contains(stageEntries[0]));
    EXPECT_TRUE(saved.contains(stageEntries[2]));
    // Each of the two members sets off a draw that saves both, so there are 2 x 2 = 4 saves for
    // two stage entries.
    EXPECT_EQ(saved.size(), 4) << "the group is drawn once per member";
}

TEST_F(EntrySeedingOrders, WeightThenRandomTag)
{
    TEntry* heavy = Enter(Singles, "Heavy");
    TEntry* light = Enter(Singles, "Light");
    TEntry* same1 = Enter(Singles, "Same1");
    TEntry* same2 = Enter(Singles, "Same2");
    heavy->FPlayer1->FWeight = 90;
    light->FPlayer1->FWeight = 60;
    same1->FPlayer1->FWeight = 75;
    // This weight is stored in the second field and must still tie with the 75 in the first field
    // of Same1.
    same2->FPlayer1->FWeight2 = 75;
    ScopedRandomSeed seed(3);
    List.SortWeightRandom();
    EXPECT_EQ(List[0], light);
    EXPECT_EQ(List[3], heavy);
    // The check allows equality, as two tags drawn from the same range can coincide.
    EXPECT_LE(List[1]->FRandomTag, List[2]->FRandomTag);
    // The entries with a weight of their own get a tag as well, not only the tied ones, and the
    // range includes both 1 and 10000.
    for (const TEntry* e : List) {
        EXPECT_GE(e->FRandomTag, 1);
        EXPECT_LE(e->FRandomTag, 10000);
    }
}

} // namespace
