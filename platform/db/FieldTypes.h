#pragma once
// Column types of our database files and how values cross between the program and SQLite.
// SQLite stores a few storage classes only; the declared type of a column tells what the program
// means by it: sized text, memo, yes/no, floating point, date-time (days since 1899-12-30), money, blob.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <QString>
#include <QVariant>

// Errors of the data-access layer itself: a field that does not exist, a row not in edit mode.
ZJ_DECLARE_EXCEPTION(EDatabaseError, Exception)
// Errors of the database engine: a file that cannot be opened, a missing table, a failed statement.
ZJ_DECLARE_EXCEPTION(EProviderError, Exception)
// The engine could not go on because another connection holds the file locked: the file itself is sound.
ZJ_DECLARE_EXCEPTION(EDatabaseBusy, EProviderError)

enum class TFieldType {
    ftUnknown,
    ftAutoInc, // the integer key the database fills
    ftInteger,
    ftSmallint,
    ftLargeint,
    ftWideString, // text of a declared size
    ftWideMemo,   // long text
    ftBoolean,
    ftFloat,
    ftCurrency, // four decimals
    ftDateTime,
    ftBlob,
};

bool IsTextFieldType(TFieldType type);

struct TDBColumnType {
    TFieldType DataType = TFieldType::ftUnknown;
    int Size = 0; // characters of a sized text, else 0
};

// "VARCHAR(50)" -> sized text, "MEMO"/"TEXT" -> memo, "BIT" -> boolean, "DATETIME", "CURRENCY", ...
TDBColumnType ParseDeclaredType(const QString& declared);
// The same for the declared type as SQLite gives it (UTF-8, null for none); the few types a file uses are
// parsed once per thread.
TDBColumnType ParseDeclaredType(const char* declared);
// The declared type our files use for a column type: "VARCHAR(50)", "MEMO", "BOOLEAN", ...
QString DeclaredTypeName(TFieldType type, int size);

// A date, a time or both as text: "08:30", "08:30:15", "2024-05-01", "2024-05-01 08:30:00", or the
// short date format of the format settings with an optional time. A time alone is a time of day 0.
bool TryTextToDateTime(const QString& text, TDateTime& value);

// The value SQLite stores for a program value in a column of the type: texts cut to the size, booleans
// 1/0, date-times and money as REAL. The program value is a qlonglong, bool, double, QString or
// QByteArray (money as its double); a null QVariant stays NULL. A text that the column's type cannot
// take raises EConvertError ("abc" for an integer; a text for a date-time must be a date or time).
QVariant ToStorage(const QVariant& value, TFieldType type, int size);

// Reading a stored value (any storage class) as the program wants it; NULL reads as 0, '', false.
// A text that is not of the wanted kind raises EConvertError.
int64_t StorageToInteger(const QVariant& stored, TFieldType type);
QString StorageToString(const QVariant& stored, TFieldType type);
bool StorageToBoolean(const QVariant& stored, TFieldType type);
double StorageToFloat(const QVariant& stored, TFieldType type);
TDateTime StorageToDateTime(const QVariant& stored, TFieldType type);
QByteArray StorageToBytes(const QVariant& stored);
