/*
 * Adds up free court slots by walking the days and each day's time slots. A slot contributes
 * either the capacity entered for it or one for each court whose own bitmap leaves it free, and
 * the bitmaps are rebuilt before that count starts.
 */
#include "model/schedule/OfferedCourts.h"

#include "model/OrvaneTournament.h"

int OfferedCourtSlots(TTournament& tournament, const TLocation* location, const TTournamentDay* day, TDateTime from)
{
    if (tournament.FCourtAvailability == caUnlimited)
        return -1;
    const bool entered = tournament.FCourtAvailability == caByLocationCapacity;
    // The courts' own availability as the planners read it: the bitmaps per day, built afresh.
    if (!entered)
        for (TCourt* court : *tournament.Courts)
            court->SetConvertedBits();
    const TTournamentDays& days = *tournament.TournamentDays;
    int offered = 0;
    for (int d = 0; d < days.Count(); ++d) {
        // A skipped day still advances d, because d also picks the day's bitmap in each court's
        // PlanAvailability.
        const TTournamentDay* current = days.GetItem(d);
        if (day && current != day)
            continue;
        const TTournamentTimes& times = *current->FTournamentTimes;
        for (int x = 0; x < times.Count(); ++x) {
            const TTournamenttime* slot = times[x];
            if (!slot->HasTime() || (from != 0 && CompareDateTime(slot->DateTime(), from) < 0))
                continue;
            if (entered) {
                offered += slot->GetLocationCapacity(location);
                continue;
            }
            // A set bit x means the court is taken out of that slot: with three courts and one bit
            // set, two are added. A court without a bitmap for day d adds nothing.
            for (const TCourt* court : *tournament.Courts)
                if ((!location || court->FLocation == location) && size_t(d) < court->PlanAvailability.size() &&
                    !AvailabilityBitSet(court->PlanAvailability[size_t(d)], x))
                    ++offered;
        }
    }
    return offered;
}
