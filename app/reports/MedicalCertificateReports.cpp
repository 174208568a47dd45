/*
 * Offers the medical certificate by two routes that share one dialog class. The report command
 * needs an open tournament and runs the dialog for the user; the launcher takes a player and
 * starts the print without running the dialog. When there is no action manager the command is left
 * out, but the launcher is still registered.
 */
#include "app/reports/MedicalCertificateReports.h"

#include "app/commands/ReportPlayerPicker.h"
#include "federation/ui/PrintMedical.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "players/properties/MedicalCertificateLauncher.h"
#include "reports/framework/ReportCommandSteps.h"

void AttachMedicalCertificateReports()
{
    // The form is handed out on paper: the preview prints it, so the command asks for no printer first.
    if (TActionManager* actions = MainActionManager())
        actions->Attach(QStringLiteral("ReportMedical"), [] {
            if (!ReportTournamentOpen())
                return;
            RunReportCommand({}, [](THourglass& hourglass) {
                hourglass.Reset();
                TfrmPrintMedical dialog(MainForm());
                dialog.exec();
            });
        });
    Launchers().Register<TMedicalCertificateLauncher>(MedicalCertificateName(), [](QWidget* parent, TPlayer* player) {
        RunReportCommand({}, [parent, player](THourglass& hourglass) {
            hourglass.Reset();
            TfrmPrintMedical dialog(parent);
            // Set before DoPrintMedical, as there is no exec in which the user could choose one.
            dialog.Player = player;
            dialog.DoPrintMedical();
        });
    });
}
