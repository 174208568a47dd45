/*
 * Reads a list of players from a spreadsheet, a semicolon-separated German list or a Dutch XML
 * list into TPlayerDbRows, then writes those rows to the "players" table. The sheet and Dutch
 * readers fill staging rows; the German reader fills compact rows that hold offsets into the
 * list's bytes, so the rows keep those bytes too. The readers also record the file line of each
 * row, which the writer puts into its error message. One table of columns says how each column is
 * filled and which sources carry it. WritePlayerDbRows works in a single transaction: a German
 * list replaces the players of one gender, while the other sources look up each member ID and
 * insert or update. Readers and writer return an error text, empty on success.
 */
#include "exchange/imports/playerdb/PlayerDbImport.h"

#include "exchange/imports/ImportDates.h"
#include "exchange/imports/ImportExcel.h"
#include "exchange/imports/entries/EntrySources.h"
#include "model/OrvaneTournament.h"
#include "model/core/NumberTexts.h"
#include "model/core/Organizations.h"
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/FieldTypes.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

#include <QFile>
#include <QHash>
#include <QVarLengthArray>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace {
constexpr int PlayerDbLTAOrganization = 17;
// The highest field index read from a line is 35 (the club), so a line needs 36 fields before it
// may be indexed.
constexpr int GermanListFields = 36;

// False when no tournament is open, so callers need no null check of their own.
bool PlayerDbLTA()
{
    return ::Tournament && ::Tournament->FOrganization == PlayerDbLTAOrganization;
}

// Selects the setter in SetParameter. A Date travels as a double in which 0 means no date.
enum class TColumnKind { Text, Integer, Float, Boolean, Date };

// One column of "players": how it is filled from a staging row, and which sources carry it.
struct TPlayerDbColumn {
    const char* Name;
    TColumnKind Kind;
    // Must give a variant that converts to Kind; SetParameter does the conversion.
    std::function<QVariant(const TImportPlayer&)> Value;
    // Used as an index into the linked columns. With -1 a spreadsheet import leaves the column of
    // a matched player as it is, though a new player still gets the staging row's value.
    int SheetField;    // the linked field that carries it in a spreadsheet; -1 none
    // Has to agree with the attributes ReadDutchList reads: a column marked here without being
    // read there would overwrite a matched player's value with an empty one.
    bool DutchCarries; // the member list has it
    // Such a column is left out of the insert as well as the update while UseParaClasses is off.
    bool ParaOnly = false;
};

// The names must be lower case, because column sizes are looked up by lower-case name, and must
// match the names in GermanSource exactly. "memberid" and "updated" are missing here because the
// statements add them on their own.
const QList<TPlayerDbColumn>& PlayerDbColumnsWritten()
{
    using P = TImportPlayer;
    // Built once and never changed, so the writers can keep plain pointers to its elements.
    static const QList<TPlayerDbColumn> columns = {
        {"name", TColumnKind::Text, [](const P& p) { return p.Name; }, pdfName, true},
        {"firstname", TColumnKind::Text, [](const P& p) { return p.FirstName; }, pdfFirstName, true},
        {"middlename", TColumnKind::Text, [](const P& p) { return p.MiddleName; }, pdfMiddleName, true},
        {"address", TColumnKind::Text, [](const P& p) { return p.Address; }, pdfAddress, true},
        {"address2", TColumnKind::Text, [](const P& p) { return p.Address2; }, pdfAddress2, false},
        {"address3", TColumnKind::Text, [](const P& p) { return p.Address3; }, pdfAddress3, false},
        {"postalcode", TColumnKind::Text, [](const P& p) { return p.PostalCode; }, pdfPostalCode, true},
        {"city", TColumnKind::Text, [](const P& p) { return p.City; }, pdfCity, true},
        {"state", TColumnKind::Text, [](const P& p) { return p.State; }, pdfState, false},
        {"country", TColumnKind::Text, [](const P& p) { return p.Country; }, pdfCountry, false},
        {"phonehome", TColumnKind::Text, [](const P& p) { return p.PhoneHome; }, pdfPhoneHome, true},
        {"phonework", TColumnKind::Text, [](const P& p) { return p.PhoneWork; }, pdfPhoneWork, false},
        {"mobile", TColumnKind::Text, [](const P& p) { return p.Mobile; }, pdfMobile, true},
        {"email", TColumnKind::Text, [](const P& p) { return p.Email; }, pdfEmail, true},
        {"gender", TColumnKind::Integer, [](const P& p) { return p.GenderID(); }, pdfGender, true},
        {"dob", TColumnKind::Date, [](const P& p) { return p.DOB; }, pdfDOB, true},
        {"level1", TColumnKind::Text, [](const P& p) { return p.Level1; }, pdfLevel1, true},
        {"level2", TColumnKind::Text, [](const P& p) { return p.Level2; }, pdfLevel2, true},
        {"level3", TColumnKind::Text, [](const P& p) { return p.Level3; }, pdfLevel3, false},
        {"clubid", TColumnKind::Text, [](const P& p) { return p.ClubID; }, -1, true},
        {"club", TColumnKind::Text, [](const P& p) { return p.Club; }, pdfClub, false},
        {"districtid", TColumnKind::Text, [](const P& p) { return p.DistrictID; }, -1, false},
        {"district", TColumnKind::Text, [](const P& p) { return p.District; }, -1, false},
        {"county", TColumnKind::Text, [](const P& p) { return p.County; }, pdfCounty, false},
        {"rating1", TColumnKind::Float, [](const P& p) { return p.Rating1; }, pdfRating1, false},
        {"rating2", TColumnKind::Float, [](const P& p) { return p.Rating2; }, pdfRating2, false},
        {"rating3", TColumnKind::Float, [](const P& p) { return p.Rating3; }, pdfRating3, false},
        {"rankingstatus", TColumnKind::Text, [](const P& p) { return p.RankingStatus; }, -1, false},
        {"dtbrlj", TColumnKind::Boolean, [](const P& p) { return p.DTBRLJ; }, -1, false},
        {"dtbrlu", TColumnKind::Boolean, [](const P& p) { return p.DTBRLU; }, -1, false},
        {"dtbrla", TColumnKind::Boolean, [](const P& p) { return p.DTBRLA; }, -1, false},
        {"dtbrls", TColumnKind::Boolean, [](const P& p) { return p.DTBRLS; }, -1, false},
        {"dtbrgjuak", TColumnKind::Integer, [](const P& p) { return p.DTBRGJUAK; }, -1, false},
        {"dtbrgsen", TColumnKind::Integer, [](const P& p) { return p.DTBRGSEN; }, -1, false},
        {"numwins", TColumnKind::Integer, [](const P& p) { return p.NumWins; }, -1, false},
        {"nummatches", TColumnKind::Integer, [](const P& p) { return p.NumMatches; }, -1, false},
        {"paraclass", TColumnKind::Text, [](const P& p) { return p.ParaClass; }, pdfParaClass, false, true},
        {"paraclassstatus", TColumnKind::Text, [](const P& p) { return p.ParaClassStatus; }, pdfParaClassStatus,
         false, true},
    };
    return columns;
}

