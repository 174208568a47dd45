/*
 * Attaches three match list commands and registers one launcher, each opening a modal dialog while
 * a tournament is open. The commands run through the shared report steps with their own options;
 * the launcher bypasses those steps, so the same print dialog can be reached with or without the
 * printer test.
 */
#include "app/reports/MainReportMatchLists.h"

#include "model/OrvaneTournament.h"
#include "platform/ui/ActionManager.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/lists/matches/CheckIn.h"
#include "reports/lists/matches/MatchesPerLocation.h"
#include "reports/lists/matches/PrintMatches.h"
#include "platform/ui/Launchers.h"
#include "views/matches/MatchLaunchers.h"

#include <QPointer>

void AttachReportMatchLists(TActionManager& actions, QWidget* owner)
{
    // Each handler copies this guarded pointer. Should the window be destroyed first, it reads
    // null and the dialog opens without a parent.
    QPointer<QWidget> main(owner);
    actions.Attach(QStringLiteral("ReportMatchesPerLocation"), [main] {
        if (!::Tournament || !::Tournament->Active())
            return;
        // Empty braces leave the options at their defaults, with no printer test asked for here.
        RunReportCommand({}, [main](THourglass& hourglass) {
            hourglass.Reset();
            TfrmMatchesPerLocation dialog(main);
            dialog.exec();
        });
    });
    actions.Attach(QStringLiteral("ReportCheckin"), [main] {
        if (!::Tournament || !::Tournament->Active())
            return;
        // The dialog runs inside this call, so the options hold until it closes.
        RunReportCommand({.PrinterTest = true, .NoDataExport = true}, [main](THourglass& hourglass) {
            hourglass.Reset();
            TfrmCheckIn dialog(main);
            dialog.exec();
        });
    });
    // "Print Matches..." of the matches view opens the dialog without the printer test; "Matches..." of the
    // report menu tests the printer first.
    Launchers().Register<TPrintMatchesLauncher>(PrintMatchesLauncherName(), [main] {
        // The launcher tests the tournament itself, as its caller may not have done so.
        if (!::Tournament || !::Tournament->Active())
            return;
        TfrmPrintMatches dialog(main);
        dialog.exec();
    });
    actions.Attach(QStringLiteral("ReportMatches"), [main] {
        if (!::Tournament || !::Tournament->Active())
            return;
        RunReportCommand({.PrinterTest = true}, [main](THourglass& hourglass) {
            hourglass.Reset();
            TfrmPrintMatches dialog(main);
            dialog.exec();
        });
    });
}
