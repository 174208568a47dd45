/*
 * Orders an event's entries for acceptance, shares them out over four lists and writes the result
 * back. The usual path is CollectAcceptEntries, SortAccept, MakeAcceptLists and then
 * AssignAcceptance; ClearAcceptance resets the result. MakeAcceptLists relies on its input already
 * being sorted. CompareAccept holds the rules for each order, and the two writing functions share
 * one transaction wrapper.
 */
#include "draws/AutoAccept.h"

#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "platform/system/Services.h"

#include <set>

namespace {

// Runs the body's saves in one transaction. The list type is set after the body but before Commit,
// which depends on it.
template <class Body> void InAcceptanceTransaction(Body body)
{
    TTransactionGuard transaction(::Tournament);
    body();
    if (::Tournament)
        // Only the acceptance columns of the entry rows are written at commit.
        transaction->EntryListType = eltAcceptance;
    transaction.Commit();
}

} // namespace

// Each case tries its criteria in turn, and the first non-zero result decides.
int CompareAccept(const TAcceptSettings& s, const TEntry* a, const TEntry* b)
{
    // An empty list, needed only to call the comparisons that are TEntryList members.
    TEntryList context;
    const bool lta = s.Organization == KOrganizationLTA;
    // A criterion put ahead of the chosen order, for the LTA only: own age group in singles,
    // accept method in doubles. It gives 0 when it doesn't apply, so the next criterion decides.
    const auto priority = [&]() {
        if (!lta)
            return 0;
        if (!s.Doubles && s.OwnAgeGroup)
            return context.CompareOwnAgeGroup(a, b);
        if (s.Doubles && s.AcceptMethod)
            return context.CompareAcceptMethod(a, b);
        return 0;
    };
    int r = 0;
    switch (s.Order) {
    case acceptRanking:
    case acceptRatingRanking:
        if ((r = priority()) || (r = CompareEntryRanking(a, b)))
            return r;
        if (!lta && (r = CompareEntryRating(a, b)))
            return r;
        return context.CompareRandom(a, b);
    case acceptRecentForm:
        if ((r = context.CompareRecentForm(a, b)))
            return r;
        return context.CompareRandom(a, b);
    case acceptPoints:
        if ((r = priority()) || (r = CompareEntryPoints(a, b)) || (r = CompareEntryRanking(a, b)))
            return r;
        return context.CompareRandom(a, b);
    case acceptRating:
        if ((r = lta ? CompareEntryLevel(a, b) : CompareEntryRating(a, b)))
            return r;
        return context.CompareRandom(a, b);
    // This order, acceptQVR and acceptUTR have no random tie-break, so equal entries compare as 0
    // and their place depends on SortAccept.
    case acceptEntryDateTime:
        if ((r = priority()))
            return r;
        return CompareEntryEntryDate(a, b);
    case acceptQVR:
        if ((r = priority()))
            return r;
        return CompareEntryQVR(a, b);
    case acceptQVRRanking:
        if ((r = priority()) || (r = lta ? CompareEntryQVR(a, b) : CompareEntryRating(a, b)) ||
            (r = CompareEntryRanking(a, b)))
            return r;
        return context.CompareRandom(a, b);
    case acceptUTR:
        if ((r = priority()) || (r = CompareEntryUTRStatus(a, b)))
            return r;
        return CompareEntryUTR(a, b);
    }
    return 0;
}

// Swaps only on a strictly negative result, yet isn't stable: with keys 2a, 2b, 1 the 1 changes
// places with 2a, giving 1, 2b, 2a. A library sort could order ties differently.
void SortAccept(std::vector<TEntry*>& entries, const TAcceptSettings& settings)
{
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t j = i + 1; j < entries.size(); ++j)
            if (CompareAccept(settings, entries[j], entries[i]) < 0)
                std::swap(entries[i], entries[j]);
}

