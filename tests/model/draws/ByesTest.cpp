// The seed and bye orders of the elimination draw sizes and the lines of group qualifiers.
#include "model/draws/Byes.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Checks the tables that place seeds and byes in elimination draws, and the lines given to group
// winners and runners-up. ByePosition maps a place in the order to a line and ByeNumber maps a
// line back to its bye, counted from the end of the order. Beside fixed examples, loops check the
// rules for each listed size and for 2 to 128 groups.
const int ByeOrderSizes[] = {2, 4, 8, 16, 32, 64, 128, 256, 512};

// Lines pair as 1-2, 3-4 and so on, so 5 gives 6 and 6 gives 5.
int PartnerLine(int line)
{
    return line % 2 == 1 ? line + 1 : line - 1;
}

std::vector<int> WholeOrder(int size)
{
    std::vector<int> order;
    for (int k = 1; k <= size; ++k)
        order.push_back(ByePosition(size, k));
    return order;
}

}  // namespace

TEST(ByesTest, PositionsAndNumbersOfTheExamples)
{
    EXPECT_EQ(ByePosition(32, 1), 1);
    EXPECT_EQ(ByePosition(32, 32), 2);
    EXPECT_EQ(ByePosition(32, 3), 9);
    // 48 has no order: ByePosition then answers 1 for any place, and ByeNumber answers 0, as it
    // does for a line beyond the draw.
    EXPECT_EQ(ByePosition(48, 5), 1);

    EXPECT_EQ(ByeNumber(32, 2), 1);
    EXPECT_EQ(ByeNumber(32, 31), 2);
    EXPECT_EQ(ByeNumber(32, 1), 32);
    EXPECT_EQ(ByeNumber(48, 2), 0);
    EXPECT_EQ(ByeNumber(32, 33), 0);

    // The second half mirrors the first: 1, 8, 6, 3 is followed by the partners of 3, 6, 8 and 1,
    // which are 4, 5, 7 and 2.
    EXPECT_EQ(WholeOrder(8), (std::vector<int>{1, 8, 6, 3, 4, 5, 7, 2}));
    EXPECT_EQ(WholeOrder(16), (std::vector<int>{1, 16, 5, 12, 7, 10, 14, 3, 4, 13, 9, 8, 11, 6, 15, 2}));
}

TEST(ByesTest, PositionOutsideTheOrderRaisesTheListIndexError)
{
    for (int size : ByeOrderSizes) {
        SCOPED_TRACE(size);
        EXPECT_THROW(ByePosition(size, 0), EListError);
        EXPECT_THROW(ByePosition(size, size + 1), EListError);
    }
    // A size without an order never fails.
    EXPECT_EQ(ByePosition(48, 0), 1);
}

TEST(ByesTest, EveryOrderIsAPermutationOfPartneredLines)
{
    for (int size : ByeOrderSizes) {
        SCOPED_TRACE(size);
        const std::vector<int> order = WholeOrder(size);
        EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), size_t(size));
        EXPECT_EQ(*std::min_element(order.begin(), order.end()), 1);
        EXPECT_EQ(*std::max_element(order.begin(), order.end()), size);
        // The k-th entry from the end is the opponent line of the k-th entry, so the first bye
        // falls to seed 1, the second to seed 2.
        for (int k = 1; k <= size / 2; ++k)
            EXPECT_EQ(order[size_t(size - k)], PartnerLine(order[size_t(k - 1)])) << "entry " << k;
        // Seeds 1 and 2 take the two ends; each line's bye number matches its place.
        EXPECT_EQ(order[0], 1);
        EXPECT_EQ(order[1], size);
        for (int k = 1; k <= size; ++k)
            EXPECT_EQ(ByeNumber(size, order[size_t(k - 1)]), size + 1 - k);
    }
}

TEST(ByesTest, ResetKeepsTheOrders)
{
    InitByePositions(0);
    EXPECT_EQ(ByePosition(512, 3), 384);
    EXPECT_EQ(ByePosition(256, 128), 3);
    EXPECT_EQ(ByePosition(256, 129), 4);
}

TEST(ByesTest, GroupQualifierLinesOfTheExamples)
{
    const std::vector<std::pair<int, std::vector<int>>> cases = {
        {1, {1, 2}},
        {2, {1, 4, 2, 3}},
        {3, {1, 8, 6, 3, 4, 5}},
        {4, {1, 8, 6, 3, 7, 2, 4, 5}},
        {5, {1, 16, 5, 12, 7, 10, 3, 14, 4, 13}},
        {8, {1, 16, 5, 12, 7, 10, 14, 3, 15, 2, 6, 11, 8, 9, 4, 13}},
    };
    for (const auto& [groups, lines] : cases)
        EXPECT_EQ(GroupQualifierLines(groups), lines) << groups << " groups";
    // Group counts outside 1 to 128 give an empty list, not an error.
    EXPECT_TRUE(GroupQualifierLines(0).empty());
    EXPECT_TRUE(GroupQualifierLines(129).empty());
}

TEST(ByesTest, RunnersUpNeverShareAHalfWithTheirWinners)
{
    for (int groups = 2; groups <= 128; ++groups) {
        SCOPED_TRACE(groups);
        // Finds the smallest power of two that holds two qualifiers per group: 5 groups need 10
        // lines and get 16.
        int lineCount = 2;
        while (lineCount < 2 * groups)
            lineCount *= 2;
        const std::vector<int> lines = GroupQualifierLines(groups);
        ASSERT_EQ(lines.size(), size_t(2 * groups));
        EXPECT_EQ(std::set<int>(lines.begin(), lines.end()).size(), lines.size());
        for (int line : lines) {
            EXPECT_GE(line, 1);
            EXPECT_LE(line, lineCount);
        }
        for (int g = 0; g < groups; ++g) {
            const int winner = lines[size_t(g)];
            const int runnerUp = lines[size_t(2 * groups - 1 - g)];
            EXPECT_NE(winner <= lineCount / 2, runnerUp <= lineCount / 2) << "group " << g + 1;
        }
    }
}
