// The main window's "Properties..." of the tournament and the overview's links to its pages: the edition's
// tournament properties dialog, then the refresh of what it may have changed.
#include "app/window/Main.h"
#include "app/window/OverviewPage.h"
#include "app/tournament/SetupLaunchers.h"
#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "views/MainViews.h"

#include <QAbstractItemView>
#include <QTabWidget>

void TfrmMain::AttachTournamentProperties()
{
    // The command stays disabled while the edition's dialog has no launcher.
    if (!Launchers().Has(TournamentPropertiesLauncherOf(IsFederationEdition(Edition()))))
        return;
    FActions.Attach(QStringLiteral("TournamentProperties"), [this] { ShowTournamentProperties(0); });
    if (FOverviewPage)
        FOverviewPage->SetTournamentPropertiesHandler([this](int page) { ShowTournamentProperties(page); });
}

void TfrmMain::ShowTournamentProperties(int page)
{
    if (!::Tournament || !::Tournament->Active())
        return;
    TTournament& t = *::Tournament;
    const bool federation = IsFederationEdition(Edition());
    const auto* launcher = Launchers().Find<TTournamentPropertiesLaunch>(TournamentPropertiesLauncherOf(federation));
    if (!launcher)
        return;
    (*launcher)(page);

    // Either button: the dialog may have changed lists at once.
    t.TournamentDays->SetNrOfTimesPerDay(ReadSettingInteger(QStringLiteral("NrTimes"), 10));
    if (!federation)
        t.Courts->Sort();
    LoadTournamentSettings();
    BuildNavigation();
    InitMenus();
    // Events, days, locations and courts added in the dialog appear in every view at once.
    FViews->TournamentSetupChanged();
    switch (FActivePage) {
    case viOverview:
        ShowOverviewHTML();
        break;
    case viDraws:
        if (FDrawSheets && !federation)
            for (int i = 0; i < FDrawSheets->count(); ++i)
                FDrawSheets->widget(i)->update();
        else if (FViewRefresh[viDraws])
            FViewRefresh[viDraws]();
        break;
    case viMatches:
        for (QAbstractItemView* list : Page(piMatches)->findChildren<QAbstractItemView*>())
            list->viewport()->update();
        break;
    default:
        if (FActivePage >= viOverview && FActivePage <= viWeighIn && FViewRefresh[FActivePage])
            FViewRefresh[FActivePage]();
        break;
    }
}
