// The LTA results dialog: its log on showing, the workbook saved through the chooser, and the upload to a
// loopback FTP server with the account taken from the options' secrets file.
#include "database/DatamodSettings.h"
#include "exchange/ui/LTAResults.h"
#include "foundation/Configuration.h"
#include "platform/sheet/XlsReader.h"
#include "platform/system/Edition.h"
#include "platform/system/OptionsStore.h"
#include "tests/exchange/imports/ImportFileFixture.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/FtpStandIn.h"
#include "tests/support/ScriptedFileChooser.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// Runs the LTA results dialog as a user would: showing it fills the log and enables its buttons,
// Save writes a workbook and Upload sends one to an FTP server started by the test. The upload
// finds its account in the options store, which ScopedUploadSetting fills and empties again while
// it also redirects the temporary folder. Tests that upload therefore create that object first,
// then the server, store the account and only then show the dialog and click. Most tests work on
// the graph built by the model fixture; the last uses an open file, because the tournament number
// is one of its settings.
const QString kUploadUser = QStringLiteral("county-results");
const QString kUploadPassword = QStringLiteral("pa55-Word-1");
const QString kReceived =
    QStringLiteral("Your tournament results have been received and we will contact you with any issues.");
// Shown when the session is there but the folder or the file is refused. A failed login gives a
// different text.
const QString kAutoSubmitFailed =
    QStringLiteral("Auto Submit failed, your results did not load successfully, please check you are connected to "
                   "the internet. If the problem persists please send the whole TZJ file to your local county office.");

