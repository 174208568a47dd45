/*
 * Lays an entry list out as a worksheet: the tournament name in row 0, the event name in row 1,
 * headings in row 2 and entries from row 3. The event is not passed in but found from the entries,
 * and it decides the title, the sheet name and whether an entry takes one row or two.
 * WriteEntryWorkbook wraps that one sheet in a book of its own and saves it.
 */
#include "federation/QVFListExport.h"

#include "federation/QVFListRules.h"
#include "model/OrvaneTournament.h"
#include "platform/sheet/XlsxWriter.h"

namespace {

// The identity and row-number columns have no text of their own in the workbook.
bool HasCellText(const TReportColumn* column)
{
    return column && column->FColumnID != 0 && column->FColumnID != 1;
}

// The list can hold null entries, such as the blank rows PadQVFEntryRows adds, so the search runs
// on to the first entry that has an event.
const TEvent* FirstEvent(const TEntryList& entries)
{
    for (const TEntry* entry : entries)
        if (entry && entry->FEvent)
            return entry->FEvent;
    return nullptr;
}

} // namespace

int WriteEntrySheet(TXlsxWriter& book, const QString& tournamentName, const TReportColumnList& columns,
                    const TEntryList& entries)
{
    const TEvent* event = FirstEvent(entries);
    const QString eventName = event ? event->FullName() : QString();
    const int sheet = book.AddSheet(QVFEntrySheetName(eventName));
    TSheetCellStyle title;
    title.Bold = true;
    title.FontSize = 12;
    book.WriteText(sheet, 0, 0, tournamentName, title);
    title.FontSize = 16;
    book.WriteText(sheet, 1, 0, eventName, title);
    TSheetCellStyle heading;
    heading.Bold = true;
    heading.ThinBottomBorder = true;
    heading.Wrap = true;
    for (int c = 0; c < columns.Count(); ++c) {
        QString caption = columns[c]->PrintCaption();
        // Captions break their lines with a carriage return, while a wrapped cell breaks on a line
        // feed.
        caption.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        book.WriteText(sheet, 2, c, caption, heading);
    }
    const bool doubles = event && event->IsDoubles();
    int row = 3;
    for (const TEntry* entry : entries) {
        if (!entry)
            continue;
        for (int c = 0; c < columns.Count(); ++c)
            if (HasCellText(columns[c]))
                book.WriteText(sheet, row, c,
                               entry->GetStringValue(columns[c]->FColumnID, entry->FPlayer1, entries.FStage));
        ++row;
        // The second row is used up even without a partner: the first doubles entry takes rows 3
        // and 4, the next starts at 5.
        if (doubles) {
            for (int c = 0; c < columns.Count(); ++c)
                if (entry->FPlayer2 && HasCellText(columns[c]))
                    book.WriteText(sheet, row, c,
                                   entry->GetStringValue(columns[c]->FColumnID, entry->FPlayer2, nullptr));
            ++row;
        }
    }
    // Without columns the last index would be -1.
    if (columns.Count() > 0)
        book.AutoFitColumns(sheet, 0, columns.Count() - 1);
    return sheet;
}

void WriteEntryWorkbook(const QString& fileName, const QString& tournamentName, const TReportColumnList& columns,
                        const TEntryList& entries)
{
    TXlsxWriter book(fileName);
    WriteEntrySheet(book, tournamentName, columns, entries);
    book.Save();
}
