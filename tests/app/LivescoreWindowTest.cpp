// The window's live-score link against a stand-in live-score server on 127.0.0.1: a window made with
// [LiveScores] Enabled registers when a file opens and defines the file's courts, the matches view and
// result entry send their changes, and the server's finished matches and TV server states reach the
// window, from the server's address only.
#include "app/window/Main.h"
#include "database/DatamodSettings.h"
#include "dialogs/DialogLaunchers.h"
#include "dialogs/match/MatchProperties.h"
#include "model/OrvaneTournament.h"
#include "network/ZJLivescore.h"
#include "platform/ui/Launchers.h"
#include "platform/system/Edition.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/SportChoice.h"
#include "tests/support/EventsUntil.h"
#include "tests/support/LivescoreStandIn.h"
#include "tests/support/ReservedPort.h"
#include "views/MainViews.h"
#include "views/matches/CourtAssignment.h"
#include "views/matches/MatchesView.h"
#include "views/results/ResultEntry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>

namespace {

// The whole list of prompts is compared with this text, so it must match the window's message
// character for character, and a second prompt fails the test as well.
const char* const kNoServer = "No livescore server found, livescore is now disabled.";

// Keeps the calling thread's event loop turning until the call is done. The client hands incoming
// actions to the window's main thread, which is the thread the test runs on, so merely blocking
// here would leave the call waiting for its own caller. Done is looked at before the deadline, so
// a call finished in the last pass still counts; otherwise the result is false after boundMs.
bool WaitForWindowCall(const TLivescoreCall& call, int boundMs = 10000)
{
    QDeadlineTimer deadline(boundMs);
    while (!call.Done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // processEvents returns at once when nothing is pending, so the yield gives the threads
        // behind the call a turn instead of spinning.
        QThread::yieldCurrentThread();
    }
    return true;
}

// Reads one value below the action node of a request. For "Court/Official1/Lastname" the last step
// is split off as the item, and Court and Official1 are walked as nested groups. A path without a
// slash reads an item of the action node itself.
QString ActionItem(const TLivescoreXml& xml, const QString& path)
{
    QStringList steps = path.split(u'/');
    const QString item = steps.takeLast();
    TXMLNode* node = xml.XmlAction();
    for (const QString& step : steps)
        node = node ? xml.GetGroup(node, step) : nullptr;
    return node ? xml.GetItemAsString(node, item) : QStringLiteral("<none>");
}

// Fixture with two windows in turn: the first builds and saves the tournament file, the second is
// made from a program folder whose zj.ini enables the link. No file is open when a test body
// starts, so a test can prepare the server's answers first and then call Open or
// OpenWithoutWaiting. Objects of the tournament must be looked up after that, through Semi and
// CourtByID.
class LivescoreWindowTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        TFileWindowTest::SetUp();
        ASSERT_NE(Held.Port(), 0);
        ASSERT_TRUE(Server.Start(Held.Port()));
        Server.SetAnswer(QStringLiteral("REGISTER"), TLivescoreStandIn::Result(1, [](TLivescoreXml& reply) {
                             reply.AddActionData(QStringLiteral("Code"), QStringLiteral("DESK1"));
                         }));
        // The file is made by a window without the link.
        File = MakeFile(QStringLiteral("live.zj"), 202501);
        Window->OpenFile(File, false);
        ASSERT_TRUE(FTournament.Active());
        BuildTournament();
        Window->CloseTournament();
        // The first window goes before the program folder changes. Its successor has to be
        // constructed after zj.ini is written, because the client already exists when the
        // constructor returns.
        Window.reset();

