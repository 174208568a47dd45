// The score model: finished sets per sport and set type, decided matches, completion of results
// that ended early, winners from a score, and the scoring-format collection.
#include "model/matches/Score.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportInit.h"
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"

namespace {

// A score from (side 1, side 2) pairs, with no tie-breaks and the remaining sets unplayed.
TScore MakeScore(std::initializer_list<std::pair<int, int>> sets)
{
    // Every set starts from the cleared state and only the listed ones are overwritten, so an
    // omitted set reads as unplayed. Sets and sides count from 1, and index 3 of a set, its
    // tie-break slot, is never written here.
    TScore s = TScore::Cleared();
    int nr = 1;
    for (const auto& [a, b] : sets) {
        s.Set(nr, 1, a);
        s.Set(nr, 2, b);
        ++nr;
    }
    return s;
}

// Joins the sets as "number:side1-side2". A 0-0 set is skipped but the others keep their numbers,
// so a gap stays visible: 0-0, 0-0, 3-1 gives "3:3-1". An empty text therefore means that none of
// the seven sets holds a point.
QString Text(const TScore& s)
{
    QStringList parts;
    for (int nr = 1; nr <= 7; ++nr)
        if (s.Get(nr, 1) != 0 || s.Get(nr, 2) != 0)
            parts << QStringLiteral("%1:%2-%3").arg(nr).arg(s.Get(nr, 1)).arg(s.Get(nr, 2));
    return parts.join(' ');
}

// Fixture for the score tests. GoogleTest builds a fresh fixture for each TEST_F, so changes a
// test makes to T's fields do not have to be undone at its end.
class ScoreTest : public ModelTest {
  protected:
    void SetUp() override
    {
        // The base set-up runs first so that the two defaults written after it are the ones that
        // stand.
        ModelTest::SetUp();
        T->DefaultScore = 6;
        T->NumSets = 3;
    }

    // Adds a format to the tournament's collection and returns it for further changes. It also
    // rewrites the tournament's sport and default score, so a call that leaves out the last two
    // arguments puts them back to sport 0 and 6. FScore is left alone; tests with a custom target
    // set it on the returned format.
    TScoringFormat* Format(int numSets, int setType, int lastSetType, int sport = 0, int defaultScore = 6)
    {
        // Sport and default score sit on the tournament, not on the format. The latest call
        // therefore also changes the conditions for formats made earlier in the same test.
        T->FSport = TSport(sport);
        T->DefaultScore = defaultScore;
        TScoringFormat* f = T->ScoringFormats->Add();
        f->FNumSets = numSets;
        f->FSettype = setType;
        f->FLastSettype = lastSetType;
        return f;
    }
};

// One row of the table: the sport and format to judge under, the set as played, and the expected
// verdict.
struct SetCase {
    int sport;
    int setType;
    int target; // the tournament's default score
    // Counts from 1. It decides the outcome for badminton type 302, where set 5 takes 5-4, 3-0 and
    // 4-1, while 5-4 in set 1 is refused and 9-8 accepted.
    int setNr;
    int a, b;
    bool valid;
};

} // namespace

