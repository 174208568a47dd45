#include "platform/net/FrameTransport.h"

#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUdpSocket>

#include <arpa/inet.h>
#include <climits>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {
// A datagram is one payload; the listener's buffer bounds it.
constexpr qint64 MaxDatagramSize = 65536;

// The wait allowed for the next bytes: the same for every wait (the client), or what is left of one
// deadline for the whole frame (the server, so that a peer trickling bytes cannot hold a thread).
struct TReadLimit {
    int PerWait = 0;
    std::optional<QDeadlineTimer> Deadline;
    int Remaining() const { return Deadline ? int(std::min<qint64>(Deadline->remainingTime(), INT32_MAX)) : PerWait; }
};

bool ReadExactly(QTcpSocket& socket, qint64 count, QByteArray& out, const TReadLimit& limit)
{
    out.clear();
    while (out.size() < count) {
        if (socket.bytesAvailable() == 0) {
            const int wait = limit.Remaining();
            if (wait <= 0 || !socket.waitForReadyRead(wait))
                return false;
            continue;
        }
        // Grown as the bytes come, so a large announced length costs nothing until it is really sent.
        out += socket.read(std::min<qint64>(count - out.size(), 65536));
    }
    return true;
}

bool ReadFrame(QTcpSocket& socket, int maxFrameSize, QByteArray& payload, const TReadLimit& limit)
{
    QByteArray header;
    if (!ReadExactly(socket, 4, header, limit))
        return false;
    const qint32 length = DecodeFrameLength(header);
    if (length < 0 || length > maxFrameSize)
        return false;
    return ReadExactly(socket, length, payload, limit);
}

bool WriteAll(QTcpSocket& socket, const QByteArray& bytes, int timeOut)
{
    if (socket.write(bytes) != bytes.size())
        return false;
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(timeOut))
            return false;
    return true;
}

// A dual-stack listener sees IPv4 senders as mapped IPv6 addresses; the checks and the handlers see them
// as the IPv4 addresses they are.
QHostAddress Plain(const QHostAddress& address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : address;
}

TFramePeer PeerOf(qintptr descriptor)
{
    sockaddr_storage storage{};
    socklen_t length = sizeof(storage);
    TFramePeer peer;
    if (::getpeername(int(descriptor), reinterpret_cast<sockaddr*>(&storage), &length) != 0)
        return peer;
    peer.Address = Plain(QHostAddress(reinterpret_cast<const sockaddr*>(&storage)));
    if (storage.ss_family == AF_INET)
        peer.Port = ntohs(reinterpret_cast<const sockaddr_in*>(&storage)->sin_port);
    else if (storage.ss_family == AF_INET6)
        peer.Port = ntohs(reinterpret_cast<const sockaddr_in6*>(&storage)->sin6_port);
    return peer;
}
} // namespace

std::optional<QByteArray> EncodeFrame(const QByteArray& payload)
{
    if (payload.size() > INT32_MAX)
        return std::nullopt;
    const quint32 length = quint32(payload.size());
    QByteArray frame;
    frame.reserve(payload.size() + 4);
    frame.append(char(length >> 24)).append(char(length >> 16)).append(char(length >> 8)).append(char(length));
    frame.append(payload);
    return frame;
}

qint32 DecodeFrameLength(const QByteArray& header)
{
    const auto* b = reinterpret_cast<const unsigned char*>(header.constData());
    return qint32(quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | quint32(b[3]));
}

bool ExchangeFrame(const TFrameExchange& exchange, const QByteArray& payload, QByteArray& reply)
{
    reply.clear();
    const std::optional<QByteArray> frame = EncodeFrame(payload);
    if (!frame)
        return false;
    QTcpSocket socket;
    socket.connectToHost(exchange.Host, exchange.Port);
    bool done = socket.waitForConnected(exchange.ConnectTimeOut) && WriteAll(socket, *frame, exchange.ReadTimeOut) &&
                ReadFrame(socket, exchange.MaxFrameSize, reply, TReadLimit{exchange.ReadTimeOut, std::nullopt});
    socket.abort();
    if (!done)
        reply.clear();
    return done;
}

QHostAddress SenderGroup(const QHostAddress& address)
{
    const QHostAddress plain = Plain(address);
    if (plain.protocol() != QAbstractSocket::IPv6Protocol)
        return plain;
    Q_IPV6ADDR bytes = plain.toIPv6Address();
    for (int i = 8; i < 16; ++i)
        bytes[i] = 0;
    return QHostAddress(bytes);
}

QStringList LocalIPv4Addresses()
{
    QStringList addresses;
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            addresses << address.toString();
    return addresses;
}

