#include "app/extras/FAutoUpdate.h"
#include "foundation/VersionInfo.h"
#include "online/HttpsTransfer.h"
#include "online/XZJSync.h"
#include "platform/system/Edition.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {
struct TListedUpdate {
    QString Name, Filename, Path;
    int Filesize;
};

// The service's update list: one group per update, each pointing at a file on the same stand-in.
QByteArray UpdateReply(const std::vector<TListedUpdate>& updates, const QString& base)
{
    QString groups;
    int n = 0;
    for (const TListedUpdate& u : updates) {
        ++n;
        // The number n fills both places of %1, the group's ID and VersionLo, so the first update
        // shows as version 2025.1. The three texts then take %2 to %4 in the order name, URL, file
        // name. They go in unescaped, so test names must not hold XML special characters.
        groups +=
            QStringLiteral(
                R"(<GROUP ID="Update%1"><ITEM ID="Name" TYPE="String">%2</ITEM>)"
                R"(<ITEM ID="URL" TYPE="String">%3</ITEM><ITEM ID="Filename" TYPE="String">%4</ITEM>)"
                R"(<ITEM ID="Filedate" TYPE="DateTime"><DATETIME Y="2025" MM="3" D="7" H="0" M="0" S="0" MS="0"/></ITEM>)"
                R"(<ITEM ID="Filesize" TYPE="Integer">%5</ITEM>)"
                R"(<ITEM ID="VersionHi" TYPE="Integer">2025</ITEM><ITEM ID="VersionLo" TYPE="Integer">%1</ITEM></GROUP>)")
                .arg(n)
                .arg(u.Name, base + u.Path, u.Filename)
                .arg(u.Filesize);
    }
    // Without updates the "Updates" group is still there but empty, which is the reply for
    // "nothing new".
    return (R"(<?xml version="1.0"?><ORVANEXML VERSION="1.0"><GROUP ID="Updates">)" + groups + "</GROUP></ORVANEXML>")
        .toUtf8();
}

// An installer stand-in: counts its starts and answers the commands while it has a window.
class FakeInstaller : public UpdateInstaller {
  public:
    // When false, FindWindow answers 0, as for a process that started but never opened its window.
    bool ShowsWindow = true;
    int Starts = 0, Stops = 0, Looks = 0;
    // Every command in the order sent, with its text, so tests can check the sequence as well as
    // the counts.
    std::vector<std::pair<int, QString>> Commands;
    // The first start gives process ID 4001. It must not be 0, since the form reports 0 when it
    // has no installer.
    qint64 Start(const QString&) override { return ++Starts + 4000; }
    quintptr FindWindow(qint64) override
    {
        ++Looks;
        return ShowsWindow ? 77 : 0;
    }
    // Records the command before checking the window; only the handle handed out by FindWindow
    // gets a positive answer.
    bool SendCommand(quintptr window, int command, const QString& text) override
    {
        Commands.emplace_back(command, text);
        return window == 77;
    }
    void Stop(qint64, quintptr) override { ++Stops; }
    // Returns at once, so that repeated looks for the window cost the test no waiting time.
    void Pause(int) override {}
    int Count(int command) const
    {
        return int(std::count_if(Commands.begin(), Commands.end(), [command](auto& c) { return c.first == command; }));
    }
};

// Gives each test its own folder, a trusted certificate and a service at a fresh address. The
// private base address ties the parts together: Service() sets it, and the list reply uses it to
// build the download URLs.
class AutoUpdateTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Trusted = MakeTestCertificate(Dir.path(), QStringLiteral("service"));
        SetTrustedCertificateFile(Trusted.CertFile);
        FSavedBase = SyncBaseAddress();
        // Only a path; the folder is not created here.
        Temp = QDir(Dir.path()).filePath(QStringLiteral("temp"));
        Content = QByteArray(200 * 1024, 'u');
    }
    void TearDown() override
    {
        SetTrustedCertificateFile(QString());
        SetSyncBaseAddress(FSavedBase);
    }

    // A stand-in service answering the list with these updates and serving /files/*.
    std::unique_ptr<HttpsStandIn> Service(const std::vector<TListedUpdate>& updates)
    {
        auto service = std::make_unique<HttpsStandIn>(Trusted, [this, updates](const TStandInRequest& r) {
            if (r.Path == "/synchronize.aspx")
                return TStandInReply{200, UpdateReply(updates, FBase)};
            if (r.Path == "/files/one.bin" || r.Path == "/files/two.bin")
                return TStandInReply{200, Content};
            // 24 MB, large enough for the progress to be seen part-way before the transfer ends.
            if (r.Path == "/files/big.bin")
                return TStandInReply{200, QByteArray(24 * 1024 * 1024, 'b')};
            return TStandInReply{404, "missing"};
        });
        // Has to be set before the first request, as the list's URLs are built from it.
        FBase = service->BaseUrl();
        SetSyncBaseAddress(FBase);
        return service;
    }

    // Call before the form downloads anything, so that the files land in the test's own folder.
    void Prepare(TFormAutoUpdate& form)
    {
        form.TempFolder = Temp;
        form.ProgramFolder = Dir.path();
    }

    // Finds a control by its object name. A missing one is reported but does not stop the test,
    // and the caller then gets null.
    template <class T> T* Child(TFormAutoUpdate& form, const char* name)
    {
        T* w = form.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QTemporaryDir Dir;
    TTestCertificate Trusted;
    QString Temp;
    QByteArray Content;

  private:
    QString FSavedBase, FBase;
};
} // namespace

