// The commit of a model transaction: the queued records written per kind in an order in which a record
// follows the records it refers to, the queued ids deleted with dependent rows first, the queues emptied,
// a failing writer rolled back on its own and a writer that cannot start stopping the commit.
#include "DatabaseFixture.h"

#include "model/OrvaneTournament.h"

#include <QStringList>

namespace {

class CommitTest : public DataModuleTest {
  protected:
    void SetUp() override
    {
        OpenEmptyTournament();
        FModule.ConnectDB();
        T.FOnCommitTransaction = [this] { FModule.CommitTransaction(); };
    }
    TOrvaneTransaction& Tr() { return *T.Transaction(); }
    // An event whose row exists: entries without an event are not written.
    TEvent* StoredEvent()
    {
        Exec(QStringLiteral("insert into event (name) values ('MS')"));
        TEvent* event = T.Events->Add();
        event->FID = int(FModule.ADOConnection1.LastInsertId());
        return event;
    }
    int Count(const QString& table) { return Scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(); }
    void Exec(const QString& sql) { FModule.ADOConnection1.Execute(sql); }

    TTournament T;
};

TEST_F(CommitTest, AnEmptyCommitWritesNothing)
{
    const auto before = FModule.ADOConnection1.TotalChanges();
    FModule.CommitTransaction();
    EXPECT_EQ(FModule.ADOConnection1.TotalChanges(), before);
}

TEST_F(CommitTest, RecordsAreWrittenAfterTheRecordsTheyReferTo)
{
    TEvent* event = StoredEvent();
    TStage* stage = T.Stages->Add();
    stage->FID = 1;
    Tr().BeginTransaction();
    TEntry* entry = T.Entries->Add();
    entry->SetEvent(event);
    TStageEntry* stageEntry = T.StageEntries->Add();
    stageEntry->SetEntry(entry);
    stageEntry->SetStage(stage);
    // The stage entry is queued before its entry: the order of the writers decides.
    stageEntry->Save();
    entry->Save();
    Tr().Commit();

    ASSERT_GT(entry->ID(), 0);
    ASSERT_GT(stageEntry->ID(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select entry from stageentry where id=%1").arg(stageEntry->ID())).toInt(),
              entry->ID());
    EXPECT_TRUE(Tr().EntryListSave->IsEmpty());
    EXPECT_TRUE(Tr().StageEntryListSave->IsEmpty());
}

TEST_F(CommitTest, DeletesGoDependentRowsFirstAndEmptyTheirQueues)
{
    Exec(QStringLiteral("create table deleted (tablename text)"));
    const QStringList order = {"stageentry", "entry", "rankingentry", "availability", "player", "link",
                               "playermatch", "draw", "stage", "event", "matchwarning"};
    const std::pair<QList<int>*, QString> queues[] = {
        {&Tr().MatchWarningListDelete, "matchwarning"}, {&Tr().EventListDelete, "event"},
        {&Tr().StageListDelete, "stage"}, {&Tr().DrawListDelete, "draw"},
        {&Tr().MatchListDelete, "playermatch"}, {&Tr().LinkListDelete, "link"},
        {&Tr().PlayerListDelete, "player"}, {&Tr().AvailabilityListDelete, "availability"},
        {&Tr().RankingEntryListDelete, "rankingentry"}, {&Tr().EntryListDelete, "entry"},
        {&Tr().StageEntryListDelete, "stageentry"}};
    for (const auto& [queue, table] : queues) {
        Exec(QStringLiteral("create trigger log_%1 after delete on %1 begin insert into deleted values ('%1'); end")
                 .arg(table));
        for (int i = 0; i < 2; ++i) {
            Exec(QStringLiteral("insert into %1 default values").arg(table));
            queue->append(int(FModule.ADOConnection1.LastInsertId()));
        }
    }
    FModule.CommitTransaction();

    TDBQuery q(&FModule.ADOConnection1);
    q.SetSQL(QStringLiteral("select tablename from deleted order by rowid"));
    q.Open();
    QStringList seen;
    for (; !q.Eof(); q.Next())
        if (seen.isEmpty() || seen.last() != q.Fields(0).AsString())
            seen << q.Fields(0).AsString();
    EXPECT_EQ(seen, order);
    for (const auto& [queue, table] : queues) {
        EXPECT_TRUE(queue->isEmpty()) << table.toStdString();
        EXPECT_EQ(Count(table), 0) << table.toStdString();
    }
}

TEST_F(CommitTest, AWriterThatFailsIsRolledBackAloneAndItsQueueEmptied)
{
    TEvent* event = StoredEvent();
    TStage* stage = T.Stages->Add();
    stage->FID = 1;
    Exec(QStringLiteral("create trigger refuse before insert on entry begin select raise(abort, 'refused'); end"));
    Tr().BeginTransaction();
    TEntry* entry = T.Entries->Add();
    entry->SetEvent(event);
    entry->Save();
    TStageEntry* stageEntry = T.StageEntries->Add();
    stageEntry->SetStage(stage);
    stageEntry->Save();
    Tr().Commit();

    EXPECT_EQ(Count(QStringLiteral("entry")), 0);
    EXPECT_EQ(Count(QStringLiteral("stageentry")), 1);
    EXPECT_TRUE(Tr().EntryListSave->IsEmpty());
    EXPECT_TRUE(Tr().StageEntryListSave->IsEmpty());
    EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);
}

TEST_F(CommitTest, AWriterThatCannotStartStopsTheCommitAndKeepsTheRestQueued)
{
    TEvent* event = StoredEvent();
    Tr().BeginTransaction();
    TEntry* entry = T.Entries->Add();
    entry->SetEvent(event);
    entry->Save();
    TStageEntry* stageEntry = T.StageEntries->Add();
    stageEntry->Save();
    // Links are written at once by the model; one queued by hand stands for a later kind.
    Tr().LinkListSave->Add(T.Links->Add());
    Tr().EntryListDelete.append(12345);
    Tr().FUpdateCount = 0;
    // The stage-entry table is gone: its statements cannot be prepared.
    Exec(QStringLiteral("drop table stageentry"));

    EXPECT_ANY_THROW(FModule.CommitTransaction());
    EXPECT_EQ(Count(QStringLiteral("entry")), 1);
    EXPECT_TRUE(Tr().EntryListSave->IsEmpty());
    EXPECT_EQ(Tr().StageEntryListSave->Count(), 1);
    EXPECT_FALSE(Tr().LinkListSave->IsEmpty());
    EXPECT_EQ(Tr().EntryListDelete, QList<int>{12345});
    EXPECT_EQ(Count(QStringLiteral("link")), 0);
    EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);
    Tr().ClearQueues();
}

TEST_F(CommitTest, TeamsAndRubbersStayQueued)
{
    TPlayer* team = T.Players->Add();
    Tr().TeamListSave->Add(team);
    Tr().TeamListDelete.append(7);
    TSubMatch* rubber = T.SubMatches->Add();
    Tr().SubMatchListSave->Add(rubber);
    TEventSubMatch* eventRubber = T.EventSubMatches->Add();
    Tr().EventSubMatchListSave->Add(eventRubber);
    FModule.CommitTransaction();
    EXPECT_EQ(Tr().TeamListSave->Count(), 1);
    EXPECT_EQ(Tr().TeamListDelete, QList<int>{7});
    EXPECT_EQ(Tr().SubMatchListSave->Count(), 1);
    EXPECT_EQ(Tr().EventSubMatchListSave->Count(), 1);
    Tr().ClearQueues();
}

} // namespace
