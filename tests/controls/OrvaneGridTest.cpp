// The cell grid's cells, geometry, hit tests, keys, mouse, drag selection and scroll bars.
#include "GridFixture.h"

#include <QScrollBar>
#include <QWheelEvent>

TEST(IntegerListTest, KeepsPlainIntegersInOrder)
{
    TIntegerList list;
    EXPECT_EQ(list.Add(30), 0);
    EXPECT_EQ(list.Add(17), 1);
    // The insertion moves 17 from index 1 to 2, and with the next Add the list is 30, 85, 17, 17.
    list.Insert(1, 85);
    list.Add(17);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[0], 30);
    EXPECT_EQ(list[1], 85);
    // With duplicates the first match counts. Remove likewise takes out only the first 17 and
    // returns its old index, after which the second one moves up to index 2.
    EXPECT_EQ(list.IndexOf(17), 2);
    EXPECT_EQ(list.IndexOf(99), -1);
    EXPECT_EQ(list.Remove(17), 2);
    EXPECT_EQ(list.Remove(99), -1);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[2], 17);
    list.SetInteger(0, 5);
    EXPECT_EQ(list[0], 5);
}

// Indexes are valid from 0 to Count() - 1. The refused calls must leave the list as it was, which
// the final count checks.
TEST(IntegerListTest, IndexOutsideTheListIsTheListIndexError)
{
    TIntegerList list;
    list.Add(1);
    EXPECT_THROW(list.GetInteger(1), EListError);
    EXPECT_THROW(list.SetInteger(-1, 0), EListError);
    EXPECT_THROW(list.Insert(3, 0), EListError);
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(GridTest, StartsWithTenByTenRowMajorCellsAndDefaultSizes)
{
    EXPECT_EQ(G.OrvaneGridCells().Count(), 100);
    TOrvaneGridCell* cell = G.GetCell(3, 2);
    ASSERT_NE(cell, nullptr);
    // Cells are numbered row by row: row 2 times 10 columns plus column 3 is 23.
    EXPECT_EQ(cell->Index(), 23);
    EXPECT_EQ(cell->Col(), 3);
    EXPECT_EQ(cell->Row(), 2);
    EXPECT_EQ(cell->Grid(), &G);
    // A position outside the grid gives a null pointer, not an error, so callers have to check the
    // result.
    EXPECT_EQ(G.GetCell(10, 0), nullptr);
    EXPECT_EQ(G.GetCell(0, 10), nullptr);
    EXPECT_EQ(G.GetColWidth(4), 30);
    EXPECT_EQ(G.GetRowHeight(4), 20);
    EXPECT_EQ(G.TotalColWidth(), 300);
    EXPECT_EQ(G.TotalRowHeight(), 200);
    EXPECT_EQ(G.Col(), 1);
    EXPECT_EQ(G.Row(), 1);
    // The rectangle lists column and row of the anchor, then column and row of the opposite
    // corner. The extra parentheses keep the macro from splitting its arguments at the commas
    // inside the braces.
    EXPECT_EQ(G.Selection(), (TGridRect{1, 1, 1, 1}));
    EXPECT_EQ(G.SelectionColor(), GridSelectionColor());
}

TEST_F(GridTest, WritingColumnsDropsEveryCellsContentAndKeepsTheWidthsOfLowerColumns)
{
    G.SetColumns(6);
    G.SetColWidth(2, 50);
    G.SetColWidth(7, 70); // beyond the columns: ignored
    TOrvaneGridCell* cell = G.GetCell(2, 3);
    cell->Items.Add()->Text = QStringLiteral("x");
    cell->Color = RGB(1, 2, 3);
    cell->Indicator = true;

    G.SetColumns(8);
    EXPECT_EQ(G.OrvaneGridCells().Count(), 80);
    EXPECT_EQ(G.GetColWidth(2), 50);
    // Column 7 did not exist when its width was written, so it now appears with the default 30 and
    // not with 70.
    EXPECT_EQ(G.GetColWidth(7), 30);
    // The cell is looked up again because the numbering changed: column 2, row 3 was index 3 * 6 +
    // 2 = 20 and is now 3 * 8 + 2 = 26. A pointer from before need not stand for this position.
    cell = G.GetCell(2, 3);
    EXPECT_EQ(cell->Items.Count(), 0);
    EXPECT_EQ(cell->Color, clWindow);
    EXPECT_FALSE(cell->Indicator);
    EXPECT_EQ(cell->Col(), 2);
    EXPECT_EQ(cell->Row(), 3);

    // Fewer columns keep the list as long as it was.
    G.SetColumns(3);
    G.SetColumns(8);
    EXPECT_EQ(G.GetColWidth(2), 50);
}

TEST_F(GridTest, SetCellCopiesTheLookAndTheItems)
{
    TOrvaneGridCell source;
    source.Color = RGB(10, 20, 30);
    source.FrameLeft = true;
    source.Indicator3 = true;
    source.UserData2 = 7;
    TOrvaneGridCellItem* item = source.Items.Add();
    item->Text = QStringLiteral("Court 1");
    item->FontRotation = 900;
    // The target gets two items of its own first, so that the single item found later proves that
    // the copy replaces the list and does not append to it.
    G.GetCell(4, 4)->Items.Add();
    G.GetCell(4, 4)->Items.Add();

    G.SetCell(4, 4, source);
    G.SetCell(10, 4, source); // outside the grid: nothing
    const TOrvaneGridCell* cell = G.GetCell(4, 4);
    EXPECT_EQ(cell->Color, RGB(10, 20, 30));
    EXPECT_TRUE(cell->FrameLeft);
    EXPECT_TRUE(cell->Indicator3);
    EXPECT_EQ(cell->UserData2, 7);
    ASSERT_EQ(cell->Items.Count(), 1);
    EXPECT_EQ(cell->Items[0]->Text, QStringLiteral("Court 1"));
    EXPECT_EQ(cell->Items[0]->FontRotation, 900);
    // The copied item must belong to the target cell, not to the source. The index check after it
    // shows that a cell's position is not overwritten by the copy.
    EXPECT_EQ(cell->Items[0]->OrvaneGridCell(), cell);
    EXPECT_EQ(cell->Index(), 44);
}

TEST_F(GridTest, ColumnsScrolledOutLieLeftOfTheFixedOnes)
{
    G.SetLeftCol(3);
    G.SetTopRow(2);
    // The fixed column takes 0 to 29 and the first shown column starts at 30. Others are counted
    // from there: column 5 is at 30 + 2 * 30 = 90, column 1 at 30 - 2 * 30 = -30. Column 2 gets 0,
    // the same place as the fixed column, so a position alone does not tell whether a column is
    // visible.
    EXPECT_EQ(G.ColLeft(0), 0);
    EXPECT_EQ(G.ColLeft(3), 30);
    EXPECT_EQ(G.ColLeft(5), 90);
    EXPECT_EQ(G.ColLeft(1), -30);
    EXPECT_EQ(G.ColLeft(2), 0);
    EXPECT_EQ(G.RowTop(2), 20);
    EXPECT_EQ(G.RowTop(1), 0);
    EXPECT_EQ(G.RowTop(4), 60);

    // The setters never go below the fixed cells.
    G.SetLeftCol(0);
    // The two setters treat 0 differently: LeftCol is raised to the first scrolling column, while
    // TopRow ignores the value and keeps 2.
    EXPECT_EQ(G.LeftCol(), 1);
    G.SetTopRow(0);
    EXPECT_EQ(G.TopRow(), 2); // 0 is not stored
    G.SetTopRow(-4);
    EXPECT_EQ(G.TopRow(), 2);
}

TEST_F(GridTest, ItemAtCountsRightAndBottomEdgesOutsideAndRowAtInside)
{
    G.SetLeftCol(3);
    struct Case {
        int x, y;
        int col, row; // -1: no cell
    };
    // With LeftCol at 3, column 3 covers x from 30 to 59 and column 4 starts at 60. Row 1 covers y
    // from 20 to 39. Points with both coordinates in the fixed part, such as (29, 19), belong to
    // no cell.
    const Case cases[] = {
        {30, 20, 3, 1}, {59, 39, 3, 1}, {60, 20, 4, 1}, {30, 40, 3, 2},   {29, 39, 0, 1},
        {35, 5, 3, 0},  {0, 20, 0, 1},  {5, 5, -1, -1}, {29, 19, -1, -1},
    };
    for (const Case& c : cases) {
        const TOrvaneGridCell* cell = G.ItemAt(c.x, c.y);
        if (c.col < 0) {
            EXPECT_EQ(cell, nullptr) << c.x << "," << c.y;
            continue;
        }
        ASSERT_NE(cell, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(cell->Col(), c.col) << c.x << "," << c.y;
        EXPECT_EQ(cell->Row(), c.row) << c.x << "," << c.y;
    }
    // RowAt counts a boundary to the row above it, unlike ItemAt: y = 20 is row 0 here but row 1
    // there. Code that mixes the two can differ by one row on a boundary.
    EXPECT_EQ(G.RowAt(0), 0);
    EXPECT_EQ(G.RowAt(20), 0); // on the boundary the fixed row comes first
    EXPECT_EQ(G.RowAt(21), 1);
    EXPECT_EQ(G.RowAt(40), 1);
    EXPECT_EQ(G.RowAt(-1), -1);
    G.SetRows(3);
    // Three rows of 20 end at 60, so 61 is below the last row.
    EXPECT_EQ(G.RowAt(61), -1);
}

TEST_F(GridTest, ClickWhereFixedRowAndColumnMeetOrOutsideAllCellsDoesNothing)
{
    G.SetColumns(3);
    G.SetRows(3);
    G.SetMultiSelect(true);
    // The first point is in the fixed corner; the second is outside the 90 x 60 pixels that three
    // columns and three rows fill. Neither press may change the selection, fire a change or reach
    // the mouse handler.
    for (const QPoint p : {QPoint(5, 5), QPoint(200, 150)}) {
        Press(p.x(), p.y());
        Move(45, 30);
        EXPECT_EQ(G.Col(), 1);
        EXPECT_EQ(G.Row(), 1);
        EXPECT_EQ(G.Selection(), (TGridRect{1, 1, 1, 1}));
    }
    EXPECT_EQ(Changes, 0);
    EXPECT_TRUE(MouseDowns.empty());
}

TEST_F(GridTest, ClickMakesTheCellCurrentWithOneChangeThenReportsTheMouse)
{
    const QPoint p = Centre(3, 2);
    Press(p.x(), p.y());
    EXPECT_EQ(G.Col(), 3);
    EXPECT_EQ(G.Row(), 2);
    EXPECT_EQ(G.Selection(), (TGridRect{3, 2, 3, 2}));
    // Column and row both changed, yet the click fires a single change.
    EXPECT_EQ(Changes, 1);
    ASSERT_EQ(MouseDowns.size(), 1u);
    EXPECT_EQ(MouseDowns[0].Button, Qt::LeftButton);
    EXPECT_EQ(MouseDowns[0].X, p.x());
    EXPECT_EQ(MouseDowns[0].Y, p.y());

    // Clicking the current cell again changes nothing.
    Press(p.x(), p.y());
    // The mouse press is still reported although the current cell stays the same, so handlers
    // cannot take a press for a change.
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(MouseDowns.size(), 2u);
}

TEST_F(GridTest, RightClickSelectsOnlyWithRightClickSelect)
{
    for (const bool rightClickSelect : {false, true}) {
        SCOPED_TRACE(rightClickSelect);
        G.SetCol(1);
        G.SetRow(1);
        // Resetting the current cell above fires changes of its own, so the counters are cleared
        // only afterwards.
        Changes = 0;
        MouseDowns.clear();
        G.SetRightClickSelect(rightClickSelect);
        PressCell(4, 3, Qt::RightButton);
        EXPECT_EQ(G.Col(), rightClickSelect ? 4 : 1);
        EXPECT_EQ(G.Row(), rightClickSelect ? 3 : 1);
        EXPECT_EQ(G.Selection(), rightClickSelect ? (TGridRect{4, 3, 4, 3}) : (TGridRect{1, 1, 1, 1}));
        EXPECT_EQ(Changes, rightClickSelect ? 1 : 0);
        // The press is reported in both modes. The setting decides only whether the cell also
        // becomes current.
        ASSERT_EQ(MouseDowns.size(), 1u);
        EXPECT_EQ(MouseDowns[0].Button, Qt::RightButton);
    }
}

TEST_F(GridTest, ClickOnACellThatMayNotBecomeCurrentStillAnchorsTheSelection)
{
    // Positions in this set are column and row pairs that the grid may not make current. The
    // selection moves there all the same, so Selection() and Col()/Row() can disagree after a
    // click.
    G.Refused.insert({5, 4});
    PressCell(5, 4);
    EXPECT_EQ(G.Col(), 1);
    EXPECT_EQ(G.Row(), 1);
    EXPECT_EQ(G.Selection(), (TGridRect{5, 4, 5, 4}));
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(MouseDowns.size(), 1u);
}

TEST_F(GridTest, ArrowKeysMoveTheCurrentCellWithinTheScrollingCells)
{
    struct Case {
        const char* name;
        int col, row, key;
        int expectedCol, expectedRow;
        bool changes;
    };
    // The edges are not symmetric: Right on the last column fires a change without moving, while
    // Down on the last row and Left and Up at the first scrolling cells fire none.
    const Case cases[] = {
        {"right on the last column keeps it and still reports", 9, 4, Qt::Key_Right, 9, 4, true},
        {"down on the last row does nothing", 4, 9, Qt::Key_Down, 4, 9, false},
        {"left on the first scrolling column does nothing", 1, 4, Qt::Key_Left, 1, 4, false},
        {"up on the first scrolling row does nothing", 4, 1, Qt::Key_Up, 4, 1, false},
        {"right", 3, 4, Qt::Key_Right, 4, 4, true},
        {"left", 3, 4, Qt::Key_Left, 2, 4, true},
        {"down", 3, 4, Qt::Key_Down, 3, 5, true},
        {"up", 3, 4, Qt::Key_Up, 3, 3, true},
        {"home goes to the first scrolling column", 6, 4, Qt::Key_Home, 1, 4, true},
        {"end does nothing", 6, 4, Qt::Key_End, 6, 4, false},
        {"page down does nothing", 6, 4, Qt::Key_PageDown, 6, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        G.SetCol(c.col);
        G.SetRow(c.row);
        // Placing the start cell fires changes too, so counting begins just before the key.
        Changes = 0;
        Key(c.key);
        EXPECT_EQ(G.Col(), c.expectedCol);
        EXPECT_EQ(G.Row(), c.expectedRow);
        EXPECT_EQ(Changes, c.changes ? 1 : 0);
        // After the key the selection is the current cell alone, also where the key did nothing.
        EXPECT_EQ(G.Selection(), (TGridRect{c.expectedCol, c.expectedRow, c.expectedCol, c.expectedRow}));
    }
}

TEST_F(GridTest, WritingRowZeroGivesOneWhileColumnZeroIsKept)
{
    // The row is raised to the first scrolling one, whereas column 0 is accepted even though it is
    // fixed. Values that are too large, such as 25, end at the last index, 9.
    G.SetRow(0);
    EXPECT_EQ(G.Row(), 1);
    G.SetCol(0);
    EXPECT_EQ(G.Col(), 0);
    EXPECT_EQ(G.Selection(), (TGridRect{0, 1, 0, 1}));
    G.SetCol(25);
    EXPECT_EQ(G.Col(), 9);
    G.SetRow(25);
    EXPECT_EQ(G.Row(), 9);
    // Each of the four writes counts, including SetRow(0), which left the row at 1. A write fires
    // even when the value stays the same.
    EXPECT_EQ(Changes, 4);
}

TEST_F(GridTest, AnUpdateBracketFiresTheChangeOnceAtItsOutermostEnd)
{
    G.BeginUpdate();
    G.BeginUpdate();
    G.SetCol(3);
    G.SetRow(3);
    G.EndUpdate();
    // The inner end only closes its own level. The two writes are held back until the outer end
    // and then reported as one change.
    EXPECT_EQ(Changes, 0);
    G.EndUpdate();
    EXPECT_EQ(Changes, 1);
    // Selecting a cell sets column and row with one change, where two separate writes would fire
    // two. A null cell is ignored.
    G.SelectCell(G.GetCell(5, 5));
    EXPECT_EQ(Changes, 2);
    G.SelectCell(nullptr);
    EXPECT_EQ(Changes, 2);
}

TEST_F(GridTest, DragExtendsTheSelectionFromTheCurrentCell)
{
    G.SetMultiSelect(true);
    PressCell(2, 2);
    MoveToCell(4, 3);
    EXPECT_EQ(G.Selection(), (TGridRect{2, 2, 4, 3}));
    // Dragging moves only the far corner; the current cell stays at the anchor.
    EXPECT_EQ(G.Col(), 2);
    EXPECT_EQ(G.Row(), 2);
    MoveToCell(1, 1);
    // Dragging up and left past the anchor leaves the corners unordered: the anchor comes first,
    // even when it is the larger one. Code that reads a selection has to order them itself.
    EXPECT_EQ(G.Selection(), (TGridRect{2, 2, 1, 1}));
    // Fixed cells are no corner of a selection.
    MoveToCell(0, 3);
    MoveToCell(3, 0);
    EXPECT_EQ(G.Selection(), (TGridRect{2, 2, 1, 1}));
    const QPoint p = Centre(1, 1);
    // The release ends the drag, so the later move to (5, 5) must not touch the selection.
    Release(p.x(), p.y());
    MoveToCell(5, 5);
    EXPECT_EQ(G.Selection(), (TGridRect{2, 2, 1, 1}));

    // Without MultiSelect a drag selects nothing more.
    G.SetMultiSelect(false);
    PressCell(3, 3);
    MoveToCell(5, 4);
    EXPECT_EQ(G.Selection(), (TGridRect{3, 3, 3, 3}));
}

TEST_F(GridTest, DraggingIntoTheLastShownColumnScrollsOneColumn)
{
    G.resize(200, 200);
    G.SetMultiSelect(true);
    const int lastShown = G.GetVisibleRange().LastCol;
    // There must be a further column to scroll to, or the checks below would prove nothing.
    ASSERT_LT(lastShown, G.Columns() - 1);
    PressCell(2, 2);
    MoveToCell(lastShown - 1, 2);
    // One column before the last shown one does not scroll yet; only entering the last one does.
    EXPECT_EQ(G.LeftCol(), 1);
    MoveToCell(lastShown, 2);
    EXPECT_EQ(G.LeftCol(), 2);
    EXPECT_EQ(G.horizontalScrollBar()->value(), 2);
    // The selection ends at the column that was under the mouse, not at the one that scrolled into
    // view.
    EXPECT_EQ(G.Selection(), (TGridRect{2, 2, lastShown, 2}));
}

TEST_F(GridTest, DraggingBackOrDownScrollsOneCellAtATime)
{
    G.resize(200, 120);
    G.SetMultiSelect(true);
    G.SetLeftCol(4);
    PressCell(6, 2);
    // Back to the first shown column, left of the anchor: one column back per move.
    MoveToCell(4, 2);
    EXPECT_EQ(G.LeftCol(), 3);
    // The first move made column 3 the first shown column, so entering it scrolls back once more.
    MoveToCell(3, 2);
    EXPECT_EQ(G.LeftCol(), 2);
    EXPECT_EQ(G.Selection(), (TGridRect{6, 2, 3, 2}));
    // Into the last row that shows: one row down.
    const int lastRow = G.GetVisibleRange().LastRow;
    ASSERT_LT(lastRow, G.Rows() - 1);
    MoveToCell(3, lastRow);
    EXPECT_EQ(G.TopRow(), 2);
    EXPECT_EQ(G.verticalScrollBar()->value(), 2);
    EXPECT_EQ(G.Selection(), (TGridRect{6, 2, 3, lastRow}));
}

TEST_F(GridTest, ScrollBarsPageByTheTrailingColumnsThatFit)
{
    G.resize(200, 200);
    G.SetRows(5);
    G.SetColWidth(0, 40);
    G.SetColWidth(8, 50);
    G.SetColWidth(9, 60);
    G.UpdateScrollBars();
    // 196 less the fixed 40 leaves 156: 60 + 50 + 30 fit, another 30 does not.
    QScrollBar* bar = G.horizontalScrollBar();
    // The bar counts columns, not pixels. Its range starts at the first scrolling column, and its
    // maximum is 10 - 3 = 7, the position at which columns 7, 8 and 9 fill the page.
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->pageStep(), 3);
    EXPECT_EQ(bar->maximum(), 7);
    // All rows fit: no vertical bar.
    EXPECT_EQ(G.verticalScrollBar()->minimum(), G.verticalScrollBar()->maximum());

    // The bar moves by whole columns.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(G.LeftCol(), 2);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // A page is three columns, so 2 becomes 5. A further page would give 8, beyond the maximum of
    // 7.
    EXPECT_EQ(G.LeftCol(), 5);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(G.LeftCol(), 7);
    EXPECT_EQ(G.GetVisibleRange().LastCol, 9);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(G.LeftCol(), 6);

    // Moving the current cell moves the thumb.
    G.SetCol(2);
    // Column 2 was scrolled out at the left, so it becomes the first shown column.
    EXPECT_EQ(G.LeftCol(), 2);
    EXPECT_EQ(bar->value(), 2);
}

TEST_F(GridTest, WritingColReturnsWhenAFixedColumnIsWiderThanTheControl)
{
    // With the fixed column alone filling the control, no scroll position makes another column
    // fit. Scrolling until the column fits must therefore also stop when that column is the first
    // shown one.
    G.SetColWidth(0, 500);
    G.SetCol(0);
    EXPECT_EQ(G.Col(), 0);
    EXPECT_EQ(G.LeftCol(), 1);
    // A scrolling column goes as far left as it can: it shows from its left edge where it fits at all.
    G.SetCol(4);
    EXPECT_EQ(G.Col(), 4);
    // Scrolling stops with column 4 in first place and does not run past it. The rows below follow
    // the same rule.
    EXPECT_EQ(G.LeftCol(), 4);

    G.SetRowHeight(0, 500);
    G.SetRow(3);
    EXPECT_EQ(G.Row(), 3);
    EXPECT_EQ(G.TopRow(), 3);
}

TEST_F(GridTest, WritingColScrollsUntilTheColumnFits)
{
    // 300 - 2 less the vertical bar leaves room up to column 8 or so; column 9 needs one more.
    const int available = G.viewport()->width();
    G.SetCol(9);
    // The 30 is the default column width, so the sum is the right edge of column 9.
    EXPECT_LE(G.ColLeft(9) + 30, available + 2);
    EXPECT_GT(G.LeftCol(), 1);
    EXPECT_EQ(G.horizontalScrollBar()->value(), G.LeftCol());
    G.SetCol(1);
    // Going back to a column left of the shown ones scrolls just as far as needed to show it
    // again.
    EXPECT_EQ(G.LeftCol(), 1);
}

TEST_F(GridTest, WheelMovesTheCurrentRow)
{
    G.SetRow(4);
    auto wheel = [this](int delta) {
        // The event goes to the viewport, where a scroll area receives its wheel input. A delta of
        // 120 is one notch; a negative one turns towards the user and moves down a row, so row 4
        // goes to 5 and two notches up lead to 3.
        QWheelEvent event(QPointF(50, 50), G.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(G.viewport(), &event);
    };
    wheel(-120);
    EXPECT_EQ(G.Row(), 5);
    wheel(120);
    wheel(120);
    EXPECT_EQ(G.Row(), 3);
}

TEST_F(GridTest, APaintBringsOnlyTheShownCellsUpToDate)
{
    // Columns 1 to 4 are scrolled out, also within the fixed row, which is why (4, 0) must not be
    // updated while (5, 0) must.
    G.SetLeftCol(5);
    G.PaintOffScreen();
    const TGridVisibleRange range = G.GetVisibleRange();
    EXPECT_TRUE(G.Updated.count({0, 0}));
    EXPECT_TRUE(G.Updated.count({0, 1}));
    EXPECT_TRUE(G.Updated.count({5, 0}));
    EXPECT_TRUE(G.Updated.count({range.LastCol, range.LastRow}));
    EXPECT_FALSE(G.Updated.count({1, 1}));
    EXPECT_FALSE(G.Updated.count({4, 0}));
    // Checks every updated cell, not just samples: its column and its row must each be fixed or
    // within the shown range.
    for (const auto& [c, r] : G.Updated) {
        EXPECT_TRUE(c <= range.LastFixedCol || (c >= G.LeftCol() && c <= range.LastCol)) << c;
        EXPECT_TRUE(r <= range.LastFixedRow || (r >= G.TopRow() && r <= range.LastRow)) << r;
    }
}