// Sizes are given in kilobytes and switch to megabytes at 1024: 1023 stays "1023 KB", while 1536 /
// 1024 gives 1.5. The decimal sign comes from the format settings.
TEST(FileSizeTextTest, KilobytesBelowOneMegabyteAndMegabytesWithOneDecimal)
{
    TFormatSettings comma = FormatSettings();
    comma.DecimalSeparator = u',';
    struct {
        int kb;
        QChar separator;
        const char* text;
    } cases[] = {{800, u'.', "800 KB"},
                 {1023, u'.', "1023 KB"},
                 {1024, u'.', "1.0 MB"},
                 {1536, u'.', "1.5 MB"},
                 {1536, u',', "1,5 MB"}};
    for (const auto& c : cases) {
        comma.DecimalSeparator = c.separator;
        // Lives for one pass of the loop, so each case is formatted with its own separator.
        ScopedFormatSettings scoped(comma);
        EXPECT_EQ(FileSizeText(c.kb), c.text) << c.kb;
    }
}

TEST_F(AutoUpdateTest, ListShowsEveryUpdateCheckedAndDownloadFollowsTheChecks)
{
    auto service =
        Service({{"Update one", "one.bin", "/files/one.bin", 1536}, {"Update two", "two.bin", "/files/two.bin", 800}});
    TFormAutoUpdate form;
    Prepare(form);
    // Called directly, without showing the dialog. The list is already filled when it returns,
    // which the checks below rely on.
    form.FormActivate();
    auto* list = Child<QTreeWidget>(form, "lvDownloads");
    auto* download = Child<QPushButton>(form, "btnDownload");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(Child<QStackedWidget>(form, "pcMain")->currentWidget()->objectName(), "tsDownloads");
    const QTreeWidgetItem* first = list->topLevelItem(0);
    EXPECT_EQ(first->text(0), "Update one");
    EXPECT_EQ(first->text(1), "2025.1");
    EXPECT_EQ(first->text(2), "07-Mar-2025");
    EXPECT_EQ(first->text(3), "1.5 MB");
    EXPECT_EQ(list->topLevelItem(1)->text(3), "800 KB");
    EXPECT_EQ(first->checkState(0), Qt::Checked);
    EXPECT_TRUE(download->isEnabled());
    // One checked update is enough to keep Download enabled; it is disabled only when the last
    // check goes, and comes back with the next one.
    list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(download->isEnabled());
    list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(download->isEnabled());
    list->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(download->isEnabled());

    // The request names the build the program's version block carries.
    const std::vector<TStandInRequest> got = service->Requests();
    ASSERT_FALSE(got.empty());
    const TVSFixedFileInfo& block = ProgramFixedFileInfo();
    const QString body = QString::fromUtf8(got[0].Body);
    // The build sits in the low double word of the file version, split into its high and low
    // halves. The two items are searched as one text, so they must also follow each other
    // directly.
    EXPECT_TRUE(body.contains(QStringLiteral(R"(<ITEM ID="BuildNumberHi" TYPE="Integer">%1</ITEM>)"
                                             R"(<ITEM ID="BuildNumberLo" TYPE="Integer">%2</ITEM>)")
                                  .arg(HiWord(block.dwFileVersionLS))
                                  .arg(LoWord(block.dwFileVersionLS))))
        << body.toStdString();
}

