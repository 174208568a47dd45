// The background upload against the loopback online service: what the feeds queue, what a pass sends, and
// what each kind of answer does to the queues, the file's settings and the organiser.
#include "online/TournamentUploadThread.h"
#include "database/DatamodSettings.h"
#include "foundation/DebugLog.h"
#include "model/OrvaneTournament.h"
#include "online/HttpsTransfer.h"
#include "online/PublishRecords.h"
#include "online/XZJSync.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/ReservedPort.h"
#include "tests/support/ScopedDataDir.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/SettingsFile.h"
#include "tests/support/SyncServiceHandler.h"
#include "tests/support/EventsUntil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Both the key under which a reply is scripted in the service and the one by which the received
// requests are read back, so the two must stay the same.
const QString kUpdate = QStringLiteral("UPDATETOURNAMENT");
const QByteArray kTaken = R"(<?xml version="1.0"?><ORVANEXML VERSION="1.0"><GROUP ID="Result"></GROUP></ORVANEXML>)";
const QString kNotPublished = QStringLiteral("Auto-upload has been disabled as you first need to publish this file");

// Lets the main thread take up the worker's hand-overs while the condition is awaited.
bool WaitUntil(const std::function<bool()>& condition, int boundMs = 10000)
{
    return ProcessEventsUntil(condition, boundMs);
}

// How often the record's ID item occurs in the request.
int Occurrences(const QString& body, int id)
{
    // The match runs from the ID tag to its closing tag, so 30 is not found inside 1030. It
    // doesn't look at the group, though: a court and a match with the same number would count
    // together, so the tests give their records distinct numbers.
    return int(body.count(QStringLiteral("<ITEM ID=\"ID\" TYPE=\"Integer\">%1</ITEM>").arg(id)));
}

// The fields are in another order than the arguments of FOnSaveTournamentLog, which passes the
// text before the data. The callback in SetUp puts them in place, so a field moved here must be
// moved there too.
struct TLogRow {
    int Group, Action, Data;
    QString Text;
};

// Ties a real tournament and a real upload thread to a loopback HTTPS service. Results saved in
// the model reach the thread through the tournament's upload callbacks, and the tests then watch
// the queues, the requests received and the recorded statuses.
class UploadThreadTest : public ::testing::Test {
  protected:
    // The order matters: the certificate is trusted and the service's address set before the
    // thread is made, so no pass can start with the old address. The feeds are connected last,
    // once there is a thread to receive them.
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Certificate = MakeTestCertificate(Dir.path(), QStringLiteral("service"));
        SetTrustedCertificateFile(Certificate.CertFile);
        FSavedBase = SyncBaseAddress();
        Https = std::make_unique<HttpsStandIn>(Certificate, Service.Handler());
        ASSERT_TRUE(Https->Listening());
        SetSyncBaseAddress(Https->BaseUrl());
        Service.SetReply(kUpdate, kTaken);

        T.FAutoUploadResults = true;
        WriteSettingBool(QStringLiteral("AutoUploadResults"), true);
        WriteSettingString(QStringLiteral("UniCode"), QStringLiteral("SO-2026"));
        T.FOnSaveTournamentLog = [this](int group, int action, const QString& text, int data) {
            Log.push_back({group, action, data, text});
        };
        Draw = T.Draws->Add();
        Draw->FID = 20;
        Draw->FDrawType = dtElimination;
        Draw->FDrawSize = 64;
        // Published as it is now: a draw made from here on counts as a change.
        T.SetState({tsOpen});

