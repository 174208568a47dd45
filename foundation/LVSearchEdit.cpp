/*
 * Searches a tree widget's top-level rows while the user types, and moves its selection from the
 * keyboard. Each text change raises OnChange, looks for the first match, lets OnSearchItem alter
 * it and shows the result. The list's own selection is the only record of the current row, so
 * typing, arrow keys and mouse clicks in the list work together.
 */
#include "foundation/LVSearchEdit.h"

#include "foundation/Helpers.h"
#include "platform/rtl/SysUtils.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTreeWidget>

namespace {

QTreeWidgetItem* FirstSelected(QTreeWidget* list)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected())
            return list->topLevelItem(i);
    return nullptr;
}

} // namespace

TLVSearchEdit::TLVSearchEdit(QWidget* AOwner) : QLineEdit(AOwner)
{
    // textChanged also fires when the program sets the text, so that searches as well.
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

QString TLVSearchEdit::SearchKey(const QString& text)
{
    return UpperCase(RemoveAccents(text));
}

void TLVSearchEdit::Change()
{
    if (OnChange)
        OnChange(this);
    if (!FListView)
        return;
    QTreeWidgetItem* found = nullptr;
    const QString key = SearchKey(text());
    // Every caption starts with an empty key, so without this test clearing the box would select
    // the first row.
    if (!key.isEmpty()) {
        for (int i = 0; i < FListView->topLevelItemCount() && !found; ++i)
            if (SearchKey(FListView->topLevelItem(i)->text(0)).startsWith(key))
                found = FListView->topLevelItem(i);
    }
    // Called with null too when nothing matched; the handler may set its own item, and ShowItem
    // uses what it leaves behind.
    if (OnSearchItem)
        OnSearchItem(this, found);
    ShowItem(FListView, found);
}

void TLVSearchEdit::ShowItem(QTreeWidget* Listview, QTreeWidgetItem* Item)
{
    if (!Listview)
        return;
    Listview->clearSelection();
    if (!Item)
        return;
    Item->setSelected(true);
    // NoUpdate moves the current item alone and leaves the selection made above untouched.
    Listview->setCurrentItem(Item, 0, QItemSelectionModel::NoUpdate);

    QTreeWidgetItem* top = Listview->itemAt(0, 0);
    if (!top)
        return;
    const int rowHeight = Listview->visualItemRect(top).height();
    if (rowHeight <= 0)
        return;
    const int visibleRows = Listview->viewport()->height() / rowHeight;
    // With row 10 at the top and 8 rows visible, the middle is row 14. When the list ends before
    // that row, no scrolling is done.
    QTreeWidgetItem* middle = Listview->topLevelItem(Listview->indexOfTopLevelItem(top) + visibleRows / 2);
    if (!middle)
        return;
    const int delta = Listview->visualItemRect(Item).top() - Listview->visualItemRect(middle).top();
    QScrollBar* bar = Listview->verticalScrollBar();
    // The distance is in pixels, but a bar that scrolls by item counts rows: 120 pixels at 20 per
    // row is 6 steps.
    bar->setValue(bar->value() +
                  (Listview->verticalScrollMode() == QAbstractItemView::ScrollPerPixel ? delta : delta / rowHeight));
}

void TLVSearchEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (FListView && (key == Qt::Key_Down || key == Qt::Key_Up)) {
        if (QTreeWidgetItem* selected = FirstSelected(FListView)) {
            const int index = FListView->indexOfTopLevelItem(selected);
            // Stops at the first and last row instead of wrapping round.
            const int target =
                key == Qt::Key_Down ? qMin(index + 1, FListView->topLevelItemCount() - 1) : qMax(index - 1, 0);
            QTreeWidgetItem* item = FListView->topLevelItem(target);
            FListView->clearSelection();
            item->setSelected(true);
            FListView->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
            FListView->scrollToItem(item);
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}
