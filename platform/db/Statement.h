#pragma once
// A statement of the layer's own on an open connection (schema reads, the password check): bound text
// and blob parameters, rows read one by one. Errors raise through the connection.
#include "platform/db/Connection.h"

#include <sqlite3.h>

class TDBStatement {
  public:
    TDBStatement(const TDBConnection& conn, const char* sql) : FConn(conn)
    {
        const int rc = sqlite3_prepare_v2(conn.Handle(), sql, -1, &FStmt, nullptr);
        if (rc != SQLITE_OK)
            conn.RaiseError(rc);
    }
    ~TDBStatement() { sqlite3_finalize(FStmt); }
    TDBStatement(const TDBStatement&) = delete;
    TDBStatement& operator=(const TDBStatement&) = delete;
    void Bind(int index, const QString& value)
    {
        sqlite3_bind_text16(FStmt, index, value.utf16(), int(value.size() * 2), SQLITE_TRANSIENT);
    }
    void Bind(int index, const QByteArray& value)
    {
        sqlite3_bind_blob(FStmt, index, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    }
    bool Step()
    {
        const int rc = sqlite3_step(FStmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            FConn.RaiseError(rc);
        return false;
    }
    QString Text(int col) const
    {
        const auto* t = static_cast<const char16_t*>(sqlite3_column_text16(FStmt, col));
        return t ? QString::fromUtf16(t, sqlite3_column_bytes16(FStmt, col) / 2) : QString();
    }
    // The text as SQLite holds it (UTF-8); null for NULL. Valid until the next step.
    const char* Utf8(int col) const { return reinterpret_cast<const char*>(sqlite3_column_text(FStmt, col)); }
    QByteArray Bytes(int col) const
    {
        const char* b = static_cast<const char*>(sqlite3_column_blob(FStmt, col));
        return QByteArray(b, sqlite3_column_bytes(FStmt, col));
    }
    int64_t Int(int col) const { return sqlite3_column_int64(FStmt, col); }
    bool IsNull(int col) const { return sqlite3_column_type(FStmt, col) == SQLITE_NULL; }

  private:
    const TDBConnection& FConn;
    sqlite3_stmt* FStmt = nullptr;
};
