#pragma once
// A shown table on the offscreen platform, with DejaVu Sans as its font so that measured text is the same
// on every machine, and helpers to lay out rows of given cell widths.
#include "controls/OrvaneTable.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

// Opens the protected operations to the tests and records what views would see.
class ProbeTable : public TCustomOrvaneTable {
  public:
    using TCustomOrvaneTable::DrawCell;
    int UpdateCalls = 0;
    bool ExportingSeen = false;
    bool CanvasSeen = false;
    bool PrintingSeen = false;

  protected:
    void UpdateCellInformation(TOrvaneTableCell*, QPainter* aCanvas) override
    {
        ++UpdateCalls;
        ExportingSeen = Exporting;
        CanvasSeen = aCanvas != nullptr;
        PrintingSeen = IsPrinting;
    }
};

class TableTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(8);
        Table.setFont(font);
        Table.resize(300, 200);
        Table.show();
    }

    // Appends one row of the given height with cells of the given widths; returns its index.
    int AddRow(std::initializer_list<int> widths, int height = 20)
    {
        TOrvaneTableRow* row = Table.OrvaneTableRows().Add();
        row->Height = height;
        for (int w : widths)
            row->OrvaneTableCells.Add()->SetWidth(w);
        return row->Index();
    }
    // Rows of equal cells; then the scroll ranges are brought up to date as a view does.
    void Grid(int rows, int cols, int width, int height)
    {
        for (int r = 0; r < rows; ++r) {
            TOrvaneTableRow* row = Table.OrvaneTableRows().Add();
            row->Height = height;
            row->SetCols(cols);
            for (TOrvaneTableCell* cell : row->OrvaneTableCells)
                cell->SetWidth(width);
        }
        Table.UpdateScrollRange();
    }
    TOrvaneTableCellItem* AddItem(int col, int row, const QString& text)
    {
        TOrvaneTableCellItem* item = Table.GetCell(col, row)->Items.Add();
        item->Text = text;
        return item;
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(&Table, &press);
    }
    void Click(int x, int y)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y), Table.viewport()->mapToGlobal(QPointF(x, y)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Table.viewport(), &press);
    }
    // What the printer would get: the recording replayed onto white paper of the recording's size.
    static QImage Replay(const QPicture& picture)
    {
        const QRect bounds = picture.boundingRect();
        QImage paper(bounds.width(), bounds.height(), QImage::Format_ARGB32);
        paper.fill(Qt::white);
        QPainter p(&paper);
        p.drawPicture(0, 0, picture);
        p.end();
        return paper;
    }
    QImage Screen()
    {
        Table.viewport()->repaint();
        return Table.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    ProbeTable Table;
};
