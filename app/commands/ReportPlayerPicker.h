#pragma once
// What the report commands that start from chosen players share: an open tournament, and the players the
// multi-select picker ("SelectPlayers") gives.
#include "model/OrvaneTournament.h"
#include "platform/ui/Launchers.h"
#include "views/messages/MessageLaunchers.h"

inline bool ReportTournamentOpen()
{
    return ::Tournament && ::Tournament->Active();
}

// The players the picker chose, in its order; false when it was cancelled or is not there.
inline bool ChooseReportPlayers(QWidget* owner, TPlayerList& players)
{
    const auto* picker = Launchers().Find<TSelectPlayersLauncher>(SelectPlayersName());
    QList<TPlayer*> chosen;
    if (!picker || !(*picker)(owner, chosen))
        return false;
    for (TPlayer* player : chosen)
        players.Add(player);
    return true;
}
