// The copies of exchanged documents for support: where they go, under which names, and that no password or
// secret setting reaches them.
#include "foundation/DebugLog.h"
#include "online/SyncDump.h"
#include "online/XZJSync.h"
#include "tests/support/ScopedDataDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Tests the support copy that SaveSyncDump writes of an exchange document: how SyncDumpFileName
// turns a free name into a file name, which values are blanked, and what a failed write returns.
// The tests set up a temporary or blocked data folder first, because the copy goes to
// TDebugLog::Folder(). ReadFile brings a saved copy back as text and gives an empty string when
// the file can't be opened, so a caller must check for that before testing that a word is absent.
QString ReadFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
} // namespace

TEST(SyncDumpTest, NamesAreReducedToPlainCharactersInTheLogFolder)
{
    QTemporaryDir data;
    ScopedDataDir scoped(data.path());
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"ranking.xml", "ranking.xml"},  {"rankings", "rankings.xml"},        {"../../etc/passwd", "______etc_passwd.xml"},
        {"D:\\entries.xml", "D__entries.xml"}, {"", "sync.xml"},             {"sync-0001_reply", "sync-0001_reply.xml"},
        {"na\xc3\xafve name", "na_ve_name.xml"},
    };
    for (const auto& c : cases) {
        // The name is decoded from UTF-8 first, so the two bytes of the accented letter are one
        // character and give one underscore. In "../../etc/passwd" the six leading characters
        // become six underscores and the later slash one more; a name that ends in .xml doesn't
        // get the extension twice.
        const QString path = SyncDumpFileName(QString::fromUtf8(c.name));
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(TDebugLog::Folder()).absoluteFilePath()) << c.name;
        EXPECT_EQ(QFileInfo(path).fileName(), c.file) << c.name;
    }
}

TEST(SyncDumpTest, PasswordsAndSecretSettingsAreBlankedInTheCopyOnly)
{
    QTemporaryDir data;
    ScopedDataDir scoped(data.path());
    TXZJSync sync(QStringLiteral("PUBLISHTOURNAMENT"));
    // Values that must vanish contain the word "secret", so a single search of the copy covers
    // them; those that must stay start with "plain".
    sync.AddLogin(QStringLiteral("ann"), QStringLiteral("login-secret"));
    sync.AddSMSAccount(QStringLiteral("c1"), QStringLiteral("sms"), QStringLiteral("sms-secret"));
    TXMLNode* t = sync.AddTournament(QStringLiteral("T1"), QStringLiteral("Open"), 1, 2, 3);
    sync.AddSetting(t, 411, QStringLiteral("entry-secret"));
    sync.AddSetting(t, 15004, QStringLiteral("key-secret-1"));
    sync.AddSetting(t, 15005, QStringLiteral("key-secret-2"));
    sync.AddSetting(t, 15006, QStringLiteral("key-secret-3"));
    // 410 and 15007 lie just outside the blanked numbers 411 and 15004 to 15006, so blanking one
    // number too many shows up here.
    sync.AddSetting(t, 410, QStringLiteral("plain-410"));
    sync.AddSetting(t, 15007, QStringLiteral("plain-15007"));
    const QString before = sync.AsUnicodeString();

    ASSERT_TRUE(SaveSyncDump(sync, QStringLiteral("publish")));
    const QString copy = ReadFile(QDir(TDebugLog::Folder()).filePath(QStringLiteral("publish.xml")));
    // An empty text would pass the checks for absent words below, so the test stops here if
    // nothing was read.
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_FALSE(copy.contains(QStringLiteral("secret"))) << copy.toStdString();
    // A blanked item keeps its element, ID and type and loses just its text.
    EXPECT_TRUE(copy.contains(QStringLiteral(R"(<ITEM ID="Username" TYPE="String" />)")));
    EXPECT_FALSE(copy.contains(QStringLiteral("ann")));
    EXPECT_TRUE(copy.contains(QStringLiteral(R"(<ITEM ID="Password" TYPE="String" />)")));
    EXPECT_TRUE(copy.contains(QStringLiteral(R"(<ITEM ID="ID" TYPE="Integer">411</ITEM><ITEM ID="Value" TYPE="String" />)")));
    EXPECT_TRUE(copy.contains(QStringLiteral("plain-410")) && copy.contains(QStringLiteral("plain-15007")));
    EXPECT_EQ(sync.AsUnicodeString(), before) << "the document that is sent keeps its values";
}

TEST(SyncDumpTest, ACopyThatCannotBeWrittenIsToldAndNothingElse)
{
    ScopedBlockedDataDir blocked;
    TXZJSync sync(QStringLiteral("GETMASTERLIST"));
    EXPECT_FALSE(SaveSyncDump(sync, QStringLiteral("masterlist")));
}
