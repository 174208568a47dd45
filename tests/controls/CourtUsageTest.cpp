// The court usage grid: its layout, the corner's capacity and use in every availability mode, the free
// and used counts per slot and day, the load colours (and the painted picture), the location filter, the
// current day and slot, and the search for the first free slot.
#include "controls/CourtUsage.h"
#include "foundation/Helpers.h"
#include "tests/model/ModelFixture.h"

#include <QDir>
#include <QImage>

namespace {

// Opens the cell update to the tests: a cell is brought up to date as a paint would do it.
class ProbeCourtUsage : public TCourtUsage {
  public:
    using TCourtUsage::UpdateCellInformation;
};

const TColor UsageWhite = RGB(255, 255, 255);
const TColor UsageBlack = RGB(0, 0, 0);

} // namespace

// Two days (1 and 2 May) of four hourly slots, 09:00 to 12:00 and 13:00 to 16:00; courts 1 and 2 at
// the location "Centre"; counted by the courts' own availability.
class CourtUsageTest : public ModelTest {
  protected:
    // The base fixture and BuildGraph run first because the lines below change slots that must
    // already exist. The grid receives the tournament last, once slot times, availability mode,
    // font and size are in place, so its layout and counts are worked out from the final values.
    void SetUp() override
    {
        ModelTest::SetUp();
        // TimeDisplayStyle is global, so its value is kept here and put back in TearDown.
        // Otherwise the style set on the next line would carry over into tests that run later in
        // the same process.
        SavedTimeStyle = TimeDisplayStyle;
        TimeDisplayStyle = 1;
        BuildGraph();
        // The hour is 9 + 4 * d + j, so day 0 runs from 9 to 12 and day 1 from 13 to 16. No time
        // occurs on both days, which lets the header test tell which day the column headings come
        // from.
        for (int d = 0; d < 2; ++d)
            for (int j = 0; j < 4; ++j)
                Slot(d, j)->FTime = EncodeTime(9 + 4 * d + j, 0, 0, 0);
        T->FCourtAvailability = caByCourtAvailability;
        // A fixed font and point size keep the text widths, and so the pixel checks, apart from
        // the default font of the desktop.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(8);
        G.setFont(font);
        G.resize(320, 160);
        G.show();
        // The handler is in place before SetTournament, so Changes may already be above zero when
        // a test begins. A test that counts changes sets it to 0 right before the move it
        // measures.
        G.OnChange = [this](QWidget*) { ++Changes; };
        G.SetTournament(T.get());
    }
    void TearDown() override { TimeDisplayStyle = SavedTimeStyle; }

    TTournamentDay* Day(int d) const { return T->TournamentDays->GetItem(d); }
    TTournamenttime* Slot(int d, int j) const { return Day(d)->FTournamentTimes->GetItem(j); }
    // A cell as the next paint shows it.
    TOrvaneGridCell* Cell(int c, int r)
    {
        // Looking the cell up is not enough: its text and colours are filled in by
        // UpdateCellInformation. Reading through this helper shows the state after the latest
        // change to the grid without needing a paint.
        TOrvaneGridCell* cell = G.GetCell(c, r);
        G.UpdateCellInformation(cell);
        return cell;
    }
    QString Text(int c, int r) { return Cell(c, r)->Items[0]->Text; }
    TColor Colour(int c, int r) { return Cell(c, r)->Color; }
    TColor TextColour(int c, int r) { return Cell(c, r)->Items[0]->FontColor; }
    // A scheduled match of a new event on the court (none: no court) in slot j of day d.
    TMatch* Booked(TCourt* court, int d, int j)
    {
        // The running number gives each booking its own event and player, such as "Event 1" with
        // "Player Event 1", so several bookings in one slot stay separate matches.
        const QString name = QStringLiteral("Event %1").arg(++Events);
        TMatch* m = MatchInNewEvent(name, AddPlayer(QStringLiteral("Player ") + name, 1), Slot(d, j)->DateTime());
        // Without a court the match still has its play time. By the courts' own availability it
        // takes one place from the free count of its slot, which is how the tests reach -1 with
        // only two courts.
        if (court)
            m->SetCourt(court);
        return m;
    }

