/*
 * Checks a log that keeps one file per day. A log does nothing until Start fixes its file name
 * from the current date; from then on Write appends one time-stamped line to that file. The
 * fixture pins the clock and removes the log folder around each test, so file names and whole
 * contents can be compared exactly.
 */
#include "foundation/DebugLog.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "tests/support/ScopedDataDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A file that cannot be opened reads as empty, so a match with an expected line also proves that
// the file exists.
QByteArray ReadAll(const QString& fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TFormatSettings DashDates()
{
    TFormatSettings fs = TFormatSettings::Invariant();
    fs.DateSeparator = QLatin1Char('-');
    fs.TimeSeparator = QLatin1Char(':');
    return fs;
}
} // namespace

class DebugLogTest : public ::testing::Test {
  protected:
    void SetUp() override { QDir(TDebugLog::Folder()).removeRecursively(); }
    void TearDown() override { QDir(TDebugLog::Folder()).removeRecursively(); }
    ScopedClock FClock{QDateTime(QDate(2026, 2, 3), QTime(14, 5, 9, 7))};
};

TEST_F(DebugLogTest, WritesNothingBeforeItIsStarted)
{
    TDebugLog log;
    log.Write("lost");
    EXPECT_FALSE(log.Enabled());
    EXPECT_TRUE(log.FileName().isEmpty());
    EXPECT_FALSE(QDir(TDebugLog::Folder()).exists());
}

TEST_F(DebugLogTest, LineFormatFollowsTheLocaleSeparators)
{
    // Only the stamp follows these separators: it reads 2026-02-03 here and 2026/02/03 in the
    // other tests, while the file name 20260203.log has none to change.
    ScopedFormatSettings fs(DashDates());
    TDebugLog log;
    log.Start();
    EXPECT_EQ(log.FileName(), TDebugLog::Folder() + "/20260203.log");
    log.Write("QVF Masters Brackora Started");
    EXPECT_EQ(ReadAll(log.FileName()), "2026-02-03 14:05:09.007: QVF Masters Brackora Started\r\n");
}

TEST_F(DebugLogTest, RunsOfOneDayAppendAndANewDayStartsANewFile)
{
    TDebugLog first;
    first.Start();
    first.Write("a");
    FClock.Advance(3600 * 1000);
    TDebugLog second; // a later run of the same day
    second.Start();
    second.Write("b");
    EXPECT_EQ(second.FileName(), first.FileName());
    EXPECT_EQ(ReadAll(first.FileName()), "2026/02/03 14:05:09.007: a\r\n2026/02/03 15:05:09.007: b\r\n");

    FClock.Set(QDateTime(QDate(2026, 2, 4), QTime(8, 0)));
    TDebugLog nextDay;
    nextDay.Start();
    nextDay.Write("c");
    EXPECT_EQ(nextDay.FileName(), TDebugLog::Folder() + "/20260204.log");
    EXPECT_EQ(ReadAll(nextDay.FileName()), "2026/02/04 08:00:00.000: c\r\n");
}

TEST_F(DebugLogTest, ARunPastMidnightKeepsItsFirstDaysFile)
{
    FClock.Set(QDateTime(QDate(2026, 2, 3), QTime(23, 59, 30)));
    TDebugLog log;
    log.Start();
    // One minute from 23:59:30 crosses midnight. The stamp moves on to 00:00:30 of the 4th, but
    // the file name chosen by Start on the 3rd stays.
    FClock.Advance(60 * 1000);
    log.Write("late");
    EXPECT_EQ(log.FileName(), TDebugLog::Folder() + "/20260203.log");
    EXPECT_EQ(ReadAll(log.FileName()), "2026/02/04 00:00:30.000: late\r\n");
}

TEST_F(DebugLogTest, LinesAreInTheAnsiCodePage)
{
    TDebugLog log;
    log.Start();
    log.Write(QStringLiteral("Court 3: Müller – Ñúñez"));
    // The literal is split before "ez" because a hex escape swallows all hex digits that follow,
    // and the e would become part of \xF1.
    EXPECT_EQ(ReadAll(log.FileName()), QByteArray("2026/02/03 14:05:09.007: Court 3: M\xFCller \x96 \xD1\xFA\xF1"
                                                  "ez\r\n"));
}

TEST_F(DebugLogTest, AppendingSwallowsEveryError)
{
    QTemporaryDir dir;
    EXPECT_NO_THROW(AppendLogLine(dir.filePath("missing/folder/x.log"), "lost"));
    EXPECT_FALSE(QFile::exists(dir.filePath("missing/folder/x.log")));
    EXPECT_NO_THROW(AppendLogLine(dir.path(), "a folder is no file"));
    AppendLogLine(dir.filePath("new.log"), "made");
    EXPECT_EQ(ReadAll(dir.filePath("new.log")), "2026/02/03 14:05:09.007: made\r\n");
}

TEST_F(DebugLogTest, StartingRaisesWhenTheFolderCannotBeMade)
{
    TDebugLog log;
    {
        ScopedBlockedDataDir blocked;
        // A Start that throws must leave the log disabled, which is checked once the blocking
        // object has gone out of scope.
        EXPECT_THROW(log.Start(), Exception);
    }
    EXPECT_FALSE(log.Enabled());
}

TEST_F(DebugLogTest, ProgramWideLogWritesOnceStarted)
{
    StartDebugLog();
    WriteDebugLog("x");
    EXPECT_TRUE(DebugLog().Enabled());
    EXPECT_EQ(ReadAll(DebugLog().FileName()), "2026/02/03 14:05:09.007: x\r\n");
}
