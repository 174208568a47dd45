// Time of the draw lottery of one tennis elimination draw (Execute, then SaveLottery into the model)
// at 32, 128 and 512 lines, without separation and with "Optimal" club separation over 16 clubs, with
// a fixed random seed. The lines are compared with a figure measured elsewhere: keep their format.
#include "draws/DrawMakerEngine.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "tests/support/DrawRows.h"

#include <chrono>
#include <cstdio>
#include <memory>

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

DrawMakingResult RunDrawMaking(const DrawMakingCase& c, bool separate)
{
    using Clock = std::chrono::steady_clock;
    // Small draws repeat until the figure is above timer noise.
    const int runs = c.Lines <= 32 ? 20 : (c.Lines <= 128 ? 5 : 2);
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

} // namespace

int main()
{
    const DrawMakingCase cases[] = {{32, 28, 8}, {128, 112, 32}, {512, 448, 32}};
    double total128 = 0, total512 = 0;
    for (const DrawMakingCase& c : cases)
        for (const bool separate : {false, true}) {
            const DrawMakingResult r = RunDrawMaking(c, separate);
            std::printf("lines %3d entries %3d seeds %2d %-22s %10.3f ms/draw  tries %4d  errors %5d\n", c.Lines,
                        c.Entries, c.Seeds, separate ? "club Optimal, 16 clubs" : "no separation", r.MsPerDraw, r.Tries,
                        r.Errors);
            if (c.Lines == 128)
                total128 += r.MsPerDraw;
            if (c.Lines == 512)
                total512 += r.MsPerDraw;
        }
    std::printf("ratio 512/128 lines %.2f\n", total128 > 0 ? total512 / total128 : 0.0);
    return 0;
}
