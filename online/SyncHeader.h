#pragma once
// The client group that identifies the sending program in a request's header: the open tournament's
// organisation and sport, the language and version numbers, and whether the tournament is an official one.
class TXZJSync;

// The program's version as the online service knows it.
constexpr int SyncVersionHi = 2025;
constexpr int SyncVersionLo = 3;

// True for every organisation but 104; for 104 only with a federation tournament record (type 5) of
// organisation 104.
bool IsOfficialTournament();
// Appends the client group to the request's header; without the check the tournament counts as official.
void AddSyncHeader(TXZJSync& request, bool checkOfficial);
