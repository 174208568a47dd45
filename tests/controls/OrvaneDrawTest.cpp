// The draw view's knock-out sheets: the cells each layout makes from the designer or by itself, the round
// titles, the optional columns beside the first round, the binding of places to matches, and the view's
// life beside the window that shows it.
#include "controls/OrvaneDraw.h"

#include "controls/OrvaneDrawDesigner.h"
#include "model/core/Organizations.h"
#include "model/OrvaneTournament.h"
#include "model/draws/KnockOutRounds.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Edition.h"
#include "tests/controls/DrawSheetFixture.h"
#include "tests/support/BuildPaths.h"

#include <QFile>
#include <QPointer>
#include <QScrollBar>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The optional columns every sheet with extra columns carries between the numbers and the first round.
constexpr int ExtraColumnCount = 14;

class OrvaneDrawTest : public DrawSheetTest {
  protected:
    void SetUp() override
    {
        DrawSheetTest::SetUp();
        Event->FName.clear();
    }

    TDraw* AddDraw(uint8_t drawType, int size, int id = 1)
    {
        TDraw* d = DrawSheetTest::AddDraw(drawType, size, QString());
        d->SetID(id);
        return d;
    }
    // A view of the draw's sheet, not yet laid out.
    static std::unique_ptr<TOrvaneDraw> ViewOf(TDraw* draw, TOrvaneDrawSubType subType = odMain)
    {
        return Sheet(draw, subType);
    }
    // The laid-out main sheet of a qualifying draw of 16 down to 4 in a stage of the type.
    std::unique_ptr<TOrvaneDraw> QualifyingSheet(int stageType)
    {
        Stage->FStageType = stageType;
        TDraw* draw = AddDraw(dtQualifying, 16);
        draw->FDrawEndSize = 4;
        auto v = ViewOf(draw);
        v->DrawGeneric(16, 4);
        return v;
    }

    // The first item's type of a cell, -1 for a cell without items, -2 for no cell.
    static int ItemType(const TOrvaneDraw& v, int c, int r)
    {
        const TOrvaneTableCell* cell = v.GetCell(c, r);
        if (!cell)
            return -2;
        return cell->Items.Count() > 0 ? cell->Items[0]->ItemType : -1;
    }
    static QString Text(const TOrvaneDraw& v, int c, int r)
    {
        const TOrvaneTableCell* cell = v.GetCell(c, r);
        return cell && cell->Items.Count() > 0 ? cell->Items[0]->Text : QString();
    }
    // The row of the designer's line with the planning number, -1 when it has none.
    static int FindLineRow(const TDrawDesigner& d, int planning)
    {
        for (const TDrawDesignerColumn* column : d.Columns)
            for (const TDrawLine* line : column->DrawLines())
                if (line->Planning() == planning)
                    return line->Row();
        return -1;
    }
    static int Tag(const TOrvaneDraw& v, int c, int r) { return v.GetCell(c, r)->Tag; }
    static int Cols(const TOrvaneDraw& v, int r) { return v.OrvaneTableRows()[r]->Cols(); }
};

// --- round titles

struct TitleCase {
    int DrawType;
    int StageType;
    int Consolation;
    TOrvaneDrawSubType SubType;
    int Col;
    const char* Title;
};

