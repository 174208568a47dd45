// The judo mat schedule: cutting the events of a block into parts that fit the block's longest part,
// the free stretches of each mat, placing the parts of one event side by side on neighbouring mats,
// splitting an item into consecutive items, and the orders and texts of blocks, items and parts.
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

using namespace model;

namespace {

// Plans the events of a block onto mats. MakeSchedule cuts each event that has matches into equal
// parts, sorts the parts and then handles one event at a time: it works out the free stretches of
// the event's mats and puts the parts there at one common start. The stretches in
// AvailableCourtTimes are rebuilt for each event from the items then on the mats, so the
// calculation has to run before each placement. When no start fits, the parts simply stay without
// an item. The remaining code splits an item and supplies orders, totals and texts.
constexpr double EventScheduleMinutesPerDay = 24.0 * 60;

// Nothing on a mat is planned to start at or after 23:45.
TDateTime LatestMatStart()
{
    // A bare time of day without a date, about 0.99 of a day. Block and item times are compared
    // with it as they stand.
    return EncodeTime(23, 45, 0, 0);
}

TDateTime AddMinutesToTime(TDateTime time, int minutes)
{
    // A TDateTime counts days, so 90 minutes add 90 / 1440 = 0.0625.
    return time + minutes / EventScheduleMinutesPerDay;
}

// Whole minutes from a to b, read to the millisecond so that sums of minutes do not lose one.
int WholeMinutesBetween(TDateTime a, TDateTime b)
{
    // Times are binary fractions of a day, so 9:00 to 9:30 can come out a hair under 30 minutes.
    // Without the rounding the division below would give 29, and a stretch exactly as long as a
    // part would be refused.
    const int64_t msecs = Round((b - a) * MSecsPerDay);
    return int(msecs / 60000);
}

int CompareMatOrder(const TCourt* a, const TCourt* b)
{
    // A missing court sorts before a real one, and two missing courts are equal.
    if (!a || !b)
        return CompareValues(a != nullptr, b != nullptr);
    // The ID comes last so that two courts with the same sort order and name still have a fixed
    // order.
    return FirstDifference({CompareValues(a->FSortOrder, b->FSortOrder), CompareText(a->FName, b->FName),
                            CompareValues(a->FID, b->FID)});
}

TDateTime BlockDayDate(const TEventScheduleBlock* block)
{
    const TEventSchedule* schedule = block->FEventSchedule;
    // A block without a schedule or day gets date 0 and so sorts before the dated ones.
    return schedule && schedule->FTournamentDay ? DateOf(schedule->FTournamentDay->FDate) : 0;
}

int CompareBlockStart(const TEventScheduleBlock* a, const TEventScheduleBlock* b)
{
    // The day comes from the schedule and only the time of day from the block, so a date inside
    // FStartTime has no influence.
    return FirstDifference({CompareDateTime(BlockDayDate(a), BlockDayDate(b)),
                            CompareDateTime(TimeOf(a->FStartTime), TimeOf(b->FStartTime))});
}

int PartEventDuration(const TEventPart* part)
{
    return part->FEvent ? part->FEvent->FDuration : 0;
}

int PartEventID(const TEventPart* part)
{
    return part->FEvent ? part->FEvent->FID : 0;
}

// How many parts an event of that many minutes is cut into so that no part runs over the maximum:
// 1, 2 or 4.
int EventPartCount(int duration, int maxDuration)
{
    // With a maximum of 60, 50 minutes stay whole, 100 become two parts of 50, and 150 would give
    // two of 75, so they become four. The doubling is tried once, which makes four the ceiling.
    int parts = 1;
    if (duration > maxDuration)
        parts = 2;
    if (Round(double(duration) / parts) > maxDuration)
        parts *= 2;
    return parts;
}

// The mats an event is planned on: its location's, else the first courts of the tournament, as many
// as the day uses.
void EventCourts(const TEventScheduleBlock* block, const TEvent* event, TCourtList& courts)
{
    if (event->FLocation) {
        // A location offers its whole court list; the day's number of courts limits only events
        // without a location.
        for (TCourt* court : *event->FLocation->FCourts)
            courts.Add(court);
        return;
    }
    const TTournament* t = block->GetTournament();
    // A block without a schedule counts as using no courts, so an event without a location then
    // gets no mats.
    const int numCourts = block->FEventSchedule ? block->FEventSchedule->FNumCourts : 0;
    if (!t)
        return;
    for (int i = 0; i < t->Courts->Count() && i < numCourts; ++i)
        courts.Add(t->Courts->GetItem(i));
}

// Keeps the chosen courts from the first one that starts a row of at least `needed` courts following
// each other in the tournament's courts; empties the list when there is none.
void KeepFirstCourtRow(TAvailableCourtTimesList& chosen, int needed)
{
    // Neighbours are looked for only between adjacent entries, so the list must be in mat order
    // first.
    chosen.SortCourt();
    while (chosen.Count() > 0) {
        int row = 1;
        // An entry without a court ends the row. With court indexes 0, 2, 3 and two needed, the
        // row at 0 has length 1 and is dropped, and the next one, 2 and 3, is kept.
        while (row < chosen.Count() && chosen[row]->FCourt && chosen[row - 1]->FCourt
               && chosen[row]->FCourt->Index() == chosen[row - 1]->FCourt->Index() + 1)
            ++row;
        // The row may be longer than needed and other courts may follow it; the caller uses only
        // the first `needed` entries.
        if (row >= needed)
            return;
        chosen.Delete(0);
    }
}

}  // namespace

