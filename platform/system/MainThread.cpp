/*
 * The work is posted as a queued call, and a small shared record then settles what becomes of it.
 * Under the record's lock the state leaves Waiting once: to Running, set by the main thread, or to
 * Abandoned, set by the caller. After Running the caller waits without a limit, so it must not
 * hold a lock that the work needs.
 */
#include "platform/system/MainThread.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace {
enum class THandOverState { Waiting, Running, Done, Abandoned };

// Shared by the caller and the queued lambda, because an abandoned lambda may still come up after
// the caller has returned. Error is set before Done, so a caller that has seen Done can read it.
struct THandOver {
    std::mutex Lock;
    std::condition_variable Changed;
    THandOverState State = THandOverState::Waiting;
    std::function<void()> Work;
    std::exception_ptr Error;
};

// How often a waiting caller looks at its cancel flag; nobody signals a change of the flag itself.
constexpr auto CancelPoll = std::chrono::milliseconds(20);
} // namespace

bool SynchronizeWithMainThread(const std::function<void()>& work, int timeoutMs, const std::atomic<bool>* cancel)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        work();
        return true;
    }
    auto handOver = std::make_shared<THandOver>();
    handOver->Work = work;
    QMetaObject::invokeMethod(
        app,
        [handOver] {
            {
                std::lock_guard guard(handOver->Lock);
                if (handOver->State == THandOverState::Abandoned)
                    return;
                handOver->State = THandOverState::Running;
            }
            try {
                handOver->Work();
            } catch (...) {
                handOver->Error = std::current_exception();
            }
            {
                std::lock_guard guard(handOver->Lock);
                handOver->State = THandOverState::Done;
            }
            handOver->Changed.notify_all();
        },
        Qt::QueuedConnection);

    // A negative timeout counts as 0.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    std::unique_lock guard(handOver->Lock);
    while (handOver->State == THandOverState::Waiting) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline || (cancel && cancel->load())) {
            // Not begun: it never will be, so nothing it refers to is used after this call.
            handOver->State = THandOverState::Abandoned;
            return false;
        }
        // With 50 ms left the sleeps are at most 20, 20 and 10 ms. Running is set without a
        // notification, so this wake-up also notices it.
        handOver->Changed.wait_for(guard, std::min<std::chrono::steady_clock::duration>(deadline - now, CancelPoll));
    }
    handOver->Changed.wait(guard, [&] { return handOver->State == THandOverState::Done; });
    if (handOver->Error)
        std::rethrow_exception(handOver->Error);
    return true;
}
