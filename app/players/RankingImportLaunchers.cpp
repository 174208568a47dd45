#include "app/players/RankingImportLaunchers.h"

#include "app/commands/CommandHost.h"
#include "exchange/ui/ranking/ImportRanking.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "views/players/PlayerLaunchers.h"

void RegisterRankingImportLaunchers()
{
    Launchers().Register<TPlainDialogLauncher>(ImportRankingName(), [](QWidget* owner) {
        // The main window is looked up when the wizard opens: tests make and free many of them.
        auto* main = MainCommandHost();
        TfrmImportRanking wizard(owner, main ? main->SmallImages() : nullptr);
        wizard.exec();
    });
}
