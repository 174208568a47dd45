// The planning engine's rows of blocked slots, one bitmap per tournament day and kind of constraint:
// players' and event availability, courts, the players' other matches, rest and daily limits, the
// current time, singles before doubles.
#include "scheduling/PlanEngine.h"

#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

// Clears the bits but keeps the number of rows, so the size checks in the builders below still
// hold after a rebuild.
void ClearPlanRows(TPlanRows& rows)
{
    for (TAvailabilityBits& row : rows)
        ClearAvailabilityBits(row);
}

// Blocking a day sets all 96 bits. Days the rows were not sized for are left alone.
void BlockPlanDay(TPlanRows& rows, int y)
{
    if (y >= 0 && size_t(y) < rows.size())
        FillAvailabilityBits(rows[size_t(y)]);
}

// An x of -1 stands for "no such slot", so a bound or match time that maps to no cell can be
// passed in directly and blocks nothing. The day is checked against the rows, but an upper limit
// for x is not checked here.
void BlockPlanCell(TPlanRows& rows, const QPoint& cell)
{
    if (cell.x() != -1 && cell.y() >= 0 && size_t(cell.y()) < rows.size())
        SetAvailabilityBit(rows[size_t(cell.y())], cell.x());
}

// Gives -1 for a date that is no tournament day. Callers test for it before the conversion to
// size_t, which would turn -1 into a huge index.
int PlanDayIndexOf(const TTournament* t, TDateTime date)
{
    const TTournamentDay* day = t->TournamentDays->ItemByDate(date);
    return day ? day->Index() : -1;
}

// Null when there is no match, no draw, or a draw without an event, so callers need one test for
// all three.
const TEvent* PlannedEventOf(const TMatch* match)
{
    return match && match->FDraw ? match->FDraw->FEvent : nullptr;
}

// A null event counts as singles, because callers use the negated result to recognise singles.
bool IsDoublesEvent(const TEvent* event) { return event && event->IsDoubles(); }

// Length of the per-event limit's window in days (period up to 3 days) or in weeks; 0 when the
// period has none.
void EventPeriodWindow(int period, int& days, int& weeks)
{
    // At most one of the two results ends up above 0, and callers tell day windows from week
    // windows by that. The subtraction relies on the period codes being consecutive: empPerDay
    // gives 1 day, empPer3Days gives 3 days, empPerWeek gives 1 week.
    days = 0;
    weeks = 0;
    if (period == empPerDay || period == empPer2Days || period == empPer3Days)
        days = period - empPerDay + 1;
    else if (period >= empPerWeek && period <= empPer4Weeks)
        weeks = period - empPerWeek + 1;
}

}  // namespace

// The order matters. The rest row measures its distances from the match row, so it is built after
// it. The swap search comes last because it reads the player, event, match and rest rows, and the
// engines it creates copy this engine's court row. The row for the current time is not built here;
// SetCurrentDateTimeAvailability has to be called separately.
void TPlanEngine::InitAvailability()
{
    if (FInitPlanning)
        return;
    SetPlayerAvailability();
    SetEventAvailability();
    SetCourtAvailability();
    SetMatchAvailability();
    SetRestAvailability();
    CalculateSwapMatches();
}

void TPlanEngine::SetPlayerAvailability()
{
    if (!FTournament || FInitPlanning)
        return;
    // Clearing comes before the test for forced planning, so that forcing leaves an empty row
    // instead of the blocks of an earlier build.
    ClearPlanRows(PlayerAvailability);
    if (FForcePlanning)
        return;
    const TTournamentDays& days = *FTournament->TournamentDays;
    for (TPlayer* player : *FPlayers) {
        // The bits of all players are gathered in one row without clearing in between, so a slot
        // that one player cannot make is blocked for the match. ConvertedBits is brought up to
        // date just before it is read.
        for (TAvailability* record : *player->FAvailability) {
            record->SetConvertedBits(true);
            const int y = PlanDayIndexOf(FTournament, record->FDate);
            if (y >= 0 && size_t(y) < PlayerAvailability.size())
                AddAvailabilityBits(PlayerAvailability[size_t(y)], record->ConvertedBits);
        }
        // Blocks every day up to and including the previous week's date. With that date on 10
        // June, 9 and 10 June are blocked and 11 June stays open.
        if (player->FPlaysPreviousWeek && FTournament->FPreviousWeekDate != 0)
            for (int y = 0; y < days.Count(); ++y)
                if (DateOf(days.GetItem(y)->FDate) <= DateOf(FTournament->FPreviousWeekDate))
                    BlockPlanDay(PlayerAvailability, y);
    }
}

