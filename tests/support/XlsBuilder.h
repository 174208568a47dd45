/*
 * Builds the workbook in two layers. Number and Text append finished records to a sheet's bytes
 * and widen its declared size; Build strings the sheets together into one stream and fills in
 * where each begins; Compound cuts that stream into 512-byte sectors and adds the header,
 * directory and allocation tables around it. Add a sheet, fill it, then call Build, which changes
 * nothing and can be called again.
 */
#pragma once
// Writes small .xls workbooks for tests and benchmarks: the binary records of the older spreadsheet
// format (a workbook stream of sheets with numbers and texts) inside the compound document that holds it.
// Nothing in the program writes .xls, and hostile files (a sheet declaring more cells than it holds) can
// only be made by hand.
#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <cstring>
#include <vector>

class TXlsBuilder {
  public:
    // A sheet of the workbook, its cells appended row by row.
    struct Sheet {
        QString Name;
        // Complete records, which Build copies unchanged.
        QByteArray Cells;
        // 32 bits wide because row 65535 gives 65536. Grow only ever raises it, so a test may set
        // a larger value to declare more than the cells hold.
        quint32 Rows = 0;   // one past the last row, as the sheet's dimensions declare it
        quint16 Columns = 0;
    };

    // The reference points into a vector: the next AddSheet may move the sheets, so fill one
    // before adding another. Build writes the name's length in a single byte, which limits a name
    // to 255 UTF-16 units.
    Sheet& AddSheet(const QString& name)
    {
        FSheets.push_back({name, {}, 0, 0});
        return FSheets.back();
    }
    static void Number(Sheet& sheet, quint16 row, quint16 col, double value)
    {
        QByteArray body;
        Put16(body, row);
        Put16(body, col);
        Put16(body, 0);
        char bytes[8];
        std::memcpy(bytes, &value, 8);
        body.append(bytes, 8);
        Record(sheet.Cells, 0x0203, body);
        Grow(sheet, row, col);
    }
    static void Text(Sheet& sheet, quint16 row, quint16 col, const QString& text)
    {
        QByteArray body;
        Put16(body, row);
        Put16(body, col);
        Put16(body, 0);
        // Counts UTF-16 units, as the loop below writes them; a character outside the basic plane
        // counts as two.
        Put16(body, quint16(text.size()));
        body.append(char(1)); // UTF-16
        for (QChar c : text)
            Put16(body, c.unicode());
        Record(sheet.Cells, 0x0204, body);
        Grow(sheet, row, col);
    }

    // The compound document with the workbook stream.
    QByteArray Build() const
    {
        QByteArray stream;
        Record(stream, 0x0809, Bof(0x0005));
        std::vector<int> positions;
        for (const Sheet& s : FSheets) {
            // The place of the four zero bytes that open the record's body, after its 4-byte type
            // and length. The opening record takes 4 + 16 = 20 bytes, so the first sheet's place
            // is 24.
            positions.push_back(int(stream.size()) + 4);
            QByteArray body(4, '\0');
            body.append(char(0)); // visible
            body.append(char(0)); // worksheet
            body.append(char(s.Name.size()));
            body.append(char(1));
            for (QChar c : s.Name)
                Put16(body, c.unicode());
            Record(stream, 0x0085, body);
        }
        Record(stream, 0x000A, {});
        for (size_t i = 0; i < FSheets.size(); ++i) {
            const Sheet& s = FSheets[i];
            // Must run before the sheet's first record is appended, while the stream's size is
            // still the sheet's start. For a single sheet named "A" that is 20 + 14 + 4 = 38,
            // written at 24.
            qToLittleEndian<quint32>(quint32(stream.size()), stream.data() + positions[i]);
            Record(stream, 0x0809, Bof(0x0010));
            QByteArray dims;
            Put32(dims, 0);
            Put32(dims, s.Rows);
            Put16(dims, 0);
            Put16(dims, s.Columns);
            Put16(dims, 0);
            Record(stream, 0x0200, dims);
            stream += s.Cells;
            Record(stream, 0x000A, {});
        }
        // A stream shorter than 4096 bytes would belong in the mini stream, which this writer does not make.
        if (stream.size() < 4096)
            stream.append(QByteArray(4096 - stream.size(), '\0'));
        return Compound(stream);
    }

  private:
    static void Put16(QByteArray& b, quint16 v)
    {
        char x[2];
        qToLittleEndian(v, x);
        b.append(x, 2);
    }
    static void Put32(QByteArray& b, quint32 v)
    {
        char x[4];
        qToLittleEndian(v, x);
        b.append(x, 4);
    }
    // The length field has 16 bits, so a body must stay below 65536 bytes; a text cell uses 9 of
    // them besides its characters.
    static void Record(QByteArray& out, quint16 type, const QByteArray& body)
    {
        Put16(out, type);
        Put16(out, quint16(body.size()));
        out += body;
    }
    static QByteArray Bof(quint16 kind)
    {
        QByteArray b;
        Put16(b, 0x0600);
        Put16(b, kind);
        Put16(b, 0x0DBB);
        Put16(b, 0x07CC);
        Put32(b, 0);
        Put32(b, 0x0006);
        return b;
    }
    static void Grow(Sheet& s, quint16 row, quint16 col)
    {
        s.Rows = std::max<quint32>(s.Rows, quint32(row) + 1);
        s.Columns = std::max<quint16>(s.Columns, quint16(col + 1));
    }

