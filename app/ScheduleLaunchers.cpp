#include "app/ScheduleLaunchers.h"

#include "app/Main.h"
#include "app/MainLifecycle.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "scheduling/ui/Planning.h"
// ==== Schedule checks and urgent matches ====
#include "scheduling/ui/MatchPriorities.h"
#include "scheduling/ui/ScheduleCheckLists.h"
#include "scheduling/ui/ScheduleValidation.h"
#include "views/draws/DrawCommandLaunchers.h"
// ==== end Schedule checks and urgent matches ====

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
    // ==== Schedule checks and urgent matches ====
    // Each list runs modally over the window that asked and is gone when it closes.
    const auto open = [](const QString& name, auto make) {
        Launchers().Register<TTournamentDialogLauncher>(name, [make](QWidget* parent) {
            auto* main = qobject_cast<TfrmMain*>(MainForm());
            TImageList* images = main ? main->SmallImages() : nullptr;
            const auto dialog = make(parent ? parent : MainForm(), images, main ? main->UseOOP() : true);
            return dialog->exec() == QDialog::Accepted;
        });
    };
    open(ConflictsLauncherName(), [](QWidget* parent, TImageList* images, bool) {
        return std::make_unique<TfrmConflicts>(parent, images);
    });
    open(PlayerRestTimeLauncherName(), [](QWidget* parent, TImageList* images, bool useOOP) {
        return std::make_unique<TfrmPlayerRestTime>(parent, images, useOOP);
    });
    open(ConflictSingleDoubleLauncherName(), [](QWidget* parent, TImageList* images, bool) {
        return std::make_unique<TfrmConflictSingleDouble>(parent, images);
    });
    open(ScheduleValidationLauncherName(), [](QWidget* parent, TImageList* images, bool) {
        return std::make_unique<TfrmScheduleValidation>(parent, images);
    });
    open(MatchPrioritiesLauncherName(), [](QWidget* parent, TImageList* images, bool) {
        return std::make_unique<TfrmMatchPriorities>(parent, images);
    });
    // ==== end Schedule checks and urgent matches ====
}
