// The main window's validation and federation exchange commands: which window each opens by edition and
// organisation, the checks before the results submission, and that none is usable while its window is missing.
#include "federation/ui/FederationLaunchers.h"
#include "model/core/Organizations.h"
#include "online/HttpsTransfer.h"
#include "online/XZJSync.h"
#include "online/ui/PlayerValidation2.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/SyncServiceHandler.h"
#include "views/roster/RosterLaunchers.h"

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>
#include <any>
#include <functional>

namespace {
const char* const KFederationCommands[] = {
    "ImportQVFData",        "actQVFReDownload",           "TournamentQVFResults",
    "TournamentQVFUpdates", "TournamentPlayerValidation", "KNLTBControleerInschrijvingen"};

// Takes the name's launcher away for the life of the object, whoever registered it.
class ScopedNoLauncher {
  public:
    explicit ScopedNoLauncher(const QString& name) : FName(name), FSaved(Launchers().Exchange(name, std::any())) {}
    ~ScopedNoLauncher() { Launchers().Exchange(FName, std::move(FSaved)); }

  private:
    QString FName;
    std::any FSaved;
};

// Runs start, which opens the general validation window; the window is closed once its run has ended, or
// after a generous bound. Tells whether the run ended.
bool RunValidationWindow(const std::function<void()>& start)
{
    bool ended = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&ended] {
        auto* dialog = qobject_cast<TfrmPlayerValidation2*>(QApplication::activeModalWidget());
        if (dialog && dialog->ValidationDone) {
            ended = true;
            dialog->reject();
        }
    });
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->done(QDialog::Rejected);
    });
    poll.start();
    bound.start(20000);
    start();
    return ended;
}