// Binds one column of one staging row. The size is the column's length in the database, or 0 when
// none is known; with size 3 the text "Utrecht" is bound as "Utr".
void SetParameter(TDBParameter& param, const TPlayerDbColumn& column, const TImportPlayer& row, int size)
{
    const QVariant v = column.Value(row);
    switch (column.Kind) {
    case TColumnKind::Text: param.SetAsString(size > 0 ? v.toString().left(size) : v.toString()); break;
    case TColumnKind::Integer: param.SetAsInteger(v.toInt()); break;
    case TColumnKind::Float: param.SetAsFloat(v.toDouble()); break;
    case TColumnKind::Boolean: param.SetAsBoolean(v.toBool()); break;
    case TColumnKind::Date:
        // A date of 0 means that none was given, and is stored as NULL rather than as a real day.
        if (v.toDouble() == 0)
            param.Clear();
        else
            param.SetAsDateTime(DateOf(v.toDouble()));
        break;
    }
}

// The fields of one line of a German list's bytes as parts of it: ";" splits; a field in double quotes may
// hold ";" and doubled quotes, and a line with quotes is split into unquoted copies in Unquoted, which holds
// them until the next line. The bytes that mark fields are ASCII, the same in Windows-1252 and UTF-8, so
// a line is split as its decoded text would be.
class TListFields {
  public:
    // The fields are views into the line, not copies, so the line's bytes must outlive them.
    // "a;b;" gives three fields, the last one empty, and an empty line gives one empty field.
    void Split(QByteArrayView line)
    {
        FFields.clear();
        const char* text = line.data();
        qsizetype start = 0;
        for (qsizetype i = 0, n = line.size(); i < n; ++i) {
            if (text[i] == ';') {
                FFields.append(line.sliced(start, i - start));
                start = i + 1;
            } else if (text[i] == '"') {
                // One quote anywhere sends the whole line to the slower way, which starts again
                // from its first character.
                SplitQuoted(line);
                return;
            }
        }
        // The last field has no ";" after it, so it is added here, even when empty.
        FFields.append(line.sliced(start));
    }
    qsizetype size() const { return FFields.size(); }
    QByteArrayView operator[](qsizetype i) const { return FFields[i]; }

  private:
    // As SplitGermanLine does it for a text.
    void SplitQuoted(QByteArrayView line)
    {
        // Drops the views Split had already collected before it met the quote; they would
        // otherwise appear twice.
        FFields.clear();
        // Never longer than the line: made so large first, the copies stay where they are.
        FUnquoted.clear();
        FUnquoted.reserve(line.size());
        qsizetype start = 0;
        // The field being built is what has been appended since start. It is a view into
        // FUnquoted, which is why that buffer must not move while the line is being split.
        const auto field = [&] { return QByteArrayView(FUnquoted.constData() + start, FUnquoted.size() - start); };
        bool quoted = false;
        for (qsizetype i = 0, n = line.size(); i < n; ++i) {
            const char c = line[i];
            // A quote opens a quoted field only while the field is still empty; further on it is
            // an ordinary character, so 12"x stays 12"x.
            if (quoted) {
                if (c == '"') {
                    // Inside quotes a doubled quote stands for one and a single one closes. The
                    // line "a;""b""";c therefore gives the fields a;"b" and c.
                    if (i + 1 < n && line[i + 1] == '"') {
                        FUnquoted.append(c);
                        ++i;
                    } else
                        quoted = false;
                } else
                    FUnquoted.append(c);
            } else if (c == '"' && FUnquoted.size() == start)
                quoted = true;
            else if (c == ';') {
                FFields.append(field());
                start = FUnquoted.size();
            } else
                FUnquoted.append(c);
        }
        FFields.append(field());
    }
    // Room for 40 fields without a heap allocation, which covers the 36 a German line needs.
    QVarLengthArray<QByteArrayView, 40> FFields;
    QByteArray FUnquoted;
};

// A field of a list as text.
QString DecodeListField(QByteArrayView bytes, bool utf8)
{
    return utf8 ? QString::fromUtf8(bytes) : FromWindows1252(QByteArray::fromRawData(bytes.data(), bytes.size()));
}

// True for empty input. The cast to uchar matters because char may be signed, and bytes from 0x80
// up would then compare as negative.
bool IsAscii(QByteArrayView bytes)
{
    for (const char b : bytes)
        if (uchar(b) >= 0x80)
            return false;
    return true;
}

// The line of a German list's row as UTF-8: as it lies in the list when it is, else converted into buffer.
QByteArrayView ListLineAsUtf8(const TPlayerDbRows& rows, const TGermanListRow& row, QVarLengthArray<char, 1024>& buffer)
{
    // Line is an offset into the list's bytes, and Length leaves out the line end.
    const QByteArrayView line(rows.GermanBytes.constData() + row.Line, row.Length);
    if (rows.GermanUtf8 || IsAscii(line))
        return line;
    // One Windows-1252 character takes at most three bytes in UTF-8 (the euro sign, one byte 0x80,
    // becomes three), so three times the length is enough. The returned view points into buffer
    // and is good until the buffer is used for the next line.
    buffer.resize(line.size() * 3);
    return QByteArrayView(buffer.data(), Windows1252ToUtf8(line, buffer.data()));
}

using TGermanSetter = void (*)(TDBParameter& param, const TGermanListRow& row);

// Where a column a German list fills is set from: a field of its line (a text, by its place in the line),
// or its row; neither for the columns it does not fill, which get the values of an empty staging row.
struct TGermanSource {
    int Field = -1;
    TGermanSetter Set = nullptr;
    bool Fills() const { return Field >= 0 || Set; }
};

