// Compass, AMT, matchplay, continuous feed-in, double elimination, ranking system 16/5 and Swiss ladder.
#include "tests/support/DrawSkeleton.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

// Checks the rows that the larger draw formats generate, mostly against tables written out or
// built by formula. A row carries its planning number, two sources, a winner target and a loser
// target; hundred-thousands separate the sections, thousands the levels, and the rest is the place
// in the level. Small draws are compared row by row, larger ones by their counts and by selected
// links. A loser link has two ends, the giver's target and the receiver's source, and the compass
// tests check that they agree. Block cuts one section out of a result, so block 4 covers 400001 to
// 499999.
SkRows Block(const SkRows& rows, int block)
{
    return RowsBetween(rows, block * 100000 + 1, block * 100000 + 99999);
}

} // namespace

TEST(DrawGeneratorFormats, CompassOfFour)
{
    // Opening rows 3001 and 3002 both send their losers to 102001, which names them as its
    // sources, so each link appears at both ends. Seven main rows and three for the losers make
    // ten.
    EXPECT_EQ(Generate([](TDrawGenerator& g) { g.MakeCompass(4); }), SkRows({{1001, 2001, 2002, 0, 0},
                                                                             {2001, 3001, 3002, 1001, 0},
                                                                             {2002, 3003, 3004, 1001, 0},
                                                                             {3001, 0, 0, 2001, 102001},
                                                                             {3002, 0, 0, 2001, 102001},
                                                                             {3003, 0, 0, 2002, 102002},
                                                                             {3004, 0, 0, 2002, 102002},
                                                                             {101001, 102001, 102002, 0, 0},
                                                                             {102001, 3001, 3002, 101001, 0},
                                                                             {102002, 3003, 3004, 101001, 0}}));
}

TEST(DrawGeneratorFormats, CompassOfEightMovesLosersBetweenSections)
{
    const SkRows rows = Generate([](TDrawGenerator& g) { g.MakeCompass(8); });
    // The sections have 15, 7, 3 and 3 rows, in blocks 0, 1, 4 and 6.
    EXPECT_EQ(rows.size(), 28u);
    // Integer division pairs the lines: 4003 and 4004 both give 103002.
    for (int p = 1; p <= 8; ++p)
        EXPECT_EQ(FindRow(rows, 4000 + p)->LoserTo, 103000 + (p + 1) / 2) << p;
    // Second-round losers go to block 4, and losers in the first round of block 1 go on to block
    // 6. For p = 3 the row 103003 takes 4005 and 4006, sends its winner to 102002 and its loser to
    // 602002.
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(FindRow(rows, 3000 + p)->LoserTo, 402000 + (p + 1) / 2) << p;
        EXPECT_EQ(*FindRow(rows, 103000 + p),
                  (SkRow{103000 + p, 4000 + 2 * p - 1, 4000 + 2 * p, 102000 + (p + 1) / 2, 602000 + (p + 1) / 2}));
    }
    EXPECT_EQ(
        Block(rows, 4),
        SkRows({{401001, 402001, 402002, 0, 0}, {402001, 3001, 3002, 401001, 0}, {402002, 3003, 3004, 401001, 0}}));
    EXPECT_EQ(Block(rows, 6), SkRows({{601001, 602001, 602002, 0, 0},
                                      {602001, 103001, 103002, 601001, 0},
                                      {602002, 103003, 103004, 601001, 0}}));
    // Section numbers are not consecutive, so the gaps are checked to be really empty.
    for (int empty : {2, 3, 5, 7})
        EXPECT_TRUE(Block(rows, empty).empty()) << empty;
}

TEST(DrawGeneratorFormats, CompassSizes)
{
    struct Count {
        int size;
        size_t rows;
    };
    // Sizes 24, 128 and 1 give no rows and do not throw.
    for (const Count& c : {Count{4, 10}, Count{8, 28}, Count{16, 72}, Count{32, 192}, Count{64, 317}, Count{24, 0},
                           Count{128, 0}, Count{1, 0}})
        EXPECT_EQ(Generate([&](TDrawGenerator& g) { g.MakeCompass(c.size); }).size(), c.rows) << c.size;

    // Every receiving line takes the odd giver as its first source, the even one as its second.
    for (int size : {8, 16, 32, 64}) {
        const SkRows rows = Generate([&](TDrawGenerator& g) { g.MakeCompass(size); });
        for (const SkRow& r : rows) {
            // Only links that cross into another section are of interest; rows without a loser
            // target and those whose loser stays in the same hundred-thousand block are passed
            // over.
            if (r.LoserTo == 0 || r.LoserTo / 100000 == r.Planning / 100000)
                continue;
            const SkRow* line = FindRow(rows, r.LoserTo);
            // A loser sent to a row that does not exist ends the test before the row is read.
            ASSERT_NE(line, nullptr) << r;
            // Row 4001 must be the first source of 103001 and row 4002 the second, so swapped
            // sources would fail although the same players meet.
            EXPECT_EQ(r.Planning % 2 != 0 ? line->Source1 : line->Source2, r.Planning) << r;
        }
    }
}

