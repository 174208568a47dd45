#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/NameIndex.h"
#include "platform/db/SqlDialect.h"
#include "platform/rtl/Stream.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <vector>

namespace {
const QString kPassword = QStringLiteral("test-Pa55word");

QList<TDBColumnDef> PaymentColumns()
{
    return {
        {QStringLiteral("id"), TFieldType::ftAutoInc},
        {QStringLiteral("name"), TFieldType::ftWideString, 10},
        {QStringLiteral("memo"), TFieldType::ftWideMemo},
        {QStringLiteral("amount"), TFieldType::ftCurrency},
        {QStringLiteral("paid"), TFieldType::ftBoolean},
        {QStringLiteral("paydate"), TFieldType::ftDateTime},
        {QStringLiteral("rate"), TFieldType::ftFloat},
        {QStringLiteral("player"), TFieldType::ftInteger},
        {QStringLiteral("status"), TFieldType::ftInteger, 0, false, 7},
        {QStringLiteral("picture"), TFieldType::ftBlob},
    };
}

class DatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FFile = FDir.filePath(QStringLiteral("t.zj"));
        TDBConnection::CreateDatabase(FFile, kPassword);
        FConn.Open(FFile, kPassword);
        FConn.CreateTable(QStringLiteral("payment"), PaymentColumns());
    }
    // Four rows that hold every storage class (NULL, integer, real, text, bytes) in columns of every type.
    void InsertEveryStorageClass()
    {
        FConn.Execute(QStringLiteral(
            "insert into payment (name, memo, amount, paid, paydate, rate, player, status, picture) values "
            "('Smith', 'a memo', 12.5, 1, 45000.25, 2.5, 7, 3, x'0102'),"
            "(null, null, null, null, null, null, null, null, null),"
            "('12', 'x7', '4', 'True', '2024-05-01', '0.5', '  9 ', 'x', 'text'),"
            "(3.5, 2, 7, 0.0, 3, -2.5, 1.5, 2.5, 44)"));
    }
    QVariant Scalar(const QString& sql)
    {
        TDBCommand c(&FConn);
        c.SetCommandText(sql);
        return c.ExecuteScalar();
    }
    QTemporaryDir FDir;
    QString FFile;
    TDBConnection FConn;
};
} // namespace

