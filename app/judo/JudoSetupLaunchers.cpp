/*
 * Registers two judo setup dialogs under the names that the divisions page opens. Each launcher
 * first tests for what its dialog works on, the open tournament or the given league, and returns
 * true only after OK.
 */
#include "app/judo/JudoSetupLaunchers.h"

#include "app/commands/CommandHost.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "setup/events/judo/EventPickerJudo.h"
#include "setup/events/judo/LeagueProperties.h"

#include <QTreeWidget>

namespace {

} // namespace

void RegisterJudoSetupLaunchers()
{
    Launchers().Register<TJudoCategoriesLaunch>(QLatin1String(JudoCategoriesLauncher), [](QWidget* parent) {
        if (!::Tournament)
            return false;
        // Built before the test below, because the picker's own list shows whether there is
        // anything to pick; when it is empty, the dialog is never run.
        TfrmPickEventJudo dialog(parent ? parent : MainForm(), ::Tournament, MainSmallImages());
        // An empty list to pick from would leave the user guessing: the reason is told instead.
        if (dialog.lvEvent->topLevelItemCount() == 0) {
            const int organization = ::Tournament->FOrganization;
            // Organisations 91 and 93 are told that their event list is empty; any other, say 5,
            // is advised to add divisions by hand.
            ShowInformation(organization == 91 || organization == 93
                                ? QStringLiteral("The judo federation's event list has no age classes to pick.")
                                : QStringLiteral("There are no age classes to pick: only the judo federation's "
                                                 "organisations have an event list of age classes and weights. "
                                                 "Add the divisions with Add instead."));
            // To the caller this is the same as a cancelled picker.
            return false;
        }
        return dialog.exec() == QDialog::Accepted;
    });
    Launchers().Register<TDivisionPropertiesLaunch>(
        QLatin1String(DivisionPropertiesLauncher), [](QWidget* parent, TLeague* league) {
            // Without a league there is nothing to edit, so no dialog appears.
            if (!league)
                return false;
            TfrmLeagueProperties dialog(parent ? parent : MainForm(), MainSmallImages());
            dialog.SetLeague(league);
            return dialog.exec() == QDialog::Accepted;
        });
}