TEST_F(ScoreTest, ValidSetScoresPerSportAndSetType)
{
    // Rows sit on both sides of a limit. Type 101 takes 10-8 and 11-9, refuses 10-9 for its lead
    // of one, and refuses 12-9 because play was over at 11-9. Badminton type 0 with target 21
    // needs two points of lead up to its cap: 25-23 passes, 29-28 fails, 30-29 passes and 31-29
    // lies beyond the cap. For type 0 the target column matters: squash 9-7 is a finished game at
    // target 9, while at target 11 even 10-8 is not.
    const SetCase cases[] = {
        // tennis: normal set, match tie-breaks, tie-break sets, short, long, pro and FAST4 sets
        {0, 0, 6, 1, 6, 4, true},
        {0, 0, 6, 1, 4, 6, true},
        {0, 0, 6, 1, 6, 5, false},
        {0, 0, 6, 1, 7, 5, true},
        {0, 0, 6, 1, 6, 7, true},
        {0, 0, 6, 1, 8, 6, false},
        {0, 0, 6, 1, 0, 0, false},
        {0, 100, 6, 1, 7, 6, true},
        {0, 101, 6, 1, 10, 8, true},
        {0, 101, 6, 1, 10, 9, false},
        {0, 101, 6, 1, 11, 9, true},
        {0, 101, 6, 1, 12, 9, false},
        {0, 106, 6, 1, 13, 11, true},
        {0, 102, 6, 1, 1, 0, true},
        {0, 102, 6, 1, 2, 0, false},
        {0, 103, 6, 1, 7, 5, true},
        {0, 103, 6, 1, 7, 6, false},
        {0, 107, 6, 1, 9, 7, true},
        {0, 104, 6, 1, 4, 2, true},
        {0, 104, 6, 1, 4, 3, false},
        {0, 104, 6, 1, 5, 3, true},
        {0, 104, 6, 1, 5, 4, true},
        {0, 104, 6, 1, 3, 1, false},
        {0, 105, 6, 1, 8, 6, true},
        {0, 105, 6, 1, 7, 6, false},
        {0, 105, 6, 1, 6, 4, true},
        {0, 108, 6, 1, 9, 8, true},
        {0, 108, 6, 1, 8, 6, true},
        {0, 108, 6, 1, 8, 7, false},
        {0, 109, 6, 1, 4, 3, true},
        {0, 111, 6, 1, 4, 3, true},
        {0, 111, 6, 1, 3, 2, false},
        {0, 114, 6, 1, 5, 3, false},
        {0, 110, 6, 1, 10, 9, true},
        {0, 110, 6, 1, 11, 9, false},
        {0, 112, 6, 1, 7, 6, true},
        {0, 112, 6, 1, 8, 6, false},
        {0, 113, 6, 1, 15, 13, true},
        {0, 113, 6, 1, 15, 14, false},
        {0, 113, 6, 1, 17, 15, true},
        {0, 999, 6, 1, 3, 3, false},
        {0, 999, 6, 1, 6, 5, true},
        {0, 999, 6, 1, 7, 5, false},
        {15, 0, 6, 1, 7, 5, true},
        {15, 0, 6, 1, 6, 5, false},
        // squash
        {1, 204, 9, 1, 9, 7, true},
        {1, 204, 9, 1, 9, 8, false},
        {1, 204, 9, 1, 10, 8, true},
        {1, 204, 9, 1, 10, 9, true},
        {1, 204, 9, 1, 11, 9, false},
        {1, 206, 9, 1, 11, 10, true},
        {1, 206, 9, 1, 12, 10, false},
        {1, 299, 9, 1, 3, 2, true},
        {1, 0, 11, 1, 11, 10, false},
        {1, 0, 11, 1, 12, 11, false},
        {1, 0, 11, 1, 11, 9, true},
        {1, 0, 11, 1, 12, 10, true},
        {1, 0, 11, 1, 15, 13, true},
        {1, 0, 11, 1, 12, 9, false},
        {1, 0, 11, 1, 10, 8, false},
        {1, 0, 9, 1, 3, 2, false},
        {1, 0, 9, 1, 9, 7, true},
        // badminton
        {2, 0, 21, 1, 21, 19, true},
        {2, 0, 21, 1, 25, 23, true},
        {2, 0, 21, 1, 30, 29, true},
        {2, 0, 21, 1, 30, 28, true},
        {2, 0, 21, 1, 21, 20, false},
        {2, 0, 21, 1, 29, 28, false},
        {2, 0, 21, 1, 31, 29, false},
        {2, 300, 21, 1, 22, 20, true},
        {2, 301, 21, 1, 11, 10, true},
        {2, 301, 21, 1, 12, 10, false},
        {2, 302, 21, 5, 5, 4, true},
        {2, 302, 21, 5, 3, 0, true},
        {2, 302, 21, 5, 4, 1, true},
        {2, 302, 21, 5, 4, 2, false},
        {2, 302, 21, 1, 9, 8, true},
        {2, 302, 21, 1, 5, 4, false},
        {2, 303, 21, 1, 15, 14, true},
        {2, 304, 21, 1, 11, 9, true},
        {2, 304, 21, 1, 11, 10, false},
        {2, 304, 21, 1, 14, 12, true},
        {2, 304, 21, 1, 15, 14, true},
        {2, 304, 21, 1, 16, 14, false},
        {2, 305, 21, 1, 11, 9, true},
        {2, 305, 21, 1, 12, 10, false},
        {2, 305, 21, 1, 13, 12, true},
        {2, 307, 21, 1, 22, 5, true},
        {2, 307, 21, 1, 21, 5, false},
        {2, 307, 21, 1, 0, 0, true},
        {2, 308, 21, 1, 30, 29, true},
        {2, 308, 21, 1, 14, 0, false},
        {2, 309, 21, 1, 12, 10, true},
        {2, 309, 21, 1, 13, 12, true},
        {2, 309, 21, 1, 13, 10, false},
        {2, 310, 21, 1, 18, 3, true},
        {2, 310, 21, 1, 10, 3, false},
        {2, 311, 21, 1, 11, 9, true},
        {2, 311, 21, 1, 12, 11, false},
        {2, 311, 21, 1, 13, 12, true},
        {2, 351, 21, 1, 16, 14, true},
        {2, 351, 21, 1, 16, 15, false},
        {2, 351, 21, 1, 18, 16, true},
        {2, 306, 21, 1, 5, 5, false},
        {2, 306, 21, 1, 15, 13, true},
        {2, 306, 21, 1, 15, 14, false},
        {2, 306, 21, 1, 20, 18, true},
        {2, 306, 21, 1, 21, 20, true},
        {2, 306, 21, 1, 22, 20, false},
        {2, 999, 21, 1, 21, 19, true},
        {2, 999, 21, 1, 21, 20, false},
        // table tennis by the target of the set
        {3, 0, 11, 1, 11, 9, true},
        {3, 0, 11, 1, 12, 10, true},
        {3, 0, 11, 1, 11, 10, false},
        {3, 0, 21, 1, 7, 3, false},
        {3, 0, 21, 1, 23, 21, true},
        // volleyball, judo, pickleball and a sport without rules
        {4, 1101, 25, 1, 15, 13, true},
        {4, 1101, 25, 1, 15, 14, false},
        {4, 1101, 25, 1, 17, 15, true},
        {4, 1102, 25, 1, 25, 23, true},
        {4, 1102, 25, 1, 26, 25, false},
        {4, 1102, 25, 1, 27, 25, true},
        {4, 0, 25, 1, 1, 0, true},
        {13, 0, 10, 1, 10, 0, true},
        {13, 0, 10, 1, 0, 5, true},
        {13, 0, 10, 1, 3, 0, false},
        {13, 0, 10, 1, 5, 1, false},
        {13, 999, 10, 1, 3, 1, true},
        {16, 1601, 11, 1, 11, 9, true},
        {16, 1601, 11, 1, 11, 10, false},
        {16, 1601, 11, 1, 12, 11, false},
        {16, 1601, 11, 1, 13, 11, true},
        {16, 1601, 11, 1, 14, 11, false},
        {16, 1602, 11, 1, 15, 13, true},
        {16, 1602, 11, 1, 16, 14, true},
        {16, 1603, 11, 1, 21, 19, true},
        {16, 1603, 11, 1, 22, 21, false},
        {16, 1603, 11, 1, 23, 21, true},
        {16, 1603, 11, 1, 21, 20, false},
        {16, 0, 11, 1, 1, 1, false},
        {16, 0, 11, 1, 11, 10, false},
        {16, 0, 11, 1, 11, 9, true},
        {11, 0, 6, 1, 1, 0, false},
        {11, 0, 6, 1, 6, 5, true},
        {11, 1000, 6, 1, 1, 0, true},
    };
    for (const SetCase& c : cases) {
        // The same set type in every set, over five sets so that set 5 exists.
        TScoringFormat* f = Format(5, c.setType, c.setType, c.sport, c.target);
        // Set 5 is the last of five and so follows the last set type; that is why the type is
        // passed twice. EXPECT rather than ASSERT lets the remaining rows run after a failure, and
        // the message names the row.
        EXPECT_EQ(IsValidSetScore(f, c.setNr, c.a, c.b), c.valid)
            << "sport " << c.sport << " type " << c.setType << " set " << c.setNr << ": " << c.a << "-" << c.b;
    }
}

