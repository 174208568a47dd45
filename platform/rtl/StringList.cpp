/*
 * Keeps texts, each with an optional attached pointer, in one vector and converts them to and from
 * lines, delimited items and name=value pairs. Adding to a sorted list goes through Find, whose
 * binary search works only while the items stand in the order CompareStrings gives, so turning
 * sorting on or changing case sensitivity sorts again. The parsers clear the list and then store
 * what they read through Add, so the sorting and duplicate rules apply to parsed texts too.
 * Attached pointers are only stored and compared; the list never frees them.
 */
#include "platform/rtl/StringList.h"

#include "platform/rtl/Collection.h"
#include "platform/rtl/SysUtils.h"

TStringList::TStringList(const QStringList& items)
{
    for (const QString& s : items)
        Add(s);
}

const QString& TStringList::Strings(int index) const
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    return FItems[size_t(index)].S;
}

void TStringList::SetString(int index, const QString& s)
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    FItems[size_t(index)].S = s;
}

void* TStringList::Objects(int index) const
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    return FItems[size_t(index)].Object;
}

void TStringList::SetObject(int index, void* object)
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    FItems[size_t(index)].Object = object;
}

int TStringList::CompareStrings(const QString& a, const QString& b) const
{
    return FCaseSensitive ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

// An unsorted list appends and does not look for duplicates. In a sorted one, Find supplies the
// insertion place. With dupIgnore the index of the text already there comes back, and the object
// passed in is not stored.
int TStringList::AddObject(const QString& s, void* object)
{
    int index = Count();
    if (FSorted) {
        if (Find(s, index)) {
            switch (FDuplicates) {
            case TDuplicates::dupIgnore: return index;
            case TDuplicates::dupError: throw EListError(QStringLiteral("String list does not allow duplicates"));
            case TDuplicates::dupAccept: break;
            }
        }
    }
    FItems.insert(FItems.begin() + index, Item{s, object});
    return index;
}

// The index may equal Count(), which appends. A sorted list refuses, because a place chosen by the
// caller could break the order that Find needs.
void TStringList::Insert(int index, const QString& s, void* object)
{
    if (FSorted)
        throw EListError(QStringLiteral("Operation not allowed on sorted list"));
    if (index < 0 || index > Count())
        RaiseListIndexError(index);
    FItems.insert(FItems.begin() + index, Item{s, object});
}

void TStringList::Delete(int index)
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    FItems.erase(FItems.begin() + index);
}

void TStringList::Exchange(int a, int b)
{
    if (a < 0 || a >= Count()) RaiseListIndexError(a);
    if (b < 0 || b >= Count()) RaiseListIndexError(b);
    std::swap(FItems[size_t(a)], FItems[size_t(b)]);
}

void TStringList::Move(int from, int to)
{
    if (from == to) return;
    if (from < 0 || from >= Count()) RaiseListIndexError(from);
    Item it = FItems[size_t(from)];
    FItems.erase(FItems.begin() + from);
    // The target is checked and used after the item has been taken out, so it is the item's final
    // index. In a list of four, moving 0 to 3 leaves three items, and inserting at 3 puts it last.
    if (to < 0 || to > Count()) RaiseListIndexError(to);
    FItems.insert(FItems.begin() + to, it);
}

int TStringList::IndexOf(const QString& s) const
{
    if (FSorted) {
        int index;
        return Find(s, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(FItems[size_t(i)].S, s) == 0)
            return i;
    return -1;
}

int TStringList::IndexOfObject(const void* object) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[size_t(i)].Object == object)
            return i;
    return -1;
}

// Narrows l..h until l is the first place whose text is not below s, so on a miss index is where s
// belongs: "B" in A, C gives 1. With dupAccept a match keeps the search going to the left: "B" in
// A, B, B, C hits 1, then tries 0 and ends with index 1.
bool TStringList::Find(const QString& s, int& index) const
{
    bool found = false;
    int l = 0, h = Count() - 1;
    while (l <= h) {
        const int i = (l + h) >> 1;
        const int c = CompareStrings(FItems[size_t(i)].S, s);
        if (c < 0) {
            l = i + 1;
        } else {
            h = i - 1;
            if (c == 0) {
                found = true;
                // Since h is already i - 1, setting l to i ends the loop at this match; without
                // duplicates there is no earlier one to look for.
                if (FDuplicates != TDuplicates::dupAccept)
                    l = i;
            }
        }
    }
    index = l;
    return found;
}

void TStringList::SetSorted(bool sorted)
{
    // Only the change from unsorted to sorted sorts. Equal texts already in the list stay,
    // whatever the duplicates setting.
    if (sorted && !FSorted)
        Sort();
    FSorted = sorted;
}

void TStringList::SetCaseSensitive(bool on)
{
    if (on == FCaseSensitive) return;
    FCaseSensitive = on;
    // The order depends on the comparison, so a sorted list must be put in the new order before
    // the next Find.
    if (FSorted) Sort();
}

void TStringList::Sort()
{
    // The comparison gets positions, not texts, and reads the items afresh on each call, because
    // the quicksort swaps them in place.
    if (Count() > 1)
        QuickSort([this](int a, int b) { return CompareStrings(FItems[size_t(a)].S, FItems[size_t(b)].S); });
}

QString TStringList::Text() const
{
    // Sized once: the feeds join thousands of lines, and growing the text line by line moves it again and
    // again.
    qsizetype size = 0;
    for (const Item& it : FItems)
        size += it.S.size() + 2;
    QString out;
    out.reserve(size);
    for (const Item& it : FItems) {
        out += it.S;
        out += QStringLiteral("\r\n");
    }
    return out;
}

