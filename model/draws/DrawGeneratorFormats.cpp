// Draw formats beyond the plain knock-out and the round robin: compass, AMT, matchplay, continuous feed-in,
// double elimination, ranking system 16/5 and Swiss ladder.
#include "model/draws/DrawGenerator.h"
#include "model/draws/DrawGeneratorRows.h"

#include <map>
#include <utility>

using namespace drawgen;

namespace {

// Fixed structures, each row {planning, source 1, source 2, winner to, loser to}.
#include "model/draws/DrawGeneratorTables.inc"

template <size_t N> void AppendTable(TDBMatches& matches, const TRow (&table)[N])
{
    for (const TRow& r : table)
        matches.Add(r.Planning, r.Source1, r.Source2, r.WinnerTo, r.LoserTo);
}

} // namespace

void TDrawGenerator::MakeSwissLadder(int aSize, int NumRounds)
{
    DBMatches.Clear();
    for (int round = 0; round <= NumRounds; ++round)
        for (int line = 1; line <= aSize; ++line)
            DBMatches.Add(line * 1000 + round, 0, 0, 0, 0);
}

void TDrawGenerator::MakeCompassSection(int aSize, int Offset)
{
    if (aSize < 2)
        return;
    TRows rows;
    AddTree(rows, aSize, Offset);
    AppendRows(DBMatches, rows);
}

void TDrawGenerator::LinkCompassSections(int Section1, int Section2, int Size1, int Size2)
{
    // The level of the lines of a tree of the given size.
    auto linesLevel = [](int size) {
        int level = 1;
        while ((1LL << (level - 1)) < size)
            ++level;
        return level;
    };
    const int i = linesLevel(Size1);
    const int j = linesLevel(Size2);
    const int block = (Section1 + i * 1000) / 1000;
    for (TDBMatch* x : DBMatches) {
        if (x->Planning() / 1000 != block)
            continue;
        const int target = Section2 + j * 1000 + (x->Planning() % 1000 + 1) / 2;
        TDBMatch* t = DBMatches.ItemByPlanning(target);
        if (!t)
            continue;
        x->SetLoserTo(target);
        if (x->Planning() % 2 != 0)
            t->SetSource1(x->Planning());
        else
            t->SetSource2(x->Planning());
    }
}

void TDrawGenerator::MakeCompass(int aSize)
{
    DBMatches.Clear();
    const int h = aSize / 2;
    const int q = aSize / 4;
    const int e = aSize / 8;
    const int sizes[8] = {aSize, h, e, e, q, e, q, e};
    if (aSize <= 16) {
        for (int k = 0; k < 8; ++k)
            MakeCompassSection(sizes[k], k * KConsolation);
    } else if (aSize == 32 || aSize == 64) {
        // The larger compass draws play off the places of each section's semi-finalists.
        for (int k = 0; k < 8; ++k) {
            const int playOff = k == 0 || aSize == 32 ? 4 : 0;
            MakeProgressive(sizes[k], 1, playOff, k * KConsolation);
        }
    } else {
        return;
    }
    // Losers move down the compass: east (0) to west (1), north-east (4), south-east (2) and so on.
    LinkCompassSections(0, 1 * KConsolation, aSize, h);
    LinkCompassSections(0, 4 * KConsolation, h, q);
    LinkCompassSections(0, 2 * KConsolation, q, e);
    LinkCompassSections(1 * KConsolation, 6 * KConsolation, h, q);
    LinkCompassSections(1 * KConsolation, 3 * KConsolation, q, e);
    LinkCompassSections(4 * KConsolation, 5 * KConsolation, q, e);
    LinkCompassSections(6 * KConsolation, 7 * KConsolation, q, e);
}

std::vector<std::pair<int, bool>> drawgen::AMTLevels(int aSize)
{
    const int n = RoundLog2(aSize);
    // The levels of 8 and 16 rows come twice, first with an empty place after every match, then plain.
    std::vector<std::pair<int, bool>> levels;
    for (int c = 1; c <= (1 << n); c *= 2) {
        if (c == 8 || c == 16)
            levels.emplace_back(c, true);
        levels.emplace_back(c, false);
    }
    return levels;
}

