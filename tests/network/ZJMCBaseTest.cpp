// The workstation network's endpoint over real sockets on 127.0.0.1: the checks of password and tournament
// code in their order, what a reply carries, the queue of updates and its rounds, the client side, and
// what broken or hostile peers get.
#include "network/ZJMCBase.h"
#include "network/TextCodec.h"
#include "platform/net/FrameTransport.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/EventsUntil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QThread>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <fstream>
#include <future>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

namespace {

bool WaitUntilMC(const std::function<bool()>& condition, int boundMs = 5000)
{
    return ProcessEventsUntil(condition, boundMs);
}

// One gzip member of the bytes, made by zlib itself as a hostile peer would make it.
QByteArray Gzip(const QByteArray& bytes)
{
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray out(int(deflateBound(&zs, uLong(bytes.size()))), Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    zs.avail_in = uInt(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.truncate(qsizetype(zs.total_out));
    deflateEnd(&zs);
    return out;
}

// The length in four big-endian bytes, then the payload.
QByteArray RawFrame(const QByteArray& payload)
{
    const quint32 n = quint32(payload.size());
    QByteArray frame;
    frame.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
    return frame + payload;
}

// Sends the bytes from a plain socket (bound to the local address when given) and returns what came back
// until the server closed the connection.
QByteArray SendRaw(quint16 port, const QByteArray& bytes, const QHostAddress& from = QHostAddress())
{
    QTcpSocket socket;
    if (!from.isNull())
        EXPECT_TRUE(socket.bind(from, 0));
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return QByteArray();
    socket.write(bytes);
    QByteArray all;
    // Generous: a request at the element bound takes the sanitized server a while on a busy machine.
    QDeadlineTimer deadline(120000);
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        all += socket.readAll();
    }
    return all + socket.readAll();
}

// The text of a framed reply; empty for none or for an empty frame.
QString ReplyText(const QByteArray& framed)
{
    if (framed.size() < 4)
        return QString();
    TMemoryStream stream(framed.mid(4));
    return DecompressText(stream);
}

int ResultOf(const QString& replyText)
{
    TZJMCXml reply;
    reply.LoadFromString(replyText);
    return reply.XmlAction() ? reply.GetItemAsInteger(reply.XmlAction(), QStringLiteral("Result"), -1) : -1;
}

// The process's resident memory, as the system counts it.
qint64 ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    qint64 size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// A workstation message with the payload's text put inside an Update group, as a large update carries it.
QString MessageWith(const QString& action, const QString& password, const QString& code, const QString& payload)
{
    QString text = TZJMCXml(action, password, code).AsUnicodeString();
    const qsizetype end = text.lastIndexOf(QStringLiteral("</ORVANEXML>"));
    text.insert(end, QStringLiteral("<GROUP ID=\"Update\">") + payload + QStringLiteral("</GROUP>"));
    return text;
}

const QString kMCPassword = QStringLiteral("Secret");
const QString kMCCode = QStringLiteral("{T-2026-0001}");

// An update of that many matches (each with seven sets) and notifications, and of that many players, with
// every item the serving workstation reads.
std::unique_ptr<TZJMCXml> Update(int matchCount, int playerCount)
{
    auto owned = std::make_unique<TZJMCXml>(QStringLiteral("SENDUPDATE"), kMCPassword, kMCCode);
    TZJMCXml& update = *owned;
    TXMLNode* tournament =
        update.AddGroup(update.AddGroup(update.XmlRoot(), QStringLiteral("Update")), QStringLiteral("Tournament"));
    TXMLNode* matches = update.AddGroup(tournament, QStringLiteral("Matches"));
    for (int id = 1; id <= matchCount; ++id) {
        TXMLNode* match = update.AddGroup(matches, QStringLiteral("Match"));
        for (const char* item : {"ID", "Winner", "ScoreStatus", "Duration", "Shuttles", "MatchOrder", "Status",
                                 "Highlight", "CourtID", "Official1ID", "Official2ID"})
            update.AddIntegerItem(match, QString::fromLatin1(item), id);
        update.AddStringItem(match, QStringLiteral("Note"), QStringLiteral("Court change after rain"));
        update.AddBooleanItem(match, QStringLiteral("ScoreSheetPrinted"), true);
        update.AddBooleanItem(match, QStringLiteral("ForwardLoser"), false);
        update.AddDateTimeItem(match, QStringLiteral("StartTime"), 46180.4 + id / 1000.0);
        update.AddDateTimeItem(match, QStringLiteral("EndTime"), 46180.5 + id / 1000.0);
        TXMLNode* sets = update.AddGroup(match, QStringLiteral("Sets"));
        for (int set = 0; set < 7; ++set) {
            TXMLNode* one = update.AddGroup(sets, QStringLiteral("Set"));
            update.AddIntegerItem(one, QStringLiteral("T1"), 21);
            update.AddIntegerItem(one, QStringLiteral("T2"), set + id % 19);
            update.AddIntegerItem(one, QStringLiteral("TB"), 0);
        }
    }
    TXMLNode* players = update.AddGroup(tournament, QStringLiteral("Players"));
    for (int id = 1; id <= playerCount; ++id) {
        TXMLNode* player = update.AddGroup(players, QStringLiteral("Player"));
        update.AddIntegerItem(player, QStringLiteral("ID"), id);
        for (const char* item : {"WeightChecked", "CheckedIn", "FirstCheckIn"})
            update.AddBooleanItem(player, QString::fromLatin1(item), true);
        for (const char* item : {"EntryWeight", "Weight", "Weight2", "Discount"})
            update.AddFloatItem(player, QString::fromLatin1(item), 70.5 + id % 13);
        update.AddDateTimeItem(player, QStringLiteral("LastTimeOnCourt"), 46180.4 + id / 1000.0);
    }
    TXMLNode* warnings = update.AddGroup(tournament, QStringLiteral("MatchWarnings"));
    for (int id = 1; id <= matchCount; ++id) {
        TXMLNode* warning = update.AddGroup(warnings, QStringLiteral("MatchWarning"));
        for (const char* item : {"ID", "MatchID", "PlayerID", "Status"})
            update.AddIntegerItem(warning, QString::fromLatin1(item), id);
        update.AddStringItem(warning, QStringLiteral("GUID"),
                             QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(id, 8, 10, QLatin1Char('0')));
        update.AddDateTimeItem(warning, QStringLiteral("PlayTime"), 46180.4 + id / 1000.0);
        update.AddDateTimeItem(warning, QStringLiteral("TimeStamp"), 46180.3 + id / 1000.0);
    }
    return owned;
}

class ZJMCBaseTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        TZJMCXml::SetLocalAddressProvider([] { return QStringList{QStringLiteral("192.168.1.20")}; });
        Server.UpdateThread().Stop(); // the tests run the rounds themselves
        Server.SetLocalPort(0);
        Server.SetPassword(kMCPassword);
        Server.SetTournamentCode(kMCCode);
        Server.SetEnabled(true);
        ASSERT_TRUE(Server.Enabled());
        Client.UpdateThread().Stop();
        Client.SetServerPort(Server.LocalPort());
    }
    void TearDown() override { TZJMCXml::SetLocalAddressProvider(nullptr); }