        // A window of an installation whose zj.ini switches the link on.
        const QString program = FDir.filePath(QStringLiteral("program"));
        ASSERT_TRUE(QDir().mkpath(program));
        // The new program folder replaces the usual one completely, so the system archive has to
        // be reachable in it next to zj.ini; a link spares a copy for each test.
        ASSERT_TRUE(QFile::link(build_paths::SystemArchive(), QDir(program).filePath(QStringLiteral("ZJSYS.DAT"))));
        QFile ini(QDir(program).filePath(QStringLiteral("zj.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[LiveScores]\nEnabled=1\nServer=127.0.0.1\n");
        ini.close();
        SetProgramFolder(program);
        // The port override has to stand before the window creates its client. The client's own
        // port is not a fixed number here: tests read it back through LocalPort.
        Ports.emplace(0, Server.Port());
        Window = std::make_unique<TfrmMain>();
        ASSERT_NE(Client(), nullptr);
        // A fixed address makes the Client/IP of the registration the same on any machine,
        // whatever its network interfaces are.
        Client()->SetLocalAddressProvider([] { return QStringList{QStringLiteral("10.1.2.3")}; });
        // The codes c1 and c3 differ from the courts' IDs and are not consecutive, so a court
        // addressed by its ID or its position instead of the server's code is noticed.
        Server.SetCourts({{CourtAID, QStringLiteral("c1"), QStringLiteral("Court A")},
                          {CourtBID, QStringLiteral("c3"), QStringLiteral("Court B")}});
    }
    // The base class finishes first, while the port override still holds, and only then are the
    // ports restored. LiveScoresEnabled outlives the window, so it is cleared here; otherwise the
    // first window of the next test would be made with the link on.
    void TearDown() override
    {
        TFileWindowTest::TearDown();
        Ports.reset();
        LiveScoresEnabled = false;
    }

    // Two courts, added in reverse order of their names, the online settings the server is told, and a
    // knock-out draw of four whose first semi-final the tests play.
    void BuildTournament()
    {
        for (const char* name : {"Court B", "Court A"}) {
            TCourt* court = FTournament.Courts->Add();
            court->FName = QLatin1String(name);
            court->Save();
        }
        // Item 0 is Court B because it was added first. The IDs are kept to show later that the
        // link sorts by name: Court A is sent first although it is the second item.
        CourtBID = FTournament.Courts->GetItem(0)->ID();
        CourtAID = FTournament.Courts->GetItem(1)->ID();
        // These settings are written to the open file, and come back in DEFINETOURNAMENT as the
        // tournament's Code, LinkCode and ID.
        WriteSettingString(QStringLiteral("SiteCode"), QStringLiteral("SITE-9"));
        WriteSettingString(QStringLiteral("LinkCode"), QStringLiteral("LINK-4"));
        WriteSettingString(QStringLiteral("WebID"), QStringLiteral("77"));

        TEvent* event = FTournament.Events->Add();
        event->FName = QStringLiteral("Men's Singles");
        event->FEventType = gtSingles;
        event->Save();
        // The event needs its stages before the draw can be attached to one, so CheckStages runs
        // first and the main draw's stage is then picked out by its type.
        event->CheckStages();
        TStage* mainStage = nullptr;
        for (TStage* stage : *event->FStages)
            if (stage->FStageType == stMainDraw)
                mainStage = stage;
        ASSERT_NE(mainStage, nullptr);
        TDraw* draw = FTournament.Draws->Add();
        draw->FName = QStringLiteral("Main Draw");
        draw->SetEvent(event);
        draw->SetStage(mainStage);
        draw->FDrawType = dtElimination;
        draw->FDrawSize = 4;
        draw->FDrawEndSize = 1;
        draw->Save();
        // Creating and loading the draw comes before the entries, since the loop below looks up
        // the draw's rows in FMatches and asserts that each one is there.
        FModule.CreateDraw(draw);
        FModule.LoadDraw(draw);
        int line = 0;
        for (const char* name : {"Adams", "Brown", "Clark", "Davis"}) {
            TPlayer* player = FTournament.Players->Add();
            player->FName = QLatin1String(name);
            player->FFirstName = QStringLiteral("Al");
            player->Save();
            TEntry* entry = FTournament.Entries->Add();
            entry->SetEvent(event);
            entry->SetPlayer1(player);
            entry->Save();
            // The four places of the draw have planning numbers 3001 to 3004: Adams gets 3001,
            // Brown 3002, Clark 3003 and Davis 3004. The match at 2001, which Semi returns, is the
            // one that Adams plays.
            TMatch* row = draw->FMatches->ItemByDrawPlanning(draw->ID(), 3001 + line++);
            ASSERT_NE(row, nullptr);
            row->SetEntry(entry);
            row->Save();
        }
    }
    // Opens the file and waits for the server's answers to its sign-on, which come on the link's thread.
    void Open()
    {
        OpenWithoutWaiting();
        // The client is asked for again on each pass, because an answer can switch the link off
        // and remove it while events are processed. Without the null check, the test with a
        // stopped server would dereference a client that is gone.
        ASSERT_TRUE(ProcessEventsUntil([this] { return !Client() || Client()->PendingSends() == 0; }));
        // A client the answers switched off goes in a step of its own.
        QCoreApplication::processEvents();
    }
    // Returns while the sign-on may still be under way. Together with Server.Hold this lets a test
    // look at the window, or close the file, before the first answer arrives.
    void OpenWithoutWaiting()
    {
        Window->OpenFile(File, false);
        ASSERT_TRUE(FTournament.Active());
    }
    // Ask for the client each time rather than keeping the pointer: it becomes null when no server
    // is found, and tests that make a new window get a new client.
    TZJLivescore* Client() const { return Window->LiveScoreClient(); }
    // The live-score court's code of a court of the file; "<none>" without that court.
    QString LiveCourtCode(int id) const
    {
        const ZJCommon::TCourt* court = Client() ? Client()->FindCourt(id) : nullptr;
        return court ? court->FCode : QStringLiteral("<none>");
    }
    // Searches the tournament that is open now. The objects made by BuildTournament belong to an
    // earlier opening, so call this after Open, and again after each reopening. Null means that
    // there is no such draw or no such row.
    TMatch* Semi() const
    {
        for (TDraw* draw : *FTournament.Draws)
            if (draw->FName == QLatin1String("Main Draw"))
                return draw->FMatches->ItemByDrawPlanning(draw->ID(), 2001);
        return nullptr;
    }
    // Gives the file's own court, the kind DoMatchToCourt takes, and not the client's live-score
    // court that FindCourt returns. Null if no court has the ID.
    TCourt* CourtByID(int id) const
    {
        for (TCourt* court : *FTournament.Courts)
            if (court->ID() == id)
                return court;
        return nullptr;
    }
    // The action sent from the address while the window's main thread serves the client's hand-over.
    QString Send(const QString& text, const QHostAddress& from = QHostAddress::LocalHost,
                 std::function<void()> afterReply = {})
    {
        // The sender's address is a parameter so that a test can pose as another machine, for
        // example 127.0.0.2. A call that times out is recorded as a failure, but the test goes on
        // with whatever reply there is.
        TLivescoreCall call(quint16(Client()->LocalPort()), text, from, std::move(afterReply));
        EXPECT_TRUE(WaitForWindowCall(call));
        return call.Reply();
    }

    // The server's port, held for the whole test: once it stops, a request is refused there.
    TReservedPort Held;
    TLivescoreStandIn Server;
    std::optional<TScopedLivescorePorts> Ports;
    QString File;
    // IDs rather than pointers, because they are saved with the file and stay valid when it is
    // closed and opened by another window.
    int CourtAID = 0;
    int CourtBID = 0;
};

TEST_F(LivescoreWindowTest, OpeningAFileRegistersDefinesItsSortedCourtsAndMarksTheCaption)
{
    // The caption carries the mark before a file is opened: it shows that the link is enabled, not
    // that a server has answered.
    EXPECT_TRUE(Window->windowTitle().endsWith(QStringLiteral(" - LIVESCORE")));
    Open();
    EXPECT_EQ(Server.Actions(), QStringList({"REGISTER", "DEFINETOURNAMENT", "GETCOURTLIST"}));
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
    EXPECT_EQ(Client()->Code(), "DESK1");
    const auto registered = Server.Request(QStringLiteral("REGISTER"));
    EXPECT_EQ(ActionItem(*registered, QStringLiteral("Client/Port")), QString::number(Client()->LocalPort()));
    EXPECT_EQ(ActionItem(*registered, QStringLiteral("Client/IP")), "10.1.2.3");

    const auto defined = Server.Request(QStringLiteral("DEFINETOURNAMENT"));
    EXPECT_EQ(ActionItem(*defined, QStringLiteral("Tournament/Code")), "SITE-9");
    EXPECT_EQ(ActionItem(*defined, QStringLiteral("Tournament/LinkCode")), "LINK-4");
    EXPECT_EQ(ActionItem(*defined, QStringLiteral("Tournament/ID")), "77");
    TXMLNode* courts = defined->GetGroup(defined->GetGroup(defined->XmlAction(), QStringLiteral("Tournament")),
                                         QStringLiteral("Courts"));
    ASSERT_NE(courts, nullptr);
    // Name and ID are joined for each court so that a single comparison covers the order, the
    // pairing and the number of courts sent.
    QStringList sent;
    for (TXMLNode* court : courts->Nodes())
        sent << defined->GetItemAsString(court, QStringLiteral("Name")) + QLatin1Char('/') +
                    defined->GetItemAsString(court, QStringLiteral("ID"));
    EXPECT_EQ(sent,
              QStringList({QStringLiteral("Court A/%1").arg(CourtAID), QStringLiteral("Court B/%1").arg(CourtBID)}));

    // The server's courts replaced ours, and the matches view works on them.
    ASSERT_EQ(Client()->Tournament().Courts().Count(), 2);
    // The file's courts have no live-score code, so "c3" can only come from the answer to
    // GETCOURTLIST.
    EXPECT_EQ(Client()->FindCourt(CourtBID)->FCode, "c3");
    EXPECT_EQ(Window->Views().MatchesView().Courts().Livescore(), Client());
    EXPECT_TRUE(Window->windowTitle().endsWith(QStringLiteral(" - LIVESCORE")));
}

// A refused DEFINETOURNAMENT does not end the sign-on: the window shows one message and the court
// list is still requested and used. Codes 1 and 2 have a text of their own; a code without one,
// such as 7, is shown as a number.
TEST_F(LivescoreWindowTest, ARefusedTournamentIsExplainedAndTheServersCourtsAreStillFetched)
{
    struct Case {
        const char* Name;
        TLivescoreStandIn::TAnswer Answer;
        const char* Message;
    };
    const auto code = [](int value) { return [value](TLivescoreXml& reply) { reply.AddActionResultCode(value); }; };
    const Case cases[] = {
        {"not published", TLivescoreStandIn::Result(2, code(1)),
         "The tournament has not been published. Please publish before using Livescore."},
        {"another tournament", TLivescoreStandIn::Result(2, code(2)),
         "You already have another tournament in your Livescore server. Please unlock the tournament in the server."},
        {"another code", TLivescoreStandIn::Result(2, code(7)), "Error: 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Server.SetAnswer(QStringLiteral("DEFINETOURNAMENT"), c.Answer);
        Server.ClearRequests();
        FPrompter->Messages.clear();
        Open();
        EXPECT_EQ(FPrompter->Messages, QStringList(QLatin1String(c.Message)));
        EXPECT_EQ(Server.Actions(), QStringList({"REGISTER", "DEFINETOURNAMENT", "GETCOURTLIST"}));
        EXPECT_EQ(Client()->Tournament().Courts().Count(), 2);
        EXPECT_TRUE(Window->windowTitle().endsWith(QStringLiteral(" - LIVESCORE")));
    }
}

TEST_F(LivescoreWindowTest, WithoutAServerTheLinkIsSwitchedOffForTheRun)
{
    // Only the server stops. Its port remains held by the fixture, so no other program can take it
    // and answer in its place.
    Server.Stop();
    Open();
    EXPECT_EQ(FPrompter->Messages, QStringList(QLatin1String(kNoServer)));
    EXPECT_FALSE(Window->windowTitle().contains(QStringLiteral("LIVESCORE")));
    EXPECT_EQ(Client(), nullptr);
    // The matches view keeps its own pointer to the client, which has to be cleared along with the
    // window's, or putting a match on court would use a client that no longer exists.
    EXPECT_EQ(Window->Views().MatchesView().Courts().Livescore(), nullptr);
    // The next file opens without asking the server again.
    FPrompter->Messages.clear();
    // The client is null now, so Open has no sends to wait for. A new attempt to reach the server
    // would show itself by a second message.
    Open();
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}

TEST_F(LivescoreWindowTest, AMatchPutOnACourtItsOfficialsAndAWalkoverInResultEntryGoToTheServer)
{
    Open();
    TMatch* semi = Semi();
    ASSERT_NE(semi, nullptr);
    // Drops the three sign-on requests so that the list below holds only what putting the match on
    // court causes.
    Server.ClearRequests();
    ASSERT_TRUE(Window->Views().MatchesView().Courts().DoMatchToCourt(semi, CourtByID(CourtBID), false));
    // The requests go on the link's own thread, in the order made.
    ASSERT_TRUE(ProcessEventsUntil([this] { return Client()->PendingSends() == 0; }));
    // The court is cleared before the match is set on it, and the link's single queue keeps that
    // order on the way to the server.
    EXPECT_EQ(Server.Actions(), QStringList({"CLEARCOURT", "SETMATCHONCOURT"}));
    const auto onCourt = Server.Request(QStringLiteral("SETMATCHONCOURT"));
    EXPECT_EQ(ActionItem(*onCourt, QStringLiteral("Court/Code")), "c3");
    EXPECT_EQ(ActionItem(*onCourt, QStringLiteral("Court/MatchID")), QString::number(semi->ID()));

    // The umpire of the match on court reaches the server with the court.
    TOfficial* umpire = FTournament.Officials->Add();
    umpire->FName = QStringLiteral("Umpire");
    umpire->FFirstName = QStringLiteral("Ula");
    // Neither the official nor the match is saved here: the update is built from the objects in
    // memory.
    semi->FOfficial1 = umpire;
    Window->Views().ResultEntry().UpdateLivescoreOfficials(semi);
    ASSERT_TRUE(ProcessEventsUntil([this] { return Client()->PendingSends() == 0; }));
    const auto information = Server.Request(QStringLiteral("UPDATEMATCHINFO"));
    EXPECT_EQ(ActionItem(*information, QStringLiteral("Court/Code")), "c3");
    EXPECT_EQ(ActionItem(*information, QStringLiteral("Court/MatchID")), QString::number(semi->ID()));
    EXPECT_EQ(ActionItem(*information, QStringLiteral("Court/Official1/Lastname")), "Umpire");
    EXPECT_EQ(ActionItem(*information, QStringLiteral("Court/Official1/Firstname")), "Ula");

    Server.ClearRequests();
    // Replaces the match dialog for the rest of the test. The function does what the user would do
    // in it, and returning true stands for a confirmed dialog, after which result entry reports
    // the walkover.
    TScopedLauncher<TMatchDialogLauncher> dialog(MatchPropertiesLauncher,
                                                 [](QWidget*, TMatch* match, const TLiveScoreResult*) {
                                                     match->SetWinner(wnSide2);
                                                     match->FScoreStatus = ssWalkover;
                                                     match->Save();
                                                     return true;
                                                 });
    Window->Views().ResultEntry().DoMatchProperties(semi);
    ASSERT_TRUE(ProcessEventsUntil([this] { return Client()->PendingSends() == 0; }));
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
    const auto walkover = Server.Request(QStringLiteral("SETMATCHWALKOVER"));
    EXPECT_EQ(ActionItem(*walkover, QStringLiteral("Court/MatchID")), QString::number(semi->ID()));
    EXPECT_EQ(ActionItem(*walkover, QStringLiteral("Court/Winner")), "2");
    EXPECT_EQ(ActionItem(*walkover, QStringLiteral("Court/WinnerScoreStatus")), QString::number(ssWalkover));
}

// How long the window's event loop takes to run a call posted to it (a 0-ms timer), sampled again and again.
struct TLoopLatency {
    std::vector<qint64> Samples;

    // Samples for `forMs`.
    void Sample(int forMs)
    {
        const QDeadlineTimer deadline(forMs);
        while (!deadline.hasExpired()) {
            QElapsedTimer clock;
            clock.start();
            bool ran = false;
            QTimer::singleShot(0, [&ran] { ran = true; });
            while (!ran)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            Samples.push_back(clock.elapsed());
            QThread::msleep(0);
        }
    }
    // -1 marks an empty series, which a real measurement cannot produce.
    qint64 Longest() const { return Samples.empty() ? -1 : *std::max_element(Samples.begin(), Samples.end()); }
    qsizetype Over(qint64 ms) const
    {
        return std::count_if(Samples.begin(), Samples.end(), [ms](qint64 sample) { return sample > ms; });
    }
};

// The window's link waits this long for an answer in the tests below: a window that waited on the peer
// would be stuck for all of it.
constexpr int kLongTimeOut = 60000;

// The loop answered within 100 ms of what it takes with nothing waiting (the reference, sampled in the same
// run) throughout: the machine may be loaded, so one sample in ten may be late, but none waits anywhere near
// the link's time-out.
void ExpectLiveLoop(const TLoopLatency& latency, const TLoopLatency& reference)
{
    // With fewer than ten samples the one-in-ten allowance below would round down to 0, and the
    // slow tenth of the reference would mean little.
    ASSERT_GE(latency.Samples.size(), 10u);
    ASSERT_GE(reference.Samples.size(), 10u);
    // A copy, because nth_element reorders its range and the reference is used again by later
    // calls.
    std::vector<qint64> quiet = reference.Samples;
    // The sample below which nine tenths of the quiet ones lie: of 200 samples it is the one at
    // index 180 in sorted order. The index stays below the size, so it can be dereferenced.
    const auto tenth = quiet.begin() + qsizetype(quiet.size() * 9 / 10);
    std::nth_element(quiet.begin(), tenth, quiet.end());
    // A loaded machine raises the limit with its own quiet times. If the quiet sample is 2 ms,
    // late is 100 + 4 * 2 = 108 ms, and of 200 samples up to 20 may exceed it.
    const qint64 late = 100 + 4 * *tenth;
    EXPECT_LE(latency.Over(late), qsizetype(latency.Samples.size() / 10))
        << latency.Over(late) << " of " << latency.Samples.size() << " samples over " << late << " ms";
    // Bounds the single worst sample. With a longest quiet sample of 5 ms the limit is 1020 ms;
    // with one of 8000 ms the sum would be 33000, so half the time-out, 30000 ms, applies. However
    // noisy the reference is, a loop that waited out the time-out cannot pass.
    EXPECT_LT(latency.Longest(), std::min<qint64>(kLongTimeOut / 2, 1000 + 4 * reference.Longest()))
        << "with nothing waiting: " << reference.Longest() << " ms";
}

// Far below the link's time-out, and generous for a loaded machine: what opening a file or saving a match takes.
constexpr qint64 kCallBoundMs = 10000;

TEST_F(LivescoreWindowTest, AServerThatHoldsItsAnswersNeverHoldsTheWindow)
{
    // The loop's answers with nothing waiting, on this machine at its present load.
    TLoopLatency reference;
    // Sampled before the server starts holding answers, so it shows the machine's load alone. Both
    // later measurements are compared with it.
    reference.Sample(1000);
    Client()->SetTimeOut(kLongTimeOut);
    Server.Hold();
    QElapsedTimer call;
    call.start();
    OpenWithoutWaiting();
    EXPECT_LT(call.elapsed(), kCallBoundMs);
    // The sign-on waits on the link's thread: the window's loop keeps answering while the server holds it.
    ASSERT_TRUE(ProcessEventsUntil([this] { return Server.Holding() == 1; }));
    // Sampling starts only once the server holds a request; started earlier, it could measure a
    // loop with nothing waiting behind it.
    TLoopLatency latency;
    latency.Sample(1000);
    ExpectLiveLoop(latency, reference);
    // Confirms that the request was still unanswered at the end of the sampling. Had it been
    // released or timed out in between, the latencies would prove nothing.
    EXPECT_EQ(Server.Holding(), 1) << "the server held the sign-on while the loop was sampled";
    // DEFINETOURNAMENT and GETCOURTLIST queue behind the held REGISTER, since the link sends one
    // request at a time.
    EXPECT_EQ(Server.Actions(), QStringList({"REGISTER"}));
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
    EXPECT_TRUE(Client()->Code().isEmpty());
    EXPECT_EQ(LiveCourtCode(CourtBID), QString()) << "the file's courts until the server's come";
    Server.Release();
    ASSERT_TRUE(ProcessEventsUntil([this] { return Client()->PendingSends() == 0; }));
    EXPECT_EQ(Server.Actions(), QStringList({"REGISTER", "DEFINETOURNAMENT", "GETCOURTLIST"}));
    EXPECT_EQ(Client()->Code(), "DESK1");
    ASSERT_EQ(Client()->Tournament().Courts().Count(), 2);
    EXPECT_EQ(LiveCourtCode(CourtBID), "c3");
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();

    // The match's officials and a walkover from result entry: they wait on the link's thread, in the order
    // made.
    TMatch* semi = Semi();
    ASSERT_NE(semi, nullptr);
    // The match has to be on a court first: the officials are sent for that court, and the
    // walkover then has a court to clear. The wait lets these requests finish before the server
    // holds again.
    ASSERT_TRUE(Window->Views().MatchesView().Courts().DoMatchToCourt(semi, CourtByID(CourtBID), false));
    ASSERT_TRUE(ProcessEventsUntil([this] { return Client()->PendingSends() == 0; }));
    Server.ClearRequests();
    Client()->SetTimeOut(kLongTimeOut);
    Server.Hold();
    TOfficial* umpire = FTournament.Officials->Add();
    umpire->FName = QStringLiteral("Umpire");
    semi->FOfficial1 = umpire;
    TScopedLauncher<TMatchDialogLauncher> dialog(MatchPropertiesLauncher,
                                                 [](QWidget*, TMatch* match, const TLiveScoreResult*) {
                                                     match->SetWinner(wnSide1);
                                                     match->FScoreStatus = ssWalkover;
                                                     match->Save();
                                                     return true;
                                                 });
    call.restart();
    Window->Views().ResultEntry().UpdateLivescoreOfficials(semi);
    Window->Views().ResultEntry().DoMatchProperties(semi);
    // One time covers both calls, the officials and the whole of DoMatchProperties. Had either
    // waited for the held answer, it would have taken far longer than the bound.
    EXPECT_LT(call.elapsed(), kCallBoundMs);
    // The result is in the file's match already, while the server has not yet answered even the
    // request before it.
    EXPECT_EQ(semi->FWinner, wnSide1);
    ASSERT_TRUE(ProcessEventsUntil([this] { return Server.Holding() == 1; }));
    TLoopLatency resultLatency;
    resultLatency.Sample(1000);
    ExpectLiveLoop(resultLatency, reference);
    EXPECT_EQ(Server.Actions(), QStringList({"UPDATEMATCHINFO"}));
    // The walkover took the match off its court too.
    EXPECT_EQ(Client()->PendingSends(), 3);
    Server.Release();
    ASSERT_TRUE(ProcessEventsUntil([this] { return Client()->PendingSends() == 0; }));
    EXPECT_EQ(Server.Actions(), QStringList({"UPDATEMATCHINFO", "CLEARCOURT", "SETMATCHWALKOVER"}));
    EXPECT_EQ(ActionItem(*Server.Request(QStringLiteral("SETMATCHWALKOVER")), QStringLiteral("Court/Winner")), "1");
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
}

TEST_F(LivescoreWindowTest, ARefusedWalkoverIsToldWhenTheServerAnswersWhileTheFileIsOpen)
{
    Open();
    TMatch* semi = Semi();
    ASSERT_NE(semi, nullptr);
    Server.SetAnswer(QStringLiteral("SETMATCHWALKOVER"), TLivescoreStandIn::Result(0));
    // Each time another winner: only a new walkover is reported.
    int winner = wnSide2;
    TScopedLauncher<TMatchDialogLauncher> dialog(MatchPropertiesLauncher,
                                                 [&winner](QWidget*, TMatch* match, const TLiveScoreResult*) {
                                                     winner = winner == wnSide1 ? wnSide2 : wnSide1;
                                                     match->SetWinner(winner);
                                                     match->FScoreStatus = ssWalkover;
                                                     match->Save();
                                                     return true;
                                                 });
    // The open case must come first. The closed case closes the tournament that semi belongs to,
    // and after that semi may not be used.
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed before the answer" : "open");
        FPrompter->Messages.clear();
        Server.ClearRequests();
        Server.Hold();
        Window->Views().ResultEntry().DoMatchProperties(semi);
        ASSERT_TRUE(ProcessEventsUntil([this] { return Server.Holding() == 1; }));
        EXPECT_TRUE(FPrompter->Messages.isEmpty()) << "nothing is told before the server answers";
        // The request has already reached the server when the file closes. It is completed all the
        // same, but its refusal concerns a match that is no longer open, so nobody is told.
        if (closed)
            Window->CloseTournament();
        Server.Release();
        ASSERT_TRUE(ProcessEventsUntil([this] { return Client()->PendingSends() == 0; }));
        EXPECT_EQ(Server.Actions(), QStringList({"SETMATCHWALKOVER"}));
        if (closed)
            EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
        else
            EXPECT_EQ(FPrompter->Messages, QStringList({"Livescore match walkover Failed"}));
    }
}

TEST_F(LivescoreWindowTest, TheSignOnsAnswersAreToldOnlyToTheOpeningOfTheFileThatAskedForThem)
{
    // Refusing the tournament makes an answer audible: each sign-on whose answers reach the window
    // leaves exactly one message.
    Server.SetAnswer(QStringLiteral("DEFINETOURNAMENT"),
                     TLivescoreStandIn::Result(2, [](TLivescoreXml& reply) { reply.AddActionResultCode(1); }));
    const char* const kUnpublished = "The tournament has not been published. Please publish before using Livescore.";
    struct Case {
        const char* Name;
        bool Reopen; // the same file is opened again before the server answers the first sign-on
    };
    for (const Case c : {Case{"closed", false}, Case{"closed and opened again", true}}) {
        SCOPED_TRACE(c.Name);
        Server.ClearRequests();
        FPrompter->Messages.clear();
        Server.Hold();
        OpenWithoutWaiting();
        ASSERT_TRUE(ProcessEventsUntil([this] { return Server.Holding() == 1; }));
        // The file closes while REGISTER is held, so all three answers of this sign-on arrive
        // after the opening that asked for them has ended.
        Window->CloseTournament();
        if (c.Reopen)
            OpenWithoutWaiting();
        Server.Release();
        ASSERT_TRUE(ProcessEventsUntil([this] { return Client()->PendingSends() == 0; }));
        // The server still got the whole sign-on, but the window tells nothing of an opening that is over,
        // and the live-score courts stay as the file had them.
        if (c.Reopen) {
            EXPECT_EQ(Server.Actions(), QStringList({"REGISTER", "DEFINETOURNAMENT", "GETCOURTLIST", "REGISTER",
                                                     "DEFINETOURNAMENT", "GETCOURTLIST"}));
            // Two sign-ons were refused but only one message appears, that of the second opening.
            // Comparing the file alone would not be enough to tell them apart, as both openings
            // are of the same file.
            EXPECT_EQ(FPrompter->Messages, QStringList(QLatin1String(kUnpublished)));
            EXPECT_EQ(LiveCourtCode(CourtBID), "c3");
        } else {
            EXPECT_EQ(Server.Actions(), QStringList({"REGISTER", "DEFINETOURNAMENT", "GETCOURTLIST"}));
            EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
            EXPECT_EQ(LiveCourtCode(CourtBID), QString());
        }
        // The registration belongs to the client, not to a file, so its code is kept even when the
        // opening that asked for it is over.
        EXPECT_EQ(Client()->Code(), "DESK1");
        Window->CloseTournament();
    }
}

TEST_F(LivescoreWindowTest, AFinishedMatchFromTheServerPreFillsResultEntry)
{
    Open();
    TMatch* semi = Semi();
    ASSERT_NE(semi, nullptr);
    // The window's handler, watched: it must have run before the server gets its reply.
    std::atomic<bool> handled{false};
    const auto windowHandler = Client()->OnMatchFinished();
    ASSERT_TRUE(bool(windowHandler));
    // Wraps the window's handler instead of replacing it, since storing and showing the finished
    // match still depends on it. The flag is set after the handler returns, so true means that its
    // work is complete.
    Client()->SetOnMatchFinished([&handled, windowHandler](const ZJCommon::TCourt& court) {
        windowHandler(court);
        handled = true;
    });

    // Court codes match exactly: the server's "c3" is no "C3".
    EXPECT_EQ(TLivescoreStandIn::ReplyResult(Send(TLivescoreStandIn::MatchFinished(QStringLiteral("C3"), semi->ID()))),
              1);
    EXPECT_EQ(Client()->FinishedMatches().Count(), 0);
    // Another sender gets nothing.
    EXPECT_EQ(Send(TLivescoreStandIn::MatchFinished(QStringLiteral("c3"), semi->ID()), QHostAddress("127.0.0.2")),
              QString());
    EXPECT_EQ(Client()->FinishedMatches().Count(), 0);
    EXPECT_FALSE(handled);

    // The flag is copied at the moment of the reply. Reading it after Send returns would also pass
    // if the handler had run late.
    std::atomic<bool> handledBeforeReply{false};
    EXPECT_EQ(
        TLivescoreStandIn::ReplyResult(Send(TLivescoreStandIn::MatchFinished(QStringLiteral("c3"), semi->ID()),
                                            QHostAddress::LocalHost, [&] { handledBeforeReply = handled.load(); })),
        1);
    EXPECT_TRUE(handledBeforeReply);
    ASSERT_EQ(Client()->FinishedMatches().Count(), 1);
    const ZJLivescore::TMatch* finished = Client()->FinishedMatches()[0];
    EXPECT_EQ(finished->FID, semi->ID());
    ASSERT_EQ(finished->FSets.Count(), 2);
    for (const ZJCommon::TSet* set : finished->FSets) {
        ASSERT_EQ(set->FGames.Count(), 6);
        for (const ZJCommon::TGame* game : set->FGames)
            EXPECT_EQ(game->FScores.Count(), 1);
    }

    // Stays empty if the dialog is opened without a live score, which tells a missing pre-fill
    // from one with zeros in it.
    std::optional<TLiveScoreResult> preFill;
    TScopedLauncher<TMatchDialogLauncher> dialog(MatchPropertiesLauncher,
                                                 [&preFill](QWidget*, TMatch*, const TLiveScoreResult* liveScore) {
                                                     if (liveScore)
                                                         preFill = *liveScore;
                                                     // False stands for a cancelled dialog, so the test
                                                     // looks only at what is offered and the match is not
                                                     // changed.
                                                     return false;
                                                 });
    Window->Views().ResultEntry().DoMatchProperties(semi);
    ASSERT_TRUE(preFill.has_value());
    EXPECT_EQ(preFill->Winner, 1);
    EXPECT_EQ(preFill->Duration, 64);
    // Tennis takes each set's last game: 6-0, 6-0.
    EXPECT_EQ(preFill->Score.Get(1, 1), 6);
    EXPECT_EQ(preFill->Score.Get(2, 1), 6);
}

TEST_F(LivescoreWindowTest, TheServersTVServerStateIsKeptInTheFileAndAStrangersIsNot)
{
    Open();
    EXPECT_EQ(Send(TLivescoreStandIn::TVServerState(1, QStringLiteral("10.6.6.6"), 9100), QHostAddress("127.0.0.2")),
              QString());
    // The defaults are false and empty, so these checks hold only if the stranger's state, enabled
    // with an address, was not stored.
    EXPECT_FALSE(ReadSettingBool(QStringLiteral("LiveTVEnabled"), false));
    EXPECT_EQ(ReadSettingString(QStringLiteral("LiveTVIP"), QString()), QString());

    EXPECT_EQ(
        TLivescoreStandIn::ReplyResult(Send(TLivescoreStandIn::TVServerState(1, QStringLiteral("10.0.0.9"), 9100))), 1);
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("LiveTVEnabled"), false));
    EXPECT_EQ(ReadSettingString(QStringLiteral("LiveTVIP"), QString()), "10.0.0.9");
    EXPECT_EQ(TLivescoreStandIn::ReplyResult(Send(TLivescoreStandIn::TVServerState(0, QString(), 0))), 1);
    // The default is true here, so false has to come from the stored setting; a setting that was
    // merely absent would fail the check.
    EXPECT_FALSE(ReadSettingBool(QStringLiteral("LiveTVEnabled"), true));
}

} // namespace

