// The court network's and the TV link's transports over real sockets on 127.0.0.1: text codec, exchanges,
// received actions and their replies, the delayed queue, and what hostile or broken peers get.
#include "network/ZJBase.h"
#include "foundation/CGZIP.h"
#include "foundation/DebugLog.h"
#include "network/DelayedActionQueue.h"
#include "network/TextCodec.h"
#include "network/ZJTVBase.h"
#include "tests/support/EventsUntil.h"
#include "tests/support/ReservedPort.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

// The bound is in milliseconds. Running out of time comes back as false and not as a test failure,
// so the call belongs inside ASSERT_TRUE or EXPECT_TRUE.
bool WaitUntil(const std::function<bool()>& condition, int boundMs = 5000)
{
    return ProcessEventsUntil(condition, boundMs);
}

// Blocks the calling thread while it collects bytes, without running its event loop. A peer that
// keeps the connection open past the bound also ends the loop, so an empty result alone does not
// prove a close; callers that need to know look at the socket's state afterwards.
QByteArray ReadAllUntilClosed(QTcpSocket& socket, int boundMs = 5000)
{
    QByteArray all;
    QDeadlineTimer deadline(boundMs);
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        // The deadline can run out between the loop's check and this call, where remainingTime()
        // gives 0; the floor turns that into a wait of 1 ms.
        socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        all += socket.readAll();
    }
    // Picks up bytes that are still buffered once the state has left ConnectedState, including the
    // case where the peer had closed before the loop ran even once.
    return all + socket.readAll();
}

// Builds what a connection carries: a length of four bytes, then the gzip member. Datagrams carry
// the bare gzip member instead, so they are not built with this.
QByteArray Framed(const QString& text)
{
    return EncodeFrame(CompressText(text)->Data()).value();
}

// A court-network transport whose handler records the actions and answers as the test says.
class TTestCourtServer : public TZJBase {
  public:
    // Serving has to end here and not in the base destructor: by then FLock and FSeen are
    // destroyed and HandleAction no longer resolves to this class, while a server thread could
    // still be calling it.
    ~TTestCourtServer() override { StopServing(); }

    // One call of HandleAction. A request without a Peer group is recorded with an empty PeerIP
    // and PeerPort 0.
    struct TSeen {
        QString ID;
        bool Execute;
        bool WithReply;
        QString PeerIP;
        int PeerPort;
        bool OnMainThread;
    };
    // Returns a copy made under the lock, so a test can index and compare it while server threads
    // go on adding entries. Two calls in a row may therefore give lists of different length.
    std::vector<TSeen> Seen() const
    {
        std::lock_guard guard(FLock);
        return FSeen;
    }
    // Set on the main thread by a handler's hand-over.
    std::atomic<int> MainThreadValue{0};

  protected:
    // Records the call before acting on it, so actions that fail are listed too. The ID then picks
    // the outcome: FAIL throws, MAIN hands work to the main thread, LATER returns false until it
    // is called with AExecute set, and other IDs are echoed into the reply.
    bool HandleAction(const QString& AActionID, bool AExecute, TLivescoreXml* ARequest, TLivescoreXml* AReply) override
    {
        TXMLNode* peer = ARequest && ARequest->XmlHeader()
                             ? ARequest->GetGroup(ARequest->XmlHeader(), QStringLiteral("Peer"))
                             : nullptr;
        {
            // The inner block releases the lock before the hand-over below. The main thread polls
            // Seen(), which takes the same lock; held across RunInMainThread, it would keep that
            // thread from taking the work up until the time-out.
            std::lock_guard guard(FLock);
            FSeen.push_back({AActionID, AExecute, AReply != nullptr,
                             peer ? ARequest->GetItemAsString(peer, QStringLiteral("IP")) : QString(),
                             peer ? ARequest->GetItemAsInteger(peer, QStringLiteral("Port")) : 0,
                             QThread::currentThread() == QCoreApplication::instance()->thread()});
        }
        if (AActionID == QLatin1String("FAIL"))
            throw Exception(QStringLiteral("Tournament not defined"));
        if (AActionID == QLatin1String("MAIN")) {
            // False means the main thread did not run the work in time. Throwing turns that into
            // Result 2 for the sender, where returning true would acknowledge work that was not
            // done.
            if (!RunInMainThread([this] { MainThreadValue = 42; }))
                throw Exception(QStringLiteral("main thread busy"));
            return true;
        }
        // The first call comes with AExecute false, and returning false postpones the action. The
        // second comes with AExecute true and reports it done.
        if (AActionID == QLatin1String("LATER"))
            return AExecute;
        // There is no reply document when the action is run from the delayed queue, so the echo is
        // skipped there.
        if (AReply) {
            AReply->AddActionData(QStringLiteral("Echo"), AActionID);
            if (TXMLNode* team = ARequest->GetGroup(ARequest->XmlAction(), QStringLiteral("Team1")))
                AReply->AddActionData(QStringLiteral("Name"), ARequest->GetItemAsString(team, QStringLiteral("Name")));
        }
        return true;
    }

  private:
    mutable std::mutex FLock;
    std::vector<TSeen> FSeen;
};

