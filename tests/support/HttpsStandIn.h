#pragma once
// A loopback HTTPS server for tests of the online service and the downloads: it listens on 127.0.0.1 with a
// certificate made for the test run, answers each request on its own thread through a handler, and keeps
// the requests it got. Only a test that trusts its certificate file (SetTrustedCertificateFile) can talk to it.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

struct TStandInRequest {
    QByteArray Method;
    QByteArray Path;
    QByteArray Body;
    // The header lines as sent, names as the client spelt them.
    std::vector<std::pair<QByteArray, QByteArray>> Headers = {};
    // The value of the first header of that name (compared ignoring case); empty when none came.
    QByteArray Header(const QByteArray& name) const;
};

struct TStandInReply {
    int Status = 200;
    QByteArray Body;
    // Held back this long before it is sent (or until the stand-in ends, or the client hangs up), to run a
    // client into its time-out.
    int HoldMs = 0;
    // The connection closes after the headers and half the body, as a peer that drops out mid-reply.
    bool CloseMidBody = false;
    // Further header lines (Content-Encoding, ...); a Content-Type here takes the place of the default.
    std::vector<std::pair<QByteArray, QByteArray>> Headers = {};
};

// A self-signed certificate for 127.0.0.1 and its key, written as PEM files into a folder.
struct TTestCertificate {
    QString CertFile;
    QString KeyFile;
};
TTestCertificate MakeTestCertificate(const QString& folder, const QString& name);

class HttpsStandIn {
  public:
    using Handler = std::function<TStandInReply(const TStandInRequest&)>;

    // Listens on the port (0: a free one). A port a TReservedPort holds can be listened on, and is refused
    // again once the stand-in is gone.
    HttpsStandIn(const TTestCertificate& certificate, Handler handler, quint16 port = 0);
    ~HttpsStandIn();
    HttpsStandIn(const HttpsStandIn&) = delete;
    HttpsStandIn& operator=(const HttpsStandIn&) = delete;

    bool Listening() const { return FSocket >= 0; }
    // "https://127.0.0.1:<port>"
    QString BaseUrl() const;
    std::vector<TStandInRequest> Requests() const;
    // Clients that closed their connection while the stand-in held its answer to them.
    int HangUps() const;

  private:
    void Run();
    void Serve(int client);

    Handler FHandler;
    void* FContext = nullptr; // SSL_CTX
    int FSocket = -1;
    int FPort = 0;
    int FWakeRead = -1, FWakeWrite = -1;
    mutable std::mutex FLock;
    std::vector<TStandInRequest> FRequests;
    int FHangUps = 0;
    std::thread FThread;
};