// --- free court times

int TAvailableCourtTime::Duration() const
{
    return WholeMinutesBetween(FStartTime, FEndTime);
}

bool TAvailableCourtTime::IsAvailable(TDateTime aStartTime, TDateTime aEndTime) const
{
    // Both ends are inclusive, so a part that fills the stretch exactly still fits.
    return CompareDateTime(aStartTime, FStartTime) >= 0 && CompareDateTime(aEndTime, FEndTime) <= 0;
}

void TAvailableCourtTimesList::SortTime()
{
    // PlaceEventParts relies on this order: the first entry has the earliest start, and equal
    // starts go by mat.
    ExchangeSort([](const TAvailableCourtTime* a, const TAvailableCourtTime* b) {
        return FirstDifference(
            {CompareDateTime(a->FStartTime, b->FStartTime), CompareMatOrder(a->FCourt, b->FCourt)});
    });
}

void TAvailableCourtTimesList::SortCourt()
{
    ExchangeSort([](const TAvailableCourtTime* a, const TAvailableCourtTime* b) {
        return CompareMatOrder(a->FCourt, b->FCourt);
    });
}

// --- schedules

TEventSchedule* TEventSchedules::ItemByDay(const TTournamentDay* tournamentDay) const
{
    for (TEventSchedule* schedule : *this)
        if (schedule->FTournamentDay == tournamentDay)
            return schedule;
    return nullptr;
}

void TEventSchedule::Clear()
{
    for (TEventScheduleBlock* block : *FBlocks)
        block->Clear();
}

bool TEventSchedule::IsUsed() const
{
    // One item with a part is enough; blocks with no items, or with empty items only, do not make
    // the day used.
    for (const TEventScheduleBlock* block : *FBlocks)
        for (const TEventScheduleItem* item : *block->FEventScheduleItems)
            if (item->FEventParts->Count() > 0)
                return true;
    return false;
}

TDateTime TEventSchedule::StartTime() const
{
    if (FBlocks->Count() == 0)
        return EncodeTime(9, 0, 0, 0);
    TDateTime earliest = FBlocks->Get(0)->FStartTime;
    for (const TEventScheduleBlock* block : *FBlocks)
        if (block->FStartTime < earliest)
            earliest = block->FStartTime;
    // The cap also applies when the earliest block itself starts after 23:45.
    return std::min(earliest, LatestMatStart());
}

TDateTime TEventSchedule::EndTime() const
{
    return EncodeTime(23, 0, 0, 0);
}

// --- blocks

void TEventScheduleBlock::Clear()
{
    DeleteAll(*FEventScheduleItems);
}

QString TEventScheduleBlock::AsString() const
{
    return FormatDateTime(QStringLiteral("t"), FStartTime);
}

QString TEventScheduleBlock::AsDateString() const
{
    const TTournamentDay* day = FEventSchedule ? FEventSchedule->FTournamentDay : nullptr;
    return (day ? day->AsString() : QString()) + QLatin1Char(' ') + AsString();
}

int TEventScheduleBlock::TotalDuration() const
{
    // Counts events without matches too, although MakeSchedule makes no parts for them.
    int total = 0;
    for (const TEvent* event : *FEvents)
        total += event->FDuration;
    return total;
}

double TEventScheduleBlock::Progress() const
{
    int results = 0;
    int matches = 0;
    for (const TEvent* event : *FEvents) {
        results += event->FDrawStats->FNumResults;
        matches += event->FDrawStats->FNumMatches;
    }
    // The counts are added up before dividing, so big events weigh more: 2 of 4 and 0 of 12 give
    // 0.125, not 0.25. A block without matches gives 0 instead of a division by zero.
    return matches == 0 ? 0 : double(results) / matches;
}

