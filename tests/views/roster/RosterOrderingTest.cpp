// The order of the roster's stage lists: the chain each edition gives a column, and the chains applied to
// entries (lost-in-round direction, descending order, columns without a rule).
#include "tests/views/roster/RosterFixture.h"

#include "views/roster/RosterOrdering.h"

namespace {

using K = TRosterKey;

// One row of the table: the arguments of RosterCompareChain and the chain it must return. Rows are
// filled by position and four neighbouring members are plain ints, so two swapped numbers still
// compile and merely ask for another chain. An empty Expected stands for a column without a rule.
struct ChainCase {
    const char* What;
    int Edition;
    int ColumnID;
    int MatchType;
    int StageType;
    TRosterKeyChain Expected;
};

// Derives from the googletest base alone, not from RosterViewTest: the edition is passed to
// RosterCompareChain as an argument, so these cases need neither host, events nor UseEdition.
class RosterChainTable : public ::testing::TestWithParam<ChainCase> {};

TEST_P(RosterChainTable, ColumnGetsItsEditionsChain)
{
    const ChainCase& c = GetParam();
    // Chains are compared whole, so a missing key, an extra key or two keys in another order fails
    // the case. What is streamed because the generated test name carries just an index.
    EXPECT_EQ(RosterCompareChain(c.Edition, c.ColumnID, c.MatchType, c.StageType), c.Expected) << c.What;
}

// Column IDs have to be read together with the edition: 205 gives a lost-in-round chain in
// editions 1 and 6 but an empty one in edition 0, while the edition 5 row uses 206. The lambda at
// the end names cases by position, since What holds spaces and apostrophes that googletest does
// not accept in test names. The first row is case0, and a row inserted in the middle renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(
    Editions, RosterChainTable,
    ::testing::Values(
        ChainCase{"1 name", 1, 4, mtcMenSingles, stMainDraw, {K::Name}},
        ChainCase{"1 women's doubles accept method", 1, 28, mtcWomenDoubles, stMainDraw, {K::AcceptMethodWD}},
        ChainCase{"1 quad doubles accept method has no rule", 1, 28, mtcQuadDoubles, stMainDraw, {}},
        ChainCase{"1 mixed accept method has no rule", 1, 22, mtcMixedDoubles, stMainDraw, {}},
        ChainCase{"1 seed in main",
                  1,
                  202,
                  mtcMenSingles,
                  stMainDraw,
                  {K::SeedRankingPROQvf, K::SeedTB, K::Name, K::Country}},
        ChainCase{"1 seed in qualifying",
                  1,
                  202,
                  mtcMenDoubles,
                  stQualifying,
                  {K::SeedRankingPROQvfDoubles, K::SeedTB, K::StatusOrder, K::Name, K::Country}},
        ChainCase{"1 status of a quad event", 1, 207, mtcQuadSingles, stMainDraw, {K::StatusOrder, K::Name}},
        ChainCase{"1 lost in round",
                  1,
                  205,
                  mtcMenSingles,
                  stLuckyLosers,
                  {K::LostInRoundReversed, K::RankedFirstProThenRanking, K::SeedTB, K::Name}},
        ChainCase{"2 doubles seed",
                  2,
                  62,
                  mtcGirlsDoubles,
                  stMainDraw,
                  {K::VirtualJuniorDoublesSeedRanking, K::SeedTB, K::Name, K::Country}},
        ChainCase{"2 status",
                  2,
                  203,
                  mtcBoysSingles,
                  stMainDraw,
                  {K::StatusOrder, K::JuniorAcceptMethod, K::AcceptTB, K::SignedIn, K::AcceptRankingJunior,
                   K::AcceptRankingPro, K::Name}},
        ChainCase{"5 lost in round runs forward",
                  5,
                  206,
                  mtcMenDoubles,
                  stLuckyLosers,
                  {K::LostInRound, K::RankedFirstCombinedJuniorRanking, K::SeedTB, K::Name}},
        ChainCase{"5 main status sums the junior rankings",
                  5,
                  207,
                  mtcMenSingles,
                  stMainDraw,
                  {K::StatusOrder, K::JuniorAcceptMethod, K::AcceptTB, K::SignedIn, K::CombinedRankingJunior, K::Name}},
        ChainCase{"5 name column 7", 5, 7, mtcMenSingles, stExclude, {K::Name}},
        ChainCase{"6 seed of singles",
                  6,
                  202,
                  mtcWomenSingles,
                  stMainDraw,
                  {K::Seed, K::SeedPointsSenior, K::Ranking, K::AgeGroup, K::SeedRankingSenior, K::SeedTB, K::Name,
                   K::Country}},
        ChainCase{"6 seed of doubles",
                  6,
                  25,
                  mtcMenDoubles,
                  stMainDraw,
                  {K::Seed, K::SeedPointsSeniorDoubles, K::SeedTB, K::Name, K::Country}},
        ChainCase{"6 lost in round reversed",
                  6,
                  205,
                  mtcMenSingles,
                  stLuckyLosers,
                  {K::LostInRoundReversed, K::SeedPointsSenior, K::SeedTB, K::Name}},
        ChainCase{"6 federation rating has no rule", 6, 115, mtcMenSingles, stMainDraw, {}},
        ChainCase{"6 unknown column", 6, 999, mtcMenSingles, stMainDraw, {}},
        ChainCase{"7 quad seed", 7, 87, mtcQuadSingles, stMainDraw, {K::SeedRankWheel, K::SeedTB, K::Name, K::Country}},
        ChainCase{"7 quad column", 7, 89, mtcQuadDoubles, stMainDraw, {K::Quad, K::Name}},
        ChainCase{"8 singles seed", 8, 11, mtcMenSingles, stMainDraw, {K::SeedTB, K::Name, K::Country}},
        ChainCase{
            "8 points",
            8,
            41,
            mtcWomenDoubles,
            stMainDraw,
            {K::QVFOrder, K::AcceptType, K::AcceptPosition, K::SeedRankBeachDoubles, K::SeedTB, K::Name, K::Country}},
        ChainCase{"0 seed", 0, 202, mtcMenSingles, stMainDraw, {K::Seed, K::Rating, K::Ranking, K::Name}},
        ChainCase{"0 percentages",
                  0,
                  122,
                  mtcMenSingles,
                  stMainDraw,
                  {K::MatchPercentage, K::SetPercentage, K::GamePercentage}},
        ChainCase{"0 lost in round has no rule", 0, 205, mtcMenSingles, stLuckyLosers, {}}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return "case" + std::to_string(info.index); });

