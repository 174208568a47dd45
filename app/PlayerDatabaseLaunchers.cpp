// The player database windows under the names the players view launches.
#include "app/PlayerDatabaseLaunchers.h"

#include "model/players/Players.h"
#include "platform/ui/Launchers.h"
#include "players/database/EmailPlayerDatabase.h"
#include "players/database/PlayerDatabase.h"
#include "players/database/PlayerValidationDB.h"
#include "views/players/PlayerLaunchers.h"

#include <QApplication>

// Stores one factory per window name. Each builds its window on the stack at launch and runs it
// modally, so no window outlives its call.
void RegisterPlayerDatabaseLaunchers()
{
    Launchers().Register<TPlayerDatabaseLauncher>(PlayerDatabaseName(), [](QWidget* parent) -> TPlayer* {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        TfrmPlayerDatabase wizard(parent);
        // Override cursors stack, so this pairs with the set above; without it the wizard would
        // run under the wait cursor.
        QApplication::restoreOverrideCursor();
        wizard.exec();
        // Counted after the wizard closes: with 3 players added, index 2, the last one, is
        // returned; with none, null.
        const int added = wizard.AddedPlayers->Count();
        return added > 0 ? wizard.AddedPlayers->GetPlayer(added - 1) : nullptr;
    });
    Launchers().Register<TPlainDialogLauncher>(EmailPlayerDatabaseName(), [](QWidget* parent) {
        TfrmEmailPlayerDatabase wizard(parent);
        wizard.exec();
    });
    Launchers().Register<TPlainDialogLauncher>(PlayerValidationDBName(), [](QWidget* parent) {
        TfrmPlayerValidationDB window(parent);
        window.exec();
    });
}
