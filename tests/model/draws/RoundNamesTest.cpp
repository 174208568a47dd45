// The round names of the rows of a draw.
#include "tests/support/DrawRows.h"
#include "tests/model/ModelFixture.h"

#include "model/draws/KnockOutRounds.h"

namespace {

class RoundNamesTest : public ModelTest {
protected:
    // A draw with one real match (two draw lines feeding it) at `planning` in round `round`, and
    // empty rows at the other planning numbers.
    TMatch* OneMatch(int drawType, int size, int consolation, int planning, int round, std::vector<int> others = {})
    {
        SkRows rows = {{1, 0, 0, planning, 0}, {2, 0, 0, planning, 0}, {planning, 1, 2, 0, 0}};
        for (int p : others)
            rows.push_back({p, 0, 0, 0, 0});
        TDraw* draw = MakeDrawOfRows(T.get(), drawType, size, rows, consolation);
        TMatch* m = RowOfDraw(draw, planning);
        m->FRoundNr = round;
        return m;
    }
};

struct TNameCase {
    int DrawType;
    int Size;
    int Consolation;
    int Organization;
    int Planning;
    int Round;
    QString Name;
    int NameID;
    std::vector<int> Others;
};

// One naming of a knock-out round by its players: the short name the lists show, the long one a draw sheet
// heads the players' column with.
TEST(KnockOutRounds, EachRoundHasOneShortAndOneLongName)
{
    const struct {
        long long Players;
        const char* Name;
        const char* Title;
    } cases[] = {
        {0, "", ""},
        {1, "", ""},
        {2, "Final", "Final"},
        {4, "SF", "Semifinals"},
        {8, "QF", "Quarterfinals"},
        {16, "R16", "Round of 16"},
        {32, "R32", "Round of 32"},
        {64, "R64", "Round of 64"},
        {128, "R128", "Round of 128"},
        {1024, "R1024", "Round of 1024"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KnockOutRoundName(c.Players), QLatin1String(c.Name)) << c.Players;
        EXPECT_EQ(KnockOutRoundTitle(c.Players), QLatin1String(c.Title)) << c.Players;
    }
}

// A knock-out match is named by the table for the players of its level, whatever the size of the draw.
TEST_F(RoundNamesTest, KnockOutMatchesAreNamedByThePlayersOfTheirLevel)
{
    for (int size : {16, 64, 128})
        for (int level = 1; (1 << level) <= size; ++level) {
            TMatch* m = OneMatch(1, size, 0, level * 1000 + 1, 0);
            // The round number counts from the first round; the final is the draw's last.
            m->FRoundNr = m->FDraw->MainLevels() + 1 - level;
            m->FDraw->InitRoundNames();
            EXPECT_EQ(m->FRoundName, KnockOutRoundName(1LL << level)) << size << " level " << level;
        }
}

TEST_F(RoundNamesTest, NamesByDrawTypeAndPlace)
{
    const std::vector<TNameCase> cases = {
        // Knock-out: players of the round, the last three rounds by name with their IDs.
        {1, 32, 0, 0, 5001, 1, "R32", 0, {}},
        {1, 32, 0, 0, 4002, 2, "R16", 0, {}},
        {1, 32, 0, 0, 3001, 3, "QF", 10103, {}},
        {1, 32, 0, 0, 2002, 4, "SF", 10102, {}},
        {1, 32, 0, 0, 1001, 5, "Final", 10101, {}},
        {3, 16, 0, 0, 1001, 4, "Final", 10101, {}},
        // Play-off rows name the places they play for.
        {1, 8, 0, 0, 1003, 3, "3/4", 0, {}},
        {1, 8, 0, 0, 1005, 3, "5/6", 0, {}},
        {1, 8, 0, 0, 2005, 2, "5/8", 0, {}},
        {1, 8, 0, 0, 2008, 2, "5/8", 0, {}},
        {1, 16, 0, 0, 3009, 2, "9/16", 0, {}},
        // Consolations.
        {1, 32, 1, 0, 101001, 4, "C-Final", 0, {}},
        {1, 32, 1, 0, 102002, 3, "C-SF", 0, {}},
        {1, 32, 1, 0, 104001, 1, "C-R16", 0, {}},
        {1, 32, 1, 17, 104001, 1, "C-1 (16)", 0, {101001, 105016}},
        {1, 16, 5, 0, 302001, 2, "CP-SF", 0, {}},
        {1, 16, 5, 0, 201001, 3, "SP-Final", 0, {}},
        {1, 16, 5, 0, 104001, 1, "P-R16", 0, {}},
        {1, 16, 5, 0, 101003, 1, "C-3/4", 0, {}},
        {1, 16, 1, 0, 101003, 1, "C-3/4", 0, {}},
        // Qualifying draws count their rounds.
        {6, 32, 0, 0, 5001, 1, "R1", 0, {}},
        {6, 32, 0, 17, 4001, 2, "2 (32)", 0, {}},
        // Compass: the last round of a section plays for places, sections carry their prefix.
        {5, 32, 0, 0, 201001, 5, "NE-Final", 0, {}},
        {5, 32, 0, 0, 1002, 5, "2/3", 0, {}},
        {5, 32, 0, 0, 1001, 5, "Final", 0, {}},
        {5, 32, 0, 0, 602001, 4, "S-SF", 0, {}},
        {5, 32, 0, 0, 5001, 1, "R1", 0, {}},
        // Matchplay counts up from its first round.
        {7, 16, 0, 0, 4001, 1, "R1", 0, {}},
        {7, 16, 0, 0, 3001, 2, "R2", 0, {}},
        {7, 16, 0, 0, 104001, 1, "C-R1", 0, {}},
        {7, 16, 0, 17, 3001, 2, "2 (16)", 0, {}},
        // AMT merges entering and remaining players in some rounds.
        {11, 64, 0, 0, 5001, 1, "R16-Q", 0, {}},
        {11, 64, 0, 0, 3001, 1, "QF-Q", 0, {}},
        {11, 64, 0, 0, 8001, 1, "R64", 0, {}},
        // Continuous feed-in: the feed-in side has fixed names.
        {10, 16, 0, 0, 2003, 4, "C-SF", 0, {}},
        {10, 16, 0, 0, 5020, 2, "C-QF-Q", 0, {}},
        {10, 16, 0, 0, 1001, 4, "Final", 0, {}},
        // Ranking system 16/5.
        {14, 16, 0, 0, 3005, 2, "CP- QF", 0, {}},
        {14, 16, 0, 0, 4001, 1, "R16", 0, {}},
        {14, 16, 0, 0, 1003, 4, "3/4", 0, {}},
        // Round robins.
        {2, 4, 0, 0, 1003, 3, "RR3", 0, {}},
        {8, 4, 0, 0, 1007, 8, "RR8", 0, {}},
    };
    for (const TNameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.DrawType << " row " << c.Planning << " organisation "
                                        << c.Organization);
        T->FOrganization = c.Organization;
        TMatch* m = OneMatch(c.DrawType, c.Size, c.Consolation, c.Planning, c.Round, c.Others);
        m->FRoundName = "stale";
        m->FDraw->InitRoundNames();
        EXPECT_EQ(m->FRoundName, c.Name);
        EXPECT_EQ(m->FRoundNameID, c.NameID);
    }
}

