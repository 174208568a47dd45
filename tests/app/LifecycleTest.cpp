/*
 * Drives the main window through its life: creation from settings files, command lines, dropped
 * files, changes of sport, organisation and locale, and finally the close and destruction. The
 * tests act on the window and then look at what it left behind: the option store, the daily log,
 * the tournament file, the column lists or the handlers it called. A recording subclass of the
 * window notes the files it is asked to open, so a test can check that decision without loading
 * anything. Configuration, tournament, edition and organisation profile are program-wide state, so
 * tests that alter them put values back or use scoped helpers. Stored values and log lines are
 * compared before and after a step, because both outlive a single window.
 */
#include "controls/MatchHighlightColor.h"
#include "controls/OrvaneDraw.h"
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "foundation/Archive.h"
#include "foundation/Configuration.h"
#include "foundation/DebugLog.h"
#include "foundation/Progress.h"
#include "foundation/ShellHelpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "model/core/SportTerminology.h"
#include "online/XZJSync.h"
#include "platform/db/Command.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Stream.h"
#include "platform/system/Edition.h"
#include "platform/system/OptionsStore.h"
#include "tests/app/CloseConfirmation.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/ProgramProcess.h"
#include "tests/support/LivescoreStandIn.h"
#include "tests/support/ScopedDataDir.h"
#include "tests/support/ScriptedPrompter.h"

#include <QBuffer>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QLocale>
#include <QMimeData>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <tuple>

namespace {
// The main window with the files it is asked to open listed; it opens them only when told to.
class TOpenRecordingMain : public TfrmMain {
  public:
    // Notes the name first, then runs the hook, and loads last. The hook therefore sees the window
    // as it is just before the open, and a name is recorded even when nothing is loaded.
    void OpenFile(const QString& FileName, bool ForceUpdate) override
    {
        Opened << FileName;
        if (OnOpen)
            OnOpen();
        // Off by default, so a test of which file gets chosen can use empty or absent files. Tests
        // that need an active tournament switch it on.
        if (PassOpens)
            TfrmMain::OpenFile(FileName, ForceUpdate);
    }
    // File names in the order of the requests; the same file asked for twice appears twice.
    QStringList Opened;
    bool PassOpens = false;
    std::function<void()> OnOpen;
};

// Records which widgets have been painted.
class TPaintRecorder : public QObject {
  public:
    // Installed on the application object, the filter sees an event before its receiver does. It
    // notes a widget when its paint event is on the way.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Painted.insert(watched);
        // False lets the event go on to the widget; true would swallow the paint.
        return false;
    }
    // The pointers serve as identities to look up and are not followed, so a widget destroyed in
    // the meantime does no harm here.
    QSet<QObject*> Painted;
};

// Fixture for tests that hand files to the window, whether by drag and drop or by command line.
// Names are taken relative to the temporary folder FDir.
class LifecycleFileTest : public TFileWindowTest<TOpenRecordingMain> {
  protected:
    // Sends the window the two events of a drag one after the other. The files need not exist,
    // since only their URLs travel in the mime data.
    void Drop(const QStringList& files)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : files)
            urls << QUrl::fromLocalFile(FDir.filePath(file));
        // The events keep only a pointer to the mime data, so it has to be filled before they are
        // built and live until both are delivered.
        data.setUrls(urls);
        // As a drag does: the window takes the files when they enter it, then gets the drop.
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Window.get(), &enter);
        // The enter is expected to be accepted for each list of files, including those the window
        // then ignores. The choice is made at the drop.
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Window.get(), &drop);
    }
    // Creates an empty file, or empties an existing one, and returns its absolute path. That is
    // enough wherever the window checks that a file exists but does not load it.
    QString Touch(const QString& name)
    {
        QFile file(FDir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return QFileInfo(file).absoluteFilePath();
    }
    // Stands in for a program start: the arguments exclude the program name, and the input takes
    // the place of standard input.
    void RunCommandLine(const QStringList& arguments, const QByteArray& input = QByteArray())
    {
        QBuffer stdinput;
        // QBuffer takes new data only while it is closed. It is handed over unopened, so
        // HandleCommandLine has to open it before it can read.
        stdinput.setData(input);
        Window->HandleCommandLine(arguments, stdinput);
    }
};

QStringList Captions(const TListColumns& columns)
{
    QStringList captions;
    for (const TListColumn& column : columns)
        captions << column.Caption;
    return captions;
}

// Keeps the order of the columns, so a comparison with an expected list checks the order as well
// as the presence of each tag.
QList<int> Tags(const TListColumns& columns)
{
    QList<int> tags;
    for (const TListColumn& column : columns)
        tags << column.Tag;
    return tags;
}

// Finds the first column with the tag, or null when the list has none, which tests use to check
// that a column is absent. The pointer goes into the list passed in and is valid only while that
// list lives unchanged.
const TListColumn* ColumnOfTag(const TListColumns& columns, int tag)
{
    for (const TListColumn& column : columns)
        if (column.Tag == tag)
            return &column;
    return nullptr;
}

// Reads the value from the store instead of the option object, which is how a test tells a saved
// option from one merely set. The section is the current sport's name, so the same call reads
// elsewhere after a change of sport. An empty result equals no number, so a comparison with a
// number then fails.
std::optional<int> StoredOption(const char* name)
{
    TConfiguration& options = Configuration();
    return options.Store().ReadInteger(options.SportName, QLatin1String(name));
}

// Reads the log afresh on each call, so lines written since the last call are seen. A log that
// cannot be opened reads as empty text, in which a search finds nothing and a count gives 0.
QString ReadDailyLog()
{
    QFile log(DebugLog().FileName());
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(log.readAll());
}
} // namespace

TEST_F(MainWindowTest, ClosingAsksAndSavesTheOptionsAtCloseAndAtDestruction)
{
    ScopedPrompter prompter;
    // Kept to be put back at the end, since the rest time is used here as a marker that shows when
    // a save took place.
    const int restTime = Configuration().RestTime;
    EXPECT_TRUE(ReadDailyLog().contains("QVF Masters Brackora Started"));
    Window->show();
    const bool maximized = Window->isMaximized();
    EXPECT_EQ(maximized, Configuration().Maximized);

    QString question;
    // The first close is answered with No: the window must stay, and the question must be the only
    // thing asked.
    EXPECT_FALSE(CloseAnswering(*Window, false, &question));
    EXPECT_TRUE(Window->isVisible());
    EXPECT_EQ(question, "Do you want to close QVF Masters Brackora?");
    EXPECT_TRUE(prompter->Messages.isEmpty());

    // Each save writes what the options hold at that moment: one at the close, one at the destruction.
    Configuration().RestTime = 121;
    EXPECT_TRUE(CloseAnswering(*Window, true));
    EXPECT_FALSE(Window->isVisible());
    EXPECT_TRUE(prompter->Messages.isEmpty());
    EXPECT_EQ(StoredOption("RestTime"), 121);
    // The store holds the flag as a number, so true is compared as 1 and false as 0.
    EXPECT_EQ(StoredOption("Maximized"), int(maximized));

    // The store still holds 121 from the close. Reading 122 after the reset can therefore only
    // come from a save made by the destruction.
    Configuration().RestTime = 122;
    Window.reset();
    EXPECT_EQ(StoredOption("RestTime"), 122);
    EXPECT_TRUE(ReadDailyLog().contains("QVF Masters Brackora Stopped"));
    EXPECT_TRUE(prompter->Messages.isEmpty());

    // Saved as well as set, because the marker value has reached the store.
    Configuration().RestTime = restTime;
    Configuration().Save();
}

