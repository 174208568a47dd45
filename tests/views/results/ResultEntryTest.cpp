// Result entry: the live-score pre-fill, what the dialog's OK and Cancel leave behind, the withdrawal
// questions, the questions of a finished draw and of a completed Swiss round, and the daily log.
#include "dialogs/DialogLaunchers.h"
#include "dialogs/match/MatchProperties.h"
#include "network/ZJLivescore.h"
#include "platform/ui/Launchers.h"
#include "tests/views/DrawsViewFixture.h"
#include "views/draws/DrawCommandLaunchers.h"
#include "views/results/ResultEntry.h"

#include <map>
#include <optional>

namespace {

using ZJLivescore::TMatches;

// Adds a game to the set whose running games are g1-g2 and whose last rally (when given) is r1-r2.
void AddGame(ZJCommon::TSet* set, int g1, int g2, std::optional<std::pair<int, int>> rally = std::nullopt)
{
    ZJCommon::TGame* game = set->FGames.Add();
    game->FTeam1Points = g1;
    game->FTeam2Points = g2;
    if (rally) {
        // The early rally of 1-0 makes a reader that takes the first rally instead of the last one
        // fail the tests.
        ZJCommon::TScore* early = game->FScores.Add();
        early->FTeam1Score = 1;
        early->FTeam2Score = 0;
        ZJCommon::TScore* last = game->FScores.Add();
        last->FTeam1Score = rally->first;
        last->FTeam2Score = rally->second;
    }
}

// Writes a score as text, one part for each set counted from 1: games of side 1, games of side 2,
// then the tie-break value. "7-6/5" is a set with 5 tie-break points for the loser; -1 means that
// none are stored, and an untouched set reads "0-0/-1".
QString Cells(const TScore& score, int sets)
{
    QStringList parts;
    for (int s = 1; s <= sets; ++s)
        parts << QStringLiteral("%1-%2/%3").arg(score.Get(s, 1)).arg(score.Get(s, 2)).arg(score.Get(s, 3));
    return parts.join(' ');
}

// Drives result entry through TMatch::Properties() and the handlers on the tournament, with the
// surroundings replaced: FakeDialog() stands in for the match dialog, Client holds the live scores
// and Logged gathers the log. A test builds a group first, because Play() looks its lines up by
// letter.
class ResultEntryTest : public DrawsViewTest {
  protected:
    void SetUp() override
    {
        DrawsViewTest::SetUp();
        Results().Hooks().Log = [this](const QString& line) { Logged << line; };
        Results().Hooks().LiveScoreClient = [this] { return &Client; };
    }

    TResultEntry& Results() const { return Views->ResultEntry(); }

    // A group of lines A, B, C ... (line n at planning n*1000), each with an entry.
    TDraw* BuildGroup(int size, int drawType = dtRoundRobin)
    {
        Event = AddEvent(QStringLiteral("Singles"));
        TDraw* draw = T->Draws->Add();
        draw->FDrawType = TDrawType(drawType);
        draw->FDrawSize = size;
        draw->FName = QStringLiteral("Group A");
        draw->SetEvent(Event);
        draw->SetStage(MainStage(Event));
        draw->SetPosition(1);
        for (int i = 0; i < size; ++i) {
            const QChar letter('A' + i);
            TMatch* line = T->Matches->Add();
            line->FPlanning = (i + 1) * 1000;
            line->SetDraw(draw);
            line->AddRankingStats();
            TEntry* entry = AddEntry(Event, AddPlayer(QString(letter), QStringLiteral("First")),
                                     Event->IsDoubles() ? AddPlayer(QString(letter) + "2", "Partner") : nullptr);
            TStageEntry* stageEntry = T->StageEntries->Add();
            stageEntry->SetEntry(entry);
            stageEntry->SetStage(MainStage(Event));
            line->SetEntry(entry);
            // Play() finds the line here by its letter, so a second group in the same test would
            // replace the first one's lines.
            Line[letter] = line;
        }
        return draw;
    }

