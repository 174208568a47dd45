// Label-sheet definition files and the program's list of them.
#include "reports/framework/LabelManager.h"

#include "platform/rtl/SysUtils.h"
#include "platform/system/Folders.h"
#include "tests/support/ScopedDataDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Gives each test its own folder. Saved writes definition files there, Manager lists them, and
// Read and Write let a test check or damage the raw bytes.
class LabelManagerTest : public ::testing::Test {
  protected:
    QString Path(const QString& name) const { return Dir.filePath(name); }

    // A definition with distinct numbers, saved under the file name.
    TLabelData Saved(const QString& file, const QString& name)
    {
        // The numbers run from 1 to 10 in the order of Numbers, so a swapped or shifted field
        // shows up after loading.
        TLabelData data;
        data.FName = name;
        int n = 1;
        for (int* field : Numbers(data))
            *field = n++;
        data.SaveToFile(Path(file));
        return data;
    }

    // The order is that of the numbers in the file, which the round-trip test checks byte by byte.
    // The pointers lead into d, so they are valid as long as d is.
    static std::vector<int*> Numbers(TLabelData& d)
    {
        return {&d.FNrHorzLabels,
                &d.FNrVertLabels,
                &d.FLabelWithMM,
                &d.FLabelHeightMM,
                &d.FMarginLeftMM,
                &d.FMarginTopMM,
                &d.FMarginRightMM,
                &d.FMarginBottomMM,
                &d.FSpaceBetweenLabelsHorzMM,
                &d.FSpaceBetweenLabelsVertMM};
    }

    static QByteArray Read(const QString& file)
    {
        // A file that cannot be opened reads as empty, so the size checks of the callers fail.
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        // ASSERT_TRUE needs a function returning void. On failure it leaves Write, while the
        // calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A list of the test's folder.
    std::unique_ptr<TLabelManager> Manager() const
    {
        auto manager = std::make_unique<TLabelManager>();
        // The folder must end with a slash, as LabelFolder() does. The list is still empty until
        // the test calls Load.
        manager->FDirectory = Dir.path() + QLatin1Char('/');
        return manager;
    }

    QTemporaryDir Dir;
};

TEST_F(LabelManagerTest, SixCharacterNameRoundTripsInA59ByteFile)
{
    TLabelData saved = Saved(QStringLiteral("avery.oll"), QStringLiteral("Avery1"));
    const QByteArray bytes = Read(Path(QStringLiteral("avery.oll")));
    // A 4-byte length and 5 bytes of magic text, a 4-byte length and 6 bytes of name, then ten
    // 4-byte numbers: 4 + 5 + 4 + 6 + 40 = 59.
    ASSERT_EQ(bytes.size(), 59);
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData()), 5);
    EXPECT_EQ(bytes.mid(4, 5), QByteArray("OL1.0"));
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 9), 6);
    EXPECT_EQ(bytes.mid(13, 6), QByteArray("Avery1"));
    // The numbers start at 19, right after this name; a longer name moves them.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 19 + 4 * i), i + 1) << i;

    TLabelData loaded;
    loaded.FFilename = QStringLiteral("kept");
    loaded.LoadFromFile(Path(QStringLiteral("avery.oll")));
    EXPECT_EQ(loaded.FName, QStringLiteral("Avery1"));
    EXPECT_EQ(loaded.FFilename, QStringLiteral("kept")) << "loading does not change the file name";
    auto expected = Numbers(saved);
    auto actual = Numbers(loaded);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(*actual[i], *expected[i]) << i;
}

TEST_F(LabelManagerTest, NamesAreWindows1252AndCutAt255Bytes)
{
    Saved(QStringLiteral("long.oll"), QString(300, QLatin1Char('x')));
    // 53 bytes are the file without its name (59 - 6). The name of 300 characters is cut to 255.
    EXPECT_EQ(Read(Path(QStringLiteral("long.oll"))).size(), 53 + 255);
    TLabelData loaded;
    loaded.LoadFromFile(Path(QStringLiteral("long.oll")));
    EXPECT_EQ(loaded.FName, QString(255, QLatin1Char('x')));

    Saved(QStringLiteral("accent.oll"), QStringLiteral("Étiquettes €"));
    const QByteArray bytes = Read(Path(QStringLiteral("accent.oll")));
    // Each character takes one byte, the accented letter and the euro sign included, so 12
    // characters are 12 bytes.
    EXPECT_EQ(bytes.mid(13, 12), QByteArray("\xC9tiquettes \x80"));
    loaded.LoadFromFile(Path(QStringLiteral("accent.oll")));
    EXPECT_EQ(loaded.FName, QStringLiteral("Étiquettes €"));
}

