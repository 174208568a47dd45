/*
 * Pairs the participants of a Swiss round so that nobody meets an earlier opponent again. The
 * participants are first put in order by one of the sorts, InitSwissEntries then copies them and
 * lists for each the later ones not yet met, and GenerateMatches searches those lists with
 * backtracking. PreviousMatches must be filled before InitSwissEntries, because the opponent lists
 * are built from it. The order of the list decides which pairing is found first.
 */
#include "draws/SwissLadderEngine.h"

#include "model/OrvaneTournament.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/QuickSort.h"

#include <climits>

namespace {

// Compares instead of subtracting, which could overflow with the INT_MAX that SwissZeroLast
// returns.
int CompareSwissInts(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// True first.
int CompareSwissFlagFirst(bool a, bool b)
{
    return a == b ? 0 : (a ? -1 : 1);
}

// A 0 stands for no seed, and would otherwise sort before seed 1.
int SwissZeroLast(int value)
{
    return value == 0 ? INT_MAX : value;
}

// Bye holders first, then wins descending: the score groups of the pairing order.
int CompareSwissByeWins(const TSwissEntry* a, const TSwissEntry* b)
{
    if (int r = CompareSwissFlagFirst(a->FHasByeInCurrentRound, b->FHasByeInCurrentRound))
        return r;
    return CompareSwissInts(b->FNumWins, a->FNumWins);
}

}  // namespace

// Each participant owns an opponent list from the start, so InitSwissEntries can add to it
// directly.
TSwissEntry::TSwissEntry() : FOpponents(std::make_unique<TEntryList>()) {}

TSwissEntry::~TSwissEntry() = default;

// --- pairings

TSwissMatch* TSwissMatchList::Get(int index) const
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    return FItems[size_t(index)].get();
}

// The list owns the match; the returned pointer stays good while the list grows, until that match
// is deleted.
TSwissMatch* TSwissMatchList::AddMatch(TSwissEntry* side1, TSwissEntry* side2)
{
    auto match = std::make_unique<TSwissMatch>();
    match->FSwissEntry1 = side1;
    match->FSwissEntry2 = side2;
    FItems.push_back(std::move(match));
    return FItems.back().get();
}

void TSwissMatchList::Delete(int index)
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    FItems.erase(FItems.begin() + index);
}

// Finds the match on either side, and compares the underlying entry because the engine works with
// copies of the participants.
TSwissMatch* TSwissMatchList::FindEntry(const TEntry* entry) const
{
    for (const auto& match : FItems)
        if ((match->FSwissEntry1 && match->FSwissEntry1->FEntry == entry) ||
            (match->FSwissEntry2 && match->FSwissEntry2->FEntry == entry))
            return match.get();
    return nullptr;
}

// The order of the sides does not matter. A match with an empty side is no meeting and is skipped.
bool TSwissMatchList::FindMatchBetween(const TSwissEntry* a, const TSwissEntry* b) const
{
    for (const auto& match : FItems) {
        const TSwissEntry* one = match->FSwissEntry1;
        const TSwissEntry* two = match->FSwissEntry2;
        if (!one || !two)
            continue;
        if ((one->FEntry == a->FEntry && two->FEntry == b->FEntry) ||
            (one->FEntry == b->FEntry && two->FEntry == a->FEntry))
            return true;
    }
    return false;
}

// --- participants and their orders

TSwissEntry* TSwissEntries::Get(int index) const
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    return FItems[size_t(index)].get();
}

TSwissEntry* TSwissEntries::Add(std::unique_ptr<TSwissEntry> entry)
{
    FItems.push_back(std::move(entry));
    return FItems.back().get();
}

int TSwissEntries::IndexOf(const TSwissEntry* entry) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == entry)
            return int(i);
    return -1;
}

TSwissEntry* TSwissEntries::FindEntry(const TEntry* entry) const
{
    for (const auto& item : FItems)
        if (item->FEntry == entry)
            return item.get();
    return nullptr;
}

// Lower ranks come first; within a rank the seeded go before the unseeded, and the random tag
// settles the rest.
int TSwissEntryRankComparer::Compare(const TSwissEntry* a, const TSwissEntry* b) const
{
    if (int r = CompareSwissInts(a->FRank, b->FRank))
        return r;
    if (int r = CompareSwissFlagFirst(a->HasSeed(), b->HasSeed()))
        return r;
    return CompareSwissInts(a->FRandomTag, b->FRandomTag);
}

int TSwissEntryByeWinsRandomComparer::Compare(const TSwissEntry* a, const TSwissEntry* b) const
{
    if (int r = CompareSwissByeWins(a, b))
        return r;
    return CompareSwissInts(a->FRandomTag, b->FRandomTag);
}

// Within a score group a seed and its shadow partner have equal shadow seed and equal friend
// number, so they end up next to each other. The friend number also keeps pairs apart when several
// seeds share the same FSeed1.
int TSwissEntryByeSeedComparer::Compare(const TSwissEntry* a, const TSwissEntry* b) const
{
    if (int r = CompareSwissByeWins(a, b))
        return r;
    if (int r = CompareSwissInts(SwissZeroLast(a->FShadowSeed), SwissZeroLast(b->FShadowSeed)))
        return r;
    if (int r = CompareSwissInts(SwissZeroLast(a->FSeedFriend), SwissZeroLast(b->FSeedFriend)))
        return r;
    return CompareSwissInts(a->FRandomTag, b->FRandomTag);
}

