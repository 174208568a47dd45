// The sheets every draw type lays out, read back by planning number, column, row and caption.
#include "tests/controls/DrawDesignerDump.h"

#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"

#include <memory>

namespace {

// Renders draws whose fields are set in memory and compares each sheet with fixed numbers. The
// fixture supplies a tournament with one stage, AddDraw puts a draw into it, the test sets
// play-off, consolation or end sizes, and Render lays the sheet out; sizes have to be set before
// Render reads them. Planning numbers tie the expectations together: the thousands count the level
// back from the final, so in a draw of 32 column 1 is level 6 and 1001 stands in column 6, while
// the hundred thousands keep the further brackets apart.
constexpr TOrvaneDrawSubType AllSubTypes[] = {
    odMain,        vdPlayOff,      vdConsolation,  vdConsolationPlayoff, vdPlate,       vdSpecialPlate,
    vdConsolationPlate, vdPlate5_8, vdPlate17_32,  vdPlate33_36,        vdPlate37_48,  vdPlate49_64,
    vdPlate65_128, vdPlate69_80,   vdPlate81_96,   vdPlate97_100,       vdPlate101_112, vdPlate113_128,
    vdCompassW,    vdCompassS,     vdCompassN,     vdCompassSW,         vdCompassSE,   vdCompassNW,
    vdCompassNE};

// googletest builds a new fixture object for each test, so draws added in one test never reach
// another. Stage is a plain pointer to an item of T's own collection, valid only while T lives; no
// test frees it or a draw.
class DrawRenderTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        T = std::make_unique<TTournament>();
        Stage = T->Stages->Add();
        Stage->FStageType = stMainDraw;
    }

    // The draw stays in T for the rest of the test, so repeated calls pile up, and the consolation
    // test relies on that when it reads the last one added. position is where the place numbers
    // start: with 17, third place is 17 + 3 - 1 = 19.
    TDraw* AddDraw(uint8_t drawType, int size, int position = 1)
    {
        TDraw* d = T->Draws->Add();
        d->FDrawType = drawType;
        d->FDrawSize = size;
        d->SetPosition(position);
        d->SetStage(Stage);
        return d;
    }

    // Each call fills a fresh designer, so two renders of one draw can be compared without columns
    // or bracket counts carrying over. The draw is no copy, though: rendering can write to it, as
    // the check of FLastFeedInRound shows.
    static std::unique_ptr<TDrawDesigner> Render(TDraw* draw, TOrvaneDrawSubType subType, int outputType = 0)
    {
        auto d = std::make_unique<TDrawDesigner>();
        d->RenderDraw(draw, subType, outputType);
        return d;
    }

    // Column (counted from 1), row and caption of the line with the planning number.
    static QString Where(const TDrawDesigner& d, int planning)
    {
        int column = 0;
        // The search goes column by column and stops at the first hit, so a number laid twice is
        // reported only at its leftmost place. A hit in column 5, row 66 reads "5:66 Position 3-4"
        // with a left caption, "5:66" without one.
        const TDrawLine* line = FindLine(d, planning, &column);
        if (!line)
            return QStringLiteral("none");
        return QStringLiteral("%1:%2%3").arg(column).arg(line->Row()).arg(
            line->CaptionLeft().isEmpty() ? QString() : QStringLiteral(" ") + line->CaptionLeft());
    }

    std::unique_ptr<TTournament> T;
    TStage* Stage = nullptr;
};

} // namespace

