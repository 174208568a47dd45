/*
 * Writes two kinds of Excel workbook for mail merging: one with up to five first matches beside
 * each other per row, and one with a player's matches to play gathered in a single cell. Both
 * start with the same player columns under a heading row. The export functions ask for a file name
 * and return false when none is chosen; otherwise they pass the data to the matching write
 * function, which fills one sheet and saves it. Headings and cells are tied together only by
 * column position, so both must change together.
 */
#include "reports/lists/mailmerge/MailMergeWorkbooks.h"

#include "foundation/Helpers.h"
#include "foundation/Progress.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/Organizations.h"
#include "model/core/SportTerminology.h"
#include "platform/rtl/DateTime.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/lists/times/FirstMatches.h"

namespace {

// Twelve texts and the amount due, columns 0 to 12. It is also the index of the first column after
// them, so it must follow any change to the player columns.
constexpr int AddressColumns = 13;
// Governs both the headings and the row breaks. Five blocks of five columns after the 13 player
// columns make 38 columns, 0 to 37.
constexpr int BlocksPerRow = 5;
constexpr int LastFittedColumn = 100;

// The busy window for as long as the rows are written, closed also when the writer fails.
class TProgressShown {
  public:
    TProgressShown() { ShowProgressWindow(QString()); }
    ~TProgressShown() { CloseProgressWindow(); }
    // A copy would close the progress window a second time when destroyed.
    TProgressShown(const TProgressShown&) = delete;
    TProgressShown& operator=(const TProgressShown&) = delete;
};

TSheetCellStyle HeadingStyle()
{
    TSheetCellStyle style;
    style.Bold = true;
    style.ThinBottomBorder = true;
    return style;
}

// Headings go in row 0, each at the column of its index in the list; data rows therefore start at
// 1.
void WriteHeadings(TXlsxWriter& book, int sheet, const QStringList& headings)
{
    for (int col = 0; col < headings.size(); ++col)
        book.WriteText(sheet, 0, col, headings[col], HeadingStyle());
}

// Columns 0 to 12: the player's name, address, club and what he still owes.
void WritePlayerColumns(TXlsxWriter& book, int sheet, int row, const TPlayer& player)
{
    // The order must match MailMergeAddressHeadings. A player without a country or club gets an
    // empty text there, which keeps the later columns in place.
    const QString texts[] = {player.FName,       player.FFirstName,
                             player.FMiddleName, player.FAddress,
                             player.FAddress2,   player.FAddress3,
                             player.FPostalCode, player.FCity,
                             player.FState,      player.FCountry ? player.FCountry->FName : QString(),
                             player.FEmail,      player.FClub ? player.FClub->FName : QString()};
    int col = 0;
    for (const QString& text : texts)
        book.WriteText(sheet, row, col++, text);
    // After the loop col is 12, the last player column. The amount is written as a number rather
    // than text, so the sheet can calculate with it.
    book.WriteNumber(sheet, row, col, player.AmountDue().ToDouble());
}

// One first-match block from its first column on: event and status always, time and place with a match.
void WriteFirstMatchBlock(TXlsxWriter& book, int sheet, int row, int col, const TFirstMatch& record)
{
    const TEvent* event = record.FEntry ? record.FEntry->FEvent : nullptr;
    book.WriteText(sheet, row, col, event ? event->FullName() : QString());
    // Status is the block's last column but is written before the early returns below, so a record
    // without a match still shows it. The offsets are 0 event, 1 time, 2 court, 3 location and 4
    // status, as in the headings.
    book.WriteText(sheet, row, col + 4, FirstMatchStatusName(record.FStatus));
    const TMatch* match = record.FMatch;
    if (!match)
        return;
    book.WriteText(sheet, row, col + 1,
                   DateToShortDayText(match->FPlayTime) + QLatin1Char(' ') + TimeToDisplayText(match->FPlayTime));
    const TCourt* court = match->FCourt;
    if (!court)
        return;
    book.WriteText(sheet, row, col + 2, court->FName);
    if (court->FLocation)
        book.WriteText(sheet, row, col + 3, court->FLocation->FName);
}

// The cell of a player's matches to play: per match the draw, its time and the location, one a line.
QString MatchesText(const TPlayer& player)
{
    TMatchList matches;
    player.MatchesToPlay(&matches, false, false);
    QString text;
    for (const TMatch* match : matches) {
        text += (match->FDraw ? match->FDraw->DrawName() : QString()) + QLatin1Char(' ') + match->PlayTimeAsString();
        if (match->FCourt && match->FCourt->FLocation)
            text += QStringLiteral(" (") + match->FCourt->FLocation->FName + QLatin1Char(')');
        // Every match ends with a line feed, the last one too; without matches the text stays
        // empty.
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace

QStringList MailMergeAddressHeadings(const TTournament& tournament)
{
    // The county organisation heads the state column so; the cells keep the player's state field.
    const QString state =
        tournament.FOrganization == KOrganizationLTA ? QStringLiteral("County") : QStringLiteral("State");
    return {QStringLiteral("Name"),       QStringLiteral("Firstname"), QStringLiteral("Middlename"),
            QStringLiteral("Address"),    QStringLiteral("Address2"),  QStringLiteral("Address3"),
            QStringLiteral("Postalcode"), QStringLiteral("City"),      state,
            QStringLiteral("Country"),    QStringLiteral("Email"),     QStringLiteral("Club"),
            QStringLiteral("EntryFee")};
}

QStringList FirstMatchWorkbookHeadings(const TTournament& tournament)
{
    QStringList headings = MailMergeAddressHeadings(tournament);
    // Appends Event1 to Status1, then Event2 and so on up to Status5. The order of the words must
    // match the column offsets in WriteFirstMatchBlock.
    for (int n = 1; n <= BlocksPerRow; ++n)
        for (const QString& word : {QStringLiteral("Event"), QStringLiteral("Time"), CourtTerms[0],
                                    QStringLiteral("Location"), QStringLiteral("Status")})
            headings << word + QString::number(n);
    return headings;
}

QString MailMergeFileName(const QString& prefix)
{
    // The cleaning covers the date as well, since a date separator such as a slash cannot stand in
    // a file name.
    return RemoveInvalidFileNameChars(prefix + QLatin1Char(' ') + DateToStr(Date()));
}

// Expects each player's records to be consecutive, because a change of player starts a new row.
// Seven records of one player fill two rows, with five blocks and two, and the player columns are
// repeated on the second.
void WriteFirstMatchWorkbook(const QString& fileName, const TTournament& tournament, const TFirstMatchList& records)
{
    TXlsxWriter book(fileName);
    const int sheet = book.AddSheet(QStringLiteral("Sheet1"));
    WriteHeadings(book, sheet, FirstMatchWorkbookHeadings(tournament));
    {
        TProgressShown progress;
        const int count = records.Count();
        int row = 0;
        // Starting as if the row were full makes the first record open row 1, even when its player
        // is null and so equal to rowPlayer.
        int block = BlocksPerRow;
        const TPlayer* rowPlayer = nullptr;
        for (int i = 0; i < count; ++i) {
            // Whole percentages, so record 3 of 8 shows 37. An empty list never enters the loop,
            // so there is no division by zero.
            SetProgressPosition(i * 100 / count);
            const TFirstMatch& record = *records[i];
            // A player's next record goes beside the last one until the row holds five.
            if (block >= BlocksPerRow || record.FPlayer != rowPlayer) {
                ++row;
                block = 0;
                rowPlayer = record.FPlayer;
                if (rowPlayer)
                    WritePlayerColumns(book, sheet, row, *rowPlayer);
            }
            // Block 0 starts at column 13, block 2 at 23 and block 4 at 33.
            WriteFirstMatchBlock(book, sheet, row, AddressColumns + 5 * block, record);
            ++block;
        }
        book.AutoFitColumns(sheet, 1, LastFittedColumn);
    }
    book.Save();
}

// One row a player in the order of the list, which is not sorted here; player i goes in row i + 1,
// below the headings.
void WritePlayerMatchesWorkbook(const QString& fileName, const TTournament& tournament, const TPlayerList& players)
{
    TXlsxWriter book(fileName);
    const int sheet = book.AddSheet(QStringLiteral("Sheet1"));
    WriteHeadings(book, sheet, MailMergeAddressHeadings(tournament) << QStringLiteral("Matches"));
    // Wrapping lets the line feeds in the matches text show as separate lines within the cell.
    TSheetCellStyle wrapped;
    wrapped.Wrap = true;
    {
        TProgressShown progress;
        const int count = players.Count();
        for (int i = 0; i < count; ++i) {
            SetProgressPosition(i * 100 / count);
            const TPlayer& player = *players[i];
            WritePlayerColumns(book, sheet, i + 1, player);
            book.WriteText(sheet, i + 1, AddressColumns, MatchesText(player), wrapped);
        }
    }
    book.AutoFitColumns(sheet, 1, LastFittedColumn);
    book.Save();
}

bool ExportFirstMatchWorkbook(QWidget* owner, TTournament& tournament, const TPlayerList& players)
{
    THourglass hourglass;
    // The answer is not used: the export continues either way. The lists are rebuilt before the
    // file name is asked, so cancelling the file choice does not undo that.
    AskAndMakeFirstMatchLists(tournament, players);
    // Ends the busy cursor while the user chooses a file; a second one covers the writing.
    hourglass.Reset();
    const QString fileName =
        SaveFileNameWithExtension(owner, QString(), MailMergeFileName(QStringLiteral("First Matches")),
                                  QStringLiteral("XLSX (*.xlsx)"), QStringLiteral(".xlsx"));
    if (fileName.isEmpty())
        return false;
    THourglass busy;
    TFirstMatchList records;
    // Collects from the tournament, not from the players passed in, and must follow the rebuild
    // above.
    GatherFirstMatches(tournament, records);
    // Sorting by name brings a player's records together, as the row building in
    // WriteFirstMatchWorkbook needs.
    records.SortPlayerName();
    WriteFirstMatchWorkbook(fileName, tournament, records);
    return true;
}

// Unlike the first-match export, this rebuilds nothing and asks only for the file name; the
// tournament serves just for the headings.
bool ExportPlayerMatchesWorkbook(QWidget* owner, const TTournament& tournament, const TPlayerList& players)
{
    const QString fileName =
        SaveFileNameWithExtension(owner, QString(), MailMergeFileName(QStringLiteral("Player Matches")),
                                  QStringLiteral("XLSX (*.xlsx)"), QStringLiteral(".xlsx"));
    if (fileName.isEmpty())
        return false;
    THourglass busy;
    WritePlayerMatchesWorkbook(fileName, tournament, players);
    return true;
}
