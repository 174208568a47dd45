// Time to make every draw view of an elimination draw of 32, 128 and 512 lines with a consolation, as
// loading the draw makes them (each sheet laid out, its places bound to the draw's rows, its print
// settings read), against the generation of the same draw's skeleton. Both are printed as draws per
// second, with the ratio of skeleton speed to view speed.
#include "benchmarks/support/OldTournamentFile.h"
#include "controls/OrvaneDraw.h"
#include "database/Datamod.h"
#include "model/DrawGenerator.h"
#include "model/OrvaneTournament.h"

#include <QApplication>
#include <QDir>
#include <chrono>
#include <cstdio>

using namespace bench_files;

namespace {

using BenchClock = std::chrono::steady_clock;

// Runs work until at least 200 ms have passed and at least three times; the draws made per second.
double DrawsPerSecond(const std::function<void()>& work)
{
    int runs = 0;
    const auto start = BenchClock::now();
    auto elapsed = BenchClock::duration::zero();
    while (runs < 3 || elapsed < std::chrono::milliseconds(200)) {
        work();
        ++runs;
        elapsed = BenchClock::now() - start;
    }
    return runs / std::chrono::duration<double>(elapsed).count();
}

// The skeleton of the draw, main rows then consolation rows, as making the draw stores them.
void MakeDrawViewSkeleton(TDrawGenerator& g, int size, int consolation)
{
    g.MakeProgressive(size, 1, 0, 0);
    TDrawGenerator c;
    if (consolation == ctTriplePlate)
        c.MakeConsolationTriplePlate(size);
    else
        c.MakeConsolationFirstRound(size);
    for (const TDBMatch* row : c.DBMatches)
        g.DBMatches.Add(row->Planning(), row->Source1(), row->Source2(), row->WinnerTo(), row->LoserTo());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("drawview.zj"));
    MakeEmptyTournamentFile(file);
    TDM dm;
    dm.SetTournamentFileName(file);
    dm.Open();
    dm.SetDrawViewFactory(OrvaneDrawMaker({}));

    TTournament t;
    std::printf("%-13s %5s %6s %6s %12s %12s %7s\n", "consolation", "size", "rows", "views", "views/s", "skeleton/s",
                "ratio");
    int id = 0;
    for (const auto& [consolation, name] :
         {std::pair{int(ctFirstRound), "First Round"}, std::pair{int(ctTriplePlate), "Triple Plate"}}) {
        for (const int size : {32, 128, 512}) {
            TDraw* draw = t.Draws->Add();
            draw->SetID(++id);
            draw->FDrawType = dtElimination;
            draw->FDrawSize = size;
            draw->FConsolation = consolation;
            TDrawGenerator skeleton;
            MakeDrawViewSkeleton(skeleton, size, consolation);
            for (const TDBMatch* row : skeleton.DBMatches) {
                TMatch* match = t.Matches->Add();
                match->SetDraw(draw);
                match->FPlanning = row->Planning();
            }

            const double views = DrawsPerSecond([&] {
                draw->FOrvaneDraws.clear();
                dm.LoadOrvaneDraw(draw);
            });
            const double skeletons = DrawsPerSecond([&] {
                TDrawGenerator g;
                MakeDrawViewSkeleton(g, size, consolation);
            });
            std::printf("%-13s %5d %6d %6zu %12.1f %12.1f %7.1f\n", name, size, skeleton.DBMatches.Count(),
                        draw->FOrvaneDraws.size(), views, skeletons, skeletons / views);
        }
    }
    dm.Close();
    return 0;
}
