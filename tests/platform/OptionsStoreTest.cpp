/*
 * Exercises a store of named options that is saved to disk, with a fresh temporary folder for each
 * test that uses it. Several tests write through one store, let it go out of scope and open a
 * second one on the same folder, so that what is checked has outlived the first object; some also
 * read the raw bytes of the file. Options and secrets go to separate files. The text form of
 * colours is tested here too, as colours can be kept as option text.
 */
#include "platform/rtl/SysUtils.h"
#include "platform/system/OptionsStore.h"
#include "platform/ui/Graphics.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class OptionsStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
};

QByteArray OptionsFileBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(OptionsStoreTest, NamesCompareIgnoringCaseAndKeepTheirFirstSpelling)
{
    {
        TOptionsStore store(QStringLiteral("QVFSZJ"), dir.path());
        EXPECT_FALSE(store.GroupExists(QStringLiteral("Tennis")));
        store.Write(QString(), QStringLiteral("SportID"), 2);
        store.Write(QStringLiteral("Orvane"), QStringLiteral("formWidth"), 800);
        store.Write(QStringLiteral("Orvane"), QStringLiteral("Maximized"), true);
        // A later save in other case overwrites the same value.
        store.Write(QStringLiteral("ORVANE"), QStringLiteral("FORMWIDTH"), 1024);
    }
    TOptionsStore store(QStringLiteral("QVFSZJ"), dir.path());
    EXPECT_TRUE(store.GroupExists(QStringLiteral("orvane")));
    EXPECT_EQ(store.ReadInteger(QString(), QStringLiteral("sportid")), 2);
    EXPECT_EQ(store.ReadInteger(QStringLiteral("Orvane"), QStringLiteral("FormWidth")), 1024);
    EXPECT_EQ(store.ReadBool(QStringLiteral("orvane"), QStringLiteral("maximized")), true);
    // A missing name or group gives nullopt, which tells it apart from a stored value that cannot
    // be converted: that one raises.
    EXPECT_EQ(store.Read(QStringLiteral("Orvane"), QStringLiteral("Missing")), std::nullopt);
    EXPECT_EQ(store.Read(QStringLiteral("Squash"), QStringLiteral("FormWidth")), std::nullopt);
    const QByteArray text = OptionsFileBytes(store.FileName());
    // The key keeps the spelling of its first write although FORMWIDTH was written last; only the
    // value moved from 800 to 1024.
    EXPECT_TRUE(text.contains("formWidth=1024")) << text.constData();
    EXPECT_TRUE(text.contains("Maximized=1")) << text.constData();
}

TEST_F(OptionsStoreTest, AWrongTypeRaisesSoTheReaderCanStop)
{
    TOptionsStore store(QStringLiteral("ZJ"), dir.path());
    // The write accepts this text; the type matters only once a reader asks for an integer.
    store.Write(QStringLiteral("Tennis"), QStringLiteral("RestTime"), QStringLiteral("two hours"));
    store.Write(QStringLiteral("Tennis"), QStringLiteral("clWedstrijdNW"), QStringLiteral("Blue"));
    EXPECT_THROW(store.ReadInteger(QStringLiteral("Tennis"), QStringLiteral("RestTime")), EConvertError);
    // Read hands back the text as stored, so the error comes from the colour conversion: Blue
    // lacks the prefix that clBlue has.
    EXPECT_THROW(StringToColor(*store.Read(QStringLiteral("Tennis"), QStringLiteral("clWedstrijdNW"))),
                 EConvertError);
}

TEST(ColorTextTest, NamesHexadecimalAndDecimal)
{
    // Red sits in the lowest byte: 255 is FF, 128 is 80 and 0 is 00, read from right to left in
    // $000080FF. By the same order the plain number 255 is pure red.
    EXPECT_EQ(ColorToString(RGB(255, 128, 0)), QStringLiteral("$000080FF"));
    EXPECT_EQ(StringToColor(QStringLiteral("$000080FF")), RGB(255, 128, 0));
    EXPECT_EQ(ColorToString(RGB(0, 0, 255)), QStringLiteral("clBlue"));
    EXPECT_EQ(StringToColor(QStringLiteral("clBlue")), RGB(0, 0, 255));
    EXPECT_EQ(ColorToString(RGB(0, 128, 0)), QStringLiteral("clGreen"));
    EXPECT_EQ(StringToColor(QStringLiteral("255")), RGB(255, 0, 0));
    EXPECT_THROW(StringToColor(QStringLiteral("Blue")), EConvertError);
    EXPECT_THROW(StringToColor(QString()), EConvertError);
}

