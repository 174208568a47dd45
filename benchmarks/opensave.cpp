// Opening and saving a large tournament (2,000 players, 3,000 entries, 60 events with draws of 64 lines)
// through the data module, against plain SQLite on the same rows of the same file:
// - the open (Open and OpenTournament) against a plain connection stepping every column of every table
//   the load reads;
// - the re-save of every draw row in one model transaction (the batch of kind mltBatch) against one
//   prepared UPDATE of the same columns in one transaction;
// - one result saved on its own (the row save of a match) against a single-row UPDATE in autocommit.
// The ratios should stay at 3 or below for the first two and at 1.5 or below for the third.
// The open is timed once more with a maker of plain recording draw views, as the window layer makes its
// views during the load, and printed beside the open without views.
#include "benchmarks/support/OldTournamentFile.h"
#include "database/Datamod.h"
#include "foundation/OpenedFile.h"
#include "model/OrvaneTournament.h"
#include "tests/database/RecordingViews.h"

#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

using namespace bench_files;

namespace {

constexpr int EventCount = 60;
constexpr int PlayerCount = 2000;
constexpr int EntriesInEvent = 50;
constexpr int DrawSize = 64;
constexpr int Runs = 5;
constexpr int SingleSaves = 40;

// The columns the batch of kind mltBatch writes, in its order.
const char* const BatchColumnList =
    "entry, link, court, location, team1set1, team2set1, set1tiebreak, team1set2, team2set2, set2tiebreak, "
    "team1set3, team2set3, set3tiebreak, team1set4, team2set4, set4tiebreak, team1set5, team2set5, "
    "set5tiebreak, team1set6, team2set6, set6tiebreak, team1set7, team2set7, set7tiebreak, winner, "
    "scorestatus, plandate, prevplaytime, scoringformat, scoringformatnew, van1, van2, wn, vn, ranking, status, "
    "matchorder, duration, shuttles, starttime, endtime, highlight, notetimestamp, note, scoresheetprinted, "
    "forwardloser, showbye, official1, official2, reversehomeaway, stage, matchnr, roundnr, teamlocation, "
    "livescore, videostreaming, lastupdated, resultoverride";

// Every table the load reads, in its order.
const char* const LoadedTables[] = {
    "scoringformat", "tournamentinformation", "location", "courttype", "court", "entryformitem", "availability",
    "tournamentday", "tournamenttime", "district", "club", "playerlevel", "paraclass", "Official",
    "OfficialFunction", "player", "drawformat", "drawformatitem", "seedingrule", "seedingruleitem", "league",
    "event", "stage", "eventprizemoney", "fixturetemplate", "fixturetemplateitem", "fixture", "fixtureitem",
    "entry", "stageentry", "onlineentry", "playerentryformitem", "payment", "playerlevelentry",
    "playerratingentry", "rankingcategory", "rankingentry", "playerqvr", "playerutr", "link", "draw",
    "playermatch", "notes", "income", "orderofplay", "orderofplayitem", "playerprizemoney", "codeviolation",
    "withdrawal", "message", "messagematch", "matchwarning", "replacement", "ratingsection", "files",
    "mailtemplate", "tournamentschedule"};

// Runs saves inside one model transaction whose commit writes the queues.
template <class Saves> void InModelTransaction(TTournament& t, Saves saves)
{
    t.Transaction()->BeginTransaction();
    saves(*t.Transaction());
    t.Transaction()->Commit();
}

// The tournament written through the program's own writers: events by their row saves, players and
// entries by commit batches, draws by their row saves and skeleton statements, then the entries placed
// on the first lines and the first round played, written by the batch of the draw rows.
void FillTournament(TDM& dm, TTournament& t)
{
    QList<TEvent*> events;
    for (int e = 1; e <= EventCount; ++e) {
        TEvent* event = t.Events->Add();
        event->FName = QStringLiteral("Event %1").arg(e);
        event->FScoringFormat = 1;
        event->Save();
        events << event;
    }
    QList<TPlayer*> players;
    InModelTransaction(t, [&](TOrvaneTransaction& tr) {
        tr.PlayerListType = pltImport;
        for (int p = 1; p <= PlayerCount; ++p) {
            TPlayer* player = t.Players->Add();
            player->FFirstName = QStringLiteral("First %1").arg(p);
            player->FName = QStringLiteral("Player %1").arg(p);
            player->Save();
            players << player;
        }
    });
    QList<QList<TEntry*>> entries;
    InModelTransaction(t, [&](TOrvaneTransaction& tr) {
        tr.EntryListType = eltComplete;
        for (int e = 0; e < EventCount; ++e) {
            entries << QList<TEntry*>();
            for (int i = 0; i < EntriesInEvent; ++i) {
                TEntry* entry = t.Entries->Add();
                entry->SetEvent(events[e]);
                entry->SetPlayer1(players[(e * EntriesInEvent + i) % PlayerCount]);
                entry->Save();
                entries.last() << entry;
            }
        }
    });
    for (int e = 0; e < EventCount; ++e) {
        TDraw* draw = t.Draws->Add();
        draw->FName = QStringLiteral("Main");
        draw->FDrawType = dtElimination;
        draw->FDrawSize = DrawSize;
        draw->SetEvent(events[e]);
        draw->Save();
        dm.CreateDraw(draw);
        dm.LoadDraw(draw);
        InModelTransaction(t, [&](TOrvaneTransaction& tr) {
            tr.MatchListType = mltBatch;
            int line = 0;
            for (TMatch* m : *draw->FMatches)
                if (!m->FSource1 && !m->FSource2) {
                    m->SetEntry(line < EntriesInEvent ? entries[e][line] : nullptr);
                    ++line;
                    m->Save();
                }
            for (TMatch* m : *draw->FMatches)
                if (m->FSource1 && !m->FSource1->FSource1 && m->FSource1->FEntry) {
                    m->SetScores(1, 1, 6);
                    m->SetScores(1, 2, 3);
                    m->SetWinner(wnSide1);
                    m->SetEntry(m->FSource1->FEntry);
                    m->Save();
                }
        });
    }
}

double PlainOpen(const QString& fileName, long& values)
{
    TDBConnection plain;
    std::vector<sqlite3_stmt*> statements;
    return BestOf(
        Runs, [] {},
        [&] {
            plain.Open(fileName, DatabasePassword());
            sqlite3* db = plain.Handle();
            values = 0;
            for (const char* table : LoadedTables) {
                sqlite3_stmt* stmt = nullptr;
                Check(sqlite3_prepare_v2(db, QStringLiteral("select * from %1").arg(QLatin1String(table)).toUtf8(),
                                         -1, &stmt, nullptr),
                      db);
                ReadAll(db, stmt, -1, values);
                sqlite3_finalize(stmt);
            }
        },
        [&] { plain.Close(); });
}

// The stored values of the batch columns of every row, bound again by one prepared UPDATE.
double PlainResave(const QString& fileName, int& rows)
{
    TDBConnection plain;
    plain.Open(fileName, DatabasePassword());
    sqlite3* db = plain.Handle();
    const QString columns = QLatin1String(BatchColumnList);
    const QStringList names = columns.split(QStringLiteral(", "));
    sqlite3_stmt* read = nullptr;
    Check(sqlite3_prepare_v2(db, QStringLiteral("select id, %1 from playermatch").arg(columns).toUtf8(), -1, &read,
                             nullptr),
          db);
    std::vector<std::vector<sqlite3_value*>> stored;
    while (sqlite3_step(read) == SQLITE_ROW) {
        std::vector<sqlite3_value*> row;
        for (int i = 0; i <= int(names.size()); ++i)
            row.push_back(sqlite3_value_dup(sqlite3_column_value(read, i)));
        stored.push_back(std::move(row));
    }
    sqlite3_finalize(read);
    rows = int(stored.size());
    QStringList sets;
    for (const QString& name : names)
        sets << name + QStringLiteral(" = ?");
    sqlite3_stmt* update = nullptr;
    Check(sqlite3_prepare_v2(db,
                             QStringLiteral("update playermatch set %1 where id = ?")
                                 .arg(sets.join(QStringLiteral(", ")))
                                 .toUtf8(),
                             -1, &update, nullptr),
          db);
    const double best = BestOf(
        Runs, [] {},
        [&] {
            Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
            for (const auto& row : stored) {
                for (size_t i = 1; i < row.size(); ++i)
                    sqlite3_bind_value(update, int(i), row[i]);
                sqlite3_bind_value(update, int(row.size()), row[0]);
                Check(sqlite3_step(update), db);
                sqlite3_reset(update);
            }
            Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        },
        [] {});
    sqlite3_finalize(update);
    for (auto& row : stored)
        for (sqlite3_value* v : row)
            sqlite3_value_free(v);
    return best;
}

// Single-row UPDATEs of a result in autocommit, one after the other; the time of one.
double PlainResultSave(const QString& fileName, const std::vector<int>& ids)
{
    TDBConnection plain;
    plain.Open(fileName, DatabasePassword());
    sqlite3* db = plain.Handle();
    sqlite3_stmt* update = nullptr;
    Check(sqlite3_prepare_v2(db,
                             "update playermatch set team1set1 = ?, team2set1 = ?, winner = ?, lastupdated = ? "
                             "where id = ?",
                             -1, &update, nullptr),
          db);
    int round = 0;
    const double best = BestOf(
        Runs, [&] { ++round; },
        [&] {
            for (const int id : ids) {
                sqlite3_bind_int(update, 1, 6 + round % 2);
                sqlite3_bind_int(update, 2, 4);
                sqlite3_bind_int(update, 3, 1);
                sqlite3_bind_double(update, 4, 46000.0 + round);
                sqlite3_bind_int(update, 5, id);
                Check(sqlite3_step(update), db);
                sqlite3_reset(update);
            }
        },
        [] {});
    sqlite3_finalize(update);
    return best / double(ids.size());
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("large.zj"));
    MakeEmptyTournamentFile(file);
    // A file of this version keeps the round numbers it holds.
    OpenedFileVersion = 999999;

