// Messages to players in the window: composing them (with the templates), the send wizard's e-mail, website
// and text-message runs against loopback stand-ins, the all-matches and first-match mails, the list of players
// not told their match times, and the unsent messages offered when the window closes. What the dialogs make
// is read back from the tournament file.
#include "app/window/Main.h"
#include "database/DatamodSettings.h"
#include "foundation/Configuration.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/players/Messages.h"
#include "online/HttpsTransfer.h"
#include "online/XZJSync.h"
#include "online/ui/MessageWizard.h"
#include "online/ui/PlayerNotWarned.h"
#include "platform/system/Edition.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/Launchers.h"
#include "tests/app/CloseConfirmation.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/SmtpStandIn.h"
#include "tests/support/SyncServiceHandler.h"
#include "views/messages/MessageLaunchers.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// Answers the input boxes from a queue (cancelling when it is empty) and keeps what each proposed.
class TScriptedInputBox : public IInputBox {
  public:
    bool InputQuery(QWidget*, const QString&, const QString&, QString& value) override
    {
        // The proposal is kept before the queue is looked at, so a cancelled box is recorded too.
        // On cancel the value is left as it came in.
        Proposals << value;
        if (Answers.isEmpty())
            return false;
        value = Answers.takeFirst();
        return true;
    }
    // Used up from the front, one per input box; a test assigns the list just before the click
    // that opens the box.
    QStringList Answers;
    QStringList Proposals;
};

// Puts an input box in place for one scope. SetInputBox hands back the box it replaces, and the
// destructor installs that one again, so an early return from a failed assertion restores it as
// well.
class TScopedInputBox {
  public:
    explicit TScopedInputBox(std::shared_ptr<IInputBox> box) : FSaved(SetInputBox(std::move(box))) {}
    ~TScopedInputBox() { SetInputBox(FSaved); }

  private:
    std::shared_ptr<IInputBox> FSaved;
};

// A moment in May 2026, as a date plus a time of day. May(12, 23, 30) and May(13, 0, 15) lie 45
// minutes apart but on different days, which the tests of the day limit use.
TDateTime May(int day, int hour, int minute = 0)
{
    return EncodeDate(2026, 5, day) + EncodeTime(hour, minute, 0, 0);
}

// Seventeen significant digits are enough for a double to come back from text unchanged, so a time
// written through SQL equals the one the test computes.
QString Sql(TDateTime value)
{
    return QString::number(value, 'g', 17);
}

// Wraps the given items in the Result group of a service reply. An empty content gives an empty
// group, which the text-message tests use as the answer to a successful upload.
QByteArray ResultReply(const QString& content)
{
    return (QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?><ORVANEXML VERSION="1.0"><GROUP ID="Result">)") +
            content + QStringLiteral("</GROUP></ORVANEXML>"))
        .toUtf8();
}

class MessageSendingTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        TFileWindowTest::SetUp();
        TConfiguration& o = Configuration();
        // The order here must match the std::tie in TearDown and the types of FSaved. Several
        // neighbours share a type, so two swapped names would still compile and put settings back
        // in each other's place.
        FSaved = {o.EmailMethod, o.MailServer,   o.MailPort,  o.MailLogin,  o.MailSSL,
                  o.MailAccount, o.MailPassword, o.FromEmail, o.CountryCode};
        o.CountryCode = QStringLiteral("31");
        o.FromEmail = QStringLiteral("desk@club.nl");
        o.EmailMethod = 0;
        o.MailServer = QStringLiteral("127.0.0.1");
        o.MailPort = 1;
        o.MailSSL = false;
        o.MailLogin = false;
    }
    void TearDown() override
    {
        TConfiguration& o = Configuration();
        std::tie(o.EmailMethod, o.MailServer, o.MailPort, o.MailLogin, o.MailSSL, o.MailAccount, o.MailPassword,
                 o.FromEmail, o.CountryCode) = FSaved;
        // FSavedBase stays null in a test that never called UseServiceStandIn, and such a test
        // leaves the service address alone.
        if (!FSavedBase.isNull())
            SetSyncBaseAddress(FSavedBase);
        // Trust in the test certificate is global like the settings above, so it is withdrawn here
        // and does not carry over to the next test.
        SetTrustedCertificateFile(QString());
        FHttps.reset();
        FSmtp.reset();
        TFileWindowTest::TearDown();
    }

    // Four players in a knock-out of four: Ames (mobile) against Baker in the first semi-final, Cole (no
    // address) against Dunn (mobile) in the second, the final on 13 May at 10:00. The days are 12 and 13 May.
    void Open(TDateTime semi1 = May(12, 23, 30), TDateTime semi2 = May(13, 0, 15), const QStringList& more = {})
    {
        // The draw is a tree in playermatch. Rows 3001 to 3004 hold the four entries; van1 and
        // van2 name the two rows that feed a match, and wn names the row its winner goes to. So
        // 3001 and 3002 feed 2001, 3003 and 3004 feed 2002, and those two feed the final 1001,
        // which has no wn.
        QStringList sql{
            QStringLiteral("insert into event (id, name, eventtype) values (1, 'Singles', 1)"),
            QStringLiteral("insert into player (id, name, firstname, gender, email, mobile) values "
                           "(1, 'Ames', 'Ann', 2, 'ann@club.nl', '0612345678'), (2, 'Baker', 'Bob', 1, "
                           "'bob@club.nl', ''), (3, 'Cole', 'Cid', 1, '', ''), (4, 'Dunn', 'Dan', 1, 'dan@club.nl', "
                           "'0687654321')"),
            QStringLiteral("insert into entry (id, event, player1) values (1, 1, 1), (2, 1, 2), (3, 1, 3), (4, 1, 4)"),
            QStringLiteral("insert into tournamentday (id, tournamentday) values (1, %1), (2, %2)")
                .arg(Sql(EncodeDate(2026, 5, 12)), Sql(EncodeDate(2026, 5, 13))),
            QStringLiteral("insert into draw (id, event, name, drawgroup, [position], drawtype, drawsize) "
                           "values (5, 1, 'Main', 1, 1, 1, 4)"),
            QStringLiteral("insert into playermatch (id, draw, event, planning, wn, roundnr, entry) values "
                           "(3001, 5, 1, 3001, 2001, 2, 1), (3002, 5, 1, 3002, 2001, 2, 2), "
                           "(3003, 5, 1, 3003, 2002, 2, 3), (3004, 5, 1, 3004, 2002, 2, 4)"),
            QStringLiteral("insert into playermatch (id, draw, event, planning, van1, van2, wn, roundnr, plandate) "
                           "values (2001, 5, 1, 2001, 3001, 3002, 1001, 1, %1), (2002, 5, 1, 2002, 3003, 3004, 1001, "
                           "1, %2)")
                .arg(Sql(semi1), Sql(semi2)),
            QStringLiteral("insert into playermatch (id, draw, event, planning, van1, van2, roundnr, plandate) values "
                           "(1001, 5, 1, 1001, 2001, 2002, 0, %1)")
                .arg(Sql(May(13, 10))),
        };
        // The extra statements run after the standard rows, so they can update or refer to them,
        // as the test that clears the final's plandate does.
        sql << more;
        // The counter gives each Open its own file: messages1.zj, then messages2.zj. Tests that
        // open once per case thus start without the messages of the case before.
        FFile = MakeFile(QStringLiteral("messages%1.zj").arg(++FFiles), 202501, sql);
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
        // Set on the tournament once it is open. The tests with a ScopedOpener expect this host in
        // the pages that are opened.
        FTournament.FWebsite = QStringLiteral("www.club.nl");
    }
    // Searches the open tournament at each call instead of keeping pointers, so it also works
    // after a second Open in one test. An unknown id gives null, which AllPlayers and AddMessage
    // pass on unchecked.
    TPlayer* Player(int id) const
    {
        for (TPlayer* p : *FTournament.Players)
            if (p->ID() == id)
                return p;
        return nullptr;
    }
    QList<TPlayer*> AllPlayers() const { return {Player(1), Player(2), Player(3), Player(4)}; }
    // The columns go into the query as written, so expressions such as "sent > 0" work. Each row
    // becomes one string with its columns joined by '|', and ordering by id gives the messages in
    // the order they were made.
    QStringList Messages(const QString& columns) const
    {
        return Rows(FFile, QStringLiteral("select %1 from message order by id").arg(columns));
    }
    // Queues one message and saves it, so that both the wizard and Messages find it. A message
    // made this way has status 0, which is what the tests read as unsent.
    TTournamentMessage* AddMessage(TPlayer* player, TMessageType type, TEmailType kind, const QString& text)
    {
        TTournamentMessage* message = FTournament.TournamentMessages->Add();
        message->SetPlayer(player);
        message->FMessageType = type;
        message->FEmailType = kind;
        message->FSubject = QStringLiteral("Order of play");
        message->FPlainText = text + QStringLiteral("\r\n");
        // The confirmation tag stands on a line of its own as a placeholder. The sending tests
        // check that it is gone from what the mail server or the service receives.
        message->FHTML = QStringLiteral("<html>\r\n<table>\r\n<tr><td>") + text +
                         QStringLiteral("</td></tr>\r\n<TAG:CONFIRMATION>\r\n</table>\r\n</html>\r\n");
        message->FCreated = Now();
        message->Save();
        return message;
    }
    void UseSmtpStandIn()
    {
        FCertificate = MakeTestCertificate(FDir.path(), QStringLiteral("mail"));
        SetTrustedCertificateFile(FCertificate.CertFile);
        FSmtp = std::make_unique<SmtpStandIn>(FCertificate, SmtpStandIn::TMode::StartTls);
        ASSERT_TRUE(FSmtp->Listening());
        Configuration().MailPort = FSmtp->Port();
        Configuration().MailSSL = true;
        WriteSettingString(QStringLiteral("DirectorEmail"), QStringLiteral("director@club.nl"));
    }
    void UseServiceStandIn()
    {
        FCertificate = MakeTestCertificate(FDir.path(), QStringLiteral("service"));
        SetTrustedCertificateFile(FCertificate.CertFile);
        FHttps = std::make_unique<HttpsStandIn>(FCertificate, FService.Handler());
        FSavedBase = SyncBaseAddress();
        SetSyncBaseAddress(FHttps->BaseUrl());
    }
    // Opens the wizard, lets the steps act on it and closes it.
    void RunWizard(const std::function<void(TfrmMessageWizard*)>& steps)
    {
        // The steps get the wizard as its own class, because they use its widgets and Page()
        // directly. They also have to end it, by reject, Cancel or Next on the summary.
        const bool shown = WithModalDialog(
            "frmMessageWizard", [] { Launch<TMessageWizardLauncher>(MessageWizardName(), nullptr); },
            [&](QDialog* dialog) { steps(qobject_cast<TfrmMessageWizard*>(dialog)); });
        EXPECT_TRUE(shown);
    }

    QString FFile;
    int FFiles = 0;
    TTestCertificate FCertificate;
    std::unique_ptr<SmtpStandIn> FSmtp;
    // Declared before FHttps, so that the server, which holds a handler made from this object, is
    // destroyed first.
    TSyncServiceHandler FService;
    std::unique_ptr<HttpsStandIn> FHttps;
    QString FSavedBase;
    std::tuple<int, QString, int, bool, bool, QString, QString, QString, QString> FSaved;
};

