/*
 * Tests two ways of showing progress: a single busy window driven by free functions, and a dialog
 * that walks through a list of tasks. The busy window, the screen cursor and the enabled state of
 * the other windows are shared by the whole process, so the fixtures that use them close the
 * window in TearDown. The picture tests also point the program folder at a temporary folder, where
 * they write the archive the window takes its picture from. The dialog tests add tasks, call
 * BeginFirstTask and then CompleteTask once per task, with 0 for success and 2 for failure, and
 * read the outcome from the widgets.
 */
#include "foundation/Progress.h"
#include "foundation/Archive.h"
#include "foundation/ArchiveGraphic.h"
#include "foundation/FProgress.h"
#include "platform/system/Folders.h"
#include "platform/ui/Animate.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ProgressBar.h"
#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

// ---- the busy window

class BusyWindow : public ::testing::Test {
  protected:
    // Main and Other are shown and Hidden is not, so a test can tell whether ShowProgressWindow
    // disables visible windows alone or hidden ones too.
    void SetUp() override
    {
        Main = std::make_unique<QWidget>();
        Main->setObjectName(QStringLiteral("main"));
        Main->show();
        Other = std::make_unique<QWidget>();
        Other->show();
        Hidden = std::make_unique<QWidget>();
    }
    // The busy window is not owned by the fixture, so a test that ends with it open would hand it
    // to the next one. TearDown runs before the members are destroyed, which means the windows to
    // be enabled again still exist here.
    void TearDown() override { CloseProgressWindow(); }
    std::unique_ptr<QWidget> Main, Other, Hidden;
};

TEST_F(BusyWindow, ShowDisablesTheOtherWindowsAndCloseEnablesThemAgain)
{
    ShowProgressWindow(QStringLiteral("Importing players"));
    TfrmProgress* window = ProgressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Importing players"));
    EXPECT_EQ(window->Image1->size(), QSize(320, 60));
    EXPECT_EQ(window->ProgressBar->height(), 16);
    EXPECT_EQ(window->ProgressBar->Max(), 100);
    EXPECT_FALSE(Main->isEnabled());
    EXPECT_FALSE(Other->isEnabled());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(Hidden->isEnabled());
    // The two entries match Main and Other. Neither the busy window itself nor the hidden one is
    // counted.
    EXPECT_EQ(window->WindowList.size(), 2);
    EXPECT_EQ(ScreenCursor(), Qt::WaitCursor);

    // A second request keeps the window and its caption.
    ShowProgressWindow(QStringLiteral("Other"));
    // The same pointer shows that no second window was made.
    EXPECT_EQ(ProgressWindow(), window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Importing players"));

    SetProgressPosition(40);
    EXPECT_EQ(window->ProgressBar->Position(), 40);
    SetProgressPosition(100);
    EXPECT_EQ(window->ProgressBar->Position(), 100);

    // One close undoes two shows: requests are not counted, so a nested caller that closes the
    // window closes it for the outer one as well.
    CloseProgressWindow();
    EXPECT_EQ(ProgressWindow(), nullptr);
    EXPECT_TRUE(Main->isEnabled());
    EXPECT_TRUE(Other->isEnabled());
    EXPECT_EQ(ScreenCursor(), Qt::ArrowCursor);
}

namespace {
// Counts the paints of a widget, with the bar's position at the last one.
class PaintCounter : public QObject {
  public:
    // The filter sees an event before the watched widget does. Qt drops a destroyed filter by
    // itself, so a counter on the stack may go before its widget.
    explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
    // Returning false lets the paint go on to the widget. The value is read just before the bar
    // draws, so it is the position that this paint will show. For a plain widget the cast gives
    // null and PaintedValue stays -1.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++Paints;
            if (auto* bar = qobject_cast<QProgressBar*>(watched))
                PaintedValue = bar->value();
        }
        return false;
    }
    int Paints = 0;
    // Positions start at 0 or above, so -1 means "not painted yet" and also keeps the "< 50" loop
    // below running.
    int PaintedValue = -1;
};
} // namespace

