// The FTP upload against the loopback stand-in: the file lands in the existing folder in passive mode, a
// refused folder or file is told apart from a failed session, and the login shows in no message.
#include "platform/net/FtpUpload.h"
#include "platform/system/OptionsStore.h"
#include "tests/support/FtpStandIn.h"
#include "tests/support/ReservedPort.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kFtpUser = QStringLiteral("results");
const QString kFtpPassword = QStringLiteral("s3cret-Pass");

class FtpUploadTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Server.Listening());
        File = Dir.filePath(QStringLiteral("book.xls"));
        QFile file(File);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Written by its length, so the zero byte inside the content does not cut the file short.
        file.write(Content);
    }
    // Sends the prepared file to the existing folder. The default name holds a blank and mixed
    // case, which must both survive the transfer.
    TFtpResult Upload(const QString& name = QStringLiteral("Spring Open_17.XLS"))
    {
        return FtpUpload({Server.Host(), kFtpUser, kFtpPassword}, File, QStringLiteral("ASoR"), name, 60000);
    }
    // Binary content with line ends that a text transfer would change.
    const QByteArray Content = QByteArray("\xD0\xCF\x11\xE0 a\r\nb\nc\0d", 14);
    // The list names the folders that exist on the server; a change to another one fails.
    FtpStandIn Server{kFtpUser, kFtpPassword, {QStringLiteral("ASoR")}};
    QTemporaryDir Dir;
    QString File;
};

TEST_F(FtpUploadTest, StoresTheFileInTheFolderInPassiveMode)
{
    const TFtpResult result = Upload();
    ASSERT_TRUE(result.Succeeded()) << result.Error.toStdString();
    const std::vector<TFtpStoredFile> files = Server.Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].Folder, "ASoR");
    EXPECT_EQ(files[0].Name, "Spring Open_17.XLS") << "the blank reaches the server unescaped";
    EXPECT_EQ(files[0].Data, Content) << "a binary transfer";
    const QStringList commands = Server.Commands();
    EXPECT_TRUE(commands.contains("USER results")) << commands.join('|').toStdString();
    EXPECT_TRUE(commands.contains("PASS " + kFtpPassword));
    EXPECT_TRUE(commands.contains("TYPE I"));
    // Extended passive mode is tried first; the next test covers the way back to PASV.
    EXPECT_TRUE(commands.contains("EPSV"));
    EXPECT_TRUE(commands.contains("CWD ASoR"));
    for (const QString& c : commands) {
        EXPECT_FALSE(c.startsWith("PORT") || c.startsWith("EPRT")) << "active mode: " << c.toStdString();
        EXPECT_FALSE(c.startsWith("MKD")) << "no folder is made";
    }
}

TEST_F(FtpUploadTest, FallsBackToPassiveWhenExtendedPassiveIsRefused)
{
    // The server now rejects EPSV, and the upload has to go on in the same call instead of
    // reporting a failure.
    Server.RefuseExtendedPassive = true;
    const TFtpResult result = Upload();
    ASSERT_TRUE(result.Succeeded()) << result.Error.toStdString();
    EXPECT_TRUE(Server.Commands().contains("PASV"));
    ASSERT_EQ(Server.Files().size(), 1u);
}

TEST_F(FtpUploadTest, RefusedOrMissingFolderAndRefusedFileAreToldApart)
{
    struct Case {
        const char* What;
        bool RefuseFolder;
        bool RefuseStore;
        QString Folder;
        TFtpFailure Expected;
    };
    const Case cases[] = {
        {"refused folder", true, false, "ASoR", TFtpFailure::Folder},
        {"missing folder", false, false, "Elsewhere", TFtpFailure::Folder},
        {"refused file", false, true, "ASoR", TFtpFailure::Store},
    };
    for (const Case& c : cases) {
        // Both switches are set in each round, so a refusal does not carry over from the case
        // before.
        Server.RefuseFolder = c.RefuseFolder;
        Server.RefuseStore = c.RefuseStore;
        const TFtpResult result = FtpUpload({Server.Host(), kFtpUser, kFtpPassword}, File, c.Folder, "x.XLS", 60000);
        EXPECT_EQ(result.Failure, c.Expected) << c.What << ": " << result.Error.toStdString();
        EXPECT_FALSE(result.Error.isEmpty()) << c.What;
        EXPECT_FALSE(result.Error.contains(kFtpPassword)) << c.What;
    }
    // Checked after the loop, as none of the three cases may leave a file behind.
    EXPECT_TRUE(Server.Files().empty());
    for (const QString& c : Server.Commands())
        EXPECT_FALSE(c.startsWith("MKD")) << "no folder is made";
}

