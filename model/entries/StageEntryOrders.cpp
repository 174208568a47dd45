// The orders of a stage's entries: each chains the single entry and stage-entry keys and sorts with the
// lists' exchange sort, so entries that every key finds equal keep the order the exchanges leave them
// in. Plus the random order and the drawn seeding tie-breaks.
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "model/core/ModelRoutines.h"
#include "model/core/Organizations.h"
#include "model/entries/SeedTieBreakGroups.h"
#include "platform/system/Edition.h"

namespace {

// CompareSeed uses this value where CompareStageEntrySeed uses 99999. Both put unseeded entries
// last as long as real seeds stay below 999.
constexpr int UnseededSeedOrder = 999;

// A stage entry without an entry compares equal on every entry key.
template <class Key> int StageEntryKey(const TStageEntry* a, const TStageEntry* b, Key key)
{
    // Equal here does not mean last: a stage entry without an entry is left to the keys that do
    // not need one, such as the seed.
    if (!a->FEntry || !b->FEntry)
        return 0;
    return key(a->FEntry, b->FEntry);
}

// An entry key as a key of two stage entries.
template <int (*Key)(const TEntry*, const TEntry*)> int OnEntries(const TStageEntry* a, const TStageEntry* b)
{
    // The key is a template argument, so each instance is an ordinary function of two stage
    // entries that can be chained beside the seed and chip keys.
    return StageEntryKey(a, b, Key);
}

int EventSortOrderOf(const TStageEntry* se)
{
    return se->FEntry && se->FEntry->FEvent ? se->FEntry->FEvent->FSortOrder : 0;
}

int StageDisplayOrderOf(const TStageEntry* se)
{
    return se->FStage ? se->FStage->FDisplayOrder : 0;
}

// Each key is asked only while every key before it finds the two equal.
template <class... Keys> void SortByKeys(TStageEntryList& list, Keys... keys)
{
    // The comparison borrows the keys by reference, so it must not be kept beyond this call.
    list.ExchangeSort([&](const TStageEntry* a, const TStageEntry* b) { return FirstKeyDifference(a, b, keys...); });
}

// The event order, then the method's own keys.
template <class... Keys> void SortEventsThen(TStageEntryList& list, Keys... keys)
{
    SortByKeys(list, OnEntries<CompareEntryEventOrder>, keys...);
}

// The event order, the seeds (unseeded last), then the method's own entry keys.
template <class... Keys> void SortSeedsThen(TStageEntryList& list, Keys... keys)
{
    // Wraps all the entry keys into one stage-entry key, so the test for missing entries is made
    // once and the keys themselves receive valid pointers. The keys are captured by copy because
    // the wrapper is passed on by value.
    SortEventsThen(list, CompareStageEntrySeed, [keys...](const TStageEntry* a, const TStageEntry* b) {
        return a->FEntry && b->FEntry ? FirstKeyDifference(a->FEntry, b->FEntry, keys...) : 0;
    });
}

} // namespace

int TStageEntryList::CompareSeedTB(const TStageEntry* StageEntry1, const TStageEntry* StageEntry2)
{
    return CompareStageEntrySeedTB(StageEntry1, StageEntry2);
}

// Reads both items without a null test, unlike CompareStageEntrySeed, so callers have to pass
// existing ones. Seed 4 against no seed gives 4 - 999 and sorts first.
int TStageEntryList::CompareSeed(const TStageEntry* StageEntry1, const TStageEntry* StageEntry2)
{
    const auto seed = [](int value) { return value == 0 ? UnseededSeedOrder : value; };
    if (const int bySeed1 = seed(StageEntry1->FSeed1) - seed(StageEntry2->FSeed1))
        return bySeed1;
    return seed(StageEntry1->FSeed2) - seed(StageEntry2->FSeed2);
}

int TStageEntryList::CompareAcceptType(const TStageEntry* StageEntry1, const TStageEntry* StageEntry2)
{
    return StageEntryKey(StageEntry1, StageEntry2, TEntryList::CompareAcceptType);
}

int TStageEntryList::CompareAcceptPosition(const TStageEntry* StageEntry1, const TStageEntry* StageEntry2)
{
    return StageEntryKey(StageEntry1, StageEntry2, TEntryList::CompareAcceptPosition);
}

int TStageEntryList::CompareAcceptTypeVendraImport(const TStageEntry* StageEntry1, const TStageEntry* StageEntry2)
{
    return StageEntryKey(StageEntry1, StageEntry2, CompareEntryAcceptTypeVendraImport);
}

void TStageEntryList::Sort()
{
    // Stage entries without a stage count as display order 0. Those of one stage compare equal, as
    // there is no second key.
    SortByKeys(*this, [](const TStageEntry* a, const TStageEntry* b) {
        return CompareValues(StageDisplayOrderOf(a), StageDisplayOrderOf(b));
    });
}

void TStageEntryList::SortAcceptType()
{
    // Edition 5 adds the import rank as a last key, which is asked only when type and position are
    // both equal.
    if (Edition() == 5)
        SortByKeys(*this, CompareAcceptType, CompareAcceptPosition, CompareAcceptTypeVendraImport);
    else
        SortByKeys(*this, CompareAcceptType, CompareAcceptPosition);
}