TEST_F(LivescoreWindowTest, WithTableTennisChosenTheCourtsFinishedMatchesAreOfferedAndTakenIn)
{
    // The general edition's window, as the installation starts it, where the organiser chooses table tennis.
    ScopedEdition general(0);
    ScopedLastSport lastSport;
    Window.reset();
    // The sport is chosen in a window made under the general edition, so the one from SetUp is
    // replaced. The new window has a client of its own, and the address provider has to be set on
    // it again.
    Window = std::make_unique<TfrmMain>();
    ASSERT_NE(Client(), nullptr);
    Client()->SetLocalAddressProvider([] { return QStringList{QStringLiteral("10.1.2.3")}; });
    ChooseSport(*Window, QStringLiteral("Table Tennis"));
    ASSERT_EQ(FTournament.FSport, spTableTennis);
    Open();
    TCommandAction* finishedMatches = Window->Action(QStringLiteral("ExtraFinishedMatches"));
    // The action's visibility follows the client's list of finished matches: hidden while it is
    // empty, shown after the first one, and hidden again once it has been processed.
    EXPECT_FALSE(finishedMatches->isVisible()) << "nothing finished yet";
    TMatch* semi = Semi();
    ASSERT_NE(semi, nullptr);

    EXPECT_EQ(TLivescoreStandIn::ReplyResult(Send(TLivescoreStandIn::MatchFinishedInGames(
                  QStringLiteral("c3"), semi->ID(), {{11, 5}, {12, 10}, {11, 9}}))),
              1);
    ASSERT_EQ(Client()->FinishedMatches().Count(), 1);
    ASSERT_TRUE(finishedMatches->isVisible());
    auto* button = Window->statusBar()->findChild<QWidget*>(QStringLiteral("btnFinishedMatches"));
    ASSERT_NE(button, nullptr);
    // isVisibleTo asks whether the button would show if the window did, so the check does not
    // depend on the window being on screen.
    EXPECT_TRUE(button->isVisibleTo(Window.get())) << "the status bar offers it too";

    QStringList rows;
    // The first function opens the dialog and returns only when it is closed; the second works in
    // it meanwhile. The rows are read before the button is clicked, because processing takes the
    // match off the list.
    EXPECT_TRUE(WithModalDialog(
        "frmFinishedMatches", [&] { EXPECT_TRUE(finishedMatches->Execute()); },
        [&](QDialog* dialog) {
            auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvMatches"));
            // A failed ASSERT leaves only this function, not the test. The rows then stay empty
            // and the size check after the dialog stops the test.
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                rows << list->topLevelItem(i)->text(1) + QLatin1Char('|') + list->topLevelItem(i)->text(2);
            dialog->findChild<QPushButton*>(QStringLiteral("btnProcessScore"))->click();
        }));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].startsWith(semi->DrawName() + QLatin1Char('|'))) << rows[0].toStdString();
    EXPECT_TRUE(rows[0].contains(QStringLiteral("Adams"))) << rows[0].toStdString();
    EXPECT_EQ(semi->FWinner, 1) << "the server's result is the match's";
    // The arguments are the game and the side: the second game was sent as {12, 10}, so side 1 has
    // 12 and side 2 has 10.
    EXPECT_EQ(semi->GetScores(2, 1), 12);
    EXPECT_EQ(semi->GetScores(2, 2), 10);
    EXPECT_EQ(Client()->FinishedMatches().Count(), 0);
    EXPECT_FALSE(finishedMatches->isVisible()) << "nothing is left to take in";
}

