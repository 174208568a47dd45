#include "online/TournamentUploadThread.h"

#include "database/DatamodSettings.h"
#include "foundation/DebugLog.h"
#include "foundation/TournamentLog.h"
#include "model/OrvaneTournament.h"
#include "online/PublishRecords.h"
#include "online/PublishTournament.h"
#include "online/SyncServices.h"
#include "platform/system/MainThread.h"
#include "platform/system/Services.h"

#include <chrono>
#include <exception>

namespace {
constexpr int kUploadLogCategory = 6;
constexpr int kUploadMatchesAction = 8;
constexpr int kUploadSubMatchesAction = 11;
constexpr int kUploadCourtAction = 14;
constexpr int kUploadLocationAction = 15;
// A draw changed since the last publication: the change is counted instead of sent.
constexpr int kDrawsChangedUpdate = 202;
// The service does not know the file: it has to be published first.
constexpr int kNotPublishedReply = 3000;
constexpr auto kPassInterval = std::chrono::milliseconds(20);
// How long a pass waits for the main thread to take up its part before it tries again with the next pass.
constexpr int kHandOverTimeoutMs = 5000;

const char* const kNotPublishedText = "Auto-upload has been disabled as you first need to publish this file";

template <class T, class L> std::vector<T*> Copy(L& list)
{
    list.Lock();
    std::vector<T*> items(list.begin(), list.end());
    list.Unlock();
    return items;
}

// Appends what is not queued yet; the list's lock is held only for that.
template <class T, class L> void Enqueue(L& list, const std::vector<T*>& items)
{
    list.Lock();
    for (T* item : items)
        if (!list.Contains(item))
            list.Add(item);
    list.Unlock();
}

template <class T, class L> void Dequeue(L& list, const std::vector<T*>& items)
{
    list.Lock();
    for (T* item : items)
        list.Remove(item);
    list.Unlock();
}

template <class T, class L> bool Queued(L& list, T* item)
{
    list.Lock();
    const bool queued = list.Contains(item);
    list.Unlock();
    return queued;
}

void SaveUploadLog(const QString& text, int action, int id)
{
    TheTournamentLog().Add(text);
    SaveTournamentLog(kUploadLogCategory, action, id);
}

std::unique_ptr<TTournamentUploadThread>& TheUploadThread()
{
    static std::unique_ptr<TTournamentUploadThread> thread;
    return thread;
}
} // namespace

TTournamentUploadThread::TTournamentUploadThread(TLinkCodeFunction ALinkCode) : FLinkCode(std::move(ALinkCode))
{
    FThread = std::thread([this] { Execute(); });
}

TTournamentUploadThread::~TTournamentUploadThread()
{
    {
        std::lock_guard guard(FSleepLock);
        FStop = true;
    }
    FWake.notify_all();
    if (FThread.joinable())
        FThread.join();
}

void TTournamentUploadThread::ClearCache()
{
    ++FGeneration;
    LocationList.Lock();
    LocationList.Clear();
    LocationList.Unlock();
    CourtList.Lock();
    CourtList.Clear();
    CourtList.Unlock();
    MatchList.Lock();
    MatchList.Clear();
    MatchList.Unlock();
    SubMatchList.Lock();
    SubMatchList.Clear();
    SubMatchList.Unlock();
}

void TTournamentUploadThread::SetOnProcess(TOnProgressEvent AHandler)
{
    FOnProcess = std::move(AHandler);
}

std::vector<TLocation*> TTournamentUploadThread::QueuedLocations()
{
    return Copy<TLocation>(LocationList);
}

std::vector<TCourt*> TTournamentUploadThread::QueuedCourts()
{
    return Copy<TCourt>(CourtList);
}

std::vector<TMatch*> TTournamentUploadThread::QueuedMatches()
{
    return Copy<TMatch>(MatchList);
}

std::vector<TSubMatch*> TTournamentUploadThread::QueuedSubMatches()
{
    return Copy<TSubMatch>(SubMatchList);
}

bool TTournamentUploadThread::QueuesEmpty()
{
    return QueuedLocations().empty() && QueuedCourts().empty() && QueuedMatches().empty() && QueuedSubMatches().empty();
}

// --- the feeds (main thread)

namespace {
// Records are queued only for a published tournament that uploads automatically.
bool Uploading(const TTournament* t, const TTournamentUploadThread::TLinkCodeFunction& linkCode)
{
    return t && t->FAutoUploadResults && linkCode && !linkCode().isEmpty();
}
} // namespace

