#pragma once
// What the planners share when they save: the batch around a whole run (model/PlanningBatch.h) and the
// twin that follows a planned match.
#include "model/schedule/PlanningBatch.h"

// The mirrored cell of a round-robin grid, which is played together with the match; none otherwise (a
// knock-out match's loser row is a row of its own and keeps its time).
TMatch* MirroredTwin(const TMatch* match);

// Gives the match's twin, when it has one, the match's time, court and location and saves it.
void MoveTwinWithMatch(const TMatch* match);
