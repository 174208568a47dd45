/*
 * Keeps a grid of texts whose heading row and column count as row 0 and column 0, and edits slot
 * times inside its cells. Grid positions lie one above Qt's own, so the methods subtract one on
 * the way into the table and add one on the way out. A typed time passes from createEditor through
 * setEditorData to setModelData, which stores it if IsTimeText accepts it and otherwise hands it
 * to Refuse. Moving to another cell ends in currentChanged, where OnLeaveCell can send the user
 * back before OnSelectCell hears of the move.
 */
#include "setup/times/StringGrid.h"

#include "platform/rtl/DateTime.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

TStringGrid::TStringGrid(QWidget* parent) : QTableWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultSectionSize(60);
}

void TStringGrid::SetColCount(int count)
{
    // The old count is taken before resizing, so that existing headings keep their text and new
    // columns alone get an item. A count of 5 gives four Qt columns; 0 and 1 both give none.
    const int old = columnCount();
    setColumnCount(std::max(count - 1, 0));
    // Without an item of its own a heading would show Qt's running number.
    for (int c = old; c < columnCount(); ++c)
        setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
}

void TStringGrid::SetRowCount(int count)
{
    const int old = rowCount();
    setRowCount(std::max(count - 1, 0));
    for (int r = old; r < rowCount(); ++r)
        setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
}

// Maps a heading position to its Qt header item. The corner (0, 0) and positions past the end
// match neither case and give null, so callers must test the result: reads then yield an empty
// text or 0, and writes are dropped.
QTableWidgetItem* TStringGrid::HeaderItem(int col, int row) const
{
    if (row == 0 && col >= 1 && col - 1 < columnCount())
        return horizontalHeaderItem(col - 1);
    if (col == 0 && row >= 1 && row - 1 < rowCount())
        return verticalHeaderItem(row - 1);
    return nullptr;
}

QString TStringGrid::Cell(int col, int row) const
{
    if (row == 0 || col == 0) {
        QTableWidgetItem* header = HeaderItem(col, row);
        return header ? header->text() : QString();
    }
    QTableWidgetItem* cell = item(row - 1, col - 1);
    return cell ? cell->text() : QString();
}

void TStringGrid::SetCell(int col, int row, const QString& text)
{
    if (row == 0 || col == 0) {
        if (QTableWidgetItem* header = HeaderItem(col, row))
            header->setText(text);
        return;
    }
    // Leaves before an item is allocated, because the table takes ownership of an item only when
    // it can place it.
    if (row - 1 >= rowCount() || col - 1 >= columnCount())
        return;
    if (QTableWidgetItem* cell = item(row - 1, col - 1))
        cell->setText(text);
    else
        setItem(row - 1, col - 1, new QTableWidgetItem(text));
}

// The number lives in the user role of the row's heading item, so it disappears with the row. A
// row that was never given one reads 0.
double TStringGrid::RowObject(int row) const
{
    QTableWidgetItem* header = HeaderItem(0, row);
    return header ? header->data(Qt::UserRole).toDouble() : 0;
}

void TStringGrid::SetRowObject(int row, double value)
{
    if (QTableWidgetItem* header = HeaderItem(0, row))
        header->setData(Qt::UserRole, value);
}

int TStringGrid::Col() const
{
    return currentColumn() + 1;
}

int TStringGrid::Row() const
{
    return currentRow() + 1;
}

// Takes the same path through currentChanged as a click, so OnLeaveCell can refuse this move as
// well.
void TStringGrid::SetCurrent(int col, int row)
{
    setCurrentCell(row - 1, col - 1);
}

void TStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The base class first writes an open editor back, so that the check sees what was typed.
    QTableWidget::currentChanged(current, previous);
    // Moving back below calls this method again. Without the flag OnLeaveCell would be asked about
    // the cell the user was just kept out of.
    if (FReverting)
        return;
    if (previous.isValid() && current != previous && OnLeaveCell &&
        !OnLeaveCell(previous.column() + 1, previous.row() + 1)) {
        FReverting = true;
        selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect);
        FReverting = false;
        return;
    }
    if (current.isValid() && OnSelectCell)
        OnSelectCell(current.column() + 1, current.row() + 1);
}

QString EmptyTimeMask()
{
    return QStringLiteral("  ") + FormatSettings().TimeSeparator + QStringLiteral("  ");
}

