// The federation's match changes without a window: how a set and a result read, which records become changes,
// what differs from the local match, and what is written into the matches.
#include "federation/QVFMatchChanges.h"

#include "federation/FederationContractTypes.h"
#include "model/OrvaneTournament.h"

#include <gtest/gtest.h>

namespace {

// The points of a tie-break are kept for both sides, as the record carries them. The match itself
// stores just the loser's, which is why the tests convert with SplitDeltaSet before they store a
// set.
struct TSetScore {
    int Side1 = 0;
    int Side2 = 0;
    int TieBreak1 = 0;
    int TieBreak2 = 0;
};

// A result record of the federation for the match reference, with up to five sets.
std::unique_ptr<TContract> ResultRecord(const QString& reference, int winner, std::vector<TSetScore> sets,
                                        int status = 0, int format = 1)
{
    auto record = MakeContract(MatchChangeDeltaItemDataContractType());
    record->SetString("PublicMatchId", reference);
    record->SetInt("WinningSide", winner);
    record->SetInt("StatusId", status);
    record->SetInt("ScoringFormatId", format);
    // Field names count sets from 1 and the vector from 0. Sets beyond those given are not set in
    // the record at all, which is how the tests express an unplayed set.
    for (int n = 1; n <= int(sets.size()); ++n) {
        const auto name = [n](const char* rest) {
            return QStringLiteral("Set%1%2").arg(n).arg(QLatin1String(rest)).toLatin1();
        };
        // The name is a temporary byte array that lives until the end of the statement, so its
        // pointer is valid during the call and must not be kept beyond it.
        record->SetInt(name("Side1Score").constData(), sets[n - 1].Side1);
        record->SetInt(name("Side2Score").constData(), sets[n - 1].Side2);
        record->SetInt(name("Side1TieBreakScore").constData(), sets[n - 1].TieBreak1);
        record->SetInt(name("Side2TieBreakScore").constData(), sets[n - 1].TieBreak2);
    }
    return record;
}

// Court and umpire are set even when they say nothing: the tests pass 0 for no court and an empty
// text for no chair umpire.
std::unique_ptr<TContract> ScheduleRecord(const QString& reference, int courtId, const QString& umpire)
{
    auto record = MakeContract(MatchScheduleChangeDeltaItemDataContractType());
    record->SetString("PublicMatchId", reference);
    record->SetInt("CourtId", courtId);
    record->SetString("ChairUmpireId", umpire);
    return record;
}

class QVFMatchChangesTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Records the matches in the order they are saved, so that a test can tell which ones were
        // written and that an unchanged one was not.
        T.FOnSaveMatch = [this](TMatch* m) { Saved.push_back(m); };
        // The draw has to exist before the matches are added, because AddRow puts each new row
        // into it.
        Draw = T.Draws->Add();
        Draw->FID = 20;
        Draw->FDrawType = dtElimination;
        First = AddMatch(10, 2001, 1);
        Second = AddMatch(30, 2002, 3);
        // The federation's format 1 is met by the default format and format 2 by the one whose
        // last set type is 101, as the tests below show. The ids 71 and 72 are the file's own and
        // do not occur in a record.
        BestOfThree = AddFormat(71, QStringLiteral("Best of 3"), 0);
        MatchTieBreak = AddFormat(72, QStringLiteral("2 sets + match tie-break"), 101);
        BestOfThree->FIsDefault = true;
        Court1 = AddCourt(41, QStringLiteral("Centre"));
        Court2 = AddCourt(42, QStringLiteral("Court 2"));
        Umpire = T.Officials->Add();
        Umpire->FID = 61;
        // Schedule records name the umpire by this text. The record number 61 differs from it, so
        // a lookup by the wrong key would find nobody.
        Umpire->FOfficialID = QStringLiteral("U-61");
    }

    // Builds a match with its two draw lines. For id 10 and planning 2001 the lines get ids 11 and
    // 12 and plannings 20010 and 20011; the second match starts at id 30, so the numbers do not
    // meet.
    TMatch* AddMatch(int id, int planning, int playerID)
    {
        TMatch* lines[2];
        for (int side = 0; side < 2; ++side) {
            TPlayer* player = T.Players->Add();
            player->FID = playerID + side;
            TEntry* entry = T.Entries->Add();
            entry->FID = playerID + side;
            entry->SetPlayer1(player);
            lines[side] = AddRow(id + 1 + side, planning * 10 + side);
            lines[side]->SetEntry(entry);
        }
        TMatch* match = AddRow(id, planning);
        // The links are set in both directions: the sources tell which entry wins, and the way
        // back leads from a line to the match its entry plays in.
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
    TScoringFormat* AddFormat(int id, const QString& name, int lastSetType)
    {
        TScoringFormat* f = T.ScoringFormats->Add();
        f->FID = id;
        f->FName = name;
        f->FNumSets = 3;
        f->FLastSettype = lastSetType;
        return f;
    }
    TCourt* AddCourt(int id, const QString& name)
    {
        TCourt* c = T.Courts->Add();
        c->FID = id;
        c->FName = name;
        return c;
    }
    // Values 1 and 2 of a set are the games of the sides and value 3 is the loser's tie-break
    // points, with -1 for a set without a tie-break.
    static void StoreSet(TMatch* match, int setNr, int games1, int games2, int tieBreak)
    {
        match->SetScores(setNr, 1, games1);
        match->SetScores(setNr, 2, games2);
        match->SetScores(setNr, 3, tieBreak);
    }
    // A reply holding the records given, in order.
    static std::unique_ptr<TContract> Reply(std::vector<std::unique_ptr<TContract>> results,
                                            std::vector<std::unique_ptr<TContract>> schedules = {})
    {
        auto reply = MakeContract(ChangeDeltaDataContractType());
        // The records are moved into the reply, which owns them from then on, so the vectors
        // passed in cannot be used again.
        for (auto& r : results)
            reply->AddItem("MatchChangeDelta", std::move(r));
        for (auto& s : schedules)
            reply->AddItem("MatchScheduleChangeDelta", std::move(s));
        return reply;
    }
    // A vector of unique pointers cannot be made from a braced list, since that would copy them,
    // so the single record is pushed in.
    static std::vector<std::unique_ptr<TContract>> One(std::unique_ptr<TContract> record)
    {
        std::vector<std::unique_ptr<TContract>> records;
        records.push_back(std::move(record));
        return records;
    }

    TTournament T;
    std::vector<TMatch*> Saved;
    TDraw* Draw = nullptr;
    TMatch* First = nullptr;
    TMatch* Second = nullptr;
    TScoringFormat* BestOfThree = nullptr;
    TScoringFormat* MatchTieBreak = nullptr;
    TCourt* Court1 = nullptr;
    TCourt* Court2 = nullptr;
    TOfficial* Umpire = nullptr;
};

