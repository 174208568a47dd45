// The mat schedule view: hours and quarter-hour rows from the earliest block, the mats shown, the blocks of the
// schedule's items with their frames, texts, colours, status bands and progress, the greyed time before the
// first block, selection and moves from block to block, the look-ups the host makes under the mouse, and the
// print heading.
#include "controls/OrvaneEventSchedule.h"

#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Services.h"
#include "tests/support/RecordingPaintDevice.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

// Gives a bare time of day without a date, which is how blocks and items hold their times here. An
// end past midnight is therefore a smaller value than its start: At(0, 30) is less than At(22).
TDateTime At(int hour, int minute = 0)
{
    return EncodeTime(hour, minute, 0, 0);
}

// Gives each test a fresh tournament with one day, one schedule and three mats, two of them in
// use, and a view already on screen. The Add helpers change only the model; a test then calls
// Build, Init or InitBlocks before it reads cells.
class EventScheduleViewTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        T = std::make_unique<TTournament>();
        // The new tournament must have become the global one, since the fixture hands the view
        // only a schedule and no tournament.
        ASSERT_EQ(::Tournament, T.get());
        Day = T->TournamentDays->Add();
        Day->FDate = EncodeDate(2026, 5, 1);
        Schedule = T->EventSchedules->Add();
        Schedule->FTournamentDay = Day;
        for (int i = 1; i <= 3; ++i) {
            TCourt* mat = T->Courts->Add();
            mat->FID = i;
            mat->FName = QStringLiteral("Mat %1").arg(i);
            Mats.push_back(mat);
        }
        // One mat fewer than the tournament has, so that mat 3 can stand for a mat that the day
        // does not show.
        Schedule->FNumCourts = 2;

        // The font is set explicitly because the tests compare font sizes and row heights as exact
        // numbers, which should not hang on the application's default font.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(8);
        View.setFont(font);
        View.resize(500, 700);
        View.show();
        View.SetEventSchedule(Schedule);
    }

    // Blocks are added in the order of the calls and not sorted by time, so a test can add a late
    // block before an early one.
    TEventScheduleBlock* AddBlock(TDateTime start)
    {
        TEventScheduleBlock* block = T->EventScheduleBlocks->Add();
        block->SetEventSchedule(Schedule);
        block->FStartTime = start;
        return block;
    }
    // The ID is the count after adding, so the first event gets 1 and IDs stay distinct as long as
    // no event is removed.
    TEvent* AddEvent(const QString& name, TColor colour = RGB(200, 220, 255))
    {
        TEvent* event = T->Events->Add();
        event->FID = T->Events->Count();
        event->FName = name;
        event->FColor = colour;
        return event;
    }
    // Takes the mat as its number from 1, so mat 2 is Mats[1], and also the view's column 2, as
    // column 0 holds the times.
    TEventScheduleItem* AddItem(TEventScheduleBlock* block, int mat, TDateTime start, TDateTime end)
    {
        TEventScheduleItem* item = T->EventScheduleItems->Add();
        item->FID = ++LastItemID;
        item->SetBlock(block);
        item->SetCourt(Mats[size_t(mat - 1)]);
        item->FStartTime = start;
        item->FEndTime = end;
        return item;
    }
    // Ties an event to an item. The default of part 1 of 1 means a whole event; an item can take
    // several parts, and an event can have parts in several items.
    TEventPart* AddPart(TEventScheduleItem* item, TEvent* event, int nr = 1, int total = 1)
    {
        TEventPart* part = T->EventParts->Add();
        part->SetEvent(event);
        part->FPartNr = nr;
        part->FTotalParts = total;
        part->SetEventScheduleItem(item);
        return part;
    }
    // Builds the view for the schedule as the judo frame does.
    void Build() { View.SetLocation(nullptr); }

    // In the time column the label is the second cell item, hence index 1. Row 0 must not be asked
    // for, as the corner cell has no items.
    QString TimeLabel(int row) const { return View.GetCell(0, row)->Items[1]->Text; }
    // repaint() paints at once instead of queueing, so the texts, colours and progress that
    // painting leaves in the cells are current on return. Tests that change an event's results or
    // status need only this call, not another Build. The fixed image format is for reading single
    // pixels.
    QImage Paint()
    {
        View.viewport()->repaint();
        return View.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // Gives the middle of a cell in viewport coordinates, the same ones that the look-ups and the
    // mouse handlers use. A column 120 wide whose left edge is at 180 gives x = 240.
    QPoint Centre(int col, int row) const
    {
        const TOrvaneTableRow* r = View.OrvaneTableRows()[row];
        return QPoint(r->ColLeft(col) + r->OrvaneTableCells[col]->Width() / 2, View.RowTop(row) + r->Height / 2);
    }
    // Fills in the two button arguments as Qt does: a move has no causing button but the left one
    // held, so it counts as a drag, and a release has the left button as cause and none held. The
    // event goes to the viewport, which receives the mouse in a scroll area, and is handled before
    // the call returns.
    void Mouse(QEvent::Type type, int col, int row)
    {
        const QPointF p = Centre(col, row);
        QMouseEvent event(type, p, View.viewport()->mapToGlobal(p),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(View.viewport(), &event);
    }
    void Click(int col, int row) { Mouse(QEvent::MouseButtonPress, col, row); }
    // Sends only the press, straight to the view, so the test does not depend on which window has
    // the keyboard focus.
    void Key(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&View, &press);
    }
    const TOrvaneTableCell* Cell(int col, int row) const { return View.GetCell(col, row); }

    // Declared before View and so destroyed after it: the view's pointers to the schedule, mats
    // and items stay valid until the view is gone.
    std::unique_ptr<TTournament> T;
    TTournamentDay* Day = nullptr;
    TEventSchedule* Schedule = nullptr;
    std::vector<TCourt*> Mats;
    // Raised before use, so the first item gets 101. No item has ID 0, which is the Tag of a cell
    // without an item.
    int LastItemID = 100;
    TOrvaneEventSchedule View;
};

