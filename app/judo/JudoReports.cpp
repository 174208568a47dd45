/*
 * Registers the launcher that previews or prints judo pool forms, and attaches the two weigh
 * reports to the given window's actions. Each weigh command first tests that a tournament is open
 * and that its window is still there, then runs a modal dialog inside RunReportCommand.
 */
#include "app/judo/JudoReports.h"

#include "app/commands/CommandHost.h"
#include "app/commands/ReportPlayerPicker.h"
#include "app/reports/RoundRobinReports.h"
#include "judo/ui/PrintWeighCards.h"
#include "judo/ui/PrintWeighList.h"
#include "judo/ui/ReportRoundRobinFormJudo.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "reports/framework/ReportCommandSteps.h"

#include <QPointer>

void AttachJudoReports(TCommandHost& window)
{
    // The caller has picked the pools already, and whether they are previewed or printed.
    Launchers().Register<TJudoRoundRobinFormLauncher>(
        JudoRoundRobinFormLauncherName(), [](const TDrawList* draws, bool preview) {
            return preview ? PreviewRoundRobinFormJudo(draws) : PrintRoundRobinFormJudo(draws);
        });

    // The handlers copy this pointer instead of holding the window by reference, so they can test
    // for it each time they run.
    THostPointer main(window);
    // The dialogs preview on whatever printer there is, as the other dialog-led reports do.
    window.ActionManager().Attach(QStringLiteral("ReportWeighList"), [main] {
        if (!ReportTournamentOpen() || !main)
            return;
        RunReportCommand({}, [main](THourglass& hourglass) {
            // Must come before exec, which blocks until the user closes the dialog.
            hourglass.Reset();
            TfrmPrintWeighList dialog(main->DialogOwner(), main->SmallImages());
            dialog.exec();
        });
    });
    window.ActionManager().Attach(QStringLiteral("ReportWeighCards"), [main] {
        if (!ReportTournamentOpen() || !main)
            return;
        RunReportCommand({}, [main](THourglass& hourglass) {
            hourglass.Reset();
            TfrmPrintWeighCards dialog(main->DialogOwner(), main->SmallImages());
            dialog.exec();
        });
    });
}
