// Round-robin standings: the statistics of the lines, the tie-break chains of the points types, the
// user's rule order, exclusions, manual ranks, Swiss ladders, and the points a match earns.
#include "tests/model/ModelFixture.h"

#include <map>
#include <vector>

namespace {

struct TSet {
    int Side1;
    int Side2;
};

const std::vector<TSet> Won20 = {{6, 2}, {6, 2}};
const std::vector<TSet> Lost02 = {{2, 6}, {2, 6}};
const std::vector<TSet> Won21 = {{6, 2}, {2, 6}, {6, 2}};
const std::vector<TSet> Lost12 = {{2, 6}, {6, 2}, {2, 6}};

class RoundRobinStandingsTest : public ModelTest {
protected:
    // A round robin of the given lines (A = line 1000, B = 2000, ...), each with an entry unless its
    // letter is in empty. Group matches are added by Play.
    void BuildGroup(int size, int drawType = dtRoundRobin, const QString& empty = QString(), int position = 1)
    {
        Event = T->Events->Add();
        Event->FEventType = gtSingles;
        Stage = T->Stages->Add();
        Stage->SetEvent(Event);
        Draw = T->Draws->Add();
        Draw->FDrawType = drawType;
        Draw->FDrawSize = size;
        Draw->SetPosition(position);
        Draw->SetEvent(Event);
        Draw->SetStage(Stage);
        for (int i = 0; i < size; ++i) {
            const QChar letter('A' + i);
            TMatch* line = NewRow((i + 1) * 1000);
            line->AddRankingStats();
            if (!empty.contains(letter)) {
                TStageEntry* se = AddStageEntry(AddPlayer(QString(letter), 1));
                line->SetEntry(se->FEntry);
                StageEntryOf[letter] = se;
            }
            Line[letter] = line;
        }
    }

    // The group match of two lines, first letter on side 1, with its result.
    TMatch* Play(QChar side1, QChar side2, int winner, const std::vector<TSet>& sets, int scoreStatus = 0)
    {
        TMatch* m = T->Matches->Add();
        m->FSource1 = Line[side1];
        m->FSource2 = Line[side2];
        m->FPlanning = m->FSource1->FPlanning + m->FSource2->FPlanning / 1000 + 100 * Played++;
        m->SetDraw(Draw);
        int s = 1;
        for (const TSet& set : sets) {
            m->FScores.Set(s, 1, set.Side1);
            m->FScores.Set(s, 2, set.Side2);
            ++s;
        }
        m->FWinner = winner;
        m->FScoreStatus = scoreStatus;
        return m;
    }

    TEntryStats* Stats(QChar letter) { return Line[letter]->FEntryStats.get(); }
    int Rank(QChar letter) { return Stats(letter)->Ranking(); }

    // The letters in ranking-list order, each with its rank: "A1 B2 C2".
    QString Standings()
    {
        QStringList parts;
        for (TMatch* line : *Draw->FRankingList)
            for (auto it = Line.begin(); it != Line.end(); ++it)
                if (it->second == line)
                    parts << QStringLiteral("%1%2").arg(it->first).arg(line->FEntryStats->Ranking());
        return parts.join(' ');
    }

    // A, B and C have four points each; among them A has four and B and C two each, and B beat C. D has
    // two. Won 2, lost 1, a walkover loser nothing.
    void PlayTieOfThree()
    {
        Play('A', 'B', 1, Won20, 1);
        Play('A', 'C', 1, Won20);
        Play('B', 'C', 1, {{6, 2}, {0, 6}, {7, 6}}); // C won more games than B
        Play('A', 'D', 2, Lost02, 1);
        Play('B', 'D', 1, Won20, 1);
        Play('C', 'D', 1, Won20, 1);
    }

    // A new tournament for the next case of a table.
    void Restart()
    {
        Line.clear();
        StageEntryOf.clear();
        Played = 0;
        T.reset();
        ModelTest::SetUp();
    }

    std::map<QChar, TMatch*> Line;
    std::map<QChar, TStageEntry*> StageEntryOf;
    int Played = 0;
};


} // namespace