    static QByteArray Compound(QByteArray stream)
    {
        constexpr quint32 Free = 0xFFFFFFFF, End = 0xFFFFFFFE, FatSect = 0xFFFFFFFD, DifSect = 0xFFFFFFFC;
        // Taken before the filling up to whole sectors, so the directory gives the stream's own
        // length.
        const quint32 streamSize = quint32(stream.size());
        // The outer remainder gives 0 for a stream that already ends on a sector: 4096 bytes get
        // none, 5000 get 120 and make 10 sectors.
        stream.append(QByteArray((512 - stream.size() % 512) % 512, '\0'));
        const quint32 streamSectors = quint32(stream.size() / 512);
        // Sectors: the stream, one directory sector, the FAT sectors, the DIFAT sectors beyond the header's 109.
        quint32 fat = 1, difat = 0;
        // The FAT also has entries for its own sectors and the DIFAT's, so its size depends on
        // itself and grows until all fit, 128 entries to a sector. With 127 stream sectors, 127 +
        // 1 + 1 = 129 is too many for one, and two are taken.
        for (;;) {
            // Rounded up at 127 entries per sector: 110 to 236 FAT sectors need one, 237 need two.
            // The test for 109 keeps the unsigned subtraction from wrapping.
            difat = fat > 109 ? (fat - 109 + 126) / 127 : 0;
            if ((streamSectors + 1 + fat + difat) <= fat * 128)
                break;
            ++fat;
        }
        // These numbers must match the order in which the parts are joined at the end; sector 0 is
        // the one after the header.
        const quint32 dirSector = streamSectors, firstFat = dirSector + 1, firstDifat = firstFat + fat;
        std::vector<quint32> table(size_t(fat) * 128, Free);
        // Each entry names the next sector of the stream. Eight sectors give 1, 2 and so on up to
        // 7, then End.
        for (quint32 i = 0; i < streamSectors; ++i)
            table[i] = i + 1 == streamSectors ? End : i + 1;
        table[dirSector] = End;
        for (quint32 i = 0; i < fat; ++i)
            table[firstFat + i] = FatSect;
        for (quint32 i = 0; i < difat; ++i)
            table[firstDifat + i] = DifSect;

        QByteArray header;
        header.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        header.append(QByteArray(16, '\0'));
        Put16(header, 0x003E);
        Put16(header, 0x0003);
        Put16(header, 0xFFFE);
        Put16(header, 9);
        Put16(header, 6);
        header.append(QByteArray(6, '\0'));
        Put32(header, 0);
        Put32(header, fat);
        Put32(header, dirSector);
        Put32(header, 0);
        Put32(header, 4096);
        Put32(header, End);
        Put32(header, 0);
        Put32(header, difat ? firstDifat : End);
        Put32(header, difat);
        // Fills the header to exactly 512 bytes: 76 before this loop and 109 * 4 = 436 in it.
        for (quint32 i = 0; i < 109; ++i)
            Put32(header, i < fat ? firstFat + i : Free);

        QByteArray dir;
        // Each entry takes 128 bytes. The name has a 64-byte field and its length is in bytes with
        // the closing zero, so "Workbook" gives 18 and an empty name 0.
        const auto entry = [&dir](const QString& name, char type, quint32 child, quint32 start, quint32 size) {
            QByteArray e;
            for (QChar c : name)
                Put16(e, c.unicode());
            e.append(QByteArray(64 - e.size(), '\0'));
            Put16(e, quint16(name.isEmpty() ? 0 : (name.size() + 1) * 2));
            e.append(type);
            e.append(char(1));
            Put32(e, 0xFFFFFFFF);
            Put32(e, 0xFFFFFFFF);
            Put32(e, child);
            e.append(QByteArray(16 + 4 + 16, '\0'));
            Put32(e, start);
            Put32(e, size);
            Put32(e, 0);
            dir += e;
        };
        // The child number 1 is the index of the Workbook entry, so the order of these calls
        // matters.
        entry(QStringLiteral("Root Entry"), 5, 1, End, 0);
        entry(QStringLiteral("Workbook"), 2, 0xFFFFFFFF, 0, streamSize);
        // Two blank entries bring the directory to four, one full sector.
        entry(QString(), 0, 0xFFFFFFFF, 0, 0);
        entry(QString(), 0, 0xFFFFFFFF, 0, 0);

        QByteArray out = header + stream + dir;
        for (quint32 v : table)
            Put32(out, v);
        for (quint32 d = 0; d < difat; ++d) {
            for (quint32 i = 0; i < 127; ++i) {
                const quint32 n = 109 + d * 127 + i;
                Put32(out, n < fat ? firstFat + n : Free);
            }
            // The last of the 128 values links to the next DIFAT sector, or ends the chain.
            Put32(out, d + 1 < difat ? firstDifat + d + 1 : End);
        }
        return out;
    }

    std::vector<Sheet> FSheets;
};
