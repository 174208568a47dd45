#pragma once
// The TV interface feed: while the organiser works, every saved player and match of the open tournament
// goes to the TV system at the per-file address LiveTVIP, with the matches a result feeds into and the
// standings of round-robin draws; inside a batch (BeginTVUpdate ... EndTVUpdate, network/TVFeed.h) the
// matches and draws are held back and go in one message when the outermost batch closes. The whole
// tournament, all players and all matches go on demand. Every send writes a line into the file's TV log.
//
// The messages are made on the main thread and need an open tournament file (the settings live there);
// without one the hooks and sends do nothing. They go to the TV system on the link's own thread, in the
// order made, and each log line is written on the main thread when the TV system has answered (or the
// time-out passed), unless the file was closed meanwhile.
#include <QString>
#include <functional>

class TDraw;
class TMatch;
class TPlayer;
class TZJTVClient;
class TZJTVXml;

// The organisation the TV system knows this program by.
constexpr int TVOrganizationID = 24;
// Lines the TV log keeps.
constexpr int TVLogLines = 50;

// The program-wide TV client, host "127.0.0.1" until a setting is applied; its own servers stay off, the
// link only sends. CreateTVClient makes a new one (which also registers the sender of the held-back
// changes); FreeTVClient frees it when it is still the current one, so that a window that goes after the
// next one was made leaves that one's client alone. Without a client nothing is sent or logged.
TZJTVClient* CreateTVClient();
void FreeTVClient(const TZJTVClient* client);
TZJTVClient* TVClient();
// The file is closing: the answers still to come write nothing into it.
void TVTournamentClosing();
// Messages made whose answer has not been logged yet.
int TVSendsPending();

// The hooks of the database layer (after a player or match is saved) and the order-of-play view: when
// LiveTVEnabled is set, the player is sent; the match, its winner and loser targets, and for a real match
// its draw's standings are sent or held back.
void TVPlayerChanged(TPlayer* player);
void TVMatchChanged(TMatch* match);

// Sends a player whose NeedTVUpdate flag is set (the flag is cleared first); never held back.
void SendTVPlayer(TPlayer* player);
// A real match, sent at once outside a batch and held back (once) inside one.
void SendTVMatch(TMatch* match);
// The standings of a round-robin draw, sent at once outside a batch and held back (once) inside one.
void SendTVStandings(TDraw* draw);
// What the batch held back, in one message; nothing while LiveTVEnabled is off.
void SendTVPending();
// The tournament with its events, courts, entries, draws and officials; every player; every real match;
// the standings of every round-robin draw. These look at no switch: the user or the live-score server
// asked for them.
void SendTVTournamentInfo();
void SendTVPlayers();
void SendTVMatches();
void SendTVAllStandings();

// Points the TV client at LiveTVIP ("127.0.0.1" when unset).
void ApplyTVServerSetting();
// Puts a line "date time : text" on top of the log, keeping the newest TVLogLines lines.
void AddTVLog(const QString& text);
// Called after every line AddTVLog wrote; empty unregisters.
void SetOnTVLogChanged(std::function<void()> handler);

// The records as the messages carry them. A player without member ID is left out.
void AddTVPlayer(TZJTVXml& xml, const TPlayer& player);
void AddTVMatch(TZJTVXml& xml, const TMatch& match);
// One Standing per line of the draw's ranking list (within its size) that has an entry.
void AddTVStandings(TZJTVXml& xml, const TDraw& draw);
