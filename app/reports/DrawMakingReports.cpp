/*
 * Attaches two report commands that follow the same path: leave quietly without an open
 * tournament, go through the shared report steps with the printer test, then run a modal dialog
 * over the main form. The main form is looked up at each run, so no window is held between runs.
 */
#include "app/reports/DrawMakingReports.h"

#include "draws/ui/LeagueScheduleDialog.h"
#include "draws/ui/PlayerCheckDialog.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Forms.h"
#include "reports/framework/ReportCommandSteps.h"

namespace {

// The pointer is tested before Active, so this also answers false when there is no tournament
// object.
bool TournamentOpen()
{
    return ::Tournament && ::Tournament->Active();
}

} // namespace

void AttachDrawMakingReports()
{
    TActionManager* actions = MainActionManager();
    // Without an action manager there is nothing to attach to.
    if (!actions)
        return;
    // Both print, so both stop at once on a machine without a printer.
    actions->Attach(QStringLiteral("ReportCheckPlayers"), [] {
        if (!TournamentOpen())
            return;
        RunReportCommand({.PrinterTest = true}, [](THourglass& hourglass) {
            hourglass.Reset();
            TfrmPlayerCheck dialog(MainForm());
            dialog.exec();
        });
    });
    actions->Attach(QStringLiteral("ReportLeagueSchedule"), [] {
        if (!TournamentOpen())
            return;
        RunReportCommand({.PrinterTest = true}, [](THourglass& hourglass) {
            hourglass.Reset();
            TfrmLeagueSchedule dialog(MainForm());
            dialog.exec();
        });
    });
}
