/*
 * Wraps a vector of ints behind signed, range-checked indexes; searching and removing go by value
 * and take the first match, so later duplicates stay in the list.
 */
#include "controls/IntList.h"

#include "platform/rtl/Collection.h"

int TIntegerList::GetInteger(int index) const
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    return FItems[size_t(index)];
}

void TIntegerList::SetInteger(int index, int value)
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    FItems[size_t(index)] = value;
}

int TIntegerList::Add(int value)
{
    FItems.push_back(value);
    // The size has already grown, so the first value added returns 0.
    return Count() - 1;
}

int TIntegerList::IndexOf(int value) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[size_t(i)] == value)
            return i;
    return -1;
}

void TIntegerList::Insert(int index, int value)
{
    if (index < 0 || index > Count())
        RaiseListIndexError(index);
    FItems.insert(FItems.begin() + index, value);
}

int TIntegerList::Remove(int value)
{
    const int index = IndexOf(value);
    // The -1 of a failed search must not reach erase.
    if (index >= 0)
        FItems.erase(FItems.begin() + index);
    return index;
}
