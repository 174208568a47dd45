// A program killed in the middle of its saves loses nothing it reported as stored. The writer process
// stores results of a draw of 32 (one by one, or a round per transaction), the rubber results of the same
// draw played as team matches (one by one, or a team match's per transaction) or players of the player
// database; the test kills it with SIGKILL after a random number of reported saves, opens the file as the
// program does and checks every reported save, that a save under way is there whole or not at all, and
// the file's integrity. Runs on the same file go on where the last one was killed, so a recovered file
// must also take further saves.
#include "KillScenario.h"
#include "tests/support/BuildPaths.h"
#include "TableFixture.h"

#include "model/draws/DrawGenerator.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <iostream>
#include <map>
#include <random>

namespace {

using namespace kill_scenario;

// Bound on waiting for one line of the writer; generous for sanitizer builds on a busy machine.
constexpr int kWaitMs = 120000;

enum class TUnitState { Stored, Untouched, Torn };

uint32_t KillSeed()
{
    bool ok = false;
    const uint32_t seed = qEnvironmentVariable("ZJ_KILL_SEED").toUInt(&ok);
    return ok ? seed : 20260214u;
}

class KilledSaveTest : public TableTest {
  protected:
    struct TFigures {
        int Kills = 0;
        int Checked = 0;    // stored saves found whole, reported or not, summed over the checks
        int Reported = 0;   // saves the writer reported before it was killed
        int HotJournals = 0; // kills that left a transaction under way in the journal
    };

    // Runs the writer from the unit first and kills it as soon as it has reported acks units; returns
    // how many it reported. A writer that ends or stalls before is a failure. acks leaves at least the
    // last unit, before which the writer waits for a word on its input that it never gets here: however
    // long a busy machine keeps the test from reading the reports, the writer is still running at the kill.
    int RunAndKill(const QString& mode, const QString& file, int first, int acks)
    {
        QProcess writer;
        writer.setProgram(build_paths::KillWriter());
        writer.setArguments({mode, file, QString::number(first)});
        writer.start();
        if (!writer.waitForStarted(kWaitMs)) {
            ADD_FAILURE() << "the writer did not start";
            return 0;
        }
        int reported = 0;
        while (reported < acks) {
            if (writer.canReadLine()) {
                writer.readLine();
                ++reported;
            } else if (!writer.waitForReadyRead(kWaitMs)) {
                break;
            }
        }
        writer.kill();
        writer.waitForFinished(kWaitMs);
        EXPECT_EQ(reported, acks) << "the writer stopped: " << writer.readAllStandardError().toStdString();
        EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit) << "the writer ended before it was killed";
        return reported;
    }

    // Makes the template file, then kills the writer of the mode `kills` times, each run going on with the
    // file the last one left until fewer than two units are left; check looks at the file after each kill.
    void KillRuns(const QString& mode, const std::function<QString()>& makeTemplate, int units, int kills,
                  const std::function<int(const QString& file, int acked)>& check)
    {
        QElapsedTimer timer;
        timer.start();
        const QString templateFile = makeTemplate();
        std::mt19937 random(KillSeed());
        TFigures figures;
        QString file;
        int acked = units;
        for (int run = 0; run < kills; ++run) {
            if (units - acked < 2) {
                file = FDir.filePath(QStringLiteral("%1-%2").arg(mode).arg(run));
                EXPECT_TRUE(QFile::copy(templateFile, file));
                QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
                acked = 0;
            }
            const int acks = std::uniform_int_distribution<int>(1, units - acked - 1)(random);
            const int reported = RunAndKill(mode, file, acked, acks);
            acked += reported;
            ++figures.Kills;
            figures.Reported += reported;
            if (QFile::exists(file + QStringLiteral("-journal")))
                ++figures.HotJournals;
            figures.Checked += check(file, acked);
            if (HasFailure())
                break;
        }
        std::cout << "[ kills    ] " << mode.toStdString() << ": " << figures.Kills << " kills, "
                  << figures.Reported << " saves reported, " << figures.Checked << " stored saves checked, "
                  << figures.HotJournals << " left a transaction under way (seed " << KillSeed() << ")\n";
        std::cout << "[ kills    ] " << mode.toStdString() << ": " << timer.elapsed() << " ms\n";
    }

