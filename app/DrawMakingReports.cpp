/*
 * Attaches two commands to the main window's action manager, each opening a modal dialog. The
 * handlers look up the main form and the tournament when they run, so neither has to exist when
 * they are attached.
 */
#include "app/DrawMakingReports.h"

#include "draws/ui/LeagueScheduleDialog.h"
#include "draws/ui/PlayerCheckDialog.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Forms.h"

namespace {

bool TournamentOpen()
{
    return ::Tournament && ::Tournament->Active();
}

} // namespace

void AttachDrawMakingReports()
{
    TActionManager* actions = MainActionManager();
    // Without an action manager nothing is attached, so the main window's manager must exist
    // before this call.
    if (!actions)
        return;
    actions->Attach(QStringLiteral("ReportCheckPlayers"), [] {
        if (!TournamentOpen())
            return;
        TfrmPlayerCheck dialog(MainForm());
        dialog.exec();
    });
    actions->Attach(QStringLiteral("ReportLeagueSchedule"), [] {
        if (!TournamentOpen())
            return;
        TfrmLeagueSchedule dialog(MainForm());
        dialog.exec();
    });
}
