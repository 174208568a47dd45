// The whole making of one tennis elimination draw in memory (the draw's rows from its plan, the seeds picked
// by ranking, then the lottery drawn and saved into the model) at 32, 128 and 512 lines, without separation
// and with "Optimal" club separation over 16 clubs, with a fixed random seed, on the workload another
// draw maker (tods-competition-factory 2.4.5, node 20, on an 8-vCPU machine) was measured on: entry i plays
// for club ((i-1) mod 16)+1 and has ranking i, so the seeds are the best. Each line gives the time beside the
// other maker's, the lottery's tries and the separation reached: same-club pairs in the first round, and
// same-club pairs of unseeded entries inside one block of 4 lines. The lines are compared with figures
// measured elsewhere: keep their format.
//
// Then the same draws made in a tournament file: the draw made from a plan (rows, links, loaded), the
// seeds given in one transaction, and the lottery drawn and saved, each timed, beside the in-memory
// figure and the ratio of the two; and beside plain SQLite inserting the rows that draw left in the file
// (the draw, its matches, links and the stage's entries, as the file holds them) into a fresh copy of the
// same empty file, one prepared statement per table, in one transaction. The storing's own part is the
// stored time less the in-memory one: its ratio to the plain inserts is the last figure. Each of these
// figures is the median of several runs, the stored draw and its plain inserts taken in turns: a single run
// waits on the disk's flushes of three commits, which vary by a third from one run to the next.
#include "benchmarks/support/OldTournamentFile.h"
#include "benchmarks/support/OpenTournament.h"
#include "database/Datamod.h"
#include "draws/DrawMakerEngine.h"
#include "draws/DrawWizard.h"
#include "model/OrvaneTournament.h"
#include "platform/system/HeapPolicy.h"
#include "platform/system/Services.h"
#include "platform/db/Command.h"
#include "tests/support/DrawRows.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

struct DrawMakingCase {
    int Lines;
    int Entries;
    int Seeds;
    double PeerMs;          // the other draw maker's best time without separation
    double PeerSeparatedMs; // and with club separation
};

struct DrawMakingResult {
    double MsPerDraw = 0;
    double MsMakeAndSeed = 0; // of which the rows and the seeds, before the lottery
    int Tries = 0;
    int Errors = 0;
    int FirstRoundPairs = 0; // same-club pairs in the first round
    int BlockPairs = 0;      // same-club pairs of unseeded entries inside one block of 4 lines
};

// One tournament with the event's main stage and its entries; the clubs deal the entries round and the
// rankings follow the entries. The draw itself is made in the timed part.
struct DrawMakingStage {
    explicit DrawMakingStage(const DrawMakingCase& c)
    {
        T->FSport = spTennis;
        // The database layer would write and empty the queue; here nothing is stored.
        T->FOnCommitTransaction = [this] { T->Transaction()->MatchListSave->Clear(); };
        Event = T->Events->Add();
        Event->FName = QStringLiteral("Men's Singles");
        Event->FEventType = gtSingles;
        Stage = T->Stages->Add();
        Stage->SetEvent(Event);
        Stage->FStageType = stMainDraw;
        Stage->FName = QStringLiteral("Main Draw");
        std::vector<TClub*> clubs;
        for (int i = 0; i < 16; ++i) {
            clubs.push_back(T->Clubs->Add());
            clubs.back()->FName = QStringLiteral("Club %1").arg(i + 1);
        }
        for (int i = 0; i < c.Entries; ++i) {
            TPlayer* player = T->Players->Add();
            player->FName = QStringLiteral("Player %1").arg(i + 1);
            player->SetClub(clubs[size_t(i % 16)]);
            player->FRanking1 = i + 1;
            TEntry* entry = T->Entries->Add();
            entry->SetEvent(Event);
            entry->SetPlayer1(player);
            TStageEntry* stageEntry = T->StageEntries->Add();
            stageEntry->SetEntry(entry);
            stageEntry->SetStage(Stage);
        }
    }

