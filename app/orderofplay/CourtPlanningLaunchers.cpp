/*
 * Registers the court planning, match number, draw location and tournament day dialogs under
 * launcher names. Each launcher builds its dialog for one modal run and returns true only when the
 * user accepts it, so false covers both a cancel and a missing tournament or day. The main
 * window's court planning key goes through the same named launcher as other callers.
 */
#include "app/orderofplay/CourtPlanningLaunchers.h"

#include "app/commands/CommandHost.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "scheduling/ui/courts/DrawLocation.h"
#include "scheduling/ui/courts/MatchNumbers.h"
#include "scheduling/ui/courts/PlanCourt.h"
#include "scheduling/ui/courts/TournamentDayProperties.h"
#include "views/draws/DrawCommandLaunchers.h"

namespace {

// Lets callers without a widget of their own pass null; the dialog then belongs to the main form.
QWidget* CourtDialogOwner(QWidget* parent)
{
    return parent ? parent : MainForm();
}

} // namespace

void RegisterCourtPlanningLaunchers()
{
    Launchers().Register<TCourtPlanningLaunch>(CourtPlanningLauncher, [](QWidget* parent) {
        if (!::Tournament)
            return false;
        // The main window keeps no flag pictures per country: the planner draws the country codes instead.
        TfrmPlanCourt dialog(CourtDialogOwner(parent), ::Tournament, MainSmallImages(), nullptr);
        return dialog.exec() == QDialog::Accepted;
    });
    Launchers().Register<TTournamentDialogLauncher>(MatchNumbersLauncherName(), [](QWidget* parent) {
        if (!::Tournament)
            return false;
        TfrmMatchNumbers dialog(CourtDialogOwner(parent), ::Tournament, MainSmallImages());
        return dialog.exec() == QDialog::Accepted;
    });
    Launchers().Register<TTournamentDialogLauncher>(DrawLocationLauncherName(), [](QWidget* parent) {
        if (!::Tournament)
            return false;
        TfrmDrawLocation dialog(CourtDialogOwner(parent), ::Tournament, MainSmallImages());
        return dialog.exec() == QDialog::Accepted;
    });
    Launchers().Register<TTournamentDayPropertiesLaunch>(TournamentDayPropertiesLauncher,
                                                         [](QWidget* parent, TTournamentDay* day) {
        // Tests the day and not the tournament, since this dialog edits just the day it is given.
        if (!day)
            return false;
        TfrmTournamentDayProperties dialog(CourtDialogOwner(parent));
        dialog.SetTournamentDay(day);
        return dialog.exec() == QDialog::Accepted;
    });
    // The key is bound only if the main window's command host exists at registration. The lambda
    // keeps the plain pointer, so the host must live as long as the binding.
    if (auto* main = MainCommandHost())
        main->SetFrameKeyCommand(fkCourtPlanning,
                                 [main] { Launch<TCourtPlanningLaunch>(CourtPlanningLauncher, main->DialogOwner()); });
}