TEST_F(EventScheduleViewTest, BlocksAtHalfPastEightAndOneGiveQuarterHoursFromEightToEleven)
{
    // The later block is added first: the start hour must come from the earliest time, not from
    // the first block in the list.
    AddBlock(At(13));
    AddBlock(At(8, 30));
    TLocation* hall = T->Locations->Add();
    Mats[0]->SetLocation(hall);
    View.SetLocation(T->Locations->Add()); // the location does not choose the mats

    EXPECT_EQ(View.StartHour(), 8);
    // One title row and 15 hours of four quarters, 1 + 15 * 4 = 61. Row r starts (r - 1) * 15
    // minutes after the start hour, so row 60 is 8:00 plus 885 minutes, 22:45.
    ASSERT_EQ(View.Rows(), 61);
    EXPECT_EQ(TimeLabel(1), "08:00");
    EXPECT_EQ(TimeLabel(3), "08:30");
    EXPECT_EQ(TimeLabel(60), "22:45");
    EXPECT_EQ(View.FixedRows(), 1);
    EXPECT_EQ(View.Col(), 0);
    EXPECT_EQ(View.Row(), 0);
    ASSERT_EQ(View.VisibleCourts().Count(), 2) << "as many as the day uses, from the tournament's first";
    EXPECT_EQ(View.VisibleCourts().GetCourt(0), Mats[0]);
    EXPECT_EQ(View.VisibleCourts().GetCourt(1), Mats[1]);
    for (int r = 0; r < View.Rows(); ++r) {
        const TOrvaneTableRow* row = View.OrvaneTableRows()[r];
        ASSERT_EQ(row->Cols(), 3);
        EXPECT_EQ(row->Height, r == 0 ? 32 : 20);
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(Cell(c, r)->Width(), c == 0 ? 60 : 120);
            EXPECT_TRUE(Cell(c, r)->FrameRight);
            // Neighbouring cells share one line: each cell draws its right edge, and only the
            // first column needs a left edge too.
            EXPECT_EQ(Cell(c, r)->FrameLeft, c == 0);
        }
    }
    EXPECT_TRUE(Cell(1, 0)->FrameTop);
    EXPECT_TRUE(Cell(1, 0)->FrameBottom);
    EXPECT_EQ(Cell(0, 0)->Items.Count(), 0);
    ASSERT_EQ(Cell(2, 0)->Items.Count(), 1);
    EXPECT_EQ(Cell(2, 0)->Items[0]->Text, "Mat 2");
    EXPECT_EQ(Cell(2, 0)->Items[0]->FontSize, 16);
    EXPECT_TRUE(Cell(2, 0)->Items[0]->FontBold);
    const TOrvaneTableCellItem* label = Cell(0, 3)->Items[1];
    EXPECT_EQ(label->FontSize, 8);
    EXPECT_FALSE(label->FontBold);
    EXPECT_EQ(label->VerticalAlignment, vaCenter);
    const TOrvaneTableCellItem* text = Cell(1, 5)->Items[0];
    EXPECT_TRUE(text->FontBold);
    EXPECT_EQ(text->FontSize, 10);
    EXPECT_TRUE(text->ShrinkToFit);
    EXPECT_FALSE(text->MultiLine);

    Schedule->FNumCourts = 5;
    // The mats shown are worked out again here; setting the number on the schedule does not tell
    // the view.
    View.Init();
    EXPECT_EQ(View.VisibleCourts().Count(), 3) << "no more than the tournament has";
}

