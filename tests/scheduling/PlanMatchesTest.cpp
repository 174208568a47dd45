// Automatic scheduling of many draws: which matches are collected, their order, and planning them.
#include "scheduling/PlanMatches.h"
#include "tests/scheduling/KnockOutDraw.h"
#include "tests/scheduling/PlanEngineFixture.h"

#include <set>

namespace {

// Each test builds draws with the helpers below, hands them to a TAutoPlan and checks the order,
// the times or the commits that come out. The hooks set in SetUp record what the planner saves:
// one entry in CommittedMatches per commit, and a count of the single saves made through
// FOnSaveMatch.
class AutoPlanTest : public PlanEngineTest {
  protected:
    void SetUp() override
    {
        PlanEngineTest::SetUp();
        AddDays(2);
        // The count is taken before the list is cleared, so an entry holds what was waiting at
        // that commit. Clearing keeps those matches out of the count of the next one.
        T->FOnCommitTransaction = [this] {
            TOrvaneTransaction* tr = T->Transaction();
            CommittedMatches.push_back(tr->MatchListSave->Count());
            tr->MatchListSave->Clear();
        };
        // Counts each call of the hook, whatever the match; a test of batch saving expects it to
        // stay at 0.
        T->FOnSaveMatch = [this](TMatch*) { ++SavesOutsideABatch; };
    }

    TEvent* NewEvent(const QString& name)
    {
        TEvent* event = T->Events->Add();
        event->FName = name;
        event->FEventType = gtSingles;
        return event;
    }

    // A two-line draw with that ID on a new stage of the event with that display order.
    TDraw* StageDraw(TEvent* event, int displayOrder, int drawID)
    {
        TDraw* draw = DrawOnNewStage(event);
        draw->FStage->FDisplayOrder = displayOrder;
        draw->FID = drawID;
        return draw;
    }

    // The match of two new players in the draw.
    TMatch* NewPlayersMatch(TDraw* draw)
    {
        // Read once, before either player exists: the two AddEntry arguments may be evaluated in
        // either order, and the names must still differ. With 4 players present they are P4 and
        // P5.
        const int n = T->Players->Count();
        return TwoLineMatch(draw, AddEntry(draw->FEvent, AddPlayer(QStringLiteral("P%1").arg(n), 1)),
                            AddEntry(draw->FEvent, AddPlayer(QStringLiteral("P%1").arg(n + 1), 1)), 0);
    }

    // The lines in `emptyLines` get no player, so {4002} leaves the player on 4001 with a bye. The
    // ID is set afterwards because the sort compares draws by it.
    TDraw* KnockOut8(TEvent* event, int drawID, const std::set<int>& emptyLines = {})
    {
        TDraw* draw = EightLineDrawOfEvent(T.get(), event, emptyLines);
        draw->FID = drawID;
        return draw;
    }

    // Fills the plan list directly instead of through CollectPlanMatches, so only the sort decides
    // the result. The vector is returned by value and so outlives the plan.
    std::vector<TMatch*> Sorted(std::initializer_list<TMatch*> matches)
    {
        TAutoPlan plan(T.get(), {});
        for (TMatch* m : matches)
            plan.PlanMatchList->Add(m);
        plan.SortPlanMatches();
        return plan.PlanMatchList->Items();
    }

