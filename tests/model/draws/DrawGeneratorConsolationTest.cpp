// Consolation skeletons above 100000 and the consolation play-off.
#include "tests/support/DrawSkeleton.h"

#include "platform/rtl/SysUtils.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The main meetings whose losers the even rows of one consolation level take, top to bottom.
std::vector<int> FeedOrder(const SkRows& rows, int level)
{
    // A level is the thousands part above 100, so level 3 means rows 103001 onwards. Row 103002
    // with sources 3003 and 3004 gives 4 / 2 = 2, the second meeting of main level 3. An even row
    // without sources would also pass the test and give 0.
    std::vector<int> order;
    for (const SkRow& r : rows)
        if (r.Planning / 1000 == 100 + level && r.Planning % 2 == 0 && r.Source1 < 100000)
            order.push_back((r.Source2 % 1000) / 2);
    return order;
}

// A knock-out tree of four lines whose lowest rows have no sources. The columns are planning
// number, two sources, winner target and loser target, with 0 for no link. Row p takes 2p - 1 and
// 2p of the level below and sends its winner to (p + 1) / 2 above: 102002 takes 103003 and 103004
// and leads to 101001.
SkRows T4At100000()
{
    return {{101001, 102001, 102002, 0, 0}, {102001, 103001, 103002, 101001, 0}, {102002, 103003, 103004, 101001, 0},
            {103001, 0, 0, 102001, 0},      {103002, 0, 0, 102001, 0},           {103003, 0, 0, 102002, 0},
            {103004, 0, 0, 102002, 0}};
}

} // namespace

