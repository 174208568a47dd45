// Sending one mail by the configured method: SMTP with the archive's pictures, and Gmail and Office 365 through
// OAuth against loopback stand-ins for the provider's sign-in, token and mail endpoints. A test opener plays
// the browser: it fetches the sign-in page's answer and calls the program's loopback listener with it.
#include "foundation/Archive.h"
#include "foundation/Configuration.h"
#include "online/HttpsTransfer.h"
#include "online/Mail.h"
#include "online/MailCloud.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Folders.h"
#include "platform/system/Opener.h"
#include "platform/system/OptionsStore.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/SmtpStandIn.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The status of a plain-HTTP GET, as a browser sends it to the program's loopback listener (the transfers
// of the program itself take https addresses only); 0 when no status line came.
int PlainGetStatus(const QUrl& url)
{
    QTcpSocket socket;
    socket.connectToHost(url.host(), quint16(url.port()));
    if (!socket.waitForConnected(10000))
        return 0;
    // Only the path and the query go into the request line; scheme and host are taken off, as a
    // server expects from a client that is not talking to a proxy.
    socket.write("GET " + url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) +
                 " HTTP/1.1\r\nHost: " + url.host().toLatin1() + "\r\nConnection: close\r\n\r\n");
    QByteArray reply;
    // Reading stops at the first line end, as only the status line matters. A timeout or a closed
    // connection makes waitForReadyRead return false and ends the loop as well.
    while (!reply.contains("\r\n") && socket.waitForReadyRead(10000))
        reply += socket.readAll();
    // "HTTP/1.1 200 OK" splits into three words, of which the second is the status. An empty reply
    // splits into one empty word and so gives 0.
    const QList<QByteArray> words = reply.left(reply.indexOf("\r\n")).split(' ');
    return words.size() >= 2 && words[0].startsWith("HTTP/") ? words[1].toInt() : 0;
}

