/*
 * Turns the zipped XML parts of an .xlsx file into a TWorkbook. ReadXlsxWorkbook loads the
 * relationships, shared texts and cell formats first, because cells refer to texts and formats by
 * index, then walks the workbook part and passes each sheet's part to ReadSheet. A single ZipFile
 * and a single cell counter serve the whole run, so the limits on inflated bytes and cells span
 * all sheets. Malformed input ends in Fail, input past a limit or with a document type in Beyond;
 * both throw, so no partly read workbook is returned.
 */
#include "platform/sheet/XlsxReader.h"

#include "platform/sheet/SheetLibraries.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <map>
#include <minizip/unzip.h>

namespace {
// For a file that cannot be read as a workbook; Beyond is for one that goes past a limit, which
// callers can tell by the exception type.
[[noreturn]] void Fail(const QString& fileName, const QString& why)
{
    throw ESheetError(QStringLiteral("%1: %2").arg(fileName, why));
}

[[noreturn]] void Beyond(const QString& what)
{
    throw ESheetLimitError(what);
}

// Gives text, so that it can be passed together with a name to the form of arg that replaces its
// markers in one pass; a % inside the name is then left alone. Cell counts go through it too.
QString Bytes(qint64 n)
{
    return QString::number(n);
}

// The parts of one zip file, read on demand and inflated no further than the limits allow: the sizes the
// zip's directory gives are the file's word only, so the bytes are counted as they come.
class ZipFile {
  public:
    // Keeps a reference to the limits, so they must outlive this object. A failed open leaves a
    // null handle, which the caller has to check with IsOpen before reading.
    ZipFile(const QString& fileName, const TSheetLimits& limits)
        : FLimits(limits), FZip(unzOpen64(QFile::encodeName(fileName).constData()))
    {
    }
    ~ZipFile()
    {
        if (FZip)
            unzClose(FZip);
    }
    // A copy would close the same handle a second time.
    ZipFile(const ZipFile&) = delete;
    ZipFile& operator=(const ZipFile&) = delete;
    bool IsOpen() const { return FZip != nullptr; }

    // The part's bytes; false when the zip has no such part or it cannot be inflated.
    bool Read(const QString& name, QByteArray& data)
    {
        data.clear();
        // The 2 asks minizip to ignore case in part names.
        if (unzLocateFile(FZip, name.toUtf8().constData(), 2) != UNZ_OK)
            return false;
        if (unzOpenCurrentFile(FZip) != UNZ_OK)
            return false;
        char buffer[65536];
        int n = 0;
        // A positive result is a byte count, 0 the end of the part and a negative one an error;
        // both of the latter leave the loop and are told apart at the end.
        while ((n = unzReadCurrentFile(FZip, buffer, sizeof buffer)) > 0) {
            // Tested before the bytes are added, so data stays within the limit. The part is
            // closed first because Beyond throws.
            if (data.size() + n > FLimits.PartBytes) {
                unzCloseCurrentFile(FZip);
                Beyond(QStringLiteral("The part %1 inflates to more than %2 bytes (limit per part).")
                           .arg(name, Bytes(FLimits.PartBytes)));
            }
            // Runs on over the calls to Read, so many parts that are each within their own limit
            // can still exceed the total.
            FTotal += n;
            if (FTotal > FLimits.TotalBytes) {
                unzCloseCurrentFile(FZip);
                Beyond(QStringLiteral("The parts inflate to more than %1 bytes, at %2 (limit for all parts).")
                           .arg(Bytes(FLimits.TotalBytes), name));
            }
            data.append(buffer, n);
        }
        // minizip reports a checksum mismatch when the part is closed, not while it is read.
        const bool crcOk = unzCloseCurrentFile(FZip) == UNZ_OK;
        return n == 0 && crcOk;
    }

  private:
    const TSheetLimits& FLimits;
    unzFile FZip;
    qint64 FTotal = 0;
};

// An optional part that the zip does not have comes back as empty bytes, which the callers take as
// absent.
QByteArray ReadPart(ZipFile& zip, const QString& fileName, const QString& part, bool required)
{
    QByteArray data;
    if (!zip.Read(part, data) && required)
        Fail(fileName, QStringLiteral("the workbook has no readable part %1").arg(part));
    return data;
}

// Reads up to the part's root element. A document type could declare entities that expand without end, and
// no part of a workbook has one, so a part that declares one is refused before anything else is read.
void StartXml(QXmlStreamReader& xml, const QString& part)
{
    // Returns with the reader on the root element, so the callers' loops start with what is inside
    // it. On malformed input it just stops, and the caller's CheckXml raises the error.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.tokenType() == QXmlStreamReader::DTD)
            Beyond(QStringLiteral("The part %1 declares a document type (no DTD allowed).").arg(part));
        if (xml.isStartElement())
            return;
    }
}

