#pragma once
// The transport of the TV link: the court network's frame and request handling without its queue, error
// counting, timing or peer information. The client sends to port 9050 of the TV computer; its own servers
// answer one request per connection.
#include "network/ZJTVXml.h"
#include "platform/net/FrameTransport.h"

#include <functional>

#include <QHostAddress>
#include <QString>
#include <memory>
#include <optional>

class TZJTVBase {
  public:
    TZJTVBase();
    virtual ~TZJTVBase();
    TZJTVBase(const TZJTVBase&) = delete;
    TZJTVBase& operator=(const TZJTVBase&) = delete;

    const QString& ServerName() const { return FServerName; }
    void SetServerName(const QString& AValue) { FServerName = AValue; }
    int ServerPort() const { return FServerPort; }
    void SetServerPort(int AValue) { FServerPort = AValue; }
    // While listening, the port the servers really listen on.
    int LocalPort() const;
    void SetLocalPort(int AValue) { FLocalPort = AValue; }
    void SetLocalAddress(const QHostAddress& AValue) { FLocalAddress = AValue; }
    // Connect and read time-out of the client, read time-out of the servers (milliseconds).
    int Timeout() const { return FTimeout; }
    void SetTimeout(int AValue);
    int MaxMessageSize() const { return FMaxMessageSize; }
    void SetMaxMessageSize(int AValue);
    bool Enabled() const { return FEnabled; }
    // Raises Exception when the servers cannot listen.
    void SetEnabled(bool AValue);
    // The senders whose actions are served (loopback alone by default); set before switching on.
    void SetAcceptPeer(TFrameServer::TAcceptPeer AAccept);

    // The TV system, time-outs and frame bound of one exchange with it.
    TFrameExchange ServerExchange() const;
    // One request and its reply over a fresh connection; the empty text when anything failed.
    QString Exchange(const QString& ARequest);
    std::unique_ptr<TZJTVXml> SendAndReceive(const TZJTVXml& ARequest);
    bool SendXml(const TZJTVXml& ARequest);
    // SendXml on the link's own thread: the message is taken now, the messages go in the order posted, and
    // ADone gets SendXml's answer on this thread afterwards (never once the link has gone).
    void PostXml(const TZJTVXml& ARequest, std::function<void(bool ASent)> ADone);
    // Messages posted whose answer has not come back yet.
    int PendingSends() const;

  protected:
    // One received action; runs on the connection's thread. An exception becomes the reply's Result 2.
    virtual void HandleAction(const QString& AActionID, TZJTVXml* ARequest, TZJTVXml* AReply);
    // Switches the servers off; a descendant calls it first in its destructor.
    void StopServing();

  private:
    std::optional<QByteArray> ProcessRequest(const QByteArray& APayload);

    bool FEnabled = false;
    int FTimeout = 15000;
    int FMaxMessageSize = DefaultMaxFrameSize;
    QString FServerName;
    int FServerPort = 9050;
    int FLocalPort = 9050;
    QHostAddress FLocalAddress = QHostAddress::Any;
    std::unique_ptr<TFrameServer> FServer;
    std::unique_ptr<class TLinkSender> FSender;
};

// The program-wide TV client: the link only sends, its servers stay off.
class TZJTVClient : public TZJTVBase {};
