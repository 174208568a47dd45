#pragma once
// The online entries commands of the main window: the entries wizard ("Entries..."), the sign-in download,
// the KNLTB acceptance list download and the entry cards of chosen players ("Entry Cards...").
class TCommandHost;

void AttachOnlineEntryCommands(TCommandHost& window);

// The list of member numbers of online entrants the organiser deleted, read from the open file: the entries
// wizard keeps them out of "New", and a deletion adds to what the file holds instead of replacing it.
void LoadDeletedInternetPlayers();
