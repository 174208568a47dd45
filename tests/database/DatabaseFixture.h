#pragma once
// A fresh tournament-like file in a temporary folder, opened through the one data module.
#include "database/Datamod.h"
#include "tests/support/BuildPaths.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class DataModuleTest : public ::testing::Test {
  protected:
    // The settings tables as our files define them; SettingsFloat only when asked.
    void MakeFile(bool withFloat)
    {
        ASSERT_TRUE(FDir.isValid());
        FFile = FDir.filePath(QStringLiteral("tournament.zj"));
        TDBConnection::CreateDatabase(FFile, DatabasePassword());
        TDBConnection c;
        c.Open(FFile, DatabasePassword());
        const TDBColumnDef id(QStringLiteral("id"), TFieldType::ftAutoInc);
        const TDBColumnDef name(QStringLiteral("name"), TFieldType::ftWideString, 50);
        c.CreateTable(QStringLiteral("Settings"),
                      {id, name, TDBColumnDef(QStringLiteral("Value"), TFieldType::ftWideString, 20)});
        c.CreateTable(QStringLiteral("SettingsMemo"),
                      {id, name, TDBColumnDef(QStringLiteral("Value"), TFieldType::ftWideMemo)});
        if (withFloat)
            c.CreateTable(QStringLiteral("SettingsFloat"),
                          {id, name, TDBColumnDef(QStringLiteral("Value"), TFieldType::ftFloat)});
    }
    void OpenModule(bool withFloat = true)
    {
        MakeFile(withFloat);
        FModule.SetTournamentFileName(FFile);
        FModule.Open();
        DM = &FModule;
    }
    // A copy of the empty tournament file the build makes (every table of our structure), opened
    // through the data module; a test that needs a fresh file again names another copy.
    void OpenEmptyTournament(const QString& name = QStringLiteral("tournament.zj"))
    {
        ASSERT_TRUE(FDir.isValid());
        FFile = FDir.filePath(name);
        ASSERT_TRUE(QFile::copy(build_paths::GeneratedDataDir() + QStringLiteral("/empty.zj"), FFile));
        QFile::setPermissions(FFile, QFile::ReadOwner | QFile::WriteOwner);
        FModule.SetTournamentFileName(FFile);
        FModule.Open();
        DM = &FModule;
    }
    void TearDown() override { DM = nullptr; }
    void Exec(const QString& sql) { FModule.ADOConnection1.Execute(sql); }
    int Count(const QString& table) { return Scalar(QStringLiteral("select count(*) from ") + table).toInt(); }
    // Runs one load step of the data module on a fresh query.
    void Load(void (TDM::*step)(TDBQuery&))
    {
        TDBQuery q(&FModule.ADOConnection1);
        (FModule.*step)(q);
    }
    QVariant Scalar(const QString& sql)
    {
        TDBCommand c(&FModule.ADOConnection1);
        c.SetCommandText(sql);
        return c.ExecuteScalar();
    }

    QTemporaryDir FDir;
    QString FFile;
    TDM FModule;
};

// A save or delete handler of the data module called on a row object held as its base, for tables of
// cases over several kinds.
template <class T> std::function<void(TDM&, TModelItem*)> Handler(void (TDM::*method)(T*))
{
    return [method](TDM& dm, TModelItem* item) { (dm.*method)(static_cast<T*>(item)); };
}
