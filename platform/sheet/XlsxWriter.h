#pragma once
// Writes an .xlsx workbook: sheets of text and number cells with a few cell styles and column widths.
// Nothing reaches the disk before Save; a writer destroyed unsaved leaves no file.
#include "platform/sheet/Workbook.h"

#include <QString>
#include <map>
#include <memory>
#include <vector>

struct TSheetCellStyle {
    bool Bold = false;
    bool ThinBottomBorder = false;
    bool operator<(const TSheetCellStyle& o) const
    {
        return std::pair(Bold, ThinBottomBorder) < std::pair(o.Bold, o.ThinBottomBorder);
    }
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

    void WriteText(int sheet, int row, int col, const QString& text, const TSheetCellStyle& style = {});
    void WriteNumber(int sheet, int row, int col, double value, const TSheetCellStyle& style = {});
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
