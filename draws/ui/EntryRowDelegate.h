#pragma once
// The rows of the entry lists of draw making: a doubles entry takes two lines (its first player above,
// the partner or "<Partner Wanted>" below), so its rows are 33 pixels high and a singles entry's 16; the
// cell of the sort column on an unselected row lies on light grey (247, 247, 247).
#include <QStyledItemDelegate>

class TEntry;
class TEvent;

class TEntryRowDelegate : public QStyledItemDelegate {
  public:
    explicit TEntryRowDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    static constexpr int DoublesRowHeight = 33;
    static constexpr int SinglesRowHeight = 16;
    static int RowHeightFor(const TEvent* event);
    // The two lines of an entry's name cell; the second is empty in singles.
    static QString NameText(const TEntry* entry);

    void SetRowHeight(int height) { FRowHeight = height; }
    int RowHeight() const { return FRowHeight; }
    // -1 for none.
    void SetSortColumn(int column) { FSortColumn = column; }
    int SortColumn() const { return FSortColumn; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static QColor SortColumnColor() { return QColor(247, 247, 247); }

  private:
    int FRowHeight = SinglesRowHeight;
    int FSortColumn = -1;
};