TEST_F(LabelManagerTest, AnotherMagicTextLoadsAlike)
{
    Saved(QStringLiteral("sheet.oll"), QStringLiteral("Sheet"));
    QByteArray bytes = Read(Path(QStringLiteral("sheet.oll")));
    // The replacement is as long as the original, so the name and the numbers keep their offsets.
    bytes.replace(4, 5, "XX9.9");
    Write(Path(QStringLiteral("sheet.oll")), bytes);
    TLabelData loaded;
    loaded.LoadFromFile(Path(QStringLiteral("sheet.oll")));
    EXPECT_EQ(loaded.FName, QStringLiteral("Sheet"));
    EXPECT_EQ(loaded.FSpaceBetweenLabelsVertMM, 10);
}

TEST_F(LabelManagerTest, UnreadableFilesAreSkippedAndTheOthersLoadInNameOrder)
{
    // Saved out of order, so that the order of the list can only come from the file names.
    Saved(QStringLiteral("c.oll"), QStringLiteral("Zweckform"));
    Saved(QStringLiteral("A.oll"), QStringLiteral("Avery"));
    Saved(QStringLiteral("b.oll"), QStringLiteral("Cut"));
    const QByteArray whole = Read(Path(QStringLiteral("b.oll")));
    Write(Path(QStringLiteral("b.oll")), whole.left(whole.size() - 6)); // ends inside the numbers
    // The name length claims 2147483647 bytes and none follow. The size 13 is passed explicitly
    // because the literal contains zero bytes, at which the array would otherwise end.
    Write(Path(QStringLiteral("d.oll")), QByteArray("\x05\x00\x00\x00OL1.0\xff\xff\xff\x7f", 13)); // name never comes
    Write(Path(QStringLiteral("e.oll")), QByteArray());
    // A folder with the right ending must not be taken for a definition.
    QDir(Dir.path()).mkdir(QStringLiteral("folder.oll"));
    Saved(QStringLiteral("notes.txt"), QStringLiteral("Not a sheet"));

    const auto manager = Manager();
    manager->Load();
    ASSERT_EQ(manager->Count(), 2);
    EXPECT_EQ(manager->GetLabels(0)->FName, QStringLiteral("Avery"));
    // Load fills in the file name, which LoadFromFile leaves alone. Save needs it later.
    EXPECT_EQ(manager->GetLabels(0)->FFilename, Path(QStringLiteral("A.oll")));
    EXPECT_EQ(manager->GetLabels(1)->FName, QStringLiteral("Zweckform"));
    // An index outside the list gives null on either side.
    EXPECT_EQ(manager->GetLabels(2), nullptr);
    EXPECT_EQ(manager->GetLabels(-1), nullptr);

    // Loading again replaces the list.
    manager->Load();
    EXPECT_EQ(manager->Count(), 2);
}

TEST_F(LabelManagerTest, NamesAreFoundIgnoringCaseAndTheFirstOfTwoWins)
{
    // The file names fix the order, so "Avery L7160" has index 0 and its twin in other case index
    // 2.
    Saved(QStringLiteral("1.oll"), QStringLiteral("Avery L7160"));
    Saved(QStringLiteral("2.oll"), QStringLiteral("Herma"));
    Saved(QStringLiteral("3.oll"), QStringLiteral("AVERY l7160"));
    const auto manager = Manager();
    manager->Load();
    ASSERT_EQ(manager->Count(), 3);
    EXPECT_EQ(manager->GetLabelIndexByName(QStringLiteral("avery L7160")), 0);
    EXPECT_EQ(manager->GetLabelIndexByName(QStringLiteral("HERMA")), 1);
    EXPECT_EQ(manager->GetLabelIndexByName(QStringLiteral("Zweckform")), -1);
    // The result is the list's own object and not a copy, so changes to it reach the list.
    EXPECT_EQ(manager->GetLabelByName(QStringLiteral("herma")), manager->GetLabels(1));
    EXPECT_EQ(manager->GetLabelByName(QStringLiteral("Zweckform")), nullptr);
}

