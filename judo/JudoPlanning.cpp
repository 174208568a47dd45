/*
 * Makes judo draws, places their contests on mats and times, and keeps the day's mat schedule.
 * MakeEventDraws builds settings with BuildEventSettings, has the draws laid out, runs the
 * lottery, stores it with SaveDrawLottery and then calls PlaceEventMatches; MultiMakeEvent does
 * this for several events and merges those that share a schedule item. FMessage carries the
 * reasons for refused draws from MakeEventDraws to the message MultiMakeEvent shows at the end.
 * Schedule edits by hand compute in whole minutes of the day and push later items on the mat down.
 * The callbacks may be unset and are tested before each call.
 */
#include "judo/JudoPlanning.h"

#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "draws/DrawMakerEngine.h"
#include "draws/DrawWizard.h"
#include "judo/JudoGroupDrawOrder.h"
#include "model/OrvaneTournament.h"
#include "model/core/NumberTexts.h"
#include "model/schedule/PlanningBatch.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"

#include <algorithm>
#include <array>

namespace {

constexpr int DefaultMaxDuration = 90;
// The mats of a tournament without any courts yet.
constexpr int DefaultHallMats = 4;
constexpr int DefaultGroupSize = 5;

// The load a draw puts on a mat: PlaceEventMatches adds these counts up to spread the pools
// evenly.
int CountRealPlayable(const TDraw* draw)
{
    int count = 0;
    for (const TMatch* match : *draw->FMatches)
        count += IsRealPlayableMatch(match);
    return count;
}

// Null for a missing part, a part without a schedule item or an item without a mat;
// PlaceEventMatches then keeps the first mat for that part.
TCourt* PartCourt(const TEventPart* part)
{
    return part && part->FEventScheduleItem ? part->FEventScheduleItem->FCourt : nullptr;
}

// The match and its mirrored twin take the play time; the match also the court and its running order.
void PlaceMatch(TMatch* match, TDateTime playTime, TCourt* court)
{
    // The play time comes first because the running order is worked out among the matches planned
    // at that time.
    match->SetPlayTime(playTime);
    match->CalculateMatchOrder();
    match->SetCourt(court);
    match->Save();
    if (TMatch* twin = match->GetReverseMatch()) {
        twin->SetPlayTime(playTime);
        twin->Save();
    }
}

// The smallest of the sizes not below n; 0 when n is above all of them.
int SmallestSizeFor(int n, std::initializer_list<int> sizes)
{
    // The sizes must be listed in ascending order, as the first one that fits is returned: 9 gives
    // 16 from 4, 8, 16, 32.
    for (const int size : sizes)
        if (size >= n)
            return size;
    return 0;
}

// Only the first player of an entry is looked at, and the entry counts once that player's weight
// is checked. A null stage gives an empty list.
TEntryList ApprovedStageEntries(const TStage* stage)
{
    TEntryList entries;
    if (!stage)
        return entries;
    for (const TStageEntry* stageEntry : *stage->FStageEntryList)
        if (TEntry* entry = stageEntry->FEntry; entry && entry->FPlayer1 && entry->FPlayer1->FWeightChecked)
            entries.Add(entry);
    return entries;
}

TClub* PositionClub(const TMatch* position)
{
    return position && position->FEntry && position->FEntry->FPlayer1 ? position->FEntry->FPlayer1->FClub : nullptr;
}

// The entry and its link move together. The values of a are kept aside first, since the first two
// setters overwrite them.
void SwapPositions(TMatch* a, TMatch* b)
{
    TEntry* entry = a->FEntry;
    TLink* link = a->FLink;
    a->SetEntry(b->FEntry);
    a->SetLink(b->FLink);
    b->SetEntry(entry);
    b->SetLink(link);
    a->Save();
    b->Save();
}

constexpr double MinutesPerDay = 24.0 * 60;

int MinutesOfDay(TDateTime time)
{
    // A time is a fraction of a day, so 10:20 is 620/1440 and may come back a hair below 620
    // minutes; rounding instead of cutting off gives 620, and times can be compared as whole
    // minutes.
    return int(Round(TimeOf(time) * MinutesPerDay));
}

TDateTime TimeOfMinutes(int minutes)
{
    return minutes / MinutesPerDay;
}

int ItemMinutes(const TEventScheduleItem* item)
{
    return int(Round((item->FEndTime - item->FStartTime) * MinutesPerDay));
}

// The first part's event of the item whose block starts after the minute; none when every block has begun.
const TEvent* EventBeforeItsBlock(const TEventScheduleItem* item, int minutes)
{
    // A start in the same minute is allowed: with a block from 9:00, minute 540 passes and 539
    // finds the event.
    for (const TEventPart* part : *item->FEventParts)
        if (const TEvent* event = part->FEvent;
            event && event->FBlock && MinutesOfDay(event->FBlock->FStartTime) > minutes)
            return event;
    return nullptr;
}

bool RefuseBeforeBlock(const TEventScheduleItem* item, int minutes)
{
    const TEvent* event = EventBeforeItsBlock(item, minutes);
    if (!event)
        return false;
    MessageDlg(QStringLiteral("You cannot put event %1 before the starttime(%2) of the assigned block.")
                   .arg(event->FullName(), FormatDateTime(QStringLiteral("t"), event->FBlock->FStartTime)),
               TMsgDlgType::mtError, mbOK);
    return true;
}

// The items of the mat in every block of the schedule, earliest first.
TEventScheduleItemList MatItems(const TEventSchedule* schedule, const TCourt* mat)
{
    TEventScheduleItemList items;
    if (!schedule)
        return items;
    for (const TEventScheduleBlock* block : *schedule->FBlocks)
        for (TEventScheduleItem* item : *block->FEventScheduleItems)
            if (item->FCourt == mat)
                items.Add(item);
    items.SortTime();
    return items;
}

} // namespace

