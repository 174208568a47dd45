// The entry list's counts, finders and the orders that need nothing but the list: random, event
// order and the column layout of printed lists; the national order numbers and the drawn seeding
// tie-breaks.
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "model/entries/SeedTieBreakGroups.h"
#include "platform/rtl/SysUtils.h"

#include <climits>
#include <utility>
#include <vector>

namespace {

// Searches run from the front of the list and stop at the first match, so their result depends on
// the current order. Orders are made in place by ExchangeSort with a comparison of two entries,
// except SortStacked, which rebuilds the list and may leave null entries in it. The random orders
// first write a tag into the entries and then compare those tags. CalculateNationalOrder sorts by
// country before it numbers, and CheckSeedTB stores its result in the stage entries of the list's
// stage.
bool IsDoublesEntry(const TEntry* entry)
{
    return entry->FEvent && entry->FEvent->IsDoubles();
}

// The place of the entry's event among the tournament's events; an entry not yet given an event
// stands after all others.
int EntryEventIndex(const TEntry* entry)
{
    return entry->FEvent ? entry->FEvent->Index() : INT_MAX;
}

QString EntryMemberID(const TPlayer* player)
{
    return player ? player->FMemberID : QString();
}

QString NationalOrderCountryCode(const TPlayer* player)
{
    return player && player->FCountry ? player->FCountry->FCode : QString();
}

} // namespace

// The key by which CheckSeedTB has entries grouped. A pair uses its combined values; a singles
// entry uses its own group and its first player's ranks, both 0 when there is no player.
TSeedTieBreakKey SeedTieBreakKeyOf(const TEntry* e)
{
    if (IsDoublesEntry(e))
        return {e->CombinedJuniorRankingGroup(), e->CombinedSeedRankingJunior(), e->CombinedSeedRankingPro()};
    const TPlayer* p = e->FPlayer1;
    return {e->RankingGroup(), p ? p->FSeedRankingJunior : 0, p ? p->FSeedRankingPro : 0};
}

// An entry without an event counts as singles, so this and NumDoubles together count each non-null
// entry once.
int TEntryList::NumSingles() const
{
    int count = 0;
    for (const TEntry* e : *this)
        if (e && !IsDoublesEntry(e))
            ++count;
    return count;
}

int TEntryList::NumDoubles() const
{
    int count = 0;
    for (const TEntry* e : *this)
        if (e && IsDoublesEntry(e))
            ++count;
    return count;
}

QString TEntryList::EventNames() const
{
    QString names;
    for (const TEntry* e : *this)
        if (e)
            names += (e->FEvent ? e->FEvent->FullName() : QString()) + QLatin1Char(' ');
    return Trim(names);
}

TEntry* TEntryList::FindPlayer(const TPlayer* player) const
{
    // Without this guard a null player would match the first entry with an empty player place.
    if (!player)
        return nullptr;
    for (TEntry* e : *this)
        if (e && (e->FPlayer1 == player || e->FPlayer2 == player))
            return e;
    return nullptr;
}

TEntry* TEntryList::FindPlayer(const TPlayer* Player1, const TPlayer* Player2) const
{
    if (!Player1 && !Player2)
        return nullptr;
    // The two players match in either order. If one is null, the entry found holds just the other
    // player.
    for (TEntry* e : *this)
        if (e &&
            ((e->FPlayer1 == Player1 && e->FPlayer2 == Player2) || (e->FPlayer1 == Player2 && e->FPlayer2 == Player1)))
            return e;
    return nullptr;
}

TEntry* TEntryList::FindEntry(const TEntry* entry) const
{
    return entry && Contains(entry) ? const_cast<TEntry*>(entry) : nullptr;
}

TEntry* TEntryList::FindEvent(const TEvent* event) const
{
    if (!event)
        return nullptr;
    for (TEntry* e : *this)
        if (e && e->FEvent == event)
            return e;
    return nullptr;
}