        MakeThread();
        // The feeds look up the Thread member at each call instead of holding the thread itself. A
        // test can therefore replace the thread and the feeds follow, but nothing may be saved
        // while the member is empty.
        T.FOnUploadMatch = [this](TMatch* m) { Thread->UpdateMatchOnline(m); };
        T.FOnUploadCourt = [this](TCourt* c) { Thread->UpdateCourtOnline(c); };
        T.FOnUploadLocation = [this](TLocation* l) { Thread->UpdateLocationOnline(l); };
    }

    void TearDown() override
    {
        Thread.reset();
        Https.reset();
        SetTrustedCertificateFile(QString());
        SetSyncBaseAddress(FSavedBase);
    }

    void MakeThread()
    {
        Thread = std::make_unique<TTournamentUploadThread>([this] { return LinkCode; });
        // The status is stored before OnBusy runs, so a hook already finds its own pass in
        // Statuses.
        Thread->SetOnProcess([this](TTournamentUploadThread*, int status) {
            Statuses.push_back(status);
            if (status == TTournamentUploadThread::StatusBusy && OnBusy)
                OnBusy();
        });
    }

    // The number serves as record ID and as planning position alike. In a round robin that
    // position tells line and column, so there the caller has to choose it with care.
    TMatch* AddMatch(int id, TDraw* draw = nullptr)
    {
        TMatch* m = T.Matches->Add();
        m->FID = id;
        m->FPlanning = id;
        m->SetDraw(draw ? draw : Draw);
        return m;
    }

    // A result entered and saved through the model, as the result entry does.
    static void SaveResult(TMatch* m, int winner)
    {
        // CacheUpdate has to come before the change and Save after it. Save is what leads to
        // FOnUploadMatch, and so to the queue.
        m->CacheUpdate();
        m->FWinner = winner;
        m->Save();
    }

    int PassesEnded() const
    {
        // Counts over the whole life of Statuses, so a test that replaces the thread must clear
        // the list to count the new one's passes alone.
        return int(std::count(Statuses.begin(), Statuses.end(), TTournamentUploadThread::StatusIdle));
    }

    // Waits until the passes that have begun by now have ended, and one more after them.
    bool WaitForFurtherPass()
    {
        const int ended = PassesEnded();
        // One more idle status would not do, as it may belong to a pass that was already running.
        // With 3 ended and a fourth under way, the wait lasts until 5, and the fifth pass began
        // after the call.
        return WaitUntil([&] { return PassesEnded() >= ended + 2; });
    }

    std::vector<TSyncRequest> Updates() const { return Service.Requests(kUpdate); }

    QTemporaryDir Dir;
    TTestCertificate Certificate;
    TSyncServiceHandler Service;
    std::unique_ptr<HttpsStandIn> Https;
    ScopedSettingsFile Settings;
    ScopedPrompter Prompter;
    TTournament T;
    TDraw* Draw = nullptr;
    // Read through the callback given to the thread, so a test can change it without making a new
    // thread.
    QString LinkCode = QStringLiteral("LINK-1");
    std::vector<TLogRow> Log;
    std::vector<int> Statuses;
    // Called at the start of a pass, so a test can step in while that pass is under way.
    std::function<void()> OnBusy;
    std::unique_ptr<TTournamentUploadThread> Thread;

  private:
    QString FSavedBase;
};
} // namespace

TEST_F(UploadThreadTest, MatchesStayQueuedWhileTheServiceIsDownAndGoOnceWhenItAnswers)
{
    Service.SetReply(kUpdate, TStandInReply{503, QByteArray("down")});
    std::vector<TMatch*> matches;
    for (int i = 1; i <= 50; ++i)
        matches.push_back(AddMatch(1000 + i));
    // The results are entered between two passes.
    Thread->BeginUpdate();
    for (TMatch* m : matches)
        SaveResult(m, wnSide1);
    // A second result of the same match before the next pass queues nothing new.
    SaveResult(matches[0], wnSide2);
    // There were 51 saves for 50 matches: the queue holds a match once, however often it is saved.
    EXPECT_EQ(Thread->QueuedMatches().size(), 50u);
    Thread->EndUpdate();

    // A second request shows that the pass was tried again by itself, with no new result to set it
    // off.
    ASSERT_TRUE(WaitUntil([&] { return Updates().size() >= 2; }));
    ASSERT_TRUE(WaitForFurtherPass());
    EXPECT_EQ(Thread->QueuedMatches().size(), 50u);
    EXPECT_EQ(T.FNumResultsAutoPublished, 0);

    Service.SetReply(kUpdate, kTaken);
    ASSERT_TRUE(WaitUntil([&] { return T.FNumResultsAutoPublished == 50; }));
    EXPECT_TRUE(Thread->QueuesEmpty());
    // The accepted request is the last in this list, because the queues are empty after it and
    // nothing is left to send.
    const std::vector<TSyncRequest> updates = Updates();
    const QString sent = updates.back().Body;
    for (TMatch* m : matches)
        EXPECT_EQ(Occurrences(sent, m->FID), 1) << m->FID;
    EXPECT_TRUE(sent.contains(R"(<ITEM ID="XZJCode" TYPE="String">SO-2026</ITEM>)")) << sent.toStdString();
    // Every attempt carried the whole queue.
    for (const TSyncRequest& request : updates)
        EXPECT_EQ(Occurrences(request.Body, 1050), 1);
}