// The formats the set-up offers each sport, with whole match scores: the first game no game of the format
// ends with, or 0 where every game is one the sport can end with. The sport's own default score stands.
TEST_F(ScoreTest, GamesEndAtTheTargetWithTheLeadTheSportAsks)
{
    // Set type 999 takes its target from the format but its lead from the sport: squash at 15
    // refuses 15-14, while darts at 3 accepts 2-3 and tennis at 4 accepts 4-3. Level games such as
    // darts 3-3 or tennis 4-4 never end a game there, and darts 4-1 has run past the target.
    const struct {
        const char* format;
        int sport;
        int numSets;
        int setType;
        int lastSetType;
        // Copied into FScore. The rows with set type 999 fill it; the others leave it at 0.
        int customScore;
        TScore score;
        // Counts from 1 and names the first bad game, not the number of them: pickleball 11-10,
        // 9-5 gives 1 although 9-5 is no finished game either, as the next row with 11-9, 9-5 and
        // its answer 2 shows.
        int impossible;
    } cases[] = {
        {"squash Par 11", spSquash, 5, 0, 0, 0, MakeScore({{11, 10}}), 1},
        {"squash Par 11", spSquash, 5, 0, 0, 0, MakeScore({{11, 9}, {12, 11}}), 2},
        {"squash Par 11", spSquash, 5, 0, 0, 0, MakeScore({{11, 9}, {12, 10}, {15, 13}}), 0},
        {"squash Par 11", spSquash, 5, 0, 0, 0, MakeScore({{11, 9}, {14, 11}}), 2},
        {"squash custom par 15", spSquash, 5, 999, 999, 15, MakeScore({{15, 13}, {17, 15}}), 0},
        {"squash custom par 15", spSquash, 5, 999, 999, 15, MakeScore({{15, 14}}), 1},
        {"squash Racketlon", spSquash, 4, 299, 299, 0, MakeScore({{21, 20}, {3, 1}}), 0},
        {"squash Accept Anything", spSquash, 5, 1000, 1000, 0, MakeScore({{11, 10}}), 0},
        {"pickleball 11 Points", spPickleball, 3, 1601, 1601, 0, MakeScore({{12, 11}}), 1},
        {"pickleball 11 Points", spPickleball, 3, 1601, 1601, 0, MakeScore({{11, 9}, {13, 11}}), 0},
        {"pickleball 15 Points", spPickleball, 3, 1602, 1602, 0, MakeScore({{15, 13}, {15, 14}}), 2},
        {"pickleball 21 Points", spPickleball, 3, 1603, 1603, 0, MakeScore({{21, 19}, {24, 22}}), 0},
        {"pickleball Standard", spPickleball, 3, 0, 0, 0, MakeScore({{11, 10}, {9, 5}}), 1},
        {"pickleball Standard", spPickleball, 3, 0, 0, 0, MakeScore({{11, 9}, {9, 5}}), 2},
        {"pickleball Standard", spPickleball, 3, 0, 0, 0, MakeScore({{11, 9}, {13, 11}}), 0},
        {"darts Custom 3", spDarts, 1, 999, 999, 3, MakeScore({{4, 1}}), 1},
        {"darts Custom 3", spDarts, 1, 999, 999, 3, MakeScore({{2, 1}}), 1},
        {"darts Custom 3", spDarts, 1, 999, 999, 3, MakeScore({{3, 3}}), 1},
        {"darts Custom 3", spDarts, 1, 999, 999, 3, MakeScore({{3, 1}}), 0},
        {"darts Custom 3", spDarts, 1, 999, 999, 3, MakeScore({{2, 3}}), 0},
        {"darts Standard", spDarts, 5, 0, 0, 0, MakeScore({{6, 2}, {5, 6}, {3, 2}}), 3},
        {"badminton 21 points (30)", spBadminton, 3, 0, 0, 0, MakeScore({{21, 20}}), 1},
        {"badminton 21 points (30)", spBadminton, 3, 0, 0, 0, MakeScore({{30, 29}, {21, 19}, {31, 29}}), 3},
        {"badminton 21 points (30)", spBadminton, 3, 0, 0, 0, MakeScore({{30, 29}, {19, 21}, {24, 22}}), 0},
        {"badminton 11 points", spBadminton, 5, 301, 301, 0, MakeScore({{11, 10}, {12, 10}}), 2},
        {"badminton 11 points (15)", spBadminton, 5, 304, 304, 0, MakeScore({{15, 14}, {11, 10}}), 2},
        {"badminton 15 points (21)", spBadminton, 3, 306, 306, 0, MakeScore({{21, 20}, {15, 14}}), 2},
        {"badminton Crossminton", spBadminton, 3, 351, 351, 0, MakeScore({{16, 14}, {20, 18}, {16, 15}}), 3},
        {"badminton custom 15", spBadminton, 3, 999, 999, 15, MakeScore({{15, 13}, {15, 14}}), 2},
        {"table tennis Game to 11", spTableTennis, 7, 0, 0, 0, MakeScore({{11, 9}, {12, 10}, {11, 10}}), 3},
        {"table tennis custom 21", spTableTennis, 5, 999, 999, 21, MakeScore({{21, 19}, {21, 20}}), 2},
        {"tennis Normal set", spTennis, 3, 0, 101, 0, MakeScore({{6, 4}, {6, 5}}), 2},
        {"tennis match tie-break", spTennis, 3, 0, 101, 0, MakeScore({{6, 4}, {4, 6}, {12, 10}}), 0},
        {"tennis custom 4", spTennis, 3, 999, 999, 4, MakeScore({{4, 3}, {4, 4}}), 2},
        {"padel Normal set", spPadel, 3, 0, 0, 0, MakeScore({{7, 6}, {6, 7}, {7, 5}}), 0},
        {"padel Normal set", spPadel, 3, 0, 0, 0, MakeScore({{7, 6}, {8, 6}}), 2},
        {"judo Default", spJudo, 1, 0, 0, 0, MakeScore({{10, 0}}), 0},
        {"judo Default", spJudo, 1, 0, 0, 0, MakeScore({{3, 0}}), 1},
        // Games after the format's last are not the format's to judge.
        {"darts Custom 3", spDarts, 1, 999, 999, 3, MakeScore({{3, 1}, {4, 4}}), 0},
    };
    for (const auto& c : cases) {
        // The sport's own set-up supplies the default score, which type 0 rows depend on for their
        // target. It has to be looked up per row because the sport changes from row to row.
        TScoringFormat* f = Format(c.numSets, c.setType, c.lastSetType, c.sport,
                                   SportSetup(TSport(c.sport), ttRacquet, 0).DefaultScore);
        // Must be set before the check below, since Format does not touch it and type 999 reads
        // its target from here.
        f->FScore = c.customScore;
        EXPECT_EQ(FirstImpossibleSet(f, c.score), c.impossible) << c.format << ": " << Text(c.score).toStdString();
    }
}

