/*
 * Turns report column ids into tree list headers and entries into cell text. SetEntryColumns
 * stores each column's id in its header item, EntryColumnTag reads it back, and EntryCellText
 * takes such an id to fetch the text.
 */
#include "draws/ui/EntryColumns.h"

#include "model/OrvaneTournament.h"
#include "model/core/ReportColumns.h"
#include "platform/system/Edition.h"

#include <QTreeWidget>

namespace {
constexpr int EntryColumnTagRole = Qt::UserRole + 20;
}

TEntryListColumn CatalogueEntryColumn(int id)
{
    TEntryListColumn column;
    column.Tag = id;
    for (const TReportColumnDefinition& definition : EntryColumnDefinitions(Edition()))
        if (definition.ColumnID == id) {
            // A carriage return in a catalogue caption becomes a space. An id the catalogue lacks
            // leaves the caption empty and the width 0, and SetEntryColumns then sets no width.
            column.Caption = QString(definition.Caption).replace(QLatin1Char('\r'), QLatin1Char(' '));
            column.Width = definition.Width;
            column.Right = definition.Alignment == 'R';
            break;
        }
    return column;
}

void SetEntryColumns(QTreeWidget* list, const QList<TEntryListColumn>& columns)
{
    list->setColumnCount(int(columns.size()));
    QStringList captions;
    for (const TEntryListColumn& column : columns)
        captions << column.Caption;
    list->setHeaderLabels(captions);
    for (int c = 0; c < columns.size(); ++c) {
        list->headerItem()->setData(c, EntryColumnTagRole, columns[c].Tag);
        if (columns[c].Right)
            list->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        if (columns[c].Width > 0)
            list->setColumnWidth(c, columns[c].Width);
    }
}

int EntryColumnTag(const QTreeWidget* list, int column)
{
    return list->headerItem()->data(column, EntryColumnTagRole).toInt();
}

QString EntryCellText(const TEntry* entry, int tag, const TStage* stage, bool entryValue)
{
    if (!entry)
        return QString();
    QString text = entry->GetStringValue(tag, entry->FPlayer1, stage);
    // A doubles entry without a partner still gets the line break, so its cell keeps two lines.
    if (!entryValue && entry->FEvent && entry->FEvent->IsDoubles())
        text += QLatin1Char('\n') + (entry->FPlayer2 ? entry->GetStringValue(tag, entry->FPlayer2, stage) : QString());
    return text;
}
