// The bracket layout designer's brackets, fixed layouts, print rows and section places, read back as the
// draw view reads them.
#include "tests/controls/DrawDesignerDump.h"

#include "platform/system/Edition.h"

#include <limits>

namespace {

// The main bracket of 32 lines: six columns, the lowest line on row 64.
void MainBracketOf32(TDrawDesigner& d)
{
    Bracket(d, {.Size = 32});
    ASSERT_EQ(d.Columns.Count(), 6);
    ASSERT_EQ(d.MaxRow(), 64);
}

} // namespace

TEST(DrawDesignerBracket, AKnockOutBracketStartsOnRow2AndHalvesItsLinesMidwayBetweenTheirFeeders)
{
    TDrawDesigner d;
    EXPECT_EQ(d.MaxRow(), 0);
    Bracket(d, {.Size = 8});
    // An entry such as "4001@2" is planning number 4001 on row 2. The thousands count the rounds
    // back from the last column, the rest numbers the lines in the column. Rows 2 and 4 feed row
    // 3, rows 3 and 7 feed row 5, and rows 5 and 13 feed row 9.
    EXPECT_EQ(DumpColumns(d),
              QStringList({"4001@2> 4002@4 4003@6> 4004@8 4005@10> 4006@12 4007@14> 4008@16",
                           "3001@3s> 3002@7s 3003@11s> 3004@15s", "2001@5s> 2002@13s", "1001@9s"}));
    EXPECT_EQ(d.MaxRow(), 16);
    EXPECT_EQ(d.BracketID, 1);
    EXPECT_EQ(d.FSize, 8);
    for (const TDrawDesignerColumn* column : d.Columns) {
        EXPECT_EQ(column->Width(), 160);
        EXPECT_EQ(column->Title(), "title");
        // The first bracket on a sheet has number 1, so the whole column belongs to it and bracket
        // 2 has no lines yet.
        EXPECT_EQ(column->NumLinesOfBracket(1), column->NumLinesInColumn());
        EXPECT_EQ(column->NumLinesOfBracket(2), 0);
    }
    EXPECT_EQ(d.Columns.Items(1)->LastPlanning(), 3004);
    EXPECT_EQ(d.Columns.Items(1)->DrawLines().Owner(), d.Columns.Items(1));
    EXPECT_EQ(d.Columns.Items(1)->Designer(), &d);
    // The percentage is the line's row divided by the lowest row of the sheet, so it depends on
    // the other columns too: 2 of 16 here, and 9 of 16 for the last round.
    EXPECT_DOUBLE_EQ(d.Columns.Items(0)->Percentage(0), 2.0 / 16);
    EXPECT_DOUBLE_EQ(d.Columns.Items(3)->Percentage(0), 9.0 / 16);
}

TEST(DrawDesignerBracket, AConsolationBracketSpacesItsFirstColumnFourRowsApartAndMarksItsSources)
{
    TDrawDesigner d;
    Bracket(d, {.Size = 4, .Consolation = true});
    // The first lines stand on rows 2, 6, 10 and 14, and the midway rule goes on from there: 4 and
    // 12, then 8.
    EXPECT_EQ(DumpColumns(d), QStringList({"3001@2o> 3002@6o 3003@10o> 3004@14o", "2001@4s> 2002@12s", "1001@8s"}));
}

TEST(DrawDesignerBracket, ASizeOneBracketWithOneQualifyingRoundIsOneLine)
{
    TDrawDesigner d;
    Bracket(d, {.Size = 1, .Rounds = 1});
    EXPECT_EQ(DumpColumns(d), QStringList({"1001@2"}));
}

