// The planning engine's settings, its selection, the first free slot and the validity of a slot; the
// limit lines and the weeks of the tournament.
#include "scheduling/PlanEngine.h"

#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"
#include "scheduling/PlanCells.h"
#include "platform/system/Services.h"

#include <algorithm>

namespace {

// Gives null for a missing tournament or a row outside its days, so callers can pass a selection
// of -1 without checking it first.
const TTournamentDay* PlanDayAt(const TTournament* t, int y)
{
    return t && y >= 0 && y < t->TournamentDays->Count() ? t->TournamentDays->GetItem(y) : nullptr;
}

using PlanCells::AfterCell;
using PlanCells::BeforeCell;
using PlanCells::IsCell;

// The ISO year and week of a date.
void IsoWeekOf(TDateTime date, int& year, int& week)
{
    // The year written back is the ISO year, which can differ from the calendar year: 30 December
    // 2024 falls in week 1 of 2025. Year and week must therefore be stored and compared as a pair
    // from this one call.
    week = DateTimeToQDate(date).weekNumber(&year);
}

}  // namespace

QString EventMaxMatchesPeriodName(int period)
{
    switch (period) {
    case empPerDay:
        return QStringLiteral("Per day");
    case empPer2Days:
        return QStringLiteral("Per 2 days");
    case empPer3Days:
        return QStringLiteral("Per 3 days");
    case empPerWeek:
        return QStringLiteral("Per week");
    case empPer2Weeks:
        return QStringLiteral("Per 2 weeks");
    case empPer3Weeks:
        return QStringLiteral("Per 3 weeks");
    case empPer4Weeks:
        return QStringLiteral("Per 4 weeks");
    default:
        // A value outside the listed periods gives a null string rather than an error.
        return QString();
    }
}

// --- limit lines and weeks

TPlanInfo* TPlanInfoList::Get(int index) const
{
    if (index < 0 || index >= Count())
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FItems[size_t(index)].get();
}

// The list owns the new entry and the caller gets a plain pointer to it. No check for an equal
// entry is made; a caller that wants one entry per player, day and type asks FindPlanInfo first.
TPlanInfo* TPlanInfoList::AddPlanInfo(TPlayer* APlayer, TDateTime ADate, int APlanInfoType, const QString& AComment)
{
    auto info = std::make_unique<TPlanInfo>();
    info->FPlayer = APlayer;
    info->FDate = ADate;
    info->FPlanInfoType = APlanInfoType;
    info->FComment = AComment;
    FItems.push_back(std::move(info));
    return FItems.back().get();
}

// Matches on the calendar day, so the time part of ADate plays no role. When several entries fit,
// the one added first is returned.
TPlanInfo* TPlanInfoList::FindPlanInfo(const TPlayer* APlayer, TDateTime ADate, int APlanInfoType) const
{
    for (const auto& info : FItems)
        if (info->FPlayer == APlayer && IsSameDay(info->FDate, ADate) && info->FPlanInfoType == APlanInfoType)
            return info.get();
    return nullptr;
}

TTournamentWeek* TTournamentWeekList::Get(int index) const
{
    if (index < 0 || index >= Count())
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FItems[size_t(index)].get();
}

TTournamentWeek* TTournamentWeekList::FindWeek(int YearNr, int WeekNr) const
{
    for (const auto& week : FItems)
        if (week->FYear == YearNr && week->FWeekNr == WeekNr)
            return week.get();
    return nullptr;
}

TTournamentWeek* TTournamentWeekList::FindWeek(TDateTime ADate) const
{
    int year = 0, week = 0;
    IsoWeekOf(ADate, year, week);
    return FindWeek(year, week);
}

// Keeps one entry per ISO week by looking for the date's week before adding. FDate becomes the
// Monday of that week: a Wednesday has DayOfWeek 4, (4 + 5) % 7 = 2 days back; a Sunday has 1, so
// 6 days back; a Monday has 2, so 0. Weeks stay in the order they were added, not sorted by date.
TTournamentWeek* TTournamentWeekList::AddWeek(TDateTime ADate)
{
    if (TTournamentWeek* found = FindWeek(ADate))
        return found;
    auto week = std::make_unique<TTournamentWeek>();
    IsoWeekOf(ADate, week->FYear, week->FWeekNr);
    // DayOfWeek counts from Sunday (1): Monday is 2.
    week->FDate = DateOf(ADate) - ((DayOfWeek(ADate) + 5) % 7);
    FItems.push_back(std::move(week));
    return FItems.back().get();
}