TEST(QVFDeltaSetTest, OnlyASevenSixSetHasTheLosersTieBreakPoints)
{
    struct TCase {
        int S1, S2, T1, T2;
        int Games1, Games2, TieBreak;
    };
    // Points count only with 7-6 or 6-7 in games. 7-5 with points 7 and 5 still gives -1, and 7-6
    // with 12 and 10 gives 10, the points of the side that lost the set.
    const TCase cases[] = {
        {6, 4, 0, 0, 6, 4, -1}, {7, 6, 7, 5, 7, 6, 5},  {6, 7, 3, 7, 6, 7, 3},
        {7, 5, 7, 5, 7, 5, -1}, {0, 0, 0, 0, 0, 0, -1}, {7, 6, 12, 10, 7, 6, 10},
    };
    for (const TCase& c : cases) {
        const TDeltaSet set = SplitDeltaSet(c.S1, c.S2, c.T1, c.T2);
        EXPECT_EQ(set.Games1, c.Games1) << c.S1 << "-" << c.S2;
        EXPECT_EQ(set.Games2, c.Games2) << c.S1 << "-" << c.S2;
        EXPECT_EQ(set.TieBreak, c.TieBreak) << c.S1 << "-" << c.S2;
    }
}

TEST(QVFScoreTextTest, ShowsTheFirstThreeSetsAlwaysTheLastTwoWhenPlayedAndTheStatusWord)
{
    struct TCase {
        std::vector<TSetScore> Sets;
        int Status;
        QString Text;
    };
    // A blank follows each of the first three sets, played or not, and then comes the status word.
    // Two sets and status 9 therefore leave two blanks before "Ret.", and no sets with status 5
    // give three blanks before "w.o.". A fourth or fifth set adds text and blank only when it was
    // played.
    const TCase cases[] = {
        {{{6, 4}, {7, 6, 7, 5}}, 9, QStringLiteral("6-4 7-6(5)  Ret.")},
        {{{6, 4}, {6, 7, 4, 7}, {6, 3}}, 0, QStringLiteral("6-4 6-7(4) 6-3 ")},
        {{{6, 4}, {3, 6}, {6, 7, 5, 7}, {7, 5}, {6, 2}}, 0, QStringLiteral("6-4 3-6 6-7(5) 7-5 6-2 ")},
        {{{6, 4}, {3, 6}, {6, 7, 5, 7}, {2, 1}}, 3, QStringLiteral("6-4 3-6 6-7(5) 2-1 Abandoned")},
        {{}, 5, QStringLiteral("   w.o.")},
        {{{1, 0}}, 7, QStringLiteral("1-0   Default")},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ScoreText(*ResultRecord(QStringLiteral("M"), 1, c.Sets, c.Status)), c.Text);
}

