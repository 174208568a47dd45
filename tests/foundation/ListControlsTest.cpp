/*
 * Drives the list view, type-ahead combo box, search edit, image picture and column fitting with
 * synthetic input, then checks their state, event callbacks and painted output. Small helpers send
 * mouse and key events straight to a widget, and the shared fixtures supply filled lists, so a
 * test acts and then reads back captions, selections or pixels. Time-dependent searches run on a
 * replaced clock that the test moves by hand. Painting is examined either as grabbed pixels or
 * through a device that records drawn texts. Expected widths are mostly measured from the current
 * font rather than written as numbers.
 */
#include "foundation/FitColumns.h"
#include "foundation/ImageListPicture.h"
#include "foundation/LVSearchEdit.h"
#include "foundation/OrvaneComboBoxEx.h"
#include "foundation/OrvaneListview.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"
#include "tests/support/RecordingPaintDevice.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// The position is in the target's own coordinates. A release is sent with no buttons held, because
// Qt reports the button state after the event, while press and move carry the left button.
void SendMouse(QWidget* target, QEvent::Type type, QPoint pos)
{
    QMouseEvent ev(type, QPointF(pos), target->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                   type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &ev);
}

// The click lands in the middle of the section, away from the edges where a header starts a resize
// instead of a click. Press and release both go to the viewport, since that is the widget on which
// a header receives its mouse events.
void ClickHeader(TOrvaneListview& lv, int column)
{
    QHeaderView* h = lv.header();
    const QPoint pos(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
    SendMouse(h->viewport(), QEvent::MouseButtonPress, pos);
    SendMouse(h->viewport(), QEvent::MouseButtonRelease, pos);
}

// Sends a press without a release. Text defaults to null, so callers that type a character must
// pass it besides the key code.
void TypeKey(QWidget* target, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
}

// Reads the top-level rows in their present order, so comparing the result with a literal list
// checks the sort.
QStringList Captions(const QTreeWidget& lv, int column = 0)
{
    QStringList out;
    for (int i = 0; i < lv.topLevelItemCount(); ++i)
        out << lv.topLevelItem(i)->text(column);
    return out;
}

// A list of players with a country and a rank; the form's comparison follows the list's sort settings.
struct PlayerList {
    // The rows go in as Cole, Abel, Bos, which is neither ascending nor descending in any of the
    // three columns, so a sort that did not happen shows up in a comparison.
    PlayerList()
    {
        Lv.setColumnCount(3);
        Lv.setHeaderLabels({"Name", "Country", "Rank"});
        for (auto [name, country, rank] :
             {std::tuple{"Cole", "NED", "3"}, std::tuple{"Abel", "BEL", "1"}, std::tuple{"Bos", "NED", "2"}})
            new QTreeWidgetItem(&Lv, {name, country, rank});
        // Descending order negates the result, and equal texts give 0 in both directions, so ties
        // are left to the sort itself. Ranks compare as text, which works here because they are
        // single digits.
        Lv.OnCompare = [](TOrvaneListview* s, QTreeWidgetItem* a, QTreeWidgetItem* b) {
            const int c = QString::compare(a->text(s->SortColumn()), b->text(s->SortColumn()));
            return s->SortAscending() ? c : -c;
        };
        // The header needs a real size before its sections can be clicked or its cells sampled.
        Lv.resize(400, 200);
        Lv.show();
    }
    TOrvaneListview Lv;
};

} // namespace

// ---- list view

TEST(OrvaneListview, ColumnClicksSortAndReverse)
{
    PlayerList p;
    std::vector<int> clicked;
    p.Lv.OnColumnClick = [&](TOrvaneListview*, int column) { clicked.push_back(column); };
    EXPECT_EQ(p.Lv.SortColumn(), 0);
    EXPECT_TRUE(p.Lv.SortAscending());

    // A click on another column sorts it ascending, and a second click on the same column reverses
    // the direction.
    ClickHeader(p.Lv, 2);
    EXPECT_EQ(p.Lv.SortColumn(), 2);
    EXPECT_TRUE(p.Lv.SortAscending());
    EXPECT_EQ(Captions(p.Lv, 2), QStringList({"1", "2", "3"}));
    EXPECT_EQ(p.Lv.header()->sortIndicatorSection(), 2);
    EXPECT_EQ(p.Lv.header()->sortIndicatorOrder(), Qt::AscendingOrder);

    ClickHeader(p.Lv, 2);
    EXPECT_FALSE(p.Lv.SortAscending());
    EXPECT_EQ(Captions(p.Lv, 2), QStringList({"3", "2", "1"}));
    EXPECT_EQ(p.Lv.header()->sortIndicatorOrder(), Qt::DescendingOrder);

    // Equal keys keep their order: Cole came before Bos.
    ClickHeader(p.Lv, 1);
    // Moving to a new column returns to ascending order, so BEL comes before the two NED rows. The
    // previous order was Cole, Bos, Abel by descending rank, and a stable sort keeps Cole ahead of
    // Bos.
    EXPECT_EQ(Captions(p.Lv), QStringList({"Abel", "Cole", "Bos"}));
    EXPECT_EQ(clicked, std::vector<int>({2, 2, 1}));
}