TEST_F(RoundRobinStandingsTest, WithoutResultsEntriesShareTheFirstPlaceAndEmptyLinesTheLast)
{
    BuildGroup(4, 2, "D", 5);
    Draw->CalculateRanking();
    EXPECT_EQ(Standings(), "A5 B5 C5 D8");
    EXPECT_FALSE(Draw->IsRankingUnique());

    // Only one entry left ahead of the empty lines: nothing shares a rank but the last place.
    BuildGroup(3, 2, "BC");
    Draw->CalculateRanking();
    EXPECT_EQ(Standings(), "A1 B3 C3");
    EXPECT_TRUE(Draw->IsRankingUnique());
}

// A beat B and D, lost to C; B won its other two matches with better sets; D beat C.
TEST_F(RoundRobinStandingsTest, ChainsSplitTiesByTheirOwnSteps)
{
    struct Case {
        int PointsType;
        QString Rules;
        QString Expected;
    } cases[] = {
        // Head to head: A beat B, D beat C.
        {3, "", "A1 B2 D3 C4"},
        // Set percentage alone: B 5-2 ahead of A 4-4; C 3-4 ahead of D 3-5.
        {0, "1,13", "B1 A2 C3 D4"},
        // Match points, then match points among the tied lines.
        {0, "1,5", "A1 B2 D3 C4"},
    };
    for (const Case& c : cases) {
        Restart();
        BuildGroup(4);
        T->FPointsType = c.PointsType;
        T->SetStandingRules(c.Rules);
        for (TRule* rule : *T->Rules)
            rule->FActive = c.Rules.split(',').contains(QString::number(rule->FRuleID));
        Play('A', 'B', 1, Won21);
        Play('A', 'C', 2, Lost02);
        Play('A', 'D', 1, Won21);
        Play('B', 'C', 1, Won20);
        Play('B', 'D', 1, Won20);
        Play('C', 'D', 2, Lost12);
        Draw->CalculateRanking();
        EXPECT_EQ(Standings(), c.Expected) << c.PointsType << " " << c.Rules.toStdString();
    }
}

TEST_F(RoundRobinStandingsTest, RowStatisticsCountEachSideOfItsMatches)
{
    // Home and away, so that a line plays on side 2 against a line below it.
    BuildGroup(3, 4);
    T->FPointsType = 0;
    T->FPointsMatchWon = 3;
    T->FPointsMatchDraw = 1;
    T->FBonusPointsWon = 1;
    T->FShootoutBonus = 5;
    TMatch* ab = Play('A', 'B', 1, Won21);
    ab->FTeam1PenaltyPoints = 2;
    ab->FTeam2PenaltyPointsRubbers = 4;
    Play('C', 'A', 3, {{6, 6}})->FShootOutWinner = wnSide2;
    Draw->CalculateRanking();

    const TEntryStats* a = Stats('A');
    EXPECT_EQ(a->FMatchesWon, 1);
    EXPECT_EQ(a->FMatchesDraw, 1);
    EXPECT_EQ(a->FNumPlayed, 2);
    // 3 won + 1 bonus - 2 penalty, 1 for the draw + 5 for the shoot-out on side 2.
    EXPECT_EQ(a->FMatchPoints, 3 + 1 - 2 + 1 + 5);
    EXPECT_EQ(a->FPenaltyPoints, -2);
    EXPECT_EQ(a->FSetsFor, 2);
    EXPECT_EQ(a->FSetsAgainst, 1);
    EXPECT_EQ(a->FSetSaldo, 1);
    EXPECT_EQ(a->FGamesFor, 14 + 6);
    EXPECT_EQ(a->FGamesAgainst, 10 + 6);
    EXPECT_EQ(a->FGameSaldo, 4);
    EXPECT_DOUBLE_EQ(a->FSetRatio, 2.0);
    EXPECT_DOUBLE_EQ(a->FMatchPercentage, 0.5);
    EXPECT_EQ(a->FBHZ, 0); // B won nothing, C drew

    const TEntryStats* b = Stats('B');
    EXPECT_EQ(b->FMatchesLost, 1);
    EXPECT_EQ(b->FPenaltyPointsRubbers, -4);
    // The rubber penalty comes off the games for.
    EXPECT_EQ(b->FGamesFor, 10 - 4);
    EXPECT_EQ(b->FSetsFor, 1);
    EXPECT_EQ(b->FSetSaldo, -1);
    EXPECT_EQ(b->FBHZ, 1); // A won one
    EXPECT_DOUBLE_EQ(Stats('C')->FSetRatio, 999999.0);
    EXPECT_DOUBLE_EQ(Stats('C')->FGamePercentage, 0.5);
}