// With the grid starting at 9, 9:00 is row 1 and 10:30 is row 7. The end is exclusive, so the item
// covers rows 1 to 6.
TEST_F(EventScheduleViewTest, AnItemFillsItsCourtsColumnFromItsStartToItsEnd)
{
    TEventScheduleBlock* block = AddBlock(At(9));
    TEventScheduleItem* item = AddItem(block, 2, At(9), At(10, 30));
    TEventScheduleItem* hidden = AddItem(block, 3, At(9), At(10)); // the day uses two mats
    Build();
    ASSERT_EQ(View.StartHour(), 9);

    for (int r = 1; r <= 6; ++r) {
        const TOrvaneTableCell* cell = Cell(2, r);
        EXPECT_EQ(cell->Data, item) << r;
        EXPECT_EQ(cell->Tag, item->FID) << r;
        // ItemType carries the row's number within its block, counted from 1. It equals r here
        // only because the block starts in row 1.
        EXPECT_EQ(cell->Items[0]->ItemType, r) << r;
        EXPECT_EQ(cell->FrameTop, r == 1) << r;
        EXPECT_EQ(cell->FrameBottom, r == 6) << r;
    }
    EXPECT_EQ(Cell(2, 7)->Data, nullptr);
    EXPECT_EQ(Cell(2, 7)->Tag, 0);
    for (int r = 1; r < View.Rows(); ++r) {
        EXPECT_EQ(Cell(1, r)->Data, nullptr) << r;
        EXPECT_NE(Cell(1, r)->Data, hidden);
    }

    // Moved to the first mat and half an hour later, the item leaves its old cells.
    item->SetCourt(Mats[0]);
    item->FStartTime = At(9, 30);
    // InitBlocks places the items anew in the existing rows. It has to clear data, tag and frames
    // of the old cells first, or the item would show twice. From 9:30 to 10:30 it now covers rows
    // 3 to 6.
    View.InitBlocks();
    EXPECT_EQ(Cell(2, 1)->Data, nullptr);
    EXPECT_EQ(Cell(2, 6)->Tag, 0);
    EXPECT_FALSE(Cell(2, 6)->FrameBottom);
    EXPECT_EQ(Cell(1, 2)->Data, nullptr);
    EXPECT_EQ(Cell(1, 3)->Data, item);
    EXPECT_EQ(Cell(1, 6)->Data, item);
}