TEST_F(MessageSendingTest, TheComposerRefusesEmptyAndOverlongTextsAndMakesOneTextPerPlayerWithAMobile)
{
    Open();
    TMailPlayersRequest request;
    request.MessageType = mtSMS;
    request.Players = AllPlayers();
    QString caption;
    const bool shown = WithModalDialog(
        "frmMailPlayers", [&] { EXPECT_TRUE(Launch<TMailPlayersLauncher>(MailPlayersName(), Window.get(), request)); },
        [&](QDialog* dialog) {
            auto* memo = dialog->findChild<QPlainTextEdit*>(QStringLiteral("MemoBody"));
            auto* send = dialog->findChild<QPushButton*>(QStringLiteral("btnSend"));
            // Spaces alone count as an empty text. After that 161 characters are refused and 160
            // accepted, which pins the limit from both sides.
            memo->setPlainText(QStringLiteral("   "));
            send->click();
            memo->setPlainText(QString(161, QLatin1Char('x')));
            // Read while the memo still holds 161 characters, because the title follows the length
            // of the text.
            caption = dialog->windowTitle();
            send->click();
            ASSERT_TRUE(dialog->isVisible()) << "a refused text keeps the dialog open";
            memo->setPlainText(QString(160, QLatin1Char('x')));
            send->click();
        });
    ASSERT_TRUE(shown);
    EXPECT_EQ(caption, QStringLiteral("SMS Players (161 characters)"));
    // One entry per click. Ames and Dunn have a mobile number, which gives the 2 messages; Baker
    // and Cole have none, which gives the 2 in the second sentence.
    EXPECT_EQ(FPrompter->Messages,
              (QStringList{"You cannot send an empty message.", "An SMS message can have a maximum of 160 characters.",
                           "2 message(s) created.\r\n\r\n2 player(s) have no mobile number."}));
    // The stored body ends in a two-character line break, so 160 typed characters are stored as
    // 162.
    EXPECT_EQ(Messages(QStringLiteral("player, messagetype, status, length(body)")),
              (QStringList{"1|1|0|162", "4|1|0|162"}));
}

