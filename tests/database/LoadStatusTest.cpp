// What the load does with every event once the tables are read: its draws and stages put in order, the
// stages' display orders renumbered, and its status worked out from the statistics of its draws.
#include "LinkedRows.h"
#include "model/OrvaneTournament.h"

#include <gtest/gtest.h>

namespace {

struct StatusCase {
    int Matches, EntriesInDraw, Results, Scheduled, NotScheduled, Entries, Draws;
    TEventStatus Expected;
    int EmptyDraws = 0; // draws nobody has been put into yet
};

TEST(LoadStatusTest, StatusFollowsTheFirstMatchingRuleOfTheStatistics)
{
    const StatusCase cases[] = {
        {4, 0, 4, 0, 0, 2, 1, esNoPlayersInDraw}, // matches but nobody placed, even when all have results
        {4, 3, 4, 0, 0, 2, 1, esFinished},
        {4, 3, 0, 0, 4, 2, 1, esNoSchedule},
        {4, 3, 1, 0, 3, 2, 1, esPartialSchedule},
        {4, 3, 1, 3, 0, 2, 1, esScheduled},
        {4, 3, 0, 2, 2, 2, 1, esPartialSchedule},
        {0, 0, 0, 0, 0, 5, 0, esNoDraws},
        {0, 0, 0, 0, 0, 5, 2, esNoPlayersInDraw},
        {0, 0, 0, 0, 0, 0, 2, esNoRoster},
        // A draw not made yet (the main draw after a played qualifying, a knock-out after played groups) holds
        // matches still to come: neither finished nor wholly scheduled.
        {4, 3, 4, 0, 0, 2, 2, esPartialSchedule, 1},
        {4, 3, 1, 3, 0, 2, 2, esPartialSchedule, 1},
        {4, 3, 0, 0, 4, 2, 2, esNoSchedule, 1},
        {0, 0, 0, 0, 0, 5, 1, esNoPlayersInDraw, 1},
    };
    for (const StatusCase& c : cases) {
        TDrawStats s;
        s.FNumMatches = c.Matches;
        s.FNumEntriesInDraw = c.EntriesInDraw;
        s.FNumResults = c.Results;
        s.FNumScheduled = c.Scheduled;
        s.FNumNotScheduled = c.NotScheduled;
        s.FNumEntries = c.Entries;
        s.FNumDraws = c.Draws;
        s.FNumEmptyDraws = c.EmptyDraws;
        EXPECT_EQ(EventStatusOfStats(s), c.Expected)
            << c.Matches << "/" << c.Results << "/" << c.Entries << "/" << c.EmptyDraws;
    }
}

class LoadEventStepsTest : public ::testing::Test {
  protected:
    TStage* NewStage(TEvent* event, int type, int displayOrder, const char* name = "")
    {
        TStage* s = T.Stages->Add();
        s->FStageType = type;
        s->FDisplayOrder = displayOrder;
        s->FName = QLatin1String(name);
        s->SetEvent(event);
        return s;
    }
    TDraw* NewDraw(TEvent* event, TStage* stage, int position, const char* name)
    {
        TDraw* d = T.Draws->Add();
        d->SetEvent(event);
        d->SetStage(stage);
        d->FPosition = position;
        d->FName = QLatin1String(name);
        return d;
    }
    // An entry of the event with its membership of the stage.
    TEntry* StageEntered(TEvent* event, TStage* stage)
    {
        TEntry* en = T.Entries->Add();
        en->SetEvent(event);
        TStageEntry* se = T.StageEntries->Add();
        se->SetEntry(en);
        se->SetStage(stage);
        return en;
    }
    TMatch* Row(TDraw* draw, int planning, TEntry* entry = nullptr, TMatch* s1 = nullptr, TMatch* s2 = nullptr)
    {
        return AddLinkedRow(T, draw, planning, entry, s1, s2);
    }