TEST_F(FtpUploadTest, AWrongLoginOrNoServerIsASessionFailure)
{
    const TFtpResult denied =
        FtpUpload({Server.Host(), kFtpUser, QStringLiteral("wrong")}, File, "ASoR", "x.XLS", 60000);
    EXPECT_EQ(denied.Failure, TFtpFailure::Connect) << denied.Error.toStdString();
    // "wrong" is the password sent in this call, so this is the text that must not turn up in the
    // message.
    EXPECT_FALSE(denied.Error.contains("wrong"));

    // Nothing listens there.
    const TReservedPort refusing;
    ASSERT_NE(refusing.Port(), 0);
    // The host may carry a port, and in the next call a scheme as well. The port is reserved
    // without a listener, so the connection is refused.
    const QString closedHost = QStringLiteral("127.0.0.1:%1").arg(refusing.Port());
    const TFtpResult refused = FtpUpload({"ftp://" + closedHost, kFtpUser, kFtpPassword}, File, "ASoR", "x.XLS", 60000);
    EXPECT_EQ(refused.Failure, TFtpFailure::Connect) << refused.Error.toStdString();
    EXPECT_FALSE(refused.Error.isEmpty());
    EXPECT_TRUE(Server.Files().empty());
}

TEST_F(FtpUploadTest, ANameOrFolderThatIsNotOnePathPartIsRefusedBeforeConnecting)
{
    struct Case {
        QString Folder;
        QString Name;
    };
    // Parent steps, separators, an empty name and a line break. FTP commands end at a line break,
    // so the last name would otherwise reach the server as two commands, the second being "DELE
    // y".
    const Case cases[] = {{"ASoR", "../up.XLS"}, {"ASoR", "a/b.XLS"},  {"ASoR", ".."},         {"ASoR", ""},
                          {"..", "x.XLS"},       {"ASoR/..", "x.XLS"}, {"ASoR", "x\r\nDELE y"}};
    for (const Case& c : cases) {
        const TFtpResult result = FtpUpload({Server.Host(), kFtpUser, kFtpPassword}, File, c.Folder, c.Name, 60000);
        // A bad folder also counts as Store here, not as Folder, because the check on both parts
        // comes before any session.
        EXPECT_EQ(result.Failure, TFtpFailure::Store) << c.Folder.toStdString() << " " << c.Name.toStdString();
    }
    // The server saw no command at all, not even a login.
    EXPECT_TRUE(Server.Commands().isEmpty()) << Server.Commands().join('|').toStdString();
}

TEST(FtpAccountTest, EmptyDefaultsAreWrittenToTheUserOnlySecretsFile)
{
    QTemporaryDir dir;
    TOptionsStore store(QStringLiteral("ZJ"), dir.path());
    // Reading an account that is not there has a side effect: it writes the empty entries, and so
    // creates the file whose permissions are checked below.
    const TFtpAccount missing = ReadFtpAccount(store, QStringLiteral("Upload"));
    EXPECT_TRUE(missing.Host.isEmpty() && missing.User.isEmpty() && missing.Password.isEmpty());
    EXPECT_FALSE(missing.Configured());
    EXPECT_EQ(store.ReadSecret("Upload", "Host"), QString()) << "written empty to show where the account goes";
    // Neither the group nor other users may read the file, since it holds the password.
    EXPECT_EQ(QFile::permissions(store.SecretsFileName()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    EXPECT_FALSE(store.Read("Upload", "Password").has_value()) << "never in the options file";

    store.WriteSecret("Upload", "Host", "ftps://results.example");
    store.WriteSecret("Upload", "User", kFtpUser);
    store.WriteSecret("Upload", "Password", kFtpPassword);
    // Read afresh from the store, so the values have passed through the secrets file's entries.
    const TFtpAccount account = ReadFtpAccount(store, QStringLiteral("Upload"));
    EXPECT_TRUE(account.Configured());
    EXPECT_EQ(account.Host, "ftps://results.example");
    EXPECT_EQ(account.Password, kFtpPassword);
}

} // namespace
