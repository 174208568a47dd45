#pragma once
// A row of a draw as the draw tree links it: placed in its draw, with its entry, fed by the winners of
// its two source rows.
#include "model/OrvaneTournament.h"

inline TMatch* AddLinkedRow(TTournament& t, TDraw* draw, int planning, TEntry* entry, TMatch* source1,
                            TMatch* source2)
{
    TMatch* m = t.Matches->Add();
    m->FPlanning = planning;
    m->SetDraw(draw);
    m->FEntry = entry;
    m->FSource1 = source1;
    m->FSource2 = source2;
    for (TMatch* s : {source1, source2})
        if (s)
            s->FWinnerTo = m;
    return m;
}