QWidget* TTimeMaskDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QLineEdit(parent);
    // An optional and a required hour digit, the separator, two required minute digits.
    editor->setInputMask(QStringLiteral("09\\") + FormatSettings().TimeSeparator + QStringLiteral("99;_"));
    // A new editor starts with no refused text, so the first bad entry is told even if it equals
    // the one refused in an earlier editor.
    FRefusal.Forget();
    return editor;
}

void TTimeMaskDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = static_cast<QLineEdit*>(editor);
    QString text = index.data(Qt::EditRole).toString();
    // A single hour digit belongs in the second hour position.
    const int separator = text.indexOf(FormatSettings().TimeSeparator);
    // "9:30" has its separator at position 1 and becomes " 9:30"; "09:30" has it at 2 and stays as
    // it is.
    if (separator == 1)
        text.prepend(QLatin1Char(' '));
    edit->setText(text);
}

QString TTimeMaskDelegate::EditorText(const QWidget* editor)
{
    // displayText keeps a mark at each unfilled position, where text would drop it. An untouched
    // editor thus gives exactly EmptyTimeMask.
    QString text = static_cast<const QLineEdit*>(editor)->displayText();
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    return text;
}

namespace {
bool IsTimeText(const QString& text)
{
    double time = 0;
    return IsEmptyTimeText(text) || TryStrToTime(text, time);
}
} // namespace

void TTimeMaskDelegate::Refuse(const QString& text) const
{
    FRefusal.Note(text);
    if (!OnRefuse || FTelling)
        return;
    // The message takes the focus from the editor, which would commit it again.
    FTelling = true;
    OnRefuse(text);
    FTelling = false;
}

void TTimeMaskDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QString text = EditorText(editor);
    if (!IsTimeText(text)) {
        // Leaving the editor: the cell keeps its time; a text refused already is not told again.
        if (!FTelling && FRefusal.IsNew(text))
            Refuse(text);
        return;
    }
    FRefusal.Forget();
    model->setData(index, text, Qt::EditRole);
}

// Runs before the base class, which would commit and close the editor on Enter. Swallowing the key
// keeps a refused text open for correction.
bool TTimeMaskDelegate::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QLineEdit*>(watched);
    if (editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !IsTimeText(EditorText(editor))) {
            // Enter asks to store again and is told again; the editor stays for the correction.
            Refuse(EditorText(editor));
            editor->setFocus();
            editor->selectAll();
            return true;
        }
    }
    if (editor && event->type() == QEvent::FocusOut && FTelling)
        return true; // the message took the focus: the editor stays until the user leaves it
    return QStyledItemDelegate::eventFilter(watched, event);
}

bool IsEmptyTimeText(const QString& text)
{
    return text.isEmpty() || text == EmptyTimeMask() || text == QStringLiteral("  :  ");
}

bool TryStrToTime(const QString& text, double& time)
{
    const TFormatSettings& fs = FormatSettings();
    QString s = text.trimmed();
    int addHours = 0;
    bool twelveHour = false;
    for (const QString& suffix : {fs.TimeAMString, fs.TimePMString}) {
        // An empty suffix must be skipped: each text ends with it, so a plain 24-hour time would
        // be taken for a twelve-hour one.
        if (!suffix.isEmpty() && s.endsWith(suffix, Qt::CaseInsensitive)) {
            twelveHour = true;
            addHours = suffix == fs.TimePMString ? 12 : 0;
            s = s.left(s.size() - suffix.size()).trimmed();
            break;
        }
    }
    const QStringList parts = s.split(fs.TimeSeparator);
    if (parts.isEmpty() || parts.size() > 3)
        return false;
    // Parts that are not typed stay zero, so "14" reads as 14:00:00.
    int values[3] = {0, 0, 0};
    static const QRegularExpression digits(QStringLiteral("^\\d{1,2}$"));
    for (int i = 0; i < parts.size(); ++i) {
        const QString part = parts[i].trimmed();
        if (!digits.match(part).hasMatch())
            return false;
        values[i] = part.toInt();
    }
    int hour = values[0];
    if (twelveHour) {
        if (hour < 1 || hour > 12)
            return false;
        // Twelve counts as hour 0 of its half day: "12:15 AM" gives 0 and "12:15 PM" gives 0 + 12
        // = 12, while "1:30 PM" gives 13.
        hour = hour % 12 + addHours;
    }
    // The digit test lets "25:00" through; the range of the parts is judged here.
    return TryEncodeTime(hour, values[1], values[2], 0, time);
}