    // The reply's text for a request, sent from another thread while this one serves the main thread's
    // hand-overs; empty when no reply came.
    QString Exchange(const QString& request)
    {
        TFrameExchange exchange;
        exchange.Host = QStringLiteral("127.0.0.1");
        exchange.Port = quint16(Server.LocalPort());
        // The server's own time-outs end what it does not answer; the client waits as long as a busy machine needs.
        exchange.ConnectTimeOut = 60000;
        exchange.ReadTimeOut = 120000;
        auto pending = std::async(std::launch::async, [&] {
            QByteArray reply;
            if (!ExchangeFrame(exchange, CompressText(request)->Data(), reply))
                return QString();
            TMemoryStream stream(reply);
            return DecompressText(stream);
        });
        EXPECT_TRUE(WaitUntilMC(
            [&] { return pending.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }, 240000));
        return pending.get();
    }

    struct TReply {
        bool Received = false;
        bool HasAction = false;
        QString Action;
        int Result = -1;
        QString Message;
        bool HasPassword = false;
        QString Unicode;
    };
    TReply Send(const QString& action, const QString& password, const QString& code)
    {
        const QString text = Exchange(TZJMCXml(action, password, code).AsUnicodeString());
        TReply reply;
        if (text.isEmpty())
            return reply;
        TZJMCXml xml;
        xml.LoadFromString(text);
        TXMLNode* node = xml.XmlAction();
        reply.Received = node && xml.GetItemAsString(node, QStringLiteral("ID")) == QLatin1String("REPLY");
        if (!node)
            return reply;
        reply.HasAction = xml.NodeExists(node, QStringLiteral("Action"));
        reply.Action = xml.GetItemAsString(node, QStringLiteral("Action"));
        reply.Result = xml.GetItemAsInteger(node, QStringLiteral("Result"), -1);
        reply.Message = xml.GetItemAsString(node, QStringLiteral("Message"));
        reply.HasPassword = xml.NodeExists(node, QStringLiteral("Password"));
        reply.Unicode = xml.GetItemAsString(node, QStringLiteral("Unicode"));
        return reply;
    }

