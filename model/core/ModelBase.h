#pragma once
// The pattern every record kind of the model follows: an item class that knows its collection, an
// owning collection that knows its tournament, and typed lists that only point. Plus the small
// helpers that Save, Delete and the reference setters of every kind share.
#include "model/core/ModelTypes.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/Currency.h"

#include <QList>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <type_traits>

// The one program-wide tournament. The tournament registers itself here when it is created (the
// first one wins) and unregisters when it is destroyed. Records that are no collection items use it.
extern TTournament* Tournament;

// An owning collection of model records; it keeps the tournament that owns it.
class TModelCollectionBase : public TCollection {
public:
    explicit TModelCollectionBase(TTournament* tournament) : FTournament(tournament) {}
    TTournament* GetOwner() const { return FTournament; }

    TTournament* FTournament;
};

// The first record with the ID in a collection or list of records; none for ID 0 or when absent.
template <class Records>
inline auto ItemWithID(const Records& records, int id) -> std::remove_cvref_t<decltype(*records.begin())>
{
    if (id != 0)
        for (auto* item : records)
            if (item->FID == id)
                return item;
    return nullptr;
}

// The first record whose text field equals the text as given (blanks kept), ignoring the case of A-Z.
template <class Records, class Item>
inline auto FirstWithText(const Records& records, const QString& text, QString Item::*field)
    -> std::remove_cvref_t<decltype(*records.begin())>
{
    for (auto* item : records)
        if (SameText(item->*field, text))
            return item;
    return nullptr;
}

// The same, but none for a text that is empty or only blanks, so that a record with an empty field is never
// found.
template <class Records, class Item>
inline auto ItemWithText(const Records& records, const QString& text, QString Item::*field)
    -> std::remove_cvref_t<decltype(*records.begin())>
{
    return Trim(text).isEmpty() ? nullptr : FirstWithText(records, text, field);
}

template <class T>
class TModelCollection : public TOwnedCollection<T, TModelCollectionBase> {
public:
    using TOwnedCollection<T, TModelCollectionBase>::TOwnedCollection;
    using TOwnedCollection<T, TModelCollectionBase>::Add;

    // A new item of the item class, appended.
    T* Add() { return this->Emplace(this); }
    // Linear search; none for ID 0 or when absent.
    T* ItemByID(int id) const { return ItemWithID(*this, id); }
    // The first item marked default, else the first; none in an empty collection. For readers that must
    // not change the file (an export), where DefaultOrNewItem would save a new item.
    T* DefaultItem() const
    {
        for (T* item : *this)
            if (item->FIsDefault)
                return item;
        return this->Count() > 0 ? this->GetItem(0) : nullptr;
    }
    // The first item marked default, else the first, else a new item marked default, named "Default"
    // and saved: how the tournament finds its default of a kind of format.
    T* DefaultOrNewItem()
    {
        if (T* item = DefaultItem())
            return item;
        T* item = Add();
        item->FIsDefault = true;
        item->FName = QStringLiteral("Default");
        item->Save();
        return item;
    }
    // The exchange sort of the typed lists, exchanging the collection's items in place.
    template <class Compare>
    void ExchangeSort(Compare compare)
    {
        for (int i = 0; i + 1 < this->Count(); ++i)
            for (int j = i + 1; j < this->Count(); ++j)
                if (compare(this->GetItem(i), this->GetItem(j)) > 0)
                    this->Exchange(i, j);
    }
};

// Base of every record kept in a model collection.
class TModelItem : public TCollectionItem {
public:
    // The tournament of the record: its collection's owner, else the program-wide one.
    TTournament* GetTournament() const;

    int ID() const { return FID; }
    void SetID(int id) { FID = id; }

    // The database key, written back by the save handler. Kinds that count "new" as -1 set it in their
    // constructor; every other kind starts at 0.
    int FID = 0;
};

// A typed list that carries its own lock (the lists that the background upload thread reads).
template <class T>
class TLockedList : public TTypedList<T> {
public:
    void Lock() { CriticalSection.lock(); }
    void Unlock() { CriticalSection.unlock(); }
    std::recursive_mutex CriticalSection;
};

namespace model {

// Fires an event when a handler is installed.
template <class F, class... Args>
inline void Fire(const F& handler, Args&&... args)
{
    if (handler)
        handler(std::forward<Args>(args)...);
}

template <class T>
inline void AddOnce(TTypedList<T>& list, T* item)
{
    if (!list.Contains(item))
        list.Add(item);
}

// The first comparison that tells two records apart; the keys are listed in order of weight.
inline int FirstDifference(std::initializer_list<int> keys)
{
    for (int key : keys)
        if (key != 0)
            return key;
    return 0;
}

// Takes every occurrence of the item out of the list.
template <class T>
inline void RemoveAll(TTypedList<T>& list, const T* item)
{
    while (list.Remove(item) >= 0) {
    }
}

inline void AddIDOnce(QList<int>& list, int id)
{
    if (!list.contains(id))
        list.append(id);
}

// The write path of a reference whose partner keeps a back-reference list: leave the old partner's
// list, store the value, join the new partner's list.
template <class Self, class Partner, class Holder>
inline void SetRef(Self* self, Partner*& field, Partner* value, Holder Partner::*list)
{
    if (field)
        (field->*list)->Remove(self);
    field = value;
    if (value)
        (value->*list)->Add(self);
}

// Exchanges the item with its neighbour (step -1 or +1), then gives every item whose order field is not its
// position that position and saves it, so that only the items that really moved are written. Nothing for
// an item that is absent or has no neighbour on that side.
template <class List, class Item>
inline void MoveAndRenumber(List& list, Item* item, int step, int Item::*order)
{
    const int from = list.IndexOf(item);
    const int to = from + step;
    if (from < 0 || to < 0 || to >= list.Count())
        return;
    list.Exchange(from, to);
    for (int i = 0; i < list.Count(); ++i) {
        Item* each = list[i];
        if (each->*order != i) {
            each->*order = i;
            each->Save();
        }
    }
}

// Deletes the first element of a back-reference list until it is empty; each element's Delete
// takes it off the list. A Delete that broke that promise would loop, so stop when the list
// does not shrink.
template <class List>
inline void DeleteAll(List& list)
{
    while (list.Count() > 0) {
        const int before = list.Count();
        list.Get(0)->Delete();
        if (list.Count() >= before)
            list.Delete(0);
    }
}

// Detaches every element of a back-reference list: the action makes the element let go of the
// list's owner (which takes it off the list); an element the action did not take off is dropped.
template <class List, class Action>
inline void DetachAll(List& list, Action action)
{
    while (list.Count() > 0) {
        auto* item = list.Get(0);
        action(item);
        if (list.Count() > 0 && list.Get(0) == item)
            list.Delete(0);
    }
}

// Deletes every element of a list whose elements' Delete does not take them off it (availability
// records): take the first off, then delete it.
template <class List>
inline void TakeAndDeleteAll(List& list)
{
    while (list.Count() > 0) {
        auto* item = list.Get(0);
        list.Delete(0);
        item->Delete();
    }
}

}  // namespace model
