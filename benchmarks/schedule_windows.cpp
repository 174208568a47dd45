// The planning windows on the planning benchmark's tournament (two draws of 128 and two of 64 with first-round
// consolations, a qualifying draw of 64 linked into the first main draw, 24 groups of 6: about a thousand matches,
// every other one scheduled; 20 courts, three days of 20 half-hour slots), offscreen, with the search of swap
// candidates on. For the first unplanned match whose sides are known: one move of the current cell in the plan
// match dialog (plan info, swap list and court choice), and one full engine build with swap candidates, which
// the dialog runs once when it opens; then the move as a share of the build. Then round planning: a first
// round of 64 matches of a 128 draw, taken off the schedule, planned in the round planning dialog from the
// first slot, against 64 single engine builds that each look for the first free slot. Then the schedule checks:
// the conflicts list and one day's validation with every rule, each as a share of collecting the players' matches.
// Last the court planner on the first day: Recalculate runs per second beside repaints of the same grid.
#include "benchmarks/support/SchedulingBench.h"
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "platform/db/Connection.h"
#include "platform/system/Services.h"
#include "scheduling/PlanEngine.h"
#include "scheduling/ScheduleChecks.h" // ==== Schedule checks ====
#include "scheduling/ui/PlanGrid.h"
#include "scheduling/ui/Planning.h"
#include "scheduling/ui/RoundPlanning.h"
#include "scheduling/ui/courts/CourtPlanner.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using BenchClock = std::chrono::steady_clock;

// Seconds per run of the action, repeated until the figure is above timer noise.
double SecondsPerRun(const std::function<void()>& run)
{
    int runs = 0;
    BenchClock::duration elapsed{};
    while (runs < 5 || elapsed < std::chrono::milliseconds(300)) {
        const auto start = BenchClock::now();
        run();
        elapsed += BenchClock::now() - start;
        ++runs;
    }
    return std::chrono::duration<double>(elapsed).count() / runs;
}

