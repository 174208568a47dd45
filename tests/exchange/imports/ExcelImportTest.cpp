// The spreadsheet reader of the imports: the cell converters, the choice of the sheet, the field names of
// the header row and the mapping combo boxes, and files it refuses.
#include "WorkbookFiles.h"

#include "exchange/imports/ImportExcel.h"
#include "platform/ui/Launchers.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ScriptedPrompter.h"

#include <QComboBox>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <minizip/zip.h>

namespace {
// Builds cells in memory and workbooks in a temporary directory, then reads them through the cell
// converters and TExcelImport. The converter tests need only a sheet and a locale. The file tests
// share a fixture with a directory, a prompter that records messages and a scripted sheet chooser,
// which counts its calls in FAsked and answers with FAnswer. OpenFile has to come first there: it
// picks the sheet and fills FieldNames, on which the look-up by heading and the combo boxes rest.
TSheetCell NumberCell(double value, bool formula = false)
{
    TSheetCell c;
    c.Kind = TSheetCellKind::Number;
    c.Number = value;
    c.Formula = formula;
    return c;
}

TSheetCell TextCell(const QString& text, bool formula = false)
{
    TSheetCell c;
    c.Kind = TSheetCellKind::Text;
    c.Text = text;
    c.Formula = formula;
    return c;
}

// Sets the default locale for one scope. FSaved is default-constructed, which copies the current
// default, and members are initialised before the constructor body runs, so it already holds the
// old locale when setDefault replaces it.
class ScopedLocale {
  public:
    explicit ScopedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(FSaved); }

  private:
    QLocale FSaved;
};

class ExcelImportFiles : public ::testing::Test {
  protected:
    QString Path(const QString& name) const { return FDir.filePath(name); }
    QTemporaryDir FDir;
    ScopedPrompter FPrompter;
    int FAsked = 0;
    // The answer is a sheet index; -1 is what the chooser gives on cancel.
    int FAnswer = -1;
    // Declared after the counters, so it is destroyed before them, and its lambda cannot write to
    // members that are already gone.
    TScopedLauncher<TSelectSheetLauncher> FChooser{QLatin1String(SelectSheetLauncherName),
                                                  [this](QWidget*, const TWorkbook&, int& sheet) {
                                                      ++FAsked;
                                                      sheet = FAnswer;
                                                  }};
};
} // namespace

TEST(WorksheetCells, ConvertByCellKind)
{
    TSheet sheet(QStringLiteral("S"));
    const TSheetCell cells[] = {NumberCell(2.5),       NumberCell(3.5),         TextCell("12"),
                                TextCell("12a"),       NumberCell(2.5, true),   TextCell("12", true),
                                TextCell("2020-01-01"), TextCell(" 7 "),         NumberCell(-2.5)};
    TSheetCell boolean;
    boolean.Kind = TSheetCellKind::Boolean;
    boolean.Number = 1;
    for (int c = 0; c < int(std::size(cells)); ++c)
        sheet.SetCell(0, c, cells[c]);
    sheet.SetCell(0, 20, boolean);
    // Integers round halves to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The
    // texts "12" and " 7 " read as numbers but give no date. A formula with a number counts like a
    // plain number, while one with a text gives 0 throughout. Column 20 holds the boolean and
    // column 30 was not set; both give 0.
    const struct {
        int Col;
        int Integer;
        double Float;
        double Date;
    } expected[] = {
        {0, 2, 2.5, 2.5}, {1, 4, 3.5, 3.5}, {2, 12, 12, 0}, {3, 0, 0, 0},  {4, 2, 2.5, 2.5},
        {5, 0, 0, 0},     {6, 0, 0, 0},     {7, 7, 7, 0},   {8, -2, -2.5, -2.5}, {20, 0, 0, 0}, {30, 0, 0, 0},
    };
    // A fixed locale keeps the results independent of the machine the test runs on.
    ScopedLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const auto& e : expected) {
        SCOPED_TRACE(e.Col);
        EXPECT_EQ(WorksheetCellAsInteger(sheet, e.Col, 0), e.Integer);
        EXPECT_DOUBLE_EQ(WorksheetCellAsFloat(sheet, e.Col, 0), e.Float);
        EXPECT_DOUBLE_EQ(WorksheetCellAsDateTime(sheet, e.Col, 0), e.Date);
    }
}

