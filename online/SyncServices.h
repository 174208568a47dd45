#pragma once
// What every sender of a synchronisation request shares: the client group of the request header, which tells
// the service who sends, and the message box for a request that failed.
#include "foundation/VersionInfo.h"
#include "online/XZJSync.h"

// The program's version as the service knows it.
constexpr int SyncVersionHi = ProgramVersionMajor;
constexpr int SyncVersionLo = ProgramVersionMinor;

// True for every organisation except 104; there only when a tournament information downloaded from the
// service (type 5) carries organisation 104.
bool IsOfficialTournament();

// Appends the client group (organisation, sport, language, version, official tournament) to the request's
// Header. With the check off the tournament counts as official.
void AddSyncHeader(TXZJSync& sync, bool checkOfficial = false);

// The message of the request's last result code (its ResultID), shown as an error.
QString SyncErrorText(const TXZJSync& sync);
void ShowSyncError(const TXZJSync& sync);
