// Results entered on the online service: how a reply is read, what the list shows of it, and how the
// results are written into the tournament.
#include "online/OnlineResults.h"

#include "model/OrvaneTournament.h"
#include "model/matches/RefusedResults.h"
#include "online/XZJSync.h"
#include "tests/online/OnlineReply.h"

#include <gtest/gtest.h>

namespace {
using namespace reply;

// Wraps the items of one result in a group of its own; Read puts these groups side by side under
// the Result group.
QString Result(std::initializer_list<QString> parts)
{
    return G(QStringLiteral("Match"), parts);
}

// One result with its sets; a tiebreak below 0 leaves the item out.
QString Sets(std::initializer_list<std::array<int, 3>> sets)
{
    // The count goes in for an empty list too, so Sets({}) yields a single SetCount of 0, which
    // the cases without games send.
    QString text = I(QStringLiteral("SetCount"), int(sets.size()));
    int n = 0;
    for (const auto& set : sets) {
        ++n;
        // Item names count sets from 1: the second set {7, 6, 3} becomes Set2Team1 = 7, Set2Team2
        // = 6 and Set2Tiebreak = 3.
        text += I(QStringLiteral("Set%1Team1").arg(n), set[0]) + I(QStringLiteral("Set%1Team2").arg(n), set[1]);
        if (set[2] >= 0)
            text += I(QStringLiteral("Set%1Tiebreak").arg(n), set[2]);
    }
    return text;
}

// Holds a tournament with one elimination draw and two undecided matches, First (10) and Second
// (30). A test builds result groups, has Read turn them into TOnlineResult values, passes these to
// ApplyOnlineResults and then looks at the matches themselves. Googletest makes a new fixture for
// each test, so a winner written in one test does not block a result in another; loops within a
// test have to reset the match themselves.
class OnlineResultsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The draw has to exist before AddMatch runs, because AddRow puts each row into whatever
        // Draw points to.
        Draw = T.Draws->Add();
        Draw->FID = 20;
        Draw->FDrawType = dtElimination;
        First = AddMatch(10, 2001, 1);
        Second = AddMatch(30, 2002, 3);
    }

    // A match of two draw lines whose entries have one player each.
    TMatch* AddMatch(int id, int planning, int playerID)
    {
        TMatch* lines[2];
        for (int side = 0; side < 2; ++side) {
            TPlayer* player = T.Players->Add();
            // Player and entry share one number and a match uses two in a row, so callers leave
            // room: 1 gives 1 and 2, and the next match starts at 3.
            player->FID = playerID + side;
            TEntry* entry = T.Entries->Add();
            entry->FID = playerID + side;
            entry->SetPlayer1(player);
            lines[side] = AddRow(id + 1 + side, planning * 10 + side);
            lines[side]->SetEntry(entry);
        }
        TMatch* match = AddRow(id, planning);
        // The links are set in both directions, from the match down to its lines and from each
        // line up to the match.
        match->FSource1 = lines[0];
        match->FSource2 = lines[1];
        lines[0]->FWinnerTo = match;
        lines[1]->FWinnerTo = match;
        return match;
    }
    TMatch* AddRow(int id, int planning)
    {
        TMatch* m = T.Matches->Add();
        m->FID = id;
        m->FPlanning = planning;
        m->SetDraw(Draw);
        return m;
    }

    // A draw of its own: the final (`id`) between two semi-finals (`id` + 10, `id` + 20) of two lines each, the
    // second semi-final's second line empty when it plays a bye.
    struct TBracket {
        TMatch* Semi1;
        TMatch* Semi2;
        TMatch* Final;
    };
    TBracket Bracket(int id, bool bye)
    {
        // AddMatch and AddRow work on the Draw member, so it points to the new draw while the
        // bracket is built and goes back to the old one at the end; First and Second stay in the
        // fixture's draw.
        TDraw* first = Draw;
        Draw = T.Draws->Add();
        Draw->FID = id;
        Draw->FDrawType = dtElimination;
        const TBracket b{AddMatch(id + 10, 2001, id + 1), AddMatch(id + 20, 2002, id + 3), AddRow(id, 1001)};
        b.Final->FSource1 = b.Semi1;
        b.Final->FSource2 = b.Semi2;
        b.Semi1->FWinnerTo = b.Final;
        b.Semi2->FWinnerTo = b.Final;
        if (bye)
            b.Semi2->FSource2->SetEntry(nullptr);
        Draw = first;
        return b;
    }

    // Sends the results through the real parser rather than filling TOnlineResult by hand. A
    // caller that passes `complete` also gets the bool ReadOnlineResults returned.
    std::vector<TOnlineResult> Read(std::initializer_list<QString> results, bool* complete = nullptr)
    {
        TXZJSync sync(QStringLiteral("GETONLINEMATCHRESULTLIST"));
        sync.LoadFromString(QStringLiteral(R"(<?xml version="1.0"?><ORVANEXML VERSION="1.0">)") +
                            G(QStringLiteral("Result"), results) + QStringLiteral("</ORVANEXML>"));
        std::vector<TOnlineResult> read;
        const bool whole = ReadOnlineResults(sync, read);
        if (complete)
            *complete = whole;
        return read;
    }

    TTournament T;
    TDraw* Draw = nullptr;
    TMatch* First = nullptr;
    TMatch* Second = nullptr;
};

