// What the cell grid paints: the selection shadow, the corner marks, the selected cell, rotated text,
// images by alignment and the frame lines.
#include "GridFixture.h"

#include <QPainter>

namespace {

// A light colour with every channel well above 100, so plain cell background is never taken for
// text by GridDarkPixel, and different from each mark, frame and image colour the tests search
// for.
constexpr TColor GridPaintCellColour = RGB(200, 220, 240);

// The box of the pixels of one colour inside an area; empty when there is none.
QRect GridColourBox(const QImage& image, const QRect& area, const QColor& colour)
{
    // The default QRect is null, and uniting it with the first matching pixel gives just that
    // pixel. With no match it stays null, so callers can test isEmpty().
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

// All three channels must be below 100. Smoothed glyph edges that are mostly cell colour are
// therefore left out: a half blend of black and the cell colour is (100, 110, 120) and does not
// count.
bool GridDarkPixel(const QColor& c)
{
    return c.red() < 100 && c.green() < 100 && c.blue() < 100;
}

// Works like GridColourBox but with a threshold, because smoothed text has no single exact colour
// to compare with.
QRect GridDarkBox(const QImage& image, const QRect& area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (GridDarkPixel(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Width and height are passed instead of the far corner, so right() and bottom() of the result
// name the last pixel inside. A cell 30 wide at 60 gets right() 89, not 90.
QRect GridQRect(const TTableRect& r)
{
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

} // namespace

// Gives every cell one known background, so that a pixel differing from Cell() must come from the
// feature under test.
class GridPaintTest : public GridTest {
  protected:
    void SetUp() override
    {
        GridTest::SetUp();
        for (TOrvaneGridCell* cell : G.OrvaneGridCells())
            cell->Color = GridPaintCellColour;
        // The current cell lies outside what the tests look at.
        G.SetCol(9);
        G.SetRow(9);
        // The scroll position is reset after the current cell is set, because writing the current
        // cell can itself scroll the grid to bring it into view.
        G.SetLeftCol(1);
        G.SetTopRow(1);
    }
    QColor Cell() const { return ColorToQColor(GridPaintCellColour); }
};

TEST_F(GridPaintTest, TheShadowBlackensEveryOtherPixelOfTheSelection)
{
    G.SetDrawSelection(true);
    G.SetSelection(TGridRect{3, 3, 2, 2}); // not ordered: the anchor is the lower right
    const QImage image = G.PaintOffScreen();
    // Columns 2 and 3 at 30 pixels and rows 2 and 3 at 20 give 60 x 40, starting at the smaller
    // corner although the selection names the larger one first.
    const QRect shadow(G.ColLeft(2), G.RowTop(2), 60, 40);
    // The three extra pixels on each side show that the pattern does not spill into neighbouring
    // cells.
    for (int y = shadow.top() - 3; y <= shadow.bottom() + 3; ++y)
        for (int x = shadow.left() - 3; x <= shadow.right() + 3; ++x) {
            const bool inside = shadow.contains(x, y);
            // The parity is taken from image coordinates, not from the cell: (60, 40) has the even
            // sum 100 and turns black, while (61, 40) keeps the cell colour.
            const QColor expected = inside && (x + y) % 2 == 0 ? QColor(Qt::black) : Cell();
            // A fatal assertion ends the test at the first wrong pixel instead of reporting
            // thousands of them.
            ASSERT_EQ(image.pixelColor(x, y), expected) << x << "," << y;
        }

    // The selection itself stays set. Only the switch changes, and the pixel checked is one that
    // was black before.
    G.SetDrawSelection(false);
    const QImage plain = G.PaintOffScreen();
    EXPECT_EQ(plain.pixelColor(shadow.left(), shadow.top()), Cell());
}

TEST_F(GridPaintTest, TheShadowStartsAtTheFirstShownScrollingColumnAndRow)
{
    G.SetDrawSelection(true);
    G.SetLeftCol(3);
    G.SetTopRow(2);
    G.SetSelection(TGridRect{0, 0, 4, 2});
    const QImage image = G.PaintOffScreen();
    // The selection covers columns 0 to 4 and rows 0 to 2, but with columns 1 and 2 and row 1
    // scrolled out only columns 3 and 4 of row 2 remain in the scrolling part: 60 x 20.
    const QRect shadow(G.ColLeft(3), G.RowTop(2), 60, 20);
    ASSERT_EQ(shadow.topLeft(), QPoint(30, 20));
    // The searched area includes the fixed cells, so a black pixel there would widen the box. The
    // checkerboard touches all four edges, hence the box equals the whole shadow.
    EXPECT_EQ(GridColourBox(image, QRect(0, 0, 200, 100), Qt::black), shadow);
    EXPECT_EQ(image.pixelColor(shadow.left(), shadow.top()), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(shadow.left() + 1, shadow.top()), Cell());
    // The fixed column and row keep their colour.
    EXPECT_EQ(image.pixelColor(10, 30), Cell());
    EXPECT_EQ(image.pixelColor(40, 10), Cell());
}

TEST_F(GridPaintTest, CornerMarksAndTheLowerRightTriangle)
{
    struct Case {
        const char* name;
        void (*set)(TOrvaneGridCell*);
        QColor colour;
        // Both corners are inclusive, so (24, 0) to (28, 4) is a box of 5 x 5 pixels.
        QRect expected; // the corner points' box, relative to the cell's top left; the cell is 30 x 20
    };
    const Case cases[] = {
        {"red mark upper right", [](TOrvaneGridCell* c) { c->Indicator = true; }, QColor(255, 0, 0),
         QRect(QPoint(24, 0), QPoint(28, 4))},
        {"orange mark upper left", [](TOrvaneGridCell* c) { c->Indicator2 = true; }, QColor(219, 135, 0),
         QRect(QPoint(0, 0), QPoint(4, 4))},
        {"fuchsia mark lower right", [](TOrvaneGridCell* c) { c->Indicator3 = true; }, QColor(255, 0, 255),
         QRect(QPoint(24, 14), QPoint(28, 18))},
        {"lower right triangle",
         [](TOrvaneGridCell* c) {
             c->ShowBottomRightColor = true;
             c->BottomRightColor = RGB(0, 128, 0);
         },
         QColor(0, 128, 0), QRect(QPoint(0, 0), QPoint(29, 19))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (TOrvaneGridCell* cell : G.OrvaneGridCells()) {
            // Cleared on all cells before each case, so one image shows one kind of mark. Nothing
            // is cleared after the last case, and the checks below the loop rely on its triangle
            // still being set.
            cell->Indicator = cell->Indicator2 = cell->Indicator3 = cell->ShowBottomRightColor = false;
        }
        c.set(G.GetCell(2, 2));
        const QImage image = G.PaintOffScreen();
        const QRect cellRect = GridQRect(G.CellRect(2, 2));
        // The search reaches five pixels beyond the cell, so that a mark drawn over the cell's
        // edge enlarges the box and fails the containment check.
        const QRect box = GridColourBox(image, cellRect.adjusted(-5, -5, 5, 5), c.colour);
        const QRect expected = c.expected.translated(cellRect.topLeft());
        // The far tip may fall on either side of the outline.
        EXPECT_TRUE(expected.contains(box)) << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
        // Containment alone would accept a mark that is too small. Together with these lower
        // limits the box may fall short by one pixel per direction, so a 5 x 5 mark may measure 4
        // x 4.
        EXPECT_GE(box.width(), expected.width() - 1);
        EXPECT_GE(box.height(), expected.height() - 1);
    }
    // The triangle lies below the diagonal from the upper right to the lower left corner.
    const QImage image = G.PaintOffScreen();
    const QRect r = GridQRect(G.CellRect(2, 2));
    // In a 30 x 20 cell the diagonal is where x/30 + y/20 is 1. The point (27, 17) gives 1.75 and
    // lies below it; (3, 3) gives 0.25 and lies above.
    EXPECT_EQ(image.pixelColor(r.left() + 27, r.top() + 17), QColor(0, 128, 0));
    EXPECT_EQ(image.pixelColor(r.left() + 3, r.top() + 3), Cell());
}

TEST_F(GridPaintTest, TheCurrentCellTakesTheLightenedHighlightNotTheStoredSelectionColour)
{
    // A stored colour unlike the painted one tells the two apart: the centre pixel must match
    // GridSelectionColor() whatever is stored here.
    G.SetSelectionColor(RGB(1, 2, 3));
    G.SetCol(4);
    G.SetRow(3);
    const QImage image = G.PaintOffScreen();
    const QRect r = GridQRect(G.CellRect(4, 3));
    EXPECT_EQ(image.pixelColor(r.center()), ColorToQColor(GridSelectionColor()));
    EXPECT_EQ(image.pixelColor(GridQRect(G.CellRect(5, 3)).center()), Cell());
    EXPECT_TRUE(G.IsCellSelected(G.GetCell(4, 3)));
    // Column and row are swapped on purpose, which catches an exchange of the two coordinates.
    EXPECT_FALSE(G.IsCellSelected(G.GetCell(3, 4)));
}

TEST_F(GridPaintTest, RotatedTextRunsTopToBottomInRegularWeight)
{
    // The taller fixed row gives the rotated text room to run down a column only 30 pixels wide.
    G.SetRowHeight(0, 60);
    TOrvaneGridCellItem* item = G.GetCell(2, 0)->Items.Add();
    item->Text = QStringLiteral("10:00");
    item->FontRotation = 2700;
    const QRect r = GridQRect(G.CellRect(2, 0));
    // Only the cell is cut out, so the image comparisons do not depend on the rest of the grid.
    const QImage regular = G.PaintOffScreen().copy(r);
    item->FontBold = true;
    const QImage bold = G.PaintOffScreen().copy(r);
    EXPECT_EQ(bold, regular);
    const QRect text = GridDarkBox(regular, regular.rect());
    ASSERT_FALSE(text.isEmpty());
    EXPECT_GT(text.height(), 2 * text.width());
    EXPECT_GE(text.top(), 2);

    // Unrotated bold text does come out bolder.
    item->FontRotation = 0;
    // The counterpart to the equality above: without rotation FontBold must change the picture,
    // which proves that the flag has an effect the rotated case leaves out.
    item->FontBold = false;
    const QImage flat = G.PaintOffScreen().copy(r);
    item->FontBold = true;
    EXPECT_NE(G.PaintOffScreen().copy(r), flat);
}

TEST_F(GridPaintTest, TextAlignmentsPlaceTheTextInTheCell)
{
    G.SetColWidth(3, 120);
    G.SetRowHeight(3, 40);
    TOrvaneGridCellItem* item = G.GetCell(3, 3)->Items.Add();
    item->Text = QStringLiteral("ab");
    const QRect r = GridQRect(G.CellRect(3, 3));
    // Sets both alignments, repaints and returns the text's box relative to the cell, so the
    // expected numbers below are offsets inside 120 x 40 pixels.
    auto box = [&](THorizontalAlignment h, TVerticalAlignment v) {
        item->HorizontalAlignment = h;
        item->VerticalAlignment = v;
        return GridDarkBox(G.PaintOffScreen(), r).translated(-r.topLeft());
    };
    const QRect topLeft = box(haLeft, vaTop);
    // An empty box could satisfy the upper limits that follow, so the test stops here if no text
    // was drawn.
    ASSERT_FALSE(topLeft.isEmpty());
    EXPECT_LE(topLeft.left(), 3);
    EXPECT_LE(topLeft.top(), 6);
    // The half alignments of the rows keep the text at the top.
    EXPECT_EQ(box(haLeft, vaTopHalf), topLeft);
    EXPECT_EQ(box(haLeft, vaBottomHalf), topLeft);
    EXPECT_GE(box(haLeft, vaBottom).bottom(), 33);
    const QRect centre = box(haCenter, vaCenter);
    EXPECT_NEAR(centre.center().x(), 60, 3);
    EXPECT_NEAR(centre.center().y(), 20, 4);
    EXPECT_GE(box(haRight, vaTop).right(), 114);
    // The half alignments centre the text within one half of the 120 pixels: about 30 for the left
    // half and about 90 for the right. The tolerance allows for glyph shapes.
    EXPECT_NEAR(box(haLeftHalf, vaTop).center().x(), 30, 3);
    EXPECT_NEAR(box(haRightHalf, vaTop).center().x(), 89, 3);
}

TEST_F(GridPaintTest, ImagesFollowTheAlignmentsWithTheHalvesAtTheLeftAndTopEdges)
{
    TImageList images(8, 6);
    QPixmap red(8, 6);
    red.fill(Qt::red);
    images.Add(red);
    G.SetImages(&images);
    G.SetColWidth(3, 40);
    G.SetRowHeight(3, 30);
    TOrvaneGridCellItem* item = G.GetCell(3, 3)->Items.Add();
    item->ImageIndex = 0; // drawn without a text too
    const QRect r = GridQRect(G.CellRect(3, 3));
    struct Case {
        THorizontalAlignment h;
        TVerticalAlignment v;
        QPoint topLeft;
    };
    // In the 40 x 30 cell an 8 x 6 image is centred at (40 - 8) / 2 = 16 and (30 - 6) / 2 = 12. At
    // the right one pixel stays free, 40 - 8 - 1 = 31, while at the bottom none does, 30 - 6 = 24.
    const Case cases[] = {
        {haLeft, vaTop, {0, 0}},       {haLeftHalf, vaTopHalf, {0, 0}}, {haRightHalf, vaBottomHalf, {0, 0}},
        {haRight, vaBottom, {31, 24}}, {haCenter, vaCenter, {16, 12}},
    };
    for (const Case& c : cases) {
        item->HorizontalAlignment = c.h;
        item->VerticalAlignment = c.v;
        const QRect box = GridColourBox(G.PaintOffScreen(), r, QColor(Qt::red));
        EXPECT_EQ(box, QRect(r.topLeft() + c.topLeft, QSize(8, 6))) << c.h << "," << c.v;
    }
    item->ImageIndex = -1;
    EXPECT_TRUE(GridColourBox(G.PaintOffScreen(), r, QColor(Qt::red)).isEmpty());
    // The image list is a local variable and the grid outlives it, so the grid must let go of the
    // pointer before the test returns.
    G.SetImages(nullptr);
}

TEST_F(GridPaintTest, FrameLinesAreGreyOnTheCellsOwnEdges)
{
    TOrvaneGridCell* cell = G.GetCell(2, 2);
    cell->FrameRight = true;
    cell->FrameBottom = true;
    const QImage image = G.PaintOffScreen();
    const QRect r = GridQRect(G.CellRect(2, 2));
    const QColor grey(224, 224, 224);
    // The right line spans the full height and the bottom line the full width, so together their
    // box is exactly the cell. The three pixel margin would reveal a line drawn outside it.
    EXPECT_EQ(GridColourBox(image, r.adjusted(-3, -3, 3, 3), grey), r);
    EXPECT_EQ(image.pixelColor(r.right(), r.top() + 5), grey);
    EXPECT_EQ(image.pixelColor(r.left() + 5, r.bottom()), grey);
    // One pixel further in is cell colour again, so the line is one pixel thick. The next check
    // shows that no line appears at the left, where none was asked for.
    EXPECT_EQ(image.pixelColor(r.right() - 1, r.top() + 5), Cell());
    EXPECT_EQ(image.pixelColor(r.left() - 1, r.top() + 5), Cell());
}
