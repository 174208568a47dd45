// The players' confirmations of sent messages, the warned marks they leave on matches, the first-match text
// messages, the service's notices and a single file sent to the service.
#include "online/OnlineMessages.h"

#include "database/DatamodSettings.h"
#include "database/Datamod.h"
#include "platform/db/Connection.h"
#include "foundation/Configuration.h"
#include "foundation/Helpers.h"
#include "online/HttpsTransfer.h"
#include "online/XZJSync.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/SettingsFile.h"
#include "tests/support/SyncServiceHandler.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace {

// Wraps the records in the envelope and the one Result group that every successful reply in these
// tests uses. With an empty string the group stays empty, which serves as a plain acceptance for
// the upload test.
QByteArray ResultReply(const QString& records)
{
    return (QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?><ORVANEXML VERSION="1.0"><GROUP ID="Result">)") +
            records + QStringLiteral("</GROUP></ORVANEXML>"))
        .toUtf8();
}

// All three values go in with a single arg call, so a percent sign inside one value is not taken
// for a placeholder. Nothing is escaped here, so the values have to be free of XML markup.
QString Record(const QString& group, const QString& item, const QString& value)
{
    return QStringLiteral(R"(<GROUP ID="%1"><ITEM ID="%2" TYPE="String">%3</ITEM></GROUP>)").arg(group, item, value);
}

class OnlineMessagesTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // The per-file settings live in a file of the settings tables only.
        FSettingsFile.emplace();
        ASSERT_TRUE(FDir.isValid());

        FCertificate = MakeTestCertificate(FDir.path(), QStringLiteral("service"));
        SetTrustedCertificateFile(FCertificate.CertFile);
        FHttps = std::make_unique<HttpsStandIn>(FCertificate, FService.Handler());
        // The base address lives outside the fixture, so the old one is kept before it is replaced
        // and TearDown puts it back for later tests.
        FSavedBase = SyncBaseAddress();
        SetSyncBaseAddress(FHttps->BaseUrl());
    }
    void TearDown() override
    {
        SetSyncBaseAddress(FSavedBase);
        SetTrustedCertificateFile(QString());
        FHttps.reset();
        FSettingsFile.reset();
    }

    // Sets the status directly on the field, so a test can start from any stage without sending a
    // message.
    TTournamentMessage* AddMessage(TPlayer* player, int status)
    {
        TTournamentMessage* message = T->TournamentMessages->Add();
        message->SetPlayer(player);
        message->FStatus = status;
        return message;
    }
    // Copies the match's play time as it stands now. Confirming compares this copy with the match,
    // so a test that changes one of the two afterwards gets a moved match.
    TMessageMatch* Link(TTournamentMessage* message, TMatch* match)
    {
        TMessageMatch* link = T->MessageMatches->Add();
        link->SetTournamentMessage(message);
        link->SetMatch(match);
        link->FPlayTime = match->FPlayTime;
        return link;
    }
    static TDateTime May(int day, int hour)
    {
        return EncodeDate(2026, 5, day) + EncodeTime(hour, 0, 0, 0);
    }

    QTemporaryDir FDir;
    std::optional<ScopedSettingsFile> FSettingsFile;
    TTestCertificate FCertificate;
    // Declared before FHttps, which is built on its handler. Members are destroyed in reverse
    // order, so the handler's owner outlives the server.
    TSyncServiceHandler FService;
    std::unique_ptr<HttpsStandIn> FHttps;
    QString FSavedBase;
    ScopedPrompter FPrompter;
};

