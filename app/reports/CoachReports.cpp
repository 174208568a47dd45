// The mail-merge workbooks start from the player picker; the coach list opens its own dialog. None of them
// needs a printer first: the workbooks go to a file and the coach dialog previews on whatever is there.
#include "app/reports/CoachReports.h"
#include "app/commands/ReportPlayerPicker.h"

#include "model/OrvaneTournament.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/lists/coaches/PrintCoachList.h"
#include "reports/lists/mailmerge/MailMergeWorkbooks.h"
#include "views/messages/MessageLaunchers.h"

#include <QPointer>
#include <QWidget>

void AttachCoachAndMailMergeReports(TActionManager& actions, QWidget* owner)
{
    QPointer<QWidget> main(owner);
    AttachPlayerReport(actions, QStringLiteral("ReportFirstMatchExport"), owner, {},
                       [](QWidget* parent, TPlayerList& players) {
                           ExportFirstMatchWorkbook(parent, *::Tournament, players);
                       });
    AttachPlayerReport(actions, QStringLiteral("ReportAllPlayerMatchesExport"), owner, {},
                       [](QWidget* parent, TPlayerList& players) {
                           ExportPlayerMatchesWorkbook(parent, *::Tournament, players);
                       });
    actions.Attach(QStringLiteral("actReportCoachList"), [main] {
        if (!ReportTournamentOpen())
            return;
        RunReportCommand({}, [main](THourglass& hourglass) {
            hourglass.Reset();
            TfrmPrintCoachList dialog(main);
            dialog.exec();
        });
    });
}
