/*
 * Builds the tournament file, the timing loop and the scratch environment that the conversion
 * benchmarks share. A file starts as empty tables, and a fixed arithmetic pattern then fills it in
 * one transaction, so repeated builds insert the same rows. That file is kept as a source, and
 * each timed run works on a fresh copy of it. The plain SQLite reading goes through the same
 * best-of loop, with copying, opening and closing outside the measured time. Failures to copy or
 * to read end the process, so no time is reported for them.
 */
#include "benchmarks/support/OldTournamentFile.h"

#include "benchmarks/support/BenchPaths.h"
#include "database/ADODBStructure.h"
#include "database/Datamod.h"
#include "database/DatamodFields.h"
#include "database/StructureDescription.h"
#include "model/core/Tournament.h"
#include "platform/system/Folders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace bench_files {

namespace {

void FillOldRows(TDBConnection& c)
{
    // One transaction spans all the inserts, as SQLite would otherwise commit each of the
    // thousands of rows by itself.
    c.BeginTrans();
    TDBCommand player(&c);
    player.SetCommandText(QStringLiteral("INSERT INTO player (id, firstname, name) VALUES (@id, @first, @name)"));
    for (int p = 1; p <= Players; ++p) {
        ParamOf(player, "@id").SetAsInteger(p);
        ParamOf(player, "@first").SetAsString(QStringLiteral("First %1").arg(p));
        ParamOf(player, "@name").SetAsString(QStringLiteral("Player %1").arg(p));
        player.Execute();
    }
    TDBCommand event(&c);
    event.SetCommandText(QStringLiteral("INSERT INTO event (id, name, separateseeding, scoringformatmain, "
                                        "scoringformatqual, scoringformatcons) VALUES (@id, @name, @sep, 1, 2, 3)"));
    TDBCommand draw(&c);
    draw.SetCommandText(QStringLiteral("INSERT INTO draw (id, event, name, drawgroup, qualification, [position], "
                                       "drawtype, drawsize) VALUES (@id, @event, @name, @group, @qual, 1, @type, 32)"));
    TDBCommand entry(&c);
    entry.SetCommandText(QStringLiteral(
        "INSERT INTO entry (id, event, player1, entrylist, seed1, seed2, status, seedtb, chip, qseed1, qseed2, "
        "qstatus, qseedtb, qchip, alternatetb, lltb) VALUES (@id, @event, @player, @list, @n, @n, 4, @n, @n, @n, "
        "@n, 5, @n, @n, @n, @n)"));
    TDBCommand match(&c);
    match.SetCommandText(QStringLiteral(
        "INSERT INTO playermatch (draw, event, entry, planning) VALUES (@draw, @event, @entry, @planning)"));
    // Integer division: 4000 / (60 * 2) gives 33 rows per draw, which leaves 40 over.
    const int matchesPerDraw = Matches / (Events * 2);
    int matchesLeft = Matches;
    for (int e = 1; e <= Events; ++e) {
        ParamOf(event, "@id").SetAsInteger(e);
        ParamOf(event, "@name").SetAsString(QStringLiteral("Event %1").arg(e));
        ParamOf(event, "@sep").SetAsBoolean(e % 3 == 0);
        event.Execute();
        for (int g = 1; g <= 2; ++g) {
            // Unique as long as g stays below 10: event 60 gets draws 601 and 602.
            ParamOf(draw, "@id").SetAsInteger(e * 10 + g);
            ParamOf(draw, "@event").SetAsInteger(e);
            ParamOf(draw, "@name").SetAsString(g == 1 ? QStringLiteral("Main") : QStringLiteral("Qualifying"));
            ParamOf(draw, "@group").SetAsInteger(g);
            ParamOf(draw, "@qual").SetAsBoolean(g == 2);
            ParamOf(draw, "@type").SetAsInteger(g == 1 ? 1 : 6);
            draw.Execute();
        }
        for (int i = 0; i < EntriesPerEvent; ++i) {
            // Ids run on across events: event 2 starts at 51 and event 60 ends at 3000. With 2000
            // players, entry 2001 wraps round to player 1, so the first 1000 players have two
            // entries.
            const int id = (e - 1) * EntriesPerEvent + i + 1;
            ParamOf(entry, "@id").SetAsInteger(id);
            ParamOf(entry, "@event").SetAsInteger(e);
            ParamOf(entry, "@player").SetAsInteger((id - 1) % Players + 1);
            // Of the 50 places, 0 to 31 get list 1, 32 to 45 list 2, 46 and 47 list 8, and the
            // last two list 4. The match rows below rely on the first two ranges, so change them
            // together.
            ParamOf(entry, "@list").SetAsInteger(i < 32 ? 1 : i < 46 ? 2 : i < 48 ? 8 : 4);
            ParamOf(entry, "@n").SetAsInteger(i % 8 + 1);
            entry.Execute();
        }
        // The last draw takes what the even split leaves, so that the file holds the full count.
        for (int g = 1; g <= 2; ++g) {
            // The last draw gets 4000 - 119 * 33 = 73 rows.
            const int rows = e == Events && g == 2 ? matchesLeft : matchesPerDraw;
            for (int r = 0; r < rows; ++r) {
                const int first = g == 1 ? 0 : 32;
                const int span = g == 1 ? 32 : 14;
                ParamOf(match, "@draw").SetAsInteger(e * 10 + g);
                ParamOf(match, "@event").SetAsInteger(e);
                // Entries repeat once the span is used up. In the qualifying draw of event 2, r =
                // 0 and r = 14 both give 50 + 32 + 0 + 1 = 83. Places 46 to 49 get no match row.
                ParamOf(match, "@entry").SetAsInteger((e - 1) * EntriesPerEvent + first + r % span + 1);
                ParamOf(match, "@planning").SetAsInteger(1000 + r);
                match.Execute();
            }
            matchesLeft -= rows;
        }
    }
    c.CommitTrans();
}

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

} // namespace

