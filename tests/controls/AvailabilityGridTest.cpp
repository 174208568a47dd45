// The availability grid: its layout, the loaded copies, the match columns and warnings, switching
// ranges and whole days on and off, and the strips it paints.
#include "controls/AvailabilityGrid.h"
#include "GridFixture.h"
#include "foundation/Helpers.h"
#include "tests/support/ScriptedPrompter.h"

#include <QPixmap>
#include <memory>

namespace {

const QString AvailabilityWarningText =
    QStringLiteral("Please note a match is scheduled at a time you have set to not available.");
const QColor OwnStripColour(255, 128, 128);
const QColor PartnerStripColour(255, 224, 224);
const QColor FreeStripColour(255, 255, 255);

} // namespace

class AvailabilityGridTest : public GridTestBase<TAvailabilityGrid> {
  protected:
    void SetUp() override
    {
        GridTestBase::SetUp();
        T = std::make_unique<TTournament>();
        T->FOnSaveAvailability = [this](TAvailability*) { ++Stores; };
        T->FOnDeleteAvailability = [this](TAvailability*) { ++Stores; };
        for (int day = 1; day <= 3; ++day)
            T->TournamentDays->Add()->FDate = EncodeDate(2026, 5, day);
        G.resize(700, 200);
        G.SetMultiSelect(true);
        G.SetRightClickSelect(false);
        G.SetTournament(T.get());
    }

    static TDateTime Day(int day) { return EncodeDate(2026, 5, day); }
    // A stored record of the object (or of its partner) with the given quarters marked.
    TAvailability* Stored(TAvailabilityList& list, TDateTime date, std::initializer_list<int> quarters)
    {
        TAvailability* a = T->Availabilities->Add();
        a->FObjectType = 1;
        a->FDate = date;
        for (int q : quarters)
            SetAvailabilityBit(a->AvailabilityBits, q);
        list.Add(a);
        return a;
    }
    TEvent* AddEvent(int gender, int eventType)
    {
        TEvent* event = T->Events->Add();
        event->FGender = gender;
        event->FEventType = eventType;
        TDraw* draw = T->Draws->Add();
        draw->SetEvent(event);
        Draws.push_back(draw);
        return event;
    }
    // A match of the object on a tournament day at a time, shown by the grid.
    TMatch* AddMatch(int day, int hour, int minute, TDraw* draw = nullptr)
    {
        TMatch* m = T->Matches->Add();
        m->SetDraw(draw);
        m->FPlayTime = Day(day) + EncodeTime(hour, minute, 0, 0);
        G.MatchList().Add(m);
        return m;
    }
    // The time column that starts at hour:minute.
    int ColumnOf(int hour, int minute) const
    {
        return (hour * 60 + minute - 60 * G.StartHour()) / (60 / G.ZoomFactor()) + 1;
    }
    const TAvailability* Edit(int day) const
    {
        for (const TAvailability* a : G.EditList)
            if (IsSameDay(a->FDate, Day(day)))
                return a;
        return nullptr;
    }
    bool Marked(int day, int quarter) const { return AvailabilityBitSet(Edit(day)->AvailabilityBits, quarter); }
    int MarkedCount(int day) const { return CountAvailabilityBits(Edit(day)->AvailabilityBits); }
    void Select(int c1, int r1, int c2, int r2) { G.SetSelection(TGridRect{c1, r1, c2, r2}); }
    // The painted client area, the selection shadow kept away from the cells looked at.
    QImage Paint()
    {
        Select(G.Columns() - 1, 3, G.Columns() - 1, 3);
        return G.PaintOffScreen();
    }
    QColor PixelIn(const QImage& image, int c, int r, int dx, int dy) const
    {
        const TTableRect rect = G.CellRect(c, r);
        return image.pixelColor(rect.Left + dx, rect.Top + dy);
    }

