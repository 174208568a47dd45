#pragma once
// The streamable item and the locked collection of the court network's queues: a collection whose users
// take its lock around each step, and whose items write themselves to a stream one after the other. The
// delayed action queue keeps its pending actions in one.
//
// The lockable item of the live-score court (ZJCommon::TThreadSafeCollectionItem) is another class of the
// same name; this unit's classes live in their own namespace.
#include "platform/rtl/Collection.h"
#include "platform/rtl/Stream.h"

#include <QString>
#include <functional>
#include <memory>
#include <mutex>

namespace Collection {

// An item that can write itself to a stream and read itself back. Its own form is empty: the classes that
// derive from it add what they hold.
class TThreadSafeCollectionItem : public TCollectionItem {
  public:
    virtual void SaveToStream(TStream& AStream);
    virtual void LoadFromStream(TStream& AStream);
    // Copies what the source holds into this item; the base holds nothing.
    virtual void Assign(const TThreadSafeCollectionItem& ASource);

    // Creates or overwrites the file; raises EFCreateError when it cannot.
    void SaveToFile(const QString& AFileName);
    // Raises EFOpenError when the file cannot be opened.
    void LoadFromFile(const QString& AFileName);
};

// A collection of streamable items with a lock of its own. None of its operations takes the lock: a caller
// that shares the collection between threads holds it around each step (Lock ... Unlock, or LockGuard).
class TThreadSafeCollection : public TCollection {
  public:
    using TItemClass = std::function<std::unique_ptr<TThreadSafeCollectionItem>()>;

    // AItemClass makes the items that Add and LoadFromStream append; without one they are base items.
    explicit TThreadSafeCollection(TItemClass AItemClass = {});

    // Re-entrant for the thread that holds it.
    void Lock() { FCriticalSection.lock(); }
    void Unlock() { FCriticalSection.unlock(); }
    std::unique_lock<std::recursive_mutex> LockGuard() { return std::unique_lock(FCriticalSection); }

    // A new item at the end.
    TThreadSafeCollectionItem* Add();
    TThreadSafeCollectionItem* GetItem(int AIndex) const;
    // Copies the given item into the one at the index.
    void SetItem(int AIndex, const TThreadSafeCollectionItem& AItem);

    // The item count (signed 32 bits, little-endian), then each item's own form in collection order.
    virtual void SaveToStream(TStream& AStream);
    // Appends the items of the stream to those already there. A negative count reads no item; a stream
    // that ends early raises EReadError, keeping the items read up to there.
    virtual void LoadFromStream(TStream& AStream);
    virtual void LoadFromRegistry(const QString& AKey);
    virtual void SaveToRegistry(const QString& AKey);

    void SaveToFile(const QString& AFileName);
    void LoadFromFile(const QString& AFileName);

  private:
    TItemClass FItemClass;
    std::recursive_mutex FCriticalSection;
};

} // namespace Collection
