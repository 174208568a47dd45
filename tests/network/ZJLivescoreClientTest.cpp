// The live-score court client against a stand-in live-score server over real sockets on 127.0.0.1: its
// sign-on, the tournament and court requests with their replies, and the server's two actions, which are
// handed to the main thread and taken only from the configured server's address.
#include "network/ZJLivescore.h"
#include "tests/support/LivescoreStandIn.h"
#include "tests/support/ReservedPort.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/EventsUntil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>

namespace {

constexpr int kSport = 2;

// Running the main thread's events is essential here: the client hands received actions to that
// thread, and a plain blocking wait would let those hand-overs time out.
bool WaitForLivescore(const std::function<bool()>& condition, int boundMs = 10000)
{
    return ProcessEventsUntil(condition, boundMs);
}

QString Item(const TLivescoreXml& xml, const QString& path)
{
    // "Group/Group/Item" under the Action group.
    QStringList steps = path.split(u'/');
    const QString item = steps.takeLast();
    TXMLNode* node = xml.XmlAction();
    for (const QString& step : steps)
        node = node ? xml.GetGroup(node, step) : nullptr;
    return node ? xml.GetItemAsString(node, item) : QStringLiteral("<none>");
}

// A court of the client's tournament with a match, for the server to report finished.
ZJCommon::TCourt* AddCourt(TZJLivescore& client, int id, const QString& code)
{
    ZJCommon::TCourt* court = client.Tournament().Courts().Add();
    court->FID = id;
    court->FCode = code;
    // The name follows from the ID, 4 giving "Court 4"; the test of DEFINETOURNAMENT compares with
    // it.
    court->FName = QStringLiteral("Court %1").arg(id);
    return court;
}

QString MatchFinishedText(const QString& code)
{
    // 31 is the match ID that the tests later look for in the finished match and on the court.
    return TLivescoreStandIn::MatchFinished(code, 31);
}

// With withGroup false the SERVER group is left out, and the state, address and port have nowhere
// to go.
QString TVServerStateText(int state, const QString& address, int port, bool withGroup = true)
{
    return TLivescoreStandIn::TVServerState(state, address, port, withGroup);
}

int ReplyResult(const QString& text)
{
    return TLivescoreStandIn::ReplyResult(text);
}

class ZJLivescoreClientTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The port is reserved before the server starts on it; the order cannot be turned round.
        ASSERT_NE(Held.Port(), 0);
        ASSERT_TRUE(Server.Start(Held.Port()));
        Client.SetLocalAddress(QHostAddress::LocalHost);
        Client.SetLocalPort(0);
        Client.SetServerName(QStringLiteral("127.0.0.1"));
        Client.SetServerPort(Server.Port());
        // Every exchange here succeeds unless a test sets a short time-out itself: one no busy machine reaches.
        Client.SetTimeOut(120000);
        // A fixed address makes the requests the same on every computer, even one without a
        // network, where registering would be refused.
        Client.SetLocalAddressProvider([] { return QStringList{QStringLiteral("10.1.2.3")}; });
        Client.Tournament().FCode = QStringLiteral("T-100");
    }
    // Called after the test has set its handlers, so that no action can arrive before they are in
    // place.
    void Listen()
    {
        Client.SetEnabled(true);
        ASSERT_TRUE(Client.Enabled());
    }
    // Sends the action from the address and waits for the exchange to end.
    QString Call(const QString& text, const QHostAddress& from = QHostAddress::LocalHost,
                 std::function<void()> afterReply = {})
    {
        // The exchange has to run beside the main thread, which meanwhile runs events and can take
        // up what the client hands over. A sender that is refused also ends the call, with an
        // empty reply.
        TLivescoreCall call(quint16(Client.LocalPort()), text, from, std::move(afterReply));
        EXPECT_TRUE(WaitForLivescore([&] { return call.Done(); }));
        return call.Reply();
    }

    // Collects the messages the client would show, so a test can compare them or check that there
    // were none.
    ScopedPrompter Prompter;
    // The server's port, held for the whole test: once it stops, a request is refused there.
    TReservedPort Held;
    // Members are destroyed in reverse order: the client goes first, then the server, and the port
    // is given up last.
    TLivescoreStandIn Server;
    TZJLivescore Client{kSport};
};

