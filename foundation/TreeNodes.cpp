/*
 * Links tree items to model objects by a bare pointer in column 0; the item does not own the
 * object.
 */
#include "foundation/TreeNodes.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

void SetTreeNodeData(QTreeWidgetItem* node, const void* data)
{
    // Stored as void*, the exact type TreeNodeData asks for.
    node->setData(0, Qt::UserRole, QVariant::fromValue(const_cast<void*>(data)));
}

void* TreeNodeData(const QTreeWidgetItem* node)
{
    return node->data(0, Qt::UserRole).value<void*>();
}

QTreeWidgetItem* FindTreeNodeByData(const QTreeWidget* tree, const void* data)
{
    if (!tree)
        return nullptr;
    // Searching for null finds the first node without an object.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
        if (TreeNodeData(*it) == data)
            return *it;
    return nullptr;
}
