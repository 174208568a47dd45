#pragma once
// A shown cell grid on the offscreen platform with DejaVu Sans as its font, the mouse and keys sent as
// the window system would, and a count of what it reports.
#include "controls/OrvaneGrid.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <set>
#include <utility>

// Opens the protected operations to the tests and records which cells were brought up to date.
class ProbeGrid : public TCustomOrvaneGrid {
  public:
    using TCustomOrvaneGrid::DrawCell;
    using TCustomOrvaneGrid::IsCellSelected;
    std::set<std::pair<int, int>> Updated; // (column, row)
    std::set<std::pair<int, int>> Refused; // cells that may not become current

  protected:
    void UpdateCellInformation(TOrvaneGridCell* Cell) override { Updated.insert({Cell->Col(), Cell->Row()}); }
    bool CanSelectCell(TOrvaneGridCell* Cell) override { return !Refused.count({Cell->Col(), Cell->Row()}); }
};

struct GridMouseDown {
    Qt::MouseButton Button;
    int X;
    int Y;
};

template <class Grid> class GridTestBase : public ::testing::Test {
  protected:
    void SetUp() override
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(8);
        G.setFont(font);
        G.resize(300, 200);
        G.show();
        G.OnChange = [this](QWidget*) { ++Changes; };
        G.OnMouseDown = [this](QWidget*, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
            MouseDowns.push_back({button, x, y});
        };
    }

    void Key(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&G, &press);
    }
    void Mouse(QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(x, y), G.viewport()->mapToGlobal(QPointF(x, y)),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        QApplication::sendEvent(G.viewport(), &event);
    }
    void Press(int x, int y, Qt::MouseButton button = Qt::LeftButton) { Mouse(QEvent::MouseButtonPress, x, y, button); }
    void Move(int x, int y) { Mouse(QEvent::MouseMove, x, y); }
    void Release(int x, int y) { Mouse(QEvent::MouseButtonRelease, x, y); }
    // The middle of a cell as it shows now.
    QPoint Centre(int c, int r) const
    {
        const TTableRect rect = G.CellRect(c, r);
        return QPoint((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);
    }
    void PressCell(int c, int r, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint p = Centre(c, r);
        Press(p.x(), p.y(), button);
    }
    void MoveToCell(int c, int r)
    {
        const QPoint p = Centre(c, r);
        Move(p.x(), p.y());
    }

    Grid G;
    int Changes = 0;
    std::vector<GridMouseDown> MouseDowns;
};

using GridTest = GridTestBase<ProbeGrid>;
