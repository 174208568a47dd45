#include "foundation/ShellHelpers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "tests/support/RecordingOpener.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ShellHelpers, GuidTextsHaveNoBraces)
{
    const QString a = NewGUIDString();
    const QString b = NewGUIDString();
    EXPECT_TRUE(
        QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$").match(a).hasMatch())
        << a.toStdString();
    EXPECT_FALSE(a.contains('{') || a.contains('}'));
    EXPECT_NE(a, b);
}

TEST(ShellHelpers, Folders)
{
    EXPECT_EQ(GetTempDirectory(), QDir::tempPath() + "/");
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_COMMON_APPDATA), CommonAppDataBase());
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_PERSONAL),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_TRUE(GetSpecialFolderPath(36).isEmpty()); // the Windows folder has no counterpart

    ScopedEdition e(6);
    const QString expected = CommonAppDataBase() + "/Orvane Lumetry/QVF Masters Brackora/";
    QDir(expected).removeRecursively();
    EXPECT_EQ(GetProgramDataFolder(), expected);
    EXPECT_TRUE(QDir(expected).exists());
}

TEST(ShellHelpers, SystemErrorTexts)
{
    const QString notFound = SystemErrorText(2, "x");
    EXPECT_EQ(notFound, "No such file or directory");
    EXPECT_FALSE(notFound.endsWith('.'));
    EXPECT_TRUE(SystemErrorText(0).size() > 0);
    EXPECT_TRUE(SystemErrorText(987654).isEmpty());
    EXPECT_THROW(SystemErrorText(-1), ERangeError);
}

class ExecuteTest : public ::testing::Test {
  protected:
    QString MakeFile(const QString& name, bool executable)
    {
        QFile f(FDir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        if (executable)
            f.setPermissions(f.permissions() | QFile::ExeOwner);
        return f.fileName();
    }
    QTemporaryDir FDir;
    ScopedOpener FOpener;
};

TEST_F(ExecuteTest, DocumentsAndAddressesGoToTheirHandler)
{
    const QString doc = MakeFile("report; rm -rf $HOME.pdf", false);
    EXPECT_EQ(ExecuteFile(doc), 0);
    EXPECT_EQ(ExecuteFile("https://example.org/a?b=c&d"), 0);
    EXPECT_EQ(ExecuteFile("mailto:someone@example.org"), 0);
    ASSERT_EQ(FOpener->Urls.size(), 3);
    EXPECT_EQ(FOpener->Urls[0], QUrl::fromLocalFile(doc));
    EXPECT_EQ(FOpener->Urls[1].toString(), "https://example.org/a?b=c&d");
    EXPECT_EQ(FOpener->Urls[2].scheme(), "mailto");
    EXPECT_TRUE(FOpener->Starts.isEmpty());
}

TEST_F(ExecuteTest, ProgramsStartWithTheirArgumentsAsAList)
{
    const QString prog = MakeFile("tool", true);
    const QStringList args{"file name.zj", "; echo hacked", "$(id)"};
    EXPECT_EQ(ExecuteFile(prog, args), 4242);
    ASSERT_EQ(FOpener->Starts.size(), 1);
    EXPECT_EQ(FOpener->Starts[0].Program, prog);
    EXPECT_EQ(FOpener->Starts[0].Arguments, args);

    EXPECT_EQ(StartProgram(prog, {"-x"}), 4242);
    EXPECT_EQ(FOpener->Starts[1].WorkingFolder, FDir.path());
    FOpener->StartResult = 0;
    EXPECT_EQ(StartProgram(prog), 0);
}

TEST_F(ExecuteTest, FailuresRaiseTheSystemText)
{
    try {
        ExecuteFile(FDir.filePath("absent.pdf"));
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), SystemErrorText(2));
    }
    FOpener->OpenResult = false;
    EXPECT_THROW(ExecuteFile(MakeFile("doc.txt", false)), Exception);
    FOpener->StartResult = 0;
    EXPECT_THROW(ExecuteFile(MakeFile("prog", true)), Exception);
}