TEST_F(MainWindowTest, ACloseWhileTheBusyWindowShowsIsRefusedWithoutAsking)
{
    // The busy window stands for an operation running below the message loop that brings the close.
    ScopedPrompter prompter;
    Window->show();
    ShowProgressWindow(QStringLiteral("Open Tournament"));
    // A plain close with nobody to answer a question: it has to return at once, refused.
    EXPECT_FALSE(Window->close());
    EXPECT_TRUE(Window->isVisible());
    EXPECT_TRUE(prompter->Messages.isEmpty());
    // With the busy window gone the same close asks again, which shows that the refusal lasted no
    // longer than the operation.
    CloseProgressWindow();
    QString question;
    EXPECT_TRUE(CloseAnswering(*Window, true, &question));
    EXPECT_EQ(question, "Do you want to close QVF Masters Brackora?");
}

TEST_F(MainWindowTest, ClosingStoresTheMatchColumnWidthsOnlyWhenAskedTo)
{
    ScopedPrompter prompter;
    TConfiguration& options = Configuration();
    // With the switch off, the two-line text set next acts as a marker: it is far from the real
    // widths, so a close that wrote them would be noticed.
    options.WColWidths = false;
    options.MatchColWidth1 = "1\r\n2\r\n";
    // Changes one width in the window's own column list, so the widths stored later can be told
    // from the defaults.
    Window->MatchColumns(mlScheduled)[0].Width = 33;
    Window->show();
    ASSERT_TRUE(CloseAnswering(*Window, true));
    EXPECT_EQ(options.MatchColWidth1, "1\r\n2\r\n");

    options.WColWidths = true;
    Window->show();
    ASSERT_TRUE(CloseAnswering(*Window, true));
    // The stored text has one width per line in column order, with a line end after the last one
    // too. The first column gives 33 from the change above and the second its 20, hence the start
    // of the text checked below.
    QStringList expected;
    for (const TListColumn& column : Window->MatchColumns(mlScheduled))
        expected << QString::number(column.Width);
    EXPECT_EQ(options.MatchColWidth1, expected.join("\r\n") + "\r\n");
    EXPECT_TRUE(options.MatchColWidth1.startsWith("33\r\n20\r\n"));
    // The second close stored widths for the match lists, so the switch and the three texts are
    // cleared and saved again for later tests.
    options.WColWidths = false;
    options.MatchColWidth1.clear();
    options.MatchColWidth2.clear();
    options.MatchColWidth3.clear();
    options.Save();
}

TEST_F(MainWindowTest, StoredMatchColumnWidthsApplyOnlyWhenTheyFitTheList)
{
    TConfiguration& options = Configuration();
    // Copies, not references: they hold the widths from before Configure, to compare with the
    // lists after it.
    const TListColumns scheduled = Window->MatchColumns(mlScheduled);
    const TListColumns notScheduled = Window->MatchColumns(mlNotScheduled);
    const TListColumns finished = Window->MatchColumns(mlFinished);
    // Starting at 1 gives one entry fewer than there are columns. A list of the wrong length must
    // be left aside as a whole, not applied to the first columns.
    QStringList oneShort;
    for (int i = 1; i < scheduled.size(); ++i)
        oneShort << "77";
    // One width per column, 40, 41, 42 and so on, so a width that lands on the wrong column shows
    // up.
    QStringList fitting;
    for (int i = 0; i < notScheduled.size(); ++i)
        fitting << QString::number(40 + i);
    fitting[3] = "wide"; // no number: that column keeps its width
    options.WColWidths = true;
    options.MatchColWidth1 = oneShort.join("\r\n") + "\r\n";
    // Joined with bare line feeds and no final line end, unlike the text above it, so this form
    // must be read as well.
    options.MatchColWidth2 = fitting.join("\n");
    options.MatchColWidth3.clear();

    Window->Configure();
    EXPECT_EQ(Window->MatchColumns(mlScheduled), scheduled);
    EXPECT_EQ(Window->MatchColumns(mlFinished), finished);
    // The lists with a short text and with an empty text stay as they were. In this one column 0
    // becomes 40 and column 5 becomes 45, while column 3 keeps its former width because its line
    // is no number.
    const TListColumns& applied = Window->MatchColumns(mlNotScheduled);
    ASSERT_EQ(applied.size(), notScheduled.size());
    for (int i = 0; i < applied.size(); ++i)
        EXPECT_EQ(applied[i].Width, i == 3 ? notScheduled[3].Width : 40 + i) << i;

    // Off, the stored widths are not read at all.
    options.WColWidths = false;
    // The number of lines fits this time, so the switch alone keeps the width 5 from being
    // applied.
    options.MatchColWidth3 = QStringList(QList<QString>(finished.size(), "5")).join("\r\n");
    Window->Configure();
    EXPECT_EQ(Window->MatchColumns(mlFinished), finished);
    options.MatchColWidth1.clear();
    options.MatchColWidth2.clear();
    options.MatchColWidth3.clear();
}

