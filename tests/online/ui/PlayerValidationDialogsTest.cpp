// The two player validation windows against the online service's stand-in: what they list, what reaches the
// file and in how many transactions, and what a failed exchange leaves behind.
#include "online/ui/PlayerValidation.h"
#include "online/ui/PlayerValidation2.h"

#include "model/core/Organizations.h"
#include "online/HttpsTransfer.h"
#include "online/SyncDump.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "reports/drawmaking/qrPlayerCheck.h"
#include "tests/online/OnlineEntryFixture.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/ScopedDataDir.h"
#include "tests/support/SyncServiceHandler.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {
using namespace reply;

// Drives two player validation windows against a local HTTPS server and checks lists, messages and
// stored values. The first functions build the service's XML replies and read back a list column;
// the fixture redirects the service address, the data folder and the commit hook, and restores the
// address afterwards. A test stores players in the file, reloads the model, sets the reply and
// then starts the run. Player IDs in the reply have to match the stored ones, because that is how
// an answer finds its player. Commits are counted through the hook, so a test can require one
// transaction for a whole batch, or none after a failure.
QString ReplyPlayer(int id, int status, std::initializer_list<QString> parts = {})
{
    return G(QStringLiteral("Player"), {I("ID", id), G("Validation", {I("Status", status)}), Join(parts)});
}

// Wraps the players in the Tournament and Players groups inside the service's Result document. An
// empty list would still give a well-formed reply.
QByteArray PlayersReply(std::initializer_list<QString> players)
{
    return (QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?><ORVANEXML VERSION="1.0"><GROUP ID="Result">)") +
            G(QStringLiteral("Tournament"), {G(QStringLiteral("Players"), players)}) +
            QStringLiteral("</GROUP></ORVANEXML>"))
        .toUtf8();
}

