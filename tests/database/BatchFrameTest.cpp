// The frames every table shares: one step of the load, the save writers and the delete writer of the
// commit, on a full empty tournament file.
#include "TableFixture.h"

#include "foundation/Progress.h"
#include "platform/ui/ProgressBar.h"

#include <QStringList>

namespace {

// Runs the shared batch writers and the row loader against the payment and income tables. A test
// fills a list with payments, hands it to the writer and reads the names back in id order. The id
// carries the state between the steps: -1 means not stored yet, and a successful insert replaces
// it, which turns the next write into an update. A failure while rows are being written undoes the
// whole list and restores the ids, so several tests end by checking that no transaction is open.
class BatchFrameTest : public TableTest {
  protected:
    TPayment* NewPayment(const QString& name, double amount)
    {
        TPayment* p = FTournament.Payments->Add();
        p->SetID(-1);
        p->FPayerName = name;
        p->FAmount = Currency::FromDouble(amount);
        return p;
    }
    // The optional callback runs for each payment after both values are bound, so a test can throw
    // at a chosen object in the middle of the list.
    void Write(TPaymentList& list, const std::function<void(TPayment*, TDBCommand&)>& extra = {})
    {
        FModule.WriteBatch<TPayment>(QStringLiteral("payment"), {QStringLiteral("payername"), QStringLiteral("amount")},
                                     list, [&](TPayment* p, TDBCommand& c) {
                                         c.ParamByName(QStringLiteral("@payername")).SetAsString(p->FPayerName);
                                         c.ParamByName(QStringLiteral("@amount")).SetAsCurrency(p->FAmount);
                                         if (extra)
                                             extra(p, c);
                                     });
    }
    // Ids grow with each insert, so this order is also the order in which the rows were written.
    QStringList Names() { return FirstColumn(QStringLiteral("select payername from payment order by id")); }
};

TEST_F(BatchFrameTest, NewObjectsAreInsertedAndTakeTheirIdsThenUpdated)
{
    TPaymentList list;
    TPayment* a = NewPayment(QStringLiteral("Anna"), 12.5);
    // The quote and the semicolon must arrive as plain text, which holds as long as names are
    // bound as parameters and not pasted into the statement.
    TPayment* b = NewPayment(QStringLiteral("O'Brien; DROP TABLE payment"), 3);
    list.Add(a);
    list.Add(b);
    list.Add(a); // twice in a queue: inserted, then updated under its new id
    Write(list);
    EXPECT_GT(a->ID(), 0);
    EXPECT_GT(b->ID(), a->ID());
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Anna"), QStringLiteral("O'Brien; DROP TABLE payment")}));

    a->FPayerName = QStringLiteral("Anna B.");
    TPaymentList again;
    again.Add(a);
    Write(again);
    EXPECT_EQ(Names().first(), QStringLiteral("Anna B."));
    EXPECT_EQ(Scalar(QStringLiteral("select amount from payment where id=%1").arg(a->ID())).toDouble(), 12.5);
}

TEST_F(BatchFrameTest, AnErrorWhileWritingRollsTheWholeListBackQuietly)
{
    TPaymentList list;
    TPayment* a = NewPayment(QStringLiteral("first"), 1);
    TPayment* b = NewPayment(QStringLiteral("second"), 2);
    list.Add(a);
    list.Add(b);
    // The first payment passes and the second throws, so there is already work to undo. The writer
    // keeps the error to itself; the caller can tell only from the ids and the table.
    EXPECT_NO_THROW(Write(list, [&](TPayment* p, TDBCommand&) {
        if (p == b)
            throw EDatabaseError(QStringLiteral("disk full"));
    }));
    EXPECT_TRUE(Names().isEmpty());
    // The rolled-back rows are gone, so both objects read as new again and a second write inserts them.
    EXPECT_EQ(a->ID(), -1);
    EXPECT_EQ(b->ID(), -1);
    EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);
    // The same list is used again without any repair by the caller, which works only because the
    // ids went back to -1.
    Write(list);
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_GT(a->ID(), 0);
    EXPECT_NE(a->ID(), b->ID());
}