// Finds the source by exact name: "city" gives field 10, "dob" gives a setter and "level1" gives
// neither. It is a linear search, so WriteGermanRows calls it while preparing the statement and
// not for each row.
TGermanSource GermanSource(const char* column)
{
    // Places count from 0. TPlayerDbRows::GermanTexts reads the same places, so a change in the
    // list's layout has to be made in both.
    static const std::pair<const char*, int> fields[] = {
        {"name", 6},           {"firstname", 7},   {"address", 8},  {"postalcode", 9}, {"city", 10},
        {"phonehome", 11},     {"mobile", 12},     {"email", 14},   {"country", 16},   {"rankingstatus", 17},
        {"districtid", 32},    {"district", 33},   {"clubid", 34},  {"club", 35},
    };
    using P = TDBParameter;
    using R = TGermanListRow;
    // These columns are taken from values ReadGermanList has already parsed into the row, so the
    // line's text is not parsed again.
    static const std::pair<const char*, TGermanSetter> setters[] = {
        {"gender", [](P& p, const R& r) { p.SetAsInteger(r.Gender); }},
        {"dob",
         [](P& p, const R& r) {
             if (r.DOB == 0)
                 p.Clear();
             else
                 p.SetAsDateTime(DateOf(r.DOB));
         }},
        {"dtbrlj", [](P& p, const R& r) { p.SetAsBoolean(r.DTBRLJ); }},
        {"dtbrlu", [](P& p, const R& r) { p.SetAsBoolean(r.DTBRLU); }},
        {"dtbrla", [](P& p, const R& r) { p.SetAsBoolean(r.DTBRLA); }},
        {"dtbrls", [](P& p, const R& r) { p.SetAsBoolean(r.DTBRLS); }},
        {"dtbrgjuak", [](P& p, const R& r) { p.SetAsInteger(r.DTBRGJUAK); }},
        {"dtbrgsen", [](P& p, const R& r) { p.SetAsInteger(r.DTBRGSEN); }},
        {"numwins", [](P& p, const R& r) { p.SetAsInteger(r.NumWins); }},
        {"nummatches", [](P& p, const R& r) { p.SetAsInteger(r.NumMatches); }},
    };
    for (const auto& [name, field] : fields)
        if (qstrcmp(name, column) == 0)
            return {field, nullptr};
    for (const auto& [name, set] : setters)
        if (qstrcmp(name, column) == 0)
            return {-1, set};
    return {};
}

// The SQL literal of a value as SQLite stores it, when the literal is read back as exactly that value: a NULL,
// an integer, a whole number as a real or a text. "" otherwise (a fraction is left to a parameter).
QString StorageLiteral(const QVariant& stored)
{
    // An empty result means that there is no literal. An empty text is no such case, since its
    // literal is the two quotes ''.
    switch (stored.typeId()) {
    case QMetaType::UnknownType: return QStringLiteral("NULL");
    case QMetaType::Bool: return stored.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong: return QString::number(stored.toLongLong());
    case QMetaType::Double: {
        const double v = stored.toDouble();
        // Lets through whole numbers from 0 up to below 1e15, which convert to qint64 exactly.
        // Fractions, negative numbers including -0.0, and NaN (unequal to itself) go to a
        // parameter.
        if (v != std::trunc(v) || std::abs(v) >= 1e15 || std::signbit(v))
            return QString();
        // The ".0" keeps the value a real: 5 is written as 5.0, where a bare 5 would be an integer
        // literal.
        return QString::number(qint64(v)) + QStringLiteral(".0");
    }
    case QMetaType::QString: {
        QString text = stored.toString();
        // A NUL character cannot stand inside the text of a statement, so such a text is left to a
        // parameter.
        if (text.contains(QChar(0)))
            return QString();
        // Quotes are doubled so that they do not end the literal: O'Brien becomes 'O''Brien'.
        return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    }
    default: return QString();
    }
}

// Throws the stored exception again to sort it by type. The pointer must not be null, which holds
// when it is taken inside a catch block.
QString ErrorMessage(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    }
}
} // namespace

const std::array<TPlayerDbFieldInfo, PlayerDbFieldCount>& PlayerDbFields()
{
    static const std::array<TPlayerDbFieldInfo, PlayerDbFieldCount> fields = {{
        {"cbMemberID", "Member ID:", "Member ID", "", 1},
        {"cbName", "Name:", "Name", "", 1},
        {"cbFirstname", "First name:", "Firstname", "", 1},
        {"cbMiddleName", "Middle name:", "Middlename", "", 1},
        {"cbAddress", "Address:", "Address", "", 1},
        {"cbAddress2", "Address 2:", "Address2", "", 1},
        {"cbAddress3", "Address 3:", "Address3", "", 1},
        {"cbPostalCode", "Postal code:", "Postalcode", "", 1},
        {"cbCity", "City:", "City", "", 1},
        {"cbState", "State:", "State", "", 1},
        {"cbCountry", "Country:", "Country", "", 1},
        {"cbCounty", "County:", "County", "", 1},
        {"cbPhoneHome", "Phone Home:", "Phone Home", "", 1},
        {"cbPhoneWork", "Phone Work:", "Phone Work", "", 1},
        {"cbMobile", "Mobile:", "Mobile", "", 1},
        {"cbEmail", "E-mail:", "Email", "", 1},
        {"cbGender", "Gender:", "Gender", "", 1},
        {"cbDOB", "Date of birth:", "DOB", "Date of Birth", 1},
        {"cbClub", "Club:", "Club", "", 1},
        {"cbLevel1", "Level Singles:", "Level1", "", 2},
        {"cbLevel2", "Level Doubles:", "Level2", "", 2},
        {"cbLevel3", "Level Mixed:", "Level3", "", 2},
        {"cbRating1", "Rating Singles:", "Rating1", "", 2},
        {"cbRating2", "Rating Doubles:", "Rating2", "", 2},
        {"cbRating3", "Rating Mixed:", "Rating3", "", 2},
        {"cbParaClass", "Para Class:", "Para Class", "", 2},
        {"cbParaClassStatus", "Para Status:", "Para Status", "", 2},
    }};
    return fields;
}