    // Units in save order, each wholly stored or untouched: every reported unit stored, no unit half
    // stored, and nothing stored after a unit that is not (saves run one after the other). Returns the
    // number of units stored.
    static int CheckUnits(const std::vector<std::vector<TUnitState>>& units, int acked)
    {
        int stored = 0;
        bool gap = false;
        for (int u = 0; u < int(units.size()); ++u) {
            const auto& states = units[size_t(u)];
            const auto count = [&](TUnitState s) { return std::count(states.begin(), states.end(), s); };
            if (count(TUnitState::Torn) > 0 || (count(TUnitState::Stored) > 0 && count(TUnitState::Untouched) > 0)) {
                ADD_FAILURE() << "unit " << u << " is stored in part";
                continue;
            }
            const bool isStored = count(TUnitState::Stored) > 0;
            if (u < acked) {
                EXPECT_TRUE(isStored) << "reported unit " << u << " is lost";
            }
            if (isStored) {
                EXPECT_FALSE(gap) << "unit " << u << " is stored after one that is not";
                ++stored;
            } else {
                gap = true;
            }
        }
        return stored;
    }

    QString Integrity(TDBConnection& connection)
    {
        TDBCommand c(&connection);
        c.SetCommandText(QStringLiteral("PRAGMA integrity_check"));
        return c.ExecuteScalar().toString();
    }

    // ---- tournament file ----

    // The draw of 32 with its entries, written through the bound save events as the program writes a
    // made draw, then opened once as the program opens a file (which completes the rows). With rubbers,
    // the event has rubber templates and every real match its stored rubbers, none played yet.
    QString MakeTournament(bool rubbers = false)
    {
        FModule.ConnectDB();
        FTournament.FOnCommitTransaction = [this] { FModule.CommitTransaction(); };
        TEvent* event = FTournament.Events->Add();
        event->FName = QStringLiteral("Men's Singles");
        event->Save();
        TStage* stage = FTournament.Stages->Add();
        stage->FName = QStringLiteral("Main Draw");
        stage->FStageType = stMainDraw;
        stage->SetEvent(event);
        stage->Save();
        TDraw* draw = FTournament.Draws->Add();
        draw->FName = QStringLiteral("Main");
        draw->FDrawType = dtElimination;
        draw->FDrawSize = kDrawSize;
        draw->SetEvent(event);
        draw->SetStage(stage);
        draw->Save();

        TDrawGenerator skeleton;
        skeleton.MakeElimination(kDrawSize);
        std::map<int, TMatch*> rows;
        for (const TDBMatch* r : skeleton.DBMatches) {
            TMatch* m = FTournament.Matches->Add();
            m->FPlanning = r->Planning();
            m->SetDraw(draw);
            rows[r->Planning()] = m;
        }
        const auto row = [&](int planning) { return planning ? rows.at(planning) : nullptr; };
        int line = 0;
        for (const TDBMatch* r : skeleton.DBMatches) {
            TMatch* m = rows.at(r->Planning());
            m->FSource1 = row(r->Source1());
            m->FSource2 = row(r->Source2());
            m->FWinnerTo = row(r->WinnerTo());
            m->FLoserTo = row(r->LoserTo());
            if (!m->FSource1) {
                TPlayer* p = FTournament.Players->Add();
                p->FName = QStringLiteral("Player %1").arg(++line);
                p->Save();
                TEntry* e = FTournament.Entries->Add();
                e->SetEvent(event);
                e->SetPlayer1(p);
                e->Save();
                TStageEntry* se = FTournament.StageEntries->Add();
                se->SetEntry(e);
                se->SetStage(stage);
                se->Save();
                m->SetEntry(e);
            }
        }
        EXPECT_EQ(line, kDrawSize);
        for (auto& [planning, m] : rows) {
            m->FStoreDrawInfo = true;
            m->Save();
            m->FStoreDrawInfo = false;
        }
        for (int order = 1; rubbers && order <= kRubbersPerMatch; ++order) {
            TEventSubMatch* tmpl = FTournament.EventSubMatches->Add();
            tmpl->SetEvent(event);
            tmpl->FMatchType = mtcSingles;
            tmpl->FMatchTypeNo = order;
            tmpl->FMatchOrder = order;
            tmpl->Save();
        }
        FTournament.Clear();
        EXPECT_EQ(FModule.OpenTournament(1), 0);
        if (rubbers) {
            FTournament.Draws->GetItem(0)->CreateSubMatches();
            for (TSubMatch* rubber : *FTournament.SubMatches)
                rubber->Save();
            EXPECT_EQ(Count(QStringLiteral("submatch")), (kDrawSize - 1) * kRubbersPerMatch);
        }
        FModule.Close();
        FTournament.Clear();
        return FFile;
    }