TEST_F(AutoUpdateTest, ReplyWithoutUpdatesClosesTheDialogWithStatusTwo)
{
    auto service = Service({});
    TFormAutoUpdate form;
    Prepare(form);
    // A bound in case the dialog does not close itself.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &form, [&form] { form.reject(); });
    guard.start(30000);
    EXPECT_EQ(form.CheckForUpdates(), TFormAutoUpdate::usNoUpdates);
    // A single-shot timer stops being active once it fires, so an active guard proves that the
    // dialog closed by itself and was not rejected after 30 seconds.
    EXPECT_TRUE(guard.isActive());
}

// The second URL leads to a 404. The first file stays complete on disk, but the installer is not
// even started: one failed download holds back the hand-over of all.
TEST_F(AutoUpdateTest, SecondUpdateMissingKeepsTheFirstAndHandsNothingOver)
{
    auto service =
        Service({{"One", "one.bin", "/files/one.bin", 200}, {"Two", "two-missing.bin", "/files/gone.bin", 5}});
    auto installer = std::make_shared<FakeInstaller>();
    TFormAutoUpdate form;
    Prepare(form);
    form.SetInstaller(installer);
    form.FormActivate();
    Child<QPushButton>(form, "btnDownload")->click();
    EXPECT_EQ(form.UpdateStatus(), TFormAutoUpdate::usFailed);
    EXPECT_EQ(Child<QStackedWidget>(form, "pcMain")->currentWidget()->objectName(), "tsProgress");
    QFile kept(QDir(Temp).filePath("one.bin"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), Content);
    EXPECT_FALSE(QFile::exists(QDir(Temp).filePath("two-missing.bin")));
    EXPECT_EQ(form.ProductUpdates().Items(1)->FResponseCode, 404);
    EXPECT_EQ(installer->Starts, 0);
    EXPECT_TRUE(installer->Commands.empty());
}

