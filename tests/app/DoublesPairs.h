#pragma once
// Doubles pairs entered into a stage of a test file, each partner a new player named by the test.
#include "model/OrvaneTournament.h"

#include <QString>

// Adds `count` pairs to the stage; their players take the surnames from `surnames[next]` on, first name "Pat",
// and `next` moves past them.
inline void AddDoublesPairs(TTournament& tournament, TStage* stage, int count, const char* const* surnames,
                            int& next)
{
    for (int i = 0; i < count; ++i) {
        TEntry* entry = tournament.Entries->Add();
        entry->SetEvent(stage->FEvent);
        for (int partner = 0; partner < 2; ++partner) {
            TPlayer* player = tournament.Players->Add();
            player->FName = QLatin1String(surnames[next++]);
            player->FFirstName = QStringLiteral("Pat");
            player->Save();
            if (partner == 0)
                entry->SetPlayer1(player);
            else
                entry->SetPlayer2(player);
        }
        entry->Save();
        TStageEntry* stageEntry = tournament.StageEntries->Add();
        stageEntry->SetEntry(entry);
        stageEntry->SetStage(stage);
        stageEntry->Save();
    }
}