// A result from outside is judged as it stands: a result decided by its score holds finished games only; one that
// ended early (a status) or has no winner may stop in its last game, but only at a score that game can pass
// through, and its earlier games are finished ones.
TEST_F(ScoreTest, StoredResultsMayStopOnlyInTheirLastGame)
{
    // The same score can pass or fail by how the match ended. Squash 11-10 is refused as a normal
    // result but allowed as the last game of a retirement, since play goes through it after 10-10.
    // 13-10 and 15-3 are refused even then, because the game was over earlier. In 11-10, 11-8, 3-2
    // the fault is in game 1, which is not the last, so the answer is 1.
    const struct {
        const char* format;
        int sport;
        int numSets;
        int setType;
        // Winner and status are judged together. With wnNone even an ssNormal result may stop at
        // 7-4 in its last game, whereas a named winner with ssNormal requires finished games.
        int winner;
        int status;
        // A cleared score is accepted for a walkover and for the judo ssResY row: with no game
        // played there is nothing to refuse.
        TScore score;
        int impossible;
    } cases[] = {
        {"squash Par 11", spSquash, 5, 0, wnSide1, ssNormal, MakeScore({{11, 10}}), 1},
        {"squash Par 11", spSquash, 5, 0, wnSide1, ssRetired, MakeScore({{11, 5}, {11, 8}, {11, 10}}), 0},
        {"squash Par 11", spSquash, 5, 0, wnSide1, ssRetired, MakeScore({{11, 5}, {11, 8}, {10, 10}}), 0},
        {"squash Par 11", spSquash, 5, 0, wnSide1, ssRetired, MakeScore({{11, 5}, {11, 8}, {13, 10}}), 3},
        {"squash Par 11", spSquash, 5, 0, wnSide1, ssRetired, MakeScore({{11, 5}, {15, 3}}), 2},
        {"squash Par 11", spSquash, 5, 0, wnSide1, ssRetired, MakeScore({{11, 10}, {11, 8}, {3, 2}}), 1},
        {"squash Par 11", spSquash, 5, 0, wnSide1, ssRetired, MakeScore({{11, 5}, {11, 8}, {12, 10}}), 0},
        {"squash Par 11", spSquash, 5, 0, wnNone, ssNormal, MakeScore({{11, 5}, {7, 4}}), 0},
        {"squash Par 11", spSquash, 5, 0, wnNone, ssAbandoned, MakeScore({{11, 5}, {12, 9}}), 2},
        {"tennis Normal set", spTennis, 3, 0, wnSide1, ssRetired, MakeScore({{6, 3}, {2, 1}}), 0},
        {"tennis Normal set", spTennis, 3, 0, wnSide1, ssRetired, MakeScore({{6, 3}, {6, 6}}), 0},
        {"tennis Normal set", spTennis, 3, 0, wnSide1, ssRetired, MakeScore({{6, 3}, {7, 7}}), 2},
        {"tennis Normal set", spTennis, 3, 0, wnSide1, ssNormal, MakeScore({{6, 3}, {2, 1}}), 2},
        {"tennis Normal set", spTennis, 3, 0, wnSide2, ssDefault, MakeScore({{6, 3}, {5, 6}}), 0},
        {"pickleball 11 Points", spPickleball, 3, 1601, wnSide2, ssRetired, MakeScore({{12, 11}}), 0},
        {"pickleball 11 Points", spPickleball, 3, 1601, wnSide2, ssRetired, MakeScore({{13, 10}}), 1},
        {"badminton 21 points (30)", spBadminton, 3, 0, wnSide1, ssRetired, MakeScore({{21, 5}, {29, 29}}), 0},
        {"badminton 21 points (30)", spBadminton, 3, 0, wnSide1, ssRetired, MakeScore({{21, 5}, {31, 29}}), 2},
        {"darts Custom 3", spDarts, 1, 999, wnSide1, ssRetired, MakeScore({{2, 2}}), 0},
        {"darts Custom 3", spDarts, 1, 999, wnSide1, ssRetired, MakeScore({{4, 1}}), 1},
        {"darts Custom 3", spDarts, 1, 999, wnSide1, ssWalkover, TScore::Cleared(), 0},
        {"judo Default", spJudo, 1, 0, wnSide1, ssDisY, MakeScore({{3, 0}}), 0},
        {"judo Default", spJudo, 1, 0, wnSide1, ssResY, TScore::Cleared(), 0},
        {"judo Default", spJudo, 1, 0, wnSide1, ssNormal, MakeScore({{3, 0}}), 1},
    };
    for (const auto& c : cases) {
        TScoringFormat* f = Format(c.numSets, c.setType, c.setType, c.sport,
                                   SportSetup(TSport(c.sport), ttRacquet, 0).DefaultScore);
        // Given to every row, but it shows only in the darts rows, whose set type 999 takes its
        // target from FScore: 2-2 can still be played on, 4-1 cannot.
        f->FScore = 3;
        EXPECT_EQ(FirstImpossibleSetOfResult(f, c.winner, c.status, c.score), c.impossible)
            << c.format << " status " << c.status << ": " << Text(c.score).toStdString();
    }
}

