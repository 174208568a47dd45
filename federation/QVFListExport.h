#pragma once
// The entry lists of the federation written to a workbook: one sheet for the event, the tournament's name and
// the event's over the column headings, a row per entry and, for doubles, a second row for the partner.
#include <QString>

class TEntryList;
class TReportColumnList;
class TXlsxWriter;

// Adds the event's sheet to the workbook and returns its index. The list's stage is the one the first
// player's cells show; the partner's row shows no stage, as the printed list reads them. Made columns and
// the row number stay empty.
int WriteEntrySheet(TXlsxWriter& book, const QString& tournamentName, const TReportColumnList& columns,
                    const TEntryList& entries);
// Writes the whole workbook; raises ESheetError when the file cannot be written.
void WriteEntryWorkbook(const QString& fileName, const QString& tournamentName, const TReportColumnList& columns,
                        const TEntryList& entries);
