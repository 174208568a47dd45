// What the display link does with displays that do not take what it sends: a display that has hung holds
// one document at most and holds up no other display, a refused display is tried again after a back-off
// (and not once per change) and gets the last state when it comes back, commands keep their order, and a
// refused connection is told at once. The displays are plain sockets on 127.0.0.x.
#include "tests/network/DisplayStandIn.h"
#include "tests/network/ui/PlainDisplayPeer.h"
#include "tests/support/EventsUntil.h"
#include "tests/support/ReservedPort.h"
#include "tests/support/ScriptedPrompter.h"

#include "network/LinkSender.h"
#include "platform/rtl/StringList.h"

#include <QHostAddress>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

TStringList Lines(const QString& text)
{
    TStringList lines;
    lines.Add(text);
    return lines;
}

QByteArray Text(const QString& text)
{
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8() + "\r\n";
}

// A display whose program has stopped: it listens on the address and port but never takes a connection,
// and its queue of connections is full, so a new connection is never answered. The port may be one a
// TReservedPort holds.
class THungDisplay {
  public:
    THungDisplay(const char* address, quint16 port)
    {
        sockaddr_in at{};
        at.sin_family = AF_INET;
        ::inet_pton(AF_INET, address, &at.sin_addr);
        at.sin_port = htons(port);
        FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        if (FSocket < 0 || ::setsockopt(FSocket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) != 0 ||
            ::bind(FSocket, reinterpret_cast<sockaddr*>(&at), sizeof(at)) != 0 || ::listen(FSocket, 0) != 0)
            return;
        // Connections that fill the queue; once one of them is through, the queue holds no more.
        for (int i = 0; i < 4; ++i) {
            const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
            ::fcntl(filler, F_SETFL, O_NONBLOCK);
            ::connect(filler, reinterpret_cast<sockaddr*>(&at), sizeof(at));
            FFillers.push_back(filler);
        }
        std::vector<pollfd> polls;
        for (int filler : FFillers)
            polls.push_back(pollfd{filler, POLLOUT, 0});
        FFull = ::poll(polls.data(), nfds_t(polls.size()), 10000) > 0;
    }
    ~THungDisplay()
    {
        FStop = true;
        if (FThread.joinable())
            FThread.join();
        for (int filler : FFillers)
            ::close(filler);
        if (FSocket >= 0)
            ::close(FSocket);
    }
    THungDisplay(const THungDisplay&) = delete;
    THungDisplay& operator=(const THungDisplay&) = delete;

    bool Full() const { return FFull; }

    // The display's program gets going again: the queue is emptied, and from then on every connection is
    // taken and read to its end.
    void Wake()
    {
        for (int filler : FFillers)
            ::close(filler);
        FFillers.clear();
        FThread = std::thread([this] {
            while (!FStop) {
                pollfd listening{FSocket, POLLIN, 0};
                if (::poll(&listening, 1, 50) <= 0)
                    continue;
                const int connection = ::accept(FSocket, nullptr, nullptr);
                if (connection < 0)
                    continue;
                qint64 bytes = 0;
                char chunk[4096];
                for (;;) {
                    pollfd readable{connection, POLLIN, 0};
                    if (FStop || ::poll(&readable, 1, 50) < 0)
                        break;
                    if (readable.revents == 0)
                        continue;
                    const ssize_t got = ::recv(connection, chunk, sizeof(chunk), 0);
                    if (got <= 0)
                        break;
                    bytes += got;
                }
                ::close(connection);
                if (bytes > 0)
                    ++FReceived;
            }
        });
    }
    // Connections taken since Wake that brought data.
    int Received() const { return FReceived; }

  private:
    int FSocket = -1;
    std::vector<int> FFillers;
    bool FFull = false;
    std::atomic<bool> FStop{false};
    std::atomic<int> FReceived{0};
    std::thread FThread;
};

