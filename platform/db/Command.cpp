/*
 * Runs SQL text with named parameters on SQLite. Setting the text collects the parameter names and
 * the columns they are written to; preparing compiles each statement of the text and resolves its
 * parameters into slots; each run then binds the current values through those slots and steps the
 * statements in order. The slots hold positions in the parameter list, so new values need no new
 * preparation, but a new text does. The connection knows a command as its client only while it
 * holds compiled statements.
 */
#include "platform/db/Command.h"

#include <QStringEncoder>
#include <sqlite3.h>

namespace {
// Takes off a single leading mark, so "@Name", ":Name" and "$Name" all become "Name"; a bare name
// comes back unchanged.
template <class Text> Text StripPrefix(Text name)
{
    if (name.startsWith(QLatin1Char('@')) || name.startsWith(QLatin1Char(':')) || name.startsWith(QLatin1Char('$')))
        return name.mid(1);
    return name;
}
// A text given as UTF-8 is bound as it is where it would be stored unchanged: a text column it fits, or a
// value that goes as it is. False for the rest, which the general way converts.
bool BindUtf8AsIs(sqlite3_stmt* stmt, int index, QByteArrayView text, const TDBParamSlot& slot)
{
    if (slot.Written)
        switch (slot.Column.DataType) {
        case TFieldType::ftUnknown:
        case TFieldType::ftWideMemo: break;
        case TFieldType::ftWideString:
            // A text has at most as many characters as bytes: a longer one is counted and cut by the general way.
            if (slot.Column.Size > 0 && text.size() > slot.Column.Size)
                return false;
            break;
        default: return false;
        }
    // SQLite binds NULL for a null pointer, hence the "" for an empty text. The bytes are not
    // copied: the parameter must keep them unchanged until the statement has run.
    sqlite3_bind_text(stmt, index, text.isEmpty() ? "" : text.data(), int(text.size()), SQLITE_STATIC);
    return true;
}
// A value already as its column stores it (a number into a number column, a yes/no into a yes/no column, a
// NULL) is bound without being converted first: most values of a statement run for many rows are.
bool BindAsStored(sqlite3_stmt* stmt, int index, const QVariant& value, TFieldType column)
{
    // False means nothing was bound and the caller has to convert the value. The type is matched
    // exactly, so a 32-bit int takes that longer way even into an integer column.
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        sqlite3_bind_null(stmt, index);
        return true;
    case QMetaType::LongLong:
        if (column != TFieldType::ftInteger && column != TFieldType::ftSmallint && column != TFieldType::ftLargeint &&
            column != TFieldType::ftAutoInc)
            return false;
        sqlite3_bind_int64(stmt, index, *static_cast<const qlonglong*>(value.constData()));
        return true;
    case QMetaType::Bool:
        if (column != TFieldType::ftBoolean)
            return false;
        sqlite3_bind_int64(stmt, index, *static_cast<const bool*>(value.constData()) ? 1 : 0);
        return true;
    case QMetaType::Double:
        if (column != TFieldType::ftFloat && column != TFieldType::ftDateTime)
            return false;
        sqlite3_bind_double(stmt, index, *static_cast<const double*>(value.constData()));
        return true;
    default: return false;
    }
}
} // namespace

// Goes by how this one value is stored, not by the column's declared type, so two rows of a column
// can give different types. NULL gives an invalid QVariant.
QVariant ReadColumnValue(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_TEXT: {
        // Our files hold their texts in UTF-8: read as they are, they are converted once, by Qt.
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        // The length is asked for after the text: sqlite3_column_text may convert the value, and
        // the byte count has to belong to the converted form.
        return QString::fromUtf8(t, sqlite3_column_bytes(stmt, column));
    }
    case SQLITE_BLOB: {
        const char* b = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        return QByteArray(b, sqlite3_column_bytes(stmt, column));
    }
    default:
        return QVariant();
    }
}

