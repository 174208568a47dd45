#include "platform/net/FtpUpload.h"

#include "platform/system/OptionsStore.h"

#include <QFile>
#include <QUrl>
#include <curl/curl.h>
#include <functional>
#include <memory>
#include <mutex>

namespace {

struct CurlHandleDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

size_t ReadFromFile(char* buffer, size_t size, size_t count, void* user)
{
    auto* file = static_cast<QFile*>(user);
    const qint64 n = file->read(buffer, qint64(size * count));
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

// The failures before the session stands: the file was never offered to the server.
bool IsSessionFailure(CURLcode code)
{
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_LOGIN_DENIED:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_GOT_NOTHING:
    // The SSH session was never made: no banner, a refused key exchange or host key.
    case CURLE_FAILED_INIT:
    case CURLE_SSH:
        return true;
    default:
        return false;
    }
}

// "host[:port]" and whether it wants TLS, from the forms the account may hold.
QString ServerUrl(const QString& host, bool& tls)
{
    QString rest = host.trimmed();
    tls = false;
    if (rest.startsWith(QStringLiteral("ftps://"), Qt::CaseInsensitive)) {
        tls = true;
        rest = rest.mid(7);
    } else if (rest.startsWith(QStringLiteral("ftp://"), Qt::CaseInsensitive)) {
        rest = rest.mid(6);
    }
    while (rest.endsWith(QLatin1Char('/')))
        rest.chop(1);
    return (tls ? QStringLiteral("ftps://") : QStringLiteral("ftp://")) + rest;
}

// One part of a server path: the client splits what it is given at every "/" and sends the parts as
// commands, so a separator, "." or ".." or a line end would reach another folder or another command.
bool IsOnePathPart(const QString& part)
{
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
        return false;
    for (const QChar ch : part)
        if (ch == QLatin1Char('/') || ch == QLatin1Char('\\') || ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            return false;
    return true;
}

} // namespace

TFtpAccount ReadFtpAccount(TOptionsStore& store, const QString& group)
{
    TFtpAccount account;
    const auto read = [&](const QString& name, QString& into) {
        const std::optional<QString> value = store.ReadSecret(group, name);
        if (value)
            into = *value;
        else
            store.WriteSecret(group, name, QString());
    };
    read(QStringLiteral("Host"), account.Host);
    read(QStringLiteral("User"), account.User);
    read(QStringLiteral("Password"), account.Password);
    return account;
}

namespace {

// What both protocols share: the login given apart from the address, no proxy nobody chose here, the time
// limits, the file read from disk, and the error told apart by where it stopped. Setup adds what only
// one protocol needs.
TFtpResult Transfer(const QByteArray& url, const char* protocols, const QString& userName, const QString& secret,
                    QFile& file, int timeoutMs, const std::function<void(CURL*)>& setup)
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    TFtpResult result;
    const QByteArray user = userName.toUtf8(), password = secret.toUtf8();
    std::unique_ptr<CURL, CurlHandleDeleter> handle(curl_easy_init());
    CURL* c = handle.get();
    if (!c) {
        result.Failure = TFtpFailure::Connect;
        result.Error = QStringLiteral("The transfer could not be set up.");
        return result;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    setup(c);
    // No proxy from the environment: a login is not sent through a proxy nobody chose here.
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    if (timeoutMs > 0) {
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(timeoutMs));
        curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long((timeoutMs + 999) / 1000));
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long((timeoutMs + 999) / 1000));
    }
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, ReadFromFile);
    curl_easy_setopt(c, CURLOPT_READDATA, &file);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));

    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK)
        return result;
    result.Error = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code)).trimmed();
    if (IsSessionFailure(code))
        result.Failure = TFtpFailure::Connect;
    else if (code == CURLE_REMOTE_ACCESS_DENIED)
        result.Failure = TFtpFailure::Folder;
    else
        result.Failure = TFtpFailure::Store;
    // A server's reply text might echo what it was sent; the login never reaches a message.
    if (!password.isEmpty())
        result.Error.replace(secret, QStringLiteral("***"));
    return result;
}

} // namespace