    // The match rows in save order: one unit per result, or one per round.
    static std::vector<std::vector<int>> ResultUnits(bool rounds)
    {
        TDrawGenerator skeleton;
        skeleton.MakeElimination(kDrawSize);
        std::vector<int> matches;
        for (const TDBMatch* r : skeleton.DBMatches)
            if (r->Source1())
                matches.push_back(r->Planning());
        std::sort(matches.begin(), matches.end(), EnteredBefore);
        std::vector<std::vector<int>> units;
        for (int p : matches) {
            if (rounds && !units.empty() && units.back().front() / 1000 == p / 1000)
                units.back().push_back(p);
            else
                units.push_back({p});
        }
        return units;
    }

    // Opens the file as the program does: the rows first, as they are in the file, then the whole
    // tournament loaded into the model.
    int CheckTournament(const QString& file, int acked, bool rounds)
    {
        FModule.SetTournamentFileName(file);
        FModule.Open();
        EXPECT_EQ(Integrity(FModule.ADOConnection1), QStringLiteral("ok"));

        struct TRow {
            int ID = 0, Winner = 0, Entry = 0, Source1 = 0, Source2 = 0, Duration = 0;
            int Games[2][2]{};
        };
        std::map<int, TRow> rows;
        TDBQuery q(&FModule.ADOConnection1);
        q.SetSQL(QStringLiteral("select * from playermatch"));
        for (q.Open(); !q.Eof(); q.Next()) {
            TRow r;
            r.ID = FieldOf(q, "id").AsInteger();
            r.Winner = FieldOf(q, "winner").AsInteger();
            r.Entry = FieldOf(q, "entry").AsInteger();
            r.Source1 = FieldOf(q, "van1").AsInteger();
            r.Source2 = FieldOf(q, "van2").AsInteger();
            r.Duration = FieldOf(q, "duration").AsInteger();
            for (int set = 0; set < 2; ++set)
                for (int side = 0; side < 2; ++side)
                    r.Games[set][side] = q.FieldByName(QStringLiteral("team%1set%2").arg(side + 1).arg(set + 1)).AsInteger();
            EXPECT_TRUE(rows.emplace(FieldOf(q, "planning").AsInteger(), r).second) << "a place twice";
        }
        q.Close();
        EXPECT_EQ(int(rows.size()), 2 * kDrawSize - 1);
        // The entry a stored result must place: the draw line's entry carried up by the winners.
        std::function<int(int)> winnerEntry = [&](int planning) {
            const TRow& r = rows[planning];
            if (!r.Source1)
                return r.Entry;
            return winnerEntry(ResultOf(planning).Winner == wnSide1 ? r.Source1 : r.Source2);
        };
        std::vector<std::vector<TUnitState>> states;
        std::vector<int> storedMatches;
        for (const std::vector<int>& unit : ResultUnits(rounds)) {
            states.emplace_back();
            for (int planning : unit) {
                const TRow& r = rows[planning];
                const TResult expected = ResultOf(planning);
                const bool untouched = r.Winner == wnNone && r.Entry == 0 && r.Duration == 0 && r.Games[0][0] == 0 &&
                                       r.Games[0][1] == 0 && r.Games[1][0] == 0 && r.Games[1][1] == 0;
                const bool stored = r.Winner == expected.Winner && r.Entry != 0 && r.Entry == winnerEntry(planning) &&
                                    r.Duration == expected.Duration &&
                                    std::equal(&r.Games[0][0], &r.Games[0][0] + 4, &expected.Games[0][0]);
                EXPECT_TRUE(stored || untouched) << "row " << planning << " is torn";
                states.back().push_back(stored ? TUnitState::Stored
                                               : (untouched ? TUnitState::Untouched : TUnitState::Torn));
                if (stored)
                    storedMatches.push_back(planning);
            }
        }
        CheckUnits(states, acked);

        // The program's load sees the same: each stored winner in its row, and that row feeding the next
        // round's match.
        EXPECT_EQ(FModule.OpenTournament(1), 0);
        for (int planning : storedMatches) {
            const TMatch* m = FTournament.Matches->ItemByID(rows[planning].ID);
            if (!m) {
                ADD_FAILURE() << "row " << planning << " not loaded";
                continue;
            }
            const TResult expected = ResultOf(planning);
            EXPECT_EQ(m->FWinner, expected.Winner) << planning;
            EXPECT_EQ(m->GetScores(1, 1), expected.Games[0][0]) << planning;
            EXPECT_EQ(m->GetScores(2, 2), expected.Games[1][1]) << planning;
            const TMatch* side = expected.Winner == wnSide1 ? m->FSource1 : m->FSource2;
            EXPECT_TRUE(side && m->FEntry && m->FEntry == side->FEntry) << planning;
            if (planning != 1001) {
                EXPECT_TRUE(m->FWinnerTo && (m->FWinnerTo->FSource1 == m || m->FWinnerTo->FSource2 == m)) << planning;
            }
        }
        FModule.Close();
        FTournament.Clear();
        return int(storedMatches.size());
    }

