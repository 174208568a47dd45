#pragma once
// The court schedule prints a day as its time slots against columns that stand for the courts. Unlike the
// printed order of play it is built from the matches' play times and courts, so a slot may hold more
// matches than there are courts; the grid then gets extra unheaded columns and is cut into page sections.
#include "platform/rtl/Collection.h"
#include "platform/rtl/DateTime.h"

#include <memory>
#include <vector>

class TCourtList;
class TMatch;
class TMatchList;
class TTournament;
class TTournamentDay;
class TTournamentTimeList;

// One page of the court schedule. X and Y count from 1 into CourtList and the day's slots with a time; X2 and
// Y2 may lie past their ends, whose columns and rows then print empty.
class TCourtScheduleSection {
  public:
    TCourtScheduleSection();
    ~TCourtScheduleSection();

    int X1 = 0;
    int X2 = 0;
    int Y1 = 0;
    int Y2 = 0;
    TTournamentDay* TournamentDay = nullptr;
    // The columns: every court of the tournament in its order, then empty (null) entries up to the day's
    // column count.
    std::unique_ptr<TCourtList> CourtList;
};

// The sections of one print in page order; frees nothing.
class TCourtScheduleSectionList : public TTypedList<TCourtScheduleSection> {
  public:
    TCourtScheduleSection* OOPSections(int index) const { return Get(index); }
};

using TCourtScheduleSectionStore = std::vector<std::unique_ptr<TCourtScheduleSection>>;

// The day's time slots that have a time, in the day's order.
void GetCourtScheduleTimes(const TTournamentDay* day, TTournamentTimeList& times);

// The matches of dayMatches played at the time of day of slotTime (the date is not compared: the list
// holds one day).
void GetSlotMatches(const TMatchList& dayMatches, TDateTime slotTime, TMatchList& slotMatches);

// The day's column count: the tournament's courts (1 when it has none), or the matches of the fullest slot
// when that is more.
int CourtScheduleColumnCount(const TTournament& tournament, const TTournamentDay* day);

// Cuts the day into sections of at most courtsPerPage columns and roundsPerPage slots, spreading both
// evenly, and appends them slot block by slot block, within a block from the left columns to the right.
// A day without slots still gives one section, which prints as an empty frame. Page limits below 1 are
// the caller's fault and raise ERangeError.
void BuildCourtScheduleSections(TCourtScheduleSectionList& list, TCourtScheduleSectionStore& store,
                                const TTournament& tournament, TTournamentDay* day, int courtsPerPage,
                                int roundsPerPage);

// The row of one slot: one place per entry of courts. A match whose court is listed takes that court's
// place while it is free; every other match (no court, an unlisted court, its place taken) then takes the
// first free place from the left. Matches beyond the last free place are left out (the column count
// prevents that in a print).
std::vector<TMatch*> AssignSlotMatchesToColumns(const TCourtList& courts, const TMatchList& slotMatches);
