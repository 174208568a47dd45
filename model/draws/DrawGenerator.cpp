#include "model/draws/DrawGenerator.h"

#include "foundation/ShellHelpers.h"
#include "model/draws/DrawGeneratorRows.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace drawgen {

void RaiseInvalidOp()
{
    throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
}

int RoundLog2(long long n)
{
    if (n < 1)
        RaiseInvalidOp();
    int k = 0;
    while ((n >> (k + 1)) > 0)
        ++k;
    // log2(n) rounds up when n >= 2^(k + 0.5), that is n^2 >= 2^(2k + 1); exactly half never occurs.
    const unsigned long long sq = static_cast<unsigned long long>(n) * static_cast<unsigned long long>(n);
    return sq >= (1ULL << (2 * k + 1)) ? k + 1 : k;
}

int CeilLog2(long long n)
{
    if (n < 1)
        RaiseInvalidOp();
    int k = 0;
    while ((1LL << k) < n)
        ++k;
    return k;
}

namespace {

int Shift(int link, int Offset)
{
    return link != 0 ? link + Offset : 0;
}

} // namespace

void AddTree(TRows& rows, int aSize, int Offset)
{
    const int R = RoundLog2(aSize) + 1;
    for (int L = 1; L <= R; ++L) {
        const int c = 1 << (L - 1);
        for (int p = 1; p <= c; ++p) {
            TRow row{L * 1000 + p, 0, 0, 0, 0};
            if (L < R) {
                row.Source1 = (L + 1) * 1000 + 2 * p - 1;
                row.Source2 = (L + 1) * 1000 + 2 * p;
            }
            if (L > 1)
                row.WinnerTo = (L - 1) * 1000 + (p + 1) / 2;
            rows.push_back({row.Planning + Offset, Shift(row.Source1, Offset), Shift(row.Source2, Offset),
                            Shift(row.WinnerTo, Offset), 0});
        }
    }
}

void AddProgressive(TRows& rows, int aSize, int EndSize, int PlayOffSize, int Offset)
{
    const int E = EndSize < 1 ? 1 : EndSize;
    const int R = CeilLog2(aSize) + 1;
    if (EndSize > aSize)
        throw ERangeError(QStringLiteral("Range check error"));

    // Width of each level: the lines on level R, halving towards the final; levels narrower than the
    // qualifying end do not exist as a tree (only their play-off places may).
    std::vector<int> w(size_t(R) + 1, 0);
    w[size_t(R)] = aSize;
    for (int L = R - 1; L >= 1; --L)
        w[size_t(L)] = w[size_t(L) + 1] / 2;
    for (int L = 1; L <= R; ++L)
        if (w[size_t(L)] < E)
            w[size_t(L)] = 0;
    auto top = [&](int L) { return std::max(w[size_t(L)], PlayOffSize); };
    // Above the qualifying finals the places 1 to E do not exist: their holders leave the draw.
    auto first = [&](int L) { return E > 1 && w[size_t(L)] == 0 ? E + 1 : 1; };
    auto present = [&](int L, long long pos) { return pos >= first(L) && pos <= top(L) && pos <= aSize; };

    for (int L = 1; L <= R; ++L) {
        const long long c = 1LL << (L - 1);
        for (int A = first(L); A <= top(L); ++A) {
            const long long k = (A - 1) / c;
            const long long i = (A - 1) % c + 1;
            TRow row{L * 1000 + A, 0, 0, 0, 0};
            const long long wp = c * k + 1 + (i - 1) / 2;
            if (L > 1 && present(L - 1, wp))
                row.WinnerTo = int((L - 1) * 1000 + wp);
            const long long lp = wp + c / 2;
            if (L > 1 && PlayOffSize != 0 && present(L - 1, lp))
                row.LoserTo = int((L - 1) * 1000 + lp);
            if (L < R) {
                row.Source1 = int((L + 1) * 1000 + 2 * c * ((A - 1) / (2 * c)) + 2 * i - 1);
                row.Source2 = row.Source1 + 1;
            }
            rows.push_back({row.Planning + Offset, Shift(row.Source1, Offset), Shift(row.Source2, Offset),
                            Shift(row.WinnerTo, Offset), Shift(row.LoserTo, Offset)});
        }
    }
}

void AppendRows(TDBMatches& matches, const TRows& rows)
{
    for (const TRow& r : rows)
        matches.Add(r.Planning, r.Source1, r.Source2, r.WinnerTo, r.LoserTo);
}

} // namespace drawgen

