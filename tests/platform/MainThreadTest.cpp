// Handing work from another thread to the main thread and waiting for it, with a bound.
#include "platform/system/MainThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Lets the main thread take up handed work until the flag is set, at most the bound.
bool ProcessEventsUntil(const std::atomic<bool>& done, int boundMs = 5000)
{
    QDeadlineTimer deadline(boundMs);
    while (!done) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

TEST(MainThreadTest, WorkRunsOnTheMainThreadAndTheCallerWaitsForIt)
{
    std::atomic<bool> finished{false};
    bool ran = false;
    QThread* ranOn = nullptr;
    bool result = false;
    std::thread caller([&] {
        result = SynchronizeWithMainThread(
            [&] {
                ranOn = QThread::currentThread();
                ran = true;
            },
            5000);
        finished = true;
    });
    EXPECT_TRUE(ProcessEventsUntil(finished));
    caller.join();
    EXPECT_TRUE(result);
    EXPECT_TRUE(ran);
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
}

TEST(MainThreadTest, OnTheMainThreadTheWorkRunsAtOnce)
{
    bool ran = false;
    EXPECT_TRUE(SynchronizeWithMainThread([&] { ran = true; }, 0));
    EXPECT_TRUE(ran);
}

TEST(MainThreadTest, WorkNotTakenUpInTimeNeverRuns)
{
    std::atomic<bool> ran{false};
    bool result = true;
    // The main thread is busy (it only joins), so the hand-over waits out its bound.
    std::thread caller([&] { result = SynchronizeWithMainThread([&] { ran = true; }, 100); });
    caller.join();
    EXPECT_FALSE(result);
    QCoreApplication::processEvents(); // the posted work is taken up now, and skipped
    EXPECT_FALSE(ran);
}

TEST(MainThreadTest, ACancelledWaitEndsBeforeItsBound)
{
    std::atomic<bool> cancel{true};
    std::atomic<bool> ran{false};
    bool result = true;
    std::thread caller([&] { result = SynchronizeWithMainThread([&] { ran = true; }, 60000, &cancel); });
    caller.join(); // a 60 s bound would hold the test; the cancel flag ends it
    EXPECT_FALSE(result);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

TEST(MainThreadTest, AnErrorOfTheWorkReachesTheCaller)
{
    std::atomic<bool> finished{false};
    std::string caught;
    std::thread caller([&] {
        try {
            SynchronizeWithMainThread([] { throw std::runtime_error("Tournament not defined"); }, 5000);
        } catch (const std::runtime_error& error) {
            caught = error.what();
        }
        finished = true;
    });
    EXPECT_TRUE(ProcessEventsUntil(finished));
    caller.join();
    EXPECT_EQ(caught, "Tournament not defined");
}

} // namespace