    // A group match of two lines, with a result when a winner is given (won 6-2 6-2 by that side).
    TMatch* Play(TDraw* draw, QChar side1, QChar side2, int winner = wnNone, int round = 1)
    {
        TMatch* m = T->Matches->Add();
        m->FSource1 = Line[side1];
        m->FSource2 = Line[side2];
        // The planning number joins both lines, and the count of matches keeps it different for a
        // repeated pair: A against B as the first match gives 1000 + 2 + 0 = 1002, and as the
        // second one 1000 + 2 + 100 = 1102. Played is raised here, so the first FID on the next
        // line is 501.
        m->FPlanning = m->FSource1->FPlanning + m->FSource2->FPlanning / 1000 + 100 * Played++;
        m->FID = 500 + Played;
        m->FRoundNr = round;
        m->SetDraw(draw);
        if (winner != wnNone)
            SetResult(m, winner);
        return m;
    }
    static void SetResult(TMatch* m, int winner, int scoreStatus = ssNormal)
    {
        // Only the fields of the match are written; FakeDialog() calls ProcessWinner() afterwards,
        // while Play() does not.
        for (int s = 1; s <= 2; ++s) {
            m->FScores.Set(s, 1, winner == wnSide1 ? 6 : 2);
            m->FScores.Set(s, 2, winner == wnSide1 ? 2 : 6);
        }
        m->FWinner = winner;
        m->FScoreStatus = scoreStatus;
    }

    // The match dialog's stand-in: records the pre-fill and stores the scripted result on OK.
    TScopedLauncher<TMatchDialogLauncher> FakeDialog(bool ok, int winner, int scoreStatus = ssNormal)
    {
        return TScopedLauncher<TMatchDialogLauncher>(
            MatchPropertiesLauncher, [this, ok, winner, scoreStatus](QWidget*, TMatch* match, const TLiveScoreResult* pre) {
                ++DialogsShown;
                // Copied, because the test reads it after the call. A null pointer means that no
                // live score was found, and it also wipes the pre-fill of an earlier dialog.
                PreFill = pre ? std::optional<TLiveScoreResult>(*pre) : std::nullopt;
                if (!ok)
                    return false;
                SetResult(match, winner, scoreStatus);
                // The winner has to be stored before it is processed.
                match->ProcessWinner();
                return true;
            });
    }

    ZJLivescore::TMatch* FinishedItem(int matchID, int winner)
    {
        // What ties the item to a match is the ID, so a test can add one for another match by
        // giving a different number.
        ZJLivescore::TMatch* item = Client.FinishedMatches().Add();
        item->FID = matchID;
        item->FWinner = winner;
        item->FDuration = 47;
        item->FShuttlesUsed = 5;
        item->FWinnerScoreStatus = ssRetired;
        return item;
    }

