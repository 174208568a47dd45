// The federation's status of a match and of a draw.
#include "tests/model/ModelFixture.h"

namespace {

class QVFStatusTest : public ModelTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first; BuildGraph then supplies the draw, its lines
        // and the rows Semi1, Semi2 and Final that the tests change.
        ModelTest::SetUp();
        BuildGraph();
    }

    // The row decided for a side: the winning line's entry moves on.
    void Decide(TMatch* m, int winner)
    {
        m->FWinner = winner;
        // The entry is copied from the source row as it stands now, so the semi-finals must be
        // decided before the final. Any winner other than wnSide1 takes the second source, so
        // wnNone must not be passed.
        m->SetEntry((winner == wnSide1 ? m->FSource1 : m->FSource2)->FEntry);
    }
};

} // namespace

TEST_F(QVFStatusTest, MatchStatusByScoreStatusWinnerAndSchedule)
{
    struct Case {
        const char* name;
        int scoreStatus;
        int winner;
        bool byeOnSide2;
        bool firstSetScore;
        bool playTime;
        const char* code;
        int junior;
    };
    // The two codes of a case do not map one to one: "NP" goes with qjmNotPlayed for ssNotPlayed,
    // but with qjmNotStarted for a match that merely has no play time.
    const Case cases[] = {
        {"walkover", ssWalkover, wnSide1, false, false, false, "WO", qjmWalkover},
        {"retired", ssRetired, wnSide2, false, true, true, "RET", qjmRetired},
        {"default", ssDefault, wnSide1, false, false, false, "DEF", qjmDefaulted},
        {"default for misconduct", ssDefaultMisconduct, wnSide1, false, false, false, "DEF", qjmDefaulted},
        {"default, other", ssDefaultOther, wnSide1, false, false, false, "DEF", qjmDefaulted},
        {"abandoned", ssAbandoned, wnNone, false, true, true, "ABN", qjmAbandoned},
        {"not played", ssNotPlayed, wnNone, false, false, true, "NP", qjmNotPlayed},
        {"another status", ssNoMatch, wnNone, false, false, false, "", qjmNone},
        {"disqualified", ssDisqualified, wnSide1, false, false, false, "", qjmNone},
        {"won against a bye", ssNormal, wnSide1, true, false, false, "BYE", qjmBye},
        {"played and completed", ssNormal, wnSide1, false, true, true, "PC", qjmPlayed},
        {"first set under way", ssNormal, wnNone, false, true, true, "IP", qjmInProgress},
        {"scheduled, no result", ssNormal, wnNone, false, false, true, "TP", qjmNotStarted},
        {"not scheduled", ssNormal, wnNone, false, false, false, "NP", qjmNotStarted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share Semi1, so each pass writes every field the table varies; otherwise the
        // bye of one case would still be there in the next.
        Lines[1]->SetEntry(c.byeOnSide2 ? nullptr : EntryList[1]);
        Semi1->FScoreStatus = c.scoreStatus;
        Semi1->FWinner = c.winner;
        // With no winner and a play time set, this score alone decides between "IP" (3 games) and
        // "TP" (0).
        Semi1->FScores.Set(1, 1, c.firstSetScore ? 3 : 0);
        // Zero means no play time. For an undecided match without a score that is the whole
        // difference between "TP" and "NP".
        Semi1->FPlayTime = c.playTime ? Day1->FDate + EncodeTime(10, 0, 0, 0) : 0;
        EXPECT_EQ(Semi1->QVFMatchStatus().toStdString(), c.code);
        EXPECT_EQ(Semi1->QVFJuniorMatchStatus(), c.junior);
    }
}

TEST_F(QVFStatusTest, DrawWithoutRealMatchesOrWithOnlyEmptySidesIsToBePlayed)
{
    // The only row of this draw is a line with an entry, so there is no match to count and the
    // draw stays at "TP" although a participant is known.
    TDraw* linesOnly = T->Draws->Add();
    linesOnly->FDrawType = dtElimination;
    NewRow(1001, linesOnly)->SetEntry(EntryList[0]);
    EXPECT_EQ(linesOnly->QVFStatusCode().toStdString(), "TP");
    EXPECT_EQ(linesOnly->QVFJuniorStatusCode(), qjdNotStarted);

    for (TMatch* line : Lines)
        line->SetEntry(nullptr);
    // The matches are still there, but no line names an entry, which counts like a draw without
    // matches.
    EXPECT_EQ(Draw->QVFStatusCode().toStdString(), "TP");
    EXPECT_EQ(Draw->QVFJuniorStatusCode(), qjdNotStarted);
    // A link on a line makes its side known.
    TLink* link = T->Links->Add();
    link->FName = "Winner Group A";
    Lines[0]->SetLink(link);
    // One known side is enough to leave "TP"; no match has been decided yet.
    EXPECT_EQ(Draw->QVFStatusCode().toStdString(), "IP");
    EXPECT_EQ(Draw->QVFJuniorStatusCode(), qjdInProgress);
}

TEST_F(QVFStatusTest, DrawIsCompleteWhenEveryMatchIsDecidedOrByed)
{
    Lines[1]->SetEntry(nullptr); // the first semi-final is won against a bye
    EXPECT_EQ(Draw->QVFStatusCode().toStdString(), "IP");
    Decide(Semi1, wnSide1);
    Decide(Semi2, wnSide2);
    EXPECT_EQ(Draw->QVFStatusCode().toStdString(), "IP"); // one match to play
    EXPECT_EQ(Draw->QVFJuniorStatusCode(), qjdInProgress);
    // Makes sure that Semi1 counts as finished through its bye and not as a played match.
    ASSERT_EQ(Semi1->QVFMatchStatus().toStdString(), "BYE");
    Decide(Final, wnSide1);
    EXPECT_EQ(Draw->QVFStatusCode().toStdString(), "C");
    EXPECT_EQ(Draw->QVFJuniorStatusCode(), qjdComplete);
    // Taking the winner away again shows that a score status can finish a match by itself:
    // ssRetired without a winner still gives "C".
    Final->FWinner = wnNone;
    Final->FScoreStatus = ssRetired;
    EXPECT_EQ(Draw->QVFStatusCode().toStdString(), "C");
    Final->FScoreStatus = ssNoMatch; // no federation code: not counted as finished
    EXPECT_EQ(Draw->QVFStatusCode().toStdString(), "IP");
    EXPECT_EQ(Draw->QVFJuniorStatusCode(), qjdInProgress);
}

TEST_F(QVFStatusTest, ANotPlayedLastMatchCompletesTheDraw)
{
    Decide(Semi1, wnSide1);
    Decide(Semi2, wnSide1);
    // The final gets no winner here, so the draw's completion rests on ssNotPlayed alone.
    Final->FScoreStatus = ssNotPlayed;
    ASSERT_EQ(Final->QVFMatchStatus().toStdString(), "NP");
    EXPECT_EQ(Draw->QVFStatusCode().toStdString(), "C");
    EXPECT_EQ(Draw->QVFJuniorStatusCode(), qjdComplete);
    // The same code for a final that is merely not scheduled leaves the draw in progress.
    Final->FScoreStatus = ssNormal;
    // Since both finals read "NP", the draw's status cannot be derived from the match code; the
    // score status has to tell them apart.
    ASSERT_EQ(Final->QVFMatchStatus().toStdString(), "NP");
    EXPECT_EQ(Draw->QVFStatusCode().toStdString(), "IP");
    EXPECT_EQ(Draw->QVFJuniorStatusCode(), qjdInProgress);
}
