/*
 * Runs a SELECT and holds its result as cells that can be walked, searched and edited row by row.
 * Open prepares and binds the statement, describes its columns as fields, then loads the whole
 * result or, when forward-only, keeps the statement open and holds one row at a time. Fields read
 * through the data set: from the stored cells while browsing, from FBuffer while a row is edited
 * or inserted. Append or Edit fills that buffer, TDBField::Assign changes it, and Post writes the
 * assigned columns to one table. Moving to another row posts pending changes first, while Close
 * and Cancel drop them.
 */
#include "platform/db/DataSet.h"

#include "platform/rtl/Stream.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>

// Goes through CurrentValue, so during an edit it gives the value being edited, and on an empty or
// closed data set an invalid QVariant, which stands for NULL.
QVariant TDBField::Value() const
{
    return FDataSet->CurrentValue(FIndex);
}

// The readers below convert the value as StorageToInteger and its kin do, without making a QVariant of
// a number; a text or bytes, and the values being edited, go through those functions.
bool TDBField::IsNull() const
{
    TDBDataSet::TCell cell;
    if (FDataSet->CurrentCell(FIndex, cell))
        return cell.Kind == TDBDataSet::TCellKind::ckNull;
    // Reached while a row is edited or inserted, or when there is no current row; the latter
    // counts as NULL.
    return !Value().isValid();
}

// The loaders read some hundred thousand values through it: inline, so that a read is a few instructions.
inline bool TDBDataSet::CurrentCell(int index, TCell& cell) const
{
    // Outside browse mode the value lives in FBuffer, not in the cells, so the caller is sent to
    // its slower path through Value().
    if (FState != TDataSetState::dsBrowse || FRowCount == 0)
        return false;
    // Cells lie row after row: with 5 fields, field 3 of row 2 is cell 2 * 5 + 3 = 13, in
    // FCellKinds and FCellBits alike.
    const size_t at = size_t(FCurrent) * FFields.size() + size_t(index);
    cell.Kind = FCellKinds[at];
    cell.Bits = FCellBits[at];
    return true;
}

int64_t TDBField::AsLargeInt() const
{
    TDBDataSet::TCell cell;
    if (FDataSet->CurrentCell(FIndex, cell))
        switch (cell.Kind) {
        case TDBDataSet::TCellKind::ckNull:
            return 0;
        case TDBDataSet::TCellKind::ckInteger:
            return cell.Bits;
        // A real is kept as the bit pattern of its double in the 64-bit cell, so it must be cast
        // back by bits; a plain conversion of the integer would give a meaningless number.
        case TDBDataSet::TCellKind::ckReal:
            return Round(std::bit_cast<double>(cell.Bits));
        default:
            break;
        }
    // Texts, bytes and values being edited end here, as does a data set without a current row.
    return StorageToInteger(Value(), FDataType);
}

QString TDBField::AsString() const
{
    TDBDataSet::TCell cell;
    if (FDataSet->CurrentCell(FIndex, cell))
        switch (cell.Kind) {
        case TDBDataSet::TCellKind::ckNull:
            return QString();
        // Decodes the UTF-8 straight from FBytes, which saves the QVariant that Value() would
        // build around the same text.
        case TDBDataSet::TCellKind::ckText:
            return FDataSet->CellText(cell.Bits);
        default:
            break;
        }
    return StorageToString(Value(), FDataType);
}

// Reads a cell as a number when it holds one. NULL counts as 0, so AsBoolean gives false and
// AsFloat gives 0 for it; false for text and bytes tells the caller to convert through Value()
// instead.
bool TDBDataSet::CellNumber(const TCell& cell, double& number)
{
    switch (cell.Kind) {
    case TDBDataSet::TCellKind::ckNull:
        number = 0;
        return true;
    case TDBDataSet::TCellKind::ckInteger:
        number = double(cell.Bits);
        return true;
    case TDBDataSet::TCellKind::ckReal:
        number = std::bit_cast<double>(cell.Bits);
        return true;
    default:
        return false;
    }
}

bool TDBField::AsBoolean() const
{
    TDBDataSet::TCell cell;
    double number;
    if (FDataSet->CurrentCell(FIndex, cell) && TDBDataSet::CellNumber(cell, number))
        return number != 0;
    return StorageToBoolean(Value(), FDataType);
}

double TDBField::AsFloat() const
{
    TDBDataSet::TCell cell;
    double number;
    if (FDataSet->CurrentCell(FIndex, cell) && TDBDataSet::CellNumber(cell, number))
        return number;
    return StorageToFloat(Value(), FDataType);
}

TDateTime TDBField::AsDateTime() const
{
    TDBDataSet::TCell cell;
    double number;
    if (FDataSet->CurrentCell(FIndex, cell) && TDBDataSet::CellNumber(cell, number))
        return number;
    return StorageToDateTime(Value(), FDataType);
}

void TDBField::SaveToStream(TStream& stream) const
{
    stream.WriteBytes(AsBytes());
}