TEST_F(OrvaneDrawTest, ColumnTitlesCountBackFromTheWinnersColumn)
{
    const TitleCase cases[] = {
        {dtElimination, stMainDraw, ctNone, odMain, 5, "Winner"},
        {dtElimination, stMainDraw, ctNone, odMain, 4, "Final"},
        {dtElimination, stMainDraw, ctNone, odMain, 3, "Semifinals"},
        {dtElimination, stMainDraw, ctNone, odMain, 2, "Quarterfinals"},
        {dtElimination, stMainDraw, ctNone, odMain, 1, "Round of 16"},
        {dtMonrad, stMainDraw, ctNone, vdPlate5_8, 4, "Final"},
        {dtCompass, stMainDraw, ctNone, vdCompassW, 5, "Winner"},
        {dtQualifying, stQualifying, ctNone, odMain, 5, "Qualifiers"},
        {dtQualifying, stPreQualifying, ctNone, odMain, 5, "Qualifiers"},
        {dtQualifying, stMainDraw, ctNone, odMain, 5, "Winners"},
        {dtQualifying, stQualifying, ctNone, odMain, 4, "Finals"},
        {dtQualifying, stQualifying, ctNone, odMain, 3, "Round 3"},
        {dtRoundRobin, stMainDraw, ctNone, odMain, 5, ""},
        {dtAMT, stMainDraw, ctNone, odMain, 5, ""},
        // A repechage's consolation plays for third place.
        {dtElimination, stMainDraw, ctRepechageSemiFinalist, vdConsolation, 5, "3rd place"},
        {dtElimination, stMainDraw, ctRepechageSemiFinalist, vdConsolation, 4, "Repechage Final"},
        {dtElimination, stMainDraw, ctRepechageAllRounds, vdConsolation, 3, "Round 3"},
        {dtElimination, stMainDraw, ctRepechageAllRounds, odMain, 4, "Final"},
        {dtElimination, stMainDraw, ctFirstRound, vdConsolation, 5, "Winner"},
    };
    for (const TitleCase& c : cases) {
        Stage->FStageType = c.StageType;
        TDraw* draw = AddDraw(uint8_t(c.DrawType), 16);
        draw->FConsolation = c.Consolation;
        EXPECT_EQ(TOrvaneDraw::ColumnTitle(c.Col, 5, draw, c.SubType), QString::fromLatin1(c.Title))
            << c.DrawType << "/" << c.StageType << "/" << c.Consolation << "/" << c.SubType << " col " << c.Col;
    }
    EXPECT_EQ(TOrvaneDraw::ColumnTitle(5, 5, nullptr, odMain), QString());
}

// A knock-out sheet heads each column with the round its players play, by the naming the lists use for the
// matches of that round: the matches of a column's players stand in the next column, and a match at level L
// (planning L001..) is played by 2^L players.
TEST_F(OrvaneDrawTest, AColumnIsTitledByTheRoundItsPlayersPlayAsTheListsNameIt)
{
    for (int size : {8, 16, 64, 128}) {
        SCOPED_TRACE(size);
        TDraw* draw = AddDraw(dtElimination, size, size);
        TDrawDesigner designer;
        designer.RenderDraw(draw, odMain, 0);
        const int N = designer.Columns.Count();
        ASSERT_GT(N, 2);
        for (int c = 1; c < N; ++c) {
            const TDrawLines& matches = designer.Columns.Items(c)->DrawLines();
            ASSERT_GT(matches.Count(), 0) << c;
            const int level = matches.Items(0)->Planning() / 1000;
            ASSERT_GE(level, 1) << c;
            EXPECT_EQ(TOrvaneDraw::ColumnTitle(c, N, draw, odMain), KnockOutRoundTitle(1LL << level)) << c;
        }
        EXPECT_EQ(TOrvaneDraw::ColumnTitle(N, N, draw, odMain), QStringLiteral("Winner"));
    }
    // The 64-line sheet of the walk: the second column holds the players of the round of 32, not "Round 2".
    EXPECT_EQ(TOrvaneDraw::ColumnTitle(2, 7, AddDraw(dtElimination, 64, 200), odMain), QStringLiteral("Round of 32"));
}

// --- the plain brackets of the triple-plate sheets

