// A match row's life: scores, plain write paths, partner lists, saving and deleting, the questions
// asked about a row, clearing, and the match collection's lookups.
#include "model/matches/Score.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "tests/model/ModelFixture.h"

#include <QTimeZone>
#include <map>

namespace {

// The fixture's graph is a small knock-out: the draw lines feed Semi1 and Semi2, and these feed
// Final. A match row's sides come from the rows that feed it, while its own FEntry holds the
// winner.
class MatchLifecycleTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        // Clears what building the graph may have left in the print flag, so that a test sees only
        // the marks its own calls make.
        Draw->InitPrintModified(false);
    }

    // A loser row fed by the first semi-final.
    TMatch* AddLoserRow()
    {
        // The planning is that of Semi1, 2001, plus the 100000 that marks a consolation row. Both
        // rows have the same two source lines, and the first line's FLoserTo is the link by which
        // they find each other.
        TMatch* loser = NewRow(102001);
        loser->FSource1 = Lines[0];
        loser->FSource2 = Lines[1];
        Lines[0]->FLoserTo = loser;
        return loser;
    }
};

} // namespace

TEST_F(MatchLifecycleTest, NewMatchHoldsAnEmptyScoreAndItsDefaults)
{
    TMatch* m = T->Matches->Add();
    for (int set = 1; set <= 7; ++set) {
        EXPECT_EQ(m->GetScores(set, 1), 0);
        EXPECT_EQ(m->GetScores(set, 2), 0);
        // The third value of an unplayed set is -1 and not 0 like the two sides' scores, so a
        // reset must not simply fill the array with zeros.
        EXPECT_EQ(m->GetScores(set, 3), -1);
    }
    EXPECT_EQ(m->FID, -1);
    EXPECT_EQ(m->FWinner, wnNone);
    EXPECT_TRUE(m->FUpdatePreviousPlayTime);
    EXPECT_FALSE(m->FStoreDrawInfo);
}

TEST_F(MatchLifecycleTest, ScoreIndexesOutsideTheArrayAreRangeErrors)
{
    // Valid sets run from 1 to 7 and valid values from 1 to 3. The pairs step just outside each of
    // these limits, and one set is negative.
    const std::pair<int, int> bad[] = {{0, 1}, {8, 1}, {1, 0}, {1, 4}, {-1, 2}};
    for (auto [set, value] : bad) {
        EXPECT_THROW(Final->GetScores(set, value), ERangeError) << set << "," << value;
        EXPECT_THROW(Final->SetScores(set, value, 1), ERangeError) << set << "," << value;
        EXPECT_THROW(Final->GetCalcScores(set, value), ERangeError) << set << "," << value;
        EXPECT_THROW(Final->SetCalcScores(set, value, 1), ERangeError) << set << "," << value;
    }
    // One past the last set is answered with false, while 0 is a range error. Code that counts
    // upwards while sets are played can therefore ask for set 8.
    EXPECT_FALSE(Final->SetPlayed(8));
    EXPECT_THROW(Final->SetPlayed(0), ERangeError);
}

TEST_F(MatchLifecycleTest, ChangedScoresMarkTheDrawForReprinting)
{
    RecordEvents();
    // The score already is 0, so this write is no change. The calculated score on the next line
    // does change, but it marks nothing for reprinting.
    Final->SetScores(1, 1, 0);
    Final->SetCalcScores(1, 1, 6);
    EXPECT_FALSE(Draw->FPrintModified);
    EXPECT_TRUE(Log.isEmpty());
    Final->SetScores(1, 1, 6);
    EXPECT_TRUE(Draw->FPrintModified);
    // The draw is saved because its print flag went from false to true; the changed score does not
    // save the match row by itself.
    EXPECT_EQ(Log, QStringList{"SaveDraw"});
    EXPECT_EQ(Final->GetScores(1, 1), 6);
    EXPECT_TRUE(Final->SetPlayed(1));
    EXPECT_FALSE(Final->SetPlayed(2));
}

TEST_F(MatchLifecycleTest, PlayTimeKeepsThePreviousTime)
{
    // A TDateTime counts days, so a time of day is a fraction added to the date: 10:00 adds 10 /
    // 24.
    const TDateTime t1 = Day1->FDate + EncodeTime(10, 0, 0, 0);
    const TDateTime t2 = Day1->FDate + EncodeTime(14, 0, 0, 0);
    Final->SetPlayTime(t1);
    EXPECT_EQ(Final->FPrevPlayTime, 0);
    EXPECT_TRUE(Final->FModified);
    Final->SetPlayTime(t2);
    EXPECT_EQ(Final->FPrevPlayTime, t1);
    // Every move keeps the time it came from.
    Final->SetPlayTime(t1);
    EXPECT_EQ(Final->FPrevPlayTime, t2);
    // A play time of 0 means unscheduled. The time that was left is still remembered, so the move
    // can be shown.
    Final->SetPlayTime(0);
    EXPECT_EQ(Final->FPrevPlayTime, t1);
    // Unscheduled and then put back at its former time: nothing previous to show.
    Final->SetPlayTime(t1);
    EXPECT_EQ(Final->FPrevPlayTime, 0);
    Final->FModified = false;
    Final->SetPlayTime(t1);
    EXPECT_FALSE(Final->FModified) << "an unchanged time changes nothing";

    Final->FUpdatePreviousPlayTime = false;
    // The 5 is just a marker that no scheduled time equals. With the update switched off the new
    // time is stored and the marker stays.
    Final->FPrevPlayTime = 5;
    Final->SetPlayTime(t2);
    EXPECT_EQ(Final->FPrevPlayTime, 5);
    EXPECT_EQ(Final->FPlayTime, t2);
}

