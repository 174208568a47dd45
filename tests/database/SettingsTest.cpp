/*
 * Tests the routines that read and write named settings of a tournament file, and how the data
 * module opens such a file. The routines take no connection: they work on the file the module has
 * open, so each test that uses them calls OpenModule first. Values are spread over three tables,
 * for short texts, memos and floats. The fixture's helpers read these tables with SQL, past the
 * routines, so that stored text and returned value are checked apart. Closing and opening the
 * module makes it read the file again.
 */
#include "DatabaseFixture.h"
#include "platform/db/Statement.h"
#include "platform/rtl/StringList.h"

namespace {
class SettingsTest : public DataModuleTest {
  protected:
    // Reads the text as it is stored, without the conversion of the reading routines. The table
    // name has to be pasted into the statement because a parameter can only stand for a value; the
    // setting name is bound.
    QString Stored(const char* table, const char* name)
    {
        TDBCommand c(&FModule.ADOConnection1);
        c.SetCommandText(
            QStringLiteral("select CAST(Value AS TEXT) from %1 where name = @n").arg(QLatin1String(table)));
        c.ParamByName(QStringLiteral("n")).SetAsString(QString::fromLatin1(name));
        return c.ExecuteScalar().toString();
    }
    // Tells an updated row from an added one, and shows whether a read left a row behind.
    int Rows(const char* table)
    {
        return Scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt();
    }
};
} // namespace

// Writes one value of every type, checks the stored text of each, and then reads them back. The
// stored forms matter by themselves, since files are exchanged through them: true is -1, false is
// 0, and each memo line ends in a carriage return and line feed.
TEST_F(SettingsTest, EveryTypeRoundTripsWithItsStoredText)
{
    OpenModule();
    WriteSettingBool(QStringLiteral("LiveTVEnabled"), true);
    WriteSettingBool(QStringLiteral("ShowSeeds"), false);
    WriteSettingInteger(QStringLiteral("Version"), 202501);
    // The quotes and the semicolon would break the statement if the value were pasted into it.
    WriteSettingString(QStringLiteral("LTASiebelID"), QStringLiteral("O'Brien \"x\"; DROP"));
    TStringList lines;
    lines.Add(QStringLiteral("first line"));
    lines.Add(QStringLiteral("second line"));
    WriteSettingMemo(QStringLiteral("Footer"), lines);
    // A lone line feed separates lines too: the text is stored as two lines, each with the full
    // line ending.
    WriteSettingMemoString(QStringLiteral("Header"), QStringLiteral("a\nb"));
    WriteSettingFloat(QStringLiteral("Rate"), 2.25);
    // A raw currency value counts ten-thousandths, so 125000 is stored as 12.5.
    WriteSettingCurrency(QStringLiteral("Item1Fee"), Currency::FromRaw(125000));

    EXPECT_EQ(Stored("Settings", "LiveTVEnabled"), QStringLiteral("-1"));
    EXPECT_EQ(Stored("Settings", "ShowSeeds"), QStringLiteral("0"));
    EXPECT_EQ(Stored("Settings", "Version"), QStringLiteral("202501"));
    EXPECT_EQ(Stored("Settings", "LTASiebelID"), QStringLiteral("O'Brien \"x\"; DROP"));
    EXPECT_EQ(Stored("SettingsMemo", "Footer"), QStringLiteral("first line\r\nsecond line\r\n"));
    EXPECT_EQ(Stored("SettingsMemo", "Header"), QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(Stored("SettingsFloat", "Rate"), QStringLiteral("2.25"));
    EXPECT_EQ(Stored("SettingsFloat", "Item1Fee"), QStringLiteral("12.5"));

    // Each default is the opposite of the stored value, so a routine that fell back to its default
    // would fail here.
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("LiveTVEnabled"), false));
    EXPECT_FALSE(ReadSettingBool(QStringLiteral("ShowSeeds"), true));
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("version"), 0), 202501) << "keys match ignoring case";
    EXPECT_EQ(ReadSettingString(QStringLiteral("LTASiebelID"), QString()), QStringLiteral("O'Brien \"x\"; DROP"));
    TStringList read;
    // Reading a memo replaces what the list held, so this line must be gone afterwards.
    read.Add(QStringLiteral("stale"));
    ReadSettingMemo(QStringLiteral("Footer"), read);
    EXPECT_EQ(read.ToQStringList(), lines.ToQStringList());
    // Only the first line comes back as a string, although the memo holds two. Use ReadSettingMemo
    // for the whole text.
    EXPECT_EQ(ReadSettingMemoString(QStringLiteral("Footer")), QStringLiteral("first line"));
    EXPECT_EQ(ReadSettingFloat(QStringLiteral("Rate"), 0), 2.25);
    EXPECT_EQ(ReadSettingCurrency(QStringLiteral("Item1Fee"), Currency()), Currency::FromRaw(125000));
    EXPECT_TRUE(HasLTASiebelID());
    EXPECT_FALSE(IsKNLTBDownload());

    // The same file, opened again, holds the same values.
    FModule.Close();
    FModule.Open();
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("Version"), 0), 202501);
    EXPECT_EQ(ReadSettingMemoString(QStringLiteral("Header")), QStringLiteral("a"));
}

