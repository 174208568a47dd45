#include "app/window/Splash.h"
#include "foundation/Archive.h"
#include "foundation/ArchiveGraphic.h"
#include "foundation/VersionInfo.h"
#include "platform/system/Folders.h"
#include "tests/app/ProgramProcess.h"
#include "tests/support/BuildPaths.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Splash, ThePictureWithTheVersionOnIt)
{
    SetProgramFolder(QFileInfo(build_paths::SystemArchive()).absolutePath());
    TfrmSplash splash;
    SetProgramFolder(QString());
    const QImage& picture = splash.Picture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(splash.size(), picture.size());
    ASSERT_FALSE(splash.Image1()->pixmap().isNull());
    EXPECT_EQ(splash.Image1()->pixmap().size(), picture.size());
    // The version is written in black into its strip; the picture itself has no black there.
    auto darkPixels = [](const QImage& image) {
        int dark = 0;
        for (int y = 260; y < 280; ++y)
            for (int x = 9; x < 242; ++x)
                dark += qGray(image.pixel(x, y)) < 64;
        return dark;
    };
    QImage plain;
    ASSERT_TRUE(plain.load(build_paths::SourceDir() + "/data/qvf/splash_qvf_masters.bmp"));
    EXPECT_EQ(darkPixels(plain), 0);
    EXPECT_GT(darkPixels(picture), 50);
}

TEST(Program, ASecondInstanceSaysSoAndEndsBeforeAnyWindow)
{
    QTemporaryDir home;
    const QProcessEnvironment env = FreshMachineEnvironment(home);
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(build_paths::Program());
    ASSERT_TRUE(first.waitForStarted(60000));
    const QString lock = home.path() + "/run/QVF Masters Brackora.lock";
    QDeadlineTimer bound(120000);
    while (!QFileInfo::exists(lock) && !bound.hasExpired())
        ASSERT_FALSE(first.waitForFinished(100)) << first.readAllStandardError().toStdString();
    ASSERT_TRUE(QFileInfo::exists(lock));

    // Without "--quit" only a program that never reached its window's message loop ends by itself.
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(build_paths::Program());
    ASSERT_TRUE(second.waitForFinished(120000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    const QString said = QString::fromLocal8Bit(second.readAllStandardError());
    EXPECT_TRUE(said.contains("This application is already active.")) << said.toStdString();

    // A killed first instance leaves its lock behind; it does not keep the next start out.
    first.kill();
    ASSERT_TRUE(first.waitForFinished(60000));
    ASSERT_TRUE(QFileInfo::exists(lock));
    QProcess third;
    third.setProcessEnvironment(env);
    third.start(build_paths::Program(), {"--quit"});
    ASSERT_TRUE(third.waitForFinished(120000));
    EXPECT_EQ(third.exitCode(), 0);
    EXPECT_FALSE(QString::fromLocal8Bit(third.readAllStandardError()).contains("already active"));
}

// "--version" needs no screen: without one, a program that made its window would end with Qt's complaint.
TEST(Program, TheVersionOptionSaysTheVersionBlockWithoutAWindow)
{
    QTemporaryDir home;
    QProcessEnvironment env = FreshMachineEnvironment(home);
    for (const char* screen : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(screen);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(build_paths::Program(), {"--version"});
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString said = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString version = FileVersionText(ProgramFixedFileInfo());
    EXPECT_TRUE(said.startsWith("Version " + version + " (")) << said.toStdString();
    EXPECT_TRUE(said.startsWith("Version 2025.3.")) << said.toStdString();
    EXPECT_TRUE(said.endsWith(")\n")) << said.toStdString();
    EXPECT_EQ(said.count('\n'), 1) << said.toStdString();
}

// The pictures and templates come from the system data archive beside the program: a program without it, or
// with a file it cannot read, says so at start, naming the file and where it looked, and still starts.
TEST(Program, AMissingOrUnreadableSystemArchiveIsSaidAtStart)
{
    QTemporaryDir home;
    QTemporaryDir installed;
    const QString program = QDir(installed.path()).filePath(QFileInfo(build_paths::Program()).fileName());
    ASSERT_TRUE(QFile::copy(build_paths::Program(), program));
    const QString archive = QDir(installed.path()).filePath("ZJSYS.DAT");
    const auto start = [&](const QString& path) {
        QProcess process;
        process.setProcessEnvironment(FreshMachineEnvironment(home));
        process.start(path, {"--quit"});
        EXPECT_TRUE(process.waitForFinished(120000));
        EXPECT_EQ(process.exitCode(), 0);
        return QString::fromLocal8Bit(process.readAllStandardError());
    };

    const QString missing = start(program);
    EXPECT_TRUE(missing.contains("The system data file ZJSYS.DAT was not found in " + installed.path() + "."))
        << missing.toStdString();

    QFile garbage(archive);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(5000, 'x'));
    garbage.close();
    const QString unreadable = start(program);
    EXPECT_TRUE(unreadable.contains("The system data file " + archive + " cannot be read."))
        << unreadable.toStdString();

    // A copy of the packed archive whose table and records are all in place, but one member's compressed
    // bytes are damaged: only inflating the member finds it, and that too is said before the window.
    QFile::remove(archive);
    ASSERT_TRUE(QFile::copy(build_paths::SystemArchive(), archive));
    int64_t damagedAt = 0;
    {
        TArchive packed;
        packed.Open(archive);
        const int32_t index = packed.FilenameToIndex(QStringLiteral("qvf\\header_qvf_masters.bmp"));
        ASSERT_GE(index, 0);
        const TArchiveFATEntry* entry = packed.FAT().GetFATEntry(index);
        damagedAt = entry->Position() + entry->SizeInArchive() / 2;
    }
    QFile damaged(archive);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    ASSERT_TRUE(damaged.seek(damagedAt));
    damaged.write(QByteArray(16, '\xA5'));
    damaged.close();
    ASSERT_FALSE(IsValidArchive(archive));
    const QString inflated = start(program);
    EXPECT_TRUE(inflated.contains("The system data file " + archive + " cannot be read."))
        << inflated.toStdString();

    // With the archive the build packed nothing is said of it.
    const QString packed = start(build_paths::Program());
    EXPECT_FALSE(packed.contains("ZJSYS.DAT")) << packed.toStdString();
}