    TZJMCBase Server;
    TZJMCBase Client;
};

TEST(ConstantTimeEqualsTest, ComparesWholeTextsWithCase)
{
    struct TCase {
        const char* A;
        const char* B;
        bool Equal;
    };
    const TCase cases[] = {
        {"Secret", "Secret", true}, {"Secret", "secret", false}, {"Secret", "Secret ", false}, {"", "", true},
        {"", "x", false},           {"Secre", "Secret", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ConstantTimeEquals(QString::fromUtf8(c.A), QString::fromUtf8(c.B)), c.Equal) << c.A << " / " << c.B;
}

TEST_F(ZJMCBaseTest, ChecksPasswordThenTournamentThenHandlerThenAction)
{
    Server.SetOnReceiveData([](TZJMCBase*, const QString& action, TZJMCXml&, TZJMCXml&) {
        if (action == QLatin1String("FAIL"))
            throw Exception(QStringLiteral("Tournament not defined"));
    });
    struct TCase {
        const char* Name;
        QString Action;
        QString Password;
        QString Code;
        int Result;
        bool HasAction;
        QString Message;
    };
    const TCase cases[] = {
        {"right credentials", "PING", kMCPassword, kMCCode, 1, true, QString()},
        {"password differing in case", "PING", "secret", kMCCode, 3, false, QString()},
        {"no password", "PING", QString(), kMCCode, 3, false, QString()},
        {"wrong password and code", "PING", "nope", "other", 3, false, QString()},
        {"another tournament", "PING", kMCPassword, "other", 4, true, QString()},
        {"an update for another tournament", "SENDUPDATE", kMCPassword, "other", 4, true, QString()},
        {"lower-case update for another tournament", "sendupdate", kMCPassword, "other", 4, true, QString()},
        {"handler error", "FAIL", kMCPassword, kMCCode, 2, true, "Tournament not defined"},
        {"unknown action", "WHATEVER", kMCPassword, kMCCode, 1, true, QString()},
    };
    for (const TCase& c : cases) {
        const TReply reply = Send(c.Action, c.Password, c.Code);
        ASSERT_TRUE(reply.Received) << c.Name;
        EXPECT_EQ(reply.Result, c.Result) << c.Name;
        EXPECT_EQ(reply.HasAction, c.HasAction) << c.Name;
        if (c.HasAction) {
            EXPECT_EQ(reply.Action, c.Action) << c.Name;
        }
        EXPECT_EQ(reply.Message, c.Message) << c.Name;
        // The server's password never goes out, not even to a peer that got it wrong.
        EXPECT_FALSE(reply.HasPassword) << c.Name;
        EXPECT_EQ(reply.Unicode, kMCCode) << c.Name;
    }
    EXPECT_EQ(Server.QueuedUpdates(), 0);
}

TEST_F(ZJMCBaseTest, WithoutAHandlerValidRequestsGetResultOne)
{
    const TReply reply = Send(QStringLiteral("SENDTOURNAMENTINFO"), kMCPassword, kMCCode);
    ASSERT_TRUE(reply.Received);
    EXPECT_EQ(reply.Result, 1);
    EXPECT_EQ(reply.Action, "SENDTOURNAMENTINFO");
}

TEST_F(ZJMCBaseTest, TheHandlerSeesTheRequestAndFillsTheReply)
{
    std::atomic<bool> onMainThread{false};
    Server.SetOnReceiveData([&](TZJMCBase* sender, const QString& action, TZJMCXml& in, TZJMCXml& out) {
        EXPECT_EQ(sender, &Server);
        EXPECT_EQ(action, "ECHO");
        sender->RunInMainThread([&] {
            onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            TXMLNode* result = out.AddGroup(out.XmlRoot(), QStringLiteral("Result"));
            out.AddStringItem(result, QStringLiteral("IP"), in.GetItemAsString(in.XmlClient(), QStringLiteral("IP")));
        });
    });
    const QString text = Exchange(TZJMCXml(QStringLiteral("ECHO"), kMCPassword, kMCCode).AsUnicodeString());
    TZJMCXml reply;
    reply.LoadFromString(text);
    TXMLNode* result = reply.GetGroup(reply.XmlRoot(), QStringLiteral("Result"));
    ASSERT_TRUE(result);
    EXPECT_EQ(reply.GetItemAsString(result, QStringLiteral("IP")), "192.168.1.20");
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(reply.GetItemAsInteger(reply.XmlAction(), QStringLiteral("Result")), 1);
}

TEST_F(ZJMCBaseTest, UpdatesAreAppliedOnePerRoundInArrivalOrder)
{
    Server.SetOnReceiveData([](TZJMCBase* sender, const QString& action, TZJMCXml& in, TZJMCXml&) {
        if (action == QLatin1String("SENDUPDATE")) {
            auto copy = std::make_unique<TZJMCXml>();
            copy->LoadFromString(in.AsUnicodeString());
            sender->QueueUpdate(std::move(copy));
        }
    });
    QStringList applied;
    Server.SetOnProcessUpdate([&](TZJMCThread* sender, TZJMCXml& xml) {
        EXPECT_EQ(sender, &Server.UpdateThread());
        const QString note = xml.GetItemAsString(xml.XmlAction(), QStringLiteral("Note"));
        if (note == QLatin1String("broken"))
            throw Exception(QStringLiteral("cannot apply"));
        applied << note;
    });
    for (const char* note : {"first", "broken", "second", "third"}) {
        TZJMCXml update(QStringLiteral("SENDUPDATE"), kMCPassword, kMCCode);
        update.AddActionData(QStringLiteral("Note"), QString::fromUtf8(note));
        TZJMCXml reply;
        // The client waits in another thread; the queue does not need the main thread.
        auto sent = std::async(std::launch::async, [&] {
            Client.SetServerName(QStringLiteral("127.0.0.1"));
            return Client.SendXml(update, reply);
        });
        ASSERT_TRUE(
            WaitUntilMC([&] { return sent.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }));
        EXPECT_TRUE(sent.get());
    }
    EXPECT_EQ(Server.QueuedUpdates(), 4);
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_TRUE(Server.UpdateThread().Round());
    EXPECT_EQ(applied, QStringList{"first"});
    // A failing update ends its round; the next round goes on with the next one.
    EXPECT_TRUE(Server.UpdateThread().Round());
    EXPECT_EQ(applied, QStringList{"first"});
    EXPECT_TRUE(Server.UpdateThread().Round());
    EXPECT_TRUE(Server.UpdateThread().Round());
    EXPECT_EQ(applied, (QStringList{"first", "second", "third"}));
    EXPECT_FALSE(Server.UpdateThread().Round());
}

TEST_F(ZJMCBaseTest, TheUpdateTimerRunsItsRounds)
{
    int rounds = 0;
    Server.SetOnProcessUpdate([&](TZJMCThread*, TZJMCXml&) { ++rounds; });
    Server.QueueUpdate(std::make_unique<TZJMCXml>(QStringLiteral("SENDUPDATE"), kMCPassword, kMCCode));
    Server.QueueUpdate(std::make_unique<TZJMCXml>(QStringLiteral("SENDUPDATE"), kMCPassword, kMCCode));
    Server.UpdateThread().Start();
    EXPECT_TRUE(Server.UpdateThread().Running());
    EXPECT_TRUE(WaitUntilMC([&] { return rounds == 2; }));
    EXPECT_EQ(Server.QueuedUpdates(), 0);
}

TEST_F(ZJMCBaseTest, SendXmlCopiesAReplyWhateverItsResultAndReportsResultOne)
{
    TZJMCXml reply;
    auto ok = std::async(std::launch::async,
                         [&] { return Client.SendXml(TZJMCXml(QStringLiteral("PING"), kMCPassword, kMCCode), reply); });
    ASSERT_TRUE(WaitUntilMC([&] { return ok.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }));
    EXPECT_TRUE(ok.get());
    EXPECT_EQ(reply.GetItemAsString(reply.XmlAction(), QStringLiteral("ID")), "REPLY");

    TZJMCXml refused;
    auto wrong = std::async(std::launch::async,
                            [&] { return Client.SendXml(TZJMCXml(QStringLiteral("PING"), "x", kMCCode), refused); });
    ASSERT_TRUE(WaitUntilMC([&] { return wrong.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }));
    EXPECT_FALSE(wrong.get());
    EXPECT_EQ(refused.GetItemAsInteger(refused.XmlAction(), QStringLiteral("Result")), 3);
}

TEST_F(ZJMCBaseTest, SendXmlWhereNothingListensFailsAndLeavesTheReturnData)
{
    Server.SetEnabled(false);
    EXPECT_FALSE(Server.Enabled());
    Client.SetTimeout(500);
    TZJMCXml keep(QStringLiteral("KEEP"), QString(), QString());
    EXPECT_FALSE(Client.SendXml(TZJMCXml(QStringLiteral("PING"), kMCPassword, kMCCode), keep));
    EXPECT_EQ(keep.GetItemAsString(keep.XmlAction(), QStringLiteral("ID")), "KEEP");
}

TEST_F(ZJMCBaseTest, APeerThatSendsNothingIsDroppedAndOthersAreStillServed)
{
    // A connection's time runs from its accept. The short time-out is only for the peer whose drop is
    // watched; the peer held while another is served, and the served ones, get one no busy machine reaches.
    Server.SetTimeout(300);
    QTcpSocket dropped;
    dropped.connectToHost(QStringLiteral("127.0.0.1"), quint16(Server.LocalPort()));
    ASSERT_TRUE(dropped.waitForConnected(60000));
    EXPECT_TRUE(WaitUntilMC(
        [&] {
            dropped.waitForReadyRead(20);
            return dropped.state() == QAbstractSocket::UnconnectedState;
        },
        120000));
    EXPECT_TRUE(dropped.readAll().isEmpty());
    // Its place is given back.
    ASSERT_TRUE(WaitUntilMC([&] { return Server.ServedConnections() == 0; }, 120000));

    Server.SetTimeout(120000);
    QTcpSocket held;
    held.connectToHost(QStringLiteral("127.0.0.1"), quint16(Server.LocalPort()));
    ASSERT_TRUE(held.waitForConnected(60000));
    ASSERT_TRUE(WaitUntilMC([&] { return Server.ServedConnections() == 1; }, 120000));
    // Served while the silent peer is still held.
    EXPECT_EQ(Send(QStringLiteral("PING"), kMCPassword, kMCCode).Result, 1);
    EXPECT_EQ(held.state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(Send(QStringLiteral("PING"), kMCPassword, kMCCode).Result, 1);
}

TEST_F(ZJMCBaseTest, WhatIsNoWorkstationMessageGetsNoResult)
{
    // Another document than a workstation message: the connection closes without a reply.
    EXPECT_TRUE(Exchange(QStringLiteral("<html><body/></html>")).isEmpty());
    // A message without an Action group: the reply has its header but no result items.
    const QString text = Exchange(QStringLiteral("<ORVANEXML VERSION=\"1.0\"><GROUP ID=\"Header\"/></ORVANEXML>"));
    ASSERT_FALSE(text.isEmpty());
    TZJMCXml reply;
    reply.LoadFromString(text);
    ASSERT_TRUE(reply.XmlAction());
    EXPECT_FALSE(reply.NodeExists(reply.XmlAction(), QStringLiteral("Result")));
    EXPECT_FALSE(reply.NodeExists(reply.XmlAction(), QStringLiteral("Password")));
}

TEST_F(ZJMCBaseTest, SmallFramesThatUnpackIntoMillionsOfElementsAreRefusedWithoutFillingTheMemory)
{
    Server.SetTimeout(60000); // every close below comes from a check, not from the time-out
    bool called = false;
    Server.SetOnReceiveData([&](TZJMCBase*, const QString&, TZJMCXml&, TZJMCXml&) { called = true; });
    const quint16 port = quint16(Server.LocalPort());
    // Served once, so that what a first request sets up is not counted.
    EXPECT_EQ(
        ResultOf(ReplyText(SendRaw(
            port,
            RawFrame(CompressText(TZJMCXml(QStringLiteral("PING"), kMCPassword, kMCCode).AsUnicodeString())->Data())))),
        1);
    called = false;

    struct TCase {
        const char* Name;
        QByteArray Frame;
        int Result; // -1: no reply at all
    };
    std::vector<TCase> cases;
    {
        // Four million empty elements: 16 MB of text in about 16 KB. Packed before the count starts.
        const QString elements = QStringLiteral("<a/>").repeated(4000000);
        const auto frame = [](const QString& text) { return RawFrame(Gzip(text.toLatin1())); };
        cases.push_back({"no message at all", frame(elements), -1});
        cases.push_back({"a wrong password",
                         frame(MessageWith(QStringLiteral("SENDUPDATE"), QStringLiteral("guess"), kMCCode, elements)),
                         3});
        cases.push_back(
            {"another tournament",
             frame(MessageWith(QStringLiteral("SENDUPDATE"), kMCPassword, QStringLiteral("other"), elements)), 4});
    }
    const qint64 before = ResidentBytes();
    for (const TCase& c : cases) {
        EXPECT_LT(c.Frame.size(), 64 * 1024) << c.Name;
        for (int round = 0; round < 2; ++round) {
            const QByteArray reply = SendRaw(port, c.Frame);
            if (c.Result < 0)
                EXPECT_TRUE(reply.isEmpty()) << c.Name;
            else
                EXPECT_EQ(ResultOf(ReplyText(reply)), c.Result) << c.Name;
        }
    }
    const qint64 grown = ResidentBytes() - before;
    EXPECT_LT(grown, qint64(48) * 1024 * 1024) << grown / (1024 * 1024) << " MB";
    EXPECT_FALSE(called);
}

TEST_F(ZJMCBaseTest, WithThePasswordARequestIsStillBoundInSizeAndElements)
{
    Server.SetTimeout(60000);
    QStringList handled;
    Server.SetOnReceiveData([&](TZJMCBase*, const QString& action, TZJMCXml&, TZJMCXml&) { handled << action; });
    const quint16 port = quint16(Server.LocalPort());
    const auto send = [&](const QString& action, const QString& payload) {
        return SendRaw(port, RawFrame(Gzip(MessageWith(action, kMCPassword, kMCCode, payload).toUtf8())));
    };
    // More text than any request of ours: closed without a reply.
    EXPECT_TRUE(send(QStringLiteral("TOOLONG"), QStringLiteral("<a/>").repeated(4300000)).isEmpty());
    // Within the text bound but one element past the element bound: the unreadable request's empty text.
    EXPECT_EQ(send(QStringLiteral("TOOMANY"), QStringLiteral("<a/>").repeated(MaxRequestElements)),
              QByteArray::fromHex("00000000"));
    // A frame longer than any packed request is refused before it is read.
    EXPECT_TRUE(SendRaw(port, QByteArray::fromHex("00500000")).isEmpty());
    EXPECT_TRUE(handled.isEmpty()) << handled.join(u',').toStdString();

    // A tenth of the largest real request, an update of every match (with seven sets), player and notification
    // of a tournament of 4,000 matches and 2,000 players: ten times it stays within every bound, and it goes
    // through, read in whole once its head has passed.
    const QByteArray text = Update(400, 200)->AsUnicodeString().toUtf8();
    const QByteArray packed = Gzip(text);
    const qsizetype elements = text.count('<') - text.count("</") - text.count("<?");
    EXPECT_GT(text.size(), RequestHeadSize);
    EXPECT_LT(10 * text.size(), MaxRequestTextSize);
    EXPECT_LT(10 * elements, MaxRequestElements);
    EXPECT_LT(10 * packed.size(), MaxRequestPackedSize);
    EXPECT_EQ(ResultOf(ReplyText(SendRaw(port, RawFrame(packed)))), 1);
    EXPECT_EQ(handled, QStringList{"SENDUPDATE"});
}

TEST_F(ZJMCBaseTest, TheEndpointListensOnTcpOnlyAndADatagramRunsNothing)
{
    QStringList handled;
    Server.SetOnReceiveData([&](TZJMCBase*, const QString& action, TZJMCXml&, TZJMCXml&) { handled << action; });
    const quint16 port = quint16(Server.LocalPort());
    // The datagram of a valid request, password and all, goes nowhere.
    QUdpSocket sender;
    sender.writeDatagram(
        CompressText(TZJMCXml(QStringLiteral("SENDUPDATE"), kMCPassword, kMCCode).AsUnicodeString())->Data(),
        QHostAddress::LocalHost, port);
    // Nothing holds the port for datagrams: a socket that shares it with nobody can take it.
    QUdpSocket probe;
    EXPECT_TRUE(probe.bind(QHostAddress::Any, port, QAbstractSocket::DontShareAddress))
        << probe.errorString().toStdString();
    EXPECT_EQ(Send(QStringLiteral("PING"), kMCPassword, kMCCode).Result, 1);
    // Switching off waits until every request under way has ended.
    Server.SetEnabled(false);
    EXPECT_EQ(handled, QStringList{"PING"});
}

TEST_F(ZJMCBaseTest, OneAddressHoldsAFewConnectionsAndOthersAreStillServed)
{
    Server.SetEnabled(false);
    Server.SetTimeout(60000);
    Server.SetEnabled(true);
    const quint16 port = quint16(Server.LocalPort());
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < TZJMCBase::MaxConnectionsPerPeer; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(idle.back()->waitForConnected(5000));
    }
    const QByteArray ping =
        RawFrame(CompressText(TZJMCXml(QStringLiteral("PING"), kMCPassword, kMCCode).AsUnicodeString())->Data());
    // Each idle socket is served once its connection has been taken up; the next one from that address is
    // then closed at once, however long the read time-out.
    EXPECT_TRUE(WaitUntilMC([&] { return SendRaw(port, ping).isEmpty(); }));
    EXPECT_EQ(ResultOf(ReplyText(SendRaw(port, ping, QHostAddress(QStringLiteral("127.0.0.2"))))), 1);
    idle.clear();
    EXPECT_TRUE(WaitUntilMC([&] { return ResultOf(ReplyText(SendRaw(port, ping))) == 1; }));
}

TEST_F(ZJMCBaseTest, WithoutAPasswordTheServerStaysOff)
{
    Server.SetEnabled(false);
    Server.SetPassword(QString());
    EXPECT_THROW(Server.SetEnabled(true), Exception);
    EXPECT_FALSE(Server.Enabled());
    Server.SetPassword(kMCPassword);
    Server.SetEnabled(true);
    EXPECT_TRUE(Server.Enabled());
}

TEST(ZJMCBaseDefaultsTest, ANewEndpointIsOffWithItsDefaults)
{
    TZJMCBase endpoint;
    EXPECT_FALSE(endpoint.Enabled());
    EXPECT_EQ(endpoint.Timeout(), 3000);
    EXPECT_EQ(endpoint.ServerPort(), 9900);
    EXPECT_EQ(endpoint.LocalPort(), 9901);
    EXPECT_EQ(endpoint.ServerName(), "127.0.0.1");
    EXPECT_TRUE(endpoint.UpdateThread().Running());
    EXPECT_EQ(TZJMCThread::RoundInterval, 50);
}

// Connections that say nothing, opened with the system's own calls from addresses 127.0.0.10 and up, a few
// per address: as many as the endpoint takes, and more.
class TIdleFlood {
  public:
    TIdleFlood(quint16 port, int addresses, int connections) : FPort(port), FAddresses(addresses)
    {
        FSockets.assign(size_t(connections), -1);
    }
    ~TIdleFlood()
    {
        for (int socket : FSockets)
            if (socket >= 0)
                ::close(socket);
    }
    TIdleFlood(const TIdleFlood&) = delete;
    TIdleFlood& operator=(const TIdleFlood&) = delete;

    // Opens again, once each, the connections the endpoint has closed (and those never opened), as a peer
    // that comes back as soon as it is dropped; `settled` says when the endpoint has dealt with every
    // connection opened so far. A few at a time: connections past the endpoint's backlog would wait, half
    // open, for a byte these never send.
    bool Refill(const std::function<bool()>& settled)
    {
        int opened = 0;
        for (size_t i = 0; i < FSockets.size(); ++i) {
            if (FSockets[i] >= 0 && !Closed(FSockets[i]))
                continue;
            if (FSockets[i] >= 0)
                ::close(FSockets[i]);
            FSockets[i] = Connect(i);
            if (++opened % 16 == 0 && !WaitUntilMC(settled, 60000))
                return false;
        }
        return WaitUntilMC(settled, 60000);
    }
    // The connections the endpoint has not closed, those still on their way too.
    int Open() const
    {
        int open = 0;
        for (int socket : FSockets)
            open += socket >= 0 && !Closed(socket) ? 1 : 0;
        return open;
    }

  private:
    int Connect(size_t index) const
    {
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl(INADDR_LOOPBACK - 1 + 10 + quint32(index % size_t(FAddresses)));
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(FPort);
        if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr*>(&from), sizeof(from)) != 0 ||
            (::connect(socket, reinterpret_cast<sockaddr*>(&to), sizeof(to)) != 0 && errno != EINPROGRESS)) {
            if (socket >= 0)
                ::close(socket);
            return -1;
        }
        return socket;
    }
    static bool Closed(int socket)
    {
        pollfd p{socket, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0)
            return false;
        char byte = 0;
        return ::recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
    }

    quint16 FPort;
    int FAddresses;
    std::vector<int> FSockets;
};