// A court's table tennis result with a game no game to eleven ends with (12-11: past ten all a game needs two
// clear points) arrives like any other, but Process leaves the match as it was, names the game in its warning and
// keeps the result with the client for the referee.
TEST_F(LivescoreWindowTest, WithTableTennisAFinishedMatchWithAGameNoGameEndsWithIsNotTakenIn)
{
    ScopedEdition general(0);
    ScopedLastSport lastSport;
    Window.reset();
    Window = std::make_unique<TfrmMain>();
    ASSERT_NE(Client(), nullptr);
    Client()->SetLocalAddressProvider([] { return QStringList{QStringLiteral("10.1.2.3")}; });
    ChooseSport(*Window, QStringLiteral("Table Tennis"));
    Open();
    TMatch* semi = Semi();
    ASSERT_NE(semi, nullptr);
    // Only the middle game is impossible; the first and third are valid, which lets the test show
    // that one bad game holds back the whole result.
    EXPECT_EQ(TLivescoreStandIn::ReplyResult(Send(TLivescoreStandIn::MatchFinishedInGames(
                  QStringLiteral("c3"), semi->ID(), {{11, 5}, {12, 11}, {11, 9}}))),
              1);
    ASSERT_EQ(Client()->FinishedMatches().Count(), 1);
    // Cleared so that the count of one below covers only the warning from processing, not anything
    // said while the file was opened.
    FPrompter->Messages.clear();
    EXPECT_TRUE(WithModalDialog(
        "frmFinishedMatches", [&] { EXPECT_TRUE(Window->Action(QStringLiteral("ExtraFinishedMatches"))->Execute()); },
        [&](QDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("btnProcessScore"))->click(); }));
    EXPECT_EQ(semi->FWinner, wnNone);
    // Not even the valid first game, 11-5, was written: the match has neither a winner nor a
    // partial score.
    EXPECT_EQ(semi->GetScores(1, 1), 0);
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    // Games are counted from 1 in the warning, so the second pair sent, {12, 11}, is Game 2.
    EXPECT_TRUE(FPrompter->Messages[0].contains(QStringLiteral("Game 2 reads 12-11, which no game of")))
        << FPrompter->Messages[0].toStdString();
    EXPECT_TRUE(FPrompter->Messages[0].contains(semi->Team1(false, false, false) + QStringLiteral(" - ")))
        << FPrompter->Messages[0].toStdString();
    // Unlike a result that is taken in, this one remains in the list, and the action stays visible
    // so that it can be opened again.
    EXPECT_EQ(Client()->FinishedMatches().Count(), 1);
    EXPECT_TRUE(Window->Action(QStringLiteral("ExtraFinishedMatches"))->isVisible());
}