void TPlanEngine::SetEventAvailability()
{
    // Without a match the row keeps its former contents; a match without an event, or forced
    // planning, gets a cleared row instead.
    if (!FTournament || FInitPlanning || !FMatch)
        return;
    ClearPlanRows(EventAvailability);
    const TEvent* event = PlannedEventOf(FMatch);
    if (FForcePlanning || !event)
        return;
    for (TAvailability* record : *event->FAvailability) {
        record->SetConvertedBits(false);
        const int y = PlanDayIndexOf(FTournament, record->FDate);
        if (y >= 0 && size_t(y) < EventAvailability.size())
            AddAvailabilityBits(EventAvailability[size_t(y)], record->ConvertedBits);
    }
    const TTournamentDays& days = *FTournament->TournamentDays;
    for (int y = 0; y < days.Count(); ++y) {
        const TDateTime date = DateOf(days.GetItem(y)->FDate);
        // A start or end of 0 leaves that side open. Both dates belong to the allowed period,
        // since only days strictly outside it are blocked, and the time of day is dropped on both
        // sides of the comparison.
        if ((event->FStartDate > 0 && date < DateOf(event->FStartDate)) ||
            (event->FEndDate > 0 && date > DateOf(event->FEndDate)))
            BlockPlanDay(EventAvailability, y);
    }
}

void TPlanEngine::SetCourtAvailability()
{
    if (!FTournament || FInitPlanning)
        return;
    if (FParentPlanEngine) {
        // The parent has just counted the tournament's courts; counting again would rewrite the
        // slots' tournament-wide counters for this match's round.
        const TPlanRows& parent = FParentPlanEngine->CourtAvailability;
        // Copies no more rows than both engines have, so differing day counts cannot run past
        // either vector.
        std::copy_n(parent.begin(), std::min(parent.size(), CourtAvailability.size()), CourtAvailability.begin());
        return;
    }
    // Done before the counting below, and also when planning is forced, so the courts' converted
    // bits are refreshed in either case.
    for (TCourt* court : *FTournament->Courts)
        court->SetConvertedBits();
    ClearPlanRows(CourtAvailability);
    if (FForcePlanning)
        return;
    // Counting the tournament's courts walks every scheduled match; a run of engines whose counters are
    // still current for the same courts skips it.
    const std::vector<const TCourt*> planCourts(FPlanCourts->begin(), FPlanCourts->end());
    TSharedCourtCounts* shared = FSharedCourtCounts;
    // The shared counters are reused only if they were made for the same location and for the same
    // courts in the same order, as the vectors are compared element by element. A limit per time
    // slot always forces a recount, because its counts depend on the match being planned.
    if (!shared || !shared->Current || shared->Location != FLocation || shared->PlanCourts != planCourts ||
        FMaxMatchesPerTimeSlot > 0) {
        FTournament->CalculateCourtAvailability(FPlanCourts.get(), FLocation);
        CountMatchesOfSameRound();
        if (shared) {
            // The counts of the same round belong to one match: with them the counters are not shared.
            shared->Current = FMaxMatchesPerTimeSlot <= 0;
            shared->PlanCourts = planCourts;
            shared->Location = FLocation;
        }
    }
    const int slotCount = SlotsPerDay();
    const TTournamentDays& days = *FTournament->TournamentDays;
    TMatchList atSlot;
    for (int y = 0; y < days.Count() && size_t(y) < CourtAvailability.size(); ++y) {
        const TTournamentTimes& times = *days.GetItem(y)->FTournamentTimes;
        for (int x = 0; x < slotCount && x < times.Count(); ++x) {
            const TTournamenttime* slot = times[x];
            bool blocked = false;
            // An empty list means no restriction. Otherwise the slot is blocked only when each
            // allowed court already has a match there: with two allowed courts and one of them
            // taken, the slot stays open. A match at that time on another court, or without a
            // court, takes none of them.
            if (!FAllowedCourts->IsEmpty()) {
                FTournament->GetMatchesPerTime(slot, &atSlot);
                bool everyCourtTaken = true;
                for (TCourt* court : *FAllowedCourts) {
                    FCourt = court;
                    const bool taken = std::any_of(atSlot.begin(), atSlot.end(),
                                                   [court](const TMatch* m) { return m->FCourt == court; });
                    everyCourtTaken = everyCourtTaken && taken;
                }
                blocked = everyCourtTaken;
            }
            // This limit looks at the number of planning courts left, not at which ones, so it can
            // block a slot even if an allowed court has no match yet.
            if (FTournament->FCourtAvailability != caUnlimited && slot->PlanCourtsFree() <= 0)
                blocked = true;
            // Blocks once the limit is reached: with a limit of 4, a slot holding 3 matches of the
            // round still has room and one holding 4 does not.
            if (FMaxMatchesPerTimeSlot > 0 && slot->FCourtsOfSameRound >= FMaxMatchesPerTimeSlot)
                blocked = true;
            if (blocked)
                SetAvailabilityBit(CourtAvailability[size_t(y)], x);
        }
    }
}