// In a main draw of eight the lines are 4001 to 4008, so a consolation row with sources 4001 and
// 4002 holds the loser of the first opening match. Levels count up from the final, which is why
// each added feed-in round pushes the opening losers one or more levels further down.
TEST(DrawGeneratorConsolation, EachTypeForEightLines)
{
    struct Case {
        const char* name;
        std::function<void(TDrawGenerator&)> make;
        SkRows expected;
    };
    // The expected triple plate is two trees of four, at 100000 and 200000, and one tree of two at
    // 300000.
    SkRows triple = T4At100000();
    // The loop walks a fresh copy because push_back on the vector being walked could invalidate
    // its iterators. Zero links stay 0, as a shifted 0 would read as a link to 100000; 101001
    // becomes 201001.
    for (const SkRow& r : T4At100000())
        triple.push_back({r.Planning + 100000, r.Source1 ? r.Source1 + 100000 : 0, r.Source2 ? r.Source2 + 100000 : 0,
                          r.WinnerTo ? r.WinnerTo + 100000 : 0, 0});
    triple.insert(triple.end(), {{301001, 302001, 302002, 0, 0}, {302001, 0, 0, 301001, 0}, {302002, 0, 0, 301001, 0}});

    // First match and full feed-in to the semi-finals differ only in the feed: 103002 takes the
    // losers of 3001 and 3002 in one, and those of 3003 and 3004 in the other, so the halves are
    // crossed. Going on to the final adds a level for the losers of 2001 and 2002 at 102002. The
    // semi-finalists' repechage leaves its waiting places 102002 and 102004 without sources, while
    // the repechage of all rounds fills them from level 3.
    const Case cases[] = {
        {"first round",
         [](TDrawGenerator& g) { g.MakeConsolationFirstRound(8); },
         {{101001, 102001, 102002, 0, 0},
          {102001, 103001, 103002, 101001, 0},
          {102002, 103003, 103004, 101001, 0},
          {103001, 4001, 4002, 102001, 0},
          {103002, 4003, 4004, 102001, 0},
          {103003, 4005, 4006, 102002, 0},
          {103004, 4007, 4008, 102002, 0}}},
        {"first match",
         [](TDrawGenerator& g) { g.MakeConsolationFirstMatch(8); },
         {{101001, 102001, 102002, 0, 0},
          {102001, 103001, 103002, 101001, 0},
          {102002, 103003, 103004, 101001, 0},
          {103001, 104001, 104002, 102001, 0},
          {103002, 3001, 3002, 102001, 0},
          {103003, 104003, 104004, 102002, 0},
          {103004, 3003, 3004, 102002, 0},
          {104001, 4001, 4002, 103001, 0},
          {104002, 4003, 4004, 103001, 0},
          {104003, 4005, 4006, 103003, 0},
          {104004, 4007, 4008, 103003, 0}}},
        {"full feed-in to the semi-finals",
         [](TDrawGenerator& g) { g.MakeConsolationFullFeedIn(8, 4); },
         {{101001, 102001, 102002, 0, 0},
          {102001, 103001, 103002, 101001, 0},
          {102002, 103003, 103004, 101001, 0},
          {103001, 104001, 104002, 102001, 0},
          {103002, 3003, 3004, 102001, 0},
          {103003, 104003, 104004, 102002, 0},
          {103004, 3001, 3002, 102002, 0},
          {104001, 4001, 4002, 103001, 0},
          {104002, 4003, 4004, 103001, 0},
          {104003, 4005, 4006, 103003, 0},
          {104004, 4007, 4008, 103003, 0}}},
        {"full feed-in to the final",
         [](TDrawGenerator& g) { g.MakeConsolationFullFeedIn(8, 2); },
         {{101001, 102001, 102002, 0, 0},
          {102001, 103001, 103002, 101001, 0},
          {102002, 2001, 2002, 101001, 0},
          {103001, 104001, 104002, 102001, 0},
          {103002, 104003, 104004, 102001, 0},
          {104001, 105001, 105002, 103001, 0},
          {104002, 3003, 3004, 103001, 0},
          {104003, 105003, 105004, 103002, 0},
          {104004, 3001, 3002, 103002, 0},
          {105001, 4001, 4002, 104001, 0},
          {105002, 4003, 4004, 104001, 0},
          {105003, 4005, 4006, 104003, 0},
          {105004, 4007, 4008, 104003, 0}}},
        {"custom of half the draw", [](TDrawGenerator& g) { g.MakeConsolationCustom(8, 0); }, T4At100000()},
        {"triple plate", [](TDrawGenerator& g) { g.MakeConsolationTriplePlate(8); }, triple},
        {"repechage of the semi-finalists",
         [](TDrawGenerator& g) { g.MakeConsolationRepechage(8); },
         {{101001, 102001, 102002, 0, 0},
          {101002, 102003, 102004, 0, 0},
          {102001, 103001, 103002, 101001, 0},
          {102002, 0, 0, 101001, 0},
          {102003, 103003, 103004, 101002, 0},
          {102004, 0, 0, 101002, 0},
          {103001, 0, 0, 102001, 0},
          {103002, 0, 0, 102001, 0},
          {103003, 0, 0, 102003, 0},
          {103004, 0, 0, 102003, 0}}},
        {"repechage of all rounds",
         [](TDrawGenerator& g) { g.MakeConsolationFullRepechage(8); },
         {{101001, 102001, 102002, 0, 0},
          {101002, 102003, 102004, 0, 0},
          {102001, 103001, 103002, 101001, 0},
          {102002, 3003, 3004, 101001, 0},
          {102003, 103003, 103004, 101002, 0},
          {102004, 3001, 3002, 101002, 0},
          {103001, 4001, 4002, 102001, 0},
          {103002, 4003, 4004, 102001, 0},
          {103003, 4005, 4006, 102003, 0},
          {103004, 4007, 4008, 102003, 0}}},
    };
    for (const Case& c : cases) {
        TDrawGenerator g;
        // Without these rows a maker that appended to old ones would pass unnoticed.
        g.MakeElimination(4); // every maker starts empty
        c.make(g);
        // The vectors are compared element by element, so the order in which rows are made counts
        // as well as their links.
        EXPECT_EQ(RowsOf(g.DBMatches), c.expected) << c.name;
    }
}

