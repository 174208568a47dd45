/*
 * Checks how a single row travels between an object and its SQLite table: writers that store only
 * changed fields, row saves and deletes, a loader's field lookup, and the query's late search for
 * its key. Every test starts with an empty club table, fills Club structs and sends them through
 * Save, which keeps the row's id in the struct for the next save. Results are mostly read back
 * with plain SQL, so a fault in the writers cannot hide itself. Where changes or statements are
 * counted, the counting starts after the preparing saves, and that order has to stay.
 */
#include "DatabaseFixture.h"

#include "database/RowFields.h"
#include "tests/database/StatementTrace.h"

namespace {
class FieldWritersTest : public DataModuleTest {
  protected:
    void SetUp() override
    {
        OpenModule();
        // The columns cover the different field writers. Two details matter to the tests: name
        // holds only 8 characters, and sortorder has the default 5, which differs from the 0 of an
        // empty Club.
        FModule.ADOConnection1.CreateTable(
            QStringLiteral("club"), {TDBColumnDef(QStringLiteral("id"), TFieldType::ftAutoInc),
                                     TDBColumnDef(QStringLiteral("name"), TFieldType::ftWideString, 8),
                                     TDBColumnDef(QStringLiteral("memo"), TFieldType::ftWideMemo),
                                     TDBColumnDef(QStringLiteral("district"), TFieldType::ftInteger),
                                     TDBColumnDef(QStringLiteral("active"), TFieldType::ftBoolean),
                                     TDBColumnDef(QStringLiteral("rate"), TFieldType::ftFloat),
                                     TDBColumnDef(QStringLiteral("founded"), TFieldType::ftDateTime),
                                     TDBColumnDef(QStringLiteral("fee"), TFieldType::ftCurrency),
                                     TDBColumnDef(QStringLiteral("sortorder"), TFieldType::ftInteger, 0, false, 5)});
    }
    struct Club {
        // An id of -1 means that the club has no row yet, so its first save appends one.
        int ID = -1;
        QString Name, Memo;
        int District = 0;
        bool Active = false;
        double Rate = 0;
        TDateTime Founded = 0;
        Currency Fee;
        int SortOrder = 0;
    };
    // A row save as the handlers write it: the shared sequence with the change-only writers.
    void Save(Club& c)
    {
        // SaveRow completes the statement with the id and returns the id of the row it wrote. If a
        // writer raises, the assignment does not happen and the struct keeps its old id.
        c.ID = FModule.SaveRow(QStringLiteral("select * from club where id= "), c.ID, [&](TDBQuery& q) {
            SetFieldString(q.FieldByName(QStringLiteral("name")), c.Name);
            SetFieldMemo(q.FieldByName(QStringLiteral("memo")), c.Memo);
            SetFieldInteger(q.FieldByName(QStringLiteral("district")), c.District);
            SetFieldBoolean(q.FieldByName(QStringLiteral("active")), c.Active);
            SetFieldFloat(q.FieldByName(QStringLiteral("rate")), c.Rate);
            SetFieldDateTime(q.FieldByName(QStringLiteral("founded")), c.Founded);
            SetFieldCurrency(q.FieldByName(QStringLiteral("fee")), c.Fee);
            SetFieldInteger(q.FieldByName(QStringLiteral("sortorder")), c.SortOrder);
        });
    }
    QString Nulls(int id)
    {
        // In SQLite || joins text, so the result is seven digits, 1 for NULL and 0 for a value, in
        // column order, followed by the sort order itself.
        return Scalar(
                   QStringLiteral("select (name is null) || (memo is null) || (district is null) || (active is null) "
                                  "|| (rate is null) || (founded is null) || (fee is null) || sortorder from club "
                                  "where id = ") +
                   QString::number(id))
            .toString();
    }
};
} // namespace

// Empty text, zero and false are not written into a column that is NULL, so a new row keeps its
// NULLs.
TEST_F(FieldWritersTest, EmptyValuesOfANewRowStayNullOrTakeTheDefault)
{
    Club empty;
    Save(empty);
    EXPECT_GT(empty.ID, 0);
    // Seven NULL columns and then the 5 of the default. The struct's sort order of 0 was not
    // written, or the last digit would be 0.
    EXPECT_EQ(Nulls(empty.ID), QStringLiteral("11111115"));
    const int id = empty.ID;
    Save(empty);
    EXPECT_EQ(empty.ID, id) << "the second save edits the same row";
}