TEST_F(OrvaneDrawTest, ATriplePlateBracketOfEightStandsOnEveryFourthRowAndHalvesEachRound)
{
    TDraw* draw = AddDraw(dtElimination, 32);
    draw->FConsolation = ctTriplePlate;
    const auto v = ViewOf(draw, vdSpecialPlate);
    v->DrawEliminationConsolation(8);
    const int base = 200000;

    ASSERT_EQ(v->Rows(), 32);
    EXPECT_EQ(Cols(*v, 0), 5);
    EXPECT_EQ(Cols(*v, 31), 5);
    const struct {
        int Col;
        std::vector<int> Rows;
        int Level;
    } columns[] = {{1, {2, 6, 10, 14, 18, 22, 26, 30}, 4}, {2, {4, 12, 20, 28}, 3}, {3, {8, 24}, 2}, {4, {16}, 1}};
    for (const auto& col : columns) {
        for (size_t i = 0; i < col.Rows.size(); ++i) {
            const int r = col.Rows[i];
            const int tag = col.Level * 1000 + base + int(i) + 1;
            SCOPED_TRACE(testing::Message() << "column " << col.Col << " row " << r);
            // The three rows of the place select it as one.
            EXPECT_EQ(Tag(*v, col.Col, r - 1), tag);
            EXPECT_EQ(Tag(*v, col.Col, r), tag);
            EXPECT_EQ(Tag(*v, col.Col, r + 1), tag);
            EXPECT_TRUE(v->GetCell(col.Col, r)->FrameBottom);
            EXPECT_EQ(ItemType(*v, col.Col, r), 1);
            EXPECT_EQ(ItemType(*v, col.Col, r - 1), 2);
            // Where a first-round place comes from; the result under every later one.
            EXPECT_EQ(ItemType(*v, col.Col, r + 1), col.Col == 1 ? 7 : 3);
        }
    }
    // Numbers beside the first round, and the pairs joined down to the lower line.
    EXPECT_EQ(Text(*v, 0, 2), "1");
    EXPECT_EQ(Text(*v, 0, 30), "8");
    EXPECT_TRUE(v->GetCell(0, 17)->FrameRight);
    for (int r = 0; r < 32; ++r)
        EXPECT_EQ(v->GetCell(1, r)->FrameRight,
                  (r >= 3 && r <= 6) || (r >= 11 && r <= 14) || (r >= 19 && r <= 22) || (r >= 27 && r <= 30))
            << r;
    // Four columns: the first round here is the quarter-final.
    EXPECT_EQ(Text(*v, 1, 0), "Quarterfinals");
    EXPECT_EQ(Text(*v, 2, 0), "Semifinals");
    EXPECT_EQ(Text(*v, 4, 0), "Winner");
    EXPECT_TRUE(v->GetCell(4, 0)->FrameBottom);
}

TEST_F(OrvaneDrawTest, ATriplePlateSheetEndsInTheWinnerAndAPlayOffSheetInThirdPlace)
{
    TDraw* draw = AddDraw(dtElimination, 32);
    const struct {
        TOrvaneDrawSubType SubType;
        const char* Last;
        int FirstTag;
    } cases[] = {
        {vdSpecialPlate, "Winner", 204001}, {vdConsolationPlate, "Winner", 304001},
        {vdPlate, "Winner", 104001},        {vdConsolationPlayoff, "3rd place", 104003},
        {vdPlayOff, "3rd place", 4001},     {vdCompassW, "Winner", 4001},
    };
    for (const auto& c : cases) {
        const auto v = ViewOf(draw, c.SubType);
        v->DrawEliminationConsolation(8);
        EXPECT_EQ(Text(*v, 4, 0), QString::fromLatin1(c.Last)) << c.SubType;
        EXPECT_EQ(Text(*v, 3, 0), "Final") << c.SubType;
        EXPECT_EQ(Text(*v, 2, 0), "Semifinals") << c.SubType;
        EXPECT_EQ(Tag(*v, 1, 2), c.FirstTag) << c.SubType;
        // These sheets never carry extra columns.
        EXPECT_EQ(Cols(*v, 2), 5) << c.SubType;
    }
    const auto small = ViewOf(draw, vdConsolationPlate);
    small->DrawEliminationConsolation(1);
    EXPECT_EQ(small->Rows(), 4);
    EXPECT_EQ(Text(*small, 1, 0), "Winner");
    EXPECT_EQ(Tag(*small, 1, 2), 301001);
    // A triple plate of a draw too small for this sheet gives it no places.
    const auto none = ViewOf(draw, vdConsolationPlate);
    none->DrawEliminationConsolation(0);
    EXPECT_EQ(none->Rows(), 0);
}

// --- the designer's sheets

