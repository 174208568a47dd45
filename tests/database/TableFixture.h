#pragma once
// What the table tests share: a full empty tournament file opened through the data module with a
// tournament model, single values and the count of written rows read back on that file.
#include "DatabaseFixture.h"

#include "model/OrvaneTournament.h"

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
    // Rows written on the connection since it opened: an unchanged save must not move it.
    int64_t Changes() const { return FModule.ADOConnection1.TotalChanges(); }

    TTournament FTournament;
};
