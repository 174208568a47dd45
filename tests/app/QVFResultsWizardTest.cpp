// The results submission wizard opened by the main window's command, against the loopback federation service
// and a recording backup uploader: what is sent and stored after an accepted upload, a refusal, a fault and a
// lost connection, the publication choice and its warning, the federation's match changes looked at first, and
// the off-site copy of the tournament file.
#include "database/DatamodSettings.h"
#include "federation/FederationContractTypes.h"
#include "federation/FederationService.h"
#include "federation/FederationSoap.h"
#include "federation/QVFBackupUpload.h"
#include "federation/ui/OnlineResultsQVF.h"
#include "federation/ui/QVFResults.h"
#include "foundation/Archive.h"
#include "foundation/Configuration.h"
#include "online/HttpsTransfer.h"
#include "platform/system/Edition.h"
#include "platform/system/OptionsStore.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/federation/SoapResponder.h"
#include "tests/support/ClosingPort.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/ReservedPort.h"
#include "tests/support/SshServer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <optional>

namespace {

// Used both in zj.ini and in the responder, so that the namespaces the program writes and those
// the service answers with agree.
const QString kServiceHost = QStringLiteral("ns.example");
const QString kPassword = QStringLiteral("pw-Director9");
const QString kBackupPassword = QStringLiteral("backup-Secret7");
// The two rows of tournamentday in the test file. The final is planned at 46001.5, which is
// halfway through kDay2.
constexpr double kDay1 = 46000;
constexpr double kDay2 = 46001;

// Records what it was asked to send; with Forward set it sends by SFTP as the program does.
class TRecordingUploader : public TBackupUploader {
  public:
    TFtpResult Upload(const TSftpAccount& account, const QString& localFile, const QString& remoteName) override
    {
        // Everything is recorded before a transfer is tried, so a test can still look up the
        // archive's path after a failed one.
        Names << remoteName;
        Files << localFile;
        QFile archive(localFile);
        // The bytes are taken now because the wizard removes the archive after the transfer; later
        // there is nothing left to compare with.
        Contents << (archive.open(QIODevice::ReadOnly) ? archive.readAll() : QByteArray());
        Users << account.User;
        ArchiveSizes << QFileInfo(localFile).size();
        // The connection's state at the moment of transfer, which shows whether the tournament
        // file was opened again before the upload and not just after it.
        DatabaseOpen << (DM && DM->ADOConnection1.Connected());
        if (Forward)
            return SftpUpload(account, localFile, remoteName, 10000);
        // Left at its default this counts as a successful upload, which the tests that expect "OK"
        // without Forward rely on.
        return Result;
    }
    QStringList Names;
    QStringList Files;
    QList<QByteArray> Contents;
    QStringList Users;
    QList<qint64> ArchiveSizes;
    QList<bool> DatabaseOpen;
    TFtpResult Result;
    bool Forward = false;
};

// One line of the wizard's task list, copied out because the list goes with the wizard. State is
// compared with the wizard's KTask values.
struct TTaskLine {
    QString Caption;
    QString Status;
    int State;
};

// What the match changes showed when they opened over the wizard.
struct TShownChanges {
    // The boxes shown up to the moment the changes opened. One entry here proves that the user was
    // told before the dialog came up, not after.
    QStringList MessagesBefore;
    QString UserName;
    QString Password;
    int Results;
    // True when either of the two buttons was enabled, so false means that both were disabled.
    bool WizardButtonsEnabled;
};

// A test opens a file in an edition with Open, sets the service's answers, and runs the wizard
// with Submit. It then compares the recorded requests, message boxes, task lines, stored settings
// and uploads. Open has to come first: it sets the edition on which the window, the secrets and
// the wizard's behaviour depend.
class QVFResultsWizardTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        TFileWindowTest::SetUp();
        // The program's folder of the test: the build's system data archive beside a zj.ini naming the stand-in.
        const QFileInfo archive(build_paths::SystemArchive());
        ASSERT_TRUE(QFile::copy(archive.absoluteFilePath(), FDir.filePath(archive.fileName())));
        Trusted = MakeTestCertificate(FDir.path(), QStringLiteral("trusted"));
        SetTrustedCertificateFile(Trusted.CertFile);
        ASSERT_NE(ServicePort.Port(), 0);
        Https = std::make_unique<HttpsStandIn>(Trusted, Service.Handler(), ServicePort.Port());
        ASSERT_TRUE(Https->Listening());
        // Without a BackupHostKey line the account counts as incomplete and the backup fails
        // before the uploader is asked. The recording uploader does not compare the key; only a
        // forwarded upload needs the right one.
        WriteIni(QStringLiteral("BackupHostKey=SHA256:47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU\n"));
        SetProgramFolder(FDir.path());
        // The previous uploader is kept so that TearDown can put it back; the setting is shared by
        // the whole process.
        FSavedUploader = SetBackupUploader(Uploader);
    }
    void TearDown() override
    {
        SetBackupUploader(FSavedUploader);
        // FEdition still holds here, since members go only after TearDown. The secrets emptied are
        // therefore those of the edition opened last.
        TOptionsStore store(EditionCode(Edition()));
        for (const char* name : {"Host", "User", "Password"})
            store.WriteSecret(kBackupAccountGroup, QLatin1String(name), QString());
        Https.reset();
        SetTrustedCertificateFile(QString());
        FederationUserName().clear();
        TFileWindowTest::TearDown();
    }
    void WriteIni(const QString& extra)
    {
        // Replaces the whole file. The extra text lands inside the [QVF] section and has to bring
        // its own line end. Tests call this again after Open to change or drop the host key, and
        // the next backup goes by the new content.
        QFile ini(QDir(FDir.path()).filePath(QStringLiteral("zj.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(("[QVF]\nServiceURL=" + Https->BaseUrl() + QLatin1StringView(kServicePath) +
                   "\nNamespaceHost=" + kServiceHost + "\n" + extra)
                      .toUtf8());
    }
    void WriteBackupAccount(const QString& host)
    {
        // The store is chosen by the current edition, so this must run after the edition has been
        // set.
        TOptionsStore store(EditionCode(Edition()));
        store.WriteSecret(kBackupAccountGroup, QStringLiteral("Host"), host);
        store.WriteSecret(kBackupAccountGroup, QStringLiteral("User"), QStringLiteral("SeniorsBackup"));
        store.WriteSecret(kBackupAccountGroup, QStringLiteral("Password"), kBackupPassword);
    }

    // Two validated men, Ann and Bob, in a singles final on the second of two days; played (Ann won) unless
    // asked otherwise, and Bob has a code violation. The men's key is the one given.
    static QStringList Tournament(bool played, const QString& mensKey = QStringLiteral("S-123"))
    {
        QStringList statements = {
            QStringLiteral("insert into event (id, name, eventtype, gender) values (1, 'Singles', 1, 1)"),
            QStringLiteral("insert into stage (id, name, event, displayorder, stagetype) values (1, 'Main Draw', 1, 1, 1)"),
            QStringLiteral("insert into draw (id, event, stage, name, drawgroup, [position], drawtype, drawsize) "
                           "values (5, 1, 1, 'Main', 1, 1, 1, 2)"),
            QStringLiteral("insert into player (id, name, firstname, memberid, gender, playertype, validated) values "
                           "(11, 'Ann', 'A', 'M-1', 1, 1, 1), (12, 'Bob', 'B', 'M-2', 1, 1, 1)"),
            QStringLiteral("insert into entry (id, event, player1) values (11, 1, 11), (12, 1, 12)"),
            QStringLiteral("insert into playermatch (draw, event, planning, wn, entry) values "
                           "(5, 1, 2001, 1001, 11), (5, 1, 2002, 1001, 12)"),
            QStringLiteral("insert into codeviolation (id, player, code, cvdate, event) values (1, 12, 1, 46000, 1)"),
            QStringLiteral("insert into tournamentday (id, tournamentday) values (1, 46000), (2, 46001)")};
        // Played or not, the final keeps the same planned time on the second day. Publishing up to
        // the first day therefore leaves a match scheduled later, which is what the warning tests
        // need.
        if (played)
            statements << QStringLiteral("insert into playermatch (draw, event, planning, van1, van2, entry, winner, "
                                         "team1set1, team2set1, team1set2, team2set2, plandate) values "
                                         "(5, 1, 1001, 2001, 2002, 11, 1, 6, 4, 6, 3, 46001.5)");
        else
            statements << QStringLiteral("insert into playermatch (draw, event, planning, van1, van2, plandate) "
                                         "values (5, 1, 1001, 2001, 2002, 46001.5)");
        // An empty key writes no row at all, so the file is one in which the men's key was never
        // entered.
        if (!mensKey.isEmpty())
            statements << QStringLiteral("insert into Settings (name, Value) values ('TournamentIDMens', '%1')")
                              .arg(mensKey);
        return statements;
    }
    void Open(int edition, const QStringList& statements)
    {
        // emplace ends the previous edition before it starts the new one, so a test can open files
        // in several editions one after another.
        FEdition.emplace(edition);
        // The counter gives each file its own name, so opening a second time within a test never
        // meets the first file.
        const QString file =
            MakeFile(QStringLiteral("results%1.zj").arg(++FFiles), TfrmMain::CurrentStructureVersion, statements);
        // The tournament is closed and the old window destroyed before the new one is made,
        // because the model and the database module are shared between them.
        Window->CloseTournament();
        Window.reset();
        // Made after the edition is set, so that the window's commands are those of this edition.
        Window = std::make_unique<TfrmMain>();
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
        Window->InitMenus();
        // The secrets file is the edition's.
        WriteBackupAccount(QStringLiteral("sftp.example"));
    }
    void AnswerBool(const char* operation, bool value)
    {
        // For IsTournamentResultsUploadable and true this gives
        // <IsTournamentResultsUploadableResult>true</IsTournamentResultsUploadableResult>, which
        // Response then wraps.
        const QString result =
            QStringLiteral("<%1Result>%2</%1Result>")
                .arg(QLatin1String(operation), value ? QStringLiteral("true") : QStringLiteral("false"));
        Service.Answer(operation, TSoapResponder::Ok(Response(operation, result)));
    }
    // An operation without a return value answers with an empty response element.
    void AnswerVoid(const char* operation) { Service.Answer(operation, TSoapResponder::Ok(Response(operation, {}))); }
    void AnswerFatal(const char* operation, const QString& message)
    {
        // The text the wizard has to show is the Message inside the fault's detail; "reason" is
        // the fault's general text, so a test can tell which of the two was used.
        Service.Answer(operation,
                       TSoapResponder::Fault(QStringLiteral("reason"),
                                             QStringLiteral(R"(<FatalFaultContract xmlns="%1"><Message>%2</Message>)"
                                                            "<ReferenceId>r1</ReferenceId></FatalFaultContract>")
                                                 .arg(Service.FaultNs(), message)));
    }
    QString Response(const char* operation, const QString& result) const
    {
        return QStringLiteral("<%1Response xmlns=\"%2\">%3</%1Response>")
            .arg(QLatin1String(operation), Service.ServiceNs(), result);
    }
    // Every operation answers as an accepting service does.
    void Accepting()
    {
        // Answers are kept by operation and a later one replaces an earlier one. A test calls this
        // first and then overrides the single operation it wants to go wrong.
        for (const char* operation : {"IsTournamentResultsUploadable", "IsTournamentCodeOfConductUploadable"})
            AnswerBool(operation, true);
        for (const char* operation : {"SetTournamentResults", "SetTournamentCodeOfConduct",
                                      "SetTournamentCodeOfConductPayment"})
            AnswerVoid(operation);
    }
    // The federation's match changes since the last download: with pending, a result for the final.
    void AnswerMatchChanges(bool pending)
    {
        // Needs an open tournament when a change is pending, because the match is looked up in the
        // model. Without one the reply is an empty list of changes.
        auto reply = MakeContract(ChangeDeltaDataContractType());
        if (pending) {
            const TMatch* finalMatch = nullptr;
            for (const TMatch* match : *FTournament.Matches)
                if (match->FPlanning == 1001)
                    finalMatch = match;
            // A failed assertion leaves only this helper, not the test that called it; the answer
            // is then simply not set.
            ASSERT_NE(finalMatch, nullptr);
            TContract& result = reply->AddItem("MatchChangeDelta");
            // The change is tied to the match by the identifier the program itself derives, so the
            // dialog can find the match again.
            result.SetString("PublicMatchId", finalMatch->QVFMatchID());
            // Side 2 wins 6-4 6-3 here, while the played file has side 1 winning by the same
            // score, so the change never agrees with what is stored.
            result.SetInt("WinningSide", 2);
            result.SetInt("StatusId", 0);
            result.SetInt("ScoringFormatId", 0);
            for (const auto& [name, score] : {std::pair{"Set1Side1Score", 4}, {"Set1Side2Score", 6},
                                              {"Set2Side1Score", 3}, {"Set2Side2Score", 6}})
                result.SetInt(name, score);
        }
        const QString written = QString::fromUtf8(WriteSoapContract(
            "GetTournamentChangeDeltaResult", TSoapNamespace::TournamentManagement, *reply,
            TSoapNamespaces(kServiceHost)));
        Service.Answer("GetTournamentChangeDelta",
                       TSoapResponder::Ok(Response("GetTournamentChangeDelta", written)));
    }
    QStringList Operations() const
    {
        QStringList operations;
        // Turns a header such as "urn:SetTournamentResults", quotes included, into the bare name.
        // The list follows the order of arrival and keeps growing over several submissions in one
        // test.
        for (const TStandInRequest& request : Https->Requests())
            operations << QString::fromLatin1(request.Header("SOAPAction")).remove(u'"').remove(QStringLiteral("urn:"));
        return operations;
    }
    QByteArray RequestBody(const QString& operation) const
    {
        // Gives the first request of that operation only; an operation that was never sent gives
        // an empty body, in which no text is found.
        for (const TStandInRequest& request : Https->Requests())
            if (request.Header("SOAPAction") == "\"urn:" + operation.toLatin1() + "\"")
                return request.Body;
        return QByteArray();
    }
    static QList<TTaskLine> Tasks(const TfrmQVFResults& wizard)
    {
        QList<TTaskLine> lines;
        for (int i = 0; i < wizard.lvTasks->topLevelItemCount(); ++i)
            lines.append({wizard.lvTasks->topLevelItem(i)->text(0), wizard.lvTasks->topLevelItem(i)->text(1),
                          wizard.TaskState(i)});
        return lines;
    }
    // Runs the main window's results command; the wizard is handed to the steps, which end with Next pressed
    // on the first page, and its task lines are kept.
    bool Submit(const std::function<void(TfrmQVFResults&)>& prepare = {})
    {
        // A missing command gives false, so the caller's assertion on Submit fails instead of a
        // null pointer being used.
        TCommandAction* action = Window->Action(QStringLiteral("TournamentQVFResults"));
        if (!action)
            return false;
        // The command is shown and made available by hand, so what is left to decide whether it is
        // enabled is the registered launcher.
        action->setVisible(true);
        action->SetAvailable(true);
        EXPECT_TRUE(action->isEnabled()) << "the wizard is registered";
        return WithModalDialog(
            "frmQVFResults", [action] { action->Execute(); },
            [&](QDialog* dialog) {
                auto& wizard = *static_cast<TfrmQVFResults*>(dialog);
                wizard.edtUsername->setText(QStringLiteral("director"));
                wizard.edtPassword->setText(kPassword);
                // Runs after the log-on is filled in and before Next, so a test can choose the
                // publication day or press buttons of its own first.
                if (prepare)
                    prepare(wizard);
                // The click returns only when the run has ended or the wizard has stayed on its
                // first page. The lines, page and subtitle read next are therefore final.
                Press(wizard, wizard.btnNext);
                Lines = Tasks(wizard);
                Page = wizard.ActivePage();
                Subtitle = wizard.lblPageSubtitle->text();
                ButtonsEnabled = wizard.btnNext->isEnabled() && wizard.btnGetUpdate->isEnabled();
            });
    }
    // Presses a button of the wizard's first page; the match changes it may open are looked at and closed
    // with their "Cancel".
    void Press(TfrmQVFResults& wizard, QPushButton* button)
    {
        // Only edition 1 looks at the match changes.
        if (Edition() != 1) {
            button->click();
            return;
        }
        // The result is ignored on purpose: without pending changes no dialog opens, and the tests
        // see that from ShownChanges staying empty.
        WithModalDialog(
            "frmOnlineResultsQVF", [button] { button->click(); },
            [&](QDialog* dialog) {
                auto& changes = *static_cast<TfrmOnlineResultsQVF*>(dialog);
                ShownChanges.append({FPrompter->Messages, changes.edtUsername->text(), changes.edtPassword->text(),
                                     changes.lvResults->topLevelItemCount(),
                                     wizard.btnNext->isEnabled() || wizard.btnGetUpdate->isEnabled()});
                // The button's click is still running underneath; closing the changes lets it
                // return to the wizard.
                changes.Button2->click();
            });
    }
    void ExpectNoPasswordShown() const
    {
        // Looks at the message boxes only, for the federation's password as well as the backup
        // account's.
        for (const QString& message : FPrompter->Messages) {
            EXPECT_FALSE(message.contains(kPassword)) << message.toStdString();
            EXPECT_FALSE(message.contains(kBackupPassword)) << message.toStdString();
        }
    }
    // The default of -1 tells "never stored" apart from 0, which is stored when no day is
    // published.
    double Published() const { return ReadSettingFloat(QStringLiteral("LastPublicationCompleted"), -1); }

    // Optional because the edition is known only when a test calls Open, and may be replaced by a
    // later call.
    std::optional<ScopedEdition> FEdition;
    TTestCertificate Trusted;
    // Declared before Https, which is given its handler, so it outlives the server that calls it.
    TSoapResponder Service{kServiceHost};
    // The service's port, held for the whole test: once the stand-in is gone, a connection is refused there.
    TReservedPort ServicePort;
    std::unique_ptr<HttpsStandIn> Https;
    std::shared_ptr<TRecordingUploader> Uploader = std::make_shared<TRecordingUploader>();
    std::shared_ptr<TBackupUploader> FSavedUploader;
    QList<TTaskLine> Lines;
    // The wizard's page when the submission ended: 0 is the first page, 1 the progress page, and
    // -1 means that no submission has been run.
    int Page = -1;
    // The progress page's subtitle once the submission ended.
    QString Subtitle;
    bool ButtonsEnabled = false;
    // Added to by each press that opens the changes and not emptied by Submit, so a test with
    // several presses counts them all.
    QList<TShownChanges> ShownChanges;
    int FFiles = 0;
};

