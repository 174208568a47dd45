#pragma once
// The grid both the printed order of play and the printed court schedule draw a page section as: an outer
// frame, a heading row with the court names, a number column and a cell per column and line. Both cut a
// day into such sections the same way, so that every page of a print has the same grid.
#include "platform/report/QuickRep.h"

#include <functional>
#include <vector>

class TCourt;

// One page's rectangle of the grid. X and Y count from 1; X2 and Y2 may lie past the last column or line.
struct TGridSectionBounds {
    int X1 = 0;
    int X2 = 0;
    int Y1 = 0;
    int Y2 = 0;
};

// Cuts columns by lines into sections of at most columnsPerPage columns and linesPerPage lines, spreading
// both evenly. Sections run line block by line block, within a block from the left columns to the right.
// No lines still give one block, whose sections have Y2 below Y1. The limits must be 1 or more.
std::vector<TGridSectionBounds> CutGridSections(int columns, int lines, int columnsPerPage, int linesPerPage);

// The report face in points, bold or regular.
QFont OOPReportFont(int points, bool bold);

// Draws the section's grid into r on the printable's canvas. court gives the heading of column j (none
// leaves the heading empty); drawCell draws the cell of line i and column j, after startLine(i) was called
// for its line. A section without lines or columns prints as its outer frame only.
void DrawCourtGrid(const TQRPrintable& printable, const QRect& r, const TGridSectionBounds& section,
                   const std::function<const TCourt*(int j)>& court, const std::function<void(int i)>& startLine,
                   const std::function<void(int i, int j, const QRect& cell)>& drawCell);

// Pens in tenths of a millimetre: outer frames and the lines inside.
constexpr int GridOuterPen = 4;
constexpr int GridInnerPen = 1;

// A box from its edges; right and bottom are the first pixels outside.
QRectF GridBox(int left, int top, int right, int bottom);
void FrameGridBox(TCanvas& canvas, const QRectF& r);
// The face the printables write in: the report's, regular.
QFont GridReportFace(const TQRPrintable& printable);

// Frames a cell of the grid on the canvas.
void FrameGridCell(TCanvas& canvas, const QRect& cell);
// Sets the canvas font to the largest size whose line fits lineHeight, not below its lowest; returns it.
int FitGridCellPoints(TCanvas& canvas, int lineHeight);
// Prints text as line (from 1) of a cell of lineHeight lines, bold or italic, lowered to the cell's width,
// then goes back to the cell's points. An empty text prints nothing but keeps the bold and italic.
void PrintGridCellLine(TCanvas& canvas, const QRect& cell, int lineHeight, int line, const QString& text, bool bold,
                       bool italic, int cellPoints);
