#pragma once
// Statements with named parameters ("@name" or ":name"). Every value from outside reaches SQLite as a
// bound parameter, never as part of the statement text.
#include "platform/db/Connection.h"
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
    const QVariant& Value() const { return FValue; } // null when NULL

    void SetAsInteger(int64_t v) { Set(qlonglong(v), TFieldType::ftInteger); }
    void SetAsString(const QString& v) { Set(v, TFieldType::ftWideMemo); }
    void SetAsBoolean(bool v) { Set(v, TFieldType::ftBoolean); }
    void SetAsFloat(double v) { Set(v, TFieldType::ftFloat); }
    void SetAsDateTime(TDateTime v) { Set(v, TFieldType::ftDateTime); }
    void SetAsCurrency(Currency v) { Set(v.ToDouble(), TFieldType::ftCurrency); }
    void SetAsBytes(const QByteArray& v) { Set(v, TFieldType::ftBlob); }
    void Clear() { Set(QVariant(), TFieldType::ftUnknown); }

  private:
    void Set(const QVariant& v, TFieldType t)
    {
        FValue = v;
        FDataType = t;
    }
    QString FName;
    TFieldType FDataType = TFieldType::ftUnknown;
    QVariant FValue;
};

// The parameters of one statement, found in its text; looked up ignoring case, with or without "@"/":".
class TDBParameters {
  public:
    void Rebuild(const QString& sql);
    int Count() const { return int(FItems.size()); }
    TDBParameter& Items(int index) { return *FItems.at(size_t(index)); }
    TDBParameter* FindParam(const QString& name);
    TDBParameter& ParamByName(const QString& name); // raises EDatabaseError when there is none

    // Binds every parameter of the prepared statement. A parameter written to a column of an INSERT or
    // UPDATE takes that column's type (a time given as text becomes a date-time, a text is cut).
    void Bind(sqlite3_stmt* stmt, const TDBConnection& conn, const TSqlParamTargets& targets) const;

  private:
    std::vector<std::unique_ptr<TDBParameter>> FItems;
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
};

// The value of a result column as a QVariant: qlonglong, double, QString, QByteArray or null.
QVariant ReadColumnValue(sqlite3_stmt* stmt, int column);
// Binds a storage value (qlonglong, double, QString, QByteArray, bool as 1/0, null).
void BindValue(sqlite3_stmt* stmt, int index, const QVariant& value);
// Prepares every statement of a text in our dialect; raises EProviderError.
std::vector<sqlite3_stmt*> PrepareStatements(const TDBConnection& conn, const QString& sql);
void FinalizeStatements(std::vector<sqlite3_stmt*>& statements);