    ProbeCourtUsage G;
    int Changes = 0;
    int Events = 0;
    uint8_t SavedTimeStyle = 0;
};

TEST_F(CourtUsageTest, ARowPerDayAndAColumnPerSlotAfterTheNameAndTheTotal)
{
    // Two days and the header make three rows. Four slots after the day name and the total make
    // six columns, so slot j sits in column j + 2 and day d in row d + 1.
    ASSERT_EQ(G.Rows(), 3);
    ASSERT_EQ(G.Columns(), 6);
    // The day column is 85 wide, or wider where a day heading needs more (" Fri 01/05/2026" here, below).
    EXPECT_GE(G.ColWidth(0), 85);
    EXPECT_EQ(G.ColWidth(1), 24);
    for (int c = 2; c < 6; ++c)
        EXPECT_EQ(G.ColWidth(c), 17) << c;
    EXPECT_EQ(G.RowHeight(0), 50);
    EXPECT_EQ(G.RowHeight(1), 17);
    EXPECT_EQ(G.RowHeight(2), 17);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c) {
            // With only the right and bottom lines set, the border between two neighbouring cells
            // belongs to one of them and is not drawn twice.
            const TOrvaneGridCell* cell = G.GetCell(c, r);
            ASSERT_EQ(cell->Items.Count(), 1) << c << "," << r;
            EXPECT_TRUE(cell->FrameRight && cell->FrameBottom) << c << "," << r;
            EXPECT_FALSE(cell->FrameLeft || cell->FrameTop) << c << "," << r;
            const TOrvaneGridCellItem* item = cell->Items[0];
            // The condition takes in the whole of "r == 0 && c >= 1", so the headings of the total
            // and the slots are turned, while the corner and the day names are not.
            EXPECT_EQ(item->FontRotation, r == 0 && c >= 1 ? 2700 : 0) << c << "," << r;
            EXPECT_EQ(item->HorizontalAlignment, r > 0 && c >= 1 ? haCenter : haLeft) << c << "," << r;
        }
}

// A day heading shows whole on its one line ("Thu 17/12/2026", or a date format with the month's name): a
// heading longer than the 85 pixels widens the day column instead of losing its last digit.
TEST_F(CourtUsageTest, TheDayColumnHoldsEachDayHeadingWhole)
{
    // The loop below overwrites the global ShortDateFormat, so the settings are held for the
    // length of the test.
    const ScopedFormatSettings kept(FormatSettings());
    Day(0)->FDate = EncodeDate(2026, 12, 17);
    Day(1)->FDate = EncodeDate(2026, 12, 18);
    // The width has to be measured at the point size of the cell's own item, which need not be the
    // size of the grid's font.
    QFont drawn = G.font();
    drawn.setPointSize(G.GetCell(0, 1)->Items[0]->FontSize);
    for (const char* format : {"dd/mm/yyyy", "dd mmmm yyyy"}) {
        FormatSettings().ShortDateFormat = QLatin1String(format);
        // Giving the same tournament again makes the grid lay itself out anew. The width of the
        // day column belongs to the layout, so a changed date format needs this step before the
        // width is checked.
        G.SetTournament(T.get());
        // The metrics are taken for the painted picture as device, so that they use its resolution
        // and the widths are comparable with the column's pixels.
        const QFontMetrics metrics(drawn, &G.PaintOffScreen());
        for (int r = 1; r < G.Rows(); ++r) {
            ASSERT_TRUE(Text(0, r).contains(QStringLiteral("2026"))) << Text(0, r).toStdString();
            // The text is written inside one pixel on either side of the cell.
            EXPECT_LE(metrics.horizontalAdvance(Text(0, r)), G.ColWidth(0) - 2) << Text(0, r).toStdString();
        }
        EXPECT_GE(G.ColWidth(0), 85) << format;
    }
}

