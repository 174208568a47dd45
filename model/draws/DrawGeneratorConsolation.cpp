// Consolation structures of a knock-out draw: rows at 100000 + level x 1000 + position whose lowest rows
// (and the places of feed-in levels) name the two main rows whose meeting's loser they take.
#include "model/draws/DrawGenerator.h"
#include "model/draws/DrawGeneratorRows.h"

#include <algorithm>

namespace drawgen {

namespace {

int Cons(int L, int p)
{
    return KConsolation + L * 1000 + p;
}
int Main(int l, int q)
{
    return l * 1000 + q;
}

// One level of a consolation, from its final down.
struct TConsLevel {
    int Count;
    // Odd rows are matches of the two rows below; even row p takes the loser of main meeting
    // (Order[p - 1] + 1) div 2 on main level MainLevel.
    bool Feed;
    int MainLevel;
    std::vector<int> Order;
};

TConsLevel Plain(int c)
{
    return {c, false, 0, {}};
}

// Rows of the levels in order; the last level takes the first-round losers from the main lines on level Rm.
void AddLevels(TRows& rows, const std::vector<TConsLevel>& levels, int Rm)
{
    const int n = int(levels.size());
    for (int L = 1; L <= n; ++L) {
        const TConsLevel& level = levels[size_t(L) - 1];
        for (int p = 1; p <= level.Count; ++p) {
            TRow row{Cons(L, p), 0, 0, 0, 0};
            if (level.Feed && p % 2 == 1) {
                row.Source1 = Cons(L + 1, p);
                row.Source2 = Cons(L + 1, p + 1);
            } else if (level.Feed) {
                const int q = (level.Order[size_t(p) - 1] + 1) / 2;
                row.Source1 = Main(level.MainLevel + 1, 2 * q - 1);
                row.Source2 = Main(level.MainLevel + 1, 2 * q);
            } else if (L == n) {
                row.Source1 = Main(Rm, 2 * p - 1);
                row.Source2 = Main(Rm, 2 * p);
            } else {
                row.Source1 = Cons(L + 1, 2 * p - 1);
                row.Source2 = Cons(L + 1, 2 * p);
            }
            if (L > 1)
                row.WinnerTo = WinnerAbove(KConsolation, L, p, levels[size_t(L) - 2].Feed);
            rows.push_back(row);
        }
    }
}

std::vector<int> Natural(int c)
{
    std::vector<int> order(size_t(c), 0);
    for (int i = 0; i < c; ++i)
        order[size_t(i)] = i + 1;
    return order;
}

// Reverses every run of c / parts entries; runs of no entries change nothing.
void ReverseBlocks(std::vector<int>& order, int parts)
{
    const size_t block = order.size() / size_t(parts);
    if (block == 0)
        return;
    for (size_t start = 0; start + block <= order.size(); start += block)
        std::reverse(order.begin() + long(start), order.begin() + long(start + block));
}

bool OneOf(int t, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), t) != values.end();
}

// The order in which the losers of a main round enter a full feed-in consolation: alternating the halves
// and quarters keeps players who met early from meeting again at once.
std::vector<int> FeedInOrder(int N, int c)
{
    const int t = RoundLog2(N / c);
    std::vector<int> order = Natural(c);
    if (OneOf(t, {1, 3, 5, 7, 9, 11}))
        ReverseBlocks(order, 1);
    if (OneOf(t, {2, 3, 4, 6, 8, 10}))
        ReverseBlocks(order, 2);
    if (OneOf(t, {5, 7, 9, 11}))
        ReverseBlocks(order, 4);
    if (OneOf(t, {4, 6, 8, 10}))
        ReverseBlocks(order, 8);
    if (OneOf(t, {5, 7, 9, 11}))
        ReverseBlocks(order, 16);
    if (OneOf(t, {6, 8, 10}))
        ReverseBlocks(order, 32);
    if (OneOf(t, {7, 9, 11}))
        ReverseBlocks(order, 64);
    return order;
}

std::vector<int> RepechageOrder(int N, int c)
{
    const int t = RoundLog2(N / c);
    std::vector<int> order = Natural(c);
    int parts = 0;
    switch (N) {
    case 8:
        parts = t == 1 ? 1 : 0;
        break;
    case 16:
        parts = t == 1 ? 2 : t == 2 ? 1 : 0;
        break;
    case 32:
        parts = t == 1 ? 2 : t == 3 ? 1 : 0;
        break;
    case 64:
        parts = t == 1 ? 2 : t == 2 ? 4 : t == 4 ? 1 : 0;
        break;
    default:
        break;
    }
    if (parts > 0)
        ReverseBlocks(order, parts);
    return order;
}

} // namespace