    // The draw's rows from its plan, and the best entries by ranking as the seeds, as the program seeds by
    // ranking.
    void MakeAndSeed(const DrawMakingCase& c)
    {
        Draw = MakeDrawOfRows(T.get(), dtElimination, c.Lines,
                              Generate([&](TDrawGenerator& g) { g.MakeElimination(c.Lines); }));
        Draw->FName = QStringLiteral("Main");
        Draw->SetEvent(Event);
        Draw->SetStage(Stage);
        TStageEntryList byRanking;
        for (TStageEntry* stageEntry : *Stage->FStageEntryList)
            byRanking.Add(stageEntry);
        byRanking.SortSeedRanking();
        for (int i = 0; i < c.Seeds && i < byRanking.Count(); ++i)
            byRanking.GetStageEntry(i)->FSeed1 = i + 1;
    }

    // Ends the program when a seed is not the entry of its ranking: the figures would not be the workload's.
    void CheckSeeds() const
    {
        for (TStageEntry* stageEntry : *Stage->FStageEntryList)
            if (stageEntry->FSeed1 != 0 && stageEntry->FSeed1 != stageEntry->FEntry->FPlayer1->FRanking1) {
                std::fprintf(stderr, "seed %d has ranking %d\n", stageEntry->FSeed1,
                             stageEntry->FEntry->FPlayer1->FRanking1);
                std::exit(1);
            }
    }

    // The same-club pairs of the made draw.
    void CountPairs(int lines, DrawMakingResult& result) const
    {
        std::set<const TEntry*> seeded;
        for (TStageEntry* stageEntry : *Stage->FStageEntryList)
            if (stageEntry->FSeed1 != 0)
                seeded.insert(stageEntry->FEntry);
        const auto clubOf = [this](int line) -> const TClub* {
            const TMatch* row = Draw->EntryMatchByLineNr(line);
            return row && row->FEntry && row->FEntry->FPlayer1 ? row->FEntry->FPlayer1->FClub : nullptr;
        };
        const auto entryOf = [this](int line) -> const TEntry* {
            const TMatch* row = Draw->EntryMatchByLineNr(line);
            return row ? row->FEntry : nullptr;
        };
        result.FirstRoundPairs = result.BlockPairs = 0;
        for (int line = 1; line < lines; line += 2)
            result.FirstRoundPairs += clubOf(line) && clubOf(line) == clubOf(line + 1);
        for (int block = 1; block <= lines; block += 4)
            for (int a = block; a < block + 4; ++a)
                for (int b = a + 1; b < block + 4; ++b)
                    result.BlockPairs +=
                        clubOf(a) && clubOf(a) == clubOf(b) && !seeded.count(entryOf(a)) && !seeded.count(entryOf(b));
    }

    std::unique_ptr<TTournament> T = std::make_unique<TTournament>();
    TEvent* Event = nullptr;
    TStage* Stage = nullptr;
    TDraw* Draw = nullptr;
};

// Set by "runs=N" on the command line, for profiling one case over many draws.
int ForcedRuns = 0;

// Runs of one case: small draws repeat until the figure is above timer noise.
int DrawMakingRuns(int lines)
{
    if (ForcedRuns > 0)
        return ForcedRuns;
    return lines <= 32 ? 20 : (lines <= 128 ? 5 : 2);
}

DrawMakingResult RunDrawMaking(const DrawMakingCase& c, bool separate)
{
    using Clock = std::chrono::steady_clock;
    const int runs = DrawMakingRuns(c.Lines);
    DrawMakingResult result;
    Clock::duration elapsed = Clock::duration::zero();
    Clock::duration seeding = Clock::duration::zero();
    for (int run = 0; run < runs; ++run) {
        DrawMakingStage stage(c);
        ScopedRandomSeed seed(20261214 + uint64_t(run));
        TDrawMaker maker;
        maker.Stage = stage.Stage;
        if (separate) {
            maker.SeparationType = 1;
            maker.SeparationOptimization = 2;
        }
        const auto start = Clock::now();
        stage.MakeAndSeed(c);
        seeding += Clock::now() - start;
        maker.Execute();
        maker.SaveLottery();
        elapsed += Clock::now() - start;
        stage.CheckSeeds();
        result.Tries = maker.TriesRun();
        result.Errors = maker.BestNumErrors;
        stage.CountPairs(c.Lines, result);
    }
    result.MsPerDraw = std::chrono::duration<double, std::milli>(elapsed).count() / runs;
    result.MsMakeAndSeed = std::chrono::duration<double, std::milli>(seeding).count() / runs;
    return result;
}

// The rows of one table as a stored draw left them, with the statement that inserts them again.
struct StoredTableRows {
    const char* Table;
    QByteArray Insert;
    std::vector<std::vector<QVariant>> Rows;
};

