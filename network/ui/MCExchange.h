#pragma once
// The serving workstation's side of the workstation network: the answer to each action, the update
// processor that applies the changes the other workstations send, and the records they add.
#include "network/ZJMCBase.h"

#include <functional>

class TCourt;
class TMatch;

// What the exchange asks of the main window and its views; an unset hook is skipped.
struct TMCWindowHooks {
    // Takes a decided match off its court.
    std::function<void(TMatch*)> MatchOffCourt;
    // Puts the match on the court without any warning.
    std::function<void(TMatch*, TCourt*)> MatchToCourt;
    // Frees the court without asking.
    std::function<void(TCourt*)> FreeCourt;
    // The weigh-in list shows the players' new weights.
    std::function<void()> RefreshWeighIn;
};

// The program options the tournament snapshot carries.
struct TMCSnapshotOptions {
    int NaamDisplay = 1;
    bool ShowMatchFlags = true;
    bool ShowMatchColors = true;
};

// The receive handler of the endpoint (runs on the connection's thread). Action texts compare ignoring
// case. SENDUPDATE is copied into the endpoint's queue; SENDTOURNAMENTINFO and ADDRECORD run on the main
// thread while the connection waits; every other action does nothing.
void MCReceiveData(TZJMCBase& ASender, const QString& AAction, TZJMCXml& AXMLin, TZJMCXml& AXMLout,
                   const std::function<TMCSnapshotOptions()>& AOptions);

// Applies one queued SENDUPDATE message to ::Tournament, on the main thread. A record that fails is
// written to the daily log by name and ID; the message's other records still apply. A match record whose
// result may not go in fails so and changes nothing of its match: one that would take away or turn a result
// whose players have played on (the later match named), one for a match a side of which still waits for its
// player (the matches to decide first named), one that would let a bye win or play. The sender is not told:
// its SENDUPDATE was answered when it was queued.
void ProcessMCUpdate(TZJMCXml& AXml, const TMCWindowHooks& AHooks);

// Creates the notifications and payments of an ADDRECORD request, each as a new row whatever ID the
// request names, and writes their stored IDs with the sender's GUID into the reply's tournament group.
void AddMCRecords(TXMLNode* ATournament, TZJMCXml& AXMLin, TZJMCXml& AXMLout);

// The whole tournament in the reply's tournament group (settings, then every collection); the tournament
// code is the file's unique code.
void AddTournamentToMCXml(TXMLNode* ATournament, TZJMCXml& AXml, const QString& ATournamentCode,
                          const TMCSnapshotOptions& AOptions);
