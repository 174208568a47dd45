// Loading the rows of one or all draws into matches: references, the draw tree from planning numbers,
// reloading, and the repairs made after the rows of a draw are read.
#include "MatchFixture.h"

#include "foundation/Progress.h"
#include "platform/ui/ProgressBar.h"

#include <algorithm>

namespace {

// Rows are written straight into the playermatch table, or saved from model matches, then read by
// FModule.LoadDraw and compared with the TMatch objects it leaves behind. LoadDraw without an
// argument reads all draws, and with one it reads that draw's rows. The tree is stored as planning
// numbers: van1 and van2 become FSource1 and FSource2, wn becomes FWinnerTo and vn becomes
// FLoserTo. Draws must be in the model before the load, and some tests load twice to check that
// objects are kept. Where loading adds or corrects something, the stored row is checked as well.
class MatchLoadTest : public MatchTableFixture {
  protected:
    // Looks in Draw, whose id is 5, and returns null when no match has that planning number; tests
    // use this both to find matches and to prove that one is absent.
    TMatch* Row5(int planning) const { return Draw->FMatches->ItemByDrawPlanning(5, planning); }
};

// Seven rows form the tree 3001..3004 into 2001 and 2002 into 1001. Ids that match nothing (entry,
// official and court 999, planning 7777) must end as null pointers without stopping the load.
TEST_F(MatchLoadTest, HandWrittenRowsResolveTheirTreeAndReferences)
{
    Insert(Draw5(3001) + ",entry=21,wn=2001");
    Insert(Draw5(3002) + ",entry=22,wn=2001");
    Insert(Draw5(3003) + ",entry=999,link=31,wn=2002");
    Insert(Draw5(3004) + ",wn=2002");
    Insert(Draw5(2001) + ",van1=3001,van2=3002,wn=1001,court=41,location=51,official1=61,official2=999,"
                         "scoringformatnew=71,scoringformat=3,winner=1,entry=21,scorestatus=2,duration=1500,"
                         "matchnr=12,roundnr=2,team1set1=6,team2set1=4,set1tiebreak=NULL,team1set2=7,team2set2=6,"
                         "set2tiebreak=5,note='long',livescore=1,lastupdated=46000.5,code='ABC'");
    Insert(Draw5(2002) + ",van1=3003,van2=3004,wn=1001,vn=7777,court=999");
    Insert(Draw5(1001) + ",van1=2001,van2=2002");
    // No draw has id 404 and the next row names no draw at all, so nine rows give seven matches.
    Insert(QStringLiteral("draw=404,planning=1001"));
    Insert(QStringLiteral("planning=1001"));

    FModule.LoadDraw();

    EXPECT_EQ(FTournament.Matches->Count(), 7); // rows of missing draws are skipped
    ASSERT_EQ(Draw->FMatches->Count(), 7);
    TMatch* semi1 = Row5(2001);
    TMatch* semi2 = Row5(2002);
    TMatch* final = Row5(1001);
    ASSERT_TRUE(semi1 && semi2 && final);
    EXPECT_EQ(final->FSource1, semi1);
    EXPECT_EQ(final->FSource2, semi2);
    EXPECT_EQ(semi1->FSource1, Row5(3001));
    EXPECT_EQ(semi1->FSource2, Row5(3002));
    EXPECT_EQ(semi1->FWinnerTo, final);
    EXPECT_EQ(Row5(3004)->FWinnerTo, semi2);
    EXPECT_EQ(semi2->FLoserTo, nullptr); // a planning number without a row
    EXPECT_EQ(Row5(3001)->FSource1, nullptr);

    EXPECT_EQ(Row5(3001)->FEntry, Entries[0]);
    EXPECT_TRUE(Entries[0]->FMatches->Contains(Row5(3001)));
    EXPECT_EQ(Row5(3003)->FEntry, nullptr); // an id no entry has
    EXPECT_EQ(Row5(3003)->FLink, Link);
    EXPECT_EQ(semi1->FCourt, Court);
    EXPECT_TRUE(Court->FMatches->Contains(semi1));
    EXPECT_EQ(semi2->FCourt, nullptr);
    EXPECT_EQ(semi1->FLocation, Location);
    EXPECT_EQ(semi1->FOfficial1, Official1);
    EXPECT_EQ(semi1->FOfficial2, nullptr);
    EXPECT_EQ(semi1->FScoringFormat, Format);
    // The old column stays a plain number, while scoringformatnew is resolved to a format object.
    EXPECT_EQ(semi1->FScoringFormat_old, 3);
    EXPECT_EQ(semi1->FWinner, wnSide1);
    EXPECT_EQ(semi1->FScoreStatus, ssRetired);
    // The row holds 1500, which is brought down to 999 on loading.
    EXPECT_EQ(semi1->FDuration, 999);
    EXPECT_EQ(semi1->FMatchNr, 12);
    // The single matchnr column fills both the fixture number and the match number.
    EXPECT_EQ(semi1->FFixtureMatchNr, 12);
    EXPECT_EQ(semi1->FRoundNr, 2);
    // The first argument is the set; in the second, 1 and 2 are the teams' games and 3 is the
    // tie-break.
    EXPECT_EQ(semi1->GetScores(1, 1), 6);
    EXPECT_EQ(semi1->GetScores(1, 2), 4);
    EXPECT_EQ(semi1->GetScores(1, 3), -1); // NULL tie-break: the new match's "none"
    EXPECT_EQ(semi1->GetScores(2, 3), 5);
    EXPECT_EQ(semi1->FNote, QStringLiteral("long"));
    EXPECT_EQ(semi1->FLivescore, 1);
    EXPECT_DOUBLE_EQ(semi1->FLastUpdatedUTC, 46000.5);
    EXPECT_EQ(semi1->FCode, QStringLiteral("ABC"));
    // The loading mark must be off again once the load returns.
    EXPECT_FALSE(Draw->FDrawLoading);
}

TEST_F(MatchLoadTest, ASavedMatchComesBackFromItsRow)
{
    // The two lines need to be matches of their own, since the sources of 2001 are stored as
    // planning numbers and looked up again on loading.
    TMatch* line1 = AddMatch(Draw, 3001);
    TMatch* line2 = AddMatch(Draw, 3002);
    TMatch* m = AddMatch(Draw, 2001);
    m->FSource1 = line1;
    m->FSource2 = line2;
    line1->FWinnerTo = m;
    line2->FWinnerTo = m;
    for (TMatch* x : {line1, line2, m})
        x->FStoreDrawInfo = true;
    m->SetEntry(Entries[1]);
    m->SetCourt(Court);
    m->SetOfficial2(Official2);
    m->SetWinner(wnSide2);
    m->FPlayTime = EncodeDate(2026, 7, 3) + EncodeTime(11, 0, 0, 0);
    m->FPrevPlayTime = EncodeDate(2026, 7, 2);
    // Times are day counts with the time of day as a fraction, so .25 is 06:00 and .5 is 12:00.
    m->FStartTime = 46100.25;
    m->FEndTime = 46100.5;
    m->SetScores(1, 1, 6);
    m->SetScores(1, 2, 7);
    m->SetScores(1, 3, 3);
    // The two numbers differ on purpose: only the fixture number comes back, so after the load
    // both are 9 and the 40 is gone.
    m->FFixtureMatchNr = 9;
    m->FMatchNr = 40;
    m->FRoundNr = 1;  // a numbered draw keeps its stored numbers at load
    m->FShowBye = true;
    m->FReverseHomeAway = true;
    m->FNote = QStringLiteral("rain");
    m->FResultOverride = 2;
    m->FVideoStreaming = 1;
    // The saves must come before the changes below, because the file is then the only holder of
    // the values that the load has to restore.
    for (TMatch* x : {line1, line2, m})
        FModule.SaveMatch(x);

    // The model drifts from the file; loading the draw brings the stored values back.
    m->SetCourt(nullptr);
    m->SetEntry(nullptr);
    m->SetWinner(wnNone);
    m->FPlayTime = 0;
    m->FSource1 = nullptr;
    m->FMatchNr = 40;
    m->FShowBye = false;
    m->FNote.clear();
    FModule.LoadDraw(Draw);

    // Still three: the rows are read into the objects that were saved, so the pointers line1,
    // line2 and m stay usable after the load.
    EXPECT_EQ(FTournament.Matches->Count(), 3);
    EXPECT_EQ(m->FEntry, Entries[1]);
    EXPECT_EQ(m->FCourt, Court);
    EXPECT_EQ(m->FOfficial2, Official2);
    EXPECT_EQ(m->FWinner, wnSide2);
    EXPECT_DOUBLE_EQ(m->FPlayTime, EncodeDate(2026, 7, 3) + EncodeTime(11, 0, 0, 0));
    EXPECT_DOUBLE_EQ(m->FPrevPlayTime, EncodeDate(2026, 7, 2));
    EXPECT_DOUBLE_EQ(m->FStartTime, 46100.25);
    EXPECT_EQ(m->FSource1, line1);
    EXPECT_EQ(m->GetScores(1, 2), 7);
    EXPECT_EQ(m->GetScores(1, 3), 3);
    EXPECT_EQ(m->FFixtureMatchNr, 9);
    EXPECT_EQ(m->FMatchNr, 9);
    EXPECT_TRUE(m->FShowBye);
    EXPECT_TRUE(m->FReverseHomeAway);
    EXPECT_EQ(m->FNote, QStringLiteral("rain"));
    EXPECT_EQ(m->FResultOverride, 2);
    EXPECT_EQ(m->FVideoStreaming, 1);
}

TEST_F(MatchLoadTest, ReloadingADrawKeepsItsMatchesAndDropsRowsThatAreGone)
{
    Insert(Draw5(3001));
    const int gone = Insert(Draw5(3002));
    const int kept = Insert(Draw5(2001) + ",van1=3001,van2=3002");
    Insert(QStringLiteral("draw=6,planning=1001"));
    FModule.LoadDraw();
    // This pointer is held across the second load to show that the object itself survives, not
    // just an equal one.
    TMatch* match = FTournament.Matches->ItemByID(kept);
    TMatch* other = OtherDraw->FMatches->GetMatch(0);
    ASSERT_TRUE(match);
    // Never saved, so the load must overwrite it with the value in the row.
    match->FCode = QStringLiteral("in memory only");

    // The file is changed behind the model's back: one row goes, one gets a result, and the row of
    // draw 6 changes too although that draw is not reloaded.
    Exec(QStringLiteral("delete from playermatch where id=%1").arg(gone));
    Exec(QStringLiteral("update playermatch set winner=1, code='stored' where id=%1").arg(kept));
    Exec(QStringLiteral("update playermatch set winner=2 where draw=6"));
    FModule.LoadDraw(Draw);

    EXPECT_EQ(FTournament.Matches->ItemByID(kept), match);
    EXPECT_EQ(match->FWinner, wnSide1);
    EXPECT_EQ(match->FCode, QStringLiteral("stored"));
    EXPECT_EQ(Draw->FMatches->Count(), 2);
    // The row still says van2=3002, but no row has that number any more, so the link must be
    // cleared rather than left on the dropped match.
    EXPECT_EQ(match->FSource2, nullptr);
    EXPECT_FALSE(Draw->FMatches->Contains(FTournament.Matches->ItemByID(gone)));
    // Another draw's rows were not read.
    EXPECT_EQ(OtherDraw->FMatches->Count(), 1);
    EXPECT_EQ(other->FWinner, wnNone);
}

// Reloading every draw finds each row's match among thousands of others: every row comes back into the
// object it had, and what points at those objects (the draw tree, a court, an entry) still holds.
TEST_F(MatchLoadTest, ReloadingEveryDrawKeepsEachMatchAndWhatPointsAtIt)
{
    // Elimination draws of 64 lines in both draws: lines 7001..7064 up to the final 1001.
    FModule.ADOConnection1.BeginTrans();
    for (TDraw* draw : {Draw, OtherDraw})
        for (int round = 7; round >= 1; --round) {
            // Round 7 has 64 rows and round 1 has one, 127 in each draw.
            const int rows = 1 << (round - 1);
            for (int r = 1; r <= rows; ++r) {
                QString row = QStringLiteral("draw=%1,planning=%2").arg(draw->ID()).arg(round * 1000 + r);
                // The second of the two matches feeding this one. For round 6, r=3 it is 7006, so
                // planning 6003 gets van1=7005 and van2=7006.
                const int below = (round + 1) * 1000 + 2 * r;
                if (round < 7)
                    row += QStringLiteral(",van1=%1,van2=%2").arg(below - 1).arg(below);
                // The opposite direction, with two neighbours sharing a target: 7005 and 7006 both
                // give (5+1)/2 = (6+1)/2 = 3, so wn=6003.
                if (round > 1)
                    row += QStringLiteral(",wn=%1").arg((round - 1) * 1000 + (r + 1) / 2);
                // The first four lines of both draws get entries 21 to 24, so each entry is in two
                // matches.
                if (round == 7 && r <= 4)
                    row += QStringLiteral(",entry=%1").arg(20 + r);
                Insert(row);
            }
        }
    // The 254 inserts are committed together before the load reads them.
    FModule.ADOConnection1.CommitTrans();
    FModule.LoadDraw();
    ASSERT_EQ(FTournament.Matches->Count(), 2 * 127);
    QList<TMatch*> before;
    for (TMatch* m : *FTournament.Matches)
        before << m;
    // This match is linked to the court in memory only, as no inserted row names a court. The
    // pointer stays valid only if the reload reuses the object.
    TMatch* onCourt = OtherDraw->FMatches->ItemByDrawPlanning(6, 3003);
    ASSERT_TRUE(onCourt);
    Court->FMatch = onCourt;
    TMatch* line = Row5(7002);
    ASSERT_TRUE(line);
    ASSERT_TRUE(Entries[1]->FMatches->Contains(line));
    // Taken before the reload, so that a load adding the match to its entry a second time would
    // show as a higher count.
    const int entryMatches = Entries[1]->FMatches->Count(); // its line in both draws

    // Changes 3003 in both draws, which lets the check of onCourt's winner prove that the rows
    // were really read again into the old objects.
    Exec(QStringLiteral("update playermatch set winner = 1 where planning = 3003"));
    FModule.LoadDraw();

    ASSERT_EQ(FTournament.Matches->Count(), before.size());
    for (TMatch* m : before) {
        SCOPED_TRACE(m->FPlanning);
        EXPECT_EQ(FTournament.Matches->ItemByID(m->ID()), m);
        EXPECT_TRUE(m->FDraw->FMatches->Contains(m));
        // The lines of round 7 have no sources. Elsewhere both directions of the link must agree
        // and stay among the objects known before.
        for (TMatch* source : {m->FSource1, m->FSource2})
            if (source) {
                EXPECT_TRUE(before.contains(source));
                EXPECT_EQ(source->FWinnerTo, m);
            }
    }
    EXPECT_EQ(Draw->FMatches->Count(), 127);
    EXPECT_EQ(OtherDraw->FMatches->Count(), 127);
    EXPECT_EQ(Court->FMatch, onCourt);
    EXPECT_EQ(onCourt->FWinner, wnSide1);
    EXPECT_EQ(Row5(1001)->FSource1, Row5(2001));
    EXPECT_EQ(Row5(7002), line);
    EXPECT_EQ(line->FEntry, Entries[1]);
    EXPECT_EQ(Entries[1]->FMatches->Count(), entryMatches);
}

// The two rows for 2001 carry one source each. Links go to the match that the planning number
// finds, so the second row, having no van1, clears the source the first row set.
TEST_F(MatchLoadTest, TwoRowsWithOnePlanningNumberLeadToTheFirst)
{
    const int first = Insert(Draw5(2001) + ",van1=3001");
    const int second = Insert(Draw5(2001) + ",van2=3002");
    Insert(Draw5(3001) + ",wn=2001");
    Insert(Draw5(3002) + ",wn=2001");
    FModule.LoadDraw(Draw);
    TMatch* a = FTournament.Matches->ItemByID(first);
    TMatch* b = FTournament.Matches->ItemByID(second);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Draw->FMatches->Count(), 4);
    // The second row's links overwrite the first's on the first match; the second keeps none.
    EXPECT_EQ(a->FSource1, nullptr);
    EXPECT_EQ(a->FSource2, Row5(3002));
    EXPECT_EQ(b->FSource1, nullptr);
    EXPECT_EQ(b->FSource2, nullptr);
    EXPECT_EQ(Row5(3001)->FWinnerTo, a);
    EXPECT_EQ(Row5(3002)->FWinnerTo, a);
}

