// Publishing from the main window against the loopback online service: "Publish..." and the dialog's Publish
// button, what a publication stores and uploads, the overwrite question, a refused backup, the change counter
// panel, and the results download that needs a published tournament.
#include "app/window/Main.h"
#include "app/online/PublicationCommands.h"
#include "database/DatamodSettings.h"
#include "foundation/Archive.h"
#include "foundation/ShellHelpers.h"
#include "model/OrvaneTournament.h"
#include "online/HttpsTransfer.h"
#include "online/XZJSync.h"
#include "platform/rtl/Stream.h"
#include "model/core/Organizations.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/Services.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/KeyPress.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfTools.h"
#include "tests/support/SyncServiceHandler.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
const QString kPublish = QStringLiteral("PUBLISHTOURNAMENT");
const QString kUpload = QStringLiteral("UPLOADTOURNAMENTFILES");

// The items go in as they are, so they must already be markup made by Item. An empty string still
// gives a well-formed reply with an empty group, which the tests use where only success matters.
QByteArray ResultReply(const QString& items)
{
    return (QStringLiteral(R"(<?xml version="1.0"?><ORVANEXML VERSION="1.0"><GROUP ID="Result">)") + items +
            QStringLiteral("</GROUP></ORVANEXML>"))
        .toUtf8();
}

// The three arguments are filled in by one arg call, so a value that itself holds "%1" is not
// replaced again. The value is not escaped: it has to be free of ampersands and angle brackets.
QString Item(const char* id, const char* type, const QString& value)
{
    return QStringLiteral(R"(<ITEM ID="%1" TYPE="%2">%3</ITEM>)").arg(QLatin1String(id), QLatin1String(type), value);
}

// Flattens the list to "task: status" strings so that a test can compare all rows in one go. A
// task that has not run has an empty second column and shows as its name with a bare colon and
// space, as in "Finished publication: ".
QStringList TaskRows(const QTreeWidget* tasks)
{
    QStringList rows;
    for (int i = 0; i < tasks->topLevelItemCount(); ++i)
        rows << tasks->topLevelItem(i)->text(0) + QStringLiteral(": ") + tasks->topLevelItem(i)->text(1);
    return rows;
}

// Points the program at a service on this computer and at a temporary folder below FDir. The base
// address, the trusted certificate and TMPDIR belong to the whole process, so what SetUp changes
// TearDown has to put back, or later tests would run against a stopped service.
class PublicationTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        TFileWindowTest<TfrmMain>::SetUp();
        FCertificate = MakeTestCertificate(FDir.path(), QStringLiteral("service"));
        // The certificate is made for the test, so the program has to be told to trust it before
        // the first request; without that the HTTPS connection would be refused and the tests
        // would see only the "no connection" path.
        SetTrustedCertificateFile(FCertificate.CertFile);
        FHttps = std::make_unique<HttpsStandIn>(FCertificate, FService.Handler());
        FSavedBase = SyncBaseAddress();
        SetSyncBaseAddress(FHttps->BaseUrl());
        // The backup's temporary file is looked for in a folder of the test's own.
        FSavedTemp = qgetenv("TMPDIR");
        FTemp = FDir.filePath(QStringLiteral("tmp"));
        // Setting TMPDIR does not create the folder. It has to exist before the program tries to
        // put a temporary file there.
        QDir().mkpath(FTemp);
        qputenv("TMPDIR", FTemp.toLocal8Bit());
        // Plain successes for the two requests that most tests here do not care about. A test that
        // needs a refused upload sets its own reply afterwards.
        FService.SetReply(QStringLiteral("GETCLIENTMESSAGES"), ResultReply(QString()));
        FService.SetReply(kUpload, ResultReply(QString()));
    }
    void TearDown() override
    {
        qputenv("TMPDIR", FSavedTemp);
        SetSyncBaseAddress(FSavedBase);
        SetTrustedCertificateFile(QString());
        FHttps.reset();
        TFileWindowTest<TfrmMain>::TearDown();
    }

    // Leaves FTournament open with one day and one event, both saved. An ASSERT that fails in here
    // ends only this method, and the calling test goes on with its next line.
    void Open()
    {
        // The file name and the tournament's name differ, which lets a test tell them apart later:
        // the upload is called "Open 2025.ZJBACKUP", while the entry packed inside it is
        // "open2025.zj".
        FFile = MakeFile(QStringLiteral("open2025.zj"), TfrmMain::CurrentStructureVersion,
                         {QStringLiteral("insert into Settings (name, Value) values ('Tournament', 'Open 2025')")});
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
        TTournamentDay* day = FTournament.TournamentDays->Add();
        day->FDate = EncodeDate(2025, 7, 1);
        day->Save();
        TEvent* event = FTournament.Events->Add();
        event->FName = QStringLiteral("Men's Singles");
        event->Save();
    }

    // Runs "Publish...", presses Publish in "Tournament Online" and gives back its task list.
    QStringList Publish()
    {
        // Filled by reference from inside the dialog's steps. If the window does not open, the
        // list stays empty and the expectation on WithModalDialog reports it.
        QStringList tasks;
        EXPECT_TRUE(WithModalDialog(
            "frmPublish", [&] { EXPECT_TRUE(Window->Action(QStringLiteral("InternetPublish"))->Execute()); },
            [&](QDialog* dialog) {
                auto* button = dialog->findChild<QPushButton*>(QStringLiteral("btnPublish"));
                // A click on a disabled button does nothing in Qt. Checking first separates a
                // button that was not offered from a publication that ran without result.
                EXPECT_TRUE(button->isEnabled());
                button->click();
                EXPECT_TRUE(button->isEnabled()) << "enabled again after the click";
                // The rows are copied as text before reject ends the dialog, so the caller holds
                // nothing that belongs to the window.
                tasks = TaskRows(dialog->findChild<QTreeWidget*>(QStringLiteral("lvTasks")));
                dialog->reject();
            }));
        return tasks;
    }

    // Hidden files are asked for too, because QDir leaves them out by default and a leftover with
    // a leading dot would go unnoticed. Subfolders are not listed.
    QStringList TemporaryFiles() const { return QDir(FTemp).entryList(QDir::Files | QDir::Hidden); }

    // The path is kept so that a test can query the file itself with Scalar, next to what the open
    // window and FTournament say.
    QString FFile;
    QString FTemp;
    QByteArray FSavedTemp;
    QString FSavedBase;
    TTestCertificate FCertificate;
    TSyncServiceHandler FService;
    // Declared after FService, whose handler it was given: members are destroyed in reverse order,
    // so the server ends before the object that answers for it, even without the reset in
    // TearDown.
    std::unique_ptr<HttpsStandIn> FHttps;
};

