/*
 * Binds the two collection dialogs to their launcher names, so a caller needs only the name and an
 * owner widget.
 */
#include "app/money/BankFileLaunchers.h"

#include "federation/ui/ClieOpProperties.h"
#include "federation/ui/SEPAProperties.h"
#include "platform/ui/Launchers.h"
#include "views/players/PlayerLaunchers.h"

void RegisterBankFileLaunchers()
{
    Launchers().Register<TPlainDialogLauncher>(SEPAPropertiesName(), &TfrmSEPAProperties::Execute);
    Launchers().Register<TPlainDialogLauncher>(ClieOpPropertiesName(), &TfrmClieOpProperties::Execute);
}
