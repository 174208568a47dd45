// The views the data module makes for a loaded draw: which sheets, in which order, with which layout,
// their ids, and the print settings stored for each view and sheet.
#include "MatchFixture.h"
#include "RecordingViews.h"

#include "database/DrawSheets.h"
#include "platform/system/Folders.h"
#include "tests/support/BuildPaths.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Checks which views LoadOrvaneDraw makes for a draw and which print settings they get. The module
// is given a maker of recording views, which note the layout calls and settings they receive
// instead of drawing. A test shapes a draw, has its views made directly or through DrawSheets
// after a LoadDraw, and compares them as lines of text from Views, or the stored settings as lines
// from PrintRows. A view's id is the draw's id times 10000 plus its position from 1, and that id
// also keys its row in printsettings.
class DrawViewsTest : public MatchTableFixture {
  protected:
    // The recording maker has to be in place before a test makes its first view. It is handed
    // FAlive, through which the tests see how many views exist.
    void SetUp() override
    {
        MatchTableFixture::SetUp();
        MakeRecordingDrawViews(FModule, FAlive);
    }
    // The tournament is cleared first, so its draws let go of their views while FAlive still
    // exists. That counter belongs to this class and is destroyed before the members of the base.
    void TearDown() override
    {
        FTournament.Clear();
        MatchTableFixture::TearDown();
    }

    // A draw of the event with the shape the views depend on.
    TDraw* ShapedDraw(int id, int type, int size)
    {
        TDraw* d = AddDraw(id, type);
        d->FDrawSize = size;
        // An end size of 1 suits most tests; the table of shapes sets its own, such as 4 or 8 for
        // qualifying draws.
        d->FDrawEndSize = 1;
        return d;
    }
    // Makes the draw's views afresh.
    void MakeViews(TDraw* draw)
    {
        // Drops the views of the previous shape, so a test that puts one draw through many shapes
        // sees those of the current one and no others.
        draw->FOrvaneDraws.clear();
        FModule.LoadOrvaneDraw(draw);
    }
    // Each view as its id, sub type, sheet, consolation flag and layout.
    static QStringList Views(const TDraw& draw)
    {
        QStringList views;
        for (size_t i = 0; i < draw.FOrvaneDraws.size(); ++i) {
            // Expected and actual lines both go through View, so they can differ in their values
            // but not in their format.
            const RecordingDrawView& v = RecordedView(draw, int(i));
            views << View(v.FID, v.FDrawSubType, v.Layout(), v.FSheetID, v.IsConsolation);
        }
        return views;
    }
    static QString View(int64_t id, TOrvaneDrawSubType subType, const QString& layout, int sheet = 1,
                        bool consolation = false)
    {
        // Position 2 of draw 7 on sheet 3 as a consolation gives "70002 sub=… sheet=3 consolation
        // …", with the layout last; without the flag the word is left out. The last two texts go
        // in through one arg call, which fills both places in a single pass.
        return QStringLiteral("%1 sub=%2 sheet=%3%4 %5")
            .arg(id)
            .arg(int(subType))
            .arg(sheet)
            .arg(consolation ? QStringLiteral(" consolation") : QString(), layout);
    }
    // The rows of printsettings as "drawid|sheet|zoom|fittopage|center|orientation", read as the load
    // reads them (a column left NULL is 0 or false).
    QStringList PrintRows()
    {
        TDBQuery q(&FModule.ADOConnection1);
        // The order by view id and sheet makes the lines comparable as a list, whatever order the
        // rows were written in.
        q.SetSQL(QStringLiteral("select * from printsettings order by drawid, sheet"));
        q.Open();
        QStringList rows;
        for (; !q.Eof(); q.Next())
            rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                        .arg(FieldOf(q, "drawid").AsLargeInt())
                        .arg(FieldOf(q, "sheet").AsInteger())
                        .arg(FieldOf(q, "zoom").AsInteger())
                        .arg(int(FieldOf(q, "fittopage").AsBoolean()))
                        .arg(int(FieldOf(q, "center").AsBoolean()))
                        .arg(FieldOf(q, "orientation").AsInteger());
        return rows;
    }

    // Number of recording views alive now: it goes up when views are made and down when a load
    // frees them.
    int FAlive = 0;
};