template <class Comparer>
void TSwissEntries::SortBy(const Comparer& comparer)
{
    RtlQuickSort(FItems, [&](const std::unique_ptr<TSwissEntry>& a, const std::unique_ptr<TSwissEntry>& b) {
        return comparer.Compare(a.get(), b.get());
    });
}

void TSwissEntries::SortRank()
{
    SortBy(TSwissEntryRankComparer());
}

// Sorts twice: first by score group and random tag to find partners for the seeds, then by the
// shadow values just handed out. Seeds with a bye take no part in this.
void TSwissEntries::SortByeWinsSeedRandom()
{
    // These pointers survive the sort, which moves the owning pointers and not the participants
    // themselves.
    std::vector<TSwissEntry*> seeded;
    for (const auto& item : FItems)
        if (!item->FHasByeInCurrentRound && item->FSeed1 != 0) {
            item->FShadowSeed = item->FSeed1;
            seeded.push_back(item.get());
        }
    SortBy(TSwissEntryByeWinsRandomComparer());
    // Each seed gets the first free entry of the order as its shadow partner, so that they meet when
    // they stand in the same score group.
    size_t j = 0;
    for (size_t i = 0; i < FItems.size() && j < seeded.size(); ++i) {
        TSwissEntry* item = FItems[i].get();
        if (item->FHasByeInCurrentRound || item->FShadowSeed != 0)
            continue;
        // If seed 2 finds its partner at index 4, the partner gets shadow seed 2 and both get
        // friend number 5. Adding 1 keeps index 0 from looking like no friend.
        item->FShadowSeed = seeded[j]->FSeed1;
        item->FSeedFriend = int(i) + 1;
        seeded[j]->FSeedFriend = int(i) + 1;
        ++j;
    }
    SortBy(TSwissEntryByeSeedComparer());
}

// --- the engine

TSwissEngine::TSwissEngine() = default;

TSwissEngine::~TSwissEngine() = default;

// Rank, random tag and shadow values are not copied, so the source must be sorted beforehand: from
// here on, the position in the list is the order.
void TSwissEngine::InitSwissEntries(const TSwissEntries& entries)
{
    SwissEntries.Clear();
    for (int i = 0; i < entries.Count(); ++i) {
        const TSwissEntry* from = entries[i];
        TSwissEntry* copy = SwissEntries.Add();
        copy->FEntry = from->FEntry;
        copy->FNumWins = from->FNumWins;
        copy->FHasByeInCurrentRound = from->FHasByeInCurrentRound;
        copy->FSeed = from->FSeed;
        copy->FSeed1 = from->FSeed1;
        copy->FSeed2 = from->FSeed2;
        copy->FOpponentIndex = 0;
    }
    // Each pair is listed once, with the upper participant only. That is enough, because the
    // search pairs from the top and everyone above the current one already has a match.
    for (int i = 0; i < SwissEntries.Count(); ++i)
        for (int j = i + 1; j < SwissEntries.Count(); ++j)
            if (!PreviousMatches.FindMatchBetween(SwissEntries[i], SwissEntries[j]))
                SwissEntries[i]->FOpponents->Add(SwissEntries[j]->FEntry);
}

// Example: A, B, C and D, where only C and D have met. A-B is tried first, C then has nobody left,
// A-B is taken back and A moves on to C, which leaves B-D. False with FGaveUp unset means every
// possibility was tried; with it set, the step budget ran out first.
bool TSwissEngine::GenerateMatches()
{
    const int count = SwissEntries.Count();
    for (int i = 0; i < count; ++i)
        SwissEntries[i]->FOpponentIndex = 0;
    CurrentMatches.Clear();
    FSteps = 0;
    FGaveUp = false;

    // Candidates are tried in list order, so the first complete pairing is the one closest to the
    // order: the top of each score group against the next free entry below it.
    int p = 0;
    while (p < count) {
        TSwissEntry* e = SwissEntries[p];
        // Already paired as the second side of a match higher up.
        if (CurrentMatches.FindEntry(e->FEntry)) {
            ++p;
            continue;
        }
        const int candidates = e->FOpponents->Count();
        // The first participant has used up its candidates, and there is no earlier choice to take
        // back.
        if (p == 0 && e->FOpponentIndex >= candidates)
            return false;
        bool paired = false;
        while (e->FOpponentIndex < candidates) {
            // Candidates who are already taken count as steps too, so the budget limits the whole
            // search and not just the pairings made.
            if (++FSteps > FStepBudget) {
                CurrentMatches.Clear();
                FGaveUp = true;
                return false;
            }
            TEntry* candidate = e->FOpponents->Get(e->FOpponentIndex);
            if (CurrentMatches.FindEntry(candidate)) {
                ++e->FOpponentIndex;
                continue;
            }
            CurrentMatches.AddMatch(e, SwissEntries.FindEntry(candidate));
            paired = true;
            break;
        }
        if (paired) {
            ++p;
            continue;
        }
        // Nobody left for e: take back the last pairing and move its first side to its next candidate.
        if (CurrentMatches.Count() > 0) {
            const int last = CurrentMatches.Count() - 1;
            TSwissEntry* b = CurrentMatches[last]->FSwissEntry1;
            // Without this step the search would make the same pairing again and never end.
            ++b->FOpponentIndex;
            p = SwissEntries.IndexOf(b);
            CurrentMatches.Delete(last);
        }
        // Once a choice above has changed, candidates passed over earlier may be free again, so
        // everyone below starts from their first one.
        for (int i = p + 1; i < count; ++i)
            SwissEntries[i]->FOpponentIndex = 0;
    }
    return true;
}
