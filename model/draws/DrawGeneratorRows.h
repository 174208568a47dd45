#pragma once
// Internal to the draw generator: skeletons are first built as plain rows, so that makers can be combined
// (double elimination reuses the feed-in consolation) before anything reaches DBMatches.
#include <algorithm>
#include <utility>
#include <vector>

class TDBMatches;

namespace drawgen {

struct TRow {
    int Planning;
    int Source1;
    int Source2;
    int WinnerTo;
    int LoserTo;
};
using TRows = std::vector<TRow>;

constexpr int KConsolation = 100000;

// The floating-point error of rounding the logarithm of a size below 1.
[[noreturn]] void RaiseInvalidOp();
// Round(log2(n)) and Ceil(log2(n)) for n >= 1, computed exactly on integers; raise for n < 1.
int RoundLog2(long long n);
int CeilLog2(long long n);

// Plain knock-out tree of aSize lines (levels 1 to RoundLog2(aSize) + 1) with offset added to the planning
// number and to every link that is not 0.
void AddTree(TRows& rows, int aSize, int Offset);
// Knock-out tree with a qualifying end, play-off places and an offset.
void AddProgressive(TRows& rows, int aSize, int EndSize, int PlayOffSize, int Offset);
// The full feed-in consolation of a draw of N lines.
void AddFullFeedIn(TRows& rows, int N, int LastFeedInRound);

// WinnerTo of row p on level L > 1 of a block: a level below a feed level (odd rows matches, even rows
// places) feeds the odd row of its pair, any other level feeds row (p + 1) div 2 of the level above.
inline int WinnerAbove(int Block, int L, int p, bool aboveIsFeed)
{
    if (L <= 1)
        return 0;
    return Block + (L - 1) * 1000 + (aboveIsFeed ? 2 * ((p + 1) / 2) - 1 : (p + 1) / 2);
}

// Positions beyond the 2^(L-1) of knock-out level L hold the play-offs for places of a progressive tree.
inline bool IsPlaceRow(int level, int position)
{
    return level >= 1 && position > (1LL << std::min(level - 1, 62));
}

// The levels of an AMT skeleton of aSize lines from the final down, as (rows, entry places between the
// matches); the last one holds the draw lines. Raises for aSize < 1.
std::vector<std::pair<int, bool>> AMTLevels(int aSize);

void AppendRows(TDBMatches& matches, const TRows& rows);

} // namespace drawgen
