#pragma once
// The bracket layout designer: where every line of a knock-out draw sheet goes (column, row, planning
// number, connectors, captions and score or source marks). It knows nothing of entries, scores or
// painting; the draw view and the printed draw sections lay a sheet out with it and read its columns and
// lines to fill their cells. A designer only grows: every layout call appends below what is there.
//
// The layouts keep per-column tables for the absolute columns 1 to 20 and look one column beyond a
// bracket, so a bracket ends at column 19 at the latest; beyond it, and on integer overflow of the
// planning and row arithmetic, a layout stops with ERangeError or EIntOverflow and keeps what it laid.
#include "model/core/OrvaneViews.h"
#include "platform/rtl/Collection.h"

#include <QString>
#include <cstdint>

class TDraw;
class TStringList;
class TDesignerColumnTable;

enum TBracketType { btStandard, btFirstMatch, btFullFeedin, btAMT, btRepechage };

class TDrawDesigner;
class TDrawDesignerColumn;

// One line of the sheet.
class TDrawLine : public TCollectionItem {
  public:
    int FPlanning = 0;      // planning number of the draw place on the line
    int FRow = 0;           // row on the laid-out sheet
    bool FShowScore = false;  // the line shows the score of the match that produced it
    bool FShowSource = false; // the line shows where its entry comes from (fed from another draw)
    bool FFrameRight = false; // connector on the right side down to the partner line
    QString FCaptionLeft;     // section caption left of the line ("Position 5-8")
    bool FFrameLeft = false;  // connector on the left side (mirrored layouts)
    QString FCaptionRight;    // qualifier or place number right of the line
    int FBracketID = 0;       // the bracket that laid the line, from 1; 0 for fixed layouts and templates
    int FPrintRow = 0;        // row on the printed section

    int Planning() const { return FPlanning; }
    int Row() const { return FRow; }
    bool ShowScore() const { return FShowScore; }
    bool ShowSource() const { return FShowSource; }
    bool FrameRight() const { return FFrameRight; }
    const QString& CaptionLeft() const { return FCaptionLeft; }
    bool FrameLeft() const { return FFrameLeft; }
    const QString& CaptionRight() const { return FCaptionRight; }
    int BracketID() const { return FBracketID; }
    int PrintRow() const { return FPrintRow; }
};

class TDrawLines : public TOwnedCollection<TDrawLine> {
  public:
    explicit TDrawLines(TDrawDesignerColumn* owner) : FDrawDesignerColumn(owner) {}
    TDrawLine* Add() { return Emplace(); }
    TDrawLine* Items(int index) const { return GetItem(index); }
    TDrawDesignerColumn* Owner() const { return FDrawDesignerColumn; }

  private:
    TDrawDesignerColumn* FDrawDesignerColumn;
};

// One round column of the sheet with its lines from top to bottom.
class TDrawDesignerColumn : public TCollectionItem {
  public:
    TDrawDesignerColumn() : FDrawLines(this) {}

    TDrawLines& DrawLines() { return FDrawLines; }
    const TDrawLines& DrawLines() const { return FDrawLines; }
    int Width() const { return FWidth; }
    void SetWidth(int value) { FWidth = value; }
    int NumLinesInColumn() const { return FDrawLines.Count(); }
    QString Title() const { return QStringLiteral("title"); }
    // The row of the line divided by the designer's lowest row; 0 while nothing is laid out.
    double Percentage(int Index) const;
    // The planning number of the column's last line; 0 for an empty column.
    int LastPlanning() const;
    int NumLinesOfBracket(int bID) const;
    TDrawDesigner* Designer() const;

  private:
    TDrawLines FDrawLines;
    int FWidth = 160;
};

class TDrawDesignerColumns : public TOwnedCollection<TDrawDesignerColumn> {
  public:
    explicit TDrawDesignerColumns(TDrawDesigner* owner) : FDrawDesigner(owner) {}
    TDrawDesignerColumn* Add() { return Emplace(); }
    TDrawDesignerColumn* Items(int index) const { return GetItem(index); }
    TDrawDesigner* Owner() const { return FDrawDesigner; }

  private:
    TDrawDesigner* FDrawDesigner;
};

class TDrawDesigner {
  public:
    TDrawDesigner() : Columns(this) {}
    TDrawDesigner(const TDrawDesigner&) = delete;
    TDrawDesigner& operator=(const TDrawDesigner&) = delete;

    // Appends empty columns until there are at least aCols.
    void SetMinColumns(int aCols);
    // The largest row among the last lines of the columns; 0 when nothing is laid out.
    int MaxRow() const;

    // One knock-out bracket two rows below everything laid out so far.
    void DrawBracket(int PlanningOffset, bool AutoIncreasePlanning, int Size, int QualificationRounds,
                     TBracketType BracketType, bool RightAlign, int Position, bool IsQualification,
                     bool IsConsolation, int LastFeedInRound, const QString& CaptionLeft);
    // The fixed layouts.
    void DrawMatchPlay(int Size);
    void DrawRepechage(int PlanningOffset, int aSize);
    void DrawFullRepechage(int PlanningOffset, int aSize);
    void DrawDoubleElimination(int aSize);

    // The sheet of one sub-draw of a draw by its draw type; the output type (0 screen, 1 print) does not
    // change the layout.
    void RenderDraw(TDraw* Draw, TOrvaneDrawSubType OrvaneDrawSubType, int OutputType);
    // A sheet from a layout template text.
    void RenderFromFile(const QString& Filename);
    void RenderFromStrings(const TStringList& DrawTemplate);

    // Print rows of the lines of the printed section X1..X2, each bracket packed below the one before.
    void CalculatePrintRows();
    // The relative vertical place (between 0 and 1) of a line within the printed section.
    double SectionPercentage(int col, int line) const;

    TBracketType FBracketType = btStandard;
    int FSize = 0;
    uint8_t FDrawType = 0;
    int BracketID = 0;
    TDrawDesignerColumns Columns;
    int X1 = 0;
    int X2 = 0;
    int Q1 = 1;
    int Q2 = 1;
    // Play-off brackets one column further left, keeping their planning numbers (printed sections).
    bool WrapLastColumn = false;

  private:
    // Column c counted from 1, appended with the columns before it when missing.
    TDrawDesignerColumn* ColumnAt(int c);
    // Column c of a fixed layout ending in column last, its lines from row r on, s rows apart; a column as
    // long as the one before takes entries fed in on its even lines.
    void LayFixedColumn(int c, int last, TDesignerColumnTable& count, int PlanningOffset, int r, int s,
                        bool sourceInFirst);
    // The columns 1..N of both repechage layouts, from their line counts.
    void DrawRepechageColumns(int PlanningOffset, int N, TDesignerColumnTable& count);
};