void TDBField::SetAsDateTime(TDateTime v)
{
    // A text column gets the date-time as the program writes it, any other column the number of days.
    if (IsTextFieldType(FDataType))
        Assign(DateTimeToStr(v));
    else
        Assign(v);
}

void TDBField::LoadFromStream(TStream& stream)
{
    // The stream is rewound first, so the field gets the whole content wherever the stream stood
    // before.
    stream.SetPosition(0);
    Assign(stream.ReadBytes(stream.Size()));
}

// Changes only the edit buffer; the database sees the value at Post. Edit or Append must have been
// called before.
void TDBField::Assign(const QVariant& value)
{
    TDBDataSet& ds = *FDataSet;
    if (ds.FState != TDataSetState::dsEdit && ds.FState != TDataSetState::dsInsert)
        throw EDatabaseError(QStringLiteral("The data set is not in edit or insert mode."));
    // Only columns of the one table that Post writes can be set; a joined table's column is
    // refused. An expression has no origin table, and the second test catches it even when
    // FUpdateTable is empty too and the names compare equal.
    if (FOriginTable.compare(ds.FUpdateTable, Qt::CaseInsensitive) != 0 || FOriginTable.isEmpty())
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified.").arg(FName));
    // The value is converted to its stored form here, so the buffer holds what Post will bind, and
    // reading the field back before Post shows the converted value.
    ds.FBuffer[size_t(FIndex)] = ToStorage(value, FDataType, FSize);
    // Post writes only marked columns. Assigning the value a field already had marks it as well.
    ds.FAssigned[size_t(FIndex)] = true;
}

namespace {

// The key field of an open data set whose key was not looked for yet.
constexpr int KeyNotResolved = -2;

// The row storage of the largest data set closed on this thread, kept for the next one opened: a load
// opens one table after the other, and memory already in use costs far less than new pages. Storage
// beyond the bounds is freed, so that one huge query holds no memory for good.
constexpr size_t SpareCellsBound = size_t(4) << 20;
// The bounds apply to capacity, which may exceed what is in use. The first allows 4 * 1048576 =
// 4194304 cells, enough for 200000 rows of 20 columns (4000000 cells); the second allows 33554432
// bytes of texts and blobs.
constexpr size_t SpareBytesBound = size_t(32) << 20;

// The three parts of a data set's row storage. Kind is deduced from the vectors passed to the
// helpers below, so they need not name the data set's own cell type.
template <class Kind> struct TSpareRows {
    std::vector<int64_t> Bits;
    std::vector<Kind> Kinds;
    std::string Bytes;
};

template <class Kind> TSpareRows<Kind>& SpareRows()
{
    // One spare per thread, so data sets on different threads exchange storage without a lock.
    thread_local TSpareRows<Kind> spare;
    return spare;
}

// Emptied storage goes to the spare when it is larger; the bound keeps a huge one out.
template <class Kind> void GiveSpareRows(std::vector<int64_t>& bits, std::vector<Kind>& kinds, std::string& bytes)
{
    TSpareRows<Kind>& spare = SpareRows<Kind>();
    // Bits and Kinds have one entry per cell and grow together, so the capacity of Bits decides
    // for both and they are swapped as a pair. The bytes are judged on their own: a table of many
    // numbers and few texts may give up its cells and keep its bytes.
    if (bits.capacity() > spare.Bits.capacity() && bits.capacity() <= SpareCellsBound) {
        spare.Bits.swap(bits);
        spare.Kinds.swap(kinds);
    }
    if (bytes.capacity() > spare.Bytes.capacity() && bytes.capacity() <= SpareBytesBound)
        spare.Bytes.swap(bytes);
}

// Empty storage takes the spare when that is larger.
template <class Kind> void TakeSpareRows(std::vector<int64_t>& bits, std::vector<Kind>& kinds, std::string& bytes)
{
    // Both sides must be empty here, since a swap hands over contents as well as memory. Open
    // calls this right after Close, and ClearRows empties the storage before giving it away.
    TSpareRows<Kind>& spare = SpareRows<Kind>();
    if (spare.Bits.capacity() > bits.capacity()) {
        spare.Bits.swap(bits);
        spare.Kinds.swap(kinds);
    }
    if (spare.Bytes.capacity() > bytes.capacity())
        spare.Bytes.swap(bytes);
}

} // namespace

TDBDataSet::TDBDataSet(TDBConnection* connection) : FConnection(connection) {}

// Close also takes the data set off the connection's client list, which would otherwise keep a
// pointer to a destroyed object.
TDBDataSet::~TDBDataSet()
{
    Close();
}

// The fields and rows belong to the old statement, so the data set closes before the text changes.
// The parameters are derived from the new text, so their values are set after this call and before
// Open.
void TDBDataSet::SetSQL(const QString& sql)
{
    Close();
    FSQL = sql;
    FParams.Rebuild(sql);
}

