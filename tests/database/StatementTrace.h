#pragma once
// Records the text of every statement that runs on a connection (as the database receives it, after
// the dialect translation), so a test can check what a handler or a writer sent and that it sent nothing.
#include "platform/db/Connection.h"

#include <QStringList>
#include <sqlite3.h>

class StatementTrace {
  public:
    explicit StatementTrace(TDBConnection& connection) : FDb(connection.Handle())
    {
        sqlite3_trace_v2(FDb, SQLITE_TRACE_STMT, &Callback, this);
    }
    ~StatementTrace() { sqlite3_trace_v2(FDb, 0, nullptr, nullptr); }
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

    // The statements that begin with the word (ignoring case), in the order they ran.
    QStringList Starting(const QString& word) const
    {
        QStringList found;
        for (const QString& s : Statements)
            if (s.startsWith(word, Qt::CaseInsensitive))
                found << s;
        return found;
    }

    QStringList Statements;

  private:
    static int Callback(unsigned, void* context, void*, void* text)
    {
        const char* sql = static_cast<const char*>(text);
        // Triggers report themselves as comments; only statements count.
        if (sql && !(sql[0] == '-' && sql[1] == '-'))
            static_cast<StatementTrace*>(context)->Statements << QString::fromUtf8(sql);
        return 0;
    }
    sqlite3* FDb;
};
