/*
 * Tests helpers around the operating system: GUIDs, folders, machine and user names, copying
 * files, error texts, and opening documents, addresses and programs. The tests that open something
 * do so through a ScopedOpener, which records each request and returns results that a test can
 * change. Files are made in temporary folders, while the folder tests work in the real common data
 * folder. Failure messages are compared word for word, so a change of wording must be made here as
 * well.
 */
#include "foundation/ShellHelpers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/ScriptedPrompter.h"

#include <QDir>
#include <QUrl>
#include <cerrno>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ShellHelpers, GuidTextsHaveNoBraces)
{
    const QString a = NewGUIDString();
    const QString b = NewGUIDString();
    // Upper-case digits in groups of 8, 4, 4, 4 and 12 are expected here, whereas GetComputerGUID
    // below gives lower case.
    EXPECT_TRUE(
        QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$").match(a).hasMatch())
        << a.toStdString();
    EXPECT_FALSE(a.contains('{') || a.contains('}'));
    EXPECT_NE(a, b);
}

TEST(ShellHelpers, Folders)
{
    // The result ends in a slash, so callers can append a file name directly.
    EXPECT_EQ(GetTempDirectory(), QDir::tempPath() + "/");
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_COMMON_APPDATA), CommonAppDataBase());
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_PERSONAL),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_TRUE(GetSpecialFolderPath(36).isEmpty()); // the Windows folder has no counterpart

    // The edition is replaced for this scope, and the folder name is checked with it in force.
    ScopedEdition e(6);
    const QString expected = CommonAppDataBase() + "/Orvane Lumetry/QVF Masters Brackora/";
    // The folder is removed beforehand, so finding it afterwards proves that GetProgramDataFolder
    // created it.
    QDir(expected).removeRecursively();
    EXPECT_EQ(GetProgramDataFolder(), expected);
    EXPECT_TRUE(QDir(expected).exists());
}

TEST(ShellHelpers, MakerDataFolderIsMadeWhenMissing)
{
    const QString expected = CommonAppDataBase() + "/Orvane Lumetry/";
    EXPECT_EQ(GetMakerDataFolder(), expected);
    EXPECT_TRUE(QDir(expected).exists());
}

