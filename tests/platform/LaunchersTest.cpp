/*
 * Checks a registry that finds functions by name and signature, and the scoped replacement that
 * tests use for dialogs. The first test has a registry of its own; the second works on the shared
 * one and therefore cleans up after itself.
 */
#include "platform/ui/Launchers.h"

#include <gtest/gtest.h>

TEST(Launchers, TheFirstRegistrationHoldsAndAnotherSignatureFindsNothing)
{
    TLaunchers launchers;
    int opened = 0;
    EXPECT_TRUE(launchers.Register<void(int)>("Select Entry", [&](int id) { opened = id; }));
    EXPECT_FALSE(launchers.Register<void(int)>("Select Entry", [&](int) { opened = -1; }));
    ASSERT_NE(launchers.Find<void(int)>("Select Entry"), nullptr);
    (*launchers.Find<void(int)>("Select Entry"))(7);
    EXPECT_EQ(opened, 7);
    // The name is known, but a different signature must give null rather than a function of the
    // wrong type.
    EXPECT_EQ(launchers.Find<bool(int)>("Select Entry"), nullptr);
    EXPECT_EQ(launchers.Find<void(int)>("Select Draw"), nullptr);
}

TEST(Launchers, AScopedLauncherPutsBackWhatWasThere)
{
    int calls = 0;
    Launchers().Register<void()>("LaunchersTest.Dialog", [&] { calls += 1; });
    {
        TScopedLauncher<void()> recording("LaunchersTest.Dialog", [&] { calls += 10; });
        EXPECT_TRUE(Launch<void()>("LaunchersTest.Dialog"));
    }
    EXPECT_TRUE(Launch<void()>("LaunchersTest.Dialog"));
    // 10 from the replacement and 1 from the original that came back.
    EXPECT_EQ(calls, 11);
    Launchers().Unregister("LaunchersTest.Dialog");
    EXPECT_FALSE(Launch<void()>("LaunchersTest.Dialog"));
    {
        TScopedLauncher<void()> recording("LaunchersTest.Dialog", [&] { calls += 100; });
        EXPECT_TRUE(Launch<void()>("LaunchersTest.Dialog"));
    }
    // Nothing was registered before this scope, so its end leaves the name free again.
    EXPECT_FALSE(Launchers().Has("LaunchersTest.Dialog"));
    EXPECT_EQ(calls, 111);
}