void TDBTable::SetTableName(const QString& table)
{
    FTableName = table;
    // Selecting every column brings the table's key along, which Edit and Delete need to find the
    // row again.
    SetSQL(QStringLiteral("SELECT * FROM ") + QuoteName(table));
}

// Drops the result and any row being edited without posting it. The SQL text, the parameters and
// the reading direction stay, so Open can run the same statement again. Calling it on a closed
// data set does nothing.
void TDBDataSet::Close()
{
    if (FState == TDataSetState::dsInactive)
        return;
    FConnection->RemoveClient(this);
    FinishStream();
    FFields.clear();
    FFieldNames.Clear();
    ClearRows();
    FBuffer.clear();
    FAssigned.clear();
    FUpdateTable.clear();
    FKeyColumn.clear();
    FKeyField = -1;
    FCurrent = 0;
    FUntypedFields = true;
    FEof = FBof = true;
    FState = TDataSetState::dsInactive;
}

// Runs the statement with the current parameters and stands on the first row. The state stays
// inactive until everything has succeeded, so a failure leaves a closed data set that the
// connection does not know as a client.
void TDBDataSet::Open()
{
    Close();
    // A forward-only cursor holds one row: the spare storage of a whole table stays for the next reader.
    if (!FForwardOnly)
        TakeSpareRows(FCellBits, FCellKinds, FBytes);
    std::vector<sqlite3_stmt*> statements = PrepareStatements(*FConnection, FSQL);
    if (statements.empty())
        throw EDatabaseError(QStringLiteral("The statement returns no rows."));
    // Only the first statement of the text is run; further ones are prepared and finalized unused.
    sqlite3_stmt* stmt = statements.front();
    try {
        FParams.Bind(stmt, *FConnection, TSqlParamTargets());
        const int columns = sqlite3_column_count(stmt);
        for (int i = 0; i < columns; ++i) {
            auto f = std::make_unique<TDBField>();
            f->FDataSet = this;
            f->FIndex = i;
            f->FName = QString::fromUtf8(sqlite3_column_name(stmt, i));
            // SQLite gives null for the table and origin of an expression such as count(*), which
            // leaves both texts empty and the field read-only. For "Name AS N" the field is called
            // N while the origin column stays Name, and Post writes by the origin. Both functions
            // need a SQLite built with SQLITE_ENABLE_COLUMN_METADATA.
            const char* table = sqlite3_column_table_name(stmt, i);
            const char* origin = sqlite3_column_origin_name(stmt, i);
            f->FOriginTable = QString::fromUtf8(table ? table : "");
            f->FOriginColumn = QString::fromUtf8(origin ? origin : "");
            const TDBColumnType t = ParseDeclaredType(sqlite3_column_decltype(stmt, i));
            f->FDataType = t.DataType;
            f->FSize = t.Size;
            FFieldNames.Add(f->FName);
            FFields.push_back(std::move(f));
        }
        if (FForwardOnly) {
            // The data set now owns the statements. The move leaves the local list empty, so the
            // FinalizeStatements calls below do not end the open cursor; FinishStream does.
            FStreamStatements = std::move(statements);
            FStream = stmt;
            FRowsPassed = 0;
            FStreamCount = -1;
            // The first row is read at once, so that First can tell an empty result from the row
            // count, which is 1 or 0 for a cursor.
            if (StepStream()) {
                ReadStreamRow();
                FRowCount = 1;
            }
        } else {
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                for (int i = 0; i < columns; ++i)
                    AppendColumnValue(stmt, i);
                ++FRowCount;
            }
            // The loop ends on any code other than a row, so an error halfway through the reading
            // must be told from the normal end. Raising it inside the try block discards the rows
            // read so far.
            if (rc != SQLITE_DONE)
                FConnection->RaiseError(rc);
        }
    } catch (...) {
        FinalizeStatements(statements);
        FinishStream();
        FFields.clear();
        FFieldNames.Clear();
        ClearRows();
        throw;
    }
    FinalizeStatements(statements);
    TypeUnknownFields();
    // The columns are written to the table of the first column that comes from a table; the row is
    // found again by that table's integer key, which must be among the columns (found when first needed).
    for (const auto& f : FFields)
        if (!f->FOriginTable.isEmpty()) {
            FUpdateTable = f->FOriginTable;
            break;
        }
    FKeyField = KeyNotResolved;
    // First goes through CheckBrowseMode, which refuses an inactive data set, so the state is set
    // before it is called.
    FState = TDataSetState::dsBrowse;
    FConnection->AddClient(this);
    First();
}

