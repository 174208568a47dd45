// Where a date-time lies in the tournament's grid of days and time slots.
#include "model/OrvaneTournament.h"

#include "platform/rtl/SysUtils.h"

namespace {

// Both sides are reduced to their time of day, so a slot matches whatever date it carries.
bool SameTimeOfDay(TDateTime a, TDateTime b) { return CompareDateTime(TimeOf(a), TimeOf(b)) == 0; }

}  // namespace

QPoint TTournament::DateTimeToXY(TDateTime value) const
{
    QPoint cell(-1, -1);
    if (value == 0)
        return cell;
    const TTournamentDay* day = TournamentDays->ItemByDate(value);
    if (!day)
        return cell;
    cell.setY(day->Index());
    // A value at midnight counts as a date without a time, so x stays -1 and the result is (-1,
    // day index).
    if (SameTimeOfDay(value, 0))
        return cell;
    const TTournamentTimes& times = *day->FTournamentTimes;
    for (int x = 0; x < times.Count(); ++x)
        if (SameTimeOfDay(times[x]->FTime, value)) {
            cell.setX(x);
            break;
        }
    return cell;
}