TEST_F(MatchLifecycleTest, WinnerAndScoreStatusMarkTheRowModifiedOnChange)
{
    // Both calls pass the value the row already has. The setters compare first, so neither the row
    // nor the draw is marked.
    Final->SetWinner(wnNone);
    Final->SetScoreStatus(ssNormal);
    EXPECT_FALSE(Final->FModified);
    EXPECT_FALSE(Draw->FPrintModified);
    Final->SetWinner(wnSide2);
    EXPECT_TRUE(Final->FModified);
    EXPECT_TRUE(Draw->FPrintModified);
    // Taken back so that the next check can only be met by the score status and not by the winner
    // set before it.
    Final->SetModified(false);
    Final->SetScoreStatus(ssRetired);
    EXPECT_TRUE(Final->FModified);
    EXPECT_EQ(Final->FScoreStatus, ssRetired);
}

TEST_F(MatchLifecycleTest, LiveScoreAndVideoStreamingReportTheirStatusChange)
{
    // The professional edition counts changes of published matches: on in one counter, off in the other.
    ScopedEdition edition(1);
    Final->FPlayTime = Day1->FDate;
    // The match is on the first day and the plan is published up to the second, so its changes
    // count as changes of a published match.
    T->FPublishedUntil = Day2->FDate;
    int notices = 0;
    T->FOnTournamentStatusChanged = [&] { ++notices; };
    Final->SetLivescore(1);
    EXPECT_EQ(Final->FLivescore, 1);
    EXPECT_EQ(T->FStatusUpdate2, 1);
    Final->SetLivescore(0);
    EXPECT_EQ(T->FStatusUpdate1, 1);
    Final->SetVideoStreaming(3);
    EXPECT_EQ(Final->FVideoStreaming, 3);
    // The counters are shared by live score and video streaming and keep running: this is the
    // second switching on, and the value 3 counts as on just as 1 does.
    EXPECT_EQ(T->FStatusUpdate2, 2);
    Final->SetVideoStreaming(0);
    EXPECT_EQ(T->FStatusUpdate1, 2);
    // Each of the four calls changed a value and gave one notice.
    EXPECT_EQ(notices, 4);
}

TEST_F(MatchLifecycleTest, SettersKeepThePartnersListsInStep)
{
    Final->SetCourt(Court1);
    Final->SetLocation(Location);
    EXPECT_TRUE(Court1->FMatches->Contains(Final));
    // Moving to another court has to take the row out of the old court's list as well as put it
    // into the new one. The location is a separate link and stays.
    Final->SetCourt(Court2);
    EXPECT_FALSE(Court1->FMatches->Contains(Final));
    EXPECT_TRUE(Court2->FMatches->Contains(Final));
    EXPECT_TRUE(Location->FMatches->Contains(Final));
    Final->SetLocation(nullptr);
    EXPECT_FALSE(Location->FMatches->Contains(Final));

    TEntry* e = EntryList[0];
    // Set beforehand to show that SetEntry takes it back, since a row that gets an entry no longer
    // shows a bye.
    Final->FShowBye = true;
    Final->SetEntry(e);
    EXPECT_TRUE(e->FMatches->Contains(Final));
    EXPECT_FALSE(Final->FShowBye);
    EXPECT_TRUE(Draw->FPrintModified);
    Final->SetEntry(EntryList[1]);
    EXPECT_FALSE(e->FMatches->Contains(Final));
    EXPECT_TRUE(EntryList[1]->FMatches->Contains(Final));

    TLink* link = T->Links->Add();
    Lines[0]->SetLink(link);
    EXPECT_TRUE(link->FMatches->Contains(Lines[0]));
    Lines[0]->SetLink(nullptr);
    EXPECT_TRUE(link->FMatches->IsEmpty());

    TDraw* other = T->Draws->Add();
    Final->SetDraw(other);
    EXPECT_FALSE(Draw->FMatches->Contains(Final));
    EXPECT_TRUE(other->FMatches->Contains(Final));

    // A round-robin grid cell never holds an entry or a link.
    Draw->FDrawType = dtRoundRobin;
    Semi1->SetEntry(e);
    // Semi1 is still in Draw, while Final has moved to the other draw. The link's list was emptied
    // above, so a row found in it afterwards could only come from this call.
    Semi1->SetLink(link);
    EXPECT_EQ(Semi1->FEntry, nullptr);
    EXPECT_EQ(Semi1->FLink, nullptr);
    EXPECT_FALSE(e->FMatches->Contains(Semi1));
    EXPECT_TRUE(link->FMatches->IsEmpty());
}

TEST_F(MatchLifecycleTest, SaveFiresTheEventOrQueuesTheRowOnce)
{
    RecordEvents();
    // Half past twelve at two hours ahead of UTC is 10:30 UTC, the time that Save must stamp on
    // the row whatever the local zone.
    ScopedClock clock(QDateTime(QDate(2026, 5, 1), QTime(12, 30), QTimeZone(2 * 3600)));
    Final->SetWinner(wnSide1);
    Log.clear();
    Final->Save();
    EXPECT_EQ(Log, QStringList{"SaveMatch"});
    EXPECT_FALSE(Final->FModified);
    // The stamp is a floating-point number of days, hence the tolerance; 1e-9 of a day is less
    // than a tenth of a millisecond.
    EXPECT_NEAR(Final->FLastUpdatedUTC, EncodeDate(2026, 5, 1) + EncodeTime(10, 30, 0, 0), 1e-9);

    Log.clear();
    TOrvaneTransaction* tr = T->Transaction();
    tr->BeginTransaction();
    // While a transaction is open, Save puts the row in a queue instead of firing the event. Final
    // is saved twice but queued once, so with Semi1 the queue holds two rows in the order of their
    // first save.
    Final->Save();
    Final->Save();
    Semi1->Save();
    EXPECT_TRUE(Log.isEmpty());
    EXPECT_EQ(tr->MatchListSave->Count(), 2);
    EXPECT_EQ(tr->MatchListSave->Get(0), Final);
    tr->Commit();
    tr->MatchListSave->Clear();
}

