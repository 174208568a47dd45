#pragma once
// A copy of the empty tournament file opened through the data module, its save events and commit bound as
// the program binds them, and loaded into the model; a workbook to import beside it.
#include "WorkbookFiles.h"

#include "tests/database/TableFixture.h"

class ImportFileTest : public TableTest {
  protected:
    void SetUp() override
    {
        TableTest::SetUp();
        FModule.ConnectDB();
        FTournament.FOnCommitTransaction = [this] { FModule.CommitTransaction(); };
        ASSERT_EQ(FModule.OpenTournament(1), 0);
    }
    QString Workbook(const std::vector<TTestRow>& rows, const QString& name = QStringLiteral("import.xlsx"))
    {
        const QString file = FDir.filePath(name);
        WriteTestWorkbook(file, {{QStringLiteral("Sheet1"), rows}});
        return file;
    }
};