// Finds the field that holds the update table's key and keeps the result until the data set
// closes. FKeyField ends as the field's index or as -1 when there is no key or it was not
// selected. Edit and Delete then refuse, while Append still works, since an insert needs no key.
void TDBDataSet::ResolveKey()
{
    // Only a row that is changed or deleted needs its key: the key of a table is read from its columns,
    // which would cost a load of a tournament, opening every table once and changing none, more than its
    // reading of the rows.
    if (FKeyField != KeyNotResolved)
        return;
    FKeyField = -1;
    if (FUpdateTable.isEmpty())
        return;
    FKeyColumn = FConnection->KeyColumn(FUpdateTable);
    for (const auto& f : FFields)
        if (!FKeyColumn.isEmpty() && f->FOriginTable.compare(FUpdateTable, Qt::CaseInsensitive) == 0 &&
            f->FOriginColumn.compare(FKeyColumn, Qt::CaseInsensitive) == 0) {
            FKeyField = f->FIndex;
            break;
        }
}

void TDBDataSet::TypeUnknownFields()
{
    // Expressions have no declared type: the first value that is not NULL tells.
    const size_t columns = FFields.size();
    bool untyped = false;
    for (auto& f : FFields) {
        if (f->FDataType != TFieldType::ftUnknown)
            continue;
        // Steps down one column: field 2 of 5 looks at cells 2, 7, 12 and so on. A column holding
        // nothing but NULL stays ftUnknown.
        for (size_t cell = size_t(f->FIndex); cell < FCellKinds.size(); cell += columns) {
            const TCellKind kind = FCellKinds[cell];
            if (kind == TCellKind::ckNull)
                continue;
            f->FDataType = kind == TCellKind::ckInteger ? TFieldType::ftInteger
                           : kind == TCellKind::ckReal  ? TFieldType::ftFloat
                           : kind == TCellKind::ckText  ? TFieldType::ftWideMemo
                                                        : TFieldType::ftBlob;
            break;
        }
        untyped = untyped || f->FDataType == TFieldType::ftUnknown;
    }
    // A cursor reading one row at a time asks again at each row only while a column is still untyped.
    FUntypedFields = untyped;
}

// Open decides by this flag how rows are held, so it cannot change while the data set is open;
// setting the value it already has is allowed.
void TDBDataSet::SetForwardOnly(bool forwardOnly)
{
    if (FState != TDataSetState::dsInactive && forwardOnly != FForwardOnly)
        throw EDatabaseError(QStringLiteral("The reading direction is set before the data set opens."));
    FForwardOnly = forwardOnly;
}

// Moves the cursor on and tells whether there is a row to read. At the end the statement is
// finalized at once, so the connection is not left with an open read, and FStream becomes null.
// Without that a further call would make SQLite start the statement over from its first row.
bool TDBDataSet::StepStream()
{
    if (!FStream)
        return false;
    const int rc = sqlite3_step(FStream);
    if (rc == SQLITE_ROW)
        return true;
    FinishStream();
    if (rc != SQLITE_DONE)
        FConnection->RaiseError(rc);
    return false;
}

void TDBDataSet::ReadStreamRow()
{
    // The one row held is overwritten: its storage stays, so that a table of thousands of rows reuses
    // the same few bytes.
    FCellKinds.clear();
    FCellBits.clear();
    FBytes.clear();
    const int columns = int(FFields.size());
    for (int i = 0; i < columns; ++i)
        AppendColumnValue(FStream, i);
    if (FUntypedFields)
        TypeUnknownFields();
}

// Can be called at any time, also when nothing is streaming: the list is then empty.
void TDBDataSet::FinishStream()
{
    FinalizeStatements(FStreamStatements);
    FStreamStatements.clear();
    FStream = nullptr;
}

void TDBDataSet::CheckScrollable() const
{
    if (FForwardOnly)
        throw EDatabaseError(QStringLiteral("The data set reads forward only."));
}

// For a forward-only cursor this is the total of the statement, not the rows passed so far. It
// costs a second query at the first call; the result is kept until the next Open.
int TDBDataSet::RecordCount() const
{
    if (!FForwardOnly || FState == TDataSetState::dsInactive)
        return FRowCount;
    if (FStreamCount < 0) {
        // The statement's rows are counted by the database, which reads no column to count them.
        QString select = FSQL.trimmed();
        // A semicolon inside the parentheses of the count query would be a syntax error, so
        // trailing ones go, along with the blanks between them: "SELECT 1 ; ;" becomes "SELECT 1".
        while (select.endsWith(QLatin1Char(';')))
            select = select.chopped(1).trimmed();
        std::vector<sqlite3_stmt*> statements =
            PrepareStatements(*FConnection, QStringLiteral("SELECT count(*) FROM (%1)").arg(select));
        int count = 0;
        try {
            if (statements.empty())
                throw EDatabaseError(QStringLiteral("The statement returns no rows."));
            // The wrapped statement has the same parameters and needs the same values, or it would
            // count other rows.
            FParams.Bind(statements.front(), *FConnection, TSqlParamTargets());
            const int rc = sqlite3_step(statements.front());
            if (rc == SQLITE_ROW)
                count = sqlite3_column_int(statements.front(), 0);
            else
                FConnection->RaiseError(rc);
        } catch (...) {
            FinalizeStatements(statements);
            throw;
        }
        FinalizeStatements(statements);
        FStreamCount = count;
    }
    return FStreamCount;
}