void TEventScheduleBlock::MakeSchedule()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    FEvents->SortNumEntries();
    // Only parts are deleted here. Clear is not called, so items still on the mats keep their room
    // when the free times are worked out.
    DeleteAll(*FEventPartList);
    for (TEvent* event : *FEvents) {
        // This must come before the test for matches: an event that no longer has any loses its
        // old parts and gets no new ones.
        DeleteAll(*event->FEventParts);
        if (event->TotalMatches == 0)
            continue;
        const int parts = EventPartCount(event->FDuration, FMaxDuration);
        // Integer division drops the remainder: 150 minutes in four parts give 37 each.
        const int actual = event->FDuration / parts;
        // Rounds up to whole quarters of an hour: 37 becomes 45, while 30 stays 30. Mats are
        // booked with this length, and the actual one is kept beside it.
        const int planned = (actual + 14) / 15 * 15;
        for (int nr = 1; nr <= parts; ++nr) {
            TEventPart* part = t->EventParts->Add();
            part->FPartNr = nr;
            part->SetBlock(this);
            part->SetEvent(event);
            part->FTotalParts = parts;
            part->FDuration = planned;
            part->FActualDuration = actual;
            part->Save();
        }
    }
    FEventPartList->Sort();

    // One event at a time: its parts stand together after the sort.
    const std::vector<TEventPart*> parts = FEventPartList->Items();
    // The group always takes at least the part at `first`, so the loop moves on each time.
    for (size_t first = 0; first < parts.size();) {
        TEventPartList group;
        size_t next = first;
        while (next < parts.size() && parts[next]->FEvent == parts[first]->FEvent)
            group.Add(parts[next++]);
        TCourtList courts;
        // Parts without an event get an empty court list and are therefore not placed.
        if (parts[first]->FEvent)
            EventCourts(this, parts[first]->FEvent, courts);
        CalculateAvailableCourtTimes(courts);
        PlaceEventParts(group);
        first = next;
    }
}

void TEventScheduleBlock::CalculateAvailableCourtTimes(const TCourtList& courts)
{
    AvailableCourtTimes->Clear();
    const TDateTime limit = LatestMatStart();
    for (TCourt* court : courts) {
        TEventScheduleItemList items;
        const auto collect = [&](const TEventScheduleBlock* block) {
            // Items that ended before this block starts cannot limit it and are left out.
            for (TEventScheduleItem* item : *block->FEventScheduleItems)
                if (item->FCourt == court && CompareDateTime(item->FEndTime, FStartTime) >= 0)
                    items.Add(item);
        };
        // The blocks of a day share the mats, so the items of all of them count, not just this
        // block's own.
        if (FEventSchedule)
            for (const TEventScheduleBlock* block : *FEventSchedule->FBlocks)
                collect(block);
        else
            collect(this);
        // The cursor below only moves forward, which is right only when the items come by start
        // time.
        items.SortTime();

        const auto addFree = [&](TDateTime start, TDateTime end) {
            TAvailableCourtTime* free = AvailableCourtTimes->Add();
            free->FStartTime = start;
            free->FEndTime = end;
            free->FCourt = court;
        };
        // The cursor is the moment from which the mat is free. From 9:00, with items 10:00-11:00
        // and 10:30-12:00, the stretches are 9:00-10:00 and 12:00-23:45.
        TDateTime cursor = FStartTime;
        for (const TEventScheduleItem* item : items) {
            if (CompareDateTime(item->FStartTime, cursor) <= 0) {
                // An item inside an earlier one (a stretched item overlaps its neighbour) frees nothing.
                cursor = std::max(cursor, item->FEndTime);
            } else if (CompareDateTime(item->FStartTime, limit) < 0) {
                addFree(cursor, item->FStartTime);
                cursor = item->FEndTime;
            }
        }
        // An item starting at or after the limit left the cursor alone, so the last stretch still
        // runs up to the limit.
        if (CompareDateTime(cursor, limit) < 0)
            addFree(cursor, limit);
    }
}

