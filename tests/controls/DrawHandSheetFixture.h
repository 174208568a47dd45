#pragma once
// A draw of an in-memory tournament shown on a sheet laid out by hand: the tests give each row's places
// (tag and item type) and the rows behind them, so round robins, ladders and standings are covered
// whatever layouts exist, and the view is driven through its keys and its fill.
#include "controls/OrvaneDraw.h"
#include "model/OrvaneTournament.h"
#include "tests/controls/DrawSheetFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Opens the view's protected fill, selection and moves to the tests.
class HandSheetView : public TOrvaneDraw {
  public:
    using TOrvaneDraw::CanSelectCell;
    using TOrvaneDraw::IsCellSelected;
    using TOrvaneDraw::UpdateCellInformation;

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(this, &press);
    }
    // The current cell's tag.
    int CurrentTag() const
    {
        const TOrvaneTableCell* cell = GetCell(Col(), Row());
        return cell ? cell->Tag : 0;
    }
    // Fills every cell as a paint would, without painting.
    void FillAll(QPainter* canvas = nullptr)
    {
        for (int r = 0; r < Rows(); ++r)
            for (TOrvaneTableCell* cell : OrvaneTableRows()[r]->OrvaneTableCells)
                UpdateCellInformation(cell, canvas);
    }
    // The first cell with the tag, none when no cell has it.
    TOrvaneTableCell* CellWithTag(int tag) const
    {
        for (int r = 1; r < Rows(); ++r)
            for (TOrvaneTableCell* cell : OrvaneTableRows()[r]->OrvaneTableCells)
                if (cell->Tag == tag)
                    return cell;
        return nullptr;
    }
    // Makes the first cell with the tag current.
    void Go(int tag)
    {
        const TOrvaneTableCell* cell = CellWithTag(tag);
        ASSERT_NE(cell, nullptr) << tag;
        SetRow(cell->Row());
        SetCol(cell->Col());
    }
};

struct HandPlace {
    int Tag = 0;
    int ItemType = 1;
    int Width = 60;
    int ItemTag = 0;
};

class HandSheetTest : public DrawSheetTest {
  protected:
    TEntry* AddEntry(const QString& last, const QString& first = QString())
    {
        TPlayer* p = T->Players->Add();
        p->FName = last;
        p->FFirstName = first;
        TEntry* e = T->Entries->Add();
        e->SetEvent(Event);
        e->SetPlayer1(p);
        return e;
    }
    TStageEntry* AddToStage(TEntry* e, int seed1 = 0, int seed2 = 0)
    {
        TStageEntry* se = T->StageEntries->Add();
        se->SetEntry(e);
        se->SetStage(Stage);
        se->FSeed1 = seed1;
        se->FSeed2 = seed2;
        return se;
    }

    // Row 0 is the header, column 0 of every row the fixed number cell; the places follow.
    static std::unique_ptr<HandSheetView> Sheet(TDraw* draw, const std::vector<std::vector<HandPlace>>& rows,
                                                TOrvaneDrawSubType subType = odMain)
    {
        auto v = std::make_unique<HandSheetView>();
        v->FDraw = draw;
        v->FDrawSubType = subType;
        // Every row gets as many cells as the longest, as the layouts make them.
        size_t places = 0;
        for (const std::vector<HandPlace>& row : rows)
            places = std::max(places, row.size());
        v->SetRows(int(rows.size()) + 1);
        for (int r = 0; r <= int(rows.size()); ++r) {
            TOrvaneTableCells& cells = v->OrvaneTableRows()[r]->OrvaneTableCells;
            cells.Add()->SetWidth(20);
            std::vector<HandPlace> row = r == 0 ? std::vector<HandPlace>() : rows[size_t(r - 1)];
            row.resize(places, HandPlace{0, 0});
            for (const HandPlace& place : row) {
                TOrvaneTableCell* cell = cells.Add();
                cell->Tag = place.Tag;
                cell->SetWidth(place.Width);
                if (place.ItemType != 0) {
                    TOrvaneTableCellItem* item = cell->Items.Add();
                    item->ItemType = place.ItemType;
                    item->Tag = place.ItemTag;
                }
            }
        }
        v->InitMatches();
        v->UpdateScrollRange();
        return v;
    }
};
