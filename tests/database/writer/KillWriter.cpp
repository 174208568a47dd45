// The writer the kill test runs in a process of its own and kills in the middle of its saves. It opens a
// file as the program does and stores results or players one after the other; after each save has
// returned it writes what it stored on a line of its standard output, which is what the program would
// have shown as stored. A batch mode stores a whole round (or a group of players) in one transaction and
// writes one line after the commit.
//
//   kill_writer results|rounds <tournament file> <first unit>
//   kill_writer rubbers|teammatches <tournament file> <first unit>
//   kill_writer players|playerbatches <player database> <first unit>
//
// A unit is one result, one round, one rubber result, the rubber results of one team match, one player
// or one group of players, counted from 0 in the order of the saves; a run begins at the given unit.
// Before the last unit the writer waits for a line on its standard input (or its end), which the kill
// test never sends: the test kills it before, and a writer that cannot end cannot end before its kill,
// however far the test falls behind on a busy machine. Exit code 0 when everything was stored.
#include "tests/database/KillScenario.h"

#include "database/Datamod.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

void AwaitLastUnit()
{
    char line[64];
    (void)std::fgets(line, sizeof line, stdin);
}

void Acknowledge(const QStringList& stored)
{
    std::fputs(qPrintable(stored.join(QLatin1Char(' ')) + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// The rubber results of the draw's team matches: one by one through the rubber's own save, or those of
// a team match in one model transaction, which the commit writes as one batch.
int StoreRubberResults(TTournament& tournament, int first, bool perMatch)
{
    std::vector<std::vector<TSubMatch*>> units;
    for (const auto& round : kill_scenario::Rounds(*tournament.Draws->GetItem(0)))
        for (TMatch* m : round) {
            if (m->FSubMatches->Count() != kill_scenario::kRubbersPerMatch) {
                std::fputs("a team match lacks its rubbers\n", stderr);
                return 1;
            }
            if (perMatch)
                units.emplace_back();
            for (TSubMatch* rubber : *m->FSubMatches) {
                if (!perMatch)
                    units.emplace_back();
                units.back().push_back(rubber);
            }
        }
    TOrvaneTransaction& transaction = *tournament.Transaction();
    for (size_t u = size_t(first); u < units.size(); ++u) {
        if (u + 1 == units.size())
            AwaitLastUnit();
        if (perMatch)
            transaction.BeginTransaction();
        for (TSubMatch* rubber : units[u])
            kill_scenario::EnterRubberResult(*rubber);
        if (perMatch) {
            transaction.Commit();
            if (transaction.SubMatchListSave->Count() > 0) {
                std::fputs("a team match's rubbers were not stored\n", stderr);
                return 1;
            }
        }
        QStringList ids;
        for (TSubMatch* rubber : units[u])
            ids << QString::number(rubber->ID());
        Acknowledge(ids);
    }
    return 0;
}

int StoreResults(const QString& file, int first, bool rounds, bool rubbers = false, bool perMatch = false)
{
    TTournament tournament;
    TDM dm;
    DM = &dm;
    // As the program binds the data module before it opens a file.
    dm.ConnectDB();
    tournament.FOnBeginTransaction = [&dm] { dm.BeginTransaction(); };
    tournament.FOnCommitTransaction = [&dm] { dm.CommitTransaction(); };
    dm.SetTournamentFileName(file);
    dm.Open();
    if (dm.OpenTournament(1) != 0 || tournament.Draws->Count() != 1) {
        std::fputs("the tournament did not load\n", stderr);
        return 1;
    }
    if (rubbers)
        return StoreRubberResults(tournament, first, perMatch);
    const auto draw = kill_scenario::Rounds(*tournament.Draws->GetItem(0));
    std::vector<std::vector<TMatch*>> units;
    for (const auto& round : draw) {
        if (rounds)
            units.push_back(round);
        else
            for (TMatch* m : round)
                units.push_back({m});
    }
    TOrvaneTransaction& transaction = *tournament.Transaction();
    for (size_t u = size_t(first); u < units.size(); ++u) {
        if (u + 1 == units.size())
            AwaitLastUnit();
        QStringList ids;
        if (rounds) {
            TDM::CommitMatchSaves(transaction, mltBatch, [&] {
                for (TMatch* m : units[u])
                    kill_scenario::EnterResult(*m);
            });
            // A batch that rolled back stays queued: nothing of it may be reported as stored.
            if (transaction.MatchListSave->Count() > 0) {
                std::fputs("a round was not stored\n", stderr);
                return 1;
            }
        } else {
            kill_scenario::EnterResult(*units[u].front());
        }
        for (TMatch* m : units[u])
            ids << QString::number(m->ID());
        Acknowledge(ids);
    }
    return 0;
}

int StorePlayers(const QString& file, int first, bool batches)
{
    TDBConnection connection;
    connection.Open(file, DatabasePassword());
    TDBQuery players(&connection);
    players.SetSQL(QStringLiteral("select * from players"));
    players.Open();
    const int size = batches ? kill_scenario::kPlayersPerBatch : 1;
    for (int u = first; u * size < kill_scenario::kPlayerSaves; ++u) {
        if ((u + 1) * size >= kill_scenario::kPlayerSaves)
            AwaitLastUnit();
        QStringList members;
        if (batches)
            connection.BeginTrans();
        for (int i = u * size; i < (u + 1) * size; ++i) {
            const kill_scenario::TPlayerRow row = kill_scenario::PlayerRow(i, true);
            kill_scenario::StorePlayerRow(players, row);
            members << row.MemberID;
        }
        if (batches)
            connection.CommitTrans();
        Acknowledge(members);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = args.size() == 4;
    const int first = ok ? args[3].toInt(&ok) : 0;
    if (!ok) {
        std::fputs("usage: kill_writer results|rounds|rubbers|teammatches|players|playerbatches <file> <first unit>\n",
                   stderr);
        return 2;
    }
    const QString& mode = args[1];
    try {
        if (mode == QLatin1String("results") || mode == QLatin1String("rounds"))
            return StoreResults(args[2], first, mode == QLatin1String("rounds"));
        if (mode == QLatin1String("rubbers") || mode == QLatin1String("teammatches"))
            return StoreResults(args[2], first, false, true, mode == QLatin1String("teammatches"));
        if (mode == QLatin1String("players") || mode == QLatin1String("playerbatches"))
            return StorePlayers(args[2], first, mode == QLatin1String("playerbatches"));
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    std::fputs("unknown mode\n", stderr);
    return 2;
}
