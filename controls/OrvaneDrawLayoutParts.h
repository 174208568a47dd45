#pragma once
// The pieces every draw sheet layout builds its cells from: the item types of the place cells, the colours
// of scores and officials, and the title, number and connector cells. Shared by the knock-out layouts and
// the group, continuous, compass and matchplay layouts.
#include "controls/OrvaneTableCells.h"
#include "model/draws/DrawGeneratorRows.h"

#include <QString>

namespace DrawLayoutParts {

constexpr int RoundColumnWidth = 160;
constexpr TColor ScoreColor = RGB(0, 0, 255);
constexpr TColor OfficialColor = RGB(255, 0, 0);

// Item types of the place cells (what the paint fills them with).
constexpr int ItemPlayer1 = 1;
constexpr int ItemPlayer2 = 2;
constexpr int ItemScore = 3;
constexpr int ItemStanding = 6;
constexpr int ItemSource = 7;
constexpr int ItemOfficial = 8;
constexpr int ItemNextScore = 9;
constexpr int ItemPlayer1OrSource = 10;
constexpr int ItemStandingsTitle = 11;

// log2 of a size rounded to the nearest integer, as the draw generator rounds it; 0 for sizes below 1. The
// rounds of a bracket of that size are one more.
inline int RoundedLog2(int size)
{
    return size < 1 ? 0 : drawgen::RoundLog2(size);
}

inline TOrvaneTableCellItem* AddBracketItem(TOrvaneTableCell* cell, int itemType, TVerticalAlignment alignment)
{
    TOrvaneTableCellItem* item = cell->Items.Add();
    item->ItemType = itemType;
    item->VerticalAlignment = alignment;
    return item;
}

// The name items of the place whose line is row r of column c: in doubles the first player stands above
// the line and the second on it; in singles the name is on the line and the row above keeps the partner.
inline void AddPlaceNames(TOrvaneTableRows& rows, int c, int r, bool doubles)
{
    if (TOrvaneTableCell* line = rows.GetCell(c, r))
        AddBracketItem(line, doubles ? ItemPlayer2 : ItemPlayer1, vaBottom)->MultiLine = false;
    if (TOrvaneTableCell* above = rows.GetCell(c, r - 1))
        AddBracketItem(above, doubles ? ItemPlayer1 : ItemPlayer2, vaBottom)->MultiLine = false;
}

// Gives the cells of a column from row first to row last a connector on their right.
inline void FrameColumnRight(TOrvaneTableRows& rows, int c, int first, int last)
{
    for (int r = first; r <= last; ++r)
        if (TOrvaneTableCell* cell = rows.GetCell(c, r))
            cell->FrameRight = true;
}

// A title item in row 0 above a round column.
inline void AddColumnTitle(TOrvaneTableRows& rows, int c, const QString& title)
{
    TOrvaneTableCell* cell = rows.GetCell(c, 0);
    if (!cell)
        return;
    TOrvaneTableCellItem* item = cell->Items.Add();
    item->FontBold = true;
    item->Text = title;
    item->VerticalAlignment = vaBottom;
    cell->FrameBottom = true;
}

// A first-round line number in the number column c.
inline void AddLineNumber(TOrvaneTableRows& rows, int r, const QString& text, int c = 0)
{
    TOrvaneTableCell* cell = rows.GetCell(c, r);
    if (!cell)
        return;
    TOrvaneTableCellItem* item = cell->Items.Add();
    item->Text = text;
    item->VerticalAlignment = vaBottom;
    item->HorizontalAlignment = haCenter;
    cell->FrameBottom = true;
}

} // namespace DrawLayoutParts
