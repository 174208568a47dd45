#pragma once
// The order of play of the model tests (a knock-out of four players, courts 1 to 3 at "Centre") with a fourth
// court at "North", court IDs that are not their column numbers, and a shown view of the first day on the
// offscreen platform with DejaVu Sans, so that measured text is the same on every machine.
#include "controls/OrvaneOrderOfPlay.h"
#include "tests/model/OrderOfPlayFixture.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>

class OrderOfPlayViewTest : public OrderOfPlayTest {
  protected:
    void SetUp() override
    {
        OrderOfPlayTest::SetUp();
        North = T->Locations->Add();
        North->FName = "North";
        Court4 = T->Courts->Add();
        Court4->FName = "Court 4";
        Court4->SetLocation(North);
        Oop->FCourts->Add(Court4);
        // IDs apart from the column numbers, so that a code made from a column would show.
        Court1->FID = 21;
        Court2->FID = 22;
        Court3->FID = 23;
        Court4->FID = 24;
        Oop->FNumRounds = 3;
        T->FOnSaveOrderOfPlayItem = [this](TOrderOfPlayItem* item) { SavedItems.push_back(item); };
        T->FOnSaveOrderOfPlay = [this](TOrderOfPlay*) { ++DaySaves; };

        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(8);
        View.setFont(font);
        View.resize(1000, 700);
        View.show();
        View.FOrderOfPlay = Oop;
    }

    // The view built for every court, the cursor where SetLocation leaves it.
    void Build(TLocation* location = nullptr) { View.SetLocation(location); }

    // The cell of the model bound to the block of the round (from 1) in the column (from 1).
    TOrderOfPlayItem* ItemAt(int round, int column) const
    {
        const TOrvaneTableCell* cell = View.GetCell(column, (round - 1) * 8 + 1);
        return cell ? static_cast<TOrderOfPlayItem*>(cell->Data) : nullptr;
    }
    // The row of a line (1 to 8) of a round's block.
    static int LineRow(int round, int line) { return (round - 1) * 8 + line; }

    // A new singles match of the player against a new opponent, in its own event.
    TMatch* MatchOf(TPlayer* player, const QString& event) { return MatchInNewEvent(event, player, 0); }

    // Paints the view, so that every shown cell is filled from the model.
    QImage Paint()
    {
        View.viewport()->repaint();
        return View.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&View, &press);
    }
    // A left click in the middle of a cell as it shows now (no scrolling: the view is large enough).
    void ClickCell(int col, int row)
    {
        const TOrvaneTableRow* r = View.OrvaneTableRows()[row];
        const QPointF p(r->ColLeft(col) + r->OrvaneTableCells[col]->Width() / 2, View.RowTop(row) + r->Height / 2);
        QMouseEvent press(QEvent::MouseButtonPress, p, View.viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(View.viewport(), &press);
    }

    TLocation* North = nullptr;
    TCourt* Court4 = nullptr;
    std::vector<TOrderOfPlayItem*> SavedItems;
    int DaySaves = 0;
    TOrvaneOrderOfPlay View;
};
