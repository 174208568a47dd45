// The tournament set-up download from the main window: "Import Tournament Data..." and the Dutch federation's
// "Download Toernooi Definitie..." open the wizard, and the command line's unattended download fills a new
// tournament file from a loopback stand-in of the online service, or leaves no file and a failing exit status.
#include "app/commands/MainLifecycle.h"
#include "model/core/Organizations.h"
#include "online/HttpsTransfer.h"
#include "online/MasterList.h"
#include "online/OnlineEntries.h"
#include "online/TournamentSetup.h"
#include "online/XZJSync.h"
#include "platform/system/Edition.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/ProgramProcess.h"
#include "tests/online/OnlineReply.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/app/ImportTournamentData.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/SyncServiceHandler.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QTimer>

using namespace reply;

namespace {

QByteArray SetupReply()
{
    const QString event1 =
        G(QStringLiteral("Event"),
          {S("Code", QStringLiteral("E-HE")), S("Name", QStringLiteral("HE")), I("GenderID", 1), I("GameTypeID", 1)});
    const QString event2 =
        G(QStringLiteral("Event"),
          {S("Code", QStringLiteral("E-DD")), S("Name", QStringLiteral("DD")), I("GenderID", 2), I("GameTypeID", 2)});
    return (QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?><ORVANEXML VERSION="1.0"><GROUP ID="Result">)") +
            Join({S("Number", QStringLiteral("OPEN25")), S("Name", QStringLiteral("Open 2025")),
                  D("StartDate", 2025, 6, 6), D("EndDate", 2025, 6, 8),
                  G(QStringLiteral("Events"), {event1, event2})}) +
            QStringLiteral("</GROUP></ORVANEXML>"))
        .toUtf8();
}

// The federation's master list with one member, suspended there, under another player code than the entry has.
QByteArray MasterListReply()
{
    // The MemberID is the one the entry in EntriesReply carries, which is what ties the two
    // records together. The code QVF-7 and the suspension occur only here, so finding them in a
    // player row proves that the list's data was taken over.
    const QString member = G(QStringLiteral("Player"),
                             {S("MemberID", QStringLiteral("M-NEW")), S("code", QStringLiteral("QVF-7")),
                              S("lastname", QStringLiteral("Newman")), S("firstname", QStringLiteral("Nora")),
                              I("GenderId", 2), G(QStringLiteral("Flags"), {B("IsSuspended", true)})});
    return (QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?><ORVANEXML VERSION="1.0"><GROUP ID="Result">)") +
            G(QStringLiteral("Players"), {member}) + QStringLiteral("</GROUP></ORVANEXML>"))
        .toUtf8();
}

QByteArray EntriesReply()
{
    // Has neither a player code nor a suspension, while the e-mail address occurs only here. A
    // player stored from this entry alone therefore reads back with an empty foreignid and
    // suspended 0.
    const QString entrant = G(QStringLiteral("Entry"),
                              {I("OnlineEntryID", 30), S("MemberID", QStringLiteral("M-NEW")),
                               S("LastName", QStringLiteral("Newman")), S("FirstName", QStringLiteral("Nora")),
                               S("Email", QStringLiteral("nora@entry.example"))});
    return (QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?><ORVANEXML VERSION="1.0"><GROUP ID="Result">)") +
            entrant + QStringLiteral("</GROUP></ORVANEXML>"))
        .toUtf8();
}

