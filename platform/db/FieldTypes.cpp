/*
 * Maps declared column types to the program's field types and converts values on their way into
 * and out of the database. ToStorage goes by the column's type, so a column of a known type
 * receives one kind of value; the StorageTo functions go by the kind really stored, since SQLite
 * does not bind a column to one kind. Texts meant as dates pass through TryTextToDateTime in both
 * directions.
 */
#include "platform/db/FieldTypes.h"

#include <QRegularExpression>
#include <cmath>
#include <string>
#include <unordered_map>

bool IsTextFieldType(TFieldType type)
{
    return type == TFieldType::ftWideString || type == TFieldType::ftWideMemo;
}

// The pattern splits off a size in brackets; a second number, as in DECIMAL(10,2), is accepted and
// dropped. A missing size counts as 0, and so does one too large for an int. A name on none of the
// lists leaves the type ftUnknown.
TDBColumnType ParseDeclaredType(const QString& declared)
{
    static const QRegularExpression shape(
        QStringLiteral("^\\s*([A-Za-z_ ]*?)\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*\\d+\\s*)?\\))?\\s*$"));
    TDBColumnType result;
    const QRegularExpressionMatch m = shape.match(declared);
    const QString name = m.hasMatch() ? m.captured(1).toUpper() : declared.toUpper();
    const int size = m.hasMatch() && !m.captured(2).isEmpty() ? m.captured(2).toInt() : 0;
    auto is = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (name == QLatin1String(n))
                return true;
        return false;
    };
    if (is({"COUNTER", "AUTOINCREMENT"}))
        result.DataType = TFieldType::ftAutoInc;
    else if (is({"INTEGER", "INT", "LONG", "MEDIUMINT"}))
        result.DataType = TFieldType::ftInteger;
    else if (is({"SMALLINT", "SHORT", "BYTE", "TINYINT"}))
        result.DataType = TFieldType::ftSmallint;
    else if (is({"BIGINT", "LARGEINT"}))
        result.DataType = TFieldType::ftLargeint;
    else if (is({"BIT", "BOOLEAN", "YESNO", "LOGICAL"}))
        result.DataType = TFieldType::ftBoolean;
    else if (is({"DOUBLE", "FLOAT", "REAL", "SINGLE", "NUMERIC", "DECIMAL", "NUMBER"}))
        result.DataType = TFieldType::ftFloat;
    else if (is({"CURRENCY", "MONEY"}))
        result.DataType = TFieldType::ftCurrency;
    else if (is({"DATETIME", "DATE", "TIME", "TIMESTAMP"}))
        result.DataType = TFieldType::ftDateTime;
    else if (is({"BLOB", "LONGBINARY", "IMAGE", "OLEOBJECT", "BINARY", "VARBINARY"}))
        result.DataType = TFieldType::ftBlob;
    else if (is({"VARCHAR", "CHAR", "NVARCHAR", "NCHAR", "TEXT", "CHARACTER", "STRING"}) && size > 0) {
        // This list must come before the memo list, which shares names with it: VARCHAR(50)
        // becomes sized text of 50, while VARCHAR or VARCHAR(0) falls through to memo. CHAR
        // without a size is on no later list and stays unknown.
        result.DataType = TFieldType::ftWideString;
        result.Size = size;
    } else if (is({"TEXT", "MEMO", "LONGTEXT", "CLOB", "NOTE", "VARCHAR", "NVARCHAR"}))
        result.DataType = TFieldType::ftWideMemo;
    return result;
}

// The map belongs to the thread and so needs no lock. It is keyed by the exact text, so "int" and
// "INT" take two entries with the same result.
TDBColumnType ParseDeclaredType(const char* declared)
{
    thread_local std::unordered_map<std::string, TDBColumnType> parsed;
    // A std::string cannot be built from a null pointer, so a column without a declared type is
    // looked up as an empty text.
    std::string text(declared ? declared : "");
    const auto it = parsed.find(text);
    if (it != parsed.end())
        return it->second;
    const TDBColumnType type = ParseDeclaredType(QString::fromStdString(text));
    parsed.emplace(std::move(text), type);
    return type;
}