TEST_F(BusyWindow, ALongOperationKeepsTheBusyWindowAndTheWindowsBehindItPainted)
{
    // The work runs on this thread and handles no events itself: only its reports of progress can bring
    // the screen up to date.
    ShowProgressWindow(QStringLiteral("Open Tournament"));
    TfrmProgress* window = ProgressWindow();
    ASSERT_NE(window, nullptr);
    PaintCounter bar(window->ProgressBar);
    PaintCounter main(Main.get());
    // This merely asks for a repaint; the paint itself comes when events are handled, which here
    // can happen only inside SetProgressPosition.
    Main->update();
    // Without this bound of 30 seconds, a window that never repaints would hang the test instead
    // of failing the two checks after the loop.
    QDeadlineTimer bound(30000);
    int position = 0;
    // The position runs through 1 to 100 and starts again: 0 gives 1, 99 gives 100, and 100 gives
    // 1. The loop ends once the bar was painted at 50 or more and Main was painted at least once.
    while ((bar.PaintedValue < 50 || main.Paints == 0) && !bound.hasExpired())
        SetProgressPosition(position = position % 100 + 1);
    EXPECT_GE(bar.PaintedValue, 50);
    EXPECT_GT(main.Paints, 0);
}

TEST_F(BusyWindow, TheBusyWindowPaintsFirstAndTheDisabledWindowsFollowWithTheNextScreenUpdate)
{
    // The counter is in place before the busy window appears, so a paint of Main during
    // ShowProgressWindow would be counted.
    PaintCounter main(Main.get());
    Other->setUpdatesEnabled(false); // held by someone else: stays so
    ShowProgressWindow(QStringLiteral("Open Tournament"));
    EXPECT_EQ(main.Paints, 0) << "the busy window's first paint draws only itself";
    // Main accepts updates again when the call returns, while Other, whose updates were off
    // beforehand, is left as it was. Turning updates on for both would break the caller who held
    // them.
    EXPECT_TRUE(Main->updatesEnabled());
    EXPECT_FALSE(Other->updatesEnabled());
    // Main's repaint in its disabled look is still waiting at this point; handling events lets it
    // through.
    QCoreApplication::processEvents();
    EXPECT_GT(main.Paints, 0) << "then the window behind in its disabled look";
    Other->setUpdatesEnabled(true);
}

TEST_F(BusyWindow, AWindowDisabledBeforeStaysDisabledAndClosedWindowsAreSkipped)
{
    // Closing must tell the windows it disabled itself from those that were disabled already, or
    // it would enable a window that somebody else had locked.
    Other->setEnabled(false);
    // This window is visible when the busy window opens and destroyed before it closes, so closing
    // must cope with a window that no longer exists.
    auto extra = std::make_unique<QWidget>();
    extra->show();
    ShowProgressWindow(QStringLiteral("Saving"));
    extra.reset(); // closed while the busy window shows
    CloseProgressWindow();
    EXPECT_FALSE(Other->isEnabled());
    EXPECT_TRUE(Main->isEnabled());
}

TEST_F(BusyWindow, WithoutAWindowOnlyTheCursorIsReset)
{
    SetProgressPosition(50); // nothing to set, and no window appears
    EXPECT_EQ(ProgressWindow(), nullptr);
    // The wait cursor is set twice and a single close must bring back the arrow. Qt's own override
    // cursors are stacked, so undoing one level would leave the wait cursor in place.
    SetScreenCursor(Qt::WaitCursor);
    SetScreenCursor(Qt::WaitCursor);
    CloseProgressWindow();
    EXPECT_EQ(ScreenCursor(), Qt::ArrowCursor);
    EXPECT_EQ(ProgressWindow(), nullptr);
}

// ---- the busy window's picture from the system data archive

