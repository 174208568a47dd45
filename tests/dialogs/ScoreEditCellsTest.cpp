// The score cells without a widget: completion of the other side by sport and set type, the lock that
// stops completing a set once the editor has left it, typed text, the moves between cells (with the
// tie-break row of tennis and padel), the cell a click opens, and the check of score, winner and status.
#include "dialogs/ScoreEditCells.h"
#include "model/matches/Score.h"
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"

namespace {

// Cells that record what the widget would be asked to do.
class Cells : public TScoreEditCells {
  public:
    // Counts calls to ShowEditBox, not changes of position: a move that ends on the cell it
    // started from still adds one.
    int Shown = 0;
    // Goes up once for a typed text that changes the score; emptying a cell that completed nothing
    // leaves it as it was.
    int Repaints = 0;
    void ShowEditBox() override
    {
        // The base version runs first, so the cells go through their own steps for opening the
        // editor and the count is added on top. Without this call the tests would check cells in a
        // different state from those behind the widget.
        TScoreEditCells::ShowEditBox();
        ++Shown;
    }

  protected:
    // Replaces the base version without calling it, as there is no control to paint here.
    void ScoreChanged() override { ++Repaints; }
};

// Writes the games of one set as "a-b" and leaves out the tie-break points in row 3. A side
// without games reads as 0, so "3-0" can mean that the other cell was left alone.
QString Pair(const TScore& s, int setNr)
{
    return QString("%1-%2").arg(s.Get(setNr, 1)).arg(s.Get(setNr, 2));
}

} // namespace

// Drives the cells directly, with no editor widget. The sport, the default score and switches such
// as FShow0_0 live on T, the rest on C, and CheckWinner and the moves depend on both. GoogleTest
// builds a new fixture for each test, so nothing carries over between tests, but C keeps its
// score, locks and winner from one pass of a loop to the next.
class ScoreEditCellsTest : public ModelTest {
  protected:
    // Adds a further format to T on each call and makes it the current one of C. It does not touch
    // the score, the completion locks, the winner or the status, so a loop that calls it must
    // clear those itself.
    TScoringFormat* Format(int sport, int numSets, int setType, int lastSetType, int defaultScore = 6)
    {
        T->FSport = TSport(sport);
        T->DefaultScore = defaultScore;
        TScoringFormat* f = T->ScoringFormats->Add();
        f->FNumSets = numSets;
        f->FSettype = setType;
        f->FLastSettype = lastSetType;
        C.SetScoringFormat(f);
        return f;
    }
    // Opens the editor on the cell and types the text key by key, as the editor reports each keystroke.
    void Type(int setNr, int row, const QString& text)
    {
        // Moving the editor is part of the test: leaving a set that holds games can lock it
        // against completion, so the position is set before any text is reported.
        C.SetEditPosition({setNr, row});
        C.ShowEditBox();
        // Starts at one character, so an empty text is not reported first. "15" arrives as "1" and
        // then "15", and completion runs for both.
        for (qsizetype i = 1; i <= text.size(); ++i)
            C.TextChanged(text.left(i));
    }
    // Writes straight into the score, past TextChanged: nothing is completed, FOnChange is not
    // called and Repaints stays as it is. The default of -1 for points means none were entered,
    // while 0 is a real tie-break score.
    void SetPair(int setNr, int a, int b, int points = -1)
    {
        C.Score.Set(setNr, 1, a);
        C.Score.Set(setNr, 2, b);
        C.Score.Set(setNr, 3, points);
    }

    // Shared by all steps of one test, which is why the table tests clear its score at the start
    // of each pass.
    Cells C;
};