// The server starts switched off, so that a test can set its time-out, threading and peer check
// before it calls Enable(). The client is declared last and is therefore destroyed first, while
// the server still exists.
class ZJBaseTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        Server.SetLocalAddress(QHostAddress::LocalHost);
        // Port 0 lets the system pick a free port, which keeps parallel test runs apart. The real
        // number is known only once the server is enabled.
        Server.SetLocalPort(0);
        Client.SetServerName(QStringLiteral("127.0.0.1"));
    }
    // Has to run before the client sends to this server, since it passes the chosen port on. A
    // failing ASSERT in here leaves only this function; the test body carries on after it.
    void Enable()
    {
        Server.SetEnabled(true);
        ASSERT_TRUE(Server.Enabled());
        ASSERT_NE(Server.LocalPort(), 0);
        Client.SetServerPort(Server.LocalPort());
    }
    // The bare text of an action, for tests that go around SendXml and use Exchange or a raw
    // socket.
    QString Request(const QString& action) { return TLivescoreXml(action).AsUnicodeString(); }

    TTestCourtServer Server;
    TZJBase Client;
};

TEST(TextCodecTest, EmptyTextIsNoBytesAndAccentedTextRoundTrips)
{
    EXPECT_EQ(CompressText(QString())->Size(), 0);
    // An empty text packs to no bytes, not to an empty gzip member, so its frame is the four
    // length bytes of zero and nothing more.
    EXPECT_EQ(EncodeFrame(CompressText(QString())->Data()).value(), QByteArray::fromHex("00000000"));
    TMemoryStream empty;
    EXPECT_EQ(DecompressText(empty), QString());

    const QString text = QStringLiteral("<Name>Björn Núñez Łukasz</Name>");
    const auto packed = CompressText(text);
    // The stream comes back rewound. Left at its end, it would give DecompressText nothing to
    // read.
    EXPECT_EQ(packed->Position(), 0);
    EXPECT_EQ(packed->Data().left(2), QByteArray::fromHex("1F8B"));
    // No name, time or comment: flags and time are all zero.
    EXPECT_EQ(packed->Data().mid(3, 5), QByteArray::fromHex("0000000000"));
    EXPECT_EQ(DecompressText(*packed), text);
}

TEST(TextCodecTest, BadBytesAndOverlongTextGiveTheEmptyText)
{
    TMemoryStream notGzip(QByteArray("plain text, no gzip"));
    EXPECT_EQ(DecompressText(notGzip), QString());

    TMemoryStream invalidUtf8;
    // C3 opens a two-byte UTF-8 character, but 28 is no continuation byte. The gzip layer around
    // it is valid, so the failure has to come from decoding the text. The length is 2 bytes plus
    // the 7 of " broken".
    TMemoryStream raw(QByteArray("\xC3\x28 broken", 9));
    GZipCompressStream(raw, invalidUtf8);
    EXPECT_EQ(DecompressText(invalidUtf8), QString());

    const auto large = CompressText(QString(1000, u'x'));
    // The limit is inclusive: 1000 characters pass a limit of 1000, and at 999 the result is
    // empty, not the first 999 characters.
    EXPECT_EQ(DecompressText(*large, 999), QString());
    EXPECT_EQ(DecompressText(*large, 1000).size(), 1000);

    // The stream form of a document (byte-order mark first) reads as the bare text.
    TMemoryStream withBom(QByteArray("\xEF\xBB\xBF<A/>\r\n"));
    TMemoryStream packedBom;
    GZipCompressStream(withBom, packedBom);
    // The byte-order mark is dropped but the line end stays, so a caller that compares texts has
    // to reckon with a trailing CR LF.
    EXPECT_EQ(DecompressText(packedBom), QStringLiteral("<A/>\r\n"));
}

TEST(TextCodecTest, AHeadIsUnpackedAloneAndSaysWhetherItIsTheWhole)
{
    struct TCase {
        const char* Name;
        QByteArray Payload;
        int HeadSize;
        QString Head;
        // Compared only where a head is expected; for input that gives no text the flag is left
        // unchecked.
        bool Whole;
    };
    // "é" is two bytes; a head of 4 bytes cuts it after its first.
    const QByteArray accented = CompressText(QStringLiteral("abcé and more"))->Data();
    TMemoryStream bom(QByteArray("\xEF\xBB\xBF<A/>"));
    TMemoryStream packedBom;
    GZipCompressStream(bom, packedBom);
    QByteArray damaged = CompressText(QString(5000, u'x'))->Data();
    // A gzip member ends with eight bytes, four of CRC and four of length, so size - 6 is the
    // third CRC byte. The case asks for 10000 characters of a 5000 character text because the
    // checksum is reached only when the member is unpacked to its end.
    damaged[damaged.size() - 6] = char(damaged[damaged.size() - 6] ^ 0x55); // the CRC no longer matches
    const TCase cases[] = {
        {"short text", CompressText(QStringLiteral("<A/>"))->Data(), 64, QStringLiteral("<A/>"), true},
        {"longer text", CompressText(QString(5000, u'x'))->Data(), 100, QString(100, u'x'), false},
        {"a character cut", accented, 4, QStringLiteral("abc"), false},
        {"a byte-order mark", packedBom.Data(), 64, QStringLiteral("<A/>"), true},
        {"damaged whole member", damaged, 10000, QString(), false},
        {"no gzip", QByteArray("plain text, no gzip"), 64, QString(), false},
    };
    for (const TCase& c : cases) {
        // Starts as the opposite of the expected value, so a function that forgot to set the flag
        // would be noticed.
        bool whole = !c.Whole;
        EXPECT_EQ(DecompressTextHead(c.Payload, c.HeadSize, whole), c.Head) << c.Name;
        if (!c.Head.isEmpty())
            EXPECT_EQ(whole, c.Whole) << c.Name;
    }
    bool whole = false;
    // Empty input is not an error here: it is the packed form of the empty text, so the empty head
    // counts as the whole. The flag starts out false to show that it gets set.
    EXPECT_EQ(DecompressTextHead(QByteArray(), 64, whole), QString());
    EXPECT_TRUE(whole);
}

