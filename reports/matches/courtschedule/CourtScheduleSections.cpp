#include "reports/matches/courtschedule/CourtScheduleSections.h"

#include "model/core/Tournament.h"
#include "model/draws/Draws.h"
#include "model/events/Events.h"
#include "model/matches/Matches.h"
#include "model/schedule/Schedule.h"
#include "platform/rtl/SysUtils.h"
#include "reports/matches/OOPGrid.h"

#include <algorithm>
#include <map>
#include <set>

TCourtScheduleSection::TCourtScheduleSection() : CourtList(std::make_unique<TCourtList>()) {}

TCourtScheduleSection::~TCourtScheduleSection() = default;

void GetCourtScheduleTimes(const TTournamentDay* day, TTournamentTimeList& times)
{
    times.Clear();
    if (!day)
        return;
    for (int i = 0; i < day->FTournamentTimes->Count(); ++i) {
        TTournamenttime* slot = day->FTournamentTimes->GetItem(i);
        if (slot->HasTime())
            times.Add(slot);
    }
}

void GetSlotMatches(const TMatchList& dayMatches, TDateTime slotTime, TMatchList& slotMatches)
{
    slotMatches.Clear();
    for (int i = 0; i < dayMatches.Count(); ++i) {
        TMatch* match = dayMatches.GetMatch(i);
        if (CompareDateTime(TimeOf(match->FPlayTime), TimeOf(slotTime)) == 0)
            slotMatches.Add(match);
    }
}

int CourtScheduleColumnCount(const TTournament& tournament, const TTournamentDay* day)
{
    int columns = std::max(1, tournament.Courts->Count());
    TTournamentTimeList times;
    GetCourtScheduleTimes(day, times);
    if (times.Count() == 0)
        return columns;
    TMatchList dayMatches;
    tournament.GetMatchesPerDay(day, &dayMatches);
    TMatchList slotMatches;
    for (int i = 0; i < times.Count(); ++i) {
        GetSlotMatches(dayMatches, times.GetTournamentTime(i)->FTime, slotMatches);
        columns = std::max(columns, slotMatches.Count());
    }
    return columns;
}

void BuildCourtScheduleSections(TCourtScheduleSectionList& list, TCourtScheduleSectionStore& store,
                                const TTournament& tournament, TTournamentDay* day, int courtsPerPage,
                                int roundsPerPage)
{
    // A limit of 0 would divide by zero below; the dialog keeps its spin boxes at 1 or more.
    if (courtsPerPage < 1 || roundsPerPage < 1)
        throw ERangeError(QStringLiteral("Court schedule pages need at least one court and one time slot"));
    TTournamentTimeList times;
    GetCourtScheduleTimes(day, times);
    const int slotCount = times.Count();
    const int columns = CourtScheduleColumnCount(tournament, day);
    for (const TGridSectionBounds& bounds : CutGridSections(columns, slotCount, courtsPerPage, roundsPerPage)) {
        auto section = std::make_unique<TCourtScheduleSection>();
        section->TournamentDay = day;
        section->X1 = bounds.X1;
        section->X2 = bounds.X2;
        section->Y1 = bounds.Y1;
        section->Y2 = bounds.Y2;
        for (int k = 0; k < tournament.Courts->Count(); ++k)
            section->CourtList->Add(tournament.Courts->GetItem(k));
        while (section->CourtList->Count() < columns)
            section->CourtList->Add(nullptr);
        list.Add(section.get());
        store.push_back(std::move(section));
    }
}

std::vector<TMatch*> AssignSlotMatchesToColumns(const TCourtList& courts, const TMatchList& slotMatches)
{
    std::vector<TMatch*> row(size_t(courts.Count()), nullptr);
    std::vector<TMatch*> rest;
    for (int i = 0; i < slotMatches.Count(); ++i) {
        TMatch* match = slotMatches.GetMatch(i);
        const int place = match->FCourt ? courts.IndexOf(match->FCourt) : -1;
        if (place >= 0 && !row[size_t(place)])
            row[size_t(place)] = match;
        else
            rest.push_back(match);
    }
    auto free = row.begin();
    for (TMatch* match : rest) {
        free = std::find(free, row.end(), nullptr);
        if (free == row.end())
            break;
        *free = match;
    }
    return row;
}

namespace {

// The mat and start of the first of the event's parts that stands on a mat; none when no part does.
const TEventScheduleItem* FirstPlacedItem(const TEvent* event)
{
    for (const TEventPart* part : *event->FEventParts)
        if (part->FEventScheduleItem && part->FEventScheduleItem->FCourt)
            return part->FEventScheduleItem;
    return nullptr;
}

} // namespace