const QString kStopped =
    QStringLiteral("Sending the data to the QVF stopped: the task list shows which step did not complete.");

TEST_F(QVFResultsWizardTest, ACompleteTournamentSendsResultsAndConductStoresThePublicationAndUploadsTheBackup)
{
    Open(6, Tournament(true));
    EXPECT_EQ(Window->Action(QStringLiteral("TournamentQVFResults"))->text(), "Send QVF Results...");
    Accepting();
    // Item 1 is "All". Item 0 is "None" and the days start at 2.
    ASSERT_TRUE(Submit([](TfrmQVFResults& wizard) { wizard.cbDays->setCurrentIndex(1); }));

    // The order matters as well as the names: for the results and for the conduct alike, the
    // service is first asked whether it takes them and only then sent the data.
    EXPECT_EQ(Operations(), QStringList({"IsTournamentResultsUploadable", "SetTournamentResults",
                                         "IsTournamentCodeOfConductUploadable", "SetTournamentCodeOfConduct"}));
    EXPECT_TRUE(RequestBody("IsTournamentResultsUploadable").contains("S-123"));
    ASSERT_EQ(FPrompter->Messages.size(), 1) << FPrompter->Messages.join('|').toStdString();
    EXPECT_TRUE(FPrompter->Messages.first().startsWith("The tournament is now complete."));
    // "All" (stored as 0) publishes up to the last tournament day.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("PublishScheduledMatches"), -1), 0);
    EXPECT_EQ(Published(), kDay2);
    // The published day lives in two places, the file's settings and the open tournament, and both
    // have to move together.
    EXPECT_EQ(FTournament.FPublishedUntil, kDay2);
    EXPECT_EQ(FederationUserName(), "director");

    ASSERT_EQ(Lines.size(), 3);
    EXPECT_EQ(Lines[0].Caption, "Upload tournament data S-123");
    EXPECT_EQ(Lines[1].Caption, "Upload tournament code of conduct S-123");
    EXPECT_EQ(Lines[2].Caption, "Upload backup");
    for (const TTaskLine& line : Lines) {
        EXPECT_EQ(line.Status, "OK") << line.Caption.toStdString();
        EXPECT_EQ(line.State, TfrmQVFResults::KTaskDone) << line.Caption.toStdString();
    }
    EXPECT_EQ(Page, 1) << "the progress page stays";
    EXPECT_EQ(Subtitle, "The data has been sent to the QVF.");

    // The archive is named after the tournament key; with only a men's key that is the key plus
    // the extension.
    ASSERT_EQ(Uploader->Names, QStringList({"S-123.ZJBACKUP"}));
    EXPECT_EQ(Uploader->Users, QStringList({"SeniorsBackup"}));
    EXPECT_GT(Uploader->ArchiveSizes.value(0), 0);
    EXPECT_TRUE(Uploader->DatabaseOpen.value(0)) << "open again before the transfer";
    EXPECT_FALSE(QFile::exists(Uploader->Files.value(0))) << "the archive holds personal data";
    EXPECT_TRUE(FModule.ADOConnection1.Connected());
    ExpectNoPasswordShown();
}