TEST_F(OptionsStoreTest, PasswordsStayOutOfTheOptionsFileInAUserOnlyFile)
{
    {
        TOptionsStore store(QStringLiteral("QVFSZJ"), dir.path());
        store.Write(QStringLiteral("Tennis"), QStringLiteral("MailAccount"), QStringLiteral("club"));
        store.WriteSecret(QStringLiteral("Tennis"), QStringLiteral("MailPassword"), QStringLiteral("s3cret!"));
    }
    TOptionsStore store(QStringLiteral("QVFSZJ"), dir.path());
    EXPECT_EQ(store.ReadSecret(QStringLiteral("TENNIS"), QStringLiteral("mailpassword")), QStringLiteral("s3cret!"));
    EXPECT_FALSE(OptionsFileBytes(store.FileName()).contains("s3cret"));
    const QFileDevice::Permissions permissions = QFile::permissions(store.SecretsFileName());
    // Both owner bits must be set, while a single group or other bit is enough to fail the check
    // after it.
    EXPECT_TRUE(permissions.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                QFileDevice::WriteOther));
    // A secret is not reachable through the ordinary read, not even under its exact names.
    EXPECT_EQ(store.Read(QStringLiteral("Tennis"), QStringLiteral("MailPassword")), std::nullopt);
}

// A save writes every option: one that changes nothing must not rewrite the files, which a start and a close
// would otherwise sync to disk each time. QSettings drops comments when it rewrites a file, so a comment
// added by hand shows whether the file was written again.
TEST_F(OptionsStoreTest, WritingTheValuesAlreadyStoredLeavesTheFilesAsTheyWere)
{
    // The values cover what could look changed after a round trip through text: numbers, a flag, a
    // comma, line breaks and a null string. The group name is a parameter so that one round can
    // spell it differently.
    const auto writeAll = [](TOptionsStore& store, const QString& group, int width) {
        store.Write(QString(), QStringLiteral("SportID"), 2);
        store.Write(group, QStringLiteral("formWidth"), width);
        store.Write(group, QStringLiteral("Maximized"), true);
        store.Write(group, QStringLiteral("Tournament1"), QStringLiteral("Spring Open, 2026"));
        store.Write(group, QStringLiteral("MatchColWidth1"), QStringLiteral("40\r\n55\r\n"));
        store.Write(group, QStringLiteral("Empty"), QString());
        store.WriteSecret(group, QStringLiteral("MailPassword"), QStringLiteral("s3cret!"));
    };
    QString optionsFile;
    QString secretsFile;
    {
        TOptionsStore store(QStringLiteral("QVFSZJ"), dir.path());
        writeAll(store, QStringLiteral("Tennis"), 800);
        optionsFile = store.FileName();
        secretsFile = store.SecretsFileName();
    }
    for (const QString& fileName : {optionsFile, secretsFile}) {
        QFile file(fileName);
        // The marker is added while no store is open, and to both files, so that each can be
        // judged on its own.
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("; kept\n");
    }
    {
        // The same values, one of them named in other case, read back from the text of the file.
        TOptionsStore store(QStringLiteral("QVFSZJ"), dir.path());
        writeAll(store, QStringLiteral("TENNIS"), 800);
        // Flush forces the save now, as the store is still alive when the files are read.
        store.Flush();
        EXPECT_TRUE(OptionsFileBytes(optionsFile).contains("; kept"));
        EXPECT_TRUE(OptionsFileBytes(secretsFile).contains("; kept"));
    }
    {
        // A value that changed is written, and only the file that holds it.
        TOptionsStore store(QStringLiteral("QVFSZJ"), dir.path());
        // Only the width differs, 1024 after 800, so the options file is rewritten and the secrets
        // file keeps its marker.
        writeAll(store, QStringLiteral("Tennis"), 1024);
    }
    // No Flush was called this time: the new width has to be on disk once the store is destroyed.
    const QByteArray text = OptionsFileBytes(optionsFile);
    EXPECT_TRUE(text.contains("formWidth=1024")) << text.constData();
    EXPECT_TRUE(text.contains("Maximized=1")) << text.constData();
    EXPECT_TRUE(OptionsFileBytes(secretsFile).contains("; kept"));
    TOptionsStore store(QStringLiteral("QVFSZJ"), dir.path());
    EXPECT_EQ(store.Read(QStringLiteral("Tennis"), QStringLiteral("Tournament1")), QStringLiteral("Spring Open, 2026"));
    EXPECT_EQ(store.Read(QStringLiteral("Tennis"), QStringLiteral("MatchColWidth1")), QStringLiteral("40\r\n55\r\n"));
    EXPECT_EQ(store.ReadSecret(QStringLiteral("Tennis"), QStringLiteral("MailPassword")), QStringLiteral("s3cret!"));
}
