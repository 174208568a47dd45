#pragma once
// What the Zizevizero RI displays receive: the tournament document (the matches on court, just finished
// and coming next, the events with their draws and draw views, the day's orders of play), the command
// documents of the live draw, and, when the program's settings file asks for it, a structure file of the
// whole tournament beside the feed. The senders are registered in the hooks the views and the draw
// dialogs call (SendTournamentTV, SendTournamentTVCommand).
#include "platform/rtl/DateTime.h"

#include <QString>
#include <QtGlobal>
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

// Asks for the document of the open tournament and returns: the document is built afterwards, a few steps
// per turn of the window's event loop, and packed and sent off the main thread; without forcing nothing is
// built or sent while the automatic update (UpdateCableNews) is off. Documents asked for while one waits
// or is being built share that one (a change made while it is built starts it again), so a burst of
// changes costs one build and the displays get the newest text. Command documents keep their place behind
// the documents asked for before them. `done` gets the addresses that failed on the main thread once the
// hosts have been tried.
void SendTournamentTVData(bool force, std::function<void(const QString& errors)> done = {});
// A forced send; `done` gets the addresses that failed, each followed by CR LF.
void TestTournamentTV(std::function<void(const QString& errors)> done);
// A document or command asked for that has not gone to the display link yet.
bool DisplayFeedBusy();
// Steps of the document built per turn of the event loop: 0, the default, builds for a few milliseconds
// per turn; n builds n steps a turn, however long they take.
void SetDisplayFeedStepsPerTurn(int steps);
// What the window's thread spent on the last document, from when it began: the turns of the event loop it
// took, how often a change started it again, the longest turn and all turns together.
struct TDisplayFeedFigures {
    int Turns = 0;
    int Restarts = 0;
    qint64 LongestTurnNs = 0;
    qint64 TotalNs = 0;
};
TDisplayFeedFigures LastDisplayDocumentFigures();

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