// Both spellings of the variable link the same matches. What differs is the emailtype: 0 after
// %matches%, 1 after %Matches%.
TEST_F(MessageSendingTest, TheComposerLinksTheListedMatchesOnlyWhenTheMatchesVariableIsWrittenInItsOwnCase)
{
    Open();
    // Opens the composer with a prepared body and sends it unchanged. MessageType keeps its
    // default, which yields e-mails (messagetype 0), so a missing mobile number does not matter
    // but a missing address does.
    const auto compose = [&](const QString& body) {
        TMailPlayersRequest request;
        request.Players = AllPlayers();
        request.Body =
            QStringList{QStringLiteral("Dear %firstname%"), QStringLiteral("<ul>"), QStringLiteral("<UL>"), body};
        ASSERT_TRUE(WithModalDialog(
            "frmMailPlayers", [&] { Launch<TMailPlayersLauncher>(MailPlayersName(), Window.get(), request); },
            [](QDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("btnSend"))->click(); }));
    };
    // The two runs differ only in the case of one letter. Each makes three messages, so rows 1 to
    // 3 and html[0] to html[2] belong to the first run and the rest to the second.
    compose(QStringLiteral("%matches%"));
    compose(QStringLiteral("%Matches%"));
    // Cole has no address; the kind is match-related (0) only where the variable is written as such.
    EXPECT_EQ(Messages(QStringLiteral("player, messagetype, emailtype")),
              (QStringList{"1|0|0", "2|0|0", "4|0|0", "1|0|1", "2|0|1", "4|0|1"}));
    const QStringList html = Messages(QStringLiteral("html"));
    ASSERT_EQ(html.size(), 6);
    for (const QString& text : html) {
        EXPECT_TRUE(text.contains(QStringLiteral("<ul>\r\n"))) << "a list tag in lower case gets no line break";
        EXPECT_TRUE(text.contains(QStringLiteral("<UL><BR>"))) << "the test of the list tags is case-exact";
    }
    EXPECT_TRUE(html[0].contains(QStringLiteral("Dear Ann<BR>")));
    // Each message links the matches of its own player that the player is certain to play, and the players'
    // notifications of those times record that a message was made for them.
    EXPECT_EQ(Rows(FFile, QStringLiteral("select m.player, mm.match from messagematch mm join message m on m.id = "
                                         "mm.message order by m.id, mm.match")),
              (QStringList{"1|2001", "2|2001", "4|2002", "1|2001", "2|2001", "4|2002"}));
    // Three rows after six messages: the second run reuses the notification of each match and
    // player instead of adding another. The final is absent because no player is certain to play
    // it yet.
    EXPECT_EQ(Rows(FFile, QStringLiteral("select match, player, status from matchwarning order by match, player")),
              (QStringList{"2001|1|10", "2001|2|10", "2002|4|10"}));
}

TEST_F(MessageSendingTest, TemplatesAreSavedAsNamedAndOverwrittenOnlyAfterAsking)
{
    Open();
    auto answers = std::make_shared<TScriptedInputBox>();
    // Has to outlive the dialog, since each click on btnSaveAs asks the installed input box for a
    // name.
    TScopedInputBox scoped(answers);
    TMailPlayersRequest request;
    request.Players = {Player(1)};
    QStringList proposals;
    QString edited;
    ASSERT_TRUE(WithModalDialog(
        "frmMailPlayers", [&] { Launch<TMailPlayersLauncher>(MailPlayersName(), Window.get(), request); },
        [&](QDialog* dialog) {
            auto* memo = dialog->findChild<QPlainTextEdit*>(QStringLiteral("MemoBody"));
            auto* saveAs = dialog->findChild<QPushButton*>(QStringLiteral("btnSaveAs"));
            memo->setPlainText(QStringLiteral("First text"));
            // The spaces around the name are dropped: the template is stored as "Welcome", as the
            // later question and the row in the file show.
            answers->Answers = {QStringLiteral("  Welcome  ")};
            saveAs->click();
            memo->setPlainText(QStringLiteral("Second text"));
            // Names are compared without regard to case, so "WELCOME" meets the stored "Welcome"
            // and leads to the question, which quotes the stored spelling. The queued No leaves
            // the first text in place.
            answers->Answers = {QStringLiteral("WELCOME")};
            FPrompter->Answers = {mrNo};
            saveAs->click();
            // No answer is queued for this question, so the prompter's default applies, and it
            // lets the overwrite go through: the combo box then yields "Second text".
            answers->Answers = {QStringLiteral("welcome")};
            saveAs->click();
            proposals = answers->Proposals;
            // Choosing a template puts its body in the memo; "<None>" empties it.
            auto* choice = dialog->findChild<QComboBox*>(QStringLiteral("cbTemplate"));
            // Going by way of index 0 makes the step to index 1 a real change of the combo box, so
            // the text checked next comes from the template and not from what was typed.
            choice->setCurrentIndex(0);
            EXPECT_TRUE(memo->toPlainText().isEmpty());
            choice->setCurrentIndex(1);
            EXPECT_EQ(memo->toPlainText(), QStringLiteral("Second text"));
            edited = memo->toPlainText();
            // This edit is never saved with btnSaveAs and the dialog is left by reject, so "Edited
            // text" can reach the file only through the closing of the dialog.
            memo->setPlainText(QStringLiteral("Edited text"));
            dialog->reject();
        }));
    EXPECT_EQ(edited, QStringLiteral("Second text"));
    // The proposed number is one above the number of templates. The second and third box both
    // propose "Template 2", because the refused save added nothing.
    EXPECT_EQ(proposals, (QStringList{"Template 1", "Template 2", "Template 2"}));
    EXPECT_EQ(FPrompter->Messages, (QStringList{"Do you want to overwrite the template Welcome?",
                                                "Do you want to overwrite the template Welcome?"}));
    // Closing kept the edit of the current template.
    EXPECT_EQ(Rows(FFile, QStringLiteral("select name, template from mailtemplate")),
              QStringList{"Welcome|Edited text\r\n"});

    // Cleared so that the check at the end sees only the question about deleting.
    FPrompter->Messages.clear();
    ASSERT_TRUE(WithModalDialog(
        "frmMailPlayers", [&] { Launch<TMailPlayersLauncher>(MailPlayersName(), Window.get(), request); },
        [&](QDialog* dialog) {
            auto* templates = dialog->findChild<QTreeWidget*>(QStringLiteral("lvTemplate"));
            ASSERT_EQ(templates->topLevelItemCount(), 1);
            templates->setCurrentItem(templates->topLevelItem(0));
            dialog->findChild<QPushButton*>(QStringLiteral("btnDelete"))->click();
            EXPECT_EQ(templates->topLevelItemCount(), 0);
            // One entry is left in the combo box: "<None>", which is not a template.
            EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("cbTemplate"))->count(), 1);
            dialog->reject();
        }));
    EXPECT_EQ(FPrompter->Messages, QStringList{"Are you sure you want to delete template [Welcome]?"});
    EXPECT_TRUE(Rows(FFile, QStringLiteral("select name from mailtemplate")).isEmpty());
}