TEST_F(OnlineMessagesTest, PickingUpConfirmsOnlyTheNewMessagesThatTheServiceNamesWhole)
{
    WriteSettingString(QStringLiteral("SiteCode"), QStringLiteral("T-77"));
    BuildGraph();
    RecordEvents();
    // Dunn plays on side 2 as its second player: the doubles partner of Clark.
    Semi2->FSource2->SetEntry(AddEntry(Event, P3, P4));
    Semi2->FPlayTime = May(1, 10);
    TMatch* plate = MatchInNewEvent(QStringLiteral("Plate"), P4, May(1, 11));

    // Three messages cover the cases: one awaiting confirmation and named whole, one already
    // confirmed, and one awaiting but named only in part. The first is linked to two matches, to
    // show that marking is decided per match and not per message.
    TTournamentMessage* fresh = AddMessage(P4, mstAwaitingConfirmation);
    Link(fresh, Semi2);
    TMessageMatch* moved = Link(fresh, plate);
    moved->FPlayTime = May(1, 9); // the match was moved after the message went out
    TTournamentMessage* confirmed = AddMessage(P1, mstConfirmed);
    TTournamentMessage* partial = AddMessage(P2, mstAwaitingConfirmation);
    Log.clear();

    // Four records come back: the new message, the confirmed one, a GUID that belongs to no
    // message, and the first eight characters of the third. Only the first may count, hence the 1
    // in the box below.
    FService.SetReply(QStringLiteral("GETMESSAGEREPLIES"),
                      ResultReply(Record("Reply", "ID", fresh->FGUID) + Record("Reply", "ID", confirmed->FGUID) +
                                  Record("Reply", "ID", QStringLiteral("{00000000-0000-0000-0000-000000000000}")) +
                                  Record("Reply", "ID", partial->FGUID.left(8))));
    PickupMessageReplies();

    EXPECT_EQ(FPrompter->Messages, QStringList{"1 messages have been confirmed."});
    EXPECT_EQ(fresh->FStatus, mstConfirmed);
    EXPECT_EQ(confirmed->FStatus, mstConfirmed);
    EXPECT_EQ(partial->FStatus, mstAwaitingConfirmation) << "a part of a GUID names no message";
    // The mask 0xF0 keeps the four warned bits and drops the rest of the status. P4 is the second
    // player of side 2, whose bit is 128, and no other player of the match may be marked.
    EXPECT_EQ(Semi2->FStatus & 0xF0, 128);
    EXPECT_TRUE(Semi2->IsPlayerWarned(P4));
    EXPECT_EQ(plate->FStatus & 0xF0, 0) << "a moved match is not marked";
    EXPECT_FALSE(plate->IsPlayerWarned(P4));
    const std::vector<TSyncRequest> requests = FService.Requests(QStringLiteral("GETMESSAGEREPLIES"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].Body.contains(QStringLiteral(R"(<ITEM ID="Code" TYPE="String">T-77</ITEM>)")));

    // The same replies again: nothing new.
    FPrompter->Messages.clear();
    // A failed EXPECT above does not stop the test, so the status is set outright to give the
    // second pickup a known start.
    fresh->FStatus = mstConfirmed;
    PickupMessageReplies();
    EXPECT_EQ(FPrompter->Messages, QStringList{"There are no new confirmations."});
}

TEST_F(OnlineMessagesTest, PickingUpNeedsAPublishedTournamentAndTellsAFailedExchange)
{
    // No site code has been written yet, and that alone counts as unpublished: the user is told so
    // and no request leaves.
    PickupMessageReplies();
    EXPECT_EQ(FPrompter->Messages,
              QStringList{"Your tournament has not been published. You can not pickup confirmations."});
    EXPECT_TRUE(FService.Requests().empty());

    WriteSettingString(QStringLiteral("SiteCode"), QStringLiteral("T-77"));
    FPrompter->Messages.clear();
    // Error 6000 is answered with the program's own sentence, not with the text that the service
    // sent along.
    FService.SetReply(QStringLiteral("GETMESSAGEREPLIES"),
                      TSyncServiceHandler::ErrorReply(6000, QStringLiteral("not published")));
    PickupMessageReplies();
    EXPECT_EQ(FPrompter->Messages,
              QStringList{"You must publish your tournament before you can use this function."});
}

TEST_F(OnlineMessagesTest, MarkingAPlayerWarnedSetsTheBitOfItsPlaceOnce)
{
    BuildGraph();
    TEntry* pair1 = AddEntry(Event, P1, P2);
    TEntry* pair2 = AddEntry(Event, P3, P4);
    Semi1->FSource1->SetEntry(pair1);
    Semi1->FSource2->SetEntry(pair2);
    Semi1->FPlayTime = May(1, 10);
    // The low bits hold something other than the warned marks. Starting from 3 shows that marking
    // adds its bit and leaves them alone.
    Semi1->FStatus = 3;
    RecordEvents();
    const struct {
        TPlayer* player;
        int bit;
    } cases[] = {{P1, 16}, {P2, 32}, {P3, 64}, {P4, 128}};
    // The marks pile up over the loop, so the expected status runs 3, 19, 51, 115, 243. A mark
    // that overwrote an earlier one would show at the next player.
    int expected = 3;
    for (const auto& c : cases) {
        Log.clear();
        MarkPlayerWarned(Semi1, c.player);
        expected |= c.bit;
        EXPECT_EQ(Semi1->FStatus, expected) << c.bit;
        EXPECT_EQ(Log.count("SaveMatch"), 1) << c.bit;
        EXPECT_TRUE(Semi1->IsPlayerWarned(c.player)) << c.bit;
        // Once more: the mark stands, the match is not saved again.
        Log.clear();
        MarkPlayerWarned(Semi1, c.player);
        EXPECT_EQ(Semi1->FStatus, expected) << c.bit;
        EXPECT_EQ(Log.count("SaveMatch"), 0) << c.bit;
        EXPECT_TRUE(Semi1->IsPlayerWarned(c.player)) << c.bit;
    }
    // A missing player or a missing match is passed over without a crash or a change.
    MarkPlayerWarned(Semi1, nullptr);
    MarkPlayerWarned(nullptr, P1);
    EXPECT_EQ(Semi1->FStatus, expected);
}

