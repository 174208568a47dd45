/*
 * Runs a report with a text grid as its export filter and writes the collected texts as a
 * workbook, RTF, HTML, plain text or CSV. ExportReport drives this: the grid stores texts as they
 * arrive, and the chosen writer asks Rows() for them in reading order. Four writers build the
 * whole document in memory for WriteFile, while the workbook goes through TXlsxWriter. Text, RTF
 * and HTML mark a change of page; CSV and the workbook let the pages run on.
 */
#include "reports/framework/ReportExports.h"

#include "platform/rtl/SysUtils.h"
#include "platform/sheet/XlsxWriter.h"

#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace {

// Texts whose tops differ by less than this (tenths of a millimetre) share a row: the tops of one band's
// labels come from the same printer pixel, so only rounding separates them.
constexpr double RowTolerance = 0.05;
// The text export's character grid: ten characters an inch.
constexpr double TextColumnWidth = 25.4;

// QSaveFile writes to a temporary file and puts it in place only on commit. A failed open, a short
// write or a failed commit therefore raises and leaves a file already under that name as it was.
void WriteFile(const QString& fileName, const QByteArray& data)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: 5" net becomes "5"" net".
QString CsvField(const QString& text)
{
    static const QString special = QStringLiteral(",\"\r\n");
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return special.contains(c); }))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString HtmlCell(const QString& text)
{
    QString escaped = text.toHtmlEscaped();
    // Done after the escaping, which would otherwise turn the tag's own angle brackets into
    // visible text.
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return escaped;
}

QByteArray RtfText(const QString& text)
{
    QByteArray out;
    for (QChar c : text) {
        // Works on UTF-16 units, so a character outside the basic plane gives two codes, one for
        // each surrogate. Units above 32767 turn negative: 65281 is written as -255.
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            out += '\\';
            out += char(u);
        } else if (c == QLatin1Char('\n')) {
            // The blank ends the control word and is not shown; without it, letters that follow
            // would be read as part of the word.
            out += "\\line ";
        } else if (c == QLatin1Char('\r')) {
            continue;
        } else if (u < 0x80) {
            out += char(u);
        } else {
            // RTF takes a signed 16-bit code and a fallback character for readers without Unicode.
            out += "\\u" + QByteArray::number(int(short(u))) + '?';
        }
    }
    return out;
}

} // namespace

QStringList TReportExportRow::Texts() const
{
    QStringList texts;
    for (const TQRExportText& cell : Cells)
        texts << cell.Text;
    return texts;
}

void TReportTextGrid::AddText(const TQRExportText& text)
{
    FItems.push_back(text);
    FPageCount = std::max(FPageCount, text.Page);
}

std::vector<TReportExportRow> TReportTextGrid::Rows() const
{
    // Sorts a copy, so Items() keeps the order of arrival. Each call sorts again, which is why the
    // writers call it once and loop over the result.
    std::vector<TQRExportText> items = FItems;
    std::stable_sort(items.begin(), items.end(), [](const TQRExportText& a, const TQRExportText& b) {
        if (a.Page != b.Page)
            return a.Page < b.Page;
        return a.Y < b.Y - RowTolerance;
    });
    std::vector<TReportExportRow> rows;
    for (const TQRExportText& item : items) {
        // The distance is measured from the row's first text, whose top the row keeps. With a row
        // at 100.00, a text at 100.03 joins it and one at 100.20 opens a new row; a new page does
        // so at any height.
        if (rows.empty() || rows.back().Page != item.Page || std::abs(rows.back().Top - item.Y) >= RowTolerance) {
            TReportExportRow row;
            row.Page = item.Page;
            row.Top = item.Y;
            rows.push_back(row);
        }
        rows.back().Cells.push_back(item);
    }
    // Cells are ordered only now, because texts of one row may differ slightly in their tops.
    // Texts with the same X keep their order of arrival.
    for (TReportExportRow& row : rows)
        std::stable_sort(row.Cells.begin(), row.Cells.end(),
                         [](const TQRExportText& a, const TQRExportText& b) { return a.X < b.X; });
    return rows;
}

QString ReportToText(const TReportTextGrid& grid)
{
    QString out;
    int page = 0;
    for (const TReportExportRow& row : grid.Rows()) {
        // Breaks go between pages, not before the first. A page without texts has no row, so going
        // from page 1 to page 3 gives a single form feed.
        if (page != 0 && row.Page != page)
            out += QLatin1Char('\f');
        page = row.Page;
        QString line;
        for (const TQRExportText& cell : row.Cells) {
            // X is in tenths of a millimetre, so 254 (one inch) lands in column 10. A text left of
            // the paper's edge is held at column 0.
            const int column = std::max(0, int(std::lround(cell.X / TextColumnWidth)));
            // The blank keeps neighbours apart when the text before already reaches past this
            // column; the padding then adds nothing and the cell shifts right.
            if (!line.isEmpty())
                line += QLatin1Char(' ');
            if (line.size() < column)
                line = line.leftJustified(column, QLatin1Char(' '));
            // A line break inside a cell would split the row over two lines of the file.
            QString text = cell.Text;
            text.replace(QLatin1Char('\n'), QLatin1Char(' '));
            line += text;
        }
        out += line + QLatin1Char('\n');
    }
    return out;
}

