// The persistence contract: saves and deletes fire the tournament's events, or fill the save
// transaction's queues; the commit handler sees each record once; filled queues are reported.
#include "tests/model/ModelFixture.h"

using TransactionTest = ModelTest;

TEST_F(TransactionTest, MatchSavedThreeTimesInTransactionIsQueuedOnceAndCommittedOnce)
{
    BuildGraph();
    RecordEvents();
    int commits = 0;
    QList<TMatch*> committed;
    TOrvaneTransaction* tr = T->Transaction();
    T->FOnCommitTransaction = [&] {
        ++commits;
        for (TMatch* m : *tr->MatchListSave)
            committed << m;
        tr->MatchListSave->Clear();
    };
    tr->BeginTransaction();
    for (int i = 0; i < 3; ++i)
        Semi1->Save();
    EXPECT_EQ(tr->MatchListSave->Count(), 1);
    EXPECT_TRUE(Log.isEmpty()) << "no save event inside a transaction";
    tr->Commit();
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(committed, QList<TMatch*>({Semi1}));
    EXPECT_FALSE(tr->InTransaction());
}

TEST_F(TransactionTest, SavesInATransactionRecomputeTheirEventsStatusOnceAtTheOutermostCommit)
{
    BuildGraph();
    TEvent* event = Semi1->FDraw ? Semi1->FDraw->FEvent : nullptr;
    ASSERT_TRUE(event);
    std::vector<TEvent*> changed;
    T->FOnEventStatusChanged = [&](TEvent* e) { changed.push_back(e); };
    T->FOnCommitTransaction = [&] { T->Transaction()->MatchListSave->Clear(); };
    // Not what its draws say: every recomputation reports a change.
    event->FEventStatus = esFinished;
    TOrvaneTransaction* tr = T->Transaction();
    tr->BeginTransaction();
    tr->BeginTransaction();
    Semi1->Save();
    Semi2->Save();
    tr->Commit();
    EXPECT_TRUE(changed.empty()) << "not before the outermost commit";
    tr->Commit();
    EXPECT_EQ(changed, std::vector<TEvent*>{event});
    EXPECT_NE(event->FEventStatus, esFinished);

    // Outside a transaction a save recomputes at once.
    event->FEventStatus = esFinished;
    Semi1->Save();
    EXPECT_EQ(changed, (std::vector<TEvent*>{event, event}));
}

// A saved match notes its event for the status at the commit; the event, its stage and its draw are then
// deleted before the commit. The commit must skip the freed event without reading it (the sanitizer of
// the test build reports any read of it).
TEST_F(TransactionTest, AnEventDeletedWithItsStageInTheTransactionIsSkippedAtTheCommitWithoutBeingRead)
{
    BuildGraph();
    TEvent* event = Event;
    TEvent* other = T->Events->Add();
    other->FName = "Women's Singles";
    QList<int> deletedEvents, deletedStages;
    TOrvaneTransaction* tr = T->Transaction();
    T->FOnCommitTransaction = [&] {
        deletedEvents = tr->EventListDelete;
        deletedStages = tr->StageListDelete;
        tr->ClearQueues();
    };
    std::vector<TEvent*> changed;
    T->FOnEventStatusChanged = [&](TEvent* e) { changed.push_back(e); };
    event->SetID(7);
    Stage->SetID(8);

    tr->BeginTransaction();
    Semi1->Save();
    model::DeleteAll(*event->FDraws);
    event->Delete();
    ASSERT_EQ(T->Events->Count(), 1) << "the event is freed inside the transaction";
    ASSERT_EQ(T->Stages->Count(), 0) << "its stage with it";
    changed.clear();
    tr->Commit();

    EXPECT_FALSE(tr->InTransaction());
    EXPECT_TRUE(changed.empty()) << "the commit recomputes no status for the freed event";
    EXPECT_EQ(deletedEvents, QList<int>{7});
    EXPECT_EQ(deletedStages, QList<int>{8});
    EXPECT_EQ(T->Events->GetItem(0), other);
}

TEST_F(TransactionTest, NestedBeginCommitFiresTheCommitHandlerOnceAndResetsTheListTypes)
{
    int commits = 0;
    T->FOnCommitTransaction = [&] { ++commits; };
    TOrvaneTransaction* tr = T->Transaction();
    tr->BeginTransaction();
    tr->MatchListType = mltRoundNr;
    tr->EntryListType = eltSignIn;
    tr->PlayerListType = pltCheckIn;
    tr->BeginTransaction();
    EXPECT_EQ(tr->MatchListType, mltBatch);
    EXPECT_EQ(tr->EntryListType, eltComplete);
    EXPECT_EQ(tr->PlayerListType, pltValidate);
    tr->Commit();
    EXPECT_EQ(commits, 0);
    EXPECT_TRUE(tr->InTransaction());
    tr->Commit();
    EXPECT_EQ(commits, 1);
    // A commit without an open transaction keeps the depth at 0 and still fires.
    tr->Commit();
    EXPECT_EQ(tr->FUpdateCount, 0);
    EXPECT_EQ(commits, 2);
}

TEST_F(TransactionTest, OutsideATransactionSavesAndDeletesFireAtOnce)
{
    BuildGraph();
    RecordEvents();
    P1->Save();
    Final->Save();
    EXPECT_EQ(Log, QStringList({"SavePlayer", "SaveMatch"}));
    EXPECT_TRUE(T->PlayersList->Contains(P1));
}

TEST_F(TransactionTest, NewRecordsStartWithTheirKindsID)
{
    EXPECT_EQ(T->Matches->Add()->FID, -1);
    EXPECT_EQ(T->Entries->Add()->FID, -1);
    EXPECT_EQ(T->Players->Add()->FID, -1);
    EXPECT_EQ(T->Clubs->Add()->FID, -1);
    EXPECT_EQ(T->Links->Add()->FID, -1);
    EXPECT_EQ(T->Notes->Add()->FID, -1);
    EXPECT_EQ(T->ParaClasses->Add()->FID, -1);
    EXPECT_EQ(TPlayerLevel().FID, -1);
    // The level collection numbers what it adds: 1 for the first level.
    EXPECT_EQ(T->PlayerLevels->Add()->FID, 1);
    EXPECT_EQ(T->Courts->Add()->FID, 0);
    EXPECT_EQ(T->Payments->Add()->FID, 0);
    EXPECT_EQ(T->Events->Add()->FID, 0);
}