TEST_F(FieldWritersTest, ASaveWritesOnlyWhatChanged)
{
    Club c;
    // Sixteen characters for a column of eight: "Tennis C" is what gets stored, so object and row
    // never agree on this name.
    c.Name = QStringLiteral("Tennis Club Oost");
    c.Memo = QString(1000, QLatin1Char('m'));
    c.District = 3;
    c.Active = true;
    c.Rate = 0.1;
    c.Founded = EncodeDateTime(1990, 4, 1, 12, 0, 0, 0);
    c.Fee = Currency::FromRaw(255000);
    c.SortOrder = 2;
    Save(c);
    // No column is NULL, and the sort order given, 2, has replaced the default of 5.
    EXPECT_EQ(Nulls(c.ID), QStringLiteral("00000002"));
    EXPECT_EQ(Scalar(QStringLiteral("select name from club")).toString(), QStringLiteral("Tennis C"));
    EXPECT_EQ(Scalar(QStringLiteral("select length(memo) from club")).toInt(), 1000);

    // The name is longer than its column, so its cut is written again; nothing else is.
    const int64_t before = FModule.ADOConnection1.TotalChanges();
    Save(c);
    EXPECT_EQ(FModule.ADOConnection1.TotalChanges(), before + 1);
    // Seven characters fit the column. After this save the stored name equals the object's, and
    // the next save finds nothing to write.
    c.Name = QStringLiteral("TC Oost");
    Save(c);
    const int64_t afterFit = FModule.ADOConnection1.TotalChanges();
    Save(c);
    EXPECT_EQ(FModule.ADOConnection1.TotalChanges(), afterFit) << "an unchanged save writes nothing";

    // A value set back to 0 is written as 0 (the column was not NULL), a reference cleared stores NULL.
    c.District = 0;
    Save(c);
    // Asking for the type tells a stored 0 from NULL, for which typeof would answer "null".
    EXPECT_EQ(Scalar(QStringLiteral("select typeof(district) from club")).toString(), QStringLiteral("integer"));
    // Goes round the writers to the field itself: Clear between Edit and Post stores NULL, which
    // setting the district to 0 did not do.
    TDBQuery q(&FModule.ADOConnection1);
    q.SetSQL(QStringLiteral("select * from club where id= ") + QString::number(c.ID));
    q.Open();
    q.Edit();
    q.FieldByName(QStringLiteral("district")).Clear();
    q.Post();
    EXPECT_EQ(Scalar(QStringLiteral("select district is null from club")).toInt(), 1);
}

// A save is all or nothing: fields set before the error must not reach the table, and no
// transaction may stay open.
TEST_F(FieldWritersTest, AMissingColumnRaisesAndLeavesTheRowAsItWas)
{
    Club c;
    c.Name = QStringLiteral("Kept");
    Save(c);
    const int id = c.ID;
    // The name is set before the missing column is asked for, so the row would read "Changed" if
    // the part already done were kept.
    EXPECT_THROW(FModule.SaveRow(QStringLiteral("select * from club where id= "), c.ID,
                                 [&](TDBQuery& q) {
                                     SetFieldString(q.FieldByName(QStringLiteral("name")), QStringLiteral("Changed"));
                                     SetFieldInteger(q.FieldByName(QStringLiteral("nosuchcolumn")), 1);
                                 }),
                 EDatabaseError);
    EXPECT_EQ(c.ID, id);
    EXPECT_EQ(Scalar(QStringLiteral("select name from club")).toString(), QStringLiteral("Kept"));
    // A new row that fails is not written either.
    Club fresh;
    EXPECT_THROW(FModule.SaveRow(QStringLiteral("select * from club where id= "), fresh.ID,
                                 [&](TDBQuery& q) { q.FieldByName(QStringLiteral("nosuchcolumn")); }),
                 EDatabaseError);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from club")).toInt(), 1);
    // The save's own transaction is gone with it: the next save is written at once.
    EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);
    // The failed save left the id at -1, so the same struct can be saved again and now appends its
    // row.
    fresh.Name = QStringLiteral("Next");
    Save(fresh);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from club")).toInt(), 2);

    // Inside a transaction of the caller a failing save takes back only its own part.
    FModule.ADOConnection1.BeginTrans();
    // This save succeeds inside the caller's transaction. The failure that follows concerns the
    // other row and must not undo it.
    c.Name = QStringLiteral("Outer");
    Save(c);
    EXPECT_THROW(FModule.SaveRow(QStringLiteral("select * from club where id= "), fresh.ID,
                                 [&](TDBQuery& q) {
                                     SetFieldString(q.FieldByName(QStringLiteral("name")), QStringLiteral("Changed"));
                                     q.FieldByName(QStringLiteral("nosuchcolumn"));
                                 }),
                 EDatabaseError);
    // Level 1 is the caller's own transaction, still open after the failed save. Its commit then
    // keeps "Outer", while the other row still reads "Next".
    EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 1);
    FModule.ADOConnection1.CommitTrans();
    EXPECT_EQ(Scalar(QStringLiteral("select name from club where id = ") + QString::number(c.ID)).toString(),
              QStringLiteral("Outer"));
    EXPECT_EQ(Scalar(QStringLiteral("select name from club where id = ") + QString::number(fresh.ID)).toString(),
              QStringLiteral("Next"));
}

