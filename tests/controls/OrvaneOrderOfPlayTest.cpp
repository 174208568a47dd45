// The order-of-play view's grid: rows, columns, frames, cell codes and line items by the day's rounds and
// courts, the binding of blocks to the model's cells, courts whose ID the cell code cannot hold, the courts of a
// location, the conflict levels and their colours, and the fill of each line from the model when painted.
#include "tests/controls/OrderOfPlayViewFixture.h"

#include "platform/system/Edition.h"
#include "tests/support/ScriptedPrompter.h"

namespace {

// Compares courts by name and in order, so a failed check prints names and not addresses.
QStringList CourtNames(const TCourtList& courts)
{
    QStringList names;
    for (const TCourt* court : courts)
        names << court->FName;
    return names;
}

TEST_F(OrderOfPlayViewTest, ThreeRoundsOnFourCourtsGiveTwentyFiveRowsOfFiveCellsWithTheCellCodes)
{
    Build();

    // One heading row plus 3 rounds of 8 lines gives 25.
    ASSERT_EQ(View.Rows(), 25);
    EXPECT_EQ(CourtNames(View.VisibleCourts()), QStringList({"Court 1", "Court 2", "Court 3", "Court 4"}));
    // The courts in the order the columns must show them. Column 0 holds the round numbers, so
    // column c belongs to entry c - 1.
    const TCourt* columns[] = {Court1, Court2, Court3, Court4};
    for (int r = 0; r < View.Rows(); ++r) {
        const TOrvaneTableRow* row = View.OrvaneTableRows()[r];
        ASSERT_EQ(row->Cols(), 5) << "row " << r;
        EXPECT_EQ(row->Height, r == 0 ? 32 : 19) << "row " << r;
        for (int c = 0; c < 5; ++c) {
            const TOrvaneTableCell* cell = View.GetCell(c, r);
            EXPECT_EQ(cell->Width(), c == 0 ? 100 : 200);
            EXPECT_TRUE(cell->FrameRight);
            // Each cell draws its right edge, so a left edge is needed in the first column only.
            // The bottom edge closes the heading row and the last line of each block, rows 8, 16
            // and 24.
            EXPECT_EQ(cell->FrameLeft, c == 0) << c << "," << r;
            EXPECT_EQ(cell->FrameTop, r == 0) << c << "," << r;
            EXPECT_EQ(cell->FrameBottom, r == 0 || r % 8 == 0) << c << "," << r;
            // The division drops the remainder, so the 8 rows of a block share one code. Row 8
            // gives 7 / 8 + 1 = 1 and row 9 gives 8 / 8 + 1 = 2. The heading row and the round
            // column get 0, which stands for no cell.
            const int code = c >= 1 && r >= 1 ? ((r - 1) / 8 + 1) * 1000 + columns[c - 1]->FID : 0;
            EXPECT_EQ(cell->Tag, code) << c << "," << r;
        }
    }
    // Row 10 lies in the second round: (10 - 1) div 8 = 1.
    EXPECT_EQ(View.GetCell(2, 10)->Tag, 2000 + Court2->FID);

    const TOrvaneTableCell* corner = View.GetCell(0, 0);
    // The corner has its item from the start, though empty: painting writes the lock's text into
    // it.
    ASSERT_EQ(corner->Items.Count(), 1);
    EXPECT_TRUE(corner->Items[0]->FontBold);
    EXPECT_EQ(corner->Items[0]->FontSize, 8);
    EXPECT_EQ(corner->Items[0]->Text, "");
    for (int c = 1; c <= 4; ++c) {
        const TOrvaneTableCell* header = View.GetCell(c, 0);
        ASSERT_EQ(header->Items.Count(), 1);
        EXPECT_EQ(header->Items[0]->Text, columns[c - 1]->FName);
        EXPECT_TRUE(header->Items[0]->FontBold);
        EXPECT_EQ(header->Items[0]->FontSize, 16);
        EXPECT_EQ(header->Items[0]->HorizontalAlignment, haCenter);
        EXPECT_EQ(header->Items[0]->VerticalAlignment, vaCenter);
        EXPECT_FALSE(header->Items[0]->MultiLine);
    }
    // The round's number stands on the second line of its block; the other time-column cells are empty.
    for (int r = 1; r < View.Rows(); ++r) {
        const TOrvaneTableCell* cell = View.GetCell(0, r);
        // Rows 2, 10 and 18 leave a remainder of 2, and they carry the numbers 1, 2 and 3.
        if (r % 8 == 2) {
            ASSERT_EQ(cell->Items.Count(), 1) << r;
            EXPECT_EQ(cell->Items[0]->Text, QString::number((r - 1) / 8 + 1));
            EXPECT_EQ(cell->Items[0]->HorizontalAlignment, haCenter);
            EXPECT_EQ(cell->Items[0]->VerticalAlignment, vaCenter);
        } else {
            EXPECT_EQ(cell->Items.Count(), 0) << r;
        }
    }
}

TEST_F(OrderOfPlayViewTest, EveryLineOfABlockGetsItsKindSizeWeightAndShrinking)
{
    // What one line of a block must look like. Line counts from 1 within the block, and Kind is
    // the item type that later decides which text the model is asked for.
    struct LineCase {
        int Line;
        int Kind;
        int Size;
        bool Bold;
        bool Italic;
        bool Shrink;
    };
    // The score and umpire line is the one that does not shrink, and the event line the only one
    // in italics.
    const LineCase cases[] = {
        {1, oclHeading, 10, true, false, true},     {2, oclEvent, 8, true, true, true},
        {3, oclSideAUpper, 10, false, false, true}, {4, oclSideALower, 10, false, false, true},
        {5, oclVersus, 8, false, false, true},      {6, oclSideBUpper, 10, false, false, true},
        {7, oclSideBLower, 10, false, false, true}, {8, oclScoreUmpire, 10, true, false, false},
    };
    // Read without painting, because Paint sets bold and italic again from what the model returns.
    // These are the values the grid is built with.
    Build();
    for (int round = 1; round <= 3; ++round)
        for (int c = 1; c <= 4; ++c)
            for (const LineCase& line : cases) {
                const TOrvaneTableCell* cell = View.GetCell(c, LineRow(round, line.Line));
                ASSERT_EQ(cell->Items.Count(), 1);
                const TOrvaneTableCellItem* item = cell->Items[0];
                EXPECT_EQ(item->ItemType, line.Kind) << "line " << line.Line;
                EXPECT_EQ(item->FontSize, line.Size) << "line " << line.Line;
                EXPECT_EQ(item->FontBold, line.Bold) << "line " << line.Line;
                EXPECT_EQ(item->FontItalic, line.Italic) << "line " << line.Line;
                EXPECT_EQ(item->ShrinkToFit, line.Shrink) << "line " << line.Line;
                EXPECT_FALSE(item->MultiLine);
                EXPECT_EQ(item->HorizontalAlignment, haCenter);
                EXPECT_EQ(item->VerticalAlignment, vaCenter);
            }
}

TEST_F(OrderOfPlayViewTest, BlocksAreBoundToTheDaysCellsAndMissingCellsAreMadeWithoutSaving)
{
    // Placed before Build, so the grid has to find this cell by its code and must not make a
    // second one for the same block.
    TOrderOfPlayItem* placed = Place(2, Court2, Semi1);
    Build();

    EXPECT_EQ(ItemAt(2, 2), placed);
    for (int line = 1; line <= 8; ++line)
        EXPECT_EQ(View.GetCell(2, LineRow(2, line))->Data, placed) << "all lines of a block share one cell";
    // Three rounds on four courts make 12 cells: the one placed above and 11 made by Build.
    EXPECT_EQ(Oop->FOrderOfPlayItems->Count(), 12);
    for (int round = 1; round <= 3; ++round)
        for (int c = 1; c <= 4; ++c) {
            const TOrderOfPlayItem* item = ItemAt(round, c);
            ASSERT_NE(item, nullptr);
            // The code in the grid and the one in the model must agree, since the code is what
            // ties a block to its cell.
            EXPECT_EQ(item->FPlanning, View.GetCell(c, LineRow(round, 1))->Tag);
            EXPECT_EQ(item->FOrderOfPlay, Oop);
        }
    EXPECT_TRUE(SavedItems.empty()) << "cells made for empty blocks wait until something is placed";
    // The round column and the heading row stand for no cell of the model, which is why the cursor
    // cannot be put there by a click.
    EXPECT_EQ(View.GetCell(0, 3)->Data, nullptr);
    EXPECT_EQ(View.GetCell(1, 0)->Data, nullptr);

    // The 11 cells made by the first Build are unsaved but already belong to the day, so the
    // second Build must find them again.
    Build();
    EXPECT_EQ(Oop->FOrderOfPlayItems->Count(), 12) << "a rebuild makes no second cell";
    EXPECT_EQ(ItemAt(2, 2), placed);
}

TEST_F(OrderOfPlayViewTest, WithoutAVisibleCourtTheGridHasTwoColumnsAndNoTags)
{
    // A day without courts still gets its round column and one blank column beside it, so the grid
    // never shrinks to the round numbers alone.
    Oop->FCourts->Clear();
    Build();

    EXPECT_EQ(View.Rows(), 25);
    for (int r = 0; r < View.Rows(); ++r) {
        ASSERT_EQ(View.OrvaneTableRows()[r]->Cols(), 2);
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(View.GetCell(c, r)->Tag, 0);
            EXPECT_EQ(View.GetCell(c, r)->Data, nullptr);
        }
    }
    // With no court there is no code to give, so Build must not add any cell to the day.
    EXPECT_TRUE(Oop->FOrderOfPlayItems->IsEmpty());
}