// Depends on the open tournament. Without one, Level1 is shown, while County, Level2, Level3 and
// Rating3 are hidden.
bool PlayerDbFieldShown(TPlayerDbField field)
{
    const TTournament* t = ::Tournament;
    switch (field) {
    case pdfCounty: return PlayerDbLTA();
    case pdfLevel1: return !PlayerDbLTA();
    case pdfLevel2: return !PlayerDbLTA() && t && t->FUseDoublesLevel;
    case pdfLevel3: return !PlayerDbLTA() && t && t->FUseMixedLevel;
    case pdfRating3: return t && t->FUseMixedRating;
    case pdfParaClass:
    case pdfParaClassStatus: return UseParaClasses;
    default: return true;
    }
}

// Start from this rather than from a zeroed array: 0 is a valid column, so zeros would read as
// every field being linked to the first one.
TPlayerDbColumns NoPlayerDbColumns()
{
    TPlayerDbColumns columns;
    columns.fill(-1);
    return columns;
}

// Only the member ID has to be linked; a row without one is skipped. Two rows with the same member
// ID both become staging rows, and it is left to the writer to match them.
QString ReadPlayerDbSheet(const TExcelImport& excel, const TPlayerDbColumns& columns, TPlayerDbRows& rows,
                          const std::function<void(int percent)>& progress)
{
    // Tested before the rows are cleared, so on this error the caller's earlier rows are still
    // there.
    if (columns[pdfMemberID] < 0)
        return QLatin1String(NoMemberIDLinkedText);
    rows.Clear();
    const int lastRow = excel.LastRow();
    // Call it only for a linked field, since columns[f] is handed on without a check for -1.
    const auto text = [&](TPlayerDbField f, int row) { return excel.CellAsString(excel.Sheet, columns[f], row); };
    // Holds the fields copied as plain text. Gender, date of birth and ratings need converting and
    // the para fields depend on a setting, so they are handled one by one below.
    static constexpr std::pair<TPlayerDbField, QString TImportPlayer::*> texts[] = {
        {pdfName, &TImportPlayer::Name},           {pdfFirstName, &TImportPlayer::FirstName},
        {pdfMiddleName, &TImportPlayer::MiddleName}, {pdfAddress, &TImportPlayer::Address},
        {pdfAddress2, &TImportPlayer::Address2},   {pdfAddress3, &TImportPlayer::Address3},
        {pdfPostalCode, &TImportPlayer::PostalCode}, {pdfCity, &TImportPlayer::City},
        {pdfState, &TImportPlayer::State},         {pdfCountry, &TImportPlayer::Country},
        {pdfCounty, &TImportPlayer::County},       {pdfPhoneHome, &TImportPlayer::PhoneHome},
        {pdfPhoneWork, &TImportPlayer::PhoneWork}, {pdfMobile, &TImportPlayer::Mobile},
        {pdfEmail, &TImportPlayer::Email},         {pdfLevel1, &TImportPlayer::Level1},
        {pdfLevel2, &TImportPlayer::Level2},       {pdfLevel3, &TImportPlayer::Level3},
        {pdfClub, &TImportPlayer::Club}};
    for (int row = excel.HeaderRow + 1; row <= lastRow; ++row) {
        // Reported for each row, also for those skipped below: row 50 of 200 gives 25.
        if (progress && lastRow > 0)
            progress(int(std::lround(row * 100.0 / lastRow)));
        const QString memberID = text(pdfMemberID, row);
        if (memberID.isEmpty())
            continue;
        TImportPlayer* p = rows.Rows.Add();
        rows.Lines << row + 1;
        p->MemberID = memberID;
        // A field without a linked column keeps the value of a fresh staging row. Such a field is
        // not written to a matched player, so the blank does no harm there.
        for (const auto& [field, member] : texts)
            if (columns[field] >= 0)
                p->*member = text(field, row);
        if (columns[pdfGender] >= 0)
            p->Gender = SheetGender(text(pdfGender, row));
        if (columns[pdfDOB] >= 0) {
            // The cell is first read as a date; only when that gives 0 is its text tried as
            // digits.
            p->DOB = excel.CellAsDateTime(excel.Sheet, columns[pdfDOB], row);
            if (p->DOB == 0)
                p->DOB = DateFromDigits(text(pdfDOB, row));
        }
        if (columns[pdfRating1] >= 0)
            p->Rating1 = TextToRating(text(pdfRating1, row));
        if (columns[pdfRating2] >= 0)
            p->Rating2 = TextToRating(text(pdfRating2, row));
        if (columns[pdfRating3] >= 0)
            p->Rating3 = TextToRating(text(pdfRating3, row));
        // Linked para columns are ignored while para classes are off, matching the writer, which
        // then leaves the columns out.
        if (UseParaClasses) {
            if (columns[pdfParaClass] >= 0)
                p->ParaClass = text(pdfParaClass, row);
            if (columns[pdfParaClassStatus] >= 0)
                p->ParaClassStatus = text(pdfParaClassStatus, row);
        }
    }
    return QString();
}