// Belongs after the read loop: QXmlStreamReader ends the loop on an error just as it does at the
// end of the document, and this check is what tells the two apart.
void CheckXml(const QXmlStreamReader& xml, const QString& fileName, const QString& part)
{
    if (xml.hasError())
        Fail(fileName, QStringLiteral("%1 is not well-formed (%2)").arg(part, xml.errorString()));
}

// A target of xl/_rels/workbook.xml.rels is relative to xl/ unless it starts at the package root.
QString ResolveTarget(const QString& target)
{
    // Part names in the zip have no leading slash: "/xl/worksheets/sheet1.xml" loses it, and
    // "worksheets/sheet1.xml" becomes the same name.
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QStringLiteral("xl/") + target;
}

// Texts escape characters XML cannot carry (and CR, which XML would fold) as "_xHHHH_"; "_x005F_" escapes
// the underscore that would otherwise start such a sequence.
QString UnescapeText(const QString& text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        // A sequence is seven characters, so the one at i + 6 must exist. In "a_x000D_b" the match
        // at 1 gives a CR and reading goes on at "b". "_x005F_x000D_" gives an underscore and goes
        // on at "x000D_", which no longer starts with one and so stays literal.
        if (text[i] == QLatin1Char('_') && i + 6 < text.size() && text[i + 1] == QLatin1Char('x') &&
            text[i + 6] == QLatin1Char('_')) {
            bool ok = false;
            const ushort code = text.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The value for a missing attribute is the caller's: <b/> alone means bold, so fonts pass true.
// Other than "0" and "false", a value that is present counts as true.
bool BoolAttribute(const QXmlStreamAttributes& attrs, const QString& name, bool absent)
{
    if (!attrs.hasAttribute(name))
        return absent;
    const auto v = attrs.value(name);
    return !(v == QLatin1String("0") || v == QLatin1String("false"));
}

// Returns the texts in file order, since cells refer to them by position. An empty entry must be
// kept too, or the later ones would shift.
QStringList ReadSharedStrings(const QByteArray& data, const QString& fileName, const TSheetLimits& limits)
{
    QStringList strings;
    if (data.isEmpty()) // a workbook without texts has no part of them
        return strings;
    QXmlStreamReader xml(data);
    StartXml(xml, QStringLiteral("xl/sharedStrings.xml"));
    QString current;
    // Above zero inside a phonetic guide (rPh), whose text is a reading aid and not part of the
    // cell's text.
    int phoneticDepth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // A rich text is split into runs with a <t> each; they are joined here until the
            // closing </si>.
            if (xml.name() == QLatin1String("si"))
                current.clear();
            else if (xml.name() == QLatin1String("rPh"))
                ++phoneticDepth;
            else if (xml.name() == QLatin1String("t") && phoneticDepth == 0)
                current += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("si")) {
                // Every text takes memory beyond its bytes: no more of them than cells may hold.
                if (strings.size() >= limits.Cells)
                    Beyond(QStringLiteral("The part xl/sharedStrings.xml holds more than %1 texts (cell limit).")
                               .arg(Bytes(limits.Cells)));
                strings << UnescapeText(current);
            }
            else if (xml.name() == QLatin1String("rPh"))
                --phoneticDepth;
        }
    }
    CheckXml(xml, fileName, QStringLiteral("xl/sharedStrings.xml"));
    return strings;
}

// What a cell format gives the cells that use it: a bold font, a solid fill.
struct TCellFormat {
    // Fill is the colour as written in the file, in upper case, and empty without a solid fill.
    // NumberFormat is set for custom formats and stays empty for an id the file does not define.
    bool Bold = false;
    QString Fill;
    QString NumberFormat;
};

