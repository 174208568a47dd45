#include "app/federation/FederationImportLaunchers.h"

#include "app/commands/CommandHost.h"
#include "app/commands/TournamentFileStore.h"
#include "database/Datamod.h"
#include "federation/MasterListUpdate.h"
#include "federation/ui/FederationLaunchers.h"
#include "federation/ui/ImportQVFExcel.h"
#include "federation/ui/QVFJuniorValidation.h"
#include "model/OrvaneTournament.h"
#include "online/OnlineEntryTaking.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"

namespace {
// A player database of an older structure is made again, empty, before the master list is written into it.
void RecreatePlayerDatabase()
{
    auto* main = MainCommandHost();
    if (main && DM)
        main->Files().RecreatePlayerDatabase();
}
} // namespace

void RegisterFederationImportLaunchers()
{
    // The launchers live as long as the program; the main window is looked up when one runs, since tests make
    // and free many main windows.
    Launchers().Register<TImportQVFLauncher>(ImportQVFLauncherName(), [](QWidget* parent, bool reDownload) {
        if (!::Tournament)
            return false;
        TfrmImportQVFExcel wizard(parent ? parent : MainForm());
        wizard.OnRecreatePlayerDatabase = RecreatePlayerDatabase;
        if (reDownload)
            wizard.InitReDownload();
        return wizard.exec() == QDialog::Accepted;
    });
    Launchers().Register<TQVFValidationLauncher>(
        QVFValidationLauncherName(), [](QWidget* parent, TPlayerList* players) {
            if (!::Tournament)
                return false;
            TfrmQVFJuniorValidation dialog(parent ? parent : MainForm(), players);
            dialog.exec();
            return dialog.Verified();
        });
    // The online entries' take-in refreshes an entrant from the federation's master list where the edition or
    // the organisation asks for it (the caller saves him).
    Launchers().Register<TOnlineEntrantRefresh>(QLatin1String(OnlineEntrantRefreshName),
                                                [](TPlayer* player, bool readRankings) {
                                                    UpdatePlayerFromMasterList(player);
                                                    if (readRankings)
                                                        LoadPlayerRankingsFromPlayerDB(player);
                                                });
}
