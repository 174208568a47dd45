#pragma once
// The multi-select player picker, which report and message commands open by name, and the player list
// report command that uses it.
void RegisterPlayerListLaunchers();