// The browser: records each address it is asked to open and, when it answers, goes to the sign-in page (the
// stand-in answers with the code) and then to the redirect address with that code and the state it was given.
class BrowserOpener : public IOpener {
  public:
    // The threads use this object's members, and destroying a std::thread that is still joinable
    // ends the program, so they must be finished before the members go.
    ~BrowserOpener() override { Join(); }
    bool OpenUrl(const QUrl& url) override
    {
        // The address is recorded before Answer is looked at, so an opening that stays without an
        // answer is counted too.
        Urls << url;
        // True reports the page as opened although nobody will come back, which leaves the sign-in
        // to run into its timeout.
        if (!Answer)
            return true;
        // The browser's part runs on a thread of its own, so OpenUrl returns at once and the
        // caller can go on to wait for the answer. The address is captured by copy because the
        // thread outlives this call and its reference parameter.
        FThreads.emplace_back([this, url] {
            QByteArray page;
            QBuffer pageBuffer(&page);
            pageBuffer.open(QIODevice::WriteOnly);
            // The body of the sign-in page is the bare code, so the fetched bytes can go into the
            // answer as they are.
            HttpGetToFile(url.toString(QUrl::FullyEncoded), pageBuffer, {}, 10000, {}, {});
            const QUrlQuery asked(url);
            QUrlQuery answer;
            answer.addQueryItem(QStringLiteral("code"), QString::fromUtf8(page));
            // Normally the state goes back exactly as it came. A ForgedState that isn't empty
            // takes its place, which the program has to notice.
            answer.addQueryItem(QStringLiteral("state"),
                                ForgedState.isEmpty() ? asked.queryItemValue(QStringLiteral("state")) : ForgedState);
            // The redirect address is itself a value inside a query and percent-encoded there, so
            // it must be decoded fully before it can be used as an address.
            QUrl back(asked.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
            back.setQuery(answer);
            RedirectStatus = PlainGetStatus(back);
        });
        return true;
    }
    qint64 StartProgram(const QString&, const QStringList&, const QString&) override { return 0; }
    void Join()
    {
        // The joinable test lets Join be called repeatedly: the threads stay in the list after
        // they end, and a test, TearDown and the destructor may each call it.
        for (std::thread& t : FThreads)
            if (t.joinable())
                t.join();
    }

    QList<QUrl> Urls;
    bool Answer = true;
    // The browser's thread reads this, so set it before a mail is sent and not while a thread may
    // still be running.
    QString ForgedState;
    // Written by the browser's thread and read by the test. It holds the final status only after
    // Join; until then it may still be 0.
    std::atomic<int> RedirectStatus{0};

  private:
    std::vector<std::thread> FThreads;
};

// TearDown empties each secret named here. A secret that UseGmail or UseOffice365 starts to write
// must be added, or it stays in the store for the tests that follow.
const char* const OAuthSecrets[] = {"GmailOAuthHost",      "GmailApiHost",     "GmailClientID",    "GmailClientSecret",
                                    "Office365SignInHost", "Office365ApiHost", "Office365ClientID"};

class MailSendTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FCertificate = MakeTestCertificate(FDir.path(), QStringLiteral("provider"));
        FSavedTrust = TrustedCertificateFile();
        SetTrustedCertificateFile(FCertificate.CertFile);
        TConfiguration& o = Configuration();
        // The order must be the same here, in the type of FSaved and in the std::tie of TearDown.
        // The two flags have the same type, and so do the texts, so a swap would compile and
        // restore the wrong options.
        FSaved = {o.EmailMethod, o.MailServer, o.MailPort, o.MailLogin, o.MailSSL, o.MailAccount, o.MailPassword};
        FBrowser = std::make_shared<BrowserOpener>();
        FSavedOpener = SetOpener(FBrowser);
        FOAuth = std::make_unique<HttpsStandIn>(FCertificate, [this](const TStandInRequest& r) {
            if (r.Path.startsWith("/o/oauth2/auth") || r.Path.startsWith("/common/oauth2/v2.0/authorize"))
                return TStandInReply{200, "code-4711"};
            // The body carries a token whatever the status is, so in the test with status 400 the
            // status alone has to make the sign-in fail.
            return TStandInReply{TokenStatus, R"({"access_token":"token-1","token_type":"Bearer","expires_in":3600})"};
        });
        FApi = std::make_unique<HttpsStandIn>(FCertificate, [this](const TStandInRequest&) {
            return TStandInReply{SendStatus, "{}"};
        });
        ASSERT_TRUE(FOAuth->Listening() && FApi->Listening());
        To.Add(QStringLiteral("a@b.nl"));
        Plain.Add(QStringLiteral("Hello"));
        Html.Add(QStringLiteral("<p>Hello</p>"));
    }
    void TearDown() override
    {
        FBrowser->Join();
        for (const char* name : OAuthSecrets)
            Configuration().Store().WriteSecret(QString(), QLatin1String(name), QString());
        TConfiguration& o = Configuration();
        std::tie(o.EmailMethod, o.MailServer, o.MailPort, o.MailLogin, o.MailSSL, o.MailAccount, o.MailPassword) =
            FSaved;
        ConfigureMailOAuth();
        SetOpener(FSavedOpener);
        SetTrustedCertificateFile(FSavedTrust);
        // 0 brings back the normal waiting times after a test that shortened them.
        SetMailOAuthTimeoutsForTests(0, 0);
        SetMailLogHandler({});
        SetProgramFolder(QString());
    }

    static QString HostOf(const HttpsStandIn& s) { return QUrl(s.BaseUrl()).authority(); }

    // Also drops a token kept from an earlier mail, since it ends in ConfigureMailOAuth. Tests
    // that loop over cases call it in each round to force a new sign-in. The method must be set
    // before that last call, which follows it.
    void UseGmail()
    {
        TOptionsStore& store = Configuration().Store();
        store.WriteSecret(QString(), QStringLiteral("GmailOAuthHost"), HostOf(*FOAuth));
        store.WriteSecret(QString(), QStringLiteral("GmailApiHost"), HostOf(*FApi));
        store.WriteSecret(QString(), QStringLiteral("GmailClientID"), QStringLiteral("123456789012-abc.example"));
        store.WriteSecret(QString(), QStringLiteral("GmailClientSecret"), QStringLiteral("secret-xyz"));
        Configuration().EmailMethod = 1;
        ConfigureMailOAuth();
    }

    // Unlike Gmail, this provider is set up with a client ID and no client secret.
    void UseOffice365()
    {
        TOptionsStore& store = Configuration().Store();
        store.WriteSecret(QString(), QStringLiteral("Office365SignInHost"), HostOf(*FOAuth));
        store.WriteSecret(QString(), QStringLiteral("Office365ApiHost"), HostOf(*FApi));
        store.WriteSecret(QString(), QStringLiteral("Office365ClientID"),
                          QStringLiteral("0f0e0d0c-1111-2222-3333-444455556666"));
        Configuration().EmailMethod = 2;
        ConfigureMailOAuth();
    }

    // A failed assertion here leaves only this helper; the test that called it goes on.
    void WriteLocalFile(const QString& name)
    {
        QFile f(FDir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("LOCAL");
    }

    bool Send() { return SendMail(To, Plain, QStringLiteral("Order of play"), QStringLiteral("desk@club.nl"), Html); }

    QTemporaryDir FDir;
    TTestCertificate FCertificate;
    QString FSavedTrust;
    std::tuple<int, QString, int, bool, bool, QString, QString> FSaved;
    std::shared_ptr<BrowserOpener> FBrowser;
    std::shared_ptr<IOpener> FSavedOpener;
    int TokenStatus = 200;
    int SendStatus = 200;
    // Declared after the statuses that their handlers read, so they are destroyed before them.
    std::unique_ptr<HttpsStandIn> FOAuth, FApi;
    TStringList To, Plain, Html;
};