TEST(SqlDialect, JetTextsBecomeSqliteTexts)
{
    struct Case {
        const char* jet;
        const char* sqlite;
    };
    const Case cases[] = {
        {"select top 1 * from log", "select * from log LIMIT 1"},
        {"SELECT DISTINCT TOP 5 name FROM t ORDER BY name;", "SELECT DISTINCT name FROM t ORDER BY name LIMIT 5;"},
        {"SELECT @@IDENTITY;", "SELECT last_insert_rowid();"},
        {"INSERT INTO [t] \r\n ([a])\r\n VALUES \r\n(Left(@a,50));",
         "INSERT INTO [t] \r\n ([a])\r\n VALUES \r\n(zj_left(@a,50));"},
        {"select * from a left join b on a.x = b.id", "select * from a left join b on a.x = b.id"},
        {"ALTER TABLE playerlevel ALTER COLUMN ID NUMBER;", ""},
        {"DROP index name on player", "DROP INDEX IF EXISTS name"},
        // Quoted texts and names are never touched.
        {"select 'select top 1 Left(' from [top]", "select 'select top 1 Left(' from [top]"},
        {"update t set a = 'it''s @@IDENTITY' where b = @b", "update t set a = 'it''s @@IDENTITY' where b = @b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranslateSql(QString::fromLatin1(c.jet)), QString::fromLatin1(c.sqlite)) << c.jet;
}

TEST(SqlDialect, ParametersAreFoundWithTheColumnsTheyWrite)
{
    const QString insert = QStringLiteral(
        "INSERT INTO tournamentTime (tournamenttime, tournamentday, indexnr) VALUES (@c1,@c2,Left(@c3,5));");
    const TSqlParamTargets ins = FindParamTargets(insert);
    EXPECT_EQ(ins.Table, QStringLiteral("tournamentTime"));
    EXPECT_EQ(ins.Columns.value(QStringLiteral("c1")), QStringLiteral("tournamenttime"));
    EXPECT_EQ(ins.Columns.value(QStringLiteral("c3")), QStringLiteral("indexnr"));
    const TSqlParamTargets upd = FindParamTargets(QStringLiteral(
        "UPDATE [payment] SET \r\n[name] = Left(@name,10), [amount] = @amount \r\nWHERE ([id] = @id) ;"));
    EXPECT_EQ(upd.Table, QStringLiteral("payment"));
    EXPECT_EQ(upd.Columns.value(QStringLiteral("name")), QStringLiteral("name"));
    EXPECT_EQ(upd.Columns.value(QStringLiteral("amount")), QStringLiteral("amount"));
    EXPECT_FALSE(upd.Columns.contains(QStringLiteral("id")));
    EXPECT_EQ(FindParamNames(QStringLiteral("select * from t where a = :aDay and b = @B and c = :aday")),
              (QStringList{QStringLiteral("aDay"), QStringLiteral("B")}));
}

TEST_F(DatabaseTest, OpeningFailsForFilesThatAreNotOursAndForAWrongPassword)
{
    const QString missing = FDir.filePath(QStringLiteral("missing.zj"));
    const QString garbage = FDir.filePath(QStringLiteral("garbage.zj"));
    QFile g(garbage);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(QByteArray(4096, 'x'));
    g.close();
    const QString foreign = FDir.filePath(QStringLiteral("foreign.db"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(foreign.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE x (a);", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    for (const QString& file : {missing, garbage, foreign}) {
        TDBConnection c;
        EXPECT_THROW(c.Open(file, kPassword), EProviderError) << file.toStdString();
        EXPECT_FALSE(c.Connected());
        // None of them is merely busy.
        try {
            c.Open(file, kPassword);
        } catch (const EDatabaseBusy&) {
            ADD_FAILURE() << file.toStdString() << " reported as locked";
        } catch (const EProviderError&) {
        }
    }
    TDBConnection c;
    try {
        c.Open(FFile, QStringLiteral("wrong-secret"));
        FAIL() << "a wrong password opened the file";
    } catch (const EProviderError& e) {
        EXPECT_FALSE(e.Message().contains(QStringLiteral("wrong-secret")));
        EXPECT_FALSE(e.Message().contains(kPassword));
    }
    // A second connection on another file works beside the first.
    const QString second = FDir.filePath(QStringLiteral("zj.pd"));
    TDBConnection::CreateDatabase(second, kPassword);
    c.Open(second, kPassword);
    EXPECT_TRUE(c.Connected());
    EXPECT_TRUE(FConn.Connected());
    EXPECT_EQ(Scalar(QStringLiteral("PRAGMA application_id;")).toLongLong(), ZJApplicationId);
    EXPECT_THROW(TDBConnection::CreateDatabase(second, kPassword), EProviderError);
}

// A read-only connection reads a file of ours without its password, can write nothing to it, and refuses
// files that are not ours like Open does.
TEST_F(DatabaseTest, ReadOnlyOpenReadsWithoutPasswordAndWritesNothing)
{
    TDBCommand insert(&FConn);
    insert.SetCommandText(QStringLiteral("insert into payment (name) values ('kept')"));
    insert.Execute();
    FConn.Close();
    QFile before(FFile);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();

    TDBConnection reader;
    reader.OpenReadOnly(FFile);
    ASSERT_TRUE(reader.Connected());
    TDBCommand count(&reader);
    count.SetCommandText(QStringLiteral("select count(*) from payment"));
    EXPECT_EQ(count.ExecuteScalar().toInt(), 1);
    TDBCommand write(&reader);
    write.SetCommandText(QStringLiteral("delete from payment"));
    EXPECT_ANY_THROW(write.Execute());
    reader.Close();
    QFile after(FFile);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);

    const QString garbage = FDir.filePath(QStringLiteral("notes.zj"));
    QFile g(garbage);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("plain text, no database\n");
    g.close();
    for (const QString& file : {garbage, FDir.filePath(QStringLiteral("missing.zj"))}) {
        TDBConnection c;
        EXPECT_ANY_THROW(c.OpenReadOnly(file)) << file.toStdString();
        EXPECT_FALSE(c.Connected());
    }
}

// Another tournament file read for its players must carry our password, and its schema is not trusted to
// run functions on our behalf.
TEST_F(DatabaseTest, ReadOnlyOpenWithThePasswordRefusesAnotherPassword)
{
    FConn.Close();
    TDBConnection reader;
    EXPECT_ANY_THROW(reader.OpenReadOnly(FFile, kPassword + QStringLiteral("x")));
    EXPECT_FALSE(reader.Connected());
    reader.OpenReadOnly(FFile, kPassword);
    ASSERT_TRUE(reader.Connected());
    TDBCommand trusted(&reader);
    trusted.SetCommandText(QStringLiteral("PRAGMA trusted_schema"));
    EXPECT_EQ(trusted.ExecuteScalar().toInt(), 0);
}

// A file that another connection holds locked is sound: opening or reading it says so, with an error of
// its own, and works again once the lock is gone.
TEST_F(DatabaseTest, AFileLockedElsewhereIsBusyNotDamaged)
{
    FConn.Execute(QStringLiteral("insert into payment (name) values ('kept')"));
    FConn.Execute(QStringLiteral("BEGIN EXCLUSIVE"));
    FConn.Execute(QStringLiteral("update payment set name = 'changed'"));
    TDBConnection other;
    EXPECT_THROW(other.Open(FFile, kPassword), EDatabaseBusy);
    EXPECT_FALSE(other.Connected());
    FConn.Execute(QStringLiteral("ROLLBACK"));
    other.Open(FFile, kPassword);
    TDBCommand read(&other);
    read.SetCommandText(QStringLiteral("select name from payment"));
    EXPECT_EQ(read.ExecuteScalar().toString(), QStringLiteral("kept"));
    // A lock taken after the connection opened stops its statements the same way.
    FConn.Execute(QStringLiteral("BEGIN EXCLUSIVE"));
    FConn.Execute(QStringLiteral("update payment set name = 'changed'"));
    EXPECT_THROW(read.ExecuteScalar(), EDatabaseBusy);
    FConn.Execute(QStringLiteral("ROLLBACK"));
}

TEST_F(DatabaseTest, SchemaReflectsTablesColumnsAndIndexes)
{
    FConn.Execute(QStringLiteral("CREATE INDEX byname ON payment (name, player);"));
    EXPECT_EQ(FConn.GetTableNames(), QStringList{QStringLiteral("payment")});
    EXPECT_TRUE(FConn.TableExists(QStringLiteral("PAYMENT")));
    const QList<TDBColumnInfo> cols = FConn.GetColumns(QStringLiteral("payment"));
    ASSERT_EQ(cols.size(), PaymentColumns().size());
    for (qsizetype i = 0; i < cols.size(); ++i) {
        EXPECT_EQ(cols[i].Name, PaymentColumns()[i].Name);
        EXPECT_EQ(cols[i].DataType, PaymentColumns()[i].DataType) << cols[i].Name.toStdString();
        EXPECT_EQ(cols[i].Size, PaymentColumns()[i].Size);
    }
    EXPECT_TRUE(cols[0].Key);
    EXPECT_EQ(cols[8].DefaultValue.toString(), QStringLiteral("7"));
    const QList<TDBIndexInfo> idx = FConn.GetIndexes(QStringLiteral("payment"));
    ASSERT_EQ(idx.size(), 1);
    EXPECT_EQ(idx[0].Columns, (QStringList{QStringLiteral("name"), QStringLiteral("player")}));
    EXPECT_THROW(FConn.GetColumns(QStringLiteral("nosuchtable")), EProviderError);
    FConn.AddColumn(QStringLiteral("payment"), {QStringLiteral("code"), TFieldType::ftWideString, 40});
    EXPECT_EQ(FConn.ColumnType(QStringLiteral("payment"), QStringLiteral("CODE")).Size, 40);
    // Jet-only DDL runs and changes nothing.
    FConn.Execute(QStringLiteral("ALTER TABLE payment ALTER COLUMN ID NUMBER;"));
    FConn.Execute(QStringLiteral("DROP index nosuchindex on payment"));
    FConn.Execute(QStringLiteral("DROP index byname on payment"));
    EXPECT_TRUE(FConn.GetIndexes(QStringLiteral("payment")).isEmpty());
}

TEST_F(DatabaseTest, AppendThenEditWritesOnlyAssignedColumns)
{
    TDBQuery q(&FConn);
    q.SetSQL(QStringLiteral("select * from payment where id= -1"));
    q.Open();
    EXPECT_TRUE(q.Eof());
    q.Append();
    q.FieldByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("A name longer than ten"));
    q.FieldByName(QStringLiteral("memo")).SetAsString(QStringLiteral("line 1\r\nline 2 and much more text"));
    q.FieldByName(QStringLiteral("amount")).SetAsCurrency(Currency::FromRaw(125000));
    q.FieldByName(QStringLiteral("paid")).SetAsBoolean(true);
    q.FieldByName(QStringLiteral("paydate")).SetAsDateTime(EncodeDateTime(2024, 5, 1, 8, 30, 0, 0));
    q.FieldByName(QStringLiteral("picture")).SetAsBytes(QByteArray("\x00\x01\x02", 3));
    q.Post();
    const int id = q.FieldByName(QStringLiteral("id")).AsInteger();
    EXPECT_GT(id, 0);
    EXPECT_EQ(q.FieldByName(QStringLiteral("name")).AsString(), QStringLiteral("A name lon"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("status")).AsInteger(), 7) << "the column's default";
    EXPECT_TRUE(q.FieldByName(QStringLiteral("player")).IsNull());
    EXPECT_EQ(q.FieldByName(QStringLiteral("player")).AsInteger(), 0);
    EXPECT_EQ(q.FieldByName(QStringLiteral("rate")).AsFloat(), 0.0);

    // Stored as the types say: boolean 1, date-time REAL days, money REAL, blob bytes.
    EXPECT_EQ(Scalar(QStringLiteral("select typeof(paid) || ':' || paid from payment")).toString(),
              QStringLiteral("integer:1"));
    EXPECT_EQ(Scalar(QStringLiteral("select typeof(paydate) from payment")).toString(), QStringLiteral("real"));
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select paydate from payment")).toDouble(),
                     EncodeDateTime(2024, 5, 1, 8, 30, 0, 0));
    EXPECT_EQ(Scalar(QStringLiteral("select CAST(amount AS TEXT) from payment")).toString(), QStringLiteral("12.5"));

    // Another writer changes an unassigned column in between: the edit must not overwrite it.
    FConn.Execute(QStringLiteral("update payment set rate = 2.5"));
    q.Edit();
    q.FieldByName(QStringLiteral("player")).SetAsInteger(42);
    q.Post();
    EXPECT_EQ(q.FieldByName(QStringLiteral("rate")).AsFloat(), 2.5) << "the row is read back after the post";

    TDBQuery check(&FConn);
    check.SetSQL(QStringLiteral("select * from payment where id= ") + QString::number(id));
    check.Open();
    ASSERT_EQ(check.RecordCount(), 1);
    EXPECT_EQ(check.FieldByName(QStringLiteral("player")).AsInteger(), 42);
    EXPECT_EQ(check.FieldByName(QStringLiteral("rate")).AsFloat(), 2.5);
    EXPECT_EQ(check.FieldByName(QStringLiteral("amount")).AsCurrency(), Currency::FromRaw(125000));
    EXPECT_TRUE(check.FieldByName(QStringLiteral("paid")).AsBoolean());
    EXPECT_EQ(check.FieldByName(QStringLiteral("paid")).AsString(), QStringLiteral("True"));
    TMemoryStream blob;
    check.FieldByName(QStringLiteral("picture")).SaveToStream(blob);
    EXPECT_EQ(blob.Data(), QByteArray("\x00\x01\x02", 3));

    // An edit that assigns nothing writes nothing.
    const int64_t before = FConn.TotalChanges();
    check.Edit();
    check.Post();
    EXPECT_EQ(FConn.TotalChanges(), before);
}

TEST_F(DatabaseTest, CursorFailuresAreTheRightKindAndLeaveTheRowUnposted)
{
    TDBQuery q(&FConn);
    q.SetSQL(QStringLiteral("select * from nosuchtable"));
    EXPECT_THROW(q.Open(), EProviderError);
    q.SetSQL(QStringLiteral("select * from payment"));
    q.Open();
    EXPECT_THROW(q.FieldByName(QStringLiteral("nosuchfield")), EDatabaseError);
    EXPECT_THROW(q.FieldByName(QStringLiteral("name")).SetAsString(QStringLiteral("x")), EDatabaseError);
    EXPECT_THROW(q.Edit(), EDatabaseError) << "no row to edit";
    q.Append();
    q.FieldByName(QStringLiteral("player")).SetAsInteger(1);
    q.Cancel();
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from payment")).toInt(), 0);

    // Without the key among the columns a row can be read and appended but not changed.
    q.SetSQL(QStringLiteral("select name from payment"));
    q.Open();
    q.Append();
    q.FieldByName(QStringLiteral("name")).SetAsString(QStringLiteral("x"));
    q.Post();
    EXPECT_THROW(q.Edit(), EDatabaseError);
    EXPECT_THROW(q.Delete(), EDatabaseError);
}

TEST_F(DatabaseTest, WalkLocateAndDelete)
{
    for (const char* n : {"Smith", "Jones", "smith"}) {
        TDBCommand c(&FConn);
        c.SetCommandText(QStringLiteral("insert into payment (name, player) values (@n, @p)"));
        c.ParamByName(QStringLiteral("@n")).SetAsString(QString::fromLatin1(n));
        c.ParamByName(QStringLiteral("p")).SetAsInteger(n[0] == 's' ? 2 : 1);
        c.Execute();
    }
    TDBTable t(&FConn);
    t.SetTableName(QStringLiteral("Payment"));
    t.Open();
    EXPECT_EQ(t.RecordCount(), 3);
    QStringList seen;
    for (t.First(); !t.Eof(); t.Next())
        seen << t.FieldByName(QStringLiteral("name")).AsString();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Smith"), QStringLiteral("Jones"), QStringLiteral("smith")}));

    EXPECT_TRUE(t.Locate(QStringLiteral("name"), QStringLiteral("SMITH")));
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_TRUE(t.Locate(QStringLiteral("name;player"), {QStringLiteral("smith"), 2}));
    EXPECT_EQ(t.RecNo(), 3);
    EXPECT_FALSE(t.Locate(QStringLiteral("name"), QStringLiteral("Brown")));
    EXPECT_EQ(t.RecNo(), 3) << "a failed locate stays on the row";

    t.Delete();
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from payment where name = 'SMITH'")).toInt(), 1)
        << "text comparisons ignore case";
}

namespace {
// What each reader of a field gives for the current row, as text; a conversion that fails reads "!".
template <class Read> QString ReadOrFailure(Read read)
{
    try {
        return QVariant(read()).toString();
    } catch (const EConvertError&) {
        return QStringLiteral("!");
    }
}

// Every reader of every field of the cursor's rows, and the same conversions done on the stored value
// itself; the two lists are equal when the readers convert as the conversions say.
std::pair<QStringList, QStringList> ReadersAndConversions(TDBDataSet& rows)
{
    QStringList readers, conversions;
    for (rows.First(); !rows.Eof(); rows.Next())
        for (int i = 0; i < rows.FieldCount(); ++i) {
            const TDBField& f = rows.Fields(i);
            const QVariant v = f.Value();
            const TFieldType t = f.DataType();
            readers << QStringLiteral("%1:%2|%3|%4|%5|%6|%7|%8")
                           .arg(f.FieldName())
                           .arg(f.IsNull())
                           .arg(ReadOrFailure([&] { return qlonglong(f.AsLargeInt()); }),
                                ReadOrFailure([&] { return f.AsInteger(); }),
                                ReadOrFailure([&] { return f.AsFloat(); }),
                                ReadOrFailure([&] { return f.AsBoolean(); }),
                                ReadOrFailure([&] { return f.AsString(); }),
                                ReadOrFailure([&] { return double(f.AsDateTime()); }));
            conversions << QStringLiteral("%1:%2|%3|%4|%5|%6|%7|%8")
                               .arg(f.FieldName())
                               .arg(!v.isValid())
                               .arg(ReadOrFailure([&] { return qlonglong(StorageToInteger(v, t)); }),
                                    ReadOrFailure([&] { return int(StorageToInteger(v, t)); }),
                                    ReadOrFailure([&] { return StorageToFloat(v, t); }),
                                    ReadOrFailure([&] { return StorageToBoolean(v, t); }),
                                    ReadOrFailure([&] { return StorageToString(v, t); }),
                                    ReadOrFailure([&] { return double(StorageToDateTime(v, t)); }));
        }
    return {readers, conversions};
}
} // namespace

// The cursor keeps the values as SQLite stored them and converts one when it is read: every storage
// class (NULL, integer, real, text, bytes) reads as the conversions of the stored value say, whatever
// the column's type, also in rows written through the cursor and after other cursors were opened and
// closed on the same thread (they take over the storage a closed cursor leaves).
TEST_F(DatabaseTest, EveryStoredValueReadsAsItsConversionsSay)
{
    InsertEveryStorageClass();
    // A cursor of another shape opened and closed first, so that the next one takes its storage over.
    {
        TDBQuery other(&FConn);
        other.SetSQL(QStringLiteral("select id, name || '!' as shout, rate * 2 as twice from payment"));
        other.Open();
        const auto [readers, conversions] = ReadersAndConversions(other);
        EXPECT_EQ(readers, conversions);
        EXPECT_EQ(other.FieldByName(QStringLiteral("twice")).DataType(), TFieldType::ftFloat);
    }
    TDBTable t(&FConn);
    t.SetTableName(QStringLiteral("payment"));
    t.Open();
    ASSERT_EQ(t.RecordCount(), 4);
    auto [readers, conversions] = ReadersAndConversions(t);
    EXPECT_EQ(readers, conversions);
    EXPECT_EQ(readers.size(), 4 * t.FieldCount());
    t.First();
    EXPECT_EQ(t.FieldByName(QStringLiteral("name")).AsString(), QStringLiteral("Smith"));
    EXPECT_EQ(t.FieldByName(QStringLiteral("picture")).AsBytes(), QByteArray("\x01\x02", 2));
    t.Next();
    EXPECT_TRUE(t.FieldByName(QStringLiteral("memo")).IsNull());

    // Rows written through the cursor: an edited one, an appended one, and a deleted one gone.
    {
        TDBQuery meanwhile(&FConn);
        meanwhile.SetSQL(QStringLiteral("select * from payment where id > 2"));
        meanwhile.Open();
        EXPECT_EQ(meanwhile.RecordCount(), 2);
    }
    t.First();
    t.Edit();
    t.FieldByName(QStringLiteral("name")).SetAsString(QStringLiteral("Jones"));
    t.FieldByName(QStringLiteral("rate")).SetAsFloat(0.25);
    t.Post();
    t.Append();
    t.FieldByName(QStringLiteral("memo")).SetAsString(QStringLiteral("appended"));
    t.FieldByName(QStringLiteral("player")).SetAsInteger(11);
    t.Post();
    ASSERT_TRUE(t.Locate(QStringLiteral("id"), 2));
    t.Delete();
    ASSERT_EQ(t.RecordCount(), 4);
    std::tie(readers, conversions) = ReadersAndConversions(t);
    EXPECT_EQ(readers, conversions);
    QStringList names, memos;
    for (t.First(); !t.Eof(); t.Next()) {
        names << t.FieldByName(QStringLiteral("name")).AsString();
        memos << t.FieldByName(QStringLiteral("memo")).AsString();
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Jones"), QStringLiteral("12"), QStringLiteral("3.5"), QString()}));
    EXPECT_EQ(memos, (QStringList{QStringLiteral("a memo"), QStringLiteral("x7"), QStringLiteral("2"),
                                  QStringLiteral("appended")}));
    t.First();
    EXPECT_EQ(t.FieldByName(QStringLiteral("rate")).AsFloat(), 0.25);
    EXPECT_EQ(t.FieldByName(QStringLiteral("paydate")).AsDateTime(), 45000.25);
}

// A forward-only cursor holds one row: it gives the same values and conversions as a cursor that reads
// every row, counts the rows through the database (parameters and all), deletes of the row it stands on
// do not disturb the walk, and whatever needs the other rows is refused.
TEST_F(DatabaseTest, AForwardOnlyCursorReadsTheRowsOnceAndRefusesToMoveBack)
{
    InsertEveryStorageClass();
    const QString select = QStringLiteral("select *, name || '!' as shout from payment where id >= :first;");
    TDBQuery all(&FConn);
    all.SetSQL(select);
    all.Parameters().ParamByName(QStringLiteral("first")).SetAsInteger(2);
    all.Open();
    const auto [allReaders, allConversions] = ReadersAndConversions(all);
    ASSERT_EQ(allReaders, allConversions);
    all.Close();

    TDBQuery once(&FConn);
    once.SetForwardOnly(true);
    once.SetSQL(select);
    once.Parameters().ParamByName(QStringLiteral("first")).SetAsInteger(2);
    once.Open();
    EXPECT_EQ(once.RecordCount(), 3);
    EXPECT_EQ(once.RecNo(), 1);
    const auto [readers, conversions] = ReadersAndConversions(once);
    EXPECT_EQ(readers, allReaders);
    EXPECT_EQ(once.FieldByName(QStringLiteral("shout")).DataType(), TFieldType::ftWideMemo)
        << "an expression's type comes from its first value that is not null, also on a later row";
    EXPECT_TRUE(once.Eof());

    // Refused: anything that needs another row than the current one, or a change through the cursor.
    once.Close();
    once.Open();
    once.Next();
    EXPECT_EQ(once.RecNo(), 2);
    for (const auto& refused : std::initializer_list<std::function<void()>>{
             [&] { once.First(); }, [&] { once.Prior(); }, [&] { once.Last(); }, [&] { once.SetRecNo(1); },
             [&] { once.Locate(QStringLiteral("id"), 2); }, [&] { once.Edit(); }, [&] { once.Append(); },
             [&] { once.Delete(); }})
        EXPECT_THROW(refused(), EDatabaseError);
    EXPECT_THROW(once.SetForwardOnly(false), EDatabaseError) << "the direction is set before opening";
    once.Close();

    // A reader that deletes the row it stands on still meets every other row once.
    TDBQuery walk(&FConn);
    walk.SetForwardOnly(true);
    walk.SetSQL(QStringLiteral("select id from payment"));
    walk.Open();
    QList<int> seen;
    for (walk.First(); !walk.Eof(); walk.Next()) {
        seen << walk.FieldByName(QStringLiteral("id")).AsInteger();
        FConn.Execute(QStringLiteral("delete from payment where id = %1").arg(seen.last()));
    }
    EXPECT_EQ(seen, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from payment")).toInt(), 0);

    // An empty result is at its end at once.
    walk.Close();
    walk.Open();
    EXPECT_TRUE(walk.Eof());
    EXPECT_TRUE(walk.IsEmpty());
    EXPECT_EQ(walk.RecordCount(), 0);
}

TEST_F(DatabaseTest, CommandsBindEveryValueAndReadTheNewIdBack)
{
    TDBCommand insert(&FConn), update(&FConn), identity(&FConn);
    insert.SetCommandText(QStringLiteral("INSERT INTO [payment] \r\n ([name], [paydate], [player])\r\n VALUES \r\n"
                                         "(Left(@name,10), @paydate, @player);"));
    update.SetCommandText(QStringLiteral("UPDATE [payment] SET \r\n[name] = Left(@name,10) \r\nWHERE ([id] = @id) ;"));
    identity.SetCommandText(QStringLiteral("SELECT @@IDENTITY;"));
    insert.Prepare();
    update.Prepare();
    identity.Prepare();
    FConn.BeginTrans();
    const QString hostile = QStringLiteral("O'Neil\"; DROP TABLE payment; --");
    insert.ParamByName(QStringLiteral("name")).SetAsString(hostile);
    insert.ParamByName(QStringLiteral("paydate")).SetAsString(QStringLiteral("08:30:00"));
    insert.ParamByName(QStringLiteral("player")).Clear();
    EXPECT_EQ(insert.Execute(), 1);
    const qlonglong first = identity.ExecuteScalar().toLongLong();
    insert.ParamByName(QStringLiteral("name")).SetAsString(QStringLiteral("Select * From x Where 1=1"));
    insert.Execute();
    const qlonglong second = identity.ExecuteScalar().toLongLong();
    FConn.CommitTrans();
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, first + 1);

    TDBQuery q(&FConn);
    q.SetSQL(QStringLiteral("select * from payment where id = :id"));
    q.Parameters().ParamByName(QStringLiteral(":id")).SetAsInteger(first);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("name")).AsString(), hostile.left(10)) << "Left cuts, quotes stay";
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("paydate")).AsDateTime(), EncodeTime(8, 30, 0, 0))
        << "a time given as text is stored as a date-time";
    EXPECT_TRUE(q.FieldByName(QStringLiteral("player")).IsNull());

    // Without Left the text is stored verbatim, whatever it holds.
    update.ParamByName(QStringLiteral("name")).SetAsString(QStringLiteral("a'b"));
    update.ParamByName(QStringLiteral("id")).SetAsInteger(second);
    EXPECT_EQ(update.Execute(), 1);
    TDBCommand raw(&FConn);
    raw.SetCommandText(QStringLiteral("update payment set memo = @m where id = @id"));
    raw.ParamByName(QStringLiteral("m")).SetAsString(hostile + QStringLiteral(" UNION SELECT 1"));
    raw.ParamByName(QStringLiteral("id")).SetAsInteger(second);
    raw.Execute();
    EXPECT_EQ(Scalar(QStringLiteral("select memo from payment where id = ") + QString::number(second)).toString(),
              hostile + QStringLiteral(" UNION SELECT 1"));
    EXPECT_EQ(Scalar(QStringLiteral("select name from payment where id = ") + QString::number(second)).toString(),
              QStringLiteral("a'b"));
    EXPECT_THROW(raw.ParamByName(QStringLiteral("nosuch")), EDatabaseError);
}

