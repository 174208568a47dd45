/*
 * Checks the xlsx writer and reader against each other, and the reader alone against files built
 * by hand. Most tests write a workbook into a temporary folder, call Save, and then look at the
 * TWorkbook that ReadXlsxWorkbook returns for the same path. Hand-built archives from WriteZip
 * cover forms that the writer does not show here, and broken parts that must end in ESheetError.
 * Cell formats are not looked up through the reader but in the raw styles part, which StylesPart
 * unpacks. Rows, columns and sheet numbers count from 0, while references such as A1 count rows
 * from 1.
 */
#include "platform/sheet/XlsxReader.h"
#include "platform/sheet/XlsxWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

TEST(Sheet, CellReferencesRoundTrip)
{
    // Column letters count from 1 without a zero digit, so the cases sit where a letter is added.
    // ZZ is 26*26+26 = 702, thus column 701, and AAA follows as 702. XFD is 24*676+6*26+4 = 16384,
    // thus column 16383, the last one an xlsx sheet can have.
    const struct {
        int Row, Col;
        const char* Ref;
    } cases[] = {{0, 0, "A1"},    {9, 25, "Z10"},   {0, 26, "AA1"},
                 {1, 701, "ZZ2"}, {0, 702, "AAA1"}, {1048575, 16383, "XFD1048576"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CellReference(c.Row, c.Col), c.Ref);
        int row = -1, col = -1;
        ASSERT_TRUE(ParseCellReference(QString::fromLatin1(c.Ref), row, col)) << c.Ref;
        EXPECT_EQ(row, c.Row);
        EXPECT_EQ(col, c.Col);
    }
    // From here on the values serve only as output arguments; after a refused reference they are
    // not looked at.
    int row, col;
    EXPECT_TRUE(ParseCellReference("b3", row, col));
    EXPECT_EQ(col, 1);
    // A reference needs letters, then a row number from 1 up, and nothing after it. Ä counts as a
    // letter in Unicode but not as a column letter, so a plain is-letter test in the parser would
    // let the last case through.
    for (const char* bad : {"", "A", "1", "A0", "A-1", "1A", "A1B", "ÄB1"})
        EXPECT_FALSE(ParseCellReference(QString::fromUtf8(bad), row, col)) << bad;
}

class SheetFiles : public ::testing::Test {
  protected:
    QString Path(const QString& name) const { return FDir.filePath(name); }
    // Each test gets its own fixture object and so its own empty folder, which is removed with its
    // files when the test ends.
    QTemporaryDir FDir;
};

TEST_F(SheetFiles, WrittenWorkbookReadsBack)
{
    const QString file = Path("book.xlsx");
    {
        TXlsxWriter book(file);
        const int a = book.AddSheet("Log");
        const int b = book.AddSheet("Zahlen äö");
        TSheetCellStyle bold;
        bold.Bold = true;
        book.WriteText(a, 0, 0, "Header", bold);
        // An XML parser turns a literal CR LF into a single LF, so the carriage return survives
        // only if the writer escapes it. The markup characters must be escaped as well.
        book.WriteText(a, 2, 3, "line 1\r\nline 2 <&> \"q\"");
        book.WriteText(a, 3, 0, ""); // an empty text is a blank cell
        // In this format _x0041_ is the escape for the letter A. The writer has to escape the
        // first underscore, or the text would come back as "A stays".
        book.WriteText(a, 1, 0, "_x0041_ stays");
        book.WriteNumber(b, 0, 1, 2.5);
        book.WriteNumber(b, 4, 0, -1234567.125, bold);
        book.WriteText(b, 1, 1, "Header"); // the same text again shares one string
        book.AutoFitColumns(a, 0, 3);
        book.Save();
    }
    const TWorkbook wb = ReadXlsxWorkbook(file);
    ASSERT_EQ(wb.SheetNames(), QStringList({"Log", "Zahlen äö"}));
    // Sheets are found by name without regard to case.
    const TSheet* log = wb.FindSheet("LOG");
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->Text(0, 0), "Header");
    EXPECT_TRUE(log->Cell(0, 0).Bold);
    EXPECT_EQ(log->Cell(2, 3).Kind, TSheetCellKind::Text);
    EXPECT_EQ(log->Text(2, 3), "line 1\r\nline 2 <&> \"q\"");
    EXPECT_FALSE(log->Cell(2, 3).Bold);
    EXPECT_EQ(log->Cell(1, 1).Kind, TSheetCellKind::Empty);
    EXPECT_EQ(log->Text(1, 0), "_x0041_ stays");
    EXPECT_EQ(log->Cell(3, 0).Kind, TSheetCellKind::Empty);
    // The blank text in row 3 does not stretch the sheet: the last filled row is 2, which gives 3
    // rows, and the last filled column is 3, which gives 4 columns.
    EXPECT_EQ(log->RowCount(), 3);
    EXPECT_EQ(log->ColCount(), 4);
    const TSheet& numbers = wb.Sheet(1);
    EXPECT_EQ(numbers.Cell(0, 1).Kind, TSheetCellKind::Number);
    EXPECT_DOUBLE_EQ(numbers.Cell(0, 1).Number, 2.5);
    EXPECT_DOUBLE_EQ(numbers.Cell(4, 0).Number, -1234567.125);
    EXPECT_TRUE(numbers.Cell(4, 0).Bold);
    EXPECT_EQ(numbers.Text(1, 1), "Header");
    EXPECT_EQ(wb.FindSheet("missing"), nullptr);
}