TEST_F(ZJBaseTest, DefaultsOfANewTransport)
{
    // A new object is needed because SetUp has already changed the fixture's own server and
    // client.
    TZJBase fresh;
    EXPECT_FALSE(fresh.Enabled());
    EXPECT_FALSE(fresh.Threaded());
    EXPECT_EQ(fresh.ErrorCount(), 0);
    EXPECT_EQ(fresh.Duration(), 0u);
    EXPECT_EQ(fresh.TimeOut(), 10000);
    EXPECT_EQ(fresh.ConnectTimeOut(), 2000);
    EXPECT_EQ(fresh.ServerPort(), 9000);
    EXPECT_EQ(fresh.MaxMessageSize(), 16 * 1024 * 1024);
    EXPECT_LE(fresh.Name().size(), 15);
    EXPECT_EQ(fresh.Name(), ComputerNetworkName());
}

// Result 1 marks success, and the reply names the action it answers. Both ways of sending are
// used, so the server sees two calls.
TEST_F(ZJBaseTest, AnExchangeGetsAReplyWithTheActionAndResultOne)
{
    Enable();
    EXPECT_TRUE(Client.SendXml(TLivescoreXml(QStringLiteral("REGISTER"))));
    const auto reply = Client.SendAndReceive(TLivescoreXml(QStringLiteral("PING")));
    ASSERT_NE(reply->XmlAction(), nullptr);
    EXPECT_EQ(reply->GetItemAsString(reply->XmlAction(), QStringLiteral("ID")), QStringLiteral("REPLY"));
    EXPECT_EQ(reply->GetItemAsString(reply->XmlAction(), QStringLiteral("Action")), QStringLiteral("PING"));
    EXPECT_EQ(reply->GetItemAsInteger(reply->XmlAction(), QStringLiteral("Result")), 1);
    EXPECT_EQ(reply->GetItemAsString(reply->XmlAction(), QStringLiteral("Echo")), QStringLiteral("PING"));
    EXPECT_EQ(Client.ErrorCount(), 0);

    // The handler saw who sent it, under the request's Header.
    const auto seen = Server.Seen();
    // Two requests give two calls: the handler returned true at the first call with Execute false,
    // so neither action was called again.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].ID, QStringLiteral("PING"));
    EXPECT_FALSE(seen[1].Execute);
    EXPECT_TRUE(seen[1].WithReply);
    EXPECT_EQ(seen[1].PeerIP, QStringLiteral("127.0.0.1"));
    EXPECT_GT(seen[1].PeerPort, 0);
}

// The handler copies Team1's name into its reply, so the accented text passes through packing and
// unpacking twice, once in each direction.
TEST_F(ZJBaseTest, AccentedNamesSurviveTheExchange)
{
    Enable();
    TLivescoreXml request(QStringLiteral("SETMATCHONCOURT"));
    request.AddTeam(request.XmlAction(), QStringLiteral("Team1"), 1, QStringLiteral("Çağlar Öztürk"), {}, {}, 0, 0, 0);
    const auto reply = Client.SendAndReceive(request);
    ASSERT_NE(reply->XmlAction(), nullptr);
    EXPECT_EQ(reply->GetItemAsString(reply->XmlAction(), QStringLiteral("Name")), QStringLiteral("Çağlar Öztürk"));
}

// An exception in the handler reaches the sender as an ordinary reply with Result 2 and the
// exception's text in Message; the connection is not simply dropped.
TEST_F(ZJBaseTest, AHandlerErrorGivesResultTwoWithItsMessage)
{
    Enable();
    const auto reply = Client.SendAndReceive(TLivescoreXml(QStringLiteral("FAIL")));
    ASSERT_NE(reply->XmlAction(), nullptr);
    EXPECT_EQ(reply->GetItemAsString(reply->XmlAction(), QStringLiteral("Action")), QStringLiteral("FAIL"));
    EXPECT_EQ(reply->GetItemAsInteger(reply->XmlAction(), QStringLiteral("Result")), 2);
    EXPECT_EQ(reply->GetItemAsString(reply->XmlAction(), QStringLiteral("Message")),
              QStringLiteral("Tournament not defined"));
    // SendXml gives false both for Result 2 and for a missing reply. ErrorCount tells the two
    // apart, because it counts only exchanges that failed as such.
    EXPECT_FALSE(Client.SendXml(TLivescoreXml(QStringLiteral("FAIL"))));
    EXPECT_EQ(Client.ErrorCount(), 0); // the exchange itself worked
}

