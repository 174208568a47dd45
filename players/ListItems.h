#pragma once
// Rows of the players' report lists: each row carries the record it shows, and rows sort by their text
// ignoring case, as the lists of the desktop do.
#include <QTreeWidgetItem>

class QBoxLayout;
class QPushButton;
class QWidget;

class TListItem : public QTreeWidgetItem {
  public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override;

    template <class T> T* Record() const { return static_cast<T*>(data(0, Qt::UserRole).value<void*>()); }
    void SetRecord(void* record) { setData(0, Qt::UserRole, QVariant::fromValue(record)); }
};

// The record of the list's selected row; none without one.
template <class T> T* SelectedRecord(const QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    auto* item = selected.isEmpty() ? nullptr : dynamic_cast<TListItem*>(selected.first());
    return item ? item->Record<T>() : nullptr;
}

// Makes the row of the record current, selected and scrolled into view; false when no row shows it.
bool SelectRecord(QTreeWidget* list, const void* record);

// The list windows' closing row: OK (the default button) and Cancel at the right, below the list.
void AddOkCancelRow(QWidget* owner, QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel);
