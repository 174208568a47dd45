#pragma once
// The batch of changes for the TV system and the send of the Zizevizero RI documents, as the commands
// that change many matches at once use them. Inside a batch the TV feed holds its sends back; closing the
// outermost batch sends what was held back, in one message.
//
// The TV feed and the Zizevizero RI feed register their senders here when they start; until one is
// registered its send does nothing, as when the feed is switched off.
#include "network/DisplayLink.h"
#include "platform/rtl/Collection.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

// Opens a batch; batches nest.
void BeginTVUpdate();
// Closes a batch; closing the outermost one sends what the feed held back. A close without an open batch
// is ignored, so that a stray close cannot leave the feed sending at once while a batch is open.
void EndTVUpdate();
// The number of open batches.
int TVUpdateCount();
// The sender of the held-back changes; empty unregisters. It runs when the outermost batch closes, and
// the held-back lists are emptied afterwards whether it sent anything or not.
void SetTVPendingSender(std::function<void()> sender);

class TDraw;
class TMatch;
// What the TV feed holds back while a batch is open: matches and round-robin draws, each once, in the
// order they came. The lists only point; the tournament owns the records.
const std::vector<TMatch*>& TVPendingMatches();
const std::vector<TDraw*>& TVPendingDraws();
// False when the record is held back already.
bool AddTVPendingMatch(TMatch* match);
bool AddTVPendingDraw(TDraw* draw);

// Sends the matches document and the tournament document to the Zizevizero RI hosts.
void SendTournamentTV();
void SetTournamentTVSender(std::function<void()> sender);

// The Zizevizero RI displays and the sender of their documents.
class TStringList;

// One display host.
class TTournamentTVClient : public TCollectionItem {
  public:
    bool FEnabled = true;
    QString FIP;
    int FErrorCount = 0; // failed sends in a row
};

// The display hosts, kept in the program options (CableNewsIP, CableNewsEnabled).
class TTournamentTVClients : public TOwnedCollection<TTournamentTVClient> {
  public:
    TTournamentTVClient* Add() { return Emplace(); }
    TTournamentTVClient* Items(int index) const { return GetItem(index); }
    // One host per address of CableNewsIP (commas, blanks and line breaks all separate); a host is
    // enabled unless the flag at its place in CableNewsEnabled reads as a number other than 1.
    void LoadConfiguration();
    // Writes the addresses, one per line, and the flags as "1"/"0" comma text into the options in memory;
    // they reach the options file with the other options.
    void SaveConfiguration() const;
};

// The program's one list of display hosts.
TTournamentTVClients& TournamentTVClients();

// Milliseconds a display may take to accept the connection and the data.
constexpr int TournamentTVTimeOut = 3000;

// The bytes that travel in the frame: the lines as UTF-8 with a byte-order mark, CR LF after each line,
// compressed into one gzip member.
QByteArray TournamentTVPayload(const TStringList& lines);

// Sends the lines to every enabled host (to every host when forced) at CableNewsPort, each display on a
// lane of its own (DisplayLink.h), so that one dead display holds up no other. The lines are packed and sent
// off the caller's thread, in the order made for each display; a document still waiting for a display gives
// way to a newer one, and a display that failed is tried again after a back-off rather than once per change.
// The outcome of every delivery is taken on the main thread: a host that took the data has its count of
// failures cleared; a host that failed is counted, and the fifth failure in a row disables it, saves the list
// and tells the user. `done` hears, once every host has been tried with these lines or with newer ones that
// took their place, the hosts that failed (address and CR LF each).
void SendToTournamentTVClients(const TStringList& lines, bool force,
                               std::function<void(const QString& errors)> done = {});
// A command document for the enabled hosts: commands keep their order and do not give way to documents.
void SendCommandToTournamentTVClients(const TStringList& lines);
// Sends made whose outcome has not been taken yet.
int DisplaySendsPending();
// What the display link holds for the host at that place of the list (its address and today's port).
TDisplayLink::TFigures DisplayHostFigures(int index);
// The time a display has to take the connection and the data (TournamentTVTimeOut unless set).
void SetDisplayTimeOut(int milliseconds);
// The wait after a display's first failure in a row, doubled after each further one up to `most`
// (milliseconds; 1000 and 30000 unless set); the waits under way are measured anew.
void SetDisplayRetryBackOff(int first, int most);
