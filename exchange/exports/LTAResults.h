#pragma once
// The British tennis federation's results workbook (Excel 97): the checks listed before it is built, the
// "Results" and "Offences" sheets, and the names it is saved and sent under.
#include <QString>
#include <QStringList>

class TXlsWriter;

// "ERROR: ..." for a player whose first entry with matches has no or an invalid member ID (one line per
// player at most), "WARNING: ..." for every event that is not finished.
QStringList LTAResultsChecks();
// Adds the two sheets to an empty workbook; the rows written so far stay when an error stops a sheet.
void BuildLTAWorkbook(TXlsWriter& book);
void AddLTAResultsSheet(TXlsWriter& book);
void AddLTAOffencesSheet(TXlsWriter& book);
// Only letters, digits and blanks of the text: no separator or "..." can reach a file or server path.
QString LTACleanName(const QString& text);
// The default file name ("<tournament>") and the name on the federation's server ("<tournament>_<nr>.XLS").
QString LTASaveName();
QString LTARemoteFileName();
