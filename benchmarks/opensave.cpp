// Opening and saving a large tournament (2,000 players, 3,000 entries, 60 events with draws of 64 lines),
// against plain SQLite on the same rows of the same file. The file is written as the program writes it:
// a new tournament from the empty file of the system data archive, opened by the main window, filled
// through the model's saves and the data module's writers, and closed by the main window.
// - The program's own open: the main window's OpenFile on that file (the window shown, so that the data
//   module has the program's maker of draw sheets, which the open leaves unused), the first open and the
//   open after it, each against a plain connection stepping every column of every row of every table of
//   the file; the rows each open wrote.
// - One result saved in that file through the program (TMatch::Save outside a transaction: the row save
//   and the classification into the match lists) against a single prepared UPDATE of the row.
// Then the data module alone on the same file:
// - the open (Open and OpenTournament) against a plain connection stepping every column of every table
//   the load reads;
// - the re-save of every draw row in one model transaction (the batch of kind mltBatch) against one
//   prepared UPDATE of the same columns in one transaction;
// - one result saved on its own (the row save of a match) against a single-row UPDATE in autocommit.
// The ratios should stay at 2 or below for the program's opens, at 2 or below for the program's result
// save, at 3 or below for the data module's open and re-save and at 1.5 or below for its row save.
// The data module's open is timed once more with a maker of plain recording draw views, as the window
// layer gives it one, and printed beside the open without a maker: the load leaves the views unmade.
// With --keep the file stays in its folder (printed) for timing "zj --quit FILE" on it; with --shared-only
// only the rows of the shared large file are timed and printed.
// The program on the shared large file (a copy of shared/data/large-2000.zj, found above the sources, or the
// file named on the command line): its first open by a new main window and the best of the later opens, each
// against a plain connection stepping every column of every row of the file (the bar is 2); then, right after
// an open, the first show of each navigation view, painted (the bar is 100 ms), and the switch in the draws
// view to an event whose draw of 64 lines was not shown yet (the bar is 50 ms).
// The program as a script starts it, on the shared large file: "zj --quit FILE" less "zj --quit", each a
// process of the release program beside this one (with a scratch configuration), for the first open of a
// fresh copy of the file (its upgrade included) and for an open of the upgraded copy, each against plain
// SQLite stepping every column of every row of the copy in a process of its own, timed from the open of
// the file to its close as the difference takes the program's start away (the bar is 2; medians of runs
// taken in turns).
#include "app/window/Main.h"
#include "benchmarks/support/BenchPaths.h"
#include "benchmarks/support/OldTournamentFile.h"
#include "database/Datamod.h"
#include "foundation/Archive.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/Stream.h"
#include "platform/system/HeapPolicy.h"
#include "tests/database/RecordingViews.h"
#include "views/EventTrees.h"
#include "views/MainViews.h"
#include "views/ViewIds.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QFile>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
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
    "livescore, videostreaming, lastupdated, resultoverride, team1penaltypoints, team2penaltypoints, "
    "team1penaltypointsrubbers, team2penaltypointsrubbers";

