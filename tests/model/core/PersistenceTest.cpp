// Which record kinds queue their saves and deletes in an open transaction, which fire at once, and
// that a deleted record never stays behind in a queue.
#include "tests/model/ModelFixture.h"

namespace {

// Checks one tournament's transaction through its per-kind queues, where the save lists hold
// records and the delete lists hold plain ids. The tests work on the tournament T, and most of
// them first build a graph of draws, matches, entries and players. A save or delete made between
// BeginTransaction and Commit shows up either in a queue or at once in Log, so the tests compare
// the two before they commit. Commit does not empty a queue that nobody has written, which is why
// several tests call ClearQueues themselves and others check what stays behind.
struct QueuedKind {
    const char* Name;
    // Makes a record, saves it inside the open transaction and returns the queue's size after that.
    std::function<int(TTournament&)> SaveTwice;
};

}  // namespace

using PersistenceTest = ModelTest;

// Most kinds are queued once however often they are saved; payments, messages, clubs, the players'
// entry form choices, level entries, rating entries, rubbers, leagues, events and stages are queued
// at each save, so that each save is written.
TEST_F(PersistenceTest, SavingTwiceInATransactionQueuesOnceOrTwiceByKind)
{
    TOrvaneTransaction* tr = T->Transaction();
    // Nothing runs while this table is built; each function adds a fresh record when the loop
    // below calls it. Two saves of that one record leave a count of 1 if the queue drops
    // duplicates, or 2 if it takes every save.
    const std::vector<std::pair<const char*, std::function<int()>>> cases = {
        {"match", [&] { auto* r = T->Matches->Add(); r->Save(); r->Save(); return tr->MatchListSave->Count(); }},
        {"entry", [&] { auto* r = T->Entries->Add(); r->Save(); r->Save(); return tr->EntryListSave->Count(); }},
        {"player", [&] { auto* r = T->Players->Add(); r->Save(); r->Save(); return tr->PlayerListSave->Count(); }},
        {"stage entry", [&] { auto* r = T->StageEntries->Add(); r->Save(); r->Save(); return tr->StageEntryListSave->Count(); }},
        {"match warning", [&] { auto* r = T->MatchWarnings->Add(); r->Save(); r->Save(); return tr->MatchWarningListSave->Count(); }},
        {"ranking entry", [&] { auto* r = T->RankingEntries->Add(); r->Save(); r->Save(); return tr->RankingEntryListSave->Count(); }},
        {"availability", [&] { auto* r = T->Availabilities->Add(); r->Save(); r->Save(); return tr->AvailabilityListSave->Count(); }},
        {"message link", [&] { auto* r = T->MessageMatches->Add(); r->Save(); r->Save(); return tr->MessageMatchListSave->Count(); }},
        {"order-of-play cell", [&] { auto* r = T->OrderOfPlayItems->Add(); r->Save(); r->Save(); return tr->OOPItemListSave->Count(); }},
        {"rubber template", [&] { auto* r = T->EventSubMatches->Add(); r->Save(); r->Save(); return tr->EventSubMatchListSave->Count(); }},
        {"payment", [&] { auto* r = T->Payments->Add(); r->Save(); r->Save(); return tr->PaymentListSave->Count(); }},
        {"message", [&] { auto* r = T->TournamentMessages->Add(); r->Save(); r->Save(); return tr->TournamentMessageListSave->Count(); }},
        {"club", [&] { auto* r = T->Clubs->Add(); r->Save(); r->Save(); return tr->ClubListSave->Count(); }},
        {"entry form choice", [&] { auto* r = T->PlayerEntryFormItems->Add(); r->Save(); r->Save(); return tr->PlayerEntryFormItemListSave->Count(); }},
        {"level entry", [&] { auto* r = T->PlayerLevelEntries->Add(); r->Save(); r->Save(); return tr->PlayerLevelEntryListSave->Count(); }},
        {"rating entry", [&] { auto* r = T->RatingEntries->Add(); r->Save(); r->Save(); return tr->RatingEntryListSave->Count(); }},
        {"rubber", [&] { auto* r = T->SubMatches->Add(); r->Save(); r->Save(); return tr->SubMatchListSave->Count(); }},
        {"league", [&] { auto* r = T->Leagues->Add(); r->Save(); r->Save(); return tr->LeagueListSave->Count(); }},
        {"event", [&] { auto* r = T->Events->Add(); r->Save(); r->Save(); return tr->EventListSave->Count(); }},
        {"stage", [&] { auto* r = T->Stages->Add(); r->Save(); r->Save(); return tr->StageListSave->Count(); }},
    };
    // The keys must match the names in the table above: at() throws for a missing name, so a new
    // kind needs a line in both places.
    const std::map<std::string, int> expected = {
        {"match", 1}, {"entry", 1}, {"player", 1}, {"stage entry", 1}, {"match warning", 1}, {"ranking entry", 1},
        {"availability", 1}, {"message link", 1}, {"order-of-play cell", 1}, {"rubber template", 1},
        {"payment", 2}, {"message", 2}, {"club", 2}, {"entry form choice", 2}, {"level entry", 2},
        {"rating entry", 2}, {"rubber", 2}, {"league", 2}, {"event", 2}, {"stage", 2}};
    tr->BeginTransaction();
    // All kinds share one transaction and no queue is cleared between them, so the counts hold
    // only while no case puts records into a queue that a later case measures.
    for (const auto& [name, run] : cases)
        EXPECT_EQ(run(), expected.at(name)) << name;
    // Emptied before the commit, so that it finds nothing left over from the records above.
    tr->ClearQueues();
    tr->Commit();
}

