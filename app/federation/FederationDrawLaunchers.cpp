/*
 * Makes the draw wizard and the entry dialogs reachable through the launcher registry, so callers
 * need only a name and the launcher's type. Each launcher builds its dialog on the stack, hands it
 * the stage or entry before it runs, and returns true only when it closes with OK. The simulation
 * bypasses the registry and drives the same wizard directly.
 */
#include "app/federation/FederationDrawLaunchers.h"
#include "app/commands/CommandHost.h"

#include "federation/ui/FederationEntryProperties.h"
#include "federation/ui/MakeDrawQVF.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "views/roster/RosterLaunchers.h"

namespace {

// The tree widget is there for the launcher's signature and is not used. Without an entry the
// result is false, the same as after a cancel.
template <class Dialog> bool RunEntryDialog(QWidget* parent, TEntry* entry, QTreeWidget*)
{
    if (!entry)
        return false;
    Dialog dialog(parent ? parent : MainForm());
    dialog.SetEntry(entry);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

void RegisterFederationDrawLaunchers()
{
    TLaunchers& l = Launchers();
    l.Register<TMakeDrawQVFLauncher>(MakeDrawQVFLauncherName(), [](QWidget* parent, TStage* stage) {
        if (!stage)
            return false;
        TfrmMakeDrawQVF wizard(parent ? parent : MainForm());
        wizard.Images = MainSmallImages();
        wizard.SetStage(stage);
        return wizard.exec() == QDialog::Accepted;
    });
    l.Register<TEntryPropertiesLauncher>(EntryPropertiesLauncherName(1), RunEntryDialog<TfrmQVFEntryProperties>);
    l.Register<TEntryPropertiesLauncher>(EntryPropertiesLauncherName(2), RunEntryDialog<TfrmQVFJuniorsEntryProperties>);
    l.Register<TEntryPropertiesLauncher>(EntryPropertiesLauncherName(5), RunEntryDialog<TfrmVENDRAEntryProperties>);
    l.Register<TEntryPropertiesLauncher>(EntryPropertiesLauncherName(6), RunEntryDialog<TfrmQVFSeniorsEntryProperties>);
}

void RunQVFDrawSimulation(TDraw* draw)
{
    if (!draw || !draw->FStage)
        return;
    TfrmMakeDrawQVF wizard(MainForm());
    // Set before SetStage, so the wizard already has its mode when it gets the stage.
    wizard.Simulation = true;
    wizard.SetStage(draw->FStage);
    wizard.RunQVFSimulation();
}
