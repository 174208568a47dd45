#pragma once
// What the tests of the event, stage, league and fixture tables share: a full empty tournament file with
// a tournament, reading single stored values, running one load step, and the life of one row (append,
// unchanged save, edit, reference cleared, delete) told as a case per table.
#include "TableFixture.h"

#include <functional>
#include <vector>

// A stored value compared in the type the test expects: texts as texts, doubles as doubles, booleans and
// integers as numbers; an invalid expectation stands for NULL.
inline ::testing::AssertionResult StoredEquals(const char* column, const QVariant& stored, const QVariant& expected)
{
    bool same;
    if (!expected.isValid())
        same = stored.isNull();
    else if (stored.isNull())
        same = false;
    else if (expected.typeId() == QMetaType::QString)
        same = stored.toString() == expected.toString();
    else if (expected.typeId() == QMetaType::Double)
        same = stored.toDouble() == expected.toDouble();
    else
        same = stored.toLongLong() == expected.toLongLong();
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "column " << column << ": stored " << stored.toString().toStdString()
                                         << (stored.isNull() ? " (NULL)" : "") << ", expected "
                                         << (expected.isValid() ? expected.toString().toStdString() : "NULL");
}

using TColumnValues = std::vector<std::pair<const char*, QVariant>>;

// The life of one row of a table through its save and delete handlers.
struct TRowCase {
    const char* Table;
    std::function<TModelItem*()> Make; // a new record (ID -1) with every column set, references included
    std::function<void(TDM&, TModelItem*)> Save;
    std::function<void(TDM&, TModelItem*)> Delete;
    TColumnValues Columns; // what the first save stores
    std::function<void(TModelItem*)> Edit;
    TColumnValues Edited; // what the save after Edit stores (Edit clears a reference)
};

class EventLeagueTablesTest : public TableTest {
  protected:
    // What one row of the table holds, column by column.
    void ExpectStored(const QString& table, int id, const TColumnValues& columns)
    {
        for (const auto& [column, value] : columns)
            EXPECT_TRUE(StoredEquals(column, Value(table, id, column), value)) << table.toStdString() << " " << id;
    }

    // Append, unchanged save, edit and delete of one record of the case's table.
    void RunRowCase(const TRowCase& c)
    {
        SCOPED_TRACE(c.Table);
        const int rowsBefore = Count(c.Table);
        TModelItem* item = c.Make();
        const auto save = [&] { c.Save(FModule, item); };
        save();
        const int id = item->ID();
        ASSERT_GT(id, 0) << "a new record takes the id of its appended row";
        EXPECT_EQ(Count(c.Table), rowsBefore + 1);
        ExpectStored(c.Table, id, c.Columns);
        ExpectWritesNothing(save);

        c.Edit(item);
        save();
        EXPECT_EQ(item->ID(), id) << "a stored record is edited in place";
        EXPECT_EQ(Count(c.Table), rowsBefore + 1);
        ExpectStored(c.Table, id, c.Edited);
        // Also with a reference now NULL.
        ExpectWritesNothing(save);

        c.Delete(FModule, item);
        EXPECT_TRUE(Value(c.Table, id, "id").isNull()) << "the row is deleted";
        EXPECT_EQ(Count(c.Table), rowsBefore);
    }
};