TEST_F(OrvaneDrawTest, InDoublesAPlaceShowsPlayerOneAboveItsLineAndPlayerTwoOnIt)
{
    TDraw* draw = AddDraw(dtElimination, 8);
    TDrawDesigner designer;
    designer.RenderDraw(draw, odMain, 0);
    const TDrawLine& first = *designer.Columns.Items(0)->DrawLines().Items(0);
    const TDrawLine& semi = *designer.Columns.Items(1)->DrawLines().Items(0);
    const int k = 1 + ExtraColumnCount;

    for (const int gameType : {gtSingles, gtDoubles}) {
        Event->FEventType = gameType;
        const bool doubles = gameType == gtDoubles;
        SCOPED_TRACE(doubles ? "doubles" : "singles");
        for (const bool generic : {true, false}) {
            const auto v = ViewOf(draw);
            if (generic)
                v->DrawGeneric(8, 1);
            else
                v->DrawEliminationConsolation(8);
            const int c = generic ? k : 1;
            const int r = generic ? first.Row() : 2;
            EXPECT_EQ(ItemType(*v, c, r), doubles ? 2 : 1);
            EXPECT_EQ(ItemType(*v, c, r - 1), doubles ? 1 : 2);
            EXPECT_EQ(v->GetCell(c, r - 1)->Items[0]->VerticalAlignment, vaBottom);
            EXPECT_FALSE(v->GetCell(c, r)->Items[0]->MultiLine);
            if (generic) {
                // A place of a later round shows its score below the line and its umpire below that.
                EXPECT_EQ(ItemType(*v, k + 1, semi.Row()), doubles ? 2 : 1);
                EXPECT_EQ(ItemType(*v, k + 1, semi.Row() + 1), 3);
                EXPECT_EQ(ItemType(*v, k + 1, semi.Row() + 2), 8);
                EXPECT_TRUE(v->GetCell(k + 1, semi.Row() + 2)->Items[0]->FontItalic);
                EXPECT_EQ(Tag(*v, k + 1, semi.Row() + 2), semi.Planning());
            }
        }
    }
}

TEST_F(OrvaneDrawTest, AGenericSheetPutsEveryDesignerLineOnItsRowWithItsPlanning)
{
    TDraw* draw = AddDraw(dtElimination, 8);
    draw->FPlayOffSize = 4;
    TDrawDesigner designer;
    designer.RenderDraw(draw, odMain, 0);
    const auto v = ViewOf(draw);
    v->DrawGeneric(8, 1);

    const int N = designer.Columns.Count();
    ASSERT_GT(N, 0);
    EXPECT_EQ(v->Rows(), designer.MaxRow() + 3);
    EXPECT_EQ(Cols(*v, 0), N + 1 + ExtraColumnCount);
    int lines = 0;
    for (int l = 0; l < N; ++l) {
        const int k = l + 1 + ExtraColumnCount;
        EXPECT_EQ(v->GetCell(k, 3)->Width(), 160);
        EXPECT_EQ(Text(*v, k, 0), TOrvaneDraw::ColumnTitle(l + 1, N, draw, odMain));
        EXPECT_TRUE(v->GetCell(k, 0)->Items[0]->FontBold);
        for (const TDrawLine* line : designer.Columns.Items(l)->DrawLines()) {
            SCOPED_TRACE(line->Planning());
            EXPECT_EQ(Tag(*v, k, line->Row()), line->Planning());
            EXPECT_EQ(Tag(*v, k, line->Row() - 1), line->Planning());
            EXPECT_TRUE(v->GetCell(k, line->Row())->FrameBottom);
            // Lines two rows apart leave no room below the line: the next place's upper row is there.
            if (line->ShowScore()) {
                EXPECT_EQ(ItemType(*v, k, line->Row() + 1), 3);
                EXPECT_EQ(ItemType(*v, k, line->Row() + 2), 8);
            }
            if (!line->CaptionLeft().isEmpty()) {
                EXPECT_EQ(Text(*v, k - 1, line->Row()), line->CaptionLeft());
            }
            if (line->FrameRight()) {
                EXPECT_TRUE(v->GetCell(k, line->Row() + 1)->FrameRight);
            }
            ++lines;
        }
    }
    EXPECT_EQ(lines, 8 + 4 + 2 + 1 + 2 + 1);
    // The numbers of the first round and the cursor's home and end on its first and last line.
    const TDrawLines& firstLines = designer.Columns.Items(0)->DrawLines();
    const int lastRow = firstLines.Items(7)->Row();
    EXPECT_EQ(Text(*v, 0, firstLines.Items(0)->Row()), "1");
    EXPECT_EQ(Text(*v, 0, lastRow), "8");
    EXPECT_TRUE(v->GetCell(0, lastRow)->FrameRight);
    EXPECT_FALSE(v->GetCell(0, lastRow + 1)->FrameRight);
    EXPECT_EQ(v->FHomePos, QPoint(1, firstLines.Items(0)->Row()));
    EXPECT_EQ(v->FEndPos, QPoint(1, lastRow));
    v->InitCursor();
    EXPECT_EQ(v->Col(), 1);
    EXPECT_EQ(v->Row(), firstLines.Items(0)->Row());
}

