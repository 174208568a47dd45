#pragma once
// Owning collections whose items know their collection and index, and typed non-owning pointer lists.
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <memory>
#include <vector>

class TCollection;

class TCollectionItem {
public:
    TCollectionItem() = default;
    virtual ~TCollectionItem() = default;
    TCollectionItem(const TCollectionItem&) = delete;
    TCollectionItem& operator=(const TCollectionItem&) = delete;

    TCollection* Collection() const { return FCollection; }
    // Place in the owning collection, -1 when the item belongs to none.
    int Index() const { return FIndex; }

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
    int FIndex = -1;
};

[[noreturn]] void RaiseListIndexError(int index);

class TCollection {
public:
    TCollection() = default;
    virtual ~TCollection() { Clear(); }
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    int Count() const { return int(FItems.size()); }
    TCollectionItem* GetItem(int index) const
    {
        if (index < 0 || index >= Count())
            RaiseListIndexError(index);
        return FItems[size_t(index)].get();
    }
    // Takes ownership and appends.
    TCollectionItem* AddItem(std::unique_ptr<TCollectionItem> item) { return InsertItem(Count(), std::move(item)); }
    TCollectionItem* InsertItem(int index, std::unique_ptr<TCollectionItem> item);
    // Frees the item at the index.
    void Delete(int index);
    // Takes the item out without freeing it; the caller now owns it.
    std::unique_ptr<TCollectionItem> Extract(TCollectionItem* item);
    // Frees the item when it belongs to this collection; returns whether it did.
    bool Remove(TCollectionItem* item);
    void Clear();
    // Compares addresses only: callers ask about pointers they noted earlier, and the item may have been
    // freed since (a transaction that deleted it), so it is never read.
    int IndexOf(const TCollectionItem* item) const
    {
        for (size_t i = 0; i < FItems.size(); ++i)
            if (FItems[i].get() == item)
                return int(i);
        return -1;
    }
    void Move(int from, int to);
    void Exchange(int a, int b);

protected:
    std::vector<std::unique_ptr<TCollectionItem>> FItems;

    // Told when an item has joined the collection and when one is about to leave it (taken out or freed) or
    // all are about to be cleared, so that a collection can keep an index of its items in step. The
    // destructor's clear tells no derived collection: it is gone by then.
    virtual void ItemAdded(TCollectionItem*) {}
    virtual void ItemRemoving(TCollectionItem*) {}
    virtual void ItemsClearing() {}

private:
    // For an item the caller holds alive (the one taken out or freed now): its own index, found at once.
    int IndexOfLiveItem(const TCollectionItem* item) const
    {
        return item && item->FCollection == this ? item->FIndex : -1;
    }
    void Renumber(int from);
};

// A collection of one item type. T must derive from TCollectionItem; Base is TCollection or a class
// derived from it that adds what a family of collections shares (an owner, say).
template <class T, class Base = TCollection>
class TOwnedCollection : public Base {
public:
    using Base::Base;
    T* GetItem(int index) const { return static_cast<T*>(Base::GetItem(index)); }
    T* operator[](int index) const { return GetItem(index); }
    T* Add(std::unique_ptr<T> item) { return static_cast<T*>(this->AddItem(std::move(item))); }
    template <class... Args>
    T* Emplace(Args&&... args)
    {
        return Add(std::make_unique<T>(std::forward<Args>(args)...));
    }

    struct iterator {
        typename std::vector<std::unique_ptr<TCollectionItem>>::const_iterator it;
        T* operator*() const { return static_cast<T*>(it->get()); }
        iterator& operator++()
        {
            ++it;
            return *this;
        }
        bool operator!=(const iterator& o) const { return it != o.it; }
        bool operator==(const iterator& o) const { return it == o.it; }
    };
    iterator begin() const { return {this->FItems.begin()}; }
    iterator end() const { return {this->FItems.end()}; }
};

// A typed list of pointers it does not own. An index outside the list is the list's index error.
template <class T>
class TTypedList {
public:
    int Count() const { return int(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    T* Get(int index) const
    {
        if (index < 0 || index >= Count())
            RaiseListIndexError(index);
        return FItems[size_t(index)];
    }
    T* operator[](int index) const { return Get(index); }
    void Put(int index, T* item)
    {
        if (index < 0 || index >= Count())
            RaiseListIndexError(index);
        FItems[size_t(index)] = item;
    }
    int Add(T* item)
    {
        FItems.push_back(item);
        return Count() - 1;
    }
    void Insert(int index, T* item)
    {
        if (index < 0 || index > Count())
            RaiseListIndexError(index);
        FItems.insert(FItems.begin() + index, item);
    }
    int IndexOf(const T* item) const
    {
        for (size_t i = 0; i < FItems.size(); ++i)
            if (FItems[i] == item)
                return int(i);
        return -1;
    }
    bool Contains(const T* item) const { return IndexOf(item) >= 0; }
    // Removes the first occurrence; returns its former index or -1.
    int Remove(const T* item)
    {
        const int i = IndexOf(item);
        if (i >= 0)
            FItems.erase(FItems.begin() + i);
        return i;
    }
    void Delete(int index)
    {
        if (index < 0 || index >= Count())
            RaiseListIndexError(index);
        FItems.erase(FItems.begin() + index);
    }
    void Clear() { FItems.clear(); }
    void Exchange(int a, int b)
    {
        if (a < 0 || a >= Count()) RaiseListIndexError(a);
        if (b < 0 || b >= Count()) RaiseListIndexError(b);
        std::swap(FItems[size_t(a)], FItems[size_t(b)]);
    }
    void Move(int from, int to)
    {
        if (from == to) return;
        T* item = Get(from);
        FItems.erase(FItems.begin() + from);
        Insert(to, item);
    }
    T* First() const { return Get(0); }
    T* Last() const { return Get(Count() - 1); }

    // The exchange sort the system's lists use: for each i and each later j, swap when
    // Compare(item i, item j) > 0. Its order of equal items is part of the behaviour.
    template <class Compare>
    void ExchangeSort(Compare compare)
    {
        for (int i = 0; i + 1 < Count(); ++i)
            for (int j = i + 1; j < Count(); ++j)
                if (compare(FItems[size_t(i)], FItems[size_t(j)]) > 0)
                    std::swap(FItems[size_t(i)], FItems[size_t(j)]);
    }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }
    const std::vector<T*>& Items() const { return FItems; }

protected:
    std::vector<T*> FItems;
};