TEST_F(QVFResultsWizardTest, ARefusedUploadIsMarkedFailedAndSaidAndNeitherStoresThePublicationNorUploadsTheBackup)
{
    Open(6, Tournament(true));
    Accepting();
    // Replaces the accepting answer set just above for this one operation; the conduct is still
    // accepted.
    AnswerBool("IsTournamentResultsUploadable", false);
    ASSERT_TRUE(Submit());

    EXPECT_FALSE(Operations().contains("SetTournamentResults"));
    EXPECT_TRUE(Operations().contains("SetTournamentCodeOfConduct")) << "the conduct step still runs";
    ASSERT_GE(Lines.size(), 1);
    EXPECT_EQ(Lines[0].Status, "Failed");
    EXPECT_EQ(Lines[0].State, TfrmQVFResults::KTaskFailed);
    EXPECT_TRUE(FPrompter->Messages.contains(kResultsNotAccepted)) << FPrompter->Messages.join('|').toStdString();
    EXPECT_EQ(Published(), -1);
    EXPECT_EQ(FTournament.FPublishedUntil, 0);
    // A refusal holds the backup back even though the conduct went through. A fault while the
    // results are being sent does not, as the next test shows.
    EXPECT_TRUE(Uploader->Names.isEmpty());
    for (const TTaskLine& line : Lines)
        EXPECT_NE(line.Caption, "Upload backup");
    // The page no longer asks to wait for a submission that has stopped.
    EXPECT_EQ(Subtitle, kStopped);

    // The conduct check refused as well: its line fails and says so too.
    FPrompter->Messages.clear();
    // The second submission runs in the same window with the results still refused, so now both
    // checks answer no.
    AnswerBool("IsTournamentCodeOfConductUploadable", false);
    ASSERT_TRUE(Submit());
    // Two lines, not four: the command opens a new wizard with an empty task list.
    ASSERT_EQ(Lines.size(), 2);
    EXPECT_EQ(Lines[1].Caption, "Upload tournament code of conduct S-123");
    EXPECT_EQ(Lines[1].Status, "Failed");
    // One box for each of the two refused checks; the messages of the first submission were
    // cleared above.
    EXPECT_EQ(FPrompter->Messages.count(kResultsNotAccepted), 2);
    EXPECT_TRUE(Uploader->Names.isEmpty());
}