TEST_F(DrawViewsTest, AnEliminationWithAPlayOffOf32GetsItsMainSheetAndTwoPlates)
{
    // Draw id 12 gives the view ids 120001 to 120003, numbered in the order of the sheets.
    TDraw* d = ShapedDraw(12, dtElimination, 32);
    d->FPlayOffSize = 32;
    // Comes back as SetVisibleColumns(5) in the calls of each of the three views; the header type
    // 2 likewise reaches them all.
    d->SetColumns(5);
    d->FHeader = 2;
    FModule.LoadOrvaneDraw(d);

    EXPECT_EQ(Views(*d), QStringList({View(120001, odMain, "DrawGeneric(32,1)"),
                                      View(120002, vdPlate5_8, "DrawGeneric(32,1)"),
                                      View(120003, vdPlate17_32, "DrawGeneric(32,1)")}));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const RecordingDrawView& v = RecordedView(*d, i);
        EXPECT_EQ(v.FDraw, d);
        EXPECT_EQ(v.FHeaderType, 2);
        // Laid out once, bound to its matches, then the draw's columns, the cursor.
        EXPECT_EQ(v.Calls, QStringList({v.Layout(), "InitMatches", "SetVisibleColumns(5)", "InitCursor"}));
        // Only the main sheet takes the font; the others keep their own.
        EXPECT_EQ(v.FontName, i == 0 ? QStringLiteral("Tahoma") : QString());
    }
}

// One shape of a draw and the views it must get. The numbers are plain ints in the order in which
// the cases list them, and 0 leaves a property unused.
struct DrawShapeCase {
    const char* Name;
    int Type, Size, EndSize, PlayOff, Consolation, ConsolationSize, Rounds;
    // Position in the view list, sub type, layout, sheet, consolation flag.
    std::vector<std::tuple<int, TOrvaneDrawSubType, const char*, int, bool>> Views;
};