TEST_F(MatchLifecycleTest, DeleteFiresTheEventOrQueuesTheIDAndLeavesNothingBehind)
{
    RecordEvents();
    Final->SetCourt(Court1);
    // Being scheduled on a court and being played there are separate links. Deleting the row must
    // undo both, or the court would keep a pointer to a row that is gone.
    Court1->FMatch = Final;
    T->ScheduledMatches->Add(Final);
    T->FilteredScheduledMatches->Add(Final);
    QList<TMatchList*> updated;
    T->FOnUpdateMatchList = [&](TMatchList* list) { updated << list; };
    const int before = T->Matches->Count();

    // From here on the test reads none of the row's fields and uses the pointer only to look for
    // it in lists.
    Final->Delete();
    EXPECT_TRUE(Log.contains("SaveCourt"));
    // The row's own event comes last, after the court has been saved without it, so the stored
    // data never has a court that refers to a deleted match.
    EXPECT_EQ(Log.last(), "DeleteMatch");
    EXPECT_EQ(Court1->FMatch, nullptr);
    EXPECT_TRUE(Court1->FMatches->IsEmpty());
    EXPECT_EQ(Semi1->FWinnerTo, nullptr);
    EXPECT_EQ(Semi2->FWinnerTo, nullptr);
    EXPECT_FALSE(Draw->FMatches->Contains(Final));
    EXPECT_TRUE(T->ScheduledMatches->IsEmpty());
    EXPECT_TRUE(T->FilteredScheduledMatches->IsEmpty());
    // The row leaves both schedule lists, but the update is announced once, for the full list and
    // not for the filtered one.
    EXPECT_EQ(updated, QList<TMatchList*>{T->ScheduledMatches.get()});
    EXPECT_EQ(T->Matches->Count(), before - 1);

    Log.clear();
    TOrvaneTransaction* tr = T->Transaction();
    tr->BeginTransaction();
    // The delete queue holds IDs and not rows, because the row has left the collection before the
    // commit. The row therefore needs an ID that can be recognised.
    Semi1->FID = 42;
    // Queued for saving first, so that the delete has something to take out of that queue.
    Semi1->Save();
    Semi1->Delete();
    EXPECT_TRUE(Log.isEmpty());
    EXPECT_EQ(tr->MatchListDelete, QList<int>{42});
    EXPECT_TRUE(tr->MatchListSave->IsEmpty()) << "a deleted row leaves the save queue";
    EXPECT_FALSE(EntryList[0]->FMatches->Contains(Semi1));
    tr->Commit();
}

TEST_F(MatchLifecycleTest, RowKindsAndPlaceTexts)
{
    // In the knock-out rows the thousands of the planning are the round counted back from the
    // final, and the rest is the line. Round r has 2^(r-1) lines in the draw itself: 2002 is the
    // second semi-final and of kind 0, while 2003 lies beyond the two lines and is of kind 1. An
    // offset of 100000 or more makes kind 2. For type 2, the round robin, the line number comes
    // from the thousands, so 3002 gives 3.
    const struct {
        int drawType;
        int playOffSize;
        int planning;
        int kind;
        int section;
        int lineNr;
    } cases[] = {
        {1, 0, 1001, 0, 0, 1}, {1, 0, 1002, 1, 0, 2},   {1, 0, 2003, 1, 0, 3},   {1, 0, 2002, 0, 0, 2},
        {1, 0, 1003, 1, 1, 3}, {1, 0, 2007, 1, 1, 7},   {1, 0, 101003, 2, 1, 3}, {3, 0, 3005, 1, 0, 5},
        {6, 0, 1002, 0, 0, 2}, {6, 2, 1002, 1, 0, 2},   {14, 0, 2003, 2, 0, 3},  {14, 0, 2002, 0, 0, 2},
        {2, 0, 3002, 0, 1, 3}, {5, 0, 201002, 2, 0, 2},
    };
    TMatch* m = T->Matches->Add();
    m->SetDraw(Draw);
    for (const auto& c : cases) {
        Draw->FDrawType = TDrawType(c.drawType);
        Draw->FPlayOffSize = c.playOffSize;
        m->FPlanning = c.planning;
        EXPECT_EQ(m->MatchDrawType(), c.kind) << "type " << c.drawType << " planning " << c.planning;
        EXPECT_EQ(m->EliminationSection(), c.section) << "type " << c.drawType << " planning " << c.planning;
        EXPECT_EQ(m->LineNr(), c.lineNr) << "type " << c.drawType << " planning " << c.planning;
        EXPECT_EQ(m->IsConsolation(), c.planning > 100000);
    }
    // The line is the first place played for, and the title spans 2^round places: 2005 starts at 5
    // and covers 4 places, giving 5-8, and 3009 covers 8, giving 9-16.
    for (auto [planning, title] : {std::pair{1003, "3-4"}, {2005, "5-8"}, {1001, "1-2"}, {3009, "9-16"}}) {
        m->FPlanning = planning;
        EXPECT_EQ(m->PlayoffTitle(), title);
    }
    m->FMatchNr = 12;
    EXPECT_EQ(m->MatchNrStr(), "#12");
    // A match number of 0 means that none was given, so the text is empty and not "#0".
    m->FMatchNr = 0;
    EXPECT_EQ(m->MatchNrStr(), "");
    EXPECT_EQ(m->AsCSV(), "");
}