// Adds to the slots' counters without resetting them, so it must follow a fresh count and run once
// for it. The planned match would count itself if it still had its play time, which is why
// BackupPlanning takes that time away first.
void TPlanEngine::CountMatchesOfSameRound()
{
    if (!FTournament || !FMatch || FMaxMatchesPerTimeSlot <= 0)
        return;
    const TDraw* draw = FMatch->FDraw;
    for (TMatch* m : *FTournament->Matches) {
        // Decided matches, matches without a time and entries that are no real match do not use up
        // the limit.
        if (m->FWinner != wnNone || m->FPlayTime == 0 || !m->IsMatch())
            continue;
        TTournamenttime* slot = FTournament->DateTimeToTournamentTime(m->FPlayTime);
        if (!slot)
            continue;
        // Type 1 compares the draws themselves. Other types accept a different draw of the same
        // event and stage, and then a match without a draw belongs to no group.
        const bool sameGroup = FMaxMatchesPerTimeSlotType == 1
                                   ? m->FDraw == draw
                                   : draw && m->FDraw && m->FDraw->FEvent == draw->FEvent && draw->IsSameStage(m->FDraw);
        if (sameGroup && m->MatchDrawType() == FMatch->MatchDrawType() && m->FRoundNr == FMatch->FRoundNr)
            ++slot->FCourtsOfSameRound;
    }
}

