/*
 * Registers both prize money dialogs under the same launcher signature of parent and player.
 * PrizeMoneyPropertiesName goes through a lambda because its dialog also takes the small images,
 * which are fetched at each launch.
 */
#include "app/money/PrizeMoneyLaunchers.h"

#include "app/commands/CommandHost.h"
#include "federation/ui/PrizeMoneyProperties.h"
#include "federation/ui/QVFPrizeMoneyProperties.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "views/players/PlayerLaunchers.h"

void RegisterPrizeMoneyLaunchers()
{
    Launchers().Register<TPrizeMoneyLauncher>(QVFPrizeMoneyPropertiesName(), &TfrmQVFPrizeMoneyProperties::Execute);
    Launchers().Register<TPrizeMoneyLauncher>(PrizeMoneyPropertiesName(), [](QWidget* parent, TPlayer* player) {
        TfrmPrizeMoneyProperties::Execute(parent, player, MainSmallImages());
    });
}
