// Time to make every draw view of an elimination draw of 32, 128 and 512 lines with a consolation, as
// loading the draw makes them (each sheet laid out, its places bound to the draw's rows, its print
// settings read), against the generation of the same draw's skeleton. Both are printed as draws per
// second, with the ratio of skeleton speed to view speed.
#include "benchmarks/support/DrawViewBench.h"
#include "model/OrvaneTournament.h"

#include <QApplication>
#include <cstdio>

using namespace bench_drawviews;

namespace {

// Each figure times at least this long.
constexpr std::chrono::milliseconds LoadTime(200);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    TDM dm;
    OpenDrawViewModule(dm, dir, QStringLiteral("drawview.zj"));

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
            MakeEliminationSkeleton(skeleton, size, consolation);
            for (const TDBMatch* row : skeleton.DBMatches) {
                TMatch* match = t.Matches->Add();
                match->SetDraw(draw);
                match->FPlanning = row->Planning();
            }

            const double views = RunsPerSecond(
                [&] {
                    draw->FOrvaneDraws.clear();
                    dm.LoadOrvaneDraw(draw);
                },
                LoadTime);
            const double skeletons = RunsPerSecond(
                [&] {
                    TDrawGenerator g;
                    MakeEliminationSkeleton(g, size, consolation);
                },
                LoadTime);
            std::printf("%-13s %5d %6d %6zu %12.1f %12.1f %7.1f\n", name, size, skeleton.DBMatches.Count(),
                        draw->FOrvaneDraws.size(), views, skeletons, skeletons / views);
        }
    }
    dm.Close();
    return 0;
}