TEST_F(ZJBaseTest, RequestsWithoutActionGroupOrRootOrTextGetNoFrame)
{
    Enable();
    const QStringList requests{
        QStringLiteral("<?xml version=\"1.0\"?><ORVANEXML VERSION=\"1.0\"><GROUP ID=\"Header\"/></ORVANEXML>"),
        QStringLiteral("<?xml version=\"1.0\"?><OTHER><GROUP ID=\"Action\"/></OTHER>"), QString()};
    // Raised before each comparison, so the counter must read 1, 2 and 3: every unanswered request
    // adds one error, and nothing in between resets it.
    int failures = 0;
    for (const QString& request : requests) {
        EXPECT_EQ(Client.Exchange(request), QString());
        EXPECT_EQ(Client.ErrorCount(), ++failures);
    }
    EXPECT_TRUE(Server.Seen().empty());
}

TEST_F(ZJBaseTest, AHugeAnnouncedLengthOrNonGzipPayloadClosesWithoutReplyAndTheNextClientIsServed)
{
    Server.SetTimeOut(60000); // the close must come from the check, not from the time-out
    Enable();
    // The first send announces 2,147,483,647 bytes, far above the default limit of 16 MiB, and
    // consists of the length alone. The second has a correct length, so it gets past that check
    // and fails at unpacking.
    const QList<QByteArray> sends{QByteArray::fromHex("7FFFFFFF"),
                                  EncodeFrame(QByteArray("this is not a gzip member")).value()};
    for (const QByteArray& sent : sends) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(Server.LocalPort()));
        ASSERT_TRUE(socket.waitForConnected(5000));
        socket.write(sent);
        // The 10 second bound lies well below the server's 60 second time-out, so a close seen
        // here cannot be the time-out.
        EXPECT_TRUE(ReadAllUntilClosed(socket, 10000).isEmpty());
        // Needed besides the empty result, which would look the same if the server had kept the
        // connection open until the bound.
        EXPECT_EQ(socket.state(), QAbstractSocket::UnconnectedState);
    }
    EXPECT_TRUE(Server.Seen().empty());
    EXPECT_TRUE(Client.SendXml(TLivescoreXml(QStringLiteral("NEXT"))));
}

TEST_F(ZJBaseTest, ASilentClientIsDroppedAfterTheReadTimeOut)
{
    Server.SetTimeOut(200);
    Enable();
    QTcpSocket silent;
    silent.connectToHost(QHostAddress::LocalHost, quint16(Server.LocalPort()));
    ASSERT_TRUE(silent.waitForConnected(5000));
    QElapsedTimer waited;
    waited.start();
    EXPECT_TRUE(ReadAllUntilClosed(silent, 5000).isEmpty());
    EXPECT_EQ(silent.state(), QAbstractSocket::UnconnectedState);
    // The watch starts only after the connection is up, when the server's 200 ms may already be
    // running, so the lower bound leaves 50 ms of slack.
    EXPECT_GE(waited.elapsed(), 150);
}

TEST_F(ZJBaseTest, ARefusedSenderGetsNoReplyAndALogLineAndNothingRuns)
{
    StartDebugLog();
    // Refuses loopback senders too, which are served as long as no check is set. To the client the
    // refusal looks like a missing reply, hence one error.
    Server.SetAcceptPeer([](const QHostAddress&) { return false; });
    Enable();
    EXPECT_FALSE(Client.SendXml(TLivescoreXml(QStringLiteral("REGISTER"))));
    EXPECT_EQ(Client.ErrorCount(), 1);
    EXPECT_TRUE(Server.Seen().empty());
    // The line is written before the connection is closed, so it is there once the client gave up.
    QFile log(DebugLog().FileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        QString::fromLatin1(log.readAll()).contains(QStringLiteral("Court network: refused an action from 127.0.0.1")));
}

TEST_F(ZJBaseTest, OnlyLoopbackSendersAreServedUntilAPeerCheckIsSet)
{
    Enable();
    EXPECT_TRUE(Client.SendXml(TLivescoreXml(QStringLiteral("PING"))));
    // The check is exchanged while the servers are off, and the second Enable() hands the client
    // the port again.
    Server.SetEnabled(false);
    std::atomic<int> asked{0};
    Server.SetAcceptPeer([&](const QHostAddress& sender) {
        ++asked;
        return sender == QHostAddress(QHostAddress::LocalHost);
    });
    Enable();
    EXPECT_TRUE(Client.SendXml(TLivescoreXml(QStringLiteral("PING"))));
    // One exchange asks the check once, not once for the connection and again for the action.
    EXPECT_EQ(asked, 1);
}