// Follows one tournament through two publications. The second part depends on what the first
// stored, as it shows that a reply with less in it does not wipe the identity.
TEST_F(PublicationTest, APublicationStoresTheIdentityUploadsTheBackupAndResetsTheCounters)
{
    // The fixture made the window before this edition was set, so InitMenus is called again
    // afterwards. The other tests here keep the same order: edition first, then the menus.
    ScopedEdition edition(6);
    Window->InitMenus();
    Open();
    // The field is written directly, which does not touch the panel; UpdatePublishWarning has to
    // be called before the panel shows the new count.
    FTournament.FStatusUpdate2 = 3;
    FTournament.SetNumDrawsChanged(2);
    UpdatePublishWarning(*Window);
    QWidget* panel = PublishWarningPanel(*Window);
    ASSERT_NE(panel, nullptr);
    // isHidden tells whether the panel itself was hidden. isVisible would also be false whenever
    // the window around it is not on screen.
    EXPECT_FALSE(panel->isHidden());
    // The 3 is FStatusUpdate2. The 2 given to SetNumDrawsChanged does not enter this text, and
    // both must be back at zero after the publication.
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("lblPublishWarning"))->text(),
              "PLEASE PUBLISH. 3 change(s) are done.");

    // Each item ends up in a setting of its own: WEBCODE "OPEN-25" in SiteCode, Code "LINK-7" in
    // LinkCode and ID 812 in WebID. The names are easily confused, for the "Code" the upload sends
    // later holds the site code OPEN-25 and not LINK-7.
    FService.SetReply(kPublish, ResultReply(Item("WEBCODE", "String", "OPEN-25") + Item("Code", "String", "LINK-7") +
                                            Item("ID", "Integer", "812")));
    EXPECT_EQ(Publish(), QStringList({"Connect to website: OK", "Send tournament data: OK",
                                      "Finished publication: OK"}));
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();

    EXPECT_EQ(ReadSettingString(QStringLiteral("SiteCode"), QString()), "OPEN-25");
    EXPECT_EQ(ReadSettingString(QStringLiteral("LinkCode"), QString()), "LINK-7");
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("WebID"), 0), 812);
    // The window keeps the link code beside the setting, and both must change together without the
    // file being opened again.
    EXPECT_EQ(Window->LinkCode(), "LINK-7");
    EXPECT_EQ(FTournament.FStatusUpdate2, 0);
    EXPECT_EQ(FTournament.FNumDrawsChanged, 0);
    EXPECT_GT(FTournament.FPublishedUntil, 0);
    // The test does not call UpdatePublishWarning a second time, so the publication itself has to
    // refresh the panel after it clears the counters.
    EXPECT_TRUE(panel->isHidden());

    // One backup upload: the tournament file packed under the tournament's name.
    const std::vector<TSyncRequest> uploads = FService.Requests(kUpload);
    // An ASSERT, since the first element is read next and an empty vector has none.
    ASSERT_EQ(uploads.size(), 1u);
    const QString& body = uploads[0].Body;
    EXPECT_TRUE(body.contains(QStringLiteral(R"(<ITEM ID="Code" TYPE="String">OPEN-25</ITEM>)")));
    EXPECT_TRUE(body.contains(QStringLiteral(R"(<ITEM ID="Filename" TYPE="String">Open 2025.ZJBACKUP</ITEM>)")));
    EXPECT_TRUE(body.contains(QStringLiteral(R"(<ITEM ID="FileType" TYPE="Integer">1</ITEM>)")));
    // The capture takes everything up to the next opening angle bracket. Base64 text does not
    // contain that character, so the group is the whole data, however long.
    const QRegularExpressionMatch data =
        QRegularExpression(QStringLiteral(R"(<ITEM ID="Data" TYPE="Base64Binary">([^<]*)</ITEM>)")).match(body);
    ASSERT_TRUE(data.hasMatch());
    const QString archiveFile = FDir.filePath(QStringLiteral("backup.arc"));
    {
        // The block is there for its end: the QFile is flushed and closed when it goes out of
        // scope, before TArchive opens the same path. Without it the archive could be read while
        // its last bytes were still in the buffer.
        QFile out(archiveFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromBase64(data.captured(1).toLatin1()));
    }
    TArchive archive;
    archive.Open(archiveFile);
    // The entry is looked up by the bare file name, without a folder. A negative index means it is
    // not in the archive, which must stop the test before ExtractToFile uses it.
    const int32_t entry = archive.FilenameToIndex(QStringLiteral("open2025.zj"));
    ASSERT_GE(entry, 0);
    const QString unpacked = FDir.filePath(QStringLiteral("unpacked.zj"));
    archive.ExtractToFile(unpacked, entry);
    archive.Close();
    // Queries the unpacked copy as a database, which proves that the uploaded content is usable
    // and not merely that an entry of the right name exists.
    EXPECT_EQ(Scalar(unpacked, QStringLiteral("select Value from Settings where name = 'Tournament'")).toString(),
              "Open 2025");
    // Whatever the backup wrote below TMPDIR on its way to the upload must be gone when the
    // publication has ended.
    EXPECT_TRUE(TemporaryFiles().isEmpty()) << TemporaryFiles().join(' ').toStdString();
    // The publication is in the tournament's log.
    EXPECT_EQ(Scalar(FFile, QStringLiteral("select count(*) from log where actiongroupid = 2 and actionid = 2")).toInt(), 1);

    // A later reply without a site code keeps the first one.
    FService.SetReply(kPublish, ResultReply(Item("ID", "Integer", "0")));
    // This reply has neither WEBCODE nor Code, and its ID is 0. All three settings must keep their
    // first values, so the 0 may not replace 812.
    Publish();
    EXPECT_EQ(ReadSettingString(QStringLiteral("SiteCode"), QString()), "OPEN-25");
    EXPECT_EQ(ReadSettingString(QStringLiteral("LinkCode"), QString()), "LINK-7");
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("WebID"), 0), 812);
}

