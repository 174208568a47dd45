// The settings each sport gives the tournament: scoring words and defaults, standings rules and columns with
// their captions, and the entry statuses of the main draw and the qualifying.
#include "model/core/SportInit.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Checks what SportSetup returns for a sport, a tournament type and an organisation number,
// together with the column and status lists beside it. The tests are mostly tables: a loop calls
// the function for each row, names the row in a SCOPED_TRACE and compares the fields of the
// returned TSportSetup. Rule and column ids are compared in their order, while captions and entry
// statuses are sorted first because only their content counts. All inputs are arguments, so the
// tests need no tournament object and share no fixture.
struct ListCase {
    TSport sport;
    TTournamentType type;
    int organization;
    QList<int> rules;
    QList<int> stats;
};

TEST(SportSetup, RuleAndColumnListsBySportTypeAndOrganisation)
{
    // QList equality is ordered, so 15 standing before 13 and 14 is part of what is checked.
    const QList<int> tennisRules = {1, 2, 3, 4, 5, 6, 7, 10, 15, 13, 14, 25, 26};
    // One rule list serves the league rows of organisations 0, 17, 28 and 104; the organisation
    // changes only their columns.
    const QList<int> tennisLeagueRules = {1, 11, 2, 17, 3, 4, 5, 12, 6, 7, 16, 18, 10, 19, 21, 13, 14, 22, 15};
    // Id 4 is absent here but present in the league list below, and 15 comes before 10, the
    // reverse of the tennis order.
    const QList<int> shuttleRules = {1, 2, 3, 5, 6, 7, 15, 10};
    const QList<int> shuttleLeagueRules = {1, 11, 2, 17, 3, 4, 5, 12, 6, 7, 16, 18, 10, 19, 15};
    // The same as shuttleLeagueRules without its closing 15.
    const QList<int> leagueRules = {1, 11, 2, 17, 3, 4, 5, 12, 6, 7, 16, 18, 10, 19};
    // The tennis rules without the closing 25 and 26.
    const QList<int> duelRules = {1, 2, 3, 4, 5, 6, 7, 10, 15, 13, 14};
    // Shared by sports 5, 6, 8 and 9; sport 7 differs only in its last id, 24 in place of 16, and
    // so has its list written out.
    const QList<int> goalRules = {1, 3, 4, 5, 7, 9, 16};
    // The organisation alters the expected columns only for sports 0 and 15. For ttRacquet, 17,
    // 26, 84, 126 and 131 give {4, 3, 21, 22}, while 104 keeps the default four and appends 21 and
    // 22. For ttRacquetLeague, 104 gives the same columns as 0.
    const QList<ListCase> cases = {
        {0, ttRacquet, 0, tennisRules, {3, 2, 51, 52}},
        {15, ttRacquet, 0, tennisRules, {3, 2, 51, 52}},
        {0, ttRacquet, 17, tennisRules, {4, 3, 21, 22}},
        {0, ttRacquet, 26, tennisRules, {4, 3, 21, 22}},
        {15, ttRacquet, 84, tennisRules, {4, 3, 21, 22}},
        {0, ttRacquet, 126, tennisRules, {4, 3, 21, 22}},
        {0, ttRacquet, 131, tennisRules, {4, 3, 21, 22}},
        {0, ttRacquet, 104, tennisRules, {3, 2, 51, 52, 21, 22}},
        {0, ttRacquetLeague, 0, tennisLeagueRules, {3, 4, 5, 6, 2, 53, 54, 55}},
        {0, ttRacquetLeague, 17, tennisLeagueRules, {3, 4, 5, 6, 2, 53, 54, 21, 55, 22}},
        {15, ttRacquetLeague, 28, tennisLeagueRules, {3, 4, 5, 6, 2, 53, 54, 21, 55, 22}},
        {0, ttRacquetLeague, 104, tennisLeagueRules, {3, 4, 5, 6, 2, 53, 54, 55}},
        {1, ttRacquet, 0, {1, 2, 3, 4, 17, 5, 6, 7, 16, 18, 15, 10, 19}, {2, 3, 51, 52}},
        {1, ttRacquetLeague, 0, {1, 11, 2, 17, 3, 4, 5, 12, 6, 7, 16, 18, 10}, {2, 3, 4, 5, 6, 53, 54, 55}},
        {2, ttRacquet, 0, shuttleRules, {2, 3, 51, 52}},
        {10, ttRacquet, 0, shuttleRules, {2, 3, 51, 52}},
        {16, ttRacquet, 17, shuttleRules, {2, 3, 51, 52}},
        {2, ttRacquetLeague, 0, shuttleLeagueRules, {3, 4, 5, 6, 2, 53, 54, 55}},
        {16, ttRacquetLeague, 0, shuttleLeagueRules, {3, 4, 5, 6, 2, 53, 54, 55}},
        {10, ttRacquetLeague, 0, leagueRules, {2, 3, 53, 54, 55}},
        {3, ttRacquet, 0, {1, 2, 3, 4, 5, 6, 7, 15}, {2, 3, 51, 52}},
        {3, ttRacquetLeague, 0, {1, 11, 2, 3, 4, 5, 12, 6, 7, 16, 18, 19}, {2, 3, 53, 54, 55}},
        {11, ttRacquet, 0, duelRules, {2, 3, 51, 52}},
        {11, ttRacquetLeague, 0, leagueRules, {2, 3, 4, 5, 6, 53}},
        {13, ttRacquet, 0, duelRules, {2, 3, 9}},
        {13, ttRacquetLeague, 0, leagueRules, {2, 3, 4, 5, 6, 53}},
        {4, ttRacquet, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 23, 24, 16}, {2, 3, 4, 6, 51, 13, 52, 14}},
        {4, ttTeamSport, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 23, 24, 16}, {2, 3, 4, 6, 51, 13, 52, 14}},
        {5, ttTeamSport, 0, goalRules, {2, 3, 4, 5, 6, 52}},
        {6, ttRacquetLeague, 0, goalRules, {2, 3, 4, 5, 6, 52}},
        {8, ttRacquet, 0, goalRules, {2, 3, 4, 5, 6, 52}},
        {9, ttTeamSport, 0, goalRules, {2, 3, 4, 5, 6, 52}},
        {7, ttTeamSport, 0, {1, 3, 4, 5, 7, 9, 24}, {2, 3, 4, 5, 6, 52}},
        // A racquet sport played as a team sport has no rules or columns of its own.
        {0, ttTeamSport, 0, {}, {}},
        {1, ttTeamSport, 0, {}, {}},
        {2, ttTeamSport, 0, {}, {}},
        {13, ttTeamSport, 0, {}, {}},
    };
    for (const ListCase& c : cases) {
        const TSportSetup s = SportSetup(c.sport, c.type, c.organization);
        // The cast prints the sport as a number even where TSport is a character-sized type.
        SCOPED_TRACE(testing::Message() << "sport " << int(c.sport) << " type " << c.type << " organisation "
                                        << c.organization);
        // Also holds for the rows with empty lists: a known sport without rules for a type must
        // stay distinguishable from an unknown sport.
        EXPECT_TRUE(s.Known);
        EXPECT_EQ(s.RuleIDs, c.rules);
        EXPECT_EQ(s.StatIDs, c.stats);
    }
}

