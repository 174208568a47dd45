/*
 * Builds a BIFF8 workbook stream and wraps it in a compound document. AddSheet comes first,
 * because the write calls take the index it returns; they append finished cell records to that
 * sheet's own buffer, widen its used range and register the cell style. Bytes then writes the
 * workbook-wide records, copies the sheet buffers behind them and fills in where each sheet
 * starts, and Compound adds the header, directory and sector tables. The format index handed out
 * by XFIndex is stored in the cell records, so it must match the order in which Bytes writes the
 * formats.
 */
#include "platform/sheet/XlsWriter.h"

#include <QSaveFile>
#include <QtEndian>
#include <cstring>

namespace {

// Record types of the workbook stream.
enum : quint16 {
    rtBOF = 0x0809,
    rtEOF = 0x000A,
    rtCodePage = 0x0042,
    rtFont = 0x0031,
    rtXF = 0x00E0,
    rtStyle = 0x0293,
    rtBoundSheet = 0x0085,
    rtDimensions = 0x0200,
    rtLabel = 0x0204,
    rtNumber = 0x0203
};
// Style cell formats 0 to 14 and the default cell format 15 come first, as spreadsheet programs expect.
constexpr int kFirstCellXF = 16;
constexpr quint16 kFormatDate = 14;     // built-in date format
constexpr quint16 kFormatDateTime = 22; // built-in date and time format
constexpr int kMaxLabelChars = 255;

// Little-endian on a host of either byte order, as the file format demands.
void Put16(QByteArray& b, quint16 v)
{
    char x[2];
    qToLittleEndian(v, x);
    b.append(x, 2);
}

void Put32(QByteArray& b, quint32 v)
{
    char x[4];
    qToLittleEndian(v, x);
    b.append(x, 4);
}

// A record is its type, the body length in 16 bits and the body. The longest label built here
// takes 9 + 255 * 2 = 519 bytes, well within that field.
void Record(QByteArray& out, quint16 type, const QByteArray& body)
{
    Put16(out, type);
    Put16(out, quint16(body.size()));
    out += body;
}

// Opens a part of the stream: Bytes passes 0x0005 for the workbook-wide records and 0x0010 for a
// worksheet.
QByteArray Bof(quint16 kind)
{
    QByteArray b;
    Put16(b, 0x0600); // BIFF8
    Put16(b, kind);
    Put16(b, 0x0DBB);
    Put16(b, 0x07CC);
    Put32(b, 0);
    Put32(b, 0x0006);
    return b;
}

QByteArray Font(bool bold)
{
    QByteArray b;
    Put16(b, 200); // 10 points
    Put16(b, 0);
    Put16(b, 0x7FFF); // automatic colour
    Put16(b, bold ? 700 : 400);
    Put16(b, 0);
    b.append(char(0)).append(char(0)).append(char(0)).append(char(0));
    const QByteArray name("Arial");
    // The count is in characters and the zero after it says one byte per character, so this works
    // for a plain Latin name.
    b.append(char(name.size())).append(char(0)).append(name);
    return b;
}

QByteArray XF(quint16 font, quint16 format, bool styleXF, bool bottomBorder)
{
    QByteArray b;
    Put16(b, font);
    Put16(b, format);
    Put16(b, styleXF ? 0xFFF5 : 0x0001); // locked; a style format has no parent
    b.append(char(0x20));                // bottom-aligned
    b.append(char(0));
    b.append(char(0));
    // Which attributes a cell format sets apart from its style: number format, font and border.
    b.append(char(styleXF ? 0x00 : 0x2C));
    // The line style sits in bits 12 to 15 of this field, its colour index in bits 7 to 13 of the
    // next.
    Put32(b, bottomBorder ? (1u << 12) : 0u);        // thin bottom line
    Put32(b, bottomBorder ? (quint32(8) << 7) : 0u); // black
    Put16(b, 0x20C0);                                // default pattern colours
    return b;
}

// Returns what is wrong with the name, or an empty string for a usable one. The limit of 31 also
// keeps the length within the single byte Bytes writes for it.
QString CheckedSheetName(const QString& name)
{
    if (name.isEmpty() || name.size() > 31)
        return QStringLiteral("a sheet name must have 1 to 31 characters");
    for (const QChar c : name)
        if (QStringLiteral("[]:*?/\\").contains(c))
            return QStringLiteral("a sheet name cannot hold []:*?/\\");
    return {};
}

// The compound document holding one stream named "Workbook" of at least 4096 bytes.
QByteArray Compound(QByteArray stream)
{
    constexpr quint32 Free = 0xFFFFFFFF, End = 0xFFFFFFFE, FatSect = 0xFFFFFFFD, DifSect = 0xFFFFFFFC;
    // A shorter stream would belong in the mini stream; zeros after the last record are never read.
    if (stream.size() < 4096)
        stream.append(QByteArray(4096 - stream.size(), '\0'));
    // Taken before padding to whole sectors, since the directory gives this size: 5000 bytes stay
    // 5000 there but fill 10 sectors, 5120 bytes. The outer % 512 below keeps an exact multiple
    // from gaining an empty sector.
    const quint32 streamSize = quint32(stream.size());
    stream.append(QByteArray((512 - stream.size() % 512) % 512, '\0'));
    const quint32 streamSectors = quint32(stream.size() / 512);
    // The sector table must also cover itself, the directory and the DIFAT sectors, so its size is
    // found by trial. One table sector has 128 entries: 126 stream sectors + 1 + 1 just fit, while
    // 127 need a second one. The header lists 109 table sectors; further ones are listed in DIFAT
    // sectors of 127 numbers each, so 110 table sectors need one of those.
    quint32 fat = 1, difat = 0;
    for (;;) {
        difat = fat > 109 ? (fat - 109 + 126) / 127 : 0;
        if (streamSectors + 1 + fat + difat <= fat * 128)
            break;
        ++fat;
    }
    const quint32 dirSector = streamSectors, firstFat = dirSector + 1, firstDifat = firstFat + fat;
    // One entry per sector: the stream's sectors are chained by each naming its successor, and the
    // last holds End.
    std::vector<quint32> table(size_t(fat) * 128, Free);
    for (quint32 i = 0; i < streamSectors; ++i)
        table[i] = i + 1 == streamSectors ? End : i + 1;
    table[dirSector] = End;
    for (quint32 i = 0; i < fat; ++i)
        table[firstFat + i] = FatSect;
    for (quint32 i = 0; i < difat; ++i)
        table[firstDifat + i] = DifSect;

    // The header has to be exactly 512 bytes: 76 of fields and 109 sector numbers of 4 bytes.
    QByteArray header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(QByteArray(16, '\0'));
    Put16(header, 0x003E);
    Put16(header, 0x0003);
    Put16(header, 0xFFFE);
    Put16(header, 9); // 512-byte sectors
    Put16(header, 6); // 64-byte mini sectors
    header.append(QByteArray(6, '\0'));
    Put32(header, 0);
    Put32(header, fat);
    Put32(header, dirSector);
    Put32(header, 0);
    Put32(header, 4096);
    // No mini stream table, as the stream has at least the 4096 bytes set as the cutoff above.
    Put32(header, End);
    Put32(header, 0);
    Put32(header, difat ? firstDifat : End);
    Put32(header, difat);
    for (quint32 i = 0; i < 109; ++i)
        Put32(header, i < fat ? firstFat + i : Free);

    QByteArray dir;
    // An entry is 128 bytes, so the four below fill the one directory sector, two of them unused.
    // The name length is in bytes and includes the closing zero: 18 for "Workbook".
    const auto entry = [&dir](const QString& name, char type, quint32 child, quint32 start, quint32 size) {
        QByteArray e;
        for (const QChar c : name)
            Put16(e, c.unicode());
        e.append(QByteArray(64 - e.size(), '\0'));
        Put16(e, quint16(name.isEmpty() ? 0 : (name.size() + 1) * 2));
        e.append(type);
        e.append(char(1)); // black
        Put32(e, 0xFFFFFFFF);
        Put32(e, 0xFFFFFFFF);
        Put32(e, child);
        e.append(QByteArray(16 + 4 + 16, '\0'));
        Put32(e, start);
        Put32(e, size);
        Put32(e, 0);
        dir += e;
    };
    entry(QStringLiteral("Root Entry"), 5, 1, End, 0);
    entry(QStringLiteral("Workbook"), 2, 0xFFFFFFFF, 0, streamSize);
    entry(QString(), 0, 0xFFFFFFFF, 0, 0);
    entry(QString(), 0, 0xFFFFFFFF, 0, 0);

    // Must follow the sector numbers worked out above: stream from sector 0, directory, table,
    // DIFAT. Sector 0 begins right after the header.
    QByteArray out = header + stream + dir;
    for (quint32 v : table)
        Put32(out, v);
    // Carries on where the header's 109 numbers stop: the first DIFAT sector starts at table
    // sector 109, the second at 236. The last of its 128 values links to the next one.
    for (quint32 d = 0; d < difat; ++d) {
        for (quint32 i = 0; i < 127; ++i) {
            const quint32 n = 109 + d * 127 + i;
            Put32(out, n < fat ? firstFat + n : Free);
        }
        Put32(out, d + 1 < difat ? firstDifat + d + 1 : End);
    }
    return out;
}

} // namespace