TEST_F(SheetFiles, WriterRefusesBadNamesAndSpentWorkbooks)
{
    const QString file = Path("bad.xlsx");
    TXlsxWriter book(file);
    book.AddSheet("Log");
    // Sheet names must be unique, not empty, free of characters such as the slash, and at most 31
    // characters long; 32 is the first length refused.
    EXPECT_THROW(book.AddSheet("Log"), ESheetError);
    EXPECT_THROW(book.AddSheet("a/b"), ESheetError);
    EXPECT_THROW(book.AddSheet(""), ESheetError);
    EXPECT_THROW(book.AddSheet(QString(32, 'x')), ESheetError);
    // Only sheet 0 exists at this point, so index 1 also shows that the refused names above left
    // no sheet behind.
    EXPECT_THROW(book.WriteText(1, 0, 0, "no such sheet"), ESheetError);
    book.Save();
    EXPECT_TRUE(QFile::exists(file));
    // Save can be called once and closes the book: later writes and a second Save both throw.
    EXPECT_THROW(book.WriteText(0, 0, 0, "late"), ESheetError);
    EXPECT_THROW(book.Save(), ESheetError);
}

TEST_F(SheetFiles, UnsavedWriterLeavesNoFileAndUnwritableFolderFails)
{
    {
        // The writer goes out of scope without Save, and its destructor must not create the file.
        TXlsxWriter book(Path("never.xlsx"));
        book.WriteText(book.AddSheet("S"), 0, 0, "x");
    }
    EXPECT_FALSE(QFile::exists(Path("never.xlsx")));
    // A path that cannot be written is accepted by the constructor and by AddSheet; the error
    // comes from Save.
    TXlsxWriter book(Path("missing/folder/book.xlsx"));
    book.AddSheet("S");
    EXPECT_THROW(book.Save(), ESheetError);
}