// A result that ended early is completed into a score the format accepts, so that it counts as decided: a
// game at deuce goes on to the lead, a capped game stops at the cap.
TEST_F(ScoreTest, CompletedGamesArePossibleEnds)
{
    // Whether an early ending is completed depends on the edition as well as on sport and points
    // type. Fixing it here keeps the rows for all these sports on the completing path for the
    // whole test.
    ScopedEdition edition(1);
    // Side 1 wins in every row. The open game is raised to the lowest score that ends it: 11-11
    // becomes 13-11, but badminton 29-29 becomes 30-29 at the cap, and type 306 turns 20-20 into
    // 21-20. Games to nil follow until the winner has enough: table tennis over seven needs four,
    // so after 11-5, 11-8 and 13-11 comes a fourth at 11-0.
    const struct {
        int sport;
        int numSets;
        int setType;
        int customScore;
        int status;
        TScore entered;
        QString calculated;
    } cases[] = {
        {spSquash, 5, 0, 0, ssRetired, MakeScore({{11, 5}, {11, 8}, {11, 11}}), "1:11-5 2:11-8 3:13-11"},
        {spSquash, 5, 0, 0, ssRetired, MakeScore({{11, 5}, {11, 8}, {10, 10}}), "1:11-5 2:11-8 3:12-10"},
        {spTableTennis, 7, 0, 0, ssRetired, MakeScore({{11, 5}, {11, 8}, {11, 11}}), "1:11-5 2:11-8 3:13-11 4:11-0"},
        {spBadminton, 3, 0, 0, ssRetired, MakeScore({{21, 5}, {21, 21}}), "1:21-5 2:23-21"},
        {spBadminton, 3, 0, 0, ssRetired, MakeScore({{21, 5}, {29, 29}}), "1:21-5 2:30-29"},
        {spBadminton, 3, 306, 0, ssRetired, MakeScore({{15, 5}, {20, 20}}), "1:15-5 2:21-20"},
        {spPickleball, 3, 1601, 0, ssWalkover, TScore::Cleared(), "1:11-0 2:11-0"},
        {spPickleball, 3, 1603, 0, ssWalkover, TScore::Cleared(), "1:21-0 2:21-0"},
        {spPickleball, 3, 0, 0, ssRetired, MakeScore({{12, 12}}), "1:14-12 2:11-0"},
        {spBadminton, 5, 304, 0, ssWalkover, TScore::Cleared(), "1:11-0 2:11-0 3:11-0"},
        {spDarts, 1, 999, 3, ssRetired, MakeScore({{2, 2}}), "1:3-2"},
    };
    for (const auto& c : cases) {
        TScoringFormat* f = Format(c.numSets, c.setType, c.setType, c.sport,
                                   SportSetup(TSport(c.sport), ttRacquet, 0).DefaultScore);
        f->FScore = c.customScore;
        TScore calc;
        CalculateScores(f, c.status, wnSide1, c.entered, calc);
        EXPECT_EQ(Text(calc), c.calculated) << "sport " << c.sport << " type " << c.setType;
        // The text pins the numbers; this check and the next tie them to the other functions. A
        // completed score that MatchDecided did not count, or in which FirstImpossibleSet found a
        // game, would leave the three in disagreement about the same match.
        EXPECT_TRUE(MatchDecided(f, calc)) << "sport " << c.sport << " type " << c.setType;
        EXPECT_EQ(FirstImpossibleSet(f, calc), 0) << "sport " << c.sport << " type " << c.setType;
    }
}

TEST_F(ScoreTest, LastSetFollowsTheLastSetType)
{
    // Three sets with type 0 and a last set of type 101. 10-8 is therefore valid in set 3 and
    // refused in set 2, and 6-4 the other way round.
    TScoringFormat* f = Format(3, 0, 101);
    EXPECT_TRUE(IsValidSetScore(f, 1, 6, 4));
    EXPECT_TRUE(IsValidSetScore(f, 3, 10, 8));
    EXPECT_FALSE(IsValidSetScore(f, 3, 6, 4));
    EXPECT_FALSE(IsValidSetScore(f, 2, 10, 8));
    // Without a format the default set type holds in every set.
    EXPECT_TRUE(IsValidSetScore(nullptr, 3, 6, 4));
}

TEST_F(ScoreTest, SetTypeTargetsAndSetsToWin)
{
    // Pairs of set type and the target SetScore must return. Type 0 gives 6, the tournament's
    // default score as Format leaves it, 999 gives the format's own FScore, and 1000 gives 0, as
    // it has no target.
    const struct {
        int setType;
        int target;
    } targets[] = {{0, 6},    {100, 6}, {101, 10}, {102, 1},  {103, 7},  {104, 4},  {105, 6},  {106, 10}, {107, 7},
                   {108, 8},  {109, 4}, {110, 10}, {111, 4},  {112, 7},  {113, 15}, {114, 4},  {204, 9},  {206, 11},
                   {299, 21}, {301, 11}, {306, 15}, {351, 16}, {1601, 11}, {999, 25}, {1000, 0}, {1101, 6}};
    TScoringFormat* f = Format(3, 0, 0);
    // 25 appears in no row but that of type 999, so a type that wrongly read FScore would stand
    // out.
    f->FScore = 25;
    for (const auto& c : targets) {
        f->FSettype = c.setType;
        // Both types change together because set 3 is the last of this format and follows
        // FLastSettype; with the old value left in place the check on set 3 would see the previous
        // row's type.
        f->FLastSettype = c.setType;
        EXPECT_EQ(f->SetScore(1), c.target) << "set type " << c.setType;
        EXPECT_EQ(f->SetScore(3), c.target) << "set type " << c.setType;
    }
    f->FSettype = 0;
    f->FLastSettype = 101;
    EXPECT_EQ(f->SetTypeForSet(2), 0);
    EXPECT_EQ(f->SetTypeForSet(3), 101);
    // Set 4 lies beyond this three-set format and falls back to the ordinary type. The last type
    // belongs to the set numbered FNumSets, not to that set and all after it.
    EXPECT_EQ(f->SetTypeForSet(4), 0);
    // Sets to win are half the sets, rounded down, plus one: 3 gives 2 and 4 gives 3. With an even
    // number both sides can therefore stop one short, such as 2-2 over four. The first entry has
    // to spell out std::pair, since the list takes its element type from it.
    for (auto [sets, toWin] : {std::pair{1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3}}) {
        f->FNumSets = sets;
        EXPECT_EQ(f->NumSetsToWin(), toWin) << sets << " sets";
    }
}

TEST_F(ScoreTest, MatchDecidedCountsValidSetsOnly)
{
    // Two finished sets are needed here. In the first score below, 10-7 brings the second one only
    // because set 3 is of type 101.
    TScoringFormat* f = Format(3, 0, 101);
    EXPECT_TRUE(MatchDecided(f, MakeScore({{6, 4}, {3, 6}, {10, 7}})));
    EXPECT_TRUE(MatchDecided(f, MakeScore({{6, 4}, {7, 5}})));
    EXPECT_FALSE(MatchDecided(f, MakeScore({{6, 4}, {3, 6}})));
    // 6-5 is no finished set, so one set each is not enough.
    EXPECT_FALSE(MatchDecided(f, MakeScore({{6, 4}, {6, 5}})));
    // Nothing played is undecided: 0-0 is not a finished set, so no side has any.
    EXPECT_FALSE(MatchDecided(f, TScore::Cleared()));
    TScoringFormat* one = Format(1, 0, 0);
    // One set settles a one-set format, and it does so for side 2 just as for side 1.
    EXPECT_TRUE(MatchDecided(one, MakeScore({{3, 6}})));
}

