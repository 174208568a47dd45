#include "foundation/DebugLog.h"
#include "online/HttpsTransfer.h"
#include "online/XZJSync.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/ReservedPort.h"
#include "tests/support/ScopedDataDir.h"
#include "tests/support/SyncServiceHandler.h"

#include <QBuffer>
#include <QDir>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A loopback service whose certificate the test trusts, and a second certificate it does not.
class SyncTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The certificates are written into this directory, so nothing after this line makes sense
        // without it. A failed ASSERT here also keeps the test body from running.
        ASSERT_TRUE(Dir.isValid());
        Trusted = MakeTestCertificate(Dir.path(), QStringLiteral("trusted"));
        Stranger = MakeTestCertificate(Dir.path(), QStringLiteral("stranger"));
        SetTrustedCertificateFile(Trusted.CertFile);
        FSavedBase = SyncBaseAddress();
    }
    void TearDown() override
    {
        SetTrustedCertificateFile(QString());
        SetSyncBaseAddress(FSavedBase);
    }

    // A fixture member and not a local of SetUp, because the directory is deleted with the object
    // and the certificate files must last as long as the test.
    QTemporaryDir Dir;
    TTestCertificate Trusted, Stranger;

  private:
    QString FSavedBase;
};

// The smallest successful reply: one group without items. An empty group still counts as a result,
// whereas a reply without a group gives SYNC_NO_RESULT.
const QByteArray kNoUpdates =
    R"(<?xml version="1.0"?><ORVANEXML VERSION="1.0"><GROUP ID="Updates"></GROUP></ORVANEXML>)";
} // namespace

TEST_F(SyncTest, ProductRequestGoesToTheSynchronizePageAndTheResultGroupComesBack)
{
    // The reply does not depend on the request, so a wrong path or method would still be answered;
    // both are checked afterwards from the recorded request.
    HttpsStandIn service(Trusted, [](const TStandInRequest&) { return TStandInReply{200, kNoUpdates}; });
    ASSERT_TRUE(service.Listening());
    SetSyncBaseAddress(service.BaseUrl());
    TXZJSync sync(QStringLiteral("AUTOUPDATE"));
    // The eight numbers reach the Product group in argument order: 7 becomes OrganizationID, 2025
    // VersionHi, 5 BuildNumberLo and the last 1 LanguageID.
    sync.AddActionProductInfo(7, 1, 2, 2025, 3, 4, 5, 1);
    EXPECT_EQ(sync.Synchronize(), SYNC_OK);
    ASSERT_NE(sync.ResultNode(), nullptr);
    EXPECT_EQ(sync.ResultNode()->Attributes().Items(0)->Value(), "Updates");

    const std::vector<TStandInRequest> got = service.Requests();
    // Has to be an ASSERT, since got[0] is read next and an empty vector would make that
    // undefined.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Method, "POST");
    EXPECT_EQ(got[0].Path, "/synchronize.aspx");
    const QString body = QString::fromUtf8(got[0].Body);
    EXPECT_TRUE(body.contains(R"(<ITEM ID="ID" TYPE="String">AUTOUPDATE</ITEM>)")) << body.toStdString();
    // Compared as one run of text, so the order of the items, their types and the absence of white
    // space between them are fixed too.
    EXPECT_TRUE(body.contains(R"(<GROUP ID="Product"><ITEM ID="OrganizationID" TYPE="Integer">7</ITEM>)"
                              R"(<ITEM ID="ProductGroupID" TYPE="Integer">1</ITEM>)"
                              R"(<ITEM ID="SportID" TYPE="Integer">2</ITEM>)"
                              R"(<ITEM ID="VersionHi" TYPE="Integer">2025</ITEM>)"
                              R"(<ITEM ID="VersionLo" TYPE="Integer">3</ITEM>)"
                              R"(<ITEM ID="BuildNumberHi" TYPE="Integer">4</ITEM>)"
                              R"(<ITEM ID="BuildNumberLo" TYPE="Integer">5</ITEM>)"
                              R"(<ITEM ID="LanguageID" TYPE="Integer">1</ITEM></GROUP>)"))
        << body.toStdString();
}