TFtpResult FtpUpload(const TFtpAccount& account, const QString& localFile, const QString& folder,
                     const QString& remoteName, int timeoutMs)
{
    TFtpResult result;
    if (!IsOnePathPart(folder) || !IsOnePathPart(remoteName)) {
        result.Failure = TFtpFailure::Store;
        result.Error = QStringLiteral("The name \"%1/%2\" cannot be used on the server.").arg(folder, remoteName);
        return result;
    }
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly)) {
        result.Failure = TFtpFailure::Store;
        result.Error = QStringLiteral("The file %1 cannot be read: %2").arg(localFile, file.errorString());
        return result;
    }
    bool tls = false;
    // Folder and name are path segments: a "/" or "?" in them is escaped, never taken as more path.
    const QByteArray url = (ServerUrl(account.Host, tls) + QLatin1Char('/')).toUtf8() +
                           QUrl::toPercentEncoding(folder) + '/' + QUrl::toPercentEncoding(remoteName);
    return Transfer(url, "ftp,ftps", account.User, account.Password, file, timeoutMs, [tls](CURL* c) {
        // Passive: the data connection is opened from here (EPSV, then PASV), as firewalls expect.
        curl_easy_setopt(c, CURLOPT_FTPPORT, nullptr);
        curl_easy_setopt(c, CURLOPT_FTP_USE_EPSV, 1L);
        curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
        curl_easy_setopt(c, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_NONE));
        curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
        if (tls) {
            curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
            curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
            curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
        }
    });
}

bool SftpSupported()
{
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    if (!info || !info->protocols)
        return false;
    for (const char* const* protocol = info->protocols; *protocol; ++protocol)
        if (qstrcmp(*protocol, "sftp") == 0)
            return true;
    return false;
}

TFtpResult SftpUpload(const TSftpAccount& account, const QString& localFile, const QString& remoteName,
                      int timeoutMs)
{
    TFtpResult result;
    if (!IsOnePathPart(remoteName)) {
        result.Failure = TFtpFailure::Store;
        result.Error = QStringLiteral("The name \"%1\" cannot be used on the server.").arg(remoteName);
        return result;
    }
    // Without the server's key there is no telling it from another that answers at its address.
    // Taken as "ssh-keygen -l" shows it, with or without its "SHA256:" and padding: the library compares
    // the bare base64 text.
    QString key = account.HostKeySha256.trimmed();
    if (key.startsWith(QStringLiteral("SHA256:"), Qt::CaseInsensitive))
        key = key.mid(7);
    while (key.endsWith(QLatin1Char('=')))
        key.chop(1);
    const QByteArray hostKey = key.toLatin1();
    if (!account.Configured()) {
        result.Failure = TFtpFailure::Connect;
        result.Error = QStringLiteral("The SFTP server, its account or its host key is not configured.");
        return result;
    }
    if (!SftpSupported()) {
        result.Failure = TFtpFailure::Connect;
        result.Error = QStringLiteral("This build of the transfer library cannot send files by SFTP.");
        return result;
    }
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly)) {
        result.Failure = TFtpFailure::Store;
        result.Error = QStringLiteral("The file %1 cannot be read: %2").arg(localFile, file.errorString());
        return result;
    }
    QString host = account.Host.trimmed();
    if (host.startsWith(QStringLiteral("sftp://"), Qt::CaseInsensitive))
        host = host.mid(7);
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    // "~" is the account's own folder on the server; the name is one escaped path segment.
    const QByteArray url =
        QStringLiteral("sftp://%1/~/").arg(host).toUtf8() + QUrl::toPercentEncoding(remoteName);
    return Transfer(url, "sftp", account.User, account.Password, file, timeoutMs, [&hostKey](CURL* c) {
        curl_easy_setopt(c, CURLOPT_SSH_AUTH_TYPES, long(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
        // The server's key must be the one configured; any other refuses the session before the login.
        curl_easy_setopt(c, CURLOPT_SSH_HOST_PUBLIC_KEY_SHA256, hostKey.constData());
    });
}