TEST_F(QVFResultsWizardTest, AFaultOnTheResultsIsShownAndTheConductStillGoes)
{
    Open(6, Tournament(true));
    Accepting();
    // Here the check still says yes and the fault comes only when the data itself is sent.
    AnswerFatal("SetTournamentResults", QStringLiteral("Draw sheet rejected"));
    ASSERT_TRUE(Submit());

    EXPECT_EQ(Operations(), QStringList({"IsTournamentResultsUploadable", "SetTournamentResults",
                                         "IsTournamentCodeOfConductUploadable", "SetTournamentCodeOfConduct"}));
    EXPECT_TRUE(FPrompter->Messages.contains("Draw sheet rejected")) << FPrompter->Messages.join('|').toStdString();
    ASSERT_GE(Lines.size(), 2);
    EXPECT_EQ(Lines[0].Status, "Failed");
    EXPECT_EQ(Lines[1].Status, "OK");
    // A backup is made, yet the publication is not stored, because the results themselves did not
    // arrive.
    EXPECT_EQ(Published(), -1);
    // The conduct went through to its end: the submission counts, and the backup follows.
    EXPECT_EQ(Uploader->Names, QStringList({"S-123.ZJBACKUP"}));
}

TEST_F(QVFResultsWizardTest, ALostConnectionMarksTheTaskFailedSaysSoAndEndsTheSubmission)
{
    Open(6, Tournament(true));
    // A port nobody listens on any more; held (ServicePort), so nothing else answers there.
    Https.reset();
    ASSERT_TRUE(Submit());

    // A single line: unlike a refusal or a fault, a lost connection ends the run before the
    // conduct is started.
    ASSERT_EQ(Lines.size(), 1);
    EXPECT_EQ(Lines[0].Status, "Failed");
    EXPECT_EQ(Lines[0].State, TfrmQVFResults::KTaskFailed);
    // The first box is the confirmation asked before anything is sent, the second the report of
    // the failed connection.
    ASSERT_EQ(FPrompter->Messages.size(), 2) << FPrompter->Messages.join('|').toStdString();
    EXPECT_TRUE(FPrompter->Messages[1].startsWith("Sorry, a connection to the QVF server cannot be established."));
    EXPECT_EQ(Subtitle, kStopped);
    EXPECT_TRUE(Uploader->Names.isEmpty());
    EXPECT_EQ(Published(), -1);
    ExpectNoPasswordShown();
}

TEST_F(QVFResultsWizardTest, CancelAtTheConfirmationChangesOnlyTheStoredChoice)
{
    Open(6, Tournament(true));
    Accepting();
    // Used for the first box that asks something, which is the confirmation. Tests that queue no
    // answer get an accepting one.
    FPrompter->Answers = {mrCancel};
    ASSERT_TRUE(Submit([](TfrmQVFResults& wizard) { wizard.cbDays->setCurrentIndex(2); }));

    EXPECT_TRUE(Operations().isEmpty());
    EXPECT_TRUE(Lines.isEmpty());
    // The choice is stored before the confirmation appears, so Cancel does not undo it; item 2,
    // the first day, is stored as 2.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("PublishScheduledMatches"), -1), 2);
    EXPECT_EQ(Published(), -1);
    EXPECT_TRUE(Uploader->Names.isEmpty());
}

TEST_F(QVFResultsWizardTest, ThePublicationListKeepsTheOnlinePublicationsMeaningOfTheStoredChoice)
{
    Open(6, Tournament(true));
    // Stored: 0 all, 1 none, n >= 2 up to day n - 2. The list shows "None", "All" and the days.
    const struct {
        // The value kept in the file's settings, which is numbered differently from the list: 0
        // and 1 change places and the days keep their number.
        int Stored;
        int Index;
    } cases[] = {{0, 1}, {1, 0}, {2, 2}, {3, 3}, {-4, 1}, {256, 0}};
    for (const auto& c : cases) {
        // Two cases lie outside 0 to 255: -4 is shown as "All" and 256 as "None". They have no way
        // back to the stored number, so the reverse is checked only within the range.
        EXPECT_EQ(TfrmQVFResults::IndexOfChoice(c.Stored), c.Index) << c.Stored;
        if (c.Stored >= 0 && c.Stored <= 255) {
            EXPECT_EQ(TfrmQVFResults::ChoiceOfIndex(c.Index), c.Stored) << c.Stored;
        }
    }
    EXPECT_EQ(TfrmQVFResults::ChoiceOfIndex(300), 1) << "an index above 255 is \"None\"";

    // Written before the wizard is made, because the wizard selects its item while it is being
    // built; the stored 1 must show as item 0.
    WriteSettingInteger(QStringLiteral("PublishScheduledMatches"), 1);
    TfrmQVFResults wizard(Window.get());
    // "None", "All" and the two tournament days.
    ASSERT_EQ(wizard.cbDays->count(), 4);
    EXPECT_EQ(wizard.cbDays->itemText(0), "None");
    EXPECT_EQ(wizard.cbDays->itemText(1), "All");
    EXPECT_TRUE(wizard.cbDays->itemText(2).startsWith("Until and incl. "));
    EXPECT_EQ(wizard.cbDays->currentIndex(), 0);
    // Choice 0 means everything and gives the last day, item 1. Choice 2 gives item 2 - 2 = 0, and
    // choice 4 would need item 2, which two days do not have.
    EXPECT_EQ(TfrmQVFResults::DayOfChoice(0), FTournament.TournamentDays->GetItem(1));
    EXPECT_EQ(TfrmQVFResults::DayOfChoice(1), nullptr);
    EXPECT_EQ(TfrmQVFResults::DayOfChoice(2), FTournament.TournamentDays->GetItem(0));
    EXPECT_EQ(TfrmQVFResults::DayOfChoice(4), nullptr) << "a day the tournament does not have";
}

// A file that never chose how far its order of play is published offers "None" in every edition that opens
// the wizard; Next with it publishes no day.
TEST_F(QVFResultsWizardTest, OnAFilesFirstRunNoOrderOfPlayIsOffered)
{
    for (int edition : {1, 2, 6, 7, 8}) {
        SCOPED_TRACE(edition);
        Open(edition, Tournament(true));
        // A new file is opened for each edition, so the default coming back shows that the choice
        // has no row yet.
        ASSERT_EQ(ReadSettingInteger(QStringLiteral("PublishScheduledMatches"), -1), -1) << "never chosen";
        TCommandAction* action = Window->Action(QStringLiteral("TournamentQVFResults"));
        ASSERT_TRUE(action && action->isVisible() && action->isEnabled());
        QString offered;
        ASSERT_TRUE(WithModalDialog("frmQVFResults", [action] { action->Execute(); }, [&offered](QDialog* dialog) {
            offered = static_cast<TfrmQVFResults*>(dialog)->cbDays->currentText();
            // Closed without Next, so the loop sends nothing and needs no answers from the
            // service.
            dialog->reject();
        }));
        EXPECT_EQ(offered, "None");
    }

    Open(6, Tournament(true));
    Accepting();
    // No step changes the list, so this submits with the item the wizard offered by itself.
    ASSERT_TRUE(Submit());
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("PublishScheduledMatches"), -1), 1) << "\"None\" is stored";
    // 0 and not -1: choosing "None" is a decision that gets stored, which is different from never
    // having published.
    EXPECT_EQ(Published(), 0);
    EXPECT_EQ(FTournament.FPublishedUntil, 0);
}