TEST_F(ZJBaseTest, APeerThatNeverAnswersCountsAnErrorAfterTheTimeOutAndSuccessResetsIt)
{
    QTcpServer mute; // the system accepts its connections; nobody ever reads or answers
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost, 0));
    Client.SetServerPort(mute.serverPort());
    Client.SetTimeOut(200);
    EXPECT_EQ(Client.Exchange(Request(QStringLiteral("PING"))), QString());
    EXPECT_EQ(Client.ErrorCount(), 1);
    // 190 and not 200 leaves room for the coarseness of timers.
    EXPECT_GE(Client.Duration(), 190u);
    // Without a reply the caller still gets a document, an empty one, and no null pointer.
    EXPECT_EQ(Client.SendAndReceive(TLivescoreXml(QStringLiteral("PING")))->IsEmpty(), true);
    EXPECT_EQ(Client.ErrorCount(), 2);

    // The short time-out is for the silent peer; an answering one gets a time-out no busy machine reaches.
    Client.SetTimeOut(120000);
    Enable();
    EXPECT_TRUE(Client.SendXml(TLivescoreXml(QStringLiteral("PING"))));
    // One success takes the count from 2 straight to 0, so it measures failures in a row and not a
    // total.
    EXPECT_EQ(Client.ErrorCount(), 0);
}

TEST_F(ZJBaseTest, ARefusedConnectionCountsAsAFailure)
{
    // Held for the whole test, so that no other program can start listening on the port and
    // answer.
    const TReservedPort refusing;
    ASSERT_NE(refusing.Port(), 0);
    Client.SetServerPort(refusing.Port());
    EXPECT_FALSE(Client.SendXml(TLivescoreXml(QStringLiteral("PING"))));
    EXPECT_EQ(Client.ErrorCount(), 1);
}

TEST_F(ZJBaseTest, ADatagramIsHandledAndNothingIsSentBack)
{
    Enable();
    QUdpSocket udp;
    // Binding first gives the sender a known port. It is compared with the one the handler saw,
    // and a reply, if there were one, would arrive there.
    ASSERT_TRUE(udp.bind(QHostAddress::LocalHost, 0));
    udp.writeDatagram(CompressText(Request(QStringLiteral("COURTSTATE")))->Data(), QHostAddress::LocalHost,
                      quint16(Server.LocalPort()));
    ASSERT_TRUE(WaitUntil([&] { return !Server.Seen().empty(); }));
    EXPECT_EQ(Server.Seen()[0].ID, QStringLiteral("COURTSTATE"));
    EXPECT_EQ(Server.Seen()[0].PeerPort, udp.localPort());
    // Absence can only be shown by waiting: false means that nothing came back within 300 ms.
    EXPECT_FALSE(udp.waitForReadyRead(300));
}

TEST_F(ZJBaseTest, DatagramsAndFramesHaveTheWorkstationNetworksBounds)
{
    Server.SetTimeOut(60000);
    Enable();
    // An action followed by one element more than a request may hold, and one whose text unpacks past the
    // text bound: both pack into one datagram, and neither runs.
    const auto with = [this](const QString& action, const QString& payload) {
        QString text = Request(action);
        text.insert(text.lastIndexOf(QStringLiteral("</ORVANEXML>")), payload);
        return CompressText(text)->Data();
    };
    const QByteArray tooMany = with(QStringLiteral("TOOMANY"), QStringLiteral("<a/>").repeated(MaxRequestElements));
    // 4,300,000 times four characters is 17,200,000, more than the 16,777,216 of the default
    // MaxMessageSize(). Deflate shrinks such repeats by up to about a thousand to one, which is
    // why the text still fits one datagram.
    const QByteArray tooLong = with(QStringLiteral("TOOLONG"), QStringLiteral("<a/>").repeated(4300000));
    QUdpSocket udp;
    ASSERT_TRUE(udp.bind(QHostAddress::LocalHost, 0));
    for (const QByteArray& datagram : {tooMany, tooLong}) {
        ASSERT_LT(datagram.size(), 65536);
        udp.writeDatagram(datagram, QHostAddress::LocalHost, quint16(Server.LocalPort()));
    }
    udp.writeDatagram(CompressText(Request(QStringLiteral("AFTER")))->Data(), QHostAddress::LocalHost,
                      quint16(Server.LocalPort()));
    // The datagrams are taken in order; once the last one has run, the others have been taken up, and
    // switching the servers off waits for them.
    ASSERT_TRUE(WaitUntil([&] { return !Server.Seen().empty(); }, 20000));
    // By connection the same.
    for (const QByteArray& payload : {tooMany, tooLong}) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(Server.LocalPort()));
        ASSERT_TRUE(socket.waitForConnected(5000));
        // The payloads are the same gzip members as above, now with the length in front that a
        // connection requires.
        socket.write(EncodeFrame(payload).value());
        EXPECT_TRUE(ReadAllUntilClosed(socket, 20000).isEmpty());
    }
    Server.SetEnabled(false);
    // Counted after the servers are off, when no further call can be added. Exactly one entry
    // means that neither oversized request ran on either path.
    ASSERT_EQ(Server.Seen().size(), 1u);
    EXPECT_EQ(Server.Seen()[0].ID, QStringLiteral("AFTER"));
}