// Marks the slots in which the match's participants are already engaged. Forced planning does not
// empty this row, unlike the player, event, court and rest rows; it only switches off the singles
// before doubles rule. SetRestAvailability uses the marked slots as its anchors.
void TPlanEngine::SetMatchAvailability()
{
    if (!FTournament || FInitPlanning)
        return;
    ClearPlanRows(MatchAvailability);
    ClearPlanRows(SinglesDoublesAvailability);
    std::fill(MatchUnknownTime.begin(), MatchUnknownTime.end(), false);
    if (!FMatch)
        return;
    const TDraw* draw = FMatch->FDraw;
    // A round robin has no feeding or following match, so the undecided matches of the group take
    // the place of the two neighbours used in other draws.
    if (draw && draw->IsRoundRobin()) {
        TMatchList group;
        FMatch->GetOtherRoundRobinMatches(&group, false);
        for (const TMatch* m : group)
            if (m->FWinner == wnNone)
                BlockPlanCell(MatchAvailability, FTournament->DateTimeToXY(m->FPlayTime));
    } else {
        // Blocks just the slots of the two neighbouring matches, not the slots before the one or
        // after the other.
        BlockPlanCell(MatchAvailability, MatchBeforeXY);
        BlockPlanCell(MatchAvailability, MatchAfterXY);
    }
    const TEvent* event = PlannedEventOf(FMatch);
    const bool planningDoubles = IsDoublesEvent(event);
    const int slotCount = SlotsPerDay();
    std::vector<TMatch*> scheduled;
    // The possible players of a late round share most of their matches; each blocks the same cells whoever
    // brings it, so it is looked at once.
    std::unordered_set<const TMatch*> seen;
    for (TPlayer* player : *FPlayers) {
        for (TEntry* entry : *player->FEntries) {
            entry->GetScheduledMatches();
            scheduled.assign(entry->FScheduledMatches->begin(), entry->FScheduledMatches->end());
            for (const TMatch* m : scheduled) {
                if (!seen.insert(m).second)
                    continue;
                // Other matches of the same event and stage are skipped unless they are listed in
                // BeforeAfterMatches. Matches in other events or stages do block, since a player
                // cannot be on two courts at once.
                const bool sameEventAndStage = draw && m->FDraw && m->FDraw->FEvent == event && draw->IsSameStage(m->FDraw);
                if (sameEventAndStage && !BeforeAfterMatches->Contains(m))
                    continue;
                const QPoint cell = FTournament->DateTimeToXY(m->FPlayTime);
                if (cell.x() == -1 || cell.y() == -1)
                    continue;
                BlockPlanCell(MatchAvailability, cell);
                if (!FSinglesBeforeDoubles || FForcePlanning || size_t(cell.y()) >= SinglesDoublesAvailability.size())
                    continue;
                const bool otherDoubles = IsDoublesEvent(m->FDraw ? m->FDraw->FEvent : nullptr);
                TAvailabilityBits& row = SinglesDoublesAvailability[size_t(cell.y())];
                // Works within the day of the other match. With a singles match in slot 10, a
                // doubles match is blocked in slots 0 to 10 and may start from slot 11. With a
                // doubles match in slot 10, a singles match is blocked from slot 10 to the end of
                // the day. Several matches add up to the union of their blocks.
                if (planningDoubles && !otherDoubles)
                    for (int x = 0; x <= cell.x(); ++x)
                        SetAvailabilityBit(row, x);
                else if (!planningDoubles && otherDoubles)
                    for (int x = cell.x(); x < slotCount; ++x)
                        SetAvailabilityBit(row, x);
            }
        }
    }
}

// Puts the player's name in front, as the shown line requires, and does not itself look for an
// earlier line of the same kind.
void TPlanEngine::AddLimitLine(TPlayer* player, TDateTime date, int type, const QString& text)
{
    PlanInfoList.AddPlanInfo(player, date, type, player->FormatName() + QLatin1Char(' ') + text);
}