void BindText(sqlite3_stmt* stmt, int index, QStringView text)
{
    // The files hold their texts in UTF-8: given so, SQLite stores them without converting them itself, and
    // most texts are short enough to be converted on the stack rather than into a new array.
    if (text.isEmpty()) {
        // A null string also ends up here and is stored as an empty text, not as NULL.
        sqlite3_bind_text(stmt, index, "", 0, SQLITE_STATIC);
        return;
    }
    char buffer[768];
    // One UTF-16 unit needs at most 3 bytes in UTF-8 (a surrogate pair takes 4 for its two), so up
    // to 768 / 3 = 256 units are sure to fit the buffer.
    if (text.size() <= qsizetype(sizeof buffer / 3)) {
        QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
        const char* end = encoder.appendToBuffer(buffer, text);
        // SQLite must take its own copy, since the buffer is gone when this function returns.
        sqlite3_bind_text(stmt, index, buffer, int(end - buffer), SQLITE_TRANSIENT);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void BindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        sqlite3_bind_null(stmt, index);
        break;
    case QMetaType::Bool:
        sqlite3_bind_int64(stmt, index, value.toBool() ? 1 : 0);
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    case QMetaType::QString:
        BindText(stmt, index, *static_cast<const QString*>(value.constData()));
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        // Integers of the other widths come here. A type without a case above is forced to an
        // integer too, and becomes 0 when Qt cannot convert it.
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    }
}

// Compiles the text one statement at a time, each starting where SQLite stopped reading the last.
// All are compiled before any runs, so a statement cannot use a table that an earlier one in the
// same text creates. The caller owns the result and releases it with FinalizeStatements.
std::vector<sqlite3_stmt*> PrepareStatements(const TDBConnection& conn, const QString& sql)
{
    std::vector<sqlite3_stmt*> statements;
    const QByteArray text = TranslateSql(sql).toUtf8();
    const char* tail = text.constData();
    const char* end = tail + text.size();
    while (tail < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* next = nullptr;
        const int rc = sqlite3_prepare_v2(conn.Handle(), tail, int(end - tail), &stmt, &next);
        if (rc != SQLITE_OK) {
            // The caller never receives the list when an error is raised, so the statements
            // compiled so far are released here.
            FinalizeStatements(statements);
            conn.RaiseError(rc);
        }
        // Blanks or a comment after the last semicolon compile to no statement at all.
        if (stmt)
            statements.push_back(stmt);
        tail = next;
    }
    return statements;
}

void FinalizeStatements(std::vector<sqlite3_stmt*>& statements)
{
    for (sqlite3_stmt* s : statements)
        sqlite3_finalize(s);
    statements.clear();
}

// Both lists are filled in step, because a position found in FNames is used as the index into
// FItems. Earlier parameters are destroyed with their values, so pointers to them must not be
// kept.
void TDBParameters::Rebuild(const QString& sql)
{
    FItems.clear();
    FNames.Clear();
    for (const QString& name : FindParamNames(sql)) {
        FItems.push_back(std::make_unique<TDBParameter>(name));
        FNames.Add(name);
    }
}

TDBParameter* TDBParameters::FindParam(const QString& name)
{
    const int index = FNames.Find(StripPrefix(QStringView(name)));
    return index < 0 ? nullptr : FItems[size_t(index)].get();
}

TDBParameter* TDBParameters::FindParam(QLatin1String name)
{
    const int index = FNames.Find(StripPrefix(name));
    return index < 0 ? nullptr : FItems[size_t(index)].get();
}

TDBParameter& TDBParameters::ParamByName(const QString& name)
{
    if (TDBParameter* p = FindParam(name))
        return *p;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(StripPrefix(QStringView(name))));
}

TDBParameter& TDBParameters::ParamByName(QLatin1String name)
{
    if (TDBParameter* p = FindParam(name))
        return *p;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(StripPrefix(name)));
}

// Gives one slot for each parameter number of the statement; SQLite numbers from 1, so slot 0
// serves parameter 1. A parameter that is written to a column also gets that column's type, which
// Bind converts to.
std::vector<TDBParamSlot> TDBParameters::Resolve(sqlite3_stmt* stmt, const TDBConnection& conn,
                                                 const TSqlParamTargets& targets) const
{
    std::vector<TDBParamSlot> paramSlots(size_t(sqlite3_bind_parameter_count(stmt)));
    for (size_t i = 0; i < paramSlots.size(); ++i) {
        const char* raw = sqlite3_bind_parameter_name(stmt, int(i + 1));
        if (!raw)
            continue;
        const QString name = StripPrefix(QString::fromUtf8(raw));
        TDBParamSlot& slot = paramSlots[i];
        slot.Item = FNames.Find(QStringView(name));
        if (slot.Item < 0)
            continue;
        const auto target = targets.Columns.constFind(name.toLower());
        if (target != targets.Columns.constEnd()) {
            slot.Written = true;
            slot.Column = conn.ColumnType(targets.Table, target.value());
        }
    }
    return paramSlots;
}

