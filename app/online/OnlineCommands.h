#pragma once
// The online service's message bookkeeping, reached by name from the messages view and the composing
// commands, and the window's online dialogs: "Tournament Online" behind "Publish...", the start question of
// the Dutch federation's new tournaments.
class TCommandHost;

// Before the views are built: they attach "Pickup Confirmations", "Confirmed" and first-match "SMS" only when
// these are there.
void RegisterOnlineLaunchers();
void AttachOnlineCommands(TCommandHost& window);
