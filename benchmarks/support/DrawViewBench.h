#pragma once
// What the draw view benchmarks share: a data module on an empty tournament file that makes draw views
// when it loads a draw, the skeleton of an elimination draw with its consolation, and the timing loop.
#include "benchmarks/support/OldTournamentFile.h"
#include "controls/OrvaneDraw.h"
#include "database/Datamod.h"
#include "model/draws/DrawGenerator.h"

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <functional>

namespace bench_drawviews {

// Runs work until at least minimum has passed and at least three times; the runs per second.
inline double RunsPerSecond(const std::function<void()>& work, std::chrono::milliseconds minimum)
{
    using Clock = std::chrono::steady_clock;
    int runs = 0;
    const auto start = Clock::now();
    auto elapsed = Clock::duration::zero();
    while (runs < 3 || elapsed < minimum) {
        work();
        ++runs;
        elapsed = Clock::now() - start;
    }
    return runs / std::chrono::duration<double>(elapsed).count();
}

// The skeleton of an elimination draw, main rows then consolation rows, as making the draw stores them.
inline void MakeEliminationSkeleton(TDrawGenerator& g, int size, int consolation)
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

// Opens the data module on a new empty tournament file of that name in the folder; loading a draw then
// makes its views.
inline void OpenDrawViewModule(TDM& dm, const QTemporaryDir& dir, const QString& fileName)
{
    const QString file = QDir(dir.path()).filePath(fileName);
    bench_files::MakeEmptyTournamentFile(file);
    dm.SetTournamentFileName(file);
    dm.Open();
    dm.SetDrawViewFactory(OrvaneDrawMaker({}));
}

} // namespace bench_drawviews