TEST_F(MessageSendingTest, TheWizardSendsEachUnsentEmailThroughTheMailServer)
{
    Open();
    UseSmtpStandIn();
    // Cole, player 3, is left out because he has no address. The messages are of the kind
    // emailOther, which the website confirmation does not take, so the mail server is the way to
    // send them.
    for (int id : {1, 2, 4})
        AddMessage(Player(id), mtEmail, emailOther, QStringLiteral("Hello"));
    QString count, sent, credits;
    RunWizard([&](TfrmMessageWizard* wizard) {
        // Read before Next is clicked, while the three messages are still unsent.
        count = wizard->lblEmailCount->text();
        EXPECT_TRUE(wizard->RadioButton1->isChecked());
        EXPECT_FALSE(wizard->btnBack->isEnabled());
        // A single click checks the sender, sends all three e-mails and moves on to the summary.
        // The labels are copied out there, since the wizard is gone once RunWizard returns.
        wizard->btnNext->click();
        EXPECT_EQ(wizard->Page(), 4) << "no text messages: straight to the summary";
        sent = wizard->lblEmailSent->text();
        credits = wizard->lblCreditsLeft->text();
        wizard->btnNext->click();
    });
    EXPECT_EQ(count, QStringLiteral("You have 3 email messages to send.  (3 not match-related)"));
    EXPECT_EQ(sent, QStringLiteral("3"));
    // A run without text messages learns nothing about credits, and the summary shows a question
    // mark instead of a number.
    EXPECT_EQ(credits, QStringLiteral("?"));
    // Status 1 is what the mail server route leaves. The website route leaves 2 and the text
    // messages 3, as the tests further down show.
    EXPECT_EQ(Messages(QStringLiteral("status, sent > 0")), (QStringList{"1|1", "1|1", "1|1"}));
    const std::vector<TSmtpSession> sessions = FSmtp->Sessions();
    // Each e-mail gets a session of its own, in the order of the messages, so index 1 is the one
    // to Baker.
    ASSERT_EQ(sessions.size(), 3u);
    EXPECT_EQ(sessions[0].MailFrom, QStringLiteral("<director@club.nl>"));
    EXPECT_EQ(sessions[1].Recipients, QStringList{"bob@club.nl"});
    EXPECT_FALSE(sessions[2].Data.contains("TAG:CONFIRMATION"));
    // The sender that was used is stored with the tournament, 0 standing for the organizer. The
    // default of -1 would show that nothing was written.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("UseDirectorEmail"), -1), 0);
}

