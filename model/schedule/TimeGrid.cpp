// Where a date-time lies in the tournament's grid of days and time slots, the matches of a day, a slot, an
// event or a location, and the tournament's playing dates.
#include "model/OrvaneTournament.h"

#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

namespace {

bool SameTimeOfDay(TDateTime a, TDateTime b) { return CompareDateTime(TimeOf(a), TimeOf(b)) == 0; }

// The row of a date-time in the grid; none for 0 or a date that is no tournament day.
const TTournamentDay* GridDayOf(const TTournamentDays& days, TDateTime value)
{
    // 0 stands for no date-time and is turned away before the lookup, so callers need only test
    // for a null row.
    return value == 0 ? nullptr : days.ItemByDate(value);
}

// Hours and minutes of the time of day, seconds and below dropped.
int HourMinuteOfDay(TDateTime value)
{
    int hour = 0, minute = 0, second = 0, msec = 0;
    DecodeTime(value, hour, minute, second, msec);
    return hour * 60 + minute;
}

}  // namespace

// x is the slot's column and y the day's row, -1 for what is not found. Only an exact time
// matches: with slots at 09:00 and 10:00, 10:00 in row 1 gives (1, 1) and 09:30 gives (-1, 1).
QPoint TTournament::DateTimeToXY(TDateTime value) const
{
    QPoint cell(-1, -1);
    const TTournamentDay* day = GridDayOf(*TournamentDays, value);
    if (!day)
        return cell;
    cell.setY(day->Index());
    // A value at 00:00 counts as a day without a time: the row is known, x stays -1.
    if (SameTimeOfDay(value, 0))
        return cell;
    const TTournamentTimes& times = *day->FTournamentTimes;
    const TDateTime timeOfDay = TimeOf(value);
    for (int x = 0; x < times.Count(); ++x)
        if (CompareDateTime(TimeOf(times[x]->FTime), timeOfDay) == 0) {
            cell.setX(x);
            break;
        }
    return cell;
}

// Takes the last slot at or before the value by searching from the end, which relies on the slots
// standing in order of time. With slots at 09:00 and 11:00, 10:30 gives the 09:00 column.
QPoint TTournament::DateTimeToNotBeforeXY(TDateTime value) const
{
    QPoint cell(-1, -1);
    const TTournamentDay* day = GridDayOf(*TournamentDays, value);
    if (!day)
        return cell;
    const TTournamentTimes& times = *day->FTournamentTimes;
    // A slot without a time is not in use: no time falls into it.
    for (int x = times.Count() - 1; x >= 0; --x)
        if (times[x]->HasTime() && CompareDateTime(TimeOf(times[x]->FTime), TimeOf(value)) <= 0)
            return QPoint(x, day->Index());
    // Before the day's first timed slot, the last column of the row above is the answer, whether
    // or not that slot has a time. The first row has none above it and gives (-1, -1).
    if (day->Index() > 0)
        cell = QPoint(TournamentDays->FNrOfTimesPerDay - 1, day->Index() - 1);
    return cell;
}

// Takes the first timed slot at or after the value. Both times are cut to whole minutes, so a slot
// at 10:00 still takes 10:00:30.
QPoint TTournament::DateTimeToNotAfterXY(TDateTime value) const
{
    QPoint cell(-1, -1);
    const TTournamentDay* day = GridDayOf(*TournamentDays, value);
    if (!day)
        return cell;
    const TTournamentTimes& times = *day->FTournamentTimes;
    for (int x = 0; x < times.Count(); ++x)
        if (times[x]->HasTime() && HourMinuteOfDay(times[x]->FTime) >= HourMinuteOfDay(value))
            return QPoint(x, day->Index());
    // After the day's last timed slot the answer is the first column of the next row, or (-1, -1)
    // in the last row.
    if (day->Index() < TournamentDays->Count() - 1)
        cell = QPoint(0, day->Index() + 1);
    return cell;
}

// Matches the exact time of day as DateTimeToXY does, but compares a value at 00:00 with the slots
// too.
TTournamenttime* TTournament::DateTimeToTournamentTime(TDateTime value) const
{
    const TTournamentDay* day = GridDayOf(*TournamentDays, value);
    if (!day)
        return nullptr;
    const TDateTime timeOfDay = TimeOf(value);
    for (TTournamenttime* slot : *day->FTournamentTimes)
        if (CompareDateTime(TimeOf(slot->FTime), timeOfDay) == 0)
            return slot;
    return nullptr;
}