TEST_F(RoundNamesTest, FullFeedInNamesFollowTheColumns)
{
    // A draw of 32 feeding its first three columns: nine columns of 32, 32, 16, 16, 8, 8, 4, 2, 1.
    const QStringList expected = {"C-Final", "C-SF",  "C-QF",    "C-QF-Q", "C-R16",
                                  "C-R16-Q", "C-R32", "C-R32-Q", "C-R64"};
    for (int level = 1; level <= 9; ++level) {
        TMatch* m = OneMatch(1, 32, 3, 100000 + level * 1000 + 1, 1);
        m->FDraw->FLastFeedInRound = 8;
        m->FDraw->InitRoundNames();
        EXPECT_EQ(m->FRoundName, expected[level - 1]) << "level " << level;
    }
}

TEST_F(RoundNamesTest, NamingTwiceGivesTheSameNames)
{
    const SkRows main = Generate([](TDrawGenerator& g) { g.MakeElimination(16); });
    const SkRows consolation = Generate([](TDrawGenerator& g) { g.MakeConsolationFirstRound(16); });
    TDraw* draw = MakeDrawOfRows(T.get(), 1, 16, WithConsolation(main, consolation), 1);
    draw->InitRoundNrs();
    draw->InitRoundNames();
    QStringList first;
    for (TMatch* m : *draw->FMatches)
        first << m->FRoundName;
    draw->InitRoundNames();
    QStringList second;
    for (TMatch* m : *draw->FMatches)
        second << m->FRoundName;
    EXPECT_EQ(first, second);
    EXPECT_EQ(RowOfDraw(draw, 4001)->FRoundName, "R16");
    EXPECT_EQ(RowOfDraw(draw, 1001)->FRoundName, "Final");
    EXPECT_EQ(RowOfDraw(draw, 103001)->FRoundName, "C-QF");
    EXPECT_EQ(RowOfDraw(draw, 101001)->FRoundName, "C-Final");
    // Draw lines are not named.
    EXPECT_EQ(RowOfDraw(draw, 5001)->FRoundName, "");
}

TEST_F(RoundNamesTest, SwissLadderNamesEveryNumberedRow)
{
    TDraw* draw = MakeDrawOfRows(T.get(), 17, 4, Generate([](TDrawGenerator& g) { g.MakeSwissLadder(4, 3); }));
    draw->InitRoundNrs();
    draw->InitRoundNames();
    EXPECT_EQ(RowOfDraw(draw, 3002)->FRoundName, "2");
    EXPECT_EQ(RowOfDraw(draw, 1002)->FRoundName, "2");
    EXPECT_EQ(RowOfDraw(draw, 1000)->FRoundName, "");
}

} // namespace
