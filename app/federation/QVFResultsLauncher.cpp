#include "app/federation/QVFResultsLauncher.h"

#include "app/commands/CommandHost.h"
#include "federation/ui/FederationLaunchers.h"
#include "federation/ui/QVFResults.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"

void RegisterQVFResultsLauncher()
{
    // Lives as long as the program; the main window is looked up when it runs, since tests make and free many.
    Launchers().Register<TQVFResultsLauncher>(QVFResultsLauncherName(), [](QWidget* parent) {
        auto* main = MainCommandHost();
        return TfrmQVFResults::Execute(parent ? parent : MainForm(), main ? main->SmallImages() : nullptr);
    });
}