// Each case types one number into an empty set and checks both rows: the typed cell must hold the
// number as it is, the other cell what the rule of sport and set type makes of it.
TEST_F(ScoreEditCellsTest, TypingCompletesTheOtherSideBySportAndSetType)
{
    // The sport, the format and the default score together choose the rule. The default score
    // matters where the sport has no fixed target: table tennis fills in 14 for 12 when played to
    // 11, and 21 for 15 when played to 21.
    struct Case {
        const char* what;
        int sport, numSets, setType, lastSetType, defaultScore;
        int setNr, row, typed;
        int other; // the other side's games afterwards (0: left alone)
    };
    // The usual pattern is the target while the typed side stays at least two below it, then two
    // more than typed: badminton gives 21 for 19 and 27 for 25. The cap of 30 bends this, so 29
    // gives 30, and 30 gives nothing because the loser may have 28 or 29. Tennis gives 6 for 3,
    // but 7 for 5 and 6, and 6 for 7. A set type without a rule and judo leave the other side
    // alone.
    const Case cases[] = {
        {"tennis 3", spTennis, 3, 0, 0, 6, 1, 1, 3, 6},
        {"tennis 5", spTennis, 3, 0, 0, 6, 1, 1, 5, 7},
        {"tennis 6", spTennis, 3, 0, 0, 6, 1, 1, 6, 7},
        {"tennis 7", spTennis, 3, 0, 0, 6, 1, 1, 7, 6},
        {"tennis row 2", spTennis, 3, 0, 0, 6, 2, 2, 4, 6},
        {"padel like tennis", spPadel, 3, 0, 0, 6, 1, 1, 5, 7},
        {"match tie-break 8", spTennis, 3, 0, 101, 6, 3, 1, 8, 10},
        {"match tie-break 11", spTennis, 3, 0, 101, 6, 3, 2, 11, 13},
        {"tennis 102", spTennis, 3, 0, 102, 6, 3, 1, 0, 1},
        {"tennis 299", spTennis, 3, 299, 299, 6, 1, 1, 4, 6},
        {"tennis without a rule", spTennis, 3, 12345, 12345, 6, 1, 1, 4, 0},
        {"badminton 19", spBadminton, 3, 300, 300, 21, 1, 1, 19, 21},
        {"badminton 25", spBadminton, 3, 300, 300, 21, 1, 1, 25, 27},
        {"badminton 29", spBadminton, 3, 300, 300, 21, 1, 1, 29, 30},
        {"badminton 30", spBadminton, 3, 300, 300, 21, 1, 1, 30, 0},
        {"badminton 302 set 1", spBadminton, 5, 302, 302, 21, 1, 1, 7, 9},
        {"badminton 302 set 1 at 9", spBadminton, 5, 302, 302, 21, 1, 1, 9, 0},
        {"badminton 302 set 5", spBadminton, 5, 302, 302, 21, 5, 1, 1, 4},
        {"badminton 302 set 5 at 3", spBadminton, 5, 302, 302, 21, 5, 1, 3, 5},
        {"badminton 311 10", spBadminton, 3, 311, 311, 21, 1, 1, 10, 12},
        {"squash 9", spSquash, 5, 0, 0, 11, 1, 1, 9, 11},
        {"squash 10", spSquash, 5, 0, 0, 11, 1, 1, 10, 12},
        {"table tennis to 11", spTableTennis, 5, 0, 0, 11, 1, 1, 12, 14},
        {"table tennis to 21", spTableTennis, 5, 0, 0, 21, 1, 1, 15, 21},
        {"volleyball 1102", spVolleyball, 5, 1102, 1102, 25, 1, 1, 24, 26},
        {"pickleball 1601", spPickleball, 3, 1601, 1601, 11, 1, 1, 5, 11},
        {"judo", spJudo, 1, 0, 0, 10, 1, 1, 3, 0},
        {"darts: the target", spDarts, 3, 0, 0, 3, 1, 1, 1, 3},
    };
    for (const Case& c : cases) {
        // Both resets are needed because most cases use set 1: games left by the case before would
        // look like a completion, and a set still locked would not be completed.
        C.Score = TScore::Cleared();
        C.ResetAutoScore();
        C.FAutoComplete = true;
        Format(c.sport, c.numSets, c.setType, c.lastSetType, c.defaultScore);
        // The whole number at once: what the rule gives for it, without the earlier keystrokes' completions.
        C.SetEditPosition({c.setNr, c.row});
        C.ShowEditBox();
        C.TextChanged(QString::number(c.typed));
        // Completion works between rows 1 and 2 only, so the other row is simply the opposite one.
        const int other = c.row == 1 ? 2 : 1;
        EXPECT_EQ(C.Score.Get(c.setNr, c.row), c.typed) << c.what;
        EXPECT_EQ(C.Score.Get(c.setNr, other), c.other) << c.what;
    }
}

// Follows one set from open to locked. While the editor stays in the set, each keystroke works out
// the other side again; once it moves on, both cells keep what is typed into them.
TEST_F(ScoreEditCellsTest, EveryKeystrokeRecomputesUntilTheEditorLeavesTheSet)
{
    Format(spTennis, 3, 0, 101);
    C.FAutoComplete = true;
    C.SetEditPosition({3, 1});
    C.ShowEditBox();
    C.TextChanged("1");
    // The first key of "10" already completes to 1-10. The second must replace that 10 by 12, so
    // games filled in by completion may not be taken for typed ones while the set is open.
    EXPECT_EQ(Pair(C.Score, 3), "1-10");
    C.TextChanged("10");
    EXPECT_EQ(Pair(C.Score, 3), "10-12");

    // Set 1: 4 gives 4-6; the move down locks the set, so 3 below gives 4-3.
    Type(1, 1, "4");
    EXPECT_EQ(Pair(C.Score, 1), "4-6");
    C.DoDown();
    EXPECT_EQ(C.EditPosition(), QPoint(1, 2));
    C.TextChanged("3");
    EXPECT_EQ(Pair(C.Score, 1), "4-3");
    // The lock lets a set stand that the format does not allow. Typing is not refused for it;
    // judging the score is a separate step.
    EXPECT_FALSE(IsValidSetScore(C.ScoringFormat(), 1, 4, 3));

    // Without automatic completion nothing but the typed cell changes; after a reset a set completes again.
    C.FAutoComplete = false;
    Type(2, 1, "3");
    EXPECT_EQ(Pair(C.Score, 2), "3-0");
    C.FAutoComplete = true;
    C.ResetAutoScore();
    // The reset also puts AutoCompleteIndex back to -1, not just the locks. Set 1 then completes
    // over its old 4-3: typing 2 gives 2-6 and the 3 is lost.
    EXPECT_EQ(C.AutoCompleteIndex, -1);
    Type(1, 1, "2");
    EXPECT_EQ(Pair(C.Score, 1), "2-6");
}

