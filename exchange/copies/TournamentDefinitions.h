#pragma once
// The tournament definitions of a tournament downloaded from a federation: one information record per
// federation tournament, to which that tournament's events are linked.
#include <QList>

class TTournamentInformation;

// The downloaded records in the order of the tournament's collection.
QList<TTournamentInformation*> TournamentDefinitions();
// Unlinks the definition's events (no record, no foreign id) and deletes it, in one transaction. True when
// everything reached the file.
bool DeleteTournamentDefinition(TTournamentInformation* definition);
