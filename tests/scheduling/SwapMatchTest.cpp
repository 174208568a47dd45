// The swap search of the planning engine and carrying out a chosen candidate.
#include "scheduling/SwapMatch.h"
#include "tests/scheduling/PlanEngineFixture.h"
#include "tests/support/DrawRows.h"

#include <map>

namespace {

// Builds a small two-day plan around one planned match and checks which other matches the engine
// offers to trade with it or to move elsewhere, and what ExecuteSwap then does to times, courts
// and order numbers. The search tests share the matches made in SetUp; Search runs an engine up to
// its first available time, and Candidates flattens the engine's days, slots and swaps into a map
// looked up by match. The last two tests skip the search and hand ExecuteSwap a candidate they
// fill in themselves.
struct FoundSwap {
    TSwapMatchType type;
    TDateTime playTime;
    QPoint cell;
};

class SwapSearchTest : public PlanEngineTest {
protected:
    void SetUp() override
    {
        PlanEngineTest::SetUp();
        AddDays(2);
        // The match at 9:30 now counts as past, while ten o'clock and later can still be planned.
        Clock.Set(QDateTime(QDate(2026, 5, 1), QTime(9, 45)));
        Planned = MatchInNewEvent("Singles", Ames, At(1, 10));
        Free = MatchInNewEvent("Free", AddPlayer("Cole", 1), At(1, 11));
        AtSavedTime = MatchInNewEvent("Saved", AddPlayer("Dale", 1), At(1, 10));
        Past = MatchInNewEvent("Past", AddPlayer("Eve", 2), At(1, 9, 30));
        SamePlayer = MatchInNewEvent("Same player", Ames, At(2, 9));
        TPlayer* gus = AddPlayer("Gus", 1);
        Busy = MatchInNewEvent("Busy", gus, At(1, 11, 30));
        // This second match of Gus blocks ten o'clock for Busy, so a straight swap with the
        // planned match is impossible and only a shift remains.
        MatchInNewEvent("Gus at ten", gus, At(1, 10));
        // Classification has to follow the last change of a play time, which is why the test that
        // clears one runs it again.
        T->ClassifyAllMatches();
    }

    // Every candidate of every slot by its match.
    static std::map<TMatch*, FoundSwap> Candidates(const TPlanEngine& engine)
    {
        std::map<TMatch*, FoundSwap> found;
        // The cell is (slot in the day, day). A match offered in several slots would keep just the
        // last one visited, so the map's size counts matches, not offers.
        for (size_t y = 0; y < engine.SwapDays.size(); ++y)
            for (size_t x = 0; x < engine.SwapDays[y]->SwapTimes.size(); ++x)
                for (const auto& swap : engine.SwapDays[y]->SwapTimes[x]->SwapMatches)
                    found[swap->FMatch] = {swap->FSwapType, swap->FPlayTime, QPoint(int(x), int(y))};
        return found;
    }

    void Search(TPlanEngine& engine)
    {
        Start(engine, Planned);
        engine.FUseSwapMatches = true;
        engine.BackupPlanning();
        // A failed ASSERT leaves this helper only; the calling test still goes on to its own
        // checks.
        ASSERT_TRUE(engine.GotoFirstAvailableTime());
    }

