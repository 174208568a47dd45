/*
 * Exercises the backup and restore wizards end to end against real files in a temporary folder,
 * with scripted answers standing in for file choosers and message boxes. The fixture points the
 * global configuration at its own folders, builds a small tournament file, and can turn it into a
 * backup that later steps restore, damage or replace. Failures are produced from outside the
 * wizards: a window whose compaction can throw, a process-wide limit on file size, and hand-made
 * archives. Most failure tests record the names or digests of the files beforehand and compare
 * them afterwards, next to the messages shown and the tournament that is open. Window, prompter,
 * chooser and configuration are shared within a test, so loops clear messages and reset flags on
 * each round.
 */
#include "app/window/BackupWizard.h"
#include "app/window/Main.h"
#include "app/window/RestoreWizard.h"
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "foundation/Archive.h"
#include "foundation/ArchiveGraphic.h"
#include "foundation/Configuration.h"
#include "foundation/HTMLHelp.h"
#include "model/OrvaneTournament.h"
#include "platform/db/Command.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Folders.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/ScopedDataDir.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>

namespace {
// These texts are compared whole with what the prompter recorded, so wording, spacing and the \r\n
// must match the wizards' messages character for character.
const char* const BackupFailedText = "An error occurred during the backup.\r\nThe disk might be full or corrupt.";
const char* const BackupInvalidFileText = "This file cannot does not contain a valid backup. The tournament will not "
                                          "be restored.";
const char* const NotATournamentBackupText = "This is not a valid tournament backup.";
const char* const NotAFileNameText = "This is not a valid filename";

// MakeTournament inserts this many rows and the tests count them again after a restore. The
// planning values there are laid out for exactly seven matches (4 + 2 + 1), so another match count
// needs a change in that expression too.
constexpr int BackupTestPlayers = 12;
constexpr int BackupTestMatches = 7;

// The names of the files below the folder: what a failed backup or restore must not add to.
QStringList FileNames(const QString& folder)
{
    // Hidden files are listed as well, so a leftover whose name starts with a dot still makes two
    // lists differ.
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next();
    // QDirIterator promises no order; without the sort two listings of the same files could
    // compare unequal.
    names.sort();
    return names;
}

// While it lives the process writes no file beyond the first bytes, as if the disk were full: a write that
// goes further fails (the signal such a write raises is ignored).
class ScopedFileSizeLimit {
  public:
    // The limit holds for the whole process, not just for the archive: while the object lives, a
    // write by any code here that would take a regular file past the given size fails. Keep its
    // lifetime short.
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        // The signal is ignored before the limit is set, because the default action of SIGXFSZ
        // ends the process. Once ignored, the write returns an error that the code under test can
        // handle.
        FSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &FSaved);
        // Starting from the saved values keeps the hard limit as it was. Only the soft limit is
        // lowered, which an unprivileged process may raise again; a lowered hard limit could not
        // be undone by the destructor.
        rlimit limited = FSaved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~ScopedFileSizeLimit()
    {
        // Undone in reverse order: the old limit is back before the signal gets its former
        // handler, so no write can meet the small limit with the default action in force.
        setrlimit(RLIMIT_FSIZE, &FSaved);
        std::signal(SIGXFSZ, FSignal);
    }
    // A copy would put the limit back when it died, while the first object still counted on it.
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

  private:
    rlimit FSaved{};
    void (*FSignal)(int) = nullptr;
};

// The main window with a compaction that keeps what it made, or fails when told to, or leaves the disk as
// good as full behind it.
class TBackupTestMain : public TfrmMain {
  public:
    // The store keeps a reference to this window and reads its flags at each compaction, so a test
    // may set them at any time after construction.
    TBackupTestMain() { SetFiles(std::make_unique<TTestFiles>(*this)); }
    bool FailCompaction = false;
    bool FillDiskAfterCompaction = false;
    // Created inside Compact and kept here, so the limit outlasts that call and is still in force
    // while the archive is written. The test has to reset it before anything else writes larger
    // files.
    std::unique_ptr<ScopedFileSizeLimit> DiskFull;
    // The bytes of the file as the latest successful compaction left them; an archive entry can be
    // compared with them.
    QByteArray Compacted;

  private:
    class TTestFiles : public TTournamentFileStore {
      public:
        explicit TTestFiles(TBackupTestMain& window) : FWindow(window) {}
        void Compact(const QString& fileName) override
        {
            // Thrown before the real compaction starts, so the file has not been touched when the
            // caller sees the failure.
            if (FWindow.FailCompaction)
                throw Exception(QStringLiteral("The compaction failed."));
            TTournamentFileStore::Compact(fileName);
            // Read after the base class has finished, so the copy is the compacted file and not
            // the one that went in.
            QFile file(fileName);
            if (file.open(QIODevice::ReadOnly))
                FWindow.Compacted = file.readAll();
            // The limit starts last: compaction and copy are complete, and the first thing to
            // suffer is the writing that follows. With 256 bytes a file can be begun but not
            // finished if it is longer than that.
            if (FWindow.FillDiskAfterCompaction)
                FWindow.DiskFull = std::make_unique<ScopedFileSizeLimit>(256);
        }