// The first group decides the result. A group named error, here in lower case, gives its ID and
// message; an Error group that comes second is not taken for a failure; a document without groups
// has no result.
TEST_F(SyncTest, ReplyKindsGiveTheirResults)
{
    struct Case {
        const char* reply;
        int result;
        int resultID;
        const char* message;
    } cases[] = {
        {R"(<ORVANEXML VERSION="1.0"><GROUP ID="error"><ITEM ID="ID" TYPE="Integer">2305</ITEM>)"
         R"(<ITEM ID="Message" TYPE="String">bad login</ITEM></GROUP></ORVANEXML>)",
         SYNC_ERROR_REPLY, 2305, "bad login"},
        {R"(<ORVANEXML VERSION="1.0"><GROUP ID="Answer"/><GROUP ID="Error"/></ORVANEXML>)", SYNC_OK, 0, ""},
        {R"(<ORVANEXML VERSION="1.0"></ORVANEXML>)", SYNC_NO_RESULT, 0, ""},
    };
    for (const Case& c : cases) {
        HttpsStandIn service(Trusted, [&c](const TStandInRequest&) { return TStandInReply{200, c.reply}; });
        SetSyncBaseAddress(service.BaseUrl());
        TXZJSync sync(QStringLiteral("AUTOUPDATE"));
        EXPECT_EQ(sync.Synchronize(), c.result) << c.reply;
        EXPECT_EQ(sync.ResultID(), c.resultID) << c.reply;
        EXPECT_EQ(sync.ResultMessage(), c.message) << c.reply;
    }
}

TEST_F(SyncTest, UntrustedServiceOrFailedStatusLeavesTheDocumentEmpty)
{
    HttpsStandIn stranger(Stranger, [](const TStandInRequest&) { return TStandInReply{200, kNoUpdates}; });
    SetSyncBaseAddress(stranger.BaseUrl());
    TXZJSync sync(QStringLiteral("AUTOUPDATE"));
    EXPECT_EQ(sync.Synchronize(), SYNC_TRANSFER_FAILED);
    EXPECT_EQ(sync.ResultNode(), nullptr);
    EXPECT_TRUE(stranger.Requests().empty());

    HttpsStandIn missing(Trusted, [](const TStandInRequest&) { return TStandInReply{404, "missing"}; });
    SetSyncBaseAddress(missing.BaseUrl());
    // The same object is used again, so Init starts a new document for the action before the
    // second exchange.
    sync.Init(QStringLiteral("AUTOUPDATE"));
    // The 404 comes with a body, but that text is not treated as a reply: the result is a transfer
    // failure and there is no result node.
    EXPECT_EQ(sync.Synchronize(), SYNC_TRANSFER_FAILED);
    EXPECT_EQ(sync.ResultNode(), nullptr);
}

TEST_F(SyncTest, EmptyActionWritesNoIdAndMissingActionGroupRaises)
{
    TXZJSync sync{QString()};
    // Drops everything up to the first line break, so the comparison starts at the root element.
    const QString text = sync.AsUnicodeString().section(QStringLiteral("\r\n"), 1);
    // The expected text stops before the end of the Action tag, so it fits an open group as well
    // as a self-closing one.
    EXPECT_TRUE(text.startsWith(R"(<ORVANEXML VERSION="1.0"><GROUP ID="Header"><GROUP ID="Version">)"
                                R"(<ITEM ID="Hi" TYPE="Integer">2</ITEM><ITEM ID="Lo" TYPE="Integer">1</ITEM>)"
                                R"(</GROUP></GROUP><GROUP ID="Action")"))
        << text.toStdString();
    // The version items are Integer, so the action's ID would be the only String item; finding
    // none shows it was left out and not written empty.
    EXPECT_FALSE(text.contains(QStringLiteral("TYPE=\"String\""))) << text.toStdString();
    // Clearing removes the Action group that the product info is added to, which is what makes the
    // next call throw.
    sync.Clear();
    EXPECT_THROW(sync.AddActionProductInfo(0, 0, 0, 0, 0, 0, 0, 0), std::exception);
}

