#include "app/money/PrizeMoneyLaunchers.h"

#include "app/window/Main.h"
#include "federation/ui/PrizeMoneyProperties.h"
#include "federation/ui/QVFPrizeMoneyProperties.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "views/players/PlayerLaunchers.h"

namespace {
const TImageList* MainSmallImages()
{
    TfrmMain* main = qobject_cast<TfrmMain*>(MainForm());
    return main ? main->SmallImages() : nullptr;
}
} // namespace

void RegisterPrizeMoneyLaunchers()
{
    Launchers().Register<TPrizeMoneyLauncher>(QVFPrizeMoneyPropertiesName(), &TfrmQVFPrizeMoneyProperties::Execute);
    Launchers().Register<TPrizeMoneyLauncher>(PrizeMoneyPropertiesName(), [](QWidget* parent, TPlayer* player) {
        TfrmPrizeMoneyProperties::Execute(parent, player, MainSmallImages());
    });
}
