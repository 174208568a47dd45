/*
 * Moves model values into the columns of an open row, or into a statement parameter, comparing a
 * column with the new value before touching it. The nullable writer settles NULL itself and leaves
 * a present value to the integer writer.
 */
#include "database/DatamodFields.h"

void SetFieldInteger(TDBField& field, int value)
{
    if (field.AsInteger() != value)
        field.SetAsInteger(value);
}

void SetFieldString(TDBField& field, const QString& value)
{
    if (field.AsString() != value)
        field.SetAsString(field.Size() > 0 ? value.left(field.Size()) : value);
}

void SetFieldMemo(TDBField& field, const QString& value)
{
    if (field.AsString() != value)
        field.SetAsString(value);
}

void SetFieldBoolean(TDBField& field, bool value)
{
    if (field.AsBoolean() != value)
        field.SetAsBoolean(value);
}

void SetFieldFloat(TDBField& field, double value)
{
    // The comparison is exact, and a NaN differs even from itself, so it would be assigned at each
    // save.
    if (field.AsFloat() != value)
        field.SetAsFloat(value);
}

void SetFieldDateTime(TDBField& field, TDateTime value)
{
    if (field.AsDateTime() != value)
        field.SetAsDateTime(value);
}

void SetFieldCurrency(TDBField& field, Currency value)
{
    if (field.AsCurrency() != value)
        field.SetAsCurrency(value);
}

void SetFieldNullableInteger(TDBField& field, const QVariant& value, bool rewriteNull)
{
    // A valid 0 over a NULL column assigns nothing, since NULL reads as 0.
    if (value.isValid())
        SetFieldInteger(field, value.toInt());
    else if (rewriteNull || !field.IsNull())
        field.Clear();
}

void BindNullableInteger(TDBParameter& param, const QVariant& value)
{
    if (value.isValid())
        param.SetAsInteger(value.toInt());
    else
        param.Clear();
}
