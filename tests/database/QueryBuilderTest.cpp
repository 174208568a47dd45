/*
 * Checks the SQL text the query builder makes from a payment table's schema, then runs that text
 * against a real database. The fixture creates the table first and afterwards looks it up through
 * a program-wide schema cache, so the builders work with column names, types and sizes read back
 * from the database. A builder is given a table, the columns to write and the names for its WHERE
 * clause, and returns INSERT and UPDATE texts whose parameters are named after the columns.
 */
#include "DatabaseFixture.h"
#include "database/OrvaneDBTools.h"

namespace {
class QueryBuilderTest : public DataModuleTest {
  protected:
    void SetUp() override
    {
        OpenModule();
        // The table has to exist before the first PaymentTable call, because the schema is kept
        // once it has been read. The size 50 of payername later shows up as Left(@payername,50).
        FModule.ADOConnection1.CreateTable(QStringLiteral("Payment"),
                                           {TDBColumnDef(QStringLiteral("id"), TFieldType::ftAutoInc),
                                            TDBColumnDef(QStringLiteral("Player"), TFieldType::ftInteger),
                                            TDBColumnDef(QStringLiteral("payername"), TFieldType::ftWideString, 50),
                                            TDBColumnDef(QStringLiteral("amount"), TFieldType::ftCurrency),
                                            TDBColumnDef(QStringLiteral("paymentdate"), TFieldType::ftDateTime),
                                            TDBColumnDef(QStringLiteral("note"), TFieldType::ftWideMemo)});
        // Each test file is new, so each takes a schema name of its own in the program-wide cache.
        static int run = 0;
        // A repeated name would return an earlier test's schema, still tied to that test's
        // connection. The counter gives tournament-test-1, then tournament-test-2, and so on
        // within one process.
        FSchemaName = QStringLiteral("tournament-test-%1").arg(++run);
    }
    TOrvaneDBTable& PaymentTable()
    {
        TOrvaneDBSchema& schema = OrvaneDBSchemas().FindSchema(FSchemaName, &FModule.ADOConnection1);
        return schema.OrvaneDBTables.Items(QStringLiteral("payment"));
    }
    // Keys are lower case although the columns keep their own spelling, so "player" finds the
    // column Player. The pointer refers to the cached table's field, not to a copy.
    TOrvaneDBField* Field(const char* name) { return &PaymentTable().OrvaneDBFields.Items(QString::fromLatin1(name)); }
    QString FSchemaName;
};
} // namespace

TEST_F(QueryBuilderTest, StatementTextsAreExact)
{
    // Without a table or columns both texts are empty, and a WHERE name alone does not change
    // that.
    TOrvaneQueryBuilder b;
    EXPECT_EQ(b.InsertCommand(), QString());
    b.Where().Add(QStringLiteral("id"));
    EXPECT_EQ(b.UpdateCommand(), QString());

    TOrvaneQueryBuilder one;
    one.SetTable(&PaymentTable());
    one.Params << Field("player");
    EXPECT_EQ(one.InsertCommand(), QStringLiteral("INSERT INTO [payment] \r\n ([Player])\r\n VALUES \r\n(@Player);"));
    EXPECT_EQ(one.UpdateCommand(), QString()) << "no Where column";
    // The text is built from the builder's current state: the same object that just returned an
    // empty UPDATE now returns a full one. The id column is not in Params, so it appears only in
    // the condition.
    one.Where().Add(QStringLiteral("id"));
    EXPECT_EQ(one.UpdateCommand(),
              QStringLiteral("UPDATE [payment] SET \r\n[Player] = @Player \r\nWHERE ([id] = @id) ;"));

    TOrvaneQueryBuilder many;
    many.SetTable(&PaymentTable());
    // Of these four types only the sized text column is wrapped in Left; the memo is passed whole.
    many.Params << Field("player") << Field("payername") << Field("amount") << Field("note");
    many.Where().Add(QStringLiteral("id"));
    // Player is now both written and matched, and both places use the one parameter name @Player.
    many.Where().Add(QStringLiteral("Player"));
    EXPECT_EQ(many.InsertCommand(),
              QStringLiteral("INSERT INTO [payment] \r\n ([Player], [payername], [amount], [note])\r\n VALUES \r\n"
                             "(@Player, Left(@payername,50), @amount, @note);"));
    EXPECT_EQ(many.UpdateCommand(),
              QStringLiteral("UPDATE [payment] SET \r\n[Player] = @Player, [payername] = Left(@payername,50), "
                             "[amount] = @amount, [note] = @note \r\nWHERE ([id] = @id) AND ([Player] = @Player) ;"));
}

