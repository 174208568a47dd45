#pragma once
// The transport of the court network of live-score devices: a client that sends each request to the
// live-score server over a fresh TCP connection and reads its reply, and the TCP and UDP servers on which
// that server sends its actions to this computer. Received actions are parsed, handed to HandleAction and
// acknowledged; those the handler does not take at once may wait in the delayed action queue.
//
// Only senders that the accepted-peer check lets through are served (loopback alone until the client sets
// its check); a refused sender gets no reply and a line in the daily log. A request, by connection or by
// datagram, is bounded in its packed size, its text and its elements as the workstation network's are.
#include "network/LivescoreXml.h"
#include "platform/net/FrameTransport.h"
#include "platform/system/PowerStatus.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// The delayed action queue stays out of this header: its action class would meet other units' TAction.
class TActionQueue;

class TZJBase {
  public:
    TZJBase();
    virtual ~TZJBase();
    TZJBase(const TZJBase&) = delete;
    TZJBase& operator=(const TZJBase&) = delete;

    // The computer's network name, at most 15 characters.
    const QString& Name() const { return FName; }
    const QString& ServerName() const { return FServerName; }
    // Virtual: a client that serves only its server's actions learns the server's address here.
    virtual void SetServerName(const QString& AValue) { FServerName = AValue; }
    int ServerPort() const { return FServerPort; }
    void SetServerPort(int AValue) { FServerPort = AValue; }
    // While listening, the port the servers really listen on (the free port picked for 0).
    int LocalPort() const;
    void SetLocalPort(int AValue) { FLocalPort = AValue; }
    // The address the servers listen on; any address by default.
    void SetLocalAddress(const QHostAddress& AValue) { FLocalAddress = AValue; }
    // Read time-out of the client and of the servers (milliseconds).
    int TimeOut() const { return FTimeOut; }
    void SetTimeOut(int AValue);
    int ConnectTimeOut() const { return FConnectTimeOut; }
    void SetConnectTimeOut(int AValue) { FConnectTimeOut = AValue; }
    // The largest frame and the largest unpacked text accepted, in bytes.
    int MaxMessageSize() const { return FMaxMessageSize; }
    void SetMaxMessageSize(int AValue);
    // Milliseconds taken by the last exchange.
    quint32 Duration() const { return FDuration; }
    // Failed exchanges since the last one that succeeded.
    int ErrorCount() const { return FErrorCount; }
    bool Enabled() const { return FEnabled; }
    // Switches the TCP and UDP servers on and off; raises Exception when they cannot listen.
    void SetEnabled(bool AValue);
    bool Threaded() const { return FThreaded; }
    void SetThreaded(bool AValue) { FThreaded = AValue; }
    // From the last power reading; 255 when unknown.
    int Power() const { return FPower; }
    int Battery() const { return FBattery; }
    int BatteryLife() const { return FBatteryLife; }

    // The senders whose actions are served; set before switching the servers on.
    void SetAcceptPeer(TFrameServer::TAcceptPeer AAccept);
    // Where LocalIP and GetPowerStatus get the computer's addresses and power status.
    void SetLocalAddressProvider(std::function<QStringList()> AProvider);
    void SetPowerStatusReader(std::function<bool(TPowerStatus&)> AReader);

    // The server, time-outs and frame bound of one exchange with the server.
    TFrameExchange ServerExchange() const;
    // One request and its reply over a fresh connection; the empty text when anything failed.
    QString Exchange(const QString& ARequest);
    // The reply parsed into a new document, left empty when anything failed.
    std::unique_ptr<TLivescoreXml> SendAndReceive(const TLivescoreXml& ARequest);
    // True when the reply is a REPLY with Result 1.
    bool SendXml(const TLivescoreXml& ARequest);
    // Reads the power status; false (and all three 255) when it cannot be read.
    bool GetPowerStatus();
    // The local address that the live-score server can reach: the only one, or the first in the server's
    // network (by the server name's prefix up to its last "."), or the last one; "127.0.0.1" without any.
    QString LocalIP() const;

    TActionQueue& DelayedActionQueue() { return *FDelayedActionQueue; }

  protected:
    // One received action. With AExecute false the handler says whether it takes it now (true: done);
    // false lets the transport queue it (Threaded) or call again with AExecute true. AReply is none when
    // the action comes from the delayed queue. Runs on a connection's or the queue's thread; what touches
    // the tournament goes through RunInMainThread. An exception becomes the reply's Result 2.
    virtual bool HandleAction(const QString& AActionID, bool AExecute, TLivescoreXml* ARequest, TLivescoreXml* AReply);
    // Runs the work on the main thread and waits for it (at most TimeOut for it to begin; not at all once
    // the servers stop); false when it did not run.
    bool RunInMainThread(const std::function<void()>& AWork);
    // Switches the servers off and stops the queue; a descendant calls it first in its destructor, so that
    // no action reaches its HandleAction while it is being destroyed.
    void StopServing();

  private:
    std::optional<QByteArray> ProcessRequest(const QByteArray& APayload, const TFramePeer& APeer);
    void DispatchAction(std::unique_ptr<TLivescoreXml>& ARequest, TLivescoreXml& AReply);
    void DelayedAction(const QString& AActionID, TLivescoreXml* AXml);
    void Refused(const TFramePeer& APeer);

    bool FEnabled = false;
    QString FName;
    int FPower = 255;
    int FBattery = 255;
    int FBatteryLife = 255;
    std::atomic<bool> FThreaded{false};
    int FTimeOut = 10000;
    int FErrorCount = 0;
    quint32 FDuration = 0;
    int FConnectTimeOut = 2000;
    int FMaxMessageSize = DefaultMaxFrameSize;
    QString FServerName;
    int FServerPort = 9000;
    int FLocalPort = 0;
    QHostAddress FLocalAddress = QHostAddress::Any;
    std::function<QStringList()> FLocalAddresses;
    std::function<bool(TPowerStatus&)> FPowerStatusReader;
    std::unique_ptr<TFrameServer> FServer;
    std::unique_ptr<TActionQueue> FDelayedActionQueue;
};

// The computer's network name cut to the 15 characters the devices show.
QString ComputerNetworkName();
