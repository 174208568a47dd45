// The preparations confirmed before the chips are numbered: the questions by match type and list, the
// automatic draw's shorter list, and when the check counts as passed.
#include "federation/ChipListQuestions.h"
#include "model/core/ModelTypes.h"

#include <gtest/gtest.h>

TEST(ChipListQuestions, EachMatchTypeAndListHasItsQuestions)
{
    const QString seedTB = "Seed TieBreaks resolved?";
    const QString seedSort = "Correct Seed Sort order?";
    const struct {
        int MatchType;
        bool Qualifying;
        QStringList Questions;
    } cases[] = {
        {mtcMenSingles,
         false,
         {"Player(s) moved to Exclude?", "Status set to DA, PR, WC, SE, JE, Q or LL?", seedTB, seedSort,
          "Correct number of players selected?"}},
        {mtcWomenSingles,
         false,
         {"Player(s) moved to Exclude?", "Status set to DA, SR, WC, SE, JE, Q or LL?", seedTB, seedSort,
          "Correct number of players selected?"}},
        {mtcWomenSingles,
         true,
         {"Player(s) moved to Main Draw?", "Player(s) moved to Alternates?", "Player(s) moved to Exclude?",
          "Status set to QA or WC?", seedTB, seedSort, "Correct number of players selected?"}},
        {mtcMenDoubles,
         true,
         {"Team(s) moved to Alternates?", "Team(s) moved to Exclude?", "Status set to DA, PR, WC?", seedTB, seedSort,
          "Correct number of teams selected?"}},
        {mtcWomenDoubles,
         true,
         {"Team(s) moved to Alternates?", "Team(s) moved to Exclude?", "Status set to QA, SR, WC?", seedTB, seedSort,
          "Correct number of teams selected?"}},
        {mtcWomenDoubles,
         false,
         {"Team(s) moved to Alternates?", "Team(s) moved to Exclude?", "Status set to DA, SR, WC?", seedTB, seedSort,
          "Correct number of teams selected?"}},
        {mtcMixedDoubles, false, {}},
        {mtcBoysSingles, true, {}},
        {mtcGirlsDoubles, false, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChipListQuestions(c.MatchType, c.Qualifying, ckChipList), c.Questions) << c.MatchType;
        // The automatic draw asks the same without the seed questions.
        QStringList automatic = c.Questions;
        automatic.removeAll(seedTB);
        automatic.removeAll(seedSort);
        EXPECT_EQ(ChipListQuestions(c.MatchType, c.Qualifying, ckAutomaticDraw), automatic) << c.MatchType;
    }
}

// A list without questions has nothing left to confirm: its OK must not stay disabled for good.
TEST(ChipListQuestions, TheCheckPassesWhenEveryQuestionIsTicked)
{
    EXPECT_TRUE(ChipListConfirmed({}));
    EXPECT_TRUE(ChipListConfirmed({true, true}));
    EXPECT_FALSE(ChipListConfirmed({true, false, true}));
    EXPECT_FALSE(ChipListConfirmed({false}));
}