TEST_F(PersistenceTest, KindsWithoutAQueueFireAtOnceInsideATransaction)
{
    BuildGraph();
    RecordEvents();
    // The "SaveNote" expected below comes from this handler, which writes to the same Log as the
    // other events.
    T->FOnSaveNote = [this](TNote*) { Log << "SaveNote"; };
    TOrvaneTransaction* tr = T->Transaction();
    tr->BeginTransaction();
    TLink* link = T->Links->Add();
    link->Save();
    Draw->Save();
    Court1->Save();
    T->Notes->Add()->Save();
    // Compared before Commit, so the four names prove that the handlers ran during Save itself, in
    // the order of the calls.
    EXPECT_EQ(Log, QStringList({"SaveLink", "SaveDraw", "SaveCourt", "SaveNote"}));
    // Links do have a save list in the transaction, but Save leaves it empty.
    EXPECT_TRUE(tr->LinkListSave->IsEmpty());
    tr->Commit();
}

TEST_F(PersistenceTest, DeletingInsideATransactionFillsTheDeleteQueues)
{
    BuildGraph();
    RecordEvents();
    // The delete queues hold ids, so each record needs one that can be told apart. The counter
    // runs on through all three loops, and the ids set by hand (7, 8, 9, 44 and 55) stay below
    // 100, so none is used twice.
    int id = 100;
    for (TMatch* m : *T->Matches)
        m->FID = id++;
    for (TEntry* e : *T->Entries)
        e->FID = id++;
    for (TStageEntry* se : *T->StageEntries)
        se->FID = id++;
    Draw->FID = 7;
    Stage->FID = 8;
    Event->FID = 9;
    P4->FID = 44;
    TLink* link = T->Links->Add();
    link->FID = 55;
    // The test never deletes this link itself. Its id 55 reaches LinkListDelete only because a
    // delete of the records around it takes the link along.
    link->SetSourceDraw(Draw);

    // Read while the entry still exists, since it must not be touched after its Delete.
    const int entryID = EntryList[3]->FID;
    TOrvaneTransaction* tr = T->Transaction();
    tr->BeginTransaction();
    // Puts a match into the save queue first; without it, the later check that the queue is empty
    // would prove nothing.
    Final->Save();
    Draw->Delete();
    EntryList[3]->Delete();
    P4->Delete();
    Stage->Delete();
    Event->Delete();
    EXPECT_EQ(tr->DrawListDelete, QList<int>({7}));
    // No match is deleted directly, so these seven ids come from deletes that cascade, as do the
    // four stage entries below. Only the sizes are compared, which leaves the order of the ids
    // open.
    EXPECT_EQ(tr->MatchListDelete.size(), 7);
    EXPECT_EQ(tr->LinkListDelete, QList<int>({55}));
    EXPECT_EQ(tr->EntryListDelete, QList<int>({entryID}));
    EXPECT_EQ(tr->PlayerListDelete, QList<int>({44}));
    EXPECT_EQ(tr->StageListDelete, QList<int>({8}));
    EXPECT_EQ(tr->EventListDelete, QList<int>({9}));
    EXPECT_EQ(tr->StageEntryListDelete.size(), 4);
    EXPECT_TRUE(tr->MatchListSave->IsEmpty()) << "a deleted match leaves the save queue";
    EXPECT_FALSE(Log.contains("DeleteMatch"));
    EXPECT_FALSE(Log.contains("DeleteDraw"));
    // The matches leave the model at once, although their ids still wait in the delete queue.
    EXPECT_EQ(T->Matches->Count(), 0);
    tr->ClearQueues();
    tr->Commit();
}

TEST_F(PersistenceTest, AHandlerThatWritesNothingLeavesTheNoticesInOrder)
{
    BuildGraph();
    ScopedPrompter prompter;
    TOrvaneTransaction* tr = T->Transaction();
    // An empty handler stands for one that writes nothing, so Commit finds the queues still filled
    // and reports them through the prompter.
    T->FOnCommitTransaction = [] {};
    tr->BeginTransaction();
    // The records are queued in another order than the notices expected below: the match delete
    // comes last here but is reported first. The order of the notices therefore belongs to Commit,
    // not to the calls.
    P1->Save();
    Semi1->Save();
    EntryList[0]->Save();
    T->Payments->Add()->Save();
    T->Clubs->Add()->Save();
    Lines[0]->FID = 12;
    Lines[0]->Delete();
    tr->Commit();
    EXPECT_EQ(prompter->Messages,
              QStringList({"MatchListDelete not empty", "PlayerListSave not empty", "MatchListSave not empty",
                           "ClubListSave not empty", "EntryListSave not empty", "PaymentListSave not empty"}));
    // Nothing is lost: the queues are carried into the next transaction.
    EXPECT_EQ(tr->PlayerListSave->Count(), 1);
    EXPECT_EQ(tr->MatchListDelete, QList<int>({12}));
    tr->ClearQueues();
}

