/*
 * Reads an .xls workbook into a TWorkbook in two passes over the file. The first walks the raw
 * bytes: WorkbookStream extracts the workbook stream from the compound document, and
 * CheckDeclaredCells adds up the grids its records declare. The second opens the file with FreeXL
 * and copies the filled cells sheet by sheet, turning dates back into serial days. ReadWorkbook
 * stands in front and picks the .xls or .xlsx reader by the file's first bytes. Failures leave as
 * ESheetError, exceeded limits as its subclass ESheetLimitError.
 */
#include "platform/sheet/XlsReader.h"

#include "platform/rtl/DateTime.h"
#include "platform/sheet/SheetLibraries.h"
#include "platform/sheet/XlsxReader.h"

#include <QFile>
#include <QStringList>
#include <QtEndian>
#include <QFileInfo>
#include <cstdio>
#include <freexl.h>

namespace {
[[noreturn]] void FailXls(const QString& fileName, const QString& why)
{
    throw ESheetError(QStringLiteral("%1: %2").arg(fileName, why));
}

// Closes the FreeXL handle however ReadXlsWorkbook is left, including by its many throws. A copy
// would close the same handle twice, so it stays a single local object.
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
        // Days are the whole part and the time is the fraction, so 12:00:00 adds 0.5 to the date.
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

// A read outside the data gives 0xFFFFFFFF, which lies in the range the chain walks below treat as
// an end mark, so a truncated table ends a chain.
quint32 U32(const QByteArray& b, qint64 at)
{
    return at >= 0 && at + 4 <= b.size() ? qFromLittleEndian<quint32>(b.constData() + at) : 0xFFFFFFFF;
}

// Out of range gives 0xFFFF, which matches none of the sector shifts or record types compared
// below.
quint16 U16(const QByteArray& b, qint64 at)
{
    return at >= 0 && at + 2 <= b.size() ? qFromLittleEndian<quint16>(b.constData() + at) : 0xFFFF;
}

// The workbook stream of a compound document, read through its sector tables; empty when the document is
// not well formed (the reader then refuses it on its own).
QByteArray WorkbookStream(const QByteArray& file)
{
    // 512 bytes is the header's size. The last of its 109 table entries ends at 0x4C + 4 * 109 =
    // 512, so the fixed header offsets read below are all inside the file.
    if (file.size() < 512 || !file.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return {};
    // Sizes are stored as powers of two: 9 means 512-byte sectors, 12 means 4096, and 6 the
    // 64-byte mini sectors.
    const int shift = U16(file, 0x1E), miniShift = U16(file, 0x20);
    if ((shift != 9 && shift != 12) || miniShift != 6)
        return {};
    const qint64 sector = qint64(1) << shift, miniSector = 64;
    const qint64 sectors = file.size() / sector; // an upper bound of every chain's length
    // The header takes the place of one sector, so sector 0 starts at 512 in a file with 512-byte
    // sectors. Widening n first keeps large numbers from wrapping at 32 bits.
    const auto sectorAt = [&](quint32 n) { return (qint64(n) + 1) * sector; };

    // The sector table, from the header's 109 entries and the chain of further table sectors.
    std::vector<quint32> fatSectors;
    const quint32 fatCount = U32(file, 0x2C);
    for (int i = 0; i < 109 && fatSectors.size() < fatCount; ++i)
        fatSectors.push_back(U32(file, 0x4C + 4 * i));
    quint32 difat = U32(file, 0x44);
    // Values from 0xFFFFFFFA up are marks, not sector numbers. The guard ends the walk after as
    // many steps as the file has sectors, should the chain lead back into itself.
    for (qint64 guard = 0; difat < 0xFFFFFFFA && fatSectors.size() < fatCount && guard < sectors; ++guard) {
        // The last four bytes of such a sector hold the number of the next one, so a 512-byte
        // sector lists 127 table sectors, not 128.
        for (qint64 i = 0; i < sector / 4 - 1 && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(U32(file, sectorAt(difat) + 4 * i));
        difat = U32(file, sectorAt(difat) + sector - 4);
    }
    std::vector<quint32> fat;
    for (quint32 fs : fatSectors) {
        // The position of an entry in fat is its sector number. Skipping an unreadable table
        // sector would shift the entries after it, so the whole document is given up instead.
        if (sectorAt(fs) + sector > file.size())
            return {};
        for (qint64 i = 0; i < sector / 4; ++i)
            fat.push_back(U32(file, sectorAt(fs) + 4 * i));
    }
    // Joins the units of one chain: table[n] names the unit after n, and read fetches its bytes.
    // Sectors are stored whole, so limit trims the padding: a 1000-byte stream in 512-byte sectors
    // is read as 1024 bytes and cut to 1000.
    const auto chain = [&](quint32 start, const std::vector<quint32>& table, const auto& read, qint64 unit,
                           qint64 limit) {
        QByteArray data;
        for (quint32 n = start; n < 0xFFFFFFFA && data.size() < limit; n = n < table.size() ? table[n] : 0xFFFFFFFE) {
            // With 512-byte sectors, a file of 100 sectors has room for 800 mini sectors, so more
            // than 800 gathered means that some were read twice.
            if (data.size() / unit > sectors * (sector / unit))
                return QByteArray(); // a loop in the chain
            data += read(n);
        }
        return data.left(limit);
    };
    const auto readSector = [&](quint32 n) { return file.mid(sectorAt(n), sector); };
    const QByteArray dir = chain(U32(file, 0x30), fat, readSector, sector, file.size());
    QByteArray rootStream;
    quint32 start = 0xFFFFFFFE, size = 0;
    bool found = false;
    for (qint64 e = 0; e + 128 <= dir.size(); e += 128) {
        // The stored length is in bytes and includes the terminating zero: "Workbook" has 18, and
        // 18 / 2 - 1 gives its 8 characters. The cap of 64 keeps a wrong length inside the name
        // field.
        const int nameBytes = std::min<int>(U16(dir, e + 64), 64);
        const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(dir.constData() + e),
                                                std::max(0, nameBytes / 2 - 1));
        const char type = dir[e + 66];
        // Type 5 is the root entry, whose stream is the container of the mini sectors; type 2 is
        // an ordinary stream. Older workbooks call theirs "Book". The first match wins.
        if (type == 5)
            rootStream = chain(U32(dir, e + 116), fat, readSector, sector, U32(dir, e + 120));
        else if (type == 2 && !found && (name == QLatin1String("Workbook") || name == QLatin1String("Book"))) {
            start = U32(dir, e + 116);
            size = U32(dir, e + 120);
            found = true;
        }
    }
    if (!found)
        return {};
    // Offset 0x38 holds the size below which a stream lives in mini sectors. Start numbers mean
    // different things on the two sides, so the choice has to be made before following the chain.
    if (size >= U32(file, 0x38))
        return chain(start, fat, readSector, sector, size);
    const QByteArray miniFatBytes = chain(U32(file, 0x3C), fat, readSector, sector, file.size());
    std::vector<quint32> miniFat;
    for (qint64 i = 0; i + 4 <= miniFatBytes.size(); i += 4)
        miniFat.push_back(U32(miniFatBytes, i));
    // Mini sectors count from the start of the root stream, with no header to skip: number 3 lies
    // at byte 192.
    const auto readMini = [&](quint32 n) { return rootStream.mid(qint64(n) * miniSector, miniSector); };
    return chain(start, miniFat, readMini, miniSector, size);
}

// Refuses a workbook whose sheets together declare more cells than the limit, before the reader makes room
// for them. Every dimensions record counts, so a sheet cannot hide a second grid.
void CheckDeclaredCells(const QString& fileName, const TSheetLimits& limits)
{
    QFile file(fileName);
    // A file that cannot be opened, or one whose stream comes back empty, passes without a verdict
    // here; opening it with FreeXL then decides.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray stream = WorkbookStream(file.readAll());
    QStringList names;
    // Stands before the first worksheet. The index and the names serve the error message, which
    // falls back to the sheet's number when no name was found.
    int sheet = -1;
    qint64 declared = 0;
    for (qint64 at = 0; at + 4 <= stream.size();) {
        const quint16 type = U16(stream, at), length = U16(stream, at + 2);
        const qint64 body = at + 4;
        if (type == 0x0085 && length >= 8) { // a sheet's name, in sheet order
            const int chars = quint8(stream[body + 6]);
            const bool wide = quint8(stream[body + 7]) & 1;
            const QByteArray raw = stream.mid(body + 8, wide ? 2 * chars : chars);
            names << (wide ? QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()), raw.size() / 2)
                           : QString::fromLatin1(raw));
        } else if (type == 0x0809 && U16(stream, body + 2) == 0x0010)
            ++sheet;
        else if (type == 0x0200) {
            // The longer record has 32-bit row numbers, the shorter one 16-bit. Both values are
            // one past the last used, so the grid is measured from the first row and column:
            // 100000 rows by 20 columns just meet the default limit of 2000000, and 21 columns
            // exceed it.
            const qint64 rows = length >= 14 ? U32(stream, body + 4) : U16(stream, body + 2);
            const qint64 cols = length >= 14 ? U16(stream, body + 10) : U16(stream, body + 6);
            declared += rows * cols;
            if (declared > limits.Cells)
                throw ESheetLimitError(
                    QStringLiteral("Sheet \"%1\" declares %2 rows by %3 columns: the sheets declare more than %4 cells "
                                   "(cell limit).")
                        .arg(sheet >= 0 && sheet < names.size() ? names[sheet] : QString::number(sheet + 1))
                        .arg(rows)
                        .arg(cols)
                        .arg(Count(limits.Cells)));
        }
        // Records of other types are stepped over by their length. The four header bytes alone
        // move the position on, so a record of length 0 does not stall the loop.
        at = body + length;
    }
}
} // namespace