// The sender is the address that exists; a refused sender is blamed on the address that is empty and leaves
// the wizard on the page where the sender is chosen, with Cancel.
TEST_F(MessageSendingTest, TheSenderDefaultsToAnAddressThatExistsAndARefusalNamesTheEmptyOne)
{
    Open();
    // One unsent message serves all four cases, so no case may send it.
    AddMessage(Player(1), mtEmail, emailOther, QStringLiteral("Hello"));
    // A stored 0 prefers the organizer's address and a stored 1 the program options. Only the
    // first case departs from the stored value: the organizer has no address and the options do.
    // In the third both are empty and the organizer stays chosen. In the fourth the options stay
    // chosen although only the organizer has an address, and Next is refused.
    const struct {
        const char* Organizer;
        const char* Options;
        int UseDirectorEmail;
        bool OptionsChosen;
        QString Refusal; // empty: the check passes
    } cases[] = {
        {"", "desk@club.nl", 0, true, QString()},
        {"director@club.nl", "desk@club.nl", 0, false, QString()},
        {"", "", 0, false,
         QStringLiteral("The organizer's e-mail address is empty. Enter it in the tournament properties "
                        "(\"Organizer E-mail\") or choose \"Program Options\" as the sender.")},
        {"director@club.nl", "", 1, true, QStringLiteral("No valid from address has been found in the program options.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "organizer '" << c.Organizer << "', options '" << c.Options << "'");
        // The addresses and the stored choice must be in place before the wizard opens, because
        // the radio buttons are checked before any click.
        WriteSettingString(QStringLiteral("DirectorEmail"), QLatin1String(c.Organizer));
        WriteSettingInteger(QStringLiteral("UseDirectorEmail"), c.UseDirectorEmail);
        Configuration().FromEmail = QLatin1String(c.Options);
        FPrompter->Messages.clear();
        RunWizard([&](TfrmMessageWizard* wizard) {
            EXPECT_EQ(wizard->rbEmailOptions->isChecked(), c.OptionsChosen);
            EXPECT_EQ(wizard->rbEmailOrganizer->text(), QStringLiteral("Organizer E-mail (%1)").arg(c.Organizer));
            // A case that passes the check stops here. Clicking Next would start the sending, for
            // which this test has no mail server, and the message has to stay unsent for the next
            // case.
            if (c.Refusal.isEmpty()) {
                wizard->reject();
                return;
            }
            wizard->btnNext->click();
            EXPECT_EQ(wizard->Page(), 0);
            // A refusal must leave Cancel usable, as it is the way out for an organizer who cannot
            // fill in the address now.
            EXPECT_TRUE(wizard->btnCancel->isEnabled());
            wizard->btnCancel->click();
        });
        EXPECT_EQ(FPrompter->Messages, c.Refusal.isEmpty() ? QStringList{} : QStringList{c.Refusal});
    }
    EXPECT_EQ(Messages(QStringLiteral("status")), QStringList{"0"}) << "nothing was sent";
}

// The summary says what this run sent: nothing sent is not "Your messages have been sent."
TEST_F(MessageSendingTest, TheSummarySaysWhenNothingWasSent)
{
    Open();
    UseServiceStandIn();
    // The account has a subscription but 0 credits, so the run passes the subscription page and
    // then has nothing it may send.
    FService.SetReply(QStringLiteral("GETSMSSUBSCRIPTION"),
                      ResultReply(QStringLiteral(R"(<ITEM ID="Subscription" TYPE="Boolean">true</ITEM>)"
                                                 R"(<ITEM ID="Credits" TYPE="Integer">0</ITEM>)")));
    for (int i = 0; i < 2; ++i)
        AddMessage(Player(1), mtSMS, emailOther, QStringLiteral("Court %1").arg(i));
    QString subtitle, sent;
    RunWizard([&](TfrmMessageWizard* wizard) {
        // The first Next asks the service and shows the page with the credits; the second does the
        // sending and ends on the summary, page 4, although no message went out.
        wizard->btnNext->click();
        wizard->btnNext->click();
        EXPECT_EQ(wizard->Page(), 4);
        subtitle = wizard->lblSubTitle->text();
        sent = wizard->lblSMSSent->text();
        wizard->btnNext->click();
    });
    EXPECT_EQ(sent, QStringLiteral("0"));
    // Two messages queued and 0 credits leave both unsent, and the subtitle counts what remains.
    EXPECT_EQ(subtitle, QStringLiteral("No messages have been sent: 2 message(s) are still unsent."));
}

TEST_F(MessageSendingTest, TheWizardStopsAtTheLimitAndOffersTheRestAgain)
{
    Open();
    UseSmtpStandIn();
    for (int i = 0; i < 5; ++i)
        AddMessage(Player(1), mtEmail, emailOther, QStringLiteral("Hello %1").arg(i));
    int page = -1;
    RunWizard([&](TfrmMessageWizard* wizard) {
        // With a limit of 2 and five messages queued, the first two go out and the run stops.
        wizard->edtMaxEmails->setValue(2);
        wizard->btnNext->click();
        page = wizard->Page();
        wizard->reject();
    });
    // Back on the first page instead of the summary, so that the three that are left can be sent
    // in another run.
    EXPECT_EQ(page, 0);
    EXPECT_EQ(FPrompter->Messages,
              QStringList{"You have set the maximum number of emails to 2. This number has now been reached."});
    EXPECT_EQ(Messages(QStringLiteral("status")), (QStringList{"1", "1", "0", "0", "0"}));
    EXPECT_EQ(FSmtp->Sessions().size(), 2u);
}

TEST_F(MessageSendingTest, FailedEmailsOpenTheHelpPageOnceOverHttpsAndAskToGoOnButAfterTheLast)
{
    Open();
    // Records the addresses that would be opened, so that no browser starts during the test.
    ScopedOpener opener;
    WriteSettingString(QStringLiteral("DirectorEmail"), QStringLiteral("director@club.nl"));
    for (int id : {1, 2, 4})
        AddMessage(Player(id), mtEmail, emailOther, QStringLiteral("Hello"));
    int page = -1;
    RunWizard([&](TfrmMessageWizard* wizard) {
        wizard->btnNext->click();
        page = wizard->Page();
        wizard->reject();
    });
    EXPECT_EQ(page, 0) << "the unsent e-mails are offered again";
    EXPECT_EQ(opener->Urls, QList<QUrl>{QUrl(QStringLiteral("https://www.club.nl/link/redirect.aspx?id=sslmail"))});
    // Three e-mails fail but the question comes twice, after the first and the second, since after
    // the last there is nothing to go on with. Counting this one text leaves other messages in the
    // prompter out of account.
    EXPECT_EQ(FPrompter->Messages.count(QStringLiteral("Do you want to continue sending email messages?")), 2);
    EXPECT_EQ(Messages(QStringLiteral("status, sent")), (QStringList{"0|0", "0|0", "0|0"}));
}

TEST_F(MessageSendingTest, WebsiteConfirmationUploadsTheMatchEmailsAndTakesTheServicesCodes)
{
    Open();
    UseServiceStandIn();
    // With a site code the tournament counts as published. The next test writes none and is
    // refused for that reason.
    WriteSettingString(QStringLiteral("SiteCode"), QStringLiteral("T-77"));
    WriteSettingString(QStringLiteral("DirectorEmail"), QStringLiteral("director@club.nl"));
    // The pointers are kept because the reply below has to name each message by its FGUID.
    TTournamentMessage* first = AddMessage(Player(1), mtEmail, emailMatch, QStringLiteral("Semi at 23:30"));
    TTournamentMessage* second = AddMessage(Player(2), mtEmail, emailMatch, QStringLiteral("Semi at 23:30"));
    // One record per message: the reference code repeats the GUID the message has now, and the
    // message code is the one the service gives it. The wizard matches the records on the former
    // and stores the latter.
    const QString record = QStringLiteral(R"(<GROUP ID="Message"><ITEM ID="ReferenceCode" TYPE="String">%1</ITEM>)"
                                          R"(<ITEM ID="MessageCode" TYPE="String">%2</ITEM></GROUP>)");
    FService.SetReply(QStringLiteral("SENDMESSAGES"), ResultReply(record.arg(first->FGUID, QStringLiteral("MSG-1")) +
                                                                  record.arg(second->FGUID, QStringLiteral("MSG-2"))));
    RunWizard([&](TfrmMessageWizard* wizard) {
        // Chosen without a click, as both messages are match-related and the tournament has a site
        // code.
        EXPECT_TRUE(wizard->rbWebConfirmation->isChecked());
        EXPECT_FALSE(wizard->chkWarn->isEnabled());
        wizard->btnNext->click();
        EXPECT_EQ(wizard->Page(), 4);
        EXPECT_EQ(wizard->lblEmailSent->text(), QStringLiteral("2"));
        wizard->btnNext->click();
    });
    // The guid column now holds the service's codes in place of the GUIDs, and status 2 marks
    // messages that went out through the website.
    EXPECT_EQ(Messages(QStringLiteral("guid, status, sent > 0")), (QStringList{"MSG-1|2|1", "MSG-2|2|1"}));
    const std::vector<TSyncRequest> requests = FService.Requests(QStringLiteral("SENDMESSAGES"));
    // Both messages travel in one request, unlike the mail server route with its session per
    // message.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].Body.contains(QStringLiteral(R"(<ITEM ID="Code" TYPE="String">T-77</ITEM>)")));
    EXPECT_FALSE(requests[0].Body.contains(QStringLiteral("TAG:CONFIRMATION"), Qt::CaseInsensitive));
    EXPECT_FALSE(requests[0].Body.contains(QStringLiteral("<html>")));
}

TEST_F(MessageSendingTest, WebsiteConfirmationNeedsAPublishedTournamentAndMatchEmails)
{
    Open();
    UseServiceStandIn();
    // The only message is not match-related and no site code is written, so both conditions for
    // the website route fail at the start.
    AddMessage(Player(1), mtEmail, emailOther, QStringLiteral("Welcome"));
    const QString notPublished =
        QStringLiteral("You have selected the web confirmation, but your tournament has not been published yet.");
    const QString otherEmails =
        QStringLiteral("You can only send match-related emails through the website. Other emails will have to be sent "
                       "using a SMTP-mailserver.\r\n\r\nYou currently have 1 email messages which are not "
                       "match-related.");
    RunWizard([&](TfrmMessageWizard* wizard) {
        wizard->rbWebConfirmation->setChecked(true);
        wizard->btnNext->click();
        EXPECT_EQ(wizard->Page(), 0);
        // With no match e-mail to upload the run ends after the first message, before it comes to
        // the publication.
        EXPECT_EQ(FPrompter->Messages, QStringList{otherEmails}) << "without match e-mails nothing goes";
        FPrompter->Messages.clear();
        // Added while the wizard is open, so CountMessages has to be called for the wizard to take
        // it into account. Now there is something to upload, and the check on the publication
        // follows the remark about the other e-mail.
        AddMessage(Player(2), mtEmail, emailMatch, QStringLiteral("Semi"));
        wizard->CountMessages();
        wizard->btnNext->click();
        EXPECT_EQ(wizard->Page(), 0);
        EXPECT_EQ(FPrompter->Messages, (QStringList{otherEmails, notPublished}));
        wizard->reject();
    });
    // Both refusals come before any contact with the service, not even a question about the
    // account.
    EXPECT_TRUE(FService.Requests().empty());
    EXPECT_EQ(Messages(QStringLiteral("status")), (QStringList{"0", "0"}));
}

TEST_F(MessageSendingTest, TextMessagesGoWithinTheCreditsAndTheWarningComesOnce)
{
    Open();
    UseServiceStandIn();
    FService.SetReply(QStringLiteral("GETSMSSUBSCRIPTION"),
                      ResultReply(QStringLiteral(R"(<ITEM ID="Subscription" TYPE="Boolean">true</ITEM>)"
                                                 R"(<ITEM ID="Credits" TYPE="Integer">5</ITEM>)")));
    // An empty result is enough for the wizard to regard the upload as accepted.
    FService.SetReply(QStringLiteral("SENDSMSMESSAGES"), ResultReply(QString()));
    // Even numbers go to Ames and odd ones to Dunn, the two with a mobile. The texts run from
    // "Court 1 at 10" to "Court 1 at 16", which makes each message recognisable in the request.
    for (int i = 0; i < 7; ++i)
        AddMessage(Player(i % 2 ? 4 : 1), mtSMS, emailOther, QStringLiteral("Court 1 at %1").arg(10 + i));
    ScopedOpener opener;
    QString sent, credits;
    RunWizard([&](TfrmMessageWizard* wizard) {
        EXPECT_EQ(wizard->lblSMSCount->text(), QStringLiteral("You have 7 SMS messages to send."));
        wizard->btnNext->click();
        EXPECT_EQ(wizard->Page(), 2);
        // Raises the signal that a click on the link would raise, so the test needs no position
        // within the label. The opener records the page.
        emit wizard->lblWebsite->linkActivated(QStringLiteral("ordersms"));
        EXPECT_TRUE(wizard->btnCancel->isEnabled());
        wizard->btnNext->click();
        EXPECT_EQ(wizard->Page(), 4);
        sent = wizard->lblSMSSent->text();
        credits = wizard->lblCreditsLeft->text();
        wizard->btnNext->click();
    });
    // Five credits cover the first five of seven messages, which leaves 0 credits and two messages
    // with status 0.
    EXPECT_EQ(sent, QStringLiteral("5"));
    EXPECT_EQ(credits, QStringLiteral("0"));
    EXPECT_EQ(opener->Urls, QList<QUrl>{QUrl(QStringLiteral("https://www.club.nl/link/redirect.aspx?id=ordersms_en"))});
    EXPECT_EQ(FPrompter->Messages, QStringList{"You did not have enough credits to send all your messages."});
    EXPECT_EQ(Messages(QStringLiteral("status")), (QStringList{"3", "3", "3", "3", "3", "0", "0"}));
    const std::vector<TSyncRequest> requests = FService.Requests(QStringLiteral("SENDSMSMESSAGES"));
    // The five messages share one request. "Court 1 at 14" is the fifth text and the last within
    // the credits; "Court 1 at 15" is the sixth and must not be in it.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Body.count(QStringLiteral(R"(<ITEM ID="Originator" TYPE="String">tournament</ITEM>)")), 5);
    EXPECT_TRUE(requests[0].Body.contains(QStringLiteral("Court 1 at 14")));
    EXPECT_FALSE(requests[0].Body.contains(QStringLiteral("Court 1 at 15")));
}

TEST_F(MessageSendingTest, ATextOverTheLengthOfOneMessageIsSentCutOnlyWhenTheOrganiserSaysSo)
{
    // Status is what the message has in the file after the run, and Uploaded tells whether the
    // shortened text is in the request.
    const struct {
        int Answer;
        const char* Status;
        bool Uploaded;
    } cases[] = {{mrYes, "3", true}, {mrNo, "0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Answer == mrYes ? "Yes" : "No");
        // Each case opens a file of its own, because the first one sends its message and the
        // second needs an unsent one.
        Open();
        UseServiceStandIn();
        FService.SetReply(QStringLiteral("GETSMSSUBSCRIPTION"),
                          ResultReply(QStringLiteral(R"(<ITEM ID="Subscription" TYPE="Boolean">true</ITEM>)"
                                                     R"(<ITEM ID="Credits" TYPE="Integer">5</ITEM>)")));
        FService.SetReply(QStringLiteral("SENDSMSMESSAGES"), ResultReply(QString()));
        // 200 characters in two letters: the first 160 are 'a' and the rest 'b'. A single 'b' in
        // the request would show that the text was not cut at 160.
        AddMessage(Player(1), mtSMS, emailOther, QString(160, QLatin1Char('a')) + QString(40, QLatin1Char('b')));
        FPrompter->Messages.clear();
        FPrompter->Answers = {c.Answer};
        RunWizard([&](TfrmMessageWizard* wizard) {
            // The same three clicks serve both answers: to the page with the credits, to the
            // summary, and out of the wizard.
            wizard->btnNext->click();
            wizard->btnNext->click();
            wizard->btnNext->click();
        });
        ASSERT_EQ(FPrompter->Messages.size(), 1);
        EXPECT_TRUE(FPrompter->Messages[0].contains(QStringLiteral("Ann AMES (200 characters)")))
            << FPrompter->Messages[0].toStdString();
        EXPECT_EQ(Messages(QStringLiteral("status")), QStringList{c.Status});
        // The service gets a request after No as well, only without the text. That is why the list
        // may not be empty in either case, and why the last request is the one to look at.
        const std::vector<TSyncRequest> requests = FService.Requests(QStringLiteral("SENDSMSMESSAGES"));
        ASSERT_FALSE(requests.empty());
        const QString body = requests.back().Body;
        // The closing tag right after the 160th character shows that the text ends there.
        EXPECT_EQ(body.contains(QString(160, QLatin1Char('a')) + QStringLiteral("</ITEM>")), c.Uploaded);
        EXPECT_FALSE(body.contains(QLatin1Char('b')));
        // The tournament is closed and the server stopped before the next case opens another file
        // and starts another server.
        Window->CloseTournament();
        FHttps.reset();
    }
}

// The unsent messages are offered once, by the confirmation window's "Send Messages": no question of its own
// comes before that window.
TEST_F(MessageSendingTest, ClosingWithUnsentEmailsOffersThemOnceInTheConfirmationWindow)
{
    ScopedEdition edition(6);
    Open();
    UseSmtpStandIn();
    Configuration().MailLogin = false;
    for (int id : {1, 2})
        AddMessage(Player(id), mtEmail, emailOther, QStringLiteral("Hello"));
    bool shown = false;
    // The callback runs while the confirmation window is up, so the wizard opens on top of it. The
    // close itself is declined, and closed must come back false.
    const bool closed = CloseAnswering(*Window, false, nullptr, [&](QDialog* dialog) {
        auto* send = dialog->findChild<QPushButton*>(QStringLiteral("btnSendMessages"));
        ASSERT_NE(send, nullptr);
        EXPECT_TRUE(send->isEnabled());
        EXPECT_EQ(send->toolTip(), QStringLiteral("You have 2 unsent messages"));
        // The first Next sends both e-mails and the second leaves the summary, after which control
        // returns to the confirmation window.
        shown = WithModalDialog("frmMessageWizard", [&] { send->click(); }, [](QDialog* wizardDialog) {
            auto* wizard = qobject_cast<TfrmMessageWizard*>(wizardDialog);
            wizard->btnNext->click();
            wizard->btnNext->click();
        });
        // The button is brought up to date when the wizard returns, while the confirmation window
        // is still open.
        EXPECT_FALSE(send->isEnabled()) << "nothing is left to send";
    });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(closed);
    // This is the question the mail commands ask after making messages; on closing it would offer
    // the same messages a second time.
    EXPECT_FALSE(FPrompter->Messages.contains(QStringLiteral("You have unsent messages, do you want to send them now?")))
        << FPrompter->Messages.join('|').toStdString();
    EXPECT_EQ(Messages(QStringLiteral("status")), (QStringList{"1", "1"}));
    EXPECT_EQ(FSmtp->Sessions().size(), 2u);
}

TEST_F(MessageSendingTest, TheCopiedMailLogHoldsNoTokensNorAuthorisation)
{
    Open();
    // Built directly and never shown, since the log can be filled and copied without the dialog on
    // the screen.
    TfrmMessageWizard wizard;
    ScopedPrompter prompter;
    wizard.CloudMailerLog(QStringLiteral("Signed in."));
    // Secrets come in three forms: a request header, members of a JSON reply and a parameter in a
    // redirect. Each has to be recognised in its own notation.
    wizard.CloudMailerLog(QStringLiteral("POST /token HTTP/1.1\r\nAuthorization: Bearer ya29.secret-token"));
    wizard.CloudMailerLog(
        QStringLiteral(R"({"access_token":"ya29.other","refresh_token":"1//refresh","expires_in":3600})"));
    wizard.CloudMailerLog(QStringLiteral("redirect?code=4/abc&state=xyz"));
    wizard.CopyMailLog();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(QStringLiteral("Signed in.\r\n"))) << copied.toStdString();
    // Fragments are enough here: "ya29" covers the token in the header as well as the one in the
    // JSON.
    for (const char* secret : {"ya29", "1//refresh", "4/abc"})
        EXPECT_FALSE(copied.contains(QLatin1String(secret))) << secret;
    // The harmless member of the same JSON reply is still there, so the values are taken out one
    // by one and the line is not dropped as a whole.
    EXPECT_TRUE(copied.contains(QStringLiteral("expires_in")));
    EXPECT_EQ(prompter->Messages, QStringList{"The mail log has been copied to your clipboard"});
}

TEST_F(MessageSendingTest, TheAllMatchesMailTakesTheChosenDayWholeAndStarsAPlaceThatDependsOnAResult)
{
    Open();
    // Takes the place of the dialog for choosing players and picks all four. It has to stay in
    // scope for both calls of send.
    TScopedLauncher<TSelectPlayersLauncher> picker(SelectPlayersName(), [&](QWidget*, QList<TPlayer*>& players) {
        players = AllPlayers();
        return true;
    });
    const auto send = [&](int day) {
        FPrompter->Messages.clear();
        // The first answer is for the count of messages made, the second for the offer to send
        // them at once. No keeps them unsent and the wizard closed.
        FPrompter->Answers = {mrOk, mrNo};
        ASSERT_TRUE(WithModalDialog(
            "frmMailAllMatches", [&] { Window->Action(QStringLiteral("ReportAllPlayerMatchesMail"))->Run(); },
            [&](QDialog* dialog) {
                dialog->findChild<QComboBox*>(QStringLiteral("cbDays"))->setCurrentIndex(day);
                dialog->findChild<QPushButton*>(QStringLiteral("btnSend"))->click();
            }));
        // Cole has no address.
        EXPECT_EQ(FPrompter->Messages,
                  (QStringList{"3 message(s) created.", "You have unsent messages, do you want to send them now?"}));
    };
    // 23:30 lies near the end of the chosen day. A limit taken as the start of 12 May would lose
    // this match, while 0:15 on the 13th must fall outside.
    const QString lateOnThe12th = TimeToDisplayText(May(12, 23, 30));
    const QString afterMidnight = TimeToDisplayText(May(13, 0, 15));
    const QString star = QStringLiteral("<td><strong>*</strong></td>");
    const QString footnote = QStringLiteral("* = Depending on previous match.");

    send(1); // until 12 May
    QStringList plain = Messages(QStringLiteral("player, emailtype, body"));
    QStringList html = Messages(QStringLiteral("html"));
    // Dunn gets a message too, although his only certain match is on 13 May. It holds no time and
    // links no match, which is why the query below finds two rows for three messages.
    ASSERT_EQ(plain.size(), 3);
    EXPECT_TRUE(plain[0].startsWith(QStringLiteral("1|0|")));
    EXPECT_TRUE(
        plain[0].contains(QStringLiteral("Main ") + DateToDisplayText(May(12, 0)) + QLatin1Char(' ') + lateOnThe12th));
    EXPECT_TRUE(plain[2].startsWith(QStringLiteral("4|0|")));
    EXPECT_FALSE(plain[2].contains(afterMidnight)) << "13 May is after the chosen day";
    // Within 12 May Ames has only the semi-final, which depends on no earlier result, so nothing
    // is starred.
    EXPECT_FALSE(html[0].contains(star));
    EXPECT_EQ(Rows(FFile, QStringLiteral("select m.player, mm.match from messagematch mm join message m on m.id = "
                                         "mm.message order by m.id, mm.match")),
              (QStringList{"1|2001", "2|2001"}));

    send(0); // every day
    // The second run adds its messages to those of the first. Indices 3 to 5 are the new ones: 3
    // is for Ames and 5 for Dunn.
    plain = Messages(QStringLiteral("player, body"));
    html = Messages(QStringLiteral("html"));
    ASSERT_EQ(plain.size(), 6);
    EXPECT_TRUE(plain[5].contains(afterMidnight));
    // Ames reaches the final only by winning the semi-final.
    EXPECT_TRUE(html[3].contains(star));
    EXPECT_TRUE(html[3].contains(footnote));
    // The final's time is given even though Ames may not reach it; the star and the footnote
    // express the doubt.
    EXPECT_TRUE(html[3].contains(TimeToDisplayText(May(13, 10))));
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("EmailScheduledMatches"), -1), 0);
}

// The next match's row shows when that match is played; a final without a time yet has no date to show, so
// the row is left out rather than showing the empty time as a day in 1899.
TEST_F(MessageSendingTest, TheFirstMatchMailMakesOneMessagePerPlayerWithTheNextMatchIfWon)
{
    // The second case clears the time of the final after the standard rows are in, so the two
    // files differ in that one value.
    const struct {
        const char* name;
        QStringList more;
        int ifWonRows;
    } cases[] = {
        {"the final has a time", {}, 1},
        {"the final has none", {QStringLiteral("update playermatch set plandate = null where id = 1001")}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(May(12, 23, 30), May(13, 0, 15), c.more);
        TScopedLauncher<TSelectPlayersLauncher> picker(SelectPlayersName(), [&](QWidget*, QList<TPlayer*>& players) {
            players = AllPlayers();
            return true;
        });
        FPrompter->Messages.clear();
        FPrompter->Answers = {mrOk, mrNo};
        ASSERT_TRUE(WithModalDialog(
            "frmEersteTijdenMail", [&] { Window->Action(QStringLiteral("ReportFirstMatchMail"))->Run(); },
            [&](QDialog* dialog) {
                dialog->findChild<QPlainTextEdit*>(QStringLiteral("MemoHeader"))
                    ->setPlainText(QStringLiteral("Dear %firstname%"));
                // Asks for the row about the match that follows a win, the one part of the mail on
                // which the cases differ.
                dialog->findChild<QCheckBox*>(QStringLiteral("chkNextMatch"))->setChecked(true);
                dialog->findChild<QPushButton*>(QStringLiteral("btnSend"))->click();
            }));
        // value(0) gives an empty string for an empty list, so a missing message is a failed check
        // here and not a stop of the test program.
        EXPECT_EQ(FPrompter->Messages.value(0), QStringLiteral("3 message(s) created."));
        const QStringList plain = Messages(QStringLiteral("player, emailtype, body"));
        const QStringList html = Messages(QStringLiteral("html"));
        ASSERT_EQ(plain.size(), 3);
        EXPECT_TRUE(plain[0].startsWith(QStringLiteral("1|0|Dear %firstname%\r\n"))) << "the plain text keeps the header";
        EXPECT_TRUE(plain[0].contains(QStringLiteral("You have entered event Singles")));
        EXPECT_TRUE(plain[0].contains(QStringLiteral("Your match is scheduled on ")));
        // The row about the next match is made for the HTML only; the plain text goes without it
        // in both cases.
        EXPECT_FALSE(plain[0].contains(QStringLiteral("IF WON")));
        // In the HTML the variable is replaced by the player's first name, whereas the plain text
        // above keeps it as typed.
        EXPECT_TRUE(html[0].contains(QStringLiteral("Dear Ann")));
        EXPECT_FALSE(html[0].contains(QStringLiteral("%firstname%")));
        EXPECT_EQ(html[0].count(QStringLiteral("*(IF WON)")), c.ifWonRows);
        // 10:00 on 13 May is the time of the final, so it may appear only together with its row.
        EXPECT_EQ(html[0].contains(TimeToDisplayText(May(13, 10))), c.ifWonRows > 0);
        for (const QString& mail : html)
            EXPECT_FALSE(mail.contains(QStringLiteral("1899"))) << mail.toStdString();
        // Only the first match of each player is linked. The final is not, even in the case where
        // the mail mentions it.
        EXPECT_EQ(Rows(FFile, QStringLiteral("select m.player, mm.match from messagematch mm join message m on m.id = "
                                             "mm.message order by m.id")),
                  (QStringList{"1|2001", "2|2001", "4|2002"}));
    }
}

TEST_F(MessageSendingTest, NotWarnedDropsStaleNotificationsWhenActiveAndSetsWarnedAfterOneQuestion)
{
    // The first semi-final is set for 15:00 while the stored notification for Ames says 14:00,
    // which makes that notification out of date.
    Open(May(12, 15), May(13, 0, 15),
         {QStringLiteral("insert into matchwarning (id, match, player, drawname, playtime, status, timestamp) values "
                         "(1, 2001, 1, 'Main', %1, 0, %2)")
              .arg(Sql(May(12, 14)), Sql(May(1, 9)))});
    const QString at15 = DateToDisplayText(May(12, 15)) + QLatin1Char(' ') + TimeToDisplayText(May(12, 15));
    QStringList rows;
    ASSERT_TRUE(WithModalDialog(
        "frmPlayerNotWarned", [&] { Window->Action(QStringLiteral("PlayersNotWarned"))->Run(); },
        [&](QDialog* dialog) {
            auto* form = qobject_cast<TfrmPlayerNotWarned*>(dialog);
            QTreeWidget* list = form->lvMatch;
            // The list fills when the window becomes active, which follows its showing.
            QElapsedTimer waited;
            // Events are processed in slices of up to 50 ms until a row appears, for at most 10
            // seconds. If the list stays empty, the loop ends and the check on the count reports
            // it.
            waited.start();
            while (list->topLevelItemCount() == 0 && waited.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                rows << list->topLevelItem(i)->text(0) + QLatin1Char('|') + list->topLevelItem(i)->text(2);
            ASSERT_EQ(list->topLevelItemCount(), 4);
            QTreeWidgetItem* dunn = nullptr;
            // Selects all but Dunn, which gives the three confirmations named in the question, and
            // keeps Dunn's row for the e-mail.
            for (int i = 0; i < 4; ++i) {
                QTreeWidgetItem* item = list->topLevelItem(i);
                if (item->text(0).startsWith(QStringLiteral("Dan")))
                    dunn = item;
                else
                    item->setSelected(true);
            }
            ASSERT_NE(dunn, nullptr);
            form->tbSetWarned->trigger();
            // One item: the mail dialog opens for editing.
            list->clearSelection();
            // With one row selected the e-mail command opens the mail dialog; with several it
            // makes the messages without it, as the next test shows.
            dunn->setSelected(true);
            EXPECT_TRUE(WithModalDialog(
                "frmMailPlayers", [&] { form->tbEmail->trigger(); },
                [](QDialog* mail) { mail->findChild<QPushButton*>(QStringLiteral("btnSend"))->click(); }));
            // Read through the pointer found earlier, so the check relies on the row being updated
            // in place and not built anew after the mail is made.
            EXPECT_EQ(dunn->data(0, Qt::UserRole + 1).toInt(), int(TfrmPlayerNotWarned::wiEmail));
            dialog->reject();
        }));
    EXPECT_TRUE(rows.contains(QStringLiteral("Ann AMES|") + at15)) << rows.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(FPrompter->Messages, QStringList{"Are you sure you want to set 3 confirmations?"});
    // Looks for the id and not for the match and player, because a notification with the new time
    // has taken its place.
    EXPECT_EQ(Scalar(FFile, QStringLiteral("select count(*) from matchwarning where id = 1")).toInt(), 0)
        << "the notification of the old time is gone";
    // Status 100 is left by setting a confirmation by hand and 10 by making a message, which here
    // was done for Dunn alone.
    EXPECT_EQ(Rows(FFile, QStringLiteral("select match, player, status from matchwarning order by match, player")),
              (QStringList{"2001|1|100", "2001|2|100", "2002|3|100", "2002|4|10"}));
    // Setting the three confirmations made no messages; the single row comes from the mail to
    // Dunn.
    EXPECT_EQ(Rows(FFile, QStringLiteral("select m.player, m.emailtype, mm.match from messagematch mm join message m "
                                         "on m.id = mm.message")),
              QStringList{"4|0|2002"});
}

TEST_F(MessageSendingTest, NotWarnedMakesSeveralMessagesAfterOneQuestionAndFiltersByName)
{
    Open(May(12, 15), May(13, 0, 15));
    QStringList afterSending;
    QStringList filtered;
    bool mailDialog = false;
    ASSERT_TRUE(WithModalDialog(
        "frmPlayerNotWarned", [&] { Window->Action(QStringLiteral("PlayersNotWarned"))->Run(); },
        [&](QDialog* dialog) {
            auto* form = qobject_cast<TfrmPlayerNotWarned*>(dialog);
            QTreeWidget* list = form->lvMatch;
            QElapsedTimer waited;
            waited.start();
            while (list->topLevelItemCount() == 0 && waited.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            ASSERT_EQ(list->topLevelItemCount(), 4);
            list->selectAll();
            // Cole has no address and is passed over; the others' messages are made without the mail dialog.
            mailDialog = WithModalDialog(
                "frmMailPlayers", [&] { form->tbEmail->trigger(); }, [](QDialog* mail) { mail->reject(); });
            // Fills the list again, because notifications with a message are left out only when it
            // is built.
            form->FillList();
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                afterSending << list->topLevelItem(i)->text(0);
            // Needed for the filter below: Dunn's notification already has a message and would
            // stay hidden without it.
            form->chkShowSent->setChecked(true);
            // The search ignores case and the spaces around the name. The list follows the text by
            // itself, without another call of FillList.
            form->edtName->setText(QStringLiteral(" dunn "));
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                filtered << list->topLevelItem(i)->text(0);
            dialog->reject();
        }));
    EXPECT_FALSE(mailDialog);
    // The question counts the selected rows, Cole's among them, so it says 4 although three
    // messages are made.
    EXPECT_EQ(FPrompter->Messages, QStringList{"Are you sure you want to create 4 messages?"});
    EXPECT_EQ(afterSending, QStringList{"Cid COLE"}) << "a made message hides its notification";
    EXPECT_EQ(filtered, QStringList{"Dan DUNN"});
    EXPECT_EQ(Rows(FFile, QStringLiteral("select player, messagetype, emailtype from message order by player")),
              (QStringList{"1|0|0", "2|0|0", "4|0|0"}));
    // Cole's notification exists but keeps status 0, since no message was made for him, and that
    // is why his row stayed in the list.
    EXPECT_EQ(Rows(FFile, QStringLiteral("select match, player, status from matchwarning order by match, player")),
              (QStringList{"2001|1|10", "2001|2|10", "2002|3|0", "2002|4|10"}));
}

} // namespace