TEST(OrvaneListview, OwnerDataListsAreSortedByTheProgram)
{
    PlayerList p;
    // With owner data on, a click still moves the sort column but hands the sorting to OnSort,
    // even though OnCompare is set. The column is already updated when OnSort runs.
    p.Lv.SetOwnerData(true);
    int sorts = 0;
    p.Lv.OnSort = [&](TOrvaneListview* s) {
        ++sorts;
        EXPECT_EQ(s->SortColumn(), 1);
    };
    ClickHeader(p.Lv, 1);
    EXPECT_EQ(sorts, 1);
    EXPECT_EQ(Captions(p.Lv), QStringList({"Cole", "Abel", "Bos"})); // left as it was
}

TEST(OrvaneListview, SortArrowsFollowTheFontsTextHeight)
{
    struct Case {
        int height, side;
    };
    // The cases fit the height less 6, rounded up to an even number: 15 gives 9 and so 10, 7 gives
    // 1 and so 2, and 6 gives 0, which means no arrow at all.
    for (const Case& c : {Case{16, 10}, Case{15, 10}, Case{6, 0}, Case{7, 2}, Case{20, 14}})
        EXPECT_EQ(TOrvaneListview::SortArrowSide(c.height), c.side) << c.height;

    TOrvaneListview lv;
    const int side = TOrvaneListview::SortArrowSide(lv.fontMetrics().height());
    // The bitmap checks below need a font tall enough to give an arrow of some size.
    ASSERT_GE(side, 1);
    EXPECT_EQ(lv.UpBmp.size(), QSize(side, side));
    EXPECT_EQ(lv.DownBmp.size(), QSize(side, side));
    EXPECT_EQ(side % 2, 0);
}

TEST(OrvaneListview, TheSortColumnIsTinted)
{
    PlayerList p;
    ClickHeader(p.Lv, 1);
    // Lets the pending layout and repaint finish before the viewport is grabbed.
    QApplication::processEvents();
    const QImage img = p.Lv.viewport()->grab().toImage();
    QTreeWidgetItem* row = p.Lv.topLevelItem(1);
    const int y = p.Lv.visualItemRect(row).center().y();
    // Samples 3 pixels inside the right edge of a cell, beyond the short left-aligned text, so the
    // colour read is the background. Header and viewport share the same horizontal coordinates.
    auto cellEnd = [&](int column) {
        return p.Lv.header()->sectionViewportPosition(column) + p.Lv.columnWidth(column) - 3;
    };
    EXPECT_EQ(img.pixelColor(cellEnd(1), y), QColor(247, 247, 247));
    EXPECT_EQ(img.pixelColor(cellEnd(0), y), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(cellEnd(2), y), QColor(Qt::white));
}

TEST(OrvaneListview, CheckBoxChangesRaiseOnCheckItem)
{
    TOrvaneListview lv;
    lv.setColumnCount(1);
    auto* open = new QTreeWidgetItem(&lv, {"open"});
    open->setCheckState(0, Qt::Unchecked);
    // This item gets its check mark before it belongs to the list, unlike the first one. The list
    // must still know its starting state on insertion, or clearing the mark later would not be
    // recognised as a change.
    auto* done = new QTreeWidgetItem(QStringList{"done"});
    done->setCheckState(0, Qt::Checked);
    lv.addTopLevelItem(done);

    std::vector<std::pair<QString, bool>> checks;
    int changes = 0;
    // The handlers are attached after the items are set up, so the initial check states are not
    // counted.
    lv.OnChange = [&](TOrvaneListview*, QTreeWidgetItem*) { ++changes; };
    lv.OnCheckItem = [&](TOrvaneListview*, QTreeWidgetItem* item, bool checked) {
        checks.emplace_back(item->text(0), checked);
    };
    open->setCheckState(0, Qt::Checked);
    open->setText(0, "opened"); // a change, but not of the check box
    done->setCheckState(0, Qt::Unchecked);
    // Three setter calls make three changes, of which two touched a check box. The first check was
    // recorded before the rename, hence "open" and not "opened".
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(checks, (std::vector<std::pair<QString, bool>>{{"open", true}, {"done", false}}));
}