void TTournamentUploadThread::UpdateLocationOnline(TLocation* ALocation)
{
    if (!ALocation || !Uploading(ALocation->GetTournament(), FLinkCode))
        return;
    Enqueue(LocationList, std::vector<TLocation*>{ALocation});
    SaveUploadLog(QStringLiteral("Upload: 1 location"), kUploadLocationAction, ALocation->FID);
}

void TTournamentUploadThread::UpdateCourtOnline(TCourt* ACourt)
{
    if (!ACourt || !Uploading(ACourt->GetTournament(), FLinkCode))
        return;
    Enqueue(CourtList, std::vector<TCourt*>{ACourt});
    SaveUploadLog(QStringLiteral("Upload: 1 court"), kUploadCourtAction, ACourt->FID);
}

void TTournamentUploadThread::UpdateMatchOnline(TMatch* AMatch)
{
    TTournament* t = AMatch ? AMatch->GetTournament() : nullptr;
    if (!Uploading(t, FLinkCode))
        return;
    // Draws changed since the last publication: single matches would not fit the service's draws.
    if (t->FNumDrawsChanged > 0) {
        t->UpdateStatus(kDrawsChangedUpdate, AMatch);
        return;
    }
    std::vector<TMatch*> collected{AMatch};
    if (TMatch* twin = AMatch->GetReverseMatch())
        collected.push_back(twin);
    // A round-robin result changes the standings on every line row of its group.
    if (AMatch->FDraw && AMatch->FDraw->IsRoundRobin()) {
        TMatchList rows;
        AMatch->FDraw->GetRoundRobinEntryMatches(&rows);
        for (TMatch* row : rows)
            collected.push_back(row);
    }
    Enqueue(MatchList, collected);
    SaveUploadLog(QStringLiteral("Upload: %1 matches").arg(collected.size()), kUploadMatchesAction, AMatch->FID);
}

void TTournamentUploadThread::UpdateSubMatchOnline(TSubMatch* ASubMatch)
{
    if (!ASubMatch || !Uploading(ASubMatch->GetTournament(), FLinkCode))
        return;
    Enqueue(SubMatchList, std::vector<TSubMatch*>{ASubMatch});
    SaveUploadLog(QStringLiteral("Upload: ") + QStringLiteral("1") + QStringLiteral(" submatches"),
                  kUploadSubMatchesAction, ASubMatch->FID);
}

// --- the worker

bool TTournamentUploadThread::OnMainThread(const std::function<void()>& AWork)
{
    return SynchronizeWithMainThread(AWork, kHandOverTimeoutMs, &FStop);
}

void TTournamentUploadThread::Execute()
{
    while (!FStop) {
        if (FUpdateCount == 0) {
            try {
                Pass();
            } catch (const std::exception&) {
                // The pass is lost, not the thread: the records stay queued for the next one.
            }
        }
        std::unique_lock guard(FSleepLock);
        FWake.wait_for(guard, kPassInterval, [this] { return FStop.load(); });
    }
}

void TTournamentUploadThread::DoProcess(int AStatus)
{
    FLastStatus = AStatus;
    OnMainThread([this, AStatus] {
        if (FOnProcess)
            FOnProcess(this, AStatus);
    });
}

void TTournamentUploadThread::Pass()
{
    TSnapshot snapshot;
    snapshot.Generation = FGeneration;
    snapshot.Locations = Copy<TLocation>(LocationList);
    snapshot.Courts = Copy<TCourt>(CourtList);
    snapshot.Matches = Copy<TMatch>(MatchList);
    snapshot.SubMatches = Copy<TSubMatch>(SubMatchList);
    // Paused while the snapshot was taken: what a pause holds back is not sent by a pass already under way.
    if (snapshot.Empty() || InUpdate())
        return;

    DoProcess(StatusBusy);
    if (UploadChanges(snapshot) && FGeneration == snapshot.Generation) {
        Dequeue(LocationList, snapshot.Locations);
        Dequeue(CourtList, snapshot.Courts);
        Dequeue(MatchList, snapshot.Matches);
        Dequeue(SubMatchList, snapshot.SubMatches);
        const int matches = int(snapshot.Matches.size()), subMatches = int(snapshot.SubMatches.size());
        OnMainThread([this, &snapshot, matches, subMatches] {
            TTournament* t = ::Tournament;
            if (!t || FGeneration != snapshot.Generation)
                return;
            t->SetNumResultsAutoPublished(t->FNumResultsAutoPublished + matches);
            t->SetNumResultsAutoPublished(t->FNumResultsAutoPublished + subMatches);
        });
    }
    bool switchedOff = false;
    OnMainThread([&switchedOff] { switchedOff = !::Tournament || !::Tournament->FAutoUploadResults; });
    if (switchedOff)
        ClearCache();
    DoProcess(StatusIdle);
}