TEST_F(ScoreTest, CalculatedScoresCompleteEarlyEndings)
{
    // Status 2 with winner 1 turns 2-3 into 6-3, 5-6 into 7-6, and 7-9 in the last set into 11-9.
    // From 4-6, 3-1 a third set is needed and is written as 10-0, since the last set is of type
    // 101. Statuses 8, 10 and 11 behave the same. Filling stops once the match is won: the status
    // 1 row with winner 2 gets 0-6 twice and keeps its 3-1 in set 3. Statuses 0, 3 and 12 leave
    // the entered score alone.
    const struct {
        int status;
        // With 0 or 3 here there is no side to complete the score for, and 2-1 comes back
        // unchanged.
        int winner;
        TScore entered;
        QString calculated;
    } cases[] = {
        {0, 1, MakeScore({{6, 4}, {3, 6}, {10, 7}}), "1:6-4 2:3-6 3:10-7"},
        {2, 1, MakeScore({{6, 4}, {2, 3}}), "1:6-4 2:6-3"},
        {2, 1, MakeScore({{6, 4}, {5, 6}}), "1:6-4 2:7-6"},
        {2, 1, MakeScore({{4, 6}, {3, 1}}), "1:4-6 2:6-1 3:10-0"},
        {2, 1, MakeScore({{6, 4}, {4, 6}, {7, 9}}), "1:6-4 2:4-6 3:11-9"},
        {2, 2, MakeScore({{6, 4}, {1, 2}}), "1:6-4 2:1-6 3:0-10"},
        {8, 1, MakeScore({{6, 4}, {2, 3}}), "1:6-4 2:6-3"},
        {10, 1, MakeScore({{6, 4}, {2, 3}}), "1:6-4 2:6-3"},
        {11, 1, MakeScore({{6, 4}, {2, 3}}), "1:6-4 2:6-3"},
        {1, 2, MakeScore({{0, 0}, {0, 0}, {3, 1}}), "1:0-6 2:0-6 3:3-1"},
        {15, 1, TScore::Cleared(), "1:6-0 2:6-0"},
        {1, 0, MakeScore({{2, 1}}), "1:2-1"},
        {1, 3, MakeScore({{2, 1}}), "1:2-1"},
        {3, 1, MakeScore({{2, 1}}), "1:2-1"},
        {12, 1, MakeScore({{2, 1}}), "1:2-1"},
    };
    TScoringFormat* f = Format(3, 0, 101);
    for (const auto& c : cases) {
        TScore calc;
        CalculateScores(f, c.status, c.winner, c.entered, calc);
        EXPECT_EQ(Text(calc), c.calculated) << "status " << c.status << " winner " << c.winner;
        // Tie-break values are copied as entered.
        EXPECT_EQ(calc.Get(1, 3), c.entered.Get(1, 3));
    }
}

TEST_F(ScoreTest, RetirementCompletionPerSetType)
{
    // The loser's games stay and the winner gets the lowest number that ends the set against them.
    // In type 0 a loser on 3 gives 6, on 5 or 6 gives 7. Types 101, 103, 105, 108 and 113 go on to
    // a lead of two, so 9 gives 11 and 14 gives 16, while type 110 stops at 10 against 9.
    const struct {
        int setType;
        int winner; // the winner's games in set 1 as entered
        int loser;
        int written;
    } cases[] = {{0, 0, 3, 6},     {0, 0, 5, 7},    {0, 5, 6, 7},    {104, 0, 1, 4},  {104, 0, 3, 5},  {108, 0, 7, 9},
                 {114, 0, 2, 4},   {101, 0, 5, 10}, {101, 0, 8, 10}, {101, 0, 9, 11}, {103, 0, 6, 8},  {105, 0, 7, 9},
                 {113, 0, 14, 16}, {102, 0, 0, 1},  {109, 0, 3, 4},  {111, 0, 2, 4},  {110, 0, 9, 10}, {112, 0, 6, 7}};
    for (const auto& c : cases) {
        // One set only, so the set under test is also the last; both types are the same so that it
        // makes no difference which of them applies.
        TScoringFormat* f = Format(1, c.setType, c.setType);
        TScore calc;
        CalculateScores(f, ssRetired, wnSide1, MakeScore({{c.winner, c.loser}}), calc);
        EXPECT_EQ(calc.Get(1, 1), c.written) << "set type " << c.setType << " loser " << c.loser;
        EXPECT_EQ(calc.Get(1, 2), c.loser);
    }
    // Badminton's 11-point set is sudden death: 11 whatever the loser had.
    TScoringFormat* b = Format(1, 301, 301, 2, 21);
    // Shared by the three calls below, so each must overwrite what the previous one left: the last
    // check would fail if anything of 10-11 survived.
    TScore calc;
    CalculateScores(b, ssRetired, wnSide2, MakeScore({{4, 10}}), calc);
    EXPECT_EQ(Text(calc), "1:4-11");
    // The winner is side 2, who had 9 against 10. The second number is raised to 11, and a lead of
    // one is enough.
    CalculateScores(b, ssRetired, wnSide2, MakeScore({{10, 9}}), calc);
    EXPECT_EQ(Text(calc), "1:10-11");
    // A set type without a rule stays as entered.
    TScoringFormat* r = Format(1, 299, 299, 2, 21);
    // Side 1 is named the winner but trails 3-5, and the score still has to come back as it went
    // in.
    CalculateScores(r, ssRetired, wnSide1, MakeScore({{3, 5}}), calc);
    EXPECT_EQ(Text(calc), "1:3-5");
}

