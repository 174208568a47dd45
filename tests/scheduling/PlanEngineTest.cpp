// The planning engine's rows and answers: the first free slot, the validity of a slot, rest, the daily,
// singles and per-event limits with their lines, singles before doubles, the draw's dates, the current
// time and force planning.
#include "tests/scheduling/PlanEngineFixture.h"

#include <vector>

namespace {

// Runs in three stages on one engine: no tournament, where any slot counts as valid; then a
// tournament without days, where the search returns false, the validity test refuses, and the
// selected time is 0 because no slot lies behind the selection.
TEST_F(PlanEngineTest, WithoutDaysNothingIsPlannableAndWithoutTournamentEverything)
{
    TMatch* match = MatchInNewEvent("Singles", Ames, 0);
    TPlanEngine engine;
    EXPECT_TRUE(ValidAt(engine, 0, 0)) << "no tournament";
    Start(engine, match);
    EXPECT_FALSE(engine.GotoFirstAvailableTime());
    EXPECT_EQ(engine.Selection, QPoint(0, 0)) << "a failed search leaves the selection alone";
    EXPECT_FALSE(ValidAt(engine, 0, 0));
    EXPECT_EQ(engine.SelectedTime(), 0);
}

TEST_F(PlanEngineTest, RestBlocksBelowTheRestTimeAroundAnotherMatchOfTheDay)
{
    AddDays(3);
    MatchInNewEvent("Doubles", Ames, At(1, 10));
    TMatch* match = MatchInNewEvent("Singles", Ames, 0);
    TPlanEngine engine;
    Start(engine, match);
    engine.SetRestTime(60);
    ASSERT_TRUE(engine.GotoFirstAvailableTime());
    // 09:00 09:30 10:00 10:30 11:00: differences 60, 30, 0, 30, 60 minutes.
    EXPECT_EQ(Bits(engine.MatchAvailability, 0), "0010000");
    // The comparison is strict: 09:00 and 11:00 lie exactly 60 minutes from the match at 10:00 and
    // stay free, while 30 minutes on either side is too little. The match row above marks just the
    // slot of the other match, so the two reasons stay apart.
    EXPECT_EQ(Bits(engine.RestAvailability, 0), "0111000");
    EXPECT_EQ(engine.Selection, QPoint(0, 0));
    EXPECT_EQ(engine.SelectedTime(), At(1, 9));
    EXPECT_FALSE(ValidAt(engine, 1, 0));
    EXPECT_TRUE(ValidAt(engine, 4, 0));

    // Half a minute over: 30.5 rounds to the even 30, below a rest of 31 minutes.
    T->TournamentDays->GetItem(0)->FTournamentTimes->GetItem(3)->FTime = EncodeTime(10, 30, 30, 0);
    engine.SetRestTime(31);
    EXPECT_EQ(Bits(engine.RestAvailability, 0), "0111000");

    // A whole day's rest stays within the day of the other match.
    engine.SetRestTime(24 * 60);
    // All seven slots lie within two hours of 10:00 and are blocked. On the next day 09:00 is 23
    // hours after that match, less than the 24 asked for, yet its row stays empty because rest is
    // measured within one day.
    EXPECT_EQ(Bits(engine.RestAvailability, 0), "1111111");
    EXPECT_EQ(Bits(engine.RestAvailability, 1), "0000000");
    EXPECT_TRUE(ValidAt(engine, 0, 1));
}

// Dates count from 1 and rows from 0, so the three matches on 2 May show up in row 1. The limit is
// then lowered from 4 to 3 without a new search: the setter alone has to bring the rows and the
// info lines up to date.
TEST_F(PlanEngineTest, ThreeMatchesOnADayReachTheDailyLimit)
{
    AddDays(3);
    for (int hour : {9, 10, 11})
        MatchInNewEvent(QStringLiteral("Event %1").arg(hour), Ames, At(2, hour));
    TMatch* match = MatchInNewEvent("Singles", Ames, 0);
    TPlanEngine engine;
    Start(engine, match);
    engine.SetMaxMatchesPerDay(4);
    ASSERT_TRUE(engine.GotoFirstAvailableTime());
    // Three planned matches leave room for a fourth. DayBlocked asks for all 96 bits of the row,
    // far more than the seven slots of a day, so it tells a day closed by a limit from one whose
    // slots are merely all taken or too close.
    EXPECT_FALSE(DayBlocked(engine.RestAvailability, 1));
    EXPECT_EQ(engine.PlanInfoList.Count(), 0);

    engine.SetMaxMatchesPerDay(3);
    EXPECT_TRUE(DayBlocked(engine.RestAvailability, 1));
    EXPECT_FALSE(DayBlocked(engine.RestAvailability, 0));
    EXPECT_FALSE(DayBlocked(engine.RestAvailability, 2));
    ASSERT_EQ(engine.PlanInfoList.Count(), 1);
    const TPlanInfo* line = engine.PlanInfoList[0];
    EXPECT_EQ(line->FComment, "Ames, Anna plays maximum matches this day");
    EXPECT_EQ(line->FPlanInfoType, pitMaxMatchesPerDay);
    EXPECT_EQ(line->FPlayer, Ames);
    // A line is looked up by player, day and type. 15:00 is neither a slot nor the time of a match
    // here, so a hit shows that the time of day plays no part; a wrong day or a wrong type finds
    // nothing.
    EXPECT_EQ(engine.PlanInfoList.FindPlanInfo(Ames, At(2, 15), pitMaxMatchesPerDay), line);
    EXPECT_EQ(engine.PlanInfoList.FindPlanInfo(Ames, At(1, 15), pitMaxMatchesPerDay), nullptr);
    EXPECT_EQ(engine.PlanInfoList.FindPlanInfo(Ames, At(2, 15), pitMaxSinglesPerDay), nullptr);
    EXPECT_FALSE(ValidAt(engine, 0, 1));
}

TEST_F(PlanEngineTest, TheSinglesLimitCountsSinglesOnlyWhenPlanningSingles)
{
    AddDays(2);
    MatchInNewEvent("Singles A", Ames, At(1, 9));
    MatchInNewEvent("Singles B", Ames, At(1, 10));
    TMatch* doubles = MatchInNewEvent("Doubles", Ames, At(1, 11));
    doubles->FDraw->FEvent->FEventType = gtDoubles;
    TMatch* match = MatchInNewEvent("Singles", Ames, 0);
    TPlanEngine engine;
    Start(engine, match);
    // Zero switches the daily limit off: the three matches of 1 May would otherwise be able to
    // close the day and hide what the singles limit does.
    engine.SetMaxMatchesPerDay(0);
    // Two singles and one doubles are planned that day. If the doubles counted, the limit of 3
    // would be reached; with singles alone the count is 2, which the limit of 2 below does reach.
    engine.SetMaxSinglesPerDay(3);
    ASSERT_TRUE(engine.GotoFirstAvailableTime());
    EXPECT_FALSE(DayBlocked(engine.RestAvailability, 0)) << "the doubles does not count";
    engine.SetMaxSinglesPerDay(2);
    EXPECT_TRUE(DayBlocked(engine.RestAvailability, 0));
    ASSERT_EQ(engine.PlanInfoList.Count(), 1);
    EXPECT_EQ(engine.PlanInfoList[0]->FComment, "Ames, Anna plays maximum singles this day");
    EXPECT_EQ(engine.PlanInfoList[0]->FPlanInfoType, pitMaxSinglesPerDay);

    // Planning a doubles no singles limit applies.
    match->FDraw->FEvent->FEventType = gtDoubles;
    // The day's two singles exceed this limit of 1, so the day stays open purely because the match
    // being planned is now a doubles.
    engine.SetMaxSinglesPerDay(1);
    EXPECT_FALSE(DayBlocked(engine.RestAvailability, 0));
}

TEST_F(PlanEngineTest, OneMatchPerTwoDaysBlocksBothWindowsAroundIt)
{
    AddDays(4);
    TMatch* match = MatchInNewEvent("Men's Singles", Ames, 0);
    // The second match reuses the entry of the first, so that both belong to the same event and
    // player. A match in a new event would not count towards the limit per event.
    MatchInOwnStage(match->FSource1->FEntry, At(2, 10));
    TPlanEngine engine;
    Start(engine, match);
    engine.SetMaxMatchesPerDay(0);
    engine.SetMaxMatchesPerEvent(1);
    engine.SetEventMaxMatchesPeriod(empPer2Days);
    ASSERT_TRUE(engine.GotoFirstAvailableTime());
    std::vector<bool> blocked;
    for (int d = 0; d < 4; ++d)
        blocked.push_back(DayBlocked(engine.RestAvailability, d));
    // A day is closed when either two-day window holding it has reached the limit. The match on 2
    // May fills the windows 1-2 and 2-3 May, which closes the first three days; 4 May shares a
    // window with 3 May alone and stays free, so the search lands there.
    EXPECT_EQ(blocked, std::vector<bool>({true, true, true, false}));
    EXPECT_EQ(engine.Selection, QPoint(0, 3));
    const TPlanInfo* line = engine.PlanInfoList.FindPlanInfo(Ames, At(3, 0), pitMaxMatchesPerEvent);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->FComment, "Ames, Anna plays maximum Men's Singles per 2 days");
    EXPECT_EQ(engine.PlanInfoList.FindPlanInfo(Ames, At(4, 0), pitMaxMatchesPerEvent), nullptr);

