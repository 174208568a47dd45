// Cutting a draw view into printed sections: bands of round columns, slices of lines and the wrapped last
// column, on the views the data module makes of real draws.
#include "tests/reports/draws/DrawReportFixture.h"

namespace {

struct SectionCut {
    int X1, X2, Q1, Q2;
    bool Wrap;
    bool operator==(const SectionCut&) const = default;
};

std::ostream& operator<<(std::ostream& os, const SectionCut& c)
{
    return os << "(" << c.X1 << "-" << c.X2 << ", " << c.Q1 << " of " << c.Q2 << (c.Wrap ? ", wrapped)" : ")");
}

std::vector<SectionCut> CutsOf(const std::vector<TDrawSection*>& sections)
{
    std::vector<SectionCut> cuts;
    for (const TDrawSection* s : sections)
        cuts.push_back({s->X1, s->X2, s->Q1, s->Q2, s->WrapLastColumn});
    return cuts;
}

using DrawSectionsTest = DrawReportTest;

TEST_F(DrawSectionsTest, LongDrawsAreCutIntoBandsOfColumnsAndSlicesOfLines)
{
    struct Case {
        int Size;
        int MaxLines;
        std::vector<SectionCut> Expected;
    };
    const Case cases[] = {
        // 8 columns at 7 a page: two bands of 4; the first in two slices of 64 lines, the second starting
        // again with column 4 and never wrapped (8 - 4 is not above 4).
        {128, 64, {{1, 4, 1, 2, false}, {1, 4, 2, 2, false}, {4, 8, 1, 1, false}}},
        // 7 columns at 7 a page: one band whose last column wraps.
        {64, 64, {{1, 7, 1, 1, true}}},
        {32, 32, {{1, 6, 1, 1, true}}},
        // 6 columns at 5 a page (16 lines): bands of 3, slices of 16 lines.
        {32, 16, {{1, 3, 1, 2, false}, {1, 3, 2, 2, false}, {3, 6, 1, 1, false}}},
    };
    for (const Case& c : cases) {
        TOrvaneDraw* view = ViewOf(LoadedDraw(dtElimination, c.Size), odMain);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(CutsOf(Cut(view, c.MaxLines)), c.Expected) << c.Size << " at " << c.MaxLines;
        for (int i = 0; i < Sections.Count(); ++i)
            EXPECT_EQ(Sections.DrawSections(i)->OrvaneDraw, view);
        Sections.FreeSections();
    }
}

TEST_F(DrawSectionsTest, PlayOffsGiveNoSectionAndAPlateOfPlacesOne)
{
    TDraw* draw = FTournament.Draws->Add();
    draw->SetEvent(Event);
    draw->SetStage(MainStage);
    draw->FDrawType = dtElimination;
    draw->FDrawSize = 4;
    for (TOrvaneDrawSubType subType : {vdPlayOff, vdConsolationPlayoff}) {
        TOrvaneDraw view;
        view.FDraw = draw;
        view.FDrawSubType = subType;
        EXPECT_TRUE(Cut(&view, 64).empty()) << int(subType);
    }
    TOrvaneDraw plate;
    plate.FDraw = draw;
    plate.FDrawSubType = vdPlate5_8;
    EXPECT_EQ(CutsOf(Cut(&plate, 64)), (std::vector<SectionCut>{{1, 3, 1, 1, false}}));
}

TEST_F(DrawSectionsTest, AConsolationViewIsCutForHalfTheLines)
{
    TDraw* draw = LoadedDraw(dtElimination, 128, ctFirstRound);
    TOrvaneDraw* consolation = ViewOf(draw, vdConsolation);
    ASSERT_NE(consolation, nullptr);
    // 64 consolation lines at 32 a page.
    const std::vector<TDrawSection*> cuts = Cut(consolation, 64);
    ASSERT_FALSE(cuts.empty());
    EXPECT_EQ(cuts.front()->Q2, 2);
    EXPECT_EQ(cuts.front()->X1, 1);
}

TEST_F(DrawSectionsTest, DrawsWhoseRowsCrossColumnsNeverWrap)
{
    for (int drawType : {dtMonrad, dtProgressiveKnockout}) {
        TOrvaneDraw* view = ViewOf(LoadedDraw(drawType, 64), odMain);
        ASSERT_NE(view, nullptr) << drawType;
        const std::vector<TDrawSection*> cuts = Cut(view, 64);
        ASSERT_FALSE(cuts.empty()) << drawType;
        for (const TDrawSection* s : cuts)
            EXPECT_FALSE(s->WrapLastColumn) << drawType;
    }
}

TEST_F(DrawSectionsTest, ALinesPerPageChoiceThatIsNoNumberCountsAs32)
{
    EXPECT_EQ(LinesPerPageFromText(QStringLiteral("64")), 64);
    EXPECT_EQ(LinesPerPageFromText(QStringLiteral("16")), 16);
    EXPECT_EQ(LinesPerPageFromText(QString()), 32);
    EXPECT_EQ(LinesPerPageFromText(QStringLiteral("many")), 32);
}

} // namespace