// The words and defaults depend on the sport alone, so each of the 15 rows must hold for all three
// tournament types, 45 calls in total.
TEST(SportSetup, ScoringWordsAndDefaults)
{
    struct Case {
        TSport sport;
        const char* pointsName; // nullptr: unchanged
        int numSets;
        int defaultScore;
        // True for sports 5 to 9 only. Neither a single set nor a default score of 0 implies it:
        // sport 13 has one set and sport 4 has default 0, and both expect false.
        bool show0_0;
    };
    const Case cases[] = {
        {0, "Games", 3, 6, false},   {15, "Games", 3, 6, false},  {1, "Points", 5, 11, false},
        {2, "Points", 3, 21, false}, {3, "Points", 7, 11, false}, {4, "Points", 5, 0, false},
        {5, "Goals", 1, 0, true},    {6, "Goals", 1, 0, true},    {8, "Goals", 1, 0, true},
        {9, "Goals", 1, 0, true},    {7, "Points", 1, 0, true},   {10, "Points", 5, 16, false},
        {11, "Legs", 5, 6, false},   {13, nullptr, 1, 10, false}, {16, "Points", 3, 11, false},
    };
    for (const Case& c : cases)
        for (TTournamentType type : {ttRacquet, ttRacquetLeague, ttTeamSport}) {
            const TSportSetup s = SportSetup(c.sport, type, 0);
            SCOPED_TRACE(testing::Message() << "sport " << int(c.sport) << " type " << type);
            // Stops the test at once, since the remaining fields say nothing useful about a sport
            // that is not known.
            ASSERT_TRUE(s.Known);
            // PointsName is optional: sport 13 must leave it unset, which differs from setting an
            // empty word.
            if (c.pointsName)
                EXPECT_EQ(s.PointsName, QString(c.pointsName));
            else
                EXPECT_FALSE(s.PointsName.has_value());
            EXPECT_EQ(s.NumSets, c.numSets);
            EXPECT_EQ(s.DefaultScore, c.defaultScore);
            EXPECT_EQ(s.Show0_0, c.show0_0);
        }
}

