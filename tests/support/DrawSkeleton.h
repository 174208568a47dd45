#pragma once
// Helpers of the draw generator tests: skeleton rows as plain values, and the combinations the database
// layer makes of them (a consolation under its main draw, a play-off merged into a consolation).
#include "model/draws/DrawGenerator.h"

#include <QString>
#include <QStringList>
#include <ostream>
#include <set>
#include <unordered_map>
#include <vector>

struct SkRow {
    int Planning = 0;
    int Source1 = 0;
    int Source2 = 0;
    int WinnerTo = 0;
    int LoserTo = 0;
    bool operator==(const SkRow&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const SkRow& r)
{
    return os << r.Planning << " (" << r.Source1 << ", " << r.Source2 << ") > " << r.WinnerTo << ", " << r.LoserTo;
}

using SkRows = std::vector<SkRow>;

inline SkRows RowsOf(const TDBMatches& matches)
{
    SkRows rows;
    for (const TDBMatch* m : matches)
        rows.push_back({m->Planning(), m->Source1(), m->Source2(), m->WinnerTo(), m->LoserTo()});
    return rows;
}

template <class Make> SkRows Generate(Make make)
{
    TDrawGenerator g;
    make(g);
    return RowsOf(g.DBMatches);
}

inline const SkRow* FindRow(const SkRows& rows, int planning)
{
    for (const SkRow& r : rows)
        if (r.Planning == planning)
            return &r;
    return nullptr;
}

// Rows whose planning number lies in [from, to], in order.
inline SkRows RowsBetween(const SkRows& rows, int from, int to)
{
    SkRows out;
    for (const SkRow& r : rows)
        if (r.Planning >= from && r.Planning <= to)
            out.push_back(r);
    return out;
}

// As the database layer adds a consolation to a draw: the rows are appended, then every main row named
// as a source by a consolation row gets that row as its LoserTo.
inline SkRows WithConsolation(SkRows draw, const SkRows& consolation)
{
    std::unordered_map<int, size_t> index;
    for (size_t i = 0; i < draw.size(); ++i)
        index.emplace(draw[i].Planning, i);
    for (const SkRow& c : consolation) {
        if (c.Source1 == 0 || c.Source1 >= 100000)
            continue;
        for (int source : {c.Source1, c.Source2})
            if (const auto it = index.find(source); it != index.end())
                draw[it->second].LoserTo = c.Planning;
    }
    draw.insert(draw.end(), consolation.begin(), consolation.end());
    return draw;
}

// As the database layer merges a consolation play-off: existing rows only take the new LoserTo.
inline SkRows WithPlayOff(SkRows draw, const SkRows& playOff)
{
    for (const SkRow& p : playOff) {
        bool found = false;
        for (SkRow& r : draw)
            if (r.Planning == p.Planning) {
                r.LoserTo = p.LoserTo;
                found = true;
            }
        if (!found)
            draw.push_back(p);
    }
    return draw;
}

// Faults of a skeleton: planning numbers that are not positive or occur twice; links to rows that do not
// exist (except the planning numbers in `dangling`); a row with one source; a WinnerTo or LoserTo target
// that does not name the row among its sources; a WinnerTo chain that never reaches a row without one.
inline QStringList StructureFaults(const SkRows& rows, const std::set<int>& dangling = {})
{
    QStringList faults;
    std::unordered_map<int, const SkRow*> byPlanning;
    for (const SkRow& r : rows) {
        if (r.Planning <= 0)
            faults << QStringLiteral("planning %1 not positive").arg(r.Planning);
        if (!byPlanning.emplace(r.Planning, &r).second)
            faults << QStringLiteral("planning %1 twice").arg(r.Planning);
    }
    auto exists = [&](int p) { return byPlanning.count(p) > 0 || dangling.count(p) > 0; };
    auto namesAsSource = [&](int target, int p) {
        const auto it = byPlanning.find(target);
        return it == byPlanning.end() || it->second->Source1 == p || it->second->Source2 == p;
    };
    for (const SkRow& r : rows) {
        if ((r.Source1 == 0) != (r.Source2 == 0))
            faults << QStringLiteral("%1 has one source").arg(r.Planning);
        for (int s : {r.Source1, r.Source2})
            if (s != 0 && !exists(s))
                faults << QStringLiteral("%1 names missing source %2").arg(r.Planning).arg(s);
        if (r.WinnerTo != 0 && !exists(r.WinnerTo))
            faults << QStringLiteral("%1 feeds missing %2").arg(r.Planning).arg(r.WinnerTo);
        if (r.LoserTo != 0 && !exists(r.LoserTo))
            faults << QStringLiteral("%1 sends its loser to missing %2").arg(r.Planning).arg(r.LoserTo);
        if (r.WinnerTo != 0 && !namesAsSource(r.WinnerTo, r.Planning))
            faults << QStringLiteral("%1 feeds %2, which does not take it").arg(r.Planning).arg(r.WinnerTo);
        if (r.LoserTo != 0 && !namesAsSource(r.LoserTo, r.Planning))
            faults << QStringLiteral("%1 sends its loser to %2, which does not take it").arg(r.Planning).arg(r.LoserTo);
        // Follow the winners upwards: each step must go on to an existing row and end at a top row.
        int p = r.Planning;
        size_t steps = 0;
        while (steps <= rows.size()) {
            const auto it = byPlanning.find(p);
            if (it == byPlanning.end() || it->second->WinnerTo == 0)
                break;
            p = it->second->WinnerTo;
            ++steps;
        }
        if (steps > rows.size())
            faults << QStringLiteral("%1 never reaches a final").arg(r.Planning);
    }
    return faults;
}
