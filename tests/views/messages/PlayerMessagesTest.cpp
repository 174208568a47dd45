// Composing player messages: the body of a match message against the last confirmed time, the selected
// player's e-mail and text message checks, and the commands that wait for the mail dialog.
#include "tests/model/ModelFixture.h"

#include "foundation/Configuration.h"
#include "foundation/Helpers.h"
#include "model/players/Messages.h"
#include "platform/ui/Launchers.h"
#include "views/MainViews.h"
#include "views/StandaloneViewHost.h"
#include "views/messages/MessageLaunchers.h"
#include "views/messages/MessagesView.h"
#include "views/messages/PlayerMessages.h"
#include "views/players/PlayersView.h"

namespace {

// Puts the composer on the model fixture's small tournament, with a scripted prompter and a fake
// mail dialog. A test normally installs the dialog, composes a message and then reads the request
// the dialog received.
class PlayerMessagesTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        T->SetActive(true);
        BuildGraph();
        GiveFirstNames();
        // Tests select P1 and P2 in the players view later, so the four players are put in the
        // players list first.
        for (TPlayer* player : {P1, P2, P3, P4})
            player->CopyToPlayersList();
        Host = std::make_unique<TStandaloneViewHost>();
        Views = std::make_unique<TMainViews>(*Host);
        // The window gives the players list its columns.
        Views->PlayersView().SetColumns({TPlayerViewColumn{QStringLiteral("Name"), 120, 1}});
        FSavedCountry = Configuration().CountryCode;
        FSavedServer = Configuration().MailServer;
        Configuration().CountryCode = QStringLiteral("31");
        Configuration().MailServer = QStringLiteral("smtp.example.org");
    }
    void TearDown() override
    {
        Configuration().CountryCode = FSavedCountry;
        Configuration().MailServer = FSavedServer;
        // The views were built on the host, so they go first.
        Views.reset();
        Host.reset();
    }
    TPlayerMessages& Compose() const { return Views->PlayerMessages(); }
    static TDateTime At(int hour) { return EncodeDateTime(2026, 5, 1, hour, 0, 0, 0); }
    // Formats a time in the way the message text is expected to show it, date first and then time.
    static QString Text(TDateTime value) { return DateToDisplayText(value) + " " + TimeToDisplayText(value); }

    // A mail dialog that keeps what it was asked and, at once, creates one message per player.
    struct TFakeMailDialog {
        QList<TMailPlayersRequest> Requests;
        bool Result = true;
    } Mail;
    std::unique_ptr<TScopedLauncher<TMailPlayersLauncher>> InstallMailDialog()
    {
        // The dialog is registered only while the returned pointer lives, so a test must keep it
        // in a variable. The lambda uses the fixture and must not outlive it.
        return std::make_unique<TScopedLauncher<TMailPlayersLauncher>>(
            MailPlayersName(), [this](QWidget*, TMailPlayersRequest& request) {
                // Stored as a copy, so a test can read the request after the composer has finished
                // with it.
                Mail.Requests << request;
                // Messages created at once do not depend on Result. In the other case Result
                // stands for the user's OK or Cancel, and a cancelled dialog creates nothing.
                if (request.CreateAtOnce || Mail.Result)
                    for (TPlayer* player : request.Players) {
                        TTournamentMessage* message = T->TournamentMessages->Add();
                        message->SetPlayer(player);
                        message->FMessageType = request.MessageType;
                        message->FPlainText = request.Body.join(QStringLiteral("\r\n"));
                    }
                return Mail.Result;
            });
    }

    std::unique_ptr<TStandaloneViewHost> Host;
    std::unique_ptr<TMainViews> Views;
    ScopedPrompter Prompter;
    QString FSavedCountry, FSavedServer;
};