TEST_F(DrawRenderTest, AnEliminationMainSheetShowsThePlayOffForThirdPlaceInItsLastTwoColumns)
{
    for (const auto& [position, caption] : {std::pair{1, "Position 3-4"}, std::pair{17, "Position 19-20"}}) {
        TDraw* draw = AddDraw(dtElimination, 32, position);
        draw->FPlayOffSize = 4;
        const auto d = Render(draw, odMain);
        // The bracket alone would count 32, 16, 8, 4, 2, 1. The play-off adds 2003 and 2004 to
        // column 5 and 1003 to column 6, which makes 4 and 2. It starts on row 66, below 32 entry
        // lines of two rows each, and its winner stands on row 67 between the pair.
        EXPECT_EQ(LineCounts(*d), std::vector<int>({32, 16, 8, 4, 4, 2}));
        EXPECT_EQ(Where(*d, 2003), QStringLiteral("5:66 ") + caption);
        EXPECT_EQ(Where(*d, 2004), "5:68");
        EXPECT_EQ(Where(*d, 1003), "6:67");
        // BracketID ends as the number of brackets laid, here the main one and the play-off.
        EXPECT_EQ(d->BracketID, 2);
        EXPECT_EQ(d->FDrawType, dtElimination);
        // The printed sheet is the same.
        EXPECT_EQ(DumpColumns(*Render(draw, odMain, 1)), DumpColumns(*d));
    }
}

TEST_F(DrawRenderTest, PlacesFiveToEightAreOnTheMainSheetUpTo16LinesAndOnTheirOwnSheetBeyond)
{
    TDraw* small = AddDraw(dtElimination, 16);
    small->FPlayOffSize = 8;
    const auto main16 = Render(small, odMain);
    // Sections follow one another downwards: 16 lines fill rows 2 to 32, third place takes 34 and
    // 36, places 5 to 8 take 38 to 44, and places 7-8 begin on 46.
    EXPECT_EQ(Where(*main16, 3005), "3:38 Position 5-8");
    EXPECT_EQ(Where(*main16, 2007), "4:46 Position 7-8");
    EXPECT_EQ(Plannings(*main16, 5), std::vector<int>({1001, 1003, 1005, 1007}));
    EXPECT_EQ(Render(small, vdPlate5_8)->MaxRow(), 0);

    TDraw* large = AddDraw(dtElimination, 32);
    large->FPlayOffSize = 8;
    EXPECT_EQ(Where(*Render(large, odMain), 3005), "none");
    const auto plate = Render(large, vdPlate5_8);
    // The place sheet keeps all six columns of the draw, so 3005 stays in column 4, the column of
    // level 3, though its rows start again at 2.
    EXPECT_EQ(plate->Columns.Count(), 6);
    EXPECT_EQ(Where(*plate, 3005), "4:2 Position 5-8");
    EXPECT_EQ(Where(*plate, 2007), "5:10 Position 7-8");
    EXPECT_EQ(plate->BracketID, 2);

    // Places 9 to 16 follow once they are played off, named by the draw's place texts.
    large->FPlayOffSize = 16;
    // Places 5 to 8 use rows 2 to 8 and places 7-8 rows 10 and 12, so places 9 to 16 start on row
    // 14. Playing off n places takes n / 2 brackets: 2 and 4 make the 6.
    const auto places = Render(large, vdPlate5_8);
    EXPECT_EQ(places->BracketID, 6);
    EXPECT_EQ(Where(*places, 4009), "3:14 Position 9-16");
}

TEST_F(DrawRenderTest, ThePlaceSheetsOfAnEliminationDrawLayTheirBracketsUnderEachOther)
{
    TDraw* draw = AddDraw(dtElimination, 64, 5);
    // Position 5 shifts the captions by four: place 17 is named 21 and place 31 is named 35. The
    // 16 places take 8 brackets, and level 5 is column 3 because a draw of 64 begins with level 7.
    const auto d = Render(draw, vdPlate17_32);
    EXPECT_EQ(d->BracketID, 8);
    EXPECT_EQ(d->Columns.Count(), 7);
    EXPECT_EQ(Where(*d, 5017), "3:2 Position 21-28");
    EXPECT_EQ(Where(*d, 2031), "6:78 Position 35-36");
    for (const TOrvaneDrawSubType subType : {vdPlate33_36, vdPlate37_48, vdPlate49_64})
        EXPECT_GT(Render(draw, subType)->BracketID, 0) << subType;
    // Places beyond 64 are for Monrad draws only.
    EXPECT_EQ(Render(draw, vdPlate65_128)->Columns.Count(), 0);
}

