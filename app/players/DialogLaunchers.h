#pragma once
// Registers the launchers of the record dialogs (code violations, entry offences, messages) that the match
// and player dialogs and the views open by name. Once per program; a second call changes nothing.
void RegisterDialogLaunchers();
