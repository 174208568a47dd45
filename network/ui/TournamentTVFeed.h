#pragma once
// What the Zizevizero RI displays receive: the tournament document (the matches on court, just finished
// and coming next, the events with their draws and draw views, the day's orders of play), the command
// documents of the live draw, and, when the program's settings file asks for it, a structure file of the
// whole tournament beside the feed. The senders are registered in the hooks the views and the draw
// dialogs call (SendTournamentTV, SendTournamentTVCommand).
#include "platform/rtl/DateTime.h"

#include <QString>
#include <functional>

class TStringList;
class TTournament;

// What one build of the document depends on besides the tournament.
struct TTournamentTVQuery {
    bool Force = false;  // a test send: every finished match, and the scheduled ones regardless of day
    TDateTime Today = 0; // the date whose tournament day is the current day
    int LocationID = 0;  // the location shown; 0 or an unknown one: all
};

// The document's lines, in order; the sender ends each with CR LF.
void TournamentTVLines(const TTournament& tournament, const TTournamentTVQuery& query, TStringList& lines);

// Builds the document for the open tournament and sends it off the main thread; without forcing nothing is
// built or sent while the automatic update (UpdateCableNews) is off. `done` gets the addresses that failed
// on the main thread once the hosts have been tried.
void SendTournamentTVData(bool force, std::function<void(const QString& errors)> done = {});
// A forced send; `done` gets the addresses that failed, each followed by CR LF.
void TestTournamentTV(std::function<void(const QString& errors)> done);

// The structure file: off unless the settings file switches it on; its folder is the settings file's,
// or the open tournament's folder when that names none.
void SetTournamentStructureFile(bool enabled, const QString& folder);
// Where the structure file goes now; empty when it is off or no tournament is open.
QString TournamentStructureFileName();
// The structure document of the tournament, indented, as UTF-8.
QByteArray TournamentStructureDocument(const TTournament& tournament);
// Writes the structure file when it is switched on; the former file stays whole when the write fails.
// False when it is switched on and could not be written.
bool WriteTournamentStructureFile();

// Puts the real senders into the hooks of the tournament document and the command documents.
void RegisterTournamentTVSenders();