// Tournament > Close, then Tournament > Exit answered Yes, on a file with news still waiting for its next
// publication: the closed file's counters and settings are no longer asked about, the window closes, the
// session's options (the recent files) are stored and the daily log says the program stopped.
TEST_F(LifecycleFileTest, ExitAfterCloseOnAFileWithChangedDrawsEndsCleanly)
{
    // The cases cover both kinds of waiting news, changed draws and waiting results, and a file
    // with and without an earlier publication.
    const struct {
        const char* Name;
        bool Published;
        int DrawsChanged;
        int ResultsWaiting;
    } cases[] = {
        {"draws changed, never published", false, 2, 0},
        {"draws changed since the last publication", true, 3, 0},
        {"results waiting for publication", true, 0, 4},
    };
    TConfiguration& options = Configuration();
    const int restTime = options.RestTime;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The old window goes before the new one is built. A direct assignment would construct the
        // new window first and have two alive at once over the same program-wide tournament.
        Window.reset();
        Window = std::make_unique<TOpenRecordingMain>();
        Window->PassOpens = true;
        Window->show();
        // The counters give each case its own file name: 2.zj, 3.zj and 40.zj.
        const QString file = MakeFile(QStringLiteral("%1.zj").arg(c.DrawsChanged + 10 * c.ResultsWaiting),
                                      TfrmMain::CurrentStructureVersion);
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
        // The date goes into the settings of the open tournament, so this has to come after the
        // open.
        if (c.Published)
            WriteSettingFloat(QStringLiteral("LastPublication"), EncodeDate(2026, 5, 4));
        FTournament.SetNumDrawsChanged(c.DrawsChanged);
        FTournament.SetNumResultsAutoPublished(c.ResultsWaiting);
        // Read back from the file itself: the changed draws must be stored there, not just held in
        // memory, for the case to stand for a real file with news waiting.
        ASSERT_EQ(Scalar(file, QStringLiteral("select value from settings where name = 'NumDrawsChanged'")).toInt(),
                  c.DrawsChanged);

        ASSERT_TRUE(Window->Action(QStringLiteral("TournamentClose"))->Execute());
        ASSERT_FALSE(FTournament.Active());
        EXPECT_EQ(FTournament.FNumDrawsChanged, 0) << "the closed file's counters went with it";
        EXPECT_EQ(FTournament.FNumResultsAutoPublished, 0);
        // Changed after the tournament was closed, so finding this value in the store shows that
        // the exit saved the options.
        options.RestTime = restTime + 1;
        // Drops whatever was asked during the open and the close; from here on a message can only
        // come from the exit.
        FPrompter->Messages.clear();

        EXPECT_TRUE(AnswerCloseConfirmation(
            [this] { EXPECT_TRUE(Window->Action(QStringLiteral("TournamentExit"))->Execute()); }, true));
        EXPECT_FALSE(Window->isVisible()) << "Exit closed the window";
        EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
        EXPECT_EQ(StoredOption("RestTime"), restTime + 1);
        // The file just used must be stored in the first place of the recent files.
        EXPECT_EQ(options.Store().Read(options.SportName, QStringLiteral("TournamentFileName1")), file);

        // The log is shared with earlier windows of the run, so the line is counted before and
        // after. Counting after the exit but before the reset also shows that the line belongs to
        // the destruction of the window, not to its close.
        const qsizetype stopped = ReadDailyLog().count(QStringLiteral(" Stopped"));
        Window.reset();
        EXPECT_EQ(ReadDailyLog().count(QStringLiteral(" Stopped")), stopped + 1);
        // Leaves the fixture with a window again; the next round starts by destroying it.
        Window = std::make_unique<TOpenRecordingMain>();
    }
    options.RestTime = restTime;
    options.Save();
}

TEST_F(LifecycleFileTest, DroppedFilesOpenOneTournamentOrRestoreOneBackup)
{
    QStringList restored;
    // The handler replaces the real restore, so a dropped backup is just noted and no file is
    // needed.
    Window->SetRestoreBackupHandler([&restored](const QString& file) { restored << file; });
    EXPECT_TRUE(Window->acceptDrops());
    Window->show();

    // Two tournaments, a file of another kind, and a tournament together with a backup: none of
    // these says clearly what to open, so each is ignored without a message.
    Drop({"A.zj", "B.zj"});
    Drop({"notes.txt"});
    Drop({"A.zj", "Backup.zjbackup"});
    EXPECT_TRUE(Window->Opened.isEmpty());
    EXPECT_TRUE(restored.isEmpty());

    // The extension is compared without regard to case, and the name is passed on as it was
    // dropped.
    Drop({"A.ZJ"});
    EXPECT_EQ(Window->Opened, QStringList{FDir.filePath("A.ZJ")});
    Drop({"Club.ZjBackup"});
    EXPECT_EQ(restored, QStringList{FDir.filePath("Club.ZjBackup")});
    // Still one: the backup went to its handler and not through OpenFile.
    EXPECT_EQ(Window->Opened.size(), 1);
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}

TEST_F(LifecycleFileTest, OneExistingFileOnTheCommandLineOpens)
{
    // An absent file, a folder and two files at once are each passed over, so an open needs
    // exactly one argument that names an existing file.
    RunCommandLine({FDir.filePath("missing.zj")});
    RunCommandLine({FDir.path()});
    RunCommandLine({Touch("one.zj"), Touch("two.zj")});
    EXPECT_TRUE(Window->Opened.isEmpty());
    const QString file = Touch("club.zj");
    RunCommandLine({file});
    EXPECT_EQ(Window->Opened, QStringList{file});
    // The draw modes need an existing file.
    RunCommandLine({"-bwfdraw", FDir.filePath("missing.zj")});
    // A mode without a file does nothing either, so the count stays at the one open from before.
    RunCommandLine({"-QVFDRAW"});
    EXPECT_EQ(Window->Opened.size(), 1);
}