// Checks what TextChanged returns, what it stores and whether it reports a change; these three
// differ once a cell is emptied.
TEST_F(ScoreEditCellsTest, TypedTextIsCleanedAndAnEmptiedCellRaisesNothing)
{
    Format(spTennis, 3, 0, 0);
    int changes = 0;
    C.FOnChange = [&] { ++changes; };
    C.SetEditPosition({1, 1});
    // The return value is the cleaned text for the editor to show. Characters other than digits
    // are dropped first and the rest is cut to three digits, so "1a2" gives "12" and "12345" gives
    // "123".
    EXPECT_EQ(C.TextChanged("1a2"), "12");
    EXPECT_EQ(C.Score.Get(1, 1), 12);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(C.Repaints, 1);
    EXPECT_EQ(C.TextChanged("12345"), "123");
    EXPECT_EQ(C.Score.Get(1, 1), 123);

    EXPECT_EQ(C.TextChanged(""), "");
    // An emptied games cell is stored as 0, an emptied points cell as -1, because 0 points is a
    // score of its own.
    EXPECT_EQ(C.Score.Get(1, 1), 0);
    C.SetEditPosition({1, 3});
    C.TextChanged("7");
    EXPECT_EQ(C.Score.Get(1, 3), 7);
    EXPECT_EQ(C.TextChanged("-"), "");
    EXPECT_EQ(C.Score.Get(1, 3), -1);
    // The three changes come from "1a2", "12345" and "7". The empty text and the lone hyphen,
    // which cleans to an empty text, change the score but are not reported.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(C.Repaints, 3);

    // The editor shows games of 0 and points of -1 as nothing.
    SetPair(2, 0, 6, 0);
    EXPECT_EQ(C.CellText({2, 1}), "");
    EXPECT_EQ(C.CellText({2, 2}), "6");
    // Points of 0 must stay visible, as a tie-break can be lost to nil, while games of 0 are shown
    // as an empty cell.
    EXPECT_EQ(C.CellText({2, 3}), "0");
    EXPECT_EQ(C.CellText({1, 3}), "");
}

// Down goes from row 1 to 2, then to row 3 if the set has a tie-break, then to row 1 of the next
// set; up takes the same path back. The steps depend on the score present at that moment, so the
// scores are set before the moves.
TEST_F(ScoreEditCellsTest, MovesEnterTheTieBreakRowOnlyWhereTheSetHasOne)
{
    Format(spTennis, 3, 0, 0);
    C.FAutoComplete = true;
    C.FTieBreak = true;
    Type(2, 2, "6");
    // Typing 6 for side 2 completes side 1 to 7. This 7-6 is what opens row 3 to the next move
    // down; no points have been entered yet.
    EXPECT_EQ(Pair(C.Score, 2), "7-6");
    C.DoDown();
    EXPECT_EQ(C.EditPosition(), QPoint(2, 3));
    C.DoDown();
    EXPECT_EQ(C.EditPosition(), QPoint(3, 1));
    C.DoUp();
    EXPECT_EQ(C.EditPosition(), QPoint(2, 3));
    C.DoUp();
    EXPECT_EQ(C.EditPosition(), QPoint(2, 2));

    // A set without a tie-break is passed by; points already typed count as one.
    SetPair(1, 6, 4);
    C.SetEditPosition({1, 2});
    C.DoDown();
    EXPECT_EQ(C.EditPosition(), QPoint(2, 1));
    C.DoUp();
    EXPECT_EQ(C.EditPosition(), QPoint(1, 2));
    SetPair(1, 6, 4, 3);
    C.SetEditPosition({2, 1});
    // The games are still 6-4, which needs no tie-break. The 3 points alone open row 3 to the move
    // up from set 2, so points already entered stay within reach.
    C.DoUp();
    EXPECT_EQ(C.EditPosition(), QPoint(1, 3));

    // The last set: stays put at the bottom.
    SetPair(3, 7, 6);
    C.SetEditPosition({3, 2});
    C.DoDown();
    EXPECT_EQ(C.EditPosition(), QPoint(3, 3));
    C.DoDown();
    EXPECT_EQ(C.EditPosition(), QPoint(3, 3));

    // Without the row, or in squash, there is no step.
    C.FTieBreak = false;
    // Set 2 still stands at 7-6, so the switch alone makes the move skip row 3.
    C.SetEditPosition({2, 2});
    C.DoDown();
    EXPECT_EQ(C.EditPosition(), QPoint(3, 1));
    C.FTieBreak = true;
    // The sport is changed on T without setting a new format, so the move has to look it up when
    // it is made rather than rely on a value kept from SetScoringFormat.
    T->FSport = spSquash;
    C.SetEditPosition({2, 2});
    C.DoDown();
    EXPECT_EQ(C.EditPosition(), QPoint(3, 1));
    EXPECT_GT(C.Shown, 0);
}

