// Round and match numbers derived from the structure of a draw.
#include "tests/support/DrawRows.h"
#include "tests/model/ModelFixture.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// Checks the numbers a draw derives from its own structure: rounds, match numbers and the lists
// that pick one row per round. Most tests build a draw from generated rows, call InitRoundNrs,
// then InitMatchNrs or InitRoundNames where needed, and compare rows found by planning number.
// That number is line * 1000 + column in a round robin and level * 1000 + position in an
// elimination, plus 100000 for a second tree. The last test reaches the numbering through the
// tournament's balance setting.
class RoundNumbersTest : public ModelTest {
protected:
    TDraw* RoundRobin(int drawType, int size, int columnsPerSize)
    {
        return MakeRoundRobinOfRows(T.get(), drawType, size, columnsPerSize);
    }
};

struct TCell {
    int Planning;
    int Round;
    bool Reverse;
};

struct TGroupCase {
    const char* Name;
    int DrawType;
    bool Balance;
    std::vector<TCell> Cells;
    // False for home and away, where the Reverse values in Cells are fillers that are not
    // compared.
    bool CheckReverse;
};

// Four lines need three rounds: 1-4 and 2-3, then 4-3 and 1-2, then 2-4 and 3-1. With one leg both
// cells of a pair share the round, and without balancing the cell of the higher line is the
// reversed one, as 4001 is to 1004. With home and away the cells are separate matches three rounds
// apart: 4003 is round 2, 3004 round 5.
TEST_F(RoundNumbersTest, GroupOfFourIsScheduledByTheCircleMethod)
{
    const std::vector<TGroupCase> cases = {
        {"one leg", 2, false,
         {{1004, 1, false}, {4001, 1, true}, {2003, 1, false}, {3002, 1, true},
          {3004, 2, false}, {4003, 2, true}, {1002, 2, false}, {2001, 2, true},
          {2004, 3, false}, {4002, 3, true}, {1003, 3, false}, {3001, 3, true}},
         true},
        // Balancing keeps the circle's home side, so some pairs turn round.
        {"one leg balanced", 2, true,
         {{1004, 1, false}, {4001, 1, true}, {3004, 2, true}, {4003, 2, false},
          {1003, 3, true}, {3001, 3, false}},
         true},
        {"home and away", 4, false,
         {{1004, 1, false}, {2003, 1, false}, {4003, 2, false}, {1002, 2, false}, {2004, 3, false},
          {3001, 3, false}, {4001, 4, false}, {3002, 4, false}, {3004, 5, false}, {2001, 5, false},
          {4002, 6, false}, {1003, 6, false}},
         false},
    };
    for (const TGroupCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set before InitRoundNrs, since the home side depends on it: the circle gives 4-3 in
        // round 2, so with balancing 3004 is reversed and 4003 is not.
        T->FBalanceHomeAway = c.Balance;
        TDraw* draw = RoundRobin(c.DrawType, 4, 1);
        draw->InitRoundNrs();
        for (const TCell& cell : c.Cells) {
            SCOPED_TRACE(cell.Planning);
            TMatch* m = RowOfDraw(draw, cell.Planning);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->FRoundNr, cell.Round);
            if (c.CheckReverse) {
                EXPECT_EQ(m->FReverseHomeAway, cell.Reverse);
            }
        }
    }
}

// Five lines make ten pairs, so twenty cells, over five rounds. One line rests in each round,
// which leaves two pairs, or four lines, in its set.
TEST_F(RoundNumbersTest, OddGroupLeavesOneLineFreeEachRound)
{
    TDraw* draw = RoundRobin(2, 5, 1);
    draw->InitRoundNrs();
    std::map<int, std::set<int>> linesOfRound;
    int cells = 0;
    for (TMatch* m : *draw->FMatches) {
        if (!m->FSource1)
            continue;
        ++cells;
        const int line = m->FPlanning / 1000, column = m->FPlanning % 1000;
        ASSERT_GE(m->FRoundNr, 1) << m->FPlanning;
        ASSERT_LE(m->FRoundNr, 5) << m->FPlanning;
        // The twin cell swaps line and column, so 2003 is checked against 3002.
        EXPECT_EQ(RowOfDraw(draw, column * 1000 + line)->FRoundNr, m->FRoundNr) << m->FPlanning;
        // Both cells of a pair are visited, so adding the cell's own line records both sides of
        // the match; a failed insert means the line plays twice in that round.
        EXPECT_TRUE(linesOfRound[m->FRoundNr].insert(line).second) << "line " << line << " twice in a round";
    }
    EXPECT_EQ(cells, 20);
    ASSERT_EQ(linesOfRound.size(), 5u);
    for (const auto& [round, lines] : linesOfRound)
        EXPECT_EQ(lines.size(), 4u) << "round " << round;
}

