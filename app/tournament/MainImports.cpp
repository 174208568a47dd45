// The main window's side of the imports: the commands that open the import wizards, and the launchers by
// which the import engines below the main window reach the sheet choice and the reload of the open file.
#include "app/tournament/MainImports.h"

#include "app/commands/CommandHost.h"

#include "database/Datamod.h"
#include "exchange/imports/ImportExcel.h"
#include "exchange/imports/ImportTransaction.h"
#include "exchange/ui/ImportClub.h"
#include "exchange/ui/SelectSheet.h"
#include "model/core/Tournament.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"

namespace {
// The launchers live as long as the program; the window is looked up when one runs, since tests make and
// free many main windows.
void RegisterImportLaunchers()
{
    Launchers().Register<TSelectSheetLauncher>(QLatin1String(SelectSheetLauncherName), &TfrmSelectSheet::Choose);
    Launchers().Register<TReloadTournamentLauncher>(QLatin1String(ReloadTournamentLauncherName), [] {
        if (auto* main = MainCommandHost()) {
            main->OpenFile(DM->TournamentFileName(), false);
            return;
        }
        ::Tournament->Clear();
        DM->OpenTournament(2);
    });
    Launchers().Register<void(QWidget*)>(QLatin1String(ImportClubsLauncherName), [](QWidget* owner) {
        TfrmImportClubs wizard(owner);
        wizard.exec();
    });
}
} // namespace

void AttachImportCommands(TActionManager& actions, QWidget* owner)
{
    RegisterImportLaunchers();
    actions.Attach(QStringLiteral("PlayerImportClub"),
                   [owner] { Launch<void(QWidget*)>(QLatin1String(ImportClubsLauncherName), owner); });
}
