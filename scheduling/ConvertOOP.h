#pragma once
// Turns a day's timed schedule into that day's order of play: a match with a time and a chosen court inside a
// window of slots becomes the cell of its court on the line of its slot. No window: the conversion dialog
// drives it.
#include "model/core/ModelTypes.h"

#include <functional>

// The first line's slot is the first of the day at or after From (time of day), the last line's the last at or
// before To. Nothing changes when the day has no order of play, either slot is missing, or the last comes
// before the first. The order of play gets the lines between them, keeps only their cells (and makes the
// missing ones of its courts, so that a day not on screen converts too) and then LinesChanged runs (the view
// rebuilds its cells). Each match of the day on a court of Courts takes the cell of its court and line: line 1
// as "Starting at" with its time, the others as "Followed by"; a cell that an earlier match of the day took
// leaves the later match as it was. Returns the number of matches placed, -1 when nothing changed.
int ConvertScheduleToOOP(TTournament* tournament, TTournamentDay* day, const TCourtList& courts, TDateTime from,
                         TDateTime to, const std::function<void(TOrderOfPlay*)>& linesChanged = {});

// Empties the cell (its match or rubber, text and still-to-finish mark) and saves it; the match's own time and
// court are left to the caller.
void EmptyOrderOfPlayCell(TOrderOfPlayItem* cell);

// Puts each match of the order of play's day that has a court and a play time but no cell on this order of
// play into a cell of its court, so that a schedule made by time (another edition's planning, the match
// dialog) shows in the grid: per court after its last cell holding a match, in the order of the times (then
// the running order). Lines are added when a court needs more, and a court missing from the day's courts is
// added. Line 1 starts at the match's time, a later line is "Not Before" its time ("Followed by" for a
// match without a time of day). The matches keep their times and courts. A locked day, and a court whose ID
// the cell code cannot hold, are left alone.
// First, a match given another day or court by time after it took its cells (not on court, no result) leaves
// each of its cells, on any unlocked day, that lies on another day or court than its own; the cell is freed,
// the match keeps its time and court and is placed again on its own day. A match the order of play placed
// has the day and court of its cell and stays. Every cell is saved in one batch, and each day whose cells
// changed checks its conflicts. Returns the number of cells freed and placed.
int PlaceTimedMatches(TTournament* tournament, TOrderOfPlay* oop);