TEST_F(DrawRenderTest, AConsolationSheetTakesItsBracketFromTheConsolationType)
{
    // The edition is fixed because the size of a consolation can depend on it, as the federation
    // test shows.
    ScopedEdition general(0);
    struct Case {
        int Consolation;
        std::vector<int> Counts;
    } cases[] = {
        {ctFirstRound, {16, 8, 4, 2, 1}},
        {ctFirstMatch, {16, 16, 8, 4, 2, 1}},
        {ctFullFeedIn, {16, 16, 8, 8, 4, 2, 1}},
    };
    // The full feed-in case has to stay last, since the check after the loop reads the last draw
    // added. A line count that repeats, such as 16, 16, is a round in which further losers join,
    // so the field does not halve.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Consolation);
        TDraw* draw = AddDraw(dtElimination, 32);
        draw->FConsolation = c.Consolation;
        const auto d = Render(draw, vdConsolation);
        EXPECT_EQ(LineCounts(*d), c.Counts);
        const TDrawLine* first = d->Columns.Items(0)->DrawLines().Items(0);
        EXPECT_EQ(first->Row(), 2);
        EXPECT_TRUE(first->ShowSource());
        EXPECT_EQ(d->Columns.Items(0)->DrawLines().Items(1)->Row(), 6);
    }
    // A full feed-in consolation without a last feed-in round takes losers up to round 8.
    EXPECT_EQ(T->Draws->GetItem(T->Draws->Count() - 1)->FLastFeedInRound, 8);

    // The consolation's play-off for third place is laid as a main bracket.
    TDraw* draw = AddDraw(dtElimination, 32);
    draw->FConsolation = ctFirstRound;
    draw->FConsolationPlayOffSize = 4;
    // Row 65 for the winner puts the pair on rows 64 and 66, the two-row step of a main bracket.
    // With the four-row step of the consolation lines above, the winner would stand on 66.
    const auto d = Render(draw, vdConsolation);
    EXPECT_EQ(Where(*d, 102003), "4:64 Position 3-4");
    EXPECT_EQ(Where(*d, 101003), "5:65");
    EXPECT_FALSE(FindLine(*d, 102004)->ShowSource());
}

TEST_F(DrawRenderTest, TheFederationEditionsSizeTheConsolationByItsOwnSize)
{
    ScopedEdition seniors(6);
    TDraw* draw = AddDraw(dtElimination, 32);
    draw->FConsolation = ctFirstRound;
    draw->FConsolationSize = 8;
    // The 16 first-round losers would give five columns; the size of 8 starts the sheet one level
    // later.
    EXPECT_EQ(LineCounts(*Render(draw, vdConsolation)), std::vector<int>({8, 4, 2, 1}));
    // No size of its own is half the draw there too.
    draw->FConsolationSize = 0;
    EXPECT_EQ(LineCounts(*Render(draw, vdConsolation)), std::vector<int>({16, 8, 4, 2, 1}));
}

TEST_F(DrawRenderTest, ARepechageConsolationSheetHoldsOnlyTheRepechageLayout)
{
    for (const int consolation : {ctRepechageSemiFinalist, ctRepechageAllRounds}) {
        TDraw* draw = AddDraw(dtElimination, 32);
        draw->FConsolation = consolation;
        // This size has no effect here: a play-off would add lines that the bare repechage layout,
        // drawn with the same offset of 100000, does not have, and the dumps would differ.
        draw->FConsolationPlayOffSize = 4;
        const auto d = Render(draw, vdConsolation);
        TDrawDesigner expected;
        if (consolation == ctRepechageSemiFinalist)
            expected.DrawRepechage(100000, 32);
        else
            expected.DrawFullRepechage(100000, 32);
        EXPECT_EQ(DumpColumns(*d), DumpColumns(expected)) << consolation;
        EXPECT_EQ(d->BracketID, 0);
    }
}