TEST_F(MatchLoadTest, TheManualRankingOfLineRowsIsRead)
{
    struct Case {
        int drawType;
        int planning;
        bool stats;
    };
    // Types 2 and 17 get entry stats for a planning number in whole thousands. 1002 is not such a
    // row, and type 1 gets none even at 1000.
    const Case cases[] = {{2, 1000, true}, {17, 2000, true}, {2, 1002, false}, {1, 1000, false}};
    int id = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 planning %2").arg(c.drawType).arg(c.planning).toStdString());
        TDraw* d = AddDraw(++id, c.drawType);
        Insert(QStringLiteral("draw=%1,planning=%2,ranking=3").arg(id).arg(c.planning));
        FModule.LoadDraw(d);
        ASSERT_EQ(d->FMatches->Count(), 1);
        TMatch* m = d->FMatches->GetMatch(0);
        // An ASSERT, because the ranking below is read through this pointer.
        ASSERT_EQ(bool(m->FEntryStats), c.stats);
        if (c.stats) {
            EXPECT_EQ(m->FEntryStats->FManualRanking, 3);
        }
    }
}

// A decided match whose winner was never stored gets it back from its entry, in knock-out draws only.
TEST_F(MatchLoadTest, WinnersAreRepairedInEliminationDrawsOnly)
{
    struct Case {
        int drawType;
        int entry;
        int expectedWinner;
    };
    // Entry 21 comes from 3001, side 1, and 22 from 3002, side 2. Entry 23 is on neither side, so
    // no winner can be derived, and in type 2 nothing is repaired even though 22 would fit.
    const Case cases[] = {{1, 21, 1}, {1, 22, 2}, {1, 23, 0}, {2, 22, 0}};
    int id = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 entry %2").arg(c.drawType).arg(c.entry).toStdString());
        TDraw* d = AddDraw(++id, c.drawType);
        const QString draw = QStringLiteral("draw=%1,").arg(id);
        Insert(draw + "planning=3001,entry=21,wn=2001");
        Insert(draw + "planning=3002,entry=22,wn=2001");
        const int match = Insert(draw + QStringLiteral("planning=2001,van1=3001,van2=3002,entry=%1").arg(c.entry));
        FModule.LoadDraw(d);
        EXPECT_EQ(FTournament.Matches->ItemByID(match)->FWinner, c.expectedWinner);
        // The repair has to reach the file as well as the model; without one the column stays NULL
        // and is not written as 0.
        const QVariant stored = Row(match)["winner"];
        if (c.expectedWinner) {
            EXPECT_EQ(stored.toInt(), c.expectedWinner);
        } else {
            EXPECT_TRUE(stored.isNull());
        }
    }
}

