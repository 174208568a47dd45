#pragma once
// The data exports of a report: the report runs again in export mode, its printables hand their texts, and
// the texts become rows and cells. A row is the texts of one page that share a top, its cells the texts in
// x order. Each format writes the rows of all pages, page after page.
#include "platform/report/QuickRep.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// One row of exported texts.
struct TReportExportRow {
    int Page = 0;
    double Top = 0; // tenths of a millimetre from the paper's top
    std::vector<TQRExportText> Cells;
    QStringList Texts() const;
};

// Collects the texts of an export run and groups them into rows.
class TReportTextGrid : public TQRExportFilter {
  public:
    void AddText(const TQRExportText& text) override;
    // The rows of all pages: pages in order, rows top to bottom, cells left to right.
    std::vector<TReportExportRow> Rows() const;
    int PageCount() const { return FPageCount; }
    const std::vector<TQRExportText>& Items() const { return FItems; }

  private:
    std::vector<TQRExportText> FItems;
    int FPageCount = 0;
};

// A file format of the data exports; Write raises an exception (EInOutError, ESheetError) when the file
// cannot be written.
struct TReportExportFormat {
    QString Extension; // without the dot, as in the dialog's filter
    QString Description;
    std::function<void(const TReportTextGrid& grid, const QString& title, const QString& fileName)> Write;
};

// The formats in the order they are searched.
const std::vector<TReportExportFormat>& ReportExportFormats();
// The first format with the extension, ignoring case; none when there is none.
const TReportExportFormat* FindReportExportFormat(const QString& extension);
// "<description> (*.<ext>)".
QString ReportExportFilter(const TReportExportFormat& format);

// The writers behind the formats (fields are escaped or quoted as each format needs).
QString ReportToText(const TReportTextGrid& grid);
QString ReportToCsv(const TReportTextGrid& grid);
QString ReportToHtml(const TReportTextGrid& grid, const QString& title);
QByteArray ReportToRtf(const TReportTextGrid& grid);
void WriteReportXlsx(const TReportTextGrid& grid, const QString& fileName);

// Runs the report in export mode and collects its texts; false when its pages hold no text at all (a report
// whose pages are pictures), which no file can show.
bool CollectReportTexts(TQuickRep& report, TReportTextGrid& grid);
// What the user is told instead of an empty file.
QString NoReportTextMessage();

// Runs the report in export mode and writes its texts in the format; raises as the format's Write does, and
// raises with NoReportTextMessage, writing nothing, when the report has no text.
void ExportReport(TQuickRep& report, const TReportExportFormat& format, const QString& fileName);
