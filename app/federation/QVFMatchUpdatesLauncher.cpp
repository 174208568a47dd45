#include "app/federation/QVFMatchUpdatesLauncher.h"

#include "app/commands/CommandHost.h"
#include "federation/ui/FederationLaunchers.h"
#include "federation/ui/OnlineResultsQVF.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"

void RegisterQVFMatchUpdatesLauncher()
{
    // Lives as long as the program; the main window is looked up when it runs, since tests make and free many.
    Launchers().Register<TQVFMatchUpdatesLauncher>(QVFMatchUpdatesLauncherName(), [](QWidget* parent) {
        if (!::Tournament)
            return false;
        auto* main = MainCommandHost();
        TfrmOnlineResultsQVF dialog(parent ? parent : MainForm(), main ? main->SmallImages() : nullptr);
        if (const TTournamentInformation* men = ::Tournament->MensInformation)
            dialog.MensTournamentKey = men->FTournamentID.trimmed();
        if (const TTournamentInformation* women = ::Tournament->WomensInformation)
            dialog.WomensTournamentKey = women->FTournamentID.trimmed();
        return dialog.exec() == QDialog::Accepted;
    });
}