void TDrawGenerator::MakeAMT(int aSize)
{
    DBMatches.Clear();
    const std::vector<std::pair<int, bool>> levels = AMTLevels(aSize);
    TRows rows;
    for (int L = 1; L <= int(levels.size()); ++L) {
        const auto [c, feed] = levels[size_t(L) - 1];
        for (int p = 1; p <= c; ++p) {
            TRow row{L * 1000 + p, 0, 0, 0, 0};
            if (feed && p % 2 == 1) {
                row.Source1 = (L + 1) * 1000 + p;
                row.Source2 = (L + 1) * 1000 + p + 1;
            } else if (!feed && c != aSize) {
                row.Source1 = (L + 1) * 1000 + 2 * p - 1;
                row.Source2 = (L + 1) * 1000 + 2 * p;
            }
            if (L > 1)
                row.WinnerTo = WinnerAbove(0, L, p, levels[size_t(L) - 2].second);
            rows.push_back(row);
        }
    }
    AppendRows(DBMatches, rows);
}

void TDrawGenerator::MakeMatchplay(int aSize)
{
    DBMatches.Clear();
    const int N = aSize;
    for (int p = 1; p <= N; ++p)
        DBMatches.Add(5000 + p, 0, 0, 4000 + (p + 1) / 2, 104000 + (p + 1) / 2);
    for (int q = 1; q <= N / 2; ++q)
        DBMatches.Add(4000 + q, 5000 + 2 * q - 1, 5000 + 2 * q, 3000 + (q + 1) / 2, 0);
    if (N >= 4)
        for (int r = 1; r <= N / 4; ++r)
            DBMatches.Add(3000 + r, 4000 + 2 * r - 1, 4000 + 2 * r, 0, 0);
    for (int q = 1; q <= N / 2; ++q)
        DBMatches.Add(104000 + q, 5000 + 2 * q - 1, 5000 + 2 * q, 103000 + (q + 1) / 2, 0);
    if (N >= 4)
        for (int r = 1; r <= N / 4; ++r)
            DBMatches.Add(103000 + r, 104000 + 2 * r - 1, 104000 + 2 * r, 0, 0);
}

void TDrawGenerator::MakeContinuous(int aSize)
{
    DBMatches.Clear();
    if (aSize == 16)
        AppendTable(DBMatches, KContinuous16);
    else if (aSize == 32)
        AppendTable(DBMatches, KContinuous32);
}

void TDrawGenerator::MakeRankingSystem16_5(int aSize)
{
    DBMatches.Clear();
    if (aSize == 16)
        AppendTable(DBMatches, KRankingSystem16_5);
}

void TDrawGenerator::MakeDoubleElimination(int aSize)
{
    DBMatches.Clear();
    const int N = aSize;
    if (N != 4 && N != 8 && N != 16 && N != 32 && N != 64)
        return;

    // The losers' bracket takes the losers of the winners' bracket, which lies two levels lower than a
    // plain draw's tree.
    TRows losers;
    AddFullFeedIn(losers, N, 2);
    std::map<std::pair<int, int>, int> takesLoserOf;
    for (TRow& r : losers) {
        if (r.Source1 != 0 && r.Source1 < KConsolation)
            r.Source1 += 2000;
        if (r.Source2 != 0 && r.Source2 < KConsolation)
            r.Source2 += 2000;
        if (r.Source1 < KConsolation && r.Source2 < KConsolation)
            takesLoserOf.emplace(std::make_pair(r.Source1, r.Source2), r.Planning);
    }

    // The deciders: the winners' bracket final (3001), the losers' bracket winner's place (3002, filled
    // from 101001), the final between the two (2001) with its loser's place (2002), and 1001 above them.
    TRows rows = {{1001, 2001, 2002, 0, 0},
                  {2001, 3001, 3002, 1001, 0},
                  {2002, 3001, 3002, 1001, 0},
                  {3001, 4001, 4002, 2001, 2002},
                  {3002, KConsolation + 1001, KConsolation + 1002, 2001, 2002}};

    TRows winners;
    AddTree(winners, N, 2000);
    for (size_t i = 1; i < winners.size(); ++i) {
        TRow r = winners[i];
        const int partner = r.Planning % 2 != 0 ? r.Planning + 1 : r.Planning - 1;
        const auto found = takesLoserOf.find(std::minmax(r.Planning, partner));
        if (found != takesLoserOf.end())
            r.LoserTo = found->second;
        rows.push_back(r);
    }
    rows.insert(rows.end(), losers.begin(), losers.end());
    AppendRows(DBMatches, rows);
}
