// Time of the planners' questions to every match of a tournament of about a thousand matches (two
// draws of 128 and two of 64 with first-round consolations, a qualifying draw of 64 whose eight
// qualifiers are linked into the first main draw, and 24 groups of 6): the unavailable share, the
// earliest and latest times, and whether the match is exclusive with each other match of its draw.
// Each figure is also given as a multiple of one time sort of the same matches in the same run.
// Then the planning engine on the same tournament (20 courts, three days of 20 half-hour slots): one full
// build for an unplanned match, without and with the search of swap candidates.
// First, though, the automatic order of play of the same tournament with no match planned yet: the automatic
// planner on times over every draw ("All matches"), then filling the three days' orders of play of 20 courts
// by 20 lines with the matches of each day; and the planner once more on half the draws, for its growth.
// Before all that, the weekend of knock-outs that the other planner's figures were measured on (16 events of 64,
// 1,008 matches, and the half of it), checked against every rule of that weekend; the planner gives the times and
// the court planning window the courts, as an organiser would go on.
#include "benchmarks/support/SchedulingBench.h"
#include "scheduling/ui/courts/CourtPlanner.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "scheduling/PlanEngine.h"
#include "scheduling/PlanMatches.h"
#include "scheduling/PlanOOPEngine.h"
#include "model/schedule/PlanningBatch.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

using BenchClock = std::chrono::steady_clock;

// Seconds per pass of the action over the matches, repeated until the figure is above timer noise.
double SecondsPerPass(const std::function<long long()>& pass, long long& result)
{
    int runs = 0;
    BenchClock::duration elapsed{};
    while (runs < 3 || elapsed < std::chrono::milliseconds(200)) {
        const auto start = BenchClock::now();
        result = pass();
        elapsed += BenchClock::now() - start;
        ++runs;
    }
    return std::chrono::duration<double>(elapsed).count() / runs;
}

