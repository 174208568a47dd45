// The messages view: the rows and their pictures, the preview with its addressee, the status items, the
// refill, deleting, sending all, and the mail server and unsent-message checks.
#include "tests/views/DrawsViewFixture.h"

#include "foundation/Configuration.h"
#include "model/players/Messages.h"
#include "platform/ui/Launchers.h"
#include "tests/support/ScriptedPrompter.h"
#include "views/messages/MessageLaunchers.h"
#include "views/messages/MessagesView.h"

#include <QUrl>

namespace {

// Adds message helpers and fixed mail settings to the draws fixture. The configuration is shared
// by the whole test program, so the three values the tests change are saved before they are
// overwritten and put back afterwards.
class MessagesViewTest : public DrawsViewTest {
  protected:
    void SetUp() override
    {
        DrawsViewTest::SetUp();
        FSavedMethod = Configuration().EmailMethod;
        FSavedServer = Configuration().MailServer;
        FSavedCountry = Configuration().CountryCode;
        // Method 0 is the one that needs a mail server, so the server below must be filled in for
        // sending to be allowed by default.
        Configuration().EmailMethod = 0;
        Configuration().MailServer = QStringLiteral("smtp.example.org");
        Configuration().CountryCode = QStringLiteral("31");
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in the test body, so changed settings do not
        // reach the next test.
        Configuration().EmailMethod = FSavedMethod;
        Configuration().MailServer = FSavedServer;
        Configuration().CountryCode = FSavedCountry;
    }
    TMessagesView& Messages() const { return Views->MessagesView(); }
    TOrvaneListview* List() const { return Messages().lvMessage(); }
    TTournamentMessage* AddMessage(int status, TMessageType type = mtEmail, TPlayer* player = nullptr)
    {
        // Only the model gets the message; the list shows it after ShowMessages. The count already
        // includes it, so the first subject is "Subject 1". Without a player the message has no
        // addressee until FEmail is set.
        TTournamentMessage* message = T->TournamentMessages->Add();
        message->FStatus = status;
        message->FMessageType = type;
        message->FSubject = QStringLiteral("Subject %1").arg(T->TournamentMessages->Count());
        if (player)
            message->SetPlayer(player);
        return message;
    }
    void SelectRow(int row)
    {
        // The old selection is cleared first, so exactly this row is selected and a test can add
        // further rows itself. The row must exist, because topLevelItem returns null beyond the
        // end.
        List()->clearSelection();
        List()->setCurrentItem(List()->topLevelItem(row));
        List()->topLevelItem(row)->setSelected(true);
    }
    // Takes the place of the message boxes: it records the texts and types and replies from
    // Answers in order.
    ScopedPrompter Prompter;
    int FSavedMethod = 0;
    QString FSavedServer, FSavedCountry;
};

TEST_F(MessagesViewTest, PreviewFallsBackToEscapedPlainTextLines)
{
    TTournamentMessage* message = AddMessage(mstNotSent);
    // HTML made of blanks counts as none, so the plain text is used.
    message->FHTML = QStringLiteral("   ");
    message->FPlainText = QStringLiteral("a\r\nb\r\n");
    // Each line gets its own break, and the closing line break does not add an empty third line.
    EXPECT_EQ(TMessagesView::PreviewHTML(*message), "a<BR>\r\nb<BR>\r\n");
    // Plain text is shown as text, never obeyed as mark-up.
    message->FPlainText = QStringLiteral("<b>x</b> & <img src=\"http://example.org/p.png\">");
    const QString escaped = TMessagesView::PreviewHTML(*message);
    // Quotes are escaped along with the angle brackets and the ampersand. A single line without a
    // line break still ends in one.
    EXPECT_EQ(escaped, "&lt;b&gt;x&lt;/b&gt; &amp; &lt;img src=&quot;http://example.org/p.png&quot;&gt;<BR>\r\n");
    Messages().ShowMessages();
    // The preview is filled by the selection, so the list must have its rows first.
    SelectRow(0);
    // Reading the tags back as literal text shows that the viewer did not take them as mark-up;
    // otherwise they would be gone from the plain text.
    EXPECT_EQ(Messages().HTMLMessage()->toPlainText().trimmed().toStdString(),
              "<b>x</b> & <img src=\"http://example.org/p.png\">");
    // A body in HTML is shown as it is.
    message->FHTML = QStringLiteral("<p>Hello</p>");
    // The plain text is still set, so this also shows that HTML goes first when both are there.
    EXPECT_EQ(TMessagesView::PreviewHTML(*message), "<p>Hello</p>");
    // The viewer follows no link and fetches nothing.
    EXPECT_FALSE(Messages().HTMLMessage()->openLinks());
    EXPECT_FALSE(Messages().HTMLMessage()->openExternalLinks());
    // Asks for the image directly, as the document would while laying out a body that names it. An
    // invalid QVariant means that nothing was loaded.
    EXPECT_FALSE(static_cast<TMessageViewer*>(Messages().HTMLMessage())
                     ->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("http://example.org/p.png")))
                     .isValid());
}

