// The publication run of "Tournament Online" against the loopback online service: the checks before anything
// is sent, the diagnostic copy of the document, and the pages the run opens in the browser.
#include "online/ui/PublicationRun.h"

#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "online/HttpsTransfer.h"
#include "online/SyncDump.h"
#include "online/XZJSync.h"
#include "online/ui/Publish.h"
#include "platform/system/Edition.h"
#include "tests/online/ui/OnlineDialogFixture.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/ScopedDataDir.h"
#include "tests/support/SyncServiceHandler.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Pastes the items unescaped into the Result group of a service answer and returns UTF-8 bytes.
// The caller must pass well-formed markup; an empty string gives an answer with an empty Result
// group.
QByteArray ResultReply(const QString& items)
{
    return (QStringLiteral(R"(<?xml version="1.0"?><ORVANEXML VERSION="1.0"><GROUP ID="Result">)") + items +
            QStringLiteral("</GROUP></ORVANEXML>"))
        .toUtf8();
}

// Runs the publication code against a local HTTPS server whose answers come from FService. SetUp
// points the sync client at that server, and each test then reads back what was requested, what
// the prompter showed and what was stored in the settings.
class PublicationRunTest : public OnlineDialogTest {
  protected:
    void SetUp() override
    {
        OnlineDialogTest::SetUp();
        FCertificate = MakeTestCertificate(FDir.path(), QStringLiteral("service"));
        // The local server presents a certificate made for this test, so the client is told to
        // trust that file before a request can go out.
        SetTrustedCertificateFile(FCertificate.CertFile);
        FHttps = std::make_unique<HttpsStandIn>(FCertificate, FService.Handler());
        // The address lives outside the fixture. It is kept before being overwritten so that
        // TearDown can put it back; otherwise later tests in the same process would still call
        // this server.
        FSavedBase = SyncBaseAddress();
        SetSyncBaseAddress(FHttps->BaseUrl());
        // Both calls get an empty Result by default. A test that needs content in an answer sets
        // its own reply, as is done for PUBLISHTOURNAMENT below.
        FService.SetReply(QStringLiteral("GETCLIENTMESSAGES"), ResultReply(QString()));
        FService.SetReply(QStringLiteral("UPLOADTOURNAMENTFILES"), ResultReply(QString()));
    }
    void TearDown() override
    {
        // The client is turned away from the local server before the server goes, and FService
        // outlives the server that was given its handler.
        SetSyncBaseAddress(FSavedBase);
        SetTrustedCertificateFile(QString());
        FHttps.reset();
        OnlineDialogTest::TearDown();
    }
    // What every edition asks of a tournament before it is sent.
    void MakePublishable()
    {
        // One day, one named event and the three location settings are enough for a run to reach
        // the service. Call this before the dialog is built, as the tests here do.
        TTournamentDay* day = FTournament.TournamentDays->Add();
        day->FDate = EncodeDate(2025, 7, 1);
        day->Save();
        TEvent* event = FTournament.Events->Add();
        event->FName = QStringLiteral("Open");
        event->Save();
        WriteSettingString(QStringLiteral("LocationCountry"), QStringLiteral("NL"));
        WriteSettingString(QStringLiteral("LocationCity"), QStringLiteral("Utrecht"));
        WriteSettingString(QStringLiteral("TimeZone"), QStringLiteral("Europe/Amsterdam"));
    }

    // Initialised from FDir, which comes from the base fixture and so exists before the members of
    // this class are constructed.
    ScopedDataDir FData{FDir.filePath(QStringLiteral("data"))};
    TTestCertificate FCertificate;
    TSyncServiceHandler FService;
    std::unique_ptr<HttpsStandIn> FHttps;
    QString FSavedBase;
};