// ParseDeclaredType reads these names back to the same type, except that ftAutoInc is written as
// INTEGER and comes back as ftInteger. A new type needs its name in both functions.
QString DeclaredTypeName(TFieldType type, int size)
{
    switch (type) {
    case TFieldType::ftAutoInc:
    case TFieldType::ftInteger:
        return QStringLiteral("INTEGER");
    case TFieldType::ftSmallint:
        return QStringLiteral("SMALLINT");
    case TFieldType::ftLargeint:
        return QStringLiteral("BIGINT");
    case TFieldType::ftWideString:
        // Without a size the name would be read back as memo, so 0 or less becomes 255.
        return QStringLiteral("VARCHAR(%1)").arg(size > 0 ? size : 255);
    case TFieldType::ftWideMemo:
        return QStringLiteral("MEMO");
    case TFieldType::ftBoolean:
        return QStringLiteral("BOOLEAN");
    case TFieldType::ftFloat:
        return QStringLiteral("DOUBLE");
    case TFieldType::ftCurrency:
        return QStringLiteral("CURRENCY");
    case TFieldType::ftDateTime:
        return QStringLiteral("DATETIME");
    case TFieldType::ftBlob:
        return QStringLiteral("LONGBINARY");
    case TFieldType::ftUnknown:
        break;
    }
    return QString();
}

namespace {
bool ParseTime(const QString& text, TDateTime& value)
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:[.,](\\d{1,3}))?)?\\s*(AM|PM|am|pm)?$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return false;
    int h = m.captured(1).toInt();
    const int n = m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    // The fraction is a decimal part, so it is padded on the right: ".5" becomes "500", which is
    // 500 milliseconds and not 5.
    const int z = m.captured(4).isEmpty() ? 0 : m.captured(4).leftJustified(3, QLatin1Char('0')).toInt();
    if (!m.captured(5).isEmpty()) {
        if (h < 1 || h > 12)
            return false;
        // On the twelve-hour clock 12 stands for 0: 12:15 AM gives hour 0, 12:15 PM gives 0 + 12 =
        // 12, and 1:15 PM gives 13.
        h = h % 12 + (m.captured(5).toUpper() == QLatin1String("PM") ? 12 : 0);
    }
    if (h > 23 || n > 59 || s > 59)
        return false;
    value = EncodeTime(h, n, s, z);
    return true;
}

// Year-month-day with dashes is tried first, whatever the format settings say, and a text of that
// shape is decided there.
bool ParseDate(const QString& text, TDateTime& value)
{
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    QRegularExpressionMatch m = iso.match(text);
    if (m.hasMatch())
        return TryEncodeDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), value);
    // The order of day, month and year follows the short date format of the format settings.
    const TFormatSettings& fs = FormatSettings();
    const QStringList parts = text.split(fs.DateSeparator);
    if (parts.size() != 3)
        return false;
    // Keeps the first occurrence of each letter: M/d/yyyy gives "mdy", so 5/1/2024 is the first of
    // May. A format lacking one of the three falls back to day, month, year.
    QString order;
    for (QChar c : fs.ShortDateFormat.toLower())
        if ((c == QLatin1Char('d') || c == QLatin1Char('m') || c == QLatin1Char('y')) && !order.contains(c))
            order += c;
    if (order.size() != 3)
        order = QStringLiteral("dmy");
    int d = 0, mo = 0, y = 0;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int v = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return false;
        // Years below 100 fall in this century: 24 becomes 2024 and 99 becomes 2099.
        if (order[i] == QLatin1Char('d'))
            d = v;
        else if (order[i] == QLatin1Char('m'))
            mo = v;
        else
            y = v < 100 ? v + 2000 : v;
    }
    return TryEncodeDate(y, mo, d, value);
}
} // namespace