    TMatch *Planned = nullptr, *Free = nullptr, *AtSavedTime = nullptr, *Past = nullptr, *SamePlayer = nullptr,
           *Busy = nullptr;
};

TEST_F(SwapSearchTest, SwapsAndShiftsAtTheSlotOfTheOtherMatch)
{
    TPlanEngine engine;
    Search(engine);
    const std::map<TMatch*, FoundSwap> found = Candidates(engine);
    EXPECT_EQ(found.size(), 2u);
    ASSERT_TRUE(found.count(Free));
    EXPECT_EQ(found.at(Free).type, smSwap);
    // The play time is where the other match would go, the planned match's ten o'clock; the cell
    // is where it stands now. With half-hour slots from nine, eleven o'clock is index 4.
    EXPECT_EQ(found.at(Free).playTime, At(1, 10));
    EXPECT_EQ(found.at(Free).cell, QPoint(4, 0));
    // Gus is busy at ten: his match moves to his first free slot that is neither past nor its own.
    ASSERT_TRUE(found.count(Busy));
    EXPECT_EQ(found.at(Busy).type, smShift);
    EXPECT_EQ(found.at(Busy).playTime, At(1, 10, 30));
    EXPECT_EQ(found.at(Busy).cell, QPoint(5, 0));
    for (TMatch* never : {AtSavedTime, Past, SamePlayer})
        EXPECT_FALSE(found.count(never)) << never->FDraw->FEvent->FName.toStdString();

    // The search put every match back and left the slot counts of the planned match's own count.
    EXPECT_EQ(Busy->FPlayTime, At(1, 11, 30));
    int usedOnTheFirstDay = 0;
    for (const TTournamenttime* slot : *T->TournamentDays->GetItem(0)->FTournamentTimes)
        usedOnTheFirstDay += slot->FTotalCourtsUsed;
    // Six matches stand on day one: one at 9:30, three at ten, one at 11:00 and one at 11:30.
    // Without the planned one that leaves 5.
    EXPECT_EQ(usedOnTheFirstDay, 5) << "all scheduled matches of the day but the planned one";
}

TEST_F(SwapSearchTest, WithoutASavedTimeOnlyShiftsAreOffered)
{
    // With no time of its own the planned match has nothing to give in exchange, so even Free
    // becomes a shift, to ten o'clock, the first slot after 9:45.
    Planned->FPlayTime = 0;
    T->ClassifyAllMatches();
    TPlanEngine engine;
    Search(engine);
    const std::map<TMatch*, FoundSwap> found = Candidates(engine);
    ASSERT_TRUE(found.count(Free));
    EXPECT_EQ(found.at(Free).playTime, At(1, 10));
    EXPECT_TRUE(found.count(AtSavedTime));
    for (const auto& [match, swap] : found)
        EXPECT_EQ(swap.type, smShift) << match->FDraw->FEvent->FName.toStdString();
    EXPECT_FALSE(found.count(Past));
}

TEST_F(SwapSearchTest, NothingBeforeTheDrawsStartIsOffered)
{
    Planned->FDraw->FStartDate = At(1, 11);
    TPlanEngine engine;
    Start(engine, Planned);
    engine.FUseSwapMatches = true;
    engine.BackupPlanning();
    engine.GotoFirstAvailableTime();
    const std::map<TMatch*, FoundSwap> found = Candidates(engine);
    // The limit is exclusive: Free at 11:00 equals the draw's start and drops out, Busy at 11:30
    // stays.
    EXPECT_FALSE(found.count(Free)) << "at the start slot itself";
    EXPECT_TRUE(found.count(Busy));
}

TEST_F(PlanEngineTest, ExecuteSwapMovesBothMatchesAndTheirTwinsOffTheirCourts)
{
    AddDays(2);
    TDraw* group = MakeRoundRobinOfRows(T.get(), dtRoundRobin, 3, 1);
    std::vector<TMatch*> cells;
    for (TMatch* m : *group->FMatches)
        if (m->IsMatch() && m->GetReverseMatch())
            cells.push_back(m);
    ASSERT_GE(cells.size(), 2u);
    // The first two cells must be different matches and not each other's twin, or the second loop
    // below would overwrite the times set by the first.
    TMatch* planned = cells[0];
    TMatch* other = cells[1];
    TCourt* court1 = T->Courts->Add();
    TCourt* court2 = T->Courts->Add();
    for (TMatch* m : {planned, planned->GetReverseMatch()})
        m->FPlayTime = At(1, 10);
    for (TMatch* m : {other, other->GetReverseMatch()})
        m->FPlayTime = At(1, 11);
    planned->SetCourt(court1);
    planned->GetReverseMatch()->SetCourt(court1);
    other->SetCourt(court2);
    TMatch* alongside = MatchInNewEvent("Alongside", Ames, At(1, 11));
    // The planned match moves to eleven, where 4 is taken, so it should get 4 + 1 = 5.
    alongside->FMatchOrder = 4;
    RecordEvents();

    TSwapMatch swap;
    swap.FMatch = other;
    swap.FPlayTime = At(1, 10);
    swap.FSwapType = smSwap;
    ExecuteSwap(planned, &swap);

    EXPECT_EQ(planned->FPlayTime, At(1, 11));
    EXPECT_EQ(planned->GetReverseMatch()->FPlayTime, At(1, 11));
    EXPECT_EQ(other->FPlayTime, At(1, 10));
    EXPECT_EQ(other->GetReverseMatch()->FPlayTime, At(1, 10));
    for (TMatch* m : {planned, other, planned->GetReverseMatch()}) {
        EXPECT_EQ(m->FCourt, nullptr);
        EXPECT_EQ(m->FLocation, nullptr);
    }
    EXPECT_EQ(planned->FMatchOrder, 5) << "after the matches already at eleven";
    // Two matches and their two twins, saved once each.
    EXPECT_EQ(Log.count("SaveMatch"), 4);
}

TEST_F(PlanEngineTest, AKnockOutMatchsLoserRowIsNoTwinOfASwap)
{
    AddDays(2);
    TMatch* planned = MatchInNewEvent("Singles", Ames, At(1, 10));
    TMatch* loserRow = NewRow(5001, planned->FDraw);
    loserRow->FPlayTime = At(2, 9);
    // The link ties the row to the planned match's source without making it a twin, so its time on
    // day two must survive the swap.
    planned->FSource1->FLoserTo = loserRow;
    TMatch* other = MatchInNewEvent("Other", AddPlayer("Cole", 1), At(1, 11));
    TSwapMatch swap;
    swap.FMatch = other;
    swap.FPlayTime = At(1, 10);
    ExecuteSwap(planned, &swap);
    EXPECT_EQ(planned->FPlayTime, At(1, 11));
    EXPECT_EQ(loserRow->FPlayTime, At(2, 9));
}

}  // namespace