// Connects the main window's online code to a local HTTPS server for the length of one test.
// Replies are registered on FService and its request log is read afterwards, while FHttps carries
// the traffic. SetUp and TearDown change settings that lie outside the fixture, the trusted
// certificate and the service address, so whatever one sets the other has to put back.
class TournamentWizardCommandsTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(FCertificateDir.isValid());
        FCertificate = MakeTestCertificate(FCertificateDir.path(), QStringLiteral("service"));
        SetTrustedCertificateFile(FCertificate.CertFile);
        // The address has to be kept before SetSyncBaseAddress replaces it below, or TearDown
        // would have nothing to restore.
        FSavedBase = SyncBaseAddress();
        FHttps = std::make_unique<HttpsStandIn>(FCertificate, FService.Handler());
        ASSERT_TRUE(FHttps->Listening());
        SetSyncBaseAddress(FHttps->BaseUrl());
        TFileWindowTest::SetUp();
    }
    void TearDown() override
    {
        // Undoes OpenWithOrganization. The defaults are set again after the assignment, in the
        // same order as there, so that the next test doesn't start with this organisation's.
        FTournament.FOrganization = 0;
        SetOrganizationDefaults();
        TFileWindowTest::TearDown();
        // The server goes only after the base fixture has been torn down, and before FService,
        // whose handler it calls.
        FHttps.reset();
        SetTrustedCertificateFile(QString());
        SetSyncBaseAddress(FSavedBase);
    }
    // Opens a new file named after the organisation, such as import83.zj, so that the cases of one
    // test don't share a file; the entries test builds the same name again to read the rows. The
    // menus come last because the commands on offer depend on the organisation set just before.
    void OpenWithOrganization(int organization)
    {
        Window->OpenFile(MakeFile(QStringLiteral("import%1.zj").arg(organization), TfrmMain::CurrentStructureVersion),
                         false);
        ASSERT_TRUE(FTournament.Active());
        FTournament.FOrganization = organization;
        SetOrganizationDefaults();
        Window->InitMenus();
    }
    // The command line as the program's start hands it over, the password on input; whether the wizard
    // ever showed.
    bool AutoDownload(const QString& file)
    {
        bool shown = false;
        QTimer poll;
        // An interval of zero fires on every pass of the event loop, so even a wizard shown
        // briefly while the command line is handled gets noticed. The flag is only ever set, so a
        // wizard that has closed again still counts.
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&shown] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("frmTournamentWizard") && w->isVisible())
                    shown = true;
        });
        poll.start();
        QBuffer input;
        input.setData("s3cret\n");
        // Shown beforehand so that the tests' later check for a hidden window means something:
        // handling the command line has to have hidden it.
        Window->show();
        Window->HandleCommandLine(
            {QStringLiteral("-autodownload"), file, QStringLiteral("OPEN25"), QStringLiteral("referee")}, input);
        poll.stop();
        return shown;
    }

    QTemporaryDir FCertificateDir;
    TTestCertificate FCertificate;
    QString FSavedBase;
    TSyncServiceHandler FService;
    std::unique_ptr<HttpsStandIn> FHttps;
};