    std::unique_ptr<TTournament> T;
    TAvailabilityList PlayerList;
    TAvailabilityList PartnerAvailability;
    std::vector<TDraw*> Draws;
    int Stores = 0;
};

// A day heading shows whole on its one line ("Thu 17/12/2026", or a date format with the month's name): a
// heading longer than the 85 pixels widens the day column instead of losing its last digit.
TEST_F(AvailabilityGridTest, TheDayColumnHoldsEachDayHeadingWhole)
{
    const ScopedFormatSettings kept(FormatSettings());
    T->TournamentDays->GetItem(0)->FDate = EncodeDate(2026, 12, 17);
    QFont drawn = G.font();
    drawn.setPointSize(TOrvaneGridCellItem().FontSize);
    for (const char* format : {"dd/mm/yyyy", "dd mmmm yyyy"}) {
        FormatSettings().ShortDateFormat = QLatin1String(format);
        G.SetTournament(T.get());
        const QFontMetrics metrics(drawn, &G.PaintOffScreen());
        for (int r = 1; r < G.Rows(); ++r) {
            const QString text = G.GetCell(0, r)->Items[0]->Text;
            ASSERT_TRUE(text.contains(QStringLiteral("2026"))) << text.toStdString();
            // The text is written inside one pixel on either side of the cell.
            EXPECT_LE(metrics.horizontalAdvance(text), G.GetColWidth(0) - 2) << text.toStdString();
        }
        EXPECT_GE(G.GetColWidth(0), 85) << format;
    }
}

TEST_F(AvailabilityGridTest, LaysOutADayPerRowAndTheHoursFromTheStartHourByZoom)
{
    struct Case {
        int zoom, columns, quarters;
    };
    for (const Case c : {Case{1, 18, 4}, Case{2, 35, 2}, Case{4, 69, 1}}) {
        SCOPED_TRACE(c.zoom);
        G.SetZoomFactor(c.zoom);
        EXPECT_EQ(G.Rows(), 4);
        EXPECT_EQ(G.Columns(), c.columns);
        EXPECT_EQ(G.QuartersPerColumn(), c.quarters);
        EXPECT_EQ(G.FirstQuarter(1), 28);
        EXPECT_EQ(G.FirstQuarter(G.Columns() - 1) + c.quarters - 1, 95);
        EXPECT_EQ(G.ColumnTime(1), EncodeTime(7, 0, 0, 0));
        EXPECT_EQ(G.ColumnMinutes(2), 7 * 60 + 60 / c.zoom);
        EXPECT_EQ(G.ColumnTime(G.Columns() - 1), EncodeTime(23, 60 - 60 / c.zoom, 0, 0));
        // The day column is 85 wide, or wider where a day heading needs more (below).
        EXPECT_GE(G.GetColWidth(0), 85);
        EXPECT_EQ(G.GetColWidth(G.Columns() - 1), 17);
        EXPECT_EQ(G.GetRowHeight(0), 55);
        EXPECT_EQ(G.GetRowHeight(3), 17);
        EXPECT_EQ(G.LeftCol(), 1);
        for (int col : {0, 1, G.Columns() - 1}) {
            const TOrvaneGridCell* header = G.GetCell(col, 0);
            ASSERT_EQ(header->Items.Count(), 1);
            EXPECT_EQ(header->Items[0]->FontRotation, col == 0 ? 0 : 2700);
            EXPECT_TRUE(header->FrameRight && header->FrameBottom);
        }
        EXPECT_EQ(G.RowDay(1)->FDate, Day(1));
        EXPECT_EQ(G.RowDay(0), nullptr);
    }
    EXPECT_TRUE(G.DrawSelection());

    // A narrower layout pulls a selection beyond its last column back onto it.
    Select(60, 1, 68, 2);
    G.SetZoomFactor(1);
    EXPECT_EQ(G.Selection(), (TGridRect{17, 1, 17, 2}));
    // Zooms that do not split an hour into quarters are not taken.
    G.SetZoomFactor(3);
    EXPECT_EQ(G.ZoomFactor(), 1);
    G.SetStartHour(24);
    EXPECT_EQ(G.StartHour(), 7);
}