TEST_F(MatchLoadTest, AMissingThirdPlaceRowIsAddedAndStored)
{
    // Must be set before loading: together with two semi-finals it is what makes the load add 1002
    // beside the final.
    Draw->FPlayOffSize = 4;
    const int semi1 = Insert(Draw5(2001) + ",wn=1001");
    const int semi2 = Insert(Draw5(2002) + ",wn=1001");
    Insert(Draw5(1001) + ",van1=2001,van2=2002");
    FModule.LoadDraw(Draw);

    TMatch* third = Row5(1002);
    ASSERT_TRUE(third);
    // A positive id shows that the new match already has its row.
    EXPECT_GT(third->ID(), 0);
    EXPECT_FALSE(third->FStoreDrawInfo);
    EXPECT_EQ(third->FSource1, Row5(2001));
    EXPECT_EQ(third->FSource2, Row5(2002));
    EXPECT_EQ(Row5(2001)->FLoserTo, third);
    const QVariantMap row = Row(third->ID());
    EXPECT_EQ(row["draw"].toInt(), 5);
    EXPECT_EQ(row["event"].toInt(), 3);
    EXPECT_EQ(row["planning"].toInt(), 1002);
    EXPECT_EQ(row["van1"].toInt(), 2001);
    EXPECT_EQ(row["van2"].toInt(), 2002);
    // The semi-finals were inserted without vn, so their rows have to be rewritten too, or the
    // file would hold only one direction of the link.
    EXPECT_EQ(Row(semi1)["vn"].toInt(), 1002);
    EXPECT_EQ(Row(semi2)["vn"].toInt(), 1002);

    // Loaded again, the row is there and nothing is added.
    FModule.LoadDraw(Draw);
    EXPECT_EQ(RowCount(), 4);
    EXPECT_EQ(Draw->FMatches->Count(), 4);
}

