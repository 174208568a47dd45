// Rows per second that the data module writes for new draws (an elimination of 1024 with a full feed-in
// consolation, a Swiss ladder of 256 over 8 rounds, a round robin of 64), against plain SQLite prepared
// INSERTs of the same rows in one transaction on the same file. The ratio should stay at 2 or below.
#include "benchmarks/support/BenchPaths.h"
#include "database/ADODBStructure.h"
#include "database/Datamod.h"
#include "database/StructureDescription.h"
#include "model/draws/DrawGenerator.h"
#include "model/OrvaneTournament.h"

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <unordered_map>
#include <sqlite3.h>
#include <vector>

namespace {

struct Case {
    const char* Name;
    int DrawType;
    int Size;
    int Rounds;
    int Consolation;
};

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The best of a few runs, each after the rows of the previous one are gone.
double BestOf(int runs, const std::function<void()>& clear, const std::function<void()>& work)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        clear();
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, Seconds(std::chrono::steady_clock::now() - start));
    }
    return best;
}

void Check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// The same rows written the plain way: the main rows with their loser links already pointing into the
// consolation, then the consolation rows, through one prepared INSERT in one transaction.
void PlainInsert(sqlite3* db, const std::vector<const TDBMatch*>& rows, const std::vector<int>& loserTo, int draw,
                 int event, int scoringFormat, double stamp)
{
    sqlite3_stmt* stmt = nullptr;
    Check(sqlite3_prepare_v2(db,
                             "INSERT INTO playermatch (draw, event, code, van1, van2, planning, wn, vn, scoringformat, "
                             "lastupdated) VALUES (?,?,?,?,?,?,?,?,?,?)",
                             -1, &stmt, nullptr),
          db);
    Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    for (size_t i = 0; i < rows.size(); ++i) {
        const TDBMatch& r = *rows[i];
        const QByteArray code = r.Code().toUtf8();
        sqlite3_bind_int(stmt, 1, draw);
        sqlite3_bind_int(stmt, 2, event);
        sqlite3_bind_text(stmt, 3, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 4, r.Source1());
        sqlite3_bind_int(stmt, 5, r.Source2());
        sqlite3_bind_int(stmt, 6, r.Planning());
        sqlite3_bind_int(stmt, 7, r.WinnerTo());
        sqlite3_bind_int(stmt, 8, loserTo[i]);
        sqlite3_bind_int(stmt, 9, scoringFormat);
        sqlite3_bind_double(stmt, 10, stamp);
        Check(sqlite3_step(stmt), db);
        sqlite3_reset(stmt);
    }
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_finalize(stmt);
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.zj"));
    TDBConnection::CreateDatabase(file, DatabasePassword());
    {
        TDBStructure structure;
        LoadStructureDescription(bench_paths::SourceDir() + QStringLiteral("/data/structure/zj.txt"), structure);
        structure.UpdateMDB(file, DatabasePassword());
    }

    TTournament tournament;
    TDM dm;
    dm.SetTournamentFileName(file);
    dm.Open();
    DM = &dm;
    TEvent* event = tournament.Events->Add();
    event->SetID(3);
    event->FScoringFormat = 7;
    TDraw* draw = tournament.Draws->Add();
    draw->SetID(5);
    draw->SetEvent(event);

    sqlite3* db = dm.ADOConnection1.Handle();
    const auto clear = [&] { dm.ADOConnection1.Execute(QStringLiteral("delete from playermatch")); };

    const Case cases[] = {
        {"Elimination 1024, full feed-in", 1, 1024, 0, 3},
        {"Swiss ladder 256 x 8 rounds", 17, 256, 8, 0},
        {"Round robin 64", 2, 64, 0, 0},
    };
    constexpr int Runs = 5;
    std::printf("%-32s %7s %12s %12s %7s %14s\n", "draw", "rows", "ours rows/s", "plain rows/s", "ratio",
                "generation ms");
    for (const Case& c : cases) {
        draw->FDrawType = TDrawType(c.DrawType);
        draw->FDrawSize = c.Size;
        draw->FDrawRounds = c.Rounds;
        draw->FConsolation = c.Consolation;

        const double ours = BestOf(Runs, clear, [&] {
            dm.CreateDraw(draw);
            if (draw->FConsolation > ctNone)
                dm.AddConsolation(draw);
        });
        TDBCommand count(&dm.ADOConnection1);
        count.SetCommandText(QStringLiteral("select count(*) from playermatch"));
        const int rows = count.ExecuteScalar().toInt();

        // The skeleton rows of the case, as the generator makes them.
        const auto makeSkeleton = [&](TDrawGenerator& main, TDrawGenerator& consolation) {
            if (c.DrawType == 1)
                main.MakeProgressive(c.Size, 1, 0, 0);
            else if (c.DrawType == 17)
                main.MakeSwissLadder(c.Size, c.Rounds);
            else
                main.MakeRoundRobin(c.Size, 1);
            if (c.Consolation == 3)
                consolation.MakeConsolationFullFeedIn(c.Size, draw->GetLastFeedInRound());
        };
        // The same rows for the plain writer, made before its clock starts.
        TDrawGenerator main, consolation;
        makeSkeleton(main, consolation);
        std::vector<const TDBMatch*> all;
        std::vector<int> loserTo;
        std::unordered_map<int, size_t> index;
        for (const TDBMatch* m : main.DBMatches) {
            index[m->Planning()] = all.size();
            all.push_back(m);
            loserTo.push_back(m->LoserTo());
        }
        for (const TDBMatch* m : consolation.DBMatches) {
            if (m->Source1() < 100000)
                for (const int source : {m->Source1(), m->Source2()})
                    if (const auto it = index.find(source); it != index.end())
                        loserTo[it->second] = m->Planning();
            all.push_back(m);
            loserTo.push_back(m->LoserTo());
        }
        const double plain = BestOf(Runs, clear, [&] { PlainInsert(db, all, loserTo, 5, 3, 7, 46000.5); });
        // What making the skeleton alone costs of our figure.
        const double generation = BestOf(Runs, [] {}, [&] {
            TDrawGenerator g, cons;
            makeSkeleton(g, cons);
        });
        if (size_t(rows) != all.size())
            std::printf("(the plain writer wrote %zu rows)\n", all.size());

        std::printf("%-32s %7d %12.0f %12.0f %7.2f %14.1f\n", c.Name, rows, rows / ours, double(all.size()) / plain,
                    ours / plain, generation * 1000.0);
    }
    clear();
    DM = nullptr;
    dm.Close();
    return 0;
}
