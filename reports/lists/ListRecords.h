#pragma once
// The records the list commands hand to their reports, gathered from the tournament in the lists' orders.
// The lists do not own their records.
class TClubList;
class TDrawList;
class TEntryList;
class TEventList;
class TNoteList;
class TPlayerList;
class TTournament;

// Every draw of every event: events in collection order, each event's draws in its draw-list order.
void GatherDraws(const TTournament& tournament, TDrawList& draws);
// Entries of doubles events without a second player whose first stage entry is not in an Exclude stage (an
// entry without stage entries counts), by number.
void GatherPartnerWanted(const TTournament& tournament, TEntryList& entries);
// The clubs with at least one player by name, then one null entry when any player has no club.
void GatherClubs(const TTournament& tournament, TClubList& clubs);
// All events in collection order.
void GatherEvents(const TTournament& tournament, TEventList& events);
// All notes: open before done, by player, by time stamp.
void GatherNotes(const TTournament& tournament, TNoteList& notes);
// The players who play in at least one event, by name.
void GatherPlayingPlayers(const TTournament& tournament, TPlayerList& players);
