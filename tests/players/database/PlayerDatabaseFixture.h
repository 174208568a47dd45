#pragma once
// A copy of the empty player database the build makes, open as the data module's player database, with a
// way to add rows by their column values.
#include "database/Datamod.h"
#include "platform/db/Command.h"
#include "platform/db/DataSet.h"
#include "tests/players/PlayersFixture.h"
#include "tests/support/BuildPaths.h"

#include <QFile>
#include <QTemporaryDir>
#include <QVariantMap>

class PlayerDatabaseTest : public PlayersTest {
  protected:
    void SetUp() override
    {
        PlayersTest::SetUp();
        ASSERT_TRUE(FDir.isValid());
        const QString file = FDir.filePath(QStringLiteral("zj.pd"));
        ASSERT_TRUE(QFile::copy(build_paths::GeneratedDataDir() + QStringLiteral("/zj.pd"), file));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        FModule.ADOConnection2.Open(file, DatabasePassword());
        DM = &FModule;
    }
    void TearDown() override
    {
        DM = nullptr;
        FModule.ADOConnection2.Close();
    }
    // Inserts a row with the columns given; returns its id.
    int AddRow(const QVariantMap& values)
    {
        QStringList columns, names;
        for (auto it = values.begin(); it != values.end(); ++it) {
            columns << it.key();
            names << QLatin1Char(':') + it.key();
        }
        TDBCommand c(&FModule.ADOConnection2);
        c.SetCommandText(
            QStringLiteral("insert into players (%1) values (%2)").arg(columns.join(','), names.join(',')));
        for (auto it = values.begin(); it != values.end(); ++it) {
            TDBParameter& p = c.ParamByName(it.key());
            if (it.value().typeId() == QMetaType::Int)
                p.SetAsInteger(it.value().toInt());
            else if (it.value().typeId() == QMetaType::Double)
                p.SetAsFloat(it.value().toDouble());
            else if (it.value().typeId() == QMetaType::Bool)
                p.SetAsBoolean(it.value().toBool());
            else
                p.SetAsString(it.value().toString());
        }
        c.Execute();
        return int(FModule.ADOConnection2.LastInsertId());
    }
    // The column of the row, null when the row or the value is missing.
    QVariant Column(int id, const QString& column)
    {
        TDBQuery q(&FModule.ADOConnection2);
        q.SetSQL(QStringLiteral("select %1 from players where id = :id").arg(column));
        q.Parameters().ParamByName(QStringLiteral("id")).SetAsInteger(id);
        q.Open();
        if (q.IsEmpty())
            return {};
        q.First();
        return q.Fields(0).Value();
    }

    QTemporaryDir FDir;
    TDM FModule;
};
