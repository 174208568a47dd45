#pragma once
// A list of texts with attached object pointers, as far as the system uses it: sorting, duplicates,
// comma text, name=value pairs.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/rtl/QuickSort.h"

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList {
public:
    TStringList() = default;
    explicit TStringList(const QStringList& items);

    int Count() const { return int(FItems.size()); }
    const QString& Strings(int index) const;
    void SetString(int index, const QString& s);
    void* Objects(int index) const;
    void SetObject(int index, void* object);

    int Add(const QString& s) { return AddObject(s, nullptr); }
    int AddObject(const QString& s, void* object);
    void Insert(int index, const QString& s, void* object = nullptr);
    void Delete(int index);
    void Clear() { FItems.clear(); }
    void Exchange(int a, int b);
    void Move(int from, int to);

    int IndexOf(const QString& s) const;
    int IndexOfObject(const void* object) const;
    // Binary search of a sorted list; with dupAccept it finds the first of equal texts.
    bool Find(const QString& s, int& index) const;

    bool Sorted() const { return FSorted; }
    void SetSorted(bool sorted);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates d) { FDuplicates = d; }
    // Off by default: texts compare ignoring case, in the user's collation.
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool on);
    // The runtime's quicksort; the order of equal texts follows from it.
    void Sort();
    // Sort with an own comparison of two indexes (<0, 0, >0).
    template <class F>
    void CustomSort(F compare)
    {
        if (Count() > 1)
            QuickSort([&](int a, int b) { return compare(*this, a, b); });
    }

    // Lines joined with "\r\n", each followed by it; assigning splits on CR, LF or CRLF.
    QString Text() const;
    void SetText(const QString& text);
    // Items separated by commas; items with blanks, commas, quotes or control characters are quoted.
    QString CommaText() const;
    void SetCommaText(const QString& text);
    QChar Delimiter = QLatin1Char(',');
    QChar QuoteChar = QLatin1Char('"');
    bool StrictDelimiter = false;
    QString DelimitedText() const;
    void SetDelimitedText(const QString& text);

    // name=value pairs.
    QString Names(int index) const;
    QString ValueFromIndex(int index) const;
    int IndexOfName(const QString& name) const;
    QString Values(const QString& name) const;
    // An empty value removes the pair, as the runtime does.
    void SetValue(const QString& name, const QString& value);

    QStringList ToQStringList() const;

private:
    struct Item {
        QString S;
        void* Object = nullptr;
    };
    int CompareStrings(const QString& a, const QString& b) const;
    template <class Cmp>
    void QuickSort(Cmp cmp)
    {
        RtlQuickSort(0, Count() - 1, cmp, [this](int a, int b) { std::swap(FItems[size_t(a)], FItems[size_t(b)]); });
    }
    std::vector<Item> FItems;
    bool FSorted = false;
    bool FCaseSensitive = false;
    TDuplicates FDuplicates = TDuplicates::dupIgnore;
};