// The cell formats by index.
std::vector<TCellFormat> ReadCellFormats(const QByteArray& data, const QString& fileName)
{
    // The styles part lists number formats, fonts and fills before cellXfs, so an <xf> can be
    // resolved against these lists as soon as it is met.
    std::vector<bool> fontBold;
    std::vector<QString> fills;
    std::map<int, QString> numberFormats; // the custom ones by id
    std::vector<TCellFormat> formats;
    QXmlStreamReader xml(data);
    StartXml(xml, QStringLiteral("xl/styles.xml"));
    // The same element names occur elsewhere in the part, such as fonts and fills in differential
    // formats and <xf> in cellStyleXfs. Counting those would shift the indexes, so elements are
    // taken inside their own list.
    bool inFonts = false, inFills = false, inCellXfs = false, solid = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto n = xml.name();
            if (n == QLatin1String("fonts"))
                inFonts = true;
            else if (n == QLatin1String("fills"))
                inFills = true;
            else if (n == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (n == QLatin1String("numFmt")) {
                const QXmlStreamAttributes attrs = xml.attributes();
                numberFormats[attrs.value(QLatin1String("numFmtId")).toInt()] =
                    attrs.value(QLatin1String("formatCode")).toString();
            } else if (inFonts && n == QLatin1String("font"))
                fontBold.push_back(false);
            else if (inFonts && n == QLatin1String("b") && !fontBold.empty())
                fontBold.back() = BoolAttribute(xml.attributes(), QStringLiteral("val"), true);
            else if (inFills && n == QLatin1String("fill"))
                fills.emplace_back();
            else if (inFills && n == QLatin1String("patternFill"))
                solid = xml.attributes().value(QLatin1String("patternType")) == QLatin1String("solid");
            else if (inFills && solid && n == QLatin1String("fgColor") && !fills.empty())
                fills.back() = xml.attributes().value(QLatin1String("rgb")).toString().toUpper();
            else if (inCellXfs && n == QLatin1String("xf")) {
                const QXmlStreamAttributes attrs = xml.attributes();
                // A missing attribute reads as 0, the first entry. An index outside its list is
                // passed over, leaving the format not bold or without a fill.
                const int font = attrs.value(QLatin1String("fontId")).toInt();
                const int fill = attrs.value(QLatin1String("fillId")).toInt();
                TCellFormat format;
                format.Bold = font >= 0 && size_t(font) < fontBold.size() && fontBold[size_t(font)];
                if (fill >= 0 && size_t(fill) < fills.size())
                    format.Fill = fills[size_t(fill)];
                const auto numFmt = numberFormats.find(attrs.value(QLatin1String("numFmtId")).toInt());
                if (numFmt != numberFormats.end())
                    format.NumberFormat = numFmt->second;
                formats.push_back(format);
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("fonts"))
                inFonts = false;
            else if (xml.name() == QLatin1String("fills"))
                inFills = false;
            else if (xml.name() == QLatin1String("cellXfs"))
                inCellXfs = false;
            else if (xml.name() == QLatin1String("patternFill"))
                solid = false;
        }
    }
    CheckXml(xml, fileName, QStringLiteral("xl/styles.xml"));
    return formats;
}

// Takes a 0-based row and shows it 1-based, as users see it. The row is 64-bit because
// CheckColumnOfReference passes rows taken straight from the file.
QString Where(const TSheet& sheet, qint64 row, const QString& letters)
{
    return QStringLiteral("sheet \"%1\", row %2, column %3").arg(sheet.Name()).arg(row + 1).arg(letters);
}

QString Where(const TSheet& sheet, int row, int col)
{
    return Where(sheet, row, ColumnLetters(col));
}

// A reference to a column past XFD is a file beyond the limit rather than a malformed one.
void CheckColumnOfReference(const TSheet& sheet, const QString& ref)
{
    // Called once ParseCellReference has refused the reference, to choose the error; it returns
    // when the column is not the cause. Letters count in base 26 with A as 1: XFD is 24 * 676 + 6
    // * 26 + 4 = 16384, and XFE one more. Stopping at eight letters keeps the sum far from
    // overflow.
    int i = 0;
    qint64 col = 0;
    while (i < ref.size() && i < 8 && ref[i].unicode() < 128 && ref[i].isLetter())
        col = col * 26 + (ref[i++].toUpper().unicode() - 'A' + 1);
    bool ok = false;
    const qint64 row = ref.mid(i).toLongLong(&ok);
    if (ok && row > 0 && col > TSheetLimits::MaxFormatColumns)
        Beyond(QStringLiteral("At %1: beyond the last column XFD (column limit).")
                   .arg(Where(sheet, row - 1, ref.left(i).toUpper())));
}

