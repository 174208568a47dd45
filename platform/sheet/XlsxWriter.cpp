/*
 * Collects sheets, cells and styles in a libxlsxwriter workbook that becomes a file at Save.
 * AddSheet comes first and gives the index the Write methods take; these find their sheet through
 * SheetAt and their format through Format, and hand the library's answer to Check, which raises on
 * an error. Texts, numbers, Booleans and dates also record their length per column for
 * AutoFitColumns, which therefore belongs after the writing. Save gives up the workbook and the
 * lists that point into it, and later calls on a sheet raise.
 */
#include "platform/sheet/XlsxWriter.h"

#include "platform/sheet/SheetLibraries.h"

#include <QFile>
#include <algorithm>
#include <QRegularExpression>
#include <xlsxwriter.h>

// The worksheet belongs to the workbook and goes with it. Widths has no entry for a column that
// holds just formulas or blanks, since neither records a length.
struct TXlsxWriter::Sheet {
    lxw_worksheet* Worksheet = nullptr;
    std::map<int, int> Widths; // column -> longest text in characters
};

namespace {
lxw_workbook* NewWorkbook(const QString& fileName)
{
    RequireSheetLibrary(TSheetLibrary::XlsxWriter, fileName, QStringLiteral("cannot create the workbook"));
    return workbook_new(QFile::encodeName(fileName).constData());
}
} // namespace

TXlsxWriter::TXlsxWriter(const QString& fileName) : FFileName(fileName), FWorkbook(NewWorkbook(fileName))
{
    if (!FWorkbook)
        throw ESheetError(QStringLiteral("%1: cannot create the workbook").arg(fileName));
}

TXlsxWriter::~TXlsxWriter()
{
    // Null after Save, whose workbook_close has already freed the workbook; freeing it again would
    // corrupt the heap.
    if (FWorkbook)
        lxw_workbook_free(FWorkbook);
}

void TXlsxWriter::Check(int code, const QString& what) const
{
    if (code != LXW_NO_ERROR)
        throw ESheetError(
            QStringLiteral("%1: %2: %3").arg(FFileName, what, QString::fromUtf8(lxw_strerror(lxw_error(code)))));
}

// The reference stays good while more sheets are added, since FSheets holds pointers. The Write
// methods fetch the sheet before they ask for a format, so Format can rely on a live workbook.
TXlsxWriter::Sheet& TXlsxWriter::SheetAt(int index)
{
    if (!FWorkbook)
        throw ESheetError(QStringLiteral("%1: the workbook was already saved").arg(FFileName));
    if (index < 0 || index >= SheetCount())
        throw ESheetError(QStringLiteral("%1: no sheet %2").arg(FFileName).arg(index));
    return *FSheets[size_t(index)];
}

int TXlsxWriter::AddSheet(const QString& name)
{
    if (!FWorkbook)
        throw ESheetError(QStringLiteral("%1: the workbook was already saved").arg(FFileName));
    const QByteArray utf8 = name.toUtf8();
    if (name.isEmpty())
        throw ESheetError(QStringLiteral("%1: a sheet needs a name").arg(FFileName));
    // Checked ahead of the adding, because workbook_add_worksheet answers a bad name with a null
    // pointer and no reason.
    Check(workbook_validate_sheet_name(FWorkbook, utf8.constData()), name);
    auto sheet = std::make_unique<Sheet>();
    sheet->Worksheet = workbook_add_worksheet(FWorkbook, utf8.constData());
    if (!sheet->Worksheet)
        throw ESheetError(QStringLiteral("%1: cannot add the sheet %2").arg(FFileName, name));
    FSheets.push_back(std::move(sheet));
    return SheetCount() - 1;
}