TEST_F(PersistenceTest, PaymentSavedTwiceThenDeletedLeavesTheQueueAndFiresAtOnce)
{
    BuildGraph();
    RecordEvents();
    TOrvaneTransaction* tr = T->Transaction();
    TPayment* payment = T->Payments->Add();
    payment->SetPlayer(P1);
    // 38 characters is a GUID in braces: 32 hex digits, 4 hyphens and 2 braces. It is already
    // there before the first Save.
    EXPECT_EQ(payment->FGUID.size(), 38);
    tr->BeginTransaction();
    payment->Save();
    payment->Save();
    EXPECT_EQ(tr->PaymentListSave->Count(), 2);
    // One Delete has to take out both places the payment holds in the queue; removing only the
    // first would leave a count of 1.
    payment->Delete();
    EXPECT_TRUE(tr->PaymentListSave->IsEmpty());
    // The exact list also shows that neither queued save was fired before the delete.
    EXPECT_EQ(Log, QStringList({"DeletePayment"}));
    EXPECT_TRUE(P1->FPayments->IsEmpty());
    tr->Commit();
}

// A record queued in a transaction whose commit left it in its queue, then deleted outside any
// transaction, must leave that queue too: the next commit would otherwise meet a freed record.
TEST_F(PersistenceTest, ADeletedRecordLeavesItsQueueOutsideATransactionToo)
{
    BuildGraph();
    ScopedPrompter prompter;
    TOrvaneTransaction* tr = T->Transaction();
    TMatchWarning* warning = T->MatchWarnings->Add();
    warning->SetMatch(Semi1);
    warning->SetPlayer(P1);
    TRankingEntry* ranking = T->RankingEntries->Add();
    ranking->SetPlayer(P2);
    TAvailability* availability = T->Availabilities->Add();
    TOrderOfPlayItem* cell = T->OrderOfPlayItems->Add();
    TTournamentSchedule* row = T->TournamentSchedules->Add();
    // Gives Final a pointer back to this row, which the last check of the test relies on.
    row->SetMatch(Final);
    TSubMatch* rubber = T->SubMatches->Add();
    rubber->SetMatch(Final);
    TEventSubMatch* rubberTemplate = T->EventSubMatches->Add();
    rubberTemplate->SetEvent(Event);
    TLeague* league = T->Leagues->Add();

    tr->BeginTransaction();
    // Eleven records of eleven kinds are saved once each, so every queue checked at the end has
    // held something.
    for (auto save : std::initializer_list<std::function<void()>>{
             [&] { warning->Save(); }, [&] { ranking->Save(); }, [&] { availability->Save(); },
             [&] { cell->Save(); }, [&] { row->Save(); }, [&] { rubber->Save(); },
             [&] { rubberTemplate->Save(); }, [&] { league->Save(); }, [&] { Semi2->Save(); },
             [&] { EntryList[1]->Save(); }, [&] { P3->Save(); }})
        save();
    tr->Commit();  // no handler: everything stays queued

    // The transaction is closed by now, so each Delete has to clear its record from the save queue
    // without one being open.
    warning->Delete();
    ranking->Delete();
    availability->Delete();
    cell->Delete();
    row->Delete();
    rubber->Delete();
    rubberTemplate->Delete();
    league->Delete();
    Semi2->Delete();
    EntryList[1]->SetPlayer1(nullptr);
    EntryList[1]->Delete();
    P3->Delete();

    // From here on only the queues and Final are read, because the deleted records may no longer
    // be used.
    EXPECT_TRUE(tr->MatchWarningListSave->IsEmpty());
    EXPECT_TRUE(tr->RankingEntryListSave->IsEmpty());
    EXPECT_TRUE(tr->AvailabilityListSave->IsEmpty());
    EXPECT_TRUE(tr->OOPItemListSave->IsEmpty());
    EXPECT_TRUE(tr->TournamentScheduleListSave->IsEmpty());
    EXPECT_TRUE(tr->SubMatchListSave->IsEmpty());
    EXPECT_TRUE(tr->EventSubMatchListSave->IsEmpty());
    EXPECT_TRUE(tr->LeagueListSave->IsEmpty());
    EXPECT_TRUE(tr->MatchListSave->IsEmpty());
    EXPECT_TRUE(tr->EntryListSave->IsEmpty());
    EXPECT_TRUE(tr->PlayerListSave->IsEmpty());
    // Final outlives the schedule row, so deleting the row must also reset this pointer, or it
    // would point to a deleted record.
    EXPECT_EQ(Final->FTournamentSchedule, nullptr);
}