TEST_F(QVFResultsWizardTest, WithNoneChosenNoDayIsPublishedAndZeroIsStored)
{
    Open(6, Tournament(true));
    Accepting();
    // An earlier publication up to the first day. Submitting with "None" has to take it back to 0
    // rather than leave it standing.
    WriteSettingFloat(QStringLiteral("LastPublicationCompleted"), kDay1);
    ASSERT_TRUE(Submit([](TfrmQVFResults& wizard) { wizard.cbDays->setCurrentIndex(0); }));
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("PublishScheduledMatches"), -1), 1);
    EXPECT_EQ(Published(), 0);
}

TEST_F(QVFResultsWizardTest, EditionOneWarnsWhenMatchesAreScheduledAfterThePublishedDay)
{
    // No men's key; the women's tournament has one, so its match changes are asked for.
    Open(1, Tournament(false, QString())
                << QStringLiteral("insert into Settings (name, Value) values ('TournamentIDWomens', 'W-2')"));
    // Only the match changes get an answer, because this submission must stop before any of the
    // operations that send data.
    AnswerMatchChanges(false);
    bool warned = false;
    ASSERT_TRUE(Submit([&](TfrmQVFResults& wizard) {
        // The first day, before the final's day.
        wizard.cbDays->setCurrentIndex(2);
        // isVisibleTo asks whether a control would show when the wizard does, so it reads the
        // control's own setting whatever the state of the window around it.
        warned = wizard.lblWarning->isVisibleTo(&wizard) && wizard.cbIncludeNextDay->isVisibleTo(&wizard) &&
                 wizard.cbSubmitWithout->isVisibleTo(&wizard);
        EXPECT_TRUE(wizard.lblWarning->text().startsWith("There are matches scheduled for " + DateToStr(kDay2)));
        // Neither box ticked: refused, nothing stored.
        wizard.btnNext->click();
        // The refused Next leaves the wizard where it was, so the box can still be ticked and Next
        // pressed again.
        EXPECT_EQ(wizard.ActivePage(), 0);
        EXPECT_EQ(FPrompter->Messages, QStringList({"Please select if you want to include the next day's OOP."}));
        EXPECT_EQ(ReadSettingInteger(QStringLiteral("PublishScheduledMatches"), -1), -1);
        EXPECT_TRUE(Operations().isEmpty());
        // The Next that follows is pressed by Submit after these steps.
        wizard.cbIncludeNextDay->setChecked(true);
    }));
    EXPECT_TRUE(warned);
    // Item 2, the first day, was chosen and the ticked box moves it on by one to 3, the day of the
    // final.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("PublishScheduledMatches"), -1), 3) << "the next item is stored";
    EXPECT_EQ(Operations(), QStringList({"GetTournamentChangeDelta"}))
        << "the federation's match changes were looked at first";
    EXPECT_TRUE(ShownChanges.isEmpty()) << "there were none";
    // No men's key: the submission ends with the box.
    ASSERT_EQ(FPrompter->Messages.size(), 2);
    EXPECT_TRUE(FPrompter->Messages[1].startsWith("No valid tournamentkey has been found for your mens tournament"));
}

TEST_F(QVFResultsWizardTest, StayingForMatchChangesTheWarningSpeaksOfTheStoredChoiceAndNextMovesItNoFurther)
{
    // Three days, the final on the third.
    Open(1, Tournament(false) << QStringLiteral("insert into tournamentday (id, tournamentday) values (3, 46002)")
                              << QStringLiteral("update playermatch set plandate = 46002.5 where planning = 1001"));
    // The pending change keeps the wizard on its first page after Next, which makes a second Next
    // in the same wizard possible.
    AnswerMatchChanges(true);
    ASSERT_TRUE(Submit([this](TfrmQVFResults& wizard) {
        wizard.cbDays->setCurrentIndex(2);
        ASSERT_TRUE(wizard.cbIncludeNextDay->isVisibleTo(&wizard));
        wizard.cbIncludeNextDay->setChecked(true);
        // Stores choice 3, one further than the chosen 2, and then opens the match changes, which
        // Press closes.
        Press(wizard, wizard.btnNext);
        EXPECT_EQ(ShownChanges.size(), 1);
        EXPECT_EQ(wizard.ActivePage(), 0);
        // The list has to follow the stored choice. If it still stood at 2, the warning would
        // speak of the wrong day.
        EXPECT_EQ(wizard.cbDays->currentIndex(), 3);
        // The second day is still before the final's: asked again, with neither box ticked.
        EXPECT_TRUE(wizard.cbIncludeNextDay->isVisibleTo(&wizard));
        EXPECT_FALSE(wizard.cbIncludeNextDay->isChecked());
    }));
    // Submit presses Next a second time with neither box ticked. That press is refused, so the
    // choice does not go on to 4 and the changes are not asked for again.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("PublishScheduledMatches"), -1), 3) << "moved once only";
    EXPECT_EQ(FPrompter->Messages.last(), "Please select if you want to include the next day's OOP.");
    EXPECT_EQ(Operations(), QStringList({"GetTournamentChangeDelta"}));
}

TEST_F(QVFResultsWizardTest, OtherEditionsNeverWarn)
{
    // The same unplayed final on the second day that makes edition 1 warn when item 2 is chosen.
    Open(6, Tournament(false));
    TfrmQVFResults wizard(Window.get());
    // Each item is tried, since the warning depends on the chosen day.
    for (int index = 0; index < wizard.cbDays->count(); ++index) {
        wizard.cbDays->setCurrentIndex(index);
        EXPECT_FALSE(wizard.lblWarning->isVisibleTo(&wizard)) << index;
        EXPECT_FALSE(wizard.cbIncludeNextDay->isVisibleTo(&wizard)) << index;
    }
    // The button that checks for match changes belongs to edition 1 too.
    EXPECT_FALSE(wizard.btnGetUpdate->isVisibleTo(&wizard));
}

TEST_F(QVFResultsWizardTest, PendingMatchChangesAreShownWithTheTypedLogOnAndKeepTheWizardOnItsFirstPage)
{
    Open(1, Tournament(true));
    Accepting();
    AnswerMatchChanges(true);
    // The log-on of an earlier request; the one typed in the wizard is the one used.
    FederationUserName() = QStringLiteral("earlier");
    ASSERT_TRUE(Submit());

    ASSERT_EQ(ShownChanges.size(), 1) << "Online Results opened over the wizard";
    const TShownChanges& shown = ShownChanges.first();
    ASSERT_EQ(shown.MessagesBefore.size(), 1) << "told first";
    EXPECT_TRUE(shown.MessagesBefore.first().startsWith("You cannot upload the new order of play or results"));
    EXPECT_EQ(shown.Results, 1);
    EXPECT_EQ(shown.UserName, "director");
    EXPECT_EQ(shown.Password, kPassword);
    EXPECT_FALSE(shown.WizardButtonsEnabled) << "neither a second check nor the submission while it runs";
    EXPECT_EQ(FPrompter->Messages.size(), 1);

    // Still on the first page after the changes were closed: having looked at them does not start
    // the submission by itself.
    EXPECT_EQ(Page, 0);
    EXPECT_TRUE(ButtonsEnabled) << "both buttons come back";
    EXPECT_EQ(Operations(), QStringList({"GetTournamentChangeDelta"})) << "nothing is submitted";
    const QString request = QString::fromUtf8(RequestBody(QStringLiteral("GetTournamentChangeDelta")));
    // The angle brackets make sure that the name is the whole content of an element and not a part
    // of some longer text.
    EXPECT_TRUE(request.contains(">director<")) << request.toStdString();
    EXPECT_TRUE(request.contains(">" + kPassword + "<"));
    EXPECT_TRUE(request.contains(">S-123<"));
    EXPECT_TRUE(Lines.isEmpty());
    EXPECT_TRUE(Uploader->Names.isEmpty());
    EXPECT_EQ(Published(), -1);
    ExpectNoPasswordShown();
}

