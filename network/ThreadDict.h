#pragma once
// A dictionary that several threads share: every operation holds the dictionary's one lock for its own
// duration, and LockPointer lets a caller run several steps under it. The court client keeps the last
// packet number it used per match in one (TPacketIDList), saved to a small text file.
#include "platform/rtl/SysUtils.h"

#include <QString>
#include <memory>
#include <mutex>
#include <unordered_map>

template <class TKey, class TValue> class TThreadDict {
  public:
    using TDictionary = std::unordered_map<TKey, TValue>;

    TThreadDict() = default;
    virtual ~TThreadDict()
    {
        std::lock_guard guard(FLock);
        FDict.reset();
    }
    TThreadDict(const TThreadDict&) = delete;
    TThreadDict& operator=(const TThreadDict&) = delete;

    // Raises EListError when the key is present.
    void Add(const TKey& AKey, const TValue& AValue)
    {
        std::lock_guard guard(FLock);
        if (!FDict->emplace(AKey, AValue).second)
            throw EListError(QStringLiteral("Duplicates not allowed"));
    }
    void Remove(const TKey& AKey)
    {
        std::lock_guard guard(FLock);
        FDict->erase(AKey);
    }
    void Clear()
    {
        std::lock_guard guard(FLock);
        FDict->clear();
    }
    // Raises EListError when the key is missing.
    void SetValue(const TKey& AKey, const TValue& AValue)
    {
        std::lock_guard guard(FLock);
        auto it = FDict->find(AKey);
        if (it == FDict->end())
            throw EListError(QStringLiteral("Item not found"));
        it->second = AValue;
    }
    void AddOrSetValue(const TKey& AKey, const TValue& AValue)
    {
        std::lock_guard guard(FLock);
        (*FDict)[AKey] = AValue;
    }
    bool TryGetValue(const TKey& AKey, TValue& AValue) const
    {
        std::lock_guard guard(FLock);
        auto it = FDict->find(AKey);
        if (it == FDict->end())
            return false;
        AValue = it->second;
        return true;
    }
    bool ContainsKey(const TKey& AKey) const
    {
        std::lock_guard guard(FLock);
        return FDict->count(AKey) != 0;
    }
    bool ContainsValue(const TValue& AValue) const
    {
        std::lock_guard guard(FLock);
        for (const auto& pair : *FDict)
            if (pair.second == AValue)
                return true;
        return false;
    }
    int Count() const
    {
        std::lock_guard guard(FLock);
        return int(FDict->size());
    }
    // A copy of the pairs that the caller owns.
    std::unique_ptr<TDictionary> ItemsCopy() const
    {
        std::lock_guard guard(FLock);
        return std::make_unique<TDictionary>(*FDict);
    }
    // Takes the lock and hands out the dictionary itself; every call is paired with UnlockPointer. The lock
    // is re-entrant, so the holder may still call the operations above.
    TDictionary* LockPointer()
    {
        FLock.lock();
        return FDict.get();
    }
    void UnlockPointer() { FLock.unlock(); }

  protected:
    mutable std::recursive_mutex FLock;
    std::unique_ptr<TDictionary> FDict = std::make_unique<TDictionary>();
};

// The last packet number the court client used for each match (match ID to number).
class TPacketIDList : public TThreadDict<int, int> {
  public:
    // Empties the list, then, when the file exists, takes each line "key,value" (decimal numbers); a later
    // line for a key replaces an earlier one, and a line without a comma or with a part that is no number
    // is skipped.
    void LoadFromFile(const QString& AFileName);
    // Replaces the file with one line "key,value" per entry, each ended by CR LF; raises EFCreateError
    // when the file cannot be written.
    void SaveToFile(const QString& AFileName);
};