TEST_F(ScoreEditCellsTest, AMatchTieBreakAsLastSetHasNoTieBreakRow)
{
    // The set is given 4 points, which would open row 3 in an ordinary set. With these last-set
    // types the format outweighs the points, and as no set follows, the move down stays on row 2.
    for (int last : {101, 103, 106, 107, 112}) {
        Format(spTennis, 3, 0, last);
        C.FTieBreak = true;
        SetPair(3, 10, 8, 4);
        C.SetEditPosition({3, 2});
        C.DoDown();
        EXPECT_EQ(C.EditPosition(), QPoint(3, 2)) << last;
    }
    // Other last-set types keep the step for points typed.
    Format(spTennis, 3, 0, 113);
    // The score is still 10-8 with 4 points from the loop above. The games call for no tie-break,
    // so it is the points that let the move into row 3.
    C.SetEditPosition({3, 2});
    C.DoDown();
    EXPECT_EQ(C.EditPosition(), QPoint(3, 3));
}

// Moves past either end keep the position instead of wrapping round or leaving the sets. End goes
// to row 2 of the last set, and left and right keep the row.
TEST_F(ScoreEditCellsTest, HomeEndLeftRightStayInsideTheSets)
{
    Format(spTennis, 5, 0, 0);
    C.DoEnd();
    EXPECT_EQ(C.EditPosition(), QPoint(5, 2));
    C.DoRight();
    EXPECT_EQ(C.EditPosition(), QPoint(5, 2));
    C.DoLeft();
    EXPECT_EQ(C.EditPosition(), QPoint(4, 2));
    C.DoHome();
    EXPECT_EQ(C.EditPosition(), QPoint(1, 1));
    C.DoLeft();
    EXPECT_EQ(C.EditPosition(), QPoint(1, 1));
    C.DoUp();
    EXPECT_EQ(C.EditPosition(), QPoint(1, 1));
    // Six moves were made and six calls are counted, including the three that changed nothing. A
    // move at the border therefore still opens the editor on its cell.
    EXPECT_EQ(C.Shown, 6);
}

// The set type sets the score at which a tie-break is due: 7-6 for types 0 and 100, 5-4 for 104,
// 4-3 for 114. Which side is ahead does not matter, and 7-6 under type 101 asks for none.
TEST_F(ScoreEditCellsTest, TieBreakNeededBySetType)
{
    struct Case {
        int setType, a, b;
        bool needed;
    };
    const Case cases[] = {{0, 7, 6, true},   {0, 6, 7, true},    {100, 7, 6, true}, {0, 7, 5, false},
                          {104, 5, 4, true}, {104, 7, 6, false}, {114, 3, 4, true}, {101, 7, 6, false}};
    for (const Case& c : cases) {
        Format(spTennis, 3, c.setType, c.setType);
        // The points stay at -1, so the answer must come from the games alone.
        SetPair(1, c.a, c.b);
        EXPECT_EQ(C.TieBreakNeeded(1), c.needed) << c.setType << " " << c.a << "-" << c.b;
    }
}

// Turns a point into a set and a row, and pulls points outside the set columns to the nearest set.
TEST_F(ScoreEditCellsTest, ClicksOpenTheCellUnderThePointer)
{
    // Inner area 200 x 60 with the tie-break row: side rows 40 high, columns of 18 from x = 146.
    Format(spTennis, 3, 0, 101);
    C.FTieBreak = true;
    struct Case {
        int x, y;
        QPoint cell;
    };
    // The columns start at 200 - 3 * 18 = 146, then 164 and 182. So x = 170 is set 2, x = 20 over
    // the names counts as set 1 and x = 300 beyond the edge as set 3. y = 50 lies below the side
    // rows and opens row 3 in set 2, but row 2 in set 3, whose type 101 has no tie-break row. y =
    // 22, just under the middle of the side rows, still opens row 1.
    const Case cases[] = {{20, 10, {1, 1}},  {150, 10, {1, 1}}, {150, 30, {1, 2}}, {170, 10, {2, 1}},
                          {170, 50, {2, 3}}, {190, 50, {3, 2}}, {300, 10, {3, 1}}, {147, 22, {1, 1}}};
    for (const Case& c : cases)
        EXPECT_EQ(C.CellAt(c.x, c.y, 200, 60), c.cell) << c.x << "," << c.y;
    // A last set with a tie-break of its own keeps its tie-break row.
    Format(spTennis, 3, 0, 0);
    EXPECT_EQ(C.CellAt(190, 50, 200, 60), QPoint(3, 3));
}

