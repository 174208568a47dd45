// The paint-time fill of the draw view: the tints of the places related to the current one, the names
// with their seeds and their fall-back to initials, the standings texts, and the values of the optional
// columns by edition.
#include "tests/controls/DrawHandSheetFixture.h"

#include "controls/MatchHighlightColor.h"
#include "model/players/Clubs.h"
#include "model/core/Organizations.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Edition.h"
#include "platform/ui/Graphics.h"

#include <QImage>
#include <QPainter>

namespace {

// Fills draw sheets laid out by hand and checks what the fill leaves in the cells: colours, texts,
// font colours and state indexes. Each test adds matches to the in-memory tournament, and Sheet
// places their planning numbers as cell tags, which tie a place to its match. Where tints matter,
// Go picks the current cell before FillAll, because the tints depend on it. Nothing is refreshed
// by itself: after a change to the model, the current cell or a view flag, FillAll must run again
// before the cells are read.
constexpr TColor Grey = RGB(0xF0, 0xF0, 0xF0);
constexpr TColor LightBlue = RGB(0xF1, 0xF7, 0xFE);

class DrawCellsTest : public HandSheetTest {
  protected:
    // A full round-robin grid of the size with the columns of the repeats: each line's name cell, then
    // its result cells.
    std::unique_ptr<HandSheetView> RoundRobinGrid(int drawType, int size, int repeats)
    {
        // The draw is kept in the fixture's member so that a test can reach it after the grid is
        // built; the tournament holds it, not the test.
        Draw = AddDraw(uint8_t(drawType), size);
        std::vector<std::vector<HandPlace>> rows;
        for (int line = 1; line <= size; ++line) {
            AddRow(Draw, line * 1000);
            std::vector<HandPlace> row{{line * 1000, 5}};
            for (int column = 1; column <= size * repeats; ++column)
                if (column != line) {
                    // The matches get neither sources nor entries, so the greys checked on these
                    // grids follow from the planning numbers alone.
                    AddRow(Draw, line * 1000 + column);
                    row.push_back({line * 1000 + column, 3});
                }
            rows.push_back(row);
        }
        return Sheet(Draw, rows);
    }
    // The tags of the cells in the colour.
    static QList<int> TagsIn(const HandSheetView& v, TColor colour)
    {
        // Tags are gathered row by row and left to right, so expected lists must be written in
        // sheet order. Tag 0 is skipped because the number cells and the padding places carry it.
        QList<int> tags;
        for (int r = 1; r < v.Rows(); ++r)
            for (const TOrvaneTableCell* cell : v.OrvaneTableRows()[r]->OrvaneTableCells)
                if (cell->Tag != 0 && cell->Color == colour)
                    tags << cell->Tag;
        return tags;
    }
    static QString TextOf(const HandSheetView& v, int tag)
    {
        const TOrvaneTableCell* cell = v.CellWithTag(tag);
        return cell && cell->Items.Count() > 0 ? cell->Items[0]->Text : QStringLiteral("<none>");
    }