void AddFullFeedIn(TRows& rows, int N, int LastFeedInRound)
{
    const int h = N / 2;
    const int Rm = RoundLog2(N) + 1;
    const int LFh = LastFeedInRound / 2;
    // Both the consolation's first round and the last round that feeds in must hold at least one meeting.
    if (h < 1 || LFh < 1)
        RaiseInvalidOp();
    std::vector<TConsLevel> levels;
    for (int c = 1; c <= h; c *= 2) {
        if (c > LFh)
            levels.push_back({c, true, RoundLog2(c), FeedInOrder(N, c)});
        levels.push_back(Plain(c));
    }
    AddLevels(rows, levels, Rm);
}

} // namespace drawgen

using namespace drawgen;

void TDrawGenerator::MakeConsolationFirstRound(int aSize)
{
    DBMatches.Clear();
    const int h = aSize / 2;
    const int Rm = RoundLog2(aSize) + 1;
    TRows rows;
    AddTree(rows, h, KConsolation);
    // The tree's lines take the losers of the main draw's first-round meetings.
    const int lowest = KConsolation / 1000 + RoundLog2(h) + 1;
    for (TRow& row : rows) {
        if (row.Planning / 1000 != lowest)
            continue;
        const int p = row.Planning % 1000;
        row.Source1 = Main(Rm, 2 * p - 1);
        row.Source2 = Main(Rm, 2 * p);
    }
    AppendRows(DBMatches, rows);
}

void TDrawGenerator::MakeConsolationFirstMatch(int aSize)
{
    DBMatches.Clear();
    const int h = aSize / 2;
    const int F = RoundLog2(h) + 1;
    const int Rm = RoundLog2(aSize) + 1;
    std::vector<TConsLevel> levels;
    for (int L = 1; L < F; ++L)
        levels.push_back(Plain(1 << (L - 1)));
    // Second-round losers whose first match that was take the even places of level F.
    levels.push_back({h, true, Rm - 2, Natural(h)});
    levels.push_back(Plain(h));
    TRows rows;
    AddLevels(rows, levels, Rm);
    AppendRows(DBMatches, rows);
}

void TDrawGenerator::MakeConsolationFullFeedIn(int aSize, int LastFeedInRound)
{
    DBMatches.Clear();
    TRows rows;
    AddFullFeedIn(rows, aSize, LastFeedInRound);
    AppendRows(DBMatches, rows);
}

void TDrawGenerator::MakeConsolationCustom(int aSize, int aConsolationSize)
{
    DBMatches.Clear();
    const int size = aConsolationSize != 0 ? aConsolationSize : aSize / 2;
    TRows rows;
    AddTree(rows, size, KConsolation);
    AppendRows(DBMatches, rows);
}

void TDrawGenerator::MakeConsolationTriplePlate(int aSize)
{
    DBMatches.Clear();
    TRows rows;
    AddTree(rows, aSize / 2, KConsolation);
    AddTree(rows, aSize / 2, 2 * KConsolation);
    AddTree(rows, aSize / 4, 3 * KConsolation);
    AppendRows(DBMatches, rows);
}

void TDrawGenerator::MakeConsolationRepechage(int aSize)
{
    DBMatches.Clear();
    if (aSize != 8 && aSize != 16 && aSize != 32 && aSize != 64 && aSize != 128)
        return;
    const int n = RoundLog2(aSize);
    auto count = [&](int L) { return L <= 1 ? 2 : L <= 3 ? 4 : 8; };
    for (int L = 1; L <= n; ++L) {
        for (int p = 1; p <= count(L); ++p) {
            int source1 = 0;
            int source2 = 0;
            if (L == 1) {
                source1 = Cons(2, 2 * p - 1);
                source2 = Cons(2, 2 * p);
            } else if (L == 3 && aSize > 8) {
                source1 = Cons(4, 2 * p - 1);
                source2 = Cons(4, 2 * p);
            } else if (L != 3 && L < n && p % 2 == 1) {
                source1 = Cons(L + 1, p);
                source2 = Cons(L + 1, p + 1);
            }
            // Levels 3 and 5 and below feed a level of matches and empty places; levels 2 and 4 a plain one.
            const bool aboveIsFeed = L == 3 || L > 4;
            DBMatches.Add(Cons(L, p), source1, source2, WinnerAbove(KConsolation, L, p, aboveIsFeed), 0);
        }
    }
}

void TDrawGenerator::MakeConsolationFullRepechage(int aSize)
{
    DBMatches.Clear();
    const int h = aSize / 2;
    const int Rm = RoundLog2(aSize) + 1;
    if (h < 1)
        RaiseInvalidOp();
    std::vector<TConsLevel> levels;
    // The two repechage finals; below them a feed-in and a plain level for every main round.
    if (h >= 2)
        levels.push_back(Plain(2));
    for (int c = 4; c <= h; c *= 2) {
        levels.push_back({c, true, RoundLog2(c), RepechageOrder(aSize, c)});
        levels.push_back(Plain(c));
    }
    TRows rows;
    AddLevels(rows, levels, Rm);
    AppendRows(DBMatches, rows);
}

void TDrawGenerator::MakeConsolationPlayOff()
{
    DBMatches.Clear();
    TRows rows;
    AddProgressive(rows, 4, 1, 4, KConsolation);
    AppendRows(DBMatches, rows);
}