// Hands every accepted connection's descriptor to the server at once, on the listeners' thread.
class TFrameAcceptor : public QTcpServer {
  public:
    TFrameAcceptor(TFrameServer* server, QObject* parent) : QTcpServer(parent), FServer(server) {}

  protected:
    void incomingConnection(qintptr descriptor) override { FServer->Accept(descriptor); }

  private:
    TFrameServer* FServer;
};

TFrameServer::TFrameServer(THandler handler) : FHandler(std::move(handler))
{
    FAcceptPeer = [](const QHostAddress& sender) { return sender.isLoopback(); };
}

TFrameServer::~TFrameServer()
{
    Stop();
}

void TFrameServer::SetAcceptPeer(TAcceptPeer accept)
{
    FAcceptPeer = accept ? std::move(accept) : [](const QHostAddress& sender) { return sender.isLoopback(); };
}

void TFrameServer::SetOnRefused(TRefused refused)
{
    FOnRefused = std::move(refused);
}

bool TFrameServer::Start(const QHostAddress& address, quint16 port)
{
    Stop();
    FThread = new QThread;
    FThread->setObjectName(QStringLiteral("frame listeners"));
    FRoot = new QObject;
    FRoot->moveToThread(FThread);
    QObject::connect(FThread, &QThread::finished, FRoot, &QObject::deleteLater);
    FThread->start();
    bool listening = false;
    quint16 bound = 0;
    QMetaObject::invokeMethod(
        FRoot,
        [&] {
            auto* tcp = new TFrameAcceptor(this, FRoot);
            if (!tcp->listen(address, port))
                return;
            if (FServeDatagrams) {
                auto* udp = new QUdpSocket(FRoot);
                if (!udp->bind(address, tcp->serverPort()))
                    return;
                QObject::connect(udp, &QUdpSocket::readyRead, udp, [this, udp] {
                    while (udp->hasPendingDatagrams()) {
                        const QNetworkDatagram datagram = udp->receiveDatagram(MaxDatagramSize);
                        const TFramePeer peer{Plain(datagram.senderAddress()), quint16(datagram.senderPort())};
                        if (Admit(peer))
                            std::thread(&TFrameServer::Answer, this, datagram.data(), peer).detach();
                    }
                });
            }
            bound = tcp->serverPort();
            listening = true;
        },
        Qt::BlockingQueuedConnection);
    FListening = listening;
    FPort = bound;
    if (!listening)
        Stop();
    return listening;
}

void TFrameServer::Stop()
{
    if (!FThread)
        return;
    FStopping = true;
    // The listeners go first, so that nothing new is admitted while the served connections end.
    FThread->quit();
    FThread->wait();
    delete FThread;
    FThread = nullptr;
    FRoot = nullptr;
    {
        std::unique_lock guard(FLock);
        for (const auto& served : FServed)
            ::shutdown(int(served.first), SHUT_RDWR);
        FIdle.wait(guard, [this] { return FRunning == 0; });
    }
    FListening = false;
    FPort = 0;
    FStopping = false;
}

int TFrameServer::ActiveConnections() const
{
    std::lock_guard guard(FLock);
    return FActive;
}

bool TFrameServer::Accepted(const TFramePeer& peer)
{
    if (FStopping)
        return false;
    if (!FAcceptPeer(peer.Address)) {
        if (FOnRefused)
            FOnRefused(peer);
        return false;
    }
    return true;
}

bool TFrameServer::Place(const QHostAddress& sender, bool yield)
{
    // One host may not take every place: the others of the network are still served.
    const int perSender = FMaxConnectionsPerPeer;
    const auto ofSender = FActiveByPeer.constFind(sender);
    if (perSender > 0 && ofSender != FActiveByPeer.constEnd() && *ofSender >= perSender)
        return false;
    if (FActive >= FMaxConnections) {
        if (!yield)
            return false;
        // The oldest connection that has not sent a byte gives way. One whose bytes wait unread has sent
        // its request: its thread has not looked yet.
        qintptr oldest = -1;
        for (const auto& [descriptor, served] : FServed) {
            if (served.Talking || served.Yielded || (oldest >= 0 && served.Order > FServed.at(oldest).Order))
                continue;
            int waiting = 0;
            if (::ioctl(int(descriptor), FIONREAD, &waiting) == 0 && waiting > 0)
                continue;
            oldest = descriptor;
        }
        if (oldest < 0)
            return false;
        TServed& yielded = FServed.at(oldest);
        yielded.Yielded = true;
        ::shutdown(int(oldest), SHUT_RDWR);
        Give(yielded.Sender);
    }
    ++FActiveByPeer[sender];
    ++FActive;
    return true;
}