// Runs the text as a command instead of opening it. The command has parameters of its own, so each
// one is copied over by name before it executes.
int TDBDataSet::ExecSQL()
{
    Close();
    TDBCommand command(FConnection);
    command.SetCommandText(FSQL);
    for (int i = 0; i < FParams.Count(); ++i) {
        const TDBParameter& p = FParams.Items(i);
        TDBParameter& target = command.ParamByName(p.Name());
        target = p;
    }
    return command.Execute();
}

void TDBDataSet::CheckActive() const
{
    if (FState == TDataSetState::dsInactive)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed data set."));
}

// Called before every move and before a new edit, so leaving a changed row saves it. When that
// Post raises, the caller's move does not happen and the row is still being edited.
void TDBDataSet::CheckBrowseMode()
{
    CheckActive();
    if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert)
        Post();
}

void TDBDataSet::ClearRows()
{
    FCellBits.clear();
    FCellKinds.clear();
    FBytes.clear();
    FRowCount = 0;
    // The storage must be empty by now, because the next data set to open on this thread takes it
    // as it is.
    GiveSpareRows(FCellBits, FCellKinds, FBytes);
    FCellBits.clear();
    FCellKinds.clear();
    FBytes.clear();
}

void TDBDataSet::AppendColumnValue(sqlite3_stmt* stmt, int column)
{
    // Texts stay in UTF-8, as our files hold them, until the program reads them. The value is taken once
    // and read through the value functions: each column function looks the column up and checks the
    // statement anew. The value is the statement's own, read by this thread before the next step.
    sqlite3_value* value = sqlite3_column_value(stmt, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        FCellKinds.push_back(TCellKind::ckInteger);
        FCellBits.push_back(sqlite3_value_int64(value));
        return;
    case SQLITE_FLOAT:
        FCellKinds.push_back(TCellKind::ckReal);
        FCellBits.push_back(std::bit_cast<int64_t>(sqlite3_value_double(value)));
        return;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const bool text = sqlite3_value_type(value) == SQLITE_TEXT;
        const char* bytes = text ? reinterpret_cast<const char*>(sqlite3_value_text(value))
                                 : static_cast<const char*>(sqlite3_value_blob(value));
        // The size is asked after the text: sqlite3_value_text may convert the value to UTF-8, and
        // the byte count must be that of the converted text.
        const int size = sqlite3_value_bytes(value);
        FCellKinds.push_back(text ? TCellKind::ckText : TCellKind::ckBlob);
        // The upper 32 bits hold the offset in FBytes, the lower 32 the length. A text of 5 bytes
        // added when FBytes holds 12 gives 12 * 4294967296 + 5 = 51539607557. CellText and
        // CellValue take it apart the same way.
        FCellBits.push_back(int64_t((uint64_t(FBytes.size()) << 32) | uint32_t(size)));
        // SQLite returns a null pointer for a blob of no bytes. The cell is still a blob of length
        // 0, distinct from NULL.
        FBytes.append(bytes ? bytes : "", size_t(size));
        return;
    }
    default:
        FCellKinds.push_back(TCellKind::ckNull);
        FCellBits.push_back(0);
        return;
    }
}

QString TDBDataSet::CellText(int64_t bits) const
{
    const auto where = uint64_t(bits);
    // The QString is a copy, so it stays valid when the rows are cleared or the cursor moves on.
    return QString::fromUtf8(FBytes.data() + (where >> 32), qsizetype(where & 0xFFFFFFFFu));
}

QVariant TDBDataSet::CellValue(size_t cell) const
{
    const int64_t bits = FCellBits[cell];
    switch (FCellKinds[cell]) {
    case TCellKind::ckInteger:
        return qlonglong(bits);
    case TCellKind::ckReal:
        return std::bit_cast<double>(bits);
    case TCellKind::ckText:
        return CellText(bits);
    case TCellKind::ckBlob: {
        const auto where = uint64_t(bits);
        return QByteArray(FBytes.data() + (where >> 32), qsizetype(where & 0xFFFFFFFFu));
    }
    case TCellKind::ckNull:
        break;
    }
    // An invalid QVariant is how NULL appears throughout the data set; Matches and IsNull test for
    // it.
    return QVariant();
}

// Overwrites one existing cell, so AppendRow enlarges the arrays first. A new text or blob goes to
// the end of FBytes and the cell points there; the bytes it replaces stay unused until the rows
// are cleared, which keeps the offsets of all other cells right.
void TDBDataSet::StoreValue(size_t cell, const QVariant& value)
{
    // The values come from the database or from ToStorage: integers, doubles, texts, bytes or NULL.
    int64_t bits = 0;
    TCellKind kind = TCellKind::ckNull;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        kind = TCellKind::ckReal;
        bits = std::bit_cast<int64_t>(value.toDouble());
        break;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
        kind = TCellKind::ckInteger;
        bits = value.toLongLong();
        break;
    default: {
        const bool blob = value.typeId() == QMetaType::QByteArray;
        const QByteArray bytes = blob ? value.toByteArray() : value.toString().toUtf8();
        kind = blob ? TCellKind::ckBlob : TCellKind::ckText;
        bits = int64_t((uint64_t(FBytes.size()) << 32) | uint32_t(bytes.size()));
        FBytes.append(bytes.constData(), size_t(bytes.size()));
        break;
    }
    }
    FCellKinds[cell] = kind;
    FCellBits[cell] = bits;
}

