// The Zizevizero RI display hosts as the options keep them, and what the sender does with each host: one
// frame per delivery, failures counted, the fifth failure in a row disabling the host.
#include "tests/network/DisplayStandIn.h"
#include "tests/network/ui/PlainDisplayPeer.h"
#include "tests/support/EventsUntil.h"
#include "tests/support/ReservedPort.h"
#include "tests/support/ScriptedPrompter.h"

#include "platform/rtl/StringList.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <optional>

namespace {

TStringList Lines(std::initializer_list<const char*> texts)
{
    TStringList lines;
    for (const char* text : texts)
        lines.Add(QString::fromUtf8(text));
    return lines;
}

struct THostState {
    QString IP;
    bool Enabled;
    bool operator==(const THostState&) const = default;
};

// Sends and waits for the outcome, which comes back through the event loop.
void SendAndWait(const TStringList& lines, bool force, QString& errors)
{
    bool done = false;
    SendToTournamentTVClients(lines, force, [&](const QString& failed) {
        errors = failed;
        done = true;
    });
    ASSERT_TRUE(ProcessEventsUntil([&] { return done; }));
}

std::vector<THostState> Hosts()
{
    std::vector<THostState> hosts;
    const TTournamentTVClients& clients = TournamentTVClients();
    for (int i = 0; i < clients.Count(); ++i)
        hosts.push_back({clients.Items(i)->FIP, clients.Items(i)->FEnabled});
    return hosts;
}

class DisplayHostsTest : public ::testing::Test {
  protected:
    TScopedDisplayOptions FOptions;
    ScopedPrompter FPrompter;
    // Long enough that a host that failed is not tried again by itself while a test looks at it: each try
    // after a failure is one the test makes, so that a busy machine cannot add one.
    TScopedBackOff FBackOff{600000, 600000};
};

// One try of the host, whatever the back-off: the first send to a host goes at once, and after a failure a
// forced send (the settings' test send) goes as soon as the host's lane is free; the document kept for the
// retry after the back-off is not forced and waits.
void TryAndWait(const TStringList& lines, QString& errors)
{
    const bool failedBefore = DisplayHostFigures(0).Failures > 0;
    SendAndWait(lines, failedBefore, errors);
}

TEST_F(DisplayHostsTest, TheAddressesSplitOnCommasBlanksAndLineBreaksAndAMissingFlagMeansEnabled)
{
    const struct {
        const char* IP;
        const char* Enabled;
        std::vector<THostState> Expected;
    } cases[] = {
        {"10.0.0.1, 10.0.0.2", "0", {{"10.0.0.1", false}, {"10.0.0.2", true}}},
        {"10.0.0.1\r\n10.0.0.2\r\n", "1,0", {{"10.0.0.1", true}, {"10.0.0.2", false}}},
        {"a b,c", "0,x,0", {{"a", false}, {"b", true}, {"c", false}}},
        {"10.0.0.9", "2", {{"10.0.0.9", false}}},
        {"", "1", {}},
    };
    for (const auto& c : cases) {
        Configuration().CableNewsIP = QString::fromUtf8(c.IP);
        Configuration().CableNewsEnabled = QString::fromUtf8(c.Enabled);
        TournamentTVClients().LoadConfiguration();
        EXPECT_EQ(Hosts(), c.Expected) << c.IP << " / " << c.Enabled;
    }
}

TEST_F(DisplayHostsTest, SavingWritesOneAddressPerLineAndTheFlagsAsCommaText)
{
    Configuration().CableNewsIP = QStringLiteral("10.0.0.1,10.0.0.2,10.0.0.3");
    Configuration().CableNewsEnabled = QStringLiteral("1,0");
    TournamentTVClients().LoadConfiguration();
    TournamentTVClients().SaveConfiguration();
    EXPECT_EQ(Configuration().CableNewsIP, "10.0.0.1\r\n10.0.0.2\r\n10.0.0.3\r\n");
    EXPECT_EQ(Configuration().CableNewsEnabled, "1,0,1");
    TournamentTVClients().LoadConfiguration();
    EXPECT_EQ(Hosts(), (std::vector<THostState>{{"10.0.0.1", true}, {"10.0.0.2", false}, {"10.0.0.3", true}}));
}

TEST_F(DisplayHostsTest, EachHostGetsOneFrameOfTheLinesAsUtf8WithAByteOrderMarkAndCrLf)
{
    TDisplayStandIn display;
    ASSERT_TRUE(display.Start());
    TScopedDisplayOptions::Use({QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1")}, display.Port());
    TournamentTVClients().Items(0)->FErrorCount = 3;
    QString errors = QStringLiteral("left over");
    SendAndWait(Lines({"<A>", "Caf\xC3\xA9"}), false, errors);
    ASSERT_TRUE(display.WaitFor(2));
    for (const QByteArray& payload : display.Payloads())
        EXPECT_EQ(TDisplayStandIn::Unpacked(payload), QByteArray("\xEF\xBB\xBF<A>\r\nCaf\xC3\xA9\r\n"));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(TournamentTVClients().Items(0)->FErrorCount, 0);
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}

TEST_F(DisplayHostsTest, TheFifthFailureInARowDisablesTheHostSavesTheListAndSaysSo)
{
    const TReservedPort refusing;
    ASSERT_NE(refusing.Port(), 0);
    TScopedDisplayOptions::Use({QStringLiteral("127.0.0.1")}, refusing.Port());
    // Counted since the link was made: an earlier test of this process may have had the port.
    const int triesBefore = DisplayHostFigures(0).Tries;
    QString errors;
    for (int attempt = 1; attempt <= 4; ++attempt) {
        TryAndWait(Lines({"<A/>"}), errors);
        EXPECT_EQ(errors, "127.0.0.1\r\n");
        EXPECT_EQ(DisplayHostFigures(0).Tries - triesBefore, attempt);
        EXPECT_EQ(TournamentTVClients().Items(0)->FErrorCount, attempt);
        EXPECT_TRUE(TournamentTVClients().Items(0)->FEnabled);
    }
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
    EXPECT_TRUE(Configuration().CableNewsEnabled.isEmpty());

    TryAndWait(Lines({"<A/>"}), errors);
    EXPECT_EQ(DisplayHostFigures(0).Tries - triesBefore, 5);
    EXPECT_EQ(errors, "127.0.0.1\r\n");
    EXPECT_FALSE(TournamentTVClients().Items(0)->FEnabled);
    EXPECT_EQ(TournamentTVClients().Items(0)->FErrorCount, 0);
    EXPECT_EQ(Configuration().CableNewsEnabled, "0");
    EXPECT_EQ(FPrompter->Messages, QStringList{QStringLiteral("Zizevizero RI on IP 127.0.0.1 has been disabled as the "
                                                              "data could not be delivered several times.")});
    EXPECT_EQ(FPrompter->Types, std::vector<TMsgDlgType>{TMsgDlgType::mtError});

    // A disabled host is passed over until it is forced.
    SendAndWait(Lines({"<A/>"}), false, errors);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(DisplayHostsTest, AHostThatFailsFourTimesAndThenAcceptsStaysEnabledWithItsCountCleared)
{
    const TReservedPort refusing;
    ASSERT_NE(refusing.Port(), 0);
    const quint16 port = refusing.Port();
    TScopedDisplayOptions::Use({QStringLiteral("127.0.0.1")}, port);
    QString errors;
    for (int attempt = 1; attempt <= 4; ++attempt)
        TryAndWait(Lines({"<A/>"}), errors);
    ASSERT_EQ(TournamentTVClients().Items(0)->FErrorCount, 4);

    // The display is back: the next change waits for the back-off, which the test now lets run out.
    TDisplayStandIn display;
    ASSERT_TRUE(display.Start(port));
    std::optional<QString> heard;
    SendToTournamentTVClients(Lines({"<B/>"}), false, [&heard](const QString& failed) { heard = failed; });
    SetDisplayRetryBackOff(100, 100);
    ASSERT_TRUE(ProcessEventsUntil([&heard] { return heard.has_value(); }));
    ASSERT_TRUE(display.WaitFor(1));
    const std::vector<QByteArray> payloads = display.Payloads();
    ASSERT_EQ(payloads.size(), 1u);
    EXPECT_EQ(TDisplayStandIn::Unpacked(payloads[0]), QByteArray("\xEF\xBB\xBF<B/>\r\n"));
    EXPECT_TRUE(heard->isEmpty());
    EXPECT_TRUE(TournamentTVClients().Items(0)->FEnabled);
    EXPECT_EQ(TournamentTVClients().Items(0)->FErrorCount, 0);
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}

TEST_F(DisplayHostsTest, TheSendsGoOffTheCallersThreadInTheOrderMadeAndTheirOutcomesComeBackInThatOrder)
{
    // It takes the connections one after the other: the order it keeps is the order they were made in.
    TPlainDisplayPeer display;
    ASSERT_NE(display.Port(), 0);
    TScopedDisplayOptions::Use({QStringLiteral("127.0.0.1")}, display.Port());
    // The reference: the same call with the host switched off, which delivers nothing and hands its outcome
    // back the same way.
    TournamentTVClients().Items(0)->FEnabled = false;
    QElapsedTimer timer;
    timer.start();
    SendToTournamentTVClients(Lines({"<OFF/>"}), false, [](const QString&) {});
    const qint64 reference = timer.elapsed();
    ASSERT_TRUE(ProcessEventsUntil([] { return DisplaySendsPending() == 0; }));
    TournamentTVClients().Items(0)->FEnabled = true;
    // A call that waited on the display would take its connection's time; one that hands the send over takes
    // about the reference, whatever the machine's load.
    const qint64 bound = 1000 + 4 * reference;
    QStringList outcomes;
    for (const char* text : {"<ONE/>", "<TWO/>"}) {
        timer.restart();
        SendToTournamentTVClients(Lines({text}), false, [&outcomes, text](const QString& failed) {
            outcomes << QString::fromLatin1(text) + QLatin1Char(':') + failed;
        });
        EXPECT_LT(timer.elapsed(), bound) << "switched off: " << reference << " ms";
    }
    // Nothing of the outcome runs before the caller's event loop takes it.
    EXPECT_EQ(DisplaySendsPending(), 2);
    EXPECT_TRUE(outcomes.isEmpty());
    ASSERT_TRUE(ProcessEventsUntil([] { return DisplaySendsPending() == 0; }));
    ASSERT_TRUE(display.WaitFor(2));
    ASSERT_EQ(display.Count(), 2u);
    EXPECT_EQ(display.Frame(0), QByteArray("\xEF\xBB\xBF<ONE/>\r\n"));
    EXPECT_EQ(display.Frame(1), QByteArray("\xEF\xBB\xBF<TWO/>\r\n"));
    EXPECT_EQ(outcomes, (QStringList{"<ONE/>:", "<TWO/>:"}));
}

TEST_F(DisplayHostsTest, AForcedSendReachesADisabledHostAndItsFailureCounts)
{
    TDisplayStandIn display;
    ASSERT_TRUE(display.Start());
    TScopedDisplayOptions::Use({QStringLiteral("127.0.0.1")}, display.Port());
    TournamentTVClients().Items(0)->FEnabled = false;
    QString errors;
    SendAndWait(Lines({"<NOT/>"}), false, errors);
    SendAndWait(Lines({"<FORCED/>"}), true, errors);
    ASSERT_TRUE(display.WaitFor(1));
    // Only the forced frame came: the first send never tried the host.
    const std::vector<QByteArray> payloads = display.Payloads();
    ASSERT_EQ(payloads.size(), 1u);
    EXPECT_EQ(TDisplayStandIn::Unpacked(payloads[0]), QByteArray("\xEF\xBB\xBF<FORCED/>\r\n"));

    display.Stop();
    const TReservedPort refusing;
    ASSERT_NE(refusing.Port(), 0);
    Configuration().CableNewsPort = refusing.Port();
    SendAndWait(Lines({"<FORCED/>"}), true, errors);
    EXPECT_EQ(errors, "127.0.0.1\r\n");
    EXPECT_EQ(TournamentTVClients().Items(0)->FErrorCount, 1);
}

} // namespace
