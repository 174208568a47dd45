/*
 * Attaches the commands that bring online entries into the open tournament and the report that
 * prints entry cards. The wizard and the acceptance download share the DeletedInternetPlayers
 * list, which LoadDeletedInternetPlayers fills from the file's settings. After either dialog
 * closes, ShowTakenEntries refreshes the window, whatever the dialog returned.
 */
#include "app/online/OnlineEntryCommands.h"

#include "app/commands/CommandHost.h"
#include "app/commands/MainLifecycle.h"
#include "app/commands/ReportPlayerPicker.h"
#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "online/ui/DownloadAcceptance.h"
#include "online/ui/InternetEntries.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/ActionManager.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/lists/entries/InternetEntriesReport.h"
#include "views/MainViews.h"

namespace {
// The commands stay attached while no tournament is open, so each one asks this first.
bool EntriesTournamentOpen()
{
    return ::Tournament && ::Tournament->Active();
}

// What the take-in of online entries may have changed: the overview's counts, the players and the entries.
void ShowTakenEntries(TCommandHost& window)
{
    window.ShowOverviewHTML();
    window.Views().LoadPlayers();
    window.Views().RefreshStageEntryLists();
}
} // namespace

// Clears the list before refilling it, so numbers from a previously opened file do not carry over.
// Empty lines in the stored memo are skipped.
void LoadDeletedInternetPlayers()
{
    TStringList stored;
    ReadSettingMemo(QStringLiteral("DeletedInternetPlayers"), stored);
    DeletedInternetPlayers.clear();
    for (int i = 0; i < stored.Count(); ++i)
        if (!stored.Strings(i).isEmpty())
            DeletedInternetPlayers << stored.Strings(i);
}

void AttachOnlineEntryCommands(TCommandHost& window)
{
    TActionManager& actions = window.ActionManager();
    actions.Attach(QStringLiteral("InternetEntries"), [&window] {
        if (!EntriesTournamentOpen())
            return;
        {
            TfrmInternetEntries wizard(window.DialogOwner());
            wizard.Images = window.SmallImages();
            // Passed by address, so the wizard works on the shared list itself and not on a copy.
            wizard.DeletedInternetPlayers = &DeletedInternetPlayers;
            // Reloads the players while the wizard is still open; the full refresh follows once it
            // has closed.
            wizard.OnPlayersChanged = [&window] { window.Views().LoadPlayers(); };
            wizard.exec();
        }
        ShowTakenEntries(window);
    });
    // Opens no dialog of its own here and refreshes only the stage entry lists, not the overview
    // or the players.
    actions.Attach(QStringLiteral("actInternetSignIn"), [&window] {
        if (!EntriesTournamentOpen())
            return;
        TfrmInternetEntries::GetSignIn();
        window.Views().RefreshStageEntryLists();
    });
    actions.Attach(QStringLiteral("actDownloadAcceptance"), [&window] {
        if (!EntriesTournamentOpen())
            return;
        {
            TfrmDownloadAcceptance dialog(window.DialogOwner());
            dialog.DeletedInternetPlayers = &DeletedInternetPlayers;
            dialog.exec();
        }
        ShowTakenEntries(window);
    });
    actions.Attach(QStringLiteral("ReportEntryCards"), [&window] {
        if (!EntriesTournamentOpen())
            return;
        RunReportCommand({.PrinterTest = true}, [&window](THourglass& hourglass) {
            hourglass.Reset();
            CheckEntryFees(*::Tournament);
            TPlayerList players;
            // A cancelled picker ends the command before any report is made.
            if (!ChooseReportPlayers(window.DialogOwner(), players))
                return;
            players.SortName();
            TqrInternetEntries report;
            report.OnePerPage = true;
            // The report is given the address of the list, which is declared before it and
            // therefore outlives it.
            report.Init(&players);
            PreviewReport(report);
        });
    });
}