namespace {
// Calls visit(line, start) for each line of the bytes, "\n" ending a line and a "\r" before it not part of it,
// until visit returns false.
template <class Visit> void ForEachListLine(QByteArrayView bytes, Visit visit)
{
    // The start passed on is the offset of the line in the bytes, which German rows keep to find
    // their line again. "a\r\nb" visits "a" at 0 and "b" at 3.
    const char* const data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    for (;;) {
        const auto* newline = static_cast<const char*>(std::memchr(data + start, '\n', size_t(size - start)));
        // Without a newline the rest of the bytes is the last line. Bytes ending in "\n" thus give
        // one more, empty line, which callers must expect.
        const qsizetype end = newline ? newline - data : size;
        QByteArrayView line(data + start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        // The visit comes before the test for a newline, or the last line would be lost.
        if (!visit(line, start) || !newline)
            return;
        start = end + 1;
    }
}

// The bytes of a list file: as they are without a byte-order mark (Windows-1252, decoded field by field when
// used); with one, decoded by it and kept as UTF-8.
QByteArray ReadListBytes(QFile& file, bool& utf8)
{
    // Peeking leaves the file position alone, so readAll below still gets the file from its first
    // byte. Three bytes hold the longest of the marks tested.
    const QByteArray head = file.peek(3);
    for (const TEncoding& e : {TEncoding::UTF8(), TEncoding::Unicode(), TEncoding::BigEndianUnicode()})
        if (head.startsWith(e.GetPreamble())) {
            utf8 = true;
            return TEncoding::DecodeText(file.readAll()).toUtf8();
        }
    utf8 = false;
    return file.readAll();
}
} // namespace

QString TGermanList::Text() const
{
    return DecodeListField(Bytes, Utf8);
}

// The list is cleared first and filled only at the very end, so after a false return it is empty
// and error holds the reason.
bool LoadGermanList(const QString& fileName, TGermanList& list, QString& error, const TPlayerDbListLimits& limits)
{
    list.Clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QLatin1String(ErrorReadingFileText);
        return false;
    }
    // Tested before reading, so that a huge file is never loaded into memory.
    if (file.size() > limits.FileBytes) {
        error = QStringLiteral("The file is larger than %1 bytes and is not read.").arg(limits.FileBytes);
        return false;
    }
    TGermanList read;
    read.Bytes = ReadListBytes(file, read.Utf8);
    // Empty lines at the end do not count.
    int line = 0;
    QByteArrayView first;
    // Lines becomes the number of the last line that is not empty: a header, one row, an empty
    // line, one more row and two empty lines give 4.
    ForEachListLine(read.Bytes, [&](QByteArrayView text, qsizetype) {
        ++line;
        if (line == 1)
            first = text;
        if (!text.isEmpty())
            read.Lines = line;
        return true;
    });
    // The first line must start with this column name in exactly this case. The test for 0 lines
    // covers a file that is empty or holds nothing but line ends.
    if (read.Lines == 0 || !first.startsWith("SPIDNUMMER")) {
        error = QLatin1String(ErrorReadingFileText);
        return false;
    }
    if (read.Lines > limits.Lines) {
        error = QStringLiteral("Line %1: the list holds more than %2 lines and is not read.")
                    .arg(limits.Lines + 1)
                    .arg(limits.Lines);
        return false;
    }
    // The view in first points into read.Bytes, so it must not be used after this move.
    list = std::move(read);
    return true;
}

// The text counterpart of TListFields; both must split alike. The line a;"b;c";d gives a, b;c and
// d.
QStringList SplitGermanLine(const QString& line)
{
    // Most lines quote nothing: they are split at once rather than a character at a time.
    if (!line.contains(QLatin1Char('"')))
        return line.split(QLatin1Char(';'));
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else
                    quoted = false;
            } else
                field += c;
        } else if (c == QLatin1Char('"') && field.isEmpty())
            quoted = true;
        else if (c == QLatin1Char(';')) {
            fields << field;
            field.clear();
        } else
            field += c;
    }
    fields << field;
    return fields;
}

namespace {
// Spaces and control characters count as blank, and so does empty input. Through the cast to
// uchar, bytes from 0x80 up count as content.
bool Blank(QByteArrayView text)
{
    for (const char c : text)
        if (uchar(c) > ' ')
            return false;
    return true;
}

// A number of the list as its text trimmed would read; 0 when it is none. Most are a few digits or nothing,
// read as they lie.
int ListNumber(QByteArrayView field, bool utf8)
{
    if (field.isEmpty())
        return 0;
    // Nine digits are at most 999999999 and fit an int; ten might not, so longer fields go to the
    // checked conversion below.
    if (field.size() <= 9) {
        int value = 0;
        bool digits = true;
        for (const char c : field) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            // Builds the number digit by digit: "042" gives 0, then 4, then 42.
            value = value * 10 + (c - '0');
        }
        if (digits)
            return value;
    }
    bool ok = false;
    // Reached for signs, spaces and long fields: " 12 " gives 12, while text or a number too large
    // for int gives 0.
    const int value = DecodeListField(field, utf8).trimmed().toInt(&ok);
    return ok ? value : 0;
}

// A date of the list: ten characters "DD.MM.YYYY"; none for any other.
std::optional<TDateTime> ListDate(QByteArrayView field, bool utf8)
{
    char16_t wide[10];
    QString decoded;
    QStringView text;
    // For ASCII the byte count is the character count, so the length can be tested at once. Other
    // fields must be decoded first, since one character may take several bytes.
    if (IsAscii(field)) {
        if (field.size() != 10)
            return std::nullopt;
        // Most are digits where the numbers are: read at once.
        const auto digits = [&](int from, int count, int& value) {
            value = 0;
            for (int i = from; i < from + count; ++i) {
                if (field[i] < '0' || field[i] > '9')
                    return false;
                value = value * 10 + (field[i] - '0');
            }
            return true;
        };
        int day = 0, month = 0, year = 0;
        // "05.03.2001" gives 5, 3 and 2001. The characters at places 2 and 5 are not looked at, so
        // other separators pass too.
        if (digits(0, 2, day) && digits(3, 2, month) && digits(6, 4, year)) {
            TDateTime dob = 0;
            // Digits that form no real date, such as 31.02.2001, give none rather than a shifted
            // day.
            return TryEncodeDate(year, month, day, dob) ? std::optional<TDateTime>(dob) : std::nullopt;
        }
        // Some part is not plain digits, perhaps padded with a space as in " 5.03.2001". Widening
        // ASCII bytes one by one gives the same text without building a QString.
        std::copy(field.begin(), field.end(), wide);
        text = QStringView(wide, 10);
    } else {
        // Declared outside this block because text is only a view of it and is read after the
        // block ends.
        decoded = DecodeListField(field, utf8);
        text = decoded;
    }
    TDateTime dob = 0;
    if (text.size() == 10 && TryEncodeDate(text.mid(6, 4).toInt(), text.mid(3, 2).toInt(), text.mid(0, 2).toInt(), dob))
        return dob;
    return std::nullopt;
}
} // namespace

