// The commit of a model transaction: the queued records written per kind in an order in which a record
// follows the records it refers to, the queued ids deleted with dependent rows first, the queues emptied,
// a failing writer rolled back on its own and a writer that cannot start stopping the commit.
#include "TableFixture.h"

#include "database/OrvaneDBTools.h"
#include "tests/support/ScriptedPrompter.h"

#include <QStringList>
#include <map>

namespace {

class CommitTest : public TableTest {
  protected:
    void SetUp() override
    {
        TableTest::SetUp();
        FModule.ConnectDB();
        FTournament.FOnCommitTransaction = [this] { FModule.CommitTransaction(); };
    }
    TOrvaneTransaction& Tr() { return *FTournament.Transaction(); }
    // An event whose row exists: entries without an event are not written.
    TEvent* StoredEvent()
    {
        Exec(QStringLiteral("insert into event (name) values ('MS')"));
        TEvent* event = FTournament.Events->Add();
        event->FID = int(FModule.ADOConnection1.LastInsertId());
        return event;
    }
};

TEST_F(CommitTest, AnEmptyCommitWritesNothing)
{
    ExpectWritesNothing([&] { FModule.CommitTransaction(); });
}

TEST_F(CommitTest, RecordsAreWrittenAfterTheRecordsTheyReferTo)
{
    TEvent* event = StoredEvent();
    TStage* stage = FTournament.Stages->Add();
    stage->FID = 1;
    Tr().BeginTransaction();
    TEntry* entry = FTournament.Entries->Add();
    entry->SetEvent(event);
    TStageEntry* stageEntry = FTournament.StageEntries->Add();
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
        {&Tr().TeamListDelete, "player"}, {&Tr().PlayerListDelete, "player"},
        {&Tr().AvailabilityListDelete, "availability"},
        {&Tr().RankingEntryListDelete, "rankingentry"}, {&Tr().EntryListDelete, "entry"},
        {&Tr().StageEntryListDelete, "stageentry"}};
    for (const auto& [queue, table] : queues) {
        Exec(QStringLiteral("create trigger if not exists log_%1 after delete on %1 begin insert into deleted values ('%1'); end")
                 .arg(table));
        for (int i = 0; i < 2; ++i) {
            Exec(QStringLiteral("insert into %1 default values").arg(table));
            queue->append(int(FModule.ADOConnection1.LastInsertId()));
        }
    }
    FModule.CommitTransaction();

    QStringList seen;
    for (const QString& table : FirstColumn(QStringLiteral("select tablename from deleted order by rowid")))
        if (seen.isEmpty() || seen.last() != table)
            seen << table;
    EXPECT_EQ(seen, order);
    for (const auto& [queue, table] : queues) {
        EXPECT_TRUE(queue->isEmpty()) << table.toStdString();
        EXPECT_EQ(Count(table), 0) << table.toStdString();
    }
}