TEST_F(OnlineResultsTest, AReplyWithMoreSetsThanAMatchHasAppliesSevenAndTheResultsAfterIt)
{
    // Nine sets are sent for match 10. The first seven count, and the two extra ones must not
    // disturb the reading of match 30 behind them.
    const auto results = Read({
        Result({I("MatchID", 10), I("Winner", 1),
                Sets({{6, 1, -1}, {6, 2, -1}, {6, 3, -1}, {6, 4, -1}, {7, 5, -1}, {7, 6, 4}, {6, 0, -1}, {6, 1, -1},
                      {6, 2, -1}})}),
        Result({I("MatchID", 30), I("Winner", 2), Sets({{3, 6, -1}, {4, 6, -1}})}),
    });
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].Sets.size(), 7u);
    const std::vector<TMatch*> applied = ApplyOnlineResults(results, QStringLiteral("UTC"));
    EXPECT_EQ(applied.size(), 2u);
    EXPECT_EQ(First->FWinner, 1);
    // The seventh set is the 6-0, the last one kept. Index 3 of GetScores is the tiebreak, here
    // the 4 of the 7-6 in set six.
    EXPECT_EQ(First->GetScores(7, 1), 6);
    EXPECT_EQ(First->GetScores(7, 2), 0);
    EXPECT_EQ(First->GetScores(6, 3), 4);
    EXPECT_EQ(Second->FWinner, 2);
    EXPECT_EQ(Second->GetScores(2, 2), 6);
}

TEST_F(OnlineResultsTest, AMatchListedTwiceEndsWithTheLaterResult)
{
    const auto results = Read({
        Result({I("MatchID", 10), I("Winner", 1), Sets({{6, 1, -1}, {6, 2, -1}})}),
        Result({I("MatchID", 10), I("Winner", 2), I("ScoreStatus", 2), Sets({{1, 6, -1}, {0, 3, -1}})}),
    });
    // A match that had a winner before the reply came keeps its result, but a winner set by an
    // earlier result of the same reply must not stop a later one. The 1-6 0-3 retirement therefore
    // replaces the 6-1 6-2.
    ApplyOnlineResults(results, QStringLiteral("UTC"));
    EXPECT_EQ(First->FWinner, 2);
    EXPECT_EQ(First->FScoreStatus, 2);
    EXPECT_EQ(First->GetScores(1, 1), 1);
    EXPECT_EQ(First->GetScores(2, 2), 3);
}

TEST_F(OnlineResultsTest, OnlyMatchesWithoutAWinnerAreWrittenAndTiebreaksOnlyWhereSent)
{
    // Decided as a result is: its winner holds the row.
    Second->FWinner = 1;
    Second->SetEntry(Second->Entry1());
    // Puts a tiebreak of 5 in set one beforehand. The reply has no tiebreak item for that set, so
    // the 5 must survive, while set two takes the 3 that is sent.
    First->SetScores(1, 3, 5);
    // Match 30 already has a winner and 999 is no match of this tournament, so First alone may
    // come back as applied.
    const auto results = Read({
        Result({I("MatchID", 10), I("Winner", 1), Sets({{6, 1, -1}, {7, 6, 3}})}),
        Result({I("MatchID", 30), I("Winner", 2), Sets({{0, 6, -1}})}),
        Result({I("MatchID", 999), I("Winner", 2), Sets({{0, 6, -1}})}),
    });
    const std::vector<TMatch*> applied = ApplyOnlineResults(results, QStringLiteral("UTC"));
    EXPECT_EQ(applied, std::vector<TMatch*>{First});
    EXPECT_EQ(First->GetScores(1, 3), 5) << "a set without a tiebreak item keeps its tiebreak";
    EXPECT_EQ(First->GetScores(2, 3), 3);
    EXPECT_EQ(Second->FWinner, 1);
    EXPECT_EQ(Second->GetScores(1, 2), 0);
}