// Plates depend on size and play-off together: an elimination of 16 gets none for a play-off of 8
// and one for 16, while 64 with 64 gets five. The second number of DrawGeneric follows the end
// size in a qualifying draw, is 2 for the consolation, and in the monrad runs from 1 to 14 without
// 4 and 8. Sheet 3 and the consolation flag are separate: of the triple plates only the first has
// the flag, and the continuous feed-in keeps its consolation on sheet 1 without it.
TEST_F(DrawViewsTest, EachDrawShapeGetsItsSheetsInTheirOrder)
{
    // clang-format off
    const DrawShapeCase cases[] = {
        {"compass of 32", dtCompass, 32, 1, 0, 0, 0, 0,
         {{1, odMain, "DrawCompass(32,1)", 1, false}, {2, vdCompassW, "DrawCompass(32,2)", 1, false},
          {3, vdCompassN, "DrawCompass(32,3)", 1, false}, {4, vdCompassS, "DrawCompass(32,6)", 1, false}}},
        {"compass of 64", dtCompass, 64, 1, 0, 0, 0, 0,
         {{1, odMain, "DrawCompass(64,1)", 1, false}, {2, vdCompassW, "DrawCompass(64,2)", 1, false},
          {3, vdCompassN, "DrawCompass(64,3)", 1, false}, {4, vdCompassNE, "DrawCompass(64,4)", 1, false},
          {5, vdCompassNW, "DrawCompass(64,5)", 1, false}, {6, vdCompassS, "DrawCompass(64,6)", 1, false},
          {7, vdCompassSW, "DrawCompass(64,7)", 1, false}, {8, vdCompassSE, "DrawCompass(64,8)", 1, false}}},
        {"compass of 16", dtCompass, 16, 1, 0, 0, 0, 0, {{1, odMain, "DrawCompass(16,1)", 1, false}}},
        {"elimination of 16 with a play-off of 8", dtElimination, 16, 1, 8, 0, 0, 0,
         {{1, odMain, "DrawGeneric(16,1)", 1, false}}},
        {"elimination of 16 with a play-off of 16", dtElimination, 16, 1, 16, 0, 0, 0,
         {{1, odMain, "DrawGeneric(16,1)", 1, false}, {2, vdPlate5_8, "DrawGeneric(16,1)", 1, false}}},
        {"elimination of 64 with a play-off of 64", dtElimination, 64, 1, 64, 0, 0, 0,
         {{1, odMain, "DrawGeneric(64,1)", 1, false}, {2, vdPlate5_8, "DrawGeneric(64,1)", 1, false},
          {3, vdPlate17_32, "DrawGeneric(64,1)", 1, false}, {4, vdPlate33_36, "DrawGeneric(64,1)", 1, false},
          {5, vdPlate37_48, "DrawGeneric(64,1)", 1, false}, {6, vdPlate49_64, "DrawGeneric(64,1)", 1, false}}},
        {"triple plate consolation of an elimination of 32", dtElimination, 32, 1, 0, ctTriplePlate, 0, 0,
         {{1, odMain, "DrawGeneric(32,1)", 1, false}, {2, vdPlate, "DrawElimination(16)", 3, true},
          {3, vdSpecialPlate, "DrawEliminationConsolation(16)", 3, false},
          {4, vdConsolationPlate, "DrawEliminationConsolation(8)", 3, false}}},
        {"custom consolation of its own size", dtElimination, 32, 1, 0, ctCustom, 8, 0,
         {{1, odMain, "DrawGeneric(32,1)", 1, false}, {2, vdConsolation, "DrawElimination(8)", 3, true}}},
        {"custom consolation of half the draw", dtElimination, 32, 1, 0, ctCustom, 0, 0,
         {{1, odMain, "DrawGeneric(32,1)", 1, false}, {2, vdConsolation, "DrawElimination(16)", 3, true}}},
        {"first-round consolation of a qualifying draw", dtQualifying, 32, 4, 0, ctFirstRound, 0, 0,
         {{1, odMain, "DrawGeneric(32,4)", 1, false}, {2, vdConsolation, "DrawGeneric(32,2)", 3, true}}},
        {"round robin with a consolation", dtRoundRobin, 4, 1, 0, ctFirstRound, 0, 0,
         {{1, odMain, "DrawRoundRobin(4,1)", 1, false}, {2, vdConsolation, "-", 3, true}}},
        {"qualifying draw with play-off places", dtQualifying, 32, 4, 32, 0, 0, 0,
         {{1, odMain, "DrawGeneric(32,4)", 1, false}, {2, vdPlate5_8, "DrawGeneric(32,4)", 1, false},
          {3, vdPlate17_32, "DrawGeneric(32,4)", 1, false}}},
        {"qualifying draw that ends at its play-off", dtQualifying, 32, 8, 8, 0, 0, 0,
         {{1, odMain, "DrawGeneric(32,8)", 1, false}}},
        {"double elimination of 32", dtDoubleElimination, 32, 1, 0, 0, 0, 0,
         {{1, odMain, "DrawGeneric(32,1)", 1, false}, {2, vdConsolation, "DrawGeneric(32,2)", 3, true}}},
        {"continuous feed-in of 32", dtContinuousFeedIn, 32, 1, 0, 0, 0, 0,
         {{1, odMain, "DrawContinuous(32,1)", 1, false}, {2, vdConsolation, "DrawContinuous(32,2)", 1, false},
          {3, vdPlayOff, "DrawContinuous(32,3)", 1, false}}},
        {"monrad of 128", dtMonrad, 128, 1, 0, 0, 0, 0,
         {{1, odMain, "DrawGeneric(128,1)", 1, false}, {2, vdPlate5_8, "DrawGeneric(128,2)", 1, false},
          {3, vdPlate17_32, "DrawGeneric(128,3)", 1, false}, {4, vdPlate33_36, "DrawGeneric(128,5)", 1, false},
          {5, vdPlate37_48, "DrawGeneric(128,6)", 1, false}, {6, vdPlate49_64, "DrawGeneric(128,7)", 1, false},
          {7, vdPlate65_128, "DrawGeneric(128,9)", 1, false}, {8, vdPlate69_80, "DrawGeneric(128,10)", 1, false},
          {9, vdPlate81_96, "DrawGeneric(128,11)", 1, false}, {10, vdPlate97_100, "DrawGeneric(128,12)", 1, false},
          {11, vdPlate101_112, "DrawGeneric(128,13)", 1, false},
          {12, vdPlate113_128, "DrawGeneric(128,14)", 1, false}}},
        {"ranking system 16/5", dtRankingSystem16_5, 16, 1, 0, 0, 0, 0,
         {{1, odMain, "DrawGeneric(16,1)", 1, false}, {2, vdPlate, "DrawGeneric(16,2)", 1, false}}},
        {"round robin played three times", dtRoundRobin3Times, 4, 1, 0, 0, 0, 0,
         {{1, odMain, "DrawRoundRobin(4,2)", 1, false}}},
        {"round robin home and away", dtRoundRobinHomeAndAway, 4, 1, 0, 0, 0, 0,
         {{1, odMain, "DrawRoundRobin(4,1)", 1, false}}},
        {"round robin played five times", dtRoundRobin5Times, 4, 1, 0, 0, 0, 0, {{1, odMain, "-", 1, false}}},
        {"swiss ladder", dtSwissLadder, 10, 1, 0, 0, 0, 5, {{1, odMain, "DrawSwissLadder(10,5)", 1, false}}},
        {"matchplay", dtMatchplay, 8, 1, 0, 0, 0, 0, {{1, odMain, "DrawMatchplay(8)", 1, false}}},
        {"AMT", dtAMT, 16, 1, 0, 0, 0, 0, {{1, odMain, "DrawElimination(16)", 1, false}}},
    };
    // clang-format on
    TDraw* d = ShapedDraw(7, dtNone, 0);
    // One draw goes through all the shapes, so each pass sets all seven properties; one left out
    // would carry over from the case before.
    for (const DrawShapeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        d->FDrawType = TDrawType(c.Type);
        d->FDrawSize = c.Size;
        d->FDrawEndSize = c.EndSize;
        d->FPlayOffSize = c.PlayOff;
        d->FConsolation = c.Consolation;
        // A custom consolation uses this size when it is given, here 8. At 0 it takes half the
        // draw: 32 gives DrawElimination(16).
        d->FConsolationSize = c.ConsolationSize;
        // Matters to the swiss ladder, whose layout is named by its size and rounds: 10 and 5 give
        // DrawSwissLadder(10,5).
        d->FDrawRounds = c.Rounds;
        MakeViews(d);
        // The expected ids start at 70000 because the draw's id is 7. A layout of "-" stands for a
        // view that got no layout call, such as that of the round robin played five times.
        QStringList want;
        for (const auto& [position, subType, layout, sheet, consolation] : c.Views)
            want << View(70000 + position, subType, QLatin1String(layout), sheet, consolation);
        EXPECT_EQ(Views(*d), want);
        // Every view binds its matches, with a layout or without.
        for (size_t i = 0; i < d->FOrvaneDraws.size(); ++i)
            EXPECT_TRUE(RecordedView(*d, int(i)).Calls.contains(QStringLiteral("InitMatches")));
    }
}

