#pragma once
// How many courts the tournament offers for planning, counted from the same data the planners count:
// under "specify available courts manually" the capacities entered per location and time slot, under
// "calculate from availability per court" the courts whose own availability leaves the slot free.
// Every window that shows a capacity or says why nothing could be planned asks here, so that a figure
// shown and the planners' result never contradict each other.
#include "model/core/ModelTypes.h"

// Court slots offered: summed over the time slots (with a time) of the day, or of every day when none is
// given, from the time on when one is given; for the location, or for every location when none is given.
// -1 when the tournament's courts are unlimited.
int OfferedCourtSlots(TTournament& tournament, const TLocation* location = nullptr, const TTournamentDay* day = nullptr,
                      TDateTime from = 0);