class ValidationCommandsTest : public TFileWindowTest<TfrmMain> {
  protected:
    void TearDown() override
    {
        FTournament.FOrganization = 0;
        TFileWindowTest::TearDown();
    }
    // A tournament of two players: Ann (unvalidated unless asked) and Bob, each entered in the singles, with
    // the statements run on the file; opened in the edition.
    void Open(int edition, const QStringList& statements = {})
    {
        FEdition.emplace(edition);
        QStringList all = {
            QStringLiteral("insert into event (id, name, eventtype, gender) values (1, 'Singles', 1, 1)"),
            QStringLiteral("insert into player (id, name, firstname, memberid, gender, playertype) values "
                           "(1, 'Ann', 'A', 'M-1', 1, 1), (2, 'Bob', 'B', 'M-2', 1, 1)"),
            QStringLiteral("insert into entry (id, event, player1) values (1, 1, 1), (2, 1, 2)")};
        all << statements;
        const QString file =
            MakeFile(QStringLiteral("validation%1.zj").arg(++FFiles), TfrmMain::CurrentStructureVersion, all);
        Window->CloseTournament();
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
        Window->InitMenus();
    }
    // The command as the menus offer it where the organisation's profile shows it.
    void Offer(const char* name) const
    {
        Action(name)->setVisible(true);
        Action(name)->SetAvailable(true);
    }
    TCommandAction* Action(const char* name) const
    {
        TCommandAction* action = Window->Action(QLatin1String(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    // Every launcher the commands open, each recording its calls by name.
    void RecordFederationWindows()
    {
        FImport.emplace(ImportQVFLauncherName(), [this](QWidget*, bool reDownload) {
            Opened << (reDownload ? QStringLiteral("Re-download") : QStringLiteral("Import"));
            return true;
        });
        FValidation.emplace(QVFValidationLauncherName(), [this](QWidget*, TPlayerList* players) {
            Opened << QStringLiteral("QVF Validation of %1").arg(players ? players->Count() : -1);
            return true;
        });
        FResults.emplace(QVFResultsLauncherName(), [this](QWidget*) {
            Opened << QStringLiteral("QVF Results");
            return true;
        });
        FUpdates.emplace(QVFMatchUpdatesLauncherName(), [this](QWidget*) {
            Opened << QStringLiteral("QVF Match Updates");
            return true;
        });
    }

    std::optional<ScopedEdition> FEdition;
    std::optional<TScopedLauncher<TImportQVFLauncher>> FImport;
    std::optional<TScopedLauncher<TQVFValidationLauncher>> FValidation;
    std::optional<TScopedLauncher<TQVFResultsLauncher>> FResults;
    std::optional<TScopedLauncher<TQVFMatchUpdatesLauncher>> FUpdates;
    QStringList Opened;
    int FFiles = 0;
};
} // namespace

TEST_F(ValidationCommandsTest, WithoutTheirWindowsTheCommandsAreDisabled)
{
    Open(6);
    // After the window is made: a new window registers the windows that are built.
    ScopedNoLauncher import(ImportQVFLauncherName());
    ScopedNoLauncher validation(QVFValidationLauncherName());
    ScopedNoLauncher results(QVFResultsLauncherName());
    ScopedNoLauncher updates(QVFMatchUpdatesLauncherName());
    for (const char* name : KFederationCommands) {
        SCOPED_TRACE(name);
        TCommandAction* action = Action(name);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->HasHandler());
        // The window offered the command while its window was there; the rules' next pass offers it anew.
        action->SetAvailable(false);
        Offer(name);
        EXPECT_FALSE(action->isEnabled());
        EXPECT_FALSE(action->Execute());
    }
    // Run by the program itself (the new tournament's question), the import does nothing either.
    EXPECT_TRUE(Action("ImportQVFData")->Run());
    EXPECT_TRUE(FPrompter->Messages.isEmpty());

    // With the windows there, the same commands are usable.
    RecordFederationWindows();
    for (const char* name : KFederationCommands) {
        SCOPED_TRACE(name);
        Offer(name);
        EXPECT_TRUE(Action(name)->isEnabled());
    }
}

TEST_F(ValidationCommandsTest, ImportAndReDownloadOpenTheImportWizard)
{
    RecordFederationWindows();
    Open(6);
    for (const char* name : {"ImportQVFData", "actQVFReDownload", "TournamentQVFUpdates"}) {
        Offer(name);
        EXPECT_TRUE(Action(name)->Execute()) << name;
    }
    EXPECT_EQ(Opened, QStringList({"Import", "Re-download", "QVF Match Updates"}));
}

TEST_F(ValidationCommandsTest, TheMatchChangesKeyWithoutAnOpenTournamentSaysWhyNothingOpens)
{
    RecordFederationWindows();
    Open(6);
    Window->CloseTournament();
    ASSERT_FALSE(FTournament.Active());
    Offer("TournamentQVFUpdates");
    EXPECT_TRUE(Action("TournamentQVFUpdates")->Execute());
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_EQ(FPrompter->Messages,
              QStringList({"Open a tournament first: its match changes are downloaded."}));
}

TEST_F(ValidationCommandsTest, PlayerValidationInTheFederationEditionOpensItsWindowOrSaysAllAreValidated)
{
    RecordFederationWindows();
    Open(6, {QStringLiteral("update player set validated = 1 where id = 2")});
    Offer("TournamentPlayerValidation");
    EXPECT_TRUE(Action("TournamentPlayerValidation")->Execute());
    EXPECT_EQ(Opened, QStringList({"QVF Validation of 2"})) << "all players, in tournament order";
    EXPECT_TRUE(FPrompter->Messages.isEmpty());

    Opened.clear();
    FTournament.Players->ItemByID(1)->FValidated = true;
    EXPECT_TRUE(Action("TournamentPlayerValidation")->Execute());
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_EQ(FPrompter->Messages, QStringList({"All players in this tournament are validated."}));
}

TEST_F(ValidationCommandsTest, TheRostersReValidationValidatesItsOwnList)
{
    RecordFederationWindows();
    Open(6);
    TPlayerList one;
    one.Add(FTournament.Players->ItemByID(2));
    EXPECT_TRUE(Launch<TValidatePlayersLauncher>(ValidatePlayersLauncherName(), Window.get(), &one));
    EXPECT_EQ(Opened, QStringList({"QVF Validation of 1"}));
}

TEST_F(ValidationCommandsTest, PlayerValidationOutsideTheFederationOpensTheOrganisationsWindow)
{
    const TTestCertificate certificate = MakeTestCertificate(FDir.path(), QStringLiteral("service"));
    SetTrustedCertificateFile(certificate.CertFile);
    TSyncServiceHandler service;
    service.SetReply(QStringLiteral("VALIDATEENTRIES"),
                     QByteArray(R"(<?xml version="1.0" encoding="utf-8"?><ORVANEXML VERSION="1.0">)"
                                R"(<GROUP ID="Result"><GROUP ID="Tournament"><GROUP ID="Players"/></GROUP></GROUP>)"
                                R"(</ORVANEXML>)"));
    HttpsStandIn https(certificate, service.Handler());
    const QString savedBase = SyncBaseAddress();
    SetSyncBaseAddress(https.BaseUrl());
    const bool savedLogin = ValidationNeedsLogin;
    ValidationNeedsLogin = false;
    Open(0);
    Offer("TournamentPlayerValidation");

    // Organisation 16 has the interactive window, which waits for the organiser's log-on.
    FTournament.FOrganization = 16;
    EXPECT_TRUE(WithModalDialog(
        "frmPlayerValidation", [this] { Action("TournamentPlayerValidation")->Execute(); },
        [](QDialog* dialog) { dialog->reject(); }));
    EXPECT_TRUE(service.Requests().empty());

    // The others run the general one at once, on every player; it is closed once the run has ended.
    FTournament.FOrganization = 1;
    EXPECT_TRUE(RunValidationWindow([this] { Action("TournamentPlayerValidation")->Execute(); }));
    const std::vector<TSyncRequest> requests = service.Requests(QStringLiteral("VALIDATEENTRIES"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].Body.contains("M-1"));
    EXPECT_TRUE(requests[0].Body.contains("M-2"));

    ValidationNeedsLogin = savedLogin;
    SetSyncBaseAddress(savedBase);
    SetTrustedCertificateFile(QString());
}

// Outside the federation editions both the Tournament menu's command and the roster's "Re-validate..." run the
// general window. A player with neither member ID nor date of birth cannot be sent, so the run cannot call
// itself clean: the organiser is told how many players were checked and why the others were not.
TEST_F(ValidationCommandsTest, AValidationThatCouldNotSendEveryPlayerSaysSoInsteadOfWithoutErrors)
{
    const TTestCertificate certificate = MakeTestCertificate(FDir.path(), QStringLiteral("service"));
    SetTrustedCertificateFile(certificate.CertFile);
    TSyncServiceHandler service;
    service.SetReply(
        QStringLiteral("VALIDATEENTRIES"),
        QByteArray(R"(<?xml version="1.0" encoding="utf-8"?><ORVANEXML VERSION="1.0">)"
                   R"(<GROUP ID="Result"><GROUP ID="Tournament"><GROUP ID="Players">)"
                   R"(<GROUP ID="Player"><ITEM ID="ID" TYPE="Integer">2</ITEM>)"
                   R"(<ITEM ID="MemberID" TYPE="String">M-2</ITEM><ITEM ID="Lastname" TYPE="String">Bob</ITEM>)"
                   R"(<GROUP ID="Validation"><ITEM ID="Status" TYPE="Integer">1</ITEM></GROUP></GROUP>)"
                   R"(</GROUP></GROUP></GROUP></ORVANEXML>)"));
    HttpsStandIn https(certificate, service.Handler());
    const QString savedBase = SyncBaseAddress();
    SetSyncBaseAddress(https.BaseUrl());
    const bool savedLogin = ValidationNeedsLogin;
    ValidationNeedsLogin = false;
    // The window runs at once and is closed here once its run has ended (bounded).
    const auto run = [](const std::function<void()>& start) { EXPECT_TRUE(RunValidationWindow(start)); };
    const QString notSent = QStringLiteral(
        " not checked: with neither a member ID nor a date of birth they cannot be sent to the service.");

    // Nobody has a member ID or a date of birth: nothing is sent, and nothing is called checked.
    Open(0, {QStringLiteral("update player set memberid = ''")});
    FTournament.FOrganization = 1;
    Offer("TournamentPlayerValidation");
    run([this] { Action("TournamentPlayerValidation")->Execute(); });
    EXPECT_TRUE(service.Requests(QStringLiteral("VALIDATEENTRIES")).empty());
    EXPECT_EQ(FPrompter->Messages, QStringList({"0 of 2 players checked.\r\n2 players" + notSent}));

    // The roster's re-validation of Ann, who has none, and Bob, who has his member ID back.
    FPrompter->Messages.clear();
    FTournament.Players->ItemByID(2)->FMemberID = QStringLiteral("M-2");
    TPlayerList both;
    both.Add(FTournament.Players->ItemByID(1));
    both.Add(FTournament.Players->ItemByID(2));
    run([this, &both] {
        EXPECT_TRUE(Launch<TValidatePlayersLauncher>(ValidatePlayersLauncherName(), Window.get(), &both));
    });
    ASSERT_EQ(service.Requests(QStringLiteral("VALIDATEENTRIES")).size(), 1u);
    EXPECT_EQ(FPrompter->Messages, QStringList({"1 of 2 players checked.\r\n1 player" + notSent +
                                                "\r\nNo errors were found in what was checked."}));

    // Bob alone is checked whole: only then is the run without errors.
    FPrompter->Messages.clear();
    TPlayerList bob;
    bob.Add(FTournament.Players->ItemByID(2));
    run([this, &bob] {
        EXPECT_TRUE(Launch<TValidatePlayersLauncher>(ValidatePlayersLauncherName(), Window.get(), &bob));
    });
    EXPECT_EQ(FPrompter->Messages, QStringList({"The validation is completed without errors."}));

    ValidationNeedsLogin = savedLogin;
    SetSyncBaseAddress(savedBase);
    SetTrustedCertificateFile(QString());
}

TEST_F(ValidationCommandsTest, SendResultsAsksForTheValidationOfPlayersWithMatches)
{
    RecordFederationWindows();
    Open(6, {QStringLiteral("insert into draw (id, event, name, drawtype, drawsize) values (5, 1, 'Main', 1, 2)"),
             QStringLiteral("insert into playermatch (draw, event, planning, entry) values (5, 1, 2001, 1), "
                            "(5, 1, 2002, 2)"),
             QStringLiteral("update player set validated = 1 where id = 2")});
    Offer("TournamentQVFResults");
    FPrompter->Answers = {mrNo};
    EXPECT_TRUE(Action("TournamentQVFResults")->Execute());
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_TRUE(FPrompter->Messages.first().startsWith("Some players in this tournament are not validated."));
    EXPECT_TRUE(Opened.isEmpty()) << "the command ends after the question";
    // Yes goes to the validation, and still not to the submission.
    EXPECT_TRUE(Action("TournamentQVFResults")->Execute());
    EXPECT_EQ(Opened, QStringList({"QVF Validation of 2"}));
}

TEST_F(ValidationCommandsTest, SendResultsRefusesRoundRobinsWithByes)
{
    RecordFederationWindows();
    const QStringList draw = {
        QStringLiteral("update player set validated = 1"),
        QStringLiteral("insert into draw (id, event, name, drawtype, drawsize) values (7, 1, 'Pool A', 2, 3)"),
        QStringLiteral("insert into playermatch (draw, event, planning, entry) values (7, 1, 1000, 1), "
                       "(7, 1, 2000, 2)")};
    Open(6, QStringList(draw) << QStringLiteral("insert into playermatch (draw, event, planning) values (7, 1, 3000)"));
    Offer("TournamentQVFResults");
    EXPECT_TRUE(Action("TournamentQVFResults")->Execute());
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_EQ(FPrompter->Messages.first(), "You have 1 or more round robin draws with byes. This is not allowed when "
                                           "submitting results to the QVF.\r\n" +
                                               FTournament.Draws->ItemByID(7)->FullDrawName());
    EXPECT_TRUE(Opened.isEmpty());

    // A full round robin goes on to the submission.
    FPrompter->Messages.clear();
    Open(6, draw);
    Offer("TournamentQVFResults");
    EXPECT_TRUE(Action("TournamentQVFResults")->Execute());
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
    EXPECT_EQ(Opened, QStringList({"QVF Results"}));
}

TEST_F(ValidationCommandsTest, TheDutchEntryCheckNeedsAFederationDefinition)
{
    Open(0);
    Offer("KNLTBControleerInschrijvingen");
    int validations = 0;
    Window->ActionManager().Detach(QStringLiteral("TournamentPlayerValidation"));
    Window->ActionManager().Attach(QStringLiteral("TournamentPlayerValidation"), [&validations] { ++validations; });
    FTournament.FOrganization = KOrganizationKNLTB;
    EXPECT_TRUE(Action("KNLTBControleerInschrijvingen")->Execute());
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_TRUE(FPrompter->Messages.first().startsWith("De inschrijf-controle is alleen beschikbaar"));
    EXPECT_EQ(validations, 0);

    FTournament.FOrganization = 1;
    EXPECT_TRUE(Action("KNLTBControleerInschrijvingen")->Execute());
    EXPECT_EQ(validations, 1);
    EXPECT_EQ(FPrompter->Messages.size(), 1);
}

TEST_F(ValidationCommandsTest, ANewFederationTournamentsImportQuestionOpensTheImport)
{
    RecordFederationWindows();
    ScopedEdition edition(6);
    // A new tournament ends in the properties dialog; this test looks at what comes before it.
    Window->ActionManager().Detach("TournamentProperties");
    Window->ActionManager().Attach("TournamentProperties", [] {});
    ScopedFileChooser chooser;
    chooser->Answers = {FDir.filePath(QStringLiteral("New Open.zj"))};
    Window->TournamentNewExecute();
    ASSERT_TRUE(FTournament.Active());
    EXPECT_EQ(FPrompter->Messages, QStringList({"Do you want to import data from the QVF?"}));
    EXPECT_EQ(Opened, QStringList({"Import"}));
}