TEST_F(QVFResultsWizardTest, WithoutMatchChangesNextSubmitsWithoutShowingThem)
{
    Open(1, Tournament(true));
    Accepting();
    AnswerMatchChanges(false);
    // "All" is chosen, so the published day must come out as the last one, 46001.
    ASSERT_TRUE(Submit([](TfrmQVFResults& wizard) { wizard.cbDays->setCurrentIndex(1); }));

    EXPECT_TRUE(ShownChanges.isEmpty());
    EXPECT_EQ(Page, 1);
    // The changes are asked for once because only the men's key is set; the submission follows in
    // the usual order.
    EXPECT_EQ(Operations(),
              QStringList({"GetTournamentChangeDelta", "IsTournamentResultsUploadable", "SetTournamentResults",
                           "IsTournamentCodeOfConductUploadable", "SetTournamentCodeOfConduct"}));
    ASSERT_EQ(FPrompter->Messages.size(), 1) << FPrompter->Messages.join('|').toStdString();
    EXPECT_TRUE(FPrompter->Messages.first().startsWith("The Officials Report including the Supervisor"))
        << "no word on the match changes";
    EXPECT_EQ(Published(), kDay2);
    EXPECT_EQ(Uploader->Names, QStringList({"S-123.ZJBACKUP"}));
}

TEST_F(QVFResultsWizardTest, TheCheckButtonShowsPendingMatchChangesOrSaysThereAreNone)
{
    Open(1, Tournament(false));
    // One case with a pending change, which opens the dialog without a box, and one without, which
    // shows a box and no dialog.
    const struct {
        bool Pending;
        int Shown;
        QStringList Messages;
    } cases[] = {{true, 1, {}}, {false, 0, {QStringLiteral("No match updates where found.")}}};
    for (const auto& c : cases) {
        AnswerMatchChanges(c.Pending);
        FPrompter->Messages.clear();
        ShownChanges.clear();
        // A fresh wizard for each case, never shown itself; its button is pressed directly.
        TfrmQVFResults wizard(Window.get());
        wizard.edtPassword->setText(kPassword);
        ASSERT_TRUE(wizard.btnGetUpdate->isVisibleTo(&wizard));
        ASSERT_TRUE(wizard.btnGetUpdate->isEnabled());
        Press(wizard, wizard.btnGetUpdate);
        EXPECT_EQ(ShownChanges.size(), c.Shown) << c.Pending;
        EXPECT_EQ(FPrompter->Messages, c.Messages) << c.Pending;
        // The buttons are disabled during the check and have to come back whether or not anything
        // was found.
        EXPECT_TRUE(wizard.btnGetUpdate->isEnabled()) << c.Pending;
        EXPECT_TRUE(wizard.btnNext->isEnabled()) << c.Pending;
        EXPECT_EQ(wizard.ActivePage(), 0) << c.Pending;
    }
    EXPECT_EQ(Operations(), QStringList({"GetTournamentChangeDelta", "GetTournamentChangeDelta"}))
        << "only the match changes are asked for";
}

