// The label commands choose the players with the player picker and open their label dialog, which
// previews the labels on the sheet chosen there.
#include "app/reports/LabelReports.h"
#include "app/commands/ReportPlayerPicker.h"

#include "model/OrvaneTournament.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/lists/labels/LabelDialogs.h"
#include "reports/lists/labels/LabelTexts.h"
#include "views/messages/MessageLaunchers.h"

#include <QPointer>
#include <QWidget>

void AttachLabelReports(TActionManager& actions, QWidget* owner)
{
    QPointer<QWidget> main(owner);
    actions.Attach(QStringLiteral("ReportAddressLabels"), [main] {
        if (!ReportTournamentOpen())
            return;
        RunReportCommand({.PrinterTest = true}, [main](THourglass& hourglass) {
            hourglass.Reset();
            TfrmAdresLabels dialog(main);
            if (!ChooseReportPlayers(main, dialog.PlayerList))
                return;
            dialog.exec();
        });
    });
    AttachPlayerReport(actions, QStringLiteral("ReportFirstMatchLabels"), owner, {.PrinterTest = true},
                       [](QWidget* parent, TPlayerList& players) {
                           {
                               THourglass busy;
                               // The told marks of a Yes stay even when the dialog is then cancelled.
                               PrepareFirstMatchLabels(*::Tournament, players);
                           }
                           TfrmEersteTijdLabels dialog(parent);
                           dialog.exec();
                       });
    actions.Attach(QStringLiteral("ReportPaymentLabels"), [main] {
        if (!ReportTournamentOpen())
            return;
        RunReportCommand({.PrinterTest = true}, [main](THourglass& hourglass) {
            hourglass.Reset();
            CheckEntryFees(*::Tournament);
            TfrmKwitantieLabels dialog(main);
            if (!ChooseReportPlayers(main, dialog.MasterPlayerList))
                return;
            dialog.exec();
        });
    });
}