TEST_F(DrawViewsTest, AProgressiveKnockoutIsLaidOutFromItsTemplateAndAnyOtherSizeFromNone)
{
    // The module looks for its templates from the program folder, so that folder is pointed at the
    // one with the built archive.
    SetProgramFolder(QFileInfo(build_paths::SystemArchive()).absolutePath());
    TDraw* d = ShapedDraw(9, dtProgressiveKnockout, 0);
    // Sizes 8, 16 and 32 have a template. For 12 there is none, and the draw still gets its main
    // view, laid out from 0 lines.
    for (const int size : {8, 16, 32, 12}) {
        SCOPED_TRACE(size);
        d->FDrawSize = size;
        MakeViews(d);
        int lines = 0;
        if (size != 12) {
            // The expected number of lines is read from the template in the source tree,
            // independently of the way the module finds it.
            QFile file(build_paths::SourceDir() + QStringLiteral("/data/drawtemplates/ProgressiveKnockout%1.csv").arg(size));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            TStringList expected;
            expected.SetText(QString::fromUtf8(file.readAll()));
            lines = expected.Count();
            // An empty template would expect 0 lines, the same as a size without one, and the test
            // could no longer tell the two apart.
            ASSERT_GT(lines, 0);
        }
        EXPECT_EQ(Views(*d), QStringList(View(90001, odMain, QStringLiteral("LoadFromTemplate(%1 lines)").arg(lines))));
    }
    // The folder is a setting of the whole program and outlives this test, so it is put back for
    // the tests that follow.
    SetProgramFolder(QString());
}

