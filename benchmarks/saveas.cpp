// "Save As New Tournament" with "Delete all players" on a tournament of 1,000 players (one entry and one
// payment each, in 20 events) against the plain copy of the same file, in the same run. Prints both times in
// milliseconds and their ratio. The Save As run covers the copy, its changes, loading the new file and
// deleting every player in one transaction.
#include "benchmarks/support/OldTournamentFile.h"
#include "database/Datamod.h"
#include "exchange/copies/NewTournament.h"
#include "model/OrvaneTournament.h"
#include "platform/db/Connection.h"

#include <QFile>
#include <cstdio>

using namespace bench_files;

namespace {

constexpr int SaveAsPlayers = 1000;
constexpr int SaveAsEvents = 20;
constexpr int SaveAsRuns = 3;

// Builds the source file for both measurements. All rows go in under one transaction, so SQLite or
// any other engine behind the connection is not asked to commit per insert.
void MakeFile(const QString& file)
{
    MakeEmptyTournamentFile(file);
    TDBConnection c;
    c.Open(file, DatabasePassword());
    c.BeginTrans();
    c.Execute(QStringLiteral("insert into settings (name, Value) values ('UniCode', 'bench'), "
                             "('Tournament', 'Bench Open')"));
    c.Execute(QStringLiteral("insert into tournamentday (id, tournamentday) values (1, 46000), (2, 46001)"));
    for (int e = 1; e <= SaveAsEvents; ++e)
        c.Execute(QStringLiteral("insert into event (id, name) values (%1, 'Event %1')").arg(e));
    for (int p = 1; p <= SaveAsPlayers; ++p) {
        c.Execute(QStringLiteral("insert into player (id, name, firstname) values (%1, 'Name%1', 'First')").arg(p));
        // QString::arg fills both %1 places with the player id, then %2 with the event. The modulo
        // keeps the event within 1 to 20: player 19 goes to event 20, player 20 to event 1, so
        // 1,000 players make 50 entries per event.
        c.Execute(QStringLiteral("insert into entry (id, event, player1) values (%1, %2, %1)")
                      .arg(p)
                      .arg(1 + p % SaveAsEvents));
        c.Execute(QStringLiteral("insert into payment (player, amount, paymentdate, paymenttype) "
                                 "values (%1, 10, 46000.5, 1)")
                      .arg(p));
    }
    c.CommitTrans();
}

// Switches the module and the model to another file. Closing and clearing come before the new name
// is set, and a failed load ends the process with status 1, so no figures are printed.
void Load(TDM& dm, TTournament& t, const QString& file)
{
    dm.Close();
    t.Clear();
    dm.SetTournamentFileName(file);
    dm.Open();
    if (dm.OpenTournament(1) != 0) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(file));
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    TScratchProgram program(argc, argv);
    TDM& dm = program.Module();
    TTournament& t = program.Tournament();
    // The callback holds the module by reference, so the module must still exist whenever the
    // tournament commits.
    t.FOnCommitTransaction = [&dm] { dm.CommitTransaction(); };

    const QString source = program.FilePath(QStringLiteral("bench.zj"));
    const QString plain = program.FilePath(QStringLiteral("plain.zj"));
    const QString target = program.FilePath(QStringLiteral("new.zj"));
    MakeFile(source);

    // QFile::copy refuses to overwrite, so the previous run's copy has to be removed before each
    // run.
    const double copy = BestOf(
        SaveAsRuns, [&] { QFile::remove(plain); },
        [&] {
            if (!QFile::copy(source, plain)) {
                std::fprintf(stderr, "plain copy failed\n");
                std::exit(1);
            }
        },
        [] {});

    bool failed = false;
    // Each run starts from the source again, because the run before it left the new file loaded.
    const double saveAs = BestOf(
        SaveAsRuns, [&] { Load(dm, t, source); },
        [&] {
            MakeNewTournamentFile(target, 7, NewTournamentUniCode());
            Load(dm, t, target);
            RenewTournamentInformations();
            // The deletion stands first in the condition so that it runs even after an earlier
            // failure; the old value comes last and keeps that failure.
            failed = !EmptyNewTournament(true, false, false) || t.Players->Count() != 0 || failed;
        },
        [] {});
    dm.Close();
    if (failed) {
        std::fprintf(stderr, "Save As did not delete every player\n");
        return 1;
    }
    std::printf("players: %d\n", SaveAsPlayers);
    // The measured times are in seconds, hence the factor 1000; the ratio below needs none.
    std::printf("plain copy of the file: %.1f ms\n", copy * 1000);
    std::printf("Save As New Tournament, players deleted: %.1f ms\n", saveAs * 1000);
    std::printf("ratio Save As / plain copy: %.1f\n", saveAs / copy);
    return 0;
}
