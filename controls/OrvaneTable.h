#pragma once
// The owner-drawn table on which the draw sheets, the order of play and the mat schedule are built:
// rows of their own height holding cells of their own width, painted off-screen, zoomed 10..100 percent,
// with a current cell driven by keys, mouse and wheel, and output for printing, HTML and XSL.
#include "controls/OrvaneTableCells.h"
#include "model/core/OrvaneViews.h"

#include <QAbstractScrollArea>
#include <QPen>
#include <QRect>
#include <functional>
#include <memory>

class QPicture;
class QPainter;
class TStringList;

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
// Scoped, so that the window and printer enumerations of other units may use the same short names.
enum class TTableBorderStyle { None, Single };

// A plain rectangle with an exclusive right and bottom edge, as the table's arithmetic counts them.
struct TTableRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

using TTableNotifyEvent = std::function<void(QWidget* Sender)>;
using TTableMouseEvent =
    std::function<void(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;

// The scroll bars a scroll style allows (shown as needed) and the frame of a border style, on any of our
// scrolling controls.
void ApplyScrollStyle(QAbstractScrollArea* area, TScrollStyle style);
void ApplyBorderStyle(QAbstractScrollArea* area, TTableBorderStyle style);
// The same rectangle as Qt counts it.
QRect TableRectToQRect(const TTableRect& r);
// The pen of a cell's frame line. Lines end before their end point (flat caps), as the cell arithmetic
// counts them; the user style (a row of dots) is known to bottom frames only.
QPen TableFramePen(TPenStyle style, const QColor& colour, bool bottomFrame);

// Copies the source rectangle of an image into the destination rectangle, stretching as needed.
void StretchDrawDIB(QPainter& Canvas, const TTableRect& DestRect, const QImage& Bitmap, const TTableRect& SourceRect);

class TCustomOrvaneTable : public QAbstractScrollArea, public TOrvaneTableLayoutOwner {
    Q_OBJECT
  public:
    explicit TCustomOrvaneTable(QWidget* AOwner = nullptr);
    ~TCustomOrvaneTable() override;

    TOrvaneTableRows& OrvaneTableRows() { return FOrvaneTableRows; }
    const TOrvaneTableRows& OrvaneTableRows() const { return FOrvaneTableRows; }

    int Rows() const { return FOrvaneTableRows.Count(); }
    void SetRows(int value);
    int Col() const { return FCol; }
    int Row() const { return FRow; }
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int value);
    int FixedCols() const { return FFixedCols; }
    // Stays at one fixed column whatever is written: every view is laid out for exactly one.
    void SetFixedCols(int) {}
    int Zoom() const { return FZoom; }
    void SetZoom(int value);
    void ZoomIn() { SetZoom(FZoom + 10); }
    void ZoomOut() { SetZoom(FZoom - 10); }
    void ZoomReset() { SetZoom(100); }
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    TTableBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TTableBorderStyle value);
    TColor SelectionColor() const { return FSelectionColor; }
    void SetSelectionColor(TColor value);
    TImageList* Images() const { return FImages; }
    void SetImages(TImageList* value);
    TImageList* StateImages() const { return FStateImages; }
    void SetStateImages(TImageList* value) { FStateImages = value; }

    // Kept for the print dialogs and the draw printer; the table itself uses only PrintColor.
    int PrintZoom = 100;
    bool FitToPage = false;
    bool Center = false;
    TPaperOrientation PaperOrientation = TPaperOrientation::Portrait;
    bool PrintColor = false;

    TTableNotifyEvent OnChange;
    TTableMouseEvent OnMouseDown;

    // Below zoom 100, a picture of more pixels than this is not painted at full size and shrunk but
    // painted through a scale transform (same cells, same places, less memory and time).
    qint64 ShrinkPictureLimit = 1'000'000;

    bool IsPrinting = false; // while painting into a recording for the printer
    bool Exporting = false;  // while writing HTML, or while another exporter reads the cells

    TOrvaneTableCell* GetCell(int C, int R) const { return FOrvaneTableRows.GetCell(C, R); }
    int TotalColWidth() const { return FOrvaneTableRows.TotalColWidth(); }
    int TotalRowHeight() const { return FOrvaneTableRows.TotalRowHeight(); }
    int RowTop(int R) const { return FOrvaneTableRows.RowTop(R); }
    // The cell under a point of the viewport, or none.
    TOrvaneTableCell* ItemAt(int X, int Y) const;
    bool SelectCellAt(int X, int Y);

    virtual void SetCol(int Value);
    virtual void SetRow(int Value);
    virtual void SetColRow(int ACol, int ARow);
    void ResetRowCol();
    void InitCursor();
    void DoHome();
    void DoEnd();
    void BeginUpdate() { ++FUpdateCount; }
    int UpdateCount() const { return FUpdateCount; }
    virtual void EndUpdate();
    void Change();
    // Runs once the current cell has moved outside an update, or when the outermost update ends; the
    // views follow the cursor here.
    virtual void CursorMoved() {}
    void ScrollTagIntoView();
    void UpdateScrollRange();
    void ScrollPageUp();
    void ScrollPageDown();

    // Output for printing (the caller owns the recordings) and for publishing.
    std::unique_ptr<QPicture> PaintToMetaFile();
    std::unique_ptr<QPicture> PaintHeaderToMetaFile();
    std::unique_ptr<QPicture> PaintFooterToMetaFile();
    void AsHTML(TStringList* HTML);
    // Refreshes a cell from the view's data as for painting, for writers outside the table (no canvas).
    void FillCellInformation(TOrvaneTableCell* cell) { UpdateCellInformation(cell, nullptr); }
    void AsXSL(TStringList* HTML);

    static void DrawPictureFitted(QPainter& Canvas, const QImage& Picture, int Left, int Top, int BoxWidth,
                                  int BoxHeight);

    // Layout owner
    int GetFixedRows() const override { return FFixedRows; }
    int GetFixedCols() const override { return FFixedCols; }
    int HorizontalScrollOffset() const override;
    int VerticalScrollOffset() const override;

  protected:
    virtual void DrawCell(QPainter& Canvas, const TTableRect& Rect, int ARow, int ACol);
    virtual bool CanSelectCell(TOrvaneTableCell* Cell);
    virtual void PaintCells(QPainter& Canvas, int X, int Y, int AWidth, int AHeight);
    // Lets a view refresh a cell from its data just before it is painted or exported; no canvas while
    // writing HTML.
    virtual void UpdateCellInformation(TOrvaneTableCell* OrvaneTableCell, QPainter* aCanvas);
    virtual bool IsCellSelected(TOrvaneTableCell* OrvaneTableCell);
    virtual void PaintToMetaFileCanvas(QPainter& aCanvas, int Xoffset, int Yoffset, int AWidth, int AHeight);
    virtual void PaintHeader(QPainter& Canvas, int X, int Y, int AWidth, int AHeight);
    virtual void PaintFooter(QPainter& Canvas, int X, int Y, int AWidth, int AHeight);
    virtual void MoveUp();
    virtual void MoveDown();
    virtual void MoveLeft();
    virtual void MoveRight();
    // The views' moves by block: cells of one item share a tag, so a step goes to the next block's near
    // edge, past cells of tag 0 (and, going down, the negative tags of standings cells).
    void MoveDownToNextTag();
    void MoveUpToNextTag();
    // Sideways to the nearest cell of another block in the row (tag 0 is no block), from firstCol on.
    void MoveLeftToNextTag(int firstCol);
    void MoveRightToNextTag();
    // The current cell, and every cell with data of the current cell's block.
    bool IsCellInCurrentBlock(const TOrvaneTableCell* OrvaneTableCell);
    // Selects the first cell below the header row that shows the data; false when none does.
    bool SelectCellOfData(const void* data);
    virtual void GetEndCell(int& ACol, int& ARow);
    virtual void GetHomeCell(int& ACol, int& ARow);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    // Views repaint after changing cells: nothing repaints by itself.
    void Repaint();

  private:
    void SelectCell(TOrvaneTableCell* Cell);
    bool IsShown() const;
    bool ScrollBarVisible(Qt::Orientation orientation) const;
    int VisibleClientWidth() const;
    int VisibleClientHeight() const;
    int ZoomedFixedWidth(int ARow) const;
    int ZoomedFixedHeight() const;
    int Zoomed(int value) const;
    void ApplyScrollBarPolicies();
    void DrawItem(QPainter& Canvas, const TTableRect& R, TOrvaneTableCell* Cell, TOrvaneTableCellItem* Item);
    void DrawItemText(QPainter& Canvas, const TTableRect& IR, TOrvaneTableCell* Cell, TOrvaneTableCellItem* Item);
    void DrawItemPicture(QPainter& Canvas, const TTableRect& IR, TOrvaneTableCellItem* Item);
    void DrawFrames(QPainter& Canvas, const TTableRect& R, TOrvaneTableCell* Cell);
    void DrawHorzLine(QPainter& Canvas, int x1, int x2, int y);
    void DrawVertLine(QPainter& Canvas, int x, int y1, int y2);
    std::unique_ptr<QPicture> NewRecording(int width, int height) const;

    TOrvaneTableRows FOrvaneTableRows;
    int FCol = 1;
    int FRow = 1;
    int FFixedRows = 1;
    int FFixedCols = 1;
    int FZoom = 100;
    int FBorderWidth = 5;
    TScrollStyle FScrollBars = ssBoth;
    // Set while the ranges are being written, so that a bar appearing does not recurse into them.
    bool FSettingScrollRange = false;
    TTableBorderStyle FBorderStyle = TTableBorderStyle::Single;
    TColor FSelectionColor = RGB(183, 211, 239);
    TImageList* FImages = nullptr;
    TImageList* FStateImages = nullptr;
    int FUpdateCount = 0;
};