TEST_F(CourtUsageTest, HeadersNameTheDaysAndTheSlotTimesOfTheCurrentRow)
{
    EXPECT_EQ(Text(1, 0), " Total");
    EXPECT_EQ(Text(0, 1), " " + DateToShortDayText(Day(0)->FDate));
    EXPECT_FALSE(Cell(0, 1)->Items[0]->MultiLine) << "the day header stays on one line";
    EXPECT_EQ(Text(0, 2), " " + DateToShortDayText(Day(1)->FDate));
    EXPECT_EQ(Text(2, 0), " 09:00");
    EXPECT_EQ(Text(5, 0), " 12:00");
    G.SetRow(2);
    EXPECT_EQ(Text(2, 0), " 13:00") << "the header follows the day of the current row";
    // Zero is also the value of midnight, and the grid reads it as no time: only the leading space
    // of the heading is left.
    Slot(1, 3)->FTime = 0;
    EXPECT_EQ(Text(5, 0), " ") << "a slot without a time has no time text";
}

TEST_F(CourtUsageTest, TheCornerShowsCapacityAndUseInEveryMode)
{
    Booked(Court1, 0, 0);
    // This is the only slot given a location capacity. The capacity by location is therefore 3 for
    // the whole tournament, with nothing coming from the other seven slots.
    Slot(0, 1)->SetLocationCapacity(Location, 3);
    struct Case {
        int mode;
        int capacity;
        QString capacityText;
        int used;
    };
    // By court availability the capacity is 2 courts times 8 slots, which is 16. Unlimited has the
    // fixed figure 999999 and its own word in the corner. The one booking counts as used in the
    // three known modes.
    const Case cases[] = {
        {caByLocationCapacity, 3, "3", 1},
        {caByCourtAvailability, 16, "16", 1},
        {caUnlimited, 999999, "Unlimited", 1},
        {7, 0, "0", 0}, // a mode the grid does not know counts nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        T->FCourtAvailability = c.mode;
        // The mode is written straight into the tournament's field, so the grid is told to count
        // again before its totals are read.
        G.Recalculate();
        EXPECT_EQ(G.Capacity, c.capacity);
        EXPECT_EQ(G.UsedCourts, c.used);
        EXPECT_EQ(Text(0, 0), " Capacity: " + c.capacityText + "\r\n Used: " + QString::number(c.used));
        EXPECT_TRUE(Cell(0, 0)->Items[0]->MultiLine);
    }
}

TEST_F(CourtUsageTest, UnlimitedCourtsShowAStarInEveryFreeCell)
{
    // Neither a booking on a court nor one without a court turns the star into a number, and the
    // total column shows the star as well.
    T->FCourtAvailability = caUnlimited;
    Booked(Court1, 0, 0);
    Booked(nullptr, 1, 2);
    G.Recalculate();
    EXPECT_EQ(G.Capacity, 999999);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c < 6; ++c) {
            EXPECT_EQ(Text(c, r), "*") << c << "," << r;
            EXPECT_EQ(TextColour(c, r), UsageBlack) << c << "," << r;
        }
}

TEST_F(CourtUsageTest, UnlimitedUsedViewCountsEveryCourtOfASlotButOnlyPlanningCourtsForTheDay)
{
    T->FCourtAvailability = caUnlimited;
    G.SetCourtUsageType(cuUsed);
    // Court 1 becomes the only planning court, so the booking on court 2 below lies outside the
    // plan and the two ways of counting give different results.
    G.UpdatePlanCourts(nullptr, Court1);
    Booked(Court2, 0, 1);
    Booked(Court1, 0, 2);
    G.Recalculate();
    EXPECT_EQ(Text(3, 1), "1") << "court 2 is in use, though no planning court";
    EXPECT_EQ(Text(4, 1), "1");
    EXPECT_EQ(Text(1, 1), "1") << "the day counts the planning court only";
    EXPECT_EQ(G.UsedCourts, 1);

    T->FCourtAvailability = caByCourtAvailability;
    G.Recalculate();
    EXPECT_EQ(Text(3, 1), "0") << "by availability a slot also counts planning courts only";
}