TEST(DrawGeneratorFormats, CompassSectionsAndLinksOnTheirOwn)
{
    TDrawGenerator g;
    g.MakeCompassSection(1, 0); // below 2: nothing
    // Unlike the full makers, this one adds to the rows already there: two trees of two have three
    // rows each, hence the count of 6.
    g.MakeCompassSection(2, 0);
    g.MakeCompassSection(2, 300000);
    EXPECT_EQ(g.DBMatches.Count(), 6);
    // Linking the lines of a tree of 2 into a receiving tree of 2: both losers land on its first line.
    g.LinkCompassSections(0, 300000, 2, 2);
    EXPECT_EQ(RowsOf(g.DBMatches), SkRows({{1001, 2001, 2002, 0, 0},
                                           {2001, 0, 0, 1001, 302001},
                                           {2002, 0, 0, 1001, 302001},
                                           {301001, 302001, 302002, 0, 0},
                                           {302001, 2001, 2002, 301001, 0},
                                           {302002, 0, 0, 301001, 0}}));
    // A receiving section without rows changes nothing.
    g.LinkCompassSections(300000, 500000, 2, 2);
    // The loser target stays 0, since a target in a section without rows would point nowhere.
    EXPECT_EQ(g.DBMatches.ItemByPlanning(302001)->LoserTo(), 0);
}

TEST(DrawGeneratorFormats, AMT)
{
    SkRows expected = {{1001, 2001, 2002, 0, 0},    {2001, 3001, 3002, 1001, 0}, {2002, 3003, 3004, 1001, 0},
                       {3001, 4001, 4002, 2001, 0}, {3002, 4003, 4004, 2001, 0}, {3003, 4005, 4006, 2002, 0},
                       {3004, 4007, 4008, 2002, 0}};
    // Half of level 4 waits: odd rows are fed from level 5, even rows have no sources. For p = 3
    // the row 4003 takes 5003 and 5004 and leads to 3002.
    for (int p = 1; p <= 8; ++p)
        expected.push_back(p % 2 ? SkRow{4000 + p, 5000 + p, 5001 + p, 3000 + (p + 1) / 2, 0}
                                 : SkRow{4000 + p, 0, 0, 3000 + (p + 1) / 2, 0});
    // Both rows of a pair lead to an odd row above: 5003 and 5004 give 4000 + 2 * 2 - 1 = 4003.
    for (int p = 1; p <= 8; ++p)
        expected.push_back({5000 + p, 0, 0, 4000 + 2 * ((p + 1) / 2) - 1, 0});
    EXPECT_EQ(Generate([](TDrawGenerator& g) { g.MakeAMT(8); }), expected);

    EXPECT_EQ(Generate([](TDrawGenerator& g) { g.MakeAMT(16); }).size(), 55u);
    EXPECT_EQ(Generate([](TDrawGenerator& g) { g.MakeAMT(32); }).size(), 87u);

    // 6 is built for 8, but its lowest level is not the lines: sources name rows that do not exist.
    const SkRows six = Generate([](TDrawGenerator& g) { g.MakeAMT(6); });
    // The shape is that of eight, 7 + 8 + 8 = 23 rows, but here row 5003 names 6005 and 6006 as
    // its sources where the draw of eight has zeros.
    EXPECT_EQ(six.size(), 23u);
    for (int p = 1; p <= 8; ++p)
        EXPECT_EQ(*FindRow(six, 5000 + p),
                  (SkRow{5000 + p, 6000 + 2 * p - 1, 6000 + 2 * p, 4000 + 2 * ((p + 1) / 2) - 1, 0}));

    TDrawGenerator g;
    // The old rows must be gone even though the call throws.
    g.MakeElimination(2);
    EXPECT_THROW(g.MakeAMT(0), EInvalidOp);
    EXPECT_EQ(g.DBMatches.Count(), 0);
}