    TDM dm;
    DM = &dm;
    dm.SetTournamentFileName(file);
    {
        TTournament builder;
        dm.ConnectDB();
        builder.FOnCommitTransaction = [&] { dm.CommitTransaction(); };
        dm.Open();
        FillTournament(dm, builder);
        dm.Close();
    }

    TTournament t;
    dm.ConnectDB();
    t.FOnCommitTransaction = [&] { dm.CommitTransaction(); };
    int status = 0;
    const double open = BestOf(
        Runs, [&] { t.Clear(); },
        [&] {
            dm.Open();
            status = dm.OpenTournament(1);
        },
        [&] { dm.Close(); });
    if (status != 0) {
        std::fprintf(stderr, "the tournament did not open (%d)\n", status);
        return 1;
    }
    int viewsAlive = 0;
    MakeRecordingDrawViews(dm, viewsAlive);
    int viewsMade = 0;
    const double openWithViews = BestOf(
        Runs, [&] { t.Clear(); },
        [&] {
            dm.Open();
            status = dm.OpenTournament(1);
            viewsMade = viewsAlive;
        },
        [&] { dm.Close(); });
    dm.SetDrawViewFactory({});
    if (status != 0) {
        std::fprintf(stderr, "the tournament did not open with views (%d)\n", status);
        return 1;
    }
    long values = 0;
    const double plainOpen = PlainOpen(file, values);