TEST(DrawGeneratorConsolation, SmallDraws)
{
    // Two lines have one opening match, so its loser stands alone in the top row and there is no
    // second level.
    EXPECT_EQ(Generate([](TDrawGenerator& g) { g.MakeConsolationFirstRound(2); }),
              SkRows({{101001, 2001, 2002, 0, 0}}));
    EXPECT_EQ(
        Generate([](TDrawGenerator& g) { g.MakeConsolationFirstRound(4); }),
        SkRows({{101001, 102001, 102002, 0, 0}, {102001, 3001, 3002, 101001, 0}, {102002, 3003, 3004, 101001, 0}}));
    // The final's loser whose first match it was takes the place beside the consolation's first round.
    EXPECT_EQ(Generate([](TDrawGenerator& g) { g.MakeConsolationFirstMatch(4); }),
              SkRows({{101001, 102001, 102002, 0, 0},
                      {102001, 103001, 103002, 101001, 0},
                      {102002, 2001, 2002, 101001, 0},
                      {103001, 3001, 3002, 102001, 0},
                      {103002, 3003, 3004, 102001, 0}}));
    // A second argument other than 0 sets the size of the consolation itself, here 2; with 0 it is
    // half the draw, as the table of eight shows.
    EXPECT_EQ(Generate([](TDrawGenerator& g) { g.MakeConsolationCustom(8, 2); }),
              SkRows({{101001, 102001, 102002, 0, 0}, {102001, 0, 0, 101001, 0}, {102002, 0, 0, 101001, 0}}));
    // With four lines the opening losers go straight into the two top rows, as no later round is
    // left to feed in.
    EXPECT_EQ(Generate([](TDrawGenerator& g) { g.MakeConsolationFullRepechage(4); }),
              SkRows({{101001, 3001, 3002, 0, 0}, {101002, 3003, 3004, 0, 0}}));
    // Two lines are accepted and give no rows, whereas one line throws, as the test of too small
    // draws shows.
    EXPECT_TRUE(Generate([](TDrawGenerator& g) { g.MakeConsolationFullRepechage(2); }).empty());
}

