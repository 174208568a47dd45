#pragma once
// The draw making dialogs that the draws view and the draw commands open by name (views/draws/DrawLaunchers.h
// and views/draws/DrawCommandLaunchers.h), the roster's event dialogs (seeding, acceptance, split, exclusion),
// the draw picker, and the developer key of the live draw window.
class TCommandHost;

// Registers them; a name that has a launcher already keeps it.
void RegisterDrawDialogLaunchers(TCommandHost* main);
