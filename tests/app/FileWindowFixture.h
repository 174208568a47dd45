#pragma once
// A main window as the program makes it for file work: the tournament and the data module exist before
// it, the system data archive of the build is the program's, and the data folder and prompter are the
// test's own. TWindow is the window class, a test's subclass counting what it needs.
#include "app/window/Main.h"
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "platform/db/Command.h"
#include "platform/db/DataSet.h"
#include "platform/system/Folders.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ScopedDataDir.h"
#include "tests/support/ScriptedPrompter.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <ostream>

// The first value of the first row of a query on a tournament or player database file.
inline QVariant ScalarOfFile(const QString& file, const QString& sql)
{
    TDBConnection c;
    c.Open(file, DatabasePassword());
    TDBCommand command(&c);
    command.SetCommandText(sql);
    return command.ExecuteScalar();
}

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// Each row of a query on a tournament file as the texts of its columns joined by "|". NULL reads as 0, as the
// loader reads the numbers and marks that the row writers leave empty when they are 0 or false.
inline QStringList RowsOfFile(const QString& file, const QString& sql)
{
    TDBConnection c;
    c.Open(file, DatabasePassword());
    TDBQuery q(&c);
    q.SetSQL(sql);
    q.Open();
    QStringList rows;
    for (; !q.Eof(); q.Next()) {
        QStringList row;
        for (int i = 0; i < q.FieldCount(); ++i)
            row << (q.Fields(i).IsNull() ? QStringLiteral("0") : q.Fields(i).Value().toString());
        rows << row.join(QLatin1Char('|'));
    }
    return rows;
}

template <class TWindow> class TFileWindowTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        SetProgramFolder(QFileInfo(build_paths::SystemArchive()).absolutePath());
        DM = &FModule;
        FModule.ConnectDB();
        Window = std::make_unique<TWindow>();
    }
    void TearDown() override
    {
        Window->CloseTournament();
        FModule.ADOConnection2.Close();
        Window.reset();
        DM = nullptr;
        SetProgramFolder(QString());
        SetApplicationTitle(QString());
    }

    // A copy of the empty tournament file of the build, with the structure version given (none: no
    // "Version" at all) and the statements run on it.
    QString MakeFile(const QString& name, int version, const QStringList& statements = {})
    {
        const QString file = FDir.filePath(name);
        EXPECT_TRUE(QFile::copy(build_paths::GeneratedDataDir() + QStringLiteral("/empty.zj"), file));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        TDBConnection c;
        c.Open(file, DatabasePassword());
        c.Execute(QStringLiteral("delete from Settings where name = 'Version'"));
        if (version >= 0)
            c.Execute(QStringLiteral("insert into Settings (name, Value) values ('Version', '%1')").arg(version));
        for (const QString& sql : statements)
            c.Execute(sql);
        return file;
    }
    static QVariant Scalar(const QString& file, const QString& sql) { return ScalarOfFile(file, sql); }
    static QStringList Rows(const QString& file, const QString& sql) { return RowsOfFile(file, sql); }
    // Each row of a query on the open player database, its columns' texts joined by "|".
    QStringList PlayerDatabaseRows(const QString& sql)
    {
        TDBQuery q(&FModule.ADOConnection2);
        q.SetSQL(sql);
        q.Open();
        QStringList rows;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList row;
            for (int i = 0; i < q.FieldCount(); ++i)
                row << q.Fields(i).AsString();
            rows << row.join(QLatin1Char('|'));
        }
        return rows;
    }
    // Every row of the tables of the file, each led by its table's name: what a refused change must leave as it
    // was.
    static QStringList TableRows(const QString& file, std::initializer_list<const char*> tables)
    {
        QStringList rows;
        for (const char* table : tables)
            rows << Rows(file, QStringLiteral("select '%1', * from %1 order by id").arg(QLatin1String(table)));
        return rows;
    }

    QTemporaryDir FDir;
    ScopedDataDir FData{FDir.filePath(QStringLiteral("data"))};
    ScopedPrompter FPrompter;
    TTournament FTournament;
    TDM FModule;
    std::unique_ptr<TWindow> Window;
};
