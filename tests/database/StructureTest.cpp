// Structure streams, the structure files and empty databases the build makes, the upgrade of older files
// and the compaction in place.
#include "database/ADODBStructure.h"
#include "database/DatabaseCompaction.h"
#include "database/Datamod.h"
#include "database/StructureDescription.h"
#include "foundation/Archive.h"
#include "tests/support/BuildPaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
// Two structures are compared through these bytes, so a difference in the order of their tables,
// columns, indexes or keys counts as much as a difference in a value.
QByteArray StreamOf(const TDBStructure& s)
{
    TMemoryStream m;
    s.SaveToStream(m);
    return m.Data();
}

QString SourceFile(const char* name)
{
    return build_paths::SourceDir() + QStringLiteral("/data/structure/") + QLatin1String(name);
}

// What the build made is shared by the tests, so a test that wants to write to such a file copies
// it into its own directory first.
QString GeneratedFile(const char* name)
{
    return build_paths::GeneratedDataDir() + QLatin1Char('/') + QLatin1String(name);
}

// A stream that takes only so many bytes, as a full disk would.
class TFullStream : public TMemoryStream {
  public:
    // The room is the total number of bytes the stream will hold, not the limit of one write.
    explicit TFullStream(int64_t room) : FRoom(room) {}
    int64_t Write(const void* buffer, int64_t count) override
    {
        // A write that does not fit is cut to the room left, and the smaller count returned is
        // what the writer has to notice. With room 10 and 8 bytes held, a write of 5 stores 2 and
        // returns 2; the next one finds no room and returns 0 without reaching the base class.
        const int64_t n = std::min(count, FRoom - Size());
        return n > 0 ? TMemoryStream::Write(buffer, n) : 0;
    }

  private:
    int64_t FRoom;
};

// Every field set to something other than its default, to see each one cross the stream.
void FillTable(TTableStructure& t, const QString& name)
{
    t.FName = name;
    TColumnStructure* id = t.FColumns.Add();
    id->FName = QStringLiteral("id");
    id->FOrdinalPosition = 1;
    id->SetType(adInteger, 0, true);
    TColumnStructure* c = t.FColumns.Add();
    // The names and texts hold letters outside ASCII, so a mistake in the conversion to the
    // stream's one-byte characters and back shows up in the comparison.
    c->FName = QStringLiteral("Stra\u00dfe");
    c->FType = adVarWChar;
    c->FDefinedSize = 80;
    c->FNumericScale = 3;
    c->FPrecision = 7;
    c->FDescription = QStringLiteral("caf\u00e9 street");
    c->FNullable = false;
    c->FCompressedUNICODEStrings = true;
    c->FAllowZeroLength = true;
    c->FColumnValidationRule = QStringLiteral("Len([Stra\u00dfe])>0");
    c->FColumnValidationText = QStringLiteral("needed");
    c->FOrdinalPosition = 2;
    // A negative step shows that the sign survives the four bytes of the number.
    c->FIncrement = -2;
    c->FSeed = 9;
    TIndexStructure* index = t.FIndexes.Add();
    index->FName = QStringLiteral("street");
    index->FUnique = true;
    index->FClustered = true;
    index->FIndexNulls = 4;
    TColumnStructure* ic = index->FColumns.Add();
    // Assign leaves out the ordinal position and the related column, so the index column keeps its
    // own defaults there. The sort order is set after the call, where nothing copied from c can
    // overwrite it.
    ic->Assign(*c);
    ic->FSortOrder = adSortDescending;
    TKeyStructure* key = t.FKeys.Add();
    key->FName = QStringLiteral("owner");
    key->FType = adKeyForeign;
    key->FRelatedTable = QStringLiteral("other");
    key->FUpdateRule = adRICascade;
    key->FDeleteRule = adRISetNull;
    TColumnStructure* kc = key->FColumns.Add();
    kc->Assign(*id);
    // The related column has to be set by hand, since Assign does not bring it over from id.
    kc->FRelatedColumn = QStringLiteral("ref");
}

// Covers the 17 values a column writes to the stream. The checks are EXPECT and not ASSERT, so one
// run reports each field that differs. A field missing from this list could be dropped by both
// saving and loading without a failure here, because the bytes would still agree.
void ExpectSameColumn(const TColumnStructure& a, const TColumnStructure& b)
{
    EXPECT_EQ(a.FName, b.FName);
    EXPECT_EQ(a.FType, b.FType);
    EXPECT_EQ(a.FDefinedSize, b.FDefinedSize);
    EXPECT_EQ(a.FSortOrder, b.FSortOrder);
    EXPECT_EQ(a.FNumericScale, b.FNumericScale);
    EXPECT_EQ(a.FPrecision, b.FPrecision);
    EXPECT_EQ(a.FDescription, b.FDescription);
    EXPECT_EQ(a.FNullable, b.FNullable);
    EXPECT_EQ(a.FCompressedUNICODEStrings, b.FCompressedUNICODEStrings);
    EXPECT_EQ(a.FAllowZeroLength, b.FAllowZeroLength);
    EXPECT_EQ(a.FColumnValidationRule, b.FColumnValidationRule);
    EXPECT_EQ(a.FColumnValidationText, b.FColumnValidationText);
    EXPECT_EQ(a.FRelatedColumn, b.FRelatedColumn);
    EXPECT_EQ(a.FOrdinalPosition, b.FOrdinalPosition);
    EXPECT_EQ(a.FAutoIncrement, b.FAutoIncrement);
    EXPECT_EQ(a.FIncrement, b.FIncrement);
    EXPECT_EQ(a.FSeed, b.FSeed);
}

