#pragma once
// The planning dialogs that the main window and the views open, registered by name with the launcher
// registry (platform/ui/Launchers.h). Each runs modally over the main window (or the parent given):
//   "Plan Match"            bool(TMatch* match)   true when the plan dialog closed with OK (the match is saved then)
//   "Plan Round"            views/draws/DrawCommandLaunchers.h: round planning of the given matches
//   "Schedule Tournament"   views/draws/DrawCommandLaunchers.h: the automatic scheduling wizard (nothing in judo)

// Registers them; a name that has a launcher already keeps it.
void RegisterScheduleLaunchers();
