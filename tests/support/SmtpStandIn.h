#pragma once
// A loopback SMTP server for the mail tests: it listens on 127.0.0.1, speaks TLS from the first byte or after
// STARTTLS with a certificate of MakeTestCertificate, takes AUTH PLAIN and LOGIN, and keeps what each session
// did and the message text it was given. Nothing leaves the machine.
#include "tests/support/HttpsStandIn.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

struct TSmtpSession {
    bool TlsAtStart = false; // encrypted from the first byte
    bool StartTls = false;   // switched to TLS after the greeting
    bool HandshakeFailed = false;
    QString AuthMechanism; // empty: no AUTH came
    QString AuthUser;
    QString AuthPassword;
    bool AuthOverTls = false;
    QString MailFrom;
    QStringList Recipients;
    QByteArray Data; // the message as the client sent it, dots unstuffed
};

class SmtpStandIn {
  public:
    enum class TMode { StartTls, ImplicitTls };

    SmtpStandIn(const TTestCertificate& certificate, TMode mode);
    ~SmtpStandIn();
    SmtpStandIn(const SmtpStandIn&) = delete;
    SmtpStandIn& operator=(const SmtpStandIn&) = delete;

    bool Listening() const { return FSocket >= 0; }
    int Port() const { return FPort; }
    // Set before the client connects.
    QString Mechanisms = QStringLiteral("PLAIN LOGIN");
    QString User = QStringLiteral("organiser");
    QString Password = QStringLiteral("s3cret");
    // A reply line for RCPT TO of an address ("550 5.1.1 No such user"); others get 250.
    QMap<QString, QString> RecipientReplies;

    // The sessions so far; waits (up to ten seconds) for one that is still being served, since the client
    // may be done before the stand-in has noted all of it.
    std::vector<TSmtpSession> Sessions() const;

  private:
    void Run();
    void Serve(int client);

    TMode FMode;
    void* FContext = nullptr; // SSL_CTX
    int FSocket = -1;
    int FPort = 0;
    int FWakeRead = -1, FWakeWrite = -1;
    mutable std::mutex FLock;
    mutable std::condition_variable FServed;
    bool FServing = false;
    std::vector<TSmtpSession> FSessions;
    std::thread FThread;
};
