/*
 * Moves entries into and out of their event's Exclude stage, counts both sides and puts candidates
 * for exclusion in order. Sorting a list of entries first turns it into candidates carrying their
 * keys, orders those by CompareExcludeCandidates, and then writes the entries back in the new
 * order. Nothing is kept between calls.
 */
#include "draws/EntryExclude.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <numeric>

bool IsExcluded(const TEntry* entry)
{
    return entry && entry->FStageEntries->FindStageType(stExclude);
}

void ToggleExclusion(const std::vector<TEntry*>& entries)
{
    for (TEntry* entry : entries) {
        // Null pointers are passed over too, so the list may have gaps.
        if (!entry || entry->FMatches->Count() > 0)
            continue;
        // The side is read entry by entry, so a mixed selection swaps its two parts instead of
        // ending up on one side.
        entry->SetToStageType(IsExcluded(entry) ? stMainDraw : stExclude);
    }
}

TExcludeCounts CountExclusion(const TEvent* event)
{
    TExcludeCounts counts;
    if (!event)
        return counts;
    for (const TStage* stage : *event->FStages) {
        if (stage->FStageType == stMainDraw || stage->FStageType == stQualifying)
            counts.Entries += stage->FStageEntryList->Count();
        else if (stage->FStageType == stExclude)
            counts.Excluded += stage->FStageEntryList->Count();
    }
    return counts;
}

std::vector<TExcludeCandidate> ExcludeCandidates(const std::vector<TEntry*>& entries)
{
    std::vector<TExcludeCandidate> candidates;
    candidates.reserve(entries.size());
    for (TEntry* entry : entries) {
        TExcludeCandidate c;
        c.Entry = entry;
        if (entry) {
            c.NotAvailable = entry->NotAvailablePercentage(0);
            // An event that both players of a pair have entered counts once for each of them. A
            // missing player adds nothing, and a null entry keeps the default keys but still gets
            // its candidate.
            c.NumEvents = (entry->FPlayer1 ? entry->FPlayer1->FEntries->Count() : 0) +
                          (entry->FPlayer2 ? entry->FPlayer2->FEntries->Count() : 0);
            if (entry->FPlayer1)
                c.Name = RemoveAccents(entry->FPlayer1->LFName());
        }
        candidates.push_back(std::move(c));
    }
    return candidates;
}

int CompareExcludeCandidates(const TExcludeCandidate& a, const TExcludeCandidate& b, TExcludeOrder order)
{
    // Worse first: the higher percentage, the more events.
    const int available = CompareValues(b.NotAvailable, a.NotAvailable);
    const int events = CompareValues(b.NumEvents, a.NumEvents);
    const int r = order == eoAvailability ? (available ? available : events) : (events ? events : available);
    return r ? r : CompareText(a.Name, b.Name);
}

void SortExcludeCandidates(std::vector<TExcludeCandidate>& candidates, TExcludeOrder order)
{
    const size_t n = candidates.size();
    // Each candidate's place among the distinct keys, so that the exchange below compares whole numbers.
    std::vector<size_t> byKey(n);
    std::iota(byKey.begin(), byKey.end(), size_t(0));
    std::sort(byKey.begin(), byKey.end(),
              [&](size_t a, size_t b) { return CompareExcludeCandidates(candidates[a], candidates[b], order) < 0; });
    std::vector<int> rank(n);
    // Equal keys share the place of their first member: sorted keys A, B, B, C get the places 0,
    // 1, 1, 3. The order std::sort gives to ties therefore does not reach the result.
    for (size_t k = 0, place = 0; k < n; ++k) {
        if (k > 0 && CompareExcludeCandidates(candidates[byKey[k - 1]], candidates[byKey[k]], order) < 0)
            place = k;
        rank[byKey[k]] = int(place);
    }
    // Candidates with equal keys (the same player in several events of "All events") have always come out
    // of this exchange in the order it leaves them; the list keeps that order.
    std::vector<size_t> placed(n);
    // This exchange is not stable: ranks 1, 1, 0 swap the first with the last and leave placed as
    // 2, 1, 0, so the two equal candidates come out reversed. A stable sort here would change the
    // order of ties.
    std::iota(placed.begin(), placed.end(), size_t(0));
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (rank[j] < rank[i]) {
                std::swap(rank[i], rank[j]);
                std::swap(placed[i], placed[j]);
            }
    std::vector<TExcludeCandidate> sorted;
    sorted.reserve(n);
    for (size_t i : placed)
        sorted.push_back(std::move(candidates[i]));
    candidates = std::move(sorted);
}

void SortExcludeCandidates(std::vector<TEntry*>& entries, TExcludeOrder order)
{
    // Null entries get a candidate as well, so both lists have the same length and one index
    // serves both.
    std::vector<TExcludeCandidate> candidates = ExcludeCandidates(entries);
    SortExcludeCandidates(candidates, order);
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i] = candidates[i].Entry;
}
