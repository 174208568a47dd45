/*
 * Runs pushed actions one at a time on a thread of its own. Push appends under the list's lock,
 * and Execute polls the list, takes out the first action and hands it to the current handler with
 * no lock held, so a handler may push further actions. Stop ends the loop and waits for the
 * handler under way.
 */
#include "network/DelayedActionQueue.h"

#include <QCoreApplication>

#include <chrono>

namespace {
// The queue looks for new actions this often.
constexpr auto PollInterval = std::chrono::milliseconds(8);
} // namespace

void TAction::Assign(const TThreadSafeCollectionItem& ASource)
{
    const auto& source = static_cast<const TAction&>(ASource);
    FID = source.FID;
    // Cloned because each action owns its document.
    FXml = source.FXml ? source.FXml->Clone() : nullptr;
}

TActions::TActions() : TThreadSafeCollection([] { return std::make_unique<TAction>(); }) {}

TActionQueue::TActionQueue(TZJBase* AServer) : FServer(AServer)
{
    FThread = std::thread(&TActionQueue::Execute, this);
}

TActionQueue::~TActionQueue()
{
    Stop();
    auto guard = FActions.LockGuard();
    FActions.Clear();
}

void TActionQueue::SetOnAction(TDelayedActionNotifyEvent AEvent)
{
    std::lock_guard guard(FEventLock);
    FOnAction = std::move(AEvent);
}

void TActionQueue::Push(const QString& AActionID, std::unique_ptr<TLivescoreXml> AXml)
{
    // Held until the document is set, so that the thread cannot take a half-filled action.
    auto guard = FActions.LockGuard();
    TAction* action = FActions.Add();
    action->SetID(AActionID);
    action->SetXml(std::move(AXml));
}

// Must not be called from the handler, as a thread cannot join itself. A second call finds nothing
// to join.
void TActionQueue::Stop()
{
    {
        // Setting the flag under the lock keeps the thread from missing the wake-up between its
        // test and its wait.
        std::lock_guard guard(FWakeLock);
        FTerminated = true;
    }
    FWake.notify_all();
    if (FThread.joinable())
        FThread.join();
}

void TActionQueue::Execute()
{
    while (!FTerminated && !QCoreApplication::closingDown()) {
        try {
            std::unique_ptr<TCollectionItem> taken;
            {
                auto guard = FActions.LockGuard();
                if (FActions.Count() > 0)
                    taken = FActions.Extract(FActions.GetItem(0));
            }
            if (taken) {
                const auto* action = static_cast<TAction*>(taken.get());
                TDelayedActionNotifyEvent handler;
                {
                    std::lock_guard guard(FEventLock);
                    // A copy, so that SetOnAction need not wait for a running handler; the old one
                    // may still finish its action.
                    handler = FOnAction;
                }
                if (handler) {
                    bool deleteDuplicates = false;
                    handler(this, action->ID(), action->Xml(), deleteDuplicates);
                    if (QCoreApplication::closingDown())
                        break;
                    if (deleteDuplicates) {
                        auto guard = FActions.LockGuard();
                        // Backwards, so that a deletion does not shift the indexes still to come.
                        for (int i = FActions.Count() - 1; i >= 0; --i)
                            if (FActions.GetAction(i)->ID() == action->ID())
                                FActions.Delete(i);
                    }
                }
            }
        } catch (...) {
            // A broken action must not stall the queue behind it; all that waits is dropped.
            auto guard = FActions.LockGuard();
            FActions.Clear();
            continue;
        }
        std::unique_lock guard(FWakeLock);
        FWake.wait_for(guard, PollInterval, [this] { return FTerminated.load(); });
    }
}