TEST_F(CourtUsageTest, FreeAndUsedCountsPerSlotAndDay)
{
    Booked(Court1, 0, 0);
    Booked(Court2, 0, 3);
    Booked(Court1, 0, 3);
    G.Recalculate();
    EXPECT_EQ(G.Capacity, 16);
    EXPECT_EQ(G.UsedCourts, 3);
    // The first entry is the day's total, then come the four slots. Day 1 offers 2 courts times 4
    // slots, which is 8; less 3 bookings that leaves 5, split as 2 - 1, 2 - 0, 2 - 0 and 2 - 2.
    const QStringList freeDay1 = {"5", "1", "2", "2", "0"};
    const QStringList usedDay1 = {"3", "1", "0", "0", "2"};
    for (int c = 1; c < 6; ++c) {
        EXPECT_EQ(Text(c, 1), freeDay1[c - 1]) << c;
        // Nothing is booked on the second day, so its total stays at 2 times 4, which is 8, and
        // its slots at 2.
        EXPECT_EQ(Text(c, 2), c == 1 ? "8" : "2") << c;
    }
    G.SetCourtUsageType(cuUsed);
    for (int c = 1; c < 6; ++c) {
        EXPECT_EQ(Text(c, 1), usedDay1[c - 1]) << c;
        EXPECT_EQ(Text(c, 2), "0") << c;
    }
}

TEST_F(CourtUsageTest, LoadColoursFreeFullAndOverFull)
{
    // The bookings rise by one from slot to slot: none, one, two and three against two courts.
    // That leaves 2, 1, 0 and -1 free, so full means exactly 0 and over-full means below 0.
    Booked(Court1, 0, 1);
    Booked(Court1, 0, 2);
    Booked(Court2, 0, 2);
    Booked(Court1, 0, 3);
    Booked(Court2, 0, 3);
    Booked(nullptr, 0, 3);
    G.Recalculate();
    EXPECT_EQ(Colour(2, 1), UsageWhite);
    EXPECT_EQ(Colour(3, 1), UsageWhite) << "one of two courts free";
    EXPECT_EQ(Colour(4, 1), G.ColorCourtsBusy());
    EXPECT_EQ(Text(4, 1), "0");
    EXPECT_EQ(Colour(5, 1), G.ColorCourtsTooBusy());
    EXPECT_EQ(Text(5, 1), "-1") << "more matches than planning courts";
    for (int c = 2; c < 6; ++c)
        EXPECT_EQ(TextColour(c, 1), UsageBlack) << c;

    EXPECT_EQ(G.ColorCourtsBusy(), RGB(160, 255, 160));
    EXPECT_EQ(G.ColorCourtsTooBusy(), RGB(255, 128, 128));
    // No Recalculate follows, because the colour is looked up when the cell is brought up to date,
    // not when the counts are made.
    G.SetColorCourtsBusy(RGB(1, 2, 3));
    EXPECT_EQ(Colour(4, 1), RGB(1, 2, 3));
}

TEST_F(CourtUsageTest, ASlotWithoutPlanningCourtsIsDarkWithWhiteTextAndNoZero)
{
    // Capacities entered for the location: the first slot has none, the second two courts.
    T->FCourtAvailability = caByLocationCapacity;
    Slot(0, 1)->SetLocationCapacity(Location, 2);
    // The last two slots have no capacity entered either, so their free counts are 0 - 1 = -1 and
    // 0 - 2 = -2. Only a plain 0 is left blank on a slot without courts; these numbers are still
    // written.
    Booked(Court1, 0, 2);
    Booked(Court1, 0, 3);
    Booked(Court2, 0, 3);
    G.Recalculate();
    EXPECT_EQ(G.ColorNoCourts(), RGB(64, 64, 64));
    EXPECT_EQ(Colour(2, 1), G.ColorNoCourts());
    EXPECT_EQ(TextColour(2, 1), UsageWhite);
    EXPECT_EQ(Text(2, 1), "") << "a 0 on a slot without courts is left blank";
    EXPECT_EQ(Colour(3, 1), UsageWhite);
    EXPECT_EQ(Text(3, 1), "2");
    EXPECT_EQ(Colour(4, 1), G.ColorNoCourts()) << "no courts wins over over-full";
    EXPECT_EQ(Text(4, 1), "-1");
    EXPECT_EQ(Text(5, 1), "-2");

    G.SetCourtUsageType(cuUsed);
    EXPECT_EQ(Text(2, 1), "");
    EXPECT_EQ(Text(4, 1), "1") << "a used count shows on a slot without courts";
    EXPECT_EQ(TextColour(4, 1), UsageWhite);
}

