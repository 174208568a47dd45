#pragma once
// The court schedule prints a day as its time slots against columns that stand for the courts. Unlike the
// printed order of play it is built from the matches' play times and courts, so a slot may hold more
// matches than there are courts; the grid then gets extra unheaded columns and is cut into page sections.
#include "platform/rtl/Collection.h"
#include "platform/rtl/DateTime.h"

#include <memory>
#include <vector>

class TCourt;
class TCourtList;
class TMatch;
class TMatchList;
class TTournament;
class TTournamentDay;
class TTournamentTimeList;

// A judo day planned in blocks: the contests of the categories of its blocks on the mats, each mat's in
// running order. Judo contests of one category share the start of its place on the mat, so time slots cannot
// tell them apart; the order on the mat can.
struct TMatRunningOrder {
    // The columns: the mats the blocks use or a contest is on, in the tournament's order, then a column
    // without a mat (null) when some contest has none.
    std::vector<TCourt*> Mats;
    // Per column, the contests in the order they are fought: by play time, then by the running order.
    std::vector<std::vector<TMatch*>> Contests;
    // Some category of the day's blocks stands on a mat.
    bool Planned = false;
    // The most contests of one column.
    int Rows() const;
};

TMatRunningOrder MatRunningOrder(const TTournament& tournament, const TTournamentDay* day);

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
    // A judo day printed from its blocks: the rows are the contests on the mats, not time slots. Not owned.
    const TMatRunningOrder* MatOrder = nullptr;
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

// Cuts a judo day's running order into sections of at most matsPerPage mats and rowsPerPage contests a mat.
// The order must outlive the sections. Page limits below 1 raise ERangeError.
void BuildMatScheduleSections(TCourtScheduleSectionList& list, TCourtScheduleSectionStore& store,
                              const TMatRunningOrder& order, TTournamentDay* day, int matsPerPage, int rowsPerPage);

// Whether some of the day's matches is played at one of its time slots.
bool DayHasSlotMatches(const TTournament& tournament, const TTournamentDay* day);

// The row of one slot: one place per entry of courts. A match whose court is listed takes that court's
// place while it is free; every other match (no court, an unlisted court, its place taken) then takes the
// first free place from the left. Matches beyond the last free place are left out (the column count
// prevents that in a print).
std::vector<TMatch*> AssignSlotMatchesToColumns(const TCourtList& courts, const TMatchList& slotMatches);
