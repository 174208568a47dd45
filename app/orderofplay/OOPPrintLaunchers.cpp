/*
 * Ties the order-of-play print dialog, the layout page of its properties and the court schedule to
 * the names and the command that open them. Each lambda runs later, at the launch: it builds its
 * dialog on the stack, hands over what it shows and blocks in exec until the user closes it. The
 * global tournament is therefore looked up at each use, not at registration.
 */
#include "app/orderofplay/OOPPrintLaunchers.h"

#include "app/commands/CommandHost.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/matches/courtschedule/CourtScheduleDialog.h"
#include "reports/matches/oopprint/PrintOOP.h"
#include "scheduling/ui/OOPProperties.h"
#include "views/oop/OOPLaunchers.h"

namespace {

// The page of the order of play's properties that holds the print layout.
constexpr int LayoutPage = 1;

} // namespace

void AttachOOPPrintCommands()
{
    Launchers().Register<TPrintOrderOfPlayLauncher>(PrintOrderOfPlayLauncherName(),
                                                    [](QWidget* parent, TOrderOfPlay* oop) {
                                                        if (!::Tournament)
                                                            return;
                                                        // The grid is a picture: the preview offers no data exports
                                                        // while the dialog is open.
                                                        TNoDataExports noExports;
                                                        // Declared after noExports, so it is destroyed first
                                                        // and the exports stay off for the dialog's whole
                                                        // life.
                                                        TfrmPrintOOP dialog(OwnerOr(parent), MainSmallImages());
                                                        dialog.SelectOOP(oop);
                                                        dialog.exec();
                                                    });
    Launchers().Register<TOOPLayoutPropertiesLauncher>(OOPLayoutPropertiesLauncherName(),
                                                       [](QWidget* parent, TOrderOfPlay* oop) {
                                                           // A null order of play gives the same answer as a
                                                           // cancelled dialog.
                                                           if (!oop)
                                                               return false;
                                                           TfrmOOPProperties dialog(OwnerOr(parent), MainSmallImages());
                                                           dialog.SetOOP(oop);
                                                           dialog.SetPage(LayoutPage);
                                                           return dialog.exec() == QDialog::Accepted;
                                                       });

    TActionManager* actions = MainActionManager();
    // The two launchers above need no action manager, so they are registered before this exit;
    // only the menu command is left out.
    if (!actions)
        return;
    actions->Attach(QStringLiteral("ReportCourtSchedule"), [] {
        // Tested at each trigger, since the command stays attached while no tournament is active.
        if (!::Tournament || !::Tournament->Active())
            return;
        RunReportCommand({.PrinterTest = true, .NoDataExport = true}, [](THourglass& hourglass) {
            hourglass.Reset();
            TfrmCourtSchedule dialog(MainForm());
            dialog.exec();
        });
    });
}