// Runs the statement through a command of its own and hands back a single value as a QVariant; the
// caller picks the conversion. A null result becomes 0 or an empty string there, so queries that
// must tell null apart use ifnull.
QVariant Scalar(TDBConnection& c, const QString& sql)
{
    TDBCommand command(&c);
    command.SetCommandText(sql);
    return command.ExecuteScalar();
}

// Everything SQLite knows of a file's tables and indexes.
QString SchemaText(const QString& file)
{
    TDBConnection c;
    c.Open(file, QString());
    // The inner select fixes the order, so equal schemas give equal text. Indexes that SQLite
    // makes by itself have a null sql, and joining null with || gives null, which group_concat
    // skips; ifnull keeps such entries in the text.
    return Scalar(c, QStringLiteral("select group_concat(type || ':' || name || ':' || ifnull(sql, ''), char(10)) "
                                    "from (select * from sqlite_schema order by type, name)"))
        .toString();
}

// Compares whole files, which also catches a write that leaves the schema and the rows alike. A
// file that does not open is reported by the EXPECT, and the hash is then that of no data.
QByteArray Digest(const QString& file)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// The stream

TEST(StructureStream, ColumnFieldsFollowOneAnotherInTheFixedOrder)
{
    TColumnStructure c;
    // Four different bytes make the byte order visible: the lowest goes out first, as 04 03 02 01.
    c.FType = 0x01020304;
    c.FDefinedSize = 50;
    c.FSortOrder = 2;
    // The scale takes a single byte in the stream, while the precision after it takes four, so 4
    // and 19 become 04 and 13000000.
    c.FNumericScale = 4;
    c.FPrecision = 19;
    c.FNullable = true;
    c.FCompressedUNICODEStrings = false;
    c.FAllowZeroLength = true;
    c.FOrdinalPosition = 7;
    c.FAutoIncrement = true;
    c.FIncrement = 1;
    c.FSeed = -1;
    c.FName = QStringLiteral("n\u00e9");
    c.FRelatedColumn = QStringLiteral("r");
    TMemoryStream m;
    c.SaveToStream(m);
    // The twelve numbers and flags come first, then the five strings, whatever the order of
    // assignment above. A flag is one byte, and -1 is written as ffffffff. Each string is a
    // four-byte count of its bytes followed by the bytes, without a terminator: the two letters of
    // the name give 02000000 6e e9.
    const QByteArray expected = QByteArray::fromHex("04030201"
                                                    "32000000"
                                                    "02000000"
                                                    "04"
                                                    "13000000"
                                                    "01"
                                                    "00"
                                                    "01"
                                                    "07000000"
                                                    "01"
                                                    "01000000"
                                                    "ffffffff"
                                                    "020000006ee9" // the name in the ANSI code page
                                                    "00000000"     // empty description: the count alone
                                                    "00000000"
                                                    "00000000"
                                                    "0100000072");
    // Both sides are turned into hex so that a failure prints readable text instead of raw bytes.
    EXPECT_EQ(m.Data().toHex(), expected.toHex());
}

// The lists of columns are left empty here, which keeps the expected bytes down to the fields of
// the table, the index and the key themselves.
TEST(StructureStream, IndexKeyAndTableFieldOrder)
{
    TTableStructure t;
    t.FName = QStringLiteral("t");
    TIndexStructure* i = t.FIndexes.Add();
    i->FName = QStringLiteral("i");
    i->FPrimaryKey = true;
    i->FIndexNulls = 1;
    TKeyStructure* k = t.FKeys.Add();
    k->FName = QStringLiteral("k");
    k->FType = 2;
    k->FUpdateRule = 1;
    k->FDeleteRule = 3;
    k->FRelatedTable = QStringLiteral("u");
    TMemoryStream m;
    t.SaveToStream(m);
    // A table starts with its name, but an index and a key write their numbers before their names.
    // The index opens with three one-byte flags, the primary key first, then its four-byte rule
    // for nulls. The key gives type 2, update rule 1 and delete rule 3 in that order, then its
    // name, the related table and its count of columns.
    const QByteArray expected = QByteArray::fromHex("0100000074" // name
                                                    "00000000"   // no columns
                                                    "01000000"   // one index:
                                                    "010000"
                                                    "01000000"
                                                    "0100000069"
                                                    "00000000"
                                                    "01000000" // one key:
                                                    "02000000"
                                                    "01000000"
                                                    "03000000"
                                                    "010000006b"
                                                    "0100000075"
                                                    "00000000");
    EXPECT_EQ(m.Data().toHex(), expected.toHex());
}

