#pragma once
// The main window's side of the lottery wizards: their launchers, the draw commands that open them, and the
// hand-over of the "-BWFDRAW" switch.
class TCommandHost;

// Registers the wizards' launchers (once per run) and attaches "Make Draw..." and "Make Draw Qualifiers...",
// which work on the window's roster event and the draw it shows.
void AttachDrawWizardCommands(TCommandHost& window);
