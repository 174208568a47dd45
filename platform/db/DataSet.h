#pragma once
// An updatable cursor over the rows of a select: walk the rows, read fields by name in the type wanted,
// append, edit, post and delete the current row, locate a row by the values of some columns.
// The rows are read when the cursor opens; a post writes only the columns assigned since Append or Edit,
// and only to the one table the columns come from, addressed by its integer key. A cursor set to read
// forward only holds just the current row and cannot move back, change or locate.
#include "platform/db/Command.h"
#include "platform/db/NameIndex.h"
#include "platform/rtl/Currency.h"

#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TStream;
struct sqlite3_stmt;
class TDBDataSet;

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

class TDBField {
  public:
    const QString& FieldName() const { return FName; }
    TFieldType DataType() const { return FDataType; }
    int Size() const { return FSize; }

    // The stored value: qlonglong, double, QString, QByteArray, or null.
    QVariant Value() const;
    bool IsNull() const;
    // NULL reads as 0, '', false, 0.0; a text of another kind raises EConvertError.
    int AsInteger() const { return int(AsLargeInt()); }
    int64_t AsLargeInt() const;
    QString AsString() const;
    bool AsBoolean() const;
    double AsFloat() const;
    Currency AsCurrency() const { return Currency::FromDouble(AsFloat()); }
    TDateTime AsDateTime() const;
    QByteArray AsBytes() const { return StorageToBytes(Value()); }
    void SaveToStream(TStream& stream) const;

    // Only while the data set is in edit or insert mode (else EDatabaseError). A sized text is cut to
    // its size; the value is converted to the column's type.
    void SetAsInteger(int64_t v) { Assign(qlonglong(v)); }
    void SetAsString(const QString& v) { Assign(v); }
    void SetAsBoolean(bool v) { Assign(v); }
    void SetAsFloat(double v) { Assign(v); }
    void SetAsDateTime(TDateTime v);
    void SetAsCurrency(Currency v) { Assign(v.ToDouble()); }
    void SetAsBytes(const QByteArray& v) { Assign(v); }
    void LoadFromStream(TStream& stream);
    void Clear() { Assign(QVariant()); }

  private:
    friend class TDBDataSet;
    void Assign(const QVariant& value);
    TDBDataSet* FDataSet = nullptr;
    int FIndex = 0;
    QString FName;
    TFieldType FDataType = TFieldType::ftUnknown;
    int FSize = 0;
    QString FOriginTable; // the table and column the value comes from; empty for an expression
    QString FOriginColumn;
};

class TDBDataSet : public TDBClient {
  public:
    explicit TDBDataSet(TDBConnection* connection);
    ~TDBDataSet() override;
    TDBDataSet(const TDBDataSet&) = delete;
    TDBDataSet& operator=(const TDBDataSet&) = delete;

    TDBConnection* Connection() const { return FConnection; }
    // Setting the text closes the data set.
    void SetSQL(const QString& sql);
    const QString& SQL() const { return FSQL; }
    TDBParameters& Parameters() { return FParams; }

    // Set before Open: the rows are read one at a time as the cursor moves, and only the current one is
    // held. A load walks each table once, and the copy of a whole table of the rows read would cost it more
    // memory than the objects it makes of them. Moving back, editing and Locate raise EDatabaseError, and
    // RecordCount asks the database for the number of rows.
    void SetForwardOnly(bool forwardOnly);
    bool ForwardOnly() const { return FForwardOnly; }