QByteArray Base64UrlDecoded(const QString& s)
{
    return QByteArray::fromBase64(s.toLatin1(), QByteArray::Base64UrlEncoding);
}

TEST_F(MailSendTest, GmailSignsInOnceWithPkceAndSendsTheMessage)
{
    ScopedPrompter prompter;
    QStringList log;
    SetMailLogHandler([&log](const QString& line) { log << line; });
    UseGmail();
    ASSERT_TRUE(Send()) << prompter->Messages.join(QStringLiteral("|")).toStdString();
    // Send can return while the browser's thread is still reading the listener's answer, so
    // RedirectStatus is settled only after this.
    FBrowser->Join();
    EXPECT_TRUE(prompter->Messages.isEmpty());
    EXPECT_EQ(FBrowser->RedirectStatus, 200);

    ASSERT_EQ(FBrowser->Urls.size(), 1);
    const QUrl signIn = FBrowser->Urls[0];
    EXPECT_EQ(signIn.scheme(), QStringLiteral("https"));
    EXPECT_EQ(signIn.path(), QStringLiteral("/o/oauth2/auth"));
    const QUrlQuery asked(signIn);
    auto value = [&asked](const char* name) { return asked.queryItemValue(QLatin1String(name), QUrl::FullyDecoded); };
    EXPECT_EQ(value("response_type"), QStringLiteral("code"));
    EXPECT_EQ(value("client_id"), QStringLiteral("123456789012-abc.example"));
    EXPECT_EQ(value("scope"),
              QStringLiteral("https://%1/auth/gmail.send  https://%1/auth/userinfo.email").arg(HostOf(*FApi)));
    EXPECT_EQ(value("code_challenge_method"), QStringLiteral("S256"));
    const QUrl redirect(value("redirect_uri"));
    EXPECT_EQ(redirect.scheme(), QStringLiteral("http"));
    EXPECT_EQ(redirect.host(), QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(value("state").isEmpty());

    const auto oauth = FOAuth->Requests();
    // The first request is the browser fetching the sign-in page, the second the program changing
    // the code for a token; the checks below therefore look at index 1.
    ASSERT_EQ(oauth.size(), 2u);
    EXPECT_EQ(oauth[1].Method, QByteArray("POST"));
    EXPECT_EQ(oauth[1].Path, QByteArray("/o/oauth2/token"));
    const QUrlQuery form(QString::fromUtf8(oauth[1].Body));
    auto field = [&form](const char* name) { return form.queryItemValue(QLatin1String(name), QUrl::FullyDecoded); };
    EXPECT_EQ(field("grant_type"), QStringLiteral("authorization_code"));
    EXPECT_EQ(field("code"), QStringLiteral("code-4711"));
    EXPECT_EQ(field("client_secret"), QStringLiteral("secret-xyz"));
    // OAuth requires the token request to repeat the redirect address of the sign-in request
    // unchanged.
    EXPECT_EQ(field("redirect_uri"), value("redirect_uri"));
    // The verifier sent with the code is the one whose hash the sign-in page was given.
    const QByteArray verifier = field("code_verifier").toLatin1();
    // 43 characters is the shortest verifier PKCE allows. It is also what 32 bytes give in
    // base64url without padding: 256 bits at 6 bits a character, rounded up.
    EXPECT_GE(verifier.size(), 43);
    // The S256 challenge is the SHA-256 of the verifier's characters as sent, not of bytes decoded
    // from them, written in base64url without the closing equals signs.
    EXPECT_EQ(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                  .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals),
              value("code_challenge").toLatin1());

    auto api = FApi->Requests();
    ASSERT_EQ(api.size(), 1u);
    EXPECT_EQ(api[0].Path, QByteArray("/gmail/v1/users/me/messages/send"));
    // The interface takes the whole MIME message as one base64url text in a JSON field, so it is
    // unpacked twice before its headers can be compared.
    const QByteArray raw =
        Base64UrlDecoded(QJsonDocument::fromJson(api[0].Body).object().value(QStringLiteral("raw")).toString());
    EXPECT_TRUE(raw.startsWith("To: a@b.nl\r\nSubject: Order of play\r\nMIME-Version: 1.0\r\n"
                               "Content-Type: multipart/alternative;"))
        << raw.constData();
    // The HTML part is itself base64 inside the message. Its 14 bytes, with the line end that
    // closes the line of the list, make 20 characters, too few for a line break to split the text
    // searched for.
    EXPECT_TRUE(raw.contains(QByteArray("<p>Hello</p>\r\n").toBase64()));

    // The token stays in memory: the second mail goes without the browser or the token endpoint.
    ASSERT_TRUE(Send());
    EXPECT_EQ(FBrowser->Urls.size(), 1);
    EXPECT_EQ(FOAuth->Requests().size(), 2u);
    EXPECT_EQ(FApi->Requests().size(), 2u);
    // The log follows the steps and never shows the token or the code.
    EXPECT_FALSE(log.isEmpty());
    for (const QString& line : log) {
        EXPECT_FALSE(line.contains(QStringLiteral("token-1")));
        EXPECT_FALSE(line.contains(QStringLiteral("code-4711")));
        EXPECT_FALSE(line.contains(QStringLiteral("secret-xyz")));
    }
}

