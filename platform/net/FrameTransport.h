#pragma once
// The frame every message of the court, TV and workstation links travels in, and its TCP client and
// TCP/UDP server on Qt Network. A frame is the payload's length in bytes (signed 32 bits, big-endian),
// then the payload; nothing else is on the connection. The payload is opaque here (the links put a gzip
// member of XML text in it).
//
// What a hostile or broken peer gets from the server: a length that is negative or above the frame limit
// closes the connection before anything is allocated; a frame (or the first one) that does not arrive
// within the read time-out closes it; past the connection limit, or past the limit of one sender (an IPv4
// address, or an IPv6 /64, which one host holds whole), a new connection is closed at once (a datagram
// dropped); a sender the accepted-peer check refuses is closed (a datagram dropped) before anything is read,
// and reported through OnRefused. Where asked for, a connection gets a shorter time for its first byte, and a
// full server lets a new connection take the place of the oldest one that has sent nothing yet, so that
// silent connections cannot keep out a peer that talks.
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

class QTcpSocket;
class QThread;
class QObject;

// The largest payload accepted by default, in either direction.
constexpr int DefaultMaxFrameSize = 16 * 1024 * 1024;
// Connections (and datagrams) served at once by default.
constexpr int DefaultMaxServedConnections = 64;

// The four length bytes followed by the payload; nothing for a payload of 2 GiB or more, whose length the
// field cannot hold.
std::optional<QByteArray> EncodeFrame(const QByteArray& payload);
// The length announced by the first four bytes.
qint32 DecodeFrameLength(const QByteArray& header);

struct TFrameExchange {
    QString Host;
    quint16 Port = 0;
    int ConnectTimeOut = 2000; // milliseconds
    int ReadTimeOut = 10000;   // milliseconds, for each wait for reply bytes
    int MaxFrameSize = DefaultMaxFrameSize;
};

// One request and its reply over a fresh connection, closed afterwards. False, with the reply empty, when
// the connection, the send or the read of a whole reply frame failed, or the reply announced a length
// outside 0..MaxFrameSize.
bool ExchangeFrame(const TFrameExchange& exchange, const QByteArray& payload, QByteArray& reply);

// The computer's IPv4 addresses other than loopback, in the network stack's order.
QStringList LocalIPv4Addresses();

// The sender a connection counts against for the limit of one sender: an IPv4 address itself (also when
// mapped into IPv6), an IPv6 address's /64, since one host is given a whole /64 and picks any of it.
QHostAddress SenderGroup(const QHostAddress& address);

struct TFramePeer {
    QHostAddress Address;
    quint16 Port = 0;
};

class TFrameServer {
  public:
    // The reply payload for a request; nothing to write no reply (the connection is then closed). An
    // exception counts as nothing. Runs on the connection's own thread, several at once.
    using THandler = std::function<std::optional<QByteArray>(const QByteArray& payload, const TFramePeer& peer)>;
    using TAcceptPeer = std::function<bool(const QHostAddress& sender)>;
    using TRefused = std::function<void(const TFramePeer& sender)>;

    explicit TFrameServer(THandler handler);
    ~TFrameServer();
    TFrameServer(const TFrameServer&) = delete;
    TFrameServer& operator=(const TFrameServer&) = delete;

    // Time allowed for each request frame to arrive, counted from the moment the server waits for it.
    void SetReadTimeOut(int milliseconds) { FReadTimeOut = milliseconds; }
    int ReadTimeOut() const { return FReadTimeOut; }
    void SetMaxFrameSize(int bytes) { FMaxFrameSize = bytes; }
    int MaxFrameSize() const { return FMaxFrameSize; }
    void SetMaxConnections(int count) { FMaxConnections = count; }
    // Connections (and datagrams) of one sender (SenderGroup) served at once; 0 sets no bound of its own.
    void SetMaxConnectionsPerPeer(int count) { FMaxConnectionsPerPeer = count; }
    // Time a connection has for its first byte, within the read time-out; 0 gives it the read time-out.
    void SetFirstByteTimeOut(int milliseconds) { FFirstByteTimeOut = milliseconds; }
    // At the connection limit, a new connection closes the oldest one that has sent nothing yet and takes its
    // place; without such a connection, or past the limit of its own sender, it is closed as ever.
    void SetYieldSilentConnections(bool value) { FYieldSilent = value; }
    // Without datagrams only TCP listens. Set before Start.
    void SetServeDatagrams(bool value) { FServeDatagrams = value; }
    // After one reply the connection is closed; otherwise further frames are read until the peer closes.
    void SetOneFramePerConnection(bool value) { FOneFramePerConnection = value; }
    // Without a check only loopback senders are served. Set before Start.
    void SetAcceptPeer(TAcceptPeer accept);
    // Called on a server thread for every refused sender. Set before Start.
    void SetOnRefused(TRefused refused);

    // Listens for TCP, and for UDP when datagrams are served, on the address and port (0: a free port, the
    // same for both). False when either cannot listen; nothing listens then.
    bool Start(const QHostAddress& address, quint16 port);
    // Stops listening, closes the connections being served and waits until their threads have ended.
    void Stop();
    bool Listening() const { return FListening; }
    quint16 Port() const { return FPort; }
    // True while Stop runs: a handler waiting for something else gives up.
    const std::atomic<bool>& Stopping() const { return FStopping; }
    int ActiveConnections() const;

  private:
    friend class TFrameAcceptor;
    void Accept(qintptr descriptor);
    void ReadDatagrams();
    // A connection being served: its place is given back when it ends, or at once when a newer connection
    // took it (Yielded).
    struct TServed {
        QHostAddress Sender;
        quint64 Order = 0;
        bool Talking = false;
        bool Yielded = false;
    };
    bool Admit(const TFramePeer& peer);
    bool AdmitConnection(qintptr descriptor, const TFramePeer& peer);
    bool Accepted(const TFramePeer& peer);
    bool Place(const QHostAddress& sender, bool yield);
    void Serve(qintptr descriptor, TFramePeer peer);
    void Answer(QByteArray payload, TFramePeer peer);
    void Release(const TFramePeer& peer);
    void Give(const QHostAddress& sender);

    THandler FHandler;
    TAcceptPeer FAcceptPeer;
    TRefused FOnRefused;
    std::atomic<int> FReadTimeOut{10000};
    std::atomic<int> FMaxFrameSize{DefaultMaxFrameSize};
    std::atomic<int> FMaxConnections{DefaultMaxServedConnections};
    std::atomic<int> FMaxConnectionsPerPeer{0};
    std::atomic<int> FFirstByteTimeOut{0};
    std::atomic<bool> FYieldSilent{false};
    bool FServeDatagrams = true;
    std::atomic<bool> FOneFramePerConnection{false};
    std::atomic<bool> FStopping{false};
    bool FListening = false;
    quint16 FPort = 0;

    QThread* FThread = nullptr; // the listeners' thread with its event loop
    QObject* FRoot = nullptr;   // lives on FThread; owns the listeners

    mutable std::mutex FLock;
    std::condition_variable FIdle;
    int FActive = 0;  // places taken
    int FRunning = 0; // threads still serving, yielded ones too: Stop waits for them
    quint64 FAccepted = 0;
    QHash<QHostAddress, int> FActiveByPeer; // by SenderGroup
    std::map<qintptr, TServed> FServed;     // connections being served, shut down by Stop
};
