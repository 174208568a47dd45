// Time to migrate the data of a version-0 tournament file (60 events, 2,000 players, 3,000 entries, 120
// draws, 4,000 match rows, with old flags, paid amounts, extra items, levels, ratings, court lists and
// play-off values) in the general setting of this build, against plain SQLite reading every table the
// migrations read, once each, on a copy of the same file. The migrations read some tables several
// times and write their rows one by one, so the ratio shows what converting adds to one plain read.
#include "benchmarks/support/OldTournamentFile.h"
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"

#include <cstdio>
#include <sqlite3.h>

using namespace bench_files;

namespace {

constexpr int Runs = 5;
constexpr int Courts = 12;
constexpr int OrdersOfPlay = 6;

// The old values each migration converts, spread over the rows of the file.
void FillOldValues(const QString& fileName)
{
    TDBConnection c;
    c.Open(fileName, DatabasePassword());
    c.BeginTrans();
    c.Execute(QStringLiteral(
        "update player set gender = 1 + id % 2, payed = (id % 4) * 5, item1 = id % 3, item2 = id % 2, "
        "level1 = id % 7, level2 = id % 5, rating1 = id / 100.0, rating2 = id % 9;"
        "update entry set exclude = (id % 25 = 0), entrytype = case when id % 30 = 0 then 2 when id % 45 = 0 "
        "then 3 else 1 end;"
        "update playermatch set walkover = (id % 10 = 0), retired = (id % 15 = 0);"
        "update playermatch set wn = 90001 + id % 50, vn = 93001 + id % 50 where id % 20 = 0;"
        "update draw set playoff = (id % 7 = 0), consolationplayoff = (id % 11 = 0)"));
    TDBCommand court(&c);
    court.SetCommandText(QStringLiteral("insert into court (id, name) values (@id, @name)"));
    for (int i = 1; i <= Courts; ++i) {
        ParamOf(court, "@id").SetAsInteger(i);
        ParamOf(court, "@name").SetAsString(QStringLiteral("Court %1").arg(i));
        court.Execute();
    }
    TDBCommand order(&c);
    order.SetCommandText(QStringLiteral("insert into orderofplay (courts) values (@courts)"));
    for (int i = 0; i < OrdersOfPlay; ++i) {
        QStringList courts;
        for (int k = 1; k <= Courts; ++k)
            courts << QString::number((k + i) % (Courts + 2)); // some name no court
        ParamOf(order, "@courts").SetAsString(courts.join(QLatin1Char(',')));
        order.Execute();
    }
    TDBCommand setting(&c);
    setting.SetCommandText(QStringLiteral("insert into Settings (name, Value) values (@name, @value)"));
    ParamOf(setting, "@name").SetAsString(QStringLiteral("Item1Name"));
    ParamOf(setting, "@value").SetAsString(QStringLiteral("Shirt"));
    setting.Execute();
    ParamOf(setting, "@name").SetAsString(QStringLiteral("Item2Name"));
    ParamOf(setting, "@value").SetAsString(QStringLiteral("Dinner"));
    setting.Execute();
    c.CommitTrans();
}

// Every table the migrations read, each read once with a plain prepared statement.
long PlainRead(sqlite3* db)
{
    const char* tables[] = {"playermatch",
                            "entry",
                            "event",
                            "Settings",
                            "SettingsFloat",
                            "entryformitem",
                            "player",
                            "payment",
                            "scoringformat",
                            "location",
                            "court",
                            "tournamenttime",
                            "orderofplay",
                            "orderofplaycourt",
                            "draw",
                            "files",
                            "league",
                            "playerlevel",
                            "playerlevelentry",
                            "rankingentry",
                            "playerratingentry",
                            "stage",
                            "stageentry"};
    long values = 0;
    for (const char* table : tables) {
        sqlite3_stmt* stmt = nullptr;
        Check(sqlite3_prepare_v2(db, QStringLiteral("select * from %1").arg(QLatin1String(table)).toUtf8().constData(),
                                 -1, &stmt, nullptr),
              db);
        ReadAll(db, stmt, -1, values);
        sqlite3_finalize(stmt);
    }
    return values;
}

} // namespace

int main()
{
    const TOldFileCopies files;
    FillOldValues(files.Source());

    TTournament tournament;
    TDM dm;
    dm.SetTournamentFileName(files.Copy());
    DM = &dm;
    qint64 written = 0;
    const double ours = BestOf(
        Runs,
        [&] {
            files.FreshCopy();
            dm.Open();
        },
        [&] { dm.UpdateDataOfVersion(0); },
        [&] {
            written = dm.ADOConnection1.TotalChanges();
            dm.Close();
        });
    DM = nullptr;

    long values = 0;
    const double reading = TimePlainRead(files, Runs, PlainRead, values);

    std::printf("%d events, %d players, %d entries, %d draws, %d match rows, file version 0\n", Events, Players,
                Events * EntriesPerEvent, Events * 2, Matches);
    std::printf("migrations: %lld rows written in %.1f ms\n", written, ours * 1000.0);
    std::printf("plain SQLite reading the same tables: %.1f ms (%ld non-empty values)\n", reading * 1000.0, values);
    std::printf("ratio: %.2f\n", ours / reading);
    return 0;
}
