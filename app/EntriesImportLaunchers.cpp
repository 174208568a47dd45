#include "app/EntriesImportLaunchers.h"

#include "app/Main.h"
#include "exchange/ui/entries/ImportEntries.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"

void RegisterEntriesImportLaunchers()
{
    // The main window is looked up when the wizard opens: tests make and free many of them.
    Launchers().Register<TImportEntriesLauncher>(QLatin1String(ImportEntriesLauncherName), [](QWidget* owner) {
        auto* main = qobject_cast<TfrmMain*>(MainForm());
        TfrmImportEntries wizard(owner, main ? main->SmallImages() : nullptr);
        wizard.exec();
    });
}