// A statement prepared once and run for many rows converts each row's values as the first: texts cut to
// their column, money to four decimals, a date-time given as text by the column's declared type.
TEST_F(DatabaseTest, AThousandRowBatchStoresEveryValueAsItsColumnTakesIt)
{
    TDBCommand insert(&FConn), update(&FConn);
    insert.SetCommandText(QStringLiteral("INSERT INTO payment (name, amount, paydate, rate, player) "
                                         "VALUES (@name, @amount, @paydate, @rate, @player)"));
    update.SetCommandText(QStringLiteral("UPDATE payment SET memo = @memo, paydate = @paydate WHERE id = @id"));
    constexpr int Rows = 1000;
    FConn.BeginTrans();
    for (int i = 1; i <= Rows; ++i) {
        insert.ParamByName(QStringLiteral("@name")).SetAsString(QStringLiteral("Competitor number %1").arg(i));
        insert.ParamByName(QStringLiteral("@amount")).SetAsFloat(i + 0.123456);
        insert.ParamByName(QStringLiteral("@paydate")).SetAsString(QStringLiteral("2024-05-01 08:30:00"));
        insert.ParamByName(QStringLiteral("@rate")).SetAsString(QStringLiteral("%1").arg(i * 2));
        if (i % 3 == 0)
            insert.ParamByName(QStringLiteral("@player")).Clear();
        else
            insert.ParamByName(QStringLiteral("@player")).SetAsInteger(i);
        ASSERT_EQ(insert.Execute(), 1);
    }
    for (int i = 1; i <= Rows; ++i) {
        update.ParamByName(QStringLiteral("@id")).SetAsInteger(i);
        update.ParamByName(QStringLiteral("@memo")).SetAsString(QStringLiteral("Competitor number %1").arg(i));
        update.ParamByName(QStringLiteral("@paydate"))
            .SetAsString(i % 2 == 0 ? QStringLiteral("09:15") : QStringLiteral("2024-05-01 08:30:00"));
        ASSERT_EQ(update.Execute(), 1);
    }
    FConn.CommitTrans();

    TDBQuery q(&FConn);
    q.SetSQL(QStringLiteral("select id, name, memo, amount, paydate, rate, player, typeof(paydate) as kind "
                            "from payment order by id"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), Rows);
    for (int i = 1; !q.Eof(); q.Next(), ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(q.FieldByName(QStringLiteral("name")).AsString(),
                  QStringLiteral("Competitor number %1").arg(i).left(10));
        EXPECT_EQ(q.FieldByName(QStringLiteral("memo")).AsString(), QStringLiteral("Competitor number %1").arg(i));
        EXPECT_EQ(q.FieldByName(QStringLiteral("amount")).AsCurrency(), Currency::FromDouble(i + 0.1235));
        EXPECT_EQ(q.FieldByName(QStringLiteral("kind")).AsString(), QStringLiteral("real"));
        EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("paydate")).AsDateTime(),
                         i % 2 == 0 ? EncodeTime(9, 15, 0, 0) : EncodeDate(2024, 5, 1) + EncodeTime(8, 30, 0, 0));
        EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("rate")).AsFloat(), i * 2.0);
        EXPECT_EQ(q.FieldByName(QStringLiteral("player")).IsNull(), i % 3 == 0);
    }
}

