#pragma once
// The records of a collection by their id, for the loads that resolve thousands of references: the
// same record that ItemByID of the collection finds (the first one holding the id; none for id 0), without
// walking the collection at every row. Records added to the collection afterwards are added here too.
#include <unordered_map>

template <class T> class TIdIndex {
  public:
    template <class Records> explicit TIdIndex(const Records& records)
    {
        FItems.reserve(size_t(records.Count()));
        for (T* item : records)
            Add(item);
    }
    // An id already held keeps its first record.
    void Add(T* item)
    {
        if (item->ID() != 0)
            FItems.try_emplace(item->ID(), item);
    }
    T* Find(int id) const
    {
        const auto it = FItems.find(id);
        return it == FItems.end() ? nullptr : it->second;
    }

  private:
    std::unordered_map<int, T*> FItems;
};
