// Cutting a day's order of play into page sections: how many, which columns and lines each takes, the page
// order, the report's orientation, and the limits the caller must keep.
#include "tests/reports/matches/OOPReportFixture.h"

#include "platform/rtl/SysUtils.h"

#include <cfenv>

namespace {

struct TRect4 {
    int X1, X2, Y1, Y2;
    bool operator==(const TRect4&) const = default;
};

std::vector<TRect4> Rects(const TOOPSectionList& list)
{
    std::vector<TRect4> rects;
    for (const TOOPSection* s : list)
        rects.push_back({s->X1, s->X2, s->Y1, s->Y2});
    return rects;
}

std::ostream& operator<<(std::ostream& os, const TRect4& r)
{
    return os << "X " << r.X1 << "-" << r.X2 << " Y " << r.Y1 << "-" << r.Y2;
}

class SectionsTest : public OOPReportTest {};

TEST_F(SectionsTest, PagesRunLineBlockByLineBlockWithEqualBlocksReachingPastTheEnd)
{
    struct Case {
        int Courts, CourtsPerPage, Lines, LinesPerPage;
        std::vector<TRect4> Expected;
    };
    const Case cases[] = {
        // Columns 11 and 12 of the last block print empty.
        {10, 4, 6, 6, {{1, 4, 1, 6}, {5, 8, 1, 6}, {9, 12, 1, 6}}},
        // Two blocks of four, not six and one.
        {7, 6, 6, 6, {{1, 4, 1, 6}, {5, 8, 1, 6}}},
        // Row 8 prints as an empty numbered row.
        {3, 4, 7, 4, {{1, 3, 1, 4}, {1, 3, 5, 8}}},
        // Line blocks outside, court blocks inside.
        {5, 3, 5, 3, {{1, 3, 1, 3}, {4, 6, 1, 3}, {1, 3, 4, 6}, {4, 6, 4, 6}}},
        {1, 1, 1, 1, {{1, 1, 1, 1}}},
        {20, 20, 20, 20, {{1, 20, 1, 20}}},
    };
    for (const Case& c : cases) {
        Oop->FMaxCourtsPerPage = c.CourtsPerPage;
        Oop->FNumRounds = c.Lines;
        Oop->FMaxRoundsPerPage = c.LinesPerPage;
        TOOPSectionList list;
        TOOPSectionStore store;
        TQuickRep report;
        BuildOOPSections(list, store, &View, report, c.Courts);
        EXPECT_EQ(Rects(list), c.Expected)
            << c.Courts << " courts at " << c.CourtsPerPage << ", " << c.Lines << " lines at " << c.LinesPerPage;
        ASSERT_EQ(store.size(), size_t(list.Count()));
        for (int i = 0; i < list.Count(); ++i) {
            EXPECT_EQ(list.OOPSections(i), store[size_t(i)].get());
            EXPECT_EQ(list.OOPSections(i)->OrvaneOrderOfPlay, &View);
        }
    }
}

TEST_F(SectionsTest, SectionsAreAppendedAndTheReportTurnsOnlyForALandscapeOrderOfPlay)
{
    TQuickRep report;
    Oop->FLandscape = false;
    BuildOOPSections(Sections, Store, &View, report, 3);
    EXPECT_EQ(report.Page.Orientation, QPageLayout::Portrait);
    EXPECT_EQ(Sections.Count(), 1);

    Oop->FLandscape = true;
    report.Page.PaperSize = QPageSize(QPageSize::Letter);
    BuildOOPSections(Sections, Store, &View, report, 3);
    EXPECT_EQ(report.Page.Orientation, QPageLayout::Landscape);
    // The paper stays the one the report took from its printer.
    EXPECT_EQ(report.Page.PaperSize.id(), QPageSize::Letter);
    EXPECT_EQ(Sections.Count(), 2);
}

TEST_F(SectionsTest, LimitsTheCallerMustKeepAreRefusedBeforeAnyDivision)
{
    struct Case {
        int Courts, CourtsPerPage, LinesPerPage;
    };
    const Case cases[] = {{0, 4, 6}, {3, 0, 6}, {3, 4, 0}, {3, 21, 6}, {3, 4, 21}, {-1, 4, 6}};
    for (const Case& c : cases) {
        Oop->FMaxCourtsPerPage = c.CourtsPerPage;
        Oop->FMaxRoundsPerPage = c.LinesPerPage;
        TQuickRep report;
        EXPECT_THROW(BuildOOPSections(Sections, Store, &View, report, c.Courts), ERangeError)
            << c.Courts << " " << c.CourtsPerPage << " " << c.LinesPerPage;
    }
    EXPECT_EQ(Sections.Count(), 0);

    TOrvaneOrderOfPlay empty;
    TQuickRep report;
    EXPECT_THROW(BuildOOPSections(Sections, Store, &empty, report, 3), ERangeError);
    EXPECT_THROW(BuildOOPSections(Sections, Store, nullptr, report, 3), ERangeError);
}

TEST_F(SectionsTest, AnOrderOfPlayWithoutLinesGivesNoSection)
{
    Oop->FNumRounds = 0;
    TQuickRep report;
    BuildOOPSections(Sections, Store, &View, report, 3);
    EXPECT_EQ(Sections.Count(), 0);
}

TEST_F(SectionsTest, AnOrderOfPlayWithoutLinesIsCutWithoutUndefinedArithmetic)
{
    // 0 / 0 gives no number, and turning that into a page count is undefined: the floating-point unit
    // flags it as an invalid operation.
    for (const bool landscape : {false, true}) {
        Oop->FNumRounds = 0;
        Oop->FLandscape = landscape;
        TQuickRep report;
        std::feclearexcept(FE_ALL_EXCEPT);
        BuildOOPSections(Sections, Store, &View, report, 3);
        EXPECT_FALSE(std::fetestexcept(FE_INVALID | FE_DIVBYZERO)) << "landscape " << landscape;
        EXPECT_EQ(Sections.Count(), 0);
        EXPECT_EQ(report.Page.Orientation, landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
}

} // namespace