// The upload account in the options' secrets file and the temporary folder pointed at a folder of the test's
// own, so that a temporary file left behind shows; both are put back afterwards.
class ScopedUploadSetting {
  public:
    // Temp is declared before FSavedTemp, so its folder is made under the old temporary path
    // before TMPDIR is read and then pointed at it.
    ScopedUploadSetting() : FSavedTemp(qgetenv("TMPDIR")) { qputenv("TMPDIR", QFile::encodeName(Temp.path())); }
    ~ScopedUploadSetting()
    {
        // Overwrites the account with empty values, since the test without an account counts on
        // finding none. The body runs before the members are destroyed, so TMPDIR is put back
        // before the folder it names is removed.
        SetAccount({}, {}, {});
        qputenv("TMPDIR", FSavedTemp);
    }
    void SetAccount(const QString& host, const QString& user, const QString& password)
    {
        // The store belongs to the running edition, the same one whose secrets file the dialog
        // names when no account is set up.
        TOptionsStore store(EditionCode(Edition()));
        store.WriteSecret(TfrmLTAResults::UploadAccountGroup(), "Host", host);
        store.WriteSecret(TfrmLTAResults::UploadAccountGroup(), "User", user);
        store.WriteSecret(TfrmLTAResults::UploadAccountGroup(), "Password", password);
    }
    // Hidden files are listed too, so that a temporary file with a leading dot cannot go
    // unnoticed.
    QStringList TemporaryFiles() const { return QDir(Temp.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir Temp;

  private:
    QByteArray FSavedTemp;
};

// Gives the sheet names of a workbook the server received. The reader wants a file, so the bytes
// are written into the folder first; if that fails the list is empty and the caller's comparison
// fails.
QStringList SheetsOf(const TFtpStoredFile& stored, const QString& folder)
{
    const QString file = QDir(folder).filePath(QStringLiteral("received.xls"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(stored.Data);
    // Closing flushes the buffered bytes, without which the reader could find an incomplete file.
    out.close();
    return ReadXlsWorkbook(file).SheetNames();
}

class LTAResultsDialogTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        T->TournamentInformation = T->TournamentInformations->Add();
        // The colon is there on purpose: it has to disappear from the file names offered and
        // uploaded.
        T->TournamentInformation->FTournamentName = "Spring Open: 2026";
        // A player without a member ID gives the checks something to report in the log.
        P2->FMemberID = "";
    }
    ScopedFileChooser Chooser;
    ScopedPrompter Prompter;
    QTemporaryDir Dir;
};

TEST_F(LTAResultsDialogTest, ShowingLogsTheChecksAndSaveWritesTheWorkbook)
{
    TfrmLTAResults dialog;
    EXPECT_FALSE(dialog.btnSave->isEnabled());
    EXPECT_FALSE(dialog.btnUpload->isEnabled());
    // The checks run on showing, and only then do Save and Upload become available.
    dialog.show();
    ASSERT_TRUE(dialog.btnSave->isEnabled());
    EXPECT_TRUE(dialog.btnUpload->isEnabled());
    QStringList lines;
    for (int i = 0; i < dialog.lvLog->topLevelItemCount(); ++i)
        lines << dialog.lvLog->topLevelItem(i)->text(0);
    EXPECT_TRUE(lines.contains(QStringLiteral("ERROR: Player %1 has no member-ID").arg(P2->FormatName())))
        << lines.join('|').toStdString();
    EXPECT_FALSE(dialog.lvLog->topLevelItem(0)->icon(0).isNull());

    // The name is given without an extension; the dialog adds .xls, as the reading below expects.
    const QString file = Dir.filePath("saved");
    Chooser->Answers.push_back(file);
    dialog.btnSave->click();
    ASSERT_EQ(Chooser->Requests.size(), 1);
    EXPECT_EQ(Chooser->Requests[0].Start, "Spring Open 2026");
    EXPECT_EQ(Chooser->Requests[0].Filter, "XLS (*.xls)");
    EXPECT_EQ(ReadXlsWorkbook(file + ".xls").SheetNames(), QStringList({"Results", "Offences"}));

    // Cancelling the chooser writes nothing and says nothing.
    dialog.btnSave->click();
    // The messages were not cleared in between, so this covers the successful save as well as the
    // cancelled one.
    EXPECT_TRUE(Prompter->Messages.isEmpty());
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(LTAResultsDialogTest, UploadStoresTheWorkbookInTheResultsFolderAndLeavesNoTemporaryFile)
{
    ScopedUploadSetting setting;
    FtpStandIn server(kUploadUser, kUploadPassword, {QStringLiteral("ASoR")});
    ASSERT_TRUE(server.Listening());
    setting.SetAccount(server.Host(), kUploadUser, kUploadPassword);
    TfrmLTAResults dialog;
    dialog.show();
    ASSERT_TRUE(dialog.btnUpload->isEnabled());
    dialog.btnUpload->click();
    // Compared as a whole list, which also guards the access to the first type below.
    ASSERT_EQ(Prompter->Messages, QStringList{kReceived});
    EXPECT_EQ(Prompter->Types[0], TMsgDlgType::mtInformation);
    const std::vector<TFtpStoredFile> files = server.Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].Folder, "ASoR");
    // The name is the cleaned tournament name, an underscore and the tournament number. Here the
    // number is empty and the underscore stays.
    EXPECT_EQ(files[0].Name, "Spring Open 2026_.XLS") << "without a tournament number";
    EXPECT_EQ(SheetsOf(files[0], Dir.path()), QStringList({"Results", "Offences"}));
    const QStringList commands = server.Commands();
    // Either command asks for a passive data connection, which the client opens itself; which of
    // the two it picks is left free.
    EXPECT_TRUE(commands.contains("EPSV") || commands.contains("PASV")) << commands.join('|').toStdString();
    EXPECT_TRUE(setting.TemporaryFiles().isEmpty()) << setting.TemporaryFiles().join('|').toStdString();
}

TEST_F(LTAResultsDialogTest, ARefusedFolderOrFileShowsTheFailureAndTheWorkbookCanBeSentAgain)
{
    ScopedUploadSetting setting;
    FtpStandIn server(kUploadUser, kUploadPassword, {QStringLiteral("ASoR")});
    // The host is stored with its scheme here, and the last upload of this test shows that this
    // form works too.
    setting.SetAccount("ftp://" + server.Host(), kUploadUser, kUploadPassword);
    TfrmLTAResults dialog;
    dialog.show();
    // The first pass refuses the folder, the second lets the folder through and refuses the file,
    // so both steps after the login are seen to fail.
    for (const bool refuseFolder : {true, false}) {
        Prompter->Messages.clear();
        Prompter->Types.clear();
        server.RefuseFolder = refuseFolder;
        server.RefuseStore = !refuseFolder;
        dialog.btnUpload->click();
        ASSERT_EQ(Prompter->Messages, QStringList{kAutoSubmitFailed}) << "refused folder: " << refuseFolder;
        EXPECT_EQ(Prompter->Types[0], TMsgDlgType::mtError);
        EXPECT_TRUE(setting.TemporaryFiles().isEmpty()) << "also after a failure";
    }
    EXPECT_TRUE(server.Files().empty());
    // RefuseFolder is already false from the second pass, so the server now accepts everything.
    // The same dialog is used again without being shown anew.
    server.RefuseStore = false;
    Prompter->Messages.clear();
    dialog.btnUpload->click();
    EXPECT_EQ(Prompter->Messages, QStringList{kReceived});
    EXPECT_EQ(server.Files().size(), 1u);
}

TEST_F(LTAResultsDialogTest, AFailedLoginShowsTheClientsErrorWithoutThePassword)
{
    ScopedUploadSetting setting;
    // The server expects a password other than the one stored, so the session ends at the login.
    FtpStandIn server(kUploadUser, QStringLiteral("another"), {QStringLiteral("ASoR")});
    setting.SetAccount(server.Host(), kUploadUser, kUploadPassword);
    TfrmLTAResults dialog;
    dialog.show();
    dialog.btnUpload->click();
    ASSERT_EQ(Prompter->Messages.size(), 1);
    EXPECT_NE(Prompter->Messages[0], kAutoSubmitFailed) << "no session: the client's own error";
    EXPECT_EQ(Prompter->Types[0], TMsgDlgType::mtError);
    // The client's error text goes straight to the user, so the password must not be part of it.
    EXPECT_FALSE(Prompter->Messages[0].contains(kUploadPassword));
    EXPECT_TRUE(server.Files().empty());
}

TEST_F(LTAResultsDialogTest, WithoutAnAccountUploadSaysWhereItGoesAndSaveStillWorks)
{
    // No account is stored, but the object is still needed to watch the temporary folder.
    ScopedUploadSetting setting;
    TfrmLTAResults dialog;
    dialog.show();
    dialog.btnUpload->click();
    ASSERT_EQ(Prompter->Messages.size(), 1);
    const QString message = Prompter->Messages[0];
    EXPECT_TRUE(message.contains("not set up")) << message.toStdString();
    EXPECT_TRUE(message.contains(TfrmLTAResults::UploadAccountGroup()));
    // The message names the group and the full file, in the platform's own separators, so that the
    // user can find where the account belongs.
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(TOptionsStore(EditionCode(Edition())).SecretsFileName())));
    EXPECT_TRUE(setting.TemporaryFiles().isEmpty());

    const QString file = Dir.filePath("kept");
    Chooser->Answers.push_back(file);
    dialog.btnSave->click();
    EXPECT_EQ(ReadXlsWorkbook(file + ".xls").SheetNames(), QStringList({"Results", "Offences"}));
}

