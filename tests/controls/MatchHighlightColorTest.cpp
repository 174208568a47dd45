// The highlight swatches: the six colours, black for anything else, and the darkened form used for
// selected rows.
#include "controls/MatchHighlightColor.h"

#include <gtest/gtest.h>

namespace {

struct HighlightCase {
    int Highlight;
    bool Darken;
    int Red, Green, Blue;
};

TEST(MatchHighlightColor, GivesTheSwatchOrBlack)
{
    const HighlightCase Cases[] = {
        {1, false, 255, 216, 56},  {2, false, 255, 121, 171}, {3, false, 251, 173, 75},
        {4, false, 29, 172, 230},  {5, false, 92, 225, 184},  {6, false, 197, 107, 255},
        {0, false, 0, 0, 0},       {7, false, 0, 0, 0},       {-1, true, 0, 0, 0},
        // 230 * 0.65 = 149.5 rounds to the even 150; 172 * 0.65 = 111.8 rounds up.
        {4, true, 19, 112, 150},
        // 56 * 0.65 = 36.4 down, 216 * 0.65 = 140.4 down, 255 * 0.65 = 165.75 up.
        {1, true, 166, 140, 36},
        // 75 * 0.65 = 48.75, 173 * 0.65 = 112.45, 251 * 0.65 = 163.15.
        {3, true, 163, 112, 49},
    };
    for (const auto& Case : Cases) {
        const QColor Color = MatchHighlightColor(Case.Highlight, Case.Darken);
        EXPECT_EQ(Color.red(), Case.Red) << Case.Highlight << " " << Case.Darken;
        EXPECT_EQ(Color.green(), Case.Green) << Case.Highlight << " " << Case.Darken;
        EXPECT_EQ(Color.blue(), Case.Blue) << Case.Highlight << " " << Case.Darken;
    }
}

} // namespace