TEST_F(CourtUsageTest, ASlotOfThePreparedScheduleWinsOverEveryOtherColour)
{
    Booked(Court1, 0, 0);
    Booked(Court2, 0, 0);
    TMatch* overFull = Booked(nullptr, 0, 0);
    // A date-time counts in days, so 1.0 / MSecsPerDay is one millisecond. The match starts just
    // after the second slot and must not colour it.
    TMatch* later = MatchInNewEvent("Late", AddPlayer("Late", 1), Slot(0, 1)->DateTime() + 1.0 / MSecsPerDay);
    // With court 1 alone the slot has one place. The match on court 1 and the one without a court
    // count against it, the one on court 2 does not: 1 - 2 = -1.
    G.UpdatePlanCourts(Location, Court1); // one planning court
    G.ScheduledMatches.Add(overFull);
    G.ScheduledMatches.Add(later);
    EXPECT_EQ(G.ColorCurrentSchedule(), RGB(128, 128, 255));
    EXPECT_EQ(Colour(2, 1), G.ColorCurrentSchedule()) << "over-full, and in the schedule";
    EXPECT_EQ(Text(2, 1), "-1");
    EXPECT_NE(Colour(3, 1), G.ColorCurrentSchedule()) << "a millisecond after the slot is not the slot";

    // A slot without courts, in the schedule.
    G.UpdatePlanCourts(nullptr, nullptr);
    Court1->SetLocation(nullptr);
    Court2->SetLocation(nullptr);
    G.SetLocation(Location);
    EXPECT_EQ(G.Capacity, 0);
    EXPECT_EQ(Colour(2, 1), G.ColorCurrentSchedule());
    EXPECT_EQ(Colour(4, 1), G.ColorNoCourts());
}

TEST_F(CourtUsageTest, TheLocationFilterPlansOnTheLocationsCourts)
{
    TLocation* north = T->Locations->Add();
    TCourt* court3 = T->Courts->Add();
    court3->SetLocation(north);
    TLocation* empty = T->Locations->Add();
    // With neither a location nor a court given, the planning courts are those of the whole
    // tournament, the new one included: 3 courts times 8 slots is 24.
    G.UpdatePlanCourts(nullptr, nullptr);
    EXPECT_EQ(G.PlanCourts().Count(), 3);
    EXPECT_EQ(G.Capacity, 24);

    G.SetLocation(north);
    EXPECT_EQ(G.Location(), north);
    ASSERT_EQ(G.PlanCourts().Count(), 1);
    EXPECT_EQ(G.PlanCourts()[0], court3);
    EXPECT_EQ(G.Capacity, 8);

    G.SetLocation(empty);
    EXPECT_TRUE(G.PlanCourts().IsEmpty());
    EXPECT_EQ(G.Capacity, 0) << "a location without courts has nothing to offer";
    for (int c = 2; c < 6; ++c)
        EXPECT_EQ(Colour(c, 1), G.ColorNoCourts()) << c;

    G.SetLocation(nullptr);
    EXPECT_EQ(G.PlanCourts().Count(), 3);
    // Court 2 does not belong to this location, so the two arguments contradict each other and the
    // result shows which one counts.
    G.UpdatePlanCourts(north, Court2);
    ASSERT_EQ(G.PlanCourts().Count(), 1);
    EXPECT_EQ(G.PlanCourts()[0], Court2) << "a court given wins over the location";
    EXPECT_EQ(G.Capacity, 8);
}