TEST(StructureStream, SaveAndLoadGiveEveryFieldBackAndLoadingAppends)
{
    TDBStructure s;
    FillTable(*s.Tables().Add(), QStringLiteral("first"));
    FillTable(*s.Tables().Add(), QStringLiteral("second"));
    const QByteArray bytes = StreamOf(s);

    TDBStructure loaded;
    TMemoryStream in(bytes);
    loaded.LoadFromStream(in);
    // The counts are asserted before the lists are indexed, so a short list ends the test instead
    // of reading past its end.
    ASSERT_EQ(loaded.Tables().Count(), 2);
    EXPECT_EQ(StreamOf(loaded), bytes);
    // Equal bytes alone would not prove much: a field that is neither saved nor loaded leaves them
    // equal. The fields are therefore compared with the structure that was filled in by hand.
    const TTableStructure& a = *s.Tables()[0];
    const TTableStructure& b = *loaded.Tables()[0];
    EXPECT_EQ(b.FName, a.FName);
    ASSERT_EQ(b.FColumns.Count(), 2);
    for (int i = 0; i < 2; ++i)
        ExpectSameColumn(*a.FColumns[i], *b.FColumns[i]);
    ASSERT_EQ(b.FIndexes.Count(), 1);
    EXPECT_EQ(b.FIndexes[0]->FName, QStringLiteral("street"));
    EXPECT_TRUE(b.FIndexes[0]->FUnique);
    EXPECT_TRUE(b.FIndexes[0]->FClustered);
    EXPECT_FALSE(b.FIndexes[0]->FPrimaryKey);
    EXPECT_EQ(b.FIndexes[0]->FIndexNulls, 4u);
    ExpectSameColumn(*a.FIndexes[0]->FColumns[0], *b.FIndexes[0]->FColumns[0]);
    EXPECT_EQ(b.FIndexes[0]->FColumns[0]->FSortOrder, adSortDescending);
    ASSERT_EQ(b.FKeys.Count(), 1);
    EXPECT_EQ(b.FKeys[0]->FRelatedTable, QStringLiteral("other"));
    EXPECT_EQ(b.FKeys[0]->FUpdateRule, adRICascade);
    EXPECT_EQ(b.FKeys[0]->FDeleteRule, adRISetNull);
    EXPECT_EQ(b.FKeys[0]->FColumns[0]->FRelatedColumn, QStringLiteral("ref"));

    // The first stream has been read to its end, so the second load needs a new one. Loading does
    // not clear the structure: 2 tables plus 2 give 4, and the one at index 2 is the first table
    // again. A caller that wants just the stream's content has to start from an empty structure.
    TMemoryStream again(bytes);
    loaded.LoadFromStream(again);
    EXPECT_EQ(loaded.Tables().Count(), 4);
    EXPECT_EQ(loaded.Tables()[2]->FName, QStringLiteral("first"));
}

TEST(StructureStream, DamagedStreams)
{
    TDBStructure s;
    FillTable(*s.Tables().Add(), QStringLiteral("t"));
    const QByteArray bytes = StreamOf(s);

    {
        TDBStructure empty;
        TMemoryStream none;
        empty.LoadFromStream(none);
        EXPECT_EQ(empty.Tables().Count(), 0) << "a stream that ends before the count holds no tables";
    }
    // The cuts fall in different places. The table count takes bytes 0 to 3, so 6 bytes end inside
    // the length of the table's name. 20 bytes end inside the size of the first column, a number,
    // and the error still comes from a string. One byte less than the whole takes the last letter
    // of ref.
    for (const int cut : {6, 20, int(bytes.size()) - 1}) {
        TDBStructure t;
        TMemoryStream part(bytes.left(cut));
        try {
            t.LoadFromStream(part);
            // Reached when the load did not throw. The failure is recorded and not thrown, so the
            // catch below cannot swallow it.
            ADD_FAILURE() << "cut at " << cut << " loaded";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Cannot load string"));
        }
    }
    {
        // A count far beyond the stream fails at once instead of reserving that much memory.
        TMemoryStream huge(QByteArray::fromHex("01000000ffffff7f41"));
        // The stream announces one table whose name has 0x7fffffff bytes, over two thousand
        // million, while a single byte follows.
        TDBStructure t;
        EXPECT_THROW(t.LoadFromStream(huge), Exception);
        // Read as a signed number with the low byte first, these bytes are -2, a length that must
        // be refused before it is used as a size.
        TMemoryStream negative(QByteArray::fromHex("feffffff"));
        EXPECT_THROW(ReadStreamString(negative), Exception);
    }
    {
        // The string needs 14 bytes, four for its length and ten for its letters, so room for 10
        // makes the write fall short. The message names the text that could not be saved.
        TFullStream full(10);
        try {
            WriteStreamString(full, QStringLiteral("tournament"));
            ADD_FAILURE() << "a short write passed";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Cannot save tournament"));
        }
    }
}

TEST(StructureStream, ColumnAssignSortAndExchange)
{
    TColumnStructures columns;
    // The positions are added out of order, so Sort has something to do and the order of adding
    // cannot pass for the sorted one.
    for (int position : {3, 1, 2}) {
        TColumnStructure* c = columns.Add();
        c->FName = QStringLiteral("c%1").arg(position);
        c->FOrdinalPosition = position;
    }
    // With three columns the last index is 2, so 3 lies just past the end and -1 just before the
    // start. Either call would move c3 away from the front if the bad index were not ignored.
    columns.ExchangeItems(0, 3);
    columns.ExchangeItems(-1, 0);
    EXPECT_EQ(columns[0]->FName, QStringLiteral("c3")) << "indexes outside the list change nothing";
    columns.Sort();
    EXPECT_EQ(columns[0]->FName, QStringLiteral("c1"));
    EXPECT_EQ(columns[2]->FName, QStringLiteral("c3"));
    // IndexOf looks the name up ignoring case and returns the column itself, not its number, with
    // a null pointer when there is none. A caller that needs the number asks the column for its
    // Index().
    EXPECT_EQ(columns.IndexOf(QStringLiteral("C2")), columns[1]);
    EXPECT_EQ(columns.IndexOf(QStringLiteral("c9")), nullptr);

    TColumnStructure source;
    source.FName = QStringLiteral("x");
    source.SetType(adVarWChar, 40);
    source.FDescription = QStringLiteral("d");
    source.FOrdinalPosition = 12;
    source.FRelatedColumn = QStringLiteral("rel");
    // The values are copied into the column already in the list. That one is c1 with position 1,
    // so the 12 of the source must not show up afterwards.
    columns.SetItem(0, source);
    EXPECT_EQ(columns[0]->FName, QStringLiteral("x"));
    EXPECT_EQ(columns[0]->FDefinedSize, 40);
    EXPECT_EQ(columns[0]->FDescription, QStringLiteral("d"));
    EXPECT_EQ(columns[0]->FOrdinalPosition, 1) << "the position is not copied";
    EXPECT_TRUE(columns[0]->FRelatedColumn.isEmpty()) << "nor the related column";
    TIndexStructure index;
    // An index is no column, so Assign refuses it with an exception instead of copying the fields
    // the two have in common.
    EXPECT_THROW(columns[0]->Assign(index), EConvertError);
}

