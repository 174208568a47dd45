/*
 * Looks a name up by binary search over sorted hashes of the case-folded names, then compares the
 * candidates, since different names may share a hash. Add fills the names and the hashes together.
 * The Latin-1 Find first tries a memory of earlier answers and falls back to FindIn, which both
 * look-ups share. That memory is written by a const method, so look-ups on one index must not run
 * at the same time.
 */
#include "platform/db/NameIndex.h"

#include <algorithm>
#include <cstring>

namespace {

char16_t CodeUnit(QChar c)
{
    return c.unicode();
}
char16_t CodeUnit(char c)
{
    // Through uchar, because a signed char such as 0xE9 would otherwise widen to 0xFFE9 and no
    // longer match its QChar.
    return char16_t(uchar(c));
}

// FNV-1a over the case-folded code units; false when a unit is half of a surrogate pair.
template <class View> bool FoldedNameHash(View name, size_t& hash)
{
    hash = 14695981039346656037ULL;
    for (const auto c : name) {
        char16_t unit = CodeUnit(c);
        if (unit < 0x80) {
            if (unit >= 'A' && unit <= 'Z')
                unit = char16_t(unit + ('a' - 'A'));
        } else if (QChar::isSurrogate(unit)) {
            return false;
        } else {
            unit = char16_t(QChar::toCaseFolded(char32_t(unit)));
        }
        hash = (hash ^ unit) * 1099511628211ULL;
    }
    return true;
}

// Equal ignoring case, as QStringView::compare with Qt::CaseInsensitive tells, with the column names of our
// files (plain ASCII) compared here without the general folding of every code unit.
template <class View> bool EqualIgnoringCase(const QString& stored, View name)
{
    if (stored.size() != name.size())
        return QStringView(stored).compare(name, Qt::CaseInsensitive) == 0;
    const QChar* s = stored.constData();
    qsizetype i = 0;
    for (const auto c : name) {
        const char16_t a = s[i++].unicode();
        const char16_t b = CodeUnit(c);
        if (a >= 0x80 || b >= 0x80)
            return QStringView(stored).compare(name, Qt::CaseInsensitive) == 0;
        if (a != b && (a | 0x20) != (b | 0x20))
            return false;
        // Setting bit 0x20 also makes pairs such as "@" (0x40) and "`" (0x60) alike, so a
        // difference in that bit counts as case only between letters.
        if (a != b && !((a | 0x20) >= 'a' && (a | 0x20) <= 'z'))
            return false;
    }
    return true;
}

} // namespace

void TNameIndex::Clear()
{
    FNames.clear();
    FByHash.clear();
    FOnlyWalk = false;
    FAsked.clear();
    FAskedNext = 0;
}

void TNameIndex::Add(const QString& name)
{
    // Indexes only grow, so a remembered answer is still the first match after more names are
    // added.
    const int index = int(FNames.size());
    FNames.push_back(name);
    size_t hash = 0;
    if (!FoldedNameHash(QStringView(name), hash)) {
        FOnlyWalk = true;
        return;
    }
    const auto at = std::upper_bound(FByHash.begin(), FByHash.end(), std::pair{hash, index});
    FByHash.insert(at, {hash, index});
}

template <class View> int TNameIndex::FindIn(View name) const
{
    size_t hash = 0;
    if (FOnlyWalk || !FoldedNameHash(name, hash)) {
        for (size_t i = 0; i < FNames.size(); ++i)
            if (QStringView(FNames[i]).compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
    // Starting from index 0 of the hash gives the first added of equal names: with "Id" at 0 and
    // "ID" at 3, the answer is 0.
    for (auto it = std::lower_bound(FByHash.begin(), FByHash.end(), std::pair{hash, 0});
         it != FByHash.end() && it->first == hash; ++it)
        if (EqualIgnoringCase(FNames[size_t(it->second)], name))
            return it->second;
    return -1;
}

int TNameIndex::Find(QStringView name) const
{
    return FindIn(name);
}

int TNameIndex::Find(QLatin1String name) const
{
    const auto same = [&](const TAsked& asked) {
        return qsizetype(asked.Bytes.size()) == name.size() &&
               std::memcmp(asked.Bytes.data(), name.data(), size_t(name.size())) == 0;
    };
    // After the last name of a row the expected position is past the end, so the next row's first
    // name is found by the scan below, which sets the position to follow it.
    if (FAskedNext < FAsked.size() && same(FAsked[FAskedNext]))
        return FAsked[FAskedNext++].Index;
    for (size_t i = 0; i < FAsked.size(); ++i)
        if (same(FAsked[i])) {
            FAskedNext = i + 1;
            return FAsked[i].Index;
        }
    const int index = FindIn(name);
    // A name that is not there is not kept: asking for it again is an error the caller reports.
    if (index >= 0 && FAsked.size() < 256) {
        // The bytes are copied because a QLatin1String does not own them. Past 256 entries names
        // are still found, by hash each time.
        FAsked.push_back({std::vector<char>(name.data(), name.data() + name.size()), index});
        FAskedNext = FAsked.size();
    }
    return index;
}
