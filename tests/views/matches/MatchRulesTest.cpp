// The painting and search rules of the match lists, case by case.
#include "views/matches/MatchRules.h"
#include "tests/views/matches/MatchesViewFixture.h"

using namespace MatchRules;

// One match goes through all the steps, and each step builds on the state the one before left:
// first the table of check-in cases, then a warned player, then the same player checked in, and
// last the match on a court. Resetting the status between steps keeps the table's last case from
// leaking into the warning step.
TEST_F(MatchesViewTest, StatusSquareFollowsPlayingCheckInAndWarning)
{
    // Only one time is given, so First[0] gets ten o'clock and the other three first-round matches
    // keep the play time they had.
    Schedule({At(1, 10)});
    TMatch* match = First[0];
    TPlayer* p1 = match->Player1();
    TPlayer* p3 = match->Player3();
    ASSERT_TRUE(p1 && p3);
    struct Case {
        const char* What;
        int CheckInType;
        int Status;
        bool OwnFlag;
        bool Colors;
        QColor Expected;
    };
    // With check-in type 0 the match's FStatus decides, as bits by position: 1 stands for player 1
    // and 4 for player 3, so status 4 leaves player 1 missing. With type 1 the player's own
    // FCheckedIn decides and the bits are ignored. With colours off the result is an invalid
    // QColor, even though the bit is set.
    const Case cases[] = {
        {"squares off", 0, 1, false, false, QColor()},
        {"match bit set", 0, 1, false, true, CheckedInColor},
        {"other bit only", 0, 4, false, true, MissingColor},
        {"player's own flag ignored per match", 0, 0, true, true, MissingColor},
        {"own flag with check-in per player", 1, 0, true, true, CheckedInColor},
        {"match bit ignored per player", 1, 1, false, true, MissingColor},
    };
    for (const Case& c : cases) {
        // Both sources are written on each pass, so no case inherits a flag from the one before.
        match->FStatus = c.Status;
        p1->FCheckedIn = c.OwnFlag;
        EXPECT_EQ(PlayerStatusColor(*match, 1, p1, c.Colors, c.CheckInType), c.Expected) << c.What;
    }
    EXPECT_FALSE(PlayerStatusColor(*match, 1, nullptr, true, 0).isValid()) << "no player, no square";

    // Warned of this match's time: blue until checked in.
    match->FStatus = 0;
    p1->FCheckedIn = false;
    match->CheckMatchPlayerWarnings(p3);
    match->SetPlayerWarned(p3, true);
    ASSERT_TRUE(match->IsPlayerWarned(p3));
    EXPECT_EQ(PlayerStatusColor(*match, 3, p3, true, 0), WarnedColor);
    // Bit 4 is player 3's. The warning is not withdrawn here, so this shows that checked in wins
    // over warned.
    match->FStatus = 4;
    EXPECT_EQ(PlayerStatusColor(*match, 3, p3, true, 0), CheckedInColor);

    // On a court: orange, whatever the check-in says.
    Court(1)->FMatch = match;
    match->SetCourt(Court(1));
    // Status is still 4, so player 1's bit is clear and the square would be MissingColor without
    // the court.
    EXPECT_EQ(PlayerStatusColor(*match, 1, p1, true, 0), PlayingColor);
    EXPECT_EQ(PlayingColor, QColor(255, 201, 0));
    EXPECT_EQ(CheckedInColor, QColor(79, 186, 51));
    EXPECT_EQ(WarnedColor, QColor(15, 159, 234));
    EXPECT_EQ(MissingColor, QColor(223, 59, 38));

    // The "1" until the first check-in, only under the tournament's option.
    p1->FFirstCheckIn = false;
    EXPECT_TRUE(ShowFirstCheckInMark(true, p1));
    EXPECT_FALSE(ShowFirstCheckInMark(false, p1));
    p1->FFirstCheckIn = true;
    EXPECT_FALSE(ShowFirstCheckInMark(true, p1));
}

