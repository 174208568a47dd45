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
        for (qintptr descriptor : FDescriptors)
            ::shutdown(int(descriptor), SHUT_RDWR);
        FIdle.wait(guard, [this] { return FActive == 0; });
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

bool TFrameServer::Admit(const TFramePeer& peer)
{
    if (FStopping)
        return false;
    if (!FAcceptPeer(peer.Address)) {
        if (FOnRefused)
            FOnRefused(peer);
        return false;
    }
    std::lock_guard guard(FLock);
    if (FActive >= FMaxConnections)
        return false;
    // One host may not take every place: the others of the network are still served.
    int& ofPeer = FActiveByPeer[peer.Address];
    if (FMaxConnectionsPerPeer > 0 && ofPeer >= FMaxConnectionsPerPeer)
        return false;
    ++ofPeer;
    ++FActive;
    return true;
}

void TFrameServer::Accept(qintptr descriptor)
{
    const TFramePeer peer = PeerOf(descriptor);
    if (!Admit(peer)) {
        ::close(int(descriptor));
        return;
    }
    std::thread(&TFrameServer::Serve, this, descriptor, peer).detach();
}

void TFrameServer::Serve(qintptr descriptor, TFramePeer peer)
{
    {
        QTcpSocket socket;
        bool serving = socket.setSocketDescriptor(descriptor);
        if (!serving)
            ::close(int(descriptor));
        {
            std::lock_guard guard(FLock);
            serving = serving && !FStopping;
            if (serving)
                FDescriptors.insert(descriptor);
        }
        while (serving) {
            QByteArray payload;
            if (!ReadFrame(socket, FMaxFrameSize, payload, TReadLimit{0, QDeadlineTimer(FReadTimeOut.load())}))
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
            std::lock_guard guard(FLock);
            FDescriptors.erase(descriptor);
        }
        socket.abort();
    }
    Release(peer);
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
    --FActive;
    const auto ofPeer = FActiveByPeer.find(peer.Address);
    if (ofPeer != FActiveByPeer.end() && --*ofPeer <= 0)
        FActiveByPeer.erase(ofPeer);
    FIdle.notify_all();
}