TEST(OrvaneListview, NestedUpdatesRearrangeTheHeaderAtTheOutermostEnd)
{
    TOrvaneListview lv;
    lv.setHeaderLabels({"Name"});
    // The count stops at 0 instead of going to -1; otherwise the next BeginUpdate would merely
    // bring it back to 0 and leave painting on.
    lv.EndUpdate(); // without a BeginUpdate: nothing
    EXPECT_EQ(lv.UpdateCount, 0);
    EXPECT_TRUE(lv.updatesEnabled());

    lv.BeginUpdate();
    lv.BeginUpdate();
    EXPECT_FALSE(lv.updatesEnabled());
    // These settings are made at nesting depth 2. The inner EndUpdate lowers the depth to 1 and
    // applies nothing to the header; the outer one reaches 0, enables painting and rearranges it.
    lv.SetHeaderOwnerDraw(true);
    lv.SetHeaderHeight(20);
    lv.EndUpdate();
    EXPECT_TRUE(lv.HeaderThemed()); // not rearranged yet
    EXPECT_FALSE(lv.updatesEnabled());
    lv.EndUpdate();
    EXPECT_TRUE(lv.updatesEnabled());
    EXPECT_FALSE(lv.HeaderThemed());
    EXPECT_TRUE(lv.HeaderHandle()->SectionsOwnerDraw);
}

TEST(OrvaneListview, ATallHeaderIsDrawnPlainAndTaller)
{
    TOrvaneListview normal, tall;
    for (TOrvaneListview* lv : {&normal, &tall}) {
        lv->setHeaderLabels({"Name", "Club"});
        lv->SetHeaderOwnerDraw(true);
    }
    // Both headers are owner-drawn, so the height alone decides: 13 keeps the themed look and 20
    // gives it up.
    normal.SetHeaderHeight(13);
    tall.SetHeaderHeight(20);
    normal.ReorganizeHeader();
    tall.ReorganizeHeader();
    EXPECT_TRUE(normal.HeaderThemed());
    EXPECT_FALSE(tall.HeaderThemed());
    EXPECT_GT(tall.header()->sizeHint().height(), normal.header()->sizeHint().height());
}

TEST(OrvaneListview, OwnerDrawnSectionsGoToTheEvent)
{
    PlayerList p;
    std::vector<int> drawn;
    p.Lv.OnDrawHeaderItem = [&](TOrvaneListview*, QPainter* canvas, const QRect& rect, int column, QStyle::State) {
        EXPECT_NE(canvas, nullptr);
        EXPECT_EQ(rect.width(), p.Lv.columnWidth(column));
        drawn.push_back(column);
    };
    p.Lv.SetHeaderOwnerDraw(true);
    p.Lv.ReorganizeHeader();
    // Grabbing paints the header at once, without waiting for the event loop.
    p.Lv.header()->grab();
    std::sort(drawn.begin(), drawn.end());
    // A section may be painted more than once, and std::unique removes just adjacent duplicates,
    // so the columns are sorted first and the leftover tail is erased.
    drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
    EXPECT_EQ(drawn, std::vector<int>({0, 1, 2}));
}