TEST_F(RoundRobinStandingsTest, ThreeWayTieSkipsHeadToHeadAndGoesToSetPercentage)
{
    BuildGroup(3);
    T->FPointsType = 3;
    Play('A', 'B', 1, Won20);  // A 3-2 sets in all, B 2-3, C 3-3
    Play('B', 'C', 1, Won21);
    Play('A', 'C', 2, Lost12);
    Draw->CalculateRanking();
    EXPECT_EQ(Standings(), "A1 C2 B3");
    EXPECT_TRUE(Draw->IsRankingUnique());
}

TEST_F(RoundRobinStandingsTest, WalkoverLoserIsExcludedOnlyWhereThePointsTypeSaysSo)
{
    struct Case {
        int PointsType;
        int ScoreStatus;
        bool Excluded;
    } cases[] = {
        {18, 1, true},   // w.o.
        {18, 8, true},   // Def.
        {18, 2, false},  // points type 18 keeps retired lines
        {3, 2, true},
        {13, 1, false},
    };
    for (const Case& c : cases) {
        Restart();
        BuildGroup(3);
        T->FPointsType = c.PointsType;
        Play('A', 'C', 1, Won20);             // A beat C normally
        Play('A', 'B', 1, {}, c.ScoreStatus); // B lost to A without playing it out
        Play('B', 'C', 1, Won20);             // B's one win
        Draw->CalculateRanking();
        const QString text = QStringLiteral("type %1 status %2").arg(c.PointsType).arg(c.ScoreStatus);
        if (c.Excluded) {
            EXPECT_EQ(Rank('B'), 3) << text.toStdString();
            // Against an excluded line nothing counts, for either side.
            EXPECT_EQ(Stats('C')->FMatchesLost, 1) << text.toStdString();
            EXPECT_EQ(Stats('A')->FNumPlayed, 1) << text.toStdString();
            EXPECT_EQ(Standings(), "A1 C2 B3") << text.toStdString();
        } else {
            EXPECT_EQ(Stats('C')->FMatchesLost, 2) << text.toStdString();
            EXPECT_EQ(Stats('A')->FNumPlayed, 2) << text.toStdString();
            EXPECT_EQ(Standings(), "A1 B2 C3") << text.toStdString();
        }
    }
}

TEST_F(RoundRobinStandingsTest, DisqualifiedAndWithdrawnLinesAreExcluded)
{
    struct Case {
        int PointsType;
        int StageStatus;
        bool Excluded;
    } cases[] = {
        {13, 7, true},     // disqualified: every chain
        {3, 109, false},   // withdrawn: not in this chain
        {12, 109, true},
    };
    for (const Case& c : cases) {
        Restart();
        BuildGroup(3);
        T->FPointsType = c.PointsType;
        StageEntryOf['A']->FStatus = c.StageStatus;
        Play('A', 'B', 1, Won20);
        Play('A', 'C', 1, Won20);
        Play('B', 'C', 1, Won20);
        Draw->CalculateRanking();
        EXPECT_EQ(Standings(), c.Excluded ? "B1 C2 A3" : "A1 B2 C3") << c.PointsType << "/" << c.StageStatus;
    }
}

TEST_F(RoundRobinStandingsTest, FewerMatchesPlayedRanksHigherUnderPointsType15)
{
    BuildGroup(4);
    T->FPointsType = 15;
    Play('A', 'C', 1, Won20); // A: one played, one point, sets +2
    Play('B', 'C', 1, Won20); // B: two played, one point
    Play('B', 'D', 2, Lost12); // D: one played, one point, sets +1
    Draw->CalculateRanking();
    EXPECT_EQ(Standings(), "A1 D2 B3 C4");
}

TEST_F(RoundRobinStandingsTest, UnplayedMatchesCountNothing)
{
    BuildGroup(3);
    T->FPointsType = 3;
    Play('A', 'B', 1, Won20);
    Play('A', 'C', 0, {});
    Play('B', 'C', 0, {{3, 2}}); // in progress, no winner
    Draw->CalculateRanking();
    EXPECT_EQ(Stats('C')->FNumPlayed, 0);
    EXPECT_EQ(Stats('C')->FGamesFor, 0);
    EXPECT_EQ(Stats('B')->FNumPlayed, 1);
    EXPECT_EQ(Stats('A')->FNumPlayed, 1);
    // B and C are level on points and on sets (no set won); B won games, C none that count.
    EXPECT_EQ(Standings(), "A1 B2 C3");
}