TEST_F(MatchLoadTest, NoThirdPlaceRowWithoutBothSemiFinals)
{
    Draw->FPlayOffSize = 4;
    Insert(Draw5(2001) + ",wn=1001");
    // There is no 2002, so a third-place match would have only one loser to receive and none is
    // made.
    Insert(Draw5(1001) + ",van1=2001");
    FModule.LoadDraw(Draw);
    EXPECT_EQ(Row5(1002), nullptr);
    EXPECT_EQ(RowCount(), 2);
}

// A final decided before its loser's row existed sends the loser to the new row, which is stored.
TEST_F(MatchLoadTest, TheAddedThirdPlaceRowTakesTheLoserOfADecidedFinal)
{
    Draw->FPlayOffSize = 4;
    Insert(Draw5(2001) + ",wn=1001,entry=21");
    Insert(Draw5(2002) + ",wn=1001,entry=22");
    Insert(Draw5(1001) + ",van1=2001,van2=2002,entry=21,winner=1");
    FModule.LoadDraw(Draw);
    TMatch* third = Row5(1002);
    ASSERT_TRUE(third);
    // Winner 1 makes side 2 the loser. That side comes from 2002, whose entry is 22, the second in
    // Entries.
    EXPECT_EQ(third->FEntry, Entries[1]);
    EXPECT_EQ(Row(third->ID())["entry"].toInt(), 22);
}