TEST(DrawGeneratorFormats, Matchplay)
{
    // The expected rows start with the opening round and end with the last one, the reverse of the
    // knock-out tables, because the comparison includes the order of rows.
    SkRows expected;
    for (int p = 1; p <= 8; ++p)
        expected.push_back({5000 + p, 0, 0, 4000 + (p + 1) / 2, 104000 + (p + 1) / 2});
    // Row 4003 takes 5005 and 5006 and sends its winner to 3002.
    for (int q = 1; q <= 4; ++q)
        expected.push_back({4000 + q, 5000 + 2 * q - 1, 5000 + 2 * q, 3000 + (q + 1) / 2, 0});
    expected.insert(expected.end(), {{3001, 4001, 4002, 0, 0}, {3002, 4003, 4004, 0, 0}});
    // These rows have the same sources as 4001 to 4004. They receive the losers, which shows only
    // in the loser targets of the opening rows.
    for (int q = 1; q <= 4; ++q)
        expected.push_back({104000 + q, 5000 + 2 * q - 1, 5000 + 2 * q, 103000 + (q + 1) / 2, 0});
    expected.insert(expected.end(), {{103001, 104001, 104002, 0, 0}, {103002, 104003, 104004, 0, 0}});
    EXPECT_EQ(Generate([](TDrawGenerator& g) { g.MakeMatchplay(8); }), expected);

    // Two lines: 4001 still names 3001, which does not exist.
    EXPECT_EQ(Generate([](TDrawGenerator& g) { g.MakeMatchplay(2); }), SkRows({{5001, 0, 0, 4001, 104001},
                                                                               {5002, 0, 0, 4001, 104001},
                                                                               {4001, 5001, 5002, 3001, 0},
                                                                               {104001, 5001, 5002, 103001, 0}}));
    const SkRows six = Generate([](TDrawGenerator& g) { g.MakeMatchplay(6); });
    // Each level has half the rows of the one before, rounded down: six lines give three rows at
    // level 4 and one at level 3.
    EXPECT_EQ(RowsBetween(six, 4001, 4999).size(), 3u);
    EXPECT_EQ(RowsBetween(six, 3001, 3999), SkRows({{3001, 4001, 4002, 0, 0}}));
}

TEST(DrawGeneratorFormats, DoubleEliminationOfEight)
{
    // Rows 2001 and 2002 share their sources, 3001 and 3002, whose winners go to the first and
    // losers to the second. Losers cross over on their way down: those of 5001 and 5002 go to
    // 104004, those of 5003 and 5004 to 104002.
    SkRows expected = {
        {1001, 2001, 2002, 0, 0},         {2001, 3001, 3002, 1001, 0},        {2002, 3001, 3002, 1001, 0},
        {3001, 4001, 4002, 2001, 2002},   {3002, 101001, 101002, 2001, 2002}, {4001, 5001, 5002, 3001, 102002},
        {4002, 5003, 5004, 3001, 102002}, {5001, 6001, 6002, 4001, 104004},   {5002, 6003, 6004, 4001, 104004},
        {5003, 6005, 6006, 4002, 104002}, {5004, 6007, 6008, 4002, 104002}};
    // Opening losers keep their order: 6005 and 6006 send winners to 5003 and losers to 105003.
    for (int p = 1; p <= 8; ++p)
        expected.push_back({6000 + p, 0, 0, 5000 + (p + 1) / 2, 105000 + (p + 1) / 2});
    expected.insert(expected.end(), {{101001, 102001, 102002, 0, 0},
                                     {102001, 103001, 103002, 101001, 0},
                                     {102002, 4001, 4002, 101001, 0},
                                     {103001, 104001, 104002, 102001, 0},
                                     {103002, 104003, 104004, 102001, 0},
                                     {104001, 105001, 105002, 103001, 0},
                                     {104002, 5003, 5004, 103001, 0},
                                     {104003, 105003, 105004, 103002, 0},
                                     {104004, 5001, 5002, 103002, 0},
                                     {105001, 6001, 6002, 104001, 0},
                                     {105002, 6003, 6004, 104001, 0},
                                     {105003, 6005, 6006, 104003, 0},
                                     {105004, 6007, 6008, 104003, 0}});
    const SkRows rows = Generate([](TDrawGenerator& g) { g.MakeDoubleElimination(8); });
    EXPECT_EQ(rows.size(), 32u);
    EXPECT_EQ(rows, expected);
}

