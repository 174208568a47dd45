#pragma once
// The fixtures dialog, registered by name with the launcher registry (platform/ui/Launchers.h) under the name
// and signature the Draw menu's "Fixtures..." launches (views/draws/DrawCommandLaunchers.h): modal over the
// parent given (else the main window), true when closed; nothing without a tournament.

// Registers it; a name that has a launcher already keeps it.
void RegisterFixtureLaunchers();
