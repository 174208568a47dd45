// The SFTP upload without an SSH server: a port that accepts and closes fails the handshake as a session
// failure whose text holds no password, and what cannot be sent safely (no host key, a name that is more than
// one path part) connects nowhere. Against a real OpenSSH server: the log-on, the file's bytes in the account's
// folder, a refused password, and a server whose host key is not the configured one, which never gets the login.
#include "platform/net/FtpUpload.h"
#include "tests/support/ClosingPort.h"
#include "tests/support/SshServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const QString kUser = QStringLiteral("backup");
const QString kPassword = QStringLiteral("s3cret-Pass");
const QString kHostKey = QStringLiteral("SHA256:47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU");

class SftpUploadTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Port.Listening());
        File = Dir.filePath(QStringLiteral("backup.ZJBACKUP"));
        QFile file(File);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("archive");
    }
    TSftpAccount Account() const { return {Port.Host(), kUser, kPassword, kHostKey}; }

    ClosingPort Port;
    QTemporaryDir Dir;
    QString File;
};

TEST_F(SftpUploadTest, ThisBuildSpeaksSftp)
{
    EXPECT_TRUE(SftpSupported()) << "the transfer library of this build has no SFTP";
}

TEST_F(SftpUploadTest, AServerThatClosesBeforeTheHandshakeIsASessionFailureWithoutThePassword)
{
    for (const QString& host : {Port.Host(), QStringLiteral("sftp://") + Port.Host() + QStringLiteral("/")}) {
        TSftpAccount account = Account();
        account.Host = host;
        const TFtpResult result = SftpUpload(account, File, QStringLiteral("S-123.ZJBACKUP"), 10000);
        EXPECT_EQ(result.Failure, TFtpFailure::Connect) << host.toStdString() << ": " << result.Error.toStdString();
        EXPECT_FALSE(result.Error.isEmpty());
        EXPECT_FALSE(result.Error.contains(kPassword));
    }
    EXPECT_GE(Port.Accepted(), 1) << "the client reached the port";
}

TEST_F(SftpUploadTest, WithoutHostKeyOrWithANameOfMoreThanOnePartNothingConnects)
{
    struct Case {
        const char* What;
        QString HostKey;
        QString Name;
    };
    const Case cases[] = {
        {"no host key", QString(), QStringLiteral("S-123.ZJBACKUP")},
        {"blank host key", QStringLiteral("  "), QStringLiteral("S-123.ZJBACKUP")},
        {"parent folder", kHostKey, QStringLiteral("../S-123.ZJBACKUP")},
        {"sub folder", kHostKey, QStringLiteral("a/S-123.ZJBACKUP")},
        {"line end", kHostKey, QStringLiteral("S-123\r\nrm x")},
        {"empty name", kHostKey, QString()},
    };
    for (const Case& c : cases) {
        TSftpAccount account = Account();
        account.HostKeySha256 = c.HostKey;
        const TFtpResult result = SftpUpload(account, File, c.Name, 10000);
        EXPECT_FALSE(result.Succeeded()) << c.What;
        EXPECT_FALSE(result.Error.isEmpty()) << c.What;
    }
    EXPECT_EQ(Port.Accepted(), 0);
}

class SftpServerTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (Server.Missing())
            GTEST_SKIP() << Server.Unavailable().toStdString() << ": the upload is not tried against an SSH server";
        ASSERT_TRUE(Server.Unavailable().isEmpty()) << Server.Unavailable().toStdString();
        File = Dir.filePath(QStringLiteral("local.ZJBACKUP"));
        QFile file(File);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Every byte value, and more than one SFTP write request's worth.
        for (int i = 0; i < 70000; ++i)
            Bytes.append(char(i * 7 % 256));
        file.write(Bytes);
    }
    TSftpAccount Account() const
    {
        return {Server.Host(), SshServer::User(), SshServer::Password(), Server.HostKeySha256()};
    }
    QString OnServer(const QString& name) const { return QDir(Server.HomeFolder()).filePath(name); }

    SshServer Server;
    QTemporaryDir Dir;
    QString File;
    QByteArray Bytes;
};

TEST_F(SftpServerTest, TheFileLandsInTheAccountsFolderByteForByte)
{
    const TFtpResult result = SftpUpload(Account(), File, QStringLiteral("S-123_W-9.ZJBACKUP"), 20000);
    ASSERT_TRUE(result.Succeeded()) << result.Error.toStdString() << "\n" << Server.Log().toStdString();
    QFile stored(OnServer(QStringLiteral("S-123_W-9.ZJBACKUP")));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), Bytes);
    // A server run by root logs the account on as an unprivileged user, never as root.
    if (::geteuid() == 0)
        EXPECT_EQ(QFileInfo(stored).ownerId(), 65534u);
    EXPECT_TRUE(Server.WaitForLog(QStringLiteral("Accepted password for zjbackup"))) << Server.Log().toStdString();

    // A second upload under the same name replaces the file.
    QFile local(File);
    ASSERT_TRUE(local.open(QIODevice::WriteOnly | QIODevice::Truncate));
    local.write("newer");
    local.close();
    ASSERT_TRUE(SftpUpload(Account(), File, QStringLiteral("S-123_W-9.ZJBACKUP"), 20000).Succeeded());
    stored.close();
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), QByteArray("newer"));
}

TEST_F(SftpServerTest, AWrongPasswordIsRefusedAtTheLogOnAndStoresNothing)
{
    TSftpAccount account = Account();
    account.Password = QStringLiteral("not-the-password");
    const TFtpResult result = SftpUpload(account, File, QStringLiteral("S-123.ZJBACKUP"), 20000);
    EXPECT_EQ(result.Failure, TFtpFailure::Connect) << result.Error.toStdString();
    EXPECT_FALSE(result.Error.isEmpty());
    EXPECT_FALSE(result.Error.contains(account.Password));
    EXPECT_FALSE(QFile::exists(OnServer(QStringLiteral("S-123.ZJBACKUP"))));
    EXPECT_TRUE(Server.WaitForLog(QStringLiteral("Failed password for zjbackup"))) << Server.Log().toStdString();
}

TEST_F(SftpServerTest, AServerWithAnotherHostKeyIsRefusedBeforeTheLogOn)
{
    // Also given as "ssh-keygen -l" prints it without the prefix and padding: the same refusal.
    for (const QString& key : {Server.OtherKeySha256(), Server.OtherKeySha256().mid(7)}) {
        TSftpAccount account = Account();
        account.HostKeySha256 = key;
        const TFtpResult result = SftpUpload(account, File, QStringLiteral("S-123.ZJBACKUP"), 20000);
        EXPECT_EQ(result.Failure, TFtpFailure::Connect) << result.Error.toStdString();
        EXPECT_FALSE(result.Error.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(OnServer(QStringLiteral("S-123.ZJBACKUP"))));
    // Both connections are over before the log is read for a password.
    EXPECT_TRUE(Server.WaitForLog(QStringLiteral("Connection closed by 127.0.0.1"), 2)) << Server.Log().toStdString();
    EXPECT_FALSE(Server.Log().contains(QStringLiteral("password for zjbackup"))) << "the password was never sent";

    // The right key without its prefix is the same key.
    TSftpAccount account = Account();
    account.HostKeySha256 = Server.HostKeySha256().mid(7);
    EXPECT_TRUE(SftpUpload(account, File, QStringLiteral("S-123.ZJBACKUP"), 20000).Succeeded());
}

} // namespace