// The service answers each publication with error 4023. The first refusal leads to the question,
// the second request carries the permission, and the second refusal must end the publication
// rather than ask again.
TEST_F(PublicationTest, AChangeMadeOnlineAsksOnceWhetherToOverwrite)
{
    ScopedEdition edition(6);
    Window->InitMenus();
    Open();
    // The reply stays in force until it is replaced, so the repeated request is refused in the
    // same way as the first.
    FService.SetReply(kPublish, TSyncServiceHandler::ErrorReply(4023, QStringLiteral("Changed online")));
    EXPECT_EQ(Publish(), QStringList({"Connect to website: OK", "Send tournament data: Failed",
                                      "Finished publication: "}));
    const std::vector<TSyncRequest> sent = FService.Requests(kPublish);
    // Two requests for one press of the button: the first try and the one after the question. Both
    // are indexed below, hence the ASSERT.
    ASSERT_EQ(sent.size(), 2u);
    const QString allow = QStringLiteral(R"(<ITEM ID="AllowPublishOnlineTournament" TYPE="Bool">true</ITEM>)");
    // The first body is searched for the bare item name, so the permission may not appear there in
    // any form, not even as false. The second must hold the complete item with the value true.
    EXPECT_FALSE(sent[0].Body.contains(QStringLiteral("AllowPublishOnlineTournament")));
    EXPECT_TRUE(sent[1].Body.contains(allow)) << sent[1].Body.toStdString();
    // The total of three messages includes this one question. Filtering on its text shows that it
    // came once, even though the refusal came twice.
    EXPECT_EQ(FPrompter->Messages.filter(QStringLiteral("Do you want to overwrite")).size(), 1);
    EXPECT_EQ(FPrompter->Messages.size(), 3) << FPrompter->Messages.join('|').toStdString();
    // A refused publication leaves no trace: no site code is stored and the backup is not sent.
    EXPECT_TRUE(ReadSettingString(QStringLiteral("SiteCode"), QString()).isEmpty());
    EXPECT_TRUE(FService.Requests(kUpload).empty());

    // No means no second request.
    FPrompter->Messages.clear();
    // Answers are given in the order of the messages: mrOk goes to the first one and mrNo to the
    // overwrite question that follows it.
    FPrompter->Answers = {mrOk, mrNo};
    Publish();
    // The service's record is not cleared between the two runs: two requests from the first and
    // one from this run make three. A fourth would mean that No was ignored.
    EXPECT_EQ(FService.Requests(kPublish).size(), 3u);
}