TEST(QVFScoreStatusTest, TheFederationsStatusesBecomeScoreStatuses)
{
    // Statuses other than the four listed become normal, here 0 and 4, so an unexpected number
    // does not turn a result into a walkover or a retirement.
    const std::pair<int, int> cases[] = {{3, ssAbandoned}, {5, ssWalkover}, {7, ssDefault},
                                         {9, ssRetired},   {0, ssNormal},   {4, ssNormal}};
    for (const auto& [status, scoreStatus] : cases)
        EXPECT_EQ(QVFDeltaScoreStatus(status), scoreStatus) << status;
}

TEST_F(QVFMatchChangesTest, RecordsOfUnknownMatchesAreLeftOutAndTheOthersKeepTheirOrder)
{
    std::vector<std::unique_ptr<TContract>> results;
    // The second match comes first in the reply. The expected order below is therefore that of the
    // reply and neither that of the ids nor of the tournament.
    results.push_back(ResultRecord(Second->QVFMatchID(), 2, {{3, 6}, {4, 6}}));
    results.push_back(ResultRecord(QStringLiteral("S-999-nothing"), 1, {{6, 0}, {6, 0}}));
    results.push_back(ResultRecord(First->QVFMatchID(), 1, {{6, 0}, {6, 0}}));
    TQVFMatchChanges changes;
    changes.AddReply(Reply(std::move(results), One(ScheduleRecord(QStringLiteral("elsewhere"), 41, QString()))), T);
    ASSERT_EQ(changes.Results().size(), 2u);
    EXPECT_EQ(changes.Results()[0]->Match(), Second);
    EXPECT_EQ(changes.Results()[1]->Match(), First);
    EXPECT_TRUE(changes.Schedules().empty());
    // Neither the unknown result nor the schedule for "elsewhere" counts as an update.
    EXPECT_EQ(changes.NumUpdates(), 2);
}