class ArchivePicture : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
    // folder.
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        SetProgramFolder(Dir.path());
    }
    // The program folder is a setting that outlives the fixture, so it is cleared before Dir
    // deletes the folder it names.
    void TearDown() override
    {
        CloseProgressWindow();
        SetProgramFolder(QString());
    }
    // Writes ZJSYS.DAT holding the given pictures.
    void MakeSystemArchive(const QList<QPair<QString, QImage>>& pictures)
    {
        // AddFile takes a folder and a name relative to it, so the pictures are first saved as
        // plain files under "src". The archive itself goes one level up, directly in the program
        // folder.
        const QString source = QDir(Dir.path()).filePath(QStringLiteral("src"));
        QDir().mkpath(source);
        TArchive archive;
        archive.New(QDir(Dir.path()).filePath(QString::fromLatin1(SystemArchiveName)));
        for (const auto& [name, image] : pictures) {
            // A name such as "wizard/side.png" needs its folder "src/wizard" first, because
            // QImage::save does not create folders. The suffix of the name picks the picture
            // format.
            QDir(source).mkpath(QFileInfo(QDir(source).filePath(name)).path());
            // In a helper, a failing ASSERT leaves the helper alone; the calling test goes on.
            ASSERT_TRUE(image.save(QDir(source).filePath(name)));
            archive.AddFile(source, name);
        }
        archive.ProcessChanges();
    }
    // The format has no alpha channel, and BMP and PNG keep the pixels exactly, so the tests can
    // compare colours for equality.
    static QImage Filled(int w, int h, QColor c)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(c);
        return img;
    }
    QTemporaryDir Dir;
};

TEST_F(ArchivePicture, PicturesAreLoadedByTheirNameInTheArchive)
{
    // The first picture is the one the busy window is expected to show at the end of the test; the
    // second lies in a folder, to test names with a path.
    MakeSystemArchive({{QStringLiteral("busy.bmp"), Filled(320, 60, QColor(10, 120, 200))},
                       {QStringLiteral("wizard/side.png"), Filled(8, 4, QColor(Qt::green))}});
    QImage graphic;
    // The picture was added with a slash and is asked for with a backslash, so both separators
    // must lead to the same entry.
    LoadGraphicFromArchive(graphic, QStringLiteral("wizard\\side.png"));
    EXPECT_EQ(graphic.size(), QSize(8, 4));
    EXPECT_EQ(graphic.pixelColor(1, 1), QColor(Qt::green));
    // A name the archive does not hold gives an empty picture, also over one loaded before.
    LoadGraphicFromArchive(graphic, QStringLiteral("wizard\\missing.bmp"));
    EXPECT_TRUE(graphic.isNull());

    ShowProgressWindow(QStringLiteral("Exporting"));
    ASSERT_NE(ProgressWindow(), nullptr);
    const QPixmap shown = ProgressWindow()->Image1->pixmap();
    // The size is asserted first because the pixel at (100, 30) exists only in a picture that is
    // large enough.
    ASSERT_EQ(shown.size(), QSize(320, 60));
    EXPECT_EQ(shown.toImage().pixelColor(100, 30), QColor(10, 120, 200));
}