// Connections the system has dropped because a listener's queue was full, on the whole machine.
qint64 ListenDrops()
{
    std::ifstream netstat("/proc/net/netstat");
    std::string names;
    std::string values;
    while (std::getline(netstat, names) && std::getline(netstat, values)) {
        if (names.rfind("TcpExt:", 0) != 0)
            continue;
        std::istringstream name(names);
        std::istringstream value(values);
        std::string n;
        std::string v;
        while (name >> n && value >> v)
            if (n == "ListenDrops")
                return std::stoll(v);
    }
    return -1;
}

// Nothing under way to the host at that place of the list and nothing waiting for it.
bool HostIdle(int host)
{
    const TDisplayLink::TFigures figures = DisplayHostFigures(host);
    return !figures.UnderWay && figures.WaitingDocuments == 0 && figures.WaitingCommands == 0;
}

class DisplayLaneTest : public ::testing::Test {
  protected:
    TScopedDisplayOptions FOptions;
    ScopedPrompter FPrompter;
};

// Thirty changes while one display has hung: it holds the one under way and the newest only, and the
// display beside it gets the newest at once; when the hung display is gone, it is tried again after a
// back-off, not once per change, and every send hears how it fared.
TEST_F(DisplayLaneTest, AHungDisplayHoldsOneWaitingDocumentAndHoldsUpNoOtherDisplay)
{
    // Both displays on the one port the options give every host, held on every address: no other program
    // takes it on 127.0.0.2 before the hung display binds it, nor listens there once it is gone.
    const TReservedPort held;
    ASSERT_NE(held.Port(), 0);
    TPlainDisplayPeer healthy(held.Port());
    ASSERT_EQ(healthy.Port(), held.Port());
    auto hung = std::make_unique<THungDisplay>("127.0.0.2", held.Port());
    ASSERT_TRUE(hung->Full());
    TScopedDisplayOptions::Use({QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.1")}, healthy.Port());
    // The hung display is tried for as long as the test looks at it, and once it has failed it is tried
    // again only when the test shortens the back-off.
    TScopedDisplayTimeOut timeOut(600000);
    TScopedBackOff backOff(600000, 600000);
    // Counted since the link was made: an earlier test of this process may have had the port.
    const int triesBefore = DisplayHostFigures(0).Tries;
    constexpr int changes = 30;
    std::vector<std::optional<QString>> heard(changes);
    const auto send = [&heard](int i) {
        SendToTournamentTVClients(Lines(QStringLiteral("<DOC N=\"%1\"/>").arg(i)), false,
                                  [&heard, i](const QString& errors) { heard[size_t(i)] = errors; });
    };
    send(0);
    ASSERT_TRUE(ProcessEventsUntil([triesBefore] { return DisplayHostFigures(0).Tries - triesBefore == 1; }));
    const int framesBefore = TDisplayFrame::Alive();
    for (int i = 1; i < changes; ++i)
        send(i);
    TDisplayLink::TFigures figures = DisplayHostFigures(0);
    EXPECT_EQ(figures.Tries - triesBefore, 1);
    EXPECT_TRUE(figures.UnderWay);
    EXPECT_EQ(figures.WaitingDocuments, 1);
    // Beside the first text, under way to the hung display: the newest, waiting, and at most one more under
    // way to the other display. The replaced ones are gone.
    EXPECT_LE(TDisplayFrame::Alive() - framesBefore, 2);

    const QByteArray newest = Text(QStringLiteral("<DOC N=\"29\"/>"));
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return healthy.Count() > 0 && healthy.Frame(healthy.Count() - 1) == newest; }));
    ASSERT_TRUE(ProcessEventsUntil([] { return HostIdle(1); }));
    figures = DisplayHostFigures(0);
    EXPECT_TRUE(figures.UnderWay) << "the hung display holds up no other";
    EXPECT_EQ(figures.Tries - triesBefore, 1);
    EXPECT_EQ(figures.WaitingDocuments, 1);
    EXPECT_TRUE(std::none_of(heard.begin(), heard.end(), [](const auto& one) { return one.has_value(); }));

    // The display's computer is switched off: what was under way fails, and the newest waits for the
    // back-off as one document, not once per change.
    hung.reset();
    ASSERT_TRUE(ProcessEventsUntil([&] { return heard[0].has_value() && !DisplayHostFigures(0).UnderWay; }, 60000));
    EXPECT_EQ(*heard[0], "127.0.0.2\r\n");
    figures = DisplayHostFigures(0);
    EXPECT_EQ(figures.Tries - triesBefore, 1) << "not tried once per change";
    EXPECT_EQ(figures.Failures, 1);
    EXPECT_EQ(figures.WaitingDocuments, 1);
    EXPECT_EQ(TournamentTVClients().Items(0)->FErrorCount, 1);
    EXPECT_TRUE(std::none_of(heard.begin() + 1, heard.end(), [](const auto& one) { return one.has_value(); }));

    // Once the back-off has run out the newest is tried, and every send hears it.
    SetDisplayRetryBackOff(100, 600000);
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return std::all_of(heard.begin(), heard.end(), [](const auto& one) { return one.has_value(); }); }));
    SetDisplayRetryBackOff(600000, 600000);
    for (const std::optional<QString>& errors : heard)
        EXPECT_EQ(*errors, "127.0.0.2\r\n");
    EXPECT_GE(DisplayHostFigures(0).Tries - triesBefore, 2);
    EXPECT_EQ(TournamentTVClients().Items(1)->FErrorCount, 0);
    EXPECT_GE(TournamentTVClients().Items(0)->FErrorCount, 2);
    EXPECT_EQ(healthy.Frame(healthy.Count() - 1), newest);
}