// The publication reply is handled before the backup is sent, so the identity is already stored
// when the upload is refused. That is why the middle task reads "Failed" while the last one reads
// "OK".
TEST_F(PublicationTest, ARefusedBackupFailsItsTaskButThePublicationStands)
{
    ScopedEdition edition(6);
    Window->InitMenus();
    Open();
    FService.SetReply(kPublish, ResultReply(Item("WEBCODE", "String", "OPEN-25") + Item("Code", "String", "LINK-7") +
                                            Item("ID", "Integer", "812")));
    FService.SetReply(kUpload, TSyncServiceHandler::ErrorReply(4012, QStringLiteral("No room")));
    EXPECT_EQ(Publish(), QStringList({"Connect to website: OK", "Send tournament data: Failed",
                                      "Finished publication: OK"}));
    EXPECT_EQ(FPrompter->Messages.size(), 1) << FPrompter->Messages.join('|').toStdString();
    EXPECT_EQ(ReadSettingString(QStringLiteral("SiteCode"), QString()), "OPEN-25");
    // One request only: a refused upload is not tried again.
    EXPECT_EQ(FService.Requests(kUpload).size(), 1u);
    // The temporary file has to be removed on the failing path as well.
    EXPECT_TRUE(TemporaryFiles().isEmpty()) << TemporaryFiles().join(' ').toStdString();
    EXPECT_TRUE(FTournament.Active());
}

TEST_F(PublicationTest, WithoutAConnectionTheConnectTaskFailsAndNothingElseRuns)
{
    ScopedEdition edition(6);
    Window->InitMenus();
    Open();
    SetSyncBaseAddress(QStringLiteral("https://127.0.0.1:1"));
    // The two later tasks are listed with an empty status, which distinguishes "not started" from
    // "Failed".
    EXPECT_EQ(Publish(), QStringList({"Connect to website: Failed", "Send tournament data: ",
                                      "Finished publication: "}));
    ASSERT_EQ(FPrompter->Messages.size(), 1) << FPrompter->Messages.join('|').toStdString();
    EXPECT_TRUE(FPrompter->Messages[0].startsWith("No connection can be made with the webserver"));
    EXPECT_TRUE(ReadSettingString(QStringLiteral("SiteCode"), QString()).isEmpty());
}

// A tournament that starts today (or within the two weeks before its entries close) is published with the
// dialog's own entry dates: Close takes them without a complaint.
TEST_F(PublicationTest, TheDialogsDefaultEntryDatesOfANewTournamentAreAccepted)
{
    ScopedEdition edition(6);
    Window->InitMenus();
    // Today, three days ahead and thirty days ahead: the first two lie inside two weeks, the last
    // well beyond them.
    for (int daysAhead : {0, 3, 30}) {
        SCOPED_TRACE(daysAhead);
        // A new file for each round, so that dates stored by an earlier round cannot stand in for
        // the dialog's defaults.
        FFile = MakeFile(QStringLiteral("new%1.zj").arg(daysAhead), TfrmMain::CurrentStructureVersion);
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
        TTournamentDay* day = FTournament.TournamentDays->Add();
        // Counted from the day the test runs, as a fixed date would in time turn all three cases
        // into past tournaments.
        day->FDate = Date() + daysAhead;
        day->Save();
        bool closed = false;
        EXPECT_TRUE(WithModalDialog(
            "frmPublish", [&] { EXPECT_TRUE(Window->Action(QStringLiteral("InternetPublish"))->Execute()); },
            [&](QDialog* dialog) {
                dialog->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
                // A dialog that accepts its dates is no longer visible after the click; one that
                // complains stays open. The flag starts as false, so it also fails if the window
                // did not come up.
                closed = !dialog->isVisible();
            }));
        EXPECT_TRUE(closed);
        EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
        FPrompter->Messages.clear();
        Window->CloseTournament();
    }
}