TEST_F(ScoreTest, CompletionDependsOnEditionSportAndPointsType)
{
    // The set goes to side 1 while the walkover below goes to side 2. A completed result then
    // reads 0-6, 0-6 and an untouched one 6-4, so the two outcomes cannot be mistaken for each
    // other.
    const TScore entered = MakeScore({{6, 4}});
    // The baseline that stays as entered is edition 0, sport 4, points type 0. Changing a single
    // value is enough to complete it: edition 1, 5 or 6, sport 0 or 16, or points type 10, 102 or
    // 300. Points type 400 is not.
    const struct {
        int edition;
        int sport;
        int pointsType;
        bool completes;
    } cases[] = {{6, 4, 0, true},  {1, 4, 0, true},  {5, 4, 0, true},   {0, 4, 0, false},  {0, 0, 0, true},
                 {0, 16, 0, true}, {0, 4, 10, true}, {0, 4, 102, true}, {0, 4, 300, true}, {0, 4, 400, false}};
    for (const auto& c : cases) {
        // Declared inside the loop, so each row's edition ends before the next row sets its own.
        ScopedEdition edition(c.edition);
        TScoringFormat* f = Format(3, 0, 0, c.sport, 6);
        // Format does not reset the points type, so it is written for every row; otherwise a value
        // from an earlier row would carry over.
        T->FPointsType = TPointsType(c.pointsType);
        TScore calc;
        CalculateScores(f, ssWalkover, wnSide2, entered, calc);
        EXPECT_EQ(Text(calc), c.completes ? "1:0-6 2:0-6" : "1:6-4")
            << "edition " << c.edition << " sport " << c.sport << " points " << c.pointsType;
    }
}

TEST_F(ScoreTest, WinnersFromScores)
{
    TScoringFormat* f = Format(3, 0, 101);
    EXPECT_EQ(SetsWinner(MakeScore({{6, 4}, {3, 6}, {10, 7}}), f), wnSide1);
    EXPECT_EQ(SetsWinner(MakeScore({{4, 6}, {3, 6}}), f), wnSide2);
    // One set is not enough in a best of three. The same 6-4 wins further down, where NumSets is 1
    // and no format is given.
    EXPECT_EQ(SetsWinner(MakeScore({{6, 4}}), f), wnNone);
    EXPECT_EQ(SetsWinner(TScore::Cleared(), f), wnNone);
    // Without a format the tournament's number of sets counts.
    T->NumSets = 1;
    EXPECT_EQ(SetsWinner(MakeScore({{6, 4}}), nullptr), wnSide1);

    // Racketlon goes by the sum of points.
    TScoringFormat* racketlon = Format(4, 299, 299);
    // Sets are level at one each, so the sum decides: 21+15 = 36 against 10+21 = 31. The next
    // check mirrors it.
    EXPECT_EQ(SetsWinner(MakeScore({{21, 10}, {15, 21}}), racketlon), wnSide1);
    EXPECT_EQ(SetsWinner(MakeScore({{10, 21}, {21, 15}}), racketlon), wnSide2);
    EXPECT_EQ(SetsWinner(TScore::Cleared(), racketlon), wnNone);

    // Points type 2 plays on time: points decide, and equal points are a draw.
    T->FPointsType = 2;
    EXPECT_EQ(ScoreWinner(MakeScore({{6, 4}, {4, 6}, {10, 3}}), f), wnSide1);
    // 6+4 against 4+6 is ten points each. The same two sets in untimed play would leave a best of
    // three open.
    EXPECT_EQ(ScoreWinner(MakeScore({{6, 4}, {4, 6}}), f), wnDrawn);
    // 2-4 is no finished set, yet it decides here, because timed play counts points and not sets.
    // With no points at all there is no winner rather than a draw.
    EXPECT_EQ(ScoreWinner(MakeScore({{2, 4}}), f), wnSide2);
    EXPECT_EQ(ScoreWinner(TScore::Cleared(), f), wnNone);

    // Starting at -1 shows that the call writes all four: an output left untouched could not pass
    // for the 0 expected of the first two.
    int out1 = -1, out2 = -1, points1 = -1, points2 = -1;
    EXPECT_EQ(PointsWinner(MakeScore({{6, 4}, {4, 6}, {10, 3}}), out1, out2, points1, points2), wnSide1);
    EXPECT_EQ(out1, 0);
    EXPECT_EQ(out2, 0);
    // 6+4+10 for side 1; side 2 has 4+6+3 = 13.
    EXPECT_EQ(points1, 20);
    EXPECT_EQ(points2, 13);
}

// A level score is a draw only where the match can end level: every set of the format played, or a match
// on time. One game all in a best of three is half-way and has no winner yet.
TEST_F(ScoreTest, ALevelScoreIsADrawOnlyOnceEverySetIsPlayed)
{
    struct Case {
        const char* what;
        int sport;
        int numSets, setType, lastSetType;
        int pointsType;
        // Held as pairs because rows differ in length; the loop below turns them into a TScore.
        std::vector<std::pair<int, int>> sets;
        int winner;
    };
    // Rows come in contrasts. One set all is open over four sets and drawn over two; two sets all
    // is open over five and drawn over four. A third game at 20-20 counts as played, so that match
    // is drawn. Type 299 compares sums: 32-32 after two of four sets is open, 68-68 after four is
    // drawn, and 32-31 already gives side 1 the lead.
    const Case cases[] = {
        {"badminton best of three at one game all", spBadminton, 3, 0, 0, 0, {{21, 15}, {15, 21}}, wnNone},
        {"tennis best of three with a match tie-break at one set all",
         spTennis,
         3,
         0,
         101,
         0,
         {{6, 4}, {4, 6}},
         wnNone},
        {"tennis best of five at two sets all", spTennis, 5, 0, 0, 0, {{6, 4}, {4, 6}, {6, 3}, {3, 6}}, wnNone},
        {"squash best of five at two games all", spSquash, 5, 0, 0, 0, {{11, 5}, {5, 11}, {11, 9}, {9, 11}}, wnNone},
        {"table tennis best of seven at three games all",
         spTableTennis,
         7,
         0,
         0,
         0,
         {{11, 5}, {5, 11}, {11, 9}, {9, 11}, {11, 7}, {7, 11}},
         wnNone},
        {"best of four at one set all", spTennis, 4, 0, 0, 0, {{6, 4}, {4, 6}}, wnNone},
        {"best of four played out at two sets all", spTennis, 4, 0, 0, 0, {{6, 4}, {4, 6}, {6, 3}, {3, 6}}, wnDrawn},
        {"best of two played out at one set all", spBadminton, 2, 0, 0, 0, {{21, 15}, {15, 21}}, wnDrawn},
        {"best of three played out level", spBadminton, 3, 0, 0, 0, {{21, 15}, {15, 21}, {20, 20}}, wnDrawn},
        {"best of three decided", spBadminton, 3, 0, 0, 0, {{21, 15}, {15, 21}, {21, 19}}, wnSide1},
        {"total games, two of four sets level", spTennis, 4, 299, 299, 0, {{21, 11}, {11, 21}}, wnNone},
        {"total games, all four sets level",
         spTennis,
         4,
         299,
         299,
         0,
         {{21, 11}, {11, 21}, {21, 15}, {15, 21}},
         wnDrawn},
        {"total games, a lead after two of four sets", spTennis, 4, 299, 299, 0, {{21, 10}, {11, 21}}, wnSide1},
        {"on time, level points half-way", spTennis, 3, 0, 0, ptKNLTBTimed, {{6, 4}, {4, 6}}, wnDrawn},
        {"nothing played", spTennis, 2, 0, 0, 0, {}, wnNone},
    };
    for (const Case& c : cases) {
        TScoringFormat* f = Format(c.numSets, c.setType, c.lastSetType, c.sport, c.sport == spBadminton ? 21 : 6);
        // Written for every row because it stays on the tournament: the timed row is followed by
        // one that must not be judged as timed.
        T->FPointsType = TPointsType(c.pointsType);
        // Built by hand since MakeScore takes an initializer_list, which a vector does not convert
        // to. With no pairs the score stays cleared.
        TScore score = TScore::Cleared();
        int nr = 1;
        for (const auto& [a, b] : c.sets) {
            score.Set(nr, 1, a);
            score.Set(nr, 2, b);
            ++nr;
        }
        EXPECT_EQ(ScoreWinner(score, f), c.winner) << c.what;
    }
}