// ---------------------------------------------------------------------------------------------------
// The description and the files the build makes from it

TEST(StructureFiles, BuiltStreamsAreTheDescriptionsAndSurviveARoundTrip)
{
    for (const auto& [description, built] : {std::pair{"zj.txt", "zj.vds"}, std::pair{"pd.txt", "pd.vds"}}) {
        SCOPED_TRACE(built);
        // The raw bytes are read apart from LoadFromFile, so they can serve as the measure for
        // both comparisons: the first shows that loading and saving lose nothing, the second that
        // the built file matches the text in the source tree.
        QFile file(GeneratedFile(built));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        TDBStructure fromFile;
        fromFile.LoadFromFile(GeneratedFile(built));
        EXPECT_EQ(StreamOf(fromFile), bytes) << "read back and written again, byte for byte";
        TDBStructure fromSource;
        LoadStructureDescription(SourceFile(description), fromSource);
        EXPECT_EQ(StreamOf(fromSource), bytes) << "the build's file is the description as it is now";
    }
}

TEST(StructureFiles, TheTournamentDescriptionNamesWhatTheProgramStores)
{
    TDBStructure s;
    LoadStructureDescription(SourceFile("zj.txt"), s);
    struct Need {
        const char* Table;
        const char* Column;
        uint32_t Type;
    };
    // A sample across the tables, with the types the program reads and writes them as.
    const Need needs[] = {
        {"Settings", "Value", adVarWChar},
        {"SettingsMemo", "Value", adLongVarWChar},
        {"SettingsFloat", "Value", adDouble},
        {"log", "description", adLongVarWChar},
        {"log", "timestamp", adDate},
        {"log", "actiongroupid", adInteger},
        {"log", "actionid", adInteger},
        {"player", "discount", adCurrency},
        {"player", "payed", adCurrency},
        {"entry", "protectedranking2D", adBoolean},
        {"playermatch", "set7tiebreak", adInteger},
        {"playermatch", "note", adLongVarWChar},
        {"availability", "availability", adLongVarBinary},
        {"files", "filedata", adLongVarBinary},
        {"scoringformat", "numsets", adDouble},
        {"orderofplaycourt", "sortorder", adInteger},
        {"printsettings", "fittopage", adBoolean},
        {"playerlevel", "leveltype", adInteger},
        {"player", "playertype", adInteger},
        {"teamplayer", "withdrawaldate", adDate},
        {"teamplayer", "withdrawalnote", adVarWChar},
        {"submatch", "set7tiebreak", adInteger},
        {"submatch", "team2bonusmatch", adBoolean},
        {"eventsubmatch", "matchorder", adInteger},
    };
    // The pointers are asserted before use, and each message names the table and column, since the
    // loop alone would not tell which entry failed.
    for (const Need& n : needs) {
        const TTableStructure* t = s.Tables().IndexOf(QLatin1String(n.Table));
        ASSERT_NE(t, nullptr) << n.Table;
        const TColumnStructure* c = t->FColumns.IndexOf(QLatin1String(n.Column));
        ASSERT_NE(c, nullptr) << n.Table << "." << n.Column;
        EXPECT_EQ(c->FType, n.Type) << n.Table << "." << n.Column;
    }
    // Every table but the levels (whose ids the program gives) has the counter key the row writers need.
    for (int i = 0; i < s.Tables().Count(); ++i) {
        const TTableStructure* t = s.Tables()[i];
        const TColumnStructure* id = t->FColumns.IndexOf(QStringLiteral("id"));
        ASSERT_NE(id, nullptr) << t->FName.toStdString();
        // The comparison works both ways: a counter that turns up in one of these two tables fails
        // just as a missing counter does in another.
        const bool given = t->FName == QLatin1String("playerlevel") || t->FName == QLatin1String("paraclass");
        EXPECT_EQ(id->FAutoIncrement, !given) << t->FName.toStdString();
    }
}

TEST(StructureFiles, DescriptionMistakesNameTheLine)
{
    struct Case {
        const char* Text;
        const char* Message;
    };
    // The parser stops at its first mistake, so each text is built around one. The number in
    // brackets counts lines from 1. The missing primary key has no number, because it shows up
    // when the whole table has been read and not at one line. The last case also shows that table
    // names are compared ignoring case.
    const Case cases[] = {
        {"table t\n  id counter\n  name txt\n  index PrimaryKey primary (id)", "d(3): unknown type txt"},
        {"table t\n  id counter\n  id integer\n", "d(3): the column id is described twice"},
        {"table t\n  id counter\n  index x (nope)", "d(3): the index x names the column nope, which the table lacks"},
        {"table t\n  id counter\n", "d: the counter id of the table t must be its primary key alone"},
        {"  id counter\n", "d(1): a column outside a table"},
        {"table t\n  n text(300)\n", "d(2): a text holds 1 to 255 characters"},
        {"table t\n  n integer(3)\n", "d(2): only a text has a size"},
        {"table t\n  n integer\ntable T\n  m integer\n", "d(3): the table T is described twice"},
    };
    for (const Case& c : cases) {
        // A new structure for each case keeps tables read before a mistake from causing a false
        // duplicate in the next one.
        TDBStructure s;
        try {
            ParseStructureDescription(QString::fromLatin1(c.Text), s, QStringLiteral("d"));
            ADD_FAILURE() << c.Text;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QLatin1String(c.Message));
        }
    }
}