// --- the order of contests on the mats

void TJudoPlanning::PlaceEventMatches(TEvent* event)
{
    if (!event)
        return;
    // The first part with a schedule item gives the play time and the fallback mat for the whole
    // event; an event with none is left as it is.
    const TEventPart* scheduled = nullptr;
    for (const TEventPart* part : *event->FEventParts)
        if (part->FEventScheduleItem) {
            scheduled = part;
            break;
        }
    if (!scheduled)
        return;
    const TEventScheduleItem* item = scheduled->FEventScheduleItem;
    const TEventSchedule* schedule = item->FBlock ? item->FBlock->FEventSchedule : nullptr;
    const TTournamentDay* day = schedule ? schedule->FTournamentDay : nullptr;
    const TDateTime playTime = (day ? DateOf(day->FDate) : 0) + item->FStartTime;
    TCourt* firstCourt = item->FCourt;
    const int parts = event->FEventParts->Count();
    // A part without a schedule item plays on the mat of the first placed part.
    std::array<TCourt*, 4> partCourts{firstCourt, firstCourt, firstCourt, firstCourt};
    for (int k = 0; k < std::min(parts, 4); ++k)
        if (TCourt* court = PartCourt(event->FEventParts->GetEventPart(k)))
            partCourts[size_t(k)] = court;

    RunInPlanningBatch(event->GetTournament(), [&] {
        TDrawList roundRobins;
        for (TDraw* draw : *event->FDraws)
            if (draw->IsRoundRobin())
                roundRobins.Add(draw);
        // The largest pools are dealt out first, so that small ones can fill the differences left
        // at the end.
        roundRobins.SortSizeDesc();

        const int lists = std::clamp(parts, 1, 4);
        std::array<TDrawList, 4> matLists;
        std::array<int, 4> loads{};
        std::vector<int> listOfDraw;
        for (TDraw* draw : roundRobins) {
            int best = 0;
            // Each pool goes to the mat with the fewest contests so far, the earlier part on a
            // tie. On two mats, pools of 10, 6, 6 and 3 contests give loads of 10/0, 10/6, 10/12
            // and 13/12.
            for (int k = 1; k < lists; ++k)
                if (loads[size_t(k)] < loads[size_t(best)])
                    best = k;
            loads[size_t(best)] += CountRealPlayable(draw);
            matLists[size_t(best)].Add(draw);
            listOfDraw.push_back(best);
        }

        for (int d = 0; d < roundRobins.Count(); ++d) {
            TDraw* draw = roundRobins.GetDraw(d);
            TMatchList matches;
            for (TMatch* match : *draw->FMatches)
                if (IsRealPlayableMatch(match))
                    matches.Add(match);
            // PlaceMatch works out the running order match by match, so the matches are placed in
            // sorted order.
            matches.SortMatchNrTime();
            TCourt* court = parts < 2 ? firstCourt : partCourts[size_t(listOfDraw[size_t(d)])];
            for (TMatch* match : matches)
                PlaceMatch(match, playTime, court);
        }
        // Merging comes after placing, because it renumbers matches that must already have their
        // play time. Pools on one mat then take turns instead of following each other whole.
        for (const TDrawList& list : matLists)
            OrderDrawMatches(list);

        for (TDraw* draw : *event->FDraws) {
            if (draw->IsRoundRobin())
                continue;
            for (TMatch* match : *draw->FMatches) {
                // Only IsMatch is asked here, so a later contest whose players are not known yet
                // gets its time and mat too.
                if (!match->IsMatch())
                    continue;
                TCourt* court = parts < 2 ? firstCourt : match->FCourt;
                if (parts == 2 || parts == 4) {
                    TMatchList round;
                    match->MatchesInSameRound(&round, false);
                    // The lowest and highest planning number of the round set the range to cut.
                    // Numbers 1 to 8 on four mats give mid 4, q1 2 and q3 6, so 1-2, 3-4, 5-6 and
                    // 7-8 get a mat each; on two mats the cut is after 4. A round of one match
                    // goes to the first mat.
                    int first = match->FPlanning;
                    int last = match->FPlanning;
                    for (const TMatch* m : round) {
                        first = std::min(first, m->FPlanning);
                        last = std::max(last, m->FPlanning);
                    }
                    const int mid = (first + last) / 2;
                    const int p = match->FPlanning;
                    if (parts == 2) {
                        court = p <= mid ? partCourts[0] : partCourts[1];
                    } else {
                        const int q1 = (first + mid) / 2;
                        const int q3 = (mid + last) / 2;
                        court = p <= q1    ? partCourts[0]
                                : p <= mid ? partCourts[1]
                                : p <= q3  ? partCourts[2]
                                           : partCourts[3];
                    }
                }
                PlaceMatch(match, playTime, court);
            }
        }
    });
}