// After loading, the rewiring of a result-dependent consolation and the standings are current.
TEST_F(MatchLoadTest, LoadingBringsTheConsolationWiringAndTheStandingsUpToDate)
{
    // The inserted rows carry no vn, and 102002 and 102004 no sources, so the wiring checked below
    // can come only from the load, which needs this setting beforehand.
    Draw->FConsolation = ctRepechageSemiFinalist;
    Draw->FDrawSize = 8;
    // Maps planning numbers to row ids, so that the stored rows can be checked next to the
    // matches.
    QMap<int, int> ids;
    for (int p : {3001, 3002})
        ids[p] = Insert(Draw5(p) + ",wn=2001");
    for (int p : {3003, 3004})
        ids[p] = Insert(Draw5(p) + ",wn=2002");
    Insert(Draw5(2001) + ",van1=3001,van2=3002");
    Insert(Draw5(2002) + ",van1=3003,van2=3004");
    Insert(Draw5(102002));
    Insert(Draw5(102004));
    FModule.LoadDraw(Draw);
    // The semi-finals' losers go to the repechage's third-place rows, and the main rows store that.
    for (auto [main, third] : {std::pair{3001, 102004}, std::pair{3002, 102004}, std::pair{3003, 102002},
                               std::pair{3004, 102002}}) {
        SCOPED_TRACE(main);
        EXPECT_EQ(Row5(main)->FLoserTo, Row5(third));
        EXPECT_EQ(Row(ids[main])["vn"].toInt(), third);
    }
    // The halves cross over: 3001 and 3002 send their losers to 102004, 3003 and 3004 to 102002.
    EXPECT_EQ(Row5(102004)->FSource1, Row5(3001));
    EXPECT_EQ(Row5(102002)->FSource2, Row5(3004));
    // Back to zero once the rewiring is done.
    EXPECT_EQ(Draw->IsUpdatingStructure, 0);

    // A group whose only result was stored: B beat A.
    TDraw* group = AddDraw(8, 2);
    group->FDrawSize = 2;
    const QString row = QStringLiteral("draw=8,planning=%1");
    Insert(row.arg(1000) + ",entry=21");
    Insert(row.arg(2000) + ",entry=22");
    // One group result is held in two mirrored rows: A against B is 1-6 with winner 2, and B
    // against A is 6-1 with winner 1.
    Insert(row.arg(1002) + ",van1=1000,van2=2000,winner=2,team1set1=1,team2set1=6");
    Insert(row.arg(2001) + ",van1=2000,van2=1000,winner=1,team1set1=6,team2set1=1");
    FModule.LoadDraw(group);
    TMatch* lineB = group->FMatches->ItemByDrawPlanning(8, 2000);
    ASSERT_TRUE(lineB && lineB->FEntryStats);
    // One win, although the result stands in two rows.
    EXPECT_EQ(lineB->FEntryStats->FMatchesWon, 1);
    EXPECT_EQ(group->FRankingList->Count(), 2);
}

