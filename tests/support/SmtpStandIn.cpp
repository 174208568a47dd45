/*
 * One background thread polls the listening socket and a wake pipe and serves the clients one
 * after another. Each client's dialogue fills a session record, which is stored under the lock
 * when the dialogue ends; Sessions() waits for a running dialogue and then copies the records. The
 * destructor writes to the pipe and joins the thread before it closes what the thread uses. The
 * thread reads the accepted user, password, mechanisms and recipient replies without the lock,
 * which is why they must stand before a client connects.
 */
#include "tests/support/SmtpStandIn.h"

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// One client connection, plain until TLS is switched on.
struct TSmtpConnection {
    // Borrowed: Run() accepts the socket and closes it after this object is gone, so the TLS
    // shutdown below still has an open socket to write to.
    int Fd = -1;
    SSL* Ssl = nullptr;
    // Bytes received but not yet returned as lines; one read may bring several lines or a part of
    // one.
    QByteArray Buffer;

    ~TSmtpConnection()
    {
        if (Ssl) {
            SSL_shutdown(Ssl);
            SSL_free(Ssl);
        }
        // OpenSSL keeps its error queue per thread, and the same thread serves the next client, so
        // nothing of this one may stay in it.
        ERR_clear_error();
    }

    // Does the server side of the handshake on the connected socket. On failure Ssl goes back to
    // null, so the destructor neither shuts down nor frees it a second time.
    bool StartTls(SSL_CTX* ctx)
    {
        Ssl = SSL_new(ctx);
        SSL_set_fd(Ssl, Fd);
        if (SSL_accept(Ssl) != 1) {
            SSL_free(Ssl);
            Ssl = nullptr;
            ERR_clear_error();
            return false;
        }
        return true;
    }

    bool Send(const QByteArray& line)
    {
        const QByteArray data = line + "\r\n";
        if (Ssl)
            return SSL_write(Ssl, data.constData(), int(data.size())) == int(data.size());
        return ::send(Fd, data.constData(), size_t(data.size()), MSG_NOSIGNAL) == ssize_t(data.size());
    }

    // One line without its CR LF; false when the client went away.
    bool ReadLine(QByteArray& line)
    {
        // If "NOOP" CR LF "QUIT" CR LF arrives in one read, the first call returns "NOOP" and
        // leaves 6 bytes; the next call returns "QUIT" without touching the socket.
        for (;;) {
            const qsizetype end = Buffer.indexOf("\r\n");
            if (end >= 0) {
                line = Buffer.left(end);
                Buffer.remove(0, end + 2);
                return true;
            }
            char chunk[4096];
            const int n = Ssl ? SSL_read(Ssl, chunk, sizeof chunk) : int(::recv(Fd, chunk, sizeof chunk, 0));
            // Covers the end of the connection, an error and the receive timeout that Run() sets;
            // an unfinished line is not returned.
            if (n <= 0)
                return false;
            Buffer.append(chunk, n);
        }
    }
};

} // namespace

