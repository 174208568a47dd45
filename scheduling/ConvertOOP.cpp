#include "scheduling/ConvertOOP.h"

#include "model/OrvaneTournament.h"
#include "model/core/OrvaneViews.h"
#include "model/schedule/PlanningBatch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>
#include <vector>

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

namespace {

// Whether the match already has a cell on the order of play.
bool HasCellOn(const TMatch* match, const TOrderOfPlay* oop)
{
    for (const TOrderOfPlayItem* item : *match->FOrderOfPlayItems)
        if (item->FOrderOfPlay == oop)
            return true;
    return false;
}

// Whether the cell code can name the court.
bool FitsCellCode(const TCourt* court)
{
    return court && court->FID > 0 && court->FID < 1000;
}

// The last line of the court that holds a match or rubber; 0 for none.
int LastUsedLine(const TOrderOfPlay* oop, const TCourt* court)
{
    int last = 0;
    for (const TOrderOfPlayItem* item : *oop->FOrderOfPlayItems)
        if ((item->FMatch || item->FSubMatch) && item->Court() == court)
            last = std::max(last, item->RoundNr());
    return last;
}

// The day's cell of the court on the line, made (attached, not yet saved) when the day has none.
TOrderOfPlayItem* CellOf(TTournament* tournament, TOrderOfPlay* oop, const TCourt* court, int line)
{
    const int code = OrderOfPlayCellCode(line, court);
    if (TOrderOfPlayItem* cell = oop->FOrderOfPlayItems->ItemByPlanning(code))
        return cell;
    TOrderOfPlayItem* cell = tournament->OrderOfPlayItems->Add();
    cell->FPlanning = code;
    cell->SetOrderOfPlay(oop);
    return cell;
}

} // namespace

int PlaceTimedMatches(TTournament* tournament, TOrderOfPlay* oop)
{
    if (!tournament || !oop || !oop->FTournamentDay || oop->FLocked)
        return 0;
    TMatchList dayMatches;
    tournament->GetMatchesPerDay(oop->FTournamentDay, &dayMatches);
    // Per court, in the order of the day's courts as the tournament lists them.
    std::map<int, std::pair<TCourt*, std::vector<TMatch*>>> perCourt;
    for (TMatch* match : dayMatches) {
        if (!match->IsMatch() || match->FPlayTime == 0 || !FitsCellCode(match->FCourt) || HasCellOn(match, oop))
            continue;
        auto& entry = perCourt[match->FCourt->Index()];
        entry.first = match->FCourt;
        entry.second.push_back(match);
    }
    if (perCourt.empty())
        return 0;
    int placed = 0;
    RunInPlanningBatch(tournament, [&] {
        bool dayChanged = false;
        for (auto& [index, entry] : perCourt) {
            auto& [court, matches] = entry;
            std::stable_sort(matches.begin(), matches.end(), [](const TMatch* a, const TMatch* b) {
                const int byTime = CompareDateTime(a->FPlayTime, b->FPlayTime);
                return byTime != 0 ? byTime < 0 : a->FMatchOrder < b->FMatchOrder;
            });
            if (!oop->FCourts->Contains(court)) {
                oop->FCourts->Add(court);
                dayChanged = true;
            }
            int line = LastUsedLine(oop, court);
            for (TMatch* match : matches) {
                ++line;
                if (line > oop->FNumRounds) {
                    oop->FNumRounds = line;
                    dayChanged = true;
                }
                TOrderOfPlayItem* cell = CellOf(tournament, oop, court, line);
                const TDateTime time = TimeOf(match->FPlayTime);
                const bool timed = CompareDateTime(time, 0.0) != 0;
                if (line == 1 && timed) {
                    cell->FOrderOfPlayType = oltStartingAt;
                    cell->FTime = time;
                } else if (timed) {
                    cell->FOrderOfPlayType = oltNotBefore;
                    cell->FTime = time;
                } else {
                    cell->FOrderOfPlayType = oltFollowedBy;
                }
                cell->SetMatch(match);
                cell->Save();
                ++placed;
            }
        }
        if (dayChanged)
            oop->Save();
    });
    if (oop->FOrvaneOrderOfPlay)
        oop->FOrvaneOrderOfPlay->CheckConflicts();
    return placed;
}
