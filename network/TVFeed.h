#pragma once
// The batch of changes for the TV system and the send of the Zizevizero RI documents, as the commands
// that change many matches at once use them. Inside a batch the TV feed holds its sends back; closing the
// outermost batch sends what was held back, in one message.
//
// The TV feed and the Zizevizero RI feed register their senders here when they start; until one is
// registered its send does nothing, as when the feed is switched off.
#include <functional>

// Opens a batch; batches nest.
void BeginTVUpdate();
// Closes a batch; closing the outermost one sends what the feed held back. A close without an open batch
// is ignored, so that a stray close cannot leave the feed sending at once while a batch is open.
void EndTVUpdate();
// The number of open batches.
int TVUpdateCount();
// The sender of the held-back changes; empty unregisters.
void SetTVPendingSender(std::function<void()> sender);

// Sends the matches document and the tournament document to the Zizevizero RI hosts.
void SendTournamentTV();
void SetTournamentTVSender(std::function<void()> sender);