// The wizard's Cancel while a request of the submission waits on a silent service stops the request and
// closes the wizard, pressed with the mouse or by the button's own click (as the accessibility's press does,
// without any input event): nothing more is sent, nothing published, no backup made.
TEST_F(QVFResultsWizardTest, CancelWhileARequestWaitsClosesTheWizardHoweverItIsPressed)
{
    for (const bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "clicked" : "pressed by its own click");
        Open(6, Tournament(true));
        Accepting();
        TStandInReply silent = TSoapResponder::Ok(Response("IsTournamentResultsUploadable", {}));
        // Far longer than the test waits: only the Cancel ends the wait in time.
        silent.HoldMs = 60000;
        Service.Answer("IsTournamentResultsUploadable", silent);
        // The requests of the first round stay in the list, so the second round has to count from
        // here.
        const size_t before = Https->Requests().size();
        TCommandAction* action = Window->Action(QStringLiteral("TournamentQVFResults"));
        ASSERT_NE(action, nullptr);
        action->setVisible(true);
        action->SetAvailable(true);
        // Both flags start at the value that fails the test, so steps that were never reached
        // cannot pass for a success.
        bool cancelled = false;
        bool openAfterRun = true;
        EXPECT_TRUE(WithModalDialog(
            "frmQVFResults", [action] { action->Execute(); },
            [&](QDialog* dialog) {
                auto& wizard = *static_cast<TfrmQVFResults*>(dialog);
                wizard.edtUsername->setText(QStringLiteral("director"));
                wizard.edtPassword->setText(kPassword);
                // Next does not return while its request is waiting, but events are still handled
                // meanwhile. The timer is what gets the Cancel pressed from inside that wait.
                QTimer poll;
                poll.setInterval(0);
                QObject::connect(&poll, &QTimer::timeout, [&] {
                    // Cancel is pressed once, and only after the server has received the request;
                    // before that there would be nothing waiting to stop.
                    if (cancelled || Https->Requests().size() == before)
                        return;
                    cancelled = true;
                    if (mouse) {
                        // A button clicks on the release, so both events are sent, in this order
                        // and at a point inside it.
                        const QPointF at = QRectF(wizard.btnCancel->rect()).center();
                        QMouseEvent press(QEvent::MouseButtonPress, at, wizard.btnCancel->mapToGlobal(at),
                                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                        QApplication::sendEvent(wizard.btnCancel, &press);
                        QMouseEvent release(QEvent::MouseButtonRelease, at, wizard.btnCancel->mapToGlobal(at),
                                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                        QApplication::sendEvent(wizard.btnCancel, &release);
                    } else {
                        wizard.btnCancel->click();
                    }
                });
                poll.start();
                // Comes back only when the wait has ended, which here means after the Cancel.
                wizard.btnNext->click();
                poll.stop();
                // Read while the dialog object still exists, directly after the run, to see that
                // the Cancel closed the wizard and did not just stop the request.
                openAfterRun = wizard.isVisible();
            }));
        ASSERT_TRUE(cancelled) << "the request was never seen waiting";
        EXPECT_FALSE(openAfterRun) << "the wizard stayed open over its cancelled submission";
        // The one request is the check that was left waiting; neither the results nor the conduct
        // followed it.
        EXPECT_EQ(Https->Requests().size(), before + 1) << "nothing more was sent";
        EXPECT_EQ(Published(), -1);
        EXPECT_TRUE(Uploader->Names.isEmpty());
    }
}

TEST_F(QVFResultsWizardTest, ThePublicationDaysCarryTheMainWindowsPicture)
{
    Open(6, Tournament(true));
    const QPixmap picture = Window->SmallImages()->Picture(83);
    // Without this, a missing picture would compare equal to days that have no icon either.
    ASSERT_FALSE(picture.isNull());
    TCommandAction* action = Window->Action(QStringLiteral("TournamentQVFResults"));
    ASSERT_NE(action, nullptr);
    action->setVisible(true);
    action->SetAvailable(true);
    QList<QIcon> icons;
    ASSERT_TRUE(WithModalDialog(
        "frmQVFResults", [action] { action->Execute(); },
        [&icons](QDialog* dialog) {
            const auto& wizard = *static_cast<TfrmQVFResults*>(dialog);
            // The icons are copied out because the wizard is gone when they are compared.
            for (int index = 0; index < wizard.cbDays->count(); ++index)
                icons << wizard.cbDays->itemIcon(index);
        }));
    ASSERT_EQ(icons.size(), 4);
    EXPECT_TRUE(icons[0].isNull()) << "None";
    EXPECT_TRUE(icons[1].isNull()) << "All";
    // The days start at item 2. They are compared as images at the picture's own size, so a scaled
    // or different icon would be noticed.
    for (int index = 2; index < icons.size(); ++index)
        EXPECT_EQ(icons[index].pixmap(picture.size()).toImage(), picture.toImage()) << index;
}

TEST_F(QVFResultsWizardTest, ThePublishedDateToolsShowOnTheirKeysAndSetClearAndReset)
{
    Open(6, Tournament(true));
    TfrmQVFResults wizard(Window.get());
    EXPECT_FALSE(wizard.gbPublishedDate->isVisibleTo(&wizard));
    // Sent to the wizard itself, which does not have to be shown or have the focus for it.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F5, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    QApplication::sendEvent(&wizard, &key);
    ASSERT_TRUE(wizard.gbPublishedDate->isVisibleTo(&wizard));
    // Nothing has been published in this file, so there is no date to show.
    EXPECT_TRUE(wizard.lblPublishedDate->text().isEmpty());

    wizard.dtpPublished->setDate(QDate(2025, 12, 9));
    wizard.Button1->click();
    const TDateTime set = QDateToDateTime(QDate(2025, 12, 9));
    EXPECT_EQ(FTournament.FPublishedUntil, set);
    EXPECT_EQ(Published(), set);
    EXPECT_EQ(wizard.lblPublishedDate->text(), DateToStr(set));
    // Clearing stores 0 and does not remove the setting; a removed one would read as -1.
    wizard.Button2->click();
    EXPECT_EQ(FTournament.FPublishedUntil, 0);
    EXPECT_EQ(Published(), 0);

    // Values other than 0 are put in first, so that the reset has something to change.
    FTournament.FStatusUpdate1 = 4;
    FTournament.FStatusUpdate2 = 2;
    wizard.btnReset->click();
    EXPECT_EQ(FTournament.FStatusUpdate1, 0);
    EXPECT_EQ(FTournament.FStatusUpdate2, 0);
}

TEST_F(QVFResultsWizardTest, EditionOneSendsBothGendersAndTheWomensFinesUnderTheWomensKey)
{
    QStringList statements = Tournament(true, QStringLiteral("M-1"));
    // The women get event 2, draw 6 and players 21 and 22. Their planning numbers repeat the
    // men's, which is possible because they belong to another draw. Only Cleo has paid in cash, so
    // a line for collected fines is due under the women's key and none under the men's.
    statements << QStringLiteral("insert into Settings (name, Value) values ('TournamentIDWomens', 'W-2')")
               << QStringLiteral("insert into event (id, name, eventtype, gender) values (2, 'Women', 1, 2)")
               << QStringLiteral("insert into stage (id, name, event, displayorder, stagetype) values "
                                 "(2, 'Main Draw', 2, 1, 1)")
               << QStringLiteral("insert into draw (id, event, stage, name, drawgroup, [position], drawtype, "
                                 "drawsize) values (6, 2, 2, 'Women Main', 1, 1, 1, 2)")
               << QStringLiteral("insert into player (id, name, firstname, memberid, gender, playertype, validated, "
                                 "paidincash) values (21, 'Cleo', 'C', 'W-1', 2, 1, 1, 50), "
                                 "(22, 'Dora', 'D', 'W-2', 2, 1, 1, 0)")
               << QStringLiteral("insert into entry (id, event, player1) values (21, 2, 21), (22, 2, 22)")
               << QStringLiteral("insert into playermatch (draw, event, planning, wn, entry) values "
                                 "(6, 2, 2001, 1001, 21), (6, 2, 2002, 1001, 22)")
               << QStringLiteral("insert into playermatch (draw, event, planning, van1, van2, entry, winner, "
                                 "team1set1, team2set1) values (6, 2, 1001, 2001, 2002, 21, 1, 6, 0)")
               << QStringLiteral("insert into codeviolation (id, player, code, cvdate, event) values "
                                 "(2, 21, 1, 46000, 2)");
    Open(1, statements);
    Accepting();
    AnswerMatchChanges(false);
    ASSERT_TRUE(Submit());

    ASSERT_EQ(FPrompter->Messages.size(), 1) << FPrompter->Messages.join('|').toStdString();
    EXPECT_TRUE(FPrompter->Messages.first().startsWith("The Officials Report including the Supervisor"));
    // Both genders' results go in one upload, and the check for it names a single key.
    EXPECT_TRUE(RequestBody("IsTournamentResultsUploadable").contains("W-2")) << "the last record's key";
    QStringList captions;
    for (const TTaskLine& line : Lines) {
        captions << line.Caption;
        EXPECT_EQ(line.Status, "OK") << line.Caption.toStdString();
    }
    // The results share one line with both keys, while the conduct is sent key by key. The fines
    // follow the conduct of the gender they belong to, and the backup comes last.
    EXPECT_EQ(captions, QStringList({"Upload tournament data M-1/W-2", "Upload tournament code of conduct M-1",
                                     "Upload tournament code of conduct W-2", "Upload tournament fines collected W-2",
                                     "Upload backup"}));
    // Asked before each of the three sends: the men's conduct, the women's conduct and the women's
    // fines.
    EXPECT_EQ(Operations().count("IsTournamentCodeOfConductUploadable"), 3);
    EXPECT_EQ(Operations().count("GetTournamentChangeDelta"), 2) << "the men's and the women's changes";
    EXPECT_TRUE(QString::fromUtf8(RequestBody("SetTournamentCodeOfConductPayment")).contains("W-2"));
    EXPECT_EQ(Uploader->Names, QStringList({"M-1_W-2.ZJBACKUP"}));
}

TEST_F(QVFResultsWizardTest, TheWheelchairEditionAsksNothingAndSendsNoConduct)
{
    Open(7, Tournament(true));
    Accepting();
    ASSERT_TRUE(Submit());
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
    // Bob's code violation is in this file too, so the conduct is left out because of the edition
    // and not for lack of anything to send.
    EXPECT_EQ(Operations(), QStringList({"IsTournamentResultsUploadable", "SetTournamentResults"}));
    EXPECT_EQ(Uploader->Names, QStringList({"S-123.ZJBACKUP"}));
}

// Uses the same file, service and uploader as the wizard's tests but mostly calls the backup step
// directly, without the log-on, the confirmation or the requests that come before it in a
// submission.
class QVFBackupWizardTest : public QVFResultsWizardTest {
  protected:
    // The backup step alone, with the keys given, in a fresh wizard; its line is kept.
    bool Backup(const QString& mensKey, const QString& womensKey)
    {
        // The keys are changed in the open tournament only, so one opened file serves many
        // combinations.
        FTournament.MensInformation->FTournamentID = mensKey;
        FTournament.WomensInformation->FTournamentID = womensKey;
        // With a new wizard the task list starts empty, so the tests can expect exactly one line.
        TfrmQVFResults wizard(Window.get());
        const bool uploaded = wizard.UploadBackup();
        Lines = Tasks(wizard);
        return uploaded;
    }
};

TEST_F(QVFBackupWizardTest, TheBackupIsNamedAfterTheKeys)
{
    Open(6, Tournament(true));
    const struct {
        const char* Mens;
        const char* Womens;
        const char* Name;
    } cases[] = {{"M-1", "W-2", "M-1_W-2.ZJBACKUP"}, {"M-1", "M-1", "M-1.ZJBACKUP"}, {"", "W-2", "W-2.ZJBACKUP"}};
    // Two different keys are joined with an underscore, two equal ones are used once, and an empty
    // men's key leaves no underscore in front.
    for (const auto& c : cases) {
        Uploader->Names.clear();
        EXPECT_TRUE(Backup(QString::fromUtf8(c.Mens), QString::fromUtf8(c.Womens))) << c.Name;
        EXPECT_EQ(Uploader->Names, QStringList({QString::fromUtf8(c.Name)}));
        ASSERT_EQ(Lines.size(), 1);
        EXPECT_EQ(Lines[0].Status, "OK");
    }
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}

TEST_F(QVFBackupWizardTest, WithoutKeysWithAnUnsafeKeyOrWithoutAccountNothingIsUploadedAndTheTaskFails)
{
    Open(6, Tournament(true));
    const struct {
        const char* What;
        const char* Mens;
        const char* Womens;
        QString Reason;
    } cases[] = {
        {"no key", "", "", kBackupNoKey},
        {"parent folder", "../a", "", kBackupBadKey},
        {"women's key with a separator", "M-1", "W/2", kBackupBadKey},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Backup(QString::fromUtf8(c.Mens), QString::fromUtf8(c.Womens))) << c.What;
        ASSERT_EQ(Lines.size(), 1) << c.What;
        EXPECT_EQ(Lines[0].Status, "Failed") << c.What;
        EXPECT_EQ(Lines[0].State, TfrmQVFResults::KTaskFailed) << c.What;
        // The reason stands in the task line itself.
        EXPECT_TRUE(Lines[0].Caption.contains(c.Reason)) << c.What << ": " << Lines[0].Caption.toStdString();
    }

    // No host key in zj.ini: the account is not complete.
    WriteIni(QString());
    // The key is usable here, so the missing host key is the only thing left to stop the upload.
    EXPECT_FALSE(Backup(QStringLiteral("S-123"), QString()));
    ASSERT_EQ(Lines.size(), 1);
    EXPECT_EQ(Lines[0].Status, "Failed");
    EXPECT_TRUE(Lines[0].Caption.contains(kBackupNotConfigured));

    // Empty after all the cases: each was turned down before the uploader was called.
    EXPECT_TRUE(Uploader->Names.isEmpty());
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << "the line says it; no box";
    EXPECT_TRUE(FModule.ADOConnection1.Connected());
}

