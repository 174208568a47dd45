/*
 * Serves HTTPS on a loopback port from one background thread, with a self-signed certificate made
 * for the test. The thread waits for a client or for a byte in a wake pipe, then reads one
 * request, records it, asks the handler for the reply and closes the connection. Clients are
 * served one after another, so a held reply keeps the next one waiting. The request list and the
 * hang-up count are shared with the test's thread under a mutex.
 */
#include "tests/support/HttpsStandIn.h"

#include <QDir>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
void AddExtension(X509* cert, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is passed as both issuer and subject, because it signs itself.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    // The certificate takes a copy, so the extension is still freed here.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

bool WriteAll(SSL* ssl, const char* data, size_t size)
{
    while (size > 0) {
        // SSL_write takes an int length, so large bodies go in pieces: 150000 bytes are offered as
        // 65536, 65536 and 18928. The loop advances by what was really written.
        const int chunk = int(std::min<size_t>(size, 64 * 1024));
        const int n = SSL_write(ssl, data, chunk);
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

QByteArray ReasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    default:
        return status < 400 ? "OK" : "Error";
    }
}
} // namespace

QByteArray TStandInRequest::Header(const QByteArray& name) const
{
    // Names match in any case and the first match wins. An absent header and one with an empty
    // value both give an empty result.
    for (const auto& [key, value] : Headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return QByteArray();
}

TTestCertificate MakeTestCertificate(const QString& folder, const QString& name)
{
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    // The field counts from zero, so 2 means X.509 version 3, which the extensions below need.
    X509_set_version(cert, 2);
    // The added 1 keeps the serial number from being zero.
    ASN1_INTEGER_set(X509_get_serialNumber(cert), long(std::rand()) + 1);
    // Valid from an hour ago, so a small clock difference does not make it not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* subject = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    const QByteArray org = name.toUtf8();
    X509_NAME_add_entry_by_txt(subject, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(org.constData()), -1,
                               -1, 0);
    // Issuer and subject are the same and the key signs its own certificate, so a client can be
    // given the .crt file as its trusted root.
    X509_set_issuer_name(cert, subject);
    AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    // The clients connect by address, and host checks look for that address here rather than in
    // the common name.
    AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1");
    X509_sign(cert, key, EVP_sha256());

    TTestCertificate result{QDir(folder).filePath(name + QStringLiteral(".crt")),
                            QDir(folder).filePath(name + QStringLiteral(".key"))};
    FILE* f = std::fopen(result.CertFile.toLocal8Bit().constData(), "wb");
    PEM_write_X509(f, cert);
    std::fclose(f);
    f = std::fopen(result.KeyFile.toLocal8Bit().constData(), "wb");
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    X509_free(cert);
    EVP_PKEY_free(key);
    return result;
}

HttpsStandIn::HttpsStandIn(const TTestCertificate& certificate, Handler handler, quint16 port)
    : FHandler(std::move(handler))
{
    // A client that hangs up in the middle of a reply must not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    if (SSL_CTX_use_certificate_file(ctx, certificate.CertFile.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, certificate.KeyFile.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1) {
        // FContext is not set yet on this path, so the destructor does not free the context a
        // second time.
        SSL_CTX_free(ctx);
        return;
    }
    FContext = ctx;
    FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    socklen_t len = sizeof addr;
    const int on = 1;
    if (::setsockopt(FSocket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        ::bind(FSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(FSocket, 16) != 0 ||
        ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(FSocket);
        FSocket = -1;
        return;
    }
    FPort = ntohs(addr.sin_port);
    int pipeFds[2];
    if (::pipe(pipeFds) == 0) {
        FWakeRead = pipeFds[0];
        FWakeWrite = pipeFds[1];
    }
    FThread = std::thread([this] { Run(); });
}

HttpsStandIn::~HttpsStandIn()
{
    // The thread exists only if the constructor got to its end. It must be joined before the
    // socket, pipe and context it uses are released.
    if (FThread.joinable()) {
        const char stop = 1;
        [[maybe_unused]] const auto n = ::write(FWakeWrite, &stop, 1);
        FThread.join();
    }
    if (FSocket >= 0)
        ::close(FSocket);
    if (FWakeRead >= 0)
        ::close(FWakeRead);
    if (FWakeWrite >= 0)
        ::close(FWakeWrite);
    SSL_CTX_free(static_cast<SSL_CTX*>(FContext));
}

QString HttpsStandIn::BaseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(FPort);
}

int HttpsStandIn::HangUps() const
{
    std::lock_guard<std::mutex> guard(FLock);
    return FHangUps;
}

std::vector<TStandInRequest> HttpsStandIn::Requests() const
{
    std::lock_guard<std::mutex> guard(FLock);
    return FRequests;
}

void HttpsStandIn::Run()
{
    for (;;) {
        pollfd fds[2] = {{FSocket, POLLIN, 0}, {FWakeRead, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0)
            continue;
        // The stop is looked at first, so a client that is waiting at the same moment is not
        // served any more.
        if (fds[1].revents)
            return;
        if (fds[0].revents & POLLIN) {
            const int client = ::accept(FSocket, nullptr, nullptr);
            if (client >= 0) {
                Serve(client);
                ::close(client);
            }
        }
    }
}

void HttpsStandIn::Serve(int client)
{
    SSL* ssl = SSL_new(static_cast<SSL_CTX*>(FContext));
    SSL_set_fd(ssl, client);
    if (SSL_accept(ssl) != 1) {
        // A client that does not trust the certificate hangs up here.
        ERR_clear_error();
        SSL_free(ssl);
        return;
    }
    QByteArray data;
    char buffer[16 * 1024];
    qsizetype headerEnd = -1;
    qsizetype contentLength = 0;
    for (;;) {
        if (headerEnd < 0) {
            headerEnd = data.indexOf("\r\n\r\n");
            if (headerEnd >= 0) {
                const QByteArray head = data.left(headerEnd).toLower();
                const qsizetype at = head.indexOf("content-length:");
                // The 15 is the length of "content-length:", and the head was lower-cased so that
                // any spelling is found.
                if (at >= 0)
                    contentLength = head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
            }
        }
        // The 4 is the blank line's "\r\n\r\n": with headerEnd 120 and a length of 30 the request
        // is whole at 154 bytes. Without a length header it ends at the blank line.
        if (headerEnd >= 0 && data.size() >= headerEnd + 4 + contentLength)
            break;
        const int n = SSL_read(ssl, buffer, sizeof buffer);
        if (n <= 0) {
            SSL_free(ssl);
            return;
        }
        data.append(buffer, n);
    }
    TStandInRequest request;
    const QByteArray firstLine = data.left(data.indexOf("\r\n"));
    const QList<QByteArray> parts = firstLine.split(' ');
    request.Method = parts.value(0);
    request.Path = parts.value(1);
    request.Body = data.mid(headerEnd + 4, contentLength);
    // Splitting at '\n' leaves a '\r' on the lines, which trimmed() removes. The loop starts at 1
    // to pass over the request line.
    const QList<QByteArray> lines = data.left(headerEnd).split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.Headers.emplace_back(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    {
        // Recorded before the handler runs, so a test can see the request while its reply is still
        // held. The lock is released first, so the handler may call Requests().
        std::lock_guard<std::mutex> guard(FLock);
        FRequests.push_back(request);
    }
    const TStandInReply reply = FHandler(request);
    if (reply.HoldMs > 0) {
        // The stand-in's end cuts the wait short (the byte stays for Run), and so does a client that hangs
        // up: it has sent its whole request, so anything readable on its socket is its close.
        pollfd fds[2] = {{FWakeRead, POLLIN, 0}, {client, POLLIN, 0}};
        if (::poll(fds, 2, reply.HoldMs) != 0) {
            if (fds[1].revents && !fds[0].revents) {
                std::lock_guard<std::mutex> guard(FLock);
                ++FHangUps;
            }
            SSL_free(ssl);
            return;
        }
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.Status) + ' ' + ReasonPhrase(reply.Status) + "\r\n";
    bool typed = false;
    for (const auto& [name, value] : reply.Headers) {
        typed = typed || name.compare("Content-Type", Qt::CaseInsensitive) == 0;
        head += name + ": " + value + "\r\n";
    }
    if (!typed)
        head += "Content-Type: application/octet-stream\r\n";
    // The full size is announced even when CloseMidBody sends only half: of 1001 bytes 500 go out,
    // and the connection ends without a TLS shutdown, so the client can tell the body is cut
    // short.
    head += "Content-Length: " + QByteArray::number(reply.Body.size()) + "\r\nConnection: close\r\n\r\n";
    const size_t bodySize = reply.CloseMidBody ? size_t(reply.Body.size() / 2) : size_t(reply.Body.size());
    if (WriteAll(ssl, head.constData(), size_t(head.size())))
        if (WriteAll(ssl, reply.Body.constData(), bodySize) && !reply.CloseMidBody)
            SSL_shutdown(ssl);
    // OpenSSL's error queue belongs to the thread, so what this client left there would otherwise
    // remain for the next one.
    ERR_clear_error();
    SSL_free(ssl);
}