    TTournament T;
};

TEST_F(LoadEventStepsTest, CheckDisplayOrderNumbersFromOneAndSavesOnlyChangedStages)
{
    TEvent* e = T.Events->Add();
    QList<TStage*> saved;
    T.FOnSaveStage = [&](TStage* s) { saved << s; };
    TStage* alternates = NewStage(e, 9998, 9998);
    TStage* a = NewStage(e, 1, 0);
    TStage* exclude = NewStage(e, 9999, 9999);
    TStage* c = NewStage(e, 4, 5);
    TStage* b = NewStage(e, 2, 2);
    TStage* misplaced = NewStage(e, 9998, 3);
    e->FStages->CheckDisplayOrder();

    EXPECT_EQ(e->FStages->Items(), (std::vector<TStage*>{a, b, misplaced, c, alternates, exclude}));
    EXPECT_EQ(a->FDisplayOrder, 1);
    EXPECT_EQ(b->FDisplayOrder, 2);
    EXPECT_EQ(c->FDisplayOrder, 4);
    EXPECT_EQ(misplaced->FDisplayOrder, 9998);
    EXPECT_EQ(alternates->FDisplayOrder, 9998);
    EXPECT_EQ(exclude->FDisplayOrder, 9999);
    EXPECT_EQ(saved, (QList<TStage*>{a, misplaced, c}));
}

TEST_F(LoadEventStepsTest, StagesSortByEventOrderThenDisplayOrder)
{
    TEvent* first = T.Events->Add();
    first->FSortOrder = 1;
    TEvent* second = T.Events->Add();
    second->FSortOrder = 2;
    TStage* s2b = NewStage(second, 1, 1);
    TStage* s1b = NewStage(first, 2, 3);
    TStage* s1a = NewStage(first, 1, 1);
    TStageList list;
    for (TStage* s : {s2b, s1b, s1a})
        list.Add(s);
    list.Sort();
    EXPECT_EQ(list.Items(), (std::vector<TStage*>{s1a, s1b, s2b}));
}

TEST_F(LoadEventStepsTest, DrawsSortByEventStagePositionAndName)
{
    TEvent* e1 = T.Events->Add();
    e1->FID = 1;
    TEvent* e2 = T.Events->Add();
    e2->FID = 2;
    TStage* main = NewStage(e1, 1, 1);
    TStage* qual = NewStage(e1, 2, 2);
    TDraw* other = NewDraw(e2, nullptr, 1, "a");
    TDraw* q = NewDraw(e1, qual, 1, "a");
    TDraw* m3 = NewDraw(e1, main, 3, "a");
    TDraw* mB = NewDraw(e1, main, 1, "b");
    TDraw* ma = NewDraw(e1, main, 1, "A");
    TDrawList list;
    for (TDraw* d : {other, q, m3, mB, ma})
        list.Add(d);
    list.Sort();
    EXPECT_EQ(list.Items(), (std::vector<TDraw*>{ma, mB, m3, q, other}));
}

TEST_F(LoadEventStepsTest, UpdateStatusCountsPlayableMatchesAndReportsOnlyChanges)
{
    TEvent* e = T.Events->Add();
    QList<TEvent*> changed;
    T.FOnEventStatusChanged = [&](TEvent* ev) { changed << ev; };
    TStage* main = NewStage(e, 1, 1);
    TEntry* entries[4];
    for (TEntry*& en : entries)
        en = StageEntered(e, main);
    e->UpdateStatus();
    EXPECT_EQ(e->FEventStatus, esNoDraws);
    EXPECT_EQ(e->FDrawStats->FNumEntries, 4);
    EXPECT_EQ(changed, QList<TEvent*>{e});

    // Four lines, two semi-finals and the final they feed; rows of a round-robin's mirrored cells or
    // loser rows would not count.
    TDraw* d = NewDraw(e, main, 1, "Main");
    TMatch* lines[4];
    for (int i = 0; i < 4; ++i)
        lines[i] = Row(d, 1001 + i, entries[i]);
    TMatch* semi1 = Row(d, 2001, nullptr, lines[0], lines[1]);
    TMatch* semi2 = Row(d, 2002, nullptr, lines[2], lines[3]);
    TMatch* finalRow = Row(d, 3001, nullptr, semi1, semi2);
    changed.clear();
    e->UpdateStatus();
    EXPECT_EQ(e->FDrawStats->FNumMatches, 3);
    EXPECT_EQ(e->FDrawStats->FNumEntriesInDraw, 4);
    EXPECT_EQ(e->FEventStatus, esNoSchedule);
    EXPECT_EQ(changed.size(), 1);

    // A match counts as scheduled on one of the tournament's days only.
    T.TournamentDays->Add()->FDate = 46000;
    T.TournamentDays->Add()->FDate = 46001;
    semi1->FPlayTime = 46000.5;
    semi2->FWinner = wnSide1;
    semi2->FEntry = entries[2];
    e->UpdateStatus();
    EXPECT_EQ(e->FDrawStats->FNumScheduled, 1);
    EXPECT_EQ(e->FDrawStats->FNumResults, 1);
    EXPECT_EQ(e->FDrawStats->FNumNotScheduled, 1);
    EXPECT_EQ(e->FDrawStats->FProgress, 33);
    EXPECT_EQ(e->FEventStatus, esPartialSchedule);

    finalRow->FPlayTime = 46001.5;
    changed.clear();
    e->UpdateStatus();
    EXPECT_EQ(main->FEventStatus, esScheduled);
    EXPECT_EQ(e->FEventStatus, esScheduled);
    e->UpdateStatus();
    EXPECT_EQ(changed.size(), 1); // unchanged the second time: no report
}

// Outside the load the status follows the model by itself: moving a draw into the event, saving a
// result and deleting the draw each recount it.
TEST_F(LoadEventStepsTest, DrawChangesAndMatchSavesRecountTheEventStatus)
{
    TEvent* e = T.Events->Add();
    TStage* main = NewStage(e, 1, 1);
    TEntry* entries[2];
    for (TEntry*& en : entries)
        en = StageEntered(e, main);
    e->UpdateStatus();
    ASSERT_EQ(e->FEventStatus, esNoDraws);
    QList<TEvent*> changed;
    T.FOnEventStatusChanged = [&](TEvent* ev) { changed << ev; };

    TDraw* d = NewDraw(e, main, 1, "Main");
    EXPECT_EQ(e->FEventStatus, esNoPlayersInDraw);
    EXPECT_EQ(changed, QList<TEvent*>{e});

    TMatch* line1 = Row(d, 1001, entries[0]);
    TMatch* line2 = Row(d, 1002, entries[1]);
    TMatch* finalRow = Row(d, 2001, nullptr, line1, line2);
    finalRow->FWinner = wnSide1;
    finalRow->FEntry = entries[0];
    finalRow->Save();
    EXPECT_EQ(e->FEventStatus, esFinished);

    // A second draw nobody is in yet: the event waits for it, and is finished again once it is gone.
    TDraw* consolation = NewDraw(e, main, 1, "Consolation");
    Row(consolation, 1001, nullptr);
    Row(consolation, 1002, nullptr);
    e->UpdateStatus();
    EXPECT_EQ(e->FEventStatus, esPartialSchedule);
    consolation->Delete();
    EXPECT_EQ(e->FEventStatus, esFinished);

    changed.clear();
    d->Delete();
    EXPECT_EQ(e->FEventStatus, esNoDraws);
    EXPECT_FALSE(changed.isEmpty());
}

} // namespace
