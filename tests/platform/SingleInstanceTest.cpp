/*
 * Tests two services of a starting program: the lock that lets one instance run per name, and the
 * message prompter without a screen. The lock tests use a temporary folder and go through Acquire
 * and Release, with the lock file changed by hand in between. The prompter test captures standard
 * error and compares the answers.
 */
#include "platform/system/SingleInstance.h"
#include "platform/ui/MessagePrompter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SingleInstance, OneHolderPerNameAndEditionsSideBySide)
{
    QTemporaryDir dir;
    TSingleInstance first("QVF Masters Brackora", dir.path());
    TSingleInstance second("QVF Masters Brackora", dir.path());
    TSingleInstance other("QVF Beach Tennis Brackora", dir.path());
    ASSERT_TRUE(first.Acquire());
    // The second holder is refused even within the same process.
    EXPECT_FALSE(second.Acquire());
    {
        // However long the first has run, its lock holds.
        QFile lock(first.LockFileName());
        ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
        ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    }
    EXPECT_FALSE(second.Acquire());
    EXPECT_TRUE(other.Acquire());
    first.Release();
    EXPECT_TRUE(second.Acquire());
    EXPECT_EQ(QFileInfo(second.LockFileName()).fileName(), "QVF Masters Brackora.lock");
}

TEST(SingleInstance, ALockOfAnEndedProcessDoesNotBlock)
{
    QTemporaryDir dir;
    // A process that has ended leaves its id behind in a lock file that is still there.
    QProcess ended;
    ended.start("true");
    ASSERT_TRUE(ended.waitForFinished(30000));
    // QProcess reports 0 once its process has finished, so the fixed number then takes the place
    // of the id.
    const qint64 deadPid = ended.processId() ? ended.processId() : 999999;
    TSingleInstance instance("QVF Masters Brackora", dir.path());
    {
        QFile lock(instance.LockFileName());
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        // The lock file holds the process id, the program name and the host name. The host must be
        // this machine, since only there can the id be checked for a running process.
        lock.write(QByteArray::number(deadPid) + "\n" + QCoreApplication::applicationName().toUtf8() + "\n" +
                   QSysInfo::machineHostName().toUtf8() + "\n");
    }
    EXPECT_TRUE(instance.Acquire());
}

TEST(MessagePrompter, WithoutAScreenTheTextGoesToStandardErrorAndTheDefaultAnswers)
{
    // With a screen, the calls below would open boxes and wait for a click.
    ASSERT_TRUE(IsHeadlessPlatform());
    TMessageBoxPrompter prompter;
    testing::internal::CaptureStderr();
    EXPECT_EQ(prompter.MessageDlg("This application is already active.", TMsgDlgType::mtCustom, mbOK), mrOk);
    // The default is the first button that agrees: Yes out of Yes and No, and No out of No and
    // Cancel.
    EXPECT_EQ(prompter.MessageDlg("Delete?", TMsgDlgType::mtConfirmation, mbYes | mbNo), mrYes);
    EXPECT_EQ(prompter.MessageDlg("Stop?", TMsgDlgType::mtWarning, mbNo | mbCancel), mrNo);
    const std::string text = testing::internal::GetCapturedStderr();
    EXPECT_NE(text.find("This application is already active.\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Delete?\n"), std::string::npos) << text;
}
