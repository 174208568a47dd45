#include "platform/db/DataSet.h"

#include "platform/rtl/Stream.h"

#include <sqlite3.h>

const QVariant& TDBField::Value() const
{
    return FDataSet->CurrentValue(FIndex);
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
    stream.SetPosition(0);
    Assign(stream.ReadBytes(stream.Size()));
}

void TDBField::Assign(const QVariant& value)
{
    TDBDataSet& ds = *FDataSet;
    if (ds.FState != TDataSetState::dsEdit && ds.FState != TDataSetState::dsInsert)
        throw EDatabaseError(QStringLiteral("The data set is not in edit or insert mode."));
    if (FOriginTable.compare(ds.FUpdateTable, Qt::CaseInsensitive) != 0 || FOriginTable.isEmpty())
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified.").arg(FName));
    ds.FBuffer[size_t(FIndex)] = ToStorage(value, FDataType, FSize);
    ds.FAssigned[size_t(FIndex)] = true;
}

TDBDataSet::TDBDataSet(TDBConnection* connection) : FConnection(connection) {}

TDBDataSet::~TDBDataSet()
{
    Close();
}

void TDBDataSet::SetSQL(const QString& sql)
{
    Close();
    FSQL = sql;
    FParams.Rebuild(sql);
}

void TDBTable::SetTableName(const QString& table)
{
    FTableName = table;
    SetSQL(QStringLiteral("SELECT * FROM ") + QuoteName(table));
}

void TDBDataSet::Close()
{
    if (FState == TDataSetState::dsInactive)
        return;
    FConnection->RemoveClient(this);
    FFields.clear();
    FFieldNames.Clear();
    FRows.clear();
    FBuffer.clear();
    FAssigned.clear();
    FUpdateTable.clear();
    FKeyColumn.clear();
    FKeyField = -1;
    FCurrent = 0;
    FEof = FBof = true;
    FState = TDataSetState::dsInactive;
}

void TDBDataSet::Open()
{
    Close();
    std::vector<sqlite3_stmt*> statements = PrepareStatements(*FConnection, FSQL);
    if (statements.empty())
        throw EDatabaseError(QStringLiteral("The statement returns no rows."));
    sqlite3_stmt* stmt = statements.front();
    try {
        FParams.Bind(stmt, *FConnection, TSqlParamTargets());
        const int columns = sqlite3_column_count(stmt);
        for (int i = 0; i < columns; ++i) {
            auto f = std::make_unique<TDBField>();
            f->FDataSet = this;
            f->FIndex = i;
            f->FName = QString::fromUtf8(sqlite3_column_name(stmt, i));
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
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            Row row;
            row.Values.reserve(size_t(columns));
            for (int i = 0; i < columns; ++i)
                row.Values.push_back(ReadColumnValue(stmt, i));
            FRows.push_back(std::move(row));
        }
        if (rc != SQLITE_DONE)
            FConnection->RaiseError(rc);
    } catch (...) {
        FinalizeStatements(statements);
        FFields.clear();
        FFieldNames.Clear();
        FRows.clear();
        throw;
    }
    FinalizeStatements(statements);
    // Expressions have no declared type: the first value that is not NULL tells.
    for (auto& f : FFields) {
        if (f->FDataType != TFieldType::ftUnknown)
            continue;
        for (const Row& r : FRows) {
            const int id = r.Values[size_t(f->FIndex)].typeId();
            if (id == QMetaType::UnknownType)
                continue;
            f->FDataType = id == QMetaType::LongLong  ? TFieldType::ftInteger
                           : id == QMetaType::Double  ? TFieldType::ftFloat
                           : id == QMetaType::QString ? TFieldType::ftWideMemo
                                                      : TFieldType::ftBlob;
            break;
        }
    }
    ResolveKey();
    FState = TDataSetState::dsBrowse;
    FConnection->AddClient(this);
    First();
}

void TDBDataSet::ResolveKey()
{
    // The columns are written to the table of the first column that comes from a table; the row is
    // found again by that table's integer key, which must be among the columns.
    for (const auto& f : FFields)
        if (!f->FOriginTable.isEmpty()) {
            FUpdateTable = f->FOriginTable;
            break;
        }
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

void TDBDataSet::CheckBrowseMode()
{
    CheckActive();
    if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert)
        Post();
}

const QVariant& TDBDataSet::CurrentValue(int index) const
{
    static const QVariant null;
    if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert)
        return FBuffer[size_t(index)];
    if (FRows.empty() || FState == TDataSetState::dsInactive)
        return null;
    return FRows[size_t(FCurrent)].Values[size_t(index)];
}

void TDBDataSet::First()
{
    CheckBrowseMode();
    FCurrent = 0;
    FBof = true;
    FEof = FRows.empty();
}

void TDBDataSet::Next()
{
    CheckBrowseMode();
    if (FCurrent + 1 < int(FRows.size())) {
        ++FCurrent;
        FBof = false;
    } else {
        FEof = true;
    }
}

