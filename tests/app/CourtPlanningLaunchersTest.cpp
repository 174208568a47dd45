// The court planner, match numbering, draw locations and day properties as the main window reaches them: by
// name through the launcher registry, the planner also by its key while the settings allow it.
#include "app/orderofplay/CourtPlanningLaunchers.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Launchers.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "views/draws/DrawCommandLaunchers.h"

#include <QPushButton>

namespace {

// Two tests run against the fixture's main window. One walks a table of launches, each paired with
// the name of the dialog it must bring up; the other sends the same key press with AllowCourtPlan
// off and then on. Both hand WithModalDialog the opening call and a callback that closes the
// dialog.
class CourtPlanningLaunchersTest : public MainWindowTest {};

TEST_F(CourtPlanningLaunchersTest, TheDialogsOpenByName)
{
    // Stops the test here on null, since the next line dereferences the pointer.
    ASSERT_NE(::Tournament, nullptr);
    TTournamentDay* day = ::Tournament->TournamentDays->Add();
    day->FDate = EncodeDate(2026, 5, 1);
    struct Case {
        const char* Dialog;
        // The lambdas capture by reference, so they must run while day and the window still exist.
        std::function<bool()> Launch;
    };
    const Case cases[] = {
        {"frmMatchNumbers",
         [&] { return Launch<TTournamentDialogLauncher>(MatchNumbersLauncherName(), Window.get()); }},
        {"frmDrawLocation",
         [&] { return Launch<TTournamentDialogLauncher>(DrawLocationLauncherName(), Window.get()); }},
        {"frmPlanCourt", [&] { return Launch<TCourtPlanningLaunch>(CourtPlanningLauncher, Window.get()); }},
        {"frmTournamentDayProperties",
         [&] { return Launch<TTournamentDayPropertiesLaunch>(TournamentDayPropertiesLauncher, Window.get(), day); }},
    };
    for (const Case& c : cases) {
        // Starts false for each case, so one launcher's success can't carry over to the next.
        bool launched = false;
        EXPECT_TRUE(WithModalDialog(c.Dialog, [&] { launched = c.Launch(); },
                                    [](QDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click(); }))
            << c.Dialog;
        // Cancelling the dialog must still count as a launch.
        EXPECT_TRUE(launched) << c.Dialog;
    }
}

TEST_F(CourtPlanningLaunchersTest, TheDeveloperKeyOpensThePlannerOnlyWhileAllowed)
{
    const Qt::KeyboardModifiers developer = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    // Runs before the flag is set, so the key must open nothing.
    EXPECT_FALSE(WithModalDialog("frmPlanCourt", [&] { Window->FormKeyDown(Qt::Key_P, developer); },
                                 [](QDialog* dialog) { dialog->reject(); }));
    AllowCourtPlan = true;
    const bool opened = WithModalDialog("frmPlanCourt", [&] { Window->FormKeyDown(Qt::Key_P, developer); },
                                        [](QDialog* dialog) { dialog->reject(); });
    // Reset before the check, so the flag is off again whatever the outcome.
    AllowCourtPlan = false;
    EXPECT_TRUE(opened);
}

} // namespace