TEST_F(QVFBackupWizardTest, ARefusedHandshakeFailsTheTaskSaysWhyAndLeavesNoArchive)
{
    Open(6, Tournament(true));
    // A port that takes the connection and then closes it, so the transfer fails during the
    // handshake.
    ClosingPort port;
    ASSERT_TRUE(port.Listening());
    // Replaces the host that Open wrote into the secrets.
    WriteBackupAccount(port.Host());
    Uploader->Forward = true;
    EXPECT_FALSE(Backup(QStringLiteral("S-123"), QString()));

    ASSERT_EQ(Lines.size(), 1);
    EXPECT_EQ(Lines[0].Status, "Failed");
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    const QString message = FPrompter->Messages.first();
    EXPECT_TRUE(message.startsWith("The automatic upload of a back-up file of your tournament to the QVF failed."));
    // Takes the part after the last blank line, where the transfer's own error belongs. Were that
    // error empty, this part would be empty too; were it left out, an earlier paragraph would
    // stand here.
    const QString error = message.section(QStringLiteral("\r\n\r\n"), -1);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(error.startsWith("Please note")) << "the box ends with the transfer's own text";
    ExpectNoPasswordShown();
    // Shows that a connection was really made, so the failure does not come from a check
    // beforehand.
    EXPECT_GE(port.Accepted(), 1);
    // The uploader notes the path before it forwards, which is why it is known although the
    // transfer failed.
    ASSERT_EQ(Uploader->Files.size(), 1);
    EXPECT_FALSE(QFile::exists(Uploader->Files.first()));
    EXPECT_TRUE(FModule.ADOConnection1.Connected()) << "the tournament file is open again";
}

// The whole way to a real SSH server: the results command's backup logs on with the account of the secrets
// file, checks the server's key against zj.ini, and leaves an archive of the tournament file in the account's
// folder; a server whose key is not the configured one gets neither the login nor the file.
TEST_F(QVFBackupWizardTest, TheBackupReachesAnSshServerAndAServerOfAnotherKeyIsRefused)
{
    SshServer server;
    // A machine without an SSH server skips the test; a server that is there but does not start
    // fails it at the next check.
    if (server.Missing())
        GTEST_SKIP() << server.Unavailable().toStdString() << ": the backup is not tried against an SSH server";
    ASSERT_TRUE(server.Unavailable().isEmpty()) << server.Unavailable().toStdString();
    Open(6, Tournament(true));
    TOptionsStore store(EditionCode(Edition()));
    // Has to come after Open, which writes its own account into the same secrets.
    store.WriteSecret(kBackupAccountGroup, QStringLiteral("Host"), server.Host());
    store.WriteSecret(kBackupAccountGroup, QStringLiteral("User"), SshServer::User());
    store.WriteSecret(kBackupAccountGroup, QStringLiteral("Password"), SshServer::Password());
    // The key this server will present, in place of the one from SetUp, which would not match it.
    WriteIni(QStringLiteral("BackupHostKey=") + server.HostKeySha256() + QLatin1Char('\n'));
    Uploader->Forward = true;
    Accepting();
    ASSERT_TRUE(Submit());

    ASSERT_EQ(Lines.size(), 3);
    EXPECT_EQ(Lines[2].Caption, "Upload backup");
    EXPECT_EQ(Lines[2].Status, "OK") << server.Log().toStdString();
    EXPECT_FALSE(FPrompter->Messages.join('|').contains("back-up")) << FPrompter->Messages.join('|').toStdString();
    const QString stored = QDir(server.HomeFolder()).filePath(QStringLiteral("S-123.ZJBACKUP"));
    QFile onServer(stored);
    ASSERT_TRUE(onServer.open(QIODevice::ReadOnly)) << server.Log().toStdString();
    // Compared with the bytes noted at the time of the upload, since the local archive has been
    // removed by now.
    ASSERT_EQ(Uploader->Contents.size(), 1);
    EXPECT_EQ(onServer.readAll(), Uploader->Contents[0]) << "the archive's bytes arrived unchanged";
    // Closed before the archive is opened for reading and the file is removed further down.
    onServer.close();
    EXPECT_TRUE(server.Log().contains(QStringLiteral("Accepted password for zjbackup")));
    // What arrived is the tournament file, whole.
    {
        // The archive lives in a block of its own, so it has let go of the file before that is
        // removed.
        TArchive archive;
        archive.Open(stored);
        ASSERT_EQ(archive.NrArchiveFiles(), 1);
        const QString copy = FDir.filePath(QStringLiteral("restored.zj"));
        archive.ExtractToFile(copy, 0);
        // A query on the unpacked copy shows more than equal bytes do: the backup is a database
        // that opens and holds the players.
        EXPECT_EQ(Scalar(copy, QStringLiteral("select name from player where id = 11")).toString(), "Ann");
    }
    EXPECT_TRUE(FModule.ADOConnection1.Connected());

    // zj.ini names another key: refused before the password goes, the task fails and says so, nothing lands.
    ASSERT_TRUE(QFile::remove(stored));
    FPrompter->Messages.clear();
    WriteIni(QStringLiteral("BackupHostKey=") + server.OtherKeySha256() + QLatin1Char('\n'));
    // Only the backup step is repeated; the account in the secrets is still right, so the host key
    // alone makes the difference.
    EXPECT_FALSE(Backup(QStringLiteral("S-123"), QString()));
    ASSERT_EQ(Lines.size(), 1);
    EXPECT_EQ(Lines[0].Status, "Failed");
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_TRUE(FPrompter->Messages[0].startsWith("The automatic upload of a back-up file of your tournament to the "
                                                  "QVF failed."));
    ExpectNoPasswordShown();
    EXPECT_FALSE(FPrompter->Messages[0].contains(SshServer::Password()));
    EXPECT_FALSE(QFile::exists(stored));
    // The text matches a refused log-on in the server's log as well as an accepted one, so a count
    // of 1 means that the second connection never got as far as offering the password.
    EXPECT_EQ(server.Log().count(QStringLiteral("password for zjbackup")), 1) << "only the first log-on";
    EXPECT_TRUE(FModule.ADOConnection1.Connected()) << "the tournament file is open again";
}

} // namespace