TEST_F(MatchLifecycleTest, ByesAndCompletion)
{
    // A row with no entry and no rows feeding it is a bye. The semi-finals have no entry either,
    // but they have source lines and so are still to be played.
    TMatch* empty = NewRow(3005);
    EXPECT_TRUE(empty->IsBye());
    EXPECT_TRUE(empty->HasBye());
    EXPECT_FALSE(empty->IsByeWinner());
    EXPECT_FALSE(Lines[0]->IsBye());
    EXPECT_FALSE(Lines[0]->HasBye());
    EXPECT_FALSE(Semi1->IsBye());
    EXPECT_FALSE(Semi1->HasBye()) << "an undecided match is no bye";
    // Written to the field directly, which leaves the row without an entry; SetEntry below then
    // ends the state of a winner that is a bye.
    Semi1->FWinner = wnSide1;
    EXPECT_TRUE(Semi1->HasBye()) << "decided without a participant";
    EXPECT_TRUE(Semi1->IsByeWinner());
    Semi1->SetEntry(EntryList[0]);
    EXPECT_FALSE(Semi1->IsByeWinner());

    const struct {
        int winner;
        int status;
        // In these rows each winner value other than 0 completes the match, also 3 and also
        // together with status 2. Without a winner the statuses 4, 7 and 9 complete it, and 0, 1
        // and 2 do not.
        bool completed;
    } cases[] = {{0, 0, false}, {1, 0, true},  {3, 0, true},  {0, 4, true}, {0, 7, true},
                 {0, 9, true},  {0, 2, false}, {0, 1, false}, {2, 2, true}};
    for (const auto& c : cases) {
        Final->FWinner = c.winner;
        Final->FScoreStatus = c.status;
        EXPECT_EQ(Final->Completed(), c.completed) << c.winner << "/" << c.status;
    }
}

TEST_F(MatchLifecycleTest, SidesPlayersAndSeeds)
{
    Semi1->SetEntry(EntryList[0]);
    EXPECT_EQ(Semi1->Entry1(), EntryList[0]);
    EXPECT_EQ(Semi1->Entry2(), EntryList[1]);
    EXPECT_EQ(Semi1->Player1(), P1);
    EXPECT_EQ(Semi1->Player2(), nullptr);
    // Players are numbered across both sides, two places to a side. In singles the opponent is
    // therefore Player3, and Player2 is the missing partner of side 1.
    EXPECT_EQ(Semi1->Player3(), P2);
    EXPECT_EQ(Lines[0]->Entry1(), nullptr);
    EXPECT_TRUE(Semi1->IsPlayerConfirmed(P2));
    EXPECT_FALSE(Semi1->IsPlayerConfirmed(P3));
    EXPECT_FALSE(Semi1->IsPlayerConfirmed(nullptr));
    // The row already holds the entry, but without a winner nobody has won yet, so FEntry alone
    // does not decide this.
    EXPECT_FALSE(Semi1->IsEntryWinner(EntryList[0]));
    Semi1->FWinner = wnSide1;
    EXPECT_TRUE(Semi1->IsEntryWinner(EntryList[0]));
    EXPECT_FALSE(Semi1->IsEntryWinner(EntryList[1]));
    EXPECT_FALSE(Semi1->IsEntryWinner(nullptr));

    TPlayerList own;
    Semi1->GetEntryPlayers(&own);
    Semi1->GetEntryPlayers(&own);
    EXPECT_EQ(own.Count(), 1) << "each player once";

    // The final's sides are undecided except side 1: its players, then those who may still come.
    TPlayerList potential;
    Final->GetPotentialPlayers(&potential);
    // Semi1 holds P1's entry, so P2 is out. Semi2 is undecided, so both of its players can still
    // reach the final.
    EXPECT_EQ(potential.Items(), (std::vector<TPlayer*>{P1, P3, P4}));
    EXPECT_EQ(Final->NumPlayersPreviouwWeek(), 0);
    P4->FPlaysPreviousWeek = true;
    // P4 has not reached the final yet but is counted, because the number is taken from the
    // potential players.
    EXPECT_EQ(Final->NumPlayersPreviouwWeek(), 1);

    EXPECT_FALSE(Lines[0]->HasSeed());
    // The seed belongs to the entry's place in the stage and not to the entry, so it is set on the
    // stage entry.
    EntryList[0]->FStageEntries->Get(0)->FSeed1 = 1;
    EXPECT_TRUE(Lines[0]->HasSeed());
    EXPECT_FALSE(Lines[1]->HasSeed());
}

TEST_F(MatchLifecycleTest, PresenceCheckInAndReadiness)
{
    EXPECT_FALSE(Semi1->IsComplete());
    Semi1->FStatus = 1;
    EXPECT_FALSE(Semi1->IsComplete());
    // Each bit of the status stands for the presence of one player, numbered as above: 1 and 2 for
    // side 1, 4 and 8 for side 2. Singles needs players 1 and 3, which makes 1 + 4.
    Semi1->FStatus = 1 | 4;
    EXPECT_TRUE(Semi1->IsComplete());
    EXPECT_TRUE(Semi1->ReadyToPlay());

    Event->FEventType = gtDoubles;
    EXPECT_FALSE(Semi1->IsComplete()) << "doubles needs all four present";
    Semi1->FStatus = 1 | 2 | 4 | 8;
    EXPECT_TRUE(Semi1->IsComplete());

    // With check-in the players' own flags count; a missing partner is not checked in.
    T->FCheckInType = 1;
    P1->FCheckedIn = true;
    P2->FCheckedIn = true;
    // The status still has all four bits set, so this shows that with check-in the bits are no
    // longer looked at. The event is still a doubles, and neither side has a partner.
    EXPECT_FALSE(Semi1->IsComplete());
    Event->FEventType = gtSingles;
    EXPECT_TRUE(Semi1->IsComplete());

    P2->FIsPlaying = true;
    EXPECT_FALSE(Semi1->ReadyToPlay());
    P2->FIsPlaying = false;
    Semi1->SetCourt(Court1);
    // Having a court only means being scheduled there. The row is on court once the court's FMatch
    // points back to it, and from then on it is no longer ready to play.
    EXPECT_FALSE(Semi1->OnCourt());
    Court1->FMatch = Semi1;
    EXPECT_TRUE(Semi1->OnCourt());
    EXPECT_FALSE(Semi1->ReadyToPlay());
    Court1->FMatch = nullptr;
    Semi1->FWinner = wnSide1;
    EXPECT_FALSE(Semi1->ReadyToPlay());
}