void TDBDataSet::Prior()
{
    CheckBrowseMode();
    if (FCurrent > 0) {
        --FCurrent;
        FEof = false;
    } else {
        FBof = true;
    }
}

void TDBDataSet::Last()
{
    CheckBrowseMode();
    FCurrent = FRows.empty() ? 0 : int(FRows.size()) - 1;
    FEof = true;
    FBof = FRows.empty();
}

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

void TDBDataSet::Append()
{
    CheckBrowseMode();
    if (FUpdateTable.isEmpty())
        throw EDatabaseError(QStringLiteral("The data set cannot be modified."));
    FBuffer.assign(FFields.size(), QVariant());
    FAssigned.assign(FFields.size(), false);
    FState = TDataSetState::dsInsert;
}

void TDBDataSet::Edit()
{
    CheckBrowseMode();
    if (FRows.empty())
        throw EDatabaseError(QStringLiteral("Cannot edit: the data set is empty."));
    if (FKeyField < 0)
        throw EDatabaseError(QStringLiteral("The data set cannot be modified: its key column is not selected."));
    FBuffer = FRows[size_t(FCurrent)].Values;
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
        const int64_t key = FConnection->LastInsertId();
        ReadBack(key, FBuffer);
        FRows.push_back(Row{FBuffer});
        FCurrent = int(FRows.size()) - 1;
    } else if (!columns.isEmpty()) {
        const QVariant key = FRows[size_t(FCurrent)].Values[size_t(FKeyField)];
        QStringList sets;
        for (const QString& c : columns)
            sets << c + QStringLiteral(" = ?");
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?;")
                                .arg(QuoteName(FUpdateTable), sets.join(QStringLiteral(", ")), QuoteName(FKeyColumn));
        std::vector<sqlite3_stmt*> statements = PrepareStatements(*FConnection, sql);
        for (size_t i = 0; i < values.size(); ++i)
            BindValue(statements.front(), int(i + 1), values[i]);
        BindValue(statements.front(), int(values.size() + 1), key);
        const int rc = sqlite3_step(statements.front());
        FinalizeStatements(statements);
        if (rc != SQLITE_DONE)
            FConnection->RaiseError(rc);
        ReadBack(key.toLongLong(), FBuffer);
        FRows[size_t(FCurrent)].Values = FBuffer;
    }
    FState = TDataSetState::dsBrowse;
    FBuffer.clear();
    FAssigned.clear();
    FEof = FBof = false;
}

void TDBDataSet::Delete()
{
    CheckActive();
    if (FState == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    Cancel();
    if (FRows.empty())
        throw EDatabaseError(QStringLiteral("Cannot delete: the data set is empty."));
    if (FKeyField < 0)
        throw EDatabaseError(QStringLiteral("The data set cannot be modified: its key column is not selected."));
    const QString sql =
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?;").arg(QuoteName(FUpdateTable), QuoteName(FKeyColumn));
    std::vector<sqlite3_stmt*> statements = PrepareStatements(*FConnection, sql);
    BindValue(statements.front(), 1, FRows[size_t(FCurrent)].Values[size_t(FKeyField)]);
    const int rc = sqlite3_step(statements.front());
    FinalizeStatements(statements);
    if (rc != SQLITE_DONE)
        FConnection->RaiseError(rc);
    FRows.erase(FRows.begin() + FCurrent);
    if (FCurrent >= int(FRows.size()))
        FCurrent = std::max(0, int(FRows.size()) - 1);
    FEof = FRows.empty();
    FBof = FRows.empty();
}

bool TDBDataSet::Matches(const Row& row, const std::vector<int>& fields, const QVariantList& values) const
{
    for (size_t i = 0; i < fields.size(); ++i) {
        const TDBField& f = *FFields[size_t(fields[i])];
        const QVariant& have = row.Values[size_t(fields[i])];
        const QVariant want = ToStorage(values[qsizetype(i)], f.FDataType, 0);
        if (!have.isValid() || !want.isValid()) {
            if (have.isValid() != want.isValid())
                return false;
            continue;
        }
        const bool haveText = have.typeId() == QMetaType::QString;
        const bool wantText = want.typeId() == QMetaType::QString;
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

bool TDBDataSet::Locate(const QString& keyFields, const QVariantList& values)
{
    CheckBrowseMode();
    const QStringList names = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names.size() != values.size())
        throw EDatabaseError(QStringLiteral("Locate needs one value per key field."));
    std::vector<int> fields;
    for (const QString& n : names)
        fields.push_back(FieldByName(n.trimmed()).FIndex);
    for (size_t r = 0; r < FRows.size(); ++r)
        if (Matches(FRows[r], fields, values)) {
            FCurrent = int(r);
            FEof = FBof = false;
            return true;
        }
    return false;
}