// A sport number without settings is no error: the call returns normally with Known false, empty
// lists and no points word.
TEST(SportSetup, SportsWithoutSettings)
{
    // 12, 14, 17 and 18 are the numbers up to 18 that the tables above do not use; 255 is the
    // largest value that fits in a byte.
    for (int sport : {12, 14, 17, 18, 255}) {
        const TSportSetup s = SportSetup(TSport(sport), ttRacquet, 0);
        EXPECT_FALSE(s.Known) << sport;
        EXPECT_TRUE(s.RuleIDs.isEmpty());
        EXPECT_TRUE(s.StatIDs.isEmpty());
        EXPECT_FALSE(s.PointsName.has_value());
    }
}

using Captions = QList<QPair<int, QString>>;

// Captions compared as sets: the order in which a sport sets them does not matter.
void ExpectCaptions(Captions actual, Captions expected)
{
    // Both lists are taken by value, so sorting leaves the caller's tables alone. Pairs sort by id
    // and then by text, and duplicates remain, so a caption set twice still fails.
    std::sort(actual.begin(), actual.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(actual, expected);
}

TEST(SportSetup, CaptionsBySport)
{
    const Captions gamePoint = {{2, "Game Difference"},
                                {3, "Point Difference"},
                                {6, "Relative Game Difference"},
                                {7, "Relative Point Difference"}};
    // For sports 2, 10 and 16 captions 17 and 4 are expected only in the league type, which
    // matches their rule lists: shuttleRules holds neither id, the league lists hold both.
    Captions gamePointFor = gamePoint;
    gamePointFor << QPair<int, QString>(17, "Games For") << QPair<int, QString>(4, "Points For");
    const Captions gamesPoints = {{51, "Games"}, {52, "Points"}};
    // The same two captions move from columns 51 and 52 to 54 and 55 in the league type, following
    // the ids in the column lists.
    const Captions leagueGamesPoints = {{54, "Games"}, {55, "Points"}};
    Captions tableTennis = gamePoint;
    tableTennis << QPair<int, QString>(4, "Points For");
    const Captions pointRatio = {{3, "Point Difference"},
                                 {4, "Points For"},
                                 {7, "Relative Point Difference"},
                                 {9, "Point Ratio"},
                                 {24, "Relative Point Ratio"}};
    struct Case {
        TSport sport;
        TTournamentType type;
        int organization;
        Captions rules;
        Captions stats;
    };
    const QList<Case> cases = {
        {0, ttRacquet, 0, {}, {}},
        {0, ttRacquet, 104, {}, {{4, "Wins"}}},
        {15, ttRacquet, 17, {}, {{4, "Wins"}}},
        {0, ttRacquetLeague, 17, {}, {}},
        {1, ttRacquet, 0, gamePointFor, gamesPoints},
        {1, ttRacquetLeague, 0, gamePointFor, leagueGamesPoints},
        {2, ttRacquet, 0, gamePoint, gamesPoints},
        {10, ttRacquet, 0, gamePoint, gamesPoints},
        {16, ttRacquet, 0, gamePoint, gamesPoints},
        {2, ttRacquetLeague, 0, gamePointFor, leagueGamesPoints},
        {10, ttRacquetLeague, 0, gamePointFor, leagueGamesPoints},
        {16, ttRacquetLeague, 0, gamePointFor, leagueGamesPoints},
        {3, ttRacquet, 0, tableTennis, gamesPoints},
        {3, ttRacquetLeague, 0, tableTennis, leagueGamesPoints},
        {11, ttRacquet, 0, {}, {{52, "Legs"}}},
        {11, ttRacquetLeague, 0, {}, {{53, "Legs"}}},
        {13, ttRacquet, 0, {}, {}},
        {4, ttRacquet, 0, pointRatio, {{9, "P+"}, {10, "P-"}, {14, "PRatio"}, {52, "Points"}}},
        {5,
         ttTeamSport,
         0,
         {{3, "Goal Difference"}, {4, "Goals For"}, {7, "Relative Goal Difference"}, {9, "Goal Ratio"}},
         {{52, "Goals"}}},
        {7, ttRacquet, 0, pointRatio, {{9, "P+"}, {10, "P-"}, {52, "Points"}}},
    };
    for (const Case& c : cases) {
        const TSportSetup s = SportSetup(c.sport, c.type, c.organization);
        SCOPED_TRACE(testing::Message() << "sport " << int(c.sport) << " type " << c.type << " organisation "
                                        << c.organization);
        // A mismatch is reported at the line inside ExpectCaptions, so the trace above is what
        // identifies the failing row.
        ExpectCaptions(s.RuleCaptions, c.rules);
        ExpectCaptions(s.StatCaptions, c.stats);
    }
}

TEST(SportSetup, SwissColumns)
{
    // The Swiss columns take no sport or type, and their order is checked as well.
    EXPECT_EQ(SwissStatIDs(), QList<int>({3, 4, 23, 51, 52}));
}

TEST(SportSetup, EntryStatusesOfMainDrawAndQualifying)
{
    // Takes a copy and sorts it, so the order in which the codes are returned is not part of the
    // check.
    auto sorted = [](QList<int> l) {
        std::sort(l.begin(), l.end());
        return l;
    };
    const QList<int> base = {0, 1, 2, 3, 7, 109};
    // Sport 1 adds 25 to the base codes in the main draw only; its qualifying keeps the base.
    EXPECT_EQ(sorted(MainStatusCodes(1)), QList<int>({0, 1, 2, 3, 7, 25, 109}));
    EXPECT_EQ(sorted(QualStatusCodes(1)), base);
    for (TSport tennis : {TSport(0), TSport(15)}) {
        // The two tennis lists differ in one code: 4 belongs to the main draw and 5 takes its
        // place in the qualifying.
        EXPECT_EQ(sorted(MainStatusCodes(tennis)), QList<int>({0, 1, 2, 3, 4, 7, 21, 23, 25, 109}));
        EXPECT_EQ(sorted(QualStatusCodes(tennis)), QList<int>({0, 1, 2, 3, 5, 7, 21, 23, 25, 109}));
    }
    const QList<int> badminton = {0, 1, 2, 3, 7, 104, 105, 106, 107, 108, 109, 110, 111};
    EXPECT_EQ(sorted(MainStatusCodes(2)), badminton);
    EXPECT_EQ(sorted(QualStatusCodes(2)), badminton);
    // Sport 17 has no settings in SportSetup but still gets the base statuses, so these functions
    // need no known sport.
    for (TSport other : {TSport(3), TSport(13), TSport(17)}) {
        EXPECT_EQ(sorted(MainStatusCodes(other)), base);
        EXPECT_EQ(sorted(QualStatusCodes(other)), base);
    }
}

} // namespace
