#pragma once
// What the report commands that start from chosen players share: an open tournament, and the players the
// multi-select picker ("SelectPlayers") gives.
#include "model/OrvaneTournament.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "reports/framework/ReportCommandSteps.h"
#include "views/messages/MessageLaunchers.h"

#include <QPointer>
#include <functional>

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

// What a report command that starts from chosen players does with them; the owner is the window's (null
// once it has gone).
using TPlayerReport = std::function<void(QWidget* owner, TPlayerList& players)>;

// Attaches a report command that runs as every report command does (an open tournament, its steps, the
// hourglass off before the picker shows) and hands the picker's players to `report`; a cancelled picker
// ends the command quietly.
inline void AttachPlayerReport(TActionManager& actions, const QString& name, QWidget* owner,
                               const TReportCommand& steps, TPlayerReport report)
{
    QPointer<QWidget> main(owner);
    actions.Attach(name, [main, steps, report = std::move(report)] {
        if (!ReportTournamentOpen())
            return;
        RunReportCommand(steps, [main, &report](THourglass& hourglass) {
            hourglass.Reset();
            TPlayerList players;
            if (!ChooseReportPlayers(main, players))
                return;
            report(main, players);
        });
    });
}
