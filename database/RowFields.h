#pragma once
#include "database/DatamodFields.h"

#include <cstddef>
#include <utility>
#include <vector>

// The fields a loader reads at every row of one open table, by the fixed names of its code: a name is
// searched for the first time it is asked for, and the rows after it, which ask for the same names in the
// same order, get each field without a search. The set must not outlive the open it read from.
class TRowFields {
  public:
    explicit TRowFields(TDBDataSet& rows) : FRows(rows) {}
    TDBField& operator()(const char* name)
    {
        if (FNext < FFound.size() && FFound[FNext].first == name)
            return *FFound[FNext++].second;
        // Another order than the row before (a row left early, a name asked for once more): the position
        // of the name, when it was asked for before, else its search.
        for (size_t i = 0; i < FFound.size(); ++i)
            if (FFound[i].first == name) {
                FNext = i + 1;
                return *FFound[i].second;
            }
        TDBField& field = FieldOf(FRows, name);
        FFound.insert(FFound.begin() + std::ptrdiff_t(FNext), {name, &field});
        ++FNext;
        return field;
    }

  private:
    TDBDataSet& FRows;
    std::vector<std::pair<const char*, TDBField*>> FFound;
    size_t FNext = 0;
};
