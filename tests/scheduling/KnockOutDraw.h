#pragma once
// An eight-line knock-out draw with players for the planners' tests.
#include "model/OrvaneTournament.h"
#include "tests/support/DrawRows.h"

#include <set>

// The draw on a new main-draw stage of the event: rounds numbered from the first (1) to the final (3) and
// named after their number, and on every line but the empty ones a new player's entry.
inline TDraw* EightLineDrawOfEvent(TTournament* t, TEvent* event, const std::set<int>& emptyLines = {})
{
    TDraw* draw = MakeEliminationDraw8(t);
    TStage* stage = t->Stages->Add();
    stage->SetEvent(event);
    stage->FStageType = stMainDraw;
    draw->SetEvent(event);
    draw->SetStage(stage);
    for (TMatch* m : *draw->FMatches) {
        m->FRoundNr = 4 - m->FPlanning / 1000;
        m->FRoundName = QStringLiteral("Round %1").arg(m->FRoundNr);
        if (m->FPlanning < 4000 || emptyLines.count(m->FPlanning))
            continue;
        TPlayer* player = t->Players->Add();
        player->FName = event->FName + QString::number(m->FPlanning);
        TEntry* entry = t->Entries->Add();
        entry->SetEvent(event);
        entry->SetPlayer1(player);
        m->SetEntry(entry);
    }
    return draw;
}