TEST_F(ScoreTest, FormatDefaultsAndLookups)
{
    // Both values differ from those of SetUp, so the default format made below must have read them
    // from the tournament at that moment.
    T->DefaultScore = 11;
    T->NumSets = 5;
    RecordEvents();
    // Puts the name of each saved format into Log, which lets the checks below verify both which
    // formats are saved and in what order.
    T->FOnSaveScoringFormat = [this](TScoringFormat* f) { Log << "Save " + f->FName; };
    TScoringFormats& formats = *T->ScoringFormats;

    // An empty collection makes and saves its default.
    TScoringFormat* def = formats.DefaultScoring();
    EXPECT_EQ(def->FName, "Default");
    EXPECT_TRUE(def->FIsDefault);
    EXPECT_EQ(def->FScore, 11);
    EXPECT_EQ(def->FNumSets, 5);
    EXPECT_EQ(def->FSettype, 0);
    EXPECT_EQ(Log, QStringList{"Save Default"});
    // Being the default does not by itself stop a format from being deleted.
    EXPECT_TRUE(def->CanDelete());

    TScoringFormat* best3 = formats.Add();
    best3->FName = "Best of 3";
    best3->FNumSets = 3;
    TScoringFormat* mtb = formats.Add();
    mtb->FName = "Match tie-break";
    mtb->FNumSets = 3;
    mtb->FLastSettype = 101;
    mtb->FID = 7;

    // Drops the save made while creating the default, leaving only what MakeDefault causes.
    Log.clear();
    // Two formats change: the old default loses its flag and is saved first, then the new one is
    // saved. Without the first save, the stored data would keep two defaults.
    mtb->MakeDefault();
    EXPECT_EQ(Log, (QStringList{"Save Default", "Save Match tie-break"}));
    EXPECT_FALSE(def->FIsDefault);
    EXPECT_EQ(formats.DefaultScoring(), mtb);
    // With no format flagged, DefaultScoring falls back to the existing "Default" one and does not
    // give back the format that was last the default.
    mtb->FIsDefault = false;
    EXPECT_EQ(formats.DefaultScoring(), def);

    // Names are matched without regard to case.
    EXPECT_EQ(formats.ItemByName("BEST OF 3"), best3);
    EXPECT_EQ(formats.ItemByName("Best of 5"), nullptr);
    EXPECT_EQ(formats.ItemByType(3, 0, 101), mtb);
    EXPECT_EQ(formats.ItemByType(3, 0, 0), best3);
    // Number of sets, set type and last set type must all match. One format has five sets and
    // another has last type 101, but none has both.
    EXPECT_EQ(formats.ItemByType(5, 0, 101), nullptr);
    EXPECT_EQ(formats.ItemByID(7), mtb);
    EXPECT_EQ(formats.ItemByID(0), nullptr);

    EXPECT_EQ(QVFScoringFormat(1), best3);
    EXPECT_EQ(QVFScoringFormat(2), mtb);
    EXPECT_EQ(QVFScoringFormat(9), def);
    // The codes are looked up by what a format plays, not by its position or name. Once this one
    // has five sets, code 1 finds nothing, though the format is still in the collection.
    best3->FNumSets = 5;
    EXPECT_EQ(QVFScoringFormat(1), nullptr);
}

TEST_F(ScoreTest, DeletingAFormatLeavesNoReferenceBehind)
{
    QStringList deleted;
    // Copies the name while the format still exists, so it can be compared after the deletion.
    T->FOnDeleteScoringFormat = [&](TScoringFormat* f) { deleted << f->FName; };
    TScoringFormat* f = T->ScoringFormats->Add();
    f->FName = "Short sets";
    TStage* main = T->Stages->Add();
    TStage* cons = T->Stages->Add();
    // Three kinds of reference to the same format are set up: a stage's main format, another
    // stage's consolation format and a league item.
    main->SetScoringFormat(f);
    cons->SetScoringFormatCons(f);
    TLeagueScoringFormatItem* item = T->LeagueScoringFormatItems->Add();
    item->SetScoringFormat(f);
    // ASSERT, because the checks after the deletion prove nothing about the consolation link if it
    // was never registered with the format.
    ASSERT_EQ(f->FConsStages->Count(), 1);

    // From here on the pointer must not be used; the checks below go through the collection, the
    // stages and the league item instead.
    f->Delete();
    EXPECT_EQ(deleted, QStringList{"Short sets"});
    EXPECT_EQ(T->ScoringFormats->Count(), 0);
    // A stage that used it for its consolation must not keep the freed format.
    EXPECT_EQ(cons->FScoringFormatCons, nullptr);
    EXPECT_EQ(main->FScoringFormat, nullptr);
    EXPECT_EQ(item->FScoringFormat, nullptr);
    // Setting a new consolation format afterwards touches no freed list.
    TScoringFormat* other = T->ScoringFormats->Add();
    // The setter runs on a stage whose old format is gone. The stage has to be entered exactly
    // once in the new format's list.
    cons->SetScoringFormatCons(other);
    EXPECT_EQ(other->FConsStages->Count(), 1);
}