// Five minutes are less than one quarter-hour row, yet such an item must stay visible and
// selectable, so it gets one full row. An end earlier than the start is read as lying past
// midnight.
TEST_F(EventScheduleViewTest, ShortItemsTakeOneRowAndItemsPastMidnightRunToTheEnd)
{
    TEventScheduleBlock* block = AddBlock(At(9));
    TEvent* event = AddEvent("Juniors -60 kg");
    // All four matches are decided, so even a block of a single row must reach full progress.
    event->FDrawStats->FNumMatches = 4;
    event->FDrawStats->FNumResults = 4;
    TEventScheduleItem* atStart = AddItem(block, 1, At(9), At(9, 5));
    TEventScheduleItem* later = AddItem(block, 2, At(10), At(10, 5));
    TEventScheduleItem* late = AddItem(block, 1, At(22), At(0, 30));
    for (TEventScheduleItem* item : {atStart, later, late})
        AddPart(item, event);
    Build();
    Paint();

    EXPECT_EQ(Cell(1, 1)->Data, atStart);
    EXPECT_TRUE(Cell(1, 1)->FrameTop && Cell(1, 1)->FrameBottom);
    EXPECT_EQ(Cell(1, 2)->Data, nullptr) << "five minutes at the start hour do not fill the column";
    EXPECT_EQ(Cell(2, 5)->Data, later);
    EXPECT_EQ(Cell(2, 4)->Data, nullptr);
    EXPECT_EQ(Cell(2, 6)->Data, nullptr);
    EXPECT_EQ(Cell(2, 5)->Progress, 100) << "all decided: the one row is dark";
    EXPECT_EQ(Cell(1, 1)->Progress, 100);

    const int last = View.Rows() - 1;
    // 22:00 is 13 hours after the start, so row 1 + 13 * 4 = 53. The block runs on to the grid's
    // last row and gets its bottom frame there.
    EXPECT_EQ(Cell(1, 53)->Data, late);
    EXPECT_EQ(Cell(1, last)->Data, late);
    EXPECT_TRUE(Cell(1, last)->FrameBottom);
}

// Each part puts its event's name in the next row of the block, from the top. A part of a split
// event also takes a row for its number and total.
TEST_F(EventScheduleViewTest, RowsNameThePartsEventsAndASplitEventShowsWhichPart)
{
    TEventScheduleBlock* block = AddBlock(At(9));
    TEvent* split = AddEvent("Men -73 kg");
    TEventScheduleItem* second = AddItem(block, 1, At(9), At(10));
    // The other two parts are not in the schedule: "2/3" comes from the numbers stored in the
    // part, not from counting parts.
    AddPart(second, split, 2, 3);
    // Two hours give eight rows for five names, so row 6 is the first one left blank.
    TEventScheduleItem* five = AddItem(block, 2, At(9), At(11));
    for (int i = 1; i <= 5; ++i)
        AddPart(five, AddEvent(QStringLiteral("Event %1").arg(i)));
    // 11:00 is two hours after the start, so this block begins in row 1 + 2 * 4 = 9.
    TEventScheduleItem* whole = AddItem(block, 1, At(11), At(12));
    AddPart(whole, AddEvent("Women -57 kg"));
    Build();
    Paint();

    EXPECT_EQ(Cell(1, 1)->Items[0]->Text, "Men -73 kg");
    EXPECT_EQ(Cell(1, 2)->Items[0]->Text, "2/3");
    EXPECT_EQ(Cell(1, 3)->Items[0]->Text, "");
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(Cell(2, r)->Items[0]->Text, QStringLiteral("Event %1").arg(r)) << r;
    EXPECT_EQ(Cell(2, 6)->Items[0]->Text, "");
    EXPECT_EQ(Cell(1, 9)->Items[0]->Text, "Women -57 kg");
    EXPECT_EQ(Cell(1, 10)->Items[0]->Text, "") << "a whole event has no part number";
}