TEST_F(OrvaneDrawTest, ARightCaptionInTheLastDesignerColumnAddsAColumnOfCaptions)
{
    ScopedEdition general(0);
    const auto v = QualifyingSheet(stQualifying);

    // Three round columns, then one that holds only the qualifiers' captions.
    ASSERT_EQ(Cols(*v, 5), 1 + ExtraColumnCount + 3 + 1);
    const int captions = 1 + ExtraColumnCount + 3;
    const int rows[] = {5, 13, 21, 29};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Text(*v, captions, rows[i]), QStringLiteral("Q%1").arg(i + 1));
        EXPECT_TRUE(v->GetCell(captions, rows[i])->Items[0]->FontBold);
        EXPECT_EQ(Tag(*v, captions, rows[i]), 0);
    }
    EXPECT_EQ(Text(*v, captions, 0), QString());
    EXPECT_EQ(Text(*v, captions - 1, 0), "Qualifiers");
    int captioned = 0;
    for (int r = 0; r < v->Rows(); ++r)
        captioned += v->GetCell(captions, r)->Items.Count();
    EXPECT_EQ(captioned, 4);
}

TEST_F(OrvaneDrawTest, ExtraColumnsTakeTheirNeighboursPlaceAndPlayerAndShowWhenChosen)
{
    // A consolation stage's qualifying draw shows where its first-round entries come from.
    ScopedEdition general(0);
    const auto v = QualifyingSheet(stConsolation);
    const int k = 1 + ExtraColumnCount;
    ASSERT_EQ(Tag(*v, k, 2), 5001);
    ASSERT_EQ(ItemType(*v, k, 3), 7);
    // A line that shows where its entry comes from has no umpire's row.
    EXPECT_EQ(ItemType(*v, k, 4), -1);
    EXPECT_EQ(Tag(*v, k, 4), 0);

    const TDrawColumns& columns = *v->DrawColumns;
    ASSERT_EQ(columns.Count(), ExtraColumnCount);
    for (int i = 0; i < ExtraColumnCount; ++i) {
        const TDrawColumn& column = *columns.Items(i);
        SCOPED_TRACE(column.FTitle.toStdString());
        const int c = 1 + i;
        EXPECT_EQ(Text(*v, c, 0), column.FCaption);
        EXPECT_FALSE(v->GetCell(c, 0)->FrameRight);
        EXPECT_EQ(ItemType(*v, c, 0), column.FType0);
        EXPECT_EQ(v->GetCell(c, 2)->Width(), 0) << "hidden until chosen";
        // The place's line: the player's value, framed like the line.
        EXPECT_EQ(ItemType(*v, c, 2), column.FType1);
        EXPECT_EQ(Tag(*v, c, 2), 5001);
        EXPECT_TRUE(v->GetCell(c, 2)->FrameBottom);
        EXPECT_TRUE(v->GetCell(c, 2)->FrameRight);
        EXPECT_EQ(ItemType(*v, c, 1), column.FType2);
        // Beside the source text no player stands, so the cell selects nothing.
        EXPECT_EQ(ItemType(*v, c, 3), column.FType1);
        EXPECT_EQ(Tag(*v, c, 3), 0);
        EXPECT_FALSE(v->GetCell(c, 3)->FrameRight);
        EXPECT_EQ(v->GetCell(c, 2)->Items[0]->HorizontalAlignment, column.FHorizontalAlignment);
    }

    // Club and country only.
    v->SetVisibleColumns(64 + 256);
    for (int i = 0; i < ExtraColumnCount; ++i) {
        const bool shown = i == 8 || i == 11;
        const int c = 1 + i;
        EXPECT_EQ(v->GetCell(c, 0)->Visible, shown) << i;
        EXPECT_EQ(v->GetCell(c, 2)->Visible, shown) << i;
        EXPECT_EQ(v->GetCell(c, v->Rows() - 1)->Visible, shown) << i;
    }
    EXPECT_EQ(v->GetCell(9, 2)->Width(), 120);
    EXPECT_TRUE(v->GetCell(0, 2)->Visible);
    EXPECT_TRUE(v->GetCell(k, 2)->Visible);
    v->SetVisibleColumns(0);
    for (int c = 1; c <= ExtraColumnCount; ++c) {
        EXPECT_FALSE(v->GetCell(c, 0)->Visible) << c;
        EXPECT_FALSE(v->GetCell(c, 2)->Visible) << c;
    }
    EXPECT_EQ(columns.VisibleColumns(), 0);
}