// A file opened from the command line opens in a window that is there: every widget the window shows has been
// painted before the open starts, which may keep the message loop busy for a while.
TEST_F(LifecycleFileTest, TheWindowIsPaintedBeforeTheCommandLinesFileOpens)
{
    const QString file = Touch("painted.zj");
    TPaintRecorder recorder;
    // On the application the filter sees the paints of widgets at any depth, including those
    // created later. It is installed before the show so that the first paints are not lost.
    qApp->installEventFilter(&recorder);
    QStringList unpainted;
    bool opened = false;
    // The check runs inside the request to open, the last moment before a load could hold up the
    // message loop.
    Window->OnOpen = [&] {
        opened = true;
        // The widgets that show something of their own: a container covered by its children is not painted.
        for (QWidget* widget : Window->findChildren<QWidget*>()) {
            // Hidden widgets and those without an area get no paint event, so they do not count as
            // unpainted.
            if (!widget->isVisible() || widget->size().isEmpty() || recorder.Painted.contains(widget))
                continue;
            const QList<QWidget*> children = widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            // A widget is reported only if none of its direct children is visible. A panel filled
            // by visible children may never be painted itself, while a label or an empty panel
            // must have been.
            if (std::none_of(children.begin(), children.end(), [](QWidget* child) { return child->isVisible(); }))
                unpainted << widget->metaObject()->className() + QStringLiteral(" ") + widget->objectName();
        }
    };
    // Given before the show and not run directly: the window itself has to choose the moment,
    // after it has appeared.
    Window->SetCommandLine({file});
    Window->show();
    // An upper limit for slow machines; the loop ends as soon as the file is asked for. If it
    // never is, the test fails at the assertion instead of hanging.
    QDeadlineTimer bound(60000);
    while (!opened && !bound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    qApp->removeEventFilter(&recorder);
    ASSERT_TRUE(opened);
    EXPECT_EQ(Window->Opened, QStringList{file});
    EXPECT_TRUE(unpainted.isEmpty()) << unpainted.size() << ": " << qPrintable(unpainted.join(", "));
    Window->hide();
}

TEST_F(LifecycleFileTest, QuitAfterAFileOnTheCommandLineEndsTheProgramOnceTheOpenIsDone)
{
    // A quit handled while the open runs would close the tournament under it: the file's action log
    // would show a close before the open, and the failed load would upgrade the file and load it again.
    const QString file = MakeFile(QStringLiteral("quit.zj"), 202501);
    // The program runs as a process of its own, with an environment built on this empty folder, so
    // settings of the machine or of other tests play no part.
    QTemporaryDir home;
    QProcess zj;
    zj.setProcessEnvironment(FreshMachineEnvironment(home));
    zj.start(build_paths::Program(), {"--quit", file});
    // Waits for the process to end by itself; one that never quits fails here after two minutes.
    ASSERT_TRUE(zj.waitForFinished(120000)) << zj.errorString().toStdString();
    EXPECT_EQ(zj.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zj.exitCode(), 0) << zj.readAllStandardError().toStdString();
    // The inner query sorts the log by id before the numbers are joined. The result must be
    // exactly these two entries in this order, so a second load or a close that came too early
    // would change the text.
    EXPECT_EQ(Scalar(file, QStringLiteral("select group_concat(actionid, ' ') from (select actionid from log "
                                          "order by id)"))
                  .toString(),
              QStringLiteral("12 13"));
}

TEST_F(LifecycleFileTest, AutoDownloadMakesTheTournamentNamedAfterTheFileAndReadsThePasswordFromInput)
{
    // Real opens are needed here, because the mode creates the tournament file and the test reads
    // it afterwards.
    Window->PassOpens = true;
    QList<TAutoDownloadRequest> requests;
    // The handler takes the place of the download and reports success, so the test sees the
    // request exactly as the window put it together.
    Window->SetAutoDownloadHandler([&requests](const TAutoDownloadRequest& request, QString&) {
        requests << request;
        return true;
    });
    // Makes the folder first, as the file is to be created inside it.
    ASSERT_TRUE(QDir(FDir.path()).mkpath("season"));
    const QString file = FDir.filePath("season/Open 2025.zj");
    Window->show();

    // The password is the first line of the input without its line end; the second line must not
    // become part of it.
    RunCommandLine({"-AutoDownload", file, "OPEN25", "referee"}, "s3cret\nnot this line\n");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].FileName, file);
    EXPECT_EQ(requests[0].TournamentCode, "OPEN25");
    EXPECT_EQ(requests[0].UserName, "referee");
    EXPECT_EQ(requests[0].Password, "s3cret");
    EXPECT_EQ(Window->Opened, QStringList{file});
    // The name of the tournament is the file name without folder and extension: "season/Open
    // 2025.zj" gives "Open 2025". The same name and the full path then head the recent files.
    EXPECT_EQ(Scalar(file, "select Value from Settings where name = 'Tournament'").toString(), "Open 2025");
    EXPECT_EQ(Configuration().Tournament1, "Open 2025");
    EXPECT_EQ(Configuration().TournamentFileName1, file);
    // The mode ends the program: the window closed without asking and closed the tournament.
    EXPECT_FALSE(Window->isVisible());
    EXPECT_FALSE(FTournament.Active());
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}

TEST_F(LifecycleFileTest, AutoDownloadRefusesThePasswordOnTheCommandLine)
{
    Window->PassOpens = true;
    int requests = 0;
    Window->SetAutoDownloadHandler([&requests](const TAutoDownloadRequest&, QString&) {
        ++requests;
        return true;
    });
    const QString file = FDir.filePath("Open 2025.zj");
    Window->show();
    // One argument more than the mode takes. Although the input holds the same password, the call
    // is refused, because arguments can be seen by others on the machine.
    RunCommandLine({"-autodownload", file, "OPEN25", "referee", "s3cret"}, "s3cret\n");
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_TRUE(FPrompter->Messages[0].contains("standard input"));
    // The message explains the refusal but must not repeat the password, which would show it once
    // more.
    EXPECT_FALSE(FPrompter->Messages[0].contains("s3cret"));
    // Too few arguments do nothing either.
    RunCommandLine({"-autodownload", file, "OPEN25"}, "s3cret\n");
    EXPECT_EQ(requests, 0);
    // The refusal comes before anything is made: no file, no open, no request, and the window
    // stays.
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(Window->Opened.isEmpty());
    EXPECT_TRUE(Window->isVisible());
}

TEST_F(LifecycleFileTest, DrawModesOpenTheFileOnTheDrawsViewAndHandTheMainDrawOver)
{
    Window->PassOpens = true;
    // Event "MD" has a qualifying draw and a main draw, with the qualifying draw first, and "MS"
    // has no draw at all. One file thus serves both outcomes: a draw to hand over and none.
    const QString file = MakeFile(
        "draws.zj", 202501,
        {"insert into event (id, name) values (1, 'MD'), (2, 'MS')",
         "insert into stage (id, name, event, displayorder, stagetype) values (1, 'Qualifying', 1, 1, 2), "
         "(2, 'Main', 1, 2, 1)",
         "insert into draw (id, event, name, drawsize, stage) values (1, 1, 'Q', 8, 1), (2, 1, 'Main', 8, 2)"});
    QList<std::pair<QString, TDrawSimulation>> simulated;
    // Keeps the name of the draw and not the pointer, since the window closes after the hand-over
    // and the draw may be gone when the test looks.
    Window->SetDrawSimulationHandler([&simulated](TDraw* draw, TDrawSimulation simulation) {
        simulated.append({draw->FName, simulation});
    });
    Window->show();

    // "MS" has no main draw: the file stays open on the draws view.
    RunCommandLine({"-QVFDRAW", file});
    EXPECT_TRUE(simulated.isEmpty());
    EXPECT_TRUE(FTournament.Active());
    EXPECT_EQ(Window->ActivePage(), viDraws);
    EXPECT_TRUE(Window->isVisible());

    // The other mode finds its main draw in the same file. The result must be "Main" and not "Q",
    // so the stage decides and not the order of the draws.
    RunCommandLine({"-BWFDRAW", file});
    ASSERT_EQ(simulated.size(), 1);
    EXPECT_EQ(simulated[0].first, "Main");
    EXPECT_EQ(simulated[0].second, dsBWF);
    // After a hand-over the window closes, unlike in the first run, where it stayed open for the
    // user.
    EXPECT_FALSE(Window->isVisible());
    EXPECT_EQ(Window->Opened, QStringList({file, file}));
}

