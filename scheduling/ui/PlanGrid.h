#pragma once
// The day-by-slot grid on which a user picks the slot of one match: it owns a planning engine, forwards
// the limits to it and paints each cell in the colour of the constraint that blocks it, with the number
// of matches that could swap or shift out of the slot. Row 0 holds the slot times, column 0 the days;
// grid cell (c, r) is the engine's cell (c - 1, r - 1).
#include "controls/OrvaneGrid.h"
#include "scheduling/PlanEngine.h"

class TPlanGrid : public TCustomOrvaneGrid {
    Q_OBJECT
  public:
    explicit TPlanGrid(QWidget* AOwner = nullptr);
    ~TPlanGrid() override;

    TTournament* Tournament() const { return FTournament; }
    void SetTournament(TTournament* Value);

    // Each writer stores the value, hands it to the engine (which rebuilds what depends on it) and repaints.
    int RestTime() const { return FRestTime; }
    void SetRestTime(int Value);
    int MaxMatchesPerDay() const { return FMaxMatchesPerDay; }
    void SetMaxMatchesPerDay(int Value);
    int MaxMatchesPerEvent() const { return FMaxMatchesPerEvent; }
    void SetMaxMatchesPerEvent(int Value);
    int EventMaxMatchesPeriod() const { return FEventMaxMatchesPeriod; }
    void SetEventMaxMatchesPeriod(int Value);
    int MaxSinglesPerDay() const { return FMaxSinglesPerDay; }
    void SetMaxSinglesPerDay(int Value);
    bool SinglesBeforeDoubles() const { return FSinglesBeforeDoubles; }
    void SetSinglesBeforeDoubles(bool Value);
    bool ForcePlanning() const { return FForcePlanning; }
    void SetForcePlanning(bool Value);
    int PlanImageIndex() const { return FPlanImageIndex; }
    void SetPlanImageIndex(int Value);

    // The date of the current row's day, and the time of the current column's slot on it; 0 outside.
    TDateTime Day() const;
    TDateTime Time() const;
    // Selects the current cell in the engine and asks it.
    bool PlanningValid();
    bool GotoFirstAvailableTime();
    // Moves to the match's current slot when it has one.
    void GotoExistingTime();

    // Fills the cell's texts and colour from the engine's rows (public so that tests see what a paint shows).
    void UpdateCellInformation(TOrvaneGridCell* Cell) override;

    TColor ColorPreviousMatch = 8421504;
    TColor ColorCurrentSchedule = 16744576;
    TColor ColorNoCourts = 0;
    TColor ColorPlayerNotAvailable = 8421631;
    TColor ColorRestPeriod = 8438015;
    TColor ColorCourtsBusy = 10551200;
    static constexpr TColor ColorOutsideDraw = 16711935;         // fuchsia: outside the draw's start and end
    static constexpr TColor ColorSinglesBeforeDoubles = 8454143; // light yellow

    TPlanEngine PlanEngine;

  private:
    // Moves the current cell to the engine's cell inside one update.
    void MoveTo(int x, int y);

    TTournament* FTournament = nullptr;
    int FRestTime = 0;
    int FMaxMatchesPerDay = 0;
    int FPlanImageIndex = -1;
    int FMaxMatchesPerEvent = 0;
    int FMaxSinglesPerDay = 0;
    bool FSinglesBeforeDoubles = false;
    bool FForcePlanning = false;
    int FEventMaxMatchesPeriod = 0;
};