// The tables a draw writes to, in the order the commit writes them.
constexpr const char* DrawTables[] = {"draw", "stageentry", "link", "playermatch"};

// Every row of the draw's tables in the file (which held none of them before the draw was made).
std::vector<StoredTableRows> ReadDrawRows(const QString& file)
{
    sqlite3* db = nullptr;
    bench_files::Check(sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr), db);
    std::vector<StoredTableRows> tables;
    for (const char* table : DrawTables) {
        StoredTableRows rows{table, {}, {}};
        sqlite3_stmt* select = nullptr;
        bench_files::Check(
            sqlite3_prepare_v2(db, (QByteArray("SELECT * FROM ") + table).constData(), -1, &select, nullptr), db);
        const int columns = sqlite3_column_count(select);
        QByteArray names, params;
        for (int c = 0; c < columns; ++c) {
            names += (c ? ", \"" : "\"") + QByteArray(sqlite3_column_name(select, c)) + "\"";
            params += (c ? ", ?" : "?") + QByteArray::number(c + 1);
        }
        rows.Insert = "INSERT INTO " + QByteArray(table) + " (" + names + ") VALUES (" + params + ")";
        int rc;
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            std::vector<QVariant> row;
            for (int c = 0; c < columns; ++c)
                row.push_back(ReadColumnValue(select, c));
            rows.Rows.push_back(std::move(row));
        }
        bench_files::Check(rc, db);
        sqlite3_finalize(select);
        tables.push_back(std::move(rows));
    }
    sqlite3_close(db);
    return tables;
}