    // A period without a window leaves only the test of the day itself.
    engine.SetEventMaxMatchesPeriod(55);
    for (int d = 0; d < 4; ++d)
        EXPECT_EQ(DayBlocked(engine.RestAvailability, d), d == 1) << d;
}

TEST_F(PlanEngineTest, AWeekAcrossNewYearIsOneWeek)
{
    TTournamentWeekList weeks;
    TTournamentWeek* monday = weeks.AddWeek(EncodeDate(2024, 12, 30));
    // Any date of the week leads to the same object, whatever its time of day, so adding a week
    // twice makes no duplicate. Year and number follow the ISO week: Monday 30 December 2024
    // already belongs to week 1 of 2025.
    EXPECT_EQ(weeks.AddWeek(EncodeDate(2025, 1, 2) + EncodeTime(15, 0, 0, 0)), monday);
    EXPECT_EQ(monday->FYear, 2025);
    EXPECT_EQ(monday->FWeekNr, 1);
    EXPECT_EQ(monday->FDate, EncodeDate(2024, 12, 30));
    EXPECT_EQ(weeks.FindWeek(EncodeDate(2025, 1, 5)), monday) << "Sunday";
    EXPECT_EQ(weeks.AddWeek(EncodeDate(2025, 1, 6))->FDate, EncodeDate(2025, 1, 6));
    EXPECT_EQ(weeks.FindWeek(2024, 52), nullptr);
    EXPECT_EQ(weeks.Count(), 2);

    // Two matches of the event in that week, one on each side of New Year, reach a limit of two.
    const std::vector<TDateTime> dates = {EncodeDate(2024, 12, 27), EncodeDate(2024, 12, 28), EncodeDate(2024, 12, 30),
                                          EncodeDate(2024, 12, 31), EncodeDate(2025, 1, 2),   EncodeDate(2025, 1, 3),
                                          EncodeDate(2025, 1, 6)};
    T->TournamentDays->SetNrOfTimesPerDay(1);
    for (TDateTime date : dates) {
        TTournamentDay* day = T->TournamentDays->Add();
        day->FDate = date;
        day->FTournamentTimes->GetItem(0)->FTime = EncodeTime(10, 0, 0, 0);
    }
    // The fixture's clock stands in April 2026, after all of these days. This one puts the present
    // before the first of them, so that they still lie ahead.
    ScopedClock clock(QDateTime(QDate(2024, 12, 1), QTime(8, 0)));
    TMatch* match = MatchInNewEvent("Men's Singles", Ames, 0);
    MatchInOwnStage(match->FSource1->FEntry, dates[2] + EncodeTime(10, 0, 0, 0));
    MatchInOwnStage(match->FSource1->FEntry, dates[4] + EncodeTime(10, 0, 0, 0));
    TPlanEngine engine;
    Start(engine, match);
    engine.SetMaxMatchesPerDay(0);
    engine.SetMaxMatchesPerEvent(2);
    engine.SetEventMaxMatchesPeriod(empPerWeek);
    ASSERT_TRUE(engine.GotoFirstAvailableTime());
    std::vector<bool> blocked;
    for (int d = 0; d < int(dates.size()); ++d)
        blocked.push_back(DayBlocked(engine.RestAvailability, d));
    // The matches on 30 December and 2 January make two in one week, which closes its four
    // tournament days, those without a match included. Counted by calendar year they would be one
    // and one, and nothing would close. 27 and 28 December and 6 January fall in the weeks before
    // and after.
    EXPECT_EQ(blocked, std::vector<bool>({false, false, true, true, true, true, false}));
    EXPECT_NE(engine.PlanInfoList.FindPlanInfo(Ames, dates[3], pitMaxMatchesPerEvent), nullptr);
    EXPECT_EQ(engine.PlanInfoList[0]->FComment, "Ames, Anna plays maximum Men's Singles per week");
}