TEST_F(SyncTest, DownloadFollowsProgressAndAnUntrustedPeerFails)
{
    // 300 x 1024 = 307200 bytes; the announced total, the last progress value and the stored data
    // must all agree with that size.
    const QByteArray content(300 * 1024, 'z');
    HttpsStandIn files(Trusted, [&content](const TStandInRequest& r) {
        return r.Path == "/a.bin" ? TStandInReply{200, content} : TStandInReply{404, "no"};
    });
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    // Starting at -1 tells a callback that never ran apart from one that reported 0.
    qint64 started = -1, last = -1;
    THttpResult r = HttpGetToFile(
        files.BaseUrl() + "/a.bin", sink, THttpProxy{}, 20000, [&](qint64 total) { started = total; },
        [&](qint64 done, qint64) {
            last = done;
            return true;
        });
    EXPECT_TRUE(r.Completed()) << r.Error.toStdString();
    EXPECT_EQ(r.Status, 200);
    EXPECT_EQ(sink.data(), content);
    EXPECT_EQ(started, content.size());
    EXPECT_EQ(last, content.size());

    QBuffer notFound;
    notFound.open(QIODevice::WriteOnly);
    // Both callbacks are left empty, so this call also covers a download that nobody follows.
    r = HttpGetToFile(files.BaseUrl() + "/gone.bin", notFound, THttpProxy{}, 20000, {}, {});
    EXPECT_FALSE(r.Completed());
    EXPECT_EQ(r.Status, 404);
    EXPECT_TRUE(notFound.data().isEmpty());

    HttpsStandIn stranger(Stranger, [&content](const TStandInRequest&) { return TStandInReply{200, content}; });
    QBuffer refused;
    refused.open(QIODevice::WriteOnly);
    r = HttpGetToFile(stranger.BaseUrl() + "/a.bin", refused, THttpProxy{}, 20000, {}, {});
    EXPECT_FALSE(r.Completed());
    EXPECT_TRUE(refused.data().isEmpty());
}

TEST_F(SyncTest, APlainHttpAddressIsRefusedBeforeAnythingIsSent)
{
    // A plain listener where the http addresses point: whatever connected would wait in its backlog.
    QTcpServer plain;
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost));
    const QString http = QStringLiteral("http://127.0.0.1:%1").arg(plain.serverPort());
    HttpsStandIn redirecting(Trusted, [&http](const TStandInRequest&) {
        TStandInReply reply{302, QByteArray()};
        // Points at the plain listener, so a client that followed the redirect would show up there
        // as a connection.
        reply.Headers.push_back({"Location", (http + QStringLiteral("/moved.bin")).toLatin1()});
        return reply;
    });

    QByteArray reply;
    THttpResult r = HttpPost(http + QStringLiteral("/synchronize.aspx?user=ann"), "<ORVANEXML/>",
                             QStringLiteral("text/xml"), THttpProxy{}, 2000, reply);
    EXPECT_FALSE(r.Completed());
    // The message gives the address without its query: "?user=ann" was in the request but must not
    // appear in an error text.
    EXPECT_EQ(r.Error, QStringLiteral("The address %1/synchronize.aspx is no https address; only verified HTTPS is "
                                      "used.")
                           .arg(http));
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    // Schemes are case-insensitive, so an upper-case one must be refused just like the lower-case
    // one.
    const QString upperCase = QStringLiteral("HTTP://127.0.0.1:%1/a.bin").arg(plain.serverPort());
    EXPECT_FALSE(HttpGetToFile(upperCase, sink, THttpProxy{}, 2000, {}, {}).Completed());
    // An https address that sends the download on to http is refused as well.
    EXPECT_FALSE(
        HttpGetToFile(redirecting.BaseUrl() + QStringLiteral("/a.bin"), sink, THttpProxy{}, 2000, {}, {}).Completed());
    // Both downloads shared this sink, so one check covers the direct and the redirected attempt.
    EXPECT_TRUE(sink.data().isEmpty());

    SetSyncBaseAddress(http);
    TXZJSync sync(QStringLiteral("GETMESSAGEREPLIES"));
    sync.AddLogin(QStringLiteral("ann"), QStringLiteral("s3cret-pw"));
    sync.SetTimeout(2000);
    EXPECT_EQ(sync.Synchronize(), SYNC_TRANSFER_FAILED);
    // A time-out of 0 looks at what is already waiting without blocking. This one check covers all
    // four attempts: the post, the upper-case download, the redirect and the synchronize call.
    EXPECT_FALSE(plain.waitForNewConnection(0));
    EXPECT_EQ(redirecting.Requests().size(), 1u);
}