TEST_F(ZJLivescoreClientTest, ANewClientIsTheDesktopProgramOfItsSportOnThePortsOfTheServer)
{
    // Sport 7 differs from the fixture's, so the value can only come from the constructor's
    // argument.
    TZJLivescore fresh(7);
    EXPECT_EQ(fresh.SportID(), 7);
    EXPECT_EQ(fresh.ClientTypeID(), 1);
    EXPECT_EQ(fresh.ClientSubTypeID(), 0);
    EXPECT_EQ(fresh.Code(), QString());
    EXPECT_EQ(fresh.LocalPort(), 9010);
    EXPECT_EQ(fresh.ServerPort(), 9000);
    EXPECT_EQ(fresh.TVServerState(), 0);
    EXPECT_EQ(fresh.FinishedMatches().Count(), 0);
    EXPECT_EQ(fresh.Tournament().Courts().Count(), 0);
}

// Success takes both Result 1 and a code that is not empty. A refused reply may carry a code as
// well, as DEV8 does, and it must not be kept.
TEST_F(ZJLivescoreClientTest, RegisteringKeepsTheCodeOfASuccessfulReplyOnly)
{
    struct Case {
        int Result;
        const char* Code;
        bool Registered;
    };
    for (const Case& c : {Case{1, "DEV7", true}, Case{1, "", false}, Case{2, "DEV8", false}}) {
        SCOPED_TRACE(c.Result);
        SCOPED_TRACE(c.Code);
        // A new client for each case; otherwise DEV7 from the first one would still be there when
        // the failures are checked.
        TZJLivescore client(kSport);
        client.SetServerName(QStringLiteral("127.0.0.1"));
        client.SetServerPort(Server.Port());
        client.SetLocalAddressProvider([] { return QStringList{QStringLiteral("10.1.2.3")}; });
        Server.SetAnswer(QStringLiteral("REGISTER"), TLivescoreStandIn::Result(c.Result, [&c](TLivescoreXml& reply) {
                             reply.AddActionData(QStringLiteral("Code"), QString::fromLatin1(c.Code));
                         }));
        EXPECT_EQ(client.RegisterClient(), c.Registered);
        EXPECT_EQ(client.Code(), c.Registered ? QString::fromLatin1(c.Code) : QString());
    }
    const auto request = Server.Request(QStringLiteral("REGISTER"));
    EXPECT_EQ(Item(*request, QStringLiteral("Client/TypeID")), "1");
    EXPECT_EQ(Item(*request, QStringLiteral("Client/IP")), "10.1.2.3");
    // This client was given no port of its own, so it announces the default one, which is where
    // the server would call it back.
    EXPECT_EQ(Item(*request, QStringLiteral("Client/Port")), "9010");
    EXPECT_EQ(Item(*request, QStringLiteral("Client/SportID")), QString::number(kSport));
    // The battery differs from computer to computer, so the value itself is not compared.
    EXPECT_EQ(Item(*request, QStringLiteral("Client/Power/BatteryLife")).isEmpty(), false);
    EXPECT_TRUE(Prompter->Messages.isEmpty());
}

TEST_F(ZJLivescoreClientTest, WithOnlyTheLoopbackAddressRegisteringShowsWhyAndSendsNothing)
{
    Client.SetLocalAddressProvider([] { return QStringList(); });
    EXPECT_FALSE(Client.RegisterClient());
    EXPECT_EQ(Prompter->Messages,
              QStringList("Cannot register using IP 127.0.0.1. This computer has no valid IP-address. Please check "
                          "your network connections."));
    EXPECT_TRUE(Server.Actions().isEmpty());
}