// Texts reach the file as UTF-8 whatever their length: empty (a text, not NULL), short, beyond any buffer
// of a few hundred characters, with characters outside Latin-1 and outside the BMP; SQLite's own length and
// comparison see the characters, not bytes.
TEST_F(DatabaseTest, TextsAreStoredAsUtf8OfEveryLength)
{
    const QString wide = QString::fromUtf8("\xC3\xA4\xE2\x82\xAC\xF0\x9F\x8E\xBE"); // ä € 🎾 (4 UTF-16 units)
    const QString texts[] = {QString(""), QStringLiteral("a"), wide, QString(255, QLatin1Char('x')) + wide,
                             QString(256, QLatin1Char('y')), wide.repeated(100), QString(5000, QChar(0x4E2D))};
    TDBCommand insert(&FConn);
    insert.SetCommandText(QStringLiteral("INSERT INTO payment (memo) VALUES (@memo)"));
    for (const QString& text : texts) {
        insert.ParamByName(QStringLiteral("memo")).SetAsString(text);
        ASSERT_EQ(insert.Execute(), 1);
        const QString last = QStringLiteral(" from payment where id = ") + QString::number(FConn.LastInsertId());
        EXPECT_EQ(Scalar(QStringLiteral("select memo") + last).toString(), text) << text.size();
        EXPECT_EQ(Scalar(QStringLiteral("select typeof(memo)") + last).toString(), "text") << text.size();
        EXPECT_EQ(Scalar(QStringLiteral("select length(memo)") + last).toInt(), text.toUcs4().size()) << text.size();
        EXPECT_EQ(Scalar(QStringLiteral("select hex(memo)") + last).toString(),
                  QString::fromLatin1(text.toUtf8().toHex().toUpper()))
            << text.size();
    }
    TDBCommand find(&FConn);
    find.SetCommandText(QStringLiteral("select count(*) from payment where memo = @memo"));
    find.ParamByName(QStringLiteral("memo")).SetAsString(wide);
    EXPECT_EQ(find.ExecuteScalar().toInt(), 1) << "a bound text compares with the stored one";
}

