#pragma once
// The columns of a table that holds one model record per row, each listed once with the three ways the
// data module uses it: the load reads it into the record, the row save writes it through the
// change-only writers, and a batch statement of the commit binds it as a parameter.
#include "database/Datamod.h"
#include "database/DatamodFields.h"
#include "model/core/ModelBase.h"

#include <QStringList>
#include <functional>
#include <vector>

template <class R> struct TRecordColumn {
    QString Name;
    // Empty: the load sets the column itself (a reference it resolves through an index of its own).
    std::function<void(R&, TDBField&)> Read;
    std::function<void(const R&, TDBField&)> Write;
    std::function<void(const R&, TDBParameter&)> Bind;
};

namespace record_columns {

template <class R> using TTextSetter = void (R::*)(const QString&);

// A text cut to its column's size; setter, when given, takes the value read.
template <class R> TRecordColumn<R> Text(const char* name, QString R::*field, TTextSetter<R> setter = nullptr)
{
    return {QLatin1String(name),
            [field, setter](R& r, TDBField& c) {
                if (setter)
                    (r.*setter)(c.AsString());
                else
                    r.*field = c.AsString();
            },
            [field](const R& r, TDBField& c) { SetFieldString(c, r.*field); },
            [field](const R& r, TDBParameter& c) { c.SetAsString(r.*field); }};
}

// A long text, never cut.
template <class R> TRecordColumn<R> Memo(const char* name, QString R::*field)
{
    return {QLatin1String(name), [field](R& r, TDBField& c) { r.*field = c.AsString(); },
            [field](const R& r, TDBField& c) { SetFieldMemo(c, r.*field); },
            [field](const R& r, TDBParameter& c) { c.SetAsString(r.*field); }};
}

template <class R> TRecordColumn<R> Integer(const char* name, int R::*field)
{
    return {QLatin1String(name), [field](R& r, TDBField& c) { r.*field = c.AsInteger(); },
            [field](const R& r, TDBField& c) { SetFieldInteger(c, r.*field); },
            [field](const R& r, TDBParameter& c) { c.SetAsInteger(r.*field); }};
}

template <class R> TRecordColumn<R> Boolean(const char* name, bool R::*field)
{
    return {QLatin1String(name), [field](R& r, TDBField& c) { r.*field = c.AsBoolean(); },
            [field](const R& r, TDBField& c) { SetFieldBoolean(c, r.*field); },
            [field](const R& r, TDBParameter& c) { c.SetAsBoolean(r.*field); }};
}

template <class R> TRecordColumn<R> Float(const char* name, double R::*field)
{
    return {QLatin1String(name), [field](R& r, TDBField& c) { r.*field = c.AsFloat(); },
            [field](const R& r, TDBField& c) { SetFieldFloat(c, r.*field); },
            [field](const R& r, TDBParameter& c) { c.SetAsFloat(r.*field); }};
}

// asFloat: the row save compares and writes the date-time number as a floating-point value.
template <class R> TRecordColumn<R> Date(const char* name, TDateTime R::*field, bool asFloat = false)
{
    return {QLatin1String(name), [field](R& r, TDBField& c) { r.*field = c.AsDateTime(); },
            [field, asFloat](const R& r, TDBField& c) {
                if (asFloat)
                    SetFieldFloat(c, r.*field);
                else
                    SetFieldDateTime(c, r.*field);
            },
            [field](const R& r, TDBParameter& c) { c.SetAsDateTime(r.*field); }};
}

// The row save writes money as the floating-point amount; the batch binds it as currency.
template <class R> TRecordColumn<R> Money(const char* name, Currency R::*field)
{
    return {QLatin1String(name), [field](R& r, TDBField& c) { r.*field = c.AsCurrency(); },
            [field](const R& r, TDBField& c) { SetFieldFloat(c, (r.*field).ToDouble()); },
            [field](const R& r, TDBParameter& c) { c.SetAsCurrency(r.*field); }};
}

// A reference column: the referenced record's ID, NULL without one. The row save clears only a column
// that is not NULL yet. The load looks the ID up with find in the record's tournament (an ID no record
// has leaves the reference empty) and stores it through setter, which keeps the partner's back list,
// or straight into the field.
template <class R, class V>
TRecordColumn<R> Reference(const char* name, V* R::*field, V* (*find)(const TTournament&, int),
                           void (R::*setter)(V*) = nullptr)
{
    return {QLatin1String(name),
            [field, find, setter](R& r, TDBField& c) {
                const TTournament* t = r.GetTournament();
                V* value = t ? find(*t, c.AsInteger()) : nullptr;
                if (setter)
                    (r.*setter)(value);
                else
                    r.*field = value;
            },
            [field](const R& r, TDBField& c) { TDM::SetFieldReference(c, r.*field); },
            [field](const R& r, TDBParameter& c) { TDM::BindReference(c, r.*field); }};
}

} // namespace record_columns

template <class R> QStringList ColumnNamesOf(const std::vector<TRecordColumn<R>>& columns)
{
    QStringList names;
    for (const TRecordColumn<R>& c : columns)
        names << c.Name;
    return names;
}

// Reads the columns of the query's current row into a record; the fields are looked up at the first
// row and kept for the others, so one reader serves one result.
template <class R> class TRecordReader {
  public:
    explicit TRecordReader(const std::vector<TRecordColumn<R>>& columns) : FColumns(columns) {}
    void Read(TDBQuery& Q, R& record)
    {
        if (FFields.empty())
            for (const TRecordColumn<R>& c : FColumns)
                if (c.Read)
                    FFields.emplace_back(&c, &Q.FieldByName(c.Name));
        for (const auto& [column, field] : FFields)
            column->Read(record, *field);
    }

  private:
    const std::vector<TRecordColumn<R>>& FColumns;
    std::vector<std::pair<const TRecordColumn<R>*, TDBField*>> FFields;
};

// The row save's part: every column of the open row, each written only when it changed.
template <class R> void WriteRecordColumns(const std::vector<TRecordColumn<R>>& columns, const R& record, TDBQuery& row)
{
    for (const TRecordColumn<R>& c : columns)
        c.Write(record, row.FieldByName(c.Name));
}

// The batch's part: every column's parameter ("@" and the column name) of the chosen statement.
template <class R>
void BindRecordColumns(const std::vector<TRecordColumn<R>>& columns, const R& record, TDBCommand& command)
{
    for (const TRecordColumn<R>& c : columns)
        c.Bind(record, command.ParamByName(QLatin1Char('@') + c.Name));
}
