// Time of the draw lottery of one tennis elimination draw (Execute, then SaveLottery into the model)
// at 32, 128 and 512 lines, without separation and with "Optimal" club separation over 16 clubs, with
// a fixed random seed. The lines are compared with a figure measured elsewhere: keep their format.
//
// Then the same draws made in a tournament file: the draw made from a plan (rows, links, loaded), the
// seeds given in one transaction, and the lottery drawn and saved, each timed, beside the in-memory
// figure and the ratio of the two.
#include "benchmarks/support/OldTournamentFile.h"
#include "database/Datamod.h"
#include "draws/DrawMakerEngine.h"
#include "draws/DrawWizard.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "tests/support/DrawRows.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct DrawMakingCase {
    int Lines;
    int Entries;
    int Seeds;
};

struct DrawMakingResult {
    double MsPerDraw = 0;
    int Tries = 0;
    int Errors = 0;
};

// One tournament with the draw's rows and its entries; the clubs deal the entries round.
struct DrawMakingStage {
    explicit DrawMakingStage(const DrawMakingCase& c)
    {
        T->FSport = spTennis;
        // The database layer would write and empty the queue; here nothing is stored.
        T->FOnCommitTransaction = [this] { T->Transaction()->MatchListSave->Clear(); };
        TEvent* event = T->Events->Add();
        event->FName = QStringLiteral("Men's Singles");
        event->FEventType = gtSingles;
        Stage = T->Stages->Add();
        Stage->SetEvent(event);
        Stage->FStageType = stMainDraw;
        Stage->FName = QStringLiteral("Main Draw");
        TDraw* draw = MakeDrawOfRows(T.get(), dtElimination, c.Lines,
                                     Generate([&](TDrawGenerator& g) { g.MakeElimination(c.Lines); }));
        draw->FName = QStringLiteral("Main");
        draw->SetEvent(event);
        draw->SetStage(Stage);
        std::vector<TClub*> clubs;
        for (int i = 0; i < 16; ++i) {
            clubs.push_back(T->Clubs->Add());
            clubs.back()->FName = QStringLiteral("Club %1").arg(i + 1);
        }
        for (int i = 0; i < c.Entries; ++i) {
            TPlayer* player = T->Players->Add();
            player->FName = QStringLiteral("Player %1").arg(i + 1);
            player->SetClub(clubs[size_t(i % 16)]);
            TEntry* entry = T->Entries->Add();
            entry->SetEvent(event);
            entry->SetPlayer1(player);
            TStageEntry* stageEntry = T->StageEntries->Add();
            stageEntry->SetEntry(entry);
            stageEntry->SetStage(Stage);
            stageEntry->FSeed1 = i < c.Seeds ? i + 1 : 0;
        }
    }

    std::unique_ptr<TTournament> T = std::make_unique<TTournament>();
    TStage* Stage = nullptr;
};

// Runs of one case: small draws repeat until the figure is above timer noise.
int DrawMakingRuns(int lines)
{
    return lines <= 32 ? 20 : (lines <= 128 ? 5 : 2);
}

DrawMakingResult RunDrawMaking(const DrawMakingCase& c, bool separate)
{
    using Clock = std::chrono::steady_clock;
    const int runs = DrawMakingRuns(c.Lines);
    DrawMakingResult result;
    Clock::duration elapsed = Clock::duration::zero();
    for (int run = 0; run < runs; ++run) {
        DrawMakingStage stage(c);
        ScopedRandomSeed seed(20261214 + uint64_t(run));
        TDrawMaker maker;
        maker.Stage = stage.Stage;
        if (separate) {
            maker.SeparationType = 1;
            maker.SeparationOptimization = 2;
        }
        const auto start = Clock::now();
        maker.Execute();
        maker.SaveLottery();
        elapsed += Clock::now() - start;
        result.Tries = maker.TriesRun();
        result.Errors = maker.BestNumErrors;
    }
    result.MsPerDraw = std::chrono::duration<double, std::milli>(elapsed).count() / runs;
    return result;
}

struct StoredDrawMakingResult {
    double MsMake = 0;
    double MsSeed = 0;
    double MsLottery = 0;
    int Errors = 0;
    double Total() const { return MsMake + MsSeed + MsLottery; }
};

// A tournament file with every table of the structure, copied for each run.
QString MakeDrawMakingTemplate(const QTemporaryDir& dir)
{
    const QString file = dir.filePath(QStringLiteral("template.zj"));
    bench_files::MakeEmptyTournamentFile(file);
    return file;
}

