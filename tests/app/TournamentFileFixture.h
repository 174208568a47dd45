#pragma once
// A main window of the kind given over a data module and a tournament of its own, with the program's
// data, prompts and files in a temporary folder: for the tests of the commands that open, close, back up
// and restore tournament files.
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "platform/db/Command.h"
#include "platform/system/Folders.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ScopedDataDir.h"
#include "tests/support/ScriptedPrompter.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

template <class TWindow> class TournamentFileFixture : public ::testing::Test {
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
    }

    // A copy of the empty tournament file of the build, with the structure version given (none: no
    // "Version" at all) and the statements run on it. The name is taken in the temporary folder.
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
    static QVariant Scalar(const QString& file, const QString& sql)
    {
        TDBConnection c;
        c.Open(file, DatabasePassword());
        TDBCommand command(&c);
        command.SetCommandText(sql);
        return command.ExecuteScalar();
    }

    QTemporaryDir FDir;
    ScopedDataDir FData{FDir.filePath(QStringLiteral("data"))};
    ScopedPrompter FPrompter;
    TTournament FTournament;
    TDM FModule;
    std::unique_ptr<TWindow> Window;
};
