// The player database windows under the names the players view launches, and the download of the federation's
// master list into it.
#include "app/players/PlayerDatabaseLaunchers.h"

#include "database/Datamod.h"
#include "model/players/Players.h"
#include "online/MasterList.h"
#include "platform/ui/Launchers.h"
#include "players/database/EmailPlayerDatabase.h"
#include "players/database/PlayerDatabase.h"
#include "players/database/PlayerValidationDB.h"
#include "views/players/PlayerLaunchers.h"

#include <QApplication>

void RegisterPlayerDatabaseLaunchers()
{
    Launchers().Register<TPlayerDatabaseLauncher>(PlayerDatabaseName(), [](QWidget* parent) -> TPlayer* {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        TfrmPlayerDatabase wizard(parent);
        QApplication::restoreOverrideCursor();
        wizard.exec();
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
    // The players view has set the old database aside and opened an empty one; it shows the error and puts
    // the old one back when this fails.
    Launchers().Register<TDownloadMasterListLauncher>(DownloadMasterListName(), [](QWidget*, QString& error) {
        if (!DM || !DM->ADOConnection2.Connected()) {
            error = QStringLiteral("The player database is not open.");
            return false;
        }
        struct TWaitCursor {
            TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
            ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
        } wait;
        TMasterListDownload download(DM->ADOConnection2);
        if (download.DownloadMasterList() == TMasterListResult::Stored)
            return true;
        error = download.ErrorText();
        return false;
    });
}