TEST_F(FieldWritersTest, DeletesRemoveTheRowOfTheIdAndAVanishedRowIsAppendedAgain)
{
    Club a, b;
    Save(a);
    Save(b);
    // An id of -1 matches no row, so deleting an object that was never saved changes nothing.
    FModule.DeleteRow(QStringLiteral("delete from club where id= "), -1);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from club")).toInt(), 2);
    FModule.DeleteRow(QStringLiteral("delete from club where id= "), a.ID);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from club where id = ") + QString::number(a.ID)).toInt(), 0);
    const int old = a.ID;
    // DeleteRow does not touch the struct, so a still carries the id of its deleted row. The save
    // finds no row to edit and appends one with a new id.
    Save(a);
    EXPECT_GT(a.ID, b.ID) << "the save of an object whose row is gone appends a new row";
    EXPECT_NE(a.ID, old);
}

// A loader's fields by name: each row gets the field of the name it asks for, whether it asks in the order of
// the rows before, leaves a row early, or asks for a name twice; a name the table lacks still raises.
TEST_F(FieldWritersTest, ALoadersFieldsAnswerEachNameWhateverTheOrderOfItsRows)
{
    Club a, b, c;
    a.Name = QStringLiteral("Ajax");
    a.District = 4;
    b.Name = QStringLiteral("Bree");
    b.District = 5;
    c.Name = QStringLiteral("Cleo");
    c.District = 6;
    Save(a);
    Save(b);
    Save(c);
    TDBQuery q(&FModule.ADOConnection1);
    std::vector<QString> read;
    // The lookup is tied to the query before LoadRows opens it, and serves all its rows.
    TRowFields field(q);
    FModule.LoadRows(q, QStringLiteral("select * from club order by id"), [&] {
        // The rows ask in different patterns: the first for name, district and name again, the
        // second for the name alone, the third like the first. A lookup that only counted
        // positions would go wrong after the second row.
        const QString name = field("name").AsString();
        if (name == QLatin1String("Bree")) {
            // Left early, before the district.
            read.push_back(name);
            return;
        }
        const int district = field("district").AsInteger();
        read.push_back(QStringLiteral("%1 %2 %3").arg(name).arg(district).arg(field("name").AsString()));
        // Compares addresses: the lookup must give the query's own field and not a copy.
        EXPECT_EQ(&field("district"), &q.FieldByName(QStringLiteral("district")));
    });
    EXPECT_EQ(read, (std::vector<QString>{QStringLiteral("Ajax 4 Ajax"), QStringLiteral("Bree"),
                                          QStringLiteral("Cleo 6 Cleo")}));
    q.First();
    EXPECT_THROW(field("nosuchcolumn"), EDatabaseError);
}

// A load reads every table once and changes none: reading the rows asks nothing about the table's columns;
// the key a change needs is looked for at the first change, which then writes the row it is on.
TEST_F(FieldWritersTest, ReadingRowsLooksForNoKeyAndAChangeFindsIt)
{
    Club a, b;
    a.Name = QStringLiteral("Ajax");
    b.Name = QStringLiteral("Bree");
    Save(a);
    Save(b);
    // A change of the structure makes the connection forget the keys it knew.
    FModule.ADOConnection1.CreateTable(QStringLiteral("other"),
                                       {TDBColumnDef(QStringLiteral("id"), TFieldType::ftAutoInc)});
    // Created after the saves and the new table, so it sees only the statements of the query under
    // test and of the checks.
    StatementTrace trace(FModule.ADOConnection1);
    // Counts the traced statements that ask SQLite for a table's columns, in either letter case.
    const auto columnQuestions = [&trace] {
        int asked = 0;
        for (const QString& s : trace.Statements)
            asked += s.contains(QLatin1String("pragma_table_info"), Qt::CaseInsensitive) ? 1 : 0;
        return asked;
    };
    TDBQuery q(&FModule.ADOConnection1);
    q.SetSQL(QStringLiteral("select * from club order by id"));
    q.Open();
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("name")).AsString(), QStringLiteral("Bree"));
    EXPECT_EQ(columnQuestions(), 0);
    // Starting an edit is the first step that needs the key, and it costs exactly one question.
    q.Edit();
    EXPECT_EQ(columnQuestions(), 1);
    q.FieldByName(QStringLiteral("name")).SetAsString(QStringLiteral("Brea"));
    q.Post();
    EXPECT_EQ(Scalar(QStringLiteral("select name from club where id = ") + QString::number(b.ID)).toString(),
              QStringLiteral("Brea"));
    // The other row is unchanged, so the update was limited to the row the query stood on.
    EXPECT_EQ(Scalar(QStringLiteral("select name from club where id = ") + QString::number(a.ID)).toString(),
              QStringLiteral("Ajax"));
    // Back on the first row, Ajax, which the delete must remove without asking for the columns
    // again.
    q.First();
    q.Delete();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from club where id = ") + QString::number(a.ID)).toInt(), 0);
    EXPECT_EQ(columnQuestions(), 1) << "the key found for the change serves the delete";
}