// The writers keep their statements between commits: a list that failed leaves them fit for the next one,
// and they follow a change of the file's structure and another file.
TEST_F(BatchFrameTest, KeptStatementsFollowAFailureTheFileAndItsStructure)
{
    TPaymentList first;
    first.Add(NewPayment(QStringLiteral("Anna"), 1));
    Write(first);

    // Here the database itself refuses the row while the statement runs, whereas the test above
    // fails in the callback before that.
    Exec(QStringLiteral("create trigger refuse before insert on payment when new.payername = 'Refused' "
                        "begin select raise(abort, 'the disk is full'); end"));
    TPaymentList failing;
    TPayment* refused = NewPayment(QStringLiteral("Refused"), 2);
    // This payment comes first and is accepted, so the missing name afterwards proves a rollback
    // and not just a refused row.
    failing.Add(NewPayment(QStringLiteral("Before"), 2));
    failing.Add(refused);
    Write(failing);
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Anna")}) << "the failed list is rolled back whole";
    EXPECT_EQ(refused->ID(), -1);
    EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);
    Exec(QStringLiteral("drop trigger refuse"));
    TPaymentList next;
    next.Add(NewPayment(QStringLiteral("Bert"), 3));
    Write(next);
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Anna"), QStringLiteral("Bert")}));

    // The name's column made a text of three characters: the next list is cut to it.
    Exec(QStringLiteral("create table payment2 (id integer primary key autoincrement, payername varchar(3) "
                        "collate nocase, amount currency)"));
    Exec(QStringLiteral("drop table payment"));
    Exec(QStringLiteral("alter table payment2 rename to payment"));
    TPaymentList cut;
    // SQLite does not enforce the length in varchar(3), so "Zeb" can only come from the writer
    // reading the column's new size. A statement kept from before the change would have stored the
    // full name.
    cut.Add(NewPayment(QStringLiteral("Zebedee"), 4));
    Write(cut);
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Zeb")});

    // Another file: its statements are its own.
    FModule.Close();
    OpenEmptyTournament(QStringLiteral("second.zj"));
    TPaymentList other;
    // With the size of 3 carried over from the first file this name would be stored as "Car".
    other.Add(NewPayment(QStringLiteral("Carla Long Name"), 5));
    Write(other);
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Carla Long Name")});
    EXPECT_EQ(other[0]->ID(), 1) << "the first row of the other file";
}

TEST_F(BatchFrameTest, AColumnTheFileLacksRaisesBeforeAnythingIsWritten)
{
    TPaymentList list;
    list.Add(NewPayment(QStringLiteral("x"), 1));
    // Unlike an error in the middle of a list, a column that does not exist reaches the caller as
    // an exception.
    EXPECT_THROW(FModule.WriteBatch<TPayment>(QStringLiteral("payment"), {QStringLiteral("nosuchcolumn")}, list,
                                              [](TPayment*, TDBCommand&) {}),
                 Exception);
    EXPECT_TRUE(Names().isEmpty());
    EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);
}

TEST_F(BatchFrameTest, WithoutInsertNewObjectsAreSkipped)
{
    TPaymentList list;
    TPayment* a = NewPayment(QStringLiteral("stored"), 1);
    list.Add(a);
    Write(list);
    TPayment* fresh = NewPayment(QStringLiteral("new"), 2);
    a->FPayerName = QStringLiteral("changed");
    TPaymentList both;
    // The new payment stands before the stored one, so skipping it must not end the list.
    both.Add(fresh);
    both.Add(a);
    // The last argument turns inserting off: objects without a row are passed over and keep their
    // id of -1.
    FModule.WriteBatch<TPayment>(QStringLiteral("payment"), {QStringLiteral("payername")}, both,
                                 [](TPayment* p, TDBCommand& c) {
                                     c.ParamByName(QStringLiteral("@payername")).SetAsString(p->FPayerName);
                                 },
                                 false);
    EXPECT_EQ(Names(), QStringList{QStringLiteral("changed")});
    EXPECT_EQ(fresh->ID(), -1);
}

TEST_F(BatchFrameTest, DeleteBatchDeletesTheIdsOrNothing)
{
    TPaymentList list;
    for (const char* n : {"a", "b", "c"})
        list.Add(NewPayment(QLatin1String(n), 1));
    Write(list);
    // The ids -1 and 0 belong to objects that were never stored; they match no row and must not
    // keep the first and third payment from being deleted.
    FModule.DeleteBatch(QStringLiteral("payment"), {list[0]->ID(), -1, 0, list[2]->ID()});
    EXPECT_EQ(Names(), QStringList{QStringLiteral("b")});
    // A table the file lacks: nothing raised, nothing deleted, no transaction left open.
    EXPECT_NO_THROW(FModule.DeleteBatch(QStringLiteral("nosuchtable"), {list[1]->ID()}));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("b")});
    EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);
}

TEST_F(BatchFrameTest, LoadRowsVisitsEveryRowAndReportsRoundedProgress)
{
    for (int i = 0; i < 8; ++i)
        Scalar(QStringLiteral("insert into income (name) values ('r%1')").arg(i));
    // The window has to exist before the load, because the callback reads its progress bar.
    ShowProgressWindow(QStringLiteral("Open Tournament"));
    TDBQuery q(&FModule.ADOConnection1);
    QStringList seen;
    QList<int> positions;
    TDM::LoadRows(q, QStringLiteral("select * from income order by id"), [&] {
        seen << q.FieldByName(QStringLiteral("name")).AsString();
        // The bar has already moved when the callback runs: the first of the eight rows sees 12
        // and the last one 100.
        positions << ProgressWindow()->ProgressBar->Position();
    });
    EXPECT_EQ(seen.size(), 8);
    EXPECT_EQ(seen.first(), QStringLiteral("r0"));
    // 1*100/8 = 12.5 -> 12, 3*100/8 = 37.5 -> 38 (half to even), then full.
    EXPECT_EQ(positions, (QList<int>{12, 25, 38, 50, 62, 75, 88, 100}));

    int calls = 0;
    // An empty result ends without a single callback.
    TDM::LoadRows(q, QStringLiteral("select * from income where id < 0"), [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    CloseProgressWindow();
}

} // namespace