TEST_F(OrderOfPlayViewTest, SetLocationShowsItsCourtsOrEveryCourtInOrderAndPutsTheCursorInTheCorner)
{
    // Listed out of order: the view shows them by location, sort order and name.
    Oop->FCourts->Clear();
    for (TCourt* court : {Court4, Court3, Court1, Court2})
        Oop->FCourts->Add(court);
    Build(North);
    EXPECT_EQ(CourtNames(View.VisibleCourts()), QStringList({"Court 4"}));
    EXPECT_EQ(View.OrvaneTableRows()[1]->Cols(), 2);
    // Column 1 is the first visible court, whichever court that is, so the code follows Court 4's
    // ID and not the column number.
    EXPECT_EQ(View.GetCell(1, 1)->Tag, 1000 + Court4->FID);

    View.SetColRow(1, 9);
    // Makes sure the cursor has left the corner. If it had not, the zeros expected below would
    // prove nothing.
    ASSERT_EQ(View.Row(), 9);
    // Null stands for every location. The columns now mean other courts, so the old cursor
    // position would point at a different cell, and it is given up.
    View.SetLocation(nullptr);

    EXPECT_EQ(View.Location(), nullptr);
    EXPECT_EQ(CourtNames(View.VisibleCourts()), QStringList({"Court 1", "Court 2", "Court 3", "Court 4"}));
    EXPECT_EQ(View.Col(), 0);
    EXPECT_EQ(View.Row(), 0);
    EXPECT_EQ(View.SelectedOOPItem(), nullptr);
}