TEST_F(MailSendTest, ARefusedMailIsNotCountedAsSent)
{
    struct TCase {
        int Status;
        const char* Shown;
    };
    // 403 is shown with an explanation of its own, the others with the bare status line. 302 is
    // among them to show that a redirect does not count as sent either.
    const TCase cases[] = {
        {403, "During the Gmail authentication you did not tick the box 'Send email on your behalf' when logging in "
              "to your Gmail account."},
        {500, "HTTP/1.1 500 Internal Server Error"},
        {302, "HTTP/1.1 302 Found"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Status);
        ScopedPrompter prompter;
        // The round before ended with a successful mail and so with a token in memory. Setting
        // Gmail up again drops it, so the refused mail of this round has to sign in too.
        UseGmail();
        SendStatus = c.Status;
        const int opened = int(FBrowser->Urls.size());
        EXPECT_FALSE(Send());
        ASSERT_EQ(prompter->Messages.size(), 1);
        EXPECT_EQ(prompter->Messages[0].toStdString(), c.Shown);
        EXPECT_EQ(prompter->Types[0], TMsgDlgType::mtError);
        // The failure reset the mailer: the next mail signs in afresh.
        SendStatus = 200;
        EXPECT_TRUE(Send());
        // One sign-in belongs to the refused mail and one to the mail after it. The addresses add
        // up over the rounds, so the second round goes from 2 to 4.
        EXPECT_EQ(FBrowser->Urls.size(), opened + 2);
        FBrowser->Join();
    }
}