TEST_F(OnlineMessagesTest, FirstMatchTextsGoOnePerPlayerWithAMobile)
{
    const QString savedCountry = Configuration().CountryCode;
    Configuration().CountryCode = QStringLiteral("31");
    T->TournamentInformation = T->TournamentInformations->Add();
    T->TournamentInformation->FTournamentName = QStringLiteral("Spring Open");
    TPlayer* both = AddPlayer(QStringLiteral("Vance"), 1);
    both->FFirstName = QStringLiteral("Vera");
    both->FMobile = QStringLiteral("06 12345678");
    TPlayer* silent = AddPlayer(QStringLiteral("Aarts"), 1);
    // Vance gets a match in two events and so has two first matches, which must end up together in
    // one message. MatchInNewEvent also supplies an opponent each time, and these three count
    // among the players without a mobile number.
    TMatch* singles = MatchInNewEvent(QStringLiteral("Singles"), both, May(2, 10));
    MatchInNewEvent(QStringLiteral("Plate"), both, May(3, 14));
    MatchInNewEvent(QStringLiteral("Open"), silent, May(2, 9));
    // The first matches are worked out for every player before the messages are created from them.
    for (TPlayer* player : *T->Players)
        player->MakeFirstMatches(false);

    EXPECT_EQ(CreateFirstMatchSMSMessages(), 1);
    // The players left out are counted, with why: Aarts and the three opponents have no mobile number.
    EXPECT_EQ(FPrompter->Messages,
              QStringList{"1 message(s) created.\r\n\r\n4 player(s) with a first match have no mobile number."});
    ASSERT_EQ(T->TournamentMessages->Count(), 1);
    TTournamentMessage* message = T->TournamentMessages->GetItem(0);
    EXPECT_EQ(message->FPlayer, both);
    EXPECT_EQ(message->FMessageType, mtSMS);
    EXPECT_EQ(message->FSubject, "Spring Open");
    const QString singlesLine = singles->FDraw->FEvent->FullName() + " Sat 2 May " + TimeToDisplayText(May(2, 10));
    EXPECT_TRUE(message->FPlainText.startsWith("Spring Open\r\nVera Vance\r\n1st match:\r\n"))
        << message->FPlainText.toStdString();
    EXPECT_TRUE(message->FPlainText.contains(singlesLine + "\r\n")) << message->FPlainText.toStdString();
    // Five line ends: the tournament name, the player's name, the heading and one line for each of
    // the two matches.
    EXPECT_EQ(message->FPlainText.count("\r\n"), 5);
    ASSERT_EQ(message->FMessageMatchList->Count(), 2);
    // The link carries the play time as it was announced, which is what later lets a confirmation
    // tell that a match has moved.
    EXPECT_EQ(message->FMessageMatchList->Get(0)->FPlayTime, message->FMessageMatchList->Get(0)->FMatch->FPlayTime);

    // A name that would push the text over one message's 160 characters is left out.
    T->TournamentInformation->FTournamentName = QString(150, QLatin1Char('N'));
    FPrompter->Messages.clear();
    EXPECT_EQ(CreateFirstMatchSMSMessages(), 1);
    const QString text = T->TournamentMessages->GetItem(1)->FPlainText;
    // The name's 150 characters and its line end, plus "Vera Vance" and its line end, already make
    // 164, so the text starts with the player instead. The subject below still carries the full
    // name.
    EXPECT_TRUE(text.startsWith("Vera Vance\r\n")) << text.toStdString();
    EXPECT_EQ(T->TournamentMessages->GetItem(1)->FSubject, QString(150, QLatin1Char('N')));
    Configuration().CountryCode = savedCountry;
}

