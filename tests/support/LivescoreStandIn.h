#pragma once
// A stand-in for the live-score server on 127.0.0.1: it answers the court client's requests over real
// sockets (each answer as the test says, Result 1 by default), records what it received, and sends the
// server's own actions to the client's port, from 127.0.0.1 or from another loopback address.
//
// Header-only: it needs the court network's message codec, which only the executables that test the court
// network link.
#include "network/LivescoreXml.h"
#include "network/TextCodec.h"
#include "network/ZJCBrackora.h"
#include "network/ZJCommon.h"
#include "platform/net/FrameTransport.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QStringList>
#include <QTcpSocket>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TLivescoreStandIn {
  public:
    // Fills the reply (a REPLY document without result) to a request.
    using TAnswer = std::function<void(TLivescoreXml& request, TLivescoreXml& reply)>;

    struct TServerCourt {
        int ID = 0;
        QString Code;
        QString Name;
    };

    TLivescoreStandIn() : FServer([this](const QByteArray& payload, const TFramePeer&) { return Serve(payload); })
    {
        FServer.SetOneFramePerConnection(true);
        FServer.SetReadTimeOut(5000);
        // The court client only connects. A datagram listener would bind the number for UDP too, which a port
        // held for the test (TReservedPort) does not keep from other programs.
        FServer.SetServeDatagrams(false);
    }
    ~TLivescoreStandIn() { Stop(); }
    TLivescoreStandIn(const TLivescoreStandIn&) = delete;
    TLivescoreStandIn& operator=(const TLivescoreStandIn&) = delete;

    // Listens on the port of 127.0.0.1 (0: a free one); false when it cannot. A port a TReservedPort holds
    // can be listened on, and is refused again once the stand-in stops.
    bool Start(quint16 port = 0) { return FServer.Start(QHostAddress::LocalHost, port); }
    void Stop()
    {
        Release();
        FServer.Stop();
    }

    // Held, the stand-in takes each request but answers none until Release, as a server that has stopped
    // answering: a client that waited for it would wait with it.
    void Hold()
    {
        std::lock_guard guard(FLock);
        FHeld = true;
    }
    void Release()
    {
        {
            std::lock_guard guard(FLock);
            FHeld = false;
        }
        FReleased.notify_all();
    }
    // Requests taken and not answered yet.
    int Holding() const
    {
        std::lock_guard guard(FLock);
        return FHolding;
    }
    quint16 Port() const { return FServer.Port(); }

    // The answer to an action; without one the reply carries Result 1.
    void SetAnswer(const QString& action, TAnswer answer)
    {
        std::lock_guard guard(FLock);
        FAnswers[action] = std::move(answer);
    }
    // A REPLY with the result, then whatever the extra adds to the reply's Action group.
    static TAnswer Result(int result, std::function<void(TLivescoreXml&)> extra = {})
    {
        return [result, extra](TLivescoreXml& request, TLivescoreXml& reply) {
            reply.AddActionResult(request.GetItemAsString(request.XmlAction(), QStringLiteral("ID")), result);
            if (extra)
                extra(reply);
        };
    }
    // The court list GETCOURTLIST answers with.
    void SetCourts(const std::vector<TServerCourt>& courts)
    {
        SetAnswer(QStringLiteral("GETCOURTLIST"), Result(1, [courts](TLivescoreXml& reply) {
                      TXMLNode* group = reply.AddGroup(reply.XmlAction(), QStringLiteral("Courts"));
                      for (const TServerCourt& listed : courts) {
                          ZJCommon::TCourt court;
                          court.FID = listed.ID;
                          court.FCode = listed.Code;
                          court.FName = listed.Name;
                          court.AddToXML(reply, group, false);
                      }
                  }));
    }

    // The action IDs received, in order.
    QStringList Actions() const
    {
        std::lock_guard guard(FLock);
        QStringList ids;
        for (const auto& request : FRequests)
            ids << request.first;
        return ids;
    }
    // The last request of that action, parsed again; an empty document when none came.
    std::unique_ptr<TLivescoreXml> Request(const QString& action) const
    {
        std::lock_guard guard(FLock);
        auto document = std::make_unique<TLivescoreXml>();
        for (auto it = FRequests.rbegin(); it != FRequests.rend(); ++it)
            if (it->first == action) {
                document->LoadFromString(it->second);
                break;
            }
        return document;
    }
    void ClearRequests()
    {
        std::lock_guard guard(FLock);
        FRequests.clear();
    }

    // Sends one action to a client's port from the address and reads its reply: the reply text, empty
    // when the connection was closed without one. Blocks; call it off the main thread when the client
    // hands the action to the main thread.
    static QString SendAction(quint16 port, const TLivescoreXml& action,
                              const QHostAddress& from = QHostAddress::LocalHost, int boundMs = 10000)
    {
        QTcpSocket socket;
        if (!socket.bind(from, 0))
            return QString();
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (!socket.waitForConnected(boundMs))
            return QString();
        socket.write(EncodeFrame(CompressText(action.AsUnicodeString())->Data()).value());
        socket.waitForBytesWritten(boundMs);
        QByteArray received;
        QDeadlineTimer deadline(boundMs);
        while (!deadline.hasExpired()) {
            if (received.size() >= 4 && received.size() >= 4 + DecodeFrameLength(received.left(4)))
                break;
            if (!socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))) &&
                socket.state() != QAbstractSocket::ConnectedState)
                break;
            received += socket.readAll();
        }
        received += socket.readAll();
        if (received.size() < 4)
            return QString();
        TMemoryStream payload(received.mid(4, DecodeFrameLength(received.left(4))));
        return DecompressText(payload);
    }

    // MATCHFINISHED for the court code and match: team 1 ("Adams, Ann") beat "Brown" in two sets of six
    // games, each game with two scores (15-0, then 40+set-game); 64 minutes, four shuttles.
    static QString MatchFinished(const QString& code, int matchID, int courtID = 3)
    {
        ZJCommon::TCourt court;
        FillFinishedCourt(court, code, matchID, courtID);
        for (int s = 0; s < 2; ++s) {
            ZJCommon::TSet* set = court.FSets.Add();
            set->FTeam1Points = s + 1;
            set->FWinner = 1;
            for (int g = 0; g < 6; ++g) {
                ZJCommon::TGame* game = set->FGames.Add();
                game->FTeam1Points = g + 1;
                game->FWinner = 1;
                game->FScores.Add()->FTeam1Score = 15;
                ZJCommon::TScore* last = game->FScores.Add();
                last->FTeam1Score = 40 + s;
                last->FTeam2Score = g;
            }
        }
        return FinishedAction(court);
    }
    // The same match counted in games of points, as table tennis is: one set whose games end at the given
    // points (side 1, side 2), won by side 1.
    static QString MatchFinishedInGames(const QString& code, int matchID, const std::vector<std::pair<int, int>>& games)
    {
        ZJCommon::TCourt court;
        FillFinishedCourt(court, code, matchID, 3);
        ZJCommon::TSet* set = court.FSets.Add();
        set->FWinner = 1;
        for (const auto& [points1, points2] : games) {
            ZJCommon::TGame* game = set->FGames.Add();
            game->FWinner = points1 > points2 ? 1 : 2;
            ZJCommon::TScore* last = game->FScores.Add();
            last->FTeam1Score = points1;
            last->FTeam2Score = points2;
        }
        return FinishedAction(court);
    }
    static void FillFinishedCourt(ZJCommon::TCourt& court, const QString& code, int matchID, int courtID)
    {
        court.FID = courtID;
        court.FCode = code;
        court.FMatchID = matchID;
        court.FEvent = QStringLiteral("MS");
        court.FTeam1Player1LastName = QStringLiteral("Adams");
        court.FTeam1Player1FirstName = QStringLiteral("Ann");
        court.FTeam2Player1LastName = QStringLiteral("Brown");
        court.FWinner = 1;
        court.FDuration = 64;
        court.FShuttlesUsed = 4;
    }
    static QString FinishedAction(ZJCommon::TCourt& court)
    {
        TLivescoreXml action(QStringLiteral("MATCHFINISHED"));
        court.AddToXML(action, action.XmlAction(), false);
        return action.AsUnicodeString();
    }
    // SETTVSERVERSTATE; without the group only the action.
    static QString TVServerState(int state, const QString& address, int port, bool withGroup = true)
    {
        TLivescoreXml action(QStringLiteral("SETTVSERVERSTATE"));
        if (withGroup) {
            TXMLNode* server = action.AddGroup(action.XmlAction(), QStringLiteral("SERVER"));
            action.AddIntegerItem(server, QStringLiteral("State"), state);
            action.AddStringItem(server, QStringLiteral("ServerIP"), address);
            action.AddIntegerItem(server, QStringLiteral("ServerPort"), port);
        }
        return action.AsUnicodeString();
    }
    // The Result of a reply text; -1 without one.
    static int ReplyResult(const QString& text)
    {
        TLivescoreXml reply;
        reply.LoadFromString(text);
        return reply.XmlAction() ? reply.GetItemAsInteger(reply.XmlAction(), QStringLiteral("Result"), -1) : -1;
    }

  private:
    std::optional<QByteArray> Serve(const QByteArray& payload)
    {
        TMemoryStream stream(payload);
        const QString text = DecompressText(stream);
        TLivescoreXml request;
        request.LoadFromString(text);
        if (!request.XmlAction())
            return std::nullopt;
        const QString id = request.GetItemAsString(request.XmlAction(), QStringLiteral("ID"));
        TAnswer answer;
        {
            std::unique_lock guard(FLock);
            FRequests.emplace_back(id, text);
            ++FHolding;
            FReleased.wait(guard, [this] { return !FHeld; });
            --FHolding;
            auto found = FAnswers.find(id);
            if (found != FAnswers.end())
                answer = found->second;
        }
        TLivescoreXml reply(QStringLiteral("REPLY"));
        if (answer)
            answer(request, reply);
        else
            reply.AddActionResult(id, 1);
        return CompressText(reply.AsUnicodeString())->Data();
    }

    mutable std::mutex FLock;
    std::condition_variable FReleased;
    bool FHeld = false;
    int FHolding = 0;
    std::map<QString, TAnswer> FAnswers;
    std::vector<std::pair<QString, QString>> FRequests;
    TFrameServer FServer;
};

