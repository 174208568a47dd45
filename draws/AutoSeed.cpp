/*
 * Puts a stage's entries in the order of a chosen criterion and writes seed numbers on them. The
 * intended path runs from SeedableStageEntries, which collects the rows, through SortSeedOrder to
 * SeedElimination or SeedRoundRobin. Those two take a row's place in the vector as its rank and do
 * not sort, so the vector must be ordered beforehand. The numbers come from EliminationSeed and
 * RoundRobinSeed, which touch no model data, while the writes go through one transaction on the
 * global tournament.
 */
#include "draws/AutoSeed.h"

#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"

#include <unordered_map>

namespace {

void SetSeed(TStageEntry* stageEntry, const TSeedNumbers& seed)
{
    stageEntry->FSeed1 = seed.Seed1;
    stageEntry->FSeed2 = seed.Seed2;
    stageEntry->Save();
}

// Runs the writes in one model transaction, so that the data module writes them in one batch; all of them
// or, when one raises, none.
template <class Body> void InTransaction(Body body)
{
    // Commit is reached only when the body returns; an exception leaves through the guard with
    // nothing committed.
    TTransactionGuard transaction(::Tournament);
    body();
    transaction.Commit();
}

} // namespace

TSeedNumbers EliminationSeed(int n, int seedType)
{
    if (n <= 0)
        return {};
    if (seedType != SeedTypeBlocks || n <= 2)
        return {n, 0};
    // Seeds 1 and 2 keep their own numbers, and from 3 on each block ends at a power of two. For n
    // = 6 the block 3 to 4 is too low, so first becomes 5 and last 8, giving 5/8; n = 9 gives
    // 9/16.
    int first = 3;
    int last = 4;
    while (n > last) {
        first = last + 1;
        last *= 2;
    }
    return {first, last};
}

TSeedNumbers RoundRobinSeed(int n, int groups, int seeds, int seedType)
{
    if (n <= 0)
        return {};
    if (seedType != SeedTypeBlocks || groups <= 0 || n <= groups)
        return {n, 0};
    // The first seed of each group has returned above with its own number; later ones share a
    // block as wide as the number of groups. With 4 groups and 8 seeds, n = 6 gives k = 1 and the
    // block 5/8; with only 6 seeds the upper end is cut to 5/6.
    const int k = (n - 1) / groups;
    return {k * groups + 1, std::min((k + 1) * groups, seeds)};
}

bool HasNoSeedValue(const TEntry* entry, TSeedMethod order)
{
    switch (order) {
    case smRanking:
        return entry->Ranking() >= 999999;
    case smRating: {
        // Which figure counts as missing depends on the rating direction: zero when
        // FRatingLowToHigh is set, otherwise 999999 or more, which also applies when ::Tournament
        // is null.
        const bool lowToHigh = ::Tournament && ::Tournament->FRatingLowToHigh;
        return lowToHigh ? entry->Rating() == 0 : entry->Rating() >= 999999;
    }
    case smPoints:
        return entry->Points() <= 0;
    case smLevel:
        return !entry->FPlayer1 || !entry->FPlayer1->EventLevel(entry->FEvent);
    case smRecentForm:
        return entry->FRecentForm == 0;
    case smQVR:
    case smQVRRanking:
        return entry->QVR() >= 999999;
    case smUTR:
        return entry->UTR() == 0;
    case smRRPercentage:
        // No entry counts as blank in this order, so the `blanks` option has no effect on it.
        return false;
    }
    return false;
}

std::vector<TStageEntry*> SeedableStageEntries(const TStage* stage)
{
    std::vector<TStageEntry*> rows;
    if (!stage)
        return rows;
    const bool doubles = stage->FEvent && stage->FEvent->IsDoubles();
    for (TStageEntry* stageEntry : *stage->FStageEntryList)
        if (stageEntry->FEntry && (!doubles || stageEntry->FEntry->FPlayer2))
            rows.push_back(stageEntry);
    return rows;
}