// With a file open the tournament number comes from its settings; one that names a path is cleaned.
class LTAResultsUploadFileTest : public ImportFileTest {
  protected:
    ScopedPrompter Prompter;
};

TEST_F(LTAResultsUploadFileTest, ATournamentNumberThatNamesAPathStaysInTheResultsFolder)
{
    // The dialog is given no tournament and works on the global one, so the data set below counts
    // only if that is the fixture's.
    ASSERT_EQ(::Tournament, &FTournament);
    FTournament.TournamentInformation = FTournament.TournamentInformations->Add();
    FTournament.TournamentInformation->FTournamentName = "County Closed";
    // Spaces around it and a step to the parent folder: of " ../x " only "x" may be left, which
    // gives "County Closed_x.XLS" in the usual folder.
    WriteSettingString(QStringLiteral("TournamentNr"), QStringLiteral(" ../x "));
    ScopedUploadSetting setting;
    FtpStandIn server(kUploadUser, kUploadPassword, {QStringLiteral("ASoR")});
    setting.SetAccount(server.Host(), kUploadUser, kUploadPassword);
    TfrmLTAResults dialog;
    dialog.show();
    dialog.btnUpload->click();
    EXPECT_EQ(Prompter->Messages, QStringList{kReceived});
    const std::vector<TFtpStoredFile> files = server.Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].Folder, "ASoR");
    EXPECT_EQ(files[0].Name, "County Closed_x.XLS");
}

} // namespace