      private:
        TBackupTestMain& FWindow;
    };
};

// Every file below the folder with a digest of its contents: what a refused restore must leave alone.
QMap<QString, QByteArray> FolderSnapshot(const QString& folder)
{
    // Comparing two of these maps shows added and missing files through the keys and changed
    // contents through the digests. A file that cannot be opened gets no entry, and looking up its
    // name gives an empty array.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next();
        QFile file(name);
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1));
    }
    return files;
}

// An archive of the program's format holding the entries (name and contents) given.
void MakeBackupArchive(const QString& fileName, const QList<QPair<QString, QByteArray>>& entries)
{
    // Lets a test build archives with several entries, names that contain folders, or contents
    // that are no tournament. The path argument stays empty and the whole name, with any "../" in
    // it, is handed over as the file name.
    TArchive archive;
    archive.New(fileName);
    archive.SetCompressMode(cmGZip);
    for (const auto& [name, data] : entries) {
        TMemoryStream stream(data);
        archive.AddFileStreamAndSave(QString(), name, stream);
    }
}

// Gives each test its own backup and tournament folders. The usual course is MakeTournament, then
// MakeBackupOf, then a restore wizard driven through Click, with the chooser's answers queued
// before the button that opens it.
class BackupRestoreTest : public TFileWindowTest<TBackupTestMain> {
  protected:
    void SetUp() override
    {
        TFileWindowTest::SetUp();
        TConfiguration& options = Configuration();
        // The configuration is one object for the whole process, so the former folders are kept
        // and put back in TearDown; otherwise later tests would inherit paths into a temporary
        // folder.
        FSavedBackupFolder = options.BackupFolder;
        FSavedTournamentFolder = options.TournamentFolder;
        options.BackupFolder = Folder(QStringLiteral("backups"));
        options.TournamentFolder = Folder(QStringLiteral("tournaments"));
    }
    void TearDown() override
    {
        // The base class is torn down first, while the options still name this test's folders; the
        // saved values go back after that.
        TFileWindowTest::TearDown();
        Configuration().BackupFolder = FSavedBackupFolder;
        Configuration().TournamentFolder = FSavedTournamentFolder;
    }

    QString Folder(const QString& name) const
    {
        // mkpath also creates missing parents and accepts a folder that exists, so
        // "tournaments/inner" works in one call and repeated calls do no harm.
        QDir(FDir.path()).mkpath(name);
        return FDir.filePath(name);
    }

    // A current tournament file of the name given in the tournaments folder, with players and the rows of
    // one eight-line draw.
    QString MakeTournament(const QString& fileName, const QString& tournamentName)
    {
        // The file goes here even when a test has pointed the configured tournament folder
        // elsewhere.
        Folder(QStringLiteral("tournaments"));
        // An existing 'Tournament' row is deleted first so that just one remains. The name is
        // pasted between single quotes in the SQL, so it must not contain a single quote; double
        // quotes and slashes are fine.
        QStringList rows = {
            QStringLiteral("delete from Settings where name = 'Tournament'"),
            QStringLiteral("insert into Settings (name, Value) values ('Tournament', '%1')").arg(tournamentName),
            QStringLiteral("insert into event (id, name) values (1, 'Singles')"),
            QStringLiteral("insert into draw (id, event, name, drawtype, drawsize) values (1, 1, 'Main', 1, 8)"),
        };
        // arg() replaces both occurrences of %1, so p = 3 gives id 3 and the name 'Player 3'.
        for (int p = 1; p <= BackupTestPlayers; ++p)
            rows << QStringLiteral("insert into player (id, name, firstname) values (%1, 'Player %1', 'Ann')").arg(p);
        // Planning runs through the draw from its widest round to the final: matches 1 to 4 get
        // 3001 to 3004, 5 and 6 get 2001 and 2002 (2000 + 5 - 4 = 2001), and 7 gets 1001.
        for (int m = 1; m <= BackupTestMatches; ++m)
            rows << QStringLiteral("insert into playermatch (id, draw, planning) values (%1, 1, %2)")
                        .arg(m)
                        .arg(m <= 4   ? 3000 + m
                             : m <= 6 ? 2000 + m - 4
                                      : 1001);
        return MakeFile(QStringLiteral("tournaments/") + fileName, 202501, rows);
    }

    // A backup of the tournament file made by the backup wizard without its pages.
    QString MakeBackupOf(const QString& tournamentFile)
    {
        // The wizard backs up the tournament that is open, so the file is opened first. It is open
        // again when this returns, and callers rely on that. The backup is called made.ZJBackup
        // each time, so a second call in one test aims at the same file.
        Window->OpenFile(tournamentFile, false);
        EXPECT_TRUE(FTournament.Active());
        TfrmBackupWizard wizard(*Window);
        wizard.BackupFileName = QDir(Configuration().BackupFolder).filePath(QStringLiteral("made.ZJBackup"));
        EXPECT_TRUE(wizard.MakeBackup());
        return wizard.BackupFileName;
    }

