#pragma once
// Lists whose columns take their widths from the design keep those widths as a least: a heading or a
// name wider than its column would be cut (to "Sche…", or to "neduled" when the heading is right-aligned)
// while the list had room to spare. The fitting widens such a column to what its heading and its texts
// need, and never narrows one, so a width the user dragged wider stays.
class QAbstractItemView;

// The widest a column is made to fit its texts; a longer text is cut as before rather than push every
// other column out of sight.
constexpr int KFitColumnMaxWidth = 400;

// Widens each column of the tree or table view to its heading and to the texts of its rows (of the first
// rows only, in a long list). Hidden columns and columns of fixed width (pictures) are left as they are.
void FitColumnsToContents(QAbstractItemView* list, int maxWidth = KFitColumnMaxWidth);
