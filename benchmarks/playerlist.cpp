// Time to sort 20,000 players with three entries each by name, by club and by events. The events key
// is rebuilt (and each player's entries re-sorted) on every comparison, so its ratio to the name
// sort shows what that costs.
#include "model/OrvaneTournament.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>

namespace {

constexpr int KPlayers = 20000;
constexpr int KEntriesPerPlayer = 3;
constexpr int KEvents = 12;
constexpr int KClubs = 150;

// A fixed pseudo-random tournament: players with random names, clubs and events.
void FillTournament(TTournament& t, TPlayerList& list)
{
    std::mt19937 random(20261214);
    auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    std::vector<TEvent*> events;
    for (int i = 0; i < KEvents; ++i) {
        TEvent* e = t.Events->Add();
        e->FName = QStringLiteral("Event %1").arg(pick(1000));
        events.push_back(e);
    }
    std::vector<TClub*> clubs;
    for (int i = 0; i < KClubs; ++i) {
        TClub* c = t.Clubs->Add();
        c->FName = QStringLiteral("Club %1").arg(pick(100000));
        clubs.push_back(c);
    }
    for (int i = 0; i < KPlayers; ++i) {
        TPlayer* p = t.Players->Add();
        p->FID = i + 1;
        p->FName = QStringLiteral("Name%1").arg(pick(5000));
        p->FFirstName = QStringLiteral("First%1").arg(pick(300));
        p->SetClub(clubs[size_t(pick(KClubs))]);
        for (int k = 0; k < KEntriesPerPlayer; ++k) {
            TEntry* e = t.Entries->Add();
            e->SetEvent(events[size_t(pick(KEvents))]);
            e->SetPlayer1(p);
        }
        list.Add(p);
    }
}

// Milliseconds of one sort from the same starting order.
double TimeSort(TPlayerList& list, const std::vector<TPlayer*>& start, const std::function<void(TPlayerList&)>& sort)
{
    for (size_t i = 0; i < start.size(); ++i)
        list.SetPlayer(int(i), start[i]);
    const auto begin = std::chrono::steady_clock::now();
    sort(list);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

} // namespace

int main()
{
    auto t = std::make_unique<TTournament>();
    TPlayerList list;
    FillTournament(*t, list);
    const std::vector<TPlayer*> start(list.begin(), list.end());

    const double byName = TimeSort(list, start, [](TPlayerList& l) { l.SortName(); });
    const double byClub = TimeSort(list, start, [](TPlayerList& l) { l.SortClub(); });
    const double byEvents = TimeSort(list, start, [](TPlayerList& l) { l.SortEvents(); });

    std::printf("%d players, %d entries each\n", KPlayers, KEntriesPerPlayer);
    std::printf("%-12s %10s\n", "order", "ms");
    std::printf("%-12s %10.1f\n", "SortName", byName);
    std::printf("%-12s %10.1f\n", "SortClub", byClub);
    std::printf("%-12s %10.1f\n", "SortEvents", byEvents);
    std::printf("SortEvents / SortName: %.1f\n", byName > 0 ? byEvents / byName : 0.0);
    return 0;
}
