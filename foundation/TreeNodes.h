#pragma once
// Tree nodes that stand for model objects: the object is attached to the node as a pointer in the first
// column's user data.
class QTreeWidget;
class QTreeWidgetItem;

void SetTreeNodeData(QTreeWidgetItem* node, const void* data);
void* TreeNodeData(const QTreeWidgetItem* node);
// The first node, in the tree's order (each node before its children), that stands for the object; none
// when no node does.
QTreeWidgetItem* FindTreeNodeByData(const QTreeWidget* tree, const void* data);
