// The frame of the network links and its TCP client and TCP/UDP server, over real sockets on 127.0.0.1.
#include "platform/net/FrameTransport.h"
#include "tests/support/ReservedPort.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace {

// Waits until the condition holds, at most the bound; true when it held.
bool WaitFor(const std::function<bool()>& condition, int boundMs = 5000)
{
    QDeadlineTimer deadline(boundMs);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // bound of 0.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::yieldCurrentThread();
    }
    return true;
}

// Reads everything the server sends until it closes the connection (bounded).
QByteArray ReadUntilClosed(QTcpSocket& socket, int boundMs = 5000)
{
    QByteArray all;
    QDeadlineTimer deadline(boundMs);
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        // The wait is kept at 1 ms or more, since the time may run out after the loop's check and
        // Qt takes a negative bound as no bound at all.
        socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        all += socket.readAll();
    }
    // Picks up bytes that were still buffered when the connection closed and the loop ended.
    all += socket.readAll();
    return all;
}

// Fixture with a server whose handler records each payload with its peer and answers "re:" plus
// the payload. The tests block in their own socket calls while the handler runs on another thread,
// which is why the records are read under Lock.
class FrameServerTest : public ::testing::Test {
  protected:
    void StartServer()
    {
        // Port 0 lets the system choose a free port, so tests do not collide with other programs.
        ASSERT_TRUE(Server.Start(QHostAddress::LocalHost, 0));
        ASSERT_NE(Server.Port(), 0);
    }
    // Reads the server's port at the time of the call, so StartServer has to come first.
    TFrameExchange To() const
    {
        TFrameExchange e;
        e.Host = QStringLiteral("127.0.0.1");
        e.Port = Server.Port();
        e.ReadTimeOut = 5000;
        return e;
    }
    // The payload is recorded before the answer is chosen, so "none" and "throw" count as received
    // too. These two stand for a handler without a reply and one that fails.
    std::optional<QByteArray> Handle(const QByteArray& payload, const TFramePeer& peer)
    {
        std::lock_guard guard(Lock);
        Received << payload;
        Peers.push_back(peer);
        if (payload == "none")
            return std::nullopt;
        if (payload == "throw")
            throw std::runtime_error("broken");
        return QByteArray("re:") + payload;
    }
    int ReceivedCount()
    {
        std::lock_guard guard(Lock);
        return int(Received.size());
    }

    std::mutex Lock;
    QList<QByteArray> Received;
    std::vector<TFramePeer> Peers;
    // Declared last and so destroyed first: Lock, Received and Peers still exist while the server
    // shuts down.
    TFrameServer Server{[this](const QByteArray& p, const TFramePeer& peer) { return Handle(p, peer); }};
};

TEST(FrameTest, LengthIsSignedBigEndianBeforeThePayload)
{
    EXPECT_EQ(EncodeFrame(QByteArray()).value(), QByteArray::fromHex("00000000"));
    const QByteArray payload(300, 'x');
    const QByteArray frame = EncodeFrame(payload).value();
    // 300 is 0x012C, written with the high byte first. The length counts the payload alone, not
    // its own four bytes.
    EXPECT_EQ(frame.left(4), QByteArray::fromHex("0000012C"));
    EXPECT_EQ(frame.mid(4), payload);
    EXPECT_EQ(DecodeFrameLength(QByteArray::fromHex("0000012C")), 300);
    EXPECT_EQ(DecodeFrameLength(QByteArray::fromHex("7FFFFFFF")), INT32_MAX);
    // All bits set reads as -1 because the length is signed; the server tests below rely on such a
    // length being refused.
    EXPECT_EQ(DecodeFrameLength(QByteArray::fromHex("FFFFFFFF")), -1);
}

TEST_F(FrameServerTest, AClientExchangeGetsTheHandlersReplyAndSeesThePeer)
{
    StartServer();
    QByteArray reply;
    ASSERT_TRUE(ExchangeFrame(To(), "hello", reply));
    EXPECT_EQ(reply, "re:hello");
    ASSERT_TRUE(ExchangeFrame(To(), QByteArray(), reply)); // the empty payload is a frame too
    EXPECT_EQ(reply, "re:");
    std::lock_guard guard(Lock);
    ASSERT_EQ(Peers.size(), 2u);
    EXPECT_EQ(Peers[0].Address, QHostAddress(QHostAddress::LocalHost));
    EXPECT_NE(Peers[0].Port, 0);
}

