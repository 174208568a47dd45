#pragma once
// A tournament of the model tests whose result workbooks are written into a temporary folder and read
// back through the sheet layer.
#include "exchange/exports/ResultExports.h"
#include "exchange/exports/ResultWorkbook.h"
#include "model/core/EnumTexts.h"
#include "platform/sheet/XlsxReader.h"
#include "tests/model/ModelFixture.h"

#include <QDir>
#include <QTemporaryDir>

class ResultExportTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        ASSERT_TRUE(Dir.isValid());
    }
    QString Path(const QString& name) const { return Dir.filePath(name); }

    // Writes the workbook with the export and reads it back.
    TWorkbook Export(void (*exportTo)(const QString&), const QString& name = QStringLiteral("results.xlsx"))
    {
        exportTo(Path(name));
        return ReadXlsxWorkbook(Path(name));
    }
    // Writes the workbook and returns one of its sheets as read back; it lives until the next export.
    const TSheet& ExportSheet(void (*exportTo)(const QString&), int sheet = 0)
    {
        Book = Export(exportTo);
        return Book.Sheet(sheet);
    }
    static QStringList HeaderRow(const TSheet& sheet)
    {
        QStringList headers;
        for (int col = 0; col < sheet.ColCount(); ++col)
            headers << sheet.Text(0, col);
        return headers;
    }
    // The data row (from 1) whose column holds the text.
    static int RowWith(const TSheet& sheet, int col, const QString& text)
    {
        for (int row = 1; row < sheet.RowCount(); ++row)
            if (sheet.Text(row, col) == text)
                return row;
        return -1;
    }
    static double Number(const TSheet& sheet, int row, int col)
    {
        EXPECT_EQ(sheet.Cell(row, col).Kind, TSheetCellKind::Number) << "row " << row << " col " << col;
        return sheet.Cell(row, col).Number;
    }
    // Member IDs and first names of the four players of BuildGraph.
    void NamePlayers()
    {
        GiveFirstNames();
        P1->FMemberID = "101";
        P2->FMemberID = "102";
        P3->FMemberID = "103";
        P4->FMemberID = "104";
    }

    QTemporaryDir Dir;
    TWorkbook Book;
};