// The regional edition as an installation of its organisation runs it: Publish holds back only while a player
// who plays is not validated, says why and offers the validation; with every such player validated it opens
// its window and publishes.
class RegionalPublicationTest : public PublicationTest {
  protected:
    void TearDown() override
    {
        // This file lies in the program's data folder and not in the test's FDir, so nothing else
        // removes it. Left behind, it would give organisation 41 to windows made by later tests.
        QFile::remove(SettingsFile());
        PublicationTest::TearDown();
        // The profile is the run's; the next test starts from none in particular.
        FTournament.FOrganization = 0;
        SetOrganizationDefaults(0, 0);
    }
    // The name is joined directly to the folder, so GetMakerDataFolder has to end in a separator.
    static QString SettingsFile() { return GetMakerDataFolder() + QStringLiteral("zjsettings.ini"); }
    // The window made with Organization=41, on next week's singles final of Ann and Bob (a past tournament
    // would be warned about first); Ann is validated as asked.
    void OpenRegional(bool annValidated)
    {
        QFile settings(SettingsFile());
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[MAIN]\nOrganization=41\n");
        // Closed before the new window is made, so that the whole text is on disk when the
        // settings are read.
        settings.close();
        // The window from SetUp goes first. A plain assignment would build the new one while the
        // old one still existed.
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        // A draw of two: entries 11 and 12 stand at 2001 and 2002, and both feed match 1001
        // through van1 and van2. So Ann and Bob are both players who play, and Ann's validated
        // flag alone decides whether publishing is held back. The flag is also in the file name,
        // giving regional0.zj or regional1.zj.
        FFile = MakeFile(
            QStringLiteral("regional%1.zj").arg(annValidated), TfrmMain::CurrentStructureVersion,
            {QStringLiteral("insert into Settings (name, Value) values ('Tournament', 'Vendra Open')"),
             QStringLiteral("insert into tournamentday (id, tournamentday) values (1, %1)")
                 .arg(double(Date() + 7)),
             QStringLiteral("insert into event (id, name, eventtype, gender, max_age) values (1, 'BS14', 1, 4, 14)"),
             QStringLiteral("insert into stage (id, name, event, displayorder, stagetype) values "
                            "(1, 'Main Draw', 1, 1, 1)"),
             QStringLiteral("insert into draw (id, event, stage, name, drawgroup, [position], drawtype, drawsize) "
                            "values (5, 1, 1, 'Main', 1, 1, 1, 2)"),
             QStringLiteral("insert into player (id, name, firstname, memberid, gender, validated) values "
                            "(11, 'Ann', 'A', 'V-1', 4, %1), (12, 'Bob', 'B', 'V-2', 4, 1)")
                 .arg(annValidated ? 1 : 0),
             QStringLiteral("insert into entry (id, event, player1) values (11, 1, 11), (12, 1, 12)"),
             QStringLiteral("insert into playermatch (draw, event, planning, wn, entry) values "
                            "(5, 1, 2001, 1001, 11), (5, 1, 2002, 1001, 12)"),
             QStringLiteral("insert into playermatch (draw, event, planning, van1, van2) values "
                            "(5, 1, 1001, 2001, 2002)")});
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
        // Shows that the settings file was really taken up; without it the tests would pass or
        // fail under another organisation's rules.
        ASSERT_EQ(FTournament.FOrganization, 41);
        Window->InitMenus();
        // Drops whatever opening the file had to say, so the tests can count messages from here.
        FPrompter->Messages.clear();
    }
};

TEST_F(RegionalPublicationTest, PublishOpensItsWindowOnceEveryPlayerWhoPlaysIsValidated)
{
    ScopedEdition regional(5);
    OpenRegional(true);
    TCommandAction* publish = Window->Action(QStringLiteral("InternetPublish"));
    ASSERT_TRUE(publish->isVisible());
    ASSERT_TRUE(publish->isEnabled());
    // With this reply a request would succeed. The refusal checked below therefore has to come
    // from the program itself and not from the service.
    FService.SetReply(kPublish, ResultReply(Item("WEBCODE", "String", "VDR-25") + Item("Code", "String", "LINK-9") +
                                            Item("ID", "Integer", "77")));
    // Publish also checks that the window opens and that its button is enabled before and after
    // the click, which is the part the test is named for.
    const QStringList tasks = Publish();
    // The organisation publishes only a sanctioned tournament: the window says so rather than nothing.
    const QStringList told = FPrompter->Messages;
    ASSERT_EQ(told.size(), 1) << told.join('|').toStdString();
    EXPECT_TRUE(told[0].startsWith("You cannot publish this tournament. This tournament does not have a tournament "
                                   "application downloaded."))
        << told[0].toStdString();
    EXPECT_TRUE(told[0].contains("Tennis Vendra")) << told[0].toStdString();
    // No rows at all, unlike a failed connection, which lists its tasks with an empty status. The
    // refusal comes before the tasks are set up.
    EXPECT_TRUE(tasks.isEmpty()) << tasks.join('|').toStdString();
    EXPECT_TRUE(FService.Requests(kPublish).empty());
}

TEST_F(RegionalPublicationTest, PublishWithAPlayerNotValidatedSaysWhyAndOffersTheValidation)
{
    ScopedEdition regional(5);
    OpenRegional(false);
    TCommandAction* publish = Window->Action(QStringLiteral("InternetPublish"));
    ASSERT_TRUE(publish->isEnabled());
    const QString why = QStringLiteral("Some players in this tournament are not validated.\r\nAll players must be "
                                       "validated before you can upload results.\r\n\r\nDo you want to validate "
                                       "now?");
    // No: told why, and the publication window does not open.
    FPrompter->Answers = {mrNo};
    // WithModalDialog is expected to give false: the command runs and asks its question, but
    // "frmPublish" does not appear.
    EXPECT_FALSE(WithModalDialog("frmPublish", [&] { EXPECT_TRUE(publish->Execute()); }, [](QDialog*) {}));
    EXPECT_EQ(FPrompter->Messages, QStringList{why});
    // Yes: the validation's window opens instead.
    FPrompter->Messages.clear();
    FPrompter->Answers = {mrYes};
    EXPECT_TRUE(WithModalDialog("frmPlayerValidation2", [&] { EXPECT_TRUE(publish->Execute()); },
                                [](QDialog* dialog) { dialog->reject(); }));
    // value(0) gives an empty string when there is no message, so a missing question fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(FPrompter->Messages.value(0), why);
    EXPECT_TRUE(FService.Requests(kPublish).empty());
}

