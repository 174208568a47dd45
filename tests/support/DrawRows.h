#pragma once
// Draws of real rows for the tests and benchmarks: a skeleton's rows become the draw's matches, linked by
// source, winner and loser rows as the database layer links them after loading. Free of GoogleTest.
#include "model/OrvaneTournament.h"
#include "tests/support/DrawSkeleton.h"

#include <unordered_map>

inline TDraw* MakeDrawOfRows(TTournament* t, int drawType, int drawSize, const SkRows& rows, int consolation = ctNone)
{
    TDraw* draw = t->Draws->Add();
    draw->FDrawLoading = true;  // filling the rows is no change of the draw
    draw->FID = t->Draws->Count();
    draw->FDrawType = TDrawType(drawType);
    draw->FDrawSize = drawSize;
    draw->FConsolation = consolation;
    std::unordered_map<int, TMatch*> byPlanning;
    for (const SkRow& r : rows) {
        TMatch* m = t->Matches->Add();
        m->FPlanning = r.Planning;
        m->SetDraw(draw);
        byPlanning.emplace(r.Planning, m);
    }
    const auto row = [&](int planning) -> TMatch* {
        const auto it = byPlanning.find(planning);
        return it == byPlanning.end() ? nullptr : it->second;
    };
    for (const SkRow& r : rows) {
        TMatch* m = row(r.Planning);
        m->FSource1 = row(r.Source1);
        m->FSource2 = row(r.Source2);
        m->FWinnerTo = row(r.WinnerTo);
        m->FLoserTo = row(r.LoserTo);
    }
    draw->FDrawLoading = false;
    return draw;
}

// A round robin of the size whose columns repeat columnsPerSize times.
inline TDraw* MakeRoundRobinOfRows(TTournament* t, int drawType, int size, int columnsPerSize)
{
    return MakeDrawOfRows(t, drawType, size,
                          Generate([&](TDrawGenerator& g) { g.MakeRoundRobin(size, columnsPerSize); }));
}

// An eight-line knock-out draw: lines 4001..4008, first round 3001..3004, semi-finals 2001, 2002 and the
// final 1001.
inline TDraw* MakeEliminationDraw8(TTournament* t)
{
    return MakeDrawOfRows(t, dtElimination, 8,
                          {{4001, 0, 0, 3001, 0}, {4002, 0, 0, 3001, 0}, {4003, 0, 0, 3002, 0}, {4004, 0, 0, 3002, 0},
                           {4005, 0, 0, 3003, 0}, {4006, 0, 0, 3003, 0}, {4007, 0, 0, 3004, 0}, {4008, 0, 0, 3004, 0},
                           {3001, 4001, 4002, 2001, 0}, {3002, 4003, 4004, 2001, 0}, {3003, 4005, 4006, 2002, 0},
                           {3004, 4007, 4008, 2002, 0}, {2001, 3001, 3002, 1001, 0}, {2002, 3003, 3004, 1001, 0},
                           {1001, 2001, 2002, 0, 0}});
}

inline TMatch* RowOfDraw(const TDraw* draw, int planning)
{
    for (TMatch* m : *draw->FMatches)
        if (m->FPlanning == planning)
            return m;
    return nullptr;
}
