#pragma once
// The planning dialogs that the main window and the views open, registered by name with the launcher
// registry (platform/ui/Launchers.h). Each runs modally over the main window:
//   "Plan Match"   bool(TMatch* match)   true when the plan dialog closed with OK (the match is saved then)
// ==== Schedule checks and urgent matches ====
//   "Conflicts", "Check Rest Time", "Singles After Doubles", "Validate Schedule", "Urgent Matches"
//                  bool(QWidget* parent)   the check lists, the schedule validation and the urgent matches
// ==== end Schedule checks and urgent matches ====

// Registers them; a name that has a launcher already keeps it.
void RegisterScheduleLaunchers();