TEST(OrvaneListview, DefaultHeaderDrawingPutsTheArrowRightOfTheCaption)
{
    TOrvaneListview lv;
    // The first caption is null, so the arrow is the one thing that can be painted in column 0,
    // which is the sort column of a new list.
    lv.setHeaderLabels({QString(), "Club"});
    const int w = lv.DownBmp.width();
    ASSERT_GT(w, 0);
    const QColor face = lv.palette().color(QPalette::Button);

    QImage img(100, 24, QImage::Format_ARGB32);
    // Magenta marks pixels that the drawing has not touched.
    img.fill(Qt::magenta);
    {
        // The inner block ends the painter before the image is read.
        QPainter p(&img);
        lv.DefaultDrawHeaderItem(&p, QRect(0, 0, 100, 24), QStyle::State_None, 0);
    }
    // With an arrow 10 wide, x is 96 - 20 + 5 = 81, so the bitmap covers 81 to 90. The checks read
    // its middle at 86 and the untouched neighbours at 80 and 91.
    const int x = 96 - 2 * w + w / 2; // the right edge after the 4-pixel margin
    EXPECT_EQ(img.pixelColor(x + w / 2, 12), face);
    EXPECT_EQ(img.pixelColor(x - 1, 12), QColor(Qt::magenta));
    EXPECT_EQ(img.pixelColor(x + w, 12), QColor(Qt::magenta));

    // Too narrow for the arrow twice over: no arrow.
    img.fill(Qt::magenta);
    {
        QPainter p(&img);
        // For an arrow 10 wide the rectangle is 28, and 28 less 8 leaves exactly two arrow widths.
        // That is still too narrow, so the arrow needs more than twice its own width.
        lv.DefaultDrawHeaderItem(&p, QRect(0, 0, 2 * w + 8, 24), QStyle::State_None, 0);
    }
    for (int px = 0; px < 2 * w + 8; ++px)
        ASSERT_EQ(img.pixelColor(px, 12), QColor(Qt::magenta)) << px;
}

TEST(OrvaneListview, MultiLineCaptionsAreSplitAtCarriageReturns)
{
    TOrvaneListview lv;
    lv.setHeaderLabels({"Name", "Matches\rplayed"});
    lv.SetHeaderOwnerDraw(true);
    lv.SetHeaderMultiLine(true);
    // This device records the texts drawn on it with their positions, so the lines can be checked
    // without looking at pixels.
    RecordingPaintDevice device(200, 60);
    {
        QPainter p(&device);
        lv.DefaultDrawHeaderItem(&p, QRect(0, 0, 200, 60), QStyle::State_None, 1);
    }
    ASSERT_EQ(device.Texts().size(), 2u);
    EXPECT_EQ(device.Texts()[0].Text, QStringLiteral("Matches"));
    EXPECT_EQ(device.Texts()[1].Text, QStringLiteral("played"));
    // The two lines lie one line height of the header font apart; half a pixel is allowed for
    // rounding.
    EXPECT_NEAR(device.Texts()[1].Position.y() - device.Texts()[0].Position.y(), QFontMetrics(lv.HeaderFont()).height(),
                0.5);

    lv.SetHeaderMultiLine(false);
    RecordingPaintDevice single(200, 60);
    {
        QPainter p(&single);
        lv.DefaultDrawHeaderItem(&p, QRect(0, 0, 200, 60), QStyle::State_None, 1);
    }
    // With multi-line off, the carriage return no longer splits the caption and it goes out as one
    // text.
    ASSERT_EQ(single.Texts().size(), 1u);
}

TEST(OrvaneListview, MultiLineCaptionsWrapBetweenWordsOnlyWhereTheSectionIsTooNarrow)
{
    TOrvaneListview lv;
    lv.setHeaderLabels({"Name", "Accept Method"});
    lv.SetHeaderOwnerDraw(true);
    lv.SetHeaderMultiLine(true);
    lv.SetHeaderHeight(35);
    // Widths are measured in the header's own font, so the cases hold whatever font is installed.
    const QFontMetrics fm(lv.HeaderFont());
    const int both = fm.horizontalAdvance(QStringLiteral("Accept Method"));
    // The first width has 40 pixels to spare for the whole caption, so it stays on one line
    // although multi-line is on. The second has room for one word plus 20 pixels and forces the
    // break at the space.
    struct Case {
        int Width;
        QStringList Lines;
    } cases[] = {
        {both + 40, {"Accept Method"}},
        {fm.horizontalAdvance(QStringLiteral("Method")) + 20, {"Accept", "Method"}},
    };
    for (const Case& c : cases) {
        RecordingPaintDevice device(300, 60);
        {
            QPainter p(&device);
            lv.DefaultDrawHeaderItem(&p, QRect(0, 0, c.Width, 35), QStyle::State_None, 1);
        }
        QStringList drawn;
        for (const auto& text : device.Texts())
            drawn << text.Text;
        EXPECT_EQ(drawn, c.Lines) << c.Width;
    }
    // The program's own line breaks still count, and no word is split.
    EXPECT_EQ(TOrvaneListview::WrapHeaderCaption(fm, "Matches\rplayed today", fm.horizontalAdvance("played") + 2),
              QStringList({"Matches", "played", "today"}));
}

