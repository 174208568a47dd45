/*
 * Orders list rows by the text of the sorted column, finds the row that carries a given record,
 * and builds the button row that closes a list window.
 */
#include "players/ListItems.h"

#include <QBoxLayout>
#include <QPushButton>

bool TListItem::operator<(const QTreeWidgetItem& other) const
{
    // An item that is in no tree has no sort column, so column 0 decides.
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    return QString::compare(text(column), other.text(column), Qt::CaseInsensitive) < 0;
}

bool SelectRecord(QTreeWidget* list, const void* record)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        // Only top-level rows are searched; a row of another type casts to null and is passed
        // over.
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

void AddOkCancelRow(QWidget* owner, QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ok = new QPushButton(QStringLiteral("OK"), owner);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("Cancel"), owner);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // Otherwise Cancel would become the default button while focused, and Enter would press it.
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}