// Idle connections from forty addresses fill every place of the endpoint, and are opened again as soon as
// they are dropped; a workstation that sends its request is still served.
TEST_F(ZJMCBaseTest, AWorkstationIsServedByAnEndpointFullOfIdleConnectionsFromManyAddresses)
{
    Server.SetEnabled(false);
    // The idle connections stay as long as the test needs them: only a newcomer can make one give way.
    Server.SetTimeout(120000);
    Server.SetFirstByteTimeout(120000);
    Server.SetEnabled(true);
    const quint16 port = quint16(Server.LocalPort());
    const QByteArray ping =
        RawFrame(CompressText(TZJMCXml(QStringLiteral("PING"), kMCPassword, kMCCode).AsUnicodeString())->Data());
    TIdleFlood flood(port, 40, 300);
    // Every connection the endpoint took is served or closed: a new one is served, closed at once, or
    // served in the place of one it closed.
    const auto settled = [&] { return flood.Open() == Server.ServedConnections(); };
    int served = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        ASSERT_TRUE(flood.Refill(settled))
            << "attempt " << attempt << ": " << flood.Open() << " open, " << Server.ServedConnections() << " served";
        ASSERT_EQ(Server.ServedConnections(), DefaultMaxServedConnections) << "attempt " << attempt;
        if (ResultOf(ReplyText(SendRaw(port, ping, QHostAddress(QStringLiteral("127.0.0.1"))))) == 1)
            ++served;
    }
    EXPECT_GE(served, 9);
}

