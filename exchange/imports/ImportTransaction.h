#pragma once
// How every import writes: all of it or nothing. The writes run in one model transaction whose commit is one
// database transaction (the batches of the commit and the rows saved at once nest in it as savepoints). When
// anything fails, nothing reaches the file: the database transaction is rolled back, the tournament is read
// again from the file (the model held what never reached it), and the user is told what failed.
#include <QString>
#include <QtGlobal>
#include <exception>
#include <functional>

// The main window's reload of the open file (views and menus follow it), opened by name; without it the
// model alone is read again.
using TReloadTournamentLauncher = void();
inline constexpr const char* ReloadTournamentLauncherName = "ReloadTournament";

// writes makes and saves the records; completeRows runs after the model's commit, inside the same database
// transaction, for records whose batch writes only some of their columns (they are saved again one by one).
// True when everything reached the file. Inside an open transaction it nests: a failure rolls its own part
// back and raises to the caller.
bool RunImportTransaction(const std::function<void()>& writes, const std::function<void()>& completeRows = {});

// A take-in of many records, each imported all or nothing on its own (the online entries, one entrant at a
// time). Syncing the file for every record cost most of the take-in's time, so while a batch lives, the records
// run by RunImportTransaction share one database transaction, each in a savepoint of its own: a record that
// fails is rolled back to its savepoint only; what the earlier records wrote is committed before the tournament
// is read again from the file and the failure is told, as when every record had its own transaction. The batch
// commits when it ends (a take-in cancelled half-way keeps the records taken) and at the first record boundary
// after CommitInterval, so that a crash or a power cut loses at most the records of that last stretch and
// never part of one. A record run inside a transaction of someone else's nests in it as before.
class TImportBatch {
  public:
    TImportBatch();
    // Commits what the records wrote; when the file refuses it, the tournament is read again from the file and
    // the failure is told.
    ~TImportBatch();
    TImportBatch(const TImportBatch&) = delete;
    TImportBatch& operator=(const TImportBatch&) = delete;

    // Commits what the records wrote so far. False (after reading the tournament again and telling the
    // failure) when the file refused it.
    bool Commit();

    // The longest stretch of records, in milliseconds, that the batch holds uncommitted.
    int CommitInterval = 1000;

  private:
    friend bool RunImportTransaction(const std::function<void()>&, const std::function<void()>&);
    TImportBatch* FOuter = nullptr;
    int FLevel = 0; // the connection's level of the batch's transaction; 0 while none is open
    qint64 FOpenedAt = 0;
};

// Whether the last commit of the model stored every queued save and delete (a batch that rolled back leaves
// its queue filled). Imports that commit row by row inside their transaction check each row with it.
bool ImportQueuesEmpty();

// Reads the open tournament again from its file after a write the file refused (the model holds what never
// reached it): through the main window's reload when there is one, so that its views follow.
void ReloadTournamentFromFile();