// --- the engine's settings

TPlanEngine::TPlanEngine()
    : FPlayers(std::make_unique<TPlayerList>()),
      FPlanCourts(std::make_unique<TCourtList>()),
      FAllowedCourts(std::make_unique<TCourtList>()),
      BeforeAfterMatches(std::make_unique<TMatchList>())
{
}

TPlanEngine::~TPlanEngine() = default;

// The first day's slot count stands for the whole tournament, so code that walks another day must
// also check that day's own count.
int TPlanEngine::SlotsPerDay() const
{
    if (!FTournament || FTournament->TournamentDays->Count() == 0)
        return 0;
    // The bitmaps hold 96 slots; the tournament setup allows no more.
    return std::min(FTournament->TournamentDays->GetItem(0)->FTournamentTimes->Count(), 96);
}

// Sizes each row set to one row per day, because RowsClear indexes them by day and throws when a
// row is missing. Sizing does not compute availability. Set the tournament before the match and
// the time bounds: their cells are worked out when they are set and are not redone here.
void TPlanEngine::SetTournament(TTournament* value)
{
    FTournament = value;
    const size_t days = value ? size_t(value->TournamentDays->Count()) : 0;
    for (TPlanRows* rows : {&PlayerAvailability, &EventAvailability, &CourtAvailability, &MatchAvailability,
                            &NowAvailability, &RestAvailability, &LocationAvailability, &SinglesDoublesAvailability})
        rows->resize(days);
    MatchUnknownTime.resize(days);
    // The candidate lists are made by the first swap search: the automatic planner makes an engine per match
    // and never searches.
    SwapDays.clear();
    // With no list, court or location this falls through to all courts of the tournament, which is
    // why FTournament must already hold the new value.
    UpdatePlanCourts(nullptr, nullptr, nullptr);
}

void TPlanEngine::PrepareSwapDays()
{
    const size_t days = FTournament ? size_t(FTournament->TournamentDays->Count()) : 0;
    const size_t slotCount = size_t(std::max(SlotsPerDay(), 0));
    // Candidates already of the right shape are kept. Looking at the first day is enough, since
    // the loop below gives each day the same number of slots.
    if (SwapDays.size() == days && (days == 0 || SwapDays.front()->SwapTimes.size() == slotCount))
        return;
    SwapDays.clear();
    for (size_t d = 0; d < days; ++d) {
        auto day = std::make_unique<TSwapDay>();
        for (size_t x = 0; x < slotCount; ++x)
            day->SwapTimes.push_back(std::make_unique<TSwapTime>());
        SwapDays.push_back(std::move(day));
    }
}

// Loads all that planning needs from the match: related matches, possible players, time bounds,
// draw dates and courts. The availability rows are not rebuilt here; GotoFirstAvailableTime does
// that before it searches.
void TPlanEngine::SetMatch(TMatch* value)
{
    FMatch = value;
    BeforeAfterMatches->Clear();
    if (!value) {
        FPlayers->Clear();
        return;
    }
    value->GetMatchesBefore(BeforeAfterMatches.get());
    value->GetMatchesAfter(BeforeAfterMatches.get());
    value->GetOtherRoundRobinMatches(BeforeAfterMatches.get(), true);
    FPlayers->Clear();
    value->FindMatchPlayers(FPlayers.get());
    for (TPlayer* player : *FPlayers)
        for (TEntry* entry : *player->FEntries)
            entry->GetScheduledMatches();
    TDateTime before = 0;
    value->FindMatchFirstTime(before);
    SetMatchBefore(before);
    TDateTime after = 0;
    value->FindMatchLastTime(after, true);
    SetMatchAfter(after);
    TDraw* draw = value->FDraw;
    SetStartDate(draw ? draw->FStartDate : 0);
    SetEndDate(draw ? draw->FEndDate : 0);
    SetMatchCurrent(value->FPlayTime);
    // The draw's court takes precedence over its location; a match without a draw may use the
    // tournament's courts.
    UpdatePlanCourts(draw ? draw->FLocation : nullptr, draw ? draw->FCourt : nullptr, nullptr);
}