// Needs one value per field, in field order. The row goes after the last one whatever order the
// statement asked for.
void TDBDataSet::AppendRow(const std::vector<QVariant>& values)
{
    const size_t first = FCellKinds.size();
    FCellKinds.resize(first + FFields.size(), TCellKind::ckNull);
    FCellBits.resize(first + FFields.size(), 0);
    for (size_t i = 0; i < FFields.size(); ++i)
        StoreValue(first + i, values[i]);
    ++FRowCount;
}

std::vector<QVariant> TDBDataSet::RowValues(int row) const
{
    std::vector<QVariant> values;
    values.reserve(FFields.size());
    const size_t first = size_t(row) * FFields.size();
    for (size_t i = 0; i < FFields.size(); ++i)
        values.push_back(CellValue(first + i));
    return values;
}

// While a row is edited or inserted the buffer answers, so the program reads back what it has just
// assigned.
QVariant TDBDataSet::CurrentValue(int index) const
{
    if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert)
        return FBuffer[size_t(index)];
    if (FRowCount == 0 || FState == TDataSetState::dsInactive)
        return QVariant();
    return CellValue(size_t(FCurrent) * FFields.size() + size_t(index));
}

void TDBDataSet::First()
{
    CheckBrowseMode();
    // A forward-only cursor is at its first row until it moves.
    if (FForwardOnly && FRowsPassed > 0)
        CheckScrollable();
    FCurrent = 0;
    FBof = true;
    FEof = FRowCount == 0;
}

// FEof is set by the step beyond the last row, not on reaching it. With 2 rows the first call goes
// to row index 1 and the second sets FEof. The last row stays current then, for a cursor too,
// whose cells are not cleared at the end.
void TDBDataSet::Next()
{
    CheckBrowseMode();
    if (FForwardOnly) {
        if (FEof)
            return;
        if (StepStream()) {
            ReadStreamRow();
            ++FRowsPassed;
            FBof = false;
        } else {
            FEof = true;
        }
        return;
    }
    if (FCurrent + 1 < FRowCount) {
        ++FCurrent;
        FBof = false;
    } else {
        FEof = true;
    }
}

// Rows count from 1 here and from 0 in FCurrent. On an empty data set every number raises an
// error.
void TDBDataSet::SetRecNo(int recNo)
{
    CheckBrowseMode();
    CheckScrollable();
    if (recNo < 1 || recNo > FRowCount)
        throw EDatabaseError(QStringLiteral("Row %1 does not exist.").arg(recNo));
    FCurrent = recNo - 1;
    FBof = FEof = false;
}

void TDBDataSet::Prior()
{
    CheckBrowseMode();
    CheckScrollable();
    if (FCurrent > 0) {
        --FCurrent;
        FEof = false;
    } else {
        FBof = true;
    }
}

// Sets FEof while the last row is current and readable, unlike Next, which needs one more step for
// that.
void TDBDataSet::Last()
{
    CheckBrowseMode();
    CheckScrollable();
    FCurrent = FRowCount == 0 ? 0 : FRowCount - 1;
    FEof = true;
    FBof = FRowCount == 0;
}

// The field belongs to the data set and is destroyed when it closes, so the pointer must not be
// kept beyond that. Null means there is no such column; FieldByName raises an error instead.
TDBField* TDBDataSet::FindField(const QString& name)
{
    const int index = FFieldNames.Find(QStringView(name));
    return index < 0 ? nullptr : FFields[size_t(index)].get();
}

TDBField* TDBDataSet::FindField(QLatin1String name)
{
    const int index = FFieldNames.Find(name);
    return index < 0 ? nullptr : FFields[size_t(index)].get();
}