TEST(DrawDesignerBracket, APlayOffBracketEndsInTheLastColumnTwoRowsBelowTheSheet)
{
    TDrawDesigner d;
    MainBracketOf32(d);
    // The offset is added to the planning numbers, so 2001 becomes 2003 and 1001 becomes 1003. The
    // first line goes two rows below row 64, on 66, and the winner's line midway between 66 and
    // 68. Two lines need two columns, here the fifth and the sixth.
    Bracket(d, {.Offset = 2, .Size = 2, .Rounds = 1, .Caption = "Position 3-4"});
    EXPECT_EQ(d.Columns.Count(), 6);
    EXPECT_EQ(Plannings(d, 5).back(), 2004);
    // The main bracket already has two lines in the fifth column, so the new ones start at index
    // 2. In the last column, which held one line, the new one is at index 1.
    EXPECT_EQ(DumpLine(*d.Columns.Items(4)->DrawLines().Items(2)), "2003@66>[Position 3-4]");
    EXPECT_EQ(DumpLine(*d.Columns.Items(4)->DrawLines().Items(3)), "2004@68");
    EXPECT_EQ(DumpLine(*d.Columns.Items(5)->DrawLines().Items(1)), "1003@67s");
    EXPECT_EQ(d.Columns.Items(4)->NumLinesOfBracket(2), 2);

    // Without a planning offset the caption is not written; not right-aligned, the bracket starts left.
    TDrawDesigner plain;
    MainBracketOf32(plain);
    // Starting in the first of six columns makes the numbers begin at 6001 again, as there is no
    // offset to keep them apart from the main bracket's. The lines follow its 32 and 16 lines,
    // hence the indexes 32 and 16.
    Bracket(plain, {.Size = 2, .Rounds = 1, .RightAlign = false, .Caption = "ignored"});
    EXPECT_EQ(DumpLine(*plain.Columns.Items(0)->DrawLines().Items(32)), "6001@66>");
    EXPECT_EQ(DumpLine(*plain.Columns.Items(1)->DrawLines().Items(16)), "5001@67s");
}

TEST(DrawDesignerBracket, AutomaticPlanningContinuesEachColumnAndSkipsTheRunnerUpsPlace)
{
    TDrawDesigner d;
    Bracket(d, {.Size = 4});
    ASSERT_EQ(Plannings(d, 2), std::vector<int>({2001, 2002}));
    ASSERT_EQ(Plannings(d, 3), std::vector<int>({1001}));
    // Numbering goes on from the highest number in the column: after 2002 come 2003 and 2004. In
    // the last column 1001 would be followed by 1002, but that number is passed over and the line
    // becomes 1003.
    Bracket(d, {.Offset = 2, .Auto = true, .Size = 2, .Caption = "Position 3-4"});
    EXPECT_EQ(DumpColumns(d), QStringList({"3001@2> 3002@4 3003@6> 3004@8",
                                           "2001@3s> 2002@7s 2003@10>[Position 3-4] 2004@12", "1001@5s 1003@11s"}));
}

TEST(DrawDesignerBracket, AFullFeedInBracketKeepsTheCountOfEveryFeedColumn)
{
    TDrawDesigner d;
    Bracket(d, {.Offset = 100000, .Size = 32, .Type = btFullFeedin, .Consolation = true, .LastFeedInRound = 8});
    // A feed column repeats the count of the column before it. That happens at 32, 16 and 8, the
    // last feed-in round asked for, and from there the lines only halve: 4, 2, 1.
    EXPECT_EQ(LineCounts(d), std::vector<int>({32, 32, 16, 16, 8, 8, 4, 2, 1}));
    // The lines of a column as long as the one before take the losers fed in from the main draw.
    const TDrawLines& feed = d.Columns.Items(1)->DrawLines();
    // Nine columns put the second one in round 8, so its first number is 100000 + 8000 + 1.
    EXPECT_EQ(DumpLine(*feed.Items(0)), "108001@4s>");
    EXPECT_EQ(DumpLine(*feed.Items(1)), "108002@8o");
    // The feed lines are four rows apart, so the second pair is on rows 12 and 16 and its winner
    // on row 14.
    EXPECT_EQ(DumpLine(*d.Columns.Items(2)->DrawLines().Items(1)), "107002@14s");
    EXPECT_EQ(Plannings(d, 9), std::vector<int>({101001}));

    // Feeding in up to the last round adds a feed column per round; below 2 there is no such round.
    TDrawDesigner last;
    Bracket(last, {.Size = 8, .Type = btFullFeedin, .LastFeedInRound = 2});
    EXPECT_EQ(LineCounts(last), std::vector<int>({8, 8, 4, 4, 2, 2, 1}));
    TDrawDesigner none;
    // The round is checked before anything is laid, so the sheet is still without columns after
    // the error.
    EXPECT_THROW(Bracket(none, {.Size = 8, .Type = btFullFeedin, .LastFeedInRound = 1}), EInvalidOp);
    EXPECT_EQ(none.Columns.Count(), 0);
}