TEST_F(MailSendTest, AFailedSignInSendsNothing)
{
    struct TCase {
        const char* Name;
        bool BrowserAnswers;
        const char* ForgedState;
        int TokenStatus;
        int TokenRequests;
        // The wait for the browser: short where only its end stops the sign-in, the normal one (0) where the
        // browser's answer must come first, however busy the machine.
        int BrowserTimeOutMs;
    };
    // A forged state never reaches the token endpoint.
    const TCase cases[] = {
        {"the browser never comes back", false, "", 200, 0, 1500},
        {"the answer carries another state", true, "forged", 200, 0, 1500},
        {"the token endpoint refuses", true, "", 400, 1, 0},
    };
    auto tokenRequests = [this] {
        int n = 0;
        for (const TStandInRequest& r : FOAuth->Requests())
            n += r.Method == "POST" ? 1 : 0;
        return n;
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set in every round, so that the 0 of the last case also lifts the 1500 ms left by the
        // one before.
        SetMailOAuthTimeoutsForTests(c.BrowserTimeOutMs, 0);
        ScopedPrompter prompter;
        UseGmail();
        FBrowser->Answer = c.BrowserAnswers;
        FBrowser->ForgedState = QLatin1String(c.ForgedState);
        TokenStatus = c.TokenStatus;
        const int before = tokenRequests();
        EXPECT_FALSE(Send());
        // The thread must be over before the requests are counted and before the next round
        // changes ForgedState, which it reads.
        FBrowser->Join();
        ASSERT_EQ(prompter->Messages.size(), 1);
        EXPECT_EQ(prompter->Messages[0], QStringLiteral("Your login failed or there was a timeout. Please try again."));
        // The list is never emptied between rounds, so this holds only if no round so far has sent
        // a mail.
        EXPECT_TRUE(FApi->Requests().empty());
        EXPECT_EQ(tokenRequests() - before, c.TokenRequests);
    }
}

TEST_F(MailSendTest, Office365SignsInWithoutASecretAndSendsThroughItsMailInterface)
{
    ScopedPrompter prompter;
    UseOffice365();
    // 202 means accepted for delivery, and the mailer has to take it as success just like 200.
    SendStatus = 202;
    To.Add(QStringLiteral("c@d.nl"));
    ASSERT_TRUE(Send()) << prompter->Messages.join(QStringLiteral("|")).toStdString();
    // value(0) gives an empty address when the browser was never opened, so the checks fail in the
    // ordinary way instead of reading past the end of the list.
    const QUrlQuery asked(FBrowser->Urls.value(0));
    EXPECT_EQ(FBrowser->Urls.value(0).path(), QStringLiteral("/common/oauth2/v2.0/authorize"));
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded), QStringLiteral("user.read mail.send"));
    const auto oauth = FOAuth->Requests();
    ASSERT_EQ(oauth.size(), 2u);
    EXPECT_EQ(oauth[1].Path, QByteArray("/common/oauth2/v2.0/token"));
    EXPECT_FALSE(oauth[1].Body.contains("client_secret"));
    const auto api = FApi->Requests();
    ASSERT_EQ(api.size(), 1u);
    EXPECT_EQ(api[0].Path, QByteArray("/v1.0/me/sendMail"));
    const QJsonObject message =
        QJsonDocument::fromJson(api[0].Body).object().value(QStringLiteral("message")).toObject();
    EXPECT_EQ(message.value(QStringLiteral("subject")).toString(), QStringLiteral("Order of play"));
    // Here the HTML travels as plain JSON text, not as base64. The line end at its close comes
    // from the list, which ends each line with one.
    EXPECT_EQ(message.value(QStringLiteral("body")).toObject().value(QStringLiteral("content")).toString(),
              QStringLiteral("<p>Hello</p>\r\n"));
    const QJsonArray to = message.value(QStringLiteral("toRecipients")).toArray();
    ASSERT_EQ(to.size(), 2);
    EXPECT_EQ(
        to[1].toObject().value(QStringLiteral("emailAddress")).toObject().value(QStringLiteral("address")).toString(),
        QStringLiteral("c@d.nl"));
}

