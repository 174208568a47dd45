/*
 * Opens the fixtures dialog modally when launched by name; the tournament is checked at each
 * launch, so registration can run before one is open.
 */
#include "app/draws/FixtureLaunchers.h"

#include "draws/ui/fixtures/Fixtures.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "views/draws/DrawCommandLaunchers.h"

void RegisterFixtureLaunchers()
{
    Launchers().Register<TTournamentDialogLauncher>(FixturesLauncherName(), [](QWidget* parent) {
        if (!::Tournament || !::Tournament->Active())
            return false;
        TfrmFixtures dialog(parent ? parent : MainForm());
        return dialog.exec() == QDialog::Accepted;
    });
}
