#pragma once
// Statements with named parameters ("@name" or ":name"). Every value from outside reaches SQLite as a
// bound parameter, never as part of the statement text.
#include "platform/db/Connection.h"
#include "platform/db/NameIndex.h"
#include "platform/db/SqlDialect.h"
#include "platform/rtl/Currency.h"

#include <QVariant>
#include <memory>
#include <vector>

struct sqlite3_stmt;

class TDBParameter {
  public:
    explicit TDBParameter(const QString& name) : FName(name) {}
    const QString& Name() const { return FName; }
    TFieldType DataType() const { return FDataType; }
    // Null when NULL; a text given as UTF-8 is decoded when it is asked for.
    const QVariant& Value() const
    {
        if (FIsUtf8 && !FValue.isValid())
            FValue = QString::fromUtf8(FUtf8);
        return FValue;
    }

    void SetAsInteger(int64_t v) { Set(qlonglong(v), TFieldType::ftInteger); }
    void SetAsString(const QString& v) { Set(v, TFieldType::ftWideMemo); }
    void SetAsBoolean(bool v) { Set(v, TFieldType::ftBoolean); }
    void SetAsFloat(double v) { Set(v, TFieldType::ftFloat); }
    void SetAsDateTime(TDateTime v) { Set(v, TFieldType::ftDateTime); }
    void SetAsCurrency(Currency v) { Set(v.ToDouble(), TFieldType::ftCurrency); }
    void SetAsBytes(const QByteArray& v) { Set(v, TFieldType::ftBlob); }
    void Clear() { Set(QVariant(), TFieldType::ftUnknown); }
    // A text as valid UTF-8, bound as it is rather than converted (tens of thousands of rows of a file's
    // texts): the bytes are the caller's and must stay valid as long as the parameter holds them.
    void SetAsUtf8(QByteArrayView v)
    {
        Set(QVariant(), TFieldType::ftWideMemo);
        FUtf8 = v;
        FIsUtf8 = true;
    }
    // The bytes SetAsUtf8 gave; false when the value was set otherwise.
    bool IsUtf8() const { return FIsUtf8; }
    QByteArrayView Utf8() const { return FUtf8; }

  private:
    void Set(const QVariant& v, TFieldType t)
    {
        FValue = v;
        FDataType = t;
        FIsUtf8 = false;
    }
    QString FName;
    TFieldType FDataType = TFieldType::ftUnknown;
    mutable QVariant FValue;
    QByteArrayView FUtf8;
    bool FIsUtf8 = false;
};

// Where the value of one parameter of a prepared statement comes from and how it is stored.
struct TDBParamSlot {
    int Item = -1;         // the parameter of the statement's text; -1: the slot stays NULL
    bool Written = false;  // written to a column of an INSERT or UPDATE
    TDBColumnType Column;  // that column's type; ftUnknown: the value goes as it is
};

// The parameters of one statement, found in its text; looked up ignoring case, with or without "@"/":".
class TDBParameters {
  public:
    void Rebuild(const QString& sql);
    int Count() const { return int(FItems.size()); }
    TDBParameter& Items(int index) { return *FItems.at(size_t(index)); }
    TDBParameter* FindParam(const QString& name);
    TDBParameter* FindParam(QLatin1String name);
    // Raise EDatabaseError when there is none.
    TDBParameter& ParamByName(const QString& name);
    TDBParameter& ParamByName(QLatin1String name);

    // Which parameter fills each slot of the prepared statement, and the type of the column of an INSERT
    // or UPDATE it is written to: found once for a statement that runs many times.
    std::vector<TDBParamSlot> Resolve(sqlite3_stmt* stmt, const TDBConnection& conn,
                                      const TSqlParamTargets& targets) const;
    // Binds every parameter of the prepared statement. A parameter written to a column takes that
    // column's type (a time given as text becomes a date-time, a text is cut).
    void Bind(sqlite3_stmt* stmt, const std::vector<TDBParamSlot>& paramSlots) const;
    void Bind(sqlite3_stmt* stmt, const TDBConnection& conn, const TSqlParamTargets& targets) const
    {
        Bind(stmt, Resolve(stmt, conn, targets));
    }

  private:
    std::vector<std::unique_ptr<TDBParameter>> FItems;
    TNameIndex FNames;
};

// A statement prepared once and executed many times with new parameter values.
class TDBCommand : public TDBClient {
  public:
    explicit TDBCommand(TDBConnection* connection);
    ~TDBCommand() override;
    TDBCommand(const TDBCommand&) = delete;
    TDBCommand& operator=(const TDBCommand&) = delete;

    void SetCommandText(const QString& sql);
    const QString& CommandText() const { return FText; }
    TDBParameters& Parameters() { return FParams; }
    TDBParameter& ParamByName(const QString& name) { return FParams.ParamByName(name); }
    TDBParameter& ParamByName(QLatin1String name) { return FParams.ParamByName(name); }

    // Prepares the statement (also done by the first Execute); raises EProviderError for bad SQL or a
    // missing table.
    void Prepare();
    // Runs it without a result set; returns the rows changed.
    int Execute();
    // Runs it and returns the first column of its first row (null when there is no row).
    QVariant ExecuteScalar();

    void ConnectionClosing() override;

  private:
    void Unprepare();
    TDBConnection* FConnection;
    QString FText;
    TDBParameters FParams;
    TSqlParamTargets FTargets;
    std::vector<sqlite3_stmt*> FStatements;
    std::vector<std::vector<TDBParamSlot>> FSlots; // of each statement
};

// The value of a result column as a QVariant: qlonglong, double, QString, QByteArray or null.
QVariant ReadColumnValue(sqlite3_stmt* stmt, int column);
// Binds a text, stored as UTF-8.
void BindText(sqlite3_stmt* stmt, int index, QStringView text);
// Binds a storage value (qlonglong, double, QString, QByteArray, bool as 1/0, null).
void BindValue(sqlite3_stmt* stmt, int index, const QVariant& value);
// Prepares every statement of a text in our dialect; raises EProviderError.
std::vector<sqlite3_stmt*> PrepareStatements(const TDBConnection& conn, const QString& sql);
void FinalizeStatements(std::vector<sqlite3_stmt*>& statements);