TEST(StructureFiles, EmptyTournamentFileOpensThroughTheDataModule)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("new.zj"));
    ASSERT_TRUE(QFile::copy(GeneratedFile("empty.zj"), file));
    // QFile::copy takes the permissions along, so a read-only original would give a copy that
    // cannot be written.
    QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    TDM module;
    module.SetTournamentFileName(file);
    module.Open();
    // The setting functions take no module as an argument and work through this global, so it must
    // be set before the first of them. It is reset before the local module goes away, or later
    // tests would find a dangling pointer.
    DM = &module;
    WriteSettingInteger(QStringLiteral("Version"), 202501);
    // The fraction .5 is exact in binary, which allows the value read back to be compared with
    // EXPECT_EQ and no tolerance.
    WriteSettingFloat(QStringLiteral("LastBackup"), 46000.5);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("Version"), 0), 202501);
    EXPECT_EQ(ReadSettingFloat(QStringLiteral("LastBackup"), 0), 46000.5);
    // No row has the id -1, so SaveRow adds one, lets the function fill it in and returns its new
    // id. The log is empty at this point, which makes that id 1.
    const int id = module.SaveRow(QStringLiteral("select * from log where id= "), -1, [](TDBQuery& row) {
        row.FieldByName(QStringLiteral("actiongroupid")).SetAsInteger(7);
        row.FieldByName(QStringLiteral("description")).SetAsString(QStringLiteral("Open File\r\n"));
    });
    EXPECT_EQ(id, 1);
    DM = nullptr;
    // Closed before Retrieve opens the same file through a connection of its own. The settings and
    // the log row written above do not matter to the comparison, since a structure holds no rows.
    module.Close();

    // The file holds exactly the described tables, each as described.
    TDBStructure described, retrieved;
    LoadStructureDescription(SourceFile("zj.txt"), described);
    retrieved.Retrieve(file, QString());
    EXPECT_EQ(StreamOf(retrieved), StreamOf(described));
}

TEST(StructureFiles, EmptyPlayerDatabaseHoldsItsTables)
{
    TDBStructure described, retrieved;
    LoadStructureDescription(SourceFile("pd.txt"), described);
    retrieved.Retrieve(GeneratedFile("zj.pd"), QString());
    EXPECT_EQ(StreamOf(retrieved), StreamOf(described));
    TDBConnection c;
    // Retrieve has just opened this file with an empty password. Opening it with some other text
    // shows that a file without a password accepts whatever is given.
    c.Open(GeneratedFile("zj.pd"), QStringLiteral("any password"));
    EXPECT_EQ(Scalar(c, QStringLiteral("select count(*) from players")).toInt(), 0);
}

TEST(StructureFiles, TheSystemArchiveCarriesTheStructuresThatUpgradeAFile)
{
    TArchive archive;
    archive.Open(build_paths::SystemArchive());
    QTemporaryDir dir;
    for (const auto& [entry, description] : {std::pair{"zj.vds", "zj.txt"}, std::pair{"pd.vds", "pd.txt"}}) {
        SCOPED_TRACE(entry);
        // A name the archive does not hold gives a negative index, so it is asserted before the
        // extraction uses it.
        const int32_t index = archive.FilenameToIndex(QLatin1String(entry));
        ASSERT_GE(index, 0);
        TMemoryStream stream;
        archive.ExtractFileToStream(stream, index);
        // Extraction leaves the stream at its end. Loading from there would not fail: a stream
        // that ends before the count gives a structure without tables, and the upgrade below would
        // then do nothing.
        stream.SetPosition(0);
        TDBStructure structure;
        structure.LoadFromStream(stream);
        // As the program does it: an empty file brought up to the archive's structure.
        const QString file = dir.filePath(QLatin1String(entry) + QStringLiteral(".db"));
        TDBConnection::CreateDatabase(file, QString());
        structure.UpdateMDB(file, QString());
        TDBStructure described, retrieved;
        LoadStructureDescription(SourceFile(description), described);
        // The structure is read back from the upgraded file and not taken from the archive, so the
        // test covers the whole way from the archive through UpdateMDB to the tables on disk.
        retrieved.Retrieve(file, QString());
        EXPECT_EQ(StreamOf(retrieved), StreamOf(described));
    }
    for (const char* entry : {"empty.zj", "zj.pd"})
        EXPECT_GE(archive.FilenameToIndex(QLatin1String(entry)), 0) << entry;
}

// ---------------------------------------------------------------------------------------------------
// Making and upgrading files

class StructureUpgradeTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FFile = FDir.filePath(QStringLiteral("old.zj"));
        // Loading appends, which is harmless here because each test gets a new fixture and so an
        // empty FFull.
        FFull.LoadFromFile(GeneratedFile("zj.vds"));
    }
    // The full structure without the table notes and without the column email of player.
    void MakeOlderFile()
    {
        TDBStructure older;
        // The older structure is a copy made through the stream, so the deletions below leave
        // FFull whole for the upgrade.
        TMemoryStream m(StreamOf(FFull));
        older.LoadFromStream(m);
        // Delete wants a position while IndexOf returns the table, hence the step through Index().
        older.Tables().Delete(older.Tables().IndexOf(QStringLiteral("notes"))->Index());
        TTableStructure* player = older.Tables().IndexOf(QStringLiteral("player"));
        player->FColumns.Delete(player->FColumns.IndexOf(QStringLiteral("email"))->Index());
        older.CreateMDB(FFile, false);
        TDBConnection c;
        c.Open(FFile, QString());
        // The date is stored as a number of days with a fraction. 30000.25 and 12.5 are exact in
        // binary, so they come back as the same text after the upgrade. The connection closes at
        // the end of this function, before the upgrade opens the file.
        c.Execute(QStringLiteral(
            "insert into player (name, dob, discount) values ('Smith', 30000.25, 12.5), ('Jones', 0, 0)"));
    }
    QTemporaryDir FDir;
    QString FFile;
    TDBStructure FFull;
};