TEST_F(OrderOfPlayViewTest, ACourtWhoseIDTheCellCodeCannotHoldIsRefusedWithAMessageAndWritesNoCell)
{
    // Has to exist before Build, which is when the message is given.
    ScopedPrompter prompter;
    // The code leaves three digits for the court, so 999 is the highest ID that fits. With 1000,
    // round 1 would give 1000 + 1000 = 2000, which reads as round 2 on a court with ID 0.
    Court3->FID = 1000;
    Build();

    ASSERT_EQ(prompter->Messages.size(), 1);
    EXPECT_TRUE(prompter->Messages[0].contains("Court \"Court 3\" has ID 1000")) << prompter->Messages[0].toStdString();
    EXPECT_TRUE(prompter->Messages[0].endsWith("No match can be planned on this court."));
    EXPECT_EQ(prompter->Types[0], TMsgDlgType::mtWarning);
    EXPECT_EQ(View.RefusedCourts(), QStringList({"Court 3"}));
    EXPECT_EQ(View.GetCell(3, 0)->Items[0]->Text, "Court 3") << "the court still has its column";
    for (int r = 1; r < View.Rows(); ++r) {
        // The column is drawn but tied to nothing, so nothing can be planned there, whatever the
        // row.
        EXPECT_EQ(View.GetCell(3, r)->Tag, 0) << r;
        EXPECT_EQ(View.GetCell(3, r)->Data, nullptr) << r;
    }
    // The other courts are bound in every round, also those after the refused court.
    for (int round = 1; round <= 3; ++round)
        for (int c : {1, 2, 4})
            EXPECT_NE(ItemAt(round, c), nullptr) << round << "," << c;
    // No cell names a court or round other than its own: 2000 + 1000 would read as round 3 on no court.
    EXPECT_EQ(Oop->FOrderOfPlayItems->Count(), 9);
    for (const TOrderOfPlayItem* item : *Oop->FOrderOfPlayItems) {
        // Court() finds the court by the cell's code. A null here would mean that a code was
        // written that belongs to none of the day's courts.
        EXPECT_NE(item->Court(), nullptr) << item->FPlanning;
        EXPECT_NE(item->Court(), Court3) << item->FPlanning;
    }

    // The cursor starts on a valid column next to the refused one, so a click that is turned down
    // can be told from one that moves it.
    View.SetColRow(2, 1);
    ClickCell(3, 4);
    EXPECT_EQ(View.Col(), 2) << "a cell of the refused court cannot be made current";
}

