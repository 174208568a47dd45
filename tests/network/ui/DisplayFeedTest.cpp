// The Zizevizero RI data text as the displays receive it after a change in the views, and which matches,
// events, draw views and orders of play it holds.
#include "tests/network/ui/DisplayFeedFixture.h"

#include "network/TVCommand.h"
#include "platform/rtl/StringList.h"
#include "tests/network/ui/PlainDisplayPeer.h"
#include "tests/support/EventsUntil.h"

#include <QTimer>
#include <optional>

namespace {

// Builds the whole text in one call and returns its lines without the byte-order mark and line
// ends. The day is handed in, so a test can ask for any day without moving the clock. A location
// ID of 0 shows the courts of every location, and force stands for the test send.
TStringList Build(const TTournament& t, TDateTime today, int locationID = 0, bool force = false)
{
    TStringList lines;
    TTournamentTVQuery query;
    query.Force = force;
    query.Today = today;
    query.LocationID = locationID;
    TournamentTVLines(t, query, lines);
    return lines;
}

// What a display should read for the tournament as it stands: a whole build's lines as UTF-8 after the
// byte-order mark, each ended by CR LF.
QByteArray FullText(const TTournament& t)
{
    // Location and force keep their defaults of 0 and false, so this is the text of an ordinary
    // send that is not limited to one location.
    const TStringList lines = Build(t, Date());
    QByteArray text("\xEF\xBB\xBF");
    for (int i = 0; i < lines.Count(); ++i)
        text += lines.Strings(i).toUtf8() + "\r\n";
    return text;
}

// The expected frame of a command: its document as UTF-8 after the same byte-order mark that the
// data text carries.
QByteArray CommandText(const QString& display, const QString& value, const QString& extra)
{
    return QByteArray("\xEF\xBB\xBF") + TVCommandText(display, value, extra).toUtf8();
}

// Builds the feed's document a given number of steps per turn of the event loop while it lives.
struct TScopedStepsPerTurn {
    // The destructor sets 0 and not the value found before, so two of these must not be nested.
    explicit TScopedStepsPerTurn(int steps) { SetDisplayFeedStepsPerTurn(steps); }
    ~TScopedStepsPerTurn() { SetDisplayFeedStepsPerTurn(0); }
};

// The IDs of the matches in one section of the text (" <ONCOURT>", " <FINISHED>", " <SCHEDULED>").
QList<int> SectionMatchIDs(const TStringList& lines, const QString& section)
{
    QList<int> ids;
    bool inside = false;
    // The closing line keeps the leading space of the section: " <ONCOURT>" gives " </ONCOURT>".
    // Lines are compared whole, so a section passed without its space matches nothing and yields
    // an empty list.
    const QString end = QString(section).replace(QLatin1Char('<'), QStringLiteral("</"));
    for (int i = 0; i < lines.Count(); ++i) {
        // The prefix of a match line, up to and including the opening quote, is 13 characters
        // long. In a line that starts with two spaces and <MATCH ID="101", the closing quote is at
        // index 16, so mid(13, 3) cuts out 101.
        const QString& line = lines.Strings(i);
        if (line == section)
            inside = true;
        else if (line == end)
            inside = false;
        else if (inside && line.startsWith(QStringLiteral("  <MATCH ID=\"")))
            ids << line.mid(13, line.indexOf(QLatin1Char('"'), 13) - 13).toInt();
    }
    // The IDs stand in the order of the document, so comparing the lists also checks how a section
    // is sorted.
    return ids;
}

TEST_F(DisplayFeedTest, AMatchPutOnCourtInTheMatchesViewSendsTheGoldenDataTextToTheDisplay)
{
    // 10:45 lies between the end of the first match at 10:40 and the 11:00 of the match about to
    // go on court. The text is compared byte for byte, so it must not depend on when the test
    // runs.
    ScopedClock clock(OnTheDay(10, 45));
    TDisplayStandIn display;
    ASSERT_TRUE(display.Start());
    TScopedDisplayOptions::Use({QStringLiteral("127.0.0.1")}, display.Port());
    Configuration().UpdateCableNews = true;

    // Nothing here calls the feed directly: the change reaches it through the view's hooks that
    // the fixture has set.
    ASSERT_TRUE(View().Courts().DoMatchToCourt(First[1], Court(2), false));
    // The text is built and sent from the event loop, so the events have to be processed until a
    // payload is there.
    ASSERT_TRUE(ProcessEventsUntil([&display] { return display.Payloads().size() >= 1; }));
    const std::vector<QByteArray> payloads = display.Payloads();
    ASSERT_EQ(payloads.size(), 1u);
    const QByteArray golden = Golden(QStringLiteral("DisplayFeed.xml"));
    // Golden returns an empty array when the file can't be opened, so this tells a missing golden
    // file from a text that differs.
    ASSERT_FALSE(golden.isEmpty());
    const QByteArray text = TDisplayStandIn::Unpacked(payloads[0]);
    EXPECT_EQ(text, golden) << text.toStdString();
    // These two repeat parts of the golden text, so that a golden file replaced by a wrong one
    // still fails. The ampersand is escaped, and the caption with a space is put in single quotes
    // while Pts stays bare.
    EXPECT_TRUE(text.contains("ClubName=\"A &amp; B\""));
    EXPECT_TRUE(text.contains("Stats=\"Pts,'Sets won'\""));
    EXPECT_TRUE(Prompter->Messages.isEmpty());
}

TEST_F(DisplayFeedTest, WithTheAutomaticUpdateOffOrWithoutHostsNothingReachesTheDisplay)
{
    ScopedClock clock(OnTheDay(10, 45));
    TDisplayStandIn display;
    ASSERT_TRUE(display.Start());
    Configuration().CableNewsPort = display.Port();

    // No host: built, nothing sent, no error.
    TScopedDisplayOptions::Use({}, display.Port());
    Configuration().UpdateCableNews = true;
    // No value means that the callback has not run yet, and an empty string means that the send
    // ended without an error. The callback writes to this local, so each send that takes it is
    // waited for before the test goes on.
    std::optional<QString> errors;
    SendTournamentTVData(false, [&errors](const QString& failed) { errors = failed; });
    ASSERT_TRUE(ProcessEventsUntil([&errors] { return errors.has_value(); }));
    EXPECT_TRUE(errors->isEmpty());
    // The automatic update off: nothing without forcing.
    TScopedDisplayOptions::Use({QStringLiteral("127.0.0.1")}, display.Port());
    Configuration().UpdateCableNews = false;
    // This call has no callback to wait for. That it sent nothing shows in the count of one
    // payload after the test send below.
    SendTournamentTV();
    // The test send goes all the same; it is the only frame that came.
    errors.reset();
    TestTournamentTV([&errors](const QString& failed) { errors = failed; });
    ASSERT_TRUE(ProcessEventsUntil([&errors] { return errors.has_value(); }));
    EXPECT_TRUE(errors->isEmpty());
    ASSERT_TRUE(display.WaitFor(1));
    ASSERT_EQ(display.Payloads().size(), 1u);
    EXPECT_TRUE(TDisplayStandIn::Unpacked(display.Payloads()[0]).contains("<TOURNAMENT2025 "));
}

TEST_F(DisplayFeedTest, ALiveDrawCommandReachesTheDisplayAsTheCommandDocumentFramed)
{
    TDisplayStandIn display;
    ASSERT_TRUE(display.Start());
    TScopedDisplayOptions::Use({QStringLiteral("127.0.0.1")}, display.Port());
    Configuration().UpdateCableNews = true;
    SendTournamentTVCommand(QStringLiteral("LIVEDRAW"), QStringLiteral("3"), QStringLiteral("7"));
    ASSERT_TRUE(display.WaitFor(1));
    // The expected text comes from TVCommandText itself, so this checks the packing, the
    // byte-order mark and the delivery, not the wording of the command.
    EXPECT_EQ(TDisplayStandIn::Unpacked(display.Payloads()[0]),
              QByteArray("\xEF\xBB\xBF") +
                  TVCommandText(QStringLiteral("LIVEDRAW"), QStringLiteral("3"), QStringLiteral("7")).toUtf8());
}

TEST_F(DisplayFeedTest, TheOpeningLineEscapesTheClubAndTheCaptionsAndLeavesPlainTextsAsTheyStand)
{
    const struct {
        QString Club;
        QString Caption;
        // The expected part includes the closing quote of the attribute, so extra text after the
        // value fails too. An apostrophe stands as it is, because the attribute is enclosed in
        // double quotes.
        QString Expected;
    } cases[] = {
        {QStringLiteral("Smash Club"), QStringLiteral("Sets"), QStringLiteral("ClubName=\"Smash Club\"")},
        {QStringLiteral("O'Hara"), QStringLiteral("Sets"), QStringLiteral("ClubName=\"O'Hara\"")},
        {QStringLiteral("\"Top\" <1>"), QStringLiteral("Sets"),
         QStringLiteral("ClubName=\"&quot;Top&quot; &lt;1&gt;\"")},
        {QStringLiteral("Club"), QStringLiteral("W&L"), QStringLiteral("Stats=\"Pts,W&amp;L\"")},
        {QStringLiteral("Club"), QStringLiteral("Sets \"won\""),
         QStringLiteral("Stats=\"Pts,'Sets &quot;won&quot;'\"")},
    };
    for (const auto& c : cases) {
        T->ClubName = c.Club;
        // Only the second caption changes; the first stays Pts, which is why the expected lists
        // begin with it. The caption Sets "won" gets single quotes around it, and its own double
        // quotes become &quot;.
        T->StatList->GetStat(1)->FCaption = c.Caption;
        const TStringList lines = Build(*T, At(1, 0));
        // The tournament's opening element is the second line, so there must be at least two
        // before Strings(1) is read.
        ASSERT_GE(lines.Count(), 2);
        EXPECT_TRUE(lines.Strings(1).contains(c.Expected)) << lines.Strings(1).toStdString();
        EXPECT_TRUE(lines.Strings(1).startsWith(QStringLiteral("<TOURNAMENT2025 Product=\"ZJ\" Sport=\"")));
    }
}

TEST_F(DisplayFeedTest, OffTheTournamentDaysTheFirstDayIsTheCurrentDay)
{
    TTournamentDay* second = T->TournamentDays->Add();
    second->FDate = Day->FDate + 1;
    // The fourth match, ID 103, is the only one on the second day, at 9:00. The matches have to be
    // classified again after that, since the fixture did so before this time was set.
    First[3]->FPlayTime = second->FDate + EncodeTime(9, 0, 0, 0);
    T->ClassifyAllMatches();
    // Thirty days on is neither of the two days, so the first day is taken with its open matches
    // at 11:00 and 12:00. Asking for the second day itself gives only match 103.
    EXPECT_EQ(SectionMatchIDs(Build(*T, Day->FDate + 30), QStringLiteral(" <SCHEDULED>")), (QList<int>{101, 102}));
    EXPECT_EQ(SectionMatchIDs(Build(*T, second->FDate), QStringLiteral(" <SCHEDULED>")), (QList<int>{103}));
    EXPECT_EQ(SectionMatchIDs(Build(*T, Day->FDate + 30), QStringLiteral(" <FINISHED>")), (QList<int>{100}));
    // Match 100 ended on the first day, so it must not show up under the second.
    EXPECT_TRUE(SectionMatchIDs(Build(*T, second->FDate), QStringLiteral(" <FINISHED>")).isEmpty());
}

TEST_F(DisplayFeedTest, TheFinishedMatchesAreTheLatestWithinTheWindowUpToTheMost)
{
    // Four finished matches ending 10:00, 11:00, 12:00 and 13:00.
    for (int i = 0; i < 4; ++i) {
        TMatch* m = First[size_t(i)];
        // New IDs 200 to 203 rise with the end times, so the expected lists below read directly as
        // an order in time.
        m->SetID(200 + i);
        m->FPlayTime = At(1, 9);
        m->FStartTime = At(1, 9);
        m->FEndTime = At(1, 10 + i);
        m->FWinner = 1;
    }
    T->ClassifyAllMatches();
    T->FMaxTVFinishedMatches = 2;
    // The latest match comes first and the limit cuts off the oldest: of the ends at 13:00, 12:00,
    // 11:00 and 10:00, the first two stay.
    EXPECT_EQ(SectionMatchIDs(Build(*T, At(1, 0)), QStringLiteral(" <FINISHED>")), (QList<int>{203, 202}));
    // The limit goes back above the number of matches, so that from here on only the window of
    // times decides.
    T->FMaxTVFinishedMatches = 30;
    // Both ends of the window count.
    T->FTVFinishedTime1 = EncodeTime(11, 0, 0, 0);
    T->FTVFinishedTime2 = EncodeTime(12, 0, 0, 0);
    // Match 201 ends exactly at 11:00 and 202 exactly at 12:00, so both stay, while 200 at 10:00
    // and 203 at 13:00 drop out.
    EXPECT_EQ(SectionMatchIDs(Build(*T, At(1, 0)), QStringLiteral(" <FINISHED>")), (QList<int>{202, 201}));
    // A test send takes every finished match, whatever the window and the day.
    EXPECT_EQ(SectionMatchIDs(Build(*T, At(1, 0) + 5, 0, true), QStringLiteral(" <FINISHED>")),
              (QList<int>{203, 202, 201, 200}));
}

TEST_F(DisplayFeedTest, TheLocationShownLimitsTheCourtsAndMatchesUnlessTheTournamentHasOneLocation)
{
    ASSERT_TRUE(View().Courts().DoMatchToCourt(First[1], Court(2), false));
    ASSERT_TRUE(View().Courts().DoMatchToCourt(First[3], Court(5), false));
    // With 0 the courts of both locations are listed. Court 5 belongs to the second location, so
    // naming that one leaves match 103 alone.
    EXPECT_EQ(SectionMatchIDs(Build(*T, At(1, 0), 0), QStringLiteral(" <ONCOURT>")), (QList<int>{101, 103}));
    EXPECT_EQ(SectionMatchIDs(Build(*T, At(1, 0), LocationB->ID()), QStringLiteral(" <ONCOURT>")), (QList<int>{103}));
    // With one location the setting is not looked at.
    for (TCourt* court : Courts)
        court->SetLocation(LocationA);
    T->Locations->Remove(LocationB);
    // No location has the ID 12345, so if the setting were still used, the section would be empty.
    EXPECT_EQ(SectionMatchIDs(Build(*T, At(1, 0), 12345), QStringLiteral(" <ONCOURT>")), (QList<int>{101, 103}));
}

// The window's thread only asks for the document: it is built afterwards, a step per turn here, and other
// events of the window run between the steps.
TEST_F(DisplayFeedTest, ACourtChangeReturnsBeforeTheTextIsBuiltAndAPlainPeerGetsWhatAWholeBuildGives)
{
    ScopedClock clock(OnTheDay(10, 45));
    TPlainDisplayPeer peer;
    ASSERT_NE(peer.Port(), 0);
    TScopedDisplayOptions::Use({QStringLiteral("127.0.0.1")}, peer.Port());
    Configuration().UpdateCableNews = true;
    // One step per turn spreads the build over several turns, which makes its middle visible to
    // the test.
    TScopedStepsPerTurn oneStep(1);
    // What earlier sends left comes back first.
    ASSERT_TRUE(ProcessEventsUntil([] { return !DisplayFeedBusy() && DisplaySendsPending() == 0; }));

    ASSERT_TRUE(View().Courts().DoMatchToCourt(First[1], Court(2), false));
    // These two checks must come before any event is processed, since the first turn of the loop
    // already starts the build.
    EXPECT_TRUE(DisplayFeedBusy());
    EXPECT_EQ(DisplaySendsPending(), 0) << "nothing was built or handed to the link yet";
    std::optional<bool> busyAfterFirstTurn;
    int turnsThen = 0;
    // The timer is queued after the feed has asked for its own first turn, so it fires when
    // exactly one step is done. It writes to locals of this test, which stay alive during the wait
    // below.
    QTimer::singleShot(0, [&] {
        busyAfterFirstTurn = DisplayFeedBusy();
        turnsThen = LastDisplayDocumentFigures().Turns;
    });
    ASSERT_TRUE(ProcessEventsUntil([&peer] { return peer.Count() >= 1; }));
    ASSERT_TRUE(busyAfterFirstTurn.has_value());
    EXPECT_TRUE(*busyAfterFirstTurn);
    EXPECT_EQ(turnsThen, 1);
    EXPECT_GT(LastDisplayDocumentFigures().Turns, 3);
    // Nothing changed during the build, so it ran through once without starting over.
    EXPECT_EQ(LastDisplayDocumentFigures().Restarts, 0);
    const std::optional<QByteArray> text = peer.Frame(0);
    ASSERT_TRUE(text.has_value());
    // The tournament has not changed since, so a whole build made now must give the same bytes as
    // the one made in steps.
    EXPECT_EQ(*text, FullText(*T));
    EXPECT_TRUE(text->contains("<ONCOURT>\r\n  <MATCH ID=\"101\""));
    // Waiting until the feed is idle gives an unwanted second frame the chance to arrive before
    // the count.
    ASSERT_TRUE(ProcessEventsUntil([] { return !DisplayFeedBusy() && DisplaySendsPending() == 0; }));
    EXPECT_EQ(peer.Count(), 1u);
}

// Changes that come together cost one build, whether they come before the build began or while it runs;
// the text sent is the tournament after the last of them, and a command asked for after them follows it.
TEST_F(DisplayFeedTest, ABurstOfChangesSendsOneTextOfTheLastStateAndACommandAfterItKeepsItsPlace)
{
    ScopedClock clock(OnTheDay(10, 45));
    Configuration().UpdateCableNews = true;
    for (const bool duringTheBuild : {false, true}) {
        SCOPED_TRACE(duringTheBuild ? "during the build" : "before the build");
        TPlainDisplayPeer peer;
        ASSERT_NE(peer.Port(), 0);
        TScopedDisplayOptions::Use({QStringLiteral("127.0.0.1")}, peer.Port());
        TScopedStepsPerTurn oneStep(1);
        // The second round finds both matches still on court from the first, so they are taken
        // off. That is a change the feed may send as well, hence the wait before counting.
        View().Courts().MatchOffCourt(First[1]);
        View().Courts().MatchOffCourt(First[3]);
        ASSERT_TRUE(ProcessEventsUntil([] { return !DisplayFeedBusy() && DisplaySendsPending() == 0; }));
        // Frames sent by the preparation are counted here, so the text is expected at index before
        // and the command at before + 1.
        const size_t before = peer.Count();

        // The lambda may run from a timer, so it captures only the fixture and no locals of the
        // loop. A failed ASSERT inside it leaves just the lambda and not the test.
        const auto laterChanges = [this] {
            ASSERT_TRUE(View().Courts().DoMatchToCourt(First[3], Court(5), false));
            SendTournamentTVCommand(QStringLiteral("LIVEDRAW"), QStringLiteral("3"), QStringLiteral("7"));
        };
        ASSERT_TRUE(View().Courts().DoMatchToCourt(First[1], Court(2), false));
        if (duringTheBuild)
            QTimer::singleShot(0, laterChanges); // after the first step
        else
            laterChanges();
        ASSERT_TRUE(ProcessEventsUntil([&] { return peer.Count() >= before + 2; }));
        // Two frames are the least to expect. Only when the feed is idle does the exact count show
        // that the first change did not send a text of its own.
        ASSERT_TRUE(ProcessEventsUntil([] { return !DisplayFeedBusy() && DisplaySendsPending() == 0; }));
        ASSERT_EQ(peer.Count(), before + 2);
        // A change before the first step is simply part of the build. One that comes after it
        // makes the build start over, once.
        EXPECT_EQ(LastDisplayDocumentFigures().Restarts, duringTheBuild ? 1 : 0);
        const std::optional<QByteArray> text = peer.Frame(before);
        ASSERT_TRUE(text.has_value());
        // FullText runs after both changes, so a text with the state between them, with match 101
        // on court and 103 not, would differ.
        EXPECT_EQ(*text, FullText(*T));
        EXPECT_TRUE(text->contains("  <MATCH ID=\"101\"") && text->contains("  <MATCH ID=\"103\""));
        EXPECT_EQ(peer.Frame(before + 1),
                  CommandText(QStringLiteral("LIVEDRAW"), QStringLiteral("3"), QStringLiteral("7")));
    }
}

} // namespace