// Progress is spread over the block's rows as rows * results / matches. With 3 of 10 decided, four
// rows give 1.2: the first row is full, the second has 20 percent and the rest none. Without
// matches there is nothing to divide by and all rows stay at 0.
TEST_F(EventScheduleViewTest, RowsDarkenFromTheTopAsResultsComeIn)
{
    struct ProgressCase {
        int Matches;
        int Results;
        std::array<int, 4> Rows;
    };
    const ProgressCase cases[] = {
        {10, 5, {100, 100, 0, 0}},
        {10, 3, {100, 20, 0, 0}},
        {0, 0, {0, 0, 0, 0}},
        {8, 8, {100, 100, 100, 100}},
    };
    TEventScheduleBlock* block = AddBlock(At(9));
    TEvent* event = AddEvent("Men -81 kg");
    // 10:00 is row 5 of a grid that starts at 9, hence the 5 + k below.
    AddPart(AddItem(block, 1, At(10), At(11)), event);
    Build();
    // The view is built once and only painted again for each case, so progress must be worked out
    // from the draw statistics at every painting.
    for (const ProgressCase& c : cases) {
        event->FDrawStats->FNumMatches = c.Matches;
        event->FDrawStats->FNumResults = c.Results;
        Paint();
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Cell(1, 5 + k)->Progress, c.Rows[size_t(k)]) << c.Results << "/" << c.Matches << " row " << k;
    }

    // Two events in one item count together.
    TEvent* other = AddEvent("Men -90 kg");
    other->FDrawStats->FNumMatches = 10;
    other->FDrawStats->FNumResults = 0;
    event->FDrawStats->FNumMatches = 10;
    event->FDrawStats->FNumResults = 10;
    // The cell's Data holds the schedule item itself, so the new part joins the block already
    // shown. Together 10 of 20 matches are decided: rows 5 and 6 are full and row 7 is empty.
    AddPart(static_cast<TEventScheduleItem*>(Cell(1, 5)->Data), other);
    Paint();
    EXPECT_EQ(Cell(1, 6)->Progress, 100);
    EXPECT_EQ(Cell(1, 7)->Progress, 0);
}

// The block's background is its event's own colour, whatever the status. The status shows only in
// the header band of the first row, so the two must be checked apart.
TEST_F(EventScheduleViewTest, BlocksTakeTheirEventsColourAndAStatusBandInTheirFirstRow)
{
    struct BandCase {
        TEventStatus Status;
        TColor Colour;
    };
    // Several statuses share a colour: red where draws or their players are lacking, one green for
    // the three scheduling stages, and a lighter grey without a roster than when finished.
    const BandCase bands[] = {
        {esNoRoster, RGB(192, 192, 192)}, {esNoDraws, RGB(255, 0, 0)},           {esNoPlayersInDraw, RGB(255, 0, 0)},
        {esNoSchedule, RGB(70, 230, 70)}, {esPartialSchedule, RGB(70, 230, 70)}, {esScheduled, RGB(70, 230, 70)},
        {esFinished, RGB(128, 128, 128)},
    };
    TEventScheduleBlock* block = AddBlock(At(9));
    TEvent* event = AddEvent("Women -63 kg", RGB(250, 200, 120));
    AddPart(AddItem(block, 1, At(9), At(10)), event);
    TEventScheduleItem* empty = AddItem(block, 2, At(9), At(10));
    Build();
    for (const BandCase& band : bands) {
        event->FEventStatus = band.Status;
        Paint();
        EXPECT_EQ(Cell(1, 1)->HeaderStatus, hsVisible) << band.Status;
        EXPECT_EQ(Cell(1, 1)->HeaderColor, band.Colour) << band.Status;
    }
    // Read after the last status, esFinished, which must not have changed the event's colour.
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(Cell(1, r)->Color, RGB(250, 200, 120)) << r;
    EXPECT_EQ(Cell(1, 2)->HeaderStatus, hsNotVisible);
    EXPECT_EQ(Cell(2, 1)->Data, empty);
    EXPECT_EQ(Cell(2, 1)->Color, clWindow) << "an item without parts";
    EXPECT_EQ(Cell(2, 1)->HeaderStatus, hsNotVisible);
}