TEST_F(MailSendTest, AnUnknownMethodSendsNothingAndSaysNothing)
{
    ScopedPrompter prompter;
    UseGmail();
    // Gmail is set up completely first, so the silence below comes from the unknown method and not
    // from missing settings.
    Configuration().EmailMethod = 3;
    EXPECT_FALSE(Send());
    EXPECT_TRUE(prompter->Messages.isEmpty());
    EXPECT_TRUE(FBrowser->Urls.isEmpty());
    EXPECT_TRUE(FOAuth->Requests().empty());
    EXPECT_TRUE(FApi->Requests().empty());
}

TEST_F(MailSendTest, AProviderThatIsNotConfiguredIsNamedAndNothingIsSent)
{
    // Neither UseGmail nor UseOffice365 is called, so this test gives the mailer no provider hosts
    // or client IDs to work with.
    for (const int method : {1, 2}) {
        ScopedPrompter prompter;
        Configuration().EmailMethod = method;
        ConfigureMailOAuth();
        EXPECT_FALSE(Send());
        ASSERT_EQ(prompter->Messages.size(), 1);
        EXPECT_TRUE(prompter->Messages[0].startsWith(
            QStringLiteral("Sending mail through %1 is not set up")
                .arg(method == 1 ? QStringLiteral("Gmail") : QStringLiteral("Office 365"))))
            << prompter->Messages[0].toStdString();
        EXPECT_TRUE(FBrowser->Urls.isEmpty());
    }
}

TEST_F(MailSendTest, ConfigureMailOAuthFollowsTheMethodAndDropsTheToken)
{
    ScopedPrompter prompter;
    UseGmail();
    ASSERT_TRUE(Send());
    EXPECT_EQ(CloudMailer().Provider(), TMailProvider::Gmail);
    // Nothing in the settings has changed, yet the token is dropped: the next mail opens the
    // browser a second time, where without this call the count would stay at 1.
    ConfigureMailOAuth();
    ASSERT_TRUE(Send());
    EXPECT_EQ(FBrowser->Urls.size(), 2);
    // Method 0 is SMTP, which needs no cloud provider, so the mailer must be left unconfigured
    // even though the Gmail secrets are still stored.
    Configuration().EmailMethod = 0;
    ConfigureMailOAuth();
    EXPECT_FALSE(CloudMailer().Configured());
}