    // Looks the control up by object name and type together, so the names used in the tests must
    // match those set in the forms.
    template <class T> static T* Child(QWidget* form, const char* name)
    {
        T* child = form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // click() runs the connected code before it returns, so the outcome can be checked on the next
    // line. On a disabled button it does nothing.
    static void Click(QWidget* form, const char* button) { Child<QPushButton>(form, button)->click(); }
    static QString Text(QWidget* form, const char* edit) { return Child<QLineEdit>(form, edit)->text(); }

    // Answers holds the file names the next choosers will return; Requests records how each
    // chooser was opened, such as its start name and caption.
    ScopedFileChooser FChooser;
    QString FSavedBackupFolder;
    QString FSavedTournamentFolder;
};

// In the first case the slash, colon and double quotes are dropped and the space stays, so A/B:
// "C" becomes "AB C". The time 09:07:42 becomes 0907 without its seconds. The second case shows
// that a folder ending in a slash gets no second one.
TEST(BackupFileNameTest, TheDefaultNameJoinsFolderCleanedNameAndTime)
{
    const QDateTime at(QDate(2026, 3, 5), QTime(9, 7, 42));
    const struct {
        const char* Folder;
        const char* Name;
        const char* Expected;
    } cases[] = {
        {"/backups", "A/B: \"C\"", "/backups/Backup of AB C-20260305-0907.ZJBackup"},
        {"/backups/", "Open 'x'*?<=>;|\\", "/backups/Backup of Open x-20260305-0907.ZJBackup"},
        // No folder chosen: the name starts at the root, as the separator is always added.
        {"", "Club Cup", "/Backup of Club Cup-20260305-0907.ZJBackup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TfrmBackupWizard::DefaultBackupFileName(QString::fromUtf8(c.Name), QString::fromUtf8(c.Folder), at),
                  QString::fromUtf8(c.Expected));
    }
}

// Follows a successful backup through the wizard's pages, then opens the archive itself and
// compares it with the compacted file.
TEST_F(BackupRestoreTest, TheBackupHoldsTheCompactedFileAndRecordsItsTime)
{
    const QDateTime at(QDate(2026, 3, 5), QTime(9, 7, 42));
    // The clock has to be fixed before the wizard is built, as the proposed name already carries
    // the time when the edit is read below.
    ScopedClock clock(at);
    const QString file = MakeTournament(QStringLiteral("cup.zj"), QStringLiteral("A/B: \"C\""));
    Window->OpenFile(file, false);
    ASSERT_TRUE(FTournament.Active());

    TfrmBackupWizard wizard(*Window);
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Backup Wizard"));
    EXPECT_EQ(Text(&wizard, "edtTournament"), QStringLiteral("A/B: \"C\""));
    EXPECT_EQ(Text(&wizard, "edtTournamentFileName"), file);
    const QString expected =
        QDir(Configuration().BackupFolder).filePath(QStringLiteral("Backup of AB C-20260305-0907.ZJBackup"));
    EXPECT_EQ(Text(&wizard, "edtBackupFileName"), expected);
    // The first page already offers Finish and the click leads straight from page 0 to page 2.
    EXPECT_EQ(Child<QPushButton>(&wizard, "btnNext")->text(), QStringLiteral("Finish"));
    EXPECT_FALSE(Child<QPushButton>(&wizard, "btnBack")->isEnabled());

    Click(&wizard, "btnNext");
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
    EXPECT_EQ(wizard.ActivePage(), 2);
    EXPECT_EQ(Child<QLabel>(&wizard, "lblResult")->text(), QStringLiteral("Finished!"));
    EXPECT_EQ(Child<QPushButton>(&wizard, "btnNext")->text(), QStringLiteral("Close"));
    EXPECT_TRUE(Child<QPushButton>(&wizard, "btnCancel")->isHidden());

    // One gzip entry under the file's bare name, holding exactly what the compaction made.
    TArchive archive;
    archive.Open(expected);
    ASSERT_EQ(archive.FAT().Count(), 1);
    EXPECT_EQ(archive.FAT().Files(0)->Name(), QStringLiteral("cup.zj"));
    EXPECT_TRUE(archive.FAT().Files(0)->Path().isEmpty());
    EXPECT_EQ(archive.FAT().Files(0)->CompressMode(), cmGZip);
    TMemoryStream entry;
    archive.ExtractFileToStream(entry, 0);
    // Checked first, because two empty arrays would also be equal and the comparison below would
    // prove nothing.
    ASSERT_FALSE(Window->Compacted.isEmpty());
    EXPECT_TRUE(entry.Data() == Window->Compacted);

    // The tournament is open again and knows when it was backed up.
    EXPECT_TRUE(FTournament.Active());
    EXPECT_TRUE(FModule.ADOConnection1.Connected());
    // The setting holds the full time with its 42 seconds, although the file name stops at the
    // minute.
    EXPECT_DOUBLE_EQ(ReadSettingFloat(QStringLiteral("LastBackup"), 0), QDateTimeToDateTime(at));

    // The same button, now labelled Close, ends the dialog as accepted.
    Click(&wizard, "btnNext");
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
}

// Both ways to fail must look the same to the user: one message, a red "Error" on the result page,
// the tournament open again and the earlier backup time untouched.
TEST_F(BackupRestoreTest, AFailedCompactionOrWriteRecordsNoBackup)
{
    for (const bool compactionFails : {true, false}) {
        SCOPED_TRACE(compactionFails ? "compaction fails" : "write fails");
        const QString file =
            MakeTournament(compactionFails ? QStringLiteral("c.zj") : QStringLiteral("w.zj"), QStringLiteral("Cup"));
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
        // A known earlier time, so a time recorded by mistake would show. The value has an exact
        // binary form, which allows the plain equality check further down.
        WriteSettingFloat(QStringLiteral("LastBackup"), 46000.25);
        FPrompter->Messages.clear();

        Window->FailCompaction = compactionFails;
        // Each round can fail in one way only: the compaction fails with a target folder that
        // exists, while the write fails because its folder was never created.
        const QString target = compactionFails
                                   ? QDir(Configuration().BackupFolder).filePath(QStringLiteral("never.ZJBackup"))
                                   : FDir.filePath(QStringLiteral("no-such-folder/cup.ZJBackup"));
        TfrmBackupWizard wizard(*Window);
        FChooser->Answers = {target};
        Click(&wizard, "Button3");
        EXPECT_EQ(Text(&wizard, "edtBackupFileName"), target);
        Click(&wizard, "btnNext");
        // The window serves both rounds, so the flag is cleared before it can affect later work.
        Window->FailCompaction = false;

        EXPECT_EQ(FPrompter->Messages, QStringList{QLatin1String(BackupFailedText)});
        EXPECT_EQ(wizard.ActivePage(), 2);
        auto* result = Child<QLabel>(&wizard, "lblResult");
        EXPECT_EQ(result->text(), QStringLiteral("Error"));
        EXPECT_EQ(result->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_TRUE(FTournament.Active());
        ASSERT_TRUE(FModule.ADOConnection1.Connected());
        EXPECT_EQ(ReadSettingFloat(QStringLiteral("LastBackup"), 0), 46000.25);
        EXPECT_TRUE(wizard.isEnabled());
    }
}

// The disk fills while the archive is written: nothing is left under the chosen name, neither a part of the
// archive nor anything in place of an earlier backup of that name.
TEST_F(BackupRestoreTest, ABackupThatFailsMidwayLeavesNoPartOfItUnderItsName)
{
    const QString file = MakeTournament(QStringLiteral("cup.zj"), QStringLiteral("Cup"));
    const QString earlier = MakeBackupOf(file);
    // This is the digest of the earlier backup, not its contents. The lookup needs the path
    // spelled as the folder walk spells it.
    const QByteArray earlierBytes = FolderSnapshot(FDir.path()).value(earlier);
    const QString fresh = QDir(Configuration().BackupFolder).filePath(QStringLiteral("fresh.ZJBackup"));
    // One name is unused and the other belongs to a good backup: the first must not appear, the
    // second must survive unchanged.
    for (const QString& target : {fresh, earlier}) {
        SCOPED_TRACE(target.toStdString());
        ASSERT_TRUE(FTournament.Active());
        FPrompter->Messages.clear();
        const QStringList before = FileNames(FDir.path());
        TfrmBackupWizard wizard(*Window);
        wizard.BackupFileName = target;
        // Only arms the failure. The limit itself comes into force inside MakeBackup, once the
        // compaction is done.
        Window->FillDiskAfterCompaction = true;
        EXPECT_FALSE(wizard.MakeBackup());
        // The limit is lifted before the checks and the next round, which need normal writing
        // again.
        Window->DiskFull.reset();
        Window->FillDiskAfterCompaction = false;

        EXPECT_EQ(FPrompter->Messages, QStringList{QLatin1String(BackupFailedText)});
        // Compares names across the whole test folder, so a temporary file left beside the target
        // or elsewhere in it would be noticed too.
        EXPECT_EQ(FileNames(FDir.path()), before);
        // False for the fresh name, true for the earlier one.
        EXPECT_EQ(QFileInfo::exists(target), target == earlier);
        EXPECT_EQ(FolderSnapshot(FDir.path()).value(earlier), earlierBytes);
        EXPECT_TRUE(FTournament.Active());
    }
    // Beyond its unchanged digest, the earlier backup can still be read as an archive with its one
    // entry.
    TArchive archive;
    archive.Open(earlier);
    EXPECT_EQ(archive.FAT().Count(), 1);
}

// A name of blanks counts as no name, and the tournament's own file is refused because the backup
// would overwrite what it is meant to save. In both cases the wizard stays on its first page.
TEST_F(BackupRestoreTest, ABackupNeedsAFileNameOtherThanTheTournament)
{
    const QString file = MakeTournament(QStringLiteral("cup.zj"), QStringLiteral("Cup"));
    Window->OpenFile(file, false);
    // Taken after the file is opened, so that changes made by opening it are not put down to the
    // wizard.
    const QByteArray before = FolderSnapshot(FDir.path()).value(file);
    for (const QString& name : {QStringLiteral("   "), file}) {
        SCOPED_TRACE(name.toStdString());
        TfrmBackupWizard wizard(*Window);
        FPrompter->Messages.clear();
        Child<QLineEdit>(&wizard, "edtBackupFileName")->setText(name);
        Click(&wizard, "btnNext");
        EXPECT_EQ(FPrompter->Messages, QStringList{QLatin1String(NotAFileNameText)});
        EXPECT_EQ(wizard.ActivePage(), 0);
    }
    EXPECT_TRUE(FTournament.Active());
    EXPECT_EQ(FolderSnapshot(FDir.path()).value(file), before);
}

// Restores the same backup twice: first to a name not yet in use, where no question is asked, then
// over the tournament that is open, where the answer decides. The player counts tell the two
// states apart: 12 in the backup, 13 in the original after the late entry.
TEST_F(BackupRestoreTest, ABackupRestoresUnderANewNameAndOverTheOpenFile)
{
    const QString original = MakeTournament(QStringLiteral("cup.zj"), QStringLiteral("Cup"));
    const QString backup = MakeBackupOf(original);
    ASSERT_EQ(FTournament.Players->Count(), BackupTestPlayers);
    ASSERT_EQ(FTournament.Matches->Count(), BackupTestMatches);
    // A change after the backup, which the restore over the open file takes back.
    TPlayer* late = FTournament.Players->Add();
    late->FName = QStringLiteral("Late");
    late->Save();
    Window->CloseTournament();

    // A different folder keeps the proposed target clear of the original, so the first restore
    // meets no existing file.
    Configuration().TournamentFolder = Folder(QStringLiteral("restored"));
    const QString restored = QDir(Configuration().TournamentFolder).filePath(QStringLiteral("cup.zj"));
    {
        TfrmRestoreWizard wizard(*Window);
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Restore Wizard"));
        EXPECT_FALSE(Child<QPushButton>(&wizard, "btnNext")->isDefault());
        FChooser->Answers = {backup};
        Click(&wizard, "Button3");
        EXPECT_EQ(FChooser->Requests.last().Start, Configuration().BackupFolder);
        Click(&wizard, "btnNext");
        EXPECT_EQ(wizard.ActivePage(), 2);
        // The proposal joins the configured tournament folder with the name of the entry in the
        // backup, not the name of the backup file.
        EXPECT_EQ(Text(&wizard, "edtTournamentFileName"), restored);
        Click(&wizard, "btnNext");
        EXPECT_EQ(wizard.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
    ASSERT_TRUE(FTournament.Active());
    EXPECT_EQ(FModule.TournamentFileName(), restored);
    EXPECT_EQ(Configuration().TournamentFileName1, restored);
    EXPECT_EQ(FTournament.Players->Count(), BackupTestPlayers);
    EXPECT_EQ(FTournament.Matches->Count(), BackupTestMatches);

    // Over the open file: No keeps it, Yes replaces it.
    Window->OpenFile(original, false);
    // Thirteen players show that the late one was saved in the original and that the first restore
    // did not touch that file.
    ASSERT_EQ(FTournament.Players->Count(), BackupTestPlayers + 1);
    Configuration().TournamentFolder = QFileInfo(original).absolutePath();
    TfrmRestoreWizard wizard(*Window);
    FChooser->Answers = {backup};
    Click(&wizard, "Button3");
    Click(&wizard, "btnNext");
    ASSERT_EQ(Text(&wizard, "edtTournamentFileName"), original);
    FPrompter->Messages.clear();
    // After No the wizard stays on the target page with its name kept, so the next click asks
    // again and can be answered with Yes.
    FPrompter->Answers = {mrNo};
    Click(&wizard, "btnNext");
    EXPECT_EQ(FPrompter->Messages,
              QStringList{original + QStringLiteral(" already exists.\r\nDo you want to replace it?")});
    EXPECT_EQ(wizard.ActivePage(), 2);
    EXPECT_EQ(FTournament.Players->Count(), BackupTestPlayers + 1);
    FPrompter->Answers = {mrYes};
    Click(&wizard, "btnNext");
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    ASSERT_TRUE(FTournament.Active());
    EXPECT_EQ(FModule.TournamentFileName(), original);
    // Back to 12: the late player is gone, so the contents come from the backup.
    EXPECT_EQ(FTournament.Players->Count(), BackupTestPlayers);
    EXPECT_EQ(FTournament.Matches->Count(), BackupTestMatches);
}

// Covers a file that is no archive and archives with the wrong number or kind of entries. A
// refusal must leave each file under the test folder as it was and the tournament open.
TEST_F(BackupRestoreTest, NoValidTournamentBackupIsRestored)
{
    const QString original = MakeTournament(QStringLiteral("cup.zj"), QStringLiteral("Cup"));
    const QString good = MakeBackupOf(original);
    // The bad archives carry the bytes of a real tournament, so it is the number and names of
    // their entries that get them refused, not the contents.
    TArchive made;
    made.Open(good);
    TMemoryStream tournament;
    made.ExtractFileToStream(tournament, 0);
    made.Close();

    // The restore aims one folder down, so that "../x.zj" would land beside the tournaments.
    Configuration().TournamentFolder = Folder(QStringLiteral("tournaments/inner"));
    const QString target = FDir.filePath(QStringLiteral("tournaments/inner/chosen.zj"));
    const struct {
        const char* Name;
        QList<QPair<QString, QByteArray>> Entries; // none: a file that is no archive
        // Tells where the refusal comes: false means Next on the first page rejects the file, true
        // means the archive is readable and the refusal comes on the target page.
        bool PassesTest;
    } cases[] = {
        {"no archive", {}, false},
        {"two entries", {{"x.zj", tournament.Data()}, {"y.zj", tournament.Data()}}, true},
        {"climbs out", {{"../x.zj", tournament.Data()}}, true},
        {"in a folder", {{"sub/x.zj", tournament.Data()}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString backup = FDir.filePath(QStringLiteral("backups/%1.zjbackup").arg(QLatin1String(c.Name)));
        if (c.Entries.isEmpty()) {
            QFile text(backup);
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            text.write("This is a list of players, not a backup.\n");
        } else {
            MakeBackupArchive(backup, c.Entries);
        }
        Window->OpenFile(original, false);
        ASSERT_TRUE(FTournament.Active());
        // Taken after the bad backup is written and the tournament opened, so from here on any
        // difference is due to the wizard.
        const auto before = FolderSnapshot(FDir.path());
        FPrompter->Messages.clear();

        TfrmRestoreWizard wizard(*Window);
        FChooser->Answers = {backup};
        Click(&wizard, "Button3");
        Click(&wizard, "btnNext");
        if (!c.PassesTest) {
            EXPECT_EQ(FPrompter->Messages, QStringList{QLatin1String(BackupInvalidFileText)});
            EXPECT_EQ(wizard.ActivePage(), 0);
            EXPECT_TRUE(Child<QPushButton>(&wizard, "btnNext")->isEnabled());
        } else {
            // The target page reports the backup and proposes nothing; a name browsed for does not make
            // Finish restore it either.
            EXPECT_EQ(FPrompter->Messages, QStringList{QLatin1String(NotATournamentBackupText)});
            EXPECT_EQ(wizard.ActivePage(), 2);
            EXPECT_TRUE(Text(&wizard, "edtTournamentFileName").isEmpty());
            FChooser->Answers = {target};
            Click(&wizard, "Button4");
            ASSERT_EQ(Text(&wizard, "edtTournamentFileName"), target);
            // Cleared so that the check below sees the message raised by Finish and not the one
            // shown on entering the page.
            FPrompter->Messages.clear();
            Click(&wizard, "btnNext");
            EXPECT_EQ(FPrompter->Messages, QStringList{QLatin1String(NotATournamentBackupText)});
            EXPECT_EQ(wizard.ActivePage(), 0);
            // Without the pages the restore refuses the same.
            wizard.TournamentFileName = target;
            // Called directly, the restore must do its own checking; it cannot rely on the pages
            // having turned the backup away.
            EXPECT_FALSE(wizard.RestoreBackup());
        }
        EXPECT_NE(wizard.result(), QDialog::Accepted);
        EXPECT_TRUE(FTournament.Active());
        EXPECT_EQ(FModule.TournamentFileName(), original);
        // The snapshot spans the whole test folder, so it also shows that neither the chosen
        // target nor an x.zj one level up was written.
        EXPECT_EQ(FolderSnapshot(FDir.path()), before);
        // Each round opens the original afresh, so the current one is closed first.
        Window->CloseTournament();
    }
}

// A backup whose one entry passes every size test but holds no tournament (noise, a text, half a file): the
// restore over the open tournament finds out before it replaces anything, tells the user, and the tournament
// the user had is open again as it was.
TEST_F(BackupRestoreTest, ABackupThatHoldsNoTournamentLeavesTheTournamentInPlace)
{
    const QString original = MakeTournament(QStringLiteral("cup.zj"), QStringLiteral("Cup"));
    const QString good = MakeBackupOf(original);
    // Declared outside the block because its bytes are used below, while the archive is closed
    // again at the end of the block.
    TMemoryStream tournament;
    {
        TArchive made;
        made.Open(good);
        made.ExtractFileToStream(tournament, 0);
    }
    // The extra player marks the user's own tournament: 13 players afterwards mean it came back,
    // 12 would mean the backup's contents had taken its place.
    TPlayer* late = FTournament.Players->Add();
    late->FName = QStringLiteral("Late");
    late->Save();
    // A fixed formula, so each run sees the same bytes: 13, 151, 38 and so on, each below 251.
    QByteArray noise(40000, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    const struct {
        const char* Name;
        QByteArray Entry;
    } cases[] = {
        {"noise", noise},
        {"text", QByteArray("Ames;Baker;Clark\nDunn;Evans;Ford\n").repeated(200)},
        {"half a file", tournament.Data().left(tournament.Data().size() / 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString backup = FDir.filePath(QStringLiteral("backups/%1.zjbackup").arg(QLatin1String(c.Name)));
        MakeBackupArchive(backup, {{QStringLiteral("cup.zj"), c.Entry}});
        // The archive itself must be sound, otherwise the refusal would come from the archive test
        // and the contents would never be examined.
        ASSERT_TRUE(IsValidArchive(backup));
        ASSERT_TRUE(FTournament.Active());
        const QStringList files = FileNames(FDir.path());
        FPrompter->Messages.clear();

        TfrmRestoreWizard wizard(*Window);
        FChooser->Answers = {backup};
        Click(&wizard, "Button3");
        Click(&wizard, "btnNext");
        ASSERT_EQ(wizard.ActivePage(), 2);
        ASSERT_EQ(Text(&wizard, "edtTournamentFileName"), original);
        // The target exists, so the question about replacing it comes first. It is answered with
        // Yes, which leaves the contents as the one reason to stop.
        FPrompter->Answers = {mrYes};
        Click(&wizard, "btnNext");

        ASSERT_FALSE(FPrompter->Messages.isEmpty());
        // Only the last message is compared, because the replace question is recorded before it.
        EXPECT_EQ(FPrompter->Messages.last(), QLatin1String(NotATournamentBackupText));
        ASSERT_TRUE(FTournament.Active());
        EXPECT_EQ(FModule.TournamentFileName(), original);
        EXPECT_EQ(FTournament.Players->Count(), BackupTestPlayers + 1);
        EXPECT_EQ(Configuration().TournamentFileName1, original);
        // Names only: no unpacked copy or set-aside original may remain once the tournament is
        // open again.
        EXPECT_EQ(FileNames(FDir.path()), files);
    }
}

// A backup dropped on the window is the file restored from, never the file restored to: browsing for the
// target proposes the tournament's own name, not the backup's.
TEST_F(BackupRestoreTest, TheTargetOfADroppedBackupIsNeverTheBackup)
{
    const QString original = MakeTournament(QStringLiteral("cup.zj"), QStringLiteral("Cup"));
    const QString backup = MakeBackupOf(original);
    Window->CloseTournament();
    // Tournaments and backups in one folder: a proposal of the backup's own name would be the backup itself.
    Configuration().TournamentFolder = Configuration().BackupFolder;
    QString targetAtStart;
    QString proposed;
    // HandleDroppedFiles does not return while the wizard is open, so the steps are queued
    // beforehand and run inside the dialog's own event loop. Capturing by reference works because
    // these locals outlive that call. If no restore wizard appears, both strings stay empty and
    // the last check fails.
    QTimer::singleShot(0, [&] {
        if (auto* wizard = qobject_cast<TfrmRestoreWizard*>(QApplication::activeModalWidget())) {
            targetAtStart = wizard->TournamentFileName;
            Click(wizard, "Button4");
            if (!FChooser->Requests.isEmpty())
                proposed = FChooser->Requests.last().Start;
            // Closes the dialog; without it the modal loop would go on and the test would hang.
            Click(wizard, "btnCancel");
        }
    });
    Window->HandleDroppedFiles({backup});
    EXPECT_NE(targetAtStart, backup);
    // The backup made.ZJBackup holds the entry cup.zj, so the proposal is cup.zj in the shared
    // folder.
    EXPECT_EQ(proposed, QDir(Configuration().TournamentFolder).filePath(QStringLiteral("cup.zj")));
}

// Stands for a backup that was good when chosen and went bad before the restore, so the restore
// itself has to notice.
TEST_F(BackupRestoreTest, ABackupDamagedAfterItsTestLeavesTheTargetAsItWas)
{
    const QString original = MakeTournament(QStringLiteral("cup.zj"), QStringLiteral("Cup"));
    const QString backup = MakeBackupOf(original);
    Window->CloseTournament();
    // The packed data is spoilt in its middle; the table in front still names one tournament file.
    QFile damaged(backup);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    // Overwritten in place, starting halfway through the file, so the front part stays readable.
    damaged.seek(damaged.size() / 2);
    damaged.write(QByteArray(256, '\x5A'));
    damaged.close();
    {
        TArchive check;
        check.Open(backup);
        // Confirms that the damage is of the intended kind: the table still opens and lists one
        // entry, while the full test below fails.
        ASSERT_EQ(check.FAT().Count(), 1);
    }
    ASSERT_FALSE(IsValidArchive(backup));
    const auto before = FolderSnapshot(FDir.path());

    TfrmRestoreWizard wizard(*Window);
    Child<QLineEdit>(&wizard, "edtBackupFileName")->setText(backup);
    // Setting the names directly and calling RestoreBackup goes around the test made when leaving
    // the first page, which would have stopped this file.
    wizard.TournamentFileName = original;
    wizard.RestoreBackup();
    // One message and no question about replacing the existing file: that question belongs to the
    // Finish button, not to RestoreBackup.
    EXPECT_EQ(FPrompter->Messages, QStringList{QLatin1String(NotATournamentBackupText)});
    EXPECT_EQ(FolderSnapshot(FDir.path()), before);
    // The tournament was closed before the restore, and a failed restore must not open one.
    EXPECT_FALSE(FTournament.Active());
}

// Without a configured folder there is nothing to join the entry's name to, so the target stays
// empty and Finish is refused until a name is chosen.
TEST_F(BackupRestoreTest, AnEmptyTournamentFolderLeavesTheTargetToBeChosen)
{
    const QString original = MakeTournament(QStringLiteral("cup.zj"), QStringLiteral("Cup"));
    // The extension in either case is a backup.
    const QString backup = FDir.filePath(QStringLiteral("backups/lower.zjbackup"));
    // MakeBackupOf writes made.ZJBackup; the rename gives it the lower-case extension.
    ASSERT_TRUE(QFile::rename(MakeBackupOf(original), backup));
    Window->CloseTournament();
    Configuration().TournamentFolder.clear();

    TfrmRestoreWizard wizard(*Window);
    FChooser->Answers = {backup};
    Click(&wizard, "Button3");
    Click(&wizard, "btnNext");
    ASSERT_EQ(wizard.ActivePage(), 2);
    EXPECT_TRUE(wizard.TournamentFileName.isEmpty());
    EXPECT_TRUE(Text(&wizard, "edtTournamentFileName").isEmpty());
    FPrompter->Messages.clear();
    Click(&wizard, "btnNext");
    EXPECT_EQ(FPrompter->Messages, QStringList{QLatin1String(NotAFileNameText)});
    EXPECT_EQ(wizard.ActivePage(), 2);

    // A name browsed for, given without its extension, gets ".zj" and is restored to.
    const QString chosen = FDir.filePath(QStringLiteral("chosen"));
    FChooser->Answers = {chosen};
    Click(&wizard, "Button4");
    EXPECT_EQ(FChooser->Requests.last().Caption, QStringLiteral("Restore Tournament"));
    EXPECT_EQ(wizard.TournamentFileName, chosen + QStringLiteral(".zj"));
    Click(&wizard, "btnNext");
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    ASSERT_TRUE(FTournament.Active());
    EXPECT_EQ(FModule.TournamentFileName(), chosen + QStringLiteral(".zj"));
    EXPECT_EQ(FTournament.Players->Count(), BackupTestPlayers);
}

// Checks the three ways into the wizards, two menu commands and a drop, and cancels each dialog
// after reading it.
TEST_F(BackupRestoreTest, TheCommandsAndADroppedBackupOpenTheWizards)
{
    const QString file = MakeTournament(QStringLiteral("cup.zj"), QStringLiteral("Cup"));
    Window->OpenFile(file, false);
    // No file of this name is created; the drop opens the wizard by the name alone and puts it in
    // the edit.
    const QString dropped = FDir.filePath(QStringLiteral("backups/dropped.ZJBackup"));
    const struct {
        const char* Name;
        std::function<void()> Run;
        const char* Caption;
        QString BackupFile;
    } cases[] = {
        {"backup", [this] { Window->Action(QStringLiteral("TournamentBackup"))->Execute(); }, "Backup Wizard", {}},
        {"restore", [this] { Window->Action(QStringLiteral("TournamentRestore"))->Execute(); }, "Restore Wizard",
         QString()},
        {"dropped", [this, dropped] { Window->HandleDroppedFiles({dropped}); }, "Restore Wizard", dropped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QString caption;
        QString backupFile;
        bool modal = false;
        // A new opener for each round, so the list of opened addresses starts empty and must hold
        // exactly one afterwards.
        ScopedOpener opener;
        // Queued before c.Run(), which blocks until the dialog closes. Help is clicked before
        // Cancel, as the dialog has to be open for both.
        QTimer::singleShot(0, [&] {
            if (auto* wizard = qobject_cast<TWizardForm*>(QApplication::activeModalWidget())) {
                caption = wizard->windowTitle();
                modal = wizard->isModal();
                backupFile = Text(wizard, "edtBackupFileName");
                Click(wizard, "btnHelp");
                Click(wizard, "btnCancel");
            }
        });
        c.Run();
        EXPECT_EQ(caption, QLatin1String(c.Caption));
        EXPECT_TRUE(modal);
        // Help opens the backup topic.
        ASSERT_EQ(opener->Urls.size(), 1);
        EXPECT_EQ(opener->Urls[0].toLocalFile(), HTMLHelp().HelpFolder() + QStringLiteral("/tournament.html"));
        EXPECT_EQ(opener->Urls[0].fragment(), QStringLiteral("backup"));
        // Left out for the backup wizard, which fills this edit with a proposed name containing
        // the current time. The restore command must leave it empty, and the drop must show the
        // dropped file.
        if (QLatin1String(c.Name) != QLatin1String("backup")) {
            EXPECT_EQ(backupFile, c.BackupFile);
        }
    }
    // Cancelling changed nothing: the tournament is still open.
    EXPECT_TRUE(FTournament.Active());
}
} // namespace