    // The rubbers as the file holds them, then as the program loads them: every reported rubber result
    // stored, each result whole or not at all, in save order.
    int CheckRubbers(const QString& file, int acked, bool perMatch)
    {
        FModule.SetTournamentFileName(file);
        FModule.Open();
        EXPECT_EQ(Integrity(FModule.ADOConnection1), QStringLiteral("ok"));

        struct TRow {
            int ID = 0, Winner = 0, Duration = 0;
            int Games[2][2]{};
        };
        std::map<std::pair<int, int>, TRow> rows; // by team match place and play order
        TDBQuery q(&FModule.ADOConnection1);
        q.SetSQL(QStringLiteral("select s.*, m.planning from submatch s join playermatch m on m.id = s.playermatch"));
        for (q.Open(); !q.Eof(); q.Next()) {
            TRow r;
            r.ID = FieldOf(q, "id").AsInteger();
            r.Winner = FieldOf(q, "winner").AsInteger();
            r.Duration = FieldOf(q, "duration").AsInteger();
            for (int set = 0; set < 2; ++set)
                for (int side = 0; side < 2; ++side)
                    r.Games[set][side] =
                        q.FieldByName(QStringLiteral("team%1set%2").arg(side + 1).arg(set + 1)).AsInteger();
            const std::pair<int, int> place{FieldOf(q, "planning").AsInteger(), FieldOf(q, "matchorder").AsInteger()};
            EXPECT_TRUE(rows.emplace(place, r).second) << "a rubber twice";
        }
        q.Close();
        EXPECT_EQ(int(rows.size()), (kDrawSize - 1) * kRubbersPerMatch);

        std::vector<std::vector<TUnitState>> states;
        std::map<int, TResult> stored; // by rubber id
        for (const std::vector<int>& match : ResultUnits(false))
            for (int order = 1; order <= kRubbersPerMatch; ++order) {
                if (perMatch ? order == 1 : true)
                    states.emplace_back();
                const int planning = match.front();
                const TRow& r = rows[{planning, order}];
                const TResult expected = RubberResultOf(planning, order);
                const bool untouched = r.Winner == wnNone && r.Duration == 0 && r.Games[0][0] == 0 &&
                                       r.Games[0][1] == 0 && r.Games[1][0] == 0 && r.Games[1][1] == 0;
                const bool isStored = r.Winner == expected.Winner && r.Duration == expected.Duration &&
                                      std::equal(&r.Games[0][0], &r.Games[0][0] + 4, &expected.Games[0][0]);
                EXPECT_TRUE(isStored || untouched) << "rubber " << order << " of " << planning << " is torn";
                states.back().push_back(isStored ? TUnitState::Stored
                                                 : (untouched ? TUnitState::Untouched : TUnitState::Torn));
                if (isStored)
                    stored.emplace(r.ID, expected);
            }
        CheckUnits(states, acked);

        // The program's load sees the same results, each rubber with its team match.
        EXPECT_EQ(FModule.OpenTournament(1), 0);
        for (const auto& [id, expected] : stored) {
            const TSubMatch* rubber = FTournament.SubMatches->ItemByID(id);
            if (!rubber || !rubber->FMatch) {
                ADD_FAILURE() << "rubber " << id << " not loaded";
                continue;
            }
            EXPECT_EQ(rubber->FWinner, expected.Winner) << id;
            EXPECT_EQ(rubber->GetScores(1, 1), expected.Games[0][0]) << id;
            EXPECT_EQ(rubber->GetScores(2, 2), expected.Games[1][1]) << id;
            EXPECT_EQ(rubber->FDuration, expected.Duration) << id;
            EXPECT_EQ(rubber->FMatch->FSubMatches->IndexOf(rubber), rubber->FMatchOrder - 1) << id;
        }
        FModule.Close();
        FTournament.Clear();
        return int(stored.size());
    }

