// Time to open a tournament file of 2,000 players, 60 events with 3,000 entries and 6,000 matches, 40 courts
// and 5 days through the main window's open command (close, connect, load, per-file settings, recent
// files, window refresh), against the data module's load of the same file alone. The ratio shows what
// the command adds to reading the tournament.
#include "app/window/Main.h"
#include "benchmarks/support/OldTournamentFile.h"
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "platform/db/Command.h"

#include <QFileInfo>
#include <cstdio>

using namespace bench_files;

namespace {

// Builds one tournament file by direct SQL, then times two ways of opening copies of it and prints
// the times with their ratio. The file is written once, and each run starts from a fresh copy, so
// what one open writes cannot reach the next run. Both measurements work on the same tournament
// model and data module, so each run ends by closing the tournament through the window.
constexpr int Runs = 5;
constexpr int OpenPlayers = 2000;
constexpr int OpenEvents = 60;
constexpr int OpenEntriesPerEvent = 50;
constexpr int OpenMatchesPerDraw = 50; // two draws per event: 6,000 matches
constexpr int OpenCourts = 40;
constexpr int OpenDays = 5;
// Slots start at nine, so 12 of them end at 20:00; more than 15 would run past midnight into the
// next day's date.
constexpr int SlotsPerDay = 12;

// Prepares one command and runs it count times; bind receives the row number, which starts at 1
// and serves as the id in most tables.
void Insert(TDBConnection& c, const QString& sql, int count, const std::function<void(TDBCommand&, int)>& bind)
{
    TDBCommand command(&c);
    command.SetCommandText(sql);
    for (int i = 1; i <= count; ++i) {
        bind(command, i);
        command.Execute();
    }
}

void MakeCurrentTournamentFile(const QString& fileName)
{
    MakeEmptyTournamentFile(fileName);
    TDBConnection c;
    c.Open(fileName, DatabasePassword());
    // One transaction around more than 11,000 inserts; without it SQLite would commit each row on
    // its own.
    c.BeginTrans();
    // The version comes from the main window's own constant, so the file follows when the
    // structure version changes. Location 1 is the one the courts and times below refer to.
    c.Execute(QStringLiteral("insert into Settings (name, Value) values ('Version', '%1');"
                             "insert into Settings (name, Value) values ('Tournament', 'Benchmark Open');"
                             "insert into location (id, name) values (1, 'Main Location')")
                  .arg(TfrmMain::CurrentStructureVersion));
    Insert(c, QStringLiteral("insert into player (id, firstname, name) values (@id, @first, @name)"), OpenPlayers,
           [](TDBCommand& p, int i) {
               ParamOf(p, "@id").SetAsInteger(i);
               ParamOf(p, "@first").SetAsString(QStringLiteral("First %1").arg(i));
               ParamOf(p, "@name").SetAsString(QStringLiteral("Player %1").arg(i));
           });
    Insert(c, QStringLiteral("insert into event (id, name) values (@id, @name)"), OpenEvents,
           [](TDBCommand& e, int i) {
               ParamOf(e, "@id").SetAsInteger(i);
               ParamOf(e, "@name").SetAsString(QStringLiteral("Event %1").arg(i));
           });
    Insert(c,
           QStringLiteral("insert into draw (id, event, name, drawgroup, qualification, [position], drawtype, "
                          "drawsize) values (@id, @event, @name, @group, @qual, 1, @type, 64)"),
           OpenEvents * 2, [](TDBCommand& d, int i) {
               // Odd ids are main draws and even ids qualifying draws: draws 1 and 2 belong to
               // event 1, draws 119 and 120 to event 60.
               const bool main = i % 2 == 1;
               ParamOf(d, "@id").SetAsInteger(i);
               ParamOf(d, "@event").SetAsInteger((i + 1) / 2);
               ParamOf(d, "@name").SetAsString(main ? QStringLiteral("Main") : QStringLiteral("Qualifying"));
               ParamOf(d, "@group").SetAsInteger(main ? 1 : 2);
               ParamOf(d, "@qual").SetAsBoolean(!main);
               ParamOf(d, "@type").SetAsInteger(main ? 1 : 6);
           });
    Insert(c, QStringLiteral("insert into entry (id, event, player1, entrylist) values (@id, @event, @player, 1)"),
           OpenEvents * OpenEntriesPerEvent, [](TDBCommand& e, int i) {
               ParamOf(e, "@id").SetAsInteger(i);
               // Entries lie in blocks of 50 per event: entry 50 is in event 1, entry 51 in event
               // 2. The match rows below rely on this layout.
               ParamOf(e, "@event").SetAsInteger((i - 1) / OpenEntriesPerEvent + 1);
               // Players are reused after 2,000: entry 2001 is player 1 again, so players 1 to
               // 1,000 have two entries and the rest one.
               ParamOf(e, "@player").SetAsInteger((i - 1) % OpenPlayers + 1);
           });
    Insert(c,
           QStringLiteral("insert into playermatch (draw, event, entry, planning) values (@draw, @event, @entry, "
                          "@planning)"),
           OpenEvents * 2 * OpenMatchesPerDraw, [](TDBCommand& m, int i) {
               const int draw = (i - 1) / OpenMatchesPerDraw + 1;
               // Must agree with the event given to the draw above. Match 101 gives draw 3, event
               // 2 and r 0, hence entry 51 and planning 1000.
               const int event = (draw + 1) / 2;
               const int r = (i - 1) % OpenMatchesPerDraw;
               ParamOf(m, "@draw").SetAsInteger(draw);
               ParamOf(m, "@event").SetAsInteger(event);
               // The modulo keeps the entry inside its event's block even if a draw gets more
               // matches than the event has entries. Both draws of an event use the same entries.
               ParamOf(m, "@entry").SetAsInteger((event - 1) * OpenEntriesPerEvent + r % OpenEntriesPerEvent + 1);
               ParamOf(m, "@planning").SetAsInteger(1000 + r);
           });
    Insert(c, QStringLiteral("insert into court (id, name, location, sortorder) values (@id, @name, 1, @id)"),
           OpenCourts, [](TDBCommand& court, int i) {
               ParamOf(court, "@id").SetAsInteger(i);
               ParamOf(court, "@name").SetAsString(QStringLiteral("Court %1").arg(i));
           });
    // 2026-06-01 onwards, one slot an hour from nine.
    const double firstDay = 46174;
    Insert(c, QStringLiteral("insert into tournamentday (id, tournamentday) values (@id, @day)"), OpenDays,
           [&](TDBCommand& d, int i) {
               ParamOf(d, "@id").SetAsInteger(i);
               // Row numbers start at 1, so the days run from 46174 to 46178.
               ParamOf(d, "@day").SetAsFloat(firstDay + i - 1);
           });
    Insert(c, QStringLiteral("insert into tournamenttime (tournamentday, tournamenttime, indexnr, location) "
                             "values (@day, @time, @index, 1)"),
           OpenDays * SlotsPerDay, [&](TDBCommand& t, int i) {
               const int day = (i - 1) / SlotsPerDay;
               const int slot = (i - 1) % SlotsPerDay;
               ParamOf(t, "@day").SetAsFloat(firstDay + day);
               // Date and time in one number, the hour as a fraction of a day: row 13 is day 1,
               // slot 0, which gives 46175.375, nine o'clock on the second day.
               ParamOf(t, "@time").SetAsFloat(firstDay + day + (9 + slot) / 24.0);
               ParamOf(t, "@index").SetAsInteger(slot + 1);
           });
    c.CommitTrans();
}

} // namespace

