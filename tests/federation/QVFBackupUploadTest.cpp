// The off-site copy's name on the federation's server, the keys that may name it, and the account as the
// user configured it: host and login from the user-only secrets file, the host key from zj.ini.
#include "federation/QVFBackupUpload.h"

#include "foundation/Configuration.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/OptionsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Both keys are trimmed before they are compared and joined, so " M-1 " and "W-2 " give
// M-1_W-2.ZJBACKUP. An empty or blank key leaves no stray underscore, and two such keys give an
// empty name instead of a bare extension.
TEST(QVFBackupUpload, TheRemoteNameJoinsDifferentKeysAndHoldsEqualKeysOnce)
{
    const struct {
        const char* Mens;
        const char* Womens;
        const char* Name;
    } cases[] = {
        {"M-1", "W-2", "M-1_W-2.ZJBACKUP"}, {"M-1", "M-1", "M-1.ZJBACKUP"},   {"", "W-2", "W-2.ZJBACKUP"},
        {"M-1", "", "M-1.ZJBACKUP"},        {" M-1 ", "W-2 ", "M-1_W-2.ZJBACKUP"}, {"", "", ""},
        {"  ", " ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BackupRemoteName(QString::fromUtf8(c.Mens), QString::fromUtf8(c.Womens)), QString::fromUtf8(c.Name))
            << c.Mens << "|" << c.Womens;
}

TEST(QVFBackupUpload, OnlyLettersDigitsHyphensAndUnderscoresMakeAKey)
{
    for (const char* key : {"S-123", "M_1", "abcXYZ09"})
        EXPECT_TRUE(IsBackupKey(QString::fromUtf8(key))) << key;
    // The key becomes part of a file name on the server, so separators, dots, blanks and line
    // breaks are refused. Letters outside ASCII are refused too, as "é1" shows, and so is an empty
    // key.
    for (const char* key : {"", "../a", "a/b", "a\\b", "a.b", "a b", "a\r\nb", "é1", "~"})
        EXPECT_FALSE(IsBackupKey(QString::fromUtf8(key))) << key;
}

class QVFBackupAccountTest : public ::testing::Test {
  protected:
    // Points the program folder at a temporary one, so that the zj.ini written by the test is the
    // one found there. The old folder is kept for TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FSavedFolder = ProgramFolder();
        SetProgramFolder(FDir.path());
    }
    // Empties the three secrets before the program folder is put back, so nothing the test stored
    // carries over to the next one.
    void TearDown() override
    {
        TOptionsStore store(EditionCode(Edition()));
        for (const char* name : {"Host", "User", "Password"})
            store.WriteSecret(kBackupAccountGroup, QLatin1String(name), QString());
        SetProgramFolder(FSavedFolder);
    }
    // Replaces the whole file. It is closed when the method returns, so the text is on disk before
    // the account is read again.
    void WriteIni(const QByteArray& text)
    {
        QFile ini(QDir(FDir.path()).filePath(QStringLiteral("zj.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(text);
    }

    // The edition is set for the fixture's whole life, so SetUp, the test and TearDown open the
    // store under the same edition code.
    ScopedEdition FEdition{6};
    QTemporaryDir FDir;
    QString FSavedFolder;
};

TEST_F(QVFBackupAccountTest, TheAccountComesFromTheSecretsFileAndTheHostKeyFromTheIni)
{
    TSftpAccount empty = ReadBackupAccount();
    EXPECT_FALSE(empty.Configured());
    TOptionsStore store(EditionCode(Edition()));
    EXPECT_EQ(store.ReadSecret(kBackupAccountGroup, "Host"), QString()) << "written empty to show where it goes";

    store.WriteSecret(kBackupAccountGroup, "Host", "sftp.example:22");
    store.WriteSecret(kBackupAccountGroup, "User", "SeniorsBackup");
    store.WriteSecret(kBackupAccountGroup, "Password", "pw-1");
    // Host, user and password alone don't make the account configured; the host key is required as
    // well.
    const TSftpAccount withoutKey = ReadBackupAccount();
    EXPECT_EQ(withoutKey.Host, "sftp.example:22");
    EXPECT_EQ(withoutKey.User, "SeniorsBackup");
    EXPECT_EQ(withoutKey.Password, "pw-1");
    EXPECT_FALSE(withoutKey.Configured()) << "an unknown server is never trusted";

    // The blanks around the value are there to show that the key is trimmed when it is read.
    WriteIni("[QVF]\nBackupHostKey= SHA256:abc+/def \n");
    const TSftpAccount account = ReadBackupAccount();
    EXPECT_EQ(account.HostKeySha256, "SHA256:abc+/def");
    EXPECT_TRUE(account.Configured());
    EXPECT_FALSE(store.Read(kBackupAccountGroup, "Password").has_value()) << "never in the options file";
}

} // namespace