TEST_F(StructureUpgradeTest, AddsTheMissingTableAndColumnKeepsTheRowsAndASecondRunChangesNothing)
{
    MakeOlderFile();
    FFull.UpdateMDB(FFile, QString());
    {
        TDBConnection c;
        c.Open(FFile, QString());
        EXPECT_TRUE(c.TableExists(QStringLiteral("notes")));
        EXPECT_EQ(c.ColumnType(QStringLiteral("player"), QStringLiteral("email")).DataType, TFieldType::ftWideString);
        EXPECT_EQ(Scalar(c, QStringLiteral("select count(*) from player")).toInt(), 2);
        // The old values must be unchanged and the added column null for a row that existed
        // before. Without ifnull the null email would turn the whole joined text into null.
        EXPECT_EQ(
            Scalar(c, QStringLiteral("select name || '/' || dob || '/' || discount || '/' || ifnull(email, 'null') "
                                     "from player where id = 1"))
                .toString(),
            QStringLiteral("Smith/30000.25/12.5/null"));
        // The new table has its indexes.
        EXPECT_EQ(
            Scalar(c, QStringLiteral("select count(*) from sqlite_schema where type = 'index' and tbl_name = 'notes'"))
                .toInt(),
            0)
            << "notes has only its row key";
        // The largest id of an empty table is null, which toInt turns into 0, so this shows that
        // the table can be queried and holds no rows.
        EXPECT_EQ(Scalar(c, QStringLiteral("select max(id) from notes")).toInt(), 0);
    }
    const QString after = SchemaText(FFile);
    // The digest is stricter than the schema text: a committed write changes SQLite's counter in
    // the file header even when the tables end up the same. Both are taken after the block above
    // has closed its connection.
    const QByteArray digest = Digest(FFile);
    FFull.UpdateMDB(FFile, QString());
    EXPECT_EQ(SchemaText(FFile), after);
    EXPECT_EQ(Digest(FFile), digest) << "the second run writes nothing";
    TDBStructure retrieved;
    retrieved.Retrieve(FFile, QString());
    EXPECT_EQ(retrieved.Tables().Count(), FFull.Tables().Count());
}

TEST_F(StructureUpgradeTest, NamesMatchIgnoringCaseAndPresentColumnsKeepTheirType)
{
    TDBConnection::CreateDatabase(FFile, QStringLiteral("secret"));
    {
        TDBConnection c;
        c.Open(FFile, QStringLiteral("secret"));
        // Each name differs from the description in case, NAME is shorter than the described 100
        // characters, and extra is not described at all, so one upgrade meets all three situations
        // while city is really missing.
        c.Execute(QStringLiteral(
            "create table Player (ID integer primary key autoincrement, NAME varchar(10), extra integer);"
            "insert into Player (NAME, extra) values ('Short', 4);"));
    }
    TDBStructure s;
    ParseStructureDescription(QStringLiteral("table player\n  id counter\n  name text(100)\n  city text(60)\n"
                                             "  index PrimaryKey primary (id)\n  index name (name)\n"),
                              s, QStringLiteral("t"));
    // A wrong password is refused before anything is changed, so the same file can be upgraded
    // with the right one on the next line.
    EXPECT_THROW(s.UpdateMDB(FFile, QStringLiteral("wrong")), EProviderError);
    s.UpdateMDB(FFile, QStringLiteral("secret"));
    TDBConnection c;
    c.Open(FFile, QStringLiteral("secret"));
    EXPECT_EQ(c.GetTableNames(), QStringList{QStringLiteral("Player")}) << "no second table player";
    const TDBColumnType name = c.ColumnType(QStringLiteral("Player"), QStringLiteral("NAME"));
    EXPECT_EQ(name.Size, 10) << "a present column keeps its size";
    EXPECT_EQ(c.ColumnType(QStringLiteral("Player"), QStringLiteral("city")).Size, 60);
    EXPECT_EQ(Scalar(c, QStringLiteral("select NAME || extra from Player")).toString(), QStringLiteral("Short4"))
        << "columns the structure does not name stay";
    // The description asks for an index on name, but Player was there before the upgrade, so none
    // is added. Its integer primary key is the row id itself and has no entry of its own among the
    // indexes.
    EXPECT_EQ(Scalar(c, QStringLiteral("select count(*) from sqlite_schema where type = 'index'")).toInt(), 0)
        << "the indexes of a present table are not touched";
}

