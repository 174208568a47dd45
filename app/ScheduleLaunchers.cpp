#include "app/ScheduleLaunchers.h"

#include "app/Main.h"
#include "app/MainLifecycle.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "scheduling/ui/Planning.h"

void RegisterScheduleLaunchers()
{
    Launchers().Register<TPlanMatchLaunch>(PlanMatchLauncher, [](TMatch* match) {
        if (!match)
            return false;
        // The pictures of the main window that is open when the dialog is, not of the one that registered.
        auto* main = qobject_cast<TfrmMain*>(MainForm());
        TfrmPlan dialog(MainForm(), main ? main->SmallImages() : nullptr, main ? HighlightImageIndex : -1);
        dialog.SetMatch(match);
        return dialog.exec() == QDialog::Accepted;
    });
}
