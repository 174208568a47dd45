#include "scheduling/ConvertOOP.h"

#include "model/OrvaneTournament.h"
#include "model/core/OrvaneViews.h"

#include <cmath>
#include <unordered_set>

namespace {

// Times of day compared to the millisecond.
long long Milliseconds(TDateTime value)
{
    return std::llround(TimeOf(value) * 86400000.0);
}

} // namespace

int ConvertScheduleToOOP(TTournament* tournament, TTournamentDay* day, const TCourtList& courts, TDateTime from,
                         TDateTime to, const std::function<void(TOrderOfPlay*)>& linesChanged)
{
    if (!tournament || !day)
        return -1;
    TOrderOfPlay* oop = tournament->OrderOfPlays->ItemByDay(day);
    if (!oop)
        return -1;
    const TTournamentTimes& dayTimes = *day->FTournamentTimes;
    int first = -1;
    for (int i = 0; i < dayTimes.Count() && first < 0; ++i)
        if (Milliseconds(dayTimes[i]->FTime) >= Milliseconds(from))
            first = i;
    int last = -1;
    for (int i = dayTimes.Count() - 1; i >= 0 && last < 0; --i)
        if (Milliseconds(dayTimes[i]->FTime) <= Milliseconds(to))
            last = i;
    // A window that ends before it starts would leave an order of play without lines.
    if (first < 0 || last < 0 || last < first)
        return -1;

    oop->FNumRounds = last - first + 1;
    oop->Save();
    oop->CheckCourtMatches();
    TCourtList visible;
    oop->InitVisibleCourts(nullptr, &visible);
    if (linesChanged)
        linesChanged(oop);

    TMatchList matches;
    tournament->GetMatchesPerDay(day, &matches);
    std::unordered_set<const TOrderOfPlayItem*> taken;
    int placed = 0;
    for (TMatch* m : matches) {
        if (!m->FCourt || !courts.Contains(m->FCourt))
            continue;
        const TTournamenttime* slot = tournament->DateTimeToTournamentTime(m->FPlayTime);
        const int position = slot ? dayTimes.IndexOf(slot) : -1;
        if (position < first || position > last)
            continue;
        const int line = position - first + 1;
        TOrderOfPlayItem* cell = oop->FOrderOfPlayItems->ItemByCourtRound(m->FCourt, line);
        // The earlier match keeps the cell; the later one keeps its time, as one whose cell does not exist.
        if (!cell || !taken.insert(cell).second)
            continue;
        if (line == 1) {
            cell->FOrderOfPlayType = 1;
            cell->FTime = TimeOf(m->FPlayTime);
        } else {
            cell->FOrderOfPlayType = 0;
        }
        cell->SetMatch(m);
        cell->Save();
        m->SetPlayTimeFromOOP();
        ++placed;
    }
    if (oop->FOrvaneOrderOfPlay)
        oop->FOrvaneOrderOfPlay->CheckConflicts();
    return placed;
}