TEST_F(ZJBaseTest, AHandlerHandsItsWorkToTheMainThread)
{
    Enable();
    std::atomic<bool> done{false};
    bool accepted = false;
    // The client runs on a thread of its own, so that the main thread is free to take the work up.
    std::thread sender([&] {
        TZJBase client;
        client.SetServerName(QStringLiteral("127.0.0.1"));
        client.SetServerPort(Server.LocalPort());
        accepted = client.SendXml(TLivescoreXml(QStringLiteral("MAIN")));
        done = true;
    });
    // Running events here is what lets the main thread take up the handler's work. It is an EXPECT
    // because an ASSERT would leave the test with the thread still joinable, and destroying such a
    // std::thread ends the program.
    EXPECT_TRUE(WaitUntil([&] { return done.load(); }, 10000));
    // Joining also orders the write to accepted, a plain bool, before the read below; done is
    // atomic because it is polled while the thread runs.
    sender.join();
    EXPECT_TRUE(accepted);
    EXPECT_EQ(Server.MainThreadValue, 42);
}

TEST_F(ZJBaseTest, AHandOverThatTheMainThreadDoesNotTakeUpFailsTheAction)
{
    // This also bounds how long the handler waits for the main thread. The client keeps its
    // default of 10 seconds and so is still there to receive the Result 2.
    Server.SetTimeOut(200);
    Enable();
    // The main thread blocks in the exchange, so the handler's hand-over runs out of time: Result 2.
    const auto reply = Client.SendAndReceive(TLivescoreXml(QStringLiteral("MAIN")));
    ASSERT_NE(reply->XmlAction(), nullptr);
    EXPECT_EQ(reply->GetItemAsInteger(reply->XmlAction(), QStringLiteral("Result")), 2);
    // Gives a late hand-over its chance to run. The value staying 0 shows that the work was
    // withdrawn at the time-out and cannot take effect after the sender was told it failed.
    QCoreApplication::processEvents();
    EXPECT_EQ(Server.MainThreadValue, 0);
}

TEST_F(ZJBaseTest, AnActionTheHandlerPostponesIsAcknowledgedThenRunByTheQueue)
{
    Server.SetThreaded(true);
    Enable();
    EXPECT_TRUE(Client.SendXml(TLivescoreXml(QStringLiteral("LATER"))));
    // The second call comes from the queue at some time after the reply, so it has to be waited
    // for.
    ASSERT_TRUE(WaitUntil([&] { return Server.Seen().size() == 2; }));
    const auto seen = Server.Seen();
    EXPECT_FALSE(seen[0].Execute);
    EXPECT_TRUE(seen[0].WithReply);
    EXPECT_TRUE(seen[1].Execute);
    EXPECT_FALSE(seen[1].WithReply); // from the queue: no reply document
    // The sender's address stays with the postponed request, although its connection may be long
    // gone by then.
    EXPECT_EQ(seen[1].PeerIP, QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(seen[1].OnMainThread);
}

TEST_F(ZJBaseTest, WithoutThreadedThePostponedActionRunsAtOnce)
{
    Enable();
    EXPECT_TRUE(Client.SendXml(TLivescoreXml(QStringLiteral("LATER"))));
    // No waiting is needed: without the queue both calls are made before the reply is sent. That
    // is also why the second one still has a reply document.
    const auto seen = Server.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[1].Execute);
    EXPECT_TRUE(seen[1].WithReply);
}

TEST_F(ZJBaseTest, TheServersCannotShareABusyPort)
{
    Enable();
    TZJBase second;
    second.SetLocalAddress(QHostAddress::LocalHost);
    second.SetLocalPort(Server.LocalPort());
    // A port that is taken is reported as an exception, and the object stays disabled instead of
    // half started.
    EXPECT_THROW(second.SetEnabled(true), Exception);
    EXPECT_FALSE(second.Enabled());
    Server.SetEnabled(false);
    EXPECT_FALSE(Server.Enabled());
    EXPECT_FALSE(Client.SendXml(TLivescoreXml(QStringLiteral("PING"))));
}

// Name is also the suffix of the generated test's name, so it has to be unique and made of letters
// and digits.
struct TLocalIPCase {
    const char* Name;
    QString ServerName;
    QStringList Addresses;
    QString Expected;
};

class LocalIPTest : public ::testing::TestWithParam<TLocalIPCase> {};