TEST(DrawGeneratorFormats, DoubleEliminationSizes)
{
    const SkRows four = Generate([](TDrawGenerator& g) { g.MakeDoubleElimination(4); });
    EXPECT_EQ(four.size(), 16u);
    // This is the first-match consolation of four with its main sources two levels lower, 4001 in
    // place of 2001, because the main side has two more levels on top.
    EXPECT_EQ(Block(four, 1), SkRows({{101001, 102001, 102002, 0, 0},
                                      {102001, 103001, 103002, 101001, 0},
                                      {102002, 4001, 4002, 101001, 0},
                                      {103001, 5001, 5002, 102001, 0},
                                      {103002, 5003, 5004, 102001, 0}}));
    struct Count {
        int size;
        size_t rows;
    };
    // The supported sizes give four rows per line, so 16 makes 64. Sizes 2, 12 and 128 leave the
    // result empty.
    for (const Count& c : {Count{16, 64}, Count{32, 128}, Count{64, 256}, Count{2, 0}, Count{12, 0}, Count{128, 0}})
        EXPECT_EQ(Generate([&](TDrawGenerator& g) { g.MakeDoubleElimination(c.size); }).size(), c.rows) << c.size;
}

TEST(DrawGeneratorFormats, FixedTables)
{
    // This format is a fixed table, so its ends, its finals and one regular stretch are sampled.
    // The eight finals have odd numbers, 1001 to 1015.
    const SkRows ranking = Generate([](TDrawGenerator& g) { g.MakeRankingSystem16_5(16); });
    EXPECT_EQ(ranking.size(), 80u);
    EXPECT_EQ(ranking.front(), (SkRow{1001, 2001, 2002, 0, 0}));
    EXPECT_EQ(ranking.back(), (SkRow{1015, 2015, 2016, 0, 0}));
    const SkRows finals = RowsBetween(ranking, 1001, 1999);
    ASSERT_EQ(finals.size(), 8u);
    for (const SkRow& f : finals)
        EXPECT_EQ(f.Planning % 2, 1) << f;
    for (int p = 1; p <= 16; ++p)
        EXPECT_EQ(FindRow(ranking, 5000 + p)->Source1, 0) << p;
    // These rows take sources from their own level, so the thousands do not stand for the round
    // here. For p = 20 the sources are 5007 and 5008, the winner goes to 4009 + 2 * 1 = 4011 and
    // the loser to 3013 + 1 = 3014.
    for (int p = 17; p <= 24; ++p)
        EXPECT_EQ(*FindRow(ranking, 5000 + p), (SkRow{5000 + p, 5000 + 2 * (p - 16) - 1, 5000 + 2 * (p - 16),
                                                      4009 + 2 * ((p - 17) / 2), 3013 + (p - 17) / 2}));

    for (int size : {16, 32}) {
        const SkRows rows = Generate([&](TDrawGenerator& g) { g.MakeContinuous(size); });
        EXPECT_EQ(rows.size(), size == 16 ? 92u : 220u);
        // Every place is decided: level 1 has one row per place.
        EXPECT_EQ(RowsBetween(rows, 1001, 1999).size(), size_t(size));
        EXPECT_EQ(rows.front(), (SkRow{1001, 2001, 2002, 0, 0}));
    }
    // Sources may lie several levels away in this table: 4032 is fed from level 8. The generated
    // rows are a temporary that lasts until the comparison is done, so the row is used at once and
    // not kept.
    EXPECT_EQ(*FindRow(Generate([](TDrawGenerator& g) { g.MakeContinuous(32); }), 4032),
              (SkRow{4032, 8047, 8048, 3028, 3032}));

    // Sizes next to 16 show that nothing is rounded to a table that exists; the result is empty
    // and no exception is thrown.
    for (int size : {0, 8, 15, 17, 64}) {
        EXPECT_TRUE(Generate([&](TDrawGenerator& g) { g.MakeRankingSystem16_5(size); }).empty()) << size;
        EXPECT_TRUE(Generate([&](TDrawGenerator& g) { g.MakeContinuous(size); }).empty()) << size;
    }
}

TEST(DrawGeneratorFormats, SwissLadder)
{
    SkRows expected;
    for (int round = 0; round <= 3; ++round)
        for (int line = 1; line <= 4; ++line)
            expected.push_back({line * 1000 + round, 0, 0, 0, 0});
    EXPECT_EQ(Generate([](TDrawGenerator& g) { g.MakeSwissLadder(4, 3); }), expected);
    // Zero rounds still leave round 0, one row per line; only a negative number gives none.
    EXPECT_EQ(Generate([](TDrawGenerator& g) { g.MakeSwissLadder(3, 0); }),
              SkRows({{1000, 0, 0, 0, 0}, {2000, 0, 0, 0, 0}, {3000, 0, 0, 0, 0}}));
    EXPECT_TRUE(Generate([](TDrawGenerator& g) { g.MakeSwissLadder(4, -1); }).empty());
}