TEST_F(PublicationTest, DownloadResultsOfAnUnpublishedTournamentOpensNothing)
{
    ScopedEdition edition(6);
    Window->InitMenus();
    Open();
    TCommandAction* results = Window->Action(QStringLiteral("actInternetResults"));
    // Makes sure the command is connected. Otherwise "nothing opens" would hold for an action that
    // does nothing at all.
    ASSERT_TRUE(results->HasHandler());
    EXPECT_FALSE(WithModalDialog("frmOnlineResults", [&] { results->Run(); }, [](QDialog*) {}));
    EXPECT_EQ(FPrompter->Messages.size(), 1);
    // Without a name Requests covers every kind of request, so the refusal is made without asking
    // the service anything.
    EXPECT_TRUE(FService.Requests().empty());
    EXPECT_TRUE(FTournament.Active());
}
} // namespace

namespace {
TEST_F(PublicationTest, ThePanelSaysWhatChangedInTheEditionsWords)
{
    // The words depend on both edition and counters. With 2 urgent and 4 other changes edition 1
    // names both numbers, whereas editions 5 and 6 speak of "1 or more draws" and give no count.
    // Without urgent changes the 4 is named in all of them.
    const struct {
        int edition;
        int urgent;
        int other;
        QString text; // empty: hidden
        // Null only in the hidden case, where the loop moves on before the value is used.
        const char* fill;
        bool submit; // the "Submit" button is offered: only where the results command it runs is
    } cases[] = {
        {6, 0, 0, QString(), nullptr, false},
        {6, 0, 4, "PLEASE PUBLISH. 4 change(s) are done.", "#fcf7b6", true},
        {6, 2, 4, "PLEASE PUBLISH. 1 or more draws have changed since your last publication.", "#f8d4d4", true},
        {1, 0, 4, "PLEASE SUBMIT. 4 change(s) are done", "#fcf7b6", true},
        {1, 2, 4, "PLEASE SUBMIT. 2 urgent change(s) are done. 4 other change(s) are done", "#f8d4d4", true},
        {0, 0, 4, "PLEASE PUBLISH. 4 change(s) are done.", "#fcf7b6", false},
        {5, 2, 4, "PLEASE PUBLISH. 1 or more draws have changed since your last publication.", "#f8d4d4", false},
    };
    Open();
    QWidget* panel = PublishWarningPanel(*Window);
    ASSERT_NE(panel, nullptr);
    for (const auto& c : cases) {
        // Lives for one round, so each case starts from the same edition as the one before it.
        // InitMenus has to follow, because the "Submit" button goes by the state of a menu
        // command.
        ScopedEdition edition(c.edition);
        Window->InitMenus();
        FTournament.FStatusUpdate1 = c.urgent;
        FTournament.FStatusUpdate2 = c.other;
        UpdatePublishWarning(*Window);
        EXPECT_EQ(panel->isHidden(), c.text.isEmpty()) << c.edition << " " << c.urgent << " " << c.other;
        if (c.text.isEmpty())
            continue;
        EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("lblPublishWarning"))->text(), c.text);
        EXPECT_TRUE(panel->styleSheet().contains(QLatin1String(c.fill))) << panel->styleSheet().toStdString();
        const QPushButton* submit = panel->findChild<QPushButton*>(QStringLiteral("btnPublishSubmit"));
        ASSERT_NE(submit, nullptr);
        EXPECT_EQ(!submit->isHidden(), c.submit) << c.edition;
        // The button must follow the command it runs, whichever way that is, so the two are
        // compared with each other and not with a fixed value.
        EXPECT_EQ(submit->isEnabled(), Window->Action(QStringLiteral("TournamentQVFResults"))->isEnabled());
        // The counters go into the file as they change.
        EXPECT_EQ(ReadSettingInteger(QStringLiteral("TournamentStatus1"), -1), c.urgent);
        // The default of -1 is not a value any case uses, so a setting that was not written cannot
        // pass for a counter of 0.
        EXPECT_EQ(ReadSettingInteger(QStringLiteral("TournamentStatus2"), -1), c.other);
    }
    // So do the publication counters the model reports.
    FTournament.SetNumDrawsChanged(5);
    FTournament.SetNumResultsAutoPublished(7);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("NumDrawsChanged"), -1), 5);
    // The setting's name differs from the setter's: SetNumResultsAutoPublished is stored as
    // NumResultsPublished.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("NumResultsPublished"), -1), 7);
}
} // namespace