// Every table the load reads, in its order.
const char* const LoadedTables[] = {
    "scoringformat", "tournamentinformation", "location", "courttype", "court", "entryformitem", "availability",
    "tournamentday", "tournamenttime", "district", "club", "playerlevel", "paraclass", "Official",
    "OfficialFunction", "player", "drawformat", "drawformatitem", "seedingrule", "seedingruleitem", "league",
    "leaguescoringformat", "leaguescoringformatitem", "event", "stage", "eventprizemoney", "fixturetemplate", "fixturetemplateitem", "fixture", "fixtureitem",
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

// Every table of the file, as its schema lists them.
QStringList TablesOfFile(const QString& fileName)
{
    TDBConnection plain;
    plain.Open(fileName, DatabasePassword());
    sqlite3* db = plain.Handle();
    sqlite3_stmt* stmt = nullptr;
    Check(sqlite3_prepare_v2(db, "select name from sqlite_master where type = 'table' and name not like 'sqlite_%'", -1,
                             &stmt, nullptr),
          db);
    QStringList tables;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return tables;
}

// A plain connection opened on the file, stepping every column of every row of the tables.
double PlainRead(const QString& fileName, const QStringList& tables, long& values)
{
    TDBConnection plain;
    return BestOf(
        Runs, [] {},
        [&] {
            plain.Open(fileName, DatabasePassword());
            sqlite3* db = plain.Handle();
            values = 0;
            for (const QString& table : tables) {
                sqlite3_stmt* stmt = nullptr;
                Check(sqlite3_prepare_v2(db, QStringLiteral("select * from [%1]").arg(table).toUtf8(), -1, &stmt,
                                         nullptr),
                      db);
                ReadAll(db, stmt, -1, values);
                sqlite3_finalize(stmt);
            }
        },
        [&] { plain.Close(); });
}

double PlainOpen(const QString& fileName, long& values)
{
    QStringList tables;
    for (const char* table : LoadedTables)
        tables << QLatin1String(table);
    return PlainRead(fileName, tables, values);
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

// Single-row UPDATEs of a result in autocommit through one prepared statement, on a connection of its own.
class TPlainResultWriter {
  public:
    explicit TPlainResultWriter(const QString& fileName)
    {
        FConnection.Open(fileName, DatabasePassword());
        Check(sqlite3_prepare_v2(FConnection.Handle(),
                                 "update playermatch set team1set1 = ?, team2set1 = ?, winner = ?, lastupdated = ? "
                                 "where id = ?",
                                 -1, &FUpdate, nullptr),
              FConnection.Handle());
    }
    ~TPlainResultWriter() { sqlite3_finalize(FUpdate); }
    TPlainResultWriter(const TPlainResultWriter&) = delete;
    TPlainResultWriter& operator=(const TPlainResultWriter&) = delete;

    void Write(const std::vector<int>& ids, int round)
    {
        for (const int id : ids) {
            sqlite3_bind_int(FUpdate, 1, 6 + round % 2);
            sqlite3_bind_int(FUpdate, 2, 4);
            sqlite3_bind_int(FUpdate, 3, 1);
            // Not the values the program just wrote: SQLite leaves a page it would not change unwritten.
            sqlite3_bind_double(FUpdate, 4, 47000.0 + round);
            sqlite3_bind_int(FUpdate, 5, id);
            Check(sqlite3_step(FUpdate), FConnection.Handle());
            sqlite3_reset(FUpdate);
            if (sqlite3_changes(FConnection.Handle()) != 1) {
                std::fprintf(stderr, "the plain update found no row %d\n", id);
                std::exit(1);
            }
        }
    }

  private:
    TDBConnection FConnection;
    sqlite3_stmt* FUpdate = nullptr;
};

// A new tournament as the program makes one: the empty file of the system data archive, opened by the
// main window (which upgrades it and writes the current version).
void MakeNewTournament(TfrmMain& window, const QString& fileName)
{
    TMemoryStream empty;
    if (!ExtractFromSystemArchive(QStringLiteral("empty.zj"), empty)) {
        std::fprintf(stderr, "the system data archive has no empty tournament file\n");
        std::exit(1);
    }
    empty.SaveToFile(fileName);
    window.OpenFile(fileName, false);
    if (!::Tournament->Active()) {
        std::fprintf(stderr, "the new tournament did not open\n");
        std::exit(1);
    }
}

// One open of the file by the main window; rows gets what the open wrote to the file.
double OpenThroughWindow(TfrmMain& window, TDM& dm, const QString& fileName, int& rows)
{
    const double seconds = BestOf(
        1, [] {}, [&] { window.OpenFile(fileName, false); }, [] {});
    if (!::Tournament->Active()) {
        std::fprintf(stderr, "the main window did not open the file\n");
        std::exit(1);
    }
    rows = sqlite3_total_changes(dm.ADOConnection1.Handle());
    return seconds;
}

struct TSaveTimes {
    double Ours = 0;
    double Plain = 0;
};

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Results of the first round of the open tournament, each saved on its own, and the same row updated by
// the plain statement right after, save by save, so that both meet the same load of the disk; the median
// time of one save of each.
template <class Save> TSaveTimes TimeResultSaves(const QString& fileName, const std::vector<TMatch*>& played, Save save)
{
    TPlainResultWriter plain(fileName);
    std::vector<double> ours, plains;
    for (int round = 1; round <= 2 * Runs; ++round)
        for (TMatch* m : played) {
            m->SetScores(1, 1, 6 + round % 2);
            m->SetScores(1, 2, 4);
            m->FLastUpdatedUTC = 46000.0 + round;
            ours.push_back(BestOf(
                1, [] {}, [&] { save(m); }, [] {}));
            plains.push_back(BestOf(
                1, [] {}, [&] { plain.Write({m->ID()}, round); }, [] {}));
        }
    return {Median(ours), Median(plains)};
}

std::vector<TMatch*> FirstRoundMatches(const TTournament& t)
{
    std::vector<TMatch*> played;
    for (TMatch* m : *t.Matches)
        if (m->FSource1 && !m->FSource1->FSource1 && int(played.size()) < SingleSaves)
            played.push_back(m);
    return played;
}

void PrintRow(const char* step, double ours, double plain)
{
    std::printf("%-52s %10.2f %10.2f %7.2f\n", step, ours * 1000.0, plain * 1000.0, ours / plain);
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The page of the main window that shows the current view, painted as the screen would get it.
qint64 PaintCurrentPage(TfrmMain& window)
{
    auto* pages = window.findChild<QStackedWidget*>(QStringLiteral("pgMain"));
    QWidget* page = pages ? pages->currentWidget() : nullptr;
    if (!page)
        return 0;
    const QPixmap shot = page->grab();
    return qint64(shot.width()) * shot.height();
}

struct TViewShow {
    const char* Name;
    int View;
    double Seconds = 0;
};

struct TSharedFileTimes {
    double FirstOpen = 0;
    double SecondOpen = 1e30;
    double Plain = 0;
    std::vector<TViewShow> Shows;
    double DrawSwitch = 0;
    int SheetsAfterOpen = 0;
    int SheetsAfterShows = 0;
    qint64 Pixels = 0;
};

// The sheets made so far, over every draw of the open tournament.
int MadeSheets(const TTournament& t)
{
    int sheets = 0;
    for (const TDraw* draw : *t.Draws)
        sheets += int(draw->FOrvaneDraws.size());
    return sheets;
}

// The shared file opened by a main window as the program shows it, its views shown one after the other.
TSharedFileTimes TimeSharedFile(TTournament& t, TDM& dm, const QString& file)
{
    TSharedFileTimes times;
    times.Shows = {{"Players", viPlayers},
                   {"Roster", viRoster},
                   {"Draws (first event, one draw)", viDraws},
                   {"Order of play", viOrderOfPlay},
                   {"Matches", viMatches}};
    {
        TfrmMain window;
        window.resize(1280, 900);
        window.show();
        QApplication::processEvents();
        int rows = 0;
        times.FirstOpen = OpenThroughWindow(window, dm, file, rows);
        QApplication::processEvents();
        times.SheetsAfterOpen = MadeSheets(t);
        for (TViewShow& show : times.Shows) {
            const auto start = std::chrono::steady_clock::now();
            window.ShowView(show.View);
            QApplication::processEvents();
            times.Pixels += PaintCurrentPage(window);
            show.Seconds = SecondsSince(start);
        }
        // Another event of the draws view, its draw not shown before.
        window.ShowView(viDraws);
        QApplication::processEvents();
        QTreeWidget* tree = window.Views().EventTrees().DrawTree();
        if (!tree || tree->topLevelItemCount() < 2) {
            std::fprintf(stderr, "the draws view lists fewer than two events\n");
            std::exit(1);
        }
        QTreeWidgetItem* other = tree->topLevelItem(tree->topLevelItemCount() - 1);
        const auto start = std::chrono::steady_clock::now();
        tree->setCurrentItem(other);
        QApplication::processEvents();
        times.Pixels += PaintCurrentPage(window);
        times.DrawSwitch = SecondsSince(start);
        times.SheetsAfterShows = MadeSheets(t);
        window.CloseTournament();
        for (int run = 0; run < Runs; ++run) {
            times.SecondOpen = std::min(times.SecondOpen, OpenThroughWindow(window, dm, file, rows));
            window.CloseTournament();
        }
    }
    long values = 0;
    times.Plain = PlainRead(file, TablesOfFile(file), values);
    return times;
}

void PrintSharedFileTimes(const QString& shared, const TSharedFileTimes& s)
{
    // The first open is the first in this process, with the process's one-time costs, against the best of
    // warm plain reads: the rows below, each process against a process, are the like-for-like comparison.
    std::printf("the program on %s (main window, in this process, against the best warm read of every row)\n",
                qPrintable(shared));
    PrintRow("OpenFile, first in the process (upgrade included)", s.FirstOpen, s.Plain);
    PrintRow("OpenFile, second open (best)", s.SecondOpen, s.Plain);
    std::printf("%-52s %10s %10s\n", "first show after the open, painted", "ms", "bar ms");
    for (const TViewShow& show : s.Shows)
        std::printf("%-52s %10.2f %10d\n", show.Name, show.Seconds * 1000.0, 100);
    std::printf("%-52s %10.2f %10d\n", "Draws: switch to an event not shown (64 lines)", s.DrawSwitch * 1000.0, 50);
    std::printf("(draw sheets made by the open %d, after the shows %d; %lld pixels painted)\n", s.SheetsAfterOpen,
                s.SheetsAfterShows, static_cast<long long>(s.Pixels));
}

// Plain SQLite in a process of its own, as the program is one: from the open of the file to its close,
// every column of every row of every table. Printed in milliseconds for the process that started it.
int PlainReadProcess(const QString& fileName)
{
    const auto start = std::chrono::steady_clock::now();
    long values = 0;
    {
        TDBConnection plain;
        plain.Open(fileName, DatabasePassword());
        sqlite3* db = plain.Handle();
        for (const QString& table : TablesOfFile(fileName)) {
            sqlite3_stmt* stmt = nullptr;
            Check(sqlite3_prepare_v2(db, QStringLiteral("select * from [%1]").arg(table).toUtf8(), -1, &stmt, nullptr),
                  db);
            ReadAll(db, stmt, -1, values);
            sqlite3_finalize(stmt);
        }
    }
    std::printf("%.3f %ld\n", SecondsSince(start) * 1000.0, values);
    return values > 0 ? 0 : 1;
}

struct TProcessTimes {
    double Start = 0, FirstOpen = 0, SecondOpen = 0, Plain = 0; // seconds, medians
    bool Ran = false;
};

// One process to its end, in seconds of the wall clock; negative when it failed or took more than a minute.
double RunProcess(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                  QByteArray* output = nullptr)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (output)
        *output = process.readAllStandardOutput();
    return seconds;
}

// "zj --quit", "zj --quit FIRST" on a fresh copy, "zj --quit SECOND" on an upgraded copy and the plain read of
// the upgraded copy in a process of its own, in turns, so that all meet the same load of the machine.
TProcessTimes TimeProcesses(const QString& shared, const QString& folder, const QString& self)
{
    TProcessTimes times;
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../zj"));
    if (!QFile::exists(program))
        return times;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QDir(folder).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(folder + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder + QStringLiteral("/runtime"));
    environment.insert(QStringLiteral("ZJ_CONFIG_DIR"), folder + QStringLiteral("/config"));
    environment.insert(QStringLiteral("ZJ_DATA_DIR"), folder + QStringLiteral("/data"));
    const QString first = folder + QStringLiteral("/first.zj");
    const QString second = folder + QStringLiteral("/second.zj");
    const auto freshCopy = [&](const QString& copy) {
        QFile::remove(copy);
        return QFile::copy(shared, copy) && QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    };
    // The first start makes the scratch configuration and player database; the first open upgrades the copy
    // that the later opens read.
    if (!freshCopy(second) || RunProcess(program, {QStringLiteral("--quit")}, environment) < 0 ||
        RunProcess(program, {QStringLiteral("--quit"), second}, environment) < 0)
        return times;
    constexpr int ProcessRuns = 9;
    std::vector<double> starts, firsts, seconds, plains;
    for (int run = 0; run < ProcessRuns; ++run) {
        QByteArray said;
        const double start = RunProcess(program, {QStringLiteral("--quit")}, environment);
        const double secondOpen = RunProcess(program, {QStringLiteral("--quit"), second}, environment);
        const double firstOpen =
            freshCopy(first) ? RunProcess(program, {QStringLiteral("--quit"), first}, environment) : -1;
        const double plain = RunProcess(self, {QStringLiteral("--plain-read"), second}, environment, &said) < 0
                                 ? -1
                                 : said.split(' ').value(0).toDouble() / 1000.0;
        if (start < 0 || secondOpen < 0 || firstOpen < 0 || plain <= 0)
            return times;
        starts.push_back(start);
        seconds.push_back(secondOpen);
        firsts.push_back(firstOpen);
        plains.push_back(plain);
    }
    times.Start = Median(starts);
    times.FirstOpen = Median(firsts) - times.Start;
    times.SecondOpen = Median(seconds) - times.Start;
    times.Plain = Median(plains);
    times.Ran = true;
    return times;
}

void PrintProcessTimes(const QString& shared, const TProcessTimes& p)
{
    std::printf("the program as a script starts it, on %s (zj --quit FILE less zj --quit, against plain SQLite "
                "reading every row in a process of its own)\n",
                qPrintable(shared));
    if (!p.Ran) {
        std::printf("(not timed: the release program beside the benchmarks is missing or did not run)\n");
        return;
    }
    PrintRow("zj --quit FILE, first open (upgrade included)", p.FirstOpen, p.Plain);
    PrintRow("zj --quit FILE, second open", p.SecondOpen, p.Plain);
    std::printf("(zj --quit alone %.2f ms)\n", p.Start * 1000.0);
}

} // namespace

int main(int argc, char** argv)
{
    // The heap set up as the program's own start sets it up, so that its opens here meet the same heap.
    PrepareHeapForLargeModels();
    // The plain read of a file in a process of its own, started by this benchmark.
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--plain-read") == 0)
            return PlainReadProcess(QString::fromLocal8Bit(argv[i + 1]));

    const bool keep = std::any_of(argv + 1, argv + argc, [](const char* a) { return qstrcmp(a, "--keep") == 0; });
    const bool sharedOnly =
        std::any_of(argv + 1, argv + argc, [](const char* a) { return qstrcmp(a, "--shared-only") == 0; });
    TScratchProgram program(argc, argv);
    QTemporaryDir dir;
    dir.setAutoRemove(!keep);
    const QString file = dir.filePath(QStringLiteral("large.zj"));
    TTournament& t = program.Tournament();
    TDM& dm = program.Module();

    // The program's own path, in a main window as the program shows it.
    double firstOpen = 0, secondOpen = 1e30;
    TSaveTimes programSave;
    int firstRows = 0, secondRows = 0;
    // The shared file first: its first open is the first in this process, as the program's is.
    const QString shared = bench_paths::SharedLargeFile(argc, argv);
    std::optional<TSharedFileTimes> sharedTimes;
    std::optional<TProcessTimes> processTimes;
    if (!shared.isEmpty())
        processTimes = TimeProcesses(shared, dir.filePath(QStringLiteral("processes")),
                                     QCoreApplication::applicationFilePath());
    if (!shared.isEmpty()) {
        const QString copy = dir.filePath(QStringLiteral("shared.zj"));
        if (!QFile::copy(shared, copy)) {
            std::fprintf(stderr, "the shared file %s was not copied\n", qPrintable(shared));
            return 1;
        }
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        sharedTimes = TimeSharedFile(t, dm, copy);
    }
    if (sharedOnly) {
        if (sharedTimes)
            PrintSharedFileTimes(shared, *sharedTimes);
        if (processTimes)
            PrintProcessTimes(shared, *processTimes);
        return sharedTimes ? 0 : 1;
    }
    {
        TfrmMain window;
        window.show();
        MakeNewTournament(window, file);
        FillTournament(dm, t);
        window.CloseTournament();

        firstOpen = OpenThroughWindow(window, dm, file, firstRows);
        window.CloseTournament();
        for (int run = 0; run < Runs; ++run) {
            int rows = 0;
            secondOpen = std::min(secondOpen, OpenThroughWindow(window, dm, file, rows));
            secondRows = std::max(secondRows, rows);
            if (run + 1 < Runs)
                window.CloseTournament();
        }
        programSave = TimeResultSaves(file, FirstRoundMatches(t), [](TMatch* m) { m->Save(); });
        window.CloseTournament();
    }
    // The data module on its own from here: no window, no draw sheets.
    dm.SetDrawViewFactory({});
    long fileValues = 0;
    const double plainFile = PlainRead(file, TablesOfFile(file), fileValues);

    dm.SetTournamentFileName(file);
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
    const TSaveTimes single = TimeResultSaves(file, FirstRoundMatches(t), [&](TMatch* m) { dm.SaveMatch(m); });
    dm.Close();
    t.Clear();

    int rows = 0;
    const double plainResave = PlainResave(file, rows);

    std::printf("%d players, %d entries, %d events with draws of %d lines: %d draw rows (%d matches loaded)\n",
                PlayerCount, EventCount * EntriesInEvent, EventCount, DrawSize, rows, matches);
    std::printf("%-52s %10s %10s %7s\n", "step", "ours ms", "plain ms", "ratio");
    std::printf("the program (main window, against every row of the file)\n");
    PrintRow("OpenFile, first open", firstOpen, plainFile);
    PrintRow("OpenFile, second open", secondOpen, plainFile);
    PrintRow("one result saved (TMatch::Save, one UPDATE)", programSave.Ours, programSave.Plain);
    std::printf("the data module\n");
    PrintRow("open", open, plainOpen);
    PrintRow("re-save of every draw row (mltBatch)", resave, plainResave);
    PrintRow("one result saved on its own", single.Ours, single.Plain);
    PrintRow("open with plain draw views (against open)", openWithViews, open);
    std::printf("(rows written by the first open %d, by each later open at most %d, the open's log entry "
                "included)\n",
                firstRows, secondRows);
    std::printf("(plain reads: %ld non-empty values in the file, %ld in the tables the load reads; the open with "
                "views made %d draw views)\n",
                fileValues, values, viewsMade);
    if (sharedTimes)
        PrintSharedFileTimes(shared, *sharedTimes);
    else
        std::printf("(no shared large file found: name one on the command line)\n");
    if (processTimes)
        PrintProcessTimes(shared, *processTimes);
    if (keep)
        std::printf("file kept: %s\n", qPrintable(file));
    return 0;
}
