#pragma once
// What the tests of the event, stage, league and fixture tables share: a full empty tournament file with
// a tournament, reading single stored values, running one load step, and the life of one row (append,
// unchanged save, edit, reference cleared, delete) told as a case per table.
#include "DatabaseFixture.h"

#include "model/OrvaneTournament.h"

#include <QVariant>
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

// A record of the collection that stands for a stored row with that id.
template <class C> auto* With(C& collection, int id)
{
    auto* item = collection.Add();
    item->SetID(id);
    return item;
}

using TColumnValues = std::vector<std::pair<const char*, QVariant>>;

// The life of one row of a table through its save and delete handlers.
struct TRowCase {
    const char* Table;
    std::function<TModelItem*()> Make; // a new record (ID -1) with every column set, references included
    std::function<void(TModelItem*)> Save;
    std::function<void(TModelItem*)> Delete;
    TColumnValues Columns; // what the first save stores
    std::function<void(TModelItem*)> Edit;
    TColumnValues Edited; // what the save after Edit stores (Edit clears a reference)
};

class EventLeagueTablesTest : public DataModuleTest {
  protected:
    void SetUp() override { OpenEmptyTournament(); }

    void Exec(const QString& sql) { Scalar(sql); }
    QVariant Stored(const char* table, int id, const char* column)
    {
        return Scalar(
            QStringLiteral("select %1 from %2 where id=%3").arg(QLatin1String(column), QLatin1String(table)).arg(id));
    }
    int Count(const char* table)
    {
        return Scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt();
    }
    // One load step, as the load runs it: one query object handed to the step.
    void Load(void (TDM::*step)(TDBQuery&))
    {
        TDBQuery q(&FModule.ADOConnection1);
        (FModule.*step)(q);
    }

    // Append, unchanged save, edit and delete of one record of the case's table.
    void RunRowCase(const TRowCase& c)
    {
        SCOPED_TRACE(c.Table);
        const int rowsBefore = Count(c.Table);
        TModelItem* item = c.Make();
        c.Save(item);
        const int id = item->ID();
        ASSERT_GT(id, 0) << "a new record takes the id of its appended row";
        EXPECT_EQ(Count(c.Table), rowsBefore + 1);
        for (const auto& [column, value] : c.Columns)
            EXPECT_TRUE(StoredEquals(column, Stored(c.Table, id, column), value));

        const auto expectUnchangedSaveWritesNothing = [&] {
            const int64_t changes = FModule.ADOConnection1.TotalChanges();
            c.Save(item);
            EXPECT_EQ(FModule.ADOConnection1.TotalChanges(), changes) << "an unchanged save writes nothing";
        };
        expectUnchangedSaveWritesNothing();

        c.Edit(item);
        c.Save(item);
        EXPECT_EQ(item->ID(), id) << "a stored record is edited in place";
        EXPECT_EQ(Count(c.Table), rowsBefore + 1);
        for (const auto& [column, value] : c.Edited)
            EXPECT_TRUE(StoredEquals(column, Stored(c.Table, id, column), value));
        // Also with a reference now NULL.
        expectUnchangedSaveWritesNothing();

        c.Delete(item);
        EXPECT_TRUE(Stored(c.Table, id, "id").isNull()) << "the row is deleted";
        EXPECT_EQ(Count(c.Table), rowsBefore);
    }

    TTournament FTournament;
};