    TDraw* Draw = nullptr;
};

// --- relation colours

TEST_F(DrawCellsTest, AResultCellOfARoundRobinGreysTheNameCellsOfBothLines)
{
    const auto v = RoundRobinGrid(dtRoundRobin, 4, 1);
    v->Go(1003);
    v->FillAll();
    EXPECT_EQ(TagsIn(*v, Grey), (QList<int>{1000, 3000}));
    EXPECT_EQ(v->CellWithTag(2000)->Color, clWindow);

    // A name cell greys its whole row and column.
    v->Go(2000);
    // The cells still hold the greys of the fill before. 1000 and 3000 are missing from the
    // expected list, so a fill must also take back tints that no longer apply.
    v->FillAll();
    EXPECT_EQ(TagsIn(*v, Grey), (QList<int>{1002, 2000, 2001, 2003, 2004, 3002, 4002}));

    // Printed, nothing is tinted.
    v->Go(1003);
    // The current cell is again 1003, which gave two grey cells on screen, so the empty list comes
    // from the printing flag and not from the selection.
    v->IsPrinting = true;
    v->FillAll();
    EXPECT_TRUE(TagsIn(*v, Grey).isEmpty());
}

TEST_F(DrawCellsTest, ARoundRobinResultMarksTheHomeSideAndTakesTheHighlightOfTheRealMatch)
{
    Draw = AddDraw(dtRoundRobin, 2);
    TMatch* line1 = AddRow(Draw, 1000);
    TMatch* line2 = AddRow(Draw, 2000);
    // Both matches are the same meeting seen from each line: 2001 has the sources of 1002 swapped
    // and is flagged as reversed. Only 1002 gets a highlight, so the colour found on 2001 must
    // have been taken from its counterpart.
    TMatch* real = AddRow(Draw, 1002, line1, line2);
    TMatch* mirror = AddRow(Draw, 2001, line2, line1);
    mirror->FReverseHomeAway = true;
    real->FHighlight = 3;
    const auto v = Sheet(Draw, {{{1000, 5}, {1002, 3}}, {{2000, 5}, {2001, 3}}});
    // With 1000 current, 2001 lies in the column that a name cell greys. The check on its colour
    // therefore also shows that a highlight wins over the relation tint.
    v->Go(1000);
    v->FillAll();
    EXPECT_EQ(v->CellWithTag(1002)->Items[0]->StateIndex, 185);
    EXPECT_EQ(v->CellWithTag(2001)->Items[0]->StateIndex, -1);
    EXPECT_EQ(v->CellWithTag(2001)->Color, QColorToColor(MatchHighlightColor(3, false)));
}

TEST_F(DrawCellsTest, InARoundRobinPlayedThreeTimesTheRepeatedColumnsFoldOntoTheFirstSet)
{
    const auto v = RoundRobinGrid(dtRoundRobin3Times, 4, 3);
    // Column 7 in a group of four is column 3 of the second set (7 - 4 = 3), so 1007 must grey the
    // same name cells as 1003.
    v->Go(1007);
    v->FillAll();
    EXPECT_EQ(TagsIn(*v, Grey), (QList<int>{1000, 3000}));
    v->Go(1003);
    v->FillAll();
    EXPECT_EQ(TagsIn(*v, Grey), (QList<int>{1000, 3000}));
}

TEST_F(DrawCellsTest, AKnockoutPlaceTintsThePlacesItsEntryReachedAndGreysWhereItsFirstSourcesLoserGoes)
{
    Draw = AddDraw(dtElimination, 4);
    TMatch* line1 = AddRow(Draw, 3001);
    TMatch* line2 = AddRow(Draw, 3002);
    TMatch* semi = AddRow(Draw, 2001, line1, line2);
    TMatch* final = AddRow(Draw, 1001, semi, nullptr);
    TMatch* consolation = AddRow(Draw, 102001);
    // Only the first line has a place for its loser. That makes 102001 the one cell that turns
    // grey when the semi-final 2001 is current.
    line1->FLoserTo = consolation;
    TEntry* e = AddEntry(QStringLiteral("Smith"));
    // The entry stands on 3001 and 2001 but not on the final, which gives exactly two light blue
    // places.
    line1->FEntry = semi->FEntry = e;
    final->FHighlight = 2;
    // Places with tag 0 and item type 0 make cells without an item; here they push 1001 into the
    // third column of places.
    const auto v = Sheet(Draw, {{{3001}}, {{3002}, {2001}}, {{0, 0}, {0, 0}, {1001}}, {{102001}}});
    v->Go(3001);
    v->FillAll();
    EXPECT_EQ(TagsIn(*v, LightBlue), (QList<int>{3001, 2001}));
    EXPECT_EQ(v->CellWithTag(1001)->Color, QColorToColor(MatchHighlightColor(2, false))) << "the highlight stays";

    v->Go(2001);
    v->FillAll();
    EXPECT_EQ(TagsIn(*v, Grey), (QList<int>{102001}));
}

// --- names, seeds and the entry block

TEST_F(DrawCellsTest, TheEntryBlockShowsTheSeedInBracketsAfterTheName)
{
    struct SeedCase {
        int Seed1;
        int Seed2;
        const char* Suffix;
    };
    Draw = AddDraw(dtRoundRobin, 3);
    // A second seed of 0 leaves a single number in the brackets, and two zeros leave out the
    // brackets altogether.
    const SeedCase cases[] = {{3, 0, " [3]"}, {3, 4, " [3/4]"}, {0, 0, ""}};
    std::vector<std::vector<HandPlace>> rows;
    for (int i = 0; i < 3; ++i) {
        TMatch* line = AddRow(Draw, (i + 1) * 1000);
        line->FEntry = AddEntry(QStringLiteral("Player%1").arg(i), QStringLiteral("Ann"));
        // Seeds are stored on the stage entry and not on the entry itself, so each entry has to be
        // added to the stage for its suffix to be found.
        AddToStage(line->FEntry, cases[i].Seed1, cases[i].Seed2);
        rows.push_back({{(i + 1) * 1000, 5}});
    }
    const auto v = Sheet(Draw, rows);
    v->FillAll();
    for (int i = 0; i < 3; ++i) {
        const TEntry* e = Draw->FMatches->ItemByDrawPlanning(Draw->ID(), (i + 1) * 1000)->FEntry;
        EXPECT_EQ(TextOf(*v, (i + 1) * 1000), e->FPlayer1->FormatName() + QLatin1String(cases[i].Suffix));
    }
}

TEST_F(DrawCellsTest, ANameTooWideForItsCellFallsBackToInitialsOnScreenButNotInAnExport)
{
    Draw = AddDraw(dtElimination, 2);
    TMatch* narrow = AddRow(Draw, 2001);
    TMatch* wide = AddRow(Draw, 2002);
    TEntry* e = AddEntry(QStringLiteral("Featherstonehaugh"), QStringLiteral("Annabelle"));
    // Both lines share one entry, so the cell width, 60 against 600, is all that can make their
    // texts differ.
    narrow->FEntry = wide->FEntry = e;
    const auto v = Sheet(Draw, {{{2001, 1, 60}}, {{2002, 1, 600}}});
    const QString full = e->FPlayer1->FormatName();
    const QString initials = e->FPlayer1->InitialName();
    // If the two forms were equal, the checks below could not tell the fall-back from the full
    // name.
    ASSERT_NE(full, initials);

    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans")));
    const QFont font = painter.font();
    v->FillAll(&painter);
    EXPECT_EQ(TextOf(*v, 2001), initials);
    EXPECT_EQ(TextOf(*v, 2002), full);
    EXPECT_EQ(painter.font(), font) << "the canvas gets its font back";

    // An export measures nothing.
    v->Exporting = true;
    // The narrow cell still holds the initials from the fill before, so finding the full name
    // shows that the text was written anew. No canvas is passed this time.
    v->FillAll();
    EXPECT_EQ(TextOf(*v, 2001), full);
}

TEST_F(DrawCellsTest, OfficialsShowOnScreenByTheTournamentAndInPrintByTheView)
{
    Draw = AddDraw(dtElimination, 2);
    TMatch* m = AddRow(Draw, 2001);
    TOfficial* official = T->Officials->Add();
    official->FName = QStringLiteral("Umpire");
    official->FFirstName = QStringLiteral("Una");
    m->FOfficial1 = official;
    const auto v = Sheet(Draw, {{{2001, 8}}});
    struct OfficialCase {
        bool Printing;
        bool Exporting;
        bool ShowOfficials;
        bool PrintOfficials;
        bool Shown;
    };
    // On screen only the tournament's flag counts, in print only the view's, and an export shows
    // no official even with both set. One view serves all cases, so a hidden official must also
    // clear the name left by an earlier case.
    const OfficialCase cases[] = {
        {false, false, true, false, true}, {false, false, false, true, false}, {true, false, false, true, true},
        {true, false, true, false, false}, {false, true, true, true, false},
    };
    for (const OfficialCase& c : cases) {
        v->IsPrinting = c.Printing;
        v->Exporting = c.Exporting;
        v->FPrintOfficials = c.PrintOfficials;
        T->FShowOfficials = c.ShowOfficials;
        v->FillAll();
        EXPECT_EQ(TextOf(*v, 2001), c.Shown ? official->InitialName() : QString())
            << c.Printing << c.Exporting << c.ShowOfficials << c.PrintOfficials;
    }
}

TEST_F(DrawCellsTest, OpenPlacesShowWhereTheirPlayerComesFrom)
{
    Draw = AddDraw(dtElimination, 4);
    // The consolation type matters for 102001 only: as an empty place of a triple plate it must
    // stay blank instead of naming a source.
    Draw->FConsolation = ctTriplePlate;
    TMatch* line1 = AddRow(Draw, 3001);
    TMatch* line2 = AddRow(Draw, 3002);
    TMatch* semi = AddRow(Draw, 2001, line1, line2);
    line1->FWinnerTo = line2->FWinnerTo = semi;
    semi->FMatchNr = 7;
    AddRow(Draw, 102001);
    TMatch* linked = AddRow(Draw, 3003);
    TLink* link = T->Links->Add();
    link->FName = QStringLiteral("Winner Qualifying 1");
    linked->FLink = link;
    line1->FEntry = AddEntry(QStringLiteral("Smith"));
    const auto v = Sheet(Draw, {{{2001, 10}, {2001, 7}, {3001, 9}, {102001, 7}, {3003, 5}, {3001, 10}}});
    v->FillAll();
    // Cells are read by column because 2001 and 3001 each occur twice, and a search by tag would
    // find only the first. Column 0 is the number cell, so the places count from 1.
    const auto item = [&v](int c) { return v->GetCell(c, 1)->Items[0]; };
    EXPECT_EQ(item(1)->Text, semi->SourceName(true));
    EXPECT_FALSE(item(1)->Text.isEmpty());
    EXPECT_EQ(item(1)->FontColor, RGB(0x40, 0xC0, 0x40)) << "an open line fed by a match";
    EXPECT_EQ(item(2)->Text, semi->SourceName(false));
    // The place is tagged 3001, but the score line shown is that of 2001, the match its winner
    // goes to.
    EXPECT_EQ(item(3)->Text, semi->ScoreLine(v->FPrintScheduledMatches, v->FPrintScheduledDate));
    EXPECT_EQ(item(4)->Text, "") << "an empty place of a triple plate";
    EXPECT_EQ(item(5)->Text, "Winner Qualifying 1");
    EXPECT_EQ(item(6)->Text, line1->FEntry->FPlayer1->FormatName()) << "a line with its entry";
    EXPECT_EQ(item(6)->FontColor, RGB(0, 0, 0));
}

// --- standings

TEST_F(DrawCellsTest, TheStandingsShowTheRankedNamesAndTheirTitleSaysWhenTheyAreManual)
{
    Draw = AddDraw(dtRoundRobin, 2);
    TMatch* line = AddRow(Draw, 1000);
    line->FEntry = AddEntry(QStringLiteral("Smith"), QStringLiteral("Ann"));
    line->AddRankingStats();
    // The list holds one line, so the place tagged -1001 finds its name and the one tagged -2001
    // lies beyond the end.
    Draw->FRankingList->Add(line);
    const auto v = Sheet(Draw, {{{0, 11}}, {{-1001, 6, 60, 1}}, {{-2001, 6, 60, 1}}});
    v->FillAll();
    const auto title = [&v] { return v->GetCell(1, 1)->Items[0]->Text; };
    EXPECT_EQ(title(), "Standings");
    EXPECT_EQ(v->GetCell(1, 2)->Items[0]->Text, line->FEntry->FPlayer1->FormatName());
    EXPECT_EQ(v->GetCell(1, 3)->Items[0]->Text, "") << "a rank beyond the list stays as laid out";
    // One line with a manual ranking is enough to change the title, and the change shows only
    // after another fill.
    line->FEntryStats->FManualRanking = 1;
    v->FillAll();
    EXPECT_EQ(title(), "Standings - Manual");
}

// --- extra columns

TEST_F(DrawCellsTest, TheProfessionalEditionShowsTheProRankingOrTheFederationRankingMarked)
{
    ScopedEdition professional(1);
    Draw = AddDraw(dtElimination, 2);
    TMatch* pro = AddRow(Draw, 2001);
    TMatch* federation = AddRow(Draw, 2002);
    pro->FEntry = AddEntry(QStringLiteral("Pro"));
    pro->FEntry->FPlayer1->FProRanking1 = 120;
    // This player has both rankings, so "120" shows that the professional one goes first and
    // carries no star. The other player has only the federation ranking and gets "*35".
    pro->FEntry->FPlayer1->FRanking1 = 8;
    federation->FEntry = AddEntry(QStringLiteral("Federation"));
    federation->FEntry->FPlayer1->FRanking1 = 35;
    // The last digit of the column kind picks the player of the entry: 141 is the first, 142 the
    // second.
    const auto v = Sheet(Draw, {{{2001, 141}, {2001, 142}}, {{2002, 141}}});
    v->FillAll();
    EXPECT_EQ(v->GetCell(1, 1)->Items[0]->Text, "120");
    EXPECT_EQ(v->GetCell(2, 1)->Items[0]->Text, "") << "a singles entry has no second player";
    EXPECT_EQ(v->GetCell(1, 2)->Items[0]->Text, "*35");
}

TEST_F(DrawCellsTest, TheExtraColumnsShowTheirPlayersValues)
{
    ScopedEdition general(0);
    Draw = AddDraw(dtElimination, 2);
    TMatch* m = AddRow(Draw, 2001);
    TEntry* e = AddEntry(QStringLiteral("Smith"), QStringLiteral("Ann"));
    m->FEntry = e;
    TStageEntry* se = AddToStage(e);
    se->FStatus = 1;
    TPlayer* p = e->FPlayer1;
    p->FMemberID = QStringLiteral("M-17");
    p->FCity = QStringLiteral("Leeds");
    p->FState = QStringLiteral("WY");
    p->FPlaysPreviousWeek = true;
    TDistrict* district = T->Districts->Add();
    district->FCode = QStringLiteral("D9");
    TClub* club = T->Clubs->Add();
    club->FName = QStringLiteral("Riverside");
    club->SetDistrict(district);
    p->SetClub(club);
    TCountry* country = T->Countries->Add();
    country->FCode = QStringLiteral("GBR");
    country->FImageIndex = 42;
    p->FCountry = country;
    // Another event the player is still active in.
    TEvent* doubles = T->Events->Add();
    doubles->FName = QStringLiteral("Mixed");
    TEntry* other = T->Entries->Add();
    other->SetEvent(doubles);
    other->SetPlayer1(p);
    TDraw* otherDraw = AddDraw(dtElimination, 2);
    // AddDraw ties each new draw to the fixture's singles event, so this one has to be moved to
    // the other event.
    otherDraw->SetEvent(doubles);
    TMatch* otherLine = AddRow(otherDraw, 2001);
    // The other final has no entry yet, so the player's line there is still undecided. The same
    // match serves at the end as the row without an entry.
    TMatch* otherFinal = AddRow(otherDraw, 1001, otherLine, AddRow(otherDraw, 2002));
    otherLine->FWinnerTo = otherFinal;
    otherLine->SetEntry(other);

    struct ColumnCase {
        int Kind;
        QString Text;
        int Image;
    };
    const ColumnCase cases[] = {
        {101, "M-17", -1},
        {102, "", -1},
        {131, se->StatusName(), -1},
        {132, "", -1},
        {151, "D9", -1},
        {161, club->DisplayName(), -1},
        {171, "WY", -1},
        {181, "GBR", -1},
        {191, "", 42},
        {221, "Leeds", -1},
        {231, QStringLiteral("*  ") + doubles->FullName(), -1},
    };
    const auto v = Sheet(Draw, {{}});
    for (const ColumnCase& c : cases) {
        // The outputs start with values that no case expects, so a column that leaves one of them
        // untouched fails.
        QString text = QStringLiteral("stale");
        int image = 7;
        int state = 7;
        v->UpdateExtraColumnInformation(m, c.Kind, text, image, state);
        EXPECT_EQ(text, c.Text) << c.Kind;
        EXPECT_EQ(image, c.Image) << c.Kind;
        EXPECT_EQ(state, -1) << c.Kind;
    }
    // The organisation that keeps counties shows the county's code in the same column.
    T->FOrganization = KOrganizationLTA;
    TCountry* county = T->Counties->Add();
    county->FCode = QStringLiteral("YKS");
    p->FCounty = county;
    QString text;
    int image = 0;
    int state = 0;
    v->UpdateExtraColumnInformation(m, 171, text, image, state);
    EXPECT_EQ(text, "YKS");
    // Without an entry nothing is filled.
    v->UpdateExtraColumnInformation(otherFinal, 101, text, image, state);
    EXPECT_EQ(text, "");
}

} // namespace
