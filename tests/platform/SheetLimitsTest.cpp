// Workbooks made to exhaust the readers: each stops at a named limit with the place it met it, and the
// .xls reader gives the same cells as the .xlsx reader.
#include "platform/sheet/XlsReader.h"
#include "platform/sheet/XlsxReader.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/XlsBuilder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <minizip/zip.h>

namespace {
// A part of a hand-made workbook: its name and its bytes, or a run of one byte repeated that many times
// (written in pieces, so that a part inflating to hundreds of megabytes costs the test little memory).
struct LimitPart {
    const char* Name;
    QByteArray Data;
    qint64 Repeat = 0;
    QByteArray Tail;
};

// Writes the parts in order into a new zip archive. It returns void because the ASSERT macros need
// that; a failed ASSERT leaves only this helper, not the test that called it.
void ZipLimitParts(const QString& fileName, const std::vector<LimitPart>& parts)
{
    zipFile zf = zipOpen64(QFile::encodeName(fileName).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zf, nullptr);
    for (const LimitPart& p : parts) {
        ASSERT_EQ(zipOpenNewFileInZip64(zf, p.Name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                        Z_BEST_SPEED, 1),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zf, p.Data.constData(), unsigned(p.Data.size())), ZIP_OK);
        const QByteArray chunk(1 << 20, ' ');
        // Whole chunks of 1048576 bytes are written until the last, which is cut to what is left:
        // 268435457 bytes make 256 chunks and one single byte. The subtraction may take left below
        // zero, which ends the loop.
        for (qint64 left = p.Repeat; left > 0; left -= chunk.size())
            ASSERT_EQ(zipWriteInFileInZip(zf, chunk.constData(), unsigned(std::min<qint64>(left, chunk.size()))),
                      ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zf, p.Tail.constData(), unsigned(p.Tail.size())), ZIP_OK);
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
}

const char* const OneSheetWorkbook =
    R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="Players" sheetId="1" r:id="r1"/></sheets></workbook>)";
// The target is relative to the folder xl, so it means the part xl/worksheets/sheet1.xml that
// WithSheet names; the id r1 ties it to the sheet in OneSheetWorkbook.
const char* const OneSheetRels =
    R"(<Relationships><Relationship Id="r1" Target="worksheets/sheet1.xml"/></Relationships>)";

// Wraps one sheet part into a workbook of three parts. The name the caller gave is overwritten,
// which is why callers pass an empty one.
std::vector<LimitPart> WithSheet(const LimitPart& sheet)
{
    LimitPart named = sheet;
    named.Name = "xl/worksheets/sheet1.xml";
    return {{"xl/workbook.xml", OneSheetWorkbook, 0, {}}, {"xl/_rels/workbook.xml.rels", OneSheetRels, 0, {}}, named};
}

class SheetLimits : public ::testing::Test {
  protected:
    QString Path(const QString& name) const { return FDir.filePath(name); }
    // The message of the limit the file meets; empty when it reads (a test failure of its own).
    std::string LimitMet(const QString& file, const TSheetLimits& limits = TSheetLimits())
    {
        try {
            ReadWorkbook(file, limits);
        } catch (const ESheetLimitError& e) {
            return e.Message().toStdString();
        } catch (const ESheetError& e) {
            // ADD_FAILURE does not stop the test, so the empty text returned here also fails the
            // caller's comparison, and a loop over cases goes on.
            ADD_FAILURE() << "refused, but not for a limit: " << e.Message().toStdString();
            return {};
        }
        ADD_FAILURE() << "read although beyond a limit";
        return {};
    }
    QTemporaryDir FDir;
};

void WriteBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Makes one row of cells without references, so the reader has to count the columns itself: six
// cells hold 0 to 5 and stand in columns A to F.
QByteArray Cells(int count)
{
    QByteArray xml = "<worksheet><sheetData><row r=\"1\">";
    for (int i = 0; i < count; ++i)
        xml += "<c><v>" + QByteArray::number(i) + "</v></c>";
    return xml + "</row></sheetData></worksheet>";
}
} // namespace

TEST_F(SheetLimits, PartInflatingBeyondItsLimitIsRefusedBeforeItIsAllInMemory)
{
    // A few hundred kilobytes on disk that would inflate to more than the default limit of one part.
    const QString file = Path("bomb.xlsx");
    // The white space alone is one byte over the limit, so the part is refused whatever its
    // opening and closing tags add.
    ZipLimitParts(file, WithSheet({"", "<worksheet><sheetData>", TSheetLimits().PartBytes + 1, "</sheetData></worksheet>"}));
    ASSERT_LT(QFile(file).size(), 2 << 20);
    EXPECT_EQ(LimitMet(file), "The part xl/worksheets/sheet1.xml inflates to more than 268435456 bytes (limit per "
                              "part).");
}