// A missing key gives the caller's default and creates no row. Keys that differ only in case are
// one key, for writing and deleting as well as reading.
TEST_F(SettingsTest, MissingKeysGiveDefaultsAndWritesKeepOneRowPerKey)
{
    OpenModule();
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("NrTimes"), 10), 10);
    EXPECT_EQ(ReadSettingString(QStringLiteral("x"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("x"), true));
    EXPECT_EQ(ReadSettingFloat(QStringLiteral("x"), 1.5), 1.5);
    EXPECT_EQ(ReadSettingMemoString(QStringLiteral("x")), QString());
    TStringList list;
    list.Add(QStringLiteral("stale"));
    ReadSettingMemo(QStringLiteral("x"), list);
    // A missing memo empties the list instead of leaving its old lines.
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(Rows("Settings") + Rows("SettingsMemo") + Rows("SettingsFloat"), 0);

    WriteSettingInteger(QStringLiteral("NrTimes"), 12);
    // Updates the row written as NrTimes from 12 to 14 instead of adding a second one.
    WriteSettingInteger(QStringLiteral("NRTIMES"), 14);
    EXPECT_EQ(Rows("Settings"), 1);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("NrTimes"), 10), 14);

    // Writing the value a row already holds writes nothing.
    const int64_t before = FModule.ADOConnection1.TotalChanges();
    // The row already holds 14, so this adds nothing to the count of changes. Of the two float
    // writes below only the first, which adds the row, counts.
    WriteSettingInteger(QStringLiteral("NrTimes"), 14);
    WriteSettingFloat(QStringLiteral("Rate"), 1.0);
    WriteSettingFloat(QStringLiteral("Rate"), 1.0);
    EXPECT_EQ(FModule.ADOConnection1.TotalChanges(), before + 1) << "only the first float write";

    // Deleting a key that does not exist is allowed and does nothing.
    DeleteSetting(QStringLiteral("missing"));
    DeleteSetting(QStringLiteral("NrTimes"));
    EXPECT_EQ(Rows("Settings"), 0);
    WriteSettingMemoString(QStringLiteral("m"), QStringLiteral("x"));
    DeleteSettingMemo(QStringLiteral("M"));
    EXPECT_EQ(Rows("SettingsMemo"), 0);
}

// WriteSettingsTogether runs the given work in one transaction when none is open, and commits it
// even when the work throws. When one is open already, it leaves commit and rollback to whoever
// opened it.
TEST_F(SettingsTest, SettingsWrittenTogetherAreStoredInOneWriteAlsoWhenTheWorkRaises)
{
    OpenModule();
    TDBConnection& connection = FModule.ADOConnection1;
    // What another program reading the file sees: only what was committed.
    const auto storedElsewhere = [this](const char* name) {
        // A new connection for every look, because the module's own connection would also see what
        // it has not yet committed.
        TDBConnection reader;
        reader.OpenReadOnly(FFile, DatabasePassword());
        TDBStatement read(reader, QStringLiteral("select Value from Settings where name = '%1'")
                                      .arg(QLatin1String(name))
                                      .toUtf8()
                                      .constData());
        // The marker keeps a missing row apart from a row with an empty value.
        return read.Step() ? read.Text(0) : QStringLiteral("(none)");
    };

    WriteSettingsTogether([&] {
        WriteSettingInteger(QStringLiteral("EventWidth"), 100);
        WriteSettingInteger(QStringLiteral("NumDrawsChanged"), 0);
        EXPECT_EQ(connection.TransactionLevel(), 1);
        EXPECT_EQ(storedElsewhere("EventWidth"), QStringLiteral("(none)")) << "not yet written to the file";
    });
    EXPECT_EQ(connection.TransactionLevel(), 0);
    EXPECT_EQ(storedElsewhere("EventWidth"), QStringLiteral("100"));
    EXPECT_EQ(storedElsewhere("NumDrawsChanged"), QStringLiteral("0"));

    // A fault in the work still stores what it wrote before, as separate writes would have.
    EXPECT_THROW(WriteSettingsTogether([] {
                     WriteSettingInteger(QStringLiteral("TournamentStatus1"), 3);
                     throw EDatabaseError(QStringLiteral("later step failed"));
                 }),
                 EDatabaseError);
    EXPECT_EQ(connection.TransactionLevel(), 0);
    EXPECT_EQ(storedElsewhere("TournamentStatus1"), QStringLiteral("3"));

    // Inside a transaction already open the work only runs: the owner of that transaction decides.
    connection.BeginTrans();
    WriteSettingsTogether([] { WriteSettingInteger(QStringLiteral("TournamentStatus2"), 5); });
    // Still 1 and not 0, so the call did not commit the outer transaction, and the rollback below
    // can take the 5 away.
    EXPECT_EQ(connection.TransactionLevel(), 1);
    connection.RollbackTrans();
    EXPECT_EQ(storedElsewhere("TournamentStatus2"), QStringLiteral("(none)"));
}