// Needs an up-to-date MatchAvailability, so SetMatchAvailability must have run before. Besides the
// row it fills PlanInfoList, which explains to the user which player caused a full day.
void TPlanEngine::SetRestAvailability()
{
    if (!FTournament || FInitPlanning)
        return;
    ClearPlanRows(RestAvailability);
    if (FForcePlanning)
        return;
    PlanInfoList.Clear();
    const TEvent* event = PlannedEventOf(FMatch);
    const bool planningDoubles = IsDoublesEvent(event);
    const int slotCount = SlotsPerDay();
    const TTournamentDays& days = *FTournament->TournamentDays;
    // Every entry's matches per day counted in one pass over its matches, not one pass a day.
    std::vector<TDateTime> dates;
    // Stops at the same bound as the main loop below, so index y means the same day in dates, in
    // the counts and in the row.
    for (int y = 0; y < days.Count() && size_t(y) < RestAvailability.size(); ++y)
        dates.push_back(DateOf(days.GetItem(y)->FDate));
    // Every possible player of a late round shares the match's path: it is found once.
    const std::unordered_set<const TMatch*> path = TEntry::MatchPath(FMatch);
    // Indexed by player, then by the player's entry, then by day.
    std::vector<std::vector<std::vector<int>>> perDay(size_t(FPlayers->Count()));
    for (int p = 0; p < FPlayers->Count(); ++p) {
        const TEntryList& entries = *(*FPlayers)[p]->FEntries;
        perDay[size_t(p)].resize(size_t(entries.Count()));
        for (int e = 0; e < entries.Count(); ++e)
            entries[e]->MatchesOnDates(dates, FMatch, perDay[size_t(p)][size_t(e)], &path);
    }
    for (int y = 0; y < days.Count() && size_t(y) < RestAvailability.size(); ++y) {
        const TTournamentDay* day = days.GetItem(y);
        const TDateTime date = DateOf(day->FDate);
        const TTournamentTimes& times = *day->FTournamentTimes;
        TAvailabilityBits& row = RestAvailability[size_t(y)];
        const int daySlots = std::min(slotCount, times.Count());
        if (FRestTime > 0) {
            for (int s = 0; s < daySlots; ++s) {
                const TDateTime anchorTime = TimeOf(times[s]->FTime);
                // Rest is measured from the slots of the participants' other matches and from the
                // times of the feeding and following match, in both directions.
                const bool anchor = AvailabilityBitSet(MatchAvailability[size_t(y)], s) ||
                                    CompareDateTime(date + anchorTime, FMatchBefore) == 0 ||
                                    CompareDateTime(date + anchorTime, FMatchAfter) == 0;
                if (!anchor)
                    continue;
                // Within the day only: a late match does not shorten the next morning.
                for (int t = 0; t < daySlots; ++t)
                    if (Round(std::fabs(TimeOf(times[t]->FTime) - anchorTime) * 24 * 60) < FRestTime)
                        SetAvailabilityBit(row, t);
            }
        }
        for (int p = 0; p < FPlayers->Count(); ++p) {
            TPlayer* player = (*FPlayers)[p];
            int dayTotal = 0, eventCount = 0, singlesCount = 0;
            for (int e = 0; e < player->FEntries->Count(); ++e) {
                const TEntry* entry = (*player->FEntries)[e];
                const int n = perDay[size_t(p)][size_t(e)][size_t(y)];
                dayTotal += n;
                if (event && entry->FEvent == event)
                    eventCount = n;
                // Singles are counted only while a singles match is being planned, so the singles
                // limit never blocks a day for a doubles match.
                if (!planningDoubles && !IsDoublesEvent(entry->FEvent))
                    singlesCount += n;
            }
            // A limit of 0 is off. With a limit of 3, two counted matches leave room for the
            // planned one, and three make the day full.
            const bool dayFull = FMaxMatchesPerDay > 0 && dayTotal >= FMaxMatchesPerDay;
            const bool singlesFull = FMaxSinglesPerDay > 0 && singlesCount >= FMaxSinglesPerDay;
            // One player at a limit blocks the whole day for the match. A single day that reaches
            // the per-event limit is blocked whatever the period, but gets no line here; those
            // lines come from SetEventPeriodAvailability.
            if (dayFull || singlesFull || (FMaxMatchesPerEvent > 0 && eventCount >= FMaxMatchesPerEvent))
                FillAvailabilityBits(row);
            if (dayFull)
                AddLimitLine(player, date, pitMaxMatchesPerDay, QStringLiteral("plays maximum matches this day"));
            if (singlesFull)
                AddLimitLine(player, date, pitMaxSinglesPerDay, QStringLiteral("plays maximum singles this day"));
        }
    }
    // Must come after the row and the list have been cleared, because it adds to both.
    SetEventPeriodAvailability();
}