TEST_F(OrvaneDrawTest, TheExtraColumnsOfANewViewAreHiddenAndFollowTheOrganisation)
{
    for (const int organization : {0, KOrganizationLTA}) {
        T->FOrganization = organization;
        const bool lta = organization == KOrganizationLTA;
        const TOrvaneDraw v;
        const TDrawColumns& columns = *v.DrawColumns;
        ASSERT_EQ(columns.Count(), ExtraColumnCount);
        for (const TDrawColumn* column : columns)
            EXPECT_FALSE(column->FVisible) << column->FTitle.toStdString();
        EXPECT_EQ(columns.Items(4)->FTitle, "Rating");
        EXPECT_EQ(columns.Items(4)->FWidth, lta ? 30 : 40);
        EXPECT_EQ(columns.Items(10)->FTitle, lta ? "County" : "State");
        EXPECT_EQ(columns.Items(10)->FCaption, lta ? "Cnt" : "St.");
        EXPECT_EQ(columns.Items(10)->FID, 128);
        EXPECT_EQ(columns.Items(10)->FHorizontalAlignment, haLeft);
        // Characters that fit: 120 / 6 and 28 / 6 rounded.
        EXPECT_EQ(columns.Items(8)->NumChars(), 20);
        EXPECT_EQ(columns.Items(3)->NumChars(), 5);
        // A new view prints scheduled matches up to 2500 and starts at the top-left corner.
        EXPECT_TRUE(v.FPrintScheduledMatches);
        EXPECT_EQ(v.FPrintScheduledDate, EncodeDate(2500, 1, 1));
        EXPECT_EQ(v.FHomePos, QPoint(0, 0));
        EXPECT_EQ(v.FDrawSubType, odMain);
    }
}

TEST_F(OrvaneDrawTest, AConsolationSheetGetsNoExtraColumns)
{
    TDraw* draw = AddDraw(dtElimination, 16);
    draw->FConsolation = ctFirstRound;
    const auto v = ViewOf(draw, vdConsolation);
    v->IsConsolation = true;
    v->DrawGeneric(16, 2);
    TDrawDesigner designer;
    designer.RenderDraw(draw, vdConsolation, 0);
    ASSERT_GT(designer.Columns.Count(), 0);
    EXPECT_EQ(Cols(*v, 1), designer.Columns.Count() + 1);
    const TDrawLine& first = *designer.Columns.Items(0)->DrawLines().Items(0);
    EXPECT_EQ(Tag(*v, 1, first.Row()), first.Planning());
}

TEST_F(OrvaneDrawTest, WithoutAnyDesignerColumnTheSheetStaysEmpty)
{
    // A progressive knock-out of a size without template, a template of a heading alone, a sheet the
    // designer has nothing for.
    TDraw* progressive = AddDraw(dtProgressiveKnockout, 12);
    const auto none = ViewOf(progressive);
    none->LoadFromTemplate(TStringList());
    EXPECT_EQ(none->Rows(), 0);
    const auto heading = ViewOf(progressive);
    heading->LoadFromTemplate(TStringList(QStringList({"Kind;Planning;Source1;Source2;WinnerTo;LoserTo;Column;Row"})));
    EXPECT_EQ(heading->Rows(), 0);
    const auto generic = ViewOf(progressive);
    generic->DrawGeneric(12, 1);
    EXPECT_EQ(generic->Rows(), 0);
    // An empty sheet selects nothing and binds nothing.
    generic->InitMatches();
    generic->InitCursor();
    generic->SetVisibleColumns(64);
    EXPECT_EQ(generic->GetCell(generic->Col(), generic->Row()), nullptr);
}