// A result for the final while neither semi-final is decided, or one that lets a bye win or play, is left out:
// the match stays as it was and the refusal names it and why. Another draw's result of the same reply goes in,
// and so does the one result a bye gives, its opponent's win without a score.
TEST_F(OnlineResultsTest, AResultTheMatchCannotTakeIsRefusedAndTheRestIsWritten)
{
    // `reason` is also the switch between the two outcomes: nullptr means the result is expected
    // to be written.
    const struct {
        const char* name;
        bool final; // the final between the undecided semi-finals, else the second semi-final against a bye
        int winner;
        int scoreStatus;
        bool games;         // 6-3 in the first set
        const char* reason; // a part of the refusal; none when the result is written
    } cases[] = {
        {"the final's score before the semi-finals", true, wnSide1, ssNormal, true, "Decide first: "},
        {"the final's walkover before the semi-finals", true, wnSide2, ssWalkover, false, "Decide first: "},
        {"the win given to the bye", false, wnSide2, ssNormal, false, "a bye cannot win"},
        {"a walkover against the bye", false, wnSide1, ssWalkover, false, "a bye cannot win"},
        {"a retirement against the bye", false, wnSide1, ssRetired, true, "a bye cannot win"},
        {"a score against the bye", false, wnSide1, ssNormal, true, "a bye cannot win"},
        {"the bye's own result", false, wnSide1, ssNormal, false, nullptr},
    };
    // Raised by 100 before each use, so the seven brackets get 200 to 800 and their rows, entries
    // and players never share an id with one another or with those of SetUp.
    int id = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        id += 100;
        // First is used again in each case, and a match with a winner would not take the other
        // draw's result a second time.
        First->FWinner = wnNone;
        const TBracket b = Bracket(id, !c.final);
        TMatch* target = c.final ? b.Final : b.Semi2;
        // Asked before anything is applied, while the match is still undecided. The same text must
        // later turn up in `refused`, so the two functions have to agree on both the verdict and
        // the wording.
        const QString why = RefusedResultText(*target, c.winner, c.scoreStatus, c.games);
        ASSERT_EQ(why.isEmpty(), c.reason == nullptr) << why.toStdString();
        QStringList refused;
        const std::vector<TMatch*> applied = ApplyOnlineResults(
            Read({Result({I("MatchID", target->ID()), I("Winner", c.winner), I("ScoreStatus", c.scoreStatus),
                          I("Duration", 40), c.games ? Sets({{6, 3, -1}}) : Sets({})}),
                  Result({I("MatchID", 10), I("Winner", 1), Sets({{6, 2, -1}})})}),
            QStringLiteral("UTC"), &refused);

        EXPECT_EQ(First->FWinner, wnSide1) << "the other draw's result";
        if (c.reason) {
            EXPECT_EQ(applied, std::vector<TMatch*>{First});
            EXPECT_EQ(refused, QStringList{why});
            EXPECT_TRUE(why.contains(QLatin1String(c.reason))) << why.toStdString();
            // The refusal names who is concerned: the undecided semi-final's side for the final,
            // the bye's opponent for the semi-final.
            const QString named = c.final ? b.Semi2->Team1(false, false, false) : b.Semi2->Entry1()->Caption(false);
            EXPECT_TRUE(why.contains(named)) << named.toStdString() << " in " << why.toStdString();
            // The reply carried a winner, a duration of 40 and in some cases a 6-3, so any of
            // these values left behind would mean a refused result was written in part.
            EXPECT_EQ(target->FWinner, wnNone);
            EXPECT_EQ(target->FScoreStatus, ssNormal);
            EXPECT_EQ(target->FDuration, 0);
            EXPECT_EQ(target->GetScores(1, 1), 0);
            EXPECT_EQ(target->FEntry, nullptr);
        } else {
            // In planning order: the semi-final's 2002 before the other draw's 2001.
            EXPECT_EQ(applied, (std::vector<TMatch*>{target, First}));
            EXPECT_TRUE(refused.isEmpty()) << refused.join('|').toStdString();
            EXPECT_EQ(target->FWinner, c.winner);
            EXPECT_EQ(target->FEntry, target->Entry1()) << "the bye's opponent goes on";
        }
    }
}