TEST_F(PlanEngineTest, SinglesComeBeforeDoublesOnADay)
{
    AddDays(2);
    MatchInNewEvent("Singles", Ames, At(1, 11));  // slot 4
    TMatch* otherDoubles = MatchInNewEvent("Mixed", Ames, At(2, 10));  // slot 2 of the second day
    otherDoubles->FDraw->FEvent->FEventType = gtDoubles;
    TMatch* doubles = MatchInNewEvent("Doubles", Ames, 0);
    doubles->FDraw->FEvent->FEventType = gtDoubles;
    TPlanEngine engine;
    Start(engine, doubles);
    engine.SetSinglesBeforeDoubles(true);
    ASSERT_TRUE(engine.GotoFirstAvailableTime());
    // The singles at 11:00 closes its own slot and all earlier ones to a doubles, which leaves
    // 11:30, slot 5, as the first choice.
    EXPECT_EQ(Bits(engine.SinglesDoublesAvailability, 0), "1111100");
    EXPECT_EQ(Bits(engine.SinglesDoublesAvailability, 1), "0000000") << "doubles against doubles";
    EXPECT_EQ(engine.Selection, QPoint(5, 0));

    TMatch* singles = MatchInNewEvent("Singles 2", Ames, 0);
    TPlanEngine singlesEngine;
    Start(singlesEngine, singles);
    singlesEngine.SetSinglesBeforeDoubles(true);
    ASSERT_TRUE(singlesEngine.GotoFirstAvailableTime());
    EXPECT_EQ(Bits(singlesEngine.SinglesDoublesAvailability, 0), "0000000");
    // The mirrored rule: a singles has to come before the doubles at 10:00, so slot 2 and
    // everything after it is closed and 09:00 and 09:30 remain. The singles on the first day
    // restricts nothing, being of the same kind.
    EXPECT_EQ(Bits(singlesEngine.SinglesDoublesAvailability, 1), "0011111");

    singlesEngine.SetSinglesBeforeDoubles(false);
    EXPECT_EQ(Bits(singlesEngine.SinglesDoublesAvailability, 1), "0000000");
}