// A CR directly followed by LF counts as one break, while two LFs enclose an empty line:
// "a\r\n\nb" gives "a", "" and "b".
void TStringList::SetText(const QString& text)
{
    FItems.clear();
    int start = 0;
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            Add(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
        ++i;
    }
    // Only text after the last break makes another item, so the break that Text() puts after the
    // last line does not come back as an empty line.
    if (start < n)
        Add(text.mid(start));
}

QString TStringList::DelimitedText() const
{
    // A single empty item is written as two quote characters; an empty result would read back as a
    // list without items.
    if (Count() == 1 && FItems[0].S.isEmpty())
        return QString(QuoteChar) + QuoteChar;
    QString out;
    for (int i = 0; i < Count(); ++i) {
        const QString& s = FItems[size_t(i)].S;
        bool needsQuote = false;
        for (QChar c : s)
            if (c == QuoteChar || c == Delimiter || (!StrictDelimiter && c.unicode() <= ' ')) {
                needsQuote = true;
                break;
            }
        if (i > 0) out += Delimiter;
        if (needsQuote) {
            QString q = s;
            // Quotes inside a quoted item are doubled, which SetDelimitedText turns back into one:
            // a"b is written as "a""b".
            q.replace(QuoteChar, QString(QuoteChar) + QuoteChar);
            out += QuoteChar + q + QuoteChar;
        } else {
            out += s;
        }
    }
    return out;
}

// Unless StrictDelimiter is set, blanks end an unquoted item just as the delimiter does, and
// blanks around items are skipped. With the default settings, a b,"c d" gives three items: a, b
// and c d. A quoted item without a closing quote runs to the end of the text.
void TStringList::SetDelimitedText(const QString& text)
{
    FItems.clear();
    const int n = int(text.size());
    int i = 0;
    auto skipBlanks = [&] {
        if (!StrictDelimiter)
            while (i < n && text[i].unicode() > 0 && text[i].unicode() <= ' ') ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text[i] == QuoteChar) {
            ++i;
            while (i < n) {
                if (text[i] == QuoteChar) {
                    if (i + 1 < n && text[i + 1] == QuoteChar) {
                        item += QuoteChar;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
            // Anything after the closing quote up to the delimiter belongs to the item.
            while (i < n && text[i] != Delimiter && (StrictDelimiter || text[i].unicode() > ' '))
                item += text[i++];
        } else {
            while (i < n && text[i] != Delimiter && (StrictDelimiter || text[i].unicode() > ' '))
                item += text[i++];
        }
        Add(item);
        skipBlanks();
        if (i < n && text[i] == Delimiter) {
            ++i;
            skipBlanks();
            // A delimiter at the very end still announces an item, so "a," gives "a" and an empty
            // text.
            if (i >= n)
                Add(QString());
        }
    }
}

QString TStringList::CommaText() const
{
    // Only the items are copied. The new list has the default comma, double quote and non-strict
    // setting, so this list's own delimiters do not affect the result.
    TStringList copy;
    copy.FItems = FItems;
    return copy.DelimitedText();
}

void TStringList::SetCommaText(const QString& text)
{
    const QChar d = Delimiter, q = QuoteChar;
    const bool strict = StrictDelimiter;
    Delimiter = QLatin1Char(',');
    QuoteChar = QLatin1Char('"');
    StrictDelimiter = false;
    SetDelimitedText(text);
    Delimiter = d;
    QuoteChar = q;
    StrictDelimiter = strict;
}

QString TStringList::Names(int index) const
{
    const QString& s = Strings(index);
    const qsizetype p = s.indexOf(QLatin1Char('='));
    // The first "=" divides the pair, so "a=b=c" has the name "a" and the value "b=c". A text
    // starting with "=" has no name, though ValueFromIndex still gives what follows.
    return p > 0 ? s.left(p) : QString();
}

QString TStringList::ValueFromIndex(int index) const
{
    const QString& s = Strings(index);
    const qsizetype p = s.indexOf(QLatin1Char('='));
    return p >= 0 ? s.mid(p + 1) : QString();
}

// Scans from the start even in a sorted list, since the items are ordered by their whole text and
// not by name alone. Names compare under the list's case setting.
int TStringList::IndexOfName(const QString& name) const
{
    for (int i = 0; i < Count(); ++i) {
        const QString& s = FItems[size_t(i)].S;
        const qsizetype p = s.indexOf(QLatin1Char('='));
        if (p > 0 && CompareStrings(s.left(p), name) == 0)
            return i;
    }
    return -1;
}

QString TStringList::Values(const QString& name) const
{
    const int i = IndexOfName(name);
    return i >= 0 ? ValueFromIndex(i) : QString();
}

// Changing an existing pair replaces its whole text, including the spelling of the name, and keeps
// the attached object. An empty value for an unknown name does nothing.
void TStringList::SetValue(const QString& name, const QString& value)
{
    int i = IndexOfName(name);
    if (!value.isEmpty()) {
        if (i < 0)
            i = Add(QString());
        FItems[size_t(i)].S = name + QLatin1Char('=') + value;
    } else if (i >= 0) {
        Delete(i);
    }
}

QStringList TStringList::ToQStringList() const
{
    QStringList out;
    for (const Item& it : FItems)
        out << it.S;
    return out;
}