// 0 means accepted, 1 and 2 are the server's own result codes, and -1 stands for a refusal without
// a code, an unreadable reply and no connection alike.
TEST_F(ZJLivescoreClientTest, DefiningTheTournamentGivesTheServersAnswerAsANumber)
{
    struct Case {
        const char* Name;
        TLivescoreStandIn::TAnswer Answer;
        int Expected;
    };
    // Makes a function that writes the given result code into a reply, for the refusals that
    // explain themselves.
    const auto code = [](int value) { return [value](TLivescoreXml& reply) { reply.AddActionResultCode(value); }; };
    const Case cases[] = {
        {"accepted", TLivescoreStandIn::Result(1), 0},
        {"not published", TLivescoreStandIn::Result(2, code(1)), 1},
        {"another tournament", TLivescoreStandIn::Result(2, code(2)), 2},
        {"refused without a code", TLivescoreStandIn::Result(2), -1},
        {"no reply node", [](TLivescoreXml&, TLivescoreXml& reply) { reply.Clear(); }, -1},
    };
    // The IDs go down, 4 and then 2, so sorting by ID or code would show up in the order sent.
    AddCourt(Client, 4, QStringLiteral("c4"));
    AddCourt(Client, 2, QStringLiteral("c2"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Server.SetAnswer(QStringLiteral("DEFINETOURNAMENT"), c.Answer);
        EXPECT_EQ(Client.DefineTournament(Client.Tournament()), c.Expected);
    }
    // The courts go in the tournament's order.
    const auto request = Server.Request(QStringLiteral("DEFINETOURNAMENT"));
    TXMLNode* courts = request->GetGroup(request->GetGroup(request->XmlAction(), QStringLiteral("Tournament")),
                                         QStringLiteral("Courts"));
    ASSERT_NE(courts, nullptr);
    QStringList sent;
    for (TXMLNode* court : courts->Nodes())
        sent << request->GetItemAsString(court, QStringLiteral("Code")) + QLatin1Char('/') +
                    request->GetItemAsString(court, QStringLiteral("ID")) + QLatin1Char('/') +
                    request->GetItemAsString(court, QStringLiteral("Name"));
    EXPECT_EQ(sent, QStringList({"c4/4/Court 4", "c2/2/Court 2"}));
    EXPECT_EQ(Item(*request, QStringLiteral("Tournament/Code")), "T-100");

    // The port stays reserved after the stop, so the connection is refused at once and the
    // client's 120 second time-out does not come into play.
    Server.Stop();
    EXPECT_EQ(Client.DefineTournament(Client.Tournament()), -1);
}

TEST_F(ZJLivescoreClientTest, TheCourtListReplacesTheCourtsAndABadReplyLeavesThemAlone)
{
    // A court from before the request; it must be gone once a valid list has been read.
    AddCourt(Client, 1, QStringLiteral("mine"));
    Server.SetCourts(
        {{5, QStringLiteral("c5"), QStringLiteral("Centre")}, {3, QStringLiteral("c3"), QStringLiteral("Three")}});
    ASSERT_TRUE(Client.GetCourts());
    ASSERT_EQ(Client.Tournament().Courts().Count(), 2);
    EXPECT_EQ(Client.Tournament().Courts()[0]->FCode, "c5");
    EXPECT_EQ(Client.Tournament().Courts()[1]->FName, "Three");
    // Looks up by court ID and not by position: ID 3 is the second entry, and the pointer is to
    // the court in the list, not to a copy.
    EXPECT_EQ(Client.FindCourt(3), Client.Tournament().Courts()[1]);
    EXPECT_EQ(Item(*Server.Request(QStringLiteral("GETCOURTLIST")), QStringLiteral("TournamentCode")), "T-100");

    struct Case {
        const char* Error;
        TLivescoreStandIn::TAnswer Answer;
    };
    const Case failures[] = {
        {"No Courts Node", TLivescoreStandIn::Result(1)},
        {"Action was not succesfull.", TLivescoreStandIn::Result(2)},
        {"No Action Node", [](TLivescoreXml&, TLivescoreXml& reply) { reply.Clear(); }},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.Error);
        Server.SetAnswer(QStringLiteral("GETCOURTLIST"), c.Answer);
        try {
            Client.GetCourts();
            // Reached only if GetCourts returned normally; without this line a missing exception
            // would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), QLatin1String(c.Error));
        }
        // The two courts read earlier are still there, so the reply is checked before the old list
        // is cleared.
        EXPECT_EQ(Client.Tournament().Courts().Count(), 2);
    }

    // An empty Courts group is a valid answer and clears the list, whereas a reply without the
    // group is the "No Courts Node" error above.
    Server.SetCourts({});
    EXPECT_TRUE(Client.GetCourts());
    EXPECT_EQ(Client.Tournament().Courts().Count(), 0);
}