int TMatRunningOrder::Rows() const
{
    size_t rows = 0;
    for (const std::vector<TMatch*>& contests : Contests)
        rows = std::max(rows, contests.size());
    return int(rows);
}

TMatRunningOrder MatRunningOrder(const TTournament& tournament, const TTournamentDay* day)
{
    TMatRunningOrder order;
    const TEventSchedule* schedule = day ? tournament.EventSchedules->ItemByDay(day) : nullptr;
    if (!schedule)
        return order;
    std::set<const TCourt*> used;
    struct TContest {
        TMatch* Match;
        TDateTime Time; // time of day
    };
    std::map<const TCourt*, std::vector<TContest>> byMat;
    TEventScheduleBlockList blocks;
    for (TEventScheduleBlock* block : *schedule->FBlocks)
        blocks.Add(block);
    blocks.Sort();
    for (const TEventScheduleBlock* block : blocks) {
        for (const TEventScheduleItem* item : *block->FEventScheduleItems)
            if (item->FCourt && item->FEventParts->Count() > 0)
                used.insert(item->FCourt);
        for (const TEvent* event : *block->FEvents) {
            const TEventScheduleItem* placed = FirstPlacedItem(event);
            for (const TDraw* draw : *event->FDraws)
                for (TMatch* match : *draw->FMatches) {
                    if (!match->IsMatch() || !match->IsPlayable())
                        continue;
                    // A contest not yet given its mat and time stands where its category starts.
                    const TCourt* mat = match->FCourt ? match->FCourt : placed ? placed->FCourt : nullptr;
                    const TDateTime time = match->FPlayTime != 0 ? TimeOf(match->FPlayTime)
                                           : placed              ? TimeOf(placed->FStartTime)
                                                                 : TimeOf(block->FStartTime);
                    byMat[mat].push_back({match, time});
                }
        }
    }
    order.Planned = !used.empty();
    for (const auto& [mat, contests] : byMat)
        if (mat)
            used.insert(mat);
    for (TCourt* court : *tournament.Courts)
        if (used.count(court))
            order.Mats.push_back(court);
    if (byMat.count(nullptr))
        order.Mats.push_back(nullptr);
    for (TCourt* mat : order.Mats) {
        std::vector<TContest> contests = byMat[mat];
        std::stable_sort(contests.begin(), contests.end(), [](const TContest& a, const TContest& b) {
            if (const int c = CompareDateTime(a.Time, b.Time))
                return c < 0;
            return a.Match->FMatchOrder < b.Match->FMatchOrder;
        });
        std::vector<TMatch*>& column = order.Contests.emplace_back();
        for (const TContest& contest : contests)
            column.push_back(contest.Match);
    }
    return order;
}

void BuildMatScheduleSections(TCourtScheduleSectionList& list, TCourtScheduleSectionStore& store,
                              const TMatRunningOrder& order, TTournamentDay* day, int matsPerPage, int rowsPerPage)
{
    if (matsPerPage < 1 || rowsPerPage < 1)
        throw ERangeError(QStringLiteral("Mat schedule pages need at least one mat and one contest"));
    const int columns = std::max(1, int(order.Mats.size()));
    for (const TGridSectionBounds& bounds : CutGridSections(columns, order.Rows(), matsPerPage, rowsPerPage)) {
        auto section = std::make_unique<TCourtScheduleSection>();
        section->TournamentDay = day;
        section->X1 = bounds.X1;
        section->X2 = bounds.X2;
        section->Y1 = bounds.Y1;
        section->Y2 = bounds.Y2;
        section->MatOrder = &order;
        for (TCourt* mat : order.Mats)
            section->CourtList->Add(mat);
        list.Add(section.get());
        store.push_back(std::move(section));
    }
}

bool DayHasSlotMatches(const TTournament& tournament, const TTournamentDay* day)
{
    TTournamentTimeList times;
    GetCourtScheduleTimes(day, times);
    if (times.Count() == 0)
        return false;
    TMatchList dayMatches;
    tournament.GetMatchesPerDay(day, &dayMatches);
    TMatchList slotMatches;
    for (int i = 0; i < times.Count(); ++i) {
        GetSlotMatches(dayMatches, times.GetTournamentTime(i)->FTime, slotMatches);
        if (slotMatches.Count() > 0)
            return true;
    }
    return false;
}