// Tries a parent folder, an absolute path, a subfolder and a bare "..". The URL always leads to an
// existing file, so only the name can make the download fail.
TEST_F(AutoUpdateTest, FileNamesWithAFolderPartWriteNothingOutsideTheTemporaryFolder)
{
    const QString outside = QDir(Dir.path()).filePath("evil");
    const QString absolute = QDir(Dir.path()).filePath("absolute.bin");
    for (const QString& name :
         {QStringLiteral("../evil"), absolute, QStringLiteral("sub/x.bin"), QStringLiteral("..")}) {
        auto service = Service({{"Bad", name, "/files/one.bin", 200}});
        TFormAutoUpdate form;
        Prepare(form);
        form.FormActivate();
        Child<QPushButton>(form, "btnDownload")->click();
        EXPECT_EQ(form.UpdateStatus(), TFormAutoUpdate::usFailed) << name.toStdString();
        EXPECT_FALSE(QFile::exists(outside));
        EXPECT_FALSE(QFile::exists(absolute));
        // Leaves out the "." and ".." entries, which would otherwise count as content. A folder
        // that was never created lists as empty too.
        EXPECT_TRUE(QDir(Temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty()) << name.toStdString();
    }
}

TEST_F(AutoUpdateTest, UntrustedServerFailsTheDownload)
{
    // A certificate of its own, not the one SetUp registered as trusted.
    const TTestCertificate stranger = MakeTestCertificate(Dir.path(), QStringLiteral("stranger"));
    HttpsStandIn files(stranger, [this](const TStandInRequest&) { return TStandInReply{200, Content}; });
    TFormAutoUpdate form;
    Prepare(form);
    // Added to the list by hand, which skips the list request, so the refusal can come only from
    // the file server.
    TProductUpdate* u = form.ProductUpdates().Add();
    u->FDownload = files.BaseUrl() + "/files/one.bin";
    u->FFilename = "one.bin";
    EXPECT_FALSE(form.DownloadUpdate(u));
    EXPECT_FALSE(u->FDownloaded);
    EXPECT_FALSE(QFile::exists(QDir(Temp).filePath("one.bin")));
}

TEST_F(AutoUpdateTest, ProgressFollowsTheTransferAndCancelStopsIt)
{
    auto service = Service({{"Big", "big.bin", "/files/big.bin", 24 * 1024}});
    TFormAutoUpdate form;
    Prepare(form);
    form.FormActivate();
    auto* bar = Child<QProgressBar>(form, "ProgressBar");
    int maximumSeen = 0, cancelledAt = -1;
    // Runs inside the click on Download below, which returns only when the transfer has ended. The
    // cancel therefore has to come from the progress signal itself.
    QObject::connect(bar, &QProgressBar::valueChanged, &form, [&](int value) {
        maximumSeen = std::max(maximumSeen, bar->maximum());
        // Cancels once, and only between start and end; a value of 0 or the maximum would not show
        // that a running transfer was stopped.
        if (cancelledAt < 0 && value > 0 && value < bar->maximum()) {
            cancelledAt = value;
            form.findChild<QPushButton*>("btnCancel")->click();
        }
    });
    Child<QPushButton>(form, "btnDownload")->click();
    // The bar counts in bytes, although the list gives the size in kilobytes.
    EXPECT_EQ(maximumSeen, 24 * 1024 * 1024);
    EXPECT_GT(cancelledAt, 0);
    EXPECT_EQ(form.UpdateStatus(), TFormAutoUpdate::usFailed);
    EXPECT_EQ(Child<QLabel>(form, "lblAction")->text(), "Operation Cancelled");
    // A cancelled transfer leaves no partial file behind.
    EXPECT_FALSE(QFile::exists(QDir(Temp).filePath("big.bin")));
}

TEST_F(AutoUpdateTest, TwoDownloadsStartTheInstallerOnceAndHandBothOver)
{
    auto service = Service({{"One", "one.bin", "/files/one.bin", 200}, {"Two", "two.bin", "/files/two.bin", 200}});
    auto installer = std::make_shared<FakeInstaller>();
    TFormAutoUpdate form;
    Prepare(form);
    form.SetInstaller(installer);
    form.FormActivate();
    Child<QPushButton>(form, "btnDownload")->click();
    EXPECT_EQ(form.UpdateStatus(), TFormAutoUpdate::usHandedOver);
    EXPECT_EQ(installer->Starts, 1);
    EXPECT_EQ(installer->Stops, 0);
    // Once when it starts, once more when the second file finds it still there.
    EXPECT_EQ(installer->Count(UpdateInstaller::cmdAreYouThere), 2);
    ASSERT_EQ(installer->Count(UpdateInstaller::cmdInstallFile), 2);
    // Exactly one command comes before the first file is handed over, so that file is at index 1.
    EXPECT_EQ(installer->Commands[1].second, QDir(Temp).filePath("one.bin"));
    // The program's own process ID is sent last, after both files.
    EXPECT_EQ(installer->Commands.back().first, UpdateInstaller::cmdProcessID);
    EXPECT_EQ(installer->Commands.back().second, QString::number(QCoreApplication::applicationPid()));
    EXPECT_EQ(installer->Count(UpdateInstaller::cmdProgramFolder), 1);
}

// The form looks for the window ten times, then stops the process and forgets its ID. The status
// is usNotInstalled and not usFailed, because the download itself worked and the file is kept.
TEST_F(AutoUpdateTest, InstallerWithoutWindowIsGivenUpAfterTenTries)
{
    auto service = Service({{"One", "one.bin", "/files/one.bin", 200}});
    auto installer = std::make_shared<FakeInstaller>();
    installer->ShowsWindow = false;
    TFormAutoUpdate form;
    Prepare(form);
    form.SetInstaller(installer);
    form.FormActivate();
    Child<QPushButton>(form, "btnDownload")->click();
    EXPECT_EQ(installer->Looks, 10);
    EXPECT_EQ(installer->Stops, 1);
    EXPECT_EQ(form.UpdaterProcessID(), 0);
    EXPECT_EQ(form.UpdateStatus(), TFormAutoUpdate::usNotInstalled);
    EXPECT_TRUE(QFile::exists(QDir(Temp).filePath("one.bin")));
}

// No SetInstaller() here: the form's built-in installer takes no files, so the outcome equals that
// of an installer that never answers.
TEST_F(AutoUpdateTest, DefaultInstallerAcceptsNothingAndKeepsTheFiles)
{
    auto service = Service({{"One", "one.bin", "/files/one.bin", 200}});
    TFormAutoUpdate form;
    Prepare(form);
    form.FormActivate();
    Child<QPushButton>(form, "btnDownload")->click();
    EXPECT_EQ(form.UpdateStatus(), TFormAutoUpdate::usNotInstalled);
    EXPECT_EQ(form.UpdaterProcessID(), 0);
    EXPECT_TRUE(QFile::exists(QDir(Temp).filePath("one.bin")));
}

// The main window's command: hidden in the seniors' edition; in the general edition the outcome goes
// through the prompter.
TEST_F(MainWindowTest, CheckForUpdatesIsHiddenInEditionSixAndReportsItsOutcome)
{
    {
        ScopedEdition edition(6);
        // Applies the menu rules again, now under edition 6; the window was built before the
        // edition was switched.
        Window->InitMenus();
        EXPECT_FALSE(Action("HelpAutoUpdate")->isVisible());
    }
    QTemporaryDir dir;
    const TTestCertificate cert = MakeTestCertificate(dir.path(), QStringLiteral("main"));
    SetTrustedCertificateFile(cert.CertFile);
    const QString savedBase = SyncBaseAddress();
    const QString savedTmp = qEnvironmentVariable("TMPDIR");
    // The command creates the dialog itself, so Prepare() cannot set its folder. On Unix
    // QDir::tempPath() follows TMPDIR, which keeps the download inside the test's folder.
    qputenv("TMPDIR", dir.path().toLocal8Bit());
    // Captured by reference and converted on each request, so the test can change the answer later
    // while the service keeps running.
    QString listReply = QString::fromUtf8(UpdateReply({}, QString()));
    HttpsStandIn service(cert, [&](const TStandInRequest& r) {
        if (r.Path == "/synchronize.aspx")
            return TStandInReply{200, listReply.toUtf8()};
        if (r.Path == "/files/one.bin")
            return TStandInReply{200, "update"};
        return TStandInReply{404, "missing"};
    });
    SetSyncBaseAddress(service.BaseUrl());
    {
        ScopedEdition edition(0);
        // Destroys the old window before the new one is built; the assignment alone would
        // construct the new one while the old still exists.
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        ASSERT_TRUE(Action("HelpAutoUpdate")->isVisible());
        ScopedPrompter prompter;
        // Without a connection nothing is known about updates, and the message says so.
        {
            const QString reachable = SyncBaseAddress();
            // Nothing is expected to listen there, so the connection fails. The working address is
            // put back right after the command.
            SetSyncBaseAddress(QStringLiteral("https://127.0.0.1:1"));
            EXPECT_TRUE(Action("HelpAutoUpdate")->Execute());
            SetSyncBaseAddress(reachable);
            ASSERT_EQ(prompter->Messages.size(), 1);
            EXPECT_TRUE(prompter->Messages[0].startsWith(
                "Could not check for updates: the update service could not be reached.\r\n\r\nNo connection"))
                << prompter->Messages[0].toStdString();
            // Emptied so that the counts below start again from one.
            prompter->Messages.clear();
        }
        EXPECT_TRUE(Action("HelpAutoUpdate")->Execute());
        ASSERT_EQ(prompter->Messages.size(), 1);
        EXPECT_EQ(prompter->Messages[0], "No updates are available.");

        // With updates: the dialog stays for the user, who downloads; no installer takes the files.
        listReply = QString::fromUtf8(UpdateReply({{"One", "one.bin", "/files/one.bin", 1}}, service.BaseUrl()));
        bool clicked = false;
        // Execute() does not return while the dialog is open, so the click has to come from a
        // timer. It tries again every 10 ms until the button is visible and enabled. It is a
        // std::function so that it can pass itself to the next timer.
        std::function<void()> clickDownload = [&] {
            auto* form = qobject_cast<TFormAutoUpdate*>(QApplication::activeModalWidget());
            auto* download = form ? form->findChild<QPushButton*>("btnDownload") : nullptr;
            if (download && download->isVisible() && download->isEnabled()) {
                clicked = true;
                download->click();
            } else {
                QTimer::singleShot(10, clickDownload);
            }
        };
        // Queued before the command runs; it fires once the dialog's event loop is going.
        QTimer::singleShot(0, clickDownload);
        EXPECT_TRUE(Action("HelpAutoUpdate")->Execute());
        EXPECT_TRUE(clicked);
        ASSERT_EQ(prompter->Messages.size(), 2);
        // The user is told the folder in which the downloaded files were left.
        EXPECT_TRUE(prompter->Messages[1].contains(QDir::toNativeSeparators(QDir::tempPath())))
            << prompter->Messages[1].toStdString();
        EXPECT_TRUE(QFile::exists(QDir(QDir::tempPath()).filePath("one.bin")));
    }
    // This test does not use the AutoUpdateTest fixture, so it has to restore the shared settings
    // itself.
    SetSyncBaseAddress(savedBase);
    SetTrustedCertificateFile(QString());
    // A variable that was not set is removed again rather than left behind as an empty one.
    if (savedTmp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTmp.toLocal8Bit());
}