// What happens to stored texts that do not convert depends on the type: a boolean raises an error,
// while an integer, a currency and a float give the default. The float routine also removes the
// bad row.
TEST_F(SettingsTest, StoredTextsThatAreNotOfTheirKind)
{
    OpenModule();
    FModule.ADOConnection1.Execute(
        QStringLiteral("insert into Settings (name, Value) values ('t1', 'true'), ('t2', 'TRUE'), ('t3', '1'), "
                       "('f1', 'False'), ('bad', 'maybe'), ('empty', ''), ('int', '12a');"
                       "insert into SettingsFloat (name, Value) values ('badfloat', 'abc'), ('badmoney', 'abc');"));
    // The table was opened before these rows came: open the file again.
    FModule.Close();
    FModule.Open();
    // True is read in any case and also as 1, although the routines themselves write -1.
    for (const char* key : {"t1", "t2", "t3"})
        EXPECT_TRUE(ReadSettingBool(QString::fromLatin1(key), false)) << key;
    EXPECT_FALSE(ReadSettingBool(QStringLiteral("f1"), true));
    for (const char* key : {"bad", "empty"}) {
        try {
            // Must throw; the next line is reached only if it did not.
            ReadSettingBool(QString::fromLatin1(key), false);
            ADD_FAILURE() << key;
        } catch (const EConvertError& e) {
            // The message quotes the stored text, so the expected text is chosen by the key.
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid boolean value")
                                       .arg(key[0] == 'b' ? QStringLiteral("maybe") : QString()));
        }
    }
    // A number with a letter behind it does not count as 12: the default 7 comes back.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("int"), 7), 7);

    // Reading the currency comes first and leaves its row. Reading the float then deletes its own,
    // which takes the table from two rows to one.
    EXPECT_EQ(ReadSettingCurrency(QStringLiteral("badmoney"), Currency(3)), Currency(3));
    EXPECT_EQ(ReadSettingFloat(QStringLiteral("badfloat"), 4.5), 4.5);
    EXPECT_EQ(Rows("SettingsFloat"), 1) << "the bad float row is gone, the bad money row stays";
    // Adds the row anew after the bad one was removed.
    WriteSettingFloat(QStringLiteral("badfloat"), 1.25);
    EXPECT_EQ(ReadSettingFloat(QStringLiteral("badfloat"), 0), 1.25);
}

// The text has 26 characters and the column takes 20, so KLMNOP is cut off without an error. The
// memo of 2600 characters is a single line and comes back whole.
TEST_F(SettingsTest, TextsAreCutToTheColumnAndMemosAreNot)
{
    OpenModule();
    const QString longText = QStringLiteral("0123456789abcdefghijKLMNOP");
    WriteSettingString(QStringLiteral("Long"), longText);
    EXPECT_EQ(ReadSettingString(QStringLiteral("Long"), QString()), longText.left(20));
    WriteSettingMemoString(QStringLiteral("LongMemo"), longText.repeated(100));
    EXPECT_EQ(ReadSettingMemoString(QStringLiteral("LongMemo")), longText.repeated(100));
}

// The float table may be missing: the file opens and the other settings work. The float and
// currency routines then throw instead of giving their default, which is kept for a missing key.
TEST_F(SettingsTest, AFileWithoutFloatSettingsOpensAndTheFloatRoutinesFail)
{
    OpenModule(false);
    EXPECT_TRUE(FModule.ADOConnection1.Connected());
    EXPECT_FALSE(FModule.tbSettingsFloat.Active());
    WriteSettingBool(QStringLiteral("b"), true);
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("b"), false));
    WriteSettingMemoString(QStringLiteral("m"), QStringLiteral("line"));
    EXPECT_EQ(ReadSettingMemoString(QStringLiteral("m")), QStringLiteral("line"));
    EXPECT_THROW(ReadSettingFloat(QStringLiteral("f"), 0), EDatabaseError);
    EXPECT_THROW(WriteSettingCurrency(QStringLiteral("f"), Currency(1)), EDatabaseError);

    FModule.Close();
    // A default does not cover a closed file either.
    EXPECT_THROW(ReadSettingInteger(QStringLiteral("Version"), 0), EDatabaseError) << "no file open";
}

// Both a missing file and a file without the needed tables must make Open throw, not leave the
// caller with a half-opened module.
TEST_F(SettingsTest, OpenFailuresReachTheCaller)
{
    FModule.SetTournamentFileName(FDir.filePath(QStringLiteral("missing.zj")));
    EXPECT_THROW(FModule.Open(), EProviderError);
    // A file of ours without the settings tables: the connection opens, the first table does not.
    const QString bare = FDir.filePath(QStringLiteral("bare.zj"));
    TDBConnection::CreateDatabase(bare, DatabasePassword());
    FModule.SetTournamentFileName(bare);
    EXPECT_THROW(FModule.Open(), EProviderError);
}