TEST_F(FrameServerTest, FramesAreReadUntilThePeerClosesOrOnlyOneWhenSoSet)
{
    // The same server is started and stopped in each round, so this also shows that it can be
    // started again after Stop.
    for (bool one : {false, true}) {
        Server.SetOneFramePerConnection(one);
        StartServer();
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, Server.Port());
        ASSERT_TRUE(socket.waitForConnected(5000));
        // Both frames go out in one write, so the server has to separate them by their lengths.
        socket.write(EncodeFrame("a").value() + EncodeFrame("b").value());
        // Without the one-frame rule the server keeps the connection open for more, so the read
        // ends through its own 300 ms bound. With the rule the server's close ends it and 5000 ms
        // is only a ceiling.
        const QByteArray all = ReadUntilClosed(socket, one ? 5000 : 300);
        if (one)
            EXPECT_EQ(all, EncodeFrame("re:a").value()) << "one frame per connection";
        else
            EXPECT_EQ(all, EncodeFrame("re:a").value() + EncodeFrame("re:b").value());
        Server.Stop();
    }
}

TEST_F(FrameServerTest, NoReplyOrAnErrorClosesTheConnectionWithoutAFrame)
{
    StartServer();
    for (const char* payload : {"none", "throw"}) {
        // Filled beforehand to show that a failed exchange empties the reply instead of leaving
        // old data.
        QByteArray reply = "stale";
        EXPECT_FALSE(ExchangeFrame(To(), payload, reply)) << payload;
        EXPECT_TRUE(reply.isEmpty());
    }
}

TEST_F(FrameServerTest, AnAnnouncedLengthOutsideTheLimitClosesAtOnceAndTheNextClientIsServed)
{
    Server.SetReadTimeOut(60000); // the close must not come from the time-out
    StartServer();
    // The largest signed length, -1, and 16777217, which is one byte more than 16 MiB. No payload
    // follows, so the header alone must bring about the close.
    for (const char* header : {"7FFFFFFF", "FFFFFFFF", "01000001"}) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, Server.Port());
        ASSERT_TRUE(socket.waitForConnected(5000));
        socket.write(QByteArray::fromHex(header));
        QElapsedTimer waited;
        waited.start();
        EXPECT_TRUE(ReadUntilClosed(socket, 10000).isEmpty()) << header;
        EXPECT_EQ(socket.state(), QAbstractSocket::UnconnectedState) << header;
        // Well below the 60 s read time-out, so the close came from the length check.
        EXPECT_LT(waited.elapsed(), 10000) << header;
    }
    EXPECT_EQ(ReceivedCount(), 0);
    QByteArray reply;
    ASSERT_TRUE(ExchangeFrame(To(), "next", reply));
    EXPECT_EQ(reply, "re:next");
}

TEST_F(FrameServerTest, ASilentOrHalfSendingClientIsDroppedAfterTheReadTimeOut)
{
    Server.SetReadTimeOut(200);
    StartServer();
    // Three ways to stall: nothing at all, one of the four length bytes, and a full header that
    // announces 16 bytes but is followed by only 4.
    const QList<QByteArray> sends{QByteArray(), QByteArray::fromHex("00"),
                                  QByteArray::fromHex("00000010") + QByteArray("half")};
    for (const QByteArray& sent : sends) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, Server.Port());
        ASSERT_TRUE(socket.waitForConnected(5000));
        QElapsedTimer waited;
        waited.start();
        if (!sent.isEmpty())
            socket.write(sent);
        EXPECT_TRUE(ReadUntilClosed(socket, 5000).isEmpty());
        EXPECT_EQ(socket.state(), QAbstractSocket::UnconnectedState) << sent.toHex().constData();
        // Shows that the server did wait. The bound is a little below the 200 ms time-out because
        // the two sides do not start their clocks at the same moment.
        EXPECT_GE(waited.elapsed(), 150) << sent.toHex().constData();
    }
    EXPECT_EQ(ReceivedCount(), 0);
}