// Forty changes while the display refuses: one try, then the changes wait as one; when the display is back
// and the back-off over, the next try brings it the last of them, and every send hears it.
TEST_F(DisplayLaneTest, ARefusedDisplayIsTriedAgainAfterABackOffAndComesBackToTheLastState)
{
    const TReservedPort refusing;
    ASSERT_NE(refusing.Port(), 0);
    const quint16 port = refusing.Port();
    TScopedDisplayOptions::Use({QStringLiteral("127.0.0.1")}, port);
    // Long enough that nothing is tried again until the test shortens it.
    TScopedBackOff backOff(600000, 600000);
    // Counted since the link was made: an earlier test of this process may have had the port.
    const int triesBefore = DisplayHostFigures(0).Tries;
    constexpr int changes = 40;
    std::vector<std::optional<QString>> heard(changes);
    const auto send = [&heard](int i) {
        SendToTournamentTVClients(Lines(QStringLiteral("<DOC N=\"%1\"/>").arg(i)), false,
                                  [&heard, i](const QString& errors) { heard[size_t(i)] = errors; });
    };
    send(0);
    ASSERT_TRUE(ProcessEventsUntil([&] { return heard[0].has_value(); }));
    EXPECT_EQ(*heard[0], "127.0.0.1\r\n");
    EXPECT_EQ(TournamentTVClients().Items(0)->FErrorCount, 1);
    for (int i = 1; i < changes; ++i) {
        send(i);
        QCoreApplication::processEvents();
    }
    TDisplayLink::TFigures figures = DisplayHostFigures(0);
    EXPECT_EQ(figures.Tries - triesBefore, 1);
    EXPECT_FALSE(figures.UnderWay);
    EXPECT_EQ(figures.WaitingDocuments, 1);
    EXPECT_EQ(figures.Failures, 1);

    TDisplayStandIn display;
    ASSERT_TRUE(display.Start(port));
    SetDisplayRetryBackOff(100, 100);
    // The retry comes through the window's events.
    ASSERT_TRUE(ProcessEventsUntil([&] { return !display.Payloads().empty() && DisplaySendsPending() == 0; }))
        << display.Payloads().size() << " " << DisplaySendsPending() << " tries " << DisplayHostFigures(0).Tries
        << " waiting " << DisplayHostFigures(0).WaitingDocuments << " failures " << DisplayHostFigures(0).Failures;
    const std::vector<QByteArray> payloads = display.Payloads();
    ASSERT_EQ(payloads.size(), 1u);
    EXPECT_EQ(TDisplayStandIn::Unpacked(payloads[0]), Text(QStringLiteral("<DOC N=\"39\"/>")));
    for (int i = 1; i < changes; ++i)
        EXPECT_EQ(heard[size_t(i)], QString()) << i;
    figures = DisplayHostFigures(0);
    EXPECT_EQ(figures.Tries - triesBefore, 2);
    EXPECT_EQ(figures.Failures, 0);
    EXPECT_EQ(TournamentTVClients().Items(0)->FErrorCount, 0);
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}