TEST_F(MessagesViewTest, AddresseeIsTheInternationalMobileOrTheAddress)
{
    TPlayer* player = AddPlayer(QStringLiteral("Smith"), QStringLiteral("Ann"));
    player->FMobile = QStringLiteral("06 12345678");
    player->FEmail = QStringLiteral("ann@example.org");
    TTournamentMessage* sms = AddMessage(mstNotSent, mtSMS, player);
    // The blank is dropped and the leading 0 gives way to 00 and the country code: 06 12345678
    // with 31 becomes 0031612345678.
    EXPECT_EQ(TMessagesView::Addressee(*sms), "0031612345678");
    TTournamentMessage* mail = AddMessage(mstNotSent, mtEmail, player);
    EXPECT_EQ(TMessagesView::Addressee(*mail), "ann@example.org");
    // An address on the message itself goes before the player's.
    mail->FEmail = QStringLiteral("coach@example.org");
    EXPECT_EQ(TMessagesView::Addressee(*mail), "coach@example.org");
    // A text message without a player has no number to fall back on, and the result is empty.
    EXPECT_TRUE(TMessagesView::Addressee(*AddMessage(mstNotSent, mtSMS)).isEmpty());
    Messages().ShowMessages();
    // Row 0 is the text message, the first one added.
    SelectRow(0);
    EXPECT_EQ(Messages().lblTo()->text(), "0031612345678");
    EXPECT_EQ(Messages().lblSubject()->text(), "Subject 1");
    // A refill leaves the preview empty.
    Messages().ShowMessages();
    EXPECT_TRUE(Messages().lblTo()->text().isEmpty());
    EXPECT_TRUE(Messages().HTMLMessage()->toPlainText().isEmpty());
}