void TStageEntryList::SortChip()
{
    // The seeding tie-break numbers separate equal chips, so CheckSeedTB has to run first where
    // they are to be drawn.
    SortByKeys(*this, CompareStageEntryChip, CompareStageEntrySeedTB);
}

void TStageEntryList::SortClub()
{
    SortEventsThen(*this, OnEntries<CompareEntryClub>, OnEntries<CompareEntryName>);
}

void TStageEntryList::SortCountry()
{
    SortEventsThen(*this, OnEntries<CompareEntryCountry>, OnEntries<CompareEntryRanking>, OnEntries<CompareEntryState>,
                   OnEntries<CompareEntryName>);
}

void TStageEntryList::SortCounty()
{
    SortEventsThen(*this, OnEntries<CompareEntryCounty>, OnEntries<CompareEntryRanking>, OnEntries<CompareEntryState>,
                   OnEntries<CompareEntryName>);
}

void TStageEntryList::SortDistrict()
{
    SortEventsThen(*this, OnEntries<CompareEntryDistrict>, OnEntries<CompareEntryClub>, OnEntries<CompareEntryName>);
}

void TStageEntryList::SortEntryDate()
{
    // The player ID settles entries made at the same moment, so their order does not hang on the
    // exchanges.
    SortEventsThen(*this, OnEntries<CompareEntryEntryDate>, OnEntries<CompareEntryPlayerID>);
}

void TStageEntryList::SortLevel()
{
    SortSeedsThen(*this, CompareEntryLevel);
}

void TStageEntryList::SortName()
{
    SortEventsThen(*this, OnEntries<CompareEntryName>, OnEntries<CompareEntryPlayerID>);
}

void TStageEntryList::SortNr()
{
    SortEventsThen(*this, OnEntries<CompareEntryPlayerID>);
}

void TStageEntryList::SortState()
{
    SortEventsThen(*this, OnEntries<CompareEntryState>, OnEntries<CompareEntryName>);
}

void TStageEntryList::SortRandom()
{
    // The tags are all drawn before the sort. Drawing inside the comparison would give the same
    // pair different answers during one sort. Numbers can repeat, and such entries stay as the
    // exchanges leave them.
    for (TStageEntry* se : *this)
        se->FRandomTag = RandomBetween(1, 10000);
    ExchangeSort([](const TStageEntry* a, const TStageEntry* b) { return a->FRandomTag - b->FRandomTag; });
}

void TStageEntryList::CheckSeedTB()
{
    // A stage entry without an entry has the key of no group.
    const auto keyOf = [](const TStageEntry* se) {
        return se->FEntry ? SeedTieBreakKeyOf(se->FEntry) : TSeedTieBreakKey{};
    };
    // Each group is numbered from 1 in its random order. A group is drawn once per member, so
    // three equal entries are numbered and saved three times, nine saves in all, and the last
    // round stands. Entries outside a drawn group keep the number they had.
    DrawSeedTieBreakGroups(*this, keyOf, [](const TStageEntryList& equal) {
        for (int k = 0; k < equal.Count(); ++k) {
            equal[k]->FSeedTB = k + 1;
            equal[k]->Save();
        }
    });
}

void TStageEntryList::SortSeedRanking()
{
    ExchangeSort([](const TStageEntry* a, const TStageEntry* b) {
        // Compares the event sort order alone, without the event ID that CompareEntryEventOrder
        // adds, so events with the same sort order are seeded as one. Ranking comes before rating
        // here; SortSeedRating asks them the other way round.
        if (const int byEvent = CompareValues(EventSortOrderOf(a), EventSortOrderOf(b)))
            return byEvent;
        if (const int bySeed = CompareSeed(a, b))
            return bySeed;
        if (const int byRanking = StageEntryKey(a, b, CompareEntryRanking))
            return byRanking;
        return StageEntryKey(a, b, CompareEntryRating);
    });
}

void TStageEntryList::SortSeedRating()
{
    // For this organization the level takes the place of the rating, which makes the order the
    // same as SortSeedLevel.
    if (TournamentOrganization() == 17)
        SortSeedsThen(*this, CompareEntryLevel, CompareEntryRanking);
    else
        SortSeedsThen(*this, CompareEntryRating, CompareEntryRanking);
}

void TStageEntryList::SortSeedPoints()
{
    SortSeedsThen(*this, CompareEntryPoints, CompareEntryRanking);
}

void TStageEntryList::SortSeedLevel()
{
    SortSeedsThen(*this, CompareEntryLevel, CompareEntryRanking);
}

void TStageEntryList::SortRecentForm()
{
    // Does not group by event. Ties fall to the random tag of the entry, which is not the stage
    // entry's own tag that SortRandom draws.
    SortByKeys(*this, OnEntries<CompareEntryRecentForm>, OnEntries<CompareEntryRandomTag>);
}

void TStageEntryList::SortSeedQVR()
{
    // The key already breaks equal ratings by confidence, so no ranking follows it.
    SortSeedsThen(*this, CompareEntryQVR);
}