TEST_F(FrameServerTest, ConnectionsPastTheLimitAreClosedAtOnce)
{
    Server.SetMaxConnections(2);
    Server.SetReadTimeOut(60000);
    StartServer();
    QTcpSocket held1, held2, extra;
    for (QTcpSocket* socket : {&held1, &held2}) {
        socket->connectToHost(QHostAddress::LocalHost, Server.Port());
        ASSERT_TRUE(socket->waitForConnected(5000));
    }
    // A client can be connected before the server has counted it. Without this wait the third
    // client might arrive while a place still seems free.
    ASSERT_TRUE(WaitFor([&] { return Server.ActiveConnections() == 2; }));
    extra.connectToHost(QHostAddress::LocalHost, Server.Port());
    // The connection itself succeeds even past the limit; the refusal shows only in the close that
    // follows.
    ASSERT_TRUE(extra.waitForConnected(5000));
    EXPECT_TRUE(ReadUntilClosed(extra, 5000).isEmpty());
    EXPECT_EQ(extra.state(), QAbstractSocket::UnconnectedState);
    EXPECT_EQ(held1.state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(Server.ActiveConnections(), 2);
    // Once one is done, a new client is served again.
    held1.abort();
    // The count drops once the server has noticed the abort, so a client sent straight away could
    // still be refused.
    ASSERT_TRUE(WaitFor([&] { return Server.ActiveConnections() == 1; }));
    QByteArray reply;
    ASSERT_TRUE(ExchangeFrame(To(), "again", reply));
    EXPECT_EQ(reply, "re:again");
}

TEST_F(FrameServerTest, ARefusedSenderIsClosedReportedAndNotHandled)
{
    // The refusal callback runs outside the test's thread, hence the atomic counter and the lock
    // around the address.
    std::atomic<int> refused{0};
    QHostAddress refusedAddress;
    std::mutex refusedLock;
    Server.SetAcceptPeer([](const QHostAddress&) { return false; });
    Server.SetOnRefused([&](const TFramePeer& peer) {
        std::lock_guard guard(refusedLock);
        refusedAddress = peer.Address;
        ++refused;
    });
    StartServer();
    QByteArray reply;
    EXPECT_FALSE(ExchangeFrame(To(), "hello", reply));
    QUdpSocket udp;
    udp.writeDatagram("hello", QHostAddress::LocalHost, Server.Port());
    // One refusal comes from the TCP exchange and one from the datagram, so the check covers both
    // ways in.
    ASSERT_TRUE(WaitFor([&] { return refused == 2; }));
    EXPECT_EQ(ReceivedCount(), 0);
    std::lock_guard guard(refusedLock);
    EXPECT_EQ(refusedAddress, QHostAddress(QHostAddress::LocalHost));
}

TEST_F(FrameServerTest, ADatagramIsOnePayloadAndNothingIsSentBack)
{
    StartServer();
    QUdpSocket udp;
    // Bound to a known port so that the handler's peer can be compared with it and a reply would
    // have somewhere to arrive.
    ASSERT_TRUE(udp.bind(QHostAddress::LocalHost, 0));
    udp.writeDatagram("ping", QHostAddress::LocalHost, Server.Port());
    ASSERT_TRUE(WaitFor([&] { return ReceivedCount() == 1; }));
    {
        std::lock_guard guard(Lock);
        EXPECT_EQ(Received.first(), "ping");
        EXPECT_EQ(Peers.front().Port, udp.localPort());
    }
    // The handler's reply stays here: nothing arrives within a generous bound.
    EXPECT_FALSE(udp.waitForReadyRead(300));
}

TEST_F(FrameServerTest, StopEndsConnectionsThatWaitAndAServerDoesNotListenAfterwards)
{
    // With a 60 s time-out, a Stop that merely waited for the idle client would miss the 10 s
    // bound below.
    Server.SetReadTimeOut(60000);
    // Held, so that once the server stops nothing else listens there; connections are what this is about.
    const TReservedPort held;
    ASSERT_NE(held.Port(), 0);
    Server.SetServeDatagrams(false);
    ASSERT_TRUE(Server.Start(QHostAddress::LocalHost, held.Port()));
    // Kept from before Stop, so the last exchange does not depend on what Port() gives for a
    // stopped server.
    const quint16 port = Server.Port();
    ASSERT_EQ(port, held.Port());
    QTcpSocket waiting;
    waiting.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(waiting.waitForConnected(5000));
    ASSERT_TRUE(WaitFor([&] { return Server.ActiveConnections() == 1; }));
    QElapsedTimer stopping;
    stopping.start();
    Server.Stop();
    EXPECT_LT(stopping.elapsed(), 10000);
    EXPECT_EQ(Server.ActiveConnections(), 0);
    EXPECT_FALSE(Server.Listening());
    QByteArray reply;
    TFrameExchange to = To();
    to.Port = port;
    EXPECT_FALSE(ExchangeFrame(to, "late", reply));
}

TEST_F(FrameServerTest, AReplyAboveTheClientsLimitFails)
{
    StartServer();
    TFrameExchange to = To();
    // The request "long" is exactly 4 bytes and fits, so the failure can come only from the reply.
    to.MaxFrameSize = 4;
    QByteArray reply;
    EXPECT_FALSE(ExchangeFrame(to, "long", reply)); // "re:long" is 7 bytes
    EXPECT_TRUE(reply.isEmpty());
    // A reply of exactly the limit is accepted.
    to.MaxFrameSize = 7;
    EXPECT_TRUE(ExchangeFrame(to, "long", reply));
}

TEST_F(FrameServerTest, APortInUseCannotBeListenedOn)
{
    StartServer();
    TFrameServer second([](const QByteArray&, const TFramePeer&) { return std::optional<QByteArray>(); });
    EXPECT_FALSE(second.Start(QHostAddress::LocalHost, Server.Port()));
    EXPECT_FALSE(second.Listening());
}

TEST(LocalAddressesTest, NoLoopbackAndOnlyIPv4)
{
    // A machine with no other address gives an empty list, and the test then passes without
    // checking anything.
    for (const QString& address : LocalIPv4Addresses()) {
        const QHostAddress parsed(address);
        EXPECT_EQ(parsed.protocol(), QAbstractSocket::IPv4Protocol) << address.toStdString();
        EXPECT_FALSE(parsed.isLoopback()) << address.toStdString();
    }
}

} // namespace
