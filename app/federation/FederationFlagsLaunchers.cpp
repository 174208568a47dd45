/*
 * Binds each fees dialog's Execute function to its registry name, so the dialogs can be opened by
 * name, without their headers; it must run before the first such lookup.
 */
#include "app/federation/FederationFlagsLaunchers.h"

#include "federation/ui/PlayerQVFFlags.h"
#include "federation/ui/PlayerQVFJuniorsFlags.h"
#include "federation/ui/PlayerQVFSeniorsFlags.h"
#include "platform/ui/Launchers.h"
#include "views/players/PlayerLaunchers.h"

void RegisterFederationFlagsLaunchers()
{
    Launchers().Register<TPlayerFlagsLauncher>(PlayerQVFFlagsName(), &TfrmPlayerQVFFlags::Execute);
    Launchers().Register<TPlayerFlagsLauncher>(PlayerQVFSeniorsFlagsName(), &TfrmPlayerQVFSeniorsFlags::Execute);
    Launchers().Register<TPlayerFlagsLauncher>(PlayerQVFJuniorsFlagsName(), &TfrmPlayerQVFJuniorsFlags::Execute);
}