// The dialog reads and writes the file's own settings: a file with just their tables.
bool OpenSettingsFile(TDM& module, const QString& file)
{
    TDBConnection::CreateDatabase(file, DatabasePassword());
    {
        TDBConnection c;
        c.Open(file, DatabasePassword());
        const TDBColumnDef id(QStringLiteral("id"), TFieldType::ftAutoInc);
        const TDBColumnDef name(QStringLiteral("name"), TFieldType::ftWideString, 50);
        c.CreateTable(QStringLiteral("Settings"),
                      {id, name, TDBColumnDef(QStringLiteral("Value"), TFieldType::ftWideString, 20)});
        c.CreateTable(QStringLiteral("SettingsMemo"),
                      {id, name, TDBColumnDef(QStringLiteral("Value"), TFieldType::ftWideMemo)});
    }
    module.SetTournamentFileName(file);
    module.Open();
    DM = &module;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScopedClock clock(QDateTime(QDate(2026, 4, 20), QTime(8, 0)));
    QTemporaryDir dir;
    TDM module;
    OpenSettingsFile(module, dir.filePath(QStringLiteral("bench.zj")));

    SchedulingBench bench;
    bench.Build();
    bench.T.FCheckSwapMatches = true;
    // The dialog takes the tournament's limits: the same as the engine build's below.
    bench.T.FRememberMaxMatches = true;
    bench.T.FMaxMatchesPerDay = 3;
    bench.T.FMaxMatchesPerEventPerDay = 2;
    bench.T.FEventMaxMatchesPeriod = empPerDay;
    bench.T.FMaxSinglesPerDay = 2;
    TMatch* unplanned = nullptr;
    for (TMatch* m : bench.Matches)
        if (m->FPlayTime == 0 && m->Entry1() && m->Entry2()) {
            unplanned = m;
            break;
        }
    if (!unplanned) {
        std::printf("no unplanned match with both sides known\n");
        return 1;
    }

    long long candidates = 0;
    const double buildSeconds = SecondsPerRun([&] {
        TPlanEngine engine;
        engine.SetTournament(&bench.T);
        engine.FUseSwapMatches = true;
        engine.SetMatch(unplanned);
        engine.SetRestTime(150);
        engine.SetMaxMatchesPerDay(3);
        engine.SetMaxMatchesPerEvent(2);
        engine.SetMaxSinglesPerDay(2);
        engine.BackupPlanning();
        engine.GotoFirstAvailableTime();
        engine.RestorePlanning();
        candidates = 0;
        for (const auto& day : engine.SwapDays)
            for (const auto& time : day->SwapTimes)
                candidates += (long long)time->SwapMatches.size();
    });

    const auto opened = BenchClock::now();
    TfrmPlan dialog;
    dialog.resize(1280, 800);
    dialog.SetMatch(unplanned);
    const double openSeconds = std::chrono::duration<double>(BenchClock::now() - opened).count();
    // Every cell of the grid in turn, as a user walks along the slots.
    std::vector<QPoint> cells;
    for (int r = 1; r < dialog.PlanGrid1->Rows(); ++r)
        for (int c = 1; c < dialog.PlanGrid1->Columns(); ++c)
            cells.emplace_back(c, r);
    size_t next = 0;
    int infoLines = 0, swapLines = 0;
    const double moveSeconds = SecondsPerRun([&] {
        const QPoint cell = cells[next++ % cells.size()];
        dialog.PlanGrid1->BeginUpdate();
        dialog.PlanGrid1->SetRow(cell.y());
        dialog.PlanGrid1->SetCol(cell.x());
        dialog.PlanGrid1->EndUpdate();
        infoLines = std::max(infoLines, dialog.lvPlanInfo->topLevelItemCount());
        swapLines = dialog.lvMatch->topLevelItemCount();
    });
    dialog.reject();

    std::printf("plan match dialog, %d courts, %d days of %d slots, %d scheduled matches, swap checks on\n",
                bench.T.Courts->Count(), bench.T.TournamentDays->Count(), bench.T.TournamentDays->FNrOfTimesPerDay,
                bench.T.ScheduledMatches->Count());
    std::printf("%-34s %10.3f ms   (%lld candidates)\n", "engine build with swap candidates", buildSeconds * 1e3,
                candidates);
    std::printf("%-34s %10.3f ms\n", "dialog opened on the match", openSeconds * 1e3);
    std::printf("%-34s %10.3f ms   (up to %d info lines, %d swap lines)\n", "cell move in the dialog",
                moveSeconds * 1e3, infoLines, swapLines);
    std::printf("%-34s %10.3f\n", "cell move / engine build", moveSeconds / buildSeconds);

    // Round planning on the same tournament.
    ::Tournament = &bench.T;
    TMatchList round;
    for (TMatch* m : bench.Matches)
        if (m->FDraw == bench.Matches.front()->FDraw && m->MatchDrawType() == mdtMain && m->FSource1 &&
            !m->FSource1->FSource1 && round.Count() < 64)
            round.Add(m);
    for (TMatch* m : round) {
        m->FPlayTime = 0;
        m->FWinner = wnNone;
    }
    double roundSeconds = 0;
    int planned = 0;
    {
        TfrmPlanRound roundDialog;
        roundDialog.resize(1280, 800);
        roundDialog.Prepare(round[0], round, 0);
        roundSeconds = SecondsPerRun([&] { roundDialog.PlanScheduledMatches(); });
        planned = roundDialog.PlannedCount;
        roundDialog.reject();
    }
    const double singleSeconds = SecondsPerRun([&] {
        for (TMatch* m : round) {
            TPlanEngine engine;
            engine.SetTournament(&bench.T);
            engine.SetMatch(m);
            engine.SetRestTime(150);
            engine.SetMaxMatchesPerDay(3);
            engine.SetMaxMatchesPerEvent(2);
            engine.SetMaxSinglesPerDay(2);
            engine.GotoFirstAvailableTime();
        }
    });
    ::Tournament = nullptr;
    std::printf("\nround planning, %d matches of the first round (%d planned), from the first slot\n", round.Count(),
                planned);
    std::printf("%-34s %10.3f ms\n", "round planned in the dialog", roundSeconds * 1e3);
    std::printf("%-34s %10.3f ms\n", "64 single engine builds", singleSeconds * 1e3);
    std::printf("%-34s %10.3f\n", "round / single builds", roundSeconds / singleSeconds);
    // ==== Schedule checks ====
    // The conflicts list and the validation of the first day with every rule on, against the one pass
    // that both start from: every player's matches to play.
    int collected = 0;
    const double collectSeconds = SecondsPerRun([&] {
        TMatchList matches;
        collected = 0;
        for (TPlayer* player : *bench.T.Players) {
            PlayerMatchesToPlay(player, matches);
            collected += matches.Count();
        }
    });
    int conflictRows = 0;
    const double conflictsSeconds = SecondsPerRun([&] {
        TMatchValidations rows;
        CheckConflicts(bench.T, rows);
        conflictRows = rows.Count();
    });
    const TDateTime firstDay = bench.T.TournamentDays->GetItem(0)->FDate;
    int findings = 0;
    const double validateSeconds = SecondsPerRun([&] {
        TMatchValidations rows;
        ValidateSchedule(bench.T, firstDay, TScheduleValidationRules(), rows);
        findings = rows.Count();
    });
    std::printf("%-34s %10.3f ms   (%d matches over %d players)\n", "matches to play of every player",
                collectSeconds * 1e3, collected, bench.T.Players->Count());
    std::printf("%-34s %10.3f ms   (%d rows)\n", "conflicts list", conflictsSeconds * 1e3, conflictRows);
    std::printf("%-34s %10.3f ms   (%d findings)\n", "validation of one day, all rules", validateSeconds * 1e3,
                findings);
    std::printf("checks: conflicts / collect %.2f, validation / collect %.2f\n", conflictsSeconds / collectSeconds,
                validateSeconds / collectSeconds);
    // ==== end Schedule checks ====

    // The court planner on the first day: its colours and marks compare every pair of occupied cells and
    // their possible players, after every click, key and drop; against repaints of the same grid alone.
    ::Tournament = &bench.T;
    bench.T.ClassifyAllMatches();
    TCourtPlanner planner;
    planner.resize(40 + 80 * (bench.T.Courts->Count() + 3), 85 + 30 * bench.T.TournamentDays->FNrOfTimesPerDay);
    planner.SetTournament(&bench.T);
    planner.SetTournamentDay(bench.T.TournamentDays->GetItem(0));
    int occupied = 0;
    for (int r = 1; r < planner.Rows(); ++r)
        for (int c = 1; c < planner.Columns(); ++c)
            occupied += planner.MatchIn(c, r) ? 1 : 0;
    const double recalculateSeconds = SecondsPerRun([&] { planner.Recalculate(); });
    const double repaintSeconds = SecondsPerRun([&] { planner.PaintOffScreen(); });
    ::Tournament = nullptr;
    std::printf("\ncourt planner, %d courts, %d slots, %d matches shown\n", bench.T.Courts->Count(),
                bench.T.TournamentDays->FNrOfTimesPerDay, occupied);
    std::printf("%-34s %10.1f /s\n", "Recalculate runs", 1.0 / recalculateSeconds);
    std::printf("%-34s %10.1f /s\n", "repaints without recalculating", 1.0 / repaintSeconds);
    std::printf("%-34s %10.3f\n", "Recalculate / repaint", recalculateSeconds / repaintSeconds);
    return 0;
}
