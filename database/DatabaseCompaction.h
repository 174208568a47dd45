#pragma once
// Compaction of a closed database file in place (the tournament file, the player database).
#include <QString>
#include <functional>

class TDBConnection;

// Writes the compacted copy to the file's name with ".tmp" appended (a work file left there before is
// deleted first), makes the copy durable, and only then puts it in the file's place with one rename, so
// that the file is at every moment either the old one or the complete new one. When any step fails the
// original stays as it was, the work file is removed, and the error reaches the caller. AInterrupt, when
// given, is asked now and then during the copy; true abandons the compaction.
void CompactDatabaseFile(const QString& AFileName, const QString& APassword,
                         const std::function<bool()>& AInterrupt = {});

// For a caller that changes a copy before it takes the file's place: the copy in the work file (one left
// there before, with its journal, is deleted first; on failure none is left), its name returned; then the
// work file made durable and renamed over the file, or removed when that fails. The copy is taken byte for
// byte under the database's read lock, so that no writer changes the file meanwhile and an unfinished
// change of a program cut off is rolled back before; it is not compacted.
// A connection already open on the file, outside a transaction, is used for the read lock instead of a
// new one, which would read the file's structure again.
QString CopyIntoWorkFile(const QString& AFileName, const QString& APassword, TDBConnection* AOpen = nullptr);
void ReplaceByWorkFile(const QString& AFileName);
