/*
 * Opens the entry list and final positions dialogs, from the report menu or through a launcher.
 * The menu commands go through the shared report steps with the printer test, while the launcher
 * opens its dialog directly. All three do nothing without an open tournament.
 */
#include "app/reports/MainReportEntries.h"

#include "model/OrvaneTournament.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/lists/entries/FinalPositions.h"
#include "reports/lists/entries/PrintEntries.h"
#include "views/roster/RosterLaunchers.h"

#include <QPointer>

namespace {

bool EntriesTournamentOpen()
{
    return ::Tournament && ::Tournament->Active();
}

} // namespace

void AttachReportEntries(TActionManager& actions, QWidget* owner)
{
    // The handlers keep a QPointer, which turns null when the window is destroyed; a raw pointer
    // would dangle.
    QPointer<QWidget> main(owner);
    actions.Attach(QStringLiteral("ReportEntries"), [main] {
        if (!EntriesTournamentOpen())
            return;
        RunReportCommand({.PrinterTest = true}, [main](THourglass& hourglass) {
            hourglass.Reset();
            TfrmPrintEntries dialog(main);
            dialog.exec();
        });
    });
    actions.Attach(QStringLiteral("ReportFinalPositions"), [main] {
        if (!EntriesTournamentOpen())
            return;
        RunReportCommand({.PrinterTest = true}, [main](THourglass& hourglass) {
            hourglass.Reset();
            TfrmPrintFinalPositions dialog(main);
            dialog.exec();
        });
    });
    // The roster's print command: the dialog with the roster's event selected. The owner is the main window
    // open at the time, as the registry outlives any one window.
    Launchers().Register<TPrintEntriesLauncher>(PrintEntriesLauncherName(), [](QWidget* parent, TEvent* event) {
        // False covers both no open tournament and a cancelled dialog, so the caller can't tell
        // them apart.
        if (!EntriesTournamentOpen())
            return false;
        TfrmPrintEntries dialog(parent ? parent : MainForm());
        // With a null event the dialog keeps its own initial selection.
        if (event)
            dialog.SetEvent(event);
        return dialog.exec() == QDialog::Accepted;
    });
}
