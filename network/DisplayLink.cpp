/*
 * Sends frames to displays through one lane per address. Post queues a frame, and Pump gives a
 * free lane to a pool thread or has ScheduleRetry time a later try. Serve delivers until the lane
 * is empty or must back off, and queues each outcome to FContext, where Tried asks the owner
 * whether the display is still wanted and then tells the listeners. FLock guards the lanes and the
 * counts of tries; it is not recursive, so it is let go before a callback or another method that
 * takes it.
 */
#include "network/DisplayLink.h"

#include "network/LinkSender.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

namespace {
// Atomic because the last holder of a frame may be a link thread as well as the owner's.
std::atomic<int> FramesAlive{0};

// One clock for every lane's retry time.
const QElapsedTimer& Clock()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock;
}
} // namespace

TDisplayFrame::TDisplayFrame(TPack pack) : FPack(std::move(pack))
{
    ++FramesAlive;
}

TDisplayFrame::~TDisplayFrame()
{
    --FramesAlive;
}

// The lock is held while packing, so a second lane asking for the same frame waits for the result
// and does not pack again. A failed packing is final: FPack is cleared then too, and later calls
// also get none.
std::optional<QByteArray> TDisplayFrame::Bytes()
{
    std::lock_guard guard(FLock);
    if (FPack) {
        try {
            FBytes = FPack();
        } catch (const std::exception&) {
            FBytes.reset();
        }
        FPack = nullptr; // the text is not needed any more
    }
    return FBytes;
}

int TDisplayFrame::Alive()
{
    return FramesAlive.load();
}

TDisplayLink::TDisplayLink() : FContext(std::make_unique<QObject>())
{
    // A display that has hung holds a thread for its time-out; the others go on beside it.
    FPool.setMaxThreadCount(16);
    Clock();
}

TDisplayLink::~TDisplayLink()
{
    // Set before the wait, so that deliveries under way break off. The lanes are cleared only
    // after it, since Serve still looks its lane up.
    FCancel = true;
    FPool.waitForDone();
    {
        std::lock_guard guard(FLock);
        FLanes.clear();
    }
    // The threads are gone: nothing can queue to the context any more, and what it queued goes with it.
    FContext.reset();
}

// The first wait is at least 1 ms and the longest no shorter than the first.
void TDisplayLink::SetBackOff(int first, int most)
{
    FFirstBackOff = std::max(first, 1);
    FMostBackOff = std::max(most, FFirstBackOff.load());
    // The addresses are copied because Pump takes FLock itself.
    std::vector<TDisplayAddress> displays;
    {
        std::lock_guard guard(FLock);
        for (const auto& lane : FLanes)
            displays.push_back(lane.first);
    }
    for (const TDisplayAddress& display : displays)
        Pump(display);
}

// With 1000 and 30000 the waits are 1000, 2000, 4000, 8000, 16000 and then 30000. The loop ends
// once the limit is reached, so a long row of failures cannot overflow.
int TDisplayLink::BackOff(int failures) const
{
    const qint64 most = FMostBackOff;
    qint64 wait = FFirstBackOff;
    for (int i = 1; i < failures && wait < most; ++i)
        wait *= 2;
    return int(std::min(wait, most));
}

// A forced item anywhere in the queue frees the whole lane, so those ahead of it go too. Otherwise
// a lane that failed twice, last at 5000, with a first wait of 1000, may go from 7000.
bool TDisplayLink::MayGo(const TLane& lane) const
{
    if (lane.Waiting.empty())
        return false;
    if (lane.Failures == 0 ||
        std::any_of(lane.Waiting.begin(), lane.Waiting.end(), [](const TItem& one) { return one.Force; }))
        return true;
    return Clock().elapsed() >= lane.FailedAt + BackOff(lane.Failures);
}