void TJudoPlanning::OrderDrawMatches(const TDrawList& draws)
{
    if (draws.Count() < 2)
        return;
    TJudoMatchOrder order;
    for (TDraw* draw : draws)
        order.DrawList()->Add(draw);
    order.CalculateDraws();
}

void TJudoPlanning::OrderItemMatches(const TEventScheduleItem* item)
{
    if (!item)
        return;
    TJudoMatchOrder order;
    // Two parts of one category merged into one item merge its contests once.
    for (const TEventPart* part : *item->FEventParts)
        if (part->FEvent && !order.EventList()->Contains(part->FEvent))
            order.EventList()->Add(part->FEvent);
    // With a single event there is nothing to merge. Only matches on the item's mat take part, so
    // contests of these events on other mats keep their order.
    if (order.EventList()->Count() > 1)
        order.CalculateEvents(item->FCourt);
}

// --- schedule generation

int TJudoPlanning::HallMats()
{
    const TTournament* t = ::Tournament;
    return t && t->Courts->Count() > 0 ? t->Courts->Count() : DefaultHallMats;
}

int TJudoPlanning::NumMats()
{
    // A fixed default of 10 made every schedule of a smaller hall add mats nobody asked for.
    return ReadSettingInteger(QStringLiteral("JudoCalcMats"), HallMats());
}

int TJudoPlanning::MaxDuration()
{
    return ReadSettingInteger(QStringLiteral("JudoMaxDuration"), DefaultMaxDuration);
}

void TJudoPlanning::CalculateEventDuration(TEvent* event)
{
    if (!event)
        return;
    // The draw is laid out for every complete entry; the estimate takes the expected withdrawals off the
    // players who fight in it, once. Taking them off here as well shrank a pool's size before the estimate
    // shrank its field again, and the blocks came out too short.
    const int n = event->NumCompleteTeams();
    TDrawFormat* format = event->GetDrawFormat();
    // Without a format or a matching rule item is null, and BuildEventSettings then gives a draw
    // size of 0.
    const TDrawFormatItem* item = format ? format->FindItem(n, stMainDraw) : nullptr;
    TEventSettings settings;
    BuildEventSettings(settings, item, n, event);
    event->CalculateMatches(&settings);
}

