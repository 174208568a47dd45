// The planning windows on the planning benchmark's tournament (two draws of 128 and two of 64 with first-round
// consolations, a qualifying draw of 64 linked into the first main draw, 24 groups of 6: about a thousand matches,
// every other one scheduled; 20 courts, three days of 20 half-hour slots), offscreen, with the search of swap
// candidates on. For the first unplanned match whose sides are known: one move of the current cell in the plan
// match dialog (plan info, swap list and court choice), and one full engine build with swap candidates, which
// the dialog runs once when it opens; then the move as a share of the build.
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "platform/db/Connection.h"
#include "platform/system/Services.h"
#include "scheduling/PlanEngine.h"
#include "scheduling/ui/PlanGrid.h"
#include "scheduling/ui/Planning.h"
#include "tests/support/DrawRows.h"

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

struct SchedulingBench {
    TTournament T;
    TEvent* Event = nullptr;
    std::vector<TMatch*> Matches; // the real matches of every draw

    TStage* AddStage(int stageType)
    {
        TStage* stage = T.Stages->Add();
        stage->SetEvent(Event);
        stage->FStageType = stageType;
        return stage;
    }

    // A player with an entry on each draw line of the draw; every third player is away for two
    // hours of the first day and every fifth for one of the second.
    void FillLines(TDraw* draw, TStage* stage)
    {
        for (TMatch* row : *draw->FMatches) {
            if (row->FSource1 || row->MatchDrawType() != mdtMain || row->FLink)
                continue;
            TPlayer* player = T.Players->Add();
            player->FID = T.Players->Count();
            TEntry* entry = T.Entries->Add();
            entry->SetEvent(Event);
            entry->SetPlayer1(player);
            TStageEntry* stageEntry = T.StageEntries->Add();
            stageEntry->SetEntry(entry);
            stageEntry->SetStage(stage);
            row->SetEntry(entry);
            const auto away = [&](int dayIndex, int fromQuarter, int quarters) {
                TAvailability* a = T.Availabilities->Add();
                a->FObjectType = 1;
                a->FObjectID = player->FID;
                a->FDate = T.TournamentDays->GetItem(dayIndex)->FDate;
                for (int q = fromQuarter; q < fromQuarter + quarters; ++q)
                    a->AvailabilityBits.Set(q);
                player->FAvailability->Add(a);
            };
            if (player->FID % 3 == 0)
                away(0, 10 * 4, 8);
            if (player->FID % 5 == 0)
                away(1, 14 * 4, 4);
        }
    }

    TDraw* AddDraw(TStage* stage, int drawType, int size, const SkRows& rows, int consolation = ctNone)
    {
        TDraw* draw = MakeDrawOfRows(&T, drawType, size, rows, consolation);
        draw->SetEvent(Event);
        draw->SetStage(stage);
        return draw;
    }

    TDraw* AddKnockOut(TStage* stage, int size)
    {
        const SkRows main = Generate([size](TDrawGenerator& g) { g.MakeElimination(size); });
        const SkRows consolation = Generate([size](TDrawGenerator& g) { g.MakeConsolationFirstRound(size); });
        return AddDraw(stage, dtElimination, size, WithConsolation(main, consolation), ctFirstRound);
    }

    // Every other match gets a time: the first day for the early rounds, later days for the later
    // ones, so that the walks meet scheduled and unscheduled matches.
    void ScheduleHalf()
    {
        int n = 0;
        for (TMatch* m : Matches) {
            if (n++ % 2 != 0)
                continue;
            const int rounds = m->MaxRoundsToFinal(false, false, true);
            const int day = std::clamp(2 - rounds / 3, 0, 2);
            m->FPlayTime = T.TournamentDays->GetItem(day)->FDate + EncodeTime(9 + n % 8, 0, 0, 0);
        }
    }

    void Build(bool scheduleHalf = true)
    {
        T.TournamentDays->SetNrOfTimesPerDay(20);
        for (int d = 0; d < 3; ++d) {
            TTournamentDay* day = T.TournamentDays->Add();
            day->FDate = EncodeDate(2026, 5, 1 + d);
            for (int j = 0; j < 20; ++j)
                day->FTournamentTimes->GetItem(j)->FTime = EncodeTime(9 + j / 2, (j % 2) * 30, 0, 0);
        }
        T.FCourtAvailability = caByCourtAvailability;
        TLocation* location = T.Locations->Add();
        for (int c = 0; c < 20; ++c) {
            TCourt* court = T.Courts->Add();
            court->FID = c + 1; // the order-of-play cells are keyed by court ID
            court->FName = QStringLiteral("Court %1").arg(c + 1);
            court->SetLocation(location);
        }
        Event = T.Events->Add();
        Event->FName = "Singles";
        TStage* main = AddStage(stMainDraw);
        TStage* qualifying = AddStage(stQualifying);
        TStage* groups = AddStage(stGroupStage);

        TDraw* first = AddKnockOut(main, 128);
        AddKnockOut(main, 128);
        AddKnockOut(main, 64);
        AddKnockOut(main, 64);
        TDraw* qual =
            AddDraw(qualifying, dtQualifying, 64, Generate([](TDrawGenerator& g) { g.MakeProgressive(64, 8, 0, 0); }));
        // The qualifiers take every sixteenth line of the first main draw.
        for (int place = 1; place <= 8; ++place) {
            TLink* link = T.Links->Add();
            link->SetSourceDraw(qual);
            link->FSourceRanking = place;
            link->FInternalSourceRanking = place;
            if (TMatch* line = first->EntryMatchByLineNr(16 * place))
                line->SetLink(link);
        }
        for (int g = 0; g < 24; ++g)
            MakeRoundRobinOfRows(&T, dtRoundRobin, 6, 1)->SetStage(groups);
        for (TDraw* draw : *T.Draws) {
            draw->SetEvent(Event);
            FillLines(draw, draw->FStage);
        }
        for (TMatch* m : *T.Matches)
            if (m->IsMatch())
                Matches.push_back(m);
        if (scheduleHalf)
            ScheduleHalf();
        T.ClassifyAllMatches();
    }
};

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
    return 0;
}