    TEvent* Event = nullptr;
    std::map<QChar, TMatch*> Line;
    int Played = 0;
    TZJLivescore Client{0};
    QStringList Logged;
    int DialogsShown = 0;
    std::optional<TLiveScoreResult> PreFill;
};

TEST(ResultEntryPreFill, TennisTakesEachSetsLastGameAndTheLosersTieBreakPoints)
{
    ZJLivescore::TMatch item;
    ZJCommon::TSet* set1 = item.FSets.Add();
    AddGame(set1, 5, 4, std::pair(40, 15));
    // The later game wins: 6-4 replaces 5-4, and a 40-30 rally in an ordinary game gives no
    // tie-break points.
    AddGame(set1, 6, 4, std::pair(40, 30));
    ZJCommon::TSet* set2 = item.FSets.Add();
    // A 7-6 game ended by a 7-5 rally is a tie-break, so the loser's 5 is stored.
    AddGame(set2, 7, 6, std::pair(7, 5));
    ZJCommon::TSet* set3 = item.FSets.Add();
    // A last game at 6-6 is no tie-break yet; equal tie-break rallies name no loser.
    AddGame(set3, 6, 6, std::pair(4, 2));
    ZJCommon::TSet* set4 = item.FSets.Add();
    AddGame(set4, 6, 7, std::pair(6, 6));
    item.FSets.Add(); // a set without games writes nothing
    item.FWinner = 1;
    item.FDuration = 95;
    item.FShuttlesUsed = 3;
    item.FWinnerScoreStatus = ssRetired;

    const TLiveScoreResult result = TResultEntry::LiveScorePreFill(item, spTennis);
    // Set 5 is the one without games and set 6 was never added; both read the same.
    EXPECT_EQ(Cells(result.Score, 6), "6-4/-1 7-6/5 6-6/-1 6-7/-1 0-0/-1 0-0/-1");
    EXPECT_EQ(result.Winner, 1);
    EXPECT_EQ(result.Duration, 95);
    EXPECT_EQ(result.Shuttles, 3);
    EXPECT_EQ(result.ScoreStatus, ssRetired);
}

TEST(ResultEntryPreFill, RallySportsTakeTheGamesOfTheFirstSet)
{
    ZJLivescore::TMatch item;
    ZJCommon::TSet* first = item.FSets.Add();
    // Each game becomes a set of the result, scored by its last rally; the running 1-0 doesn't
    // appear in it.
    AddGame(first, 1, 0, std::pair(21, 15));
    AddGame(first, 1, 1, std::pair(18, 21));
    AddGame(first, 2, 1); // a game without rallies leaves its set empty
    // The gap before it is kept: this fourth game lands in set 4 and doesn't move up to 3.
    AddGame(first, 2, 1, std::pair(21, 19));
    ZJCommon::TSet* second = item.FSets.Add();
    // Only the first set counts, so 11-3 must not turn up in the result.
    AddGame(second, 1, 0, std::pair(11, 3));
    item.FWinner = 2;

    for (int sport : {int(spBadminton), int(spTableTennis)}) {
        SCOPED_TRACE(sport);
        const TLiveScoreResult result = TResultEntry::LiveScorePreFill(item, sport);
        EXPECT_EQ(Cells(result.Score, 5), "21-15/-1 18-21/-1 0-0/-1 21-19/-1 0-0/-1");
        EXPECT_EQ(result.Winner, 2);
    }
}

TEST_F(ResultEntryTest, CancelKeepsTheFinishedItemAndOkWithAWinnerConsumesIt)
{
    TDraw* draw = BuildGroup(2);
    TMatch* match = Play(draw, 'A', 'B');
    // This item has the match's ID, 501, and the other one 601.
    ZJLivescore::TMatch* item = FinishedItem(match->FID, 1);
    ZJCommon::TSet* set = item->FSets.Add();
    AddGame(set, 1, 0, std::pair(21, 10));
    FinishedItem(match->FID + 100, 2); // another court's match stays in any case
    T->FSport = spBadminton;
    {
        auto dialog = FakeDialog(false, wnSide1);
        match->Properties();
    }
    ASSERT_TRUE(PreFill.has_value());
    EXPECT_EQ(Cells(PreFill->Score, 1), "21-10/-1");
    EXPECT_EQ(PreFill->Duration, 47);
    EXPECT_EQ(Client.FinishedMatches().Count(), 2);
    EXPECT_EQ(match->FWinner, wnNone);
    {
        // The fake result has a winner, which is what lets the finished item be removed.
        auto dialog = FakeDialog(true, wnSide1);
        match->Properties();
    }
    ASSERT_EQ(Client.FinishedMatches().Count(), 1);
    EXPECT_EQ(Client.FinishedMatches()[0]->FID, match->FID + 100);
    // Without a finished item the dialog opens with the match as it is.
    {
        auto dialog = FakeDialog(false, wnSide1);
        match->Properties();
    }
    EXPECT_FALSE(PreFill.has_value());
    EXPECT_EQ(DialogsShown, 3);
}

TEST_F(ResultEntryTest, TheTelevisionBatchClosesOnEveryPath)
{
    TDraw* draw = BuildGroup(2);
    TMatch* match = Play(draw, 'A', 'B');
    int level = 0;
    QStringList calls;
    // The hooks in order: send the documents, open the batch, close it. The level goes up and down
    // with the batch, so 0 afterwards means that it was closed as often as opened.
    Views->SetTVHooks({[&] { calls << QStringLiteral("send at %1").arg(level); }, [&] { ++level; }, [&] { --level; }, {}});
    // Cancel and OK both have to close the batch, and both send once.
    for (bool ok : {false, true}) {
        auto dialog = FakeDialog(ok, wnSide2);
        match->Properties();
        EXPECT_EQ(level, 0);
    }
    // The documents go out while the batch is still open.
    EXPECT_EQ(calls, QStringList({"send at 1", "send at 1"}));
}

TEST_F(ResultEntryTest, ARetirementAsksOncePerPlayerWithoutAWithdrawalInOrganisation31)
{
    T->FOrganization = 31;
    TDraw* draw = BuildGroup(3);
    TMatch* match = Play(draw, 'A', 'B');
    Play(draw, 'B', 'C'); // keeps the group unfinished
    // The event becomes doubles after the group was built, so the entries still have one player
    // each; the partner is then added to the losing entry A.
    Event->FEventType = gtDoubles;
    TPlayer* partner = AddPlayer("A2", "Partner");
    TEntry* loser = match->Entry1();
    loser->SetPlayer2(partner);
    // The partner has withdrawn from the event before.
    TWithDrawal* earlier = T->Withdrawals->Add();
    earlier->SetPlayer(partner);
    earlier->SetEvent(Event);

    QList<TWithDrawal*> opened;
    TScopedLauncher<bool(QWidget*, TWithDrawal*)> withdrawalDialog(
        QStringLiteral("WithdrawalProperties"), [&opened](QWidget*, TWithDrawal* w) {
            opened << w;
            return true;
        });
    // With no answers queued the question passes as Yes, so a withdrawal is made for A.
    ScopedPrompter prompts;
    {
        auto dialog = FakeDialog(true, wnSide2, ssRetired);
        match->Properties();
    }
    const QString player = loser->FPlayer1->FormatName();
    // One question for two players: the partner has a withdrawal in this event already.
    EXPECT_EQ(prompts->Messages, QStringList({QStringLiteral("Do you want to record a retirement for %1?").arg(player)}));
    TWithDrawal* made = T->Withdrawals->ItemByPlayerEvent(loser->FPlayer1, Event);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->FWithdrawalType, 2);
    EXPECT_EQ(made->FRound, match->ShortEventName() + " " + match->FRoundName);
    // Both records open, in the order of the players: the new one of A, then the older one of the
    // partner.
    EXPECT_EQ(opened, QList<TWithDrawal*>({made, earlier}));

