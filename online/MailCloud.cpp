/*
 * Sends mail through Gmail or Office 365 with OAuth tokens obtained in the user's browser.
 * MailOAuthSettings builds the provider's addresses from stored values, Configure hands them to
 * the mailer, Authorize makes sure of an access token, and Send posts the message with it.
 * Authorize tries the token at hand, then a renewal, then a browser sign-in answered on a local
 * port; the last two end in FetchToken. Tokens and the last status live in the single shared
 * mailer, so they carry over from one mail to the next until Reset.
 */
#include "online/MailCloud.h"

#include "foundation/Configuration.h"
#include "online/HttpsTransfer.h"
#include "platform/system/Opener.h"
#include "platform/system/OptionsStore.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <curl/curl.h>
#include <map>
#include <memory>
#include <mutex>

namespace {

int& BrowserTimeoutOverride()
{
    static int ms = 0;
    return ms;
}
int& TokenTimeoutOverride()
{
    static int ms = 0;
    return ms;
}

// An override of 0 or less means none: 180000 with an override of 500 gives 500, with 0 it stays
// 180000.
int EffectiveTimeout(int configured, int override)
{
    return override > 0 ? override : configured;
}

// This alphabet uses "-" and "_" and no padding, so results can stand in a query or form without
// escaping. 32 bytes give 43 characters.
QByteArray Base64Url(const QByteArray& data)
{
    return data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// The system generator is used because the sign-in's state and verifier must not be predictable.
// The bound is exclusive, so each byte ranges from 0 to 255.
QByteArray RandomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (int i = 0; i < count; ++i)
        bytes[i] = char(QRandomGenerator::system()->bounded(256));
    return bytes;
}

// Escapes what would split or alter a form field: "a b&c" becomes "a%20b%26c".
QByteArray FormValue(const QString& value)
{
    return QUrl::toPercentEncoding(value);
}

struct TCloudReply {
    int CurlCode = 0;
    long Status = 0;
    QString StatusLine;
    QString Error;
    QByteArray Body;
};

size_t CloudBody(char* data, size_t size, size_t count, void* user)
{
    static_cast<TCloudReply*>(user)->Body.append(data, qsizetype(size * count));
    return size * count;
}

size_t CloudHeader(char* data, size_t size, size_t count, void* user)
{
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    // A "100 Continue" comes before the real answer; the last status line counts.
    if (line.startsWith("HTTP/"))
        static_cast<TCloudReply*>(user)->StatusLine = QString::fromUtf8(line);
    return size * count;
}

// One POST to the provider over verified TLS. The bearer token goes into a header and nowhere else.
TCloudReply CloudPost(const QString& url, const QByteArray& body, const QByteArray& contentType, const QString& bearer,
                      int timeoutMs)
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    TCloudReply reply;
    std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), curl_easy_cleanup);
    if (!handle) {
        reply.CurlCode = int(CURLE_FAILED_INIT);
        reply.Error = QStringLiteral("The transfer could not be set up.");
        return reply;
    }
    CURL* c = handle.get();
    const QByteArray urlBytes = url.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    // An empty string also keeps libcurl from taking a proxy out of the environment.
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    ApplyVerifiedTls(c);
    curl_slist* headers = curl_slist_append(nullptr, ("Content-Type: " + contentType).constData());
    const QByteArray authorization = "Authorization: Bearer " + bearer.toUtf8();
    if (!bearer.isEmpty())
        headers = curl_slist_append(headers, authorization.constData());
    // libcurl refers to this list and to the body without copying them, so the list is freed only
    // after the transfer has ended.
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(timeoutMs));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, CloudBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, CloudHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &reply);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    const CURLcode code = curl_easy_perform(c);
    curl_slist_free_all(headers);
    reply.CurlCode = int(code);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.Status);
    if (code != CURLE_OK)
        reply.Error = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
    return reply;
}

// MIME allows at most 76 characters on a base64 line: 100 bytes encode to 136 characters, giving
// lines of 76 and 60. Empty data gives no line.
QByteArray Base64Lines(const QByteArray& data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + "\r\n";
    return out;
}

// Line breaks become spaces first, so a subject cannot start a header line of its own. Printable
// ASCII then passes as it is; any other character puts the whole text into one encoded word, so
// "é" becomes "=?utf-8?B?w6k=?=".
QByteArray HeaderWord(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    for (const QChar ch : s)
        if (ch.unicode() < 32 || ch.unicode() > 126)
            return "=?utf-8?B?" + s.toUtf8().toBase64() + "?=";
    return s.toUtf8();
}