TDBField& TDBDataSet::FieldByName(const QString& name)
{
    if (TDBField* f = FindField(name))
        return *f;
    throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

TDBField& TDBDataSet::FieldByName(QLatin1String name)
{
    if (TDBField* f = FindField(name))
        return *f;
    throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

QStringList TDBDataSet::FieldNames() const
{
    QStringList names;
    for (const auto& f : FFields)
        names << f->FName;
    return names;
}

// Starts a new row in the buffer with every field NULL; nothing reaches the database or the stored
// rows before Post. FCurrent does not move, so Cancel returns to the row that was current.
void TDBDataSet::Append()
{
    CheckScrollable();
    CheckBrowseMode();
    if (FUpdateTable.isEmpty())
        throw EDatabaseError(QStringLiteral("The data set cannot be modified."));
    FBuffer.assign(FFields.size(), QVariant());
    FAssigned.assign(FFields.size(), false);
    FState = TDataSetState::dsInsert;
}

// Copies the current row into the buffer, so fields not assigned still read their old values,
// while the cleared marks keep Post from writing them.
void TDBDataSet::Edit()
{
    CheckScrollable();
    CheckBrowseMode();
    if (FRowCount == 0)
        throw EDatabaseError(QStringLiteral("Cannot edit: the data set is empty."));
    ResolveKey();
    if (FKeyField < 0)
        throw EDatabaseError(QStringLiteral("The data set cannot be modified: its key column is not selected."));
    FBuffer = RowValues(FCurrent);
    FAssigned.assign(FFields.size(), false);
    FState = TDataSetState::dsEdit;
}

void TDBDataSet::Cancel()
{
    if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert)
        FState = TDataSetState::dsBrowse;
    FBuffer.clear();
    FAssigned.clear();
}

// Needs the row's integer key, which in SQLite is the rowid itself. Fields of other tables are not
// asked for and keep their values, and if no row is found the values stay as they were.
void TDBDataSet::ReadBack(int64_t key, std::vector<QVariant>& values)
{
    // What the database holds after the write (defaults, the new key) replaces the buffer's values.
    QStringList columns;
    std::vector<int> fields;
    for (const auto& f : FFields)
        if (f->FOriginTable.compare(FUpdateTable, Qt::CaseInsensitive) == 0) {
            columns << QuoteName(f->FOriginColumn);
            fields.push_back(f->FIndex);
        }
    if (columns.isEmpty())
        return;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?;")
                            .arg(columns.join(QStringLiteral(", ")), QuoteName(FUpdateTable));
    std::vector<sqlite3_stmt*> statements = PrepareStatements(*FConnection, sql);
    sqlite3_stmt* stmt = statements.front();
    sqlite3_bind_int64(stmt, 1, key);
    if (sqlite3_step(stmt) == SQLITE_ROW)
        for (size_t i = 0; i < fields.size(); ++i)
            values[size_t(fields[i])] = ReadColumnValue(stmt, int(i));
    FinalizeStatements(statements);
}

// Writes the row and returns to browse mode. When the statement fails, the error is raised before
// the state changes, so the buffer survives and the program can correct a value and post again, or
// cancel.
void TDBDataSet::Post()
{
    CheckActive();
    if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert)
        throw EDatabaseError(QStringLiteral("The data set is not in edit or insert mode."));
    QStringList columns;
    std::vector<QVariant> values;
    for (const auto& f : FFields)
        if (FAssigned[size_t(f->FIndex)]) {
            columns << QuoteName(f->FOriginColumn);
            values.push_back(FBuffer[size_t(f->FIndex)]);
        }
    if (FState == TDataSetState::dsInsert) {
        QString sql;
        // SQLite does not accept an empty column list, so a row with nothing assigned needs its
        // own form. In the other form, columns left out also get their defaults, where binding
        // NULL would override them.
        if (columns.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES;").arg(QuoteName(FUpdateTable));
        } else {
            QStringList marks;
            for (qsizetype i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            sql =
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
                    .arg(QuoteName(FUpdateTable), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        std::vector<sqlite3_stmt*> statements = PrepareStatements(*FConnection, sql);
        for (size_t i = 0; i < values.size(); ++i)
            BindValue(statements.front(), int(i + 1), values[i]);
        const int rc = sqlite3_step(statements.front());
        FinalizeStatements(statements);
        if (rc != SQLITE_DONE)
            FConnection->RaiseError(rc);
        // Read right after the insert, before another one on the same connection can replace it.
        const int64_t key = FConnection->LastInsertId();
        ReadBack(key, FBuffer);
        AppendRow(FBuffer);
        FCurrent = FRowCount - 1;
    } else if (!columns.isEmpty()) {
        // The key comes from the stored row, not the buffer: if the key field itself was assigned,
        // the row must still be found by its old key.
        const QVariant key = CellValue(size_t(FCurrent) * FFields.size() + size_t(FKeyField));
        QStringList sets;
        for (const QString& c : columns)
            sets << c + QStringLiteral(" = ?");
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?;")
                                .arg(QuoteName(FUpdateTable), sets.join(QStringLiteral(", ")), QuoteName(FKeyColumn));
        std::vector<sqlite3_stmt*> statements = PrepareStatements(*FConnection, sql);
        for (size_t i = 0; i < values.size(); ++i)
            BindValue(statements.front(), int(i + 1), values[i]);
        // SQLite numbers its marks from 1: with two assigned columns the values take marks 1 and 2
        // and the key takes mark 3.
        BindValue(statements.front(), int(values.size() + 1), key);
        const int rc = sqlite3_step(statements.front());
        FinalizeStatements(statements);
        if (rc != SQLITE_DONE)
            FConnection->RaiseError(rc);
        ReadBack(key.toLongLong(), FBuffer);
        for (size_t i = 0; i < FFields.size(); ++i)
            StoreValue(size_t(FCurrent) * FFields.size() + i, FBuffer[i]);
    }
    FState = TDataSetState::dsBrowse;
    FBuffer.clear();
    FAssigned.clear();
    // A posted row is current, so the data set stands neither before the first nor after the last
    // one.
    FEof = FBof = false;
}

// Deletes the current row in the database, then in the stored rows. A row being inserted exists
// only in the buffer, so it is just dropped; changes of a row being edited are dropped before the
// row itself is deleted.
void TDBDataSet::Delete()
{
    CheckActive();
    CheckScrollable();
    if (FState == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    Cancel();
    if (FRowCount == 0)
        throw EDatabaseError(QStringLiteral("Cannot delete: the data set is empty."));
    ResolveKey();
    if (FKeyField < 0)
        throw EDatabaseError(QStringLiteral("The data set cannot be modified: its key column is not selected."));
    const QString sql =
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?;").arg(QuoteName(FUpdateTable), QuoteName(FKeyColumn));
    std::vector<sqlite3_stmt*> statements = PrepareStatements(*FConnection, sql);
    BindValue(statements.front(), 1, CellValue(size_t(FCurrent) * FFields.size() + size_t(FKeyField)));
    const int rc = sqlite3_step(statements.front());
    FinalizeStatements(statements);
    if (rc != SQLITE_DONE)
        FConnection->RaiseError(rc);
    // Both arrays lose the same range, or kinds and bits would no longer match. With 4 fields, row
    // 2 is cells 8 to 11. FBytes is left alone, because the offsets of the remaining texts point
    // into it.
    const auto first = std::ptrdiff_t(size_t(FCurrent) * FFields.size());
    const auto last = first + std::ptrdiff_t(FFields.size());
    FCellKinds.erase(FCellKinds.begin() + first, FCellKinds.begin() + last);
    FCellBits.erase(FCellBits.begin() + first, FCellBits.begin() + last);
    --FRowCount;
    // The row after the deleted one moves up and becomes current. Deleting the last of 3 rows
    // leaves FRowCount 2 and FCurrent 1; deleting the only row gives 0.
    if (FCurrent >= FRowCount)
        FCurrent = std::max(0, FRowCount - 1);
    FEof = FRowCount == 0;
    FBof = FRowCount == 0;
}

bool TDBDataSet::Matches(int row, const std::vector<int>& fields, const QVariantList& values) const
{
    for (size_t i = 0; i < fields.size(); ++i) {
        const TDBField& f = *FFields[size_t(fields[i])];
        const QVariant have = CellValue(size_t(row) * FFields.size() + size_t(fields[i]));
        const QVariant want = ToStorage(values[qsizetype(i)], f.FDataType, 0);
        // NULL matches only NULL, unlike in SQL, where comparing with it never gives true; this
        // lets Locate find rows with an empty field.
        if (!have.isValid() || !want.isValid()) {
            if (have.isValid() != want.isValid())
                return false;
            continue;
        }
        const bool haveText = have.typeId() == QMetaType::QString;
        const bool wantText = want.typeId() == QMetaType::QString;
        // A text on either side makes both compare as text, ignoring case as the files' text
        // columns do: "Anna" finds "ANNA". The order of these tests matters, since the last one
        // takes whatever is left as whole numbers.
        if (haveText || wantText) {
            if (have.toString().compare(want.toString(), Qt::CaseInsensitive) != 0)
                return false;
        } else if (have.typeId() == QMetaType::QByteArray || want.typeId() == QMetaType::QByteArray) {
            if (have.toByteArray() != want.toByteArray())
                return false;
        } else if (have.typeId() == QMetaType::Double || want.typeId() == QMetaType::Double) {
            if (have.toDouble() != want.toDouble())
                return false;
        } else if (have.toLongLong() != want.toLongLong()) {
            return false;
        }
    }
    return true;
}

// Searches the loaded rows from the first one, not from the current one, and stops at the first
// match. Field names are separated by semicolons, so "A; B" needs two values in that order.
// Without a match the position and both end flags stay as they were.
bool TDBDataSet::Locate(const QString& keyFields, const QVariantList& values)
{
    CheckScrollable();
    CheckBrowseMode();
    const QStringList names = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // With no names and no values the counts agree, and the first row, if there is one, matches.
    if (names.size() != values.size())
        throw EDatabaseError(QStringLiteral("Locate needs one value per key field."));
    std::vector<int> fields;
    for (const QString& n : names)
        fields.push_back(FieldByName(n.trimmed()).FIndex);
    for (int r = 0; r < FRowCount; ++r)
        if (Matches(r, fields, values)) {
            FCurrent = int(r);
            FEof = FBof = false;
            return true;
        }
    return false;
}