namespace {
TEST_F(PublicationTest, DownloadResultsOfAPublishedTournamentFetchesWhenItsWindowIsActive)
{
    ScopedEdition edition(6);
    Window->InitMenus();
    Open();
    // Site code and link code are set by hand, in place of a publication, so that the command
    // finds a published tournament and no publication request is needed.
    WriteSettingString(QStringLiteral("SiteCode"), QStringLiteral("OPEN-25"));
    Window->SetLinkCode(QStringLiteral("LINK-7"));
    FService.SetReply(QStringLiteral("GETONLINEMATCHRESULTLIST"), ResultReply(QString()));
    QString first;
    EXPECT_TRUE(WithModalDialog(
        "frmOnlineResults", [&] { Window->Action(QStringLiteral("actInternetResults"))->Run(); },
        [&](QDialog* dialog) {
            auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvResults"));
            // At most ten seconds. If the list stays empty, the loop ends and the expectation on
            // the text fails, where an open wait would hang the run.
            QDeadlineTimer bound(10000);
            // These steps run inside the dialog's own event handling, so events have to be
            // processed here for the fetch to get on; sleeping would block the reply it waits for.
            while (list->topLevelItemCount() == 0 && !bound.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (list->topLevelItemCount() > 0)
                first = list->topLevelItem(0)->text(1);
            dialog->reject();
        }));
    EXPECT_EQ(first, "No results found online.");
    // At least one and not exactly one: the window may become active more than once and fetch
    // again.
    EXPECT_GE(FService.Requests(QStringLiteral("GETONLINEMATCHRESULTLIST")).size(), 1u);
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
}
// "Tournament Online"'s hidden keys: Ctrl+Alt+Shift+P writes the draws' PDFs, and the "PDF" button that
// Ctrl+Alt+Shift+F5 shows writes the orders of play's too, into the program's folder; where that folder
// cannot be written they go to the tournament's folder, and the message says where.
class PublishedPdfTest : public PublicationTest {
  protected:
    void SetUp() override
    {
        PublicationTest::SetUp();
        // A program's folder of the test's own, with the build's system data archive.
        FProgram = FDir.filePath(QStringLiteral("program"));
        ASSERT_TRUE(QDir().mkpath(FProgram));
        const QFileInfo archive(build_paths::SystemArchive());
        // The program's folder is empty until now; the dialog's header picture is read from this
        // archive, so it is copied in under its own name.
        ASSERT_TRUE(QFile::copy(archive.absoluteFilePath(), QDir(FProgram).filePath(archive.fileName())));
        SetProgramFolder(FProgram);
        // Kept apart from the program's folder so that a test can tell which of the two the PDFs
        // went into.
        FFolder = FDir.filePath(QStringLiteral("tournament"));
        ASSERT_TRUE(QDir().mkpath(FFolder));
        // The names of the PDFs follow from these rows. WebID 77 and draw 5 give "77_5.pdf"; day
        // 46143 is 1 May 2026 and gives "77_20260501.pdf". The match is planned at
        // 46143.4166666667, which is ten o'clock that day, on the one court of that day's order of
        // play.
        FFile = MakeFile(
            QStringLiteral("tournament/pdfs.zj"), TfrmMain::CurrentStructureVersion,
            {QStringLiteral("insert into Settings (name, Value) values ('Tournament', 'Pdf Open')"),
             QStringLiteral("insert into Settings (name, Value) values ('WebID', '77')"),
             QStringLiteral("insert into Settings (name, Value) values ('UseOOP', 'True')"),
             QStringLiteral("insert into event (id, name, eventtype) values (1, 'Singles', 1)"),
             QStringLiteral("insert into stage (id, name, event, displayorder, stagetype) values "
                            "(1, 'Main Draw', 1, 1, 1)"),
             QStringLiteral("insert into player (id, name, firstname) values (1, 'Ames', 'Ann'), (2, 'Baker', 'Bo')"),
             QStringLiteral("insert into entry (id, event, player1) values (1, 1, 1), (2, 1, 2)"),
             QStringLiteral("insert into stageentry (id, entry, stage) values (1, 1, 1), (2, 2, 1)"),
             QStringLiteral("insert into draw (id, event, stage, name, drawgroup, [position], drawtype, drawsize) "
                            "values (5, 1, 1, 'Main', 1, 1, 1, 2)"),
             QStringLiteral("insert into playermatch (id, draw, event, planning, wn, roundnr, entry) values "
                            "(1, 5, 1, 2001, 1001, 1, 1), (2, 5, 1, 2002, 1001, 1, 2)"),
             QStringLiteral("insert into playermatch (id, draw, event, planning, van1, van2, roundnr, court, "
                            "plandate) values (3, 5, 1, 1001, 2001, 2002, 0, 1, 46143.4166666667)"),
             QStringLiteral("insert into court (id, name, sortorder) values (1, 'Centre Court', 1)"),
             QStringLiteral("insert into tournamentday (id, tournamentday) values (1, 46143)"),
             QStringLiteral("insert into orderofplay (id, day, numrounds) values (1, 1, 2)"),
             QStringLiteral("insert into orderofplaycourt (id, orderofplay, court, sortorder) values (1, 1, 1, 1)"),
             QStringLiteral("insert into orderofplayitem (id, orderofplay, planning, match) values (1, 1, 1001, 3)")});
        Window->show();
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
    }
    // Opens "Tournament Online" from the main window's command and runs the steps on it.
    void InDialog(const std::function<void(QDialog*)>& steps)
    {
        EXPECT_TRUE(WithModalDialog(
            "frmPublish", [&] { EXPECT_TRUE(Window->Action(QStringLiteral("InternetPublish"))->Execute()); },
            [&](QDialog* dialog) {
                // A failed ASSERT within the steps returns from the steps only, so reject still
                // runs and the modal dialog does not stay open.
                steps(dialog);
                dialog->reject();
            }));
    }
    static QStringList Pdfs(const QString& folder)
    {
        // Sorted by name to make the comparison stable: "77_20260501.pdf" comes before "77_5.pdf",
        // as 2 sorts before 5. The filter leaves out the system archive in the program's folder.
        return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }
    static constexpr Qt::KeyboardModifiers kAll = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;

    QString FProgram;
    QString FFolder;
};

TEST_F(PublishedPdfTest, TheKeysWriteTheDrawsAndTheButtonAlsoTheOrdersOfPlayIntoTheProgramsFolder)
{
    InDialog([&](QDialog* dialog) {
        // The dialog's header band comes from the system archive.
        auto* header = dialog->findChild<QLabel*>(QStringLiteral("imgHeader"));
        ASSERT_TRUE(header);
        EXPECT_FALSE(header->pixmap().isNull());
        auto* pdf = dialog->findChild<QPushButton*>(QStringLiteral("btnPDF"));
        ASSERT_TRUE(pdf);
        // isVisibleTo asks whether the button would show within its dialog, which is the state the
        // keys change, whatever the dialog's own state is.
        EXPECT_FALSE(pdf->isVisibleTo(dialog));
        PressKey(dialog, Qt::Key_P, kAll);
        EXPECT_EQ(Pdfs(FProgram), QStringList{"77_5.pdf"});
        ASSERT_EQ(FPrompter->Messages.size(), 1);
        EXPECT_EQ(FPrompter->Messages[0], "1 PDF file(s) were written to " + QDir::toNativeSeparators(FProgram) + ".");

        PressKey(dialog, Qt::Key_F5, kAll);
        EXPECT_TRUE(pdf->isVisibleTo(dialog));
        EXPECT_TRUE(pdf->isEnabled());
        // The draw's PDF is removed and the messages are cleared, so what is found after the click
        // was written by the button and not by the keys before it.
        QFile::remove(QDir(FProgram).filePath(QStringLiteral("77_5.pdf")));
        FPrompter->Messages.clear();
        pdf->click();
    });
    EXPECT_EQ(Pdfs(FProgram), QStringList({"77_20260501.pdf", "77_5.pdf"}));
    EXPECT_TRUE(Pdfs(FFolder).isEmpty());
    ASSERT_EQ(FPrompter->Messages.size(), 1) << FPrompter->Messages.join('|').toStdString();
    EXPECT_EQ(FPrompter->Messages[0], "2 PDF file(s) were written to " + QDir::toNativeSeparators(FProgram) + ".");
    const PdfToolResult draw = PdfText(QDir(FProgram).filePath(QStringLiteral("77_5.pdf")));
    ASSERT_TRUE(draw.Ran);
    // Compared without regard to case, since the file's "Ames" may be printed in capitals.
    EXPECT_TRUE(draw.Output.contains(QStringLiteral("AMES"), Qt::CaseInsensitive)) << draw.Output.toStdString();
    const PdfToolResult day = PdfText(QDir(FProgram).filePath(QStringLiteral("77_20260501.pdf")));
    ASSERT_TRUE(day.Ran);
    EXPECT_TRUE(day.Output.contains(QStringLiteral("Centre Court"), Qt::CaseInsensitive)) << day.Output.toStdString();
    EXPECT_TRUE(FService.Requests().empty()) << "nothing goes online";
}

TEST_F(PublishedPdfTest, WhereTheProgramsFolderCannotBeWrittenThePdfsGoToTheTournamentsFolder)
{
    // The folder is changed only when the dialog is already open, so opening it could still read
    // the archive in FProgram. From then on the folder to write to does not exist.
    InDialog([&](QDialog* dialog) {
        // The program's folder is gone from under the program (as good as one nobody may write in).
        SetProgramFolder(FDir.filePath(QStringLiteral("missing")));
        PressKey(dialog, Qt::Key_F5, kAll);
        // Only the message of the button's own run is counted below.
        FPrompter->Messages.clear();
        dialog->findChild<QPushButton*>(QStringLiteral("btnPDF"))->click();
    });
    EXPECT_EQ(Pdfs(FFolder), QStringList({"77_20260501.pdf", "77_5.pdf"}));
    ASSERT_EQ(FPrompter->Messages.size(), 1) << FPrompter->Messages.join('|').toStdString();
    const QString message = FPrompter->Messages[0];
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(FDir.filePath(QStringLiteral("missing")))));
    // The message has two parts: it names the folder that failed and then ends with the number of
    // files and the folder that was used instead.
    EXPECT_TRUE(message.endsWith("2 PDF file(s) were written to " + QDir::toNativeSeparators(FFolder) + "."))
        << message.toStdString();
    EXPECT_TRUE(Pdfs(FProgram).isEmpty());
}

} // namespace