TEST_P(LocalIPTest, PicksTheAddressTheServerCanReach)
{
    TZJBase base;
    base.SetServerName(GetParam().ServerName);
    const QStringList addresses = GetParam().Addresses;
    base.SetLocalAddressProvider([addresses] { return addresses; });
    EXPECT_EQ(base.LocalIP(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, LocalIPTest,
    ::testing::Values(TLocalIPCase{"SameNetworkAsTheServer", "10.0.5.3", {"192.168.1.7", "10.0.5.44"}, "10.0.5.44"},
                      TLocalIPCase{"FirstInTheServersNetwork", "10.0.5.3", {"10.0.5.9", "10.0.5.44"}, "10.0.5.9"},
                      TLocalIPCase{"OnlyOneWhateverTheServer", "10.0.5.3", {"192.168.1.7"}, "192.168.1.7"},
                      TLocalIPCase{"NoneIsLoopback", "10.0.5.3", {}, "127.0.0.1"},
                      TLocalIPCase{"NoMatchTakesTheLast", "172.16.0.1", {"192.168.1.7", "10.0.5.44"}, "10.0.5.44"},
                      TLocalIPCase{"ServerByNameTakesTheLast", "scores", {"192.168.1.7", "10.0.5.44"}, "10.0.5.44"}),
    [](const ::testing::TestParamInfo<TLocalIPCase>& info) { return std::string(info.param.Name); });

TEST(ZJBasePowerTest, PowerComesFromTheReaderAndIsUnknownWhenItFails)
{
    TZJBase base;
    base.SetPowerStatusReader([](TPowerStatus& status) {
        status.ACLineStatus = 0;
        status.BatteryFlag = 9;
        status.BatteryLifePercent = 57;
        return true;
    });
    EXPECT_TRUE(base.GetPowerStatus());
    EXPECT_EQ(base.Power(), 0);
    EXPECT_EQ(base.Battery(), 9);
    EXPECT_EQ(base.BatteryLife(), 57);
    base.SetPowerStatusReader([](TPowerStatus&) { return false; });
    // A failed reading replaces the earlier 0, 9 and 57 with 255 instead of leaving old values
    // that would look current.
    EXPECT_FALSE(base.GetPowerStatus());
    EXPECT_EQ(base.Power(), 255);
    EXPECT_EQ(base.Battery(), 255);
    EXPECT_EQ(base.BatteryLife(), 255);
}

// The delayed queue on its own: a handler that blocks until the test has queued more.
class ActionQueueTest : public ::testing::Test {
  protected:
    struct THandled {
        QString ID;
        bool HadXml;
    };
    // Copies under the lock, since the queue's handler adds entries while the test polls.
    std::vector<THandled> Handled()
    {
        std::lock_guard guard(Lock);
        return FHandled;
    }
    std::mutex Lock;
    std::vector<THandled> FHandled;
    // The two flags form a handshake: the handler sets Entered and waits, the test then queues
    // more and sets Release. What is queued in between is certain to be pending when the handler
    // returns.
    std::atomic<bool> Release{false};
    std::atomic<bool> Entered{false};
};

TEST_F(ActionQueueTest, RemovingDuplicatesDropsEveryPendingActionWithThatID)
{
    TActionQueue queue(nullptr);
    queue.SetOnAction([this](TActionQueue*, const QString& id, TLivescoreXml* xml, bool& deleteDuplicates) {
        {
            std::lock_guard guard(Lock);
            FHandled.push_back({id, xml != nullptr});
        }
        // Only the first A blocks. Testing Entered keeps an A that wrongly survived from waiting
        // again; it would simply be recorded and fail the count.
        if (id == QLatin1String("A") && !Entered) {
            Entered = true;
            // Bounds the wait so that a test that stops early does not leave the queue's thread
            // spinning for ever.
            QDeadlineTimer bound(5000);
            while (!Release && !bound.hasExpired())
                QThread::yieldCurrentThread();
            // Takes effect after the handler returns: of the pending A, B and A, only B is left.
            deleteDuplicates = true;
        }
    });
    queue.Push(QStringLiteral("A"), std::make_unique<TLivescoreXml>(QStringLiteral("A")));
    ASSERT_TRUE(WaitUntil([&] { return Entered.load(); }));
    queue.Push(QStringLiteral("A")); // at the head of the pending list
    queue.Push(QStringLiteral("B"));
    queue.Push(QStringLiteral("A"));
    Release = true;
    ASSERT_TRUE(WaitUntil([&] { return Handled().size() >= 2; }));
    ASSERT_TRUE(WaitUntil([&] {
        // The list is shared with the queue's thread, so its lock is held while the count is read.
        auto guard = queue.Actions().LockGuard();
        return queue.Actions().Count() == 0;
    }));
    const auto handled = Handled();
    ASSERT_EQ(handled.size(), 2u);
    EXPECT_EQ(handled[0].ID, QStringLiteral("A"));
    EXPECT_TRUE(handled[0].HadXml);
    EXPECT_EQ(handled[1].ID, QStringLiteral("B"));
    EXPECT_FALSE(handled[1].HadXml);
}

TEST_F(ActionQueueTest, AnErrorInTheHandlerDropsAllPendingActionsAndTheQueueGoesOn)
{
    TActionQueue queue(nullptr);
    queue.SetOnAction([this](TActionQueue*, const QString& id, TLivescoreXml*, bool&) {
        {
            std::lock_guard guard(Lock);
            FHandled.push_back({id, false});
        }
        if (id == QLatin1String("BAD")) {
            Entered = true;
            QDeadlineTimer bound(5000);
            while (!Release && !bound.hasExpired())
                QThread::yieldCurrentThread();
            // Leaves the handler with X and Y pending, and both are dropped without being handled.
            throw Exception(QStringLiteral("broken"));
        }
    });
    queue.Push(QStringLiteral("BAD"));
    ASSERT_TRUE(WaitUntil([&] { return Entered.load(); }));
    queue.Push(QStringLiteral("X"));
    queue.Push(QStringLiteral("Y"));
    Release = true;
    // AFTER may be queued only once the list is empty; pushed earlier, it could be dropped
    // together with X and Y.
    ASSERT_TRUE(WaitUntil([&] {
        auto guard = queue.Actions().LockGuard();
        return queue.Actions().Count() == 0;
    }));
    queue.Push(QStringLiteral("AFTER"));
    ASSERT_TRUE(WaitUntil([&] { return Handled().size() == 2; }));
    // As the second entry, right behind BAD, AFTER shows both that the queue still runs and that X
    // and Y were skipped.
    EXPECT_EQ(Handled()[1].ID, QStringLiteral("AFTER"));
}

TEST(ActionsTest, SetActionCopiesTheIDAndTheDocument)
{
    TActions actions;
    TAction* target = actions.Add();
    TAction source;
    source.SetID(QStringLiteral("SETSCORE"));
    source.SetXml(std::make_unique<TLivescoreXml>(QStringLiteral("SETSCORE")));
    actions.SetAction(0, source);
    // The object in the list stays the same and only its contents change, so pointers to it remain
    // valid.
    EXPECT_EQ(actions.GetAction(0), target);
    EXPECT_EQ(target->ID(), QStringLiteral("SETSCORE"));
    ASSERT_NE(target->Xml(), nullptr);
    // Each action owns its document through a unique_ptr, so the copy must be a document of its
    // own with the same text.
    EXPECT_NE(target->Xml(), source.Xml());
    EXPECT_EQ(target->Xml()->AsUnicodeString(), source.Xml()->AsUnicodeString());
}

// The TV link's transport: the same exchange, one request per connection.
class TTestTVServer : public TZJTVBase {
  public:
    // Ends serving while Handled and the override still exist, for the same reason as in the court
    // server above.
    ~TTestTVServer() override { StopServing(); }
    std::atomic<int> Handled{0};

  protected:
    // Returns nothing, so unlike the court handler it cannot postpone an action: it either fills
    // the reply or throws.
    void HandleAction(const QString& AActionID, TZJTVXml*, TZJTVXml* AReply) override
    {
        // Counted before the throw, so a failing action counts as handled too.
        ++Handled;
        if (AActionID == QLatin1String("FAIL"))
            throw Exception(QStringLiteral("Tournament not defined"));
        AReply->AddActionData(QStringLiteral("Seen"), AActionID);
    }
};

TEST(ZJTVBaseTest, DefaultsAndAnExchangeWithOneReplyPerConnection)
{
    TZJTVClient defaults;
    EXPECT_EQ(defaults.Timeout(), 15000);
    EXPECT_EQ(defaults.ServerPort(), 9050);
    EXPECT_EQ(defaults.LocalPort(), 9050);
    EXPECT_FALSE(defaults.Enabled());

    TTestTVServer server;
    server.SetLocalAddress(QHostAddress::LocalHost);
    server.SetLocalPort(0);
    server.SetEnabled(true);
    TZJTVClient client;
    client.SetServerName(QStringLiteral("127.0.0.1"));
    client.SetServerPort(server.LocalPort());
    // Both exchanges are answered: a time-out no busy machine reaches.
    client.SetTimeout(120000);
    EXPECT_TRUE(client.SendXml(TZJTVXml(QStringLiteral("SENDPLAYERS"))));
    const auto failed = client.SendAndReceive(TZJTVXml(QStringLiteral("FAIL")));
    ASSERT_NE(failed->XmlAction(), nullptr);
    EXPECT_EQ(failed->GetItemAsInteger(failed->XmlAction(), QStringLiteral("Result")), 2);
    EXPECT_EQ(failed->GetItemAsString(failed->XmlAction(), QStringLiteral("Message")),
              QStringLiteral("Tournament not defined"));
    EXPECT_EQ(server.Handled, 2);

    // Two frames on one connection: the second gets no reply, the connection closes after the first.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(server.LocalPort()));
    ASSERT_TRUE(socket.waitForConnected(5000));
    // Both frames go out in one write, so the second is already on its way while the first is
    // being answered.
    socket.write(Framed(TZJTVXml(QStringLiteral("ONE")).AsUnicodeString()) +
                 Framed(TZJTVXml(QStringLiteral("TWO")).AsUnicodeString()));
    const QByteArray all = ReadAllUntilClosed(socket);
    ASSERT_GE(all.size(), 4);
    // Four length bytes plus the announced length account for everything received, which leaves no
    // room for a second reply.
    EXPECT_EQ(all.size(), 4 + DecodeFrameLength(all.left(4)));
    EXPECT_EQ(server.Handled, 3);
}

TEST(ZJTVBaseTest, AnUnreachableTVSystemGivesTheEmptyReply)
{
    QTcpServer mute;
    // The system accepts the connection but nobody answers, so it is the 200 ms time-out that ends
    // each exchange.
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost, 0));
    TZJTVClient client;
    client.SetServerName(QStringLiteral("127.0.0.1"));
    client.SetServerPort(mute.serverPort());
    client.SetTimeout(200);
    EXPECT_EQ(client.Exchange(TZJTVXml(QStringLiteral("SENDPLAYERS")).AsUnicodeString()), QString());
    EXPECT_FALSE(client.SendXml(TZJTVXml(QStringLiteral("SENDPLAYERS"))));
}

} // namespace