void TFrameServer::Give(const QHostAddress& sender)
{
    --FActive;
    const auto ofSender = FActiveByPeer.find(sender);
    if (ofSender != FActiveByPeer.end() && --*ofSender <= 0)
        FActiveByPeer.erase(ofSender);
}

bool TFrameServer::Admit(const TFramePeer& peer)
{
    if (!Accepted(peer))
        return false;
    std::lock_guard guard(FLock);
    if (!Place(SenderGroup(peer.Address), false))
        return false;
    ++FRunning;
    return true;
}

bool TFrameServer::AdmitConnection(qintptr descriptor, const TFramePeer& peer)
{
    if (!Accepted(peer))
        return false;
    std::lock_guard guard(FLock);
    const QHostAddress sender = SenderGroup(peer.Address);
    if (!Place(sender, FYieldSilent))
        return false;
    ++FRunning;
    FServed[descriptor] = TServed{sender, ++FAccepted, false, false};
    return true;
}

void TFrameServer::Accept(qintptr descriptor)
{
    const TFramePeer peer = PeerOf(descriptor);
    if (!AdmitConnection(descriptor, peer)) {
        ::close(int(descriptor));
        return;
    }
    std::thread(&TFrameServer::Serve, this, descriptor, peer).detach();
}

void TFrameServer::Serve(qintptr descriptor, TFramePeer peer)
{
    QHostAddress sender;
    bool yielded = false;
    {
        QTcpSocket socket;
        // The first frame's time, and its first byte's, run from the accept.
        const QDeadlineTimer firstFrame(FReadTimeOut.load());
        const int firstByteTimeOut = FFirstByteTimeOut;
        const QDeadlineTimer firstByte =
            firstByteTimeOut > 0 ? QDeadlineTimer(std::min(firstByteTimeOut, FReadTimeOut.load())) : firstFrame;
        // The socket gets a copy of the descriptor: it closes its copy as soon as the peer closes, while the
        // descriptor itself, in the list of served connections, stays open (and its number unused by any
        // newer connection) until the list has let go of it.
        const int copy = ::dup(int(descriptor));
        const bool taken = copy >= 0 && socket.setSocketDescriptor(copy);
        if (copy >= 0 && !taken)
            ::close(copy);
        bool serving = taken;
        {
            std::lock_guard guard(FLock);
            serving = serving && !FStopping && !FServed.at(descriptor).Yielded;
        }
        // The first byte is waited for in the kernel's buffer, not read: until the connection is marked as
        // talking, its unread bytes are what keeps it from giving way to a newcomer (Place).
        if (serving && socket.bytesAvailable() == 0) {
            const qint64 left = firstByte.remainingTime();
            pollfd ready{copy, POLLIN, 0};
            serving = left > 0 && ::poll(&ready, 1, int(std::min<qint64>(left, INT32_MAX))) > 0 &&
                      (ready.revents & POLLIN) != 0;
        }
        if (serving) {
            std::lock_guard guard(FLock);
            FServed.at(descriptor).Talking = true;
        }
        bool first = true;
        while (serving) {
            QByteArray payload;
            const QDeadlineTimer deadline = first ? firstFrame : QDeadlineTimer(FReadTimeOut.load());
            first = false;
            if (!ReadFrame(socket, FMaxFrameSize, payload, TReadLimit{0, deadline}))
                break;
            std::optional<QByteArray> reply;
            try {
                reply = FHandler(payload, peer);
            } catch (...) {
                reply.reset();
            }
            if (!reply)
                break;
            const std::optional<QByteArray> frame = EncodeFrame(*reply);
            if (!frame || !WriteAll(socket, *frame, FReadTimeOut) || FOneFramePerConnection)
                break;
        }
        {
            // Out of the list before the descriptor is closed: its number may then be given to the next accept.
            std::lock_guard guard(FLock);
            const auto served = FServed.find(descriptor);
            sender = served->second.Sender;
            yielded = served->second.Yielded;
            FServed.erase(served);
        }
        socket.abort();
        ::close(int(descriptor));
    }
    std::lock_guard guard(FLock);
    if (!yielded)
        Give(sender);
    --FRunning;
    FIdle.notify_all();
}

void TFrameServer::Answer(QByteArray payload, TFramePeer peer)
{
    try {
        FHandler(payload, peer); // nothing goes back to a datagram's sender
    } catch (...) {
    }
    Release(peer);
}

void TFrameServer::Release(const TFramePeer& peer)
{
    std::lock_guard guard(FLock);
    Give(SenderGroup(peer.Address));
    --FRunning;
    FIdle.notify_all();
}