// A text given as UTF-8 bytes is stored as the same text given as a QString would be: as it is where its column
// takes a text, cut to a sized column by characters (not bytes), converted where the column is a number or a
// date; a parameter written to no column keeps it. Value() reads it back as text.
TEST_F(DatabaseTest, TextsGivenAsUtf8AreStoredAsTheSameQStringWouldBe)
{
    const QByteArray wide("\xC3\xA4\xE2\x82\xAC\xF0\x9F\x8E\xBE", 9); // ä € 🎾: 9 bytes, 4 UTF-16 units
    const struct {
        const char* column;
        QByteArray utf8;
    } cases[] = {
        {"name", ""},
        {"name", "Smith"},
        {"name", "0123456789"},                 // as long as the column
        {"name", "0123456789ABC"},              // longer: cut
        {"name", wide + wide},                  // 18 bytes, 8 units: fits
        {"name", wide + wide + wide},           // 12 units: cut inside the third
        {"name", "abcdefghi" + wide},           // the cut falls inside a surrogate pair
        {"memo", QByteArray(3000, 'm') + wide}, // no size
        {"player", " 42 "},                     // a number
        {"paydate", "2024-05-01"},              // a date
        {"rate", "2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + ": " + c.utf8.left(20).toStdString());
        const QString sql = QStringLiteral("INSERT INTO payment (%1) VALUES (@v)").arg(QLatin1String(c.column));
        TDBCommand asUtf8(&FConn), asString(&FConn);
        asUtf8.SetCommandText(sql);
        asString.SetCommandText(sql);
        // The bytes are the caller's: a copy that is not the QByteArray's own data shows they are read in place.
        std::vector<char> bytes(c.utf8.begin(), c.utf8.end());
        TDBParameter& v = asUtf8.ParamByName(QStringLiteral("v"));
        v.SetAsUtf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        EXPECT_TRUE(v.IsUtf8());
        EXPECT_EQ(v.Value().toString(), QString::fromUtf8(c.utf8));
        ASSERT_EQ(asUtf8.Execute(), 1);
        const qlonglong utf8Id = FConn.LastInsertId();
        asString.ParamByName(QStringLiteral("v")).SetAsString(QString::fromUtf8(c.utf8));
        ASSERT_EQ(asString.Execute(), 1);
        const QString read = QStringLiteral("select typeof(%1) || ':' || quote(%1) from payment where id = ")
                                 .arg(QLatin1String(c.column));
        EXPECT_EQ(Scalar(read + QString::number(utf8Id)).toString(),
                  Scalar(read + QString::number(FConn.LastInsertId())).toString());
    }
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from payment where name = '0123456789'")).toInt(), 4)
        << "the text as long as its column and the one cut to it, each both ways";

    // A parameter set otherwise afterwards is no longer the bytes.
    TDBCommand compare(&FConn);
    compare.SetCommandText(QStringLiteral("select @v = 'Smith'"));
    TDBParameter& v = compare.ParamByName(QStringLiteral("v"));
    v.SetAsUtf8("Smith");
    EXPECT_EQ(compare.ExecuteScalar().toInt(), 1) << "a parameter written to no column";
    v.SetAsInteger(3);
    EXPECT_FALSE(v.IsUtf8());
    EXPECT_EQ(v.Value().toInt(), 3);
    EXPECT_EQ(compare.ExecuteScalar().toInt(), 0);
}

// A table rebuilt by another connection with another key: a cursor opened afterwards writes by the new key.
TEST_F(DatabaseTest, CursorsFollowAKeyChangedByAnotherConnection)
{
    FConn.Execute(QStringLiteral("insert into payment (name) values ('first')"));
    TDBQuery q(&FConn);
    q.SetSQL(QStringLiteral("select * from payment"));
    q.Open();
    q.Edit();
    q.FieldByName(QStringLiteral("name")).SetAsString(QStringLiteral("edited"));
    q.Post();
    q.Close();
    {
        TDBConnection other;
        other.Open(FFile, kPassword);
        other.Execute(QStringLiteral("drop table payment"));
        other.CreateTable(QStringLiteral("payment"), {{QStringLiteral("nr"), TFieldType::ftAutoInc},
                                                      {QStringLiteral("name"), TFieldType::ftWideString, 10}});
        other.Execute(QStringLiteral("insert into payment (name) values ('rebuilt')"));
    }
    // A statement on this connection reads the new structure.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from payment")).toInt(), 1);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    q.Edit();
    q.FieldByName(QStringLiteral("name")).SetAsString(QStringLiteral("again"));
    q.Post();
    EXPECT_EQ(Scalar(QStringLiteral("select name from payment where nr = 1")).toString(), QStringLiteral("again"));
}

TEST(NameIndex, FindsTheFirstNameEqualIgnoringCase)
{
    const QString deseret = QString::fromUtf8("\xf0\x90\x90\x80x"); // a capital outside the BMP
    const QStringList names{QStringLiteral("id"),         QStringLiteral("Name"),    QStringLiteral("NAME"),
                            QStringLiteral("matchOrder"), QString::fromUtf8("Gr\xc3\xb6\xc3\x9f" "e"), deseret};
    TNameIndex index;
    for (const QString& n : names)
        index.Add(n);
    EXPECT_EQ(index.Count(), int(names.size()));
    EXPECT_EQ(index.Find(QStringView(u"name")), 1);
    EXPECT_EQ(index.Find(QLatin1String("nAmE")), 1);
    EXPECT_EQ(index.Find(QLatin1String("MATCHORDER")), 3);
    EXPECT_EQ(index.Find(QStringView(u"matchorder")), 3);
    EXPECT_EQ(index.Find(QStringView(QString::fromUtf8("GR\xc3\x96\xc3\x9f" "E"))), 4);
    EXPECT_EQ(index.Find(QLatin1String("gr\xf6\xdf" "e")), 4);
    EXPECT_EQ(index.Find(QLatin1String("nam")), -1);
    EXPECT_EQ(index.Find(QStringView(u"names")), -1);
    EXPECT_EQ(index.Find(QStringView(u"")), -1);
    // Outside the BMP the index finds what a comparison ignoring case finds.
    const QString lower = QString::fromUtf8("\xf0\x90\x90\xa8x");
    EXPECT_EQ(index.Find(QStringView(lower)), lower.compare(deseret, Qt::CaseInsensitive) == 0 ? 5 : -1);
    EXPECT_EQ(index.Find(QStringView(deseret)), 5);
    index.Clear();
    EXPECT_EQ(index.Find(QLatin1String("id")), -1);
}

// A loader asks for the same names row after row; what it gets must not depend on the order or on the
// buffer the name comes from, and an index filled again answers for its new names.
TEST(NameIndex, NamesAskedAgainAndAgainFindTheirOwnColumn)
{
    TNameIndex index;
    for (const char* n : {"id", "name", "draw", "planning"})
        index.Add(QLatin1String(n));
    char buffer[16];
    const auto ask = [&](const char* name) {
        std::strcpy(buffer, name); // one buffer for every name
        return index.Find(QLatin1String(buffer));
    };
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(ask("draw"), 2);
        EXPECT_EQ(ask("id"), 0);
        EXPECT_EQ(ask("PLANNING"), 3);
        EXPECT_EQ(ask("nothing"), -1);
    }
    // Out of the usual order, and a name asked in two spellings.
    EXPECT_EQ(ask("planning"), 3);
    EXPECT_EQ(ask("PLANNING"), 3);
    EXPECT_EQ(ask("name"), 1);
    index.Clear();
    for (const char* n : {"planning", "draw"})
        index.Add(QLatin1String(n));
    EXPECT_EQ(ask("draw"), 1);
    EXPECT_EQ(ask("PLANNING"), 0);
    EXPECT_EQ(ask("id"), -1);
}