// One text per top-level row, in the order shown, so a comparison covers the row count and the
// sorting as well as the texts.
QStringList Column(const QTreeWidget* list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

class PlayerValidationDialogsTest : public OnlineEntryTest {
  protected:
    void SetUp() override
    {
        OnlineEntryTest::SetUp();
        ASSERT_TRUE(FDir.isValid());
        // The data folder moves into the temporary directory, so copies of requests and replies do
        // not end up in a real one. It can be set only once that directory is known to be valid.
        FData.emplace(FDir.path());
        FCertificate = MakeTestCertificate(FDir.path(), QStringLiteral("service"));
        SetTrustedCertificateFile(FCertificate.CertFile);
        FHttps = std::make_unique<HttpsStandIn>(FCertificate, FService.Handler());
        FSavedBase = SyncBaseAddress();
        SetSyncBaseAddress(FHttps->BaseUrl());
        // A global switch, saved here and turned off, because several tests start a run without
        // filling in a user name or password.
        FSavedLogin = ValidationNeedsLogin;
        ValidationNeedsLogin = false;
        // The hook counts and then really commits. Counting alone would leave the work uncommitted
        // while the tests go on to read values from the file.
        FTournament.FOnCommitTransaction = [this] {
            ++FCommits;
            FModule.CommitTransaction();
        };
    }
    void TearDown() override
    {
        ValidationNeedsLogin = FSavedLogin;
        FTournament.FOrganization = 0;
        // The globals go back first, then the server stops, and the data folder is released while
        // the temporary directory it points to still exists.
        SetSyncBaseAddress(FSavedBase);
        SetTrustedCertificateFile(QString());
        FHttps.reset();
        FData.reset();
        OnlineEntryTest::TearDown();
    }
    void Reply(const QByteArray& document) { FService.SetReply(QString::fromLatin1(ValidateEntriesAction), document); }
    // Shown as the main window shows it: the run starts by itself; waits (bounded) until it has ended.
    static void RunShown(TfrmPlayerValidation2& dialog)
    {
        dialog.show();
        QElapsedTimer clock;
        clock.start();
        // The run and the arrival of its reply depend on the event loop, so events are handled in
        // slices of at most 10 ms. After 20 seconds the loop gives up and the ASSERT reports it,
        // so a run that hangs cannot block the tests.
        while (!dialog.ValidationDone && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(dialog.ValidationDone);
    }
    void Reply(const TStandInReply& reply) { FService.SetReply(QString::fromLatin1(ValidateEntriesAction), reply); }
    // The file's value, not the model's.
    QString Stored(int player, const char* column)
    {
        return Value(QStringLiteral("player"), player, QLatin1String(column)).toString();
    }

    QTemporaryDir FDir;
    std::optional<ScopedDataDir> FData;
    TTestCertificate FCertificate;
    TSyncServiceHandler FService;
    std::unique_ptr<HttpsStandIn> FHttps;
    QString FSavedBase;
    bool FSavedLogin = false;
    // Preparing a test may commit as well, so tests set this to 0 immediately before the run they
    // measure.
    int FCommits = 0;
};

TEST_F(PlayerValidationDialogsTest, TheRunListsWhatIsWrongAndStoresWhatWasValidated)
{
    StorePlayer(10, QStringLiteral("M-10"), QStringLiteral("Found"), QStringLiteral("F"), {MensSingles});
    StorePlayer(11, QStringLiteral("M-11"), QStringLiteral("Lost"), QStringLiteral("L"), {MensSingles});
    StorePlayer(12, QString(), QStringLiteral("Unsent"), QStringLiteral("U"));
    // Written to the file by SQL, so Reload has to follow for the model to see it.
    Exec("update player set gender = 1");
    Reload();
    // Player 10 comes back under a corrected last name, player 11 is unknown to the service, and
    // player 12 is absent because he is not sent.
    Reply(PlayersReply({ReplyPlayer(10, ValidationStatusValidated,
                                    {S("MemberID", "M-10"), S("Lastname", "Foundling"), S("Firstname", "F")}),
                        ReplyPlayer(11, ValidationStatusNotFound)}));
    TPlayerList players;
    for (TPlayer* player : *FTournament.Players)
        players.Add(player);
    TfrmPlayerValidation2 dialog;
    dialog.SetPlayerList(&players);
    dialog.edtUserName->setText(QStringLiteral("organiser"));
    FCommits = 0;
    dialog.StartValidation();

    // Player 10 does not appear although his name changed: a correction that was taken over is not
    // a finding.
    EXPECT_EQ(Column(dialog.lvValidate, 2), QStringList({Player(QStringLiteral("M-11"))->FormatName()}));
    EXPECT_EQ(Column(dialog.lvValidate, 6), QStringList({"Player not found in database"}));
    EXPECT_EQ(dialog.lblPlayersCaption->text(), "Players validated");
    // One validated out of two sent; the player who could not be sent is not part of the total.
    // The entries below count 2/2, so the entry of the player who was not found is included there.
    EXPECT_EQ(dialog.lblPlayers->text(), "1/2");
    EXPECT_EQ(dialog.lblEntries->text(), "2/2");
    EXPECT_TRUE(dialog.btnPrint->isEnabled());
    const std::vector<TSyncRequest> requests = FService.Requests(QString::fromLatin1(ValidateEntriesAction));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].Body.contains("Unsent")) << "no member ID and no date of birth";
    // Read from the file, which proves that the correction was saved and not just shown.
    EXPECT_EQ(Stored(10, "name"), "Foundling");
    EXPECT_EQ(Stored(10, "validated").toInt(), 1);
    EXPECT_EQ(Stored(11, "validated").toInt(), 0);
    EXPECT_EQ(FCommits, 1) << "everything in one transaction";
    // The finding also goes into the tournament's check list, and Print is enabled once there is
    // one.
    EXPECT_EQ(FTournament.PlayerCheckList->Count(), 1);
    // The findings are in the list; what the list cannot show is the player who was never sent.
    EXPECT_EQ(FPrompter->Messages,
              QStringList({"2 of 3 players checked.\r\n1 player not checked: with neither a member ID nor a date of "
                           "birth they cannot be sent to the service.\r\nThe errors found are listed."}));
}

TEST_F(PlayerValidationDialogsTest, ARunWithoutFindingsSaysSo)
{
    StorePlayer(10, QStringLiteral("M-10"), QStringLiteral("Fine"), QStringLiteral("F"));
    Reload();
    // The returned last name equals the stored one, so there is nothing to report. The list stays
    // empty, and the message is the user's sign that the run has ended.
    Reply(PlayersReply({ReplyPlayer(10, ValidationStatusValidated, {S("Lastname", "Fine")})}));
    TPlayerList players;
    players.Add(Player(QStringLiteral("M-10")));
    TfrmPlayerValidation2 dialog;
    dialog.SetPlayerList(&players);
    dialog.StartValidation();
    EXPECT_EQ(FPrompter->Messages, QStringList({"The validation is completed without errors."}))
        << FPrompter->Messages.join("|").toStdString();
}