// The rows inserted by SQLite alone into the file: one prepared statement per table, texts converted to
// UTF-8 as they are bound, one transaction. Returns the milliseconds from opening the file to closing it.
double PlainInsertDrawRows(const QString& file, const std::vector<StoredTableRows>& tables)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    sqlite3* db = nullptr;
    bench_files::Check(sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    bench_files::Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    for (const StoredTableRows& rows : tables) {
        sqlite3_stmt* insert = nullptr;
        bench_files::Check(sqlite3_prepare_v2(db, rows.Insert.constData(), -1, &insert, nullptr), db);
        for (const std::vector<QVariant>& row : rows.Rows) {
            for (size_t c = 0; c < row.size(); ++c) {
                const QVariant& v = row[c];
                const int i = int(c + 1);
                switch (v.typeId()) {
                case QMetaType::LongLong: sqlite3_bind_int64(insert, i, v.toLongLong()); break;
                case QMetaType::Double: sqlite3_bind_double(insert, i, v.toDouble()); break;
                case QMetaType::QString: {
                    const QByteArray u = v.toString().toUtf8();
                    sqlite3_bind_text(insert, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
                    break;
                }
                case QMetaType::QByteArray: {
                    const QByteArray b = v.toByteArray();
                    sqlite3_bind_blob(insert, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                    break;
                }
                default: sqlite3_bind_null(insert, i); break;
                }
            }
            bench_files::Check(sqlite3_step(insert), db);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    }
    bench_files::Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The medians of the runs: of each step, of the whole draw (a run's steps together) and of the plain inserts.
struct StoredDrawMakingResult {
    double MsMake = 0;
    double MsSeed = 0;
    double MsLottery = 0;
    double MsTotal = 0;
    double MsPlain = 0; // plain SQLite inserting the rows the draw left
    int Errors = 0;
    int RowsOfTable[std::size(DrawTables)] = {};
};

// A tournament file with every table of the structure, copied for each run.
QString MakeDrawMakingTemplate(const QTemporaryDir& dir)
{
    const QString file = dir.filePath(QStringLiteral("template.zj"));
    bench_files::MakeEmptyTournamentFile(file);
    return file;
}

// The event, its main stage and the entries written into the file, as the entries view leaves them.
struct StoredDrawMakingFile {
    StoredDrawMakingFile(const QString& file, const DrawMakingCase& c)
    {
        T->FSport = spTennis;
        Module.SetTournamentFileName(file);
        Module.Open();
        DM = &Module;
        Module.ConnectDB();
        // As the program binds them: a command's transaction is one transaction of the file.
        T->FOnBeginTransaction = [this] { Module.BeginTransaction(); };
        T->FOnCommitTransaction = [this] { Module.CommitTransaction(); };
        T->FOnRollbackTransaction = [this] { Module.RollbackTransaction(); };
        // The entries in one transaction, as an import takes them in: the file holds the same rows, and
        // the runs are not spent waiting for a flush of every record.
        TTransactionGuard transaction(T.get());
        Event = T->Events->Add();
        Event->FName = QStringLiteral("Men's Singles");
        Event->FEventType = gtSingles;
        Event->Save();
        Event->CheckStages();
        Stage = Event->FStages->ItemByStageType(stMainDraw);
        std::vector<TClub*> clubs;
        for (int i = 0; i < 16; ++i) {
            clubs.push_back(T->Clubs->Add());
            clubs.back()->FName = QStringLiteral("Club %1").arg(i + 1);
            clubs.back()->Save();
        }
        for (int i = 0; i < c.Entries; ++i) {
            TPlayer* player = T->Players->Add();
            player->FName = QStringLiteral("Player %1").arg(i + 1);
            player->SetClub(clubs[size_t(i % 16)]);
            player->Save();
            TEntry* entry = T->Entries->Add();
            entry->SetEvent(Event);
            entry->SetPlayer1(player);
            entry->Save();
            TStageEntry* stageEntry = T->StageEntries->Add();
            stageEntry->SetEntry(entry);
            stageEntry->SetStage(Stage);
            stageEntry->Save();
        }
        transaction.Commit();
    }
    ~StoredDrawMakingFile()
    {
        Module.Close();
        DM = nullptr;
    }

    std::unique_ptr<TTournament> T = std::make_unique<TTournament>();
    TDM Module;
    TEvent* Event = nullptr;
    TStage* Stage = nullptr;
};

StoredDrawMakingResult RunStoredDrawMaking(const DrawMakingCase& c, bool separate, const QString& templateFile,
                                           const QTemporaryDir& dir)
{
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    const int runs = ForcedRuns > 0 ? std::max(ForcedRuns / 4, 1) : 5;
    const QString file = dir.filePath(QStringLiteral("run.zj"));
    StoredDrawMakingResult result;
    std::vector<double> makeMs, seedMs, lotteryMs, totalMs, plainMs;
    for (int run = 0; run < runs; ++run) {
        bench_files::FreshCopy(templateFile, file);
        StoredDrawMakingFile stored(file, c);
        ScopedRandomSeed seed(20261214 + uint64_t(run));

        const auto start = Clock::now();
        TEventSettings plan;
        plan.FMainDrawType = dtElimination;
        plan.FMainDrawSize = c.Lines;
        plan.FMainDrawName = QStringLiteral("Main");
        plan.FMainDrawStage = stored.Stage;
        MakeDraws(stored.Event, &plan);
        const auto made = Clock::now();

        // The seeds in one command's transaction, as the seeding window gives them.
        {
            TTransactionGuard transaction(stored.T.get());
            for (int i = 0; i < c.Seeds; ++i) {
                TStageEntry* stageEntry = stored.Stage->FStageEntryList->GetStageEntry(i);
                stageEntry->FSeed1 = i + 1;
                stageEntry->Save();
            }
            transaction.Commit();
        }
        const auto seeded = Clock::now();

        TDrawMaker maker;
        maker.Stage = stored.Stage;
        if (separate) {
            maker.SeparationType = 1;
            maker.SeparationOptimization = 2;
        }
        maker.Execute();
        maker.SaveLottery();
        const auto drawn = Clock::now();

        makeMs.push_back(ms(made - start));
        seedMs.push_back(ms(seeded - made));
        lotteryMs.push_back(ms(drawn - seeded));
        totalMs.push_back(ms(drawn - start));
        result.Errors = maker.BestNumErrors;

        const std::vector<StoredTableRows> rows = ReadDrawRows(file);
        for (size_t t = 0; t < rows.size(); ++t)
            result.RowsOfTable[t] = int(rows[t].Rows.size());
        const QString plainFile = dir.filePath(QStringLiteral("plain.zj"));
        bench_files::FreshCopy(templateFile, plainFile);
        plainMs.push_back(PlainInsertDrawRows(plainFile, rows));
    }
    result.MsMake = Median(makeMs);
    result.MsSeed = Median(seedMs);
    result.MsLottery = Median(lotteryMs);
    result.MsTotal = Median(totalMs);
    result.MsPlain = Median(plainMs);
    return result;
}

} // namespace

// Arguments (for profiling one case): a number of lines runs only that size; "memory" skips the tournament
// file; "runs=N" repeats each case N times.
int main(int argc, char** argv)
{
    // The heap set up as the program's own start sets it up, so that the draws here meet the same heap.
    PrepareHeapForLargeModels();
    int onlyLines = 0;
    bool memoryOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "memory")
            memoryOnly = true;
        else if (std::string(argv[i]).rfind("runs=", 0) == 0)
            ForcedRuns = std::atoi(argv[i] + 5);
        else
            onlyLines = std::atoi(argv[i]);
    }
    const DrawMakingCase cases[] = {{32, 28, 8, 27.7, 42.6}, {128, 112, 32, 383, 642}, {512, 448, 32, 9365, 17043}};
    double total128 = 0, total512 = 0;
    std::vector<double> memory;
    std::printf("whole draw in memory (rows from the plan, seeds by ranking, lottery); peer: the other draw maker's "
                "best time\n");
    for (const DrawMakingCase& c : cases)
        for (const bool separate : {false, true}) {
            if (onlyLines != 0 && c.Lines != onlyLines) {
                memory.push_back(0);
                continue;
            }
            const DrawMakingResult r = RunDrawMaking(c, separate);
            memory.push_back(r.MsPerDraw);
            const double peer = separate ? c.PeerSeparatedMs : c.PeerMs;
            std::printf("lines %3d entries %3d seeds %2d byes %2d %-22s %10.3f ms/draw  peer %9.1f ms  peer/ours "
                        "%7.1fx  (rows and seeds %8.3f ms)  tries %4d  errors %5d  same-club pairs: first round %3d  "
                        "block of 4 %3d\n",
                        c.Lines, c.Entries, c.Seeds, c.Lines - c.Entries,
                        separate ? "club Optimal, 16 clubs" : "no separation", r.MsPerDraw, peer,
                        r.MsPerDraw > 0 ? peer / r.MsPerDraw : 0.0, r.MsMakeAndSeed, r.Tries, r.Errors,
                        r.FirstRoundPairs, r.BlockPairs);
            if (c.Lines == 128)
                total128 += r.MsPerDraw;
            if (c.Lines == 512)
                total512 += r.MsPerDraw;
        }
    std::printf("ratio 512/128 lines %.2f  (goal: 100x the peer; with separation 0 first-round pairs, block pairs "
                "0-2 at 128 and 8-18 at 512 as the peer)\n",
                total128 > 0 ? total512 / total128 : 0.0);
    if (memoryOnly)
        return 0;

    QTemporaryDir dir;
    const QString templateFile = MakeDrawMakingTemplate(dir);
    std::printf("\nin the tournament file: made from a plan, seeded, drawn and saved\n");
    size_t i = 0;
    for (const DrawMakingCase& c : cases)
        for (const bool separate : {false, true}) {
            if (onlyLines != 0 && c.Lines != onlyLines) {
                ++i;
                continue;
            }
            const StoredDrawMakingResult r = RunStoredDrawMaking(c, separate, templateFile, dir);
            const double inMemory = memory[i++];
            std::printf("lines %3d %-22s stored %10.3f ms/draw (make %9.3f  seed %8.3f  lottery %9.3f)  "
                        "in memory %10.3f ms/draw  ratio %6.2f  errors %5d\n",
                        c.Lines, separate ? "club Optimal, 16 clubs" : "no separation", r.MsTotal, r.MsMake, r.MsSeed,
                        r.MsLottery, inMemory, inMemory > 0 ? r.MsTotal / inMemory : 0.0, r.Errors);
            const double storing = r.MsTotal - inMemory;
            std::printf("          plain SQLite inserts of its rows (draw %d, stage entries %d, links %d, matches %d) "
                        "%8.3f ms  stored/plain %6.2f  storing (stored - in memory) %8.3f ms  storing/plain %6.2f\n",
                        r.RowsOfTable[0], r.RowsOfTable[1], r.RowsOfTable[2], r.RowsOfTable[3], r.MsPlain,
                        r.MsPlain > 0 ? r.MsTotal / r.MsPlain : 0.0, storing,
                        r.MsPlain > 0 ? storing / r.MsPlain : 0.0);
        }
    return 0;
}
