// The exports read the tournament number and name from the open file's settings.
#include "database/DatamodSettings.h"
#include "exchange/exports/GermanResultFile.h"
#include "exchange/exports/ResultExports.h"
#include "platform/rtl/SysUtils.h"
#include "platform/sheet/XlsxReader.h"
#include "tests/exchange/imports/ImportFileFixture.h"

#include <QFile>

namespace {

// Writes the tournament number and name as settings of the opened file, runs two exports against
// it and reads the files they write back from the test directory.
class ResultSettingsTest : public ImportFileTest {};

TEST_F(ResultSettingsTest, TournamentNumberAndNameComeFromTheFilesSettings)
{
    WriteSettingString(QStringLiteral("TournamentNr"), QStringLiteral("DE-123456789"));
    WriteSettingString(QStringLiteral("Tournament"), QStringLiteral("Stadtmeisterschaft Köln"));

    const QString workbook = FDir.filePath(QStringLiteral("ta.xlsx"));
    ExportTennisAustraliaResults(workbook);
    EXPECT_EQ(ReadXlsxWorkbook(workbook).Sheet(0).Text(1, 1), "DE-123456789");

    const QString csv = FDir.filePath(QStringLiteral("dtb.csv"));
    ExportTennisGermanyResultFile(csv);
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = FromWindows1252(file.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 2);
    const QStringList fields = lines[1].split(QLatin1Char(';'));
    ASSERT_GE(fields.size(), 4);
    EXPECT_EQ(fields[2], "DE-12345") << "the first eight characters";
    EXPECT_EQ(fields[3], "\"Stadtmeisterschaft Köln\"") << "quoted for its blank";
}

} // namespace
