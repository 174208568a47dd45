#pragma once
// The owner-drawn cell grid under the day-by-time grids (availability, court usage, planning, weight
// classes): fixed leading rows and columns, every column and row of its own size, scrolling by whole
// cells, a current cell moved by keys, mouse and wheel, and a selection dragged out with the mouse.
// The cells are plain data: a descendant lays them out once and fills their texts and colours in
// UpdateCellInformation just before each is painted, so a paint always shows the current model.
#include "controls/Alignment.h"
#include "controls/IntList.h"
#include "controls/OrvaneScrollControl.h"
#include "controls/OrvaneTable.h"
#include "platform/rtl/DateTime.h"

#include <QAbstractScrollArea>
#include <QBrush>
#include <QImage>
#include <QString>
#include <QStringList>

class QLabel;
class TCustomOrvaneGrid;
class TOrvaneGridCell;

class TOrvaneGridCellItem : public TCollectionItem {
  public:
    int ImageIndex = -1; // picture of the grid's image list; -1 = none
    QString Text;
    int Tag = 0;
    THorizontalAlignment HorizontalAlignment = haLeft;
    TVerticalAlignment VerticalAlignment = vaTop;
    int FontRotation = 0; // tenths of a degree, counter-clockwise; 0 = horizontal
    bool FontBold = false;
    int FontSize = 8;
    TColor FontColor = RGB(0, 0, 0);
    bool MultiLine = true;

    // Copies every value; the item stays in its own collection.
    void Assign(const TOrvaneGridCellItem& source);
    TOrvaneGridCell* OrvaneGridCell() const;
};

class TOrvaneGridCellItems : public TOwnedCollection<TOrvaneGridCellItem> {
  public:
    explicit TOrvaneGridCellItems(TOrvaneGridCell* owner) : FOrvaneGridCell(owner) {}
    TOrvaneGridCellItem* Add() { return Emplace(); }
    TOrvaneGridCellItem* Items(int index) const { return GetItem(index); }
    // Assigns the given item to the one at the index.
    void SetItems(int index, const TOrvaneGridCellItem& item) { GetItem(index)->Assign(item); }
    TOrvaneGridCell* Owner() const { return FOrvaneGridCell; }

  private:
    TOrvaneGridCell* FOrvaneGridCell;
};

class TOrvaneGridCell : public TCollectionItem {
  public:
    TOrvaneGridCell() : Items(this) {}

    bool FrameTop = false;
    bool FrameBottom = false;
    bool FrameRight = false;
    bool FrameLeft = false;
    TColor Color = clWindow;
    void* Data = nullptr; // the object the cell stands for; not owned
    int Tag = 0;
    int UserData1 = 0;
    int UserData2 = 0;
    TOrvaneGridCellItems Items;
    TPenStyle LeftPenStyle = psSolid;
    TPenStyle TopPenStyle = psSolid;
    TPenStyle BottomPenStyle = psSolid;
    TPenStyle RightPenStyle = psSolid;
    bool Indicator = false;  // red mark in the upper-right corner
    bool Indicator2 = false; // orange mark in the upper-left corner
    bool Indicator3 = false; // fuchsia mark in the lower-right corner
    bool ShowBottomRightColor = false;
    TColor BottomRightColor = clWindow;

    // Copies every value and the items; the cell keeps its place.
    void Assign(const TOrvaneGridCell& source);
    // The cell's place in its grid, from its index in the row-major collection; -1 outside a grid.
    int Col() const;
    int Row() const;
    TCustomOrvaneGrid* Grid() const;
};

class TOrvaneGridCells : public TOwnedCollection<TOrvaneGridCell> {
  public:
    explicit TOrvaneGridCells(TCustomOrvaneGrid* owner) : FOwner(owner) {}
    TOrvaneGridCell* Add() { return Emplace(); }
    TOrvaneGridCell* Items(int index) const { return GetItem(index); }
    void SetItems(int index, const TOrvaneGridCell& cell) { GetItem(index)->Assign(cell); }
    TCustomOrvaneGrid* Owner() const { return FOwner; }

  private:
    TCustomOrvaneGrid* FOwner;
};

// A block of cells: Left and Right are columns, Top and Bottom rows, all inclusive. A selection keeps
// the anchor in Left/Top and the moving corner in Right/Bottom, so it is not ordered.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TGridRect&) const = default;
};

// The last fixed and the last scrolling column and row that show (a scrolling one is LeftCol - 1 or
// TopRow - 1 when none shows).
struct TGridVisibleRange {
    int LastFixedCol = -1;
    int LastCol = 0;
    int LastFixedRow = -1;
    int LastRow = 0;
};

// The selection colour: the system highlight lightened by 70 percent.
TColor GridSelectionColor();

class TCustomOrvaneGrid : public TOrvaneScrollControl {
    Q_OBJECT
  public:
    explicit TCustomOrvaneGrid(QWidget* AOwner = nullptr);
    ~TCustomOrvaneGrid() override;

    TOrvaneGridCells& OrvaneGridCells() { return FOrvaneGridCells; }

