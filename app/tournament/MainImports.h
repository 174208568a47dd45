#pragma once
// The main window's side of the imports: the commands that open the import wizards, and the launchers by which
// the import engines below the main window reach the sheet choice and the reload of the open file.
class QWidget;
class TActionManager;

// Registers the launchers (once per run) and attaches the import commands, whose wizards open over the owner.
void AttachImportCommands(TActionManager& actions, QWidget* owner);