// The cells counter belongs to the caller and runs on from sheet to sheet, which makes its limit
// one for the workbook.
void ReadSheet(const QByteArray& data, TSheet& sheet, const QStringList& shared, const std::vector<TCellFormat>& formats,
               const QString& fileName, const QString& part, const TSheetLimits& limits, qint64& cells)
{
    QXmlStreamReader xml(data);
    StartXml(xml, part);
    // Both name the last position read, so -1 makes the first row or cell without a reference land
    // on 0.
    int row = -1, col = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            // Without a usable number the row follows the previous one: after r="5", stored as 4,
            // it becomes 5.
            row = ok && r > 0 ? r - 1 : row + 1;
            col = -1;
            if (row >= TSheetLimits::MaxFormatRows)
                Beyond(QStringLiteral("At %1: beyond the last row %2 (row limit).")
                           .arg(Where(sheet, row, 0))
                           .arg(TSheetLimits::MaxFormatRows));
            continue;
        }
        if (xml.name() != QLatin1String("c"))
            continue;
        const QXmlStreamAttributes attrs = xml.attributes();
        // A cell without a reference goes right of the previous one: after C3 it is D3.
        int r = row, c = col + 1;
        if (attrs.hasAttribute(QLatin1String("r")) &&
            !ParseCellReference(attrs.value(QLatin1String("r")).toString(), r, c)) {
            CheckColumnOfReference(sheet, attrs.value(QLatin1String("r")).toString());
            Fail(fileName, QStringLiteral("%1 has a malformed cell reference").arg(part));
        }
        // A cell met before any <row> still has row -1 and is put in the first row.
        row = std::max(r, 0);
        col = c;
        // Tested again because the cell's own reference may name another row than the element
        // around it.
        if (row >= TSheetLimits::MaxFormatRows)
            Beyond(QStringLiteral("At %1: beyond the last row %2 (row limit).")
                       .arg(Where(sheet, row, col))
                       .arg(TSheetLimits::MaxFormatRows));
        if (col >= TSheetLimits::MaxFormatColumns)
            Beyond(QStringLiteral("At %1: beyond the last column XFD (column limit).").arg(Where(sheet, row, col)));
        const QString type = attrs.value(QLatin1String("t")).toString();
        const int style = attrs.value(QLatin1String("s")).toInt();

        // The value: <v> for every kind but inline text, whose runs are in <is>.
        QString value;
        bool hasValue = false;
        bool formula = false;
        QString formulaText;
        // Stops at the closing </c>. Each branch has to consume its child to the end, or the next
        // call would step into it or stop too early.
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("f")) {
                // Set even for an <f> without text, as cells sharing another cell's formula may
                // have; the text is then empty.
                formula = true;
                formulaText = xml.readElementText();
            } else if (xml.name() == QLatin1String("v")) {
                value = xml.readElementText();
                hasValue = true;
            } else if (xml.name() == QLatin1String("is")) {
                // The text stands directly in <t> or is split over runs; other children, such as
                // phonetic guides, are skipped.
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("t"))
                        value += xml.readElementText();
                    else if (xml.name() == QLatin1String("r")) {
                        while (xml.readNextStartElement()) {
                            if (xml.name() == QLatin1String("t"))
                                value += xml.readElementText();
                            else
                                xml.skipCurrentElement();
                        }
                    } else
                        xml.skipCurrentElement();
                }
                hasValue = true;
            } else
                xml.skipCurrentElement();
        }
        TSheetCell cell;
        // A style index outside the list leaves the cell's format at its defaults.
        if (style >= 0 && size_t(style) < formats.size()) {
            cell.Bold = formats[size_t(style)].Bold;
            cell.Fill = formats[size_t(style)].Fill;
            cell.NumberFormat = formats[size_t(style)].NumberFormat;
        }
        cell.Formula = formula;
        cell.FormulaText = formulaText;
        if (hasValue) {
            // The value is an index into the shared texts, which were unescaped when read; the
            // other text kinds are unescaped below.
            if (type == QLatin1String("s")) {
                bool ok = false;
                const int index = value.toInt(&ok);
                if (!ok || index < 0 || index >= shared.size())
                    Fail(fileName, QStringLiteral("%1 refers to a missing shared text").arg(part));
                cell.Kind = TSheetCellKind::Text;
                cell.Text = shared[index];
            } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr") ||
                       type == QLatin1String("d")) {
                cell.Kind = TSheetCellKind::Text;
                cell.Text = UnescapeText(value);
            } else if (type == QLatin1String("b")) {
                cell.Kind = TSheetCellKind::Boolean;
                cell.Number = value.trimmed() == QLatin1String("1") ? 1 : 0;
                cell.Text = cell.Number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            } else if (type == QLatin1String("e")) {
                cell.Kind = TSheetCellKind::Error;
                cell.Text = value;
            } else {
                bool ok = false;
                cell.Number = value.trimmed().toDouble(&ok);
                if (!ok)
                    Fail(fileName, QStringLiteral("%1 holds a malformed number").arg(part));
                cell.Kind = TSheetCellKind::Number;
            }
        }
        // Tested on the final text, after shared lookup and unescaping, so a seven-character
        // escape counts as one.
        if (cell.Text.size() > TSheetLimits::MaxCellChars)
            Beyond(QStringLiteral("At %1: a text of more than %2 characters (text limit).")
                       .arg(Where(sheet, row, col))
                       .arg(TSheetLimits::MaxCellChars));
        // An empty cell is kept for its bold or fill; one with nothing but a number format is
        // dropped and does not count towards the limit.
        if (cell.Kind != TSheetCellKind::Empty || cell.Bold || !cell.Fill.isEmpty()) {
            if (++cells > limits.Cells)
                Beyond(QStringLiteral("At %1: more than %2 cells in the workbook (cell limit).")
                           .arg(Where(sheet, row, col), Bytes(limits.Cells)));
            sheet.SetCell(row, col, cell);
        }
    }
    CheckXml(xml, fileName, part);
}
} // namespace