// Gives one row per member ID in the order of first appearance. An error leaves the rows empty. An
// empty line between data rows is an error too, since it splits into a single field; only those at
// the end are passed over.
QString ReadGermanList(const TGermanList& list, TPlayerDbRows& rows, const std::function<void(int percent)>& progress)
{
    rows.Clear();
    // The rows' lines lie in the list's bytes: the rows share them, so they stay valid however long the list
    // is kept.
    rows.GermanBytes = list.Bytes;
    rows.GermanUtf8 = list.Utf8;
    const bool utf8 = list.Utf8;
    // One less for the header; the max keeps an empty list from turning -1 into a huge size.
    rows.German.reserve(size_t(std::max(list.Lines - 1, 0)));
    // By member id as the list's bytes hold it (the same bytes for the same text); an id of a line with quotes
    // is a copy kept in quotedIDs.
    QHash<QByteArrayView, int> byMemberID;
    byMemberID.reserve(list.Lines);
    // Growing this vector moves the QByteArray objects but not the bytes they hold, so the views
    // used as hash keys stay valid. It must live as long as byMemberID.
    std::vector<QByteArray> quotedIDs;
    TListFields f;
    QString error;
    // The last percentage reported, so that a long list calls progress when the number changes and
    // not for each line.
    int shown = -1;
    int l = -1;
    ForEachListLine(rows.GermanBytes, [&](QByteArrayView line, qsizetype start) {
        // The header line is skipped, and the empty lines at the end.
        if (++l == 0)
            return true;
        if (l >= list.Lines)
            return false;
        if (progress) {
            const int percent = int(std::lround(l * 100.0 / list.Lines));
            if (percent != shown)
                progress(percent);
            shown = percent;
        }
        f.Split(line);
        // One short line gives up the whole list: returning false ends the walk, and the rows are
        // cleared after it. Extra fields are allowed.
        if (f.size() < GermanListFields) {
            error = QStringLiteral("Line %1 has %2 fields; the list needs %3.").arg(l + 1).arg(f.size()).arg(
                GermanListFields);
            return false;
        }
        // A line without a member ID or a name is skipped without an error.
        if (Blank(f[0]) || Blank(f[6]))
            return true;
        QByteArrayView memberID = f[0];
        TGermanListRow* p = nullptr;
        // IDs are compared byte by byte. For a repeated one the recorded line moves along, so that
        // a later write error names the line whose texts are being written.
        if (auto it = byMemberID.constFind(memberID); it != byMemberID.constEnd()) {
            p = &rows.German[size_t(*it)];
            rows.Lines[*it] = l + 1;
        } else {
            // True when the ID lies outside the line, that is in the splitter's buffer, which the
            // next quoted line overwrites. Such an ID is copied before it becomes a key.
            if (memberID.data() < line.data() || memberID.data() >= line.data() + line.size())
                memberID = quotedIDs.emplace_back(memberID.toByteArray());
            // The size before the new row is added is that row's index.
            byMemberID.insert(memberID, int(rows.German.size()));
            p = &rows.German.emplace_back();
            rows.Lines << l + 1;
            // The gender comes from the first digit of the member ID: 1 is shown as M and 2 as F
            // by GenderText. Other IDs leave the new row's value.
            if (memberID.startsWith('1'))
                p->Gender = 1;
            else if (memberID.startsWith('2'))
                p->Gender = 2;
        }
        // A repeated member id overwrites its row: its texts are its last line's; a date and group numbers
        // its later line lacks stay.
        p->Line = start;
        // Only the place of the line is kept, not its texts; GermanTexts and WriteGermanRows split
        // it again when they need them.
        p->Length = line.size();
        if (const std::optional<TDateTime> dob = ListDate(f[15], utf8))
            p->DOB = *dob;
        if (const int v = ListNumber(f[18], utf8); v != 0)
            p->DTBRGJUAK = v;
        if (const int v = ListNumber(f[19], utf8); v != 0)
            p->DTBRGSEN = v;
        // Only a field that is exactly "J" sets a flag. Unlike the date and the group numbers, the
        // flags and the match counts below are taken from the last line even when that line leaves
        // them empty.
        p->DTBRLJ = f[20] == "J";
        p->DTBRLU = f[21] == "J";
        p->DTBRLA = f[22] == "J";
        p->DTBRLS = f[23] == "J";
        p->NumWins = ListNumber(f[29], utf8);
        p->NumMatches = ListNumber(f[30], utf8);
        return true;
    });
    if (!error.isEmpty())
        rows.Clear();
    return error;
}

// Splits the row's line again and returns decoded copies, which do not depend on the list's bytes.
// Throws on an index past the rows. Kept lines have at least 36 fields, so the places below exist.
TGermanListTexts TPlayerDbRows::GermanTexts(size_t index) const
{
    const TGermanListRow& row = German.at(index);
    TListFields f;
    f.Split(QByteArrayView(GermanBytes.constData() + row.Line, row.Length));
    const auto text = [&](int field) { return DecodeListField(f[field], GermanUtf8); };
    // Fills the struct by position, so the order here must follow the order of its members.
    return {text(0),  text(6),  text(7),  text(8),  text(9),  text(10), text(11), text(12),
            text(14), text(16), text(17), text(32), text(33), text(34), text(35)};
}

QString TGermanListRow::GenderText() const
{
    return Gender == 1 ? QStringLiteral("M") : Gender == 2 ? QStringLiteral("F") : QString();
}

namespace {
// Reads the document to its end; false with the parser's message, line and column when it does not parse.
template <class Visit> bool ParseMemberList(const QString& fileName, QString& error, Visit visit)
{
    // Calls visit for each child element of the root. An error further down comes after visits
    // already made, so a caller that gathers data must discard it when this returns false.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("The file %1 cannot be read.").arg(fileName);
        return false;
    }
    QXmlStreamReader xml(&file);
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            // The root has depth 1 and its children 2; elements nested deeper are passed over.
            if (depth == 2)
                visit(xml);
        } else if (xml.isEndElement())
            --depth;
    }
    // The loop also ends at a parse error, so only this test tells a complete document from a
    // broken one.
    if (xml.hasError()) {
        error = QStringLiteral("The file cannot be read: %1 (line %2, column %3).")
                    .arg(xml.errorString())
                    .arg(xml.lineNumber())
                    .arg(xml.columnNumber());
        return false;
    }
    return true;
}
} // namespace

// Decided by the first child of the root, yet the document is parsed to its end. False with error
// untouched means that it parses but is of another kind.
bool IsDutchList(const QString& fileName, QString& error)
{
    QString first;
    if (!ParseMemberList(fileName, error, [&first](QXmlStreamReader& xml) {
            // Null means no child has been seen yet; later children leave the first name alone.
            if (first.isNull())
                first = xml.name().toString();
        }))
        return false;
    return first.compare(QLatin1String("speler"), Qt::CaseInsensitive) == 0;
}