TEST(DrawDesignerBracket, FirstMatchAndAMTBracketsFeedTheirMarkedColumns)
{
    struct Case {
        TBracketType Type;
        int Size;
        // Lines per column from left to right; a repeated count is a feed column. The AMT type
        // adds two columns to the halving ones and repeats 16 and 8 for sizes 32 and 64. At size
        // 16 nothing is repeated and the two extra columns stay empty at the end.
        std::vector<int> Counts;
    } cases[] = {
        {btFirstMatch, 8, {8, 8, 4, 2, 1}},
        {btAMT, 32, {32, 16, 16, 8, 8, 4, 2, 1}},
        {btAMT, 64, {64, 32, 16, 16, 8, 8, 4, 2, 1}},
        {btAMT, 16, {16, 8, 4, 2, 1, 0, 0}},
        {btRepechage, 8, {8, 4, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Type << "/" << c.Size);
        TDrawDesigner d;
        Bracket(d, {.Size = c.Size, .Type = c.Type});
        EXPECT_EQ(LineCounts(d), c.Counts);
    }
}

TEST(DrawDesignerBracket, TheLastColumnOfAQualifyingBracketNamesItsQualifiersOrPlaces)
{
    // The marks depend on the edition, so it is fixed here: edition 0 writes them, while edition 6
    // in the last part of the test does not.
    ScopedEdition general(0);
    struct Case {
        bool Qualification;
        bool Consolation;
        // This is the number of lines the last column keeps. A bracket of 8 stops after two
        // columns with 4, and runs through four columns with 1.
        int Rounds;
        // Qualifiers are numbered Q1 to Q4. Places start at Position and go up by two per line, as
        // each line decides two places: 5, 7, 9, 11. A consolation bracket gets no marks here, nor
        // does a bracket played down to one line.
        QString LastColumn;
    } cases[] = {
        {true, false, 4, "3001@3s{Q1} 3002@7s{Q2} 3003@11s{Q3} 3004@15s{Q4}"},
        {false, false, 4, "3001@3s{5.} 3002@7s{7.} 3003@11s{9.} 3004@15s{11.}"},
        {false, true, 4, "3001@4s 3002@12s 3003@20s 3004@28s"},
        {true, false, 1, "1001@9s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.LastColumn.toStdString());
        TDrawDesigner d;
        Bracket(d, {.Size = 8, .Rounds = c.Rounds, .Position = 5, .Qualification = c.Qualification,
                    .Consolation = c.Consolation});
        // Four qualifiers leave two columns, numbered as the two rounds before the last four.
        EXPECT_EQ(Plannings(d, 1).front(), 4001);
        EXPECT_EQ(DumpColumn(d, d.Columns.Count()), c.LastColumn);
    }

    // The federation editions write no qualifier or place marks.
    ScopedEdition seniors(6);
    TDrawDesigner d;
    Bracket(d, {.Size = 8, .Rounds = 4, .Qualification = true});
    EXPECT_EQ(DumpColumn(d, 2), "3001@3s 3002@7s 3003@11s 3004@15s");
}

TEST(DrawDesignerBracket, AWrappedPlayOffBracketMovesLeftButKeepsItsPlanningNumbers)
{
    TDrawDesigner d;
    MainBracketOf32(d);
    d.WrapLastColumn = true;
    Bracket(d, {.Offset = 2, .Size = 2, .Rounds = 1, .Caption = "Position 3-4"});
    // Aligned to the right the bracket would fill columns 5 and 6; wrapping moves it to 4 and 5.
    // The numbers still end in 2004 and 1003, so a number's thousands no longer tell the column.
    // Column 6 keeps just the main final.
    EXPECT_EQ(d.Columns.Items(3)->LastPlanning(), 2004);
    EXPECT_EQ(d.Columns.Items(4)->LastPlanning(), 1003);
    EXPECT_EQ(d.Columns.Items(5)->NumLinesInColumn(), 1);

    // The main bracket and consolation brackets stay where they are.
    Bracket(d, {.Offset = 100000, .Size = 2, .Rounds = 1, .Consolation = true});
    EXPECT_EQ(d.Columns.Items(5)->LastPlanning(), 101001);
}

TEST(DrawDesignerBracket, ABracketPastColumn19StopsWithARangeErrorAndKeepsWhatItLaid)
{
    TDrawDesigner fits;
    // The bracket needs two columns and ends in the last one, so with 19 columns it takes 18 and
    // 19 and just fits. One column more makes the same call fail.
    fits.SetMinColumns(19);
    Bracket(fits, {.Offset = 2, .Size = 2, .Rounds = 1});
    EXPECT_EQ(Plannings(fits, 19), std::vector<int>({1003}));

    TDrawDesigner d;
    d.SetMinColumns(20);
    EXPECT_THROW(Bracket(d, {.Offset = 2, .Size = 2, .Rounds = 1}), ERangeError);
    // The error comes after the line in column 20 has been added, and nothing is taken back. A
    // caller that catches it has the finished lines on the sheet.
    EXPECT_EQ(d.Columns.Count(), 20);
    EXPECT_EQ(Plannings(d, 19), std::vector<int>({2003, 2004}));
    EXPECT_EQ(Plannings(d, 20), std::vector<int>({1003}));

    // Feed-in marks beyond column 20 stop the bracket before it lays a line.
    TDrawDesigner wide;
    // A size of 4096 halves to 1 in 13 columns, and feeding in down to round 2 repeats 12 of them,
    // 25 columns in all.
    EXPECT_THROW(Bracket(wide, {.Size = 4096, .Type = btFullFeedin, .LastFeedInRound = 2}), ERangeError);
    EXPECT_EQ(wide.Columns.Count(), 0);

    // The fixed layouts have the same limit.
    TDrawDesigner repechage;
    // Size 32 gives five columns further down and 1 << 20 gives twenty, one per power of two. The
    // twentieth is still filled before the error, whereas the double elimination below stops
    // before its first column.
    EXPECT_THROW(repechage.DrawRepechage(0, 1 << 20), ERangeError);
    EXPECT_EQ(repechage.Columns.Count(), 20);
    EXPECT_EQ(Plannings(repechage, 20), std::vector<int>({1001, 1002}));
    TDrawDesigner doubleElimination;
    EXPECT_THROW(doubleElimination.DrawDoubleElimination(1 << 19), ERangeError);
    EXPECT_EQ(doubleElimination.Columns.Count(), 0);
}

TEST(DrawDesignerBracket, OverflowOfPlanningAndRowArithmeticRaisesWithoutAHalfLaidLine)
{
    constexpr int Max = std::numeric_limits<int>::max();
    TDrawDesigner planning;
    Bracket(planning, {.Size = 2});
    // The first number would be 2001 + Max - 1000, past the largest int. The sum is checked before
    // a line is added, so the earlier bracket keeps its 2 and 1 lines.
    EXPECT_THROW(Bracket(planning, {.Offset = Max - 1000, .Size = 2}), EIntOverflow);
    EXPECT_EQ(LineCounts(planning), std::vector<int>({2, 1}));

    TDrawDesigner row;
    row.SetMinColumns(1);
    // The next bracket starts two rows below the lowest line, and Max - 1 + 2 does not fit in an
    // int.
    row.Columns.Items(0)->DrawLines().Add()->FRow = Max - 1;
    EXPECT_THROW(Bracket(row, {.Size = 2}), EIntOverflow);
    EXPECT_EQ(LineCounts(row), std::vector<int>({1}));

    TDrawDesigner automatic;
    automatic.SetMinColumns(1);
    // Automatic numbering takes the column's highest number plus one, which overflows at Max.
    automatic.Columns.Items(0)->DrawLines().Add()->FPlanning = Max;
    EXPECT_THROW(Bracket(automatic, {.Auto = true, .Size = 2}), EIntOverflow);
    EXPECT_EQ(LineCounts(automatic), std::vector<int>({1}));

    TDrawDesigner size;
    EXPECT_THROW(Bracket(size, {.Size = 0}), EInvalidOp);
    EXPECT_EQ(size.Columns.Count(), 0);
}

TEST(DrawDesignerFixedLayouts, MatchPlayMirrorsTheLosersSideLeftOfTheEntryLines)
{
    TDrawDesigner d;
    d.DrawMatchPlay(8);
    // The entry lines are in the middle column. Winners go right with 4 and 2 lines, losers go
    // left with the same rows and numbers raised by 100000: 4001 and 104001 are both on row 3.
    EXPECT_EQ(DumpColumns(d),
              QStringList({"103001@5s 103002@13s", "104001@3s< 104002@7s 104003@11s< 104004@15s",
                           "5001@2>< 5002@4 5003@6>< 5004@8 5005@10>< 5006@12 5007@14>< 5008@16",
                           "4001@3s> 4002@7s 4003@11s> 4004@15s", "3001@5s 3002@13s"}));
    // The lines of this fixed layout carry bracket number 0, while those laid by Bracket count
    // from 1.
    for (const TDrawDesignerColumn* column : d.Columns)
        EXPECT_EQ(column->NumLinesOfBracket(0), column->NumLinesInColumn());
}

TEST(DrawDesignerFixedLayouts, RepechageFeedsTheLosersInBeforeEachHalvingRound)
{
    TDrawDesigner d;
    d.DrawRepechage(100000, 32);
    // Feeding in keeps the number of lines and moves them down, from row 2 to 4 and later from 6
    // to 10. A halving round lies midway again: rows 4 and 8 give 6, rows 10 and 18 give 14. It
    // ends with two lines, not one.
    EXPECT_EQ(DumpColumns(d),
              QStringList({"105001@2o> 105002@6o 105003@10o> 105004@14o 105005@18o> 105006@22o 105007@26o> "
                           "105008@30o",
                           "104001@4s> 104002@8o 104003@12s> 104004@16o 104005@20s> 104006@24o 104007@28s> "
                           "104008@32o",
                           "103001@6s> 103002@14s 103003@22s> 103004@30s", "102001@10s> 102002@18o 102003@26s> 102004@34o",
                           "101001@14s 101002@30s"}));

    TDrawDesigner full;
    // The full form starts with half the size and has two columns for each count down to 4, then
    // one column of 2: five columns for 16 and eleven for 128.
    full.DrawFullRepechage(100000, 16);
    EXPECT_EQ(LineCounts(full), std::vector<int>({8, 8, 4, 4, 2}));
    EXPECT_EQ(Plannings(full, 1).front(), 105001);
    TDrawDesigner full128;
    full128.DrawFullRepechage(0, 128);
    EXPECT_EQ(LineCounts(full128), std::vector<int>({64, 64, 32, 32, 16, 16, 8, 8, 4, 4, 2}));
}

TEST(DrawDesignerFixedLayouts, DoubleEliminationEndsInTheWinnersFinalAgainstTheLosersWinner)
{
    TDrawDesigner d;
    d.DrawDoubleElimination(8);
    // The losers' winner enters on row 15 against the winner on row 9, which gives row 12. The
    // final lies between rows 12 and 17; the half of 29 is rounded down to 14.
    EXPECT_EQ(DumpColumns(d), QStringList({"6001@2> 6002@4 6003@6> 6004@8 6005@10> 6006@12 6007@14> 6008@16",
                                           "5001@3s> 5002@7s 5003@11s> 5004@15s", "4001@5s> 4002@13s",
                                           "3001@9s> 3002@15o", "2001@12s> 2002@17o", "1001@14s"}));
}

TEST(DrawDesignerPrinting, PrintRowsPackEachBracketOfTheSectionBelowTheOneBefore)
{
    TDrawDesigner d;
    Bracket(d, {.Size = 8});
    Bracket(d, {.Offset = 2, .Size = 2, .Rounds = 1});
    // X1 and X2 are the first and last column of the printed section, counted from 1. They must be
    // set before CalculatePrintRows, which gives the section's first column print rows two apart,
    // starting at 2.
    d.X1 = 2;
    d.X2 = 3;
    d.CalculatePrintRows();
    // The column is counted from 1 here, as in X1 and X2, while Items counts from 0.
    auto printRows = [&](int c) {
        std::vector<int> rows;
        for (const TDrawLine* line : d.Columns.Items(c - 1)->DrawLines())
            rows.push_back(line->PrintRow());
        return rows;
    };
    EXPECT_EQ(printRows(1), std::vector<int>(8, 0));
    EXPECT_EQ(printRows(2), std::vector<int>({2, 4, 6, 8}));
    // The first bracket ends on print row 8 in column 2, so the play-off lines start two lower, on
    // 10 and 12. Column 4 lies just past the section but still gets rows, midway between its
    // feeders: 5 and 11. Column 1, left of the section, stays at 0.
    EXPECT_EQ(printRows(3), std::vector<int>({3, 7, 10, 12}));
    EXPECT_EQ(printRows(4), std::vector<int>({5, 11}));

    // Within the section's columns 2 and 3, four lines at most, print rows 2 to 12.
    EXPECT_DOUBLE_EQ(d.SectionPercentage(1, 0), 0.1 + 0.8 * 2 / 13);
    // With n lines at most, a margin of 1 / (2 * (n + 1)) is kept on either side: 0.1 for four
    // lines, leaving 0.8. Print row 12 counts as 12 - 2 + 2 = 12 out of 12 - 2 + 3 = 13.
    EXPECT_DOUBLE_EQ(d.SectionPercentage(2, 3), 0.1 + 0.8 * 12 / 13);
    // An index past the end counts as print row 0 and gives the bare margin, whereas a negative
    // index gives plain 0.
    EXPECT_DOUBLE_EQ(d.SectionPercentage(2, 9), 0.1 + 0.8 * 0 / 13);
    EXPECT_EQ(d.SectionPercentage(1, -1), 0);
    // The second half of each column: print rows 6 to 12, two lines at most.
    d.Q1 = 2;
    // Q1 is the part wanted and Q2 the number of parts. Two lines give a margin of 1 / 6 and leave
    // 2 / 3; print row 12 becomes 12 - 6 + 2 = 8 out of 12 - 6 + 3 = 9.
    d.Q2 = 2;
    EXPECT_DOUBLE_EQ(d.SectionPercentage(2, 3), 1.0 / 6 + (2.0 / 3) * 8 / 9);
    d.Q1 = 3;
    // Part 3 of 2 reaches past the lines of the column, and the list's own range check raises the
    // error.
    EXPECT_THROW(d.SectionPercentage(2, 3), EListError);
}

TEST(DrawDesignerPrinting, RankingAndDoubleEliminationSheetsPrintOnTheirOwnRows)
{
    for (const uint8_t drawType : {dtRankingSystem16_5, dtDoubleElimination}) {
        TDrawDesigner d;
        d.FDrawType = drawType;
        Bracket(d, {.Size = 8});
        d.X1 = 2;
        d.X2 = 3;
        d.CalculatePrintRows();
        // Column 4 is checked as well, because the column right after the section also gets print
        // rows. For these draw types the sheet's own rows are taken over without packing.
        for (int c = 2; c <= 4; ++c)
            for (const TDrawLine* line : d.Columns.Items(c - 1)->DrawLines())
                EXPECT_EQ(line->PrintRow(), line->Row()) << int(drawType) << " " << line->Planning();
    }
}

TEST(DrawDesignerPrinting, PercentagesOfASheetWithoutRowsAreZero)
{
    TDrawDesigner d;
    // Columns without lines leave the lowest row at 0, the divisor of the percentage, so this case
    // has to give 0 and not a division by zero.
    d.SetMinColumns(2);
    EXPECT_EQ(d.Columns.Items(0)->Percentage(0), 0);
    // A line that has just been added is still on row 0, so the sheet has a line now but its
    // lowest row does not change.
    d.Columns.Items(1)->DrawLines().Add();
    EXPECT_EQ(d.MaxRow(), 0);
    EXPECT_EQ(d.Columns.Items(1)->Percentage(0), 0);
    EXPECT_EQ(d.SectionPercentage(0, -5), 0);
}