// Counts each player's matches in the event over a window of days or weeks and blocks all
// tournament days of a window that reached the limit. It blocks in RestAvailability and never
// clears it, so it depends on SetRestAvailability having done so.
void TPlanEngine::SetEventPeriodAvailability()
{
    const TEvent* event = PlannedEventOf(FMatch);
    int windowDays = 0, windowWeeks = 0;
    EventPeriodWindow(FEventMaxMatchesPeriod, windowDays, windowWeeks);
    if (FMaxMatchesPerEvent <= 0 || !event || (windowDays == 0 && windowWeeks == 0))
        return;
    const TTournamentDays& days = *FTournament->TournamentDays;
    TTournamentWeekList weeks;
    // Every tournament day gets its week here, which is why the lookup by date further down can be
    // used without a null test.
    for (const TTournamentDay* day : days)
        weeks.AddWeek(day->FDate);
    const QString text = QStringLiteral("plays maximum %1 %2")
                             .arg(event->FullName(), EventMaxMatchesPeriodName(FEventMaxMatchesPeriod).toLower());
    std::vector<int> counts(size_t(days.Count()));
    // Blocks the tournament days dated from..to and gives each its line.
    const auto blockDates = [&](TPlayer* player, TDateTime from, TDateTime to) {
        for (int y = 0; y < days.Count(); ++y) {
            const TDateTime date = DateOf(days.GetItem(y)->FDate);
            if (date >= from && date <= to) {
                BlockPlanDay(RestAvailability, y);
                AddLimitLine(player, date, pitMaxMatchesPerEvent, text);
            }
        }
    };
    for (TPlayer* player : *FPlayers) {
        // Both counters belong to one player and must start at zero for the next one, or matches
        // of different players would add up to a limit none of them reached.
        std::fill(counts.begin(), counts.end(), 0);
        for (int k = 0; k < weeks.Count(); ++k)
            weeks[k]->FNumMatches = 0;
        for (const TEntry* entry : *player->FEntries) {
            if (entry->FEvent != event)
                continue;
            for (int y = 0; y < days.Count(); ++y) {
                const TDateTime date = DateOf(days.GetItem(y)->FDate);
                counts[size_t(y)] = entry->MatchesOnDate(date, FMatch);
                weeks.FindWeek(date)->FNumMatches += counts[size_t(y)];
            }
        }
        if (windowDays > 0) {
            // Tries a window starting on every tournament day, so windows overlap. With a period
            // of 3 days, a limit of 2 and matches on Friday and Saturday, the window from Thursday
            // blocks Thursday to Saturday and the one from Friday blocks Friday to Sunday. Dates
            // are compared, not indexes, so a gap between tournament days counts as elapsed time.
            for (int y = 0; y < days.Count(); ++y) {
                const TDateTime first = DateOf(days.GetItem(y)->FDate);
                const TDateTime last = first + windowDays - 1;
                int sum = 0;
                for (int z = 0; z < days.Count(); ++z) {
                    const TDateTime date = DateOf(days.GetItem(z)->FDate);
                    if (date >= first && date <= last)
                        sum += counts[size_t(z)];
                }
                if (sum >= FMaxMatchesPerEvent)
                    blockDates(player, first, last);
            }
        } else {
            // The same sliding search in steps of calendar weeks, starting at each week that has a
            // tournament day. A week in the window without one is not in the list and adds nothing
            // to the sum.
            for (int k = 0; k < weeks.Count(); ++k) {
                const TDateTime monday = weeks[k]->FDate;
                int sum = 0;
                for (int w = 0; w < windowWeeks; ++w)
                    if (const TTournamentWeek* week = weeks.FindWeek(monday + 7 * w))
                        sum += week->FNumMatches;
                if (sum < FMaxMatchesPerEvent)
                    continue;
                // Each week is blocked from its Monday to the Sunday six days later; blockDates
                // picks the tournament days in that range.
                for (int w = 0; w < windowWeeks; ++w)
                    if (const TTournamentWeek* week = weeks.FindWeek(monday + 7 * w))
                        blockDates(player, week->FDate, week->FDate + 6);
            }
        }
    }
}

void TPlanEngine::SetCurrentDateTimeAvailability()
{
    if (!FTournament || FInitPlanning)
        return;
    ClearPlanRows(NowAvailability);
    if (FForcePlanning || !NowApplies())
        return;
    // Read once, so that all days and slots are compared with the same moment even if midnight
    // passes during the loop.
    const TDateTime now = Now();
    const TTournamentDays& days = *FTournament->TournamentDays;
    for (int y = 0; y < days.Count() && size_t(y) < NowAvailability.size(); ++y) {
        const TTournamentDay* day = days.GetItem(y);
        const TDateTime date = DateOf(day->FDate);
        if (date < DateOf(now)) {
            BlockPlanDay(NowAvailability, y);
        } else if (date == DateOf(now)) {
            const TTournamentTimes& times = *day->FTournamentTimes;
            // The bitmap has 96 bits, so later slots are not marked. Only slots that began before
            // the current time are blocked: at 14:10 a slot of 14:00 is gone and one of 14:15 is
            // open, and a slot starting exactly now stays available. Later days are left
            // untouched.
            for (int x = 0; x < std::min(times.Count(), 96); ++x)
                if (TimeOf(times[x]->FTime) < TimeOf(now))
                    SetAvailabilityBit(NowAvailability[size_t(y)], x);
        }
    }
}
