#pragma once
// Writes an .xlsx workbook: sheets of text and number cells with a few cell styles and column widths.
// Nothing reaches the disk before Save; a writer destroyed unsaved leaves no file.
#include "platform/sheet/Workbook.h"

#include <QString>
#include <map>
#include <tuple>
#include <memory>
#include <vector>

struct TSheetCellStyle {
    bool Bold = false;
    bool ThinBottomBorder = false;
    // A number shown as a date (the number counts days as the model's date-times do).
    bool Date = false;
    // Font size in points; 0 keeps the workbook's default.
    int FontSize = 0;
    // Thin borders on the other sides, the horizontal alignment and wrapped text.
    bool ThinLeftBorder = false;
    bool ThinTopBorder = false;
    bool ThinRightBorder = false;
    enum TAlign { alDefault, alLeft, alCenter, alRight };
    TAlign Align = alDefault;
    bool Wrap = false;
    auto Key() const
    {
        return std::tuple(Bold, ThinBottomBorder, Date, FontSize, ThinLeftBorder, ThinTopBorder, ThinRightBorder,
                          int(Align), Wrap);
    }
    bool operator<(const TSheetCellStyle& o) const { return Key() < o.Key(); }
    bool IsPlain() const { return Key() == TSheetCellStyle().Key(); }
};

class TXlsxWriter {
  public:
    explicit TXlsxWriter(const QString& fileName);
    ~TXlsxWriter();
    TXlsxWriter(const TXlsxWriter&) = delete;
    TXlsxWriter& operator=(const TXlsxWriter&) = delete;

    // Adds a sheet at the end and returns its index; raises ESheetError for a name the format refuses
    // (empty, too long, a duplicate, or holding []:*?/\).
    int AddSheet(const QString& name);
    int SheetCount() const { return int(FSheets.size()); }
    // A name the format takes for a sheet titled so, next to the names taken already: the characters a
    // sheet name cannot hold dropped, cut to 30 characters, a repeat numbered " (2)", " (3)" ... within the
    // same length, and "Sheet" for a title left empty. Names compare ignoring case, as spreadsheets do.
    static QString SheetNameFor(const QString& title, const QStringList& taken);
    // The sheet shows no grid lines, on screen or printed.
    void HideGridLines(int sheet);

    void WriteText(int sheet, int row, int col, const QString& text, const TSheetCellStyle& style = {});
    void WriteNumber(int sheet, int row, int col, double value, const TSheetCellStyle& style = {});
    // A boolean cell (TRUE or FALSE in the spreadsheet).
    void WriteBoolean(int sheet, int row, int col, bool value, const TSheetCellStyle& style = {});
    // A date cell: the date-time's days as a number, shown as a date.
    void WriteDate(int sheet, int row, int col, double dateTime, TSheetCellStyle style = {});
    // Gives each column of the range the width of its longest cell text written so far.
    void AutoFitColumns(int sheet, int firstCol, int lastCol);

    // Writes the file; raises ESheetError when it cannot. The writer is spent afterwards.
    void Save();

  private:
    struct Sheet;
    Sheet& SheetAt(int index);
    struct lxw_format* Format(const TSheetCellStyle& style);
    void Check(int code, const QString& what) const;

    QString FFileName;
    struct lxw_workbook* FWorkbook;
    std::vector<std::unique_ptr<Sheet>> FSheets;
    std::map<TSheetCellStyle, struct lxw_format*> FFormats;
};
