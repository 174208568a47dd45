#pragma once
// The program's statements are written in the Jet dialect; SQLite reads most of it as it is ([names],
// @name parameters). What differs is translated here, outside quoted texts and names:
//   SELECT [DISTINCT] TOP n ...          -> SELECT [DISTINCT] ... LIMIT n
//   @@IDENTITY                           -> last_insert_rowid()
//   Left(x, n)                           -> zj_left(x, n), a function the connection registers
//   ALTER TABLE t ALTER COLUMN ...       -> nothing: SQLite columns take any value of their kind
//   DROP INDEX i ON t                    -> DROP INDEX IF EXISTS i
#include <QHash>
#include <QString>
#include <QStringList>

QString TranslateSql(const QString& sql);

// Which column an "@name" parameter of an INSERT or UPDATE is written to, so that the value is stored
// as that column's type (a time given as text into a date-time column). Keys are parameter names in
// lower case without their "@" or ":".
struct TSqlParamTargets {
    QString Table;
    QHash<QString, QString> Columns;
};
TSqlParamTargets FindParamTargets(const QString& sql);

// The names of the parameters in order of first appearance, without "@" or ":".
QStringList FindParamNames(const QString& sql);