TEST_F(DrawRenderTest, PlateSheetsAreConsolationBracketsOfTheirOwnNumbers)
{
    TDraw* draw = AddDraw(dtElimination, 32);
    // The hundred thousands name the sheet and the thousands fix its size: level n starts with
    // 2^(n-1) lines, so 105001 goes with 16 lines and 304001 with 8.
    const struct {
        TOrvaneDrawSubType SubType;
        int First;
        int Lines;
    } plates[] = {{vdPlate, 105001, 16}, {vdSpecialPlate, 205001, 16}, {vdConsolationPlate, 304001, 8}};
    for (const auto& p : plates) {
        const auto d = Render(draw, p.SubType);
        ASSERT_GT(d->Columns.Count(), 0);
        EXPECT_EQ(Plannings(*d, 1).front(), p.First) << p.SubType;
        EXPECT_EQ(d->Columns.Items(0)->NumLinesInColumn(), p.Lines) << p.SubType;
        EXPECT_EQ(d->Columns.Items(0)->DrawLines().Items(1)->Row(), 6) << p.SubType;
    }
}

TEST_F(DrawRenderTest, ACompassDrawOf16HasNoSheetsAndOneOf64HasOneBracketPerDirection)
{
    TDraw* draw = AddDraw(dtCompass, 16);
    // The array also holds sheets of other draw types, so a compass draw is asked for sub types it
    // has no layout for. A new sub type is covered here only once it is added to the array.
    for (const TOrvaneDrawSubType subType : AllSubTypes)
        EXPECT_EQ(Render(draw, subType)->Columns.Count(), 0) << subType;

    TDraw* large = AddDraw(dtCompass, 64);
    const struct {
        TOrvaneDrawSubType SubType;
        int First;
    } directions[] = {{odMain, 7001},        {vdCompassW, 106001},  {vdCompassNE, 204001}, {vdCompassSW, 304001},
                      {vdCompassN, 405001},  {vdCompassNW, 504001}, {vdCompassS, 605001},  {vdCompassSE, 704001}};
    for (const auto& dir : directions) {
        const auto d = Render(large, dir.SubType);
        EXPECT_EQ(d->BracketID, 1) << dir.SubType;
        EXPECT_EQ(Plannings(*d, 1).front(), dir.First) << dir.SubType;
    }
    EXPECT_EQ(Render(large, vdPlate)->Columns.Count(), 0);
}

TEST_F(DrawRenderTest, TheCompassSheetsOf32CarryTheirSectionCaptions)
{
    TDraw* draw = AddDraw(dtCompass, 32);
    const auto north = Render(draw, vdCompassN);
    EXPECT_EQ(north->BracketID, 6);
    EXPECT_EQ(north->Columns.Count(), 4);
    // Places 5 to 8 take rows 2 to 8, so 202003, the first line of the next pair, lands on row 10.
    EXPECT_EQ(Where(*north, 203001), "2:2 MD Pos 5-8");
    EXPECT_EQ(Where(*north, 202003), "3:10");
    // Where puts "column:row" before the first blank; section from field 1 on drops it, so only
    // the caption is fixed and the row may move.
    EXPECT_EQ(Where(*north, 503001).section(QLatin1Char(' '), 1), "MD Pos 13-16");
    const auto south = Render(draw, vdCompassS);
    EXPECT_EQ(Where(*south, 303001), "2:2 CD Pos 21-24");
    EXPECT_EQ(Where(*south, 703001).section(QLatin1Char(' '), 1), "CD Pos 29-32");
    // 102003 and 102004 next to 102001 and 102002 are the third-place pair of the west bracket.
    EXPECT_EQ(Plannings(*Render(draw, vdCompassW), 4), std::vector<int>({102001, 102002, 102003, 102004}));
    EXPECT_EQ(Render(draw, vdCompassNE)->Columns.Count(), 0);
}

