// The planning grid: which colour and swap count each cell shows from the engine's rows.
#include "scheduling/ui/PlanGrid.h"
#include "platform/ui/Graphics.h"
#include "tests/scheduling/ui/PlanDialogFixture.h"

namespace {

// Holds a grid whose engine plans one match. The tests set bits in the engine's rows by hand, or
// change the tournament and rebuild the rows, and then read the cell's fields without painting.
class PlanGridTest : public PlanWindowTest {
  protected:
    void SetUp() override
    {
        PlanWindowTest::SetUp();
        // At counts days from 1, the engine from 0. Ten o'clock is the third half-hour slot from
        // 09:00, so this match sits at slot 2 on engine day 0.
        Planned = MatchInNewEvent(QStringLiteral("Singles"), Ames, At(1, 10));
        Grid.resize(400, 200);
        Grid.SetTournament(T.get());
        Grid.PlanEngine.SetMatch(Planned);
        // Pairs with RestorePlanning in TearDown, which runs while the tournament is still there.
        Grid.PlanEngine.BackupPlanning();
        Grid.PlanEngine.FInitPlanning = false;
        Grid.PlanEngine.InitAvailability();
    }
    void TearDown() override
    {
        Grid.PlanEngine.RestorePlanning();
        PlanWindowTest::TearDown();
    }
    // The cell of engine slot x on engine day y, as a paint fills it.
    TOrvaneGridCell* Cell(int x, int y)
    {
        // Row 0 and column 0 of the grid are headings, so engine slot 0 on day 0 is grid cell (1,
        // 1). The cell is refilled at each call; call this again after changing the engine.
        TOrvaneGridCell* cell = Grid.GetCell(x + 1, y + 1);
        Grid.UpdateCellInformation(cell);
        return cell;
    }
    // The day picks the row and the slot is the bit within it.
    void Set(TPlanRows& rows, int x, int y) { SetAvailabilityBit(rows[size_t(y)], x); }
    void AddCandidate(int x, int y, TSwapMatchType type)
    {
        auto swap = std::make_unique<TSwapMatch>();
        swap->FMatch = Planned;
        swap->FSwapType = type;
        // Repeated for each candidate, and it has to keep those added earlier: three calls for one
        // slot must give a count of 3.
        Grid.PlanEngine.PrepareSwapDays();
        Grid.PlanEngine.SwapDays[size_t(y)]->SwapTimes[size_t(x)]->SwapMatches.push_back(std::move(swap));
    }