// Cells with equal styles share one library format: the first use creates it, later ones find it
// in FFormats. The workbook owns the formats; a null result stands for no formatting.
lxw_format* TXlsxWriter::Format(const TSheetCellStyle& style)
{
    if (style.IsPlain())
        return nullptr;
    auto it = FFormats.find(style);
    if (it != FFormats.end())
        return it->second;
    lxw_format* format = workbook_add_format(FWorkbook);
    if (style.Bold)
        format_set_bold(format);
    if (style.ThinBottomBorder)
        format_set_bottom(format, LXW_BORDER_THIN);
    // The order settles the precedence: 45000.75 shows as 18:00 with TimeOfDay, as 15-03-2023
    // 18:00 with DateTime and as 15-03-2023 with Date alone.
    if (style.TimeOfDay)
        format_set_num_format(format, "hh:mm");
    else if (style.DateTime)
        format_set_num_format(format, "dd-mm-yyyy hh:mm");
    else if (style.Date)
        format_set_num_format(format, "dd-mm-yyyy");
    else if (style.Money)
        format_set_num_format(format, "#,##0.00");
    if (style.FontSize > 0)
        format_set_font_size(format, style.FontSize);
    if (style.ThinLeftBorder)
        format_set_left(format, LXW_BORDER_THIN);
    if (style.ThinTopBorder)
        format_set_top(format, LXW_BORDER_THIN);
    if (style.ThinRightBorder)
        format_set_right(format, LXW_BORDER_THIN);
    switch (style.Align) {
    case TSheetCellStyle::alLeft:
        format_set_align(format, LXW_ALIGN_LEFT);
        break;
    case TSheetCellStyle::alCenter:
        format_set_align(format, LXW_ALIGN_CENTER);
        break;
    case TSheetCellStyle::alRight:
        format_set_align(format, LXW_ALIGN_RIGHT);
        break;
    case TSheetCellStyle::alDefault:
        break;
    }
    if (style.Wrap)
        format_set_text_wrap(format);
    if (style.RedFill) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_bg_color(format, LXW_COLOR_RED);
    }
    // Clamping keeps the angle in the library's range, so 120 becomes 90; it also shuts out 270,
    // which the library reads as stacked letters.
    if (style.Rotation != 0)
        format_set_rotation(format, int16_t(std::clamp(style.Rotation, -90, 90)));
    if (style.AlignTop)
        format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
    FFormats.emplace(style, format);
    return format;
}

