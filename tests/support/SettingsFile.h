#pragma once
// A tournament file that holds only the settings tables, opened as the program's data module for the
// lifetime of the object: what a dialog reads and writes with the per-file settings lands there.
#include "database/Datamod.h"
#include "platform/db/Connection.h"

#include <QTemporaryDir>

class ScopedSettingsFile {
  public:
    ScopedSettingsFile()
    {
        const QString file = FDir.filePath(QStringLiteral("tournament.zj"));
        TDBConnection::CreateDatabase(file, DatabasePassword());
        {
            TDBConnection c;
            c.Open(file, DatabasePassword());
            const TDBColumnDef id(QStringLiteral("id"), TFieldType::ftAutoInc);
            const TDBColumnDef name(QStringLiteral("name"), TFieldType::ftWideString, 50);
            c.CreateTable(QStringLiteral("Settings"),
                          {id, name, TDBColumnDef(QStringLiteral("Value"), TFieldType::ftWideString, 20)});
            c.CreateTable(QStringLiteral("SettingsMemo"),
                          {id, name, TDBColumnDef(QStringLiteral("Value"), TFieldType::ftWideMemo)});
            c.CreateTable(QStringLiteral("SettingsFloat"),
                          {id, name, TDBColumnDef(QStringLiteral("Value"), TFieldType::ftFloat)});
        }
        FModule.SetTournamentFileName(file);
        FModule.Open();
        FSaved = DM;
        DM = &FModule;
    }
    ~ScopedSettingsFile() { DM = FSaved; }
    ScopedSettingsFile(const ScopedSettingsFile&) = delete;
    ScopedSettingsFile& operator=(const ScopedSettingsFile&) = delete;

  private:
    QTemporaryDir FDir;
    TDM FModule;
    TDM* FSaved = nullptr;
};