TEST_F(PlayerValidationDialogsTest, AFailingExchangeClosesTheWindowAndAppliesNothing)
{
    StorePlayer(10, QStringLiteral("M-10"), QStringLiteral("Kept"), QStringLiteral("K"));
    Reload();
    // The service answers, but with an error in place of players. Its text has to reach the user.
    Reply(TSyncServiceHandler::ErrorReply(7, QStringLiteral("Service refused")));
    TPlayerList players;
    players.Add(Player(QStringLiteral("M-10")));
    TfrmPlayerValidation2 dialog;
    dialog.SetPlayerList(&players);
    FCommits = 0;
    // Run in a shown window, because a dialog that was never shown is invisible anyway and would
    // prove nothing about closing.
    RunShown(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_EQ(FPrompter->Messages.size(), 1) << FPrompter->Messages.join('|').toStdString();
    EXPECT_TRUE(FPrompter->Messages.first().contains(QStringLiteral("Service refused")))
        << FPrompter->Messages.first().toStdString();
    // The failure leaves all three untouched: the stored mark, the transaction count and the list.
    EXPECT_EQ(Stored(10, "validated").toInt(), 0);
    EXPECT_EQ(FCommits, 0);
    EXPECT_EQ(dialog.lvValidate->topLevelItemCount(), 0);
}

TEST_F(PlayerValidationDialogsTest, TheWindowDoesNotCloseWhileTheExchangeRuns)
{
    StorePlayer(10, QStringLiteral("M-10"), QStringLiteral("Waiting"), QStringLiteral("W"));
    Reload();
    TStandInReply held;
    held.Body = PlayersReply({ReplyPlayer(10, ValidationStatusValidated, {S("Lastname", "Waiting")})});
    // The reply is held for 300 ms, which leaves the timer below time to act while the exchange is
    // still waiting.
    held.HoldMs = 300;
    Reply(held);
    TPlayerList players;
    players.Add(Player(QStringLiteral("M-10")));
    TfrmPlayerValidation2 dialog;
    dialog.SetPlayerList(&players);
    // Both ways of closing are tried once the exchange is under way; the window keeps waiting for its reply.
    bool tried = false;
    bool visibleAfterClose = false;
    QTimer watch;
    // The timer fires on each turn of the event loop. Ticks before the exchange starts return at
    // once, and the flag makes sure that closing is tried a single time.
    QObject::connect(&watch, &QTimer::timeout, &dialog, [&] {
        if (tried || !dialog.Exchanging())
            return;
        tried = true;
        dialog.btnClose->click();
        dialog.close();
        visibleAfterClose = dialog.isVisible();
    });
    // An interval of 0 fires whenever the loop is idle. It must be started before RunShown, which
    // is what turns the loop.
    watch.start(0);
    RunShown(dialog);
    watch.stop();
    EXPECT_TRUE(tried);
    EXPECT_TRUE(visibleAfterClose);
    // Still open after the run has ended: the refused attempts were dropped and not saved up for
    // later. The check below shows that the reply was applied as usual.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Stored(10, "validated").toInt(), 1);
}

TEST_F(PlayerValidationDialogsTest, TheCopyOfTheRequestHoldsNoPassword)
{
    StorePlayer(10, QStringLiteral("M-10"), QStringLiteral("Copied"), QStringLiteral("C"));
    Reload();
    Reply(PlayersReply({ReplyPlayer(10, ValidationStatusValidated, {S("Lastname", "Copied")})}));
    TPlayerList players;
    players.Add(Player(QStringLiteral("M-10")));
    TfrmPlayerValidation2 dialog;
    EXPECT_EQ(dialog.edtPassword->echoMode(), QLineEdit::Password);
    dialog.SetPlayerList(&players);
    dialog.edtUserName->setText(QStringLiteral("organiser"));
    dialog.edtPassword->setText(QStringLiteral("pa55-word"));
    // Ticking the box makes the run keep a copy of the request and of the reply in files.
    dialog.cbSaveFiles->setChecked(true);
    dialog.StartValidation();
    QFile copy(SyncDumpFileName(QStringLiteral("Validation-out")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << copy.fileName().toStdString();
    const QByteArray text = copy.readAll();
    // Shows that the copy holds the real request; without this, an empty file would pass the
    // password check that follows.
    EXPECT_TRUE(text.contains("VALIDATEENTRIES"));
    EXPECT_FALSE(text.contains("pa55-word"));
    EXPECT_TRUE(QFile::exists(SyncDumpFileName(QStringLiteral("ValidationResult"))));
    // The service itself did get the log-on.
    const std::vector<TSyncRequest> requests = FService.Requests(QString::fromLatin1(ValidateEntriesAction));
    ASSERT_EQ(requests.size(), 1u);
    // The password is left out of the copy only. The request the service received must still carry
    // it, or the log-on would fail.
    EXPECT_TRUE(requests[0].Body.contains("pa55-word"));
}

TEST_F(PlayerValidationDialogsTest, TheZjIniSwitchKeepsCopiesWithoutTheBox)
{
    QFile ini(FDir.filePath(QStringLiteral("zj.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[ORVANE]\r\nSaveValidation=1\r\n");
    ini.close();
    const QString savedFolder = ProgramFolder();
    // The window reads the ini file from the program folder while it is being built, so the folder
    // is switched before that and put back immediately after.
    SetProgramFolder(FDir.path());
    StorePlayer(10, QStringLiteral("M-10"), QStringLiteral("Copied"), QStringLiteral("C"));
    Reload();
    Reply(PlayersReply({ReplyPlayer(10, ValidationStatusValidated, {S("Lastname", "Copied")})}));
    TPlayerList players;
    players.Add(Player(QStringLiteral("M-10")));
    TfrmPlayerValidation2 dialog;
    SetProgramFolder(savedFolder);
    EXPECT_TRUE(dialog.SaveValidation);
    // The switch works beside the box and does not tick it, so the copy expected below is due to
    // the ini file alone.
    EXPECT_FALSE(dialog.cbSaveFiles->isChecked());
    dialog.edtPassword->setText(QStringLiteral("pa55-word"));
    dialog.SetPlayerList(&players);
    dialog.StartValidation();
    QFile copy(SyncDumpFileName(QStringLiteral("Validation-out")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << copy.fileName().toStdString();
    // The password stays out of the copy on this path as well, where the user did not ask for one.
    EXPECT_FALSE(copy.readAll().contains("pa55-word"));
}

TEST_F(PlayerValidationDialogsTest, ClubsAreValidatedWhenTheCallerGivesThem)
{
    // Club 3 has an empty club ID, the one thing the service could look it up by.
    Exec("insert into club (id, name, clubid) values (1, 'Known', 'C-1'), (2, 'Gone', 'C-2'), (3, 'NoID', '')");
    StorePlayer(10, QStringLiteral("M-10"), QStringLiteral("Member"), QStringLiteral("M"));
    Reload();
    Reply(PlayersReply({ReplyPlayer(10, ValidationStatusValidated, {S("Lastname", "Member")})}));
    // Clubs are a second exchange with its own action and so need their own reply: club 1 is found
    // under a new name, club 2 is not found.
    FService.SetReply(
        QString::fromLatin1(ValidateClubsAction),
        (QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?><ORVANEXML VERSION="1.0"><GROUP ID="Result">)") +
         G(QStringLiteral("Tournament"),
           {G(QStringLiteral("Clubs"), {G(QStringLiteral("Club"), {I("ID", 1), G("Validation", {I("Status", 1)}),
                                                                   S("Name", "Known Club"), S("Number", "C-1")}),
                                        G(QStringLiteral("Club"), {I("ID", 2), G("Validation", {I("Status", 2)})})})}) +
         QStringLiteral("</GROUP></ORVANEXML>"))
            .toUtf8());
    TPlayerList players;
    players.Add(Player(QStringLiteral("M-10")));
    TClubList clubs;
    for (TClub* club : *FTournament.Clubs)
        clubs.Add(club);
    TfrmPlayerValidation2 dialog;
    dialog.SetPlayerList(&players);
    // Without this call the run covers players only. Giving the clubs also makes their counter
    // appear, as the next check shows.
    dialog.SetClubList(&clubs);
    EXPECT_FALSE(dialog.lblClubs->isHidden());
    FCommits = 0;
    dialog.StartValidation();
    const std::vector<TSyncRequest> requests = FService.Requests(QString::fromLatin1(ValidateClubsAction));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].Body.contains("NoID")) << "a club without club ID is not sent";
    EXPECT_EQ(Column(dialog.lvClub, 2), QStringList({"Gone"}));
    EXPECT_EQ(Column(dialog.lvClub, 3), QStringList({"Club not found in database"}));
    EXPECT_EQ(dialog.lblClubsCaption->text(), "Clubs validated");
    // One found out of the two that were sent; the club without an ID is not counted.
    EXPECT_EQ(dialog.lblClubs->text(), "1/2");
    EXPECT_EQ(Value(QStringLiteral("club"), 1, QStringLiteral("name")).toString(), "Known Club");
    EXPECT_EQ(FCommits, 1) << "players and clubs in one transaction";
    // Only the clubs have findings: their tab is the one shown.
    EXPECT_EQ(dialog.pcResults->currentWidget(), dialog.tsClubs);
}

TEST_F(PlayerValidationDialogsTest, PrintPreviewsThePlayerCheckOfTheFindings)
{
    StorePlayer(11, QStringLiteral("M-11"), QStringLiteral("Lost"), QStringLiteral("L"));
    Reload();
    Reply(PlayersReply({ReplyPlayer(11, ValidationStatusNotFound)}));
    TPlayerList players;
    players.Add(Player(QStringLiteral("M-11")));
    TfrmPlayerValidation2 dialog;
    QStringList printed;
    // Takes the place of the preview and collects the lines of the report. An ASSERT in here
    // leaves only the lambda, but the list then stays empty and the comparison at the end fails.
    dialog.OnPreview = [&printed](TQuickRep& report) {
        auto* check = dynamic_cast<TqrPlayerCheck*>(&report);
        ASSERT_NE(check, nullptr);
        ASSERT_NE(check->PlayerCheckList, nullptr);
        for (const TPlayerCheck* line : *check->PlayerCheckList)
            printed << line->FPlayer->FName + ": " + line->FComment;
    };
    // Before a run there are no findings to print; the finding of the run is what enables the
    // button.
    EXPECT_FALSE(dialog.btnPrint->isEnabled());
    dialog.SetPlayerList(&players);
    dialog.StartValidation();
    ASSERT_TRUE(dialog.btnPrint->isEnabled());
    dialog.btnPrint->click();
    EXPECT_EQ(printed, QStringList({"Lost: Player not found in database"}));
}

TEST_F(PlayerValidationDialogsTest, InteractiveValidationTakesTheServicesMemberIDAndSavesTheBatchOnce)
{
    ScopedEdition edition(6);
    StorePlayer(10, QStringLiteral("OLD-10"), QStringLiteral("Same"), QStringLiteral("S"), {MensSingles});
    StorePlayer(11, QStringLiteral("M-11"), QStringLiteral("Alike"), QStringLiteral("A"), {MensSingles});
    StorePlayer(12, QStringLiteral("M-12"), QStringLiteral("Other"), QStringLiteral("O"), {MensSingles});
    StorePlayer(13, QStringLiteral("M-13"), QStringLiteral("Unknown"), QStringLiteral("U"), {MensSingles});
    Reload();
    // Four outcomes: player 10 differs only in member ID, 11 agrees in full, 12 is "Olga" where
    // the file has "O", and 13 is unknown.
    Reply(PlayersReply({ReplyPlayer(10, ValidationStatusValidated,
                                    {S("MemberID", "NEW-10"), S("Lastname", "Same"), S("Firstname", "S")}),
                        ReplyPlayer(11, ValidationStatusValidated,
                                    {S("MemberID", "M-11"), S("Lastname", "Alike"), S("Firstname", "A")}),
                        ReplyPlayer(12, ValidationStatusValidated,
                                    {S("MemberID", "M-12"), S("Lastname", "Other"), S("Firstname", "Olga")}),
                        ReplyPlayer(13, ValidationStatusNotFound)}));
    TfrmPlayerValidation dialog;
    EXPECT_TRUE(dialog.rbNonValidated->isChecked());
    FCommits = 0;
    // This one click sends the players, matches them, saves and moves on to the results page.
    dialog.btnNext->click();

    EXPECT_EQ(dialog.pcMain->currentIndex(), 1);
    EXPECT_EQ(dialog.btnNext->text(), "Close");
    // Player 11 comes before player 10, so the list does not follow the order of the IDs in the
    // file.
    EXPECT_EQ(Column(dialog.lvValidated, 1), QStringList({"M-11", "NEW-10"}));
    EXPECT_EQ(Column(dialog.lvNonValidated, 1), QStringList({"M-12", "M-13"}));
    // A different member ID does not stop the match when the names agree; the service's ID
    // replaces the stored one. A differing first name does stop it, so player 12 waits for the
    // user.
    EXPECT_EQ(Stored(10, "memberid"), "NEW-10");
    EXPECT_EQ(Stored(10, "validated").toInt(), 1);
    EXPECT_EQ(Stored(11, "validated").toInt(), 1);
    EXPECT_EQ(Stored(12, "validated").toInt(), 0);
    EXPECT_EQ(FCommits, 1) << "the automatic validation saves in one transaction";
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_TRUE(FPrompter->Messages.first().startsWith("A number of players were not matched to our records."));
    EXPECT_TRUE(FPrompter->Messages.first().endsWith("U Unknown - (M-13)"))
        << FPrompter->Messages.first().toStdString();

    // The comparison shows the differing first name in red; "Validate" takes the online data at once.
    dialog.lvNonValidated->setCurrentItem(dialog.lvNonValidated->topLevelItem(0));
    // Choosing a player fills the comparison. The count is asserted first, because the rows are
    // then used by number.
    ASSERT_EQ(dialog.lvValidate->topLevelItemCount(), 6);
    EXPECT_EQ(dialog.lvValidate->topLevelItem(2)->foreground(0).color(), QColor(Qt::red));
    EXPECT_EQ(dialog.lvValidate->topLevelItem(1)->foreground(0).color(), QColor(Qt::black));
    dialog.btnValidate->click();
    EXPECT_EQ(Stored(12, "firstname"), "Olga");
    EXPECT_EQ(Stored(12, "validated").toInt(), 1);
    // Player 12 moves from one list to the other, which leaves one open and three validated.
    EXPECT_EQ(Column(dialog.lvNonValidated, 1), QStringList({"M-13"}));
    EXPECT_EQ(dialog.lvValidated->topLevelItemCount(), 3);
    // The player the service does not know compares against "Not Found".
    dialog.lvNonValidated->setCurrentItem(dialog.lvNonValidated->topLevelItem(0));
    ASSERT_EQ(dialog.lvValidate->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.lvValidate->topLevelItem(0)->text(1), "Not Found");
}

TEST_F(PlayerValidationDialogsTest, InteractiveValidationStopsAtPlayersWithoutMemberIDInTheRegionalEdition)
{
    ScopedEdition edition(5);
    StorePlayer(10, QString(), QStringLiteral("Nameless"), QStringLiteral("N"), {MensSingles});
    Reload();
    TfrmPlayerValidation dialog;
    dialog.btnNext->click();
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    // The player is named in the message, so the user knows whom to complete first.
    EXPECT_EQ(FPrompter->Messages.first(), "The following players have no QVFID. Please complete them before running "
                                           "the validation.\r\nN Nameless");
    // Stopped before the exchange: no request of whatever kind has reached the service.
    EXPECT_TRUE(FService.Requests().empty());
}

TEST_F(PlayerValidationDialogsTest, InteractiveValidationWithoutPlayersSendsNothing)
{
    ScopedEdition edition(0);
    TfrmPlayerValidation dialog;
    // The tournament has no players, so the click gives a message, sends nothing and stays on the
    // first page.
    dialog.btnNext->click();
    EXPECT_EQ(FPrompter->Messages, QStringList({"No players need validation."}));
    EXPECT_TRUE(FService.Requests().empty());
    EXPECT_EQ(dialog.pcMain->currentIndex(), 0);
}
} // namespace
