#pragma once
// What the table tests share: a full empty tournament file opened through the data module with a
// tournament model, single values, whole rows and the count of written rows read back on that file.
#include "DatabaseFixture.h"

#include "model/OrvaneTournament.h"

#include <QList>
#include <QStringList>
#include <QVariant>

// A record of the collection that stands for a stored row with that id.
template <class C> auto* AddWithID(C& collection, int id)
{
    auto* item = collection.Add();
    item->SetID(id);
    return item;
}

class TableTest : public DataModuleTest {
  protected:
    void SetUp() override { OpenEmptyTournament(); }

    // One column of one row; null for NULL and for a missing row.
    QVariant Value(const QString& table, int id, const QString& column)
    {
        return Scalar(QStringLiteral("select %1 from %2 where id=%3").arg(column, table).arg(id));
    }
    // Each row of a query as the texts of its columns, NULL as the given text.
    QList<QStringList> Rows(const QString& sql, const QString& null = QStringLiteral("NULL"))
    {
        TDBQuery q(&FModule.ADOConnection1);
        q.SetSQL(sql);
        q.Open();
        QList<QStringList> rows;
        for (; !q.Eof(); q.Next()) {
            QStringList row;
            for (int i = 0; i < q.FieldCount(); ++i)
                row << (q.Fields(i).IsNull() ? null : q.Fields(i).AsString());
            rows << row;
        }
        return rows;
    }
    // The first column of each row of a query as text, NULL as empty.
    QStringList FirstColumn(const QString& sql)
    {
        QStringList values;
        for (const QStringList& row : Rows(sql, QString()))
            values << row.first();
        return values;
    }
    // Rows written on the connection since it opened: an unchanged save must not move it.
    int64_t Changes() const { return FModule.ADOConnection1.TotalChanges(); }
    // Runs what must find nothing to write (a save of what the row already holds, an empty commit) and
    // checks that no row was written.
    template <class Action> void ExpectWritesNothing(Action action)
    {
        const int64_t before = Changes();
        action();
        EXPECT_EQ(Changes(), before) << "nothing may be written";
    }

    TTournament FTournament;
};