TWorkbook ReadXlsWorkbook(const QString& fileName, const TSheetLimits& limits)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        FailXls(fileName, QStringLiteral("the file does not exist"));
    // Has to come before CheckDeclaredCells, which loads the whole file into memory.
    if (info.size() > limits.FileBytes)
        throw ESheetLimitError(
            QStringLiteral("The file is larger than %1 bytes (file size limit).").arg(Count(limits.FileBytes)));

    // The reader makes room for every cell a sheet declares as it opens the file, and its own look at the
    // file's description does the same; so the declared grids are read from the file's bytes first.
    CheckDeclaredCells(fileName, limits);

    // Without this check, freexl_open would fail with its memory error and the message below would
    // blame the workbook.
    RequireSheetLibrary(TSheetLibrary::FreeXL, fileName, QStringLiteral("cannot read the workbook"));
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
        // The reference is good until the next AddSheet, which may move the sheets, so it is taken
        // anew for each one.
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
                    // A date or time that SerialOfText cannot convert is kept as text, so its
                    // content is not lost.
                    if (v.value.text_value && SerialOfText(v.value.text_value, v.type, cell.Number))
                        cell.Kind = TSheetCellKind::Number;
                    else {
                        cell.Kind = TSheetCellKind::Text;
                        cell.Text = QString::fromUtf8(v.value.text_value ? v.value.text_value : "");
                    }
                    break;
                default:
                    // Leaves the switch and goes on to the next column: a cell without a value is
                    // neither counted nor stored, which keeps the sheet sparse.
                    continue;
                }
                // Messages use the addresses a user sees: row index 4 and column index 27 read
                // "row 5, column AB".
                const QString where = QStringLiteral("sheet \"%1\", row %2, column %3")
                                          .arg(sheet.Name())
                                          .arg(row + 1)
                                          .arg(ColumnLetters(col));
                if (cell.Text.size() > TSheetLimits::MaxCellChars)
                    throw ESheetLimitError(QStringLiteral("At %1: a text of more than %2 characters (text limit).")
                                               .arg(where)
                                               .arg(TSheetLimits::MaxCellChars));
                // The count runs on across the sheets and covers cells with content, whereas the
                // earlier check covered declared room. The cell that reaches the limit is still
                // accepted; the next one throws and the partly filled workbook is dropped.
                if (++cells > limits.Cells)
                    throw ESheetLimitError(QStringLiteral("At %1: more than %2 cells in the workbook (cell limit).")
                                               .arg(where, Count(limits.Cells)));
                // SetCell derives the sheet's row and column counts from the stored cells, so
                // empty rows at the end of FreeXL's dimensions do not show up in them.
                sheet.SetCell(int(row), col, cell);
            }
    }
    return workbook;
}

// The content outranks the extension: a zip archive named .xls goes to the .xlsx reader, and a
// compound document to the .xls reader whatever its name.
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
    // Reached when neither signature matched, also for a file that could not be opened and so left
    // head empty. The name then decides, and the chosen reader reports what is wrong.
    if (fileName.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        return ReadXlsWorkbook(fileName, limits);
    return ReadXlsxWorkbook(fileName, limits);
}
