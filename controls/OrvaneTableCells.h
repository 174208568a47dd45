#pragma once
// Rows, cells and text items of the owner-drawn table. They are plain objects, so a view's layout can be
// built and measured without a window; the table control paints them.
#include "controls/Alignment.h"
#include "platform/rtl/Collection.h"
#include "platform/ui/Graphics.h"

#include <QString>

class QImage;

// Colours a cell keeps symbolically: the window's own colours follow the palette when painted, and
// "none" leaves a text background transparent.
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clWindow = 0xFF000005;
constexpr TColor clWindowText = 0xFF000008;
// Resolves the symbolic colours against the application palette.
QColor TableColor(TColor color);

enum THeaderStatus { hsNotVisible, hsVisible, hsProgress };
// Which part of the cell an item uses.
enum TItemAlignment { iaFull, iaTopHalf, iaBottomHalf };

// What the rows need of the control that shows them. Offsets are in table units; a control that is
// printing reports 0.
class TOrvaneTableLayoutOwner {
  public:
    virtual ~TOrvaneTableLayoutOwner() = default;
    virtual int GetFixedRows() const = 0;
    virtual int GetFixedCols() const = 0;
    virtual int HorizontalScrollOffset() const = 0;
    virtual int VerticalScrollOffset() const = 0;
};

class TOrvaneTableCell;
class TOrvaneTableRow;

class TOrvaneTableCellItem : public TCollectionItem {
  public:
    int ImageIndex = -1;
    QString Text; // may hold "\r\n" line breaks
    int Tag = 0;
    THorizontalAlignment HorizontalAlignment = haLeft;
    TVerticalAlignment VerticalAlignment = vaTop;
    int FontRotation = 0; // tenths of a degree, counter-clockwise
    bool FontBold = false;
    int FontSize = 8;
    int ItemType = 0;
    TItemAlignment ItemAlignment = iaFull;
    TColor FontColor = RGB(0, 0, 0);
    bool MultiLine = true;
    TColor BackColor = clNone;
    bool FontItalic = false;
    bool ShrinkToFit = false;
    int StateIndex = -1;
    THorizontalAlignment HorizontalImageAlignment = haCenter;
    const QImage* Picture = nullptr; // not owned

    TOrvaneTableCell* OrvaneTableCell() const;
};

class TOrvaneTableCellItems : public TOwnedCollection<TOrvaneTableCellItem> {
  public:
    explicit TOrvaneTableCellItems(TOrvaneTableCell* owner) : FOrvaneTableCell(owner) {}
    TOrvaneTableCellItem* Add() { return Emplace(); }
    TOrvaneTableCell* OrvaneTableCell() const { return FOrvaneTableCell; }

  private:
    TOrvaneTableCell* FOrvaneTableCell;
};

class TOrvaneTableCell : public TCollectionItem {
  public:
    TOrvaneTableCell() : Items(this) {}

    bool FrameTop = false;
    bool FrameBottom = false;
    bool FrameRight = false;
    bool FrameLeft = false;
    TColor Color = clWindow;
    void* Data = nullptr; // the object the cell shows; not owned
    int Tag = 0;          // cells of one block (one match, say) share a tag
    TOrvaneTableCellItems Items;
    TPenStyle LeftPenStyle = psSolid;
    TPenStyle TopPenStyle = psSolid;
    TPenStyle BottomPenStyle = psSolid;
    TPenStyle RightPenStyle = psSolid;
    bool Visible = true;
    bool ReplaceColorWhenPrinting = false;
    bool Indicator = false;
    TColor HeaderColor = RGB(0, 0, 0);
    THeaderStatus HeaderStatus = hsNotVisible;
    int Progress = 0; // percent of the cell darkened from the top

    // A hidden cell takes no room.
    int Width() const { return Visible ? FWidth : 0; }
    void SetWidth(int value) { FWidth = value; }
    int Col() const { return Index(); }
    int Row() const;
    TOrvaneTableRow* OrvaneTableRow() const;

  private:
    int FWidth = 30;
};

class TOrvaneTableCells : public TOwnedCollection<TOrvaneTableCell> {
  public:
    explicit TOrvaneTableCells(TOrvaneTableRow* owner) : FOwner(owner) {}
    TOrvaneTableCell* Add() { return Emplace(); }
    TOrvaneTableRow* Owner() const { return FOwner; }

  private:
    TOrvaneTableRow* FOwner;
};

class TOrvaneTableRows;

class TOrvaneTableRow : public TCollectionItem {
  public:
    TOrvaneTableRow() : OrvaneTableCells(this) {}

    TOrvaneTableCells OrvaneTableCells;
    int Height = 20;

    int Cols() const { return OrvaneTableCells.Count(); }
    // Deletes cells from the end or appends default ones until the count matches.
    void SetCols(int value);
    // Sum of the cell widths; hidden cells count 0.
    int Width() const;
    // Left edge of a cell in table units: fixed cells stay, the others move with the horizontal scroll.
    int ColLeft(int aCol) const;
    TOrvaneTableRows* Rows() const;
};

class TOrvaneTableRows : public TOwnedCollection<TOrvaneTableRow> {
  public:
    // Without an owner the layout has one fixed row and one fixed column and never scrolls.
    explicit TOrvaneTableRows(const TOrvaneTableLayoutOwner* owner = nullptr) : FOwner(owner) {}
    TOrvaneTableRow* Add() { return Emplace(); }
    // Deletes rows from the end or appends default ones until the count matches; negative counts as 0.
    void SetCount(int value);

    const TOrvaneTableLayoutOwner* Owner() const { return FOwner; }
    int FixedRows() const { return FOwner ? FOwner->GetFixedRows() : 1; }
    int FixedCols() const { return FOwner ? FOwner->GetFixedCols() : 1; }
    int HorizontalOffset() const { return FOwner ? FOwner->HorizontalScrollOffset() : 0; }
    int VerticalOffset() const { return FOwner ? FOwner->VerticalScrollOffset() : 0; }

    // None when either index is out of range for that row.
    TOrvaneTableCell* GetCell(int c, int r) const;
    // Top edge of a row in table units: fixed rows stay, the others move with the vertical scroll.
    int RowTop(int r) const;
    int TotalColWidth() const;
    int TotalRowHeight() const;
    // The cell under a point in table units. Edges are inclusive and rows and cells are tried in order,
    // so a point on a boundary belongs to the earlier row or cell and fixed rows win.
    TOrvaneTableCell* CellAt(int x, int y) const;

  private:
    const TOrvaneTableLayoutOwner* FOwner;
};