// The rows are rebuilt at once, and PlanningValid also reads the flag to skip the draw's start and
// end dates.
void TPlanEngine::SetForcePlanning(bool value)
{
    FForcePlanning = value;
    InitAvailability();
}

// Shared path of the numeric limit setters, so that no limit can change while the rest rows and
// swap candidates still reflect the old value. A new limit setter should go through here too.
void TPlanEngine::StoreLimit(int& field, int value)
{
    field = value;
    SetRestAvailability();
    CalculateSwapMatches();
}

void TPlanEngine::SetRestTime(int value) { StoreLimit(FRestTime, value); }

void TPlanEngine::SetMaxMatchesPerDay(int value) { StoreLimit(FMaxMatchesPerDay, value); }

void TPlanEngine::SetMaxMatchesPerEvent(int value) { StoreLimit(FMaxMatchesPerEvent, value); }

void TPlanEngine::SetEventMaxMatchesPeriod(int value) { StoreLimit(FEventMaxMatchesPeriod, value); }

void TPlanEngine::SetMaxSinglesPerDay(int value) { StoreLimit(FMaxSinglesPerDay, value); }

// Does not use StoreLimit because this rule bears on the match rows, not on the rest rows.
void TPlanEngine::SetSinglesBeforeDoubles(bool value)
{
    FSinglesBeforeDoubles = value;
    SetMatchAvailability();
    CalculateSwapMatches();
}

// The result has the slot in x and the day in y. (-1, -1) means no cell, which AfterCell and
// BeforeCell read as no bound.
QPoint TPlanEngine::CellOf(TDateTime value) const
{
    return FTournament ? FTournament->DateTimeToXY(value) : QPoint(-1, -1);
}

void TPlanEngine::SetMatchBefore(TDateTime value)
{
    FMatchBefore = value;
    MatchBeforeXY = CellOf(value);
}

void TPlanEngine::SetMatchAfter(TDateTime value)
{
    FMatchAfter = value;
    MatchAfterXY = CellOf(value);
}

void TPlanEngine::SetMatchCurrent(TDateTime value)
{
    FMatchCurrent = value;
    MatchCurrentXY = CellOf(value);
}

void TPlanEngine::SetMatchNotBefore(TDateTime value)
{
    FMatchNotBefore = value;
    MatchNotBeforeXY = CellOf(value);
}

// The search and PlanningValid both treat this cell as exclusive: the slot at StartDateXY itself
// is refused and the next one is the first allowed.
void TPlanEngine::SetStartDate(TDateTime value)
{
    FStartDate = value;
    StartDateXY = FTournament ? FTournament->DateTimeToNotBeforeXY(value) : QPoint(-1, -1);
}

void TPlanEngine::SetEndDate(TDateTime value)
{
    FEndDate = value;
    EndDateXY = QPoint(-1, -1);
    if (!FTournament)
        return;
    // Only a non-zero value without a time of day, a date alone, goes on to the handling below.
    if (value == 0 || TimeOf(value) != 0) {
        EndDateXY = FTournament->DateTimeToNotAfterXY(value);
        return;
    }
    // Taken as 00:00 the end would close its own day, while a start without a time opens its whole day:
    // a date alone ends after that day, at the next day's first slot (on the last day nothing ends it).
    const TTournamentDays& days = *FTournament->TournamentDays;
    // With five days, an end date on day index 2 gives cell (0, 3): BeforeCell then admits every
    // slot of day 2 and none of day 3. On index 4 the cell stays (-1, -1), so there is no upper
    // bound.
    if (const TTournamentDay* day = days.ItemByDate(value); day && day->Index() < days.Count() - 1)
        EndDateXY = QPoint(0, day->Index() + 1);
}

// Moves only the day part of the selection; a date that is no tournament day leaves it unchanged.
void TPlanEngine::SetDay(TDateTime value)
{
    if (!FTournament)
        return;
    if (const TTournamentDay* day = FTournament->TournamentDays->ItemByDate(value))
        Selection.setY(day->Index());
}

// Looks the time up among the selected day's slots, so SetDay must come first. Without a slot at
// that time of day the selection stays as it was.
void TPlanEngine::SetTime(TDateTime value)
{
    const TTournamentDay* day = GetTournamentDay();
    if (!day)
        return;
    const TTournamentTimes& times = *day->FTournamentTimes;
    for (int x = 0; x < times.Count(); ++x)
        if (CompareDateTime(TimeOf(times[x]->FTime), TimeOf(value)) == 0) {
            Selection.setX(x);
            return;
        }
}