TEST_F(UploadThreadTest, ARoundRobinResultQueuesItsMirrorAndTheLineRows)
{
    // The pause is never ended in this test, so no pass can empty the queue while its content and
    // order are checked.
    Thread->BeginUpdate();
    // Adding a draw raises FNumDrawsChanged, and while that is not zero a saved match is not
    // queued. It has to be back at zero before the first result is saved.
    TDraw* group = T.Draws->Add();
    group->FID = 21;
    group->FDrawType = dtRoundRobin;
    group->FDrawSize = 4;
    // Published with the group.
    T.FNumDrawsChanged = 0;
    TMatch* cell = nullptr;
    TMatch* mirror = nullptr;
    // The number is line * 1000 + column, where column 0 is the line row. Without the diagonal
    // each line has four records, 16 in all; the cell 1002 has 2001 as its mirror.
    for (int line = 1; line <= 4; ++line)
        for (int column = 0; column <= 4; ++column) {
            if (line == column)
                continue;
            TMatch* m = AddMatch(line * 1000 + column, group);
            if (line == 1 && column == 2)
                cell = m;
            if (line == 2 && column == 1)
                mirror = m;
        }
    SaveResult(cell, wnSide1);

    const std::vector<int> queued = Thread->QueuedMatches();
    // The six are the cell 1002, its mirror 2001 and the line rows 1000, 2000, 3000 and 4000, in
    // that order.
    ASSERT_EQ(queued.size(), 6u);
    EXPECT_EQ(queued[0], cell->FID);
    EXPECT_EQ(queued[1], mirror->FID);
    // The line rows, the first column of each line.
    for (int i = 2; i < 6; ++i)
        EXPECT_EQ(queued[size_t(i)], (i - 1) * 1000);
    ASSERT_EQ(Log.size(), 1u);
    EXPECT_EQ(Log[0].Text, QStringLiteral("Upload: 6 matches\r\n"));
    EXPECT_EQ(Log[0].Group, 6);
    EXPECT_EQ(Log[0].Action, 8);
    // The whole feed gives one log row, and it carries the match that was saved, not its mirror or
    // a line row.
    EXPECT_EQ(Log[0].Data, cell->FID);

    // The log counts what was collected, also what was queued already.
    SaveResult(mirror, wnSide2);
    EXPECT_EQ(Thread->QueuedMatches().size(), 6u);
    ASSERT_EQ(Log.size(), 2u);
    EXPECT_EQ(Log[1].Text, QStringLiteral("Upload: 6 matches\r\n"));
}