TEST_F(ArchivePicture, ADamagedArchiveIsReportedAndTheWindowStillComesUp)
{
    QFile file(QDir(Dir.path()).filePath(QString::fromLatin1(SystemArchiveName)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists and can be opened, but 64 equal bytes are no archive. This is a different
    // case from a name that the archive does not hold, which gives an empty picture without an
    // exception.
    file.write(QByteArray(64, 'x'));
    file.close();
    QImage graphic;
    EXPECT_THROW(LoadGraphicFromArchive(graphic, QStringLiteral("busy.bmp")), Exception);

    // The prompter must be in place before the window is shown, so that the error message is
    // recorded by it. The same damage that made the direct load throw must end here in one message
    // and a window without a picture.
    ScopedPrompter prompter;
    ShowProgressWindow(QStringLiteral("Exporting"));
    ASSERT_NE(ProgressWindow(), nullptr);
    EXPECT_TRUE(ProgressWindow()->isVisible());
    EXPECT_TRUE(ProgressWindow()->Image1->pixmap().isNull());
    ASSERT_EQ(prompter->Messages.size(), 1);
    EXPECT_EQ(prompter->Types, std::vector<TMsgDlgType>({TMsgDlgType::mtError}));
}

// ---- the task dialog

class TaskDialog : public ::testing::Test {
  protected:
    // The names count from 1 while the rows count from 0, so "Task 1" is row 0.
    void AddTasks(int n)
    {
        for (int i = 1; i <= n; ++i)
            Dlg.AddTask(QStringLiteral("Task %1").arg(i));
    }
    QString Status(int i) const { return Dlg.lvTasks->topLevelItem(i)->text(1); }
    QStringList Statuses() const
    {
        QStringList s;
        for (int i = 0; i < Dlg.lvTasks->topLevelItemCount(); ++i)
            s << Status(i);
        return s;
    }
    // The tests find this label and the button by object name, so those names must stay as they
    // are: findChild returns null for a name that is gone.
    QString StatusLine() const { return Dlg.findChild<QLabel*>(QStringLiteral("pnlBottom"))->text(); }
    QPushButton* Button() const { return Dlg.findChild<QPushButton*>(QStringLiteral("btnCancel")); }
    TFormProgress Dlg;
};

TEST_F(TaskDialog, CreatedEmptyWithAMarqueeBar)
{
    EXPECT_TRUE(Dlg.Marquee());
    EXPECT_EQ(Dlg.ProgressBar->Step(), 1);
    // A Max of 0 goes with the marquee: QProgressBar shows a moving busy indicator when its range
    // is 0 to 0.
    EXPECT_EQ(Dlg.ProgressBar->Max(), 0);
    // CurrentTask holds a row number, so -1 stands for "no task is running".
    EXPECT_EQ(Dlg.CurrentTask, -1);
    EXPECT_FALSE(Dlg.Finished() || Dlg.Cancelled() || Dlg.Failed());
    EXPECT_TRUE(Dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_NE(Dlg.findChild<QTreeWidget*>(QStringLiteral("lvTasks")), nullptr);
    EXPECT_EQ(Dlg.lvTasks->headerItem()->text(0), QStringLiteral("Task"));
    EXPECT_EQ(Dlg.lvTasks->headerItem()->text(1), QStringLiteral("Status"));
    EXPECT_EQ(Dlg.PageControl1->tabText(0), QStringLiteral("Tasks"));
    EXPECT_EQ(Dlg.PageControl1->tabText(1), QStringLiteral("Errors"));
    // Nothing has started: completing does nothing.
    AddTasks(2);
    Dlg.CompleteTask(0);
    EXPECT_EQ(Statuses(), QStringList({QString(), QString()}));
    EXPECT_EQ(Dlg.TaskState(0), -1);
}

TEST_F(TaskDialog, AFailedTaskEndsTheRunAndShowsTheErrors)
{
    AddTasks(3);
    Dlg.show();
    Dlg.BeginFirstTask();
    EXPECT_TRUE(Dlg.Animate->Active());
    EXPECT_EQ(Status(0), QStringLiteral("Executing"));
    // The status line counts from 1, so row 0 is shown as task 1.
    EXPECT_EQ(StatusLine(), QStringLiteral("Executing task 1 of 3."));
    Dlg.CompleteTask(0);
    EXPECT_EQ(StatusLine(), QStringLiteral("Executing task 2 of 3."));
    Dlg.CompleteTask(0);
    Dlg.AddError(QStringLiteral("Player 12 has no name"));
    // Completing the last task with 2 ends the run as failed. The error text was added before
    // that, while the task was still running.
    Dlg.CompleteTask(2);

    EXPECT_EQ(Statuses(), QStringList({"OK", "OK", "Failed"}));
    // The first 2 is the row of "Task 3", the second is the code that was passed to CompleteTask.
    EXPECT_EQ(Dlg.TaskState(2), 2);
    EXPECT_EQ(Button()->text(), QStringLiteral("Close"));
    EXPECT_EQ(StatusLine(), QStringLiteral("Done."));
    EXPECT_EQ(Dlg.PageControl1->currentWidget(), Dlg.tsErrors);
    EXPECT_TRUE(Dlg.Finished());
    EXPECT_TRUE(Dlg.Failed());
    EXPECT_TRUE(Dlg.ErrorOccurred());
    EXPECT_FALSE(Dlg.Animate->Active());
    EXPECT_EQ(Dlg.lbErrors->count(), 1);
}

TEST_F(TaskDialog, AFailureBeforeTheLastTaskCancelsTheRest)
{
    AddTasks(4);
    Dlg.BeginFirstTask();
    Dlg.CompleteTask(0);
    // Row 1 fails, so rows 2 and 3, which never started, are marked as cancelled while row 0 keeps
    // its OK.
    Dlg.CompleteTask(2);
    EXPECT_EQ(Statuses(), QStringList({"OK", "Failed", "Cancelled", "Cancelled"}));
    // After the run has ended nothing changes any more.
    Dlg.CompleteTask(0);
    EXPECT_EQ(Statuses(), QStringList({"OK", "Failed", "Cancelled", "Cancelled"}));
}

TEST_F(TaskDialog, CancelMarksTheRunningAndLaterTasksAndEndsTheRun)
{
    AddTasks(4);
    Dlg.show();
    Dlg.BeginFirstTask();
    Dlg.CompleteTask(0);
    ASSERT_EQ(StatusLine(), QStringLiteral("Executing task 2 of 4."));
    // The click is handled before click() returns, so the results can be checked at once. Row 1
    // was running and is marked together with rows 2 and 3.
    Button()->click();
    EXPECT_TRUE(Dlg.Cancelled());
    EXPECT_EQ(Statuses(), QStringList({"OK", "Cancelled", "Cancelled", "Cancelled"}));
    EXPECT_EQ(StatusLine(), QStringLiteral("Cancelled."));
    EXPECT_EQ(Button()->text(), QStringLiteral("Close"));

    // Work that was cancelled halfway may still report its task as complete. That report must not
    // turn "Cancelled" into "OK" or start the next task.
    Dlg.CompleteTask(0);
    EXPECT_EQ(Statuses(), QStringList({"OK", "Cancelled", "Cancelled", "Cancelled"}));
    EXPECT_EQ(StatusLine(), QStringLiteral("Cancelled."));

    // Pressed again, the button closes the dialog.
    EXPECT_TRUE(Dlg.isVisible());
    Button()->click();
    EXPECT_FALSE(Dlg.isVisible());
}

TEST_F(TaskDialog, CancelBeforeTheFirstTaskStartsMarksEveryTask)
{
    AddTasks(2);
    Button()->click();
    EXPECT_EQ(Statuses(), QStringList({"Cancelled", "Cancelled"}));
}

TEST_F(TaskDialog, TheCancelButtonIsHandledWhileTheWorkReportsProgress)
{
    AddTasks(3);
    Dlg.show();
    Dlg.BeginFirstTask();
    // The click arrives as an event while the work runs; the work sees it at its next report.
    QMetaObject::invokeMethod(Button(), &QPushButton::click, Qt::QueuedConnection);
    // The queued call has merely been posted, and no events have been handled since.
    // UpdateProgress must handle them, or a job running on this thread could never be cancelled.
    EXPECT_FALSE(Dlg.Cancelled());
    Dlg.UpdateProgress(1, 10);
    EXPECT_TRUE(Dlg.Cancelled());
}

TEST_F(TaskDialog, TheDialogClosesOnlyWhenTheRunHasEnded)
{
    AddTasks(2);
    Dlg.show();
    Dlg.BeginFirstTask();
    // Both ways of closing are refused while a task runs; the same close() works after the second
    // CompleteTask has ended the run.
    Dlg.close();
    EXPECT_TRUE(Dlg.isVisible());
    Dlg.reject(); // Escape
    EXPECT_TRUE(Dlg.isVisible());
    Dlg.CompleteTask(0);
    Dlg.CompleteTask(0);
    EXPECT_EQ(Statuses(), QStringList({"OK", "OK"}));
    EXPECT_EQ(Dlg.PageControl1->currentWidget(), Dlg.tsTasks);
    EXPECT_FALSE(Dlg.ErrorOccurred());
    Dlg.close();
    EXPECT_FALSE(Dlg.isVisible());
}

TEST_F(TaskDialog, AutomaticProgressCountsTasks)
{
    // The marquee goes off first, because with it on Max is 0. Each task added after that raises
    // Max by one, so four tasks give 4.
    Dlg.SetMarquee(false);
    Dlg.SetAutoProgress(true);
    AddTasks(4);
    EXPECT_EQ(Dlg.ProgressBar->Max(), 4);
    Dlg.BeginFirstTask();
    for (int i = 1; i <= 4; ++i) {
        Dlg.CompleteTask(0);
        EXPECT_EQ(Dlg.ProgressBar->Position(), i);
    }
    EXPECT_TRUE(Dlg.Finished());
    EXPECT_EQ(Dlg.ProgressBar->Position(), 4);
}

TEST_F(TaskDialog, ANewRunStartsFromScratch)
{
    AddTasks(2);
    Dlg.BeginFirstTask();
    Dlg.AddError(QStringLiteral("bad"));
    Dlg.CompleteTask(2);
    ASSERT_TRUE(Dlg.Failed());
    // A second start keeps the two tasks but clears their statuses, the flags and the error list,
    // and brings back the Tasks page and the Cancel button.
    Dlg.BeginFirstTask();
    EXPECT_FALSE(Dlg.Failed() || Dlg.Finished() || Dlg.Cancelled());
    EXPECT_EQ(Statuses(), QStringList({"Executing", QString()}));
    EXPECT_EQ(Dlg.lbErrors->count(), 0);
    EXPECT_EQ(Dlg.PageControl1->currentWidget(), Dlg.tsTasks);
    EXPECT_EQ(Button()->text(), QStringLiteral("Cancel"));
}

TEST_F(TaskDialog, UpdateProgressAndSteps)
{
    Dlg.SetMarquee(false);
    Dlg.UpdateProgress(5, 5);
    EXPECT_EQ(Dlg.ProgressBar->Max(), 5);
    EXPECT_EQ(Dlg.ProgressBar->Position(), 5);
    // A negative position or maximum makes the call do nothing at all: the second call does not
    // even set the position to 2, so 5 of 5 remains.
    Dlg.UpdateProgress(-1, 5);
    Dlg.UpdateProgress(2, -1);
    EXPECT_EQ(Dlg.ProgressBar->Max(), 5);
    EXPECT_EQ(Dlg.ProgressBar->Position(), 5);
    // Position 2 plus one step of 1 gives the 3 checked below.
    Dlg.UpdateProgress(2, 8);
    Dlg.StepProgress();
    EXPECT_EQ(Dlg.ProgressBar->Position(), 3);
    EXPECT_FALSE(Dlg.Marquee());
    EXPECT_EQ(Dlg.ProgressBar->maximum(), 8);
    Dlg.SetAction(QStringLiteral("Reading rankings"));
    EXPECT_EQ(Dlg.findChild<QLabel*>(QStringLiteral("lblAction"))->text(), QStringLiteral("Reading rankings"));
}

TEST_F(TaskDialog, EveryLineOfAnErrorIsOneEntry)
{
    // Both kinds of line break split the text, giving three entries. The break at the end of the
    // next text adds no empty entry, so the total is 3 + 1 = 4.
    Dlg.AddError(QStringLiteral("first\r\nsecond\nthird"));
    Dlg.AddError(QStringLiteral("fourth\r\n"));
    ASSERT_EQ(Dlg.lbErrors->count(), 4);
    EXPECT_EQ(Dlg.lbErrors->item(2)->text(), QStringLiteral("third"));
    EXPECT_EQ(Dlg.lbErrors->item(3)->text(), QStringLiteral("fourth"));
}