void TDBParameters::Bind(sqlite3_stmt* stmt, const std::vector<TDBParamSlot>& paramSlots) const
{
    // Parameters skipped below are then NULL instead of keeping the value of the previous run.
    sqlite3_clear_bindings(stmt);
    for (size_t i = 0; i < paramSlots.size(); ++i) {
        const TDBParamSlot& slot = paramSlots[i];
        if (slot.Item < 0)
            continue;
        const TDBParameter& param = *FItems[size_t(slot.Item)];
        if (param.IsUtf8() && BindUtf8AsIs(stmt, int(i + 1), param.Utf8(), slot))
            continue;
        if (slot.Written) {
            if (BindAsStored(stmt, int(i + 1), param.Value(), slot.Column.DataType))
                continue;
            if (slot.Column.DataType != TFieldType::ftUnknown)
                BindValue(stmt, int(i + 1), ToStorage(param.Value(), slot.Column.DataType, slot.Column.Size));
            else
                BindValue(stmt, int(i + 1), param.Value());
        } else {
            // A parameter not written to a column, such as one in a condition, is converted by its
            // own type, with no column size to pass on.
            BindValue(stmt, int(i + 1),
                      ToStorage(param.Value(),
                                param.DataType() == TFieldType::ftWideMemo ? TFieldType::ftUnknown : param.DataType(),
                                0));
        }
    }
}

TDBCommand::TDBCommand(TDBConnection* connection) : FConnection(connection) {}

TDBCommand::~TDBCommand()
{
    Unprepare();
}

void TDBCommand::SetCommandText(const QString& sql)
{
    Unprepare();
    FText = sql;
    FParams.Rebuild(sql);
    FTargets = FindParamTargets(sql);
}

// Having no statements also means not being registered, so after ConnectionClosing this no longer
// touches the connection.
void TDBCommand::Unprepare()
{
    FSlots.clear();
    if (!FStatements.empty()) {
        FinalizeStatements(FStatements);
        FConnection->RemoveClient(this);
    }
}

void TDBCommand::Prepare()
{
    if (!FStatements.empty())
        return;
    FStatements = PrepareStatements(*FConnection, FText);
    try {
        for (sqlite3_stmt* stmt : FStatements)
            FSlots.push_back(FParams.Resolve(stmt, *FConnection, FTargets));
    } catch (...) {
        // Leaves the command unprepared, so that a later Prepare starts afresh instead of finding
        // statements without slots.
        FSlots.clear();
        FinalizeStatements(FStatements);
        throw;
    }
    if (!FStatements.empty())
        FConnection->AddClient(this);
}

int TDBCommand::Execute()
{
    Prepare();
    int changed = 0;
    for (size_t s = 0; s < FStatements.size(); ++s) {
        sqlite3_stmt* stmt = FStatements[s];
        FParams.Bind(stmt, FSlots[s]);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        // The reset comes before the error is raised: SQLite refuses new bindings on a statement
        // that is still running, and the next run has to be able to bind.
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE)
            FConnection->RaiseError(rc);
        changed += sqlite3_changes(FConnection->Handle());
    }
    return changed;
}

// Runs every statement to its end but keeps only the first column of the first row met. The flag,
// not the result, marks that row as found, so a NULL there is not replaced by a later row. No row
// at all also gives an invalid QVariant.
QVariant TDBCommand::ExecuteScalar()
{
    Prepare();
    QVariant result;
    bool first = true;
    for (size_t s = 0; s < FStatements.size(); ++s) {
        sqlite3_stmt* stmt = FStatements[s];
        FParams.Bind(stmt, FSlots[s]);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            if (first) {
                result = ReadColumnValue(stmt, 0);
                first = false;
            }
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE)
            FConnection->RaiseError(rc);
    }
    return result;
}

// The text, the parameters and their values stay, so the next run compiles the statements again.
void TDBCommand::ConnectionClosing()
{
    FSlots.clear();
    FinalizeStatements(FStatements);
}