TEST_F(UploadThreadTest, CourtsAndLocationsAreQueuedWithTheirLogLines)
{
    Thread->BeginUpdate();
    TLocation* location = T.Locations->Add();
    location->FID = 40;
    TCourt* court = T.Courts->Add();
    court->FID = 30;
    court->Save();
    court->Save();
    location->Save();
    EXPECT_EQ(Thread->QueuedCourts(), std::vector<int>{30});
    EXPECT_EQ(Thread->QueuedLocations(), std::vector<int>{40});
    // The court's second save adds no queue entry but does write its log line, so the location's
    // line is the third.
    ASSERT_EQ(Log.size(), 3u);
    EXPECT_EQ(Log[0].Text, QStringLiteral("Upload: 1 court\r\n"));
    EXPECT_EQ(Log[0].Action, 14);
    EXPECT_EQ(Log[0].Data, 30);
    EXPECT_EQ(Log[2].Text, QStringLiteral("Upload: 1 location\r\n"));
    EXPECT_EQ(Log[2].Action, 15);
    EXPECT_EQ(Log[2].Group, 6);
    EXPECT_EQ(Log[2].Data, 40);

    Thread->EndUpdate();
    ASSERT_TRUE(WaitUntil([&] { return Thread->QueuesEmpty(); }));
    const QString sent = Updates().back().Body;
    // The text has no white space between the tags, so this also requires the ID to be the first
    // item of its group.
    EXPECT_TRUE(sent.contains(R"(<GROUP ID="Court"><ITEM ID="ID" TYPE="Integer">30</ITEM>)")) << sent.toStdString();
    EXPECT_TRUE(sent.contains(R"(<GROUP ID="Location"><ITEM ID="ID" TYPE="Integer">40</ITEM>)"));
    // Courts and locations are no results.
    EXPECT_EQ(T.FNumResultsAutoPublished, 0);
}

TEST_F(UploadThreadTest, FeedsQueueNothingUnlessTheFileUploadsAndDrawsAreAsPublished)
{
    Thread->BeginUpdate();
    TMatch* m = AddMatch(1001);
    TCourt* court = T.Courts->Add();
    court->FID = 30;
    // The matches column is the expected queue size and also the expected number of log rows,
    // since a refused match must not be logged either.
    struct Case {
        const char* name;
        bool autoUpload;
        const char* linkCode;
        int drawsChanged;
        size_t matches;
        int statusUpdates;
    } cases[] = {
        {"uploading", true, "LINK-1", 0, 1, 0},
        {"upload off", false, "LINK-1", 0, 0, 0},
        {"not published", true, "", 0, 0, 0},
        {"draws changed", true, "LINK-1", 1, 0, 1},
    };
    for (const Case& c : cases) {
        Thread->ClearCache();
        Log.clear();
        T.FStatusUpdate1 = 0;
        T.FAutoUploadResults = c.autoUpload;
        LinkCode = QLatin1String(c.linkCode);
        T.FNumDrawsChanged = c.drawsChanged;
        // The winner changes sides at each turn, so every case saves a real change and not the
        // result that is already there.
        SaveResult(m, m->FWinner == wnSide1 ? wnSide2 : wnSide1);
        EXPECT_EQ(Thread->QueuedMatches().size(), c.matches) << c.name;
        EXPECT_EQ(Log.size(), c.matches) << c.name;
        EXPECT_EQ(T.FStatusUpdate1, c.statusUpdates) << c.name;
        // The court is saved only after the log and the status counter are checked, so its own log
        // row doesn't disturb them.
        court->Save();
        // Changed draws hold back matches but not courts: in the last case no match is queued, yet
        // the court is.
        EXPECT_EQ(Thread->QueuedCourts().size(), c.autoUpload && *c.linkCode ? 1u : 0u) << c.name;
    }
}

TEST_F(UploadThreadTest, NotPublishedAnswerSwitchesTheUploadOffOnce)
{
    Service.SetReply(kUpdate, TSyncServiceHandler::ErrorReply(3000, QStringLiteral("Not published")));
    // With the pause both matches go out in one pass, so the single request and the single message
    // below are certain.
    Thread->BeginUpdate();
    SaveResult(AddMatch(1001), wnSide1);
    SaveResult(AddMatch(1002), wnSide1);
    Thread->EndUpdate();

    ASSERT_TRUE(WaitUntil([&] { return Thread->QueuesEmpty(); }));
    ASSERT_TRUE(WaitUntil([&] { return PassesEnded() >= 1; }));
    EXPECT_FALSE(T.FAutoUploadResults);
    // The fallback is true, so false can only come from the settings file: a missing entry would
    // fail here.
    EXPECT_FALSE(ReadSettingBool(QStringLiteral("AutoUploadResults"), true));
    EXPECT_EQ(Prompter->Messages, QStringList{kNotPublished});
    EXPECT_EQ(Updates().size(), 1u);
    EXPECT_EQ(T.FNumResultsAutoPublished, 0);
    // Switched off, the feeds queue nothing more.
    SaveResult(AddMatch(1003), wnSide1);
    EXPECT_TRUE(Thread->QueuesEmpty());
}