// A missing attribute reads as empty text, or as 0 where a number is wanted. Attributes read here
// need DutchCarries on their column to reach a matched player.
QString ReadDutchList(const QString& fileName, TPlayerDbRows& rows)
{
    rows.Clear();
    QString error;
    const bool parsed = ParseMemberList(fileName, error, [&rows](QXmlStreamReader& xml) {
        const QXmlStreamAttributes a = xml.attributes();
        const auto attr = [&a](const char* name) { return a.value(QLatin1String(name)).toString(); };
        TImportPlayer* p = rows.Rows.Add();
        rows.Lines << int(xml.lineNumber());
        p->Gender = attr("geslacht");
        p->MiddleName = attr("tussenvoegsels");
        p->Name = attr("achternaam");
        p->FirstName = attr("voornaam");
        p->Address = attr("adresstraat") + QLatin1Char(' ') + attr("adreshuisnummer");
        p->PostalCode = attr("adrespostcode");
        p->City = attr("adreswoonplaats");
        p->Email = attr("emailadres");
        p->MemberID = attr("knltbnummer");
        p->Level1 = attr("speelsterkteenkel");
        p->Level2 = attr("speelsterktedubbel");
        p->PhoneHome = attr("telefoonhuis");
        p->Mobile = attr("telefoonmobiel");
        // A missing or impossible part makes TryEncodeDate fail; the date is then 0, which is
        // written as NULL.
        TDateTime dob = 0;
        p->DOB = TryEncodeDate(attr("geboortejaar").toInt(), attr("geboortemaand").toInt(),
                               attr("geboortedag").toInt(), dob)
                     ? dob
                     : 0;
        p->ClubID = attr("verenigingsnummer");
    });
    // Players read before the error are dropped, so half a list is never handed to the writer.
    if (!parsed) {
        rows.Clear();
        return error;
    }
    return QString();
}

QString PlayerDbImportStatus(const TPlayerDbCounts& counts)
{
    return QStringLiteral("Status: %1 players added, %2 players updated.").arg(counts.Added).arg(counts.Updated);
}

