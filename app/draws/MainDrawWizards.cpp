// The main window's side of the lottery wizards: their launchers, the draw commands that open them, and
// the hand-over of the "-BWFDRAW" switch.
#include "app/draws/MainDrawWizards.h"

#include "app/commands/CommandHost.h"
#include "app/federation/FederationDrawLaunchers.h"

#include "draws/ui/AutoLoot.h"
#include "draws/ui/Calculation.h"
#include "draws/ui/DrawClear.h"
#include "draws/ui/DrawProperties.h"
#include "draws/ui/DrawWizardForm.h"
#include "draws/ui/MakeAllDrawsForm.h"
#include "draws/ui/DrawWizardLaunchers.h"
#include "draws/ui/MakeDrawQualifiers.h"
#include "judo/JudoPlanning.h"
#include "judo/ui/SelectJudoEvents.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "views/EventTrees.h"
#include "views/MainViews.h"
#include "views/draws/DrawCommandLaunchers.h"

namespace {

// --- making all draws, draw properties, clearing and layout, the draw wizard and the calculation (the Draw
// commands launch them by name)
void RegisterDrawMakingLaunchers()
{
    Launchers().Register<TMakeAllDrawsLauncher>(MakeAllDrawsLauncherName(), [](QWidget* parent) {
        TfrmMakeAllDraws dialog(parent ? parent : MainForm());
        dialog.Images = MainSmallImages();
        dialog.RefreshStageList();
        return dialog.exec() == QDialog::Accepted;
    });
    Launchers().Register<TDrawPropertiesLauncher>(
        DrawPropertiesLauncherName(), [](QWidget* parent, TDraw* draw, bool& consolationChanged) {
            consolationChanged = false;
            if (!draw)
                return false;
            TfrmDrawProperties dialog(parent ? parent : MainForm());
            dialog.SetDraw(draw);
            const bool ok = dialog.exec() == QDialog::Accepted;
            // An Apply before Cancel has changed the draw too.
            consolationChanged = dialog.ConsolationChanged;
            return ok;
        });
    Launchers().Register<TDrawClearLauncher>(DrawClearLauncherName(), [](QWidget* parent, TDraw* draw) {
        TfrmDrawClear dialog(parent ? parent : MainForm());
        dialog.FillDraws(draw);
        return dialog.exec() == QDialog::Accepted;
    });
    Launchers().Register<TDrawLayoutLauncher>(DrawLayoutLauncherName(), [](QWidget* parent, TDraw* draw) {
        TfrmDrawLayout dialog(parent ? parent : MainForm());
        dialog.FillDraws(draw);
        return dialog.exec() == QDialog::Accepted;
    });
    Launchers().Register<TDrawWizardLauncher>(DrawWizardLauncherName(), [](QWidget* parent, TEvent* event) {
        if (!event)
            return false;
        TfrmDrawWizard wizard(parent ? parent : MainForm());
        wizard.SetEvent(event);
        return wizard.exec() == QDialog::Accepted;
    });
    Launchers().Register<TDrawCalculationLauncher>(DrawCalculationLauncherName(), [](QWidget* parent) {
        TfrmCalculation wizard(parent ? parent : MainForm());
        wizard.Images = MainSmallImages();
        wizard.CalculateEvents();
        return wizard.exec() == QDialog::Accepted;
    });
}
// --- end of the draw-making launchers

// The launchers live as long as the program; the main window is looked up when one runs.
void RegisterDrawWizardLaunchers()
{
    Launchers().Register<TMakeDrawsLauncher>(MakeDrawsLauncherName(), [](TStage* stage) {
        TfrmAutoLoot wizard(MainForm());
        wizard.Images = MainSmallImages();
        wizard.SetStage(stage);
        wizard.exec();
    });
    Launchers().Register<TMakeDrawQualifiersLauncher>(MakeDrawQualifiersLauncherName(), [](TDraw* draw) {
        TfrmMakeDrawQualifiers wizard(MainForm());
        wizard.Images = MainSmallImages();
        wizard.ShowEvents();
        wizard.SetDraw(draw);
        wizard.exec();
    });
    RegisterDrawMakingLaunchers();
}

} // namespace

void AttachDrawWizardCommands(TCommandHost& window)
{
    RegisterDrawWizardLaunchers();
    TCommandHost* main = &window;
    // The draw on screen, and the roster's event; the wizards need an event with draws.
    const auto drawOnScreen = [main]() -> TDraw* {
        TOrvaneDraw* view = main->Views().GetActiveDrawView();
        return view ? view->FDraw : nullptr;
    };
    const auto rosterEventWithDraws = [main]() -> TEvent* {
        TEvent* event = TEventTrees::GetSelectedEvent(main->Views().EventTrees().RosterTree());
        // The wizards work on the chosen event's draws: the user is told what to choose first.
        if (!event) {
            ShowInformation(!::Tournament || ::Tournament->Events->Count() == 0
                                ? QStringLiteral("The tournament has no events, so there are no draws to make.")
                                : QStringLiteral("Please select an event in the Roster view."));
            return nullptr;
        }
        if (event->FDraws->Count() == 0) {
            MessageDlg(QStringLiteral("This event has no draws."), TMsgDlgType::mtInformation, mbOK);
            return nullptr;
        }
        return event;
    };
    window.ActionManager().Attach(QStringLiteral("DrawMakeDraw"), [main, drawOnScreen, rosterEventWithDraws] {
        // Judo makes the draws of several categories at once, from the players approved at the weigh-in.
        if (::Tournament && ::Tournament->FSport == spJudo) {
            TJudoPlanning planning;
            AttachJudoPlanningDialogs(planning, main->DialogOwner(), MainSmallImages());
            planning.OnEventChanged = [main](TEvent* event) { main->Views().EventTrees().UpdateEventIcon(event); };
            planning.MultiMakeEvent(nullptr);
            main->Views().ShowRoster();
            main->Views().ShowDraws();
            return;
        }
        TEvent* event = rosterEventWithDraws();
        if (!event)
            return;
        TDraw* shown = drawOnScreen();
        // The wizard works on the stage the user has chosen in the roster, whatever draw the Draws page shows.
        TStage* stage = main->Views().GetSelectedStage();
        Launch<TMakeDrawsLauncher>(MakeDrawsLauncherName(), stage && stage->FEvent == event ? stage : nullptr);
        if (shown)
            shown->Invalidate();
    });
    window.ActionManager().Attach(QStringLiteral("DrawMakeDrawQualifiers"), [drawOnScreen, rosterEventWithDraws] {
        if (!rosterEventWithDraws())
            return;
        TDraw* shown = drawOnScreen();
        Launch<TMakeDrawQualifiersLauncher>(MakeDrawQualifiersLauncherName(), shown);
        if (shown)
            shown->Invalidate();
    });
    window.SetDrawSimulationHandler([](TDraw* draw, TDrawSimulation simulation) {
        // The federation's simulation belongs to its own draw wizard.
        if (simulation == dsQVF) {
            RunQVFDrawSimulation(draw);
            return;
        }
        TfrmAutoLoot wizard(MainForm());
        wizard.HideWarnings = true;
        wizard.Simulation = true;
        wizard.SetDraw(draw);
        wizard.RunBWFSimulation();
    });
}
