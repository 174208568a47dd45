#include "app/judo/JudoSetupLaunchers.h"

#include "app/commands/CommandHost.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "setup/events/judo/EventPickerJudo.h"
#include "setup/events/judo/LeagueProperties.h"

namespace {

} // namespace

void RegisterJudoSetupLaunchers()
{
    Launchers().Register<TJudoCategoriesLaunch>(QLatin1String(JudoCategoriesLauncher), [](QWidget* parent) {
        if (!::Tournament)
            return false;
        TfrmPickEventJudo dialog(parent ? parent : MainForm(), ::Tournament, MainSmallImages());
        return dialog.exec() == QDialog::Accepted;
    });
    Launchers().Register<TDivisionPropertiesLaunch>(
        QLatin1String(DivisionPropertiesLauncher), [](QWidget* parent, TLeague* league) {
            if (!league)
                return false;
            TfrmLeagueProperties dialog(parent ? parent : MainForm(), MainSmallImages());
            dialog.SetLeague(league);
            return dialog.exec() == QDialog::Accepted;
        });
}
