/*
 * Measures and navigates a table held as plain rows, cells and items, without painting anything.
 * Cells and items find their parents through the collection that holds them, and rows get the
 * fixed counts and scroll offsets from the row collection, which asks its owner. Positions are
 * summed afresh from widths and heights on every call, so ColLeft, RowTop and the hit test in
 * CellAt follow a changed size or scroll at once.
 */
#include "controls/OrvaneTableCells.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

QColor TableColor(TColor color)
{
    // The symbolic values are resolved at the time of the call, so a cell never stores a palette
    // colour that could go stale.
    switch (color) {
    case clWindow:
        return QGuiApplication::palette().color(QPalette::Base);
    case clWindowText:
        return QGuiApplication::palette().color(QPalette::Text);
    case clNone:
        return Qt::transparent;
    default:
        return ColorToQColor(color);
    }
}

TOrvaneTableCell* TOrvaneTableCellItem::OrvaneTableCell() const
{
    auto* items = static_cast<TOrvaneTableCellItems*>(Collection());
    return items ? items->OrvaneTableCell() : nullptr;
}

TOrvaneTableRow* TOrvaneTableCell::OrvaneTableRow() const
{
    auto* cells = static_cast<TOrvaneTableCells*>(Collection());
    return cells ? cells->Owner() : nullptr;
}

// A cell that is in no row reports -1, which GetCell answers with null.
int TOrvaneTableCell::Row() const
{
    const TOrvaneTableRow* row = OrvaneTableRow();
    return row ? row->Index() : -1;
}

TOrvaneTableRows* TOrvaneTableRow::Rows() const
{
    return static_cast<TOrvaneTableRows*>(Collection());
}

void TOrvaneTableRow::SetCols(int value)
{
    // The floor of 0 stops this loop at an empty row when value is negative.
    while (OrvaneTableCells.Count() > std::max(value, 0))
        OrvaneTableCells.Delete(OrvaneTableCells.Count() - 1);
    while (OrvaneTableCells.Count() < value)
        OrvaneTableCells.Add();
}

int TOrvaneTableRow::Width() const
{
    int width = 0;
    for (const TOrvaneTableCell* cell : OrvaneTableCells)
        width += cell->Width();
    return width;
}

// With one fixed column, widths 30, 50 and 40 and a scroll of 20, column 2 starts at 30 + 50 - 20
// = 60, while column 0 stays at 0. A column past the end gives the right edge of the row.
int TOrvaneTableRow::ColLeft(int aCol) const
{
    const TOrvaneTableRows* rows = Rows();
    const int fixedCols = rows ? rows->FixedCols() : 1;
    int left = 0;
    for (int c = 0; c < std::min(aCol, fixedCols) && c < Cols(); ++c)
        left += OrvaneTableCells[c]->Width();
    if (aCol >= fixedCols) {
        for (int c = fixedCols; c < aCol && c < Cols(); ++c)
            left += OrvaneTableCells[c]->Width();
        left -= rows ? rows->HorizontalOffset() : 0;
    }
    return left;
}

void TOrvaneTableRows::SetCount(int value)
{
    value = std::max(value, 0);
    while (Count() > value)
        Delete(Count() - 1);
    while (Count() < value)
        Add();
}

TOrvaneTableCell* TOrvaneTableRows::GetCell(int c, int r) const
{
    if (r < 0 || r >= Count())
        return nullptr;
    const TOrvaneTableCells& cells = GetItem(r)->OrvaneTableCells;
    if (c < 0 || c >= cells.Count())
        return nullptr;
    return cells[c];
}

int TOrvaneTableRows::RowTop(int r) const
{
    const int fixedRows = FixedRows();
    int top = 0;
    for (int i = 0; i < std::min(r, fixedRows) && i < Count(); ++i)
        top += GetItem(i)->Height;
    // A scrolled row can end up beneath the fixed ones: with one fixed row, heights of 20 and a
    // scroll of 30, row 2 starts at 20 + 20 - 30 = 10.
    if (r >= fixedRows) {
        for (int i = fixedRows; i < r && i < Count(); ++i)
            top += GetItem(i)->Height;
        top -= VerticalOffset();
    }
    return top;
}

int TOrvaneTableRows::TotalColWidth() const
{
    int width = 0;
    // Rows may differ in width, so the widest one sets the width of the table.
    for (const TOrvaneTableRow* row : *this)
        width = std::max(width, row->Width());
    return width;
}

int TOrvaneTableRows::TotalRowHeight() const
{
    int height = 0;
    for (const TOrvaneTableRow* row : *this)
        height += row->Height;
    return height;
}

TOrvaneTableCell* TOrvaneTableRows::CellAt(int x, int y) const
{
    for (int r = 0; r < Count(); ++r) {
        const TOrvaneTableRow* row = GetItem(r);
        const int top = RowTop(r);
        if (y < top || y > top + row->Height)
            continue;
        for (int c = 0; c < row->Cols(); ++c) {
            const int left = row->ColLeft(c);
            if (x >= left && x <= left + row->OrvaneTableCells[c]->Width())
                return row->OrvaneTableCells[c];
        }
    }
    return nullptr;
}
