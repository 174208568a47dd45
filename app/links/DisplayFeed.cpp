/*
 * Ties the display feed to the main window: attaching registers the senders and the menu command,
 * and applying settings loads the clients before the structure file is set.
 */
#include "app/links/DisplayFeed.h"

#include "app/commands/CommandHost.h"
#include "foundation/Configuration.h"
#include "network/TVFeed.h"
#include "network/ui/TournamentTV.h"
#include "network/ui/TournamentTVFeed.h"
#include "platform/ui/ActionManager.h"

void AttachDisplayFeed(TCommandHost& window)
{
    RegisterTournamentTVSenders();
    // The action keeps a reference to the window, so the window must outlive it.
    window.ActionManager().Attach(QStringLiteral("ExtraTournamentTV"), [&window] { ShowDisplayFeedSettings(window); });
}

void ApplyDisplayFeedSettings(const TSettingsFileValues& settings)
{
    TournamentTVClients().LoadConfiguration();
    SetTournamentStructureFile(settings.ExternalFeed, settings.ExternalFeedFolder);
}

void ShowDisplayFeedSettings(TCommandHost& window)
{
    TfrmTournamentTV form(window.DialogOwner());
    form.exec();
    if (!form.Sent())
        SendTournamentTV();
}