TEST_F(QVFMatchChangesTest, AResultDifferingInAnyOfFiveSetsIsFlagged)
{
    // Stored: 6-4 3-6 6-7(5) 7-5 6-2, won by side 1, in the default format.
    const std::vector<TSetScore> stored = {{6, 4}, {3, 6}, {6, 7, 5, 7}, {7, 5}, {6, 2}};
    First->FWinner = wnSide1;
    First->FScoringFormat = BestOfThree;
    for (int n = 1; n <= 5; ++n) {
        // The stored sets pass through the same conversion as the record, so both sides of the
        // comparison have the loser's points: the third set is stored as 6, 7 and 5.
        const TDeltaSet set =
            SplitDeltaSet(stored[n - 1].Side1, stored[n - 1].Side2, stored[n - 1].TieBreak1, stored[n - 1].TieBreak2);
        StoreSet(First, n, set.Games1, set.Games2, set.TieBreak);
    }
    // The reference stays empty because the change is given its match directly. The record is
    // passed as a plain pointer, so its owner is declared first and outlives the change.
    const auto unchanged = ResultRecord(QString(), 1, stored);
    TQVFMatchChange same(First, unchanged.get(), nullptr);
    same.CheckFlags();
    EXPECT_FALSE(same.ScoreUpdated);
    EXPECT_FALSE(same.ScoringFormatUpdated);

    for (int changed = 0; changed < 5; ++changed) {
        std::vector<TSetScore> sets = stored;
        // One game in one set is the whole difference. The loop reaches the fourth and fifth set
        // too, so a comparison that stopped at three would fail here.
        sets[changed].Side2 += 1;
        const auto record = ResultRecord(QString(), 1, sets);
        TQVFMatchChange change(First, record.get(), nullptr);
        change.CheckFlags();
        EXPECT_TRUE(change.ScoreUpdated) << "set " << changed + 1;
    }
    const auto otherWinner = ResultRecord(QString(), 2, stored);
    TQVFMatchChange winner(First, otherWinner.get(), nullptr);
    winner.CheckFlags();
    EXPECT_TRUE(winner.ScoreUpdated);
    // Only the format number differs, 2 instead of 1. The format has a flag of its own and must
    // not raise the one of the score.
    const auto otherFormat = ResultRecord(QString(), 1, stored, 0, 2);
    TQVFMatchChange format(First, otherFormat.get(), nullptr);
    format.CheckFlags();
    EXPECT_FALSE(format.ScoreUpdated);
    EXPECT_TRUE(format.ScoringFormatUpdated);
}

TEST_F(QVFMatchChangesTest, ASetWithoutATieBreakOverOneWithItClearsTheOldTieBreakSoItIsNotFlaggedAgain)
{
    First->FWinner = wnSide1;
    StoreSet(First, 1, 6, 3, -1);
    StoreSet(First, 2, 7, 6, 5);
    TQVFMatchChanges changes;
    // Each pass needs a fresh reply, since AddReply takes over the one it is given.
    const auto reply = [this] { return Reply(One(ResultRecord(First->QVFMatchID(), 1, {{6, 3}, {6, 4}}))); };
    changes.AddReply(reply(), T);
    ASSERT_EQ(changes.Results().size(), 1u);
    EXPECT_TRUE(changes.Results()[0]->ScoreUpdated);
    changes.ApplyChanges();
    EXPECT_EQ(First->GetScores(2, 1), 6);
    EXPECT_EQ(First->GetScores(2, 2), 4);
    // -1 has to be written over the old 5. If the third value were left alone, the stored set
    // would differ from the record for good and be flagged at each later download.
    EXPECT_EQ(First->GetScores(2, 3), -1);

    // A new collection compares the same reply with the match as just written. No flag now means
    // that applying a change settles it.
    TQVFMatchChanges again;
    again.AddReply(reply(), T);
    ASSERT_EQ(again.Results().size(), 1u);
    EXPECT_FALSE(again.Results()[0]->ScoreUpdated);
}

TEST_F(QVFMatchChangesTest, ProcessWritesWinnerFiveSetsStatusAndFormatSavesAndForwardsTheWinner)
{
    TQVFMatchChanges changes;
    changes.AddReply(
        Reply(One(ResultRecord(First->QVFMatchID(), 2, {{6, 4}, {3, 6}, {6, 7, 5, 7}, {5, 7}, {2, 1}}, 9, 2))), T);
    changes.ApplyChanges();
    EXPECT_EQ(First->FWinner, wnSide2);
    // The columns are the games of both sides and the loser's tie-break points. In the third set
    // side 1 lost 6-7 with 5 points; the others hold -1.
    const int expected[5][3] = {{6, 4, -1}, {3, 6, -1}, {6, 7, 5}, {5, 7, -1}, {2, 1, -1}};
    for (int n = 1; n <= 5; ++n)
        for (int v = 1; v <= 3; ++v)
            EXPECT_EQ(First->GetScores(n, v), expected[n - 1][v - 1]) << "set " << n << " value " << v;
    EXPECT_EQ(First->FScoreStatus, ssRetired);
    EXPECT_EQ(First->FScoringFormat, MatchTieBreak);
    EXPECT_EQ(First->FEntry, First->FSource2->FEntry) << "the winner moves on";
    // A search and not a comparison of the whole list, so further saves caused by moving the
    // winner on do not fail the test.
    EXPECT_NE(std::find(Saved.begin(), Saved.end(), First), Saved.end()) << "saved at once";
}