int main(int argc, char** argv)
{
    TScratchProgram program(argc, argv);
    TTournament& tournament = program.Tournament();
    TDM& dm = program.Module();
    const QString source = program.FilePath(QStringLiteral("source.zj"));
    const QString file = program.FilePath(QStringLiteral("open.zj"));
    MakeCurrentTournamentFile(source);
    // QFile::copy does not overwrite an existing file, so the previous run's copy has to go first.
    const auto freshCopy = [&] {
        QFile::remove(file);
        if (!QFile::copy(source, file)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
            std::exit(1);
        }
    };

    int players = 0;
    int matches = 0;
    double command = 0;
    double load = 0;
    {
        TfrmMain window;
        // The copy is made before the timed open, and the counts are taken after it, while the
        // tournament is still open.
        command = BestOf(Runs, freshCopy, [&] { window.OpenFile(file, false); },
                         [&] {
                             players = tournament.Players->Count();
                             matches = tournament.Matches->Count();
                             window.CloseTournament();
                         });
        load = BestOf(
            Runs,
            [&] {
                freshCopy();
                // Naming the file and connecting belong to the preparation here, so only
                // OpenTournament is timed; in the command's figure the connection is included.
                dm.SetTournamentFileName(file);
                dm.Open();
            },
            [&] {
                if (dm.OpenTournament(1) != 0)
                    std::fprintf(stderr, "the load failed\n");
            },
            [&] { window.CloseTournament(); });
    }
    // The match count from the model stands beside the number of rows inserted, so a load that
    // leaves rows out shows in the output.
    std::printf("%d players, %d events, %d entries, %d matches loaded (%d in the file), %d courts, %d days\n",
                players, OpenEvents, OpenEvents * OpenEntriesPerEvent, matches, OpenEvents * 2 * OpenMatchesPerDraw,
                OpenCourts, OpenDays);
    std::printf("OpenFile: %.1f ms\n", command * 1000.0);
    std::printf("TDM::OpenTournament alone: %.1f ms\n", load * 1000.0);
    // A ratio of 1.25 means the whole command took a quarter longer than the load alone.
    std::printf("ratio: %.2f\n", command / load);
    return 0;
}
