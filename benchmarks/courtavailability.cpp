// Time of one court availability pass, which the scheduler runs before every planning pass, on a
// tournament of 7 days of 40 slots, 60 courts at 3 locations and 3,000 scheduled matches: by the
// capacities entered per location (mode 0) and by the courts' own availability (mode 1), and the
// ratio of the two.
#include "model/OrvaneTournament.h"
#include "tests/support/DrawRows.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using AvailabilityBenchClock = std::chrono::steady_clock;

constexpr int BenchDays = 7;
constexpr int BenchSlotsPerDay = 40;
constexpr int BenchLocations = 3;
constexpr int BenchCourtsPerLocation = 20;
constexpr int BenchMatches = 3000;

struct CourtAvailabilityBench {
    TTournament T;
    TCourtList PlanCourts;

    void Build()
    {
        // Slots every 20 minutes from 08:00 to 21:00.
        T.TournamentDays->SetNrOfTimesPerDay(BenchSlotsPerDay);
        for (int d = 0; d < BenchDays; ++d) {
            TTournamentDay* day = T.TournamentDays->Add();
            day->FDate = EncodeDate(2026, 6, 1 + d);
            for (int x = 0; x < BenchSlotsPerDay; ++x)
                day->FTournamentTimes->GetItem(x)->FTime = EncodeTime(8 + x / 3, (x % 3) * 20, 0, 0);
        }
        std::vector<TLocation*> locations;
        for (int l = 0; l < BenchLocations; ++l) {
            TLocation* location = T.Locations->Add();
            location->FName = QStringLiteral("Location %1").arg(l + 1);
            locations.push_back(location);
            for (TTournamentDay* day : *T.TournamentDays)
                for (TTournamenttime* slot : *day->FTournamentTimes)
                    slot->SetLocationCapacity(location, BenchCourtsPerLocation - 2 * l);
        }
        // Every fourth court is away for two hours of each day; every other court is planned on.
        for (int c = 0; c < BenchLocations * BenchCourtsPerLocation; ++c) {
            TCourt* court = T.Courts->Add();
            court->FID = c + 1;
            court->FName = QStringLiteral("Court %1").arg(c + 1);
            court->SetLocation(locations[size_t(c / BenchCourtsPerLocation)]);
            if (c % 2 == 0)
                PlanCourts.Add(court);
            if (c % 4 != 0)
                continue;
            for (TTournamentDay* day : *T.TournamentDays) {
                TAvailability* away = T.Availabilities->Add();
                away->FObjectType = 3;
                away->FObjectID = court->FID;
                away->FDate = day->FDate;
                for (int q = 12 * 4; q < 14 * 4; ++q)
                    away->AvailabilityBits.Set(q);
                court->FAvailability->Add(away);
            }
        }
        // Knock-out draws of 64 give the matches; each is scheduled in a slot, a third on a court, a
        // third at a location and a third with neither.
        const SkRows rows = Generate([](TDrawGenerator& g) { g.MakeElimination(64); });
        std::vector<TMatch*> matches;
        while (int(matches.size()) < BenchMatches) {
            TDraw* draw = MakeDrawOfRows(&T, dtElimination, 64, rows);
            for (TMatch* m : *draw->FMatches)
                if (m->IsMatch() && int(matches.size()) < BenchMatches)
                    matches.push_back(m);
        }
        const int slotCount = BenchDays * BenchSlotsPerDay;
        for (int i = 0; i < BenchMatches; ++i) {
            TMatch* m = matches[size_t(i)];
            const int slot = (i * 7) % slotCount;
            const TTournamentDay* day = T.TournamentDays->GetItem(slot / BenchSlotsPerDay);
            m->FPlayTime = day->FDate + day->FTournamentTimes->GetItem(slot % BenchSlotsPerDay)->FTime;
            if (i % 3 == 0)
                m->SetCourt(T.Courts->GetItem(i % T.Courts->Count()));
            else if (i % 3 == 1)
                m->SetLocation(locations[size_t(i % BenchLocations)]);
        }
    }

    // Courts used over all slots, so that the pass cannot be left out.
    long long UsedCourts() const
    {
        long long used = 0;
        for (const TTournamentDay* day : *T.TournamentDays)
            for (const TTournamenttime* slot : *day->FTournamentTimes)
                used += slot->FTotalCourtsUsed + slot->TotalCourtsAvailable();
        return used;
    }
};

double SecondsPerAvailabilityPass(CourtAvailabilityBench& bench, int mode, long long& check)
{
    bench.T.FCourtAvailability = mode;
    int runs = 0;
    AvailabilityBenchClock::duration elapsed{};
    while (runs < 3 || elapsed < std::chrono::milliseconds(300)) {
        const auto start = AvailabilityBenchClock::now();
        bench.T.CalculateCourtAvailability(&bench.PlanCourts, nullptr);
        elapsed += AvailabilityBenchClock::now() - start;
        check = bench.UsedCourts();
        ++runs;
    }
    return std::chrono::duration<double>(elapsed).count() / runs;
}

}  // namespace

int main()
{
    CourtAvailabilityBench bench;
    bench.Build();
    std::printf("%d days of %d slots, %d courts at %d locations, %d scheduled matches\n",
                bench.T.TournamentDays->Count(), BenchSlotsPerDay, bench.T.Courts->Count(),
                bench.T.Locations->Count(), BenchMatches);
    long long check0 = 0, check1 = 0;
    const double mode0 = SecondsPerAvailabilityPass(bench, caByLocationCapacity, check0);
    const double mode1 = SecondsPerAvailabilityPass(bench, caByCourtAvailability, check1);
    std::printf("%-28s %12s %14s\n", "mode", "ms/pass", "courts counted");
    std::printf("%-28s %12.3f %14lld\n", "0 by location capacity", mode0 * 1e3, check0);
    std::printf("%-28s %12.3f %14lld\n", "1 by court availability", mode1 * 1e3, check1);
    std::printf("mode 1 / mode 0: %.2f\n", mode1 / mode0);
    return 0;
}