// The text compares the present play time with the one the player confirmed, not with the previous
// message. That is why the same match can go from moved to scheduled to cancelled by changing
// FPlayTime alone.
TEST_F(PlayerMessagesTest, MatchMessageTellsWhatBecameOfTheConfirmedTime)
{
    auto dialog = InstallMailDialog();
    TPlayer* player = Semi1->Player1();
    ASSERT_NE(player, nullptr);
    const QString head = player->FFirstName + " " + player->FName;
    Semi1->FPlayTime = At(10);
    // The warning keeps the play time of this moment, ten o'clock, as the confirmed time. It must
    // be set before the match is moved, or there would be no old time to name.
    Semi1->SetPlayerWarned(player, true);
    // Moved: both times.
    Semi1->FPlayTime = At(14);
    EXPECT_TRUE(Compose().SendMatchMessage(player, Semi1, true, emailMatch, mtEmail));
    ASSERT_EQ(Mail.Requests.size(), 1);
    // A reference into the list of requests, which the next message may move, so it is read only
    // before that.
    const TMailPlayersRequest& moved = Mail.Requests.last();
    EXPECT_EQ(moved.Body,
              QStringList({head, "", Draw->DrawName(),
                           QStringLiteral("Your match for %1 has been moved to %2.").arg(Text(At(10)), Text(At(14)))}));
    EXPECT_TRUE(moved.CreateAtOnce);
    EXPECT_FALSE(moved.ShowSummary);
    EXPECT_EQ(moved.Match, Semi1);
    EXPECT_EQ(moved.EmailType, emailMatch);
    EXPECT_EQ(moved.Players, QList<TPlayer*>({player}));
    // CreateAtOnce made one message for the one player.
    EXPECT_EQ(T->TournamentMessages->Count(), 1);
    // Back at the confirmed time: simply scheduled.
    Semi1->FPlayTime = At(10);
    Compose().SendMatchMessage(player, Semi1, true, emailMatch, mtEmail);
    EXPECT_EQ(Mail.Requests.last().Body.last(),
              QStringLiteral("Your match is scheduled for %1.").arg(Semi1->PlayTimeAsString()));
    // Off the schedule: cancelled, with the confirmed time.
    Semi1->FPlayTime = 0;
    Compose().SendMatchMessage(player, Semi1, true, emailMatch, mtEmail);
    EXPECT_EQ(Mail.Requests.last().Body.last(),
              QStringLiteral("Your match for %1 has been cancelled").arg(Text(At(10))));
    // Never scheduled nor confirmed.
    TPlayer* other = Semi2->Player1();
    ASSERT_NE(other, nullptr);
    // The third argument is false here and becomes CreateAtOnce, so the dialog is shown and its
    // result counts.
    Compose().SendMatchMessage(other, Semi2, false, emailOther, mtEmail);
    EXPECT_EQ(Mail.Requests.last().Body.last(), "Your match has not been scheduled yet.");
    EXPECT_FALSE(Mail.Requests.last().CreateAtOnce);
    // Shown and cancelled: false.
    Mail.Result = false;
    // The dialog's refusal is passed on to the caller.
    EXPECT_FALSE(Compose().SendMatchMessage(other, Semi2, false, emailOther, mtEmail));
}

TEST_F(PlayerMessagesTest, TextMessagesNeedTheCountryCodeAndAMobileNumber)
{
    // With the dialog installed, a refusal below can only come from the checks and not from a
    // dialog that is not there.
    auto dialog = InstallMailDialog();
    Configuration().CountryCode.clear();
    // Refused before the dialog is reached, so no request is recorded.
    EXPECT_FALSE(Compose().SendMatchMessage(P1, Semi1, true, emailMatch, mtSMS));
    EXPECT_EQ(Prompter->Messages, QStringList({"Please set the correct country code in the program options"}));
    EXPECT_TRUE(Mail.Requests.isEmpty());
    Configuration().CountryCode = QStringLiteral("31");

    Views->LoadPlayers();
    // PlayerSendSMS takes no player but uses the one selected in the players view.
    Views->PlayersView().SelectPlayer(P1);
    ASSERT_EQ(Views->PlayersView().SelectedPlayer(), P1);
    P1->FMobile.clear();
    Compose().PlayerSendSMS();
    EXPECT_EQ(Prompter->Messages.last(), "Anna Ames does not have a mobile number.");
    EXPECT_TRUE(Mail.Requests.isEmpty());
    EXPECT_EQ(T->TournamentMessages->Count(), 0);
    P1->FMobile = QStringLiteral("06 12345678");
    // Declines the offer to send that follows. With "Yes" and no sending wizard another notice
    // would come last, and the check on the last prompt would fail.
    Prompter->Answers = {mrNo};
    Compose().PlayerSendSMS();
    ASSERT_EQ(Mail.Requests.size(), 1);
    EXPECT_EQ(Mail.Requests[0].MessageType, mtSMS);
    EXPECT_EQ(T->TournamentMessages->Count(), 1);
    // The new message is listed, and its sending is offered.
    EXPECT_EQ(Views->MessagesView().lvMessage()->topLevelItemCount(), 1);
    EXPECT_EQ(Prompter->Messages.last(), "You have unsent messages, do you want to send them now?");
}