    // No asks no record, but an existing one still opens; other organisations are never asked.
    opened.clear();
    prompts->Messages.clear();
    TMatch* second = Play(draw, 'C', 'B');
    prompts->Answers = {mrNo};
    {
        // A walkover changes the wording from retirement to withdrawal. The loser is B, who plays
        // without a partner, hence one question.
        auto dialog = FakeDialog(true, wnSide1, ssWalkover);
        second->Properties();
    }
    EXPECT_EQ(prompts->Messages.size(), 1);
    EXPECT_TRUE(prompts->Messages.value(0).startsWith("Do you want to record a withdrawal for "));
    EXPECT_EQ(T->Withdrawals->ItemByPlayerEvent(second->Entry2()->FPlayer1, Event), nullptr);
    EXPECT_TRUE(opened.isEmpty());

    T->FOrganization = 41;
    prompts->Messages.clear();
    TMatch* third = Play(draw, 'A', 'C');
    {
        auto dialog = FakeDialog(true, wnSide1, ssRetired);
        third->Properties();
    }
    // Other questions may come up, so the check looks just for the retirement one.
    for (const QString& message : prompts->Messages)
        EXPECT_FALSE(message.contains("retirement")) << message.toStdString();
}

TEST_F(ResultEntryTest, CompletingASwissRoundAsksForTheNextOnlyOnce)
{
    TDraw* draw = BuildGroup(4, dtSwissLadder);
    // With 5 rounds there is one to generate after round 3.
    draw->FDrawRounds = 5;
    Play(draw, 'A', 'B', wnSide1, 3);
    // The last open match of round 3. The open match in round 4 must not count when round 3 is
    // judged.
    TMatch* last = Play(draw, 'C', 'D', wnNone, 3);
    Play(draw, 'A', 'C', wnNone, 4);
    QList<int> generated;
    TScopedLauncher<TSwissLadderRoundLauncher> swiss(SwissLadderRoundLauncherName(),
                                                     [&](QWidget*, TDraw* d, int round) {
                                                         EXPECT_EQ(d, draw);
                                                         generated << round;
                                                         return true;
                                                     });
    ScopedPrompter prompts;
    const QString question =
        "Round 3 of draw Group A is complete. Do you want to generate the next swiss ladder round?";
    {
        auto dialog = FakeDialog(true, wnSide2);
        last->Properties();
    }
    EXPECT_EQ(prompts->Messages.count(question), 1);
    EXPECT_EQ(generated, QList<int>({4}));
    // Editing the match again: the round was complete before the dialog.
    {
        auto dialog = FakeDialog(true, wnSide1);
        last->Properties();
    }
    EXPECT_EQ(prompts->Messages.count(question), 1);
    EXPECT_EQ(generated.size(), 1);
}