// The event, its main stage and the entries written into the file, as the entries view leaves them.
struct StoredDrawMakingFile {
    StoredDrawMakingFile(const QString& file, const DrawMakingCase& c)
    {
        T->FSport = spTennis;
        Module.SetTournamentFileName(file);
        Module.Open();
        DM = &Module;
        Module.ConnectDB();
        T->FOnCommitTransaction = [this] { Module.CommitTransaction(); };
        Event = T->Events->Add();
        Event->FName = QStringLiteral("Men's Singles");
        Event->FEventType = gtSingles;
        Event->Save();
        Event->CheckStages();
        Stage = Event->FStages->ItemByStageType(stMainDraw);
        std::vector<TClub*> clubs;
        for (int i = 0; i < 16; ++i) {
            clubs.push_back(T->Clubs->Add());
            clubs.back()->FName = QStringLiteral("Club %1").arg(i + 1);
            clubs.back()->Save();
        }
        for (int i = 0; i < c.Entries; ++i) {
            TPlayer* player = T->Players->Add();
            player->FName = QStringLiteral("Player %1").arg(i + 1);
            player->SetClub(clubs[size_t(i % 16)]);
            player->Save();
            TEntry* entry = T->Entries->Add();
            entry->SetEvent(Event);
            entry->SetPlayer1(player);
            entry->Save();
            TStageEntry* stageEntry = T->StageEntries->Add();
            stageEntry->SetEntry(entry);
            stageEntry->SetStage(Stage);
            stageEntry->Save();
        }
    }
    ~StoredDrawMakingFile()
    {
        Module.Close();
        DM = nullptr;
    }

    std::unique_ptr<TTournament> T = std::make_unique<TTournament>();
    TDM Module;
    TEvent* Event = nullptr;
    TStage* Stage = nullptr;
};

StoredDrawMakingResult RunStoredDrawMaking(const DrawMakingCase& c, bool separate, const QString& templateFile,
                                           const QTemporaryDir& dir)
{
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    const int runs = std::max(DrawMakingRuns(c.Lines) / 4, 1);
    const QString file = dir.filePath(QStringLiteral("run.zj"));
    StoredDrawMakingResult result;
    for (int run = 0; run < runs; ++run) {
        QFile::remove(file);
        if (!QFile::copy(templateFile, file)) {
            std::fprintf(stderr, "cannot copy the tournament file\n");
            std::exit(1);
        }
        StoredDrawMakingFile stored(file, c);
        ScopedRandomSeed seed(20261214 + uint64_t(run));

        const auto start = Clock::now();
        TEventSettings plan;
        plan.FMainDrawType = dtElimination;
        plan.FMainDrawSize = c.Lines;
        plan.FMainDrawName = QStringLiteral("Main");
        plan.FMainDrawStage = stored.Stage;
        MakeDraws(stored.Event, &plan);
        const auto made = Clock::now();

        TOrvaneTransaction* transaction = stored.T->Transaction();
        transaction->BeginTransaction();
        for (int i = 0; i < c.Seeds; ++i) {
            TStageEntry* stageEntry = stored.Stage->FStageEntryList->GetStageEntry(i);
            stageEntry->FSeed1 = i + 1;
            stageEntry->Save();
        }
        transaction->Commit();
        const auto seeded = Clock::now();

        TDrawMaker maker;
        maker.Stage = stored.Stage;
        if (separate) {
            maker.SeparationType = 1;
            maker.SeparationOptimization = 2;
        }
        maker.Execute();
        maker.SaveLottery();
        const auto drawn = Clock::now();

        result.MsMake += ms(made - start);
        result.MsSeed += ms(seeded - made);
        result.MsLottery += ms(drawn - seeded);
        result.Errors = maker.BestNumErrors;
    }
    result.MsMake /= runs;
    result.MsSeed /= runs;
    result.MsLottery /= runs;
    return result;
}

} // namespace

int main()
{
    const DrawMakingCase cases[] = {{32, 28, 8}, {128, 112, 32}, {512, 448, 32}};
    double total128 = 0, total512 = 0;
    std::vector<double> memory;
    for (const DrawMakingCase& c : cases)
        for (const bool separate : {false, true}) {
            const DrawMakingResult r = RunDrawMaking(c, separate);
            memory.push_back(r.MsPerDraw);
            std::printf("lines %3d entries %3d seeds %2d %-22s %10.3f ms/draw  tries %4d  errors %5d\n", c.Lines,
                        c.Entries, c.Seeds, separate ? "club Optimal, 16 clubs" : "no separation", r.MsPerDraw, r.Tries,
                        r.Errors);
            if (c.Lines == 128)
                total128 += r.MsPerDraw;
            if (c.Lines == 512)
                total512 += r.MsPerDraw;
        }
    std::printf("ratio 512/128 lines %.2f\n", total128 > 0 ? total512 / total128 : 0.0);

    QTemporaryDir dir;
    const QString templateFile = MakeDrawMakingTemplate(dir);
    std::printf("\nin the tournament file: made from a plan, seeded, drawn and saved\n");
    size_t i = 0;
    for (const DrawMakingCase& c : cases)
        for (const bool separate : {false, true}) {
            const StoredDrawMakingResult r = RunStoredDrawMaking(c, separate, templateFile, dir);
            const double inMemory = memory[i++];
            std::printf("lines %3d %-22s stored %10.3f ms/draw (make %9.3f  seed %8.3f  lottery %9.3f)  "
                        "in memory %10.3f ms/draw  ratio %6.2f  errors %5d\n",
                        c.Lines, separate ? "club Optimal, 16 clubs" : "no separation", r.Total(), r.MsMake,
                        r.MsSeed, r.MsLottery, inMemory, inMemory > 0 ? r.Total() / inMemory : 0.0, r.Errors);
        }
    return 0;
}