TEST_F(SheetLimits, EachLimitIsNamedWithWhereItWasMet)
{
    TSheetLimits small;
    small.Cells = 5;
    // Wide enough for the long text below, whose 32768 characters and few tags stay under 40000,
    // so that case meets the text limit and not this one.
    small.TotalBytes = 40000;
    const QByteArray longText(TSheetLimits::MaxCellChars + 1, 'x');
    // The entities expand to only 10 times 10, that is 100 characters, so no size limit can be
    // what stops this part: the declaration itself does.
    const QByteArray billionLaughs = R"(<?xml version="1.0"?><!DOCTYPE w [<!ENTITY a "aaaaaaaaaa">)"
                                     R"(<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]><worksheet>&b;</worksheet>)";
    // The cases also show where a position comes from. A row number is read from the row or, if
    // that has none, from the cell's reference, as C1048577 shows. A cell without a reference
    // follows the one before it: after XFD2 comes XFE in row 2. Rows end at 1048576 and columns at
    // XFD, so each of these is one step too far.
    const struct {
        const char* Name;
        QByteArray Sheet;
        // Spaces written after Sheet. Only the last case has them: 11 bytes of opening tag and
        // 40000 spaces pass the total of 40000 without help from the other parts, so the missing
        // end tag does not matter.
        qint64 Repeat;
        const char* Message;
    } cases[] = {
        {"cells", Cells(6), 0,
         "At sheet \"Players\", row 1, column F: more than 5 cells in the workbook (cell limit)."},
        {"rows", R"(<worksheet><sheetData><row r="1048577"><c><v>1</v></c></row></sheetData></worksheet>)", 0,
         "At sheet \"Players\", row 1048577, column A: beyond the last row 1048576 (row limit)."},
        {"cell row", R"(<worksheet><sheetData><row><c r="C1048577"><v>1</v></c></row></sheetData></worksheet>)", 0,
         "At sheet \"Players\", row 1048577, column C: beyond the last row 1048576 (row limit)."},
        {"columns", R"(<worksheet><sheetData><row><c r="XFD2"/><c><v>1</v></c></row></sheetData></worksheet>)", 0,
         "At sheet \"Players\", row 2, column XFE: beyond the last column XFD (column limit)."},
        {"text", "<worksheet><sheetData><row><c r=\"B3\" t=\"inlineStr\"><is><t>" + longText +
                     "</t></is></c></row></sheetData></worksheet>",
         0, "At sheet \"Players\", row 3, column B: a text of more than 32767 characters (text limit)."},
        {"dtd", billionLaughs, 0, "The part xl/worksheets/sheet1.xml declares a document type (no DTD allowed)."},
        {"total", "<worksheet>", 40000, "The parts inflate to more than 40000 bytes, at xl/worksheets/sheet1.xml "
                                       "(limit for all parts)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = Path(QStringLiteral("%1.xlsx").arg(QLatin1String(c.Name)));
        ZipLimitParts(file, WithSheet({"", c.Sheet, c.Repeat, {}}));
        EXPECT_EQ(LimitMet(file, small), c.Message);
    }
    // Up to the limits it reads.
    const QString fits = Path("fits.xlsx");
    // Exactly five cells with a limit of five: the limit is the last count allowed, not the first
    // one refused.
    ZipLimitParts(fits, WithSheet({"", Cells(5), 0, {}}));
    EXPECT_EQ(ReadWorkbook(fits, small).Sheet(0).ColCount(), 5);
}

TEST_F(SheetLimits, FileLargerThanItsLimitIsNotOpened)
{
    TSheetLimits small;
    small.FileBytes = 100;
    const QString fixture = build_paths::SourceDir() + "/tests/platform/data/fixture.xls";
    const QString xlsx = Path("big.xlsx");
    ZipLimitParts(xlsx, WithSheet({"", Cells(20), 0, {}}));
    for (const QString& file : {fixture, xlsx})
        EXPECT_EQ(LimitMet(file, small), "The file is larger than 100 bytes (file size limit).") << file.toStdString();
}

TEST(XlsReader, ReadsSheetsAndTurnsDatesBackIntoSerialDays)
{
    const TWorkbook book = ReadWorkbook(build_paths::SourceDir() + "/tests/platform/data/fixture.xls");
    ASSERT_EQ(book.SheetNames(), QStringList({"Leer", "Data", "Notes"}));
    EXPECT_EQ(book.Sheet(0).RowCount(), 0);
    const TSheet& data = book.Sheet(1);
    // Blanks around a text are kept, and the cell after it, which has no content, reads as Empty
    // instead of moving the next one to the left.
    EXPECT_EQ(data.Text(0, 0), " Name ");
    EXPECT_EQ(data.Cell(0, 1).Kind, TSheetCellKind::Empty);
    EXPECT_EQ(data.Text(0, 2), "Club");
    EXPECT_EQ(data.Text(1, 2), "TC Rot");
    // 1990-05-17 is serial day 33010; 2001-02-03 04:05:06 is 36925 and a bit; 18:30 is 0.7708...
    EXPECT_EQ(data.Cell(1, 3).Kind, TSheetCellKind::Number);
    EXPECT_DOUBLE_EQ(data.Cell(1, 3).Number, 33010);
    // The 14706 seconds are about 0.1702 of a day. Such a fraction has no exact binary form, hence
    // the tolerance, while whole days are compared with EXPECT_DOUBLE_EQ.
    EXPECT_NEAR(data.Cell(1, 6).Number, 36925 + (4 * 3600 + 5 * 60 + 6) / 86400.0, 1e-9);
    EXPECT_NEAR(data.Cell(2, 6).Number, 18.5 / 24, 1e-9);
    EXPECT_DOUBLE_EQ(data.Cell(1, 4).Number, 2.5);
    EXPECT_EQ(data.Cell(1, 5).Kind, TSheetCellKind::Text);
    EXPECT_EQ(data.Text(2, 5), "12a");
    EXPECT_EQ(data.RowCount(), 3);
}

TEST(XlsReader, RefusesPasswordsAndWhatIsNoWorkbook)
{
    QTemporaryDir dir;
    const QString text = dir.filePath("text.xls");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 and then nothing a workbook holds");
    f.close();
    const QString password = build_paths::SourceDir() + "/tests/platform/data/password.xls";
    // absent.xls is never made, so a file that cannot be opened has to give the same kind of error
    // as one with unusable content.
    for (const QString& file : {password, text, dir.filePath("absent.xls")}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_THROW(ReadWorkbook(file), ESheetError);
    }
    try {
        ReadXlsWorkbook(password);
    } catch (const ESheetError& e) {
        EXPECT_TRUE(e.Message().endsWith("the workbook is protected by a password")) << e.Message().toStdString();
    }
}

TEST_F(SheetLimits, XlsSheetDeclaringMoreCellsThanTheLimitIsRefusedBeforeItsGridIsMade)
{
    TXlsBuilder book;
    TXlsBuilder::Sheet& sheet = book.AddSheet("Players");
    TXlsBuilder::Text(sheet, 0, 0, "Name");
    TXlsBuilder::Number(sheet, 1, 0, 2.5);
    const QString fits = Path("fits.xls");
    WriteBytes(fits, book.Build());
    // The small file must read first; that ties the refusal below to the declared size, since
    // nothing else in the book changes.
    const TWorkbook read = ReadWorkbook(fits);
    EXPECT_EQ(read.Sheet(0).Text(0, 0), "Name");
    EXPECT_DOUBLE_EQ(read.Sheet(0).Cell(1, 0).Number, 2.5);

    // Two cells in a sheet that claims the format's whole grid, 65,536 rows by 256 columns.
    sheet.Rows = 65536;
    sheet.Columns = 256;
    const QString huge = Path("huge.xls");
    WriteBytes(huge, book.Build());
    // 65536 times 256 is 16777216 cells, far above the limit of 2000000, although only two are
    // stored: the declared size decides, not the cells present.
    EXPECT_EQ(LimitMet(huge), "Sheet \"Players\" declares 65536 rows by 256 columns: the sheets declare more than "
                              "2000000 cells (cell limit).");
    // The grids of all sheets together count.
    TXlsBuilder two;
    TXlsBuilder::Text(two.AddSheet("One"), 0, 0, "a");
    TXlsBuilder::Text(two.AddSheet("Two"), 0, 0, "b");
    const QString twoSheets = Path("two.xls");
    WriteBytes(twoSheets, two.Build());
    TSheetLimits small;
    small.Cells = 1;
    // The first sheet uses up the limit of one cell; the second brings the sum to two and is
    // therefore the one named.
    EXPECT_EQ(LimitMet(twoSheets, small), "Sheet \"Two\" declares 1 rows by 1 columns: the sheets declare more than 1 "
                                          "cells (cell limit).");
    // A workbook stream small enough to lie in the compound document's mini stream is read as well.
    small.Cells = 20;
    // Sheet Data declares 3 times 7, that is 21 cells, one more than allowed.
    EXPECT_EQ(LimitMet(build_paths::SourceDir() + "/tests/platform/data/fixture.xls", small),
              "Sheet \"Data\" declares 3 rows by 7 columns: the sheets declare more than 20 cells (cell limit).");
}
