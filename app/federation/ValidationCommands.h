#pragma once
// The main window's player validation and the federation's exchange commands: "Player Validation..." and its
// Dutch twin "Controleer Inschrijvingen...", the roster's re-validation, the federation's data import and
// re-download, the results submission and the match-change download. The federation's windows are reached
// through their launchers; a command whose window has no launcher stays disabled.
class TCommandHost;
class TPlayerList;
class QWidget;

void AttachValidationCommands(TCommandHost& window);

// The validation that fits the edition and organisation, run on the players of the list; afterwards the
// player list and the active entry list are repainted.
void ValidatePlayers(TCommandHost& window, TPlayerList* players);

// The first round-robin draw with a position that has neither an entry nor a link; none when there is none.
class TDraw;
class TTournament;
TDraw* FirstRoundRobinWithByes(const TTournament& tournament);
// The players that are not validated and have matches; in the beach edition only the players with matches in
// one of the federation's beach events count.
int UnvalidatedPlayersWithMatches(const TTournament& tournament, int edition);