// Three requests go out one after the other, and a failed registration ends the chain at the
// first. A refused court list does not undo the sign-on: it is still reported as registered, with
// the error text beside it and the old courts kept.
TEST_F(ZJLivescoreClientTest, TheSignOnAsksInOrderOffTheCallersThreadAndTakesItsAnswersOnlyWhileStillAsked)
{
    struct Case {
        const char* Name;
        int RegisterResult;
        TLivescoreStandIn::TAnswer Courts; // none: the server's two courts
        // What the caller's check answers. With false the requests still go out and the code DEV7
        // is kept, but the courts stay as they were and the caller is not called back.
        bool StillAsked;
        QStringList Actions;
        bool Answered;
        bool Registered;
        // Stays -1 where the tournament request was not reached or no answer is given.
        int Defined;
        const char* CourtsError;
        QString Code;
        QString FirstCourt; // the code of the first live-score court afterwards
    };
    const QStringList all{"REGISTER", "DEFINETOURNAMENT", "GETCOURTLIST"};
    const Case cases[] = {
        {"signed on", 1, {}, true, all, true, true, 0, "", "DEV7", "c5"},
        {"not registered", 2, {}, true, {"REGISTER"}, true, false, -1, "", "", "mine"},
        {"court list refused", 1, TLivescoreStandIn::Result(2), true, all, true, true, 0,
         "Action was not succesfull.", "DEV7", "mine"},
        {"no longer asked", 1, {}, false, all, false, false, -1, "", "DEV7", "mine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TZJLivescore client(kSport);
        client.SetServerName(QStringLiteral("127.0.0.1"));
        client.SetServerPort(Server.Port());
        client.SetLocalAddressProvider([] { return QStringList{QStringLiteral("10.1.2.3")}; });
        client.Tournament().FCode = QStringLiteral("T-100");
        AddCourt(client, 1, QStringLiteral("mine"));
        // The list of actions is compared as a whole, so requests from the case before must not be
        // in it.
        Server.ClearRequests();
        // The code is put into the reply even with Result 2, to show that the client ignores it
        // then.
        Server.SetAnswer(QStringLiteral("REGISTER"), TLivescoreStandIn::Result(c.RegisterResult, [](TLivescoreXml& reply) {
                             reply.AddActionData(QStringLiteral("Code"), QStringLiteral("DEV7"));
                         }));
        // Set before the case's own answer, so that a refusal given there is the one that counts.
        Server.SetCourts({{5, QStringLiteral("c5"), QStringLiteral("Centre")}});
        if (c.Courts)
            Server.SetAnswer(QStringLiteral("GETCOURTLIST"), c.Courts);
        // Empty as long as the callback has not run, which is different from an answer that
        // reports failure.
        std::optional<TZJCBrackora::TSignOn> answer;
        ASSERT_TRUE(client.SignOn([&c] { return c.StillAsked; },
                                  [&answer](const TZJCBrackora::TSignOn& signOn) { answer = signOn; }));
        // Nothing is taken before the caller's loop hands the answers over.
        EXPECT_EQ(client.Code(), QString());
        // Waits for the sending to finish and not for the callback, because the last case never
        // gets one.
        ASSERT_TRUE(WaitForLivescore([&] { return client.PendingSends() == 0; }));
        EXPECT_EQ(Server.Actions(), c.Actions);
        EXPECT_EQ(answer.has_value(), c.Answered);
        if (answer) {
            EXPECT_EQ(answer->Registered, c.Registered);
            EXPECT_EQ(answer->Defined, c.Defined);
            EXPECT_EQ(answer->CourtsError, QLatin1String(c.CourtsError));
        }
        EXPECT_EQ(client.Code(), c.Code);
        // Guards the index below; an empty list would otherwise be read past its end.
        ASSERT_GT(client.Tournament().Courts().Count(), 0);
        EXPECT_EQ(client.Tournament().Courts()[0]->FCode, c.FirstCourt);
    }
    EXPECT_TRUE(Prompter->Messages.isEmpty()) << Prompter->Messages.join('|').toStdString();
}

TEST_F(ZJLivescoreClientTest, TheDeviceListIsAskedForWithTheTournamentCodeAndReadInOrder)
{
    Server.SetAnswer(QStringLiteral("GETDEVICELIST"), TLivescoreStandIn::Result(1, [](TLivescoreXml& reply) {
                         reply.AddDevice(QStringLiteral("D1"), QStringLiteral("Pad 1"), QStringLiteral("10.0.0.8"), 2,
                                         QStringLiteral("c3"), 1, 2, 80);
                         reply.AddDevice(QStringLiteral("D2"), QStringLiteral("Pad 2"), QString(), 0, QString(), 0, 0,
                                         0);
                     }));
    ASSERT_TRUE(Client.GetDevices());
    // The item called SportID carries the tournament's code here, not the client's sport.
    EXPECT_EQ(Item(*Server.Request(QStringLiteral("GETDEVICELIST")), QStringLiteral("SportID")), "T-100");
    ASSERT_EQ(Client.Devices().Count(), 2);
    const ZJCommon::TDevice* first = Client.Devices()[0];
    EXPECT_EQ(first->FCode + first->FName + first->FIP + first->FCourtCode, "D1Pad 110.0.0.8c3");
    EXPECT_EQ(
        QString("%1 %2 %3 %4").arg(first->FState).arg(first->FPower).arg(first->FBattery).arg(first->FBatteryLife),
        "2 1 2 80");
    EXPECT_EQ(Client.Devices()[1]->FCode, "D2");
}

TEST_F(ZJLivescoreClientTest, CourtRequestsCarryTheCourtAndTheBatchFreesItsDocumentInEveryCase)
{
    ZJCommon::TCourt* five = AddCourt(Client, 5, QStringLiteral("c5"));
    ZJCommon::TCourt* six = AddCourt(Client, 6, QStringLiteral("c6"));
    five->FMatchID = 51;
    five->FOfficial1Name = QStringLiteral("Umpire");
    // The second argument travels as OverrideInUse.
    EXPECT_TRUE(Client.SetMatchOnCourt(*five, true));
    auto request = Server.Request(QStringLiteral("SETMATCHONCOURT"));
    // Only the word matters; its capitalisation is not part of what is checked.
    EXPECT_EQ(Item(*request, QStringLiteral("OverrideInUse")).toLower(), "true");
    EXPECT_EQ(Item(*request, QStringLiteral("Court/MatchID")), "51");
    EXPECT_TRUE(Client.UpdateMatchInformation(*five));
    request = Server.Request(QStringLiteral("UPDATEMATCHINFO"));
    EXPECT_EQ(Item(*request, QStringLiteral("Court/Code")), "c5");
    EXPECT_EQ(Item(*request, QStringLiteral("Court/Official1/Lastname")), "Umpire");
    EXPECT_TRUE(Client.SetMatchWalkover(*six));
    EXPECT_EQ(Item(*Server.Request(QStringLiteral("SETMATCHWALKOVER")), QStringLiteral("Court/Code")), "c6");

    // A batch is built in three steps: Init starts the document, AddCourt adds to it, and Finalize
    // sends it and gives it up whatever the server answers.
    Client.SetMatchesOnCourt_Init(false);
    // Court six goes first although the tournament lists five first, so the order sent must be the
    // order of adding.
    Client.SetMatchesOnCourt_AddCourt(*six);
    Client.SetMatchesOnCourt_AddCourt(*five);
    EXPECT_TRUE(Client.SetMatchesOnCourt_Finalize());
    request = Server.Request(QStringLiteral("SETMATCHESONCOURT"));
    TXMLNode* courts = request->GetGroup(request->XmlAction(), QStringLiteral("Courts"));
    ASSERT_NE(courts, nullptr);
    QStringList codes;
    for (TXMLNode* court : courts->Nodes())
        codes << request->GetItemAsString(court, QStringLiteral("Code"));
    EXPECT_EQ(codes, QStringList({"c6", "c5"}));

    // A refused batch is gone too: a second finalisation has nothing to send.
    Server.SetAnswer(QStringLiteral("SETMATCHESONCOURT"), TLivescoreStandIn::Result(2));
    Client.SetMatchesOnCourt_Init(true);
    Client.SetMatchesOnCourt_AddCourt(*five);
    EXPECT_FALSE(Client.SetMatchesOnCourt_Finalize());
    // Removes the refused request from the record, so the empty list below speaks for the second
    // finalisation alone.
    Server.ClearRequests();
    EXPECT_FALSE(Client.SetMatchesOnCourt_Finalize());
    EXPECT_TRUE(Server.Actions().isEmpty());
}

TEST_F(ZJLivescoreClientTest, AFinishedMatchIsCopiedOnTheMainThreadBeforeTheServerGetsItsReply)
{
    AddCourt(Client, 3, QStringLiteral("c3"));
    // Atomic because the main thread sets it in the handler while the function given to Call() may
    // read it from another thread.
    std::atomic<bool> handled{false};
    std::atomic<bool> onMainThread{false};
    Client.SetOnMatchFinished([&](const ZJCommon::TCourt& court) {
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread() && court.FCode == "c3";
        handled = true;
    });
    Listen();

    // The court code must match exactly.
    EXPECT_EQ(ReplyResult(Call(MatchFinishedText(QStringLiteral("C3")))), 1);
    EXPECT_FALSE(handled);
    EXPECT_EQ(Client.FinishedMatches().Count(), 0);

    std::atomic<bool> handledBeforeReply{false};
    // Notes at the moment the reply arrives whether the handler had already run. Checking after
    // Call() returns would be too late to tell the order.
    const QString reply = Call(MatchFinishedText(QStringLiteral("c3")), QHostAddress::LocalHost,
                               [&] { handledBeforeReply = handled.load(); });
    EXPECT_EQ(ReplyResult(reply), 1);
    EXPECT_TRUE(handledBeforeReply);
    EXPECT_TRUE(onMainThread);
    // An ASSERT, since the first match is read through a pointer right below.
    ASSERT_EQ(Client.FinishedMatches().Count(), 1);
    const ZJLivescore::TMatch* match = Client.FinishedMatches()[0];
    EXPECT_EQ(match->FID, 31);
    EXPECT_EQ(match->FCourtID, 3);
    EXPECT_EQ(match->FCourtCode, "c3");
    EXPECT_EQ(match->FTeam1Player1, "Adams, Ann");
    EXPECT_EQ(match->FWinner, 1);
    EXPECT_EQ(match->FDuration, 64);
    EXPECT_EQ(match->FShuttlesUsed, 4);
    ASSERT_EQ(match->FSets.Count(), 2);
    // The report numbers its scores so that a swapped set or game shows. For the second set and
    // sixth game, s = 1 and g = 5: the set has 2 points for team 1, the score is 41 to 5, and the
    // game's points are 6.
    for (int s = 0; s < 2; ++s) {
        const ZJCommon::TSet* set = match->FSets.GetSet(s);
        EXPECT_EQ(set->FTeam1Points, s + 1);
        ASSERT_EQ(set->FGames.Count(), 6);
        for (int g = 0; g < 6; ++g) {
            const ZJCommon::TGame* game = set->FGames.GetGame(g);
            ASSERT_EQ(game->FScores.Count(), 1) << s << "/" << g;
            EXPECT_EQ(game->FScores.GetScore(0)->FTeam1Score, 40 + s);
            EXPECT_EQ(game->FScores.GetScore(0)->FTeam2Score, g);
            EXPECT_EQ(game->FTeam1Points, g + 1);
        }
    }
    // The live-score court took the report too.
    EXPECT_EQ(Client.FindCourt(3)->FMatchID, 31);
}

// Both actions are tried from the wrong address, and the callbacks, the match list, the court and
// the TV state are all checked for changes.
TEST_F(ZJLivescoreClientTest, ActionsFromAnyAddressButTheServersGetNoReplyAndChangeNothing)
{
    AddCourt(Client, 3, QStringLiteral("c3"));
    int finished = 0;
    int tvChanges = 0;
    Client.SetOnMatchFinished([&](const ZJCommon::TCourt&) { ++finished; });
    Client.SetOnTVServerStateChange([&](int, const QString&, int) { ++tvChanges; });
    Listen();
    // Also a loopback address, but not the configured 127.0.0.1. The court client therefore
    // compares with its server's address and does not let loopback senders in as a group.
    const QHostAddress stranger(QStringLiteral("127.0.0.2"));
    EXPECT_EQ(Call(MatchFinishedText(QStringLiteral("c3")), stranger), QString());
    EXPECT_EQ(Call(TVServerStateText(99, QStringLiteral("127.0.0.2"), 9100), stranger), QString());
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(tvChanges, 0);
    EXPECT_EQ(Client.FinishedMatches().Count(), 0);
    EXPECT_EQ(Client.FindCourt(3)->FMatchID, 0);
    EXPECT_EQ(Client.TVServerState(), 0);

    // A server named by a host name is known by its addresses.
    Client.SetServerName(QStringLiteral("localhost"));
    // The name is looked up off this thread; until it answers, nothing is taken from any address.
    ASSERT_TRUE(WaitForLivescore([&] { return Client.IsServerAddress(QHostAddress::LocalHost); }));
    EXPECT_EQ(ReplyResult(Call(TVServerStateText(1, QStringLiteral("10.0.0.9"), 9100))), 1);
    EXPECT_EQ(tvChanges, 1);
    // The change applies while the client is listening: the same sender that was just served is
    // now a stranger, and the count stays at 1.
    Client.SetServerName(QStringLiteral("10.99.0.1"));
    EXPECT_EQ(Call(TVServerStateText(1, QStringLiteral("10.0.0.9"), 9100)), QString());
    EXPECT_EQ(tvChanges, 1);
}

TEST_F(ZJLivescoreClientTest, TheTVServerStateReachesTheMainThreadWithItsAddress)
{
    struct Seen {
        int State;
        QString IP;
        int Port;
        bool MainThread;
    };
    // A plain vector will do, because the handler runs on this thread while Call() is processing
    // events.
    std::vector<Seen> seen;
    Client.SetOnTVServerStateChange([&](int state, const QString& ip, int port) {
        seen.push_back({state, ip, port, QThread::currentThread() == QCoreApplication::instance()->thread()});
    });
    Listen();
    EXPECT_EQ(ReplyResult(Call(TVServerStateText(1, QStringLiteral("10.0.0.9"), 9100))), 1);
    // Without the SERVER group the action is acknowledged and nothing is raised.
    EXPECT_EQ(ReplyResult(Call(TVServerStateText(0, QString(), 0, false))), 1);
    // Anything else the server sends is acknowledged.
    EXPECT_EQ(ReplyResult(Call(TLivescoreXml(QStringLiteral("PING")).AsUnicodeString())), 1);
    // Three actions were acknowledged but only the first raised the event.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].State, 1);
    EXPECT_EQ(seen[0].IP, "10.0.0.9");
    EXPECT_EQ(seen[0].Port, 9100);
    EXPECT_TRUE(seen[0].MainThread);
    // Still 1: the action without its group did not reset the state.
    EXPECT_EQ(Client.TVServerState(), 1);
}

TEST_F(ZJLivescoreClientTest, AServerThatCallsBackBeforeAnsweringCostsOneTimeOutNotAHang)
{
    AddCourt(Client, 3, QStringLiteral("c3"));
    bool handled = false;
    Client.SetOnMatchFinished([&](const ZJCommon::TCourt&) { handled = true; });
    // Bounds two waits at once: the client's for the server's answer, and its server side's for
    // the main thread.
    Client.SetTimeOut(1000);
    Listen();
    // While the main thread waits for this answer, the server reports a finished match and waits for the
    // client's reply first.
    const quint16 clientPort = quint16(Client.LocalPort());
    // Shared with the server's thread, which may still be waiting on the client when the test ends.
    const auto callbackResult = std::make_shared<std::atomic<int>>(-2);
    Server.SetAnswer(QStringLiteral("CLEARCOURT"), [callbackResult, clientPort](TLivescoreXml& request,
                                                                              TLivescoreXml& reply) {
        TLivescoreXml action;
        action.LoadFromString(MatchFinishedText(QStringLiteral("c3")));
        *callbackResult = ReplyResult(TLivescoreStandIn::SendAction(clientPort, action));
        // Made only after the callback has ended, which is what sets the two sides waiting for
        // each other.
        reply.AddActionResult(request.GetItemAsString(request.XmlAction(), QStringLiteral("ID")), 1);
    });
    QElapsedTimer watch;
    watch.start();
    ZJCommon::TCourt* court = Client.FindCourt(3);
    // Blocks the main thread without running its events, so the match report cannot be taken up
    // meanwhile.
    Client.ClearCourt(*court);
    // Five times the time-out leaves room for a busy machine and still tells one time-out from a
    // hang.
    EXPECT_LT(watch.elapsed(), 5000);
    // Waits without running the main thread's events, which would take the hand-over up after all.
    QDeadlineTimer deadline(60000);
    // -2 is the starting value and means that the server's thread has not finished its callback
    // yet.
    while (*callbackResult == -2 && !deadline.hasExpired())
        QThread::yieldCurrentThread();
    // The hand-over was not taken up in time: the server hears so and may report the match again.
    EXPECT_EQ(*callbackResult, 2);
    // The report was withdrawn and not merely late: nothing was handled and no match stored, so a
    // repeated report would not be a duplicate.
    EXPECT_FALSE(handled);
    EXPECT_EQ(Client.FinishedMatches().Count(), 0);
}

} // namespace