    // One element per commit, oldest first, with the number of matches it saved.
    std::vector<int> CommittedMatches;
    int SavesOutsideABatch = 0;
};

// The first-round matches of B lead because they have more rounds ahead. The other three are level
// on that: a2 comes before a1 by its later stage, and the final comes last with draw ID 9 against
// 5 and 6.
TEST_F(AutoPlanTest, MoreRoundsToPlayFirstThenWithinAnEventTheLaterStage)
{
    TEvent* a = NewEvent("A");
    TMatch* a1 = NewPlayersMatch(StageDraw(a, 1, 5));
    TMatch* a2 = NewPlayersMatch(StageDraw(a, 2, 6));
    TDraw* b = KnockOut8(NewEvent("B"), 9);
    TMatch* firstRound1 = RowOfDraw(b, 3001);
    TMatch* firstRound2 = RowOfDraw(b, 3002);
    TMatch* final = RowOfDraw(b, 1001);
    // The match numbers run against the planning numbers, so 3002 ahead of 3001 in the result
    // shows that the match number decides between them.
    firstRound1->FMatchNr = 2;
    firstRound2->FMatchNr = 1;
    // These two hold the premise of the test: if the rounds to the final were not ordered this
    // way, the expected list below would prove nothing about the later keys.
    ASSERT_GT(firstRound1->MaxRoundsToFinal(false, false, true), final->MaxRoundsToFinal(false, false, true));
    ASSERT_EQ(final->MaxRoundsToFinal(false, false, true), a1->MaxRoundsToFinal(false, false, true));
    EXPECT_EQ(Sorted({a1, final, a2, firstRound1, firstRound2}),
              (std::vector<TMatch*>{firstRound2, firstRound1, a2, a1, final}));
}

TEST_F(AutoPlanTest, TheStageKeyHoldsWithinOneEventOnlyAsTheExchangeSortLeavesIt)
{
    // By draw ID a1 < b < a2, by stage a2 < a1: no order satisfies all three, and the exchange sort
    // settles on this one.
    TEvent* a = NewEvent("A");
    TMatch* a1 = NewPlayersMatch(StageDraw(a, 1, 5));
    TMatch* b = NewPlayersMatch(StageDraw(NewEvent("B"), 1, 6));
    TMatch* a2 = NewPlayersMatch(StageDraw(a, 2, 7));
    // Starting from a1, b, a2, comparing the first place with the later ones swaps a1 and a2,
    // giving a2, b, a1. Comparing the second place with the third then swaps b and a1. A different
    // sort algorithm could settle on another order, so replacing it can change plans.
    EXPECT_EQ(Sorted({a1, b, a2}), (std::vector<TMatch*>{a2, a1, b}));
}

// Every case builds its own draw, since forwarding a bye writes a winner into the matches and
// would spoil the next case.
TEST_F(AutoPlanTest, CollectingTakesThePlayableOpenMatchesTheModeAllows)
{
    struct Case {
        int Selection;
        bool ForwardByes;
        std::set<int> Expected; // planning numbers
    };
    // 3004 has both players and is in every row. 2002 has one known side, the winner of 3003,
    // which is enough for pmsFirstMatches but not for pmsBothPlayersKnown. 2001 joins the first
    // matches only when the bye in 3001 is forwarded. The final, with no known side, needs
    // pmsAllMatches. 3001, 3002 and 3003 are in none.
    const Case cases[] = {
        {pmsFirstMatches, false, {3004, 2002}},
        {pmsFirstMatches, true, {3004, 2001, 2002}},
        {pmsBothPlayersKnown, true, {3004}},
        {pmsAllMatches, false, {3004, 2001, 2002, 1001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selection " << c.Selection << ", forward byes " << c.ForwardByes);
        // 3001 faces a bye on 4002, 3002 already has a time, 3003 is decided, 3004 is open.
        TDraw* draw = KnockOut8(NewEvent("Singles"), T->Draws->Count() + 1, {4002});
        RowOfDraw(draw, 3002)->FPlayTime = At(1, 9);
        TMatch* decided = RowOfDraw(draw, 3003);
        // The winner is set before it is processed, as ProcessWinner works from it; 2002 then has
        // a known side.
        decided->SetWinner(wnSide1);
        decided->ProcessWinner();
        TAutoPlanSettings settings;
        settings.Selection = c.Selection;
        settings.ForwardByes = c.ForwardByes;
        TAutoPlan plan(T.get(), settings);
        TDrawList draws;
        draws.Add(draw);
        plan.CollectPlanMatches(draws);
        // A set, because this test is about which matches are collected and not about their order.
        std::set<int> collected;
        for (const TMatch* m : *plan.PlanMatchList)
            collected.insert(m->FPlanning);
        EXPECT_EQ(collected, c.Expected);
        // Collecting changes the draw when byes are forwarded: 3001 gets its winner during
        // CollectPlanMatches, before anything is planned.
        EXPECT_EQ(RowOfDraw(draw, 3001)->FWinner != wnNone, c.ForwardByes);
    }
}

TEST_F(AutoPlanTest, AMatchWhoseOnlyFreeSlotIsAfterItsDrawsEndStaysUnplanned)
{
    TEvent* event = NewEvent("Singles");
    TDraw* ending = StageDraw(event, 1, 1);
    ending->FEndDate = EncodeDate(2026, 5, 1);
    TMatch* late = NewPlayersMatch(ending);
    // Hours 9, 10, 11 and 12 are all marked, so the player has no slot left on 1 May, the last day
    // of the draw.
    for (int hour = 9; hour <= 12; ++hour)
        MarkAway(late->Player1(), EncodeDate(2026, 5, 1), hour);
    TMatch* free = NewPlayersMatch(StageDraw(event, 1, 2));
    TAutoPlanSettings settings;
    settings.Selection = pmsAllMatches;
    TAutoPlan plan(T.get(), settings);
    TDrawList draws;
    draws.Add(ending);
    draws.Add(free->FDraw);
    plan.CollectPlanMatches(draws);
    // Both matches must have been collected; otherwise the late one would stay without a time for
    // the wrong reason.
    ASSERT_EQ(plan.PlanMatchList->Count(), 2);
    EXPECT_EQ(plan.PlanMatches(), 1);
    // A play time of 0 means that the match has no time.
    EXPECT_EQ(late->FPlayTime, 0);
    EXPECT_EQ(free->FPlayTime, At(1, 9));
    EXPECT_EQ(CommittedMatches.back(), 1) << "only the planned match is saved";
}

// Ames plays both matches. The first takes 10:00, the start of the plan, and the second must see
// that time, although it is not saved yet, to move on to 10:30.
TEST_F(AutoPlanTest, EachMatchSeesTheTimesGivenBeforeItAndAllAreSavedInOneBatch)
{
    TMatch* first = MatchInNewEvent("Singles", Ames, 0);
    TMatch* second = MatchInNewEvent("Doubles", Ames, 0);
    TAutoPlanSettings settings;
    settings.Selection = pmsAllMatches;
    settings.StartFrom = At(1, 10);
    // With no rest asked for, only the clash itself pushes the second match on, so it can take the
    // very next half hour.
    settings.RestTime = 0;
    settings.ForwardByes = false;
    TAutoPlan plan(T.get(), settings);
    TDrawList draws;
    draws.Add(first->FDraw);
    draws.Add(second->FDraw);
    plan.CollectPlanMatches(draws);
    std::vector<std::pair<int, int>> progress;
    // The callback gets the matches done so far and the total, once per match; the return value is
    // the number of matches planned.
    EXPECT_EQ(plan.PlanMatches([&](int done, int total) { progress.push_back({done, total}); }), 2);
    EXPECT_EQ(first->FPlayTime, At(1, 10));
    EXPECT_EQ(second->FPlayTime, At(1, 10, 30));
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    // A single element of 2 means one commit holding both matches; two commits would give {1, 1}.
    EXPECT_EQ(CommittedMatches, std::vector<int>{2});
    EXPECT_EQ(SavesOutsideABatch, 0);
}

// Two courts at one hall, counted by the courts' availability.
class AutoPlanOnCourtsTest : public AutoPlanTest {
  protected:
    void SetUp() override
    {
        AutoPlanTest::SetUp();
        T->FCourtAvailability = caByCourtAvailability;
        Hall = T->Locations->Add();
        // The courts get IDs 1 and 2, so each slot can hold two matches.
        for (int c = 1; c <= 2; ++c) {
            TCourt* court = T->Courts->Add();
            court->FID = c;
            court->SetLocation(Hall);
        }
    }

    // Every slot's used courts, all and for planning, day by day.
    std::vector<std::pair<int, int>> UsedCourts() const
    {
        std::vector<std::pair<int, int>> used;
        for (const TTournamentDay* day : *T->TournamentDays)
            for (const TTournamenttime* slot : *day->FTournamentTimes)
                used.push_back({slot->FTotalCourtsUsed, slot->FPlanCourtsUsed});
        return used;
    }

    // The times come back in the order of `matches`, not in the order of planning. Each match has
    // to be in a draw of its own, because the plan collects whole draws and the count below
    // expects one match from each.
    std::vector<TDateTime> Plan(const std::vector<TMatch*>& matches)
    {
        TAutoPlanSettings settings;
        settings.Selection = pmsAllMatches;
        settings.StartFrom = At(1, 9);
        settings.ForwardByes = false;
        TAutoPlan plan(T.get(), settings);
        TDrawList draws;
        for (TMatch* m : matches)
            draws.Add(m->FDraw);
        plan.CollectPlanMatches(draws);
        EXPECT_EQ(plan.PlanMatches(), int(matches.size()));
        std::vector<TDateTime> times;
        for (const TMatch* m : matches)
            times.push_back(m->FPlayTime);
        return times;
    }

    TLocation* Hall = nullptr;
};

// The run counts the courts once and then books each match it places, as a recount would leave them.
TEST_F(AutoPlanOnCourtsTest, EachMatchTakesACourtOfItsSlotAndTheCountersEndAsARecountLeavesThem)
{
    TEvent* event = NewEvent("Singles");
    // This match is not handed to Plan; it is there only to occupy one of the two courts at 9:00.
    TMatch* booked = NewPlayersMatch(StageDraw(event, 1, 1));
    booked->FPlayTime = At(1, 9);
    booked->FCourt = T->Courts->GetItem(0);
    std::vector<TMatch*> open;
    // The stage order is the same for all and the draw IDs rise from 2 to 6, so the planner takes
    // the matches in the order of this vector.
    for (int i = 0; i < 5; ++i)
        open.push_back(NewPlayersMatch(StageDraw(event, 1, 2 + i)));
    // One court is left at 9:00 and two at each later slot: one match at 9:00, two at 9:30 and two
    // at 10:00 make five.
    EXPECT_EQ(Plan(open), (std::vector<TDateTime>{At(1, 9), At(1, 9, 30), At(1, 9, 30), At(1, 10), At(1, 10)}));
    // Copied before the recount, which writes to the same counters in the slots.
    const std::vector<std::pair<int, int>> kept = UsedCourts();
    TCourtList all;
    for (TCourt* court : *T->Courts)
        all.Add(court);
    T->CalculateCourtAvailability(&all, nullptr);
    EXPECT_EQ(kept, UsedCourts());
    // The first slot holds the booked match and the first planned one, so both counters stand at
    // 2.
    EXPECT_EQ(kept[0], std::make_pair(2, 2));
}

// A draw played at a location counts its courts there: its match is booked by a recount, and the matches
// after it still see it.
TEST_F(AutoPlanOnCourtsTest, AMatchOfADrawAtALocationIsCountedByARecount)
{
    TEvent* event = NewEvent("Singles");
    std::vector<TMatch*> open;
    for (int i = 0; i < 5; ++i)
        open.push_back(NewPlayersMatch(StageDraw(event, 1, 1 + i)));
    // Only the second draw has a location, so the run mixes the two ways of counting. Were its
    // match missed, a third match would fit at 9:00.
    open[1]->FDraw->FLocation = Hall;
    EXPECT_EQ(Plan(open), (std::vector<TDateTime>{At(1, 9), At(1, 9), At(1, 9, 30), At(1, 9, 30), At(1, 10)}));
}

} // namespace