// With no row in printsettings the module picks the settings itself. For an elimination of 64 that
// is landscape at 75 percent on sheet 1, for the main view and its plate alike.
TEST_F(DrawViewsTest, WithoutStoredSettingsAnEliminationOf64PrintsItsMainSheetsLandscapeAt75)
{
    TDraw* d = ShapedDraw(12, dtElimination, 64);
    d->FPlayOffSize = 8;
    d->FConsolation = ctFirstRound;
    // Defaults are given to the views but not stored: making the views must not write a row, and
    // the table is still empty at the end.
    ExpectWritesNothing([&] { FModule.LoadOrvaneDraw(d); });
    ASSERT_EQ(Views(*d), QStringList({View(120001, odMain, "DrawGeneric(64,1)"),
                                      View(120002, vdPlate5_8, "DrawGeneric(64,1)"),
                                      View(120003, vdConsolation, "DrawGeneric(64,2)", 3, true)}));
    for (int i : {0, 1}) {
        const RecordedPrint& p = RecordedView(*d, i).Print;
        EXPECT_EQ(p.Orientation, TPaperOrientation::Landscape);
        EXPECT_EQ(p.Zoom, 75);
        EXPECT_FALSE(p.Fit);
    }
    // The consolation sheet keeps the view's own settings.
    const RecordedPrint& consolation = RecordedView(*d, 2).Print;
    EXPECT_EQ(consolation.Orientation, TPaperOrientation::Portrait);
    EXPECT_EQ(consolation.Zoom, 100);
    EXPECT_FALSE(consolation.Fit);
    EXPECT_TRUE(PrintRows().isEmpty());
}

// Among the eliminations the size decides: 16 is landscape and fitted to the page, 32 landscape at
// 90 percent, 8 plain portrait. Compass, monrad, matchplay, continuous feed-in and swiss ladder
// are portrait and fitted. A qualifying draw of 32 stays portrait at 100, so the size alone
// doesn't bring the landscape.
TEST_F(DrawViewsTest, TheDefaultsDependOnDrawTypeAndSize)
{
    struct Case {
        int Type, Size;
        TPaperOrientation Orientation;
        int Zoom;
        bool Fit;
    };
    const Case cases[] = {
        {dtElimination, 16, TPaperOrientation::Landscape, 100, true}, {dtElimination, 32, TPaperOrientation::Landscape, 90, false},
        {dtElimination, 8, TPaperOrientation::Portrait, 100, false},  {dtCompass, 16, TPaperOrientation::Portrait, 100, true},
        {dtMonrad, 8, TPaperOrientation::Portrait, 100, true},        {dtMatchplay, 8, TPaperOrientation::Portrait, 100, true},
        {dtContinuousFeedIn, 8, TPaperOrientation::Portrait, 100, true}, {dtSwissLadder, 8, TPaperOrientation::Portrait, 100, true},
        {dtRoundRobin, 4, TPaperOrientation::Portrait, 100, false},   {dtQualifying, 32, TPaperOrientation::Portrait, 100, false},
    };
    TDraw* d = ShapedDraw(8, dtNone, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.Type << " size " << c.Size);
        d->FDrawType = TDrawType(c.Type);
        d->FDrawSize = c.Size;
        MakeViews(d);
        // The main view is enough here; none of these shapes asks for stored settings, as the
        // table is empty.
        const RecordedPrint& p = RecordedView(*d, 0).Print;
        EXPECT_EQ(p.Orientation, c.Orientation);
        EXPECT_EQ(p.Zoom, c.Zoom);
        EXPECT_EQ(p.Fit, c.Fit);
        EXPECT_FALSE(p.Centre);
    }
}

TEST_F(DrawViewsTest, StoredSettingsApplyToTheirViewAndSheetOnly)
{
    // The first row differs from the defaults of this draw in every setting (60 against 75
    // percent, portrait against landscape), so a value that wasn't applied shows. The second has
    // the right view id but the wrong sheet: a lookup by id alone would bring in its zoom of 10.
    Exec(QStringLiteral("insert into printsettings (drawid, sheet, zoom, fittopage, center, orientation) values "
                        "(120001, 1, 60, 1, 1, 0), (120002, 3, 10, 1, 1, 1)"));
    TDraw* d = ShapedDraw(12, dtElimination, 64);
    d->FPlayOffSize = 8;
    FModule.LoadOrvaneDraw(d);
    // A stored row replaces the defaults as a whole, the orientation included: 0 in the row means
    // portrait.
    const RecordedPrint& stored = RecordedView(*d, 0).Print;
    EXPECT_EQ(stored.Zoom, 60);
    EXPECT_TRUE(stored.Fit);
    EXPECT_TRUE(stored.Centre);
    EXPECT_EQ(stored.Orientation, TPaperOrientation::Portrait);
    // View 120002 is on sheet 1: the row of sheet 3 is not its.
    const RecordedPrint& defaults = RecordedView(*d, 1).Print;
    EXPECT_EQ(defaults.Zoom, 75);
    EXPECT_EQ(defaults.Orientation, TPaperOrientation::Landscape);
    EXPECT_FALSE(defaults.Centre);
}

