// The window's side of result entry: the tournament's match events reach result entry, the real match
// dialog shows a reversed match's live-score result mirrored (games and winner alike), the finished-match
// notice and the dump of the finished matches.
#include "app/window/Main.h"
#include "app/matches/MainResultEntry.h"
#include "database/Datamod.h"
#include "dialogs/ScoreEditBox.h"
#include "dialogs/match/MatchProperties.h"
#include "model/OrvaneTournament.h"
#include "network/LivescoreCourts.h"
#include "network/ZJCommon.h"
#include "network/ZJLivescore.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/DrawRows.h"
#include "views/MainViews.h"
#include "views/matches/MatchesView.h"
#include "views/results/ResultEntry.h"

#include <QFile>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Opens a tournament file in the main window and checks the connections result entry relies on
// afterwards: the tournament's match events, the match dialog's hooks and the live-score client.
// Much of this is global state. Opening the file fills FTournament and MatchDialogHooks(), so a
// test calls Open() before it looks at either. The tests then hand in live-score data, either
// through a fake court client or a real client's finished-match list, and look at what the dialog,
// the menu action or the dump file makes of it.
class ResultEntryWiringTest : public TFileWindowTest<TfrmMain> {
  protected:
    // The ASSERT ends only this helper when the file does not become active; the calling test runs
    // on with its next line.
    void Open()
    {
        Window->OpenFile(MakeFile(QStringLiteral("results.zj"), 202501), false);
        ASSERT_TRUE(FTournament.Active());
    }
};

// Adds to the client's own list and returns the new item, so that a caller can still change a
// field. Court and names are fixed, which makes the dumped line predictable: ID 12 with winner 1
// gives "ID:12 CourtID:7 Winner:1 T1P1:Adams T2P1:Brown".
ZJLivescore::TMatch* AddFinished(TZJLivescore& client, int id, int winner)
{
    ZJLivescore::TMatch* item = client.FinishedMatches().Add();
    item->FID = id;
    item->FCourtID = 7;
    item->FWinner = winner;
    item->FTeam1Player1 = QStringLiteral("Adams");
    item->FTeam2Player1 = QStringLiteral("Brown");
    return item;
}

TEST_F(ResultEntryWiringTest, OpeningAFileGivesTheMatchEventsToResultEntryAndLendsTheDialogItsHooks)
{
    Open();
    // The bool casts only ask whether a handler is set; none of these four is called here.
    EXPECT_TRUE(bool(FTournament.FOnMatchProperties));
    EXPECT_TRUE(bool(FTournament.FOnOOPMatchProperties));
    EXPECT_TRUE(bool(MatchDialogHooks().RepaintCourtOverview));
    EXPECT_TRUE(bool(MatchDialogHooks().PrintScoreSheet));
    // Without a live-score court client nothing carries a match.
    EXPECT_FALSE(MatchDialogHooks().LiveScoreCourtCarries(1, 1));
    // The commands of the draw views have their handlers in the window.
    for (const char* name : {"DrawClearRoundSchedule", "DrawDelete", "DrawSelectEntry", "DrawHighLightMatch"})
        EXPECT_TRUE(Window->Action(QLatin1String(name))->HasHandler()) << name;
}

// A live-score client that knows one court and takes every request.
class OneCourtLivescore : public ILivescoreCourts {
  public:
    // Hands out the address of the member itself, so a change made through the pointer can be read
    // back from Court by the test.
    ZJCommon::TCourt* FindCourt(int courtID) override { return courtID == Court.FID ? &Court : nullptr; }
    ZJCommon::TCourt* FindMatch(int matchID) override
    {
        // Without the check for a positive ID, a search for -1 would find the cleared court, whose
        // FMatchID is also -1.
        return matchID > 0 && matchID == Court.FMatchID ? &Court : nullptr;
    }
    // Each request that takes a callback reports success before it returns, so a test needs no
    // event loop and can check the outcome on its next line.
    void ClearCourt(ZJCommon::TCourt&, TSent done) override { done(true); }
    void SetMatchOnCourt(ZJCommon::TCourt&, bool, TSent done) override { done(true); }
    void SetMatchesOnCourt_Init(bool) override {}
    void SetMatchesOnCourt_AddCourt(ZJCommon::TCourt&) override {}
    void SetMatchesOnCourt_Finalize(TSent done) override { done(true); }
    int TimeOut() const override { return 3000; }
    void SetTimeOut(int) override {}

    ZJCommon::TCourt Court;
};

TEST_F(ResultEntryWiringTest, TheDialogClearsOnlyALiveScoreCourtThatCarriesTheStoredMatch)
{
    Open();
    OneCourtLivescore live;
    live.Court.FID = 7;
    live.Court.FMatchID = 15;
    TCourtAssignment& courts = Window->Views().MatchesView().Courts();
    courts.SetLivescore(&live);
    // Court and match must both agree: 7 with 15 does, 7 with 16 names another match, and 8 is a
    // court the client does not know.
    EXPECT_TRUE(MatchDialogHooks().LiveScoreCourtCarries(7, 15));
    EXPECT_FALSE(MatchDialogHooks().LiveScoreCourtCarries(7, 16));
    EXPECT_FALSE(MatchDialogHooks().LiveScoreCourtCarries(8, 15));
    // A cleared court carries match -1, the ID of a match never stored: it carries neither.
    MatchDialogHooks().LiveScoreClearLocalCourt(7);
    EXPECT_EQ(live.Court.FMatchID, -1);
    EXPECT_FALSE(MatchDialogHooks().LiveScoreCourtCarries(7, -1));
    // The fake is a local of this test and dies before the fixture's window, so the courts must
    // let go of its address first.
    courts.SetLivescore(nullptr);
}