void TDisplayLink::Post(const TDisplayAddress& display, std::shared_ptr<TDisplayFrame> frame, TKind kind, bool force,
                        THeard heard)
{
    std::vector<THeard> dropped;
    {
        std::lock_guard guard(FLock);
        TLane& lane = FLanes[display];
        TItem item;
        item.Frame = std::move(frame);
        item.Kind = kind;
        item.Force = force;
        if (kind == TKind::Document) {
            // The display needs only the last state: the waiting document gives way, and those who asked
            // for it hear how the newer one fared.
            const auto waiting = std::find_if(lane.Waiting.begin(), lane.Waiting.end(),
                                              [](const TItem& one) { return one.Kind == TKind::Document; });
            if (waiting != lane.Waiting.end()) {
                // The newer document inherits the force, or a forced send would fall back to
                // waiting. It joins at the end, behind commands already queued.
                item.Force = item.Force || waiting->Force;
                item.Heard = std::move(waiting->Heard);
                lane.Waiting.erase(waiting);
            }
        } else {
            const auto commands = std::count_if(lane.Waiting.begin(), lane.Waiting.end(),
                                                [](const TItem& one) { return one.Kind == TKind::Command; });
            // With 32 commands waiting, the oldest is dropped before the new one is added, and its
            // listeners hear Failed.
            if (commands >= MostWaitingCommands) {
                const auto oldest = std::find_if(lane.Waiting.begin(), lane.Waiting.end(),
                                                 [](const TItem& one) { return one.Kind == TKind::Command; });
                dropped = std::move(oldest->Heard);
                lane.Waiting.erase(oldest);
            }
        }
        if (heard)
            item.Heard.push_back(std::move(heard));
        lane.Waiting.push_back(std::move(item));
    }
    if (!dropped.empty())
        // Heard through the event loop, as every outcome: never inside the caller's Post.
        QTimer::singleShot(0, FContext.get(),
                           [dropped = std::move(dropped)] { Hear(dropped, TDisplayOutcome::Failed); });
    Pump(display);
}

// Testing and setting UnderWay under one lock keeps a lane to a single thread. When the lane is
// already served, nothing is started: Serve finds the new item itself.
void TDisplayLink::Pump(const TDisplayAddress& display)
{
    {
        std::lock_guard guard(FLock);
        const auto lane = FLanes.find(display);
        if (lane == FLanes.end() || lane->second.UnderWay || lane->second.Waiting.empty())
            return;
        if (MayGo(lane->second)) {
            // Taken at once: what goes to a free lane is under way, and no newer document replaces it.
            lane->second.UnderWay = true;
            // Makes a timer still running for this lane do nothing when it fires.
            lane->second.RetryDue = -1;
            // Held by a shared pointer because the task's captures are const, yet the item must be
            // moved out of it.
            auto first = std::make_shared<TItem>(std::move(lane->second.Waiting.front()));
            lane->second.Waiting.pop_front();
            ++FTries[display];
            FPool.start([this, display, first] { Serve(display, std::move(*first)); });
            return;
        }
    }
    ScheduleRetry(display);
}

// Looks at the lane again, as it may have changed since the caller let go of the lock.
void TDisplayLink::ScheduleRetry(const TDisplayAddress& display)
{
    qint64 due = 0;
    {
        std::lock_guard guard(FLock);
        const auto lane = FLanes.find(display);
        if (lane == FLanes.end() || lane->second.UnderWay || lane->second.Waiting.empty())
            return;
        due = lane->second.FailedAt + BackOff(lane->second.Failures);
        // A retry timed for then or earlier serves; one timed for later (a shorter back-off since) does not.
        if (lane->second.RetryDue >= 0 && lane->second.RetryDue <= due)
            return;
        lane->second.RetryDue = due;
    }
    // A time already past gives a wait of 0.
    QTimer::singleShot(int(std::clamp<qint64>(due - Clock().elapsed(), 0, INT32_MAX)), FContext.get(),
                       [this, display, due] {
                           {
                               std::lock_guard guard(FLock);
                               const auto lane = FLanes.find(display);
                               // Another retry has been timed since, or the lane was taken or
                               // removed: this timer no longer counts.
                               if (lane == FLanes.end() || lane->second.RetryDue != due)
                                   return;
                               // Cleared before Pump: if the timer fired a little early,
                               // ScheduleRetry would otherwise take this spent retry for a running
                               // one and time no other.
                               lane->second.RetryDue = -1;
                           }
                           Pump(display);
                       });
}

