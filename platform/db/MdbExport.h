#pragma once
// Reading tables of an Access-format database (.mdb). Nothing on this system opens such files in-process, so a
// table is read by the mdbtools program "mdb-export", which writes it as CSV. The program runs as a child
// process with an argument list (never through a shell, the file name comes from the user), a time limit and
// a limit on what it may write, so a damaged file can neither hang the program nor fill its memory.
#include <QList>
#include <QString>
#include <QStringList>

// One table as read: the column names of its header line and the rows, every field as text.
struct TMdbTable {
    QStringList Columns;
    QList<QStringList> Rows;
    // The column's index, its name compared ignoring case; -1 when the table has no such column.
    int ColumnIndex(const QString& name) const;
    // The field of a row by column name; empty when the column is missing.
    QString Field(int row, const QString& column) const;
};

// Parses CSV as mdb-export writes it: a header line, commas between fields, fields with commas, quotes or line
// breaks in double quotes with doubled quotes inside, UTF-8. False with a reason when the text is not such CSV
// (an unclosed quote, a row whose field count differs from the header's, no header).
bool ParseCsvTable(const QByteArray& text, TMdbTable& table, QString& error);

class TMdbExport {
  public:
    static constexpr const char* DefaultProgram = "mdb-export";

    // Whether the program can be found on the search path.
    bool Available() const;
    // The message that tells the user what to install.
    static QString MissingProgramText();

    // Reads one table of the file. False with a reason when the program is missing, fails, runs too long,
    // writes too much, or writes something that is not CSV.
    bool ReadTable(const QString& fileName, const QString& tableName, TMdbTable& table, QString& error) const;

    QString Program = QString::fromLatin1(DefaultProgram);
    int TimeoutMs = 60000;
    qint64 OutputLimit = 256LL * 1024 * 1024;
};
