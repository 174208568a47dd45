// The spreadsheet reader of the imports on a workbook of 100,000 rows by 12 columns (half texts, half
// numbers), read through TExcelImport as .xlsx and as .xls, each as a ratio to inflating the .xlsx's sheet
// part alone: the reading the file format costs at the least. An .xls sheet holds at most 65,536 rows, so
// the .xls workbook carries the rows on two sheets and the import's sheet choice answers the first; the
// whole workbook is read either way.
#include "exchange/imports/ImportExcel.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/ui/Launchers.h"
#include "tests/support/XlsBuilder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <minizip/unzip.h>

namespace {
constexpr int Rows = 100000;
constexpr int Columns = 12;
// Splits the rows into 65,536 on the first sheet and 34,464 on the second.
constexpr int XlsRowsPerSheet = 65536;

QString CellText(int row, int col)
{
    // Row and column make each text different, so a shared string table would gain nothing from
    // repeats.
    return QStringLiteral("Player %1 %2").arg(row).arg(col);
}

double CellNumber(int row, int col)
{
    // Quarters are exact in binary floating point, so the numbers carry no rounding: row 3, column
    // 1 is 1.75.
    return row * 0.25 + col;
}

template <class F> double BestSeconds(F f)
{
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Returns the inflated size, or 0 when the archive or the sheet part cannot be opened. The bytes
// are collected in memory, so the reference time includes that copying.
qint64 InflateSheetPart(const QString& fileName)
{
    unzFile zip = unzOpen64(QFile::encodeName(fileName).constData());
    qint64 total = 0;
    // The 2 asks minizip to ignore case when it looks for the part name.
    if (zip && unzLocateFile(zip, "xl/worksheets/sheet1.xml", 2) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        QByteArray data;
        char buffer[65536];
        int n = 0;
        // Stops at 0, the end of the part, and also at a negative value, which is an error.
        while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            data.append(buffer, n);
        total = data.size();
        unzCloseCurrentFile(zip);
    }
    if (zip)
        unzClose(zip);
    return total;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString xlsx = dir.filePath("players.xlsx");
    const QString xls = dir.filePath("players.xls");
    {
        TXlsxWriter book(xlsx);
        const int sheet = book.AddSheet("Players");
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Columns; ++c) {
                // Even columns are texts and odd ones numbers, six of each; the .xls below follows
                // the same rule.
                if (c % 2 == 0)
                    book.WriteText(sheet, r, c, CellText(r, c));
                else
                    book.WriteNumber(sheet, r, c, CellNumber(r, c));
            }
        book.Save();
    }
    {
        TXlsBuilder book;
        TXlsBuilder::Sheet* sheet = nullptr;
        for (int r = 0; r < Rows; ++r) {
            // True at rows 0 and 65,536, so a sheet exists before the first cell is written. The
            // pointer then moves on to the second sheet and the first is not touched again.
            if (r % XlsRowsPerSheet == 0)
                sheet = &book.AddSheet(QStringLiteral("Players %1").arg(r / XlsRowsPerSheet + 1));
            for (int c = 0; c < Columns; ++c) {
                // The row within its sheet: row 65,536 becomes 0 and row 99,999 becomes 34,463.
                // The remainder is at most 65,535, which just fits a quint16.
                const auto row = quint16(r % XlsRowsPerSheet);
                if (c % 2 == 0)
                    TXlsBuilder::Text(*sheet, row, quint16(c), CellText(r, c));
                else
                    TXlsBuilder::Number(*sheet, row, quint16(c), CellNumber(r, c));
            }
        }
        QFile file(xls);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(book.Build());
    }
    // Answers the sheet choice in place of a dialog for as long as this object lives, so it has to
    // outlast the .xls runs below.
    TScopedLauncher<TSelectSheetLauncher> firstSheet(QLatin1String(SelectSheetLauncherName),
                                                     [](QWidget*, const TWorkbook&, int& sheet) { sheet = 0; });

    qint64 inflated = 0;
    const double reference = BestSeconds([&] { inflated = InflateSheetPart(xlsx); });
    int xlsxRows = 0, xlsRows = 0;
    const double xlsxSeconds = BestSeconds([&] {
        TExcelImport excel;
        // LastRow counts from 0, hence the added one. If the file never opens, the count stays 0
        // and the program ends with an error.
        if (excel.OpenFile(xlsx))
            xlsxRows = excel.LastRow() + 1;
    });
    const double xlsSeconds = BestSeconds([&] {
        TExcelImport excel;
        if (excel.OpenFile(xls)) {
            xlsRows = 0;
            // Adds up both sheets, 65,536 + 34,464 = 100,000, although the import itself works on
            // the first one.
            for (int i = 0; i < excel.XLS->SheetCount(); ++i)
                xlsRows += excel.XLS->Sheet(i).RowCount();
        }
    });
    std::printf("workbook: %d rows x %d columns; .xlsx %lld bytes (sheet part %lld bytes inflated), .xls %lld bytes\n",
                Rows, Columns, static_cast<long long>(QFile(xlsx).size()), static_cast<long long>(inflated),
                static_cast<long long>(QFile(xls).size()));
    std::printf("rows read: .xlsx %d, .xls %d (on two sheets)\n", xlsxRows, xlsRows);
    std::printf("reference, inflating the sheet part alone: 1.00\n");
    std::printf("TExcelImport on the .xlsx: %.2f\n", xlsxSeconds / reference);
    std::printf("TExcelImport on the .xls:  %.2f\n", xlsSeconds / reference);
    // The exit code depends on the row counts alone; the times are only printed.
    return xlsxRows == Rows && xlsRows == Rows ? 0 : 1;
}
