#include "players/ListItems.h"

bool TListItem::operator<(const QTreeWidgetItem& other) const
{
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    return QString::compare(text(column), other.text(column), Qt::CaseInsensitive) < 0;
}

bool SelectRecord(QTreeWidget* list, const void* record)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        auto* item = dynamic_cast<TListItem*>(list->topLevelItem(i));
        if (item && item->Record<void>() == record) {
            list->setCurrentItem(item);
            item->setSelected(true);
            list->scrollToItem(item);
            return true;
        }
    }
    return false;
}
