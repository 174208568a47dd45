// Time of the acceptance order against the seeding and name orders on a 512-entry senior singles event and
// a 256-pair doubles event, under the seniors' rules and under the professional rules. The acceptance
// codes are derived again inside the quadratic exchange on every comparison, and the entry views refresh
// with it, so its ratio to the name order shows what that costs.
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int KSinglesEntries = 512;
constexpr int KDoublesPairs = 256;

// The tournament's objects are held here by pointer only. `list` is what each sort rearranges,
// while `start` keeps the order in which the entries were made, so every timing can begin from the
// same sequence.
struct BenchEvent {
    TEvent* event = nullptr;
    TStage* stage = nullptr;
    TEntryList list;
    std::vector<TEntry*> start;
};

TPlayer* NewBenchPlayer(TTournament& t, std::mt19937& random, TRankingCategory* seniors)
{
    // Gives 0 to n - 1, so n must be above zero. The generator is captured by reference: a pick
    // added or removed here shifts the values of everything generated after it.
    auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    TPlayer* p = t.Players->Add();
    p->FID = t.Players->Count();
    p->FName = QStringLiteral("Name%1").arg(pick(3000));
    p->FFirstName = QStringLiteral("First%1").arg(pick(200));
    p->FGender = gdMen;
    // About a third get 0 outright and the rest 0 to 1999. The professional fields below turn the
    // test round: a nonzero pick gives 0, so only about one player in four has a value, from 1 to
    // 1500.
    p->FRanking1 = pick(3) ? pick(2000) : 0;
    p->FRanking2 = pick(3) ? pick(2000) : 0;
    p->FProRankingSi7Day = pick(4) ? 0 : 1 + pick(1500);
    p->FRankingSi7Day = pick(2) ? 1 + pick(1500) : 0;
    p->FProRankingDo7Day = pick(4) ? 0 : 1 + pick(1500);
    p->FRankingDo7Day = pick(2) ? 1 + pick(1500) : 0;
    p->FAcceptProRanking = pick(5) ? 0 : 1 + pick(800);
    p->FAcceptRanking = pick(3) ? 0 : 1 + pick(800);
    // Every player, those of the doubles pairs too, gets a row in the one category passed in.
    // Ranks can repeat, and about a quarter of the players have no points; a pick of 1234 gives
    // 123.4.
    TRankingEntry* re = t.RankingEntries->Add();
    re->SetRankingCategory(seniors);
    re->SetPlayer(p);
    re->FRank = 1 + pick(900);
    re->FPoints = pick(4) ? pick(5000) / 10.0 : 0;
    return p;
}

void FillBenchEvent(TTournament& t, BenchEvent& b, int gameType, int entries, std::mt19937& random,
                    TRankingCategory* seniors)
{
    auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    b.event = t.Events->Add();
    b.event->FGender = gdMen;
    b.event->FEventType = gameType;
    b.event->FMinAge = 45;
    b.stage = t.Stages->Add();
    b.stage->SetEvent(b.event);
    b.stage->FStageType = stMainDraw;
    for (int i = 0; i < entries; ++i) {
        TEntry* e = t.Entries->Add();
        e->SetEvent(b.event);
        e->SetPlayer1(NewBenchPlayer(t, random, seniors));
        if (gameType == gtDoubles)
            e->SetPlayer2(NewBenchPlayer(t, random, seniors));
        e->FSignedIn = pick(6);
        e->FEntered = pick(3) != 0;
        // Three types, 40 positions and 10 tie-breaks make 1,200 combinations, so some of the 512
        // singles entries can tie on all three.
        e->FAcceptType = 1 + pick(3);
        e->FAcceptPosition = pick(40);
        e->FAcceptTieBreak = pick(10);
        TStageEntry* se = t.StageEntries->Add();
        se->SetEntry(e);
        se->SetStage(b.stage);
        // About one entry in eight is seeded: some 64 of 512 share the numbers 1 to 16, so seeds
        // repeat.
        se->FSeed1 = pick(8) ? 0 : 1 + pick(16);
        b.list.Add(e);
    }
    b.list.FStage = b.stage;
    // Taken once the list is complete, as its size sets how many places are put back before each
    // sort.
    b.start.assign(b.list.begin(), b.list.end());
}

// Milliseconds of one sort from the same starting order.
double TimeEntrySort(BenchEvent& b, const std::function<void(TEntryList&)>& sort)
{
    // The previous sort left the list in its own order, which would otherwise be the next one's
    // input. The clock starts only after this loop, so putting the entries back is not counted.
    for (size_t i = 0; i < b.start.size(); ++i)
        b.list.SetEntry(int(i), b.start[i]);
    const auto begin = std::chrono::steady_clock::now();
    sort(b.list);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

void PrintEventTimes(const char* label, BenchEvent& b)
{
    const double accept = TimeEntrySort(b, [](TEntryList& l) { l.SortAcceptMethod(); });
    const double seed = TimeEntrySort(b, [](TEntryList& l) { l.SortSeedSeniorPoints(); });
    const double name = TimeEntrySort(b, [](TEntryList& l) { l.SortName(); });
    // A name time of zero prints a ratio of 0.0 instead of dividing by it.
    std::printf("%-22s %12.1f %18.1f %10.1f %10.1f\n", label, accept, seed, name, name > 0 ? accept / name : 0.0);
}

} // namespace

int main()
{
    auto t = std::make_unique<TTournament>();
    t->FUseSeniorRanking = true;
    t->FTournamentType = 1;
    TRankingCategory* seniors = t->RankingCategories->Add();
    seniors->FGender = gdMen;
    seniors->FGameType = gtSingles;
    seniors->FMinAge = 45;
    // The fixed seed gives the same entries on every run, provided the singles are still filled
    // before the doubles from this one generator.
    std::mt19937 random(20261214);
    BenchEvent singles;
    BenchEvent doubles;
    FillBenchEvent(*t, singles, gtSingles, KSinglesEntries, random, seniors);
    FillBenchEvent(*t, doubles, gtDoubles, KDoublesPairs, random, seniors);

    std::printf("%d senior singles entries, %d doubles pairs (ms)\n", KSinglesEntries, KDoublesPairs);
    std::printf("%-22s %12s %18s %10s %10s\n", "edition / event", "AcceptMethod", "SeedSeniorPoints", "Name",
                "Accept/Name");
    // Both passes sort the same entries, so the rows differ by edition and not by data.
    for (int edition : {6, 1}) {
        ScopedEdition scoped(edition);
        const QByteArray singlesLabel = QStringLiteral("%1 singles").arg(edition).toUtf8();
        const QByteArray doublesLabel = QStringLiteral("%1 doubles").arg(edition).toUtf8();
        PrintEventTimes(singlesLabel.constData(), singles);
        PrintEventTimes(doublesLabel.constData(), doubles);
    }
    return 0;
}