TEST_F(MatchLifecycleTest, ReverseMatchByDrawType)
{
    TMatch* loser = AddLoserRow();
    // Semi-final 1 is fed by line 1, whose loser row is the consolation row: the two are each other's twin.
    EXPECT_EQ(Semi1->GetReverseMatch(), loser);
    EXPECT_EQ(loser->GetReverseMatch(), Semi1);
    // The lines that feed Semi2 lead to no loser row, so there is no twin to find.
    EXPECT_EQ(Semi2->GetReverseMatch(), nullptr);
    EXPECT_EQ(Lines[0]->GetReverseMatch(), nullptr);

    // A round-robin grid: cell (1, 2) mirrors cell (2, 1).
    TDraw* rr = T->Draws->Add();
    rr->FDrawType = dtRoundRobin;
    rr->FDrawSize = 3;
    std::map<int, TMatch*> cells;
    // Two cells mirror each other when the two numbers in their plannings change places: 1002
    // pairs with 2001, and 1003 with 3001.
    for (int planning : {1002, 2001, 1003, 3001}) {
        TMatch* m = NewRow(planning, rr);
        cells[planning] = m;
    }
    EXPECT_EQ(cells[1002]->GetReverseMatch(), cells[2001]);
    EXPECT_EQ(cells[2001]->GetReverseMatch(), cells[1002]);
    EXPECT_EQ(cells[1003]->GetReverseMatch(), cells[3001]);
    rr->FDrawType = dtRoundRobin3Times;
    EXPECT_EQ(cells[1002]->GetReverseMatch(), nullptr) << "a column inside the first grid has no twin";
    rr->FDrawType = dtRoundRobinHomeAndAway;
    // In a home-and-away draw the two cells are two matches of their own and not two views of one,
    // so neither may follow the other.
    EXPECT_EQ(cells[1002]->GetReverseMatch(), nullptr);
}

TEST_F(MatchLifecycleTest, SwapHomeAwaySwapsTheTwinToo)
{
    RecordEvents();
    TMatch* loser = AddLoserRow();
    Semi1->SwapHomeAway();
    EXPECT_TRUE(Semi1->FReverseHomeAway);
    EXPECT_TRUE(loser->FReverseHomeAway);
    // Both rows have changed, so both are saved; saving only one would leave the twins with
    // opposite sides once they are loaded again.
    EXPECT_EQ(Log.count("SaveMatch"), 2);
    Semi1->SwapHomeAway();
    EXPECT_FALSE(Semi1->FReverseHomeAway);
    EXPECT_FALSE(loser->FReverseHomeAway);
}

TEST_F(MatchLifecycleTest, ClearAllAndClearSchedule)
{
    RecordEvents();
    TOrderOfPlayItem* item = T->OrderOfPlayItems->Add();
    // The item points to the match and the match lists the item. Clearing the schedule must undo
    // both ends and save the item, which is a record of its own.
    item->SetMatch(Final);
    QStringList oop;
    T->FOnSaveOrderOfPlayItem = [&](TOrderOfPlayItem*) { oop << "SaveItem"; };
    int invalidated = 0;
    T->FOnInvalidateDraw = [&](TDraw*) { ++invalidated; };
    const TDateTime when = Day1->FDate + EncodeTime(10, 0, 0, 0);

    // A decided match keeps its schedule.
    Final->SetPlayTime(when);
    Final->SetCourt(Court1);
    Final->FWinner = wnSide1;
    Final->ClearSchedule();
    EXPECT_EQ(Final->FPlayTime, when);
    EXPECT_EQ(Final->FCourt, Court1);
    // The draw is redrawn even though the decided match kept its time and court.
    EXPECT_EQ(invalidated, 1);
    Final->FWinner = wnNone;
    Final->ClearSchedule();
    EXPECT_EQ(Final->FPlayTime, 0);
    EXPECT_EQ(Final->FCourt, nullptr);
    EXPECT_EQ(item->FMatch, nullptr);
    EXPECT_TRUE(Final->FOrderOfPlayItems->IsEmpty());
    EXPECT_EQ(oop, QStringList{"SaveItem"});
    EXPECT_EQ(invalidated, 2);

    Final->SetEntry(EntryList[0]);
    Final->SetWinner(wnSide1);
    Final->SetScoreStatus(ssRetired);
    Final->SetScores(1, 1, 6);
    // The third value is filled as well, because its cleared state is -1 and a reset to zeros
    // would not equal TScore::Cleared().
    Final->SetScores(1, 3, 7);
    Final->FDuration = 50;
    Final->FStatus = 5;
    Final->SetPlayTime(when);
    Final->SetLocation(Location);
    // Emptied so that the last event seen below comes from ClearAll and not from the setters
    // above.
    Log.clear();
    Final->ClearAll();
    EXPECT_EQ(Final->FEntry, nullptr);
    EXPECT_FALSE(EntryList[0]->FMatches->Contains(Final));
    EXPECT_EQ(Final->FWinner, wnNone);
    EXPECT_EQ(Final->FScoreStatus, ssNormal);
    EXPECT_EQ(Final->FScores, TScore::Cleared());
    EXPECT_EQ(Final->FDuration, 0);
    EXPECT_EQ(Final->FStatus, 0);
    EXPECT_EQ(Final->FPlayTime, 0);
    EXPECT_EQ(Final->FLocation, nullptr);
    EXPECT_EQ(Log.last(), "SaveMatch");
}

