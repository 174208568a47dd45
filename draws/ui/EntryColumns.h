#pragma once
// The entry columns of the draw-making dialogs' lists: a column of the report column catalogue by its id,
// and the two-line text of an entry's cell (the first player above, the partner below).
#include <QString>

class QTreeWidget;
class TEntry;
class TStage;

struct TEntryListColumn {
    int Tag = 0;
    QString Caption;
    int Width = 0;
    bool Right = false;
};

// The catalogue's column of the id; Caption, Width and Right override it when given.
TEntryListColumn CatalogueEntryColumn(int id);
// Sets up the list's header from the columns; the tags go with the header items.
void SetEntryColumns(QTreeWidget* list, const QList<TEntryListColumn>& columns);
int EntryColumnTag(const QTreeWidget* list, int column);
// The entry's text of the column for the first player and, in doubles, the partner's on a second line
// unless the column holds a value of the entry itself.
QString EntryCellText(const TEntry* entry, int tag, const TStage* stage, bool entryValue);
