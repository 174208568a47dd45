#pragma once
// Writes an Excel 97 (.xls) workbook: the binary records of the format's workbook stream (fonts and cell
// formats for bold text, a thin bottom border and dates, the sheets' text and number cells) inside the
// compound document that holds it. Only the sheets added are written: there is no default sheet.
#include "platform/sheet/XlsxWriter.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <vector>

class TXlsWriter {
  public:
    // Adds a sheet at the end and returns its index; raises ESheetError for a name the format refuses
    // (empty, longer than 31 characters, a duplicate ignoring case, or holding []:*?/\).
    int AddSheet(const QString& name);
    int SheetCount() const { return int(FSheets.size()); }
    // Cells by 0-based row (below 65536) and column (below 256); ESheetError outside, and for a text longer
    // than the 255 characters a cell of this format holds. Of the style, bold, the thin bottom border, Date
    // and DateTime are kept.
    void WriteText(int sheet, int row, int col, const QString& text, const TSheetCellStyle& style = {});
    void WriteNumber(int sheet, int row, int col, double value, const TSheetCellStyle& style = {});
    void WriteDate(int sheet, int row, int col, double dateTime, TSheetCellStyle style = {});
    void WriteDateTime(int sheet, int row, int col, double dateTime, TSheetCellStyle style = {});

    // The whole file as bytes, and written to a file (whole or not at all; ESheetError when it cannot).
    QByteArray Bytes() const;
    void SaveToFile(const QString& fileName) const;

  private:
    struct Sheet {
        QString Name;
        QByteArray Cells;
        int Rows = 0;
        int Columns = 0;
    };
    Sheet& SheetAt(int sheet, int row, int col);
    int XFIndex(const TSheetCellStyle& style);

    std::vector<Sheet> FSheets;
    // The cell formats in use beyond the default one, by their style key.
    std::vector<TSheetCellStyle> FStyles;
};
