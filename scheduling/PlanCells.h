#pragma once
// The planner's grid cells (x: slot, y: day) and the bounds its search keeps to; the search and the account of
// why it found nothing must judge a cell alike.
#include <QPoint>

namespace PlanCells {

inline bool IsCell(const QPoint& cell) { return cell.x() != -1 && cell.y() != -1; }

// (x, y) lies after the cell (later day, or the same day and a later slot, or the same slot when
// sameSlotCounts); a cell that is none bounds nothing.
inline bool AfterCell(int x, int y, const QPoint& cell, bool sameSlotCounts)
{
    if (!IsCell(cell))
        return true;
    return y > cell.y() || (y == cell.y() && (x > cell.x() || (sameSlotCounts && x == cell.x())));
}

inline bool BeforeCell(int x, int y, const QPoint& cell)
{
    return !IsCell(cell) || y < cell.y() || (y == cell.y() && x < cell.x());
}

} // namespace PlanCells
