// A command's transaction guard: written by its commit, or rolled back whole when the command ends without
// it, so that no transaction stays open to queue every later save.
#include "platform/rtl/SysUtils.h"
#include "tests/model/ModelFixture.h"

namespace {

// Checks that TTransactionGuard either commits a command's saves together or rolls them back when
// the scope is left without a commit. The fixture's handlers write begin, commit and rollback to
// Events, so a test can compare the whole sequence. Guards nest: only the outermost one fires the
// handlers, and both the save transaction and ClassifyBatch must be closed with empty queues after
// a failure.
class TransactionGuardTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        T->FOnBeginTransaction = [this] { Events << QStringLiteral("begin"); };
        T->FOnCommitTransaction = [this] {
            // The count is taken before the queue is cleared, so the event text tells how many
            // matches the commit received.
            Events << QStringLiteral("commit %1").arg(T->Transaction()->MatchListSave->Count());
            T->Transaction()->MatchListSave->Clear();
        };
        T->FOnRollbackTransaction = [this] { Events << QStringLiteral("rollback"); };
    }
    QStringList Events;
};

TEST_F(TransactionGuardTest, ACommittedGuardBeginsAndCommitsOnceWhateverItsNesting)
{
    {
        TTransactionGuard outer(T.get(), true);
        Semi1->Save();
        {
            TTransactionGuard inner(T.get(), true);
            Semi2->Save();
            inner.Commit();
        }
        // The inner commit only lowers the nesting; both transactions stay open for the outer
        // guard.
        EXPECT_TRUE(T->Transaction()->InTransaction());
        EXPECT_TRUE(T->ClassifyBatch->InTransaction());
        // The guard's arrow reaches the tournament's own transaction, and the type set through it
        // must survive the commit.
        outer->MatchListType = mltRoundNr;
        outer.Commit();
        EXPECT_EQ(T->Transaction()->MatchListType, mltRoundNr);
    }
    // Both semifinals arrive in one commit, although they were saved at different nesting levels.
    EXPECT_EQ(Events, (QStringList{"begin", "commit 2"}));
    EXPECT_FALSE(T->Transaction()->InTransaction());
    EXPECT_FALSE(T->ClassifyBatch->InTransaction());
}

TEST_F(TransactionGuardTest, AGuardLeftByARaiseRollsBackOnceAtTheOutermostLevelAndDropsTheQueues)
{
    struct Case {
        const char* Where;
        bool RaiseInInner;
    };
    for (const Case c : {Case{"in the command", false}, Case{"in a nested step", true}}) {
        // The tournament is reused for both cases, so the events of the first must not count in
        // the second.
        Events.clear();
        EXPECT_THROW(
            {
                TTransactionGuard outer(T.get(), true);
                Semi1->Save();
                {
                    TTransactionGuard inner(T.get());
                    Semi2->Save();
                    if (c.RaiseInInner)
                        throw Exception(QStringLiteral("refused"));
                    inner.Commit();
                }
                EXPECT_EQ(Events, QStringList{"begin"}) << c.Where << ": the nested guard leaves the outer one open";
                throw Exception(QStringLiteral("refused"));
            },
            Exception)
            << c.Where;
        // Two guards are unwound in the nested case, but the rollback handler fires once.
        EXPECT_EQ(Events, (QStringList{"begin", "rollback"})) << c.Where;
        EXPECT_FALSE(T->Transaction()->InTransaction()) << c.Where;
        EXPECT_FALSE(T->ClassifyBatch->InTransaction()) << c.Where;
        // The rollback handler only records the event, so the queues must be emptied by the
        // rollback itself.
        EXPECT_TRUE(T->Transaction()->MatchListSave->IsEmpty()) << c.Where;
        EXPECT_TRUE(T->ClassifyBatch->MatchListSave->IsEmpty()) << c.Where;

        // The next save is no longer queued behind the failed command: it goes out at once.
        RecordEvents();
        Semi1->Save();
        EXPECT_TRUE(Log.contains(QStringLiteral("SaveMatch"))) << c.Where;
        T->FOnSaveMatch = nullptr;
    }
}

TEST_F(TransactionGuardTest, ACommitThatRaisesIsRolledBackAsWell)
{
    // Replaces the recording handler, so no commit entry appears in Events; the raise leaves guard
    // uncommitted and its destruction rolls back.
    T->FOnCommitTransaction = [] { throw Exception(QStringLiteral("The disk is full.")); };
    EXPECT_THROW(
        {
            TTransactionGuard guard(T.get());
            Semi1->Save();
            guard.Commit();
        },
        Exception);
    EXPECT_EQ(Events, (QStringList{"begin", "rollback"}));
    EXPECT_FALSE(T->Transaction()->InTransaction());
    EXPECT_TRUE(T->Transaction()->MatchListSave->IsEmpty());
}

TEST_F(TransactionGuardTest, TheUsersTextNamesTheReason)
{
    // Runs the given raise and hands the caught exception on as an exception_ptr, so values of any
    // type can be tested, even ones that are not exceptions.
    const auto text = [](auto raise) {
        try {
            raise();
        } catch (...) {
            return UndoneCommandText(std::current_exception());
        }
        return QString();
    };
    EXPECT_EQ(text([] { throw Exception(QStringLiteral("disk I/O error")); }),
              QStringLiteral("The changes could not be completed, and none of them was stored:\r\ndisk I/O error"));
    EXPECT_TRUE(text([] { throw std::runtime_error("bad row"); }).endsWith(QStringLiteral("bad row")));
    // A thrown int carries no message, so the text ends with a general reason.
    EXPECT_TRUE(text([] { throw 3; }).endsWith(QStringLiteral("Unknown error")));
}

} // namespace