// The address passes two checks with a text each: blanks count as no address, and one without an @
// as not valid. Only then does the dialog open.
TEST_F(PlayerMessagesTest, EmailToTheSelectedPlayerNeedsAValidAddress)
{
    auto dialog = InstallMailDialog();
    Views->LoadPlayers();
    Views->PlayersView().SelectPlayer(P2);
    P2->FEmail = QStringLiteral("  ");
    Compose().PlayerSendEmail();
    EXPECT_EQ(Prompter->Messages.last(), "Bea Baker does not have an email-address.");
    P2->FEmail = QStringLiteral("bea.example.org");
    Compose().PlayerSendEmail();
    EXPECT_EQ(Prompter->Messages.last(), "Bea Baker does not have a valid email-address.");
    // Neither refusal reached the dialog.
    EXPECT_TRUE(Mail.Requests.isEmpty());
    P2->FEmail = QStringLiteral("bea@example.org");
    Prompter->Answers = {mrNo};
    Compose().PlayerSendEmail();
    ASSERT_EQ(Mail.Requests.size(), 1);
    EXPECT_EQ(Mail.Requests[0].MessageType, mtEmail);
    // The summary is asked for here, unlike in a match message created at once.
    EXPECT_TRUE(Mail.Requests[0].ShowSummary);
}

TEST_F(PlayerMessagesTest, ComposingCommandsWaitForTheMailDialog)
{
    for (const char* name : {"PlayersMail", "PlayersSMS", "PlayerSendEmail", "PlayerSendSMS", "ReportFirstMatchMail",
                             "ReportFirstMatchSMS"})
        Host->Actions().Add(QLatin1String(name), QStringLiteral("Messages"));
    // Attached first without any launcher, to show that the composing commands stay without a
    // handler.
    Compose().AttachCommands();
    for (const char* name : {"PlayersMail", "PlayerSendSMS", "ReportFirstMatchSMS"})
        EXPECT_FALSE(Host->Actions().Find(QLatin1String(name))->HasHandler()) << name;
    auto dialog = InstallMailDialog();
    // Chooses P3 and P4 and returns true, as if the user had closed the selection with OK.
    TScopedLauncher<TSelectPlayersLauncher> select(SelectPlayersName(), [this](QWidget*, QList<TPlayer*>& players) {
        players = {P3, P4};
        return true;
    });
    // The launchers are looked at while attaching, so it must be done again now that both are
    // registered.
    Compose().AttachCommands();
    EXPECT_TRUE(Host->Actions().Find(QStringLiteral("PlayersMail"))->HasHandler());
    EXPECT_TRUE(Host->Actions().Find(QStringLiteral("PlayerSendSMS"))->HasHandler());
    // The mail dialog and the player selection together are not enough for this command.
    EXPECT_FALSE(Host->Actions().Find(QStringLiteral("ReportFirstMatchSMS"))->HasHandler());
    Prompter->Answers = {mrNo};
    // Called directly rather than through its action: the players chosen in the selection go on to
    // the mail dialog as one request, and the offer to send that follows is declined.
    Compose().PlayersSMS();
    ASSERT_EQ(Mail.Requests.size(), 1);
    EXPECT_EQ(Mail.Requests[0].Players, QList<TPlayer*>({P3, P4}));
    EXPECT_EQ(Mail.Requests[0].MessageType, mtSMS);
}

} // namespace