// Both checks come before the sheet is added, so a refused name changes nothing.
int TXlsWriter::AddSheet(const QString& name)
{
    const QString fault = CheckedSheetName(name);
    if (!fault.isEmpty())
        throw ESheetError(QStringLiteral("%1: %2").arg(name, fault));
    for (const Sheet& s : FSheets)
        if (s.Name.compare(name, Qt::CaseInsensitive) == 0)
            throw ESheetError(QStringLiteral("%1: the workbook has a sheet of that name").arg(name));
    FSheets.push_back({name, {}, 0, 0});
    return int(FSheets.size()) - 1;
}

// Also widens the used range, held as one past the last row and column: a cell at row 4, column 2
// makes them at least 5 and 3. The reference holds until the next AddSheet, which may move the
// sheets.
TXlsWriter::Sheet& TXlsWriter::SheetAt(int sheet, int row, int col)
{
    if (sheet < 0 || sheet >= int(FSheets.size()))
        throw ESheetError(QStringLiteral("no sheet %1").arg(sheet));
    if (row < 0 || row > 65535 || col < 0 || col > 255)
        throw ESheetError(QStringLiteral("%1: beyond the 65536 rows and 256 columns of an Excel 97 sheet")
                              .arg(CellReference(row, col)));
    Sheet& s = FSheets[size_t(sheet)];
    s.Rows = std::max(s.Rows, row + 1);
    s.Columns = std::max(s.Columns, col + 1);
    return s;
}