void TEventScheduleBlock::PlaceEventParts(const TEventPartList& parts)
{
    TTournament* t = GetTournament();
    if (!t || parts.Count() == 0)
        return;
    const int needed = parts.Count();
    // The first part's length stands for the whole group, as MakeSchedule gives the parts of one
    // event the same planned duration.
    const int duration = parts[0]->FDuration;
    TAvailableCourtTimesList candidates;
    for (TAvailableCourtTime* free : *AvailableCourtTimes)
        if (free->Duration() >= duration)
            candidates.Add(free);
    candidates.SortTime();
    if (candidates.Count() == 0)
        return;

    TDateTime start = candidates[0]->FStartTime;
    // Only the starts of free stretches are tried, in rising order. For two parts of 45 minutes
    // with mat 1 free from 9:00 and mat 2 from 9:30, only mat 1 fits at 9:00; at 9:30 both do, and
    // both parts start then.
    for (;;) {
        const TDateTime end = AddMinutesToTime(start, duration);
        TAvailableCourtTimesList chosen;
        for (TAvailableCourtTime* free : candidates)
            if (free->IsAvailable(start, end))
                chosen.Add(free);
        // A single part needs no neighbour and takes the first fitting stretch in time order.
        if (needed >= 2)
            KeepFirstCourtRow(chosen, needed);
        if (chosen.Count() >= needed) {
            for (int k = 0; k < needed; ++k) {
                TEventScheduleItem* item = t->EventScheduleItems->Add();
                item->SetBlock(this);
                item->FStartTime = start;
                item->FEndTime = end;
                item->SetCourt(chosen[k]->FCourt);
                item->Save();
                // The parts are sorted by number, so consecutive parts land on consecutive mats.
                parts[k]->SetEventScheduleItem(item);
                parts[k]->Save();
            }
            return;
        }
        const TAvailableCourtTime* later = nullptr;
        // The candidates are sorted by time, so the first start strictly after the current one is
        // the nearest. Skipping equal starts is what makes the outer loop end.
        for (const TAvailableCourtTime* free : candidates)
            if (CompareDateTime(free->FStartTime, start) > 0) {
                later = free;
                break;
            }
        if (!later)
            return;
        start = later->FStartTime;
    }
}

void TEventScheduleBlocks::Sort()
{
    ExchangeSort(CompareBlockStart);
}

void TEventScheduleBlockList::Sort()
{
    ExchangeSort(CompareBlockStart);
}

// --- items and parts

void TEventScheduleItem::Split()
{
    TTournament* t = GetTournament();
    if (!t || FEventParts->Count() < 2)
        return;
    // Works on a copy, because the loop hands the parts over to other items.
    const std::vector<TEventPart*> parts = FEventParts->Items();
    // The first part stays in this item. Three parts of 45 minutes from 9:00 become 9:00-9:45,
    // 9:45-10:30 and 10:30-11:15; other items on the mat are not moved.
    FEndTime = AddMinutesToTime(FStartTime, parts[0]->FDuration);
    Save();
    TDateTime start = FEndTime;
    for (size_t i = 1; i < parts.size(); ++i) {
        TEventScheduleItem* item = t->EventScheduleItems->Add();
        item->SetBlock(FBlock);
        item->SetCourt(FCourt);
        item->FStartTime = start;
        item->FEndTime = AddMinutesToTime(start, parts[i]->FDuration);
        item->Save();
        parts[i]->SetEventScheduleItem(item);
        parts[i]->Save();
        start = item->FEndTime;
    }
}

void TEventScheduleItemList::SortTime()
{
    ExchangeSort([](const TEventScheduleItem* a, const TEventScheduleItem* b) {
        return CompareDateTime(a->FStartTime, b->FStartTime);
    });
}

void TEventPartList::Sort()
{
    ExchangeSort([](const TEventPart* a, const TEventPart* b) {
        const TEvent* ea = a->FEvent;
        const TEvent* eb = b->FEvent;
        const auto locationID = [](const TEvent* e) { return e && e->FLocation ? e->FLocation->FID : 0; };
        const auto field = [](const TEvent* e, int TEvent::*member) { return e ? e->*member : 0; };
        // Location IDs run from high to low, so events without a location come last, and longer
        // events go before shorter ones. Event ID before part number keeps the parts of one event
        // together, on which the grouping in MakeSchedule depends.
        return FirstDifference({CompareValues(locationID(eb), locationID(ea)),
                                CompareValues(PartEventDuration(b), PartEventDuration(a)),
                                CompareValues(field(ea, &TEvent::FMinAge), field(eb, &TEvent::FMinAge)),
                                CompareValues(field(ea, &TEvent::FMaxAge), field(eb, &TEvent::FMaxAge)),
                                CompareValues(field(ea, &TEvent::FGender), field(eb, &TEvent::FGender)),
                                CompareValues(PartEventID(a), PartEventID(b)), CompareValues(a->FPartNr, b->FPartNr)});
    });
}

int TEventPartList::TotalActualDuration() const
{
    int total = 0;
    // Adds the unrounded minutes: two parts of 37 give 74, although 90 are planned on the mats.
    for (const TEventPart* part : *this)
        total += part->FActualDuration;
    return total;
}

void TEventParts::Sort()
{
    ExchangeSort([](const TEventPart* a, const TEventPart* b) {
        return FirstDifference({CompareValues(PartEventDuration(b), PartEventDuration(a)),
                                CompareValues(PartEventID(a), PartEventID(b)), CompareValues(a->FPartNr, b->FPartNr)});
    });
}