// The table holds the rows of draws mixed, as a draw made again after another leaves them: each draw
// gets its own rows, its tree from its own planning numbers, and is finished.
TEST_F(MatchLoadTest, RowsOfDrawsMixedInTheTableEachGoToTheirDraw)
{
    // Both draws use the same planning numbers and their rows alternate, so a lookup that ignored
    // the draw would link matches across draws.
    Insert(QStringLiteral("draw=6,planning=2001,wn=1001"));
    Insert(Draw5(2001) + ",wn=1001");
    Insert(QStringLiteral("draw=6,planning=1001,van1=2001,van2=2002"));
    Insert(Draw5(1001) + ",van1=2001,van2=2002");
    Insert(QStringLiteral("draw=6,planning=2002,wn=1001"));
    Insert(Draw5(2002) + ",wn=1001");

    FModule.LoadDraw();

    EXPECT_EQ(FTournament.Matches->Count(), 6);
    for (TDraw* draw : {Draw, OtherDraw}) {
        SCOPED_TRACE(draw->ID());
        ASSERT_EQ(draw->FMatches->Count(), 3);
        QList<int> plannings;
        for (TMatch* match : *draw->FMatches)
            plannings << match->FPlanning;
        // Sorted because the matches follow the order of the rows, which for draw 5 is 2001, 1001,
        // 2002.
        std::sort(plannings.begin(), plannings.end());
        EXPECT_EQ(plannings, (QList<int>{1001, 2001, 2002}));
        TMatch* final = draw->FMatches->ItemByDrawPlanning(draw->ID(), 1001);
        ASSERT_TRUE(final);
        EXPECT_EQ(final->FSource1, draw->FMatches->ItemByDrawPlanning(draw->ID(), 2001));
        EXPECT_EQ(final->FSource2, draw->FMatches->ItemByDrawPlanning(draw->ID(), 2002));
        EXPECT_EQ(final->FSource1->FWinnerTo, final);
        EXPECT_EQ(final->FSource1->FDraw, draw);
        EXPECT_FALSE(draw->FDrawLoading);
    }
}

