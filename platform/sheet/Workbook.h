#pragma once
// A workbook as read from a spreadsheet file: sheets in file order, each a sparse grid of cells addressed
// by 0-based row and column. Readers of the different file kinds fill it; importers only look.
#include "platform/rtl/SysUtils.h"

#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

ZJ_DECLARE_EXCEPTION(ESheetError, Exception)
// A file beyond one of the limits below; the message names the limit and where it was met.
ZJ_DECLARE_EXCEPTION(ESheetLimitError, ESheetError)

// What a workbook file may ask of the readers. Imports read files from anywhere (mailed in, downloaded), so
// a file made to exhaust memory stops at one of these, with its memory bounded, rather than taking the
// program down. The defaults hold lists of players and entries far larger than any tournament's.
struct TSheetLimits {
    static constexpr int MaxFormatRows = 1048576; // the last row a spreadsheet program can hold
    static constexpr int MaxFormatColumns = 16384; // column XFD
    static constexpr int MaxCellChars = 32767;     // the longest text a cell can hold
    qint64 FileBytes = 100LL << 20;           // the file as it lies on disk
    qint64 PartBytes = 256LL << 20;           // one part of an .xlsx once inflated
    qint64 TotalBytes = 512LL << 20;          // all parts of an .xlsx once inflated
    qint64 Cells = 2000000;                   // cells holding something, all sheets together
};

enum class TSheetCellKind { Empty, Text, Number, Boolean, Error };

struct TSheetCell {
    TSheetCellKind Kind = TSheetCellKind::Empty;
    QString Text;      // the text of text and error cells, "TRUE"/"FALSE" of Boolean cells
    double Number = 0; // numbers, dates as serial days, 1/0 for Booleans
    bool Bold = false;
    // The colour of a solid fill as the file gives it ("FFFF0000"); empty without one.
    QString Fill;
    bool Formula = false; // the value is the cached result of a formula
    QString FormulaText;  // the formula as the file holds it, without "="; empty for a shared one
    QString NumberFormat; // the custom number format of the cell's style ("#,##0.00"); empty for a built-in one
};

class TSheet {
  public:
    explicit TSheet(const QString& name) : FName(name) {}
    const QString& Name() const { return FName; }
    // One past the last row and column that hold a cell; 0 for an empty sheet.
    int RowCount() const { return FRowCount; }
    int ColCount() const { return FColCount; }
    // An empty cell for every address that holds none.
    const TSheetCell& Cell(int row, int col) const;
    // The text of a text cell, a number in its shortest form, "TRUE"/"FALSE"; empty for an empty cell.
    QString Text(int row, int col) const;
    void SetCell(int row, int col, const TSheetCell& cell);

  private:
    QString FName;
    std::map<std::pair<int, int>, TSheetCell> FCells;
    int FRowCount = 0;
    int FColCount = 0;
};

class TWorkbook {
  public:
    int SheetCount() const { return int(FSheets.size()); }
    const TSheet& Sheet(int index) const { return FSheets.at(size_t(index)); }
    // The sheet of that name ignoring the case of A-Z, nullptr when there is none.
    const TSheet* FindSheet(const QString& name) const;
    QStringList SheetNames() const;
    TSheet& AddSheet(const QString& name);

  private:
    std::vector<TSheet> FSheets;
};

// The column's letters ("A", "AB").
QString ColumnLetters(int col);
// "A1"-style reference of a 0-based cell address, and back (false for a malformed reference).
QString CellReference(int row, int col);
bool ParseCellReference(const QString& ref, int& row, int& col);
