#pragma once
// The event pickers, registered by name with the launcher registry (platform/ui/Launchers.h) for the
// tournament dialogs' Pick commands and keys:
//   "Event Picker"              setup/federation/QVFTournamentProperties.h: the code picker; the ticked rows
//                               and the typed fee after OK
//   "Event Picker By Category"  setup/tournament/TournamentProperties.h: the category picker, which adds the
//                               ticked events itself on OK
void RegisterEventPickerLaunchers();
