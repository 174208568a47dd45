#pragma once
// How many planning courts each time slot of each tournament day has free or in use: a row per day, the
// day's total beside its name, then a column per time slot, and the tournament's capacity and use in the
// corner. Cells are coloured by load, and slots holding a match of the schedule being prepared stand
// out. The counts come from the tournament's court availability, worked out again at every Recalculate;
// the grid keeps none of them.
#include "controls/OrvaneGrid.h"
#include "model/OrvaneTournament.h"

enum TCourtUsageType { cuFree, cuUsed };

class TCourtUsage : public TCustomOrvaneGrid {
    Q_OBJECT
  public:
    explicit TCourtUsage(QWidget* AOwner = nullptr);
    ~TCourtUsage() override;

    // Builds the grid for the tournament and plans on all its courts; none keeps the layout and shows
    // nothing in it.
    TTournament* Tournament() const { return FTournament; }
    void SetTournament(TTournament* Value);
    TCourtUsageType CourtUsageType() const { return FCourtUsageType; }
    void SetCourtUsageType(TCourtUsageType Value);
    TColor ColorNoCourts() const { return FColorNoCourts; }
    void SetColorNoCourts(TColor Value);
    TColor ColorCourtsBusy() const { return FColorCourtsBusy; }
    void SetColorCourtsBusy(TColor Value);
    TColor ColorCourtsTooBusy() const { return FColorCourtsTooBusy; }
    void SetColorCourtsTooBusy(TColor Value);
    TColor ColorCurrentSchedule() const { return FColorCurrentSchedule; }
    void SetColorCurrentSchedule(TColor Value);
    const TCourtList& PlanCourts() const { return FPlanCourts; }
    // None counts every location; a location plans on its own courts only.
    TLocation* Location() const { return FLocation; }
    void SetLocation(TLocation* Value);

    // The day of the current row; none on the header row or without a tournament.
    TTournamentDay* TournamentDay() const;
    // The time slot of the current cell; none on the day's name and total, and outside the slots.
    TTournamenttime* TournamentTime() const;

    // Counts the slots again for PlanCourts and Location, then repaints.
    void Recalculate();
    // Makes the first slot (by day, then by time) with a free planning court current, firing OnChange
    // once; false, and the current cell kept, when every slot is booked or there is no tournament.
    bool GotoFirstAvailableTime();
    // Plans on the court alone when one is given, else on the location's courts when one is given, else
    // on all courts of the tournament; then recalculates.
    void UpdatePlanCourts(TLocation* ALocation, TCourt* ACourt);

    int UsedCourts = 0; // planning courts in use over all slots
    int Capacity = 0;   // planning courts available over all slots; 999999 when unlimited
    // The matches of the schedule being prepared; the host fills it, the matches are not owned.
    TMatchList ScheduledMatches;

  protected:
    void UpdateCellInformation(TOrvaneGridCell* Cell) override;

  private:
    void BuildGrid();
    TTournamentDay* DayOfRow(int ARow) const;
    void UpdateSlotCell(TOrvaneGridCell* Cell, TOrvaneGridCellItem* Item, TTournamenttime* Slot);
    bool InSchedule(const TTournamenttime* Slot) const;

    TTournament* FTournament = nullptr; // not owned
    TCourtUsageType FCourtUsageType = cuFree;
    TColor FColorNoCourts = RGB(64, 64, 64);
    TColor FColorCourtsBusy = RGB(160, 255, 160);
    TColor FColorCurrentSchedule = RGB(128, 128, 255);
    TCourtList FPlanCourts; // the courts are not owned
    TColor FColorCourtsTooBusy = RGB(255, 128, 128);
    TLocation* FLocation = nullptr; // not owned
};