TEST_F(EventScheduleViewTest, TheTimeBeforeTheFirstBlockIsGreyedAndFreeQuarterHoursAreDotted)
{
    // The grid starts at the full hour, 8:00, while the earliest block starts at 8:30. That leaves
    // rows 1 and 2 before it to be greyed, and row 3 is the first free one.
    AddBlock(At(13));
    AddBlock(At(8, 30));
    Build();
    Paint();
    const TColor face = QColorToColor(QGuiApplication::palette().color(QPalette::Button));
    // If the palette gave both roles the same colour, greyed and free rows would look alike and
    // the checks below would prove nothing.
    ASSERT_NE(face, QColorToColor(QGuiApplication::palette().color(QPalette::Base)));
    for (int c = 1; c <= 2; ++c) {
        EXPECT_EQ(Cell(c, 1)->Color, face);
        EXPECT_EQ(Cell(c, 2)->Color, face);
        EXPECT_EQ(Cell(c, 3)->Color, clWindow) << "08:30";
        EXPECT_TRUE(Cell(c, 3)->FrameBottom);
        // psUserStyle is the pen style that marks the dotted line below a free quarter-hour.
        EXPECT_EQ(Cell(c, 3)->BottomPenStyle, psUserStyle);
    }
    EXPECT_EQ(Cell(0, 1)->Color, clWindow) << "the times are not greyed";
}

// A late start still gets 12 hours, 1 + 12 * 4 = 49 rows. The labels count on past 24 instead of
// starting again: row 48 is 23:00 plus 705 minutes, 34:45. The block starts on the full hour, so
// no row lies before it.
TEST_F(EventScheduleViewTest, AFirstBlockAtElevenPmSpansTwelveHoursPastMidnightWithoutGrey)
{
    AddBlock(At(23));
    Build();
    Paint();
    EXPECT_EQ(View.StartHour(), 23);
    ASSERT_EQ(View.Rows(), 49);
    EXPECT_EQ(TimeLabel(1), "23:00");
    EXPECT_EQ(TimeLabel(5), "24:00");
    EXPECT_EQ(TimeLabel(48), "34:45");
    for (int r = 1; r < View.Rows(); ++r)
        EXPECT_EQ(Cell(1, r)->Color, clWindow) << r;

    // Without blocks the start hour stays where it was.
    Schedule->FBlocks->Clear();
    View.Init();
    EXPECT_EQ(View.StartHour(), 23);
}