TEST_F(CourtUsageTest, AnotherTournamentStartsWithoutTheFilterAndPreparedMatchesOfThePrevious)
{
    G.SetLocation(Location);
    G.ScheduledMatches.Add(Booked(Court1, 0, 0));
    TTournament other;
    // Two slots a day and one day give the new grid 2 + 2 = 4 columns and 1 + 1 = 2 rows, unlike
    // the 6 by 3 of the fixture, so an old layout would show.
    other.TournamentDays->SetNrOfTimesPerDay(2);
    other.TournamentDays->Add()->FDate = EncodeDate(2026, 6, 1);
    // This court has no location. It is planned on only because the filter on the previous
    // tournament's location is gone.
    TCourt* court = other.Courts->Add();
    G.SetTournament(&other);
    EXPECT_EQ(G.Location(), nullptr);
    EXPECT_TRUE(G.ScheduledMatches.IsEmpty());
    ASSERT_EQ(G.PlanCourts().Count(), 1);
    EXPECT_EQ(G.PlanCourts()[0], court);
    EXPECT_EQ(G.Rows(), 2);
    EXPECT_EQ(G.Columns(), 4);
    // The tournament is a local variable while the grid belongs to the fixture and outlives it.
    // The grid has to let go of it here, before it is destroyed at the end of the test.
    G.SetTournament(nullptr);
}

TEST_F(CourtUsageTest, TheCurrentCellGivesTheDayAndTheSlot)
{
    G.SetRow(2);
    G.SetCol(1);
    EXPECT_EQ(G.TournamentDay(), Day(1));
    EXPECT_EQ(G.TournamentTime(), nullptr) << "the day's total is no slot";
    G.SetCol(0);
    EXPECT_EQ(G.TournamentTime(), nullptr);
    // Columns 0 and 1 hold the day name and the total, so column 4 is slot 4 - 2 = 2 of the day in
    // the current row.
    G.SetCol(4);
    EXPECT_EQ(G.TournamentTime(), Slot(1, 2));
    G.SetCol(5);
    EXPECT_EQ(G.TournamentTime(), Slot(1, 3));
}

TEST_F(CourtUsageTest, TheFirstAvailableTimeOfAFullyBookedTournamentIsNone)
{
    G.UpdatePlanCourts(nullptr, Court1);
    // The vector is filled day by day, so index 4 * d + j is slot j of day d. Index 5, freed
    // below, is slot 1 of day 1, shown in row 2 and column 3.
    std::vector<TMatch*> matches;
    for (int d = 0; d < 2; ++d)
        for (int j = 0; j < 4; ++j)
            matches.push_back(Booked(Court1, d, j));
    G.Recalculate();
    G.SetRow(1);
    G.SetCol(3);
    // Moving the current cell by hand can report changes too, so the count starts again here and
    // covers the search alone.
    Changes = 0;
    EXPECT_FALSE(G.GotoFirstAvailableTime());
    EXPECT_EQ(G.Row(), 1);
    EXPECT_EQ(G.Col(), 3);
    EXPECT_EQ(Changes, 0);

    // The second slot of the second day comes free.
    matches[5]->FPlayTime = 0;
    G.Recalculate();
    // The current column is 3 already, so the row alone has to change to reach the free slot.
    EXPECT_TRUE(G.GotoFirstAvailableTime());
    EXPECT_EQ(G.Row(), 2);
    EXPECT_EQ(G.Col(), 3);
    EXPECT_EQ(Changes, 1) << "one change for the whole move";
    EXPECT_EQ(G.TournamentDay(), Day(1));
    EXPECT_EQ(G.TournamentTime(), Slot(1, 1));
}

TEST_F(CourtUsageTest, TheFirstAvailableTimeSkipsFullSlotsAndSlotsWithoutCourts)
{
    T->FCourtAvailability = caByLocationCapacity;
    // Slot 0 has no capacity, slot 1 has one place that the booking below takes, and slot 2 has
    // one place left: 0, 0 and 1 free. The first count above 0 decides.
    Slot(0, 1)->SetLocationCapacity(Location, 1);
    Slot(0, 2)->SetLocationCapacity(Location, 1);
    Booked(Court1, 0, 1);
    G.Recalculate();
    Changes = 0;
    EXPECT_TRUE(G.GotoFirstAvailableTime());
    EXPECT_EQ(G.TournamentTime(), Slot(0, 2));
    EXPECT_EQ(Changes, 1);
}