// --- conflicts

class OrderOfPlayConflictTest : public OrderOfPlayViewTest {
  protected:
    void SetUp() override
    {
        OrderOfPlayViewTest::SetUp();
        // Four rounds are the fewest that allow a distance of 3 between two matches, the farthest
        // that still counts as a clash below. Set before Build, which lays out the rounds.
        Oop->FNumRounds = 4;
        Build();
    }
};

TEST_F(OrderOfPlayConflictTest, AdjacentRoundsGiveThreeAndAThirdMatchInTheSameRoundRaisesThatRoundToFour)
{
    TOrderOfPlayItem* semi = ItemAt(1, 1);
    TOrderOfPlayItem* final = ItemAt(2, 1);
    semi->SetMatch(Semi1);
    final->SetMatch(Final);
    // Nothing is updated by SetMatch in these tests: the levels are read only after CheckConflicts
    // has run over the day.
    View.CheckConflicts();
    EXPECT_EQ(semi->FHighlight, 3);
    EXPECT_EQ(final->FHighlight, 3);

    // Checked after its clash of level 4 with the semi-final, the final's clash of level 3 leaves it at 4.
    TOrderOfPlayItem* plate = ItemAt(1, 2);
    // The plate match shares P1 with the semi-final and lies in the same round, so both rise to 4.
    // The final is one round away from either of them and stays at 3.
    plate->SetMatch(MatchOf(P1, "Plate"));
    View.CheckConflicts();
    EXPECT_EQ(semi->FHighlight, 4);
    EXPECT_EQ(plate->FHighlight, 4);
    EXPECT_EQ(final->FHighlight, 3);
    EXPECT_EQ(ItemAt(1, 3)->FHighlight, 0);
}

TEST_F(OrderOfPlayConflictTest, TheLevelFollowsTheDistanceOfTheRoundsAndDropsWhenTheClashIsGone)
{
    // Indexed by the distance in rounds: the level is 4 minus the distance, so the same round
    // gives 4 and three rounds apart gives 1.
    const int levels[] = {4, 3, 2, 1};
    TOrderOfPlayItem* semi = ItemAt(1, 1);
    semi->SetMatch(Semi1);
    TMatch* other = MatchOf(P1, "Plate");
    for (int distance = 0; distance <= 3; ++distance) {
        TOrderOfPlayItem* item = ItemAt(1 + distance, 2);
        item->SetMatch(other);
        View.CheckConflicts();
        EXPECT_EQ(semi->FHighlight, levels[distance]) << "distance " << distance;
        EXPECT_EQ(item->FHighlight, levels[distance]) << "distance " << distance;
        // The cell is emptied before the next turn, so there is one clash at a time and the nearer
        // one cannot hide the farther.
        item->SetMatch(nullptr);
    }
    View.CheckConflicts();
    // Levels are worked out afresh on each check, so an old clash leaves nothing behind.
    EXPECT_EQ(semi->FHighlight, 0);

    // Same round as the semi-final, which would be level 4 if the two matches shared a player.
    ItemAt(1, 2)->SetMatch(Semi2);
    View.CheckConflicts();
    EXPECT_EQ(semi->FHighlight, 0) << "no player in common";
}