TWorkbook ReadXlsxWorkbook(const QString& fileName, const TSheetLimits& limits)
{
    const QFileInfo info(fileName);
    // Settled before the file is opened. A file that does not exist passes here and fails at the
    // zip check below.
    if (info.exists() && info.size() > limits.FileBytes)
        Beyond(QStringLiteral("The file is larger than %1 bytes (file size limit).").arg(Bytes(limits.FileBytes)));
    // Has to come before ZipFile, whose constructor makes the first minizip call.
    RequireSheetLibrary(TSheetLibrary::Minizip, fileName, QStringLiteral("cannot read the workbook"));
    ZipFile zip(fileName, limits);
    if (!zip.IsOpen())
        Fail(fileName, QStringLiteral("not a zip file"));

    // Relationship ids of the workbook part to the parts they name.
    QHash<QString, QString> targets;
    {
        const QString part = QStringLiteral("xl/_rels/workbook.xml.rels");
        QXmlStreamReader xml(ReadPart(zip, fileName, part, true));
        StartXml(xml, part);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("Relationship"))
                targets.insert(xml.attributes().value(QLatin1String("Id")).toString(),
                               ResolveTarget(xml.attributes().value(QLatin1String("Target")).toString()));
        }
        CheckXml(xml, fileName, part);
    }

    const QStringList shared =
        ReadSharedStrings(ReadPart(zip, fileName, QStringLiteral("xl/sharedStrings.xml"), false), fileName, limits);
    const QByteArray styles = ReadPart(zip, fileName, QStringLiteral("xl/styles.xml"), false);
    // Empty bytes would be reported as malformed XML, so a workbook without styles skips the
    // parser and its cells keep the default format.
    const std::vector<TCellFormat> formats =
        styles.isEmpty() ? std::vector<TCellFormat>() : ReadCellFormats(styles, fileName);

    TWorkbook workbook;
    qint64 cells = 0;
    const QString part = QStringLiteral("xl/workbook.xml");
    QXmlStreamReader xml(ReadPart(zip, fileName, part, true));
    StartXml(xml, part);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("sheet"))
            continue;
        const QXmlStreamAttributes attrs = xml.attributes();
        QString id;
        // Compares the local name, so the prefix does not matter and sheetId, a different name, is
        // not mistaken for it.
        for (const QXmlStreamAttribute& a : attrs)
            if (a.name() == QLatin1String("id")) // r:id, whatever the prefix is
                id = a.value().toString();
        // An unknown or missing id gives an empty name, which is refused rather than skipped so
        // that no sheet goes missing unnoticed.
        const QString sheetPart = targets.value(id);
        if (sheetPart.isEmpty())
            Fail(fileName, QStringLiteral("sheet %1 has no part").arg(attrs.value(QLatin1String("name"))));
        TSheet& sheet = workbook.AddSheet(attrs.value(QLatin1String("name")).toString());
        // The sheet's bytes live for this call alone, so the inflated sheets are not held in
        // memory together.
        ReadSheet(ReadPart(zip, fileName, sheetPart, true), sheet, shared, formats, fileName, sheetPart, limits, cells);
    }
    // An error late in the part still discards the sheets read so far.
    CheckXml(xml, fileName, part);
    return workbook;
}