    // ---- player database ----

    QString MakePlayerDatabase()
    {
        const QString file = FDir.filePath(QStringLiteral("players.pd"));
        EXPECT_TRUE(QFile::copy(build_paths::GeneratedDataDir() + QStringLiteral("/zj.pd"), file));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        TDBConnection& connection = FModule.ADOConnection2;
        connection.Open(file, DatabasePassword());
        TDBQuery players(&connection);
        players.SetSQL(QStringLiteral("select * from players"));
        players.Open();
        for (int i = 0; i < kPlayersStoredBefore; ++i)
            StorePlayerRow(players, PlayerRow(i, false));
        connection.Close();
        return file;
    }

    int CheckPlayers(const QString& file, int acked, bool batches)
    {
        TDBConnection& connection = FModule.ADOConnection2;
        connection.Open(file, DatabasePassword());
        EXPECT_EQ(Integrity(connection), QStringLiteral("ok"));
        QHash<QString, TPlayerRow> stored;
        TDBQuery q(&connection);
        q.SetSQL(QStringLiteral("select * from players"));
        for (q.Open(); !q.Eof(); q.Next()) {
            TPlayerRow r;
            r.MemberID = FieldOf(q, "memberid").AsString();
            r.Name = FieldOf(q, "name").AsString();
            r.FirstName = FieldOf(q, "firstname").AsString();
            r.City = FieldOf(q, "city").AsString();
            r.Gender = FieldOf(q, "gender").AsInteger();
            r.Rating = FieldOf(q, "rating1").AsFloat();
            r.DateOfBirth = FieldOf(q, "dob").AsDateTime();
            EXPECT_FALSE(stored.contains(r.MemberID)) << "member " << r.MemberID.toStdString() << " twice";
            stored.insert(r.MemberID, r);
        }
        connection.Close();
        const auto same = [](const TPlayerRow& a, const TPlayerRow& b) {
            return a.MemberID == b.MemberID && a.Name == b.Name && a.FirstName == b.FirstName && a.City == b.City &&
                   a.Gender == b.Gender && a.Rating == b.Rating && a.DateOfBirth == b.DateOfBirth;
        };
        const int size = batches ? kPlayersPerBatch : 1;
        std::vector<std::vector<TUnitState>> states(size_t(kPlayerSaves / size));
        int storedPlayers = 0;
        for (int i = 0; i < kPlayerSaves; ++i) {
            const TPlayerRow after = PlayerRow(i, true);
            const auto it = stored.constFind(after.MemberID);
            const bool isStored = it != stored.cend() && same(*it, after);
            const bool untouched = i < kPlayersStoredBefore ? it != stored.cend() && same(*it, PlayerRow(i, false))
                                                            : it == stored.cend();
            EXPECT_TRUE(isStored || untouched) << "member " << after.MemberID.toStdString() << " is torn";
            states[size_t(i / size)].push_back(isStored ? TUnitState::Stored
                                                        : (untouched ? TUnitState::Untouched : TUnitState::Torn));
            storedPlayers += isStored ? 1 : 0;
        }
        EXPECT_EQ(stored.size(), std::max(kPlayersStoredBefore, storedPlayers)) << "rows of no save";
        CheckUnits(states, acked);
        return storedPlayers;
    }

