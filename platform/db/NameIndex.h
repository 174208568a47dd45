#pragma once
// Names of columns or parameters found ignoring case, as the data-access layer must, without walking and
// comparing every name at every look-up: a loader asks for some seventy columns at every row.
#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <utility>
#include <vector>

class TNameIndex {
  public:
    void Clear();
    // The next name, at the index Count() had before.
    void Add(const QString& name);
    int Count() const { return int(FNames.size()); }
    // The first name equal to the given one ignoring case, -1 when there is none.
    int Find(QStringView name) const;
    int Find(QLatin1String name) const;

  private:
    template <class View> int FindIn(View name) const;
    std::vector<QString> FNames;
    // The fixed names a loader asks for, in the order it asked for them the first time (by their exact
    // bytes): each row asks again in that order, so the next one is most often the one expected.
    struct TAsked {
        std::vector<char> Bytes;
        int Index;
    };
    mutable std::vector<TAsked> FAsked;
    mutable size_t FAskedNext = 0;
    // (hash of the case-folded name, index), ordered by hash and then by index.
    std::vector<std::pair<size_t, int>> FByHash;
    // A name outside the Basic Multilingual Plane folds by pairs of code units: such an index is searched
    // name by name.
    bool FOnlyWalk = false;
};