// The columns are counted from the right edge: 204 - 3 * 18 = 150 for set 1, then 18 more per set,
// 168 and 186. Row 2 lies half = 30 below row 1, at 40 instead of 10. Row 3 starts at 66, which
// leaves one pixel below an editor 17 high.
TEST_F(ScoreEditCellsTest, TheEditorSitsOverTheCurrentCell)
{
    Format(spTennis, 3, 0, 0);
    C.FTieBreak = true;
    // Control 204 x 84: h = 60, half = 30.
    C.SetEditPosition({1, 1});
    EXPECT_EQ(C.EditBoxRect(204, 84, 17), QRect(150, 10, 17, 17));
    C.SetEditPosition({2, 2});
    EXPECT_EQ(C.EditBoxRect(204, 84, 17), QRect(168, 40, 17, 17));
    C.SetEditPosition({3, 3});
    EXPECT_EQ(C.EditBoxRect(204, 84, 17), QRect(186, 66, 17, 17));
}

// Compares score, winner and status. ErrorString collects the text of each finding, closed by a
// carriage return, while the return value is the highest severity among them: 0 for no finding, 1
// for a doubt, 2 for a contradiction.
TEST_F(ScoreEditCellsTest, CheckWinnerFindsEveryFindingAndReportsTheWorst)
{
    struct Case {
        const char* what;
        int edition;
        int sport;
        // Each entry holds the games of side 1, the games of side 2 and the tie-break points, with
        // -1 for no points.
        std::vector<std::array<int, 3>> sets;
        int winner, status;
        int severity;
        QString text;
    };
    // The status decides how much a winner against the score weighs. For 6-4 6-4 with side 2
    // chosen, a normal end or extra time gives 2, a retirement gives 1 and a default gives 0,
    // since the side ahead can lose that way. A retirement also excuses the set in which play
    // stopped, but not an impossible earlier one such as 6-9. Missing tie-break points are
    // reported in edition 6 and not in edition 0.
    const Case cases[] = {
        {"a clean result", 0, spTennis, {{6, 4, -1}, {6, 4, -1}}, wnSide1, ssNormal, 0, ""},
        {"the other winner",
         0,
         spTennis,
         {{6, 4, -1}, {6, 4, -1}},
         wnSide2,
         ssNormal,
         2,
         "Please check the selected winner: the score gives the match to side 1.\r"},
        {"a tie against a won match",
         0,
         spSquash,
         {{4, 11, -1}, {4, 11, -1}},
         wnDrawn,
         ssNormal,
         2,
         "Please check the selected winner: the score gives the match to side 2.\r"},
        {"the other winner of a match played out to extra time",
         0,
         spTennis,
         {{6, 4, -1}, {6, 4, -1}},
         wnSide2,
         ssExtraTime,
         2,
         "Please check the selected winner: the score gives the match to side 1.\r"},
        {"the other winner of a retirement after the match was won",
         0,
         spTennis,
         {{6, 4, -1}, {6, 4, -1}},
         wnSide2,
         ssRetired,
         1,
         "Please check the selected winner.\r"},
        {"the side ahead defaulted", 0, spTennis, {{6, 4, -1}, {6, 4, -1}}, wnSide2, ssDefault, 0, ""},
        {"the judoka ahead disqualified", 0, spJudo, {{7, 0, -1}}, wnSide2, ssDisY, 0, ""},
        {"a retirement without a winner",
         0,
         spTennis,
         {{6, 4, -1}, {1, 2, -1}},
         wnNone,
         ssRetired,
         1,
         "Please check the selected winner.\r"},
        {"an abandoned match without a winner", 0, spTennis, {{6, 4, -1}, {1, 2, -1}}, wnNone, ssAbandoned, 0, ""},
        {"a retirement after a set that cannot be",
         0,
         spTennis,
         {{6, 9, -1}, {1, 2, -1}},
         wnSide1,
         ssRetired,
         1,
         "Please check the score in set 1.\r"},
        {"one set only", 0, spTennis, {{6, 4, -1}}, wnSide1, ssNormal, 1, "The score is incomplete.\r"},
        {"a set too many",
         0,
         spTennis,
         {{6, 4, -1}, {6, 4, -1}, {6, 4, -1}},
         wnSide1,
         ssNormal,
         1,
         "The match is finished after 2 sets.\r"},
        {"a set too many in squash",
         0,
         spSquash,
         {{11, 4, -1}, {11, 4, -1}, {11, 4, -1}},
         wnSide1,
         ssNormal,
         1,
         "The match is finished after 2 games.\r"},
        {"an invalid set",
         0,
         spTennis,
         {{6, 4, -1}, {4, 3, -1}},
         wnSide1,
         ssNormal,
         1,
         "Please check the score in set 2.\r"},
        {"an invalid game",
         0,
         spSquash,
         {{11, 4, -1}, {4, 3, -1}},
         wnSide1,
         ssNormal,
         1,
         "Please check the score in game 2.\r"},
        {"a walkover with a score and a wrong winner",
         0,
         spTennis,
         {{6, 4, -1}, {6, 4, -1}},
         wnSide2,
         ssWalkover,
         2,
         "You have entered a score, but also selected a walkover status.\rPlease check the selected winner.\r"},
        {"a walkover without a winner",
         0,
         spTennis,
         {},
         wnNone,
         ssWalkoverMedical,
         2,
         "You have selected a walkover status, but no winner.\r"},
        {"a walkover with a winner", 0, spTennis, {}, wnSide1, ssWalkover, 0, ""},
        {"not played with a winner",
         0,
         spTennis,
         {},
         wnSide2,
         ssNotPlayed,
         2,
         "You have selected a winner, but the score status does not allow this.\r"},
        {"a winner without a score",
         0,
         spTennis,
         {},
         wnSide1,
         ssNormal,
         1,
         "You selected a winner without entering a score.\rThe score is incomplete.\r"},
        {"a retirement in set 2, where the match stopped",
         0,
         spTennis,
         {{6, 4, -1}, {1, 2, -1}},
         wnSide1,
         ssRetired,
         0,
         ""},
        {"a retirement at one set all of the side ahead in set 3",
         0,
         spTennis,
         {{6, 4, -1}, {3, 6, -1}, {4, 1, -1}},
         wnSide2,
         ssRetired,
         0,
         ""},
        {"a penalty shoot-out after a level score is no early end",
         0,
         spTennis,
         {{6, 4, -1}, {1, 2, -1}},
         wnSide1,
         ssPenalties,
         1,
         "Please check the score in set 2.\rPlease check the selected winner.\rThe score is incomplete.\r"},
        {"no tie-break points in edition 6",
         6,
         spTennis,
         {{7, 6, -1}, {6, 4, -1}},
         wnSide1,
         ssNormal,
         1,
         "You did not enter the tiebreak score for set 1.\r"},
        {"tie-break points in edition 6", 6, spTennis, {{7, 6, 5}, {6, 4, -1}}, wnSide1, ssNormal, 0, ""},
        {"no tie-break points in edition 0", 0, spTennis, {{7, 6, -1}, {6, 4, -1}}, wnSide1, ssNormal, 0, ""},
        {"sets level without a tie",
         0,
         spTennis,
         {{6, 4, -1}, {4, 6, -1}},
         wnSide1,
         ssNormal,
         1,
         "Please check the selected winner.\rThe score is incomplete.\r"},
    };
    for (const Case& c : cases) {
        // Kept as a named variable so that it lives to the end of the pass; a temporary would be
        // gone before CheckWinner runs.
        const ScopedEdition edition(c.edition);
        // Squash needs 11 as its default score, or games such as 11-4 would be judged against the
        // wrong target.
        Format(c.sport, 3, 0, 0, c.sport == spSquash ? 11 : 6);
        // The cases have from none to three sets, so sets left from a longer case would be counted
        // into a shorter one.
        C.Score = TScore::Cleared();
        for (size_t i = 0; i < c.sets.size(); ++i)
            SetPair(int(i) + 1, c.sets[i][0], c.sets[i][1], c.sets[i][2]);
        C.FWinner = c.winner;
        C.FScoreStatus = c.status;
        EXPECT_EQ(C.CheckWinner(), c.severity) << c.what;
        // Cases that expect an empty text follow cases with findings, so CheckWinner has to start
        // its text afresh on each call instead of adding to the last one.
        EXPECT_EQ(C.ErrorString, c.text) << c.what;
    }
}

