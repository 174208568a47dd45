/*
 * Gathers detail lines in one shared object, passes them as a single entry to whatever handler is
 * connected, and exports the stored log table to a workbook. Lines added by any code since the
 * last SaveTournamentLog belong to the next entry, so details must be added before that call. The
 * export reads only the database, through the given connection, and uses the two name functions to
 * turn the stored numbers into display texts.
 */
#include "foundation/TournamentLog.h"

#include "foundation/Helpers.h"
#include "foundation/ShellHelpers.h"
#include "platform/db/DataSet.h"
#include "platform/sheet/XlsxWriter.h"

void TTournamentLog::AddComputerInfo()
{
    Add(QStringLiteral("COMPUTER: ") + GetComputerNameString());
    Add(QStringLiteral("USER: ") + GetUserNameString());
}

TTournamentLog& TheTournamentLog()
{
    // Created on the first call and kept until the program ends, so lines and handler are common
    // to all callers.
    static TTournamentLog log;
    return log;
}

void SaveTournamentLog(int actionGroup, int action, int data)
{
    TTournamentLog& log = TheTournamentLog();
    // Emptied before the handler runs so that a failing write cannot leave these lines for the next entry.
    const QString text = log.Text();
    log.Clear();
    // The handler is copied, so it may replace or disconnect the hook while it runs. Lines it adds
    // to the log itself stay for the next entry, as the list was emptied before the call.
    if (const TTournamentLogEvent handler = log.OnSaveTournamentLog())
        handler(actionGroup, action, text, data);
}

// The export passes the column actiongroupid through here, so changing a number's text also
// changes how rows already stored are shown.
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

// The numbers have gaps: 6 to 8, 11, 14 and 15, for example, give an empty text.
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
// Runs the log query and writes its rows below the header; a failing query raises to the caller.
void WriteLogRows(TXlsxWriter& book, int sheet, TDBConnection& connection)
{
    TDBQuery query(&connection);
    query.SetSQL(QStringLiteral("select * from log \r\norder by timestamp desc"));
    query.Open();
    // Row 0 holds the header, so the first record goes to row 1.
    int row = 1;
    for (query.First(); !query.Eof(); query.Next()) {
        book.WriteText(sheet, row, 0,
                       DateTimeToDisplayText(query.FieldByName(QStringLiteral("timestamp")).AsDateTime()));
        // A number without a name leaves this cell's text empty; the row is still written with its
        // time and details.
        book.WriteText(sheet, row, 1, LogCategoryName(query.FieldByName(QStringLiteral("actiongroupid")).AsInteger()));
        book.WriteText(sheet, row, 2, LogActionName(query.FieldByName(QStringLiteral("actionid")).AsInteger()));
        book.WriteText(sheet, row, 3, query.FieldByName(QStringLiteral("description")).AsString());
        ++row;
    }
}
} // namespace

void ExportTournamentLog(const QString& fileName, TDBConnection& connection)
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
        // Comes after the rows so that their texts are already in the sheet; columns 0 to 3 are
        // the four titles. A failing query skips this step.
        book.AutoFitColumns(sheet, 0, 3);
    } catch (...) {
        // Saves the header and the rows written so far, then passes on the original exception.
        // Should this Save raise, its own exception reaches the caller instead.
        book.Save();
        throw;
    }
    book.Save();
}