TEST_F(OrvaneDrawTest, ATemplateSheetShowsOneRowPerPlaceWithTheResultUnderTheUpperLine)
{
    QFile file(build_paths::SourceDir() + QStringLiteral("/data/drawtemplates/ProgressiveKnockout8.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TStringList lines;
    lines.SetText(QString::fromUtf8(file.readAll()));
    ASSERT_GT(lines.Count(), 1);
    TDrawDesigner designer;
    designer.RenderFromStrings(lines);
    TDraw* draw = AddDraw(dtProgressiveKnockout, 8);
    const auto v = ViewOf(draw);
    v->resize(200, 150);
    v->show();
    v->LoadFromTemplate(lines);

    const int N = designer.Columns.Count();
    ASSERT_GT(N, 0);
    EXPECT_EQ(v->Rows(), designer.MaxRow() + 3);
    int odd = 0;
    for (int l = 0; l < N; ++l) {
        const int k = l + 1 + ExtraColumnCount;
        EXPECT_EQ(v->GetCell(k, 1)->Width(), designer.Columns.Items(l)->Width());
        for (const TDrawLine* line : designer.Columns.Items(l)->DrawLines()) {
            SCOPED_TRACE(line->Planning());
            const int r = line->Row();
            EXPECT_EQ(Tag(*v, k, r), line->Planning());
            EXPECT_EQ(ItemType(*v, k, r), 10);
            EXPECT_TRUE(v->GetCell(k, r)->FrameBottom);
            // Only the first line of a place: nothing above it.
            if (line->Planning() % 2 != 0) {
                ++odd;
                EXPECT_EQ(ItemType(*v, k, r + 1), 9);
                EXPECT_EQ(Tag(*v, k, r + 1), line->Planning());
                if (l == 0) {
                    // The extra cell beside the score row takes the player column but selects nothing.
                    EXPECT_EQ(ItemType(*v, 1, r), 101);
                    EXPECT_EQ(Tag(*v, 1, r), line->Planning());
                    EXPECT_EQ(ItemType(*v, 1, r + 1), 101);
                    EXPECT_EQ(Tag(*v, 1, r + 1), 0);
                    EXPECT_FALSE(v->GetCell(1, r)->FrameRight);
                }
            }
        }
    }
    EXPECT_GT(odd, 0);
    // Every first-column line is numbered.
    EXPECT_EQ(Text(*v, 0, designer.Columns.Items(0)->DrawLines().Items(0)->Row()), "1");
    // Laid out like every other sheet: the scroll bars fit it without a further resize.
    EXPECT_GT(v->verticalScrollBar()->maximum(), 0);
    EXPECT_GT(v->horizontalScrollBar()->maximum(), 0);
}

TEST_F(OrvaneDrawTest, AnEliminationSheetIsOneDesignerBracketWithItsPlayOffBelow)
{
    // The main sheet of an AMT draw with its play-off for third place.
    TDraw* amt = AddDraw(dtAMT, 16);
    amt->FPlayOffSize = 4;
    TDrawDesigner designer;
    designer.DrawBracket(0, false, 16, 0, btAMT, true, 1, false, false, 0, QString());
    designer.DrawBracket(2, false, 2, 0, btStandard, true, 1, false, false, 0, QString());
    const auto v = ViewOf(amt);
    v->DrawElimination(16);

    const int N = designer.Columns.Count();
    EXPECT_EQ(v->Rows(), designer.MaxRow() + 3);
    EXPECT_EQ(Cols(*v, 0), N + 1 + ExtraColumnCount);
    for (int l = 0; l < N; ++l) {
        const TDrawLines& lines = designer.Columns.Items(l)->DrawLines();
        const int k = l + 1 + ExtraColumnCount;
        for (int i = 0; i < lines.Count(); ++i) {
            const TDrawLine& line = *lines.Items(i);
            SCOPED_TRACE(line.Planning());
            EXPECT_EQ(Tag(*v, k, line.Row()), line.Planning());
            // Lines meet in pairs, except in the last column.
            if (i % 2 == 0 && i + 1 < lines.Count()) {
                EXPECT_EQ(v->GetCell(k, line.Row() + 1)->FrameRight, l != N - 1);
            }
        }
    }
    // The play-off's places were among the lines.
    EXPECT_GT(FindLineRow(designer, 2003), 32);
    // The extra cells are framed on the right throughout; below the bracket they show the partner.
    for (int r = 0; r < v->Rows(); ++r) {
        EXPECT_TRUE(v->GetCell(1, r)->FrameRight) << r;
        if (r > 32) {
            EXPECT_EQ(ItemType(*v, 1, r), 102) << r;
        }
    }
    const int firstRow = designer.Columns.Items(0)->DrawLines().Items(0)->Row();
    EXPECT_EQ(ItemType(*v, 1, firstRow), 101);
    EXPECT_EQ(ItemType(*v, 1, firstRow - 1), 102);

    // The plate of a triple plate: a consolation bracket numbered from 100000, without extra columns.
    TDraw* draw = AddDraw(dtElimination, 32, 2);
    draw->FConsolation = ctTriplePlate;
    const auto plate = ViewOf(draw, vdPlate);
    plate->DrawElimination(16);
    TDrawDesigner plateDesigner;
    plateDesigner.DrawBracket(100000, false, 16, 0, btStandard, true, 1, false, true, 0, QString());
    EXPECT_EQ(Cols(*plate, 1), plateDesigner.Columns.Count() + 1);
    const TDrawLine& first = *plateDesigner.Columns.Items(0)->DrawLines().Items(0);
    EXPECT_EQ(first.Planning(), 105001);
    EXPECT_EQ(Tag(*plate, 1, first.Row()), 105001);
    EXPECT_EQ(Text(*plate, 0, first.Row()), "1");
}

TEST_F(OrvaneDrawTest, InitMatchesBindsEveryPlaceCellToItsDrawsMatch)
{
    TDraw* draw = AddDraw(dtElimination, 8, 5);
    TDraw* other = AddDraw(dtElimination, 8, 6);
    TMatch* first = AddRow(draw, 4001);
    TMatch* final = AddRow(draw, 2001);
    AddRow(other, 4002);
    const auto v = ViewOf(draw);
    v->DrawGeneric(8, 1);
    v->InitMatches();

    int bound = 0;
    for (int r = 0; r < v->Rows(); ++r)
        for (const TOrvaneTableCell* cell : v->OrvaneTableRows()[r]->OrvaneTableCells) {
            const void* expected = nullptr;
            if (r > 0 && cell->Tag == 4001)
                expected = first;
            else if (r > 0 && cell->Tag == 2001)
                expected = final;
            EXPECT_EQ(cell->Data, expected) << cell->Col() << "," << r << " tag " << cell->Tag;
            bound += cell->Data != nullptr;
        }
    // The line's name rows and the extra cells beside them, the final's score and umpire rows too.
    EXPECT_GE(bound, 2 + 2 * ExtraColumnCount + 4);
}

// --- the view beside the window

TEST_F(OrvaneDrawTest, ADrawFreedWhileItsViewSitsInATabLeavesNothingBehind)
{
    auto owned = std::make_unique<TDraw>(nullptr);
    TDraw* draw = owned.get();
    draw->FDrawType = dtElimination;
    draw->FDrawSize = 8;
    int changes = 0;
    TImageList flags;
    const auto maker = OrvaneDrawMaker({{}, [&changes](QWidget*) { ++changes; }, &flags});
    draw->FOrvaneDraws.push_back(maker());
    auto* view = dynamic_cast<TOrvaneDraw*>(draw->FOrvaneDraws.back().get());
    ASSERT_NE(view, nullptr);
    view->FDraw = draw;
    view->DrawGeneric(8, 1);
    EXPECT_EQ(view->Images(), &flags);
    view->Change();
    EXPECT_EQ(changes, 1);

    QTabWidget tabs;
    tabs.addTab(view, QStringLiteral("Main"));
    tabs.show();
    ASSERT_EQ(tabs.count(), 1);
    QPointer<TOrvaneDraw> watched(view);
    owned.reset();
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(tabs.count(), 0);
}

TEST_F(OrvaneDrawTest, AWindowFreedBeforeTheDrawLeavesTheViewToTheDraw)
{
    auto owned = std::make_unique<TDraw>(nullptr);
    TDraw* draw = owned.get();
    draw->FDrawType = dtElimination;
    draw->FDrawSize = 8;
    draw->FOrvaneDraws.push_back(OrvaneDrawMaker({})());
    auto* view = static_cast<TOrvaneDraw*>(draw->FOrvaneDraws.back().get());
    view->FDraw = draw;
    view->DrawGeneric(8, 1);
    {
        auto tabs = std::make_unique<QTabWidget>();
        tabs->addTab(view, QStringLiteral("Main"));
        tabs->show();
        // Moved to another window, then to a tab of this one: each parent is watched in turn.
        QWidget other;
        view->setParent(&other);
        tabs->addTab(view, QStringLiteral("Main"));
        EXPECT_EQ(view->parentWidget()->parentWidget(), tabs.get());
    }
    // Still the draw's: its rows are there and the draw frees it once.
    EXPECT_EQ(view->parentWidget(), nullptr);
    EXPECT_GT(view->Rows(), 0);
    owned.reset();
}

} // namespace
