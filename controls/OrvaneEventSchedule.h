#pragma once
// The mat schedule view of one day: a column per court (mat), a row per quarter hour, and every item of the
// day's schedule blocks drawn as a framed block of cells from its start to its end. A block names the event
// parts it holds, takes its event's colour, carries a band with the event's status in its first row and
// darkens from the top as the item's matches get results. Colours, texts, bands and progress are read from
// the model at every paint.
#include "controls/OrvaneTable.h"
#include "model/core/ModelTypes.h"

#include <memory>

class TCourt;
class TCourtList;
class TEventSchedule;
class TEventScheduleItem;

class TOrvaneEventSchedule : public TCustomOrvaneTable {
    Q_OBJECT
  public:
    explicit TOrvaneEventSchedule(QWidget* AOwner = nullptr);
    ~TOrvaneEventSchedule() override;

    int ID = 0; // free for the host
    TEventEvent OnShowDraw;
    TTableMouseEvent OnMouseMove;
    TTableMouseEvent OnMouseUp;
    TTableNotifyEvent OnDblClick;

    TLocation* Location() const { return FLocation; }
    // Stores the location and rebuilds the view; the event schedule is set first.
    void SetLocation(TLocation* value);
    const TCourtList& VisibleCourts() const { return *FVisibleCourts; }
    TEventSchedule* EventSchedule() const { return FEventSchedule; }
    void SetEventSchedule(TEventSchedule* value) { FEventSchedule = value; }
    int StartHour() const { return FStartHour; }
    void SetStartHour(int value) { FStartHour = value; }

    // Courts, grid and blocks afresh.
    void Init();
    // Empties the item cells and draws the schedule's items again, the courts and hours unchanged.
    void InitBlocks();

    TEventScheduleItem* SelectedEventScheduleItem() const;
    TEventScheduleItem* EventScheduleItemAt(int X, int Y) const;
    // The court of the column under the point; none for the time column or a column without a court.
    TCourt* CourtAt(int X, int Y) const;
    // Minutes since midnight of the row under the point; 0 for the title row or outside the cells.
    int MinutesAt(int X, int Y) const;
    // Makes the first cell of the item current; false when the item is not drawn.
    bool SelectItem(TEventScheduleItem* EventScheduleItem);
    // Asks the host to show the draw of the current item's first event.
    void ShowDraw();

    // The heading block on top of a printed page; nothing without an event schedule.
    void PaintHeaderToCanvas(QPainter& ACanvas, int Xoffset, int Yoffset, int AWidth, int AHeight);

  protected:
    void UpdateCellInformation(TOrvaneTableCell* OrvaneTableCell, QPainter* aCanvas) override;
    bool IsCellSelected(TOrvaneTableCell* OrvaneTableCell) override;
    bool CanSelectCell(TOrvaneTableCell* Cell) override;
    void PaintHeader(QPainter& Canvas, int X, int Y, int AWidth, int AHeight) override;
    void MoveUp() override;
    void MoveDown() override;
    void MoveLeft() override;
    void MoveRight() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void FillVisibleCourts();
    void BuildGrid();
    void FillItemCell(TOrvaneTableCell* Cell, TOrvaneTableCellItem* Item, const TEventScheduleItem* S, bool Selected,
                      const TEvent* SelectedEvent);
    // Minutes since midnight of a time row.
    int RowMinutes(int Row) const { return FStartHour * 60 + (Row - 1) * 15; }

    TLocation* FLocation = nullptr;
    std::unique_ptr<TCourtList> FVisibleCourts;
    TEventSchedule* FEventSchedule = nullptr;
    int FStartHour = 9;
};
