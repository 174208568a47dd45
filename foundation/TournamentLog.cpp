#include "foundation/TournamentLog.h"

#include "foundation/Helpers.h"
#include "platform/sheet/XlsxWriter.h"

#include <QSysInfo>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {
QString LoggedOnUserName()
{
    // The account name as the system reports it; the environment only when the account has no entry.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}
} // namespace

void TTournamentLog::AddComputerInfo()
{
    Add(QStringLiteral("COMPUTER: ") + QSysInfo::machineHostName().left(256));
    Add(QStringLiteral("USER: ") + LoggedOnUserName().left(256));
}

TTournamentLog& TheTournamentLog()
{
    static TTournamentLog log;
    return log;
}

void SaveTournamentLog(int actionGroup, int action, int data)
{
    TTournamentLog& log = TheTournamentLog();
    // Emptied before the handler runs so that a failing write cannot leave these lines for the next entry.
    const QString text = log.Text();
    log.Clear();
    if (const TTournamentLogEvent handler = log.OnSaveTournamentLog())
        handler(actionGroup, action, text, data);
}

QString LogCategoryName(int actionGroup)
{
    switch (actionGroup) {
    case 1:
        return QStringLiteral("Ranking");
    case 2:
        return QStringLiteral("Internet");
    case 3:
        return QStringLiteral("Download Tournament");
    case 4:
        return QStringLiteral("Draw");
    case 5:
        return QStringLiteral("Validate");
    case 6:
        return QStringLiteral("Upload");
    case 7:
        return QStringLiteral("File");
    case 8:
        return QStringLiteral("SignIn");
    case 9:
        return QStringLiteral("Event");
    default:
        return QString();
    }
}

QString LogActionName(int action)
{
    switch (action) {
    case 1:
        return QStringLiteral("Download Ranking");
    case 2:
        return QStringLiteral("Publish");
    case 3:
        return QStringLiteral("Download Tournament");
    case 4:
        return QStringLiteral("Make Draw");
    case 5:
        return QStringLiteral("Make Draw Button pushed");
    case 9:
        return QStringLiteral("Select player/link in draw");
    case 10:
        return QStringLiteral("Delete player/link from draw");
    case 12:
        return QStringLiteral("Open File");
    case 13:
        return QStringLiteral("Close File");
    case 16:
        return QStringLiteral("Download Sign-In");
    case 17:
        return QStringLiteral("Delete Event");
    case 18:
        return QStringLiteral("Import Event");
    case 19:
        return QStringLiteral("Add Event");
    case 20:
        return QStringLiteral("Edit Event");
    default:
        return QString();
    }
}

namespace {
// Runs the log query and writes its rows below the header; raises Exception when the query fails.
void WriteLogRows(TXlsxWriter& book, int sheet, sqlite3* connection)
{
    const auto fail = [&] {
        throw Exception(QString::fromUtf8(connection ? sqlite3_errmsg(connection) : "no database connection"));
    };
    if (!connection)
        fail();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(connection, "select * from log \r\norder by timestamp desc", -1, &stmt, nullptr) !=
        SQLITE_OK)
        fail();
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(stmt, sqlite3_finalize);

    int timestamp = -1, group = -1, action = -1, description = -1;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        if (SameText(name, QStringLiteral("timestamp")))
            timestamp = i;
        else if (SameText(name, QStringLiteral("actiongroupid")))
            group = i;
        else if (SameText(name, QStringLiteral("actionid")))
            action = i;
        else if (SameText(name, QStringLiteral("description")))
            description = i;
    }
    if (timestamp < 0 || group < 0 || action < 0 || description < 0)
        throw Exception(QStringLiteral("The table log lacks one of its columns"));

    int row = 1;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto text = [&](int col) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
            return p ? QString::fromUtf8(p, sqlite3_column_bytes(stmt, col)) : QString();
        };
        book.WriteText(sheet, row, 0, DateTimeToDisplayText(sqlite3_column_double(stmt, timestamp)));
        book.WriteText(sheet, row, 1, LogCategoryName(sqlite3_column_int(stmt, group)));
        book.WriteText(sheet, row, 2, LogActionName(sqlite3_column_int(stmt, action)));
        book.WriteText(sheet, row, 3, text(description));
        ++row;
    }
    if (rc != SQLITE_DONE)
        fail();
}
} // namespace

void ExportTournamentLog(const QString& fileName, sqlite3* connection)
{
    TXlsxWriter book(fileName);
    const int sheet = book.AddSheet(QStringLiteral("Log"));
    TSheetCellStyle header;
    header.Bold = true;
    header.ThinBottomBorder = true;
    const QStringList titles{QStringLiteral("Date-Time"), QStringLiteral("Category"), QStringLiteral("Action"),
                             QStringLiteral("Details")};
    for (int col = 0; col < titles.size(); ++col)
        book.WriteText(sheet, 0, col, titles[col], header);
    try {
        WriteLogRows(book, sheet, connection);
        book.AutoFitColumns(sheet, 0, 3);
    } catch (...) {
        book.Save();
        throw;
    }
    book.Save();
}