TEST_F(PlanEngineTest, TheDrawsDatesBoundTheSlots)
{
    AddDays(4);
    TMatch* match = MatchInNewEvent("Singles", Ames, 0);
    struct DateCase {
        const char* what;
        TDateTime start, end;
        std::vector<QPoint> allowed, refused;
    };
    // Cells are given as slot, then day, both from 0: {1, 2} is 09:30 on 3 May. A bound of 0 is no
    // bound. A bound with a time is exclusive on both sides, whereas one without a time takes in
    // its whole day, up to the 12:00 slot for an end.
    const DateCase cases[] = {
        {"an end without a time allows its day", 0, EncodeDate(2026, 5, 3), {{0, 2}, {6, 2}}, {{0, 3}, {6, 3}}},
        {"an end on the last day without a time ends nothing", 0, EncodeDate(2026, 5, 4), {{6, 3}}, {}},
        {"an end at 10:00 refuses 10:00", 0, At(3, 10), {{1, 2}}, {{2, 2}, {0, 3}}},
        {"a start without a time allows its day", EncodeDate(2026, 5, 2), 0, {{0, 1}}, {{6, 0}}},
        {"a start at 10:00 refuses 10:00", At(2, 10), 0, {{3, 1}}, {{2, 1}, {0, 0}}},
    };
    for (const DateCase& c : cases) {
        match->FDraw->FStartDate = c.start;
        match->FDraw->FEndDate = c.end;
        // Each case gets a new engine, set up after the draw's dates are in place, so that no rows
        // of an earlier case are carried over.
        TPlanEngine engine;
        Start(engine, match);
        ASSERT_TRUE(engine.GotoFirstAvailableTime()) << c.what;
        for (const QPoint& cell : c.allowed)
            EXPECT_TRUE(ValidAt(engine, cell.x(), cell.y())) << c.what << " " << cell.x() << "," << cell.y();
        for (const QPoint& cell : c.refused)
            EXPECT_FALSE(ValidAt(engine, cell.x(), cell.y())) << c.what << " " << cell.x() << "," << cell.y();
    }
}

