// The main window and the background upload: the upload thread lives as long as the window, a published
// file's saved matches go to the online service while the window stays responsive, a saved rubber queues
// nothing of its own, and closing the file empties the queues.
#include "online/HttpsTransfer.h"
#include "online/TournamentUploadThread.h"
#include "online/XZJSync.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/SyncServiceHandler.h"
#include "tests/support/EventsUntil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

namespace {
const QString kUpdate = QStringLiteral("UPDATETOURNAMENT");
// An empty Result group is enough for the upload to count as published: the last test waits for
// that count with this reply.
const QByteArray kTaken = R"(<?xml version="1.0"?><ORVANEXML VERSION="1.0"><GROUP ID="Result"></GROUP></ORVANEXML>)";

// Events are processed during the wait, so timers on the main thread can fire; a plain sleep would
// keep them silent and spoil the tick count below.
bool WaitUntil(const std::function<bool()>& condition, int boundMs = 15000)
{
    return ProcessEventsUntil(condition, boundMs);
}

class UploadWiringTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(FCertificateDir.isValid());
        FCertificate = MakeTestCertificate(FCertificateDir.path(), QStringLiteral("service"));
        SetTrustedCertificateFile(FCertificate.CertFile);
        FSavedBase = SyncBaseAddress();
        FHttps = std::make_unique<HttpsStandIn>(FCertificate, FService.Handler());
        ASSERT_TRUE(FHttps->Listening());
        SetSyncBaseAddress(FHttps->BaseUrl());
        FService.SetReply(kUpdate, kTaken);
        TFileWindowTest::SetUp();
    }
    void TearDown() override
    {
        TFileWindowTest::TearDown();
        FHttps.reset();
        SetTrustedCertificateFile(QString());
        SetSyncBaseAddress(FSavedBase);
    }

    // A published file that uploads its results, opened in the window, with a team match of two rubbers.
    void OpenPublishedFile()
    {
        const QString file =
            MakeFile(QStringLiteral("published.zj"), TfrmMain::CurrentStructureVersion,
                     {QStringLiteral("insert into Settings (name, Value) values ('LinkCode', 'LINK-1')"),
                      QStringLiteral("insert into Settings (name, Value) values ('AutoUploadResults', '-1')")});
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
        ASSERT_TRUE(FTournament.FAutoUploadResults);
        ASSERT_EQ(Window->LinkCode(), QStringLiteral("LINK-1"));

        TEvent* event = FTournament.Events->Add();
        event->FName = QStringLiteral("Teams");
        // Parents are saved before the records that point to them: event, draw, team match,
        // rubber.
        event->Save();
        Draw = FTournament.Draws->Add();
        Draw->FName = QStringLiteral("Main");
        Draw->FDrawType = dtElimination;
        Draw->FDrawSize = 2;
        Draw->SetEvent(event);
        Draw->Save();
        TeamMatch = FTournament.Matches->Add();
        TeamMatch->FPlanning = 1001;
        TeamMatch->SetDraw(Draw);
        TeamMatch->Save();
        Rubber = FTournament.SubMatches->Add();
        Rubber->SetMatch(TeamMatch);
        Rubber->Save();
        // Published as it is now.
        FTournament.SetNumDrawsChanged(0);
    }

    std::vector<TSyncRequest> Updates() const { return FService.Requests(kUpdate); }

    // Declared before FHttps and so destroyed after it: the server uses this object's handler.
    TSyncServiceHandler FService;
    TDraw* Draw = nullptr;
    TMatch* TeamMatch = nullptr;
    TSubMatch* Rubber = nullptr;

  private:
    QTemporaryDir FCertificateDir;
    TTestCertificate FCertificate;
    std::unique_ptr<HttpsStandIn> FHttps;
    QString FSavedBase;
};
} // namespace

TEST_F(UploadWiringTest, TheThreadLivesAsLongAsTheWindow)
{
    ASSERT_NE(UploadThread(), nullptr);
    // Reset separately, because assigning the new window directly would construct it before
    // destroying the old one, and the state without a thread could not be checked.
    Window.reset();
    EXPECT_EQ(UploadThread(), nullptr);
    Window = std::make_unique<TfrmMain>();
    EXPECT_NE(UploadThread(), nullptr);
}

TEST_F(UploadWiringTest, AnOpenedFileFeedsMatchesCourtsAndLocationsButNoRubbers)
{
    OpenPublishedFile();
    EXPECT_TRUE(FTournament.FOnUploadMatch);
    EXPECT_TRUE(FTournament.FOnUploadCourt);
    EXPECT_TRUE(FTournament.FOnUploadLocation);
    EXPECT_FALSE(FTournament.FOnUploadSubMatch);

    TTournamentUploadThread* thread = UploadThread();
    thread->BeginUpdate();
    Rubber->CacheUpdate();
    Rubber->FWinner = wnSide1;
    Rubber->Save();
    EXPECT_TRUE(thread->QueuesEmpty());

    TeamMatch->CacheUpdate();
    TeamMatch->FWinner = wnSide1;
    TeamMatch->Save();
    // Exactly one ID: the rubber's earlier save has added neither itself nor its team match.
    EXPECT_EQ(thread->QueuedMatches(), std::vector<int>{TeamMatch->FID});

    // The match is still queued here and EndUpdate comes later, so the emptied queue is the work
    // of closing the file.
    Window->CloseTournament();
    EXPECT_TRUE(thread->QueuesEmpty());
    thread->EndUpdate();
}

TEST_F(UploadWiringTest, TheWindowGoesOnWhileTheServiceHoldsItsReply)
{
    OpenPublishedFile();
    FService.SetReply(kUpdate, TStandInReply{200, kTaken, 1000});
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);

    TeamMatch->CacheUpdate();
    TeamMatch->FWinner = wnSide2;
    TeamMatch->Save();
    ASSERT_TRUE(WaitUntil([&] { return FTournament.FNumResultsAutoPublished == 1; }));
    EXPECT_TRUE(UploadThread()->QueuesEmpty());
    ASSERT_EQ(Updates().size(), 1u);
    EXPECT_TRUE(
        Updates()[0].Body.contains(QStringLiteral("<ITEM ID=\"ID\" TYPE=\"Integer\">%1</ITEM>").arg(TeamMatch->FID)));
    // A second's hold-back: the main thread's timer went on firing meanwhile.
    EXPECT_GE(ticks, 20);
}
