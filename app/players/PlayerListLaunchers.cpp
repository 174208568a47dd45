// The player picker under its launcher name, and "Players..." of the report menu: the printer test, the
// picker, then the print dialog with the chosen players.
#include "app/players/PlayerListLaunchers.h"

#include "model/OrvaneTournament.h"
#include "model/players/Players.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "players/lists/PrintPlayers.h"
#include "players/lists/SelectPlayers.h"
#include "reports/framework/ReportCommandSteps.h"
#include "views/messages/MessageLaunchers.h"

// Registers the picker first and then attaches the report command, so the picker is available even
// when there is no action manager or the command already has a handler.
void RegisterPlayerListLaunchers()
{
    Launchers().Register<TSelectPlayersLauncher>(SelectPlayersName(), [](QWidget* parent, QList<TPlayer*>& players) {
        TfrmSelectPlayers picker(parent);
        if (picker.exec() != QDialog::Accepted)
            return false;
        // The caller's list is emptied only after OK, so a cancelled picker leaves it untouched.
        players.clear();
        for (TPlayer* player : *picker.PlayerList)
            players << player;
        return true;
    });

    TActionManager* actions = MainActionManager();
    TCommandAction* command = actions ? actions->Find(QStringLiteral("ReportPlayers")) : nullptr;
    // A handler that is already there is kept, so calling this again does not attach a second one.
    if (!command || command->HasHandler())
        return;
    actions->Attach(QStringLiteral("ReportPlayers"), [] {
        if (!::Tournament || !::Tournament->Active())
            return;
        RunReportCommand({.PrinterTest = true}, [](THourglass& hourglass) {
            // Reset before the picker opens, as the user now works in dialogs instead of waiting.
            hourglass.Reset();
            TfrmSelectPlayers picker(MainForm());
            if (picker.exec() != QDialog::Accepted)
                return;
            TfrmPrintPlayers dialog(MainForm());
            // The chosen players are copied into the dialog's own list; cancelling the picker has
            // already returned, so the print dialog never opens then.
            for (TPlayer* player : *picker.PlayerList)
                dialog.PlayerList->Add(player);
            dialog.exec();
        });
    });
}
