#pragma once
// The owner-drawn table on which the draw sheets, the order of play and the mat schedule are built:
// rows of their own height holding cells of their own width, painted off-screen, zoomed 10..100 percent,
// with a current cell driven by keys, mouse and wheel, and output for printing, HTML and XSL.
#include "controls/OrvaneScrollControl.h"
#include "controls/OrvaneTableCells.h"
#include "model/core/OrvaneViews.h"

#include <memory>

class QPicture;
class QPainter;
class TStringList;

// Copies the source rectangle of an image into the destination rectangle, stretching as needed.
void StretchDrawDIB(QPainter& Canvas, const TTableRect& DestRect, const QImage& Bitmap, const TTableRect& SourceRect);

// How a view's key of its own asks for the modifier keys.
enum class TKeyNeeds { Nothing, Control, Shift, ControlAltShift };

// A view's key on top of the table's own. Return stands for Enter too. A command that leaves the key
// unaccepted lets the window see it as well.
struct TTableKeyCommand {
    int Key = 0;
    TKeyNeeds Needs = TKeyNeeds::Nothing;
    std::function<void()> Run;
    bool Accepts = true;
};

class TCustomOrvaneTable : public TOrvaneScrollControl, public TOrvaneTableLayoutOwner {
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
    TImageList* StateImages() const { return FStateImages; }
    void SetStateImages(TImageList* value) { FStateImages = value; }

    // Kept for the print dialogs and the draw printer; the table itself uses only PrintColor.
    int PrintZoom = 100;
    bool FitToPage = false;
    bool Center = false;
    TPaperOrientation PaperOrientation = TPaperOrientation::Portrait;
    bool PrintColor = false;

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
    virtual void EndUpdate();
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
    void MoveUp() override;
    void MoveDown() override;
    void MoveLeft() override;
    void MoveRight() override;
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
    // The table's own keys, then the first of the view's commands whose key and modifiers match; the
    // view repaints after every key.
    void RunKeyCommands(QKeyEvent* event, std::initializer_list<TTableKeyCommand> commands);
    // What a double click does on the current cell; nothing in a plain table.
    virtual void OpenCurrentCell() {}
    virtual void GetEndCell(int& ACol, int& ARow);
    virtual void GetHomeCell(int& ACol, int& ARow);

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void FitScrollBars() override { UpdateScrollRange(); }

  private:
    void SelectCell(TOrvaneTableCell* Cell);
    bool IsShown() const;
    bool ScrollBarVisible(Qt::Orientation orientation) const;
    int VisibleClientWidth() const;
    int VisibleClientHeight() const;
    int ZoomedFixedWidth(int ARow) const;
    int ZoomedFixedHeight() const;
    int Zoomed(int value) const;
    void DrawItem(QPainter& Canvas, const TTableRect& R, TOrvaneTableCell* Cell, TOrvaneTableCellItem* Item);
    void DrawItemText(QPainter& Canvas, const TTableRect& IR, TOrvaneTableCell* Cell, TOrvaneTableCellItem* Item);
    void DrawItemPicture(QPainter& Canvas, const TTableRect& IR, TOrvaneTableCellItem* Item);
    void DrawFrames(QPainter& Canvas, const TTableRect& R, TOrvaneTableCell* Cell);
    std::unique_ptr<QPicture> NewRecording(int width, int height) const;

    TOrvaneTableRows FOrvaneTableRows;
    int FCol = 1;
    int FRow = 1;
    int FFixedRows = 1;
    int FFixedCols = 1;
    int FZoom = 100;
    TImageList* FStateImages = nullptr;
};