TEST_F(StructureUpgradeTest, ForeignKeysOnlyWhenMakingAFileAndKeyIndexesOnlyWhenPrimary)
{
    TDBStructure s;
    ParseStructureDescription(
        QStringLiteral("table club\n  id counter\n  name text(50)\n  index PrimaryKey primary (id)\n"
                       "table member\n  id counter\n  club integer\n  nr integer\n"
                       "  index PrimaryKey primary (id)\n  index clubmember (club)\n"
                       "  index nr unique (nr desc)\n"),
        s, QStringLiteral("t"));
    TTableStructure* member = s.Tables().IndexOf(QStringLiteral("member"));
    // The key is added to the parsed structure by code. It has the same name and the same column
    // as the index clubmember, and that index is the one CreateMDB leaves out.
    TKeyStructure* key = member->FKeys.Add();
    key->FName = QStringLiteral("clubmember");
    key->FType = adKeyForeign;
    key->FRelatedTable = QStringLiteral("club");
    key->FDeleteRule = adRICascade;
    TColumnStructure* kc = key->FColumns.Add();
    kc->Assign(*member->FColumns.IndexOf(QStringLiteral("club")));
    kc->FRelatedColumn = QStringLiteral("id");

    s.CreateMDB(FFile, false);
    TDBStructure made;
    made.Retrieve(FFile, QString());
    const TTableStructure* m = made.Tables().IndexOf(QStringLiteral("member"));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->FKeys.Count(), 1);
    EXPECT_EQ(m->FKeys[0]->FName, QStringLiteral("clubmember"));
    EXPECT_EQ(m->FKeys[0]->FRelatedTable, QStringLiteral("club"));
    EXPECT_EQ(m->FKeys[0]->FDeleteRule, adRICascade);
    EXPECT_EQ(m->FKeys[0]->FColumns[0]->FRelatedColumn, QStringLiteral("id"));
    // Three indexes are described for member, and without clubmember two remain. The order of the
    // description is kept, so PrimaryKey comes first and nr second.
    ASSERT_EQ(m->FIndexes.Count(), 2) << "the key's own index is not made";
    EXPECT_EQ(m->FIndexes[0]->FName, QStringLiteral("PrimaryKey"));
    EXPECT_EQ(m->FIndexes[1]->FName, QStringLiteral("nr"));
    EXPECT_TRUE(m->FIndexes[1]->FUnique);
    EXPECT_EQ(m->FIndexes[1]->FColumns[0]->FSortOrder, adSortDescending);

    try {
        // The second argument says whether an existing file may be replaced. With false the call
        // throws and the file stays; the call with true near the end of this test succeeds on the
        // same path.
        s.CreateMDB(FFile, false);
        ADD_FAILURE() << "an existing file was replaced";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("File exists"));
    }
    EXPECT_TRUE(made.Tables().IndexOf(QStringLiteral("club")) != nullptr);

    // The same table missing from a file is made by the upgrade with its indexes, without the key.
    const QString other = FDir.filePath(QStringLiteral("other.zj"));
    TDBConnection::CreateDatabase(other, QString());
    s.UpdateMDB(other, QString());
    TDBStructure upgraded;
    upgraded.Retrieve(other, QString());
    const TTableStructure* u = upgraded.Tables().IndexOf(QStringLiteral("member"));
    ASSERT_NE(u, nullptr);
    // CreateMDB made the foreign key from the same structure, but UpdateMDB does not, even for a
    // table it makes from nothing. The two ways therefore give different files when a structure
    // has keys.
    EXPECT_EQ(u->FKeys.Count(), 0);
    EXPECT_EQ(u->FIndexes.Count(), 2);

    s.CreateMDB(FFile, true);
    TDBConnection c;
    c.Open(FFile, QString());
    EXPECT_EQ(c.GetTableNames(), (QStringList{QStringLiteral("club"), QStringLiteral("member")}));
}

TEST_F(StructureUpgradeTest, AFailedUpgradeLeavesTheFileAsItWas)
{
    TDBConnection::CreateDatabase(FFile, QString());
    {
        TDBConnection c;
        c.Open(FFile, QString());
        c.Execute(QStringLiteral("create table a (x integer); create table b (y integer); insert into a values (1);"));
    }
    const QString before = SchemaText(FFile);
    TDBStructure s;
    // a gains a column, then b cannot gain a counter: SQLite counts only in a table's row id.
    ParseStructureDescription(QStringLiteral("table a\n  x integer\n  z text\n"
                                             "table b\n  id counter\n  y integer\n  index PrimaryKey primary (id)\n"),
                              s, QStringLiteral("t"));
    // The column z is added to a before b fails, so the unchanged schema afterwards shows that the
    // steps are undone together and not one by one.
    EXPECT_THROW(s.UpdateMDB(FFile, QString()), EProviderError);
    EXPECT_EQ(SchemaText(FFile), before);

    // A structure without tables asks for nothing, so the tables in the file stay; an upgrade does
    // not delete what is not described.
    TDBStructure none;
    none.UpdateMDB(FFile, QString());
    EXPECT_EQ(SchemaText(FFile), before);
}

// ---------------------------------------------------------------------------------------------------
// Compaction

class CompactionTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FFile = FDir.filePath(QStringLiteral("t.zj"));
        TDBConnection::CreateDatabase(FFile, QStringLiteral("pw"));
        TDBConnection c;
        c.Open(FFile, QStringLiteral("pw"));
        c.Execute(QStringLiteral("create table t (id integer primary key autoincrement, data blob);"));
        c.BeginTrans();
        // Makes 400 rows of 2000 random bytes, about 800,000 bytes in all. The delete below
        // removes the even ids and leaves 200 rows, while the freed pages remain in the file as
        // the space that compaction can win back.
        c.Execute(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 400) "
                                 "insert into t (data) select randomblob(2000) from n;"));
        c.CommitTrans();
        c.Execute(QStringLiteral("delete from t where id % 2 = 0;"));
        // The first 8 random bytes of each row stand for the whole row, which keeps the text short
        // and still shows a lost, changed or moved row.
        FKept = Scalar(c, QStringLiteral("select group_concat(hex(substr(data, 1, 8)), ',') from t order by id"))
                    .toString();
    }
    // Opens the file anew on each call, so the answer comes from what is stored now. The query is
    // the one SetUp used for FKept, and the two must stay alike to be comparable.
    QString Kept()
    {
        TDBConnection c;
        c.Open(FFile, QStringLiteral("pw"));
        return Scalar(c, QStringLiteral("select group_concat(hex(substr(data, 1, 8)), ',') from t order by id"))
            .toString();
    }
    QTemporaryDir FDir;
    QString FFile;
    QString FKept;
};