// The message for the Gmail interface: plain text and HTML as alternatives.
QByteArray GmailMessage(const QStringList& to, const QString& subject, const QString& html, const QString& plain)
{
    // 18 bytes encode to 24 characters without padding. Both parts are base64, which contains no
    // "-", so the boundary cannot turn up inside them.
    const QByteArray boundary = "zj-" + Base64Url(RandomBytes(18));
    QByteArray m;
    m += "To: " + HeaderWord(to.join(QStringLiteral(", "))) + "\r\n";
    m += "Subject: " + HeaderWord(subject) + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/alternative; boundary=\"" + boundary + "\"\r\n\r\n";
    m += "--" + boundary + "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    m += Base64Lines(plain.toUtf8());
    // HTML comes last because mail readers prefer the last alternative they can show.
    m += "--" + boundary + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    m += Base64Lines(html.toUtf8());
    m += "--" + boundary + "--\r\n";
    return m;
}

// Carries the HTML body alone, so the plain text given to Send is not used on this path.
QByteArray GraphMessage(const QStringList& to, const QString& subject, const QString& html)
{
    QJsonArray recipients;
    for (const QString& a : to)
        recipients.append(QJsonObject{{QStringLiteral("emailAddress"), QJsonObject{{QStringLiteral("address"), a}}}});
    const QJsonObject message{
        {QStringLiteral("subject"), subject},
        {QStringLiteral("body"),
         QJsonObject{{QStringLiteral("contentType"), QStringLiteral("HTML")}, {QStringLiteral("content"), html}}},
        {QStringLiteral("toRecipients"), recipients}};
    return QJsonDocument(QJsonObject{{QStringLiteral("message"), message}, {QStringLiteral("saveToSentItems"), true}})
        .toJson(QJsonDocument::Compact);
}

const QByteArray BrowserPage =
    "<html><body><p>ZJ has received your sign-in. You can close this window.</p></body></html>";

