#pragma once
// Why the planners could place nothing at all: the tournament has no days, or no court is offered at the
// times they may use. The planners' result messages add it, so that "0 of 7 matches scheduled" never stands
// without the setting to change.
#include "model/core/ModelTypes.h"

#include <QString>

// Empty when days exist and some court is offered (OfferedCourtSlots) for the location (none: any), on the
// day (none: any) from the time on (0: any time); else the reason, naming the setting to change.
QString CourtShortageReason(TTournament& tournament, const TLocation* location = nullptr,
                            const TTournamentDay* day = nullptr, TDateTime from = 0);
