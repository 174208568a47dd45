#include "platform/db/Connection.h"

#include "platform/db/SqlDialect.h"
#include "platform/db/Statement.h"
#include "platform/system/CryptoLibrary.h"
#include "platform/system/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QSettings>
#include <sqlite3.h>

#include <algorithm>

namespace {
// The table that holds the password check of a protected file; it is not one of the user tables.
const char* const kAccessTable = "zj_access";
constexpr int kKdfIterations = 20000;

QString& PasswordOverride()
{
    static QString password;
    return password;
}

// Jet's Left(text, n): the first n characters; NULL stays NULL.
void LeftFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const sqlite3_int64 n = sqlite3_value_int64(argv[1]);
    if (n < 0) {
        sqlite3_result_error(ctx, "Invalid procedure call: Left with a negative length", -1);
        return;
    }
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
    const int bytes = sqlite3_value_bytes16(argv[0]);
    QString s = QString::fromUtf16(text, bytes / 2);
    if (s.size() > n)
        s.truncate(qsizetype(n));
    sqlite3_result_text16(ctx, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
}

// A program killed in the middle of a save, or a desk that loses its power, must neither cost a row that
// was reported stored nor leave a file that does not open. Every change is a transaction of the rollback
// journal beside the file ("-journal", deleted at commit), which the next open rolls back when it was left
// unfinished; FULL has each commit reach the disk, journal first, before it returns. Files made in WAL mode
// elsewhere are brought back to a single file, so that copying the file copies every stored row.
const char* const kJournalSettings = "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL;";
const char* const kWorkCopyJournalSettings = "PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF;";
// What a savepoint must be able to undo (a record of an import inside the import's transaction, a batch inside
// a command's) is kept in memory: spilled to a temporary file it cost a write call for every page a record
// touched, most of the time of a take-in of many small records. It never holds more than the pages changed
// since the savepoint began.
const char* const kTempSettings = "PRAGMA temp_store = MEMORY;";

// A connection belongs to the thread that works with it: the tournament file and the player database are
// read and written on the main thread only (workers hand their reads over to it), and a worker that
// needs a file opens its own connection. SQLite's lock around every call of a connection, taken twice
// for each value a load reads, is then pure cost.
constexpr int kThreadFlags = SQLITE_OPEN_NOMUTEX;

QString CryptoUnavailable()
{
    return QStringLiteral("The cryptography library %1 could not be loaded.").arg(CryptoLibraryName());
}

QByteArray DeriveKey(const QString& password, const QByteArray& salt)
{
    QByteArray key(32, '\0');
    if (!DerivePbkdf2Sha256(password.toUtf8(), salt, kKdfIterations, key))
        throw EProviderError(CryptoUnavailable());
    return key;
}

} // namespace

QString DatabasePassword()
{
    if (!PasswordOverride().isEmpty())
        return PasswordOverride();
    QSettings ini(QDir(ProgramFolder()).filePath(QStringLiteral("zj.ini")), QSettings::IniFormat);
    return ini.value(QStringLiteral("Database/Password")).toString();
}

void SetDatabasePassword(const QString& password)
{
    PasswordOverride() = password;
}

