// Time to generate the skeleton of every draw type and consolation at sizes 8 to 1024 lines.
#include "model/draws/DrawGenerator.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// One row of the benchmark table: a printed label and a call that fills an empty generator. The
// line count is passed at call time, so one row serves every size.
struct Maker {
    const char* name;
    std::function<void(TDrawGenerator&, int)> make;
};

// Rounds the base-2 logarithm down by raising n while the next power of two still fits: 8 gives 3,
// 1000 gives 9, and a size of 1 or less gives 0.
int Log2(int size)
{
    int n = 0;
    while ((1 << (n + 1)) <= size)
        ++n;
    return n;
}

} // namespace

int main()
{
    // Some arguments scale with n: n / 8 is 1 at 8 lines and 128 at 1024, and the Swiss Ladder
    // gets 3 and 10 rounds there. At 8 lines the play-off 8 and Monrad rows make the same call.
    const std::vector<Maker> makers = {
        {"Elimination", [](TDrawGenerator& g, int n) { g.MakeProgressive(n, 1, 0, 0); }},
        {"Elimination, play-off 8", [](TDrawGenerator& g, int n) { g.MakeProgressive(n, 1, 8, 0); }},
        {"Monrad", [](TDrawGenerator& g, int n) { g.MakeProgressive(n, 1, n, 0); }},
        {"Qualifying Draw, end n/8", [](TDrawGenerator& g, int n) { g.MakeProgressive(n, n / 8, 4, 0); }},
        {"Round Robin", [](TDrawGenerator& g, int n) { g.MakeRoundRobin(n, 1); }},
        {"Round Robin - 3 Times", [](TDrawGenerator& g, int n) { g.MakeRoundRobin(n, 2); }},
        {"Compass", [](TDrawGenerator& g, int n) { g.MakeCompass(n); }},
        {"Matchplay", [](TDrawGenerator& g, int n) { g.MakeMatchplay(n); }},
        {"Continuous Feed-in", [](TDrawGenerator& g, int n) { g.MakeContinuous(n); }},
        {"AMT", [](TDrawGenerator& g, int n) { g.MakeAMT(n); }},
        {"Ranking System 16/5", [](TDrawGenerator& g, int n) { g.MakeRankingSystem16_5(n); }},
        {"Swiss Ladder, log2 rounds", [](TDrawGenerator& g, int n) { g.MakeSwissLadder(n, Log2(n)); }},
        {"Double Elimination", [](TDrawGenerator& g, int n) { g.MakeDoubleElimination(n); }},
        {"Consolation First Round", [](TDrawGenerator& g, int n) { g.MakeConsolationFirstRound(n); }},
        {"Consolation First Match", [](TDrawGenerator& g, int n) { g.MakeConsolationFirstMatch(n); }},
        {"Consolation Full Feed-In", [](TDrawGenerator& g, int n) { g.MakeConsolationFullFeedIn(n, 2); }},
        {"Consolation Custom", [](TDrawGenerator& g, int n) { g.MakeConsolationCustom(n, 0); }},
        {"Consolation Triple Plate", [](TDrawGenerator& g, int n) { g.MakeConsolationTriplePlate(n); }},
        {"Consolation Repechage (Semi)", [](TDrawGenerator& g, int n) { g.MakeConsolationRepechage(n); }},
        {"Consolation Repechage (All)", [](TDrawGenerator& g, int n) { g.MakeConsolationFullRepechage(n); }},
    };

    using Clock = std::chrono::steady_clock;
    std::printf("%-30s %6s %8s %12s\n", "draw type", "size", "rows", "us/draw");
    double total = 0;
    for (const Maker& m : makers) {
        for (int size = 8; size <= 1024; size *= 2) {
            // Repeat until the figure is above timer noise, at least three times.
            int runs = 0;
            int rows = 0;
            const auto start = Clock::now();
            auto elapsed = Clock::duration::zero();
            // Both limits must be met: a draw taking 30 ms still runs three times, one taking 20
            // us about 2500 times.
            while (runs < 3 || elapsed < std::chrono::milliseconds(50)) {
                // A new generator for each run keeps rows from piling up across runs. Its
                // construction is timed too, and its destruction in all but the last run.
                TDrawGenerator g;
                m.make(g, size);
                // Read here because the generator is gone once the pass ends.
                rows = g.DBMatches.Count();
                ++runs;
                // Measured from the common start, not summed per run, so dividing by runs gives
                // the mean.
                elapsed = Clock::now() - start;
            }
            const double us = std::chrono::duration<double, std::micro>(elapsed).count() / runs;
            // Adds the mean, not the elapsed time, so repetitions don't weigh in the total.
            total += us;
            std::printf("%-30s %6d %8d %12.1f\n", m.name, size, rows, us);
        }
    }
    std::printf("all types and sizes once: %.1f ms\n", total / 1000.0);
    return 0;
}