// A connection that has begun its request is never the one that gives way: with every place held by such
// connections, a newcomer is closed at once and they are all still served.
TEST_F(ZJMCBaseTest, AFullEndpointKeepsTheConnectionsThatHaveBegunTheirRequests)
{
    Server.SetEnabled(false);
    Server.SetTimeout(120000);
    Server.SetFirstByteTimeout(120000);
    Server.SetEnabled(true);
    const quint16 port = quint16(Server.LocalPort());
    const QByteArray ping =
        RawFrame(CompressText(TZJMCXml(QStringLiteral("PING"), kMCPassword, kMCCode).AsUnicodeString())->Data());
    const int perAddress = TZJMCBase::MaxConnectionsPerPeer;
    std::vector<std::unique_ptr<QTcpSocket>> begun;
    for (int i = 0; i < DefaultMaxServedConnections; ++i) {
        begun.push_back(std::make_unique<QTcpSocket>());
        ASSERT_TRUE(begun.back()->bind(QHostAddress(QStringLiteral("127.0.0.%1").arg(10 + i / perAddress)), 0));
        begun.back()->connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(begun.back()->waitForConnected(5000));
        begun.back()->write(ping.left(2));
        ASSERT_TRUE(begun.back()->waitForBytesWritten(5000));
        ASSERT_TRUE(WaitUntilMC([&] { return Server.ServedConnections() == i + 1; }, 30000));
    }
    EXPECT_TRUE(SendRaw(port, ping, QHostAddress(QStringLiteral("127.0.0.1"))).isEmpty());
    int answered = 0;
    for (const std::unique_ptr<QTcpSocket>& socket : begun) {
        socket->write(ping.mid(2));
        QByteArray reply;
        const QDeadlineTimer deadline(30000);
        while (socket->state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
            socket->waitForReadyRead(100);
            reply += socket->readAll();
        }
        answered += ResultOf(ReplyText(reply + socket->readAll())) == 1 ? 1 : 0;
    }
    EXPECT_EQ(answered, DefaultMaxServedConnections);
}

