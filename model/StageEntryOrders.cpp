// The seeding orders of a stage's entries: each chains the single entry and stage-entry keys and sorts
// with the lists' exchange sort, so entries that every key finds equal keep the order the exchanges
// leave them in.
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "model/Organizations.h"

namespace {

constexpr int UnseededSeedOrder = 999;

// A stage entry without an entry compares equal on every entry key.
template <class Key>
int StageEntryKey(const TStageEntry* a, const TStageEntry* b, Key key)
{
    if (!a->FEntry || !b->FEntry)
        return 0;
    return key(a->FEntry, b->FEntry);
}

int EventSortOrderOf(const TStageEntry* se)
{
    return se->FEntry && se->FEntry->FEvent ? se->FEntry->FEvent->FSortOrder : 0;
}

// The event order, the seeds (unseeded last), then the method's own keys.
template <class... Keys>
void SortSeedsThen(TStageEntryList& list, Keys... keys)
{
    list.ExchangeSort([&](const TStageEntry* a, const TStageEntry* b) {
        if (const int byEvent = StageEntryKey(a, b, CompareEntryEventOrder))
            return byEvent;
        if (const int bySeed = CompareStageEntrySeed(a, b))
            return bySeed;
        int result = 0;
        ((result = result ? result : StageEntryKey(a, b, keys)), ...);
        return result;
    });
}

} // namespace

int TStageEntryList::CompareSeed(const TStageEntry* StageEntry1, const TStageEntry* StageEntry2)
{
    const auto seed = [](int value) { return value == 0 ? UnseededSeedOrder : value; };
    if (const int bySeed1 = seed(StageEntry1->FSeed1) - seed(StageEntry2->FSeed1))
        return bySeed1;
    return seed(StageEntry1->FSeed2) - seed(StageEntry2->FSeed2);
}

void TStageEntryList::SortSeedRanking()
{
    ExchangeSort([](const TStageEntry* a, const TStageEntry* b) {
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
    ExchangeSort([](const TStageEntry* a, const TStageEntry* b) {
        if (const int byForm = StageEntryKey(a, b, CompareEntryRecentForm))
            return byForm;
        return StageEntryKey(a, b, CompareEntryRandomTag);
    });
}

void TStageEntryList::SortSeedQVR()
{
    SortSeedsThen(*this, CompareEntryQVR);
}