void SortSeedOrder(std::vector<TStageEntry*>& rows, TSeedMethod order)
{
    TEntryList context;
    // The keys are drawn before sorting because a comparison must give the same answer each time
    // it meets the same pair; drawing inside the comparison would contradict itself.
    std::unordered_map<const TEntry*, int> keys;
    for (const TStageEntry* row : rows)
        keys[row->FEntry] = Random(1000000);
    const auto random = [&keys](const TEntry* a, const TEntry* b) {
        const int ka = keys[a];
        const int kb = keys[b];
        return ka < kb ? -1 : ka > kb ? 1 : 0;
    };
    const auto compare = [&](const TEntry* a, const TEntry* b) {
        int r = 0;
        switch (order) {
        case smRanking:
            if (!(r = CompareEntryRanking(a, b)) && !(r = CompareEntryRating(a, b)))
                r = random(a, b);
            break;
        case smRating:
            if (!(r = CompareEntryRating(a, b)) && !(r = CompareEntryRanking(a, b)))
                r = random(a, b);
            break;
        case smPoints:
            if (!(r = CompareEntryPoints(a, b)) && !(r = CompareEntryRating(a, b)))
                r = random(a, b);
            break;
        case smLevel:
            if (!(r = CompareEntryLevel(a, b)) && !(r = CompareEntryRanking(a, b)))
                r = random(a, b);
            break;
        case smRecentForm:
            if (!(r = context.CompareRecentForm(a, b)))
                r = context.CompareRandom(a, b);
            break;
        case smQVR:
            r = CompareEntryQVR(a, b);
            break;
        case smQVRRanking:
            if (!(r = CompareEntryQVR(a, b)) && !(r = CompareEntryRanking(a, b)))
                r = random(a, b);
            break;
        case smUTR:
            if (!(r = CompareEntryUTRStatus(a, b)))
                r = CompareEntryUTR(a, b);
            break;
        case smRRPercentage:
            if (!(r = CompareEntryMatchPercentage(a, b)) && !(r = CompareEntrySetPercentage(a, b)) &&
                !(r = CompareEntryGamePercentage(a, b)))
                r = random(a, b);
            break;
        }
        // The name settles what the chain leaves equal, and at once for smQVR, which has no second
        // criterion.
        return r ? r : CompareEntryName(a, b);
    };
    // An exchange sort: the dialog's header clicks and the seeding buttons see the same order of ties.
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = i + 1; j < rows.size(); ++j)
            if (compare(rows[j]->FEntry, rows[i]->FEntry) < 0)
                std::swap(rows[i], rows[j]);
}

void SeedElimination(const std::vector<TStageEntry*>& rows, int n, int seedType, bool blanks, TSeedMethod order)
{
    InTransaction([&] {
        int i = 0;
        for (TStageEntry* row : rows) {
            // Places count blank rows too, so n limits places and not seeds given. With n = 4 and
            // a blank second row, the seeds written are 1, 3 and 4.
            const int place = i++;
            if (blanks && HasNoSeedValue(row->FEntry, order)) {
                // The place is used up: no entry receives its number.
                SetSeed(row, {});
                continue;
            }
            if (place >= n) {
                if (row->FSeed1 != 0 || row->FSeed2 != 0)
                    SetSeed(row, {});
                continue;
            }
            const TSeedNumbers seed = EliminationSeed(place + 1, seedType);
            if (row->FSeed1 != seed.Seed1 || row->FSeed2 != seed.Seed2)
                SetSeed(row, seed);
        }
    });
}

void SeedRoundRobin(const std::vector<TStageEntry*>& rows, int seeds, int groups, int seedType, bool blanks,
                    TSeedMethod order)
{
    InTransaction([&] {
        // Clearing comes first so that the rows skipped below, blank or beyond the last seed, end
        // without a seed.
        for (TStageEntry* row : rows)
            SetSeed(row, {});
        int i = 0;
        for (TStageEntry* row : rows) {
            const int place = i++;
            if (blanks && HasNoSeedValue(row->FEntry, order))
                continue;
            if (place >= seeds)
                continue;
            SetSeed(row, RoundRobinSeed(place + 1, groups, seeds, seedType));
        }
    });
}
