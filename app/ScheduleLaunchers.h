#pragma once
// The planning dialogs that the main window and the views open, registered by name with the launcher
// registry (platform/ui/Launchers.h). Each runs modally over the main window:
//   "Plan Match"   bool(TMatch* match)   true when the plan dialog closed with OK (the match is saved then)

// Registers them; a name that has a launcher already keeps it.
void RegisterScheduleLaunchers();