TEST_F(OrderOfPlayConflictTest, CellsTakeTheColourOfTheirLevelAndTheStrongerOneWhenTheyClashWithTheCurrentCell)
{
    // The two colours of a level: Alone for a cell that clashes with some other cell, WithCurrent
    // for one that clashes with the cell under the cursor.
    struct ColourCase {
        int Level;
        TColor Alone;
        TColor WithCurrent;
    };
    const ColourCase colours[] = {
        {4, RGB(0xFB, 0x82, 0x81), RGB(0xF5, 0x1C, 0x1C)},
        {3, RGB(0xFF, 0x8C, 0x3C), RGB(0xFF, 0x64, 0x1E)},
        {2, RGB(0xFF, 0xF4, 0x9E), RGB(0xFF, 0xDD, 0x01)},
        {1, RGB(0xAF, 0xE9, 0xB0), RGB(0x5F, 0xC7, 0x61)},
    };
    for (const ColourCase& c : colours) {
        EXPECT_EQ(TOrvaneOrderOfPlay::ConflictColor(c.Level, false), c.Alone) << c.Level;
        EXPECT_EQ(TOrvaneOrderOfPlay::ConflictColor(c.Level, true), c.WithCurrent) << c.Level;
    }
    // Without a conflict the cell keeps the window colour, even when the second argument is true.
    EXPECT_EQ(TOrvaneOrderOfPlay::ConflictColor(0, true), clWindow);

    TOrderOfPlayItem* semi = ItemAt(1, 1);
    semi->SetMatch(Semi1);
    ItemAt(2, 1)->SetMatch(Final);
    // Both semi-finals in round 1 lead to the final in round 2, so each clashes with it at a
    // distance of 1, which is level 3. They do not clash with each other.
    ItemAt(1, 3)->SetMatch(Semi2);
    View.CheckConflicts();
    // The cursor stands in the corner: no cell is current.
    QImage screen = Paint();
    EXPECT_EQ(View.GetCell(1, LineRow(1, 4))->Color, RGB(0xFF, 0x8C, 0x3C));
    EXPECT_EQ(View.GetCell(3, LineRow(1, 4))->Color, RGB(0xFF, 0x8C, 0x3C)) << "Semi2 may meet the final";
    EXPECT_EQ(View.GetCell(2, LineRow(1, 4))->Color, clWindow);
    const TOrvaneTableRow* row = View.OrvaneTableRows()[LineRow(1, 5)];
    // A point near the cell's corner, so the background is read and not the centred text. It shows
    // that the colour kept in the cell also reaches the screen.
    const QPoint inside(row->ColLeft(1) + 4, View.RowTop(LineRow(1, 5)) + 3);
    EXPECT_EQ(QColorToColor(screen.pixelColor(inside)), RGB(0xFF, 0x8C, 0x3C)) << "the painted cell";

    // With the first semi-final current, the final clashes with it and the other semi-final does not.
    View.SetColRow(1, LineRow(1, 1));
    // Moving the cursor changes which cells clash with the current one, but the colours follow
    // only when the view is painted again.
    screen = Paint();
    EXPECT_EQ(View.GetCell(1, LineRow(2, 4))->Color, RGB(0xFF, 0x64, 0x1E));
    // This cell still has level 3 through the final. It takes the weaker colour because the match
    // it clashes with is not the current one.
    EXPECT_EQ(View.GetCell(3, LineRow(1, 4))->Color, RGB(0xFF, 0x8C, 0x3C));
}

// --- the lines as painted