bool TryTextToDateTime(const QString& text, TDateTime& value)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // Brings 2024-05-01T08:30 to the form with a blank, which has to happen before the blank is
    // searched for.
    t.replace(QLatin1Char('T'), QLatin1Char(' '));
    TDateTime date = 0, time = 0;
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    if (!t.contains(QLatin1Char(':')))
        return ParseDate(t, value);
    // The blank may also stand before AM or PM: in "8:30 PM" only the marker follows it, so the
    // whole text is a time without a date.
    if (blank < 0 || t.mid(blank + 1).trimmed().toUpper() == QLatin1String("AM") ||
        t.mid(blank + 1).trimmed().toUpper() == QLatin1String("PM")) {
        if (!ParseTime(t, time))
            return false;
        value = time;
        return true;
    }
    if (!ParseDate(t.left(blank), date) || !ParseTime(t.mid(blank + 1).trimmed(), time))
        return false;
    // Before day 0 the time of day counts away from zero: 1899-12-29 06:00 is day -1 with time
    // 0.25 and becomes -1.25. Adding would give -0.75, which stands for 18:00 on day 0.
    value = date < 0 ? date - time : date + time;
    return true;
}

namespace {
[[noreturn]] void ConversionFails(const QVariant& value, const char* kind)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(value.toString(), QLatin1String(kind)));
}

// ftBoolean is left out although it is stored as an integer, because it follows truth rules: 5
// becomes 1.
bool IsIntegerType(TFieldType type)
{
    return type == TFieldType::ftAutoInc || type == TFieldType::ftInteger || type == TFieldType::ftSmallint ||
           type == TFieldType::ftLargeint;
}

bool IsRealType(TFieldType type)
{
    return type == TFieldType::ftFloat || type == TFieldType::ftCurrency || type == TFieldType::ftDateTime;
}
} // namespace

// Branches on the column's type first, then on the kind of the value. Each branch for a known type
// returns a single kind: qlonglong, double, QString or QByteArray.
QVariant ToStorage(const QVariant& value, TFieldType type, int size)
{
    // Only a QVariant without a type counts as null. An empty QString goes on as a text, and an
    // integer column refuses it.
    if (!value.isValid())
        return QVariant();
    const int id = value.typeId();
    const bool isText = id == QMetaType::QString;
    const bool isBool = id == QMetaType::Bool;
    const bool isReal = id == QMetaType::Double;
    const bool isBytes = id == QMetaType::QByteArray;
    if (IsIntegerType(type)) {
        if (isText) {
            bool ok = false;
            const qlonglong v = value.toString().trimmed().toLongLong(&ok);
            if (!ok)
                ConversionFails(value, "integer value");
            return v;
        }
        if (isReal)
            return qlonglong(Round(value.toDouble()));
        if (isBool)
            return qlonglong(value.toBool() ? 1 : 0);
        return value.toLongLong();
    }
    if (type == TFieldType::ftBoolean) {
        if (isText)
            return qlonglong(StrToBool(value.toString()) ? 1 : 0);
        // Tested as a double, because converting to an integer first would turn 0.3 into 0 and so
        // into false.
        if (isReal)
            return qlonglong(value.toDouble() != 0 ? 1 : 0);
        return qlonglong(value.toLongLong() != 0 || value.toBool() ? 1 : 0);
    }
    if (IsRealType(type)) {
        double v = 0;
        if (isText) {
            const QString t = value.toString();
            if (type == TFieldType::ftDateTime) {
                if (!TryTextToDateTime(t, v))
                    ConversionFails(value, "date and time");
            } else if (!TryStrToFloat(t, v)) {
                ConversionFails(value, "floating point value");
            }
        } else if (isBool) {
            v = value.toBool() ? 1 : 0;
        } else {
            v = value.toDouble();
        }
        // Money is rounded to four decimals whatever kind it came from: 12.34567 becomes 123456.7,
        // rounds to 123457 and is stored as 12.3457.
        if (type == TFieldType::ftCurrency)
            v = double(Round(v * 10000)) / 10000;
        return v;
    }
    if (type == TFieldType::ftWideString || type == TFieldType::ftWideMemo) {
        QString t;
        if (isText)
            t = value.toString();
        else if (isBool)
            t = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        else if (isReal)
            t = FloatToStr(value.toDouble());
        else if (isBytes)
            t = QString::fromUtf8(value.toByteArray());
        else
            t = QString::number(value.toLongLong());
        // Memo texts are not cut, nor are sized ones whose size is given as 0.
        if (type == TFieldType::ftWideString && size > 0 && t.size() > size)
            t.truncate(size);
        return t;
    }
    if (type == TFieldType::ftBlob) {
        if (isText)
            return value.toString().toUtf8();
        return value.toByteArray();
    }
    // A column of no known type keeps what it is given; booleans still as 1/0.
    if (isBool)
        return qlonglong(value.toBool() ? 1 : 0);
    return value;
}