TEST_F(MatchLifecycleTest, ClearMatchResetsWhatItIsAskedTo)
{
    RecordEvents();
    TOfficial* official = T->Officials->Add();
    const TDateTime when = Day1->FDate + EncodeTime(10, 0, 0, 0);
    // Gives the row something in each group that ClearMatch can reset. The links go through their
    // setters so that the partners' lists are filled too; winner and status are written directly.
    const auto fill = [&] {
        Final->SetEntry(EntryList[0]);
        Final->FWinner = wnSide1;
        Final->FScoreStatus = ssRetired;
        Final->SetScores(2, 2, 3);
        Final->FShuttles = 4;
        Final->FTeam1PenaltyPointsRubbers = 2;
        Final->FStatus = 5;
        Final->SetPlayTime(when);
        Final->SetCourt(Court1);
        Final->SetLocation(Location);
        Final->SetOfficial1(official);
    };

    fill();
    // The second flag clears the result, to which the entry, shuttles and penalty points belong.
    // Time, court and official are not part of it.
    Final->ClearMatch(false, true, false, false, false, false);
    EXPECT_EQ(Final->FEntry, nullptr) << "a match row loses the winner it held";
    EXPECT_EQ(Final->FWinner, wnNone);
    EXPECT_EQ(Final->FScoreStatus, ssNormal);
    EXPECT_EQ(Final->FScores, TScore::Cleared());
    EXPECT_EQ(Final->FShuttles, 0);
    EXPECT_EQ(Final->FTeam1PenaltyPointsRubbers, 0);
    EXPECT_EQ(Final->FPlayTime, when) << "the time stays";
    EXPECT_EQ(Final->FCourt, Court1);
    EXPECT_EQ(Final->FOfficial1, official);
    EXPECT_EQ(Log.last(), "SaveMatch");

    // Filled again because the call before emptied the result, and the next checks need a decided
    // match.
    fill();
    // The first and last flags together drop the presence status and the official but leave the
    // result. The winner that stays is what protects the time.
    Final->ClearMatch(true, false, false, false, false, true);
    EXPECT_EQ(Final->FWinner, wnSide1) << "no result cleared";
    EXPECT_EQ(Final->FPlayTime, when) << "a decided match keeps its time";
    EXPECT_EQ(Final->FStatus, 0);
    EXPECT_EQ(Final->FOfficial1, nullptr);
    EXPECT_FALSE(official->FMatches->Contains(Final));

    Final->FWinner = wnNone;
    // The same first flag as before now clears time and court, because the match is no longer
    // decided.
    Final->ClearMatch(true, false, false, false, false, false);
    EXPECT_EQ(Final->FPlayTime, 0);
    EXPECT_EQ(Final->FCourt, nullptr);

    // A draw line keeps its entry when only its result is cleared, and loses it with the player.
    Lines[0]->FWinner = wnSide1;
    Lines[0]->ClearMatch(false, true, false, false, false, false);
    EXPECT_EQ(Lines[0]->FEntry, EntryList[0]);
    EXPECT_EQ(Lines[0]->FWinner, wnNone);
    TLink* link = T->Links->Add();
    Lines[1]->SetLink(link);
    // The three middle flags take the entry and the link from the line. The link's own list must
    // lose the row too.
    Lines[1]->ClearMatch(false, false, true, true, true, false);
    EXPECT_EQ(Lines[1]->FEntry, nullptr);
    EXPECT_EQ(Lines[1]->FLink, nullptr);
    EXPECT_TRUE(link->FMatches->IsEmpty());
}

TEST_F(MatchLifecycleTest, ClearMatchClearsTheRubbers)
{
    TSubMatch* rubber = T->SubMatches->Add();
    rubber->SetMatch(Final);
    rubber->SetTeam1Player1(P1);
    rubber->SetTeam1Player3(P3);
    rubber->FWinner = wnSide2;
    rubber->FScores.Set(1, 1, 6);
    rubber->SetCourt(Court2);
    int saved = 0;
    T->FOnSaveSubMatch = [&](TSubMatch*) { ++saved; };
    // Clearing the result of the team match reaches down into its rubbers: players, winner, score
    // and court go, and each player's list of rubbers is kept in step. The rubber is saved once,
    // after all its changes.
    Final->ClearMatch(false, true, false, false, false, false);
    EXPECT_EQ(rubber->FTeam1Player1, nullptr);
    EXPECT_FALSE(P1->FSubMatches->Contains(rubber));
    EXPECT_EQ(rubber->FTeam1Player3, P3) << "third players stay";
    EXPECT_EQ(rubber->FWinner, wnNone);
    EXPECT_EQ(rubber->FScores, TScore::Cleared());
    EXPECT_EQ(rubber->FCourt, nullptr);
    EXPECT_EQ(saved, 1);
}

TEST_F(MatchLifecycleTest, RubbersOfATeamMatch)
{
    // With no rubbers there is none left to play, so both questions are answered with yes, while
    // nothing is in progress.
    EXPECT_TRUE(Final->TeamMatchCompleted());
    EXPECT_TRUE(Final->SubMatchesFinished());
    EXPECT_FALSE(Final->SubMatchesInProgress());
    TSubMatch* r1 = T->SubMatches->Add();
    TSubMatch* r2 = T->SubMatches->Add();
    r1->SetMatch(Final);
    r2->SetMatch(Final);
    EXPECT_FALSE(Final->TeamMatchCompleted());
    r1->FWinner = wnSide1;
    EXPECT_TRUE(Final->SubMatchesInProgress());
    EXPECT_FALSE(Final->SubMatchesFinished());
    // A rubber marked as not played needs no winner for the team match to be completed, but
    // SubMatchesFinished still wants a winner for each rubber. The two questions differ in just
    // this case.
    r2->FScoreStatus = ssNotPlayed;
    EXPECT_TRUE(Final->TeamMatchCompleted());
    EXPECT_FALSE(Final->SubMatchesFinished());
    r2->FWinner = wnSide2;
    EXPECT_TRUE(Final->SubMatchesFinished());
    Final->FWinner = wnSide1;
    // One side has won the team match, and that ends its progress whatever its rubbers say.
    EXPECT_FALSE(Final->SubMatchesInProgress());

    EXPECT_FALSE(Final->SubMatchOnCourt());
    Final->SetCourt(Court1);
    r2->SetCourt(Court1);
    // As with a whole match, a shared court is not enough: the court itself must name the rubber
    // being played.
    Court1->FSubMatch = r2;
    EXPECT_TRUE(Final->SubMatchOnCourt());
}

