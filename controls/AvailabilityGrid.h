#pragma once
// The editor of the times at which a player, a court or an event cannot play: one row per tournament
// day, columns of 60, 30 or 15 minutes from the start hour to midnight, each painted as quarter-hour
// strips of the object's availability with the partner's shown paler, and icons for the object's
// matches. The grid edits copies only: the host loads the object's records, and on confirmation
// stores EditList back into the model itself.
#include "controls/OrvaneGrid.h"
#include "model/OrvaneTournament.h"

#include <functional>

class QAction;

class TAvailabilityGrid : public TCustomOrvaneGrid {
    Q_OBJECT
  public:
    explicit TAvailabilityGrid(QWidget* AOwner = nullptr);
    ~TAvailabilityGrid() override;

    TTournament* Tournament() const { return FTournament; }
    void SetTournament(TTournament* Value);
    // Loads the object's records into EditList, one per tournament day; clears the partner overlay.
    TAvailabilityList* AvailabilityList() const { return FAvailabilityList; }
    void SetAvailabilityList(TAvailabilityList* Value);
    // Loads the partner's records into PartnerList; none clears the overlay.
    TAvailabilityList* PartnerAvailabilityList() const { return FPartnerAvailabilityList; }
    void SetPartnerAvailabilityList(TAvailabilityList* Value);
    // The hour of the first time column, 0 to 23; other values are ignored.
    int StartHour() const { return FStartHour; }
    void SetStartHour(int Value);
    // Time columns per hour: 1, 2 or 4; other values are ignored.
    int ZoomFactor() const { return FZoomFactor; }
    void SetZoomFactor(int Value);
    int MatchImageIndex() const { return FMatchImageIndex; }
    void SetMatchImageIndex(int Value);
    // The object's matches, shown as icons in their time columns; the host fills it.
    TMatchList& MatchList() { return FMatchList; }

    // Mark the selected cells not available (warning when a match falls into a newly marked quarter)
    // or available. Only the day-header column selected means the whole day; a selection in the
    // header row changes nothing.
    void Availability_Off();
    void Availability_On();
    // "<Object> is available" (Delete) and "<Object> is not available" (Space) on the grid's own keys and
    // popup menu; the host marks the selection (true: not available).
    void AddAvailabilityCommands(const QString& object, QAction*& available, QAction*& notAvailable,
                                 std::function<void(bool notAvailable)> mark);

    // Minutes after midnight at which a time column starts.
    int ColumnMinutes(int ACol) const;
    TDateTime ColumnTime(int ACol) const;
    // The first quarter-hour (0..95 for a time column) a column covers, and how many it covers.
    int FirstQuarter(int ACol) const;
    int QuartersPerColumn() const { return 4 / FZoomFactor; }
    // The tournament day of a row, none for the header row.
    TTournamentDay* RowDay(int ARow) const;
    // Whether a match shows in a time column of its day.
    bool MatchInColumn(const TMatch* Match, int ACol) const;

    // The edit copy and the partner copy: one record per tournament day, in day order, that belongs to
    // no tournament collection and is never saved by the grid.
    TAvailabilities EditList{nullptr};
    TAvailabilities PartnerList{nullptr};
    int ObjectType = 0; // kept for the host
    int ObjectID = 0;   // kept for the host

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void DrawCell(QPainter& Canvas, const TTableRect& Rect, int ARow, int ACol) override;
    void UpdateCellInformation(TOrvaneGridCell* Cell) override;

  private:
    void BuildGrid();
    void SwitchSelection(bool NotAvailable);
    static TAvailability* EntryOfDay(const TAvailabilities& List, const TTournamentDay* Day);

    TTournament* FTournament = nullptr;                    // not owned
    TAvailabilityList* FAvailabilityList = nullptr;        // not owned
    TAvailabilityList* FPartnerAvailabilityList = nullptr; // not owned
    int FStartHour = 7;
    int FZoomFactor = 1;
    int FMatchImageIndex = 0;
    TMatchList FMatchList; // the matches are not owned
};