TEST_F(ResultEntryTest, ATiedFinishedRoundRobinAsksAboutTheStandingsNeverAboutForwarding)
{
    TDraw* draw = BuildGroup(3);
    // A beats B, B beats C, C beats A with the same score: all three tie.
    Play(draw, 'A', 'B', wnSide1);
    Play(draw, 'B', 'C', wnSide1);
    // The circle closes when C wins: each entry then has one win and one defeat, all by 6-2 6-2,
    // and nothing separates the three.
    TMatch* last = Play(draw, 'C', 'A');
    // A link whose target is not filled yet: the forwarding question would apply.
    TEvent* next = AddEvent("Next");
    TDraw* target = AddDraw(next, "Main");
    TLink* link = T->Links->Add();
    link->SetSourceDraw(draw);
    link->FSourceRanking = 1;
    RowOfDraw(target, 4001)->SetLink(link);
    QList<TDraw*> standings;
    TScopedLauncher<TStandingsLauncher> dialog(StandingsLauncherName(), [&](QWidget*, TDraw* d) {
        standings << d;
        return true;
    });
    ScopedPrompter prompts;
    {
        auto result = FakeDialog(true, wnSide1);
        last->Properties();
    }
    // The standings question depends on the tie, so the test stops here if the setup didn't give
    // one.
    ASSERT_FALSE(draw->IsRankingUnique());
    EXPECT_EQ(prompts->Messages,
              QStringList({"This round robin group is finished and some players/teams are tied.\r\nWould you like to "
                           "manually adjust the final standings?"}));
    EXPECT_EQ(standings, QList<TDraw*>({draw}));
}

TEST_F(ResultEntryTest, OnlyAChangedWinnerIsLoggedWithTheCourtItLeft)
{
    TDraw* draw = BuildGroup(2);
    TMatch* match = Play(draw, 'A', 'B');
    TCourt* court = T->Courts->Add();
    court->FName = QStringLiteral("Court 3");
    match->SetCourt(court);
    // Both directions are set by hand, since the match knows its court and the court knows its
    // match; result entry has to clear the court's side.
    court->FMatch = match;
    {
        auto dialog = FakeDialog(false, wnSide1);
        match->Properties();
    }
    EXPECT_TRUE(Logged.isEmpty());
    {
        auto dialog = FakeDialog(true, wnSide1);
        match->Properties();
    }
    // The winner is logged first, then the court. "old:0" is the state without a winner before the
    // change.
    ASSERT_EQ(Logged.size(), 2);
    EXPECT_EQ(Logged[0], "Match winner updated (old:0)" + match->LogInfo());
    EXPECT_EQ(Logged[1], "Court Court 3 free by match winner " + match->LogInfo());
    EXPECT_EQ(court->FMatch, nullptr);
    Logged.clear();
    {
        auto dialog = FakeDialog(true, wnSide1);
        match->Properties();
    }
    EXPECT_TRUE(Logged.isEmpty());
}