// Two IDs find only doubles, in either order, and ID1 alone finds only singles. An empty ID never
// matches, so players without a member ID are not mistaken for each other.
TEntry* TEntryList::FindMemberID(const QString& ID1, const QString& ID2) const
{
    for (TEntry* e : *this) {
        if (!e || !e->FEvent || !e->FPlayer1)
            continue;
        const QString first = EntryMemberID(e->FPlayer1);
        if (e->FEvent->IsDoubles()) {
            if (ID1.isEmpty() || ID2.isEmpty() || !e->FPlayer2)
                continue;
            const QString second = EntryMemberID(e->FPlayer2);
            if ((first == ID1 && second == ID2) || (first == ID2 && second == ID1))
                return e;
        } else if (!ID1.isEmpty() && ID2.isEmpty() && first == ID1) {
            return e;
        }
    }
    return nullptr;
}

void TEntryList::SortStacked(int NumPerPage)
{
    // Without a column to fill there is no layout: the list stays as it is.
    if (NumPerPage < 1)
        return;
    const int count = Count();
    // Rounds up so that a part-filled column still gets its rows. Seven entries with NumPerPage 3
    // give 3 rows, read as 0 3 6, 1 4 null, 2 5 null: each column runs on downwards, and nulls
    // hold the gaps.
    const int rows = (count + NumPerPage - 1) / NumPerPage;
    std::vector<TEntry*> stacked;
    stacked.reserve(size_t(rows) * size_t(NumPerPage));
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s < NumPerPage; ++s) {
            const int former = r + rows * s;
            stacked.push_back(former < count ? Get(former) : nullptr);
        }
    Clear();
    for (TEntry* e : stacked)
        Add(e);
}

void TEntryList::SortRandom()
{
    // The tags are drawn before sorting, because a comparison that drew anew would contradict
    // itself during the sort.
    for (TEntry* e : *this)
        if (e)
            e->FRandomTag = RandomBetween(1, 10000);
    ExchangeSort([](const TEntry* a, const TEntry* b) { return a->FRandomTag - b->FRandomTag; });
}

void TEntryList::SortWeightRandom()
{
    for (TEntry* e : *this)
        if (e)
            e->FRandomTag = RandomBetween(1, 10000);
    ExchangeSort([this](const TEntry* a, const TEntry* b) {
        const int result = CompareWeight(a, b);
        return result != 0 ? result : a->FRandomTag - b->FRandomTag;
    });
}

void TEntryList::CalculateNationalOrder()
{
    // The numbering compares an entry only with the one before it, so equal countries must already
    // stand together. Within a country the better ranking comes first and gets the lower number.
    SortCountry();
    QString group = QStringLiteral("!!");
    int counter = 0;
    for (TEntry* e : *this) {
        QString first = NationalOrderCountryCode(e->FPlayer1);
        QString second = NationalOrderCountryCode(e->FPlayer2);
        // Puts the two codes in a fixed order, so NED with BEL and BEL with NED both become
        // BELNED. For singles the empty code moves to the front and the pair is just the player's
        // code.
        if (CompareStr(second, first) < 0)
            std::swap(first, second);
        const QString pair = first + second;
        if (!SameText(pair, group)) {
            counter = 1;
            group = pair;
        } else {
            ++counter;
        }
        e->FNationalOrder = counter;
    }
}

void TEntryList::CheckSeedTB()
{
    // Only ranked groups are drawn; an entry alone in its group keeps its tie-break.
    DrawSeedTieBreakGroups(*this, SeedTieBreakKeyOf, [this](const TEntryList& equal) {
        if (!FStage)
            return;
        for (int k = 0; k < equal.Count(); ++k)
            if (TStageEntry* se = equal[k]->FStageEntries->FindStage(FStage)) {
                // The number is the entry's place in the group, from 1. An entry without a row in
                // this stage is passed over but still uses up its number.
                se->FSeedTB = k + 1;
                se->Save();
            }
    });
}

void TEntryList::SortEventOrder()
{
    ExchangeSort([this](const TEntry* a, const TEntry* b) { return CompareEventIndex(a, b); });
}

int TEntryList::CompareEventIndex(const TEntry* Entry1, const TEntry* Entry2) const
{
    return CompareValues(EntryEventIndex(Entry1), EntryEventIndex(Entry2));
}