TEST_F(LabelManagerTest, NewDefinitionsAreSavedOnlyOnceTheyHaveAFile)
{
    const auto manager = Manager();
    const int index = manager->New();
    EXPECT_EQ(index, 0);
    TLabelData* data = manager->GetLabels(index);
    EXPECT_TRUE(data->FName.isEmpty());
    EXPECT_EQ(data->FLabelHeightMM, 0);
    // Without a file name the definition is passed over: no file appears and no error is raised.
    manager->Save();
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files).isEmpty());

    data->FName = QStringLiteral("Herma");
    data->FLabelHeightMM = 37;
    data->FFilename = Path(QStringLiteral("herma.oll"));
    manager->Save();
    // A second manager reads from disk, so the check does not see the first one's memory.
    const auto reloaded = Manager();
    reloaded->Load();
    ASSERT_EQ(reloaded->Count(), 1);
    EXPECT_EQ(reloaded->GetLabels(0)->FLabelHeightMM, 37);
}

TEST_F(LabelManagerTest, AWriteErrorReachesTheCallerAndKeepsTheDefinition)
{
    const auto manager = Manager();
    TLabelData* data = manager->GetLabels(manager->New());
    // The subfolder does not exist, so the file cannot be created.
    data->FFilename = Path(QStringLiteral("missing/herma.oll"));
    EXPECT_THROW(manager->Save(), EStreamError);
    // The failed save leaves the definition in the list, so the caller can choose another file and
    // try again.
    EXPECT_EQ(manager->Count(), 1);
}

TEST_F(LabelManagerTest, DeleteRemovesReadOnlyFilesAndFilesAlreadyGone)
{
    Saved(QStringLiteral("a.oll"), QStringLiteral("Read only"));
    Saved(QStringLiteral("b.oll"), QStringLiteral("Gone"));
    Saved(QStringLiteral("c.oll"), QStringLiteral("Kept"));
    const QString readOnly = Path(QStringLiteral("a.oll"));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadUser));
    const auto manager = Manager();
    manager->Load();
    ASSERT_EQ(manager->Count(), 3);

    // Just past the end and below zero: both are ignored.
    manager->Delete(3);
    manager->Delete(-1);
    EXPECT_EQ(manager->Count(), 3);

    manager->Delete(0);
    EXPECT_FALSE(QFile::exists(readOnly));
    ASSERT_TRUE(QFile::remove(Path(QStringLiteral("b.oll"))));
    // The entries moved up after the first deletion, so index 0 is now b.oll. Its file is already
    // gone, yet the entry is still removed.
    manager->Delete(0);
    ASSERT_EQ(manager->Count(), 1);
    EXPECT_EQ(manager->GetLabels(0)->FName, QStringLiteral("Kept"));
}

TEST_F(LabelManagerTest, TheProgramsListLoadsTheLabelsFolderOfTheCommonData)
{
    // Must come before LabelFolder(), so that the common data folder lies inside the temporary
    // one.
    ScopedDataDir data(Dir.path());
    const QString folder = LabelFolder();
    EXPECT_EQ(folder, QDir(CommonAppDataFolder()).filePath(QStringLiteral("Labels")) + QLatin1Char('/'));
    ASSERT_FALSE(QDir(folder).exists());
    InitLabelManager();
    EXPECT_TRUE(QDir(folder).exists()) << "made when missing";
    EXPECT_EQ(LabelManager().FDirectory, folder);
    EXPECT_EQ(LabelManager().Count(), 0);

    TLabelData sheet;
    sheet.FName = QStringLiteral("Avery");
    sheet.SaveToFile(folder + QStringLiteral("avery.oll"));
    // A second call reads the folder again and picks up the file saved since.
    InitLabelManager();
    ASSERT_EQ(LabelManager().Count(), 1);
    EXPECT_EQ(LabelManager().GetLabels(0)->FName, QStringLiteral("Avery"));
    // The program's list outlives the test, so its entries and folder are cleared before the
    // temporary folder disappears.
    LabelManager().ClearLabelDefinitions();
    LabelManager().FDirectory.clear();
}

} // namespace