TEST_F(MatchLifecycleTest, ScoringFormatOfARowAndItsCalculatedScore)
{
    TScoringFormat* main = T->ScoringFormats->Add();
    main->FNumSets = 3;
    main->FLastSettype = 101;
    TScoringFormat* cons = T->ScoringFormats->Add();
    cons->FNumSets = 1;
    TScoringFormat* own = T->ScoringFormats->Add();
    T->DefaultScore = 6;

    EXPECT_EQ(Final->GetMatchScoringFormat(), main) << "no stage format: the first format is the default";
    Stage->SetScoringFormat(main);
    TMatch* consRow = NewRow(101001);
    TMatch* playOff = NewRow(1002);
    EXPECT_EQ(Final->GetMatchScoringFormat(), main);
    EXPECT_EQ(playOff->GetMatchScoringFormat(), main) << "a play-off without a consolation format";
    Stage->SetScoringFormatCons(cons);
    EXPECT_EQ(playOff->GetMatchScoringFormat(), cons);
    EXPECT_EQ(consRow->GetMatchScoringFormat(), cons);
    // The row's own format goes before those of the stage. It is removed again below so that the
    // calculated score is worked out with the main format.
    Final->FScoringFormat = own;
    EXPECT_EQ(Final->GetMatchScoringFormat(), own);
    Final->FScoringFormat = nullptr;

    // Retired at 4-6, 3-1 under best of three with a match tie-break.
    Final->SetScores(1, 1, 4);
    Final->SetScores(1, 2, 6);
    Final->SetScores(2, 1, 3);
    Final->SetScores(2, 2, 1);
    Final->FWinner = wnSide1;
    Final->FScoreStatus = ssRetired;
    // Completes the score as if the winner had played on: the second set is raised from 3 to 6
    // games, and the match tie-break that is then needed is given as 10-0. The result goes to the
    // calculated score alone.
    Final->InitCalcSore();
    EXPECT_EQ(Final->GetCalcScores(2, 1), 6);
    EXPECT_EQ(Final->GetCalcScores(3, 1), 10);
    EXPECT_EQ(Final->GetCalcScores(3, 2), 0);
    EXPECT_EQ(Final->GetScores(2, 1), 3) << "the entered score stays";
}

TEST_F(MatchLifecycleTest, CollectionLookups)
{
    Final->FForeignID = "AB-12";
    // Rows without a foreign ID may hold blanks. A blank search text must not find them, or it
    // would return some unrelated row.
    Semi1->FForeignID = " ";
    Draw->FID = 9;
    EXPECT_EQ(T->Matches->ItemByForeignID("ab-12"), Final);
    EXPECT_EQ(T->Matches->ItemByForeignID("  "), nullptr);
    EXPECT_EQ(T->Matches->ItemByForeignID("X"), nullptr);
    EXPECT_EQ(T->Matches->MatchByDrawPlanning(9, 2002), Semi2);
    EXPECT_EQ(T->Matches->MatchByDrawPlanning(8, 2002), nullptr);
    // A planning or an ID of 0 means none, so it finds nothing.
    EXPECT_EQ(T->Matches->MatchByDrawPlanning(9, 0), nullptr);
    Final->FID = 17;
    EXPECT_EQ(T->Matches->ItemByID(17), Final);
    EXPECT_EQ(T->Matches->ItemByID(0), nullptr);
}

TEST_F(MatchLifecycleTest, WindowRequestsFireOnlyWhenAssigned)
{
    // No handler is assigned yet, so these three calls only have to return without harm.
    Final->Show();
    Final->ShowOOP();
    Final->ShowInDraw();
    QStringList seen;
    T->FShowMatchEvent = [&](TMatch* m) { seen << QStringLiteral("show %1").arg(m->FPlanning); };
    T->FShowOOPMatchEvent = [&](TMatch* m) { seen << QStringLiteral("oop %1").arg(m->FPlanning); };
    T->FOnShowMatchInDraw = [&](TMatch* m) { seen << QStringLiteral("draw %1").arg(m->FPlanning); };
    Final->Show();
    Final->ShowOOP();
    Semi1->ShowInDraw();
    EXPECT_EQ(seen, (QStringList{"show 1001", "oop 1001", "draw 2001"}));
}