QString ReportToCsv(const TReportTextGrid& grid)
{
    QString out;
    for (const TReportExportRow& row : grid.Rows()) {
        QStringList fields;
        for (const QString& text : row.Texts())
            fields << CsvField(text);
        // A row has as many fields as it has texts; short rows are not padded, so a field's place
        // tells nothing about its column on paper.
        out += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return out;
}

QString ReportToHtml(const TReportTextGrid& grid, const QString& title)
{
    QString out = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                                 "</head>\n<body>\n")
                      .arg(title.toHtmlEscaped());
    int page = 0;
    for (const TReportExportRow& row : grid.Rows()) {
        // Each page gets its own table. Page 0 means that no table is open yet, so this relies on
        // page numbers from 1 up; a report without rows gets an empty body.
        if (row.Page != page) {
            if (page != 0)
                out += QStringLiteral("</table>\n");
            out += QStringLiteral("<table>\n");
            page = row.Page;
        }
        out += QStringLiteral("<tr>");
        for (const QString& text : row.Texts())
            out += QStringLiteral("<td>") + HtmlCell(text) + QStringLiteral("</td>");
        out += QStringLiteral("</tr>\n");
    }
    if (page != 0)
        out += QStringLiteral("</table>\n");
    out += QStringLiteral("</body>\n</html>\n");
    return out;
}

QByteArray ReportToRtf(const TReportTextGrid& grid)
{
    QByteArray out = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n";
    int page = 0;
    for (const TReportExportRow& row : grid.Rows()) {
        if (page != 0 && row.Page != page)
            out += "\\page\n";
        page = row.Page;
        QByteArrayList cells;
        for (const QString& text : row.Texts())
            cells << RtfText(text);
        out += cells.join("\\tab ") + "\\par\n";
    }
    out += "}\n";
    return out;
}

void WriteReportXlsx(const TReportTextGrid& grid, const QString& fileName)
{
    TXlsxWriter writer(fileName);
    const int sheet = writer.AddSheet(QStringLiteral("Report"));
    // Counts on across pages, so the sheet is one unbroken block of rows.
    int r = 0;
    int columns = 0;
    for (const TReportExportRow& row : grid.Rows()) {
        const QStringList texts = row.Texts();
        for (int c = 0; c < texts.size(); ++c)
            writer.WriteText(sheet, r, c, texts[c]);
        columns = std::max(columns, int(texts.size()));
        ++r;
    }
    // With no rows the last column would be -1, so the fitting is skipped.
    if (columns > 0)
        writer.AutoFitColumns(sheet, 0, columns - 1);
    writer.Save();
}

const std::vector<TReportExportFormat>& ReportExportFormats()
{
    // Built once and kept until the program ends, so the pointers FindReportExportFormat returns
    // into it stay valid.
    static const std::vector<TReportExportFormat> formats = {
        {QStringLiteral("xlsx"), QStringLiteral("Excel workbook"),
         [](const TReportTextGrid& grid, const QString&, const QString& fileName) { WriteReportXlsx(grid, fileName); }},
        {QStringLiteral("rtf"), QStringLiteral("Rich Text Format"),
         [](const TReportTextGrid& grid, const QString&, const QString& fileName) {
             WriteFile(fileName, ReportToRtf(grid));
         }},
        {QStringLiteral("htm"), QStringLiteral("HTML document"),
         [](const TReportTextGrid& grid, const QString& title, const QString& fileName) {
             WriteFile(fileName, ReportToHtml(grid, title).toUtf8());
         }},
        {QStringLiteral("txt"), QStringLiteral("Text file"),
         [](const TReportTextGrid& grid, const QString&, const QString& fileName) {
             WriteFile(fileName, ReportToText(grid).toUtf8());
         }},
        {QStringLiteral("csv"), QStringLiteral("Comma separated values"),
         [](const TReportTextGrid& grid, const QString&, const QString& fileName) {
             WriteFile(fileName, ReportToCsv(grid).toUtf8());
         }},
    };
    return formats;
}

const TReportExportFormat* FindReportExportFormat(const QString& extension)
{
    for (const TReportExportFormat& format : ReportExportFormats())
        if (format.Extension.compare(extension, Qt::CaseInsensitive) == 0)
            return &format;
    return nullptr;
}

QString ReportExportFilter(const TReportExportFormat& format)
{
    return QStringLiteral("%1 (*.%2)").arg(format.Description, format.Extension);
}

bool CollectReportTexts(TQuickRep& report, TReportTextGrid& grid)
{
    // The texts are added to what the grid already holds, so pass a fresh grid for each run.
    report.ExportToFilter(grid);
    return !grid.Items().empty();
}

QString NoReportTextMessage()
{
    return QStringLiteral("The report has no text to export, so no file was written. Export PDF saves its pages as "
                          "they are shown.");
}

void ExportReport(TQuickRep& report, const TReportExportFormat& format, const QString& fileName)
{
    TReportTextGrid grid;
    // Checked before Write is called, so a report of pictures leaves no file behind.
    if (!CollectReportTexts(report, grid))
        throw Exception(NoReportTextMessage());
    format.Write(grid, report.ReportTitle, fileName);
}
