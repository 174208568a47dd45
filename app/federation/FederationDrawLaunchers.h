#pragma once
// The federation editions' draw wizard and entry dialogs, registered by name for the roster's and the draws
// view's commands (views/roster/RosterLaunchers.h):
//   "Draw Wizard QVF"                    TMakeDrawQVFLauncher, the wizard on the stage
//   EntryPropertiesLauncherName(1, 2, 5, 6-8)  TEntryPropertiesLauncher, the edition's entry dialog
class TDraw;

void RegisterFederationDrawLaunchers();
// The developer run of "-QVFDRAW" on the draw's stage.
void RunQVFDrawSimulation(TDraw* draw);
