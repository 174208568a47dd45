// The workstation network's endpoint over real sockets on 127.0.0.1: the checks of password and tournament
// code in their order, what a reply carries, the queue of updates and its rounds, the client side, and
// what broken or hostile peers get.
#include "network/ZJMCBase.h"
#include "network/TextCodec.h"
#include "platform/net/FrameTransport.h"
#include "platform/rtl/SysUtils.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QThread>
#include <gtest/gtest.h>

#include <future>

namespace {

bool WaitUntilMC(const std::function<bool()>& condition, int boundMs = 5000)
{
    QDeadlineTimer deadline(boundMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::yieldCurrentThread();
    }
    return true;
}

const QString kMCPassword = QStringLiteral("Secret");
const QString kMCCode = QStringLiteral("{T-2026-0001}");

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
        auto pending = std::async(std::launch::async, [&] {
            QByteArray reply;
            if (!ExchangeFrame(exchange, CompressText(request)->Data(), reply))
                return QString();
            TMemoryStream stream(reply);
            return DecompressText(stream);
        });
        EXPECT_TRUE(
            WaitUntilMC([&] { return pending.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }));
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
    Server.SetEnabled(false);
    Server.SetTimeout(300);
    Server.SetEnabled(true);
    QTcpSocket idle;
    idle.connectToHost(QStringLiteral("127.0.0.1"), quint16(Server.LocalPort()));
    ASSERT_TRUE(idle.waitForConnected(2000));
    // Served meanwhile.
    EXPECT_EQ(Send(QStringLiteral("PING"), kMCPassword, kMCCode).Result, 1);
    EXPECT_TRUE(WaitUntilMC([&] {
        idle.waitForReadyRead(20);
        return idle.state() == QAbstractSocket::UnconnectedState;
    }));
    EXPECT_TRUE(idle.readAll().isEmpty());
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

} // namespace