TEST_F(RoundRobinStandingsTest, LineWithoutGamesLostRanksAheadOfRatioTwo)
{
    BuildGroup(4);
    T->FPointsType = 0;
    T->SetStandingRules("9");
    Play('A', 'B', 1, {{6, 0}});
    Play('C', 'D', 1, {{6, 3}});
    Draw->CalculateRanking();
    EXPECT_DOUBLE_EQ(Stats('A')->FGameRatio, 999999.0);
    EXPECT_DOUBLE_EQ(Stats('C')->FGameRatio, 2.0);
    // Nothing lost is the best ratio there is.
    EXPECT_EQ(Standings(), "A1 C2 D3 B4");
}

TEST_F(RoundRobinStandingsTest, NothingLostLeadsEveryRatioAndAHugeRatioDoesNotStopTheCalculation)
{
    struct Case {
        const char* name;
        const char* rules;
    };
    // A lost no game; B's game ratio (above 28000 : 1) is too large for the 32-bit key and saturates,
    // yet stays behind A and ahead of every smaller ratio.
    const Case cases[] = {{"game ratio", "9"}, {"relative game ratio among the tied", "1,24"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        BuildGroup(4);
        T->FPointsType = 0;
        T->FPointsMatchWon = 1;
        T->FPointsMatchLost = 1;  // everybody ties on match points
        T->SetStandingRules(c.rules);
        for (TRule* rule : *T->Rules)
            rule->FActive = QString(c.rules).split(',').contains(QString::number(rule->FRuleID));
        Play('A', 'B', 1, {{6, 0}});
        Play('A', 'C', 1, {{6, 0}});
        Play('A', 'D', 1, {{6, 0}});
        Play('B', 'C', 1, {{200000, 1}});
        Play('B', 'D', 1, {{6, 0}});
        Play('C', 'D', 2, {{4, 6}, {6, 4}, {4, 6}});
        EXPECT_NO_THROW(Draw->CalculateRanking());
        EXPECT_DOUBLE_EQ(Stats('A')->FGameRatio, 999999.0);
        EXPECT_EQ(Standings(), "A1 B2 D3 C4");
    }
}

TEST_F(RoundRobinStandingsTest, RelativeMatchPointsVisitTheWorstTieGroupFirst)
{
    BuildGroup(4);
    T->FPointsType = 0;
    T->FPointsMatchWon = 2;
    T->FPointsMatchLost = 1;
    T->FNoLoserPointsWalkover = true;
    T->SetStandingRules("1,5");
    for (TRule* rule : *T->Rules)
        rule->FActive = rule->FRuleID == 1 || rule->FRuleID == 5;
    PlayTieOfThree();
    Draw->CalculateRanking();
    for (QChar x : {'A', 'B', 'C'})
        EXPECT_EQ(Stats(x)->FMatchPoints, 4) << x.toLatin1();
    // Split into 1 + 2 at rank 1; the pair at rank 2 was visited before and stays tied in this step.
    EXPECT_EQ(Standings(), "A1 B2 C2 D4");
    EXPECT_FALSE(Draw->IsRankingUnique());
}

TEST_F(RoundRobinStandingsTest, PointsType300IteratesRelativeMatchPointsBeforeRatios)
{
    // Under points type 300 a walkover loser gets nothing, a normal loser one point: the same tie.
    // The next pass splits the remaining pair by relative match points; a game ratio would put C first.
    BuildGroup(4);
    T->FPointsType = 300;
    PlayTieOfThree();
    Draw->CalculateRanking();
    EXPECT_EQ(Stats('D')->FMatchPoints, 2);
    EXPECT_EQ(Standings(), "A1 B2 C3 D4");
}

TEST_F(RoundRobinStandingsTest, ManualRanksOrderTheRankingList)
{
    BuildGroup(4, 2, "C");
    T->FPointsType = 3;
    Play('A', 'B', 1, Won20);
    Stats('A')->FManualRanking = 3;
    Stats('B')->FManualRanking = 1;
    Stats('C')->FManualRanking = 4;
    Stats('D')->FManualRanking = 2;
    Draw->CalculateRanking();
    EXPECT_EQ(Standings(), "B1 D2 A3 C4");
    EXPECT_FALSE(Draw->IsCalculated());
    // The calculation itself still ranks by results.
    EXPECT_EQ(Stats('A')->FCalcRanking, 1);
}

TEST_F(RoundRobinStandingsTest, SwissByesCountAsWinsAndForTheOpponentsBHZ)
{
    BuildGroup(4, 17);
    for (int round = 1; round <= 2; ++round) {
        TMatch* bye = NewRow(1500 + round);
        bye->FSource1 = Line['A'];
    }
    Play('A', 'B', 1, Won20);
    Play('C', 'D', 1, Won20);
    Play('B', 'D', 1, Won20);
    Draw->CalculateRanking();
    EXPECT_EQ(Stats('A')->FMatchesWon, 3);
    EXPECT_EQ(Stats('B')->FBHZ, 3 + 0);
    EXPECT_EQ(Stats('D')->FBHZ, 1 + 1);
    EXPECT_EQ(Standings(), "A1 B2 C3 D4");
}

TEST_F(RoundRobinStandingsTest, EliminationDrawOnlyCompletesItsScores)
{
    BuildGraph();
    Semi1->FScores.Set(1, 1, 6);
    Semi1->FWinner = wnSide1;
    Draw->CalculateRanking();
    EXPECT_EQ(Semi1->GetCalcScores(1, 1), 6);
    EXPECT_EQ(Draw->FRankingList->Count(), 0);
}

// The points types that count the score's values count a result a status decided by the score the standings
// count its sets and games by: a walkover completed for its winner where the sport completes walkovers, and
// judo's status wins as won by ippon.
TEST_F(RoundRobinStandingsTest, MatchPointsFollowThePointsType)
{
    struct Case {
        int PointsType;
        int Winner;
        int ScoreStatus;
        std::vector<TSet> Sets;
        int Side1;
        int Side2;
        TSport Sport = spTennis;
    } cases[] = {
        {0, 2, 1, {}, 0, 3},                       // no loser points after a walkover
        {0, 3, 0, {}, 1, 1},
        {1, 1, 0, {{6, 4}, {4, 6}, {7, 5}}, 6, 3}, // 3 per set won by 2, 0 per set lost by 2
        {2, 3, 0, {}, 1, 1},
        {3, 1, 0, {}, 1, 0},
        {4, 1, 0, {{6, 4}, {3, 6}}, 9, 10},
        {104, 1, 0, {{8, 3}}, 0, 1},
        {300, 1, 2, {}, 2, 0},                     // retired: nothing instead of one
        {300, 1, 0, {}, 2, 1},
        {501, 1, 5, {}, 3, 2},
        {501, 2, 0, {}, 1, 4},
        {0, 0, 0, {{6, 0}}, 0, 0},
        {ptPointsPerSet, wnSide1, ssWalkover, {}, 10, 2},      // completed 6-0 6-0
        {ptPointsPerGame, wnSide2, ssWalkover, {}, 0, 12},
        {ptPointsPerGame, wnSide1, ssNormal, {{6, 4}, {6, 3}}, 12, 7},
        {ptPointsPerGame, wnSide2, ssDisY, {}, 0, 10, spJudo},
        {ptPointsPerGame, wnSide1, ssResY, {{7, 0}}, 10, 0, spJudo},
        {ptPointsPerGame, wnSide2, ssDisN, {{7, 0}}, 0, 10, spJudo}, // the loser's waza-ari counts for nothing
        {ptPointsPerGame, wnSide1, ssNormal, {{7, 0}}, 7, 0, spJudo},
        {ptJudo, wnSide1, ssResN, {}, 1, 0, spJudo},
    };
    BuildGroup(2);
    T->FNoLoserPointsWalkover = true;
    T->FPointsMatchWon = 3;
    T->FPointsMatchLost = 1;
    T->FPointsMatchDraw = 1;
    T->FPointsSetWon2 = 3;
    T->FPointsSetLost2 = 0;
    T->FPointsSetWon3 = 5;
    T->FPointsSetLost3 = 1;
    // Three sets to 6: what a walkover is completed to.
    T->NumSets = 3;
    T->DefaultScore = 6;
    for (const Case& c : cases) {
        T->FSport = c.Sport;
        T->FPointsType = c.PointsType;
        TMatch* m = Play('A', 'B', c.Winner, c.Sets, c.ScoreStatus);
        EXPECT_EQ(m->MatchPoints(0), c.Side1) << c.PointsType << " winner " << c.Winner << " status " << c.ScoreStatus;
        EXPECT_EQ(m->MatchPoints(1), c.Side2) << c.PointsType << " winner " << c.Winner << " status " << c.ScoreStatus;
    }
}