// A view's settings are kept under its id and sheet. The first save adds the row, the later ones
// edit it, and PrintRows returning a single line shows that no second row appears.
TEST_F(DrawViewsTest, SavingAViewTwiceKeepsOneRowWhichTheNextLoadReads)
{
    TDraw* d = ShapedDraw(12, dtElimination, 32);
    d->FPlayOffSize = 32;
    FModule.LoadOrvaneDraw(d);
    RecordingDrawView& plate = RecordedView(*d, 1);
    // Stops the test if the view is another one: the rows expected below are written for this id.
    ASSERT_EQ(plate.FID, 120002);
    plate.SetPrintZoom(80);
    FModule.SaveOrvaneDrawSettings(&plate);
    // Only the zoom was changed, yet the row holds all the settings: the last 1 is the landscape
    // that an elimination of 32 has by default.
    EXPECT_EQ(PrintRows(), QStringList("120002|1|80|0|0|1"));
    plate.SetPrintZoom(50);
    plate.SetCenter(true);
    plate.SetPaperOrientation(TPaperOrientation::Portrait);
    FModule.SaveOrvaneDrawSettings(&plate);
    EXPECT_EQ(PrintRows(), QStringList("120002|1|50|0|1|0"));
    // With nothing changed since the last save, the row already matches and no write may follow.
    ExpectWritesNothing([&] { FModule.SaveOrvaneDrawSettings(&plate); });

    // This frees the old views, so the reference plate must not be used from here on; the new view
    // is fetched afresh.
    MakeViews(d);
    const RecordedPrint& reloaded = RecordedView(*d, 1).Print;
    EXPECT_EQ(reloaded.Zoom, 50);
    EXPECT_TRUE(reloaded.Centre);
    EXPECT_EQ(reloaded.Orientation, TPaperOrientation::Portrait);
    // The main sheet still has no row and keeps its defaults.
    EXPECT_EQ(RecordedView(*d, 0).Print.Zoom, 90);
}

// Draw 300000 gives 300000 × 10000 + 1 = 3000000001, more than a signed 32-bit integer can hold
// (2147483647). The id has to stay 64 bits wide in the view, in the table and in the lookup of the
// next load.
TEST_F(DrawViewsTest, TheViewIdsOfALargeDrawIdKeepAllTheirDigits)
{
    TDraw* d = ShapedDraw(300000, dtRoundRobin, 4);
    FModule.LoadOrvaneDraw(d);
    RecordingDrawView& v = RecordedView(*d, 0);
    ASSERT_EQ(v.FID, int64_t(3000000001));
    v.SetPrintZoom(40);
    FModule.SaveOrvaneDrawSettings(&v);
    EXPECT_EQ(Scalar(QStringLiteral("select drawid from printsettings")).toLongLong(), 3000000001LL);
    // The zoom of 40 comes back only if the load finds the row by the full id; otherwise the
    // default of 100 would stand.
    MakeViews(d);
    EXPECT_EQ(RecordedView(*d, 0).Print.Zoom, 40);
}

