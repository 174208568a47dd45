/*
 * Keeps the items of a drop-down list in text order and selects an item from the characters typed.
 * Insertions in the model and the outermost EndUpdate both lead to SortItems, which insertions
 * skip while a bulk update or another sort is running. Typed characters gather in FSearchString,
 * and the first item that starts with them is selected and reported through OnChange.
 */
#include "foundation/OrvaneComboBoxEx.h"

#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <algorithm>

namespace {
// Keys typed further apart than this start a new search.
constexpr uint32_t SearchPause = 1000;
} // namespace

TOrvaneComboBoxEx::TOrvaneComboBoxEx(QWidget* AOwner) : QComboBox(AOwner)
{
    setEditable(false); // a drop-down list: no typing into a text field, no completion
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] { ItemsInserted(); });
    // Qt raises activated for the user's own choice but not for setCurrentIndex, so keyPressEvent
    // has to call OnChange itself.
    connect(this, &QComboBox::activated, this, [this](int) {
        if (OnChange)
            OnChange(this);
    });
}

void TOrvaneComboBoxEx::SetSorted(bool value)
{
    FSorted = value;
    if (FSorted)
        SortItems();
}

void TOrvaneComboBoxEx::BeginUpdate()
{
    ++FUpdateCount;
    setUpdatesEnabled(false);
}

void TOrvaneComboBoxEx::EndUpdate()
{
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount == 0) {
        if (FSorted)
            SortItems();
        setUpdatesEnabled(true);
    }
}

void TOrvaneComboBoxEx::ItemsInserted()
{
    // The appendRow calls in SortItems raise rowsInserted too; FSorting keeps them from starting a
    // sort within the sort.
    if (FSorted && FUpdateCount == 0 && !FSorting)
        SortItems();
}

void TOrvaneComboBoxEx::SortItems()
{
    auto* items = qobject_cast<QStandardItemModel*>(model());
    if (!items || items->rowCount() < 2)
        return;
    FSorting = true;
    {
        // The selected item stays selected; reordering is no change the program needs to hear of.
        const QSignalBlocker blocker(this);
        QStandardItem* current = currentIndex() >= 0 ? items->item(currentIndex()) : nullptr;
        QList<QList<QStandardItem*>> rows;
        // takeRow removes a row without deleting its items, so the pointer in current stays valid
        // and gives the new row below.
        while (items->rowCount() > 0)
            rows.append(items->takeRow(0));
        std::stable_sort(rows.begin(), rows.end(), [](const QList<QStandardItem*>& a, const QList<QStandardItem*>& b) {
            return AnsiCompareText(a.first()->text(), b.first()->text()) < 0;
        });
        for (const QList<QStandardItem*>& row : rows)
            items->appendRow(row);
        setCurrentIndex(current ? current->row() : -1);
    }
    FSorting = false;
}

void TOrvaneComboBoxEx::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool backspace = event->key() == Qt::Key_Backspace;
    // Only characters search; arrows, Enter, Escape and Tab keep their usual meaning.
    if (!backspace && (text.isEmpty() || !text.at(0).isPrint())) {
        QComboBox::keyPressEvent(event);
        return;
    }
    event->accept();

    const uint32_t tick = GetTickCount();
    // The unsigned difference survives a wrap of the counter: from 4294967196 to 200 it is 300.
    if (uint32_t(tick - FTickCount) > SearchPause)
        FSearchString.clear();
    FTickCount = tick;
    if (backspace) {
        if (!FSearchString.isEmpty())
            FSearchString.chop(1);
    } else {
        FSearchString += text;
    }

    // Without a match the selection stays and the typed text is kept. An empty search string, left
    // by Backspace, matches the first item.
    for (int i = 0; i < count(); ++i) {
        if (CompareText(itemText(i).left(FSearchString.size()), FSearchString) == 0) {
            setCurrentIndex(i);
            if (OnChange)
                OnChange(this);
            return;
        }
    }
}