// A connection that says nothing goes after the time for its first byte, long before the read time-out.
TEST_F(ZJMCBaseTest, AConnectionThatSendsNothingGoesAfterTheTimeForItsFirstByte)
{
    EXPECT_EQ(TZJMCBase().FirstByteTimeout(), 1000);
    Server.SetEnabled(false);
    Server.SetTimeout(600000);
    Server.SetFirstByteTimeout(200);
    Server.SetEnabled(true);
    QTcpSocket idle;
    idle.connectToHost(QHostAddress::LocalHost, quint16(Server.LocalPort()));
    ASSERT_TRUE(idle.waitForConnected(5000));
    EXPECT_TRUE(WaitUntilMC(
        [&] {
            idle.waitForReadyRead(20);
            return idle.state() == QAbstractSocket::UnconnectedState;
        },
        60000));
    EXPECT_TRUE(idle.readAll().isEmpty());
    // The short time is for the idle connection only: the workstation served after it gets one no busy
    // machine reaches before its first byte.
    Server.SetFirstByteTimeout(600000);
    EXPECT_EQ(Send(QStringLiteral("PING"), kMCPassword, kMCCode).Result, 1);
}

// One host is given a whole IPv6 /64 and may pick any address of it: the bound of one sender counts the /64.
TEST(SenderGroupTest, AnIPv6SenderIsItsSlash64AndAnIPv4SenderItsAddress)
{
    const struct {
        const char* A;
        const char* B;
        bool Same;
    } cases[] = {
        {"2001:db8:1:2::1", "2001:db8:1:2:ffff:eeee:dddd:cccc", true},
        {"2001:db8:1:2::1", "2001:db8:1:3::1", false},
        {"fe80::1", "fe80::abcd:1", true},
        {"192.168.1.20", "192.168.1.21", false},
        {"192.168.1.20", "::ffff:192.168.1.20", true},
        {"::ffff:192.168.1.20", "::ffff:192.168.1.21", false},
        {"127.0.0.1", "127.0.0.1", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SenderGroup(QHostAddress(QString::fromLatin1(c.A))) ==
                      SenderGroup(QHostAddress(QString::fromLatin1(c.B))),
                  c.Same)
            << c.A << " / " << c.B;
    EXPECT_EQ(SenderGroup(QHostAddress(QStringLiteral("2001:db8:1:2:3:4:5:6"))),
              QHostAddress(QStringLiteral("2001:db8:1:2::")));
    EXPECT_EQ(SenderGroup(QHostAddress(QStringLiteral("::ffff:10.0.0.7"))), QHostAddress(QStringLiteral("10.0.0.7")));
}

} // namespace
