// The SFTP upload without an SSH server: a port that accepts and closes fails the handshake as a session
// failure whose text holds no password, and what cannot be sent safely (no host key, a name that is more than
// one path part) connects nowhere.
#include "platform/net/FtpUpload.h"
#include "tests/support/ClosingPort.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

} // namespace