TEST(ShellHelpers, ComputerGuidFromTheMachineIdElseMadeOnceAndKept)
{
    QTemporaryDir dir;
    const QString idFile = dir.filePath("machine-id");
    const QString keep = dir.filePath("config");
    {
        // The inner block closes the file, so its text is on disk before GetComputerGUID reads it.
        QFile file(idFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0123456789ABCDEF0123456789abcdef\n");
    }
    // The 32 digits are put in lower case, the line break is dropped, and dashes go in after 8,
    // 12, 16 and 20 digits.
    EXPECT_EQ(GetComputerGUID(idFile, keep), "01234567-89ab-cdef-0123-456789abcdef");
    // With a usable machine id nothing needs to be kept, so the folder is not even created.
    EXPECT_FALSE(QDir(keep).exists());

    // Without a usable machine id a GUID is made once and read back ever after.
    const QRegularExpression form("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    for (const char* broken : {"", "not an id"}) {
        QFile file(idFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(broken);
    }
    const QString made = GetComputerGUID(idFile, keep);
    EXPECT_TRUE(form.match(made).hasMatch()) << made.toStdString();
    // The id file is a different one, and missing, but the keeping place is the same. The equal
    // result therefore comes from what the first call stored there.
    EXPECT_EQ(GetComputerGUID(dir.filePath("missing"), keep), made);
    EXPECT_TRUE(form.match(GetComputerGUID()).hasMatch());
    EXPECT_EQ(GetComputerGUID(), GetComputerGUID());

    // A keeping place that cannot be written gives no identity at all.
    QFile blocker(dir.filePath("plain-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A plain file stands where the keeping folder should be, so nothing can be stored. An
    // exception is expected rather than a GUID that would be a different one at the next call.
    EXPECT_THROW(GetComputerGUID(dir.filePath("missing"), blocker.fileName()), Exception);
}

TEST(ShellHelpers, NamesOfTheMachineAndTheUser)
{
    EXPECT_EQ(GetComputerNameString(), QSysInfo::machineHostName().left(256));
    EXPECT_FALSE(GetUserNameString().isEmpty());
    EXPECT_LE(GetUserNameString().size(), 256);
    EXPECT_EQ(GetLanguageID(), 1);
}

TEST(ShellHelpers, CopyFileByStreamCopiesTheWholeFileAcrossBuffers)
{
    QTemporaryDir dir;
    QByteArray data;
    // This makes 1,048,576 + 4,099 = 1,052,675 bytes, a length that is no round number, so a copy
    // made in blocks has to handle a shorter last one. Since 7 is odd, the values run through all
    // 256 bytes before they repeat.
    for (int i = 0; i < (1 << 20) + 4099; ++i)
        data.append(char(i * 7));
    const QString source = dir.filePath("source.zj");
    const QString target = dir.filePath("target.zj");
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The old target is 3 MiB long, more than the source. If the copy did not cut it off, the
        // rest of the "x" bytes would show in the comparison.
        old.write(QByteArray(3 << 20, 'x'));
    }
    CopyFileByStream(source, target);
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), data);

    // The two exception types tell the caller which side failed: the source could not be opened,
    // or the target could not be created.
    EXPECT_THROW(CopyFileByStream(dir.filePath("missing.zj"), target), EFOpenError);
    EXPECT_THROW(CopyFileByStream(source, dir.filePath("no/such/folder/t.zj")), EFCreateError);
}

TEST(ShellHelpers, SystemErrorTexts)
{
    const QString notFound = SystemErrorText(2, "x");
    EXPECT_EQ(notFound, "No such file or directory");
    // The text has no full stop, so callers can put it inside a sentence of their own, as the
    // failure messages further down do.
    EXPECT_FALSE(notFound.endsWith('.'));
    EXPECT_TRUE(SystemErrorText(0).size() > 0);
    // An unknown code gives an empty text, while a negative one is rejected with an exception.
    EXPECT_TRUE(SystemErrorText(987654).isEmpty());
    EXPECT_THROW(SystemErrorText(-1), ERangeError);
}

class ExecuteTest : public ::testing::Test {
  protected:
    // The content is the same in both cases, so the execute permission alone decides whether
    // ExecuteFile starts the file or hands it to a document handler.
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
    // The name holds characters that a shell would act on. The URL recorded must be this one path
    // as a whole, which shows that no command line is put together from it.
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
    // Blanks, a semicolon and "$(...)" must arrive as the same three arguments, neither split nor
    // expanded.
    const QStringList args{"file name.zj", "; echo hacked", "$(id)"};
    EXPECT_EQ(ExecuteFile(prog, args), 4242);
    ASSERT_EQ(FOpener->Starts.size(), 1);
    EXPECT_EQ(FOpener->Starts[0].Program, prog);
    EXPECT_EQ(FOpener->Starts[0].Arguments, args);

    EXPECT_EQ(StartProgram(prog, {"-x"}), 4242);
    // Without a folder given, the program starts in the folder it lies in.
    EXPECT_EQ(FOpener->Starts[1].WorkingFolder, FDir.path());
    // StartProgram passes a failed start on as 0; ExecuteFile turns the same result into an
    // exception, as the next test shows.
    FOpener->StartResult = 0;
    EXPECT_EQ(StartProgram(prog), 0);
}

// A failure names what could not be opened and where, with the reason: "Invalid argument" alone tells the
// user nothing.
TEST_F(ExecuteTest, FailuresNameTheFileOrAddressAndTheReason)
{
    const QString absent = FDir.filePath("absent.pdf");
    const QString doc = MakeFile("doc.txt", false);
    const QString prog = MakeFile("prog", true);
    FOpener->OpenResult = false;
    FOpener->StartResult = 0;
    // The missing file is reported with the text of error 2 although the opener would refuse it as
    // well, so absence is told apart from "no program took the file". A program that does not
    // start is reported with the text of ENOEXEC, and a web address is called a web page instead
    // of a file.
    const struct {
        QString File;
        QString Message;
    } cases[] = {
        {absent, absent + " could not be opened: " + SystemErrorText(2) + "."},
        {doc, "The file " + QDir::toNativeSeparators(doc) + " could not be opened: no program took the file."},
        {prog, prog + " could not be started: " + SystemErrorText(ENOEXEC) + "."},
        {"https://pay.example.org/link?id=ideal",
         "The web page https://pay.example.org/link?id=ideal could not be opened: no web browser or other program "
         "took the address."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        try {
            ExecuteFile(c.File);
            // Reached only if ExecuteFile returns normally; without it, a call that throws nothing
            // would pass unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
}

TEST_F(ExecuteTest, OpeningInTheBrowserSaysWhatCouldNotBeOpened)
{
    ScopedPrompter prompter;
    EXPECT_TRUE(OpenInBrowser(QUrl("https://example.org/help")));
    EXPECT_TRUE(prompter->Messages.isEmpty());
    FOpener->OpenResult = false;
    // OpenInBrowser reports a failure through the prompter and returns false, where ExecuteFile
    // throws.
    EXPECT_FALSE(OpenInBrowser(QUrl("https://example.org/help")));
    // "guide.html" was never created, yet the message expected is that no program took it: unlike
    // ExecuteFile, this function does not report a missing file as such.
    EXPECT_FALSE(OpenInBrowser(QUrl::fromLocalFile(FDir.filePath("guide.html"))));
    EXPECT_EQ(prompter->Messages,
              (QStringList{"The web page https://example.org/help could not be opened: no web browser or other "
                           "program took the address.",
                           "The file " + QDir::toNativeSeparators(FDir.filePath("guide.html")) +
                               " could not be opened: no program took the file."}));
}