// Levels count down to the final at 1 while rounds count up. The main tree has its draw lines at
// level 6, so round = 6 - level: 5001 is round 1, 1001 round 5. The consolation counts from its
// own first round, so 104001 is round 1 again.
TEST_F(RoundNumbersTest, KnockOutRoundsFollowTheLevels)
{
    const SkRows main = Generate([](TDrawGenerator& g) { g.MakeElimination(32); });
    const SkRows consolation = Generate([](TDrawGenerator& g) { g.MakeConsolationFirstRound(32); });
    TDraw* draw = MakeDrawOfRows(T.get(), 1, 32, WithConsolation(main, consolation), 1);
    ASSERT_NE(RowOfDraw(draw, 105016), nullptr);
    draw->InitRoundNrs();
    const std::vector<std::pair<int, int>> expected = {
        {5001, 1}, {5016, 1}, {4001, 2}, {3001, 3}, {2002, 4}, {1001, 5},
        {104001, 1}, {104008, 1}, {103001, 2}, {102001, 3}, {101001, 4}};
    for (auto [planning, round] : expected)
        EXPECT_EQ(RowOfDraw(draw, planning)->FRoundNr, round) << planning;
    // Draw lines are no matches and get no round.
    EXPECT_EQ(RowOfDraw(draw, 6001)->FRoundNr, 0);
}

// AMT draws below 16 lines and double eliminations lie deeper or shallower than a plain tree of their
// size; their first round is still round 1.
TEST_F(RoundNumbersTest, AMTAndDoubleEliminationStartAtRoundOne)
{
    struct TCase {
        int DrawType;
        int Size;
        std::vector<std::pair<int, int>> Rounds;  // planning, round
    };
    const std::vector<TCase> cases = {
        {dtAMT, 4, {{2001, 1}, {1001, 2}}},
        {dtAMT, 8, {{4001, 1}, {3001, 2}, {3004, 2}, {2002, 3}, {1001, 4}}},
        {dtAMT, 16, {{6001, 1}, {5001, 2}, {4001, 3}, {3001, 4}, {1001, 6}}},
        {dtAMT, 32, {{7001, 1}, {6001, 2}, {1001, 7}}},
        {dtDoubleElimination, 4, {{4001, 1}, {3001, 2}, {2001, 3}, {1001, 4}, {102001, 1}, {101001, 2}}},
        {dtDoubleElimination, 8,
         {{5001, 1}, {5004, 1}, {4001, 2}, {3001, 3}, {2001, 4}, {1001, 5},
          {104001, 1}, {104003, 1}, {103001, 2}, {103002, 2}, {102001, 3}, {101001, 4}}},
        {dtDoubleElimination, 16, {{6001, 1}, {3001, 4}, {106001, 1}, {105001, 2}, {101001, 6}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.DrawType << " size " << c.Size);
        const int size = c.Size;
        const SkRows rows = Generate([&](TDrawGenerator& g) {
            if (c.DrawType == dtAMT)
                g.MakeAMT(size);
            else
                g.MakeDoubleElimination(size);
        });
        TDraw* draw = MakeDrawOfRows(T.get(), c.DrawType, size, rows);
        draw->InitRoundNrs();
        // 0 means no match seen yet, so a draw without matches also fails the check for 1.
        int lowest = 0;
        for (TMatch* m : *draw->FMatches)
            if (m->IsMatch()) {
                EXPECT_GE(m->FRoundNr, 1) << m->FPlanning;
                lowest = lowest == 0 ? m->FRoundNr : std::min(lowest, m->FRoundNr);
            }
        EXPECT_EQ(lowest, 1);
        for (auto [planning, round] : c.Rounds) {
            TMatch* m = RowOfDraw(draw, planning);
            ASSERT_NE(m, nullptr) << planning;
            ASSERT_TRUE(m->IsMatch()) << planning;
            EXPECT_EQ(m->FRoundNr, round) << planning;
        }
    }
}

TEST_F(RoundNumbersTest, FixtureDrawKeepsItsNumbers)
{
    TDraw* draw = RoundRobin(2, 4, 1);
    // Attached before the numbering runs; without a fixture the same group would get rounds 1 to
    // 3.
    draw->FFixture = T->Fixtures->Add();
    draw->InitRoundNrs();
    for (TMatch* m : *draw->FMatches)
        EXPECT_EQ(m->FRoundNr, 0) << m->FPlanning;
}

TEST_F(RoundNumbersTest, SwissLadderRowsTakeTheirColumn)
{
    TDraw* draw = MakeDrawOfRows(T.get(), 17, 4, Generate([](TDrawGenerator& g) { g.MakeSwissLadder(4, 3); }));
    draw->InitRoundNrs();
    EXPECT_EQ(RowOfDraw(draw, 3002)->FRoundNr, 2);
    EXPECT_EQ(RowOfDraw(draw, 4003)->FRoundNr, 3);
    EXPECT_EQ(RowOfDraw(draw, 1000)->FRoundNr, 0);
}

TEST_F(RoundNumbersTest, EliminationMatchesAreNumberedRoundByRound)
{
    TDraw* draw = MakeDrawOfRows(T.get(), 1, 8, Generate([](TDrawGenerator& g) { g.MakeElimination(8); }));
    draw->InitRoundNrs();
    draw->InitMatchNrs();
    std::vector<int> numbers;
    for (TMatch* m : *draw->FMatches)
        if (m->IsMatch()) {
            numbers.push_back(m->FMatchNr);
            EXPECT_EQ(m->FFixtureMatchNr, m->FMatchNr);
        }
    // The row list itself is in numbering order.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_LE(RowOfDraw(draw, 3004)->FMatchNr, 4);
    EXPECT_EQ(RowOfDraw(draw, 1001)->FMatchNr, 7);
    EXPECT_EQ(RowOfDraw(draw, 4001)->FMatchNr, 0);
}

// Twelve cells stand for six matches. A twin with a number of its own would push the set past 6.
TEST_F(RoundNumbersTest, RoundRobinTwinsShareTheirNumber)
{
    TDraw* draw = RoundRobin(2, 4, 1);
    draw->InitRoundNrs();
    draw->InitMatchNrs();
    std::set<int> numbers;
    for (TMatch* m : *draw->FMatches) {
        if (!m->IsMatch())
            continue;
        numbers.insert(m->FMatchNr);
        TMatch* twin = m->GetReverseMatch();
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(twin->FMatchNr, m->FMatchNr);
        EXPECT_EQ(twin->FFixtureMatchNr, m->FMatchNr);
    }
    EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4, 5, 6}));
    // Round 1 comes first: its matches are 1 and 2.
    for (int planning : {1004, 2003})
        EXPECT_LE(RowOfDraw(draw, planning)->FMatchNr, 2) << planning;
    for (int planning : {2004, 1003})
        EXPECT_GE(RowOfDraw(draw, planning)->FMatchNr, 5) << planning;
}

