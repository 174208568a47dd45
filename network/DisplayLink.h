#pragma once
// The link to the Zizevizero RI displays, one display apart from the other. Each display has a lane of its
// own: one delivery under way at a time, and behind it at most one tournament document (a newer one takes
// the waiting one's place: a display shows only the last state) and the live draw's commands in their order
// (a few at most). A display that failed is tried again after a wait that doubles with each failure in a
// row, its newest document with it, rather than once per change; a forced send (the test send) goes as
// soon as the lane is free. So a display that has hung costs one thread and two documents at most, and the
// other displays are not held up by it.
//
// The deliveries run on the link's threads, a lane's one after the other without waiting for the owner; the
// outcomes, the retries and the callbacks come on the thread that made the link (the window's), which never
// waits on a display.
#include <QByteArray>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <vector>

class QObject;

// One display: its place in the host list (two places may name one address), its address and port.
struct TDisplayAddress {
    int Index = 0;
    QString Host;
    quint16 Port = 0;
    bool operator<(const TDisplayAddress& other) const
    {
        return std::tie(Index, Host, Port) < std::tie(other.Index, other.Host, other.Port);
    }
};

// What goes to the displays, shared by their lanes: made from the text on the owner's thread, packed into
// its frame by the first delivery that needs it (on a link thread), once; the text goes as soon as it is
// packed.
class TDisplayFrame {
  public:
    using TPack = std::function<std::optional<QByteArray>()>;
    explicit TDisplayFrame(TPack pack);
    ~TDisplayFrame();
    TDisplayFrame(const TDisplayFrame&) = delete;
    TDisplayFrame& operator=(const TDisplayFrame&) = delete;

    // The frame's bytes; none when the text could not be packed.
    std::optional<QByteArray> Bytes();
    // Frames in memory, waiting or under way.
    static int Alive();

  private:
    std::mutex FLock;
    TPack FPack;
    std::optional<QByteArray> FBytes;
};

enum class TDisplayOutcome {
    Delivered,
    Failed,
    NotSent, // the text could not be packed: nothing was tried
};

class TDisplayLink {
  public:
    enum class TKind { Document, Command };
    // The outcome of the delivery that carried the frame, or the newer document that took its place.
    using THeard = std::function<void(TDisplayOutcome outcome)>;
    // After every delivery tried, before its outcome is heard: true when the display is still wanted;
    // otherwise what waits for it is dropped, but for forced sends.
    using TOnTried = std::function<bool(const TDisplayAddress& display, bool delivered)>;

    // Made on the thread its callbacks run on.
    TDisplayLink();
    // Drops what waits, cancels the deliveries under way and waits for them (within one poll).
    ~TDisplayLink();
    TDisplayLink(const TDisplayLink&) = delete;
    TDisplayLink& operator=(const TDisplayLink&) = delete;

    void SetOnTried(TOnTried onTried) { FOnTried = std::move(onTried); }
    // Milliseconds a display may take to take the connection and the data.
    void SetTimeOut(int milliseconds) { FTimeOut = milliseconds; }
    // The wait after the first failure in a row, doubled after each further one up to `most`; the waits
    // under way are measured anew.
    void SetBackOff(int first, int most);
    int BackOff(int failures) const;

    void Post(const TDisplayAddress& display, std::shared_ptr<TDisplayFrame> frame, TKind kind, bool force,
              THeard heard);

    // Commands that may wait for one display; the oldest gives way to a newer one.
    static constexpr int MostWaitingCommands = 32;

    struct TFigures {
        int Tries = 0;            // deliveries begun since the link was made
        bool UnderWay = false;    // a delivery is under way (or the lane's thread about to take the next)
        int WaitingDocuments = 0; // 0 or 1
        int WaitingCommands = 0;
        int Failures = 0; // in a row
    };
    TFigures Figures(const TDisplayAddress& display) const;

  private:
    struct TItem {
        std::shared_ptr<TDisplayFrame> Frame;
        TKind Kind = TKind::Document;
        bool Force = false;
        std::vector<THeard> Heard;
    };
    struct TLane {
        std::deque<TItem> Waiting;
        bool UnderWay = false; // a link thread serves the lane
        int Failures = 0;
        qint64 FailedAt = 0;  // on the link's clock
        qint64 RetryDue = -1; // when a retry is timed for, on the link's clock; -1: none
    };
    // Under FLock.
    bool MayGo(const TLane& lane) const;
    void Pump(const TDisplayAddress& display);
    void ScheduleRetry(const TDisplayAddress& display);
    void Serve(const TDisplayAddress& display, TItem item);
    void Tried(const TDisplayAddress& display, TDisplayOutcome outcome, std::vector<THeard> heard);
    static void Hear(std::vector<THeard> heard, TDisplayOutcome outcome);

    std::unique_ptr<QObject> FContext; // outcomes and retries are queued to it
    mutable std::mutex FLock;          // the lanes and the counts of tries
    std::map<TDisplayAddress, TLane> FLanes;
    std::map<TDisplayAddress, int> FTries;
    TOnTried FOnTried;
    std::atomic<int> FTimeOut{3000};
    std::atomic<int> FFirstBackOff{1000};
    std::atomic<int> FMostBackOff{30000};
    std::atomic<bool> FCancel{false};
    QThreadPool FPool;
};