SmtpStandIn::SmtpStandIn(const TTestCertificate& certificate, TMode mode) : FMode(mode)
{
    // Plain sends pass MSG_NOSIGNAL, but OpenSSL writes to the socket without it, so a client that
    // hangs up early would otherwise end the whole test program. The setting holds for the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    // Without a usable certificate and key the constructor stops here: FSocket stays -1,
    // Listening() is false and no thread starts. FContext is still null, which SSL_CTX_free
    // accepts in the destructor.
    if (SSL_CTX_use_certificate_file(ctx, certificate.CertFile.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, certificate.KeyFile.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1) {
        SSL_CTX_free(ctx);
        return;
    }
    FContext = ctx;
    FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The port in the address is zero, so the system picks a free one, and getsockname() reads
    // back which.
    if (::bind(FSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(FSocket, 8) != 0 ||
        ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(FSocket);
        FSocket = -1;
        return;
    }
    FPort = ntohs(addr.sin_port);
    int pipeFds[2];
    // Run() polls without a timeout, so the destructor needs something besides a client to wake
    // it.
    if (::pipe(pipeFds) == 0) {
        FWakeRead = pipeFds[0];
        FWakeWrite = pipeFds[1];
    }
    // Started last, since Run() uses the context, the socket and the pipe at once.
    FThread = std::thread([this] { Run(); });
}

SmtpStandIn::~SmtpStandIn()
{
    // Not joinable when the constructor gave up early. Otherwise a client being served is finished
    // first, and only after the join are the descriptors and the context released.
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

std::vector<TSmtpSession> SmtpStandIn::Sessions() const
{
    std::unique_lock<std::mutex> guard(FLock);
    // When the ten seconds run out, the sessions stored by then are returned all the same.
    FServed.wait_for(guard, std::chrono::seconds(10), [this] { return !FServing; });
    return FSessions;
}

void SmtpStandIn::Run()
{
    for (;;) {
        pollfd fds[2] = {{FSocket, POLLIN, 0}, {FWakeRead, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0)
            continue;
        // Looked at before the listening socket, so a stop goes ahead of a client that is waiting
        // to be accepted.
        if (fds[1].revents)
            return;
        if (fds[0].revents & POLLIN) {
            const int client = ::accept(FSocket, nullptr, nullptr);
            if (client >= 0) {
                {
                    std::lock_guard<std::mutex> guard(FLock);
                    FServing = true;
                }
                // A client that stops talking cannot hold the stand-in (and the test's end) for long.
                timeval limit{10, 0};
                ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
                Serve(client);
                ::close(client);
                {
                    std::lock_guard<std::mutex> guard(FLock);
                    // Cleared only after Serve() has stored its session, so whoever sees the flag
                    // down also finds the record.
                    FServing = false;
                }
                FServed.notify_all();
            }
        }
    }
}

void SmtpStandIn::Serve(int client)
{
    TSmtpSession session;
    // Takes the session by reference and so stores what has been filled in at the moment of the
    // call.
    auto keep = [&] {
        std::lock_guard<std::mutex> guard(FLock);
        FSessions.push_back(session);
    };
    TSmtpConnection conn;
    conn.Fd = client;
    SSL_CTX* ctx = static_cast<SSL_CTX*>(FContext);
    // Here the handshake comes before the greeting; in the other mode the greeting goes out in
    // plain text.
    if (FMode == TMode::ImplicitTls) {
        if (!conn.StartTls(ctx)) {
            session.HandshakeFailed = true;
            keep();
            return;
        }
        session.TlsAtStart = true;
    }
    conn.Send("220 stand-in ESMTP ready");
    QByteArray line;
    while (conn.ReadLine(line)) {
        // "RCPT TO:<x>" gives the verb "RCPT" and the argument "TO:<x>". A line without a space is
        // all verb, with an empty argument.
        const QByteArray verb = line.left(line.indexOf(' ') < 0 ? line.size() : line.indexOf(' ')).toUpper();
        const QByteArray argument = line.indexOf(' ') < 0 ? QByteArray() : line.mid(line.indexOf(' ') + 1);
        const bool tls = conn.Ssl != nullptr;
        if (verb == "EHLO") {
            conn.Send("250-stand-in");
            // Before TLS the reply offers STARTTLS in place of AUTH, so a client learns the
            // mechanisms from a second EHLO. An AUTH sent in plain text is still answered, and
            // AuthOverTls shows it.
            if (FMode == TMode::StartTls && !tls)
                conn.Send("250-STARTTLS");
            else
                conn.Send("250-AUTH " + Mechanisms.toUtf8());
            conn.Send("250 8BITMIME");
        } else if (verb == "HELO") {
            // A second STARTTLS, or one in ImplicitTls mode, falls through to the 502 reply.
            conn.Send("250 stand-in");
        } else if (verb == "STARTTLS" && FMode == TMode::StartTls && !tls) {
            conn.Send("220 Ready to start TLS");
            if (!conn.StartTls(ctx)) {
                session.HandshakeFailed = true;
                break;
            }
            session.StartTls = true;
        } else if (verb == "AUTH") {
            const QList<QByteArray> words = argument.split(' ');
            const QByteArray mechanism = words.value(0).toUpper();
            session.AuthMechanism = QString::fromUtf8(mechanism);
            session.AuthOverTls = tls;
            bool ok = true;
            if (mechanism == "PLAIN") {
                QByteArray encoded = words.value(1);
                // The client may send its credentials on the AUTH line itself or wait for the 334
                // prompt.
                if (encoded.isEmpty()) {
                    conn.Send("334 ");
                    ok = conn.ReadLine(encoded);
                }
                // The decoded text has three fields parted by NUL bytes: an identity to act as,
                // the user and the password. For NUL "organiser" NUL "s3cret" they are "",
                // "organiser" and "s3cret"; value() gives an empty one for a field that is absent.
                const QList<QByteArray> fields = QByteArray::fromBase64(encoded).split('\0');
                session.AuthUser = QString::fromUtf8(fields.value(1));
                session.AuthPassword = QString::fromUtf8(fields.value(2));
            } else if (mechanism == "LOGIN") {
                QByteArray user = words.value(1), password;
                if (user.isEmpty()) {
                    conn.Send("334 VXNlcm5hbWU6");
                    ok = conn.ReadLine(user);
                }
                conn.Send("334 UGFzc3dvcmQ6");
                // The password is not read once reading the user name has failed.
                ok = ok && conn.ReadLine(password);
                session.AuthUser = QString::fromUtf8(QByteArray::fromBase64(user));
                session.AuthPassword = QString::fromUtf8(QByteArray::fromBase64(password));
            } else {
                conn.Send("504 5.5.4 Unrecognized authentication type");
                // The session goes on, so the client can try another mechanism, which then
                // replaces the one noted.
                continue;
            }
            if (!ok)
                break;
            if (session.AuthUser == User && session.AuthPassword == Password)
                conn.Send("235 2.7.0 Authentication successful");
            else
                conn.Send("535 5.7.8 Authentication credentials invalid");
        } else if (verb == "MAIL") {
            // Keeps the angle brackets and any parameters: "FROM:<x> SIZE=10" is noted as "<x>
            // SIZE=10".
            session.MailFrom = QString::fromUtf8(argument.mid(argument.indexOf(':') + 1)).trimmed();
            conn.Send("250 2.1.0 OK");
        } else if (verb == "RCPT") {
            QString to = QString::fromUtf8(argument.mid(argument.indexOf(':') + 1)).trimmed();
            if (to.startsWith(QLatin1Char('<')) && to.endsWith(QLatin1Char('>')))
                to = to.mid(1, to.size() - 2);
            // Noted before the reply is chosen, so refused recipients are in the list too.
            // RecipientReplies is looked up by the address without its brackets.
            session.Recipients << to;
            conn.Send(RecipientReplies.value(to, QStringLiteral("250 2.1.5 OK")).toUtf8());
        } else if (verb == "DATA") {
            conn.Send("354 End data with <CR><LF>.<CR><LF>");
            QByteArray data;
            bool ended = false;
            while (conn.ReadLine(line)) {
                if (line == ".") {
                    ended = true;
                    break;
                }
                // The client doubles a dot that starts a line, so "..a" becomes ".a" again; a lone
                // dot has already ended the loop.
                if (line.startsWith('.'))
                    line.remove(0, 1);
                data += line + "\r\n";
            }
            // A message cut off before its closing dot is kept as far as it came, but gets no 250.
            session.Data = data;
            if (!ended)
                break;
            conn.Send("250 2.0.0 OK queued");
        } else if (verb == "RSET" || verb == "NOOP") {
            conn.Send("250 OK");
        } else if (verb == "QUIT") {
            conn.Send("221 Bye");
            break;
        } else {
            conn.Send("502 5.5.2 Command not recognized");
        }
    }
    // QUIT, a lost or silent client and a failed STARTTLS handshake all leave the loop for this
    // call.
    keep();
}