using namespace drawgen;

TDBMatch::TDBMatch()
    // The runtime writes GUIDs in braces; the row code is the bare 36 characters.
    : FCode(NewGUIDString())
{
}

TDBMatch* TDBMatches::Add()
{
    return Emplace();
}

TDBMatch* TDBMatches::Add(int Planning, int Source1, int Source2, int Winnerto, int LoserTo)
{
    TDBMatch* m = Emplace();
    m->SetPlanning(Planning);
    m->SetSource1(Source1);
    m->SetSource2(Source2);
    m->SetWinnerTo(Winnerto);
    m->SetLoserTo(LoserTo);
    return m;
}

TDBMatch* TDBMatches::ItemByPlanning(int Planning) const
{
    if (Planning == 0)
        return nullptr;
    for (TDBMatch* m : *this)
        if (m->Planning() == Planning)
            return m;
    return nullptr;
}

void TDrawGenerator::MakeElimination(int aSize)
{
    DBMatches.Clear();
    TRows rows;
    AddTree(rows, aSize, 0);
    AppendRows(DBMatches, rows);
}

void TDrawGenerator::MakeQualifying(int aSize, int aEndSize)
{
    DBMatches.Clear();
    const int R = RoundLog2(aSize) + 1;
    // An end size below 1 would never be reached by doubling; it means a single winner, as in
    // MakeProgressive.
    const long long endSize = std::max(aEndSize, 1);
    TRows rows;
    for (int L = 1; L <= R; ++L) {
        const long long c = 1LL << (L - 1);
        if (c < endSize)
            continue;
        long long e = endSize;
        while (e * 2 <= c)
            e *= 2;
        for (int p = 1; p <= e; ++p) {
            TRow row{int(L * 1000 + p), 0, 0, 0, 0};
            if (L < R) {
                row.Source1 = (L + 1) * 1000 + 2 * p - 1;
                row.Source2 = (L + 1) * 1000 + 2 * p;
            }
            if (c != endSize)
                row.WinnerTo = (L - 1) * 1000 + (p + 1) / 2;
            rows.push_back(row);
        }
    }
    AppendRows(DBMatches, rows);
}

void TDrawGenerator::MakeProgressive(int aSize, int EndSize, int PlayOffSize, int Offset)
{
    TRows rows;
    AddProgressive(rows, aSize, EndSize, PlayOffSize, Offset);
    AppendRows(DBMatches, rows);
}

void TDrawGenerator::MakeRoundRobin(int aSize, int aNumDouble)
{
    DBMatches.Clear();
    const long long columns = static_cast<long long>(aSize) * aNumDouble;
    if (columns < 0)
        return;
    for (long long col = 0; col <= columns; ++col) {
        for (int line = 1; line <= aSize; ++line) {
            // Column 0 holds the lines' own rows; column c pairs each line with line ((c - 1) mod size) + 1.
            const int k = col == 0 ? 0 : int((col - 1) % aSize) + 1;
            if (line == k)
                continue;
            if (col == 0)
                DBMatches.Add(line * 1000, 0, 0, 0, 0);
            else
                DBMatches.Add(int(line * 1000 + col), line * 1000, k * 1000, 0, 0);
        }
    }
}

void TDrawGenerator::ReadFromStrings(const TStringList& MatchList)
{
    TStringList fields;
    fields.Delimiter = QLatin1Char(';');
    fields.StrictDelimiter = true;
    auto field = [&](int number) { return StrToIntDef(fields.Strings(number - 1), 0); };
    // The first line is the header.
    for (int i = 1; i < MatchList.Count(); ++i) {
        fields.SetDelimitedText(MatchList.Strings(i));
        const int planning = field(2);
        if (planning == 0)
            continue;
        // All fields are read before the row is added, so a short line leaves no half-filled row.
        const int source1 = field(3);
        const int source2 = field(4);
        const int winnerTo = field(5);
        const int loserTo = field(6);
        DBMatches.Add(planning, source1, source2, winnerTo, loserTo);
    }
}

void TDrawGenerator::ReadFromTemplate(const QString& FileName)
{
    DBMatches.Clear();
    TMemoryStream data;
    data.LoadFromFile(FileName);
    const QByteArray& bytes = data.Data();
    // A byte-order mark says UTF-8; without one the file is in the ANSI code page.
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text = QString::fromUtf8(bytes.mid(3));
    else
        text = FromWindows1252(bytes);
    TStringList lines;
    lines.SetText(text);
    ReadFromStrings(lines);
}