void AnswerBrowser(QTcpSocket* socket, bool found)
{
    const QByteArray body = found ? BrowserPage : QByteArray("Not found");
    socket->write((found ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
                  QByteArray("\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\nContent-Length: ") +
                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
    socket->flush();
    // Closes only after the data still waiting has been written, so the browser gets the whole
    // page.
    socket->disconnectFromHost();
}

} // namespace

// A missing host or client ID yields a default value instead of a half-filled one, so Configured
// can rest on Provider alone. The Gmail client secret may be absent, and the token forms then
// leave it out. Methods other than 1 and 2 fall through with nothing filled in.
TMailOAuthSettings MailOAuthSettings(int emailMethod)
{
    const TOptionsStore& store = Configuration().Store();
    auto value = [&store](const char* name) {
        return store.ReadSecret(QString(), QString::fromLatin1(name)).value_or(QString()).trimmed();
    };
    TMailOAuthSettings s;
    if (emailMethod == 1) {
        const QString oauthHost = value("GmailOAuthHost"), apiHost = value("GmailApiHost");
        s.ClientID = value("GmailClientID");
        if (oauthHost.isEmpty() || apiHost.isEmpty() || s.ClientID.isEmpty())
            return {};
        s.Provider = TMailProvider::Gmail;
        s.AuthorizationUrl = QStringLiteral("https://%1/o/oauth2/auth").arg(oauthHost);
        s.TokenUrl = QStringLiteral("https://%1/o/oauth2/token").arg(oauthHost);
        s.ClientSecret = value("GmailClientSecret");
        s.Scope = QStringLiteral("https://%1/auth/gmail.send  https://%1/auth/userinfo.email").arg(apiHost);
        s.SendUrl = QStringLiteral("https://%1/gmail/v1/users/me/messages/send").arg(apiHost);
    } else if (emailMethod == 2) {
        const QString signInHost = value("Office365SignInHost"), apiHost = value("Office365ApiHost");
        s.ClientID = value("Office365ClientID");
        if (signInHost.isEmpty() || apiHost.isEmpty() || s.ClientID.isEmpty())
            return {};
        s.Provider = TMailProvider::Office365;
        s.AuthorizationUrl = QStringLiteral("https://%1/common/oauth2/v2.0/authorize").arg(signInHost);
        s.TokenUrl = QStringLiteral("https://%1/common/oauth2/v2.0/token").arg(signInHost);
        s.Scope = QStringLiteral("user.read mail.send");
        s.SendUrl = QStringLiteral("https://%1/v1.0/me/sendMail").arg(apiHost);
    }
    return s;
}

// Clears the settings as well as the tokens, so Configure must follow before the next Authorize.
// The log handler and the time-outs stay as they are.
void TCloudMailer::Reset()
{
    FSettings = TMailOAuthSettings();
    FAccessToken.clear();
    FRefreshToken.clear();
    FExpires = QDateTime();
    StatusCode = 0;
    StatusLine.clear();
}

void TCloudMailer::Configure(const TMailOAuthSettings& settings)
{
    // Tokens are left alone here; without a Reset first, one provider's token would be sent to
    // another.
    FSettings = settings;
}

bool TCloudMailer::Configured() const
{
    return FSettings.Provider != TMailProvider::None;
}

void TCloudMailer::Log(const QString& text) const
{
    if (OnLog)
        OnLog(text);
}

// Goes from the cheapest way to the dearest: an unexpired token needs no traffic, a refresh token
// needs one request, and only then is the user sent to the browser. True means FAccessToken is
// ready for Send.
bool TCloudMailer::Authorize()
{
    if (!Configured())
        return false;
    if (!FAccessToken.isEmpty() && QDateTime::currentDateTimeUtc() < FExpires)
        return true;
    FAccessToken.clear();
    if (!FRefreshToken.isEmpty()) {
        Log(QStringLiteral("Renewing the sign-in."));
        const QByteArray form =
            "grant_type=refresh_token&refresh_token=" + FormValue(FRefreshToken) +
            "&client_id=" + FormValue(FSettings.ClientID) +
            (FSettings.ClientSecret.isEmpty() ? QByteArray() : "&client_secret=" + FormValue(FSettings.ClientSecret));
        // The form already holds the token, so it can be dropped here; a refused one is then not
        // offered again, and FetchToken stores a new one if the answer brings it.
        FRefreshToken.clear();
        if (FetchToken(QString::fromLatin1(form)))
            return true;
    }
    return RunBrowserFlow();
}

bool TCloudMailer::RunBrowserFlow()
{
    QTcpServer server;
    // Port 0 lets the system pick a free one, and listening on loopback alone keeps other machines
    // out. It must listen before the browser opens, since the redirect names this port.
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        Log(QStringLiteral("No local port is free for the sign-in's answer."));
        return false;
    }
    const QString redirect = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
    // The provider first sees only the hash. The verifier itself follows in the token request and
    // proves that the code is redeemed by the program that asked for it.
    const QByteArray verifier = Base64Url(RandomBytes(32));
    const QByteArray challenge = Base64Url(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256));
    const QByteArray state = Base64Url(RandomBytes(16));
    const QByteArray query = "?response_type=code&client_id=" + FormValue(FSettings.ClientID) +
                             "&redirect_uri=" + FormValue(redirect) + "&scope=" + FormValue(FSettings.Scope) +
                             "&state=" + state + "&code_challenge=" + challenge + "&code_challenge_method=S256";
    // The query is already percent-encoded, so it is parsed as encoded text rather than escaped
    // again.
    const QUrl url = QUrl::fromEncoded(FSettings.AuthorizationUrl.toUtf8() + query, QUrl::StrictMode);

    QEventLoop loop;
    QString code;
    bool refused = false;
    std::map<QTcpSocket*, QByteArray> pending;
    QObject::connect(&server, &QTcpServer::newConnection, &loop, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, &loop, [&, socket] {
                // A request may arrive in several pieces, so they are gathered per socket until
                // the blank line that ends the headers. A peer that sends more than 64 KiB is cut
                // off.
                QByteArray& data = pending[socket];
                data += socket->readAll();
                if (data.size() > 64 * 1024) {
                    socket->abort();
                    return;
                }
                if (!data.contains("\r\n\r\n"))
                    return;
                // From "GET /?code=abc&state=xyz HTTP/1.1" the words are the method, the target
                // and the version. value() gives an empty word for a malformed line, which then
                // fails the test below.
                const QList<QByteArray> words = data.left(data.indexOf("\r\n")).split(' ');
                const QUrl target(QString::fromLatin1(words.value(1)));
                const QUrlQuery answer(target);
                // Only the answer to this sign-in counts: another page's request, or one with a wrong state,
                // is turned away and the wait goes on.
                const bool ours = words.value(0) == "GET" && target.path() == QLatin1String("/") &&
                                  answer.queryItemValue(QStringLiteral("state")) == QString::fromLatin1(state);
                AnswerBrowser(socket, ours);
                if (!ours)
                    return;
                code = answer.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
                // The right state without a code means the provider reported a refusal. If the
                // timer ends the wait, this stays false, which is how the log tells the two apart.
                refused = code.isEmpty();
                loop.quit();
            });
        }
    });
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);

    Log(QStringLiteral("Opening the sign-in page in the browser."));
    if (!Opener().OpenUrl(url)) {
        Log(QStringLiteral("No browser could be opened."));
        return false;
    }
    timeout.start(EffectiveTimeout(BrowserTimeoutMs, BrowserTimeoutOverride()));
    // Network and timer events still run here, but clicks and keys are held back, so the user
    // cannot start a second send during the wait.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    server.close();
    if (code.isEmpty()) {
        Log(refused ? QStringLiteral("The sign-in was refused.") : QStringLiteral("The sign-in timed out."));
        return false;
    }
    const QByteArray form =
        "grant_type=authorization_code&code=" + FormValue(code) + "&redirect_uri=" + FormValue(redirect) +
        "&client_id=" + FormValue(FSettings.ClientID) + "&code_verifier=" + verifier +
        (FSettings.ClientSecret.isEmpty() ? QByteArray() : "&client_secret=" + FormValue(FSettings.ClientSecret));
    return FetchToken(QString::fromLatin1(form));
}