double SecondsSince(BenchClock::time_point start)
{
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

// A tournament without a file behind it: at a commit the queued rows are only dropped.
void DropQueuedRows(TTournament& t)
{
    t.FOnCommitTransaction = [&t] {
        t.Transaction()->MatchListSave->Clear();
        t.Transaction()->OOPItemListSave->Clear();
    };
}

// The automatic planner on times over every draw, or every other one; the seconds it took, the matches it
// collected and those it gave a time.
double AutoPlanSeconds(SchedulingBench& bench, bool halfTheDraws, int& collected, int& placed)
{
    TDrawList draws;
    for (int i = 0; i < bench.T.Draws->Count(); ++i)
        if (!halfTheDraws || i % 2 == 0)
            draws.Add(bench.T.Draws->GetItem(i));
    TAutoPlanSettings settings;
    settings.Selection = pmsAllMatches;
    settings.ForwardByes = false;
    TAutoPlan plan(&bench.T, settings);
    const auto start = BenchClock::now();
    plan.CollectPlanMatches(draws);
    collected = plan.PlanMatchList->Count();
    placed = plan.PlanMatches();
    return SecondsSince(start);
}

// The weekend the other planner (tods-competition-factory 2.4.5, node 20, on an 8-vCPU machine) was measured on:
// events singles knock-outs of 64, each with its own 64 players and no byes; one location of 20 courts; three
// days with a slot every 30 minutes from 08:00 to 21:30 (courts open until 22:00); a match takes 30 minutes and a
// player rests 30 more, so a player's next match starts at least 60 minutes after the previous one started; at
// most 3 matches a player a day; round 1 on day 1, rounds 2 and 3 on day 2, rounds 4 to 6 on day 3.
struct WeekendBench {
    static constexpr int Days = 3;
    static constexpr int SlotsPerDay = 28;
    static constexpr int CourtCount = 20;
    static constexpr int DrawSize = 64;
    static constexpr int RestMinutes = 60; // from one start to the next: the match's 30 minutes and 30 of rest
    static constexpr int MaxPerDay = 3;

    TTournament T;
    std::vector<TDraw*> Draws;

    explicit WeekendBench(int events)
    {
        T.TournamentDays->SetNrOfTimesPerDay(SlotsPerDay);
        for (int d = 0; d < Days; ++d) {
            TTournamentDay* day = T.TournamentDays->Add();
            day->FDate = EncodeDate(2026, 5, 1 + d);
            for (int j = 0; j < SlotsPerDay; ++j)
                day->FTournamentTimes->GetItem(j)->FTime = EncodeTime(8 + j / 2, (j % 2) * 30, 0, 0);
        }
        T.FCourtAvailability = caByCourtAvailability;
        TLocation* location = T.Locations->Add();
        for (int c = 0; c < CourtCount; ++c) {
            TCourt* court = T.Courts->Add();
            court->FID = c + 1;
            court->FName = QStringLiteral("Court %1").arg(c + 1);
            court->SetLocation(location);
        }
        for (int e = 0; e < events; ++e) {
            TEvent* event = T.Events->Add();
            event->FID = e + 1;
            event->FName = QStringLiteral("Singles %1").arg(e + 1);
            event->FEventType = gtSingles;
            TStage* stage = T.Stages->Add();
            stage->SetEvent(event);
            stage->FStageType = stMainDraw;
            TDraw* draw = MakeDrawOfRows(&T, dtElimination, DrawSize,
                                         Generate([](TDrawGenerator& g) { g.MakeElimination(DrawSize); }));
            draw->FID = e + 1;
            draw->SetEvent(event);
            draw->SetStage(stage);
            for (TMatch* row : *draw->FMatches) {
                if (row->FSource1 || row->MatchDrawType() != mdtMain)
                    continue;
                TPlayer* player = T.Players->Add();
                player->FID = T.Players->Count();
                TEntry* entry = T.Entries->Add();
                entry->SetEvent(event);
                entry->SetPlayer1(player);
                TStageEntry* stageEntry = T.StageEntries->Add();
                stageEntry->SetEntry(entry);
                stageEntry->SetStage(stage);
                row->SetEntry(entry);
            }
            Draws.push_back(draw);
        }
        T.ClassifyAllMatches();
    }

    // Round 1 for a knock-out's first matches, counted from the rounds to the final.
    static int RoundOf(const TMatch* m) { return 7 - m->MaxRoundsToFinal(false, false, true); }
    static int DayOfRound(int round) { return round == 1 ? 0 : (round <= 3 ? 1 : 2); }

    // The program's settings hold the rest time, the daily limit, the days, times and courts. No setting ties a
    // round to a day (an event's or a draw's dates hold all its rounds, and the planner has a start slot but
    // no last one), so the planner runs once a day, from that day's first slot, on that day's rounds only.
    // The seconds the three runs took; placed gets the matches given a time, collected those there were.
    double Plan(int& collected, int& placed)
    {
        TDrawList draws;
        for (TDraw* draw : Draws)
            draws.Add(draw);
        TAutoPlanSettings settings;
        settings.Selection = pmsAllMatches;
        settings.ForwardByes = false;
        settings.RestTime = RestMinutes;
        settings.MaxMatchesPerDay = MaxPerDay;
        settings.MaxMatchesPerEvent = 0; // the singles of one event are all the player plays
        settings.MaxSinglesPerDay = 0;
        collected = placed = 0;
        const auto start = BenchClock::now();
        for (int d = 0; d < Days; ++d) {
            settings.StartFrom = T.TournamentDays->GetItem(d)->FDate + EncodeTime(8, 0, 0, 0);
            TAutoPlan plan(&T, settings);
            plan.CollectPlanMatches(draws);
            TMatchList ofTheDay;
            for (TMatch* m : *plan.PlanMatchList)
                if (DayOfRound(RoundOf(m)) == d)
                    ofTheDay.Add(m);
            plan.PlanMatchList->Clear();
            for (TMatch* m : ofTheDay)
                plan.PlanMatchList->Add(m);
            collected += plan.PlanMatchList->Count();
            placed += plan.PlanMatches();
        }
        return SecondsSince(start);
    }

    // The courts, as an organiser gives them after the planner: the court planning window on each day, every
    // match in its slot's row on a court column, saved with "Save court" on. The seconds it took.
    double GiveCourts()
    {
        const auto start = BenchClock::now();
        TCourtPlanner planner;
        planner.SetTournament(&T);
        for (TTournamentDay* day : *T.TournamentDays) {
            planner.SetTournamentDay(day);
            TMatchList changed;
            planner.SaveChanges(changed, scYes);
            RunInPlanningBatch(&T, [&changed] {
                for (TMatch* m : changed)
                    m->Save();
            });
        }
        return SecondsSince(start);
    }

    struct RuleBreaks {
        int Matches = 0, Unplaced = 0, WithoutCourt = 0, WrongDay = 0, OutsideHours = 0, PlayerTwice = 0, Rest = 0,
            DailyLimit = 0, FeedingOrder = 0, CourtTwice = 0, SlotOverfull = 0;
        int Total() const
        {
            return WrongDay + OutsideHours + PlayerTwice + Rest + DailyLimit + FeedingOrder + CourtTwice + SlotOverfull;
        }
    };

    // Every rule of the weekend over the planned matches. Without results a later match may hold any player
    // of its half of the draw, so each player is followed up the draw as if winning every match.
    RuleBreaks Check() const
    {
        RuleBreaks r;
        const auto minutesOf = [](TDateTime t) { return int(std::lround((t - DateOf(t)) * 24 * 60)); };
        const TDateTime firstDay = T.TournamentDays->GetItem(0)->FDate;
        const auto dayOf = [&](TDateTime t) { return int(std::lround(DateOf(t) - DateOf(firstDay))); };
        std::unordered_map<const TMatch*, TMatch*> next;
        std::map<std::pair<int, int>, int> perSlot; // (day, minute) -> matches
        std::set<std::tuple<int, int, const TCourt*>> courtTaken;
        for (TDraw* draw : Draws)
            for (TMatch* m : *draw->FMatches) {
                if (!m->IsMatch())
                    continue;
                ++r.Matches;
                for (TMatch* source : {m->FSource1, m->FSource2})
                    if (source)
                        next[source] = m;
                if (m->FPlayTime == 0) {
                    ++r.Unplaced;
                    continue;
                }
                const int day = dayOf(m->FPlayTime), minute = minutesOf(m->FPlayTime);
                r.WrongDay += day != DayOfRound(RoundOf(m));
                r.OutsideHours += minute < 8 * 60 || minute > 22 * 60 - 30;
                r.SlotOverfull += ++perSlot[{day, minute}] == CourtCount + 1;
                if (!m->FCourt)
                    ++r.WithoutCourt;
                else
                    r.CourtTwice += !courtTaken.insert({day, minute, m->FCourt}).second;
                for (const TMatch* source : {m->FSource1, m->FSource2})
                    if (source && source->IsMatch() && source->FPlayTime != 0 && dayOf(source->FPlayTime) == day &&
                        minutesOf(source->FPlayTime) + RestMinutes > minute)
                        ++r.FeedingOrder;
            }
        for (TDraw* draw : Draws)
            for (TMatch* line : *draw->FMatches) {
                if (line->IsMatch() || !line->FEntry)
                    continue;
                std::map<int, std::vector<int>> startsByDay;
                for (auto it = next.find(line); it != next.end(); it = next.find(it->second))
                    if (it->second->FPlayTime != 0)
                        startsByDay[dayOf(it->second->FPlayTime)].push_back(minutesOf(it->second->FPlayTime));
                for (auto& [day, starts] : startsByDay) {
                    std::sort(starts.begin(), starts.end());
                    r.DailyLimit += int(starts.size()) > MaxPerDay;
                    for (size_t i = 1; i < starts.size(); ++i) {
                        r.PlayerTwice += starts[i] == starts[i - 1];
                        r.Rest += starts[i] != starts[i - 1] && starts[i] - starts[i - 1] < RestMinutes;
                    }
                }
            }
        return r;
    }
};

// The weekend, or its first half of the events, planned three times on a fresh tournament each: the best run's
// time beside the other planner's (whose figures are the best of its runs too).
double PlanWeekend(int events, double peerMs)
{
    double planSeconds = 0, courtSeconds = 0, seconds = 0;
    int collected = 0;
    WeekendBench::RuleBreaks r;
    for (int run = 0; run < 3; ++run) {
        WeekendBench bench(events);
        DropQueuedRows(bench.T);
        int runCollected = 0, runPlaced = 0; // the placed count is checked from the matches themselves
        const double plan = bench.Plan(runCollected, runPlaced);
        const double courts = bench.GiveCourts();
        const WeekendBench::RuleBreaks runBreaks = bench.Check();
        // The planner has no randomness: every run plans the same matches alike.
        if (run == 0 || plan + courts < seconds) {
            planSeconds = plan;
            courtSeconds = courts;
            seconds = plan + courts;
            collected = runCollected;
            r = runBreaks;
        }
    }
    std::printf("schedule %4d matches (%2d events of %d, %d courts, %d days of %d slots)  %9.3f ms  peer %7.0f ms  "
                "peer/ours %7.2fx  placed %4d of %4d (collected %4d)  with courts %4d\n",
                r.Matches, events, WeekendBench::DrawSize, WeekendBench::CourtCount, WeekendBench::Days,
                WeekendBench::SlotsPerDay, seconds * 1e3, peerMs, seconds > 0 ? peerMs / (seconds * 1e3) : 0.0,
                r.Matches - r.Unplaced, r.Matches, collected, r.Matches - r.Unplaced - r.WithoutCourt);
    std::printf("  of which the planner on times %.3f ms, the courts through the court planning window %.3f ms\n",
                planSeconds * 1e3, courtSeconds * 1e3);
    std::printf("  rule breaks %d: wrong day %d, outside hours %d, player twice at one time %d, rest %d, daily limit "
                "%d, feeding order %d, court twice at one time %d, more matches than courts %d\n",
                r.Total(), r.WrongDay, r.OutsideHours, r.PlayerTwice, r.Rest, r.DailyLimit, r.FeedingOrder,
                r.CourtTwice, r.SlotOverfull);
    return seconds;
}

void Weekend()
{
    const double all = PlanWeekend(16, 1371);
    const double half = PlanWeekend(8, 806);
    std::printf("schedule growth 1008/504 matches %.2f  (peer %.2f, goal at most 2.2; goal for 1008: at most 69 ms, "
                "all placed, with courts)\n\n",
                half > 0 ? all / half : 0.0, 1371.0 / 806.0);
}

// The model knows one tournament at a time, so each run builds its own and frees it before the next.
void AutomaticOrderOfPlay()
{
    double planSeconds = 0;
    {
        SchedulingBench bench;
        bench.Build(false);
        DropQueuedRows(bench.T);
        int collected = 0, placed = 0;
        planSeconds = AutoPlanSeconds(bench, false, collected, placed);
        std::printf("automatic order of play, %d courts, %d days of %d slots\n", bench.T.Courts->Count(),
                    bench.T.TournamentDays->Count(), bench.T.TournamentDays->FNrOfTimesPerDay);
        std::printf("%-26s %12.3f ms   (%d of %d matches given a time)\n", "planner on times", planSeconds * 1e3,
                    placed, collected);

        const auto start = BenchClock::now();
        int toPlace = 0, filled = 0;
        for (TTournamentDay* day : *bench.T.TournamentDays) {
            TOrderOfPlay* oop = bench.T.OrderOfPlays->Add();
            oop->FTournamentDay = day;
            oop->FNumRounds = 20;
            for (TCourt* court : *bench.T.Courts)
                oop->FCourts->Add(court);
            TMatchList ofTheDay;
            for (TMatch* m : bench.Matches)
                if (m->FPlayTime != 0 && DateOf(m->FPlayTime) == DateOf(day->FDate))
                    ofTheDay.Add(m);
            ofTheDay.SortTime();
            toPlace += ofTheDay.Count();
            filled += FillOrderOfPlay(&bench.T, oop, ofTheDay, nullptr, 1);
        }
        std::printf("%-26s %12.3f ms   (%d of %d matches placed, %d cells)\n", "filling 3 orders of play",
                    SecondsSince(start) * 1e3, filled, toPlace, 3 * 20 * bench.T.Courts->Count());
    }
    SchedulingBench half;
    half.Build(false);
    DropQueuedRows(half.T);
    int collected = 0, placed = 0;
    const double halfSeconds = AutoPlanSeconds(half, true, collected, placed);
    std::printf("%-26s %12.3f ms   (%d of %d matches given a time)\n", "planner on half the draws", halfSeconds * 1e3,
                placed, collected);
    std::printf("%-26s %12.2f   (near 2: linear in the draws)\n", "ratio all / half", planSeconds / halfSeconds);
}

} // namespace

