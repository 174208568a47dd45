// The seniors' standard draw sets of 40 events in a tournament file (16 to 128 lines, half of them with a
// consolation, a quarter with qualifying): the first build over all events, then a second build with
// nothing changed, which must keep every draw, and the ratio of the two. The second figure is what every
// confirmation of the events' properties costs.
#include "draws/EventDraws.h"
#include "benchmarks/support/OldTournamentFile.h"
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <set>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ScopedEdition seniors(6);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString file = dir.filePath(QStringLiteral("eventdraws.zj"));
    bench_files::MakeEmptyTournamentFile(file);

    auto t = std::make_unique<TTournament>();
    TDM module;
    module.SetTournamentFileName(file);
    module.Open();
    DM = &module;
    module.ConnectDB();
    t->FOnCommitTransaction = [&] { module.CommitTransaction(); };

    const int fields[] = {16, 24, 32, 48, 64, 96, 128};
    std::vector<TEvent*> events;
    for (int i = 0; i < 40; ++i) {
        TEvent* event = t->Events->Add();
        event->FName = QStringLiteral("Event %1").arg(i + 1);
        event->FEventType = gtSingles;
        event->FGender = gdMen;
        event->Save();
        event->CheckStages();
        int size = fields[i % 7];
        int maxEntries = 0;
        NormalizeMainDrawSize(size, maxEntries);
        event->FMainDrawComposition = 0;
        event->FMainDrawSize = size;
        event->FMainMaxEntries = maxEntries;
        event->FConsolationSize = i % 2 == 0 ? (size >= 32 ? 16 : 8) : 0;
        if (i % 4 == 1) {
            int qual = 24;
            int qualifiers = 4;
            int qualMax = 0;
            NormalizeQualDrawSize(qual, qualifiers, qualMax);
            event->FQualDrawSize = qual;
            event->FQualEndSize = qualifiers;
            event->FQualMaxEntries = qualMax;
        }
        event->Save();
        events.push_back(event);
    }

    using Clock = std::chrono::steady_clock;
    const auto build = [&] {
        const auto start = Clock::now();
        for (TEvent* event : events)
            BuildEventDraws(event);
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    const auto drawIDs = [&] {
        std::set<int> ids;
        for (const TDraw* draw : *t->Draws)
            ids.insert(draw->ID());
        return ids;
    };
    const double first = build();
    const std::set<int> made = drawIDs();
    const double second = build();
    const bool kept = drawIDs() == made;

    std::printf("standard draw sets of 40 seniors' events, %d draws\n", int(made.size()));
    std::printf("first build:              %10.1f ms\n", first);
    std::printf("second build, unchanged:  %10.1f ms (%s)\n", second, kept ? "every draw kept" : "DRAWS WERE REMADE");
    std::printf("second / first:           %10.4f\n", first > 0 ? second / first : 0.0);

    module.Close();
    DM = nullptr;
    return kept ? 0 : 1;
}
