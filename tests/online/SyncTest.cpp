#include "online/HttpsTransfer.h"
#include "online/XZJSync.h"
#include "tests/support/HttpsStandIn.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A loopback service whose certificate the test trusts, and a second certificate it does not.
class SyncTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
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

    QTemporaryDir Dir;
    TTestCertificate Trusted, Stranger;

  private:
    QString FSavedBase;
};

const QByteArray kNoUpdates =
    R"(<?xml version="1.0"?><ORVANEXML VERSION="1.0"><GROUP ID="Updates"></GROUP></ORVANEXML>)";
} // namespace

TEST_F(SyncTest, ProductRequestGoesToTheSynchronizePageAndTheResultGroupComesBack)
{
    HttpsStandIn service(Trusted, [](const TStandInRequest&) { return TStandInReply{200, kNoUpdates}; });
    ASSERT_TRUE(service.Listening());
    SetSyncBaseAddress(service.BaseUrl());
    TXZJSync sync(QStringLiteral("AUTOUPDATE"));
    sync.AddActionProductInfo(7, 1, 2, 2025, 3, 4, 5, 1);
    EXPECT_EQ(sync.Synchronize(), SYNC_OK);
    ASSERT_NE(sync.ResultNode(), nullptr);
    EXPECT_EQ(sync.ResultNode()->Attributes().Items(0)->Value(), "Updates");

    const std::vector<TStandInRequest> got = service.Requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Method, "POST");
    EXPECT_EQ(got[0].Path, "/synchronize.aspx");
    const QString body = QString::fromUtf8(got[0].Body);
    EXPECT_TRUE(body.contains(R"(<ITEM ID="ID" TYPE="String">AUTOUPDATE</ITEM>)")) << body.toStdString();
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
    sync.Init(QStringLiteral("AUTOUPDATE"));
    EXPECT_EQ(sync.Synchronize(), SYNC_TRANSFER_FAILED);
    EXPECT_EQ(sync.ResultNode(), nullptr);
}

TEST_F(SyncTest, EmptyActionWritesNoIdAndMissingActionGroupRaises)
{
    TXZJSync sync{QString()};
    const QString text = sync.AsUnicodeString().section(QStringLiteral("\r\n"), 1);
    EXPECT_TRUE(text.startsWith(R"(<ORVANEXML VERSION="1.0"><GROUP ID="Header"><GROUP ID="Version">)"
                                R"(<ITEM ID="Hi" TYPE="Integer">2</ITEM><ITEM ID="Lo" TYPE="Integer">1</ITEM>)"
                                R"(</GROUP></GROUP><GROUP ID="Action")"))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("TYPE=\"String\""))) << text.toStdString();
    sync.Clear();
    EXPECT_THROW(sync.AddActionProductInfo(0, 0, 0, 0, 0, 0, 0, 0), std::exception);
}

TEST_F(SyncTest, DownloadFollowsProgressAndAnUntrustedPeerFails)
{
    const QByteArray content(300 * 1024, 'z');
    HttpsStandIn files(Trusted, [&content](const TStandInRequest& r) {
        return r.Path == "/a.bin" ? TStandInReply{200, content} : TStandInReply{404, "no"};
    });
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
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