TTournamentDay* TPlanEngine::GetTournamentDay() const
{
    return const_cast<TTournamentDay*>(PlanDayAt(FTournament, Selection.y()));
}

// Checks against the selected day's own slots, and gives null when only a day is selected.
TTournamenttime* TPlanEngine::GetTournamentTime() const
{
    const TTournamentDay* day = GetTournamentDay();
    if (!day || Selection.x() < 0 || Selection.x() >= day->FTournamentTimes->Count())
        return nullptr;
    return day->FTournamentTimes->GetItem(Selection.x());
}

TDateTime TPlanEngine::GetDay() const
{
    const TTournamentDay* day = GetTournamentDay();
    return day ? DateOf(day->FDate) : 0;
}

TDateTime TPlanEngine::GetTime() const
{
    const TTournamenttime* slot = GetTournamentTime();
    return slot ? slot->FTime : 0;
}

// A date-time holds days as its whole part and the time as its fraction, so the two parts can be
// added. TimeOf drops any date in the slot's time, which would otherwise be counted twice. A day
// without a slot gives that day at 00:00; no day gives 0.
TDateTime TPlanEngine::SelectedTime() const
{
    const TTournamentDay* day = GetTournamentDay();
    if (!day)
        return 0;
    const TTournamenttime* slot = GetTournamentTime();
    return slot ? DateOf(day->FDate) + TimeOf(slot->FTime) : DateOf(day->FDate);
}

// The first source that offers a court wins: the list, the single court, the location's courts,
// then the tournament's. An empty list or a location without courts falls through to the next.
// FCourt and FLocation are stored whichever source wins.
void TPlanEngine::UpdatePlanCourts(TLocation* Location, TCourt* Court, const TCourtList* CourtList)
{
    FPlanCourts->Clear();
    FAllowedCourts->Clear();
    FCourt = Court;
    FLocation = Location;
    const auto allow = [this](TCourt* court) {
        FPlanCourts->Add(court);
        FAllowedCourts->Add(court);
    };
    if (CourtList && CourtList->Count() > 0) {
        for (TCourt* court : *CourtList)
            allow(court);
    } else if (Court) {
        allow(Court);
    } else if (Location && Location->FCourts->Count() > 0) {
        for (TCourt* court : *Location->FCourts)
            allow(court);
    } else if (FTournament) {
        // Only the plan courts are filled here; FAllowedCourts stays empty when nothing narrows
        // the choice.
        for (TCourt* court : *FTournament->Courts)
            FPlanCourts->Add(court);
    }
}

// --- keeping the match's own slot out of the way

void TPlanEngine::BackupPlanning()
{
    if (!FMatch)
        return;
    // Each backup needs its RestorePlanning before the next one: a second call in between would
    // save the cleared time, court and location over the real ones.
    orgPlayTime = FMatch->FPlayTime;
    orgCourt = FMatch->FCourt;
    orgLocation = FMatch->FLocation;
    orgPrevPlayTime = FMatch->FPrevPlayTime;
    // In memory only, and without marking the match or its draw changed: the search of swap
    // candidates does this to every scheduled match. The previous time is what the play-time writer
    // would keep, so that a new time chosen now keeps the right previous time.
    if (FMatch->FPlayTime != 0 && FMatch->FUpdatePreviousPlayTime)
        FMatch->FPrevPlayTime = FMatch->FPlayTime;
    // Must follow the saving of the previous time above, which still reads the old play time.
    FMatch->FPlayTime = 0;
    FMatch->SetCourt(nullptr);
    FMatch->SetLocation(nullptr);
}

// FMatch must still be the match that was backed up, since the saved values are written to
// whatever match is current.
void TPlanEngine::RestorePlanning()
{
    if (!FMatch)
        return;
    FMatch->FPlayTime = orgPlayTime;
    FMatch->FPrevPlayTime = orgPrevPlayTime;
    FMatch->SetCourt(orgCourt);
    FMatch->SetLocation(orgLocation);
}

// --- the first free slot and the test of a slot

