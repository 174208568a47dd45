#include "network/LinkSender.h"

#include "network/TextCodec.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QObject>
#include <QTcpSocket>

#include <algorithm>
#include <poll.h>

TLinkSender::TLinkSender() : FContext(std::make_unique<QObject>())
{
    FThread = std::thread([this] { Execute(); });
}

TLinkSender::~TLinkSender()
{
    {
        std::lock_guard guard(FLock);
        FJobs.clear();
        FCancel = true;
    }
    FWake.notify_all();
    FThread.join();
    // The thread is gone: nothing can queue to the context any more, and what it queued goes with it.
    FContext.reset();
}

void TLinkSender::Post(TJob job)
{
    if (!job)
        return;
    ++FPending;
    {
        std::lock_guard guard(FLock);
        FJobs.push_back(std::move(job));
    }
    FWake.notify_one();
}

void TLinkSender::Execute()
{
    for (;;) {
        TJob job;
        {
            std::unique_lock guard(FLock);
            FWake.wait(guard, [this] { return FCancel.load() || !FJobs.empty(); });
            if (FCancel)
                return;
            job = std::move(FJobs.front());
            FJobs.pop_front();
        }
        TOutcome outcome;
        try {
            outcome = job(FCancel);
        } catch (...) {
            // A job that failed has no outcome; the link goes on with the next one.
        }
        if (FCancel)
            return;
        QMetaObject::invokeMethod(
            FContext.get(),
            [this, outcome = std::move(outcome)] {
                --FPending;
                if (outcome)
                    outcome();
            },
            Qt::QueuedConnection);
    }
}

namespace {

// Waits in short steps until `done` holds, the deadline passes or the link is cancelled.
template <class TWait> bool WaitInSteps(const QDeadlineTimer& deadline, const std::atomic<bool>& cancel, TWait wait)
{
    for (;;) {
        if (cancel)
            return false;
        const qint64 left = deadline.remainingTime();
        if (left == 0)
            return false;
        const int step = left < 0 ? LinkCancelPoll : int(std::min<qint64>(left, LinkCancelPoll));
        if (wait(step))
            return true;
    }
}

// Connects within the time-out, looking at `cancel` between short waits. The socket's own wait is not cut
// into steps: a wait of its own that ends unconnected gives the attempt up, so the first step would end it;
// the descriptor is watched instead, and the socket asked only once it has something to say.
bool Connect(QTcpSocket& socket, const QString& host, quint16 port, int timeOut, const std::atomic<bool>& cancel)
{
    const QDeadlineTimer deadline(timeOut);
    QHostAddress address;
    if (!address.setAddress(host)) {
        // A name is looked up first, as the socket's own wait would (bounded by the system's resolver).
        const QHostInfo found = QHostInfo::fromName(host);
        if (found.addresses().isEmpty())
            return false;
        address = found.addresses().constFirst();
    }
    socket.connectToHost(address, port);
    // A refused or unreachable peer is told at once: the socket is back to unconnected.
    const auto settled = [&socket] { return socket.state() != QAbstractSocket::ConnectingState; };
    const qintptr descriptor = socket.socketDescriptor();
    if (!settled() && descriptor < 0) // not a plain socket (a proxy's): its own wait, in one piece
        return !cancel && socket.waitForConnected(int(std::max<qint64>(deadline.remainingTime(), 1)));
    if (!settled() && !WaitInSteps(deadline, cancel, [&](int step) {
            pollfd ready{int(descriptor), POLLOUT, 0};
            if (::poll(&ready, 1, step) > 0)
                socket.waitForConnected(step); // through or refused: answered at once
            return settled();
        }))
        return false;
    return socket.state() == QAbstractSocket::ConnectedState;
}

bool WriteAll(QTcpSocket& socket, const QByteArray& bytes, const QDeadlineTimer& deadline,
              const std::atomic<bool>& cancel)
{
    if (socket.write(bytes) != bytes.size())
        return false;
    while (socket.bytesToWrite() > 0) {
        if (socket.state() != QAbstractSocket::ConnectedState)
            return false;
        if (!WaitInSteps(deadline, cancel, [&](int step) {
                socket.waitForBytesWritten(step);
                return socket.bytesToWrite() == 0 || socket.state() != QAbstractSocket::ConnectedState;
            }))
            return false;
    }
    return socket.state() == QAbstractSocket::ConnectedState || socket.bytesToWrite() == 0;
}

// Reads exactly `count` bytes; the read time-out starts again with every byte that comes.
bool ReadExactly(QTcpSocket& socket, qint64 count, QByteArray& into, int readTimeOut, const std::atomic<bool>& cancel)
{
    into.clear();
    while (into.size() < count) {
        if (socket.bytesAvailable() > 0) {
            into += socket.read(count - into.size());
            continue;
        }
        if (socket.state() != QAbstractSocket::ConnectedState)
            return false;
        const QDeadlineTimer deadline(readTimeOut);
        if (!WaitInSteps(deadline, cancel, [&](int step) {
                socket.waitForReadyRead(step);
                return socket.bytesAvailable() > 0 || socket.state() != QAbstractSocket::ConnectedState;
            }))
            return false;
    }
    return true;
}

} // namespace

bool ExchangeFrameCancellable(const TFrameExchange& exchange, const QByteArray& payload, QByteArray& reply,
                              const std::atomic<bool>& cancel)
{
    reply.clear();
    const std::optional<QByteArray> frame = EncodeFrame(payload);
    if (!frame)
        return false;
    QTcpSocket socket;
    bool done = Connect(socket, exchange.Host, exchange.Port, exchange.ConnectTimeOut, cancel) &&
                WriteAll(socket, *frame, QDeadlineTimer(exchange.ReadTimeOut), cancel);
    QByteArray header;
    done = done && ReadExactly(socket, 4, header, exchange.ReadTimeOut, cancel);
    if (done) {
        // The announced length is checked before anything of that size is taken.
        const qint32 length = DecodeFrameLength(header);
        done = length >= 0 && length <= exchange.MaxFrameSize &&
               ReadExactly(socket, length, reply, exchange.ReadTimeOut, cancel);
    }
    socket.abort();
    if (!done)
        reply.clear();
    return done;
}

bool DeliverCancellable(const QString& host, quint16 port, const QByteArray& bytes, int timeOut,
                        const std::atomic<bool>& cancel)
{
    QTcpSocket socket;
    if (!Connect(socket, host, port, timeOut, cancel))
        return false;
    const QDeadlineTimer deadline(timeOut);
    if (!WriteAll(socket, bytes, deadline, cancel))
        return false;
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState)
        WaitInSteps(deadline, cancel, [&](int step) {
            socket.waitForDisconnected(step);
            return socket.state() == QAbstractSocket::UnconnectedState;
        });
    return true;
}

void PostPackedExchange(TLinkSender& sender, const TFrameExchange& exchange, const QString& request,
                        std::function<bool(const QString&)> replyOK, std::function<void(bool)> done)
{
    const QByteArray packed = CompressText(request)->Data();
    sender.Post(
        [exchange, packed, replyOK = std::move(replyOK), done = std::move(done)](const std::atomic<bool>& cancel) {
            QByteArray reply;
            bool sent = false;
            if (ExchangeFrameCancellable(exchange, packed, reply, cancel)) {
                TMemoryStream replyStream(reply);
                sent = replyOK(DecompressText(replyStream, exchange.MaxFrameSize));
            }
            return TLinkSender::TOutcome([done, sent] {
                if (done)
                    done(sent);
            });
        });
}