TEST(WorksheetCells, FloatTextFollowsTheUsersDecimalSeparator)
{
    TSheet sheet(QStringLiteral("S"));
    sheet.SetCell(0, 0, TextCell("1,5"));
    sheet.SetCell(0, 1, TextCell("1.5"));
    {
        ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_DOUBLE_EQ(WorksheetCellAsFloat(sheet, 0, 0), 1.5);
        // The point groups thousands in German, yet the text gives 0 and not 15.
        EXPECT_DOUBLE_EQ(WorksheetCellAsFloat(sheet, 1, 0), 0);
    }
    ScopedLocale english(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_DOUBLE_EQ(WorksheetCellAsFloat(sheet, 0, 0), 0);
    EXPECT_DOUBLE_EQ(WorksheetCellAsFloat(sheet, 1, 0), 1.5);
}

TEST_F(ExcelImportFiles, TheOnlyFilledSheetIsTakenWithoutAsking)
{
    const QString three = Path("three.xlsx");
    WriteTestWorkbook(three, {{"One", {}}, {"Two", {{"Club"}, {"TC"}}}, {"Three", {}}});
    TExcelImport excel;
    ASSERT_TRUE(excel.OpenFile(three));
    EXPECT_EQ(excel.Sheet->Name(), "Two");
    // LastRow is an index, not a count: a heading and one row of data give 1.
    EXPECT_EQ(excel.LastRow(), 1);

    const QString empty = Path("empty.xlsx");
    WriteTestWorkbook(empty, {{"Only", {}}});
    // An empty workbook still opens. The same reader is used again, so the field names of the
    // earlier file must be gone too.
    ASSERT_TRUE(excel.OpenFile(empty));
    EXPECT_EQ(excel.Sheet->Name(), "Only");
    EXPECT_TRUE(excel.FieldNames.isEmpty());
    EXPECT_EQ(FAsked, 0);
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}

TEST_F(ExcelImportFiles, SeveralFilledSheetsAreAskedForAndCancelSaysNothing)
{
    const QString two = Path("two.xlsx");
    WriteTestWorkbook(two, {{"A", {{"Name"}}}, {"B", {{"Club"}}}});
    TExcelImport excel;
    EXPECT_FALSE(excel.OpenFile(two));
    EXPECT_EQ(FAsked, 1);
    EXPECT_EQ(excel.Sheet, nullptr);
    EXPECT_TRUE(FPrompter->Messages.isEmpty());

    // With a sheet chosen, the same reader can open the file it gave up before; index 1 is sheet
    // "B".
    FAnswer = 1;
    ASSERT_TRUE(excel.OpenFile(two));
    EXPECT_EQ(FAsked, 2);
    EXPECT_EQ(excel.Sheet->Name(), "B");
    EXPECT_EQ(excel.ColByName("club"), 0);
}

TEST_F(ExcelImportFiles, HeaderRowGivesTheFieldNamesAndTheComboBoxesTheirColumns)
{
    const QString file = Path("header.xlsx");
    WriteTestWorkbook(file, {{"S", {{" Name ", "", "Club", "CLUB", "\tCity\n"}, {"Anna", "", "TC", "x", 12.0}}}});
    TExcelImport excel;
    ASSERT_TRUE(excel.OpenFile(file));
    // Blank headings are left out but columns keep their place: "Club" is the second field and
    // still column 2. Names are trimmed, tabs and line ends included, and "CLUB" stays as a field
    // of its own.
    ASSERT_EQ(excel.FieldNames.size(), 4);
    EXPECT_EQ(excel.FieldNames[0].Name, "Name");
    EXPECT_EQ(excel.FieldNames[0].Column, 0);
    EXPECT_EQ(excel.FieldNames[1].Name, "Club");
    EXPECT_EQ(excel.FieldNames[1].Column, 2);
    EXPECT_EQ(excel.FieldNames[3].Name, "City");
    EXPECT_EQ(excel.ColByName("club"), 2) << "the leftmost of two equal headings";
    EXPECT_EQ(excel.ColByName("Nobody"), -1);

    QComboBox combo;
    excel.ListFieldNames(&combo);
    ASSERT_EQ(combo.count(), 5);
    EXPECT_EQ(combo.itemText(0), "");
    EXPECT_EQ(combo.itemData(0).toInt(), -1);
    // The column comes from the item's data, not from its index. The two agree here only because
    // the empty item in front makes up for the heading left out; "Name" is item 1 but column 0.
    EXPECT_EQ(combo.itemData(4).toInt(), 4);
    combo.setCurrentIndex(-1);
    // The second name is tried when the first is not found, without regard to case.
    excel.SearchField(&combo, "Missing", "city");
    EXPECT_EQ(TExcelImport::ComboColumn(&combo), 4);
    EXPECT_EQ(excel.CellAsInteger(&combo, 1), 12);
    excel.SearchField(&combo, "Neither", "");
    EXPECT_EQ(TExcelImport::ComboColumn(&combo), 4) << "keeps its choice";
    excel.SearchField(&combo, "Name");
    EXPECT_EQ(excel.CellAsString(&combo, 1), "Anna");
    // The first name of each call is recorded, even where the second one matched or nothing did.
    EXPECT_EQ(excel.LinkedNames, QStringList({"Missing", "Neither", "Name"}));

    // Item 0 carries column -1 and index -1 means no item at all; both must read as an empty cell,
    // whatever the row.
    combo.setCurrentIndex(0); // the empty item
    EXPECT_EQ(excel.CellAsString(&combo, 1), "");
    EXPECT_EQ(excel.CellAsInteger(&combo, 1), 0);
    combo.setCurrentIndex(-1);
    EXPECT_EQ(excel.CellAsString(&combo, 1), "");
    EXPECT_EQ(excel.CellAsString(static_cast<const TSheet*>(nullptr), 0, 1), "");
}

TEST_F(ExcelImportFiles, XlsAndXlsxOfOneFixtureGiveTheSameFieldNames)
{
    // fixture.xls holds three sheets, the second ("Data") filled; the same header as .xlsx.
    const QString xlsx = Path("fixture.xlsx");
    WriteTestWorkbook(xlsx, {{"Leer", {}}, {"Data", {{" Name ", "", "Club", "Born", "Score", "Code", "Start"}}}, {"Notes", {}}});
    TExcelImport fromXls, fromXlsx;
    ASSERT_TRUE(fromXls.OpenFile(build_paths::SourceDir() + "/tests/platform/data/fixture.xls"));
    ASSERT_TRUE(fromXlsx.OpenFile(xlsx));
    EXPECT_EQ(FAsked, 0);
    ASSERT_EQ(fromXls.FieldNames.size(), fromXlsx.FieldNames.size());
    for (int i = 0; i < fromXls.FieldNames.size(); ++i) {
        EXPECT_EQ(fromXls.FieldNames[i].Name, fromXlsx.FieldNames[i].Name);
        EXPECT_EQ(fromXls.FieldNames[i].Column, fromXlsx.FieldNames[i].Column);
    }
    // The date cell of the .xls is a date again; the code "12" a text cell.
    EXPECT_DOUBLE_EQ(fromXls.CellAsDateTime(fromXls.Sheet, 3, 1), 33010);
    EXPECT_EQ(fromXls.CellAsInteger(fromXls.Sheet, 4, 1), 2);
    EXPECT_EQ(fromXls.CellAsInteger(fromXls.Sheet, 4, 2), 4);
    EXPECT_EQ(fromXls.CellAsInteger(fromXls.Sheet, 5, 1), 12);
    EXPECT_EQ(fromXls.CellAsInteger(fromXls.Sheet, 5, 2), 0);
}

TEST_F(ExcelImportFiles, UnreadableFilesAreToldAndLimitsNamed)
{
    const QString broken = Path("broken.xlsx");
    const QString huge = Path("huge.xlsx");
    // Zips three bare parts by hand, so that the sheet's XML can be cut short or go past the
    // limits.
    const auto zipParts = [](const QString& fileName, const QByteArray& sheetXml) {
        zipFile zf = zipOpen64(QFile::encodeName(fileName).constData(), APPEND_STATUS_CREATE);
        const std::pair<const char*, QByteArray> parts[] = {
            {"xl/workbook.xml", R"(<workbook xmlns:r="r"><sheets><sheet name="S" r:id="r1"/></sheets></workbook>)"},
            {"xl/_rels/workbook.xml.rels", R"(<Relationships><Relationship Id="r1" Target="s.xml"/></Relationships>)"},
            {"xl/s.xml", sheetXml}};
        for (const auto& [name, data] : parts) {
            zipOpenNewFileInZip(zf, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION);
            zipWriteInFileInZip(zf, data.constData(), unsigned(data.size()));
            zipCloseFileInZip(zf);
        }
        zipClose(zf, nullptr);
    };
    // The sheet data and worksheet elements are left unclosed, so the archive opens but its XML
    // does not parse.
    zipParts(broken, "<worksheet><sheetData><row><c><v>1</v></c></row>");
    // XFE is column 24 * 676 + 6 * 26 + 5 = 16385, one past XFD.
    zipParts(huge, R"(<worksheet><sheetData><row r="5"><c r="A5"/><c r="XFE5"><v>1</v></c></row></sheetData></worksheet>)");
    const QString password = build_paths::SourceDir() + "/tests/platform/data/password.xls";
    TExcelImport excel;
    for (const QString& file : {broken, password, Path("absent.xlsx")}) {
        SCOPED_TRACE(file.toStdString());
        // Cleared on each pass, so the comparison also proves that a file brings exactly one
        // message.
        FPrompter->Messages.clear();
        EXPECT_FALSE(excel.OpenFile(file));
        EXPECT_EQ(FPrompter->Messages, QStringList({"This file cannot be read."}));
        EXPECT_EQ(FPrompter->Types.back(), TMsgDlgType::mtError);
    }
    FPrompter->Messages.clear();
    EXPECT_FALSE(excel.OpenFile(huge));
    EXPECT_EQ(FPrompter->Messages, QStringList({"This file cannot be read.\r\nAt sheet \"S\", row 5, column XFE: beyond "
                                                "the last column XFD (column limit)."}));
    EXPECT_EQ(excel.Sheet, nullptr);
}