TEST_F(DatabaseTest, TransactionsNestAndRollBack)
{
    auto count = [&] { return Scalar(QStringLiteral("select count(*) from payment")).toInt(); };
    EXPECT_EQ(FConn.BeginTrans(), 1);
    FConn.Execute(QStringLiteral("insert into payment (player) values (1)"));
    EXPECT_EQ(FConn.BeginTrans(), 2);
    FConn.Execute(QStringLiteral("insert into payment (player) values (2)"));
    FConn.RollbackTrans();
    EXPECT_EQ(count(), 1);
    FConn.CommitTrans();
    EXPECT_EQ(count(), 1);
    FConn.BeginTrans();
    FConn.Execute(QStringLiteral("insert into payment (player) values (3)"));
    FConn.RollbackTrans();
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(FConn.TransactionLevel(), 0);
    EXPECT_THROW(FConn.CommitTrans(), EDatabaseError);
}

// A take-in of many records: one transaction, a savepoint per record with savepoints of its own inside; the
// statements of each level are kept from one record to the next, and a record rolled back through them leaves
// nothing of it, the records around it everything. A connection opened again starts with statements of its own.
TEST_F(DatabaseTest, SavepointsRunAgainAndAgainUndoOnlyTheirRecord)
{
    auto count = [&](const char* where) {
        return Scalar(QStringLiteral("select count(*) from payment where ") + QLatin1String(where)).toInt();
    };
    auto takeRecords = [&](int first, const std::vector<bool>& rolledBack) {
        ASSERT_EQ(FConn.BeginTrans(), 1);
        for (size_t i = 0; i < rolledBack.size(); ++i) {
            const QString record = QString::number(first + int(i));
            ASSERT_EQ(FConn.BeginTrans(), 2);
            FConn.Execute(QStringLiteral("insert into payment (player, status) values (%1, 1)").arg(record));
            ASSERT_EQ(FConn.BeginTrans(), 3);
            FConn.Execute(QStringLiteral("insert into payment (player, status) values (%1, 2)").arg(record));
            FConn.CommitTrans();
            if (rolledBack[i])
                FConn.RollbackTrans();
            else
                FConn.CommitTrans();
            EXPECT_EQ(FConn.TransactionLevel(), 1);
        }
        FConn.CommitTrans();
    };
    takeRecords(0, {false, true, false, true, true, false});
    EXPECT_EQ(count("player in (0, 2, 5)"), 6);
    EXPECT_EQ(count("player in (1, 3, 4)"), 0);

    FConn.Close();
    FConn.Open(FFile, kPassword);
    EXPECT_EQ(count("1 = 1"), 6);
    takeRecords(10, {true, false});
    EXPECT_EQ(count("player = 10"), 0);
    EXPECT_EQ(count("player = 11"), 2);

    // The outermost level rolled back through its kept statement takes every record with it.
    FConn.BeginTrans();
    FConn.Execute(QStringLiteral("insert into payment (player) values (20)"));
    FConn.BeginTrans();
    FConn.Execute(QStringLiteral("insert into payment (player) values (21)"));
    FConn.CommitTrans();
    FConn.RollbackTrans();
    EXPECT_EQ(count("player >= 20"), 0);
    EXPECT_EQ(FConn.TransactionLevel(), 0);
}

