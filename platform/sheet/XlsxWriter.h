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
    // A number shown as a date with its time of day (takes precedence over Date).
    bool DateTime = false;
    // A number shown as the time of day of its fraction (takes precedence over Date and DateTime).
    bool TimeOfDay = false;
    // Font size in points; 0 keeps the workbook's default.
    int FontSize = 0;
    // Thin borders on the other sides, the horizontal alignment and wrapped text.
    bool ThinLeftBorder = false;
    bool ThinTopBorder = false;
    bool ThinRightBorder = false;
    enum TAlign { alDefault, alLeft, alCenter, alRight };
    TAlign Align = alDefault;
    bool Wrap = false;
    // A solid red background (marks a cell as unavailable in the planning grids).
    bool RedFill = false;
    // Text turned by the angle in degrees, -90 to 90 (negative reads downwards).
    int Rotation = 0;
    // Text at the top of the cell rather than the bottom.
    bool AlignTop = false;
    // A number shown as money: thousands grouped, two decimals ("#,##0.00").
    bool Money = false;
    auto Key() const
    {
        return std::tuple(Bold, ThinBottomBorder, Date, FontSize, ThinLeftBorder, ThinTopBorder, ThinRightBorder,
                          int(Align), Wrap, DateTime, TimeOfDay, RedFill, Rotation, AlignTop, Money);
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
    // A formula cell ("SUM(D4:D13)", without the leading "="); the spreadsheet program computes its value.
    void WriteFormula(int sheet, int row, int col, const QString& formula, const TSheetCellStyle& style = {});
    // A boolean cell (TRUE or FALSE in the spreadsheet).
    void WriteBoolean(int sheet, int row, int col, bool value, const TSheetCellStyle& style = {});
    // A date cell: the date-time's days as a number, shown as a date.
    void WriteDate(int sheet, int row, int col, double dateTime, TSheetCellStyle style = {});
    // A date-and-time cell: the days and the fraction of the day, shown with the time.
    void WriteDateTime(int sheet, int row, int col, double dateTime, TSheetCellStyle style = {});
    // A cell with a style but no value (a border or a fill only).
    void WriteBlank(int sheet, int row, int col, const TSheetCellStyle& style);
    // The column's width in 1/256 of a character of the default font, as spreadsheet files count it.
    void SetColumnWidth256(int sheet, int col, int width256);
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