TEST_F(EventScheduleViewTest, TheCurrentBlockLightsUpAndArrowsJumpFromBlockToBlock)
{
    TEventScheduleBlock* block = AddBlock(At(9));
    TEvent* heavy = AddEvent("Men +100 kg");
    // In rows, first covers 1 to 4 and second 9 to 12 of column 1, and beside covers 3 to 6 of
    // column 2. Rows 5 to 8 of column 1 are free.
    TEventScheduleItem* first = AddItem(block, 1, At(9), At(10));
    TEventScheduleItem* second = AddItem(block, 1, At(11), At(12));
    TEventScheduleItem* beside = AddItem(block, 2, At(9, 30), At(10, 30));
    AddPart(first, heavy);
    AddPart(second, AddEvent("Women -48 kg"));
    AddPart(beside, heavy);
    Build();

    Click(1, 2);
    ASSERT_EQ(View.Row(), 2);
    EXPECT_EQ(View.SelectedEventScheduleItem(), first);
    const QImage screen = Paint();
    for (int r = 1; r <= 4; ++r) {
        const TOrvaneTableRow* row = View.OrvaneTableRows()[r];
        // Reads the painted image near the cell's top left corner, because the selection has to be
        // seen on screen in every row of the block, not only in the row clicked.
        EXPECT_EQ(QColorToColor(screen.pixelColor(row->ColLeft(1) + 4, View.RowTop(r) + 6)), View.SelectionColor())
            << r;
        EXPECT_TRUE(Cell(1, r)->Items[0]->FontBold);
        EXPECT_EQ(Cell(1, r)->Items[0]->FontColor, RGB(255, 255, 255));
    }
    // Being bold marks the event and white text marks the selection: the other block of the same
    // event turns bold but keeps black text.
    EXPECT_TRUE(Cell(2, 3)->Items[0]->FontBold) << "the same event elsewhere";
    EXPECT_EQ(Cell(2, 3)->Items[0]->FontColor, RGB(0, 0, 0));
    EXPECT_FALSE(Cell(1, 9)->Items[0]->FontBold) << "another event";

    Click(1, 6);
    EXPECT_EQ(View.Row(), 2) << "a cell without an item cannot be made current";

    Key(Qt::Key_Down);
    EXPECT_EQ(View.Row(), 12) << "the last row of the next block below";
    // There is no block further down, so the current row stays instead of moving to a free cell.
    Key(Qt::Key_Down);
    EXPECT_EQ(View.Row(), 12);
    Key(Qt::Key_Up);
    EXPECT_EQ(View.Row(), 1) << "the first row of the block above";
    // Row 3 is taken in both columns. From row 1 the cell to the right, 9:00 on mat 2, would have
    // no item.
    View.SetRow(3);
    Key(Qt::Key_Right);
    EXPECT_EQ(View.Col(), 2);
    EXPECT_EQ(View.SelectedEventScheduleItem(), beside);
    Key(Qt::Key_Left);
    EXPECT_EQ(View.Col(), 1);
    // Column 0 holds the times and has no items, so the selection stops at the first mat.
    Key(Qt::Key_Left);
    EXPECT_EQ(View.Col(), 1);
}

// The look-ups take viewport coordinates and answer with null or 0 where there is nothing. The
// item lies in rows 3 and 4 of column 2, the bare one in rows 13 to 16 of column 1.
TEST_F(EventScheduleViewTest, TheHostFindsItemsCourtsAndTimesUnderTheMouseAndShowsDraws)
{
    TEventScheduleBlock* block = AddBlock(At(9));
    TEvent* event = AddEvent("Men -66 kg");
    TEventScheduleItem* item = AddItem(block, 2, At(9, 30), At(10));
    AddPart(item, event);
    TEventScheduleItem* bare = AddItem(block, 1, At(12), At(13));
    Build();

    const QPoint inItem = Centre(2, 3);
    EXPECT_EQ(View.EventScheduleItemAt(inItem.x(), inItem.y()), item);
    EXPECT_EQ(View.CourtAt(inItem.x(), inItem.y()), Mats[1]);
    // Minutes since midnight at the start of the row, not at the exact point: the middle of row 3
    // still gives 9:30, which is 570.
    EXPECT_EQ(View.MinutesAt(inItem.x(), inItem.y()), 9 * 60 + 30);
    const QPoint time = Centre(0, 3);
    EXPECT_EQ(View.CourtAt(time.x(), time.y()), nullptr);
    EXPECT_EQ(View.EventScheduleItemAt(time.x(), time.y()), nullptr);
    const QPoint title = Centre(1, 0);
    // The title row has a mat but no time, the time column a time but no mat, so a host has to
    // check both answers.
    EXPECT_EQ(View.MinutesAt(title.x(), title.y()), 0);
    EXPECT_EQ(View.CourtAt(title.x(), title.y()), Mats[0]);
    EXPECT_EQ(View.CourtAt(5000, 5000), nullptr);
    EXPECT_EQ(View.MinutesAt(5000, 5000), 0);

    std::vector<TEvent*> shown;
    View.OnShowDraw = [&shown](TEvent* e) { shown.push_back(e); };
    int doubleClicks = 0;
    View.OnDblClick = [&doubleClicks](QWidget*) { ++doubleClicks; };
    std::vector<QPoint> moves;
    std::vector<QPoint> releases;
    View.OnMouseMove = [&moves](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        moves.push_back({x, y});
    };
    View.OnMouseUp = [&releases](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        releases.push_back({x, y});
    };

    // Selecting an item makes its first row current, here row 3 for 9:30, and reports whether the
    // item was found in the grid.
    EXPECT_TRUE(View.SelectItem(item));
    EXPECT_EQ(View.Col(), 2);
    EXPECT_EQ(View.Row(), 3);
    Key(Qt::Key_F6);
    EXPECT_EQ(shown, std::vector<TEvent*>({event}));
    EXPECT_TRUE(View.SelectItem(bare));
    View.ShowDraw();
    EXPECT_EQ(shown.size(), 1u) << "an item without parts has no draw";
    // This item belongs to no block and no mat, so no cell holds it and the selection must fail.
    TEventScheduleItem* elsewhere = T->EventScheduleItems->Add();
    EXPECT_FALSE(View.SelectItem(elsewhere));

    Mouse(QEvent::MouseMove, 2, 3);
    Mouse(QEvent::MouseButtonRelease, 2, 3);
    Mouse(QEvent::MouseButtonDblClick, 2, 3);
    ASSERT_EQ(moves.size(), 1u);
    // The handlers get the same viewport coordinates as the look-ups, so a host can pass them
    // straight on to EventScheduleItemAt or CourtAt.
    EXPECT_EQ(moves[0], inItem);
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0], inItem);
    EXPECT_EQ(doubleClicks, 1);
}