// What a killed program relies on: changes go through a rollback journal beside the file, gone at
// commit, and each commit is synced; a file that another tool left in WAL mode is brought back to that.
TEST_F(DatabaseTest, ConnectionsUseASyncedRollbackJournal)
{
    FConn.Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(FFile.toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = OFF;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    FConn.Open(FFile, kPassword);
    EXPECT_EQ(Scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    EXPECT_EQ(Scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2) << "FULL";
    const QString journal = FFile + QStringLiteral("-journal");
    FConn.BeginTrans();
    FConn.Execute(QStringLiteral("insert into payment (player) values (1)"));
    EXPECT_TRUE(QFile::exists(journal));
    FConn.CommitTrans();
    EXPECT_FALSE(QFile::exists(journal));
    FConn.Close();
    EXPECT_FALSE(QFile::exists(FFile + QStringLiteral("-wal")));
}

// A work copy is synced once as a whole before it replaces its file: its connections neither sync each
// transaction nor write a journal file, and a file no longer marked is opened as every other.
TEST_F(DatabaseTest, AWorkCopysConnectionsSyncNothingUntilTheMarkIsGone)
{
    FConn.Close();
    TDBConnection::SetWorkCopy(FFile, true);
    FConn.Open(FFile, kPassword);
    EXPECT_EQ(Scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("memory"));
    EXPECT_EQ(Scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 0) << "OFF";
    FConn.BeginTrans();
    FConn.Execute(QStringLiteral("insert into payment (player) values (1)"));
    EXPECT_FALSE(QFile::exists(FFile + QStringLiteral("-journal")));
    FConn.RollbackTrans();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from payment")).toInt(), 0) << "the journal in memory rolls back";
    FConn.Close();

    TDBConnection::SetWorkCopy(FFile, false);
    EXPECT_FALSE(TDBConnection::IsWorkCopy(FFile));
    FConn.Open(FFile, kPassword);
    EXPECT_EQ(Scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    EXPECT_EQ(Scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2) << "FULL";
}

TEST_F(DatabaseTest, CloseEndsCursorsAndCompactionCopiesTheFile)
{
    FConn.Execute(QStringLiteral("insert into payment (name) values ('kept')"));
    TDBTable t(&FConn);
    t.SetTableName(QStringLiteral("payment"));
    t.Open();
    TDBCommand c(&FConn);
    c.SetCommandText(QStringLiteral("select count(*) from payment"));
    c.Prepare();
    FConn.Close();
    EXPECT_FALSE(t.Active());
    EXPECT_THROW(c.Execute(), EDatabaseError);

    const QString compact = FDir.filePath(QStringLiteral("compact.zj"));
    TDBConnection::CompactDatabase(FFile, compact, kPassword);
    EXPECT_THROW(TDBConnection::CompactDatabase(FFile, compact, kPassword), EProviderError);
    TDBConnection copy;
    copy.Open(compact, kPassword);
    EXPECT_THROW(copy.Open(compact, QStringLiteral("other")), EProviderError) << "the copy keeps the password";
    copy.Open(compact, kPassword);
    TDBTable ct(&copy);
    ct.SetTableName(QStringLiteral("payment"));
    ct.Open();
    EXPECT_EQ(ct.FieldByName(QStringLiteral("name")).AsString(), QStringLiteral("kept"));
}

TEST(FieldTypes, TextsConvertToTheColumnTypes)
{
    TDateTime v = 0;
    EXPECT_TRUE(TryTextToDateTime(QStringLiteral("08:30:15"), v));
    EXPECT_DOUBLE_EQ(v, EncodeTime(8, 30, 15, 0));
    EXPECT_TRUE(TryTextToDateTime(QStringLiteral("2024-05-01 20:00"), v));
    EXPECT_DOUBLE_EQ(v, EncodeDateTime(2024, 5, 1, 20, 0, 0, 0));
    EXPECT_TRUE(TryTextToDateTime(QStringLiteral("01/05/2024"), v)); // dd/mm/yyyy of the test settings
    EXPECT_DOUBLE_EQ(v, EncodeDate(2024, 5, 1));
    EXPECT_FALSE(TryTextToDateTime(QStringLiteral("25:00"), v));
    EXPECT_FALSE(TryTextToDateTime(QStringLiteral("soon"), v));

    EXPECT_EQ(ToStorage(QStringLiteral("abcdef"), TFieldType::ftWideString, 3), QVariant(QStringLiteral("abc")));
    EXPECT_EQ(ToStorage(QStringLiteral("abcdef"), TFieldType::ftWideMemo, 3), QVariant(QStringLiteral("abcdef")));
    EXPECT_EQ(ToStorage(true, TFieldType::ftBoolean, 0), QVariant(qlonglong(1)));
    EXPECT_EQ(ToStorage(2.5, TFieldType::ftInteger, 0), QVariant(qlonglong(2)));
    EXPECT_EQ(ToStorage(1.23456, TFieldType::ftCurrency, 0), QVariant(1.2346));
    EXPECT_FALSE(ToStorage(QVariant(), TFieldType::ftInteger, 0).isValid());
    EXPECT_THROW(ToStorage(QStringLiteral("12x"), TFieldType::ftInteger, 0), EConvertError);
    EXPECT_THROW(StorageToBoolean(QStringLiteral("maybe"), TFieldType::ftWideString), EConvertError);
    EXPECT_EQ(ParseDeclaredType(QStringLiteral("varchar ( 50 )")).Size, 50);
    EXPECT_EQ(ParseDeclaredType(QStringLiteral("MEMO")).DataType, TFieldType::ftWideMemo);
}

TEST(SysUtilsConversions, BooleansAndFloatsAsTheRuntimeWritesThem)
{
    struct BoolCase {
        const char* text;
        bool value;
    };
    for (const BoolCase& c :
         {BoolCase{"-1", true}, {"0", false}, {"1", true}, {"TRUE", true}, {"false", false}, {" 2.5 ", true}})
        EXPECT_EQ(StrToBool(QString::fromLatin1(c.text)), c.value) << c.text;
    for (const char* bad : {"", "yes", "1x"}) {
        try {
            StrToBool(QString::fromLatin1(bad));
            ADD_FAILURE() << bad;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid boolean value").arg(QString::fromLatin1(bad)));
        }
    }
    EXPECT_EQ(FloatToStr(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(FloatToStr(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(FloatToStr(1e20), QStringLiteral("1E20"));
    EXPECT_EQ(FloatToStr(-1.5e-7), QStringLiteral("-1.5E-7"));
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("12.5")), 12.5);
    EXPECT_THROW(StrToFloat(QStringLiteral("12,5")), EConvertError);
}