TEST_F(CourtUsageTest, WithoutATournamentOnlyTheLayoutShows)
{
    Booked(Court1, 0, 0);
    G.Recalculate();
    // The corner must hold text beforehand, otherwise the empty cells expected below would prove
    // nothing about removing the tournament.
    ASSERT_FALSE(Text(0, 0).isEmpty());
    G.SetTournament(nullptr);
    EXPECT_EQ(G.Rows(), 3) << "the grid keeps its size";
    EXPECT_EQ(G.Columns(), 6);
    EXPECT_EQ(G.Capacity, 0);
    EXPECT_EQ(G.UsedCourts, 0);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(Text(c, r), "") << c << "," << r;
    EXPECT_EQ(Colour(2, 1), UsageWhite);
    EXPECT_EQ(G.TournamentDay(), nullptr);
    EXPECT_EQ(G.TournamentTime(), nullptr);
    EXPECT_FALSE(G.GotoFirstAvailableTime());
    // The courts of a location are found even while no tournament is set: court 1 and court 2.
    G.SetLocation(Location);
    EXPECT_EQ(G.PlanCourts().Count(), 2);
}

TEST_F(CourtUsageTest, ThePaintedCellsTakeTheLoadColours)
{
    T->FCourtAvailability = caByLocationCapacity;
    // On the first day the capacities 0, 2, 1 and 1 meet 0, 0, 1 and 2 bookings, which gives one
    // cell for each of dark, free, full and over-full. On the second day the first slot is in the
    // prepared schedule, and the next has a booking but no capacity.
    Slot(0, 1)->SetLocationCapacity(Location, 2);
    Slot(0, 2)->SetLocationCapacity(Location, 1);
    Slot(0, 3)->SetLocationCapacity(Location, 1);
    Slot(1, 0)->SetLocationCapacity(Location, 2);
    Booked(Court1, 0, 2);
    Booked(Court1, 0, 3);
    Booked(Court2, 0, 3);
    G.ScheduledMatches.Add(Booked(Court1, 1, 0));
    Booked(Court2, 1, 1);
    G.Recalculate();
    // The current cell is put in the day column, away from the cells sampled below, so that a mark
    // on it cannot change their pixels.
    G.SetRow(2);
    G.SetCol(0);
    const QImage& picture = G.PaintOffScreen();
    // The picture is written to disk only when the variable names a folder, for looking at it by
    // eye. The checks below use the picture in memory either way.
    if (qEnvironmentVariableIsSet("ZJ_SAVE_RENDERINGS"))
        picture.save(QDir(qEnvironmentVariable("ZJ_SAVE_RENDERINGS")).filePath("court-usage.png"));
    // Inside the cell, clear of its centred number and of its frame lines.
    auto colourAt = [&](int c, int r) {
        const TTableRect rect = G.CellRect(c, r);
        return QColor(picture.pixel(rect.Left + 1, rect.Top + 1));
    };
    EXPECT_EQ(colourAt(2, 1), QColor(64, 64, 64)) << "no courts";
    EXPECT_EQ(colourAt(3, 1), QColor(255, 255, 255)) << "free";
    EXPECT_EQ(colourAt(4, 1), QColor(160, 255, 160)) << "full";
    EXPECT_EQ(colourAt(5, 1), QColor(255, 128, 128)) << "over-full";
    EXPECT_EQ(colourAt(2, 2), QColor(128, 128, 255)) << "prepared schedule";
    // The over-full slot's number is written in black, the dark slot's in white.
    auto holds = [&](int c, int r, QColor colour) {
        // The scan stays inside the frame lines and asks for an exact match, so the blended pixels
        // at the edges of smoothed letters do not count. At least one pixel must have the pure
        // colour.
        const TTableRect rect = G.CellRect(c, r);
        for (int y = rect.Top + 1; y < rect.Bottom - 1; ++y)
            for (int x = rect.Left + 1; x < rect.Right - 1; ++x)
                if (QColor(picture.pixel(x, y)) == colour)
                    return true;
        return false;
    };
    EXPECT_TRUE(holds(5, 1, Qt::black));
    EXPECT_FALSE(holds(2, 1, Qt::white)) << "the dark slot's 0 is not written";
    EXPECT_TRUE(holds(3, 2, Qt::white)) << "an over-full slot without courts writes its -1 in white";
}