// Three rounds must give three rows in ascending order; draw lines, which have round 0, must not
// add a fourth.
TEST_F(RoundNumbersTest, RoundListsTakeTheFirstMatchOfEachRound)
{
    TDraw* draw = MakeDrawOfRows(T.get(), 1, 8, Generate([](TDrawGenerator& g) { g.MakeElimination(8); }));
    draw->InitRoundNrs();
    draw->InitRoundNames();
    TMatchList byNumber, byName;
    draw->UniqueRoundNrs(&byNumber);
    draw->Rounds(&byName);
    ASSERT_EQ(byNumber.Count(), 3);
    ASSERT_EQ(byName.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(byNumber.GetMatch(i)->FRoundNr, i + 1);
        EXPECT_EQ(byName.GetMatch(i)->FRoundNr, i + 1);
    }
}

// Takes the setter through a change while loading, an unchanged value and a real change.
// InitRoundNrs is not called here, so a round other than 0 shows that SetBalanceHomeAway numbered
// the draw.
TEST_F(RoundNumbersTest, SwitchingBalanceRenumbersRoundRobinsPlayedOnceThreeOrFiveTimes)
{
    struct Kind {
        int DrawType;
        int ColumnsPerSize;
        bool Renumbered;
    };
    const Kind kinds[] = {{dtRoundRobin, 1, true}, {dtRoundRobinHomeAndAway, 1, false},
                          {dtRoundRobin3Times, 2, true}, {dtRoundRobin5Times, 3, true}};
    std::vector<TDraw*> draws;
    for (const Kind& k : kinds)
        draws.push_back(RoundRobin(k.DrawType, 4, k.ColumnsPerSize));
    std::vector<TMatchList*> saved;
    // Keeps the list pointers in call order, so the last check covers which lists were saved, how
    // often and in what order.
    T->FOnSaveMatchList = [&](TMatchList* list) { saved.push_back(list); };
    const auto roundsSet = [](const TDraw* draw) {
        for (const TMatch* m : *draw->FMatches)
            if (m->FRoundNr != 0)
                return true;
        return false;
    };

    T->SetState({tsOpen, tsLoading});
    T->SetBalanceHomeAway(true);
    EXPECT_TRUE(T->FBalanceHomeAway);
    EXPECT_TRUE(saved.empty()) << "loading only stores the setting";
    for (const TDraw* draw : draws)
        EXPECT_FALSE(roundsSet(draw));

    // Loading is over, but the value is already true from the step above.
    T->SetState({tsOpen});
    T->SetBalanceHomeAway(true);
    EXPECT_TRUE(saved.empty()) << "an unchanged value does nothing";
    T->SetBalanceHomeAway(false);
    EXPECT_FALSE(T->FBalanceHomeAway);
    // Filled in the order the draws were added: the first, third and fourth, once each.
    std::vector<TMatchList*> expected;
    for (size_t i = 0; i < draws.size(); ++i) {
        EXPECT_EQ(roundsSet(draws[i]), kinds[i].Renumbered) << kinds[i].DrawType;
        if (kinds[i].Renumbered)
            expected.push_back(draws[i]->FMatches.get());
    }
    EXPECT_EQ(saved, expected);
}

} // namespace
