#pragma once
// A link's own thread for what it sends to a peer (the TV system, the live-score server, the displays): the
// jobs run one after the other in the order they were posted, so the peer gets the messages in the order the
// program made them, and each job's outcome is handed back to the thread that made the sender (the window's)
// through its event loop. The window never waits on a peer.
//
// A job works on plain values only (the message's bytes, the host, the time-outs): whatever it needs of the
// tournament is read on the owner's thread before the post, since the model is not thread-safe. An outcome
// runs on the owner's thread, and never once the sender has gone: a late reply finds nothing to call.
#include "platform/net/FrameTransport.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QObject;

class TLinkSender {
  public:
    // Runs on the owner's thread once the job is done; may be empty.
    using TOutcome = std::function<void()>;
    // Runs on the link's thread. A wait on the peer looks at `cancel` and gives up once it is set.
    using TJob = std::function<TOutcome(const std::atomic<bool>& cancel)>;

    // Made on the thread its outcomes go to.
    TLinkSender();
    // Drops the jobs not begun and every outcome not run yet, cancels the job under way and waits for it:
    // a cancelled wait ends within one poll, so closing a window never waits a peer's time-out out.
    ~TLinkSender();
    TLinkSender(const TLinkSender&) = delete;
    TLinkSender& operator=(const TLinkSender&) = delete;

    void Post(TJob job);
    // Jobs posted whose outcome has not run yet.
    int Pending() const { return FPending.load(); }

  private:
    void Execute();

    std::unique_ptr<QObject> FContext; // outcomes are queued to it; deleting it drops those not run
    std::mutex FLock;
    std::condition_variable FWake;
    std::deque<TJob> FJobs;
    std::atomic<bool> FCancel{false};
    std::atomic<int> FPending{0};
    std::thread FThread;
};

// How often a wait on a peer looks at its cancel flag (milliseconds).
constexpr int LinkCancelPoll = 50;

// One request frame and its reply frame over a fresh connection, as ExchangeFrame, with each wait cut into
// short ones that look at `cancel`: false, with the reply empty, when cancelled too.
bool ExchangeFrameCancellable(const TFrameExchange& exchange, const QByteArray& payload, QByteArray& reply,
                              const std::atomic<bool>& cancel);
// Connects, writes the bytes and closes, all within `timeOut` milliseconds; nothing is read.
bool DeliverCancellable(const QString& host, quint16 port, const QByteArray& bytes, int timeOut,
                        const std::atomic<bool>& cancel);

// Posts the request's text, packed, as one frame exchange on the link's thread; `replyOK` reads the unpacked
// reply there, and `done` (may be empty) hears on the owner's thread whether the peer accepted it.
void PostPackedExchange(TLinkSender& sender, const TFrameExchange& exchange, const QString& request,
                        std::function<bool(const QString&)> replyOK, std::function<void(bool)> done);