TEST_F(UploadThreadTest, AnErrorAnswerDropsThePassWithADailyLogLine)
{
    // The debug log is started inside a temporary data directory, so the line looked for below can
    // only come from this test.
    QTemporaryDir data;
    ScopedDataDir scoped(data.path());
    StartDebugLog();
    Service.SetReply(kUpdate, TSyncServiceHandler::ErrorReply(4711, QStringLiteral("Broken record")));
    SaveResult(AddMatch(1001), wnSide1);

    ASSERT_TRUE(WaitUntil([&] { return Thread->QueuesEmpty() && PassesEnded() >= 1; }));
    EXPECT_EQ(Updates().size(), 1u);
    // Unlike error 3000, another error code costs only the records of this pass: the upload stays
    // on and the organiser sees no message.
    EXPECT_TRUE(T.FAutoUploadResults);
    EXPECT_TRUE(Prompter->Messages.isEmpty());
    QFile log(DebugLog().FileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("error 4711: Broken record"))) << text.toStdString();
}

TEST_F(UploadThreadTest, ATimeOutKeepsTheRecordsWhileTheMainThreadGoesOn)
{
    // The client gives up after 300 ms while the service holds its answer for 1500 ms, so the pass
    // ends without a reply, although the reply would have been a good one.
    Thread->SetTimeout(300);
    Service.SetReply(kUpdate, TStandInReply{200, kTaken, 1500});
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    TMatch* m = AddMatch(1001);
    SaveResult(m, wnSide1);

    ASSERT_TRUE(WaitUntil([&] { return PassesEnded() >= 1; }));
    EXPECT_EQ(Thread->QueuedMatches(), std::vector<int>{m->FID});
    // The exchange blocked the worker only.
    EXPECT_GE(ticks, 5);
    EXPECT_EQ(T.FNumResultsAutoPublished, 0);
}

TEST_F(UploadThreadTest, ATournamentClosedDuringThePassIsNeverRead)
{
    // The tournament closes between the snapshot and the writing of the request.
    OnBusy = [this] {
        OnBusy = nullptr;
        Thread->ClearCache();
    };
    SaveResult(AddMatch(1001), wnSide1);
    ASSERT_TRUE(WaitUntil([&] { return PassesEnded() >= 1; }));
    // The pass still reports its end although nothing was sent, so code that waits for the idle
    // status is not left hanging.
    EXPECT_TRUE(Updates().empty());
    EXPECT_TRUE(Thread->QueuesEmpty());
    EXPECT_EQ(T.FNumResultsAutoPublished, 0);

    // A result saved afterwards goes out normally and alone, so clearing the cache neither stops
    // the thread nor lets the earlier match come back.
    SaveResult(AddMatch(1002), wnSide1);
    ASSERT_TRUE(WaitUntil([&] { return Thread->QueuesEmpty() && Updates().size() == 1; }));
    EXPECT_EQ(Occurrences(Updates()[0].Body, 1002), 1);
    EXPECT_EQ(Occurrences(Updates()[0].Body, 1001), 0);
}