// A tie is a finished result only where the score can end level; with sets of the format still to play it is
// as incomplete as a side chosen before it has won, whatever the sport. A level score half-way without a
// winner is any unfinished score without one.
TEST_F(ScoreEditCellsTest, ATieWithSetsStillToPlayIsIncomplete)
{
    struct Case {
        const char* what;
        int sport;
        int numSets, setType;
        // Lets a case choose a points type under which a level score may stand before all sets are
        // played; 0 is used for the others.
        int pointsType;
        std::vector<std::array<int, 2>> sets;
        int winner;
        int severity;
        QString text;
    };
    const QString incomplete = "The score is incomplete.\r";
    const QString checkWinner = "Please check the selected winner.\r";
    // What counts is whether sets remain. Two sets all is incomplete in a best of five but a
    // finished tie in a best of four. Under type 299 the games are added up: 21+11+21+15 against
    // 11+21+15+21 is 68 each after four sets, a valid tie, while 32 each after two of four is
    // still incomplete. The timed points type accepts one set all out of three.
    const Case cases[] = {
        {"badminton at one game all, a tie", spBadminton, 3, 0, 0, {{21, 15}, {15, 21}}, wnDrawn, 1, incomplete},
        {"badminton at one game all, no winner", spBadminton, 3, 0, 0, {{21, 15}, {15, 21}}, wnNone, 1, checkWinner},
        {"badminton after one game, no winner", spBadminton, 3, 0, 0, {{21, 15}}, wnNone, 1, checkWinner},
        {"badminton after one game, a tie", spBadminton, 3, 0, 0, {{21, 15}}, wnDrawn, 1, incomplete},
        {"badminton, a tie without a score",
         spBadminton,
         3,
         0,
         0,
         {},
         wnDrawn,
         1,
         "You selected a winner without entering a score.\r" + incomplete},
        {"tennis best of five at two sets all",
         spTennis,
         5,
         0,
         0,
         {{6, 4}, {4, 6}, {6, 3}, {3, 6}},
         wnDrawn,
         1,
         incomplete},
        {"squash best of five at two games all",
         spSquash,
         5,
         0,
         0,
         {{11, 5}, {5, 11}, {11, 9}, {9, 11}},
         wnDrawn,
         1,
         incomplete},
        {"tennis best of four played out at two sets all",
         spTennis,
         4,
         0,
         0,
         {{6, 4}, {4, 6}, {6, 3}, {3, 6}},
         wnDrawn,
         0,
         ""},
        {"badminton best of two played out at one game all",
         spBadminton,
         2,
         0,
         0,
         {{21, 15}, {15, 21}},
         wnDrawn,
         0,
         ""},
        {"total games level after all four sets",
         spTennis,
         4,
         299,
         0,
         {{21, 11}, {11, 21}, {21, 15}, {15, 21}},
         wnDrawn,
         0,
         ""},
        {"total games level after two of four sets", spTennis, 4, 299, 0, {{21, 11}, {11, 21}}, wnDrawn, 1, incomplete},
        {"on time, level half-way", spTennis, 3, 0, ptKNLTBTimed, {{6, 4}, {4, 6}}, wnDrawn, 0, ""},
    };
    for (const Case& c : cases) {
        Format(c.sport, c.numSets, c.setType, c.setType, c.sport == spBadminton ? 21 : c.sport == spSquash ? 11 : 6);
        // Set on every pass, because the value stays on T and a timed type left over would excuse
        // a tie that should be incomplete.
        T->FPointsType = TPointsType(c.pointsType);
        C.Score = TScore::Cleared();
        for (size_t i = 0; i < c.sets.size(); ++i)
            SetPair(int(i) + 1, c.sets[i][0], c.sets[i][1]);
        C.FWinner = c.winner;
        C.FScoreStatus = ssNormal;
        EXPECT_EQ(C.CheckWinner(), c.severity) << c.what;
        EXPECT_EQ(C.ErrorString, c.text) << c.what;
    }
}

