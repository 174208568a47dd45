#include "platform/sheet/XlsReader.h"

#include "platform/rtl/DateTime.h"
#include "platform/sheet/XlsxReader.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <freexl.h>

namespace {
[[noreturn]] void FailXls(const QString& fileName, const QString& why)
{
    throw ESheetError(QStringLiteral("%1: %2").arg(fileName, why));
}

class XlsHandle {
  public:
    ~XlsHandle()
    {
        if (Handle)
            freexl_close(Handle);
    }
    const void* Handle = nullptr;
};

// The reader hands dates and times out as texts ("YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS", "HH:MM:SS"); the
// workbook keeps them as serial days, as the file did. False for a text of another form.
bool SerialOfText(const char* text, int kind, double& serial)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    TDateTime date = 0, time = 0;
    switch (kind) {
    case FREEXL_CELL_DATE:
        return std::sscanf(text, "%d-%d-%d", &y, &mo, &d) == 3 && TryEncodeDate(y, mo, d, serial);
    case FREEXL_CELL_DATETIME:
        if (std::sscanf(text, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6 || !TryEncodeDate(y, mo, d, date) ||
            !TryEncodeTime(h, mi, s, 0, time))
            return false;
        serial = date + time;
        return true;
    case FREEXL_CELL_TIME:
        return std::sscanf(text, "%d:%d:%d", &h, &mi, &s) == 3 && TryEncodeTime(h, mi, s, 0, serial);
    default:
        return false;
    }
}

QString Count(qint64 n)
{
    return QString::number(n);
}
} // namespace

TWorkbook ReadXlsWorkbook(const QString& fileName, const TSheetLimits& limits)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        FailXls(fileName, QStringLiteral("the file does not exist"));
    if (info.size() > limits.FileBytes)
        throw ESheetLimitError(
            QStringLiteral("The file is larger than %1 bytes (file size limit).").arg(Count(limits.FileBytes)));

    // The reader makes room for every cell a sheet declares as it opens the file, so the declared grids are
    // looked at first, from the file's description alone.
    {
        XlsHandle info;
        if (freexl_open_info(QFile::encodeName(fileName).constData(), &info.Handle) != FREEXL_OK)
            FailXls(fileName, QStringLiteral("not a readable .xls workbook"));
        unsigned int count = 0;
        freexl_get_info(info.Handle, FREEXL_BIFF_SHEET_COUNT, &count);
        for (unsigned short index = 0; index < count; ++index) {
            const char* name = nullptr;
            unsigned int rows = 0;
            unsigned short cols = 0;
            if (freexl_get_worksheet_name(info.Handle, index, &name) != FREEXL_OK ||
                freexl_select_active_worksheet(info.Handle, index) != FREEXL_OK ||
                freexl_worksheet_dimensions(info.Handle, &rows, &cols) != FREEXL_OK)
                continue;
            if (qint64(rows) * cols > limits.Cells)
                throw ESheetLimitError(
                    QStringLiteral("Sheet \"%1\" declares %2 rows by %3 columns, more than %4 cells (cell limit).")
                        .arg(QString::fromUtf8(name ? name : ""))
                        .arg(rows)
                        .arg(cols)
                        .arg(Count(limits.Cells)));
        }
    }

    XlsHandle xls;
    const int opened = freexl_open(QFile::encodeName(fileName).constData(), &xls.Handle);
    if (opened != FREEXL_OK)
        FailXls(fileName, QStringLiteral("not a readable .xls workbook (error %1)").arg(opened));
    unsigned int value = 0;
    if (freexl_get_info(xls.Handle, FREEXL_BIFF_PASSWORD, &value) == FREEXL_OK && value == FREEXL_BIFF_OBFUSCATED)
        FailXls(fileName, QStringLiteral("the workbook is protected by a password"));
    unsigned int sheetCount = 0;
    if (freexl_get_info(xls.Handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK)
        FailXls(fileName, QStringLiteral("the workbook has no sheets"));

    TWorkbook workbook;
    qint64 cells = 0;
    for (unsigned short index = 0; index < sheetCount; ++index) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(xls.Handle, index, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(xls.Handle, index) != FREEXL_OK)
            FailXls(fileName, QStringLiteral("sheet %1 cannot be read").arg(index + 1));
        TSheet& sheet = workbook.AddSheet(QString::fromUtf8(name ? name : ""));
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_worksheet_dimensions(xls.Handle, &rows, &cols) != FREEXL_OK)
            FailXls(fileName, QStringLiteral("sheet %1 has no dimensions").arg(sheet.Name()));
        for (unsigned int row = 0; row < rows; ++row)
            for (unsigned short col = 0; col < cols; ++col) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(xls.Handle, row, col, &v) != FREEXL_OK)
                    FailXls(fileName, QStringLiteral("sheet %1 has an unreadable cell %2")
                                          .arg(sheet.Name(), CellReference(int(row), col)));
                TSheetCell cell;
                switch (v.type) {
                case FREEXL_CELL_INT:
                    cell.Kind = TSheetCellKind::Number;
                    cell.Number = v.value.int_value;
                    break;
                case FREEXL_CELL_DOUBLE:
                    cell.Kind = TSheetCellKind::Number;
                    cell.Number = v.value.double_value;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    cell.Kind = TSheetCellKind::Text;
                    cell.Text = QString::fromUtf8(v.value.text_value ? v.value.text_value : "");
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    if (v.value.text_value && SerialOfText(v.value.text_value, v.type, cell.Number))
                        cell.Kind = TSheetCellKind::Number;
                    else {
                        cell.Kind = TSheetCellKind::Text;
                        cell.Text = QString::fromUtf8(v.value.text_value ? v.value.text_value : "");
                    }
                    break;
                default:
                    continue;
                }
                const QString where = QStringLiteral("sheet \"%1\", row %2, column %3")
                                          .arg(sheet.Name())
                                          .arg(row + 1)
                                          .arg(ColumnLetters(col));
                if (cell.Text.size() > TSheetLimits::MaxCellChars)
                    throw ESheetLimitError(QStringLiteral("At %1: a text of more than %2 characters (text limit).")
                                               .arg(where)
                                               .arg(TSheetLimits::MaxCellChars));
                if (++cells > limits.Cells)
                    throw ESheetLimitError(QStringLiteral("At %1: more than %2 cells in the workbook (cell limit).")
                                               .arg(where, Count(limits.Cells)));
                sheet.SetCell(int(row), col, cell);
            }
    }
    return workbook;
}

TWorkbook ReadWorkbook(const QString& fileName, const TSheetLimits& limits)
{
    QFile file(fileName);
    QByteArray head;
    if (file.open(QIODevice::ReadOnly))
        head = file.read(8);
    file.close();
    if (head.startsWith("PK\x03\x04"))
        return ReadXlsxWorkbook(fileName, limits);
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return ReadXlsWorkbook(fileName, limits);
    if (fileName.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        return ReadXlsWorkbook(fileName, limits);
    return ReadXlsxWorkbook(fileName, limits);
}
