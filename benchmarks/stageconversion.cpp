// Time to convert a file made before stages (60 events, 2,000 players, 3,000 entries, 120 draws, 4,000
// match rows) into stages and stage entries, against plain SQLite reading the rows the conversion reads
// (events, the stage check, entries, draws, the entries of each draw) on a copy of the same file.
// The conversion also writes its stages and stage entries, so the ratio shows what classifying and
// writing add to reading.
#include "benchmarks/support/OldTournamentFile.h"
#include "database/Datamod.h"

#include <cstdio>
#include <sqlite3.h>

using namespace bench_files;

namespace {

constexpr int Runs = 5;

// The rows the conversion reads, read with plain prepared statements.
long PlainRead(sqlite3* db)
{
    const char* texts[] = {"select * from event", "select * from stage where event=?",
                           "select * from entry where event=?",
                           "select * from draw where event = ? order by drawgroup, [position], name",
                           "select distinct entry from playermatch where draw=?"};
    sqlite3_stmt* s[5];
    for (int i = 0; i < 5; ++i)
        Check(sqlite3_prepare_v2(db, texts[i], -1, &s[i], nullptr), db);
    long values = 0;
    for (const int event : ReadAll(db, s[0], -1, values)) {
        if (!ReadAll(db, s[1], event, values).empty())
            continue;
        ReadAll(db, s[2], event, values);
        for (const int draw : ReadAll(db, s[3], event, values))
            ReadAll(db, s[4], draw, values);
    }
    for (sqlite3_stmt* stmt : s)
        sqlite3_finalize(stmt);
    return values;
}

} // namespace

int main()
{
    const TOldFileCopies files;

    TDM dm;
    dm.SetTournamentFileName(files.Copy());
    DM = &dm;
    int stages = 0;
    int stageEntries = 0;
    const double ours = BestOf(
        Runs,
        [&] {
            files.FreshCopy();
            dm.Open();
        },
        [&] { dm.UpdateStagesDB2020(); },
        [&] {
            TDBCommand count(&dm.ADOConnection1);
            count.SetCommandText(QStringLiteral("select count(*) from stage"));
            stages = count.ExecuteScalar().toInt();
            count.SetCommandText(QStringLiteral("select count(*) from stageentry"));
            stageEntries = count.ExecuteScalar().toInt();
            dm.Close();
        });
    DM = nullptr;

    long values = 0;
    const double reading = TimePlainRead(files, Runs, PlainRead, values);

    std::printf("%d events, %d players, %d entries, %d draws, %d match rows\n", Events, Players,
                Events * EntriesPerEvent, Events * 2, Matches);
    std::printf("conversion: %d stages and %d stage entries written in %.1f ms\n", stages, stageEntries, ours * 1000.0);
    std::printf("plain SQLite reading the same rows: %.1f ms (%ld non-empty values)\n", reading * 1000.0, values);
    std::printf("ratio: %.2f\n", ours / reading);
    return 0;
}
