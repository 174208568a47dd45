#pragma once
// A grid of texts addressed as the day and slot grids of the tournament dialogs address theirs: row 0 is the
// heading row (the horizontal header), column 0 the heading column (the vertical header), and the cells
// start at column 1, row 1. Every row carries a number of its own (a day serial) in its heading.
#include "platform/ui/RefusedEntry.h"

#include <QStyledItemDelegate>
#include <QTableWidget>
#include <functional>

class TStringGrid : public QTableWidget {
    Q_OBJECT
  public:
    explicit TStringGrid(QWidget* parent = nullptr);

    // Counts include the heading row and column.
    int ColCount() const { return columnCount() + 1; }
    int RowCount() const { return rowCount() + 1; }
    void SetColCount(int count);
    void SetRowCount(int count);
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    double RowObject(int row) const;
    void SetRowObject(int row, double value);
    // The current cell; 0 when none is current.
    int Col() const;
    int Row() const;
    void SetCurrent(int col, int row);

    // Asked before the current cell moves on from (col, row), after an open editor has written its text
    // back; false keeps the cell current.
    std::function<bool(int col, int row)> OnLeaveCell;
    // Told after a cell became current.
    std::function<void(int col, int row)> OnSelectCell;

  protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    QTableWidgetItem* HeaderItem(int col, int row) const;
    bool FReverting = false;
};

// Slot times typed as one or two hour digits, the time separator and two minute digits. An unfilled editor
// writes blanks where no digit was typed, so an untouched cell reads "  :  ".
// A text that is no time ("25:00") never reaches the cell: OnRefuse tells it. Enter keeps the editor open
// with the text selected, to be corrected; leaving the editor closes it with the cell's old time showing,
// and says nothing when that text was refused already, so the message comes once and not at every change
// of focus. Escape closes it with the old time at any moment.
class TTimeMaskDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // Tells that the text is no valid time.
    std::function<void(const QString& text)> OnRefuse;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The editor's text as the cell would get it.
    static QString EditorText(const QWidget* editor);
    void Refuse(const QString& text) const;
    // The text refused last in the open editor: leaving with it says nothing again.
    mutable TRefusedEntry FRefusal;
    mutable bool FTelling = false;
};

// The text of an untouched time editor.
QString EmptyTimeMask();
// Reads a time of day as the user's locale writes it (hours, minutes and optional seconds joined by the time
// separator, optionally followed by the AM or PM text); false for any other text.
bool TryStrToTime(const QString& text, double& time);
// A slot text that counts as no time: empty, or an untouched editor.
bool IsEmptyTimeText(const QString& text);
