/*
 * Finds the horizontal header of a tree or table view, then compares each eligible column's
 * present width with a capped need and only ever grows it.
 */
#include "foundation/FitColumns.h"

#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <algorithm>

namespace {
// Enough rows to meet the long names of a list without measuring thousands of rows at every refill.
constexpr int KMeasuredRows = 200;
} // namespace

void FitColumnsToContents(QAbstractItemView* list, int maxWidth)
{
    if (!list || !list->model())
        return;
    QHeaderView* header = nullptr;
    if (auto* tree = qobject_cast<QTreeView*>(list))
        header = tree->header();
    else if (auto* table = qobject_cast<QTableView*>(list))
        header = table->horizontalHeader();
    if (!header)
        return;
    // The views' sizeHintForColumn takes its row limit from the header, so this must precede the
    // loop.
    header->setResizeContentsPrecision(KMeasuredRows);
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column) || header->sectionResizeMode(column) == QHeaderView::Fixed)
            continue;
        const int headingWidth = header->isHidden() ? 0 : header->sectionSizeHint(column);
        // With a heading of 80, texts of 520 and a maximum of 400, needed is 400; a column already
        // 450 wide keeps its width.
        const int needed = std::min(std::max(headingWidth, list->sizeHintForColumn(column)), maxWidth);
        if (needed > header->sectionSize(column))
            header->resizeSection(column, needed);
    }
}