TEST_F(PublicationRunTest, EachCheckNamesWhatToMendAndSendsNothing)
{
    ScopedEdition edition(0);
    const QString locations = "1 or more locations have no name. Please check your tournament properties (TAB "
                              "Locations/Courts) before publishing.";
    const QString courts = "1 or more courts have no name. Please check your tournament properties (TAB "
                           "Locations/Courts) before publishing.";
    const QString items = "1 or more extra items have no name. Please check your tournament properties (TAB Entry "
                          "Fees) before publishing.";
    // Each case adds a single fault and gives the message expected for it. Blanks count as a
    // missing name for a location and a draw but not for a court: a court named with two spaces
    // passes, while one with no name set is refused.
    const struct {
        const char* name;
        std::function<void(TTournament&)> make;
        QString message; // empty: the checks pass
    } cases[] = {
        {"a location of blanks", [](TTournament& t) { t.Locations->Add()->FName = QStringLiteral("  "); }, locations},
        {"a court of blanks", [](TTournament& t) { t.Courts->Add()->FName = QStringLiteral("  "); }, QString()},
        {"a court without a name", [](TTournament& t) { t.Courts->Add(); }, courts},
        {"an extra item without a name", [](TTournament& t) { t.EntryFormItems->Add(); }, items},
        {"a draw of blanks",
         [](TTournament& t) {
             // The message quotes the event, so the draw needs a named event attached to it:
             // "Mixed" here turns up as "In event Mixed".
             TEvent* event = t.Events->Add();
             event->FName = QStringLiteral("Mixed");
             TDraw* draw = t.Draws->Add();
             draw->FName = QStringLiteral(" ");
             draw->SetEvent(event);
         },
         QStringLiteral("In event Mixed you have a draw with an empty name. Please specify a drawname before "
                        "publishing")},
    };
    for (const auto& c : cases) {
        // The tournament is shared by the cases, so the five lists are emptied each time; a fault
        // left from the case before would be reported again. Draws go before the events they refer
        // to.
        FTournament.Locations->Clear();
        FTournament.Courts->Clear();
        FTournament.EntryFormItems->Clear();
        FTournament.Draws->Clear();
        FTournament.Events->Clear();
        c.make(FTournament);
        FPrompter->Messages.clear();
        TfrmPublish dialog;
        // The result is true exactly when no message is expected, and the whole message list is
        // compared, so a second complaint would fail the case too.
        EXPECT_EQ(PublishPreChecks(dialog), c.message.isEmpty()) << c.name;
        EXPECT_EQ(FPrompter->Messages, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.name;
    }
    // Checked once after the loop, and for requests of whatever kind, so it covers the five cases
    // together.
    EXPECT_TRUE(FService.Requests().empty());
}

TEST_F(PublicationRunTest, TheDiagnosticCopyLeavesThePaymentSecretsOutAndTheFeePageIsSecure)
{
    ScopedEdition edition(0);
    MakePublishable();
    // Must exist before the run starts, because it records the pages that the run opens.
    ScopedOpener opener;
    TfrmPublish dialog;
    // The method is chosen before the currency, since choosing a provider can refill or lock the
    // currency list.
    Choose(dialog.cbOnlinePaymentMethod, "Paypal");
    Choose(dialog.cbCurrency, "EUR");
    Choose(dialog.cbOnlineEntry, "Off");
    dialog.edtPaypalEmail->setText(QStringLiteral("club@example.org"));
    dialog.edtPaypalCertificate->setText(QStringLiteral("cert-secret-99"));
    dialog.SavePublish = true;
    // Two values of this answer are followed to their ends: the ID 55 into the address of the fee
    // page, and the web code W-1 into the SiteCode setting.
    FService.SetReply(QStringLiteral("PUBLISHTOURNAMENT"),
                      ResultReply(QStringLiteral(R"(<ITEM ID="WEBCODE" TYPE="String">W-1</ITEM>)"
                                                 R"(<ITEM ID="ID" TYPE="Integer">55</ITEM>)"
                                                 R"(<GROUP ID="Settings"><ITEM ID="15021" TYPE="Bool">false</ITEM>)"
                                                 "</GROUP>")));
    // Zero alone does not show that the tournament was sent: a run stopped for want of days or
    // events returns 0 as well. The request, the copy and the stored code below tell the
    // difference.
    EXPECT_EQ(PublishTournamentNew(dialog), 0);
    EXPECT_EQ(FPrompter->Messages.size(), 1) << FPrompter->Messages.join('|').toStdString();

    const std::vector<TSyncRequest> sent = FService.Requests(QStringLiteral("PUBLISHTOURNAMENT"));
    ASSERT_EQ(sent.size(), 1u);
    // The secret has to be in the request itself; if it were missing there, its absence from the
    // copy would prove nothing.
    EXPECT_TRUE(sent[0].Body.contains(QStringLiteral("cert-secret-99")));
    QFile copy(SyncDumpFileName(QStringLiteral("publish")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << copy.fileName().toStdString();
    const QByteArray text = copy.readAll();
    // Shows that the copy holds this request, so the next check cannot pass on an empty file.
    EXPECT_TRUE(text.contains("PUBLISHTOURNAMENT"));
    EXPECT_FALSE(text.contains("cert-secret-99"));

    ASSERT_EQ(opener->Urls.size(), 1);
    EXPECT_EQ(opener->Urls[0].scheme(), "https");
    EXPECT_TRUE(opener->Urls[0].toString().endsWith("/link/onlinepaymentservicefee.aspx?id=55"));
    EXPECT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_EQ(ReadSettingString(QStringLiteral("SiteCode"), QString()), "W-1");
}

TEST_F(PublicationRunTest, WithoutDaysOrEventsNothingIsSent)
{
    ScopedEdition edition(0);
    TfrmPublish dialog;
    // The tournament has neither days nor events, yet only the days are mentioned: the run stops
    // at the first thing lacking, before the task list gets a row.
    EXPECT_EQ(PublishTournamentNew(dialog), 0);
    EXPECT_EQ(FPrompter->Messages,
              QStringList{"Please add some days in the tournament properties before publishing."});
    EXPECT_TRUE(FService.Requests().empty());
    EXPECT_EQ(dialog.lvTasks->topLevelItemCount(), 0);
}

// A tournament with days and no events: the general edition adds events in the tournament properties, the
// federation editions' properties add none, so their message names where their events come from.
TEST_F(PublicationRunTest, WithoutEventsEachEditionIsToldWhereItsEventsComeFrom)
{
    // With a day present the run gets past the check on days and reaches the one on events.
    TTournamentDay* day = FTournament.TournamentDays->Add();
    day->FDate = EncodeDate(2025, 7, 1);
    day->Save();
    const struct {
        int Edition;
        QString Told;
    } cases[] = {
        {0, QStringLiteral("Please add some events in the tournament properties before publishing.")},
        {6, QStringLiteral("The tournament has no events: they come with the federation's tournament data. Import "
                           "it with Tournament > Import QVF Data before publishing.")},
        {7, QStringLiteral("The tournament has no events: they come with the federation's tournament data or are "
                           "picked on the Events page of Tournament > Properties. Import the data with Tournament > "
                           "Import QVF Data, or pick the events, before publishing.")},
        {5, QStringLiteral("The tournament has no events: they come with the tournament data of Tennis Vendra. "
                           "Import it with Tournament > Import Tournament Data before publishing; the command is "
                           "offered where the installation works for Tennis Vendra (Organization=41 in section MAIN "
                           "of zjsettings.ini).")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Edition);
        // Scoped to one pass of the loop and declared before the dialog, so the dialog is built
        // and destroyed while its edition is in force.
        ScopedEdition edition(c.Edition);
        FPrompter->Messages.clear();
        TfrmPublish dialog;
        EXPECT_EQ(PublishTournamentNew(dialog), 0);
        EXPECT_EQ(FPrompter->Messages, QStringList{c.Told});
    }
    EXPECT_TRUE(FService.Requests().empty());
}
} // namespace

namespace {
TEST_F(PublicationRunTest, TheOrderOfPlayGoesUpToTheLastPublishedDayInOneRequest)
{
    ScopedEdition edition(0);
    MakePublishable();
    TTournamentDay* day = FTournament.TournamentDays->GetItem(0);
    TOrderOfPlay* oop = FTournament.OrderOfPlays->Add();
    oop->FTournamentDay = day;
    // The publication itself is not run here, so the code it would have stored is written by hand;
    // the request must carry it as its Code item.
    WriteSettingString(QStringLiteral("SiteCode"), QStringLiteral("W-3"));
    TfrmPublish dialog;

    // "None": no day is published, so nothing goes.
    WriteSettingInteger(QStringLiteral("PublishScheduledMatches"), 1);
    // The same dialog serves both halves of the test while only the stored setting changes, so the
    // last day follows the setting as it stands at the call and not what the dialog read when it
    // was built.
    EXPECT_FALSE(ScheduledMatchesLastDay(dialog).has_value());
    // Having nothing to send is no failure: the result is true although no request was made.
    EXPECT_TRUE(UploadOrderOfPlayPDFs(dialog, false));
    EXPECT_TRUE(FService.Requests().empty());

    // "All": up to the last day; a day whose order of play has no court to draw sends no empty file.
    WriteSettingInteger(QStringLiteral("PublishScheduledMatches"), 0);
    // Stops the test when there is no day, because the next line reads the value without asking
    // again.
    ASSERT_TRUE(ScheduledMatchesLastDay(dialog).has_value());
    EXPECT_DOUBLE_EQ(*ScheduledMatchesLastDay(dialog), day->FDate);
    EXPECT_TRUE(UploadOrderOfPlayPDFs(dialog, false));
    const std::vector<TSyncRequest> sent = FService.Requests(QStringLiteral("UPLOADTOURNAMENTFILES"));
    // The request is made even though no file goes with it. The name looked for below is the day's
    // date, 1 July 2025, written as 20250701.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].Body.contains(QStringLiteral(R"(<ITEM ID="Code" TYPE="String">W-3</ITEM>)")));
    EXPECT_FALSE(sent[0].Body.contains(QStringLiteral("20250701.pdf")));
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
}
} // namespace
