#pragma once
// The background upload of a published tournament: every saved match, court and location is queued by the
// main window's feeds and sent to the online service in "UPDATETOURNAMENT" requests from a thread of its own,
// so that the organiser never waits for the service. A record stays queued while the service cannot be
// reached and leaves when the service took it (or answered with an error a retry would not cure).
//
// Only the exchange itself runs on the worker: reading the tournament and its settings, writing the request,
// the answer that switches the upload off, and the counters run on the main thread, handed over and waited
// for, and each such wait ends when the thread is asked to stop.
//
// The queues hold the records' IDs, not the records: a court deleted or a draw made again while the service
// cannot be reached frees records that are still queued. Each pass looks its IDs up in the open tournament
// and drops those whose record is gone.
#include "model/core/ModelBase.h"
#include "model/matches/Matches.h"
#include "model/schedule/Schedule.h"
#include "online/XZJSync.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// IDs in queue order, each at most once, behind a lock of its own.
class TUploadQueue {
  public:
    // Appends the IDs not queued yet; an ID of 0 (a record without its row) is never queued.
    void Add(const std::vector<int>& AIDs);
    // Removes one occurrence of each.
    void Remove(const std::vector<int>& AIDs);
    bool Contains(int AID) const;
    std::vector<int> Items() const;
    void Clear();

  private:
    mutable std::mutex FLock;
    std::vector<int> FIDs;
};

class TTournamentUploadThread {
  public:
    // The status the worker reports before (11) and after (12) a pass that had something to send.
    using TOnProgressEvent = std::function<void(TTournamentUploadThread* Sender, int AStatus)>;
    // The open tournament's link code, read on the main thread; not empty when the file is published.
    using TLinkCodeFunction = std::function<QString()>;

    static constexpr int StatusBusy = 11;
    static constexpr int StatusIdle = 12;
    static constexpr int DefaultTimeout = 5000;

    // Starts the worker at once.
    explicit TTournamentUploadThread(TLinkCodeFunction ALinkCode);
    // Stops the worker and waits for it; an exchange under way may take up to its time-out.
    ~TTournamentUploadThread();
    TTournamentUploadThread(const TTournamentUploadThread&) = delete;
    TTournamentUploadThread& operator=(const TTournamentUploadThread&) = delete;

    // Empties the four queues: the tournament they point into is closing.
    void ClearCache();
    // Passes are skipped while paused; each BeginUpdate needs its EndUpdate.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate() { --FUpdateCount; }
    bool InUpdate() const { return FUpdateCount > 0; }

    // The feeds, on the main thread: the model's upload events of the open tournament point here.
    void UpdateLocationOnline(TLocation* ALocation);
    void UpdateCourtOnline(TCourt* ACourt);
    void UpdateMatchOnline(TMatch* AMatch);
    void UpdateSubMatchOnline(TSubMatch* ASubMatch);

    // Called on the main thread; it must not wait for the worker.
    void SetOnProcess(TOnProgressEvent AHandler);
    int LastStatus() const { return FLastStatus; }
    // The time-out of one exchange in milliseconds.
    void SetTimeout(int AMs) { FTimeout = AMs; }

    // The queued records' IDs, in queue order.
    std::vector<int> QueuedLocations() const { return LocationList.Items(); }
    std::vector<int> QueuedCourts() const { return CourtList.Items(); }
    std::vector<int> QueuedMatches() const { return MatchList.Items(); }
    std::vector<int> QueuedSubMatches() const { return SubMatchList.Items(); }
    bool QueuesEmpty() const;

  private:
    struct TSnapshot {
        std::vector<int> Locations;
        std::vector<int> Courts;
        std::vector<int> Matches;
        std::vector<int> SubMatches;
        unsigned Generation = 0;
        bool Empty() const { return Locations.empty() && Courts.empty() && Matches.empty() && SubMatches.empty(); }
    };

    void Execute();
    void Pass();
    // True when the snapshot's records are done with: taken by the service, refused for good, or gone.
    bool UploadChanges(TSnapshot& ASnapshot);
    // Writes the request on the main thread; false when no request is to go, with ADone telling whether
    // the snapshot is done with (nothing of it left to send). Records gone from the tournament leave the
    // snapshot and their queues here.
    bool BuildRequest(TSnapshot& ASnapshot, bool& ADone);
    void HandleNotPublished();
    void DoProcess(int AStatus);
    // Runs the work on the main thread and waits; false when it did not run (stopping, or the main thread
    // did not take it up in time).
    bool OnMainThread(const std::function<void()>& AWork);

    std::atomic<int> FUpdateCount{0};
    TOnProgressEvent FOnProcess;
    std::atomic<int> FLastStatus{0};
    TUploadQueue LocationList;
    TUploadQueue CourtList;
    TUploadQueue MatchList;
    TUploadQueue SubMatchList;
    // Raised by every ClearCache: a record of an older generation may belong to a tournament now closed.
    std::atomic<unsigned> FGeneration{0};
    std::atomic<int> FTimeout{DefaultTimeout};
    TLinkCodeFunction FLinkCode;
    // The request belongs to the worker, except while the main thread writes it and the worker waits.
    TXZJSync FSync{QStringLiteral("UPDATETOURNAMENT")};

    std::atomic<bool> FStop{false};
    std::mutex FSleepLock;
    std::condition_variable FWake;
    std::thread FThread;
};

// The one upload thread of the program, made and freed by the main window; none while there is no window.
TTournamentUploadThread* UploadThread();
void CreateUploadThread(TTournamentUploadThread::TLinkCodeFunction ALinkCode);
void FreeUploadThread();
// Points the open tournament's upload events at the upload thread's feeds; the rubbers' event stays
// unassigned, so that a saved rubber queues nothing and its team match is sent when it is saved itself.
void ConnectUploadFeeds(TTournament& ATournament);