TEST_F(ScoreEditCellsTest, CheckWinnerByTotalGamesAndWithoutRealSides)
{
    // Set type 299 goes by all games together: 21-15 15-21 11-5 makes side 1 the winner.
    Format(spTennis, 3, 299, 299, 21);
    // Side 1 has 21+15+11 = 47 games against 15+21+5 = 41. After two sets both stand at 36, so set
    // 3 decides the match.
    SetPair(1, 21, 15);
    SetPair(2, 15, 21);
    SetPair(3, 11, 5);
    C.FWinner = wnSide2;
    EXPECT_EQ(C.CheckWinner(), 2);
    EXPECT_TRUE(C.ErrorString.contains("Please check the selected winner: the score gives the match to side 1.\r"));
    // A set too many is reported with the words "The match is finished after"; here all three sets
    // belong to the total, so that text must not appear.
    EXPECT_FALSE(C.ErrorString.contains("finished"));
    C.FWinner = wnSide1;
    C.CheckWinner();
    // The full stop matters in this search: it matches the milder message, while the one that
    // names the winning side goes on with a colon.
    EXPECT_FALSE(C.ErrorString.contains("Please check the selected winner."));

    // A side without a real entry: no complaint about a missing score.
    Format(spTennis, 3, 0, 0);
    C.Score = TScore::Cleared();
    // With both sides present, an empty score and side 1 as winner give severity 1 and two
    // messages, as in the table test above. This flag alone silences both.
    C.AllPlayersPresent = false;
    C.FWinner = wnSide1;
    EXPECT_EQ(C.CheckWinner(), 0);
    EXPECT_EQ(C.ErrorString, "");
    // The show-0-0 switch takes a winner without games as a 0-0 result.
    C.AllPlayersPresent = true;
    T->FShow0_0 = true;
    C.CheckWinner();
    EXPECT_FALSE(C.ErrorString.contains("without entering a score"));
}

