// The data exports: texts handed by the printables, grouped into rows and written in each format.
#include "reports/framework/ReportExports.h"
#include "platform/sheet/XlsxReader.h"
#include "tests/support/ListReport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// RFC 4180 records: quoted fields may hold commas, doubled quotes and line breaks.
std::vector<QStringList> ParseCsv(const QString& text)
{
    // Walks the text one character at a time, with quoted telling whether separators count. The
    // input "a""b",c followed by CR LF gives one record with the fields a"b and c.
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // The doubled quote has to be tested before the single one, or its first half would
            // close the field. The extra step of i skips the second half.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            record << field;
            field.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            // Only CR LF outside quotes ends a record. A CR or LF on its own falls through to the
            // last branch and becomes part of the field.
            record << field;
            records.push_back(record);
            record.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // Whatever follows the last CR LF is dropped, so a file whose last record lacks its line end
    // comes out one record short.
    return records;
}

class ReportExportsTest : public ::testing::Test {
  protected:
    // Runs the whole report into a fresh grid. Each call sees the report's present names and
    // positions, so tests change those first.
    TReportTextGrid Export(TTestListReport& report)
    {
        TReportTextGrid grid;
        report.ExportToFilter(grid);
        return grid;
    }
    QByteArray ReadFile(const QString& name)
    {
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }
    // Each test gets a directory of its own, which is deleted with its contents when the fixture
    // goes.
    QTemporaryDir FDir;
};

TEST_F(ReportExportsTest, EachLabelHandsOneTextPerPage)
{
    TTestListReport report(50);
    const TReportTextGrid grid = Export(report);
    // Fifty names need three pages, so the comparison below also covers texts repeated on later
    // pages.
    ASSERT_EQ(grid.PageCount(), 3);
    for (int page = 1; page <= 3; ++page) {
        QStringList handed;
        for (const TQRExportText& item : grid.Items())
            if (item.Page == page)
                handed << item.Text;
        QStringList drawn = PageTexts(report.QRPrinter(), page);
        // Sorting leaves the order of printing out of the comparison but keeps duplicates. "Club"
        // stands in many rows, and each occurrence must be matched by one drawn text.
        handed.sort();
        drawn.sort();
        EXPECT_EQ(handed, drawn) << "page " << page;
    }
}

TEST_F(ReportExportsTest, RowsShareATopAndCellsFollowX)
{
    TTestListReport report(3);
    // Handed right to left: the row still reads left to right.
    report.ColumnHeader->Printables()[0]->Left = 900;
    report.ColumnHeader->Printables()[1]->Left = 0;
    const std::vector<TReportExportRow> rows = Export(report).Rows();
    std::vector<QStringList> texts;
    for (const TReportExportRow& row : rows)
        texts.push_back(row.Texts());
    // Only the column header was moved, so it alone reads Club before Name. The rows come in page
    // order: title, column header, group, three players and footer.
    const std::vector<QStringList> expected = {
        {QStringLiteral("Player List")},
        {QStringLiteral("Club"), QStringLiteral("Name")},
        {QStringLiteral("Group 1")},
        {QStringLiteral("Player 01"), QStringLiteral("Club")},
        {QStringLiteral("Player 02"), QStringLiteral("Club")},
        {QStringLiteral("Player 03"), QStringLiteral("Club")},
        {QStringLiteral("Page 1 of 1")},
    };
    EXPECT_EQ(texts, expected);
}

TEST_F(ReportExportsTest, CsvQuotesCommasAndQuotes)
{
    TTestListReport report(2);
    report.Names[0] = QStringLiteral("Smith, \"Jr\"");
    report.Names[1] = QStringLiteral("Line\nbreak");
    const std::vector<QStringList> records = ParseCsv(ReportToCsv(Export(report)));
    // Six records are the title, column header, group, two players and footer, which puts the
    // players at 3 and 4. A line break in a name that went unquoted would change what the parser
    // gives back.
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[3], (QStringList{QStringLiteral("Smith, \"Jr\""), QStringLiteral("Club")}));
    EXPECT_EQ(records[4], (QStringList{QStringLiteral("Line\nbreak"), QStringLiteral("Club")}));
}

TEST_F(ReportExportsTest, HtmlEscapesTextsAndHasOneTablePerPage)
{
    TTestListReport report(50);
    report.Names[0] = QStringLiteral("<b>Lee</b> & Co");
    report.ReportTitle = QStringLiteral("A <list>");
    const QString html = ReportToHtml(Export(report), report.ReportTitle);
    // The ampersands of the escapes must not be escaped again: "<b>" becomes "&lt;b&gt;", and only
    // the name's own "&" becomes "&amp;".
    EXPECT_TRUE(html.contains(QStringLiteral("<td>&lt;b&gt;Lee&lt;/b&gt; &amp; Co</td>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>Lee")));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>A &lt;list&gt;</title>")));
    EXPECT_EQ(html.count(QStringLiteral("<table>")), 3);
    EXPECT_EQ(html.count(QStringLiteral("</table>")), 3);
}