TEST_F(SyncTest, TransportCodesTellWhyTheServiceWasNotReached)
{
    HttpsStandIn slow(Trusted, [](const TStandInRequest&) {
        TStandInReply reply{200, kNoUpdates};
        reply.HoldMs = 60000; // cut short when the stand-in ends
        return reply;
    });
    HttpsStandIn dropping(Trusted, [](const TStandInRequest&) {
        TStandInReply reply{200, QByteArray(64 * 1024, 'x')};
        // The connection was made and a status arrived, so this must count as a failed transfer
        // and not as a missing connection.
        reply.CloseMidBody = true;
        return reply;
    });
    // Nothing listens there.
    const TReservedPort refusing;
    // Port 0 would mean no port was reserved, and the closed port case would then test nothing.
    ASSERT_NE(refusing.Port(), 0);
    const QString closedPort = QStringLiteral("https://127.0.0.1:%1").arg(refusing.Port());
    const struct {
        const char* name;
        QString base;
        int result;
        int timeoutMs;
    } cases[] = {
        // Only the held reply waits for its time-out; the others end by themselves well within theirs, however
        // busy the machine.
        {"closed port", closedPort, SYNC_NO_CONNECTION, 20000},
        {"reply held past the time-out", slow.BaseUrl(), SYNC_TIMEOUT, 300},
        {"connection closed mid-body", dropping.BaseUrl(), SYNC_TRANSFER_FAILED, 20000},
    };
    for (const auto& c : cases) {
        SetSyncBaseAddress(c.base);
        TXZJSync sync(QStringLiteral("GETMESSAGEREPLIES"));
        sync.SetTimeout(c.timeoutMs);
        EXPECT_EQ(sync.Synchronize(), c.result) << c.name;
        // When the transport fails there is no reply to take an ID from, so ResultID carries the
        // same code as the return value.
        EXPECT_EQ(sync.ResultID(), c.result) << c.name;
        EXPECT_EQ(sync.ResultNode(), nullptr) << c.name;
    }
}

