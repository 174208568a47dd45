#include "platform/ui/Graphics.h"

#include <gtest/gtest.h>

TEST(LightenColorTest, MovesEachChannelTowardsWhite)
{
    EXPECT_EQ(LightenColor(RGB(0, 0, 0), 100), RGB(255, 255, 255));
    EXPECT_EQ(LightenColor(RGB(0, 0, 0), 150), RGB(255, 255, 255));
    EXPECT_EQ(LightenColor(RGB(12, 200, 99), 0), RGB(12, 200, 99));
    // 0 + 0.5 x 255 = 127.5 and 100 + 0.5 x 155 = 177.5 round to the even 128 and 178.
    EXPECT_EQ(LightenColor(RGB(0, 1, 100), 50), RGB(128, 128, 178));
    EXPECT_EQ(LightenColor(RGB(100, 100, 100), 70), RGB(208, 208, 208));
}