TEST_F(ResultEntryWiringTest, TheDialogMirrorsGamesAndWinnerOfAReversedMatch)
{
    Open();
    // Sets and Team1Checked are what the dialog should show. The live result fed in is a win for
    // side 1 in every case, so a reversed row expects the same numbers swapped and the other radio
    // button checked.
    struct Case {
        int Sport;
        bool Reversed;
        const char* Sets;
        bool Team1Checked;
    };
    const Case cases[] = {
        {spTennis, false, "6-4 7-6(5)", true},
        {spTennis, true, "4-6 6-7(5)", false},
        {spBadminton, false, "21-15 21-19", true},
        {spBadminton, true, "15-21 19-21", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Sport << (c.Reversed ? " reversed" : ""));
        FTournament.FSport = c.Sport;
        TDraw* draw = MakeEliminationDraw8(&FTournament);
        TMatch* match = RowOfDraw(draw, 3001);
        match->FReverseHomeAway = c.Reversed;
        ZJLivescore::TMatch item;
        ZJCommon::TSet* set = item.FSets.Add();
        // Adds one game with a single score below it. The first pair goes to the game's own
        // points, the second to the score, and the sport decides which pair the dialog ends up
        // showing.
        const auto game = [](ZJCommon::TSet* s, int g1, int g2, int r1, int r2) {
            ZJCommon::TGame* g = s->FGames.Add();
            g->FTeam1Points = g1;
            g->FTeam2Points = g2;
            ZJCommon::TScore* rally = g->FScores.Add();
            rally->FTeam1Score = r1;
            rally->FTeam2Score = r2;
        };
        // Tennis uses one live set per set of the match: 7 and 6 are its games and the score 7-5
        // gives the tie-break, hence "7-6(5)". Badminton keeps both games in one live set: the
        // shown 21-15 comes from the score, while 1-0 and 2-0 are the running tally of games won.
        if (c.Sport == spTennis) {
            game(set, 6, 4, 40, 30);
            game(item.FSets.Add(), 7, 6, 7, 5);
        } else {
            game(set, 1, 0, 21, 15);
            game(set, 2, 0, 21, 19);
        }
        item.FWinner = 1;
        TfrmMatchProperties dialog;
        dialog.SetMatch(match);
        // The pre-fill receives only the live item and the sport, so it cannot know of the
        // reversal; that comes from the match the dialog was given on the line before.
        dialog.SetLiveScoreResult(TResultEntry::LiveScorePreFill(item, c.Sport));
        const TScore& score = dialog.ScoreEditBox1->Score;
        QStringList sets;
        // The third value of a set is its tie-break and is negative when there was none. It stays
        // 5 when the match is reversed: 7-6(5) turns into 6-7(5).
        for (int s = 1; s <= 2; ++s)
            sets << QStringLiteral("%1-%2").arg(score.Get(s, 1)).arg(score.Get(s, 2)) +
                        (score.Get(s, 3) >= 0 ? QStringLiteral("(%1)").arg(score.Get(s, 3)) : QString());
        EXPECT_EQ(sets.join(' '), QLatin1String(c.Sets));
        EXPECT_EQ(dialog.rbTeam1->isChecked(), c.Team1Checked);
        EXPECT_EQ(dialog.rbTeam2->isChecked(), !c.Team1Checked);
    }
}

TEST_F(ResultEntryWiringTest, FinishedMatchesShowOnlyInTableTennisWhileTheClientHoldsSome)
{
    Open();
    auto client = std::make_unique<TZJLivescore>(spTableTennis);
    // The window takes ownership of the client below; this plain pointer lets the test go on
    // adding matches to it.
    TZJLivescore* held = client.get();
    Window->SetLiveScoreClient(std::move(client));
    TCommandAction* action = Window->Action(QStringLiteral("ExtraFinishedMatches"));
    FTournament.FSport = spTableTennis;
    LivescoreMatchFinished(*Window);
    EXPECT_FALSE(action->isVisible());
    AddFinished(*held, 12, 1);
    LivescoreMatchFinished(*Window);
    EXPECT_TRUE(action->isVisible());
    // The client still holds match 12, so only the change of sport can hide the action now.
    FTournament.FSport = spBadminton;
    LivescoreMatchFinished(*Window);
    EXPECT_FALSE(action->isVisible());
}

TEST(DumpFinishedMatches, WritesOneLinePerMatchIntoTheGivenFolderReplacingTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Neither level exists in the new temporary folder, so the dump has to create both.
    const QString folder = dir.filePath(QStringLiteral("data/sub"));
    TZJLivescore client(spBadminton);
    AddFinished(client, 12, 1);
    AddFinished(client, 15, 2)->FTeam2Player1 = QStringLiteral("Clark");
    const QString path = DumpFinishedMatches(client, folder);
    ASSERT_EQ(path, folder + QStringLiteral("/finished.txt"));
    // Removes match 12. Had the second dump appended to the file instead of replacing it, the
    // exact comparison below would find three lines instead of one.
    client.FinishedMatches().Delete(0);
    ASSERT_EQ(DumpFinishedMatches(client, folder), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "ID:15 CourtID:7 Winner:2 T1P1:Adams T2P1:Clark\n");
    // A folder that cannot be made writes nothing and says so.
    QFile blocker(dir.filePath(QStringLiteral("blocked")));
    // A plain file now stands where a parent folder would be needed, so "blocked/data" cannot be
    // created.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    EXPECT_EQ(DumpFinishedMatches(client, dir.filePath(QStringLiteral("blocked/data"))), QString());
}

} // namespace
