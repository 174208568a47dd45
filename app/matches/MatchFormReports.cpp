/*
 * Opens the two match form dialogs through named launchers; the menu actions go through the same
 * launchers, so both routes share the tournament check and the report steps.
 */
#include "app/matches/MatchFormReports.h"

#include "model/OrvaneTournament.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/matches/forms/MatchForm.h"
#include "reports/matches/forms/MatchResultsForm.h"

namespace {

// Dialog needs a constructor that takes the main form, and an exec method. It is created inside
// the lambda, so it exists only if RunReportCommand gets that far.
template <class Dialog> void RunFormDialog()
{
    if (!::Tournament || !::Tournament->Active())
        return;
    RunReportCommand({.PrinterTest = true, .NoDataExport = true}, [](THourglass& hourglass) {
        hourglass.Reset();
        Dialog dialog(MainForm());
        dialog.exec();
    });
}

} // namespace

void AttachMatchFormReports()
{
    Launchers().Register<void()>(QStringLiteral("Match Results Form"), [] { RunFormDialog<TfrmMatchResultsForm>(); });
    Launchers().Register<void()>(QStringLiteral("Match Form"), [] { RunFormDialog<TfrmMatchForm>(); });
    TActionManager* actions = MainActionManager();
    if (!actions)
        return;
    actions->Attach(QStringLiteral("ReportMatchResultsForm"),
                    [] { Launch<void()>(QStringLiteral("Match Results Form")); });
    actions->Attach(QStringLiteral("ReportMatchForm"), [] { Launch<void()>(QStringLiteral("Match Form")); });
}