TEST(MatchRules, SeparatorsBackgroundsAndClock)
{
    // A TDateTime counts whole days, with the time of day as the fraction: 10 / 24.0 is ten in the
    // morning, and 46002 is the day after 46001.
    const TDateTime day1at10 = 46001 + 10 / 24.0;
    const TDateTime day1at11 = 46001 + 11 / 24.0;
    const TDateTime day2at10 = 46002 + 10 / 24.0;
    // A change of day gives the thick black line even though the clock time is the same. Another
    // time on the same day gives a thin gray one, and equal times give width 0, which means no
    // line.
    EXPECT_EQ(MatchSeparator(day1at10, day2at10).Width, 3);
    EXPECT_EQ(MatchSeparator(day1at10, day2at10).Color, QColor(Qt::black));
    EXPECT_EQ(MatchSeparator(day1at10, day1at11).Width, 1);
    EXPECT_EQ(MatchSeparator(day1at10, day1at11).Color, QColor(Qt::gray));
    EXPECT_EQ(MatchSeparator(day1at10, day1at10).Width, 0);

    const QColor system(Qt::blue);
    const QColor window(Qt::white);
    // Row colour 0 has no colour of its own, so the result is one of the two colours passed in:
    // the first when the flag is true, the second when it is false. Any other colour tested here
    // ignores both and is darkened to 65 percent when the flag is true.
    EXPECT_EQ(RowBackground(0, true, system, window), system);
    EXPECT_EQ(RowBackground(0, false, system, window), window);
    EXPECT_EQ(RowBackground(1, false, system, window), QColor(255, 216, 56));
    // 255*65/100 = 165.75 -> 166, 216*0.65 = 140.4 -> 140, 56*0.65 = 36.4 -> 36
    EXPECT_EQ(RowBackground(1, true, system, window), QColor(166, 140, 36));
    // 230*0.65 = 149.5 rounds to even: 150; 172*0.65 = 111.8 -> 112; 29*0.65 = 18.85 -> 19
    EXPECT_EQ(RowBackground(4, true, system, window), QColor(19, 112, 150));

    // Each minute is 6 degrees, so 15 gives 90. The minutes are held between 0 and 60: 61 and 500
    // stay at the full 360, and -3 stays at 0.
    const std::pair<int, int> clocks[] = {{0, 0}, {1, 6}, {15, 90}, {60, 360}, {61, 360}, {500, 360}, {-3, 0}};
    for (const auto& [minutes, degrees] : clocks)
        EXPECT_EQ(ClockAngle(minutes), degrees) << minutes;
}

TEST(MatchRules, SideLayoutSharesHalfWhenBothDoNotFit)
{
    // The cell runs from x 100 to 300. Two pixels are kept free, which leaves 198 to share and 99
    // for each half. In the fifth case B keeps its 40, A gets 198 - 40 = 158 from x 102, and B
    // starts at 260 and ends on 300.
    const QRect cell(100, 0, 200, 20);
    struct Case {
        int A, B;
        bool Side1;
        QRect ExpectA, ExpectB;
    };
    const Case cases[] = {
        // Both fit: side 1 ends 2 px before the right edge, side 2 starts 2 px after the left edge.
        {50, 40, true, QRect(208, 0, 50, 20), QRect(258, 0, 40, 20)},
        {50, 40, false, QRect(102, 0, 50, 20), QRect(152, 0, 40, 20)},
        // Neither fits in half: each takes half.
        {150, 160, true, QRect(100, 0, 99, 20), QRect(199, 0, 99, 20)},
        {150, 160, false, QRect(102, 0, 99, 20), QRect(201, 0, 99, 20)},
        // Only A is too wide: B keeps its width, A takes the rest.
        {250, 40, false, QRect(102, 0, 158, 20), QRect(260, 0, 40, 20)},
        // Only B is too wide: A keeps its width, B takes the rest.
        {30, 250, true, QRect(100, 0, 30, 20), QRect(130, 0, 168, 20)},
    };
    for (const Case& c : cases) {
        const TSideLayout layout = LayoutSide(cell, c.A, c.B, c.Side1);
        EXPECT_EQ(layout.A, c.ExpectA) << c.A << " " << c.B << " " << c.Side1;
        EXPECT_EQ(layout.B, c.ExpectB) << c.A << " " << c.B << " " << c.Side1;
    }
}

// An empty search finds nothing rather than everything. Otherwise a part of either name is enough,
// and case does not matter: "JON" finds Jones and "mit" finds Smith.
TEST(MatchRules, SearchAndMinutes)
{
    EXPECT_FALSE(MatchesSearch(QString(), QStringLiteral("Smith"), QStringLiteral("Jones")));
    EXPECT_TRUE(MatchesSearch(QStringLiteral("JON"), QStringLiteral("Smith"), QStringLiteral("Jones")));
    EXPECT_TRUE(MatchesSearch(QStringLiteral("mit"), QStringLiteral("Smith"), QStringLiteral("Jones")));
    EXPECT_FALSE(MatchesSearch(QStringLiteral("Brown"), QStringLiteral("Smith"), QStringLiteral("Jones")));

    const TDateTime start = 46001 + 10 / 24.0;
    // Dividing by 1440 turns minutes into a fraction of a day. The result goes to the nearest
    // whole minute, and 47.6 and 47.4 lie far enough from the half that floating-point error
    // cannot tip them.
    EXPECT_EQ(RoundedMinutes(start, start + 47.6 / 1440.0), 48);
    EXPECT_EQ(RoundedMinutes(start, start + 47.4 / 1440.0), 47);
    EXPECT_EQ(RoundedMinutes(start, start), 0);
}