TEST_F(UploadThreadTest, RecordsDeletedWhileTheServiceIsDownLeaveTheQueueUnread)
{
    Service.SetReply(kUpdate, TStandInReply{503, QByteArray("down")});
    TLocation* location = T.Locations->Add();
    location->FID = 40;
    TCourt* deleted = T.Courts->Add();
    deleted->FID = 30;
    TCourt* kept = T.Courts->Add();
    kept->FID = 31;
    TMatch* remade = AddMatch(1001);
    TMatch* played = AddMatch(1002);
    // All five records are queued under one pause, so the first request already carries them
    // together.
    Thread->BeginUpdate();
    deleted->Save();
    kept->Save();
    location->Save();
    SaveResult(remade, wnSide1);
    SaveResult(played, wnSide1);
    Thread->EndUpdate();
    ASSERT_TRUE(WaitUntil([&] { return !Updates().empty(); }));
    ASSERT_TRUE(WaitForFurtherPass());
    EXPECT_EQ(Thread->QueuedCourts(), (std::vector<int>{30, 31}));

    // Between two passes the court is deleted and the draw made again: both records are freed.
    deleted->Delete();
    remade->Delete();
    const size_t triedBefore = Updates().size();
    // One further request could have been written before the deletion. The second one after the
    // count was taken must have been started later: with 3 tried before, the wait lasts until 5.
    ASSERT_TRUE(WaitUntil([&] { return Updates().size() > triedBefore + 1; }));
    EXPECT_EQ(Thread->QueuedCourts(), std::vector<int>{31});
    EXPECT_EQ(Thread->QueuedMatches(), std::vector<int>{1002});
    const QString tried = Updates().back().Body;
    EXPECT_EQ(Occurrences(tried, 30), 0) << tried.toStdString();
    EXPECT_EQ(Occurrences(tried, 1001), 0);
    EXPECT_EQ(Occurrences(tried, 31), 1);

    Service.SetReply(kUpdate, kTaken);
    // Three records are sent, but only match 1002 counts as a result; court 31 and location 40 do
    // not.
    ASSERT_TRUE(WaitUntil([&] { return Thread->QueuesEmpty() && T.FNumResultsAutoPublished == 1; }));

    // A queue whose records are all gone empties in a pass without an exchange.
    Thread->BeginUpdate();
    kept->Save();
    kept->Delete();
    // Both counts are taken before the pause ends, as the pass may start right after it.
    const size_t sent = Updates().size();
    const int ended = PassesEnded();
    Thread->EndUpdate();
    ASSERT_TRUE(WaitUntil([&] { return Thread->QueuesEmpty() && PassesEnded() > ended; }));
    EXPECT_EQ(Updates().size(), sent);
}

TEST_F(UploadThreadTest, RubbersAreCountedButNeverSent)
{
    Thread->BeginUpdate();
    TMatch* m = AddMatch(1001);
    SaveResult(m, wnSide1);
    TSubMatch* rubber = T.SubMatches->Add();
    rubber->FID = 501;
    // The fixture connects no feed for rubbers, so the thread is called directly.
    Thread->UpdateSubMatchOnline(rubber);
    ASSERT_EQ(Log.size(), 2u);
    EXPECT_EQ(Log[1].Text, QStringLiteral("Upload: 1 submatches\r\n"));
    EXPECT_EQ(Log[1].Action, 11);
    Thread->EndUpdate();

    // The match and the rubber each add one to the count, though only the match is in the request.
    ASSERT_TRUE(WaitUntil([&] { return T.FNumResultsAutoPublished == 2; }));
    EXPECT_TRUE(Thread->QueuesEmpty());
    ASSERT_EQ(Updates().size(), 1u);
    EXPECT_EQ(Occurrences(Updates()[0].Body, 501), 0);
    EXPECT_EQ(Occurrences(Updates()[0].Body, 1001), 1);
}

TEST_F(UploadThreadTest, PausesNestAndStatusEventsFrameEachPass)
{
    Thread->BeginUpdate();
    Thread->BeginUpdate();
    SaveResult(AddMatch(1001), wnSide1);
    Thread->EndUpdate();
    // Two pauses were begun and one ended, so the thread is still paused. Only the second
    // EndUpdate lets the queued match go.
    EXPECT_TRUE(Thread->InUpdate());
    EXPECT_TRUE(Updates().empty());
    Thread->EndUpdate();
    EXPECT_FALSE(Thread->InUpdate());
    ASSERT_TRUE(WaitUntil([&] { return PassesEnded() >= 1; }));
    // Exactly one pair, busy (11) then idle (12): the time spent paused reported no pass of its
    // own.
    EXPECT_EQ(Statuses, (std::vector<int>{11, 12}));
    EXPECT_EQ(Thread->LastStatus(), 12);
    EXPECT_EQ(Updates().size(), 1u);
}

