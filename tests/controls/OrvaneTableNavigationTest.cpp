// The current cell, zoom and scrolling of a shown table, driven as a user drives it.
#include "TableFixture.h"

#include <QScrollBar>
#include <QWheelEvent>

using TableNavigationTest = TableTest;

TEST_F(TableNavigationTest, ClickAtHalfZoomHitsTheCellAtTheDoubledPoint)
{
    Grid(8, 8, 45, 30);
    Table.SetZoom(50);
    int changes = 0;
    int mouseDowns = 0;
    Table.OnChange = [&](QWidget*) { ++changes; };
    Table.OnMouseDown = [&](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++mouseDowns; };

    // (100, 40) on the screen is (200, 80) in the table: the fifth cell of the third row.
    EXPECT_EQ(Table.ItemAt(100, 40), Table.GetCell(4, 2));
    Click(100, 40);
    EXPECT_EQ(Table.Col(), 4);
    EXPECT_EQ(Table.Row(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(mouseDowns, 1);

    // Below the last row there is no cell: nothing changes and no mouse event is passed on.
    Click(100, 190);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(mouseDowns, 1);
}

TEST_F(TableNavigationTest, PointOnABoundaryHitsTheUpperLeftCell)
{
    Grid(3, 3, 45, 30);
    EXPECT_EQ(Table.ItemAt(45, 30), Table.GetCell(0, 0));
    EXPECT_EQ(Table.ItemAt(46, 31), Table.GetCell(1, 1));
    // At half zoom the screen point is doubled first: (45, 30) -> (90, 60), the corner of cells (1, 1) and (2, 2).
    Table.SetZoom(50);
    EXPECT_EQ(Table.ItemAt(45, 30), Table.GetCell(1, 1));
    EXPECT_TRUE(Table.SelectCellAt(45, 30));
    EXPECT_EQ(Table.Col(), 1);
    EXPECT_FALSE(Table.SelectCellAt(200, 5));
}

TEST_F(TableNavigationTest, DigitAndSignKeysZoom)
{
    Grid(2, 2, 30, 20);
    struct ZoomKey {
        int Key;
        int Zoom;
    };
    for (const ZoomKey& k : {ZoomKey{Qt::Key_1, 10}, ZoomKey{Qt::Key_2, 20}, ZoomKey{Qt::Key_5, 50},
                             ZoomKey{Qt::Key_9, 90}, ZoomKey{Qt::Key_0, 100}}) {
        Key(k.Key, Qt::NoModifier, QString(QChar('0' + (k.Key - Qt::Key_0))));
        EXPECT_EQ(Table.Zoom(), k.Zoom) << "key " << (k.Key - Qt::Key_0);
    }
    Key(Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
    EXPECT_EQ(Table.Zoom(), 100);
    Key(Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
    EXPECT_EQ(Table.Zoom(), 90);
    Key(Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+"));
    EXPECT_EQ(Table.Zoom(), 100);
    Key(Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    Key(Qt::Key_Minus, Qt::KeypadModifier, QStringLiteral("-"));
    EXPECT_EQ(Table.Zoom(), 10);
    // The digits of the numeric pad are not zoom keys.
    Key(Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"));
    EXPECT_EQ(Table.Zoom(), 10);
    Table.SetZoom(250);
    EXPECT_EQ(Table.Zoom(), 100);
}

TEST_F(TableNavigationTest, SetColClampsToTheCurrentRowAndTheScrollableCells)
{
    AddRow({30, 30, 30, 30, 30});
    AddRow({30, 30, 30});
    AddRow({30, 30, 30, 30, 30});
    Table.SetCol(10);
    EXPECT_EQ(Table.Col(), 2);
    Table.SetCol(0);
    EXPECT_EQ(Table.Col(), 1);
    Table.SetRow(2);
    Table.SetCol(10);
    EXPECT_EQ(Table.Col(), 4);
    Table.SetRow(0);
    EXPECT_EQ(Table.Row(), 1) << "the fixed row cannot be current";
    Table.SetRow(7);
    EXPECT_EQ(Table.Row(), 2);
    // SetColRow clamps the column against the row it moves to, not the one it leaves.
    Table.SetColRow(4, 1);
    EXPECT_EQ(Table.Col(), 2);
    EXPECT_EQ(Table.Row(), 1);
    Table.SetColRow(4, 2);
    EXPECT_EQ(Table.Col(), 4);
    EXPECT_EQ(Table.Row(), 2);
}

TEST_F(TableNavigationTest, AClickInALongerRowThanTheCurrentOneSelectsTheCellUnderTheMouse)
{
    AddRow({30, 30, 30, 30, 30});
    AddRow({30, 30, 30});
    AddRow({30, 30, 30, 30, 30});
    Table.SetRow(1);
    Table.SetCol(2);
    // The fifth cell of the third row, while the current row has three cells.
    Click(4 * 30 + 15, 2 * 20 + 10);
    EXPECT_EQ(Table.Col(), 4);
    EXPECT_EQ(Table.Row(), 2);
}

TEST_F(TableNavigationTest, OnChangeFiresOncePerMoveAndWaitsForTheOuterUpdate)
{
    Grid(5, 5, 30, 20);
    int changes = 0;
    Table.OnChange = [&](QWidget* sender) {
        EXPECT_EQ(sender, &Table);
        ++changes;
    };
    Table.SetCol(2);
    EXPECT_EQ(changes, 1);
    Table.SetColRow(3, 3);
    EXPECT_EQ(changes, 2);

    Table.BeginUpdate();
    Table.SetColRow(2, 2);
    Table.SetCol(1);
    EXPECT_EQ(changes, 2);
    Table.EndUpdate();
    EXPECT_EQ(changes, 3);

    // Keys move through the same writers.
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(Table.Col(), 2);
    EXPECT_EQ(Table.Row(), 3);
    Key(Qt::Key_Home);
    EXPECT_EQ(Table.Col(), 1);
    EXPECT_EQ(Table.Row(), 1);
}

TEST_F(TableNavigationTest, ScrollTagIntoViewScrollsTheBlockWithoutNotifying)
{
    Grid(30, 10, 60, 20);
    for (int r : {20, 21})
        for (int c : {5, 6})
            Table.GetCell(c, r)->Tag = 7;
    Table.SetColRow(5, 20);
    Table.horizontalScrollBar()->setValue(0);
    Table.verticalScrollBar()->setValue(0);
    int changes = 0;
    Table.OnChange = [&](QWidget*) { ++changes; };

    Table.ScrollTagIntoView();
    EXPECT_EQ(changes, 0);
    const int fixedHeight = 20;
    const int fixedWidth = 60;
    EXPECT_GE(Table.RowTop(20), fixedHeight);
    EXPECT_LE(Table.RowTop(21) + 20, Table.viewport()->height());
    EXPECT_GE(Table.OrvaneTableRows()[20]->ColLeft(5), fixedWidth);
    EXPECT_LE(Table.OrvaneTableRows()[20]->ColLeft(6) + 60, Table.viewport()->width());

    // A cell without a tag leaves the bars alone.
    Table.GetCell(5, 20)->Tag = 0;
    Table.verticalScrollBar()->setValue(0);
    Table.ScrollTagIntoView();
    EXPECT_EQ(Table.verticalScrollBar()->value(), 0);
}

TEST_F(TableNavigationTest, PageKeysMoveOnlyTheScrollBar)
{
    Grid(40, 4, 40, 20);
    int changes = 0;
    Table.OnChange = [&](QWidget*) { ++changes; };
    QScrollBar* bar = Table.verticalScrollBar();
    ASSERT_GT(bar->pageStep(), 0);
    ASSERT_GT(bar->maximum(), bar->pageStep());
    Key(Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), bar->pageStep());
    EXPECT_EQ(Table.Row(), 1);
    EXPECT_EQ(changes, 0);
    // The cells follow the bar: row 1 now lies a page higher.
    EXPECT_EQ(Table.RowTop(1), 20 - bar->pageStep());
    Key(Qt::Key_PageUp);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(TableNavigationTest, WheelMovesTheCurrentRow)
{
    Grid(5, 3, 40, 20);
    auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(10, 10), Table.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Table.viewport(), &event);
    };
    wheel(-120);
    wheel(-120);
    EXPECT_EQ(Table.Row(), 3);
    wheel(120);
    EXPECT_EQ(Table.Row(), 2);
}

TEST_F(TableNavigationTest, ScrollRangesFollowTheZoom)
{
    Grid(40, 4, 40, 20);
    QScrollBar* bar = Table.verticalScrollBar();
    const int fullRange = bar->maximum() + bar->pageStep();
    EXPECT_EQ(fullRange, 40 * 20 - 20);
    Table.SetZoom(50);
    EXPECT_EQ(bar->maximum() + bar->pageStep(), 40 * 10 - 10);
    // Positions are zoomed pixels; the cells convert them back to table units.
    bar->setValue(35);
    EXPECT_EQ(Table.VerticalScrollOffset(), 70);
    bar->setValue(5);
    Table.SetZoom(30);
    bar->setValue(5);
    EXPECT_EQ(Table.VerticalScrollOffset(), 17); // 5 * 100 / 30 = 16.67
}