// Adds to the roster fixture what the lost-in-round keys need: matches in a qualifying draw.
class RosterOrderingTest : public RosterViewTest {
  protected:
    // The entry lost in the round of the qualifying draw.
    void LoseInQualifying(TEntry* entry, int round)
    {
        // The draw is made on the first call and reused afterwards, bound to the event of that
        // first entry. All entries passed within one test must therefore belong to the same event,
        // and that event needs a qualifying stage.
        if (!FQualDraw) {
            FQualDraw = T->Draws->Add();
            FQualDraw->SetEvent(entry->FEvent);
            FQualDraw->SetStage(StageOf(entry->FEvent, stQualifying));
        }
        TMatch* match = T->Matches->Add();
        match->SetDraw(FQualDraw);
        match->FRoundNr = round;
        // No opponent, score or winner is set; the entry's presence in a match of this round is
        // all that the test supplies as its loss.
        match->SetEntry(entry);
    }
    // Null until the first LoseInQualifying. Googletest builds a new fixture object for each test,
    // so no draw carries over.
    TDraw* FQualDraw = nullptr;
    // Passed to every CompareRosterEntries call; no test here puts entries into it.
    TEntryList Keys;
};

TEST_F(RosterOrderingTest, LostInRoundRunsTheOtherWayInTheRegionalFederationsEdition)
{
    // Both stages are needed: the entries stand in the lucky losers list, while their losses are
    // recorded in the qualifying draw.
    TEvent* event = AddEventWithStages("Men's Singles", {stQualifying, stLuckyLosers});
    TStage* ll = StageOf(event, stLuckyLosers);
    TEntry* early = Enter(event, ll, "Early");
    TEntry* late = Enter(event, ll, "Late");
    LoseInQualifying(early, 1);
    LoseInQualifying(late, 3);
    // Everything but the edition stays fixed, including the ascending flag, so a change of sign
    // can come only from the chain chosen.
    const auto compare = [&](int edition) {
        const TRosterKeyChain chain = RosterCompareChain(edition, 205, event->MatchType(), ll->FStageType);
        return CompareRosterEntries(chain, Keys, *event, *ll, early, late, true);
    };
    // The federation editions put the later round first; the regional federation the earlier.
    EXPECT_GT(compare(6), 0);
    // A positive result puts the second entry, Late with round 3, before Early with round 1. The
    // names alone would give the opposite sign, so the round has to decide.
    EXPECT_GT(compare(1), 0);
    EXPECT_LT(compare(5), 0);
}

TEST_F(RosterOrderingTest, DescendingTurnsTheWholeChainRoundAndAColumnWithoutARuleKeepsEveryPairEqual)
{
    TEvent* event = AddEventWithStages("Men's Singles", {stMainDraw});
    TStage* main = StageOf(event, stMainDraw);
    TEntry* adams = Enter(event, main, "Adams");
    TEntry* brown = Enter(event, main, "Brown");
    // Both unseeded: the seed chain falls through to the name.
    const TRosterKeyChain seed = RosterCompareChain(6, 202, mtcMenSingles, stMainDraw);
    // Negative means the first entry comes first: with equal seeds of 0 and nothing else set
    // apart, Adams precedes Brown.
    EXPECT_LT(CompareRosterEntries(seed, Keys, *event, *main, adams, brown, true), 0);
    EXPECT_GT(CompareRosterEntries(seed, Keys, *event, *main, adams, brown, false), 0);
    // A seed decides before the name, in both directions.
    main->FStageEntryList->FindEntry(brown)->FSeed1 = 1;
    // Brown now has seed 1 and Adams still 0. Zero means unseeded and sorts after any seed, so a
    // plain numeric comparison of 0 and 1 would give the wrong sign here.
    EXPECT_GT(CompareRosterEntries(seed, Keys, *event, *main, adams, brown, true), 0);
    EXPECT_LT(CompareRosterEntries(seed, Keys, *event, *main, adams, brown, false), 0);
    // A quad doubles event of the professional edition has no acceptance rule.
    adams->FAcceptType = 1;
    // The accept types differ, 1 against 3, so a result of 0 below shows that the empty chain
    // ignores them.
    brown->FAcceptType = 3;
    const TRosterKeyChain none = RosterCompareChain(1, 28, mtcQuadDoubles, stMainDraw);
    for (bool ascending : {true, false}) {
        EXPECT_EQ(CompareRosterEntries(none, Keys, *event, *main, adams, brown, ascending), 0);
        // The swapped pair must be equal too; a constant preference for the first argument would
        // otherwise go unnoticed.
        EXPECT_EQ(CompareRosterEntries(none, Keys, *event, *main, brown, adams, ascending), 0);
    }
    // A null second entry gives 0 even with a chain that has keys.
    EXPECT_EQ(CompareRosterEntries(seed, Keys, *event, *main, adams, nullptr, true), 0);
}

} // namespace