void TJudoPlanning::GenerateSchedule(TEventSchedule* schedule)
{
    if (!schedule)
        return;
    if (schedule->IsUsed() &&
        MessageDlg(
            QStringLiteral("Are you sure you want to generate the schedule?\r\nYour existing schedule will be lost."),
            TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The number of mats, the block limits and the event durations are all set before the dialog
    // opens, so that it can work with the new values.
    schedule->FNumCourts = NumMats();
    schedule->Save();
    const int maxDuration = MaxDuration();
    for (TEventScheduleBlock* block : *schedule->FBlocks) {
        block->FMaxDuration = maxDuration;
        for (TEvent* event : *block->FEvents)
            CalculateEventDuration(event);
    }
    if (OnGenerateScheduleDialog)
        OnGenerateScheduleDialog(schedule);
    // No result of the dialog is looked at, so the change is reported whatever happened in it.
    if (OnScheduleChanged)
        OnScheduleChanged(schedule);
}

bool TJudoPlanning::ClearSchedule(TEventSchedule* schedule)
{
    if (!schedule)
        return false;
    const QString day = schedule->FTournamentDay ? schedule->FTournamentDay->AsString() : QString();
    if (MessageDlg(QStringLiteral("Are you sure you want to clear the schedule for %1?").arg(day),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    schedule->Clear();
    if (OnScheduleChanged)
        OnScheduleChanged(schedule);
    return true;
}

void TJudoPlanning::AddMissingCourts(int numCourts)
{
    TTournament* t = ::Tournament;
    if (!t)
        return;
    // New mats go to the last location in the list, or to none when the list is empty.
    TLocation* location = t->Locations->Count() > 0 ? t->Locations->GetItem(t->Locations->Count() - 1) : nullptr;
    while (t->Courts->Count() < numCourts) {
        TCourt* court = t->Courts->Add();
        // The count already includes the new mat, so with 4 mats and 6 wanted the new names are 5
        // and 6.
        court->FName = QString::number(t->Courts->Count());
        court->SetLocation(location);
        int sortOrder = 0;
        if (location) {
            sortOrder = location->FCourts->Count();
        } else {
            // Without any location the new mats stay without one, numbered among the others without one.
            for (const TCourt* c : *t->Courts)
                sortOrder += c->FLocation == nullptr;
        }
        court->FSortOrder = sortOrder;
        court->Save();
    }
    t->Courts->Sort();
}

void TJudoPlanning::ColorLeagues()
{
    TTournament* t = ::Tournament;
    if (!t)
        return;
    TTransactionGuard transaction(t);
    int group = -1;
    const TLeague* previous = nullptr;
    for (TLeague* league : *t->Leagues) {
        // A colour group is a run of neighbouring leagues with the same age limits, so the order
        // of the list matters. Ages 10-12, 10-12 and 13-15 give groups 0, 0 and 1; the start at -1
        // makes the first league open group 0.
        if (!previous || previous->FMinAge != league->FMinAge || previous->FMaxAge != league->FMaxAge)
            ++group;
        previous = league;
        league->FColor =
            group < int(std::size(JudoAgeGroupColors)) ? JudoAgeGroupColors[group] : JudoAgeGroupOtherColor;
        league->Save();
    }
    transaction.Commit();
    // The events take the colour over in memory only; unlike the leagues they are not saved here.
    for (TEvent* event : *t->Events)
        if (event->FLeague)
            event->FColor = event->FLeague->FColor;
}

bool TJudoPlanning::GenerateBlocks(TEventSchedule* schedule, const std::vector<TEventScheduleBlock*>& checked)
{
    if (!schedule)
        return false;
    const TTournament* t = ::Tournament;
    const int hall = t ? t->Courts->Count() : 0;
    // Asked before anything is cleared or recoloured, so Cancel can leave all as it was.
    if (!checked.empty() && t && schedule->FNumCourts > hall) {
        const int first = hall + 1;
        const int last = schedule->FNumCourts;
        // With 4 mats in the hall, a schedule for 6 gives "mats 5-6" and one for 5 gives "mat 5".
        const QString mats =
            first == last ? QStringLiteral("mat %1").arg(first) : QStringLiteral("mats %1-%2").arg(first).arg(last);
        // Each button's line says what it does, so that No is not read as "do not plan".
        const QString present =
            hall == 1 ? QStringLiteral("the 1 mat there is") : QStringLiteral("the %1 mats there are").arg(hall);
        const int answer = MessageDlg(QStringLiteral("The schedule is set for %1 mats and the tournament has %2.\r\n"
                                                     "Add %3 to the tournament?\r\n\r\n"
                                                     "Yes: add %3 and plan the schedule on %1 mats.\r\n"
                                                     "No: plan the schedule on %4.\r\n"
                                                     "Cancel: plan nothing and change nothing.")
                                          .arg(last)
                                          .arg(hall)
                                          .arg(mats, present),
                                      TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel);
        if (answer == mrCancel)
            return false;
        if (answer == mrYes) {
            AddMissingCourts(last);
        } else {
            // Lowering the schedule's number makes it match the hall, so the next run with the
            // same numbers does not ask again.
            schedule->FNumCourts = hall;
            schedule->Save();
        }
    }
    // All checked blocks are emptied before the first is planned, so none is planned while another
    // still holds its old items.
    for (TEventScheduleBlock* block : checked)
        block->Clear();
    ColorLeagues();
    TScreenWaitCursor wait;
    const int maxDuration = MaxDuration();
    for (TEventScheduleBlock* block : checked) {
        block->FMaxDuration = maxDuration;
        block->MakeSchedule();
    }
    return true;
}

// --- the day's mat schedule by hand

void TJudoPlanning::GetAvailableMatTimes(const TEventSchedule* schedule, const TCourt* mat,
                                         const TEventScheduleItem* leftOut, TAvailableCourtTimes& times)
{
    times.Clear();
    if (!schedule)
        return;
    const int dayEnd = MinutesOfDay(schedule->EndTime());
    const auto addFree = [&](int start, int end) {
        TAvailableCourtTime* free = times.Add();
        free->FCourt = const_cast<TCourt*>(mat);
        free->FStartTime = TimeOfMinutes(start);
        free->FEndTime = TimeOfMinutes(end);
    };
    // The variable free is the first minute not yet known to be taken. A day from 540 to 1080 with
    // items 600-660 and 640-700 gives the windows 540-600 and 700-1080: the second item starts
    // before 660 and only moves free on to 700.
    int free = MinutesOfDay(schedule->StartTime());
    for (const TEventScheduleItem* item : MatItems(schedule, mat)) {
        // An item being moved must not block its own time.
        if (item == leftOut)
            continue;
        const int start = MinutesOfDay(item->FStartTime);
        const int end = MinutesOfDay(item->FEndTime);
        if (start <= free) {
            // An item lying inside an earlier one frees nothing.
            free = std::max(free, end);
        } else if (start < dayEnd) {
            addFree(free, start);
            free = end;
        }
    }
    if (free < dayEnd)
        addFree(free, dayEnd);
}

void TJudoPlanning::PackFollowingItems(TEventScheduleItem* item)
{
    if (!item || !item->FBlock)
        return;
    // Without a schedule only the items of the item's own block can be searched.
    const TEventSchedule* schedule = item->FBlock->FEventSchedule;
    TEventScheduleItemList items;
    if (schedule)
        items = MatItems(schedule, item->FCourt);
    else
        for (TEventScheduleItem* other : *item->FBlock->FEventScheduleItems)
            if (other->FCourt == item->FCourt)
                items.Add(other);
    items.SortTime();
    const int start = MinutesOfDay(item->FStartTime);
    int previousEnd = MinutesOfDay(item->FEndTime);
    for (TEventScheduleItem* later : items) {
        if (later == item || MinutesOfDay(later->FStartTime) <= start)
            continue;
        // A later item moves only when it overlaps, and keeps its length. After an item ending at
        // 600, 580-610 becomes 600-630 and then 620-650 becomes 630-660, while one at 700 stays,
        // so a gap takes up the shift.
        if (MinutesOfDay(later->FStartTime) < previousEnd) {
            // Taken before the start is overwritten, since the length is computed from both ends.
            const int length = ItemMinutes(later);
            later->FStartTime = TimeOfMinutes(previousEnd);
            later->FEndTime = TimeOfMinutes(previousEnd + length);
            later->Save();
        }
        previousEnd = MinutesOfDay(later->FEndTime);
    }
}

void TJudoPlanning::SplitItem(TEventScheduleItem* item)
{
    if (!item || item->FEventParts->Count() < 2)
        return;
    // A copy, because Split gives the parts items of their own and so changes the item's list.
    const std::vector<TEventPart*> parts = item->FEventParts->Items();
    const int start = MinutesOfDay(item->FStartTime);
    // What lay on the mat from the item's start on, before the new items are there.
    TEventScheduleItemList following;
    // Unlike in PackFollowingItems, items that start in the same minute are included.
    for (TEventScheduleItem* other : MatItems(item->FBlock ? item->FBlock->FEventSchedule : nullptr, item->FCourt))
        if (other != item && MinutesOfDay(other->FStartTime) >= start)
            following.Add(other);
    item->Split();
    // The new items follow each other from the item's start; what they now overlap moves down behind them.
    int previousEnd = MinutesOfDay(parts.back()->FEventScheduleItem->FEndTime);
    for (TEventScheduleItem* later : following) {
        if (MinutesOfDay(later->FStartTime) < previousEnd) {
            const int length = ItemMinutes(later);
            later->FStartTime = TimeOfMinutes(previousEnd);
            later->FEndTime = TimeOfMinutes(previousEnd + length);
            later->Save();
        }
        previousEnd = MinutesOfDay(later->FEndTime);
    }
}

TScheduleDrop TJudoPlanning::DropScheduleItem(TEventScheduleItem* dragged, TEventSchedule* schedule,
                                              TEventScheduleItem* target, TCourt* mat, int minutes, bool merge)
{
    // Minute 0 stands for no drop time, so an item cannot be dropped at midnight.
    if (!dragged || !mat || minutes == 0)
        return TScheduleDrop::Nothing;
    // Dropped on itself, the item is simply moved to the new minute.
    if (target == dragged)
        target = nullptr;
    const int length = ItemMinutes(dragged);
    if (RefuseBeforeBlock(dragged, minutes))
        return TScheduleDrop::Refused;

    if (target) {
        // In a swap the target's events take over the start time of the dragged item, so they too
        // must not begin before their block.
        if (RefuseBeforeBlock(target, MinutesOfDay(dragged->FStartTime)))
            return TScheduleDrop::Refused;
        if (merge) {
            for (TEventPart* part : dragged->FEventParts->Items()) {
                part->SetEventScheduleItem(target);
                part->Save();
            }
            const int actual = target->FEventParts->TotalActualDuration();
            // Rounded up to whole quarters of an hour: 50 minutes gives 64 / 15 = 4 quarters, so
            // 60, and 45 stays 45.
            const int rounded = (actual + 14) / 15 * 15;
            target->FEndTime = TimeOfMinutes(MinutesOfDay(target->FStartTime) + rounded);
            target->Save();
            // Deleted only after its parts have moved to the target and been saved.
            dragged->Delete();
            PackFollowingItems(target);
            return TScheduleDrop::Merged;
        }
        // Both lists are copied before the first part moves. Read later, the target's list could
        // also hold the parts just brought over, and they would go straight back.
        const std::vector<TEventPart*> draggedParts = dragged->FEventParts->Items();
        const std::vector<TEventPart*> targetParts = target->FEventParts->Items();
        const int targetLength = ItemMinutes(target);
        for (TEventPart* part : draggedParts) {
            part->SetEventScheduleItem(target);
            part->Save();
        }
        for (TEventPart* part : targetParts) {
            part->SetEventScheduleItem(dragged);
            part->Save();
        }
        // Each item keeps its mat and start and takes over the other's parts and length. With the
        // dragged item at 540 for 60 minutes and the target at 700 for 90, they become 540-630 and
        // 700-760.
        dragged->FEndTime = TimeOfMinutes(MinutesOfDay(dragged->FStartTime) + targetLength);
        target->FEndTime = TimeOfMinutes(MinutesOfDay(target->FStartTime) + length);
        dragged->Save();
        target->Save();
        // Either item may have grown longer, so the mats of both are packed.
        PackFollowingItems(dragged);
        PackFollowingItems(target);
        return TScheduleDrop::Swapped;
    }

    TAvailableCourtTimes windows;
    GetAvailableMatTimes(schedule, mat, dragged, windows);
    for (const TAvailableCourtTime* window : windows) {
        const int start = MinutesOfDay(window->FStartTime);
        const int end = MinutesOfDay(window->FEndTime);
        if (minutes < start || minutes > end)
            continue;
        if (end - start < length) {
            MessageDlg(QStringLiteral("There is not enough time available here."), TMsgDlgType::mtInformation, mbOK);
            return TScheduleDrop::Refused;
        }
        // A drop too near the end of the window is moved up so that the item fits: in a window
        // 600-720, 60 minutes dropped at 690 start at 660. As the item stays inside free time,
        // nothing has to be packed.
        const int first = std::min(minutes, end - length);
        dragged->SetCourt(mat);
        dragged->FStartTime = TimeOfMinutes(first);
        dragged->FEndTime = TimeOfMinutes(first + length);
        dragged->Save();
        return TScheduleDrop::Moved;
    }
    // The minute lies in taken time or outside the day; nothing changes and no message is shown.
    return TScheduleDrop::Nothing;
}

// --- draw making

void TJudoPlanning::MultiMakeEvent(const TEventList* events)
{
    TJudoDrawSelection selection;
    if (!OnSelectEvents || !OnSelectEvents(events, selection))
        return;
    const int type = selection.MakeDrawType > 0 ? selection.MakeDrawType : int(jmdNormal);
    // Cleared for this run, as MakeEventDraws only adds to it.
    FMessage.clear();
    std::vector<TEventScheduleItem*> items;
    for (TEvent* event : selection.Events) {
        bool made = false;
        if (event->NumWeightChecked() == 0)
            FMessage += QStringLiteral("Event %1 has no approved players. No draws are made.").arg(event->FullName()) +
                        QLatin1Char('\r');
        else
            made = MakeEventDraws(event, type);
        if (made)
            for (const TEventPart* part : *event->FEventParts)
                if (part->FEventScheduleItem &&
                    std::find(items.begin(), items.end(), part->FEventScheduleItem) == items.end())
                    items.push_back(part->FEventScheduleItem);
        if (OnEventChanged)
            OnEventChanged(event);
        if (selection.PrintDraws && made && event->FDraws->Count() > 0 && OnPrintEventDraws)
            OnPrintEventDraws(event);
    }
    // Merging waits until all events are drawn, because an item's contests can only be interleaved
    // when the draws of its events exist.
    for (const TEventScheduleItem* item : items)
        if (item->FEventParts->Count() > 1)
            OrderItemMatches(item);
    if (!FMessage.isEmpty())
        MessageDlg(FMessage + QStringLiteral("You can approve players on the weigh-in screen."), TMsgDlgType::mtError,
                   mbOK);
}

void TJudoPlanning::DeleteEventDraws(TEvent* event)
{
    // Relies on Delete taking the draw out of the event's list; the loop ends only when the count
    // reaches 0.
    while (event->FDraws->Count() > 0)
        event->FDraws->GetDraw(event->FDraws->Count() - 1)->Delete();
    event->UpdateStatus();
}

bool TJudoPlanning::MakeEventDraws(TEvent* event, int makeDrawType)
{
    if (!event)
        return false;
    const int n = event->NumWeightChecked();
    if (n == 0)
        return false;
    // What cannot be made is found before the old draws go, so that they stay.
    const TDrawFormatItem* item = nullptr;
    // Pools by weight need no rule of the draw format, only a second player.
    if (makeDrawType == jmdGroupByWeight) {
        if (n == 1) {
            FMessage +=
                QStringLiteral("Event %1 has only 1 approved player. No draws are made.").arg(event->FullName()) +
                QLatin1Char('\r');
            return false;
        }
    } else {
        TDrawFormat* format = event->GetDrawFormat();
        item = format ? format->FindItem(n, stMainDraw) : nullptr;
        if (!item) {
            FMessage += QStringLiteral("Event %1: its draw format has no rule for %2 players. No draws are made.")
                            .arg(event->FullName())
                            .arg(n) +
                        QLatin1Char('\r');
            return false;
        }
    }
    if (event->FDraws->Count() > 0) {
        if (MessageDlg(QStringLiteral("Event %1 already has draws. Are you sure you want to delete the existing draws "
                                      "and make a new draw?")
                           .arg(event->FullName()),
                       TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
            return false;
        DeleteEventDraws(event);
    }
    if (makeDrawType == jmdGroupByWeight)
        return MakeWeightGroups(event);

    TStage* stage = event->FStages->ItemByStageType(stMainDraw);
    const int approved = ApprovedStageEntries(stage).Count();
    TEventSettings settings;
    BuildEventSettings(settings, item, approved, event);
    if (settings.FMainDrawSize != 0) {
        TScreenWaitCursor wait;
        MakeDraws(event, &settings);
    }
    // MakeDraws has laid out the draws; this engine works out who goes where, by the options set
    // before Execute, and holds the result in LotteryFillOrder until SaveDrawLottery writes it to
    // the rows.
    TDrawMaker engine;
    engine.Stage = stage;
    engine.LinkList->Clear();
    engine.SeparateOddCouples = false;
    engine.SeparateQualifiers = false;
    engine.SeparateDoublesPartners = false;
    engine.SeparationOptimization = 2;
    engine.SeparationType = 1;
    if (makeDrawType == jmdSeparateDistrict) {
        engine.SeparationType = 2;
        engine.SeparateTopX = 2;
        engine.SeparateTopXType = 0;
    }
    engine.Consolation = false;
    engine.Execute();
    SaveDrawLottery(engine);
    // Comes last because the mats are balanced by playable contests, which exist only once the
    // players are in their rows.
    PlaceEventMatches(event);
    return true;
}

void TJudoPlanning::BuildEventSettings(TEventSettings& settings, const TDrawFormatItem* item, int numEntries,
                                       TEvent* event)
{
    if (!event)
        return;
    const int n = numEntries;
    TStage* mainStage = event->FStages->ItemByStageType(stMainDraw);
    // Every judo category is expected to have its age class; one without has no break between contests.
    settings.FMatchBreak = event->FLeague ? event->FLeague->FMatchBreak : 0;
    settings.FNumQualifications = 0;
    settings.FMainDrawName = event->FullName();
    settings.FNumMainDraws = 1;
    settings.FColumns = 64;
    settings.FSelectedDrawStructure = item ? item->FDrawComposition : -1;
    // A null item gives -1, which must match none of the constants below, since those cases read
    // item; it ends in the default case.
    const int composition = item ? item->FDrawComposition : -1;
    switch (composition) {
    case dcElimination:
        settings.FMainDrawType = dtElimination;
        settings.FConsolation = item->FConsolation;
        // 17 players get a draw of 32; more than 256 give 0, which makes MakeEventDraws skip
        // MakeDraws.
        settings.FMainDrawSize = SmallestSizeFor(n, {4, 8, 16, 32, 64, 128, 256});
        settings.FMainDrawStage = mainStage;
        break;
    case dcRoundRobinPlayoff: {
        // The pools are entered as qualification draws of the main stage, and the elimination that
        // follows as the main draw, in the playoff stage.
        const TGroupDivision division = DivideIntoGroups(item->FGroupMethod, n, item->FMaxGroupSize);
        const int pools = division.FullGroups + division.SmallerGroups;
        settings.FSelectedDrawStructure = dsGroupsEliminationPlayoff;
        settings.FNumQualifications = pools;
        settings.FQualificationType = dtRoundRobin;
        settings.FQualificationSize = division.GroupSize;
        settings.FQualificationName = QStringLiteral("Group");
        settings.FQualificationStage = mainStage;
        settings.FMainDrawType = dtElimination;
        settings.FConsolation = ctNone;
        settings.FNumLinks = 2;
        settings.FMainDrawStage = event->FStages->ItemByStageType(stPlayoff);
        // Two places per pool go through, in line with FNumLinks: 3 pools give 6 places and a draw
        // of 8, 5 pools give 10 and a draw of 16.
        const int c = 2 * pools;
        settings.FMainDrawSize = c == 0 ? 0 : SmallestSizeFor(c, {2, 4, 8, 16, 32, 64, 128, 256});
        break;
    }
    case dcRoundRobin: {
        const TGroupDivision division = DivideIntoGroups(item->FGroupMethod, n, item->FMaxGroupSize);
        // Here each pool is a main draw of its own, and the one size set for them is that of a
        // full group.
        settings.FNumMainDraws = division.FullGroups + division.SmallerGroups;
        settings.FMainDrawType = dtRoundRobin;
        settings.FMainDrawSize = division.GroupSize;
        settings.FConsolation = ctNone;
        settings.FMainDrawStage = mainStage;
        break;
    }
    case dcRoundRobinHomeAndAway:
        settings.FMainDrawType = dtRoundRobinHomeAndAway;
        settings.FConsolation = ctNone;
        settings.FMainDrawSize = n;
        settings.FMainDrawStage = mainStage;
        break;
    case dcRoundRobin3Times:
        settings.FMainDrawType = dtRoundRobin3Times;
        settings.FConsolation = ctNone;
        settings.FMainDrawSize = n;
        settings.FMainDrawStage = mainStage;
        break;
    default:
        settings.FMainDrawType = dtNone;
        settings.FMainDrawSize = 0;
        settings.FQualificationType = 0;
        settings.FQualificationSize = 0;
        break;
    }
    // A lone player, or a group size of 1, still gets a draw with two places.
    if (settings.FMainDrawSize == 1)
        settings.FMainDrawSize = 2;
}

bool TJudoPlanning::MakeWeightGroups(TEvent* event)
{
    TTournament* t = event->GetTournament();
    TStage* stage = event->FStages->ItemByStageType(stMainDraw);
    TEntryList entries = ApprovedStageEntries(stage);
    const int m = entries.Count();
    const TGroupDivision division =
        DivideIntoGroups(1, m, ReadSettingInteger(QStringLiteral("JudoMakeDrawGroupSize"), DefaultGroupSize));
    entries.SortAcceptType();
    // The pools are filled from this list in sequence, so its order decides who fights in which
    // pool.
    entries.SortWeightRandom();
    const int pools = division.FullGroups + division.SmallerGroups;
    int next = 0;
    for (int i = 1; i <= pools; ++i) {
        // The full groups come first and the rest are one smaller: one full group of 5 and two
        // smaller ones make pools of 5, 4 and 4, which take 13 players.
        const int size = i <= division.FullGroups ? division.GroupSize : division.GroupSize - 1;
        if (size <= 0)
            continue;
        TDraw* draw = t->Draws->Add();
        draw->SetEvent(event);
        draw->SetStage(stage);
        draw->FName = QStringLiteral("Group ") + GroupLetters(i, pools);
        draw->SetPosition(1);
        draw->FDrawType = TDrawType(dtRoundRobin);
        draw->FDrawSize = size;
        draw->FDrawEndSize = 0;
        draw->FPlayOffSize = 0;
        draw->FConsolation = ctNone;
        draw->FConsolationPlayOffSize = 0;
        draw->Save();
        // The draw is saved, created and loaded before its rows are used: the loop below looks for
        // them in FMatches.
        DM->CreateDraw(draw);
        DM->LoadDraw(draw);
        t->ClassifyMatches(draw->FMatches.get());
        for (int k = 1; k <= size && next < m; ++k) {
            // The row for position k carries planning number k * 1000, so the third player goes to
            // the row with 3000. The index next is not reset between pools and runs on through the
            // list.
            for (TMatch* row : *draw->FMatches)
                if (row->FPlanning == k * 1000) {
                    row->SetEntry(entries.GetEntry(next++));
                    row->Save();
                    break;
                }
        }
    }
    event->UpdateStatus();
    PlaceEventMatches(event);
    return true;
}

void TJudoPlanning::ClearStageScores(TDrawMaker& engine)
{
    engine.ClearDraws();
}

void TJudoPlanning::SaveDrawLottery(TDrawMaker& engine)
{
    TTournament* t = engine.Stage ? engine.Stage->GetTournament() : nullptr;
    if (!t)
        return;
    TScreenWaitCursor wait;
    // The engine's ClearDraws runs before the first row is written, so it cannot wipe the new
    // lottery.
    ClearStageScores(engine);
    RunInPlanningBatch(t, [&] {
        TDrawList changed;
        for (TMatchPlaceHolder* position : engine.LotteryFillOrder) {
            TMatch* row = position->FMatch;
            if (!row)
                continue;
            PutPlaceHolderOnRow(position->FEntryPlaceHolder, row);
            row->Save();
            if (row->FDraw && !changed.Contains(row->FDraw))
                changed.Add(row->FDraw);
        }
        // Runs after all rows are filled, since a pool can only be searched for club mates when it
        // is complete. Byes are forwarded last, once no more players change places.
        for (TDraw* draw : changed) {
            PairClubMatesFirst(draw);
            if (draw->FEvent)
                draw->FEvent->UpdateStatus();
            draw->ForwardByes();
        }
    });
}

void TJudoPlanning::PairClubMatesFirst(TDraw* draw)
{
    // Brings two players of one club together in a first-round contest by exchanging the players
    // on position rows. Clubs are taken in the order of their first position, and each with two or
    // more players uses up one contest of the round, until none is left.
    if (!draw || !draw->IsRoundRobin())
        return;
    TMatchList firstRound;
    for (TMatch* match : *draw->FMatches)
        if (match->FRoundNr == 1 && match->IsMatch())
            firstRound.Add(match);
    firstRound.SortMatchNrTime();
    TMatchList lines;
    draw->GetRoundRobinEntryMatches(&lines);
    // The position rows by position number, 1 to the draw's size.
    std::vector<TMatch*> positions(size_t(std::max(draw->FDrawSize, 0)) + 1, nullptr);
    for (TMatch* line : lines) {
        // Planning number 4000 gives position 4. Numbers outside the draw are left out, and a
        // position without a row stays null, which PositionClub accepts.
        const int k = line->FPlanning / 1000;
        if (k >= 1 && k <= draw->FDrawSize)
            positions[size_t(k)] = line;
    }
    std::vector<TClub*> clubs;
    for (int k = 1; k <= draw->FDrawSize; ++k)
        if (TClub* club = PositionClub(positions[size_t(k)]);
            club && std::find(clubs.begin(), clubs.end(), club) == clubs.end())
            clubs.push_back(club);

    int used = 0;
    for (TClub* club : clubs) {
        if (used >= firstRound.Count())
            return;
        TMatch* first = nullptr;
        TMatch* second = nullptr;
        // Finds the first two positions held by the club; a club with only one player leaves first
        // null and uses no contest. The rows are asked for their club again each time, so swaps
        // made for earlier clubs are seen.
        for (int k = 1; k <= draw->FDrawSize && !first; ++k) {
            if (PositionClub(positions[size_t(k)]) != club)
                continue;
            for (int j = k + 1; j <= draw->FDrawSize; ++j)
                if (PositionClub(positions[size_t(j)]) == club) {
                    first = positions[size_t(k)];
                    second = positions[size_t(j)];
                    break;
                }
        }
        if (!first)
            continue;
        const TMatch* match = firstRound.GetMatch(used++);
        TMatch* sources[2] = {match->FSource1, match->FSource2};
        // With the pair on positions 1 and 3 and a contest between 1 and 4, position 1 is in both
        // and stays, and only 3 and 4 change places.
        std::vector<TMatch*> from{first, second};
        std::vector<TMatch*> to{sources[0], sources[1]};
        // Positions in both pairs stay where they are; the others change places pairwise.
        std::vector<TMatch*> restFrom;
        std::vector<TMatch*> restTo;
        for (TMatch* p : from)
            if (std::find(to.begin(), to.end(), p) == to.end())
                restFrom.push_back(p);
        for (TMatch* p : to)
            if (std::find(from.begin(), from.end(), p) == from.end())
                restTo.push_back(p);
        for (size_t i = 0; i < restFrom.size() && i < restTo.size(); ++i)
            if (restFrom[i] && restTo[i])
                SwapPositions(restFrom[i], restTo[i]);
    }
}

bool TJudoPlanning::ConfirmDeleteDraws(TEvent* event)
{
    // False covers both nothing to delete and a No; OnEventChanged is called only after a
    // deletion.
    if (!event || event->FDraws->Count() == 0)
        return false;
    if (MessageDlg(
            QStringLiteral("Are you sure you want to delete the existing draw(s) for %1?").arg(event->FullName()),
            TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    DeleteEventDraws(event);
    if (OnEventChanged)
        OnEventChanged(event);
    return true;
}