TEST_F(UploadThreadTest, SwitchingTheUploadOffEmptiesTheQueuesAfterThePass)
{
    Service.SetReply(kUpdate, TStandInReply{503, QByteArray("down")});
    SaveResult(AddMatch(1001), wnSide1);
    ASSERT_TRUE(WaitUntil([&] { return PassesEnded() >= 1; }));
    EXPECT_FALSE(Thread->QueuesEmpty());
    T.FAutoUploadResults = false;
    // Nothing is fed and ClearCache is not called after the switch, so it is the thread itself
    // that notices the setting and drops the match it had kept.
    ASSERT_TRUE(WaitUntil([&] { return Thread->QueuesEmpty(); }));
}

TEST_F(UploadThreadTest, EveryTransportFailureKeepsTheRecords)
{
    // The port is held for the whole test without anything answering on it, so the connection is
    // refused in the last case.
    const TReservedPort closed;
    ASSERT_NE(closed.Port(), 0);
    const QString refusing = QStringLiteral("https://127.0.0.1:%1").arg(closed.Port());
    struct Case {
        const char* name;
        TStandInReply reply;
        bool refused;
    } cases[] = {
        {"HTTP error", {503, QByteArray("down")}, false},
        {"cut off mid-reply", {200, kTaken, 0, true}, false},
        {"connection refused", {}, true},
    };
    int id = 2000;
    for (const Case& c : cases) {
        // No pass may read the service's address while it changes.
        Thread.reset();
        // The wait below counts passes from zero, so those of the previous case must not be
        // included.
        Statuses.clear();
        SetSyncBaseAddress(c.refused ? refusing : Https->BaseUrl());
        Service.SetReply(kUpdate, c.reply);
        MakeThread();
        TMatch* m = AddMatch(++id);
        SaveResult(m, wnSide1);
        // Two passes, so the record is shown to survive a repeated failure and not just the first.
        ASSERT_TRUE(WaitUntil([&] { return PassesEnded() >= 2; })) << c.name;
        // The new thread starts with empty queues, so only this case's match is expected and not
        // those of the cases before.
        EXPECT_EQ(Thread->QueuedMatches(), std::vector<int>{m->FID}) << c.name;
        EXPECT_EQ(T.FNumResultsAutoPublished, 0) << c.name;
        EXPECT_TRUE(T.FAutoUploadResults) << c.name;
    }
}

TEST_F(UploadThreadTest, RemarksTimesGoOutInTheFilesZoneBeforeAnyPublication)
{
    SetPublishTimeZone(QString());
    WriteSettingString(QStringLiteral("TimeZone"), QStringLiteral("Asia/Tokyo"));
    TMatch* m = AddMatch(1001);
    m->FNote = QStringLiteral("Rain delay");
    // Noon in Tokyo, which is nine hours ahead of UTC all year, is 03:00 UTC on the same day.
    // Hence the H="3" expected in the request.
    m->FNoteTimeStamp = EncodeDate(2026, 5, 1) + EncodeTime(12, 0, 0, 0);
    SaveResult(m, wnSide1);
    ASSERT_TRUE(WaitUntil([&] { return T.FNumResultsAutoPublished == 1; }));
    const QString sent = Updates().back().Body;
    EXPECT_TRUE(sent.contains(QRegularExpression(QStringLiteral(
        R"(<ITEM ID="RemarksLastChanged" TYPE="DateTime">\s*<DATETIME Y="2026" MM="5" D="1" H="3" M="0")"))))
        << sent.toStdString();
    // The publishing zone lives outside the fixture and TearDown doesn't touch it, so it is reset
    // here for the tests that follow.
    SetPublishTimeZone(QString());
}