// Reduces the style to the four attributes this format writes, so styles differing elsewhere share
// one format. A plain one gets the default, 15; the first other style gets 16.
int TXlsWriter::XFIndex(const TSheetCellStyle& style)
{
    TSheetCellStyle kept;
    kept.Bold = style.Bold;
    kept.ThinBottomBorder = style.ThinBottomBorder;
    kept.Date = style.Date;
    kept.DateTime = style.DateTime;
    if (kept.IsPlain())
        return kFirstCellXF - 1;
    // Neither being less than the other means equal, so the style's ordering is all that is
    // needed.
    for (size_t i = 0; i < FStyles.size(); ++i)
        if (!(FStyles[i] < kept) && !(kept < FStyles[i]))
            return kFirstCellXF + int(i);
    FStyles.push_back(kept);
    return kFirstCellXF + int(FStyles.size()) - 1;
}

void TXlsWriter::WriteText(int sheet, int row, int col, const QString& text, const TSheetCellStyle& style)
{
    if (text.size() > kMaxLabelChars)
        throw ESheetError(QStringLiteral("%1: a cell of an Excel 97 sheet holds at most %2 characters")
                              .arg(CellReference(row, col))
                              .arg(kMaxLabelChars));
    const int xf = XFIndex(style);
    Sheet& s = SheetAt(sheet, row, col);
    QByteArray body;
    Put16(body, quint16(row));
    Put16(body, quint16(col));
    Put16(body, quint16(xf));
    // Counts UTF-16 units, as the length limit does: a character outside the basic plane takes
    // two.
    Put16(body, quint16(text.size()));
    body.append(char(1)); // UTF-16
    for (const QChar c : text)
        Put16(body, c.unicode());
    Record(s.Cells, rtLabel, body);
}