TEST_F(MatchLifecycleTest, DrawNamesPerEdition)
{
    TDraw* second = T->Draws->Add();
    second->FName = "Plate";
    TMatch* consolation = NewRow(101001);
    const struct {
        int edition;
        bool twoDraws;
        const char* draw;
        const char* row;
        const char* consolationRow;
    } cases[] = {
        {0, false, "Men's Singles", "Men's Singles", "Men's Singles"},
        {0, true, "Men's Singles - Main Draw", "Men's Singles - Main Draw", "Men's Singles - Main Draw"},
        // Without "Main Draw" the row names its event alone, not the event and an empty draw name.
        {6, false, "Men's Singles - Main Draw", "Men's Singles", "Men's Singles - Consolation"},
        {1, false, "Men's Singles - Main Draw", "Men's Singles - Main Draw", "Men's Singles - Main DrawConsolation"},
        {5, true, "Men's Singles - Main Draw", "Men's Singles", "Men's Singles - Consolation"},
    };
    for (const auto& c : cases) {
        ScopedEdition edition(c.edition);
        // Attaching the second draw gives the event two draws, and nullptr takes it out again, so
        // each row of the table sets its own number of draws whatever the row before left.
        second->SetEvent(c.twoDraws ? Event : nullptr);
        EXPECT_EQ(Draw->DrawName(), c.draw) << "edition " << c.edition;
        EXPECT_EQ(Final->DrawName(), c.row) << "edition " << c.edition;
        EXPECT_EQ(consolation->DrawName(), c.consolationRow) << "edition " << c.edition;
    }
    {
        ScopedEdition edition(0);
        // Differs from the event's name in case only, which counts as the same name. The result
        // keeps the draw's spelling.
        Draw->FName = "men's singles";
        EXPECT_EQ(Draw->DrawName(), "men's singles") << "the same name once";
    }
    EXPECT_EQ(T->Matches->Add()->DrawName(), "");
    second->SetEvent(nullptr);
    EXPECT_EQ(second->DrawName(), "") << "no event, no name";
}

TEST_F(MatchLifecycleTest, PropertiesOfTheRowsParticipants)
{
    QStringList seen;
    T->FOnEntryProperties = [&](TEntry* e) { seen << "entry " + e->FPlayer1->FName; };
    T->FOnStageEntryProperties = [&](TStageEntry* se) { seen << "stage entry " + se->FEntry->FPlayer1->FName; };
    T->FOnInvalidateDraw = [&](TDraw*) { seen << "invalidate"; };
    Lines[1]->EntryProperties();
    Lines[1]->StageEntryProperties();
    Semi1->EntryProperties();
    Semi1->StageEntryProperties();
    // Semi1 holds no entry yet, so its two calls open nothing, but each of the four calls still
    // has the draw redrawn.
    EXPECT_EQ(seen, (QStringList{"entry Baker", "invalidate", "stage entry Baker", "invalidate", "invalidate",
                                 "invalidate"}));
}

TEST_F(MatchLifecycleTest, GamesOfTheCalculatedScore)
{
    TScoringFormat* f = T->ScoringFormats->Add();
    f->FNumSets = 3;
    f->FLastSettype = 101;
    Final->FScoringFormat = f;
    EXPECT_FALSE(Final->HasScore());
    // 6-4, 3-6, 10-7: the match tie-break counts as one game for its winner.
    const int sets[][2] = {{6, 4}, {3, 6}, {10, 7}};
    for (int s = 1; s <= 3; ++s) {
        // The scores count sets from 1 and the array from 0, hence s - 1.
        Final->SetCalcScores(s, 1, sets[s - 1][0]);
        Final->SetCalcScores(s, 2, sets[s - 1][1]);
    }
    // Side 1 has 6 + 3 + 1 games and side 2 has 4 + 6 + 0. The last set's type makes the 10-7 a
    // match tie-break; counted as games it would give 19 and 17.
    EXPECT_EQ(Final->GamesFor(), 10);
    EXPECT_EQ(Final->GamesAgainst(), 10);
    EXPECT_TRUE(Final->HasScore());
    EXPECT_FALSE(Semi1->HasScore()) << "the entered score alone does not count";
    Semi1->SetScores(1, 1, 6);
    EXPECT_FALSE(Semi1->HasScore());
}

TEST_F(MatchLifecycleTest, RubbersHaveThePlayersTheirTypeNeeds)
{
    EXPECT_TRUE(Final->SubMatchesComplete()) << "no rubbers";
    // Triples, type 103, has three players a side and is not a doubles, so IsDoubles cannot stand
    // in for "more than one player". The type 99, which has no special treatment, falls back to
    // one player a side.
    const struct {
        int matchType;
        int perSide;
        bool doubles;
    } types[] = {{1, 1, false}, {2, 1, false},   {3, 2, true},   {4, 2, true},    {5, 2, true},
                 {7, 1, false}, {11, 1, false},  {12, 1, false}, {13, 2, true},   {14, 2, true},
                 {17, 2, true}, {101, 1, false}, {102, 2, true}, {103, 3, false}, {99, 1, false}};
    TSubMatch* rubber = T->SubMatches->Add();
    rubber->SetMatch(Final);
    for (const auto& c : types) {
        rubber->FMatchType = c.matchType;
        EXPECT_EQ(rubber->IsDoubles(), c.doubles) << c.matchType;
        EXPECT_EQ(rubber->IsTriples(), c.matchType == mtcTriples) << c.matchType;
        EXPECT_EQ(rubber->NumPlayersPerTeam(), c.perSide) << c.matchType;
    }
    rubber->SetTeam1Player1(P1);
    rubber->SetTeam2Player1(P2);
    rubber->FMatchType = mtcMenSingles;
    EXPECT_TRUE(Final->SubMatchesComplete());
    // Changing the type alone makes the same rubber incomplete, since the number of players needed
    // is worked out from the type on each call.
    rubber->FMatchType = mtcMenDoubles;
    EXPECT_FALSE(Final->SubMatchesComplete());
    rubber->SetTeam1Player2(P3);
    rubber->SetTeam2Player2(P4);
    EXPECT_TRUE(Final->SubMatchesComplete());
    rubber->FMatchType = mtcTriples;
    EXPECT_FALSE(Final->SubMatchesComplete());
    // P3 and P4 already hold the second places. Completeness asks whether each place is filled and
    // not whether the players differ.
    rubber->SetTeam1Player3(P3);
    rubber->SetTeam2Player3(P4);
    EXPECT_TRUE(rubber->PlayersComplete());
}