// A failed document is kept and tried again by itself: a display that comes back without any further change
// still gets the last state.
TEST_F(DisplayLaneTest, AFailedDocumentIsTriedAgainWithoutAFurtherChange)
{
    const TReservedPort refusing;
    ASSERT_NE(refusing.Port(), 0);
    const quint16 port = refusing.Port();
    TScopedDisplayOptions::Use({QStringLiteral("127.0.0.1")}, port);
    TScopedBackOff backOff(600000, 600000);
    std::optional<QString> heard;
    SendToTournamentTVClients(Lines(QStringLiteral("<LAST/>")), false,
                              [&heard](const QString& errors) { heard = errors; });
    ASSERT_TRUE(ProcessEventsUntil([&] { return heard.has_value(); }));
    EXPECT_EQ(*heard, "127.0.0.1\r\n");
    TDisplayStandIn display;
    ASSERT_TRUE(display.Start(port));
    SetDisplayRetryBackOff(200, 200);
    ASSERT_TRUE(ProcessEventsUntil([&] { return display.Payloads().size() == 1 && HostIdle(0); }));
    EXPECT_EQ(TDisplayStandIn::Unpacked(display.Payloads()[0]), Text(QStringLiteral("<LAST/>")));
    ASSERT_TRUE(ProcessEventsUntil([] { return TournamentTVClients().Items(0)->FErrorCount == 0; }));
}

// Commands do not give way: they wait in their order (a few at most), and a newer document takes the
// waiting document's place behind them.
TEST_F(DisplayLaneTest, WaitingCommandsKeepTheirOrderAndOnlyADocumentGivesWayToANewerOne)
{
    const TReservedPort refusing;
    ASSERT_NE(refusing.Port(), 0);
    const quint16 port = refusing.Port();
    TScopedDisplayOptions::Use({QStringLiteral("127.0.0.1")}, port);
    TScopedBackOff backOff(600000, 600000);
    std::optional<QString> heard;
    SendToTournamentTVClients(Lines(QStringLiteral("<DOC N=\"0\"/>")), false,
                              [&heard](const QString& errors) { heard = errors; });
    ASSERT_TRUE(ProcessEventsUntil([&] { return heard.has_value(); }));
    SendCommandToTournamentTVClients(Lines(QStringLiteral("<COMMAND N=\"A\"/>")));
    SendToTournamentTVClients(Lines(QStringLiteral("<DOC N=\"1\"/>")), false);
    SendCommandToTournamentTVClients(Lines(QStringLiteral("<COMMAND N=\"B\"/>")));
    SendToTournamentTVClients(Lines(QStringLiteral("<DOC N=\"2\"/>")), false);
    TDisplayLink::TFigures figures = DisplayHostFigures(0);
    EXPECT_EQ(figures.WaitingDocuments, 1);
    EXPECT_EQ(figures.WaitingCommands, 2);

    // One connection after the other, in the order they come.
    auto display = std::make_unique<TPlainDisplayPeer>(port);
    ASSERT_EQ(display->Port(), port);
    SetDisplayRetryBackOff(100, 100);
    ASSERT_TRUE(ProcessEventsUntil([&] { return display->Count() >= 3 && HostIdle(0); }));
    EXPECT_EQ(display->Count(), 3u);
    EXPECT_EQ(display->Frame(0), Text(QStringLiteral("<COMMAND N=\"A\"/>")));
    EXPECT_EQ(display->Frame(1), Text(QStringLiteral("<COMMAND N=\"B\"/>")));
    EXPECT_EQ(display->Frame(2), Text(QStringLiteral("<DOC N=\"2\"/>")));

    // Past the bound the oldest waiting command gives way.
    display.reset();
    SetDisplayRetryBackOff(600000, 600000);
    SendToTournamentTVClients(Lines(QStringLiteral("<DOC N=\"3\"/>")), false);
    ASSERT_TRUE(
        ProcessEventsUntil([] { return DisplayHostFigures(0).Failures == 1 && !DisplayHostFigures(0).UnderWay; }));
    for (int i = 0; i < TDisplayLink::MostWaitingCommands + 8; ++i)
        SendCommandToTournamentTVClients(Lines(QStringLiteral("<COMMAND N=\"%1\"/>").arg(i)));
    figures = DisplayHostFigures(0);
    EXPECT_EQ(figures.WaitingCommands, TDisplayLink::MostWaitingCommands);
    EXPECT_EQ(figures.WaitingDocuments, 1);
}