void MakeEmptyTournamentFile(const QString& fileName)
{
    TDBConnection::CreateDatabase(fileName, DatabasePassword());
    TDBStructure structure;
    LoadStructureDescription(bench_paths::SourceDir() + QStringLiteral("/data/structure/zj.txt"), structure);
    structure.UpdateMDB(fileName, DatabasePassword());
}

void MakeOldTournamentFile(const QString& fileName)
{
    MakeEmptyTournamentFile(fileName);
    TDBConnection c;
    c.Open(fileName, DatabasePassword());
    FillOldRows(c);
}

// The paths are built from FDir, which must therefore stay declared before them. Only the source
// is made here; the copy does not exist until FreshCopy is called.
TOldFileCopies::TOldFileCopies()
    : FSource(FDir.filePath(QStringLiteral("old.zj"))), FCopy(FDir.filePath(QStringLiteral("run.zj")))
{
    MakeOldTournamentFile(FSource);
}

void TOldFileCopies::FreshCopy() const
{
    // QFile::copy does not overwrite, so the previous copy has to go first. The result of remove
    // is ignored because the first call finds nothing to delete; a copy that could not be removed
    // makes the next step fail.
    QFile::remove(FCopy);
    if (!QFile::copy(FSource, FCopy)) {
        std::fprintf(stderr, "cannot copy the benchmark file\n");
        std::exit(1);
    }
}

double BestOf(int runs, const std::function<void()>& prepare, const std::function<void()>& work,
              const std::function<void()>& finish)
{
    // A start value above any real time; it is returned unchanged when runs is zero or less.
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        // The clock is read before finish runs, so neither prepare nor finish counts.
        best = std::min(best, Seconds(std::chrono::steady_clock::now() - start));
        finish();
    }
    return best;
}

TScratchProgram::TScratchProgram(int& argc, char** argv)
{
    // Qt picks its platform plugin while the application object is constructed, so this must be
    // set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ZJ_DATA_DIR", QFile::encodeName(FData.path()));
    qputenv("ZJ_CONFIG_DIR", QFile::encodeName(FData.path()));
    FApplication = std::make_unique<QApplication>(argc, argv);
    // applicationDirPath needs the application object to exist.
    QDir folder(QCoreApplication::applicationDirPath());
    if (!folder.exists(QStringLiteral("ZJSYS.DAT")))
        folder.cdUp();
    SetProgramFolder(folder.absolutePath());
    FTournament = std::make_unique<TTournament>();
    FModule = std::make_unique<TDM>();
    DM = FModule.get();
    FModule->ConnectDB();
}

TScratchProgram::~TScratchProgram()
{
    // Clears the global before the members go. They are then destroyed in reverse order of
    // declaration: module, tournament, application and last the scratch folder.
    DM = nullptr;
}

void Check(int rc, sqlite3* db)
{
    // SQLITE_ROW and SQLITE_DONE are the normal results of a step, so they pass as well as
    // SQLITE_OK.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// Adds to values without clearing it, so a caller can total several calls. NULL and zero do not
// count, nor does empty text.
std::vector<int> ReadAll(sqlite3* db, sqlite3_stmt* stmt, int key, long& values)
{
    std::vector<int> firsts;
    if (key >= 0)
        Check(sqlite3_bind_int(stmt, 1, key), db);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const int columns = sqlite3_column_count(stmt);
        for (int i = 0; i < columns; ++i)
            if (sqlite3_column_type(stmt, i) == SQLITE_TEXT)
                values += sqlite3_column_bytes(stmt, i) > 0;
            else
                values += sqlite3_column_int(stmt, i) != 0;
        firsts.push_back(sqlite3_column_int(stmt, 0));
    }
    // The loop ends on any result other than a row; this tells the normal end from an error.
    Check(rc, db);
    // Without the reset, binding the next key to the same statement would be refused.
    sqlite3_reset(stmt);
    return firsts;
}

double TimePlainRead(const TOldFileCopies& files, int runs, const std::function<long(sqlite3*)>& read, long& values)
{
    TDBConnection plain;
    // Each run overwrites values, so it holds the count of the last run, not a sum. Closing in the
    // last step releases the copy before the next run replaces it.
    return BestOf(
        runs,
        [&] {
            files.FreshCopy();
            plain.Open(files.Copy(), DatabasePassword());
        },
        [&] { values = read(plain.Handle()); }, [&] { plain.Close(); });
}

} // namespace bench_files