QString QuoteName(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString ColumnDefinitionSql(const TDBColumnDef& column)
{
    if (column.DataType == TFieldType::ftAutoInc)
        return QuoteName(column.Name) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    QString sql = QuoteName(column.Name) + QLatin1Char(' ') + DeclaredTypeName(column.DataType, column.Size);
    if (IsTextFieldType(column.DataType))
        sql += QStringLiteral(" COLLATE NOCASE");
    if (column.Required)
        sql += QStringLiteral(" NOT NULL");
    if (column.DefaultValue.isValid()) {
        const QVariant v = ToStorage(column.DefaultValue, column.DataType, column.Size);
        QString literal;
        if (v.typeId() == QMetaType::QString) {
            literal = v.toString();
            literal.replace(QLatin1Char('\''), QStringLiteral("''"));
            literal = QLatin1Char('\'') + literal + QLatin1Char('\'');
        } else if (v.typeId() == QMetaType::Double) {
            literal = QString::number(v.toDouble(), 'g', 17);
        } else if (v.isValid()) {
            literal = QString::number(v.toLongLong());
        }
        if (!literal.isEmpty())
            sql += QStringLiteral(" DEFAULT ") + literal;
    }
    return sql;
}

TDBConnection::~TDBConnection()
{
    Close();
}

void TDBConnection::CreateDatabase(const QString& fileName, const QString& password)
{
    if (QFileInfo::exists(fileName))
        throw EProviderError(QStringLiteral("The database '%1' already exists.").arg(fileName));
    // The password's verifier is made before the file, so that a failure leaves no file behind.
    QByteArray salt(16, '\0');
    QByteArray key;
    if (!password.isEmpty()) {
        if (!FillRandomBytes(salt))
            throw EProviderError(QStringLiteral("Could not create the database '%1': %2")
                                     .arg(fileName, CryptoUnavailable()));
        key = DeriveKey(password, salt);
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(fileName).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kThreadFlags, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, kJournalSettings, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        const QString sql = QStringLiteral("PRAGMA application_id = %1;").arg(ZJApplicationId);
        rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK && !password.isEmpty()) {
        rc = sqlite3_exec(db, "CREATE TABLE zj_access (salt BLOB NOT NULL, verifier BLOB NOT NULL);", nullptr, nullptr,
                          nullptr);
        sqlite3_stmt* stmt = nullptr;
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(db, "INSERT INTO zj_access (salt, verifier) VALUES (?, ?);", -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_blob(stmt, 1, salt.constData(), int(salt.size()), SQLITE_TRANSIENT);
            sqlite3_bind_blob(stmt, 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
        }
        sqlite3_finalize(stmt);
    }
    if (rc != SQLITE_OK) {
        const QString reason = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close_v2(db);
        QFile::remove(fileName);
        throw EProviderError(QStringLiteral("Could not create the database '%1': %2").arg(fileName, reason));
    }
    sqlite3_close_v2(db);
}

void TDBConnection::CompactDatabase(const QString& sourceFileName, const QString& destFileName, const QString& password,
                                    const std::function<bool()>& interrupt)
{
    if (QFileInfo::exists(destFileName))
        throw EProviderError(QStringLiteral("The database '%1' already exists.").arg(destFileName));
    TDBConnection source;
    source.Open(sourceFileName, password);
    if (interrupt)
        sqlite3_progress_handler(
            source.Handle(), 100, [](void* ask) { return (*static_cast<const std::function<bool()>*>(ask))() ? 1 : 0; },
            const_cast<std::function<bool()>*>(&interrupt));
    TDBStatement vacuum(source, "VACUUM INTO ?;");
    vacuum.Bind(1, destFileName);
    vacuum.Step();
}

namespace {
QSet<QString>& WorkCopies()
{
    static QSet<QString> files;
    return files;
}
QMutex& WorkCopiesLock()
{
    static QMutex lock;
    return lock;
}
QString WorkCopyKey(const QString& fileName)
{
    return QFileInfo(fileName).absoluteFilePath();
}
} // namespace

void TDBConnection::SetWorkCopy(const QString& fileName, bool workCopy)
{
    const QMutexLocker locker(&WorkCopiesLock());
    if (workCopy)
        WorkCopies().insert(WorkCopyKey(fileName));
    else
        WorkCopies().remove(WorkCopyKey(fileName));
}

bool TDBConnection::IsWorkCopy(const QString& fileName)
{
    const QMutexLocker locker(&WorkCopiesLock());
    return !WorkCopies().isEmpty() && WorkCopies().contains(WorkCopyKey(fileName));
}

void TDBConnection::Open(const QString& fileName, const QString& password)
{
    Close();
    if (!QFileInfo(fileName).isFile())
        throw EProviderError(QStringLiteral("Could not find file '%1'.").arg(fileName));
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(QFile::encodeName(fileName).constData(), &db, SQLITE_OPEN_READWRITE | kThreadFlags, nullptr);
    if (rc != SQLITE_OK) {
        const QString reason = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close_v2(db);
        throw EProviderError(QStringLiteral("Could not open the database '%1': %2").arg(fileName, reason));
    }
    FDb = db;
    FFileName = fileName;
    try {
        sqlite3_extended_result_codes(FDb, 1);
        Exec("PRAGMA foreign_keys = OFF;");
        {
            // Reading the header is where a file that is no database fails.
            TDBStatement appId(*this, "PRAGMA application_id;");
            if (!appId.Step() || appId.Int(0) != ZJApplicationId)
                throw EProviderError(QStringLiteral("'%1' is not a ZJ database.").arg(fileName));
        }
        CheckPassword(fileName, password);
        Exec(IsWorkCopy(fileName) ? kWorkCopyJournalSettings : kJournalSettings);
        Exec(kTempSettings);
        const int frc = sqlite3_create_function_v2(FDb, "zj_left", 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr,
                                                   LeftFunction, nullptr, nullptr, nullptr);
        if (frc != SQLITE_OK)
            RaiseError(frc);
    } catch (const EProviderError& e) {
        sqlite3_close_v2(FDb);
        FDb = nullptr;
        FFileName.clear();
        if (e.Message().contains(fileName))
            throw;
        const QString message = QStringLiteral("Could not open the database '%1': %2").arg(fileName, e.Message());
        if (dynamic_cast<const EDatabaseBusy*>(&e))
            throw EDatabaseBusy(message);
        throw EProviderError(message);
    }
}

void TDBConnection::CheckPassword(const QString& fileName, const QString& password)
{
    if (!TableExists(QString::fromLatin1(kAccessTable)))
        return;
    TDBStatement check(*this, "SELECT salt, verifier FROM zj_access;");
    const bool found = check.Step();
    const QByteArray expected = found ? check.Bytes(1) : QByteArray();
    const QByteArray key = found ? DeriveKey(password, check.Bytes(0)) : QByteArray();
    if (!found || !SameBytesInConstantTime(key, expected))
        throw EProviderError(QStringLiteral("Not a valid password for '%1'.").arg(fileName));
}

void TDBConnection::OpenReadOnly(const QString& fileName, const QString& password)
{
    OpenReadOnly(fileName);
    try {
        CheckPassword(fileName, password);
    } catch (...) {
        Close();
        throw;
    }
}

void TDBConnection::OpenReadOnly(const QString& fileName)
{
    Close();
    if (!QFileInfo(fileName).isFile())
        throw EProviderError(QStringLiteral("Could not find file '%1'.").arg(fileName));
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(QFile::encodeName(fileName).constData(), &db, SQLITE_OPEN_READONLY | kThreadFlags, nullptr);
    if (rc != SQLITE_OK) {
        const QString reason = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close_v2(db);
        throw EProviderError(QStringLiteral("Could not open the database '%1': %2").arg(fileName, reason));
    }
    FDb = db;
    FFileName = fileName;
    try {
        sqlite3_extended_result_codes(FDb, 1);
        // The file comes from elsewhere: its views and triggers may not call functions on our behalf.
        Exec("PRAGMA trusted_schema = OFF;");
        TDBStatement appId(*this, "PRAGMA application_id;");
        if (!appId.Step() || appId.Int(0) != ZJApplicationId)
            throw EProviderError(QStringLiteral("'%1' is not a ZJ database.").arg(fileName));
    } catch (...) {
        sqlite3_close_v2(FDb);
        FDb = nullptr;
        FFileName.clear();
        throw;
    }
}

void TDBConnection::Close()
{
    if (!FDb)
        return;
    // Clients remove themselves while being told; work on a copy.
    const std::vector<TDBClient*> clients = FClients;
    for (TDBClient* c : clients)
        c->ConnectionClosing();
    FClients.clear();
    sqlite3_finalize(FSchemaVersionQuery);
    FSchemaVersionQuery = nullptr;
    FinalizeLevelStatements();
    FKeyColumns.clear();
    FKeyColumnsVersion = -1;
    if (FTransactionLevel > 0)
        sqlite3_exec(FDb, "ROLLBACK;", nullptr, nullptr, nullptr);
    FTransactionLevel = 0;
    sqlite3_close_v2(FDb);
    FDb = nullptr;
    FFileName.clear();
}

sqlite3* TDBConnection::Handle() const
{
    if (!FDb)
        throw EDatabaseError(QStringLiteral("The database connection is closed."));
    return FDb;
}

void TDBConnection::RaiseError(int code) const
{
    QString text = FDb ? QString::fromUtf8(sqlite3_errmsg(FDb)) : QString();
    if (text.isEmpty() || text == QLatin1String("not an error"))
        text = QString::fromUtf8(sqlite3_errstr(code));
    const int primary = code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw EDatabaseBusy(text);
    throw EProviderError(text);
}

void TDBConnection::Exec(const char* sql)
{
    const int rc = sqlite3_exec(Handle(), sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        RaiseError(rc);
}

void TDBConnection::RunLevelStatement(int level, TLevelStep step)
{
    sqlite3* db = Handle();
    if (FLevelStatements.size() < size_t(level))
        FLevelStatements.resize(size_t(level));
    TLevelStatements& kept = FLevelStatements[size_t(level - 1)];
    sqlite3_stmt*& stmt = step == TLevelStep::Begin    ? kept.Begin
                          : step == TLevelStep::Commit ? kept.Commit
                                                       : kept.Rollback;
    if (!stmt) {
        QByteArray sql;
        if (level == 1)
            sql = step == TLevelStep::Begin ? "BEGIN;" : step == TLevelStep::Commit ? "COMMIT;" : "ROLLBACK;";
        else
            sql = (step == TLevelStep::Begin    ? QByteArrayLiteral("SAVEPOINT zj_level")
                   : step == TLevelStep::Commit ? QByteArrayLiteral("RELEASE zj_level")
                                                : QByteArrayLiteral("ROLLBACK TO zj_level")) +
                  QByteArray::number(level) + ';';
        const int rc = sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                                          nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            stmt = nullptr;
            RaiseError(rc);
        }
    }
    // Reset at once: a kept statement left mid-way would count as one still running, and a COMMIT after it
    // would be refused.
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        RaiseError(rc);
}

void TDBConnection::FinalizeLevelStatements()
{
    for (TLevelStatements& kept : FLevelStatements)
        for (sqlite3_stmt* stmt : {kept.Begin, kept.Commit, kept.Rollback})
            sqlite3_finalize(stmt);
    FLevelStatements.clear();
}

int TDBConnection::BeginTrans()
{
    RunLevelStatement(FTransactionLevel + 1, TLevelStep::Begin);
    return ++FTransactionLevel;
}

void TDBConnection::CommitTrans()
{
    if (FTransactionLevel == 0)
        throw EDatabaseError(QStringLiteral("No transaction is active."));
    RunLevelStatement(FTransactionLevel, TLevelStep::Commit);
    --FTransactionLevel;
}

void TDBConnection::RollbackTrans()
{
    if (FTransactionLevel == 0)
        throw EDatabaseError(QStringLiteral("No transaction is active."));
    // The level goes down whatever happens, so a failed rollback does not leave it stuck.
    const int level = FTransactionLevel--;
    if (level == 1) {
        // A statement error may already have ended the transaction in SQLite.
        if (!sqlite3_get_autocommit(Handle()))
            RunLevelStatement(1, TLevelStep::Rollback);
    } else {
        // Rolled back to, a savepoint stays open until it is released.
        RunLevelStatement(level, TLevelStep::Rollback);
        RunLevelStatement(level, TLevelStep::Commit);
    }
}

int TDBConnection::Execute(const QString& sql)
{
    const QByteArray text = TranslateSql(sql).toUtf8();
    const char* tail = text.constData();
    const char* end = tail + text.size();
    int changed = 0;
    while (tail < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* next = nullptr;
        int rc = sqlite3_prepare_v2(Handle(), tail, int(end - tail), &stmt, &next);
        if (rc != SQLITE_OK)
            RaiseError(rc);
        tail = next;
        if (!stmt)
            continue; // only blanks or a comment were left
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            RaiseError(rc);
        changed += sqlite3_changes(FDb);
    }
    return changed;
}

int64_t TDBConnection::LastInsertId() const
{
    return sqlite3_last_insert_rowid(Handle());
}

int64_t TDBConnection::TotalChanges() const
{
    return sqlite3_total_changes64(Handle());
}

QStringList TDBConnection::GetTableNames() const
{
    TDBStatement s(*this,
                   "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                   "AND name <> 'zj_access' ORDER BY rowid;");
    QStringList names;
    while (s.Step())
        names << s.Text(0);
    return names;
}

QHash<QString, QStringList> TDBConnection::GetColumnNamesOfTables() const
{
    TDBStatement s(*this,
                   "SELECT m.name, c.name FROM sqlite_schema AS m, pragma_table_info(m.name) AS c "
                   "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND m.name <> 'zj_access' "
                   "ORDER BY m.rowid, c.cid;");
    QHash<QString, QStringList> columns;
    while (s.Step())
        columns[s.Text(0)] << s.Text(1);
    return columns;
}

bool TDBConnection::TableExists(const QString& table) const
{
    TDBStatement s(*this, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE;");
    s.Bind(1, table);
    return s.Step();
}

QList<TDBColumnInfo> TDBConnection::GetColumns(const QString& table) const
{
    if (!TableExists(table))
        throw EProviderError(QStringLiteral("The table '%1' does not exist.").arg(table));
    TDBStatement s(*this, "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?);");
    s.Bind(1, table);
    QList<TDBColumnInfo> columns;
    while (s.Step()) {
        TDBColumnInfo c;
        c.Name = s.Text(0);
        const TDBColumnType t = ParseDeclaredType(s.Utf8(1));
        c.DataType = t.DataType;
        c.Size = t.Size;
        c.Required = s.Int(2) != 0;
        if (!s.IsNull(3))
            c.DefaultValue = s.Text(3);
        c.Key = s.Int(4) != 0;
        columns << c;
    }
    // The integer primary key is the row id: the database fills it.
    int keys = 0;
    for (const TDBColumnInfo& c : columns)
        keys += c.Key ? 1 : 0;
    for (TDBColumnInfo& c : columns)
        if (c.Key && keys == 1 && c.DataType == TFieldType::ftInteger)
            c.DataType = TFieldType::ftAutoInc;
    return columns;
}

QList<TDBIndexInfo> TDBConnection::GetIndexes(const QString& table) const
{
    TDBStatement s(*this, "SELECT name, \"unique\", origin FROM pragma_index_list(?) ORDER BY seq DESC;");
    s.Bind(1, table);
    QList<TDBIndexInfo> indexes;
    while (s.Step()) {
        TDBIndexInfo i;
        i.Name = s.Text(0);
        i.Unique = s.Int(1) != 0;
        i.PrimaryKey = s.Text(2) == QLatin1String("pk");
        indexes << i;
    }
    for (TDBIndexInfo& i : indexes) {
        TDBStatement cols(*this, "SELECT name FROM pragma_index_info(?) ORDER BY seqno;");
        cols.Bind(1, i.Name);
        while (cols.Step())
            i.Columns << cols.Text(0);
    }
    return indexes;
}

void TDBConnection::CreateTable(const QString& table, const QList<TDBColumnDef>& columns)
{
    QStringList defs;
    for (const TDBColumnDef& c : columns)
        defs << ColumnDefinitionSql(c);
    Execute(QStringLiteral("CREATE TABLE %1 (%2);").arg(QuoteName(table), defs.join(QStringLiteral(", "))));
}

void TDBConnection::AddColumn(const QString& table, const TDBColumnDef& column)
{
    Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2;").arg(QuoteName(table), ColumnDefinitionSql(column)));
}

TDBColumnType TDBConnection::ColumnType(const QString& table, const QString& column) const
{
    const char* declared = nullptr;
    int primaryKey = 0;
    if (sqlite3_table_column_metadata(Handle(), nullptr, table.toUtf8().constData(), column.toUtf8().constData(),
                                      &declared, nullptr, nullptr, &primaryKey, nullptr) != SQLITE_OK)
        return {};
    return ParseDeclaredType(declared);
}

int64_t TDBConnection::SchemaVersion() const
{
    if (!FSchemaVersionQuery) {
        const int rc = sqlite3_prepare_v2(Handle(), "PRAGMA schema_version;", -1, &FSchemaVersionQuery, nullptr);
        if (rc != SQLITE_OK)
            RaiseError(rc);
    }
    const int rc = sqlite3_step(FSchemaVersionQuery);
    const int64_t version = rc == SQLITE_ROW ? sqlite3_column_int64(FSchemaVersionQuery, 0) : -1;
    sqlite3_reset(FSchemaVersionQuery);
    if (rc != SQLITE_ROW)
        RaiseError(rc);
    return version;
}

QString TDBConnection::KeyColumn(const QString& table) const
{
    // Every row save opens a data set on its table: reading the table's columns each time would cost more
    // than the save. The schema version moves with every change of any table, from any connection.
    const int64_t version = SchemaVersion();
    if (version != FKeyColumnsVersion) {
        FKeyColumns.clear();
        FKeyColumnsVersion = version;
    }
    const auto known = FKeyColumns.constFind(table);
    if (known != FKeyColumns.constEnd())
        return known.value();
    QString key;
    for (const TDBColumnInfo& c : GetColumns(table))
        if (c.DataType == TFieldType::ftAutoInc)
            key = c.Name;
    FKeyColumns.insert(table, key);
    return key;
}

void TDBConnection::AddClient(TDBClient* client)
{
    FClients.push_back(client);
}

void TDBConnection::RemoveClient(TDBClient* client)
{
    FClients.erase(std::remove(FClients.begin(), FClients.end(), client), FClients.end());
}