TEST(DisplayLinkBackOffTest, TheWaitDoublesWithEachFailureInARowUpToItsMost)
{
    TDisplayLink link;
    const std::vector<int> expected{1000, 2000, 4000, 8000, 16000, 30000, 30000};
    std::vector<int> waits;
    for (int failures = 1; failures <= 7; ++failures)
        waits.push_back(link.BackOff(failures));
    EXPECT_EQ(waits, expected);
    link.SetBackOff(50, 300);
    EXPECT_EQ(link.BackOff(1), 50);
    EXPECT_EQ(link.BackOff(4), 300);
}

// A refused connection ends the delivery at once, however long the time-out it was given.
TEST(DisplayDeliveryTest, ARefusedConnectionIsToldAtOnceAndDoesNotWaitOutTheTimeOut)
{
    const TReservedPort refusing;
    ASSERT_NE(refusing.Port(), 0);
    const quint16 port = refusing.Port();
    std::atomic<bool> cancel{false};
    auto delivery = std::async(std::launch::async, [port, &cancel] {
        return DeliverCancellable(QStringLiteral("127.0.0.1"), port, QByteArray("frame"), 600000, cancel);
    });
    const bool ended = delivery.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    cancel = true;
    EXPECT_TRUE(ended) << "the delivery waited for its time-out";
    EXPECT_FALSE(delivery.get());
}

// A display whose program is slow to take the connection (here: its queue full until the system has
// dropped the connection once) still gets the data within the time-out: the attempt is not given up after
// the first short wait.
TEST(DisplayDeliveryTest, ADisplaySlowToTakeTheConnectionGetsTheDataWithinTheTimeOut)
{
    const TReservedPort held;
    ASSERT_NE(held.Port(), 0);
    const quint16 port = held.Port();
    THungDisplay display("127.0.0.3", port);
    ASSERT_TRUE(display.Full());
    const qint64 dropsBefore = ListenDrops();
    std::atomic<bool> cancel{false};
    auto delivery = std::async(std::launch::async, [port, &cancel] {
        return DeliverCancellable(QStringLiteral("127.0.0.3"), port, QByteArray("frame"), 120000, cancel);
    });
    // Another program's dropped connection may come first: the display then wakes early, which only
    // makes the delivery quicker.
    EXPECT_TRUE(ProcessEventsUntil([&] { return ListenDrops() > dropsBefore; }));
    display.Wake();
    const bool ended = delivery.wait_for(std::chrono::seconds(90)) == std::future_status::ready;
    cancel = true;
    EXPECT_TRUE(ended);
    EXPECT_TRUE(delivery.get());
    EXPECT_TRUE(ProcessEventsUntil([&] { return display.Received() == 1; }));
}

} // namespace