namespace {

void AddMatchesOnDate(const TMatchList& source, TDateTime date, TMatchList* matchList)
{
    for (TMatch* match : source)
        if (IsSameDay(match->FPlayTime, date))
            matchList->Add(match);
}

void AddMatchesAtLocation(const TMatchList& source, const TLocation* location, TMatchList* matchList)
{
    // A match without a court has no location and is left out.
    for (TMatch* match : source)
        if (match->FCourt && match->FCourt->FLocation == location)
            matchList->Add(match);
}

}  // namespace

void TTournament::GetMatchesPerDay(const TTournamentDay* tournamentDay, TMatchList* matchList) const
{
    // Cleared before the day is tested, so that a null day gives an empty list and not the
    // caller's old matches.
    matchList->Clear();
    if (!tournamentDay)
        return;
    AddMatchesOnDate(*ScheduledMatches, tournamentDay->FDate, matchList);
    AddMatchesOnDate(*FinishedMatches, tournamentDay->FDate, matchList);
    matchList->Sort();
}

void TTournament::GetMatchesPerTime(const TTournamenttime* tournamentTime, TMatchList* matchList) const
{
    matchList->Clear();
    if (!tournamentTime)
        return;
    const TDateTime slotTime = tournamentTime->DateTime();
    for (TMatch* match : *Matches)
        if (match->IsMatch() && IsSameDay(match->FPlayTime, slotTime) && SameTimeOfDay(match->FPlayTime, slotTime))
            matchList->Add(match);
    matchList->Sort();
}

void TTournament::GetMatchesPerEvent(const TEvent* event, TMatchList* matchList) const
{
    matchList->Clear();
    if (!event)
        return;
    for (const TDraw* draw : *event->FDraws)
        for (TMatch* match : *draw->FMatches)
            if (match->IsMatch() && match->IsPlayable())
                matchList->Add(match);
    matchList->SortEventDrawTime();
}

void TTournament::GetMatchesPerLocation(const TLocation* location, TMatchList* matchList) const
{
    matchList->Clear();
    AddMatchesAtLocation(*ScheduledMatches, location, matchList);
    AddMatchesAtLocation(*FinishedMatches, location, matchList);
    matchList->Sort();
}

void TTournament::GetNotScheduleMatches(TMatchList* matchList) const
{
    matchList->Clear();
    for (TMatch* match : *UnscheduledMatches)
        matchList->Add(match);
    // Finished matches without a play date belong here too. Only the date part is tested, so a
    // play time holding just a time of day, such as 0.5 for noon, also counts.
    for (TMatch* match : *FinishedMatches)
        if (DateOf(match->FPlayTime) == 0)
            matchList->Add(match);
    matchList->Sort();
}

QString TTournament::PlayingDates() const
{
    if (TournamentDays->Count() == 0)
        return QString();
    QString text = TournamentDays->GetItem(0)->AsString();
    if (TournamentDays->Count() > 1)
        text += QStringLiteral(" - ") + TournamentDays->GetItem(TournamentDays->Count() - 1)->AsString();
    return text;
}

// Compares whole days with both ends included, and relies on the days being in date order. With
// days on the 5th and 7th it also holds on the 6th.
bool TTournament::IsPlaying() const
{
    if (TournamentDays->Count() == 0)
        return false;
    const TDateTime today = DateOf(Now());
    return DateOf(TournamentDays->GetItem(0)->FDate) <= today &&
           DateOf(TournamentDays->GetItem(TournamentDays->Count() - 1)->FDate) >= today;
}

int TTournament::DaysPastLastDay() const
{
    if (TournamentDays->Count() == 0)
        return 0;
    const TDateTime now = Now();
    const TDateTime lastDay = DateOf(TournamentDays->GetItem(TournamentDays->Count() - 1)->FDate);
    if (now <= lastDay)
        return 0;
    // lastDay is the midnight at which the last day begins: 15:00 on that day differs by 0.625 and
    // gives 0, 09:00 on the next by 1.375 and gives 1.
    return int(Trunc(now - lastDay));
}