    // Raises EProviderError for a bad statement or a missing table.
    void Open();
    void Close();
    bool Active() const { return FState != TDataSetState::dsInactive; }
    TDataSetState State() const { return FState; }
    // Runs the statement as one that returns no rows; returns the rows changed.
    int ExecSQL();

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }
    bool IsEmpty() const { return FRowCount == 0; }
    int RecordCount() const;
    int RecNo() const { return FRowCount == 0 ? 0 : FForwardOnly ? FRowsPassed + 1 : FCurrent + 1; }
    // Makes the row of that number (from 1) the current one; raises EDatabaseError for a number that is no row.
    void SetRecNo(int recNo);

    int FieldCount() const { return int(FFields.size()); }
    TDBField& Fields(int index) { return *FFields.at(size_t(index)); }
    // Names match ignoring case; FieldByName raises EDatabaseError "Field 'x' not found".
    TDBField* FindField(const QString& name);
    TDBField* FindField(QLatin1String name);
    TDBField& FieldByName(const QString& name);
    TDBField& FieldByName(QLatin1String name);
    QStringList FieldNames() const;

    // Append starts a new row at the end, Edit changes the current one; Post writes the assigned
    // columns, Cancel forgets them. Delete removes the current row from the table.
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Moves to the first row whose columns (names separated by ';') hold the values, texts compared
    // ignoring case. Returns false and stays on the current row when there is none.
    bool Locate(const QString& keyFields, const QVariantList& values);
    bool Locate(const QString& keyField, const QVariant& value) { return Locate(keyField, QVariantList{value}); }

    void ConnectionClosing() override { Close(); }

  private:
    friend class TDBField;
    // How a value is held: what SQLite stored, without the program's conversion.
    enum class TCellKind : uint8_t { ckNull, ckInteger, ckReal, ckText, ckBlob };
    // A stored value of the rows read: the kind and eight bytes (the integer, the double's bits, or where
    // the UTF-8 text or the bytes lie in FBytes).
    struct TCell {
        TCellKind Kind = TCellKind::ckNull;
        int64_t Bits = 0;
    };
    // The current row's value of a column while browsing; false in edit or insert mode, where the buffer
    // holds the values, and when there is no row.
    bool CurrentCell(int index, TCell& cell) const;
    // A null, integer or real cell read as a number without making a QVariant (null reads 0); false for
    // texts and blobs, which go through the storage conversions instead.
    static bool CellNumber(const TCell& cell, double& number);
    QVariant CellValue(size_t cell) const;
    QVariant CurrentValue(int index) const;
    void AppendColumnValue(sqlite3_stmt* stmt, int column);
    // Reads the statement's current row as the one row held, in forward-only mode.
    void ReadStreamRow();
    // Steps the open statement of a forward-only cursor; false at its end, where the statement is finalized.
    bool StepStream();
    void FinishStream();
    void CheckScrollable() const;
    void TypeUnknownFields();
    void StoreValue(size_t cell, const QVariant& value);
    void AppendRow(const std::vector<QVariant>& values);
    std::vector<QVariant> RowValues(int row) const;
    QString CellText(int64_t bits) const;
    void ClearRows();
    void CheckActive() const;
    void CheckBrowseMode();
    void ResolveKey();
    void ReadBack(int64_t key, std::vector<QVariant>& values);
    bool Matches(int row, const std::vector<int>& fields, const QVariantList& values) const;

    TDBConnection* FConnection;
    QString FSQL;
    TDBParameters FParams;
    TDataSetState FState = TDataSetState::dsInactive;
    std::vector<std::unique_ptr<TDBField>> FFields;
    TNameIndex FFieldNames;
    // The rows read, one value per column after the other: a few large arrays instead of an allocation
    // per value, since a load reads some hundred thousand of them and converts only what it asks for.
    std::vector<int64_t> FCellBits;
    std::vector<TCellKind> FCellKinds;
    std::string FBytes;
    int FRowCount = 0;
    int FCurrent = 0;
    bool FForwardOnly = false;
    // The statement a forward-only cursor is reading (with the rest of its text's statements), the rows
    // it has moved past, and the number of rows once asked for (-1: not yet).
    std::vector<sqlite3_stmt*> FStreamStatements;
    sqlite3_stmt* FStream = nullptr;
    int FRowsPassed = 0;
    mutable int FStreamCount = -1;
    // Some column has no type yet: no value but NULL was read for it.
    bool FUntypedFields = true;
    bool FEof = true;
    bool FBof = true;
    // The table the row's columns are written to and the field holding its integer key (-1: none).
    QString FUpdateTable;
    QString FKeyColumn;
    int FKeyField = -1;
    std::vector<QVariant> FBuffer;
    std::vector<bool> FAssigned;
};

// A select on any statement.
class TDBQuery : public TDBDataSet {
  public:
    using TDBDataSet::TDBDataSet;
};

// All rows of one table, opened by its name.
class TDBTable : public TDBDataSet {
  public:
    using TDBDataSet::TDBDataSet;
    void SetTableName(const QString& table);
    const QString& TableName() const { return FTableName; }

  private:
    QString FTableName;
};
