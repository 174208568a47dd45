#include "draws/EntryExclude.h"

#include "model/OrvaneTournament.h"

bool IsExcluded(const TEntry* entry)
{
    return entry && entry->FStageEntries->FindStageType(stExclude);
}

void ToggleExclusion(const std::vector<TEntry*>& entries)
{
    for (TEntry* entry : entries) {
        if (!entry || entry->FMatches->Count() > 0)
            continue;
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

void SortExcludeCandidates(std::vector<TEntry*>& entries, TExcludeOrder order)
{
    TEntryList context;
    const auto compare = [&](const TEntry* a, const TEntry* b) {
        const int available = -context.CompareNotAvailable(a, b);
        const int events = -context.CompareNumEvents(a, b);
        int r = order == eoAvailability ? (available ? available : events) : (events ? events : available);
        return r ? r : CompareEntryName(a, b);
    };
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t j = i + 1; j < entries.size(); ++j)
            if (compare(entries[j], entries[i]) < 0)
                std::swap(entries[i], entries[j]);
}
