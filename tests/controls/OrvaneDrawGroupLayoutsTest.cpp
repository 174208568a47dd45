// The draw sheets laid out from fixed coordinates: round-robin and Swiss-ladder grids with their
// standings, the continuous feed-in sheets, the compass on one sheet and the matchplay sheet. Columns are
// counted as the sheet shows them: the optional columns are hidden on a new view.
#include "tests/controls/DrawSheetFixture.h"

#include <QScrollBar>
#include <functional>
#include <vector>

namespace {

// Marks the diagonal of a round-robin grid, where an entry would meet itself. The paler grey below
// marks promoted and relegated ranks, and the two differ so that a test can tell them apart.
constexpr TColor GroupGridGrey = RGB(224, 224, 224);
constexpr TColor GroupRankGrey = RGB(240, 240, 240);

// The helpers address cells by shown column, which skips hidden ones. Tests that index
// OrvaneTableCells or call GetCell count the hidden cells too, so the two kinds of column number
// must not be mixed.
class DrawGroupLayoutTest : public DrawSheetTest {
  protected:
    // The cell in the c-th shown column of a row (hidden optional columns skipped), none past the end.
    static const TOrvaneTableCell* Shown(const TOrvaneDraw& v, int c, int r)
    {
        if (r < 0 || r >= v.Rows())
            return nullptr;
        // Counts visible cells only. With a visible, a hidden and a visible cell, c = 1 gives the
        // third: the first is compared as 0, the hidden one is skipped, the last is compared as 1.
        // A negative c matches nothing.
        int shown = 0;
        for (const TOrvaneTableCell* cell : v.OrvaneTableRows()[r]->OrvaneTableCells) {
            if (!cell->Visible)
                continue;
            if (shown++ == c)
                return cell;
        }
        return nullptr;
    }
    static int ShownCount(const TOrvaneDraw& v, int r)
    {
        // Unlike Shown, this does not check the row, so r must lie between 0 and Rows() - 1.
        int shown = 0;
        for (const TOrvaneTableCell* cell : v.OrvaneTableRows()[r]->OrvaneTableCells)
            shown += cell->Visible ? 1 : 0;
        return shown;
    }
    static int TagAt(const TOrvaneDraw& v, int c, int r)
    {
        // -1 means that there is no such cell. It is kept apart from 0, which is the tag of an
        // existing cell without a place.
        const TOrvaneTableCell* cell = Shown(v, c, r);
        return cell ? cell->Tag : -1;
    }
    static QString TextAt(const TOrvaneDraw& v, int c, int r)
    {
        const TOrvaneTableCell* cell = Shown(v, c, r);
        return cell && cell->Items.Count() > 0 ? cell->Items[0]->Text : QStringLiteral("<none>");
    }
    // Where the place's line is: the shown column and row of the cell with the tag that carries the bracket
    // line; (-1, -1) when no such cell exists.
    static std::pair<int, int> LineOf(const TOrvaneDraw& v, int tag)
    {
        // Rows are searched from the top and the first hit wins. Several cells can share a place's
        // tag, for example the one above its line, so the bottom frame decides which one is the
        // line.
        for (int r = 0; r < v.Rows(); ++r)
            for (int c = 0; c < ShownCount(v, r); ++c) {
                const TOrvaneTableCell* cell = Shown(v, c, r);
                if (cell->Tag == tag && cell->FrameBottom)
                    return {c, r};
            }
        return {-1, -1};
    }
};

// --- round robins and Swiss ladders

TEST_F(DrawGroupLayoutTest, ARoundRobinOfFourHasItsGridGreyDiagonalAndPlaces)
{
    T->StatList->Add(T->Stats->ItemByID(3));
    auto v = ViewOf(dtRoundRobin, 4);
    v->DrawRoundRobin(4, 1);
    // One title row, four entries, the standings title in row 5 and four ranks in rows 6 to 9.
    ASSERT_EQ(v->Rows(), 10);
    for (int p = 0; p <= 4; ++p)
        EXPECT_EQ(ShownCount(*v, p), 6) << p;
    // Columns 0 and 1 hold the number and the names, so opponent n stands in column n + 1. Row 1,
    // column 4 is entry 1 against entry 3, with tag 1 * 1000 + 4 - 1 = 1003.
    for (int p = 1; p <= 4; ++p)
        for (int q = 2; q <= 5; ++q) {
            const TOrvaneTableCell* cell = Shown(*v, q, p);
            const bool diagonal = q - 1 == p;
            EXPECT_EQ(cell->Color == GroupGridGrey, diagonal) << q << "," << p;
            EXPECT_EQ(cell->ReplaceColorWhenPrinting, diagonal) << q << "," << p;
            EXPECT_EQ(cell->Tag, p * 1000 + q - 1);
        }
    EXPECT_EQ(TagAt(*v, 4, 1), 1003);
    // The number and the name cell both carry the entry's own tag, the row times 1000 with no
    // opponent added.
    EXPECT_EQ(TagAt(*v, 0, 3), 3000);
    EXPECT_EQ(TagAt(*v, 1, 3), 3000);
    EXPECT_EQ(TextAt(*v, 0, 2), QStringLiteral("2"));
    EXPECT_EQ(TextAt(*v, 3, 0), QStringLiteral("2"));
    // The entry's two lines share the name cell, one half each.
    const TOrvaneTableCell* names = Shown(*v, 1, 2);
    ASSERT_EQ(names->Items.Count(), 2);
    EXPECT_EQ(names->Items[0]->ItemType, 1);
    EXPECT_EQ(names->Items[0]->ItemAlignment, iaTopHalf);
    EXPECT_EQ(names->Items[1]->ItemType, 2);
    EXPECT_EQ(names->Items[1]->ItemAlignment, iaBottomHalf);
    EXPECT_EQ(v->OrvaneTableRows()[1]->Height, 40);
    EXPECT_EQ(v->OrvaneTableRows()[5]->Height, 28);
    // The standings title asks whether the standings are calculated.
    EXPECT_EQ(TextAt(*v, 1, 5), QStringLiteral("Standings"));
    EXPECT_EQ(TagAt(*v, 1, 5), 1001);
    EXPECT_EQ(Shown(*v, 1, 5)->Items[0]->ItemType, 11);
    // Points are given as column and row. Home and end span the entry rows 1 to 4 and leave out
    // the standings below.
    EXPECT_EQ(v->FHomePos, QPoint(0, 1));
    EXPECT_EQ(v->FEndPos, QPoint(0, 4));
}

// Two blocks of four opponents follow the number and the names, which makes 2 + 2 * 4 = 10 shown
// columns.
TEST_F(DrawGroupLayoutTest, PlayedThreeTimesTheGridRepeatsItsOpponents)
{
    auto v = ViewOf(dtRoundRobin3Times, 4);
    v->DrawRoundRobin(4, 2);
    ASSERT_EQ(ShownCount(*v, 0), 10);
    QStringList titles;
    for (int q = 2; q < 10; ++q)
        titles << TextAt(*v, q, 0);
    EXPECT_EQ(titles.join(QLatin1Char(' ')), QStringLiteral("1 2 3 4 1 2 3 4"));
    // Grey once in every block, places numbered on through both.
    EXPECT_EQ(Shown(*v, 7, 2)->Color, GroupGridGrey);
    // Entry 2 meets itself in column 3 and, one block of four further on, in column 7. The tags do
    // not start again with the block: column 9 is the eighth opponent, so row 4 ends with 4008.
    EXPECT_EQ(Shown(*v, 3, 2)->Color, GroupGridGrey);
    EXPECT_EQ(TagAt(*v, 9, 4), 4008);
}

// One rank goes up and one goes down out of four, so ranks 1 and 4 are grey and 2 and 3 are not.
// The colour must cover each cell of the row, those of the sets included.
TEST_F(DrawGroupLayoutTest, PromotedAndRelegatedRanksAreGreyAcrossTheirStandingsRow)
{
    T->StatList->Add(T->Stats->ItemByID(3));
    T->StatList->Add(T->Stats->ItemByID(51));
    auto v = ViewOf(dtRoundRobin, 4);
    v->FDraw->FNumEntriesUp = 1;
    v->FDraw->FNumEntriesDown = 1;
    v->DrawRoundRobin(4, 1);
    // Rank, names, one value and the three cells of the sets.
    for (int k = 1; k <= 4; ++k) {
        // Row 5 is the standings title, so rank k stands in row 5 + k.
        const int r = 5 + k;
        ASSERT_EQ(v->OrvaneTableRows()[r]->Cols(), 6);
        for (const TOrvaneTableCell* cell : v->OrvaneTableRows()[r]->OrvaneTableCells)
            EXPECT_EQ(cell->Color == GroupRankGrey, k == 1 || k == 4) << k;
    }
    // The pair of sets: its own widths, its tags and the dash between.
    const TOrvaneTableRow* rank2 = v->OrvaneTableRows()[7];
    EXPECT_EQ(rank2->OrvaneTableCells[3]->Width(), 31);
    EXPECT_EQ(rank2->OrvaneTableCells[4]->Width(), 8);
    EXPECT_EQ(rank2->OrvaneTableCells[5]->Width(), 30);
    EXPECT_EQ(rank2->OrvaneTableCells[3]->Items[0]->Tag, 7);
    EXPECT_EQ(rank2->OrvaneTableCells[4]->Items[0]->Text, QStringLiteral("-"));
    EXPECT_EQ(rank2->OrvaneTableCells[4]->Tag, 0);
    EXPECT_EQ(rank2->OrvaneTableCells[5]->Items[0]->Tag, 8);
    // A standings cell has a negative tag made of its rank and its column: rank 2, column 5 gives
    // -(2 * 1000 + 5).
    EXPECT_EQ(rank2->OrvaneTableCells[5]->Tag, -2005);
    const TOrvaneTableRow* title = v->OrvaneTableRows()[5];
    // The title row has to match the three cells of the sets below it. Its first cell shrinks to
    // nothing and the middle one carries the caption.
    EXPECT_EQ(title->OrvaneTableCells[3]->Width(), 0);
    EXPECT_EQ(title->OrvaneTableCells[4]->Width(), 70);
    EXPECT_EQ(title->OrvaneTableCells[4]->Items[0]->Text, QStringLiteral("Sets"));
}

TEST_F(DrawGroupLayoutTest, ASwissLadderHasARoundPerColumnAndItsFiveStatistics)
{
    auto v = ViewOf(dtSwissLadder, 8);
    // Set on purpose although a ladder ignores it: without a promoted rank, the check below for
    // plain cells would prove nothing.
    v->FDraw->FNumEntriesUp = 2;
    v->DrawSwissLadder(8, 3);
    // One title row, eight entries, the standings title in row 9 and eight ranks in rows 10 to 17.
    ASSERT_EQ(v->Rows(), 18);
    EXPECT_EQ(ShownCount(*v, 0), 5);
    EXPECT_EQ(TextAt(*v, 2, 0), QStringLiteral("Round") + QStringLiteral(" 1"));
    EXPECT_EQ(TextAt(*v, 3, 0), QStringLiteral("Round") + QStringLiteral(" 2"));
    EXPECT_EQ(TextAt(*v, 4, 0), QStringLiteral("Round") + QStringLiteral(" 3"));
    // No diagonal and no promotion marks on a ladder.
    for (int r = 1; r < 18; ++r)
        for (const TOrvaneTableCell* cell : v->OrvaneTableRows()[r]->OrvaneTableCells)
            EXPECT_EQ(cell->Color, clWindow) << r;
    // Cells without items add an empty string, so the joined text shows the position of every
    // caption. Rank, names, three single values and two groups of three cells make eleven.
    QStringList captions;
    for (const TOrvaneTableCell* cell : v->OrvaneTableRows()[9]->OrvaneTableCells)
        captions << (cell->Items.Count() > 0 ? cell->Items[0]->Text : QString());
    EXPECT_EQ(captions.join(QLatin1Char('|')), QStringLiteral("|Standings|Pl.|Won|BHZ||Sets|||Games|"));
    // A ladder's standings title is plain text with no tag, whereas the round robin of four above
    // has tag 1001 and item type 11 there.
    EXPECT_EQ(v->OrvaneTableRows()[9]->OrvaneTableCells[1]->Tag, 0);
    EXPECT_EQ(v->OrvaneTableRows()[9]->OrvaneTableCells[1]->Items[0]->ItemType, 0);
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(v->OrvaneTableRows()[9 + k]->Cols(), 11) << k;
    EXPECT_EQ(v->OrvaneTableRows()[11]->OrvaneTableCells[3]->Tag, -2003);
    EXPECT_EQ(v->OrvaneTableRows()[11]->OrvaneTableCells[3]->Items[0]->Tag, 4);
    // The column stands for a round here and not for an opponent: row 2, column 4 is entry 2 in
    // round 3, hence 2003.
    EXPECT_EQ(TagAt(*v, 4, 2), 2003);
}

TEST_F(DrawGroupLayoutTest, StandingsCellsNeverBindToAMatch)
{
    auto v = ViewOf(dtSwissLadder, 8);
    v->DrawSwissLadder(8, 3);
    // Chosen to collide: the standings cell of rank 2 in column 3 is tagged -2003, so only the
    // sign keeps it apart from this match.
    TMatch* m = AddRow(v->FDraw, 2003);
    v->InitMatches();
    EXPECT_EQ(Shown(*v, 4, 2)->Data, m);
    for (int r = 10; r < 18; ++r)
        for (const TOrvaneTableCell* cell : v->OrvaneTableRows()[r]->OrvaneTableCells)
            EXPECT_EQ(cell->Data, nullptr) << r;
}

TEST_F(DrawGroupLayoutTest, TheExtraColumnsOfAGroupShowBothPlayersOfALine)
{
    auto v = ViewOf(dtRoundRobin, 3);
    v->DrawRoundRobin(3, 1);
    v->SetVisibleColumns(64); // club
    int clubColumn = -1;
    // The column is found by its caption, so the test does not depend on where the optional
    // columns stand. Col() counts hidden cells as well, which is why GetCell is used with it below
    // and not Shown.
    for (const TOrvaneTableCell* cell : v->OrvaneTableRows()[0]->OrvaneTableCells)
        if (cell->Visible && cell->Items.Count() > 0 && cell->Items[0]->Text == QStringLiteral("Club"))
            clubColumn = cell->Col();
    ASSERT_GT(clubColumn, 0);
    EXPECT_EQ(v->GetCell(clubColumn, 0)->Items[0]->ItemType, 0);
    const TOrvaneTableCell* cell = v->GetCell(clubColumn, 2);
    ASSERT_EQ(cell->Items.Count(), 2);
    // One item for each player of the entry, 161 in the upper half and 162 in the lower, like the
    // two name lines of the cell.
    EXPECT_EQ(cell->Items[0]->ItemType, 161);
    EXPECT_EQ(cell->Items[0]->ItemAlignment, iaTopHalf);
    EXPECT_EQ(cell->Items[1]->ItemType, 162);
    EXPECT_EQ(cell->Items[1]->ItemAlignment, iaBottomHalf);
    EXPECT_EQ(cell->Tag, 2000);
    EXPECT_TRUE(cell->Visible);
    // The standings rows have no extra cells.
    EXPECT_EQ(v->OrvaneTableRows()[5]->Cols(), 2 + 0);
}

// --- continuous feed-in

TEST_F(DrawGroupLayoutTest, AContinuousSixteenPlaysFromItsFirstRoundToFirstAndSecondPlace)
{
    auto v = ViewOf(dtContinuousFeedIn, 16);
    v->DrawContinuous(16, 1);
    // Line i stands in row 2 * i, so the sixteen lines reach down to row 32, and place 2 is played
    // out on the rows around them.
    ASSERT_EQ(v->Rows(), 36);
    EXPECT_EQ(ShownCount(*v, 0), 7);
    for (int i = 1; i <= 16; ++i) {
        EXPECT_EQ(LineOf(*v, 5000 + i), std::make_pair(1, 2 * i)) << i;
        EXPECT_EQ(TextAt(*v, 0, 2 * i), QString::number(i));
    }
    EXPECT_EQ(LineOf(*v, 1001), std::make_pair(5, 17));
    EXPECT_EQ(TextAt(*v, 6, 17), QStringLiteral("1."));
    EXPECT_EQ(LineOf(*v, 1002), std::make_pair(5, 29));
    EXPECT_EQ(TextAt(*v, 6, 29), QStringLiteral("2."));
    EXPECT_EQ(TextAt(*v, 6, 0), QStringLiteral("Winner"));
    EXPECT_EQ(TextAt(*v, 5, 0), QStringLiteral("Final"));
    EXPECT_EQ(TextAt(*v, 1, 0), QStringLiteral("Round 1"));
    // The first round names only; scores and officials from the second round on.
    EXPECT_EQ(Shown(*v, 1, 3)->Items.Count(), 1);
    EXPECT_EQ(TagAt(*v, 2, 4), 4001);
    EXPECT_EQ(Shown(*v, 2, 4)->Items[0]->ItemType, 3);
    EXPECT_EQ(Shown(*v, 2, 5)->Items[0]->ItemType, 8);
    // Lines 1 and 2 of the first round meet.
    EXPECT_TRUE(Shown(*v, 1, 3)->FrameRight);
    EXPECT_TRUE(Shown(*v, 1, 4)->FrameRight);
    EXPECT_FALSE(Shown(*v, 1, 5)->FrameRight);
}

TEST_F(DrawGroupLayoutTest, TheContinuousPlayOffSheetPutsEveryFinalPositionInOneColumn)
{
    auto v = ViewOf(dtContinuousFeedIn, 32, vdPlayOff);
    v->DrawContinuous(32, 3);
    ASSERT_EQ(v->Rows(), 104);
    for (int place = 5; place <= 32; ++place) {
        // A place that is not on the sheet comes back as column -1 and fails the check for column
        // 4, so a gap among the places cannot go unnoticed.
        const auto [c, r] = LineOf(*v, 1000 + place);
        EXPECT_EQ(c, 4) << place;
        EXPECT_EQ(TextAt(*v, 5, r), QString::number(place) + QLatin1Char('.')) << place;
    }
    // The bracket for place 9: four places at (1, 11) and the rounds after them.
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(LineOf(*v, 3009 + j), std::make_pair(2, 13 + 2 * j)) << j;
    // Each line lies halfway between the two that feed it: rows 13 and 15 give 14, rows 17 and 19
    // give 18, and those two give 16 for place 9.
    EXPECT_EQ(LineOf(*v, 2009), std::make_pair(3, 14));
    EXPECT_EQ(LineOf(*v, 2010), std::make_pair(3, 18));
    EXPECT_EQ(LineOf(*v, 1009), std::make_pair(4, 16));
}

TEST_F(DrawGroupLayoutTest, TheContinuousConsolationSheetFeedsThePlacesForThirdAndFourth)
{
    auto v = ViewOf(dtContinuousFeedIn, 16, vdConsolation);
    v->DrawContinuous(16, 2);
    ASSERT_EQ(v->Rows(), 74);
    EXPECT_EQ(LineOf(*v, 6017), std::make_pair(1, 2));
    EXPECT_EQ(LineOf(*v, 5017), std::make_pair(2, 4));
    // Place 3 is fed by 2003 in row 14 and 2004 in row 30, both checked below, and (14 + 30) / 2 =
    // 22.
    EXPECT_EQ(LineOf(*v, 1003), std::make_pair(6, 22));
    EXPECT_EQ(TextAt(*v, 7, 22), QStringLiteral("3."));
    EXPECT_EQ(LineOf(*v, 1016), std::make_pair(6, 72));
    // The lines a mini bracket only draws are the places of the smaller brackets beside it.
    EXPECT_EQ(LineOf(*v, 2003), std::make_pair(5, 14));
    EXPECT_EQ(LineOf(*v, 2004), std::make_pair(5, 30));
}

// --- compass

TEST_F(DrawGroupLayoutTest, ACompassOfEightShowsEveryDirectionOnOneSheet)
{
    auto v = ViewOf(dtCompass, 8);
    v->DrawCompass(8, 1);
    ASSERT_EQ(v->Rows(), 24);
    EXPECT_EQ(ShownCount(*v, 0), 7);
    for (int i = 1; i <= 8; ++i) {
        // East's eight lines stand just right of the numbers, one in every second row. The
        // sections starting at row 18 lie below the last of them in row 16.
        EXPECT_EQ(LineOf(*v, 4000 + i), std::make_pair(4, 2 * i)) << i;
        EXPECT_EQ(TextAt(*v, 3, 2 * i), QString::number(i));
    }
    EXPECT_EQ(LineOf(*v, 2001).first, 6);
    EXPECT_EQ(LineOf(*v, 2002).first, 6);
    // The winner's line shares column 6 with the two lines that feed it, and lies in row 9, the
    // middle of rows 2 to 16.
    EXPECT_EQ(LineOf(*v, 1001), std::make_pair(6, 9));
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(LineOf(*v, 103000 + i), std::make_pair(2, 3 + 4 * (i - 1))) << i;
    EXPECT_EQ(LineOf(*v, 402001), std::make_pair(5, 18));
    EXPECT_EQ(LineOf(*v, 402002), std::make_pair(5, 22));
    EXPECT_EQ(LineOf(*v, 602001), std::make_pair(2, 18));
    EXPECT_EQ(LineOf(*v, 602002), std::make_pair(2, 22));
    // West shows where its players come from, East's first round does not.
    EXPECT_EQ(Shown(*v, 2, 4)->Items[0]->ItemType, 7);
    // The row above a line already carries that line's tag: row 3 belongs to 4002, whose line is
    // in row 4.
    EXPECT_EQ(TagAt(*v, 4, 3), 4002);
    EXPECT_EQ(Shown(*v, 4, 3)->Items.Count(), 1);
    EXPECT_EQ(Shown(*v, 4, 3)->Items[0]->ItemType, 2);
    // Rounds counted outwards from the numbers, both ways.
    EXPECT_EQ(TextAt(*v, 1, 0), QStringLiteral("Final"));
    EXPECT_EQ(TextAt(*v, 2, 0), QStringLiteral("Semifinals"));
    EXPECT_EQ(TextAt(*v, 4, 0), QStringLiteral("Quarterfinals"));
    EXPECT_EQ(TextAt(*v, 6, 0), QStringLiteral("Final"));
    EXPECT_EQ(v->FHomePos, QPoint(4, 1));
}

TEST_F(DrawGroupLayoutTest, ACompassOfFourHasNoTitlesNumbersOrExtraColumns)
{
    auto v = ViewOf(dtCompass, 4);
    v->DrawCompass(4, 1);
    ASSERT_EQ(v->Rows(), 9);
    // Cols() counts hidden cells too, so six cells in every row prove that no optional column was
    // laid out, not just that none is shown.
    for (int r = 0; r < 9; ++r)
        EXPECT_EQ(v->OrvaneTableRows()[r]->Cols(), 6);
    for (const TOrvaneTableCell* cell : v->OrvaneTableRows()[0]->OrvaneTableCells)
        EXPECT_EQ(cell->Items.Count(), 0);
    EXPECT_EQ(LineOf(*v, 3001), std::make_pair(3, 2));
    EXPECT_EQ(LineOf(*v, 1001), std::make_pair(5, 5));
    EXPECT_EQ(LineOf(*v, 102002), std::make_pair(2, 7));
    EXPECT_EQ(LineOf(*v, 101001), std::make_pair(1, 5));
}

TEST_F(DrawGroupLayoutTest, ACompassOfSixteenPlacesAllEightSections)
{
    auto v = ViewOf(dtCompass, 16);
    v->DrawCompass(16, 1);
    ASSERT_EQ(v->Rows(), 56);
    // One opening place for each section. The hundred thousands tell the sections apart, from none
    // for East up to 7, and the thousands the round in which the section starts.
    const int firstPlaces[] = {5001, 104001, 202001, 302001, 403001, 502001, 603001, 702001};
    for (int planning : firstPlaces)
        EXPECT_NE(LineOf(*v, planning).first, -1) << planning;
    EXPECT_EQ(LineOf(*v, 5001), std::make_pair(5, 2));
    EXPECT_EQ(LineOf(*v, 702001), std::make_pair(1, 44));
    EXPECT_EQ(TextAt(*v, 4, 32), QStringLiteral("16"));
}

struct GroupEmptySheetCase {
    int DrawType;
    int Size;
    int Tab;
};

// An unsupported size or sheet number must leave no rows at all, not even the title row. The cases
// cover zero, sizes too small or too large, one that is not a power of two, and sheet numbers past
// the last.
TEST_F(DrawGroupLayoutTest, SizesWithoutALayoutGiveAnEmptySheet)
{
    const GroupEmptySheetCase cases[] = {
        {dtContinuousFeedIn, 8, 1}, {dtContinuousFeedIn, 64, 1}, {dtContinuousFeedIn, 16, 3},
        {dtContinuousFeedIn, 0, 1}, {dtCompass, 2, 1},           {dtCompass, 12, 1},
        {dtCompass, 128, 1},        {dtCompass, 32, 4},          {dtCompass, 32, 8},
        {dtCompass, 8, 2},          {dtCompass, 64, 9},          {dtMatchplay, 0, 1},
        {dtRoundRobin, 0, 1},
    };
    for (const GroupEmptySheetCase& c : cases) {
        auto v = ViewOf(uint8_t(c.DrawType), c.Size);
        // The draw type chooses the layout call, and whatever is not named here ends in
        // DrawRoundRobin. A case with a new draw type needs its own branch. Matchplay has no
        // sheets, so its Tab is ignored.
        if (c.DrawType == dtContinuousFeedIn)
            v->DrawContinuous(c.Size, c.Tab);
        else if (c.DrawType == dtCompass)
            v->DrawCompass(c.Size, c.Tab);
        else if (c.DrawType == dtMatchplay)
            v->DrawMatchplay(c.Size);
        else
            v->DrawRoundRobin(c.Size, c.Tab);
        EXPECT_EQ(v->Rows(), 0) << c.DrawType << " " << c.Size << " " << c.Tab;
    }
}

TEST_F(DrawGroupLayoutTest, TheLargeCompassSheetsAreKnockOutBrackets)
{
    // Of 64 each section is one bracket of its own size, with the section's planning base.
    auto west = ViewOf(dtCompass, 64, vdCompassW);
    west->DrawCompass(64, 2);
    // Eight lines are numbered from 4001, so 32 lines start at 6001, and West adds its base of
    // 100000. Round 7 would mean 64 lines, the size of the whole draw, and must be absent.
    EXPECT_NE(LineOf(*west, 106001).first, -1);
    EXPECT_EQ(LineOf(*west, 107001).first, -1);
    auto north = ViewOf(dtCompass, 64, vdCompassN);
    north->DrawCompass(64, 3);
    // North's sixteenth line in round 5, on a base of 400000: finding it shows that the section is
    // laid out down to its last line.
    EXPECT_NE(LineOf(*north, 405016).first, -1);
    // Of 32 the designer lays the sheet out.
    auto main = ViewOf(dtCompass, 32);
    main->DrawCompass(32, 1);
    EXPECT_GT(main->Rows(), 0);
}

TEST_F(DrawGroupLayoutTest, EveryFixedSheetFitsItsScrollBarsWhenLaidOut)
{
    // The one-sheet compass too: a shown view's bars cover the sheet without a further resize.
    const std::function<void(TOrvaneDraw&)> layouts[] = {
        [](TOrvaneDraw& v) { v.DrawCompass(16, 1); },    [](TOrvaneDraw& v) { v.DrawCompass(4, 1); },
        [](TOrvaneDraw& v) { v.DrawContinuous(32, 2); }, [](TOrvaneDraw& v) { v.DrawMatchplay(16); },
        [](TOrvaneDraw& v) { v.DrawRoundRobin(6, 1); },  [](TOrvaneDraw& v) { v.DrawSwissLadder(16, 5); },
    };
    int index = 0;
    for (const auto& layout : layouts) {
        // A new view for each layout, so that a scroll range left by the sheet before cannot
        // satisfy the check.
        auto v = ViewOf(dtCompass, 16);
        // Small enough that each sheet overflows in both directions. The size is set and the view
        // shown before the layout runs, so no later resize can set the ranges in its place.
        v->resize(120, 100);
        v->show();
        layout(*v);
        EXPECT_GT(v->verticalScrollBar()->maximum(), 0) << index;
        EXPECT_GT(v->horizontalScrollBar()->maximum(), 0) << index;
        ++index;
    }
}

// --- matchplay

TEST_F(DrawGroupLayoutTest, AMatchplayOfEightSendsWinnersRightAndLosersLeft)
{
    auto v = ViewOf(dtMatchplay, 8);
    v->DrawMatchplay(8);
    // One title row and two rows for each of the eight lines.
    ASSERT_EQ(v->Rows(), 17);
    EXPECT_EQ(ShownCount(*v, 0), 7);
    EXPECT_EQ(Shown(*v, 0, 5)->Width(), 4);
    const char* titles[] = {"", "Round 3", "Round 2", "", "Round 1", "Round 2", "Round 3"};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(Shown(*v, c, 0)->Items.Count() > 0 ? TextAt(*v, c, 0) : QString(), QString::fromLatin1(titles[c]))
            << c;
    // The losers' side mirrors the winners': 103001 and 103002 are in the same rows, 5 and 13, as
    // 3001 and 3002, but in column 1 instead of 6.
    EXPECT_EQ(LineOf(*v, 103001), std::make_pair(1, 5));
    EXPECT_EQ(LineOf(*v, 103002), std::make_pair(1, 13));
    for (int j = 1; j <= 4; ++j) {
        EXPECT_EQ(LineOf(*v, 104000 + j), std::make_pair(2, 3 + 4 * (j - 1))) << j;
        EXPECT_EQ(LineOf(*v, 4000 + j), std::make_pair(5, 3 + 4 * (j - 1))) << j;
    }
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(LineOf(*v, 5000 + i), std::make_pair(4, 2 * i)) << i;
        EXPECT_EQ(TextAt(*v, 3, 2 * i), QString::number(i));
    }
    // Row 5 is halfway between 4001 in row 3 and 4002 in row 7, and row 13 halfway between 4003 in
    // row 11 and 4004 in row 15.
    EXPECT_EQ(LineOf(*v, 3001), std::make_pair(6, 5));
    EXPECT_EQ(LineOf(*v, 3002), std::make_pair(6, 13));
    // The losers' first column tells where its players come from, the next one the score.
    EXPECT_EQ(Shown(*v, 2, 4)->Items[0]->ItemType, 7);
    EXPECT_EQ(Shown(*v, 1, 6)->Items[0]->ItemType, 3);
    EXPECT_EQ(Shown(*v, 5, 4)->Items[0]->ItemType, 3);
    // The cursor's range is the column of the eight lines in the middle of the sheet, from the
    // first row below the title to the last.
    EXPECT_EQ(v->FHomePos, QPoint(4, 1));
    EXPECT_EQ(v->FEndPos, QPoint(4, 16));
}

} // namespace
