#pragma once
// Change-only column writers: a column of an open row is assigned only when its value differs, so a
// save that changes nothing writes nothing. A NULL column reads as 0, '', false, 0.0, so writing such a
// value leaves it NULL (or at the default the database gives a new row).
#include "platform/db/Command.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <QStringList>
#include <initializer_list>

void SetFieldInteger(TDBField& field, int value);
// Compares with the whole text; assigns it cut to the column's size. A text longer than its column is
// therefore assigned again at every save.
void SetFieldString(TDBField& field, const QString& value);
// Long texts: compared and assigned whole.
void SetFieldMemo(TDBField& field, const QString& value);
void SetFieldBoolean(TDBField& field, bool value);
void SetFieldFloat(TDBField& field, double value);
void SetFieldDateTime(TDBField& field, TDateTime value);
void SetFieldCurrency(TDBField& field, Currency value);
// An integer column that may hold NULL, asked for by an invalid value. NULL is written only over a
// value, unless rewriteNull asks for it at every save (the row is then posted each time).
void SetFieldNullableInteger(TDBField& field, const QVariant& value, bool rewriteNull = false);
// The same value as a statement parameter: the integer, or NULL for an invalid value.
void BindNullableInteger(TDBParameter& param, const QVariant& value);

// A column of the current row and a parameter of a statement, by the fixed names our code uses.
inline TDBField& FieldOf(TDBDataSet& row, const char* name)
{
    return row.FieldByName(QLatin1String(name));
}
inline TDBParameter& ParamOf(TDBCommand& command, const char* name)
{
    return command.ParamByName(QLatin1String(name));
}
// Column names for a statement's column list.
inline QStringList ColumnNames(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list << QLatin1String(name);
    return list;
}