// Column 3 shows the player's name if the message has a player and otherwise the address. The
// picture in column 0 is chosen by StatusPicture, which is tested on its own below.
TEST_F(MessagesViewTest, RowsShowTypeStatusAndAPicturePerStatus)
{
    TPlayer* player = AddPlayer(QStringLiteral("Smith"), QStringLiteral("Ann"));
    AddMessage(mstAwaitingConfirmation, mtSMS, player);
    AddMessage(mstSentEmail)->FEmail = QStringLiteral("x@example.org");
    Messages().ShowMessages();
    ASSERT_EQ(List()->topLevelItemCount(), 2);
    EXPECT_EQ(List()->topLevelItem(0)->text(1), "SMS");
    EXPECT_EQ(List()->topLevelItem(0)->text(2), "Waiting for confirmation");
    EXPECT_EQ(List()->topLevelItem(0)->text(3), player->FormatName());
    EXPECT_EQ(List()->topLevelItem(1)->text(1), "E-mail");
    EXPECT_EQ(List()->topLevelItem(1)->text(3), "x@example.org");
    EXPECT_TRUE(List()->topLevelItem(1)->text(5).isEmpty());
    EXPECT_FALSE(List()->topLevelItem(0)->icon(0).isNull());
    // For an unsent message the type chooses the picture, and also for one with status
    // mstSentEmail. With mstSentSMS it is the SMS picture even for an e-mail. A status outside the
    // known ones, here 7, gives no picture.
    const struct {
        int Status;
        TMessageType Type;
        TMessagesView::TPicture Picture;
    } cases[] = {
        {mstNotSent, mtEmail, TMessagesView::piUnsentEmail},
        {mstNotSent, mtSMS, TMessagesView::piUnsentSMS},
        {mstSentEmail, mtEmail, TMessagesView::piSentEmail},
        {mstSentEmail, mtSMS, TMessagesView::piSentSMS},
        {mstSentSMS, mtEmail, TMessagesView::piSentSMS},
        {mstAwaitingConfirmation, mtEmail, TMessagesView::piWaiting},
        {mstConfirmed, mtSMS, TMessagesView::piConfirmed},
        {7, mtEmail, TMessagesView::piNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TMessagesView::StatusPicture(c.Status, c.Type), c.Picture) << c.Status << " " << c.Type;
}

// Runs one selected message through "Confirmed" and another through "Not sent", and checks that
// the enabled states follow both the selection and the status.
TEST_F(MessagesViewTest, StatusItemsFollowTheSelectedMessageAndNotSentCountsAgain)
{
    AddMessage(mstConfirmed);
    AddMessage(mstSentEmail);
    AddMessage(mstAwaitingConfirmation);
    int saved = 0;
    // Counts the saves, to show below that a changed status is also handed on for storing.
    T->FOnSaveTournamentMessage = [&](TTournamentMessage*) { ++saved; };
    Messages().ShowMessages();
    EXPECT_EQ(TMessagesView::UnsentCount(), 0);
    SelectRow(2);
    // The enabled states are worked out in this call, so it is repeated after each change of
    // selection, status or launcher.
    Messages().UpdateStatusItems();
    EXPECT_TRUE(Messages().NotSentEnabled());
    // Confirming is the online service's: without it "Confirmed" stays disabled.
    EXPECT_FALSE(Messages().ConfirmedEnabled());
    TTournamentMessage* confirmed = nullptr;
    // The launcher is registered only while this object lives. It sets the status itself, in place
    // of the online service.
    TScopedLauncher<TConfirmMessageLauncher> confirm(ConfirmTournamentMessageName(), [&](TTournamentMessage* message) {
        confirmed = message;
        message->FStatus = mstConfirmed;
    });
    Messages().UpdateStatusItems();
    EXPECT_TRUE(Messages().ConfirmedEnabled());
    Messages().MessageConfirmed();
    EXPECT_EQ(confirmed, (*T->TournamentMessages)[2]);
    SelectRow(0);
    Messages().UpdateStatusItems();
    // Row 0 is already confirmed, so the item is disabled although the launcher is there.
    EXPECT_FALSE(Messages().ConfirmedEnabled());
    // Taken just before the command, so that earlier status bar updates do not count.
    const int updates = Host->StatusBarUpdates;
    Messages().MessageNotSent();
    EXPECT_EQ((*T->TournamentMessages)[0]->FStatus, int(mstNotSent));
    // One save for the two commands: the one from MessageNotSent. Confirming left the storing to
    // its launcher, and this one does not save.
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(List()->topLevelItem(0)->text(2), "Not sent");
    EXPECT_GT(Host->StatusBarUpdates, updates);
    // The message went from confirmed to not sent, so it counts as unsent again.
    EXPECT_EQ(TMessagesView::UnsentCount(), 1);
    Messages().UpdateStatusItems();
    // A message that is not sent cannot be set to it again.
    EXPECT_FALSE(Messages().NotSentEnabled());
}

// Sending all starts the wizard only if there is an unsent message and, for method 0, a mail
// server. Counting the wizard's starts shows at which point a call stopped.
TEST_F(MessagesViewTest, SendAllNeedsAServerAndUnsentMessages)
{
    AddMessage(mstConfirmed);
    AddMessage(mstSentSMS);
    int wizards = 0;
    TScopedLauncher<TMessageWizardLauncher> wizard(MessageWizardName(), [&](QWidget*) { ++wizards; });
    QList<int> optionPages;
    TScopedLauncher<TProgramOptionsLauncher> options(ProgramOptionsName(),
                                                     [&](QWidget*, int page) { optionPages << page; });
    Messages().MessagesSend();
    // A confirmed and a sent message are both done with, so there is nothing to send.
    EXPECT_EQ(Prompter->Messages, QStringList({"There are no messages to send."}));
    EXPECT_EQ(wizards, 0);
    // Mail by the mail server without a server: the error and the options' mail page.
    Configuration().MailServer = QStringLiteral("  ");
    AddMessage(mstNotSent);
    Messages().MessagesSend();
    EXPECT_EQ(Prompter->Messages.last(), "No valid mailserver has been found in the program options.");
    EXPECT_EQ(Prompter->Types.back(), TMsgDlgType::mtError);
    // Besides the error, the options open once, at page 4.
    EXPECT_EQ(optionPages, QList<int>({4}));
    EXPECT_EQ(wizards, 0);
    // Another e-mail method needs no server.
    Configuration().EmailMethod = 1;
    // The server is still blank; only the method differs from the refused call.
    Messages().MessagesSend();
    EXPECT_EQ(wizards, 1);
    // Sending also brings the messages view to the front.
    EXPECT_EQ(Host->ActiveView(), viMessages);
}

TEST_F(MessagesViewTest, UnsentMessagesAreOfferedOnlyWhenThereAreAny)
{
    AddMessage(mstSentEmail);
    int wizards = 0;
    TScopedLauncher<TMessageWizardLauncher> wizard(MessageWizardName(), [&](QWidget*) { ++wizards; });
    Messages().CheckUnsentMessages();
    EXPECT_TRUE(Prompter->Messages.isEmpty());
    AddMessage(mstNotSent);
    // One answer for the first question only. By the second call it is used up and the prompter
    // agrees by default, which is why the wizard starts there.
    Prompter->Answers = {mrNo};
    Messages().CheckUnsentMessages();
    EXPECT_EQ(Prompter->Messages, QStringList({"You have unsent messages, do you want to send them now?"}));
    EXPECT_EQ(wizards, 0);
    Messages().CheckUnsentMessages();
    EXPECT_EQ(wizards, 1);
}

// Until the sending wizard is there, "Yes" to sending the unsent messages says that sending is not available
// instead of doing nothing.
TEST_F(MessagesViewTest, YesToSendingSaysSendingIsNotAvailableWithoutTheWizard)
{
    // Launchers are registered for the whole program, so this makes sure that no wizard is left
    // over before its absence is tested.
    ASSERT_FALSE(Launchers().Has(MessageWizardName()));
    AddMessage(mstNotSent);
    Prompter->Answers = {mrYes};
    Messages().CheckUnsentMessages();
    EXPECT_EQ(Prompter->Messages, QStringList({"You have unsent messages, do you want to send them now?",
                                               "Sending messages is not available in this version."}));
}

// The selected rows are the first and the last, with one left between them, so deleting by
// shifting positions would remove the wrong message.
TEST_F(MessagesViewTest, DeletingAsksForTheNumberOfSelectedMessages)
{
    AddMessage(mstNotSent);
    AddMessage(mstSentEmail);
    AddMessage(mstConfirmed);
    Messages().ShowMessages();
    SelectRow(0);
    List()->topLevelItem(2)->setSelected(true);
    Prompter->Answers = {mrNo};
    Messages().MessagesDelete();
    // value(0) gives an empty text if nothing was asked, so the check fails cleanly instead of
    // reading past the list.
    EXPECT_EQ(Prompter->Messages.value(0), "Are you sure you want to delete 2 message(s)?");
    EXPECT_EQ(T->TournamentMessages->Count(), 3);
    // The scripted "No" is used up, so this time the prompter agrees and both messages go.
    Messages().MessagesDelete();
    ASSERT_EQ(T->TournamentMessages->Count(), 1);
    EXPECT_EQ((*T->TournamentMessages)[0]->FStatus, int(mstSentEmail));
    ASSERT_EQ(List()->topLevelItemCount(), 1);
    EXPECT_EQ(List()->topLevelItem(0)->text(2), "Sent per e-mail");
}

// AttachCommands gives a command its handler only if the launcher it needs is registered at that
// moment. Deleting needs none and works from the start.
TEST_F(MessagesViewTest, CommandsOfTheOnlineServiceWaitForItsDialogs)
{
    // The actions must exist before they can get a handler, so they are added by hand here.
    for (const char* name : {"MessagesSend", "MessagesPickup", "MessagesDelete"})
        Host->Actions().Add(QLatin1String(name), QStringLiteral("Messages"));
    Messages().AttachCommands();
    EXPECT_FALSE(Host->Actions().Find(QStringLiteral("MessagesSend"))->HasHandler());
    EXPECT_FALSE(Host->Actions().Find(QStringLiteral("MessagesPickup"))->HasHandler());
    EXPECT_TRUE(Host->Actions().Find(QStringLiteral("MessagesDelete"))->HasHandler());
    TScopedLauncher<TMessageWizardLauncher> wizard(MessageWizardName(), [](QWidget*) {});
    // Registering the launcher does not change commands that were attached before; they must be
    // attached again.
    Messages().AttachCommands();
    EXPECT_TRUE(Host->Actions().Find(QStringLiteral("MessagesSend"))->HasHandler());
}

} // namespace
