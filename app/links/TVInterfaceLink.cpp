#include "app/links/TVInterfaceLink.h"

#include "app/commands/CommandHost.h"
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "network/ui/TVInterface.h"
#include "network/ui/TVInterfaceFeed.h"

namespace {

// Lives as long as the window: frees the window's TV client and lets go of the data module's hooks.
class TTVClientOwner : public QObject {
  public:
    TTVClientOwner(QObject* window, TZJTVClient* client, TDM* module)
        : QObject(window), FClient(client), FModule(module)
    {
    }
    ~TTVClientOwner() override
    {
        // A window made after this one has its own client and hooks.
        if (TVClient() != FClient)
            return;
        if (FModule && DM == FModule) {
            FModule->SetOnTVPlayerChanged({});
            FModule->SetOnTVMatchChanged({});
        }
        FreeTVClient(FClient);
    }

  private:
    const TZJTVClient* FClient;
    TDM* FModule;
};

} // namespace

void AttachTVInterface(TCommandHost& window)
{
    TZJTVClient* client = CreateTVClient();
    if (DM) {
        DM->SetOnTVPlayerChanged([](TPlayer* player) { TVPlayerChanged(player); });
        DM->SetOnTVMatchChanged([](TMatch* match) { TVMatchChanged(match); });
    }
    new TTVClientOwner(window.DialogOwner(), client, DM);
    window.SetFrameKeyCommand(fkTVInterface, [&window] { ShowTVInterface(window); });
}

void ShowTVInterface(TCommandHost& window)
{
    if (!DM || !::Tournament || !::Tournament->Active())
        return;
    TfrmTVInterface dialog(window.DialogOwner());
    dialog.exec();
}