// With no mats the grid still keeps one empty column beside the times. Times can be looked up
// there, row 4 giving 9:45, but the column has no mat behind it and must answer null.
TEST_F(EventScheduleViewTest, WithoutCourtsTheGridHasTwoColumnsAndNoCourtUnderTheMouse)
{
    Schedule->FNumCourts = 0;
    AddBlock(At(9));
    Build();
    EXPECT_EQ(View.OrvaneTableRows()[1]->Cols(), 2);
    const QPoint p = Centre(1, 4);
    EXPECT_EQ(View.CourtAt(p.x(), p.y()), nullptr);
    EXPECT_EQ(View.MinutesAt(p.x(), p.y()), 9 * 60 + 45);
}

TEST_F(EventScheduleViewTest, ThePrintHeadingSaysOrderOfPlayAndTheDay)
{
    T->TournamentInformation = T->TournamentInformations->Add();
    T->TournamentInformation->FTournamentName = "Judo Cup";
    T->FWebsite = "judo.example";
    // ProductTitle is global. The destructor puts the old value back even when a failed ASSERT
    // leaves the test early, so other tests do not see the changed title.
    struct TitleScope {
        QString Saved = ProductTitle;
        ~TitleScope() { ProductTitle = Saved; }
    } title;
    ProductTitle = "Mat Planner";
    AddBlock(At(9));
    Build();

    // Records the texts drawn, with their fonts and in drawing order, so the heading can be
    // checked without comparing pixels.
    RecordingPaintDevice device(700, 120);
    QPainter painter(&device);
    View.PaintHeaderToCanvas(painter, 0, 0, 690, 100);
    painter.end();
    QStringList texts;
    for (const RecordedText& t : device.Texts())
        texts << t.Text;
    // An ASSERT and not an EXPECT, because the lines below index into the list. On failure the
    // texts found are printed.
    ASSERT_EQ(texts.size(), 5) << texts.join('|').toStdString();
    EXPECT_EQ(texts[0], " Judo Cup");
    EXPECT_EQ(device.Texts().front().Font.pointSize(), 16);
    EXPECT_EQ(texts[1], " Order of play " + Day->AsString());
    EXPECT_EQ(texts[3], "judo.example ");
    EXPECT_EQ(texts[4], "Mat Planner");

    // A view that was never given a schedule must still accept the call and draw no text.
    TOrvaneEventSchedule bare;
    RecordingPaintDevice none(700, 120);
    QPainter nonePainter(&none);
    bare.PaintHeaderToCanvas(nonePainter, 0, 0, 690, 100);
    nonePainter.end();
    EXPECT_TRUE(none.Texts().empty()) << "nothing without a schedule";
}

} // namespace
