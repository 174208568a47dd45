// Draw > "Exclude Players..." on the shared large file (a copy of shared/data/large-2000.zj, found above the
// sources, or the file named on the command line), as the user meets it: the dialog opening on "All events"
// and a change of the order, each the median of five runs. Beside them the order of the candidates alone:
// their keys (not-available percentage, events, accent-free name) worked out once, then the exchange that
// gives the list its order of ties, against a plain sort of the same keys, and the ratio of the two.
// With --before also the order as it was made before: the exchange with the keys worked out anew in every
// comparison (seconds on this file).
#include "draws/EntryExclude.h"
#include "app/window/Main.h"
#include "benchmarks/support/BenchPaths.h"
#include "benchmarks/support/OldTournamentFile.h"
#include "benchmarks/support/OpenTournament.h"
#include "draws/ui/EntryExcludeDialog.h"
#include "model/OrvaneTournament.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int Runs = 5;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds of the median of the runs; each run starts from its own set-up, which is not timed.
double MedianMs(const std::function<void()>& setUp, const std::function<void()>& timed)
{
    std::vector<double> ms;
    for (int run = 0; run < Runs; ++run) {
        setUp();
        QElapsedTimer clock;
        clock.start();
        timed();
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return Median(ms);
}

// The order as it was made before: the keys read from the entries in every comparison of the exchange.
void ExchangeWithKeysAnew(std::vector<TEntry*>& entries, TExcludeOrder order)
{
    TEntryList context;
    const auto compare = [&](const TEntry* a, const TEntry* b) {
        const int available = -context.CompareNotAvailable(a, b);
        const int events = -context.CompareNumEvents(a, b);
        const int r = order == eoAvailability ? (available ? available : events) : (events ? events : available);
        return r ? r : CompareEntryName(a, b);
    };
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t j = i + 1; j < entries.size(); ++j)
            if (compare(entries[j], entries[i]) < 0)
                std::swap(entries[i], entries[j]);
}

} // namespace

int main(int argc, char** argv)
{
    bool before = false;
    for (int i = 1; i < argc; ++i)
        before = before || std::strcmp(argv[i], "--before") == 0;
    const QString source = bench_paths::SharedLargeFile(argc, argv);
    if (source.isEmpty()) {
        std::printf("no shared/data/large-2000.zj above the sources: nothing to time\n");
        return 0;
    }
    bench_files::TScratchProgram program(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("large.zj"));
    bench_files::FreshCopy(source, file);
    // The program's main window opens the file, as the user does before the command.
    TfrmMain window;
    window.OpenFile(file, false);
    TTournament& t = program.Tournament();
    if (!t.Active()) {
        std::fprintf(stderr, "cannot open the tournament file\n");
        return 1;
    }

    std::vector<TEntry*> all;
    for (const TEvent* event : *t.Events)
        for (TEntry* entry : *event->FEntries)
            all.push_back(entry);
    std::printf("%zu candidates in %d events, %d days; milliseconds, median of %d runs\n", all.size(),
                t.Events->Count(), t.TournamentDays->Count(), Runs);

    // The dialog as the command opens it, and a change of its order.
    std::unique_ptr<TfrmEntryExclude> dialog;
    const double opening = MedianMs([&] { dialog.reset(); }, [&] { dialog = std::make_unique<TfrmEntryExclude>(); });
    auto* order = dialog->findChild<QComboBox*>(QStringLiteral("cbOrder"));
    const double reorder = MedianMs([] {}, [&] { order->setCurrentIndex(1 - order->currentIndex()); });
    const int rows = dialog->findChild<QTreeWidget*>(QStringLiteral("lvEntries"))->topLevelItemCount();
    dialog.reset();
    std::printf("%-52s %10.1f   (%d rows)\n", "dialog opened on \"All events\"", opening, rows);
    std::printf("%-52s %10.1f\n", "order changed", reorder);

    std::printf("\n%-16s %10s %12s %12s %12s %14s\n", "order", "keys", "exchange", "plain sort", "ratio",
                before ? "keys anew" : "");
    for (TExcludeOrder by : {eoAvailability, eoNumEvents}) {
        std::vector<TExcludeCandidate> candidates;
        const double keys = MedianMs([] {}, [&] { candidates = ExcludeCandidates(all); });
        const std::vector<TExcludeCandidate> start = candidates;
        std::vector<TExcludeCandidate> work;
        const auto fresh = [&] { work = start; };
        const double exchange = MedianMs(fresh, [&] { SortExcludeCandidates(work, by); });
        const double plain = MedianMs(fresh, [&] {
            std::stable_sort(work.begin(), work.end(), [by](const TExcludeCandidate& a, const TExcludeCandidate& b) {
                return CompareExcludeCandidates(a, b, by) < 0;
            });
        });
        // The ratio of the whole order, keys and all, as the dialog makes it against the plain sort.
        const double ratio = (keys + exchange) / std::max(keys + plain, 1e-6);
        if (before) {
            std::vector<TEntry*> entries = all;
            QElapsedTimer clock;
            clock.start();
            ExchangeWithKeysAnew(entries, by);
            std::printf("%-16s %10.1f %12.1f %12.1f %12.2f %14.1f\n",
                        by == eoAvailability ? "Availability" : "Num Events", keys, exchange, plain, ratio,
                        double(clock.nsecsElapsed()) / 1e6);
        } else {
            std::printf("%-16s %10.1f %12.1f %12.1f %12.2f\n", by == eoAvailability ? "Availability" : "Num Events",
                        keys, exchange, plain, ratio);
        }
    }
    return 0;
}