TEST_F(PlanEngineTest, TheSearchSkipsWhatHasPassedAndTheValidityTestDoesNot)
{
    AddDays(3);
    TMatch* match = MatchInNewEvent("Singles", Ames, 0);
    Clock.Set(QDateTime(QDate(2026, 5, 2), QTime(10, 10)));
    TPlanEngine engine;
    Start(engine, match);
    ASSERT_TRUE(engine.GotoFirstAvailableTime());
    // At 10:10 on 2 May the slots up to 10:00 have passed, which makes 10:30, slot 3 of the second
    // day, the first one left.
    EXPECT_EQ(engine.Selection, QPoint(3, 1));
    EXPECT_EQ(engine.SelectedTime(), At(2, 10, 30));
    EXPECT_TRUE(ValidAt(engine, 0, 0)) << "the dialog may plan into the past";

    // From this call on the validity test refuses past slots too: the same cell (0, 0) that was
    // valid just above is refused below.
    engine.SetCurrentDateTimeAvailability();
    EXPECT_TRUE(DayBlocked(engine.NowAvailability, 0));
    EXPECT_EQ(Bits(engine.NowAvailability, 1), "1110000");
    EXPECT_EQ(Bits(engine.NowAvailability, 2), "0000000");
    EXPECT_FALSE(ValidAt(engine, 0, 0));

    // After the tournament the clock no longer matters.
    Clock.Set(QDateTime(QDate(2026, 5, 9), QTime(10, 0)));
    // The row of the present has to be refreshed after the clock moves. With the last day, 3 May,
    // behind it, the search starts again from the very first slot instead of finding nothing.
    engine.SetCurrentDateTimeAvailability();
    EXPECT_TRUE(engine.GotoFirstAvailableTime());
    EXPECT_EQ(engine.Selection, QPoint(0, 0));
}

TEST_F(PlanEngineTest, ForcePlanningKeepsOnlyTheOtherMatches)
{
    AddDays(2);
    MatchInNewEvent("Doubles", Ames, At(1, 9));
    MarkAway(Ames, EncodeDate(2026, 5, 1), 9);  // 09:00 to 10:00
    TMatch* match = MatchInNewEvent("Singles", Ames, 0);
    TPlanEngine engine;
    Start(engine, match);
    ASSERT_TRUE(engine.GotoFirstAvailableTime());
    EXPECT_EQ(Bits(engine.PlayerAvailability, 0).substr(0, 2), "11");
    EXPECT_EQ(engine.Selection, QPoint(2, 0));
    EXPECT_FALSE(ValidAt(engine, 1, 0));

    // Slots 0 and 1 both fall in the absence, but slot 0 also holds the player's doubles. Forcing
    // lifts the absence and leaves the other match standing, so just slot 1 opens.
    engine.SetForcePlanning(true);
    EXPECT_TRUE(ValidAt(engine, 1, 0)) << "away, but forced";
    EXPECT_FALSE(ValidAt(engine, 0, 0)) << "another match of the player";
}

TEST_F(PlanEngineTest, AMatchAtTheSavedTimeBlocksNothingOnceBackedUp)
{
    AddDays(2);
    T->FCourtAvailability = caByCourtAvailability;
    TCourt* Court1 = T->Courts->Add();
    TCourt* Court2 = T->Courts->Add();
    TMatch* match = MatchInNewEvent("Singles", Ames, At(1, 9));
    match->SetCourt(Court1);
    MatchInNewEvent("Other", AddPlayer("Cole", 1), At(1, 9))->SetCourt(Court2);
    TPlanEngine engine;
    Start(engine, match);
    engine.SetRestTime(30);
    // The backup takes the time and court off the match, so it has to come before the search. Both
    // courts are in use at 09:00, one by this very match; once that is released, 09:00 can be
    // offered again. The other match has a different player, so it matters for its court alone.
    engine.BackupPlanning();
    ASSERT_TRUE(engine.GotoFirstAvailableTime());
    EXPECT_EQ(match->FPlayTime, 0);
    EXPECT_EQ(match->FCourt, nullptr);
    EXPECT_EQ(engine.Selection, QPoint(0, 0)) << "one of the two courts is free again";

    // Restoring puts time and court back and leaves the match unmarked as modified, so the round
    // trip does not look like an edit.
    engine.RestorePlanning();
    EXPECT_EQ(match->FPlayTime, At(1, 9));
    EXPECT_EQ(match->FCourt, Court1);
    EXPECT_FALSE(match->FModified);
}

}  // namespace
