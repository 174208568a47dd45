// What the planners say kept unplaced matches from every time: one line per limit with the value planned with,
// the limits that stopped most matches first.
#include "scheduling/PlanRefusal.h"

#include <gtest/gtest.h>

namespace {

// Add takes the limits that stopped one match as a bit mask, and the text is built from the totals
// per limit and the values set in the fields.
TEST(PlanRefusalTest, TheLinesNameEachLimitWithItsValueMostMatchesFirst)
{
    TPlanRefusals refusals;
    EXPECT_EQ(refusals.Text(), QString()) << "nothing refused, nothing said";
    refusals.FRestTime = 90;
    refusals.FMaxMatchesPerDay = 2;
    refusals.FMaxMatchesPerEvent = 1;
    refusals.FEventMaxMatchesPeriod = empPerWeek;
    refusals.FMaxSinglesPerDay = 1;
    refusals.Add(PlanBlockBit(pbRestTime));
    refusals.Add(PlanBlockBit(pbMaxMatchesPerEvent) | PlanBlockBit(pbCourt));
    refusals.Add(PlanBlockBit(pbMaxMatchesPerEvent));
    // Counts matches, not limits: the second match was stopped by two limits, so the counts in the
    // lines add up to 4 for 3 matches.
    EXPECT_EQ(refusals.Count(), 3);
    EXPECT_EQ(refusals.Matches(pbMaxMatchesPerEvent), 2);
    // The limit with 2 matches leads although the rest time was added first. The nouns follow
    // their numbers, as in "1 match" and "90 minutes".
    EXPECT_EQ(refusals.Text(), "What kept the 3 matches that were not scheduled from every time:\r\n"
                               "- the maximum of 1 match per event per player per week (2 matches)\r\n"
                               "- the rest time of 90 minutes between a player's matches (1 match)\r\n"
                               "- no free court at the time (1 match)");

    // These limits stopped no match above, so their wording is asked for directly, by the limit
    // itself and not its bit.
    const struct {
        TPlanBlock block;
        const char* text;
    } cases[] = {
        {pbMaxMatchesPerDay, "the maximum of 2 matches per day per player"},
        {pbMaxSinglesPerDay, "the maximum of 1 singles match per day per player"},
        {pbOtherMatch, "a player's other match at the same time"},
        {pbPlayerAvailability, "a player's availability"},
        {pbEventDates, "the event's dates or availability"},
        {pbSinglesBeforeDoubles, "singles before doubles"},
        {pbDrawEnd, "the draw's end date"},
        {pbNextMatch, "the time of the next match of its players"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusals.BlockText(c.block), QLatin1String(c.text)) << c.text;

    refusals.Clear();
    // A single refusal turns the heading into the singular. Only the beginning is compared, so the
    // rest of the line is left open.
    refusals.Add(PlanBlockBit(pbNoTimeLeft));
    EXPECT_TRUE(refusals.Text().startsWith("What kept the match that was not scheduled from every time:\r\n- no time "
                                           "left after the start time"));
}

} // namespace
