// The writer's font sizes, side borders, wrapping and hidden grid lines as the file's parts hold them, and
// the sheet names it makes from any title.
#include "platform/sheet/XlsxReader.h"
#include "platform/sheet/XlsxWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unzip.h>

namespace {

// Returns the inflated bytes of one part, read straight from the zip archive and not through the
// workbook reader. The result is empty when the archive does not open or the part is missing or
// cannot be opened.
QByteArray ZipPart(const QString& file, const char* part)
{
    QByteArray data;
    unzFile zip = unzOpen64(QFile::encodeName(file).constData());
    if (!zip)
        return data;
    if (unzLocateFile(zip, part, 0) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[4096];
        int read = 0;
        // unzReadCurrentFile returns the number of bytes read, 0 at the end of the part and a
        // negative value on an error; both end the loop, and what was read until then is kept.
        while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            data.append(buffer, read);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return data;
}

TEST(SheetStyles, FontSizeBordersWrapAndGridLinesReachTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("styles.xlsx");
    {
        // The block ends the writer's life before the file is opened again for the checks.
        TXlsxWriter book(file);
        const int framed = book.AddSheet("Framed");
        const int plain = book.AddSheet("Plain");
        book.HideGridLines(framed);
        TSheetCellStyle title;
        title.Bold = true;
        title.FontSize = 16;
        book.WriteText(framed, 0, 0, "Title", title);
        TSheetCellStyle box;
        box.ThinLeftBorder = true;
        box.ThinRightBorder = true;
        box.ThinTopBorder = true;
        box.Wrap = true;
        book.WriteText(framed, 1, 0, "two\nlines", box);
        book.WriteText(plain, 0, 0, "plain");
        book.Save();
    }
    const QByteArray styles = ZipPart(file, "xl/styles.xml");
    ASSERT_FALSE(styles.isEmpty());
    EXPECT_TRUE(styles.contains("<sz val=\"16\"/>")) << styles.constData();
    EXPECT_TRUE(styles.contains("<left style=\"thin\">")) << styles.constData();
    EXPECT_TRUE(styles.contains("<right style=\"thin\">"));
    EXPECT_TRUE(styles.contains("<top style=\"thin\">"));
    EXPECT_TRUE(styles.contains("wrapText=\"1\""));
    EXPECT_TRUE(ZipPart(file, "xl/worksheets/sheet1.xml").contains("showGridLines=\"0\""));
    // Sheets are numbered from 1 in the order they were added, so sheet2.xml is Plain, which kept
    // its grid lines: hiding them is a setting of the one sheet.
    EXPECT_FALSE(ZipPart(file, "xl/worksheets/sheet2.xml").contains("showGridLines=\"0\""));
    const TWorkbook read = ReadXlsxWorkbook(file);
    EXPECT_EQ(read.Sheet(0).Text(1, 0), "two\nlines");
    EXPECT_TRUE(read.Sheet(0).Cell(0, 0).Bold);
}

TEST(SheetStyles, AnyTitleBecomesANameTheWriterTakes)
{
    struct Case {
        const char* Title;
        QStringList Taken;
        const char* Name;
    };
    // Brackets, colon, slash, question mark and asterisk are dropped, apostrophes only at the
    // ends. A title with nothing left becomes Sheet. Taken names are compared without regard to
    // case, and a clash gets a number from 2 up; the text is shortened to make room, as 26
    // characters plus the four of " (2)" give 30.
    const Case cases[] = {
        {"Men's Singles-Main Draw", {}, "Men's Singles-Main Draw"},
        {"[U11] Boys: A/B?*", {}, "U11 Boys AB"},
        {"'quoted'", {}, "quoted"},
        {"[]", {}, "Sheet"},
        {"Sheet", {"SHEET"}, "Sheet (2)"},
        // Titles equal in their first 30 characters.
        {"Mixed Doubles Under 17 Years-Qualifying", {}, "Mixed Doubles Under 17 Years-Q"},
        {"Mixed Doubles Under 17 Years-Qualifying B", {"Mixed Doubles Under 17 Years-Q"}, "Mixed Doubles Under 17 Yea (2)"},
        {"Mixed Doubles Under 17 Years-Qualifying C",
         {"Mixed Doubles Under 17 Years-Q", "mixed doubles under 17 yea (2)"},
         "Mixed Doubles Under 17 Yea (3)"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TXlsxWriter book(dir.filePath("names.xlsx"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        const QString name = TXlsxWriter::SheetNameFor(QString::fromUtf8(c.Title), c.Taken);
        EXPECT_EQ(name, QString::fromUtf8(c.Name));
        EXPECT_LE(name.size(), 30);
    }
    // Every name made next to the ones before is one the writer takes.
    QStringList taken;
    for (const Case& c : cases) {
        // SheetNameFor is static and cannot know the sheets of the book, so the names made so far
        // are collected here and c.Taken is not used. The title [] now takes Sheet, and the title
        // Sheet after it becomes Sheet (2).
        const QString name = TXlsxWriter::SheetNameFor(QString::fromUtf8(c.Title), taken);
        EXPECT_NO_THROW(book.AddSheet(name)) << name.toStdString();
        taken << name;
    }
}

TEST(SheetStyles, FillRotationTopAlignmentAndColumnWidthReachTheFileAndTheFillReadsBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("grid.xlsx");
    {
        TXlsxWriter book(file);
        const int sheet = book.AddSheet("Grid");
        TSheetCellStyle turned;
        // A quarter turn downward, which the format stores as 90 + 90 = 180.
        turned.Rotation = -90;
        turned.AlignTop = true;
        turned.Align = TSheetCellStyle::alCenter;
        book.WriteText(sheet, 0, 1, "10:00", turned);
        TSheetCellStyle away;
        away.RedFill = true;
        away.ThinLeftBorder = true;
        book.WriteBlank(sheet, 1, 1, away);
        // A styled cell with a border but no fill, to show that the border alone does not read
        // back as a fill.
        TSheetCellStyle edge;
        edge.ThinBottomBorder = true;
        book.WriteBlank(sheet, 1, 2, edge);
        // The width is given in 1/256 of a character: 500 is about 1.95. The check below compares
        // only the start of the number in the file and takes whatever begins with "2.".
        book.SetColumnWidth256(sheet, 1, 500);
        book.Save();
    }
    const QByteArray styles = ZipPart(file, "xl/styles.xml");
    // The format counts an upward turn from 0 to 90 and a downward one from 91 to 180.
    EXPECT_TRUE(styles.contains("textRotation=\"180\"")) << styles.constData();
    EXPECT_TRUE(styles.contains("vertical=\"top\""));
    EXPECT_TRUE(styles.contains("horizontal=\"center\""));
    EXPECT_TRUE(styles.contains("<fgColor rgb=\"FFFF0000\"/>"));
    const QByteArray sheetXml = ZipPart(file, "xl/worksheets/sheet1.xml");
    // 500/256 characters.
    EXPECT_TRUE(sheetXml.contains("width=\"2.")) << sheetXml.constData();

    const TWorkbook book = ReadXlsxWorkbook(file);
    const TSheet& grid = book.Sheet(0);
    // A cell with only a style has no value, so it reads as Empty, yet its fill is kept; the
    // colour is written as alpha, red, green, blue.
    EXPECT_EQ(grid.Cell(1, 1).Kind, TSheetCellKind::Empty);
    EXPECT_EQ(grid.Cell(1, 1).Fill, QStringLiteral("FFFF0000"));
    EXPECT_EQ(grid.Cell(0, 1).Fill, QString());
    EXPECT_EQ(grid.Cell(1, 2).Fill, QString());
    EXPECT_EQ(grid.Text(0, 1), QStringLiteral("10:00"));
}

} // namespace

namespace {

TEST(SheetStyles, FormulaCellsAndTheMoneyFormatAreReadBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("sums.xlsx");
    {
        TXlsxWriter book(file);
        const int sheet = book.AddSheet("Sums");
        TSheetCellStyle money;
        money.Money = true;
        book.WriteNumber(sheet, 0, 3, 1234.5, money);
        book.WriteNumber(sheet, 1, 3, 0, money);
        book.WriteNumber(sheet, 2, 4, 7);
        // The formula is given without an equals sign. Column index 3 is D and rows count from 0
        // here, so D1:D2 are the two money cells above, and the formula stands in D4, outside its
        // own range.
        book.WriteFormula(sheet, 3, 3, "SUM(D1:D2)");
        book.Save();
    }
    const TWorkbook read = ReadXlsxWorkbook(file);
    ASSERT_EQ(read.SheetCount(), 1);
    const TSheet& sheet = read.Sheet(0);
    EXPECT_EQ(sheet.Cell(0, 3).NumberFormat, "#,##0.00");
    // A zero is still a number in the file.
    EXPECT_EQ(sheet.Cell(1, 3).Kind, TSheetCellKind::Number);
    EXPECT_EQ(sheet.Cell(1, 3).NumberFormat, "#,##0.00");
    // A number written without a style reads back with an empty format.
    EXPECT_TRUE(sheet.Cell(2, 4).NumberFormat.isEmpty());
    EXPECT_TRUE(sheet.Cell(3, 3).Formula);
    EXPECT_EQ(sheet.Cell(3, 3).FormulaText, "SUM(D1:D2)");
    EXPECT_FALSE(sheet.Cell(0, 3).Formula);
}

} // namespace