TEST_F(ScoreEditCellsTest, EmptyCountsTheFormatsSetsOnly)
{
    Format(spTennis, 3, 0, 0);
    EXPECT_TRUE(C.IsEmpty());
    // The score has room for more sets than the format plays. Games left in set 4 of a three-set
    // format must not make the score count as entered.
    SetPair(4, 6, 4);
    EXPECT_TRUE(C.IsEmpty());
    // A single game in either row of a set within the format is enough.
    SetPair(3, 0, 1);
    EXPECT_FALSE(C.IsEmpty());
}

TEST_F(ScoreEditCellsTest, TheMatchBringsItsScoringFormat)
{
    TScoringFormat* f = Format(spTennis, 5, 0, 101);
    TMatch* m = T->Matches->Add();
    m->FScoringFormat = f;
    // Format has already given f to the cells. Taking it away first makes sure that the format
    // found afterwards came from the match.
    C.SetScoringFormat(nullptr);
    C.SetMatch(m);
    EXPECT_EQ(C.Match(), m);
    EXPECT_EQ(C.ScoringFormat(), f);
    EXPECT_EQ(C.NumSets(), 5);
}

// A stored set typed into again completes as an empty set does, whatever games the other side held; the games
// typed into a set erased again take the games completed from them along, while erasing a stored cell that
// nothing was completed from leaves the other side's games.
TEST_F(ScoreEditCellsTest, AStoredSetRetypedCompletesAsAnEmptyOne)
{
    C.FAutoComplete = true;
    // The stored games must not pass for typed ones. If they did, typing 1 over a stored 3-1 in
    // darts would leave 1-1 instead of 1-3, and 4 over 6-4 in tennis would leave 4-4 instead of
    // 4-6.
    const struct {
        const char* what;
        int sport, numSets, defaultScore;
        int stored1, stored2;
        int row;
        const char* typed;
        const char* pair;
    } cases[] = {
        {"darts, first to 3", spDarts, 5, 3, 3, 1, 1, "1", "1-3"},
        {"table tennis to 21", spTableTennis, 5, 21, 21, 15, 1, "15", "15-21"},
        {"tennis", spTennis, 3, 6, 6, 4, 1, "4", "4-6"},
        {"squash, the loser's row", spSquash, 5, 11, 6, 11, 2, "6", "11-6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Format(c.sport, c.numSets, 0, 0, c.defaultScore);
        // Every case uses set 1, and a lock left from the case before would stop the completion
        // being tested.
        C.ResetAutoScore();
        C.Score = TScore::Cleared();
        SetPair(1, c.stored1, c.stored2);
        Type(1, c.row, c.typed);
        EXPECT_EQ(Pair(C.Score, 1), c.pair);
    }

    Format(spTennis, 3, 0, 0);
    C.ResetAutoScore();
    C.Score = TScore::Cleared();
    int changes = 0;
    C.FOnChange = [&] { ++changes; };
    Type(1, 1, "3");
    EXPECT_EQ(Pair(C.Score, 1), "3-6");
    EXPECT_EQ(C.TextChanged(""), "");
    EXPECT_EQ(Pair(C.Score, 1), "0-0") << "the completed games go with the typed ones";
    // The first change is the typed 3, the second the erasing. It is reported here because the
    // completed 6 on the other side goes with it.
    EXPECT_EQ(changes, 2);
    // Nothing is left to lock: the other row still completes.
    Type(1, 2, "4");
    EXPECT_EQ(Pair(C.Score, 1), "6-4");

    // The 4 was written directly, not completed from the 6, yet erasing the 6 clears both rows.
    // The set is then open again, so the next 3 completes to 3-6.
    SetPair(2, 6, 4);
    C.SetEditPosition({2, 1});
    C.ShowEditBox();
    EXPECT_EQ(C.TextChanged(""), "");
    EXPECT_EQ(Pair(C.Score, 2), "0-0") << "a stored cell erased empties its set, as on a first entry";
    EXPECT_EQ(C.TextChanged("3"), "3");
    EXPECT_EQ(Pair(C.Score, 2), "3-6") << "and the keys after it complete the set as on a first entry";
}
