// The label commands choose the players with the player picker and open their label dialog, which
// previews the labels on the sheet chosen there.
#include "app/LabelReports.h"

#include "model/OrvaneTournament.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/lists/labels/LabelDialogs.h"
#include "reports/lists/labels/LabelTexts.h"
#include "views/messages/MessageLaunchers.h"

#include <QPointer>
#include <QWidget>

namespace {

bool LabelsTournamentOpen()
{
    return ::Tournament && ::Tournament->Active();
}

// The players the picker chose; false when it was cancelled or is not there.
bool LabelsChoosePlayers(QWidget* owner, TPlayerList& players)
{
    const auto* picker = Launchers().Find<TSelectPlayersLauncher>(SelectPlayersName());
    QList<TPlayer*> chosen;
    if (!picker || !(*picker)(owner, chosen))
        return false;
    for (TPlayer* player : chosen)
        players.Add(player);
    return true;
}

} // namespace

void AttachLabelReports(TActionManager& actions, QWidget* owner)
{
    QPointer<QWidget> main(owner);
    actions.Attach(QStringLiteral("ReportAddressLabels"), [main] {
        if (!LabelsTournamentOpen())
            return;
        RunReportCommand({.PrinterTest = true}, [main](THourglass& hourglass) {
            hourglass.Reset();
            TfrmAdresLabels dialog(main);
            if (!LabelsChoosePlayers(main, dialog.PlayerList))
                return;
            dialog.exec();
        });
    });
    actions.Attach(QStringLiteral("ReportFirstMatchLabels"), [main] {
        if (!LabelsTournamentOpen())
            return;
        RunReportCommand({.PrinterTest = true}, [main](THourglass& hourglass) {
            hourglass.Reset();
            TPlayerList players;
            if (!LabelsChoosePlayers(main, players))
                return;
            {
                THourglass busy;
                // The told marks of a Yes stay even when the dialog is then cancelled.
                PrepareFirstMatchLabels(*::Tournament, players);
            }
            TfrmEersteTijdLabels dialog(main);
            dialog.exec();
        });
    });
    actions.Attach(QStringLiteral("ReportPaymentLabels"), [main] {
        if (!LabelsTournamentOpen())
            return;
        RunReportCommand({.PrinterTest = true}, [main](THourglass& hourglass) {
            hourglass.Reset();
            CheckEntryFees(*::Tournament);
            TfrmKwitantieLabels dialog(main);
            if (!LabelsChoosePlayers(main, dialog.MasterPlayerList))
                return;
            dialog.exec();
        });
    });
}
