#pragma once
// A stand-in for a Zizevizero RI display on 127.0.0.1: it keeps every frame it receives and answers
// nothing, as the displays do. The options it touches (hosts, port, automatic update) are put back when the
// scope ends.
#include "foundation/CGZIP.h"
#include "foundation/Configuration.h"
#include "network/TVFeed.h"
#include "platform/net/FrameTransport.h"
#include "platform/rtl/Stream.h"
#include "tests/support/EventsUntil.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHostAddress>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

// The display link's back-off when no test has set it.
constexpr int ProgramFirstBackOff = 1000;
constexpr int ProgramMostBackOff = 30000;

// Empties the program's one display link: every document still waiting for a display goes at once, and
// whatever is under way ends. The host list must be empty first, so that no try is counted against a host
// and each one drops what waits behind it. False when the link was not empty within the bound (a delivery
// to a display that has hung, with a long time-out).
inline bool SettleDisplayLink()
{
    SetDisplayRetryBackOff(1, 1);
    const bool settled = ProcessEventsUntil(
        [] { return TDisplayFrame::Alive() == 0 && DisplaySendsPending() == 0; }, 30000);
    // The outcome of a try is queued before its frame goes: taken now, it finds no host, rather than the
    // host at the same place of the next test's list.
    QCoreApplication::processEvents();
    SetDisplayRetryBackOff(ProgramFirstBackOff, ProgramMostBackOff);
    return settled;
}

class TDisplayStandIn {
  public:
    TDisplayStandIn()
        : FServer([this](const QByteArray& payload, const TFramePeer&) -> std::optional<QByteArray> {
              std::lock_guard<std::mutex> lock(FLock);
              FPayloads.push_back(payload);
              FArrived.notify_all();
              return std::nullopt;
          })
    {
        FServer.SetOneFramePerConnection(true);
        // The displays take connections only. A datagram listener would bind the number for UDP too, which a
        // port held for the test (TReservedPort) does not keep from other programs.
        FServer.SetServeDatagrams(false);
    }

    // Listens on the port (0: a free one). A port a TReservedPort holds can be listened on, and is refused
    // again once the stand-in stops.
    bool Start(quint16 port = 0) { return FServer.Start(QHostAddress::LocalHost, port); }
    void Stop() { FServer.Stop(); }
    quint16 Port() const { return FServer.Port(); }

    // Waits, at most ten seconds, until `count` frames have come.
    bool WaitFor(size_t count)
    {
        std::unique_lock<std::mutex> lock(FLock);
        return FArrived.wait_for(lock, std::chrono::seconds(10), [&] { return FPayloads.size() >= count; });
    }
    std::vector<QByteArray> Payloads()
    {
        std::lock_guard<std::mutex> lock(FLock);
        return FPayloads;
    }

    // The bytes a payload unpacks to (the byte-order mark kept).
    static QByteArray Unpacked(const QByteArray& payload)
    {
        TMemoryStream source(payload);
        TMemoryStream target;
        GZipDecompressStream(source, target);
        return target.Data();
    }

  private:
    std::mutex FLock;
    std::condition_variable FArrived;
    std::vector<QByteArray> FPayloads;
    TFrameServer FServer;
};

// Keeps the feed's options and host list as they were before the test, and leaves the display link empty:
// the link is the program's one, and a document a test left waiting for a display that failed would be tried
// when its back-off ran out, in whichever test runs then, and counted against the host at the same place of
// that test's list.
class TScopedDisplayOptions {
  public:
    TScopedDisplayOptions()
        : FUpdate(Configuration().UpdateCableNews), FIP(Configuration().CableNewsIP),
          FEnabled(Configuration().CableNewsEnabled), FPort(Configuration().CableNewsPort)
    {
    }
    ~TScopedDisplayOptions()
    {
        TournamentTVClients().Clear();
        if (!SettleDisplayLink())
            ADD_FAILURE() << "the display link still held documents when the test ended";
        TConfiguration& options = Configuration();
        options.UpdateCableNews = FUpdate;
        options.CableNewsIP = FIP;
        options.CableNewsEnabled = FEnabled;
        options.CableNewsPort = FPort;
    }
    TScopedDisplayOptions(const TScopedDisplayOptions&) = delete;
    TScopedDisplayOptions& operator=(const TScopedDisplayOptions&) = delete;

    // One host per address, all enabled, at the port.
    static void Use(const QStringList& addresses, quint16 port)
    {
        Configuration().CableNewsIP = addresses.join(QLatin1Char(','));
        Configuration().CableNewsEnabled.clear();
        Configuration().CableNewsPort = port;
        TournamentTVClients().LoadConfiguration();
    }

  private:
    bool FUpdate;
    QString FIP;
    QString FEnabled;
    int FPort;
};

// The display link's back-off as a test sets it, put back to the program's own afterwards.
class TScopedBackOff {
  public:
    TScopedBackOff(int first, int most) { SetDisplayRetryBackOff(first, most); }
    ~TScopedBackOff() { SetDisplayRetryBackOff(ProgramFirstBackOff, ProgramMostBackOff); }
    TScopedBackOff(const TScopedBackOff&) = delete;
    TScopedBackOff& operator=(const TScopedBackOff&) = delete;
};

// The time a display has, as a test sets it, put back to the program's own afterwards.
class TScopedDisplayTimeOut {
  public:
    explicit TScopedDisplayTimeOut(int milliseconds) { SetDisplayTimeOut(milliseconds); }
    ~TScopedDisplayTimeOut() { SetDisplayTimeOut(TournamentTVTimeOut); }
    TScopedDisplayTimeOut(const TScopedDisplayTimeOut&) = delete;
    TScopedDisplayTimeOut& operator=(const TScopedDisplayTimeOut&) = delete;
};