// The SMTP path: options from the configuration, the archive's pictures only.
TEST_F(MailSendTest, SmtpSendsWithTheOptionsAndTheArchivesPictures)
{
    // The program folder lies one level below the test's folder, so local.png, written into the
    // latter, is a real file on disk outside the archive.
    const QString folder = FDir.filePath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        TArchive archive;
        archive.New(QDir(folder).filePath(QString::fromLatin1(SystemArchiveName)));
        TMemoryStream logo(QByteArray("PNGDATA"));
        archive.AddFileStreamAndSave(QString(), QStringLiteral("mail\\logo.png"), logo);
        TMemoryStream outside(QByteArray("OUTSIDE"));
        archive.AddFileStreamAndSave(QString(), QStringLiteral("secret.png"), outside);
    }
    SetProgramFolder(folder);
    WriteLocalFile(QStringLiteral("local.png"));

    SmtpStandIn server(FCertificate, SmtpStandIn::TMode::StartTls);
    TConfiguration& o = Configuration();
    o.EmailMethod = 0;
    o.MailServer = QStringLiteral("127.0.0.1");
    o.MailPort = server.Port();
    o.MailSSL = true;
    o.MailLogin = true;
    o.MailAccount = QStringLiteral("organiser");
    o.MailPassword = QStringLiteral("s3cret");
    // Four pictures are asked for: a member of the mail folder, a member reached by climbing out
    // of it, an existing file by its full path, and a path with a drive letter. Only the first may
    // travel with the mail.
    Html.Add(QStringLiteral("<img src=\"logo.png\">"));
    Html.Add(QStringLiteral("<img src=\"../secret.png\">"));
    Html.Add(QStringLiteral("<img src=\"") + FDir.filePath(QStringLiteral("local.png")) + QStringLiteral("\">"));
    Html.Add(QStringLiteral("<img src=\"C:\\local.png\">"));
    ScopedPrompter prompter;
    ASSERT_TRUE(Send()) << prompter->Messages.join(QStringLiteral("|")).toStdString();
    const auto sessions = server.Sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].AuthPassword, QStringLiteral("s3cret"));
    const QByteArray data = sessions[0].Data;
    EXPECT_TRUE(data.contains("From: \"desk@club.nl\" <desk@club.nl>\r\n"));
    EXPECT_TRUE(data.contains("Content-ID: <logo.png>\r\nContent-Disposition: inline\r\n\r\n" +
                              QByteArray("PNGDATA").toBase64()));
    // An attached picture would stand in the message as base64, so that is the form to look for; a
    // search for the plain text would find nothing even if it had been attached.
    EXPECT_FALSE(data.contains(QByteArray("OUTSIDE").toBase64()));
    EXPECT_FALSE(data.contains(QByteArray("LOCAL").toBase64()));
    // One picture part in total also covers the drive path, which has no content of its own to
    // search for.
    EXPECT_EQ(data.count("Content-ID:"), 1);
}

TEST(LoadMailPictureTest, OnlyMembersOfTheMailFolderAreServed)
{
    QTemporaryDir dir;
    {
        TArchive archive;
        archive.New(QDir(dir.path()).filePath(QString::fromLatin1(SystemArchiveName)));
        // Each member's content is its own name, so the bytes that come back tell which member was
        // served.
        for (const char* name : {"mail\\logo.png", "mail\\img\\flag.gif", "secret.png"}) {
            TMemoryStream data{QByteArray(name)};
            archive.AddFileStreamAndSave(QString(), QLatin1String(name), data);
        }
    }
    SetProgramFolder(dir.path());
    const std::pair<const char*, const char*> cases[] = {
        {"logo.png", "mail\\logo.png"},
        {"img/flag.gif", "mail\\img\\flag.gif"},
        {"img\\flag.gif", "mail\\img\\flag.gif"},
        {"../secret.png", ""},
        {"..\\secret.png", ""},
        {"C:\\secret.png", ""},
        {"c:secret.png", ""},
        {"missing.png", ""},
        {"", ""},
    };
    // An empty expectation means the stream stays empty. Either kind of slash reaches the same
    // member: img/flag.gif and img\flag.gif both give mail\img\flag.gif.
    for (const auto& [name, served] : cases) {
        TMemoryStream stream;
        LoadMailPicture(QLatin1String(name), stream);
        EXPECT_EQ(stream.Data(), QByteArray(served)) << name;
        // The stream must stand at its start, so a caller can read the picture from there without
        // rewinding, and a refused name leaves it there too.
        EXPECT_EQ(stream.Position(), 0) << name;
    }
    // This test has no fixture, so no TearDown puts the program folder back; left as it is, it
    // would name a folder that is deleted when the test ends.
    SetProgramFolder(QString());
}

} // namespace
