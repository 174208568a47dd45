// The spreadsheet libraries are opened when a file is first written or read. A library that cannot be opened
// has no entries, and the writer and the readers then say which library is missing instead of blaming the
// file. The libraries are taken away for a second run of this program by a library path that holds an
// empty file of each name: the loader looks there first and cannot take what it finds.
#include "platform/sheet/XlsReader.h"
#include "platform/sheet/XlsxReader.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/system/LateLibrary.h"
#include "tests/support/BuildPaths.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <zlib.h>

namespace {
constexpr char kNoSuchLibrary[] = "libzj-no-such-library.so.0";
constexpr char kZlib[] = "libz.so.1";
const char* const kSheetLibraries[] = {"libxlsxwriter.so.4", "libminizip.so.1", "libfreexl.so.1"};
const QString kMissingMark = QStringLiteral("[ missing  ] ");
} // namespace

TEST(SheetLibrariesTest, ALibraryIsOpenedOnceByNameAndAMissingOneHasNoEntries)
{
    const TLateLibrary& missing = LateLibrary<kNoSuchLibrary>();
    EXPECT_FALSE(missing.Loaded());
    EXPECT_STREQ(missing.Name(), kNoSuchLibrary);
    // Not even a function that another library of the process has.
    EXPECT_EQ(missing.Entry<decltype(&zlibVersion)>("zlibVersion"), nullptr);
    EXPECT_EQ(&LateLibrary<kNoSuchLibrary>(), &missing);

    const TLateLibrary& zlib = LateLibrary<kZlib>();
    ASSERT_TRUE(zlib.Loaded());
    const auto version = zlib.Entry<decltype(&zlibVersion)>("zlibVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_STREQ(version(), zlibVersion());
    EXPECT_EQ(zlib.Entry<decltype(&zlibVersion)>("zj_no_such_function"), nullptr);
}

// Run as it is, every step works; in the run without the libraries every step fails naming its library, and
// the message is printed for that run's caller to see.
TEST(SheetLibrariesTest, EachFileKindWorksOrNamesTheLibraryItLacks)
{
    QTemporaryDir dir;
    const QString written = dir.filePath(QStringLiteral("players.xlsx"));
    const QString xls = build_paths::SourceDir() + QStringLiteral("/tests/platform/data/fixture.xls");
    const struct {
        const char* Library;
        QString FileName;
        const char* Doing;
        std::function<void()> Run;
    } steps[] = {
        {kSheetLibraries[0], written, "cannot create the workbook",
         [&] {
             TXlsxWriter writer(written);
             writer.WriteText(writer.AddSheet(QStringLiteral("Players")), 0, 0, QStringLiteral("Name"));
             writer.Save();
         }},
        {kSheetLibraries[1], written, "cannot read the workbook",
         [&] { EXPECT_EQ(ReadXlsxWorkbook(written).Sheet(0).Text(0, 0), QStringLiteral("Name")); }},
        {kSheetLibraries[2], xls, "cannot read the workbook", [&] { EXPECT_GT(ReadXlsWorkbook(xls).SheetCount(), 0); }},
    };
    for (const auto& step : steps) {
        try {
            step.Run();
        } catch (const ESheetError& e) {
            EXPECT_EQ(e.Message().toStdString(),
                      QStringLiteral("%1: %2: %3 cannot be opened")
                          .arg(step.FileName, QLatin1String(step.Doing), QLatin1String(step.Library))
                          .toStdString());
            std::cout << (kMissingMark + e.Message()).toStdString() << std::endl;
        }
    }
}

TEST(SheetLibrariesTest, WithoutTheLibrariesTheWriterAndTheReadersSayWhichIsMissing)
{
    QTemporaryDir libraries;
    for (const char* name : kSheetLibraries) {
        QFile empty(libraries.filePath(QLatin1String(name)));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly)) << name;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString path = environment.value(QStringLiteral("LD_LIBRARY_PATH"));
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"),
                       path.isEmpty() ? libraries.path() : libraries.path() + QLatin1Char(':') + path);
    // The one test runs whole, not a shard of it.
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));

    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=SheetLibrariesTest.EachFileKindWorksOrNamesTheLibraryItLacks")});
    ASSERT_TRUE(run.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(run.readAll());
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test."))) << output.toStdString();
    for (const char* name : kSheetLibraries)
        EXPECT_TRUE(output.contains(QStringLiteral(": %1 cannot be opened\n").arg(QLatin1String(name))))
            << name << "\n"
            << output.toStdString();
}