std::vector<TEntry*> CollectAcceptEntries(const TEvent* event)
{
    std::vector<TEntry*> entries;
    if (!event)
        return entries;
    // An entry can stand in several stages; the set keeps its first occurrence only.
    std::set<const TEntry*> taken;
    for (const TStage* stage : *event->FStages) {
        if (stage->FStageType == stExclude || stage->FStageType == stLuckyLosers)
            continue;
        for (const TStageEntry* stageEntry : *stage->FStageEntryList) {
            TEntry* entry = stageEntry->FEntry;
            if (!entry || taken.count(entry) || (event->IsDoubles() && !entry->FPlayer2))
                continue;
            taken.insert(entry);
            // The tag is written into the entry itself, so collecting again changes the entries
            // even though the event is const.
            entry->FRandomTag = Random(10000) + 1;
            entries.push_back(entry);
        }
    }
    return entries;
}

bool IsWildCard(const TEntry* entry, int stageType)
{
    // An entry without a place in such a stage is no wild card.
    const TStageEntry* stageEntry = entry->FStageEntries->FindStageType(stageType);
    return stageEntry && stageEntry->FStatus == escWildCard;
}

// Wild cards enter a list before its size is checked, so they take places from the others and can
// even exceed the size. With sizes 4, 2 and 0 and entries A to G, where F is a main draw wild
// card, Main gets F, A, B, C, Qual gets D, E and G becomes an alternate.
TAcceptLists MakeAcceptLists(const std::vector<TEntry*>& ordered, int mainSize, int qualSize, int preQualSize,
                             const TAcceptSettings& settings)
{
    TAcceptLists lists;
    std::set<const TEntry*> placed;
    // The test receives the growing list, so the size limit takes effect in the middle of a pass.
    const auto pass = [&](std::vector<TEntry*>& list, auto takes) {
        for (TEntry* entry : ordered)
            if (!placed.count(entry) && takes(entry, list)) {
                list.push_back(entry);
                placed.insert(entry);
            }
    };
    pass(lists.Main, [](const TEntry* e, const auto&) { return IsWildCard(e, stMainDraw); });
    pass(lists.Main, [&](const TEntry*, const auto& list) { return int(list.size()) < mainSize; });
    // A qualifying wild card that ranked high enough is already in Main and is skipped here.
    pass(lists.Qual, [](const TEntry* e, const auto&) { return IsWildCard(e, stQualifying); });
    pass(lists.Qual, [&](const TEntry*, const auto& list) { return int(list.size()) < qualSize; });
    pass(lists.PreQual, [](const TEntry* e, const auto&) { return IsWildCard(e, stPreQualifying); });
    pass(lists.PreQual, [&](const TEntry*, const auto& list) { return int(list.size()) < preQualSize; });
    pass(lists.Alternates, [](const TEntry*, const auto&) { return true; });
    // Sorting moves the wild cards from the front to their place in the order.
    for (std::vector<TEntry*>* list : {&lists.Main, &lists.Qual, &lists.PreQual, &lists.Alternates})
        SortAccept(*list, settings);
    return lists;
}

void AssignAcceptance(const TAcceptLists& lists)
{
    InAcceptanceTransaction([&] {
        const std::pair<const std::vector<TEntry*>*, std::pair<int, int>> parts[] = {
            {&lists.Main, {acMain, stMainDraw}},
            {&lists.Qual, {acQual, stQualifying}},
            {&lists.PreQual, {acPreQual, stPreQualifying}},
            {&lists.Alternates, {acAlternate, stAlternates}},
        };
        for (const auto& [list, codes] : parts) {
            // Positions restart at 1 in each list.
            int position = 0;
            for (TEntry* entry : *list) {
                entry->FAcceptType = codes.first;
                entry->FAcceptPosition = ++position;
                entry->SetToStageType(codes.second);
                entry->Save();
            }
        }
    });
}

// Takes plain entries rather than lists, so it also resets entries that were never accepted.
void ClearAcceptance(const std::vector<TEntry*>& entries)
{
    InAcceptanceTransaction([&] {
        for (TEntry* entry : entries) {
            entry->FAcceptType = acNone;
            entry->FAcceptPosition = 0;
            entry->SetToStageType(stMainDraw);
            entry->Save();
        }
    });
}