// The argument "weekend" (for profiling) runs only the weekend of knock-outs; "weekend events=N runs=R" runs the
// weekend of N events R times, so a profile of one size gathers enough samples.
int main(int argc, char** argv)
{
    // The court planning window is a widget; it is never shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScopedClock clock(QDateTime(QDate(2026, 5, 1), QTime(8, 0)));
    if (argc > 1 && std::string(argv[1]) == "weekend") {
        int events = 0, runs = 1;
        for (int a = 2; a < argc; ++a) {
            const std::string arg = argv[a];
            if (arg.rfind("events=", 0) == 0)
                events = std::atoi(arg.c_str() + 7);
            else if (arg.rfind("runs=", 0) == 0)
                runs = std::max(1, std::atoi(arg.c_str() + 5));
        }
        if (events <= 0) {
            Weekend();
            return 0;
        }
        for (int r = 0; r < runs; ++r)
            PlanWeekend(events, events == 16 ? 1371 : 806);
        return 0;
    }
    Weekend();
    AutomaticOrderOfPlay();
    SchedulingBench bench;
    bench.Build();
    const std::vector<TMatch*>& matches = bench.Matches;
    std::printf("%d rows, %zu matches in %d draws\n", bench.T.Matches->Count(), matches.size(), bench.T.Draws->Count());

    // One time sort of the same matches, from the order they were made in.
    long long sortCheck = 0;
    double sortSeconds = 0;
    {
        int runs = 0;
        BenchClock::duration elapsed{};
        while (runs < 3 || elapsed < std::chrono::milliseconds(200)) {
            TMatchList list;
            for (TMatch* m : matches)
                list.Add(m);
            const auto start = BenchClock::now();
            list.SortTime();
            elapsed += BenchClock::now() - start;
            sortCheck = list.Count();
            ++runs;
        }
        sortSeconds = std::chrono::duration<double>(elapsed).count() / runs;
    }

    struct Question {
        const char* Name;
        long long Calls;
        std::function<long long()> Pass;
    };
    const auto matchCount = (long long)matches.size();
    long long exclusivePairs = 0;
    for (const TMatch* m : matches)
        exclusivePairs += m->FDraw->FMatches->Count() - 1;
    const std::vector<Question> questions = {
        {"NotAvailablePercentage", matchCount,
         [&] {
             long long sum = 0;
             for (const TMatch* m : matches)
                 sum += m->NotAvailablePercentage();
             return sum;
         }},
        {"FindMatchFirstTime", matchCount,
         [&] {
             long long found = 0;
             for (const TMatch* m : matches) {
                 TDateTime time = 0;
                 m->FindMatchFirstTime(time);
                 found += time != 0;
             }
             return found;
         }},
        {"FindMatchLastTime", matchCount,
         [&] {
             long long found = 0;
             for (const TMatch* m : matches) {
                 TDateTime time = 0;
                 m->FindMatchLastTime(time, true);
                 found += time != 0;
             }
             return found;
         }},
        {"IsExclusiveWith (draw)", exclusivePairs,
         [&] {
             long long exclusive = 0;
             for (const TMatch* m : matches)
                 for (const TMatch* other : *m->FDraw->FMatches)
                     if (other != m)
                         exclusive += m->IsExclusiveWith(other);
             return exclusive;
         }},
    };

    std::printf("%-24s %12s %10s %12s %12s\n", "question", "calls", "ms/pass", "us/call", "x SortTime");
    std::printf("%-24s %12d %10.3f %12.3f %12.3f\n", "TMatchList.SortTime", 1, sortSeconds * 1e3, sortSeconds * 1e6,
                1.0);
    for (const Question& q : questions) {
        long long result = 0;
        const double seconds = SecondsPerPass(q.Pass, result);
        std::printf("%-24s %12lld %10.3f %12.3f %12.3f   (result %lld)\n", q.Name, q.Calls, seconds * 1e3,
                    seconds * 1e6 / double(q.Calls), seconds / sortSeconds, result);
    }
    std::printf("sorted %lld matches\n", sortCheck);

    // The planning engine for the first unplanned match whose two sides are known.
    TMatch* unplanned = nullptr;
    for (TMatch* m : matches)
        if (m->FPlayTime == 0 && m->Entry1() && m->Entry2()) {
            unplanned = m;
            break;
        }
    if (!unplanned) {
        std::printf("no unplanned match with both sides known\n");
        return 1;
    }
    const auto fullBuild = [&](bool withSwaps, long long& candidates) {
        TPlanEngine engine;
        engine.SetTournament(&bench.T);
        engine.SetMatch(unplanned);
        engine.FUseSwapMatches = withSwaps;
        engine.SetRestTime(60);
        engine.SetMaxMatchesPerDay(3);
        engine.SetMaxMatchesPerEvent(2);
        engine.SetMaxSinglesPerDay(2);
        engine.BackupPlanning();
        const bool found = engine.GotoFirstAvailableTime();
        engine.RestorePlanning();
        candidates = 0;
        for (const auto& day : engine.SwapDays)
            for (const auto& time : day->SwapTimes)
                candidates += (long long)time->SwapMatches.size();
        return found ? 1LL : 0LL;
    };
    long long plainCandidates = 0, swapCandidates = 0, found = 0;
    const double plainSeconds = SecondsPerPass([&] { return fullBuild(false, plainCandidates); }, found);
    const double swapSeconds = SecondsPerPass([&] { return fullBuild(true, swapCandidates); }, found);
    std::printf("planning engine, %d courts, %d days of %d slots, %d scheduled matches\n", bench.T.Courts->Count(),
                bench.T.TournamentDays->Count(), bench.T.TournamentDays->FNrOfTimesPerDay,
                bench.T.ScheduledMatches->Count());
    std::printf("%-24s %12.3f ms   (first free slot found %lld)\n", "full build", plainSeconds * 1e3, found);
    std::printf("%-24s %12.3f ms   (%lld candidates)\n", "full build with swaps", swapSeconds * 1e3, swapCandidates);
    std::printf("%-24s %12.1f\n", "ratio with/without", swapSeconds / plainSeconds);
    return 0;
}
