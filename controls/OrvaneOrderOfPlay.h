#pragma once
// The order-of-play view of one day: a column per court, a block of eight text lines per round, and in each
// block the cell of the model that holds the match (or rubber) planned there. Every cell of a block carries
// the block's order-of-play cell code as its tag and is bound to the model's cell with that code; the texts,
// colours and pictures are read from the model at every paint, so the view keeps no copy of the schedule.
#include "controls/OrvaneTable.h"
#include "model/core/ModelTypes.h"

#include <QStringList>
#include <functional>
#include <memory>

class TCourt;
class TCourtList;
class TOrderOfPlayItem;
class TPlayer;

class TOrvaneOrderOfPlay : public TCustomOrvaneTable, public TOrderOfPlayViewBase {
    Q_OBJECT
  public:
    explicit TOrvaneOrderOfPlay(QWidget* AOwner = nullptr);
    ~TOrvaneOrderOfPlay() override;

    // Cell colours by conflict level (1 to 4), alone and when the cell also clashes with the current one.
    static TColor ConflictColor(int Level, bool WithCurrent);
    // The name line (1 to 4) that a line kind of a cell shows; 0 for a kind that shows no player.
    static int PlayerLineOfKind(int ItemType);

    // The table under the view.
    void SetFontName(const QString& name) override;
    void InitCursor() override { TCustomOrvaneTable::InitCursor(); }
    int GetPrintZoom() const override { return PrintZoom; }
    void SetPrintZoom(int zoom) override { PrintZoom = zoom; }
    bool GetFitToPage() const override { return FitToPage; }
    void SetFitToPage(bool value) override { FitToPage = value; }
    bool GetCenter() const override { return Center; }
    void SetCenter(bool value) override { Center = value; }
    TPaperOrientation GetPaperOrientation() const override { return PaperOrientation; }
    void SetPaperOrientation(TPaperOrientation value) override { PaperOrientation = value; }

    int ID() const { return FID; }
    void SetID(int value) { FID = value; }
    TOrderOfPlay* OrderOfPlay() const { return FOrderOfPlay; }
    void SetOrderOfPlay(TOrderOfPlay* value) { FOrderOfPlay = value; }
    TLocation* Location() const { return FLocation; }
    // Shows the courts of the location (every court for none), rebuilds the grid and puts the cursor on the
    // corner cell.
    void SetLocation(TLocation* value);
    const TCourtList& VisibleCourts() const { return *FVisibleCourts; }
    TOOPViewStyle ViewStyle() const { return FViewStyle; }
    void SetViewStyle(TOOPViewStyle value);

    // Rebuilds the grid from the order of play and binds every block to its cell of the model, making (and
    // not saving) the cells that are missing. A court whose ID does not fit the cell code gets an empty
    // column, and the user is told that nothing can be planned on it.
    void InitOrderOfPlay();
    // Marks the cells that share a player by the distance of their rounds (a level is only ever raised
    // during one pass) and repaints.
    void CheckConflicts() override;

    TOrderOfPlayItem* SelectedOOPItem() const;
    TOrderOfPlayItem* OrderOfPlayItemAt(int X, int Y) const;
    // Makes the first cell showing the item current; false when no cell shows it.
    bool SelectOOPItem(TOrderOfPlayItem* OOPItem);
    // The first shown cell without a match or rubber, by round and then by column; none when all are taken.
    TOrderOfPlayItem* FirstAvailableItem() const;
    // Whether one of the player's matches still to play on the day lies at another location than the others.
    bool PlaysAtSeveralLocations(const TPlayer* Player) const;

    // Commands on the current cell; each does nothing on a cell without one of the model.
    void MatchProperties();
    void CellProperties();
    void ShowMatch();
    void ShowMatchInDraw();
    void ShowDebugInfo();
    // Empties the current cell after a Yes.
    void ClearMatch();
    // Empties every cell of the current cell's round, on all courts of the day, without asking.
    void ClearRow();
    // After a Yes, gives every cell of the round at the current cell's location its heading and time.
    void FillRow();
    // Toggles the day's lock and saves the day.
    void ToggleLocked();

    // The heading block on top of a printed page; nothing without an order of play.
    void PaintHeaderToCanvas(QPainter& ACanvas, int Xoffset, int Yoffset, int AWidth, int AHeight);

    TOrderOfPlayItemEvent OnClearMatch;
    TOrderOfPlayItemEvent OnSelectCell;
    // The players whose lines show in red; set by a click on a player line.
    TPlayer* HighLightPlayer1 = nullptr;
    TPlayer* HighLightPlayer2 = nullptr;
    // The courts of the last build that cannot hold a cell code, by name.
    const QStringList& RefusedCourts() const { return FRefusedCourts; }

  protected:
    // Moves made inside an update (SetColRow, a click, a search) tell the window once, at the end.
    void CursorMoved() override;
    void UpdateCellInformation(TOrvaneTableCell* OrvaneTableCell, QPainter* aCanvas) override;
    bool IsCellSelected(TOrvaneTableCell* OrvaneTableCell) override;
    bool CanSelectCell(TOrvaneTableCell* Cell) override;
    void PaintHeader(QPainter& Canvas, int X, int Y, int AWidth, int AHeight) override;
    void MoveUp() override;
    void MoveDown() override;
    void MoveLeft() override;
    void MoveRight() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void OpenCurrentCell() override;
    bool event(QEvent* e) override;

  private:
    void BuildGrid();
    void BindItems();
    void FillItem(TOrvaneTableCell* Cell, TOrvaneTableCellItem* Item, TOrderOfPlayItem* I,
                  const TOrderOfPlayItem* Current);
    // Steps shared by clearing one cell and a whole round.
    void EmptyItem(TOrderOfPlayItem* Item);
    void SelectionChanged();
    // Keeps Qt from freeing the view with a window it was put into: the data module frees it.
    void WatchParent();

    int FID = 0;
    std::unique_ptr<TCourtList> FVisibleCourts;
    TOOPViewStyle FViewStyle = vsNormal;
    QStringList FRefusedCourts;
    QString FRefusal; // what the user is told about those courts
    QMetaObject::Connection FParentWatch;
};

// What the window gives every order-of-play view the data module makes: its handlers and its small pictures.
struct TOrvaneOrderOfPlayWindowParts {
    TTableMouseEvent OnMouseDown;
    TTableNotifyEvent OnChange;
    TOrderOfPlayItemEvent OnSelectCell;
    TOrderOfPlayItemEvent OnClearMatch;
    TImageList* Images = nullptr;
};

// A maker of order-of-play views for the data module (TDM::SetOrderOfPlayViewFactory).
std::function<std::unique_ptr<TOrderOfPlayViewBase>()>
OrvaneOrderOfPlayMaker(const TOrvaneOrderOfPlayWindowParts& Parts);