namespace {
// The file format reads "_xHHHH_" in a text as an escaped character, and the library escapes only the
// characters XML cannot carry: a text that holds such a sequence itself gets its underscore escaped, so
// it reads back as written.
QString EscapeText(const QString& text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    static const QRegularExpression sequence(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    // "_x0041_" becomes "_x005F_x0041_": a reader turns "_x005F_" back into the underscore and
    // leaves the rest as plain text.
    return QString(text).replace(sequence, QStringLiteral("_x005F_\\1"));
}

int WidthOf(const QString& text)
{
    // A multi-line text is as wide as its longest line.
    int width = 0;
    // Trimming also drops the carriage return of a Windows line end: "Total\r\nMain draw" gives 9.
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n')))
        width = std::max(width, int(line.trimmed().size()));
    return width;
}
} // namespace

void TXlsxWriter::WriteText(int sheet, int row, int col, const QString& text, const TSheetCellStyle& style)
{
    Sheet& s = SheetAt(sheet);
    const QByteArray utf8 = EscapeText(text).toUtf8();
    Check(worksheet_write_string(s.Worksheet, lxw_row_t(row), lxw_col_t(col), utf8.constData(), Format(style)),
          CellReference(row, col));
    // A new column starts at 0. The length is that of the text before escaping, and a column of
    // empty texts still gets an entry, which AutoFitColumns turns into a width of 2.
    int& w = s.Widths[col];
    w = std::max(w, WidthOf(text));
}

void TXlsxWriter::WriteNumber(int sheet, int row, int col, double value, const TSheetCellStyle& style)
{
    Sheet& s = SheetAt(sheet);
    Check(worksheet_write_number(s.Worksheet, lxw_row_t(row), lxw_col_t(col), value, Format(style)),
          CellReference(row, col));
    int& w = s.Widths[col];
    // Fifteen significant digits keep binary rounding noise out of the length: 0.1 + 0.2 counts as
    // "0.3", 3 characters.
    w = std::max(w, int(QString::number(value, 'g', 15).size()));
}

void TXlsxWriter::WriteFormula(int sheet, int row, int col, const QString& formula, const TSheetCellStyle& style)
{
    Sheet& s = SheetAt(sheet);
    Check(worksheet_write_formula(s.Worksheet, lxw_row_t(row), lxw_col_t(col), formula.toUtf8().constData(),
                                  Format(style)),
          CellReference(row, col));
}

void TXlsxWriter::WriteBoolean(int sheet, int row, int col, bool value, const TSheetCellStyle& style)
{
    Sheet& s = SheetAt(sheet);
    Check(worksheet_write_boolean(s.Worksheet, lxw_row_t(row), lxw_col_t(col), value ? 1 : 0, Format(style)),
          CellReference(row, col));
    int& w = s.Widths[col];
    w = std::max(w, value ? 4 : 5);
}

void TXlsxWriter::WriteDate(int sheet, int row, int col, double dateTime, TSheetCellStyle style)
{
    // The style is the method's own copy, so the caller's stays as it was.
    style.Date = true;
    Sheet& s = SheetAt(sheet);
    Check(worksheet_write_number(s.Worksheet, lxw_row_t(row), lxw_col_t(col), dateTime, Format(style)),
          CellReference(row, col));
    int& w = s.Widths[col];
    // The length of "dd-mm-yyyy".
    w = std::max(w, 10);
}

void TXlsxWriter::WriteDateTime(int sheet, int row, int col, double dateTime, TSheetCellStyle style)
{
    style.DateTime = true;
    Sheet& s = SheetAt(sheet);
    Check(worksheet_write_number(s.Worksheet, lxw_row_t(row), lxw_col_t(col), dateTime, Format(style)),
          CellReference(row, col));
    int& w = s.Widths[col];
    w = std::max(w, 16);
}

void TXlsxWriter::WriteBlank(int sheet, int row, int col, const TSheetCellStyle& style)
{
    Sheet& s = SheetAt(sheet);
    // The library leaves out a blank without a format, which is what a plain blank is anyway.
    Check(worksheet_write_blank(s.Worksheet, lxw_row_t(row), lxw_col_t(col), Format(style)), CellReference(row, col));
}

void TXlsxWriter::SetColumnWidth256(int sheet, int col, int width256)
{
    Sheet& s = SheetAt(sheet);
    // 2560 gives 10 characters, and a negative width counts as 0. AutoFitColumns sets the same
    // column property, so the later call wins.
    Check(worksheet_set_column(s.Worksheet, lxw_col_t(col), lxw_col_t(col), std::max(0, width256) / 256.0, nullptr),
          QStringLiteral("column %1").arg(col));
}

QString TXlsxWriter::SheetNameFor(const QString& title, const QStringList& taken)
{
    // One below the 31 characters the format allows.
    constexpr int MaxLength = 30;
    QString base;
    for (const QChar c : title)
        if (!QStringLiteral("[]:*?/\\\"<>|").contains(c) && c.unicode() >= 32)
            base += c;
    // A name may not start or end with an apostrophe.
    while (base.startsWith(QLatin1Char('\'')))
        base.remove(0, 1);
    while (base.endsWith(QLatin1Char('\'')))
        base.chop(1);
    if (base.trimmed().isEmpty())
        base = QStringLiteral("Sheet");
    const auto isTaken = [&taken](const QString& name) {
        for (const QString& t : taken)
            if (t.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    QString name = base.left(MaxLength);
    for (int n = 2; isTaken(name); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        // A taken title of 30 characters keeps its first 26 and gets " (2)", again 30 in all; from
        // " (10)" on it keeps 25. The numbers give different names, so the loop ends once the
        // taken ones run out.
        name = base.left(MaxLength - int(suffix.size())) + suffix;
    }
    return name;
}

void TXlsxWriter::HideGridLines(int sheet)
{
    worksheet_gridlines(SheetAt(sheet).Worksheet, LXW_HIDE_ALL_GRIDLINES);
}

void TXlsxWriter::AutoFitColumns(int sheet, int firstCol, int lastCol)
{
    Sheet& s = SheetAt(sheet);
    for (int col = firstCol; col <= lastCol; ++col) {
        const auto it = s.Widths.find(col);
        if (it == s.Widths.end())
            continue;
        // Column widths count characters of the default font; the margin keeps bold headers clear.
        const double width = std::min(255.0, it->second + 2.0);
        // A longest text of 10 gives a width of 12; one of 300 is held at 255, the widest a column
        // may be.
        Check(worksheet_set_column(s.Worksheet, lxw_col_t(col), lxw_col_t(col), width, nullptr),
              QStringLiteral("column %1").arg(col));
    }
}

void TXlsxWriter::Save()
{
    if (!FWorkbook)
        throw ESheetError(QStringLiteral("%1: the workbook was already saved").arg(FFileName));
    // The member is cleared before the close, so that a throw from Check below leaves the
    // destructor nothing to free twice. A failed save cannot be tried again with this writer.
    lxw_workbook* workbook = FWorkbook;
    FWorkbook = nullptr; // workbook_close frees it whatever the outcome
    FSheets.clear();
    FFormats.clear();
    Check(workbook_close(workbook), QStringLiteral("cannot write the file"));
}