// A draw loaded on its own makes its matches in the order of their rows' ids, as the load of every draw
// does, whatever their planning numbers.
TEST_F(MatchLoadTest, OneDrawsRowsComeInTheOrderOfTheirIds)
{
    // By id the order is 3002, 1001, 3001, 2001, which differs from any sorting by planning
    // number, so the two cannot be confused.
    QList<int> ids;
    ids << Insert(Draw5(3002) + ",wn=2001");
    Insert(QStringLiteral("draw=6,planning=1001"));
    ids << Insert(Draw5(1001) + ",van1=2001");
    ids << Insert(Draw5(3001) + ",wn=2001");
    Insert(QStringLiteral("draw=6,planning=2001"));
    ids << Insert(Draw5(2001) + ",van1=3001,van2=3002,wn=1001");

    FModule.LoadDraw(Draw);

    QList<int> loaded;
    for (const TMatch* match : *FTournament.Matches)
        if (match->FDraw == Draw)
            loaded << match->ID();
    EXPECT_EQ(loaded, ids);
    // Row 1001 comes before the row of its source 2001, so links have to resolve regardless of row
    // order.
    EXPECT_EQ(Row5(1001)->FSource1, Row5(2001));
    EXPECT_EQ(Row5(2001)->FSource2, Row5(3002));
}

TEST_F(MatchLoadTest, LoadingAllDrawsReportsTheShareOfDrawsReached)
{
    AddDraw(7, 1); // a draw without rows
    Insert(QStringLiteral("draw=6,planning=1001"));
    Insert(Draw5(1001));
    Insert(Draw5(2001));
    // Opened before the load, as the bar whose signal is recorded belongs to this window.
    ShowProgressWindow(QStringLiteral("Open Tournament"));
    TProgressBar* bar = ProgressWindow()->ProgressBar;
    QList<int> positions;
    // The lambda refers to the local list, so the bar must not move after the test has returned.
    QObject::connect(bar, &TProgressBar::PositionChanged, [&](int value) { positions << value; });
    FModule.LoadDraw();
    // One of three draws is 33 and two are 67. The two rows of draw 5 report once, and draw 7 has
    // no rows to be reached by, so 100 does not appear.
    EXPECT_EQ(positions, (QList<int>{33, 67})); // once per draw reached, of three
    positions.clear();
    FModule.LoadDraw(Draw); // one draw: no progress
    EXPECT_TRUE(positions.isEmpty());
    CloseProgressWindow();
}

} // namespace