// One action sent to the client on a thread of its own, so that the main thread stays free to run what
// the client hands it; AfterReply runs on that thread as soon as the reply (or its absence) is known.
class TLivescoreCall {
  public:
    TLivescoreCall(quint16 port, const QString& actionText, const QHostAddress& from,
                   std::function<void()> afterReply = {})
    {
        FThread = std::thread([this, port, actionText, from, afterReply] {
            TLivescoreXml action;
            action.LoadFromString(actionText);
            const QString reply = TLivescoreStandIn::SendAction(port, action, from);
            if (afterReply)
                afterReply();
            {
                std::lock_guard guard(FLock);
                FReply = reply;
            }
            FDone = true;
        });
    }
    ~TLivescoreCall()
    {
        if (FThread.joinable())
            FThread.join();
    }
    TLivescoreCall(const TLivescoreCall&) = delete;
    TLivescoreCall& operator=(const TLivescoreCall&) = delete;

    bool Done() const { return FDone; }
    QString Reply() const
    {
        std::lock_guard guard(FLock);
        return FReply;
    }

  private:
    std::thread FThread;
    std::atomic<bool> FDone{false};
    mutable std::mutex FLock;
    QString FReply;
};

// The ports new live-score clients use, for the life of the object; the program's afterwards.
class TScopedLivescorePorts {
  public:
    TScopedLivescorePorts(int localPort, int serverPort) { TZJCBrackora::SetDefaultPorts(localPort, serverPort); }
    ~TScopedLivescorePorts()
    {
        TZJCBrackora::SetDefaultPorts(TZJCBrackora::DefaultLocalPort, TZJCBrackora::DefaultServerPort);
    }
    TScopedLivescorePorts(const TScopedLivescorePorts&) = delete;
    TScopedLivescorePorts& operator=(const TScopedLivescorePorts&) = delete;
};
