#pragma once
// The drawn seeding tie-break, shared by the entry and stage-entry lists: both group their items the same
// way and differ only in where the drawn numbers go.
#include "model/entries/Entries.h"

// For every item of a ranked group (TSeedTieBreakKey::IsDrawn) that shares its key with another item: the
// item and the others of its key (in list order) sorted at random and handed to `number`. A group is drawn
// again for each of its members, so the last draw stands.
template <class List, class KeyOf, class Number>
void DrawSeedTieBreakGroups(const List& list, KeyOf keyOf, Number number)
{
    for (auto* item : list) {
        const TSeedTieBreakKey key = keyOf(item);
        if (!key.IsDrawn())
            continue;
        List equal;
        equal.Add(item);
        for (auto* other : list)
            if (other != item && keyOf(other) == key)
                equal.Add(other);
        if (equal.Count() < 2)
            continue;
        equal.SortRandom();
        number(equal);
    }
}
