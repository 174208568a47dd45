#pragma once
// HTTPS transfers on libcurl for the online service and the update downloads. Every transfer verifies the
// peer's certificate and host name and speaks TLS 1.2 or newer; there is no switch to turn that off. An
// address that is no https address, or a redirect to one, fails before anything is sent.
#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

// Certificates to trust instead of the system's store (a PEM file); empty restores the system's store.
// Tests trust the certificate of their loopback stand-in this way.
void SetTrustedCertificateFile(const QString& pemFile);
QString TrustedCertificateFile();
// The same verified TLS set-up on a libcurl handle (CURL*) of another protocol, such as the mail's SMTP.
void ApplyVerifiedTls(void* curlHandle);

struct THttpProxy {
    QString Server; // empty: no proxy
    int Port = 0;
};

// The outcome of one transfer: CurlCode 0 when it completed, Status the HTTP status (0 when none came).
struct THttpResult {
    int CurlCode = 0;
    long Status = 0;
    QString Error;
    // The reply grew past THttpPostOptions::MaxReplyBytes and was cut off; CurlCode tells a failure.
    bool TooLarge = false;
    bool Completed() const { return CurlCode == 0; }
};

// What some services need beyond a plain POST. The defaults give the plain POST.
struct THttpPostOptions {
    // Further request headers, each a whole "Name: value" line.
    QList<QByteArray> Headers;
    // Asks for gzip or deflate and hands back the inflated body.
    bool AcceptCompressed = false;
    // A (decoded) reply longer than this fails the transfer; 0 sets no limit.
    qint64 MaxReplyBytes = 0;
    // Connecting must be done within this, and the transfer fails when no byte moves for StallTimeoutMs;
    // 0 leaves either unbounded (the total time-out of the call still holds).
    int ConnectTimeoutMs = 0;
    int StallTimeoutMs = 0;
    // Set from another thread to give the transfer up: it fails within about a second, its connection
    // closed, as a transfer aborted (CURLE_ABORTED_BY_CALLBACK); none makes the transfer run to its end.
    std::shared_ptr<const std::atomic<bool>> Cancel;
};

// Sends one POST and returns the reply body in AReply. A status other than 200 is no failure of the
// transfer: the body of that reply is handed back too.
THttpResult HttpPost(const QString& AUrl, const QByteArray& ABody, const QString& AContentType,
                     const THttpProxy& AProxy, int ATimeoutMs, QByteArray& AReply,
                     const THttpPostOptions& AOptions = {});

// Progress of a running transfer: bytes so far and bytes expected (0 when unknown). Returning false
// aborts the transfer.
using THttpProgress = std::function<bool(qint64 done, qint64 total)>;
// Called once when the transfer's size is known (the reply headers are in).
using THttpStart = std::function<void(qint64 total)>;

// GET into a file that the caller has opened for writing; follows redirects; a read that stalls for
// AReadTimeoutMs fails the transfer.
THttpResult HttpGetToFile(const QString& AUrl, class QIODevice& AFile, const THttpProxy& AProxy, int AReadTimeoutMs,
                          const THttpStart& AOnStart, const THttpProgress& AOnProgress);