// The column's type is not used here; the kind of the stored value decides. A real is rounded, but
// a text must be a whole number, so "12.5" raises.
int64_t StorageToInteger(const QVariant& stored, TFieldType)
{
    switch (stored.typeId()) {
    case QMetaType::UnknownType:
        return 0;
    case QMetaType::Double:
        return Round(stored.toDouble());
    case QMetaType::QString: {
        // Tested before trimming, so a text of blanks alone does not read as 0 but raises.
        if (stored.toString().isEmpty())
            return 0;
        bool ok = false;
        const qlonglong v = stored.toString().trimmed().toLongLong(&ok);
        if (!ok)
            ConversionFails(stored, "integer value");
        return v;
    }
    default:
        return stored.toLongLong();
    }
}

// The reader that does need the column's type: a stored 1 gives "True" in a boolean column and "1"
// in others, and a double is written as a date only for ftDateTime.
QString StorageToString(const QVariant& stored, TFieldType type)
{
    switch (stored.typeId()) {
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::QString:
        return stored.toString();
    case QMetaType::QByteArray:
        return QString::fromUtf8(stored.toByteArray());
    case QMetaType::Double:
        if (type == TFieldType::ftDateTime)
            return DateTimeToStr(stored.toDouble());
        return FloatToStr(stored.toDouble());
    default:
        if (type == TFieldType::ftBoolean)
            return stored.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
        return QString::number(stored.toLongLong());
    }
}

bool StorageToBoolean(const QVariant& stored, TFieldType)
{
    switch (stored.typeId()) {
    case QMetaType::UnknownType:
        return false;
    case QMetaType::QString:
        return StrToBool(stored.toString());
    case QMetaType::Double:
        return stored.toDouble() != 0;
    default:
        return stored.toLongLong() != 0;
    }
}

double StorageToFloat(const QVariant& stored, TFieldType)
{
    switch (stored.typeId()) {
    case QMetaType::UnknownType:
        return 0;
    case QMetaType::QString:
        return stored.toString().isEmpty() ? 0 : StrToFloat(stored.toString());
    default:
        return stored.toDouble();
    }
}

// Numbers are already days since 1899-12-30, so an integer 2 and a real 2.0 give the same day. An
// empty text gives day 0, as NULL does.
TDateTime StorageToDateTime(const QVariant& stored, TFieldType)
{
    switch (stored.typeId()) {
    case QMetaType::UnknownType:
        return 0;
    case QMetaType::QString: {
        TDateTime v = 0;
        if (stored.toString().isEmpty())
            return 0;
        if (!TryTextToDateTime(stored.toString(), v))
            ConversionFails(stored, "date and time");
        return v;
    }
    default:
        return stored.toDouble();
    }
}

// A text yields its UTF-8 bytes, the reverse of what StorageToString does with a blob; NULL yields
// an empty array.
QByteArray StorageToBytes(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::QString)
        return stored.toString().toUtf8();
    return stored.toByteArray();
}
