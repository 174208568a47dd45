// The official dialogs under the launcher names of the officials pages: the federation dialog for the
// federation tournament properties, the plain one for the general edition.
#include "app/tournament/OfficialLaunchers.h"

#include "dialogs/officials/InsertOfficial.h"
#include "dialogs/officials/OfficialProperties.h"
#include "exchange/ui/officials/ImportOfficials.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "setup/lists/SetupListPages.h"

// The two property dialogs share one signature, so the launcher name alone decides which class
// opens. MainForm is asked inside each lambda, so a dialog gets the form that is current when it
// opens, not the one at registration.
void RegisterOfficialLaunchers()
{
    Launchers().Register<TOfficialPropertiesLaunch>(OfficialPropertiesLauncher, [](TOfficial* official) {
        TfrmOfficialPropertiesQVF dialog(MainForm());
        dialog.SetOfficial(official);
        return dialog.exec() == QDialog::Accepted;
    });
    Launchers().Register<TInsertOfficialLaunch>(InsertOfficialLauncher, [](TOfficial*& added, bool& createNew) {
        TfrmInsertOfficial dialog(MainForm());
        const bool ok = dialog.exec() == QDialog::Accepted && dialog.Official;
        // OK without an official counts as failure and leaves added null. createNew is filled in
        // either way: OK with no official but CreateNewOfficial set returns false with createNew
        // true, so it can be read apart from the result.
        added = ok ? dialog.Official : nullptr;
        createNew = dialog.CreateNewOfficial;
        return ok;
    });
    Launchers().Register<TOfficialPropertiesLaunch>(OfficialPropertiesName(), [](TOfficial* official) {
        TfrmOfficialProperties dialog(MainForm());
        dialog.SetOfficial(official);
        return dialog.exec() == QDialog::Accepted;
    });
    Launchers().Register<TImportOfficialsLaunch>(QLatin1String(ImportOfficialsLauncherName), [] {
        TfrmImportOfficials wizard(MainForm());
        wizard.exec();
    });
}