TEST_F(OnlineMessagesTest, TheServiceNoticesShowOneBoxEachAndNothingOnFailure)
{
    FService.SetReply(QStringLiteral("GETCLIENTMESSAGES"),
                      ResultReply(Record("Notice", "Message", "First") + Record("Notice", "Message", "Second") +
                                  Record("Notice", "Message", "Third")));
    T->FOrganization = 104;
    T->FSport = 2;
    ShowClientMessages();
    EXPECT_EQ(FPrompter->Messages, QStringList({"First", "Second", "Third"}));
    const std::vector<TSyncRequest> requests = FService.Requests(QStringLiteral("GETCLIENTMESSAGES"));
    ASSERT_EQ(requests.size(), 1u);
    // Matched as one unbroken string, so the order of the items counts as well as their values.
    // The organization and sport are the two numbers set on T above.
    EXPECT_TRUE(requests[0].Body.contains(QStringLiteral(R"(<GROUP ID="Product"><ITEM ID="OrganizationID" TYPE="Integer">104</ITEM>)"
                                                         R"(<ITEM ID="ProductGroupID" TYPE="Integer">1</ITEM>)"
                                                         R"(<ITEM ID="SportID" TYPE="Integer">2</ITEM>)"
                                                         R"(<ITEM ID="VersionHi" TYPE="Integer">2025</ITEM>)"
                                                         R"(<ITEM ID="VersionLo" TYPE="Integer">3</ITEM>)")))
        << requests[0].Body.toStdString();
    EXPECT_TRUE(requests[0].Body.contains(QStringLiteral(R"(<ITEM ID="LanguageID" TYPE="Integer">1</ITEM></GROUP>)")));

    FPrompter->Messages.clear();
    FService.SetReply(QStringLiteral("GETCLIENTMESSAGES"), TSyncServiceHandler::ErrorReply(500, QStringLiteral("down")));
    ShowClientMessages();
    // Nothing is expected to listen on this local port, so the connection itself fails. Together
    // with the error reply before it, this covers both kinds of failure, and neither may show a
    // box.
    SetSyncBaseAddress(QStringLiteral("https://127.0.0.1:1"));
    ShowClientMessages();
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}

TEST_F(OnlineMessagesTest, AnUploadedFileTravelsWithTheSiteCodeAndARefusalIsShown)
{
    WriteSettingString(QStringLiteral("SiteCode"), QStringLiteral("T-77"));
    const QString path = FDir.filePath(QStringLiteral("backup.bin"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("backup bytes");
    file.close();
    FService.SetReply(QStringLiteral("UPLOADTOURNAMENTFILES"), ResultReply(QString()));
    UploadTournamentFile(path, QStringLiteral("backup.zip"), QStringLiteral("BK"));
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
    const std::vector<TSyncRequest> requests = FService.Requests(QStringLiteral("UPLOADTOURNAMENTFILES"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].Body.contains(QStringLiteral(R"(<ITEM ID="Code" TYPE="String">T-77</ITEM>)")));
    // The service receives the name passed as the second argument, not backup.bin, the name on
    // disk.
    EXPECT_TRUE(requests[0].Body.contains(QStringLiteral(R"(<ITEM ID="Filename" TYPE="String">backup.zip</ITEM>)")));
    EXPECT_TRUE(requests[0].Body.contains(QStringLiteral(R"(<ITEM ID="FileCode" TYPE="String">BK</ITEM>)")));

    FService.SetReply(QStringLiteral("UPLOADTOURNAMENTFILES"),
                      TSyncServiceHandler::ErrorReply(4012, QStringLiteral("Not published")));
    UploadTournamentFile(path, QStringLiteral("backup.zip"), QStringLiteral("BK"));
    // Here the service's own code and text are shown to the user, unlike error 6000 when picking
    // up confirmations.
    EXPECT_EQ(FPrompter->Messages, QStringList{"Error 4012 Not published"});

    // A file that is not there stops the upload before anything is sent.
    EXPECT_ANY_THROW(UploadTournamentFile(FDir.filePath(QStringLiteral("gone.bin")), QStringLiteral("x"), QString()));
    // The accepted and the refused upload make two requests. A third would mean that the missing
    // file was noticed only after sending.
    EXPECT_EQ(FService.Requests(QStringLiteral("UPLOADTOURNAMENTFILES")).size(), 2u);
}

} // namespace