TEST_F(DrawRenderTest, ADoubleEliminationOf32ShowsItsLosersBracketOnTheConsolationSheetOnly)
{
    TDraw* large = AddDraw(dtDoubleElimination, 32);
    const auto main32 = Render(large, odMain);
    EXPECT_EQ(main32->Columns.Count(), 8);
    // The double elimination layout does not add to BracketID, so 0 here does not mean an empty
    // sheet.
    EXPECT_EQ(main32->BracketID, 0);
    for (const TDrawDesignerColumn* column : main32->Columns)
        for (const TDrawLine* line : column->DrawLines())
            EXPECT_LT(line->Planning(), 100000);
    const auto losers = Render(large, vdConsolation);
    EXPECT_EQ(LineCounts(*losers), std::vector<int>({16, 16, 8, 8, 4, 4, 2, 2, 1}));
    EXPECT_EQ(Plannings(*losers, 1).front(), 109001);

    // Small draws show both brackets on the main sheet, the losers' one below, from the first column.
    TDraw* small = AddDraw(dtDoubleElimination, 8);
    const auto main8 = Render(small, odMain);
    EXPECT_EQ(Where(*main8, 105001), "1:19");
    // The losers' bracket adds 4, 4, 2, 2, 1 from column 1 on, which leaves 8, 4, 2, 2, 2, 1 for
    // the main one.
    EXPECT_EQ(LineCounts(*main8), std::vector<int>({12, 8, 4, 4, 3, 1}));
    EXPECT_EQ(Where(*main8, 101001), "5:31");
}

TEST_F(DrawRenderTest, AQualifyingDrawNamesItsQualifiersAndInAConsolationStageFeedsItsLines)
{
    ScopedEdition general(0);
    Stage->FStageType = stQualifying;
    TDraw* draw = AddDraw(dtQualifying, 16);
    draw->FDrawEndSize = 4;
    // An end size of 4 stops the bracket at level 3, whose four lines carry the qualifier names as
    // right captions.
    const auto d = Render(draw, odMain);
    EXPECT_EQ(LineCounts(*d), std::vector<int>({16, 8, 4}));
    EXPECT_EQ(DumpColumn(*d, 3), "3001@5s{Q1} 3002@13s{Q2} 3003@21s{Q3} 3004@29s{Q4}");

    Stage->FStageType = stConsolation;
    // Only the stage has changed, yet the entry lines now stand four rows apart: 2 and 6 meet on
    // 4, 10 and 14 on 12, and those two on 8. Splitting the dump at blanks works because these
    // lines have no captions.
    const auto consolation = Render(draw, odMain);
    EXPECT_EQ(DumpColumn(*consolation, 1).section(QLatin1Char(' '), 0, 2), "5001@2o> 5002@6o 5003@10o>");
    EXPECT_EQ(DumpColumn(*consolation, 3), "3001@8s 3002@24s 3003@40s 3004@56s");

    // Its consolation's play-off for third place keeps the consolation spacing there.
    draw->FConsolation = ctFirstRound;
    draw->FConsolationPlayOffSize = 4;
    const auto sheet = Render(draw, vdConsolation);
    EXPECT_EQ(LineCounts(*sheet), std::vector<int>({8, 4, 4, 2}));
    EXPECT_EQ(Where(*sheet, 102003), "3:32 Position 3-4");
    EXPECT_EQ(Where(*sheet, 102004), "3:36");
    EXPECT_TRUE(FindLine(*sheet, 102004)->ShowSource());
}

TEST_F(DrawRenderTest, QualifyingPlaceSheetsCountTheirPlacesFromTheQualifiers)
{
    TDraw* draw = AddDraw(dtQualifying, 32);
    draw->FDrawEndSize = 8;
    draw->FPlayOffSize = 32;
    // The eight qualifiers are taken off the place numbers, so 17 becomes 9 and 9 becomes 1. The
    // sheet for 5 to 8 then holds only the four brackets from place 9 on.
    EXPECT_EQ(Where(*Render(draw, vdPlate17_32), 5017), "2:2 Position 9-16");
    const auto places = Render(draw, vdPlate5_8);
    EXPECT_EQ(places->BracketID, 4);
    EXPECT_EQ(Where(*places, 4009), "3:2 Position 1-8");

    // Third place is played off only when the draw ends before it.
    draw->FPlayOffSize = 4;
    EXPECT_EQ(Render(draw, odMain)->BracketID, 1);
    draw->FDrawEndSize = 2;
    EXPECT_EQ(Render(draw, odMain)->BracketID, 2);
}

