/*
 * Moves ownership of items into and out of a vector of unique_ptr while keeping each item's back
 * pointer and index in step with its place. Adding, deleting, extracting and moving finish with
 * Renumber from the lowest changed position, while Exchange sets just the two indexes it touched.
 * Remove and Extract rely on the item's stored index instead of searching, so a missed renumbering
 * would make them act on the wrong item.
 */
#include "platform/rtl/Collection.h"

void RaiseListIndexError(int index)
{
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

TCollectionItem* TCollection::InsertItem(int index, std::unique_ptr<TCollectionItem> item)
{
    if (index < 0 || index > Count())
        RaiseListIndexError(index);
    TCollectionItem* raw = item.get();
    // The item must not be null: its fields are written before it goes into the vector.
    raw->FCollection = this;
    FItems.insert(FItems.begin() + index, std::move(item));
    Renumber(index);
    ItemAdded(raw);
    return raw;
}

void TCollection::Delete(int index)
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    // The hook runs while the item still has its place and index, so an override can read both.
    ItemRemoving(FItems[size_t(index)].get());
    // Take it out first so the item's destructor never sees itself in the collection.
    std::unique_ptr<TCollectionItem> doomed = std::move(FItems[size_t(index)]);
    FItems.erase(FItems.begin() + index);
    doomed->FCollection = nullptr;
    doomed->FIndex = -1;
    Renumber(index);
}

std::unique_ptr<TCollectionItem> TCollection::Extract(TCollectionItem* item)
{
    const int index = IndexOfLiveItem(item);
    if (index < 0)
        return nullptr;
    ItemRemoving(item);
    std::unique_ptr<TCollectionItem> out = std::move(FItems[size_t(index)]);
    FItems.erase(FItems.begin() + index);
    out->FCollection = nullptr;
    out->FIndex = -1;
    Renumber(index);
    return out;
}

bool TCollection::Remove(TCollectionItem* item)
{
    const int index = IndexOfLiveItem(item);
    if (index < 0)
        return false;
    Delete(index);
    return true;
}

void TCollection::Clear()
{
    if (!FItems.empty())
        ItemsClearing();
    // Free from the end so indexes of the remaining items stay valid while destructors run.
    while (!FItems.empty()) {
        std::unique_ptr<TCollectionItem> doomed = std::move(FItems.back());
        FItems.pop_back();
        doomed->FCollection = nullptr;
        doomed->FIndex = -1;
    }
}

void TCollection::Move(int from, int to)
{
    if (from < 0 || from >= Count()) RaiseListIndexError(from);
    if (to < 0 || to >= Count()) RaiseListIndexError(to);
    if (from == to) return;
    std::unique_ptr<TCollectionItem> item = std::move(FItems[size_t(from)]);
    FItems.erase(FItems.begin() + from);
    // The target counts places after the removal: in A B C D, Move(0, 2) leaves B C D and inserts
    // at 2, giving B C A D.
    FItems.insert(FItems.begin() + to, std::move(item));
    Renumber(std::min(from, to));
}

void TCollection::Exchange(int a, int b)
{
    if (a < 0 || a >= Count()) RaiseListIndexError(a);
    if (b < 0 || b >= Count()) RaiseListIndexError(b);
    std::swap(FItems[size_t(a)], FItems[size_t(b)]);
    FItems[size_t(a)]->FIndex = a;
    FItems[size_t(b)]->FIndex = b;
}

void TCollection::Renumber(int from)
{
    for (int i = std::max(0, from); i < Count(); ++i)
        FItems[size_t(i)]->FIndex = i;
}
