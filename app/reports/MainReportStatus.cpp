/*
 * Attaches the status reports through one helper, which checks for an open tournament, runs the
 * report steps and calls the command's body. Some bodies open a modal dialog; the others gather
 * records into a local list, initialise a report with it and preview that. In those the list is
 * declared before the report, so it outlives the report that was given its address.
 */
#include "app/reports/MainReportStatus.h"

#include "model/OrvaneTournament.h"
#include "platform/ui/ActionManager.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/lists/status/PressResults.h"
#include "reports/lists/status/ReportCodeViolation.h"
#include "reports/lists/status/ReportCodeViolationList.h"
#include "reports/lists/status/ReportOfficialStatistics.h"
#include "reports/lists/status/StatusReports.h"

#include <QPointer>

namespace {

// Attaches a command that, while a tournament is open and after the printer test, runs its body.
void AttachStatusCommand(TActionManager& actions, const char* name, QWidget* owner,
                         std::function<void(QWidget* owner, THourglass& hourglass)> body, bool printerTest = true)
{
    // Guards against a window destroyed before the command runs; the body then gets a null owner.
    QPointer<QWidget> main(owner);
    // The body is copied into the handler, as the parameter is gone once this function returns.
    // The inner lambda can then refer to that copy.
    actions.Attach(QString::fromLatin1(name), [main, body, printerTest] {
        if (!::Tournament || !::Tournament->Active())
            return;
        RunReportCommand({.PrinterTest = printerTest},
                         [main, &body](THourglass& hourglass) { body(main, hourglass); });
    });
}

// Each dialog type gives a function with the signature of a command body, so it can be passed by
// name below. The dialog type needs a constructor taking the owner.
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
        // Gathering happens before the hourglass is reset, so the reset comes only when the
        // preview is ready to open.
        TMatchList matches;
        ::Tournament->MakePressOverview(&matches);
        TqrPressReport report;
        report.Init(&matches);
        hourglass.Reset();
        PreviewReport(report);
    });
    AttachStatusCommand(
        actions, "ReportCodeViolations", owner,
        [](QWidget*, THourglass& hourglass) {
            TCodeViolationList violations;
            // The violations are added to a local list so that sorting it leaves the order of the
            // tournament's own list alone.
            for (TCodeViolation* violation : *::Tournament->CodeViolations)
                violations.Add(violation);
            // Sorted before Init, so the report is given the list in its final order.
            violations.Sort();
            TqrCodeViolation report;
            report.Init(&violations);
            hourglass.Reset();
            PreviewReport(report);
        },
        false);
    AttachStatusCommand(
        actions, "ReportCodeviolationsList", owner,
        [](QWidget*, THourglass& hourglass) {
            TCodeViolationList violations;
            // This list is previewed in the order the gathering leaves it; no sort follows here.
            GatherPlayerOffences(*::Tournament, violations);
            TqrCodeViolationList report;
            report.Init(&violations);
            hourglass.Reset();
            PreviewReport(report);
        },
        false);
    AttachStatusCommand(actions, "ReportOfficialStats", owner, [](QWidget*, THourglass& hourglass) {
        TOfficialList officials;
        for (TOfficial* official : *::Tournament->Officials)
            officials.Add(official);
        // As with the violations, only the local list is reordered.
        officials.SortName();
        TqrOfficialStatistics report;
        report.Init(&officials);
        hourglass.Reset();
        PreviewReport(report);
    });
}
