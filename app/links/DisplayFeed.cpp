#include "app/links/DisplayFeed.h"

#include "app/window/Main.h"
#include "foundation/Configuration.h"
#include "network/TVFeed.h"
#include "network/ui/TournamentTV.h"
#include "network/ui/TournamentTVFeed.h"

void AttachDisplayFeed(TfrmMain& window)
{
    RegisterTournamentTVSenders();
    window.ActionManager().Attach(QStringLiteral("ExtraTournamentTV"), [&window] { ShowDisplayFeedSettings(window); });
}

void ApplyDisplayFeedSettings(const TSettingsFileValues& settings)
{
    TournamentTVClients().LoadConfiguration();
    SetTournamentStructureFile(settings.ExternalFeed, settings.ExternalFeedFolder);
}

void ShowDisplayFeedSettings(TfrmMain& window)
{
    TfrmTournamentTV form(&window);
    form.exec();
    if (!form.Sent())
        SendTournamentTV();
}