TEST_F(CommitTest, AWriterThatFailsIsRolledBackAloneAndItsQueueKeptUntilItIsStored)
{
    TEvent* event = StoredEvent();
    TStage* stage = FTournament.Stages->Add();
    stage->FID = 1;
    Exec(QStringLiteral("create trigger refuse before insert on entry begin select raise(abort, 'refused'); end"));
    Tr().BeginTransaction();
    TEntry* entry = FTournament.Entries->Add();
    entry->SetEvent(event);
    entry->Save();
    TStageEntry* stageEntry = FTournament.StageEntries->Add();
    stageEntry->SetStage(stage);
    stageEntry->Save();
    ScopedPrompter prompter;
    Tr().Commit();

    EXPECT_EQ(Count(QStringLiteral("entry")), 0);
    EXPECT_EQ(Count(QStringLiteral("stageentry")), 1);
    EXPECT_EQ(Tr().EntryListSave->Count(), 1);
    EXPECT_LE(entry->ID(), 0); // its row is gone, so it must be inserted again
    EXPECT_TRUE(Tr().StageEntryListSave->IsEmpty());
    // The user is told at once which change the file refused, and why, before the model reports the queue.
    ASSERT_EQ(prompter->Messages.size(), 2) << prompter->Messages.join('|').toStdString();
    EXPECT_TRUE(prompter->Messages[0].startsWith(
        QStringLiteral("Changes to 1 record in the table \"entry\" were not stored in the tournament file: ")))
        << prompter->Messages[0].toStdString();
    EXPECT_TRUE(prompter->Messages[0].contains(QStringLiteral("refused"))) << prompter->Messages[0].toStdString();
    EXPECT_EQ(prompter->Types[0], TMsgDlgType::mtError);
    EXPECT_EQ(prompter->Messages[1], QStringLiteral("EntryListSave not empty"));
    EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);

    // Once the cause is gone the next commit stores the kept change, without a word.
    Exec(QStringLiteral("drop trigger refuse"));
    Tr().BeginTransaction();
    Tr().Commit();
    EXPECT_EQ(Count(QStringLiteral("entry")), 1);
    EXPECT_GT(entry->ID(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from entry where id=%1").arg(entry->ID())).toInt(), 1);
    EXPECT_TRUE(Tr().EntryListSave->IsEmpty());
    EXPECT_EQ(prompter->Messages.size(), 2);
}

TEST_F(CommitTest, AWriterThatCannotStartStopsTheCommitAndKeepsTheRestQueued)
{
    TEvent* event = StoredEvent();
    Tr().BeginTransaction();
    TEntry* entry = FTournament.Entries->Add();
    entry->SetEvent(event);
    entry->Save();
    TStageEntry* stageEntry = FTournament.StageEntries->Add();
    stageEntry->Save();
    // Links are written at once by the model; one queued by hand stands for a later kind.
    Tr().LinkListSave->Add(FTournament.Links->Add());
    Tr().EntryListDelete.append(12345);
    Tr().FUpdateCount = 0;
    // The writers' structure of the file is read once in a run, at its first write: read here from the whole
    // file, as the program reads it long before, and not from the file without the table below, which would
    // leave the table out for every later test of the run.
    OrvaneDBSchemas().FindSchema(QStringLiteral("tournament"), &FModule.ADOConnection1);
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

// A membership is saved at once, also inside a transaction, while the new team and person it links
// get their rows only at the commit: it waits for them and is stored by that commit.
TEST_F(CommitTest, AMembershipOfANewTeamIsStoredByTheCommitThatStoresTheTeam)
{
    Tr().BeginTransaction();
    TPlayer* team = FTournament.Teams->Add();
    team->FPlayerType = pkTeam;
    team->FName = QStringLiteral("Lions");
    team->Save();
    TPlayer* person = FTournament.Players->Add();
    person->FName = QStringLiteral("Adams");
    person->Save();
    TTeamPlayer* membership = FTournament.TeamPlayers->Add();
    membership->SetTeam(team);
    membership->SetPlayer(person);
    membership->FPlayerOrder = 3;
    membership->Save();
    EXPECT_EQ(Count(QStringLiteral("teamplayer")), 0);
    ScopedPrompter prompter;
    Tr().Commit();

    ASSERT_GT(team->ID(), 0);
    ASSERT_GT(person->ID(), 0);
    ASSERT_GT(membership->ID(), 0);
    EXPECT_EQ(Rows(QStringLiteral("select team, player, playerorder from teamplayer")),
              (QList<QStringList>{{QString::number(team->ID()), QString::number(person->ID()), QStringLiteral("3")}}));
    EXPECT_EQ(Value(QStringLiteral("player"), team->ID(), QStringLiteral("playertype")).toInt(), int(pkTeam));
    EXPECT_TRUE(prompter->Messages.isEmpty()) << prompter->Messages.join(QLatin1Char('|')).toStdString();

    // A later save of the stored membership updates its row.
    membership->FPlayerOrder = 1;
    membership->Save();
    EXPECT_EQ(Count(QStringLiteral("teamplayer")), 1);
    EXPECT_EQ(Value(QStringLiteral("teamplayer"), membership->ID(), QStringLiteral("playerorder")).toInt(), 1);
}

// Outside a transaction the membership waits for the row save of its team.
TEST_F(CommitTest, AMembershipSavedBeforeItsTeamIsStoredWithTheTeamsSave)
{
    TPlayer* person = FTournament.Players->Add();
    person->Save();
    TPlayer* team = FTournament.Teams->Add();
    team->FPlayerType = pkTeam;
    TTeamPlayer* membership = FTournament.TeamPlayers->Add();
    membership->SetTeam(team);
    membership->SetPlayer(person);
    membership->Save();
    EXPECT_EQ(Count(QStringLiteral("teamplayer")), 0);
    team->Save();
    ASSERT_GT(membership->ID(), 0);
    EXPECT_EQ(Value(QStringLiteral("teamplayer"), membership->ID(), QStringLiteral("team")).toInt(), team->ID());

    // A membership deleted before it was stored has no row to delete and leaves the stored one alone.
    TTeamPlayer* waiting = FTournament.TeamPlayers->Add();
    waiting->SetTeam(FTournament.Teams->Add());
    waiting->SetPlayer(person);
    waiting->Save();
    waiting->Delete();
    EXPECT_EQ(Count(QStringLiteral("teamplayer")), 1);
}

// ---- every queued kind

// A row of a table made outside the model, for records that the commit only updates or refers to.
int InsertRow(TDM& dm, const QString& table)
{
    dm.ADOConnection1.Execute(QStringLiteral("insert into %1 default values").arg(table));
    return int(dm.ADOConnection1.LastInsertId());
}

struct QueuedKind {
    const char* Kind;
    const char* Table;
    // Makes one record of the kind, puts it into its save queue and returns how to read its id.
    std::function<std::function<int()>(TTournament&, TDM&)> Queue;
};

void PrintTo(const QueuedKind& c, std::ostream* os)
{
    *os << c.Kind;
}

#define QUEUED(Kind, Table, Queue, Make)                                                                  \
    QueuedKind                                                                                            \
    {                                                                                                     \
        #Kind, Table, [](TTournament& t, TDM& dm) -> std::function<int()> {                               \
            auto* item = (Make)(t, dm);                                                                   \
            t.Transaction()->Queue->Add(item);                                                            \
            return [item] { return item->ID(); };                                                         \
        }                                                                                                 \
    }

// The save queues in the order in which the commit writes them.
const QueuedKind kQueued[] = {
    QUEUED(League, "league", LeagueListSave, [](TTournament& t, TDM&) { return t.Leagues->Add(); }),
    QUEUED(Event, "event", EventListSave, [](TTournament& t, TDM&) { return t.Events->Add(); }),
    QUEUED(Stage, "stage", StageListSave, [](TTournament& t, TDM&) { return t.Stages->Add(); }),
    QUEUED(EventSubMatch, "eventsubmatch", EventSubMatchListSave, [](TTournament& t, TDM&) { return t.EventSubMatches->Add(); }),
    QUEUED(Club, "club", ClubListSave, [](TTournament& t, TDM&) { return t.Clubs->Add(); }),
    QUEUED(Player, "player", PlayerListSave, [](TTournament& t, TDM&) { return t.Players->Add(); }),
    QUEUED(Team, "player", TeamListSave, [](TTournament& t, TDM&) {
        TPlayer* team = t.Teams->Add();
        team->FPlayerType = pkTeam;
        return team;
    }),
    QUEUED(Availability, "availability", AvailabilityListSave, [](TTournament& t, TDM&) { return t.Availabilities->Add(); }),
    QUEUED(OrderOfPlayItem, "orderofplayitem", OOPItemListSave, [](TTournament& t, TDM&) { return t.OrderOfPlayItems->Add(); }),
    // Entries without an event are not written.
    QUEUED(Entry, "entry", EntryListSave, [](TTournament& t, TDM& dm) {
        TEvent* event = t.Events->Add();
        event->SetID(InsertRow(dm, QStringLiteral("event")));
        TEntry* entry = t.Entries->Add();
        entry->SetEvent(event);
        return entry;
    }),
    QUEUED(StageEntry, "stageentry", StageEntryListSave, [](TTournament& t, TDM&) { return t.StageEntries->Add(); }),
    QUEUED(Link, "link", LinkListSave, [](TTournament& t, TDM&) { return t.Links->Add(); }),
    QUEUED(Payment, "payment", PaymentListSave, [](TTournament& t, TDM&) { return t.Payments->Add(); }),
    QUEUED(PlayerLevelEntry, "playerlevelentry", PlayerLevelEntryListSave, [](TTournament& t, TDM&) { return t.PlayerLevelEntries->Add(); }),
    QUEUED(RatingEntry, "playerratingentry", RatingEntryListSave, [](TTournament& t, TDM&) { return t.RatingEntries->Add(); }),
    QUEUED(RankingEntry, "rankingentry", RankingEntryListSave, [](TTournament& t, TDM&) { return t.RankingEntries->Add(); }),
    QUEUED(PlayerQVR, "playerqvr", PlayerQVRListSave, [](TTournament& t, TDM&) { return t.Players->Add()->FTPlayerQVR.get(); }),
    QUEUED(PlayerUTR, "playerutr", PlayerUTRListSave, [](TTournament& t, TDM&) { return t.Players->Add()->FTPlayerUTR.get(); }),
    QUEUED(PlayerEntryFormItem, "playerentryformitem", PlayerEntryFormItemListSave, [](TTournament& t, TDM&) { return t.PlayerEntryFormItems->Add(); }),
    // Matches are only updated: the row exists before.
    QUEUED(Match, "playermatch", MatchListSave, [](TTournament& t, TDM& dm) {
        TMatch* match = t.Matches->Add();
        match->SetID(InsertRow(dm, QStringLiteral("playermatch")));
        return match;
    }),
    QUEUED(SubMatch, "submatch", SubMatchListSave, [](TTournament& t, TDM&) { return t.SubMatches->Add(); }),
    QUEUED(TournamentMessage, "message", TournamentMessageListSave, [](TTournament& t, TDM&) { return t.TournamentMessages->Add(); }),
    QUEUED(MessageMatch, "messagematch", MessageMatchListSave, [](TTournament& t, TDM&) { return t.MessageMatches->Add(); }),
    QUEUED(MatchWarning, "matchwarning", MatchWarningListSave, [](TTournament& t, TDM&) { return t.MatchWarnings->Add(); }),
    QUEUED(TournamentSchedule, "tournamentschedule", TournamentScheduleListSave, [](TTournament& t, TDM&) { return t.TournamentSchedules->Add(); }),
};

#undef QUEUED

// Every insert and update of the queued kinds' tables is noted, in order, in a table of its own; being
// written inside the writer's database transaction, a note goes with a rolled-back row.
class CommitKindTest : public CommitTest {
  protected:
    void NoteWrites()
    {
        Exec(QStringLiteral("create table written (tablename text, rowid_ integer)"));
        for (const QueuedKind& c : kQueued)
            for (const char* what : {"insert", "update"})
                Exec(QStringLiteral("create trigger if not exists note_%1_%2 after %1 on %2 begin insert into written values ('%2', new.id); end")
                         .arg(QLatin1String(what), QLatin1String(c.Table)));
    }
    // Refuses every write of the table after its first one in the same database transaction.
    void RefuseSecondWrite(const QString& table)
    {
        for (const char* what : {"insert", "update"})
            Exec(QStringLiteral("create trigger refuse_%1 before %1 on %2 when (select count(*) from written where tablename = '%2') >= 1 "
                                "begin select raise(abort, 'refused'); end")
                     .arg(QLatin1String(what), table));
    }
    QStringList Written(const QString& table)
    {
        return FirstColumn(
            QStringLiteral("select rowid_ from written where tablename = '%1' order by rowid").arg(table));
    }
    // The tables in the order their first write came.
    QStringList TablesInOrder()
    {
        QStringList tables = FirstColumn(QStringLiteral("select tablename from written order by rowid"));
        tables.removeDuplicates();
        return tables;
    }
    bool AllSaveQueuesEmpty()
    {
        TOrvaneTransaction& tr = Tr();
        return tr.LeagueListSave->IsEmpty() && tr.EventListSave->IsEmpty() && tr.StageListSave->IsEmpty() &&
               tr.ClubListSave->IsEmpty() && tr.PlayerListSave->IsEmpty() && tr.AvailabilityListSave->IsEmpty() &&
               tr.OOPItemListSave->IsEmpty() && tr.EntryListSave->IsEmpty() && tr.StageEntryListSave->IsEmpty() &&
               tr.LinkListSave->IsEmpty() && tr.PaymentListSave->IsEmpty() && tr.PlayerLevelEntryListSave->IsEmpty() &&
               tr.RatingEntryListSave->IsEmpty() && tr.RankingEntryListSave->IsEmpty() &&
               tr.PlayerQVRListSave->IsEmpty() && tr.PlayerUTRListSave->IsEmpty() &&
               tr.PlayerEntryFormItemListSave->IsEmpty() && tr.MatchListSave->IsEmpty() &&
               tr.TournamentMessageListSave->IsEmpty() && tr.MessageMatchListSave->IsEmpty() &&
               tr.MatchWarningListSave->IsEmpty() && tr.TournamentScheduleListSave->IsEmpty() &&
               tr.TeamListSave->IsEmpty() && tr.SubMatchListSave->IsEmpty() && tr.EventSubMatchListSave->IsEmpty();
    }
};

class CommitEachKindTest : public CommitKindTest, public ::testing::WithParamInterface<QueuedKind> {};

TEST_P(CommitEachKindTest, AQueuedRecordIsWrittenAndItsQueueEmptied)
{
    const QueuedKind& c = GetParam();
    const QString table = QLatin1String(c.Table);
    Tr().BeginTransaction();
    const auto id = c.Queue(FTournament, FModule);
    NoteWrites();
    ScopedPrompter prompter;
    Tr().Commit();

    ASSERT_GT(id(), 0);
    EXPECT_EQ(Written(table), QStringList{QString::number(id())});
    EXPECT_EQ(TablesInOrder(), QStringList{table});
    EXPECT_TRUE(AllSaveQueuesEmpty());
    EXPECT_TRUE(prompter->Messages.isEmpty()) << prompter->Messages.join(QLatin1Char('|')).toStdString();
}

// A writer whose rows fail is rolled back alone: nothing of its queue reaches the file and the kinds
// around it are written. No error is raised, but the queue stays filled, its new records read as new
// again, the model reports the queue that is left, and the next commit stores it.
TEST_P(CommitEachKindTest, AFailingWriterIsRolledBackAndItsQueueStoredByTheNextCommit)
{
    const QueuedKind& c = GetParam();
    const QString table = QLatin1String(c.Table);
    // The first and the last kind of the commit, or their neighbours when the failing kind is one of them.
    const auto same = [&c](const QueuedKind& other) { return std::string(other.Kind) == c.Kind; };
    const QueuedKind& before = same(kQueued[0]) ? kQueued[1] : kQueued[0];
    const QueuedKind& after = same(std::end(kQueued)[-1]) ? std::end(kQueued)[-2] : std::end(kQueued)[-1];
    Tr().BeginTransaction();
    const auto beforeId = before.Queue(FTournament, FModule);
    const auto first = c.Queue(FTournament, FModule);
    const auto second = c.Queue(FTournament, FModule);
    const int firstId = first();
    const int secondId = second();
    const auto afterId = after.Queue(FTournament, FModule);
    const int rows = Count(table);
    NoteWrites();
    RefuseSecondWrite(table);
    ScopedPrompter prompter;

    EXPECT_NO_THROW(Tr().Commit());

    EXPECT_EQ(Count(table), rows);
    EXPECT_TRUE(Written(table).isEmpty());
    EXPECT_EQ(Written(QLatin1String(before.Table)), QStringList{QString::number(beforeId())});
    EXPECT_EQ(Written(QLatin1String(after.Table)), QStringList{QString::number(afterId())});
    EXPECT_EQ(first(), firstId);
    EXPECT_EQ(second(), secondId);
    EXPECT_FALSE(AllSaveQueuesEmpty());
    EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);
    ASSERT_EQ(prompter->Messages.size(), 2) << prompter->Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(prompter->Messages[0].startsWith(
        QStringLiteral("Changes to 2 records in the table \"%1\" were not stored in the tournament file: ").arg(table)))
        << prompter->Messages[0].toStdString();
    EXPECT_TRUE(prompter->Messages[1].endsWith(QStringLiteral("ListSave not empty")))
        << prompter->Messages[1].toStdString();

    Exec(QStringLiteral("drop trigger refuse_insert"));
    Exec(QStringLiteral("drop trigger refuse_update"));
    Tr().BeginTransaction();
    Tr().Commit();
    EXPECT_TRUE(AllSaveQueuesEmpty());
    EXPECT_GT(first(), 0);
    EXPECT_GT(second(), 0);
    EXPECT_EQ(Written(table), (QStringList{QString::number(first()), QString::number(second())}));
    EXPECT_EQ(prompter->Messages.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(EveryQueuedKind, CommitEachKindTest, ::testing::ValuesIn(kQueued),
                         [](const ::testing::TestParamInfo<QueuedKind>& info) { return std::string(info.param.Kind); });

TEST_F(CommitKindTest, TheKindsAreWrittenInTheirFixedOrder)
{
    // Queued in the reverse order: the commit's order decides.
    std::map<std::string, std::function<int()>> ids;
    for (auto c = std::rbegin(kQueued); c != std::rend(kQueued); ++c)
        ids[c->Kind] = c->Queue(FTournament, FModule);
    NoteWrites();
    FModule.CommitTransaction();

    QStringList expected;
    for (const QueuedKind& c : kQueued)
        expected << QLatin1String(c.Table);
    expected.removeDuplicates();
    EXPECT_EQ(TablesInOrder(), expected);
    // Persons and teams share their table: the persons go first.
    EXPECT_EQ(Written(QStringLiteral("player")),
              (QStringList{QString::number(ids["Player"]()), QString::number(ids["Team"]())}));
    EXPECT_TRUE(AllSaveQueuesEmpty());
}

TEST_F(CommitKindTest, MessagesAreWrittenBeforeTheirMatchLinks)
{
    Tr().BeginTransaction();
    TTournamentMessage* message = FTournament.TournamentMessages->Add();
    message->FSubject = QStringLiteral("Your next match");
    TMessageMatch* link = FTournament.MessageMatches->Add();
    link->SetTournamentMessage(message);
    // The link is queued before its message.
    Tr().MessageMatchListSave->Add(link);
    Tr().TournamentMessageListSave->Add(message);
    Tr().Commit();

    ASSERT_GT(message->ID(), 0);
    ASSERT_GT(link->ID(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select message from messagematch where id=%1").arg(link->ID())).toInt(),
              message->ID());
}

TEST_F(CommitKindTest, ARecordQueuedTwiceIsInsertedThenUpdated)
{
    TPayment* payment = FTournament.Payments->Add();
    Tr().PaymentListSave->Add(payment);
    Tr().PaymentListSave->Add(payment);
    NoteWrites();
    FModule.CommitTransaction();

    ASSERT_GT(payment->ID(), 0);
    EXPECT_EQ(Written(QStringLiteral("payment")), (QStringList{QString::number(payment->ID()), QString::number(payment->ID())}));
    EXPECT_EQ(Count(QStringLiteral("payment")), 1);
}

TEST_F(CommitKindTest, AFailingDeleteKeepsEveryRowOfItsQueueAndTheLaterQueuesRun)
{
    const int entry1 = InsertRow(FModule, QStringLiteral("entry"));
    const int entry2 = InsertRow(FModule, QStringLiteral("entry"));
    const int player = InsertRow(FModule, QStringLiteral("player"));
    Exec(QStringLiteral("create trigger refuse before delete on entry when old.id = %1 begin select raise(abort, 'refused'); end")
             .arg(entry2));
    Tr().BeginTransaction();
    Tr().EntryListDelete = {entry1, entry2};
    Tr().PlayerListDelete = {player};
    ScopedPrompter prompter;

    EXPECT_NO_THROW(Tr().Commit());

    EXPECT_EQ(Count(QStringLiteral("entry")), 2);
    EXPECT_EQ(Count(QStringLiteral("player")), 0);
    EXPECT_EQ(Tr().EntryListDelete, (QList<int>{entry1, entry2})); // kept for the next commit
    EXPECT_TRUE(Tr().PlayerListDelete.isEmpty());
    EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);
    ASSERT_EQ(prompter->Messages.size(), 2) << prompter->Messages.join('|').toStdString();
    EXPECT_TRUE(prompter->Messages[0].startsWith(
        QStringLiteral("Deleting 2 records from the table \"entry\" was not stored in the tournament file: ")))
        << prompter->Messages[0].toStdString();
    EXPECT_EQ(prompter->Messages[1], QStringLiteral("EntryListDelete not empty"));
}

} // namespace
