#pragma once
// The endpoint of the network between workstations that work on one tournament. The serving workstation
// runs its TCP server: each connection carries one request and gets one reply, after a check of the
// network password and of the tournament code; the request then goes to the receive handler. Updates
// that need no answer wait in a queue that the update timer applies one per round on the main thread.
// The same endpoint also sends one request to a serving workstation and reads its reply (SendXml).
//
// What a hostile or broken peer gets: the server listens on TCP only; a frame, its text and its elements
// are bounded (TextCodec.h), and a request's password and tournament are read from its head before the
// rest is unpacked; a wrong password (compared in constant time) gets Result 3 and nothing else; another
// tournament's code gets Result 4 whatever the action; replies never carry the server's password; one
// address (one IPv6 /64) holds a few connections at most; a peer has a short time for its first byte and is
// dropped after the read time-out; a full server lets a new connection take the place of the oldest one
// that has sent nothing, so that idle connections from many addresses cannot keep a workstation out;
// bytes that are no workstation message, or larger than any, close the connection without a reply. The
// password itself travels in clear, so the network is meant for a trusted local network.
#include "network/ZJMCXml.h"

#include <QString>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QTimer;
class TFrameServer;
class TZJMCBase;

// The update timer: every round takes the first queued update (first in, first out) and hands it to the
// update processor on the main thread. Made and run on the main thread.
class TZJMCThread {
  public:
    explicit TZJMCThread(TZJMCBase& ABase);
    ~TZJMCThread();
    TZJMCThread(const TZJMCThread&) = delete;
    TZJMCThread& operator=(const TZJMCThread&) = delete;

    static constexpr int RoundInterval = 50; // milliseconds

    void Start();
    void Stop();
    bool Running() const;
    // One round: applies the first queued update, if any; true when one was taken. An update processor
    // that fails is logged and the round ends; the next round takes the next update.
    bool Round();

  private:
    TZJMCBase& FZJMCBase;
    std::unique_ptr<QTimer> FTimer;
};

class TZJMCBase {
  public:
    using TOnReceiveDataEvent =
        std::function<void(TZJMCBase* Sender, const QString& Action, TZJMCXml& XMLin, TZJMCXml& XMLout)>;
    using TOnProcessUpdateEvent = std::function<void(TZJMCThread* Sender, TZJMCXml& XML)>;

    static constexpr int DefaultTimeout = 3000;
    static constexpr int DefaultServerPort = 9900;
    static constexpr int DefaultLocalPort = 9901;

    TZJMCBase();
    ~TZJMCBase();
    TZJMCBase(const TZJMCBase&) = delete;
    TZJMCBase& operator=(const TZJMCBase&) = delete;

    bool Enabled() const { return FEnabled; }
    // Switches the server on or off. On needs a password: without one the server stays off and
    // Exception says why; a port already in use raises Exception too.
    void SetEnabled(bool AValue);
    // Connect and read time-out of the client, and the time a connection to the server may take to send
    // its request (milliseconds).
    int Timeout() const { return FTimeout; }
    void SetTimeout(int AValue);
    // The time a connection to the server has for its first byte (within Timeout): a workstation writes
    // its request as soon as it is connected.
    int FirstByteTimeout() const { return FFirstByteTimeout; }
    void SetFirstByteTimeout(int AValue);
    // The serving workstation the client talks to.
    const QString& ServerName() const { return FServerName; }
    void SetServerName(const QString& AValue) { FServerName = AValue; }
    int ServerPort() const { return FServerPort; }
    void SetServerPort(int AValue) { FServerPort = AValue; }
    // The server's port on every local address; while listening, the port really used (0 picks a free one).
    int LocalPort() const;
    void SetLocalPort(int AValue) { FLocalPort = AValue; }

    // Read by the connection threads while the main thread may change them: each read is a copy.
    QString Password() const;
    void SetPassword(const QString& AValue);
    QString TournamentCode() const;
    void SetTournamentCode(const QString& AValue);

    void SetOnReceiveData(TOnReceiveDataEvent AHandler);
    void SetOnProcessUpdate(TOnProcessUpdateEvent AHandler);
    TOnProcessUpdateEvent OnProcessUpdate() const;

    // The queue of received updates, shared by the connection threads and the update timer.
    void QueueUpdate(std::unique_ptr<TZJMCXml> AXml);
    std::unique_ptr<TZJMCXml> TakeUpdate();
    int QueuedUpdates() const;
    TZJMCThread& UpdateThread() { return *FZJMCThread; }

    // Sends AData to ServerName:ServerPort; true when the reply is a REPLY with Result 1. A REPLY's whole
    // text goes into AReturnData whatever its result; otherwise AReturnData stays as it was.
    bool SendXml(const TZJMCXml& AData, TZJMCXml& AReturnData);

    // Runs the work on the main thread while the connection's thread waits, at most Timeout for the main
    // thread to take it up; raises Exception when it did not run.
    void RunInMainThread(const std::function<void()>& AWork);

    // Connections one address may hold at once: a workstation sends one request per connection and waits
    // for its reply, so a few cover several programs on one computer.
    static constexpr int MaxConnectionsPerPeer = 4;
    static constexpr int DefaultFirstByteTimeout = 1000;
    // Connections the server holds now, silent ones too.
    int ServedConnections() const;

    // The reply payload for one received frame: nothing for bytes that are no message (the connection is
    // closed without a reply). Runs on a connection's thread.
    std::optional<QByteArray> HandleFrame(const QByteArray& APayload);

  private:
    // The reply document for a request text; nothing when it is no workstation message. With ARest, AText
    // is only the head of the packed request ARest, read in whole once the head's credentials pass.
    std::optional<QString> HandleRequest(const QString& AText, const QByteArray* ARest);
    // Appends Result 3 or 4 and gives false when the request's password or tournament is not ours; raises
    // "Invalid Action Node" without an Action group.
    bool CheckCredentials(TZJMCXml& ARequest, TZJMCXml& AReply);
    void DispatchAction(TZJMCXml& ARequest, TZJMCXml& AReply);

    std::atomic<bool> FEnabled{false};
    int FTimeout = DefaultTimeout;
    int FFirstByteTimeout = DefaultFirstByteTimeout;
    QString FServerName;
    int FServerPort = DefaultServerPort;
    int FLocalPort = DefaultLocalPort;

    mutable std::mutex FLock; // password, tournament code and handlers
    QString FPassword;
    QString FTournamentcode;
    TOnReceiveDataEvent FOnReceiveData;
    TOnProcessUpdateEvent FOnProcessUpdate;

    mutable std::mutex FUpdateLock;
    std::deque<std::unique_ptr<TZJMCXml>> FUpdateList;

    std::unique_ptr<TFrameServer> FTCPServer;
    std::unique_ptr<TZJMCThread> FZJMCThread;
};

// Compares two texts in a time that does not depend on where they differ.
bool ConstantTimeEquals(const QString& A, const QString& B);