TEST_F(TournamentWizardCommandsTest, ImportTournamentDataOpensTheWizardFromItsAction)
{
    ScopedEdition edition(0);
    struct {
        int organization;
        const char* command;
    } cases[] = {{3, "TournamentImportTournament"}, {104, "KNLTBDownloadDefinitie"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        OpenWithOrganization(c.organization);
        TCommandAction* command = Window->Action(QLatin1String(c.command));
        ASSERT_NE(command, nullptr);
        ASSERT_TRUE(command->isVisible());
        ASSERT_TRUE(command->isEnabled());
        QString title;
        // Execute doesn't return while the modal wizard is up, so the second function runs during
        // that time: it notes the title and rejects the dialog, which lets the command finish.
        EXPECT_TRUE(WithModalDialog(
            "frmTournamentWizard", [command] { command->Execute(); },
            [&title](QDialog* dialog) {
                title = dialog->windowTitle();
                dialog->reject();
            }));
        EXPECT_EQ(title, "Tournament Wizard");
        // Opening the wizard and cancelling it must not contact the service; requests are sent
        // only once the user goes on.
        EXPECT_TRUE(FService.Requests().empty());
        Window->CloseTournament();
    }
}

// Organisations 83, 102 and 126 take the entrants that the wizard brings down after the master list in with
// the federation's data of the list; 41 takes the master list too but its entrants as they came.
TEST_F(TournamentWizardCommandsTest, TheWizardsEntriesStepRefreshesTheEntrantsOfTheMasterListOrganisations)
{
    ScopedEdition edition(0);
    FService.SetReply(QString::fromLatin1(TournamentSetupAction), SetupReply());
    FService.SetReply(QString::fromLatin1(MasterListAction), MasterListReply());
    FService.SetReply(QString::fromLatin1(OnlineEntriesAction), EntriesReply());
    const struct {
        int Organization;
        bool Refreshed;
    } cases[] = {{83, true}, {102, true}, {126, true}, {41, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Organization);
        OpenWithOrganization(c.Organization);
        // As the window's first showing does.
        Window->Files().OpenPlayerDatabase();
        // A fatal assertion inside the helper would only return from the helper; this wrapper ends
        // the test as well, before the rows are compared.
        ASSERT_NO_FATAL_FAILURE(RunImportTournamentData(Window.get(), QStringLiteral("OPEN25")));
        EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('\n').toStdString();
        // The refresh takes the list's federation data; the list carries no e-mail address, so the entrant's stays.
        const QString file = FDir.filePath(QStringLiteral("import%1.zj").arg(c.Organization));
        // For 83 the row reads M-NEW, QVF-7, the entry's e-mail and 1: code and suspension from
        // the list, address from the entry. For 41 the code stays empty and the suspension 0,
        // although the same replies were served.
        EXPECT_EQ(Rows(file, QStringLiteral("select memberid, foreignid, email, suspended from player")),
                  QStringList{c.Refreshed ? "M-NEW|QVF-7|nora@entry.example|1" : "M-NEW||nora@entry.example|0"});
        Window->CloseTournament();
        FPrompter->Messages.clear();
    }
    // The request log runs on through all the cases, so four cases must give four requests. This
    // shows that 41 fetched its entries too and differs only in what was done with them.
    EXPECT_EQ(FService.Requests(QString::fromLatin1(OnlineEntriesAction)).size(), std::size(cases));
}

TEST_F(TournamentWizardCommandsTest, TheCommandLineDownloadFillsTheNewFileWithoutShowingTheWizard)
{
    FService.SetReply(QString::fromLatin1(TournamentSetupAction), SetupReply());
    const QString file = FDir.filePath(QStringLiteral("Open 2025.zj"));
    EXPECT_FALSE(AutoDownload(file));
    EXPECT_EQ(Window->ExitStatus(), 0);
    EXPECT_FALSE(Window->isVisible());
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('\n').toStdString();
    ASSERT_TRUE(QFileInfo::exists(file));
    // Sorted by foreignid, so E-DD comes first although the reply lists E-HE first.
    EXPECT_EQ(Rows(file, QStringLiteral("select foreignid, name from event order by foreignid")),
              QStringList({"E-DD|DD", "E-HE|HE"}));
    // Both end dates count: 6, 7 and 8 June make three days.
    EXPECT_EQ(Scalar(file, QStringLiteral("select count(*) from tournamentday")).toInt(), 3);
    const std::vector<TSyncRequest> requests = FService.Requests(QString::fromLatin1(TournamentSetupAction));
    // Fatal, because the lines below index the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].Body.contains(QStringLiteral(R"(<ITEM ID="Code" TYPE="String">OPEN25</ITEM>)")));
    // The password was given on the input and not among the arguments, so finding it in the body
    // shows that it was read from there.
    EXPECT_TRUE(requests[0].Body.contains(QStringLiteral("s3cret")));
}

TEST_F(TournamentWizardCommandsTest, AFailedCommandLineDownloadLeavesNoFileAndAFailingStatus)
{
    struct {
        const char* name;
        bool handler;
    } cases[] = {{"the service refuses the key", true}, {"no download is attached", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FService.SetReply(QString::fromLatin1(TournamentSetupAction),
                          TSyncServiceHandler::ErrorReply(2302, QStringLiteral("bad key")));
        // The handler isn't put back within the loop, so this case has to stay the last one.
        if (!c.handler)
            Window->SetAutoDownloadHandler(nullptr);
        const QString file = FDir.filePath(QStringLiteral("Refused.zj"));
        EXPECT_FALSE(AutoDownload(file));
        EXPECT_FALSE(QFileInfo::exists(file));
        EXPECT_NE(Window->ExitStatus(), 0);
        EXPECT_FALSE(Window->isVisible());
        EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('\n').toStdString();
    }
}

} // namespace

// Runs the real program as a separate process, which shows what the fixture's tests cannot: the
// exit code the system receives and the text on standard error.
TEST(ProgramCommandLine, AFailedAutoDownloadEndsWithAFailingStatusAndLeavesNoFile)
{
    // A copy of the program beside a zj.ini whose service address nobody answers.
    QTemporaryDir home;
    // Beside the build's program: the temporary folder may forbid running programs.
    QTemporaryDir program(QFileInfo(build_paths::Program()).absolutePath() + QStringLiteral("/autodownload-XXXXXX"));
    ASSERT_TRUE(program.isValid());
    const QString zj = QDir(program.path()).filePath(QStringLiteral("zj"));
    ASSERT_TRUE(QFile::copy(build_paths::Program(), zj));
    ASSERT_TRUE(QFile::setPermissions(zj, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(QFile::copy(build_paths::SystemArchive(), QDir(program.path()).filePath(QStringLiteral("ZJSYS.DAT"))));
    {
        // The block closes the file at its end, so the settings are on disk before the program
        // starts.
        QFile ini(QDir(program.path()).filePath(QStringLiteral("zj.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[ORVANE]\nProductionAddress=https://127.0.0.1:1\n");
    }
    const QString file = QDir(home.path()).filePath(QStringLiteral("Open 2025.zj"));
    QProcess process;
    process.setProcessEnvironment(FreshMachineEnvironment(home));
    process.start(zj, {QStringLiteral("-autodownload"), file, QStringLiteral("OPEN25"), QStringLiteral("referee")});
    ASSERT_TRUE(process.waitForStarted(60000));
    process.write("s3cret\n");
    // Closes the input once the pending password has been written, so the program sees the end of
    // its input and cannot wait for more.
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(120000));
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    // Checked beside the exit code because that code means nothing after a crash; the failure has
    // to be an orderly exit.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(process.exitCode(), 0) << errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
    // The message must name the tournament that failed, but the password must not appear in it.
    EXPECT_TRUE(errors.contains(QStringLiteral("OPEN25"))) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("s3cret")));
}