TEST_F(CompactionTest, MakesTheFileSmallerAndKeepsEveryRow)
{
    // A work file left from before is replaced.
    QFile stale(FFile + QStringLiteral(".tmp"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("left over");
    stale.close();
    const qint64 before = QFileInfo(FFile).size();
    CompactDatabaseFile(FFile, QStringLiteral("pw"));
    // About half of the data was deleted, so the new size should be near half of the old one; two
    // thirds leaves room for pages that are partly filled.
    EXPECT_LT(QFileInfo(FFile).size(), before * 2 / 3);
    EXPECT_EQ(Kept(), FKept);
    EXPECT_FALSE(QFileInfo::exists(FFile + QStringLiteral(".tmp")));
    TDBConnection c;
    EXPECT_THROW(c.Open(FFile, QStringLiteral("other")), EProviderError) << "the copy keeps the password";
}

// The copy an upgrade works on holds the file as it is; the file changes only when the copy replaces it.
TEST_F(CompactionTest, TheWorkCopyIsTheFileAsItIsAndTakesItsPlaceWhenAsked)
{
    // A work file and its journal left from an upgrade cut off are cleared away first.
    for (const QString& stale : {FFile + QStringLiteral(".tmp"), FFile + QStringLiteral(".tmp-journal")}) {
        QFile f(stale);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("left over");
    }
    const QByteArray digest = Digest(FFile);
    const QString work = CopyIntoWorkFile(FFile, QStringLiteral("pw"));
    EXPECT_EQ(work, FFile + QStringLiteral(".tmp"));
    // This copy is equal byte for byte, free pages included, unlike compaction, which writes a
    // smaller file.
    EXPECT_EQ(Digest(work), digest);
    EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("-journal")));
    // The mark belongs to the path of the work file and not to a connection, so it can be asked
    // for before anything opens the file.
    EXPECT_TRUE(TDBConnection::IsWorkCopy(work)) << "its steps are not synced one by one";
    EXPECT_FALSE(TDBConnection::IsWorkCopy(FFile));
    {
        // The block closes the connection before the copy is moved into place, so no open handle
        // or unfinished transaction goes with it.
        TDBConnection c;
        c.Open(work, QStringLiteral("pw"));
        c.Execute(QStringLiteral("delete from t where id = 1"));
    }
    EXPECT_EQ(Digest(FFile), digest) << "the copy is written, not the file";
    // Takes the name of the file alone, because the work file's name follows from it by adding
    // .tmp. The mark on that path is dropped as well, as the check below shows.
    ReplaceByWorkFile(FFile);
    EXPECT_FALSE(QFileInfo::exists(work));
    EXPECT_FALSE(TDBConnection::IsWorkCopy(work));
    EXPECT_NE(Digest(FFile), digest);
    TDBConnection c;
    c.Open(FFile, QStringLiteral("pw"));
    // The row with id 1 is odd and so survived SetUp. It was deleted in the copy alone, and its
    // absence here shows that the copy's content has arrived.
    EXPECT_EQ(Scalar(c, QStringLiteral("select count(*) from t where id = 1")).toInt(), 0);
}

// The connection the program holds on the file lends its read lock to the copy and stays as it was; one
// in the middle of a transaction is left alone (a connection of its own takes the copy).
TEST_F(CompactionTest, AnOpenConnectionOnTheFileLendsItsReadLockToTheCopy)
{
    const QByteArray digest = Digest(FFile);
    TDBConnection open;
    open.Open(FFile, QStringLiteral("pw"));
    QString work = CopyIntoWorkFile(FFile, QStringLiteral("pw"), &open);
    EXPECT_EQ(Digest(work), digest);
    EXPECT_TRUE(open.Connected());
    EXPECT_EQ(open.TransactionLevel(), 0) << "the lock is given back";
    // The write also changes the file, so the digest taken at the start no longer fits and a new
    // one is taken further down.
    open.Execute(QStringLiteral("delete from t where id = 1")); // no lock is left behind
    // This copy does not go through ReplaceByWorkFile, so the test removes the file and takes the
    // mark off its path itself.
    ASSERT_TRUE(QFile::remove(work));
    TDBConnection::SetWorkCopy(work, false);

    // Taken after the delete of id 1 is stored and before the transaction begins, so it is the
    // state the second copy must show.
    const QByteArray changed = Digest(FFile);
    open.BeginTrans();
    // The row is deleted inside the open transaction and not committed, so a copy that took its
    // content from this connection could differ from the stored file.
    open.Execute(QStringLiteral("delete from t where id = 3"));
    work = CopyIntoWorkFile(FFile, QStringLiteral("pw"), &open);
    EXPECT_EQ(open.TransactionLevel(), 1) << "the caller's transaction is not touched";
    open.RollbackTrans();
    EXPECT_EQ(Digest(work), changed) << "the copy holds what is stored, not the open transaction";
    TDBConnection::SetWorkCopy(work, false);
}

TEST_F(CompactionTest, AFailureInTheMiddleLeavesTheOriginalUntouched)
{
    const QByteArray digest = Digest(FFile);
    int asked = 0;
    // The function is asked again and again during the copy, and true stops it. It answers false
    // three times and true on the fourth call, so the failure comes after work has begun. The
    // count checked below proves that this point was reached.
    EXPECT_THROW(CompactDatabaseFile(FFile, QStringLiteral("pw"), [&asked] { return ++asked > 3; }), EProviderError);
    EXPECT_GT(asked, 3) << "the copy was under way";
    EXPECT_EQ(Digest(FFile), digest);
    EXPECT_EQ(Kept(), FKept);
    EXPECT_FALSE(QFileInfo::exists(FFile + QStringLiteral(".tmp")));

    // A work file that cannot be cleared away stops the compaction before it starts.
    ASSERT_TRUE(QDir(FDir.path()).mkpath(QStringLiteral("t.zj.tmp/inside")));
    // A directory with something in it now has the work file's name, and it cannot be removed as a
    // file would be. The compaction has to report this and must not touch the original.
    EXPECT_THROW(CompactDatabaseFile(FFile, QStringLiteral("pw")), EProviderError);
    EXPECT_EQ(Digest(FFile), digest);
    EXPECT_EQ(Kept(), FKept);
}