TEST_F(QueryBuilderTest, TheSchemaIsReadOncePerNameAndUnknownNamesFail)
{
    TOrvaneDBTable& table = PaymentTable();
    EXPECT_EQ(table.FName, QStringLiteral("payment"));
    EXPECT_EQ(table.OrvaneDBFields.Count(), 6);
    EXPECT_EQ(Field("payername")->FSize, 50);
    EXPECT_EQ(Field("payername")->FDataType, TFieldType::ftWideString);
    EXPECT_EQ(Field("note")->FDataType, TFieldType::ftWideMemo);
    EXPECT_THROW(table.OrvaneDBFields.Items(QStringLiteral("Player")), EListError) << "keys are lower case";
    // PaymentTable has already cached this name, so the null connection is not taken up and the
    // missing table is what raises the error.
    EXPECT_THROW(OrvaneDBSchemas().FindSchema(FSchemaName, nullptr).OrvaneDBTables.Items(QStringLiteral("nosuch")),
                 EListError);
    // A second look-up under the same name keeps the first schema, whatever the connection.
    TDBConnection other;
    const QString otherFile = FDir.filePath(QStringLiteral("other.zj"));
    TDBConnection::CreateDatabase(otherFile, DatabasePassword());
    other.Open(otherFile, DatabasePassword());
    TOrvaneDBSchema& again = OrvaneDBSchemas().FindSchema(FSchemaName, &other);
    EXPECT_EQ(again.FADOConnection, &FModule.ADOConnection1);
    // Comparing addresses shows that the table was not read again, which also keeps earlier Field
    // pointers valid.
    EXPECT_EQ(&again.OrvaneDBTables.Items(QStringLiteral("payment")), &table);
    EXPECT_TRUE(again.OrvaneDBTables.ContainsKey(QStringLiteral("settings")));

    TDBQuery q(&FModule.ADOConnection1);
    q.SetSQL(QStringLiteral("select * from payment"));
    q.Open();
    EXPECT_TRUE(HasField(q, QStringLiteral("PLAYER")));
    EXPECT_FALSE(HasField(q, QStringLiteral("minlevel")));
}

TEST_F(QueryBuilderTest, BuiltStatementsBindCutAndReturnTheNewId)
{
    TOrvaneQueryBuilder b;
    b.SetTable(&PaymentTable());
    b.Params << Field("player") << Field("payername") << Field("amount") << Field("paymentdate");
    TDBCommand insert(&FModule.ADOConnection1), update(&FModule.ADOConnection1), identity(&FModule.ADOConnection1);
    insert.SetCommandText(b.InsertCommand());
    // UpdateCommand returns an empty text without a WHERE name, so this must come before it.
    b.Where().Add(QStringLiteral("id"));
    update.SetCommandText(b.UpdateCommand());
    // @@IDENTITY gives the last generated number on the same connection, so it has to run right
    // after each insert and before the next one.
    identity.SetCommandText(QStringLiteral("SELECT @@IDENTITY;"));
    insert.Prepare();
    update.Prepare();
    identity.Prepare();

    // The quotes and semicolons would end a literal if pasted into the SQL. At 34 characters, or
    // 41 with " UPDATE" added, the text stays under the 50 limit and must come back unchanged.
    const QString hostile = QStringLiteral("'); DELETE FROM payment; SELECT ('");
    const QString tooLong = QString(60, QLatin1Char('x'));
    FModule.ADOConnection1.BeginTrans();
    int64_t ids[2] = {};
    for (int i = 0; i < 2; ++i) {
        insert.ParamByName(QStringLiteral("@Player")).SetAsInteger(i + 1);
        insert.ParamByName(QStringLiteral("@payername")).SetAsString(i == 0 ? hostile : tooLong);
        insert.ParamByName(QStringLiteral("@amount")).SetAsCurrency(Currency::FromRaw(12345));
        insert.ParamByName(QStringLiteral("@paymentdate")).SetAsDateTime(EncodeDate(2025, 1, 31));
        insert.Execute();
        ids[i] = identity.ExecuteScalar().toLongLong();
    }
    update.ParamByName(QStringLiteral("@id")).SetAsInteger(ids[0]);
    // Clear binds NULL, in contrast to the amount below, where zero must be stored as a value.
    update.ParamByName(QStringLiteral("@Player")).Clear();
    update.ParamByName(QStringLiteral("@payername")).SetAsString(hostile + QStringLiteral(" UPDATE"));
    update.ParamByName(QStringLiteral("@amount")).SetAsCurrency(Currency(0));
    update.ParamByName(QStringLiteral("@paymentdate")).SetAsDateTime(0);
    EXPECT_EQ(update.Execute(), 1);
    FModule.ADOConnection1.CommitTrans();

    EXPECT_EQ(ids[1], ids[0] + 1);
    TDBQuery q(&FModule.ADOConnection1);
    q.SetSQL(QStringLiteral("select * from payment order by id"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("id")).AsLargeInt(), ids[0]);
    EXPECT_TRUE(q.FieldByName(QStringLiteral("player")).IsNull());
    EXPECT_EQ(q.FieldByName(QStringLiteral("payername")).AsString(), hostile + QStringLiteral(" UPDATE"));
    EXPECT_FALSE(q.FieldByName(QStringLiteral("amount")).IsNull()) << "0 is passed as 0, not as NULL";
    q.Next();
    // Left keeps the first 50 of the 60 characters, so the insert succeeds with a shortened name.
    EXPECT_EQ(q.FieldByName(QStringLiteral("payername")).AsString(), tooLong.left(50));
    EXPECT_EQ(q.FieldByName(QStringLiteral("amount")).AsCurrency(), Currency::FromRaw(12345));
    EXPECT_EQ(q.FieldByName(QStringLiteral("paymentdate")).AsDateTime(), EncodeDate(2025, 1, 31));
}