TEST_F(ResultEntryTest, AnOrderOfPlayCellOpensItsMatchAndRefreshesTheStatusLine)
{
    TDraw* draw = BuildGroup(2);
    TMatch* match = Play(draw, 'A', 'B');
    TOrderOfPlayItem* withMatch = T->OrderOfPlayItems->Add();
    withMatch->SetMatch(match);
    TOrderOfPlayItem* empty = T->OrderOfPlayItems->Add();
    auto dialog = FakeDialog(false, wnSide1);
    const int before = Host->StatusBarUpdates;
    T->FOnOOPMatchProperties(empty);
    EXPECT_EQ(DialogsShown, 0);
    T->FOnOOPMatchProperties(withMatch);
    EXPECT_EQ(DialogsShown, 1);
    // One update for each of the two calls, the empty cell included, though it opened no dialog.
    EXPECT_EQ(Host->StatusBarUpdates, before + 2);
}

} // namespace

namespace {

// Adds a knock-out to the fixture, since the planning question needs a match whose winner goes on
// to another.
class ResultEntryNextMatchTest : public ResultEntryTest {
  protected:
    // A knock-out of eight with entries on lines 4001 and 4002, whose first-round match leads to 2001.
    TMatch* FirstRoundMatch(TDraw*& draw)
    {
        Event = AddEvent(QStringLiteral("Knock-out"));
        draw = AddDraw(Event, "Main");
        RowOfDraw(draw, 4001)->SetEntry(AddEntry(Event, AddPlayer("Adams", "Al")));
        RowOfDraw(draw, 4002)->SetEntry(AddEntry(Event, AddPlayer("Brown", "Bo")));
        RowOfDraw(draw, 4003)->SetEntry(AddEntry(Event, AddPlayer("Clark", "Cy")));
        RowOfDraw(draw, 4004)->SetEntry(AddEntry(Event, AddPlayer("Davis", "Di")));
        TMatch* match = RowOfDraw(draw, 3001);
        match->FID = 901;
        return match;
    }
};

TEST_F(ResultEntryNextMatchTest, AnUnscheduledNextMatchIsOfferedForPlanningOutsideTheRoundRobinOnlyProfiles)
{
    T->FCheckNextMatchScheduled = true;
    QList<TMatch*> planned;
    TScopedLauncher<bool(TMatch*)> plan(QStringLiteral("Plan Match"), [&planned](TMatch* m) {
        planned << m;
        return true;
    });
    const QString question = "The following match is not scheduled. Do you want to do this now?";
    struct Case {
        int Organization;
        int Answer;
        int Asked;
        int Planned;
    };
    // Organisation, answer, questions expected, matches planned. Yes asks and plans, No asks and
    // leaves it, and organisation 41 is not asked, so its Yes stays unused.
    for (const Case& c : {Case{0, mrYes, 1, 1}, Case{0, mrNo, 1, 0}, Case{41, mrYes, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.Organization << " " << c.Answer);
        T->FOrganization = c.Organization;
        planned.clear();
        // Each case gets a draw of its own, so that a winner from the case before can't count as
        // unchanged.
        TDraw* draw = nullptr;
        TMatch* match = FirstRoundMatch(draw);
        T->TournamentDays->Add();
        ScopedPrompter prompts;
        prompts->Answers = {c.Answer};
        {
            auto dialog = FakeDialog(true, wnSide1);
            match->Properties();
        }
        EXPECT_EQ(prompts->Messages.count(question), c.Asked);
        EXPECT_EQ(planned.size(), c.Planned);
        if (c.Planned) {
            // What gets planned is the match the winner goes on to, not the one just edited.
            EXPECT_EQ(planned.value(0), RowOfDraw(draw, 2001));
        }
        // The same winner again asks nothing.
        prompts->Messages.clear();
        {
            auto dialog = FakeDialog(true, wnSide1);
            match->Properties();
        }
        EXPECT_EQ(prompts->Messages.count(question), 0);
    }
}

} // namespace
