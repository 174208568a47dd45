#include "app/judo/JudoSetupLaunchers.h"

#include "app/window/Main.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "setup/events/judo/EventPickerJudo.h"
#include "setup/events/judo/LeagueProperties.h"

namespace {

TImageList* SmallImagesOfMainWindow()
{
    auto* main = qobject_cast<TfrmMain*>(MainForm());
    return main ? main->SmallImages() : nullptr;
}

} // namespace

void RegisterJudoSetupLaunchers()
{
    Launchers().Register<TJudoCategoriesLaunch>(QLatin1String(JudoCategoriesLauncher), [](QWidget* parent) {
        if (!::Tournament)
            return false;
        TfrmPickEventJudo dialog(parent ? parent : MainForm(), ::Tournament, SmallImagesOfMainWindow());
        return dialog.exec() == QDialog::Accepted;
    });
    Launchers().Register<TDivisionPropertiesLaunch>(
        QLatin1String(DivisionPropertiesLauncher), [](QWidget* parent, TLeague* league) {
            if (!league)
                return false;
            TfrmLeagueProperties dialog(parent ? parent : MainForm(), SmallImagesOfMainWindow());
            dialog.SetLeague(league);
            return dialog.exec() == QDialog::Accepted;
        });
}
