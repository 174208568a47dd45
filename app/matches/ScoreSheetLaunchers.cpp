/*
 * Makes score sheets reachable in two ways: a named launcher that prints the sheet of one match,
 * and two main window actions for the sheets dialog and the blank sheet. All three do their work
 * inside RunReportCommand and reset the hourglass before anything is shown. The actions are
 * attached only if the main action manager already exists when registration runs; the launcher is
 * registered either way.
 */
#include "app/matches/ScoreSheetLaunchers.h"

#include "app/commands/CommandHost.h"
#include "model/core/Tournament.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/scoresheets/PrintScoreSheets.h"
#include "reports/scoresheets/ScoreSheetPrinting.h"
#include "views/matches/MatchLaunchers.h"

#include <QPointer>

namespace {

bool TournamentOpen()
{
    return ::Tournament && ::Tournament->Active();
}

} // namespace

void RegisterScoreSheetLaunchers(TCommandHost& window)
{
    Launchers().Register<TScoreSheetLauncher>(ScoreSheetLauncherName(), [](TMatch* match) {
        if (match)
            RunReportCommand({}, [match](THourglass& hourglass) {
                hourglass.Reset();
                PrintScoreSheet(match, true);
            });
    });

    THostPointer main(window);
    TActionManager* actions = MainActionManager();
    if (!actions)
        return;
    // The guarded window pointer is tested when the command runs, so the dialog opens without
    // pictures if the window has gone.
    actions->Attach(QStringLiteral("ReportScoreSheets"), [main] {
        if (!TournamentOpen())
            return;
        RunReportCommand({.PrinterTest = true, .NoDataExport = true}, [main](THourglass& hourglass) {
            hourglass.Reset();
            TfrmPrintScoreSheets dialog(MainForm(), main ? main->SmallImages() : nullptr);
            dialog.exec();
        });
    });
    actions->Attach(QStringLiteral("ReportBlankScoreSheet"), [] {
        if (!TournamentOpen())
            return;
        RunReportCommand({.NoDataExport = true}, [](THourglass& hourglass) {
            hourglass.Reset();
            PreviewBlankScoreSheet();
        });
    });
}