TEST(OrvaneListview, TheCaptionWidthShowsEveryWordUncutWithTheSortArrow)
{
    TOrvaneListview lv;
    lv.setHeaderLabels({"Age", "Accept Method"});
    lv.SetHeaderOwnerDraw(true);
    lv.SetHeaderMultiLine(true);
    lv.SetHeaderHeight(35);
    const QFontMetrics fm(lv.HeaderFont());
    for (int column : {0, 1}) {
        // The width is asked for before the column becomes the sort column. For column 1 it must
        // therefore already reserve the arrow's room, or the caption would be cut once the list is
        // sorted by it.
        const int width = lv.HeaderCaptionWidth(column);
        lv.SetSortColumn(column);
        RecordingPaintDevice device(300, 60);
        {
            QPainter p(&device);
            lv.DefaultDrawHeaderItem(&p, QRect(0, 0, width, 35), QStyle::State_None, column);
        }
        QStringList drawn;
        for (const auto& text : device.Texts())
            drawn << text.Text;
        // U+2026 is the ellipsis that marks shortened text, so its absence means that no word was
        // cut.
        EXPECT_FALSE(drawn.join(' ').contains(QChar(0x2026))) << drawn.join('|').toStdString();
        // Joining the drawn lines with spaces undoes the wrapping and must give back the full
        // caption.
        EXPECT_EQ(drawn.join(' '), lv.headerItem()->text(column));
    }
    // On one line the whole caption counts.
    lv.SetHeaderMultiLine(false);
    // The result is strictly larger than the bare text, as it also covers the space around it.
    EXPECT_GT(lv.HeaderCaptionWidth(1), fm.horizontalAdvance(QStringLiteral("Accept Method")));
}

// ---- combo box

class ComboTypeAhead : public ::testing::Test {
  protected:
    ComboTypeAhead() : Clock(QDateTime(QDate(2026, 5, 1), QTime(10, 0))) {}
    // The clock moves 300 ms after each key, including the last. Callers that need an exact pause
    // therefore subtract those 300 ms from what they add.
    void Type(const QString& keys)
    {
        for (QChar c : keys) {
            // Qt numbers its letter keys consecutively from Key_A, so "e" becomes Key_A + 4. Other
            // characters are sent as the space key with their own text.
            TypeKey(&Combo, c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : Qt::Key_Space, QString(c));
            Clock.Advance(300);
        }
    }
    // Declared before the combo box, so the replaced clock is in place when the box is built and
    // lasts until after it is destroyed.
    ScopedClock Clock;
    TOrvaneComboBoxEx Combo;
};

