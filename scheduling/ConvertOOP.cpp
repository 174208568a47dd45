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

// Whether the match already has a cell on the order of play that it keeps.
bool HasCellOn(const TMatch* match, const TOrderOfPlay* oop, const std::unordered_set<const TOrderOfPlayItem*>& freed)
{
    for (const TOrderOfPlayItem* item : *match->FOrderOfPlayItems)
        if (item->FOrderOfPlay == oop && !freed.contains(item))
            return true;
    return false;
}

// Whether the cell lies on the match's play date and on its court.
bool FollowsMatch(const TOrderOfPlayItem* cell, const TMatch* match)
{
    const TTournamentDay* day = cell->FOrderOfPlay ? cell->FOrderOfPlay->FTournamentDay : nullptr;
    return day && IsSameDay(day->FDate, match->FPlayTime) && cell->Court() == match->FCourt;
}

// Whether the match was given another day or court by time since it took its cells. Placing a match in a cell
// gives it the date and court of the first cell of its latest day, so a match the order of play placed (on one
// day or on several) follows that cell and never counts as moved. A match on court or played is where it was
// called, not re-planned, and keeps its cells.
bool MovedByTime(const TMatch* match)
{
    if (match->FPlayTime == 0 || !match->FCourt || match->FStartTime != 0 || match->FWinner != wnNone)
        return false;
    const TOrderOfPlayItem* last = match->FOrderOfPlayItems->LastScheduledItem();
    return last && !FollowsMatch(last, match);
}

// The cells of unlocked days holding a match moved by time that lie on another day or court than the match.
std::vector<TOrderOfPlayItem*> CellsLeftBehind(const TTournament* tournament)
{
    std::vector<TOrderOfPlayItem*> cells;
    for (const TOrderOfPlay* oop : *tournament->OrderOfPlays) {
        if (oop->FLocked)
            continue;
        for (TOrderOfPlayItem* cell : *oop->FOrderOfPlayItems)
            if (cell->FMatch && MovedByTime(cell->FMatch) && !FollowsMatch(cell, cell->FMatch))
                cells.push_back(cell);
    }
    return cells;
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

void EmptyOrderOfPlayCell(TOrderOfPlayItem* cell)
{
    cell->SetMatch(nullptr);
    cell->SetSubMatch(nullptr);
    cell->FText.clear();
    cell->FToFinish = false;
    cell->Save();
}

int PlaceTimedMatches(TTournament* tournament, TOrderOfPlay* oop)
{
    if (!tournament || !oop || !oop->FTournamentDay)
        return 0;
    const std::vector<TOrderOfPlayItem*> leftBehind = CellsLeftBehind(tournament);
    std::unordered_set<const TOrderOfPlayItem*> freed(leftBehind.begin(), leftBehind.end());
    // Per court, in the order of the day's courts as the tournament lists them.
    std::map<int, std::pair<TCourt*, std::vector<TMatch*>>> perCourt;
    if (!oop->FLocked) {
        TMatchList dayMatches;
        tournament->GetMatchesPerDay(oop->FTournamentDay, &dayMatches);
        for (TMatch* match : dayMatches) {
            if (!match->IsMatch() || match->FPlayTime == 0 || !FitsCellCode(match->FCourt) ||
                HasCellOn(match, oop, freed))
                continue;
            auto& entry = perCourt[match->FCourt->Index()];
            entry.first = match->FCourt;
            entry.second.push_back(match);
        }
    }
    if (perCourt.empty() && leftBehind.empty())
        return 0;
    int changed = 0;
    std::unordered_set<TOrderOfPlay*> changedDays;
    RunInPlanningBatch(tournament, [&] {
        for (TOrderOfPlayItem* cell : leftBehind) {
            changedDays.insert(cell->FOrderOfPlay);
            // The match keeps the time and court it was given.
            EmptyOrderOfPlayCell(cell);
            ++changed;
        }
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
                changedDays.insert(oop);
                ++changed;
            }
        }
        if (dayChanged)
            oop->Save();
    });
    for (TOrderOfPlay* day : changedDays)
        if (day && day->FOrvaneOrderOfPlay)
            day->FOrvaneOrderOfPlay->CheckConflicts();
    return changed;
}
