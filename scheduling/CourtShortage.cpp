/*
 * Turns a failed planning run into a message the user can act on, testing the causes from broad to
 * narrow: no days, then no offered court, then which court setting is responsible. An empty result
 * means neither cause applies, so callers can test it with isEmpty().
 */
#include "scheduling/CourtShortage.h"

#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "model/schedule/OfferedCourts.h"
#include "platform/system/Edition.h"

QString CourtShortageReason(TTournament& tournament, const TLocation* location, const TTournamentDay* day,
                            TDateTime from)
{
    if (tournament.TournamentDays->Count() == 0)
        return QStringLiteral("This tournament does not have any days to schedule matches.\r\n"
                              "Please check the tournament properties.");
    if (OfferedCourtSlots(tournament, location, day, from) != 0)
        return QString();
    const QString courts = CourtTerms[3];
    // Carries its own leading space, so the sentence reads correctly with " at Hall 1" and without
    // any location.
    const QString where = location ? QStringLiteral(" at %1").arg(location->FName) : QString();
    // Only the general edition's dialog lets the user choose how the available courts are counted.
    const QString setting =
        IsFederationEdition(Edition()) ? QString() : QStringLiteral(", or choose another \"Court availability\" there");
    // Under this setting courts are counted from a number entered per time, so adding courts would
    // not help and the advice differs from the one below.
    if (tournament.FCourtAvailability == caByLocationCapacity)
        return QStringLiteral("No %1 are available%2 at those times: the number of %1 available per time has not "
                              "been entered.\r\nPlease enter it in the location's properties (Tournament "
                              "Properties, Locations/Courts)%3.")
            .arg(courts, where, setting);
    return QStringLiteral("No %1 are available%2 at those times: there are no %1, or their own availability "
                          "leaves none free.\r\nPlease add %1 or change their availability (Tournament Properties, "
                          "Locations/Courts)%3.")
        .arg(courts, where, setting);
}