bool TCloudMailer::FetchToken(const QString& form)
{
    const TCloudReply reply = CloudPost(FSettings.TokenUrl, form.toLatin1(), "application/x-www-form-urlencoded",
                                        QString(), EffectiveTimeout(TokenTimeoutMs, TokenTimeoutOverride()));
    // A body that is no JSON object gives an empty object and so an empty token, which counts as
    // failure below even with a 2xx status.
    const QJsonObject json = QJsonDocument::fromJson(reply.Body).object();
    const QString token = json.value(QStringLiteral("access_token")).toString();
    if (reply.CurlCode != 0 || reply.Status < 200 || reply.Status > 299 || token.isEmpty()) {
        Log(QStringLiteral("The sign-in could not be completed: %1")
                .arg(reply.CurlCode != 0 ? reply.Error : reply.StatusLine));
        return false;
    }
    FAccessToken = token;
    if (json.contains(QStringLiteral("refresh_token")))
        FRefreshToken = json.value(QStringLiteral("refresh_token")).toString();
    // An hour is assumed when no number is given. 3600 leaves 3540 seconds; 30 would leave -30,
    // which is raised to 0, so the next Authorize no longer accepts the token.
    const int lifetime = json.value(QStringLiteral("expires_in")).toInt(3600);
    // A minute's margin, so a token does not run out on its way to the provider.
    FExpires = QDateTime::currentDateTimeUtc().addSecs(std::max(0, lifetime - 60));
    Log(QStringLiteral("Signed in."));
    return true;
}

// Needs a successful Authorize beforehand, as it uses FAccessToken without checking it. The
// outcome is found in StatusCode and StatusLine, where a code of 0 means that no answer came.
void TCloudMailer::Send(const QStringList& to, const QString& subject, const QString& html, const QString& plain)
{
    StatusCode = 0;
    StatusLine.clear();
    QByteArray body;
    if (FSettings.Provider == TMailProvider::Gmail)
        body = QJsonDocument(QJsonObject{{QStringLiteral("raw"),
                                          QString::fromLatin1(Base64Url(GmailMessage(to, subject, html, plain)))}})
                   .toJson(QJsonDocument::Compact);
    else
        body = GraphMessage(to, subject, html);
    Log(QStringLiteral("Sending the mail to %1.").arg(to.join(QStringLiteral(", "))));
    const TCloudReply reply = CloudPost(FSettings.SendUrl, body, "application/json", FAccessToken,
                                        EffectiveTimeout(TokenTimeoutMs, TokenTimeoutOverride()));
    StatusCode = int(reply.Status);
    // The provider's own status line is preferred; the transfer error stands in only when the
    // transfer failed before any status line arrived.
    StatusLine = reply.CurlCode != 0 && reply.StatusLine.isEmpty() ? reply.Error : reply.StatusLine;
    Log(QStringLiteral("The provider answered: %1").arg(StatusLine));
}

TCloudMailer& CloudMailer()
{
    static TCloudMailer mailer;
    return mailer;
}

// Applies to later waits of the shared mailer; passing 0 brings the configured times back.
void SetMailOAuthTimeoutsForTests(int browserMs, int tokenMs)
{
    BrowserTimeoutOverride() = browserMs;
    TokenTimeoutOverride() = tokenMs;
}