// FLock is not held during packing and delivery, so Post and the other lanes go on. The lane
// cannot vanish meanwhile, because Tried leaves one that is under way. NotSent leaves the row of
// failures as it was, since the display was not tried.
void TDisplayLink::Serve(const TDisplayAddress& display, TItem item)
{
    // The lane's deliveries one after the other, as long as something may go; the lane stays while this
    // thread serves it.
    for (;;) {
        TDisplayOutcome outcome = TDisplayOutcome::Failed;
        const std::optional<QByteArray> bytes = item.Frame->Bytes();
        if (!bytes)
            outcome = TDisplayOutcome::NotSent;
        else if (DeliverCancellable(display.Host, display.Port, *bytes, FTimeOut, FCancel))
            outcome = TDisplayOutcome::Delivered;
        {
            std::lock_guard guard(FLock);
            TLane& lane = FLanes.at(display);
            if (outcome == TDisplayOutcome::Delivered) {
                lane.Failures = 0;
            } else if (outcome == TDisplayOutcome::Failed) {
                ++lane.Failures;
                lane.FailedAt = Clock().elapsed();
                // Kept for the next try, so that a display that comes back shows the last state.
                if (item.Kind == TKind::Document &&
                    std::none_of(lane.Waiting.begin(), lane.Waiting.end(),
                                 [](const TItem& one) { return one.Kind == TKind::Document; })) {
                    // Only the frame is carried over. The listeners hear of this failure now, and
                    // a kept Force would let the lane go again without any wait. A failed command
                    // is not kept.
                    TItem again;
                    again.Frame = item.Frame;
                    lane.Waiting.push_front(std::move(again));
                }
            }
        }
        QMetaObject::invokeMethod(
            FContext.get(),
            [this, display, outcome, heard = std::move(item.Heard)]() mutable {
                Tried(display, outcome, std::move(heard));
            },
            Qt::QueuedConnection);
        // Lets go of the frame before the next is taken; an empty Frame below then means that
        // nothing was.
        item = TItem();
        bool retry = false;
        {
            std::lock_guard guard(FLock);
            TLane& lane = FLanes.at(display);
            // Decided under the same lock that Post queues under: a new item is either seen here,
            // or Post finds the lane free and starts it again.
            if (FCancel || !MayGo(lane)) {
                lane.UnderWay = false;
                retry = !FCancel && !lane.Waiting.empty();
            } else {
                item = std::move(lane.Waiting.front());
                lane.Waiting.pop_front();
                ++FTries[display];
            }
        }
        if (!item.Frame) {
            // Passed to the context's thread, as a timer needs an event loop and the pool threads
            // run none.
            if (retry)
                QMetaObject::invokeMethod(
                    FContext.get(), [this, display] { ScheduleRetry(display); }, Qt::QueuedConnection);
            return;
        }
    }
}

void TDisplayLink::Tried(const TDisplayAddress& display, TDisplayOutcome outcome, std::vector<THeard> heard)
{
    // The owner may show a message here, and its event loop run meanwhile.
    const bool wanted =
        outcome == TDisplayOutcome::NotSent || !FOnTried || FOnTried(display, outcome == TDisplayOutcome::Delivered);
    std::vector<TItem> dropped;
    {
        std::lock_guard guard(FLock);
        // Looked up only after the callback, which runs without the lock and may have changed the
        // lanes.
        const auto lane = FLanes.find(display);
        if (lane != FLanes.end()) {
            std::deque<TItem>& waiting = lane->second.Waiting;
            if (!wanted) {
                // A display taken off the list, or disabled: only what was forced still goes to it.
                for (auto one = waiting.begin(); one != waiting.end();) {
                    if (one->Force) {
                        ++one;
                        continue;
                    }
                    // Collected here and heard after the lock is released, since a listener may
                    // call Post.
                    dropped.push_back(std::move(*one));
                    one = waiting.erase(one);
                }
            }
            // An idle lane with failures is kept while the display is wanted, because it holds the
            // back-off; without it the next Post would go at once.
            if (!lane->second.UnderWay && waiting.empty() && (lane->second.Failures == 0 || !wanted))
                FLanes.erase(lane);
        }
    }
    Hear(std::move(heard), outcome);
    for (TItem& one : dropped)
        Hear(std::move(one.Heard), TDisplayOutcome::Failed);
}

void TDisplayLink::Hear(std::vector<THeard> heard, TDisplayOutcome outcome)
{
    for (const THeard& one : heard)
        if (one)
            one(outcome);
}

TDisplayLink::TFigures TDisplayLink::Figures(const TDisplayAddress& display) const
{
    std::lock_guard guard(FLock);
    TFigures figures;
    // The tries are kept apart from the lanes, so the count outlasts a lane that was removed; the
    // other figures are then 0.
    const auto tries = FTries.find(display);
    if (tries != FTries.end())
        figures.Tries = tries->second;
    const auto lane = FLanes.find(display);
    if (lane == FLanes.end())
        return figures;
    figures.UnderWay = lane->second.UnderWay;
    for (const TItem& one : lane->second.Waiting)
        ++(one.Kind == TKind::Document ? figures.WaitingDocuments : figures.WaitingCommands);
    figures.Failures = lane->second.Failures;
    return figures;
}
