// The column sets of the roster's stage lists: every edition's lists for the kinds of event, the header
// overrides, the general edition's profile switches, and a column named twice keeping its first place.
#include "views/roster/RosterColumns.h"

#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"

#include <gtest/gtest.h>

namespace {

// Short names for the stage types, so that a table row below fits on a line or two.
constexpr int M = stMainDraw;
constexpr int Q = stQualifying;
constexpr int LL = stLuckyLosers;
constexpr int C = stConsolation;
constexpr int PO = stPlayoff;
constexpr int A = stAlternates;
constexpr int X = stExclude;

// ListOf finds a stage type by value, so the order here is free, but a type has to appear once:
// indexOf would stop at the first of two.
const QList<int> AllStages = {PO, M, Q, LL, C, A, X};

QList<int> IDs(const TRosterColumnSet& set)
{
    QList<int> ids;
    for (const TRosterColumn& column : set)
        ids << column.ID;
    return ids;
}

// Returns the header of the first column with this ID. An empty result means the column is there
// without a header of its own; a missing column gives "<absent>", so the two cases cannot be mixed
// up in an expectation.
QString HeaderOf(const TRosterColumnSet& set, int id)
{
    for (const TRosterColumn& column : set)
        if (column.ID == id)
            return column.Header;
    return QStringLiteral("<absent>");
}

// Fills the edition, match type and stages and leaves the other fields at their defaults. A test
// that needs an organisation, a sport or a profile switch sets it on the result.
TRosterColumnInputs Inputs(int edition, int matchType, QList<int> stages = AllStages)
{
    TRosterColumnInputs in;
    in.Edition = edition;
    in.MatchType = matchType;
    in.StageTypes = stages;
    return in;
}

// The set of the list of the stage type.
TRosterColumnSet ListOf(const TRosterColumnInputs& in, int stageType)
{
    // The sets come back in the order of StageTypes, one for each stage, so a stage's index there
    // is also the index of its set. With stages {M, A}, type A has index 1 and gets the second
    // set.
    const QList<TRosterColumnSet> sets = EntryColumnSets(in);
    EXPECT_EQ(sets.size(), in.StageTypes.size());
    const int index = in.StageTypes.indexOf(stageType);
    // The size check above does not end the function when it fails, so the index is checked again
    // here. A stage that was not asked for gives an empty set instead of a read outside the list.
    return index >= 0 && index < sets.size() ? sets[index] : TRosterColumnSet();
}

// One row of the table: an edition, a match type and a stage type, with the column IDs expected
// from left to right. What is printed when the row fails.
struct ListCase {
    const char* What;
    int Edition;
    int MatchType;
    int StageType;
    QList<int> Expected;
};

class EntryColumnSetsTable : public ::testing::TestWithParam<ListCase> {};

TEST_P(EntryColumnSetsTable, ListHasItsEditionsColumnsInOrder)
{
    const ListCase& c = GetParam();
    // Whole lists are compared, so a column in the wrong place or present twice fails just as a
    // missing one does.
    EXPECT_EQ(IDs(ListOf(Inputs(c.Edition, c.MatchType), c.StageType)), c.Expected) << c.What;
}

// The tests are named by row index because GoogleTest allows no spaces or apostrophes in a name,
// and What has both. A row put in the middle therefore renames the cases after it.
INSTANTIATE_TEST_SUITE_P(
    Editions, EntryColumnSetsTable,
    ::testing::Values(
        // The seniors edition's singles lists, as the referee sees them.
        ListCase{"6 singles main",
                 6,
                 mtcMenSingles,
                 M,
                 {1, 57, 70, 3, 4, 19, 14, 83, 29, 115, 22, 71, 24, 207, 73, 74, 25, 202}},
        ListCase{"6 singles lucky losers", 6, mtcWomenSingles, LL, {1, 57, 70, 3, 4, 19, 14, 83, 205, 206}},
        ListCase{"6 singles exclude", 6, mtcMenSingles, X, {1, 57, 70, 3, 7, 4, 19, 14, 83, 29, 22, 207, 208}},
        ListCase{"6 singles consolation", 6, mtcMenSingles, C, {1, 57, 70, 3, 4, 19, 14, 83, 115, 47, 73, 74, 202}},
        ListCase{"6 doubles main",
                 6,
                 mtcMixedDoubles,
                 M,
                 {1, 57, 70, 3, 4, 19, 14, 83, 29, 22, 72, 24, 207, 75, 73, 76, 77, 25, 202}},
        // A quad event has only the columns of every event; its exclude list adds the federation number.
        ListCase{"6 quad singles main", 6, mtcQuadSingles, M, {1, 57, 70, 3, 4, 19, 14, 83}},
        ListCase{"6 quad doubles exclude", 6, mtcQuadDoubles, X, {1, 57, 70, 3, 7, 4, 19, 14, 83}},
        ListCase{"1 men's singles main",
                 1,
                 mtcMenSingles,
                 M,
                 {1, 57, 70, 201, 4, 19, 14, 29, 44, 115, 45, 33, 28, 207, 109, 25, 202}},
        ListCase{"1 men's singles qualifying",
                 1,
                 mtcMenSingles,
                 Q,
                 {1, 57, 70, 201, 4, 19, 14, 29, 44, 115, 45, 33, 22, 28, 24, 208, 109, 25, 202}},
        ListCase{"1 women's doubles lucky losers", 1, mtcWomenDoubles, LL, {1, 57, 70, 4, 19, 14, 205, 43, 206}},
        ListCase{"1 men's doubles lucky losers", 1, mtcMenDoubles, LL, {1, 57, 70, 4, 19, 14}},
        ListCase{"1 women's doubles exclude", 1, mtcWomenDoubles, X, {1, 57, 70, 7, 4, 19, 14, 29, 22, 207, 208}},
        ListCase{"1 boys' singles main", 1, mtcBoysSingles, M, {1, 57, 70, 201, 4, 19, 14}},
        ListCase{"2 singles main",
                 2,
                 mtcGirlsSingles,
                 M,
                 {1, 57, 70, 4, 19, 14, 29, 60, 61, 115, 22, 64, 24, 207, 62, 63, 25, 202}},
        ListCase{"2 singles playoff",
                 2,
                 mtcBoysSingles,
                 PO,
                 {1, 57, 70, 4, 19, 14, 29, 60, 61, 115, 22, 64, 24, 207, 62, 63, 25, 202}},
        // Named twice in doubles: first place in the main list, second place in lucky losers and exclude.
        ListCase{"2 doubles main", 2, mtcBoysDoubles, M, {1, 57, 70, 4, 19, 14, 29, 62, 63, 22, 65, 24, 207, 25, 202}},
        ListCase{"2 doubles lucky losers", 2, mtcBoysDoubles, LL, {1, 57, 70, 4, 19, 14, 62, 63}},
        ListCase{"2 doubles exclude", 2, mtcGirlsDoubles, X, {1, 57, 70, 7, 4, 19, 14, 29, 22, 62, 207}},
        ListCase{"5 singles main", 5, mtcBoysSingles, M, {1, 57, 70, 4, 19, 14, 29, 60, 22, 68, 24, 207, 62, 25, 202}},
        ListCase{
            "5 doubles main", 5, mtcMenDoubles, M, {1, 57, 70, 4, 19, 14, 29, 62, 22, 69, 48, 24, 207, 43, 25, 202}},
        ListCase{"7 singles main",
                 7,
                 mtcMenSingles,
                 M,
                 {1, 57, 70, 4, 19, 13, 14, 89, 90, 29, 22, 85, 24, 207, 87, 25, 202}},
        ListCase{"7 any-gender doubles main",
                 7,
                 mtcDoubles,
                 M,
                 {1, 57, 70, 4, 19, 13, 14, 89, 90, 29, 22, 86, 24, 207, 88, 87, 105, 25, 202}},
        ListCase{"7 mixed main", 7, mtcMixedDoubles, M, {1,  57, 70, 4,   19, 13, 14, 89, 90, 29,
                                                         22, 72, 24, 207, 75, 73, 76, 77, 25, 202}},
        ListCase{
            "8 singles main", 8, mtcMenSingles, M, {1, 70, 201, 4, 19, 13, 14, 41, 29, 22, 28, 24, 207, 11, 25, 202}},
        ListCase{"8 quad main", 8, mtcQuadDoubles, M, {1, 70, 201, 4, 19, 13, 14}},
        // The general edition with no profile switch on, in tennis.
        ListCase{"0 main", 0, mtcMenSingles, M, {1, 2, 98, 3, 4, 202, 203, 29, 13, 14, 19, 20}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return "case" + std::to_string(info.index); });

// Women's and men's events are built in turn with the same column 33. A header kept from the
// women's set would show up in the men's expectation that follows it.
TEST(EntryColumnSets, HeaderOverridesBelongToTheEventBeingBuilt)
{
    // "SR" over the protected ranking only in the women's events of the professional edition.
    EXPECT_EQ(HeaderOf(ListOf(Inputs(1, mtcWomenSingles), M), 33), "SR");
    EXPECT_EQ(HeaderOf(ListOf(Inputs(1, mtcMenSingles), M), 33), "");
    EXPECT_EQ(HeaderOf(ListOf(Inputs(1, mtcWomenDoubles), Q), 33), "SR");
    EXPECT_EQ(HeaderOf(ListOf(Inputs(1, mtcMenDoubles), Q), 33), "");
    // A young event of the regional federation ranks on the national list.
    TRosterColumnInputs young = Inputs(5, mtcGirlsSingles);
    // The flag swaps the ranking column: 26 comes in under its own header, 60 goes, and 202 goes
    // as well. The same inputs without the flag, checked below, bring 60 back with no override.
    young.YoungEvent = true;
    EXPECT_EQ(HeaderOf(ListOf(young, M), 26), "National\rRank");
    EXPECT_EQ(HeaderOf(ListOf(young, M), 60), "<absent>");
    EXPECT_EQ(HeaderOf(ListOf(young, M), 202), "<absent>");
    EXPECT_EQ(HeaderOf(ListOf(Inputs(5, mtcGirlsSingles), M), 60), "");
    EXPECT_EQ(HeaderOf(ListOf(Inputs(5, mtcGirlsSingles), M), 62), "Seed\rRank");
    // The juniors' doubles keep the 7-day header where the column comes again.
    EXPECT_EQ(HeaderOf(ListOf(Inputs(2, mtcBoysDoubles), LL), 62), "Junior\rRank\r7 day");
    // Singles and doubles of this edition share column 73, and the match type alone decides
    // between the two headers.
    EXPECT_EQ(HeaderOf(ListOf(Inputs(6, mtcMenSingles), M), 73), "Seed\rPoints\rOAG");
    EXPECT_EQ(HeaderOf(ListOf(Inputs(6, mtcMenDoubles), M), 73), "Do\rPoints\rOAG");
    // In this edition's exclude list, column 29 is shown as an order.
    EXPECT_EQ(HeaderOf(ListOf(Inputs(8, mtcMenSingles), X), 29), "Order");
}

TEST(EntryColumnSets, BeachTourEventsCheckTheirPlayers)
{
    TRosterColumnInputs in = Inputs(8, mtcWomenDoubles);
    // Without the flag the edition's list starts 1, 70. Setting it puts column 57 between them,
    // giving 1, 57, 70.
    EXPECT_FALSE(IDs(ListOf(in, M)).contains(57));
    in.BeachTourEvent = true;
    EXPECT_EQ(IDs(ListOf(in, M)).mid(0, 3), QList<int>({1, 57, 70}));
}

TEST(EntryColumnSets, GeneralEditionLeavesTheSeedOutOfListsWithoutDraws)
{
    const TRosterColumnInputs in = Inputs(0, mtcMenSingles);
    // The two loops together cover the seven stage types: four lists with column 202 and three
    // without it.
    for (int type : {M, Q, C, PO})
        EXPECT_TRUE(IDs(ListOf(in, type)).contains(202)) << type;
    for (int type : {LL, A, X})
        EXPECT_FALSE(IDs(ListOf(in, type)).contains(202)) << type;
}

TEST(EntryColumnSets, GeneralEditionFollowsTheProfileAndTheSport)
{
    TRosterColumnInputs in = Inputs(0, mtcMenSingles, {M});
    in.PlayerValidation = in.Levels = in.SignIn = in.Ratings = in.Rankings = in.Points = true;
    in.FederationRating = in.UTR = in.Clubs = true;
    // ParaClasses alone changes nothing, as the profile switch and the event's own class are both
    // needed. In the list below, column 10 is followed directly by 11.
    in.ParaClasses = true;
    // Para columns only for an event that has a para class.
    EXPECT_EQ(IDs(ListOf(in, M)), QList<int>({1,  2,   57,  98,  3,   4,   202, 203, 29, 9,  22, 10, 11,
                                              12, 115, 116, 117, 118, 119, 13,  14,  15, 16, 17, 19, 20}));
    in.EventHasParaClass = true;
    // Index 11 of the list above is column 10. With a para class in the event, 50 and 51 are
    // inserted right after it.
    EXPECT_EQ(IDs(ListOf(in, M)).mid(11, 3), QList<int>({10, 50, 51}));

    TRosterColumnInputs judo = Inputs(0, mtcMenSingles, {M});
    judo.Sport = spJudo;
    // Against the plain tennis list of edition 0 in the table, judo adds 151 and 49 after column 4
    // and has no column 29.
    EXPECT_EQ(IDs(ListOf(judo, M)), QList<int>({1, 2, 98, 3, 4, 151, 49, 202, 203, 13, 14, 19, 20}));

    TRosterColumnInputs lta = Inputs(0, mtcMenSingles, {M});
    lta.Organization = KOrganizationLTA;
    lta.Clubs = true;
    // Compared with the plain list, this organisation with clubs switched on gains 28, 84, 95, 15
    // and 59, each at a fixed place among the general columns.
    EXPECT_EQ(IDs(ListOf(lta, M)), QList<int>({1, 2, 98, 3, 4, 202, 203, 29, 28, 84, 13, 95, 14, 15, 59, 19, 20}));

    TRosterColumnInputs australia = Inputs(0, mtcMenSingles, {M});
    australia.Organization = KOrganizationTennisAustralia;
    const TRosterColumnSet set = ListOf(australia, M);
    EXPECT_EQ(HeaderOf(set, 63), "Pro Rk.");
    EXPECT_EQ(HeaderOf(set, 62), "QVF Jr Rk.");
    // The two header checks above also prove that both columns exist. Without them this comparison
    // would pass with 63 missing, since indexOf then gives -1.
    EXPECT_LT(IDs(set).indexOf(63), IDs(set).indexOf(62));

    TRosterColumnInputs own = Inputs(0, mtcMenSingles, {M});
    own.Organization = 126;
    // The first eight columns are those of the plain list, so index 8 is column 13, and the
    // organisation's four own columns follow it.
    EXPECT_EQ(IDs(ListOf(own, M)).mid(8, 5), QList<int>({13, 120, 121, 122, 123}));
}

TEST(EntryColumnSets, OrganisationWithItsOwnSetGetsExactlyThatSet)
{
    TRosterColumnInputs in = Inputs(0, mtcMenSingles, {M, A});
    // Switches that would add columns to the general set change nothing here but the points column.
    in.PlayerValidation = in.Levels = in.Rankings = in.Clubs = true;
    in.Organization = 52;
    EXPECT_EQ(IDs(ListOf(in, M)), QList<int>({1, 2, 98, 3, 4, 7, 202, 203, 9, 83, 91, 92, 82, 81, 13, 15, 16, 19, 20}));
    // The alternates list differs from the main list in one column: 202 is left out, as in the
    // general set.
    EXPECT_EQ(IDs(ListOf(in, A)), QList<int>({1, 2, 98, 3, 4, 7, 203, 9, 83, 91, 92, 82, 81, 13, 15, 16, 19, 20}));
    EXPECT_EQ(HeaderOf(ListOf(in, M), 82), "#Wins");
    EXPECT_EQ(HeaderOf(ListOf(in, M), 81), "#Matches");
    in.Points = true;
    // Index 9 is column 83. The points column 12 goes in behind it and pushes 91 one place to the
    // right.
    EXPECT_EQ(IDs(ListOf(in, M)).mid(9, 3), QList<int>({83, 12, 91}));
}

// The width depends on the edition as well as the column: column 3 is 17 wide in edition 6 and 20
// in edition 0. A 0 is returned where the edition fixes no width, as for 98 in edition 6 and 57 in
// edition 0.
TEST(EntryColumnSets, FixedWidthsOfTheIconColumns)
{
    EXPECT_EQ(RosterFixedColumnWidth(6, 1), 20);
    EXPECT_EQ(RosterFixedColumnWidth(6, 57), 17);
    EXPECT_EQ(RosterFixedColumnWidth(6, 3), 17);
    EXPECT_EQ(RosterFixedColumnWidth(6, 98), 0);
    EXPECT_EQ(RosterFixedColumnWidth(0, 98), 20);
    EXPECT_EQ(RosterFixedColumnWidth(0, 3), 20);
    EXPECT_EQ(RosterFixedColumnWidth(0, 57), 0);
    EXPECT_EQ(RosterFixedColumnWidth(0, 4), 0);
}

} // namespace
