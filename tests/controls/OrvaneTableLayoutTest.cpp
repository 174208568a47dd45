// Rows, cells and items laid out without a window.
#include "controls/OrvaneTableCells.h"

#include <gtest/gtest.h>

namespace {

// The row gets exactly as many cells as there are widths, so rows of different lengths can be
// built. The returned pointer gives tests access to its cells.
TOrvaneTableRow* AddLayoutRow(TOrvaneTableRows& rows, std::initializer_list<int> widths, int height)
{
    TOrvaneTableRow* row = rows.Add();
    row->Height = height;
    for (int w : widths)
        row->OrvaneTableCells.Add()->SetWidth(w);
    return row;
}

// A layout owner that has scrolled by a given number of table units.
struct ScrolledLayoutOwner : TOrvaneTableLayoutOwner {
    // Both offsets start at 0, which means not scrolled. They are read when a position is asked
    // for, so a test may change them after the rows are filled.
    int Horizontal = 0;
    int Vertical = 0;
    int GetFixedRows() const override { return 1; }
    int GetFixedCols() const override { return 1; }
    int HorizontalScrollOffset() const override { return Horizontal; }
    int VerticalScrollOffset() const override { return Vertical; }
};

} // namespace

TEST(OrvaneTableLayout, DefaultsOfRowsCellsAndItems)
{
    TOrvaneTableRows rows;
    rows.SetCount(2);
    TOrvaneTableRow* row = rows[1];
    EXPECT_EQ(row->Height, 20);
    row->SetCols(3);
    TOrvaneTableCell* cell = row->OrvaneTableCells[2];
    EXPECT_EQ(cell->Width(), 30);
    EXPECT_EQ(cell->Color, clWindow);
    EXPECT_EQ(cell->Col(), 2);
    EXPECT_EQ(cell->Row(), 1);
    TOrvaneTableCellItem* item = cell->Items.Add();
    EXPECT_EQ(item->OrvaneTableCell(), cell);
    EXPECT_EQ(item->FontSize, 8);
    EXPECT_TRUE(item->MultiLine);
    EXPECT_EQ(item->BackColor, clNone);
    EXPECT_EQ(item->HorizontalImageAlignment, haCenter);

    // Writing Cols trims from the end and appends defaults.
    cell->SetWidth(70);
    // The last cell was given width 70 first, so finding 30 after the regrowth proves that it is a
    // new cell. The cell pointer taken earlier no longer belongs to the row.
    row->SetCols(1);
    row->SetCols(3);
    EXPECT_EQ(row->OrvaneTableCells[2]->Width(), 30);
    // A negative count is taken as zero and empties the rows.
    rows.SetCount(-4);
    EXPECT_EQ(rows.Count(), 0);
}

TEST(OrvaneTableLayout, WidthsCountVisibleCellsAndTheWidestRowWins)
{
    TOrvaneTableRows rows;
    AddLayoutRow(rows, {30, 40, 30}, 20);
    TOrvaneTableRow* wide = AddLayoutRow(rows, {30, 40, 30, 50}, 25);
    // The widths are 100 and 150 and the larger one counts, while the heights add up: 20 + 25 =
    // 45.
    EXPECT_EQ(rows.TotalColWidth(), 150);
    EXPECT_EQ(rows.TotalRowHeight(), 45);

    wide->OrvaneTableCells[3]->Visible = false;
    // Width() reports 0 for a hidden cell, which brings the wide row down to 100.
    EXPECT_EQ(wide->OrvaneTableCells[3]->Width(), 0);
    EXPECT_EQ(wide->Width(), 100);
    EXPECT_EQ(rows.TotalColWidth(), 100);

    // Row 0 has three cells, so column 3 gives null there. In row 1 the hidden cell is still
    // returned; hiding does not remove it.
    EXPECT_EQ(rows.GetCell(3, 0), nullptr);
    EXPECT_EQ(rows.GetCell(3, 1), wide->OrvaneTableCells[3]);
    EXPECT_EQ(rows.GetCell(0, 2), nullptr);
    EXPECT_EQ(rows.GetCell(-1, 0), nullptr);
}