    int Columns() const { return FColumns; }
    void SetColumns(int Value);
    int Rows() const { return FRows; }
    void SetRows(int Value);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int Value);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int Value);
    int Col() const { return FCol; }
    void SetCol(int Value);
    int Row() const { return FRow; }
    void SetRow(int Value);
    int LeftCol() const { return FLeftCol; }
    void SetLeftCol(int Value);
    int TopRow() const { return FTopRow; }
    void SetTopRow(int Value);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool Value) { FMultiSelect = Value; }
    bool RightClickSelect() const { return FRightClickSelect; }
    void SetRightClickSelect(bool Value) { FRightClickSelect = Value; }
    bool DrawSelection() const { return FDrawSelection; }
    void SetDrawSelection(bool Value);
    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int Value);
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int Value) { FDefaultRowHeight = Value; }
    // Measures the bars again, as a change of scroll style needs.
    void SetScrollBars(TScrollStyle Value);
    const TGridRect& Selection() const { return FSelection; }
    void SetSelection(const TGridRect& Value) { FSelection = Value; }

    // None for a column above Columns - 1 or a row above Rows - 1 (or below 0).
    TOrvaneGridCell* GetCell(int ACol, int ARow) const;
    // Assigns the given cell to the one at that place; nothing outside the grid.
    void SetCell(int ACol, int ARow, const TOrvaneGridCell& Cell);
    TOrvaneGridCell* Cells(int ACol, int ARow) const { return GetCell(ACol, ARow); }

    // The stored size, else the default one.
    int GetColWidth(int Index) const;
    int GetRowHeight(int Index) const;
    // Ignored for an index at or above Columns (Rows); the scroll bars are not recomputed.
    void SetColWidth(int Index, int Value);
    void SetRowHeight(int Index, int Value);
    int ColWidth(int Index) const { return GetColWidth(Index); }
    int RowHeight(int Index) const { return GetRowHeight(Index); }
    int TotalColWidth() const;
    int TotalRowHeight() const;
    // The width a column needs to show each of the texts whole on one line in a cell item's default font,
    // inside the pixel of margin on either side and the frame line; never less than minimum.
    int OneLineColumnWidth(const QStringList& texts, int minimum) const;
    // The heading of a row that stands for a day: a blank and the day's short text.
    static QString DayHeading(TDateTime date);
    // The width of a column of the days' headings: a date longer than the design width ("Thu 17/12/2026")
    // widens the column rather than lose its last digit.
    template <class TDays> int DayHeadingsWidth(const TDays& days, int minimum) const
    {
        QStringList headings;
        for (const auto* day : days)
            headings << DayHeading(day->FDate);
        return OneLineColumnWidth(headings, minimum);
    }
    // Client coordinates of a column's left and a row's top edge; columns scrolled out lie left of the
    // fixed ones.
    int ColLeft(int ACol) const;
    int RowTop(int ARow) const;
    TTableRect CellRect(int ACol, int ARow) const;
    TGridVisibleRange GetVisibleRange() const;

    // The shown cell under a client point (right and bottom edges outside); the corner where fixed rows
    // meet fixed columns is never hit.
    TOrvaneGridCell* ItemAt(int X, int Y) const;
    // The shown row whose span holds y, both edges inside; -1 when none.
    int RowAt(int Y) const;
    // Makes the cell current, firing OnChange once; nothing when it is current already or may not be.
    void SelectCell(TOrvaneGridCell* Cell);

    void EndUpdate();

    // Sets the bars' ranges in cells: a page is the number of trailing columns (rows) that fit.
    void UpdateScrollBars();
    // Moves the thumbs to LeftCol and TopRow.
    void UpdateScrollPos();

    // Paints the whole client area into BmpOffScreen, as a paint does before copying it to the screen.
    const QImage& PaintOffScreen();

    TTableNotifyEvent OnDblClick;

    QImage BmpOffScreen;

  protected:
    virtual void DrawCell(QPainter& Canvas, const TTableRect& Rect, int ARow, int ACol);
    virtual bool CanSelectCell(TOrvaneGridCell* Cell);
    virtual void PaintCells(QPainter& Canvas, int X, int Y, int AWidth, int AHeight);
    virtual void UpdateCellInformation(TOrvaneGridCell* Cell);
    virtual bool IsCellSelected(TOrvaneGridCell* Cell);
    void MoveUp() override;
    void MoveDown() override;
    void MoveLeft() override;
    void MoveRight() override;

    // The frame lines of the cell in the given colour, each with its own style.
    void DrawFrames(QPainter& Canvas, const TTableRect& Rect, const TOrvaneGridCell* Cell, const QColor& Colour);
    void HideHint();
    // Keeps what the original would show as a tool tip of the grid; descendants fill and show it.
    QLabel* HintWindow = nullptr;

    void paintEvent(QPaintEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void FitScrollBars() override { UpdateScrollBars(); }

  private:
    void RebuildCells();
    bool ScrollBarActive(Qt::Orientation Orientation) const;
    int ScrollBarExtent() const;
    void DrawItem(QPainter& Canvas, const TTableRect& Rect, const TOrvaneGridCellItem* Item);
    void DrawItemText(QPainter& Canvas, const TTableRect& Rect, const TOrvaneGridCellItem* Item);

    TOrvaneGridCells FOrvaneGridCells;
    int FColumns = 10;
    int FRows = 10;
    int FRow = 1;
    int FCol = 1;
    int FTopRow = 1;
    int FLeftCol = 1;
    bool FMultiSelect = false;
    TGridRect FSelection{1, 1, 1, 1};
    bool FMouseIsDown = false;
    QBrush ShadowBrush;
    bool FDrawSelection = false;
    TIntegerList FColWidths;
    TIntegerList FRowHeights;
    int FDefaultColWidth = 30;
    int FDefaultRowHeight = 20;
    int FFixedCols = 1;
    int FFixedRows = 1;
    bool FRightClickSelect = true;
};