bool TTournamentUploadThread::BuildRequest(const TSnapshot& ASnapshot)
{
    bool built = false;
    const bool ran = OnMainThread([this, &ASnapshot, &built] {
        TTournament* t = ::Tournament;
        // A tournament closed since the snapshot is never read: its records are gone from the queues.
        if (!t || FGeneration != ASnapshot.Generation)
            return;
        const int choice = ScheduledMatchesChoice();
        FSync.Init(QStringLiteral("UPDATETOURNAMENT"));
        AddSyncHeader(FSync, true);
        TXMLNode* root =
            FSync.AddTournament(ReadSettingString(QStringLiteral("UniCode"), QString()),
                                t->TournamentInformation ? t->TournamentInformation->FTournamentName : QString(), 0,
                                t->FSport, t->FTournamentType);
        const QString zone = ReadSettingString(QStringLiteral("TimeZone"), QString());
        // The remarks' time stamps go out in the file's own zone, also before it was published in this run.
        SetPublishTimeZone(zone);
        FSync.AddStringItem(root, QStringLiteral("TimeZone"), zone);
        FSync.AddDateTimeItem(root, QStringLiteral("LastUpdated"), Now());
        int written = 0;
        for (TLocation* location : ASnapshot.Locations)
            if (Queued(LocationList, location)) {
                WriteLocation(FSync, root, *location);
                ++written;
            }
        for (TCourt* court : ASnapshot.Courts)
            if (Queued(CourtList, court)) {
                WriteCourt(FSync, root, *court);
                ++written;
            }
        for (TMatch* match : ASnapshot.Matches)
            if (Queued(MatchList, match)) {
                WriteMatch(FSync, root, *match, choice);
                ++written;
            }
        // Rubbers are counted, never sent: a pass of rubbers alone is done without an exchange.
        built = written > 0;
    });
    return ran && built;
}

bool TTournamentUploadThread::UploadChanges(const TSnapshot& ASnapshot)
{
    if (!BuildRequest(ASnapshot))
        // Nothing of the snapshot left to send (closed, or rubbers only), or no hand-over now.
        return FGeneration == ASnapshot.Generation && ASnapshot.Locations.empty() && ASnapshot.Courts.empty() &&
               ASnapshot.Matches.empty();
    FSync.SetTimeout(FTimeout);
    FSync.ApplySyncLogging();
    if (FSync.Synchronize() == SYNC_OK)
        return true;
    const int id = FSync.ResultID();
    switch (id) {
    case SYNC_NO_CONNECTION:
    case SYNC_TIMEOUT:
    case SYNC_TRANSFER_FAILED:
        // The service could not be reached: the same records go with the next pass.
        return false;
    case kNotPublishedReply:
        if (FGeneration == ASnapshot.Generation)
            OnMainThread([this] { HandleNotPublished(); });
        return false;
    case 0:
        // A reply without a result group.
        return true;
    default: {
        // A retry would get the same answer; the organiser's support finds it in the daily log.
        const QString line = QStringLiteral("Upload: the online service refused the changes, error %1: %2")
                                 .arg(id)
                                 .arg(FSync.ResultMessage());
        OnMainThread([line] { WriteDebugLog(line); });
        return true;
    }
    }
}

void TTournamentUploadThread::HandleNotPublished()
{
    TTournament* t = ::Tournament;
    if (!t || !t->FAutoUploadResults)
        return;
    WriteSettingBool(QStringLiteral("AutoUploadResults"), false);
    t->FAutoUploadResults = false;
    MessageDlg(QString::fromLatin1(kNotPublishedText), TMsgDlgType::mtError, mbOK);
}

// --- the program's one instance

TTournamentUploadThread* UploadThread()
{
    return TheUploadThread().get();
}

void CreateUploadThread(TTournamentUploadThread::TLinkCodeFunction ALinkCode)
{
    TheUploadThread().reset();
    TheUploadThread() = std::make_unique<TTournamentUploadThread>(std::move(ALinkCode));
}

void FreeUploadThread()
{
    TheUploadThread().reset();
}

void ConnectUploadFeeds(TTournament& ATournament)
{
    ATournament.FOnUploadMatch = [](TMatch* match) {
        if (TTournamentUploadThread* thread = UploadThread())
            thread->UpdateMatchOnline(match);
    };
    ATournament.FOnUploadCourt = [](TCourt* court) {
        if (TTournamentUploadThread* thread = UploadThread())
            thread->UpdateCourtOnline(court);
    };
    ATournament.FOnUploadLocation = [](TLocation* location) {
        if (TTournamentUploadThread* thread = UploadThread())
            thread->UpdateLocationOnline(location);
    };
    ATournament.FOnUploadSubMatch = nullptr;
}