TEST_F(ComboTypeAhead, KeysWithinASecondExtendTheSearch)
{
    // Unsorted, the list keeps Beta ahead of Bet, so "be" has to stop at Beta.
    Combo.SetSorted(false);
    Combo.addItems({"Alpha", "Beta", "Bet"});
    int changes = 0;
    Combo.OnChange = [&](TOrvaneComboBoxEx*) { ++changes; };
    Type("be");
    EXPECT_EQ(Combo.currentText(), QStringLiteral("Beta"));
    // "b" selects Beta and "e" finds Beta again, yet both count: OnChange follows each successful
    // search, not a change of index.
    EXPECT_EQ(changes, 2);

    // No item starts with "bex": the selection stays; Backspace goes back to "be".
    Type("x");
    EXPECT_EQ(Combo.currentText(), QStringLiteral("Beta"));
    EXPECT_EQ(changes, 2);
    // The unmatched "x" stayed in the search text, so one Backspace turns "bex" into "be". The
    // search then runs again and its hit raises OnChange a third time.
    TypeKey(&Combo, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(Combo.SearchString(), QStringLiteral("be"));
    EXPECT_EQ(changes, 3);
}

TEST_F(ComboTypeAhead, APauseOfMoreThanASecondStartsAgain)
{
    Combo.SetSorted(false);
    Combo.addItems({"Alpha", "Beta", "Bet"});
    Type("b");
    // Type has already let 300 ms pass, so 701 more put the next key 1001 ms after "b". The search
    // restarts with "a" and finds Alpha; as "ba" it would have found nothing.
    Clock.Advance(1001 - 300);
    Type("a");
    EXPECT_EQ(Combo.currentText(), QStringLiteral("Alpha"));

    // Exactly a second later still counts as the same search.
    Combo.setCurrentIndex(-1);
    // Five seconds make sure that the earlier "a" is no longer part of the search.
    Clock.Advance(5000);
    Type("b");
    // Here 300 + 700 gives exactly 1000 ms, the longest pause that still extends the search.
    Clock.Advance(1000 - 300);
    Type("e");
    EXPECT_EQ(Combo.SearchString(), QStringLiteral("be"));
}

TEST_F(ComboTypeAhead, TheTickCountMayWrapBetweenKeys)
{
    Combo.addItems({"Alpha", "Beta"});
    // 2^40 is a multiple of 2^32, so a 32-bit millisecond count stands 200 before its wrap at "b"
    // and at 100 after it at "e". An unsigned difference still gives 300, while a plain comparison
    // of the two values would see time running backwards.
    Clock.Set(QDateTime::fromMSecsSinceEpoch((qint64(1) << 40) - 200));
    Type("b");
    Type("e"); // 300 ms later, past the 32-bit wrap
    EXPECT_EQ(Combo.SearchString(), QStringLiteral("be"));
}

TEST_F(ComboTypeAhead, SortedListsStaySortedAndKeepTheSelection)
{
    EXPECT_TRUE(Combo.Sorted());
    Combo.addItems({"beta", "Alpha", "Bet"});
    EXPECT_EQ(Combo.itemText(0), QStringLiteral("Alpha"));
    EXPECT_EQ(Combo.itemText(1), QStringLiteral("Bet"));
    EXPECT_EQ(Combo.itemText(2), QStringLiteral("beta"));
    Combo.setCurrentIndex(2);
    // Aaron goes in at the top and moves beta from index 2 to 3; the selection must follow the
    // item and not the index.
    Combo.addItem("Aaron");
    EXPECT_EQ(Combo.itemText(0), QStringLiteral("Aaron"));
    EXPECT_EQ(Combo.currentText(), QStringLiteral("beta"));
    Type("be"); // in sorted order "Bet" comes first
    EXPECT_EQ(Combo.currentText(), QStringLiteral("Bet"));

    // Between BeginUpdate and EndUpdate new items are simply appended, so Delta is last for the
    // moment. EndUpdate sorts once, which leaves Zulu at the end.
    Combo.BeginUpdate();
    Combo.addItem("Zulu");
    Combo.addItem("Delta");
    EXPECT_EQ(Combo.itemText(Combo.count() - 1), QStringLiteral("Delta"));
    Combo.EndUpdate();
    EXPECT_EQ(Combo.itemText(Combo.count() - 1), QStringLiteral("Zulu"));

    Combo.SetSorted(false);
    Combo.addItem("Bravo");
    EXPECT_EQ(Combo.itemText(Combo.count() - 1), QStringLiteral("Bravo"));
}

// ---- search edit

class SearchEdit : public ::testing::Test {
  protected:
    SearchEdit()
    {
        // The order matters to the tests: Éric precedes Erik and emma, so it is the first hit for
        // "e", and the rows serve as positions 0 to 3 for the arrow keys.
        Lv.setColumnCount(1);
        for (const char* name : {"Zoë Brown", "Éric Zola", "emma Smith", "Erik Berg"})
            new QTreeWidgetItem(&Lv, {QString::fromUtf8(name)});
        Edit.SetListview(&Lv);
    }
    QStringList Selected() const
    {
        QStringList out;
        for (QTreeWidgetItem* item : Lv.selectedItems())
            out << item->text(0);
        return out;
    }
    // The list is declared before the edit that refers to it, so the edit is destroyed first.
    QTreeWidget Lv;
    TLVSearchEdit Edit;
};

TEST_F(SearchEdit, FindsTheFirstItemIgnoringCaseAndAccents)
{
    struct Case {
        const char* typed;
        const char* found;
    };
    // Accents are ignored on both sides: "eric" finds Éric and "érik" finds Erik. "e" passes over
    // Zoë Brown although an E occurs inside it, so a letter within a word is no match.
    for (const Case& c : {Case{"eric", "Éric Zola"}, Case{"ZOE", "Zoë Brown"}, Case{"Em", "emma Smith"},
                          Case{"e", "Éric Zola"}, Case{"érik", "Erik Berg"}}) {
        Edit.setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(Selected(), QStringList({QString::fromUtf8(c.found)})) << c.typed;
    }
    // A text without a match clears the earlier selection, and so does an empty text, which does
    // not count as matching the first row.
    Edit.setText(QStringLiteral("x"));
    EXPECT_TRUE(Selected().isEmpty());
    Edit.setText(QStringLiteral("emma"));
    Edit.setText(QString());
    EXPECT_TRUE(Selected().isEmpty());
}

TEST_F(SearchEdit, KeysAreComparedWithoutAccentsAndFoldedAToZ)
{
    // An accented letter such as è decomposes into e and a combining mark; the mark is dropped and
    // e becomes E.
    EXPECT_EQ(TLVSearchEdit::SearchKey(QString::fromUtf8("Crème brûlée")), QStringLiteral("CREME BRULEE"));
    // Letters without a decomposition stay, and only a to z change case.
    EXPECT_EQ(TLVSearchEdit::SearchKey(QString::fromUtf8("Æsir ø")), QString::fromUtf8("ÆSIR ø"));
}

TEST_F(SearchEdit, TheProgramMayReplaceTheFoundItem)
{
    int changes = 0;
    Edit.OnChange = [&](TLVSearchEdit*) { ++changes; };
    // The handler receives the found item by reference and is called with null when nothing
    // matched. Whatever it leaves there is selected.
    Edit.OnSearchItem = [&](TLVSearchEdit*, QTreeWidgetItem*& item) {
        if (!item)
            item = Lv.topLevelItem(3);
    };
    Edit.setText(QStringLiteral("nobody"));
    EXPECT_EQ(Selected(), QStringList({"Erik Berg"}));
    EXPECT_EQ(changes, 1);
}

TEST_F(SearchEdit, UpAndDownMoveThroughTheList)
{
    // The search lands on row 2, so the first Down reaches row 3, the last.
    Edit.setText(QStringLiteral("emma"));
    TypeKey(&Edit, Qt::Key_Down);
    EXPECT_EQ(Selected(), QStringList({"Erik Berg"}));
    TypeKey(&Edit, Qt::Key_Down); // not past the last
    EXPECT_EQ(Selected(), QStringList({"Erik Berg"}));
    // From row 3, three steps reach the top and the fourth must stay there.
    for (int i = 0; i < 4; ++i)
        TypeKey(&Edit, Qt::Key_Up);
    EXPECT_EQ(Selected(), QStringList({QString::fromUtf8("Zoë Brown")}));
    EXPECT_EQ(Edit.text(), QStringLiteral("emma")); // the keys never reach the text
}

TEST(SearchEditShowItem, ScrollsTheItemToTheMiddle)
{
    QTreeWidget lv;
    lv.setColumnCount(1);
    for (int i = 0; i < 200; ++i)
        new QTreeWidgetItem(&lv, {QStringLiteral("Player %1").arg(i, 3, 10, QLatin1Char('0'))});
    lv.resize(300, 300);
    lv.show();
    // The rows need their layout before their positions can be used for scrolling.
    QApplication::processEvents();
    QTreeWidgetItem* item = lv.topLevelItem(120);
    TLVSearchEdit::ShowItem(&lv, item);
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(lv.selectedItems().size(), 1);
    const QRect r = lv.visualItemRect(item);
    ASSERT_TRUE(lv.viewport()->rect().contains(r.center()));
    // The list may scroll by whole rows, so the item may miss the exact middle by about one row
    // height.
    EXPECT_NEAR(r.center().y(), lv.viewport()->height() / 2, r.height() + 1);

    // A null item is allowed and clears the selection.
    TLVSearchEdit::ShowItem(&lv, nullptr);
    EXPECT_TRUE(lv.selectedItems().isEmpty());
}

// ---- picture

TEST(ImageListPicture, ShowsThePictureAtTheListsSize)
{
    TImageList list(24, 20);
    for (QColor c : {QColor(Qt::red), QColor(Qt::blue)}) {
        QPixmap pm(24, 20);
        pm.fill(c);
        list.Add(pm);
    }
    TImageListPicture picture;
    // Without a list the picture has its default size; it takes over 24 by 20 once a list and an
    // index are set.
    EXPECT_EQ(picture.size(), QSize(32, 32));
    picture.SetImageList(&list);
    picture.SetImageIndex(1);
    EXPECT_EQ(picture.size(), QSize(24, 20));
    const QImage img = picture.grab().toImage();
    // The middle pixel tells the two solid pictures apart: blue is index 1, red would be index 0.
    EXPECT_EQ(img.pixelColor(12, 10), QColor(Qt::blue));

    int clicks = 0;
    QPoint down;
    picture.OnClick = [&](QWidget* sender) {
        EXPECT_EQ(sender, &picture);
        ++clicks;
    };
    picture.OnMouseDown = [&](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { down = {x, y}; };
    // One press and release make a single click, and OnMouseDown reports the point in the
    // picture's own coordinates.
    SendMouse(&picture, QEvent::MouseButtonPress, QPoint(5, 6));
    SendMouse(&picture, QEvent::MouseButtonRelease, QPoint(5, 6));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(down, QPoint(5, 6));
}

// ---- fitting columns: a list widens the columns its headings or names do not fit, and leaves wider and
// fixed columns alone.

TEST(FitColumns, ACutHeadingOrNameWidensItsColumnAndNothingNarrows)
{
    QTreeWidget list;
    list.setColumnCount(4);
    list.setHeaderLabels(
        {QStringLiteral("Event"), QStringLiteral("Not Scheduled"), QStringLiteral("Total"), QStringLiteral("Picture")});
    // A right-aligned heading in a narrow column shows only its end ("neduled") unless the column widens.
    list.headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    // Column 0 is too narrow for its name and column 1 for its heading, column 2 has room to
    // spare, and column 3 is narrow but fixed.
    const int widths[] = {40, 50, 300, 20};
    for (int c = 0; c < 4; ++c)
        list.setColumnWidth(c, widths[c]);
    // A stretched last section would take up the spare window width and hide whether column 3 was
    // left alone.
    list.header()->setStretchLastSection(false);
    list.header()->setSectionResizeMode(3, QHeaderView::Fixed);
    auto* row = new QTreeWidgetItem(&list);
    row->setText(0, QStringLiteral("Men's Singles 45+ Consolation"));
    row->setText(3, QStringLiteral("a picture's long text"));
    list.resize(800, 300);
    // The header keeps a section no narrower than its least width.
    const int fixedWidth = list.columnWidth(3);

    FitColumnsToContents(&list);

    const QFontMetrics metrics(list.font());
    EXPECT_GE(list.columnWidth(0), metrics.horizontalAdvance(row->text(0)));
    EXPECT_GE(list.columnWidth(1), list.header()->sectionSizeHint(1));
    EXPECT_GE(list.columnWidth(1), list.header()->fontMetrics().horizontalAdvance(QStringLiteral("Not Scheduled")));
    EXPECT_EQ(list.columnWidth(2), 300) << "a column wide enough keeps its width";
    EXPECT_EQ(list.columnWidth(3), fixedWidth) << "a fixed column keeps its width";

    // A name longer than the widest fitted column is cut as before, not spread over the window.
    row->setText(2, QString(200, QLatin1Char('W')));
    FitColumnsToContents(&list, 350);
    EXPECT_EQ(list.columnWidth(2), 350);
}

TEST(FitColumns, TablesOfAModelFitTheirTextsAndHiddenColumnsStayHidden)
{
    QStandardItemModel model(3, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Team 1"), QStringLiteral("Hidden")});
    // The texts stand in different rows, so a fit that looked at the first row alone would miss
    // the second column's name.
    model.setItem(0, 0, new QStandardItem(QStringLiteral("10234")));
    model.setItem(1, 1, new QStandardItem(QStringLiteral("PLAYER 1000, First 1000")));
    model.setItem(2, 2, new QStandardItem(QStringLiteral("a long text of a hidden column")));
    QTableView table;
    table.setModel(&model);
    for (int c = 0; c < 3; ++c)
        table.setColumnWidth(c, 20);
    table.setColumnHidden(2, true);

    FitColumnsToContents(&table);

    const QFontMetrics metrics(table.font());
    EXPECT_GE(table.columnWidth(0), metrics.horizontalAdvance(QStringLiteral("10234")));
    EXPECT_GE(table.columnWidth(1), metrics.horizontalAdvance(QStringLiteral("PLAYER 1000, First 1000")));
    EXPECT_TRUE(table.isColumnHidden(2));
    // Qt gives 0 as the size of a hidden section, so any other value would mean that fitting had
    // brought the column back.
    EXPECT_EQ(table.horizontalHeader()->sectionSize(2), 0);
}