    // One test per mode, so that a sharded run spreads the kills over processes.
    void KillResultRuns(bool rounds)
    {
        KillRuns(rounds ? QStringLiteral("rounds") : QStringLiteral("results"), [this] { return MakeTournament(); },
                 int(ResultUnits(rounds).size()), rounds ? 4 : 6,
                 [&](const QString& f, int acked) { return CheckTournament(f, acked, rounds); });
    }

    void KillRubberRuns(bool perMatch)
    {
        KillRuns(
            perMatch ? QStringLiteral("teammatches") : QStringLiteral("rubbers"),
            [this] { return MakeTournament(true); }, int(ResultUnits(false).size()) * (perMatch ? 1 : kRubbersPerMatch),
            perMatch ? 4 : 6, [&](const QString& f, int acked) { return CheckRubbers(f, acked, perMatch); });
    }

    void KillPlayerRuns(bool batches)
    {
        KillRuns(batches ? QStringLiteral("playerbatches") : QStringLiteral("players"),
                 [this] { return MakePlayerDatabase(); }, kPlayerSaves / (batches ? kPlayersPerBatch : 1),
                 batches ? 4 : 6, [&](const QString& f, int acked) { return CheckPlayers(f, acked, batches); });
    }
};

} // namespace

TEST_F(KilledSaveTest, ReportedResultsSurviveAKill)
{
    KillResultRuns(false);
}

TEST_F(KilledSaveTest, ReportedRoundsOfResultsSurviveAKill)
{
    KillResultRuns(true);
}

TEST_F(KilledSaveTest, ReportedRubberResultsSurviveAKill)
{
    KillRubberRuns(false);
}

TEST_F(KilledSaveTest, ReportedTeamMatchesOfRubberResultsSurviveAKill)
{
    KillRubberRuns(true);
}

TEST_F(KilledSaveTest, ReportedPlayersSurviveAKill)
{
    KillPlayerRuns(false);
}

TEST_F(KilledSaveTest, ReportedPlayerBatchesSurviveAKill)
{
    KillPlayerRuns(true);
}
