// The Excel 97 writer, read back through FreeXL: sheets, texts, numbers, dates, limits and a large sheet.
#include "platform/sheet/XlsWriter.h"
#include "platform/rtl/DateTime.h"
#include "platform/sheet/XlsReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class XlsWriterTest : public ::testing::Test {
  protected:
    // Saves the book and reads the same file back, so a test sees only what went through the file.
    // The name is fixed, so a second call in one test would write to the same path.
    TWorkbook WrittenAndRead(const TXlsWriter& book)
    {
        const QString file = FDir.filePath(QStringLiteral("book.xls"));
        book.SaveToFile(file);
        return ReadXlsWorkbook(file);
    }
    QTemporaryDir FDir;
};

TEST_F(XlsWriterTest, SheetsCellsAndDatesReadBack)
{
    TXlsWriter book;
    const int results = book.AddSheet(QStringLiteral("Results"));
    const int offences = book.AddSheet(QStringLiteral("Offences"));
    TSheetCellStyle header;
    header.Bold = true;
    header.ThinBottomBorder = true;
    book.WriteText(results, 0, 0, QStringLiteral("Tournament"));
    // Ō lies outside Latin-1 while ü lies inside, so this text cannot be stored with one byte per
    // character.
    book.WriteText(results, 0, 1, QStringLiteral("Zürich Ōpen"));
    book.WriteText(results, 2, 0, QStringLiteral("Event Name"), header);
    book.WriteNumber(results, 3, 5, 32);
    book.WriteNumber(results, 3, 6, -2.5, header);
    const double day = EncodeDate(2026, 5, 1);
    // Days are whole numbers and the time is a fraction: 14:30 adds 14.5/24, about 0.604.
    const double moment = day + EncodeTime(14, 30, 0, 0);
    book.WriteDate(offences, 1, 4, day);
    book.WriteDateTime(offences, 1, 9, moment);
    book.WriteText(offences, 0, 11, QStringLiteral("Official"), header);

    const TWorkbook wb = WrittenAndRead(book);
    ASSERT_EQ(wb.SheetNames(), QStringList({"Results", "Offences"})) << "no default sheet";
    const TSheet& r = wb.Sheet(0);
    EXPECT_EQ(r.Text(0, 0), "Tournament");
    EXPECT_EQ(r.Text(0, 1), "Zürich Ōpen");
    EXPECT_EQ(r.Text(2, 0), "Event Name");
    EXPECT_EQ(r.Cell(3, 5).Kind, TSheetCellKind::Number);
    EXPECT_DOUBLE_EQ(r.Cell(3, 5).Number, 32);
    EXPECT_DOUBLE_EQ(r.Cell(3, 6).Number, -2.5);
    EXPECT_EQ(r.Cell(1, 0).Kind, TSheetCellKind::Empty);
    const TSheet& o = wb.Sheet(1);
    EXPECT_DOUBLE_EQ(o.Cell(1, 4).Number, day) << "a date cell reads back as its day";
    // That fraction has no exact binary form, so the moment may differ by up to one second,
    // 1/86400 of a day.
    EXPECT_NEAR(o.Cell(1, 9).Number, moment, 1.0 / 86400);
    EXPECT_EQ(o.Text(0, 11), "Official");
}

TEST_F(XlsWriterTest, TheFormatsLimitsAreErrors)
{
    TXlsWriter book;
    const int s = book.AddSheet(QStringLiteral("Results"));
    // Names that differ only in case count as the same sheet.
    EXPECT_THROW(book.AddSheet(QStringLiteral("results")), ESheetError);
    EXPECT_THROW(book.AddSheet(QString()), ESheetError);
    EXPECT_THROW(book.AddSheet(QStringLiteral("a/b")), ESheetError);
    EXPECT_THROW(book.AddSheet(QString(32, QLatin1Char('x'))), ESheetError);
    // Rows run from 0 to 65535 and columns from 0 to 255, so these are the first values out of
    // range. The text below is likewise one character over the limit of 255.
    EXPECT_THROW(book.WriteNumber(s, 65536, 0, 1), ESheetError);
    EXPECT_THROW(book.WriteNumber(s, 0, 256, 1), ESheetError);
    EXPECT_THROW(book.WriteText(s, 0, 0, QString(256, QLatin1Char('x'))), ESheetError);
    // Only sheet 0 exists, as the refused names added none.
    EXPECT_THROW(book.WriteText(3, 0, 0, QStringLiteral("x")), ESheetError);
    EXPECT_THROW(book.SaveToFile(FDir.filePath(QStringLiteral("missing/book.xls"))), ESheetError);
    EXPECT_EQ(QFile::exists(FDir.filePath(QStringLiteral("missing/book.xls"))), false);
}

TEST_F(XlsWriterTest, ALargeSheetNeedsMoreThanOneAllocationSector)
{
    // 20,000 rows of 4 cells make a stream of well over 128 sectors, so the allocation table spans sectors.
    TXlsWriter book;
    const int s = book.AddSheet(QStringLiteral("Big"));
    // A sector of 512 bytes holds 128 table entries of 4 bytes, enough for 65,536 bytes of stream.
    // The 80,000 cells exceed that even at one byte each. Column 1 has a different text in each
    // row, column 3 the same one.
    for (int row = 0; row < 20000; ++row) {
        book.WriteNumber(s, row, 0, row);
        book.WriteText(s, row, 1, QStringLiteral("Player %1").arg(row));
        book.WriteNumber(s, row, 2, row * 0.5);
        book.WriteText(s, row, 3, QStringLiteral("Club"));
    }
    const TWorkbook wb = WrittenAndRead(book);
    const TSheet& big = wb.Sheet(0);
    // The row count is asserted first because the checks below read up to the last row.
    ASSERT_EQ(big.RowCount(), 20000);
    EXPECT_DOUBLE_EQ(big.Cell(19999, 0).Number, 19999);
    EXPECT_EQ(big.Text(12345, 1), "Player 12345");
    EXPECT_DOUBLE_EQ(big.Cell(777, 2).Number, 388.5);
}

} // namespace