    TMatch* Planned = nullptr;
    TPlanGrid Grid;
};

TEST_F(PlanGridTest, LaterRulesWinAndCourtsWithPlayersGetTheTriangle)
{
    TPlanEngine& e = Grid.PlanEngine;
    Set(e.CourtAvailability, 0, 1);
    Set(e.PlayerAvailability, 0, 1);
    Set(e.RestAvailability, 1, 1);
    Set(e.RestAvailability, 2, 1);
    Set(e.SinglesDoublesAvailability, 2, 1);
    Set(e.RestAvailability, 2, 0); // the match's own cell at ten
    const TColor white = RGB(255, 255, 255);
    // Slot 0 of day 1 has both court and player bits, so it gets the busy colour plus the
    // triangle. Slot 2 of day 1 has the rest and the singles bits, and the singles rule wins. Slot
    // 2 of day 0 has a rest bit too, but the current schedule's colour covers it. Slot 5 has no
    // bit and stays white.
    const struct {
        int x, y;
        TColor colour;
        bool triangle;
    } cases[] = {{0, 1, Grid.ColorCourtsBusy, true},
                 {1, 1, Grid.ColorRestPeriod, false},
                 {2, 1, TPlanGrid::ColorSinglesBeforeDoubles, false},
                 {2, 0, Grid.ColorCurrentSchedule, false},
                 {5, 1, white, false}};
    for (const auto& c : cases) {
        const TOrvaneGridCell* cell = Cell(c.x, c.y);
        EXPECT_EQ(cell->Color, c.colour) << c.x << "," << c.y;
        EXPECT_EQ(cell->ShowBottomRightColor, c.triangle) << c.x << "," << c.y;
        if (c.triangle) {
            EXPECT_EQ(cell->BottomRightColor, Grid.ColorPlayerNotAvailable);
        }
    }
}

TEST_F(PlanGridTest, SlotsWithoutCourtsAndTheDrawStart)
{
    // No court of North is free at nine on day two: the slot offers none, unless courts are unlimited.
    CourtAway(Court1, EncodeDate(2026, 5, 2), 9);
    CourtAway(Court2, EncodeDate(2026, 5, 2), 9);
    CourtAway(Court3, EncodeDate(2026, 5, 2), 9);
    // The rows are computed here and not while the cell is filled, so a change to the courts or to
    // the availability mode shows after another call.
    Grid.PlanEngine.InitAvailability();
    EXPECT_EQ(Cell(0, 1)->Color, Grid.ColorNoCourts);
    T->FCourtAvailability = caUnlimited;
    Grid.PlanEngine.InitAvailability();
    EXPECT_NE(Cell(0, 1)->Color, Grid.ColorNoCourts);

    // The draw now starts at slot 2 of the first day, which leaves slot 1 just before it.
    Grid.PlanEngine.StartDateXY = QPoint(2, 0);
    EXPECT_EQ(Cell(1, 0)->Color, TPlanGrid::ColorOutsideDraw);
    Grid.SetForcePlanning(true);
    EXPECT_NE(Cell(1, 0)->Color, TPlanGrid::ColorOutsideDraw);
}

TEST_F(PlanGridTest, SwapCountsAreBoldWhenOneIsASwap)
{
    // Three shifts give a plain "3"; the one swap added after them makes the "4" bold.
    for (int i = 0; i < 3; ++i)
        AddCandidate(3, 1, smShift);
    const TOrvaneGridCellItem* item = Cell(3, 1)->Items[0];
    EXPECT_EQ(item->Text, QStringLiteral("3"));
    EXPECT_FALSE(item->FontBold);
    AddCandidate(3, 1, smSwap);
    item = Cell(3, 1)->Items[0];
    EXPECT_EQ(item->Text, QStringLiteral("4"));
    EXPECT_TRUE(item->FontBold);
    // A slot without candidates shows an empty text, not a zero.
    EXPECT_EQ(Cell(4, 1)->Items[0]->Text, QString());
}

TEST_F(PlanGridTest, HeadingsFollowTheCurrentDayAndTheCurrentCellIsTheEngines)
{
    // Slot times belong to a day. Moving the first slot of the second day to 08:00 makes its
    // heading differ from the first day's, which starts at 09:00.
    T->TournamentDays->GetItem(1)->FTournamentTimes->GetItem(0)->FTime = EncodeTime(8, 0, 0, 0);
    Grid.SetRow(2);
    Grid.SetCol(1);
    TOrvaneGridCell* heading = Grid.GetCell(1, 0);
    Grid.UpdateCellInformation(heading);
    EXPECT_EQ(heading->Items[0]->Text,
              QLatin1Char(' ') + T->TournamentDays->GetItem(1)->FTournamentTimes->GetItem(0)->AsString());
    EXPECT_EQ(Grid.Day(), EncodeDate(2026, 5, 2));
    EXPECT_EQ(Grid.Time(), EncodeTime(8, 0, 0, 0));
    // Called for its side effect: it hands the current cell to the engine. Column 1 and row 2
    // become slot 0 on day 1 once the headings are taken off.
    Grid.PlanningValid();
    EXPECT_EQ(Grid.PlanEngine.Selection, QPoint(0, 1));
}

} // namespace

namespace {

// What a paint shows: the colour of a pixel inside the cell of engine slot x on engine day y.
class PlanGridPaintTest : public PlanGridTest {
  protected:
    // Reads a pixel slightly inside the top left corner, which the triangle does not reach, or
    // inside the bottom right corner, where the triangle is drawn.
    QColor Pixel(const QImage& image, int x, int y, bool bottomRight)
    {
        const TTableRect rect = Grid.CellRect(x + 1, y + 1);
        return bottomRight ? image.pixelColor(rect.Right - 3, rect.Bottom - 3)
                           : image.pixelColor(rect.Left + 2, rect.Top + 2);
    }
};

TEST_F(PlanGridPaintTest, APaintShowsTheRulesColours)
{
    TPlanEngine& e = Grid.PlanEngine;
    Grid.SetForcePlanning(true); // rebuilds the rows: the bits come after
    Set(e.CourtAvailability, 0, 1);
    Set(e.PlayerAvailability, 0, 1);
    Set(e.RestAvailability, 2, 0); // the match's own cell at ten
    e.MatchBeforeXY = QPoint(0, 0);
    // With the start at slot 1, slot 0 lies before the draw and also holds the previous match; the
    // previous match's colour must be the one that shows.
    e.StartDateXY = QPoint(1, 0);
    Grid.SetRow(2);
    Grid.SetCol(7); // the current cell's frame away from the cells looked at
    Grid.show();    // the viewport gets its size
    const QImage& image = Grid.PaintOffScreen();
    EXPECT_EQ(Pixel(image, 0, 1, false), ColorToQColor(Grid.ColorCourtsBusy));
    EXPECT_EQ(Pixel(image, 0, 1, true), ColorToQColor(Grid.ColorPlayerNotAvailable)) << "the triangle";
    EXPECT_EQ(Pixel(image, 2, 0, false), ColorToQColor(16744576));
    EXPECT_EQ(Pixel(image, 0, 0, false), ColorToQColor(Grid.ColorPreviousMatch)) << "kept under force planning";
    EXPECT_EQ(Pixel(image, 1, 0, false), QColor(Qt::white)) << "no fuchsia under force planning";
}

} // namespace