    t.Clear();
    dm.Open();
    if (dm.OpenTournament(1) != 0)
        return 1;
    const int matches = t.Matches->Count();
    // The model's own work on a save (classifying the match into the time-sorted lists) is not timed: the
    // matches go into the transaction's queue as a save would put them there, and the commit writes them.
    const double resave = BestOf(
        Runs, [] {},
        [&] {
            InModelTransaction(t, [&](TOrvaneTransaction& tr) {
                tr.MatchListType = mltBatch;
                for (TMatch* m : *t.Matches)
                    tr.MatchListSave->Add(m);
            });
        },
        [] {});

    // Results of the first round, each stored by the row save of a match, one after the other.
    std::vector<TMatch*> played;
    for (TMatch* m : *t.Matches)
        if (m->FSource1 && !m->FSource1->FSource1 && int(played.size()) < SingleSaves)
            played.push_back(m);
    int round = 0;
    const double single = BestOf(
        Runs, [&] { ++round; },
        [&] {
            for (TMatch* m : played) {
                m->SetScores(1, 1, 6 + round % 2);
                m->SetScores(1, 2, 4);
                m->FLastUpdatedUTC = 46000.0 + round;
                dm.SaveMatch(m);
            }
        },
        [] {}) / double(played.size());
    dm.Close();
    DM = nullptr;

    int rows = 0;
    const double plainResave = PlainResave(file, rows);
    std::vector<int> ids;
    for (TMatch* m : played)
        ids.push_back(m->ID());
    const double plainSingle = PlainResultSave(file, ids);

    std::printf("%d players, %d entries, %d events with draws of %d lines: %d draw rows (%d matches loaded)\n",
                PlayerCount, EventCount * EntriesInEvent, EventCount, DrawSize, rows, matches);
    std::printf("%-44s %10s %10s %7s\n", "step", "ours ms", "plain ms", "ratio");
    std::printf("%-44s %10.1f %10.1f %7.2f\n", "open", open * 1000.0, plainOpen * 1000.0, open / plainOpen);
    std::printf("%-44s %10.1f %10.1f %7.2f\n", "re-save of every draw row (mltBatch)", resave * 1000.0,
                plainResave * 1000.0, resave / plainResave);
    std::printf("%-44s %10.2f %10.2f %7.2f\n", "one result saved on its own", single * 1000.0, plainSingle * 1000.0,
                single / plainSingle);
    std::printf("%-44s %10.1f %10.1f %7.2f\n", "open with plain draw views (against open)", openWithViews * 1000.0,
                open * 1000.0, openWithViews / open);
    std::printf("(plain open read %ld non-empty values; the open with views made %d draw views)\n", values, viewsMade);
    return 0;
}
