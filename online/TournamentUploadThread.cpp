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

#include <QHash>
#include <algorithm>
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

void TUploadQueue::Add(const std::vector<int>& AIDs)
{
    std::lock_guard guard(FLock);
    for (int id : AIDs)
        if (id != 0 && std::find(FIDs.begin(), FIDs.end(), id) == FIDs.end())
            FIDs.push_back(id);
}

void TUploadQueue::Remove(const std::vector<int>& AIDs)
{
    std::lock_guard guard(FLock);
    for (int id : AIDs)
        if (const auto at = std::find(FIDs.begin(), FIDs.end(), id); at != FIDs.end())
            FIDs.erase(at);
}

bool TUploadQueue::Contains(int AID) const
{
    std::lock_guard guard(FLock);
    return std::find(FIDs.begin(), FIDs.end(), AID) != FIDs.end();
}

std::vector<int> TUploadQueue::Items() const
{
    std::lock_guard guard(FLock);
    return FIDs;
}

void TUploadQueue::Clear()
{
    std::lock_guard guard(FLock);
    FIDs.clear();
}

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
    LocationList.Clear();
    CourtList.Clear();
    MatchList.Clear();
    SubMatchList.Clear();
}

void TTournamentUploadThread::SetOnProcess(TOnProgressEvent AHandler)
{
    FOnProcess = std::move(AHandler);
}

bool TTournamentUploadThread::QueuesEmpty() const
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
    LocationList.Add({ALocation->FID});
    SaveUploadLog(QStringLiteral("Upload: 1 location"), kUploadLocationAction, ALocation->FID);
}

void TTournamentUploadThread::UpdateCourtOnline(TCourt* ACourt)
{
    if (!ACourt || !Uploading(ACourt->GetTournament(), FLinkCode))
        return;
    CourtList.Add({ACourt->FID});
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
    std::vector<int> collected{AMatch->FID};
    if (TMatch* twin = AMatch->GetReverseMatch())
        collected.push_back(twin->FID);
    // A round-robin result changes the standings on every line row of its group.
    if (AMatch->FDraw && AMatch->FDraw->IsRoundRobin()) {
        TMatchList rows;
        AMatch->FDraw->GetRoundRobinEntryMatches(&rows);
        for (TMatch* row : rows)
            collected.push_back(row->FID);
    }
    MatchList.Add(collected);
    SaveUploadLog(QStringLiteral("Upload: %1 matches").arg(collected.size()), kUploadMatchesAction, AMatch->FID);
}

void TTournamentUploadThread::UpdateSubMatchOnline(TSubMatch* ASubMatch)
{
    if (!ASubMatch || !Uploading(ASubMatch->GetTournament(), FLinkCode))
        return;
    SubMatchList.Add({ASubMatch->FID});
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
    snapshot.Locations = LocationList.Items();
    snapshot.Courts = CourtList.Items();
    snapshot.Matches = MatchList.Items();
    snapshot.SubMatches = SubMatchList.Items();
    // Paused while the snapshot was taken: what a pause holds back is not sent by a pass already under way.
    if (snapshot.Empty() || InUpdate())
        return;

    DoProcess(StatusBusy);
    if (UploadChanges(snapshot) && FGeneration == snapshot.Generation) {
        LocationList.Remove(snapshot.Locations);
        CourtList.Remove(snapshot.Courts);
        MatchList.Remove(snapshot.Matches);
        SubMatchList.Remove(snapshot.SubMatches);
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

namespace {
// The records of the snapshot's IDs that are still queued and still in the tournament, in snapshot order;
// the IDs of records gone from the tournament leave the snapshot and the queue.
template <class Record, class Records>
std::vector<Record*> Resolve(std::vector<int>& AIDs, TUploadQueue& AQueue, const Records& ARecords)
{
    std::vector<Record*> found;
    if (AIDs.empty())
        return found;
    QHash<int, Record*> byID;
    for (Record* record : ARecords)
        byID.insert(record->FID, record);
    std::vector<int> gone;
    for (int id : AIDs) {
        Record* record = byID.value(id);
        if (!record)
            gone.push_back(id);
        else if (AQueue.Contains(id))
            found.push_back(record);
    }
    AQueue.Remove(gone);
    std::erase_if(AIDs, [&gone](int id) { return std::find(gone.begin(), gone.end(), id) != gone.end(); });
    return found;
}
} // namespace

bool TTournamentUploadThread::BuildRequest(TSnapshot& ASnapshot, bool& ADone)
{
    bool built = false;
    ADone = false;
    const bool ran = OnMainThread([this, &ASnapshot, &built, &ADone] {
        TTournament* t = ::Tournament;
        // A tournament closed since the snapshot is never read: its records are gone from the queues.
        if (!t || FGeneration != ASnapshot.Generation)
            return;
        const std::vector<TLocation*> locations = Resolve<TLocation>(ASnapshot.Locations, LocationList, *t->Locations);
        const std::vector<TCourt*> courts = Resolve<TCourt>(ASnapshot.Courts, CourtList, *t->Courts);
        const std::vector<TMatch*> matches = Resolve<TMatch>(ASnapshot.Matches, MatchList, *t->Matches);
        Resolve<TSubMatch>(ASnapshot.SubMatches, SubMatchList, *t->SubMatches);
        // Rubbers are counted, never sent: a pass of rubbers alone, or of records all gone, is done without
        // an exchange.
        if (locations.empty() && courts.empty() && matches.empty()) {
            ADone = true;
            return;
        }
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
        for (TLocation* location : locations)
            WriteLocation(FSync, root, *location);
        for (TCourt* court : courts)
            WriteCourt(FSync, root, *court);
        for (TMatch* match : matches)
            WriteMatch(FSync, root, *match, choice);
        built = true;
    });
    return ran && built;
}

bool TTournamentUploadThread::UploadChanges(TSnapshot& ASnapshot)
{
    bool done = false;
    if (!BuildRequest(ASnapshot, done))
        // Nothing of the snapshot left to send (closed, gone, or rubbers only), or no hand-over now.
        return done;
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