namespace {
// A German list into "players" within the caller's transaction: it replaces every player of its first row's
// gender. index is the row being written, for the error.
template <class Report>
void WriteGermanRows(TDBConnection& db, const TPlayerDbRows& rows, const QList<const TPlayerDbColumn*>& written,
                     const QHash<QString, int>& sizes, TDateTime now, TPlayerDbCounts& counts, int& index,
                     const Report& report)
{
    // The columns the list does not fill get an empty staging row's values, the same in every row: written
    // into the statement as the values SQLite stores for them, they cost nothing per row. Each row binds
    // only the list's own columns.
    const QString table = QStringLiteral("players");
    const TImportPlayer empty;
    // Names and values grow side by side: each column adds one entry to both, or the values would
    // land in the wrong columns.
    QStringList names{QStringLiteral("memberid"), QStringLiteral("updated")};
    QStringList values{QStringLiteral("@memberid"), QStringLiteral("@updated")};
    // Param stays null until the command exists, and the command needs the finished statement, so
    // it is filled in a second pass.
    struct TSet {
        TGermanSource Source;
        TDBParameter* Param = nullptr;
    };
    std::vector<TSet> sets;
    std::vector<std::pair<const TPlayerDbColumn*, int>> fixed; // set once, for a value no literal holds
    for (const TPlayerDbColumn* c : written) {
        const QString name = QLatin1String(c->Name);
        // A column the database does not report gives 0, which means no cutting.
        const int size = sizes.value(name);
        names << name;
        if (const TGermanSource source = GermanSource(c->Name); source.Fills()) {
            values << QLatin1Char('@') + name;
            sets.push_back({source});
            continue;
        }
        // The value goes through SetParameter just as in an ordinary insert, so that the literal
        // matches what a bound empty staging row would store.
        TDBParameter value(name);
        SetParameter(value, *c, empty, size);
        const TDBColumnType type = db.ColumnType(table, name);
        const QVariant stored = type.DataType == TFieldType::ftUnknown
                                    ? value.Value()
                                    : ToStorage(value.Value(), type.DataType, type.Size);
        const QString literal = StorageLiteral(stored);
        if (literal.isEmpty()) {
            // Without a literal the column becomes a parameter after all, set once before the rows
            // because its value is the same for all of them.
            values << QLatin1Char('@') + name;
            fixed.emplace_back(c, size);
        } else
            values << literal;
    }
    TDBCommand insert(&db);
    insert.SetCommandText(QStringLiteral("INSERT INTO players (%1) VALUES (%2)")
                              .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    TDBParameter& memberID = insert.ParamByName(QStringLiteral("memberid"));
    insert.ParamByName(QStringLiteral("updated")).SetAsDateTime(now);
    for (const auto& [c, size] : fixed)
        SetParameter(insert.ParamByName(QLatin1String(c->Name)), *c, empty, size);
    // Walks the columns in the same order and with the same test as the first pass, so that the
    // next entry of sets belongs to the next column that passes.
    size_t s = 0;
    for (const TPlayerDbColumn* c : written)
        if (GermanSource(c->Name).Fills())
            sets[s++].Param = &insert.ParamByName(QLatin1String(c->Name));

    // The list replaces every player of its gender; the delete is part of the caller's one transaction, so
    // a failed insert leaves them all in place.
    const int gender = rows.German.empty() ? 0 : rows.German.front().Gender;
    if (gender == 1 || gender == 2)
        db.Execute(QStringLiteral("delete from players where gender = %1;").arg(gender));
    // A line's texts are bound as UTF-8 where they lie (the statement cuts one too long for its column):
    // most lines of a Windows-1252 list are ASCII, the same bytes; the others are converted a line at a time.
    QVarLengthArray<char, 1024> converted;
    TListFields f;
    // Counts in the caller's variable, so that after an exception the caller knows which row
    // failed.
    for (index = 0; index < int(rows.German.size()); ++index) {
        const TGermanListRow& row = rows.German[size_t(index)];
        // The fields may point into converted, which the next row overwrites; the row must be
        // bound and executed before then.
        f.Split(ListLineAsUtf8(rows, row, converted));
        memberID.SetAsUtf8(f[0]);
        for (const TSet& set : sets)
            if (set.Source.Field >= 0)
                set.Param->SetAsUtf8(f[set.Source.Field]);
            else
                set.Source.Set(*set.Param, row);
        insert.Execute();
        // Players that replace deleted ones count as added too, so Updated stays 0 for a German
        // list.
        ++counts.Added;
        report(index);
    }
}
} // namespace

// Returns an empty text on success, else a message naming the failed row's line. On failure the
// counts are back at zero and the transaction is undone.
QString WritePlayerDbRows(TDBConnection& db, const TPlayerDbRows& rows, TPlayerDbSourceKind kind,
                          const TPlayerDbColumns& columns, TPlayerDbCounts& counts,
                          const std::function<void(int index, const TPlayerDbCounts& counts)>& progress)
{
    counts = TPlayerDbCounts();
    QHash<QString, int> sizes;
    // Keyed in lower case, since the database may spell its column names differently from the
    // column table.
    for (const TDBColumnInfo& c : db.GetColumns(QStringLiteral("players")))
        sizes.insert(c.Name.toLower(), c.Size);
    QList<const TPlayerDbColumn*> written;
    for (const TPlayerDbColumn& c : PlayerDbColumnsWritten())
        if (!c.ParaOnly || UseParaClasses)
            written << &c;
    // Matters only for updates; an insert fills all written columns. A sheet without a linked
    // email column thus leaves a found player's email as it was.
    const auto carries = [&](const TPlayerDbColumn& c) {
        switch (kind) {
        case TPlayerDbSourceKind::Sheet: return c.SheetField >= 0 && columns[size_t(c.SheetField)] >= 0;
        case TPlayerDbSourceKind::DutchList: return c.DutchCarries;
        default: return true;
        }
    };
    const auto insertSql = [&] {
        QStringList names{QStringLiteral("memberid"), QStringLiteral("updated")}, params{"@memberid", "@updated"};
        for (const TPlayerDbColumn* c : written) {
            names << QLatin1String(c->Name);
            params << QStringLiteral("@") + QLatin1String(c->Name);
        }
        return QStringLiteral("INSERT INTO players (%1) VALUES (%2)").arg(names.join(", "), params.join(", "));
    };
    // Taken once, so that all rows of one import carry the same time.
    const TDateTime now = Now();
    // The wizard repaints at each report: a list of tens of thousands of rows reports each percent once,
    // and its last row.
    int shown = -1;
    const auto report = [&](int index) {
        if (!progress)
            return;
        const int count = rows.Count();
        // Computed in 64 bits because the product would overflow an int beyond some 21 million
        // rows. Three rows give 33, 66 and 100.
        const int percent = int(int64_t(index + 1) * 100 / count);
        if (percent != shown || index == count - 1)
            progress(index, counts);
        shown = percent;
    };

    const int level = db.BeginTrans();
    // Declared outside the try block because the catch block needs it to name the failed row.
    int index = 0;
    try {
        if (kind == TPlayerDbSourceKind::GermanList)
            WriteGermanRows(db, rows, written, sizes, now, counts, index, report);
        else {
            TDBCommand insert(&db);
            insert.SetCommandText(insertSql());
            // Every row fills the same parameters: they and the column sizes are looked up by name once.
            TDBParameter& memberIDParam = insert.ParamByName(QStringLiteral("memberid"));
            const int memberIDSize = sizes.value(QStringLiteral("memberid"));
            TDBParameter& updatedParam = insert.ParamByName(QStringLiteral("updated"));
            std::vector<std::pair<TDBParameter*, int>> params;
            params.reserve(size_t(written.size()));
            for (const TPlayerDbColumn* c : written)
                params.emplace_back(&insert.ParamByName(QLatin1String(c->Name)), sizes.value(QLatin1String(c->Name)));
            // Sets each parameter anew for every row; the command is reused, so one left out would
            // keep the previous player's value.
            const auto fillInsert = [&](const TImportPlayer& row) {
                memberIDParam.SetAsString(row.MemberID.left(memberIDSize));
                updatedParam.SetAsDateTime(now);
                for (qsizetype i = 0; i < written.size(); ++i)
                    SetParameter(*params[size_t(i)].first, *written[i], row, params[size_t(i)].second);
            };
            // Ignores the case of ASCII letters and takes the lowest id when several players
            // match. It runs in the same transaction, so it also sees players inserted by earlier
            // rows of this import.
            TDBCommand find(&db);
            find.SetCommandText(QStringLiteral("SELECT id FROM players WHERE memberid = @memberid COLLATE NOCASE "
                                               "ORDER BY id LIMIT 1"));
            for (index = 0; index < rows.Rows.Count(); ++index) {
                const TImportPlayer& row = *rows.Rows.Items(index);
                find.ParamByName(QStringLiteral("memberid")).SetAsString(row.MemberID);
                const QVariant id = find.ExecuteScalar();
                // Null means that no player has this member ID.
                if (id.isNull()) {
                    fillInsert(row);
                    insert.Execute();
                    ++counts.Added;
                } else {
                    // A found player keeps what this source does not carry.
                    QStringList sets{QStringLiteral("updated = @updated")};
                    // The SET list already holds "updated", so the statement is valid even for a
                    // sheet where nothing but the member ID is linked.
                    QList<const TPlayerDbColumn*> carried;
                    for (const TPlayerDbColumn* c : written)
                        if (carries(*c)) {
                            carried << c;
                            sets << QStringLiteral("%1 = @%1").arg(QLatin1String(c->Name));
                        }
                    TDBCommand update(&db);
                    update.SetCommandText(
                        QStringLiteral("UPDATE players SET %1 WHERE id = @id").arg(sets.join(QStringLiteral(", "))));
                    update.ParamByName(QStringLiteral("updated")).SetAsDateTime(now);
                    for (const TPlayerDbColumn* c : carried)
                        SetParameter(update.ParamByName(QLatin1String(c->Name)), *c, row,
                                     sizes.value(QLatin1String(c->Name)));
                    update.ParamByName(QStringLiteral("id")).SetAsInteger(id.toLongLong());
                    update.Execute();
                    ++counts.Updated;
                }
                report(index);
            }
        }
        // Inside the try block, so that a failing commit is rolled back and reported like a
        // failing row.
        db.CommitTrans();
    } catch (...) {
        const QString reason = ErrorMessage(std::current_exception());
        // Rolls back until the level begun here is gone, including any level begun inside it that
        // is still open.
        while (db.TransactionLevel() >= level)
            db.RollbackTrans();
        counts = TPlayerDbCounts();
        // Uses the line recorded by the reader, and the row's own number counted from 1 when none
        // was recorded.
        const int line = index < rows.Lines.size() ? rows.Lines[index] : index + 1;
        return QStringLiteral("Nothing was imported. Line %1: %2").arg(line).arg(reason);
    }
    return QString();
}
