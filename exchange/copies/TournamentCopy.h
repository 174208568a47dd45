#pragma once
// A copy of the open tournament's file, made to run part of the tournament elsewhere (another site, another
// computer), read back into the open tournament. The copy is opened only to read it; it keeps the database ids of
// the open tournament, so its rows are found by id, never by name.
#include <QString>

class TDBConnection;

inline constexpr const char* CopyIsOpenFileText =
    "This is the tournament file you have currently opened.\r\nYou cannot import from this file.";
inline constexpr const char* CopyOfOtherTournamentText =
    "This tournament file does not contain data from the currently openened tournament.";
// The per-file setting that remembers the copy last imported from (results and schedule share it).
inline constexpr const char* ImportResultsFileSetting = "ImportResultsFile";

enum class TCopyCheck { Valid, OpenFile, OtherTournament, Unreadable };

// The file is the open tournament's own file, also when reached through another path or a symbolic link.
bool IsOpenTournamentFile(const QString& fileName);
// The tournament identity ("UniCode") stored in the file on the connection; empty when it has none.
QString StoredUniCode(TDBConnection& connection);
// Opens the file read-only on the connection and checks that it holds the open tournament. Unless the answer
// is Valid the connection is left closed.
TCopyCheck OpenTournamentCopy(TDBConnection& copy, const QString& fileName);
