/*
 * Checks that the process-wide services for edition, prompts, clock, random numbers and keyboard
 * can be replaced by objects that live for one block. Each test installs a replacement, calls the
 * ordinary free functions and looks at what they answer. The edition and keyboard tests also check
 * that the earlier state is back once the block has ended.
 */
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "tests/support/ScriptedPrompter.h"

#include <gtest/gtest.h>

TEST(Services, EditionOverrideIsScoped)
{
    const int built = Edition();
    {
        ScopedEdition e(2);
        EXPECT_EQ(Edition(), 2);
    }
    EXPECT_EQ(Edition(), built);
    EXPECT_EQ(BuildEdition(), built);
}

TEST(Services, PromptsReachTheInstalledPrompter)
{
    ScopedPrompter p;
    p->Answers.push_back(mrNo);
    EXPECT_FALSE(AskYesNo(QStringLiteral("Delete?")));
    // The one scripted answer went to the first question; with the list used up, a question is
    // answered yes.
    EXPECT_TRUE(AskYesNo(QStringLiteral("Again?")));
    ShowError(QStringLiteral("Boom"));
    EXPECT_EQ(p->Messages, QStringList({"Delete?", "Again?", "Boom"}));
    EXPECT_EQ(p->Types.back(), TMsgDlgType::mtError);
}

TEST(Services, ClockAndRandomAreInjectable)
{
    {
        ScopedClock clock(QDateTime(QDate(2026, 5, 3), QTime(12, 0)));
        EXPECT_DOUBLE_EQ(Now(), EncodeDateTime(2026, 5, 3, 12, 0, 0, 0));
        clock.Advance(60000);
        EXPECT_NEAR(Time(), EncodeTime(12, 1, 0, 0), 1e-9);
    }
    std::vector<int> first, second;
    {
        ScopedRandomSeed s(42);
        for (int i = 0; i < 20; ++i) first.push_back(Random(10));
    }
    {
        ScopedRandomSeed s(42);
        for (int i = 0; i < 20; ++i) second.push_back(Random(10));
    }
    EXPECT_EQ(first, second);
    for (int v : first) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 10);
    }
    EXPECT_EQ(Random(0), 0);
}

TEST(Services, KeyboardHoldsNoKeysUntilATestHoldsThem)
{
    EXPECT_EQ(KeyboardState().ShiftState(), 0u);
    EXPECT_FALSE(IsCtrlDown());
    {
        ScopedKeyboardState held(ssCtrl | ssShift);
        EXPECT_TRUE(IsCtrlDown());
        EXPECT_EQ(KeyboardState().ShiftState(), unsigned(ssCtrl | ssShift));
        {
            ScopedKeyboardState shiftOnly(ssShift);
            // The inner object replaces the held keys instead of adding to them, so Ctrl counts as
            // up until it ends.
            EXPECT_FALSE(IsCtrlDown());
        }
        EXPECT_TRUE(IsCtrlDown());
    }
    EXPECT_FALSE(IsCtrlDown());
}