TEST_F(LifecycleFileTest, OnceShownTheWindowHasTheDataModuleMakeRealDrawViews)
{
    // A draw built by hand, with just the id, type and size filled in; no file is open yet.
    TDraw* draw = FTournament.Draws->Add();
    draw->SetID(3);
    draw->FDrawType = dtElimination;
    draw->FDrawSize = 16;
    // Loading before the show must succeed without views: the data module has nothing to make them
    // with until the window supplies it.
    FModule.LoadOrvaneDraw(draw);
    EXPECT_TRUE(draw->FOrvaneDraws.empty()) << "no maker before the first show";

    Window->show();
    // The views read their print settings from the open file.
    FModule.SetTournamentFileName(MakeFile(QStringLiteral("views.zj"), 202501));
    FModule.Open();
    FModule.LoadOrvaneDraw(draw);
    ASSERT_FALSE(draw->FOrvaneDraws.empty());
    // The cast tells a real view from another implementation of the same interface. Its row count
    // then shows that the view was laid out for the draw.
    const auto* view = dynamic_cast<const TOrvaneDraw*>(draw->FOrvaneDraws.front().get());
    ASSERT_NE(view, nullptr);
    EXPECT_GT(view->Rows(), 0);
}

TEST_F(MainWindowTest, TheSportNamesItsCourtsOfficialsAndColumns)
{
    ScopedPrompter prompter;
    // The general edition is fixed for the test, so captions do not depend on the edition another
    // test left.
    ScopedEdition general(0);
    // One row for each sport with the words and columns that depend on it; the loop derives the
    // complete captions from these few values.
    struct TSportCase {
        TSport Sport;
        const char* Court;      // the capitalised court word
        const char* Courts;     // the lower-case plural
        QStringList Officials;  // the match lists' last columns
        QStringList Statistics; // statistics columns 8 and 9
        bool Shuttles;
        bool ThirdIcon;
    } cases[] = {
        {spTennis, "Court", "courts", {"Umpire"}, {"Sets", "Games"}, false, true},
        {spTableTennis, "Table", "tables", {"Umpire", "Assistant-Umpire"}, {"Sets", "Games"}, false, true},
        {spSquash, "Court", "courts", {"Referee", "Marker"}, {"Games", "Points"}, false, true},
        {spBadminton, "Court", "courts", {"Umpire", "S. Judge"}, {"Games", "Points"}, true, true},
        {spJudo, "Mat", "mats", {}, {"Sets", "Games"}, false, false},
    };
    for (const TSportCase& c : cases) {
        SCOPED_TRACE(c.Court + QString::number(c.Sport).toStdString());
        ::Tournament->InitSport(c.Sport, ttRacquet);
        // The options follow the sport: each sport has its own section in the store, named after
        // it.
        EXPECT_EQ(Configuration().SportName, ActiveSportName);
        const QString court = QLatin1String(c.Court);
        EXPECT_EQ(Action("MatchToCourt")->text(), "Match To " + court);
        EXPECT_EQ(Action("MatchFreeCourt")->text(), "Free " + court);
        EXPECT_EQ(Action("CourtOverviewFreeCourt")->text(), "Free " + court);
        EXPECT_EQ(Action("ReportCourtSchedule")->text(), court + " Schedule...");
        EXPECT_EQ(Action("HelpAbout")->text(), "&About " + ActiveSportName + " Brackora");
        EXPECT_EQ(Window->CourtCaptions().CourtUsage, court + " Usage");
        EXPECT_EQ(Window->CourtCaptions().NoCourts, "No " + QLatin1String(c.Courts));
        EXPECT_EQ(Window->CourtCaptions().AllCourtsUsed, "All " + QLatin1String(c.Courts) + " used");
        // Court pictures come in pairs: the one for sending a match to a court, and right after it
        // the one for freeing the court.
        EXPECT_EQ(Action("MatchToCourt")->ImageIndex(), SportToCourtImage);
        EXPECT_EQ(Action("MatchFreeCourt")->ImageIndex(), SportToCourtImage + 1);
        EXPECT_EQ(Action("DrawShowMatch")->ImageIndex(), SportMatchImage);

        const bool judo = c.Sport == spJudo;
        // The first three columns are icons without a caption. Judo lacks one icon and has players
        // in place of teams, so it starts from 10 captions where the others have 11.
        QStringList expected = {"", "", "", "Time", "Draw", "Round", "Nr", "Team 1", "Team 2", court, "Location"};
        if (judo) {
            expected.removeAt(2);
            // Looked up by caption, because the removal above has moved the later columns one
            // place forward.
            expected.replace(expected.indexOf("Team 1"), "Player 1");
            expected.replace(expected.indexOf("Team 2"), "Player 2");
        }
        expected << c.Officials;
        EXPECT_EQ(Captions(Window->MatchColumns(mlScheduled)), expected);
        EXPECT_EQ(Window->MatchColumns(mlNotScheduled), Window->MatchColumns(mlScheduled));
        // The finished list is the scheduled list with more columns at the end. For badminton that
        // makes 13 captions with its two officials, then 16 with score, duration and shuttles.
        expected << "Score"
                 << "Duration";
        if (c.Shuttles)
            expected << "Shuttles";
        EXPECT_EQ(Captions(Window->MatchColumns(mlFinished)), expected);
        EXPECT_EQ(ColumnOfTag(Window->MatchColumns(mlScheduled), 103) != nullptr, c.ThirdIcon);
        EXPECT_EQ(ColumnOfTag(Window->MatchColumns(mlScheduled), 4)->Alignment, Qt::AlignRight);

        EXPECT_EQ(Captions(Window->StatisticsColumns()).mid(8, 2), c.Statistics);
        // These three columns of the player list exist for each sport in the table except judo.
        for (int tag : {28, 29, 30})
            EXPECT_EQ(ColumnOfTag(Window->PlayerColumns(), tag) != nullptr, !judo) << tag;
        const TListColumn* level = ColumnOfTag(Window->PlayerColumns(), 17);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->Caption, judo ? "Grade" : "SL");
        EXPECT_EQ(level->Width, judo ? 50 : 22);
    }
    // Badminton counts mixed ratings, rankings and points.
    EXPECT_TRUE(::Tournament->FUseMixedRating);
    EXPECT_TRUE(::Tournament->FUseMixedRanking);
    EXPECT_TRUE(::Tournament->FUseMixedPoints);
    ::Tournament->InitSport(spTennis, ttRacquet);
}

