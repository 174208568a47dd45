#pragma once
// The order-of-play planners' fixture (an order of play of the first day on courts 1 to 3 at "Centre", the
// four-line knock-out draw of Ames, Baker, Clark and Dunn) with a file that holds only the settings tables,
// for what the day's schedule and order-of-play dialogs read and write there.
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "platform/db/Connection.h"
#include "tests/scheduling/BatchPlanFixture.h"
#include "tests/support/ModalDialog.h"

#include <QTemporaryDir>

class OOPDialogTest : public BatchPlanTest {
  protected:
    void SetUp() override
    {
        BatchPlanTest::SetUp();
        ASSERT_TRUE(FDir.isValid());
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
        }
        FModule.SetTournamentFileName(file);
        FModule.Open();
        DM = &FModule;
        Location->FID = 1;
    }
    void TearDown() override
    {
        DM = nullptr;
        BatchPlanTest::TearDown();
    }

  private:
    QTemporaryDir FDir;
    TDM FModule;
};