TEST(DrawGeneratorConsolation, FullFeedInRowCountsAndFeedOrders)
{
    // A last feed-in round as large as the draw leaves only the first-round losers.
    EXPECT_EQ(Generate([](TDrawGenerator& g) { g.MakeConsolationFullFeedIn(8, 8); }),
              Generate([](TDrawGenerator& g) { g.MakeConsolationFirstRound(8); }));
    // A last round beyond the draw size, 64 for a draw of 32, is treated like one equal to it.
    EXPECT_EQ(Generate([](TDrawGenerator& g) { g.MakeConsolationFullFeedIn(32, 64); }),
              Generate([](TDrawGenerator& g) { g.MakeConsolationFirstRound(32); }));

    // A first-round consolation of 16 has 8 + 4 + 2 + 1 = 15 rows. Feeding in the four
    // second-round losers adds eight more, which makes 23. Only one round is fed, so its level is
    // 4 here and not 6 as in the full feed-in to the final.
    const SkRows sixteen = Generate([](TDrawGenerator& g) { g.MakeConsolationFullFeedIn(16, 8); });
    EXPECT_EQ(sixteen.size(), 23u);
    EXPECT_EQ(FeedOrder(sixteen, 4), std::vector<int>({4, 3, 2, 1}));

    struct Count {
        int lastRound;
        size_t rows;
    };
    // The last round is given by its number of players, and each round fed in adds that many rows:
    // 31 without a feed, then + 16 = 47, + 8 = 55, + 4 = 59 and + 2 = 61.
    for (const Count& c : {Count{64, 31}, Count{32, 31}, Count{16, 47}, Count{8, 55}, Count{4, 59}, Count{2, 61}})
        EXPECT_EQ(Generate([&](TDrawGenerator& g) { g.MakeConsolationFullFeedIn(32, c.lastRound); }).size(), c.rows)
            << c.lastRound;

    // The feed levels lie at 2, 4, 6 ... below the consolation's final (the final's loser first).
    struct Orders {
        int size;
        std::vector<std::vector<int>> byRound; // second round first, the final last
    };
    // The orders follow no single rule over the sizes. The second round is reversed as a whole in
    // all three, but the next one is straight for 16, reversed within its halves for 32 and 64,
    // and 64 then exchanges the halves of its fourth round.
    const Orders orders[] = {
        {16, {{4, 3, 2, 1}, {1, 2}, {1}}},
        {32, {{8, 7, 6, 5, 4, 3, 2, 1}, {2, 1, 4, 3}, {2, 1}, {1}}},
        {64,
         {{16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
          {4, 3, 2, 1, 8, 7, 6, 5},
          {3, 4, 1, 2},
          {1, 2},
          {1}}},
    };
    for (const Orders& o : orders) {
        const SkRows rows = Generate([&](TDrawGenerator& g) { g.MakeConsolationFullFeedIn(o.size, 2); });
        // The number of fed rounds gives the level. For 16 there are three, so the second round is
        // looked up at level 6, the third at 4 and the final at 2.
        const int rounds = int(o.byRound.size());
        for (int i = 0; i < rounds; ++i)
            EXPECT_EQ(FeedOrder(rows, 2 * (rounds - i)), o.byRound[size_t(i)]) << o.size << " round " << i;
    }
}

TEST(DrawGeneratorConsolation, Repechages)
{
    struct Count {
        int size;
        size_t rows;
    };
    // The count grows by eight with each doubling from 8 to 128. Sizes 4, 24 and 256 yield an
    // empty result instead of an exception.
    for (const Count& c : {Count{8, 10}, Count{16, 18}, Count{32, 26}, Count{64, 34}, Count{128, 42}, Count{4, 0},
                           Count{24, 0}, Count{256, 0}})
        EXPECT_EQ(Generate([&](TDrawGenerator& g) { g.MakeConsolationRepechage(c.size); }).size(), c.rows) << c.size;

    const SkRows semi = Generate([](TDrawGenerator& g) { g.MakeConsolationRepechage(128); });
    // The row must exist before its winner target is read below.
    ASSERT_NE(FindRow(semi, 107008), nullptr);
    // The lower levels do not halve: rows 7 and 8 of level 107 both lead to row 7 of level 106,
    // where row 8 is left for a newcomer. Higher up the usual step returns, as 104008 leads to
    // 103004.
    EXPECT_EQ(FindRow(semi, 107008)->WinnerTo, 106007);
    EXPECT_EQ(FindRow(semi, 107007)->WinnerTo, 106007);
    EXPECT_EQ(FindRow(semi, 104008)->WinnerTo, 103004);
    EXPECT_EQ(*FindRow(semi, 103002), (SkRow{103002, 104003, 104004, 102001, 0}));

    // All rounds: 16 reverses the whole third round and the halves of the second; 128 keeps the order.
    const SkRows sixteen = Generate([](TDrawGenerator& g) { g.MakeConsolationFullRepechage(16); });
    // Feeding happens at the even levels, so for 16 the third round is read at level 2 and the
    // second at level 4. For 128 the second round, with its 32 meetings, lies at level 10.
    EXPECT_EQ(FeedOrder(sixteen, 2), std::vector<int>({2, 1}));
    EXPECT_EQ(FeedOrder(sixteen, 4), std::vector<int>({2, 1, 4, 3}));
    const SkRows big = Generate([](TDrawGenerator& g) { g.MakeConsolationFullRepechage(128); });
    EXPECT_EQ(FeedOrder(big, 2), std::vector<int>({1, 2}));
    EXPECT_EQ(FeedOrder(big, 4), std::vector<int>({1, 2, 3, 4}));
    EXPECT_EQ(FeedOrder(big, 10), std::vector<int>({1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                                    17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}));
}

TEST(DrawGeneratorConsolation, PlayOffMergedIntoAConsolation)
{
    // Four entry rows lead to four deciding matches. Rows 101001 and 101002 name the same two
    // sources; which player goes where is told by the givers, since 102001 sends its winner to
    // 101001 and its loser to 101002.
    const SkRows playOff = Generate([](TDrawGenerator& g) { g.MakeConsolationPlayOff(); });
    EXPECT_EQ(playOff, SkRows({{101001, 102001, 102002, 0, 0},
                               {101002, 102001, 102002, 0, 0},
                               {101003, 102003, 102004, 0, 0},
                               {101004, 102003, 102004, 0, 0},
                               {102001, 103001, 103002, 101001, 101002},
                               {102002, 103003, 103004, 101001, 101002},
                               {102003, 103001, 103002, 101003, 101004},
                               {102004, 103003, 103004, 101003, 101004},
                               {103001, 0, 0, 102001, 102003},
                               {103002, 0, 0, 102001, 102003},
                               {103003, 0, 0, 102002, 102004},
                               {103004, 0, 0, 102002, 102004}}));

    // On a first-round consolation of 16 the existing top rows only take their loser targets.
    const SkRows consolation = Generate([](TDrawGenerator& g) { g.MakeConsolationFirstRound(16); });
    const SkRows merged = WithPlayOff(consolation, playOff);
    // Of the twelve play-off rows seven have numbers that the consolation already uses, 101001,
    // 102001, 102002 and 103001 to 103004, so only five are new.
    EXPECT_EQ(merged.size(), consolation.size() + 5);
    // New rows stand behind the existing ones, so the tail of the result is exactly what the merge
    // added.
    const SkRows added(merged.begin() + long(consolation.size()), merged.end());
    EXPECT_EQ(added, SkRows({{101002, 102001, 102002, 0, 0},
                             {101003, 102003, 102004, 0, 0},
                             {101004, 102003, 102004, 0, 0},
                             {102003, 103001, 103002, 101003, 101004},
                             {102004, 103003, 103004, 101003, 101004}}));
    EXPECT_EQ(*FindRow(merged, 102001), (SkRow{102001, 103001, 103002, 101001, 101002}));
    // The existing sources 104007 and 104008 must survive, because the play-off's own row 103004
    // has zeros there; only the loser target 102004 is taken over.
    EXPECT_EQ(*FindRow(merged, 103004), (SkRow{103004, 104007, 104008, 102002, 102004}));
    // The structure is checked with the main draw included, as the consolation names main rows as
    // the sources of its first losers.
    const SkRows draw = WithConsolation(Generate([](TDrawGenerator& g) { g.MakeElimination(16); }), consolation);
    EXPECT_TRUE(StructureFaults(WithPlayOff(draw, playOff)).isEmpty());
}

TEST(DrawGeneratorConsolation, FaultsOfTooSmallDraws)
{
    struct Case {
        const char* name;
        std::function<void(TDrawGenerator&)> make;
    };
    // The limits differ by maker: a triple plate already refuses two lines, a custom consolation
    // refuses a negative size, and a full feed-in refuses a last round of 1 even when the draw
    // itself is large enough.
    const Case cases[] = {
        {"first round 1", [](TDrawGenerator& g) { g.MakeConsolationFirstRound(1); }},
        {"first match 0", [](TDrawGenerator& g) { g.MakeConsolationFirstMatch(0); }},
        {"full feed-in 1", [](TDrawGenerator& g) { g.MakeConsolationFullFeedIn(1, 8); }},
        {"full feed-in last round 1", [](TDrawGenerator& g) { g.MakeConsolationFullFeedIn(16, 1); }},
        {"custom 1", [](TDrawGenerator& g) { g.MakeConsolationCustom(1, 0); }},
        {"custom -2", [](TDrawGenerator& g) { g.MakeConsolationCustom(16, -2); }},
        {"triple plate 2", [](TDrawGenerator& g) { g.MakeConsolationTriplePlate(2); }},
        {"all rounds 1", [](TDrawGenerator& g) { g.MakeConsolationFullRepechage(1); }},
    };
    for (const Case& c : cases) {
        TDrawGenerator g;
        // Filling the generator first gives the count below its meaning: a refused call must throw
        // and still have dropped the old rows.
        g.MakeElimination(2);
        EXPECT_THROW(c.make(g), EInvalidOp) << c.name;
        EXPECT_EQ(g.DBMatches.Count(), 0) << c.name;
    }
}