TEST_F(OrderOfPlayViewTest, LinesShowTheModelsTextsInTheViewStyle)
{
    Build();
    TOrderOfPlayItem* item = ItemAt(1, 1);
    item->SetMatch(Semi1);
    item->FOrderOfPlayType = oltNotBefore;
    // The heading joins the type and the time, so both have to be set to read Not Before 10:00.
    item->FTime = EncodeTime(10, 0, 0, 0);
    Paint();

    EXPECT_EQ(View.GetCell(1, LineRow(1, 1))->Items[0]->Text, "Not Before 10:00");
    EXPECT_EQ(View.GetCell(1, LineRow(1, 5))->Items[0]->Text, "vs.");
    // The expected text, bold and italic come from the model itself, which shows that painting
    // copies them and adds nothing of its own. GetString returns the two styles through its
    // reference arguments.
    for (int line = 1; line <= 8; ++line) {
        const TOrvaneTableCellItem* shown = View.GetCell(1, LineRow(1, line))->Items[0];
        bool bold = false;
        bool italic = false;
        EXPECT_EQ(shown->Text, item->GetString(shown->ItemType, bold, italic, vsNormal)) << line;
        EXPECT_EQ(shown->FontBold, bold) << line;
        EXPECT_EQ(shown->FontItalic, italic) << line;
        EXPECT_EQ(shown->FontColor, RGB(0, 0, 0)) << line;
        // An index of -1 means the line shows no picture.
        EXPECT_EQ(shown->ImageIndex, -1) << line;
    }
    EXPECT_TRUE(View.GetCell(1, LineRow(1, 4))->Items[0]->Text.contains("Ames"));
    EXPECT_EQ(View.GetCell(2, LineRow(1, 5))->Items[0]->Text, "") << "an empty cell shows nothing";

    // The style takes effect at the next painting, as the texts are fetched from the model then.
    View.SetViewStyle(vsSchedule);
    Paint();
    bool bold = false;
    bool italic = false;
    const QString schedule = item->GetString(oclSideALower, bold, italic, vsSchedule);
    // Makes sure the two styles differ on this line. Otherwise the check after it would pass even
    // if the view ignored the style.
    EXPECT_NE(schedule, item->GetString(oclSideALower, bold, italic, vsNormal));
    EXPECT_EQ(View.GetCell(1, LineRow(1, 4))->Items[0]->Text, schedule);
}

TEST_F(OrderOfPlayViewTest, LiveScoringVideoAndANoteShowTheirPicturesAndIndicator)
{
    Build();
    ItemAt(1, 1)->SetMatch(Semi1);
    // The second match has no marks set and serves as the comparison.
    ItemAt(1, 2)->SetMatch(Semi2);
    Semi1->FLivescore = 1;
    Semi1->FVideoStreaming = 1;
    Semi1->FNote = "Bring balls";
    Paint();

    const TOrvaneTableCell* heading = View.GetCell(1, LineRow(1, 1));
    // The heading line carries the live scoring picture and the note's indicator, and the event
    // line below it the video picture. The marks therefore never compete for one place.
    EXPECT_EQ(heading->Items[0]->ImageIndex, 258);
    EXPECT_EQ(heading->Items[0]->HorizontalImageAlignment, haLeft);
    EXPECT_TRUE(heading->Indicator);
    const TOrvaneTableCell* event = View.GetCell(1, LineRow(1, 2));
    EXPECT_EQ(event->Items[0]->ImageIndex, 257);
    EXPECT_EQ(event->Items[0]->HorizontalImageAlignment, haLeft);
    EXPECT_FALSE(event->Indicator);
    EXPECT_EQ(View.GetCell(2, LineRow(1, 1))->Items[0]->ImageIndex, -1);
    EXPECT_EQ(View.GetCell(2, LineRow(1, 2))->Items[0]->ImageIndex, -1);
    EXPECT_FALSE(View.GetCell(2, LineRow(1, 1))->Indicator);

    // The marks are read from the match at each painting, so clearing the fields is enough to make
    // them go.
    Semi1->FLivescore = 0;
    Semi1->FNote.clear();
    Paint();
    EXPECT_EQ(View.GetCell(1, LineRow(1, 1))->Items[0]->ImageIndex, -1);
    EXPECT_FALSE(View.GetCell(1, LineRow(1, 1))->Indicator);
}