TEST_F(QVFMatchChangesTest, ACourtMoveIsShownButNeverAppliedWhileTheChairUmpireIs)
{
    First->SetCourt(Court1);
    Second->SetCourt(Court1);
    std::vector<std::unique_ptr<TContract>> schedules;
    // The first match is sent to another court without an umpire, the second to the court it
    // already has with one, so each record raises exactly one of the two flags.
    schedules.push_back(ScheduleRecord(First->QVFMatchID(), 42, QString()));
    schedules.push_back(ScheduleRecord(Second->QVFMatchID(), 41, QStringLiteral("U-61")));
    TQVFMatchChanges changes;
    changes.AddReply(Reply({}, std::move(schedules)), T);
    ASSERT_EQ(changes.Schedules().size(), 2u);
    const TQVFMatchChange& moved = *changes.Schedules()[0];
    const TQVFMatchChange& umpire = *changes.Schedules()[1];
    EXPECT_TRUE(moved.CourtUpdated);
    EXPECT_FALSE(moved.UmpireUpdated);
    EXPECT_EQ(moved.QVFCourt(), Court2);
    EXPECT_FALSE(umpire.CourtUpdated);
    EXPECT_TRUE(umpire.UmpireUpdated);
    EXPECT_EQ(changes.MovedCourts(), 1);

    changes.ApplyChanges();
    EXPECT_EQ(First->FCourt, Court1);
    EXPECT_EQ(Second->FCourt, Court1);
    EXPECT_EQ(Second->FOfficial1, Umpire);
    EXPECT_EQ(First->FOfficial1, nullptr);
    // The match with only a court move is not even saved: the list holds the second match, once,
    // and nothing else.
    EXPECT_EQ(Saved, std::vector<TMatch*>{Second});
}

TEST_F(QVFMatchChangesTest, AnUnknownChairUmpireIsFlaggedShownByIdAndClearsTheFirstOfficial)
{
    First->SetOfficial1(Umpire);
    TQVFMatchChanges changes;
    // The id matches no official of the tournament. The id itself is then shown, and applying the
    // change leaves the post empty instead of keeping the former umpire.
    changes.AddReply(Reply({}, One(ScheduleRecord(First->QVFMatchID(), 0, QStringLiteral("U-404")))), T);
    ASSERT_EQ(changes.Schedules().size(), 1u);
    const TQVFMatchChange& change = *changes.Schedules()[0];
    EXPECT_TRUE(change.UmpireUpdated);
    EXPECT_EQ(change.UmpireText(), QStringLiteral("U-404"));
    changes.ApplyChanges();
    EXPECT_EQ(First->FOfficial1, nullptr);

    // A named umpire who cannot be found stays different from an empty post, so the record is
    // flagged again even after it was applied. An empty name over an empty post is no difference.
    const auto record = ScheduleRecord(First->QVFMatchID(), 0, QStringLiteral("U-404"));
    TQVFMatchChange again(First, nullptr, record.get());
    again.CheckFlags();
    EXPECT_TRUE(again.UmpireUpdated) << "a named umpire over none";
    const auto none = ScheduleRecord(First->QVFMatchID(), 0, QString());
    TQVFMatchChange empty(First, nullptr, none.get());
    empty.CheckFlags();
    EXPECT_FALSE(empty.UmpireUpdated);
}

} // namespace
