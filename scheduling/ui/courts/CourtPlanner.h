#pragma once
// The grid of one tournament day on which matches are moved between courts and times by hand: rows are the
// day's time slots, columns the courts and three columns that belong to no court. Every match is coloured by
// how the other matches of its possible players stand to it (same time, too little rest, enough rest), and
// marked for singles after doubles, highlighting and sharing the next match with the selected one. The grid
// only changes the model in memory; the dialog around it decides what is saved.
#include "controls/OrvaneGrid.h"
#include "model/OrvaneTournament.h"

#include <functional>
#include <vector>

class TImageList;

// Conflict levels of a body cell, held in its first item's tag.
enum TCourtPlanLevel {
    cplNone = 0,
    cplEnoughRest = 1,
    cplTooLittleRest = 3,
    cplSameTime = 5,
};

// The colour of a conflict level 0 to 6 (an even level above 0 is a pair with the selected match).
TColor CourtPlanLevelColor(int level);

// The three ways "Save" treats courts.
enum TSaveCourtMode { scNo = 0, scYes = 1, scClearSaveLocation = 2 };

class TCourtPlanner : public TCustomOrvaneGrid {
    Q_OBJECT
  public:
    explicit TCourtPlanner(QWidget* AOwner = nullptr);
    ~TCourtPlanner() override;

    TTournament* Tournament() const { return FTournament; }
    // Lays out the grid: one row per time slot under the header row, one column per court between the time
    // column and the three extra columns.
    void SetTournament(TTournament* Value);
    TTournamentDay* TournamentDay() const { return FTournamentDay; }
    // Loads the day's matches into the grid (none: an empty grid).
    void SetTournamentDay(TTournamentDay* Value);
    int RestTime() const { return FRestTime; }
    void SetRestTime(int Value);
    TImageList* FlagImages() const { return FFlagImages; }
    void SetFlagImages(TImageList* Value);
    bool ShowFlags() const { return FShowFlags; }
    void SetShowFlags(bool Value);
    // The time slot of the current row; none on the header row or without a day.
    TTournamenttime* TournamentTime() const { return RowTime(Row()); }

    // The match of the cell under a client point; none when there is none.
    TMatch* MatchAt(int X, int Y) const;
    // The time slot of the row under a client y; none on the header row, below the day's slots or without a day.
    TTournamenttime* TournamentTimeAt(int Y) const;
    TMatch* SelectedMatch() const;
    // Makes the match's cell current; false when the match is not in the grid.
    bool SelectMatch(TMatch* match);
    // Recomputes the levels, colours and marks of every cell and repaints.
    void Recalculate();
    // Writes the grid into the model as "Save" needs it and collects the changed matches; saves nothing.
    void SaveChanges(TMatchList& list, int SaveCourt);
    // Puts every match of the grid back at its recorded time and court and lays the day out again.
    void RestoreChanges();

    // The match, level and time slot of a cell, the court of a column (none for the time and extra columns).
    TMatch* MatchIn(int ACol, int ARow) const;
    int LevelOf(int ACol, int ARow) const;
    TTournamenttime* RowTime(int ARow) const;
    TCourt* ColumnCourt(int ACol) const;
    // The first column after the courts; the grid has three such columns.
    int FirstExtraColumn() const { return int(FCourts.size()) + 1; }

    // Public so that tests and benchmarks see what a paint shows.
    void UpdateCellInformation(TOrvaneGridCell* Cell) override;

    // The drag of a match over the grid and its drop, handed to the dialog; only the grid itself is a source.
    std::function<void(const QPoint&)> OnDragOverPoint;
    std::function<void(const QPoint&)> OnDropPoint;

  protected:
    void DrawCell(QPainter& Canvas, const TTableRect& Rect, int ARow, int ACol) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void SetLevel(TOrvaneGridCell* cell, int level);
    int Level(const TOrvaneGridCell* cell) const;
    bool Occupied(int ACol, int ARow) const { return MatchIn(ACol, ARow) != nullptr; }
    void Place(TMatch* match, int ACol, int ARow);
    void ClearBody();
    void LoadDay();

    TTournament* FTournament = nullptr;
    TTournamentDay* FTournamentDay = nullptr;
    int FRestTime = 120;
    TImageList* FFlagImages = nullptr; // not owned
    bool FShowFlags = true;
    std::vector<TCourt*> FCourts; // the court of column c is FCourts[c - 1]
    QPoint FPressPoint;
    bool FPressOnMatch = false;
};
