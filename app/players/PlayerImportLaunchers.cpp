/*
 * Registers two import wizards by name, each built on the stack and run modally when its launcher
 * is called. What a wizard needs, the main window's images or the open database, is fetched at
 * that moment and not at registration.
 */
#include "app/players/PlayerImportLaunchers.h"

#include "app/commands/CommandHost.h"
#include "database/Datamod.h"
#include "exchange/ui/entries/ImportEntries.h"
#include "exchange/ui/playerdb/ImportToPlayerDatabase.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"

void RegisterPlayerImportLaunchers()
{
    // The main window is looked up when a wizard opens: tests make and free many of them.
    Launchers().Register<TImportEntriesLauncher>(QLatin1String(ImportEntriesLauncherName), [](QWidget* owner) {
        auto* main = MainCommandHost();
        // Without a main window the wizard gets no image list.
        TfrmImportEntries wizard(owner, main ? main->SmallImages() : nullptr);
        wizard.exec();
    });
    Launchers().Register<TImportToPlayerDatabaseLauncher>(
        QLatin1String(ImportToPlayerDatabaseLauncherName), [](QWidget* owner) {
            // DM is tested first, as the connection is reached through it.
            if (!DM || !DM->ADOConnection2.Connected()) {
                MessageDlg(QStringLiteral("The player database is not open."), TMsgDlgType::mtError, mbOK);
                return;
            }
            TfrmImport wizard(DM->ADOConnection2, owner);
            wizard.exec();
        });
}
