/*
 * Cuts one tournament day into the page sections that the court schedule prints, from either of
 * two sources. By time slots, the day's timed slots are the rows and the courts the columns,
 * padded until the fullest slot fits; a row's matches are then spread over those columns. For a
 * day planned in blocks, the contests are lined up mat by mat and the sections point back to that
 * order. Both ways end in the same cutting step, which leaves the sections owned by the store,
 * with plain pointers in the list.
 */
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
        // Slots without a time are dropped, so a position in times can differ from the one in
        // FTournamentTimes; the Y bounds of a section count in times.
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

namespace {
// The most matches that one of the day's time slots holds; 0 for a day without slots.
int MostSlotMatches(const TTournament& tournament, const TTournamentDay* day)
{
    TTournamentTimeList times;
    GetCourtScheduleTimes(day, times);
    if (times.Count() == 0)
        return 0;
    TMatchList dayMatches;
    tournament.GetMatchesPerDay(day, &dayMatches);
    TMatchList slotMatches;
    int most = 0;
    for (int i = 0; i < times.Count(); ++i) {
        GetSlotMatches(dayMatches, times.GetTournamentTime(i)->FTime, slotMatches);
        most = std::max(most, slotMatches.Count());
    }
    return most;
}
} // namespace

int CourtScheduleColumnCount(const TTournament& tournament, const TTournamentDay* day)
{
    // With 3 courts and 5 matches in the fullest slot this gives 5; with 2 matches it stays at 3.
    // The 1 keeps a column for a tournament without courts.
    return std::max({1, tournament.Courts->Count(), MostSlotMatches(tournament, day)});
}

namespace {
// The pages of a grid of `columns` by `rows` cells, each section holding the columns' courts.
void AddSections(TCourtScheduleSectionList& list, TCourtScheduleSectionStore& store, TTournamentDay* day,
                 const std::vector<TCourt*>& courts, int columns, int rows, int columnsPerPage, int rowsPerPage,
                 const TMatRunningOrder* matOrder)
{
    for (const TGridSectionBounds& bounds : CutGridSections(columns, rows, columnsPerPage, rowsPerPage)) {
        auto section = std::make_unique<TCourtScheduleSection>();
        section->TournamentDay = day;
        section->X1 = bounds.X1;
        section->X2 = bounds.X2;
        section->Y1 = bounds.Y1;
        section->Y2 = bounds.Y2;
        section->MatOrder = matOrder;
        // Every section gets the complete column list, not just its own X1 to X2, because those
        // bounds index the whole list and a row is spread over all columns before a page picks its
        // share.
        for (TCourt* court : courts)
            section->CourtList->Add(court);
        // The list takes the raw pointer before the move empties section. The store owns it, so
        // the store has to live as long as the list is used.
        list.Add(section.get());
        store.push_back(std::move(section));
    }
}
} // namespace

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
    std::vector<TCourt*> courts;
    for (int k = 0; k < tournament.Courts->Count(); ++k)
        courts.push_back(tournament.Courts->GetItem(k));
    courts.resize(std::max(courts.size(), size_t(columns)), nullptr);
    AddSections(list, store, day, courts, columns, slotCount, courtsPerPage, roundsPerPage, nullptr);
}

std::vector<TMatch*> AssignSlotMatchesToColumns(const TCourtList& courts, const TMatchList& slotMatches)
{
    std::vector<TMatch*> row(size_t(courts.Count()), nullptr);
    std::vector<TMatch*> rest;
    // Matches whose court is free are seated first, so that one without a court cannot take a
    // place a later match is entitled to. With courts A, B, C and the matches m1 on B, m2 on B and
    // m3 on none, m1 gets B, then m2 gets A and m3 gets C.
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

// Gathers the contests per mat from the day's blocks, then turns the mats into columns and sorts
// each one. Without a day or a schedule for it, the result has no columns and Planned stays false.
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
                    // Mat and time fall back separately. A contest with mat 2 but no time, in a
                    // category placed on mat 1 at 9:30, is listed on mat 2 at 9:30; if the
                    // category has no place, it gets the block's start.
                    const TDateTime time = match->FPlayTime != 0 ? TimeOf(match->FPlayTime)
                                           : placed              ? TimeOf(placed->FStartTime)
                                                                 : TimeOf(block->FStartTime);
                    byMat[mat].push_back({match, time});
                }
        }
    }
    // Has to be read before the mats of single contests join the set, since Planned speaks only of
    // the categories' places.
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
        // A planned mat without contests gets an empty vector here and thus an empty column, which
        // keeps Contests aligned with Mats.
        std::vector<TContest> contests = byMat[mat];
        // Contests at 9:00 with order 3, 9:00 with order 1 and 8:30 with order 7 come out as 7, 1,
        // 3. The sort is stable, so full ties stay in the order they were gathered.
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
    // At least one column is asked for even without mats. The address of order goes into each
    // section, and that pointer makes the print take its rows from the contests.
    AddSections(list, store, day, order.Mats, std::max(1, int(order.Mats.size())), order.Rows(), matsPerPage,
                rowsPerPage, &order);
}

bool DayHasSlotMatches(const TTournament& tournament, const TTournamentDay* day)
{
    // A day whose matches all miss the slot times gives false, just as a day without matches or
    // slots does.
    return MostSlotMatches(tournament, day) > 0;
}