TEST_F(SyncTest, TheLoggingSwitchDumpsRequestAndReplyWithoutThePassword)
{
    QTemporaryDir data;
    // Must come before the log folder is asked for below, so that the folder lies in this fresh
    // directory and the file counts start at zero.
    ScopedDataDir scoped(data.path());
    TSyncServiceHandler service;
    service.SetReply(QStringLiteral("GETONLINEENTRIES"),
                     QByteArray(R"(<ORVANEXML VERSION="1.0"><GROUP ID="Entries"><ITEM ID="Count" TYPE="Integer">0</ITEM>)"
                                R"(</GROUP></ORVANEXML>)"));
    HttpsStandIn https(Trusted, service.Handler());
    SetSyncBaseAddress(https.BaseUrl());
    const QDir logs(TDebugLog::Folder());

    // The switch is off in the first pass and on in the second, so a single pair of files at the
    // end shows that the first pass wrote nothing.
    for (const bool on : {false, true}) {
        SetSyncLogging(on);
        TXZJSync sync(QStringLiteral("GETONLINEENTRIES"));
        sync.ApplySyncLogging();
        EXPECT_EQ(sync.ProxyPort(), on ? SYNC_LOGGING_PORT : 0);
        sync.AddLogin(QStringLiteral("ann"), QStringLiteral("s3cret-pw"));
        EXPECT_EQ(sync.Synchronize(), SYNC_OK) << on;
    }
    // The switch is shared by the whole process and would otherwise stay on for later tests.
    SetSyncLogging(false);

    // The service got the password; the one logged exchange left its request and reply without it.
    const std::vector<TSyncRequest> got = service.Requests(QStringLiteral("GETONLINEENTRIES"));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[1].Body.contains(QStringLiteral("s3cret-pw")));
    const QStringList requests = logs.entryList({QStringLiteral("sync-*-request.xml")});
    const QStringList replies = logs.entryList({QStringLiteral("sync-*-reply.xml")});
    ASSERT_EQ(requests.size(), 1) << requests.join(',').toStdString();
    ASSERT_EQ(replies.size(), 1);
    QFile request(logs.filePath(requests[0]));
    ASSERT_TRUE(request.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(request.readAll());
    // The user name is blanked as well. Looking for the emptied item, and not just for the missing
    // text, keeps the test from passing on an empty or cut-off file.
    EXPECT_TRUE(text.contains(QStringLiteral(R"(<ITEM ID="Username" TYPE="String" />)"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral(">ann<")));
    EXPECT_TRUE(text.contains(QStringLiteral(R"(<ITEM ID="Password" TYPE="String" />)"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("s3cret-pw")));
    QFile reply(logs.filePath(replies[0]));
    ASSERT_TRUE(reply.open(QIODevice::ReadOnly));
    EXPECT_TRUE(reply.readAll().contains(R"(<GROUP ID="Entries">)"));
}

TEST_F(SyncTest, TheServiceStandInAnswersByActionAndNamesAMissingReply)
{
    TSyncServiceHandler service;
    service.SetReply(QStringLiteral("GETMASTERLIST"), QByteArray(R"(<ORVANEXML VERSION="1.0"><GROUP ID="Players"/></ORVANEXML>)"));
    HttpsStandIn https(Trusted, service.Handler());
    SetSyncBaseAddress(https.BaseUrl());

    TXZJSync list(QStringLiteral("GETMASTERLIST"));
    EXPECT_EQ(list.Synchronize(), SYNC_OK);
    TXZJSync other(QStringLiteral("GETRANKINGLIST"));
    EXPECT_EQ(other.Synchronize(), SYNC_ERROR_REPLY);
    // The handler's own number for an action without a prepared reply; the message names that
    // action, so a test that forgot one can see which.
    EXPECT_EQ(other.ResultID(), 9999);
    EXPECT_TRUE(other.ResultMessage().contains(QStringLiteral("GETRANKINGLIST")));
    // An item called ID inside a record of the action is not the action's name.
    TXZJSync unnamed{QString()};
    // The tournament record made by the inner call becomes the parent of the event, whose number 5
    // is written as an item called ID.
    unnamed.AddEvent(unnamed.AddTournament(QStringLiteral("T"), QString(), 0, 0, 0), 5, QStringLiteral("MS"));
    EXPECT_EQ(unnamed.Synchronize(), SYNC_ERROR_REPLY);

    const std::vector<TSyncRequest> got = service.Requests();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].Action, "GETMASTERLIST");
    EXPECT_EQ(got[0].Path, "/synchronize.aspx");
    EXPECT_EQ(got[1].Action, "GETRANKINGLIST");
    // The body does hold an ID item with value 5, checked below, yet the recorded action stays
    // empty.
    EXPECT_EQ(got[2].Action, "");
    EXPECT_TRUE(got[2].Body.contains(QStringLiteral(R"(<ITEM ID="ID" TYPE="Integer">5</ITEM>)")));
    EXPECT_EQ(service.Requests(QStringLiteral("GETRANKINGLIST")).size(), 1u);
}