TEST_F(OnlineResultsTest, TheDurationComesFromTheTimeStampOnlyUpToFiveHoursAfterTheStart)
{
    const TDateTime start = EncodeDateTime(2025, 7, 1, 10, 0, 0, 0);
    // The limit of 300 minutes is included: 300 is kept and 301 gives 0. A stamp before the start,
    // as with -20, gives 0 rather than a negative duration.
    const struct {
        int minutes;
        int duration;
    } cases[] = {{301, 0}, {300, 300}, {45, 45}, {1, 1}, {0, 0}, {-20, 0}};
    for (const auto& c : cases) {
        // Without this the winner of the previous case would keep the next result out, and its
        // duration could pass for the new one.
        First->FWinner = 0;
        First->FDuration = 0;
        First->FStartTime = start;
        const TDateTime stamp = start + c.minutes / (24.0 * 60);
        int y, mo, d, h, mi, s, ms;
        DecodeDate(stamp, y, mo, d);
        // The added 1e-9 day is less than a tenth of a millisecond. It keeps a sum that lands just
        // under a whole minute from being decoded as the minute before, as D sends no seconds.
        DecodeTime(stamp + 1e-9, h, mi, s, ms);
        ApplyOnlineResults(Read({Result({I("MatchID", 10), I("Winner", 1), D("TimeStampUTC", y, mo, d, h, mi)})}),
                           QStringLiteral("UTC"));
        EXPECT_EQ(First->FDuration, c.duration) << c.minutes;
    }
    // A duration the service sends stays.
    First->FWinner = 0;
    First->FDuration = 0;
    // The stamp lies 30 minutes after the 10:00 start, so 75 can only come from the Duration item.
    ApplyOnlineResults(Read({Result({I("MatchID", 10), I("Winner", 1), I("Duration", 75),
                                     D("TimeStampUTC", 2025, 7, 1, 10, 30)})}),
                       QStringLiteral("UTC"));
    EXPECT_EQ(First->FDuration, 75);
}

TEST_F(OnlineResultsTest, TheTimeStampIsTakenIntoTheTournamentsZone)
{
    First->FStartTime = EncodeDateTime(2025, 1, 15, 11, 0, 0, 0);
    ApplyOnlineResults(Read({Result({I("MatchID", 10), I("Winner", 1), D("TimeStampUTC", 2025, 1, 15, 10, 40)})}),
                       QStringLiteral("Europe/Amsterdam"));
    // 10:40 UTC is 11:40 in Amsterdam in winter: forty minutes after the start, and the players' last time.
    EXPECT_EQ(First->FDuration, 40);
    EXPECT_DOUBLE_EQ(First->Player1()->FLastTimeOnCourt, EncodeDateTime(2025, 1, 15, 11, 40, 0, 0));
    EXPECT_DOUBLE_EQ(First->Player3()->FLastTimeOnCourt, EncodeDateTime(2025, 1, 15, 11, 40, 0, 0));
}

TEST_F(OnlineResultsTest, TheScoreTextListsPlayedSetsAndTheStatus)
{
    // Each played set is followed by a space and the status text comes last, so a normal result
    // ends in a space: 6-4, 3-6 and 0-0 give "6-4 3-6 ". The 0-0 set counts as not played.
    const struct {
        QString sets;
        int status;
        QString text;
    } cases[] = {
        {Sets({{6, 4, -1}, {3, 6, -1}, {0, 0, -1}}), 0, "6-4 3-6 "},
        {Sets({{6, 4, -1}, {2, 1, -1}}), 2, "6-4 2-1 Ret."},
        {Sets({}), 1, "w.o."},
        {Sets({{1, 0, -1}}), 3, "1-0 Dis."},
    };
    for (const auto& c : cases) {
        const auto results = Read({Result({I("MatchID", 10), I("ScoreStatus", c.status), c.sets})});
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(OnlineScoreText(results[0]), c.text);
    }
}
} // namespace