void TXlsWriter::WriteNumber(int sheet, int row, int col, double value, const TSheetCellStyle& style)
{
    const int xf = XFIndex(style);
    Sheet& s = SheetAt(sheet, row, col);
    QByteArray body;
    Put16(body, quint16(row));
    Put16(body, quint16(col));
    Put16(body, quint16(xf));
    char bytes[8];
    const double little = qToLittleEndian(value);
    std::memcpy(bytes, &little, 8);
    body.append(bytes, 8);
    Record(s.Cells, rtNumber, body);
}

// The serial day is stored as an ordinary number; the cell format alone makes it show as a date.
void TXlsWriter::WriteDate(int sheet, int row, int col, double dateTime, TSheetCellStyle style)
{
    style.Date = true;
    WriteNumber(sheet, row, col, dateTime, style);
}

// Bytes tests DateTime before Date, so the time is shown even if the style has both set.
void TXlsWriter::WriteDateTime(int sheet, int row, int col, double dateTime, TSheetCellStyle style)
{
    style.DateTime = true;
    WriteNumber(sheet, row, col, dateTime, style);
}

QByteArray TXlsWriter::Bytes() const
{
    QByteArray stream;
    Record(stream, rtBOF, Bof(0x0005));
    QByteArray codePage;
    Put16(codePage, 1200); // UTF-16 texts
    Record(stream, rtCodePage, codePage);
    // Font 4 does not exist in this format: the fifth record is font 5, the bold one.
    for (int i = 0; i < 4; ++i)
        Record(stream, rtFont, Font(false));
    Record(stream, rtFont, Font(true));
    // Formats are numbered by position: 0 to 14 here, 15 next, then FStyles from 16 in the order
    // XFIndex numbered them.
    for (int i = 0; i < kFirstCellXF - 1; ++i)
        Record(stream, rtXF, XF(0, 0, true, false));
    Record(stream, rtXF, XF(0, 0, false, false));
    for (const TSheetCellStyle& style : FStyles)
        Record(stream, rtXF,
               XF(style.Bold ? 5 : 0,
                  style.DateTime ? kFormatDateTime
                  : style.Date   ? kFormatDate
                                 : 0,
                  false, style.ThinBottomBorder));
    QByteArray normal;
    Put16(normal, 0x8000); // built-in style 0, "Normal", on style format 0
    normal.append(char(0)).append(char(char(0xFF)));
    Record(stream, rtStyle, normal);
    std::vector<int> positions;
    for (const Sheet& s : FSheets) {
        // The sheet's offset is not known yet. Its place, just past the 4-byte record head, is
        // kept and zeros stand there for now.
        positions.push_back(int(stream.size()) + 4);
        QByteArray body(4, '\0');
        body.append(char(0)); // visible
        body.append(char(0)); // worksheet
        body.append(char(s.Name.size()));
        body.append(char(1));
        for (const QChar c : s.Name)
            Put16(body, c.unicode());
        Record(stream, rtBoundSheet, body);
    }
    Record(stream, rtEOF, {});
    for (size_t i = 0; i < FSheets.size(); ++i) {
        const Sheet& s = FSheets[i];
        // Counted from the start of the stream, not of the file, and taken before the sheet's
        // first record is added.
        qToLittleEndian<quint32>(quint32(stream.size()), stream.data() + positions[i]);
        Record(stream, rtBOF, Bof(0x0010));
        QByteArray dims;
        Put32(dims, 0);
        // One past the last used row; a sheet without cells gives 0.
        Put32(dims, quint32(s.Rows));
        Put16(dims, 0);
        Put16(dims, quint16(s.Columns));
        Put16(dims, 0);
        Record(stream, rtDimensions, dims);
        stream += s.Cells;
        Record(stream, rtEOF, {});
    }
    return Compound(stream);
}

// QSaveFile replaces the target at commit, so a failed open or short write leaves an existing file
// as it was.
void TXlsWriter::SaveToFile(const QString& fileName) const
{
    const QByteArray bytes = Bytes();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ESheetError(QStringLiteral("%1: cannot write the file (%2)").arg(fileName, file.errorString()));
}