bool TPlanEngine::NowApplies() const
{
    // Once the last day has passed, the clock no longer rules out slots: with a last day of 14
    // June it counts on the 14th and not on the 15th. The caller must have checked FTournament.
    const TTournamentDays& days = *FTournament->TournamentDays;
    return days.Count() == 0 || DateOf(Date()) <= DateOf(days.GetItem(days.Count() - 1)->FDate);
}

bool TPlanEngine::RowsClear(int x, int y) const
{
    // A set bit means the slot is blocked, so one set bit in any of these rows refuses it. A
    // negative day turns into a huge index here and ends in the range error as well.
    const size_t d = size_t(y);
    for (const TPlanRows* rows : {&PlayerAvailability, &EventAvailability, &CourtAvailability, &MatchAvailability,
                                  &RestAvailability, &NowAvailability, &SinglesDoublesAvailability}) {
        if (d >= rows->size())
            throw ERangeError(QStringLiteral("Range check error"));
        if (AvailabilityBitSet((*rows)[d], x))
            return false;
    }
    // Keeps a swap from landing on the slot the match came from; orgPlayTime is the time saved by
    // BackupPlanning.
    if (FBlockOriginalSwapTime && FTournament) {
        const QPoint org = FTournament->DateTimeToXY(orgPlayTime);
        if (IsCell(org) && org == QPoint(x, y))
            return false;
    }
    return true;
}

// Walks days, then slots, in time order and selects the first slot that passes. When none does,
// the loop leaves the selection alone and the result is false.
bool TPlanEngine::GotoFirstAvailableTime()
{
    FInitPlanning = false;
    InitAvailability();
    if (!FTournament)
        return false;
    const bool nowApplies = NowApplies();
    // The clock is read once so that today and timeNow belong together even if midnight passes
    // during the search.
    const TDateTime now = Now();
    const TDateTime today = DateOf(now);
    const TDateTime timeNow = TimeOf(now);
    const int slotCount = SlotsPerDay();
    const TTournamentDays& days = *FTournament->TournamentDays;
    for (int y = 0; y < days.Count(); ++y) {
        const TTournamentDay* day = days.GetItem(y);
        const TDateTime date = DateOf(day->FDate);
        if (nowApplies && date < today)
            continue;
        if (FForceTournamentDay && FForceTournamentDay != day)
            continue;
        for (int x = 0; x < slotCount && x < day->FTournamentTimes->Count(); ++x) {
            // At 14:10 today a 14:00 slot is skipped and a 14:30 slot goes on to the other tests;
            // a slot exactly at the current time is kept.
            if (nowApplies && date == today && TimeOf(day->FTournamentTimes->GetItem(x)->FTime) < timeNow)
                continue;
            // With MatchBeforeXY at (5, 1), slot 5 of day 1 is refused while (6, 1) and (0, 2)
            // pass. The not-before cell counts itself, so there (5, 1) would pass too. The upper
            // bounds are tested by PlanningValid, not here.
            if (!AfterCell(x, y, StartDateXY, false) || !AfterCell(x, y, MatchBeforeXY, false) ||
                !AfterCell(x, y, MatchNotBeforeXY, true))
                continue;
            if (!RowsClear(x, y))
                continue;
            Selection = QPoint(x, y);
            return true;
        }
    }
    return false;
}

bool TPlanEngine::PlanningValid() const
{
    if (!FTournament)
        return true;
    const int x = Selection.x(), y = Selection.y();
    // A day chosen without a slot is accepted as it stands; none of the bounds or rows are
    // consulted.
    if (y >= 0 && x < 0)
        return true;
    if (y < 0 || x < 0 || FTournament->TournamentDays->Count() == 0)
        return false;
    bool valid = true;
    // Forced planning lifts only the draw's start and end dates. The bounds from other matches,
    // the forced day and the availability rows below still apply.
    if (!FForcePlanning && (!AfterCell(x, y, StartDateXY, false) || !BeforeCell(x, y, EndDateXY)))
        valid = false;
    if (!AfterCell(x, y, MatchBeforeXY, false) || !AfterCell(x, y, MatchNotBeforeXY, true))
        valid = false;
    if (FForceTournamentDay && PlanDayAt(FTournament, y) != FForceTournamentDay)
        valid = false;
    // Strict, so the slot of the earliest following match is itself refused.
    if (!BeforeCell(x, y, MatchAfterXY))
        valid = false;
    if (!RowsClear(x, y))
        valid = false;
    return valid;
}
