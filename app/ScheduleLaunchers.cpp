#include "app/ScheduleLaunchers.h"

#include "app/Main.h"
#include "app/MainLifecycle.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "scheduling/ui/AutoPlanWizard.h"
#include "scheduling/ui/Planning.h"
#include "scheduling/ui/RoundPlanning.h"
#include "views/draws/DrawCommandLaunchers.h"

namespace {

// The pictures of the main window that is open when a dialog is, not of the one that registered.
TImageList* MainSmallImages()
{
    auto* main = qobject_cast<TfrmMain*>(MainForm());
    return main ? main->SmallImages() : nullptr;
}

QWidget* OwnerOr(QWidget* parent)
{
    return parent ? parent : MainForm();
}

} // namespace

void RegisterScheduleLaunchers()
{
    Launchers().Register<TPlanMatchLaunch>(PlanMatchLauncher, [](TMatch* match) {
        if (!match)
            return false;
        auto* main = qobject_cast<TfrmMain*>(MainForm());
        TfrmPlan dialog(MainForm(), main ? main->SmallImages() : nullptr, main ? HighlightImageIndex : -1);
        dialog.SetMatch(match);
        return dialog.exec() == QDialog::Accepted;
    });
    Launchers().Register<TPlanRoundLauncher>(
        PlanRoundLauncherName(), [](QWidget* parent, TMatch* match, TMatchList* matches, int planType) {
            // The opener has told the user about a tournament without days; the dialog needs one.
            TTournament* t = match ? match->GetTournament() : nullptr;
            if (!t || !matches || t->TournamentDays->Count() == 0)
                return false;
            TfrmPlanRound dialog(OwnerOr(parent), MainSmallImages());
            dialog.Prepare(match, *matches, planType);
            return dialog.exec() == QDialog::Accepted;
        });
    Launchers().Register<TTournamentDialogLauncher>(AutoPlanLauncherName(), [](QWidget* parent) {
        // Judo tournaments are not scheduled this way.
        if (!::Tournament || ::Tournament->FSport == spJudo)
            return false;
        TfrmAutoPlan wizard(OwnerOr(parent));
        return wizard.exec() == QDialog::Accepted;
    });
}
