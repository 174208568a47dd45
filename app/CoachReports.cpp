// The mail-merge workbooks start from the player picker; the coach list opens its own dialog. None of them
// needs a printer first: the workbooks go to a file and the coach dialog previews on whatever is there.
#include "app/CoachReports.h"

#include "model/OrvaneTournament.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/lists/coaches/PrintCoachList.h"
#include "reports/lists/mailmerge/MailMergeWorkbooks.h"
#include "views/messages/MessageLaunchers.h"

#include <QPointer>
#include <QWidget>

namespace {

bool MailMergeTournamentOpen()
{
    return ::Tournament && ::Tournament->Active();
}

// The players the picker chose, in its order; false when it was cancelled or is not there.
bool MailMergeChoosePlayers(QWidget* owner, TPlayerList& players)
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

void AttachCoachAndMailMergeReports(TActionManager& actions, QWidget* owner)
{
    QPointer<QWidget> main(owner);
    actions.Attach(QStringLiteral("ReportFirstMatchExport"), [main] {
        if (!MailMergeTournamentOpen())
            return;
        RunReportCommand({}, [main](THourglass& hourglass) {
            hourglass.Reset();
            TPlayerList players;
            if (!MailMergeChoosePlayers(main, players))
                return;
            ExportFirstMatchWorkbook(main, *::Tournament, players);
        });
    });
    actions.Attach(QStringLiteral("ReportAllPlayerMatchesExport"), [main] {
        if (!MailMergeTournamentOpen())
            return;
        RunReportCommand({}, [main](THourglass& hourglass) {
            hourglass.Reset();
            TPlayerList players;
            if (!MailMergeChoosePlayers(main, players))
                return;
            ExportPlayerMatchesWorkbook(main, *::Tournament, players);
        });
    });
    actions.Attach(QStringLiteral("actReportCoachList"), [main] {
        if (!MailMergeTournamentOpen())
            return;
        RunReportCommand({}, [main](THourglass& hourglass) {
            hourglass.Reset();
            TfrmPrintCoachList dialog(main);
            dialog.exec();
        });
    });
}