TEST_F(MainWindowTest, ASportOutsideTheTableKeepsThePreviousSportsNameAndOptions)
{
    ScopedPrompter prompter;
    ScopedEdition general(0);
    TTournament& t = *::Tournament;
    t.InitSport(spBadminton, ttRacquet);
    // Cleared on purpose, so that finding them set afterwards shows that the second call did set
    // them.
    t.FUseMixedRating = t.FUseMixedRanking = t.FUseMixedPoints = false;
    t.InitSport(spSpeedminton, ttRacquet);
    // The sport without an entry leaves the name, and with it the section of the options, at the
    // previous sport. The mixed flags are set all the same, so the call is not simply ignored.
    EXPECT_EQ(ActiveSportName, "Badminton");
    EXPECT_EQ(Configuration().SportName, "Badminton");
    EXPECT_EQ(Captions(Window->StatisticsColumns()).mid(8, 2), QStringList({"Games", "Points"}));
    EXPECT_TRUE(t.FUseMixedRating && t.FUseMixedRanking && t.FUseMixedPoints);
    // A sport with an entry moves the name and the options on again.
    t.InitSport(spTennis, ttRacquet);
    EXPECT_EQ(Configuration().SportName, "Tennis");
}

TEST_F(MainWindowTest, EntryColumnsFollowTheOrganisation)
{
    TTournament& t = *::Tournament;
    struct TEntryCase {
        int Organization;
        QList<int> Tags; // -12: 12 when the profile shows points
    } cases[] = {
        {0, {1, 2, 98, 3, 4, 202, 203, 29, 9, 10, 11, -12, 13, 14, 15, 16, 17, 19, 20}},
        {52, {1, 2, 98, 3, 4, 7, 202, 203, 9, 83, -12, 91, 92, 82, 81, 13, 15, 16, 19, 20}},
    };
    for (const TEntryCase& c : cases) {
        SCOPED_TRACE(c.Organization);
        t.FOrganization = c.Organization;
        // The profile has to be set before the columns are built, as it decides among other things
        // whether points are shown, which the expected list reads from UsePoints.
        SetOrganizationDefaults();
        Window->InitEntryColumns();
        QList<int> expected;
        // A positive tag is always expected. The entry -12 becomes 12 when points are in use and
        // is left out otherwise.
        for (int tag : c.Tags)
            if (tag > 0 || UsePoints)
                expected << std::abs(tag);
        EXPECT_EQ(Tags(Window->EntryListColumns()), expected);
        // The tournament keeps its own list of the entry columns, which must match the window's in
        // number and order.
        ASSERT_EQ(t.EntryColumnList->Count(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            EXPECT_EQ((*t.EntryColumnList)[i]->FColumnID, expected[i]);
        for (const TListColumn& column : Window->EntryListColumns())
            if (column.Tag == 1 || column.Tag == 2 || column.Tag == 3 || column.Tag == 98) {
                // Width, minimum and maximum are equal, so the user cannot resize these narrow
                // columns.
                EXPECT_EQ(std::make_tuple(column.Width, column.MinWidth, column.MaxWidth), std::make_tuple(20, 20, 20));
            }
    }
    // The seniors edition heads the member number and the order with the federation's words.
    EXPECT_EQ(ColumnOfTag(Window->EntryListColumns(), 7)->Caption, "QVFID");
    t.FOrganization = 0;
    SetOrganizationDefaults();
    Window->InitEntryColumns();
    // The carriage return breaks the heading into two lines.
    EXPECT_EQ(ColumnOfTag(Window->EntryListColumns(), 29)->Caption, "QVF\rOrder");
}

TEST_F(MainWindowTest, LocationFiltersListTheLocationsWithTheirCourts)
{
    TTournament& t = *::Tournament;
    // Without locations each box still has its "All" entry, so index 0 always means no filter and
    // locations start at index 1.
    Window->FillLocationFilters();
    for (int box = 0; box < lfCount; ++box) {
        ASSERT_EQ(Window->LocationFilterBox(TLocationFilterBox(box))->count(), 1);
        EXPECT_EQ(Window->LocationFilterBox(TLocationFilterBox(box))->itemText(0), "All");
    }
    TLocation* park = t.Locations->Add();
    park->FName = "Park";
    TLocation* hall = t.Locations->Add();
    hall->FName = "Hall";
    // The six courts go to the first location and none to the second, so the captions show both a
    // count and a zero.
    for (int i = 0; i < 6; ++i)
        park->FCourts->Add(t.Courts->Add());
    // Set before the boxes are filled, since filling them is also what selects the current entry.
    t.SetLocationFilter(hall);
    Window->FillLocationFilters();
    QComboBox* usage = Window->LocationFilterBox(lfCourtUsage);
    QComboBox* matches = Window->LocationFilterBox(lfMatches);
    QComboBox* order = Window->LocationFilterBox(lfOrderOfPlay);
    ASSERT_EQ(usage->count(), 3);
    EXPECT_EQ(usage->itemText(1), "Park (6 courts)");
    EXPECT_EQ(usage->itemText(2), "Hall (0 courts)");
    EXPECT_EQ(matches->itemText(1), "Park");
    EXPECT_EQ(order->itemText(2), "Hall");
    // The entry carries the location itself, so a choice can be traced back without relying on the
    // caption.
    EXPECT_EQ(matches->itemData(2).value<void*>(), hall);
    EXPECT_TRUE(usage->itemIcon(0).isNull());
    EXPECT_FALSE(usage->itemIcon(1).isNull());
    EXPECT_EQ(usage->currentIndex(), 0);
    EXPECT_EQ(order->currentIndex(), 0);
    // The match box follows the tournament's filter and stands on "Hall", while the other two
    // boxes stay on "All".
    EXPECT_EQ(matches->currentIndex(), 2);
    // The filter points at a location of this tournament, so it is taken off before the test ends.
    t.SetLocationFilter(nullptr);
}

TEST_F(MainWindowTest, TheDefaultDiallingCodeComesFromTheOrganisation)
{
    TConfiguration& options = Configuration();
    const int restTime = options.RestTime;
    // Several organisations share a code, and two have none: for those the code must stay empty.
    struct TCodeCase {
        int Organization;
        const char* Code;
    } cases[] = {{17, "44"}, {42, "44"}, {21, "353"}, {145, "61"}, {0, ""}, {52, ""}};
    for (const TCodeCase& c : cases) {
        SCOPED_TRACE(c.Organization);
        ::Tournament->FOrganization = c.Organization;
        // Emptied for each case, because a code that is already there is left alone.
        options.CountryCode.clear();
        // A value changed since the last save shows whether the options were saved.
        options.RestTime = 100 + c.Organization;
        Window->SetDefaultCountryCode();
        EXPECT_EQ(options.CountryCode, c.Code);
        // The rest time is the marker: organisation 17 stores 117 and 52 stores 152. The save
        // takes place even for an organisation without a code.
        EXPECT_EQ(StoredOption("RestTime"), 100 + c.Organization);
    }
    // A code already there is kept and nothing is saved.
    ::Tournament->FOrganization = 17;
    options.CountryCode = "31";
    options.RestTime = 99;
    Window->SetDefaultCountryCode();
    EXPECT_EQ(options.CountryCode, "31");
    // Still 100 + 52 from the last case. The 99 set just before was not stored, so keeping an
    // existing code saves nothing.
    EXPECT_EQ(StoredOption("RestTime"), 152);
    ::Tournament->FOrganization = 0;
    options.CountryCode.clear();
    options.RestTime = restTime;
    options.Save();
}

TEST_F(MainWindowTest, HighlightSwatchesFollowTheAtlas)
{
    const TImageList& images = *Window->SmallImages();
    // The swatches are the last six pictures of the list, so a picture added behind them would
    // fail here.
    ASSERT_EQ(images.Count(), HighlightImageIndex + 6);
    for (int highlight = 1; highlight <= 6; ++highlight) {
        // Highlights count from 1 and pictures from the base index, so highlight 1 is the base
        // itself and highlight 6 is five further on.
        const QImage swatch = images.Picture(HighlightImageIndex + highlight - 1).toImage();
        EXPECT_EQ(swatch.pixelColor(8, 8), MatchHighlightColor(highlight, false)) << highlight;
        // The corner must be transparent: the swatch does not fill its whole picture.
        EXPECT_EQ(swatch.pixelColor(0, 0).alpha(), 0) << highlight;
    }
}

TEST_F(MainWindowTest, ThePreviousAndNextButtonsHaveAPicture)
{
    // The record dialogs' Previous and Next buttons and the stage order buttons show only these pictures.
    const TImageList& images = *Window->SmallImages();
    for (const int index : {112, 113}) {
        const QImage picture = images.Picture(index).toImage();
        ASSERT_FALSE(picture.isNull()) << index;
        // A picture can be present and yet fully transparent, which would leave the button blank.
        // Counting pixels with some opacity rules that out.
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                drawn += picture.pixelColor(x, y).alpha() > 0 ? 1 : 0;
        EXPECT_GT(drawn, 10) << index;
    }
    // Two equal pictures would leave the buttons impossible to tell apart.
    EXPECT_NE(images.Picture(112).toImage(), images.Picture(113).toImage());
}

TEST_F(MainWindowTest, AChangeOfTheSystemSettingsReloadsTheFormatsAndKeepsEnglishNamesInTheQVFEditions)
{
    // Puts the program-wide formats back at the end, as the loop overwrites them.
    ScopedFormatSettings saved(FormatSettings());
    const TFormatSettings system = TFormatSettings::FromLocale(QLocale::system());
    for (int edition : {6, 5}) {
        SCOPED_TRACE(edition);
        ScopedEdition scoped(edition);
        // Values no reload would produce by chance are put in first, so the checks below show that
        // the event replaced them.
        FormatSettings().LongMonthNames[0] = "Januar";
        FormatSettings().ShortDateFormat = "yy";
        QEvent change(QEvent::LocaleChange);
        // Sent straight to the window, so it is handled before the next line runs.
        QCoreApplication::sendEvent(Window.get(), &change);
        EXPECT_EQ(FormatSettings().ShortDateFormat, system.ShortDateFormat);
        // The date format comes from the system in both editions. The month names differ: edition
        // 6 takes the invariant English ones, edition 5 those of the system.
        EXPECT_EQ(FormatSettings().LongMonthNames,
                  edition == 6 ? TFormatSettings::Invariant().LongMonthNames : system.LongMonthNames);
    }
}

TEST(MainWindowSettingsFiles, CreationReadsTheSwitchesAndChoosesTheServiceEnvironment)
{
    // Two separate folders, as the settings are spread over them: two files beside the program and
    // one in the data folder.
    QTemporaryDir program;
    QTemporaryDir data;
    ScopedDataDir dataDir(data.path());
    ScopedPrompter prompter;
    // The first window below makes a live-score client; it listens on a free port, not the program's.
    TScopedLivescorePorts livescorePorts(0, TZJCBrackora::DefaultServerPort);
    // The first window below turns the online layer's logging on; the tests after this one run without it.
    struct RestoreLogging {
        // The base address is read when the object is created, before a window can change it. The
        // destructor puts it back even when an assertion leaves the test early.
        QString Base = SyncBaseAddress();
        ~RestoreLogging()
        {
            SetSyncLogging(false);
            SetSyncBaseAddress(Base);
        }
    } restore;
    const auto write = [](const QString& file, const QByteArray& text) {
        QFile out(file);
        // A failed assertion leaves just this lambda, not the test; the checks on the window would
        // then fail in turn.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    };
    write(QDir(program.path()).filePath("zj.ini"),
          "[QVF]\nExportResults=1\nHideWarning=1\n[LiveScores]\nEnabled=1\n[MAIN]\nShowForeignID=1\n"
          "ExternalFeed=1\nOverRuleApplicationDomain=1\n[Orvane]\nOrvaneDebug=1\n"
          "[ORVANE]\nTestversion=1\nTestAddress=https://test.example\ndev_version=1\n"
          "DevAddress=https://dev.example\nZJS_Logging=1\n");
    // Each of the two smaller files sets one switch that the main file lacks, so a file that is
    // not read shows up by name further down.
    write(QDir(program.path()).filePath("qvf.ini"), "[QVF]\nShowMatchID=1\n");
    write(GetMakerDataFolder() + "zjsettings.ini", "[MAIN]\nAllowCourtPlan=1\n");
    // Must come before the window is built, since its constructor reads the files from this
    // folder.
    SetProgramFolder(program.path());
    {
        TfrmMain window;
        // A later environment overrides the address of an earlier one; each one says where it connects.
        EXPECT_EQ(OnlineServiceAddress, "https://dev.example");
        // ... and the online exchanges go there.
        EXPECT_EQ(SyncBaseAddress(), "https://dev.example");
        // Both environments are switched on, so both are announced, test first and development
        // second. The last one is the address that remains.
        EXPECT_EQ(prompter->Messages,
                  QStringList({"connected to https://test.example", "connected to https://dev.example"}));
        EXPECT_TRUE(TestEnvironment && DevEnvironment && ZJSLogging);
        // The online layer honours the logging switch.
        EXPECT_TRUE(SyncLogging());
        EXPECT_TRUE(window.windowTitle().contains("TESTOMGEVING"));
        EXPECT_TRUE(window.Action("HelpGenerateQVFResults")->isVisible());
        EXPECT_FALSE(window.Action("TournamentUSTAResults")->isVisible());
        EXPECT_TRUE(window.HideQVFWarning());
        EXPECT_TRUE(LiveScoresEnabled && ExternalFeed && OverRuleApplicationDomain && OrvaneDebug);
        EXPECT_TRUE(::Tournament->FShowForeignID);
        EXPECT_TRUE(ShowMatchID && AllowCourtPlan);
        EXPECT_TRUE(FederationEdition);
        EXPECT_EQ(MemberIDCaption, "QVFID");
    }
    // Without the files every switch is off again and the production service is chosen.
    QFile::remove(QDir(program.path()).filePath("zj.ini"));
    QFile::remove(QDir(program.path()).filePath("qvf.ini"));
    QFile::remove(GetMakerDataFolder() + "zjsettings.ini");
    // The two messages of the first window are dropped, so the list shows whether the second one
    // announces anything. The production service is chosen silently.
    prompter->Messages.clear();
    {
        TfrmMain window;
        EXPECT_EQ(OnlineServiceAddress, "https://sync.orvanelumetry.com");
        EXPECT_FALSE(SyncLogging());
        EXPECT_TRUE(prompter->Messages.isEmpty());
        // The switches are program-wide and still hold the first window's values. A new window has
        // to reset them when their entries are absent, not just set those it finds.
        EXPECT_FALSE(TestEnvironment || DevEnvironment || ZJSLogging || LiveScoresEnabled || ExternalFeed ||
                     OverRuleApplicationDomain || OrvaneDebug || ShowMatchID || AllowCourtPlan);
        EXPECT_FALSE(window.Action("HelpGenerateQVFResults")->isVisible());
        EXPECT_FALSE(window.HideQVFWarning());
    }
    // A production address of the settings is where the exchanges go.
    write(QDir(program.path()).filePath("zj.ini"), "[ORVANE]\nProductionAddress=https://prod.example\n");
    {
        TfrmMain window;
        EXPECT_EQ(OnlineServiceAddress, "https://prod.example");
        EXPECT_EQ(SyncBaseAddress(), "https://prod.example");
    }
    QFile::remove(QDir(program.path()).filePath("zj.ini"));
    // The program folder and the title are program-wide, so both are cleared for the tests that
    // follow.
    SetProgramFolder(QString());
    SetApplicationTitle(QString());
}

// An organisation that is not a whole number at or above 0 makes a window of no organisation in particular,
// and the program's log names the value set aside in one line.
TEST(MainWindowSettingsFiles, AnOrganisationBelow0IsNoneInParticularAndTheLogNamesIt)
{
    QTemporaryDir program;
    QTemporaryDir data;
    ScopedDataDir dataDir(data.path());
    ScopedPrompter prompter;
    SetProgramFolder(program.path());
    const QString settings = GetMakerDataFolder() + "zjsettings.ini";
    const QString line =
        QStringLiteral("zjsettings.ini: Organization=-5 is not a whole number at or above 0; organisation 0 is used");
    // The first value must be set aside and logged once. The second is valid, so it is taken over
    // without a line in the log.
    for (const auto& [text, organization, lines] :
         {std::tuple<const char*, int, int>{"-5", 0, 1}, std::tuple<const char*, int, int>{"31", 31, 0}}) {
        SCOPED_TRACE(text);
        {
            // The block closes the file, which writes its buffered text to disk before the window
            // reads it.
            QFile file(settings);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("[MAIN]\nOrganization=") + text + "\n");
        }
        // Earlier runs on the same day may have logged the same line, so the difference counts and
        // not the total.
        const qsizetype before = ReadDailyLog().count(line);
        {
            TfrmMain window;
            EXPECT_EQ(::Tournament->FOrganization, organization);
        }
        EXPECT_EQ(ReadDailyLog().count(line), before + lines);
    }
    EXPECT_TRUE(prompter->Messages.isEmpty()) << prompter->Messages.join(" | ").toStdString();
    QFile::remove(settings);
    SetProgramFolder(QString());
    SetApplicationTitle(QString());
    // The organisation's profile is program-wide; the tests after this one run without one.
    SetOrganizationDefaults(0, spTennis);
}

TEST_F(MainWindowTest, TheWindowSizeIsKeptInTheOptionsAndRestoredWhenAskedTo)
{
    TConfiguration& options = Configuration();
    // A maximised window would not take the size given next.
    Window->showNormal();
    Window->resize(900, 650);
    // Lets pending resize events reach the window, which writes its new size into the options.
    QCoreApplication::processEvents();
    EXPECT_EQ(std::make_pair(options.FormWidth, options.FormHeight), std::make_pair(900, 650));

    // The options now differ from the window. With the switch off, Configure must leave the window
    // at 900 by 650.
    options.FormWidth = 800;
    options.FormHeight = 600;
    Window->Configure();
    EXPECT_EQ(Window->size(), QSize(900, 650));
    options.SetScreenSize = true;
    // Set again, so the outcome rests on these values whatever the call above left in the options.
    options.FormWidth = 800;
    options.FormHeight = 600;
    Window->Configure();
    EXPECT_EQ(Window->size(), QSize(800, 600));
    options.SetScreenSize = false;
}

// The seniors edition prints its tour's logo on draws, schedules and report headers: the window loads it from
// the system archive, which holds it; the general edition has none.
TEST_F(MainWindowTest, TheSeniorsEditionLoadsItsTourLogoFromTheSystemArchive)
{
    // The logo as the archive holds it, decoded here independently of the window, to compare with
    // what the window loads.
    QImage inArchive;
    {
        TMemoryStream stream;
        ASSERT_TRUE(ExtractFromSystemArchive(QStringLiteral("logo\\QVFSenior_masters.jpg"), stream));
        ASSERT_TRUE(inArchive.loadFromData(stream.Data(), "JPG"));
    }
    for (int edition : {6, 0}) {
        SCOPED_TRACE(edition);
        ScopedEdition scoped(edition);
        ::Tournament->FLogoPicture = std::make_unique<QImage>();
        // The window is built anew for each edition, since the logo is loaded on creation. The
        // picture was emptied just before, so the general edition cannot pass on the seniors' logo
        // from the first round.
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        ASSERT_TRUE(::Tournament->FLogoPicture);
        if (edition == 6) {
            EXPECT_FALSE(::Tournament->FLogoPicture->isNull());
            EXPECT_EQ(::Tournament->FLogoPicture->size(), inArchive.size());
            // Both pictures are brought to one pixel format, so the comparison is about the
            // colours and not about how each was stored.
            EXPECT_EQ(::Tournament->FLogoPicture->convertToFormat(QImage::Format_RGB32),
                      inArchive.convertToFormat(QImage::Format_RGB32));
        } else {
            EXPECT_TRUE(::Tournament->FLogoPicture->isNull());
        }
    }
}