TEST(OrvaneTableLayout, BoundariesBelongToTheEarlierRowAndCell)
{
    TOrvaneTableRows rows;
    AddLayoutRow(rows, {30, 40, 30}, 20);
    AddLayoutRow(rows, {50, 50}, 20);
    struct HitCase {
        int X, Y, Col, Row;
    };
    // Right and bottom edges are inclusive. In the first row x 30 is still cell 0 and cell 1
    // covers 31 to 70; y 20 is still row 0 and row 1 covers 21 to 40.
    for (const HitCase& c : {HitCase{0, 0, 0, 0}, HitCase{30, 10, 0, 0}, HitCase{31, 10, 1, 0}, HitCase{70, 20, 1, 0},
                             HitCase{71, 21, 1, 1}, HitCase{50, 40, 0, 1}, HitCase{100, 40, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "at " << c.X << "," << c.Y);
        const TOrvaneTableCell* cell = rows.CellAt(c.X, c.Y);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Col(), c.Col);
        EXPECT_EQ(cell->Row(), c.Row);
    }
    // Beyond a row's own cells, below the last row, and left of everything: nothing.
    EXPECT_EQ(rows.CellAt(101, 10), nullptr);
    EXPECT_EQ(rows.CellAt(10, 41), nullptr);
    EXPECT_EQ(rows.CellAt(-1, 10), nullptr);
}

TEST(OrvaneTableLayout, HiddenCellIsHitOnlyOnItsLeftEdgeWhenFirst)
{
    TOrvaneTableRows rows;
    TOrvaneTableRow* row = AddLayoutRow(rows, {30, 40}, 20);
    row->OrvaneTableCells[0]->Visible = false;
    // The hidden cell has left 0 and width 0, so x 0 is all it covers. The next cell also starts
    // at 0 and takes over from x 1.
    EXPECT_EQ(rows.CellAt(0, 5), row->OrvaneTableCells[0]);
    EXPECT_EQ(rows.CellAt(1, 5), row->OrvaneTableCells[1]);
    EXPECT_EQ(row->ColLeft(1), 0);
}

TEST(OrvaneTableLayout, FixedRowAndColumnStayWhileTheRestScrolls)
{
    ScrolledLayoutOwner owner;
    TOrvaneTableRows rows(&owner);
    for (int r = 0; r < 4; ++r)
        AddLayoutRow(rows, {20, 30, 40}, 10);
    owner.Horizontal = 25;
    owner.Vertical = 15;
    EXPECT_EQ(rows[2]->ColLeft(0), 0);
    // Without scrolling the cells start at 0, 20 and 50. The offset of 25 is taken from all but
    // the fixed first one, giving -5 and 25.
    EXPECT_EQ(rows[2]->ColLeft(1), 20 - 25);
    EXPECT_EQ(rows[2]->ColLeft(2), 50 - 25);
    EXPECT_EQ(rows.RowTop(0), 0);
    EXPECT_EQ(rows.RowTop(1), 10 - 15);
    EXPECT_EQ(rows.RowTop(3), 30 - 15);

    // Row 1 has scrolled under the fixed row 0: the fixed row wins where they overlap.
    const TOrvaneTableCell* cell = rows.CellAt(30, 4);
    ASSERT_NE(cell, nullptr);
    // Row 1 now reaches from -5 to 5 and the fixed row from 0 to 10, so y 4 lies in both.
    EXPECT_EQ(cell->Row(), 0);
    // The scrolled second cell lies under the fixed first one at x 10; the fixed one is tried first.
    cell = rows.CellAt(10, 12);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Col(), 0);
    // Row 2 starts at 20 - 15 = 5 and ends at 15, so y 12 lies in it and below the fixed row.
    EXPECT_EQ(cell->Row(), 2);
}