TEST_F(ReportExportsTest, TextPlacesCellsOnACharacterGrid)
{
    TTestListReport report(30);
    const QString text = ReportToText(Export(report));
    const QStringList pages = text.split(QLatin1Char('\f'));
    // The form feed stands between pages only. One after the last page would make a third part
    // here.
    ASSERT_EQ(pages.size(), 2);
    const QStringList lines = pages[0].split(QLatin1Char('\n'));
    // Ten characters an inch: the 10 mm margin is column 4, 80 mm further on column 35.
    const QString header = lines.value(1);
    // Columns are rounded to the nearest character: 10 mm is 3.94 tenths of an inch and gives 4,
    // 90 mm is 35.43 and gives 35.
    EXPECT_EQ(header.indexOf(QStringLiteral("Name")), 4);
    EXPECT_EQ(header.indexOf(QStringLiteral("Club")), 35);
    EXPECT_TRUE(pages[1].startsWith(QStringLiteral("    Player List\n")));
}

TEST_F(ReportExportsTest, RtfHasAParagraphPerRowAndEscapes)
{
    TTestListReport report(30);
    report.Names[0] = QStringLiteral("{Müller}\\");
    const QByteArray rtf = ReportToRtf(Export(report));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    // Braces and backslashes get a backslash in front. The letter ü is written as its code 252
    // with "?" as the substitute for readers without Unicode, and a tab parts the cells.
    EXPECT_TRUE(rtf.contains("\\{M\\u252?ller\\}\\\\\\tab Club\\par"));
    // Two pages need one break between them, with none after the last.
    EXPECT_EQ(rtf.count("\\page"), 1);
    TReportTextGrid grid = Export(report);
    // The line feed is part of the search so that longer control words beginning with \par are not
    // counted.
    EXPECT_EQ(rtf.count("\\par\n"), qsizetype(grid.Rows().size()));
}

TEST_F(ReportExportsTest, XlsxHoldsOneRowPerRow)
{
    TTestListReport report(30);
    const TReportExportFormat* xlsx = FindReportExportFormat(QStringLiteral("XLSX"));
    // The pointer is dereferenced below, so a missing format must stop the test here.
    ASSERT_NE(xlsx, nullptr);
    const QString file = FDir.filePath(QStringLiteral("report.xlsx"));
    ExportReport(report, *xlsx, file);
    const TWorkbook book = ReadXlsxWorkbook(file);
    ASSERT_EQ(book.SheetCount(), 1);
    const TSheet& sheet = book.Sheet(0);
    const std::vector<TReportExportRow> rows = Export(report).Rows();
    // The rows of both pages follow one another on a single sheet. Rows and columns count from 0:
    // row 0 is the title, 1 the column header, 2 the group and 3 the first player.
    ASSERT_EQ(sheet.RowCount(), int(rows.size()));
    EXPECT_EQ(sheet.Text(1, 0), QStringLiteral("Name"));
    EXPECT_EQ(sheet.Text(1, 1), QStringLiteral("Club"));
    EXPECT_EQ(sheet.Text(3, 0), QStringLiteral("Player 01"));
}

TEST_F(ReportExportsTest, FormatsAreFoundIgnoringCaseAndFilterNamesThem)
{
    const QStringList extensions{QStringLiteral("xlsx"), QStringLiteral("rtf"), QStringLiteral("htm"),
                                 QStringLiteral("txt"), QStringLiteral("csv")};
    for (const QString& ext : extensions) {
        const TReportExportFormat* format = FindReportExportFormat(ext.toUpper());
        ASSERT_NE(format, nullptr) << ext.toStdString();
        EXPECT_EQ(format->Extension, ext);
        EXPECT_EQ(ReportExportFilter(*format), format->Description + QStringLiteral(" (*.") + ext + QLatin1Char(')'));
    }
    // The extension must match as a whole: "xls" is not taken for the start of "xlsx".
    EXPECT_EQ(FindReportExportFormat(QStringLiteral("xls")), nullptr);
}

TEST_F(ReportExportsTest, EveryFormatRaisesForAnUnwritableFile)
{
    TTestListReport report(3);
    for (const TReportExportFormat& format : ReportExportFormats()) {
        // The folder "missing" is not created, so no format can open its file. The error must
        // reach the caller as an exception, and no file may be left behind.
        const QString file = FDir.filePath(QStringLiteral("missing/report.") + format.Extension);
        EXPECT_THROW(ExportReport(report, format, file), Exception) << format.Extension.toStdString();
        EXPECT_FALSE(QFile::exists(file));
    }
}

} // namespace
