// The Zizevizero RI data text as the displays receive it after a change in the views, and which matches,
// events, draw views and orders of play it holds.
#include "tests/network/ui/DisplayFeedFixture.h"

#include "network/TVCommand.h"
#include "platform/rtl/StringList.h"
#include "tests/support/EventsUntil.h"

#include <optional>

namespace {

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

// The IDs of the matches in one section of the text (" <ONCOURT>", " <FINISHED>", " <SCHEDULED>").
QList<int> SectionMatchIDs(const TStringList& lines, const QString& section)
{
    QList<int> ids;
    bool inside = false;
    const QString end = QString(section).replace(QLatin1Char('<'), QStringLiteral("</"));
    for (int i = 0; i < lines.Count(); ++i) {
        const QString& line = lines.Strings(i);
        if (line == section)
            inside = true;
        else if (line == end)
            inside = false;
        else if (inside && line.startsWith(QStringLiteral("  <MATCH ID=\"")))
            ids << line.mid(13, line.indexOf(QLatin1Char('"'), 13) - 13).toInt();
    }
    return ids;
}

TEST_F(DisplayFeedTest, AMatchPutOnCourtInTheMatchesViewSendsTheGoldenDataTextToTheDisplay)
{
    ScopedClock clock(OnTheDay(10, 45));
    TDisplayStandIn display;
    ASSERT_TRUE(display.Start());
    TScopedDisplayOptions::Use({QStringLiteral("127.0.0.1")}, display.Port());
    Configuration().UpdateCableNews = true;

    ASSERT_TRUE(View().Courts().DoMatchToCourt(First[1], Court(2), false));
    ASSERT_TRUE(display.WaitFor(1));
    const std::vector<QByteArray> payloads = display.Payloads();
    ASSERT_EQ(payloads.size(), 1u);
    const QByteArray golden = Golden(QStringLiteral("DisplayFeed.xml"));
    ASSERT_FALSE(golden.isEmpty());
    const QByteArray text = TDisplayStandIn::Unpacked(payloads[0]);
    EXPECT_EQ(text, golden) << text.toStdString();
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
    std::optional<QString> errors;
    SendTournamentTVData(false, [&errors](const QString& failed) { errors = failed; });
    ASSERT_TRUE(ProcessEventsUntil([&errors] { return errors.has_value(); }));
    EXPECT_TRUE(errors->isEmpty());
    // The automatic update off: nothing without forcing.
    TScopedDisplayOptions::Use({QStringLiteral("127.0.0.1")}, display.Port());
    Configuration().UpdateCableNews = false;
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
    EXPECT_EQ(TDisplayStandIn::Unpacked(display.Payloads()[0]),
              QByteArray("\xEF\xBB\xBF") +
                  TVCommandText(QStringLiteral("LIVEDRAW"), QStringLiteral("3"), QStringLiteral("7")).toUtf8());
}

TEST_F(DisplayFeedTest, TheOpeningLineEscapesTheClubAndTheCaptionsAndLeavesPlainTextsAsTheyStand)
{
    const struct {
        QString Club;
        QString Caption;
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
        T->StatList->GetStat(1)->FCaption = c.Caption;
        const TStringList lines = Build(*T, At(1, 0));
        ASSERT_GE(lines.Count(), 2);
        EXPECT_TRUE(lines.Strings(1).contains(c.Expected)) << lines.Strings(1).toStdString();
        EXPECT_TRUE(lines.Strings(1).startsWith(QStringLiteral("<TOURNAMENT2025 Product=\"ZJ\" Sport=\"")));
    }
}

TEST_F(DisplayFeedTest, OffTheTournamentDaysTheFirstDayIsTheCurrentDay)
{
    TTournamentDay* second = T->TournamentDays->Add();
    second->FDate = Day->FDate + 1;
    First[3]->FPlayTime = second->FDate + EncodeTime(9, 0, 0, 0);
    T->ClassifyAllMatches();
    EXPECT_EQ(SectionMatchIDs(Build(*T, Day->FDate + 30), QStringLiteral(" <SCHEDULED>")), (QList<int>{101, 102}));
    EXPECT_EQ(SectionMatchIDs(Build(*T, second->FDate), QStringLiteral(" <SCHEDULED>")), (QList<int>{103}));
    EXPECT_EQ(SectionMatchIDs(Build(*T, Day->FDate + 30), QStringLiteral(" <FINISHED>")), (QList<int>{100}));
    EXPECT_TRUE(SectionMatchIDs(Build(*T, second->FDate), QStringLiteral(" <FINISHED>")).isEmpty());
}

TEST_F(DisplayFeedTest, TheFinishedMatchesAreTheLatestWithinTheWindowUpToTheMost)
{
    // Four finished matches ending 10:00, 11:00, 12:00 and 13:00.
    for (int i = 0; i < 4; ++i) {
        TMatch* m = First[size_t(i)];
        m->SetID(200 + i);
        m->FPlayTime = At(1, 9);
        m->FStartTime = At(1, 9);
        m->FEndTime = At(1, 10 + i);
        m->FWinner = 1;
    }
    T->ClassifyAllMatches();
    T->FMaxTVFinishedMatches = 2;
    EXPECT_EQ(SectionMatchIDs(Build(*T, At(1, 0)), QStringLiteral(" <FINISHED>")), (QList<int>{203, 202}));
    T->FMaxTVFinishedMatches = 30;
    // Both ends of the window count.
    T->FTVFinishedTime1 = EncodeTime(11, 0, 0, 0);
    T->FTVFinishedTime2 = EncodeTime(12, 0, 0, 0);
    EXPECT_EQ(SectionMatchIDs(Build(*T, At(1, 0)), QStringLiteral(" <FINISHED>")), (QList<int>{202, 201}));
    // A test send takes every finished match, whatever the window and the day.
    EXPECT_EQ(SectionMatchIDs(Build(*T, At(1, 0) + 5, 0, true), QStringLiteral(" <FINISHED>")),
              (QList<int>{203, 202, 201, 200}));
}

TEST_F(DisplayFeedTest, TheLocationShownLimitsTheCourtsAndMatchesUnlessTheTournamentHasOneLocation)
{
    ASSERT_TRUE(View().Courts().DoMatchToCourt(First[1], Court(2), false));
    ASSERT_TRUE(View().Courts().DoMatchToCourt(First[3], Court(5), false));
    EXPECT_EQ(SectionMatchIDs(Build(*T, At(1, 0), 0), QStringLiteral(" <ONCOURT>")), (QList<int>{101, 103}));
    EXPECT_EQ(SectionMatchIDs(Build(*T, At(1, 0), LocationB->ID()), QStringLiteral(" <ONCOURT>")), (QList<int>{103}));
    // With one location the setting is not looked at.
    for (TCourt* court : Courts)
        court->SetLocation(LocationA);
    T->Locations->Remove(LocationB);
    EXPECT_EQ(SectionMatchIDs(Build(*T, At(1, 0), 12345), QStringLiteral(" <ONCOURT>")), (QList<int>{101, 103}));
}

} // namespace