TEST_F(SheetFiles, ReaderRefusesWhatIsNoWorkbook)
{
    EXPECT_THROW(ReadXlsxWorkbook(Path("absent.xlsx")), ESheetError);
    // This file exists and can be opened but is no zip archive, unlike the absent one above.
    QFile text(Path("text.xlsx"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just text");
    text.close();
    EXPECT_THROW(ReadXlsxWorkbook(text.fileName()), ESheetError);
}

namespace {
// A workbook put together part by part, as other programs write them.
void WriteZip(const QString& fileName, const std::vector<std::pair<const char*, QByteArray>>& parts)
{
    // The ASSERT macros return from this helper only, which is why it returns void; the calling
    // test carries on after a failure here.
    zipFile zf = zipOpen64(QFile::encodeName(fileName).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zf, nullptr);
    for (const auto& [name, data] : parts) {
        ASSERT_EQ(zipOpenNewFileInZip64(zf, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                        Z_DEFAULT_COMPRESSION, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zf, data.constData(), unsigned(data.size())), ZIP_OK);
        // An entry has to be closed before the next is opened. The zipClose after the loop writes
        // the archive's directory, without which the file could not be read as a zip.
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
}

// The sheets stand in the order Second, First, against their sheetId values, and the relationship
// namespace has the prefix x instead of the usual r. Sheet order must therefore come from the
// elements, and the id attribute from its namespace.
const char* const WorkbookXml =
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:x="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="Second" sheetId="2" x:id="rB"/><sheet name="First" sheetId="1" x:id="rA"/></sheets></workbook>)";
// One target is relative to the xl folder and the other is absolute with a leading slash; both
// must lead into xl/worksheets.
const char* const RelsXml =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rA" Target="worksheets/a.xml"/><Relationship Id="rB" Target="/xl/worksheets/b.xml"/></Relationships>)";
} // namespace

TEST_F(SheetFiles, ReaderTakesTheCellKindsOtherProgramsWrite)
{
    const QString file = Path("foreign.xlsx");
    // Only the first cell names its place, B2. Cells without a reference continue to the right,
    // from column 2 to column 6, and the row without a number follows row 2, so it has index 2 and
    // starts at column 0. Style s="1" leads to the font with b val="0", which is not bold, and
    // s="2" to the bold one.
    WriteZip(
        file,
        {
            {"xl/workbook.xml", WorkbookXml},
            {"xl/_rels/workbook.xml.rels", RelsXml},
            {"xl/sharedStrings.xml",
             R"(<sst><si><t>pl_x0009_ain_x005F_x0041_</t></si><si><r><t>ri</t></r><r><rPr><b/></rPr><t xml:space="preserve">ch </t></r>)"
             R"(<rPh><t>phonetic</t></rPh></si></sst>)"},
            {"xl/styles.xml", R"(<styleSheet><fonts><font/><font><b val="0"/></font><font><b/></font></fonts>)"
                              R"(<cellXfs><xf fontId="0"/><xf fontId="1"/><xf fontId="2"/></cellXfs></styleSheet>)"},
            {"xl/worksheets/a.xml",
             R"(<worksheet><sheetData><row r="2"><c r="B2" t="s" s="2"><v>1</v></c><c t="inlineStr" s="1"><is><t>in</t><r><t>line</t></r></is></c>)"
             R"(<c t="b"><v>1</v></c><c t="e"><v>#N/A</v></c><c t="str"><f>A1</f><v>formula</v></c><c><v>1e3</v></c></row>)"
             R"(<row><c t="s"><v>0</v></c></row></sheetData></worksheet>)"},
            {"xl/worksheets/b.xml", R"(<worksheet><sheetData/></worksheet>)"},
        });
    const TWorkbook wb = ReadXlsxWorkbook(file);
    ASSERT_EQ(wb.SheetNames(), QStringList({"Second", "First"}));
    EXPECT_EQ(wb.Sheet(0).RowCount(), 0);
    const TSheet& s = wb.Sheet(1);
    // The text joins the runs "ri" and "ch " with the trailing blank kept, and leaves out the
    // phonetic text.
    EXPECT_EQ(s.Text(1, 1), "rich ");
    EXPECT_TRUE(s.Cell(1, 1).Bold);
    EXPECT_EQ(s.Text(1, 2), "inline");
    EXPECT_FALSE(s.Cell(1, 2).Bold);
    EXPECT_EQ(s.Cell(1, 3).Kind, TSheetCellKind::Boolean);
    EXPECT_EQ(s.Text(1, 3), "TRUE");
    EXPECT_EQ(s.Cell(1, 4).Kind, TSheetCellKind::Error);
    EXPECT_EQ(s.Text(1, 4), "#N/A");
    EXPECT_EQ(s.Text(1, 5), "formula");
    EXPECT_DOUBLE_EQ(s.Cell(1, 6).Number, 1000);
    // Escapes are decoded once: _x0009_ becomes a tab and _x005F_ an underscore. The _x0041_ that
    // results is not decoded again into A.
    EXPECT_EQ(s.Text(2, 0), "pl\tain_x0041_");
    EXPECT_EQ(s.RowCount(), 3);
}

TEST_F(SheetFiles, ReaderRefusesBrokenParts)
{
    // In order: a shared string index without such a string, a reference with the digit first, a
    // value that is no number, XML that breaks off, and a sheet listed in the workbook without its
    // part.
    const std::vector<std::pair<const char*, QByteArray>> sheets[] = {
        {{"xl/worksheets/a.xml", R"(<worksheet><sheetData><row><c t="s"><v>7</v></c></row></sheetData></worksheet>)"}},
        {{"xl/worksheets/a.xml", R"(<worksheet><sheetData><row><c r="1A"><v>1</v></c></row></sheetData></worksheet>)"}},
        {{"xl/worksheets/a.xml", R"(<worksheet><sheetData><row><c><v>x1</v></c></row></sheetData></worksheet>)"}},
        {{"xl/worksheets/a.xml", R"(<worksheet><sheetData><row>)"}},
        {}, // no part for the sheet
    };
    int n = 0;
    // The parts are copied because the loop adds the sound workbook, relationships and second
    // sheet to them, which leaves the first sheet as the only cause of an error.
    for (auto parts : sheets) {
        const QString file = Path(QStringLiteral("broken%1.xlsx").arg(n++));
        parts.push_back({"xl/workbook.xml", WorkbookXml});
        parts.push_back({"xl/_rels/workbook.xml.rels", RelsXml});
        parts.push_back({"xl/worksheets/b.xml", "<worksheet/>"});
        WriteZip(file, parts);
        EXPECT_THROW(ReadXlsxWorkbook(file), ESheetError) << n;
    }
}

TEST_F(SheetFiles, DateCellsHoldTheirDaysAndKeepOtherStyles)
{
    const QString file = Path("dates.xlsx");
    {
        TXlsxWriter book(file);
        const int s = book.AddSheet("Dates");
        TSheetCellStyle bold;
        bold.Bold = true;
        book.WriteDate(s, 0, 0, 45000.0);
        // A date cell is a number with a date format, so the half day passed to WriteDate is kept
        // in the value. Bold must combine with the date format here and stay free of it for the
        // plain number below.
        book.WriteDate(s, 1, 0, 36526.5, bold);
        book.WriteNumber(s, 2, 0, 7.0, bold);
        book.AutoFitColumns(s, 0, 0);
        book.Save();
    }
    const TWorkbook wb = ReadXlsxWorkbook(file);
    const TSheet& dates = wb.Sheet(0);
    EXPECT_EQ(dates.Cell(0, 0).Kind, TSheetCellKind::Number);
    EXPECT_DOUBLE_EQ(dates.Cell(0, 0).Number, 45000.0);
    EXPECT_FALSE(dates.Cell(0, 0).Bold);
    EXPECT_DOUBLE_EQ(dates.Cell(1, 0).Number, 36526.5);
    EXPECT_TRUE(dates.Cell(1, 0).Bold);
    EXPECT_TRUE(dates.Cell(2, 0).Bold);
}

// The styles part of a written workbook, as the file holds it.
static QByteArray StylesPart(const QString& file)
{
    unzFile zip = unzOpen(QFile::encodeName(file).constData());
    if (!zip)
        return {};
    QByteArray text;
    // If the archive, the part or its opening fails, the result stays empty, and the contains
    // checks of the caller then fail.
    if (unzLocateFile(zip, "xl/styles.xml", 0) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[4096];
        int n;
        // The read returns the number of bytes, 0 at the end and a negative value on an error, so
        // both of the latter end the loop.
        while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            text.append(buffer, n);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return text;
}

TEST_F(SheetFiles, DateTimeCellsKeepTheirTimeOfDayAndShowIt)
{
    const QString file = Path("datetimes.xlsx");
    {
        TXlsxWriter book(file);
        const int s = book.AddSheet("Times");
        TSheetCellStyle bold;
        bold.Bold = true;
        book.WriteDateTime(s, 0, 0, 46143.375);
        // Zero is a valid moment and must be stored as a number, not left out like an empty text.
        book.WriteDateTime(s, 1, 0, 0.0, bold);
        book.WriteDate(s, 2, 0, 46143.0);
        TSheetCellStyle time;
        time.TimeOfDay = true;
        // A time of day is a fraction of a day: 0.75 * 24 gives 18:00.
        book.WriteNumber(s, 3, 0, 0.75, time);
        book.Save();
    }
    const TWorkbook wb = ReadXlsxWorkbook(file);
    const TSheet& times = wb.Sheet(0);
    EXPECT_DOUBLE_EQ(times.Cell(0, 0).Number, 46143.375);
    EXPECT_EQ(times.Cell(1, 0).Kind, TSheetCellKind::Number);
    EXPECT_DOUBLE_EQ(times.Cell(1, 0).Number, 0.0);
    EXPECT_TRUE(times.Cell(1, 0).Bold);
    // The reader reports value and boldness, so the formats are checked in the file itself. The
    // quotes belong to the searched text: without the closing one, the date format would also be
    // found inside the date and time format.
    const QByteArray styles = StylesPart(file);
    EXPECT_TRUE(styles.contains("formatCode=\"dd-mm-yyyy hh:mm\"")) << styles.constData();
    EXPECT_TRUE(styles.contains("formatCode=\"dd-mm-yyyy\"")) << styles.constData();
    EXPECT_TRUE(styles.contains("formatCode=\"hh:mm\"")) << styles.constData();
    EXPECT_DOUBLE_EQ(times.Cell(3, 0).Number, 0.75);
}
