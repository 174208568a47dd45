#pragma once
// The main window's ways into the tournament set-up download: "Import Tournament Data...", the Dutch
// federation's "Download Toernooi Definitie...", and the unattended download of the command line.
class TCommandHost;
void AttachTournamentWizardCommands(TCommandHost& window);
