#pragma once
// A list of plain integers, as the grids keep their column widths and row heights.
#include <vector>

class TIntegerList {
  public:
    int Count() const { return int(FItems.size()); }
    // An index outside the list raises the list's index error, reading or writing.
    int GetInteger(int index) const;
    void SetInteger(int index, int value);
    int operator[](int index) const { return GetInteger(index); }
    // Returns the new index.
    int Add(int value);
    // The first index holding the value, -1 when none does.
    int IndexOf(int value) const;
    // An index from 0 to Count inclusive; Count appends.
    void Insert(int index, int value);
    // Removes the first occurrence; returns its former index or -1.
    int Remove(int value);
    void Clear() { FItems.clear(); }

  private:
    std::vector<int> FItems;
};