TEST_F(DrawRenderTest, AMonradSheetPlaysOffEveryPlace)
{
    TDraw* draw = AddDraw(dtMonrad, 8);
    const auto main8 = Render(draw, odMain);
    // Eight places take four brackets: 1-8, 5-8, 3-4 and 7-8. Each ends in one winner's line,
    // hence the odd numbers in the last column.
    EXPECT_EQ(main8->BracketID, 4);
    EXPECT_EQ(Plannings(*main8, 4), std::vector<int>({1001, 1003, 1005, 1007}));

    TDraw* large = AddDraw(dtMonrad, 128);
    EXPECT_EQ(Where(*Render(large, vdPlate81_96), 5081), "4:2 Position 81-96");
    EXPECT_EQ(Where(*Render(large, vdPlate113_128), 5113), "4:2 Position 113-120");
    EXPECT_EQ(Render(large, vdPlate65_128)->BracketID, 2);
    EXPECT_EQ(Render(large, vdPlate5_8)->BracketID, 6);
    EXPECT_EQ(Render(large, odMain)->BracketID, 2);
}

TEST_F(DrawRenderTest, AContinuousFeedInPlayOffSheetEndsInFinalPositions5To32)
{
    TDraw* draw = AddDraw(dtContinuousFeedIn, 32, 9);
    const auto d = Render(draw, vdPlayOff);
    EXPECT_EQ(d->BracketID, 28);
    // Here the last column has a line for each of the 28 final positions, not just the odd ones
    // that the Monrad sheet ends in.
    std::vector<int> places;
    for (int p = 1005; p <= 1032; ++p)
        places.push_back(p);
    EXPECT_EQ(Plannings(*d, 6), places);
    EXPECT_EQ(Plannings(*d, 3).front(), 4017);
    EXPECT_EQ(Plannings(*d, 3).back(), 4032);
    EXPECT_EQ(LineCounts(*Render(draw, odMain)), std::vector<int>({32, 16, 8, 4, 2, 1}));
}

TEST_F(DrawRenderTest, TheRankingSystemNumbersItsPlayOffsOnFromTheMainBracket)
{
    TDraw* draw = AddDraw(dtRankingSystem16_5, 16);
    const auto d = Render(draw, odMain);
    EXPECT_EQ(Plannings(*d, 5), std::vector<int>({1001, 1003, 1005, 1007}));
    EXPECT_EQ(Plannings(*d, 4), std::vector<int>({2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008}));
    EXPECT_EQ(Where(*d, 2003), "4:34 Position 3-4");
    // The main bracket uses 5001 to 5016, so the play-off entries go on at 5017, back in column 1
    // and on row 38, after the third-place pair on 34 and 36.
    EXPECT_EQ(Where(*d, 5017), "1:38");
    EXPECT_TRUE(FindLine(*d, 5017)->ShowSource());
    EXPECT_EQ(Where(*d, 2007).section(QLatin1Char(' '), 1), "Position 7-8");

    const auto plate = Render(draw, vdPlate);
    EXPECT_EQ(plate->BracketID, 4);
    EXPECT_EQ(Where(*plate, 3009), "2:2 Position 9-12");
}

TEST_F(DrawRenderTest, MatchplayHasOneLayoutAndRoundRobinsNone)
{
    TDraw* draw = AddDraw(dtMatchplay, 16);
    TDrawDesigner expected;
    expected.DrawMatchPlay(16);
    for (const TOrvaneDrawSubType subType : {odMain, vdConsolation, vdCompassNE})
        EXPECT_EQ(DumpColumns(*Render(draw, subType)), DumpColumns(expected));

    // These types give an empty sheet and no exception. The cast in the message is needed because
    // a uint8_t would be streamed as a character.
    for (const uint8_t drawType : {dtRoundRobin, dtRoundRobinHomeAndAway, dtAMT, dtSwissLadder, dtNone}) {
        TDraw* other = AddDraw(drawType, 8);
        EXPECT_EQ(Render(other, odMain)->Columns.Count(), 0) << int(drawType);
    }
}