TEST_F(OrderOfPlayViewTest, APlayerWithMatchesAtTwoLocationsThatDayIsMarkedInTheScheduleStyle)
{
    Build();
    ItemAt(1, 1)->SetMatch(Semi1);
    // The court and time are set on the match by hand, because the search for locations goes by
    // these and not by the cells of the grid.
    Semi1->SetCourt(Court1);
    // A play time is the date plus a fraction of a day, here 10/24.
    Semi1->FPlayTime = Day1->FDate + EncodeTime(10, 0, 0, 0);
    // This match is put in no cell, yet it counts: P1 plays it on Court 4, at the other location,
    // on the same day.
    TMatch* away = MatchOf(P1, "Plate");
    away->SetCourt(Court4);
    away->FPlayTime = Day1->FDate + EncodeTime(15, 0, 0, 0);

    Paint();
    EXPECT_EQ(View.GetCell(1, LineRow(1, 4))->Items[0]->ImageIndex, -1) << "only the schedule style marks it";

    Key(Qt::Key_F7);
    ASSERT_EQ(View.ViewStyle(), vsSchedule);
    Paint();
    const TOrvaneTableCellItem* line1 = View.GetCell(1, LineRow(1, 4))->Items[0];
    EXPECT_EQ(line1->ImageIndex, 278);
    EXPECT_EQ(line1->HorizontalImageAlignment, haRight);
    EXPECT_EQ(View.GetCell(1, LineRow(1, 6))->Items[0]->ImageIndex, -1) << "Baker plays at one location";
    EXPECT_TRUE(View.PlaysAtSeveralLocations(P1));
    EXPECT_FALSE(View.PlaysAtSeveralLocations(P2));
    EXPECT_FALSE(View.PlaysAtSeveralLocations(nullptr));

    // Only the date moves, by the change to the second day, while the court stays at the other
    // location. So the day alone decides here.
    away->FPlayTime = Day2->FDate + EncodeTime(15, 0, 0, 0);
    EXPECT_FALSE(View.PlaysAtSeveralLocations(P1)) << "a match of another day does not count";

    Key(Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_EQ(View.ViewStyle(), vsNormal) << "F7 twice returns to the normal style";
}

TEST_F(OrderOfPlayViewTest, AClickOnAPlayerLineTurnsEveryLineOfThatPlayerRedAndBold)
{
    Build();
    ItemAt(1, 1)->SetMatch(Semi1);
    ItemAt(2, 1)->SetMatch(Final);
    ClickCell(1, LineRow(1, 4)); // Ames, on the first name line of the semi-final
    EXPECT_EQ(View.HighLightPlayer1, P1);
    EXPECT_EQ(View.HighLightPlayer2, nullptr);
    Paint();

    // Reads what the last Paint left in the cells, so a Paint has to come between a click and this
    // check. Both the colour and the weight must be set.
    const auto red = [this](int round, int line) {
        const TOrvaneTableCellItem* item = View.GetCell(1, LineRow(round, line))->Items[0];
        return item->FontColor == RGB(255, 0, 0) && item->FontBold;
    };
    EXPECT_TRUE(red(1, 4));
    EXPECT_FALSE(red(1, 6)) << "Baker";
    // With one player lit, HighLightPlayer2 is null, and so is the player of an empty line.
    // Comparing the two without a test for null would light up every empty line.
    EXPECT_FALSE(red(1, 3)) << "an empty name line is nobody's, even with no second player lit";
    // The final shows who may come: Ames on the upper line of side A, Baker below.
    EXPECT_TRUE(red(2, 3));
    EXPECT_FALSE(red(2, 4));

    // The heading line belongs to no player, so the click clears the light where a click on a name
    // would move it.
    ClickCell(1, LineRow(1, 1));
    EXPECT_EQ(View.HighLightPlayer1, nullptr) << "a click on another line puts the light out";
    Paint();
    EXPECT_FALSE(red(1, 4));
}

TEST_F(OrderOfPlayViewTest, TheSameUmpireOnConsecutiveMatchesTurnsTheScoreLineRedInTheFederationEditions)
{
    Build();
    // Only the final is put in a cell. The semi-final is compared although this test gives it no
    // place in the grid.
    ItemAt(2, 1)->SetMatch(Final);
    TOfficial* umpire = T->Officials->Add();
    Final->SetOfficial1(umpire);
    Semi1->SetOfficial1(umpire);
    // Painting comes first because the colour is decided then. The line read is the eighth of
    // round 2, which holds the score and the umpire.
    const auto red = [this] {
        Paint();
        return View.GetCell(1, LineRow(2, 8))->Items[0]->FontColor == RGB(255, 0, 0);
    };
    for (int edition : {1, 2, 5, 6, 7}) {
        // The scope ends with each turn of the loop, so no edition carries over into the next.
        ScopedEdition scoped(edition);
        EXPECT_TRUE(red()) << edition;
        EXPECT_TRUE(View.GetCell(1, LineRow(2, 8))->Items[0]->FontBold) << edition;
    }
    for (int edition : {0, 8}) {
        ScopedEdition scoped(edition);
        EXPECT_FALSE(red()) << edition;
    }
    // Edition 6 turned the line red in the loop above, so the new umpire is the only thing that
    // can explain the change.
    ScopedEdition seniors(6);
    Semi1->SetOfficial1(T->Officials->Add());
    EXPECT_FALSE(red()) << "another umpire on the semi-final";
}

} // namespace