TEST_F(AvailabilityGridTest, HeadersShowTheDayAndTheColumnTimeAndMidnightShowsNothing)
{
    G.PaintOffScreen();
    const TOrvaneGridCellItem* day = G.GetCell(0, 2)->Items[0];
    EXPECT_EQ(day->Text, QLatin1Char(' ') + DateToShortDayText(Day(2)));
    EXPECT_FALSE(day->MultiLine);
    EXPECT_EQ(G.GetCell(1, 0)->Items[0]->Text, QLatin1Char(' ') + TimeToDisplayText(EncodeTime(7, 0, 0, 0)));
    EXPECT_TRUE(G.GetCell(0, 0)->Items[0]->Text.isEmpty());

    G.SetStartHour(0);
    G.PaintOffScreen();
    EXPECT_EQ(G.GetCell(1, 0)->Items[0]->Text, QString());
    EXPECT_EQ(G.GetCell(2, 0)->Items[0]->Text, QLatin1Char(' ') + TimeToDisplayText(EncodeTime(1, 0, 0, 0)));
}

TEST_F(AvailabilityGridTest, LoadingCopiesTheFirstRecordOfEachTournamentDay)
{
    Stored(PlayerList, Day(1) + 0.5, {40, 41}); // the time of day does not matter
    Stored(PlayerList, Day(1), {70});
    Stored(PlayerList, Day(3), {95});
    Stored(PlayerList, Day(9), {50}); // no tournament day
    Stored(PartnerAvailability, Day(2), {44});
    G.SetPartnerAvailabilityList(&PartnerAvailability);
    ASSERT_EQ(G.PartnerList.Count(), 3);
    EXPECT_TRUE(AvailabilityBitSet(G.PartnerList[1]->AvailabilityBits, 44));

    G.SetAvailabilityList(&PlayerList);
    ASSERT_EQ(G.EditList.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(G.EditList[i]->FDate, Day(i + 1));
    EXPECT_EQ(MarkedCount(1), 2);
    EXPECT_TRUE(Marked(1, 40) && Marked(1, 41));
    EXPECT_EQ(MarkedCount(2), 0);
    EXPECT_EQ(MarkedCount(3), 1);
    // Loading the object clears the partner overlay.
    EXPECT_EQ(G.PartnerAvailabilityList(), nullptr);
    ASSERT_EQ(G.PartnerList.Count(), 3);
    EXPECT_TRUE(AvailabilityBitsEmpty(G.PartnerList[1]->AvailabilityBits));

    // The copies are no records of the tournament.
    EXPECT_EQ(G.EditList[0]->Collection(), &G.EditList);
    EXPECT_EQ(T->Availabilities->IndexOf(G.EditList[0]), -1);

    TAvailabilityGrid noTournament;
    noTournament.SetAvailabilityList(&PlayerList);
    EXPECT_EQ(noTournament.EditList.Count(), 0);
    EXPECT_EQ(noTournament.AvailabilityList(), nullptr);
}

TEST_F(AvailabilityGridTest, EditsChangeOnlyTheCopyUntilTheHostSavesIt)
{
    TAvailability* stored = Stored(PlayerList, Day(2), {40});
    const TAvailabilityBits before = stored->AvailabilityBits;
    G.SetAvailabilityList(&PlayerList);
    ScopedPrompter prompter;

    Select(ColumnOf(12, 0), 2, ColumnOf(13, 0), 3);
    G.Availability_Off();
    EXPECT_EQ(Changes, 1);
    EXPECT_TRUE(Marked(2, 48) && Marked(2, 55) && Marked(3, 48));
    EXPECT_FALSE(Marked(2, 47) || Marked(2, 56));
    Select(ColumnOf(10, 0), 2, ColumnOf(10, 0), 2);
    G.Availability_On();
    EXPECT_EQ(Changes, 2);
    EXPECT_FALSE(Marked(2, 40));

    EXPECT_EQ(stored->AvailabilityBits, before);
    EXPECT_EQ(Stores, 0);
    EXPECT_TRUE(prompter->Messages.isEmpty());
}

TEST_F(AvailabilityGridTest, AMatchShowsInTheColumnItsTimeIsNearest)
{
    struct Case {
        int zoom, hour, minute, columnHour, columnMinute;
        bool shown;
    };
    const Case cases[] = {
        {1, 10, 30, 10, 0, true}, {1, 10, 31, 10, 0, false}, {1, 10, 31, 11, 0, true},  {1, 9, 31, 10, 0, true},
        {1, 9, 30, 10, 0, false}, {2, 10, 15, 10, 0, true},  {2, 10, 16, 10, 0, false}, {2, 10, 16, 10, 30, true},
        {2, 9, 45, 10, 0, false}, {4, 9, 54, 10, 0, true},   {4, 10, 8, 10, 0, true},   {4, 9, 53, 10, 0, false},
        {4, 10, 9, 10, 0, false}, {4, 10, 9, 10, 15, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " match " << c.hour << ":" << c.minute << " column "
                                        << c.columnHour << ":" << c.columnMinute);
        G.SetZoomFactor(c.zoom);
        const TMatch* match = AddMatch(2, c.hour, c.minute);
        EXPECT_EQ(G.MatchInColumn(match, ColumnOf(c.columnHour, c.columnMinute)), c.shown);
    }
}

TEST_F(AvailabilityGridTest, MatchIconsArePaintedInTheirDayAndColumnByTheEventsMatchType)
{
    TImageList images;
    const QColor colours[] = {Qt::black, Qt::darkGray, Qt::blue, Qt::darkGreen, Qt::darkCyan, Qt::darkMagenta};
    for (const QColor& colour : colours) {
        QPixmap picture(16, 16);
        picture.fill(colour);
        images.Add(picture);
    }
    G.SetImages(&images);
    G.SetMatchImageIndex(1);
    G.SetAvailabilityList(&PlayerList);
    struct Case {
        int gender, eventType, image;
    };
    const Case cases[] = {
        {gdMen, gtSingles, 1},   {gdWomen, gtSingles, 2}, {gdGirls, gtSingles, 2}, {gdMen, gtDoubles, 3},
        {gdBoys, gtDoubles, 3},  {gdWomen, gtDoubles, 4}, {gdGirls, gtDoubles, 4}, {gdMixed, gtDoubles, 5},
        {gdMixed, gtSingles, 1}, // mixed singles count as men's singles
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gender " << c.gender << " type " << c.eventType);
        G.MatchList().Clear();
        AddEvent(c.gender, c.eventType);
        AddMatch(2, 10, 30, Draws.back());
        const QImage image = Paint();
        EXPECT_EQ(PixelIn(image, ColumnOf(10, 0), 2, 8, 8), colours[c.image]);
        EXPECT_EQ(PixelIn(image, ColumnOf(11, 0), 2, 8, 8), FreeStripColour);
        EXPECT_EQ(PixelIn(image, ColumnOf(10, 0), 1, 8, 8), FreeStripColour);
    }
    // A match without an event takes the first icon; one without a time of day shows nowhere.
    G.MatchList().Clear();
    AddMatch(3, 12, 0);
    TMatch* untimed = AddMatch(1, 0, 0);
    G.SetStartHour(0);
    const QImage image = Paint();
    EXPECT_EQ(PixelIn(image, ColumnOf(12, 0), 3, 8, 8), colours[1]);
    EXPECT_EQ(PixelIn(image, ColumnOf(0, 0), 1, 8, 8), FreeStripColour);
    EXPECT_FALSE(G.MatchInColumn(untimed, 1));
    G.SetImages(nullptr);
}

TEST_F(AvailabilityGridTest, SwitchingAQuarterOffWarnsForAMatchFromSixMinutesBeforeToEightAfter)
{
    G.SetZoomFactor(4);
    struct Case {
        int offset;
        bool warns;
    };
    for (const Case c : {Case{-6, true}, Case{8, true}, Case{-7, false}, Case{9, false}, Case{0, true}}) {
        SCOPED_TRACE(c.offset);
        G.MatchList().Clear();
        G.SetAvailabilityList(&PlayerList);
        const int minutes = 10 * 60 + c.offset;
        AddMatch(2, minutes / 60, minutes % 60);
        AddMatch(1, 10, 0); // another day never warns
        ScopedPrompter prompter;
        Select(ColumnOf(10, 0), 2, ColumnOf(10, 0), 2);
        G.Availability_Off();
        ASSERT_EQ(prompter->Messages.size(), c.warns ? 1 : 0);
        if (c.warns) {
            EXPECT_EQ(prompter->Messages[0], AvailabilityWarningText);
            EXPECT_EQ(prompter->Types[0], TMsgDlgType::mtWarning);
        }
        // The quarter stays switched either way.
        EXPECT_TRUE(Marked(2, 40));
        EXPECT_EQ(MarkedCount(2), 1);
        // A quarter that was not available already is not switched again and does not warn.
        G.Availability_Off();
        EXPECT_EQ(prompter->Messages.size(), c.warns ? 1 : 0);
    }
}

TEST_F(AvailabilityGridTest, AWholeDayOnFreesTheQuartersBeforeTheStartHourAndOffLeavesThem)
{
    Stored(PlayerList, Day(1), {50});
    Stored(PlayerList, Day(2), {1, 2, 3, 40});
    G.SetAvailabilityList(&PlayerList);
    Select(0, 2, 0, 2);
    G.Availability_On();
    EXPECT_EQ(MarkedCount(2), 0);
    EXPECT_EQ(MarkedCount(1), 1);
    EXPECT_EQ(Changes, 1);

    G.SetAvailabilityList(&PlayerList);
    Select(0, 2, 0, 2);
    G.Availability_Off();
    for (int q = 0; q < 96; ++q)
        EXPECT_EQ(Marked(2, q), q >= 28 || (q >= 1 && q <= 3)) << q;
    EXPECT_EQ(MarkedCount(1), 1);
}

TEST_F(AvailabilityGridTest, ADragFromADayHeaderSwitchesFromTheColumnBeforeTheStartHour)
{
    for (const int zoom : {1, 2, 4}) {
        SCOPED_TRACE(zoom);
        G.SetZoomFactor(zoom);
        G.SetAvailabilityList(&PlayerList);
        PressCell(0, 1);
        MoveToCell(2, 1);
        const QPoint p = Centre(2, 1);
        Release(p.x(), p.y());
        ASSERT_EQ(G.Selection(), (TGridRect{0, 1, 2, 1}));
        Key(Qt::Key_Space);
        const int per = 4 / zoom;
        const int first = 4 * 7 - per;
        const int last = 4 * 7 + 2 * per - 1;
        EXPECT_EQ(MarkedCount(1), last - first + 1);
        EXPECT_TRUE(Marked(1, first) && Marked(1, last));
        EXPECT_FALSE(Marked(1, first - 1) || Marked(1, last + 1));
        // Delete switches the same block on again.
        Key(Qt::Key_Delete);
        EXPECT_EQ(MarkedCount(1), 0);
    }
}

TEST_F(AvailabilityGridTest, WithStartHourZeroADayHeaderSelectionChangesOnlyTheDaysQuarters)
{
    G.SetStartHour(0);
    for (const int zoom : {1, 4}) {
        SCOPED_TRACE(zoom);
        G.SetZoomFactor(zoom);
        G.SetAvailabilityList(&PlayerList);
        ScopedPrompter prompter;
        Select(0, 1, 3, 1);
        const int last = G.FirstQuarter(3) + G.QuartersPerColumn() - 1;
        ASSERT_NO_THROW(G.Availability_Off());
        EXPECT_EQ(MarkedCount(1), last + 1);
        EXPECT_TRUE(Marked(1, 0) && Marked(1, last));
        EXPECT_EQ(MarkedCount(2), 0);
        ASSERT_NO_THROW(G.Availability_On());
        EXPECT_EQ(MarkedCount(1), 0);
    }
}

TEST_F(AvailabilityGridTest, ASelectionInTheHeaderRowChangesNothingAndReportsNothing)
{
    G.SetAvailabilityList(&PlayerList);
    for (const TGridRect selection : {TGridRect{3, 0, 5, 0}, TGridRect{3, 2, 5, 0}, TGridRect{0, 0, 0, 0}}) {
        G.SetSelection(selection);
        G.Availability_Off();
        G.Availability_On();
    }
    EXPECT_EQ(Changes, 0);
    for (int day = 1; day <= 3; ++day)
        EXPECT_EQ(MarkedCount(day), 0);
}

TEST_F(AvailabilityGridTest, PartnerQuartersShowPaleUnlessTheObjectIsUnavailableThen)
{
    Stored(PlayerList, Day(2), {41});
    G.SetAvailabilityList(&PlayerList);
    Stored(PartnerAvailability, Day(2), {40, 41});
    G.SetPartnerAvailabilityList(&PartnerAvailability);
    const int col = ColumnOf(10, 0);
    const QImage image = Paint();
    // Four quarter strips across the 17 pixels: 0-3, 4-7, 8-11, 12-16.
    EXPECT_EQ(PixelIn(image, col, 2, 2, 8), PartnerStripColour);
    EXPECT_EQ(PixelIn(image, col, 2, 6, 8), OwnStripColour);
    EXPECT_EQ(PixelIn(image, col, 2, 10, 8), FreeStripColour);
    EXPECT_EQ(PixelIn(image, col, 2, 14, 8), FreeStripColour);
    EXPECT_EQ(PixelIn(image, col, 2, 3, 8), PartnerStripColour);
    EXPECT_EQ(PixelIn(image, col, 2, 4, 8), OwnStripColour);
    // The frame lines are redrawn lighter over the strips.
    EXPECT_EQ(PixelIn(image, col, 2, 16, 8), QColor(240, 240, 240));
    EXPECT_EQ(PixelIn(image, col, 2, 8, 16), QColor(240, 240, 240));

    G.SetZoomFactor(4);
    const QImage zoomed = Paint();
    EXPECT_EQ(PixelIn(zoomed, ColumnOf(10, 0), 2, 8, 8), PartnerStripColour);
    EXPECT_EQ(PixelIn(zoomed, ColumnOf(10, 15), 2, 8, 8), OwnStripColour);
    EXPECT_EQ(PixelIn(zoomed, ColumnOf(10, 30), 2, 8, 8), FreeStripColour);

    // Without a partner no quarter is pale.
    G.SetPartnerAvailabilityList(nullptr);
    EXPECT_EQ(PixelIn(Paint(), ColumnOf(10, 0), 2, 8, 8), FreeStripColour);
}

TEST_F(AvailabilityGridTest, DataCellsAreWhiteBeforeAnyListIsLoaded)
{
    G.GetCell(3, 2)->Color = RGB(10, 10, 10);
    const QImage image = Paint();
    EXPECT_EQ(G.GetCell(3, 2)->Color, RGB(255, 255, 255));
    EXPECT_EQ(PixelIn(image, 3, 2, 8, 8), FreeStripColour);
    EXPECT_EQ(G.GetCell(0, 2)->Color, clWindow);
}
