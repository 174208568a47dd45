/*
 * Binds four report commands to their work. Attaching only stores a closure under the command's
 * name; when the command runs, the closure checks for an active tournament, passes through
 * RunReportCommand and calls the body, which opens a dialog or previews a report. The bodies reset
 * the hourglass they are handed before a window appears.
 */
#include "app/MainReportStatus.h"

#include "model/OrvaneTournament.h"
#include "platform/ui/ActionManager.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/lists/status/PressResults.h"
#include "reports/lists/status/StatusReports.h"

#include <QPointer>

namespace {

// Attaches a command that, while a tournament is open and after the printer test, runs its body.
void AttachStatusCommand(TActionManager& actions, const char* name, QWidget* owner,
                         std::function<void(QWidget* owner, THourglass& hourglass)> body)
{
    // A weak pointer, because the stored closure may outlive the window: a destroyed owner then
    // arrives as null instead of dangling.
    QPointer<QWidget> main(owner);
    actions.Attach(QString::fromLatin1(name), [main, body] {
        if (!::Tournament || !::Tournament->Active())
            return;
        RunReportCommand({.PrinterTest = true}, [main, &body](THourglass& hourglass) { body(main, hourglass); });
    });
}

template <class Dialog> void OpenModal(QWidget* owner, THourglass& hourglass)
{
    hourglass.Reset();
    Dialog dialog(owner);
    dialog.exec();
}

} // namespace

void AttachReportStatus(TActionManager& actions, QWidget* owner)
{
    AttachStatusCommand(actions, "ReportMatchStatus", owner, OpenModal<TfrmPrintWalkovers>);
    AttachStatusCommand(actions, "ReportEntryStatus", owner, OpenModal<TfrmPrintWithdrawn>);
    AttachStatusCommand(actions, "ReportExportPressResults", owner, OpenModal<TfrmPressResults>);
    AttachStatusCommand(actions, "ReportPress", owner, [](QWidget*, THourglass& hourglass) {
        // Declared before the report, which gets its address: locals are destroyed in reverse
        // order, so the list outlives the report.
        TMatchList matches;
        ::Tournament->MakePressOverview(&matches);
        TqrPressReport report;
        report.Init(&matches);
        hourglass.Reset();
        PreviewReport(report);
    });
}
