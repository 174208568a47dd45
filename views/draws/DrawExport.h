#pragma once
// Export To Excel of the draws: one worksheet per event and stage holding draws, written from the cells
// of the draw views as they show them, with their frames as borders.
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
class TDraw;
class TXlsxWriter;

// One worksheet titled so, holding every view of the draws in order; the names of the sheets made so far
// keep the new one's name apart. Returns the sheet's index.
int ExportDrawsToSheet(TXlsxWriter& book, const QList<TDraw*>& draws, bool showScheduledMatches,
                       const QString& title, QStringList& sheetNames);

// The command: asks for the file and whether scheduled matches show, then writes a sheet per event and
// stage in the tournament's order. False when nothing was written (cancelled, no tournament, an error
// that was shown).
bool ExportDrawsToExcel(QWidget* parent);
