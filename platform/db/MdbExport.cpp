/*
 * Reads one table of an .mdb file by running mdb-export and parsing the CSV text it prints.
 * ReadTable finds the program, collects its output under a time and a size limit, checks how it
 * ended and only then hands the bytes to ParseCsvTable. Both return false with a message in error
 * on failure and leave the table empty, so a caller does not see half a table.
 */
#include "platform/db/MdbExport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

// Of columns whose names differ only in case, the first one wins.
int TMdbTable::ColumnIndex(const QString& name) const
{
    for (int i = 0; i < Columns.size(); ++i)
        if (Columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An unknown column or row gives a null string rather than an error, so test ColumnIndex first
// where a missing column matters.
QString TMdbTable::Field(int row, const QString& column) const
{
    const int index = ColumnIndex(column);
    if (index < 0 || row < 0 || row >= Rows.size() || index >= Rows[row].size())
        return QString();
    return Rows[row][index];
}

// Walks the text once, character by character. Commas and line breaks inside quotes belong to the
// field. The first line with data becomes the header, and each later one must have as many fields.
bool ParseCsvTable(const QByteArray& bytes, TMdbTable& table, QString& error)
{
    table = TMdbTable();
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> lines;
    QStringList fields;
    QString field;
    bool quoted = false;    // inside a quoted field
    bool wasQuoted = false; // the field began with a quote, so only a delimiter may follow its closing quote
    bool lineHasData = false;
    int lineNumber = 1;
    const auto endField = [&] {
        fields << field;
        field.clear();
        wasQuoted = false;
    };
    const auto endLine = [&] {
        // Blank lines are dropped here. A line holding only "" or a comma does count as data.
        if (lineHasData) {
            endField();
            lines << fields;
        }
        fields.clear();
        field.clear();
        wasQuoted = false;
        lineHasData = false;
        ++lineNumber;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote stands for one quote: "a ""b""" gives a "b". The second one is
                // skipped so that it does not close the field.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char(',')) {
            lineHasData = true;
            endField();
        } else if (c == QLatin1Char('\n')) {
            endLine();
        } else if (c == QLatin1Char('\r')) {
            // In a CR LF pair the LF ends the line; a CR alone ends it by itself.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                continue;
            endLine();
        } else if (c == QLatin1Char('"')) {
            if (!field.isEmpty() || wasQuoted) {
                error = QStringLiteral("Line %1 has a quote inside an unquoted field.").arg(lineNumber);
                return false;
            }
            quoted = true;
            wasQuoted = true;
            lineHasData = true;
        } else {
            if (wasQuoted) {
                error = QStringLiteral("Line %1 has text after a closing quote.").arg(lineNumber);
                return false;
            }
            field += c;
            lineHasData = true;
        }
    }
    if (quoted) {
        error = QStringLiteral("Line %1 has a quote that is never closed.").arg(lineNumber);
        return false;
    }
    // Takes in a last line without a line break; after a final line break there is no data and
    // nothing is added.
    endLine();
    if (lines.isEmpty()) {
        error = QStringLiteral("The table has no header line.");
        return false;
    }
    table.Columns = lines.takeFirst();
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].size() != table.Columns.size()) {
            error = QStringLiteral("Row %1 has %2 fields where the header has %3.")
                        .arg(i + 1)
                        .arg(lines[i].size())
                        .arg(table.Columns.size());
            // The header is already in the table at this point, so it is cleared again.
            table = TMdbTable();
            return false;
        }
    }
    table.Rows = std::move(lines);
    return true;
}

namespace {
// A name with a slash is taken as a path, others are searched for in PATH. An empty result means
// there is no such program to run.
QString ProgramPath(const QString& program)
{
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

// kill only asks for the end, so the wait of at most two seconds lets the process finish before
// its QProcess is destroyed.
void Stop(QProcess& process)
{
    process.kill();
    process.waitForFinished(2000);
}
} // namespace

bool TMdbExport::Available() const
{
    return !ProgramPath(Program).isEmpty();
}

QString TMdbExport::MissingProgramText()
{
    return QStringLiteral("Judo databases (.mdb) are read with the program mdb-export, which is not installed on this "
                          "computer.\r\n\r\nPlease install the package \"mdbtools\" and try again.");
}

bool TMdbExport::ReadTable(const QString& fileName, const QString& tableName, TMdbTable& table, QString& error) const
{
    table = TMdbTable();
    const QString program = ProgramPath(Program);
    if (program.isEmpty()) {
        error = MissingProgramText();
        return false;
    }
    // An absolute path never starts with '-', so the file name cannot be taken for an option.
    const QString file = QFileInfo(fileName).absoluteFilePath();
    QProcess process;
    process.setProgram(program);
    // Binary columns are left out: their bytes are not text and none of them is read.
    process.setArguments({QStringLiteral("-b"), QStringLiteral("strip"), file, tableName});
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    // A negative time would make Qt wait without limit, so at least 1 ms is passed. The timer
    // below starts afterwards and does not include this wait.
    if (!process.waitForStarted(std::max(TimeoutMs, 1))) {
        error = QStringLiteral("The program %1 could not be started.").arg(program);
        return false;
    }
    QByteArray out;
    QByteArray messages;
    const auto tooLarge = [&] {
        error = QStringLiteral("The table \"%1\" is larger than this program reads (%2 MB).")
                    .arg(tableName)
                    .arg(OutputLimit / (1024 * 1024));
        return false;
    };
    QElapsedTimer timer;
    timer.start();
    while (process.state() != QProcess::NotRunning) {
        const qint64 left = TimeoutMs - timer.elapsed();
        if (left <= 0) {
            Stop(process);
            // Shows a decimal only when needed: 1500 ms gives "1.5" and 30000 ms gives "30".
            error = QStringLiteral("Reading the table \"%1\" took longer than %2 seconds.")
                        .arg(tableName)
                        .arg(TimeoutMs / 1000.0, 0, 'f', TimeoutMs % 1000 ? 1 : 0);
            return false;
        }
        // Waits in slices of at most 100 ms, so that the time limit and the process state are
        // checked again even when no output comes.
        process.waitForReadyRead(int(std::min<qint64>(left, 100)));
        out += process.readAllStandardOutput();
        // About 4 KB of messages is enough for the error text; the rest is still read, so that it
        // does not pile up in the QProcess.
        if (messages.size() < 4096)
            messages += process.readAllStandardError();
        else
            process.readAllStandardError();
        if (out.size() > OutputLimit) {
            Stop(process);
            return tooLarge();
        }
    }
    // Output may have arrived between the last read and the end of the process, so both channels
    // are read and the size is checked once more.
    out += process.readAllStandardOutput();
    messages += process.readAllStandardError();
    if (out.size() > OutputLimit)
        return tooLarge();
    // After a crash or a non-zero exit code the output may be incomplete, so it is not parsed.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        QString reason = QString::fromUtf8(messages).trimmed().left(300);
        if (reason.isEmpty())
            reason = QStringLiteral("exit code %1").arg(process.exitCode());
        error = QStringLiteral("The table \"%1\" could not be read: %2").arg(tableName, reason);
        return false;
    }
    QString parseError;
    if (!ParseCsvTable(out, table, parseError)) {
        error = QStringLiteral("The table \"%1\" could not be read: %2").arg(tableName, parseError);
        return false;
    }
    return true;
}