// Loading a draw and making its views are two steps: LoadDraw reads the rows and drops the old
// views, and DrawSheets makes the new ones on the first request.
TEST_F(DrawViewsTest, ALoadedDrawGetsItsViewsWhenFirstAskedForAndOnlyThoseOfItsLastLoad)
{
    Draw->FDrawSize = 16;
    Draw->FDrawEndSize = 1;
    Draw->FPlayOffSize = 16;
    // Three rows in the table, which the main view must find as three matches when it is bound to
    // them.
    for (int planning : {1001, 1002, 2001})
        Insert(Draw5(planning));
    OtherDraw->FDrawSize = 4;
    FModule.LoadOrvaneDraw(OtherDraw);
    // A draw of 4 has one view. It belongs to the other draw and serves as the steady 1 in all the
    // counts below.
    ASSERT_EQ(FAlive, 1);

    // The second round starts with the two views of the first still there, so it shows that a load
    // frees them and they don't pile up.
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        FModule.LoadDraw(Draw);
        // The load frees the earlier views and makes none; the other draw keeps its own.
        EXPECT_TRUE(Draw->FOrvaneDraws.empty());
        EXPECT_EQ(FAlive, 1);
        EXPECT_EQ(OtherDraw->FOrvaneDraws.size(), 1u);
        EXPECT_FALSE(Draw->FDrawLoading);

        // Asked for, they are made from the rows the load read, after it finished, and only once.
        EXPECT_EQ(DrawSheets(*Draw).size(), 2u);
        EXPECT_EQ(Views(*Draw), QStringList({View(50001, odMain, "DrawGeneric(16,1)"),
                                             View(50002, vdPlate5_8, "DrawGeneric(16,1)")}));
        // One view of the other draw plus the two just made.
        EXPECT_EQ(FAlive, 3);
        EXPECT_EQ(RecordedView(*Draw, 0).MatchesAtInit, 3);
        EXPECT_FALSE(RecordedView(*Draw, 0).LoadingAtInit);
        // DrawSheets returns the draw's own list, not a copy, and the repeated call makes nothing
        // new: the count stays at 3.
        EXPECT_EQ(&DrawSheets(*Draw), &Draw->FOrvaneDraws);
        EXPECT_EQ(FAlive, 3);
    }

    // Nothing is made while the draw is loading: its rows are not all read yet.
    FModule.LoadDraw(Draw);
    // Set by hand to stand for a load in progress; DrawSheets must then return an empty list and
    // leave the views for a later request.
    Draw->FDrawLoading = true;
    EXPECT_TRUE(DrawSheets(*Draw).empty());
    Draw->FDrawLoading = false;

    // Without a maker the draw is left without views, asked for or not.
    FModule.SetDrawViewFactory({});
    // The load has to work without a maker too. The view counted at the end is the other draw's,
    // made before the maker was taken away.
    FModule.LoadDraw(Draw);
    EXPECT_TRUE(DrawSheets(*Draw).empty());
    EXPECT_EQ(FAlive, 1);
}

// The round robins played five and six times have no rows in the file: loading the file, or the draw alone,
// still gives each its (empty) view when asked for, like every draw with rows.
TEST_F(DrawViewsTest, ADrawWithoutRowsGetsItsViewLikeADrawWithRows)
{
    // This draw is the one with a row in the table; it is loaded next to the two without rows, to
    // show that all three are treated alike.
    Draw->FDrawSize = 8;
    Draw->FDrawEndSize = 1;
    Insert(Draw5(1001));
    TDraw* fiveTimes = ShapedDraw(8, dtRoundRobin5Times, 4);
    TDraw* sixTimes = ShapedDraw(9, dtRoundRobin6Times, 4);

    // A null draw loads every draw of the file in one go. The views still wait for the DrawSheets
    // calls in the loop.
    FModule.LoadDraw(nullptr);
    for (TDraw* d : {Draw, fiveTimes, sixTimes})
        DrawSheets(*d);
    EXPECT_EQ(Views(*Draw), QStringList{View(50001, odMain, "DrawGeneric(8,1)")});
    EXPECT_EQ(Views(*fiveTimes), QStringList{View(80001, odMain, "-")});
    EXPECT_EQ(Views(*sixTimes), QStringList{View(90001, odMain, "-")});
    // The loading flag has to be off even for a draw for which no row was read; left on,
    // DrawSheets would hand out an empty list.
    EXPECT_FALSE(fiveTimes->FDrawLoading);
    EXPECT_TRUE(RecordedView(*fiveTimes, 0).Calls.contains(QStringLiteral("InitMatches")));

    // Loaded again on its own, the draw has the view of its last load only.
    FModule.LoadDraw(sixTimes);
    // Had the load kept the earlier view, the list would now hold more than the single view 90001.
    DrawSheets(*sixTimes);
    EXPECT_EQ(Views(*sixTimes), QStringList{View(90001, odMain, "-")});
    // Loading one draw alone leaves the views of the others as they were.
    EXPECT_EQ(Views(*fiveTimes), QStringList{View(80001, odMain, "-")});
}

} // namespace
