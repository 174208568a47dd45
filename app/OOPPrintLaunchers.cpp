/*
 * Binds the court schedule command to a modal dialog, opened only while a tournament is active.
 */
#include "app/OOPPrintLaunchers.h"

#include "model/OrvaneTournament.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Forms.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/matches/courtschedule/CourtScheduleDialog.h"

void AttachOOPPrintCommands()
{
    TActionManager* actions = MainActionManager();
    // Without an action manager nothing is attached, so it must exist before this call.
    if (!actions)
        return;
    actions->Attach(QStringLiteral("ReportCourtSchedule"), [] {
        if (!::Tournament || !::Tournament->Active())
            return;
        RunReportCommand({.PrinterTest = true, .NoDataExport = true}, [](THourglass& hourglass) {
            hourglass.Reset();
            // The main window is looked up when the command runs, not when it is attached.
            TfrmCourtSchedule dialog(MainForm());
            dialog.exec();
        });
    });
}
