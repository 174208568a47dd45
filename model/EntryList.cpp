// The entry list's counts, finders and the orders that need nothing but the list: random, event
// order and the column layout of printed lists.
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "platform/rtl/SysUtils.h"

#include <climits>
#include <vector>

namespace {

bool IsDoublesEntry(const TEntry* entry)
{
    // An entry without an event is not doubles, so NumSingles counts it, and the two counts
    // together take in each non-null entry once.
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

} // namespace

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
    // An entry without an event still adds its blank. Trim removes blanks at the ends only, so
    // such an entry between two others leaves two blanks in a row.
    for (const TEntry* e : *this)
        if (e)
            names += (e->FEvent ? e->FEvent->FullName() : QString()) + QLatin1Char(' ');
    return Trim(names);
}

TEntry* TEntryList::FindPlayer(const TPlayer* player) const
{
    if (!player)
        return nullptr;
    for (TEntry* e : *this)
        if (e && (e->FPlayer1 == player || e->FPlayer2 == player))
            return e;
    return nullptr;
}

// The pair matches in either order. One null player is a real condition here: it finds an entry
// whose other place is empty, whereas the overload for one player accepts any partner. Two nulls
// are refused, since they would match an entry without players.
TEntry* TEntryList::FindPlayer(const TPlayer* Player1, const TPlayer* Player2) const
{
    if (!Player1 && !Player2)
        return nullptr;
    for (TEntry* e : *this)
        if (e &&
            ((e->FPlayer1 == Player1 && e->FPlayer2 == Player2) || (e->FPlayer1 == Player2 && e->FPlayer2 == Player1)))
            return e;
    return nullptr;
}

TEntry* TEntryList::FindEntry(const TEntry* entry) const
{
    // The cast only gives back write access to an entry this list has been found to hold.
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

TEntry* TEntryList::FindMemberID(const QString& ID1, const QString& ID2) const
{
    for (TEntry* e : *this) {
        if (!e || !e->FEvent || !e->FPlayer1)
            continue;
        const QString first = EntryMemberID(e->FPlayer1);
        if (e->FEvent->IsDoubles()) {
            // A doubles entry needs both IDs and both players, while a singles entry below needs
            // ID1 with ID2 empty. The ID count thus decides which kind can be found.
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
    const int rows = (count + NumPerPage - 1) / NumPerPage;
    std::vector<TEntry*> stacked;
    stacked.reserve(size_t(rows) * size_t(NumPerPage));
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s < NumPerPage; ++s) {
            // Entries run down the columns, though the list is read row by row. Seven entries with
            // NumPerPage 3 make 3 rows: 0 3 6, then 1 4 and a null, then 2 5 and a null. The nulls
            // keep the columns aligned, so loops over the list must expect them.
            const int former = r + rows * s;
            stacked.push_back(former < count ? Get(former) : nullptr);
        }
    // The new order is gathered completely before this, because Get reads from the list that is
    // emptied here.
    Clear();
    for (TEntry* e : stacked)
        Add(e);
}

void TEntryList::SortRandom()
{
    // Tags are drawn once before sorting, so that an entry keeps the same value through all
    // comparisons. Two entries may draw the same tag and then tie.
    for (TEntry* e : *this)
        if (e)
            e->FRandomTag = RandomBetween(1, 10000);
    ExchangeSort([](const TEntry* a, const TEntry* b) { return a->FRandomTag - b->FRandomTag; });
}

void TEntryList::SortEventOrder()
{
    ExchangeSort([this](const TEntry* a, const TEntry* b) { return CompareEventIndex(a, b); });
}

int TEntryList::CompareEventIndex(const TEntry* Entry1, const TEntry* Entry2) const
{
    // The indexes are not subtracted: INT_MAX stands for a missing event, and INT_MAX minus a
    // negative index would overflow.
    return CompareValues(EntryEventIndex(Entry1), EntryEventIndex(Entry2));
}
