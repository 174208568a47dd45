#pragma once
// A stand-in for the TV system on 127.0.0.1: it takes the TV link's messages over real sockets, records
// them, and answers each with a REPLY of the result the test sets (1 by default), or, when told to stay
// silent, keeps the connection open without a word until it is stopped or told to answer again, as a TV
// system that hangs.
//
// Header-only: it needs the TV link's message codec, which only the executables that test the link link.
#include "network/TextCodec.h"
#include "network/ZJTVXml.h"
#include "platform/net/FrameTransport.h"

#include <QHostAddress>
#include <QStringList>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class TTVStandIn {
  public:
    TTVStandIn() : FServer([this](const QByteArray& payload, const TFramePeer&) { return Serve(payload); })
    {
        FServer.SetOneFramePerConnection(true);
        FServer.SetReadTimeOut(5000);
        // The TV link only connects. A datagram listener would bind the number for UDP too, which a port held
        // for the test (TReservedPort) does not keep from other programs.
        FServer.SetServeDatagrams(false);
    }
    ~TTVStandIn() { Stop(); }
    TTVStandIn(const TTVStandIn&) = delete;
    TTVStandIn& operator=(const TTVStandIn&) = delete;

    // Listens on the port of 127.0.0.1 (0: a free one); false when it cannot. A port a TReservedPort holds
    // can be listened on, and is refused again once the stand-in stops.
    bool Start(quint16 port = 0)
    {
        {
            std::lock_guard guard(FLock);
            FStopped = false;
        }
        return FServer.Start(QHostAddress::LocalHost, port);
    }
    // Lets a silent answer go and stops listening.
    void Stop()
    {
        {
            std::lock_guard guard(FLock);
            FStopped = true;
        }
        FWake.notify_all();
        FServer.Stop();
    }
    quint16 Port() const { return FServer.Port(); }

    // The Result of every reply from now on.
    void SetResult(int result)
    {
        std::lock_guard guard(FLock);
        FResult = result;
    }
    // Silent: no reply at all until the stand-in stops; the requests held so far are answered once it
    // speaks again.
    void SetSilent(bool silent)
    {
        {
            std::lock_guard guard(FLock);
            FSilent = silent;
        }
        FWake.notify_all();
    }
    // Requests held without a reply now.
    int Held() const
    {
        std::lock_guard guard(FLock);
        return FHeld;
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
    int Count() const
    {
        std::lock_guard guard(FLock);
        return int(FRequests.size());
    }
    // Request number i (from 0), parsed again; an empty document when there is none.
    std::unique_ptr<TZJTVXml> Request(int i) const
    {
        std::lock_guard guard(FLock);
        auto document = std::make_unique<TZJTVXml>();
        if (i >= 0 && i < int(FRequests.size()))
            document->LoadFromString(FRequests[size_t(i)].second);
        return document;
    }
    std::unique_ptr<TZJTVXml> Last() const { return Request(Count() - 1); }
    void Clear()
    {
        std::lock_guard guard(FLock);
        FRequests.clear();
    }

  private:
    std::optional<QByteArray> Serve(const QByteArray& payload)
    {
        TMemoryStream stream(payload);
        const QString text = DecompressText(stream);
        TZJTVXml request;
        request.LoadFromString(text);
        if (!request.XmlAction())
            return std::nullopt;
        const QString id = request.GetItemAsString(request.XmlAction(), QStringLiteral("ID"));
        int result = 1;
        {
            std::unique_lock guard(FLock);
            FRequests.emplace_back(id, text);
            if (FSilent) {
                ++FHeld;
                FWake.wait(guard, [this] { return FStopped || !FSilent; });
                --FHeld;
                if (FStopped)
                    return std::nullopt;
            }
            result = FResult;
        }
        TZJTVXml reply(QStringLiteral("REPLY"));
        reply.AddActionResult(id, result);
        return CompressText(reply.AsUnicodeString())->Data();
    }

    mutable std::mutex FLock;
    std::condition_variable FWake;
    bool FStopped = false;
    bool FSilent = false;
    int FHeld = 0;
    int FResult = 1;
    std::vector<std::pair<QString, QString>> FRequests;
    TFrameServer FServer;
};
