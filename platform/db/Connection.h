#pragma once
// A connection to one of our database files (a tournament file, the player database). The files are
// SQLite databases marked with our application id; text columns compare ignoring case (COLLATE NOCASE),
// foreign keys stay off because the model deletes rows in its own order, and every statement runs in the
// Jet dialect the program speaks (SqlDialect.h).
#include "platform/db/FieldTypes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// PRAGMA application_id of every file the program makes: "ZJDB".
constexpr int32_t ZJApplicationId = 0x5A4A4442;

// The password every tournament file and the player database carry. It is a program setting (the key
// "Password" of the section "Database" in zj.ini next to the program), never part of the code, and is
// never written to a log or an error message.
QString DatabasePassword();
// Tests and tools set the password without a zj.ini; an empty text goes back to the setting.
void SetDatabasePassword(const QString& password);

struct TDBColumnInfo {
    QString Name;
    TFieldType DataType = TFieldType::ftUnknown;
    int Size = 0;
    bool Required = false; // NOT NULL
    bool Key = false;      // part of the primary key
    QVariant DefaultValue; // the literal of the column's default, null when there is none
};

struct TDBIndexInfo {
    QString Name;
    bool Unique = false;
    bool PrimaryKey = false;
    QStringList Columns;
};

// A column to create. ftAutoInc makes the table's integer key that the database fills.
struct TDBColumnDef {
    TDBColumnDef() = default;
    TDBColumnDef(const QString& name, TFieldType type, int size = 0, bool required = false,
                 const QVariant& defaultValue = QVariant())
        : Name(name), DataType(type), Size(size), Required(required), DefaultValue(defaultValue)
    {
    }
    QString Name;
    TFieldType DataType = TFieldType::ftInteger;
    int Size = 0;
    bool Required = false;
    QVariant DefaultValue; // a number or a text; null for none
};

// A data set or command that must let go of its connection when the connection closes.
class TDBClient {
  public:
    virtual ~TDBClient() = default;
    virtual void ConnectionClosing() = 0;
};

class TDBConnection {
  public:
    TDBConnection() = default;
    ~TDBConnection();
    TDBConnection(const TDBConnection&) = delete;
    TDBConnection& operator=(const TDBConnection&) = delete;

    // A new, empty database file with our application id, protected by the password when it is not
    // empty. Raises EProviderError when the file exists or cannot be made.
    static void CreateDatabase(const QString& fileName, const QString& password);
    // Copies the file compacted into a new file (which must not exist yet); the source is not changed.
    // While the copy runs, interrupt is asked now and then; true abandons the copy with EProviderError,
    // leaving whatever part of the new file was written.
    static void CompactDatabase(const QString& sourceFileName, const QString& destFileName, const QString& password,
                                const std::function<bool()>& interrupt = {});
    // A work copy is written whole and synced once, before it replaces its file, and is thrown away when
    // the work fails: the connections opened to a file marked as one keep their journal in memory and do
    // not sync each transaction.
    static void SetWorkCopy(const QString& fileName, bool workCopy);
    static bool IsWorkCopy(const QString& fileName);

    // Raises EProviderError when the file is missing, is no database, is not one of ours or the password
    // does not match the file's. An open connection is closed first.
    void Open(const QString& fileName, const QString& password);
    // Opens another file of ours only to read it: nothing can be written through the connection, so no
    // password is asked and the file keeps its bytes. Raises EProviderError as Open does.
    void OpenReadOnly(const QString& fileName);
    // The same for a file that must also carry the password (another tournament file read for its players):
    // a wrong password raises EProviderError and leaves the connection closed.
    void OpenReadOnly(const QString& fileName, const QString& password);
    // Closes every data set and command on the connection; an open transaction is rolled back.
    void Close();
    bool Connected() const { return FDb != nullptr; }
    const QString& FileName() const { return FFileName; }

    // Transactions nest: an inner level is a savepoint. BeginTrans returns the new level (1 outermost).
    int BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    int TransactionLevel() const { return FTransactionLevel; }

    // Runs statements that return no rows (several may be separated by ";"); returns the rows changed.
    int Execute(const QString& sql);
    int64_t LastInsertId() const;
    // Rows inserted, changed or deleted since the connection opened.
    int64_t TotalChanges() const;

    // User tables only, in the order the database keeps them.
    QStringList GetTableNames() const;
    // The column names of every table GetTableNames lists, by the table's name as the file spells it: one
    // statement for a whole file's structure.
    QHash<QString, QStringList> GetColumnNamesOfTables() const;
    bool TableExists(const QString& table) const;
    // Raises EProviderError when the table does not exist.
    QList<TDBColumnInfo> GetColumns(const QString& table) const;
    QList<TDBIndexInfo> GetIndexes(const QString& table) const;
    void CreateTable(const QString& table, const QList<TDBColumnDef>& columns);
    void AddColumn(const QString& table, const TDBColumnDef& column);
    // The column's type and size; ftUnknown when there is no such column.
    TDBColumnType ColumnType(const QString& table, const QString& column) const;
    // The table's integer key that the database fills, empty when it has none. Raises EProviderError when
    // the table does not exist. Kept until the structure of the file changes, by any connection.
    QString KeyColumn(const QString& table) const;

    // Changes with every change of the file's structure, by any connection.
    int64_t SchemaVersion() const;

    sqlite3* Handle() const; // raises EDatabaseError when closed
    [[noreturn]] void RaiseError(int code) const;

    void AddClient(TDBClient* client);
    void RemoveClient(TDBClient* client);

  private:
    void Exec(const char* sql);
    // The statements that begin, end and undo one level of transaction, prepared when the level is first
    // reached and kept until the connection closes: a take-in of many records opens and ends a few savepoints
    // for every record, and parsing their texts each time cost as much as a record's smaller rows.
    struct TLevelStatements {
        sqlite3_stmt* Begin = nullptr;    // BEGIN, or SAVEPOINT of the level
        sqlite3_stmt* Commit = nullptr;   // COMMIT, or RELEASE of the level
        sqlite3_stmt* Rollback = nullptr; // ROLLBACK, or ROLLBACK TO the level (released after it)
    };
    enum class TLevelStep { Begin, Commit, Rollback };
    void RunLevelStatement(int level, TLevelStep step);
    void FinalizeLevelStatements();
    // Raises EProviderError when the file carries a password and it is not this one.
    void CheckPassword(const QString& fileName, const QString& password);
    sqlite3* FDb = nullptr;
    mutable sqlite3_stmt* FSchemaVersionQuery = nullptr;
    mutable int64_t FKeyColumnsVersion = -1;
    mutable QHash<QString, QString> FKeyColumns; // by the table's name as asked
    QString FFileName;
    int FTransactionLevel = 0;
    std::vector<TLevelStatements> FLevelStatements; // [level - 1]
    std::vector<TDBClient*> FClients;
};

// "name" in double quotes with inner quotes doubled, for statements the layer builds itself.
QString QuoteName(const QString& name);
// The column definition our files use: texts sized and COLLATE NOCASE, the key AUTOINCREMENT.
QString ColumnDefinitionSql(const TDBColumnDef& column);
